// Transforms: world values through the parent chain, re-parenting, view-axis turns and sibling order.
#include "platform/engine/transform.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace tessalo::engine {
namespace {

using core::Quaternion;
using core::Vector3;

// Checks transform arithmetic by setting local or world values on small hierarchies and comparing
// what is read back with results worked out by hand or composed from quaternions. Vectors are
// compared per component within a tolerance, and general rotations by the angle between them.
// Exact equality is kept for the values that must come back just as they were set. An engine has
// to exist before objects can be made, so each test uses the one in the fixture. Later tests cover
// sibling order and the hooks that a transform subtype receives.
void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(TransformTest, WorldValuesComeThroughTheParentChain) {
  auto* parent = GameObject::create("P");
  auto* child = GameObject::create("C", parent);
  parent->transform()->setLocalPosition({10, 0, 0});
  parent->transform()->setLocalEulerAngles({0, 0, 90});
  parent->transform()->setLocalScale({2, 2, 1});
  child->transform()->setLocalPosition({1, 0, 0});
  child->transform()->setLocalEulerAngles({0, 0, 45});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then moved
  // by (10, 0, 0).
  expectNear(child->transform()->position(), {10, 2, 0});
  // Turns about one axis add up: 90 + 45 = 135.
  EXPECT_NEAR(child->transform()->eulerAngles().z, 135.0f, 1e-3f);
  expectNear(child->transform()->lossyScale(), {2, 2, 1});

  child->transform()->setPosition({10, 4, 0});
  // The way back: (10, 4, 0) less the parent's place is (0, 4, 0), unturned it is (4, 0, 0), and
  // divided by the scale of 2 it is (2, 0, 0).
  expectNear(child->transform()->localPosition(), {2, 0, 0});
  expectNear(parent->transform()->inverseTransformPoint(parent->transform()->transformPoint({3, -1, 0})),
             {3, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
  auto* a = GameObject::create("A");
  auto* b = GameObject::create("B");
  a->transform()->setLocalPosition({5, 5, 0});
  a->transform()->setLocalScale({0.5f, 0.5f, 1});
  a->transform()->setLocalEulerAngles({0, 0, 30});
  b->transform()->setLocalPosition({6, 5, 0});
  // Keeping the world place means new local values: the offset (1, 0, 0) is turned back by 30
  // degrees and divided by 0.5, about (1.73, -1, 0), with a local turn of -30 and a scale of 2 in
  // x and y.
  b->setParent(a);
  expectNear(b->transform()->position(), {6, 5, 0});
  EXPECT_NEAR(b->transform()->eulerAngles().z, 0.0f, 1e-3f);
  expectNear(b->transform()->lossyScale(), {1, 1, 1});
  EXPECT_EQ(b->parent(), a);

  auto* c = GameObject::create("C");
  c->transform()->setLocalPosition({1, 0, 0});
  // With false the local values stay as they are, so the object moves in the world instead.
  c->transform()->setParent(a->transform(), false);
  expectNear(c->transform()->localPosition(), {1, 0, 0});

  a->setParent(b);  // a cycle: refused
  // b is already a child of a, so a must remain a root.
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, TurningAboutTheViewAxisAddsUpAndStaysInRange) {
  auto* parent = GameObject::create("P");
  auto* child = GameObject::create("C", parent);
  parent->transform()->setLocalEulerAngles({0, 0, 170});
  child->transform()->rotate({0, 0, 20}, Space::World);
  // The parent's 170 plus 20 gives 190 in the world, while the child's local angle is 20.
  EXPECT_NEAR(child->transform()->eulerAngles().z, 190.0f, 1e-3f);
  child->transform()->rotate({0, 0, -200});
  // 20 - 200 = -180, which reads back as 180; with the parent's 170 the world angle is 350.
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 180.0f, 1e-3f);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 350.0f, 1e-3f);
  child->transform()->setEulerAngles({0, 0, 10});
  // 10 - 170 = -160, which is 200 in the range from 0 to 360.
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 200.0f, 1e-3f);
}

TEST_F(TransformTest, QuaternionEulerAnglesRoundTrip) {
  // Includes angles past 180 and x angles near both 90 and 360, where another set of angles can
  // describe the same rotation.
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 190, 270}, {350, 5, 95}, {0, 90, 0}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quaternion::euler(e);
    const Quaternion back = Quaternion::euler(q.eulerAngles());
    const Vector3 probe{0.3f, -0.7f, 1.1f};
    // Compares what the rotations do to a vector, not the angles, because different Euler angles
    // can mean one rotation. The probe has three unequal components, so a mix-up of axes shows.
    expectNear(q * probe, back * probe, 1e-3f);
  }
  // About z alone, +90 turns x onto y.
  expectNear(Quaternion::euler({0, 0, 90}) * Vector3::right(), Vector3::up());
}

TEST_F(TransformTest, LookAtAndInterpolatedRotations) {
  auto* eye = GameObject::create("Eye");
  eye->transform()->setPosition({1, 2, 3});
  // Seen from (1, 2, 3) these lie to the side, straight behind, almost straight above and on a
  // slant. The third is 7 up and only 0.5 forward, close to the direction where up and forward
  // coincide.
  const Vector3 targets[] = {{5, 2, 3}, {1, 2, -7}, {1, 9, 3.5f}, {-4, -1, 0}};
  for (const Vector3& target : targets) {
    eye->transform()->lookAt(target);
    expectNear(eye->transform()->forward(), (target - Vector3{1, 2, 3}).normalized(), 1e-3f);
  }
  eye->transform()->lookAt({1, 2, 10});
  // Looking level along z must leave no roll, so up stays the world's up.
  expectNear(eye->transform()->up(), Vector3::up(), 1e-3f);
  const Quaternion a = Quaternion::euler({0, 0, 0});
  const Quaternion b = Quaternion::euler({0, 90, 0});
  EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, 0.5f)), 45.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::angle(a, b), 90.0f, 1e-2f);
}

void expectSameRotation(Quaternion a, Quaternion b) {
  // The angle is in degrees and the limit allows for rounding in the chained products.
  EXPECT_LT(Quaternion::angle(a, b), 0.02f);
}

TEST_F(TransformTest, ViewAxisAnglesReadBackExactlyAsTheyWereSet) {
  auto* parent = GameObject::create("P");
  auto* child = GameObject::create("C", parent);
  parent->transform()->setLocalEulerAngles({0, 0, 30});
  child->transform()->setLocalEulerAngles({0, 0, -90});
  // Exact, and still negative: angles that were set are not wrapped into 0 to 360, unlike the
  // world angle below, where 30 - 90 = -60 reads as 300.
  EXPECT_EQ(child->transform()->localEulerAngles(), Vector3(0, 0, -90));
  EXPECT_EQ(child->transform()->localRotation(), Quaternion::euler({0, 0, -90}));
  // The parent's rotation stands on the left, so the local one applies first. Swapping them would
  // go unnoticed about z alone but not with a tilted parent.
  EXPECT_EQ(child->transform()->rotation(), Quaternion::euler({0, 0, 30}) * Quaternion::euler({0, 0, -90}));
  EXPECT_NEAR(child->transform()->eulerAngles().z, 300.0f, 1e-3f);
  // Euler angles at gimbal lock also read back as given; the rotation is the one they describe.
  child->transform()->setLocalEulerAngles({90, 30, 20});
  // With x at 90 the y and z turns share one axis, so the rotation alone could not give back these
  // particular numbers.
  EXPECT_EQ(child->transform()->localEulerAngles(), Vector3(90, 30, 20));
  expectSameRotation(child->transform()->localRotation(), Quaternion::euler({90, 30, 20}));
}

TEST_F(TransformTest, ARotationAboutAnyAxisComesThroughTheParentChain) {
  auto* parent = GameObject::create("P");
  auto* child = GameObject::create("C", parent);
  Transform* p = parent->transform();
  Transform* c = child->transform();
  p->setLocalPosition({1, 2, 3});
  p->rotate({1, 1, 0}, 50);
  // The same scale on each axis, so the parent adds no skew and rotations can be compared
  // directly.
  p->setLocalScale({2, 2, 2});
  c->setLocalPosition({0, 0, 1});
  c->rotate(Vector3::right(), 30);

  const Quaternion world = p->rotation() * Quaternion::angleAxis(30, Vector3::right());
  expectSameRotation(c->rotation(), world);
  // The local (0, 0, 1) is doubled by the parent's scale before it is turned and moved.
  expectNear(c->position(), Vector3{1, 2, 3} + p->rotation() * Vector3{0, 0, 2});
  expectNear(c->forward(), world * Vector3::forward());
  expectNear(c->up(), world * Vector3::up());
  // Fixes the handedness: up crossed with forward gives right, as y crossed with z gives x.
  expectNear(c->right(), Vector3::cross(c->up(), c->forward()));

  // A world turn and a local one about the same axis differ once the parent is tilted.
  const Quaternion before = c->rotation();
  c->rotate(Vector3::up(), 90, Space::World);
  // A world turn is multiplied on the left, after the present rotation; the local turn below goes
  // on the right, before it.
  expectSameRotation(c->rotation(), Quaternion::angleAxis(90, Vector3::up()) * before);
  // Puts the child back, so both kinds of turn start from the same rotation.
  c->setRotation(before);
  c->rotate(Vector3::up(), 90, Space::Self);
  expectSameRotation(c->rotation(), before * Quaternion::angleAxis(90, Vector3::up()));

  // Setting a world rotation keeps it, whatever the parent's turn.
  const Quaternion wanted = Quaternion::euler({-20, 135, 70});
  // The setter has to take out the parent's tilt to find the local rotation, or the world value
  // would come back turned twice.
  c->setRotation(wanted);
  expectSameRotation(c->rotation(), wanted);
  c->setEulerAngles({10, 20, 30});
  expectSameRotation(c->rotation(), Quaternion::euler({10, 20, 30}));

  const Vector3 probe{0.5f, -1.5f, 4};
  expectNear(c->inverseTransformPoint(c->transformPoint(probe)), probe);
  expectNear(c->inverseTransformDirection(c->transformDirection(probe)), probe);
  // The matrices and the point methods must agree, since callers may use either.
  expectNear(c->localToWorldMatrix().transformPoint(probe), c->transformPoint(probe));
  expectNear(c->worldToLocalMatrix().transformPoint(c->transformPoint(probe)), probe);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  auto* parent = GameObject::create("P");
  auto* a = GameObject::create("A", parent);
  auto* b = GameObject::create("B", parent);
  auto* c = GameObject::create("C", parent);
  EXPECT_EQ(c->siblingIndex(), 2);
  c->setAsFirstSibling();
  EXPECT_EQ(parent->child(0), c);
  a->setAsLastSibling();
  EXPECT_EQ(parent->child(2), a);
  // An index past the end means the last place. The order goes from A B C to C A B, then C B A,
  // and now C A B again.
  b->transform()->setSiblingIndex(99);
  EXPECT_EQ(parent->children(), (std::vector<GameObject*>{c, a, b}));
  EXPECT_EQ(parent->transform()->find("A"), a->transform());
  auto* rootA = GameObject::create("RootA");
  auto* rootB = GameObject::create("RootB");
  // Objects without a parent have an order among themselves too.
  rootB->setAsFirstSibling();
  EXPECT_LT(rootB->siblingIndex(), rootA->siblingIndex());
}

// Counts the two change hooks, so a test can tell a change of parent from a change of local
// values.
class RecomputingTransform final : public Transform {
 public:
  int parentChanges = 0;
  int localChanges = 0;

 protected:
  void onParentChanged() override { ++parentChanges; }
  void onLocalChanged() override { ++localChanges; }
};

TEST_F(TransformTest, ATransformSubtypeIsMadeInPlaceAndHearsItsChanges) {
  auto* o = GameObject::create<RecomputingTransform>("Rect");
  // Null if the object had been given a plain Transform, hence the ASSERT before t is used.
  auto* t = dynamic_cast<RecomputingTransform*>(o->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(o->getComponent<RecomputingTransform>(), t);
  t->setLocalScale({2, 2, 2});
  // With false the local values are kept, so this raises the parent hook alone and the local count
  // stays at the 1 from the scaling.
  o->setParent(GameObject::create("P"), false);
  EXPECT_EQ(t->parentChanges, 1);
  EXPECT_EQ(t->localChanges, 1);
}

}  // namespace
}  // namespace tessalo::engine
