// The hand-kept trace: a stack of names on the main thread.
#include "domino/ai/call_trace.hpp"

#include <vector>

namespace tessalo::domino {

namespace {

std::vector<const char*>& frames() {
  thread_local std::vector<const char*> stack;
  return stack;
}

}  // namespace

CallTrace::Scope::Scope(const char* where) {
  frames().push_back(where);
}
CallTrace::Scope::~Scope() {
  frames().pop_back();
}

std::string CallTrace::text() {
  std::string out;
  const auto& stack = frames();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (!out.empty()) out += '\n';
    out += "  at ";
    out += *it;
  }
  return out;
}

}  // namespace tessalo::domino
