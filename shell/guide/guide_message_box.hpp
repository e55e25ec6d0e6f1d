// GuideMessageBox: the tutorial's rounded message box with its text block and optional button.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Button;
class LayoutElement;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class PopBoxTextNormal;

class GuideMessageBox final : public engine::Component {
 public:
  std::string preTextNormal = "Prefabs/Pre_PopBoxTextNormal";
  engine::Handle<ui::Button> button;
  engine::Handle<ui::RectTransform> rect;
  engine::Handle<ui::RectTransform> rectMessage;  // the message area; its layout element sets the width
  engine::Handle<ui::RectTransform> rectButton;
  engine::Handle<PopBoxTextNormal> message;

  // Shows the button with the text of `key` and adds the click handler.
  GuideMessageBox* SetButtonWithKey(const std::string& key, std::function<void()> onClick);
  GuideMessageBox* SetButton(const std::string& text, std::function<void()> onClick);
  GuideMessageBox* SetMessage(const std::string& text);
  GuideMessageBox* SetMessageKey(const std::string& key);
  // The preferred width of the message area, canvas units.
  GuideMessageBox* SetWidth(float width);
  // A text block made in the message area from the shared text-block template.
  PopBoxTextNormal* AddTextBlock();

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
