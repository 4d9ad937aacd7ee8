#pragma once
// AppServices on this machine. Links open with `xdg-open ADDRESS`, started directly (no shell
// ever sees the address), unless links are off (headless runs, tests): then a request is only
// logged and recorded.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/services/app_services.h"
#include "platform/services/diagnostics.h"

namespace furrow {

class LocalAppServices final : public AppServices {
 public:
  static constexpr std::string_view kDefaultPackageIdentifier = "com.furrow.game";
  /// The program that opens links; looked up on PATH.
  static constexpr const char* kLinkHandler = "xdg-open";

  /// `openLinks` false records and logs link requests without starting anything.
  /// `diagnostics` receives one line per request and per failure (not owned; must outlive this).
  explicit LocalAppServices(bool openLinks, std::string packageIdentifier = std::string(kDefaultPackageIdentifier),
                            Diagnostics& diagnostics = Diagnostics::Stderr());
  ~LocalAppServices() override;

  int GetQualityLevel() const override { return quality_; }
  void SetQualityLevel(int index) override;
  int sleepTimeout() const override { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
  /// Refuses an empty address, one with a NUL or a line break, and one starting with '-'
  /// (the handler would read it as an option).
  bool OpenURL(std::string_view url) override;
  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  const std::string& packageIdentifier() const override { return packageIdentifier_; }

  /// Whether links are handed to the handler or only recorded.
  bool opensLinks() const { return openLinks_; }
  /// Every address accepted so far, in order (opened or only recorded).
  const std::vector<std::string>& requestedUrls() const { return requested_; }
  /// Waits for the link handlers started so far to finish (tests; the app never blocks on them).
  void WaitForLinkHandlers();

 private:
  void ReapFinished();

  std::string packageIdentifier_;
  std::vector<std::string> requested_;
  std::vector<pid_t> handlers_;
  Diagnostics& diagnostics_;
  int quality_ = kQualityLevelCount - 1;
  int sleepTimeout_ = kSystemSetting;
  bool openLinks_;
  bool quit_ = false;
};

}  // namespace furrow
