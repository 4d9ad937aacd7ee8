/*
 * Ticks the world frame by frame, counting frames, and logs a scene change when the scene
 * manager's load count differs from the last one seen.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_services.h"

namespace furrow {

HeadlessRunner::HeadlessRunner(World& world, const AppServices* services, std::ostream* log)
    : world_(world), services_(services), log_(log) {
  // Scenes loaded before the runner existed count as seen and are not logged.
  if (SceneManager* scenes = world_.GetSystem<SceneManager>()) seenLoads_ = scenes->loadCount();
}


void HeadlessRunner::Step(float realDt) {
  ReportSceneChange();  // a scene started between frames
  world_.Tick(realDt);
  ++frames_;
  // Catches a scene that took over during the tick, under the new frame count.
  ReportSceneChange();
}

int HeadlessRunner::Run(int frames) {
  int run = 0;
  while (run < frames && !quitRequested()) {
    Step();
    ++run;
  }
  return run;
}

bool HeadlessRunner::quitRequested() const { return services_ && services_->quitRequested(); }

void HeadlessRunner::ReportSceneChange() {
  if (!log_) return;
  SceneManager* scenes = world_.GetSystem<SceneManager>();
  // Several loads between two checks give one line, naming the scene active by then.
  if (!scenes || scenes->loadCount() == seenLoads_) return;
  seenLoads_ = scenes->loadCount();
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", world().time().time);
  *log_ << "frame " << frames_ << " (" << when << " s of game time): scene " << scenes->activeSceneName() << "\n";
}

}  // namespace furrow
