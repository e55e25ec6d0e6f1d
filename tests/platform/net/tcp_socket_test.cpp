// TCP streams and listeners on loopback: a round trip, the peer's close, a receive woken by shutdown
// from another thread, a refused connect, and the wait on several sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/delimited_text.hpp"
#include "platform/net/tcp_socket.hpp"

namespace tessalo::net {
namespace {

using std::chrono::milliseconds;

// A connected client and server within one thread. That works because the system completes the
// handshake for a listening socket before accept() is called. Port 0 lets the system pick a free
// port, which is then read back from the listener.
struct Pair {
  TcpListener listener = *TcpListener::listen("127.0.0.1", 0);
  TcpStream client;
  TcpStream server;
  Pair() {
    auto c = TcpStream::connect("127.0.0.1", listener.port(), milliseconds(2000));
    EXPECT_TRUE(c) << c.error();
    client = std::move(*c);
    // accept() may come back with a closed stream when no connection is ready yet, so it is tried
    // up to 1000 times, 1 ms apart.
    for (int i = 0; i < 1000 && !server.isOpen(); ++i) {
      server = listener.accept();
      if (!server.isOpen()) std::this_thread::sleep_for(milliseconds(1));
    }
  }
};

TEST(TcpSocketTest, BytesGoBothWaysAndAClosedPeerReadsAsZero) {
  Pair p;
  ASSERT_TRUE(p.server.isOpen());
  ASSERT_TRUE(p.client.sendAll("hello;"));
  char buffer[16];
  auto got = p.server.receiveSome(buffer);
  ASSERT_TRUE(got);
  // The bytes arrive without a terminator, so the string is built with the received count.
  EXPECT_EQ(std::string(buffer, *got), "hello;");
  p.client.close();
  got = p.server.receiveSome(buffer);
  ASSERT_TRUE(got);
  // An orderly close is a successful receive of 0 bytes, not an error; callers must test for it to
  // leave their read loop.
  EXPECT_EQ(*got, 0u);
  // A non-blocking stream with nothing there says so instead of waiting.
  Pair q;
  q.server.setNonBlocking(true);
  EXPECT_EQ(q.server.receiveSome(buffer).code(), TcpStream::ReceiveError::WouldBlock);
}

TEST(TcpSocketTest, ShutdownWakesAReceiveBlockedOnAnotherThread) {
  Pair p;
  // The starting values tell failures apart: 99 means that nothing was stored, 98 that the receive
  // failed. An end of stream gives 0.
  std::size_t got = 99;
  std::thread reader([&] {
    char buffer[16];
    auto r = p.client.receiveSome(buffer);
    got = r ? *r : 98;
  });
  // Gives the reader time to block in the receive, the state that the shutdown has to end.
  std::this_thread::sleep_for(milliseconds(20));
  p.client.shutdown();
  reader.join();
  EXPECT_EQ(got, 0u);
}

TEST(TcpSocketTest, ConnectingWhereNothingListensFailsAtOnce) {
  // The listener is a temporary that is gone after this statement, which leaves a port where
  // nobody listens.
  const int port = TcpListener::listen("127.0.0.1", 0)->port();
  const auto start = std::chrono::steady_clock::now();
  auto c = TcpStream::connect("127.0.0.1", port, milliseconds(3000));
  EXPECT_FALSE(c);
  EXPECT_NE(c.error().find("cannot connect to 127.0.0.1:" + std::to_string(port)), std::string::npos) << c.error();
  // Less than the 3 s limit, so the connect was refused and did not run out of time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(2000));
  // Neither can be valid: ports end at 65535 and each part of an IPv4 address at 255.
  EXPECT_FALSE(TcpStream::connect("127.0.0.1", 70000, milliseconds(100)));
  EXPECT_FALSE(TcpListener::listen("300.1.1.1", 0));
}

TEST(TcpSocketTest, PollTellsWhichSocketHasSomethingToRead) {
  Pair a;
  Pair b;
  ASSERT_TRUE(b.client.sendAll("x"));
  std::vector<PollItem> items = {{a.server.fd()}, {b.server.fd()}};
  EXPECT_EQ(pollSockets(items, milliseconds(1000)), 1);
  EXPECT_FALSE(items[0].readable);
  EXPECT_TRUE(items[1].readable);
  // Nothing was sent to this socket, so the poll runs out its 10 ms and reports 0 ready.
  std::vector<PollItem> none = {{a.server.fd()}};
  EXPECT_EQ(pollSockets(none, milliseconds(10)), 0);
}

TEST(DelimitedTextTest, AnyDelimiterAndItsLimit) {
  DelimitedText lines('\n', 8);
  auto fed = lines.feed("ab\ncd");
  EXPECT_EQ(fed.messages, std::vector<std::string>{"ab"});
  EXPECT_EQ(lines.pending(), "cd");
  fed = lines.feed("efghijk");  // 9 waiting: over the limit
  EXPECT_TRUE(fed.overflowed);
  EXPECT_TRUE(lines.discarding());
  EXPECT_EQ(lines.pending(), "");
  // While discarding, text up to the next delimiter still belongs to the oversized message: "lmn"
  // is dropped with it, and "ok" is the first message to get through.
  fed = lines.feed("lmn\nok\n");
  EXPECT_EQ(fed.messages, std::vector<std::string>{"ok"});
  EXPECT_EQ(trimmed(" \t x y \r\n"), "x y");
  EXPECT_EQ(trimmed(" \t "), "");
}

}  // namespace
}  // namespace tessalo::net
