// The key-value preference store: int, float and text values kept as one JSON object in "prefs.json".
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/result.hpp"

namespace tessalo::storage {

// Values live in memory until flush() writes them all atomically. Every operation is thread-safe: ad and
// consent callbacks read and write it from their own threads. A value is read only as the type it was
// stored with; any other type reads as the default. A damaged or unreadable file loads as an empty store
// (logged), and the next flush replaces it.
class PreferenceStore final {
 public:
  static constexpr const char* kFileName = "prefs.json";

  explicit PreferenceStore(std::filesystem::path file);

  // The process-wide store, kept in PrivateFolder::current(); PrivateFolder::setCurrent reopens it.
  static PreferenceStore& current();

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the store if it changed since the last good flush. When the write fails (logged) the values
  // stay in memory and the next flush tries again.
  core::Status flush();

  // Drops the values in memory (unflushed changes included) and loads `file` in their place.
  void reopen(std::filesystem::path file);

  std::filesystem::path file() const;

 private:
  using Value = std::variant<int, float, std::string>;

  void load();

  // Flushes take flushMutex_ first, so files are written in the order their snapshots were taken.
  std::mutex flushMutex_;
  mutable std::mutex mutex_;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace tessalo::storage
