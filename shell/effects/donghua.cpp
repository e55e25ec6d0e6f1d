// donghua's kept looping tweens.
#include "shell/effects/donghua.hpp"

#include "platform/engine/transform.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/image.hpp"

namespace tessalo::shell {

namespace {

// Runs one looping animation per component and ties it to the component's life: start creates it,
// disabling pauses it, enabling restarts it and destruction kills it. An unknown Type, or a blink
// without an image, creates nothing, so the control methods test both optionals. suDongh stands
// apart: its sequence is not kept, so Pause and Restart do not reach it.
template <class C>
void keep(C& control, engine::Component* owner, tween::LoopType loop) {
  engine::Handle<engine::Component> h(owner);
  // The link holds a handle instead of the raw owner pointer, which could dangle once the
  // component is gone.
  control.setLoops(tween::kInfiniteLoops, loop).setAutoKill(false).linkTo([h] { return h.usable(); });
}

}  // namespace

void donghua::create() {
  engine::Transform* t = transform();
  switch (Type) {
    case 0:
      // The sign of zerotype sets the direction and its size the number of turns: -2 means -720
      // degrees in 10 s. Whole turns from angle 0 end where they began, so the restart shows no
      // jump.
      tween_ =
          tween::rotateLocal(t, static_cast<float>(zerotype) * 360.0f, 10.0f, tween::RotateMode::FullTurn)
              .setEase(tween::Ease::Linear);
      keep(*tween_, this, tween::LoopType::Restart);
      break;
    case 1:
      if (auto* image = getComponent<ui::Image>()) {
        tween_ = tween::fade(image, 0.0f, 1.0f).setEase(tween::Ease::Linear);
        keep(*tween_, this, tween::LoopType::Yoyo);
      }
      break;
    case 2:
      // 0.99 is the low end of the swing, so y moves evenly around 1, between 0.99 and 1.01.
      t->setLocalScale({1.0f, 0.99f, 0.0f});
      tween_ = tween::scaleY(t, 1.01f, 1.6f).setEase(tween::Ease::Linear);
      keep(*tween_, this, tween::LoopType::Yoyo);
      break;
    case 3: {
      tween::Sequence s;
      s.append(tween::scale(t, 1.05f, 0.3f).setEase(tween::Ease::Linear))
          .append(tween::scale(t, 0.95f, 0.3f).setEase(tween::Ease::Linear))
          .append(tween::scale(t, 1.0f, 0.3f).setEase(tween::Ease::Linear));
      // The last step ends at scale 1, so for an object that began at 1 each 0.9 s loop joins the
      // next without a jump.
      keep(s, this, tween::LoopType::Restart);
      sequence_ = s;
      break;
    }
    default:
      break;
  }
}

bool donghua::HasTween() const {
  return (tween_ && tween_->isActive()) || (sequence_ && sequence_->isActive());
}

// Made at the first start, so a screen built in code has set Type before the tween exists.
void donghua::start() {
  if (!tween_ && !sequence_) create();
}

void donghua::onEnable() {
  // Before start has run there is nothing to restart, and create is left to start.
  if (tween_ || sequence_) Restart();
}

void donghua::onDisable() {
  Pause();
}

void donghua::onDestroy() {
  if (tween_) tween_->kill();
  if (sequence_) sequence_->kill();
}

void donghua::Pause() {
  if (tween_) tween_->pause();
  if (sequence_) sequence_->pause();
}

void donghua::Restart() {
  if (tween_) tween_->restart(true);
  if (sequence_) sequence_->restart(true);
}

void donghua::suDongh() {
  engine::Transform* t = transform();
  tween::Sequence s;
  s.append(tween::scaleY(t, 1.05f, 0.1f).setEase(tween::Ease::Linear))
      .append(tween::scaleY(t, 0.95f, 0.1f).setEase(tween::Ease::Linear))
      .append(tween::scaleY(t, 1.0f, 0.1f).setEase(tween::Ease::Linear));
  engine::Handle<engine::Component> h(this);
  s.linkTo([h] { return h.usable(); });
}

}  // namespace tessalo::shell
