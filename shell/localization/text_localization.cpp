// Writing a localised text into its element.
#include "shell/localization/text_localization.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/ui/text.hpp"
#include "shell/localization/composite_format.hpp"
#include "shell/localization/localization_manager.hpp"

namespace tessalo::shell {

// Looks up a key's text, fills in the inserts and writes the result to the ui::Text on the same
// object. awake caches that element, start does the first write, and RefreshText is the one path
// for all writes, so a change to the public fields shows only after it runs.
void TextLocalization::awake() {
  text_ = getComponent<ui::Text>();
}

void TextLocalization::start() {
  RefreshText();
}

void TextLocalization::RefreshText() {
  // Repeats awake's lookup, for a call before awake or an element added later.
  if (text_ == nullptr) text_ = getComponent<ui::Text>();
  if (text_ == nullptr) {
    core::Log::warning("Localization",
                       "TextLocalization on '" + name() + "' has no text to write; add a ui::Text");
    return;
  }
  std::string shown = LocalizationManager::Instance().GetText(key);
  if (!insertStrings.empty()) shown = formatComposite(shown, insertStrings);
  text_->setText(std::move(shown));
}

void TextLocalization::SetInsertStrings(std::vector<std::string> strings) {
  insertStrings = std::move(strings);
  RefreshText();
}

}  // namespace tessalo::shell
