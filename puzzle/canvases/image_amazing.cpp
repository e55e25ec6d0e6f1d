// The praise image's fade.
#include "puzzle/canvases/image_amazing.hpp"

#include "platform/engine/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::puzzle {

// Shows and hides the praise image through one shared target: Display and Disappear set
// targetAlpha, and update eases the group's alpha toward it.
void ImageAmazing::awake() {
  if (!group) group = getComponent<ui::CanvasGroup>();
}

void ImageAmazing::Display() {
  core::Color colour = shell::ControlMain::blockSelectColorByLevel();
  if (auto* graphic = getComponentInChildren<ui::Graphic>(true)) {
    // The level colour's own alpha is replaced, so the graphic keeps its opacity and only the
    // group does the fading.
    colour.a = graphic->alpha();
    graphic->setColor(colour);
  }
  targetAlpha = 1.0f;
}

void ImageAmazing::Disappear() {
  targetAlpha = 0.0f;
}

void ImageAmazing::update() {
  if (!group) return;
  group->alpha =
      shell::dampedStep(group->alpha, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
}

}  // namespace tessalo::puzzle
