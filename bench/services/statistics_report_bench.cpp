// The main thread's cost of the statistics report: one due report (build the record, scramble it, start
// the request) and one frame's poll while a request is on the wire, each beside an empty frame of the
// same engine as the reference.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/app/settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/net/http_client.hpp"
#include "services/config/game_config.hpp"
#include "services/report/facebook_model.hpp"

namespace {

using namespace tessalo;

// Nothing listens on the discard port of loopback: the request is refused at once, off the main thread.
constexpr const char* kServer = "http://127.0.0.1:9";

void useSources() {
  services::FacebookModel::sources = {[] { return 41; }, [] { return 1250; }, [] { return "en"; },
                                      [] { return "1.7.0"; }, [] { return "desktop x86_64"; }};
}

// Reference: one frame of an engine holding only the report component.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine world;
  engine::GameObject::create("FacebookModel")->addComponent<services::FacebookModel>();
  world.step(1.0 / 60.0);
  for (auto _ : state) world.step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

// Build and scramble the record alone.
void BM_BuildAndScramble(benchmark::State& state) {
  useSources();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        services::FacebookModel::encrypt(services::FacebookModel::UserInfoReport("Guest_1", "update")));
  }
}
BENCHMARK(BM_BuildAndScramble);

// One due call: build, scramble, start the request (its worker thread included). Frames between
// iterations, untimed, let the requests end.
void BM_DueReport(benchmark::State& state) {
  useSources();
  app::Settings::global().setString(services::FacebookModel::kServerSetting, kServer);
  services::GameConfig::sync_every_x = 1;
  engine::Engine world;
  auto* report = engine::GameObject::create("FacebookModel")->addComponent<services::FacebookModel>();
  world.step(1.0 / 60.0);
  for (auto _ : state) {
    report->SynchronizeData();
    state.PauseTiming();
    while (report->requestsInFlight() > 0) world.step(1.0 / 60.0);
    state.ResumeTiming();
  }
  app::Settings::global().remove(services::FacebookModel::kServerSetting);
}
BENCHMARK(BM_DueReport);

// One frame while a request is in flight: the poll of the waiting routine on top of the empty frame.
void BM_FrameWithRequestInFlight(benchmark::State& state) {
  engine::Engine world;
  auto* report = engine::GameObject::create("FacebookModel")->addComponent<services::FacebookModel>();
  // A loopback socket that listens and never answers keeps the request on the wire; frames of no game
  // time keep the 3 s wait from ending it.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    state.SkipWithError("no loopback socket");
    ::close(listener);
    return;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  report->startRoutine(report->HttpGet(url, [](const auto&) {}));
  world.step(0.0);
  for (auto _ : state) world.step(0.0);
  if (report->requestsInFlight() != 1) state.SkipWithError("the request ended during the measurement");
  ::close(listener);
}
BENCHMARK(BM_FrameWithRequestInFlight);

}  // namespace
