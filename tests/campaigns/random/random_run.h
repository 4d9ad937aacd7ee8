#pragma once
// One seeded run of the random player: a game on a scratch save (levels opened, a balance and the
// privacy notice as the seed says), started on any of its scenes, played at random for a while;
// then the automated player, with a player's hands (keys, a controller or fingers), takes over:
// it goes through the menus to a level if none is running and must finish the level. The run is
// recorded as a replay.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace furrow {
struct GameData;
}

namespace furrow::campaign {

struct RandomRunResult {
  enum class Outcome { Finished, Quit, Failed };
  Outcome outcome = Outcome::Failed;
  /// What happened: the level finished and how, or why the run failed.
  std::string message;
};

/// Plays the run of `seed`, recording it to `replay`.
RandomRunResult PlayRandomRun(const std::shared_ptr<const GameData>& data, uint32_t seed,
                              const std::filesystem::path& replay);

}  // namespace furrow::campaign
