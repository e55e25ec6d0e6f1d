// The ending screen.
#include "arcade/side_scroller/congratulate.hpp"

#include <cmath>
#include <string>

#include "platform/engine/application.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/immediate_overlay.hpp"

namespace tessalo::arcade::side_scroller {

namespace overlay = ui::overlay;
using core::Color;
using core::Rect;

namespace {

// Draws the ending screen afresh on each onGUI call, from back to front: background, confetti,
// headings, buttons and their captions. Rectangles come from the screen size and the confetti from
// time and index alone, so no animation state is kept between calls. Button presses are remembered
// until the drawing is done and acted on last.
float left(int width) {
  return static_cast<float>(width / 2 - 100);
}

// A line of text centred in a rectangle, in the skin's font, over no box.
void centred(Rect rect, const std::string& text, int size, Color colour) {
  overlay::Skin skin;
  skin.fontSize = size;
  skin.textColor = colour;
  skin.boxColor = Color(0, 0, 0, 0);
  // The skin has to be set before the box, which takes its font size and colours from it.
  overlay::setSkin(skin);
  overlay::box(rect, text);
}

}  // namespace

Rect Congratulate::mainMenuRect(int width, int height) {
  // A 1920 x 1080 screen gives x 860, y 594, width 200 and height 108.
  return {left(width), 0.55f * static_cast<float>(height), 200.0f, 0.1f * static_cast<float>(height)};
}

Rect Congratulate::exitGameRect(int width, int height) {
  // At a height of 1080 this starts at 756, 54 pixels below the menu button's end at 702.
  return {left(width), 0.7f * static_cast<float>(height), 200.0f, 0.1f * static_cast<float>(height)};
}

void Congratulate::onGUI() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  // Sizes are given for a height of 1080: at 720 the 110 heading becomes 73.
  const float k = static_cast<float>(h) / 1080.0f;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  overlay::texture({0, 0, fw, fh}, backgroundTexture);
  // Confetti that drifts down the screen.
  const float t = static_cast<float>(engine::Time::time());
  const Color colours[] = {{1.0f, 0.75f, 0.2f, 1}, {0.4f, 0.8f, 1.0f, 1}, {1.0f, 0.45f, 0.55f, 1}, {0.55f, 0.9f, 0.4f, 1}};
  for (int i = 0; i < 36; ++i) {
    // Pieces stand 197 pixels apart and wrap at the screen's width: at 1920, piece 10 has its
    // middle at 1970 - 1920 = 50 and sways 40 to either side.
    const float x = std::fmod(static_cast<float>(i) * 197.0f + 40.0f * std::sin(t + static_cast<float>(i)), fw);
    // The index picks one of five fall speeds, from 60 to 132 pixels a second at a height of 1080.
    const float y = std::fmod(static_cast<float>(i) * 131.0f + t * (60.0f + static_cast<float>(i % 5) * 18.0f) * k, fh);
    overlay::box({x, y, 14 * k, 22 * k}, colours[i % 4]);
  }
  centred({0, 0.14f * fh, fw, 0.14f * fh}, "Congratulations!", static_cast<int>(std::lround(110 * k)), Color(1.0f, 0.85f, 0.3f, 1));
  centred({0, 0.32f * fh, fw, 0.08f * fh}, "The boss is beaten.", static_cast<int>(std::lround(60 * k)), Color::white());
  // Drawn with an empty style: only the textures show, their captions painted on them.
  const Rect menu = mainMenuRect(w, h), exit = exitGameRect(w, h);
  const bool toMenu = overlay::textureButton(menu, mainMenuButton, "Menu");
  const bool toExit = overlay::textureButton(exit, exitGameButton, "Exit");
  centred(menu, "Menu", static_cast<int>(std::lround(menu.height * 0.4f)), Color::white());
  centred(exit, "Exit", static_cast<int>(std::lround(exit.height * 0.4f)), Color::white());
  if (toMenu) engine::SceneManager::loadScene("MainMenu");
  if (toExit) engine::Application::quit();
}

}  // namespace tessalo::arcade::side_scroller
