// CanvasMain: the menu's fades and its two buttons.
#include "shell/screens/canvas_main.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/graphic.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_scale_two.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

void CanvasMain::awake() {
  screens::onClick(buttonLevel, [this] { OnClickPlay(); });
  screens::onClick(buttonSetting, [this] { OnClickSettings(); });
}

void CanvasMain::takeCurrentLevel() {
  if (ControlMain* main = screens::mainOf(controlMain)) SetLevel(main->GetLevel());
}

void CanvasMain::Display() {
  cancelInvoke();
  takeCurrentLevel();
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Display();
  if (buttonLevel) buttonLevel->transform()->setLocalScale(core::Vector3::zero());
  invoke("DisplayLevel", kStepDelay, &CanvasMain::DisplayLevel);
}

void CanvasMain::DisplayWithoutAnimation() {
  cancelInvoke();
  takeCurrentLevel();
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Display();
  if (auto* alpha = screens::on<UIAlpha>(buttonLevel)) alpha->Display();
  if (auto* scale = screens::on<UIScaleTwo>(buttonLevel)) scale->DisplayWithoutAnimation();
}

void CanvasMain::DisplayLevel() {
  if (auto* scale = screens::on<UIScaleTwo>(buttonLevel)) scale->Display();
  if (auto* alpha = screens::on<UIAlpha>(buttonLevel)) alpha->Display();
  invoke("DisplayTheme", kStepDelay, &CanvasMain::DisplayTheme);
}

void CanvasMain::Disappear() {
  cancelInvoke();
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Disappear();
  if (auto* scale = screens::on<UIScaleTwo>(buttonLevel)) scale->Disappear();
  if (auto* alpha = screens::on<UIAlpha>(buttonLevel)) alpha->Disappear();
}

void CanvasMain::SetLevel(int level) {
  levelUnlock = level;
  if (auto* text = screens::on<TextLocalization>(buttonLevelText))
    text->SetInsertStrings({std::to_string(level + 1)});
}

void CanvasMain::SetTheme(bool flag) {
  if (auto* badge = screens::on<ui::Graphic>(imageNew))
    badge->setColor(core::Color(1.0f, 1.0f, 1.0f, flag ? 1.0f : 0.0f));
}

void CanvasMain::OnClickPlay() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  main->SetLevel(levelUnlock);
  main->SetPreviousCanvas(gameObject());
  main->DisplayCanvasGameTips();
}

void CanvasMain::OnClickSettings() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  main->SetPreviousCanvas(gameObject());
  main->ShowCanvasSettings();
}

}  // namespace tessalo::shell
