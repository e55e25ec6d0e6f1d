/*
 * Checks how a resource path becomes a file: the exact name first, then the name with each
 * extension in turn, and no result for folders or paths that lead outside. Tests on the fixture
 * start from a temporary folder filled beforehand, with a folder object looking into it. The last
 * test works on the process-wide current folder instead and puts the old one back.
 */
#include "platform/resources/resource_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::resources {
namespace {

namespace fs = std::filesystem;

class ResourceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"exact", "both.bytes", "both.txt", "text.txt", "text.json", "only.json",
                             "Localizations/tus.json", "Sprites/coin.png", "dir.txt/inner"}) {
      put(name, name);
    }
    fs::create_directories(temp.path() / "folder");
  }

  void put(const std::string& name, const std::string& bytes) {
    const fs::path p = temp.path() / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  storage::testing::TempFolder temp;
  // Built from temp, so it must stay declared after it.
  ResourceFolder folder{temp.path()};
};

TEST_F(ResourceFolderTest, FindsTheExactNameThenEachExtensionInOrder) {
  struct Case {
    const char* path;
    const char* expected;  // nullptr: missing
  };
  // With both.bytes and both.txt present the first wins, and text.txt beats text.json, which fixes
  // the order as .bytes, .txt, .json.
  const Case cases[] = {
      {"exact", "exact"},
      {"both", "both.bytes"},
      {"text", "text.txt"},
      {"only", "only.json"},
      {"only.json", "only.json"},
      {"Localizations/tus", "Localizations/tus.json"},
      {"/Localizations/tus", "Localizations/tus.json"},
      {"Sprites/coin", nullptr},  // not an asset extension
      {"missing", nullptr},
      {"folder", nullptr},  // a folder is no resource
      {"dir", nullptr},     // nor a folder named like a text file
      {"", nullptr},
      {"../outside", nullptr},
      {"//etc/passwd", nullptr},
  };
  for (const auto& c : cases) {
    const auto found = folder.find(c.path);
    if (c.expected) {
      ASSERT_TRUE(found.has_value()) << c.path;
      EXPECT_EQ(*found, temp.path() / c.expected) << c.path;
    } else {
      EXPECT_FALSE(found.has_value()) << c.path;
      EXPECT_FALSE(folder.loadBytes(c.path).has_value()) << c.path;
    }
  }
  EXPECT_EQ(folder.find("Sprites/coin", {".png"}), temp.path() / "Sprites/coin.png");
}

TEST_F(ResourceFolderTest, TextDropsAByteOrderMarkAndBytesKeepEverything) {
  // The length of 6 is given because the data holds a zero byte, where a plain C string would end
  // after three.
  const std::string binary("\xEF\xBB\xBF\x00\x01\xFF", 6);
  put("Config.json", "\xEF\xBB\xBF{\"init_coins\": 300}");
  put("lus.bytes", binary);
  EXPECT_EQ(folder.loadText("Config"), "{\"init_coins\": 300}");
  EXPECT_EQ(folder.loadBytes("Config"), "\xEF\xBB\xBF{\"init_coins\": 300}");
  EXPECT_EQ(folder.loadBytes("lus"), binary);
}

TEST(ResourceFolderCurrentTest, DefaultsToTheFolderNextToTheProgram) {
  EXPECT_EQ(ResourceFolder::defaultPath(), fs::path(TESSALO_BIN_DIR) / "resources");
  const fs::path saved = ResourceFolder::current().root();
  ResourceFolder::setCurrent("/some/where");
  EXPECT_EQ(ResourceFolder::current().root(), fs::path("/some/where"));
  ResourceFolder::setCurrent(saved);
}

}  // namespace
}  // namespace tessalo::resources
