// The relay link: connection, receive thread, command queue and pump.
#include "arcade/net_demo/server.hpp"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "arcade/net_demo/characters.hpp"
#include "platform/core/log.hpp"
#include "platform/net/tcp_socket.hpp"

namespace tessalo::arcade::net_demo {

// Carries commands from the relay's connection to the main thread. Start connects and launches a
// reader thread, which feeds each chunk to the incoming text cutter and pushes complete commands
// onto the shared queue; ProcessNext takes them off one by one on the main thread. Only the queue
// and the two atomic flags are shared state that both threads change. The link itself is replaced
// only by Start and Stop, which the reader must not call.
CommandQueue Server::SocketIncoming::commandQueue;

bool CommandQueue::push(std::string command) {
  const std::lock_guard lock(mutex_);
  // Checked under the same lock as the append, so the bound holds exactly.
  if (commands_.size() >= kMaxQueuedCommands) return false;
  commands_.push_back(std::move(command));
  return true;
}

std::optional<std::string> CommandQueue::pop() {
  const std::lock_guard lock(mutex_);
  if (commands_.empty()) return std::nullopt;
  std::string c = std::move(commands_.front());
  commands_.pop_front();
  return c;
}

std::size_t CommandQueue::size() const {
  const std::lock_guard lock(mutex_);
  return commands_.size();
}

void CommandQueue::clear() {
  const std::lock_guard lock(mutex_);
  commands_.clear();
}

std::vector<std::string> ServerMessage::FromString(std::string_view message) {
  std::vector<std::string> out;
  for (;;) {
    // Empty fields are kept: "a||b" gives three, and an empty message gives one empty field.
    const auto bar = message.find('|');
    out.emplace_back(message.substr(0, bar));
    if (bar == std::string_view::npos) return out;
    message.remove_prefix(bar + 1);
  }
}

void Server::SocketIncoming::received(std::string_view chunk) {
  const net::DelimitedText::Fed fed = commands.feed(chunk);
  if (fed.noDelimiter) {
    if (!quietNoCommand_) core::Log::info("Server", "No command received");
    quietNoCommand_ = true;
  } else {
    quietNoCommand_ = false;
  }
  if (fed.overflowed) {
    core::Log::warning("[Server] over " + std::to_string(kMaxPendingText) +
                       " bytes without \";\" from the relay: that text is dropped");
  }
  for (const std::string& command : fed.messages) {
    if (commandQueue.push(command)) {
      quietFullQueue_ = false;
    } else if (!quietFullQueue_) {
      quietFullQueue_ = true;
      core::Log::warning("[Server] " + std::to_string(kMaxQueuedCommands) +
                         " commands wait already: commands from the relay are dropped until there is room");
    }
  }
}

namespace {

// Lives on the heap so that the reader's raw pointer stays valid when ownership moves. It has to
// go through Stop, since destroying a thread that is still joinable terminates the program.
struct Link final {
  net::TcpStream stream;
  Server::SocketIncoming incoming;
  std::atomic<bool> stopping{false};
  std::atomic<bool> receiving{false};
  std::thread reader;

  void read() {
    for (;;) {
      auto got = stream.receiveSome(incoming.buffer);
      // Tested before the result, so that the shutdown made by Stop is not logged as a failure.
      if (stopping.load()) break;
      if (!got) {
        core::Log::warning("[Server] the connection to the relay failed (" + got.error() + "); nothing more is received");
        break;
      }
      if (*got == 0) {
        core::Log::warning("[Server] the relay closed the connection; nothing more is received");
        break;
      }
      incoming.received({incoming.buffer.data(), *got});
    }
    receiving.store(false);
  }
};

std::unique_ptr<Link>& link() {
  static std::unique_ptr<Link> l;
  return l;
}

}  // namespace

core::Status Server::Start(const std::string& host, int port, std::chrono::milliseconds timeout) {
  Stop();
  auto stream = net::TcpStream::connect(host, port, timeout);
  if (!stream) return core::fail(stream.error());
  auto l = std::make_unique<Link>();
  l->stream = std::move(*stream);
  // Set before the thread starts; set later, it could overwrite the false of a reader that has
  // already ended.
  l->receiving.store(true);
  Link* raw = l.get();
  l->reader = std::thread([raw] { raw->read(); });
  link() = std::move(l);
  return {};
}

bool Server::Write(const ServerMessage& message) {
  Link* l = link().get();
  if (l == nullptr) {
    core::Log::warning("[Server] not connected to a relay: the request is lost");
    return false;
  }
  if (auto sent = l->stream.sendAll(message.BuildMessage()); !sent) {
    core::Log::warning("[Server] the request could not be sent (" + sent.error() + ")");
    return false;
  }
  return true;
}

bool Server::ProcessNext() {
  auto command = SocketIncoming::commandQueue.pop();
  // The lock is released by now, so the reader can go on queueing while the command is handled.
  if (!command) return false;
  MovementMessage::Process(*command);
  return true;
}

void Server::Stop() {
  std::unique_ptr<Link> l = std::move(link());
  if (l) {
    l->stopping.store(true);
    // Wakes a reader blocked in receiveSome; without it the join could wait for the relay
    // indefinitely.
    l->stream.shutdown();
    if (l->reader.joinable()) l->reader.join();
  }
  // Cleared after the join, when the old reader can push nothing more.
  SocketIncoming::commandQueue.clear();
}

// Stays true after the relay closes the connection, until Stop; receiving() tells the difference.
bool Server::connected() { return link() != nullptr; }

bool Server::receiving() { return link() != nullptr && link()->receiving.load(); }

}  // namespace tessalo::arcade::net_demo
