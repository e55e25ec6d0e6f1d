// A short trace of where the game is, kept by hand: the computer players log it with each move.
#pragma once

#include <string>

namespace tessalo::domino {

class CallTrace final {
 public:
  // Marks one step of the game as entered until the scope ends. `where` must outlive the scope.
  class Scope final {
   public:
    explicit Scope(const char* where);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // The steps entered now, innermost first, one "  at NAME" line each.
  static std::string text();
};

}  // namespace tessalo::domino
