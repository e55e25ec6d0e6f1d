// The dialogs' object trees: a dimmed or card layout on the 1080 x 1920 canvas, each part given the
// smoothing components its dialog drives.
#include "shell/screens/dialog_screens.hpp"

#include <string>

#include "common/sorting_orders.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_alpha_new.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/effects/ui_scale_two.hpp"
#include "shell/effects/ui_toggle.hpp"
#include "shell/input/canvas_message_mox.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/screens/button_gift.hpp"
#include "shell/screens/canvas_button_back.hpp"
#include "shell/screens/canvas_button_shop.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/canvas_free_coins.hpp"
#include "shell/screens/canvas_main.hpp"
#include "shell/screens/canvas_rate.hpp"
#include "shell/screens/canvas_settings.hpp"
#include "shell/screens/free_coins_num.hpp"
#include "shell/screens/game_object_buttons.hpp"
#include "shell/screens/video_coin_add.hpp"

namespace tessalo::shell::dialog_screens {

namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;
using scenes::addImage;
using scenes::addText;
using scenes::makeButton;
using scenes::makeRect;
using scenes::makeStretched;

// Anchor at the middle of the parent. A part placed with it takes its position as an offset from
// the parent's centre, with y growing upwards, so {0, 390} lies above the middle of a card. Other
// anchors below pin a part to an edge or corner.
const Vector2 kCentre{0.5f, 0.5f};
const Color kInk(0.22f, 0.2f, 0.3f, 1.0f);
const Color kSoftInk(0.42f, 0.4f, 0.5f, 1.0f);
const Color kGold(1.0f, 0.82f, 0.3f, 1.0f);

// Cards, strips and pills keep their rounded corners at any size.
ui::Image* sliced(ui::Image* image) {
  image->type = ui::Image::Type::Sliced;
  return image;
}

// For buttons, whose maker returns the Button and not its picture. The object must already carry
// an Image, since the lookup result is used without a null check.
ui::Image* slicedOn(GameObject* object) {
  return sliced(object->getComponent<ui::Image>());
}

// Translations run longer than English: a text shrinks to fit its box, down to its own minimum (the
// boxes are sized so that every shipped language fits at that minimum or above).
ui::Text* shrinkToFit(ui::Text* text, int minSize) {
  // The upper limit is the font size at the time of the call, so set fontSize first; a later
  // change would not move the limit. The card title, made at 80 with a minimum of 56, may settle
  // anywhere from 56 to 80.
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = text->fontSize;
  text->resizeTextMinSize = minSize;
  return text;
}

// Lets the builders take a null controller: the dialog's field then stays empty instead of the
// pointer being followed.
GameObject* mainObject(ControlMain* main) {
  return main ? main->gameObject() : nullptr;
}

// A text that shows a key of the language file.
ui::Text* localText(GameObject* parent, const std::string& name, const std::string& key, Vector2 position,
                    Vector2 size, int fontSize, Color color, bool bold = false) {
  // The text is created blank and the key is handed to the TextLocalization beside it, so no
  // wording is fixed here. The Text is returned for the caller to style further, for example with
  // a shadow, an alignment or a shrink limit.
  GameObject* object = makeRect(name, parent, kCentre, position, size);
  ui::Text* text = addText(object, "", fontSize, color, bold);
  object->addComponent<TextLocalization>()->key = key;
  return text;
}

// A card with a coloured header strip and its title.
GameObject* card(GameObject* root, Vector2 size, const std::string& titleKey, GameObject** header = nullptr) {
  GameObject* body = makeRect("Card", root, kCentre, {0.0f, 0.0f}, size);
  sliced(addImage(body, "panel_cream", Color::white(), true));
  // Child of the card, anchored to the middle of its top edge and 40 wider than it, so a 900 card
  // gets a 940 strip. Since it hangs from the edge, its offset holds for any card height.
  GameObject* strip = makeRect("Header", body, {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x + 40.0f, 170.0f});
  sliced(addImage(strip, "panel_blue"));
  // Clear of the close button in the card's top right corner.
  ui::Text* title =
      localText(strip, "Title", titleKey, {0.0f, 4.0f}, {size.x - 240.0f, 150.0f}, 80, Color::white(), true);
  title->shadow = true;
  shrinkToFit(title, 56);
  // Optional output for a caller that must restyle the strip, as the check-in dialog does; the
  // others leave it null and the strip stays blue.
  if (header) *header = strip;
  return body;
}

// The size must be the one given to card(), because the corner is worked out from it and not read
// from the object. For a 900 x 900 card the button's position is (420, 440), 30 and 10 units in
// from the corner.
GameObject* closeButton(GameObject* cardObject, Vector2 cardSize) {
  ui::Button* close =
      makeButton("ButtonClose", cardObject, kCentre, {cardSize.x / 2.0f - 30.0f, cardSize.y / 2.0f - 10.0f},
                 {120.0f, 120.0f}, "button_red");
  slicedOn(close->gameObject());
  GameObject* icon = makeRect("Icon", close->gameObject(), kCentre, {0.0f, 0.0f}, {70.0f, 70.0f});
  addImage(icon, "icon_close");
  return close->gameObject();
}

GameObject* pillButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       const std::string& sprite, const std::string& key, int fontSize = 60) {
  ui::Button* button = makeButton(name, parent, kCentre, position, size, sprite);
  slicedOn(button->gameObject());
  // The child's name matters: the check-in dialog and the main menu fetch this caption later with
  // findChild("Text"). Its box is 40 narrower and 20 lower than the pill, which keeps long
  // translations off the rounded ends.
  ui::Text* caption = localText(button->gameObject(), "Text", key, {0.0f, 4.0f},
                                {size.x - 40.0f, size.y - 20.0f}, fontSize, Color::white(), true);
  caption->shadow = true;
  // Two thirds of the starting size in whole numbers: 60 gives 40, 72 gives 48, and 56 gives 37.
  // The multiplication has to come first, because 2 / 3 on its own is 0.
  shrinkToFit(caption, fontSize * 2 / 3);
  return button->gameObject();
}

GameObject* fadingText(GameObject* parent, const std::string& name, const std::string& key, Vector2 position,
                       Vector2 size, int fontSize, Color color, bool bold) {
  // An empty key means the string is not a fixed phrase, such as a reward amount, so no
  // TextLocalization is added that could compete with whoever writes it. Both branches yield a
  // Text of the same place and style.
  ui::Text* text = key.empty()
                       ? addText(makeRect(name, parent, kCentre, position, size), "", fontSize, color, bold)
                       : localText(parent, name, key, position, size, fontSize, color, bold);
  // Replaces the alpha of the given colour, so the text is present but unseen until its fade
  // raises it.
  text->setAlpha(0.0f);
  text->gameObject()->addComponent<TextAlpha>();
  return text->gameObject();
}

GameObject* particles(const std::string& name, GameObject* parent, Vector2 position) {
  GameObject* object = makeRect(name, parent, kCentre, position, {20.0f, 20.0f});
  // Keeps the emitter quiet when the dialog is built; the burst has to be started explicitly, as a
  // gift box does from its opening clip.
  object->addComponent<ui::ParticleSystem>()->playOnAwake = false;
  return object;
}

// A box whose opening clip reveals the reward halfway and sparkles just before.
GameObject* giftBox(const std::string& name, GameObject* parent, GameObject* dialog, Vector2 position,
                    Color ribbon) {
  // The box is itself the button. Its children are the glow, the reward and the sparkle, and its
  // animator and ButtonGift sit on the same object. The clip calls back into ButtonGift, which
  // knows the dialog through canvasCheckin.
  ui::Button* button = makeButton(name, parent, kCentre, position, {270.0f, 270.0f}, "gift_chest");
  GameObject* object = button->gameObject();
  GameObject* glow = makeRect("Glow", object, kCentre, {0.0f, 0.0f}, {330.0f, 330.0f});
  // Takes the ribbon's hue but its own opacity: the alpha passed in with the ribbon colour is
  // ignored.
  addImage(glow, "glow", Color(ribbon.r, ribbon.g, ribbon.b, 0.55f));
  // Keeps the glow first among the box's children, so that the reward and the sparkle are drawn
  // over it.
  glow->setAsFirstSibling();
  GameObject* reward = makeRect("ImageReward", object, kCentre, {0.0f, 30.0f}, {120.0f, 120.0f});
  addImage(reward, "coin");
  reward->setActive(false);
  GameObject* sparkle = particles("Sparkle", object, {0.0f, 60.0f});
  auto* animator = object->addComponent<ui::Animator>();
  animator->addState("Idle", 1.0f, true);
  animator->addState("Open", 0.6f);
  animator->addState("Shown", 1.0f, true);
  animator->addState("Hidden", 1.0f, true);
  using Kind = ui::Animator::Condition::Kind;
  animator->addParameter(ButtonGift::kStatus, ui::Animator::ParameterType::Int);
  // The status number drives the box: from Idle, 1 opens it and 3 hides it. Both transitions start
  // at Idle, so a box that has begun to open no longer reacts to 3, and no transition here leads
  // back out of Shown or Hidden.
  animator->addTransition("Idle", "Open", {{ButtonGift::kStatus, Kind::Equals, 1.0f}});
  animator->addTransition("Idle", "Hidden", {{ButtonGift::kStatus, Kind::Equals, 3.0f}});
  // There is no condition to meet, so the box goes on to Shown by itself once opened, without
  // another status change.
  animator->addTransition("Open", "Shown", {}, true);
  auto* gift = object->addComponent<ButtonGift>();
  gift->canvasCheckin = dialog;
  gift->particleSystemGifts = {sparkle};
  // The clip events capture a handle and not the raw pointer. They can fire after the box is gone,
  // and the test inside each one then turns the call into nothing.
  engine::Handle<ButtonGift> handle(gift);
  // Both events belong to Open, so a box sent straight to Hidden neither sparkles nor shows its
  // reward. The sparkle's mark of 0.3 precedes the reveal's 0.5; keep that order, or the reward
  // appears before the burst that announces it.
  animator->addEvent("Open", 0.3f, "PlayParticleSystem", [handle] {
    if (handle) handle->PlayParticleSystem();
  });
  animator->addEvent("Open", 0.5f, "ShowButton", [handle] {
    if (handle) handle->ShowButton();
  });
  return object;
}

// A switch: a pill whose knob jumps to the other edge, with its "On" / "Off" label beside the knob.
GameObject* switchButton(const std::string& name, GameObject* parent, Vector2 position) {
  constexpr float kWidth = 260.0f;
  ui::Button* button = makeButton(name, parent, kCentre, position, {kWidth, 104.0f}, "button_green");
  GameObject* object = button->gameObject();
  slicedOn(object);
  GameObject* knob = makeRect("Knob", object, kCentre, {0.0f, 0.0f}, {96.0f, 96.0f});
  ui::Image* knobImage = addImage(knob, "circle");
  // The label gets what the knob leaves free, less a 20 unit margin: 260 - 96 - 20 = 144. Knob and
  // label are both created at the pill's middle, where they overlap; the toggle is handed both,
  // along with the width.
  GameObject* label = makeRect("Text", object, kCentre, {0.0f, 0.0f}, {kWidth - 96.0f - 20.0f, 96.0f});
  ui::Text* caption = addText(label, "", 44, Color::white(), true);
  caption->shadow = true;
  shrinkToFit(caption, 30);
  auto* toggle = object->addComponent<UIToggle>();
  // Must match the width the pill was made with, since the toggle is told the width here. Change
  // kWidth and not one of its uses.
  toggle->width = kWidth;
  toggle->sprite = "circle";
  toggle->image = knobImage;
  toggle->text = label->addComponent<TextLocalization>();
  return object;
}

GameObject* settingRow(GameObject* parent, const std::string& icon, const std::string& key, float y,
                       const std::string& switchName) {
  GameObject* row = makeRect(key + "Row", parent, kCentre, {0.0f, y}, {760.0f, 130.0f});
  sliced(addImage(row, "panel_white"));
  GameObject* glyph = makeRect("Icon", row, {0.0f, 0.5f}, {80.0f, 0.0f}, {84.0f, 84.0f});
  addImage(glyph, icon, Color(0.35f, 0.45f, 0.85f, 1.0f));
  // The label covers x from -240 to 60 and the switch from 110 to 370, inside the row's half width
  // of 380. Widening the label by more than 50 on its right side would run it under the switch.
  ui::Text* label = localText(row, "Label", key, {-90.0f, 0.0f}, {300.0f, 100.0f}, 58, kInk, true);
  label->alignment = ui::TextAnchor::MiddleLeft;
  // Returns the switch and not the row, because the switch is what the dialog stores and listens
  // to.
  return switchButton(switchName, row, {240.0f, 0.0f});
}

}  // namespace

GameObject* DialogRoot(const std::string& name) {
  ui::Canvas* canvas = scenes::makeCanvas(name, common::kOrderDialogDefault);
  GameObject* root = canvas->gameObject();
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  // Transparency and tap blocking are separate settings of the group. With alpha 0 alone, the
  // unseen dialog would still swallow taps meant for the screen under it.
  group->blocksRaycasts = false;
  root->addComponent<CanvasAlpha>();
  root->addComponent<UIScale>();
  root->addComponent<CanvasMessageMox>();
  return root;
}

GameObject* BuildCanvasCheckin(ControlMain* main) {
  // Scoped object that lasts until the function returns, so the whole tree is created and its
  // fields are wired within one batch. It needs a name: an unnamed temporary would end on this
  // very line.
  engine::CreationBatch batch;
  GameObject* root = DialogRoot("CanvasCheckin");
  const Vector2 size{940.0f, 1240.0f};
  GameObject* header = nullptr;
  GameObject* body = card(root, size, "Daily Gift", &header);
  // The gift tints its header with the selection colour: a white face shows that colour as it is,
  // where the blue one multiplied it to a dark brown.
  header->getComponent<ui::Image>()->setSprite("panel_white");
  auto* dialog = root->addComponent<CanvasCheckin>();
  dialog->controlMain = mainObject(main);
  dialog->control = mainObject(main);
  dialog->dailyBanner = header;
  dialog->textPick =
      fadingText(body, "TextPick", "Pick A Gift", {0.0f, 390.0f}, {800.0f, 100.0f}, 62, kInk, true);
  dialog->ButtonGiftGreen =
      giftBox("ButtonGiftGreen", body, root, {-290.0f, 150.0f}, Color(0.4f, 0.9f, 0.5f, 1.0f));
  dialog->ButtonGiftRed =
      giftBox("ButtonGiftRed", body, root, {0.0f, 150.0f}, Color(1.0f, 0.45f, 0.45f, 1.0f));
  dialog->ButtonGiftYellow =
      giftBox("ButtonGiftYellow", body, root, {290.0f, 150.0f}, Color(1.0f, 0.85f, 0.3f, 1.0f));
  dialog->text = fadingText(body, "Text", "You Got", {0.0f, -90.0f}, {700.0f, 90.0f}, 58, kSoftInk, true);
  // The empty key leaves the amount for the dialog to write. This text is centred by itself, while
  // textReward2 shares the same row but is shifted right to leave room for the coin.
  dialog->textReward = fadingText(body, "TextReward", "", {0.0f, -190.0f}, {300.0f, 110.0f}, 80, kInk, true);
  GameObject* coin = makeRect("ImageGold", body, kCentre, {-90.0f, -190.0f}, {100.0f, 100.0f});
  addImage(coin, "coin")->setAlpha(0.0f);
  coin->addComponent<UIAlpha>();
  dialog->imageGold = coin;
  dialog->textReward2 =
      fadingText(body, "TextReward2", "", {60.0f, -190.0f}, {260.0f, 110.0f}, 84, kInk, true);
  // A thin holder that only sets an origin for the two buttons. Their offsets of 50 and -120 put
  // them at -340 and -510 on the card; the lower one ends at -580, above the card's bottom edge at
  // -620.
  GameObject* buttons = makeRect("Buttons", body, kCentre, {0.0f, -390.0f}, {600.0f, 10.0f});
  GameObject* collect =
      pillButton("ButtonCollect", buttons, {0.0f, 50.0f}, {480.0f, 140.0f}, "button_green", "Collect");
  collect->getComponent<ui::Image>()->setAlpha(0.0f);
  collect->addComponent<UIAlpha>();
  collect->addComponent<UIScale>()->scaleflag = false;
  dialog->ButtonCollect = collect;
  GameObject* twice =
      pillButton("ButtonReward", buttons, {0.0f, -120.0f}, {480.0f, 140.0f}, "button_orange", "Double");
  // The group fades the button's face, caption and video icon as one, so none of them needs an
  // alpha of its own.
  auto* group = twice->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  twice->addComponent<UIAlphaNew>();
  twice->addComponent<UIScale>()->scaleflag = false;
  GameObject* video = makeRect("ImageVideo", twice, {0.0f, 0.5f}, {70.0f, 0.0f}, {76.0f, 76.0f});
  addImage(video, "icon_video");
  dialog->ButtonReward = twice;
  // The caption of the doubling button. It differs from textReward, the amount shown on the card,
  // by the case of one letter, so take care which of the two you use. The lookup relies on the
  // name pillButton gives its caption.
  dialog->TextReward = twice->findChild("Text");
  dialog->ImageVideo = video;
  dialog->particleSystem55 = particles("ParticleSystem55", body, {-300.0f, -190.0f});
  dialog->particleSystem66 = particles("ParticleSystem66", body, {300.0f, -190.0f});
  // Read once, while building: the controller's canvasAnimation2 must be set before this call, as
  // a later change does not reach the dialog. Without a controller the field keeps its default.
  if (main) dialog->canvasAnimation2 = main->canvasAnimation2;
  return root;
}

GameObject* BuildCanvasFreeCoins(ControlMain* main) {
  engine::CreationBatch batch;
  GameObject* root = DialogRoot("CanvasFreeCoins");
  // Full screen: a tap beside the card closes it as the close button does.
  ui::Button* backdrop = makeButton("ButtonCloseFree2", root, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, "white");
  // With the anchors on opposite corners, the zero size means no excess over the parent, so the
  // backdrop fills the canvas at any screen shape. It is made before the card and therefore lies
  // behind it, and taps on the card do not fall to it.
  ui::RectTransform::of(backdrop->gameObject())->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  backdrop->gameObject()->getComponent<ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
  const Vector2 size{900.0f, 900.0f};
  GameObject* body = card(root, size, "Free Coins");
  auto* dialog = root->addComponent<CanvasFreeCoins>();
  dialog->controlMain = mainObject(main);
  dialog->control = mainObject(main);
  dialog->buttonCloseFree1 = closeButton(body, size);
  dialog->buttonCloseFree2 = backdrop->gameObject();

  // First of two halves that share one place and size on the card: the offer to watch, and the
  // claim built below. The dialog holds both and can swap them without moving the frame.
  GameObject* offer = makeRect("ImageVideo", body, kCentre, {0.0f, 0.0f}, {800.0f, 700.0f});
  GameObject* reel = makeRect("Picture", offer, kCentre, {0.0f, 160.0f}, {220.0f, 220.0f});
  addImage(reel, "icon_video", Color(0.35f, 0.45f, 0.85f, 1.0f));
  ui::Text* pitch = localText(offer, "TextFreeCoinsNum", "Free Coins Num", {0.0f, -35.0f}, {760.0f, 170.0f},
                              56, kInk, true);
  shrinkToFit(pitch, 40);
  pitch->gameObject()->addComponent<FreeCoinsNum>();
  GameObject* watch =
      pillButton("ButtonVideo", offer, {0.0f, -230.0f}, {480.0f, 140.0f}, "button_green", "Watch");
  dialog->imageVideo = offer;
  dialog->buttonVideo = watch;

  GameObject* claimed = makeRect("ImageClaim", body, kCentre, {0.0f, 0.0f}, {800.0f, 700.0f});
  GameObject* coin = makeRect("Coin", claimed, kCentre, {-80.0f, 120.0f}, {170.0f, 170.0f});
  addImage(coin, "coin");
  GameObject* amount = makeRect("TextCoins", claimed, kCentre, {90.0f, 120.0f}, {240.0f, 150.0f});
  addText(amount, "", 90, kGold, true)->outline = true;
  amount->addComponent<VideoCoinAdd>();
  GameObject* claim =
      pillButton("ButtonClaim", claimed, {0.0f, -230.0f}, {480.0f, 140.0f}, "button_orange", "Claim");
  // The dialog starts on the offer. Left active, this half would overlap it, with the claim button
  // exactly on top of the watch button at (0, -230).
  claimed->setActive(false);
  dialog->imageClaim = claimed;
  dialog->buttonClaim = claim;
  if (main) dialog->canvasAnimation1 = main->canvasAnimation1;
  return root;
}

GameObject* BuildCanvasSettings(ControlMain* main) {
  engine::CreationBatch batch;
  GameObject* root = DialogRoot("CanvasSettings");
  const Vector2 size{900.0f, 1080.0f};
  GameObject* body = card(root, size, "Settings");
  auto* dialog = root->addComponent<CanvasSettings>();
  dialog->ControlMainObj = mainObject(main);
  // Taken from the controller at build time, so controlSound has to be assigned before the
  // settings dialog is built.
  if (main) dialog->ControlSound = main->controlSound;
  dialog->buttonSettingsClose = closeButton(body, size);
  // The two switch rows and the three pills below share a height of 130. Steps of 160 leave gaps
  // of 30, and the step of 180 from the sound row to the language button leaves 50, which sets the
  // two groups apart.
  dialog->buttonMusic = settingRow(body, "icon_music", "Music", 280.0f, "ButtonMusic");
  dialog->buttonSound = settingRow(body, "icon_sound", "Sound", 120.0f, "ButtonSound");
  dialog->buttonLanguage =
      pillButton("ButtonLanguage", body, {0.0f, -60.0f}, {680.0f, 130.0f}, "button_blue", "Language", 56);
  dialog->buttonSupport =
      pillButton("ButtonSupport", body, {0.0f, -220.0f}, {680.0f, 130.0f}, "button_purple", "Support", 56);
  dialog->buttonPrivacy = pillButton("ButtonPrivacy", body, {0.0f, -380.0f}, {680.0f, 130.0f}, "button_grey",
                                     "Privacy Policy", 56);
  return root;
}

GameObject* BuildCanvasRate(ControlMain* main) {
  engine::CreationBatch batch;
  GameObject* root = DialogRoot("CanvasRate");
  auto* dialog = root->addComponent<CanvasRate>();
  dialog->controlMain = mainObject(main);
  const Vector2 size{900.0f, 880.0f};

  // One component serves two cards, each under its own full-size holder, so switching a holder on
  // or off takes the card, its texts and its close button along. Both cards use the same size, so
  // the frame stays put when they change.
  GameObject* rateHalf = makeStretched("RateDialog", root);
  GameObject* rateCard = card(rateHalf, size, "Rate Us");
  // Three lines between the header and the stars.
  shrinkToFit(
      localText(rateCard, "TextMessage", "Rate Message", {0.0f, 200.0f}, {780.0f, 230.0f}, 56, kInk, true),
      44);
  GameObject* row = makeRect("Stars", rateCard, kCentre, {0.0f, -10.0f}, {800.0f, 150.0f});
  auto* shake = row->addComponent<ui::Animator>();
  shake->addState("Idle", 1.0f, true);
  shake->addState("Vibration", 0.4f);
  shake->addParameter("ToIdle", ui::Animator::ParameterType::Trigger);
  shake->addParameter("ToVibration", ui::Animator::ParameterType::Trigger);
  shake->addTransition("", "Vibration", {{"ToVibration", ui::Animator::Condition::Kind::IfTrue, 0.0f}});
  shake->addTransition("", "Idle", {{"ToIdle", ui::Animator::Condition::Kind::IfTrue, 0.0f}});
  // The shake ends by itself: this needs no trigger, so the row returns to Idle even if nobody
  // sets ToIdle.
  shake->addTransition("Vibration", "Idle", {}, true);
  row->addComponent<GameObjectButtons>();
  dialog->gameObjectButtons = row;
  // Pointers to the dialog's own fields, so the loop can fill five separately named handles. The
  // order counts: Button1 is the leftmost star and must land in button1.
  engine::Handle<engine::GameObject>* stars[] = {&dialog->button1, &dialog->button2, &dialog->button3,
                                                 &dialog->button4, &dialog->button5};
  // Star centres run from -300 to 300 in steps of 150; at 140 wide they leave gaps of 10 and end
  // at 370, inside the row's half width of 400. Each starts with the dialog's noStar sprite, so
  // the component has to exist before the loop.
  for (int i = 0; i < 5; ++i) {
    *stars[i] = makeButton("Button" + std::to_string(i + 1), row, kCentre,
                           {-300.0f + 150.0f * static_cast<float>(i), 0.0f}, {140.0f, 140.0f}, dialog->noStar)
                    ->gameObject();
  }
  dialog->buttonRate =
      pillButton("ButtonRate", rateCard, {0.0f, -230.0f}, {480.0f, 140.0f}, "button_orange", "Rate");
  dialog->buttonRateClose = closeButton(rateCard, size);
  dialog->rateDialog = rateHalf;

  GameObject* updateHalf = makeStretched("UpdateDialog", root);
  GameObject* updateCard = card(updateHalf, size, "Update Title");
  GameObject* badge = makeRect("Badge", updateCard, kCentre, {0.0f, 160.0f}, {200.0f, 200.0f});
  addImage(badge, "icon_gift", Color(0.35f, 0.45f, 0.85f, 1.0f));
  shrinkToFit(localText(updateCard, "TextMessage", "Update Message", {0.0f, -45.0f}, {780.0f, 200.0f}, 56,
                        kInk, true),
              44);
  dialog->buttonUpdate =
      pillButton("ButtonUpdate", updateCard, {0.0f, -230.0f}, {480.0f, 140.0f}, "button_green", "Update");
  dialog->updateClose = closeButton(updateCard, size);
  dialog->updateDialog = updateHalf;
  // The rating card is the one shown at first; both halves active would lay one card over the
  // other.
  updateHalf->setActive(false);
  return root;
}

GameObject* BuildCanvasButtonShop(ControlMain* main) {
  engine::CreationBatch batch;
  ui::Canvas* canvas = scenes::makeCanvas("CanvasButtonShop", 90);
  GameObject* root = canvas->gameObject();
  // Unlike in DialogRoot, the group is not set to transparent here, and the bar gets no pop scale
  // and no CanvasMessageMox.
  root->addComponent<ui::CanvasGroup>();
  root->addComponent<CanvasAlpha>();
  // Both sides of the top bar are drawn from the white face, so that the level colour they are
  // tinted with at each level is the colour the player sees.
  ui::Button* counter =
      makeButton("ButtonShop", root, {1.0f, 1.0f}, {-190.0f, -90.0f}, {300.0f, 100.0f}, "button_white");
  slicedOn(counter->gameObject());
  GameObject* icon =
      makeRect("imageShop", counter->gameObject(), {0.0f, 0.5f}, {50.0f, 0.0f}, {84.0f, 84.0f});
  addImage(icon, "coin");
  GameObject* amount = makeRect("TextGold", counter->gameObject(), kCentre, {40.0f, 0.0f}, {200.0f, 90.0f});
  // Starts at 0 until the real balance is written through textGold.
  addText(amount, "0", 58, Color(1.0f, 0.9f, 0.45f, 1.0f), true);
  auto* bar = root->addComponent<CanvasButtonShop>();
  bar->controlMain = mainObject(main);
  bar->control = mainObject(main);
  // Tap target and tinted background are one object here, so disabling or recolouring it through
  // either field affects both.
  bar->buttonShop = counter->gameObject();
  bar->buttonBg = counter->gameObject();
  bar->textGold = amount;
  bar->imageGold = icon;
  return root;
}

GameObject* BuildCanvasButtonBack(ControlMain* main) {
  engine::CreationBatch batch;
  ui::Canvas* canvas = scenes::makeCanvas("CanvasButtonBack", common::kOrderButtonBack);
  GameObject* root = canvas->gameObject();
  root->addComponent<ui::CanvasGroup>();
  root->addComponent<CanvasAlpha>();
  ui::Button* button =
      makeButton("ButtonBack", root, {0.0f, 1.0f}, {100.0f, -90.0f}, {120.0f, 120.0f}, "button_white");
  slicedOn(button->gameObject());
  // The icon is a separate child, so it can be swapped or tinted without touching the face, which
  // is the part that takes the tap. It begins as the settings icon.
  GameObject* picture = makeRect("RealButton", button->gameObject(), kCentre, {0.0f, 0.0f}, {76.0f, 76.0f});
  addImage(picture, "icon_settings");
  auto* side = root->addComponent<CanvasButtonBack>();
  side->control = mainObject(main);
  side->ControlMain = mainObject(main);
  side->buttonBack = button->gameObject();
  side->realButton = picture;
  return root;
}

GameObject* BuildCanvasMain(ControlMain* main) {
  engine::CreationBatch batch;
  ui::Canvas* canvas = scenes::makeCanvas("CanvasMain", 1);
  GameObject* root = canvas->gameObject();
  root->addComponent<ui::CanvasGroup>();
  root->addComponent<CanvasAlpha>();
  GameObject* logo = makeRect("ImageLogo", root, kCentre, {0.0f, 300.0f}, {1000.0f, 260.0f});
  addText(logo, "Tessalo", 170, Color(1.0f, 0.9f, 0.55f, 1.0f), true)->shadow = true;
  GameObject* play =
      pillButton("ButtonLevel", root, {0.0f, -200.0f}, {560.0f, 170.0f}, "button_green", "Level", 72);
  play->addComponent<UIAlpha>();
  play->addComponent<UIScaleTwo>();
  GameObject* badge = makeRect("ImageNew", play, {1.0f, 1.0f}, {-20.0f, -10.0f}, {90.0f, 90.0f});
  // The badge is created active but with alpha 0, so it stays unseen until its alpha is raised;
  // activating the object alone would show nothing.
  addImage(badge, "icon_star", Color(1.0f, 1.0f, 1.0f, 0.0f));
  ui::Button* settingsButton =
      makeButton("ButtonSetting", root, kCentre, {0.0f, -420.0f}, {130.0f, 130.0f}, "button_blue");
  slicedOn(settingsButton->gameObject());
  addImage(makeRect("Icon", settingsButton->gameObject(), kCentre, {0.0f, 0.0f}, {80.0f, 80.0f}),
           "icon_settings");
  auto* menu = root->addComponent<CanvasMain>();
  menu->control = mainObject(main);
  menu->controlMain = mainObject(main);
  menu->imageLogo = logo;
  menu->buttonLevel = play;
  // Depends on pillButton naming its caption "Text"; renaming it there would leave this lookup
  // without a match.
  menu->buttonLevelText = play->findChild("Text");
  menu->imageNew = badge;
  menu->buttonSetting = settingsButton->gameObject();
  return root;
}

void BuildDialogs(ControlMain& main) {
  // Each builder reads the controller's fields as it runs, canvasAnimation1, canvasAnimation2 and
  // controlSound among them, so call this after those are set. The top bar's two sides and the
  // main menu are not built here and need their own calls.
  main.canvasCheckin = BuildCanvasCheckin(&main);
  main.canvasFreeCoins = BuildCanvasFreeCoins(&main);
  main.canvasSettings = BuildCanvasSettings(&main);
  main.canvasRate = BuildCanvasRate(&main);
}

}  // namespace tessalo::shell::dialog_screens
