/*
 * Turns a recorded step list back into live calls on the game. Advance applies steps in order
 * until it meets a Frame step, then returns so its caller can run that frame; the next call
 * resumes just behind it. Play is the headless loop around Advance.
 */
#include "app/replay_player.h"

#include <sstream>

#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/replay_file.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"

namespace furrow {

bool ReplayPlayer::Advance(float& dt, std::string& why) {
  using K = ReplayStep::Kind;
  why.clear();
  while (next_ < replay_.steps.size()) {
    const ReplayStep& s = replay_.steps[next_++];
    switch (s.kind) {
      case K::Event:
        game_.input().Feed(s.event);
        break;
      case K::Frame:
        dt = s.number;
        ++frame_;
        return true;
      case K::Store:
        game_.store().SetInt(s.name, s.value);
        break;
      case K::Scene: {
        std::ostringstream err;
        if (!game_.Start(s.name, err)) {
          why = "after frame " + std::to_string(frame_) + ": " + err.str();
          if (!why.empty() && why.back() == '\n') why.pop_back();
          return false;
        }
        break;
      }
      case K::TimeScale:
        game_.world().time().timeScale = s.number;
        break;
      case K::Screen:
        game_.world().SetScreenSize({s.number, s.number2});
        break;
    }
  }
  // Steps recorded behind the last Frame have been applied by the time this is reached.
  return false;
}

bool ReplayPlayer::Play(const ReplayFile& replay, GameBootstrap& game, HeadlessRunner& runner, std::string& why) {
  ReplayPlayer player(replay, game);
  float dt = 0.0f;
  while (player.Advance(dt, why)) {
    // Tested only once another frame is due, so a quit in the last recorded frame is no failure.
    // Advance has already counted the frame not run: after a quit in frame 3 framesPlayed gives 4,
    // hence the minus one.
    if (runner.quitRequested()) {
      why = "the game quit after frame " + std::to_string(player.framesPlayed() - 1) + " of " +
            std::to_string(replay.frames);
      return false;
    }
    runner.Step(dt);
  }
  return why.empty();
}

}  // namespace furrow
