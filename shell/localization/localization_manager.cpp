// Text lookup by key.
#include "shell/localization/localization_manager.hpp"

#include <utility>

namespace tessalo::shell {

// Keeps one optional set of texts for the whole process and answers lookups from it, with a fixed
// marker text when no set is held or the key is absent.
LocalizationManager& LocalizationManager::Instance() {
  static LocalizationManager instance;
  return instance;
}

std::string LocalizationManager::GetText(std::string_view key) const {
  if (localization) {
    const auto it = localization->localization.find(key);
    if (it != localization->localization.end()) return it->second;
  }
  return std::string(kTextError);
}

// Replaces the whole set; no keys are merged from the one before.
void LocalizationManager::SetLocalization(Localization local) {
  localization = std::move(local);
}

}  // namespace tessalo::shell
