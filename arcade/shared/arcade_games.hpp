// The arcade's catalogue: each game built so far, with its screen, the modules it runs on and its scenes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/registry.hpp"

namespace tessalo::arcade {

struct ArcadeGame final {
  std::string id;     // as typed after the program's name: "jumper"
  std::string title;  // for the usage text
  engine::ReferenceScreen screen;
  bool physics2d = false;  // runs on the 2D world
  bool physics3d = false;  // runs on the 3D world
  // Registers the game's scenes (the first one opens first) and sets the global state the game writes
  // (time scale, gravity, multi-touch) to what it expects at its start.
  std::function<void(engine::Registry&)> registerScenes;
};

// In the order `--list` names them.
const std::vector<ArcadeGame>& arcadeGames();
// Null for an id no game has.
const ArcadeGame* findArcadeGame(std::string_view id);

}  // namespace tessalo::arcade
