// Commands through the relay on loopback: one client sends batches of move commands, the relay checks
// each and sends it on to both clients, and the round ends when the other client has them all. The
// reference copies the same bytes from one socket to two without reading them, in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/net/tcp_socket.hpp"
#include "tools/net_relay/relay.hpp"

namespace {

using namespace tessalo;
using std::chrono::milliseconds;

constexpr int kBatch = 500;

std::string batch() {
  std::string text;
  for (int i = 0; i < kBatch; ++i) text += std::to_string(1 + i % 200) + "|move|" + std::to_string(i % 40 - 20) + "|1|-3;";
  return text;
}

net::TcpStream connectTo(int port) {
  auto s = net::TcpStream::connect("127.0.0.1", port, milliseconds(2000));
  s->setNonBlocking(true);
  return std::move(*s);
}

// Reads what is there; the count of bytes.
std::size_t drain(net::TcpStream& s) {
  char buffer[65536];
  std::size_t total = 0;
  for (;;) {
    auto n = s.receiveSome(buffer);
    if (!n || *n == 0) return total;
    total += *n;
  }
}

void BM_RelayCommands(benchmark::State& state) {
  auto relay = std::move(*tools::relay::Relay::open("127.0.0.1", 0));
  net::TcpStream sender = connectTo(relay->port());
  net::TcpStream watcher = connectTo(relay->port());
  while (relay->clientCount() < 2) relay->step(milliseconds(5));
  const std::string text = batch();
  // The relay writes its own form, the same length here: the watcher waits for as many bytes.
  for (auto _ : state) {
    (void)sender.sendAll(text);
    std::size_t got = 0;
    while (got < text.size()) {
      relay->step(milliseconds(1));
      got += drain(watcher);
      drain(sender);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch);
}
BENCHMARK(BM_RelayCommands)->Unit(benchmark::kMicrosecond);

void BM_BareLoopbackForward(benchmark::State& state) {
  auto listener = std::move(*net::TcpListener::listen("127.0.0.1", 0));
  net::TcpStream sender = connectTo(listener.port());
  net::TcpStream watcher = connectTo(listener.port());
  std::vector<net::TcpStream> accepted;
  while (accepted.size() < 2) {
    net::TcpStream s = listener.accept();
    if (s.isOpen()) {
      s.setNonBlocking(true);
      accepted.push_back(std::move(s));
    }
  }
  const std::string text = batch();
  char buffer[4096];
  for (auto _ : state) {
    (void)sender.sendAll(text);
    std::size_t got = 0;
    while (got < text.size()) {
      std::vector<net::PollItem> items = {{accepted[0].fd()}, {accepted[1].fd()}};
      (void)net::pollSockets(items, milliseconds(1));
      for (auto& from : accepted) {
        auto n = from.receiveSome(buffer);
        if (!n || *n == 0) continue;
        for (auto& to : accepted) (void)to.sendAll({buffer, *n});
      }
      got += drain(watcher);
      drain(sender);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch);
}
BENCHMARK(BM_BareLoopbackForward)->Unit(benchmark::kMicrosecond);

}  // namespace
