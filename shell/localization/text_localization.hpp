// A text element that shows the interface text of its key, with numbers or words put in.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::shell {

// Sits on the object of a ui::Text. It writes the text once when it first starts and again on
// every SetInsertStrings; a screen that changes `key` later calls RefreshText itself.
class TextLocalization final : public engine::Component {
 public:
  std::string key;
  std::vector<std::string> insertStrings;

  // Shows GetText(key); with at least one insert the text is a composite format ("{0}" the first
  // insert), without any it is shown as it stands, a "{0}" in it included.
  void RefreshText();
  void SetInsertStrings(std::vector<std::string> strings);
  ui::Text* text() const { return text_; }

 protected:
  void awake() override;
  void start() override;

 private:
  ui::Text* text_ = nullptr;
};

}  // namespace tessalo::shell
