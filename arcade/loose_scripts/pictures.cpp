// Value noise summed over octaves, wrapping at the picture's size so that textures repeat.
#include "arcade/loose_scripts/pictures.hpp"

#include <cmath>
#include <map>
#include <mutex>

namespace tessalo::arcade::loose_scripts {

using core::Color;

namespace {

// Hashes lattice points into repeatable values, blends them into smooth noise, and sums octaves of
// it into two-colour bitmaps. A named picture goes from its recipe through paint into a cache
// shared by all threads, whose mutex guards lookups and inserts but not the painting. The same
// recipe gives the same picture, since the only source of variation is the seed.
float lattice(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth noise with `cells` lattice cells across a period of one.
float smooth(float u, float v, int cells, unsigned seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The double modulo wraps negative indices too: with 4 cells, -1 becomes 3 and 4 becomes 0. The
  // last cell therefore blends into the first, which makes the picture tile.
  auto at = [&](int i, int j) { return lattice(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  // The smoothstep curve has zero slope at both ends, so cell borders leave no crease: 0.25
  // becomes 0.15625 and 0.5 stays 0.5.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

struct Recipe {
  int size, octaves;
  Color dark, light;
  unsigned seed;
  // At 1 or more it multiplies u; below 1 it divides v, so 0.25 repeats v four times. The factor
  // must come out whole, or the opposite edges no longer meet. It must not be zero.
  float stretchY;
};

const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> r = {
      {"grass", {128, 5, Color(0.16f, 0.42f, 0.12f, 1), Color(0.55f, 0.85f, 0.3f, 1), 11, 6.0f}},
      {"water", {256, 6, Color(0.05f, 0.25f, 0.55f, 1), Color(0.55f, 0.85f, 1.0f, 1), 23, 0.25f}},
      {"wood", {128, 5, Color(0.42f, 0.25f, 0.12f, 1), Color(0.8f, 0.58f, 0.35f, 1), 31, 8.0f}},
      {"stone", {256, 6, Color(0.35f, 0.35f, 0.38f, 1), Color(0.78f, 0.76f, 0.72f, 1), 47, 1.0f}},
      {"sky", {256, 6, Color(0.45f, 0.65f, 0.95f, 1), Color(0.98f, 0.98f, 1.0f, 1), 53, 0.5f}},
      {"metal", {128, 4, Color(0.45f, 0.48f, 0.55f, 1), Color(0.85f, 0.88f, 0.92f, 1), 61, 0.1f}},
      {"leaves", {128, 5, Color(0.08f, 0.3f, 0.1f, 1), Color(0.4f, 0.7f, 0.25f, 1), 71, 1.0f}},
      {"sand", {256, 6, Color(0.75f, 0.62f, 0.4f, 1), Color(0.98f, 0.9f, 0.7f, 1), 83, 1.0f}},
  };
  return r;
}

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const render::Bitmap>> painted;
};

Cache& cache() {
  static Cache c;
  return c;
}

// An unknown name gives null, and playgroundPicture caches that null like a picture.
std::shared_ptr<const render::Bitmap> paint(const std::string& name) {
  const auto it = recipes().find(name);
  if (it == recipes().end()) return nullptr;
  const Recipe& r = it->second;
  return std::make_shared<const render::Bitmap>(noisePicture(r.size, r.octaves, r.dark, r.light, r.seed, r.stretchY));
}

}  // namespace

render::Bitmap noisePicture(int size, int octaves, Color dark, Color light, unsigned seed, float stretchY) {
  render::Bitmap b(size, size);
  const int base = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      float sum = 0, weight = 0, amplitude = 1;
      for (int o = 0; o < octaves; ++o) {
        // Cells double with each octave: 4, 8, 16, 32, 64 for five octaves.
        const int cells = base << o;
        // Stretched along one axis: grain for wood and grass, ripples for water.
        const float n = stretchY >= 1.0f ? smooth(u * stretchY, v, cells, seed + static_cast<unsigned>(o))
                                         : smooth(u, v / stretchY, cells, seed + static_cast<unsigned>(o));
        sum += n * amplitude;
        weight += amplitude;
        amplitude *= 0.55f;
      }
      // Dividing by the summed weights (1 + 0.55 for two octaves) brings the noise back to 0 to 1,
      // so the unclamped blend stays between the two colours. This needs at least one octave.
      b.at(x, y) = render::packColor(Color::lerpUnclamped(dark, light, sum / weight));
    }
  }
  return b;
}

std::vector<std::string> playgroundPictureNames() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes()) names.push_back(name);
  return names;
}

std::shared_ptr<const render::Bitmap> playgroundPicture(const std::string& name) {
  {
    std::lock_guard lock(cache().mutex);
    if (const auto it = cache().painted.find(name); it != cache().painted.end()) return it->second;
  }
  // Painting happens outside the lock, so different pictures can be painted at the same time. If
  // two threads paint the same name, emplace keeps the first result and both callers get that one.
  auto picture = paint(name);
  std::lock_guard lock(cache().mutex);
  return cache().painted.emplace(name, std::move(picture)).first->second;
}

std::vector<std::function<void()>> playgroundPictureJobs() {
  std::vector<std::function<void()>> jobs;
  // The name is captured by value because the list being looped over is gone before the jobs run.
  for (const std::string& name : playgroundPictureNames()) jobs.push_back([name] { (void)playgroundPicture(name); });
  return jobs;
}

}  // namespace tessalo::arcade::loose_scripts
