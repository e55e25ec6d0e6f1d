// The domino scene's component: runs the match each frame with the mouse (or the script's taps) as
// its pointer, shows every piece of the hands and the board as a world sprite, and mirrors the
// match's texts and buttons. It keeps the whole table in view for any window shape.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "domino/match/game_controller.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::render {
class Camera;
}
namespace tessalo::ui {
class Button;
class Text;
}  // namespace tessalo::ui

namespace tessalo::domino {

// The parts of the scene the table writes to; set by the scene's builder.
struct TableView final {
  render::Camera* camera = nullptr;
  ui::Text *scoreText1 = nullptr, *scoreText2 = nullptr, *winText = nullptr, *turnText = nullptr;
  ui::Text *P1update = nullptr, *P2update = nullptr, *Rounds = nullptr, *P1Wins = nullptr, *P2Wins = nullptr;
  engine::GameObject *P1 = nullptr, *P2 = nullptr;
  ui::Button *playerVsGreedyButton = nullptr, *greedyVsReinforcementButton = nullptr;
  ui::Button *playAgainButton = nullptr, *mainMenuButton = nullptr;
  engine::GameObject* endPanel = nullptr;
  engine::GameObject* title = nullptr;
};

// The match as the table plays it (its board laid out at the table's scale); tests replay a run on it.
std::unique_ptr<GameController> MakeTableGame(std::function<double()> realTime);

class DominoTable final : public engine::Component {
 public:
  // The world rectangle that always stays in view: the board's folds, both hand rows and the texts.
  static constexpr float kHalfWidth = 12.8f;
  static constexpr float kHalfHeight = 9.9f;
  // Board pieces are drawn at the hands' scale.
  static constexpr float kBoardScale = 1.5f;

  // The smallest orthographic size that shows the table on a screen of this shape.
  static float OrthographicSizeFor(float aspect);

  DominoTable();

  GameController& game() { return *game_; }
  void setView(const TableView& view);
  // Piece objects on screen now, by piece serial.
  const std::map<std::uint64_t, engine::GameObject*>& pieceObjects() const { return pieces_; }

 protected:
  void update() override;

 private:
  void fitCamera();
  PointerFrame pointer() const;
  void syncPieces();
  void syncTexts();
  void logMatchEnds();

  std::unique_ptr<GameController> game_;
  TableView view_;
  std::map<std::uint64_t, engine::GameObject*> pieces_;
  int loggedMatches_ = 0;
  long long matchStartFrame_ = 0;
};

}  // namespace tessalo::domino
