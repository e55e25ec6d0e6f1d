// The resource folder: path guard, lookup by extension, whole-file loads.
#include "platform/resources/resource_folder.hpp"

#include <mutex>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::resources {
namespace {

// Turns a resource path into a file under a root folder and reads it whole. The loaders go through
// `find`, which has `relativePath` vet the path before anything is joined to the root, so a
// refused path never reaches the disk. The process-wide root sits behind one mutex, and `current`
// hands out a copy of it: a later `setCurrent` leaves folders already obtained unchanged.
std::mutex& currentMutex() {
  static std::mutex m;
  return m;
}

// Returns a reference to the shared root, so the caller must hold `currentMutex()` while using it.
// The default is worked out on the first call.
std::filesystem::path& currentRoot() {
  static std::filesystem::path root = ResourceFolder::defaultPath();
  return root;
}

std::optional<std::filesystem::path> relativePath(std::string_view resourcePath) {
  // Only one slash goes: "/Config" becomes "Config", while "//Config" is still absolute and is
  // refused below.
  if (!resourcePath.empty() && resourcePath.front() == '/') resourcePath.remove_prefix(1);
  const std::filesystem::path path(resourcePath);
  if (resourcePath.empty() || path.is_absolute() || resourcePath.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  for (const auto& part : path) {
    // Whole components are compared, so "a/../b" is refused but "a..b" passes.
    if (part == "..") return std::nullopt;
  }
  return path;
}

// With the error code overload, a failed lookup reads as false instead of throwing.
bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

ResourceFolder::ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ResourceFolder::defaultPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the link the path is relative, so it depends on the working directory.
  if (ec) return "resources";
  return exe.parent_path() / "resources";
}

ResourceFolder ResourceFolder::current() {
  std::lock_guard lock(currentMutex());
  return ResourceFolder(currentRoot());
}

void ResourceFolder::setCurrent(std::filesystem::path root) {
  std::lock_guard lock(currentMutex());
  currentRoot() = std::move(root);
}

std::optional<std::filesystem::path> ResourceFolder::find(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
  const auto relative = relativePath(resourcePath);
  if (!relative) {
    core::Log::error("Resources", "refused resource path \"" + std::string(resourcePath) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path exact = root_ / *relative;
  if (isFile(exact)) return exact;
  for (const auto ext : extensions) {
    std::filesystem::path candidate = exact;
    // Appends rather than replacing an extension: "Config.v2" with ".json" gives "Config.v2.json".
    candidate += std::string(ext);
    if (isFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ResourceFolder::find(std::string_view resourcePath) const {
  return find(resourcePath, {".bytes", ".txt", ".json"});
}

std::optional<std::string> ResourceFolder::loadBytes(std::string_view resourcePath) const {
  const auto path = find(resourcePath);
  if (!path) return std::nullopt;
  // Only the first match is read; if that fails, no further extension is tried.
  auto bytes = storage::readFile(*path);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

std::optional<std::string> ResourceFolder::loadText(std::string_view resourcePath) const {
  auto bytes = loadBytes(resourcePath);
  if (!bytes) return std::nullopt;
  return std::string(storage::stripByteOrderMark(*bytes));
}

}  // namespace tessalo::resources
