// The older single-coin flight: timed calls by name drive its start, its credit and its end.
#include "shell/coins/image_gold.hpp"

#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/input/control_input.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

using core::Color;
using core::Vector3;

// Flies one coin through a chain of delayed calls. Move aims the curve and schedules MoveNow,
// which starts the clock and schedules Destroy; that credits the gold, starts the fade and
// schedules DestroyNow. Meanwhile update moves and fades the coin according to the flags canMove
// and canHide set along the way. The target must be set before Move, since aim copies it into the
// curve.
void ImageGold::awake() {
  rect = ui::RectTransform::of(this);
  group = getComponent<ui::CanvasGroup>();
  controlMain = engine::GameObject::find("ControlMain");
}

void ImageGold::Move(int order) {
  // Coins given rising orders leave one after another: order 3 waits 0.3 s.
  aim(Vector3::one() * ControlInput::CanvasScale, static_cast<float>(order) * 0.1f);
}

void ImageGold::Move(float scale, float invoketime) {
  transform()->setLocalScale(Vector3::one() * (scale * ControlInput::CanvasScale));
  aim(Vector3::one() * (scale * ControlInput::CanvasScale), invoketime);
}

void ImageGold::aim(Vector3 scale, float invoketime) {
  if (auto* image = getComponent<ui::Image>()) image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
  invoke("MoveNow", invoketime, &ImageGold::MoveNow);
  P0 = transform()->position();
  float rx = 0.0f, ry = 0.0f;
  core::Random::shared().insideUnitCircle(rx, ry);
  // The control point sits at the target's x and the start's y, shifted by a random offset so that
  // coins spread out. From (0, 0) to (400, 600), a draw of (0.5, -0.5) gives (550, -150).
  P1 = {targetPosition.x + 300.0f * rx, P0.y + 300.0f * ry, targetPosition.z};
  P2 = targetPosition;
  startScale = scale;
}

void ImageGold::MoveNow() {
  canMove = true;
  startTime = static_cast<float>(engine::Time::time());
  if (auto* image = getComponent<ui::Image>()) image->setColor(Color::white());
  // With the default times the credit comes 0.56 s after take-off, the landing at 0.66 s and the
  // removal at 0.76 s.
  invoke("Destroy", playTime - 0.1f, &ImageGold::Destroy);
}

void ImageGold::update() {
  if (canMove) {
    // A play time of zero or less counts as finished, which avoids the division and puts the coin
    // on its target.
    const float t =
        playTime > 0.0f ? (static_cast<float>(engine::Time::time()) - startTime) / playTime : 1.0f;
    const float s = ControlInput::CanvasScale;
    if (t < 1.0f) {
      transform()->setPosition(BezierCurve(P0, P1, P2, t));
      transform()->setLocalScale(Vector3::one() * (t * s) + startScale * ((1.0f - t) * s));
    } else {
      transform()->setPosition(P2);
      transform()->setLocalScale(Vector3::one() * s);
    }
  }
  if (canHide && group) {
    group->alpha = dampedStep(group->alpha, 0.0f, velocity, smoothTime, engine::Time::deltaTime());
  }
}

void ImageGold::Destroy() {
  canHide = true;
  invoke("DestroyNow", disableTime, &ImageGold::DestroyNow);
  credit();
}

void ImageGold::DestroyNow() {
  if (_particleSystem) {
    // Moved off the coin first, so that the particles can last their extra second after the coin
    // is destroyed.
    if (controlMain) _particleSystem->setParent(controlMain.get());
    engine::GameObject::destroy(_particleSystem.get(), 1.0f);
  }
  engine::GameObject::destroy(gameObject());
}

Vector3 ImageGold::BezierCurve(Vector3 p0, Vector3 p1, float t) {
  return p0 * (1.0f - t) + p1 * t;
}

Vector3 ImageGold::BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  const float u = 1.0f - t;
  // The weights add up to 1; halfway they are 0.25, 0.5 and 0.25.
  return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

void ImageGold::credit() {
  if (credited) return;
  // Set before paying, so a coin credited on pause pays nothing more when Destroy runs.
  credited = true;
  ControlMain* main = controlMain ? controlMain->getComponent<ControlMain>() : nullptr;
  if (main == nullptr) main = ControlMain::Instance;
  if (main) main->Bonus(gold);
}

// Like the pooled coins, a coin that has not credited yet when the app leaves credits then.
void ImageGold::onApplicationPause(bool paused) {
  // A pending MoveNow covers the wait before take-off and canMove the time after it; a coin that
  // was never sent off credits nothing.
  if (paused && (canMove || isInvoking("MoveNow"))) credit();
}

void ImageGold::onApplicationQuit() {
  if (canMove || isInvoking("MoveNow")) credit();
}

}  // namespace tessalo::shell
