// The settings store: hosts, ad unit ids, SDK keys, fill rates and the like, read by key with a default.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.hpp"

namespace tessalo::app {

// A flat store of named values, filled from the JSON object of `--settings FILE` and read by code that has
// a built-in default for every key. Reads and writes are safe from any thread (SDK stand-ins read on their
// workers). A value of the wrong type reads as the default and logs once per key, so a typo in a settings
// file shows up without stopping the game.
class Settings final {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The process-wide store that the programs fill at start.
  static Settings& global();

  // Replaces the contents with the members of a JSON object. On a bad document the store is left as it
  // was and the error is one line.
  core::Status loadText(std::string_view json);
  core::Status loadFile(const std::filesystem::path& path);

  bool has(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback) const;
  long long getInt(std::string_view key, long long fallback) const;  // whole numbers only
  double getDouble(std::string_view key, double fallback) const;     // any number
  bool getBool(std::string_view key, bool fallback) const;
  // A nested value (object or list) as compact JSON text, for readers with a structure of their own.
  std::optional<std::string> getJson(std::string_view key) const;

  void setString(std::string_view key, std::string_view value);
  void setInt(std::string_view key, long long value);
  void setDouble(std::string_view key, double value);
  void setBool(std::string_view key, bool value);
  void remove(std::string_view key);
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessalo::app
