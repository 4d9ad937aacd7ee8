#include "app/replay_player.h"

#include <sstream>

#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/replay_file.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"

namespace furrow {

bool ReplayPlayer::Play(const ReplayFile& replay, GameBootstrap& game, HeadlessRunner& runner, std::string& why) {
  using K = ReplayStep::Kind;
  int frame = 0;
  for (const ReplayStep& s : replay.steps) {
    switch (s.kind) {
      case K::Event:
        game.input().Feed(s.event);
        break;
      case K::Frame:
        if (runner.quitRequested()) {
          why = "the game quit after frame " + std::to_string(frame) + " of " + std::to_string(replay.frames);
          return false;
        }
        runner.Step(s.number);
        ++frame;
        break;
      case K::Store:
        game.store().SetInt(s.name, s.value);
        break;
      case K::Scene: {
        std::ostringstream err;
        if (!game.Start(s.name, err)) {
          why = "after frame " + std::to_string(frame) + ": " + err.str();
          if (!why.empty() && why.back() == '\n') why.pop_back();
          return false;
        }
        break;
      }
      case K::TimeScale:
        Time::timeScale = s.number;
        break;
      case K::Screen:
        Canvas::screenSize = {s.number, s.number2};
        break;
    }
  }
  return true;
}

}  // namespace furrow
