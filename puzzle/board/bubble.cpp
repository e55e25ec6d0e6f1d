// One bubble of the board: looks, forces and the letters that leave it.
#include "puzzle/board/bubble.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/extension_methods.hpp"
#include "common/math_utility.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/board/board_links.hpp"
#include "puzzle/board/text_move.hpp"

namespace tessalo::puzzle {

namespace {

using core::Vector2;
using core::Vector3;
using tween::Ease;

// Gives a bubble its text, size and sprites, pushes its physics body, and runs the tweens for
// selection, hints, tips and removal. Init stores the data, then fits the collider to the text.
// From then on fixedUpdate applies the shuffle swirl, and update turns the picture and text back
// upright. Effects run in slots that onDestroy stops; Init and SetSelect share the one for the
// content's scale. Remove and Collect both send letters off through LaunchLetter, but only Remove
// hides the bubble afterwards.
constexpr float kFade = 0.25f;
constexpr float kStep = 0.033f;

float zAngle(const engine::Transform* t) {
  return t->eulerAngles().z;
}

}  // namespace

Bubble::Bubble() = default;
Bubble::~Bubble() = default;

void Bubble::awake() {
  if (!rectTransform) rectTransform = ui::RectTransform::of(this);
}

// The tweens were given raw pointers to this bubble's parts, so none may run on after it. A new
// slot must join this list.
void Bubble::onDestroy() {
  for (tween::EffectSlot* slot :
       {&imageTween_, &contentTween_, &hintTween_, &hintRotateTween1_, &hintRotateTween2_, &tipsTween_,
        &textTween_, &vibrationTween_, &hideTween_}) {
    slot->stop();
  }
}

// The data goes in before InitSize, which measures the text just set.
void Bubble::Init(const BubbleData& data, float bubbleScale) {
  SetBubbleData(data);
  InitSize(bubbleScale);
  shuffleTimer = common::Timer(false);
  if (content) {
    content->setLocalScale({0.01f, 0.01f, 1.0f});
    contentTween_.start(tween::scale(content.get(), 1.0f, kFade).setEase(Ease::InOutSine));
  }
  const int bubbleIndex = links::bubbleSpriteIndex();
  const int selectIndex = links::bubbleSelectSpriteIndex();
  if (imageBubble && bubbleIndex >= 0 && bubbleIndex < static_cast<int>(bubsprites.size()))
    imageBubble->setSprite(bubsprites[static_cast<std::size_t>(bubbleIndex)]);
  if (imageSelect && selectIndex >= 0 && selectIndex < static_cast<int>(bubselectsprites.size()))
    imageSelect->setSprite(bubselectsprites[static_cast<std::size_t>(selectIndex)]);
}

void Bubble::SetBubbleData(const BubbleData& data) {
  bubbleData = data;
  if (text) text->setText(data.content);
  point = BoardPoint{data.index, data.pos};
  contentPos = data.contentPos;
}

// The data changes places while both objects and their bodies stay put. The copy is needed because
// the first call overwrites a's data. Neither collider is refitted here.
void Bubble::SwapBubbleData(Bubble& a, Bubble& b) {
  const BubbleData first = a.bubbleData;
  a.SetBubbleData(b.bubbleData);
  b.SetBubbleData(first);
}

void Bubble::OnClick() {
  // Remove sets this at once, so a click during its delay never reaches the game controller.
  if (removing_) return;
  links::checkClickEnd(point);
}

float Bubble::SizeAllowance(int letters) {
  switch (letters) {
    case 2:
      return 100.0f;
    case 3:
      return 85.0f;
    case 4:
      return 70.0f;
    default:
      return 0.0f;
  }
}

// The offset scales with the size, so an image off centre keeps its relative place.
void Bubble::ImageScale(ui::RectTransform* rect, float scale) {
  if (!rect) return;
  rect->setSizeDelta(rect->sizeDelta() * scale);
  rect->setAnchoredPosition(rect->anchoredPosition() * scale);
}

// Fits the collider, its radius and the hint and tips images to the text by one factor. With a
// 200-wide collider and two letters measuring 80, k is (80 + 100) / 200 = 0.9: the width becomes
// 180 and a radius of 100 becomes 90. A second call with the same text gives k = 1.
void Bubble::InitSize(float bubbleScale) {
  ui::RectTransform* colliderRect = collider2d ? ui::RectTransform::of(collider2d.get()) : nullptr;
  if (text && colliderRect) {
    const float width = text->preferredWidth();
    const int letters = static_cast<int>(core::utf8::length(text->text()));
    const float current = colliderRect->sizeDelta().x;
    // A template with a zero-wide collider would give an infinite factor: leave the size alone.
    const float k = current > 0.0f ? (width + SizeAllowance(letters)) / current : 1.0f;
    // Text that measures zero and earns no allowance gives k = 0, which would collapse the
    // collider; the old size stays.
    if (std::isfinite(k) && k > 0.0f) {
      colliderRect->setSizeDelta(colliderRect->sizeDelta() * k);
      collider2d->setRadius(collider2d->radius() * k);
      for (const auto& holder : {rectHint, rectTips}) {
        if (!holder) continue;
        for (ui::Image* image : holder->gameObject()->getComponentsInChildren<ui::Image>(true))
          ImageScale(image->rectTransform(), k);
      }
    }
  }
  if (rectScale) rectScale->setLocalScale({bubbleScale, bubbleScale, 1.0f});
}

// True when the body is slower than minMotionVelocity, and also when there is no body.
bool Bubble::IsMotion() const {
  if (!rigidbody2d) return true;
  return rigidbody2d->velocity().length() < minMotionVelocity;
}

// The push is measured in the bubble's own weight, so heavy and light bubbles respond alike. With
// gravity pointing down, a direction of (0, 1) lifts with 1.25 times the weight, y = 0.8 just
// balances it, and a negative y adds nothing.
void Bubble::SetForceDirection(Vector2 direction) {
  if (!rigidbody2d || !constantForce2d) return;
  const physics2d::World* world = physics2d::World::current();
  const float gravityY = world ? world->gravity().y : physics2d::World::kDefaultGravity.y;
  const float k = rigidbody2d->mass() * rigidbody2d->gravityScale() * std::fabs(gravityY);
  constantForce2d->setForce({k * direction.x, k * std::max(direction.y, 0.0f) * 1.25f});
}

void Bubble::Shuffle(Vector2 center) {
  shuffleCenter = center;
  shuffleTimer.Restart();
}

// Pushes at right angles to the line from the centre, counterclockwise: a bubble straight to the
// right is pushed up. The strength is 1.5 times the length of gravity plus the constant force,
// whatever the distance.
Vector2 Bubble::GetShuffleForce() {
  const Vector3 p = transform()->position();
  const Vector2 around{-(p.y - shuffleCenter.y), p.x - shuffleCenter.x};
  const float length = around.length();
  // A bubble at the centre has no direction to swirl in.
  if (length < 1e-6f) return Vector2::zero();
  const physics2d::World* world = physics2d::World::current();
  const Vector2 gravity = world ? world->gravity() : physics2d::World::kDefaultGravity;
  const Vector2 force = constantForce2d ? constantForce2d->force() : Vector2::zero();
  return around * (1.0f / length) * ((gravity + force).length() * 1.5f);
}

void Bubble::fixedUpdate() {
  if (!shuffleTimer.IsRunning() || !rigidbody2d) return;
  if (shuffleTimer.Elapsed() > kShuffleSeconds) {
    shuffleTimer.Stop();
    return;
  }
  rigidbody2d->addForce(GetShuffleForce());
}

// Upright is 0 or 360, both 180 away from 180, so off is the lean beyond safeAngle on either side.
// With a safeAngle of 10, z = 30 gives d = 150 and off = 20, hence 8 + adjustSpeed; z = 355 gives
// d = 175, past the band of 170, hence 0.
float Bubble::AdjustTurnSpeed(float z) {
  const float d = std::fabs(z - 180.0f);
  const float band = 180.0f - safeAngle;
  if (d >= band) return 0.0f;
  const float off = band - d;
  return off * off * off / 1000.0f + adjustSpeed;
}

void Bubble::update() {
  KeepUpright();
}

// The picture loses its whole tilt in one go, while the text is eased back by steps. When the body
// sleeps, the text keeps the angle it has.
void Bubble::KeepUpright() {
  if (imageBubble) {
    engine::Transform* picture = imageBubble->transform();
    const float z = zAngle(picture);
    if (z != 0.0f) picture->rotate({0.0f, 0.0f, -z}, engine::Space::World);
  }
  if (!textAdjust || !rigidbody2d || !rigidbody2d->isAwake()) return;
  const float z = zAngle(textAdjust.get());
  const float speed = AdjustTurnSpeed(z);
  if (speed <= 0.0f) return;
  // Below 180 the text turns clockwise, above it counterclockwise: the shorter way back to
  // upright.
  const float turn = (z < 180.0f ? -speed : speed) * engine::Time::fixedDeltaTime();
  textAdjust->rotate({0.0f, 0.0f, turn}, engine::Space::World);
}

// The highlight is made active before its fade, since the template leaves it inactive. Stopping
// contentTween_ also ends Init's growing-in if that still runs, so two tweens never scale the
// content at once.
void Bubble::SetSelect(bool select) {
  if (!imageSelect || !content) return;
  imageSelect->gameObject()->setActive(true);
  imageTween_.stop();
  contentTween_.stop();
  engine::Handle<ui::Image> image = imageSelect;
  imageTween_.start(tween::fade(imageSelect.get(), select ? 1.0f : 0.0f, kFade)
                        .setEase(Ease::InOutSine)
                        .onComplete([image, select] {
                          if (!select && image) image->gameObject()->setActive(false);
                        }));
  contentTween_.start(tween::scale(content.get(), select ? 1.1f : 1.0f, kFade).setEase(Ease::InOutSine));
}

// The last angle is 0, so a shake that runs through its eight steps (0.264 s) leaves the text
// straight.
void Bubble::Shake() {
  if (!text) return;
  textTween_.stop();
  tween::Sequence sequence;
  for (float angle : {10.0f, 0.0f, -10.0f, 0.0f, 10.0f, 0.0f, -10.0f, 0.0f})
    sequence.append(tween::rotateLocal(text->transform(), angle, kStep).setEase(Ease::InOutSine));
  textTween_.start(sequence);
}

// Jogs text and picture by a tenth of the radius (9 units for a radius of 90), not interactable
// meanwhile, then clears the selection.
void Bubble::Vibration() {
  if (canvasGroup) canvasGroup->interactable = false;
  const float radius = collider2d ? collider2d->radius() : 0.0f;
  const Vector2 o{0.0f, -0.1f * radius};
  ui::RectTransform* textRect = text ? text->rectTransform() : nullptr;
  ui::RectTransform* imageRect = imageBubble ? imageBubble->rectTransform() : nullptr;
  vibrationTween_.stop();
  tween::Sequence sequence;
  for (Vector2 step :
       {o, Vector2::zero(), o * -1.0f, Vector2::zero(), o, Vector2::zero(), o * -1.0f, Vector2::zero()}) {
    bool first = true;
    for (ui::RectTransform* rect : {textRect, imageRect}) {
      if (!rect) continue;
      tween::Tween move = tween::moveAnchored(rect, step, kStep).setEase(Ease::InOutSine);
      // The first part present is appended and the other joined to it, so both move in the same
      // step even when one is missing.
      if (first) {
        sequence.append(move);
        first = false;
      } else {
        sequence.join(move);
      }
    }
  }
  engine::Handle<Bubble> self(this);
  sequence.onComplete([self] {
    if (!self) return;
    if (self->canvasGroup) self->canvasGroup->interactable = true;
    self->SetSelect(false);
  });
  vibrationTween_.start(sequence);
}

void Bubble::Hide() {
  engine::Handle<engine::GameObject> object(gameObject());
  hideTween_.stop();
  tween::Sequence sequence;
  sequence.append(tween::scale(transform(), 0.01f, kFade).setEase(Ease::InOutSine));
  if (canvasGroup) sequence.join(tween::fade(canvasGroup.get(), 0.0f, kFade).setEase(Ease::InOutSine));
  sequence.onComplete([object] {
    if (object) object->setActive(false);
  });
  hideTween_.start(sequence);
}

// Clicks are cut off at once, but the letters leave only after the delay. The targets are the
// whole word's slots, and this bubble's letters start at contentPos: with contentPos 3, two
// letters use slots 3 and 4.
void Bubble::Remove(const std::vector<Vector3>& target, float size, float delay) {
  removing_ = true;
  if (canvasGroup) {
    canvasGroup->blocksRaycasts = false;
    canvasGroup->interactable = false;
  }
  engine::Handle<Bubble> self(this);
  std::vector<Vector3> targets = target;
  common::ExtensionMethods::StartWaitAndDo(*this, delay, [self, targets, size] {
    if (!self) return;
    core::Log::error("Remove in");
    const int letters = self->text ? static_cast<int>(core::utf8::length(self->text->text())) : 0;
    for (int i = 0; i < letters; ++i) {
      const long slot = static_cast<long>(self->contentPos) + i;
      // A piece whose letters point past the word's slots (a damaged save) still leaves the
      // board; only the letters without a slot do not fly.
      if (slot < 0 || slot >= static_cast<long>(targets.size())) {
        core::Log::warning("[Bubble]no answer slot " + std::to_string(slot) + " for a letter of " +
                           self->text->text());
        continue;
      }
      self->RemoveWord(i, targets[static_cast<std::size_t>(slot)], size);
    }
    // The text goes off only after its flying copies are made, so no letter shows twice while the
    // bubble shrinks.
    if (self->text) self->text->setEnabled(false);
    self->Hide();
  });
}

namespace {

// A flying letter from the template under the animation layer, or null when none can be made.
TextMove* makeLetter(const std::string& path) {
  engine::GameObject* parent = links::animationLayer();
  engine::GameObject* made =
      engine::Templates::instantiate(path.empty() ? TextMove::kTemplatePath : path, parent);
  if (!made) return nullptr;
  return made->getComponent<TextMove>();
}

}  // namespace

// Sends off a copy of one letter and leaves the bubble's own text unchanged. The corners are
// checked before anything is created, so a letter without them leaves no object behind.
bool Bubble::LaunchLetter(int letterIndex, Vector3 target, float endSize, float duration, float destroyDelay,
                          std::function<void(TextMove&)> onLand) {
  if (!text || !content) return false;
  const auto corners = text->characterCorners(letterIndex);
  if (!corners) return false;
  TextMove* letter = makeLetter(preTextMove);
  if (!letter) return false;
  const std::string glyph = core::utf8::substring(text->text(), static_cast<std::size_t>(letterIndex), 1);
  // A selected bubble's content is at 1.1, so with font size 64 its letter starts at 70.4.
  const float startSize = content->localScale().x * static_cast<float>(text->fontSize);
  const Vector3 p0 = GetLetterPosition(*corners);
  const Vector3 p1{target.x, text->transform()->position().y, target.z};
  letter->SetRotate(zAngle(text->transform()));
  std::function<void()> landed;
  if (onLand) {
    landed = [onLand = std::move(onLand), handle = engine::Handle<TextMove>(letter)] {
      if (handle) onLand(*handle);
    };
  }
  letter->Move(glyph, {startSize, endSize}, {p0, p1, target}, duration, destroyDelay, std::move(landed));
  return true;
}

void Bubble::RemoveWord(int letterIndex, Vector3 target, float targetSize) {
  // The landing parent is looked up when the letter lands, so a canvas that came or went during
  // the flight is taken into account.
  const auto park = [](TextMove& letter) {
    if (engine::GameObject* landing = links::landingParent()) letter.SetParent(landing);
  };
  if (LaunchLetter(letterIndex, target, targetSize, 0.66f, 1.0f, park)) {
    core::Log::error("textMove " + core::utf8::substring(text->text(), static_cast<std::size_t>(letterIndex), 1));
  }
}

// The letters share one target, and pos + i gives each its own position for the flight time. The
// bubble itself stays.
void Bubble::Collect(int pos, Vector3 target) {
  const int letters = text ? static_cast<int>(core::utf8::length(text->text())) : 0;
  for (int i = 0; i < letters; ++i) CollectBonus(i, pos + i, target);
}

void Bubble::CollectBonus(int letterIndex, int pos, Vector3 target) {
  LaunchLetter(letterIndex, target, text ? static_cast<float>(text->fontSize) : 0.0f, GetCollectBonusDuration(pos),
               0.0f, nullptr);
}

Vector3 Bubble::GetLetterPosition(const std::array<Vector3, 4>& verts) {
  Vector3 sum;
  for (const Vector3& v : verts) sum = sum + v;
  return {sum.x / 4.0f, sum.y / 4.0f, 0.0f};
}

// The canvas is switched on even to clear a hint, so that the fade-out shows; the end of that fade
// switches it off.
ui::RectTransform* Bubble::SetHint(bool hint) {
  if (lightCanvas) lightCanvas->gameObject()->setActive(true);
  hintTween_.stop();
  if (rectHint) {
    tween::Sequence fades;
    bool first = true;
    for (ui::Image* image : rectHint->gameObject()->getComponentsInChildren<ui::Image>(true)) {
      tween::Tween fade = tween::fade(image, hint ? 1.0f : 0.0f, kFade).setEase(Ease::InOutSine);
      if (first) {
        fades.append(fade);
        first = false;
      } else {
        fades.join(fade);
      }
    }
    engine::Handle<ui::Canvas> light = lightCanvas;
    fades.onComplete([light, hint] {
      if (!hint && light) light->gameObject()->setActive(false);
    });
    hintTween_.start(fades);
    const float spins[2] = {4.3f, 5.2f};
    tween::EffectSlot* slots[2] = {&hintRotateTween1_, &hintRotateTween2_};
    // Only the first two children spin, so their order under rectHint matters. Turns of 4.3 and
    // 5.2 seconds keep them from moving in step.
    for (std::size_t i = 0; i < 2 && i < rectHint->childCount(); ++i) {
      slots[i]->start(tween::rotate(rectHint->child(i), -360.0f, spins[i], tween::RotateMode::FullTurn)
                          .setRelative()
                          .setEase(Ease::Linear)
                          .setLoops(tween::kInfiniteLoops, tween::LoopType::Restart));
    }
  }
  return rectTransform.get();
}

std::vector<ui::Image*> Bubble::TipsImages() const {
  if (!rectTips) return {};
  return rectTips->gameObject()->getComponentsInChildren<ui::Image>(true);
}

// The tween is stopped first, or it could write over the values reset here.
void Bubble::ResetTips(const std::vector<ui::Image*>& images) {
  tipsTween_.stop();
  for (ui::Image* image : images) {
    image->transform()->setLocalScale(Vector3::one());
    image->setColor(core::Color(1.0f, 1.0f, 1.0f, 0.0f));
  }
}

void Bubble::Tips(bool tips, float interval) {
  if (IsTips == tips) return;
  IsTips = tips;
  if (tips) {
    tipsStopping_ = false;
    if (lightCanvas) lightCanvas->gameObject()->setActive(true);
    const std::vector<ui::Image*> images = TipsImages();
    ResetTips(images);
    tween::Sequence sequence;
    float at = 0.0f;
    for (ui::Image* image : images) {
      // Each image swells for 2 s, fading in for 0.5 s and out for 1.5 s, and starts 0.25 s after
      // the one before. Two images finish at 2.25 s, so an interval of 3 makes a pass of 5.25 s.
      sequence.insert(at, tween::fade(image, 1.0f, 0.5f).setEase(Ease::InOutSine));
      sequence.insert(at, tween::scale(image->transform(), 1.5f, 2.0f).setEase(Ease::InOutSine));
      sequence.insert(at + 0.5f, tween::fade(image, 0.0f, 1.5f).setEase(Ease::InOutSine));
      at += 0.25f;
    }
    sequence.appendInterval(interval);
    sequence.setLoops(tween::kInfiniteLoops, tween::LoopType::Restart);
    engine::Handle<Bubble> self(this);
    // Comes at the end of each pass; a stop asked for by Tips(false) takes effect here.
    sequence.onStepComplete([self] {
      if (self && self->tipsStopping_) {
        self->tipsStopping_ = false;
        self->ResetTips(self->TipsImages());
      }
    });
    tipsTween_.start(sequence);
  } else {
    // The glow ends with the pass in progress rather than mid-fade.
    tipsStopping_ = true;
    // With no pass running the step callback would not come, so the images are reset at once.
    if (!tipsTween_.running()) ResetTips(TipsImages());
  }
}

}  // namespace tessalo::puzzle
