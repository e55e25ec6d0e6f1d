// Where storage reports its problems (internal to platform/storage).
#pragma once

#include <string_view>

#include "platform/core/log.hpp"

namespace tessalo::storage::detail {

inline void logProblem(std::string_view message) {
  core::Log::error("Storage", message);
}

}  // namespace tessalo::storage::detail
