// CanvasButtonShop: the coin counter follows SetGold; the coin button closes the free-coins dialog.
#include "shell/screens/canvas_button_shop.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

// Keeps the coin counter, its icon and the coin button of the top bar. Creation publishes this
// instance and hands the icon to the coin spawner as the landing point; SetGold then changes both
// the stored number and the text. Both click paths meet in onCoinButton, which acts only through
// the main controller.
void CanvasButtonShop::awake() {
  Instance = this;
  if (imageGold) CoinSpawner::coinIcon = imageGold;
  screens::onClick(buttonShop, [this] { onCoinButton(true); });
}

void CanvasButtonShop::onDestroy() {
  // If a newer instance has already taken the slot, destroying this one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void CanvasButtonShop::SetGold(int count) {
  // The number is stored even when there is no text to show it.
  gold = count;
  if (auto* text = screens::on<ui::Text>(textGold)) text->setText(std::to_string(count));
}

void CanvasButtonShop::Display() {
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Display();
  screens::setInteractable(buttonShop, true);
  if (buttonShop) buttonShop->transform()->setLocalScale(core::Vector3::one());
  ControlMain* main = screens::mainOf(controlMain);
  if (auto* background = screens::on<ui::Graphic>(buttonBg); background && main) {
    background->setColor(main->nonstaticUiColorByLevel());
  }
}

void CanvasButtonShop::DisplayWithoutButtonShopEnable() {
  // Unlike Display, this leaves the button's interactable state and colour as they were.
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Display();
  if (buttonShop) buttonShop->transform()->setLocalScale(core::Vector3::one());
}

void CanvasButtonShop::Disappear() {
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Disappear();
  screens::setInteractable(buttonShop, false);
}

void CanvasButtonShop::SetInteractable(bool flag) {
  screens::setInteractable(buttonShop, flag);
  // The graphic's raycast flag moves with the interactable state, which Disappear does not do.
  if (auto* image = screens::on<ui::Graphic>(buttonShop)) image->raycastTarget = flag;
}

void CanvasButtonShop::DisableButtonShop() {
  if (buttonShop) buttonShop->transform()->setLocalScale(core::Vector3::zero());
}

void CanvasButtonShop::OnClickButtonShop() {
  onCoinButton(false);
}

void CanvasButtonShop::onCoinButton(bool withSound) {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr || main->IsOperate()) return;
  if (withSound) main->PlaySoundClick();
  // The button closes the free-coins dialog only; with another screen up, a tap gives at most the
  // click sound.
  if (main->IsCanvasFreeCoins()) main->CanvasBack();
}

}  // namespace tessalo::shell
