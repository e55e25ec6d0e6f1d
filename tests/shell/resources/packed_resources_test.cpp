// Tests loading the level list and dictionary of a language, with the fallback to "us".
#include "shell/resources/packed_resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"

namespace tessalo::shell {
namespace {

// The map is moved into the returned function, so the files live as long as that function does,
// even when the argument was a temporary. A name not in the map gives nullopt, which stays
// distinct from a file that is present but empty.
ResourceBytes fromMap(std::map<std::string, std::string> files) {
  return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// The two lists differ in length, two levels against one, so the level count alone shows which of
// them was loaded.
const std::string kUsLevels = "cat;dog---Pets\nred;blue---Colours\n";
const std::string kFrLevels = "chat;chien---Animaux\n";

// A levels value of 0 also marks the cases where the load as a whole must fail and log an error.
struct FallbackCase {
  const char* name;
  std::map<std::string, std::string> files;
  const char* code;
  const char* usedCode;  // "" when nothing can be read
  std::size_t levels;
};

class LevelFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(LevelFallback, UsesTheLanguageElseUs) {
  core::LogCapture log;
  const auto& c = GetParam();
  // With saved level 0 and such short lists no filler is added, so the size compared below is that
  // of the parsed text.
  const LevelListLoad load = PackedResources::LoadWords(fromMap(c.files), c.code, 0);
  EXPECT_EQ(load.code, c.usedCode);
  EXPECT_EQ(load.list.size(), c.levels);
  EXPECT_EQ(load.ok(), c.levels > 0);
  if (c.levels == 0) {
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "no level list could be read"));
  }
}

// The cases break the French list at different stages: absent, not packed data, cut off after 20
// bytes, and unpacked correctly but holding only blank and separator lines. The last one shows
// that the fallback also depends on what the parser finds, not just on unpacking.
INSTANTIATE_TEST_SUITE_P(
    Resources, LevelFallback,
    ::testing::Values(
        FallbackCase{"OwnList", {{"lus", SafetyUtils::Pack(kUsLevels)}, {"lfr", SafetyUtils::Pack(kFrLevels)}}, "fr", "fr", 1},
        FallbackCase{"Missing", {{"lus", SafetyUtils::Pack(kUsLevels)}}, "fr", "us", 2},
        FallbackCase{"NotGzip", {{"lus", SafetyUtils::Pack(kUsLevels)}, {"lfr", std::string(8, '\0') + kFrLevels}}, "fr", "us", 2},
        FallbackCase{"Truncated", {{"lus", SafetyUtils::Pack(kUsLevels)}, {"lfr", SafetyUtils::Pack(kFrLevels).substr(0, 20)}}, "fr", "us", 2},
        FallbackCase{"NoLevelInIt", {{"lus", SafetyUtils::Pack(kUsLevels)}, {"lfr", SafetyUtils::Pack("\n\n------\n")}}, "fr", "us", 2},
        FallbackCase{"NothingReadable", {{"lfr", "garbage"}}, "fr", "", 0},
        FallbackCase{"UsItselfMissing", {}, "us", "", 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PackedResources, ResourceNames) {
  EXPECT_EQ(PackedResources::GetTheLevelFile("us"), "lus");
  EXPECT_EQ(PackedResources::GetTheDictFile("tr"), "dtr");
}

TEST(PackedResources, FillerFollowsTheSavedLevel) {
  // Filler copies only levels from 100 on, so the text needs more than 100 levels. With 120, the
  // draws that land on 100 to 119 give copies.
  std::string text;
  for (int i = 0; i < 120; ++i) text += "w" + std::to_string(i) + "---t\n";
  const auto resources = fromMap({{"lus", SafetyUtils::Pack(text)}});
  const LevelListLoad early = PackedResources::LoadWords(resources, "us", 0);
  EXPECT_EQ(early.parsed, 120U);
  EXPECT_EQ(early.appended, 0U);
  // Filler starts once the saved level is past the size minus ten: 120 - 10 = 110, so 111 is the
  // lowest value that triggers it.
  const LevelListLoad late = PackedResources::LoadWords(resources, "us", 111);
  EXPECT_EQ(late.parsed, 120U);
  EXPECT_GT(late.appended, 0U);
  EXPECT_EQ(late.list.size(), 120U + late.appended);
}

TEST(PackedResources, DictionaryFallsBackToUs) {
  core::LogCapture log;
  const auto resources = fromMap({{"dus", SafetyUtils::Pack("cat\ndog")}, {"dde", SafetyUtils::Pack("katze\nhund")},
                                  {"dfr", "damaged"}});
  const BonusLoad de = PackedResources::LoadBonus(resources, "de");
  EXPECT_EQ(de.code, "de");
  EXPECT_TRUE(de.dictionary.ContainsKey("hund"));
  const BonusLoad fr = PackedResources::LoadBonus(resources, "fr");
  EXPECT_EQ(fr.code, "us");
  EXPECT_TRUE(fr.dictionary.ContainsKey("cat"));
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "dictionary \"dfr\" is missing or damaged"));
  // With "us" missing too, the dictionary has no entries at all, whereas one read from an empty
  // text would count one, the empty entry.
  const BonusLoad none = PackedResources::LoadBonus(fromMap({}), "us");
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.dictionary.Count(), 0U);
}

TEST(PackedResources, FolderLookupStaysInsideItsFolder) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("levels_folder_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "inner");
  std::ofstream(folder / "lus", std::ios::binary) << SafetyUtils::Pack(kUsLevels);
  // This file really exists one level above the folder being served, so an empty result below
  // means the path was refused, not that nothing was there.
  std::ofstream(folder / "secret") << "outside";
  const ResourceBytes inner = PackedResources::FolderResources(folder / "inner");
  EXPECT_FALSE(inner("../secret").has_value());
  // Joining an absolute path to a folder with std::filesystem discards the folder, so this form
  // needs its own check besides "..".
  EXPECT_FALSE(inner((folder / "secret").string()).has_value());
  EXPECT_FALSE(inner("").has_value());
  const ResourceBytes resources = PackedResources::FolderResources(folder);
  EXPECT_EQ(PackedResources::LoadWords(resources, "us", 0).list.size(), 2U);
  // Naming a directory may give either no value or an empty one; both pass.
  EXPECT_FALSE(resources("inner").value_or("").size() > 0);
  std::filesystem::remove_all(folder);
}

// The shipped English list and dictionary, packed as the build packs them, read without a repair.
TEST(PackedResources, ShippedEnglishResourcesReadCleanly) {
  auto read = [](const std::string& relative) {
    // A file that can't be opened yields an empty string, and the minimum counts below then fail.
    std::ifstream in(std::string(TESSALO_SOURCE_DIR) + "/resources/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  core::LogCapture log;
  const auto resources = fromMap({{"lus", SafetyUtils::Pack(read("levels/us.txt"))},
                                  {"dus", SafetyUtils::Pack(read("dictionaries/us.txt"))}});
  const LevelListLoad levels = PackedResources::LoadWords(resources, "us", 0);
  const BonusLoad bonus = PackedResources::LoadBonus(resources, "us");
  ASSERT_TRUE(levels.ok());
  ASSERT_TRUE(bonus.ok());
  EXPECT_GE(levels.parsed, 1000U);
  EXPECT_EQ(levels.appended, 0U);
  EXPECT_GT(bonus.dictionary.Count(), 50000U);
  for (std::size_t i = 0; i < levels.list.size(); ++i) {
    // Asking for a level makes its records, and a repeated word is logged only at that moment.
    // This loop therefore has to visit every level before the log is checked at the end.
    const auto& level = levels.list[i];
    EXPECT_FALSE(levels.list.tip(i).empty()) << i;
    EXPECT_GE(level.size(), 3U) << i;
    EXPECT_LE(level.size(), 8U) << i;
    for (std::size_t k = 0; k < level.size(); ++k) {
      EXPECT_EQ(level[k].index, static_cast<std::int32_t>(k)) << i;
      // Every level word is also a bonus-dictionary word.
      // Level words are in capitals; the bonus test lower-cases a selection before the lookup.
      EXPECT_TRUE(bonus.dictionary.ContainsKey(core::utf8::toLower(level[k].content, "us")))
          << level[k].content;
    }
  }
  EXPECT_FALSE(log.contains(core::LogLevel::Warning, "level line"));
}

}  // namespace
}  // namespace tessalo::shell
