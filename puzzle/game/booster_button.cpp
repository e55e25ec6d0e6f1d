// The booster buttons: price text at creation, and the free-use badge.
#include "puzzle/game/booster_button.hpp"

#include <algorithm>

#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/config/game_config.hpp"

namespace tessalo::puzzle {

// Switches a booster button between its price and its free-use badge. The price text is written
// once in awake, through the leaf's price(). SetCount then picks the sprite, swaps the alphas of
// the two sets and ends in FitBadge, which needs the new count text already in place to measure
// it.
std::string BoosterButton::CountText(int n) {
  if (n == 0) return "";
  return n >= 100 ? "99+" : std::to_string(n);
}

void BoosterButton::awake() {
  if (textPrice) textPrice->setText(std::to_string(price()));
}

void BoosterButton::SetCount(int n) {
  const bool free = n != 0;
  if (background) {
    const std::string& sprite = free ? sprite2 : sprite1;
    if (!sprite.empty()) background->setSprite(sprite);
  }
  const float priceAlpha = free ? 0.0f : 1.0f;
  const float badgeAlpha = free ? 1.0f : 0.0f;
  if (textPrice) textPrice->setAlpha(priceAlpha);
  if (imageCoin) imageCoin->setAlpha(priceAlpha);
  if (imageBadge) imageBadge->setAlpha(badgeAlpha);
  if (textCount) {
    textCount->setAlpha(badgeAlpha);
    // At 0 the old text stays in place, hidden by its alpha.
    if (free) textCount->setText(CountText(n));
  }
  FitBadge();
}

void BoosterButton::FitBadge() {
  ui::RectTransform* badge = imageBadge ? imageBadge->rectTransform() : nullptr;
  if (badge == nullptr || !textCount) return;
  // The badge is round for one digit and stretches into a pill for more, so "99+" is never cut.
  const core::Vector2 size = badge->sizeDelta();
  // With a height of 40, text 50 wide gives 50 + 2 * 12 = 74, while text 10 wide gives 34 and the
  // width stays 40.
  const float wanted = std::max(size.y, textCount->preferredWidth() + 2.0f * kBadgePadding);
  if (badge->anchorMin() == badge->anchorMax()) badge->setSizeDelta({wanted, size.y});
}

int ButtonReset::price() const {
  return services::GameConfig::shuffle_coins;
}
int ButtonHint::price() const {
  return services::GameConfig::hint2_coins;
}
int ButtonMagnifier::price() const {
  return services::GameConfig::hint_coins;
}

}  // namespace tessalo::puzzle
