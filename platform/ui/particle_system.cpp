// Particle simulation and drawing.
#include "platform/ui/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;

namespace {

// Simulates bursts and streams of particles and draws them as sprite quads. Living systems
// register themselves in a shared list, from which all() picks the active ones. play() and stop()
// switch the emitting and playing flags, emit() adds particles up to a cap, update() moves and
// ages them, and populate() turns the survivors into a single draw item. Emitting can end before
// playing does, so particles already in the air live out their time.
std::vector<ParticleSystem*>& registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}

}  // namespace

ParticleSystem::ParticleSystem() {
  detail::addFramePasses();
  raycastTarget = false;
  registry().push_back(this);
}

ParticleSystem::~ParticleSystem() { std::erase(registry(), this); }

// Leaves the list at destruction, before the object itself is freed; the destructor's erase then
// finds nothing, which is harmless.
void ParticleSystem::onDestroy() { std::erase(registry(), this); }

std::vector<ParticleSystem*> ParticleSystem::all() {
  std::vector<ParticleSystem*> out;
  for (ParticleSystem* p : registry()) {
    if (p->isActiveAndEnabled() && !p->isDestroying()) out.push_back(p);
  }
  return out;
}

bool ParticleSystem::underCanvas() const { return gameObject()->getComponentInParent<Canvas>() != nullptr; }

void ParticleSystem::awake() {
  // Seeded from the object's id unless a seed is given: runs repeat exactly, headless included.
  random_.seed(useAutoRandomSeed ? static_cast<std::uint32_t>(instanceId()) * 2654435761u : randomSeed);
  // Starts this system alone; one on a child decides by its own playOnAwake.
  if (playOnAwake) play(false);
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F f) {
  f(*this);
  if (!withChildren) return;
  for (engine::GameObject* child : gameObject()->children()) {
    for (ParticleSystem* p : child->getComponentsInChildren<ParticleSystem>(true)) f(*p);
  }
}

void ParticleSystem::play(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    // A paused system just resumes, with its time and particles kept and no new burst.
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    // Playing again while still emitting changes nothing. After stop() it restarts, and particles
    // still alive stay.
    if (p.playing_ && p.emitting_) return;
    // Reseeding at each start makes a fixed seed give the same random sequence every time; an
    // automatic seed carries its sequence on.
    if (!p.useAutoRandomSeed) p.random_.seed(p.randomSeed);
    p.playing_ = true;
    p.emitting_ = true;
    p.time_ = 0.0f;
    p.emitCarry_ = 0.0f;
    p.emit(p.burstCount);
  });
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
  forTree(withChildren, [behavior](ParticleSystem& p) {
    p.emitting_ = false;
    // Without this, update() would keep returning early and the remaining particles would hang in
    // place instead of dying out.
    p.paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
      p.particles_.clear();
      p.playing_ = false;
    }
  });
}

void ParticleSystem::clear(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::pause(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    // Limited to playing systems, since a pause flag on an idle one would make the next play()
    // clear the flag and start nothing.
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::emit(int count) {
  const bool canvas = underCanvas();
  const float unit = canvas ? 1.0f : 0.01f;  // the defaults are canvas-sized
  // The cap cuts a burst short: with 95 alive and a maximum of 100, a burst of 20 adds 5.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The order of the random draws is part of the result: moving or adding one changes what a
    // given seed produces.
    const float angle = random_.range(0.0f, 2.0f * core::kPi);
    const float speed = startSpeed * unit * random_.range(0.35f, 1.0f);
    Particle p;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = startLifetime * random_.range(0.7f, 1.0f);
    p.size = startSize * unit * random_.range(0.6f, 1.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  if (!playing_ || paused_) return;
  const float dt = engine::Time::deltaTime() * simulationSpeed;
  time_ += dt;
  if (emitting_) {
    if (time_ >= duration) {
      // A duration of zero ends emission even with loop set, which also keeps zero out of fmod.
      if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
    // Tested again because the block above may just have ended emission.
    if (emitting_ && rateOverTime > 0.0f) {
      // Carries the fraction between frames so low rates still emit: a rate of 10 at 0.016 seconds
      // adds 0.16 a frame, giving one particle on the seventh frame with 0.12 left over.
      emitCarry_ += rateOverTime * dt;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      emit(n);
    }
  }
  // The factor of 100 between canvas and world matches the scaling in emit().
  const float g = gravityModifier * 9.81f * (underCanvas() ? 100.0f : 1.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= g * dt;
    // The power makes drag independent of frame rate: 40% of the speed is left after one second,
    // whether taken in one step or many.
    p.velocity *= std::pow(0.4f, dt);  // air drag: bursts slow down as they spread
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Playing ends when emission is over and the last particle has gone, not when stop() is called.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::populate(DrawContext& ctx) {
  if (particles_.empty()) return;
  render::DrawItem item;
  item.clip = ctx.clip;
  item.sprite = render::SpriteLibrary::instance().get(sprite);
  const core::Color base = drawColor() * startColor;
  float sizeSum = 0.0f;
  for (const Particle& p : particles_) {
    // Runs from 0 at birth towards 1 at the end of life; a zero lifetime counts as finished and
    // avoids the division.
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    core::Color c = base;
    // Fades slowly at first and faster later: at half life 75% of the alpha is left.
    c.a *= ctx.alpha * (1.0f - t * t);
    // Half the side of the quad, which shrinks to half its size over its life: size 20 at half
    // life gives 20 * 0.75 * 0.5 = 7.5.
    const float h = p.size * (1.0f - 0.5f * t) * 0.5f;
    sizeSum += h * 2.0f;
    // Each corner is transformed separately, so rotation and scale of the object reach the quad.
    const Vector2 a = ctx.toScreen({p.position.x - h, p.position.y - h, 0});
    const Vector2 b = ctx.toScreen({p.position.x - h, p.position.y + h, 0});
    const Vector2 cc = ctx.toScreen({p.position.x + h, p.position.y + h, 0});
    const Vector2 d = ctx.toScreen({p.position.x + h, p.position.y - h, 0});
    const render::Vertex va{a, c, {0, 1}}, vb{b, c, {0, 0}}, vc{cc, c, {1, 0}}, vd{d, c, {1, 1}};
    // Two triangles share the diagonal from a to cc, written out as six vertices because the item
    // has no index list here.
    item.vertices.insert(item.vertices.end(), {va, vb, vc, va, vc, vd});
  }
  if (item.sprite && item.sprite->size().x > 0.0f) {
    // One item has one scale, so the mean particle width stands for all: mean 16 at 2 pixels per
    // unit with a sprite 64 wide gives 0.5. The early return above rules out a division by zero.
    item.pixelScale = ctx.pixelsPerUnit * (sizeSum / static_cast<float>(particles_.size())) / item.sprite->size().x;
  }
  ctx.list->items.push_back(std::move(item));
}

}  // namespace tessalo::ui
