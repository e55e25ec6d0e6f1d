// The dimming layer's fades and tap.
#include "shell/input/black_background.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

// Fades a dimming layer through its canvas group, while the alpha of its image sets how dark the
// layer is once fully shown. Init fills the handles the other methods work on, so it comes first,
// then the chained setters, then Show. Show and Hide each stop the group's running tweens before
// starting their own, so the later call wins.
void BlackBackground::Init() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!canvas) canvas = getComponent<ui::Canvas>();
  if (!group) group = getComponent<ui::CanvasGroup>();
  if (!imageBlack) imageBlack = getComponentInChildren<ui::Image>(true);
  SetDuration(0.25f);
  SetAlpha(0.0f);
}

BlackBackground* BlackBackground::SetSize(float x, float y) {
  if (rect) rect->setSizeDelta({x, y});
  return this;
}

BlackBackground* BlackBackground::SetDuration(float t) {
  duration = t;
  return this;
}

BlackBackground* BlackBackground::SetAlpha(float a) {
  if (imageBlack) imageBlack->setAlpha(a);
  return this;
}

// The layer's canvas draws at its own order even when the layer sits under another canvas.
BlackBackground* BlackBackground::SetSortingOrder(int n) {
  if (canvas) canvas->setOwnOrder(n);
  return this;
}

BlackBackground* BlackBackground::SetOnClick(std::function<void()> action) {
  onClick = std::move(action);
  return this;
}

void BlackBackground::stopTweens() {
  if (group) tween::kill(static_cast<const engine::Component*>(group.get()));
}

void BlackBackground::Show() {
  hiding_ = false;
  // This must come before the new fade: a fade-out left running would reach its end and destroy
  // the layer being shown.
  stopTweens();
  ui::CanvasGroup* g = group.get();
  if (!g) return;
  g->interactable = false;
  // The layer catches touches from the first frame of the fade, but its button reacts only once
  // the fade is over.
  g->blocksRaycasts = true;
  // The callback holds a handle, since the group may be gone by the time the fade ends.
  engine::Handle<ui::CanvasGroup> h(g);
  tween::fade(g, 1.0f, duration).setEase(tween::Ease::InOutSine).onComplete([h] {
    if (h) h->interactable = true;
  });
}

// Ending the fade-out destroys the layer; a Show in between stops the fade, so the layer stays.
void BlackBackground::Hide() {
  hiding_ = true;
  stopTweens();
  ui::CanvasGroup* g = group.get();
  if (!g) {
    // Without a group no fade would ever end and clean up, so the object goes at once.
    engine::GameObject::destroy(gameObject());
    return;
  }
  engine::Handle<engine::GameObject> object(gameObject());
  tween::fade(g, 0.0f, duration).setEase(tween::Ease::InOutSine).onComplete([object] {
    engine::GameObject::destroy(object.get());
  });
}

void BlackBackground::OnClickBackground() {
  if (onClick) onClick();
}

}  // namespace tessalo::shell
