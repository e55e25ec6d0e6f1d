// The two ways the dialogs send coins to the top bar: a coin burst, and five single coins.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell::screens {

// A burst of `goldCount` coins from `from` toward the top bar's coin icon, with the collect sound.
void PlayCoinBurst(engine::GameObject* from, engine::GameObject* layer, int goldCount);

// Five coins from the template under `layer`, each with a fifth of `goldCount` (rounded down), aimed at
// `target`, started in the order 5..1; `playTime` <= 0 keeps the coin's own flight time.
void InstantiateGold(const std::string& templatePath, engine::GameObject* layer, engine::GameObject* target,
                     core::Vector3 start, int goldCount, float playTime);

}  // namespace tessalo::shell::screens
