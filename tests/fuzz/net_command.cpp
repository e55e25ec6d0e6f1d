// The movement demo's received text: cut into commands by the receive path's rules (in chunks of the
// demo's buffer size) and each command read as the demo and its relay read it.
#include <cmath>
#include <string>

#include "arcade/net_demo/wire_format.hpp"
#include "platform/net/delimited_text.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo;
  fuzz::quietLogs();
  const std::string_view text = fuzz::text(data, size);
  net::DelimitedText stream(';', 4096);
  for (std::size_t at = 0; at < text.size(); at += 256) {
    const auto fed = stream.feed(text.substr(at, 256));
    if (stream.pending().size() > 4096) fuzz::fail("pending text past its limit");
    for (const std::string& command : fed.messages) {
      if (command.find(';') != std::string::npos) fuzz::fail("a command holds its delimiter");
      const auto move = arcade::net_demo::parseMoveCommand(command);
      if (!move) continue;
      const core::Vector3 d = move->destination;
      for (float v : {d.x, d.y, d.z}) {
        if (!std::isfinite(v) || std::fabs(v) > arcade::net_demo::kMaxCoordinate) fuzz::fail("a coordinate passed unchecked");
      }
      // What the relay sends on reads back as the same move.
      std::string out = arcade::net_demo::formatMoveCommand(move->id, d);
      out.pop_back();
      const auto again = arcade::net_demo::parseMoveCommand(out);
      if (!again || !(*again == *move)) fuzz::fail("the relay's own form does not read back");
    }
  }
  return 0;
}
