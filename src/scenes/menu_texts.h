#pragma once
// The main menu's longer texts (data/menu_texts.json): the privacy notice, the about page and the
// rating request. Words to be edited and translated, not code.

#include <filesystem>
#include <string>

namespace furrow {

struct MenuTexts {
  std::string privacy;
  std::string about;
  std::string rateRequest;

  /// Reads and checks the file; throws std::runtime_error naming the file and the field when it
  /// cannot be read, is not JSON, a text is missing, not a text or empty, or an unknown key is
  /// there (a misspelt one would otherwise be ignored).
  static MenuTexts Load(const std::filesystem::path& file);
};

}  // namespace furrow
