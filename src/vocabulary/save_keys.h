#pragma once

#include <string>

/// Names of the saved game state's keys. Key names are case-sensitive and used exactly as here.
namespace furrow::keys {

/// The player's balance, shown as the number followed by " xp".
inline constexpr const char* Earning = "Earning";
/// 1 once the starting balance has been granted.
inline constexpr const char* AddCash = "AddCash";
/// Zero-based index of the highest unlocked level.
inline constexpr const char* TOTALUNLOCKEDLEVELS = "TOTALUNLOCKEDLEVELS";
/// Zero-based index of the level chosen for play.
inline constexpr const char* SELECTEDLEVEL = "SELECTEDLEVEL";
/// Zero-based index of the tractor chosen in the garage.
inline constexpr const char* SELECTEDTRACTOR = "SELECTEDTRACTOR";
/// 1 = all game audio paused, 0 = audio on.
inline constexpr const char* GameSound = "GameSound";
/// Quality code: 0 ultra, 1 high, 2 medium, 3 low.
inline constexpr const char* Graphics = "Graphics";
/// Steering mode: 0 arrow buttons, 1 steering wheel, 2 tilt.
inline constexpr const char* VehicleControls = "VehicleControls";
/// 1 or more once a level has been started in this run.
inline constexpr const char* RateUsPanel = "RateUsPanel";
/// 1 once the player has opened the store listing to rate.
inline constexpr const char* RateUsDone = "RateUsDone";
/// 1 once the privacy notice has been accepted.
inline constexpr const char* PrivacyPanel = "PrivacyPanel";
/// Index of the driver figure shown on the vehicle.
inline constexpr const char* SelectedFarmer = "SelectedFarmer";

/// The ownership key of tractor `index`: "Car" and the index in decimal, no sign or leading
/// zeros ("Car0", "Car12"). Fits the small-string buffer, so it allocates nothing.
/// Throws std::invalid_argument for a negative index.
std::string CarKey(int index);

/// The finished mark of level `index` (zero-based, as "SELECTEDLEVEL"): "LevelDone" and the
/// index in decimal ("LevelDone0"); 1 once that level has been completed. Written when a level
/// completes, read by level selection. Throws std::invalid_argument for a negative index.
std::string LevelDoneKey(int index);

}  // namespace furrow::keys
