// The read-only resource folder: text and binary assets by resource path ("Config", "Localizations/tus").
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::resources {

// A resource path has no extension; the file is found by trying the exact name, then the extensions the
// caller lists (for text and bytes: ".bytes", ".txt", ".json", in that order). Paths are relative to the
// folder: one leading "/" is ignored, and a path that is empty, names a parent folder ("..") or is still
// absolute is refused and reads as missing, so data can never pick a file outside the folder.
//
// Copies are cheap and independent; the process-wide folder is `current()`: "<folder of the
// program>/resources" until the app sets another one from `--resources DIR`.
class ResourceFolder final {
 public:
  explicit ResourceFolder(std::filesystem::path root);

  // "<folder of the running program>/resources".
  static std::filesystem::path defaultPath();
  static ResourceFolder current();  // thread-safe
  static void setCurrent(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The file for `resourcePath`: the exact name first, then each extension in order.
  std::optional<std::filesystem::path> find(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions) const;
  // With the asset extensions ".bytes", ".txt", ".json".
  std::optional<std::filesystem::path> find(std::string_view resourcePath) const;

  // Raw bytes; std::nullopt when no file matches.
  std::optional<std::string> loadBytes(std::string_view resourcePath) const;
  // UTF-8 text with a leading byte-order mark removed.
  std::optional<std::string> loadText(std::string_view resourcePath) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tessalo::resources
