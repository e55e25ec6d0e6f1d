// The preference store: typed values in memory, one JSON object on disk.
#include "platform/storage/preference_store.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/storage/storage_log.hpp"

namespace tessalo::storage {
namespace {

template <typename T>
T getAs(const auto& values, std::string_view key, T defaultValue) {
  const auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  load();
}

PreferenceStore& PreferenceStore::current() {
  static PreferenceStore store(PrivateFolder::current().root() / kFileName);
  return store;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  return getAs<int>(values_, key, defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  return getAs<float>(values_, key, defaultValue);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  return getAs<std::string>(values_, key, std::string(defaultValue));
}

void PreferenceStore::setInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void PreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

core::Status PreferenceStore::flush() {
  std::lock_guard flushLock(flushMutex_);
  std::string text;
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return {};
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
      std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
    // Text values may hold anything; invalid UTF-8 is written replaced rather than failing the flush.
    text = doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
    file = file_;
    dirty_ = false;
  }
  core::Status written = writeFileAtomic(file, text);
  if (written) return written;
  detail::logProblem("preferences not saved: " + written.error());
  std::lock_guard lock(mutex_);
  dirty_ = true;
  return written;
}

void PreferenceStore::reopen(std::filesystem::path file) {
  std::lock_guard flushLock(flushMutex_);
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
  load();
}

std::filesystem::path PreferenceStore::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

// Called with mutex_ held (or from the constructor).
void PreferenceStore::load() {
  values_.clear();
  dirty_ = false;
  const auto text = readFile(file_);
  if (!text) return;
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    detail::logProblem("damaged preference file " + file_.string() + ": starting with no preferences");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      values_.emplace(key, Value(value.get<int>()));
    } else if (value.is_number_float()) {
      values_.emplace(key, Value(value.get<float>()));
    } else if (value.is_string()) {
      values_.emplace(key, Value(value.get<std::string>()));
    } else {
      detail::logProblem("preference \"" + key + "\" has an unusable value and is dropped");
    }
  }
}

}  // namespace tessalo::storage
