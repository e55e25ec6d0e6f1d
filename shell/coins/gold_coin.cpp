// The flying coin's flight, its credit and its hand-back to the pool.
#include "shell/coins/gold_coin.hpp"

#include "common/extension_methods.hpp"
#include "common/math_utility.hpp"
#include "common/pool/game_object_pool_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

using core::Color;
using core::Vector3;

engine::GameObject* GoldCoin::animationLayer() {
  puzzle::ControlGame* game = puzzle::ControlGame::Instance;
  return game && game->canvasAnimation2 ? game->canvasAnimation2.get() : nullptr;
}

void GoldCoin::InitGameObject() {
  if (engine::GameObject* layer = animationLayer()) gameObject()->setParent(layer);
  transform()->setPosition(Vector3::zero());
  transform()->setLocalScale(Vector3::one());
  if (imageCoin) imageCoin->setColor(Color::white());
  if (imageLight) {
    imageLight->setColor(Color::white());
    imageLight->transform()->setLocalScale(Vector3::one());
  }
}

void GoldCoin::RecycleGameObject() {
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  if (engine::GameObject* layer = animationLayer()) gameObject()->setParent(layer);
  transform()->setPosition(kParkPosition);
}

void GoldCoin::Play(const std::array<Vector3, 3>& points, float duration, int goldValue) {
  // A coin handed out again while a flight still owed would otherwise lose that flight's coins.
  credit();
  owing_ = true;
  owed_ = goldValue;
  if (canvasGroup) {
    canvasGroup->alpha = 0.0f;
    tween::fade(canvasGroup.get(), 1.0f, 0.1f).setEase(tween::Ease::InOutSine);
  }
  stopRoutine(flight_);
  stopRoutine(fade_);
  flight_ = startRoutine(Move(points, duration, goldValue));
  engine::Handle<ui::Image> coin = imageCoin;
  fade_ = common::ExtensionMethods::StartWaitAndDo(*this, std::max(0.0f, duration - 0.1f), [coin] {
    if (coin) tween::fade(coin.get(), 0.0f, 0.1f).setEase(tween::Ease::InOutSine);
  });
}

engine::Routine GoldCoin::Move(std::array<Vector3, 3> points, float duration, int goldValue) {
  (void)goldValue;  // owed_ carries it, so a pause can credit it as well
  co_await engine::nextFrame();
  float t = 0.0f;
  while (true) {
    t += engine::Time::deltaTime();
    // Tested before dividing: a flight of no length lands at once.
    if (t >= duration) break;
    transform()->setPosition(
        common::MathUtility::BezierCurve2(points[0], points[1], points[2], t / duration));
    co_await engine::nextFrame();
  }
  transform()->setPosition(points[2]);
  credit();
  engine::Handle<GoldCoin> self(this);
  if (imageLight) {
    tween::scale(imageLight->transform(), 1.5f, 0.5f).setEase(tween::Ease::InOutSine);
    tween::fade(imageLight.get(), 0.0f, 0.5f).setEase(tween::Ease::InOutSine).onComplete([self] {
      if (self.usable()) common::GameObjectPoolManager::Instance().RecycleObject<GoldCoin>(self.get());
    });
  } else {
    co_await engine::waitSeconds(0.5f);
    common::GameObjectPoolManager::Instance().RecycleObject<GoldCoin>(this);
  }
}

void GoldCoin::credit() {
  if (!owing_) return;
  owing_ = false;
  ControlMain* main = ControlMain::Instance;
  if (main != nullptr && !main->isDestroying()) main->Bonus(owed_);
}

// A coin in the air when the app goes to the background or quits may never land (the app can be
// killed there): its coins are credited then, and the landing credits nothing more.
void GoldCoin::onApplicationPause(bool paused) {
  if (paused) credit();
}

void GoldCoin::onApplicationQuit() {
  credit();
}

void GoldCoin::onDestroy() {
  credit();
}

}  // namespace tessalo::shell
