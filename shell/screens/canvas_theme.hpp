// The theme picker: a scrolling grid of background themes, three to a row, whose slots hold a real
// button only while they are near the view, and the coin-price dialog of a locked theme.
#pragma once

#include <string>
#include <vector>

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

class CanvasBackground;

// Scales a screen's root canvas by `f` of its natural size (1 shown, 0.0001 scaled to nothing). A root
// canvas's natural scale is the canvas scale of the input hub, not 1.
void setScreenScale(engine::Component* screen, float f);

// Screen-local height of an object: its place in the view rectangle's own space (canvas units, the
// view's centre at 0, y up). Slots and rows watch this against their band.
float viewHeight(const ui::RectTransform* view, const engine::GameObject* object);

// A theme button: picture, name, unlock level, price, and the current, new and lock marks.
class ButtonTheme final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> controlMain, canvasBackground;
  engine::Handle<ui::Image> ImageTheme, ImageCurrent, ImageUnlock, ImageNew;
  engine::Handle<ui::Text> TextName, TextLevel, TextPrice;
  engine::Handle<engine::GameObject> ButtonUnlock;
  int count = -1;
  bool isCurrent = false, isUnlock = false, isNew = false;

  // A number past the background table shows an empty button (no picture, no texts).
  void SetCount(int i);
  void RefreshText();
  void SetIsCurrent(bool flag);
  void SetIsNew(bool flag);
  void SetIsUnlock(bool flag);
  void SetBackground(const std::string& sprite);
  void OnClick();

 protected:
  void start() override;

 private:
  CanvasBackground* background() const;
};

class ButtonComing final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> textComing;  // carries a TextLocalization
  void RefreshText();
};

// One slot of the grid: light, until it is inside its band.
class ThemeControl final : public engine::Component {
 public:
  std::string ButtonObject;  // template of the theme button
  std::string ComingSoon;    // template of the coming-soon button
  engine::Handle<engine::GameObject> buttonTheme;
  engine::Handle<ui::RectTransform> view;  // the picker's view, for the band
  int count = 0;
  float top = 0.0f, bottom = 0.0f;
  bool isUnlock = false, isCurrent = false, isNew = false;
  bool flag = false;  // watching the band
  bool isComingSoon = false;

  void SetCount(int i) { count = i; }
  void SetTop(float f) { top = f; }
  void SetBottom(float f) { bottom = f; }
  void SetFlag(bool f) { flag = f; }
  void SetIsComingSoon(bool f) { isComingSoon = f; }
  void SetIsUnlock(bool f);
  void SetIsCurrent(bool f);
  void SetIsNew(bool f);
  bool IsNew() const { return isNew; }
  bool inBand() const;
  // Creates or drops the button by the band, once.
  void CheckBand();
  void CreateButton();
  void DestroyButton();
  void RefreshTexts();

 protected:
  void update() override;

 private:
  ButtonTheme* held() const;
};

// The picker screen. It sits on its root canvas; `rect` is the scroll view inside it.
class CanvasTheme final : public engine::Component {
 public:
  static constexpr float kRowHeight = 628.0f;
  engine::Handle<engine::GameObject> controlMain, canvasMain, ImagePlaneTheme;
  std::string ThemeControl;  // the slot template
  engine::Handle<ui::RectTransform> rect, planeRect;
  engine::Handle<ui::ScrollRect> scroll;
  float top = 0.0f, bottom = 0.0f;
  int themesCount = 0;
  std::vector<bool> unlock;
  std::vector<engine::Handle<engine::GameObject>> themeControls;

  void SetThemes(int param, int current, std::vector<bool> unlockFlags);
  void SetCurrent(int i);
  void SetNew(int i);
  void SetUnlock(int no);
  void RefrenshThemeUnlock(std::vector<bool> unlockFlags, const std::vector<bool>& newTheme);
  void RefreshTexts();
  void MovePlane(int level);
  void ResetPlaneTheme();
  void EnableAutoAll();
  void EnableAutoAllInvoke();
  void DisableAutoAll();
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  const std::vector<bool>& GetUnlock() const { return unlock; }

  // Slots that hold a button now.
  int liveButtons() const;
  shell::ThemeControl* slot(int i) const;

 protected:
  void awake() override;

 private:
  void setScale(float s);
};

// The confirm dialog of a locked theme: its picture, price and the yes and no buttons.
class CanvasBuyTheme final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> canvasTheme, controlMain, canvasBackground;
  engine::Handle<engine::GameObject> ImageLogoBig, ImageButton, ImageGold, TextThemePrice, ButtonYes, textYes,
      ButtonNo, textNo;
  engine::Handle<engine::GameObject> textTitle;  // the question over the price; fades with the texts
  int count = 0;
  int price = 0;

  void SetCount(int i) { count = i; }
  void SetPrice(int i);
  void SetImagePreview(int count);
  void DisplayUI();
  void DisappearUI();
  void PressButtonYes();
  void PressButtonNo();

 protected:
  void start() override;

 private:
  CanvasBackground* background() const;
};

}  // namespace tessalo::shell
