// A few worker threads that share out the rows of a picture in bands, for the rasterizer.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessalo::render {

// run() hands bands 0 to count - 1 to the workers and the calling thread, each band to exactly one
// of them, and returns when every band is done. A job writes only its own band's pixels, so the
// picture is the same whichever thread takes which band.
class BandWorkers final {
 public:
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  void run(int count, const std::function<void(int)>& job);

 private:
  void work();
  void take();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int busy_ = 0;
  long long generation_ = 0;
  bool stopping_ = false;
};

}  // namespace tessalo::render
