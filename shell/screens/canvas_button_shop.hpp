// CanvasButtonShop: the coin side of the top bar: the counter, its coin icon and the coin button.
#pragma once

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

// Its coin icon is where every coin flight lands (CoinSpawner::coinIcon is set at creation).
class CanvasButtonShop final : public engine::Component, public common::SingleInstance<CanvasButtonShop> {
 public:
  engine::Handle<engine::GameObject> control, controlMain, canvasMain, canvasGame, canvasTheme, buttonShop,
      textGold, buttonBg, imageGold;
  int gold = 0;

  void SetGold(int count);
  void Display();
  void DisplayWithoutButtonShopEnable();
  void Disappear();
  void SetInteractable(bool flag);
  void DisableButtonShop();
  void OnClickButtonShop();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void onCoinButton(bool withSound);
};

}  // namespace tessalo::shell
