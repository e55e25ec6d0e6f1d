// The loose scene scripts on a hand-stepped engine with the real 3D world.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "arcade/loose_scripts/background_load.hpp"
#include "arcade/loose_scripts/looks.hpp"
#include "arcade/loose_scripts/movers.hpp"
#include "arcade/loose_scripts/switches.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/pointer_events.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas_group.hpp"

namespace tessalo::arcade::loose_scripts {
namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;

TEST(LooseGrass, TheStripOfTwoSegmentsAndOfNone) {
  // Width 2 puts the corners at x = -1 and 1. Height 4 over 2 segments puts the rows at y = 0, 2
  // and 4, and v is the row divided by the segment count: 0, 0.5, 1.
  const auto two = grassStrip(2, 4, 2);
  const std::vector<Vector3> vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, 2, 0}, {1, 2, 0}, {-1, 4, 0}, {1, 4, 0}};
  const std::vector<Vector2> uv = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
  EXPECT_EQ(two->vertices, vertices);
  EXPECT_EQ(two->uv, uv);
  // Six indices per segment, each segment repeating the first one shifted by two vertices: 0,2,1
  // and 2,3,1 become 2,4,3 and 4,5,3. The index order fixes which side of the blade faces out, so
  // the exact sequence is compared and not just its length.
  EXPECT_EQ(two->triangles, (std::vector<int>{0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3}));

  // No segments leaves the bottom row alone. Its v must still come out as 0, although row divided
  // by segments would be 0/0 here.
  const auto none = grassStrip(2, 4, 0);
  EXPECT_EQ(none->vertices, (std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(none->uv, (std::vector<Vector2>{{0, 0}, {1, 0}}));
  EXPECT_TRUE(none->triangles.empty());
}

TEST(LooseLoading, TheShareAndItsPercentageRoundHalvesToEven) {
  struct Case {
    float p;
    const char* shown;
  };
  // 0.125, 0.375 and 0.625 are exact in binary, so they are true ties at 12.5, 37.5 and 62.5.
  // Rounding halves upward would show 13% and 63%; only 0.375 gives 38% either way.
  const Case cases[] = {{0.45f, "45%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"},
                        {0.0f, "0%"},   {1.0f, "100%"},  {0.999f, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(loadingText(c.p), c.shown) << c.p;
  // Unlike the text, which shows the raw share, the fraction is stretched so that 0.9 is full:
  // 0.45 / 0.9 = 0.5. Past either end it is clamped, so 1.0 gives 1 and not 1.11, and a negative
  // share gives 0.
  EXPECT_FLOAT_EQ(loadingFraction(0.45f), 0.5f);
  EXPECT_FLOAT_EQ(loadingFraction(0.9f), 1.0f) << "a load waiting at 0.9 shows full";
  EXPECT_FLOAT_EQ(loadingFraction(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(loadingFraction(-0.2f), 0.0f);
}

class LooseScene : public ::testing::Test {
 protected:
  // The screen size, input, time scale and the two camera factors are process-wide, so each test
  // sets them afresh. The camera test, for one, leaves a scale of 2 and a pixelToUnits of 4
  // behind. The members below are already built when this body runs, which is why the hook can be
  // added here.
  LooseScene() {
    engine::Screen::setSize(960, 540);
    input::Input::instance().reset();
    input::Input::instance().setScreenSize(960, 540);
    engine::Time::setTimeScale(1.0f);
    // Input advances once per step, in the engine's own Input stage. A test therefore queues a
    // pointer or key event first and then steps to let the scripts see it.
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    PixelPerfectCamera::pixelToUnits = 1.0f;
    PixelPerfectCamera::scale = 1.0f;
  }
  ~LooseScene() override { input::Input::instance().reset(); }
  void step(double seconds = 0.02) { engine_.step(seconds); }
  // Placed at z = -10 with no rotation, it looks along +z at objects near z = 0. The caller may
  // still change the returned component before the next step.
  render::Camera* camera(bool orthographic) {
    GameObject* o = GameObject::create("Camera");
    o->setTag("MainCamera");
    o->transform()->setPosition({0, 0, -10});
    auto* c = o->addComponent<render::Camera>();
    c->orthographic = orthographic;
    return c;
  }

  // Must stay the first member: the world and the pointer events are constructed from it, and
  // reverse destruction order lets it outlive them both.
  engine::Engine engine_;
  physics3d::World world_{engine_};
  physics3d::PointerEvents pointer_{engine_, world_};
};

TEST_F(LooseScene, SwingGrassBuildsIntoItsRendererWithItsOwnMaterial) {
  auto shared = std::make_shared<render::Material>();
  // Three segments give 2 + 2 × 3 = 8 vertices and 18 indices; none gives 2 and 0. Both rounds
  // start from the same shared material, so a change leaking into it in the first would show in
  // the second.
  for (int segment : {3, 0}) {
    GameObject* o = GameObject::create("Grass");
    auto* r = o->addComponent<render::MeshRenderer>();
    r->material = shared;
    SwingGrass* grass = nullptr;
    {
      engine::CreationBatch batch;  // as a scene builds it: values set before it is created
      grass = o->addComponent<SwingGrass>();
      grass->segment = segment;
      grass->size = {1, 3};
      grass->timeOffset = 2.0f;
    }
    step();
    EXPECT_EQ(r->mesh->vertices.size(), static_cast<std::size_t>(2 + 2 * segment));
    EXPECT_EQ(r->mesh->triangles.size(), static_cast<std::size_t>(6 * segment));
    ASSERT_NE(r->material, shared) << "a copy, not the shared material";
    EXPECT_EQ(r->material, grass->material);
    EXPECT_FLOAT_EQ(r->material->getFloat("_Range"), 0.01f);
    // A range and not one value: the script's offset is the configured 2 plus an amount of up to
    // 1.
    EXPECT_GE(r->material->getFloat("_TimeOffset"), 2.0f);
    EXPECT_LE(r->material->getFloat("_TimeOffset"), 3.0f);
    EXPECT_TRUE(shared->floats.empty());
  }
}

TEST_F(LooseScene, ChangePanelFadesThePanelsAndSaysWhenOneIsMissing) {
  GameObject* holder = GameObject::create("Menu");
  auto* switcher = holder->addComponent<changePanel>();
  step();
  {
    core::LogCapture log;
    switcher->ChangeToOption();  // neither panel in the scene
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "titlePanel"));
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "optionPanel"));
  }
  GameObject* title = GameObject::create("titlePanel");
  auto* titleGroup = title->addComponent<ui::CanvasGroup>();
  // The two groups start with opposite interactable values, so a fade that switched either of them
  // would be caught below.
  titleGroup->interactable = true;
  GameObject* option = GameObject::create("optionPanel");
  auto* optionGroup = option->addComponent<ui::CanvasGroup>();
  optionGroup->alpha = 0.0f;
  optionGroup->interactable = false;
  // A fresh switcher, created once both panels exist. The fade check then does not depend on
  // whether the first one, started without panels, would find them later.
  GameObject* again = GameObject::create("Menu 2");
  auto* found = again->addComponent<changePanel>();
  step();
  found->ChangeToOption();
  EXPECT_EQ(titleGroup->alpha, 0.0f);
  EXPECT_EQ(optionGroup->alpha, 1.0f);
  EXPECT_TRUE(titleGroup->interactable) << "interactivity is left as it was";
  EXPECT_FALSE(optionGroup->interactable);
}

TEST_F(LooseScene, PixelPerfectCamerasCompoundOnATallerScreenAndPerspectiveOnesDoNot) {
  // Twice the fixture's height of 540, which gives the scale of 2 expected below. pixelToUnits
  // then goes 1, 2, 4 as the orthographic cameras are added. No step runs in between, so the
  // component does its work as it is added.
  engine::Screen::setSize(1920, 1080);
  camera(false)->gameObject()->addComponent<PixelPerfectCamera>();
  EXPECT_EQ(PixelPerfectCamera::pixelToUnits, 1.0f);
  camera(true)->gameObject()->addComponent<PixelPerfectCamera>();
  EXPECT_EQ(PixelPerfectCamera::scale, 2.0f);
  EXPECT_EQ(PixelPerfectCamera::pixelToUnits, 2.0f);
  camera(true)->gameObject()->addComponent<PixelPerfectCamera>();
  EXPECT_EQ(PixelPerfectCamera::pixelToUnits, 4.0f) << "a second camera multiplies again";
}

TEST_F(LooseScene, TheMuteHoldsTheListenerVolumeEveryFrame) {
  audio::AudioSystem& sound = audio::AudioSystem::instance();
  auto* music = GameObject::create("Music")->addComponent<MusicManager>();
  EXPECT_FALSE(music->BGM);
  // Set from outside to a value the script does not use, so the 0.5 after the step can only come
  // from the script writing it again.
  sound.setListenerVolume(1.0f);
  step();
  EXPECT_FLOAT_EQ(sound.listenerVolume(), 0.5f) << "another change lasts a frame at most";
  // The flag starts false with the sound at 0.5, so the first toggle silences it and the second
  // brings it back.
  music->BGMToggle();
  step();
  EXPECT_FLOAT_EQ(sound.listenerVolume(), 0.0f);
  music->BGMToggle();
  step();
  EXPECT_FLOAT_EQ(sound.listenerVolume(), 0.5f);
  // The audio system is a singleton the fixture does not reset, so the full volume is put back for
  // later tests.
  sound.setListenerVolume(1.0f);
}

TEST_F(LooseScene, TheShooterFiresOnTheReleaseAndMovesByTheAxes) {
  // The shooter names its bullet by template, and the spawned copy is looked up as
  // "Bullet(Clone)". Gravity is off so that the velocity read later comes from the shot alone.
  engine_.registry().addTemplate("Bullet", [](GameObject* parent) {
    GameObject* b = GameObject::create("Bullet", parent);
    b->addComponent<physics3d::Rigidbody>()->setUseGravity(false);
    b->addComponent<physics3d::SphereCollider>();
    return b;
  });
  GameObject* cannon = GameObject::create("Cannon");
  cannon->transform()->setEulerAngles({0, 90, 0});  // forward is +x
  auto* shooter = cannon->addComponent<Shooter>();
  shooter->bullet = "Bullet";
  input::Input& in = input::Input::instance();
  in.pointerDown({100, 100});
  step();
  EXPECT_EQ(GameObject::find("Bullet(Clone)"), nullptr) << "nothing on the press";
  // One more step with the button held keeps press and release in separate frames.
  step();
  in.pointerUp({100, 100});
  step();
  GameObject* shot = GameObject::find("Bullet(Clone)");
  ASSERT_NE(shot, nullptr);
  // The bullet exists after the release step; a further step runs the physics before its velocity
  // is read.
  step();
  const Vector3 v = shot->getComponent<physics3d::Rigidbody>()->velocity();
  EXPECT_GT(v.x, 10.0f) << "pushed along the shooter's forward";
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);

  // "Vertical" in its own axes: up stays up when turned about the vertical.
  const Vector3 before = cannon->transform()->position();
  in.keyDown(input::KeyCode::UpArrow);
  step(0.5);
  in.keyUp(input::KeyCode::UpArrow);
  EXPECT_NEAR(cannon->transform()->position().y - before.y, 1.0f, 1e-4f) << "2 units a second for half a second";
}

TEST_F(LooseScene, TimedRemovalMoversAndTheSharedScroll) {
  GameObject* doomed = GameObject::create("Doomed");
  doomed->addComponent<DestroyingObjs>();
  // A handle can still be asked whether its object lives after the removal, when a plain pointer
  // would dangle.
  engine::Handle<GameObject> watch = doomed;
  GameObject* runner = GameObject::create("Runner");
  runner->transform()->setEulerAngles({0, 90, 0});
  runner->addComponent<NewBehaviourScript>();
  GameObject* glider = GameObject::create("Glider");
  glider->addComponent<SmoothT>()->destination = {10, 0, 0};
  // River and Bridge hold the same material. The scroll must write to it directly: a private copy,
  // as the grass makes, would leave the bridge still.
  auto shared = std::make_shared<render::Material>();
  GameObject* river = GameObject::create("River");
  river->addComponent<render::MeshRenderer>()->material = shared;
  river->addComponent<TextureScroll1>();
  GameObject* bridge = GameObject::create("Bridge");
  bridge->addComponent<render::MeshRenderer>()->material = shared;

  step(0.5);
  EXPECT_NEAR(runner->transform()->position().x, 2.5f, 1e-4f) << "5 units a second along its forward";
  EXPECT_NEAR(glider->transform()->position().x, 0.5f, 1e-4f) << "0.1 x 0.5 s of the 10 left";
  // The offset is the fractional part of time × 1.73, so it stays below 1 however long the game
  // runs. At 0.5 s that is 0.865. Reading the engine's clock keeps the expectation tied to what
  // the script sees.
  const double t = engine::Time::time() * 1.73;
  EXPECT_NEAR(shared->textureOffset.y, static_cast<float>(t - std::floor(t)), 1e-5f);
  EXPECT_EQ(shared->textureOffset.x, 0.0f);
  for (int i = 0; i < 4; ++i) step(0.25);  // 1.5 s of game time
  EXPECT_TRUE(watch.alive()) << "not before its two seconds are up";
  // This reaches 2.5 s, past the two-second limit, and the short step after it leaves room for the
  // removal to be carried out.
  for (int i = 0; i < 4; ++i) step(0.25);
  step(0.02);
  EXPECT_FALSE(watch.alive());
}

TEST_F(LooseScene, TriggersRemoveWhatEntersOrThemselves) {
  GameObject* sink = GameObject::create("Sink");
  sink->transform()->setPosition({0, 0, 0});
  auto* zone = sink->addComponent<physics3d::BoxCollider>();
  // Size 2 reaches one unit from the origin, and the target stands ten units away, so each ball
  // meets just one zone.
  zone->setSize({2, 2, 2});
  zone->setTrigger(true);
  sink->addComponent<CollisionDetector>();
  GameObject* target = GameObject::create("Target");
  target->transform()->setPosition({10, 0, 0});
  auto* targetZone = target->addComponent<physics3d::BoxCollider>();
  targetZone->setTrigger(true);
  target->addComponent<CollisionObjDestroyer>();
  engine::Handle<GameObject> watchTarget = target;

  // A kinematic body stays where it is put yet still takes part in trigger contacts. The balls are
  // created inside the zones, so starting there has to count as entering.
  auto ball = [](const char* name, Vector3 at) {
    GameObject* b = GameObject::create(name);
    b->transform()->setPosition(at);
    b->addComponent<physics3d::Rigidbody>()->setKinematic(true);
    b->addComponent<physics3d::SphereCollider>()->setRadius(0.3f);
    return engine::Handle<GameObject>(b);
  };
  // Opened before the balls exist, so that the sink's message naming the first one is caught.
  core::LogCapture log;
  engine::Handle<GameObject> first = ball("First ball", {0, 0, 0});
  engine::Handle<GameObject> second = ball("Second ball", {10, 0, 0});
  for (int i = 0; i < 3; ++i) step();
  EXPECT_FALSE(first.alive()) << "the sink removes what enters it";
  EXPECT_TRUE(log.contains("First ball"));
  EXPECT_TRUE(second.alive()) << "the target removes only itself";
  EXPECT_FALSE(watchTarget.alive());
}

TEST_F(LooseScene, HoverLightsTheFigureAndReddensTheMonster) {
  // Half the view height is 5 units, so 540 pixels cover 10 units, or 54 pixels a unit. The
  // pointer helper relies on this: world x = -3 is pixel 480 - 162 = 318, and 3 is 642.
  camera(true)->orthographicSize = 5.0f;
  GameObject* figure = GameObject::create("Figure");
  figure->transform()->setPosition({-3, 0, 0});
  figure->addComponent<physics3d::BoxCollider>();
  GameObject* glow = GameObject::create("Glow", figure);
  figure->addComponent<NPC>()->onMouseOverLight = glow;
  GameObject* monster = GameObject::create("Monster");
  monster->transform()->setPosition({3, 0, 0});
  monster->addComponent<physics3d::BoxCollider>();
  auto* look = monster->addComponent<render::MeshRenderer>();
  // A colour unlike both white and the hover red, so the last check proves the monster's own
  // colour was restored.
  look->material->color = Color(0.2f, 0.5f, 0.9f, 1);
  monster->addComponent<Monster>();
  step();
  EXPECT_FALSE(glow->activeSelf()) << "hidden from the start";

  input::Input& in = input::Input::instance();
  auto pointAt = [&](float worldX) {
    in.pointerMove({480.0f + worldX * 54.0f, 270.0f});
    step();
    step();
  };
  pointAt(-3);
  EXPECT_TRUE(glow->activeSelf());
  // Going straight from one figure to the other tests leaving the first and entering the second in
  // a single move.
  pointAt(3);
  EXPECT_FALSE(glow->activeSelf()) << "hidden when the pointer leaves";
  EXPECT_EQ(look->material->color, Color(1, 0, 0, 1));
  pointAt(0);
  EXPECT_EQ(look->material->color, Color(0.2f, 0.5f, 0.9f, 1));
}

TEST_F(LooseScene, ABackgroundLoadWaitsForItsJobsThenActivatesItsScene) {
  int built = 0;
  engine::SceneManager::registerScene("Loose test title", [] {});
  engine::SceneManager::registerScene("Loose test next", [&built] { ++built; });
  // Atomic because a job reads it on another thread while the test sets it.
  std::atomic<bool> go{false};
  // Two jobs: the first ends at once, the second blocks until released. Both the flag and the
  // counter are captured by reference, so they must outlive the load; the wait for 0.9 below sees
  // the jobs through.
  BackgroundLoad::setPreparation("Loose test next", [&go] {
    std::vector<BackgroundLoad::Job> jobs;
    jobs.push_back([] {});
    jobs.push_back([&go] {
      while (!go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    return jobs;
  });
  engine::SceneManager::loadScene("Loose test title");
  step();
  auto load = BackgroundLoad::start("Loose test next");
  ASSERT_NE(load, nullptr);
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_FALSE(load->isDone());
    // Jobs fill the first 0.9 of the progress, so one of two gives 0.9 × 1/2 = 0.45. It may be
    // less if the first job has not finished yet.
    EXPECT_LE(load->progress(), 0.45f) << "half the jobs at most";
  }
  EXPECT_EQ(built, 0) << "held while a job runs";
  // The wait that follows runs no steps, so progress up to 0.9 comes from the jobs alone. The
  // scene itself is built only by a step, which takes progress from 0.9 to 1.
  go = true;
  while (load->progress() < 0.9f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FLOAT_EQ(loadingFraction(load->progress()), 1.0f);
  EXPECT_FALSE(load->isDone()) << "released now, active from the next frame";
  step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(built, 1);
  EXPECT_EQ(load->progress(), 1.0f);
  // An unregistered name gives null, so callers have to check the result before using it.
  EXPECT_EQ(BackgroundLoad::start("no such scene"), nullptr);
}

}  // namespace
}  // namespace tessalo::arcade::loose_scripts
