// The animated theme of a background object and the background template.
#include "shell/loading/theme_fade.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

namespace {

// Builds background objects and fades them in and out through an animator. RegisterTemplate stores
// a builder that makes a transparent image, its animator and then the ThemeFade component. The
// public methods mostly set animator parameters and start or stop the particles; the events on the
// animator's states do the fading. The end of the "Drop" state removes the object.
constexpr float kFadeSeconds = 0.5f;

// The background's clips: "Hidden" until shown, "Show" fades the picture in, "Shown" holds it,
// "Drop" fades it out and its end removes the object.
void buildAnimator(engine::GameObject* object, ui::Image* image) {
  auto* animator = object->addComponent<ui::Animator>();
  animator->addParameter("display", ui::Animator::ParameterType::Bool);
  animator->addParameter("displayNow", ui::Animator::ParameterType::Trigger);
  animator->addParameter("destroy", ui::Animator::ParameterType::Trigger);
  animator->addState("Hidden", 1.0f, true);
  animator->addState("Show", kFadeSeconds);
  animator->addState("Shown", 1.0f, true);
  animator->addState("Drop", kFadeSeconds);
  using Kind = ui::Animator::Condition::Kind;
  animator->addTransition("Hidden", "Show", {{"display", Kind::IfTrue, 0.0f}});
  animator->addTransition("", "Shown", {{"displayNow", Kind::IfTrue, 0.0f}});
  animator->addTransition("Show", "Shown", {}, true);
  animator->addTransition("", "Drop", {{"destroy", Kind::IfTrue, 0.0f}});
  // The events hold a handle, so one that runs after the image is gone does nothing.
  engine::Handle<ui::Image> picture(image);
  animator->addEvent("Show", 0.0f, "fadeIn", [picture] {
    if (picture) tween::fade(picture.get(), 1.0f, kFadeSeconds);
  });
  animator->addEvent("Shown", 0.0f, "shown", [picture] {
    if (!picture) return;
    // The kill has to come first: a fade still running from "Show" would go on writing its own
    // alpha over the 1 set below.
    tween::kill(picture.get());
    picture->setAlpha(1.0f);
  });
  animator->addEvent("Drop", 0.0f, "fadeOut", [picture] {
    if (picture) tween::fade(picture.get(), 0.0f, kFadeSeconds);
  });
  engine::Handle<engine::GameObject> owner(object);
  // The state and its fade both last kFadeSeconds, so the object goes when the picture has reached
  // alpha 0; a shorter state would cut the fade off.
  animator->onStateEnd.subscribe([owner](const std::string& state) {
    if (state == "Drop" && owner) engine::GameObject::destroy(owner.get());
  });
}

}  // namespace

void ThemeFade::RegisterTemplate() {
  engine::Templates::add(kTemplate, [](engine::GameObject* parent) {
    auto* object = engine::GameObject::create<ui::RectTransform>("Background", parent);
    auto* rect = ui::RectTransform::of(object);
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setSizeDelta({0.0f, 0.0f});
    rect->setAnchoredPosition({0.0f, 0.0f});
    auto* image = object->addComponent<ui::Image>();
    image->raycastTarget = false;
    // "Hidden" has no event that sets the alpha, so without this line the picture would be seen
    // before it is displayed.
    image->setAlpha(0.0f);
    buildAnimator(object, image);
    // Added after the animator, because awake looks it up on the same object and keeps the result
    // in anim.
    object->addComponent<ThemeFade>();
    return object;
  });
}

void ThemeFade::awake() { anim = getComponent<ui::Animator>(); }

void ThemeFade::playParticles() {
  for (auto& handle : particleSystems) {
    if (!handle) continue;
    if (auto* particles = handle->getComponent<ui::ParticleSystem>()) particles->play();
  }
}

void ThemeFade::stopParticles() {
  for (auto& handle : particleSystems) {
    if (!handle) continue;
    if (auto* particles = handle->getComponent<ui::ParticleSystem>()) particles->stop();
  }
}

void ThemeFade::Display() {
  if (anim) anim->setBool("display", true);
  playParticles();
}

// The trigger leads to "Shown" without the 0.5 s of "Show", so the picture stands at full alpha at
// once.
void ThemeFade::DisplayNow() {
  if (anim) {
    anim->setTrigger("displayNow");
    anim->setBool("display", true);
  }
  playParticles();
}

void ThemeFade::Disappear() {
  if (anim) anim->setBool("display", false);
  stopParticles();
}

// The object lives on for the 0.5 s of the fade and is then destroyed by the animator's
// end-of-state handler; Destroy removes it with no fade.
void ThemeFade::Drop() {
  if (anim) anim->setTrigger("destroy");
  stopParticles();
}

void ThemeFade::Destroy() { engine::GameObject::destroy(gameObject()); }

// Fades the picture in as Display does, but leaves the particles as they are.
void ThemeFade::ToDisplay() {
  if (anim) anim->setBool("display", true);
}

}  // namespace tessalo::shell
