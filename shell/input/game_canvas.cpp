// GameCanvas's fades, pops and events.
#include "shell/input/game_canvas.hpp"

#include "platform/engine/transform.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

namespace {
// Plays a pop-up's transitions: the canvas group fades, and a popping pop-up also scales its
// content. Show and Hide act on the whole pop-up, while ShowContent and HideContent fade only the
// group when another pop-up covers or uncovers this one. Each raises its start event at once and
// its Complete event when the fade ends. The group is not interactable while a fade runs, and only
// a finished fade-in makes it so.
constexpr float kPopScale = 1.1f;
constexpr float kHiddenScale = 0.01f;
}  // namespace

void GameCanvas::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!group) group = getComponent<ui::CanvasGroup>();
}

void GameCanvas::onEnable() {
  if (!inited_) Init();
}

void GameCanvas::Init() {
  // Set once, so enabling the object again does not shrink content that is already showing.
  inited_ = true;
  if (isPop && rectContent) rectContent->setLocalScale(core::Vector3::one() * kHiddenScale);
}

GameCanvas* GameCanvas::SetSize(float x, float y) {
  if (rect) rect->setSizeDelta({x, y});
  return this;
}

void GameCanvas::stopGroupTweens() {
  if (group) tween::kill(static_cast<const engine::Component*>(group.get()));
}

void GameCanvas::stopContentTweens() {
  if (rectContent) tween::kill(static_cast<const engine::Component*>(rectContent.get()));
}

void GameCanvas::Show() {
  stopGroupTweens();
  stopContentTweens();
  // The pop-up may be destroyed during the fade, so the callback tests a handle instead of using
  // this.
  engine::Handle<GameCanvas> self(this);
  if (ui::CanvasGroup* g = group.get()) {
    g->interactable = false;
    g->blocksRaycasts = true;
    // A popping pop-up fades over its whole pop, so it becomes interactable just as the content
    // settles.
    tween::fade(g, 1.0f, isPop ? popDuration : duration).setEase(tween::Ease::InOutSine).onComplete([self] {
      if (!self) return;
      if (self->group) self->group->interactable = true;
      self->OnShowComplete.raise();
    });
  }
  if (isPop && rectContent) {
    engine::Transform* content = rectContent.get();
    tween::Sequence pop;
    // With the default values the content grows to 1.1 in 0.4 * 0.75 = 0.3 s, then settles to 1.0
    // in the remaining 0.1 s.
    pop.append(tween::scale(content, kPopScale, popDuration * popFactor).setEase(tween::Ease::InOutSine))
        .append(
            tween::scale(content, 1.0f, popDuration * (1.0f - popFactor)).setEase(tween::Ease::InOutSine));
  }
  // Raised even without a group, whereas OnShowComplete needs the fade and so a group.
  OnShow.raise();
}

void GameCanvas::Hide() {
  stopGroupTweens();
  stopContentTweens();
  engine::Handle<GameCanvas> self(this);
  if (ui::CanvasGroup* g = group.get()) {
    g->interactable = false;
    g->blocksRaycasts = true;
    tween::fade(g, 0.0f, duration).setEase(tween::Ease::InOutSine).onComplete([self] {
      if (!self) return;
      // Touches are let through only once the fade is over, so a tap during it does not reach what
      // lies below.
      if (self->group) self->group->blocksRaycasts = false;
      self->OnHideComplete.raise();
    });
  }
  if (isPop && rectContent) {
    tween::scale(rectContent.get(), kHiddenScale, duration).setEase(tween::Ease::InOutSine);
  }
  OnHide.raise();
}

void GameCanvas::ShowContent() {
  // Only the group's tweens stop, so a pop still running on the content plays to its end.
  stopGroupTweens();
  engine::Handle<GameCanvas> self(this);
  if (ui::CanvasGroup* g = group.get()) {
    g->interactable = false;
    g->blocksRaycasts = true;
    tween::fade(g, 1.0f, duration).setEase(tween::Ease::InOutSine).onComplete([self] {
      if (!self) return;
      if (self->group) self->group->interactable = true;
      self->OnShowContentComplete.raise();
    });
  }
  OnShowContent.raise();
}

void GameCanvas::HideContent() {
  // This drops a fade-in still under way along with its completion, which would otherwise make the
  // covered pop-up interactable again.
  stopGroupTweens();
  engine::Handle<GameCanvas> self(this);
  if (ui::CanvasGroup* g = group.get()) {
    g->interactable = false;
    g->blocksRaycasts = true;
    tween::fade(g, 0.0f, duration).setEase(tween::Ease::InOutSine).onComplete([self] {
      if (!self) return;
      if (self->group) self->group->blocksRaycasts = false;
      self->OnHideContentComplete.raise();
    });
  }
  OnHideContent.raise();
}

void GameCanvas::Escape() {
  OnEscape.raise();
}

}  // namespace tessalo::shell
