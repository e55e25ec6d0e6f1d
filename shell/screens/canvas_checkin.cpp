// CanvasCheckin: the draw, the boxes, and paying the gift once (collected, or doubled by a video).
#include "shell/screens/canvas_checkin.hpp"

#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/ads/reward_request_source.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_alpha_new.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/screens/button_gift.hpp"
#include "shell/screens/gold_flight.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

namespace {

// Runs the daily gift from draw to payment. Open draws the reward before a box is picked and gives
// all three boxes the same icon; the chosen box plays its opening and calls ShowResult, which
// brings up collect and the video button. Collect pays once, while a finished video only raises a
// flag that update turns into a double payment. Both routes meet in grant, and granted_ keeps one
// draw from being paid twice.
constexpr float kSingleCoinFlight = 0.33f;
const core::Color kGrey(0.75f, 0.75f, 0.75f, 1.0f);

// T is deduced from the method pointer, so the call site names the component type and the method
// at once. An object that is missing, or lacks that component, is skipped.
template <class T>
void call(const engine::Handle<engine::GameObject>& object, void (T::*method)()) {
  if (T* component = screens::on<T>(object)) (component->*method)();
}

void tint(const engine::Handle<engine::GameObject>& object, core::Color color) {
  if (object == nullptr) return;
  if (auto* graphic = object->getComponent<ui::Graphic>()) graphic->setColor(color);
}

}  // namespace

// The limits are cumulative, so each chance is the gap to the limit before: 15, 20, 20, 20, 15 and
// 10 percent. A draw of 0.6 fails the 0.55 test, passes 0.75 and gives kind 3 with 100 coins;
// exactly 1 falls through to 150. The kind is 3 to 5 here, so these draws are always coins.
std::pair<int, int> CanvasCheckin::DrawFor(float r) {
  if (r < 0.15f) return {3, 25};
  if (r < 0.35f) return {3, 50};
  if (r < 0.55f) return {3, 80};
  if (r < 0.75f) return {3, 100};
  if (r < 0.9f) return {4, 125};
  return {5, 150};
}

void CanvasCheckin::awake() {
  Instance = this;
  // A source set before creation is kept, which lets the draw be fixed from outside.
  if (!randomValue) randomValue = [] { return core::Random::shared().value(); };
  for (const auto* object : {&ButtonGiftGreen, &ButtonGiftRed, &ButtonGiftYellow}) {
    ButtonGift* gift = box(*object);
    if (gift == nullptr) continue;
    // The click captures a handle rather than the raw pointer, so it can check that the box still
    // exists when the tap comes.
    engine::Handle<ButtonGift> handle(gift);
    screens::onClick(*object, [this, handle] {
      if (handle) ChooseGift(handle.get());
    });
  }
  screens::onClick(ButtonCollect, [this] { OnClickButtonCollect(); });
  screens::onClick(ButtonReward, [this] { OnClickButtonReward(); });
}

void CanvasCheckin::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

ButtonGift* CanvasCheckin::box(const engine::Handle<engine::GameObject>& object) const {
  return screens::on<ButtonGift>(object);
}

void CanvasCheckin::Open() {
  // Marked before the draw, so that update does not take this showing for one without a draw and
  // replace it.
  opened_ = true;
  RandomReward();
  ShowGift();
}

void CanvasCheckin::RandomReward() {
  const auto [kind, coins] = DrawFor(randomValue ? randomValue() : core::Random::shared().value());
  rewardMode = kind;
  bonusGoldNow = coins;
  granted_ = false;
  // A finished-video flag left from the previous showing must not pay the new draw.
  isFinishReward = false;
  call(text, &TextAlpha::Disappear);
  call(textReward, &TextAlpha::Disappear);
  call(textReward2, &TextAlpha::Disappear);
  call(imageGold, &UIAlpha::Disappear);
  call(ButtonCollect, &UIAlpha::Disappear);
  call(ButtonCollect, &UIScale::Disappear);
  call(ButtonReward, &UIAlphaNew::Hide);
  call(ButtonReward, &UIScale::Disappear);
  call(textPick, &TextAlpha::Display);
}

void CanvasCheckin::ShowGift() {
  if (auto* banner = screens::on<ui::Graphic>(dailyBanner))
    banner->setColor(ControlMain::blockSelectColorByLevel());
  for (const auto* object : {&ButtonGiftGreen, &ButtonGiftRed, &ButtonGiftYellow}) {
    if (ButtonGift* gift = box(*object)) {
      gift->ToIdle();
      // The icon depends on rewardMode, so RandomReward has to run before this.
      gift->SetReward(rewardMode);
    }
  }
}

void CanvasCheckin::ChooseGift(ButtonGift* chosen) {
  for (const auto* object : {&ButtonGiftGreen, &ButtonGiftRed, &ButtonGiftYellow}) {
    ButtonGift* gift = box(*object);
    if (gift == nullptr) continue;
    if (gift == chosen) {
      gift->ToMove();
    } else {
      // The boxes not chosen are dimmed and locked, which leaves one choice for each draw.
      gift->ToHide();
    }
  }
}

void CanvasCheckin::ShowResult() {
  call(ButtonCollect, &UIAlpha::Display);
  call(ButtonCollect, &UIScale::Display);
  screens::setInteractable(ButtonCollect, true);
  if (auto* rect = screens::on<ui::RectTransform>(ButtonCollect))
    rect->setAnchoredPosition3D({0.0f, 50.0f, 0.0f});
  // This screen offers the double button beside collect.
  call(ButtonReward, &UIAlphaNew::Show);
  call(ButtonReward, &UIScale::Display);
  call(text, &TextAlpha::Display);
  // Kinds 0 to 2 are a single item and use textReward; the coin kinds use textReward2 with the
  // coin icon beside it.
  if (rewardMode <= 2) {
    // The text is a UTF-8 multiplication sign and a 1. The literal is split in two because a hex
    // escape takes every hex digit that follows, so a joined "1" would become part of it.
    if (auto* label = screens::on<ui::Text>(textReward))
      label->setText(
          "\xC3\x97"
          "1");
    call(textReward, &TextAlpha::Display);
  } else {
    if (auto* label = screens::on<ui::Text>(textReward2)) label->setText("x" + std::to_string(bonusGoldNow));
    call(textReward2, &TextAlpha::Display);
    call(imageGold, &UIAlpha::Display);
  }
}

void CanvasCheckin::OnClickButtonCollect() {
  if (granted_) return;
  ControlMain* main = screens::mainOf(controlMain);
  // CanvasBack is called only while this dialog is the open message box, so a late tap does not
  // send another dialog back.
  if (main && main->messageBox.get() == gameObject()) main->CanvasBack();
  grant(1);
  screens::setInteractable(ButtonCollect, false);
}

void CanvasCheckin::OnClickButtonReward() {
  if (ControlMain* main = screens::mainOf(controlMain)) {
    main->ShowRewardVideo(services::RewardRequestSource::CanvasCheckinReward);
  }
  screens::setInteractable(ButtonReward, false);
  tint(ButtonReward, kGrey);
  tint(TextReward, kGrey);
  tint(ImageVideo, kGrey);
}

void CanvasCheckin::EnableButtonReward() {
  const core::Color white = core::Color::white();
  tint(ButtonReward, white);
  tint(TextReward, white);
  tint(ImageVideo, white);
}

void CanvasCheckin::FinishReward() {
  isFinishReward = true;
}

void CanvasCheckin::update() {
  ControlMain* main = screens::mainOf(controlMain);
  // A showing that the main controller opened without asking for the draw gets one now.
  const bool isOpenDialog = main && main->messageBox.get() == gameObject();
  if (isOpenDialog && !opened_) Open();
  // Clearing the mark once the dialog is closed is what gives the next showing a fresh draw.
  if (!isOpenDialog) opened_ = false;
  if (isFinishReward) {
    // The flag is consumed before the check, so one finished video is handled once, whether or not
    // it pays.
    isFinishReward = false;
    // A reward that arrives after the gift was collected has nothing left to pay.
    if (!granted_) {
      if (main && isOpenDialog) main->CanvasBack();
      grant(2);
    }
  }
}

void CanvasCheckin::grant(int times) {
  // Set ahead of the payment, so that collect and a finished video both find the draw already
  // paid.
  granted_ = true;
  ControlMain* main = screens::mainOf(controlMain);
  switch (rewardMode) {
    case 0:
      if (main) main->SetMagnifierCount(main->GetMagnifierCount() + times);
      break;
    case 1:
      if (main) main->SetHintCount(main->GetHintCount() + times);
      break;
    case 2:
      if (main) main->SetResetCount(main->GetResetCount() + times);
      break;
    default:
      // The product is stored back: a draw of 125 doubled by a video leaves 250 here until the
      // next draw. Item kinds add the factor to their count instead, so a double gives two.
      bonusGoldNow *= times;
      PlayAnimationBonusWords(bonusGoldNow);
      break;
  }
}

void CanvasCheckin::StopParticleSystemGift() {
  for (const auto* object : {&ButtonGiftGreen, &ButtonGiftRed, &ButtonGiftYellow}) {
    ButtonGift* gift = box(*object);
    if (gift == nullptr) continue;
    for (const auto& system : gift->particleSystemGifts) {
      if (auto* particles = screens::on<ui::ParticleSystem>(system)) {
        particles->stop(true, ui::ParticleSystem::StopBehavior::StopEmittingAndClear);
      }
    }
  }
}

void CanvasCheckin::PlayAnimationBonusWords(int goldCount) {
  screens::PlayCoinBurst(gameObject(), canvasAnimation2.get(), goldCount);
}

void CanvasCheckin::InstantiateGold(int goldCount) {
  screens::InstantiateGold(preGold, canvasAnimation2.get(), imageShop.get(), core::Vector3{}, goldCount,
                           kSingleCoinFlight);
}

}  // namespace tessalo::shell
