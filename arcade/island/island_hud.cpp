// The island's heads-up display.
#include "arcade/island/island_hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/island/island_play.hpp"
#include "arcade/island/title_menu.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/immediate_overlay.hpp"

namespace tessalo::arcade::island {

namespace overlay = ui::overlay;
using core::Color;

// Redraws the overlay on each onGUI call from current values: Inventory::charge lights the
// battery, and the screen size places the crosshair and the rescue panel. Boxes drawn later cover
// earlier ones, so backgrounds come first. RescueScreen::update gathers the time that its onGUI
// turns into a white fade, followed by the panel and a button that hands over to the Reloader on
// the same object.
void PowerMeterHud::onGUI() {
  const float x = 24, y = 24;
  overlay::box({x - 8, y - 8, 236, 86}, Color(0.02f, 0.08f, 0.12f, 0.6f));
  overlay::label({x, y - 2}, "Power cells " + std::to_string(std::min(Inventory::charge, kFullCharge)) + " / 4", 24,
                 Color(0.85f, 0.97f, 1.0f, 1));
  // The battery: a case, its tip, and a bar per cell.
  overlay::box({x, y + 32, 184, 36}, Color(0.75f, 0.82f, 0.86f, 1));
  overlay::box({x + 184, y + 42, 10, 16}, Color(0.75f, 0.82f, 0.86f, 1));
  overlay::box({x + 4, y + 36, 176, 28}, Color(0.06f, 0.1f, 0.14f, 1));
  // Each slot is 43 wide, a bar of 38 and a gap of 5. The fourth starts at x + 137 and ends at x +
  // 175, inside the case's inner edge at x + 180.
  for (int i = 0; i < kFullCharge; ++i) {
    const bool lit = i < Inventory::charge;
    overlay::box({x + 8 + 43.0f * static_cast<float>(i), y + 40, 38, 20},
                 lit ? Color(0.25f, 1.0f, 0.85f, 1) : Color(0.2f, 0.26f, 0.3f, 1));
  }
}

void MatchesHud::onGUI() {
  const float x = 24, y = 120;
  overlay::box({x - 8, y - 8, 236, 52}, Color(0.02f, 0.08f, 0.12f, 0.6f));
  overlay::box({x, y + 4, 44, 28}, Color(0.85f, 0.25f, 0.15f, 1));
  overlay::box({x + 6, y + 10, 32, 16}, Color(0.98f, 0.85f, 0.4f, 1));
  overlay::label({x + 56, y + 2}, "Matches", 26, Color(1.0f, 0.9f, 0.6f, 1));
}

void Crosshair::onGUI() {
  const float cx = static_cast<float>(engine::Screen::width()) / 2, cy = static_cast<float>(engine::Screen::height()) / 2;
  const Color c(1, 1, 1, 0.8f);
  // Each arm is 7 long and stops 3 short of the centre, leaving the aimed point uncovered.
  overlay::box({cx - 10, cy - 1, 7, 2}, c);
  overlay::box({cx + 3, cy - 1, 7, 2}, c);
  overlay::box({cx - 1, cy - 10, 2, 7}, c);
  overlay::box({cx - 1, cy + 3, 2, 7}, c);
}

void RescueScreen::update() { shown_ += engine::Time::deltaTime(); }

void RescueScreen::onGUI() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // With fadeSeconds at 2, one second gives half-opaque white; the clamp holds it at 1 from then
  // on, which lets the panel and button appear.
  const float a = std::clamp(shown_ / fadeSeconds, 0.0f, 1.0f);
  overlay::box({0, 0, w, h}, Color(1, 1, 1, a));
  if (a < 1.0f) return;
  overlay::box({0, h * 0.18f, w, h * 0.62f}, Color(0.05f, 0.3f, 0.4f, 0.92f));
  // Centred by the font's usual advance, a little over half its size.
  auto centred = [w](float y, const std::string& text, int size, Color colour) {
    // An estimate, not a measurement: "RESCUED!" has 8 characters, so at size 80 it counts as
    // 358.4 wide.
    const float width = static_cast<float>(text.size()) * static_cast<float>(size) * 0.56f;
    overlay::label({(w - width) / 2, y}, text, size, colour);
  };
  centred(h * 0.24f, "RESCUED!", 80, Color(1.0f, 0.86f, 0.45f, 1));
  centred(h * 0.42f, "Your signal fire was seen from the sea.", 30, Color::white());
  centred(h * 0.5f, "You were rescued. Well done!", 30, Color::white());
  overlay::Skin skin;
  skin.fontSize = 30;
  skin.buttonFace = Color(0.95f, 0.55f, 0.2f, 0.95f);
  overlay::setSkin(skin);
  if (overlay::button({w / 2 - 150, h * 0.62f, 300, 64}, "Back to the menu")) {
    if (auto* reloader = getComponent<Reloader>()) reloader->Relaod();
  }
}

}  // namespace tessalo::arcade::island
