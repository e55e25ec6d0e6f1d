// The table: frame step, pieces on screen and texts.
#include "domino/scene/domino_table.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "domino/pieces/domino_random.hpp"
#include "domino/scene/domino_pictures.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::domino {

namespace {

// Runs the match once per frame and mirrors its state on the screen. An update fits the camera,
// steps the game with this frame's pointer, logs finished matches, then copies the pieces and
// texts out; the copying comes after the step so that the screen shows the state just reached.
// Input enters in two ways: clicks on the table through the pointer, and the mode and end buttons
// through callbacks into the game. The game owns the state, while the table keeps one scene object
// per piece, found by the piece's serial, from frame to frame.
constexpr int kPieceOrder = 10;
// One above the other pieces, so that a clicked piece is drawn over its neighbours.
constexpr int kRaisedPieceOrder = 11;

// Accepts null for a part the scene did not supply, and acts only when the state differs, so
// calling it every frame costs no repeated switching.
void show(engine::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->setActive(shown);
}

// Compares first, so that a string which has not changed is not set again in every frame.
void setText(ui::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->setText(value);
}

}  // namespace

std::unique_ptr<GameController> MakeTableGame(std::function<double()> realTime) {
  auto game = std::make_unique<GameController>(std::move(realTime));
  // Gives the game a board history at the table's scale of 1.5 before any play starts, so that the
  // board is laid out in the size it is drawn in.
  game->history = HistoryController(DominoTable::kBoardScale, 0.0f, 0.0f);
  return game;
}

float DominoTable::OrthographicSizeFor(float aspect) {
  // A zero aspect would make the division below infinite, so a window without a usable shape gets
  // the plain half height.
  if (aspect <= 0.0f) return kHalfHeight;
  // The larger need wins. At 16:9 the width needs 12.8 / 1.778 = 7.2, so the height's 9.9 decides;
  // in a square window the width needs 12.8 and decides. The two meet at an aspect of about 1.29.
  return std::max(kHalfHeight, kHalfWidth / aspect);
}

DominoTable::DominoTable() {
  // A seed from the settings repeats a run (tests, demonstrations); otherwise the random device.
  const long long seed = app::Settings::global().getInt("seed", -1);
  // A missing setting reads as -1, so 0 is a valid seed and any negative value means no fixed
  // seed. The seed is cut to 32 bits: 4294967296 gives the same run as 0.
  if (seed >= 0) {
    DominoRandom::seed(static_cast<std::uint32_t>(seed));
  } else {
    DominoRandom::seed(std::nullopt);
  }
  // Created after the seeding, so that what the match draws follows the chosen seed. The clock is
  // passed in as a function, which lets another caller of MakeTableGame supply its own time.
  game_ = MakeTableGame([] { return engine::Time::realtimeSinceStartup(); });
}

// Meant to be called once, with a complete view: each call adds a further subscription to the
// buttons, and a second one would run the action twice per click.
void DominoTable::setView(const TableView& view) {
  view_ = view;
  auto bind = [](ui::Button* button, std::function<void()> action) {
    if (button != nullptr) button->onClick.subscribe(std::move(action));
  };
  // The callbacks hold this and look up game_ when the click comes, so the table has to live as
  // long as the buttons can be clicked.
  bind(view_.playerVsGreedyButton, [this] { game_->PlayerVsGreedyButtonOnClick(); });
  bind(view_.greedyVsReinforcementButton, [this] { game_->GreedyVsReinforcementOnClick(); });
  bind(view_.playAgainButton, [this] { game_->PlayAgainButtonOnClick(); });
  bind(view_.mainMenuButton, [this] { game_->MainMenuButtonOnClick(); });
}

// Runs every frame because the window can change shape at any time.
void DominoTable::fitCamera() {
  if (view_.camera != nullptr) view_.camera->orthographicSize = OrthographicSizeFor(render::Camera::aspect());
}

PointerFrame DominoTable::pointer() const {
  const input::Input& in = input::Input::instance();
  PointerFrame frame;
  frame.down = in.getMouseButtonDown(0);
  frame.up = in.getMouseButtonUp(0);
  // The position is worked out only in a frame with a press or a release. Otherwise frame.world
  // keeps its default, so it means something only when down or up is set.
  if ((frame.down || frame.up) && view_.camera != nullptr) {
    const core::Vector3 screen = in.mousePosition();
    // The depth of 10 is the camera's distance from the plane z = 0, where the board frame lies.
    const core::Vector3 world = view_.camera->screenToWorldPoint({screen.x, screen.y, 10.0f});
    frame.world = {world.x, world.y};
  }
  return frame;
}

void DominoTable::update() {
  fitCamera();
  // The match moves on here, before the log and both syncs read it; a sync placed earlier would
  // show the previous frame's state.
  game_->Step(pointer());
  logMatchEnds();
  syncPieces();
  syncTexts();
}

void DominoTable::logMatchEnds() {
  const long long frame = engine::Time::frameCount();
  // The table's own count catches up with the game's, so a finished match is logged once however
  // many frames follow it.
  while (loggedMatches_ < game_->matchesFinished()) {
    ++loggedMatches_;
    core::Log::info("[Domino] match " + std::to_string(loggedMatches_) + " over after " +
                    std::to_string(frame - matchStartFrame_) + " frames: " + game_->lastMatchResult());
    // The next match is counted from here: ends at frames 600 and 1500 log 600 and 900. The first
    // count starts from frame 0, so it includes the wait for a mode to be chosen.
    matchStartFrame_ = frame;
    if (game_->seriesOver()) core::Log::info("[Domino] series over");
  }
}

void DominoTable::syncPieces() {
  // The serials seen in this pass. Whatever is in pieces_ but not in this set afterwards has left
  // the table and is removed below.
  std::set<std::uint64_t> live;
  for (const DominoRef& piece : game_->PiecesOnTable()) {
    live.insert(piece->serial());
    // A reference into the map: a new serial gets a null entry, and assigning to object below
    // stores the created object in the map itself.
    engine::GameObject*& object = pieces_[piece->serial()];
    if (object == nullptr) {
      object = engine::GameObject::create("Domino " + std::to_string(piece->smallerValue()) + "|" +
                                          std::to_string(piece->largerValue()));
      auto* renderer = object->addComponent<render::SpriteRenderer>();
      renderer->size = {Constants::dominoWidth, Constants::dominoHeight};
    }
    // Pieces only ever lie at quarter turns: each is drawn upright from its upright or its quarter-
    // turned picture, a half turn being both flips.
    const int turn = ((static_cast<int>(std::lround(piece->angle / 90.0f)) % 4) + 4) % 4;
    // turn is now 0 to 3, also for negative angles: -90 rounds to -1, and adding 4 before the
    // second remainder gives 3, the same as 270. Odd turns lie along x.
    const bool quarter = turn % 2 == 1;
    auto* renderer = object->getComponent<render::SpriteRenderer>();
    // Chosen anew each frame, since the picture a piece shows can change while its object stays
    // the same.
    renderer->setSprite(quarter ? DominoPictures::QuarterNameOf(piece->shownPicture())
                                : DominoPictures::NameOf(piece->shownPicture()));
    // The quarter picture is already lying down, so the sides are swapped here; otherwise it would
    // be squeezed into an upright shape.
    renderer->size = quarter ? core::Vector2{Constants::dominoHeight, Constants::dominoWidth}
                             : core::Vector2{Constants::dominoWidth, Constants::dominoHeight};
    // A turn of 2 is the upright picture with both flips, and 3 is the quarter picture with both,
    // since 270 = 90 + 180. No rotation is set on the transform.
    renderer->flipX = renderer->flipY = turn >= 2;
    renderer->sortingOrder = piece->isClicked ? kRaisedPieceOrder : kPieceOrder;
    engine::Transform* t = object->transform();
    t->setPosition(piece->position);
    t->setLocalScale({piece->scale, piece->scale, 1.0f});
  }
  // The iterator moves on in one of two ways: by a plain step for a piece still on the table, or
  // to the successor that erase returns. The object is destroyed first, because its pointer is
  // gone once the entry is erased.
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    if (live.contains(it->first)) {
      ++it;
      continue;
    }
    engine::GameObject::destroy(it->second);
    it = pieces_.erase(it);
  }
}

void DominoTable::syncTexts() {
  const MatchTexts& texts = game_->texts;
  const MatchScreen& screen = game_->screen;
  setText(view_.scoreText1, texts.scoreText1);
  setText(view_.scoreText2, texts.scoreText2);
  setText(view_.winText, texts.winText);
  setText(view_.turnText, texts.turnText);
  setText(view_.P1update, texts.P1update);
  setText(view_.P2update, texts.P2update);
  setText(view_.Rounds, texts.Rounds);
  setText(view_.P1Wins, texts.P1Wins);
  setText(view_.P2Wins, texts.P2Wins);
  // Set in every frame, apart from setText, because the alpha is worked out from the time the text
  // was set and can change while the string stays the same.
  if (view_.P1update != nullptr)
    view_.P1update->setAlpha(static_cast<float>(game_->UpdateAlpha(texts.P1updateSetAt)));
  if (view_.P2update != nullptr)
    view_.P2update->setAlpha(static_cast<float>(game_->UpdateAlpha(texts.P2updateSetAt)));
  // The null check is needed here although show accepts null, because gameObject() is called on
  // the text before show is reached.
  if (view_.scoreText1 != nullptr) show(view_.scoreText1->gameObject(), screen.scoreTexts);
  if (view_.scoreText2 != nullptr) show(view_.scoreText2->gameObject(), screen.scoreTexts);
  if (view_.turnText != nullptr) show(view_.turnText->gameObject(), screen.turnText);
  show(view_.P1, screen.marks);
  show(view_.P2, screen.marks);
  if (view_.playerVsGreedyButton != nullptr)
    show(view_.playerVsGreedyButton->gameObject(), screen.modeButtons);
  if (view_.greedyVsReinforcementButton != nullptr)
    show(view_.greedyVsReinforcementButton->gameObject(), screen.modeButtons);
  // The title shares the flag of the mode buttons, so the three appear and vanish together.
  show(view_.title, screen.modeButtons);
  if (view_.playAgainButton != nullptr) show(view_.playAgainButton->gameObject(), screen.playAgainButton);
  if (view_.mainMenuButton != nullptr) show(view_.mainMenuButton->gameObject(), screen.mainMenuButton);
  // Either the play again button or a winner's text brings up the panel. The main menu button's
  // flag alone does not, although that button sits on the panel.
  show(view_.endPanel, screen.playAgainButton || !texts.winText.empty());
}

}  // namespace tessalo::domino
