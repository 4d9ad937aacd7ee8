#include "platform/services/advert_worker.h"

namespace furrow {

AdvertWorker::AdvertWorker(double delaySeconds) : delaySeconds_(delaySeconds < 0 ? 0 : delaySeconds) {}

AdvertWorker::~AdvertWorker() {
  {
    std::lock_guard lock(jobsMutex_);
    stop_ = true;
  }
  jobsChanged_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdvertWorker::Post(Job job) {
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

void AdvertWorker::Drain() {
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
  std::unique_lock lock(jobsMutex_);
  jobsChanged_.wait(lock, [this] { return stop_ || (jobs_.empty() && running_ == 0); });
}

}  // namespace furrow
