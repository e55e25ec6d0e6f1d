// One bubble of the board: its body, its letters kept upright, its tilt and swirl forces, its looks
// (selection, shake, vibration, glows, hide) and the letters that fly out of it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/timer.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/effect_slot.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::physics2d {
class CircleCollider2D;
class ConstantForce2D;
class Rigidbody2D;
}  // namespace tessalo::physics2d
namespace tessalo::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class TextMove;

// Lives on the bubble template (kTemplatePath). The board sets the piece with Init; everything the
// bubble shows follows from it. Main thread only.
class Bubble final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_Bubble";
  static constexpr float minMotionVelocity = 1.0f;  // world units per second: below it, at rest
  static constexpr float safeAngle = 20.0f;         // degrees around upright left alone
  static constexpr float adjustSpeed = 60.0f;       // degrees per second at the edge of that band
  static constexpr float kShuffleSeconds = 1.5f;

  Bubble();
  ~Bubble() override;

  // ---- template data ----
  engine::Handle<ui::RectTransform> rectTransform;
  std::string preTextMove;  // the flying-letter template's path
  engine::Handle<physics2d::Rigidbody2D> rigidbody2d;
  engine::Handle<physics2d::CircleCollider2D> collider2d;
  engine::Handle<physics2d::ConstantForce2D> constantForce2d;
  engine::Handle<ui::RectTransform> content;  // scaled 1.1 while selected
  engine::Handle<ui::CanvasGroup> canvasGroup;
  engine::Handle<ui::Image> imageBubble;
  engine::Handle<ui::Image> imageSelect;
  engine::Handle<ui::Canvas> lightCanvas;
  engine::Handle<ui::RectTransform> rectScale;  // takes the board scale
  engine::Handle<ui::RectTransform> rectHint;
  engine::Handle<ui::RectTransform> rectTips;
  engine::Handle<ui::RectTransform> textAdjust;  // turned back upright while the body rolls
  engine::Handle<ui::Text> text;
  std::vector<std::string> bubsprites;        // bubble pictures by theme
  std::vector<std::string> bubselectsprites;  // selected-bubble pictures by theme

  // ---- state ----
  bool IsTips = false;
  BoardPoint point;
  std::int32_t contentPos = 0;
  BubbleData bubbleData;
  common::Timer shuffleTimer{false};
  core::Vector2 shuffleCenter;

  // ---- operations ----
  void Init(const BubbleData& data, float bubbleScale);
  void SetBubbleData(const BubbleData& data);
  static void SwapBubbleData(Bubble& a, Bubble& b);
  // A tap on the bubble: hands the point to the in-game controller.
  void OnClick();
  void SetSelect(bool select);
  // True when the bubble is at rest (speed below minMotionVelocity).
  bool IsMotion() const;
  void SetForceDirection(core::Vector2 direction);
  void Shuffle(core::Vector2 center);
  // The swirl force for this physics step; zero once the swirl is over or at its centre.
  core::Vector2 GetShuffleForce();
  // A found word's letters fly to target[contentPos + i], the bubble hides.
  void Remove(const std::vector<core::Vector3>& target, float size, float delay);
  void RemoveWord(int letterIndex, core::Vector3 target, float targetSize);
  // A bonus word's letters fly to the bonus-word button; the bubble stays.
  void Collect(int pos, core::Vector3 target);
  void CollectBonus(int letterIndex, int pos, core::Vector3 target);
  static float GetCollectBonusDuration(int pos) { return 0.33f + 0.05f * static_cast<float>(pos); }
  // Centre of one letter in world space (z = 0), from its four corners.
  static core::Vector3 GetLetterPosition(const std::array<core::Vector3, 4>& verts);
  void Shake();
  void Vibration();
  void Hide();
  ui::RectTransform* SetHint(bool hint);
  void Tips(bool tips, float interval);
  void ResetTips(const std::vector<ui::Image*>& images);
  void InitSize(float bubbleScale);
  static void ImageScale(ui::RectTransform* rect, float scale);
  // Letter allowance added to the measured width, by letter count.
  static float SizeAllowance(int letters);
  // Upright turn speed (degrees per second) for a letter holder at world angle z; 0 inside the
  // safe band.
  static float AdjustTurnSpeed(float z);

  // Whether the bubble is leaving the board (taps blocked, hide under way).
  bool IsRemoving() const { return removing_; }

 protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void KeepUpright();
  std::vector<ui::Image*> TipsImages() const;
  // Sends letter `letterIndex` of the bubble's text flying from where it is drawn to `target`, growing
  // or shrinking to `endSize`; `onLand` (may be empty) gets the letter when it lands. False when there
  // is no such letter or no flying-letter template.
  bool LaunchLetter(int letterIndex, core::Vector3 target, float endSize, float duration, float destroyDelay,
                    std::function<void(TextMove&)> onLand);

  tween::EffectSlot imageTween_, contentTween_, hintTween_, hintRotateTween1_, hintRotateTween2_, tipsTween_,
      textTween_, vibrationTween_, hideTween_;
  bool removing_ = false;
  bool tipsStopping_ = false;
};

}  // namespace tessalo::puzzle
