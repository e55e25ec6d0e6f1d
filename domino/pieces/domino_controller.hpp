// One domino piece: its two numbers and how it lies, its picture, and the click test it runs each
// frame. Pieces are plain objects shared by the boneyard, the hands and the board; the scene mirrors
// them on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/math.hpp"

namespace tessalo::domino {

// Size of an unscaled piece in world units.
namespace Constants {
inline constexpr float dominoWidth = 0.54f;   // across
inline constexpr float dominoHeight = 1.08f;  // along
}  // namespace Constants

enum class GameRole { BoneYard = 0, History = 1, Player1 = 2, Player2 = 3 };

class DominoController;
using DominoRef = std::shared_ptr<DominoController>;

// The primary pointer in one frame, in world units.
struct PointerFrame final {
  bool down = false;  // the button went down in this frame
  bool up = false;    // the button went up in this frame (both may be true)
  core::Vector2 world;
};

class DominoController final {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };

  // The key of the picture table: the smaller and the larger number, whatever order they came in.
  struct Values final {
    int value1 = 0;
    int value2 = 0;
    Values(int a, int b);
    bool operator==(const Values&) const = default;
  };
  struct ValuesHash final {
    std::size_t operator()(const Values& v) const noexcept;
  };

  using OnClickDelegate = std::function<void(DominoController&)>;

  // Scale of the click rectangle, whatever scale the piece is drawn at.
  static constexpr float dominoScale = 1.5f;
  static constexpr int kPictureCount = 30;
  // Index 28 is not used; the face-down picture is 29.
  static constexpr int kFaceDownPicture = 29;

  // The picture of a pair: (6,6) = 0, (5,6) = 1 ... (0,6) = 6, (5,5) = 7 ... (0,0) = 27; -1 for a
  // pair outside 0..6.
  static int PictureIndex(Values values);

  // A new piece, face shown, with no handler; its serial orders the per-frame steps.
  static DominoRef Create();
  // A scratch copy for weighing a play: same numbers, place and offsets, but no handler.
  DominoRef Clone() const;

  // The piece lies along y. The turn is 0 degrees when lower < upper, else 180 (doubles too), so
  // that the picture's larger upper half lands on the side whose value it is. A pair outside 0..6
  // is a caller's mistake: it is logged and the piece is left as it was.
  void SetUpperLowerValues(int upper, int lower);
  // The piece lies along x: 90 degrees when right < left, else 270.
  void SetLeftRightValues(int left, int right);

  // The smaller and the larger number, however the piece lies.
  int smallerValue() const;
  int largerValue() const;
  bool isDouble() const;
  bool hasNumber(int n) const;

  // The picture to show now: the face, or the back when the face is hidden.
  int shownPicture() const { return isObservableByAll ? spriteIndex : kFaceDownPicture; }

  // The per-frame click test. A press stores where the piece stands; a release within the
  // rectangle about that place (the class-wide scale, the piece's direction) calls onClick. A
  // release counts only for a piece that saw the press: one made while the button was held has
  // no press position of its own.
  void ClickStep(const PointerFrame& pointer);
  // Whether a release at a world point lies in the rectangle of the last press.
  bool IsWithinClickRectangle(core::Vector2 world) const;

  std::uint64_t serial() const { return serial_; }

  bool isObservableByAll = true;
  GameRole ownership = GameRole::BoneYard;
  Direction direction = Direction::Vertical;
  int upperValue = -1;
  int lowerValue = -1;
  int leftValue = -1;
  int rightValue = -1;
  // Offset from the first piece of the board, kept by the board.
  float offsetHorizontal = 0.0f;
  float offsetVertical = 0.0f;
  float beforeClickPositionX = 0.0f;
  float beforeClickPositionY = 0.0f;
  bool pressSeen = false;
  bool isClicked = false;
  OnClickDelegate onClick;
  int spriteIndex = 0;

  // The transform the scene mirrors: world position, turn in degrees counter-clockwise as seen on
  // screen, and the uniform drawn scale.
  core::Vector3 position;
  float angle = 0.0f;
  float scale = 1.0f;

 private:
  std::uint64_t serial_ = 0;
};

}  // namespace tessalo::domino
