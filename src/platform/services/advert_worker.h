#pragma once
// The background side of the offline ad services: a job runs on a worker thread after the load
// delay, and the report it returns runs on the main thread when the owner drains the queue
// (once a frame). The two queues are the only things locked.
//
// A window counts the delay in real time, as a network would take. Headless runs must repeat
// exactly whatever the machine's speed, so there the delay counts unscaled game time instead and
// a due job runs on the main thread when the queue is drained: no thread, no clock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/clock.h"

namespace furrow {

class World;

class AdvertWorker {
 public:
  /// Runs on the main thread; may touch scene objects.
  using Report = std::function<void()>;
  /// Runs on the worker thread; must not touch scene objects. Returns the report to deliver.
  using Job = std::function<Report()>;

  /// What the load delay is counted in.
  enum class Clock {
    Real,    // real seconds, on the worker thread
    Frames,  // unscaled game seconds of the world's clock, on the main thread at Drain
  };

  /// Every job waits `delaySeconds` before it runs; 0 runs it at once (at the next Drain with
  /// the frame clock).
  explicit AdvertWorker(double delaySeconds, Clock clock = Clock::Real);
  /// The clock of the workers that a world's ad services make: runs that must repeat (headless,
  /// recorded, replayed) choose Frames before the game starts; Real in a new world.
  static void SetClockOf(World& world, Clock clock);
  static Clock ClockOf(const World& world);
  /// Stops the thread; jobs still waiting are dropped.
  ~AdvertWorker();
  /// Stops the thread and drops every job and report not yet delivered, and every job posted
  /// later (main thread). The service that owns the worker calls it when it goes: an ad object
  /// waiting for a report (a native ad loader holds itself until then) holds the service's
  /// shared context, and the context the worker, so the report must go for any of them to.
  void Discard();
  AdvertWorker(const AdvertWorker&) = delete;
  AdvertWorker& operator=(const AdvertWorker&) = delete;

  /// The world clock that the frame clock reads (its owner's world); before one is given the
  /// time reads 0, as a world's does before its first frame.
  void UseClock(const furrow::Clock& clock) { frameClock_ = &clock; }
  /// Queues a job (main thread). The thread starts with the first job.
  void Post(Job job);
  /// Runs the reports that have arrived, in arrival order (main thread). Costs one atomic load
  /// when nothing has arrived. With the frame clock, first runs the jobs that are due.
  void Drain();
  /// Blocks until every job posted so far has run and queued its report (tests). With the frame
  /// clock nothing runs in the background, so it returns at once.
  void WaitIdle();
  /// Jobs posted whose report has not been drained yet.
  int pending() const { return pending_.load(); }
  double delaySeconds() const { return delaySeconds_; }
  Clock clock() const { return clock_; }

 private:
  struct Entry {
    std::chrono::steady_clock::time_point due;
    Job job;
  };
  struct FrameEntry {
    double due;  // unscaled game seconds
    Job job;
  };
  void Run();
  void RunDueFrameJobs();
  double FrameNow() const { return frameClock_ ? frameClock_->unscaledTime : 0.0; }

  const double delaySeconds_;
  const Clock clock_;
  const furrow::Clock* frameClock_ = nullptr;
  std::deque<FrameEntry> frameJobs_;  // main thread only
  std::mutex jobsMutex_;
  std::condition_variable jobsChanged_;
  std::deque<Entry> jobs_;
  int running_ = 0;  // jobs taken off the queue and not yet reported
  bool stop_ = false;
  std::atomic<bool> discarded_{false};
  std::thread thread_;

  std::mutex reportsMutex_;
  std::vector<Report> reports_, draining_;
  std::atomic<bool> hasReports_{false};
  std::atomic<int> pending_{0};
};

}  // namespace furrow
