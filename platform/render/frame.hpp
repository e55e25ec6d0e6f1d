// The frame: what every module draws, assembled from ordered passes into one draw list.
//
// A frame is drawn in four passes, back to front:
//   1. World3D   the 3D world: mesh renderers rasterized with a depth buffer into one picture
//   2. World2D   world sprites and other drawables seen through the main camera
//   3. Canvases  the retained UI canvases
//   4. Overlay   immediate-mode drawing, over everything
// World2D and Canvases share one 2D order, so that a world sprite can sit between two canvases: their
// layers go by key (camera layers, then screen overlays; then sorting layer, then sorting order), and at
// equal keys World2D before Canvases, then the order the pass gave them in. World3D and Overlay layers
// draw in the order given.
//
// Modules add their passes (ui adds the canvases, its world particles and its immediate overlay); the
// world sprites are render's own. The same list is drawn in the window and for screenshots.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace tessalo::render {

enum class Pass { World3D, World2D, Canvases, Overlay };

// Where a layer sits in the 2D order.
struct LayerKey final {
  bool screenOverlay = false;  // drawn over every layer that goes through a camera
  int sortingLayer = 0;
  int sortingOrder = 0;
};

class FramePass {
 public:
  virtual ~FramePass() = default;
  // Runs for every pass before any pass collects (layouts that several passes read).
  virtual void prepare() {}
  // Adds one key per layer this pass draws in this frame, back to front among equal keys.
  virtual void collect(std::vector<LayerKey>& layers) = 0;
  // Draws the pass's `index`-th layer of the last collect.
  virtual void draw(std::size_t index, DrawList& list) = 0;
};

// Passes at the same place collect in the order they were added. A pass stays until removed; it must
// outlive its place in the frame.
void addFramePass(Pass place, FramePass& pass);
void removeFramePass(FramePass& pass);

// The frame at the engine's screen size, cleared to the main camera's background colour.
DrawList buildFrame();

}  // namespace tessalo::render
