// How a mesh's surface looks: colour, texture with its offset and scale, shading, and named values.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

// Flat: one light value per triangle from its face; Vertex: light worked out at each vertex from its
// normal and blended across the triangle; Unlit: colours as they are.
enum class Shading { Flat, Vertex, Unlit };

// Materials are shared: every renderer holding the same one changes with it.
struct Material final {
  core::Color color = core::Color::white();
  std::shared_ptr<const Bitmap> texture;  // "_MainTex"; none reads white
  core::Vector2 textureOffset;            // added to the UVs, in whole textures (wraps)
  core::Vector2 textureScale{1.0f, 1.0f};
  Shading shading = Shading::Vertex;
  bool twoSided = false;
  // Drawn with the translucent materials (after the opaque ones, far to near) though its colour is
  // opaque: for textures with see-through texels, whose soft edges must blend over what is behind.
  bool blended = false;
  // Values a game's scripts keep on the material ("_Range", "_TimeOffset"), read by nothing here.
  std::map<std::string, float, std::less<>> floats;

  float getFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
  }
  void setFloat(const std::string& name, float value) { floats[name] = value; }
};

}  // namespace tessalo::render
