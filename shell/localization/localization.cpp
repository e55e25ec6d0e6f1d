// Parsing and loading a language's texts, with the fall-back to English.
#include "shell/localization/localization.hpp"

#include <exception>

#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/resources/resource_folder.hpp"
#include "shell/localization/language_code.hpp"

namespace tessalo::shell {
namespace {

// Turns the resource "t" + code into a map from key to text, trying the asked language first and
// the default one second. loadFromResources supplies the reader, load picks the names, and
// readResource reads one name and passes its text to fromJson. Each stage reports failure as an
// empty optional, so load can move on to the next candidate and end with an empty map.
constexpr std::string_view kTag = "Localization";

// A throwing reader, a missing resource and a malformed document all come back as none; only the
// log tells them apart.
std::optional<Localization> readResource(const std::string& name, const Localization::TextReader& reader) {
  std::optional<std::string> text;
  try {
    // Calling an empty std::function would throw, so having no reader counts as having no
    // resource.
    text = reader ? reader(name) : std::nullopt;
  } catch (const std::exception& e) {
    core::Log::error(kTag, "reading " + name + " failed: " + e.what());
    return std::nullopt;
  }
  if (!text) {
    // Most languages ship no texts of their own and read English: expected, so not an error.
    core::Log::info(kTag, "no texts resource " + name);
    return std::nullopt;
  }
  auto parsed = Localization::fromJson(*text);
  if (!parsed) core::Log::error(kTag, "texts resource " + name + " is not a localization document");
  return parsed;
}

}  // namespace

std::optional<Localization> Localization::fromJson(std::string_view text) {
  const std::optional<core::Json> doc = core::parseJson(text);
  // The member lookup below needs an object, so a top-level array or number is refused here.
  if (!doc || !doc->is_object()) return std::nullopt;
  const auto member = doc->find("localization");
  if (member == doc->end() || !member->is_object()) return std::nullopt;
  Localization result;
  for (const auto& [key, value] : member->items()) {
    if (value.is_string()) {
      result.localization.insert_or_assign(key, value.get<std::string>());
    } else {
      core::Log::warning(kTag, "text of key '" + key + "' is not a string; left out");
    }
  }
  return result;
}

Localization Localization::load(std::string_view code, const TextReader& reader) {
  const std::string name = "t" + std::string(code);
  if (auto texts = readResource(name, reader)) return std::move(*texts);
  const std::string fallback = "t" + std::string(LanguageCode::kDefault);
  // For the default code both names are "tus"; the test avoids reading and logging the same
  // failure twice.
  if (name != fallback) {
    if (auto texts = readResource(fallback, reader)) return std::move(*texts);
  }
  core::Log::error(kTag, "no interface texts at all; every text reads TEXT ERROR");
  return Localization();
}

Localization Localization::loadFromResources(std::string_view code) {
  const resources::ResourceFolder folder = resources::ResourceFolder::current();
  // Capturing the folder by reference holds because load uses the reader only before it returns.
  return load(code, [&folder](std::string_view path) { return folder.loadText(path); });
}

}  // namespace tessalo::shell
