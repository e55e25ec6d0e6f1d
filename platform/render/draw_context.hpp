// What a drawable needs to add itself to a frame: screen mapping, clip and inherited alpha.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"

namespace tessalo::render {

struct DrawContext final {
  DrawList* list = nullptr;
  // A local point of the drawable (its own units, origin at its pivot) in screen pixels, origin
  // top-left.
  std::function<core::Vector2(core::Vector3)> toScreen;
  std::optional<ClipRect> clip;
  float alpha = 1.0f;
  // Screen pixels per local unit along the drawable's own axes.
  float pixelsPerUnit = 1.0f;
};

}  // namespace tessalo::render
