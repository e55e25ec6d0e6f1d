// The pictures of the pieces, painted by code: the 28 faces (a two-tone tile, the larger number in
// the upper half) and the back.
#pragma once

#include <string>

namespace tessalo::domino {

class DominoPictures final {
 public:
  // Pixel size of one picture: a piece twice as long as it is wide.
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 192;

  // Registers the painters with the sprite library (once is enough; again is harmless).
  static void Register();
  // The sprite name of a picture index: a face 0..27 or the back, 29. Index 28 and anything else
  // outside the table name no picture: empty.
  static std::string NameOf(int index);
  // The same picture turned a quarter counter-clockwise (its upper end to the left): pieces lying
  // along x are drawn from it upright, which the renderer copies fastest.
  static std::string QuarterNameOf(int index);
};

}  // namespace tessalo::domino
