// The shared holder of the current interface texts, asked for every text by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/localization/localization.hpp"

namespace tessalo::shell {

// A plain object (not a component) with one process-wide instance, created on first use. The texts
// are loaded once, when the main controller is created; before that every key reads TEXT ERROR.
// Main thread only.
class LocalizationManager final {
 public:
  static constexpr std::string_view kTextError = "TEXT ERROR";

  static LocalizationManager& Instance();

  // The key's text, or exactly "TEXT ERROR" when the texts lack it. Keys compare exactly.
  std::string GetText(std::string_view key) const;
  void SetLocalization(Localization local);
  bool IsLoaded() const { return localization.has_value(); }
  // Tests only: back to the state before the first load.
  void Clear() { localization.reset(); }

  std::optional<Localization> localization;
};

}  // namespace tessalo::shell
