// The movement demo as it is played: the relay and two demos started by the test on 127.0.0.1, each
// paced to real time and bounded; one demo walks its character, the other sees it walk, takes that
// character over and walks it, and the first sees that.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/tcp_socket.hpp"
#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A program of the build started in the background, its output in files; killed if it outlives its
// time.
class Process final {
 public:
  Process(const std::string& name, std::vector<std::string> args, const fs::path& logDir) : logDir_(logDir) {
    fs::create_directories(logDir);
    const std::string program = std::string(TESSALO_BIN_DIR) + "/" + name;
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER=")) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (logDir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (logDir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() { finish(milliseconds(0)); }

  // Waits for the exit at most `within`, then kills; the exit status (128 + signal when killed).
  int finish(milliseconds within) {
    if (pid_ <= 0) return status_;
    const auto end = std::chrono::steady_clock::now() + within;
    int ws = 0;
    while (waitpid(pid_, &ws, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= end) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &ws, 0);
        break;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    pid_ = -1;
    return status_;
  }
  void signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
  }
  bool started() const { return pid_ > 0; }
  std::string err() const { return readFile(logDir_ / "stderr.txt"); }

 private:
  fs::path logDir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

std::string firstMatch(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

TEST(NetDemoE2E, TwoDemosAndTheRelayMoveEachOthersCharacters) {
  const fs::path dir = fs::temp_directory_path() / ("net_demo_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const int port = net::TcpListener::listen("127.0.0.1", 0)->port();
  std::ofstream(dir / "a.json") << R"({"net_demo_port": )" << port << R"(, "net_demo_seed": 1})";
  std::ofstream(dir / "b.json") << R"({"net_demo_port": )" << port << R"(, "net_demo_seed": 2})";
  // (815, 348) is where the start camera sees the ground point (5, 0, 2): A walks its character there,
  // and there B finds it standing and takes it over, then sends it elsewhere.
  std::ofstream(dir / "a.txt") << "wait 2\ntap 815 348\nwait 15\nscreenshot " << (dir / "a.png").string() << "\n";
  std::ofstream(dir / "b.txt") << "wait 9\ntap 815 348\nwait 0.5\ntap 500 560\nwait 7\nscreenshot " << (dir / "b.png").string()
                               << "\n";

  Process relay("tessalo-net-relay", {"--settings", (dir / "a.json").string()}, dir / "relay");
  ASSERT_TRUE(relay.started());
  bool listening = false;
  for (int i = 0; i < 250 && !listening; ++i) {
    listening = net::TcpStream::connect("127.0.0.1", port, milliseconds(200)).ok();
    if (!listening) std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_TRUE(listening) << relay.err();

  auto demo = [&](const char* name) {
    return std::make_unique<Process>(
        "tessalo-arcade",
        std::vector<std::string>{"net-demo", "--headless", "--realtime", "--script", (dir / (std::string(name) + ".txt")).string(),
                                 "--settings", (dir / (std::string(name) + ".json")).string(), "--data-dir",
                                 (dir / (std::string(name) + "_data")).string()},
        dir / name);
  };
  auto a = demo("a");
  auto b = demo("b");
  const int aStatus = a->finish(milliseconds(90000));
  const int bStatus = b->finish(milliseconds(30000));
  relay.signal(SIGTERM);
  EXPECT_EQ(relay.finish(milliseconds(5000)), 0) << relay.err();
  const std::string aLog = a->err();
  const std::string bLog = b->err();
  ASSERT_EQ(aStatus, 0) << aLog;
  ASSERT_EQ(bStatus, 0) << bLog;

  const std::string aId = firstMatch(aLog, R"(this app's character is (\d+))");
  ASSERT_FALSE(aId.empty()) << aLog;
  // A asks, the relay answers both: A's character walks in A and in B.
  EXPECT_NE(aLog.find("character " + aId + " asks to go to (5, 1, 2)"), std::string::npos) << aLog;
  EXPECT_NE(aLog.find("character " + aId + " walks to (5, 1, 2)"), std::string::npos) << aLog;
  EXPECT_NE(bLog.find("character " + aId + " joins"), std::string::npos) << bLog;
  EXPECT_NE(bLog.find("character " + aId + " walks to (5, 1, 2)"), std::string::npos) << bLog;
  // B takes A's character over and walks it; A sees the walk it never asked for.
  EXPECT_NE(bLog.find("this app's character is " + aId), std::string::npos) << bLog;
  const std::string second = firstMatch(bLog, "character " + aId + R"( asks to go to (\([^)]*\)))");
  ASSERT_FALSE(second.empty()) << bLog;
  EXPECT_NE(second, "(5, 1, 2)");
  EXPECT_NE(aLog.find("character " + aId + " walks to " + second), std::string::npos) << aLog;
  EXPECT_EQ(aLog.find("character " + aId + " asks to go to " + second), std::string::npos);
  EXPECT_EQ(aLog.find("ERROR"), std::string::npos) << aLog;
  EXPECT_EQ(bLog.find("ERROR"), std::string::npos) << bLog;
  EXPECT_NE(relay.err().find("client 2 joins"), std::string::npos) << relay.err();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
