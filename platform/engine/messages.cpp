// Message receivers registered by method.
#include "platform/engine/messages.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"

namespace tessalo::engine::detail {

// Writes one warning naming the message and its receiver; the handler made by answerMessage calls
// it when the argument's type differs, then returns without calling the method.
void logMessageMismatch(const Component& receiver, const std::string& methodName) {
  core::Log::warning("engine", "message \"" + methodName + "\" to " + receiver.name() +
                                   " carries an argument its method does not take");
}

}  // namespace tessalo::engine::detail
