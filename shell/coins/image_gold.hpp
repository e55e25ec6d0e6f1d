// The older single-coin flight (legacy letter grid), and the empty coin animation component.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class ControlMain;

// A coin that waits, flies from where it is to `targetPosition` in `playTime` seconds of game time
// along a curve bowed by a random offset, credits `gold` just before it lands, fades out and goes.
class ImageGold final : public engine::Component {
 public:
  void Move(int order);
  void Move(float scale, float invoketime);
  void MoveNow();
  void Destroy();
  void DestroyNow();
  static core::Vector3 BezierCurve(core::Vector3 P0, core::Vector3 P1, float t);
  static core::Vector3 BezierCurve(core::Vector3 P0, core::Vector3 P1, core::Vector3 P2, float t);
  void SetGold(int i) { gold = i; }
  void SetPlayTime(float time) { playTime = time; }
  void SetTargetPosition(core::Vector3 position) { targetPosition = position; }

  engine::Handle<engine::GameObject> _particleSystem;
  engine::Handle<engine::GameObject> controlMain;
  engine::Handle<ui::RectTransform> rect;
  core::Vector3 targetPosition{};
  float velocity = 0.0f;
  float smoothTime = 0.1f;
  float disableTime = 0.2f;
  bool canMove = false;
  bool canHide = false;
  core::Vector3 P0{}, P1{}, P2{};
  core::Vector3 startScale{1.0f, 1.0f, 1.0f};
  float startTime = 0.0f;
  float playTime = 0.66f;
  engine::Handle<ui::CanvasGroup> group;
  int gold = 0;
  bool credited = false;

 protected:
  void awake() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  void aim(core::Vector3 scale, float invoketime);
  void credit();
};

class GoldAnimation final : public engine::Component {};

}  // namespace tessalo::shell
