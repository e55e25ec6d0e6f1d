// UIToggle's knob and label.
#include "shell/effects/ui_toggle.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::shell {

namespace {

// Builds a knob and a label for a switch, then swaps their sides on each change. Awake fills in
// whichever of the two the screen left unset; Open and Close move them and set the label's key,
// and RefreshText passes the refresh on to the label.
constexpr float kGap = 10.0f;

// The template's copy, or a plain element when the screen named no template it registered.
engine::GameObject* makeChild(const std::string& path, const char* fallbackName, engine::GameObject* parent) {
  // A failed instantiate falls through to the plain element as well, so callers add the components
  // they need themselves.
  if (!path.empty() && engine::Templates::has(path)) {
    if (engine::GameObject* made = engine::Templates::instantiate(path, parent)) return made;
  }
  return engine::GameObject::create<ui::RectTransform>(fallbackName, parent);
}

// Anchor and pivot share one point, so the position is an inset from that edge: pivot x 0 at 10
// starts the label 10 units inside the left edge, pivot x 1 at -10 ends it 10 inside the right.
void place(engine::Component* element, core::Vector2 anchor, core::Vector3 position) {
  ui::RectTransform* r = element ? ui::RectTransform::of(element) : nullptr;
  if (!r) return;
  r->setAnchors(anchor, anchor);
  r->setPivot(anchor);
  r->setAnchoredPosition3D(position);
}

}  // namespace

void UIToggle::awake() {
  if (!image) {
    engine::GameObject* knob = makeChild(preImage, "Image", gameObject());
    ui::Image* img = knob->getComponent<ui::Image>();
    if (!img) img = knob->addComponent<ui::Image>();
    if (auto* r = ui::RectTransform::of(knob)) {
      r->setSizeDelta(size);
      r->setAnchoredPosition3D({});
    }
    img->setSprite(sprite);
    image = img;
  }
  if (!text) {
    engine::GameObject* label = makeChild(preText, "Text", gameObject());
    if (!label->getComponent<ui::Text>()) label->addComponent<ui::Text>();
    TextLocalization* loc = label->getComponent<TextLocalization>();
    if (!loc) loc = label->addComponent<TextLocalization>();
    if (auto* r = ui::RectTransform::of(label)) {
      // The label gets what the knob and the gap leave: 228 - 96 - 10 = 122 units by default.
      r->setSizeDelta({width - size.x - kGap, size.y});
      r->setAnchoredPosition3D({});
    }
    text = loc;
  }
}

void UIToggle::Open() {
  if (text) text->key = "On";
  place(text.get(), {0.0f, 0.5f}, {kGap, 0.0f, 0.0f});
  // Anchors and pivot alone move the knob; the zero anchored position from awake then puts it
  // flush with the edge.
  if (auto* r = image ? ui::RectTransform::of(image.get()) : nullptr) {
    r->setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    r->setPivot({1.0f, 0.5f});
  }
  RefreshText();
}

void UIToggle::Close() {
  if (text) text->key = "Off";
  place(text.get(), {1.0f, 0.5f}, {-kGap, 0.0f, 0.0f});
  if (auto* r = image ? ui::RectTransform::of(image.get()) : nullptr) {
    r->setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    r->setPivot({0.0f, 0.5f});
  }
  RefreshText();
}

void UIToggle::RefreshText() {
  if (text) text->RefreshText();
}

}  // namespace tessalo::shell
