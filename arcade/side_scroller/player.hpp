// The side-scroller's player: runs, flips, jumps between floor contacts, dashes on a meter drawn as an
// immediate-mode bar, throws boulders from high ground, and reacts to what it touches by tag.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/ui/immediate_gui.hpp"

namespace tessalo::audio {
class AudioSource;
}
namespace tessalo::physics2d {
class Rigidbody2D;
}
namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::side_scroller {

class GPlayer final : public engine::Component, public physics2d::ContactHandler2D, public ui::GuiDrawer {
 public:
  // Units per second; the dash sets 24 or 12.
  float speed = 8.0f;
  bool facingRight = true;
  int jumps = 0;
  int maxJumps = 2;
  float dashMeter = 1.0f;
  bool canRegenDash = false;
  int score = 0;
  engine::Handle<ui::Text> scoreText;
  engine::Handle<audio::AudioSource> efxSource;
  std::string jumpSound = "SoundIn";
  engine::Handle<physics2d::Rigidbody2D> rb2d;
  // The thrown boulder's template path; empty: no throws.
  std::string boulder;
  engine::Handle<engine::GameObject> boulderSpawnPoint;
  // The dash bar's place and size in reference pixels (scaled to the screen), and its two textures.
  core::Vector2 pos{10.0f, 40.0f};
  core::Vector2 size{60.0f, 20.0f};
  std::string progressBarEmpty = "ss_bar_empty";
  std::string progressBarFull = "ss_bar_full";

  void GameOver();
  void UpdateScore(engine::GameObject* g);
  void Jump();
  void Flip();
  void ThrowBoulder();
  void PlaySingle(const std::string& clip);

  // The smoothed "Horizontal" axis the run used this frame.
  float horizontal() const { return horizontal_; }

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;
  void onTriggerEnter2D(physics2d::Collider2D& other) override;
  void onTriggerStay2D(physics2d::Collider2D& other) override;
  // The dash bar.
  void onGUI() override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;

 private:
  void dashStep();
  void levelSkip();
  void touched(engine::GameObject* other, bool trigger);

  bool enabledOnce_ = false;
  float horizontal_ = 0.0f;
};

}  // namespace tessalo::arcade::side_scroller
