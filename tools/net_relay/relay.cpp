// The relay's rounds: accept, read, check, send to all.
#include "tools/net_relay/relay.hpp"

#include <array>

#include "arcade/net_demo/wire_format.hpp"
#include "platform/core/log.hpp"

namespace tessalo::tools::relay {

namespace wire = arcade::net_demo;

// Passes commands between clients in a single thread, one polling round at a time. Each round
// accepts newcomers, reads waiting text, queues every valid command for all live clients and then
// sends what is queued. Clients that leave or fail are only marked gone and are erased at the
// round's end, because the steps before hold references and indexes into the list.
core::Result<std::unique_ptr<Relay>> Relay::open(const std::string& host, int port) {
  auto listener = net::TcpListener::listen(host, port);
  if (!listener) return core::fail(listener.error());
  return std::unique_ptr<Relay>(new Relay(std::move(*listener)));
}

void Relay::run(const std::atomic<bool>& stop) {
  while (!stop.load()) step(std::chrono::milliseconds(50));
}

void Relay::step(std::chrono::milliseconds timeout) {
  std::vector<net::PollItem> items;
  items.push_back({listener_.fd()});
  // Item i belongs to clients_[i - 1]. Write readiness is asked for only when text is waiting,
  // since an idle socket is nearly always writable and would end the wait at once.
  for (const auto& c : clients_) items.push_back({c->stream.fd(), !c->unsent.empty()});
  if (net::pollSockets(items, timeout) == 0) return;
  if (items[0].readable) acceptClients();
  // Clients accepted just now were not polled: they are read next round.
  for (std::size_t i = 1; i < items.size(); ++i) {
    Client& c = *clients_[i - 1];
    if (items[i].readable && !c.gone) readFrom(c);
  }
  // This also tries text queued earlier in this round, without waiting for another poll.
  for (const auto& c : clients_) {
    if (!c->gone && !c->unsent.empty()) flush(*c);
  }
  std::erase_if(clients_, [](const std::unique_ptr<Client>& c) { return c->gone; });
}

void Relay::acceptClients() {
  // Takes every waiting connection in one go and ends when accept() gives a stream that isn't
  // open.
  for (;;) {
    net::TcpStream stream = listener_.accept();
    if (!stream.isOpen()) return;
    if (clients_.size() >= kMaxClients) {
      core::Log::warning("[Relay] " + std::to_string(kMaxClients) + " clients already: a new one is turned away");
      continue;  // closed as it goes
    }
    auto c = std::make_unique<Client>();
    c->number = nextNumber_++;
    c->stream = std::move(stream);
    c->stream.setNonBlocking(true);
    core::Log::info("[Relay] client " + std::to_string(c->number) + " joins");
    clients_.push_back(std::move(c));
  }
}

void Relay::readFrom(Client& c) {
  std::array<char, kReadPerRound> buffer;
  auto got = c.stream.receiveSome(buffer);
  if (!got) {
    if (got.code() != net::TcpStream::ReceiveError::WouldBlock) drop(c, "its connection failed (" + got.error() + ")");
    return;
  }
  // Zero bytes mean the peer closed its end in the ordinary way, so this is logged as leaving, not
  // as a fault.
  if (*got == 0) {
    c.gone = true;
    core::Log::info("[Relay] client " + std::to_string(c.number) + " leaves");
    return;
  }
  const net::DelimitedText::Fed fed = c.text.feed({buffer.data(), *got});
  if (fed.noDelimiter && !c.quietNoCommand) fault(c, "sent text without \";\"");
  // Remembering the last read makes a run of reads without a delimiter count as one fault.
  c.quietNoCommand = fed.noDelimiter;
  if (fed.overflowed) fault(c, "sent over " + std::to_string(kMaxPendingText) + " bytes without \";\": dropped");
  for (const std::string& command : fed.messages) take(c, command);
}

void Relay::take(Client& from, const std::string& command) {
  auto move = wire::parseMoveCommand(command);
  if (!move) {
    ++refused_;
    fault(from, "sent a bad command (" + move.error() + ")");
    return;
  }
  // Ids are never removed, so one stays known after the client that first used it has left.
  if (!ids_.contains(move->id)) {
    if (ids_.size() >= kMaxIds) {
      ++refused_;
      if (!quietIdsFull_) core::Log::warning("[Relay] " + std::to_string(kMaxIds) + " ids already: moves of new ids are refused");
      quietIdsFull_ = true;
      return;
    }
    ids_.insert(move->id);
  }
  // Any accepted move re-arms the warning, so each run of refusals is logged once.
  quietIdsFull_ = false;
  // The command is written anew from its parsed values, so clients get one uniform form. The
  // sender gets it too.
  const std::string out = wire::formatMoveCommand(move->id, move->destination);
  ++forwarded_;
  for (const auto& c : clients_) {
    if (c->gone) continue;
    c->unsent += out;
    if (c->unsent.size() > kMaxUnsent) drop(*c, "it reads too slowly");
  }
}

void Relay::fault(Client& c, const std::string& what) {
  ++c.faults;
  if (c.faults <= kLoggedFaultsPerClient) {
    core::Log::warning("[Relay] client " + std::to_string(c.number) + " " + what);
    if (c.faults == kLoggedFaultsPerClient) {
      core::Log::warning("[Relay] client " + std::to_string(c.number) + ": further faults are not logged");
    }
  }
}

void Relay::flush(Client& c) {
  auto sent = c.stream.sendSome(c.unsent);
  if (!sent) {
    drop(c, "a send failed (" + sent.error() + ")");
    return;
  }
  // A send may take only part of the text; the rest stays at the front for a later round.
  c.unsent.erase(0, *sent);
}

void Relay::drop(Client& c, const std::string& why) {
  if (c.gone) return;
  c.gone = true;
  c.unsent.clear();
  core::Log::warning("[Relay] client " + std::to_string(c.number) + " is dropped: " + why);
}

}  // namespace tessalo::tools::relay
