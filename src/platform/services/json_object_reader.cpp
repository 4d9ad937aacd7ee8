/*
 * Turns one JSON object into checked values, throwing JsonFieldError at the first thing wrong. The
 * typed reads fetch through At, which records the key as asked for, then test type and bounds
 * before returning. The destructor compares the object's keys with that record and throws for one
 * left over, so every field must be read before the scope ends. The file name and the object are
 * held by reference and must outlive the reader.
 */
#include "platform/services/json_object_reader.h"

#include <exception>
#include <iomanip>
#include <sstream>

#include "platform/services/json_file.h"

namespace furrow {

using nlohmann::json;

// When this throws, the destructor does not run, as the reader was never fully built, so the wrong
// type is the only complaint.
JsonObjectReader::JsonObjectReader(const std::string& file, const json& object, std::string path)
    : file_(file), json_(object), path_(std::move(path)) {
  if (!json_.is_object()) Fail(std::string("must be an object, not ") + json_.type_name());
}

JsonObjectReader::~JsonObjectReader() noexcept(false) {
  // A second throw while an exception unwinds the stack would end the program, and fields after a
  // failed read were never asked for anyway.
  if (std::uncaught_exceptions() > 0) return;
  for (auto it = json_.begin(); it != json_.end(); ++it)
    if (!used_.count(it.key())) Fail(Field(it.key()), "is not a known field");
}

void JsonObjectReader::Fail(const std::string& what) const { Fail(path_.empty() ? "(top)" : path_, what); }

void JsonObjectReader::Fail(const std::string& field, const std::string& what) const {
  throw JsonFieldError(file_ + ": field '" + field + "' " + what);
}

std::string JsonObjectReader::Field(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

const json& JsonObjectReader::At(const std::string& key) {
  used_.insert(key);
  if (!json_.contains(key)) Fail(Field(key), "is missing");
  return json_.at(key);
}

std::string JsonObjectReader::Range(double lo, double hi) {
  // Seven digits: a float's own, so 0.01f reads as 0.01.
  std::ostringstream out;
  out << std::setprecision(7) << "from " << lo << " to " << hi;
  return out.str();
}

int32_t JsonObjectReader::Int(const std::string& key, int32_t lo, int32_t hi) {
  const std::optional<int32_t> v = JsonFile::Int32(At(key));
  // A number written 3.0 is stored as a float, so it is refused although it is whole. Fail never
  // returns, so *v below holds a value.
  if (!v || *v < lo || *v > hi) Fail(Field(key), "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return *v;
}

float JsonObjectReader::Float(const std::string& key, float lo, float hi) {
  const std::optional<float> v = JsonFile::Float(At(key));
  // The bounds are compared after narrowing to float, so 0.1 in the file meets a lower bound of
  // 0.1f, which as a double is slightly above 0.1.
  if (!v || !(*v >= lo && *v <= hi)) Fail(Field(key), "must be a number " + Range(lo, hi));
  return *v;
}

float JsonObjectReader::Float(const std::string& key, float fallback, float lo, float hi) {
  // A key present with null still goes to the checked read and fails there; the fallback itself is
  // not held to the bounds.
  return Has(key) ? Float(key, lo, hi) : fallback;
}

std::string JsonObjectReader::String(const std::string& key, std::size_t maxBytes) {
  const json& v = At(key);
  if (!v.is_string()) Fail(Field(key), std::string("must be a text, not ") + v.type_name());
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > maxBytes) Fail(Field(key), "is longer than the limit of " + std::to_string(maxBytes) + " bytes");
  return s;
}

std::string JsonObjectReader::String(const std::string& key, const std::string& fallback, std::size_t maxBytes) {
  return Has(key) ? String(key, maxBytes) : fallback;
}

std::vector<std::string> JsonObjectReader::Strings(const std::string& key, std::size_t maxCount, std::size_t maxBytes) {
  const json& v = At(key);
  if (!v.is_array()) Fail(Field(key), "must be a list of texts");
  if (v.size() > maxCount) Fail(Field(key), "holds " + std::to_string(v.size()) + " texts; the limit is " + std::to_string(maxCount));
  std::vector<std::string> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(Element(key, i), std::string("must be a text, not ") + v[i].type_name());
    if (v[i].get_ref<const std::string&>().size() > maxBytes)
      Fail(Element(key, i), "is longer than the limit of " + std::to_string(maxBytes) + " bytes");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

Vec3 JsonObjectReader::Vector(const std::string& key, float lo, float hi) {
  const json& v = At(key);
  if (!v.is_array() || v.size() != 3) Fail(Field(key), "must be three numbers [x, y, z]");
  float c[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<float> f = JsonFile::Float(v[i]);
    if (!f || !(*f >= lo && *f <= hi)) Fail(Element(key, i), "must be a number " + Range(lo, hi));
    c[i] = *f;
  }
  return {c[0], c[1], c[2]};
}

// Checks only the type and the count; the elements are left to the caller. The result refers into
// the document, so it may outlive this reader but not the document.
const json& JsonObjectReader::List(const std::string& key, std::size_t maxCount) {
  const json& v = At(key);
  if (!v.is_array()) Fail(Field(key), std::string("must be a list, not ") + v.type_name());
  if (v.size() > maxCount)
    Fail(Field(key), "holds " + std::to_string(v.size()) + " entries; the limit is " + std::to_string(maxCount));
  return v;
}

}  // namespace furrow
