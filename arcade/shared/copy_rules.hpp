// How the platform's components the arcade games copy carry their values into a copy of an object:
// 2D and 3D box colliders, edge colliders, one-way effectors, sprites, mesh renderers and sound sources.
#pragma once

namespace tessalo::arcade {

// Once per run, before the first copy (more calls change nothing).
void addPlatformCopyRules();

}  // namespace tessalo::arcade
