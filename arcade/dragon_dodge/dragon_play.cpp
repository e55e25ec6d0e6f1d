// Swipes and moves on the grid, the dragon's slam and volley loop, fireballs and the movers.
#include "arcade/dragon_dodge/dragon_play.hpp"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"

namespace tessalo::arcade::dragon_dodge {

using core::Vector3;
using engine::GameObject;
using engine::Time;

// Moves the player between grid cells and runs the dragon's attacks against those cells. Touches
// and arrow keys yield a target cell, and a routine eases the player to it. The dragon's own
// routine picks a slam or a volley and waits for it to finish before choosing again. Both a
// trigger hit and a slam set this shared flag, which the player's update() reads to show the
// game-over menu and stop game time.
bool BoxSwingScriptV2::player_is_dead = false;

Draw& gameDraw() {
  // Both bounds are inclusive here, while range() excludes its upper one, hence hi + 1. The
  // returned reference lets a caller replace the draw.
  static Draw draw = [](int lo, int hi) { return core::Random::shared().range(lo, hi + 1); };
  return draw;
}

namespace {

void setActive(const engine::Handle<GameObject>& o, bool active) {
  // showGameOver() runs on each update after a death, so objects already in the wanted state are
  // left alone.
  if (GameObject* g = o.get(); g && g->activeSelf() != active) g->setActive(active);
}

void playOnce(const engine::Handle<audio::AudioSource>& source, const char* clip, float volume) {
  if (audio::AudioSource* s = source.get()) s->playOneShot(clip, volume);
}

// Made from a template by name at a point, turned half a turn about the vertical.
GameObject* spawn(const char* name, Vector3 at) {
  GameObject* o = engine::Templates::instantiate(name);
  if (!o) return nullptr;
  o->transform()->setPosition(at);
  o->transform()->setRotation(core::Quaternion::euler({0, 180, 0}));
  return o;
}

std::string text(Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void BoxSwingScriptV2::onEnable() {
  if (placed_) return;
  placed_ = true;
  transform()->setPosition(cellPoint(5, kPlayerHeight));
}

void showGameOver(const engine::Handle<GameObject>& gameOver, const engine::Handle<GameObject>& pause,
                  const engine::Handle<GameObject>& playing) {
  setActive(gameOver, true);
  setActive(pause, false);
  setActive(playing, false);
  Time::setTimeScale(0.0f);
}

int arrowMove(int cell) {
  // Read right, left, up, down, each against the same reading; the first that moves wins.
  const input::Input& in = input::Input::instance();
  const std::pair<input::KeyCode, Swipe> keys[] = {{input::KeyCode::RightArrow, Swipe::Right},
                                                   {input::KeyCode::LeftArrow, Swipe::Left},
                                                   {input::KeyCode::UpArrow, Swipe::Up},
                                                   {input::KeyCode::DownArrow, Swipe::Down}};
  for (const auto& [key, move] : keys) {
    if (!in.getKeyDown(key) || cell == 0) continue;
    // A target of 0 means no move, so the search goes on to the next pressed key.
    if (const int target = moveCell(cell, move)) return target;
  }
  return 0;
}

engine::Routine easeTo(engine::Transform& t, Vector3 dest) {
  while (true) {
    const Vector3 at = t.position();
    // Easing by fractions only approaches the target, so the last 0.01 is closed by hand. The
    // slam's position test needs this exact landing.
    if (Vector3::distance(at, dest) <= 0.01f) {
      t.setPosition(dest);
      co_return;
    }
    // At 60 frames per second this covers a third of the remaining gap each frame. The cap stops
    // frames longer than 0.05 s from overshooting.
    const float k = std::min(1.0f, 20.0f * Time::deltaTime());
    t.setPosition(at + (dest - at) * k);
    co_await engine::nextFrame();
  }
}

void BoxSwingScriptV2::update() {
  if (player_is_dead) showGameOver(GAMEOVER_MENU, pauseMenu, nopauseMenu);
  const Vector3 at = transform()->position();
  const int cell = cellAt(at, kPlayerHeight);
  int target = 0;
  const input::Input& in = input::Input::instance();
  for (const input::Touch& t : in.touches()) {
    switch (t.phase) {
      case input::TouchPhase::Began:
        isSwipe = true;
        fingerStartTime = static_cast<float>(Time::time());
        fingerStartPos = t.position;
        break;
      case input::TouchPhase::Canceled:
        isSwipe = false;
        break;
      case input::TouchPhase::Ended: {
        const Swipe s = classifySwipe(isSwipe, static_cast<float>(Time::time()) - fingerStartTime, fingerStartPos, t.position);
        // The first ended swipe that gives a move wins, and the arrow keys are read only if none
        // did.
        if (s != Swipe::None && cell != 0 && target == 0) target = moveCell(cell, s);
        break;
      }
      default:
        break;
    }
  }
  if (target == 0) target = arrowMove(cell);
  if (target != 0) startMove(target);
}

void BoxSwingScriptV2::startMove(int cell) {
  // Two easing routines would pull the player towards different cells, so the earlier one ends
  // first.
  stopRoutine("MoveToTarget");
  startRoutine("MoveToTarget", MoveToTarget(cellPoint(cell, kPlayerHeight)));
}

engine::Routine BoxSwingScriptV2::MoveToTarget(Vector3 dest) { return easeTo(*transform(), dest); }

void BoxSwingScriptV2::onTriggerEnter(physics3d::Collider& other) {
  playOnce(bike, "crash", 0.2f);
  GameObject* o = other.gameObject();
  core::Log::debug(o->name());
  GameObject::destroy(o);
  player_is_dead = true;
}

void DragonBehaviorScript::onEnable() {
  home_ = transform()->position();
  if (started_) return;
  started_ = true;
  startRoutine("chooseAttacks", chooseAttacks());
}

void DragonBehaviorScript::update() {
  // The dragon hovers: a slow bob on game time, so it stops with everything else.
  bob_ += Time::deltaTime();
  // Computed from home_ rather than the last position, so the bob cannot drift and stays within
  // 1.2 of home.
  transform()->setPosition(home_ + Vector3{0.0f, 1.2f * std::sin(bob_ * 1.7f), 0.0f});
}

engine::Routine DragonBehaviorScript::chooseAttacks() {
  while (looper) {
    n = gameDraw()(1, 4);
    core::Log::debug(std::to_string(n));
    if (n == 2 || n == 3) {
      core::Log::debug("loop");
      // Draws again without yielding, so the function behind gameDraw() must sooner or later
      // return 1 or 4.
      continue;
    }
    // The order matters: volley() overwrites n with cell numbers, and a leftover 1 would start a
    // slam if this test came second.
    if (n == 1) co_await tailSlam();
    if (n == 4) co_await volley();
  }
}

engine::Routine DragonBehaviorScript::tailSlam() {
  tailSlap();
  playOnce(dragon, "tailslam", 0.5f);
  co_await engine::waitSeconds(2.0f);
  for (int cell : {3, 6, 9}) spawn("redplane", cellPoint(cell, kMarkerHeight));
  co_await engine::waitSeconds(0.8f);
  for (int check = 0; check < 3; ++check) {
    // The handle is read again after each wait, since the player may be gone by then.
    const GameObject* p = player.get();
    if (p) {
      const Vector3 at = p->transform()->position();
      core::Log::debug(text(at));
      for (int cell : {3, 6, 9}) {
        // This accepts a distance below 0.00001, so a player still easing towards one of these
        // cells is not hit.
        if ((at - cellPoint(cell, kPlayerHeight)).sqrLength() < 1e-10f) {
          BoxSwingScriptV2::player_is_dead = true;
          core::Log::debug("YEA");
        }
      }
    }
    // The checks fall 2.8, 2.9 and 3.0 s into the slam, and the last wait brings it to about 5 s.
    co_await engine::waitSeconds(check < 2 ? 0.1f : 2.0f);
  }
  core::Log::debug("tail");
}

engine::Routine DragonBehaviorScript::volley() {
  core::Log::debug("fire");
  co_await engine::waitSeconds(1.0f);
  playOnce(dragon, "coil", 0.5f);
  co_await engine::waitSeconds(3.0f);
  playOnce(dragon, "roar", 0.4f);
  co_await engine::waitSeconds(1.0f);
  for (int shot = 0; shot < 6; ++shot) {
    fireShot();
    playOnce(dragon, "cannon", 0.3f);
    co_await engine::waitSeconds(0.5f);
  }
}

void DragonBehaviorScript::fireShot() {
  // One draw serves both spawns, so the marker lies under its own fireball.
  n = gameDraw()(1, 9);
  spawn("Fireball", cellPoint(n, kFireballHeight));
  spawn("redplane", cellPoint(n, kMarkerHeight));
}

void FireballScript::update() {
  if (transform()->position().y < 0.0f) GameObject::destroy(gameObject());
}

// The target is read once per enable; later updates ease towards that stored point.
void Lerping::onEnable() { destination = target(); }

void Lerping::update() {
  const Vector3 at = transform()->position();
  transform()->setPosition(at + (destination - at) * std::min(1.0f, speed * Time::deltaTime()));
}

}  // namespace tessalo::arcade::dragon_dodge
