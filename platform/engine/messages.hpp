// Registering a component's methods as message receivers, so that GameObject::sendMessage reaches
// them by name. There is no reflection: each component names the methods it answers, usually in its
// constructor.
//
//   answerMessage(*this, "CellPickup", &Inventory::CellPickup);              // void f()
//   answerMessage(*this, "ShowHint", &TextHints::ShowHint);                  // void f(std::string)
//   answerMessage(*this, "GameOver", &WinGame::GameOver);                    // Routine f(): started
//
// A message whose argument has another type than the method takes is logged and goes no further. A
// message to a routine method starts the routine on the receiving component, under the method's
// name, so stopRoutine("GameOver") ends it.
#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {

namespace detail {
// Logs an argument that does not fit the method it was sent to.
void logMessageMismatch(const Component& receiver, const std::string& methodName);
}  // namespace detail

template <class C, class R>
void answerMessage(C& self, std::string methodName, R (C::*method)()) {
  static_assert(std::is_same_v<R, void> || std::is_same_v<R, Routine>, "message methods return void or Routine");
  C* me = &self;
  std::string name = methodName;
  self.addMessageHandler(std::move(methodName), [me, method, name](const std::any&) {
    if constexpr (std::is_same_v<R, Routine>) me->startRoutine(name, (me->*method)());
    else (me->*method)();
  });
}

template <class C, class R, class A>
void answerMessage(C& self, std::string methodName, R (C::*method)(A)) {
  static_assert(std::is_same_v<R, void> || std::is_same_v<R, Routine>, "message methods return void or Routine");
  using Arg = std::decay_t<A>;
  C* me = &self;
  std::string name = methodName;
  self.addMessageHandler(std::move(methodName), [me, method, name](const std::any& argument) {
    const Arg* value = std::any_cast<Arg>(&argument);
    if (!value) {
      detail::logMessageMismatch(*me, name);
      return;
    }
    if constexpr (std::is_same_v<R, Routine>) me->startRoutine(name, (me->*method)(*value));
    else (me->*method)(*value);
  });
}

}  // namespace tessalo::engine
