// The in-game controller: prepares, starts and resumes a level, turns bubble taps into found, bonus
// and rejected words, runs the win sequence and the boosters, and steps to the next level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "puzzle/grid/grid_types.hpp"
#include "puzzle/model/game_core.hpp"
#include "puzzle/model/word_data.hpp"
#include "puzzle/save/level_save.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::puzzle {

class BubbleArea;
class ImageQuad;
class QuadPool;

// One component of the scene "Game" (static Instance, set in awake). It owns the level in play and
// the board made for it; the slots, sounds, screens and saved progress belong to their own
// controllers, reached through their Instance. Screen objects without a controller of their own are
// handles that may stay empty: every use checks them. Main thread only.
class ControlGame final : public engine::Component, public common::SingleInstance<ControlGame> {
 public:
  ControlGame();
  ~ControlGame() override;

  // ---- flags other screens read or write ----
  static inline bool isShowMessageBox = false;  // a dialog is open over the game
  bool isStart = false;  // the level is in play: set once the bubbles first came to rest
  bool isWin = false;
  bool isNew = false;        // bonus words count; set at every level start
  bool isGuideMode = false;  // a tutorial step is queued: no bonus words
  bool isGuideMode2 = false;
  bool isShowBonus = false;
  bool isOperate = false;  // nothing sets it; the back key and the buttons test it
  bool CanPlay = true;     // written by the tutorial, read by nothing
  bool EnablePlayInControlCanvas = false;
  float shadowY = 206.0f;

  // ---- bonus bar (saved in the bonus files) ----
  std::vector<std::string> listBonusWords;
  std::int32_t bonusWordsCount = 0;
  std::int32_t bonusNeedCount = 0;
  std::int32_t bonusGold = 0;

  // ---- events, each with the word or selection text; nothing in the game subscribes ----
  core::Event<const std::string&> OnWordVaild;
  core::Event<const std::string&> OnWordInvaild;
  core::Event<const std::string&> OnBonusFound;
  core::Event<const std::string&> OnBonusExist;

  // ---- screen objects of the scene (each may be missing) ----
  engine::Handle<engine::GameObject> canvasImagesBottom;  // the board's parent
  engine::Handle<engine::GameObject> canvasGame;          // faded out at the win (CanvasAlpha)
  engine::Handle<engine::GameObject> canvasButtonBack;    // faded out at the win (CanvasAlpha)
  engine::Handle<engine::GameObject> canvasButtonShop;    // the coin button: not pressable while won
  engine::Handle<engine::GameObject> canvasAnimation1;
  engine::Handle<engine::GameObject> canvasAnimation2;   // sparkles and flying letters
  std::string gameObjectItem;                            // the sparkle template's path
  engine::Handle<engine::GameObject> imageUnbelievable;  // the celebration image
  engine::Handle<engine::GameObject> gameObjectBottom;   // the booster row, moved by the banner
  engine::Handle<engine::GameObject> gameObjectBonus;    // the bonus button's home
  engine::Handle<engine::GameObject> buttonBonusWord, buttonBonusWord2, buttonReset, buttonHint,
      buttonMagnifier, buttonRewardVideo;
  // The fourteen backgrounds tinted with the level's interface colour at every level start.
  std::vector<engine::Handle<engine::GameObject>> tintedBackgrounds;

  // The save to use; the app's own unless a test puts another in before the first level.
  void SetLevelSave(LevelSave save) { save_ = std::move(save); }
  LevelSave levelSave() const;

  // ---- level flow (called by the main controller) ----
  void GamePreInit(std::vector<WordData>& words);
  void GameStart(std::vector<WordData>& words, bool isGuide);
  void GameFromBeginning(std::vector<WordData>& words, bool isGuide);
  // Throws when the save cannot be applied; GameStart catches it and starts fresh.
  void GameRecover(std::vector<WordData>& words);
  void GameNext();
  void GameStop();
  void GameStopNow();
  void ClearInvoke();
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  void SetIsShowMessageBox(bool flag) { isShowMessageBox = flag; }
  std::int32_t GetWordShowLength(const std::string& word);
  void Test() {}

  // ---- taps and selection (called by the board and the slots) ----
  void CheckClickEnd(BoardPoint point);
  void UpdateSelect();
  void CheckSelectEnd();
  void CheckSelectWord();
  void ClearSelectBubble();
  void ShowGameUI();
  void ShowTips() {}
  void HintRemove();
  void GameSave(bool clearNo = false);
  void GameSaveInvoke() { GameSave(false); }
  void PlayItemAnimation(float x, float y, float z, float length);

  // ---- win ----
  void GameWin();
  void GameLevelUp();
  void ShowWin();
  void Confetti();
  void HideImageUnbelievable();

  // ---- bonus words and boosters ----
  void CheckBonus();
  bool CompareListBonusWords(const std::string& s) const;
  void SetTextBonusCount();
  void PlayAnimationBonus();
  void PlayAnimationBonusWords();
  void InstantiateGold();
  void OnClickButtonReset();
  void OnClickButtonHint();
  void OnClickButtonMagnifier();
  void OnClickButtonRewardVideo();
  void OnClickButtonBonusWord();
  void ShowMagnifier(bool anim);
  bool IsBoughtWordMean(const std::string& word) const;
  void AddBoughtMeanWords(const std::string& word) { (void)word; }

  // ---- queries (the tutorial, the main controller) ----
  std::optional<GameCore> GetGameCore() const;
  std::int32_t GetSelectCount() const;
  std::string GetGuideBubbleWord(BoardPoint point) const;
  std::vector<core::Rect> GetGuideTransform() const;
  bool IsOperate() const { return isOperate; }
  bool IsStart() const { return isStart; }
  std::int32_t GetRemovedCount() const;
  void SetIsStart(bool flag) { isStart = flag; }
  void SetIsShowBonus(bool flag) { isShowBonus = flag; }
  void SetIsGuideMode2(bool flag) { isGuideMode2 = flag; }
  void Shuffle();
  void GameReset();
  void ClearMagnifiter();
  void ResetButtonBonusWord();

  // ---- state, read by tests and the tutorial ----
  const GameCore* game() const { return game_ ? &*game_ : nullptr; }
  BubbleArea* bubbleArea() const;
  std::int32_t magnifiterNo() const { return magnifiterNo_; }
  std::int32_t hintCountSave() const { return hintCountSave_; }
  std::int32_t magnifiterCountSave() const { return magnifiterCountSave_; }
  std::int32_t selectCount() const { return selectCount_; }
  bool isPreInitComplete() const { return isPreInitComplete_; }
  const std::vector<std::string>& listComplete() const { return listComplete_; }
  const std::vector<WordData>& wordsNo() const { return wordsNo_; }

  // ---- the legacy letter grid (nothing in play puts a tile into `quads`) ----
  int width = 7;
  int height = 8;
  core::Vector2 cellSize{130.0f, 130.0f};
  float quadOffset = -200.0f;
  float sizeOffset = 1080.0f;
  float canvasQuadOffset = 0.0f;
  std::vector<engine::Handle<engine::GameObject>> quads;    // tiles in play
  std::vector<engine::Handle<engine::GameObject>> shadows;  // column shadows
  engine::Handle<engine::GameObject> shadow2;               // the row shadow
  Point p1, p2, p3, startPoint, endPoint;  // "start" would hide the start hook
  std::unordered_map<Point, bool, PointHash> goldQuadList;
  int invokeCanRemove = -1;
  int magnifiterCount = -1;
  std::unique_ptr<QuadPool> quadPool;
  engine::Handle<engine::GameObject> canvasQuad;  // the grid canvas; the pool's tiles live under it
  // The coin draw's seed; unset, the draw seeds from the clock's milliseconds.
  std::optional<std::uint32_t> goldSeed;
  int goldDraws = 0;  // tile draws the last RandomGoldQuad made

  void SelectVibration(const std::vector<Point>& points);
  void SelectShake(const std::vector<Point>& points);
  void ClearQuadMagnifiter();
  void ClearShadows();
  // Chooses 4, 5 or 6 coin tiles among `quads`, one per word before a second in any word.
  void RandomGoldQuad();
  void SetQuadGuide(int guideWordNo);
  void ClearQuadGuide();
  void MoveQuadToCenterRecover(float f) { canvasQuadOffset = f; }
  void CollectSelectQuad(const std::vector<Point>& points);
  void ClearSelectQuad();
  void SetSelectOnce(const std::vector<Point>& points);
  // The grid cell under the first touch (or the mouse). Outside the grid: none, or the nearest cell
  // while a drag is in progress.
  std::optional<Point> MousePositionToDataPosition(bool dragging) const;
  ImageQuad* quadAt(Point p) const;
  void ResetLayersSorting();

  // ---- operations kept for the legacy grid and the debug screens; they do nothing ----
  void ResetQuadsData() {}
  void GameHorizontalMove() {}
  void SetChapters() {}
  void ShowQuadMagnifier() {}
  void ShowQuadMagnifierWithoutAnimation() {}
  void RefreshShowQuadMagnifier() {}
  void MagnifiterRemove() {}
  void ResetShadow() {}
  void CheckNowCanRemove() {}
  void GameDataCheck() {}
  void ResetCanvasQuad() {}
  void SaveGoldQuadPoint() {}
  std::optional<BoardPoint> LoadGoldQuadPoint() const { return std::nullopt; }
  void TestFindBonus() {}
  void TestPrint() {}
  void DebugPrint() {}

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine WaitPreInit();
  engine::Routine WaitShowGameUI();
  engine::Routine GameWinAnimation();
  void CreateBubbleArea();
  void createQuadPool();
  void destroyBoard();
  void readBonusBar();
  void showBoosterCounts();
  bool levelInPlay() const { return game_.has_value() && !isWin; }
  std::int32_t currentLevel() const;
  void wireButton(const engine::Handle<engine::GameObject>& button, void (ControlGame::*handler)());
  void setButtonInteractable(const engine::Handle<engine::GameObject>& button, bool flag);

  std::optional<GameCore> game_;
  std::optional<GameCore> gameSave_;
  std::int32_t levelSave_ = 0;
  std::optional<std::vector<bool>> completeFlags_;
  std::vector<WordData> listString_;
  std::vector<WordData> wordsNo_;
  std::vector<std::string> listComplete_;
  std::int32_t magnifiterNo_ = -1;
  std::int32_t hintCountSave_ = 0;
  std::int32_t magnifiterCountSave_ = 0;
  std::int32_t selectCount_ = 0;
  bool isPreInitComplete_ = false;
  engine::Handle<engine::GameObject> board_;
  engine::RoutineHandle waitPreInit_;
  std::optional<LevelSave> save_;
  // What the level-start test decided to resume, in the level's numbering.
  std::optional<GameCore> resumeState_;
  std::int32_t resumeMagnifiterNo_ = -1;
  std::int32_t resumeHintCount_ = 0;
};

}  // namespace tessalo::puzzle
