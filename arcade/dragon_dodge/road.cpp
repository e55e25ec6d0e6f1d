// Road pieces, score and menus.
#include "arcade/dragon_dodge/road.hpp"

#include <cmath>

#include "arcade/dragon_dodge/dragon_play.hpp"
#include "arcade/shared/copy_rules.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::dragon_dodge {

using core::Vector3;
using engine::GameObject;

namespace {

// Moves road pieces along and, once a piece's tested object passes its limit, creates the next
// piece before destroying the old one. Buildings are made by the registered factory and given a
// new component; streets and lane objects are cloned from the live object, which relies on
// addRoadCopyRules having run first. Score, menus and pause panels are polled each frame: button
// handlers store a state or load a scene, and the update methods turn that state into texts and
// visible panels. BoxSwingScriptV2::player_is_dead links them, saving the best score and
// overriding the pause panels.
PieceFactory& factory() {
  static PieceFactory f;
  return f;
}

template <class Piece>
GameObject* successor(const std::string& kind, Vector3 at, float turn) {
  // Without a factory, or when it returns null, no building follows, yet RoadPiece::update still
  // destroys the old one, so that side's chain ends there.
  if (!factory()) return nullptr;
  GameObject* o = factory()(kind);
  if (!o) return nullptr;
  o->transform()->setPosition(at);
  o->transform()->setRotation(core::Quaternion::euler({0, turn, 0}));
  o->addComponent<Piece>();
  return o;
}

// A copy of a live piece made by the engine: its components with their current values, its
// reference to itself pointing at the copy.
template <class Piece>
void copyPiece(const Piece& from, Piece& to, const engine::CopyMap& map) {
  to.speed = from.speed;
  to.n = from.n;
  to.tested = map.remap(from.tested);
}

// Gives null when the handle no longer leads to an object, so callers need no check of their own.
GameObject* copyOf(const engine::Handle<GameObject>& original, Vector3 at, float turn) {
  const GameObject* from = original.get();
  if (!from) return nullptr;
  GameObject* o = engine::Templates::instantiate(*from, at);
  if (o) o->transform()->setRotation(core::Quaternion::euler({0, turn, 0}));
  return o;
}

// Touches the object only when its state differs, so the update methods can call this every frame;
// an empty handle is skipped.
void show(const engine::Handle<GameObject>& o, bool active) {
  if (GameObject* g = o.get(); g && g->activeSelf() != active) g->setActive(active);
}

}  // namespace

void setPieceFactory(PieceFactory f) { factory() = std::move(f); }

void RoadPiece::update() {
  // Speed and turn work as a pair: a left building turned 180 degrees faces -z, and its speed of
  // -100 carries it towards +z, as +100 does for an unturned right one.
  transform()->translate(Vector3::forward() * (speed * engine::Time::deltaTime()));
  const GameObject* t = tested.get() ? tested.get() : gameObject();
  if (!past(t->transform()->position().z)) return;
  // The successor comes first because the copying pieces read their own live object and values,
  // which must still exist.
  makeSuccessor();
  GameObject::destroy(gameObject());
}

void LeftBlgGeneration::makeSuccessor() {
  // The bounds are the first and last index of kBuildingTemplates. From z -55 to the limit of 225
  // is 280 units, so a building lasts about 2.8 s at speed 100.
  n = gameDraw()(0, 3);
  successor<LeftBlgGeneration>(kBuildingTemplates[n], {27, 0, -55}, 180);
}

void RightBlgGeneration::makeSuccessor() {
  n = gameDraw()(0, 3);
  successor<RightBlgGeneration>(kBuildingTemplates[n], {-27, 0, -55}, 0);
}

// Needs `tested` to be set: the fallback to the piece's own object in update serves the limit test
// only.
void StreetGeneration::makeSuccessor() {
  // A copy of the tested street, which carries this piece along with it.
  copyOf(tested, {-1.6f, 1.8f, -50}, 180);
}

void movingstreets::makeSuccessor() { copyOf(gameObject(), {0, 0, -599}, 0); }

void Obj_Tran_Gen::makeSuccessor() {
  // Drawn before the copy is made, so copyPiece hands the new lane number on to the successor.
  n = gameDraw()(0, 2);
  copyOf(gameObject(), {kLanes[n], 1.5f, -200}, 0);
}

void addRoadCopyRules() {
  // The static initialiser runs its lambda on the first call only, so repeated calls register
  // nothing twice. Buildings need no rule here, since their successors are not copies.
  static const bool added = [] {
    addPlatformCopyRules();
    engine::Templates::copies<StreetGeneration>(copyPiece<StreetGeneration>);
    engine::Templates::copies<movingstreets>(copyPiece<movingstreets>);
    engine::Templates::copies<Obj_Tran_Gen>(copyPiece<Obj_Tran_Gen>);
    return true;
  }();
  (void)added;
}

ScoreScript::ScoreScript() {
  storage::PreferenceStore& prefs = storage::PreferenceStore::current();
  if (!prefs.hasKey("HighScore")) prefs.setInt("HighScore", 0);
}

std::string ScoreScript::shown(float score) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::to_string(static_cast<long long>(std::nearbyint(score)));
}

void ScoreScript::update() {
  scorePoints += ratePoints * engine::Time::deltaTime();
  const std::string text = shown(scorePoints);
  if (GameOverScoreText) GameOverScoreText->setText(text);
  if (currentScoreText) currentScoreText->setText(" Score: " + text);
  const GameObject* menu = GAMEOVER_MENU.get();
  // This holds on every frame after death, but SetHighScore returns early once the score is
  // stored, so the flush is not repeated for an unchanged score.
  if (BoxSwingScriptV2::player_is_dead || (menu && menu->activeInHierarchy())) SetHighScore();
}

void ScoreScript::SetHighScore() {
  storage::PreferenceStore& prefs = storage::PreferenceStore::current();
  // Truncated, unlike the shown text: 123.9 is displayed as 124 but stored as 123, and an equal
  // stored value is left alone.
  const int whole = static_cast<int>(std::trunc(scorePoints));
  if (whole <= prefs.getInt("HighScore", 0)) return;
  prefs.setInt("HighScore", whole);
  (void)prefs.flush();
}

void ScoreScript::DisplayScore() {
  if (currentScoreText) currentScoreText->setText(" Score: " + std::to_string(scorePoints));
}

void DisplayHighSchool::update() {
  if (currentHighScore) currentHighScore->setText(std::to_string(storage::PreferenceStore::current().getInt("HighScore", 0)));
}

void MenuScript::OnStartGame() {
  core::Log::debug("You pressed Start Game");
  engine::SceneManager::loadScene("NewGamePage");
  BoxSwingScriptV2::player_is_dead = false;
}

void MenuScript::OnOptions() {
  core::Log::debug("You pressed Options");
  currentstate = MenuStates::Options;
}

void MenuScript::OnHighScore() {
  core::Log::debug("You pressed Highscore");
  currentstate = MenuStates::Highscore;
}

void MenuScript::OnBack() {
  core::Log::debug("You pressed back to Main Menu");
  currentstate = MenuStates::Main;
}

void MenuScript::update() {
  show(mainMenu, currentstate == MenuStates::Main);
  show(optionsMenu, currentstate == MenuStates::Options);
  show(HighscoreMenu, currentstate == MenuStates::Highscore);
}

// The time scale is global and outlives a scene, so a new menu puts it back to full speed.
PauseMenu::PauseMenu() { engine::Time::setTimeScale(1.0f); }

void PauseMenu::OnPauseGame() {
  core::Log::debug("You pressed Pause");
  currentstate = pauseStates::Pause;
  engine::Time::setTimeScale(0.0f);
  paused = true;
}

void PauseMenu::OnUnpauseGame() {
  core::Log::debug("You pressed Unpause");
  currentstate = pauseStates::NotPause;
  engine::Time::setTimeScale(1.0f);
  paused = false;
}

void PauseMenu::OnMainMenuGame() {
  core::Log::debug("You pressed Pause");
  engine::SceneManager::loadScene("NewTitlePage");
  // The single-scene load already replaces the game scene: its unload asks for nothing more.
  engine::Time::setTimeScale(1.0f);
  paused = false;
}

void PauseMenu::OnRestartGame() {
  show(nopauseMenu, true);
  show(pauseMenu, false);
  show(GAMEOVER_MENU, false);
  core::Log::debug("You pressed Start Game");
  engine::SceneManager::loadScene("NewGamePage");
  // The flag is static and survives the scene load; left true, the new game would open on the
  // game-over menu.
  BoxSwingScriptV2::player_is_dead = false;
}

void PauseMenu::update() {
  // Death is tested first and returns, so it wins over currentstate, which keeps its value until
  // the flag is cleared.
  if (BoxSwingScriptV2::player_is_dead) {
    show(GAMEOVER_MENU, true);
    show(pauseMenu, false);
    show(nopauseMenu, false);
    return;
  }
  show(GAMEOVER_MENU, false);
  show(pauseMenu, currentstate == pauseStates::Pause);
  show(nopauseMenu, currentstate == pauseStates::NotPause);
}

}  // namespace tessalo::arcade::dragon_dodge
