// The particle system stand-in: play, stop, clear, pause, is playing, duration; drawn as a burst
// and stream of small soft sprites that fly out, fall with gravity and fade.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/graphic.hpp"

namespace tessalo::ui {

// Units are those of the space it lives in: canvas units under a canvas, world units elsewhere
// (then it draws through the main camera at sortingOrder, like a world sprite).
class ParticleSystem final : public Graphic {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  ParticleSystem();
  ~ParticleSystem() override;

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float startLifetime = 0.8f;
  float startSpeed = 450.0f;
  float startSize = 36.0f;
  core::Color startColor = core::Color::white();
  int burstCount = 24;          // particles at the start of each cycle
  float rateOverTime = 0.0f;    // particles per second while emitting
  int maxParticles = 200;
  float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards (x 100 under a canvas)
  float simulationSpeed = 1.0f;
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;
  int sortingOrder = 0;
  std::string sprite = "particle";

  void play(bool withChildren = true);
  void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void clear(bool withChildren = true);
  void pause(bool withChildren = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  void populate(DrawContext& context) override;
  bool underCanvas() const;

  static std::vector<ParticleSystem*> all();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Particle {
    core::Vector2 position;
    core::Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
  };
  void emit(int count);
  template <class F>
  void forTree(bool withChildren, F f);

  std::vector<Particle> particles_;
  core::Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
};

}  // namespace tessalo::ui
