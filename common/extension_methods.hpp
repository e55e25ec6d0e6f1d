// Small shared helpers: element-wise copies of collections, delayed actions on a host component,
// whole-word text search, vector component setters, hierarchy paths and two-dimensional array walks.
#pragma once

#include <algorithm>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/alignment.hpp"
#include "common/legacy_vectors.hpp"
#include "common/ordered_set.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
class GameObject;
class Transform;
}  // namespace tessalo::engine
namespace tessalo::ui {
class ParticleSystem;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::common {

// A record that copies itself through Clone (the level's word and piece records).
template <class T>
concept SelfCloning = requires(const T& value) {
  { value.Clone() } -> std::convertible_to<T>;
};

// A cell of a two-dimensional array: x indexes the first dimension, y the second.
struct ArrayIndex final {
  int x = 0;
  int y = 0;
  friend bool operator==(const ArrayIndex&, const ArrayIndex&) = default;
};

struct ExtensionMethods final {
  static Vector2D ToVector2D(core::Vector2 v) { return {v.x, v.y}; }
  static core::Vector2 ToVector2(Vector2D v) { return {v.x, v.y}; }
  static Vector3D ToVector3D(core::Vector3 v) { return {v.x, v.y, v.z}; }
  static core::Vector3 ToVector3(Vector3D v) { return {v.x, v.y, v.z}; }

  template <class T>
  static T CloneElement(const T& value) {
    if constexpr (SelfCloning<T>) {
      return value.Clone();
    } else {
      return value;
    }
  }

  // Adds every element of `collection`, cloned when it can clone itself, to `collectionNew`.
  template <class From, class To>
  static To& CloneCollection(const From& collection, To& collectionNew) {
    for (const auto& item : collection) {
      if constexpr (requires { collectionNew.push_back(CloneElement(item)); }) {
        collectionNew.push_back(CloneElement(item));
      } else {
        collectionNew.insert(CloneElement(item));
      }
    }
    return collectionNew;
  }

  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    std::vector<T> copy;
    copy.reserve(list.size());
    return CloneCollection(list, copy);
  }

  // Keeps the enumeration order.
  template <class T>
  static OrderedSet<T> Clone(const OrderedSet<T>& set) {
    OrderedSet<T> copy;
    return CloneCollection(set, copy);
  }

  template <class K, class V, class... Rest>
  static std::map<K, V, Rest...> Clone(const std::map<K, V, Rest...>& map) {
    std::map<K, V, Rest...> copy;
    for (const auto& [key, value] : map) copy.emplace(CloneElement(key), CloneElement(value));
    return copy;
  }

  template <class K, class V, class... Rest>
  static std::unordered_map<K, V, Rest...> Clone(const std::unordered_map<K, V, Rest...>& map) {
    std::unordered_map<K, V, Rest...> copy;
    for (const auto& [key, value] : map) copy.emplace(CloneElement(key), CloneElement(value));
    return copy;
  }

  // The routines: wait `time` seconds of game time, then call the action (when there is one) or run
  // the routine to its end as a nested routine. Start them on any host; they end with it.
  static engine::Routine WaitAndDo(engine::Component& host, float time, std::function<void()> action);
  static engine::Routine WaitAndDo(engine::Component& host, float time, engine::Routine routine);
  // The same, started on `host`; stop them through the handle.
  static engine::RoutineHandle StartWaitAndDo(engine::Component& host, float delay,
                                              std::function<void()> action);
  static engine::RoutineHandle StartWaitAndDo(engine::Component& host, float delay, engine::Routine routine);

  // Whole-word matches: the word is taken literally (never as a pattern, so any text is safe) and must
  // begin and end at a word boundary, where a word character (letter, digit, underscore) meets a
  // non-word one or the end of the text. Positions are code points; -1 for none or an empty word.
  static int IndexOfWord(std::string_view text, std::string_view word);
  // Replaces at most `count` whole-word matches from the left (all of them for a negative count); the
  // replacement is literal text.
  static std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view replacement,
                                 int count);

  // Reads a vector through `getter`, replaces component `dimension` (0 x, 1 y, 2 z), writes it back.
  static void SetVector2Value(const std::function<void(core::Vector2)>& setter,
                              const std::function<core::Vector2()>& getter, float value, int dimension);
  static void SetVector3Value(const std::function<void(core::Vector3)>& setter,
                              const std::function<core::Vector3()>& getter, float value, int dimension);
  static void SetLocalScaleValue(engine::Transform& transform, float value, int dimension);
  static void SetLocalScaleValue(engine::GameObject& object, float value, int dimension);
  // Component `dimension` of the anchored position with its z (the local z). An object without a UI
  // rectangle is left alone (logged).
  static void SetAnchorPosValue(ui::RectTransform& rect, float value, int dimension);
  static void SetAnchorPosValue(engine::GameObject& object, float value, int dimension);

  // Changes the pivot without moving the rectangle on screen: the shift of its lower-left corner
  // plus local position is taken back from the anchored position (x, y) and the world z.
  static void SetPivotSmart(ui::RectTransform& rect, core::Vector2 pivot);
  // The pivot of the edges named: (0.5, 0.5) moved half a size towards each edge flag set.
  static void SetPivotSmart(ui::RectTransform& rect, Alignment alignment);

  // Stops emitting and removes the particles already flying.
  static void StopAndClear(ui::ParticleSystem& particleSystem);

  // The object names from the root down to the transform's object, joined with "/".
  static std::string GetFullPath(const engine::Transform& transform);

  // Two-dimensional arrays, as rows of equal length: array[x][y].
  template <class T>
  using Array2D = std::vector<std::vector<T>>;

  // Calls `visit(i, j, value)` for every cell, row by row.
  template <class T, class Visit>
  static void Enumerate(const Array2D<T>& array, Visit&& visit) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      for (std::size_t j = 0; j < array[i].size(); ++j)
        visit(static_cast<int>(i), static_cast<int>(j), array[i][j]);
    }
  }

  template <class T>
  static bool IsValid(const Array2D<T>& array, ArrayIndex index) {
    return index.x >= 0 && static_cast<std::size_t>(index.x) < array.size() && index.y >= 0 &&
           !array.empty() && static_cast<std::size_t>(index.y) < array[0].size();
  }
  template <class T>
  static const T& GetValueAtIndex(const Array2D<T>& array, ArrayIndex index) {
    return array[static_cast<std::size_t>(index.x)][static_cast<std::size_t>(index.y)];
  }
  template <class T>
  static void SetValueAtIndex(Array2D<T>& array, const T& value, ArrayIndex index) {
    array[static_cast<std::size_t>(index.x)][static_cast<std::size_t>(index.y)] = value;
  }

  // Walks from `start` by `step` (the grid step of a direction: Left (0, -1), Right (0, 1), Up (-1, 0),
  // Down (1, 0)) while the cell is valid, and answers true at the first cell for which
  // `predicate(element, index)` holds. `count` counts the non-empty cells (not equal to T{}) passed
  // before it.
  template <class T, class Predicate>
  static bool FindValueIndex(const Array2D<T>& array, ArrayIndex start, ArrayIndex step,
                             Predicate&& predicate, int& count) {
    count = 0;
    for (ArrayIndex at = start; IsValid(array, at); at = {at.x + step.x, at.y + step.y}) {
      const T& element = GetValueAtIndex(array, at);
      if (predicate(element, at)) return true;
      if (!(element == T{})) ++count;
      if (step == ArrayIndex{}) break;
    }
    return false;
  }
  // Tries from `start1` towards Left (dimension 1) or Up (otherwise), then from `start2` towards Right
  // or Down; when both fail, `count` is the larger of the two counts.
  template <class T, class Predicate>
  static bool FindValueIndex(const Array2D<T>& array, ArrayIndex start1, ArrayIndex start2, int dimension,
                             Predicate&& predicate, int& count) {
    const ArrayIndex first = dimension == 1 ? ArrayIndex{0, -1} : ArrayIndex{-1, 0};
    const ArrayIndex second = dimension == 1 ? ArrayIndex{0, 1} : ArrayIndex{1, 0};
    int count1 = 0;
    if (FindValueIndex(array, start1, first, predicate, count1)) {
      count = count1;
      return true;
    }
    int count2 = 0;
    if (FindValueIndex(array, start2, second, predicate, count2)) {
      count = count2;
      return true;
    }
    count = std::max(count1, count2);
    return false;
  }

  // The node `index` steps after the first; null past the end.
  template <class T>
  static const T* GetNode(const std::list<T>& list, std::size_t index) {
    if (index >= list.size()) return nullptr;
    return &*std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
  }

  // An element picked by a generator seeded with `seed`, or with the current millisecond for 0.
  // None for an empty array.
  template <class T>
  static std::optional<T> GetRandomItem(const std::vector<T>& array, std::uint32_t seed) {
    if (array.empty()) return std::nullopt;
    if (seed == 0) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                                        1000);
    }
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, array.size() - 1);
    return array[pick(generator)];
  }

  // The distinct elements, in first-seen order.
  template <class Collection>
  static auto ToHashSet(const Collection& collection) {
    OrderedSet<typename Collection::value_type> set;
    for (const auto& item : collection) set.Add(item);
    return set;
  }

  // The value's position in the set's order: true and the position, or false and 0.
  template <class T>
  static bool TryGetIndex(const OrderedSet<T>& set, const T& value, int& index) {
    const auto at = set.IndexOf(value);
    index = at ? static_cast<int>(*at) : 0;
    return at.has_value();
  }
};

}  // namespace tessalo::common
