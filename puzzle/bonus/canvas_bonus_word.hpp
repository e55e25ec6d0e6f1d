// The bonus-word panel: the bonus words found on this level, the bar's progress and its reward.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ButtonBounsWord2;
class ButtonTextWord;

class CanvasBonusWord final : public engine::Component {
 public:
  static inline CanvasBonusWord* Instance = nullptr;

  // The bonus-word button's handler, unless the game is busy: lists `words` in order and shows.
  void Open(const std::vector<std::string>& words);
  void AddTextBonusWords(const std::string& word);
  void MovePlane();
  void Show();
  void Hide();
  void ClearTextBonusWords();
  void SetTextProgress(int i, int j);
  void SetTarget(int i, int j);
  void SetAmount(int i, int j);
  void SetTextBonusGold(int n);
  // Up (Move) and back down (Reset) by f canvas units, for the advertising banner.
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  void Nothing() {}
  void DisableCanvasBonusWord() {}

  // The words listed now, in order.
  std::vector<std::string> ListedWords() const;

  engine::Handle<ui::Canvas> canvas;
  engine::Handle<ui::RectTransform> rectBox;       // the box that grows in and shrinks out
  engine::Handle<ui::RectTransform> rectWordList;  // the parent of the word items
  engine::Handle<ui::Image> imageBox;
  engine::Handle<ui::Image> imageProgress;
  engine::Handle<ui::Text> textBonusGold;
  engine::Handle<ui::Button> buttonClose;
  engine::Handle<ButtonBounsWord2> buttonBonusWord2;
  std::string preWordItem;  // the word item template's path
  std::vector<engine::Handle<ButtonTextWord>> items;
  float targetFill = 0.0f;
  float fillVelocity = 0.0f;
  float smoothTime = 0.1f;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // Places the word items in rows across the word list, in their order.
  void LayOutItems();
};

}  // namespace tessalo::puzzle
