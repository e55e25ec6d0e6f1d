// Must not compile: the UI module does not link physics2d.
#include "platform/ui/canvas.hpp"
#include "platform/physics2d/world.hpp"
