// The loading bar.
#include "shell/loading/loading_progress.hpp"

#include "platform/core/random.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/image.hpp"

namespace tessalo::shell {

namespace {
// Eases the fill amount of an image and tells when the last ease is over. SetTarget only moves the
// bar; onComplete is raised through SetComplete, where SetRandomProgress ends as well. The
// callbacks hold a handle, since the bar may be destroyed while an ease runs.
constexpr tween::Ease kEase = tween::Ease::OutQuad;
}

float LoadingProgress::fill() const { return progress ? progress->fillAmount() : 0.0f; }

void LoadingProgress::SetTarget(float f) {
  if (!progress) return;
  tween::fillAmount(progress.get(), f, kTargetSeconds).setEase(kEase);
}

void LoadingProgress::SetComplete(float f) {
  engine::Handle<LoadingProgress> self(this);
  auto done = [self] {
    if (self) self->onComplete.raise();
  };
  if (!progress) {
    // A bar without its picture still hands over, after the same time.
    invoke("SetComplete", kCompleteSeconds, done);
    return;
  }
  tween::fillAmount(progress.get(), f, kCompleteSeconds).setEase(kEase).onComplete(done);
}

// From 0.4 the random stop may be 0.7: the bar eases to 0.7 and to 0.9 in 0.5 s each, then to 1 in
// 0.25 s, so onComplete comes after about 1.25 s.
void LoadingProgress::SetRandomProgress(float current) {
  if (current >= kRandomCap || !progress) {
    SetComplete(1.0f);
    return;
  }
  const float r = core::Random::shared().range(current, kRandomCap);
  engine::Handle<LoadingProgress> self(this);
  tween::Sequence sequence;
  sequence.append(tween::fillAmount(progress.get(), r, kTargetSeconds).setEase(kEase))
      .append(tween::fillAmount(progress.get(), kRandomCap, kTargetSeconds).setEase(kEase))
      .appendCallback([self] {
        if (self) self->SetComplete(1.0f);
      });
}

}  // namespace tessalo::shell
