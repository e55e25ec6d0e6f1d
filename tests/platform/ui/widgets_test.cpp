// Toggles, sliders, input fields and scroll views driven by taps, drags and typing.
#include <gtest/gtest.h>

#include "platform/ui/input_field.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using engine::GameObject;

// Turns a canvas point, with its origin at the centre and y up, into a reference pixel, with its
// origin at the top left and y down. On the 1080 x 1920 screen (200, 0) becomes (740, 960) and (0,
// 600) becomes (540, 360).
Vector2 ref(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

class WidgetsTest : public ::testing::Test {
 protected:
  // Takes steps + 2 frames: one for the press, one for each move and one for the release. Each
  // change gets its own engine step, so the input stage sees them one at a time.
  void drag(Vector2 from, Vector2 to, int steps) {
    auto& in = input::Input::instance();
    in.pressReference(ref(from));
    scene.step();
    for (int i = 1; i <= steps; ++i) {
      // Counting from 1 skips the point already pressed, and the last factor is exactly 1, so the
      // final move lands on `to`.
      const Vector2 p = Vector2::lerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps));
      // pointerMove takes screen points, unlike the press and release calls, so the reference
      // point is converted first.
      in.pointerMove(in.referenceToScreen(ref(p)));
      scene.step();
    }
    in.releaseReference(ref(to));
    scene.step();
  }

  testing::UiScene scene;
  Canvas* canvas = scene.canvas("Canvas", 0);
};

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
  GameObject* groupObject = testing::UiScene::rect("Group", canvas->gameObject(), {1080, 400}, {0, 0});
  ToggleGroup* group = groupObject->addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<bool> changes;
  for (int i = 0; i < 2; ++i) {
    // The centres fall at x = -300 and x = 300; at 200 wide the two toggles do not overlap.
    GameObject* o = testing::UiScene::rect("Toggle", groupObject, {200, 200}, {-300.0f + 600.0f * static_cast<float>(i), 0});
    o->addComponent<Image>();
    GameObject* check = testing::UiScene::rect("Check", o, {100, 100}, {0, 0});
    Image* mark = check->addComponent<Image>();
    mark->raycastTarget = false;
    Toggle* t = o->addComponent<Toggle>();
    t->graphic = mark;
    t->group = group;
    // Set silently, so the starting state leaves nothing in `changes`.
    t->setIsOnWithoutNotify(i == 0);
    t->onValueChanged.subscribe([&changes](bool on) { changes.push_back(on); });
    toggles.push_back(t);
  }
  scene.step();
  scene.tap(ref({300, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(toggles[0]->graphic->tint().a, 0.0f);
  // One tap gives two events: the toggle that loses its place reports off before the tapped one
  // reports on.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  scene.tap(ref({300, 0}));
  EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
  group->allowSwitchOff = true;
  scene.tap(ref({300, 0}));
  EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(WidgetsTest, SlidersClampRoundAndFollowTheFinger) {
  GameObject* o = testing::UiScene::rect("Slider", canvas->gameObject(), {800, 80}, {0, 0});
  o->addComponent<Image>();
  GameObject* fill = testing::UiScene::rect("Fill", o, {0, 0}, {0, 0});
  Slider* s = o->addComponent<Slider>();
  s->fillRect = RectTransform::of(fill);
  s->setMinValue(0);
  s->setMaxValue(10);
  std::vector<float> seen;
  s->onValueChanged.subscribe([&seen](float v) { seen.push_back(v); });
  s->setValue(12);
  EXPECT_FLOAT_EQ(s->value(), 10);
  // The value is already 10 from clamping 12, so this sets nothing new and sends no event.
  s->setValue(10);
  EXPECT_EQ(seen.size(), 1u) << "no event without a change";
  s->wholeNumbers = true;
  s->setValue(2.6f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  // The fill shows the value as a share of the range: 3 of 0 to 10 puts its right anchor at 0.3.
  EXPECT_FLOAT_EQ(RectTransform::of(fill)->anchorMax().x, 0.3f);
  scene.step();
  scene.tap(ref({200, 0}));  // three quarters along
  // The slider spans x from -400 to 400, so x = 200 is 600 / 800 = 0.75, or 7.5, which whole
  // numbers round to 8.
  EXPECT_NEAR(s->value(), 8, 1e-4f);
  drag({200, 0}, {-400, 0}, 4);
  EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(WidgetsTest, InputFieldsTakeTypingAndEndOnReturnOrATapElsewhere) {
  GameObject* o = testing::UiScene::rect("Field", canvas->gameObject(), {600, 100}, {0, 0});
  o->addComponent<Image>();
  GameObject* label = testing::UiScene::rect("Text", o, {600, 100}, {0, 0});
  Text* text = label->addComponent<Text>();
  text->raycastTarget = false;
  InputField* field = o->addComponent<InputField>();
  field->textComponent = text;
  // The limit counts code points, not bytes: "kışla" has five of them but takes seven bytes in
  // UTF-8.
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.subscribe([&ended](const std::string& s) { ended.push_back(s); });
  scene.step();

  auto& in = input::Input::instance();
  // Typing without focus is dropped rather than kept: none of it turns up once the field is
  // focused.
  in.typeText(U"ignored");
  scene.step();
  EXPECT_EQ(field->text(), "") << "not focused yet";
  scene.tap(ref({0, 0}));
  EXPECT_TRUE(field->isFocused());
  ASSERT_NE(field->caret(), nullptr);
  bool blinkedOn = false, blinkedOff = false;
  // 70 frames of 1/60 s are about 1.17 s, long enough to catch the caret both shown and hidden.
  for (int i = 0; i < 70; ++i) {
    scene.step();
    (field->caret()->activeSelf() ? blinkedOn : blinkedOff) = true;
  }
  EXPECT_TRUE(blinkedOn && blinkedOff) << "the caret blinks while editing";
  in.typeText(U"kışlar");
  scene.step();
  EXPECT_EQ(field->text(), "kışla") << "cut to five code points";
  in.keyDown(input::KeyCode::Backspace);
  // Pressed and released before any step, the key must still count, and only once: the two steps
  // that follow remove a single letter.
  in.keyUp(input::KeyCode::Backspace);
  scene.step();
  scene.step();
  EXPECT_EQ(field->text(), "kışl");
  EXPECT_EQ(text->text(), "kışl");
  in.keyDown(input::KeyCode::Return);
  scene.step();
  in.keyUp(input::KeyCode::Return);
  scene.step();
  EXPECT_EQ(ended, (std::vector<std::string>{"kışl"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->caret()->activeSelf());

  scene.tap(ref({0, 0}));
  // The field covers y from -50 to 50, so this tap misses it and ends the edit that the tap before
  // began.
  scene.tap(ref({0, 600}));
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WidgetsTest, ScrollViewsStayWithinTheirBoundsAndDragsCancelButtonClicks) {
  GameObject* view = testing::UiScene::rect("Scroll", canvas->gameObject(), {600, 800}, {0, 0});
  view->addComponent<Image>();
  GameObject* content = testing::UiScene::rect("Content", view, {600, 2000}, {0, 0});
  RectTransform* crt = RectTransform::of(content);
  crt->setAnchors({0, 1}, {1, 1});
  // With the anchors and pivot on the top edge, an anchored y of 0 lines the content's top up with
  // the view's, and y grows as the content scrolls up. Size and position are set again afterwards
  // because they are measured against the anchors; a width of 0 now means as wide as the view.
  crt->setPivot({0.5f, 1});
  crt->setSizeDelta({0, 2000});
  crt->setAnchoredPosition({0, 0});
  int clicks = 0;
  // The content's centre is 600 below the view's centre: the row shows at canvas y = 200.
  testing::UiScene::button("Row", content, {500, 150}, {0, 800}, &clicks);
  ScrollRect* scroll = view->addComponent<ScrollRect>();
  scroll->content = crt;
  // Without inertia the content rests exactly where the finger left it, so the offset of 400 can
  // be checked right after the drag.
  scroll->inertia = false;
  scene.step();

  drag({0, 200}, {0, 600}, 5);  // up by 400 canvas units, starting on the row button
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  EXPECT_NEAR(crt->anchoredPosition().y, 400, 1e-3f) << "the content followed the finger";
  scroll->inertia = true;
  // The furthest scroll is 2000 - 800 = 1200. Two drags of 680 from 400 would reach 1760, so the
  // bound has to hold the content back.
  drag({0, -300}, {0, 380}, 4);
  drag({0, -300}, {0, 380}, 4);
  // Two seconds of frames let any remaining movement settle before the position is read.
  for (int i = 0; i < 120; ++i) scene.step();
  EXPECT_NEAR(crt->anchoredPosition().y, 1200, 1e-3f) << "stopped at the bottom edge";
  drag({0, 300}, {0, -380}, 4);
  drag({0, 300}, {0, -380}, 4);
  for (int i = 0; i < 120; ++i) scene.step();
  EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-3f) << "stopped at the top edge";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // The content is back at the top, so the row is at y = 200 again.
  scene.tap(ref({0, 200}));
  EXPECT_EQ(clicks, 1) << "a plain tap still clicks through the scroll view";
}

}  // namespace
}  // namespace tessalo::ui

#include "platform/ui/event_trigger.hpp"

namespace tessalo::ui {
namespace {

// The unnamed namespace reopened here is the same one as above in this file, which is why
// WidgetsTest, ref and drag can be used.
TEST_F(WidgetsTest, PointerTriggersSeeTheWholeGestureAndButtonsTintWhilePressed) {
  engine::GameObject* pad = testing::UiScene::rect("Pad", canvas->gameObject(), {400, 400}, {0, 0});
  pad->addComponent<Image>();
  auto* trigger = pad->addComponent<EventTrigger>();
  std::vector<std::string> seen;
  const std::pair<PointerEvent, const char*> kinds[] = {
      {PointerEvent::Down, "down"}, {PointerEvent::Up, "up"},       {PointerEvent::Click, "click"},
      {PointerEvent::Enter, "enter"}, {PointerEvent::Exit, "exit"}, {PointerEvent::BeginDrag, "begin"},
      {PointerEvent::Drag, "drag"},   {PointerEvent::EndDrag, "end"}};
  for (const auto& [kind, label] : kinds) {
    // Each listener captures its own copy of the name, so it does not depend on the loop
    // variables.
    const std::string name = label;
    trigger->addListener(kind, [&seen, name](PointerEventData&) { seen.push_back(name); });
  }
  scene.step();
  drag({0, 0}, {100, 0}, 2);
  // The press gives enter and down, the first move gives begin and drag, and the second another
  // drag. The release gives the rest, with the click between up and end: a drag that stays on the
  // pad still counts as a click.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"}));

  int clicks = 0;
  Button* b = testing::UiScene::button("Ok", canvas->gameObject(), {300, 120}, {0, 600}, &clicks);
  scene.step();
  input::Input::instance().pressReference(ref({0, 600}));
  scene.step();
  // The tint is the full pressed colour on the very frame that handles the press, and it returns
  // just as promptly on release.
  EXPECT_EQ(b->targetGraphic->tint(), b->pressedColor);
  input::Input::instance().releaseReference(ref({0, 600}));
  scene.step();
  EXPECT_EQ(b->targetGraphic->tint(), b->normalColor);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tessalo::ui
