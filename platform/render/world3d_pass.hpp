// The frame's 3D pass: every mesh renderer through the main camera, rasterized with a depth buffer
// into one picture that the frame shows under the 2D world.
#pragma once

#include <memory>

#include "platform/core/matrix4.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/rasterizer.hpp"

namespace tessalo::render {

class Camera;

// The camera's world-to-clip matrix at the screen's aspect: its perspective (vertical field of view)
// or orthographic view (2 x orthographicSize high), between its near and far planes.
core::Matrix4 viewProjection(const Camera& camera);

// Draws the meshes into `rasterizer` (sized to the screen, cleared to the camera's background).
void rasterizeWorld(const Camera& camera, Rasterizer& rasterizer);

class World3DPass final : public FramePass {
 public:
  void collect(std::vector<LayerKey>& layers) override;
  void draw(std::size_t index, DrawList& list) override;

 private:
  Rasterizer rasterizer_;
  int version_ = 0;
};

}  // namespace tessalo::render
