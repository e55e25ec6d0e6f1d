// The screen that asked for the current rewarded video.
#pragma once

namespace tessalo::services {

enum class RewardRequestSource : int {
  CanvasFreeCoinsClaim = 0,
  CanvasGameReward = 1,
  CanvasCheckinReward = 2,
  CanvasGameTextReward = 3,
};

}  // namespace tessalo::services
