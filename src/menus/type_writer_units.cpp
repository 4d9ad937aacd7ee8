#include "menus/type_writer_units.h"

namespace furrow {

namespace {

// Length of the UTF-8 sequence at `p` (1 for a byte that does not start a valid one).
size_t SequenceLength(std::string_view s, size_t p) {
  const auto b = static_cast<unsigned char>(s[p]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (p + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[p + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

void TypeWriterUnits::PrefixEnds(std::string_view text, std::vector<size_t>& out) {
  out.clear();
  for (size_t p = 0; p < text.size();) {
    const size_t n = SequenceLength(text, p);
    if (n == 4) out.push_back(p);  // the first half of a pair shows nothing new yet
    p += n;
    out.push_back(p);
  }
}

}  // namespace furrow
