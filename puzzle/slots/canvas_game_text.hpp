// The game-text canvas: the answer slots, found-word buttons and selection display during play,
// the level caption and tips text, and the level-complete panel after a win.
#pragma once

#include <string>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "puzzle/model/word_data.hpp"
#include "puzzle/slots/slot_layout.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

class ButtonComplete;
class ImageCanRemove;
class ImageComplete;
class ImageSelect;

// One component of the scene "Game" (static Instance, set in awake). Screen objects are handles to
// scene objects; the components on them are looked up when used, so a scene may leave any of them
// out. Delayed steps run as timed calls by name on this component. Main thread only.
class CanvasGameText final : public engine::Component, public common::SingleInstance<CanvasGameText> {
 public:
  CanvasGameText();
  ~CanvasGameText() override;

  // ---- scene data: slot side ----
  std::string preComplete;  // template paths
  std::string preButtonComplete;
  std::string preCanRemove;
  engine::Handle<engine::GameObject> canvasGameTextButton;  // layer of the buttons and badges
  engine::Handle<engine::GameObject> canvasBackground;
  engine::Handle<engine::GameObject> textGameTipsText;
  engine::Handle<engine::GameObject> imageSelect, textSelect;
  engine::Handle<engine::GameObject> imageUnbelievable;
  core::Vector2 completeSize{90.0f, 90.0f};

  // ---- slot state ----
  std::vector<std::string> completes;  // the level's words in display order
  std::vector<bool> isCompletes;
  std::vector<std::vector<ImageComplete*>> images;  // slots by display index, letters in order
  std::vector<ButtonComplete*> buttons;             // by display index
  std::vector<ImageCanRemove*> canRemoves;          // by display index
  std::vector<std::int32_t> noToIndex;              // word number -> display index

  // ---- scene data: panel side ----
  engine::Handle<engine::GameObject> buttonNext, textNext;
  engine::Handle<engine::GameObject> buttonCollect, textCollect;
  engine::Handle<engine::GameObject> buttonReward, textReward, imageVedio;
  engine::Handle<engine::GameObject> textLevel;
  engine::Handle<engine::GameObject> textLevelComplete;
  engine::Handle<engine::GameObject> textProgress, imageProgress1, imageProgress2;
  engine::Handle<engine::GameObject> gameObjectGift;
  engine::Handle<engine::GameObject> canvasAnimation1, canvasAnimation2;
  engine::Handle<engine::GameObject> preGold, imageGoldBig;
  float moveOffset = 300.0f;

  // ---- panel state ----
  int levelNow = 0;
  bool isDown = false;
  bool isLevelUp = false;
  bool isReturn = false;
  bool isFinishReward = false;
  int collectGold = 25;
  int chapter = 0;

  // ---- slots (in-game controller) ----
  // list: the level's word texts by word number.
  void SetCompleteText(const std::vector<std::string>& list);
  // World positions of word `no`'s slots in letter order; returns the slot size (0 without slots).
  float GetCharPositionAndSize(int no, std::vector<core::Vector3>& positions);
  float GetCharPositionAndScaleNormal(int no, std::vector<core::Vector3>& positions);
  void ShowButton(int no, bool immediate, float delay);
  void ShowButton(int no);
  // The hint word is magnifiterNo unless it is -1; then it is `no`, stored into magnifiterNo.
  void ShowCompleteWordHint(const std::vector<WordData>& list, int no, int& magnifiterNo, bool isPlay);
  void ShowCompleteWordHintNormal(const std::vector<WordData>& list, int no, bool isPlay);
  void SetSelectText(const std::string& s);
  void HideSelectText();
  void HideSelectTextNow();
  void PlayAnimationVibration();
  void PlayAnimationShake();
  void ClearCompleteText();
  void ClearCompleteTextNow();
  void HideAllCanRemove();
  void ShowCanRemove(int no);
  void HideCanRemove(int no);
  void SetWordColor(const std::string& word, core::Color color);
  core::Vector3 GetImageSelectPosition() const;
  // Display index of word `no`, or -1 for a number outside the layout.
  int GetIndex(int no) const;
  // The slots of word `no`; empty for a number outside the layout.
  const std::vector<ImageComplete*>& GetImages(int no) const;

  // ---- level caption, tips, showing (main controller) ----
  void SetText(int level, const std::string& tips);
  void Display(int level, const std::string& tips);
  void Display();
  void DisplayWithoutTextLevel();
  void Disappear();
  void HideTextLevel();
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  void Guide();
  void ClearGuide();

  // ---- level-complete panel ----
  void ShowNext(int level);
  void PressButtonNext();
  bool GetButtonNextInteractable() const;
  void FinishReward();
  void OnClickButtonReward();
  void UpLevelButtonNext();
  void SetLevelUp(bool flag) { isLevelUp = flag; }
  void SetChapters(int i) { chapter = i; }
  void EnableButtonReward();
  void DisableButtonReward();
  void HideNext();

  // Whether the panel was left since it last opened (a second leave is ignored).
  bool IsLeaving() const { return leaving_; }

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  void ShowTextLevelComplete();
  void ShowProgress();
  void Progress();
  void ShowButtonNext();
  void PlayGiftAnimation();
  void ShowButtonCollect();
  void OnClickButtonCollect();
  void PlayAnimationBonusWords();
  void PressButtonCollect();
  void EnterNext();
  void TextMoveDown();
  void TextMoveUp();
  void DestroyLayout();

  SlotLayout layout_;
  bool leaving_ = false;
  bool chestPaid_ = false;
  bool chestShown_ = false;
  bool enabledOnce_ = false;
};

}  // namespace tessalo::puzzle
