// Resource paths joined from a folder and names, and JSON files in the private folder.
#include "common/file_manager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::common {
namespace {

TEST(FileManager, JoinsThePathAndEveryArgumentWithSlashes) {
  // The enum value supplies the folder segment, here "Prefabs", so it joins exactly as the literal
  // folder strings below do.
  EXPECT_EQ(FileManager::JoinResourcePath(FileManager::Resource::prefabs, "Pre_CoinSpawner"),
            "Prefabs/Pre_CoinSpawner");
  EXPECT_EQ(FileManager::JoinResourcePath("Levels", std::string("l"), 3), "Levels/l/3");
  // A null argument still adds its slash and an empty segment, and so does an empty optional in
  // the middle, which leaves two slashes in a row. With no further arguments no slash is added.
  EXPECT_EQ(FileManager::JoinResourcePath("Prefabs", nullptr), "Prefabs/");
  EXPECT_EQ(FileManager::JoinResourcePath("Prefabs", std::optional<std::string>{}, "x"), "Prefabs//x");
  EXPECT_EQ(FileManager::JoinResourcePath("Prefabs"), "Prefabs");
}

TEST(FileManager, LoadsATemplateByItsJoinedPathAndLogsThePath) {
  engine::Engine engine;
  // Registered under the full joined path, because that string is the key the load looks up.
  engine::Templates::add("Prefabs/Pre_CoinSpawner", [](engine::GameObject* parent) {
    return engine::GameObject::create("Pre_CoinSpawner", parent);
  });
  core::LogCapture log;
  const auto found =
      FileManager::LoadResource<TemplateResource>(FileManager::Resource::prefabs, "Pre_CoinSpawner");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, "Prefabs/Pre_CoinSpawner");
  // The path is logged at Error level even though the load succeeded, so an error line alone does
  // not mean a missing resource.
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "Load Path : Prefabs/Pre_CoinSpawner"));
  auto* copy = found->Instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Pre_CoinSpawner(Clone)");

  // An unregistered path gives an empty result, and its path is logged all the same.
  EXPECT_FALSE(FileManager::LoadResource<TemplateResource>(FileManager::Resource::prefabs, "Missing"));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "Load Path : Prefabs/Missing"));
}

// Points the private folder at a fresh temporary directory for each test, then puts the previous
// root back before deleting the directory.
class PrivateFileTest : public ::testing::Test {
 protected:
  PrivateFileTest() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessalo-files-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    previous_ = storage::PrivateFolder::current().root();
    storage::PrivateFolder::setCurrent(root_);
  }
  ~PrivateFileTest() override {
    storage::PrivateFolder::setCurrent(previous_);
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void put(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end of
    // the statement, so a following load sees the whole file.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

TEST_F(PrivateFileTest, SavedJsonReadsBack) {
  const std::map<std::string, int> data = {{"gold", 3}, {"hint", 1}};
  ASSERT_TRUE(FileManager::SaveFile(FileManager::pathGoldQuadPoint, data));
  EXPECT_EQ(FileManager::LoadFile(FileManager::pathGoldQuadPoint, std::map<std::string, int>{}), data);
  ASSERT_TRUE(FileManager::ClearFile(FileManager::pathGoldQuadPoint));
  // Clearing truncates the file but leaves it in place; file_size would throw if it were gone.
  EXPECT_EQ(std::filesystem::file_size(root_ / FileManager::pathGoldQuadPoint), 0u);
}

TEST_F(PrivateFileTest, MissingEmptyOrDamagedFilesGiveTheDefault) {
  const std::vector<int> fallback = {7};
  struct Case {
    const char* name;
    // No value means that no file is written, while an empty string writes a file of zero bytes.
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"not JSON", "[1, 2"},
      {"JSON of another type", R"({"a": 1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("case_") + c.name + ".txt";
    if (c.bytes) put(name, *c.bytes);
    EXPECT_EQ(FileManager::LoadFile(name, fallback), fallback);
    // Holds for the missing case too, so a load that falls back to the default also creates the
    // file.
    EXPECT_TRUE(std::filesystem::exists(root_ / name));
  }
  // The three leading bytes are a UTF-8 byte order mark, which has to be skipped before the JSON
  // is parsed.
  put("good.txt", "\xEF\xBB\xBF[1, 2]");
  EXPECT_EQ(FileManager::LoadFile("good.txt", fallback), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tessalo::common
