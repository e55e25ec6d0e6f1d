// Reads the level list and the bonus dictionary of a language from their packed resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/resources/bonus_dictionary.hpp"
#include "shell/resources/level_list.hpp"
#include "shell/resources/safety_utils.hpp"

namespace tessalo::shell {

struct LevelListLoad final {
  LevelList list;             // empty when nothing could be read
  std::string code;           // the language whose resource was read ("us" after a fallback)
  std::size_t parsed = 0;     // levels read from the text, before the filler
  std::size_t appended = 0;   // filler levels
  std::string error;          // set when no level at all could be read: the game cannot start

  bool ok() const { return error.empty(); }
};

struct BonusLoad final {
  BonusDictionary dictionary;  // empty when nothing could be read
  std::string code;
  std::string error;           // set when no dictionary could be read; play goes on without bonus words

  bool ok() const { return error.empty(); }
};

class PackedResources final {
 public:
  static constexpr char kFallbackCode[] = "us";

  static std::string GetTheLevelFile(const std::string& code) { return "l" + code; }
  static std::string GetTheDictFile(const std::string& code) { return "d" + code; }

  // The level list of `code`, lengthened by the filler for the saved level. A missing or damaged
  // resource, or one without a single level, falls back to "us"; if that fails too, `error` says why.
  static LevelListLoad LoadWords(const ResourceBytes& resources, const std::string& code, std::int32_t savedLevel);

  // The dictionary of `code`, falling back to "us" when it is missing or damaged.
  static BonusLoad LoadBonus(const ResourceBytes& resources, const std::string& code);

  // Files of a folder by name. Names that could leave the folder (absolute, "..", a NUL) read as missing.
  static ResourceBytes FolderResources(std::filesystem::path folder);
};

}  // namespace tessalo::shell
