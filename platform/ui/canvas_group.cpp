// How nested canvas groups combine.
#include "platform/ui/canvas_group.hpp"

#include "platform/engine/game_object.hpp"

namespace tessalo::ui {

// Climbs from the object through its parents, multiplying alphas and combining flags with "and":
// two groups at alpha 0.5 give 0.25. A null object gives the neutral effect.
CanvasGroup::Effect CanvasGroup::effectOn(const engine::GameObject* object) {
  Effect e;
  for (const engine::GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // Only parents are cut off; other groups on this same object still count.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace tessalo::ui
