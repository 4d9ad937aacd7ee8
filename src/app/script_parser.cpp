/*
 * Turns script text into a list of ScriptCommand values and stops at the first line it cannot
 * accept. ReadFile loads the bytes within a size limit, Parse cuts them into lines and numbers
 * them, and ParseLine splits a line into tokens and fills one command according to its first word.
 * Numbers, durations and store values go through shared helpers, so the same spelling is accepted
 * or refused alike in the commands that use them. Failures travel back as false with a message;
 * Parse adds the line number and ReadFile the file name. Nothing is run here, and whether a named
 * object exists is not checked.
 */
#include "app/script_parser.h"

#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "app/autoplay_input.h"
#include "app/headless_runner.h"

namespace furrow {

namespace {

// One word of a line. `quoted` is kept apart from the text because a quoted word is refused as a
// command and is not taken as the hands of autoplay, even when its letters match.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted texts" (\" and \\ escape inside quotes); '#' outside
// quotes ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    // A carriage return counts as a space, so lines that end in CR LF parse like those that end in
    // LF.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;
    Token t;
    if (ch == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash is dropped only before a quote or another backslash; before other characters
        // it stays in the text. So \" gives a quote without closing the text, while \n stays as
        // two characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        t.text += c;
      }
      if (!closed) {
        error = "a quoted text is not closed (missing \")";
        return false;
      }
      // Without this check "ab"cd would silently become two words. A comment may follow the
      // closing quote directly.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        error = "a quoted text must be followed by a space";
        return false;
      }
    } else {
      // A '#' also ends a word, so wait 2#pause gives the words wait and 2, and the main loop then
      // stops at the '#'.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote in the middle of a word";
          return false;
        }
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

// The one number syntax of every command: decimal, with an optional fraction and exponent; no
// sign but '-', no hex, no inf or nan.
bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so comparing ptr with end refuses
  // trailing text such as 1.5s. It also accepts inf and nan, which isfinite turns down.
  return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// A duration: a number from 0 to the limit, and not so short that it would run no frame at all.
bool ParseSeconds(const std::string& s, const char* usage, bool zeroAllowed, double& seconds, std::string& error) {
  // `seconds` is written by ParseNumber before the range is looked at, so its value counts only
  // when the function returns true.
  if (!ParseNumber(s, seconds) || seconds < 0 || (!zeroAllowed && seconds == 0)) {
    error = "'" + s + "' is not a number of seconds " + (zeroAllowed ? "(0 or more)" : "above 0") + " in '" + usage + "'";
    return false;
  }
  // Checked before the frame count is worked out, which keeps that count small: 3600 s at 60
  // frames a second is 216000 frames, well inside an int.
  if (seconds > ScriptParser::kMaxSeconds) {
    error = "'" + s + "' seconds is above the limit of " + std::to_string(static_cast<int>(ScriptParser::kMaxSeconds)) +
            " s in '" + usage + "'";
    return false;
  }
  // A tiny duration is refused rather than rounded away: 0.001 s is 0.06 of a frame. An exact 0
  // gets past this test, as it was already accepted or refused above.
  if (seconds > 0 && HeadlessRunner::FramesFor(seconds) == 0) {
    error = "'" + s + "' seconds is shorter than half a frame (1/60 s), so it would run no frame, in '" +
            std::string(usage) + "'";
    return false;
  }
  return true;
}

// Whole numbers only, with the same rule that the full word must be used: 1.5 fails because
// reading stops at the point, and 2147483648 fails because it is one above the largest 32-bit
// value. A leading '-' is allowed, a leading '+' is not.
bool ParseInt32(const std::string& s, int32_t& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Works in three stages: split into tokens, fill the command by its first word, then check the
// name for the kinds that need one. A blank line returns true and leaves `c` untouched, so the
// caller has to look at `blank` before using it. On failure `c` may be partly filled and must not
// be used.
bool ScriptParser::ParseLine(std::string_view line, int lineNumber, ScriptCommand& c, bool& blank,
                             std::string& error) {
  std::vector<Token> t;
  if (!Tokenize(line, t, error)) return false;
  blank = t.empty();
  if (blank) return true;
  // Start from defaults, so fields that this command does not set hold nothing left over from an
  // earlier use of `c`.
  c = ScriptCommand{};
  c.line = lineNumber;
  {
    // At least one token exists here, so both searches find a character. The source keeps a
    // trailing comment, as it is cut from the raw line and not from the tokens.
    size_t a = line.find_first_not_of(" \t");
    size_t b = line.find_last_not_of(" \t\r");
    c.source = std::string(line.substr(a, b - a + 1));
  }
  const std::string& verb = t[0].text;
  if (t[0].quoted) {
    error = "a line must start with a command, not a quoted text";
    return false;
  }
  // Run this before reading t[1] and beyond: it is what guarantees that those tokens exist. The
  // count includes the command word itself, so scene NAME is 2.
  auto expectWords = [&](size_t n, const char* usage) {
    if (t.size() == n) return true;
    error = std::string(t.size() < n ? "missing words" : "too many words") + ": the form is '" + usage + "'";
    return false;
  };
  // Fills both number and frames, so that the two agree. Zero is accepted here, in contrast to the
  // duration of autoplay.
  auto seconds = [&](const Token& w, const char* usage) {
    if (!ParseSeconds(w.text, usage, true, c.number, error)) return false;
    c.frames = HeadlessRunner::FramesFor(c.number);
    return true;
  };
  auto storeValue = [&](const Token& w) {
    if (!ParseInt32(w.text, c.value)) {
      error = "'" + w.text + "' is not a whole number that fits the store (32 bits)";
      return false;
    }
    return true;
  };

  using K = ScriptCommand::Kind;
  if (verb == "scene") {
    c.kind = K::Scene;
    if (!expectWords(2, "scene NAME")) return false;
    c.name = t[1].text;
  } else if (verb == "wait") {
    c.kind = K::Wait;
    if (!expectWords(2, "wait SECONDS") || !seconds(t[1], "wait SECONDS")) return false;
  } else if (verb == "click" || verb == "down" || verb == "up") {
    c.kind = verb == "click" ? K::Click : verb == "down" ? K::Down : K::Up;
    if (!expectWords(2, (verb + " NAME").c_str())) return false;
    c.name = t[1].text;
  } else if (verb == "key") {
    c.kind = K::HoldKey;
    if (!expectWords(3, "key KEY SECONDS")) return false;
    auto key = KeyFromName(t[1].text);
    if (!key) {
      error = "unknown key '" + t[1].text + "' (letters, digits, space, enter, escape, tab, shift, ctrl, alt, up, down, left, right, f1-f12)";
      return false;
    }
    c.key = *key;
    c.name = t[1].text;
    if (!seconds(t[2], "key KEY SECONDS")) return false;
  } else if (verb == "press") {
    c.kind = K::Press;
    if (!expectWords(3, "press KEY SECONDS")) return false;
    auto key = KeyFromName(t[1].text);
    if (!key) {
      error = "unknown key '" + t[1].text + "' (letters, digits, space, enter, return, escape, tab, shift, ctrl, alt, up, down, left, right, f1-f12)";
      return false;
    }
    c.key = *key;
    c.name = t[1].text;
    if (!seconds(t[2], "press KEY SECONDS")) return false;
  } else if (verb == "pad") {
    c.kind = K::Pad;
    constexpr const char* kUsage = "pad CONTROL VALUE SECONDS";
    if (!expectWords(4, kUsage)) return false;
    c.name = t[1].text;
    double v = 0;
    if (!ParseNumber(t[2].text, v)) {
      error = "'" + t[2].text + "' is not a number in '" + kUsage + "'";
      return false;
    }
    c.padValue = static_cast<float>(v);
    // Button names are tried before axis names. The range is tested on the double as parsed, so
    // the value stored as a float has already been accepted.
    if (auto b = PadButtonFromName(c.name)) {
      c.padButton = *b;
      if (v != 0 && v != 1) {
        error = "a controller button is 1 (held) or 0 (up), not '" + t[2].text + "'";
        return false;
      }
    } else if (auto a = PadAxisFromName(c.name)) {
      c.padIsAxis = true;
      c.padAxis = *a;
      // Triggers rest at 0 and go one way, sticks and tilt go both ways: -0.5 is fine for leftx
      // but refused for lt.
      const bool trigger = *a == PadAxis::LeftTrigger || *a == PadAxis::RightTrigger;
      if (v < (trigger ? 0 : -1) || v > 1) {
        error = "'" + t[2].text + "' is outside " + (trigger ? "0..1 for a trigger" : "-1..1 for a stick or tilt");
        return false;
      }
    } else {
      error = "unknown controller control '" + c.name +
              "' (buttons a b x y back start lb rb ls rs dpup dpdown dpleft dpright; axes leftx lefty rightx righty lt rt tilt)";
      return false;
    }
    if (!seconds(t[3], kUsage)) return false;
  } else if (verb == "tap") {
    c.kind = K::Tap;
    if (!expectWords(2, "tap NAME")) return false;
    c.name = t[1].text;
  } else if (verb == "hold") {
    c.kind = K::Hold;
    constexpr const char* kUsage = "hold NAME [NAME] SECONDS";
    // This command has two lengths, so expectWords, which wants one exact count, does not fit. The
    // checks below rely on there being 3 or 4 tokens.
    if (t.size() != 3 && t.size() != 4) {
      error = std::string(t.size() < 3 ? "missing words" : "too many words") + ": the form is '" + kUsage + "'";
      return false;
    }
    c.name = t[1].text;
    // With four words the third is a name; with three it is the duration. hold Left 2 uses one
    // finger for 2 seconds, hold Left Right 2 uses two. The duration is the last word either way,
    // hence t.back() below.
    if (t.size() == 4) {
      c.secondName = t[2].text;
      if (c.secondName.empty()) {
        error = "the second name is empty";
        return false;
      }
      if (c.secondName == c.name) {
        error = "two fingers on one button: name two different buttons";
        return false;
      }
    }
    if (!seconds(t.back(), kUsage)) return false;
  } else if (verb == "drag") {
    c.kind = K::Drag;
    constexpr const char* kUsage = "drag mouse|finger X Y DX DY SECONDS";
    if (!expectWords(7, kUsage)) return false;
    if (t[1].text != "mouse" && t[1].text != "finger") {
      error = "drag with 'mouse' or 'finger', not '" + t[1].text + "'";
      return false;
    }
    c.dragFinger = t[1].text == "finger";
    // The device word is stored as the name too, which also satisfies the check for an empty name
    // at the end.
    c.name = t[1].text;
    double v[4] = {0, 0, 0, 0};
    // Tokens 2 to 5 are X, Y, DX and DY. The first pair is a share of the window, the second is in
    // pixels and may be negative: drag mouse 0.5 0.5 -200 0 1 starts in the middle and goes 200
    // pixels towards lower X.
    for (int i = 0; i < 4; ++i) {
      if (!ParseNumber(t[2 + static_cast<size_t>(i)].text, v[i])) {
        error = "'" + t[2 + static_cast<size_t>(i)].text + "' is not a number in '" + kUsage + "'";
        return false;
      }
    }
    if (v[0] < 0 || v[0] > 1 || v[1] < 0 || v[1] > 1) {
      error = "a drag starts inside the window: X and Y are shares of its width and height, 0..1";
      return false;
    }
    if (std::abs(v[2]) > 10000 || std::abs(v[3]) > 10000) {
      error = "a drag goes at most 10000 pixels each way";
      return false;
    }
    c.dragFrom[0] = static_cast<float>(v[0]);
    c.dragFrom[1] = static_cast<float>(v[1]);
    c.dragBy[0] = static_cast<float>(v[2]);
    c.dragBy[1] = static_cast<float>(v[3]);
    if (!seconds(t[6], kUsage)) return false;
  } else if (verb == "store") {
    // The size is tested first because store may stand alone on its line; that case falls through
    // to the message with both forms.
    if (t.size() >= 2 && t[1].text == "get") {
      c.kind = K::StoreGet;
      if (!expectWords(3, "store get KEY")) return false;
      c.name = t[2].text;
    } else if (t.size() >= 2 && t[1].text == "set") {
      c.kind = K::StoreSet;
      if (!expectWords(4, "store set KEY VALUE")) return false;
      c.name = t[2].text;
      if (!storeValue(t[3])) return false;
    } else {
      error = "the forms are 'store get KEY' and 'store set KEY VALUE'";
      return false;
    }
  } else if (verb == "waitfor") {
    c.kind = K::WaitForActive;
    if (t.size() < 2 || t[1].text != "active") {
      error = "the form is 'waitfor active NAME SECONDS'";
      return false;
    }
    if (!expectWords(4, "waitfor active NAME SECONDS")) return false;
    c.name = t[2].text;
    if (!seconds(t[3], "waitfor active NAME SECONDS")) return false;
  } else if (verb == "expect") {
    // Stays empty when expect stands alone, which picks the message that asks for a check instead
    // of one that quotes an unknown word.
    const std::string what = t.size() >= 2 ? t[1].text : "";
    if (what == "active" || what == "inactive" || what == "interactable" || what == "uninteractable") {
      c.kind = what == "active"         ? K::ExpectActive
               : what == "inactive"     ? K::ExpectInactive
               : what == "interactable" ? K::ExpectInteractable
                                        : K::ExpectUninteractable;
      if (!expectWords(3, ("expect " + what + " NAME").c_str())) return false;
      c.name = t[2].text;
    } else if (what == "text") {
      c.kind = K::ExpectText;
      if (!expectWords(4, "expect text NAME \"TEXT\"")) return false;
      c.name = t[2].text;
      // The expected text may be empty: expect text Label "" is accepted, as just the name is
      // required to hold something. Quotes are needed for a text with spaces, or the word count
      // would be wrong.
      c.text = t[3].text;
    } else if (what == "colour") {
      c.kind = K::ExpectColour;
      if (!expectWords(7, "expect colour NAME R G B A")) return false;
      c.name = t[2].text;
      for (int k = 0; k < 4; ++k) {
        int32_t v = 0;
        // Parsed as 32 bits first and then limited, so 256 and -1 are refused instead of being cut
        // to fit a colour byte.
        if (!ParseInt32(t[3 + k].text, v) || v < 0 || v > 255) {
          error = "colour component '" + t[3 + k].text + "' is not a whole number from 0 to 255";
          return false;
        }
        c.rgba[k] = v;
      }
    } else if (what == "value") {
      c.kind = K::ExpectValue;
      if (!expectWords(4, "expect value NAME NUMBER")) return false;
      c.name = t[2].text;
      // Any finite number will do here, negative ones included, unlike the distances and angles of
      // the next branch.
      if (!ParseNumber(t[3].text, c.number)) {
        error = "'" + t[3].text + "' is not a number";
        return false;
      }
    } else if (what == "moved" || what == "still" || what == "turned") {
      c.kind = what == "moved" ? K::ExpectMoved : what == "still" ? K::ExpectStill : K::ExpectTurned;
      const std::string usage = "expect " + what + " NAME " + (what == "turned" ? "DEGREES" : "METRES");
      if (!expectWords(4, usage.c_str())) return false;
      c.name = t[2].text;
      // Distances and angles are sizes without a direction, so a negative one is refused; 0 is
      // allowed.
      if (!ParseNumber(t[3].text, c.number) || c.number < 0) {
        error = "'" + t[3].text + "' is not a number (0 or more) in '" + usage + "'";
        return false;
      }
    } else if (what == "minimap") {
      c.kind = K::ExpectMiniMap;
      if (!expectWords(3, "expect minimap NAME")) return false;
      c.name = t[2].text;
    } else if (what == "store") {
      c.kind = K::ExpectStore;
      if (!expectWords(4, "expect store KEY VALUE")) return false;
      c.name = t[2].text;
      if (!storeValue(t[3])) return false;
    } else {
      error = (what.empty() ? std::string("expect needs what to check") : "unknown check '" + what + "'") +
              " (active, inactive, interactable, uninteractable, text, colour, value, moved, still, turned, minimap, store)";
      return false;
    }
  } else if (verb == "autoplay") {
    c.kind = K::AutoplayLevel;
    constexpr const char* kUsage = "the form is 'autoplay level [keys|pad|touch|names] [SECONDS]'";
    if (t.size() < 2 || t[1].text != "level") {
      error = kUsage;
      return false;
    }
    // `next` walks over the optional words, so either may be left out. autoplay level touch 30
    // takes touch as the hands and 30 as the seconds; autoplay level 30 skips the hands; autoplay
    // level leaves input empty and frames at 0. Whatever remains after both steps is one word too
    // many.
    size_t next = 2;
    if (next < t.size() && !t[next].quoted && AutoplayInputFromName(t[next].text)) {
      // "names" is the default hands, kept empty so the runner need not tell the two apart.
      if (t[next].text != "names") c.input = t[next].text;
      ++next;
    }
    // With SECONDS the player hands back after that long, finished or not (for pictures).
    if (next < t.size()) {
      if (!ParseSeconds(t[next].text, "autoplay level [HANDS] SECONDS", false, c.number, error)) {
        // A misspelt hands word ends up here as a bad duration, so the message is widened to name
        // the hands as well. The messages for a duration that is too long or too short are kept as
        // they are.
        if (error.find("is not a number") != std::string::npos) error = "'" + t[next].text + "' is not a number of seconds above 0 (nor keys, pad, touch or names)";
        return false;
      }
      c.frames = HeadlessRunner::FramesFor(c.number);
      ++next;
    }
    if (next < t.size()) {
      error = std::string("too many words: ") + kUsage;
      return false;
    }
  } else if (verb == "mark") {
    c.kind = K::Mark;
    if (!expectWords(2, "mark NAME")) return false;
    c.name = t[1].text;
  } else if (verb == "dump") {
    c.kind = K::Dump;
    if (!expectWords(1, "dump")) return false;
  } else {
    error = "unknown command '" + verb +
            "' (scene, wait, click, down, up, key, press, pad, tap, hold, store, waitfor, expect, mark, autoplay, dump)";
    return false;
  }
  // Wait, AutoplayLevel and Dump carry no name. For the others an empty one can come only from ""
  // in the script, since an unquoted word has at least one character. A new kind without a name
  // has to be added to this list, or its lines would be refused.
  const bool named = c.kind != K::Wait && c.kind != K::AutoplayLevel && c.kind != K::Dump;
  if (named && c.name.empty()) {
    error = "the name is empty";
    return false;
  }
  return true;
}

// Stops at the first bad line. The commands of earlier lines are then still in `out`, so use the
// list only when this returns true. An empty text succeeds with an empty list; refusing that is
// left to ReadFile.
bool ScriptParser::Parse(std::string_view text, std::vector<ScriptCommand>& out, Error& error) {
  out.clear();
  // Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNumber = 0;
  size_t pos = 0;
  // The test is <= so that an empty text, or the empty rest after a final line break, is still
  // handled as one blank line. The break on end == text.size() is what ends the loop normally.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows.
    ++lineNumber;
    if (line.find('\0') != std::string_view::npos) {
      error = {lineNumber, "the line holds a NUL byte (is this a text file?)"};
      return false;
    }
    ScriptCommand c;
    bool blank = false;
    std::string message;
    if (!ParseLine(line, lineNumber, c, blank, message)) {
      error = {lineNumber, message};
      return false;
    }
    if (!blank) out.push_back(std::move(c));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return true;
}

bool ScriptParser::ReadFile(const std::filesystem::path& path, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  const std::string name = path.string();
  std::error_code ec;
  // Asked first because some systems let a folder be opened as a file and fail only on reading.
  // The error code form does not throw; for a path that does not exist it gives false, and the
  // open below reports the reason.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read script " + name + ": it is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script " + name + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[16384];
  // The last read usually fills only part of the buffer and sets the stream to failed, yet
  // gcount() still tells how many bytes arrived. Without that second condition the tail of the
  // file would be lost. A file of 20000 bytes comes in as 16384 and then 3616.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each block, so a huge file is given up at most one buffer past the limit
    // instead of being loaded whole.
    if (text.size() > kMaxBytes) {
      error = "cannot read script " + name + ": it is larger than the limit of " + std::to_string(kMaxBytes) + " bytes";
      return false;
    }
  }
  // The loop ends the same way at the end of the file and on a read error; bad() tells the second
  // case apart, so half a script is not taken for a whole one.
  if (in.bad()) {
    error = "cannot read script " + name + ": " + std::strerror(errno);
    return false;
  }
  Error bad;
  if (!Parse(text, out, bad)) {
    error = name + ":" + std::to_string(bad.line) + ": " + bad.message;
    return false;
  }
  // A run of nothing would pass, or take a picture of no frame: most likely the wrong file.
  if (out.empty()) {
    error = "script " + name + " holds no commands (only blank lines and comments, or nothing)";
    return false;
  }
  return true;
}

}  // namespace furrow
