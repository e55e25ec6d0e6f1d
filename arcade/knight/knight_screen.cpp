// The screen, laid out in reference pixels of the 960 x 540 landscape screen.
#include "arcade/knight/knight_screen.hpp"

#include "arcade/knight/aircraft.hpp"
#include "arcade/knight/controls.hpp"
#include "arcade/knight/joystick.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/knight_scenes.hpp"
#include "arcade/knight/views.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::knight {

using core::Color;
using core::Vector2;
using engine::GameObject;
namespace kit = ui_kit;

namespace {

// Both anchors are set to one point, so the size stays fixed and `at` is the offset of the rect's
// centre from that point of the parent. On the 960 x 540 screen, anchor {1, 0} with {-90, 90} puts
// the centre 870 from the left and 90 from the bottom. The position is written again after the
// anchors so that `at` holds relative to the new anchor.
GameObject* rectAt(const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
  GameObject* o = kit::makeRect(name, parent, at, size);
  auto* rt = ui::RectTransform::of(o);
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(at);
  return o;
}

// A round button that takes its press and release through a trigger (the button itself only clicks).
GameObject* pressButton(const char* name, GameObject* parent, Vector2 at, float size, Color tint, const char* caption,
                        bool clicks) {
  GameObject* o = rectAt(name, parent, {1, 0}, at, {size, size});
  // The image has to be there before the button below, which looks it up on the same object as its
  // target graphic.
  kit::addImage(o, "circle", tint, true);
  o->addComponent<ui::EventTrigger>();
  // Only the sword and the missile are made with `clicks`; the run and gun buttons are held, so
  // they get the trigger alone and a lookup of ui::Button on them finds nothing.
  if (clicks) o->addComponent<ui::Button>()->targetGraphic = o->getComponent<ui::Image>();
  // The caption grows with the button: size 110 gives text of 22, size 80 gives 16.
  kit::addText(kit::makeRect("Text", o, {0, 0}, {size, size}), caption, static_cast<int>(size * 0.2f), Color::white());
  return o;
}

}  // namespace

// Builds the whole HUD under one overlay canvas and returns just the pieces that are wired by
// pointer, ready for bindScreen. The red screen, health bar, stick, switch and "GUI" are not in
// the result; they carry tags instead, so renaming a tag here breaks any lookup by it.
Screen makeScreen() {
  ui::Canvas* canvas = kit::makeCanvas("HUDCanvas", 10, 1.0f);
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  GameObject* root = canvas->gameObject();
  Screen s;

  GameObject* blood = kit::makeRect("BloodyScreen", root, {0, 0}, {0, 0});
  blood->setTag("BloodyScreen");
  // Anchors at opposite corners with a zero size stretch the rect over the full canvas.
  ui::RectTransform::of(blood)->setAnchors({0, 0}, {1, 1});
  // Only the image is disabled; the tagged object stays active, and enabling the image is enough
  // to show the red.
  kit::addImage(blood, "white", Color(0.8f, 0.0f, 0.0f, 0.35f))->setEnabled(false);

  // The health slider, top left.
  GameObject* slider = rectAt("HealthBar", root, {0, 1}, {150, -28}, {240, 22});
  slider->setTag("HealthBar");
  kit::addImage(slider, "progress_back", Color(1, 1, 1, 0.9f))->type = ui::Image::Type::Sliced;
  GameObject* fill = kit::makeRect("Fill", slider, {0, 0}, {0, 0});
  auto* fillRect = ui::RectTransform::of(fill);
  fillRect->setAnchors({0, 0}, {1, 1});
  // With stretched anchors the size is a difference from the parent: -6 leaves a margin of 3 on
  // each side, so the fill is 234 x 16 inside the 240 x 22 bar.
  fillRect->setSizeDelta({-6, -6});
  kit::addImage(fill, "progress_fill", Color(0.9f, 0.2f, 0.2f, 1))->type = ui::Image::Type::Sliced;
  // The slider is a display, not a control: its value is a fraction from 0 to 1, it starts full,
  // and it is not interactable, so the player cannot drag the health.
  auto* bar = slider->addComponent<ui::Slider>();
  bar->setMinValue(0);
  bar->setMaxValue(1);
  bar->fillRect = fillRect;
  bar->setValue(1);
  bar->setInteractable(false);
  kit::addText(rectAt("Life", root, {0, 1}, {18, -28}, {30, 30}), "+", 30, Color(0.95f, 0.25f, 0.25f, 1));

  // The stick, lower left.
  GameObject* stick = rectAt("Joystick", root, {0, 0}, {105, 105}, {150, 150});
  stick->setTag("Joystick");
  kit::addImage(stick, "circle", Color(1, 1, 1, 0.35f), true);
  // At rest the knob sits in the middle of the disc, with (150 - 64) / 2 = 43 pixels of rim round
  // it.
  GameObject* knob = kit::makeRect("Knob", stick, {0, 0}, {64, 64});
  kit::addImage(knob, "circle", Color(1, 1, 1, 0.8f));
  stick->addComponent<VirtualJoystick>();

  // The knight's buttons and the aircraft's, lower right; the switch, top right.
  s.attack = pressButton("AttackButton", root, {-90, 90}, 110, Color(0.85f, 0.25f, 0.2f, 0.9f), "SWORD", true);
  s.run = pressButton("RunButton", root, {-205, 60}, 80, Color(0.25f, 0.55f, 0.85f, 0.9f), "RUN", false);
  // The gun takes the sword's exact place and size, and the missile the run button's, so just one
  // pair may be active at a time. The screen starts with the knight's pair; bindScreen hands all
  // four to the CamSwitch.
  s.gun = pressButton("GunButton", root, {-90, 90}, 110, Color(0.9f, 0.6f, 0.15f, 0.9f), "GUN", false);
  s.missile = pressButton("MissileButton", root, {-205, 60}, 80, Color(0.75f, 0.2f, 0.55f, 0.9f), "MISSILE", true);
  s.gun->setActive(false);
  s.missile->setActive(false);
  // Half of 140 x 44 is 70 x 22, so the offset {-80, -32} leaves 10 pixels to the right and top
  // edges.
  GameObject* swap = rectAt("SwitchPlayerButton", root, {1, 1}, {-80, -32}, {140, 44});
  swap->setTag("SwitchPlayerButton");
  kit::addImage(swap, "button_green", Color::white(), true)->type = ui::Image::Type::Sliced;
  swap->addComponent<ui::Button>()->targetGraphic = swap->getComponent<ui::Image>();
  kit::addText(kit::makeRect("Text", swap, {0, 0}, {140, 44}), "SWITCH", 20, Color::white());

  // The aircraft's sight: the first child of "GUI".
  GameObject* gui = kit::makeRect("GUI", root, {0, 0}, {0, 0});
  gui->setTag("GUI");
  ui::RectTransform::of(gui)->setAnchors({0, 0}, {1, 1});
  // The crosshair has to stay the first child of "GUI": anything added to `gui` goes after it. It
  // starts hidden by itself, while the tagged parent stays active.
  GameObject* cross = kit::makeRect("Crosshair", gui, {0, 0}, {44, 44});
  kit::addImage(kit::makeRect("Across", cross, {0, 0}, {44, 3}), "white", Color(1, 1, 1, 0.9f));
  kit::addImage(kit::makeRect("Down", cross, {0, 0}, {3, 44}), "white", Color(1, 1, 1, 0.9f));
  kit::addImage(kit::makeRect("Dot", cross, {0, 0}, {8, 8}), "circle", Color(1, 0.3f, 0.2f, 1));
  cross->setActive(false);

  // The text box spans 230 to 650 across, between the stick's right edge at 180 and the run
  // button's left edge at 715; moving or widening it has to keep clear of both.
  kit::addText(rectAt("Help", root, {0.5f, 0}, {-40, 30}, {420, 40}),
               "WASD or stick: move   mouse: look   Tab: switch view\nknight: F or click: sword, Shift: run\naircraft: click: gun, Space: missile",
               12, Color(1, 1, 1, 0.9f));

  // A frame round the minimap's corner.
  const Vector2 lo{kMinimapRect.x * kReferenceWidth, kMinimapRect.y * kReferenceHeight};
  // The fractions become reference pixels: the map is 163.2 x 151.2 with its lower left corner at
  // (777.6, 313.2).
  const Vector2 size{kMinimapRect.width * kReferenceWidth, kMinimapRect.height * kReferenceHeight};
  // The frame is centred on the map, at (859.2, 388.8), and is 6 larger both ways, which leaves a
  // rim of 3 on each side for the bars.
  GameObject* frame = rectAt("MinimapFrame", root, {0, 0}, lo + size * 0.5f, size + Vector2{6, 6});
  const Color edge(0.1f, 0.1f, 0.12f, 0.9f);
  // Each bar is 3 thick and shifted inward by half of that, 1.5, so it fills the rim exactly and
  // covers none of the map.
  kit::addImage(rectAt("Top", frame, {0.5f, 1}, {0, -1.5f}, {size.x + 6, 3}), "white", edge);
  kit::addImage(rectAt("Bottom", frame, {0.5f, 0}, {0, 1.5f}, {size.x + 6, 3}), "white", edge);
  kit::addImage(rectAt("Left", frame, {0, 0.5f}, {1.5f, 0}, {3, size.y + 6}), "white", edge);
  kit::addImage(rectAt("Right", frame, {1, 0.5f}, {-1.5f, 0}, {3, size.y + 6}), "white", edge);
  // Centred 12 below the frame's lower edge and 20 tall, the label starts 2 pixels under the
  // frame.
  kit::addText(rectAt("Label", frame, {0.5f, 0}, {0, -12}, {size.x, 20}), "MAP", 13, Color(1, 1, 1, 0.85f));

  // The heading fills heights 0 to 70 above the panel's centre and the button 20 to 70 below it,
  // both within the half height of 85. The panel stays inactive until something shows it.
  s.fallen = kit::makeRect("Fallen", root, {0, 40}, {420, 170});
  kit::addImage(s.fallen, "panel_dark", Color(1, 1, 1, 0.88f))->type = ui::Image::Type::Sliced;
  kit::addText(kit::makeRect("Head", s.fallen, {0, 35}, {400, 70}), "You fell", 56, Color(1, 0.35f, 0.3f, 1));
  s.rise = kit::makeButton("Rise", s.fallen, {0, -45}, {300, 50}, "button_orange", "R: rise again");
  s.fallen->setActive(false);
  return s;
}

// Call it once on the result of makeScreen, with all four components present. The listeners keep
// the raw pointers, so the knight, the gun and the fallen screen must live as long as these
// buttons can fire; a second call would add the listeners again.
void bindScreen(const Screen& s, KnightController* knight, GunAircraft* gun, CamSwitch* camSwitch, FallenScreen* fallen) {
  auto* swing = s.attack->getComponent<ui::EventTrigger>();
  // The swing hangs on the press, not the click, so it comes as the finger lands and not when it
  // lifts.
  swing->addListener(ui::PointerEvent::Down, [knight](ui::PointerEventData&) { knight->Swing(); });
  knight->attackButton = s.attack->getComponent<ui::Button>();
  auto* run = s.run->getComponent<ui::EventTrigger>();
  // Running lasts from press to release, so the two listeners belong together: without the second,
  // this button would never report its release.
  run->addListener(ui::PointerEvent::Down, [knight](ui::PointerEventData&) { knight->OnBtnFastHold(); });
  run->addListener(ui::PointerEvent::Up, [knight](ui::PointerEventData&) { knight->OnBtnFastRelease(); });
  auto* trigger = s.gun->getComponent<ui::EventTrigger>();
  trigger->addListener(ui::PointerEvent::Down, [gun](ui::PointerEventData&) { gun->OnGunButtonHold(); });
  trigger->addListener(ui::PointerEvent::Up, [gun](ui::PointerEventData&) { gun->OnGunButtonRelease(); });
  camSwitch->attackButton = s.attack;
  camSwitch->runfastButton = s.run;
  camSwitch->gunButton = s.gun;
  camSwitch->missileButton = s.missile;
  fallen->panel = s.fallen;
  // Rising waits for the button's click, unlike the fight buttons, which act on the press.
  s.rise->onClick.subscribe([fallen] { fallen->Rise(); });
}

}  // namespace tessalo::arcade::knight
