// RandomSeed: gives each listed particle system its own seed, drawn once from the clock.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

// At creation a generator is seeded with the clock's tick count cut to 32 bits; each object's
// particle system has its automatic seed turned off and gets a seed in [0, 2^31 - 1).
class RandomSeed final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> particleSystems;

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
