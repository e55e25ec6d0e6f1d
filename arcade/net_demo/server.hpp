// The demo's link to its relay: one TCP connection, a receive thread that cuts the stream into commands
// and queues them under a lock, and the main thread's pump that handles one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "arcade/net_demo/wire_format.hpp"
#include "platform/core/result.hpp"
#include "platform/net/delimited_text.hpp"

namespace tessalo::arcade::net_demo {

// Bounds against a peer that floods: waiting text, queued commands, characters.
inline constexpr std::size_t kMaxPendingText = 4096;
inline constexpr std::size_t kMaxQueuedCommands = 256;
inline constexpr std::size_t kMaxCharacters = 256;

// Complete commands between the receive thread and the main thread; every operation takes the one
// lock for itself alone. Full at kMaxQueuedCommands: a push then fails.
class CommandQueue final {
 public:
  bool push(std::string command);
  std::optional<std::string> pop();
  std::size_t size() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> commands_;
};

// A message to the relay.
class ServerMessage {
 public:
  virtual ~ServerMessage() = default;
  virtual std::string BuildMessage() const = 0;
  // The message's fields, split at every "|".
  static std::vector<std::string> FromString(std::string_view message);
};

class MovementMessage final : public ServerMessage {
 public:
  MovementMessage(int playerId, IntVector3 to) : playerId_(playerId), destination(to) {}
  std::string BuildMessage() const override { return formatMoveCommand(playerId_, destination.vector3); }
  // Handles one received command on the main thread: the character of its id (made if new) walks
  // to its point. A command that does not read is logged and dropped.
  static void Process(std::string_view command);

 private:
  int playerId_;

 public:
  IntVector3 destination;
};

class Server final {
 public:
  // What one receive owns: its buffer and the text not yet cut into commands; the queue is shared.
  struct SocketIncoming final {
    static constexpr int BufferSize = 256;
    std::array<char, BufferSize> buffer{};
    net::DelimitedText commands{';', kMaxPendingText};
    static CommandQueue commandQueue;

    // One chunk as the receive thread got it: its complete commands queued, its faults logged once
    // each (a run of chunks without ";" is one, a run of refusals of a full queue is one).
    void received(std::string_view chunk);

   private:
    bool quietNoCommand_ = false;
    bool quietFullQueue_ = false;
  };

  // Connects (waiting at most `timeout`) and starts the receive thread; on a failure the demo runs
  // without a relay and every later request fails.
  static core::Status Start(const std::string& host, int port, std::chrono::milliseconds timeout);
  // Sends the message's text, blocking; false (logged) when there is no connection or the send fails.
  static bool Write(const ServerMessage& message);
  // Handles the oldest queued command, if any; true when one was handled.
  static bool ProcessNext();
  // Ends the connection and joins the receive thread; the queue is emptied.
  static void Stop();
  static bool connected();
  // The receive thread still reads (false once the relay closed the connection or it failed).
  static bool receiving();
};

}  // namespace tessalo::arcade::net_demo
