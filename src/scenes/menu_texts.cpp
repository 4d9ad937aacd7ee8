/*
 * Turns a JSON object into the menu's texts, or throws without returning a partial result. One
 * table of keys and member pointers drives both the filling and the check for unknown keys.
 */
#include "scenes/menu_texts.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/json_file.h"

namespace furrow {

MenuTexts MenuTexts::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  const nlohmann::json j = JsonFile::ReadOrThrow<std::runtime_error>(path);
  if (!j.is_object()) throw std::runtime_error(file + ": must be an object of texts");
  MenuTexts t;
  const struct {
    const char* key;
    std::string MenuTexts::*field;
  } fields[] = {{"privacy", &MenuTexts::privacy}, {"about", &MenuTexts::about}, {"rateRequest", &MenuTexts::rateRequest}};
  for (const auto& f : fields) {
    const auto it = j.find(f.key);
    // The type test comes first, because get would throw the library's own error on a number.
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
      throw std::runtime_error(file + ": field '" + f.key + "' must be a non-empty text");
    t.*f.field = it->get<std::string>();
  }
  // Runs last, so "abuot" in place of "about" is reported as a missing "about".
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const auto& f : fields) known = known || key == f.key;
    if (!known) throw std::runtime_error(file + ": field '" + key + "' is not one the menu knows");
  }
  return t;
}

}  // namespace furrow
