// A message box's text block.
#include "shell/guide/pop_box_text_normal.hpp"

#include "common/file_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::shell {

// Builds and styles one text block of a message box. Create loads the template, instantiates it
// under the given parent and hands back the component, on which the setters are then chained. On
// waking, the block looks for its text and localization parts among its children unless they are
// already set. A setter that finds no text changes nothing but still returns the block, so a chain
// goes on.
void PopBoxTextNormal::awake() {
  if (!text) text = getComponentInChildren<ui::Text>(true);
  if (!textLocalization) textLocalization = getComponentInChildren<TextLocalization>(true);
}

PopBoxTextNormal* PopBoxTextNormal::Create(engine::GameObject* parent) {
  auto resource = common::FileManager::LoadResource<common::TemplateResource>(
      common::FileManager::Resource::prefabs, preTextNormalName);
  if (!resource) return nullptr;
  preTextNormal = resource->path;
  engine::GameObject* made = resource->Instantiate(parent);
  PopBoxTextNormal* block = made ? made->getComponent<PopBoxTextNormal>() : nullptr;
  // An instance without the component would stay under the parent with nobody holding it, so it is
  // destroyed and the caller gets null. Check the result before chaining on it.
  if (!block && made) engine::GameObject::destroy(made);
  return block;
}

PopBoxTextNormal* PopBoxTextNormal::SetText(const std::string& value) {
  if (text) text->setText(value);
  return this;
}

PopBoxTextNormal* PopBoxTextNormal::SetTextSize(int size, bool bestFit, int minSize, int maxSize) {
  if (!text) return this;
  text->fontSize = size;
  text->resizeTextForBestFit = bestFit;
  text->resizeTextMinSize = minSize;
  text->resizeTextMaxSize = maxSize;
  return this;
}

PopBoxTextNormal* PopBoxTextNormal::SetAlignment(ui::TextAnchor anchor) {
  if (text) text->alignment = anchor;
  return this;
}

PopBoxTextNormal* PopBoxTextNormal::SetAlignByGeometry(bool flag) {
  if (text) text->alignByGeometry = flag;
  return this;
}

PopBoxTextNormal* PopBoxTextNormal::SetColor(core::Color color) {
  if (text) text->setColor(color);
  return this;
}

}  // namespace tessalo::shell
