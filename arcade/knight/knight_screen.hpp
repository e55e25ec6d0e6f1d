// The knight and aircraft game's screen: the red screen, the health slider, the stick, the two views'
// buttons, the switch, the crosshair, the minimap's frame, the fallen knight's panel; and the bindings
// of its buttons to the knight, the touch gun and the switch.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Button;
}

namespace tessalo::arcade::knight {

class CamSwitch;
class FallenScreen;
class GunAircraft;
class KnightController;

// The minimap's corner, upper right under the switch button, as fractions of the screen from the
// lower left; its frame on the screen follows from it.
inline constexpr core::Rect kMinimapRect{0.81f, 0.58f, 0.17f, 0.28f};

struct Screen final {
  engine::GameObject* attack = nullptr;
  engine::GameObject* run = nullptr;
  engine::GameObject* gun = nullptr;
  engine::GameObject* missile = nullptr;
  engine::GameObject* fallen = nullptr;
  ui::Button* rise = nullptr;
};

Screen makeScreen();
// The buttons' press, release and click bindings.
void bindScreen(const Screen& s, KnightController* knight, GunAircraft* gun, CamSwitch* camSwitch, FallenScreen* fallen);

}  // namespace tessalo::arcade::knight
