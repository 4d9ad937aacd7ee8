#pragma once
// What the game asks of the device it runs on: the quality level, the screen's sleep timeout,
// opening an address with the system's link handler, quitting, and its package identifier.
// Small on purpose, so a test can stand in for the device.

#include <array>
#include <string>
#include <string_view>

namespace furrow {

class AppServices {
 public:
  /// Quality levels by index, lowest first.
  static constexpr int kQualityLevelCount = 6;
  static constexpr std::array<std::string_view, kQualityLevelCount> kQualityNames = {
      "Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  /// Sleep timeouts with a meaning of their own; any other value is seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  virtual ~AppServices();

  /// The quality level in force, 0..kQualityLevelCount-1.
  virtual int GetQualityLevel() const = 0;
  /// Applies a level at once (expensive changes included); out-of-range indexes are clamped.
  virtual void SetQualityLevel(int index) = 0;
  /// Name of a level ("Very Low" .. "Ultra"); the index is clamped like SetQualityLevel's.
  static std::string_view QualityName(int index);

  /// Screen sleep timeout: kNeverSleep, kSystemSetting or seconds.
  virtual int sleepTimeout() const = 0;
  virtual void SetSleepTimeout(int timeout) = 0;

  /// Hands `url` to the system's link handler; if nothing handles it, nothing happens.
  /// Returns false (with a message) for an address that cannot be handed over.
  virtual bool OpenURL(std::string_view url) = 0;

  /// Asks the application to end; the runner stops after the current frame.
  virtual void Quit() = 0;
  /// Quit() has been called.
  virtual bool quitRequested() const = 0;

  /// The application's package identifier (a setting).
  virtual const std::string& packageIdentifier() const = 0;
};

}  // namespace furrow
