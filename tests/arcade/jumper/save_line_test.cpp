// The jumper's save line: its encoding, the fallbacks for damaged files, and the file it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/file_manager.hpp"
#include "platform/core/base64.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::arcade::jumper {
namespace {

// Checks the one-line save format in both directions, through text alone and through a real file.
// The fields live in static members of Data_Manager, so each test starts and ends with a reset and
// uses set to put known values there. Reading back follows a reset or a change of those values, so
// a match can only come from the text that was read.
class SaveLineTest : public ::testing::Test {
 protected:
  void SetUp() override { Data_Manager::reset(); }
  void TearDown() override { Data_Manager::reset(); }
  static void set(const std::string& name, const std::string& hash, int score) {
    Data_Manager::Player_Name = name;
    Data_Manager::Player_Hash = hash;
    Data_Manager::High_Score = score;
  }
};

TEST_F(SaveLineTest, TheLineIsBase64OfNameHashAndScoreAndReadsBack) {
  set("Ann", "Your hash", 120);
  // "Ann|Your hash|120" is 17 bytes: five groups of three and two left over, hence 24 characters
  // with one "=" at the end, then the line break.
  EXPECT_EQ(File_Manager::saveLine(), "QW5ufFlvdXIgaGFzaHwxMjA=\n");
  set("Zoë 東", "Your hash", -7);
  const std::string line = File_Manager::saveLine();
  // The last character is the line break, which is not part of the Base64 text.
  EXPECT_EQ(core::base64Decode(line.substr(0, line.size() - 1)), "Zoë 東|Your hash|-7");
  Data_Manager::reset();
  EXPECT_EQ(File_Manager::applySaveText(line), SaveRead::Applied);
  EXPECT_EQ(Data_Manager::Player_Name, "Zoë 東");
  EXPECT_EQ(Data_Manager::Player_Hash, "Your hash");
  EXPECT_EQ(Data_Manager::High_Score, -7);
}

TEST_F(SaveLineTest, DamagedFilesFallBackWithoutACrash) {
  const std::string b64 = core::base64Encode("Bo|h|55");
  // The last three fields show how much survives. Reset empties all of them; NotBase64 leaves the
  // old values alone; BadNumber takes over name and hash but keeps the old score of 9, as in
  // "Bo|h|lots".
  const struct {
    const char* what;
    std::string text;
    SaveRead read;
    const char* name;
    const char* hash;
    int score;
  } cases[] = {
      {"the line without its break", core::base64Encode("Bo|h|55"), SaveRead::Applied, "Bo", "h", 55},
      {"a Windows line break", b64 + "\r\n", SaveRead::Applied, "Bo", "h", 55},
      {"sign and spaces around the score", core::base64Encode("Bo|h| +55 ") + "\n", SaveRead::Applied, "Bo", "h", 55},
      {"an empty file", "", SaveRead::Reset, "", "", 0},
      {"two lines", b64 + "\n" + b64 + "\n", SaveRead::Reset, "", "", 0},
      {"two parts", core::base64Encode("Bo|55") + "\n", SaveRead::Reset, "", "", 0},
      {"four parts", core::base64Encode("Bo|h|55|9") + "\n", SaveRead::Reset, "", "", 0},
      {"not Base64", "%%%not base64%%%\n", SaveRead::NotBase64, "Old", "old hash", 9},
      {"a score that is no number", core::base64Encode("Bo|h|lots") + "\n", SaveRead::BadNumber, "Bo", "h", 9},
      {"a score past an int", core::base64Encode("Bo|h|99999999999") + "\n", SaveRead::BadNumber, "Bo", "h", 9},
      {"a bare sign", core::base64Encode("Bo|h|-") + "\n", SaveRead::BadNumber, "Bo", "h", 9},
  };
  // Old values are put in before each case, so that "left alone" and "emptied" can be told apart.
  for (const auto& c : cases) {
    set("Old", "old hash", 9);
    EXPECT_EQ(File_Manager::applySaveText(c.text), c.read) << c.what;
    EXPECT_EQ(Data_Manager::Player_Name, c.name) << c.what;
    EXPECT_EQ(Data_Manager::Player_Hash, c.hash) << c.what;
    EXPECT_EQ(Data_Manager::High_Score, c.score) << c.what;
  }
}

TEST_F(SaveLineTest, TheFileIsReplacedWholeAndAMissingFileChangesNothing) {
  const auto root = std::filesystem::temp_directory_path() / ("jumper_save_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  storage::PrivateFolder::setCurrent(root);
  set("Kept", "k", 3);
  File_Manager::Get_Info();  // no file yet
  EXPECT_EQ(Data_Manager::Player_Name, "Kept");
  EXPECT_EQ(Data_Manager::High_Score, 3);
  // The counter is not set to zero here, so only a lower limit can be checked.
  EXPECT_GE(File_Manager::keepAwakeRequests(), 1);

  set("Ann", "Your hash", 120);
  ASSERT_TRUE(File_Manager::Save_Info());
  EXPECT_EQ(storage::PrivateFolder::current().readAll(File_Manager::kFileName), "QW5ufFlvdXIgaGFzaHwxMjA=\n");
  // Only the save file is left behind: the write went through a temporary file renamed over it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
  // Without this, the values just saved would still be in memory and the read would prove nothing.
  Data_Manager::reset();
  File_Manager::Get_Info();
  EXPECT_EQ(Data_Manager::Player_Name, "Ann");
  EXPECT_EQ(Data_Manager::High_Score, 120);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tessalo::arcade::jumper
