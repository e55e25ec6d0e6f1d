// The side-scroller's player on real Box2D: the facing rule, running and flipping, jumps between floor
// contacts, the dash meter and its bar, the throw, the level skip and the tagged contacts.
#include <cmath>
#include <string>
#include <vector>

#include "arcade/side_scroller/facing.hpp"
#include "arcade/side_scroller/g_animator.hpp"
#include "arcade/side_scroller/level_manager.hpp"
#include "arcade/side_scroller/player.hpp"
#include "arcade/side_scroller/rope.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/distance_joint2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/text.hpp"
#include "side_scroller_fixture.hpp"

namespace tessalo::arcade::side_scroller {
namespace {

using core::Vector3;
using engine::GameObject;
using input::KeyCode;

class PlayerTest : public testing::SideScrollerTest {
 protected:
  GPlayer* spawn(float x, float y, bool throws = false) {
    engine::CreationBatch batch;
    kit::hud("Test", "");
    return kit::player(x, y, throws);
  }
  float x(const GPlayer* p) const { return p->transform()->position().x; }
  float y(const GPlayer* p) const { return p->transform()->position().y; }
  // Runs until the player stands (its jumps counted back to 0 and no longer falling).
  void settle(GPlayer* p) {
    for (int i = 0; i < 240 && !(p->jumps == 0 && std::fabs(p->rb2d->velocity().y) < 1e-3f); ++i) frames(1);
  }
};

TEST(FacingTest, OwnFrameMovesAreMirroredByTheScalesSign) {
  engine::Engine engine;
  struct Case {
    const char* what;
    Vector3 scale;
    float turn;  // degrees about z
    Vector3 delta, expected;
  };
  const Case cases[] = {
      {"facing right, +x goes right", {1, 1, 1}, 0, {2, 0, 0}, {2, 0, 0}},
      {"flipped, +x goes left", {-1, 1, 1}, 0, {2, 0, 0}, {-2, 0, 0}},
      {"flipped twice over, size kept", {-3, 1, 1}, 0, {2, 0, 0}, {-2, 0, 0}},
      {"a quarter turn: own +y goes toward world -x", {1, 1, 1}, 90, {0, 1, 0}, {-1, 0, 0}},
      {"a flipped y mirrors y moves", {1, -1, 1}, 0, {0, 1, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::create("O");
    o->transform()->setLocalScale(c.scale);
    o->transform()->setRotation(core::Quaternion::euler({0, 0, c.turn}));
    moveInOwnFrame(*o->transform(), c.delta);
    const Vector3 at = o->transform()->position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_EQ(facesRight(*o->transform()), c.scale.x >= 0) << c.what;
  }
}

TEST_F(PlayerTest, RunsTowardTheKeysWhicheverWayItFacesAndFlipsAgainstThem) {
  arena();
  GPlayer* p = spawn(0, 0.6f);
  settle(p);
  const float start = x(p);
  hold(KeyCode::RightArrow);
  frames(60);
  release(KeyCode::RightArrow);
  EXPECT_GT(x(p), start + 4.0f);  // eased in over a third of a second, then 8 a second
  EXPECT_TRUE(p->facingRight);
  EXPECT_GT(p->transform()->localScale().x, 0);

  frames(30);  // the axis eases back to rest
  const float turnAt = x(p);
  hold(KeyCode::LeftArrow);
  frames(1);
  EXPECT_FALSE(p->facingRight);  // flipped on the first frame against its facing
  EXPECT_LT(p->transform()->localScale().x, 0);
  frames(59);
  release(KeyCode::LeftArrow);
  EXPECT_LT(x(p), turnAt - 4.0f);  // the mirrored own-frame step still goes the way of the keys

  // Both arrows going down on one frame flip nothing on that frame.
  frames(30);
  const bool facing = p->facingRight;
  hold(KeyCode::LeftArrow);
  hold(KeyCode::RightArrow);
  frames(1);
  EXPECT_EQ(p->facingRight, facing);
  release(KeyCode::LeftArrow);
  release(KeyCode::RightArrow);
}

TEST_F(PlayerTest, JumpsComeBackOnlyOnAFloorContact) {
  arena();
  {
    engine::CreationBatch batch;
    kit::stone(6.0f, 0.0f, 10.0f, 1.0f);  // a step that is no floor
  }
  GPlayer* p = spawn(0, 0.6f);
  settle(p);
  ASSERT_EQ(p->maxJumps, 2);
  tap(KeyCode::Space);
  EXPECT_EQ(p->jumps, 1);
  frames(6);
  const float rising = p->rb2d->velocity().y;
  tap(KeyCode::Space);
  EXPECT_EQ(p->jumps, 2);
  frames(2);
  EXPECT_GT(p->rb2d->velocity().y, rising);  // the second jump pushed again
  tap(KeyCode::Space);
  EXPECT_EQ(p->jumps, 2);  // no third

  // Landing on the stone step gives nothing back; the floor gives both back.
  p->rb2d->setPosition({8.0f, 3.0f});
  p->rb2d->setVelocity({0, 0});
  frames(60);
  EXPECT_NEAR(y(p), 1.55f, 0.05f);
  EXPECT_EQ(p->jumps, 2);
  tap(KeyCode::Space);
  EXPECT_EQ(p->jumps, 2);
  p->rb2d->setPosition({0.0f, 2.0f});
  frames(60);
  EXPECT_EQ(p->jumps, 0);
  tap(KeyCode::Space);
  EXPECT_EQ(p->jumps, 1);
}

TEST_F(PlayerTest, TheDashMeterDrainsRefillsAndShowsAsABar) {
  arena();
  GPlayer* p = spawn(0, 0.6f);
  settle(p);
  // Frame by frame with Left Shift held from a meter of 0.02: one frame at 24, then 12 and refilling.
  p->dashMeter = 0.02f;
  hold(KeyCode::LeftShift);
  struct Step {
    float speed, meter;
    bool regen;
  };
  const Step steps[] = {{24, -0.03f, false}, {12, -0.025f, true}, {12, -0.02f, true}, {12, -0.015f, true}};
  for (const Step& s : steps) {
    frames(1);
    EXPECT_FLOAT_EQ(p->speed, s.speed);
    EXPECT_NEAR(p->dashMeter, s.meter, 1e-5f);
    EXPECT_EQ(p->canRegenDash, s.regen);
  }
  release(KeyCode::LeftShift);
  frames(1);
  EXPECT_FLOAT_EQ(p->speed, 12);

  // Once refilling is allowed a dash drains 0.05 and refills 0.005 in each frame.
  p->dashMeter = 0.5f;
  hold(KeyCode::LeftShift);
  frames(1);
  EXPECT_NEAR(p->dashMeter, 0.455f, 1e-5f);
  EXPECT_FLOAT_EQ(p->speed, 24);
  release(KeyCode::LeftShift);
  // Refilling stops at 1.
  p->dashMeter = 0.998f;
  frames(2);
  EXPECT_FALSE(p->canRegenDash);
  EXPECT_NEAR(p->dashMeter, 1.003f, 1e-5f);

  // The bar: the empty texture over the whole size; the full one over it, cut to the meter's part.
  struct Bar {
    float meter, fraction;
  };
  for (const Bar& b : {Bar{0.25f, 0.25f}, Bar{-0.03f, 0.0f}, Bar{1.003f, 1.0f}}) {
    p->dashMeter = b.meter;
    p->canRegenDash = false;
    frames(1);
    float full = -1, empty = -1;
    for (const render::DrawItem& item : render::buildFrame().items) {
      if (!item.sprite) continue;
      const float drawn = item.clip ? static_cast<float>(item.clip->width)
                                    : item.vertices[1].position.x - item.vertices[0].position.x;
      if (item.sprite->name == p->progressBarFull) full = drawn;
      if (item.sprite->name == p->progressBarEmpty) empty = drawn;
    }
    EXPECT_NEAR(empty, p->size.x, 1.0f) << b.meter;
    if (b.fraction > 0) {
      EXPECT_NEAR(full, p->size.x * b.fraction, 1.0f) << b.meter;
    } else {
      EXPECT_LE(full, 0.0f) << "nothing full shows at " << b.meter;
    }
  }
}

TEST_F(PlayerTest, ABoulderIsThrownOnlyFromAboveFiveWithATemplate) {
  struct Case {
    float height;
    bool templateSet;
    bool thrown;
  };
  const Case cases[] = {{5.0f, true, false}, {4.0f, true, false}, {5.01f, true, true}, {8.0f, false, false}};
  for (const Case& c : cases) {
    GPlayer* p = spawn(0, c.height, c.templateSet);
    p->rb2d->setGravityScale(0);
    frames(1);
    const std::size_t before = GameObject::findGameObjectsWithTag("PlayerBoulder").size();
    p->rb2d->setPosition({0, c.height});
    tap(KeyCode::LeftAlt);
    const auto after = GameObject::findGameObjectsWithTag("PlayerBoulder");
    EXPECT_EQ(after.size(), before + (c.thrown ? 1 : 0)) << c.height;
    if (c.thrown) {
      const Vector3 at = after.back()->transform()->position();
      EXPECT_NEAR(at.x, p->boulderSpawnPoint->transform()->position().x, 0.05f);
    }
    GameObject::destroy(p->gameObject());
    for (GameObject* b : after) GameObject::destroy(b);
    frames(1);
  }
}

TEST_F(PlayerTest, TheYKeySkipsOnlyAlongTheChainOfLevels) {
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {{"PalloScene1", "PalloScene2"}, {"PalloScene2", "PalloScene3"}, {"PalloScene3", "PalloScene4"},
                        {"PalloScene4", "BossScene"},   {"BossScene", "BossScene"},     {"MainMenu", "MainMenu"},
                        {"GameOverMenu", "GameOverMenu"}};
  for (const Case& c : cases) {
    open(c.from);
    ASSERT_EQ(scene(), c.from);
    tap(KeyCode::Y);
    frames(1);
    EXPECT_EQ(scene(), c.to) << "Y in " << c.from;
  }
}

TEST_F(PlayerTest, EveryLevelStartsAtScoreZeroAndRemembersItselfForTheRetry) {
  for (const char* level : {"PalloScene1", "PalloScene3", "BossScene"}) {
    open(level);
    EXPECT_EQ(LevelManager::getLastLevel(), level);
    auto* text = GameObject::findWithTag("ScoreText")->getComponent<ui::Text>();
    EXPECT_EQ(text->text(), "Score: 0");
    auto* p = GameObject::findObjectOfType<GPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->score, 0);
    EXPECT_FLOAT_EQ(p->dashMeter, 1.0f);
  }
  open("GameOverMenu");
  LevelManager::changeToPreviousLvl();
  frames(1);
  EXPECT_EQ(scene(), "BossScene");
}

TEST_F(PlayerTest, TaggedContactsScoreOpenTheGateEndTheGameAndLeadOn) {
  // Score objects count once each, and the text follows.
  arena();
  {
    engine::CreationBatch batch;
    kit::coin(2.0f, 0.6f);
    kit::coin(3.0f, 0.6f);
  }
  GPlayer* p = spawn(0, 0.6f);
  settle(p);
  hold(KeyCode::RightArrow);
  frames(50);
  release(KeyCode::RightArrow);
  frames(2);
  EXPECT_EQ(p->score, 2);
  EXPECT_EQ(p->scoreText->text(), "Score: 2");
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("ScoreObject").empty());
  // A score object reported twice in one step is counted once.
  GameObject* coin = kit::coin(20.0f, 5.0f);
  p->UpdateScore(coin);
  p->UpdateScore(coin);
  EXPECT_EQ(p->score, 3);
  frames(1);

  // The key touched and the gate go; a second key finds no gate and nothing breaks.
  {
    engine::CreationBatch batch;
    kit::key(p->transform()->position().x + 1.5f, 0.8f);
    kit::gate(p->transform()->position().x + 5.0f, 0.0f);
    kit::key(p->transform()->position().x + 2.5f, 0.8f);
  }
  hold(KeyCode::RightArrow);
  frames(40);
  release(KeyCode::RightArrow);
  frames(2);
  EXPECT_EQ(GameObject::findWithTag("Gate"), nullptr);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Key").empty());
}

TEST_F(PlayerTest, DeadlyTagsEndTheGameAndPortalsLoadTheirScenes) {
  struct Case {
    const char* tag;
    bool trigger;
    const char* scene;
  };
  const Case cases[] = {{"FallCollider", false, "GameOverMenu"}, {"Boulder", false, "GameOverMenu"},
                        {"JalluPullo", false, "GameOverMenu"},   {"Boss", false, "GameOverMenu"},
                        {"Level2Port", true, "PalloScene2"},     {"Level3Port", true, "PalloScene3"},
                        {"Level4Port", true, "PalloScene4"},     {"BossScene", true, "BossScene"}};
  for (const Case& c : cases) {
    open("MainMenu");
    arena();
    GPlayer* p = spawn(0, 3.0f);
    GameObject* thing = GameObject::create("Thing");
    thing->setTag(c.tag);
    thing->transform()->setPosition({0, 1.2f, 0});
    auto* box = thing->addComponent<physics2d::BoxCollider2D>();
    box->setSize({2, 0.4f});
    box->setTrigger(c.trigger);
    (void)p;
    frames(60);
    EXPECT_EQ(scene(), c.scene) << c.tag;
  }
}

TEST_F(PlayerTest, SpaceHeldInWaterPushesDown) {
  {
    engine::CreationBatch batch;
    kit::camera(kit::kDaySky, false);
  }
  auto sinkAfter = [&](bool space) {
    GameObject* w = GameObject::create("Water");
    w->setTag("Water");
    auto* box = w->addComponent<physics2d::BoxCollider2D>();
    box->setSize({10, 40});
    box->setTrigger(true);
    GPlayer* p = spawn(0, 0);
    p->rb2d->setGravityScale(0);
    if (space) hold(KeyCode::Space);
    frames(31);  // a little over 25 physics steps
    release(KeyCode::Space);
    const float vy = p->rb2d->velocity().y;
    GameObject::destroy(p->gameObject());
    GameObject::destroy(w);
    frames(1);
    return vy;
  };
  EXPECT_FLOAT_EQ(sinkAfter(false), 0.0f);
  // Each step inside adds (0, -35) for a step's time on a body of 0.6; the first Space also jumps.
  const float held = sinkAfter(true);
  EXPECT_LT(held, -2.0f);
}

TEST_F(PlayerTest, TheRopeTogglesOnLeftControlAndItsLineShowsOnlyWithAJoint) {
  arena();
  {
    engine::CreationBatch batch;
    kit::stone(-2.0f, 6.0f, 2.0f, 7.0f);  // a beam to swing from
  }
  GPlayer* p = spawn(0, 0.6f);
  settle(p);
  auto* rope = p->getComponent<Rope>();
  auto* line = p->getComponent<render::LineRenderer>();
  // Pointing at empty sky: the first release only sets the rope on, no joint, no line.
  input::Input::instance().pointerMove({960, 1000});
  tap(KeyCode::LeftControl);
  EXPECT_TRUE(rope->ropeOn);
  EXPECT_EQ(p->getComponent<physics2d::DistanceJoint2D>(), nullptr);
  EXPECT_FALSE(line->enabled());
  tap(KeyCode::LeftControl);
  EXPECT_FALSE(rope->ropeOn);

  // Pointing at the beam: a joint, and the line from the shooter to the connected anchor.
  const render::Camera* camera = render::Camera::main();
  const Vector3 beam = camera->worldToScreenPoint({0.0f, 6.5f, 0.0f});
  input::Input::instance().pointerMove({beam.x, beam.y});
  tap(KeyCode::LeftControl);
  ASSERT_TRUE(rope->ropeOn);
  engine::Handle<physics2d::DistanceJoint2D> joint = p->getComponent<physics2d::DistanceJoint2D>();
  ASSERT_NE(joint.get(), nullptr);
  EXPECT_TRUE(joint->exists());
  EXPECT_TRUE(line->enabled());
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->position(1).y, 6.5f, 0.05f);
  EXPECT_EQ(line->position(1).z, 0.0f);
  EXPECT_EQ(line->sortingOrder, 10);
  // The release takes the joint away at once, and the line with it.
  tap(KeyCode::LeftControl);
  EXPECT_FALSE(rope->ropeOn);
  EXPECT_FALSE(joint.alive());
  EXPECT_EQ(rope->rope.get(), nullptr);
  EXPECT_FALSE(line->enabled());
}

TEST_F(PlayerTest, TheSlideGoesFromItsStartToItsEndInASecondAndStays) {
  GameObject* o = GameObject::create("Slide");
  auto* slide = o->addComponent<GAnimator>();
  float seen[3] = {};
  frames(1);
  seen[0] = o->transform()->position().x;
  frames(29);
  seen[1] = o->transform()->position().x;
  frames(60);
  seen[2] = o->transform()->position().x;
  EXPECT_NEAR(seen[0], -1.0f + 1.5f / 60.0f, 0.03f);
  EXPECT_NEAR(seen[1], -1.0f + 1.5f * 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(seen[2], slide->xEndPosition);
}

}  // namespace
}  // namespace tessalo::arcade::side_scroller
