// Must not compile: core sits below the engine.
#include "platform/core/math.hpp"
#include "platform/engine/engine.hpp"
