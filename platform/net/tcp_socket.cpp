// TCP streams and listeners on POSIX sockets.
#include "platform/net/tcp_socket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tessalo::net {

namespace {

// Wraps POSIX TCP sockets in move-only owners that turn errno into result messages. Connecting and
// listening both turn host and port into an IPv4 address first, then put the new descriptor into
// an owner before any further step, so an early error return closes it. Moved-from and closed
// objects hold -1, which the close paths skip. Sending and receiving retry when a signal
// interrupts them, and a full or empty socket is kept apart from a real failure. Error texts read
// errno, so they must be built before another call changes it.
std::string lastError(const std::string& what) { return what + ": " + std::strerror(errno); }

core::Result<sockaddr_in> resolve(const std::string& host, int port) {
  // Port 0 passes, since listening uses it to ask for a free port; 65536 would wrap to 0 in the
  // 16-bit cast below.
  if (port < 0 || port > 65535) return core::fail("port " + std::to_string(port) + " is out of range");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) return address;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return core::fail("cannot resolve " + host);
  }
  // Only the address of the first match is copied, so the port set above stays; the copy must come
  // before the list is freed.
  address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

void setBlocking(int fd, bool nonBlocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  (void)fcntl(fd, F_SETFL, nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
}

}  // namespace

TcpStream::~TcpStream() { close(); }

TcpStream::TcpStream(TcpStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first, or overwriting it would leak it.
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

core::Result<TcpStream> TcpStream::connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
  auto address = resolve(host, port);
  if (!address) return core::fail(address.error());
  TcpStream stream(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!stream.isOpen()) return core::fail(lastError("socket"));
  const std::string where = host + ":" + std::to_string(port);
  // Non-blocking for the connect, so that poll below can enforce the timeout; blocking mode
  // returns before the stream is handed out.
  stream.setNonBlocking(true);
  if (::connect(stream.fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_in)) != 0) {
    if (errno != EINPROGRESS) return core::fail(lastError("cannot connect to " + where));
    pollfd p{stream.fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready == 0) return core::fail("cannot connect to " + where + ": no answer within " +
                                      std::to_string(timeout.count()) + " ms");
    // Poll reports a socket writable when the connect has failed too, so SO_ERROR tells the real
    // outcome, 0 meaning connected.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready < 0 || getsockopt(stream.fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      // lastError reads errno, so the connect's own error is put there first.
      errno = error != 0 ? error : errno;
      return core::fail(lastError("cannot connect to " + where));
    }
  }
  stream.setNonBlocking(false);
  const int one = 1;
  (void)setsockopt(stream.fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return stream;
}

core::Status TcpStream::sendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // The socket's send buffer is full: wait up to a second for room, then try again whatever
        // poll said.
        pollfd p{fd_, POLLOUT, 0};
        (void)::poll(&p, 1, 1000);
        continue;
      }
      return core::fail(lastError("send"));
    }
    // The kernel may take only part: if 4 of 10 bytes went, the next pass sends the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

core::Result<std::size_t> TcpStream::sendSome(std::string_view bytes) {
  for (;;) {
    // MSG_DONTWAIT makes this one call non-blocking even when the stream itself is in blocking
    // mode.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) return static_cast<std::size_t>(sent);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::size_t{0};
    return core::fail(lastError("send"));
  }
}

core::Result<std::size_t, TcpStream::ReceiveError> TcpStream::receiveSome(std::span<char> into) {
  for (;;) {
    const ssize_t got = ::recv(fd_, into.data(), into.size(), 0);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return core::fail(ReceiveError::WouldBlock, "nothing to read");
    return core::fail(ReceiveError::Failed, lastError("receive"));
  }
}

void TcpStream::setNonBlocking(bool nonBlocking) { setBlocking(fd_, nonBlocking); }

void TcpStream::shutdown() {
  if (fd_ >= 0) (void)::shutdown(fd_, SHUT_RDWR);
}

void TcpStream::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second close do nothing, since the system may by then have given the same number to
  // another file.
  fd_ = -1;
}

TcpListener::~TcpListener() {
  if (fd_ >= 0) ::close(fd_);
}

TcpListener::TcpListener(TcpListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(std::exchange(other.port_, 0)) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    port_ = std::exchange(other.port_, 0);
  }
  return *this;
}

core::Result<TcpListener> TcpListener::listen(const std::string& host, int port, int backlog) {
  auto address = resolve(host, port);
  if (!address) return core::fail(address.error());
  TcpListener listener;
  // Non-blocking, so accept returns at once when no connection waits.
  listener.fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener.fd_ < 0) return core::fail(lastError("socket"));
  const int one = 1;
  (void)setsockopt(listener.fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const std::string where = host + ":" + std::to_string(port);
  if (::bind(listener.fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_in)) != 0) {
    return core::fail(lastError("cannot listen on " + where));
  }
  if (::listen(listener.fd_, backlog) != 0) return core::fail(lastError("cannot listen on " + where));
  // Asks for the port actually bound, which differs from the argument when that was 0.
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  (void)getsockname(listener.fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  listener.port_ = ntohs(bound.sin_port);
  return listener;
}

TcpStream TcpListener::accept() {
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return TcpStream();
  const int one = 1;
  (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return TcpStream(fd);
}

int pollSockets(std::vector<PollItem>& items, std::chrono::milliseconds timeout) {
  std::vector<pollfd> fds;
  fds.reserve(items.size());
  for (const PollItem& item : items) {
    // Reading is watched on each item, writing only on request, because a socket with room to send
    // would end the wait at once.
    fds.push_back({item.fd, static_cast<short>(POLLIN | (item.wantWrite ? POLLOUT : 0)), 0});
  }
  int ready = 0;
  do {
    ready = ::poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].readable = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    items[i].writable = (fds[i].revents & POLLOUT) != 0;
  }
  return ready < 0 ? 0 : ready;
}

}  // namespace tessalo::net
