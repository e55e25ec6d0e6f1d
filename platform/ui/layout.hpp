// Layout: layout elements, horizontal and vertical layout groups, content size fitters, and the
// pass that applies them (run before every draw and hit test, or at once on request).
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/ui/text_layout.hpp"

namespace tessalo::ui {

class RectTransform;

// Sizes a child asks of its layout group; a negative value leaves the size to the content.
class LayoutElement final : public engine::Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

struct Padding final {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Places the active children one after another (left to right, or top to bottom), sized by their
// preferred sizes when the group controls them, and aligned by childAlignment.
class LayoutGroup : public engine::Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  // The group's preferred size from its children.
  core::Vector2 preferredSize() const;
  // Places the children in the group's rectangle.
  void arrange();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

// Resizes its own rectangle to its preferred size along the chosen axes.
class ContentSizeFitter final : public engine::Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// The size a child of a layout group asks for: min and preferred, per axis.
struct LayoutSizes final {
  core::Vector2 min;
  core::Vector2 preferred;
  core::Vector2 flexible;
};
LayoutSizes layoutSizesOf(const engine::GameObject* object);

class LayoutRebuilder final {
 public:
  // Fits and arranges everything under the rectangle now (sizes bottom-up, then placement).
  static void forceRebuildLayoutImmediate(RectTransform* root);
  // The same for every canvas; the draw and the hit test call it.
  static void rebuildAll();
};

}  // namespace tessalo::ui
