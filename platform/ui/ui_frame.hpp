// One look at everything on screen, back to front: the layers (canvases by sorting order, world
// sprites), the graphics in each with their clip and group effects; drawn and hit-tested alike.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::render {
class SpriteRenderer;
}

namespace tessalo::ui {

class Canvas;
class Graphic;

struct UiElement final {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the layer canvas
  // The clip of the masks above, screen pixels, origin top-left.
  std::optional<render::ClipRect> clip;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool groupInteractable = true;
};

struct UiLayer final {
  Canvas* canvas = nullptr;                      // a canvas layer, or
  const render::SpriteRenderer* sprite = nullptr;  // one world sprite, or
  Graphic* worldGraphic = nullptr;                 // a graphic outside any canvas (particles)
  bool overlay = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::vector<UiElement> elements;  // back to front
};

// Lays out the root canvases for the screen and collects what is visible, back to front.
std::vector<UiLayer> collectLayers();

// The frame for a screen of the engine's size.
render::DrawList buildDrawList();

// Screen pixels (origin lower-left, as input gives them) to the draw list's top-left origin.
core::Vector2 flipY(core::Vector2 screen);

// Maps a graphic's local points to screen pixels (top-left origin) for the canvas it is on.
struct ScreenMapping final {
  core::Vector2 origin, axisX, axisY;
  core::Vector2 operator()(core::Vector3 p) const { return origin + axisX * p.x + axisY * p.y; }
};
ScreenMapping screenMappingOf(const Graphic& graphic, Canvas& canvas);

}  // namespace tessalo::ui
