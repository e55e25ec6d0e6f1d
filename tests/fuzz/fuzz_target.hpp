// What every fuzz target shares. A target is one source that defines LLVMFuzzerTestOneInput; it is
// built as a libFuzzer program by scripts/fuzz and, in every other build, as a program that replays its
// corpus (replay_main.cpp). Add one with tessalo_fuzz_target() in CMakeLists.txt and a few seed files in
// corpus/<name>/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.hpp"

namespace tessalo::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The readers log every fault they repair; a fuzzer feeds them millions.
inline void quietLogs() {
  static const bool quiet = [] {
    core::Log::setSink([](const core::LogRecord&) {});
    return true;
  }();
  (void)quiet;
}

// A fault the sanitizers cannot see, such as a reader that cannot read what its own writer wrote.
[[noreturn]] void fail(const char* what);

}  // namespace tessalo::fuzz
