// The jumper's sprites, painted by code in one style: soft outlines, flat colours, a light top edge.
#pragma once

namespace tessalo::arcade::jumper {

// Registers "jumper_doodler_fall", "jumper_doodler_rise", "jumper_platform_green", "_blue", "_white",
// "_white_spent", "_brown", "_brown_broken", "jumper_spring", "jumper_trampoline", "jumper_propeller",
// and "jumper_paper" (the squared paper behind the play).
void registerJumperPictures();

}  // namespace tessalo::arcade::jumper
