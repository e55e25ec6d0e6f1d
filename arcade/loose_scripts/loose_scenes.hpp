// The loose-scripts game: a title with its panels and loader over a grass bank, and a playground
// where every other loose script can be seen at work.
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::loose_scripts {

inline constexpr int kReferenceWidth = 960;
inline constexpr int kReferenceHeight = 540;

// "LooseTitle" (the first scene), "LoosePlayground", and the "Bullet" template.
void registerLooseScenes(engine::Registry& registry);

}  // namespace tessalo::arcade::loose_scripts
