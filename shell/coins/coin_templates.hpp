// The templates of the coin effects: the flying coin and the coin burst that carries one.
#pragma once

namespace tessalo::shell {

struct CoinTemplates final {
  // Registers "Prefabs/Pre_GoldCoin" and "Prefabs/Pre_CoinSpawner" (those already registered are
  // kept). Call once before the first reward flies.
  static void Register();
};

}  // namespace tessalo::shell
