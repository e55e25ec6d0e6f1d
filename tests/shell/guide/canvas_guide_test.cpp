// The first tutorial in the real scene "Game" on a hand clock: its queue, the messages that name the
// pieces, the lift above the dim layer and the way home, the pauses between steps, the back key, the
// closing step; and the hand's press loop, the arrow tips and the box placement.
#include "shell/guide/canvas_guide.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/templates.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/guide/canvas_guide_content.hpp"
#include "shell/guide/guide_hand.hpp"
#include "shell/guide/guide_message_box.hpp"
#include "shell/guide/guide_templates.hpp"
#include "shell/guide/pop_box_text_normal.hpp"
#include "shell/input/black_background.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/input/control_input.hpp"
#include "shell/input/game_canvas.hpp"
#include "shell/localization/composite_format.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/localization.hpp"
#include "shell/localization/localization_manager.hpp"
#include "tests/puzzle/game/game_world.hpp"

namespace tessalo::shell {
namespace {

using engine::Handle;
using engine::Transform;
using puzzle::testing::GameWorld;
using puzzle::testing::level;

constexpr double kFrame = GameWorld::kFrame;

// Level 0 holds the tutorial word in three pieces; level 1 holds it too; level 2 does not.
std::vector<std::vector<puzzle::WordData>> levels() {
  return {level({{"NO", "R", "TH"}, {"HO", "ME"}}), level({{"NO", "R", "TH"}, {"CA", "T"}}),
          level({{"CA", "T"}, {"HO", "ME"}})};
}

class CanvasGuideTest : public ::testing::Test {
 protected:
  CanvasGuideTest() : world(levels()) {
    // The input hub comes with the loading scene in the app.
    engine::GameObject::create("ControlInput")->addComponent<ControlInput>();
    guide = CanvasGuide::Instance ? CanvasGuide::Instance : GuideTemplates::BuildCanvasGuide();
    // Each test queues the steps it needs.
    world.main->isGuide = false;
    world.run(kFrame);
  }

  // As the main controller enters a level: prepared, started 2 s later, in play once the bubbles
  // rest (then the main controller queues the tutorial when it is due).
  void start(int n) {
    world.main->level = n;
    world.words = ControlMain::listStrings[static_cast<std::size_t>(n)];
    world.game->GamePreInit(world.words);
    world.run(2.1);
    world.settle();
    world.run(0.2);
  }

  std::int32_t tutorialWord() const { return world.game->game()->GetWordIndex("NORTH"); }
  Transform* bubble(std::int32_t piece) const {
    return world.game->bubbleArea()->GetBubbleRectTransform({tutorialWord(), piece});
  }
  Transform* tips() const { return world.text->textGameTipsText->transform(); }

  // The steps the main controller queues for the tutorial word when the level comes up: one per
  // piece, then the close.
  void queueTutorial() {
    if (guide->GuideQueueCount() > 0) return;
    for (std::int32_t k = 0; k < 3; ++k) {
      guide->AddGuide(GuideType::RemoveWord, std::vector<Handle<Transform>>{bubble(k), tips()}, 110, true);
    }
    guide->AddGuide(GuideType::RemoveWordComplete, std::vector<Handle<Transform>>{}, 110, false);
  }

  std::string message() const {
    CanvasGuideContent* content = guide->guideContent();
    if (!content || !content->messageBox() || !content->messageBox()->message) return "<none>";
    return content->messageBox()->message->text->text();
  }

  bool guideOnTop() const { return ControlCanvas::Instance->PeekCanvas() == guide->gameCanvas.get(); }

  // Frames until the pop-up has finished hiding (the queue moved on); the game time then.
  double runUntilHidden(int queueBefore) {
    const double start = engine::Time::time();
    while (guide->GuideQueueCount() == queueBefore && engine::Time::time() - start < 2.0) world.run(kFrame);
    return engine::Time::time();
  }

  int plays(const std::string& clip) const {
    const auto& all = world.audioDevice->plays;
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }

  // The screen as drawn, also written under test-output.
  render::Bitmap picture(const std::string& name) {
    sdl::OffscreenTarget target(1080, 1920, world.fonts.get());
    target.draw(render::buildFrame());
    render::Bitmap pixels = target.pixels();
    const auto out = std::filesystem::path(TESSALO_BIN_DIR) / "test-output";
    std::filesystem::create_directories(out);
    sdl::savePng(pixels, out / name);
    return pixels;
  }

  static float brightness(const render::Bitmap& b, core::Vector2 referencePx) {
    const std::uint32_t p =
        b.pixels[static_cast<std::size_t>(referencePx.y) * static_cast<std::size_t>(b.width) +
                 static_cast<std::size_t>(referencePx.x)];
    return static_cast<float>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3.0f * 255.0f);
  }

  core::Vector2 referenceOf(core::Vector3 point) const {
    ui::Canvas::updateAllLayouts();
    const core::Vector2 screen = guide->canvas->worldToScreen(point);
    return {screen.x, 1920.0f - screen.y};
  }

  GameWorld world;
  CanvasGuide* guide = nullptr;
};

TEST_F(CanvasGuideTest, ThreePieceWordRunsFourStepsNamingThePiecesInOrder) {
  world.main->isGuide = true;
  Transform* tipsHome = tips()->parent();
  start(0);
  queueTutorial();
  // Every bubble shares one parent; the last piece's is not lifted before its own step.
  Transform* board = bubble(2)->parent();

  EXPECT_EQ(guide->GuideQueueCount(), 4);
  EXPECT_EQ(guide->PeekCurrentGuide(), GuideType::RemoveWord);
  EXPECT_TRUE(guide->IsGuiding());
  EXPECT_FALSE(ControlInput::EscapeEnable());
  EXPECT_TRUE(guideOnTop()) << "the first step shows at once";
  EXPECT_EQ(guide->canvas->sortingOrder(), 110);
  ASSERT_TRUE(ControlCanvas::Instance->blackBackground);
  EXPECT_EQ(ControlCanvas::Instance->blackBackground->canvas->sortingOrder(), 109);

  // A second show event builds nothing new.
  CanvasGuideContent* first = guide->guideContent();
  ASSERT_NE(first, nullptr);
  guide->Show();
  EXPECT_EQ(guide->guideContent(), first);

  struct Step {
    std::int32_t piece;
    const char* message;
  };
  const Step steps[] = {
      {0, "Tap the bubble NO."}, {1, "Tap the bubble R."}, {2, "Tap the last bubble to make NORTH!"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    world.run(0.3);
    EXPECT_EQ(message(), step.message);
    Handle<Transform> lifted(bubble(step.piece));
    const core::Vector3 place = lifted->position();
    EXPECT_EQ(lifted->parent(), guide->rectGame.get());
    EXPECT_EQ(tips()->parent(), guide->rectGame.get());
    EXPECT_NEAR((lifted->position() - place).length(), 0.0f, 1e-4f) << "lifted in place";

    const int queued = guide->GuideQueueCount();
    world.tap(tutorialWord(), step.piece);
    guide->QuitGuide();
    EXPECT_FALSE(guide->IsGuiding());
    const double hidden = runUntilHidden(queued);
    EXPECT_EQ(guide->GuideQueueCount(), queued - 1);
    EXPECT_EQ(guide->guideContent(), nullptr);
    // The last piece's bubble may already be on its way out with the found word.
    if (lifted) {
      EXPECT_EQ(lifted->parent(), board);
      EXPECT_EQ(lifted->siblingIndex(), static_cast<int>(board->childCount()) - 1)
          << "drawn above its neighbours";
    }

    // The next step comes 0.5 s after the hide, with input off until then.
    world.run(0.5 - hidden + engine::Time::time() - 2 * kFrame);
    EXPECT_FALSE(ControlInput::InputEnable());
    EXPECT_FALSE(guideOnTop());
    world.run(3 * kFrame);
    EXPECT_TRUE(ControlInput::InputEnable());
    EXPECT_TRUE(guideOnTop());
    EXPECT_FALSE(ControlInput::EscapeEnable());
  }

  // The closing step: its message and button; the button ends the tutorial.
  world.run(0.3);
  EXPECT_EQ(guide->PeekCurrentGuide(), GuideType::RemoveWordComplete);
  EXPECT_EQ(message(), "Great! Now find the other words.");
  GuideMessageBox* box = guide->guideContent()->messageBox();
  ASSERT_TRUE(box->button);
  EXPECT_TRUE(box->button->gameObject()->activeInHierarchy());
  EXPECT_EQ(box->button->captionText()->text(), "Got it!");
  box->button->press();
  runUntilHidden(1);
  world.run(kFrame);
  EXPECT_EQ(guide->GuideQueueCount(), 0);
  EXPECT_EQ(guide->PeekCurrentGuide(), GuideType::None);
  EXPECT_TRUE(ControlInput::EscapeEnable());
  EXPECT_EQ(ControlCanvas::Instance->PeekCanvas(), nullptr);
  EXPECT_EQ(guide->guideContent(), nullptr);
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_EQ(tips()->parent(), tipsHome);
}

// The step's bubble sits bright above the dim layer with the hand on it, the box white at the centre;
// the other bubbles are dimmed.
TEST_F(CanvasGuideTest, PictureOfAStepAndTheClosingMessage) {
  world.main->isGuide = true;
  start(0);
  queueTutorial();
  world.run(1.2);
  const core::Vector2 lifted = referenceOf(bubble(0)->position());
  const render::Bitmap step = picture("guide_step.png");
  EXPECT_GT(brightness(step, lifted), 0.5f);
  // The other word's bubbles lie under the dim layer (those clear of the lifted one and the box).
  const std::int32_t home = world.game->game()->GetWordIndex("HOME");
  for (std::int32_t k = 0; k < 2; ++k) {
    const core::Vector2 at =
        referenceOf(world.game->bubbleArea()->GetBubbleRectTransform({home, k})->position());
    if ((at - lifted).length() < 250.0f || at.y < 1000.0f) continue;
    EXPECT_LT(brightness(step, at), brightness(step, lifted) - 0.1f) << k;
  }
  EXPECT_GT(brightness(step, {540, 930}), 0.8f) << "the message box just above the centre";

  world.tap(tutorialWord(), 0);
  guide->QuitGuide();
  for (int i = 0; i < 2; ++i) {
    runUntilHidden(guide->GuideQueueCount());
    world.run(0.8);
    world.tap(tutorialWord(), i + 1);
    guide->QuitGuide();
  }
  runUntilHidden(guide->GuideQueueCount());
  world.run(0.8);
  ASSERT_EQ(guide->PeekCurrentGuide(), GuideType::RemoveWordComplete);
  const render::Bitmap closing = picture("guide_closing.png");
  EXPECT_GT(brightness(closing, {540, 960}), 0.8f);
}

TEST_F(CanvasGuideTest, BackKeyDuringAStepLeavesTheStepAndIsHandedBackWhenTheQueueEnds) {
  start(0);
  guide->AddGuide(GuideType::RemoveWordComplete, std::vector<Handle<Transform>>{}, 110, false);
  world.run(0.3);
  int escapes = 0;
  ControlInput::OnEscape().subscribe([&escapes] { ++escapes; });

  input::Input::instance().pressBack();
  world.run(0.3);
  EXPECT_EQ(escapes, 0) << "the hub raises no back event while a step is queued";
  EXPECT_TRUE(guide->IsGuiding());
  EXPECT_EQ(guide->GuideQueueCount(), 1);
  EXPECT_TRUE(guideOnTop());

  guide->QuitGuide();
  runUntilHidden(1);
  input::Input::instance().pressBack();
  world.run(2 * kFrame);
  EXPECT_EQ(escapes, 1);
}

TEST_F(CanvasGuideTest, ASecondQuitWhileThePopUpHidesIsNotABackStep) {
  start(0);
  guide->AddGuide(GuideType::RemoveWordComplete, std::vector<Handle<Transform>>{}, 110, false);
  world.run(0.3);
  const int outs = plays("SoundOut");
  guide->QuitGuide();
  guide->guideContent()->OnGuideButtonClick();
  guide->QuitGuide();
  runUntilHidden(1);
  world.run(0.2);
  EXPECT_EQ(plays("SoundOut"), outs) << "the main controller took no back step of its own";
  EXPECT_TRUE(world.main->IsCanvasGame());
  EXPECT_EQ(guide->GuideQueueCount(), 0);
}

TEST_F(CanvasGuideTest, LiftedObjectsThatWentMeanwhileAreSkippedAndTheQueueMovesOn) {
  start(0);
  engine::GameObject* doomed =
      engine::GameObject::create<ui::RectTransform>("Doomed", world.text->gameObject());
  Transform* tipsHome = tips()->parent();
  // An empty slot lifts nothing; the hand then follows nothing.
  guide->AddGuide(GuideType::RemoveWord, std::vector<Handle<Transform>>{nullptr, tips(), doomed->transform()},
                  110, true);
  guide->AddGuide(GuideType::RemoveWordComplete, std::vector<Handle<Transform>>{}, 110, false);
  world.run(0.3);
  GuideHand* hand = guide->guideContent()->hand();
  ASSERT_NE(hand, nullptr);
  const core::Vector3 handAt = hand->transform()->position();
  world.run(0.2);
  EXPECT_EQ(hand->transform()->position(), handAt);
  EXPECT_EQ(guide->liftedObjects()[0], nullptr);
  EXPECT_EQ(tips()->parent(), guide->rectGame.get());

  engine::GameObject::destroy(doomed);
  world.run(kFrame);
  guide->QuitGuide();
  runUntilHidden(2);
  EXPECT_EQ(tips()->parent(), tipsHome);
  world.run(0.6);
  EXPECT_EQ(guide->PeekCurrentGuide(), GuideType::RemoveWordComplete);
  EXPECT_TRUE(guideOnTop());
}

TEST_F(CanvasGuideTest, StepTextsFollowTheLevelInPlay) {
  struct Case {
    int level;
    GuideType type;
    const char* message;
  };
  const Case cases[] = {
      {0, GuideType::RemoveWordComplete, "Great! Now find the other words."},
      {1, GuideType::RemoveWordComplete, "A word can be split across three or four bubbles."},
      {1, GuideType::RemoveWord, "Tap the bubble NO."},
      // A level without the tutorial's word: the step shows no text rather than a piece of no word.
      {2, GuideType::RemoveWord, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    start(c.level);
    guide->AddGuide(c.type, std::vector<Handle<Transform>>{}, 110, c.type == GuideType::RemoveWord);
    world.run(0.3);
    EXPECT_EQ(message(), c.message);
    guide->QuitGuide();
    runUntilHidden(1);
    world.run(0.2);
  }
}

// Every language plays the English levels, so every language's first step points at a piece of the
// English tutorial word and names that piece in its own words; a language once looked its own
// tutorial word up in the English level and showed an empty box.
TEST_F(CanvasGuideTest, EveryLanguageNamesThePieceTheHandPointsAt) {
  const resources::ResourceFolder shipped(std::filesystem::path(TESSALO_SOURCE_DIR) / "resources");
  int languages = 0;
  for (std::string_view code : LanguageCode::allCodes()) {
    if (!shipped.loadText("t" + std::string(code))) continue;
    SCOPED_TRACE(std::string(code));
    ++languages;
    LanguageCode::setOverride(std::string(code));
    LocalizationManager::Instance().SetLocalization(
        Localization::load(code, [&shipped](std::string_view path) { return shipped.loadText(path); }));
    start(0);
    guide->AddGuide(GuideType::RemoveWord, std::vector<Handle<Transform>>{bubble(0), tips()}, 110, true);
    world.run(0.3);
    const std::string expected = formatComposite(LocalizationManager::Instance().GetText("Swipe the word"),
                                                 std::vector<std::string>{"NO"});
    EXPECT_EQ(message(), expected);
    ASSERT_NE(guide->guideContent(), nullptr);
    ASSERT_NE(guide->guideContent()->hand(), nullptr);
    EXPECT_EQ(guide->guideContent()->hand()->followTransform.get(), bubble(0));
    guide->QuitGuide();
    runUntilHidden(1);
    world.run(0.2);
  }
  EXPECT_EQ(languages, 10);
  LanguageCode::setOverride("us");
}

TEST_F(CanvasGuideTest, HandPressesEveryThreeAndAHalfSecondsAndFollowsItsTarget) {
  engine::GameObject* target = engine::GameObject::create<ui::RectTransform>("Target", guide->gameObject());
  GuideHand* hand =
      engine::Templates::instantiate(GuideTemplates::kHand, guide->gameObject())->getComponent<GuideHand>();
  const float s = ControlInput::CanvasScale;
  hand->SetFollow(target->transform(), 50.0f * s, -50.0f * s)->PlayPress();
  const double t0 = engine::Time::time();

  struct Sample {
    double at;
    float alpha;
    float scale;
  };
  const Sample samples[] = {{0.2, 0.0f, 1.0f},  {0.6, 1.0f, 1.0f}, {1.25, 1.0f, 0.8f}, {1.5, 1.0f, 1.0f},
                            {1.75, 1.0f, 0.8f}, {2.2, 1.0f, 1.0f}, {2.9, 0.0f, 1.0f},  {3.6, 0.0f, 1.0f},
                            {4.1, 1.0f, 1.0f},  {4.75, 1.0f, 0.8f}};
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.at);
    world.run(t0 + sample.at - engine::Time::time());
    EXPECT_NEAR(hand->group->alpha, sample.alpha, 0.03f);
    EXPECT_NEAR(hand->transform()->localScale().x, sample.scale, 0.03f);
  }

  target->transform()->setPosition({1.0f, -2.0f, 0.0f});
  world.run(kFrame);
  const core::Vector3 expected = target->transform()->position() + core::Vector3(50.0f * s, -50.0f * s, 0.0f);
  EXPECT_NEAR((hand->transform()->position() - expected).length(), 0.0f, 1e-5f);
}

// A bubble at the screen's right edge gets the mirrored hand on its left, so the whole hand stays on
// the screen; anywhere else the hand lies to the right of its bubble.
TEST_F(CanvasGuideTest, TheHandStaysOnTheScreenBesideABubbleAtEitherEdge) {
  engine::GameObject* target = engine::GameObject::create<ui::RectTransform>("Target", guide->gameObject());
  GuideHand* hand =
      engine::Templates::instantiate(GuideTemplates::kHand, guide->gameObject())->getComponent<GuideHand>();
  const float s = ControlInput::CanvasScale;
  hand->SetFollow(target->transform(), 50.0f * s, -50.0f * s)->PlayPress();
  auto* screen = ui::RectTransform::of(guide->canvas.get());
  struct Case {
    float x;  // reference pixels from the screen's left edge
    bool mirrored;
  };
  const Case cases[] = {{60.0f, false}, {540.0f, false}, {1020.0f, true}, {700.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ui::Canvas::updateAllLayouts();
    const auto edges = screen->worldCorners();
    const float worldX = edges[0].x + (edges[2].x - edges[0].x) * c.x / 1080.0f;
    target->transform()->setPosition({worldX, (edges[0].y + edges[2].y) / 2.0f, 0.0f});
    world.run(1.2);  // well into the press, the hand fully shown
    ui::Canvas::updateAllLayouts();
    EXPECT_EQ(hand->mirrored(), c.mirrored);
    const auto corners = ui::RectTransform::of(hand)->worldCorners();
    EXPECT_GE(corners[0].x, edges[0].x - 1e-3f);
    EXPECT_LE(corners[2].x, edges[2].x + 1e-3f);
    // The fingertip is on the bubble's side it points from, half a press below.
    const float expectedTip = worldX + (c.mirrored ? -50.0f : 50.0f) * s;
    EXPECT_NEAR(hand->transform()->position().x, expectedTip, 1e-4f);
    EXPECT_EQ(hand->getComponent<ui::Image>()->sprite(),
              c.mirrored ? GuideHand::kMirroredSprite : GuideHand::kSprite);
  }

  // A tutorial step on a bubble that rests against the board's right wall: the hand shows whole.
  engine::GameObject::destroy(hand->gameObject());
  start(0);
  const auto edges = screen->worldCorners();
  bubble(0)->setPosition({edges[2].x - 110.0f * s, bubble(0)->position().y, bubble(0)->position().z});
  guide->AddGuide(GuideType::RemoveWord, std::vector<Handle<Transform>>{bubble(0), tips()}, 110, true);
  world.run(1.2);
  ui::Canvas::updateAllLayouts();
  GuideHand* stepHand = guide->guideContent()->hand();
  ASSERT_NE(stepHand, nullptr);
  EXPECT_TRUE(stepHand->mirrored());
  EXPECT_LE(ui::RectTransform::of(stepHand)->worldCorners()[2].x, edges[2].x + 1e-3f);
  const render::Bitmap shot = picture("guide_hand_right_edge.png");
  EXPECT_GT(brightness(shot, referenceOf(ui::RectTransform::of(stepHand)->worldCorners()[2] * 0.5f +
                                         ui::RectTransform::of(stepHand)->worldCorners()[0] * 0.5f)),
            0.6f)
      << "the hand is drawn";
}

// Long glides are shortened: beyond 340 units only the square root of the rest counts.
TEST_F(CanvasGuideTest, HandGlideTimeShortensLongMoves) {
  struct Case {
    float distance;
    float seconds;
  };
  const Case cases[] = {{100.0f, 10.0f}, {340.0f, 34.0f}, {440.0f, 35.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    GuideHand* hand =
        engine::Templates::instantiate(GuideTemplates::kHand, guide->gameObject())->getComponent<GuideHand>();
    hand->SetStartAndEnd({0.0f, 0.0f}, {c.distance, 0.0f})->SetSpeed(10.0f)->Play();
    EXPECT_FLOAT_EQ(hand->moveTime, c.seconds);
    EXPECT_EQ(hand->transform()->position().x, 0.0f) << "starts at the start";
    EXPECT_EQ(hand->group->alpha, 0.0f);
    engine::GameObject::destroy(hand->gameObject());
  }
}

TEST_F(CanvasGuideTest, ArrowTipsPointAtTheirTargetFromTheSide) {
  engine::GameObject* target = engine::GameObject::create<ui::RectTransform>("Booster", guide->gameObject());
  target->transform()->setPosition({2.0f, -3.0f, 0.0f});
  const float s = ControlInput::CanvasScale;
  struct Case {
    GuideType type;
    const char* message;
    core::Vector3 arrowOffset;
    float turn;
  };
  const Case cases[] = {
      {GuideType::LevelClues, "Use the clue to help you find every word.", {0, -50 * s, 0}, 0.0f},
      {GuideType::BonusButton,
       "Extra words fill the bonus bar. Fill it to win coins!",
       {100 * s, 0, 0},
       90.0f},
      {GuideType::GameItemHint, "Reveal the next letter of a word.", {-100 * s, 0, 0}, 270.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine::GameObject* made = engine::Templates::instantiate(GuideTemplates::kContent, guide->gameObject());
    auto* content = made->getComponent<CanvasGuideContent>();
    content->Init(c.type, {target->transform()});
    ASSERT_NE(content->messageBox(), nullptr);
    EXPECT_EQ(content->messageBox()->message->text->text(), c.message);
    EXPECT_EQ(content->messageBox()->button->captionText()->text(), "Got it!");
    ASSERT_NE(content->arrow(), nullptr);
    const core::Vector3 arrowAt = content->arrow()->transform()->position();
    EXPECT_NEAR((arrowAt - (target->transform()->position() + c.arrowOffset)).length(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->arrow()->transform()->eulerAngles().z, c.turn, 1e-3f);
    content->DestroySelfImmediate();
  }
}

TEST_F(CanvasGuideTest, BoxAboveABubbleStaysInsideTheCanvasWidth) {
  ControlInput::CanvasSize = {1080.0f, 1920.0f};
  engine::GameObject* made = engine::Templates::instantiate(GuideTemplates::kContent, guide->gameObject());
  auto* content = made->getComponent<CanvasGuideContent>();
  engine::GameObject* bubbleObject = engine::GameObject::create("Bubble");
  bubbleObject->addComponent<physics2d::CircleCollider2D>()->setRadius(0.5f);
  struct Case {
    float x;
    float width;
    float expectedX;
  };
  const Case cases[] = {{0.0f, 620.0f, 0.0f}, {400.0f, 620.0f, 230.0f}, {-400.0f, 620.0f, -230.0f}};
  for (const Case& c : cases) {
    bubbleObject->transform()->setPosition({c.x, 1.0f, 0.0f});
    const core::Vector3 p =
        content->CalculateRemoveWordMessageBoxPosition(*bubbleObject->transform(), c.width);
    EXPECT_FLOAT_EQ(p.x, c.expectedX) << c.x;
    EXPECT_FLOAT_EQ(p.y, 2.0f) << "two radii above";
  }
}

}  // namespace
}  // namespace tessalo::shell
