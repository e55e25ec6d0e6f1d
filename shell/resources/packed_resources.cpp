// The two packed-resource loaders with their fallback to the "us" resources.
#include "shell/resources/packed_resources.hpp"

#include <fstream>

#include "platform/core/log.hpp"
#include "shell/resources/string_zip_extensions.hpp"

namespace tessalo::shell {

namespace {

// Finds the level list or bonus dictionary for a language code, trying the code's own resource
// first and then the "us" one. Each loader names the resource, unpacks it, parses the text and
// returns at the first success. A failed try is only logged; `error` is set once every code has
// failed. The bytes come from a ResourceBytes function, which FolderResources can build over a
// directory.
constexpr char kTag[] = "ControlLoading";

// Joining a folder with an absolute path drops the folder, so rooted names are refused. Parts are
// compared whole: "a/../b" fails, while "a..b" passes.
bool safeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  const std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// The codes to try, in order: the language's own, then "us" once.
std::vector<std::string> codesFor(const std::string& code) {
  std::vector<std::string> codes{code};
  if (code != PackedResources::kFallbackCode) codes.emplace_back(PackedResources::kFallbackCode);
  return codes;
}

}  // namespace

LevelListLoad PackedResources::LoadWords(const ResourceBytes& resources, const std::string& code,
                                         std::int32_t savedLevel) {
  LevelListLoad load;
  for (const auto& tryCode : codesFor(code)) {
    const std::string name = GetTheLevelFile(tryCode);
    auto text = SafetyUtils::Decompress(resources, name);
    if (!text) {
      core::Log::warning(kTag, "level list \"" + name + "\" is missing or damaged");
      continue;
    }
    LevelList list = LevelListReader::Parse(std::move(*text));
    // A text can unpack well and still yield no level, for example when it has only blank lines;
    // the next code then gets its turn.
    if (list.empty()) {
      core::Log::warning(kTag, "level list \"" + name + "\" holds no level");
      continue;
    }
    load.code = tryCode;
    // Read before AppendFiller, which makes size() grow.
    load.parsed = list.size();
    load.appended = LevelListReader::AppendFiller(list, savedLevel);
    load.list = std::move(list);
    return load;
  }
  load.error = "no level list could be read for \"" + code + "\" or \"" + kFallbackCode + "\"";
  core::Log::error(kTag, load.error);
  return load;
}

BonusLoad PackedResources::LoadBonus(const ResourceBytes& resources, const std::string& code) {
  BonusLoad load;
  for (const auto& tryCode : codesFor(code)) {
    const std::string name = GetTheDictFile(tryCode);
    auto text = SafetyUtils::Decompress(resources, name);
    if (!text) {
      core::Log::warning(kTag, "dictionary \"" + name + "\" is missing or damaged");
      continue;
    }
    load.code = tryCode;
    // There is no check for an empty result here, unlike in LoadWords: the first text that unpacks
    // ends the search.
    load.dictionary = BonusDictionary::FromText(std::move(*text));
    return load;
  }
  load.error = "no dictionary could be read for \"" + code + "\" or \"" + kFallbackCode + "\"";
  core::Log::error(kTag, load.error);
  return load;
}

ResourceBytes PackedResources::FolderResources(std::filesystem::path folder) {
  // The function owns the folder path, so it can outlive this call. A refused name and a file that
  // does not open both give no value.
  return [folder = std::move(folder)](const std::string& name) -> std::optional<std::string> {
    if (!safeName(name)) return std::nullopt;
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return std::nullopt;
    return StringZipExtensions::ReadAllBytes(in);
  };
}

}  // namespace tessalo::shell
