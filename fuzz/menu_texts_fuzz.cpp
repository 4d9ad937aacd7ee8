// menu_texts.json: refused with its name, or every text present and not empty.
#include <exception>
#include <stdexcept>

#include "fuzz_file.h"
#include "scenes/menu_texts.h"

using namespace furrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = fuzz::WriteInput(data, size);
  try {
    const MenuTexts t = MenuTexts::Load(file);
    fuzz::Require(!t.privacy.empty() && !t.about.empty() && !t.rateRequest.empty(), "an empty text", file);
  } catch (const std::runtime_error& e) {
    // Takes any std::runtime_error, so each of them must carry the file's name; a std::logic_error
    // such as std::out_of_range goes to the next handler and is a finding.
    fuzz::RequireNamed(e.what(), file);
  } catch (const std::exception& e) {
    fuzz::Require(false, "a menu-text refusal of the wrong kind", e.what());
  }
  return 0;
}
