// Painting by code: anti-aliased shapes from signed distances, gradients, and image shrinking.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render::paint {

// A shape as a signed distance in pixels: negative inside, positive outside. Pixel centres sit
// at (x + 0.5, y + 0.5), with y growing downwards as in the bitmap.
using Sdf = std::function<float(float x, float y)>;
// The colour of a shape at a point.
using Shader = std::function<core::Color(float x, float y)>;

// Blends the shape over the bitmap; `feather` widens the soft edge (1 = one pixel of anti-aliasing).
void fill(Bitmap& target, const Sdf& shape, const Shader& shader, float feather = 1.0f);
void fill(Bitmap& target, const Sdf& shape, core::Color color, float feather = 1.0f);

Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf roundedBox(float cx, float cy, float halfW, float halfH, float radius);
Sdf capsule(float ax, float ay, float bx, float by, float r);
Sdf polygon(std::vector<core::Vector2> points);
Sdf ring(float cx, float cy, float r, float halfThickness);
Sdf star(float cx, float cy, float outer, float inner, int points, float rotationDeg = -90.0f);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf offset(Sdf a, float dx, float dy);

Shader solid(core::Color c);
// Colour along the line from a to b, clamped at both ends.
Shader linear(core::Vector2 a, core::Color ca, core::Vector2 b, core::Color cb);
// Colour from the centre outwards: inner at distance 0, outer at distance r and beyond.
Shader radial(core::Vector2 centre, float r, core::Color inner, core::Color outer);

// A picture whose rows run through the colour stops from top to bottom (evenly spaced), with a
// light diagonal bias so that it does not look flat.
Bitmap verticalGradient(int width, int height, const std::vector<core::Color>& stops);

// Half the size in both directions (box filter, alpha-weighted); at least 1 x 1.
Bitmap halve(const Bitmap& source);

}  // namespace tessalo::render::paint
