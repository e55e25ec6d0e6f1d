// What a player sees of a text: each way of hiding one, one small scene per row, and the lines that
// scripts print when a text they look for cannot be seen or tapped.
#include "platform/ui/ui_query.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/mask.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;

// A canvas "Canvas" holding a panel "Panel" with a 400 x 100 black text "Label" at its centre; a row
// changes it before the text is judged.
struct LabelScene final {
  // Members are initialised in the order declared, and each one uses those before it: the canvas
  // needs the scene, the panel the canvas, and the label the panel. Reordering them would read
  // pointers that are not set yet.
  testing::UiScene scene;
  Canvas* canvas = scene.canvas("Canvas", 0);
  GameObject* panel = testing::UiScene::rect("Panel", canvas->gameObject(), {1080, 1920}, {0, 0});
  Text* label = makeLabel();

  Text* makeLabel() {
    Text* t = testing::UiScene::rect("Label", panel, {400, 100}, {0, 0})->addComponent<Text>();
    t->setText("Label");
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    t->setColor(Color::black());
    return t;
  }
  // An image over `at` on a canvas above, `size` big.
  Image* coverAbove(Vector2 size, Vector2 at, Color colour, const std::string& sprite = "") {
    // Sorting order 5 puts this canvas over the label's, which has order 0.
    Canvas* top = scene.canvas("Top", 5);
    Image* image = testing::UiScene::rect("Cover", top->gameObject(), size, at)->addComponent<Image>();
    image->setColor(colour);
    if (!sprite.empty()) image->setSprite(sprite);
    return image;
  }
  RectTransform* labelRect() { return RectTransform::of(label->gameObject()); }
};

// Each row changes a fresh scene, then compares the reason and part of the message. Rows sit in
// pairs on either side of a limit where they can, such as fonts of 7 and 8, so a shifted limit
// fails one of the two.
TEST(TextSight, EachWayOfHidingATextIsSeenForWhatItIs) {
  struct Row {
    const char* name;
    std::function<void(LabelScene&)> change;
    Unseen reason;
    const char* why;  // a part of the line
  };
  const Row rows[] = {
      {"as built", [](LabelScene&) {}, Unseen::None, ""},
      {"a parent inactive", [](LabelScene& s) { s.panel->setActive(false); }, Unseen::NotDrawn,
       "'Canvas/Panel' is inactive"},
      {"its canvas inactive", [](LabelScene& s) { s.canvas->gameObject()->setActive(false); },
       Unseen::NotDrawn, "'Canvas' is inactive"},
      {"its canvas disabled", [](LabelScene& s) { s.canvas->setEnabled(false); }, Unseen::NotDrawn,
       "its canvas 'Canvas' is disabled"},
      {"its component disabled", [](LabelScene& s) { s.label->setEnabled(false); }, Unseen::NotDrawn,
       "text component is disabled"},
      {"only spaces", [](LabelScene& s) { s.label->setText("   "); }, Unseen::Empty, "no glyph"},
      {"its own alpha low", [](LabelScene& s) { s.label->setAlpha(0.05f); }, Unseen::Faded, "alpha is 0.05"},
      {"a group fading it to the limit",
       [](LabelScene& s) { s.panel->addComponent<CanvasGroup>()->alpha = 0.1f; }, Unseen::Faded,
       "alpha is 0.10"},
      {"a group fading it just above the limit",
       [](LabelScene& s) { s.panel->addComponent<CanvasGroup>()->alpha = 0.12f; }, Unseen::None, ""},
      {"a pop-in resting at the canvas scale",
       [](LabelScene& s) { s.panel->transform()->setLocalScale(core::Vector3::one() * kCanvasScale); },
       Unseen::TooSmall, "drawn 0.2 px high"},
      {"a font of 7", [](LabelScene& s) { s.label->fontSize = 7; }, Unseen::TooSmall,
       "7.0 px high (8 needed)"},
      {"a font of 8", [](LabelScene& s) { s.label->fontSize = 8; }, Unseen::None, ""},
      {"a font of 8 on a half-size screen",
       [](LabelScene& s) {
         // The font of 8 would be about 4 real pixels high on this half-size screen, yet the text
         // must still count as seen, so the limit cannot be in real pixels. The next row's scene
         // sets the size back to 1080 x 1920.
         engine::Screen::setSize(540, 960);
         s.label->fontSize = 8;
       },
       Unseen::None, ""},
      {"a second line below its rectangle",
       [](LabelScene& s) {
         s.label->setText("Label Overflow");
         // A height of 50 has room for one line at font size 40, so the second word wraps below
         // the rectangle and is cut.
         s.labelRect()->setSizeDelta({200, 50});
       },
       Unseen::CutOff, "cuts it to 'Label'"},
      {"its middle past the right edge",
       [](LabelScene& s) {
         // The screen's right edge is at canvas x = 540, so the centred text has its middle 20
         // units outside.
         s.labelRect()->setAnchoredPosition({560, 0});
       },
       Unseen::OffScreen, "inside the screen"},
      {"its last letter past the right edge",
       [](LabelScene& s) {
         // Here the middle is 40 units inside the edge, and losing the end of the word does not
         // hide it.
         s.labelRect()->setAnchoredPosition({500, 0});
       },
       Unseen::None, ""},
      {"below the bottom edge",
       [](LabelScene& s) {
         // The bottom edge is at y = -960, which puts the text's centre 40 units below it.
         s.labelRect()->setAnchoredPosition({0, -1000});
       },
       Unseen::OffScreen, "only 0%"},
      {"a mask showing a sliver of it",
       [](LabelScene& s) {
         // The window is 20 units wide around the label's centre, far narrower than the word.
         // Being cut by a mask shares its reason with being off the screen; only the message tells
         // them apart.
         GameObject* window = testing::UiScene::rect("Window", s.panel, {20, 100}, {0, 0});
         window->addComponent<Mask>();
         s.label->gameObject()->setParent(window, false);
       },
       Unseen::OffScreen, "its masks"},
      {"an opaque image on a canvas above",
       [](LabelScene& s) {
         s.coverAbove({600, 300}, {0, 0}, Color::white());
       },
       Unseen::Covered, "under 'Top/Cover', drawn above it"},
      {"a dimming layer above",
       [](LabelScene& s) {
         // An alpha of 0.6 over the whole screen dims the label but does not count as covering it.
         s.coverAbove({1080, 1920}, {0, 0}, Color(0, 0, 0, 0.6f));
       },
       Unseen::None, ""},
      {"an opaque image over its left third",
       [](LabelScene& s) {
         // The cover spans x from -250 to -50, so it takes 150 of the label rectangle's 400 units.
         s.coverAbove({200, 300}, {-150, 0}, Color::white());
       },
       Unseen::None, ""},
      {"an opaque image over its left two thirds",
       [](LabelScene& s) {
         // The cover now reaches from -260 to 40, which is 240 of the 400 units and includes the
         // middle of the centred word.
         s.coverAbove({300, 300}, {-110, 0}, Color::white());
       },
       Unseen::Covered, "covered"},
      {"a later sibling on the same canvas",
       [](LabelScene& s) {
         // Created after Panel under the same parent, the sheet is drawn later and so lands on top
         // of the label.
         testing::UiScene::rect("Sheet", s.canvas->gameObject(), {600, 300}, {0, 0})->addComponent<Image>();
       },
       Unseen::Covered, "under 'Canvas/Sheet'"},
      {"an earlier sibling on the same canvas (drawn below)",
       [](LabelScene& s) {
         GameObject* sheet = testing::UiScene::rect("Sheet", s.canvas->gameObject(), {600, 300}, {0, 0});
         sheet->addComponent<Image>();
         // A new child goes last and would cover the label; index 0 moves it before Panel.
         sheet->setSiblingIndex(0);
       },
       Unseen::None, ""},
      {"a canvas above whose image is faded by its group",
       [](LabelScene& s) {
         // The image's own colour is opaque, so this row passes only if the group's alpha is
         // counted in.
         s.coverAbove({600, 300}, {0, 0}, Color::white())->gameObject()->addComponent<CanvasGroup>()->alpha =
             0.5f;
       },
       Unseen::None, ""},
      // The label sits in the transparent corner of a big round picture.
      {"a circle's transparent corner",
       [](LabelScene& s) {
         // The picture's rectangle reaches x = 0 and y = 40 and so overlaps the label's left half.
         // The label's centre, though, is about 821 units from the circle's centre, beyond its
         // radius of 600, so the sprite's transparency has to be considered.
         s.coverAbove({1200, 1200}, {-600, -560}, Color::white(), "circle");
       },
       Unseen::None, ""},
      {"a circle's middle",
       [](LabelScene& s) {
         s.coverAbove({1200, 1200}, {0, 0}, Color::white(), "circle");
       },
       Unseen::Covered, "under 'Top/Cover'"},
  };
  for (const Row& row : rows) {
    // Built inside the loop so that no row's change, the screen size included, reaches the next.
    LabelScene s;
    row.change(s);
    const TextSight sight = sightOf(*s.label);
    EXPECT_EQ(sight.reason, row.reason) << row.name << ": " << sight.why;
    EXPECT_NE(sight.why.find(row.why), std::string::npos) << row.name << ": " << sight.why;
    EXPECT_EQ(sight.seen(), row.reason == Unseen::None) << row.name;
    // The search by text must agree with the direct judgement. Rows that replace the text expect
    // it to be unseen, so finding no "Label" there gives the same answer.
    EXPECT_EQ(isTextShown("Label"), sight.seen()) << row.name;
  }
}

TEST(TextSight, TheLinesSayWhyATextCannotBeTappedOrSeen) {
  LabelScene s;
  int clicks = 0;
  // At y = -400 the button is clear of the label in the panel's middle, so each can be judged
  // without the other in its way.
  Button* ok = testing::UiScene::button("OK", s.panel, {300, 120}, {0, -400}, &clicks);
  s.scene.step();

  // Fine as built: the tap reaches the button.
  ASSERT_TRUE(searchTapTarget("OK").found.has_value());
  EXPECT_EQ(searchTapTarget("Label").why, "'Label' is visible but nothing on it takes taps");
  EXPECT_EQ(searchTapTarget("Nowhere").why, "no element shows 'Nowhere'");
  EXPECT_EQ(searchShownText("Nowhere").why, "no element shows 'Nowhere'");

  ok->setInteractable(false);
  EXPECT_EQ(searchTapTarget("OK").why, "'OK' is visible but 'Canvas/Panel/OKButton' is not interactable");
  // Restored so that the next check fails on the pane above and not on this.
  ok->setInteractable(true);

  // Under a clear pane that still takes taps: seen, but the tap would not reach it.
  s.coverAbove({1080, 1920}, {0, 0}, Color(1, 1, 1, 0.2f));
  // Sight and taps follow different rules: an alpha of 0.2 lets the caption show through, while
  // the image still takes the tap.
  EXPECT_TRUE(isTextShown("OK"));
  EXPECT_EQ(searchTapTarget("OK").why,
            "'OK' is visible but a tap at the centre of 'Canvas/Panel/OKButton' reaches 'Top/Cover'");

  s.panel->setActive(false);
  // The pane is still in place, but being invisible is reported ahead of anything that blocks the
  // tap.
  EXPECT_EQ(searchTapTarget("OK").why, "'OK' is not visible: 'Canvas/Panel' is inactive");
  EXPECT_EQ(searchShownText("OK").why, "'OK' is not visible: 'Canvas/Panel' is inactive");
  s.panel->setActive(true);

  // Of several elements showing a text, the line names the one that came nearest to being seen.
  Canvas* other = s.scene.canvas("Other", 1);
  Text* faded =
      testing::UiScene::rect("Faded", other->gameObject(), {300, 120}, {0, 400})->addComponent<Text>();
  faded->setText("OK");
  // With no alpha at all, this text must rank further from being seen than the shrunken caption,
  // whose glyphs are still 4.0 px high.
  faded->setAlpha(0.0f);
  ok->gameObject()->transform()->setLocalScale(core::Vector3::one() * 0.1f);
  EXPECT_EQ(searchShownText("OK").why,
            "2 elements show 'OK', none visible; the nearest: its glyphs are drawn 4.0 px high (8 needed)");
}

}  // namespace
}  // namespace tessalo::ui
