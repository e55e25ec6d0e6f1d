// What the two views share: the switch between the knight's and the aircraft's camera with their
// buttons and sounds, the minimap camera over the knight, and the skeletons' health bars that face
// whichever camera is in use.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::render {
class Camera;
}
namespace tessalo::ui {
class Button;
}

namespace tessalo::arcade::knight {

// A health bar's filled part (a thin box): it shrinks toward the bar's left end with the fill.
class BarFill final : public engine::Component {
 public:
  float fillAmount() const { return fill_; }
  void setFillAmount(float amount);

 protected:
  void awake() override;

 private:
  float fill_ = 1.0f;
  float fullWidth_ = 1.0f;
  float left_ = -0.5f;
};

class CameraFacingBillboard final : public engine::Component {
 public:
  engine::GameObject* knight = nullptr;
  engine::GameObject* wrapAircraftCamera = nullptr;
  render::Camera* airCraftCamera = nullptr;

 protected:
  void start() override;
  void update() override;
};

class MinimapScript final : public engine::Component {
 public:
  engine::GameObject* knight = nullptr;

 protected:
  void start() override;
  void lateUpdate() override;
};

class CamSwitch final : public engine::Component {
 public:
  render::Camera* camKnight = nullptr;
  render::Camera* camAirCraft = nullptr;
  engine::GameObject* crosshair = nullptr;
  ui::Button* switchPlayerButton = nullptr;
  // Scene references.
  engine::GameObject* attackButton = nullptr;
  engine::GameObject* runfastButton = nullptr;
  engine::GameObject* gunButton = nullptr;
  engine::GameObject* missileButton = nullptr;

  void SwitchPlayerButtonClick();
  void CamAirCraftActive();
  void CamKnightActive();

 protected:
  void start() override;
};

}  // namespace tessalo::arcade::knight
