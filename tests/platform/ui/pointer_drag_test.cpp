// Press, drag and release on an image, and the points they give inside its rectangle: what an
// on-screen stick reads, on a camera canvas and on a scaled overlay canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/event_trigger.hpp"
#include "platform/ui/rect_transform_utility.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using engine::GameObject;

struct Seen final {
  std::string event;
  Vector2 position;
  Vector2 local;
  bool converted = false;
  const render::Camera* camera = nullptr;
};

class PointerDragTest : public ::testing::Test {
 protected:
  // A 300 x 200 base image at (-200, -400) of a 1080 x 1920 canvas, scaled 1.5 on its own, taking
  // press, drag and release; each event's point in the base is worked out as the stick does.
  RectTransform* base(Canvas* canvas) {
    GameObject* o = testing::UiScene::rect("Base", canvas->gameObject(), {300, 200}, {-200, -400});
    o->transform()->setLocalScale({1.5f, 1.5f, 1});
    o->addComponent<Image>();
    RectTransform* rt = RectTransform::of(o);
    auto* trigger = o->addComponent<EventTrigger>();
    for (auto [type, name] :
         {std::pair{PointerEvent::Down, "down"}, std::pair{PointerEvent::BeginDrag, "begin"},
          std::pair{PointerEvent::Drag, "drag"}, std::pair{PointerEvent::Up, "up"}}) {
      trigger->addListener(type, [this, rt, name = std::string(name)](PointerEventData& d) {
        Seen s{name, d.position, {}, false, d.pressEventCamera};
        s.converted = RectTransformUtility::screenPointToLocalPointInRectangle(*rt, d.position,
                                                                               d.pressEventCamera, s.local);
        seen.push_back(s);
      });
    }
    return rt;
  }
  // The screen pixel (origin lower-left) of a point of the base, from the canvas's own mapping.
  static Vector2 screenOf(Canvas* canvas, RectTransform* rt, Vector2 local) {
    return canvas->worldToScreen(rt->transformPoint({local.x, local.y, 0}));
  }
  // Press at the centre, a small move under the drag threshold, past it to the upper-right corner,
  // on beyond the image, then release there.
  void pressDragRelease(Canvas* canvas, RectTransform* rt) {
    scene.step();
    auto& in = input::Input::instance();
    const Vector2 centre = screenOf(canvas, rt, {0, 0});
    in.pointerDown(centre);
    scene.step();
    in.pointerMove(centre + Vector2{3, 2});
    scene.step();
    in.pointerMove(screenOf(canvas, rt, {150, 100}));
    scene.step();
    in.pointerMove(screenOf(canvas, rt, {300, 200}));
    scene.step();
    in.pointerUp(screenOf(canvas, rt, {300, 200}));
    scene.step();
  }
  void expectTheStickSaw(const render::Camera* camera) {
    const std::vector<std::string> events{"down", "begin", "drag", "drag", "up"};
    ASSERT_EQ(seen.size(), events.size());
    const Vector2 locals[] = {{0, 0}, {150, 100}, {150, 100}, {300, 200}, {300, 200}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].event, events[i]) << i;
      EXPECT_TRUE(seen[i].converted) << i;
      EXPECT_EQ(seen[i].camera, camera) << i;
      EXPECT_NEAR(seen[i].local.x, locals[i].x, 0.5f) << seen[i].event << " " << i;
      EXPECT_NEAR(seen[i].local.y, locals[i].y, 0.5f) << seen[i].event << " " << i;
    }
  }

  testing::UiScene scene;
  std::vector<Seen> seen;
};

TEST_F(PointerDragTest, OnACameraCanvasEveryMovePastTheThresholdIsADragAtTheRightPoint) {
  Canvas* canvas = scene.canvas("Canvas", 0);
  RectTransform* rt = base(canvas);
  pressDragRelease(canvas, rt);
  // The first drag comes with the move that crosses the threshold, not one move later.
  expectTheStickSaw(render::Camera::main());
  // Divided by the base's size, the corner is (0.5, 0.5): a full push of the stick.
  EXPECT_FLOAT_EQ(seen[2].local.x / rt->rect().width, 0.5f);
  EXPECT_NEAR(seen[2].local.y / rt->rect().height, 0.5f, 1e-3f);
}

TEST_F(PointerDragTest, OnAScaledOverlayCanvasThePointsAreTheSameWithNoCamera) {
  engine::Screen::setSize(540, 960);  // overlay units are half a pixel each
  Canvas* canvas = scene.canvas("Overlay", 0);
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  RectTransform* rt = base(canvas);
  pressDragRelease(canvas, rt);
  expectTheStickSaw(nullptr);
  // The overlay's scale is undone: the image's corner is 225 x 150 pixels from its centre here.
  EXPECT_NEAR(seen[2].position.x - seen[0].position.x, 150 * 1.5f * 0.5f, 0.5f);
}

TEST_F(PointerDragTest, APlaneSeenEdgeOnGivesNoPoint) {
  Canvas* canvas = scene.canvas("Canvas", 0);
  RectTransform* rt = base(canvas);
  scene.step();
  rt->setLocalEulerAngles({0, 90, 0});
  Vector2 local{7, 7};
  EXPECT_FALSE(RectTransformUtility::screenPointToLocalPointInRectangle(*rt, {540, 960},
                                                                        render::Camera::main(), local));
  EXPECT_EQ(local, Vector2{});
}

}  // namespace
}  // namespace tessalo::ui
