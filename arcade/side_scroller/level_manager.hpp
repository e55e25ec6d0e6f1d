// The scene memory of the side-scroller: the level scene last started, for the game-over screen's retry.
#pragma once

#include <string>

namespace tessalo::arcade::side_scroller {

class LevelManager final {
 public:
  static std::string lastLevel;

  static void setLastLevel(const std::string& level) { lastLevel = level; }
  static const std::string& getLastLevel() { return lastLevel; }
  // Loads the scene named lastLevel.
  static void changeToPreviousLvl();
};

}  // namespace tessalo::arcade::side_scroller
