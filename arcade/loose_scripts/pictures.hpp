// The pictures of the loose-scripts scenes, painted in code: noise-grained grass, water, wood,
// stone and sky. The playground's are painted by its background load, or on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/bitmap.hpp"

namespace tessalo::arcade::loose_scripts {

// Names: "grass", "water", "wood", "stone", "sky", "metal", "leaves", "sand".
std::vector<std::string> playgroundPictureNames();
// The painted picture; painted here, on the calling thread, when no load painted it yet.
std::shared_ptr<const render::Bitmap> playgroundPicture(const std::string& name);
// One job per picture, for a background load (any thread; each painted once).
std::vector<std::function<void()>> playgroundPictureJobs();

// Fractal value noise between two colours, seamless, `size` x `size` (a power of two).
render::Bitmap noisePicture(int size, int octaves, core::Color dark, core::Color light, unsigned seed,
                            float stretchY = 1.0f);

}  // namespace tessalo::arcade::loose_scripts
