// The flying coin: a pooled coin that flies along a three-point curve and credits its coins when it
// lands (or when the app pauses or quits while it is still in the air).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/pool/recycleable_base.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class GoldCoin final : public common::RecycleableBase {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_GoldCoin";
  // Where a given-back coin waits: out of sight, still active.
  static constexpr core::Vector3 kParkPosition{100000.0f, 100000.0f, 0.0f};

  std::string RecycleName() const override { return "GoldCoin"; }
  std::int32_t LimitCount() const override { return 5; }
  // Under the animation layer at the world origin, scale 1, coin and glow opaque white, glow scale 1.
  // The coin stays active while pooled, so this does not activate it.
  void InitGameObject() override;
  // Alpha 0, under the animation layer, parked at kParkPosition.
  void RecycleGameObject() override;

  // Flies from points[0] through points[1] to points[2] over `duration` seconds of game time and
  // credits `goldValue` coins on arrival. A duration of 0 or less lands on the first flight frame.
  void Play(const std::array<core::Vector3, 3>& points, float duration, int goldValue);
  engine::Routine Move(std::array<core::Vector3, 3> points, float duration, int goldValue);

  // True from Play until its coins are credited.
  bool IsOwing() const { return owing_; }

  engine::Handle<ui::RectTransform> rectTransform;
  engine::Handle<ui::CanvasGroup> canvasGroup;
  engine::Handle<ui::Image> imageLight;
  engine::Handle<ui::Image> imageCoin;

 protected:
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

 private:
  // Credits what the current flight still owes, once.
  void credit();
  static engine::GameObject* animationLayer();

  bool owing_ = false;
  int owed_ = 0;
  engine::RoutineHandle flight_;
  engine::RoutineHandle fade_;
};

}  // namespace tessalo::shell
