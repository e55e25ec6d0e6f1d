// The pause-ad cover template.
#include "services/ads/ad_cover.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::services {

// Adds a builder for the cover under the given path and leaves an existing entry alone, so
// repeated calls change nothing. No object is made here; the builder runs when the template is
// instantiated, as ControlAds does before a pause interstitial.
void RegisterAdCoverTemplate(std::string_view path) {
  if (engine::Templates::has(path)) return;
  engine::Templates::add(std::string(path), [](engine::GameObject* parent) {
    engine::GameObject* cover = engine::GameObject::create<ui::RectTransform>("ADcover", parent);
    auto* rect = ui::RectTransform::of(cover);
    // Corner-to-corner anchors with no extra size make the cover follow its parent's size.
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setSizeDelta({0.0f, 0.0f});
    auto* image = cover->addComponent<ui::Image>();
    image->setSprite("white");
    // At 0.85 opacity, 15 percent of the game still shows through.
    image->setColor(core::Color(0.0f, 0.0f, 0.0f, 0.85f));
    return cover;
  });
}

}  // namespace tessalo::services
