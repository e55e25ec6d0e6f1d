// The ending screen.
#include "arcade/side_scroller/congratulate.hpp"

#include <cmath>
#include <string>

#include "platform/engine/application.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/immediate_overlay.hpp"

namespace tessalo::arcade::side_scroller {

namespace overlay = ui::overlay;
using core::Color;
using core::Rect;

namespace {

float left(int width) {
  return static_cast<float>(width / 2 - 100);
}

// About half a line's width, for centring: DejaVu's letters average 0.6 of the size.
float halfWidth(const std::string& text, int size) {
  return 0.3f * static_cast<float>(size) * static_cast<float>(text.size());
}

void centred(float centreX, float top, const std::string& text, int size, Color colour) {
  overlay::label({centreX - halfWidth(text, size), top}, text, size, colour);
}

// A pressable face: the button's own box under the texture's colour, a darker rim, its caption centred.
bool faceButton(Rect rect, Color face, const char* caption, float k) {
  overlay::box({rect.x - 4 * k, rect.y - 4 * k, rect.width + 8 * k, rect.height + 8 * k}, Color(0.05f, 0.04f, 0.1f, 1));
  const bool pressed = overlay::button(rect, "");
  overlay::box(rect, face);
  overlay::box({rect.x, rect.y, rect.width, rect.height * 0.35f}, Color(1, 1, 1, 0.18f));
  const int size = static_cast<int>(std::lround(rect.height * 0.38f));
  centred(rect.center().x, rect.center().y - static_cast<float>(size) * 0.6f, caption, size, Color::white());
  return pressed;
}

}  // namespace

Rect Congratulate::mainMenuRect(int width, int height) {
  return {left(width), 0.55f * static_cast<float>(height), 200.0f, 0.1f * static_cast<float>(height)};
}

Rect Congratulate::exitGameRect(int width, int height) {
  return {left(width), 0.7f * static_cast<float>(height), 200.0f, 0.1f * static_cast<float>(height)};
}

void Congratulate::update() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const float k = static_cast<float>(h) / 1080.0f;
  overlay::begin();
  overlay::box({0, 0, static_cast<float>(w), static_cast<float>(h)}, backgroundTexture);
  // Confetti that drifts down the screen.
  const float t = static_cast<float>(engine::Time::time());
  const Color colours[] = {{1.0f, 0.75f, 0.2f, 1}, {0.4f, 0.8f, 1.0f, 1}, {1.0f, 0.45f, 0.55f, 1}, {0.55f, 0.9f, 0.4f, 1}};
  for (int i = 0; i < 36; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 197.0f + 40.0f * std::sin(t + static_cast<float>(i)), static_cast<float>(w));
    const float y = std::fmod(static_cast<float>(i) * 131.0f + t * (60.0f + static_cast<float>(i % 5) * 18.0f) * k, static_cast<float>(h));
    overlay::box({x, y, 14 * k, 22 * k}, colours[i % 4]);
  }
  centred(w * 0.5f, 0.16f * h, "Congratulations!", static_cast<int>(std::lround(110 * k)), Color(1.0f, 0.85f, 0.3f, 1));
  centred(w * 0.5f, 0.32f * h, "The boss is beaten.", static_cast<int>(std::lround(60 * k)), Color::white());
  const bool toMenu = faceButton(mainMenuRect(w, h), mainMenuButton, "Menu", k);
  const bool toExit = faceButton(exitGameRect(w, h), exitGameButton, "Exit", k);
  overlay::end();
  if (toMenu) engine::SceneManager::loadScene("MainMenu");
  if (toExit) engine::Application::quit();
}

}  // namespace tessalo::arcade::side_scroller
