// NestedCanvasAlpha's tweened fades.
#include "shell/effects/nested_canvas_alpha.hpp"

#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"

namespace tessalo::shell {

namespace {

// Fades canvas groups by tween: each call collects them afresh, locks their controls and starts a
// new fade, whose completion callback settles the final flags.
std::vector<ui::CanvasGroup*> groupsOnCanvases(const engine::Component& self) {
  std::vector<ui::CanvasGroup*> out;
  for (ui::Canvas* canvas : self.getComponentsInChildren<ui::Canvas>(false)) {
    if (auto* group = canvas->getComponent<ui::CanvasGroup>()) out.push_back(group);
  }
  return out;
}

void fadeAll(const engine::Component& self, float to, float duration) {
  for (ui::CanvasGroup* group : groupsOnCanvases(self)) {
    group->interactable = false;
    group->blocksRaycasts = true;
    // Without this, an earlier Hide could still finish during a Show, fighting over the alpha and
    // then switching hit tests off.
    tween::kill(group);
    engine::Handle<ui::CanvasGroup> h(group);
    tween::fade(group, to, duration).setEase(tween::Ease::InOutSine).onComplete([h, to] {
      // The group may be destroyed before the fade ends, so the callback goes through a handle.
      if (!h) return;
      if (to > 0.0f) {
        h->interactable = true;
      } else {
        h->blocksRaycasts = false;
      }
    });
  }
}

}  // namespace

void NestedCanvasAlpha::Show() {
  fadeAll(*this, 1.0f, duration);
}
void NestedCanvasAlpha::Hide() {
  fadeAll(*this, 0.0f, duration);
}

}  // namespace tessalo::shell
