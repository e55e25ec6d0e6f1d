// The relay with real clients on loopback, stepped from the test: every checked command to every
// client, and each bad input refused with its line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/log.hpp"
#include "platform/net/tcp_socket.hpp"
#include "tools/net_relay/relay.hpp"

namespace tessalo::tools::relay {
namespace {

using std::chrono::milliseconds;

// The relay has no thread of its own here: it accepts, reads and forwards only while a test calls
// step(). Port 0 lets the system choose a free port, which join() then asks the relay for.
class RelayTest : public ::testing::Test {
 protected:
  RelayTest() : relay_(std::move(*Relay::open("127.0.0.1", 0))) {}

  net::TcpStream join() {
    auto c = net::TcpStream::connect("127.0.0.1", relay_->port(), milliseconds(2000));
    EXPECT_TRUE(c);
    // A connect can succeed before the relay has accepted the client. Stepping until the count
    // rises, for at most 100 steps of 10 ms, makes sure the client is known before the test sends
    // anything.
    const std::size_t before = relay_->clientCount();
    for (int i = 0; i < 100 && relay_->clientCount() == before; ++i) relay_->step(milliseconds(10));
    // Relay and clients share one thread, so a blocking receive would wait for data that only the
    // next step() could deliver.
    c->setNonBlocking(true);
    return std::move(*c);
  }
  void rounds(int n = 5) {
    for (int i = 0; i < n; ++i) relay_->step(milliseconds(5));
  }
  // What has arrived for a client after a few rounds.
  std::string read(net::TcpStream& s, int roundsToWait = 20) {
    std::string got;
    char buffer[4096];
    for (int i = 0; i < roundsToWait; ++i) {
      relay_->step(milliseconds(5));
      for (;;) {
        auto n = s.receiveSome(buffer);
        // Having nothing to read ends only this drain. The outer loop still runs all its rounds,
        // so text that should not have come is caught too.
        if (!n || *n == 0) break;
        got.append(buffer, *n);
      }
    }
    return got;
  }

  // Declared before the relay, so it also captures what the relay logs while opening and closing.
  core::LogCapture log_;
  std::unique_ptr<Relay> relay_;
};

TEST_F(RelayTest, EveryCheckedCommandGoesToEveryClientInItsOwnForm) {
  net::TcpStream a = join();
  net::TcpStream b = join();
  // The forwarded form is rebuilt, not copied: " 1.50 " becomes 1.5, "+2" becomes 2, "-0 " becomes
  // 0, and walk goes out as move.
  ASSERT_TRUE(a.sendAll("42|move|3|1|-2;  7|walk| 1.50 |+2|-0 ;"));
  const std::string expected = "42|move|3|1|-2;7|move|1.5|2|0;";
  EXPECT_EQ(read(a), expected);
  EXPECT_EQ(read(b), expected);
  // Counts commands, not deliveries: two commands to two clients make 2.
  EXPECT_EQ(relay_->forwarded(), 2u);
}

TEST_F(RelayTest, GarbageNaNHugeAndShortCommandsAreRefusedWithALineEach) {
  net::TcpStream a = join();
  net::TcpStream b = join();
  // Five bad commands, then a good one that must still get through.
  ASSERT_TRUE(a.sendAll("junk;1|move|nan|1|1;2|move|1e7|0|0;3|move|1|1;4|move|inf|0|0;5|move|1|1|1;"));
  EXPECT_EQ(read(b), "5|move|1|1|1;");
  EXPECT_EQ(relay_->refused(), 5u);
  EXPECT_EQ(log_.count("sent a bad command"), 5u);
}

TEST_F(RelayTest, AFloodOfFaultsLogsTenLinesThenCountsThem) {
  net::TcpStream a = join();
  std::string junk;
  for (int i = 0; i < 200; ++i) junk += "x;";
  ASSERT_TRUE(a.sendAll(junk));
  rounds(20);
  EXPECT_EQ(relay_->refused(), 200u);
  EXPECT_EQ(log_.count("sent a bad command"), static_cast<std::size_t>(kLoggedFaultsPerClient));
  EXPECT_EQ(log_.count("further faults are not logged"), 1u);
}

TEST_F(RelayTest, TextWithoutSemicolonsIsCappedAndTheClientRecovers) {
  net::TcpStream a = join();
  net::TcpStream b = join();
  ASSERT_TRUE(a.sendAll(std::string(20000, 'q')));
  rounds(20);
  // The leading semicolon ends the overlong text, so the command after it is read afresh.
  ASSERT_TRUE(a.sendAll(";8|move|1|2|3;"));
  EXPECT_EQ(read(b), "8|move|1|2|3;");
  EXPECT_EQ(log_.count("without \";\": dropped"), 1u);
}

TEST_F(RelayTest, TenThousandIdsReachNoMoreThan256) {
  net::TcpStream a = join();
  std::string many;
  for (int id = 1; id <= 10000; ++id) many += std::to_string(id) + "|move|1|1|1;";
  ASSERT_TRUE(a.sendAll(many));
  const std::string back = read(a, 200);
  EXPECT_EQ(relay_->forwarded(), kMaxIds);
  // With ids sent in rising order, 1 to 256 take all the places and the other 9744 are refused,
  // under a single log line.
  EXPECT_EQ(relay_->refused(), 10000u - kMaxIds);
  EXPECT_EQ(log_.count("moves of new ids are refused"), 1u);
  EXPECT_NE(back.find("256|move|1|1|1;"), std::string::npos);
  EXPECT_EQ(back.find("257|move"), std::string::npos);
  // Known ids still pass.
  ASSERT_TRUE(a.sendAll("3|move|2|2|2;"));
  EXPECT_EQ(read(a), "3|move|2|2|2;");
}

TEST_F(RelayTest, AClientThatLeavesIsForgottenAndTheOthersGoOn) {
  net::TcpStream a = join();
  net::TcpStream b = join();
  EXPECT_EQ(relay_->clientCount(), 2u);
  a.close();
  // The relay learns of the close only while it is stepped.
  rounds(10);
  EXPECT_EQ(relay_->clientCount(), 1u);
  EXPECT_TRUE(log_.contains("client 1 leaves"));
  ASSERT_TRUE(b.sendAll("1|move|0|1|0;"));
  EXPECT_EQ(read(b), "1|move|0|1|0;");
}

}  // namespace
}  // namespace tessalo::tools::relay
