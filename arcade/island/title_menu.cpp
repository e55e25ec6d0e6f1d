// The title menu.
#include "arcade/island/title_menu.hpp"

#include <sstream>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/messages.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/immediate_overlay.hpp"

namespace tessalo::arcade::island {

namespace overlay = ui::overlay;
using core::Color;
using core::Rect;

namespace {

// Draws the title menu anew on each GUI pass and turns clicks into scene changes. The string
// menuPage chooses between the main buttons and the instructions page. Play and Quit start a
// routine that beeps, waits kClickDelay and then loads a scene or quits; the 3D menu items follow
// the same steps through their own routine. The small components at the end load a fixed scene or
// run a template when told to.
void beepOn(engine::Component& c, const std::string& clip) {
  if (auto* source = c.getComponent<audio::AudioSource>()) source->playOneShot(clip);
}

// The overlay draws one line per label: a long text is broken at spaces to fit the width.
void wrappedLabel(Rect rect, const std::string& text, int size, Color colour) {
  // Glyph widths are estimated from the font size, as nothing is measured. At size 26 a width of
  // 760 allows 760 / 13.52, so 56 characters, and never fewer than 8 are allowed.
  const float perChar = static_cast<float>(size) * 0.55f;
  const std::size_t fits = static_cast<std::size_t>(std::max(8.0f, rect.width / (static_cast<float>(size) * 0.52f)));
  // Starting with one empty line keeps back() valid for the first word.
  std::vector<std::string> lines(1);
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The extra 1 is the joining space. A word longer than the limit is not split: it gets a line
    // of its own and runs over.
    if (!lines.back().empty() && lines.back().size() + 1 + w.size() > fits) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += w;
  }
  float y = rect.y;
  for (const std::string& line : lines) {
    const float width = static_cast<float>(line.size()) * perChar;
    // Centres each line by its estimated width: 51 characters at size 26 come to about 729, so in
    // a width of 760 the line starts some 15 pixels in.
    overlay::label({rect.x + (rect.width - width) * 0.5f, y}, line, size, colour);
    y += static_cast<float>(size) * 1.3f;
  }
}

}  // namespace

void MainMenuGUI::awake() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Turns the centre given in fractions into a top-left corner in pixels. On a 1280 by 720 screen,
  // x is 640 - 160 = 480 and y is 475.2 - 125 = 350.2. It is worked out once, so a later change of
  // screen size does not move the menu.
  menuAreaNormalized = {menuArea.x * w - menuArea.width / 2, menuArea.y * h - menuArea.height / 2, menuArea.width,
                        menuArea.height};
}

void MainMenuGUI::onGUI() {
  overlay::Skin skin;
  skin.fontSize = 34;
  skin.textColor = Color(1.0f, 0.97f, 0.88f, 1);
  skin.buttonFace = Color(0.09f, 0.32f, 0.36f, 0.92f);
  skin.buttonHeld = Color(0.95f, 0.55f, 0.2f, 0.95f);
  skin.boxColor = Color(0.02f, 0.1f, 0.14f, 0.6f);
  overlay::setSkin(skin);
  const float w = static_cast<float>(engine::Screen::width());
  // The title over the scene, outside the menu's group, dark against the evening sky.
  wrappedLabel({0, 40, w, 90}, "THE ISLAND", 84, Color(0.07f, 0.27f, 0.32f, 1));
  wrappedLabel({0, 140, w, 40}, "a first-person escape", 28, Color(0.12f, 0.2f, 0.24f, 1));
  overlay::beginGroup(menuAreaNormalized);
  if (menuPage == "main") {
    if (overlay::button(playButton, "Play")) startRoutine("ButtonAction", ButtonAction("Island"));
    if (overlay::button(instructionsButton, "Instructions")) {
      beepOn(*this, beep);
      menuPage = "instructions";
    }
    if (overlay::button(quitButton, "Quit")) startRoutine("ButtonAction", ButtonAction("quit"));
  } else if (menuPage == "instructions") {
    // The group is closed early because the instructions are placed in screen coordinates. It is
    // opened again for the Back button, which also gives the shared endGroup at the bottom its
    // partner.
    overlay::endGroup();
    // The label needs more room than the buttons: it is laid out across the menu's width and beyond.
    const Rect at{menuAreaNormalized.x + instructions.x, menuAreaNormalized.y + instructions.y, instructions.width,
                  instructions.height};
    overlay::box({at.x, at.y, at.width, at.height}, Color(0.02f, 0.1f, 0.14f, 0.78f));
    // One sentence a line: the text breaks after its "...".
    const std::string text = kInstructions;
    // The 3 keeps the dots with the first sentence. kInstructions has to contain "...": without
    // it, npos + 3 would wrap round to 2.
    const std::size_t cut = text.find("...") + 3;
    wrappedLabel({at.x, at.y + 14, at.width, 40}, text.substr(0, cut), 28, Color(1.0f, 0.86f, 0.45f, 1));
    wrappedLabel({at.x, at.y + 54, at.width, 40}, text.substr(cut), 26, Color(1.0f, 0.97f, 0.88f, 1));
    wrappedLabel({at.x, at.y + 110, at.width, 30}, "W A S D walk, the mouse or the arrows look, Space jumps", 22,
                 Color(0.7f, 0.95f, 1.0f, 1));
    wrappedLabel({at.x, at.y + 142, at.width, 30}, "click to throw coconuts at the coconut shy", 22,
                 Color(0.7f, 0.95f, 1.0f, 1));
    overlay::beginGroup(menuAreaNormalized);
    // Back takes the place of Quit, so it shares that button's rectangle.
    if (overlay::button(quitButton, "Back")) {
      beepOn(*this, beep);
      menuPage = "main";
    }
  }
  overlay::endGroup();
}

// The name is taken by value because the routine goes on after its caller has returned. "quit" is
// a reserved word here and cannot be used as a scene name.
engine::Routine MainMenuGUI::ButtonAction(std::string levelName) {
  beepOn(*this, beep);
  // Loading at once could cut the click short; the 0.35 second wait outlasts the 0.12 second beep.
  co_await engine::waitSeconds(kClickDelay);
  if (levelName != "quit") {
    engine::SceneManager::loadScene(levelName);
  } else {
    engine::Application::quit();
    core::Log::info("Have Quit");
  }
}

engine::Routine MainMenuGUI::fadeButtonAction(std::string levelName) {
  (void)levelName;
  beepOn(*this, beep);
  co_await engine::waitSeconds(kClickDelay);
  // The target is fixed by whoever answers the message, here Fader_In, and not by the argument.
  // Without a startObj the click only beeps.
  if (startObj) startObj->sendMessage("LetsBegin");
}

void MainMenuBtns::onPointerUp() { startRoutine(act()); }

engine::Routine MainMenuBtns::act() {
  beepOn(*this, beep);
  co_await engine::waitSeconds(kClickDelay);
  if (quitButton) {
    engine::Application::quit();
    core::Log::info("This part works");
  } else {
    engine::SceneManager::loadScene(levelToLoad);
  }
}

// Ties the message's text to the method; the string has to match the one sent by fadeButtonAction.
Fader_In::Fader_In() { engine::answerMessage(*this, "LetsBegin", &Fader_In::LetsBegin); }

void Fader_In::LetsBegin() { engine::SceneManager::loadScene("Island"); }

void Reloader::Relaod() { engine::SceneManager::loadScene("Menu"); }

void Fader::awake() {
  // A screen-sized rectangle about the origin, worked out and kept by nothing.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const Rect unused{-w / 2, -h / 2, w, h};
  (void)unused;
}

void Fader::LoadAnim() {
  // An unset template makes this do nothing.
  if (loadGui) loadGui();
}

}  // namespace tessalo::arcade::island
