// The scrolling road: buildings, street pieces and lane objects that run towards +z and, past their
// limit, make their successor and go; the score, the best score and the two menus.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::dragon_dodge {

// What a road piece is: its speed along its own forward axis, its limit and its successor's place.
struct PieceRule final {
  float speed;
  float limit;       // replaced once the tested z is above this
  float turnDegrees;  // of the successor, about the vertical
};

// A piece moves `speed` x frame time along its forward axis each frame; once the tested object's z
// is past the limit it makes its successor and destroys its own object. Buildings come from the
// factory the scene registers under the template's name; the street, the road and the lane object
// are engine copies of the live object, carrying their current values (addRoadCopyRules).
class RoadPiece : public engine::Component {
 public:
  float speed = 0.0f;
  int n = 0;  // the last draw (building template or lane)
  engine::Handle<engine::GameObject> tested;  // the object whose z is tested (itself when empty)

 protected:
  void update() override;
  virtual float limit() const = 0;
  virtual bool past(float z) const { return z > limit(); }
  virtual void makeSuccessor() = 0;
};

class LeftBlgGeneration final : public RoadPiece {
 public:
  LeftBlgGeneration() { speed = -100.0f; }

 protected:
  float limit() const override { return 225.0f; }
  void makeSuccessor() override;
};

class RightBlgGeneration final : public RoadPiece {
 public:
  RightBlgGeneration() { speed = 100.0f; }

 protected:
  float limit() const override { return 225.0f; }
  void makeSuccessor() override;
};

// Tests `theStreet`; it is replaced on the first frame past 265, where a two-unit window
// (265 to 267) would be stepped over by any frame longer than 1/45 s and leave the piece for ever.
class StreetGeneration final : public RoadPiece {
 public:
  StreetGeneration() { speed = -90.0f; }

 protected:
  float limit() const override { return 265.0f; }
  void makeSuccessor() override;
};

class movingstreets final : public RoadPiece {
 public:
  movingstreets() { speed = 120.0f; }

 protected:
  float limit() const override { return 599.0f; }
  void makeSuccessor() override;
};

class Obj_Tran_Gen final : public RoadPiece {
 public:
  Obj_Tran_Gen() { speed = 100.0f; }

 protected:
  float limit() const override { return 225.0f; }
  void makeSuccessor() override;
};

// Builds a copy of a piece's object (without its piece component) for the successor rules:
// "FullBuilding_1", "FullBuilding_2", "HalfBuildings_1", "TripleBuildings_1", "Street", "Road", "Lane".
using PieceFactory = std::function<engine::GameObject*(const std::string& kind)>;
void setPieceFactory(PieceFactory factory);
// How the copied pieces and the platform parts they are made of carry their values; once per run.
void addRoadCopyRules();

inline constexpr const char* kBuildingTemplates[4] = {"FullBuilding_1", "FullBuilding_2", "HalfBuildings_1",
                                                      "TripleBuildings_1"};
inline constexpr float kLanes[3] = {-5.8f, 5.0f, -0.4f};

// 10 points a second of game time, shown rounded half to even; the best score is kept under
// "HighScore", written (and flushed) when the truncated score beats it once the player is dead.
class ScoreScript final : public engine::Component {
 public:
  ScoreScript();
  float ratePoints = 10.0f;
  float scorePoints = 0.0f;
  ui::Text* currentScoreText = nullptr;
  ui::Text* GameOverScoreText = nullptr;
  engine::Handle<engine::GameObject> GAMEOVER_MENU;

  void SetHighScore();
  void DisplayScore();
  // The half-to-even rounding of the shown score: 12.5 gives "12", 13.5 "14".
  static std::string shown(float score);

 protected:
  void update() override;
};

class DisplayHighSchool final : public engine::Component {
 public:
  ui::Text* currentHighScore = nullptr;

 protected:
  void onEnable() override { update(); }
  void update() override;
};

class ScoreDisplayGameOver final : public engine::Component {
 public:
  ui::Text* currentScoreText = nullptr;
};

class MenuScript final : public engine::Component {
 public:
  enum class MenuStates { Main = 0, Options = 1, Highscore = 2 };
  MenuStates currentstate = MenuStates::Main;
  engine::Handle<engine::GameObject> mainMenu, optionsMenu, HighscoreMenu;

  void OnStartGame();
  void OnOptions();
  void OnHighScore();
  void OnBack();
  void OnExitGame() {}

 protected:
  void update() override;
};

// While the player is dead the game-over menu stays up and both pause panels stay hidden, whatever
// order the frame's steps run in.
class PauseMenu final : public engine::Component {
 public:
  enum class pauseStates { Pause = 0, NotPause = 1 };
  PauseMenu();
  pauseStates currentstate = pauseStates::NotPause;
  bool paused = false;
  engine::Handle<engine::GameObject> pauseMenu, nopauseMenu, GAMEOVER_MENU;

  void OnPauseGame();
  void OnUnpauseGame();
  void OnMainMenuGame();
  void OnRestartGame();

 protected:
  void update() override;
};

}  // namespace tessalo::arcade::dragon_dodge
