// Tweens of UI elements: canvas-group alpha, the alpha and colour of images and texts, an image's
// fill amount and a rectangle's anchored position. Keyed and linked like the transform tweens:
// kill(element) or kill(object) ends them, and they end silently when the object is destroyed.
#pragma once

#include "platform/core/math.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::tween {

Tween fade(ui::CanvasGroup* group, float endAlpha, float duration);
// The alpha of an image or a text; its colour stays.
Tween fade(ui::Graphic* graphic, float endAlpha, float duration);
// The whole colour of an image or a text, alpha included.
Tween color(ui::Graphic* graphic, core::Color end, float duration);
Tween fillAmount(ui::Image* image, float end, float duration);
// In canvas units, relative to the anchors.
Tween moveAnchored(ui::RectTransform* rect, core::Vector2 end, float duration);

}  // namespace tessalo::tween
