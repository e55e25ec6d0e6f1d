// The flying coin and coin burst templates, built by code.
#include "shell/coins/coin_templates.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/coins/gold_coin.hpp"

namespace tessalo::shell {

namespace {

using engine::GameObject;
using ui::RectTransform;

// Builds the flying coin and the coin burst as object trees and registers the two builders under
// their template paths. buildCoin serves twice: as a template of its own and for the hidden coin
// inside the burst that the spawner gives the pool as its source. The builders fill the component
// handles themselves, so a part added here must also be wired here.
constexpr float kCoinSize = 90.0f;

ui::Image* picture(GameObject* parent, const char* name, const char* sprite, float size) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform::of(o)->setSizeDelta({size, size});
  auto* image = o->addComponent<ui::Image>();
  image->setSprite(sprite);
  // These pictures are decoration, so they must not catch touches meant for the controls beneath
  // them.
  image->raycastTarget = false;
  return image;
}

GameObject* buildCoin(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("GoldCoin", parent);
  RectTransform::of(root)->setSizeDelta({kCoinSize, kCoinSize});
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  // The glow is 90 * 1.6 = 144 units wide, so it reaches past the edge of the 90-unit coin.
  ui::Image* light = picture(root, "ImageLight", "glow", kCoinSize * 1.6f);
  ui::Image* coin = picture(root, "ImageCoin", "coin", kCoinSize);
  auto* gold = root->addComponent<GoldCoin>();
  gold->templatePath = GoldCoin::kTemplatePath;
  gold->rectTransform = RectTransform::of(root);
  gold->canvasGroup = group;
  gold->imageLight = light;
  gold->imageCoin = coin;
  return root;
}

GameObject* buildSpawner(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("Pre_CoinSpawner", parent);
  RectTransform::of(root)->setSizeDelta({kCoinSize, kCoinSize});
  // The coin the pool copies from: a hidden child that never flies itself.
  GameObject* origin = buildCoin(root);
  origin->setActive(false);
  auto* spawner = root->addComponent<CoinSpawner>();
  spawner->rectTransform = RectTransform::of(root);
  spawner->preGoldCoin = origin->getComponent<GoldCoin>();
  return root;
}

}  // namespace

void CoinTemplates::Register() {
  if (!engine::Templates::has(GoldCoin::kTemplatePath))
    engine::Templates::add(GoldCoin::kTemplatePath, buildCoin);
  // The path must end in kTemplateName, because CoinSpawner::Prefab looks the burst up by that
  // name among the prefabs.
  const std::string spawner = std::string("Prefabs/") + CoinSpawner::kTemplateName;
  if (!engine::Templates::has(spawner)) engine::Templates::add(spawner, buildSpawner);
}

}  // namespace tessalo::shell
