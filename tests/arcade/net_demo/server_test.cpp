// The demo against a stand-in relay on a loopback socket: what it sends, and every fault of a peer
// that closes, floods, sends garbage, NaN, huge numbers or ten thousand ids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "arcade/net_demo/characters.hpp"
#include "arcade/net_demo/net_scenes.hpp"
#include "arcade/net_demo/server.hpp"
#include "loopback_peer.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::arcade::net_demo {
namespace {

using testing::eventually;
using testing::LoopbackPeer;

// Each test runs a real Server against a listener owned by the fixture, scripts the peer's bytes
// from the test thread and lets the receiving go on in the background. Complete commands wait in
// commandQueue until the test calls ProcessNext, which checks them and creates or moves
// characters. The server, its queue and the character table are static and outlive a test, so the
// destructor stops and clears them. Since receiving is asynchronous, the tests wait with
// eventually for a log line or a queue size before they assert.
class PeerFaults : public ::testing::Test {
 protected:
  // Start can connect before accept is called on this same thread, because the system completes a
  // connection to a listening socket by itself. EXPECT is used because gtest's ASSERT macros
  // return and cannot stand in a constructor.
  PeerFaults() {
    registerCharacterTemplate(engine_.registry());
    EXPECT_TRUE(Server::Start("127.0.0.1", peer_.port(), std::chrono::milliseconds(2000)));
    EXPECT_TRUE(peer_.accept());
  }
  // Runs before the members are destroyed, so the log, the peer and the engine still exist while
  // the server stops and the characters go.
  ~PeerFaults() override {
    Server::Stop();
    Application1::characters().clear();
  }
  std::size_t queued() const { return Server::SocketIncoming::commandQueue.size(); }
  void processAll() {
    // ProcessNext must return true for a dropped command too, or the garbage test would stop at
    // its first bad one.
    while (Server::ProcessNext()) {
    }
  }

  core::LogCapture log_;
  LoopbackPeer peer_;
  engine::Engine engine_;
  physics3d::World world_{engine_};
};

TEST_F(PeerFaults, ARequestGoesOutAsItsWireText) {
  ASSERT_TRUE(Server::Write(MovementMessage(42, IntVector3(3, 1, -2))));
  EXPECT_EQ(peer_.read(15), "42|move|3|1|-2;");
}

TEST_F(PeerFaults, ACommandSplitAcrossSendsIsQueuedOnceWhenItsSemicolonArrives) {
  ASSERT_TRUE(peer_.send("7|move|2|1|"));
  // Waiting for this line proves that the first part was received alone; otherwise TCP could
  // deliver both sends as one chunk.
  ASSERT_TRUE(eventually([&] { return log_.contains("No command received"); }));
  EXPECT_EQ(queued(), 0u);
  ASSERT_TRUE(peer_.send("3;8|move|0|1|0;"));
  ASSERT_TRUE(eventually([&] { return queued() == 2; }));
  processAll();
  ASSERT_NE(Application1::character(7), nullptr);
  // The command names (2, 1, 3), but no engine step has run since it was processed.
  EXPECT_EQ(Application1::character(7)->transform()->position(), core::Vector3(1, 1, 1)) << "a new id starts at (1, 1, 1)";
  EXPECT_NE(Application1::character(8), nullptr);
}

TEST_F(PeerFaults, APeerThatClosesEndsTheReceivingWithOneLineAndNoSpin) {
  peer_.close();
  ASSERT_TRUE(eventually([] { return !Server::receiving(); }));
  // A receive loop that kept spinning would have time here to log a second line.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(log_.count("the relay closed the connection"), 1u);
  EXPECT_EQ(log_.count("No command received"), 0u);
  // The peer's close ends receiving() but not connected(), which still holds here.
  EXPECT_TRUE(Server::connected());
  // The first send after the close may still be taken by the system; the next ones fail, logged.
  EXPECT_TRUE(eventually([] { return !Server::Write(MovementMessage(1, IntVector3(1, 1, 1))); }));
  EXPECT_TRUE(log_.contains("could not be sent"));
}

TEST_F(PeerFaults, AFloodWithoutSemicolonsIsCappedAndTheStreamRecovers) {
  ASSERT_TRUE(peer_.send(std::string(100000, 'z')));
  ASSERT_TRUE(eventually([&] { return log_.contains("without \";\""); }));
  ASSERT_TRUE(peer_.send(";9|move|4|1|4;"));
  ASSERT_TRUE(eventually([&] { return queued() == 1; }));
  EXPECT_EQ(log_.count("without \";\""), 1u);
  EXPECT_EQ(log_.count("No command received"), 1u);
  processAll();
  EXPECT_NE(Application1::character(9), nullptr);
}

TEST_F(PeerFaults, GarbageNaNAndHugeNumbersAreDroppedWithALineEach) {
  ASSERT_TRUE(peer_.send("garbage;\x01\x02\xff;1|move|NaN|0|0;2|move|1e9|0|0;3|move|inf|1|1;4|move|1|1;5|move|2|1|2;"));
  // Seven pieces end in a semicolon and all are queued, since content is checked only when a
  // command is processed. Six then fail and only id 5 makes a character.
  ASSERT_TRUE(eventually([&] { return queued() == 7; }));
  processAll();
  EXPECT_EQ(Application1::characters().size(), 1u);
  ASSERT_NE(Application1::character(5), nullptr);
  EXPECT_EQ(log_.count("a command from the relay was dropped"), 6u);
  // Ten simulated seconds, so a bad number that slipped through would have time to spread into the
  // position.
  for (int i = 0; i < 600; ++i) engine_.step(1.0 / 60.0);
  const core::Vector3 at = Application1::character(5)->transform()->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(PeerFaults, TenThousandIdsMakeAtMost256Characters) {
  std::string many;
  for (int id = 1; id <= 10000; ++id) many += std::to_string(id) + "|move|1|1|2;";
  ASSERT_TRUE(peer_.send(many));
  // The main thread keeps taking while the commands come; the table stops at its cap.
  ASSERT_TRUE(eventually(
      [&] {
        // Draining inside the condition makes room in the bounded queue; otherwise it would fill
        // with the first ids and drop the later ones.
        processAll();
        return log_.contains("moves of new ids are ignored");
      },
      std::chrono::milliseconds(5000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  processAll();
  EXPECT_EQ(Application1::characters().size(), kMaxCharacters);
  EXPECT_LE(queued(), kMaxQueuedCommands);
  EXPECT_EQ(log_.count("moves of new ids are ignored"), 1u);
}

TEST(NoRelayTest, AStartWithoutARelayFailsAtOnceAndRequestsAreLostWithALine) {
  const int port = [] {
    auto l = net::TcpListener::listen("127.0.0.1", 0);
    return l->port();  // closed again: nothing listens there now
  }();
  core::LogCapture log;
  const auto started = Server::Start("127.0.0.1", port, std::chrono::milliseconds(2000));
  EXPECT_FALSE(started);
  EXPECT_FALSE(Server::connected());
  EXPECT_FALSE(Server::Write(MovementMessage(1, IntVector3(1, 1, 1))));
  EXPECT_TRUE(log.contains("not connected to a relay"));
  EXPECT_FALSE(Server::ProcessNext());
}

}  // namespace
}  // namespace tessalo::arcade::net_demo
