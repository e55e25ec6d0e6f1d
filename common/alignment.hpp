// Edge flags for moving a UI rectangle's pivot (Center is no flag at all).
#pragma once

namespace tessalo::common {

enum class Alignment : int { Center = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

constexpr Alignment operator|(Alignment a, Alignment b) {
  return static_cast<Alignment>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(Alignment flags, Alignment flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace tessalo::common
