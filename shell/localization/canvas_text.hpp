// A screen's list of localised texts, refreshed together.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

// Objects that carry a TextLocalization; objects destroyed since they were listed are skipped.
class CanvasText final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> texts;

  // Refreshes each listed text in list order.
  void RefreshTexts();
};

}  // namespace tessalo::shell
