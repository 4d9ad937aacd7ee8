/*
 * Folds the end state of a run into one 64-bit FNV-1a hash, byte by byte. The add methods all feed
 * the same running hash_, so their order is part of the result: runs can be compared only if they
 * add the same parts in the same order. Reading the hash does not reset it.
 */
#include "app/state_checksum.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

namespace {
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr double kPositionsPerMetre = 1000.0;
constexpr double kRotationSteps = 1000.0;

// Rounds to the nearest step, halves away from zero: 1.2346 at 1000 steps gives 1235.
int64_t Rounded(double v, double steps) { return static_cast<int64_t>(std::llround(v * steps)); }
}  // namespace

void StateChecksum::Mix(const void* bytes, size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < n; ++i) {
    hash_ ^= p[i];
    hash_ *= kFnvPrime;
  }
}

void StateChecksum::MixText(std::string_view s) {
  MixInt(static_cast<int64_t>(s.size()));  // so "ab"+"c" differs from "a"+"bc"
  Mix(s.data(), s.size());
}

void StateChecksum::AddValues(const std::vector<std::pair<std::string, int32_t>>& values) {
  // The count goes in first, which marks where the values end and the next part begins.
  MixInt(static_cast<int64_t>(values.size()));
  for (const auto& [key, value] : values) {
    MixText(key);
    MixInt(value);
  }
}

void StateChecksum::AddScene(std::string_view name) { MixText(name); }

void StateChecksum::AddBodies(const World& world) {
  for (const auto& o : world.objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy() || !o->GetComponent<Rigidbody>()) continue;
    MixText(o->name);
    const Vec3 p = o->transform.position();
    for (float c : {p.x, p.y, p.z}) MixInt(Rounded(c, kPositionsPerMetre));
    Quat q = o->transform.rotation();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};  // q and -q are one rotation
    for (float c : {q.x, q.y, q.z, q.w}) MixInt(Rounded(c, kRotationSteps));
  }
}

std::string StateChecksum::hex() const {
  // Sixteen digits and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace furrow
