// A set that enumerates its elements in the order they were first added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tessalo::common {

// Meant for small sets (a selection of pieces, a few dozen at most): membership is a linear search,
// which keeps the order trivially right. Elements need only ==.
template <class T>
class OrderedSet final {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> items) {
    for (const auto& item : items) Add(item);
  }

  // False (and no change) when the element is already present.
  bool Add(const T& item) {
    if (Contains(item)) return false;
    items_.push_back(item);
    return true;
  }
  // Same as Add, for generic code that fills any container through insert.
  bool insert(const T& item) { return Add(item); }

  bool Contains(const T& item) const { return IndexOf(item).has_value(); }
  std::optional<std::size_t> IndexOf(const T& item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - items_.begin());
  }

  // Keeps the first `count` elements.
  void TruncateTo(std::size_t count) {
    if (count < items_.size()) items_.resize(count);
  }
  void Clear() { items_.clear(); }

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& First() const { return items_.front(); }
  const T& Last() const { return items_.back(); }
  const std::vector<T>& Items() const { return items_; }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  friend bool operator==(const OrderedSet&, const OrderedSet&) = default;

 private:
  std::vector<T> items_;
};

}  // namespace tessalo::common
