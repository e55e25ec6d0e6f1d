// PopBoxTextNormal: one text block of a message box; its setters chain.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class TextLocalization;

class PopBoxTextNormal final : public engine::Component {
 public:
  static inline const std::string preTextNormalName = "Pre_PopBoxTextNormal";
  // The shared template, loaded again from the templates folder whenever a block is created.
  static inline std::string preTextNormal;

  engine::Handle<ui::Text> text;
  engine::Handle<TextLocalization> textLocalization;

  // A block from the shared template under `parent`; null when the template is missing.
  static PopBoxTextNormal* Create(engine::GameObject* parent);

  PopBoxTextNormal* SetText(const std::string& value);
  PopBoxTextNormal* SetTextSize(int size, bool bestFit, int minSize, int maxSize);
  PopBoxTextNormal* SetAlignment(ui::TextAnchor anchor);
  PopBoxTextNormal* SetAlignByGeometry(bool flag);
  PopBoxTextNormal* SetColor(core::Color color);
  PopBoxTextNormal* SetTextKey(const std::string& key, const std::string& insert) {
    (void)key;
    (void)insert;
    return this;
  }

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
