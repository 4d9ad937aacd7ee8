#include "app/replay_recorder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "app/replay_store.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"

namespace furrow {

// The last system of the frame: by its EndFrame everything the game does in a frame is done.
class ReplayRecorder::FrameEnd : public WorldSystem {
 public:
  explicit FrameEnd(ReplayRecorder* recorder) : recorder_(recorder) {}
  void EndFrame(World& /*world*/) override {
    if (recorder_) recorder_->OnFrameEnd();
  }
  ReplayRecorder* recorder_;
};

ReplayRecorder::ReplayRecorder(World& world, InputSystem& input, SceneManager& scenes, ReplayStore& store,
                               std::filesystem::path file, bool testScenes)
    : input_(input), scenes_(scenes), store_(store), file_(std::move(file)), testScenes_(testScenes) {
  part_ = file_;
  part_ += ".part";
  frameEnd_ = &world.AddSystem<FrameEnd>(this);
}

ReplayRecorder::~ReplayRecorder() {
  frameEnd_->recorder_ = nullptr;
  if (!recording_) return;
  input_.SetRecorder({});
  store_.SetWriteListener({});
}

bool ReplayRecorder::Begin(std::string& why) {
  // The replay is written where it goes only at the end; a place it cannot go is named now,
  // not after the whole run has been played.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file_, ec);
  if (std::filesystem::is_directory(status)) {
    why = "cannot write " + file_.string() + ": it is a folder, not a file";
    return false;
  }
  // Its part file would go beside a device (/dev/null.part).
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    why = "cannot write " + file_.string() + ": it is not a regular file (a device, a pipe or a socket)";
    return false;
  }
  if (std::filesystem::exists(file_, ec) && ::access(file_.c_str(), W_OK) != 0) {
    why = "cannot write " + file_.string() + ": " + std::strerror(errno);
    return false;
  }
  body_.open(part_, std::ios::binary | std::ios::trunc);
  if (!body_) {
    why = "cannot write " + part_.string() + ": " + std::strerror(errno);
    return false;
  }
  recording_ = true;
  // The state the run starts in; what differs at the first frame is written before it.
  seenLoads_ = scenes_.loadCount();
  timeScale_ = 1.0f;
  screen_ = {0, 0};
  input_.SetRecorder([this](std::span<const InputEvent> events, float) { OnFrameInput(events); });
  store_.SetWriteListener([this](std::string_view key, int32_t value) { OnStoreWrite(key, value); });
  return true;
}

void ReplayRecorder::OnFrameEnd() {
  if (!recording_ || !frameOpen_) return;
  step_.kind = ReplayStep::Kind::Frame;
  step_.number = frameEnd_->world()->time().unscaledDeltaTime;  // this frame's real time, set as it began
  ReplayFile::WriteStep(body_, step_);
  frameOpen_ = false;
  ++frames_;
  // What the game changed during the frame, it changes again in the replay.
  seenLoads_ = scenes_.loadCount();
  timeScale_ = frameEnd_->world()->time().timeScale;
  screen_ = frameEnd_->world()->screenSize();
}

void ReplayRecorder::NoteBetweenFrames() {
  if (frameEnd_->world()->time().timeScale != timeScale_) {
    timeScale_ = frameEnd_->world()->time().timeScale;
    step_.kind = ReplayStep::Kind::TimeScale;
    step_.number = timeScale_;
    ReplayFile::WriteStep(body_, step_);
  }
  if (const Vec2 now = frameEnd_->world()->screenSize(); now.x != screen_.x || now.y != screen_.y) {
    screen_ = frameEnd_->world()->screenSize();
    step_.kind = ReplayStep::Kind::Screen;
    step_.number = screen_.x;
    step_.number2 = screen_.y;
    ReplayFile::WriteStep(body_, step_);
  }
  if (scenes_.loadCount() != seenLoads_) {
    // A scene started between frames (a script's `scene`, the automated player's next level).
    seenLoads_ = scenes_.loadCount();
    step_.kind = ReplayStep::Kind::Scene;
    step_.name = scenes_.activeSceneName();
    ReplayFile::WriteStep(body_, step_);
  }
}

void ReplayRecorder::OnStoreWrite(std::string_view key, int32_t value) {
  // Writes inside a frame are the game's own: the replay makes them again.
  if (frameOpen_) return;
  NoteBetweenFrames();
  step_.kind = ReplayStep::Kind::Store;
  step_.value = value;
  step_.name = key;
  ReplayFile::WriteStep(body_, step_);
}

void ReplayRecorder::OnFrameInput(std::span<const InputEvent> events) {
  NoteBetweenFrames();
  step_.kind = ReplayStep::Kind::Event;
  for (const InputEvent& e : events) {
    step_.event = e;
    ReplayFile::WriteStep(body_, step_);
  }
  frameOpen_ = true;
}

bool ReplayRecorder::Finish(const std::string& checksum, std::string& why) {
  if (!recording_) {
    why = "the recording never started";
    return false;
  }
  NoteBetweenFrames();
  input_.SetRecorder({});
  store_.SetWriteListener({});
  recording_ = false;
  ReplayFile::WriteEnd(body_);
  body_.close();
  if (!body_) {
    why = "cannot write " + part_.string();
    return false;
  }
  ReplayFile header;
  header.testScenes = testScenes_;
  header.startValues = store_.FirstValues();
  header.checksum = checksum;
  header.frames = frames_;
  {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    std::ifstream body(part_, std::ios::binary);
    if (!out || !body) {
      why = "cannot write " + file_.string() + ": " + std::strerror(errno);
      return false;
    }
    header.WriteHeader(out);
    out << body.rdbuf();
    out.flush();
    if (!out) {
      why = "cannot write " + file_.string();
      return false;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
  return true;
}

}  // namespace furrow
