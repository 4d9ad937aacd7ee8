// A level file: refused with its name, or loaded within every limit the loader names.
#include <cmath>
#include <exception>

#include "fuzz_file.h"
#include "scenes/level_file.h"

using namespace furrow;

namespace {

// Takes each axis by its absolute value, so the limit is symmetric and inclusive: -kMaxCoordinate
// passes. `what` only labels the message.
void RequireInside(const Vec3& v, const char* what) {
  for (float c : {v.x, v.y, v.z})
    fuzz::Require(std::isfinite(c) && std::fabs(c) <= LevelFile::kMaxCoordinate, "a position outside the limit", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = fuzz::WriteInput(data, size);
  try {
    const LevelData l = LevelFile::Load(file);
    // A level may load without a field, and then there are no rows, cols or origin to check.
    if (l.field) {
      fuzz::Require(l.field->rows >= 1 && l.field->rows <= LevelFile::kMaxRows, "rows outside the limit", l.file);
      fuzz::Require(l.field->cols >= 1 && l.field->cols <= LevelFile::kMaxCols, "cols outside the limit", l.file);
      RequireInside(l.field->origin, "field.origin");
    }
    fuzz::Require(l.props.size() <= LevelFile::kMaxProps, "too many props", l.file);
    // The ceiling is the cell count of the largest field allowed, not rows times cols of this
    // level, so a target above this level's own cell count still passes here.
    fuzz::Require(l.MaxSliderValue >= 1 && l.MaxSliderValue <= LevelFile::kMaxRows * LevelFile::kMaxCols,
                  "a target outside the limit", l.file);
    RequireInside(l.parking.position, "parking");
    for (const PropData& p : l.props) RequireInside(p.at.position, "props");
  } catch (const LevelFileError& e) {
    fuzz::RequireNamed(e.what(), file);
  } catch (const std::exception& e) {
    fuzz::Require(false, "a level refusal of the wrong kind", e.what());
  }
  return 0;
}
