#include "platform/services/advert_worker.h"

#include "platform/core/world.h"

namespace furrow {

namespace {
struct WorldAdvertClock {
  AdvertWorker::Clock clock = AdvertWorker::Clock::Real;
};
// Game time sums float frame times; a job due "now" must not wait a frame for rounding.
constexpr double kDueTolerance = 1e-6;
}  // namespace

AdvertWorker::AdvertWorker(double delaySeconds, Clock clock)
    : delaySeconds_(delaySeconds < 0 ? 0 : delaySeconds), clock_(clock) {}

void AdvertWorker::SetClockOf(World& world, Clock clock) { world.Local<WorldAdvertClock>().clock = clock; }

AdvertWorker::Clock AdvertWorker::ClockOf(const World& world) { return world.Local<WorldAdvertClock>().clock; }

AdvertWorker::~AdvertWorker() {
  {
    std::lock_guard lock(jobsMutex_);
    stop_ = true;
  }
  jobsChanged_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdvertWorker::Discard() {
  discarded_.store(true);
  {
    std::lock_guard lock(jobsMutex_);
    stop_ = true;
  }
  jobsChanged_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Moved out first: what the jobs hold is released below, outside the locks.
  std::deque<Entry> jobs;
  std::deque<FrameEntry> frameJobs;
  std::vector<Report> reports;
  {
    std::lock_guard lock(jobsMutex_);
    jobs.swap(jobs_);
  }
  frameJobs.swap(frameJobs_);
  {
    std::lock_guard lock(reportsMutex_);
    reports.swap(reports_);
    hasReports_.store(false, std::memory_order_release);
  }
  pending_.store(0);
}

void AdvertWorker::Post(Job job) {
  if (discarded_.load()) return;
  if (clock_ == Clock::Frames) {
    pending_.fetch_add(1);
    frameJobs_.push_back({FrameNow() + delaySeconds_, std::move(job)});
    return;
  }
  const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(delaySeconds_));
  pending_.fetch_add(1);
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back({std::chrono::steady_clock::now() + delay, std::move(job)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  jobsChanged_.notify_all();
}

void AdvertWorker::Run() {
  std::unique_lock lock(jobsMutex_);
  while (true) {
    jobsChanged_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    // Every job has the same delay, so the queue is in due order.
    const auto due = jobs_.front().due;
    if (jobsChanged_.wait_until(lock, due, [this] { return stop_; })) return;
    Job job = std::move(jobs_.front().job);
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    Report report = job ? job() : Report{};
    {
      std::lock_guard reportLock(reportsMutex_);
      reports_.push_back(std::move(report));
      hasReports_.store(true, std::memory_order_release);
    }
    lock.lock();
    --running_;
    jobsChanged_.notify_all();
  }
}

void AdvertWorker::RunDueFrameJobs() {
  // Only the jobs queued before this drain: a report that posts again waits for a later one.
  for (size_t n = frameJobs_.size(); n > 0 && frameJobs_.front().due <= FrameNow() + kDueTolerance; --n) {
    Job job = std::move(frameJobs_.front().job);
    frameJobs_.pop_front();
    Report report = job ? job() : Report{};
    std::lock_guard reportLock(reportsMutex_);
    reports_.push_back(std::move(report));
    hasReports_.store(true, std::memory_order_release);
  }
}

void AdvertWorker::Drain() {
  if (clock_ == Clock::Frames && !frameJobs_.empty()) RunDueFrameJobs();
  if (!hasReports_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(reportsMutex_);
    draining_.swap(reports_);
    hasReports_.store(false, std::memory_order_release);
  }
  // A report may post a new job (a reload after a close); that only touches the job queue.
  for (Report& r : draining_) {
    pending_.fetch_sub(1);
    if (r) r();
  }
  draining_.clear();
}

void AdvertWorker::WaitIdle() {
  if (clock_ == Clock::Frames) return;
  std::unique_lock lock(jobsMutex_);
  jobsChanged_.wait(lock, [this] { return stop_ || (jobs_.empty() && running_ == 0); });
}

}  // namespace furrow
