// The three booster buttons (shuffle, letter hint, bubble hint): the price, or the free uses left.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Graphic;
class Image;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

// What the three buttons share; each leaf only names its price. The in-game controller runs the
// taps (its booster handlers) and calls SetCount with the free uses left.
class BoosterButton : public engine::Component {
 public:
  ~BoosterButton() override = default;

  engine::Handle<ui::Image> background;
  std::string sprite1;  // background without free uses: the price shows
  std::string sprite2;  // background with free uses: the badge shows
  engine::Handle<ui::Text> textPrice;
  engine::Handle<ui::Graphic> imageCoin;
  engine::Handle<ui::Graphic> imageBadge;
  engine::Handle<ui::Text> textCount;

  // 0: the price and the coin; otherwise the badge with n, "99+" from 100 on, the badge as wide as
  // its text needs (never narrower than it is high).
  void SetCount(int n);
  // The badge text SetCount shows for n (empty for 0).
  static std::string CountText(int n);

 protected:
  BoosterButton() = default;
  // Coins per use, read from the configuration when the button is created.
  virtual int price() const = 0;
  void awake() override;

 private:
  static constexpr float kBadgePadding = 12.0f;  // canvas units each side of the count
  void FitBadge();
};

class ButtonReset final : public BoosterButton {
 protected:
  int price() const override;
};

class ButtonHint final : public BoosterButton {
 protected:
  int price() const override;
};

class ButtonMagnifier final : public BoosterButton {
 protected:
  int price() const override;
};

}  // namespace tessalo::puzzle
