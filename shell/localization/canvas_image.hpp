// A screen's list of localised images, refreshed together.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

// Objects that carry an ImageLocalization; objects destroyed since they were listed are skipped.
class CanvasImage final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> images;

  void RefrenshImages();
};

}  // namespace tessalo::shell
