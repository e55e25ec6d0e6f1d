// The loose scripts that change how things look: hover highlights, the scrolling texture, the
// pixel-scale camera and the grass strip.
#pragma once

#include <memory>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/physics3d/pointer_events.hpp"

namespace tessalo::render {
class MeshRenderer;
struct Material;
struct Mesh;
}  // namespace tessalo::render

namespace tessalo::arcade::loose_scripts {

// Shows `onMouseOverLight` while the pointer is over its object's collider, hides it otherwise.
class NPC final : public engine::Component, public physics3d::PointerHandler {
 public:
  std::string nickname;  // read by nothing
  engine::Handle<engine::GameObject> onMouseOverLight;
  void onPointerEnter() override;
  void onPointerExit() override;

 protected:
  void start() override;
};

// Turns its renderer's material red while the pointer is over its collider, back to the colour it
// had when first enabled after.
class Monster final : public engine::Component, public physics3d::PointerHandler {
 public:
  core::Color originalColor;
  void onPointerEnter() override;
  void onPointerExit() override;

 protected:
  void start() override;
};

// Scrolls the texture of its renderer's shared material up: offset (0, frac(game time x scrollSpeed)),
// so every renderer holding that material scrolls with it.
class TextureScroll1 final : public engine::Component {
 public:
  float scrollSpeed = 1.73f;

 protected:
  void update() override;
};

// On creation with an orthographic camera: scale = screen height / native height, and the shared
// pixelToUnits is multiplied by it (each camera made compounds it; nothing else reads them).
class PixelPerfectCamera final : public engine::Component {
 public:
  static float pixelToUnits;
  static float scale;
  core::Vector2 nativeResolution{960.0f, 540.0f};

 protected:
  void awake() override;
};

// The grass strip of s stacked quads, w x h, standing on the origin in the x-y plane.
std::shared_ptr<render::Mesh> grassStrip(float w, float h, int s);

// Builds its grass strip on creation into its renderer, with its own copy of the material carrying
// "_Range"; when first enabled sets "_TimeOffset" to timeOffset plus a random 0 to 1.
class SwingGrass final : public engine::Component {
 public:
  core::Vector2 size{1.0f, 1.0f};
  int segment = 0;
  float timeOffset = 0.0f;
  float range = 0.01f;
  engine::Handle<render::MeshRenderer> meshFilter;  // the mesh holder
  engine::Handle<render::MeshRenderer> grassRrenderer;
  std::shared_ptr<render::Material> material;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace tessalo::arcade::loose_scripts
