// The single-purpose components that act once or on request: canvas and particle scaling, seeds,
// the particle layer's animator switch, the collider-shaped tap area, the frame counter and the
// tweened fade of nested canvas groups.
#include <gtest/gtest.h>

#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/canvas_scale.hpp"
#include "shell/effects/collider2d_image.hpp"
#include "shell/effects/nested_canvas_alpha.hpp"
#include "shell/effects/particle_scale.hpp"
#include "shell/effects/particles_fade.hpp"
#include "shell/effects/random_seed.hpp"
#include "shell/effects/test_fps.hpp"
#include "tests/shell/effects/hub_world.hpp"

namespace tessalo::shell {
namespace {

using testing::HubWorld;

// GoogleTest builds a new fixture object for each test, so each one starts with a fresh HubWorld:
// cleared single instances, a 1080 x 1920 screen and no tweens left from the test before.
class CreationComponentsTest : public ::testing::Test {
 protected:
  HubWorld world;
};

// Every check follows the addComponent call with no frame in between, so the scaling has to happen
// on creation. The canvas or particle system must therefore already be on the object when the
// scaling component is added.
TEST_F(CreationComponentsTest, CanvasAndParticleScalingApplyOnlyWhereTheirPartIsPresent) {
  engine::GameObject* withCanvas = HubWorld::uiObject("Canvas");
  withCanvas->addComponent<ui::Canvas>();
  withCanvas->addComponent<CanvasScale>();
  EXPECT_EQ(withCanvas->transform()->localScale(), core::Vector3::one() * ControlInput::CanvasScale);

  engine::GameObject* plain = HubWorld::uiObject("Plain");
  plain->addComponent<CanvasScale>();
  EXPECT_EQ(plain->transform()->localScale(), core::Vector3::one());

  engine::GameObject* sparks = HubWorld::uiObject("Sparks");
  // The modifier is set before ParticleScale arrives because the component scales the value it
  // finds: 96 comes out as 0.5, a factor of 1/192.
  sparks->addComponent<ui::ParticleSystem>()->gravityModifier = 96.0f;
  sparks->addComponent<ParticleScale>();
  EXPECT_FLOAT_EQ(sparks->getComponent<ui::ParticleSystem>()->gravityModifier, 0.5f);
}

TEST_F(CreationComponentsTest, RandomSeedFixesASeedInRangeForEveryListedSystem) {
  std::vector<ui::ParticleSystem*> systems;
  {
    // As a scene builder does: the list is set before the creation hook runs.
    engine::CreationBatch batch;
    // Creation hooks wait until the batch goes out of scope, so the checks on the seeds stand
    // after the inner block, not inside it.
    engine::GameObject* holder = HubWorld::uiObject("Seeds");
    auto* seeds = holder->addComponent<RandomSeed>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* o = HubWorld::uiObject("System", holder);
      systems.push_back(o->addComponent<ui::ParticleSystem>());
      seeds->particleSystems.emplace_back(o);
    }
    // An object without a particle system and an empty entry must both be passed over without
    // stopping the systems listed before them from being seeded.
    seeds->particleSystems.emplace_back(HubWorld::uiObject("NoSystem", holder));
    seeds->particleSystems.emplace_back(nullptr);
  }
  for (ui::ParticleSystem* ps : systems) {
    EXPECT_FALSE(ps->useAutoRandomSeed);
    // The seed itself is random, so only its range can be tested; the upper bound is exclusive,
    // which makes 2147483646 the largest value accepted.
    EXPECT_LT(ps->randomSeed, 2147483647u);
  }
}

TEST_F(CreationComponentsTest, ParticlesFadeDrivesTheDisplaySwitchAndTheTriggerWhenThereIsOne) {
  struct Case {
    bool withTrigger;
    bool triggerFired;
  };
  // The second case leaves out the trigger parameter: DisplayNow must then still set the Display
  // switch, and asking for the missing trigger reads as false.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    engine::GameObject* o = HubWorld::uiObject("Background");
    auto* animator = o->addComponent<ui::Animator>();
    animator->addParameter("Display", ui::Animator::ParameterType::Bool);
    if (c.withTrigger) animator->addParameter("DisplayNow", ui::Animator::ParameterType::Trigger);
    auto* fade = o->addComponent<ParticlesFade>();
    fade->DisplayNow();
    EXPECT_TRUE(animator->getBool("Display"));
    // No frame runs between the call and this check, so the trigger is read just as DisplayNow
    // left it. The parameter count in the message, 2 or 1, tells which case failed.
    EXPECT_EQ(animator->getTrigger("DisplayNow"), c.triggerFired)
        << "parameters: " << animator->parameterCount();
    fade->Disappear();
    EXPECT_FALSE(animator->getBool("Display"));
    fade->Display();
    EXPECT_TRUE(animator->getBool("Display"));
  }
}

TEST_F(CreationComponentsTest, ACollider2DImageTakesTapsOnlyInsideItsCollider) {
  // Declared after the fixture's engine and local to the test, the physics world is destroyed
  // before the engine it is attached to.
  physics2d::World physics(world.engine);
  engine::GameObject* shape = engine::GameObject::create("Shape");
  shape->addComponent<physics2d::CircleCollider2D>()->setRadius(10.0f);
  engine::GameObject* o = HubWorld::uiObject("Area");
  auto* image = o->addComponent<Collider2DImage>();
  EXPECT_TRUE(image->raycastLocationValid({40.0f, 40.0f})) << "without a collider the image alone decides";
  image->collider2d = shape->getComponent<physics2d::Collider2D>();
  world.frame();
  // The circle has radius 10 around the origin: (0, 5) is 5 away and inside, while (40, 40) is
  // about 56.6 away and outside.
  EXPECT_TRUE(image->raycastLocationValid({0.0f, 5.0f}));
  EXPECT_FALSE(image->raycastLocationValid({40.0f, 40.0f}));
  // Only the image moves, not the circle. Its local point (40, 40) now lies at (5, 5) in the
  // world, about 7.1 from the centre and so inside.
  o->transform()->setLocalPosition({-35.0f, -35.0f, 0.0f});
  EXPECT_TRUE(image->raycastLocationValid({40.0f, 40.0f})) << "the point is taken in world space";
}

TEST_F(CreationComponentsTest, TestFPSClearsItsTextEachSecond) {
  engine::GameObject* o = HubWorld::uiObject("Fps");
  auto* text = o->addComponent<ui::Text>();
  text->setText("60");
  auto* fps = o->addComponent<TestFPS>();
  world.run(0.5);
  EXPECT_EQ(text->text(), "60");
  EXPECT_GT(fps->frames, 0);
  // The two runs add up to 1.1 s, which crosses the one-second mark once. The counter must have
  // dropped back below 1 by then, or it would read about 1.1.
  world.run(0.6);
  EXPECT_EQ(text->text(), "");
  EXPECT_LT(fps->seconds, 1.0f);
}

TEST_F(CreationComponentsTest, NestedCanvasAlphaFadesTheGroupsOnCanvasesUnderActiveObjects) {
  engine::GameObject* root = HubWorld::uiObject("Screen");
  // Gives an object both parts the fade looks for, starting transparent so that any change of
  // alpha shows. The returned group still belongs to the object.
  auto addLayer = [](engine::GameObject* o) {
    o->addComponent<ui::Canvas>();
    auto* g = o->addComponent<ui::CanvasGroup>();
    g->alpha = 0.0f;
    return g;
  };
  ui::CanvasGroup* own = addLayer(root);
  ui::CanvasGroup* child = addLayer(HubWorld::uiObject("Child", root));
  engine::GameObject* hiddenObject = HubWorld::uiObject("Hidden", root);
  ui::CanvasGroup* hidden = addLayer(hiddenObject);
  hiddenObject->setActive(false);
  engine::GameObject* noCanvas = HubWorld::uiObject("NoCanvas", root);
  auto* loose = noCanvas->addComponent<ui::CanvasGroup>();
  loose->alpha = 0.0f;

  auto* nested = root->addComponent<NestedCanvasAlpha>();
  nested->duration = 0.5f;
  nested->Show();
  // Show blocks raycasts at once but holds back interactivity until the fade ends, so a
  // half-visible screen stops taps without acting on them.
  EXPECT_FALSE(own->interactable);
  EXPECT_TRUE(own->blocksRaycasts);
  world.run(0.25);
  // Half of the 0.5 s has passed; the wide bounds prove a fade in progress without tying the test
  // to one easing curve.
  EXPECT_GT(child->alpha, 0.2f);
  EXPECT_LT(child->alpha, 0.8f);
  EXPECT_FALSE(child->interactable);
  // Brings the total to 0.55 s, just past the 0.5 s duration, so the fade has ended and
  // interactivity must be back.
  world.run(0.3);
  for (ui::CanvasGroup* g : {own, child}) {
    EXPECT_FLOAT_EQ(g->alpha, 1.0f);
    EXPECT_TRUE(g->interactable);
  }
  EXPECT_EQ(hidden->alpha, 0.0f) << "an inactive child is not searched";
  EXPECT_EQ(loose->alpha, 0.0f) << "a group without a canvas is not one of them";

  nested->Hide();
  world.run(0.6);
  EXPECT_FLOAT_EQ(own->alpha, 0.0f);
  EXPECT_FALSE(own->blocksRaycasts);
  EXPECT_FALSE(own->interactable);
}

}  // namespace
}  // namespace tessalo::shell
