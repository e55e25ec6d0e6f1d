// One letter tile of the grid: where it eases, falls, swings and flies, how it rocks and scales,
// and the tints of its states.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "puzzle/grid/grid_types.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

// Sits on the root of a tile (a rectangle under the grid canvas with its own sorting canvas and the
// children "Image", "Cover", "Text" and "Gold"). Positions other than the world flight and the
// parking place are anchored positions in the grid canvas.
class ImageQuad final : public engine::Component {
 public:
  enum Move : int {
    kEase = 0,        // eases to the target position
    kFall = 1,        // falls to the target row, faster every second
    kSwingX = 2,      // two swings sideways around the target
    kSwingY = 3,      // two swings up and down around the target
    kFlyWorld = 4,    // flies along P0 P1 P2 in world space for 0.66 s
    kStill = 5,       // stays where a flight left it
    kFlyCanvas = 7,   // flies along P0 P1 P2 in canvas space for 0.33 s
    kBackX = 8,       // returns sideways to the target
    kBackY = 9,       // returns vertically to the target
    kPark = 10,       // out of sight at (2000, 2000, 2000)
  };
  // In the grid rectangle's own space, far off any screen.
  static constexpr core::Vector3 kParkPosition{2000.0f, 2000.0f, 2000.0f};
  static constexpr core::Color kGuideTint{0.0f, 191.0f / 255.0f, 209.0f / 255.0f, 0.5f};
  static constexpr const char* kTemplate = "Prefabs/Pre_Quad";
  static constexpr const char* kTextBonusTemplate = "Prefabs/Pre_TextBonus";

  engine::Handle<ui::Text> text;
  engine::Handle<ui::Image> image, cover, imageGold;
  core::Vector3 targetPosition;
  core::Vector3 targetScale{1.0f, 1.0f, 1.0f};
  core::Vector3 velocity, scaleVelocity;
  float smoothTime = 0.1f;
  float disappearingTime = 0.2f;
  Point dataPosition;
  int no = 0;  // the word's number
  int l = 0;   // the letter's number in the word
  float width = 130.0f, height = 130.0f;
  int rotationMode = 0;  // 0 still, 1 rocking, 2 turning back
  int scaleMode = -1;    // -1 still, 0 eases to the selected scale and back, 1 eases slowly
  float speed = 0.0f;
  float acce = 0.0f;
  float speedV = 1000.0f;
  float scale = 1.2f;
  bool isCanOp = true;
  bool isHint = false;
  bool isGuide = false;
  bool IsGoldQuad = false;
  core::Vector3 P0, P1, P2;
  float startTime = 0.0f;

  int moveMode() const { return moveMode_; }
  // Refused while the tile flies back along its canvas curve (mode 7 to 0).
  void SetMoveMode(int mode);
  void SetRotationMode(int mode);
  void SetScaleMode(int mode) { scaleMode = mode; }

  void SetText(const std::string& letter);
  void SetSize(float size);
  void SetScale(core::Vector3 s);
  void SetDataPosition(Point point, bool guide);
  int sortingOrder() const;
  void SetSortingOrder(int order);
  // The grid is centred on the canvas; `offsetY` is the grid's own offset and the canvas one.
  void CalculateTargetPosition(int columns, int rows, float offsetY);
  // Starts the fall from above the target.
  void SetPosition(float fallSpeed = 0.0f, float fallAcce = 6000.0f);
  void SetHint();
  void SetNormal();
  void SetSelected();
  void ClearSelected();
  void SetIsGuide(bool flag);
  void SelectedOnce();
  void HorizontalVibration();
  void VerticalVibration();
  void SetModeShake();
  void Show();
  void Hide();
  void Park();
  // Flies to a slot in world space, shrinking to size / width; a coin tile pays out on the way.
  void HideImageAndMove(core::Vector3 target, float size);
  void ResetMove();
  // A copy of the letter flies to `target` (world), `count` tiles behind the first.
  void MoveTextBonus(int count, core::Vector3 target);

 protected:
  void awake() override;
  void update() override;

 private:
  void stepMove(float dt);
  void stepRotation(float dt);
  void stepScale(float dt);
  void tintAll(core::Color imageColor, float textAlpha);
  void startSwing(int mode);
  core::Vector2 anchored() const;
  void setAnchored(core::Vector2 p);

  int moveMode_ = kEase;
  int swings_ = 0;
  float swingSign_ = 1.0f;
  int rocks_ = 0;
  float rockSign_ = 1.0f;
  float angle_ = 0.0f;
  engine::Handle<ui::Canvas> canvas_;
};

// A letter flying from its tile to the bonus button along a quadratic curve.
class TextBonus final : public engine::Component {
 public:
  core::Vector3 P0, P1, P2;
  float startTime = 0.0f;
  float duration = 0.33f;
  float disappearingTime = 0.2f;

  void SetTargetPosition(core::Vector3 target);
  void SetCount(int n) { duration = 0.33f + 0.05f * static_cast<float>(n); }
  void Move();
  bool moving() const { return moving_; }

 protected:
  void update() override;

 private:
  bool moving_ = false;
};

// The shadow under one column of the grid.
class ImageShadow1 final : public engine::Component {
 public:
  int column = 0;
  float disappearingTime = 0.2f;
  void SetDataPosition(int columnNo, int columns, float size, float y, float offset);
  void Destroy();
};

// The shadow under a row of selected tiles.
class ImageShadow2 final : public engine::Component {
 public:
  int length = 0;
  // A length of 0 removes the shadow.
  void SetLength(int n, float offset, float size, float y, float scaleY, float offsetX);
};

// The grid canvas: fades with the game screen; its grid rectangle (the tiles' parent) can glide to a
// new anchored position.
class CanvasQuad final : public engine::Component {
 public:
  engine::Handle<ui::RectTransform> content;
  core::Vector3 targetPosition;
  core::Vector3 velocity;
  float smoothTime = 0.1f;
  float stopTime = 0.2f;

  void MovePosition(core::Vector3 target);
  void StopMove() { moving_ = false; }
  bool moving() const { return moving_; }
  void Display();
  void Disappear();

 protected:
  void update() override;

 private:
  bool moving_ = false;
};

}  // namespace tessalo::puzzle
