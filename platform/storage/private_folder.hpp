// The app's private folder: the files the game keeps between runs, addressed by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::storage {

enum class ByteOrderMark { Without, With };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without a leading UTF-8 byte-order mark (unchanged when it has none).
std::string_view stripByteOrderMark(std::string_view text);

// Names are relative to the folder and may start with "/" as the game writes them
// ("/game_game_data.txt"); they are joined as text, so that slash never escapes the folder. A name that is
// empty, names a parent folder ("..") or is still absolute after the leading slash is refused: every
// operation then fails (logged) and nothing outside the folder is touched. Sub-folders are allowed.
//
// Copies are cheap and independent; the process-wide folder is `current()`, set by the app from
// `--data-dir` before the game starts.
class PrivateFolder final {
 public:
  explicit PrivateFolder(std::filesystem::path root);

  // $XDG_DATA_HOME/tessalo, else ~/.local/share/tessalo, else ./tessalo when no home is known.
  static std::filesystem::path defaultPath();

  // The process-wide folder (defaultPath() until setCurrent is called). Thread-safe.
  static PrivateFolder current();
  // Moves the process-wide folder and reopens PreferenceStore::current() from it.
  static void setCurrent(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The full path for `name`, or nullopt when the name is refused.
  std::optional<std::filesystem::path> resolve(std::string_view name) const;

  bool exists(std::string_view name) const;
  // The raw bytes; nullopt when missing, unreadable or refused.
  std::optional<std::string> readAll(std::string_view name) const;
  // Text as UTF-8 with a leading byte-order mark removed, if there is one.
  std::optional<std::string> readText(std::string_view name) const;
  // Atomic replace (temp file, fsync, rename); false on failure (logged), the old file kept.
  bool writeAll(std::string_view name, std::string_view bytes) const;
  bool writeText(std::string_view name, std::string_view text, ByteOrderMark bom) const;
  // Makes the file exist and be empty.
  bool createEmpty(std::string_view name) const;
  // True when the file is gone afterwards (also when it never existed).
  bool remove(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tessalo::storage
