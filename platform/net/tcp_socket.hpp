// TCP over IPv4 on POSIX sockets: a stream (client or accepted), a listener, and a wait on several.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"

namespace tessalo::net {

// One connected stream. Move-only; closing happens when it goes. Sends never raise SIGPIPE: a peer that
// is gone is an error result. One thread may block in receiveSome while another calls shutdown.
class TcpStream final {
 public:
  TcpStream() = default;
  explicit TcpStream(int fd) : fd_(fd) {}
  ~TcpStream();
  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  // `host` is a dotted IPv4 address or a name that resolves to one; gives up after `timeout`.
  static core::Result<TcpStream> connect(const std::string& host, int port, std::chrono::milliseconds timeout);

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Every byte, blocking (or waiting for room on a non-blocking stream).
  core::Status sendAll(std::string_view bytes);
  // What the stream takes now without waiting on a non-blocking stream; 0 when it takes nothing.
  core::Result<std::size_t> sendSome(std::string_view bytes);
  // Up to `into.size()` bytes: the count, 0 when the peer has closed; a non-blocking stream with
  // nothing to read gives the failure code WouldBlock.
  enum class ReceiveError { None, WouldBlock, Failed };
  core::Result<std::size_t, ReceiveError> receiveSome(std::span<char> into);

  void setNonBlocking(bool nonBlocking);
  // Ends both directions: a receive blocked on another thread returns (0 bytes). The descriptor stays
  // until close.
  void shutdown();
  void close();

 private:
  int fd_ = -1;
};

// A listening socket. Port 0 takes any free port; port() tells which.
class TcpListener final {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(TcpListener&& other) noexcept;
  TcpListener& operator=(TcpListener&& other) noexcept;
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  static core::Result<TcpListener> listen(const std::string& host, int port, int backlog = 64);

  int port() const { return port_; }
  int fd() const { return fd_; }
  // A waiting connection, non-blocking: a closed stream when none waits.
  TcpStream accept();

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Waits up to `timeout` for any of the descriptors to be ready; fills in what each is ready for.
struct PollItem final {
  int fd = -1;
  bool wantWrite = false;
  bool readable = false;  // also set at the peer's close or an error, so that a read tells which
  bool writable = false;
};
// The number ready (0 after the timeout).
int pollSockets(std::vector<PollItem>& items, std::chrono::milliseconds timeout);

}  // namespace tessalo::net
