/*
 * Reads a recorded run from its line-based text and writes the same format back. Load gathers the
 * file's bytes under a size limit and hands them to Parse, which goes from the magic line through
 * the header to 'body', then through the steps to 'end'. Header lines are handled here and step
 * lines by ReplayStepText, so WriteHeader and Parse must change together. A writer calls
 * WriteHeader, then WriteStep for each step, then WriteEnd; Parse refuses text without that
 * closing line.
 */
#include "app/replay_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>

#include "app/replay_step_text.h"

namespace furrow {

namespace {
using SK = ReplayStep::Kind;
std::string_view NextWord(std::string_view& rest) { return ReplayStepText::NextWord(rest); }
bool ToInt(std::string_view w, int32_t& out) { return ReplayStepText::ToInt(w, out); }
}  // namespace

// On failure `out` keeps whatever was read before the bad line, so use it only when this returns
// true.
bool ReplayFile::Parse(std::string_view text, ReplayFile& out, std::string& error) {
  out = ReplayFile{};
  if (text.find('\0') != std::string_view::npos) {
    error = "it is not a furrow replay (a binary file, not text)";
    return false;
  }
  int lineNumber = 0;
  bool inBody = false, ended = false, sawScenes = false, sawFrames = false;
  int declaredFrames = -1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Without a final newline this lands one past the size, which still ends the loop: "a\nb"
    // gives 2, then 4 against a size of 3.
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    // Checked before blank lines and comments are skipped, so nothing may precede the magic word.
    if (lineNumber == 1) {
      std::string_view rest = line;
      if (NextWord(rest) != kMagic)
        return fail(std::string("it is not a furrow replay (it does not start with \"") + std::string(kMagic) + "\")");
      int32_t version = 0;
      std::string_view v = NextWord(rest);
      if (!ToInt(v, version) || !NextWord(rest).empty())
        return fail("the version '" + std::string(v) + "' is not a whole number");
      if (version != kVersion)
        return fail("replay format version " + std::to_string(version) + ", but this furrow reads version " +
                    std::to_string(kVersion));
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (ended) return fail("something after the end line");
    std::string_view rest = line;
    const std::string_view verb = NextWord(rest);
    if (!inBody) {
      if (verb == "scenes") {
        const std::string_view which = NextWord(rest);
        if ((which != "game" && which != "test") || !NextWord(rest).empty())
          return fail("the scenes are 'game' or 'test'");
        out.testScenes = which == "test";
        sawScenes = true;
      } else if (verb == "start") {
        int32_t value = 0;
        // The value comes first because the key is all the rest of the line, spaces included.
        if (!ToInt(NextWord(rest), value)) return fail("a start value is not a 32-bit whole number");
        if (rest.empty()) return fail("the start value's key is missing");
        out.startValues.emplace_back(std::string(rest), value);
      } else if (verb == "checksum") {
        const std::string_view sum = NextWord(rest);
        if (sum.size() != 16 || sum.find_first_not_of("0123456789abcdef") != std::string_view::npos)
          return fail("the checksum is not 16 hex digits");
        out.checksum = std::string(sum);
      } else if (verb == "frames") {
        if (!ToInt(NextWord(rest), declaredFrames) || declaredFrames < 0)
          return fail("the frame count is not a whole number");
        sawFrames = true;
      } else if (verb == "body") {
        // The checksum stays optional; RunReplay skips its comparison when there is none.
        if (!sawScenes || !sawFrames) return fail("the header lacks its 'scenes' or 'frames' line");
        inBody = true;
      } else {
        return fail("unknown header line '" + std::string(verb) + "'");
      }
      continue;
    }
    if (verb == "end") {
      ended = true;
      continue;
    }
    ReplayStep step;
    std::string why;
    if (!ReplayStepText::Read(verb, rest, step, why)) return fail(why);
    // Only frame steps count towards the declared total, so `frames` can be smaller than
    // `steps.size()`.
    if (step.kind == SK::Frame) ++out.frames;
    out.steps.push_back(std::move(step));
  }
  if (lineNumber == 0) {
    error = "it is empty, not a furrow replay";
    return false;
  }
  if (!inBody) {
    error = "the replay has no body (cut short in its header?)";
    return false;
  }
  if (!ended) {
    error = "the replay is cut short: no end line after its " + std::to_string(out.frames) + " frames";
    return false;
  }
  // Catches frame lines lost or doubled mid-body, which the end line cannot show: 120 declared
  // with 119 read is refused.
  if (out.frames != declaredFrames) {
    error = "the header says " + std::to_string(declaredFrames) + " frames but the body holds " +
            std::to_string(out.frames);
    return false;
  }
  return true;
}

bool ReplayFile::Load(const std::filesystem::path& path, ReplayFile& out, std::string& error, size_t maxBytes) {
  out = ReplayFile{};
  std::error_code ec;
  // The error_code overload doesn't throw; if the query itself fails, the open below reports the
  // trouble.
  if (std::filesystem::is_directory(path, ec)) {
    error = "it is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return false;
  }
  // Read in pieces and stop at the limit: a device or a runaway file would otherwise be read
  // until memory runs out.
  std::string text;
  char buffer[16384];
  // A short last read sets the fail state yet still delivers bytes, hence the gcount test: 20000
  // bytes arrive as 16384, then 3616, then none.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each piece, so `text` overshoots by at most one buffer; a file of exactly
    // `maxBytes` passes.
    if (text.size() > maxBytes) {
      error = "it is larger than the limit of " + std::to_string(maxBytes) + " bytes for a replay";
      return false;
    }
  }
  if (in.bad()) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return false;
  }
  return Parse(text, out, error);
}

void ReplayFile::WriteHeader(std::ostream& out) const {
  out << kMagic << " " << kVersion << "\n"
      << "# A recorded run of furrow; play it again with: furrow --replay FILE\n"
      << "scenes " << (testScenes ? "test" : "game") << "\n";
  for (const auto& [key, value] : startValues) out << "start " << value << " " << key << "\n";
  if (!checksum.empty()) out << "checksum " << checksum << "\n";
  // The count goes ahead of the body, so it must be final when the header is written.
  out << "frames " << frames << "\n"
      << "body\n";
}

void ReplayFile::WriteStep(std::ostream& out, const ReplayStep& s) { ReplayStepText::Write(out, s); }

void ReplayFile::WriteEnd(std::ostream& out) { out << "end\n"; }

}  // namespace furrow
