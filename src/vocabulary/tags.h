#pragma once
// The collider tags: the scene builders put them on objects, the triggers and the automated
// player test for them.

namespace furrow::tag {

/// The player's vehicle body.
inline constexpr const char* PlayerCollider = "PlayerCollider";
/// The vehicle's rear hitch.
inline constexpr const char* TractorBack = "TractorBack";
/// The walking farmer.
inline constexpr const char* FarmerCollider = "FarmerCollider";
/// A hitched machine's working volume.
inline constexpr const char* Machine = "Machine";
/// A field's volume, where the machines raise their dust.
inline constexpr const char* CropsField = "CropsField";

}  // namespace furrow::tag
