// One language's interface texts: key to text, as read from the resource "t" + code.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessalo::shell {

class Localization final {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;
  // Reads a resource by path ("tus"); none when it does not exist.
  using TextReader = std::function<std::optional<std::string>(std::string_view resourcePath)>;

  Localization() = default;
  explicit Localization(Map texts) : localization(std::move(texts)) {}

  // A document {"localization": {"<key>": "<text>", ...}}; other members are ignored. None when
  // the text is not JSON or has no "localization" object. An entry whose value is not text is
  // dropped (and logged), so one bad line costs one key, not the language.
  static std::optional<Localization> fromJson(std::string_view text);

  // The texts of `code`: "t" + code, else "tus" (a missing language is logged as information, a
  // damaged or unreadable one as an error), else no texts at all (an error). Never throws: it runs
  // while the main controller is being created.
  static Localization load(std::string_view code, const TextReader& reader);
  // The same from the resource folder.
  static Localization loadFromResources(std::string_view code);

  Map localization;
};

}  // namespace tessalo::shell
