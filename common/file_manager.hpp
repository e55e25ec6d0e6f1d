// Resources by folder and name, and JSON files in the app's private folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::common {

// A template ("Prefabs/Pre_CoinSpawner"): a factory registered in code, instantiated on demand.
struct TemplateResource final {
  std::string path;
  // The copy's root under `parent` (null for none); null when the template has gone.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;
};

// A text asset (byte-order mark removed) and a binary one.
struct TextResource final {
  std::string text;
};
struct BytesResource final {
  std::string bytes;
};

template <class T>
struct ResourceLoader;
template <>
struct ResourceLoader<TemplateResource> {
  static std::optional<TemplateResource> Load(const std::string& path);
};
template <>
struct ResourceLoader<TextResource> {
  static std::optional<TextResource> Load(const std::string& path);
};
template <>
struct ResourceLoader<BytesResource> {
  static std::optional<BytesResource> Load(const std::string& path);
};

struct FileManager final {
  // Resource folder names.
  struct Resource final {
    static constexpr const char* localizations = "Localizations";
    static constexpr const char* localizationImages = "LocalizationImages";
    static constexpr const char* levels = "Levels";
    static constexpr const char* mean = "Mean";
    static constexpr const char* dict = "Dict";
    static constexpr const char* levelsPreset = "LevelsPreset";
    static constexpr const char* prefabs = "Prefabs";
    static constexpr const char* commonPrefabs = "Prefabs/Common";
    static constexpr const char* particlePrefabs = "Prefabs/Particle";
    static constexpr const char* canvasContentPrefabs = "Prefabs/CanvasContent";
    static constexpr const char* PopBoxPrefabs = "Prefabs/CanvasContent/PopBox";
    static constexpr const char* themesUI = "Themes/UI";
    static constexpr const char* themesBackground = "Themes/Backgrounds";
    static constexpr const char* contrast = "Contrast";
  };

  static constexpr const char* pathBoughtMean = "game_game_buy_mean.txt";
  static constexpr const char* pathGoldQuadPoint = "game_game_gold_quad_point.txt";

  // `path` and the text of each argument, joined with "/"; an argument that is null or none adds the
  // "/" and nothing.
  template <class... Args>
  static std::string JoinResourcePath(std::string_view path, const Args&... args) {
    std::string joined(path);
    ((joined += '/', joined += ArgumentText(args)), ...);
    return joined;
  }

  // Loads the resource of kind T at the joined path, logging "Load Path : <path>" at error level
  // either way; none when it does not exist.
  template <class T, class... Args>
  static std::optional<T> LoadResource(std::string_view path, const Args&... args) {
    const std::string joined = JoinResourcePath(path, args...);
    auto resource = ResourceLoader<T>::Load(joined);
    core::Log::error("Load Path : " + joined);
    return resource;
  }

  // The bytes of the text resource at `path` + "/" + the language's name ("English").
  static std::optional<std::string> LoadResourceToBytes(std::string_view path, std::string_view languageName);

  // The JSON in file `path` of the private folder read as T, or `defaultValue` when the file is missing
  // (it is then created empty), empty, or does not hold JSON of T (logged): a damaged file never
  // stops the caller.
  template <class T>
  static T LoadFile(std::string_view path, T defaultValue) {
    const auto folder = storage::PrivateFolder::current();
    // A file that cannot be made is logged by the folder; the read below then fails to the default.
    if (!folder.exists(path)) (void)folder.createEmpty(path);
    const auto text = folder.readText(path);
    if (!text || text->empty()) return defaultValue;
    const auto json = core::parseJson(*text);
    if (!json) {
      core::Log::warning("FileManager", "not JSON, using the default: " + std::string(path));
      return defaultValue;
    }
    try {
      return json->template get<T>();
    } catch (const core::Json::exception& e) {
      core::Log::warning("FileManager", "unexpected JSON in " + std::string(path) + ": " + e.what());
      return defaultValue;
    }
  }

  // Replaces the file with the JSON of `data` (UTF-8, atomic); false when the write failed.
  template <class T>
  static bool SaveFile(std::string_view path, const T& data) {
    return storage::PrivateFolder::current()
        .writeText(path, core::dumpJson(core::Json(data)), storage::ByteOrderMark::Without)
        .ok();
  }

  // Makes the file exist and be empty.
  static bool ClearFile(std::string_view path);

 private:
  static std::string ArgumentText(std::string_view text) { return std::string(text); }
  static std::string ArgumentText(const char* text) { return text ? std::string(text) : std::string(); }
  static std::string ArgumentText(std::nullptr_t) { return {}; }
  template <class T>
  static std::string ArgumentText(const std::optional<T>& value) {
    return value ? ArgumentText(*value) : std::string();
  }
  template <class T>
  requires std::is_arithmetic_v<T>
  static std::string ArgumentText(T value) { return std::to_string(value); }
};

}  // namespace tessalo::common
