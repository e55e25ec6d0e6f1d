// A hint to the processor that memory will be read soon. Loops that follow a pointer per element
// ask for the elements a few places ahead, so their loads overlap instead of waiting one by one.
// A hint never faults, whatever the address.
#pragma once

namespace tessalo::core {

inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// The first `bytes` of an object, one cache line at a time.
inline void prefetchSpan(const void* address, unsigned bytes) {
  const char* p = static_cast<const char*>(address);
  for (unsigned offset = 0; offset < bytes; offset += 64) prefetch(p + offset);
}

}  // namespace tessalo::core
