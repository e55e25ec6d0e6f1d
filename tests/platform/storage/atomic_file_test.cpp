#include "platform/storage/atomic_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/system_calls.hpp"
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

// Every call the atomic write makes goes through the recorder, named by what it acts on: "write file",
// "sync folder", "rename"... A failing call can be picked by its name.
class CallRecorder {
 public:
  CallRecorder() : guard_(kCalls) { active_ = this; }
  ~CallRecorder() { active_ = nullptr; }

  std::vector<std::string> calls;
  std::string failing;  // the call that fails with EIO, if any

 private:
  static CallRecorder& self() { return *active_; }
  // Folders are opened to be synced; anything else opened is the temp file.
  static std::string what(int fd) { return self().names_.count(fd) ? self().names_[fd] : "unknown"; }
  static bool record(const std::string& call) {
    self().calls.push_back(call);
    if (call != self().failing) return true;
    errno = EIO;
    return false;
  }
  static int open(const char* path, int flags, mode_t mode) {
    const std::string kind = (flags & O_DIRECTORY) ? "folder" : "file";
    if (!record("open " + kind)) return -1;
    const int fd = posixSystemCalls().open(path, flags, mode);
    if (fd >= 0) self().names_[fd] = kind;
    return fd;
  }
  static ssize_t write(int fd, const void* bytes, std::size_t size) {
    if (!record("write " + what(fd))) return -1;
    return posixSystemCalls().write(fd, bytes, size);
  }
  static int fsync(int fd) { return record("sync " + what(fd)) ? posixSystemCalls().fsync(fd) : -1; }
  static int close(int fd) {
    const bool ok = record("close " + what(fd));
    posixSystemCalls().close(fd);
    self().names_.erase(fd);
    return ok ? 0 : -1;
  }
  static int rename(const char* from, const char* to) {
    return record("rename") ? posixSystemCalls().rename(from, to) : -1;
  }
  static int unlink(const char* path) { return record("unlink") ? posixSystemCalls().unlink(path) : -1; }

  static constexpr SystemCalls kCalls{open, write, fsync, close, rename, unlink};
  static inline CallRecorder* active_ = nullptr;
  std::map<int, std::string> names_;
  ScopedSystemCalls guard_;
};

// The new content reaches the disk before the rename makes it the file, and the folder entry after:
// a power cut at any point then leaves the old file or the new one. A failing step stops the write
// before the rename and keeps the old file.
TEST(AtomicFileTest, SyncsTheDataBeforeTheRenameAndTheFolderAfter) {
  testing::TempFolder temp;
  const std::filesystem::path file = temp.path() / "prefs.json";
  std::ofstream(file) << "old";
  {
    CallRecorder recorder;
    ASSERT_TRUE(writeFileAtomic(file, "new"));
    const std::vector<std::string> expected = {"open file",  "write file",  "sync file",  "close file",
                                               "rename",     "open folder", "sync folder", "close folder"};
    EXPECT_EQ(recorder.calls, expected);
  }
  EXPECT_EQ(*readFile(file), "new");

  const struct {
    const char* failing;
    std::vector<std::string> calls;
  } failures[] = {
      {"write file", {"open file", "write file", "close file", "unlink"}},
      {"sync file", {"open file", "write file", "sync file", "close file", "unlink"}},
      {"close file", {"open file", "write file", "sync file", "close file", "unlink"}},
      {"rename", {"open file", "write file", "sync file", "close file", "rename", "unlink"}},
  };
  for (const auto& failure : failures) {
    CallRecorder recorder;
    recorder.failing = failure.failing;
    const core::Status written = writeFileAtomic(file, "lost");
    EXPECT_FALSE(written) << failure.failing;
    EXPECT_EQ(recorder.calls, failure.calls) << failure.failing;
    EXPECT_EQ(*readFile(file), "new") << failure.failing;
  }
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "a temp file was left";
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
