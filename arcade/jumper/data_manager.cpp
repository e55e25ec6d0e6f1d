// The jumper's run-wide values.
#include "arcade/jumper/data_manager.hpp"

namespace tessalo::arcade::jumper {

// Keeps the player's values in static storage, so they outlast scene changes until reset or
// overwritten.
int Data_Manager::High_Score = 0;
std::string Data_Manager::Player_Name;
std::string Data_Manager::Player_Hash;

void Data_Manager::reset() {
  High_Score = 0;
  Player_Name.clear();
  Player_Hash.clear();
}

}  // namespace tessalo::arcade::jumper
