// Localised text and image components on real scene objects, driven frame by frame.
#include "shell/localization/text_localization.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/localization/canvas_image.hpp"
#include "shell/localization/canvas_text.hpp"
#include "shell/localization/image_localization.hpp"
#include "shell/localization/localization_manager.hpp"

namespace tessalo::shell {
namespace {

// Runs the text and image components on scene objects and steps the engine by hand to see when
// each one writes. A text component looks its key up in the shared LocalizationManager at its
// first start; after that it changes only through a refresh. Image components wait for a refresh
// even the first time. CanvasText and CanvasImage hold lists of objects and refresh them together.
// SetUp fills the manager before the components start, and TearDown empties it because it outlives
// the fixture.
class TextComponentsTest : public testing::Test {
 protected:
  void SetUp() override {
    LocalizationManager::Instance().SetLocalization(Localization(Localization::Map{
        {"Level", "Level {0}"}, {"Swipe the word", "Tap the bubble {0}."}, {"Got It", "Got it!"}}));
  }
  void TearDown() override { LocalizationManager::Instance().Clear(); }

  // Starts from a visible text so a test can tell "not written yet" from "written". The key is set
  // after the component is added, which is early enough because nothing is looked up before the
  // first engine step.
  TextLocalization* makeText(const std::string& key, const std::string& shownBefore = "as built") {
    engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("Caption");
    o->addComponent<ui::Text>()->setText(shownBefore);
    auto* t = o->addComponent<TextLocalization>();
    t->key = key;
    return t;
  }

  engine::Engine engine;
};

TEST_F(TextComponentsTest, WritesItsTextWhenItFirstStarts) {
  TextLocalization* plain = makeText("Got It");
  TextLocalization* missing = makeText("Not A Key");
  TextLocalization* withPlaceholder = makeText("Level");
  // Adding the component writes nothing by itself; the text changes only in the step that starts
  // it.
  EXPECT_EQ(plain->text()->text(), "as built");
  engine.step(1.0 / 60);
  EXPECT_EQ(plain->text()->text(), "Got it!");
  EXPECT_EQ(missing->text()->text(), "TEXT ERROR");
  EXPECT_EQ(withPlaceholder->text()->text(), "Level {0}") << "no inserts: shown as it stands";

  // Changing the key alone does not refresh: screens call RefreshText.
  plain->key = "Level";
  engine.step(1.0 / 60);
  EXPECT_EQ(plain->text()->text(), "Got it!");
}

TEST_F(TextComponentsTest, InsertsRefreshAtOnce) {
  TextLocalization* t = makeText("Level");
  engine.step(1.0 / 60);
  t->SetInsertStrings({"12"});
  EXPECT_EQ(t->text()->text(), "Level 12");
  // Inserts fill placeholders by position, so "13" goes into {0} and the surplus "extra" is
  // ignored. The stored pattern is used again, not the text on show, otherwise "Level 12" would
  // have no placeholder left to fill.
  t->SetInsertStrings({"13", "extra"});
  EXPECT_EQ(t->text()->text(), "Level 13");
  t->key = "Swipe the word";
  // An empty list still refreshes, which picks up the new key and leaves {0} as it stands.
  t->SetInsertStrings({});
  EXPECT_EQ(t->text()->text(), "Tap the bubble {0}.");
}

TEST_F(TextComponentsTest, CanvasTextRefreshesItsListAndSkipsWhatIsGone) {
  TextLocalization* a = makeText("Got It");
  TextLocalization* b = makeText("Level");
  engine::GameObject* holder = engine::GameObject::create<ui::RectTransform>("Screen");
  auto* canvasText = holder->addComponent<CanvasText>();
  canvasText->texts = {a->gameObject(), b->gameObject(), holder};  // holder has no text: skipped
  // This step lets both texts write their first version, so the French text below can only come
  // from the refresh.
  engine.step(1.0 / 60);

  LocalizationManager::Instance().SetLocalization(
      Localization(Localization::Map{{"Got It", "Compris !"}, {"Level", "Niveau {0}"}}));
  // The list still holds an entry for this object after it is destroyed, and RefreshTexts has to
  // pass over it.
  engine::GameObject::destroy(b->gameObject());
  engine.step(1.0 / 60);
  canvasText->RefreshTexts();
  EXPECT_EQ(a->text()->text(), "Compris !");
}

TEST_F(TextComponentsTest, ImagesShowTheirFirstPictureOnlyWhenRefreshed) {
  engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("Logo");
  auto* image = o->addComponent<ui::Image>();
  image->setSprite("logo_as_built");
  auto* localized = o->addComponent<ImageLocalization>();
  localized->sprites = {"logo_us", "logo_fr"};
  engine::GameObject* empty = engine::GameObject::create<ui::RectTransform>("Empty");
  empty->addComponent<ui::Image>()->setSprite("kept");
  // With no sprites given there is no first picture to show, so a refresh must leave "kept" in
  // place.
  empty->addComponent<ImageLocalization>();
  auto* canvasImage = engine::GameObject::create<ui::RectTransform>("Screen")->addComponent<CanvasImage>();
  canvasImage->images = {o, empty};

  engine.step(1.0 / 60);
  // Unlike a text, an image is not written by the step that starts it.
  EXPECT_EQ(image->sprite(), "logo_as_built");
  canvasImage->RefrenshImages();
  // The first entry is taken from the list, not one chosen by language.
  EXPECT_EQ(image->sprite(), "logo_us");
  EXPECT_EQ(empty->getComponent<ui::Image>()->sprite(), "kept");
}

}  // namespace
}  // namespace tessalo::shell
