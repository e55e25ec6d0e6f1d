// The settings store on an nlohmann JSON object behind a mutex.
#include "platform/app/settings.hpp"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <shared_mutex>
#include <sstream>

#include "platform/core/log.hpp"

namespace tessalo::app {

// Holds named values in one JSON object, and typed getters read them with a caller-supplied
// fallback. Each getter passes `read` a type test, and a value that fails it gives the fallback
// plus one warning for that key. Readers share `mutex`, while loads and edits take it exclusively.
// `warnedMutex` is separate because readers holding only the shared lock may add to `warned` at
// the same time; it is taken after `mutex`.
struct Settings::Impl {
  mutable std::shared_mutex mutex;
  nlohmann::json values = nlohmann::json::object();
  mutable std::mutex warnedMutex;
  mutable std::set<std::string, std::less<>> warned;

  // Caller holds `mutex`.
  const nlohmann::json* find(std::string_view key) const {
    const auto it = values.find(key);
    // The pointer leads into `values`, so it may be used only until the caller releases the lock.
    return it == values.end() ? nullptr : &*it;
  }

  void warnWrongType(std::string_view key, std::string_view wanted) const {
    std::lock_guard lock(warnedMutex);
    // `emplace` reports false for a key already in the set, which silences repeats. Loading or
    // clearing the settings does not empty the set.
    if (!warned.emplace(key).second) return;
    core::Log::warning("Settings", "'" + std::string(key) + "' is not " + std::string(wanted) +
                                       "; using the built-in default");
  }

  template <typename T, typename Accept>
  T read(std::string_view key, T fallback, std::string_view wanted, Accept accept) const {
    std::shared_lock lock(mutex);
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (!accept(*value)) {
      warnWrongType(key, wanted);
      return fallback;
    }
    // Copies the value out while the shared lock is still held, so a later write cannot affect the
    // result.
    return value->get<T>();
  }

  template <typename T>
  void write(std::string_view key, T value) {
    std::unique_lock lock(mutex);
    // Overwrites whatever was there, type included: after `setInt` on a key, `getString` for it
    // returns its fallback.
    values[std::string(key)] = std::move(value);
  }
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because `unique_ptr` needs the complete `Impl` to delete it.
Settings::~Settings() = default;

Settings& Settings::global() {
  static Settings settings;
  return settings;
}

core::Status Settings::loadText(std::string_view json) {
  // With exceptions turned off, bad text, including an empty string, comes back as a discarded
  // value.
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded()) return core::fail("not valid JSON");
  if (!parsed.is_object()) return core::fail("not a JSON object of settings");
  // Locked only after parsing and both checks, so readers don't wait for the parser and a failed
  // load leaves the old values.
  std::unique_lock lock(impl_->mutex);
  impl_->values = std::move(parsed);
  return {};
}

core::Status Settings::loadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::fail("cannot read settings file '" + path.string() + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (core::Status loaded = loadText(text.str()); !loaded)
    return core::fail("settings file '" + path.string() + "': " + loaded.error());
  return {};
}

bool Settings::has(std::string_view key) const {
  std::shared_lock lock(impl_->mutex);
  // A key whose value is JSON null counts as present, though the typed getters give the fallback
  // for it.
  return impl_->find(key) != nullptr;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  return impl_->read<std::string>(key, std::string(fallback), "text",
                                  [](const nlohmann::json& v) { return v.is_string(); });
}

long long Settings::getInt(std::string_view key, long long fallback) const {
  return impl_->read<long long>(key, fallback, "a whole number", [](const nlohmann::json& v) {
    // 3.0 is refused, being stored as a float. Unsigned values above the `long long` maximum, such
    // as 9223372036854775808, are refused too, as they would not fit.
    return v.is_number_integer() &&
           !(v.is_number_unsigned() && v.get<unsigned long long>() > 0x7fffffffffffffffULL);
  });
}

double Settings::getDouble(std::string_view key, double fallback) const {
  return impl_->read<double>(key, fallback, "a number",
                             [](const nlohmann::json& v) { return v.is_number(); });
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  return impl_->read<bool>(key, fallback, "true or false",
                           [](const nlohmann::json& v) { return v.is_boolean(); });
}

std::optional<std::string> Settings::getJson(std::string_view key) const {
  std::shared_lock lock(impl_->mutex);
  const nlohmann::json* value = impl_->find(key);
  if (value == nullptr) return std::nullopt;
  // A text value keeps its JSON quotes here, unlike in `getString`.
  return value->dump();
}

void Settings::setString(std::string_view key, std::string_view value) {
  impl_->write(key, std::string(value));
}
void Settings::setInt(std::string_view key, long long value) {
  impl_->write(key, value);
}
void Settings::setDouble(std::string_view key, double value) {
  impl_->write(key, value);
}
void Settings::setBool(std::string_view key, bool value) {
  impl_->write(key, value);
}

void Settings::remove(std::string_view key) {
  std::unique_lock lock(impl_->mutex);
  const auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
}

void Settings::clear() {
  std::unique_lock lock(impl_->mutex);
  impl_->values = nlohmann::json::object();
}

}  // namespace tessalo::app
