// A canvas: the root of a UI tree, its place in the draw order and how it maps onto the screen.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::render {
class Camera;
}

namespace tessalo::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// World units per canvas unit for camera canvases: a 1080 x 1920 canvas spans 5.625 x 10 world
// units, the view of an orthographic camera of size 5 on a 9:16 screen.
inline constexpr float kCanvasScale = 1.0f / 192.0f;

// The reference scaler's size: the running program's reference screen (engine::Screen::reference()).
core::Vector2 referenceResolution();

// A root canvas (no canvas above it, or overrideSorting set) draws as one layer at its sorting
// order; a nested canvas without overrideSorting draws within its parent's layer.
//
// ScreenSpaceCamera (the default): the canvas faces its camera (worldCamera, else the main one)
// at planeDistance, scaled by canvasScale, and unless setSize was called its size is the camera's
// view in canvas units. ScreenSpaceOverlay: canvas units map to screen pixels through the
// reference resolution (matched on width), drawn over everything. WorldSpace: the transform is
// the game's and the main camera shows it.
//
// The platform owns a root canvas's size, place, pivot and rotation, but a local scale that game
// code writes on it (a dialog popping in or shrinking away) is kept: it is read relative to the
// scale the layout had placed, so writing the scale it reads back changes nothing, and the ratio
// holds when the screen or camera changes. The canvas scales about its centre, its pivot.
class Canvas final : public engine::Component {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  engine::Handle<render::Camera> worldCamera;
  float planeDistance = 100.0f;
  float canvasScale = kCanvasScale;

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }
  // Draws at `order` of its own, even under another canvas.
  void setOwnOrder(int order) {
    overrideSorting_ = true;
    sortingOrder_ = order;
  }

  // Fixes the canvas size (canvas units) instead of following the camera's view.
  void setSize(core::Vector2 size);
  void followCameraSize() { fixedSize_ = false; }
  bool fixedSize() const { return fixedSize_; }

  // True when this canvas draws as its own layer.
  bool isRootCanvas() const;
  // The nearest canvas at or above this one that draws as its own layer.
  Canvas* layerCanvas();
  // The topmost canvas above (or this one).
  Canvas* rootCanvas();
  // The sorting order of the layer this canvas draws in.
  int effectiveSortingOrder();
  render::Camera* camera() const;

  // Places and sizes a root canvas for the current screen and camera. The renderer and the hit
  // test call it before they read the canvas; game code calls it after changing the camera if it
  // reads world positions in the same frame.
  void updateLayout();
  // updateLayout on every live canvas.
  static void updateAllLayouts();
  static std::vector<Canvas*> all();

  // Screen pixels (origin lower-left) of a world point on this canvas's layer.
  core::Vector2 worldToScreen(core::Vector3 world) const;
  // The world point on the canvas plane under a screen point.
  core::Vector3 screenToWorld(core::Vector2 screen) const;

  // Canvas units: the canvas rectangle's own space, origin at its centre, y up. A reference-pixel
  // point of a full-screen canvas of the reference size W x H is (x - W / 2, H / 2 - y) here.
  core::Vector2 screenToCanvas(core::Vector2 screen) const;
  core::Vector2 canvasToScreen(core::Vector2 canvasPoint) const;
  core::Vector3 canvasToWorld(core::Vector2 canvasPoint) const;
  core::Vector2 worldToCanvas(core::Vector3 world) const;

  RectTransform* rectTransform() const;
  // Canvas units (reference pixels) to screen pixels, along the canvas's own axes.
  float pixelsPerCanvasUnit() const;

 protected:
  void awake() override;
  // Keeps the canvas on its camera every frame, before the game's own updates read positions.
  void update() override;
  void onDestroy() override;

 private:
  // The local scale to place for the layout's own scale, keeping the game's ratio to it.
  core::Vector3 scaleToPlace(const RectTransform& rt, core::Vector3 layoutScale);

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  bool fixedSize_ = false;
  core::Vector2 size_ = referenceResolution();
  // The scale the layout worked out last, and the one it wrote (that one times the game's ratio);
  // a local scale other than the written one was set by game code since.
  std::optional<core::Vector3> layoutScale_;
  core::Vector3 writtenScale_;
  core::Vector3 gameRatio_ = core::Vector3::one();
};

}  // namespace tessalo::ui
