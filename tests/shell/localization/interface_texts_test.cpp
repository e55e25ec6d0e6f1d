// The shipped interface texts: English holds every key the game asks for, and every translation
// holds the same keys with the same placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/core/utf8.hpp"
#include "platform/resources/resource_folder.hpp"
#include "shell/colors/background_looks.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/localization.hpp"

namespace tessalo::shell {
namespace {

// Checks the text files in the resource folder against the keys that the game uses and against
// each other. English is the reference: it is tested first for the needed keys and its placeholder
// counts, and the translations are then compared with it. Both comparisons go through
// placeholders(), and the folder is scanned, so a new translation is tested without being listed
// here.
const std::filesystem::path kResources = std::filesystem::path(TESSALO_SOURCE_DIR) / "resources";

// Keys that game code asks for by name.
const char* const kCodeKeys[] = {
    "JumpText",
    "Message Reward",
    "Message Hint",
    "Return",
    "Tap to make word",
    "Swipe the word",
    "Try to find the rest of the word",
    "Words may be divided into three or four bubbles.",
    "Got It",
    "Use clues to help you find all words.",
    "Daily Challenge Tips",
    "Bonus Guide",
    "Shuffle Guide",
    "Hint Guide",
    "Magnifier Guide",
    "On",
    "Off",
    "Reach Level",
    "Chapter",
};

// Keys with one number or word put in; the rest take none.
const std::set<std::string> kOneInsert{"Message Hint", "Tap to make word", "Swipe the word", "Reach Level",
                                       "Level",        "Level Complete",   "Free Coins Num", "Theme Price"};

// Takes the same path as the game's loading, including the fall-back to English. The lambda
// borrows the local folder, which lives until load returns.
Localization loadLanguage(std::string_view code) {
  const resources::ResourceFolder folder(kResources);
  return Localization::load(code, [&folder](std::string_view path) { return folder.loadText(path); });
}

// A multiset ignores the order, which a translation may change, but keeps repeats: "{1} of {0}"
// equals "{0} / {1}", while "{0} {0}" differs from "{0}".
std::multiset<std::string> placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator();
       ++it) {
    found.insert(it->str());
  }
  return found;
}

TEST(InterfaceTextsTest, EnglishHoldsEveryKeyTheGameAsksFor) {
  const resources::ResourceFolder folder(kResources);
  const auto text = folder.loadText("tus");
  ASSERT_TRUE(text);
  const auto us = Localization::fromJson(*text);
  ASSERT_TRUE(us) << "tus does not parse";
  for (const char* key : kCodeKeys) EXPECT_TRUE(us->localization.count(key)) << key;
  // Theme names are looked up by a computed key, so they are checked by index and not through
  // kCodeKeys.
  for (int theme = 0; theme < BackgroundLooks::kThemeCount; ++theme) {
    EXPECT_TRUE(us->localization.count(std::string(BackgroundLooks::themeNameKey(theme)))) << theme;
  }
  for (const auto& [key, value] : us->localization) {
    EXPECT_FALSE(value.empty()) << key;
    // count() on a set gives 0 or 1, so a key in kOneInsert must have exactly one placeholder and
    // any other key none.
    EXPECT_EQ(placeholders(value).size(), kOneInsert.count(key)) << key << ": " << value;
  }
}

TEST(InterfaceTextsTest, TranslationsMatchEnglishKeyForKey) {
  const Localization us = loadLanguage("us");
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kResources)) {
    const std::string name = entry.path().stem().string();
    // Keeps names such as "tus.json": three characters beginning with "t". "Config.json" drops
    // out. English is compared with itself here, which does no harm.
    if (entry.path().extension() != ".json" || name.size() != 3 || name[0] != 't') continue;
    const std::string code = name.substr(1);
    SCOPED_TRACE(code);
    EXPECT_TRUE(LanguageCode::isGameCode(code)) << "no device gives this code";
    const resources::ResourceFolder folder(kResources);
    const auto parsed = Localization::fromJson(folder.loadText(name).value_or(""));
    ASSERT_TRUE(parsed) << name << " does not parse";
    // Equal sizes, together with finding each English key below, mean that the translation has no
    // extra key either.
    ASSERT_EQ(parsed->localization.size(), us.localization.size());
    for (const auto& [key, english] : us.localization) {
      const auto it = parsed->localization.find(key);
      ASSERT_NE(it, parsed->localization.end()) << key;
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(placeholders(it->second), placeholders(english)) << key << ": " << it->second;
    }
    // The word banner spells this as one row of letter tiles.
    const std::string& banner = parsed->localization.at("JumpText");
    EXPECT_EQ(banner.find(' '), std::string::npos) << banner;
    EXPECT_LE(core::utf8::length(banner), 10u) << banner;
    ++languages;
  }
  // Guards against a scan that finds nothing and passes without a check. English counts as one, so
  // at least one translation must be present.
  EXPECT_GE(languages, 2);
}

// "fr" has its own file, and its text has a no-break space before the exclamation mark. "fi" has
// to give the same text as "us".
TEST(InterfaceTextsTest, LanguagesWithoutTextsShowEnglish) {
  EXPECT_EQ(loadLanguage("fr").localization.at("Got It"), "Compris\u00a0!");
  EXPECT_EQ(loadLanguage("fi").localization.at("Got It"), loadLanguage("us").localization.at("Got It"));
}

}  // namespace
}  // namespace tessalo::shell
