// The win confetti's five particle systems.
#include "shell/sound/control_particle.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/particle_system.hpp"

namespace tessalo::shell {

namespace {

// Plays and stops five particle systems as one set: Play and Stop walk the same five handles,
// passing over an empty handle or an object without a particle system, so a partly filled scene
// still works.
template <class F>
void each(const ControlParticle& c, F f) {
  for (const auto* h :
       {&c.ParticleSystem0, &c.ParticleSystem1, &c.ParticleSystem2, &c.ParticleSystem3, &c.ParticleSystem4}) {
    engine::GameObject* o = h->get();
    if (auto* ps = o ? o->getComponent<ui::ParticleSystem>() : nullptr) f(*ps);
  }
}

}  // namespace

ControlParticle::~ControlParticle() {
  // Clears the shared pointer only while it names this object, so the end of an older one leaves
  // its successor in place.
  if (Instance == this) Instance = nullptr;
}

void ControlParticle::awake() {
  Instance = this;
}

void ControlParticle::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ControlParticle::Play() {
  each(*this, [](ui::ParticleSystem& ps) { ps.play(); });
}

void ControlParticle::Stop() {
  each(*this, [](ui::ParticleSystem& ps) { ps.stop(); });
  each(*this, [](ui::ParticleSystem& ps) { ps.clear(); });
}

}  // namespace tessalo::shell
