// The jumper's play on real Box2D: the generator's stack, each platform kind, the player's wrap and
// the one end of a game.
#include <algorithm>
#include <vector>

#include "jumper_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"

namespace tessalo::arcade::jumper {
namespace {

using engine::GameObject;

// Plays the jumper's scene on the real 2D world and checks what comes out of it. A test opens a
// seeded game, runs one frame so that the first platforms exist, then moves the player's body, the
// camera or the tilt by hand and steps until the effect shows. Planks are read as a list sorted by
// height, and special ones are placed around y 100, clear of the generated stack. Waiting loops
// carry a frame limit, so a missing effect fails the test and does not hang it.
struct Plank {
  std::string name;
  float x, y;
};

// Sorting by y makes neighbours in the list neighbours in height, which the gap checks rely on.
std::vector<Plank> planks() {
  std::vector<Plank> out;
  for (Platform* p : GameObject::findObjectsOfType<Platform>()) {
    const auto at = p->transform()->position();
    out.push_back({p->gameObject()->name(), at.x, at.y});
  }
  std::sort(out.begin(), out.end(), [](const Plank& a, const Plank& b) { return a.y < b.y; });
  return out;
}

// Boosters carry a Platform component too, so planks() lists them; this sorts them out by the name
// that copies get.
bool isBooster(const std::string& name) {
  return name == "Spring(Clone)" || name == "Trampoline(Clone)";
}

using JumperPlay = testing::JumperScene;

TEST_F(JumperPlay, TheFirstScreenStacksTenRegularPlatformsTwoToFiveApartWithBrownOnesBetween) {
  int brown = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    if (seed > 1) {
      // The framework's own SetUp serves seed 1 and its TearDown closes seed 12; the pair is
      // called by hand only between seeds, to give each its own scene.
      TearDown();
      SetUp();
    }
    openGame(seed);
    frames(1);
    std::vector<Plank> regular;
    std::vector<Plank> browns;
    for (const Plank& p : planks()) {
      if (isBooster(p.name)) continue;
      (p.name == "Platform_Brown(Clone)" ? browns : regular).push_back(p);
    }
    ASSERT_EQ(regular.size(), 11u) << "seed " << seed << ": the first plank and ten above it";
    // L is negative, so -L is the right edge of the view. With L at -4, a regular platform may
    // stand from -2.8 to 2.8.
    const float L = lowerLeftOfView().x;
    for (std::size_t i = 1; i < regular.size(); ++i) {
      const float gap = regular[i].y - regular[i - 1].y;
      EXPECT_GE(gap, 2.0f - 1e-4f) << "seed " << seed;
      EXPECT_LE(gap, 5.0f + 1e-4f) << "seed " << seed;
      EXPECT_GE(regular[i].x, L + 1.2f - 1e-4f);
      EXPECT_LE(regular[i].x, -L - 1.2f + 1e-4f);
    }
    for (const Plank& b : browns) {
      // Strictly inside a gap, at least one unit from the regular platforms on either side.
      const auto above = std::find_if(regular.begin(), regular.end(), [&](const Plank& r) { return r.y > b.y; });
      // Both checks come before the iterator is used: begin would leave no platform below to
      // compare with, and end none above.
      ASSERT_NE(above, regular.begin());
      ASSERT_NE(above, regular.end());
      // In the narrowest gap of 2 only the middle satisfies both limits, 1 from either side.
      EXPECT_GE(b.y - (above - 1)->y, 1.0f - 1e-4f);
      EXPECT_GE(above->y - b.y, 1.0f - 1e-4f);
    }
    brown += static_cast<int>(browns.size());
  }
  // About one gap in seven over 120 gaps: far from none and far from all.
  EXPECT_GT(brown, 5);
  // One in seven of 120 gaps is about 17, so the limits leave wide room for chance in the draws.
  EXPECT_LT(brown, 40);
}

TEST_F(JumperPlay, EachRegularPlatformLeavingTheViewAddsExactlyOnePlatform) {
  openGame(3);
  frames(1);
  // A brown platform and a spring below the line too: they add none.
  templates::platform("Platform_Brown", {0.0f, -9.5f, 0.0f});
  GameObject* base = templates::platform("Platform_Green", {2.0f, 40.0f, 0.0f});
  templates::booster("Spring", {2.5f, 40.27f, 0.0f}, base);
  frames(1);
  // With the camera 30 up, everything lower than the line plus 30 is out of view.
  const float line = controller_->Get_DestroyDistance();
  int regularBelow = 0;
  for (const Plank& p : planks()) {
    const bool regular = p.name != "Platform_Brown(Clone)" && !isBooster(p.name);
    // Heights are compared relative to the camera: with the line at -6, a platform lower than y 24
    // counts. The count is taken before the camera moves, because afterwards these planks are gone
    // and new ones have joined the list.
    if (regular && p.y - 30.0f < line) ++regularBelow;
  }
  ASSERT_GT(regularBelow, 5);
  // asked() is a running total that already holds the first screen, so only its growth is
  // compared.
  const int before = generator_->asked();
  render::Camera::main()->transform()->setPosition({0.0f, 30.0f, -10.0f});
  frames(30);
  EXPECT_EQ(generator_->asked() - before, regularBelow);
  for (const Plank& p : planks()) EXPECT_GE(p.y - 30.0f, line) << p.name << " is still there";
}

TEST_F(JumperPlay, CopiesCarryTheTemplatesValuesAndAPlankLeavesOnlyOnceItsBounceIsHeard) {
  openGame(5);
  frames(1);
  // A template's value set now is what the next copies have.
  generator_->Spring->getComponent<Platform>()->Jump_Force = 33.0f;
  GameObject* base = templates::platform("Platform_Green", {-2.0f, 100.0f, 0.0f});
  GameObject* spring = templates::booster("Spring", {-1.5f, 100.27f, 0.0f}, base);
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->name(), "Spring(Clone)");
  EXPECT_EQ(spring->parent(), base);
  EXPECT_TRUE(spring->activeInHierarchy());
  EXPECT_FLOAT_EQ(spring->getComponent<Platform>()->Jump_Force, 33.0f);
  // The spring's new value must not leak into the plank it stands on, which keeps its own 10.
  EXPECT_FLOAT_EQ(base->getComponent<Platform>()->Jump_Force, 10.0f);
  EXPECT_FALSE(generator_->Spring->activeSelf()) << "the template stays out of play";
  ASSERT_NE(base->getComponent<audio::AudioSource>()->clip, nullptr) << "the plank has its bounce sound";
  EXPECT_EQ(base->getComponent<audio::AudioSource>()->clip->name, "JumperBounce");

  // A landing sounds the plank.
  GameObject* plank = templates::platform("Platform_Green", {2.5f, 100.0f, 0.0f});
  auto* body = player_->getComponent<physics2d::Rigidbody2D>();
  // Starting 1.5 above the plank and already falling, the player lands on it from above within the
  // 60 frames allowed below.
  body->setPosition({2.5f, 101.5f});
  body->setVelocity({0.0f, -3.0f});
  auto* sound = plank->getComponent<audio::AudioSource>();
  // Stops on the frame in which the sound begins, so that it is still playing when the camera
  // leaves the plank behind.
  for (int i = 0; i < 60 && !sound->isPlaying(); ++i) frames(1);
  ASSERT_TRUE(sound->isPlaying());
  // Out of view at once, destroyed only once the sound has ended.
  render::Camera::main()->transform()->setPosition({0.0f, 130.0f, -10.0f});
  // The handle can still be asked once the object is destroyed; the plain pointer must not be used
  // then.
  const engine::Handle<GameObject> held(plank);
  frames(1);
  ASSERT_TRUE(held.alive());
  // While the sound plays on, the object lives but is neither drawn nor able to carry the player.
  EXPECT_FALSE(plank->getComponent<render::SpriteRenderer>()->enabled());
  EXPECT_FALSE(plank->getComponent<physics2d::EdgeCollider2D>()->enabled());
  for (int i = 0; i < 60 && held.alive(); ++i) frames(1);
  EXPECT_FALSE(held.alive());
}

TEST_F(JumperPlay, APropellerLiftsAt80DropsAwayAtTheFallAndNoOtherAttachesUntilItIsGone) {
  openGame(7);
  frames(1);
  auto* body = player_->getComponent<physics2d::Rigidbody2D>();
  GameObject* base = templates::platform("Platform_Green", {0.0f, 100.0f, 0.0f});
  GameObject* first = templates::booster("Propeller", {0.13f, 100.15f, 0.0f}, base);
  ASSERT_NE(first, nullptr);
  auto* propeller = first->getComponent<Propeller>();
  body->setPosition({0.13f, 101.5f});
  body->setVelocity({0.0f, -3.0f});
  for (int i = 0; i < 60 && !propeller->Attach; ++i) frames(1);
  ASSERT_TRUE(propeller->Attach);
  EXPECT_EQ(first->parent(), player_);
  EXPECT_NEAR(first->transform()->localPosition().y, -0.02f, 1e-4f);
  // The limit is under 80 because some speed may be lost between the attaching and this check.
  EXPECT_GT(body->velocity().y, 75.0f) << "lifted at 80";
  EXPECT_EQ(first->getComponent<render::SpriteRenderer>()->sortingOrder, 12);
  EXPECT_TRUE(first->getComponent<audio::AudioSource>()->isPlaying());

  // Up until the rise ends; at the first fall it lets go.
  for (int i = 0; i < 900 && body->velocity().y >= 0.0f; ++i) frames(1);
  // Gives the propeller time to notice the fall and let go.
  frames(2);
  ASSERT_TRUE(propeller->Fall);
  EXPECT_FALSE(first->getComponent<audio::AudioSource>()->isPlaying());

  // A second one met while the first still falls away does not attach.
  const engine::Handle<GameObject> held(first);
  const core::Vector2 p = body->position();
  GameObject* second = templates::booster("Propeller", {p.x, p.y - 0.9f, 0.0f}, nullptr);
  for (int i = 0; i < 20 && held.alive(); ++i) frames(1);
  ASSERT_TRUE(held.alive());
  // Guards against an empty pass, where the second propeller stays loose only because it was not
  // reached. The terms reduce to the body being lower than p.y - 0.4: 0.25 below its centre
  // against a point 0.7 under p.y, with 0.05 to spare.
  EXPECT_LT(body->position().y - 0.25f - (p.y - 0.9f + 0.2f), 0.05f) << "the jumper came down on it";
  EXPECT_FALSE(second->getComponent<Propeller>()->Attach) << "the jumper carries one at a time";
  // Taken away so that the third propeller is the only one left to attach.
  GameObject::destroy(second);
  for (int i = 0; i < 120 && held.alive(); ++i) frames(1);
  ASSERT_FALSE(held.alive()) << "destroyed once below the view";
  // Once it is gone, the next one attaches.
  const core::Vector2 q = body->position();
  GameObject* third = templates::booster("Propeller", {q.x, q.y - 0.6f, 0.0f}, nullptr);
  for (int i = 0; i < 30 && !third->getComponent<Propeller>()->Attach; ++i) frames(1);
  EXPECT_TRUE(third->getComponent<Propeller>()->Attach);
}

TEST_F(JumperPlay, PlatformKindsBounceSpendFallAndSweep) {
  openGame(4);
  frames(1);
  auto* body = player_->getComponent<physics2d::Rigidbody2D>();
  struct Landing {
    const char* kind;
    bool carriesAfter;
  };
  // Green keeps its collider after a bounce; white and brown carry once, and their collider is off
  // afterwards.
  const Landing landings[] = {{"Platform_Green", true}, {"Platform_White", false}, {"Platform_Brown", false}};
  float x = -2.5f;
  for (const Landing& l : landings) {
    // High above the generated platforms, so that only this one is met.
    GameObject* plank = templates::platform(l.kind, {x, 100.0f, 0.0f});
    body->setPosition({x, 101.5f});
    body->setVelocity({0.0f, -3.0f});
    float top = -100.0f;
    bool bounced = false;
    for (int i = 0; i < 60 && !bounced; ++i) {
      frames(1);
      // A threshold just under the jump speed of 10 recognises the bounce even after gravity has
      // taken a little off.
      bounced = body->velocity().y > 9.0f;
    }
    ASSERT_TRUE(bounced) << l.kind;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      // Half a second at 10 units a second would rise 5 without gravity, so a peak over 104 from a
      // plank at 100 leaves about 1 for its pull.
      top = std::max(top, body->position().y);
    }
    EXPECT_GT(top, 104.0f) << l.kind << ": a jump of 10 units a second";
    EXPECT_EQ(plank->getComponent<physics2d::EdgeCollider2D>()->enabled(), l.carriesAfter) << l.kind;
    if (std::string(l.kind) == "Platform_Brown") {
      const float y0 = plank->transform()->position().y;
      // One step of 0.02 is enough to see the fall: 0.15 down, checked against 0.14 to leave room
      // for rounding.
      engine_->step(0.02);
      EXPECT_LT(plank->transform()->position().y, y0 - 0.14f) << "falls 0.15 a step";
    }
    // The planks stand in columns at -2.5, 0 and 2.5, so one that remains from an earlier round is
    // not met again.
    x += 2.5f;
  }
  // Blue: 0.1 a step towards the right margin, then back.
  GameObject* blue = templates::platform("Platform_Blue", {2.2f, 120.0f, 0.0f});
  const float L = lowerLeftOfView().x;
  float rightmost = -100.0f;
  // 40 steps of 0.1 are 4 units of travel: enough to reach the margin from 2.2 and come back more
  // than 1.
  for (int i = 0; i < 40; ++i) {
    engine_->step(0.02);
    rightmost = std::max(rightmost, blue->transform()->position().x);
  }
  // The tolerance is just over one step of 0.1, as the turn need not fall exactly on the margin.
  EXPECT_NEAR(rightmost, -L - 1.2f, 0.11f);
  EXPECT_LT(blue->transform()->position().x, rightmost - 1.0f) << "turned at the margin";
}

TEST_F(JumperPlay, ThePlayerWrapsHalfAUnitPastEachEdgeAndKeepsItsFacingWithoutTilt) {
  openGame(5);
  frames(1);
  const float L = lowerLeftOfView().x;
  auto* body = player_->getComponent<physics2d::Rigidbody2D>();
  const float scaleX = player_->transform()->localScale().x;
  // Each case starts 0.05 past a limit and expects the opposite one. With L at -3 the player goes
  // from 3.55 to -3.5, and from -3.55 to 3.5.
  const struct {
    float from, to;
  } cases[] = {{0.5f - L + 0.05f, L - 0.5f}, {L - 0.5f - 0.05f, 0.5f - L}};
  for (const auto& c : cases) {
    body->setPosition({c.from, 2.0f});
    engine_->step(0.02);
    EXPECT_NEAR(player_->transform()->position().x, c.to, 0.05f);
  }
  // Facing is the sign of the x scale, so wrapping round the screen must leave it untouched.
  EXPECT_FLOAT_EQ(player_->transform()->localScale().x, scaleX);
  input::Input::instance().setTilt({-0.5f, 0.0f});
  frames(2);
  EXPECT_FLOAT_EQ(player_->transform()->localScale().x, -scaleX) << "tilted left, it faces left";
  input::Input::instance().setTilt({0.0f, 0.0f});
  frames(2);
  EXPECT_FLOAT_EQ(player_->transform()->localScale().x, -scaleX) << "no tilt keeps the facing";
}

TEST_F(JumperPlay, AGameEndsOnceWithTheBestScoreTheMenuAndTheSave) {
  // Set after SetUp's reset and lower than the score to come, so the end of the game has a record
  // to beat.
  Data_Manager::High_Score = 40;
  openGame(6);
  frames(1);
  auto* body = player_->getComponent<physics2d::Rigidbody2D>();
  body->setPosition({0.0f, 3.0f});  // 3 units up: a score of 150
  frames(2);
  auto* card = dynamic_cast<ui::RectTransform*>(background(1)->transform());
  // The resting height is read before the game ends, because the entrance animation starts by
  // moving the card away from it.
  const float cardY = card->anchoredPosition().y;
  // Far below the view, which ends the game.
  body->setPosition({0.0f, -20.0f});
  frames(2);
  // The game-over screen enters: it starts low and faint.
  auto* group = GameObject::find("Background_Canvas")->getComponent<ui::CanvasGroup>();
  EXPECT_LT(card->anchoredPosition().y, cardY - 100.0f);
  EXPECT_LT(group->alpha, 0.5f);
  auto* fall = host_->getComponent<audio::AudioSource>();
  ASSERT_NE(fall->clip, nullptr);
  EXPECT_EQ(fall->clip->name, "JumperFall");
  EXPECT_TRUE(fall->isPlaying()) << "the falling sound";
  // With the 2 frames above this makes 300, or 5 seconds, a second more than the camera's drop.
  frames(298);  // the camera drops for 4 s, then clears the play
  EXPECT_FLOAT_EQ(card->anchoredPosition().y, cardY) << "and ends in place";
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // Checked only after those seconds: an end that fired again on later frames would show as a
  // higher count.
  EXPECT_EQ(controller_->gameOvers(), 1);
  EXPECT_TRUE(controller_->Game_Over);
  EXPECT_GE(controller_->Score, 150);
  EXPECT_EQ(Data_Manager::High_Score, controller_->Score);
  EXPECT_TRUE(background(1)->activeSelf());
  EXPECT_TRUE(background(11)->activeSelf());
  // Child 14 is the name field, which opens when the player asks to change the name; nothing has
  // done so here.
  EXPECT_FALSE(background(14)->activeSelf());
  EXPECT_TRUE(storage::PrivateFolder::current().exists("jumper_player.txt"));
  // The camera dropped and then cleared the play objects.
  EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Object").empty());
  const int score = controller_->Score;
  EXPECT_EQ(controller_->Txt_Score->text(), std::to_string(score)) << "the GUI pass shows the score";
  frames(30);
  EXPECT_EQ(controller_->Score, score) << "the score never drops";
}

}  // namespace
}  // namespace tessalo::arcade::jumper
