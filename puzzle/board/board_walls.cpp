// Board walls on the board's rectangle.
#include "puzzle/board/board_walls.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics2d/chain_collider2d.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::puzzle {

// Keeps a four-point chain collider on the board's rectangle, drawn in by the inset. awake finds
// or adds the collider; after that, Refresh runs on every physics step and rebuilds the points
// only after a change.
void BoardWalls::awake() {
  chain_ = getComponent<physics2d::ChainCollider2D>();
  if (!chain_) chain_ = gameObject()->addComponent<physics2d::ChainCollider2D>();
  Refresh();
}

void BoardWalls::fixedUpdate() {
  Refresh();
}

void BoardWalls::Refresh() {
  ui::RectTransform* rect = ui::RectTransform::of(this);
  // Without a chain or a rectangle nothing is marked as built, so a later call still builds.
  if (!rect || !chain_) return;
  if (built_ && rect->revision() == revision_ && inset == builtInset_) return;
  built_ = true;
  revision_ = rect->revision();
  builtInset_ = inset;
  const core::Rect r = rect->rect();
  const float left = r.xMin() + inset, right = r.xMax() - inset;
  const float bottom = r.yMin() + inset, top = r.yMax() - inset;
  chain_->setPoints({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

}  // namespace tessalo::puzzle
