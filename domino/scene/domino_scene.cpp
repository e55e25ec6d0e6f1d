// Building the scene "Domino".
#include "domino/scene/domino_scene.hpp"

#include "domino/scene/domino_pictures.hpp"
#include "domino/scene/domino_table.hpp"
#include "domino/scene/table_ui.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::domino {

namespace {

using core::Color;
using core::Vector2;
using ui::TextAnchor;
namespace tu = table_ui;

// Builds the table's fixed objects in one pass: the camera, the thin frame round the board, a
// canvas with the marks, texts and buttons, and last the object that runs the match. Pointers to
// the parts that change during play are gathered in a TableView and handed to the DominoTable
// component, which from then on fills the texts, switches parts on and off and reacts to the
// buttons. Nothing here holds match state; the labels start empty. registerDominoScenes ties the
// builder to the scene's name and registers the piece pictures the table will ask for.
const Color kGold{1.0f, 0.84f, 0.4f, 1.0f};
const Color kCream{0.98f, 0.96f, 0.9f, 1.0f};
constexpr float kTextHeight = 0.62f;

render::Camera* makeCamera() {
  auto* object = engine::GameObject::create("Main Camera");
  object->setTag("MainCamera");
  // Ten units in front of the plane z = 0. DominoTable::pointer converts clicks with a depth of 10
  // to land on that plane, so the two numbers must change together.
  object->transform()->setPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->addComponent<render::Camera>();
  camera->orthographic = true;
  // A first fit to the window; the table computes it again in each update, so a later change of
  // shape is followed.
  camera->orthographicSize = DominoTable::OrthographicSizeFor(render::Camera::aspect());
  camera->backgroundColor = Color(0.09f, 0.36f, 0.22f, 1.0f);
  return camera;
}

// The felt is the camera's clear colour (a picture or a quad over the whole table costs milliseconds
// a frame in the software renderer); the board's area is marked out by a thin frame.
void makeBoardFrame() {
  // Half sizes, so the frame measures 21.2 by 12.4 units. Both halves are below the table's
  // kHalfWidth and kHalfHeight, which keeps the frame in view for any window shape.
  const float halfW = 10.6f, halfH = 6.2f, line = 0.05f;
  const struct {
    const char* name;
    Vector2 at, size;
  } sides[] = {
      {"Board frame top", {0.0f, halfH}, {2.0f * halfW, line}},
      {"Board frame bottom", {0.0f, -halfH}, {2.0f * halfW, line}},
      {"Board frame left", {-halfW, 0.0f}, {line, 2.0f * halfH}},
      {"Board frame right", {halfW, 0.0f}, {line, 2.0f * halfH}},
  };
  for (const auto& side : sides) {
    auto* object = engine::GameObject::create(side.name);
    object->transform()->setPosition({side.at.x, side.at.y, 0.0f});
    auto* edge = object->addComponent<render::SpriteRenderer>();
    edge->size = side.size;
    edge->color = Color(0.16f, 0.5f, 0.32f, 1.0f);
  }
}

// The text starts empty because DominoTable::syncTexts copies the match's strings into it. The
// defaults suit the scores and the turn text; smaller or larger labels pass their own height.
ui::Text* makeLabel(const std::string& name, engine::GameObject* parent, Vector2 at, Vector2 size,
                    TextAnchor anchor, Color color, float height = kTextHeight, bool bold = true) {
  auto* object = tu::makeRect(name, parent, at, size);
  return tu::addText(object, "", height, color, bold, anchor);
}

// The disc sits on the outer object and the letters on a child of the same size. The outer object
// is returned, and it is the one the table shows and hides.
engine::GameObject* makeMark(const std::string& name, engine::GameObject* parent, Vector2 at,
                             const std::string& label, Color color) {
  auto* object = tu::makeRect(name, parent, at, {1.3f, 1.3f});
  tu::addImage(object, "circle", color, false);
  auto* text = tu::makeRect("Text", object, {0.0f, 0.0f}, {1.3f, 1.3f});
  tu::addText(text, label, 0.55f, Color::white(), true, TextAnchor::MiddleCenter);
  return object;
}

}  // namespace

// The view is filled step by step and given away at the end. A part left out stays null, which the
// table checks for before it uses it.
void buildDominoScene() {
  TableView view;
  view.camera = makeCamera();
  makeBoardFrame();
  ui::Canvas* canvas = tu::makeTableCanvas("Table texts", 20);
  engine::GameObject* root = canvas->gameObject();

  // Each seat's corner beside its own row: mark, score and the "+n" of its last score.
  view.P1 = makeMark("P1", root, {-11.6f, -8.0f}, "P1", Color(0.85f, 0.3f, 0.22f, 1.0f));
  // The second seat mirrors the first across the x axis: y 8 at the top against -8 at the bottom.
  // The scores and the updates below follow the same rule, so moving one seat's label means moving
  // its partner.
  view.P2 = makeMark("P2", root, {-11.6f, 8.0f}, "P2", Color(0.22f, 0.45f, 0.85f, 1.0f));
  view.scoreText1 =
      makeLabel("scoreText1", root, {-7.7f, -8.0f}, {5.8f, 0.9f}, TextAnchor::MiddleLeft, kCream);
  view.scoreText2 =
      makeLabel("scoreText2", root, {-7.7f, 8.0f}, {5.8f, 0.9f}, TextAnchor::MiddleLeft, kCream);
  // At -6.9 rather than -8, so the gain shows on the board's side of the score instead of on top
  // of it.
  view.P1update = makeLabel("P1update", root, {-8.2f, -6.9f}, {4.6f, 0.9f}, TextAnchor::MiddleLeft, kGold);
  view.P2update = makeLabel("P2update", root, {-8.2f, 6.9f}, {4.6f, 0.9f}, TextAnchor::MiddleLeft, kGold);
  // Just above the frame's top line at 6.2, clear of the board area.
  view.turnText = makeLabel("turnText", root, {0.0f, 6.65f}, {8.0f, 0.9f}, TextAnchor::MiddleCenter, kGold);
  // The round count and the second seat's wins share the upper right corner, 0.9 units apart; the
  // first seat's wins stand alone at the lower right, on that seat's side.
  view.Rounds = makeLabel("Rounds", root, {9.3f, 8.4f}, {6.4f, 0.8f}, TextAnchor::MiddleRight, kCream, 0.52f);
  view.P2Wins = makeLabel("P2Wins", root, {9.3f, 7.5f}, {6.4f, 0.8f}, TextAnchor::MiddleRight, kCream, 0.52f);
  view.P1Wins =
      makeLabel("P1Wins", root, {9.3f, -8.0f}, {6.4f, 0.8f}, TextAnchor::MiddleRight, kCream, 0.52f);

  // Before a mode is chosen: the name of the game and the two modes.
  view.title = tu::makeRect("Title", root, {0.0f, 3.2f}, {12.0f, 1.6f});
  // This wording is fixed, so the view keeps the object and not the text: the table only switches
  // it on and off, together with the two mode buttons.
  tu::addText(view.title, "Dominoes: all fives to 150", 1.0f, kGold, true, TextAnchor::MiddleCenter);
  view.playerVsGreedyButton = tu::makeButton("playerVsGreedyButton", root, {0.0f, 0.8f}, {9.6f, 1.7f},
                                             "button_green", "Player vs Greedy");
  view.greedyVsReinforcementButton = tu::makeButton("greedyVsReinforcementButton", root, {0.0f, -1.6f},
                                                    {9.6f, 1.7f}, "button_blue", "Greedy vs Win-ratio");

  // The end of a series: the winner and the two ways on, on a panel over the board.
  view.endPanel = tu::makeRect("End panel", root, {0.0f, 0.0f}, {11.0f, 5.2f});
  // Sliced drawing stretches the middle of the picture and leaves its corners undistorted at the
  // panel's size.
  tu::addImage(view.endPanel, "panel_dark", Color(1.0f, 1.0f, 1.0f, 0.92f), false)->type =
      ui::Image::Type::Sliced;
  view.winText =
      makeLabel("winText", view.endPanel, {0.0f, 1.2f}, {10.0f, 1.4f}, TextAnchor::MiddleCenter, kGold, 1.0f);
  view.playAgainButton = tu::makeButton("playAgainButton", view.endPanel, {-2.6f, -1.0f}, {4.6f, 1.5f},
                                        "button_green", "Play Again");
  view.mainMenuButton = tu::makeButton("mainMenuButton", view.endPanel, {2.6f, -1.0f}, {4.6f, 1.5f},
                                       "button_orange", "Main Menu");

  // The component's constructor seeds the random numbers and creates the match, so a match object
  // exists as soon as the component has been added.
  auto* host = engine::GameObject::create("GameController");
  auto* table = host->addComponent<DominoTable>();
  // Must come after the last view field is set: setView copies the struct and subscribes to the
  // buttons at once, so a pointer filled in later would not reach the table.
  table->setView(view);
}

void registerDominoScenes(engine::Registry& registry) {
  // Done before the scene is added, so that the picture names are known to the library by the time
  // a table can ask for them.
  DominoPictures::Register();
  registry.addScene(kDominoScene, buildDominoScene);
}

}  // namespace tessalo::domino
