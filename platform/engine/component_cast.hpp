// The type test behind getComponent<T>: answered once per dynamic type, then looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.hpp"

namespace tessalo::engine::detail {

// A dynamic_cast gives the same answer, at the same offset, for every object of one dynamic type,
// but it pays for the answer each time (a walk of the class tree and a comparison of type names
// per base, the names being compared as strings across libraries). Frames ask the same few
// questions of the same few types thousands of times, so each T keeps the answers by type.
template <class T>
class ComponentCast {
 public:
  static T* of(Component* c) {
    if (!c) return nullptr;
    thread_local ComponentCast table;
    return table.find(c);
  }

 private:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };

  T* find(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (std::size_t i = slot(type);; i = (i + 1) & (entries_.size() - 1)) {
      const Entry& e = entries_[i];
      if (e.type == type) return e.offset == kNotA ? nullptr : at(c, e.offset);
      if (!e.type) break;
    }
    T* t = dynamic_cast<T*>(c);
    add({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA});
    return t;
  }

  static T* at(Component* c, std::ptrdiff_t offset) { return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset); }

  std::size_t slot(const std::type_info* type) const {
    return (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 40 & (entries_.size() - 1);
  }

  void add(Entry entry) {
    if ((count_ + 1) * 2 > entries_.size()) {
      std::vector<Entry> old(entries_.size() * 2);
      old.swap(entries_);
      count_ = 0;
      for (const Entry& e : old) {
        if (e.type) add(e);
      }
    }
    std::size_t i = slot(entry.type);
    while (entries_[i].type) i = (i + 1) & (entries_.size() - 1);
    entries_[i] = entry;
    ++count_;
  }

  std::vector<Entry> entries_ = std::vector<Entry>(16);
  std::size_t count_ = 0;
};

}  // namespace tessalo::engine::detail
