// The jumper's values for the whole run: the best score, the player's name and hash text.
#pragma once

#include <string>

namespace tessalo::arcade::jumper {

class Data_Manager final {
 public:
  static int High_Score;
  static std::string Player_Name;
  static std::string Player_Hash;

  static int Get_HighScore() { return High_Score; }
  static void Set_HighScore(int value) { High_Score = value; }
  static const std::string& Get_PlayerName() { return Player_Name; }
  static void Set_PlayerName(std::string value) { Player_Name = std::move(value); }
  static const std::string& Get_PlayerHash() { return Player_Hash; }
  static void Set_PlayerHash(std::string value) { Player_Hash = std::move(value); }

  // Back to the values of a fresh start (tests).
  static void reset();
};

}  // namespace tessalo::arcade::jumper
