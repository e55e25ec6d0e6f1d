// A small scene of every kind of canvas drawing, shared by the picture test and the benchmark.
#pragma once

#include <string>

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::ui {
class Canvas;
}

namespace tessalo::testing {

// A camera (orthographic size 5) and a 1080 x 1920 canvas that follows it.
ui::Canvas* makeCameraAndCanvas(const std::string& name = "Canvas");
// A child rectangle of the given size at an anchored position (centre anchors and pivot).
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 size,
                             core::Vector2 position);
// The picture-test scene: background, card, bubbles, a radial fill, texts and a mask.
void buildRenderScene();

}  // namespace tessalo::testing
