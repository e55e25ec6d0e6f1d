// Tile movement, tints and the flying letter, shadows and grid canvas of the letter grid.
#include "puzzle/grid/image_quad.hpp"

#include <algorithm>
#include <cmath>

#include "common/math_utility.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::puzzle {

namespace {

// Moves, rocks, scales and tints the tiles, and drives the flying letter, the shadows and the
// glide of the grid canvas. Public tile methods mostly store a mode, a target and start values;
// update then advances movement, rotation and scale separately each frame. Falls, swings and
// canvas flights end in the easing mode, which keeps pulling the tile to targetPosition, while a
// world flight leaves it still. For that target to be right, SetDataPosition has to come before
// CalculateTargetPosition, and both before a fall starts.
constexpr float kCell = 130.0f;
constexpr float kWorldFlight = 1.0f / 0.66f;  // curve parameter per second
constexpr float kCanvasFlight = 3.0f;
constexpr float kRockAngle = 10.0f;
constexpr float kRockSpeed = 240.0f;  // degrees per second
constexpr int kRocks = 6;             // three times to each side
constexpr int kSwings = 4;            // two full swings

float now() { return static_cast<float>(engine::Time::time()); }

// A missing child gives null, which is why the tile methods test each part before using it.
template <class T>
T* child(engine::GameObject* root, const char* name) {
  engine::Transform* t = root->transform()->find(name);
  return t ? t->gameObject()->getComponent<T>() : nullptr;
}

// Moves `value` toward `target` by at most `step`; true once there.
bool approach(float& value, float target, float step) {
  // Snapping when the rest is no longer than the step prevents overshoot: from 8 toward 10 with
  // step 4 the value becomes exactly 10.
  if (std::fabs(target - value) <= step) {
    value = target;
    return true;
  }
  value += target > value ? step : -step;
  return false;
}

}  // namespace

// ---- ImageQuad ----

void ImageQuad::awake() {
  engine::GameObject* root = gameObject();
  // Only empty handles are filled, so a part assigned beforehand is kept.
  if (!image) image = child<ui::Image>(root, "Image");
  if (!cover) cover = child<ui::Image>(root, "Cover");
  if (!text) text = child<ui::Text>(root, "Text");
  if (!imageGold) imageGold = child<ui::Image>(root, "Gold");
  canvas_ = getComponent<ui::Canvas>();
}

core::Vector2 ImageQuad::anchored() const {
  ui::RectTransform* rt = ui::RectTransform::of(this);
  return rt ? rt->anchoredPosition() : core::Vector2{};
}

void ImageQuad::setAnchored(core::Vector2 p) {
  if (ui::RectTransform* rt = ui::RectTransform::of(this)) rt->setAnchoredPosition(p);
}

void ImageQuad::SetMoveMode(int mode) {
  // A canvas flight ends by writing moveMode_ itself in stepMove, so this refusal does not block
  // its own switch to easing. Other modes may interrupt it.
  if (mode == kEase && moveMode_ == kFlyCanvas) return;
  moveMode_ = mode;
  if (mode == kPark) transform()->setLocalPosition(kParkPosition);
}

void ImageQuad::SetRotationMode(int mode) {
  rotationMode = mode;
  if (mode == 1) {
    // Only the counters restart. angle_ is kept, so a tile caught in mid-rock carries on from its
    // present angle without a jump.
    rocks_ = 0;
    rockSign_ = 1.0f;
  }
}

void ImageQuad::SetText(const std::string& letter) {
  if (text) text->setText(letter);
}

void ImageQuad::SetSize(float size) {
  width = size;
  height = size;
  if (ui::RectTransform* rt = ui::RectTransform::of(this)) rt->setSizeDelta({size, size});
  // The children keep their built size and are scaled instead: a size of 65 gives a factor of 0.5.
  const float f = size / kCell;
  for (engine::Component* part : {static_cast<engine::Component*>(text.get()),
                                  static_cast<engine::Component*>(image.get()),
                                  static_cast<engine::Component*>(cover.get())}) {
    if (part != nullptr) part->transform()->setLocalScale({f, f, 1.0f});
  }
}

void ImageQuad::SetScale(core::Vector3 s) {
  transform()->setLocalScale(s);
  // The target follows along, or a running scale mode would ease the tile back to its old target.
  targetScale = s;
}

void ImageQuad::SetDataPosition(Point point, bool guide) {
  dataPosition = point;
  // Higher rows sort above lower ones: row 0 gets 12 and row 7 gets 5. Guide tiles get 112 down to
  // 105, above all of these.
  SetSortingOrder(8 - point.i + (guide ? 104 : 4));
}

int ImageQuad::sortingOrder() const { return canvas_ ? canvas_->sortingOrder() : 0; }

void ImageQuad::SetSortingOrder(int order) {
  if (canvas_) canvas_->setOwnOrder(order);
}

void ImageQuad::CalculateTargetPosition(int columns, int rows, float offsetY) {
  // Half the span between the first and last tile centres. With 7 columns of 130 it is 390, so
  // column 0 lies at -390, column 3 at 0 and column 6 at 390.
  const float halfW = width * static_cast<float>(columns - 1) / 2.0f;
  const float halfH = height * static_cast<float>(rows - 1) / 2.0f;
  targetPosition = {static_cast<float>(dataPosition.j) * width - halfW,
                    halfH - static_cast<float>(dataPosition.i) * height + offsetY, 0.0f};
}

void ImageQuad::SetPosition(float fallSpeed, float fallAcce) {
  // The drop grows by two tile heights per row: row 0 falls 1000 units and row 7 falls 2820 at
  // height 130. With equal speed and acceleration, lower rows therefore land later.
  setAnchored({targetPosition.x, targetPosition.y + 1000.0f + 2.0f * height * static_cast<float>(dataPosition.i)});
  speed = fallSpeed;
  acce = fallAcce;
  velocity = {};
  moveMode_ = kFall;
}

void ImageQuad::tintAll(core::Color imageColor, float textAlpha) {
  if (image) image->setColor(imageColor);
  if (text) {
    // Only the alpha is replaced, so the letter keeps its own colour.
    core::Color c = text->color();
    c.a = textAlpha;
    text->setColor(c);
  }
}

void ImageQuad::SetHint() {
  isHint = true;
  // The hint is remembered on a guide tile too, but the guide tint stays in view.
  if (!isGuide) tintAll(shell::ControlMain::blockHintColorByLevel(), 1.0f);
}

void ImageQuad::SetNormal() {
  isHint = false;
  if (isGuide) {
    tintAll(kGuideTint, 0.5f);
  } else {
    tintAll(shell::ControlMain::blockNormalColorByLevel(), 1.0f);
  }
}

void ImageQuad::SetSelected() {
  if (!isGuide) tintAll(shell::ControlMain::blockSelectColorByLevel(), 1.0f);
}

void ImageQuad::ClearSelected() {
  if (isHint && !isGuide) {
    tintAll(shell::ControlMain::blockHintColorByLevel(), 1.0f);
  } else {
    SetNormal();
  }
}

void ImageQuad::SetIsGuide(bool flag) {
  isGuide = flag;
  // The sorting order depends on the guide flag, so it is computed again for the same cell.
  SetDataPosition(dataPosition, flag);
  SetNormal();
}

void ImageQuad::SelectedOnce() {
  // Starts the pulse; stepScale turns the target back to 1 once the enlarged scale is nearly
  // reached.
  targetScale = {scale, scale, 1.0f};
  scaleMode = 0;
}

void ImageQuad::startSwing(int mode) {
  swings_ = 0;
  swingSign_ = 1.0f;
  SetMoveMode(mode);
}

void ImageQuad::HorizontalVibration() {
  if (isGuide) return;
  // The swing begins smoothTime later and then replaces whatever move mode is active. Guide tiles
  // are filtered when the call is made, not when the delay ends.
  invoke("HorizontalVibrationNow", smoothTime, [this] { startSwing(kSwingX); });
}

void ImageQuad::VerticalVibration() {
  if (isGuide) return;
  invoke("VerticalVibrationNow", smoothTime, [this] { startSwing(kSwingY); });
}

void ImageQuad::SetModeShake() { SetRotationMode(1); }

void ImageQuad::Show() {
  gameObject()->setActive(true);
  const core::Color tint = isGuide ? kGuideTint : shell::ControlMain::blockNormalColorByLevel();
  tintAll(tint, isGuide ? 0.5f : 1.0f);
  if (cover) cover->setAlpha(1.0f);
}

void ImageQuad::Hide() {
  // The tile turns transparent at once and is moved away only after disappearingTime.
  tintAll(core::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.0f);
  if (cover) cover->setAlpha(0.0f);
  if (imageGold) imageGold->setAlpha(0.0f);
  invoke("Park", disappearingTime, [this] { Park(); });
}

void ImageQuad::Park() {
  // Drops pending calls, including a delayed swing that would otherwise take the tile out of
  // parking.
  cancelInvoke();
  moveMode_ = kPark;
  transform()->setLocalPosition(kParkPosition);
}

void ImageQuad::HideImageAndMove(core::Vector3 target, float size) {
  P0 = transform()->position();
  P2 = target;
  // Height is in canvas units while the flight is in world space, hence the conversion. The
  // control point sits one tile height above the target, so the tile comes down onto it.
  const float above = height * ui::kCanvasScale;
  P1 = {target.x, target.y + above, target.z};
  startTime = now();
  moveMode_ = kFlyWorld;
  // A 130-wide tile sent to a 65-wide slot shrinks to 0.5; a width of zero keeps the scale at 1
  // and avoids the division.
  const float f = width > 0.0f ? size / width : 1.0f;
  targetScale = {f, f, 1.0f};
  scaleMode = 1;
  tintAll(core::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.0f);
  isCanOp = false;
  if (IsGoldQuad) {
    if (shell::ControlMain* main = shell::ControlMain::Instance) main->InstantiateGold(transform()->position(), 1, 1.0f, 0.0f);
    // Clearing the flag keeps a second flight from paying the same coin again.
    IsGoldQuad = false;
    if (imageGold) imageGold->setAlpha(0.0f);
  }
}

void ImageQuad::ResetMove() {
  const core::Vector2 from = anchored();
  P0 = {from.x, from.y, 0.0f};
  // The end point is copied here. If targetPosition changes during the flight, the tile still
  // finishes at the old point and then eases to the new one.
  P2 = targetPosition;
  P1 = common::MathUtility::GetBezierPoint(P0, P2, 0.5f);
  startTime = now();
  moveMode_ = kFlyCanvas;
}

void ImageQuad::MoveTextBonus(int count, core::Vector3 target) {
  engine::GameObject* parent = gameObject()->parent();
  engine::GameObject* copy = engine::Templates::instantiate(kTextBonusTemplate, parent);
  if (copy == nullptr) return;
  // The copy must be in place before SetTargetPosition, which takes the start of the curve from
  // its transform.
  copy->transform()->setPosition(transform()->position());
  if (auto* letter = copy->getComponentInChildren<ui::Text>(true)) {
    if (text) letter->setText(text->text());
  }
  if (auto* layer = copy->getComponent<ui::Canvas>()) layer->setOwnOrder(40);
  if (auto* flight = copy->getComponent<TextBonus>()) {
    flight->SetTargetPosition(target);
    flight->SetCount(count);
    flight->Move();
  }
}

void ImageQuad::update() {
  const float dt = engine::Time::deltaTime();
  stepMove(dt);
  stepRotation(dt);
  stepScale(dt);
}

void ImageQuad::stepMove(float dt) {
  switch (moveMode_) {
    case kEase: {
      const core::Vector2 p = anchored();
      core::Vector2 v{velocity.x, velocity.y};
      // The step works on the local v, which is written back so that the speed carries over to the
      // next frame. Easing does not end by itself, so the tile follows a changed target without
      // another call.
      const core::Vector2 next =
          shell::dampedStep(p, core::Vector2{targetPosition.x, targetPosition.y}, v, smoothTime, dt);
      velocity = {v.x, v.y, 0.0f};
      setAnchored(next);
      break;
    }
    case kFall: {
      core::Vector2 p = anchored();
      p.x = targetPosition.x;
      // The position uses the speed from before this frame's gain. From rest at 6000, a first
      // frame of 0.02 s moves nothing and leaves a speed of 120; the second moves 2.4.
      p.y -= speed * dt;
      speed += acce * dt;
      // A long frame may pass the target, so the tile is clamped to it and its velocity cleared
      // before easing takes over.
      if (p.y <= targetPosition.y) {
        p.y = targetPosition.y;
        velocity = {};
        moveMode_ = kEase;
      }
      setAnchored(p);
      break;
    }
    case kSwingX:
    case kSwingY: {
      const bool x = moveMode_ == kSwingX;
      core::Vector2 p = anchored();
      // A reference into p, so moving the chosen axis leaves the other coordinate as it was.
      float& axis = x ? p.x : p.y;
      const float centre = x ? targetPosition.x : targetPosition.y;
      // The reach is a tenth of the width, 13 units at 130. The tile touches +13, -13, +13 and
      // -13, and the fourth touch hands over to the return mode.
      if (approach(axis, centre + swingSign_ * width / 10.0f, speedV * dt)) {
        swingSign_ = -swingSign_;
        if (++swings_ >= kSwings) moveMode_ = x ? kBackX : kBackY;
      }
      setAnchored(p);
      break;
    }
    case kBackX:
    case kBackY: {
      core::Vector2 p = anchored();
      const bool x = moveMode_ == kBackX;
      if (approach(x ? p.x : p.y, x ? targetPosition.x : targetPosition.y, speedV * dt)) moveMode_ = kEase;
      setAnchored(p);
      break;
    }
    case kFlyWorld: {
      // Progress comes from the clock rather than summed frame times, so the flight length does
      // not depend on the frame rate.
      const float t = kWorldFlight * (now() - startTime);
      if (t >= 1.0f) {
        transform()->setPosition(P2);
        // Order 3 is lower than the 5 of an ordinary tile in row 7, so a landed tile sorts beneath
        // the grid.
        SetSortingOrder(3);
        moveMode_ = kStill;
      } else {
        transform()->setPosition(common::MathUtility::BezierCurve2(P0, P1, P2, t));
      }
      break;
    }
    case kFlyCanvas: {
      const float t = kCanvasFlight * (now() - startTime);
      if (t >= 1.0f) {
        setAnchored({P2.x, P2.y});
        velocity = {};
        moveMode_ = kEase;
      } else {
        const core::Vector3 p = common::MathUtility::BezierCurve2(P0, P1, P2, t);
        setAnchored({p.x, p.y});
      }
      break;
    }
    case kPark:
      // Written again each frame, so a parked tile stays put even if something else moves it.
      transform()->setLocalPosition(kParkPosition);
      break;
    default:
      break;
  }
}

void ImageQuad::stepRotation(float dt) {
  if (rotationMode == 1) {
    // The targets alternate between +10 and -10 degrees. The sixth one reached, at -10, switches
    // to turning back.
    if (approach(angle_, rockSign_ * kRockAngle, kRockSpeed * dt)) {
      rockSign_ = -rockSign_;
      if (++rocks_ >= kRocks) rotationMode = 2;
    }
  } else if (rotationMode == 2) {
    // When zero is reached the mode ends, but the final angle is still written below in this same
    // frame.
    if (approach(angle_, 0.0f, kRockSpeed * dt)) rotationMode = 0;
  } else {
    return;
  }
  transform()->setLocalEulerAngles({0.0f, 0.0f, angle_});
}

void ImageQuad::stepScale(float dt) {
  if (scaleMode < 0) return;
  // With the default smoothTime the selection pulse uses 0.05 s and the slow mode 0.2 s.
  const float time = scaleMode == 0 ? smoothTime / 2.0f : smoothTime * 2.0f;
  const core::Vector3 s = shell::dampedStep(transform()->localScale(), targetScale, scaleVelocity, time, dt);
  transform()->setLocalScale(s);
  // Within 0.01 of the enlarged scale the target becomes 1. Comparing the target as well keeps
  // this to the growing half of the pulse.
  if (scaleMode == 0 && std::fabs(s.x - scale) < 0.01f && targetScale.x == scale) targetScale = {1.0f, 1.0f, 1.0f};
}

// ---- TextBonus ----

void TextBonus::SetTargetPosition(core::Vector3 target) {
  P0 = transform()->position();
  // The control point has the target's x and the start's y, so the letter first moves mostly
  // sideways and then turns vertically.
  P1 = {target.x, P0.y, target.z};
  P2 = target;
}

void TextBonus::Move() {
  startTime = now();
  moving_ = true;
}

void TextBonus::update() {
  if (!moving_) return;
  // A duration of zero or less counts as finished, which avoids the division. SetCount(3) gives
  // 0.48 s.
  const float t = duration > 0.0f ? (now() - startTime) / duration : 1.0f;
  if (t >= 1.0f) {
    transform()->setPosition(P2);
    // Cleared so that later frames do not schedule the removal again; the letter rests on the
    // target for 0.4 s by default.
    moving_ = false;
    engine::GameObject::destroy(gameObject(), 2.0f * disappearingTime);
    return;
  }
  transform()->setPosition(common::MathUtility::BezierCurve2(P0, P1, P2, t));
}

// ---- shadows ----

void ImageShadow1::SetDataPosition(int columnNo, int columns, float size, float y, float offset) {
  column = columnNo;
  if (ui::RectTransform* rt = ui::RectTransform::of(this)) {
    // Centres the column as CalculateTargetPosition does for tiles, so both line up when given the
    // same size and column count.
    const float x = static_cast<float>(columnNo) * size - size * static_cast<float>(columns - 1) / 2.0f;
    rt->setAnchoredPosition({x, y + offset});
    rt->setSizeDelta({size, rt->sizeDelta().y});
  }
  transform()->setAsFirstSibling();
}

void ImageShadow1::Destroy() {
  // Invisible at once, while the object itself goes after disappearingTime.
  if (auto* img = getComponent<ui::Image>()) img->setAlpha(0.0f);
  engine::GameObject::destroy(gameObject(), disappearingTime);
}

void ImageShadow2::SetLength(int n, float offset, float size, float y, float scaleY, float offsetX) {
  length = n;
  if (n <= 0) {
    engine::GameObject::destroy(gameObject());
    return;
  }
  if (ui::RectTransform* rt = ui::RectTransform::of(this)) {
    rt->setSizeDelta({static_cast<float>(n) * 130.0f, 50.0f});
    rt->setAnchoredPosition({offsetX, y + offset});
    // The width is set in 130-unit cells and then scaled to the real tile size: 3 tiles of 65 give
    // 390 times 0.5, which is 195.
    rt->setLocalScale({size / 130.0f, scaleY, 1.0f});
  }
  transform()->setAsLastSibling();
}

// ---- CanvasQuad ----

void CanvasQuad::MovePosition(core::Vector3 target) {
  targetPosition = target;
  moving_ = true;
  // Without this, the timer of an earlier call would cut the new glide short.
  cancelInvoke("StopMove");
  invoke("StopMove", stopTime, &CanvasQuad::StopMove);
}

void CanvasQuad::update() {
  // Time rather than distance ends the glide: moving_ stays set until the delayed StopMove clears
  // it.
  if (!moving_ || !content) return;
  content->setAnchoredPosition3D(shell::dampedStep(content->anchoredPosition3D(), targetPosition, velocity, smoothTime,
                                                   engine::Time::deltaTime()));
}

void CanvasQuad::Display() {
  // The object is activated before its fade is started.
  gameObject()->setActive(true);
  if (auto* fade = getComponent<shell::CanvasAlpha>()) fade->Display();
}

void CanvasQuad::Disappear() {
  if (auto* fade = getComponent<shell::CanvasAlpha>()) fade->Disappear();
}

}  // namespace tessalo::puzzle
