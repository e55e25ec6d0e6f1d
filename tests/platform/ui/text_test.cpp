// Text layout on the real DejaVu fonts: preferred sizes, character corners, wrapping, best fit.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "platform/sdl/ttf_fonts.hpp"
#include "tests/platform/render/font_folder.hpp"
#include "platform/ui/font_metrics.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using engine::GameObject;

class TextTest : public ::testing::Test {
 protected:
  TextTest() : fonts_(tessalo::testing::fontFolder()) { FontMetrics::setCurrent(&fonts_); }
  ~TextTest() override { FontMetrics::setCurrent(nullptr); }

  // SDL2_ttf's own measurement of a line, independent of our layout.
  static int ttfWidth(const char* font, int size, const char* text) {
    TTF_Font* f = TTF_OpenFont((tessalo::testing::fontFolder() / (std::string(font) + ".ttf")).string().c_str(), size);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text, &w, &h);
    TTF_CloseFont(f);
    return w;
  }

  Text* makeText(const std::string& content, Vector2 size, int fontSize) {
    GameObject* o = testing::UiScene::rect("Text", canvas_->gameObject(), size, {0, 0});
    Text* t = o->addComponent<Text>();
    t->setText(content);
    t->fontSize = fontSize;
    return t;
  }

  sdl::TtfFonts fonts_;
  testing::UiScene scene_;
  Canvas* canvas_ = scene_.canvas("Canvas", 0);
};

TEST_F(TextTest, PreferredWidthMatchesTheFontsOwnMeasure) {
  ASSERT_TRUE(fonts_.ok());
  const struct {
    const char* font;
    int size;
    const char* text;
  } cases[] = {{"DejaVuSans", 60, "bubbles"}, {"DejaVuSans", 100, "minimum"}, {"DejaVuSans-Bold", 48, "Got It"},
               {"DejaVuSans", 40, "kış İstanbul"}, {"DejaVuSans", 30, "Слово Λέξη"}};
  for (const auto& c : cases) {
    Text* t = makeText(c.text, {2000, 200}, c.size);
    if (std::string(c.font).find("Bold") != std::string::npos) t->fontStyle = FontStyle::Bold;
    // SDL2_ttf's measure rounds the line to whole pixels and applies no kerning, so the words
    // here have no kerning pairs; kerning is checked on its own below.
    EXPECT_NEAR(t->preferredWidth(), static_cast<float>(ttfWidth(c.font, c.size, c.text)), 2.0f) << c.text;
  }
  // Kerning counts: "AV" is narrower than "A" + "V".
  Text* av = makeText("AV", {500, 200}, 100);
  Text* a = makeText("A", {500, 200}, 100);
  Text* v = makeText("V", {500, 200}, 100);
  EXPECT_LT(av->preferredWidth(), a->preferredWidth() + v->preferredWidth() - 1.0f);
}

TEST_F(TextTest, PreferredHeightCountsWrappedLines) {
  Text* one = makeText("word", {1000, 100}, 50);
  Text* many = makeText("a few words that wrap over several lines here", {300, 100}, 50);
  const float line = fonts_.lineHeight("DejaVuSans", 50);
  EXPECT_FLOAT_EQ(one->preferredHeight(), line);
  EXPECT_GE(many->preferredHeight(), 3 * line);
  EXPECT_FLOAT_EQ(many->preferredHeight(), static_cast<float>(many->lineCount()) * line);
  for (float w : many->layout().lineWidths) EXPECT_LE(w, 300.0f);
  many->lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(many->preferredHeight(), static_cast<float>(many->lineCount()) * line * 1.5f);
}

TEST_F(TextTest, CharacterCornersFollowTheGlyphBoxesInWorldSpace) {
  Text* t = makeText("ab", {400, 200}, 100);
  t->alignment = TextAnchor::MiddleLeft;
  RectTransform::of(t)->setAnchoredPosition({100, 50});
  const GlyphMetrics ga = fonts_.glyph("DejaVuSans", 100, U'a');
  const GlyphMetrics gb = fonts_.glyph("DejaVuSans", 100, U'b');
  const auto a = t->characterCorners(0);
  const auto b = t->characterCorners(1);
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(t->characterCorners(2).has_value());
  // Corners in canvas units: divide the world points by the canvas scale.
  auto canvasX = [](core::Vector3 p) { return p.x / kCanvasScale; };
  auto canvasY = [](core::Vector3 p) { return p.y / kCanvasScale; };
  // Left aligned: the pen starts at the rectangle's left edge, 100 - 200 = -100.
  EXPECT_NEAR(canvasX((*a)[0]), -100 + ga.minX, 0.05f);
  EXPECT_NEAR(canvasX((*a)[2]), -100 + ga.maxX, 0.05f);
  const float kern = fonts_.kerning("DejaVuSans", 100, U'a', U'b');
  EXPECT_NEAR(canvasX((*b)[0]), -100 + ga.advance + kern + gb.minX, 0.05f);
  // The ink heights are the glyphs' own: b rises higher than a, both sit on one baseline.
  EXPECT_NEAR(canvasY((*b)[1]) - canvasY((*b)[0]), gb.maxY - gb.minY, 0.05f);
  EXPECT_NEAR(canvasY((*a)[0]) - ga.minY, canvasY((*b)[0]) - gb.minY, 0.05f);
  // Vertically centred around the rectangle's middle (y = 50).
  const float asc = fonts_.ascent("DejaVuSans", 100), desc = fonts_.descent("DejaVuSans", 100);
  const float line = fonts_.lineHeight("DejaVuSans", 100);
  const float baseline = 50 + line / 2 - (line - (asc - desc)) / 2 - asc;
  EXPECT_NEAR(canvasY((*a)[0]), baseline + ga.minY, 0.05f);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = makeText("Collect your daily gift", {500, 120}, 80);
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 80;
  const int chosen = t->cachedFontSize();
  ASSERT_GT(chosen, 10);
  ASSERT_LT(chosen, 80);
  auto fitsAt = [&](int size) {
    Text* probe = makeText(t->text(), {500, 120}, size);
    const float lines = static_cast<float>(probe->lineCount());
    bool fits = lines * fonts_.lineHeight("DejaVuSans", size) <= 120.01f;
    for (float w : probe->layout().lineWidths) fits = fits && w <= 500.01f;
    return fits;
  };
  EXPECT_TRUE(fitsAt(chosen));
  EXPECT_FALSE(fitsAt(chosen + 1));
  // Nothing fits at all: the minimum size is used.
  Text* tiny = makeText("Impossible", {5, 5}, 40);
  tiny->resizeTextForBestFit = true;
  tiny->resizeTextMinSize = 12;
  EXPECT_EQ(tiny->cachedFontSize(), 12);
}

// A size at which a long word would be cut between two lines does not count as fitting, even when
// both halves fit the rectangle: best fit goes on down to a size that keeps the word whole.
TEST_F(TextTest, BestFitKeepsWordsWhole) {
  Text* t = makeText("Privacy Confidentiality", {420, 220}, 60);
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 60;
  const TextLayoutResult& layout = t->layout();
  ASSERT_EQ(layout.lineWidths.size(), 2u);
  EXPECT_EQ(layout.chars[7].line, 0) << "the line breaks at the space";
  EXPECT_EQ(layout.chars[8].line, 1);
  for (std::size_t i = 8; i < layout.chars.size(); ++i) EXPECT_EQ(layout.chars[i].line, 1) << i;
  // The size chosen is the largest that keeps "Confidentiality" on one line.
  EXPECT_LE(ttfWidth("DejaVuSans", layout.fontSize, "Confidentiality"), 421);
  EXPECT_GT(ttfWidth("DejaVuSans", layout.fontSize + 1, "Confidentiality"), 419);
  // A word too long for the rectangle even at the minimum size is still cut there.
  Text* narrow = makeText("Confidentiality", {100, 200}, 40);
  narrow->resizeTextForBestFit = true;
  narrow->resizeTextMinSize = 30;
  narrow->resizeTextMaxSize = 40;
  EXPECT_EQ(narrow->cachedFontSize(), 30);
  EXPECT_GT(narrow->lineCount(), 1);
}

TEST_F(TextTest, AlignmentPlacesLinesAndLongWordsBreak) {
  Text* right = makeText("hi", {600, 100}, 50);
  right->alignment = TextAnchor::UpperRight;
  const auto corners = right->characterCorners(1);
  ASSERT_TRUE(corners);
  const float width = right->preferredWidth();
  const GlyphMetrics gi = fonts_.glyph("DejaVuSans", 50, U'i');
  // The line's end (pen after the last advance) touches the right edge at x = 300.
  EXPECT_NEAR((*corners)[3].x / kCanvasScale, 300 - gi.advance + gi.maxX, 0.1f);
  EXPECT_NEAR(right->layout().lineWidths[0], width, 1e-3f);

  // Aligned by geometry, the ink itself touches the edge: the i's right side sits at x = 300.
  right->alignByGeometry = true;
  EXPECT_NEAR((*right->characterCorners(1))[3].x / kCanvasScale, 300, 0.1f);
  Text* left = makeText("hi", {600, 100}, 50);
  left->alignByGeometry = true;
  EXPECT_NEAR((*left->characterCorners(0))[0].x / kCanvasScale, -300, 0.1f);

  Text* word = makeText("Supercalifragilistic", {200, 400}, 50);
  EXPECT_GT(word->lineCount(), 1);
  for (float w : word->layout().lineWidths) EXPECT_LE(w, 200.01f);
}

}  // namespace
}  // namespace tessalo::ui
