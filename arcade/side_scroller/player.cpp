// The side-scroller's player.
#include "arcade/side_scroller/player.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/side_scroller/facing.hpp"
#include "arcade/side_scroller/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/immediate_overlay.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::side_scroller {

using core::Vector3;
using engine::GameObject;
using input::Input;
using input::KeyCode;

namespace {

// The keyboard axis eases toward the keys at 3 a second and snaps to 0 when they reverse it.
constexpr float kAxisSensitivity = 3.0f;

// Drives the player frame by frame: update eases the axis, moves, turns and reads the jump, dash,
// throw and skip keys, then lateUpdate places the camera and refills the dash meter, and onGUI
// draws that meter. Physics contacts arrive separately and both enter callbacks end in touched,
// which picks the reaction by tag: restore the jumps, score, open a gate or load a scene. The dash
// keys are read after the move, so a changed speed counts from the next frame.
float smoothTowards(float current, float raw, float dt) {
  if (raw != 0.0f && current != 0.0f && (raw > 0.0f) != (current > 0.0f)) current = 0.0f;
  const float step = kAxisSensitivity * dt;
  if (current < raw) return std::min(current + step, raw);
  if (current > raw) return std::max(current - step, raw);
  return current;
}

void load(const char* scene) {
  engine::SceneManager::loadScene(scene);
}

}  // namespace

void GPlayer::awake() {
  LevelManager::setLastLevel(engine::SceneManager::activeScene().name);
}

// The lookups and resets run on the first enable only. Without the guard, switching the component
// off and on would wipe the score and hand back the jumps.
void GPlayer::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  efxSource = getComponent<audio::AudioSource>();
  rb2d = getComponent<physics2d::Rigidbody2D>();
  if (GameObject* text = GameObject::findWithTag("ScoreText")) scoreText = text->getComponent<ui::Text>();
  jumps = 0;
  score = 0;
  if (ui::Text* text = scoreText.get()) text->setText("Score: 0");
}

void GPlayer::update() {
  Input& in = Input::instance();
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->setFreezeRotation(true);

  const float raw = in.getAxisRaw("Horizontal");
  horizontal_ = smoothTowards(horizontal_, raw, engine::Time::deltaTime());
  // Toward the input whichever way the player faces: the own-frame step is mirrored back by the flip.
  const float step = horizontal_ * speed * engine::Time::deltaTime();
  // Facing left with the axis at -1, speed 8 and a 0.02 s frame, step is -0.16; it is passed as
  // +0.16, which the mirrored frame turns back into a move to the left.
  moveInOwnFrame(*transform(), {facingRight ? step : -step, 0.0f, 0.0f});

  const bool bothArrowsDown = in.getKeyDown(KeyCode::LeftArrow) && in.getKeyDown(KeyCode::RightArrow);
  // Turning follows the raw keys, not the eased axis, so it comes at once. With no key held raw is
  // 0 and the facing stays.
  if (!bothArrowsDown && ((raw < 0.0f && facingRight) || (raw > 0.0f && !facingRight))) Flip();

  // Counts jumps since the last floor contact: with maxJumps at 2 a third press does nothing until
  // touched sets jumps back to 0.
  if (in.getKeyDown(KeyCode::Space) && jumps < maxJumps) Jump();
  dashStep();
  if (in.getKeyUp(KeyCode::LeftAlt)) ThrowBoulder();
  if (in.getKeyUp(KeyCode::Y)) levelSkip();
}

void GPlayer::dashStep() {
  Input& in = Input::instance();
  if (in.getKey(KeyCode::LeftShift)) {
    if (dashMeter > 0.0f) {
      speed = 24.0f;
      // Taken once per frame, not scaled by time: a full meter lasts about 20 frames of dashing.
      dashMeter -= 0.05f;
    } else {
      speed = 12.0f;
      canRegenDash = true;
    }
  }
  // Letting go early also ends the dash and starts the refill, whatever is left in the meter.
  if (in.getKeyUp(KeyCode::LeftShift)) {
    speed = 12.0f;
    canRegenDash = true;
  }
}

// Goes one step along a fixed chain of scenes; in a scene outside it, such as BossScene, no name
// matches and the key does nothing.
void GPlayer::levelSkip() {
  const std::string& scene = engine::SceneManager::activeScene().name;
  if (scene == "PalloScene1") load("PalloScene2");
  if (scene == "PalloScene2") load("PalloScene3");
  if (scene == "PalloScene3") load("PalloScene4");
  if (scene == "PalloScene4") load("BossScene");
}

void GPlayer::lateUpdate() {
  if (render::Camera* camera = render::Camera::main()) {
    // Read after update has moved the player, so the camera does not trail by a frame. The 10
    // units along z keep it in front of the flat scene.
    const Vector3 at = transform()->position();
    camera->transform()->setPosition({at.x, at.y, at.z - 10.0f});
  }
  // Once allowed, refilling goes on until the meter reaches 1, even during a new dash, which then
  // costs a net 0.045 a frame. From 0.5 the refill takes about 100 frames.
  if (dashMeter < 1.0f && canRegenDash) {
    dashMeter += 0.005f;
  } else if (dashMeter >= 1.0f) {
    canRegenDash = false;
  }
}

void GPlayer::onGUI() {
  const engine::ReferenceScreen reference = engine::Screen::reference();
  // On a screen twice the reference width k is 2, so the bar at (10, 40) sized 60 by 20 is drawn
  // at (20, 80) sized 120 by 40. A reference width of 0 falls back to no scaling.
  const float k = reference.width > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(reference.width) : 1.0f;
  const core::Vector2 at = pos * k, whole = size * k;
  // The meter may run below 0 (a dash once refilling is allowed drains faster than it refills): only
  // the drawn fraction is held to 0..1.
  const float fraction = std::clamp(dashMeter, 0.0f, 1.0f);
  namespace overlay = ui::overlay;
  overlay::beginGroup({at.x, at.y, whole.x, whole.y});
  overlay::texture({0.0f, 0.0f, whole.x, whole.y}, progressBarEmpty);
  // The inner group cuts the full texture instead of squeezing it, which is why the texture below
  // keeps its whole width: at 0.5 the left half shows.
  overlay::beginGroup({0.0f, 0.0f, whole.x * fraction, whole.y});
  overlay::texture({0.0f, 0.0f, whole.x, whole.y}, progressBarFull);
  overlay::endGroup();
  overlay::endGroup();
  overlay::label({at.x, at.y + whole.y + 4.0f * k}, "DASH", static_cast<int>(std::lround(26.0f * k)),
                 core::Color(1.0f, 1.0f, 1.0f, 0.9f));
}

void GPlayer::GameOver() {
  load("GameOverMenu");
}

void GPlayer::UpdateScore(GameObject* g) {
  // A score object that reports a collision and a trigger in one step is counted once.
  if (g == nullptr || g->isDestroying()) return;
  GameObject::destroy(g);
  score += 1;
  if (ui::Text* text = scoreText.get()) text->setText("Score: " + std::to_string(score));
}

void GPlayer::Jump() {
  jumps += 1;
  PlaySingle(jumpSound);
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->addForce({0.0f, 300.0f});
}

void GPlayer::Flip() {
  facingRight = !facingRight;
  flip(*transform());
}

void GPlayer::ThrowBoulder() {
  GameObject* spawn = boulderSpawnPoint.get();
  // The height must be strictly above 5: at exactly 5 nothing is thrown.
  if (boulder.empty() || spawn == nullptr || !(transform()->position().y > 5.0f)) return;
  GameObject* thrown = engine::Templates::instantiate(boulder);
  if (thrown == nullptr) return;
  thrown->transform()->setPosition(spawn->transform()->position());
  thrown->transform()->setRotation(spawn->transform()->rotation());
}

void GPlayer::PlaySingle(const std::string& clip) {
  if (audio::AudioSource* source = efxSource.get()) {
    source->setClip(clip);
    source->play();
  }
}

void GPlayer::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  touched(collision.other->gameObject(), false);
}

void GPlayer::onTriggerEnter2D(physics2d::Collider2D& other) {
  touched(other.gameObject(), true);
}

// The floor and the deadly tags count only as solid contacts, the ports and the key only as
// triggers, and score objects as either.
void GPlayer::touched(GameObject* other, bool trigger) {
  const std::string& tag = other->tag();
  if (!trigger) {
    if (tag == "Floor") jumps = 0;
    if (tag == "FallCollider" || tag == "Boulder" || tag == "JalluPullo" || tag == "Boss") GameOver();
  }
  if (tag == "ScoreObject") UpdateScore(other);
  if (!trigger) return;
  if (tag == "Level2Port") load("PalloScene2");
  if (tag == "Level3Port") load("PalloScene3");
  if (tag == "Level4Port") load("PalloScene4");
  if (tag == "BossScene") load("BossScene");
  // The isDestroying check keeps a second report of the same key from taking another gate.
  if (tag == "Key" && !other->isDestroying()) {
    // The key touched goes, and the first gate there is, if any is left.
    if (GameObject* gate = GameObject::findWithTag("Gate")) GameObject::destroy(gate);
    GameObject::destroy(other);
  }
}

void GPlayer::onTriggerStay2D(physics2d::Collider2D& other) {
  if (!other.gameObject()->compareTag("Water") || !Input::instance().getKey(KeyCode::Space)) return;
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->addForce({0.0f, -35.0f});
}

}  // namespace tessalo::arcade::side_scroller
