// The app's private folder: the files the game keeps between runs, addressed by name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.hpp"

namespace tessalo::storage {

enum class ByteOrderMark { Without, With };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without a leading UTF-8 byte-order mark (unchanged when it has none).
std::string_view stripByteOrderMark(std::string_view text);

// Names are relative to the folder and may start with "/" as the game writes them
// ("/game_game_data.txt"); they are joined as text, so that slash never escapes the folder. A name that is
// empty, names a parent folder ("..") or is still absolute after the leading slash is refused: every
// operation then fails and nothing outside the folder is touched. Sub-folders are allowed. Failures of
// writes, removals and refused names are logged here as well as returned; a missing file is not logged,
// as reading one that was never written is routine.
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

  // The full path for `name`; fails when the name is refused.
  core::Result<std::filesystem::path> resolve(std::string_view name) const;

  bool exists(std::string_view name) const;
  // The raw bytes; fails when missing, unreadable or refused.
  core::Result<std::string> readAll(std::string_view name) const;
  // Text as UTF-8 with a leading byte-order mark removed, if there is one.
  core::Result<std::string> readText(std::string_view name) const;
  // Atomic replace (temp file, fsync, rename); on failure the old file is kept.
  core::Status writeAll(std::string_view name, std::string_view bytes) const;
  core::Status writeText(std::string_view name, std::string_view text, ByteOrderMark bom) const;
  // Makes the file exist and be empty.
  core::Status createEmpty(std::string_view name) const;
  // Succeeds when the file is gone afterwards (also when it never existed).
  core::Status remove(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tessalo::storage
