// Resource loading by kind, and the private-folder file helpers that need no template.
#include "common/file_manager.hpp"

#include "platform/engine/templates.hpp"
#include "platform/resources/resource_folder.hpp"

namespace tessalo::common {

// Looks resources up by path and reports absence as none, which LoadResource then hands on
// unchanged. Text and bytes are read at once and moved into the result, while a template result
// carries only its path. Instantiate therefore goes back to the registry each time it is called.
engine::GameObject* TemplateResource::Instantiate(engine::GameObject* parent) const {
  return engine::Templates::instantiate(path, parent);
}

std::optional<TemplateResource> ResourceLoader<TemplateResource>::Load(const std::string& path) {
  if (!engine::Templates::has(path)) return std::nullopt;
  return TemplateResource{path};
}

std::optional<TextResource> ResourceLoader<TextResource>::Load(const std::string& path) {
  auto text = resources::ResourceFolder::current().loadText(path);
  if (!text) return std::nullopt;
  return TextResource{std::move(*text)};
}

std::optional<BytesResource> ResourceLoader<BytesResource>::Load(const std::string& path) {
  auto bytes = resources::ResourceFolder::current().loadBytes(path);
  if (!bytes) return std::nullopt;
  return BytesResource{std::move(*bytes)};
}

std::optional<std::string> FileManager::LoadResourceToBytes(std::string_view path,
                                                            std::string_view languageName) {
  // The path "Levels" with the language "English" reads "Levels/English"; an empty language name
  // still leaves the trailing slash, giving "Levels/".
  return resources::ResourceFolder::current().loadBytes(JoinResourcePath(path, languageName));
}

bool FileManager::ClearFile(std::string_view path) {
  return storage::PrivateFolder::current().createEmpty(path).ok();
}

}  // namespace tessalo::common
