// The pointing hand's loops and its follow.
#include "shell/guide/guide_hand.hpp"

#include <cmath>

#include "platform/tween/runner.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

namespace {
// Runs the hand in one of two endless routines, a press on the spot or a glide between two points,
// while lateUpdate separately pins it to a followed target. PlayPress and Play both stop the
// previous loop first, so the two never compete for the hand's alpha. Play needs start, end and
// speed set beforehand, because MoveLoop works out its travel time once. A follow target set
// during a glide wins, as lateUpdate rewrites the position after the frame's updates.
constexpr float kFade = 0.25f;
constexpr float kPress = 0.25f;
constexpr float kPressScale = 0.8f;
constexpr int kPressLoops = 4;  // there and back twice: it ends at the starting scale
constexpr float kLongMove = 340.0f;
}  // namespace

void GuideHand::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!group) group = getComponent<ui::CanvasGroup>();
}

GuideHand* GuideHand::SetStartAndEnd(core::Vector2 start, core::Vector2 end) {
  startPosition = start;
  endPosition = end;
  return this;
}

GuideHand* GuideHand::SetSpeed(float speed) {
  moveSpeed = speed;
  return this;
}

GuideHand* GuideHand::SetPosition(core::Vector2 position) {
  // Keeps the current z, since callers give a flat position.
  transform()->setPosition({position.x, position.y, transform()->position().z});
  return this;
}

GuideHand* GuideHand::SetFollow(engine::Transform* target, float x, float y) {
  followTransform = target;
  followOffset = {x, y};
  return this;
}

void GuideHand::lateUpdate() {
  engine::Transform* target = followTransform.get();
  if (target == nullptr) return;
  // Places the plain picture first, so the edge test below measures the same pose each frame.
  // Testing the mirrored pose instead would find room again and make the hand flip back and forth.
  place(target->position(), false);
  ui::Canvas* canvas = getComponentInParent<ui::Canvas>();
  const ui::RectTransform* screen = canvas ? ui::RectTransform::of(canvas->rootCanvas()) : nullptr;
  if (rect && screen && rect->worldCorners()[2].x > screen->worldCorners()[2].x)
    place(target->position(), true);
}

void GuideHand::place(const core::Vector3& target, bool mirrored) {
  const float x = mirrored ? -followOffset.x : followOffset.x;
  if (mirrored != mirrored_) {
    mirrored_ = mirrored;
    if (auto* image = getComponent<ui::Image>()) image->setSprite(mirrored ? kMirroredSprite : kSprite);
  }
  // The pivot turns with the picture, from x 0.08 to 0.92, so the fingertip stays on the target.
  if (rect) rect->setPivot(mirrored ? core::Vector2{1.0f - kFingertip.x, kFingertip.y} : kFingertip);
  transform()->setPosition(target + core::Vector3(x, followOffset.y, 0.0f));
}

void GuideHand::stopAnimation() {
  animation_.stop();
  // Stopping the routine does not end tweens it already started; a leftover fade would disturb the
  // next loop.
  tween::kill(gameObject());
}

void GuideHand::PlayPress() {
  stopAnimation();
  animation_ = startRoutine(PressLoop());
}

void GuideHand::Play() {
  stopAnimation();
  animation_ = startRoutine(MoveLoop());
}

// Each wait counts from the start of the tween before it: 0.25 + 0.75 + 1.5 + 1 = 3.5 s a round.
engine::Routine GuideHand::PressLoop() {
  for (;;) {
    if (group) group->alpha = 0.0f;
    co_await engine::waitSeconds(0.25f);
    if (group) tween::fade(group.get(), 1.0f, kFade).setEase(tween::Ease::InOutSine);
    co_await engine::waitSeconds(0.75f);
    tween::scale(transform(), kPressScale, kPress)
        .setEase(tween::Ease::InOutSine)
        .setLoops(kPressLoops, tween::LoopType::Yoyo);
    // Four legs of 0.25 s take 1 s, so the hand rests at full scale for 0.5 s before it fades.
    co_await engine::waitSeconds(1.5f);
    if (group) tween::fade(group.get(), 0.0f, kFade).setEase(tween::Ease::InOutSine);
    co_await engine::waitSeconds(1.0f);
  }
}

engine::Routine GuideHand::MoveLoop() {
  if (group) group->alpha = 0.0f;
  SetPosition(startPosition);
  float d = (endPosition - startPosition).length();
  // Beyond 340 only the square root of the excess counts: a distance of 740 becomes 340 + 20 =
  // 360, so long glides take little extra time.
  if (d > kLongMove) d = kLongMove + std::sqrt(d - kLongMove);
  // A hand without a speed does not glide: it fades in and out where it starts.
  moveTime = moveSpeed > 0.0f ? d / moveSpeed : 0.0f;
  while (gameObject()->activeInHierarchy()) {
    if (group) tween::fade(group.get(), 1.0f, kFade).setEase(tween::Ease::InOutQuad);
    co_await engine::waitSeconds(kFade);
    const core::Vector3 end{endPosition.x, endPosition.y, transform()->position().z};
    if (moveTime > 0.0f) {
      tween::move(transform(), end, moveTime).setEase(tween::Ease::InOutQuad);
      co_await engine::waitSeconds(moveTime);
    }
    if (group) tween::fade(group.get(), 0.0f, kFade).setEase(tween::Ease::InOutQuad);
    co_await engine::waitSeconds(kFade);
    // Jumps back only after the fade has ended, so the return is not seen.
    SetPosition(startPosition);
    co_await engine::waitSeconds(0.5f);
  }
}

}  // namespace tessalo::shell
