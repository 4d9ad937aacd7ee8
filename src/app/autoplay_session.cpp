#include "app/autoplay_session.h"

#include <charconv>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "level/save_keys.h"
#include "platform/store/store.h"
#include "scenes/level_file.h"
#include "platform/services/data_folder.h"

namespace furrow {

namespace {
constexpr const char* kLevelScene = "Gameplay";
}

bool AutoplaySession::PlayRunningLevel(Autoplayer& player, GameBootstrap& game, HeadlessRunner& runner,
                                       std::string& message) {
  World& world = game.world();
  player.BeginLevel(world);
  const int limit = HeadlessRunner::FramesFor(kLevelLimitSeconds);
  for (int i = 0; i < limit; ++i) {
    if (runner.quitRequested()) {
      message = "the game quit before the level was finished";
      return false;
    }
    switch (player.BeforeFrame(world)) {
      case Autoplayer::Status::Finished:
        message = player.message();
        return true;
      case Autoplayer::Status::Failed:
        message = "the automated player failed: " + player.message();
        return false;
      case Autoplayer::Status::Playing:
        runner.Step();
        break;
    }
  }
  message = "the automated player did not finish the level within " +
            std::to_string(static_cast<int>(kLevelLimitSeconds)) + " s (" + player.message() + ")";
  return false;
}

int AutoplaySession::PlayLevels(std::string_view levels, GameBootstrap& game, HeadlessRunner& runner,
                                std::ostream& out, std::ostream& err) {
  std::unique_ptr<Autoplayer> player = MakeAutoplayer();
  if (!player) {
    err << "furrow: autoplay is not available in this build\n";
    return 1;
  }
  int levelsInBuild = 0;
  try {
    levelsInBuild = static_cast<int>(LevelFile::LoadAll(DataFolder::File("levels")).size());
  } catch (const std::exception& e) {
    err << "furrow: --autoplay: cannot read the levels: " << e.what() << "\n";
    return 2;
  }
  int first = 0, count = levelsInBuild;
  if (!levels.empty() && levels != "all") {
    std::from_chars(levels.data(), levels.data() + levels.size(), first);
    if (first >= levelsInBuild) {
      err << "furrow: --level " << levels << ": this build has " << levelsInBuild << " levels (0 to "
          << levelsInBuild - 1 << ")\n";
      return 2;
    }
    count = 1;
  }
  int finished = 0;
  for (int level = first; level < first + count; ++level) {
    Store::Current().SetInt(keys::SELECTEDLEVEL, level);
    std::ostringstream why;
    if (!game.Start(kLevelScene, why)) {
      err << "furrow: " << why.str();
      return 1;
    }
    std::string message;
    const int startFrame = runner.framesRun();
    const bool ok = PlayRunningLevel(*player, game, runner, message);
    out << "level " << level << ": " << (ok ? "finished" : "NOT finished") << " after "
        << (runner.framesRun() - startFrame) << " frames: " << message << "\n";
    if (!ok) return 1;
    ++finished;
  }
  out << "autoplay: " << finished << " of " << count << " levels finished";
  out << "\n";
  return 0;
}

}  // namespace furrow
