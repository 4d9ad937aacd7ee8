/*
 * Turns the argument list into a CommandLine in two passes. A loop first reads each argument,
 * splits off an inline value and checks that value on its own. Once the loop is through, a row of
 * checks refuses combinations that do not go together, so the order of the options on the line
 * does not matter there. The first problem found ends the parse with its message in the
 * ParseError, and nothing is opened or run on the way.
 */
#include "app/command_line.h"

#include <charconv>
#include <set>
#include <vector>

#include "app/autoplay_input.h"

namespace furrow {

namespace {

// Accepts only a whole text of digits: from_chars must stop exactly at the end, so "12ab" fails,
// as does a number too big for int. It reads a minus sign, which is why the range is tested too.
// `out` may already have changed when this returns false.
bool ParseCount(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

// The defaults quoted in this text, 600 frames and 1280x720, are typed by hand: change them
// together with kDefaultDemoFrames, shotWidth and shotHeight.
std::string CommandLine::Usage() {
  return "usage: furrow [options]\n"
         "  --help              show this text\n"
         "  --headless          no window: fixed 1/60 s frames, as fast as the machine allows\n"
         "  --script FILE       run a scenario script (implies --headless)\n"
         "  --save PATH         save file to use (default: $XDG_DATA_HOME/furrow/save.db; --script,\n"
         "                      --screenshot and --autoplay use a scratch save unless --save is given,\n"
         "                      so your own progress only changes by playing)\n"
         "  --frames N          headless demo: stop after N frames (implies --headless; default 600)\n"
         "  --autoplay          the automated player plays levels (implies --headless)\n"
         "  --level N|all       level number (1 is the first), or all levels, for --autoplay (default all)\n"
         "  --input HANDS       how --autoplay plays: names (default), keys, pad or touch\n"
         "  --screenshot FILE   save a picture of the last frame (needs the window renderer)\n"
         "  --size WxH          the picture's size with --screenshot (default 1280x720)\n"
         "  --record FILE       write a replay of this run (window, demo, --script or --autoplay) and\n"
         "                      print its state checksum at the end\n"
         "  --replay FILE       play a replay to its end (in a window when there is a display and no\n"
         "                      --headless) and print the state checksum\n"
         "                      (on a scratch save unless --save is given)\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, ParseError& err) {
  std::vector<std::string_view> args;
  // Starts at 1 to leave out the program name. The views point into argv, while the result keeps
  // its own strings.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args, err);
}

std::optional<CommandLine> CommandLine::Parse(std::span<const std::string_view> args, ParseError& err) {
  CommandLine cl;
  // Clears whatever an earlier parse left, so a reused ParseError cannot show an old message or
  // unknownOption.
  err = ParseError{};
  std::string& error = err.message;
  std::set<std::string_view> given;  // the options with a value seen so far
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Splits at the first '=' only, so --save=a=b names the file "a=b". With --save= the value
      // is present but empty, which `value` refuses below.
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    // Flags may be repeated without harm, so they are not entered in `given`.
    auto flag = [&](bool& field) {
      if (inlineValue) {
        error = std::string(name) + " takes no value";
        return false;
      }
      field = true;
      return true;
    };
    auto value = [&](const char* what, std::string& field) {
      // A second value would silently win over the first: say so instead.
      if (!given.insert(name).second) {
        error = std::string(name) + " is given twice; give it once";
        return false;
      }
      if (inlineValue) {
        field = std::string(*inlineValue);
      } else if (i + 1 < args.size()) {
        // Moves the loop's own index on, so the value is not read again as an option.
        field = std::string(args[++i]);
      } else {
        error = std::string(name) + " needs " + what;
        return false;
      }
      if (field.empty()) {
        error = std::string(name) + " needs " + what + ", not an empty text";
        return false;
      }
      return true;
    };

    bool ok = true;
    if (name == "--help" || name == "-h") ok = flag(cl.help);
    else if (name == "--headless") ok = flag(cl.headless);
    else if (name == "--autoplay") ok = flag(cl.autoplay);
    else if (name == "--script") ok = value("a FILE", cl.scriptPath);
    else if (name == "--save") ok = value("a PATH", cl.savePath);
    else if (name == "--screenshot") ok = value("a FILE", cl.screenshotPath);
    else if (name == "--record") ok = value("a FILE", cl.recordPath);
    else if (name == "--size") {
      std::string text;
      ok = value("a size such as 800x600", text);
      const size_t x = text.find('x');
      int w = 0, h = 0;
      // The order of these tests matters: `ok` first keeps the message `value` wrote, and the npos
      // test comes before the substr calls that rely on x. For "800x600", x is 3, giving 800 and
      // 600.
      if (ok && (x == std::string::npos || !ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h) ||
                 w < kMinShotSide || h < kMinShotSide || w > kMaxShotSide || h > kMaxShotSide)) {
        error = "--size: '" + text + "' is not WIDTHxHEIGHT with each side from " + std::to_string(kMinShotSide) +
                " to " + std::to_string(kMaxShotSide) + " pixels";
        ok = false;
      }
      // The defaults are valid sizes too, so sizeGiven is what tells a later check that --size was
      // used.
      if (ok) cl.shotWidth = w, cl.shotHeight = h, cl.sizeGiven = true;
    }
    else if (name == "--replay") ok = value("a FILE", cl.replayPath);
    else if (name == "--frames") {
      std::string text;
      int n = 0;
      ok = value("a number of frames", text);
      if (ok && !ParseCount(text, n)) {
        error = "--frames: '" + text + "' is not a whole number of frames (0 or more)";
        ok = false;
      }
      // Setting the optional marks the option as given, so --frames 0 still counts as present in
      // the checks below.
      if (ok) cl.frames = n;
    } else if (name == "--level") {
      int n = 0;
      ok = value("a level number or 'all'", cl.level);
      // Only the form is checked here, and n is dropped: the field keeps the text, since it may
      // also be "all".
      if (ok && cl.level != "all" && !ParseCount(cl.level, n)) {
        error = "--level: '" + cl.level + "' is neither a level number (1 or more) nor 'all'";
        ok = false;
      }
    } else if (name == "--input") {
      ok = value("keys, pad, touch or names", cl.input);
      if (ok && !AutoplayInputFromName(cl.input)) {
        error = "--input: '" + cl.input + "' is none of keys, pad, touch, names";
        ok = false;
      }
    } else if (arg.starts_with("-")) {
      // Reports the name without any inline value: --foo=3 is called '--foo'.
      error = "unknown option '" + std::string(name) + "'";
      err.unknownOption = true;
      ok = false;
    } else {
      error = "unexpected argument '" + std::string(arg) + "' (options start with --)";
      err.unknownOption = true;
      ok = false;
    }
    // Stops at the first bad argument, even after --help, which only sets its field like any other
    // flag.
    if (!ok) return std::nullopt;
  }

  if (!cl.scriptPath.empty() && cl.frames) {
    error = "--frames cannot be used with --script: the script says how long to run";
    return std::nullopt;
  }
  if (!cl.scriptPath.empty() && cl.autoplay) {
    error = "--autoplay cannot be used with --script: use the script's 'autoplay level' command";
    return std::nullopt;
  }
  if (!cl.screenshotPath.empty() && cl.autoplay) {
    // The picture's run would start at the splash and never play: a script plays and pictures.
    error = "--autoplay cannot be used with --screenshot: picture a level with a --script whose "
            "'autoplay level HANDS SECONDS' plays it for that long";
    return std::nullopt;
  }
  if (!cl.replayPath.empty()) {
    // The replay holds everything the run needs; anything else would make it a different run.
    const char* other = !cl.recordPath.empty()     ? "--record"
                        : !cl.scriptPath.empty()   ? "--script"
                        : cl.autoplay              ? "--autoplay"
                        : !cl.screenshotPath.empty() ? "--screenshot"
                        : cl.frames                ? "--frames"
                                                   : nullptr;
    if (other) {
      error = std::string("--replay cannot be used with ") + other;
      return std::nullopt;
    }
  }
  // Tested after the loop, so --size may stand before or after --screenshot.
  if (cl.sizeGiven && cl.screenshotPath.empty()) {
    error = "--size sets the size of a --screenshot picture and needs --screenshot";
    return std::nullopt;
  }
  if (!cl.recordPath.empty() && !cl.screenshotPath.empty()) {
    error = "--record cannot be used with --screenshot";
    return std::nullopt;
  }
  // An empty input can only mean the option was not given, because `value` refuses empty texts;
  // the same holds for level below.
  if (!cl.input.empty() && !cl.autoplay) {
    error = "--input is only used with --autoplay (in a script: 'autoplay level keys')";
    return std::nullopt;
  }
  if (!cl.level.empty() && !cl.autoplay) {
    error = "--level is only used with --autoplay";
    return std::nullopt;
  }
  return cl;
}

}  // namespace furrow
