// Data files are read through one reader that names the file, the line and the field of what
// it refuses, and the checked number reads every loader shares.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/services/json_file.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class JsonFileTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  fs::path dir = fs::temp_directory_path() /
                 ("furrow-json-" + std::to_string(getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    // Clears what an earlier run with the same process id may have left. A folder that does not
    // exist is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Replaces the same file on each call. Binary mode writes the bytes unchanged, and the unnamed
  // stream closes at the end of its statement, so the text is on disk before anyone reads it.
  fs::path Write(const std::string& text) {
    const fs::path p = dir / "data.json";
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
};

TEST_F(JsonFileTest, RefusesWhatIsNotPlainJsonNamingTheLineAndTheField) {
  // The texts cover what a plain parser might let through: text after the end, numbers too big for
  // a double and deep nesting, here 40 levels against a limit of 32. The NUL case passes its
  // length of 9, because otherwise the string would stop at the NUL and lose the closing brace.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // besides the file; empty: it loads
  } cases[] = {
      {"plain", R"({"a": [1, 2], "b": {"c": "d"}})", {}},
      {"a byte-order mark first", "\xEF\xBB\xBF{\"a\": 1}", {}},
      {"trailing text", "{\"a\": 1}\n}", {"line 2", "not valid JSON"}},
      {"a second document", "{\"a\": 1} {\"a\": 2}", {"line 1", "not valid JSON"}},
      {"an overflowing number", "{\"a\": 1,\n \"b\": 1e999}", {"line 2", "field 'b'", "number overflow", "1e999"}},
      {"an overflow in a list", R"({"a": {"b": [1, 2, -1e400]}})", {"field 'a.b[2]'", "number overflow"}},
      {"an overflow in a list of objects", R"({"t": [{}, {"p": 1e999}]})", {"field 't[1].p'"}},
      {"an overflow at the top", "[1e999]", {"field '[0]'"}},
      {"nesting too deep", std::string(40, '[') + std::string(40, ']'), {"deeper than 32"}},
      {"empty", "", {"line 1", "not valid JSON"}},
      {"a NUL byte", std::string("{\"a\": 1\0}", 9), {"not valid JSON"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = Write(c.text);
    json out;
    std::string why;
    const bool read = JsonFile::Read(p, out, why);
    EXPECT_EQ(read, c.mentions.empty()) << why;
    if (read) continue;
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the file's path.
    EXPECT_EQ(why.rfind(p.string() + ": ", 0), 0u) << why;
    for (const std::string& m : c.mentions) EXPECT_NE(why.find(m), std::string::npos) << m << " in: " << why;
  }
}

TEST_F(JsonFileTest, RefusesAFolderAMissingFileAndAFileAboveTheLimit) {
  // Two bytes over the limit and otherwise valid JSON, so only the size can be the reason to
  // refuse it.
  const fs::path big = Write(std::string(JsonFile::kMaxBytes, ' ') + "{}");
  // /dev/zero never ends and reports no useful size, so the limit has to hold while reading and
  // not just by asking for the file's size first.
  const struct {
    fs::path file;
    const char* mention;
  } cases[] = {
      {dir, "is a folder, not a file"},
      {dir / "missing.json", "cannot be read"},
      {big, "larger than the limit of 262144 bytes"},
      {"/dev/zero", "larger than the limit of 262144 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    json out;
    std::string why;
    EXPECT_FALSE(JsonFile::Read(c.file, out, why));
    EXPECT_EQ(why.rfind(c.file.string() + ": ", 0), 0u) << why;
    EXPECT_NE(why.find(c.mention), std::string::npos) << why;
  }
}

TEST(JsonNumbers, WholeNumbersOutside32BitsAndNumbersOutsideAFloatAreRefused) {
  // 4294967297 is 2^32 + 1 and would turn into 1 if simply cut to 32 bits. Whole numbers too big
  // for an int still load as floats, while 1e39 is beyond the largest float, about 3.4e38.
  // Strings, booleans, null and lists are not converted.
  const struct {
    const char* text;
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
  } cases[] = {
      {"0", 0, 0.0f},
      {"2147483647", INT32_MAX, 2147483647.0f},
      {"-2147483648", INT32_MIN, -2147483648.0f},
      {"2147483648", std::nullopt, 2147483648.0f},
      {"-2147483649", std::nullopt, -2147483649.0f},
      {"4294967297", std::nullopt, 4294967297.0f},
      {"18446744073709551615", std::nullopt, 18446744073709551615.0f},
      {"1.5", std::nullopt, 1.5f},
      {"3e38", std::nullopt, 3e38f},
      {"1e39", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const json v = json::parse(c.text);
    // Compares optionals, so a refused value matches only nullopt and cannot pass as 0.
    EXPECT_EQ(JsonFile::Int32(v), c.asInt);
    EXPECT_EQ(JsonFile::Float(v), c.asFloat);
  }
}

}  // namespace
}  // namespace furrow
