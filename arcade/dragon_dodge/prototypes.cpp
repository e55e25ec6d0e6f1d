// The earlier players.
#include "arcade/dragon_dodge/prototypes.hpp"

#include <algorithm>
#include <string>

#include "arcade/dragon_dodge/dragon_play.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"

namespace tessalo::arcade::dragon_dodge {

using core::Vector3;
using engine::GameObject;

namespace {

constexpr float kFlatRows[3] = {-3.22f, -1.4f, 0.0f};
// One line of columns per row, indexed [row][column]. The columns draw together as the rows rise:
// 3.8, 3.22, then 2.42 to either side of the centre.
constexpr float kFlatColumns[3][3] = {{-3.8f, 0.0f, 3.8f}, {-3.22f, 0.0f, 3.22f}, {-2.42f, 0.0f, 2.42f}};

std::string text(Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// One jump on the flat grid from `cell`, or the line that says it goes nowhere.
void jump(engine::Transform& t, int cell, Swipe move) {
  // An object off the grid comes in as cell 0, for which moveCell also answers 0, so it stays
  // where it is and only the log line appears.
  const int to = moveCell(cell, move);
  if (to == 0) {
    core::Log::debug("no cell that way");
    return;
  }
  t.setPosition(flatCellPoint(to));
}

}  // namespace

// The flat grid lies in the x-y plane at z 0. Cell 8 is row 2, column 1, which is the origin, the
// same value an invalid cell gives; flatCellAt therefore reads an object at the origin as cell 8.
Vector3 flatCellPoint(int cell) {
  if (cell < 1 || cell > 9) return {};
  const int row = (cell - 1) / 3, column = (cell - 1) % 3;
  return {kFlatColumns[row][column], kFlatRows[row], 0.0f};
}

int flatCellAt(Vector3 p) {
  for (int cell = 1; cell <= 9; ++cell) {
    if (p == flatCellPoint(cell)) return cell;
  }
  return 0;
}

void BoxScriptV2Test::onEnable() {
  // Placed on the first enable only, so switching the object off and on again leaves the player on
  // its current cell.
  if (placed_) return;
  placed_ = true;
  transform()->setPosition(cellPoint(5, kPlayerHeight));
}

void BoxScriptV2Test::update() {
  if (player_is_dead) showGameOver(GAMEOVER_MENU, pauseMenu, nopauseMenu);
  const int target = arrowMove(cellAt(transform()->position(), kPlayerHeight));
  if (target == 0) return;
  // Ends the ease under way before starting the next; two running at once would both write the
  // transform and pull it towards different cells.
  stopRoutine("MoveToTarget");
  startRoutine("MoveToTarget", MoveToTarget(cellPoint(target, kPlayerHeight)));
}

engine::Routine BoxScriptV2Test::MoveToTarget(Vector3 dest) { return easeTo(*transform(), dest); }

engine::Routine BoxScriptV2Test::MoveObject(Vector3 source, Vector3 target, float overTime) {
  float elapsed = 0.0f;
  // Moves at constant speed: with overTime 2, an elapsed 0.5 puts it a quarter of the way. A time
  // of zero or less skips the loop, and so the division, and the line after it lands exactly on
  // the target.
  while (elapsed < overTime) {
    transform()->setPosition(source + (target - source) * (elapsed / overTime));
    elapsed += engine::Time::deltaTime();
    co_await engine::nextFrame();
  }
  transform()->setPosition(target);
}

engine::Routine BoxScriptV2Test::DelayTimer() { co_await engine::waitSeconds(0.5f); }

void BoxScriptV2Test::onTriggerEnter(physics3d::Collider& other) {
  if (audio::AudioSource* s = bike.get()) s->playOneShot("crash", 1.0f);
  // The other object's name is logged before it is destroyed. The flag set at the end is what
  // update() reads to bring up the game-over menu.
  GameObject* o = other.gameObject();
  core::Log::debug(o->name());
  GameObject::destroy(o);
  player_is_dead = true;
}

void BoxScript::onEnable() {
  if (placed_) return;
  placed_ = true;
  core::Log::debug("Start Object");
  transform()->setPosition(flatCellPoint(5));
}

void BoxScript::update() {
  const input::Input& in = input::Input::instance();
  // Read once, before the loop, so keys pressed in the same frame all start from this cell and the
  // last valid one wins: right and up from cell 5 jump to 6 and then to 8, not to 9.
  const int cell = flatCellAt(transform()->position());
  core::Log::debug(text(transform()->position()));
  const std::pair<input::KeyCode, Swipe> keys[] = {{input::KeyCode::RightArrow, Swipe::Right},
                                                   {input::KeyCode::LeftArrow, Swipe::Left},
                                                   {input::KeyCode::UpArrow, Swipe::Up},
                                                   {input::KeyCode::DownArrow, Swipe::Down}};
  const char* said[] = {"Right Pressed", "Left Pressed", "UP Pressed", "DOWN Pressed"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!in.getKeyDown(keys[i].first)) continue;
    jump(*transform(), cell, keys[i].second);
    core::Log::debug(said[i]);
  }
}

engine::Routine BoxScript::DelayTimer() { co_await engine::waitSeconds(0.5f); }

void BoxScriptSwipe::onEnable() {
  if (placed_) return;
  placed_ = true;
  transform()->setPosition(flatCellPoint(5));
}

void BoxScriptSwipe::update() {
  const input::Input& in = input::Input::instance();
  if (in.touchCount() == 0) return;
  const input::Touch t = in.getTouch(0);
  // Kept in a member because the touch ends in a later frame, where the distance is measured from
  // here.
  if (t.phase == input::TouchPhase::Began) start_ = t.position;
  if (t.phase != input::TouchPhase::Ended) return;
  const int cell = flatCellAt(transform()->position());
  const core::Vector2 d = t.position - start_;
  // Both tests use the cell read above, so a diagonal swipe past both limits ends on the sideways
  // cell. If that move would leave the grid, the vertical jump stands.
  if (std::fabs(d.y) > minSwipeDistY) jump(*transform(), cell, d.y > 0 ? Swipe::Up : Swipe::Down);
  if (std::fabs(d.x) > minSwipeDistX) jump(*transform(), cell, d.x > 0 ? Swipe::Right : Swipe::Left);
}

boxController::boxController() {
  for (int cell = 1; cell <= 9; ++cell) {
    const Vector3 p = flatCellPoint(cell);
    // Cells count from 1 and the array from 0. Only x and y are kept, since z is 0 for the whole
    // flat grid.
    positions[static_cast<std::size_t>(cell - 1)] = {p.x, p.y};
  }
}

}  // namespace tessalo::arcade::dragon_dodge
