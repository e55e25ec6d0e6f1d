// The older tile banner: one ImageAnimation per tile, played one after another by timed calls.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

class ImageAnimation;

class ImageLanguageAnimation final : public engine::Component {
 public:
  void StartPlay();
  void StopPlay();
  void PlayImageAnimations();
  void StopImageAnimations();
  void PlayNow();
  void StopNow();

  std::vector<engine::Handle<ImageAnimation>> imageAnimations;
  int animationCount = 0;
};

}  // namespace tessalo::shell
