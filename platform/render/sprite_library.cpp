// The sprite registry: painting on demand, caching, and the visible stand-in for unknown names.
#include "platform/render/sprite_library.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/render/paint.hpp"

namespace tessalo::render {

// Maps sprite names to painters and keeps the finished pictures in a second map. A lookup returns
// the kept picture or runs the painter; a name without a painter gets a checkerboard, which is
// kept the same way. Registering a painter, changing the background colours or clearing the cache
// drops pictures and raises one generation counter, which holders of a sprite compare to know when
// to ask again.
SpriteLibrary& SpriteLibrary::instance() {
  static SpriteLibrary library;
  return library;
}

// The maps are already constructed when this body runs. Registration must use the reference it is
// given: calling instance() here would re-enter the static's own initialisation.
SpriteLibrary::SpriteLibrary() { registerBuiltInSprites(*this); }

std::string backgroundSpriteName(int n) { return "Background/game_background" + std::to_string(n); }

namespace {

Sprite placeholderSprite(const std::string& name) {
  Bitmap b(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      b.at(x, y) = dark ? 0xFFFF00FFu : 0xFF400040u;
    }
  }
  Sprite s;
  s.name = name;
  s.bitmap = std::make_shared<const Bitmap>(std::move(b));
  s.placeholder = true;
  return s;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteLibrary::get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Sprite sprite;
  if (auto p = painters_.find(name); p != painters_.end()) {
    sprite = p->second();
    sprite.name = name;
  } else {
    // insert reports true only the first time, and clearCache leaves this set alone, so a
    // repainted placeholder stays quiet.
    if (warned_.insert(name).second) {
      core::Log::warning("[Sprite]no sprite named \"" + name + "\"; drawing a placeholder");
    }
    sprite = placeholderSprite(name);
  }
  // Counts survive cache eviction: the first painting is version 1, a repaint 2.
  sprite.version = ++versions_[name];
  auto shared = std::make_shared<const Sprite>(std::move(sprite));
  cache_[name] = shared;
  return shared;
}

bool SpriteLibrary::has(const std::string& name) const {
  // A cached placeholder does not count as having the sprite.
  return painters_.contains(name) || (cache_.contains(name) && !cache_.find(name)->second->placeholder);
}

void SpriteLibrary::registerPainter(const std::string& name, Painter painter) {
  painters_[name] = std::move(painter);
  cache_.erase(name);
  ++generation_;
  warned_.erase(name);
}

void SpriteLibrary::add(Sprite sprite) {
  // Copied before the move below empties the sprite.
  const std::string name = sprite.name;
  auto shared = std::make_shared<const Sprite>(std::move(sprite));
  // The painter holds the picture itself, so clearing the cache cannot lose it.
  registerPainter(name, [shared] { return *shared; });
}

void SpriteLibrary::setBackgroundColors(BackgroundColors colors) {
  backgroundColors_ = std::move(colors);
  ++generation_;
  // Both names of a background go; their painters read the new colours on next use.
  for (int n = 0; n < 70; ++n) {
    cache_.erase(backgroundSpriteName(n));
    cache_.erase("bg_" + std::to_string(n));
  }
}

std::vector<core::Color> SpriteLibrary::backgroundColors(int n) const {
  if (backgroundColors_) {
    auto colors = backgroundColors_(n);
    if (!colors.empty()) return colors;
  }
  // Our own calm gradients: the hue walks the circle with the background number, darker at the
  // bottom so that white text on top stays readable.
  const float hue = std::fmod(static_cast<float>(n) * 0.618034f, 1.0f);
  // Hue picks one of six sectors: h 0, s 0.45, v 0.78 gives (0.78, 0.429, 0.429).
  auto hsv = [](float h, float s, float v) {
    const float i = std::floor(h * 6.0f);
    const float f = h * 6.0f - i;
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
      case 0: return core::Color{v, t, p};
      case 1: return core::Color{q, v, p};
      case 2: return core::Color{p, v, t};
      case 3: return core::Color{p, q, v};
      case 4: return core::Color{t, p, v};
      default: return core::Color{v, p, q};
    }
  };
  return {hsv(hue, 0.45f, 0.78f), hsv(std::fmod(hue + 0.06f, 1.0f), 0.55f, 0.58f),
          hsv(std::fmod(hue + 0.12f, 1.0f), 0.65f, 0.36f)};
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, painter] : painters_) out.push_back(name);
  return out;
}

void SpriteLibrary::clearCache() {
  cache_.clear();
  ++generation_;
}

}  // namespace tessalo::render
