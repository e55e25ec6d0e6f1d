// Band hand-out under one mutex: bands are few (a picture's height over their rows), the work in
// each is large.
#include "platform/render/raster_bands.hpp"

namespace tessalo::render {

// Shares numbered bands between sleeping workers and the caller, which counts as one of the
// threads, so the loop starts at 1. run() publishes a job under the mutex, wakes the workers and
// joins in through take(); work() sleeps until the generation changes.
BandWorkers::BandWorkers(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BandWorkers::run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    busy_ = 0;
    ++generation_;
  }
  wake_.notify_all();
  take();
  std::unique_lock lock(mutex_);
  // The wait for busy_ matters as well: a worker may still be inside the caller's job after the
  // last band was handed out.
  done_.wait(lock, [this] { return next_ >= count_ && busy_ == 0; });
  job_ = nullptr;
}

void BandWorkers::take() {
  std::unique_lock lock(mutex_);
  while (job_ && next_ < count_) {
    const int band = next_++;
    ++busy_;
    const std::function<void(int)>* job = job_;
    lock.unlock();
    (*job)(band);
    lock.lock();
    --busy_;
  }
  if (next_ >= count_ && busy_ == 0) done_.notify_all();
}

void BandWorkers::work() {
  long long seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    // Remembering the generation stops a worker from waking again for a job it has already joined.
    seen = generation_;
    lock.unlock();
    take();
    lock.lock();
  }
}

}  // namespace tessalo::render
