#include "platform/services/json_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace furrow {

using nlohmann::json;

namespace {

// Builds the document as nlohmann's own DOM parser does, keeping the path of the value being read
// so that a number overflow deep in the file names its field.
class PathTrackingSax {
 public:
  explicit PathTrackingSax(json& out) : dom_(out, false) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    position_ = position;
    message_ = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error ..." keeps
    // only what a person needs.
    if (const size_t close = message_.find("] "); message_.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
      message_ = message_.substr(close + 2);
    if (!tooDeep_) field_ = Path();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::size_t position() const { return position_; }
  const std::string& message() const { return message_; }
  const std::string& field() const { return field_; }

 private:
  struct Frame {
    bool list = false;
    std::size_t next = 0;  // a list's element being read
    std::string key;       // an object's field being read
  };

  // Any value: in a list it takes the next index.
  bool Value() {
    if (!frames_.empty() && frames_.back().list) ++frames_.back().next;
    return true;
  }
  bool Open(bool list) {
    if (frames_.size() >= JsonFile::kMaxDepth) {
      tooDeep_ = true;
      field_ = Path();
      message_ = "nests objects and lists deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels";
      return false;
    }
    Value();
    frames_.push_back({list, 0, {}});
    return true;
  }
  std::string Path() const {
    std::string out;
    for (const Frame& f : frames_) {
      if (f.list) {
        // An open list holds the element being read at next - 1, except the innermost one, whose
        // failing element has not been counted yet.
        const bool innermost = &f == &frames_.back();
        if (innermost || f.next > 0) out += "[" + std::to_string(innermost ? f.next : f.next - 1) + "]";
      } else if (!f.key.empty() || &f != &frames_.front()) {
        out += (out.empty() ? "" : ".") + f.key;
      }
    }
    return out;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  bool tooDeep_ = false;
  std::size_t position_ = 0;
  std::string message_;
  std::string field_;
};

}  // namespace

bool JsonFile::Parse(std::string_view text, const std::string& source, json& out, std::string& why) {
  // A byte-order mark is not JSON, but some editors write one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  json result;
  PathTrackingSax sax(result);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true);
  if (ok) {
    out = std::move(result);
    return true;
  }
  const std::size_t upTo = std::min(sax.position(), text.size());
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
  why = source + ": ";
  if (sax.tooDeep()) {
    why += (sax.field().empty() ? "" : "field '" + sax.field() + "' ") + sax.message();
    return false;
  }
  why += "line " + std::to_string(line) + ": ";
  if (!sax.field().empty()) why += "field '" + sax.field() + "': ";
  why += "is not valid JSON (" + sax.message() + ")";
  return false;
}

bool JsonFile::Read(const std::filesystem::path& file, json& out, std::string& why) {
  const std::string source = file.string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) {
    why = source + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = source + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  // Read in pieces up to one byte past the limit, so a device that never ends stops there.
  std::string text;
  char piece[16384];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      why = source + ": is larger than the limit of " + std::to_string(kMaxBytes) + " bytes";
      return false;
    }
  }
  if (in.bad()) {
    why = source + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  return Parse(text, source, out, why);
}

std::optional<int32_t> JsonFile::Int32(const json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<json::number_unsigned_t>();
    if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<json::number_integer_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

std::optional<float> JsonFile::Float(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace furrow
