// The coin burst: releases pooled flying coins one after another toward the coin counter, each with
// its share of the reward, and goes away once the last has landed.
#pragma once

#include <array>
#include <optional>

#include "common/file_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::shell {

class GoldCoin;

// Made from the template "Prefabs/Pre_CoinSpawner" (CoinTemplates::Register). Callers place the
// burst (its world position), then chain SetGold(n).Play(). Each coin carries spawnGold / spawnCount
// coins, the remainder dropped.
class CoinSpawner final : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "Pre_CoinSpawner";
  // The burst template, looked up on every read; none when it is not registered.
  static std::optional<common::TemplateResource> Prefab();
  // A burst from the template under `parent` (the animation layer when null) at world `position`;
  // null when the template is missing.
  static CoinSpawner* Create(core::Vector3 position, engine::GameObject* parent = nullptr);

  // The coin icon of the top bar, the default target (set by the top bar when it is created). With
  // none the coins land where the burst is.
  static inline engine::Handle<engine::GameObject> coinIcon;

  CoinSpawner& SetGold(int gold);
  CoinSpawner& SetCount(int count);
  CoinSpawner& SetIntervalTime(float interval);
  CoinSpawner& SetDuration(float duration);
  // points = [this position, (this x, target y, 0), target].
  CoinSpawner& SetTarget(core::Vector3 target);
  void Play();
  void CreateAndMove();

  engine::Handle<GoldCoin> preGoldCoin;
  engine::Handle<ui::RectTransform> rectTransform;
  std::optional<std::array<core::Vector3, 3>> points;
  int spawnGold = 0;
  int spawnCount = 5;
  float intervalTime = 0.1f;
  float duration = 0.0f;  // 0: computed by Play from the height of the flight

 private:
  engine::Routine Release();
};

}  // namespace tessalo::shell
