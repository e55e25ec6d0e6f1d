// Every localised text of the scene "Game", in every shipped language, fits its box: at no size below
// its own minimum, with no line cut off at the bottom, none wider than the box and no word broken
// between two lines. The texts are laid out on the game's real fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/render/frame.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"
#include "shell/effects/ui_toggle.hpp"
#include "shell/guide/guide_message_box.hpp"
#include "shell/guide/guide_templates.hpp"
#include "shell/guide/pop_box_text_normal.hpp"
#include "shell/localization/composite_format.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell {
namespace {

using testing::DialogWorld;

const std::filesystem::path kResources = std::filesystem::path(TESSALO_SOURCE_DIR) / "resources";

// The shipped languages: the codes of the interface-text files.
std::vector<std::string> shippedLanguages() {
  std::vector<std::string> codes;
  for (std::string_view code : LanguageCode::allCodes()) {
    if (std::filesystem::exists(kResources / ("t" + std::string(code) + ".json"))) codes.emplace_back(code);
  }
  return codes;
}

// The keys a text element can show: a switch's label shows either of its two states.
std::vector<std::string> keysOf(const TextLocalization& localized) {
  const engine::Transform* parent = localized.transform()->parent();
  const UIToggle* toggle = parent ? parent->getComponent<UIToggle>() : nullptr;
  if (toggle && toggle->text.get() == &localized) return {"On", "Off"};
  return {localized.key};
}

// Level numbers run to four digits, coin counts to three (the digits are all as wide).
std::string shownText(const std::string& key) {
  const std::string text = LocalizationManager::Instance().GetText(key);
  static const std::regex kPlaceholder(R"(\{\d+\})");
  if (!std::regex_search(text, kPlaceholder)) return text;
  const std::vector<std::string> inserts{key.find("Level") != std::string::npos ? "1035" : "250"};
  return formatComposite(text, inserts);
}

std::string pathOf(const engine::GameObject* object) {
  std::string path = object->name();
  for (const engine::Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// What is wrong with the text laid out in its box; empty when it fits.
std::string misfit(ui::Text& element, const std::string& text) {
  ui::TextSettings settings = element.settings();
  const ui::RectTransform* rect = ui::RectTransform::of(&element);
  settings.extents = {rect->rect().width, rect->rect().height};
  ui::FontMetrics& metrics = *ui::FontMetrics::current();
  const ui::TextLayoutResult layout = ui::layoutText(text, settings, metrics);
  const int minimum = settings.bestFit ? settings.minSize : settings.fontSize;
  if (layout.fontSize < minimum) return "drawn at " + std::to_string(layout.fontSize);
  if (layout.height > settings.extents.y + 0.5f)
    return "lines " + std::to_string(layout.height) + " high in " + std::to_string(settings.extents.y);
  for (float width : layout.lineWidths) {
    if (width > settings.extents.x + 0.5f)
      return "a line " + std::to_string(width) + " wide in " + std::to_string(settings.extents.x);
  }
  for (std::size_t i = 0; i + 1 < layout.chars.size(); ++i) {
    const ui::LaidOutChar& a = layout.chars[i];
    const ui::LaidOutChar& b = layout.chars[i + 1];
    const auto inWord = [](char32_t c) { return c != U' ' && c != U'\n'; };
    if (a.line != b.line && inWord(a.codePoint) && inWord(b.codePoint)) return "a word broken between lines";
  }
  return {};
}

TEST(DialogTextsTest, EveryTextOfEveryLanguageFitsItsBox) {
  const std::vector<std::string> languages = shippedLanguages();
  EXPECT_EQ(languages.size(), 10u);
  for (const std::string& code : languages) {
    SCOPED_TRACE(code);
    DialogWorld world;
    std::filesystem::copy_file(kResources / ("t" + code + ".json"),
                               world.world.resourceDir() / ("t" + code + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
    LanguageCode::setOverride(code);
    world.start();
    ASSERT_NE(LocalizationManager::Instance().GetText("Got It"), LocalizationManager::kTextError);
    int checked = 0;
    for (engine::GameObject* root : engine::GameObject::roots()) {
      for (TextLocalization* localized : root->getComponentsInChildren<TextLocalization>(true)) {
        ui::Text* element = localized->getComponent<ui::Text>();
        ASSERT_NE(element, nullptr) << pathOf(localized->gameObject());
        for (const std::string& key : keysOf(*localized)) {
          const std::string text = shownText(key);
          EXPECT_EQ(misfit(*element, text), "") << pathOf(localized->gameObject()) << ": \"" << text << "\"";
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 25);
  }
}

// The tutorial's message box grows with its message; its "Got It" button does not.
TEST(DialogTextsTest, EveryTutorialMessageOfEveryLanguageFitsItsBox) {
  for (const std::string& code : shippedLanguages()) {
    SCOPED_TRACE(code);
    DialogWorld world;
    std::filesystem::copy_file(kResources / ("t" + code + ".json"),
                               world.world.resourceDir() / ("t" + code + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
    LanguageCode::setOverride(code);
    world.start();
    const LocalizationManager& texts = LocalizationManager::Instance();
    const std::vector<std::string> messages = {
        formatComposite(texts.GetText("Swipe the word"), std::vector<std::string>{"RTH"}),
        formatComposite(texts.GetText("Tap to make word"), std::vector<std::string>{"NORTH"}),
        texts.GetText("Try to find the rest of the word"),
        texts.GetText("Words may be divided into three or four bubbles."),
        texts.GetText("Use clues to help you find all words."),
    };
    engine::GameObject* screen = scenes::makeCanvas("TutorialBoxes", 500)->gameObject();
    for (const std::string& message : messages) {
      engine::GameObject* made = engine::Templates::instantiate(GuideTemplates::kMessageBox, screen);
      auto* box = made->getComponent<GuideMessageBox>();
      box->SetWidth(620.0f)->SetButtonWithKey("Got It", {});
      box->AddTextBlock()->SetText(message)->SetTextSize(50, false, 1, 50);
      world.run(2 * testing::kFrame);
      // Layout groups and size fitters are applied as the frame is assembled.
      render::buildFrame();
      EXPECT_EQ(misfit(*box->message->text, message), "") << "\"" << message << "\"";
      ui::Text* caption = box->button->getComponentInChildren<ui::Text>(true);
      EXPECT_EQ(misfit(*caption, caption->text()), "") << "\"" << caption->text() << "\"";
      if (code == "de" && message == messages[3]) world.picture("tutorial_box_de.png");
      engine::GameObject::destroy(made);
    }
  }
}

}  // namespace
}  // namespace tessalo::shell
