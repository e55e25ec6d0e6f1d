// Process start to the first frame, timed from outside: the game headless for one frame against a
// trivial SDL program that opens a window on the same video driver. Both run as fresh processes, so
// the dynamic loader's share counts as a player waits for it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end with the dummy drivers; false when it could not start or failed.
bool runOnce(const std::vector<std::string>& args, long* maxResidentKb) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  *maxResidentKb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  long kb = 0;
  for (auto _ : state) {
    if (!runOnce(args, &kb)) {
      state.SkipWithError("the program failed");
      return;
    }
  }
  state.counters["max_rss_MB"] = static_cast<double>(kb) / 1024.0;
}

void BM_GameFirstFrame(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("tessalo-startup-" + std::to_string(getpid()));
  measure(state, {std::string(TESSALO_BIN_DIR) + "/tessalo", "--headless", "--frames", "1", "--data-dir", data.string()});
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrivialSdlProgram(benchmark::State& state) {
  measure(state, {TESSALO_REFERENCE});
}
BENCHMARK(BM_TrivialSdlProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
