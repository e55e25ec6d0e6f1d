// The preference store: typed values in memory, one JSON object on disk.
#include "platform/storage/preference_store.hpp"

#include <limits>
#include <optional>
#include <utility>
#include <vector>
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

// The object as one member per line in key order, each indented by a tab. Written member by member: a
// JSON document built first would look up every key among those already in it, and a store of many
// keys would take quadratic time at each flush. Text values may hold anything; invalid UTF-8 is
// written replaced rather than failing the flush.
std::string objectText(const auto& values) {
  if (values.empty()) return "{}";
  const auto scalar = [](const auto& v) {
    return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string text = "{";
  const char* separator = "\n\t";
  for (const auto& [key, value] : values) {
    text += separator;
    separator = ",\n\t";
    text += scalar(key);
    text += ": ";
    std::visit([&](const auto& v) { text += scalar(v); }, value);
  }
  text += "\n}";
  return text;
}

// The members of the top-level object, in order, as far as they read. A member counts once the next
// one starts or the object ends, so a file cut or damaged inside a value keeps every member before
// that value and never a value that may have been cut short. A nested value reads as null (unusable).
struct MemberReader {
  using Json = nlohmann::json;
  std::vector<std::pair<std::string, Json>> members;
  std::optional<std::pair<std::string, Json>> pending;
  int depth = 0;
  bool complete = false;

  bool value(Json v) {
    if (depth == 0) return false;  // not an object
    if (depth == 1 && pending) pending->second = std::move(v);
    return true;
  }
  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(Json::number_integer_t v) { return value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return value(v); }
  bool string(std::string& v) { return value(v); }
  bool binary(Json::binary_t&) { return value(nullptr); }
  bool start_object(std::size_t) {
    if (depth == 1 && pending) pending->second = nullptr;
    ++depth;
    return true;
  }
  bool key(std::string& k) {
    if (depth != 1) return true;
    commit();
    pending.emplace(k, nullptr);
    return true;
  }
  bool end_object() {
    if (--depth == 0) {
      commit();
      complete = true;
    }
    return true;
  }
  bool start_array(std::size_t) {
    if (depth == 0) return false;
    if (depth == 1 && pending) pending->second = nullptr;
    ++depth;
    return true;
  }
  bool end_array() {
    --depth;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    complete = false;
    return false;
  }
  void commit() {
    if (pending) members.push_back(std::move(*pending));
    pending.reset();
  }
};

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
    text = objectText(values_);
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
  MemberReader reader;
  nlohmann::json::sax_parse(*text, &reader);
  for (auto& [key, value] : reader.members) {
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      values_.insert_or_assign(key, Value(value.get<int>()));
    } else if (value.is_number_float()) {
      values_.insert_or_assign(key, Value(value.get<float>()));
    } else if (value.is_string()) {
      values_.insert_or_assign(key, Value(value.get<std::string>()));
    } else {
      detail::logProblem("preference \"" + key + "\" has an unusable value and is dropped");
    }
  }
  if (reader.complete) return;
  // The next flush replaces the file: what could not be read is kept aside for whoever looks into it.
  std::string kept = "nothing kept aside";
  if (!text->empty()) {
    const std::filesystem::path aside = file_.string() + ".damaged";
    kept = writeFileAtomic(aside, *text) ? "the file is kept as " + aside.string()
                                         : "the file could not be kept aside";
  }
  detail::logProblem("damaged preference file " + file_.string() + ": " + std::to_string(values_.size()) +
                     " values read before the damage; " + kept);
}

}  // namespace tessalo::storage
