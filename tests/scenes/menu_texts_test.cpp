// The main menu's texts come from data/menu_texts.json; a damaged file is refused with its name
// and the field, so the program can stop at launch instead of showing a menu with holes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "scenes/menu_texts.h"

using namespace furrow;

namespace {

TEST(MenuTexts, TheShippedFileHasEveryText) {
  const MenuTexts t = MenuTexts::Load(FURROW_DATA_DIR "/menu_texts.json");
  EXPECT_NE(t.privacy.find("privacy policy"), std::string::npos);
  // With a start position of 0, rfind can match only at index 0, so this checks that the text
  // begins with the title line.
  EXPECT_EQ(t.about.rfind("Furrow\n", 0), 0u);
  EXPECT_NE(t.rateRequest.find('\n'), std::string::npos);
}

TEST(MenuTexts, ADamagedFileIsRefusedByNameAndField) {
  // The process id keeps test processes running at the same time from writing over each other's
  // file.
  const auto file = std::filesystem::temp_directory_path() / ("furrow_menu_texts_test_" + std::to_string(getpid()) + ".json");
  // The braces are left out so that a case can add a key before the closing one or text after it.
  const std::string good = R"("privacy": "p", "about": "a", "rateRequest": "r")";
  const struct {
    const char* what;
    std::string content;
    std::string field;  // what the message must name besides the file
  } cases[] = {
      {"not JSON", "{ \"privacy\": ", "not valid JSON"},
      {"a list", "[1, 2]", "object"},
      {"a text missing", R"({"privacy": "p", "about": "a"})", "'rateRequest'"},
      {"a text empty", R"({"privacy": "", "about": "a", "rateRequest": "r"})", "'privacy'"},
      {"a number for a text", R"({"privacy": "p", "about": 3, "rateRequest": "r"})", "'about'"},
      {"a misspelt key", "{" + good + R"(, "abuot": "x"})", "'abuot'"},
      {"trailing text", "{" + good + "} {}", "not valid JSON"},
      {"an overflowing number", R"({"privacy": "p", "about": 1e999, "rateRequest": "r"})", "field 'about'"},
      {"a text as a list", R"({"privacy": "p", "about": ["a"], "rateRequest": "r"})", "'about'"},
  };
  for (const auto& c : cases) {
    // The unnamed stream closes at the end of this statement, so the content is on disk before
    // Load opens it. Opening also truncates, so nothing of the previous case remains.
    std::ofstream(file) << c.content;
    try {
      MenuTexts::Load(file);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(file.string()), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.field), std::string::npos) << c.what << ": " << m;
    }
  }
  // The undamaged fields load from the same path, which ties the refusals above to the damage
  // alone.
  std::ofstream(file) << "{" + good + "}";
  EXPECT_EQ(MenuTexts::Load(file).rateRequest, "r");
  std::filesystem::remove(file);
  EXPECT_THROW(MenuTexts::Load(file), std::runtime_error) << "a missing file";
  // The path was freed just above, so a folder can now take the same name.
  std::filesystem::create_directory(file);
  try {
    MenuTexts::Load(file);
    ADD_FAILURE() << "a folder was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ": is a folder, not a file");
  }
  std::filesystem::remove(file);
}

}  // namespace
