// ExpandView's stretch.
#include "shell/effects/expand_view.hpp"

#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

// Stretches the component's own rectangle at start through its anchors; SetRect separately sets
// margins on a given rectangle, where a right margin of 10 becomes offset -10.
void ExpandView::SetRect(ui::RectTransform* rect, float left, float top, float right, float bottom) {
  if (!rect) return;
  rect->setOffsetMin({left, bottom});
  rect->setOffsetMax({-right, -top});
}

void ExpandView::start() {
  if (ui::RectTransform* r = ui::RectTransform::of(this)) r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
}

}  // namespace tessalo::shell
