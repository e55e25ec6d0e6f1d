// The canvases as layers, back to front, with the graphics in each and their clip and group effects:
// drawn by the canvas pass of the frame and hit-tested alike.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"

namespace tessalo::engine {
class GameObject;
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
  Canvas* canvas = nullptr;
  bool overlay = false;  // a screen overlay canvas: over every camera layer
  int sortingOrder = 0;
  std::vector<UiElement> elements;  // back to front
};

// Lays out the root canvases for the screen and collects what is visible, back to front.
std::vector<UiLayer> collectLayers();

// Screen pixels (origin lower-left, as input gives them) to the draw list's top-left origin.
core::Vector2 flipY(core::Vector2 screen);

// Maps a graphic's local points to screen pixels (top-left origin) for the canvas it is on.
struct ScreenMapping final {
  core::Vector2 origin, axisX, axisY;
  core::Vector2 operator()(core::Vector3 p) const { return origin + axisX * p.x + axisY * p.y; }
};
ScreenMapping screenMappingOf(const Graphic& graphic, Canvas& canvas);

namespace detail {
// Puts the UI's passes into the frame (the canvases, the particles in the world, the immediate
// overlay), once; the first canvas, particle system or overlay call does it.
void addFramePasses();
// The immediate overlay's pass (immediate_overlay.cpp); addFramePasses() adds it.
void addOverlayPass();
}  // namespace detail

}  // namespace tessalo::ui
