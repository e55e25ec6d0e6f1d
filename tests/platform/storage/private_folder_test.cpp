/*
 * Exercises a file store confined to one root folder: how names become paths, how bytes and text
 * are written and read back, how writes replace files or fail, and where the default root lies.
 * The fixture gives every test of the store a fresh root inside a temporary folder. Many checks
 * also look at the disk through std::filesystem, so a wrong result can't hide behind the store's
 * own answers. The last test works on environment variables alone and puts them back when it ends.
 */
#include "platform/storage/private_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::storage {
namespace {

namespace fs = std::filesystem;

class PrivateFolderTest : public ::testing::Test {
 protected:
  // Must stay first: members are built in declaration order, root needs temp.path() and folder
  // needs root. Destruction runs in reverse, so the temporary folder outlives the store.
  testing::TempFolder temp;
  fs::path root = temp.path() / "data";
  PrivateFolder folder{root};
};

TEST_F(PrivateFolderTest, NamesStayInsideTheFolder) {
  struct Case {
    const char* name;
    const char* expected;  // nullptr: refused
  };
  // One leading slash is dropped and the rest is taken relative to the root. "//etc/passwd" still
  // has a slash left, and joining an absolute path with the root would discard the root. Two dots
  // count only as a whole path part, so "x..y.txt" is an ordinary name, while "a/.." is refused.
  const Case cases[] = {
      {"/game_game_data.txt", "game_game_data.txt"},
      {"config_online.json", "config_online.json"},
      {"/Resources/config_online.json", "Resources/config_online.json"},
      {"/x..y.txt", "x..y.txt"},
      {"", nullptr},
      {"/", nullptr},
      {"//etc/passwd", nullptr},
      {"..", nullptr},
      {"/../escape.txt", nullptr},
      {"a/../../escape.txt", nullptr},
      {"a/..", nullptr},
  };
  for (const auto& c : cases) {
    const auto path = folder.resolve(c.name);
    if (c.expected) {
      ASSERT_TRUE(path) << c.name << ": " << path.error();
      EXPECT_EQ(*path, root / c.expected) << c.name;
    } else {
      EXPECT_FALSE(path) << c.name;
      EXPECT_NE(path.error().find("refused"), std::string::npos) << c.name;
      // Each operation has to refuse the name by itself, not just resolve().
      EXPECT_FALSE(folder.writeAll(c.name, "x")) << c.name;
      EXPECT_FALSE(folder.readAll(c.name)) << c.name;
      EXPECT_FALSE(folder.remove(c.name)) << c.name;
    }
  }
  // The root is temp/data, so one step up from it is exactly where an escaped write would have
  // landed.
  EXPECT_FALSE(fs::exists(temp.path() / "escape.txt"));
}

TEST_F(PrivateFolderTest, ReadsWithAndWithoutByteOrderMark) {
  struct Case {
    ByteOrderMark bom;
    std::string text;
    std::string bytesOnDisk;
  };
  const Case cases[] = {
      {ByteOrderMark::With, "{\"level\":3}", "\xEF\xBB\xBF{\"level\":3}"},
      {ByteOrderMark::Without, "şğı", "şğı"},
      {ByteOrderMark::With, "", "\xEF\xBB\xBF"},
      // Only the one mark the writer added comes off; a second belongs to the text.
      {ByteOrderMark::With, "\xEF\xBB\xBFx", "\xEF\xBB\xBF\xEF\xBB\xBFx"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(folder.writeText("/save.txt", c.text, c.bom));
    EXPECT_EQ(folder.readAll("/save.txt"), c.bytesOnDisk);
    EXPECT_EQ(folder.readText("/save.txt"), c.text);
  }
  // Two of the three mark bytes are not a mark, so nothing is stripped.
  EXPECT_EQ(stripByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

TEST_F(PrivateFolderTest, WritesReplaceWholeFilesAndLeaveNoTempFiles) {
  EXPECT_FALSE(folder.exists("/a.txt"));
  EXPECT_FALSE(folder.readAll("/a.txt"));
  // The long text goes first so that an overwrite without truncation would leave x's behind
  // "short".
  ASSERT_TRUE(folder.writeAll("/a.txt", std::string(5000, 'x')));
  ASSERT_TRUE(folder.writeAll("/a.txt", "short"));
  EXPECT_EQ(folder.readAll("/a.txt"), "short");
  // Nothing has created "sub" before, so the write makes the parent folder itself.
  ASSERT_TRUE(folder.writeAll("/sub/b.txt", "b"));
  EXPECT_TRUE(folder.exists("/sub/b.txt"));
  EXPECT_FALSE(folder.exists("/sub"));  // a folder is not a file

  ASSERT_TRUE(folder.createEmpty("/a.txt"));
  EXPECT_EQ(folder.readAll("/a.txt"), "");
  ASSERT_TRUE(folder.createEmpty("/new.txt"));
  EXPECT_TRUE(folder.exists("/new.txt"));

  EXPECT_TRUE(folder.remove("/a.txt"));
  EXPECT_FALSE(folder.exists("/a.txt"));
  // Removing a file that does not exist counts as success.
  EXPECT_TRUE(folder.remove("/never-there.txt"));

  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

TEST_F(PrivateFolderTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(folder.writeAll("/keep.txt", "old"));
  // A folder in place of the file: the rename cannot replace it.
  fs::create_directories(root / "blocked.txt" / "inner");
  EXPECT_FALSE(folder.writeAll("/blocked.txt", "new"));
  EXPECT_TRUE(fs::is_directory(root / "blocked.txt"));
  // A file in place of the parent folder.
  EXPECT_FALSE(folder.writeAll("/keep.txt/child.txt", "new"));
  EXPECT_EQ(folder.readAll("/keep.txt"), "old");
}

// Saves one environment variable and restores it on scope exit, even when an assertion returns
// early, so later tests in the process see the old environment.
class EnvironmentGuard final {
 public:
  explicit EnvironmentGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvironmentGuard() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty optional means the variable was unset, which the destructor restores with unsetenv
  // rather than by setting an empty value.
  std::optional<std::string> saved_;
};

TEST(PrivateFolderDefaultTest, FollowsTheXdgDataDirectory) {
  EnvironmentGuard xdg("XDG_DATA_HOME");
  EnvironmentGuard home("HOME");
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  // A relative XDG path is ignored in favour of HOME, and with neither variable the result is a
  // relative folder.
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/tessalo"},
      {nullptr, "/home/p", "/home/p/.local/share/tessalo"},
      {"relative/data", "/home/p", "/home/p/.local/share/tessalo"},
      {"", "/home/p", "/home/p/.local/share/tessalo"},
      {nullptr, nullptr, "tessalo"},
  };
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(PrivateFolder::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace tessalo::storage
