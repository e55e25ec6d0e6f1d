// A UI rectangle: anchors in the parent's rectangle, a pivot, a size and an anchored position,
// from which the local position follows; world rectangle and corners through the parent chain.
#pragma once

#include <array>

#include "platform/core/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::ui {

// Units are canvas units (reference pixels) inside a canvas. The source of truth is anchorMin,
// anchorMax, pivot, sizeDelta and anchoredPosition (plus z); the local position is derived from
// them and the parent's rectangle, and is kept up to date when the parent's rectangle changes.
// Setting the local position directly moves the anchored position with it.
class RectTransform : public engine::Transform {
 public:
  RectTransform();
  ~RectTransform() override;

  core::Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(core::Vector2 v);
  core::Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(core::Vector2 v);
  void setAnchors(core::Vector2 min, core::Vector2 max);
  // Moves the rectangle: the anchored position stays, so the pivot's point is what is placed.
  core::Vector2 pivot() const { return pivot_; }
  void setPivot(core::Vector2 v);
  core::Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(core::Vector2 v);
  core::Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(core::Vector2 v);
  core::Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
  void setAnchoredPosition3D(core::Vector3 v);
  // The lower-left and upper-right corners relative to the anchors.
  core::Vector2 offsetMin() const;
  void setOffsetMin(core::Vector2 v);
  core::Vector2 offsetMax() const;
  void setOffsetMax(core::Vector2 v);

  // The rectangle in its own space: origin at the pivot.
  core::Rect rect() const;
  core::Vector2 size() const;
  // Sets the size along one axis in the parent's terms (sizeDelta compensates for stretch anchors).
  enum class Axis { Horizontal, Vertical };
  void setSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<core::Vector3, 4> worldCorners() const;
  std::array<core::Vector3, 4> localCorners() const;
  // The axis-aligned bounds of the world corners (x, y).
  core::Rect worldRect() const;

  // The RectTransform of an object, if its transform is one.
  static RectTransform* of(const engine::GameObject* object);
  static RectTransform* of(const engine::Component* component);
  // The parent's rectangle (or an empty one at the origin when the parent is no rectangle).
  core::Rect parentRect() const;

  // Bumps whenever this rectangle's geometry changed: layout and text caches compare it.
  unsigned revision() const { return revision_; }

 protected:
  void awake() override { changed(); }
  void onParentChanged() override;
  void onLocalChanged() override;

 private:
  void applyLocal();  // recomputes the local position from the rectangle values
  void changed();     // after any geometry change: local position, then every child rectangle
  core::Vector2 anchorReference() const;
  static RectTransform* rectangleOf(engine::Transform* t) {
    return t && t->isRectangle() ? static_cast<RectTransform*>(t) : nullptr;
  }

  core::Vector2 anchorMin_{0.5f, 0.5f};
  core::Vector2 anchorMax_{0.5f, 0.5f};
  core::Vector2 pivot_{0.5f, 0.5f};
  core::Vector2 sizeDelta_{100.0f, 100.0f};
  core::Vector2 anchoredPosition_;
  unsigned revision_ = 0;
  bool applying_ = false;
  // The rectangle, kept from the parent's until a geometry change here or above (changed() reaches
  // every child rectangle).
  mutable core::Rect rect_;
  mutable bool rectStale_ = true;
};

}  // namespace tessalo::ui
