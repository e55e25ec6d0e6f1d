// The theme picker, its slots and buttons, and the price dialog.
#include "shell/screens/canvas_theme.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "services/analytics/game_analytics.hpp"
#include "shell/input/control_input.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/main/canvas_background.hpp"
#include "shell/main/control_main.hpp"
#include "shell/screens/canvas_main.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

namespace {

constexpr float kHidden = 0.0001f;
constexpr float kBandAbove = 650.0f;
constexpr float kBandBelow = 100.0f;
constexpr float kPlaneExtra = 793.0f;

void markImage(const engine::Handle<ui::Image>& image, bool shown) {
  if (image) image->setColor({1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f});
}

CanvasBackground* backgroundOf(const engine::Handle<engine::GameObject>& object) {
  if (auto* b = screens::on<CanvasBackground>(object)) return b;
  ControlMain* main = ControlMain::Instance;
  return main && main->canvasBackground ? main->canvasBackground->getComponent<CanvasBackground>() : nullptr;
}

void clickSound(const engine::Handle<engine::GameObject>& controlMain) {
  if (ControlMain* main = screens::mainOf(controlMain)) main->PlaySoundClick();
}

}  // namespace

void setScreenScale(engine::Component* screen, float f) {
  const float s = f * ControlInput::CanvasScale;
  screen->transform()->setLocalScale({s, s, s});
}

float viewHeight(const ui::RectTransform* view, const engine::GameObject* object) {
  if (view == nullptr || object == nullptr) return 0.0f;
  return view->inverseTransformPoint(object->transform()->position()).y;
}

// ---- ButtonTheme ----

CanvasBackground* ButtonTheme::background() const { return backgroundOf(canvasBackground); }

void ButtonTheme::start() {
  if (auto* button = getComponent<ui::Button>()) {
    engine::Handle<ButtonTheme> self(this);
    button->onClick.subscribe([self] {
      if (self) self->OnClick();
    });
  }
}

void ButtonTheme::SetCount(int i) {
  count = i;
  CanvasBackground* table = background();
  const std::string picture = table ? table->GetImageBackgrounds(i) : std::string();
  SetBackground(picture);
  if (TextPrice) TextPrice->setText(table ? table->GetPrice(i) : std::string());
  RefreshText();
}

void ButtonTheme::SetBackground(const std::string& sprite) {
  if (!ImageTheme) return;
  ImageTheme->setSprite(sprite);
  ImageTheme->setEnabled(!sprite.empty());
}

void ButtonTheme::RefreshText() {
  CanvasBackground* table = background();
  const std::string level = table ? table->GetLevel(count) : std::string();
  const std::string name = table ? table->GetBackgroundName(count) : std::string();
  auto& texts = LocalizationManager::Instance();
  if (TextLevel) {
    if (auto* localized = TextLevel->getComponent<TextLocalization>()) {
      localized->key = "Reach Level";
      localized->SetInsertStrings(level.empty() ? std::vector<std::string>{} : std::vector<std::string>{level});
      if (level.empty()) TextLevel->setText("");
    } else {
      TextLevel->setText(level.empty() ? std::string() : texts.GetText("Reach Level"));
    }
  }
  if (TextName) TextName->setText(name.empty() ? std::string() : texts.GetText(name));
}

void ButtonTheme::SetIsCurrent(bool flag) {
  isCurrent = flag;
  markImage(ImageCurrent, flag);
}

void ButtonTheme::SetIsNew(bool flag) {
  isNew = flag;
  markImage(ImageNew, flag);
}

void ButtonTheme::SetIsUnlock(bool flag) {
  isUnlock = flag;
  markImage(ImageUnlock, !flag);
}

void ButtonTheme::OnClick() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  if (isUnlock) {
    main->ChangeBackground(nullptr);
    main->CanvasBack();
  } else {
    main->ShowCanvasBuyTheme(ImageTheme ? ImageTheme->sprite() : std::string(), count);
  }
}

void ButtonComing::RefreshText() {
  if (auto* localized = screens::on<TextLocalization>(textComing)) localized->RefreshText();
}

// ---- ThemeControl ----

ButtonTheme* ThemeControl::held() const { return buttonTheme ? buttonTheme->getComponent<ButtonTheme>() : nullptr; }

void ThemeControl::SetIsUnlock(bool f) {
  isUnlock = f;
  if (ButtonTheme* b = held()) b->SetIsUnlock(f);
}

void ThemeControl::SetIsCurrent(bool f) {
  isCurrent = f;
  if (ButtonTheme* b = held()) b->SetIsCurrent(f);
}

void ThemeControl::SetIsNew(bool f) {
  isNew = f;
  if (ButtonTheme* b = held()) b->SetIsNew(f);
}

bool ThemeControl::inBand() const {
  const float y = viewHeight(view.get(), gameObject());
  return y > bottom && y < top;
}

void ThemeControl::CheckBand() {
  if (inBand()) {
    if (!buttonTheme) CreateButton();
  } else if (buttonTheme) {
    DestroyButton();
  }
}

void ThemeControl::update() {
  if (flag) CheckBand();
}

void ThemeControl::CreateButton() {
  engine::GameObject* made = engine::Templates::instantiate(isComingSoon ? ComingSoon : ButtonObject, gameObject());
  if (made == nullptr) return;
  if (auto* rt = ui::RectTransform::of(made)) {
    rt->setAnchoredPosition({0.0f, 0.0f});
    if (auto* own = ui::RectTransform::of(this)) rt->setSizeDelta(own->sizeDelta());
  }
  buttonTheme = made;
  if (!isComingSoon) {
    if (ButtonTheme* b = held()) {
      b->SetCount(count);
      b->SetIsUnlock(isUnlock);
      b->SetIsCurrent(isCurrent);
      b->SetIsNew(isNew);
    }
  }
  made->setActive(true);
}

void ThemeControl::DestroyButton() {
  if (buttonTheme) engine::GameObject::destroy(buttonTheme.get());
  buttonTheme = nullptr;
}

void ThemeControl::RefreshTexts() {
  if (ButtonTheme* b = held()) b->RefreshText();
  if (auto* coming = buttonTheme ? buttonTheme->getComponent<ButtonComing>() : nullptr) coming->RefreshText();
}

// ---- CanvasTheme ----

void CanvasTheme::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!planeRect && ImagePlaneTheme) planeRect = ui::RectTransform::of(ImagePlaneTheme.get());
  if (!scroll && rect) scroll = rect->gameObject()->getComponent<ui::ScrollRect>();
}

shell::ThemeControl* CanvasTheme::slot(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= themeControls.size()) return nullptr;
  const auto& object = themeControls[static_cast<std::size_t>(i)];
  return object ? object->getComponent<shell::ThemeControl>() : nullptr;
}

void CanvasTheme::SetThemes(int param, int current, std::vector<bool> unlockFlags) {
  if (!rect || !planeRect) return;
  param = std::max(param, 0);
  unlock = std::move(unlockFlags);
  const core::Vector2 screen = rect->rect().size();
  top = screen.y / 2.0f + kBandAbove;
  bottom = -(screen.y / 2.0f + kBandBelow);
  for (const auto& old : themeControls) {
    if (old) engine::GameObject::destroy(old.get());
  }
  themeControls.clear();
  themesCount = param + 1;
  const float slotWidth = screen.x / 3.0f;
  for (int i = 0; i < themesCount; ++i) {
    engine::GameObject* made = engine::Templates::instantiate(ThemeControl, planeRect->gameObject());
    if (made == nullptr) return;
    auto* rt = ui::RectTransform::of(made);
    if (rt != nullptr) {
      rt->setAnchoredPosition(rt->anchoredPosition() +
                              core::Vector2{slotWidth * static_cast<float>(i % 3), -kRowHeight * static_cast<float>(i / 3)});
      rt->setSizeDelta({slotWidth, kRowHeight});
    }
    auto* s = made->getComponent<shell::ThemeControl>();
    if (s != nullptr) {
      s->view = rect;
      s->SetTop(top);
      s->SetBottom(bottom);
      if (i < param) {
        s->SetCount(i);
        s->SetIsUnlock(static_cast<std::size_t>(i) < unlock.size() && unlock[static_cast<std::size_t>(i)]);
        s->SetIsCurrent(i == current);
      } else {
        s->SetIsComingSoon(true);
      }
    }
    themeControls.emplace_back(made);
  }
  float planeHeight = static_cast<float>(param / 3) * kRowHeight + kPlaneExtra;
  const float ratio = screen.x > 0.0f ? screen.y / screen.x : 0.0f;
  if (planeHeight / 1080.0f < ratio) planeHeight = ratio * 1080.0f;
  planeRect->setSizeDelta({planeRect->sizeDelta().x, planeHeight});
  for (const auto& object : themeControls) {
    if (auto* s = object ? object->getComponent<shell::ThemeControl>() : nullptr) {
      s->CheckBand();
      s->SetFlag(false);
    }
  }
}

void CanvasTheme::SetCurrent(int i) {
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k)) s->SetIsCurrent(k == i);
  }
  shell::ThemeControl* chosen = slot(i);
  if (chosen == nullptr || !chosen->IsNew()) return;
  chosen->SetIsNew(false);
  if (auto* menu = screens::on<CanvasMain>(canvasMain)) menu->SetTheme(false);
  if (ControlMain* main = screens::mainOf(controlMain)) main->ClearNewTheme(i);
}

void CanvasTheme::SetNew(int i) {
  shell::ThemeControl* s = slot(i);
  if (s == nullptr) return;
  if (auto* menu = screens::on<CanvasMain>(canvasMain)) menu->SetTheme(true);
  s->SetIsNew(true);
}

void CanvasTheme::SetUnlock(int no) {
  if (no < 0 || static_cast<std::size_t>(no) >= unlock.size()) return;
  unlock[static_cast<std::size_t>(no)] = true;
  if (auto* s = slot(no)) s->SetIsUnlock(true);
}

void CanvasTheme::RefrenshThemeUnlock(std::vector<bool> unlockFlags, const std::vector<bool>& newTheme) {
  unlock = std::move(unlockFlags);
  for (std::size_t i = 0; i < unlock.size(); ++i) {
    if (auto* s = slot(static_cast<int>(i))) s->SetIsUnlock(unlock[i]);
  }
  for (std::size_t i = 0; i < newTheme.size(); ++i) {
    auto* s = slot(static_cast<int>(i));
    if (s == nullptr) continue;
    s->SetIsNew(newTheme[i]);
    if (newTheme[i]) {
      if (auto* menu = screens::on<CanvasMain>(canvasMain)) menu->SetTheme(true);
    }
  }
}

void CanvasTheme::RefreshTexts() {
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k)) s->RefreshTexts();
  }
}

void CanvasTheme::setScale(float s) { setScreenScale(this, s); }

void CanvasTheme::MovePlane(int) {
  setScale(1.0f);
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k)) s->CheckBand();
  }
  setScale(kHidden);
}

void CanvasTheme::ResetPlaneTheme() {
  if (scroll) scroll->stopMovement();
  if (!rect || !planeRect) return;
  const float h = rect->rect().height;
  planeRect->setAnchoredPosition({planeRect->anchoredPosition().x, -(planeRect->sizeDelta().y / 2.0f - h / 2.0f)});
}

void CanvasTheme::EnableAutoAll() { invoke("EnableAutoAllInvoke", 0.2f, &CanvasTheme::EnableAutoAllInvoke); }

void CanvasTheme::EnableAutoAllInvoke() {
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k)) s->SetFlag(true);
  }
}

void CanvasTheme::DisableAutoAll() {
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k)) s->SetFlag(false);
  }
}

void CanvasTheme::MoveBottomButton(float f) {
  if (!rect) return;
  rect->setAnchoredPosition(rect->anchoredPosition() + core::Vector2{0.0f, f / 2.0f});
  rect->setSizeDelta(rect->sizeDelta() - core::Vector2{0.0f, f});
}

void CanvasTheme::ResetBottomButton(float f) { MoveBottomButton(-f); }

int CanvasTheme::liveButtons() const {
  int n = 0;
  for (int k = 0; k < static_cast<int>(themeControls.size()); ++k) {
    if (auto* s = slot(k); s != nullptr && s->buttonTheme) ++n;
  }
  return n;
}

// ---- CanvasBuyTheme ----

CanvasBackground* CanvasBuyTheme::background() const { return backgroundOf(canvasBackground); }

void CanvasBuyTheme::start() {
  engine::Handle<CanvasBuyTheme> self(this);
  screens::onClick(ButtonYes, [self] {
    if (self) self->PressButtonYes();
  });
  screens::onClick(ButtonNo, [self] {
    if (self) self->PressButtonNo();
  });
}

void CanvasBuyTheme::PressButtonYes() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  if (main->gold < price) return;
  main->Pay(price);
  services::GameAnalytics::LogEvent("UnlockTheme", {{"theme", std::to_string(count)}});
  main->BuyBackground(count);
  main->ChangeBackground(nullptr);
  main->HideCanvasBuyTheme();
  main->CanvasBack();
}

void CanvasBuyTheme::PressButtonNo() {
  clickSound(controlMain);
  if (ControlMain* main = screens::mainOf(controlMain)) main->HideCanvasBuyTheme();
}

void CanvasBuyTheme::SetPrice(int i) {
  price = i;
  if (auto* localized = screens::on<TextLocalization>(TextThemePrice)) localized->SetInsertStrings({std::to_string(i)});
}

void CanvasBuyTheme::SetImagePreview(int) {
  CanvasBackground* table = background();
  if (table == nullptr) return;
  table->recoverNo = table->currentNo;
  table->SetBackground(nullptr);
}

void CanvasBuyTheme::DisplayUI() {
  for (const auto* part : {&ImageLogoBig, &ImageButton, &ImageGold, &ButtonYes, &ButtonNo}) {
    if (auto* fade = screens::on<UIAlpha>(*part)) fade->Display();
  }
  if (auto* fade = screens::on<UIAlpha>(ImageButton)) fade->targetAlpha = 0.5f;
  for (const auto* part : {&TextThemePrice, &textYes, &textNo, &textTitle}) {
    if (auto* fade = screens::on<TextAlpha>(*part)) fade->Display();
  }
  screens::setInteractable(ButtonYes, true);
  screens::setInteractable(ButtonNo, true);
}

void CanvasBuyTheme::DisappearUI() {
  for (const auto* part : {&ImageLogoBig, &ImageButton, &ImageGold, &ButtonYes, &ButtonNo}) {
    if (auto* fade = screens::on<UIAlpha>(*part)) fade->Disappear();
  }
  for (const auto* part : {&TextThemePrice, &textYes, &textNo, &textTitle}) {
    if (auto* fade = screens::on<TextAlpha>(*part)) fade->Disappear();
  }
  screens::setInteractable(ButtonYes, false);
  screens::setInteractable(ButtonNo, false);
}

}  // namespace tessalo::shell
