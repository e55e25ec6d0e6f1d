// Records to and from JSON by their public members: a record lists its members once, in order, and
// is written as an object with those member names; arrays of values and of records nest.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/json.hpp"

namespace tessalo::core {

template <class Record, class Value>
struct JsonMember final {
  const char* name;
  Value Record::*member;
};

template <class Record, class Value>
constexpr JsonMember<Record, Value> jsonMember(const char* name, Value Record::*member) {
  return {name, member};
}

// A record type says which members travel:
//   struct UserRecord { std::string Player_Information; int Player_HighScore = 0;
//     static constexpr auto jsonMembers() { return std::make_tuple(
//       core::jsonMember("Player_Information", &UserRecord::Player_Information), ...); } };
template <class T>
concept JsonRecord = requires { T::jsonMembers(); };

namespace json_record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Json write(const T& value);

template <class T>
bool read(const Json& json, T& out);

template <class T>
Json write(const T& value) {
  if constexpr (JsonRecord<T>) {
    Json object = Json::object();
    std::apply([&](const auto&... m) { ((object[m.name] = write(value.*(m.member))), ...); }, T::jsonMembers());
    return object;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(write(item));
    return array;
  } else {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_arithmetic_v<T>,
                  "a JSON member is text, a number, a bool, a record or a vector of these");
    return Json(value);
  }
}

// False when the JSON has another shape than T: a missing member keeps its value, but a member of
// another type, a fraction for an integer or a number out of range refuses the whole record.
template <class T>
bool read(const Json& json, T& out) {
  if constexpr (JsonRecord<T>) {
    if (!json.is_object()) return false;
    bool ok = true;
    std::apply(
        [&](const auto&... m) {
          ((ok = ok && (!json.contains(m.name) || read(json.at(m.name), out.*(m.member)))), ...);
        },
        T::jsonMembers());
    return ok;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return false;
    T items;
    items.reserve(json.size());
    for (const Json& element : json) {
      typename T::value_type item{};
      if (!read(element, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_integer() && !json.is_number_unsigned()) {
      const auto v = json.get<long long>();
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          v > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
      out = static_cast<T>(v);
      return true;
    }
    if (json.is_number_unsigned()) {
      const auto v = json.get<unsigned long long>();
      if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    return false;
  } else {
    static_assert(std::is_floating_point_v<T>, "a JSON member is text, a number, a bool, a record or a vector");
    if (!json.is_number()) return false;
    out = json.get<T>();
    return true;
  }
}

}  // namespace json_record_detail

// A record, or a vector of records, as compact JSON text.
template <class T>
std::string toJsonText(const T& value) {
  return dumpJson(json_record_detail::write(value));
}

// The record read from JSON text, starting from a default-made one; nullopt for text that is not JSON
// or not of the record's shape.
template <class T>
std::optional<T> fromJsonText(std::string_view text) {
  const std::optional<Json> json = parseJson(text);
  if (!json) return std::nullopt;
  T value{};
  if (!json_record_detail::read(*json, value)) return std::nullopt;
  return value;
}

}  // namespace tessalo::core
