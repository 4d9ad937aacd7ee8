// settings.json: refused with its name, or every identifier present and not empty.
#include <exception>

#include "fuzz_file.h"
#include "platform/services/game_settings.h"
#include "platform/services/settings_file_error.h"

using namespace furrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = fuzz::WriteInput(data, size);
  try {
    const GameSettings s = GameSettings::Load(file);
    // Covers the package identifier and the banner unit; the message gives the file, not which of
    // the two was empty.
    fuzz::Require(!s.packageIdentifier.empty() && !s.bannerUnitId.empty(), "an empty identifier", file);
  } catch (const SettingsFileError& e) {
    fuzz::RequireNamed(e.what(), file);
  } catch (const std::exception& e) {
    // Reached by a std::exception that is not a SettingsFileError, even one whose text names the
    // file.
    fuzz::Require(false, "a settings refusal of the wrong kind", e.what());
  }
  return 0;
}
