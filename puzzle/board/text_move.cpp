// One flying letter on its curve.
#include "puzzle/board/text_move.hpp"

#include <cmath>
#include <utility>

#include "common/math_utility.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/board/board_links.hpp"

namespace tessalo::puzzle {

using core::Vector3;
using tween::Ease;

// Drives one letter through either of two exits: Move flies it along a curve while it turns
// upright and changes size, and Remove throws it up and lets it fall. Both scale the letter from
// its own height, leave turning to tweens and leave position to a routine. Each routine ends by
// destroying the game object, so a letter serves for one exit only.
TextMove::TextMove() = default;
TextMove::~TextMove() = default;

void TextMove::awake() {
  if (!rectTransform) rectTransform = ui::RectTransform::of(this);
}

void TextMove::SetParent(engine::GameObject* parent) {
  gameObject()->setParent(parent, true);
}

void TextMove::SetRotate(float rotate) {
  // Turns by the difference: from 30 degrees to 90 is a world turn of 60.
  const float current = transform()->eulerAngles().z;
  transform()->rotate({0.0f, 0.0f, rotate - current}, engine::Space::World);
}

float TextMove::ownHeight() const {
  const float height = rectTransform ? rectTransform->rect().height : 0.0f;
  // A template without a height would scale the letter to infinity: treat it as one unit tall.
  return height > 0.0f ? height : 1.0f;
}

void TextMove::Move(const std::string& letter, std::array<float, 2> size, std::array<Vector3, 3> p,
                    float duration, float destroyDelay, std::function<void()> onComplete) {
  if (text) text->setText(letter);
  const float height = ownHeight();
  // Sizes are heights, so they become scales here: a size of 120 on a letter 60 tall gives scale
  // 2.
  const float start = size[0] / height;
  transform()->setLocalScale({start, start, 1.0f});
  tween::rotate(transform(), 0.0f, duration).setEase(Ease::InOutSine);
  tween::scale(transform(), size[1] / height, duration).setEase(Ease::InOutSine);
  startRoutine(Flight(p, duration, destroyDelay, std::move(onComplete)));
}

// The points and the callback are taken by value because the routine runs on after Move has
// returned.
engine::Routine TextMove::Flight(std::array<Vector3, 3> p, float duration, float destroyDelay,
                                 std::function<void()> onComplete) {
  transform()->setPosition(p[0]);
  float t = 0.0f;
  while (true) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    // Leaving before the curve is evaluated keeps t / duration below 1, and a duration of 0 never
    // reaches the division.
    if (t >= duration) break;
    transform()->setPosition(common::MathUtility::BezierCurve2(p[0], p[1], p[2], t / duration));
  }
  // The last frame rarely falls exactly on the duration, so the end point is set outright before
  // onComplete runs.
  transform()->setPosition(p[2]);
  if (onComplete) onComplete();
  if (destroyDelay > 0.0f) co_await engine::waitSeconds(destroyDelay);
  engine::GameObject::destroy(gameObject());
}

void TextMove::Remove(const std::string& letter, float size, Vector3 position, core::Color color) {
  if (text) {
    text->setText(letter);
    text->setColor(color);
    text->shadow = false;
  }
  const float scale = size / ownHeight();
  transform()->setLocalScale({scale, scale, 1.0f});
  transform()->setPosition(position);
  const bool left = position.x <= 0.0f;
  // Two full turns in 3 s, added to the current angle. The left half spins and drifts opposite to
  // the right half, each moving toward the other side.
  tween::rotate(transform(), left ? 720.0f : -720.0f, 3.0f, tween::RotateMode::FullTurn)
      .setRelative()
      .setEase(Ease::InOutSine);
  // Rising at 1000 against a pull of 5000, the letter peaks after 0.2 s, about 100 units up.
  AccelerateMove(left ? Vector3{500.0f, 1000.0f, 0.0f} : Vector3{-500.0f, 1000.0f, 0.0f},
                 Vector3{0.0f, -5000.0f, 0.0f}, 100.0f);
}

void TextMove::AccelerateMove(Vector3 speed, Vector3 acce, float duration) {
  startRoutine(Fall(speed, acce, duration));
}

engine::Routine TextMove::Fall(Vector3 speed, Vector3 acce, float duration) {
  float t = 0.0f;
  const float floor = -links::canvasHeight();
  while (t < duration) {
    const float dt = engine::Time::deltaTime();
    transform()->setPosition(transform()->position() + speed * dt);
    speed = speed + acce * dt;
    t += dt;
    // Dropping below the floor is the usual end; the duration only bounds the fall.
    if (transform()->position().y < floor) break;
    co_await engine::nextFrame();
  }
  engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::puzzle
