// The animated theme of a background object: display, drop and disappear through its animator and
// its particle objects.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Animator;
}

namespace tessalo::shell {

class ThemeFade final : public engine::Component {
 public:
  // The template every background is made from (a full-screen image with this component).
  static constexpr const char* kTemplate = "Prefabs/Pre_Background";
  // Registers kTemplate; the scenes call it before the first background is made.
  static void RegisterTemplate();

  std::vector<engine::Handle<engine::GameObject>> particleSystems;
  engine::Handle<ui::Animator> anim;

  void Display();
  void DisplayNow();
  void Disappear();
  void Drop();
  void Destroy();
  void ToDisplay();

 protected:
  void awake() override;

 private:
  void playParticles();
  void stopParticles();
};

}  // namespace tessalo::shell
