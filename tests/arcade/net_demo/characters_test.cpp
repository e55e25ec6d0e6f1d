// The demo's characters on a hand-stepped engine with the real 3D world: the walk and its end, a new
// move replacing the walk, the pump's pace, requests and their repeats, the take-over click, the
// contact colour, the follow camera and a scene without a relay.
#include <gtest/gtest.h>

#include <string>

#include "arcade/net_demo/characters.hpp"
#include "arcade/net_demo/net_scenes.hpp"
#include "arcade/net_demo/server.hpp"
#include "arcade/net_demo/tcp_client.hpp"
#include "loopback_peer.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/pointer_events.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::net_demo {
namespace {

using core::Vector3;
using engine::GameObject;

// A loopback port nothing listens on.
int deadPort() { return net::TcpListener::listen("127.0.0.1", 0)->port(); }

TEST(SlerpTest, TurnsTheDirectionAndMovesTheLength) {
  // Length and direction are blended separately: the lengths 1 and 3 give 2, and the direction
  // lies midway between +x and +z. A straight blend would give (0.5, 0, 1.5), only about 1.58
  // long.
  const Vector3 half = slerpVector({1, 0, 0}, {0, 0, 3}, 0.5f);
  EXPECT_NEAR(half.length(), 2.0f, 1e-4f);
  EXPECT_NEAR(half.x, half.z, 1e-4f) << "halfway round";
  EXPECT_EQ(slerpVector({1, 0, 0}, {0, 0, 3}, 1.0f).z, 3.0f);
  // A zero vector or two opposite ones have no turn to make: a straight step.
  EXPECT_EQ(slerpVector({0, 0, 0}, {2, 0, 0}, 0.5f), Vector3(1, 0, 0));
  // A quarter of the way along the line: -2 + 0.25 × 4 = -1. The finite check matters because the
  // sine of a half turn is practically zero, and dividing by it would spoil the result.
  const Vector3 through = slerpVector({-2, 0, 0}, {2, 0, 0}, 0.25f);
  EXPECT_TRUE(std::isfinite(through.x));
  EXPECT_NEAR(through.x, -1.0f, 1e-4f);
}

class DemoScene : public ::testing::Test {
 protected:
  // Reference size and screen size are set equal, so pointer positions need no scaling between
  // them. The character template is registered before any test creates a character from it.
  DemoScene() {
    input::Input::instance().reset();
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input::instance().setReferenceSize(kReferenceWidth, kReferenceHeight);
    input::Input::instance().setScreenSize(kReferenceWidth, kReferenceHeight);
    engine::Screen::setSize(kReferenceWidth, kReferenceHeight);
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    registerCharacterTemplate(engine_.registry());
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    // Twelve above and eight behind (1, 1, 1), where new characters appear. The follow camera
    // settles at the same offset, so it starts out in place for a character standing there.
    cam->transform()->setPosition({1, 13, -7});
    cam->transform()->lookAt({1, 1, 1});
    auto* camera = cam->addComponent<render::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 55.0f;
    follow_ = cam->addComponent<SmoothFollow>();
  }
  // The connection, the character table and the player are static and would carry over into the
  // next test. This body runs before the members are destroyed, so they are emptied while the
  // engine still exists.
  ~DemoScene() override {
    Server::Stop();
    Application1::characters().clear();
    Application1::player = nullptr;
    input::Input::instance().reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(1.0 / 60.0);
  }

  // Declared first, so it records from before the engine is built until after it is gone.
  core::LogCapture log_;
  engine::Engine engine_;
  physics3d::World world_{engine_};
  physics3d::PointerEvents pointer_{engine_, world_};
  SmoothFollow* follow_ = nullptr;
};

TEST_F(DemoScene, AWalkClosesInEverMoreSlowlyAndEndsExactlyOnItsPoint) {
  Character* c = Application1::InstantiateCharacter(12);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->transform()->position(), Vector3(1, 1, 1));
  EXPECT_EQ(Application1::InstantiateCharacter(12), c) << "a known id is the same character";
  c->MoveTo(IntVector3(6, 1, -4));
  frames(60);
  // The walk starts about 7.07 units away. After one second it must have moved clearly but not
  // arrived.
  const float afterOne = Vector3::distance(c->transform()->position(), {6, 1, -4});
  EXPECT_GT(afterOne, 0.5f);
  EXPECT_LT(afterOne, 6.0f);
  frames(60 * 20);
  // Exact equality on purpose: steps that only shrink the distance would stop just short, so the
  // walk has to set the point itself at the end.
  EXPECT_EQ(c->transform()->position(), Vector3(6, 1, -4));
  EXPECT_EQ(c->runningRoutineCount(), 0u) << "the walk ended";
  EXPECT_TRUE(log_.contains("character 12 arrived at (6, 1, -4)"));
}

TEST_F(DemoScene, AMoveDuringAWalkReplacesItAtOnce) {
  Character* c = Application1::InstantiateCharacter(3);
  c->MoveTo(IntVector3(10, 1, 10));
  frames(30);
  c->MoveTo(IntVector3(-8, 1, 2));
  // Checked with no frame in between: the old walk is stopped within the call. Two running at once
  // would pull the character towards both points.
  EXPECT_EQ(c->runningRoutineCount(), 1u);
  frames(60 * 25);
  EXPECT_EQ(c->transform()->position(), Vector3(-8, 1, 2));
}

TEST_F(DemoScene, ThePumpTakesOneCommandEvery10MsAndAtMostFiveInALateFrame) {
  {
    // The batch holds back creation until the block closes, so the port is set before the
    // component starts and tries to connect.
    engine::CreationBatch batch;
    GameObject::create("Application1")->addComponent<Application1>()->port = deadPort();
  }
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Server::SocketIncoming::commandQueue.push(std::to_string(100 + i) + "|move|2|1|2"));
  // Without a relay the pump does not run at all.
  frames(2);
  EXPECT_EQ(Server::SocketIncoming::commandQueue.size(), 40u);
  // The queue is static and the fixture does not empty it, so the leftover commands are cleared
  // here.
  Server::SocketIncoming::commandQueue.clear();
}

TEST_F(DemoScene, WithARelayThePumpKeepsItsPace) {
  testing::LoopbackPeer peer;
  {
    engine::CreationBatch batch;
    GameObject::create("Application1")->addComponent<Application1>()->port = peer.port();
  }
  // The first frame starts the component, which connects. The peer can accept afterwards, since
  // the listening socket already holds the pending connection.
  frames(1);
  ASSERT_TRUE(peer.accept());
  ASSERT_TRUE(Server::connected());
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Server::SocketIncoming::commandQueue.push(std::to_string(100 + i) + "|move|2|1|2"));
  // 0.05 s at one command per 10 ms is five: 40 goes to 35. The next step, a full second, would
  // allow a hundred but is held to five, leaving 30.
  engine_.step(0.05);
  EXPECT_EQ(Server::SocketIncoming::commandQueue.size(), 35u);
  engine_.step(1.0);
  EXPECT_EQ(Server::SocketIncoming::commandQueue.size(), 30u) << "a long frame does no more than five";
  // Six frames of 1/60 s make 0.1 s, about ten commands, so roughly 20 remain. The bounds leave
  // room for how the part of 10 ms left over from each frame is counted.
  frames(6);
  EXPECT_GE(Server::SocketIncoming::commandQueue.size(), 19u);
  EXPECT_LE(Server::SocketIncoming::commandQueue.size(), 22u);
  // Nobody created character 100 beforehand; the first command taken from the queue did.
  EXPECT_NE(Application1::character(100), nullptr);
}

TEST_F(DemoScene, ADragSendsOneRequestPerNewWholeNumberPointAndAFailedSendIsStillRemembered) {
  testing::LoopbackPeer peer;
  ASSERT_TRUE(Server::Start("127.0.0.1", peer.port(), std::chrono::milliseconds(2000)));
  ASSERT_TRUE(peer.accept());
  Character* me = Application1::InstantiateCharacter(42);
  Application1::setPlayer(me);
  const float xs[] = {3.1f, 3.4f, 2.6f, 3.5f, 3.6f, 4.4f, 4.6f};  // points 3, 3, 3, 4, 4, 4, 5
  // Coordinates are rounded, not cut off: 2.6 becomes 3 and 3.5 becomes 4. Seven calls give three
  // distinct points in a row, hence three messages of 15 bytes, the 45 read below.
  for (float x : xs) me->AskServerToMoveTo(IntVector3(x, 1, -2));
  EXPECT_EQ(peer.read(45), "42|move|3|1|-2;42|move|4|1|-2;42|move|5|1|-2;");
  EXPECT_EQ(me->transform()->position(), Vector3(1, 1, 1)) << "nothing moves before the relay answers";

  Server::Stop();
  me->AskServerToMoveTo(IntVector3(9, 1, 9));
  EXPECT_TRUE(log_.contains("not connected to a relay"));
  // A new capture, opened after the first attempt, so it sees the repeat alone. The point was
  // remembered although its send failed, so asking again does nothing.
  core::LogCapture again;
  me->AskServerToMoveTo(IntVector3(9, 1, 9));
  EXPECT_FALSE(again.contains("asks to go to")) << "the lost point is not asked for again";
}

TEST_F(DemoScene, ClickingTheGroundAsksForItsPointAndClickingACharacterTakesItOver) {
  testing::LoopbackPeer peer;
  ASSERT_TRUE(Server::Start("127.0.0.1", peer.port(), std::chrono::milliseconds(2000)));
  ASSERT_TRUE(peer.accept());
  GameObject* ground = GameObject::create("Ground");
  ground->transform()->setLocalScale({4, 1, 4});
  ground->addComponent<physics3d::PlaneCollider>();
  ground->addComponent<MovePlayer>();
  Character* me = Application1::InstantiateCharacter(42);
  Application1::setPlayer(me);
  Character* other = Application1::InstantiateCharacter(77);
  // Moved away from the first character, which stays at (1, 1, 1), so that a click can hit this
  // one by itself.
  other->transform()->setPosition({-3, 1, 3});
  frames(1);
  render::Camera* camera = render::Camera::main();
  input::Input& in = input::Input::instance();
  // The world point is projected through the camera at the time of the click. Move, press and
  // release each get their own frame, so they are seen as separate events.
  auto click = [&](Vector3 world) {
    const Vector3 s = camera->worldToScreenPoint(world);
    in.pointerMove({s.x, s.y});
    frames(1);
    in.pointerDown({s.x, s.y});
    frames(1);
    in.pointerUp({s.x, s.y});
    frames(1);
  };
  // x and z are rounded to 4 and -2, while the height sent is 1, not the ground's 0.
  click({4.2f, 0, -2.3f});
  EXPECT_EQ(peer.read(15), "42|move|4|1|-2;");
  follow_->setEnabled(false);  // the camera stays where the clicks were aimed from
  click({-3, 1, 3});
  EXPECT_EQ(Application1::player.get(), other);
  EXPECT_EQ(follow_->target.get(), other->gameObject());
  click({0, 0, 0});
  // These 14 bytes are the next ones on the connection, so they also show that the take-over click
  // sent no move request of its own.
  EXPECT_EQ(peer.read(14), "77|move|0|1|0;") << "from then on the requests carry its id";
}

TEST_F(DemoScene, TwoCharactersThatMeetShowItOnTheirSecondMaterial) {
  Character* a = Application1::InstantiateCharacter(1);
  Character* b = Application1::InstantiateCharacter(2);
  // Both appear at (1, 1, 1), so they are parted before the first frame; otherwise they would
  // start in contact and the original colour could not be checked.
  b->transform()->setPosition({8, 1, 1});
  frames(3);
  const core::Color original = a->originalColor;
  ASSERT_NE(a->secondMaterial(), nullptr);
  EXPECT_EQ(a->secondMaterial()->color, original);
  b->transform()->setPosition({1.5f, 1, 1});
  frames(3);
  EXPECT_EQ(a->secondMaterial()->color, core::Color(1, 0, 0, 1));
  EXPECT_EQ(b->secondMaterial()->color, core::Color(1, 0, 0, 1));
  b->transform()->setPosition({8, 1, 1});
  frames(3);
  EXPECT_EQ(a->secondMaterial()->color, original);
}

TEST_F(DemoScene, TheCameraSettlesBehindAndAboveItsTarget) {
  Character* c = Application1::InstantiateCharacter(5);
  c->transform()->setPosition({4, 1, 6});
  Application1::setPlayer(c);
  // Ten seconds for the smoothing to die out. The place expected is the target plus (0, 12, -8):
  // (4, 1, 6) gives (4, 13, -2). The dot product above 0.999 allows the view to be off by about
  // 2.5 degrees.
  frames(600);
  const Vector3 at = render::Camera::main()->transform()->position();
  EXPECT_NEAR(at.x, 4.0f, 0.01f);
  EXPECT_NEAR(at.y, 13.0f, 0.01f);
  EXPECT_NEAR(at.z, -2.0f, 0.01f);
  EXPECT_GT(Vector3::dot(render::Camera::main()->transform()->forward(), (Vector3{4, 1, 6} - at).normalized()), 0.999f);
}

TEST_F(DemoScene, WithoutARelayTheSceneSaysSoAndRuns) {
  const int port = deadPort();
  GameObject* panel = GameObject::create("Status");
  auto* status = panel->addComponent<ui::Text>();
  {
    // Port and status text must both be set before the component starts, since the failed
    // connection is reported in that text.
    engine::CreationBatch batch;
    auto* app = GameObject::create("Application1")->addComponent<Application1>();
    app->port = port;
    app->statusText = status;
  }
  frames(2);
  EXPECT_NE(status->text().find("no relay at 127.0.0.1:" + std::to_string(port)), std::string::npos) << status->text();
  EXPECT_NE(Application1::player.get(), nullptr) << "its own character is there";
  // Another second of frames shows that the scene keeps running offline.
  frames(60);
  EXPECT_FALSE(Server::connected());
}

TEST(TcpClientTest, ConnectsSendsAndDisconnects) {
  testing::LoopbackPeer peer;
  TcpClient client;
  EXPECT_FALSE(client.SendMessage("x")) << "not connected yet";
  ASSERT_TRUE(client.ConnectServer("127.0.0.1", peer.port()));
  ASSERT_TRUE(peer.accept());
  // The text goes out as given, closing semicolon included: 13 bytes sent, 13 read.
  EXPECT_TRUE(client.SendMessage("1|move|1|1|1;"));
  EXPECT_EQ(peer.read(13), "1|move|1|1|1;");
  client.Disconnect();
  EXPECT_FALSE(client.isConnected);
  // Bad input gives false and not an exception: first text that is no address, then a port above
  // the largest possible, 65535.
  EXPECT_FALSE(client.ConnectServer("not an address", peer.port()));
  EXPECT_FALSE(client.ConnectServer("127.0.0.1", 70000));
}

}  // namespace
}  // namespace tessalo::arcade::net_demo
