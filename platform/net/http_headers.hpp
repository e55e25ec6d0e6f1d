// Response headers in the order received, looked up by name without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessalo::net {

class HttpHeaders final {
 public:
  void add(std::string name, std::string value);
  void clear() { entries_.clear(); }

  // The first header of that name (case-insensitive), or nullopt.
  std::optional<std::string> find(std::string_view name) const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& all() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace tessalo::net
