// The in-game video button: shown while a rewarded video is ready, and the coins it pays.
#pragma once

#include <atomic>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

// The ad facade calls Display, Disappear and Play, possibly from an ad SDK's thread: they only set
// flags, which the button applies in its next frame on the main thread. The tap itself is the
// in-game controller's handler (ControlGame::OnClickButtonRewardVideo).
class ButtonRewardVideo final : public engine::Component, public common::SingleInstance<ButtonRewardVideo> {
 public:
  ButtonRewardVideo();
  ~ButtonRewardVideo() override;

  engine::Handle<engine::GameObject> background;
  engine::Handle<engine::GameObject> imagePress;

  // A video is ready (Display) or not (Disappear).
  void Display();
  void Disappear();
  // This button's reward was earned: the coins fly at the next frame.
  void Play();

  bool IsShown() const { return shown_; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void show(bool visible);

  std::atomic<bool> action{false};
  std::atomic<bool> flag{false};
  std::atomic<bool> isPlay{false};
  bool shown_ = false;
};

}  // namespace tessalo::puzzle
