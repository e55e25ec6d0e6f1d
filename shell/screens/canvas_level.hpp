// The chapter list: an accordion of chapters of ten levels each. Only rows near the view hold a
// card; cards come from a small pool of spares.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace tessalo::ui

namespace tessalo::shell {

class CanvasLevel;
class ChapterControl;

inline constexpr float kChapterRowStep = 210.0f;
inline constexpr float kChapterClosed = 180.0f;
inline constexpr float kChapterOpen = 1200.0f;
inline constexpr float kChapterPush = kChapterOpen - kChapterClosed;  // 1020

// At most three spare cards.
class LevelPool final {
 public:
  static constexpr std::size_t kSpares = 3;
  engine::GameObject* GetObject();
  void SetObject(engine::GameObject* card);
  std::size_t size() const { return pool.size(); }
  std::deque<engine::Handle<engine::GameObject>> pool;
};

// The pulse of the current level's button.
class ButtonCurrent final : public engine::Component {
 public:
  engine::Handle<ui::Image> imageCurrent;
  bool isCurrent = false;
  bool flag = true;  // heading up
  float alpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 1.0f;
  float maxAlpha = 0.5f;
  float minAlpha = 0.0f;

  void SetCurrent();
  void ClearCurrent();

 protected:
  void awake() override;
  void update() override;
};

// A chapter card: the header button and ten level buttons.
class ImageChapter final : public engine::Component {
 public:
  static constexpr int kLevels = 10;
  engine::Handle<engine::GameObject> chapterControl, controlMain, canvasLevel;
  engine::Handle<engine::GameObject> buttonChapter;
  std::vector<engine::Handle<engine::GameObject>> buttonChapters;
  std::vector<engine::Handle<engine::GameObject>> imageBackgrounds;
  std::vector<bool> buttonUnlocks = std::vector<bool>(kLevels, false);
  std::vector<std::string> buttonChaptersTexts = std::vector<std::string>(kLevels);
  std::string buttonChapterText1, buttonChapterText2;
  int chapter = 0;
  float height = kChapterClosed;
  float targetHeight = kChapterClosed;
  float velocity = 0.0f;
  float smoothTime = 0.1f;
  bool isExpand = false;
  bool flag1 = false;  // height easing
  bool flag2 = false;  // position easing
  core::Vector2 targetPosition;
  core::Vector2 velocityV3;

  // Finds "ButtonChapter", the ten "ButtonLevel<k>" and the "Decoration" children; wires the taps once.
  void FindParts();
  void SetChapterControl(engine::GameObject* row) { chapterControl = row; }
  void SetChapter(int i);
  void RefreshText();
  void SetLockAll();
  void SetLock(int u);
  void SetUnlockAll();
  void SetCurrent(int i);
  void ClearCurrentAll();
  void Expand();
  void ExpandNow();
  void Collapse();
  void CollapseNow();
  void SetActiveAll(bool flag);
  void SetTargetPosition(core::Vector2 p);
  void MoveUp();
  void MoveDown();
  void OnClickChapter();
  void OnClickLevel(int k);
  int GetChapter() const { return chapter; }
  bool IsExpand() const { return isExpand; }

 protected:
  void update() override;

 private:
  ChapterControl* row() const;
  void setHeight(float h);
  void lockButton(int k, bool locked);
  bool wired_ = false;
};

// One chapter row: a light slot that holds its card while inside its band.
class ChapterControl final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> canvasLevel;
  std::string imageObject;  // card template
  engine::Handle<engine::GameObject> imageChapter;
  engine::Handle<ui::RectTransform> view;
  int chapter = 0;
  bool flag1 = false;  // watching the band
  bool flag2 = false;  // moving
  bool isExpand = false;
  core::Vector2 targetPosition;
  core::Vector2 velocityV3;
  float smoothTime = 0.1f;
  int unlockStatus = -1;  // -1 unset, 0 all locked, 1 open up to `unlock`, 2 all open
  int unlock = 0;
  float top = 0.0f, bottom = 0.0f;
  bool isCurrent = false;
  int currentCount = 0;

  void SetChapter(int i) { chapter = i; }
  int GetChapter() const { return chapter; }
  void SetTop(float f) { top = f; }
  void SetBottom(float f) { bottom = f; }
  void SetFlag1(bool f) { flag1 = f; }
  void SetIsExpand(bool f) { isExpand = f; }
  bool IsExpand() const { return isExpand; }
  void SetTargetPosition(core::Vector2 p) { targetPosition = p; }
  void MoveUp();
  void MoveDown();
  void MoveUpNow();
  void MoveDownNow();
  void SetLockAll();
  void SetLock(int i);
  void SetUnlockAll();
  void SetCurrent(int i);
  void ClearCurrentAll();
  bool inBand() const;
  void CheckBand();
  void CreateCard();
  void ReleaseCard();
  ImageChapter* card() const;
  void RefreshTexts();

 protected:
  void update() override;

 private:
  CanvasLevel* list() const;
  void applyLock(ImageChapter* c) const;
};

// The list screen. It sits on its root canvas; `rect` is the scroll view inside it.
class CanvasLevel final : public engine::Component {
 public:
  std::string chapterControl;  // row template
  std::string imageChapter;    // card template
  engine::Handle<engine::GameObject> imagePlane, controlMain;
  engine::Handle<ui::RectTransform> rect, planeRect;
  engine::Handle<ui::ScrollRect> scroll;
  std::vector<engine::Handle<engine::GameObject>> chapters;
  int chapterCount = 0;
  float top = 1400.0f, bottom = -1200.0f;
  LevelPool* lp = nullptr;
  core::Vector2 planeTarget;
  core::Vector2 velocityV3;
  float planeHeight = 0.0f;
  float planeHeigetTarget = 0.0f;
  float velocuty = 0.0f;
  float smoothTime = 0.1f;
  bool planeAutoMove = false;
  bool planeAutoSize = false;

  void RefreshTexts(int chapter, int level);
  void SetExpand(int no);
  void SetCollapse(int no);
  void SetCollapseAllNow();
  void SetImagePlaneHeight(bool open);
  void SetImagePlaneHeightAutoMove(bool open);
  void EnableAutoAll();
  void EnableAutoAllInvoke();
  void DisableAutoAll();
  void ResetAutoMove() { planeAutoMove = false; }
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  void SetChapters(int) {}
  void SetUnlockLevel(int) {}
  void SetLevel(int) {}
  void MovePlane(int) {}
  // Whether the list takes touches (its scroll view is enabled).
  bool takesTouches() const;
  ChapterControl* row(int i) const;
  int liveCards() const;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  float openHeight() const;
  float closedHeight() const;
  void setTouches(bool on);
  LevelPool ownPool_;
};

// Shows the coins a finished chapter pays.
class ChapterCoins final : public engine::Component {
 protected:
  void onEnable() override;

 private:
  bool shown_ = false;
};

}  // namespace tessalo::shell
