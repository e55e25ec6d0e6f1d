// The bubble board: spawns one bubble per piece, waits for them to settle, and shows what the level
// state decides (selection, found words, rejected and repeated selections, shuffles, tilt).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/timer.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "puzzle/model/game_core.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::ui {
class CanvasGroup;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class Bubble;

// Orders board points by word, then piece, so that every walk over the board is reproducible.
struct BoardPointLess {
  bool operator()(const BoardPoint& a, const BoardPoint& b) const {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  }
};

// Lives on the board template (kTemplatePath) that the in-game controller instantiates under the
// bottom image, one per level. Holds no game rules: GameCore decides, the controller tells the
// board what to show. Main thread only.
class BubbleArea final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_BubbleArea";
  // Seconds after Init before the first settle check.
  static constexpr float kSettleDelay = 0.5f;
  // Seconds of checking after which the board counts as settled even if a bubble still moves: a
  // bubble that jitters against a wall or escaped the board must not keep a level from starting.
  // Bubbles dropped into an empty board come to rest in about 2 s; 8 s is four times that, yet
  // short enough that a player who meets it only waits a moment.
  static constexpr float kSettleTimeout = 8.0f;
  // Seconds without a selection change after which the controller's tips hook is called.
  static constexpr float kIdleSeconds = 15.0f;

  BubbleArea();
  ~BubbleArea() override;

  // ---- template data ----
  std::string preBubble;                        // the bubble template's path
  engine::Handle<ui::RectTransform> spawnArea;  // parent of every bubble
  engine::Handle<ui::CanvasGroup> canvasGroup;  // alpha of the whole board, and tap blocking

  // ---- state ----
  bool EnableAcceleration = false;
  // Raised once per board, when the fresh bubbles first came to rest (or the safety time-out hit).
  core::Event<> OnMotionComplete;
  std::map<BoardPoint, Bubble*, BoardPointLess> bubbles;  // every bubble still on the board
  common::Timer timer{false};                             // the idle timer, game time
  engine::RoutineHandle waitMotionStop;                   // the pending settle check

  // ---- operations of the in-game controller ----
  void Init(const std::vector<BubbleData>& bubbleDatas);
  void Show();
  // Fades out, then destroys the board; a settle check still pending never completes.
  void Hide();
  void UpdateSelectPoints(const PointSet& selectPoints);
  // selectPoints: the renumbered selection; target: world positions of the word's slots, one per
  // letter; size: slot size in canvas units; swapMap: old point -> new point from GameCore.
  void RemoveSelectPoints(const PointSet& selectPoints, const std::vector<core::Vector3>& target, float size,
                          float delay, const PointRenumbering& swapMap);
  void VibrationSelectPoints(const PointSet& selectPoints);
  void ShakeSelectPoints(const PointSet& selectPoints);
  void CollectSelectPoints(const PointSet& selectPoints);
  // Null when no bubble has that point.
  ui::RectTransform* GetBubbleRectTransform(BoardPoint point) const;
  void Shuffle();
  ui::RectTransform* ShowHint(BoardPoint point);
  void ShowTips(const std::vector<BoardPoint>& points);
  void Tips(const std::vector<BoardPoint>& points);
  void HideTips();
  // Listener of the input hub's tilt event.
  void OnAcceleration(core::Vector2 acceleration);

  // ---- rules, public for the controller's tests and the benchmark ----
  // The board scale for S letters in all pieces.
  static float CalculateScale(int letters, bool showAds);
  // The middle of the bubbles' bounding box in world space; (0, 0) for an empty board.
  core::Vector2 GetShuffleCenter() const;
  // Spawn offset from the spawn area's pivot for random numbers r1, r2 in [0, 1].
  static core::Vector2 GetRandomSpawnPosition(float r1, float r2, float width, float height, int pieces);
  // Whether the settle check has run to its end (raised or timed out).
  bool IsSettled() const { return settled_; }

  // Draws the spawn random numbers; tests replace it to place bubbles exactly.
  std::function<float()> random;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Routine CheckMotion();
  bool CheckBubbleStop() const;
  void GenerateBubbles(const std::vector<BubbleData>& bubbleDatas);
  void Settle();
  void subscribeTilt();

  bool settled_ = false;
  bool hiding_ = false;
  bool tiltSubscribed_ = false;
  core::EventToken tiltToken_ = 0;
};

}  // namespace tessalo::puzzle
