// The real POSIX calls, and the pointer to the table in use.
#include "platform/storage/system_calls.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

namespace tessalo::storage {
namespace {

// Routes file calls through an atomically swapped table pointer; this wrapper gives the variadic
// ::open the fixed signature that the table needs.
int posixOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const SystemCalls kPosix{posixOpen, ::write, ::fsync, ::close, ::rename, ::unlink};

std::atomic<const SystemCalls*> gCalls{&kPosix};

}  // namespace

const SystemCalls& posixSystemCalls() { return kPosix; }

const SystemCalls& systemCalls() { return *gCalls.load(std::memory_order_acquire); }

// The exchange installs `calls` and remembers the old table in one step. Guards must end in
// reverse order, and `calls` must outlive its guard.
ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& calls)
    : previous_(gCalls.exchange(&calls, std::memory_order_acq_rel)) {}

ScopedSystemCalls::~ScopedSystemCalls() { gCalls.store(previous_, std::memory_order_release); }

}  // namespace tessalo::storage
