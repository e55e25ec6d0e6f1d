// The POSIX calls under the atomic write, behind a table a test can replace to see their order.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tessalo::storage {

// The calls writeFileAtomic makes, in the shape of their POSIX namesakes (errno set on failure).
struct SystemCalls final {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The real calls.
const SystemCalls& posixSystemCalls();

// The calls in use: the real ones unless a test put others in place.
const SystemCalls& systemCalls();

// For tests: the atomic write uses `calls` until the guard goes, then the calls in use before. Set it
// while no other thread writes a file.
class ScopedSystemCalls final {
 public:
  explicit ScopedSystemCalls(const SystemCalls& calls);
  ~ScopedSystemCalls();
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

 private:
  const SystemCalls* previous_;
};

}  // namespace tessalo::storage
