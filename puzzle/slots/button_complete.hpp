// One found-word button: covers the slots of its word once the word is found, fading in as the
// word's letters land.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ButtonComplete final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_ButtonComplete";

  engine::Handle<engine::GameObject> image1, image2, text1;
  engine::Handle<ui::Text> text;  // child "TextButtonComplete"
  engine::Handle<ui::CanvasGroup> group;
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;
  engine::Handle<ui::Animator> anim;
  bool buttonEnable = true;
  int no = -1;

  void Show();
  void ShowNow();
  void ShowImmediate();
  void ToNormal();
  void Hide();
  void SetButtonEnable(bool flag) { buttonEnable = flag; }
  void SetNo(int n) { no = n; }
  void SetText(const std::string& word);

 protected:
  void awake() override;
  void update() override;

 private:
  void setInteractable(bool interactable);
};

}  // namespace tessalo::puzzle
