// The navigation agent on a real Recast mesh: around a wall, stopping short, warp, disable.
#include "platform/navigation/nav_agent.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/navigation/nav_surface.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::navigation {
namespace {

using core::Vector3;
using engine::GameObject;

// A 20 x 20 floor with a wall across the middle, open only past x = 7.
class NavAgentTest : public ::testing::Test {
 protected:
  // The floor is centred half a unit down and is 1 thick, so its top lies at y = 0, where the
  // agent starts. The mesh is baked before the agent gets a destination, and a failed bake is
  // fatal: the test body is then skipped.
  void SetUp() override {
    GameObject* floor = GameObject::create("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floorBox = floor->addComponent<physics3d::BoxCollider>();
    floorBox->setSize({20, 1, 20});
    wall = GameObject::create("Wall");
    wall->transform()->setPosition({-3, 1, 0});
    auto* w = wall->addComponent<physics3d::BoxCollider>();
    // Centred at x = -3 and 14 wide, the wall runs from the floor's edge at x = -10 to x = 4. The
    // way from one side to the other leads through the gap beyond that end.
    w->setSize({14, 2, 1});
    surface = floor->addComponent<NavSurface>();
    ASSERT_TRUE(surface->bakeFromColliders(*floorBox, {w}));
    agentObject = GameObject::create("Agent");
    agentObject->transform()->setPosition({-5, 0, -6});
    agent = agentObject->addComponent<NavAgent>();
    agent->speed = 4.0f;
  }
  // Frames of 1/60 s until `done` or `seconds` pass; the wall is never crossed.
  template <class Done>
  void walk(float seconds, Done done) {
    // `done` is asked before each step, so a condition already met costs no frame. The time limit
    // becomes a frame count: 20 s are at most 1200 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      const Vector3 before = agentObject->transform()->position();
      engine.step(1.0 / 60.0);
      const Vector3 after = agentObject->transform()->position();
      // A change of sign in z between two frames means the agent passed the wall's centre line;
      // the x it had by then tells where.
      if ((before.z < 0) != (after.z < 0)) crossings.push_back(after.x);
    }
  }
  // The world is built on the engine, so the engine must be declared first: members are
  // constructed in this order and destroyed in reverse.
  engine::Engine engine;
  physics3d::World world{engine};
  physics3d::BoxCollider* floorBox = nullptr;
  GameObject* wall = nullptr;
  NavSurface* surface = nullptr;
  GameObject* agentObject = nullptr;
  NavAgent* agent = nullptr;
  std::vector<float> crossings;
};

TEST_F(NavAgentTest, WalksAroundTheWallToAPointBehindIt) {
  EXPECT_GT(surface->polygonCount(), 0);
  const Vector3 goal{-5, 0, 6};
  ASSERT_TRUE(agent->setDestination(goal));
  EXPECT_GE(agent->corners().size(), 2u) << "the straight line is blocked: the way turns";
  const float straight = Vector3::distance({-5, 0, -6}, goal);
  // The points are 12 apart in a straight line. Even a way that hugs the wall's corners at x = 4
  // measures about 10.55 + 1 + 10.55 = 22.1, just over the 22 asked for here.
  EXPECT_GT(agent->remainingDistance(), straight + 10.0f) << "the way goes round the wall's open end";
  walk(20, [&] { return Vector3::distance(agentObject->transform()->position(), goal) < 0.05f; });
  EXPECT_NEAR(agentObject->transform()->position().x, goal.x, 0.05f);
  EXPECT_NEAR(agentObject->transform()->position().z, goal.z, 0.05f);
  // Exactly one crossing: the agent neither cut through the wall nor wavered back over the line.
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_GT(crossings[0], 4.0f + 0.45f) << "it passed the wall's end (x = 4) at least its radius clear";
  // It faces along its last leg, from the wall's end back to the goal.
  EXPECT_LT(agentObject->transform()->forward().x, -0.8f);
}

TEST_F(NavAgentTest, TakesAboutTheTimeItsSpeedAllows) {
  const Vector3 goal{-5, 0, 6};
  ASSERT_TRUE(agent->setDestination(goal));
  // Taken before the walk, since the remaining distance shrinks as the agent moves.
  const float length = agent->remainingDistance();
  int frames = 0;
  // The predicate also counts the final check that ends the loop, so `frames` is one more than the
  // steps taken. That is 0.017 s, within the tolerance of three frames.
  walk(30, [&] {
    ++frames;
    return agent->remainingDistance() < 1e-3f;
  });
  EXPECT_NEAR(frames / 60.0f, length / agent->speed, 0.05f);
}

TEST_F(NavAgentTest, StopsShortByItsStoppingDistance) {
  agent->stoppingDistance = 1.5f;
  // At x = 6 the line to the goal passes the wall's end, so the way is straight and the stop is
  // easy to predict: z = 2 - 1.5 = 0.5.
  agentObject->transform()->setPosition({6, 0, -6});
  ASSERT_TRUE(agent->setDestination({6, 0, 2}));
  // A predicate that is always false runs the full 600 frames. The 6.5 units take under 2 s at
  // speed 4, and the rest of the time shows that the agent stays put.
  walk(10, [] { return false; });
  EXPECT_NEAR(agentObject->transform()->position().z, 0.5f, 0.05f);
  EXPECT_NEAR(agent->remainingDistance(), 1.5f, 0.05f);
  EXPECT_EQ(agent->velocity().length(), 0.0f);
}

TEST_F(NavAgentTest, AGoalInsideAnObstacleEndsAtTheNearestReachablePoint) {
  // A blocked goal is accepted, not refused; the agent heads for the closest point it can stand
  // on.
  ASSERT_TRUE(agent->setDestination({-3, 0, 0}));  // inside the wall
  walk(20, [] { return false; });
  const Vector3 p = agentObject->transform()->position();
  EXPECT_GT(std::fabs(p.z), 0.9f) << "it stands beside the wall (either side is as near), clear of it";
  EXPECT_NEAR(p.x, -3.0f, 0.3f);
}

TEST_F(NavAgentTest, WarpPlacesOnTheMeshAndDropsTheWay) {
  ASSERT_TRUE(agent->setDestination({-5, 0, 6}));
  // The target is 3 above the floor: a warp snaps to the mesh and does not keep the height asked
  // for.
  EXPECT_TRUE(agent->warp({6, 3, 6}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agentObject->transform()->position().x, 6.0f, 0.01f);
  EXPECT_NEAR(agentObject->transform()->position().y, 0.0f, 0.15f) << "put down on the ground";
  // The floor ends at 10, so this warp fails, and a failed warp leaves the agent where it was.
  EXPECT_FALSE(agent->warp({60, 0, 60})) << "nowhere near the mesh";
  EXPECT_NEAR(agentObject->transform()->position().x, 6.0f, 0.01f);
}

TEST_F(NavAgentTest, ADisabledAgentStandsStillAndRefusesADestination) {
  ASSERT_TRUE(agent->setDestination({6, 0, -6}));
  agent->setEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  // The same point was accepted before the agent was disabled, so the refusal comes from its state
  // and not from the goal.
  EXPECT_FALSE(agent->setDestination({6, 0, -6}));
  walk(1, [] { return false; });
  EXPECT_EQ(agentObject->transform()->position(), Vector3(-5, 0, -6));
}

TEST_F(NavAgentTest, AgentsHeadingForOnePointStandApartAroundIt) {
  std::vector<NavAgent*> crowd = {agent};
  for (int i = 0; i < 5; ++i) {
    GameObject* o = GameObject::create("Agent");
    o->transform()->setPosition({-8.0f + 1.2f * static_cast<float>(i), 0, 6});
    crowd.push_back(o->addComponent<NavAgent>());
  }
  // The first agent comes from the other side, so the group meets head-on as well as from behind.
  agentObject->transform()->setPosition({6, 0, 6});
  for (int f = 0; f < 600; ++f) {
    // The destination is set again on each of the 600 frames, as a chasing agent would do; asking
    // anew must not keep the agents from moving or from spreading out.
    for (NavAgent* a : crowd) a->setDestination({0, 0, 5});
    engine.step(1.0 / 60.0);
  }
  for (std::size_t i = 0; i < crowd.size(); ++i) {
    const Vector3 p = crowd[i]->transform()->position();
    EXPECT_LT(Vector3::distance(p, {0, 0, 5}), 2.5f) << "gathered round the point";
    // Starting at i + 1 checks each pair once: 15 pairs for six agents.
    for (std::size_t j = i + 1; j < crowd.size(); ++j) {
      EXPECT_GT(Vector3::distance(p, crowd[j]->transform()->position()), 0.9f) << i << " and " << j << " overlap";
    }
  }
}

TEST(NavSurfaceBake, AFloorFullOfObstacleBakesNothingAndSaysSo) {
  engine::Engine engine;
  GameObject* floor = GameObject::create("Floor");
  auto* s = floor->addComponent<NavSurface>();
  // The obstacle reaches 1 beyond the floor on all four sides and 2 above its top, so no walkable
  // spot is left.
  EXPECT_FALSE(s->bake({{-2, -1, -2}, {2, 0, 2}}, {{{-3, -1, -3}, {3, 2, 3}}}));
  EXPECT_FALSE(s->baked());
  EXPECT_TRUE(s->findPath({0, 0, 0}, {1, 0, 1}).empty());
}

}  // namespace
}  // namespace tessalo::navigation
