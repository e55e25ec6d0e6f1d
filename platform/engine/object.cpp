// Instance ids and liveness for every object and component.
#include "platform/engine/object.hpp"

namespace tessalo::engine {
namespace {
int gNextId = 0;
}

Object::Object() : instanceId_(++gNextId), life_(std::make_shared<Liveness>()) {}

Object::~Object() {
  markGone();
}

}  // namespace tessalo::engine
