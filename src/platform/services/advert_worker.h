#pragma once
// The background side of the offline ad services: a job runs on a worker thread after the load
// delay, and the report it returns runs on the main thread when the owner drains the queue
// (once a frame). The two queues are the only things locked.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace furrow {

class AdvertWorker {
 public:
  /// Runs on the main thread; may touch scene objects.
  using Report = std::function<void()>;
  /// Runs on the worker thread; must not touch scene objects. Returns the report to deliver.
  using Job = std::function<Report()>;

  /// Every job waits `delaySeconds` (real time) before it runs; 0 runs it at once.
  explicit AdvertWorker(double delaySeconds);
  /// Stops the thread; jobs still waiting are dropped.
  ~AdvertWorker();
  AdvertWorker(const AdvertWorker&) = delete;
  AdvertWorker& operator=(const AdvertWorker&) = delete;

  /// Queues a job (main thread). The thread starts with the first job.
  void Post(Job job);
  /// Runs the reports that have arrived, in arrival order (main thread). Costs one atomic load
  /// when nothing has arrived.
  void Drain();
  /// Blocks until every job posted so far has run and queued its report (tests).
  void WaitIdle();
  /// Jobs posted whose report has not been drained yet.
  int pending() const { return pending_.load(); }
  double delaySeconds() const { return delaySeconds_; }

 private:
  struct Entry {
    std::chrono::steady_clock::time_point due;
    Job job;
  };
  void Run();

  const double delaySeconds_;
  std::mutex jobsMutex_;
  std::condition_variable jobsChanged_;
  std::deque<Entry> jobs_;
  int running_ = 0;  // jobs taken off the queue and not yet reported
  bool stop_ = false;
  std::thread thread_;

  std::mutex reportsMutex_;
  std::vector<Report> reports_, draining_;
  std::atomic<bool> hasReports_{false};
  std::atomic<int> pending_{0};
};

}  // namespace furrow
