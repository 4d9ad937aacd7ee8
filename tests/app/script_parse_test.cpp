/*
 * Feeds script text to ScriptParser at three levels and checks the commands or the refusals that
 * come out. ParseLine turns one line into a ScriptCommand, a blank flag or an error; Parse splits
 * a whole text, numbers its lines and stops at the first bad one; ReadFile adds the checks on the
 * file itself and puts the path into its messages. Times are written in seconds and kept as frames
 * at 60 a second, which is where the frame counts expected here come from. Good lines go through
 * ParseOne, bad ones through tables of line and message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/script_parser.h"

namespace furrow {
namespace {

using K = ScriptCommand::Kind;

// Parses a line that must hold a command, and returns it for the caller to check. The checks are
// EXPECT and not ASSERT because ASSERT returns without a value, which a function returning a
// ScriptCommand cannot do. After a failure the caller therefore still gets a command, perhaps only
// partly filled, and its own checks may fail too.
ScriptCommand ParseOne(std::string_view line) {
  ScriptCommand c;
  bool blank = false;
  std::string error;
  EXPECT_TRUE(ScriptParser::ParseLine(line, 1, c, blank, error)) << line << ": " << error;
  EXPECT_FALSE(blank) << line;
  return c;
}

TEST(ScriptParse, EveryCommandReadsItsArguments) {
  ScriptCommand c = ParseOne("scene MainMenu");
  EXPECT_EQ(c.kind, K::Scene);
  EXPECT_EQ(c.name, "MainMenu");

  c = ParseOne("wait 2.5");
  EXPECT_EQ(c.kind, K::Wait);
  EXPECT_DOUBLE_EQ(c.number, 2.5);
  // 2.5 s at 60 frames a second is 150 frames; the seconds as written stay in number.
  EXPECT_EQ(c.frames, 150);

  c = ParseOne("wait 0.01");  // 0.6 frames rounds to one
  EXPECT_EQ(c.frames, 1);
  c = ParseOne("wait 0");  // no time at all, said so
  EXPECT_EQ(c.frames, 0);
  // 3600 × 60 = 216000 frames. The limit itself is allowed, and 3600.01 is refused in the table of
  // bad lines.
  c = ParseOne("wait 3600");  // the limit
  EXPECT_EQ(c.frames, 216000);

  EXPECT_EQ(ParseOne("click InstructionsNextBtn").kind, K::Click);
  EXPECT_EQ(ParseOne("down Accelerate").kind, K::Down);
  EXPECT_EQ(ParseOne("up Accelerate").kind, K::Up);

  // The commands key and press take the same arguments and differ only in the kind they produce,
  // so a mix-up between them would show only in the check of kind.
  c = ParseOne("key space 0.5");
  EXPECT_EQ(c.kind, K::HoldKey);
  EXPECT_EQ(c.key, Key::Space);
  EXPECT_EQ(c.frames, 30);

  // The script's word return stands for Key::Enter, and 0.25 s gives 15 frames.
  c = ParseOne("press return 0.25");
  EXPECT_EQ(c.kind, K::Press);
  EXPECT_EQ(c.key, Key::Enter);
  EXPECT_EQ(c.frames, 15);
  // A press may last 0 seconds, so zero is not taken for a missing or too short time.
  EXPECT_EQ(ParseOne("press escape 0").key, Key::Escape);
  EXPECT_EQ(ParseOne("press r 0").key, Key::R);

  // The control's name decides whether padButton or padAxis is filled, and padIsAxis tells the
  // reader of the command which one to use. A button's value can only be 1 or 0, while a stick
  // takes fractions and a sign.
  c = ParseOne("pad start 1 0.1");
  EXPECT_EQ(c.kind, K::Pad);
  EXPECT_FALSE(c.padIsAxis);
  EXPECT_EQ(c.padButton, PadButton::Start);
  EXPECT_EQ(c.padValue, 1.0f);
  c = ParseOne("pad lefty -0.5 2");
  EXPECT_TRUE(c.padIsAxis);
  EXPECT_EQ(c.padAxis, PadAxis::LeftY);
  EXPECT_EQ(c.padValue, -0.5f);
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(ParseOne("pad tilt 1 1").padAxis, PadAxis::Tilt);

  // The start point is given as shares of the screen, 0 to 1, while the movement is in pixels and
  // may be negative. Here that is a quarter of the way across, at the far end of the height, then
  // 300 pixels one way and 40 the other over 30 frames.
  c = ParseOne("drag finger 0.25 1 -300 40 0.5");
  EXPECT_EQ(c.kind, K::Drag);
  EXPECT_TRUE(c.dragFinger);
  EXPECT_EQ(c.dragFrom[0], 0.25f);
  EXPECT_EQ(c.dragFrom[1], 1.0f);
  EXPECT_EQ(c.dragBy[0], -300.0f);
  EXPECT_EQ(c.dragBy[1], 40.0f);
  EXPECT_EQ(c.frames, 30);
  EXPECT_FALSE(ParseOne("drag mouse 0 0 1 1 1").dragFinger);

  c = ParseOne("tap InstructionsNextBtn");
  EXPECT_EQ(c.kind, K::Tap);
  EXPECT_EQ(c.name, "InstructionsNextBtn");

  // The last word is the time and the words before it are names, so a lone name leaves secondName
  // empty. With two names, as in the next case, the second is kept apart and the time is still
  // read from the end.
  c = ParseOne("hold Accelerate 1.5");
  EXPECT_EQ(c.kind, K::Hold);
  EXPECT_EQ(c.name, "Accelerate");
  EXPECT_EQ(c.secondName, "");
  EXPECT_EQ(c.frames, 90);
  c = ParseOne("hold Thrust Left 2");
  EXPECT_EQ(c.name, "Thrust");
  EXPECT_EQ(c.secondName, "Left");
  EXPECT_EQ(c.frames, 120);

  c = ParseOne("store get Earning");
  EXPECT_EQ(c.kind, K::StoreGet);
  EXPECT_EQ(c.name, "Earning");

  // The lowest 32-bit value must be read whole: its digits without the sign, 2147483648, do not
  // fit an int32_t, and as a positive number they are refused in the table of bad lines.
  c = ParseOne("store set Earning -2147483648");
  EXPECT_EQ(c.kind, K::StoreSet);
  EXPECT_EQ(c.value, INT32_MIN);

  // The time here is the longest wait allowed, kept as frames: 30 × 60 = 1800.
  c = ParseOne("waitfor active LevelCompletePanel 30");
  EXPECT_EQ(c.kind, K::WaitForActive);
  EXPECT_EQ(c.name, "LevelCompletePanel");
  EXPECT_EQ(c.frames, 1800);

  EXPECT_EQ(ParseOne("expect active Panel").kind, K::ExpectActive);
  EXPECT_EQ(ParseOne("expect inactive Panel").kind, K::ExpectInactive);
  EXPECT_EQ(ParseOne("expect interactable buyBtn").kind, K::ExpectInteractable);
  EXPECT_EQ(ParseOne("expect uninteractable buyBtn").kind, K::ExpectUninteractable);

  // The quotes keep the space inside one word; without them, xp would be a word too many.
  c = ParseOne("expect text CashText \"100 xp\"");
  EXPECT_EQ(c.kind, K::ExpectText);
  EXPECT_EQ(c.name, "CashText");
  EXPECT_EQ(c.text, "100 xp");

  c = ParseOne("expect colour HighText 255 128 0 255");
  EXPECT_EQ(c.kind, K::ExpectColour);
  EXPECT_EQ(c.rgba[0], 255);
  EXPECT_EQ(c.rgba[1], 128);
  EXPECT_EQ(c.rgba[2], 0);
  EXPECT_EQ(c.rgba[3], 255);

  c = ParseOne("expect value sliderBar 0.5");
  EXPECT_EQ(c.kind, K::ExpectValue);
  EXPECT_DOUBLE_EQ(c.number, 0.5);

  c = ParseOne("expect store TOTALUNLOCKEDLEVELS 6");
  EXPECT_EQ(c.kind, K::ExpectStore);
  EXPECT_EQ(c.value, 6);

  c = ParseOne("mark Tractor");
  EXPECT_EQ(c.kind, K::Mark);
  EXPECT_EQ(c.name, "Tractor");
  c = ParseOne("expect moved Tractor 2.5");
  EXPECT_EQ(c.kind, K::ExpectMoved);
  EXPECT_DOUBLE_EQ(c.number, 2.5);
  EXPECT_EQ(ParseOne("expect still PlayerFarmer 0.1").kind, K::ExpectStill);
  EXPECT_EQ(ParseOne("expect turned FlyingDrone 10").kind, K::ExpectTurned);
  c = ParseOne("expect minimap FlyingDrone");
  EXPECT_EQ(c.kind, K::ExpectMiniMap);
  EXPECT_EQ(c.name, "FlyingDrone");

  EXPECT_EQ(ParseOne("autoplay level").kind, K::AutoplayLevel);
  EXPECT_DOUBLE_EQ(ParseOne("autoplay level 40").number, 40.0) << "a while of play, for pictures";
  // An empty input means playing by name. The word names gives the same empty string as leaving it
  // out, so code that reads the command has one value to test for.
  EXPECT_EQ(ParseOne("autoplay level").input, "") << "by name unless told";
  EXPECT_EQ(ParseOne("autoplay level names").input, "");
  // The way of playing comes before the seconds, and both may be given together. The other order,
  // 3 keys, is refused as too many words.
  for (const char* hands : {"keys", "pad", "touch"}) {
    c = ParseOne(std::string("autoplay level ") + hands + " 12");
    EXPECT_EQ(c.input, hands);
    EXPECT_DOUBLE_EQ(c.number, 12.0);
  }
  EXPECT_EQ(ParseOne("dump").kind, K::Dump);
}

TEST(ScriptParse, QuotesCommentsAndSpacing) {
  // A # inside quotes is text and only the one after them starts a comment; a backslash before a
  // quote keeps that quote in the text. The source field drops the leading spaces but keeps
  // everything else as written, escapes and comment included.
  ScriptCommand c = ParseOne("  expect text Title \"Level #3: say \\\"go\\\"\"   # a comment");
  EXPECT_EQ(c.text, "Level #3: say \"go\"");
  EXPECT_EQ(c.source, "expect text Title \"Level #3: say \\\"go\\\"\"   # a comment");

  // An empty quoted text counts as a word, so a script can check that a label shows nothing. An
  // empty name, as in click \"\", is refused.
  c = ParseOne("expect text Empty \"\"");
  EXPECT_EQ(c.text, "");

  c = ParseOne("click \"Two Words\"");
  EXPECT_EQ(c.name, "Two Words");

  c = ParseOne("wait 1\r");  // a script saved with CRLF line ends
  EXPECT_EQ(c.frames, 60);

  // Blank lines succeed, with blank set to true. A caller has to look at blank before it uses the
  // command, since success alone does not mean there is one.
  for (std::string_view line : {"", "   ", "# only a comment", "\t# indented comment"}) {
    ScriptCommand blankCommand;
    bool blank = false;
    std::string error;
    EXPECT_TRUE(ScriptParser::ParseLine(line, 1, blankCommand, blank, error)) << line;
    EXPECT_TRUE(blank) << line;
  }
}

// Each line is wrong in one way, and the reason must quote the bad word or give the right form.
// The time limits show why the numbers matter: 0.008 s is 0.48 of a frame and would round to
// nothing, and 35791395 s would be 2147483700 frames, past the largest int32_t, 2147483647. In
// hold A B the last word is read as the time, so the complaint is about B and not about a missing
// word.
TEST(ScriptParse, BadLinesAreRefusedWithAReason) {
  struct Case {
    const char* line;
    const char* messagePart;
  };
  const std::vector<Case> cases = {
      {"jump Panel", "unknown command 'jump'"},
      {"scene", "missing words: the form is 'scene NAME'"},
      {"scene A B", "too many words"},
      {"wait", "missing words"},
      {"wait abc", "'abc' is not a number of seconds"},
      {"wait -1", "'-1' is not a number of seconds"},
      {"wait nan", "'nan' is not a number of seconds"},
      {"wait inf", "'inf' is not a number of seconds"},
      // Bounded and exact: nothing is cast into a frame count that wraps or rounds to nothing.
      {"wait 1e10", "'1e10' seconds is above the limit of 3600 s"},
      {"wait 35791395", "above the limit of 3600 s"},
      {"wait 3600.01", "above the limit of 3600 s"},
      {"wait 0.008", "shorter than half a frame"},
      {"wait 1e-300", "shorter than half a frame"},
      {"key w 1e10", "above the limit of 3600 s"},
      {"hold A 99999", "above the limit of 3600 s"},
      {"waitfor active Panel 1e400", "'1e400' is not a number of seconds"},
      {"autoplay level inf", "'inf' is not a number of seconds above 0"},
      {"autoplay level 1e10", "above the limit of 3600 s"},
      {"autoplay level keys 0.001", "shorter than half a frame"},
      // One number syntax everywhere: no hex, no plus sign, no spelt-out infinity.
      {"wait 0x10", "'0x10' is not a number of seconds"},
      {"autoplay level 0x1p4", "'0x1p4' is not a number of seconds above 0"},
      {"autoplay level +5", "'+5' is not a number of seconds above 0"},
      {"autoplay level infinity", "'infinity' is not a number"},
      {"pad leftx 0x1p-1 1", "'0x1p-1' is not a number"},
      {"expect value Bar 0x10", "'0x10' is not a number"},
      {"expect colour Title 0x10 2 3 4", "colour component '0x10'"},
      {"store set Earning 0x10", "'0x10' is not a whole number"},
      {"click", "missing words: the form is 'click NAME'"},
      {"click \"\"", "the name is empty"},
      {"key w", "missing words: the form is 'key KEY SECONDS'"},
      {"key warp 1", "unknown key 'warp'"},
      {"press", "missing words: the form is 'press KEY SECONDS'"},
      {"press warp 1", "unknown key 'warp'"},
      {"press w soon", "'soon' is not a number of seconds"},
      {"pad a 1", "missing words: the form is 'pad CONTROL VALUE SECONDS'"},
      {"pad z 1 1", "unknown controller control 'z'"},
      {"pad a 0.5 1", "a controller button is 1 (held) or 0 (up)"},
      {"pad leftx 1.5 1", "outside -1..1"},
      {"pad lt -0.2 1", "outside 0..1 for a trigger"},
      {"pad lefty up 1", "'up' is not a number"},
      {"drag mouse 0.5 0.5 10 0", "missing words: the form is 'drag mouse|finger X Y DX DY SECONDS'"},
      {"drag pen 0.5 0.5 10 0 1", "drag with 'mouse' or 'finger', not 'pen'"},
      {"drag mouse 1.5 0.5 10 0 1", "X and Y are shares of its width and height, 0..1"},
      {"drag finger 0.5 -0.1 10 0 1", "X and Y are shares of its width and height, 0..1"},
      {"drag mouse 0.5 0.5 right 0 1", "'right' is not a number"},
      {"drag mouse 0.5 0.5 20000 0 1", "at most 10000 pixels"},
      {"drag mouse 0.5 0.5 10 0 soon", "'soon' is not a number of seconds"},
      {"tap", "missing words: the form is 'tap NAME'"},
      {"tap A B", "too many words"},
      {"hold A", "missing words: the form is 'hold NAME [NAME] SECONDS'"},
      {"hold A B C 1", "too many words"},
      {"hold A A 1", "two fingers on one button"},
      {"hold A B", "'B' is not a number of seconds"},
      {"mark", "missing words: the form is 'mark NAME'"},
      {"expect moved Tractor", "missing words: the form is 'expect moved NAME METRES'"},
      {"expect turned Drone far", "'far' is not a number (0 or more) in 'expect turned NAME DEGREES'"},
      {"expect still Farmer -1", "'-1' is not a number (0 or more)"},
      {"expect minimap", "missing words: the form is 'expect minimap NAME'"},
      {"expect minimap SUV Drone", "too many words"},
      {"store Earning", "the forms are 'store get KEY' and 'store set KEY VALUE'"},
      {"store set Earning", "missing words"},
      {"store set Earning 1.5", "'1.5' is not a whole number"},
      {"store set Earning 2147483648", "'2147483648' is not a whole number"},
      {"waitfor Panel 3", "the form is 'waitfor active NAME SECONDS'"},
      {"waitfor active Panel", "missing words"},
      {"expect", "expect needs what to check"},
      {"expect visible Panel", "unknown check 'visible'"},
      {"expect text Title", "missing words"},
      {"expect text Title \"open", "a quoted text is not closed"},
      {"expect text Title \"a\"b", "a quoted text must be followed by a space"},
      {"expect text Title a\"b\"", "a quote in the middle of a word"},
      {"expect colour Title 1 2 3", "missing words"},
      {"expect colour Title 1 2 3 256", "colour component '256'"},
      {"expect colour Title 1 2 -3 4", "colour component '-3'"},
      {"expect value Bar high", "'high' is not a number"},
      {"expect store Earning x", "'x' is not a whole number"},
      {"autoplay", "the form is 'autoplay level [keys|pad|touch|names] [SECONDS]'"},
      {"autoplay level feet", "not a number of seconds above 0"},
      {"autoplay level keys pad", "not a number of seconds above 0"},
      {"autoplay level 3 keys", "too many words"},
      {"autoplay level 0", "not a number of seconds above 0"},
      {"autoplay level soon", "not a number of seconds above 0"},
      {"autoplay level 3 4", "too many words"},
      {"dump all", "too many words"},
      {"\"click\" Panel", "a line must start with a command"},
  };
  for (const Case& c : cases) {
    // A new command, flag and error for each case keep a message left by one line from satisfying
    // the check of the next.
    ScriptCommand command;
    bool blank = false;
    std::string error;
    EXPECT_FALSE(ScriptParser::ParseLine(c.line, 1, command, blank, error)) << c.line;
    // Only a part of the message is compared, so the wording around it can change without touching
    // the table.
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(ScriptParse, TheFirstBadLineStopsTheWholeScriptWithItsNumber) {
  const std::string script =
      "# set-up\n"
      "store set Earning 100\n"
      "\n"
      "scene MainMenu\n"
      "wait soon\n"
      "click PlayBtn\n"
      "frobnicate\n";
  std::vector<ScriptCommand> commands;
  ScriptParser::Error error;
  EXPECT_FALSE(ScriptParser::Parse(script, commands, error));
  EXPECT_EQ(error.line, 5);
  EXPECT_NE(error.message.find("'soon'"), std::string::npos) << error.message;
}

TEST(ScriptParse, AGoodScriptKeepsLineNumbersForMessages) {
  // Five lines hold three commands. The CRLF after MainMenu must count as one line end, or the
  // last command would be numbered 6, and that last line has no line end at all.
  const std::string script = "store set Earning 100\n\n# comment\nscene MainMenu\r\nexpect text CashText \"100 xp\"";
  std::vector<ScriptCommand> commands;
  ScriptParser::Error error;
  ASSERT_TRUE(ScriptParser::Parse(script, commands, error)) << error.line << ": " << error.message;
  // The size is asserted because the checks below index the vector, and going on with fewer than
  // three commands would read past its end.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].line, 1);
  EXPECT_EQ(commands[1].line, 4);
  EXPECT_EQ(commands[1].name, "MainMenu");
  EXPECT_EQ(commands[2].line, 5);
  EXPECT_EQ(commands[2].text, "100 xp");
}

// The three bytes EF BB BF are the UTF-8 byte order mark, which some editors write at the start of
// a file. A hex escape in a C++ literal takes in every hex digit that follows, so the word right
// after the mark must not begin with a digit or a letter from a to f; scene and wait are fine.
TEST(ScriptParse, AByteOrderMarkAtTheStartIsSkippedAndNowhereElse) {
  std::vector<ScriptCommand> commands;
  ScriptParser::Error error;
  ASSERT_TRUE(ScriptParser::Parse("\xEF\xBB\xBFscene MainMenu\nwait 1\n", commands, error)) << error.message;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].name, "MainMenu");
  EXPECT_FALSE(ScriptParser::Parse("scene MainMenu\n\xEF\xBB\xBFwait 1\n", commands, error));
  EXPECT_EQ(error.line, 2);
}

TEST(ScriptParse, AFolderAnUnreadableFileAndAFileAboveTheLimitAreRefused) {
  // The process id in the folder's name keeps test runs going on at the same time out of each
  // other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("furrow-script-files-" + std::to_string(getpid()));
  // An earlier run that was cut short may have left a folder with the same name, so the test
  // starts by clearing it.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the files are fully written
  // before they are read. This one is the limit in # characters plus 8 more bytes, and its text
  // would be a good script, so only its size can be the reason to refuse it.
  std::ofstream(dir / "big.txt") << std::string(ScriptParser::kMaxBytes, '#') << "\nwait 1\n";
  std::ofstream(dir / "good.txt") << "\xEF\xBB\xBFwait 1\n";
  std::ofstream(dir / "bad.txt") << "wait 1\nwait 1e10\n";
  std::ofstream(dir / "empty.txt") << "";
  std::ofstream(dir / "comments.txt") << "# nothing to run\n\n";
  // The messages are compared whole, with the path in them. /dev/zero never ends and does not
  // report a size that shows it, so the limit has to hold for the bytes actually read. An error
  // inside the text takes the form path:line: reason, as for bad.txt, whose second line is wrong.
  const struct {
    std::filesystem::path file;
    std::string message;  // empty: it reads
  } cases[] = {
      {dir / "good.txt", ""},
      {dir, "cannot read script " + dir.string() + ": it is a folder, not a file"},
      {dir / "missing.txt", "cannot read script " + (dir / "missing.txt").string() + ": No such file or directory"},
      {dir / "big.txt", "cannot read script " + (dir / "big.txt").string() + ": it is larger than the limit of 1048576 bytes"},
      {"/dev/zero", "cannot read script /dev/zero: it is larger than the limit of 1048576 bytes"},
      {dir / "bad.txt", (dir / "bad.txt").string() + ":2: '1e10' seconds is above the limit of 3600 s in 'wait SECONDS'"},
      {dir / "empty.txt", "script " + (dir / "empty.txt").string() + " holds no commands (only blank lines and comments, or nothing)"},
      {dir / "comments.txt", "script " + (dir / "comments.txt").string() + " holds no commands (only blank lines and comments, or nothing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<ScriptCommand> commands;
    std::string error;
    // An empty message stands for success, so one comparison covers both outcomes: ReadFile must
    // return true exactly when no message is expected.
    EXPECT_EQ(ScriptParser::ReadFile(c.file, commands, error), c.message.empty());
    EXPECT_EQ(error, c.message);
  }
  // The loop uses EXPECT, so a failed case does not leave the test early and the folder is still
  // removed.
  std::filesystem::remove_all(dir);
}

TEST(ScriptParse, ABinaryFileIsRefused) {
  std::vector<ScriptCommand> commands;
  ScriptParser::Error error;
  // The length is given by hand because a view made from the literal alone would end at the zero
  // byte. It counts 6 for wait 1, 1 for the line end, 6 for SQLite, 1 for the zero and 6 for
  // format, 20 in all; changing the text means counting again.
  EXPECT_FALSE(ScriptParser::Parse(std::string_view("wait 1\nSQLite\0format", 20), commands, error));
  EXPECT_EQ(error.line, 2);
}

}  // namespace
}  // namespace furrow
