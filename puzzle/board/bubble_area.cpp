// The bubble board: spawning, the settle check, and the operations the in-game controller calls.
#include "puzzle/board/bubble_area.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/board/board_links.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/board/bubble.hpp"

namespace tessalo::puzzle {

using core::Vector2;
using core::Vector3;

// The random source is set here, before Init can draw from it; replacing `random` afterwards
// changes every later spawn.
BubbleArea::BubbleArea() : preBubble(Bubble::kTemplatePath) {
  random = [] { return core::Random::shared().value(); };
}

BubbleArea::~BubbleArea() = default;

// References set by the template are kept. An empty one falls back to the component on this
// object, so a template may leave both unset.
void BubbleArea::awake() {
  if (!canvasGroup) canvasGroup = getComponent<ui::CanvasGroup>();
  if (!spawnArea) spawnArea = ui::RectTransform::of(this);
}

void BubbleArea::start() {
  subscribeTilt();
}

// The flag makes a second call harmless: two subscriptions would leave one token overwritten, and
// onDestroy could then release just the other.
void BubbleArea::subscribeTilt() {
  if (tiltSubscribed_) return;
  tiltSubscribed_ = true;
  // The callback holds a handle, not a bare `this`, and checks it, so a tilt event arriving after
  // the board is gone does nothing.
  engine::Handle<BubbleArea> self(this);
  tiltToken_ = links::subscribeAcceleration([self](Vector2 v) {
    if (self) self->OnAcceleration(v);
  });
}

void BubbleArea::onDestroy() {
  links::unsubscribeAcceleration(tiltToken_);
  tiltToken_ = 0;
  OnMotionComplete.clear();
}

// Full size below 40 letters, then a straight fall to 0.75 at 70: 55 letters give 1 - 0.25 * 15 /
// 30 = 0.875.
float BubbleArea::CalculateScale(int letters, bool showAds) {
  float scale = 1.0f;
  if (letters >= 70) {
    scale = 0.75f;
  } else if (letters >= 40) {
    scale = 1.0f - 0.25f * static_cast<float>(letters - 40) / 30.0f;
  }
  // The extra 5% applies just to boards already shrunk: 55 letters with ads give 0.83125, while 40
  // letters or fewer stay at exactly 1.
  if (showAds && scale != 1.0f) scale *= 0.95f;
  return scale;
}

// x falls within the first half of the width; y spreads over 200 units per piece, cut off at the
// height. With width 600, height 800, ten pieces and both numbers at 0.5, the result is (150,
// 800), as 1000 is clamped. The inner max keeps the upper bound from dropping below 0, which
// std::clamp does not allow.
Vector2 BubbleArea::GetRandomSpawnPosition(float r1, float r2, float width, float height, int pieces) {
  return {std::clamp(r1 * width * 0.5f, 0.0f, std::max(width, 0.0f)),
          std::clamp(r2 * static_cast<float>(pieces) * 200.0f, 0.0f, std::max(height, 0.0f))};
}

// Taps and tilt stay off from here until Settle turns them on, so the pieces drop undisturbed.
void BubbleArea::Init(const std::vector<BubbleData>& bubbleDatas) {
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  EnableAcceleration = false;
  settled_ = false;
  timer.Restart();
  GenerateBubbles(bubbleDatas);
  // Stops an earlier check first, so that a repeated Init cannot leave two routines that both end
  // in Settle.
  stopRoutine(waitMotionStop);
  waitMotionStop = startRoutine("CheckMotion", CheckMotion());
}

void BubbleArea::GenerateBubbles(const std::vector<BubbleData>& bubbleDatas) {
  BoardTemplates::Register();
  // The scale depends on the whole board, so all letters are summed before the first bubble is
  // made. Length is taken in UTF-8 characters, not bytes, so an accented letter does not shrink
  // the board more than a plain one.
  int letters = 0;
  for (const BubbleData& data : bubbleDatas) letters += static_cast<int>(core::utf8::length(data.content));
  const float scale = CalculateScale(letters, links::showAds());
  ui::RectTransform* area = spawnArea.get();
  // Without a spawn area the size is zero, and every clamp in GetRandomSpawnPosition then yields
  // (0, 0).
  const Vector2 size = area ? area->rect().size() : Vector2::zero();
  const int pieces = static_cast<int>(bubbleDatas.size());
  for (const BubbleData& data : bubbleDatas) {
    const BoardPoint key{data.index, data.pos};
    // Two pieces under one point (only a damaged save holds them) would leave a bubble outside the
    // map that could still be tapped: the first one stays, the other is left out.
    if (bubbles.contains(key)) {
      core::Log::warning("[BubbleArea]two pieces at (" + std::to_string(key.x) + ", " +
                         std::to_string(key.y) + "); the second is left off the board");
      continue;
    }
    engine::GameObject* made =
        engine::Templates::instantiate(preBubble, area ? area->gameObject() : gameObject());
    Bubble* bubble = made ? made->getComponent<Bubble>() : nullptr;
    if (!bubble) {
      core::Log::error("[BubbleArea]the bubble template " + preBubble + " made no bubble");
      if (made) engine::GameObject::destroy(made);
      continue;
    }
    bubble->Init(data, scale);
    // Two separate statements fix the draw order, x before y. As arguments of one call the order
    // would be up to the compiler, and a replaced `random` could not place bubbles predictably.
    const float r1 = random();
    const float r2 = random();
    const Vector2 at = GetRandomSpawnPosition(r1, r2, size.x, size.y, pieces);
    made->transform()->setLocalPosition({at.x, at.y, 0.0f});
    // Physics is switched on after the bubble has its place, so the body starts from its spawn
    // position.
    if (bubble->rigidbody2d) bubble->rigidbody2d->setSimulated(true);
    bubbles[key] = bubble;
  }
}

// IsMotion is true for a bubble at rest, so this asks whether all have stopped. An empty board
// counts as stopped.
bool BubbleArea::CheckBubbleStop() const {
  return std::all_of(bubbles.begin(), bubbles.end(),
                     [](const auto& entry) { return entry.second->IsMotion(); });
}

engine::Routine BubbleArea::CheckMotion() {
  // Freshly spawned bubbles have hardly any speed yet and would pass as resting; the delay lets
  // them start falling first.
  co_await engine::waitSeconds(kSettleDelay);
  float checking = 0.0f;
  while (!CheckBubbleStop()) {
    if (checking >= kSettleTimeout) {
      core::Log::warning("[BubbleArea]bubbles still moving after " + std::to_string(kSettleTimeout) +
                         " s; the board starts anyway");
      break;
    }
    co_await engine::nextFrame();
    // Counts just the time spent checking, so the time-out falls about 8.5 s after Init, the first
    // delay included.
    checking += engine::Time::deltaTime();
  }
  Settle();
}

// The state is complete before the event is raised, so a listener already finds the board tappable
// and IsSettled true.
void BubbleArea::Settle() {
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
  EnableAcceleration = true;
  settled_ = true;
  OnMotionComplete.raise();
}

void BubbleArea::Show() {
  if (!canvasGroup) return;
  tween::fade(canvasGroup.get(), 1.0f, 0.25f).setEase(tween::Ease::InOutSine);
}

// Stopping the check comes first, so Settle cannot reopen the board to taps during the fade.
// `hiding_` keeps a second call from starting another fade and another destroy.
void BubbleArea::Hide() {
  stopRoutine(waitMotionStop);
  waitMotionStop = engine::RoutineHandle();
  if (hiding_) return;
  hiding_ = true;
  engine::Handle<engine::GameObject> object(gameObject());
  if (!canvasGroup) {
    engine::GameObject::destroy(gameObject());
    return;
  }
  tween::fade(canvasGroup.get(), 0.0f, 0.25f).setEase(tween::Ease::InOutSine).onComplete([object] {
    if (object) engine::GameObject::destroy(object.get());
  });
}

void BubbleArea::UpdateSelectPoints(const PointSet& selectPoints) {
  // Walks the whole board rather than the selection, so bubbles that dropped out of it are
  // deselected too; an empty set clears everything.
  for (auto& [point, bubble] : bubbles) bubble->SetSelect(selectPoints.Contains(point));
  timer.Restart();
}

void BubbleArea::RemoveSelectPoints(const PointSet& selectPoints, const std::vector<Vector3>& target,
                                    float size, float delay, const PointRenumbering& swapMap) {
  core::Log::error("bubble.Remove(begin)");
  // The map may chain (one entry's old point is an earlier entry's new one). Taken entry by entry
  // against the board as it changes, a chain moves the wrong bubble and an untapped one leaves.
  // Each entry therefore names the bubble that stood under its old point before any exchange: that
  // tapped bubble is brought to the new point, and whichever bubble stood there takes its place.
  const auto before = bubbles;
  for (const auto& [from, to] : swapMap) {
    const auto tapped = before.find(from);
    const auto there = bubbles.find(to);
    if (tapped == before.end() || there == bubbles.end()) continue;
    Bubble* moving = tapped->second;
    Bubble* other = there->second;
    if (moving == other) continue;
    // The key the bubble holds now, which may differ from `from` after an earlier entry. It is
    // read before the data swap because it is the place `other` takes over. With a->b and b->c,
    // the first entry puts b's bubble under a, and the second moves it on from a to c.
    const BoardPoint movingKey = moving->point;
    if (bubbles.find(movingKey) == bubbles.end() || bubbles[movingKey] != moving) continue;
    Bubble::SwapBubbleData(*moving, *other);
    bubbles[to] = moving;
    bubbles[movingKey] = other;
  }
  bool hadTips = false;
  for (const BoardPoint& point : selectPoints) {
    const auto it = bubbles.find(point);
    if (it == bubbles.end()) continue;
    hadTips = hadTips || it->second->IsTips;
    // Every bubble gets the full slot list and picks its own part by contentPos. It leaves the map
    // at once, while its hide still runs, so later calls no longer reach it.
    it->second->Remove(target, size, delay);
    bubbles.erase(it);
  }
  if (hadTips) HideTips();
  timer.Restart();
  core::Log::error("bubble.Remove(end)");
}

void BubbleArea::VibrationSelectPoints(const PointSet& selectPoints) {
  for (const BoardPoint& point : selectPoints) {
    if (auto it = bubbles.find(point); it != bubbles.end()) it->second->Vibration();
  }
}

void BubbleArea::ShakeSelectPoints(const PointSet& selectPoints) {
  for (const BoardPoint& point : selectPoints) {
    if (auto it = bubbles.find(point); it != bubbles.end()) it->second->Shake();
  }
}

void BubbleArea::CollectSelectPoints(const PointSet& selectPoints) {
  const Vector3 target = links::bonusTarget();
  // Running letter offset over the word: pieces of 2, 3 and 1 letters are collected from positions
  // 0, 2 and 5. The bubbles stay in the map.
  int count = 0;
  for (const BoardPoint& point : selectPoints) {
    const auto it = bubbles.find(point);
    if (it == bubbles.end()) continue;
    it->second->Collect(count, target);
    count += static_cast<int>(core::utf8::length(it->second->bubbleData.content));
  }
}

ui::RectTransform* BubbleArea::GetBubbleRectTransform(BoardPoint point) const {
  const auto it = bubbles.find(point);
  return it == bubbles.end() ? nullptr : it->second->rectTransform.get();
}

Vector2 BubbleArea::GetShuffleCenter() const {
  if (bubbles.empty()) return Vector2::zero();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  // lowest() is the most negative float; min() would be the smallest positive one and give a wrong
  // maximum when all coordinates are negative.
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& [point, bubble] : bubbles) {
    const Vector3 p = bubble->transform()->position();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
}

void BubbleArea::Shuffle() {
  const Vector2 center = GetShuffleCenter();
  for (auto& [point, bubble] : bubbles) bubble->Shuffle(center);
}

ui::RectTransform* BubbleArea::ShowHint(BoardPoint point) {
  const auto it = bubbles.find(point);
  return it == bubbles.end() ? nullptr : it->second->SetHint(true);
}

void BubbleArea::ShowTips(const std::vector<BoardPoint>& points) {
  Tips(points);
}

void BubbleArea::Tips(const std::vector<BoardPoint>& points) {
  engine::Handle<BubbleArea> self(this);
  // The lambda captures nothing and takes its data as parameters, which are copied into the
  // coroutine's frame. Captures would live in the temporary lambda and be gone after the first
  // wait.
  startRoutine([](engine::Handle<BubbleArea> board, std::vector<BoardPoint> list) -> engine::Routine {
    // One full round of the list at 2 s per bubble: three points give 6 s, with the bubbles
    // starting at 0, 2 and 4 s.
    const float interval = 2.0f * static_cast<float>(list.size());
    for (const BoardPoint& point : list) {
      // Board and bubble are looked up afresh after each wait, since either may have gone
      // meanwhile. A missing point is skipped without its 2 s pause.
      if (!board) co_return;
      const auto it = board->bubbles.find(point);
      if (it == board->bubbles.end()) continue;
      it->second->Tips(true, interval);
      co_await engine::waitSeconds(2.0f);
    }
  }(self, points));
}

void BubbleArea::HideTips() {
  for (auto& [point, bubble] : bubbles) bubble->Tips(false, 0.0f);
}

void BubbleArea::OnAcceleration(Vector2 acceleration) {
  if (!EnableAcceleration) return;
  for (auto& [point, bubble] : bubbles) bubble->SetForceDirection(acceleration);
}

void BubbleArea::update() {
  if (!links::isStart() || !timer.IsRunning()) return;
  if (timer.Elapsed() > kIdleSeconds) {
    // Restarted before the call, so the hook fires again after each further idle period instead of
    // on every frame.
    timer.Restart();
    links::showTips();
  }
}

}  // namespace tessalo::puzzle
