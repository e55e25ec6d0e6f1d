// The base of everything a canvas draws (images, texts): colour, tap target, and drawing.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/render/draw_context.hpp"

namespace tessalo::ui {

class Canvas;
class RectTransform;

using render::DrawContext;

class Graphic : public engine::Component {
 public:
  ~Graphic() override;

  core::Color color() const { return color_; }
  void setColor(core::Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  // A second colour multiplied in when drawing, set by selectables (pressed and disabled tints)
  // and toggles; the colour above stays as the game set it.
  core::Color tint() const { return tint_; }
  void setTint(core::Color c) { tint_ = c; }
  // colour x tint, as drawn.
  core::Color drawColor() const { return color_ * tint_; }
  // Only tap targets are hit by the event system.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas at or above the object; null when the graphic is not under one.
  Canvas* canvas() const;

  // Adds this graphic's items to the frame.
  virtual void populate(DrawContext& context) = 0;
  // A hit inside the rectangle can be refused here (a custom hit shape); the point is local.
  virtual bool raycastLocationValid(core::Vector2 localPoint) const;

 protected:
  Graphic();

 private:
  core::Color color_ = core::Color::white();
  core::Color tint_ = core::Color::white();
};

}  // namespace tessalo::ui
