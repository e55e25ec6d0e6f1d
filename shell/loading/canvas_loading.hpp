// The short second bar of the scene "Game": it fills on the first frame and then opens the main screen.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

class LoadingProgress;

class CanvasLoading final : public engine::Component {
 public:
  engine::Handle<LoadingProgress> progress;
  bool isFirstUpdate = true;

  void Destroy();

 protected:
  void update() override;
};

}  // namespace tessalo::shell
