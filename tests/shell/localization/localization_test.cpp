// Parsing a texts document, loading a language with its fall-backs, and looking texts up.
#include "shell/localization/localization.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "shell/localization/localization_manager.hpp"

namespace tessalo::shell {
namespace {

// Follows texts from a JSON document to the lookup by key. Parsing either yields a map or fails as
// a whole, loading turns a code into a resource name and falls back to "tus" when that resource
// gives no texts, and the manager serves lookups from the map it was given. Each failed lookup
// answers with the visible text "TEXT ERROR" instead of throwing.
TEST(LocalizationTest, ReadsTheLocalizationObject) {
  // Values that are not strings, here 5 and null, are dropped one by one without failing the
  // document, and members beside "localization" are ignored.
  const auto texts = Localization::fromJson(
      R"({"version": 3, "localization": {"Got It": "Got it!", "Level": "Level {0}", "Broken": 5, "Null": null}})");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->localization, (Localization::Map{{"Got It", "Got it!"}, {"Level", "Level {0}"}}));

  const char* damaged[] = {
      "",
      "not json",
      R"({"localization": {"Got It": "Got it!")",  // cut short
      R"({"texts": {"Got It": "Got it!"}})",
      R"({"localization": ["Got It"]})",
      R"(["localization"])",
  };
  for (const char* text : damaged) EXPECT_FALSE(Localization::fromJson(text)) << text;
}

// Loads through a reader backed by a map in memory. The reader records each path asked for, so the
// tests can check the order and number of attempts as well as the result.
class LoadTest : public testing::Test {
 protected:
  Localization load(std::string_view code) {
    return Localization::load(code, [this](std::string_view path) -> std::optional<std::string> {
      asked.emplace_back(path);
      const auto it = files.find(std::string(path));
      if (it == files.end()) return std::nullopt;
      // The content "throw" makes the reader fail with an exception, which load has to absorb like
      // a missing resource.
      if (it->second == "throw") throw std::runtime_error("disk gone");
      return it->second;
    });
  }
  // One resource for each outcome: "tus" and "tfr" are good, "tde" is cut short and "tes" throws.
  // "tja" is absent on purpose.
  std::map<std::string, std::string> files{
      {"tus", R"({"localization": {"Got It": "Got it!"}})"},
      {"tfr", R"({"localization": {"Got It": "Compris !"}})"},
      {"tde", R"({"localization": )"},
      {"tes", "throw"},
  };
  std::vector<std::string> asked;
};

TEST_F(LoadTest, LanguageItsOwnTexts) {
  EXPECT_EQ(load("fr").localization.at("Got It"), "Compris !");
  // A language with texts of its own never touches the fall-back resource.
  EXPECT_EQ(asked, (std::vector<std::string>{"tfr"}));
}

TEST_F(LoadTest, MissingDamagedOrUnreadableLanguageFallsBackToUs) {
  for (const char* code : {"ja", "de", "es"}) {
    core::LogCapture log;
    asked.clear();
    EXPECT_EQ(load(code).localization.at("Got It"), "Got it!") << code;
    EXPECT_EQ(asked.back(), "tus");
    EXPECT_EQ(log.count(std::string("t") + code), 1u) << "one line naming the resource";
    // A language without texts is normal; a damaged or unreadable one is a fault worth an error.
    EXPECT_EQ(log.contains(core::LogLevel::Error, std::string("t") + code), std::string(code) != "ja");
  }
}

TEST_F(LoadTest, NoTextsAtAllGivesAnEmptyMap) {
  files.erase("tus");
  core::LogCapture log;
  EXPECT_TRUE(load("de").localization.empty());
  EXPECT_TRUE(load("us").localization.empty());
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "TEXT ERROR"));
  // Loading "de" asks for "tde" and then "tus"; loading "us" asks for "tus" once. That makes 2,
  // and a fall-back from "us" to itself would make it 3.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "tus"), 2) << "us is not tried twice";
}

TEST(LocalizationManagerTest, GetText) {
  LocalizationManager& manager = LocalizationManager::Instance();
  // The manager is a single instance shared by the whole process, so the test empties it before
  // the first check and again at the end.
  manager.Clear();
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_EQ(manager.GetText("Got It"), "TEXT ERROR");

  manager.SetLocalization(Localization(Localization::Map{
      {"Got It", "Got it!"}, {"Words may be divided into three or four bubbles.", "A word can be split."}}));
  EXPECT_TRUE(manager.IsLoaded());
  EXPECT_EQ(&manager, &LocalizationManager::Instance());
  EXPECT_EQ(manager.GetText("Got It"), "Got it!");
  EXPECT_EQ(manager.GetText("Words may be divided into three or four bubbles."), "A word can be split.");
  // Keys match exactly: a difference in case or a trailing space is a missing key.
  EXPECT_EQ(manager.GetText("got it"), "TEXT ERROR");
  EXPECT_EQ(manager.GetText("Got It "), "TEXT ERROR");
  EXPECT_EQ(manager.GetText(""), "TEXT ERROR");
  manager.Clear();
}

}  // namespace
}  // namespace tessalo::shell
