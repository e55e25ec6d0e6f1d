// The movement demo's scene, built in code: "NetDemo", a ground to walk on and the characters.
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::net_demo {

inline constexpr int kReferenceWidth = 1280;
inline constexpr int kReferenceHeight = 720;

// Registers the scene and the "Character" template; the relay's address comes from the settings
// "net_demo_host" and "net_demo_port" (127.0.0.1 and 8765 unless set), the draws of ids from
// "net_demo_seed" when set.
void registerNetDemoScenes(engine::Registry& registry);

// The template alone, for tests.
void registerCharacterTemplate(engine::Registry& registry);

}  // namespace tessalo::arcade::net_demo
