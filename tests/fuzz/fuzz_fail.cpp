// A target's own check that failed: reported the way the sanitizers report, and the input kept.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.hpp"

namespace tessalo::fuzz {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz target check failed: %s\n", what);
  std::abort();
}

}  // namespace tessalo::fuzz
