// Where storage reports its problems (internal to platform/storage).
#pragma once

#include <iostream>
#include <string_view>

namespace tessalo::storage::detail {

inline void logProblem(std::string_view message) { std::cerr << "[Storage] " << message << '\n'; }

}  // namespace tessalo::storage::detail
