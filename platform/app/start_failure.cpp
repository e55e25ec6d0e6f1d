// The run's start failure, kept for the program runner.
#include "platform/app/start_failure.hpp"

namespace tessalo::app {
namespace {

std::optional<std::string>& failure() {
  static std::optional<std::string> why;
  return why;
}

}  // namespace

void reportStartFailure(const std::string& why) {
  if (!failure()) failure() = why;
}

std::optional<std::string> startFailure() { return failure(); }

void clearStartFailure() { failure().reset(); }

}  // namespace tessalo::app
