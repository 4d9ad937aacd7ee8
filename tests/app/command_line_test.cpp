/*
 * Checks how the program's arguments are read: which fields a valid line fills and which message a
 * refused one gives. Each parse goes through ParseArgs, which hands the words, without a program
 * name, to CommandLine::Parse and gets back either a filled CommandLine or an empty optional with
 * the ParseError set. Accepted lines are judged by their fields, refused ones by a part of the
 * message and the unknownOption flag, and the usage text by the options it mentions. The tests
 * create no files, so the paths in them are only text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow {
namespace {

// Taking a vector lets a test write its words as a braced list. The span handed to Parse is valid
// only during this call, while the words themselves point at string literals and outlive it.
std::optional<CommandLine> ParseArgs(std::vector<std::string_view> args, CommandLine::ParseError& error) {
  return CommandLine::Parse(std::span<const std::string_view>(args), error);
}

// frames is an optional, so a count that was not given stays distinct from an explicit 0, which
// the next test passes.
TEST(CommandLine, NoArgumentsMeansAWindowRunWithDefaults) {
  CommandLine::ParseError error;
  auto cl = ParseArgs({}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_FALSE(cl->headless);
  EXPECT_FALSE(cl->help);
  EXPECT_FALSE(cl->frames.has_value());
  EXPECT_TRUE(cl->scriptPath.empty());
  EXPECT_TRUE(cl->savePath.empty());
}

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  CommandLine::ParseError error;
  // The words arrive already split, so the blank inside the path must stay part of the value. One
  // line mixes both forms: a value as the next word and a value after '='.
  auto cl = ParseArgs({"--headless", "--save", "/tmp/a b/save.db", "--frames=12"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->savePath, "/tmp/a b/save.db");
  EXPECT_EQ(cl->frames, 12);

  cl = ParseArgs({"--script=run.txt", "--screenshot", "shot.png"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->scriptPath, "run.txt");
  EXPECT_EQ(cl->screenshotPath, "shot.png");
  // Without --size the picture falls back to 1280 x 720.
  EXPECT_EQ(cl->shotWidth, 1280);
  EXPECT_EQ(cl->shotHeight, 720);

  cl = ParseArgs({"--screenshot", "shot.png", "--size", "800x600"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->shotWidth, 800);
  EXPECT_EQ(cl->shotHeight, 600);

  cl = ParseArgs({"--autoplay", "--level", "all"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_TRUE(cl->autoplay);
  // The level stays text because it may be a number or the word "all".
  EXPECT_EQ(cl->level, "all");

  // --input needs --autoplay but not --level.
  cl = ParseArgs({"--autoplay", "--input", "pad"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->input, "pad");

  // Zero is the smallest frame count accepted here; the failure cases below refuse -3.
  cl = ParseArgs({"--autoplay", "--level=23", "--frames", "0"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->level, "23");
  EXPECT_EQ(cl->frames, 0);

  cl = ParseArgs({"--autoplay", "--level", "5", "--input=keys", "--record", "run.replay"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->recordPath, "run.replay");

  // A replay may be combined with a save path, while --record, --script, --autoplay and --frames
  // beside it are refused below.
  cl = ParseArgs({"--replay", "run.replay", "--save", "b.db"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_EQ(cl->replayPath, "run.replay");

  // play.sh adds --headless without a display, so a flag may come twice.
  cl = ParseArgs({"--headless", "--frames", "3", "--headless"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_TRUE(cl->headless);

  cl = ParseArgs({"--help"}, error);
  ASSERT_TRUE(cl) << error.message;
  EXPECT_TRUE(cl->help);
}

TEST(CommandLine, BadArgumentsNameTheOptionAtFault) {
  struct Case {
    std::vector<std::string_view> args;
    std::string messagePart;
    // True for words the parser does not know, a stray 'extra' included; false when a known option
    // is misused.
    bool unknownOption;
  };
  // Several cases sit right at a limit: 319 is one below the smallest side of 320 and 4097 one
  // above the largest of 4096. 99999999999 does not fit a 32-bit int, and 12x must be refused
  // whole rather than read as 12.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'", true},
      {{"-x"}, "unknown option '-x'", true},
      // The test scenes live in the tests' own scenario program, not in the product.
      {{"--test-scenes"}, "unknown option '--test-scenes'", true},
      {{"--headless", "extra"}, "unexpected argument 'extra'", true},
      {{"--frames", "abc"}, "--frames: 'abc'", false},
      {{"--frames", "-3"}, "--frames: '-3'", false},
      {{"--frames", "12x"}, "--frames: '12x'", false},
      {{"--frames", "99999999999"}, "--frames: '99999999999'", false},
      {{"--frames"}, "--frames needs a number of frames", false},
      {{"--script"}, "--script needs a FILE", false},
      {{"--save="}, "--save needs a PATH, not an empty text", false},
      {{"--headless=yes"}, "--headless takes no value", false},
      {{"--autoplay", "--level", "first"}, "--level: 'first'", false},
      {{"--level", "3"}, "--level is only used with --autoplay", false},
      {{"--autoplay", "--input", "feet"}, "--input: 'feet' is none of", false},
      {{"--autoplay", "--input"}, "--input needs keys, pad, touch or names", false},
      {{"--input", "keys"}, "--input is only used with --autoplay", false},
      {{"--record"}, "--record needs a FILE", false},
      {{"--replay="}, "--replay needs a FILE, not an empty text", false},
      {{"--replay", "a", "--record", "b"}, "--replay cannot be used with --record", false},
      {{"--replay", "a", "--script", "s.txt"}, "--replay cannot be used with --script", false},
      {{"--replay", "a", "--autoplay"}, "--replay cannot be used with --autoplay", false},
      {{"--replay", "a", "--frames", "3"}, "--replay cannot be used with --frames", false},
      {{"--record", "a", "--screenshot", "b.png"}, "--record cannot be used with --screenshot", false},
      {{"--script", "a.txt", "--frames", "5"}, "--frames cannot be used with --script", false},
      {{"--script", "a.txt", "--autoplay"}, "--autoplay cannot be used with --script", false},
      {{"--autoplay", "--level", "2", "--screenshot", "a.png"}, "--autoplay cannot be used with --screenshot", false},
      {{"--screenshot", "a.png", "--size", "800"}, "--size: '800' is not WIDTHxHEIGHT", false},
      {{"--screenshot", "a.png", "--size", "800x"}, "--size: '800x'", false},
      {{"--screenshot", "a.png", "--size", "x600"}, "--size: 'x600'", false},
      {{"--screenshot", "a.png", "--size", "319x600"}, "from 320 to 4096 pixels", false},
      {{"--screenshot", "a.png", "--size", "800x4097"}, "--size: '800x4097'", false},
      {{"--screenshot", "a.png", "--size=-800x600"}, "--size: '-800x600'", false},
      {{"--size", "800x600"}, "--size sets the size of a --screenshot picture and needs --screenshot", false},
      {{"--script", "a.txt", "--script=b.txt"}, "--script is given twice; give it once", false},
      {{"--save", "a.db", "--frames", "1", "--save", "b.db"}, "--save is given twice", false},
      {{"--autoplay", "--level", "1", "--level", "all"}, "--level is given twice", false},
      {{"--screenshot", "a.png", "--size", "800x600", "--size", "900x600"}, "--size is given twice", false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (auto a : c.args) joined += std::string(a) + " ";
    // A fresh error for each case, so a message left by the case before cannot satisfy the check.
    CommandLine::ParseError error;
    EXPECT_FALSE(ParseArgs(c.args, error)) << joined;
    // Only a part of the message is compared, so the wording around it may change without breaking
    // the case.
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << joined << "-> " << error.message;
    EXPECT_EQ(error.unknownOption, c.unknownOption) << joined;
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = CommandLine::Usage();
  // A plain substring search: order and layout of the usage text are free, but the spelling of
  // each option listed here is not.
  for (const char* option : {"--help", "--headless", "--script", "--save", "--frames", "--autoplay", "--level",
                             "--screenshot", "--input", "--record", "--replay"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace furrow
