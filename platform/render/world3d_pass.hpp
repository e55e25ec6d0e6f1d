// The frame's 3D pass: every mesh renderer through every camera, each into its own viewport,
// rasterized with a depth buffer into one picture that the frame shows under the 2D world.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/matrix4.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/rasterizer.hpp"

namespace tessalo::render {

class Camera;

// The camera's world-to-clip matrix at its viewport's aspect: its perspective (vertical field of
// view) or orthographic view (2 x orthographicSize high), between its near and far planes.
core::Matrix4 viewProjection(const Camera& camera);

// Draws the meshes into `rasterizer` (sized to the screen) through each camera in turn, in the
// order given: the first's background fills the screen, then each camera clears its own viewport
// (colour and depth, or depth only) and draws inside it alone.
void rasterizeWorld(const std::vector<const Camera*>& cameras, Rasterizer& rasterizer);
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
