// Graphic basics: the rectangle, the canvas and the default hit shape.
#include "platform/ui/graphic.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

bool Graphic::raycastLocationValid(core::Vector2) const { return true; }

}  // namespace tessalo::ui
