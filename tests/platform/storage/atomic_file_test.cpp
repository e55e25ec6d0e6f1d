#include "platform/storage/atomic_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::storage {
namespace {

TEST(AtomicFileTest, ReportsWhyAWriteFailed) {
  testing::TempFolder temp;
  std::ofstream(temp.path() / "file") << "x";
  const core::Status written = writeFileAtomic(temp.path() / "file" / "below", "y");
  EXPECT_FALSE(written);
  EXPECT_NE(written.error().find("file"), std::string::npos) << written.error();
}

// Temp files of writers that were killed go at the next start; those of a writer still running, and
// every other file, stay.
TEST(AtomicFileTest, StaleTempFilesOfGoneWritersAreRemoved) {
  testing::TempFolder temp;
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const pid_t parent = ::getppid();  // alive for as long as this test runs
  const std::string goneId = std::to_string(gone), liveId = std::to_string(parent);
  const std::vector<std::string> stale = {".prefs.json.tmp." + goneId + ".0", ".prefs.json.tmp." + goneId + ".7",
                                          ".game_game_data.txt.tmp." + goneId + ".3"};
  const std::vector<std::string> kept = {".prefs.json.tmp." + liveId + ".1", "prefs.json", ".prefs.json.tmp.",
                                         ".prefs.json.tmp.x.1", ".prefs.json.tmp." + goneId, "notes.tmp." + goneId + ".1"};
  for (const auto& name : stale) std::ofstream(temp.path() / name) << "{";
  for (const auto& name : kept) std::ofstream(temp.path() / name) << "{}";
  EXPECT_EQ(removeStaleTempFiles(temp.path()), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(temp.path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(temp.path() / name)) << name;
  EXPECT_EQ(removeStaleTempFiles(temp.path() / "missing"), 0);
}

// A child process rewrites one large file in a loop, alternating two contents, so that most of its time
// is spent writing; it is killed with SIGKILL at varying moments. The file must always be one whole
// content, never a mix or a cut.
TEST(AtomicFileTest, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
  testing::TempFolder temp;
  const std::filesystem::path file = temp.path() / "big.bin";
  constexpr size_t kSize = size_t{2} << 20;
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      const std::string contents[2] = {std::string(kSize, 'a'), std::string(kSize, 'b')};
      bool told = false;
      for (unsigned i = 0;; ++i) {
        if (!writeFileAtomic(file, contents[i % 2])) ::_exit(3);
        if (!told) told = ::write(ready[1], "r", 1) == 1;
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(200 + round * 1300));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

    const auto bytes = readFile(file);
    ASSERT_TRUE(bytes) << bytes.error();
    ASSERT_EQ(bytes->size(), kSize) << "round " << round;
    const char fill = bytes->front();
    EXPECT_TRUE(fill == 'a' || fill == 'b');
    EXPECT_EQ(std::count(bytes->begin(), bytes->end(), fill), static_cast<std::ptrdiff_t>(kSize))
        << "round " << round;
  }
}

}  // namespace
}  // namespace tessalo::storage
