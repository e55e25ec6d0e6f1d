// tessalo-net-relay: the movement demo's relay. `tessalo-net-relay [--host H] [--port P]
// [--settings FILE]`; the settings file is the demo's own (its "net_demo_host" and "net_demo_port").
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "arcade/net_demo/wire_format.hpp"
#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "tools/net_relay/relay.hpp"

namespace {

// Settles an address from several sources, opens the relay there and runs it until a signal sets
// the stop flag. Built-in defaults come first, a settings file may replace them, and the command
// line's host and port win over both. Bad arguments or settings end with status 2, a relay that
// can't open with 1. The signal handler only stores to this flag; the relay reads it between
// rounds.
std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested.store(true); }

int usage(std::ostream& out, int status) {
  out << "usage: tessalo-net-relay [--host HOST] [--port PORT] [--settings FILE]\n"
         "  sends every move command a client sends to every connected client\n"
         "  HOST 127.0.0.1 and PORT 8765 unless given here or as \"net_demo_host\" and \"net_demo_port\" in FILE\n";
  return status;
}

bool readPort(const std::string& text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The number must fill the whole text, so "80x" fails. A value too large for long comes back as
  // its limit and fails the range check. On failure the port keeps its old value.
  if (text.empty() || *end != '\0' || v < 0 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessalo;
  std::string host = arcade::net_demo::kDefaultHost;
  int port = arcade::net_demo::kDefaultPort;
  std::string hostArg;
  std::string portArg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return usage(std::cout, 0);
    // Past the help options each option takes a value, so a last argument standing alone is an
    // error.
    if (i + 1 >= argc) return usage(std::cerr, 2);
    const std::string v = argv[++i];
    if (a == "--host") {
      hostArg = v;
    } else if (a == "--port") {
      portArg = v;
    } else if (a == "--settings") {
      std::ifstream in(v);
      std::stringstream text;
      text << in.rdbuf();
      const auto json = core::parseJson(text.str());
      if (!in || !json || !json->is_object()) {
        std::cerr << "tessalo-net-relay: " << v << " is not a JSON object\n";
        return 2;
      }
      if (json->contains("net_demo_host") && (*json)["net_demo_host"].is_string()) host = (*json)["net_demo_host"];
      if (json->contains("net_demo_port") && (*json)["net_demo_port"].is_number_integer()) {
        port = (*json)["net_demo_port"].get<int>();
      }
    } else {
      return usage(std::cerr, 2);
    }
  }
  // Applied after the loop, so these win even when --settings comes later on the command line.
  if (!hostArg.empty()) host = hostArg;
  if (!portArg.empty() && !readPort(portArg, port)) {
    std::cerr << "tessalo-net-relay: the port is a whole number from 0 to 65535\n";
    return 2;
  }
  auto relay = tools::relay::Relay::open(host, port);
  if (!relay) {
    std::cerr << "tessalo-net-relay: " << relay.error() << "\n";
    return 1;
  }
  // Installed once the relay is open; until then an interrupt has its usual effect and ends the
  // program.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  core::Log::info("[Relay] listening on " + host + ":" + std::to_string((*relay)->port()));
  (*relay)->run(stopRequested);
  core::Log::info("[Relay] stopped after " + std::to_string((*relay)->forwarded()) + " commands");
  return 0;
}
