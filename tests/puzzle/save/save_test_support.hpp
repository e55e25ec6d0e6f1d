// A temporary private folder and preference store for the save tests, and a small level.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "puzzle/model/game_core.hpp"
#include "puzzle/save/level_save.hpp"

namespace tessalo::puzzle::testing {

// Owns one directory and the preference store inside it for the length of a test. Copying is
// deleted because two owners would both remove the same directory.
class TempSaveFolder {
 public:
  TempSaveFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessalo-save-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    prefs_ = std::make_unique<storage::PreferenceStore>(root_ / storage::PreferenceStore::kFileName);
  }
  ~TempSaveFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::filesystem::remove_all(root_, ec);
  }
  TempSaveFolder(const TempSaveFolder&) = delete;
  TempSaveFolder& operator=(const TempSaveFolder&) = delete;

  LevelSave save() { return LevelSave(storage::PrivateFolder(root_), *prefs_); }
  storage::PreferenceStore& prefs() { return *prefs_; }
  // The store as the next run of the app would read it from disk.
  storage::PreferenceStore reread() const {
    return storage::PreferenceStore(root_ / storage::PreferenceStore::kFileName);
  }

  // Drops the first character of the name. A leading slash left in place would make the path
  // absolute, and operator/ would then discard root_.
  std::filesystem::path path(std::string_view name) const { return root_ / std::string(name.substr(1)); }
  void put(std::string_view name, const std::string& bytes) const {
    // Replaces earlier content; the temporary stream closes at the end of the statement, so the
    // bytes can be read at once.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  // A missing file also gives "", so use has() to tell it from an empty one.
  std::string get(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool has(std::string_view name) const { return std::filesystem::exists(path(name)); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<storage::PreferenceStore> prefs_;
};

// Words numbered by position; each word's text is its pieces joined.
inline std::vector<WordData> makeWords(const std::vector<std::vector<std::string>>& pieces) {
  // For example, {"c", "at"} at position 1 becomes the word "cat" with index 1 and those two
  // pieces.
  std::vector<WordData> words;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string content;
    for (const auto& p : pieces[i]) content += p;
    words.emplace_back(content, static_cast<int>(i), pieces[i]);
  }
  return words;
}

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TESSALO_SOURCE_DIR) + "/tests/fixtures/saves/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace tessalo::puzzle::testing
