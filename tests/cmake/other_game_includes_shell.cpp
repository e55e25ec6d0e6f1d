// Must not compile: a game library of its own reaching into the word game.
#include "platform/engine/engine.hpp"
#include "shell/main/control_main.hpp"
