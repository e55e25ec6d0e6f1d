// An ordered set: a list for the order of insertion and a hash set for membership.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace tessalo::puzzle {

template <typename T, typename Hash = std::hash<T>>
class HashList final {
 public:
  HashList() = default;
  template <typename Range>
  explicit HashList(const Range& items) {
    for (const auto& item : items) Add(item);
  }

  // Appends without testing for presence: callers ask Contains first.
  void Add(const T& item) {
    list.push_back(item);
    hashSet.insert(item);
  }
  bool Contains(const T& item) const { return hashSet.count(item) != 0; }
  std::size_t Count() const { return list.size(); }

  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }
  const T& operator[](std::size_t i) const { return list[i]; }

  std::vector<T> list;
  std::unordered_set<T, Hash> hashSet;
};

}  // namespace tessalo::puzzle
