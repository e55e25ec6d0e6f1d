// 4 x 4 matrices: composition, inverses, projections of known points and the look-at view.
#include "platform/core/matrix4.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace tessalo::core {
namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void expectNear(const Matrix4& a, const Matrix4& b, float tol = 1e-4f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tol) << "row " << r << " column " << c;
}

Matrix4 fromRows(std::initializer_list<float> rows) {
  Matrix4 m;
  int i = 0;
  for (float v : rows) {
    m(i / 4, i % 4) = v;
    ++i;
  }
  return m;
}

TEST(Matrix4Test, StorageIsColumnMajorAndProductsApplyTheRightFactorFirst) {
  const Matrix4 t = Matrix4::translate({1, 2, 3});
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  const Matrix4 s = Matrix4::scale({2, 2, 2});
  expectNear((t * s).transformPoint({1, 1, 1}), {3, 4, 5});
  expectNear((s * t).transformPoint({1, 1, 1}), {4, 6, 8});
  expectNear(Matrix4::identity() * t, t, 0.0f);
  expectNear(t * Matrix4::identity(), t, 0.0f);
}

TEST(Matrix4Test, TrsScalesThenTurnsThenMoves) {
  const Vector3 pos{4, -2, 7};
  const Quaternion rot = Quaternion::euler({25, -60, 110});
  const Vector3 scl{2, 0.5f, -3};
  const Matrix4 m = Matrix4::trs(pos, rot, scl);
  expectNear(m, Matrix4::translate(pos) * Matrix4::rotate(rot) * Matrix4::scale(scl));
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 5}}) {
    expectNear(m.transformPoint(p), pos + rot * Vector3::scale(scl, p));
    expectNear(m.transformDirection(p), rot * Vector3::scale(scl, p));
  }
  expectNear(m.translation(), pos, 0.0f);
  EXPECT_NEAR(m.determinant(), 2.0f * 0.5f * -3.0f, 1e-4f);
}

TEST(Matrix4Test, TransposeReversesProducts) {
  const Matrix4 a = Matrix4::trs({1, 2, 3}, Quaternion::euler({10, 20, 30}), {1, 2, 3});
  const Matrix4 b = Matrix4::perspective(60, 1.5f, 0.1f, 100);
  expectNear((a * b).transposed(), b.transposed() * a.transposed());
  EXPECT_EQ(a.transposed().transposed(), a);
  // A rotation's transpose is its inverse.
  const Matrix4 r = Matrix4::rotate(Quaternion::angleAxis(33, {1, -1, 2}));
  expectNear(r * r.transposed(), Matrix4::identity());
}

TEST(Matrix4Test, InversesUndoTheMatrixBothWays) {
  const Matrix4 cases[] = {
      Matrix4::identity(),
      Matrix4::trs({4, -2, 7}, Quaternion::euler({25, -60, 110}), {2, 0.5f, -3}),
      Matrix4::trs({0, 0, -100}, Quaternion::angleAxis(90, {0, 0, 1}), {1080, 1920, 1}),
      Matrix4::lookAt({3, 4, 5}, {0, 0, 0}),
      Matrix4::orthographic(-10, 30, -5, 5, 0.3f, 1000),
      Matrix4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
      fromRows({2, 1, 0, 3, 0, -1, 4, 1, 1, 0, 1, 0, 5, 2, 0, 1}),
  };
  for (const Matrix4& m : cases) {
    const std::optional<Matrix4> inv = m.inverse();
    ASSERT_TRUE(inv.has_value());
    expectNear(m * *inv, Matrix4::identity(), 1e-3f);
    expectNear(*inv * m, Matrix4::identity(), 1e-3f);
    EXPECT_NEAR(m.determinant() * inv->determinant(), 1.0f, 1e-3f);
    const bool affine = m(3, 0) == 0 && m(3, 1) == 0 && m(3, 2) == 0 && m(3, 3) == 1;
    const std::optional<Matrix4> fast = m.inverseAffine();
    EXPECT_EQ(fast.has_value(), affine);
    if (fast) expectNear(*fast, *inv, 1e-4f);
  }
}

TEST(Matrix4Test, SingularMatricesHaveNoInverse) {
  const Matrix4 cases[] = {
      Matrix4::scale({1, 0, 1}),
      Matrix4::trs({1, 2, 3}, Quaternion::euler({0, 45, 0}), {0, 0, 0}),
      fromRows({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 0, 0, 0, 1}),  // one row twice another
      fromRows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
  };
  for (const Matrix4& m : cases) {
    EXPECT_FALSE(m.inverse().has_value());
    EXPECT_FALSE(m.inverseAffine().has_value());
  }
}

TEST(Matrix4Test, PerspectiveMapsTheFrustumOntoTheClipCube) {
  const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 50;
  const Matrix4 p = Matrix4::perspective(fov, aspect, zNear, zFar);
  const float h = std::tan(fov * 0.5f * kDeg2Rad);
  struct Case {
    Vector3 view, clip;
  };
  const Case cases[] = {
      {{0, 0, zNear}, {0, 0, -1}},
      {{0, 0, zFar}, {0, 0, 1}},
      {{0, h * 10, 10}, {0, 1, (zFar + zNear) / (zFar - zNear) - 2 * zFar * zNear / (zFar - zNear) / 10}},
      {{-h * aspect * zFar, -h * zFar, zFar}, {-1, -1, 1}},
      {{h * aspect * zNear, h * zNear, zNear}, {1, 1, -1}},
  };
  for (const Case& c : cases) expectNear(p.projectPoint(c.view), c.clip, 1e-4f);
  // Twice as far, half as far from the centre on screen.
  EXPECT_NEAR(p.projectPoint({1, 0, 4}).x, 2 * p.projectPoint({1, 0, 8}).x, 1e-5f);
}

TEST(Matrix4Test, OrthographicMapsTheBoxOntoTheClipCube) {
  const Matrix4 o = Matrix4::orthographic(0, 1080, 0, 1920, -1, 1);
  expectNear(o.projectPoint({0, 0, -1}), {-1, -1, -1});
  expectNear(o.projectPoint({1080, 1920, 1}), {1, 1, 1});
  expectNear(o.projectPoint({540, 960, 0}), {0, 0, 0});
  // A mirrored box is a valid choice (y down on screen), and mirrors.
  expectNear(Matrix4::orthographic(0, 1080, 1920, 0, -1, 1).projectPoint({0, 0, 0}), {-1, 1, 0});
}

TEST(Matrix4Test, ProjectionsOutsideTheirRangesAreIdentityAndLogged) {
  struct Case {
    float fov, aspect, zNear, zFar;
  };
  const Case cases[] = {{0, 1, 0.1f, 10}, {180, 1, 0.1f, 10}, {60, 0, 0.1f, 10}, {60, -1, 0.1f, 10},
                        {60, 1, 0, 10},   {60, 1, 10, 10},    {60, 1, 10, 1},    {NAN, 1, 0.1f, 10}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(Matrix4::perspective(c.fov, c.aspect, c.zNear, c.zFar), Matrix4::identity());
    EXPECT_TRUE(log.contains(LogLevel::Error, "perspective"));
  }
  LogCapture log;
  EXPECT_EQ(Matrix4::orthographic(1, 1, 0, 1, 0, 1), Matrix4::identity());
  EXPECT_EQ(Matrix4::orthographic(0, 1, 0, 1, 2, 2), Matrix4::identity());
  EXPECT_EQ(log.count("orthographic"), 2u);
}

TEST(Matrix4Test, LookAtPutsTheEyeAtTheOriginLookingAlongZ) {
  const Vector3 eye{3, 4, 5};
  const Vector3 target{-1, 2, 9};
  const Matrix4 v = Matrix4::lookAt(eye, target);
  expectNear(v.transformPoint(eye), {0, 0, 0});
  expectNear(v.transformPoint(target), {0, 0, Vector3::distance(eye, target)});
  // A point above the eye stays above in view space.
  EXPECT_GT(v.transformPoint(eye + Vector3::up()).y, 0.0f);
  expectNear(v, *Matrix4::trs(eye, Quaternion::lookRotation(target - eye), Vector3::one()).inverse());
  // With a projection: the target is in the middle of the screen.
  const Vector3 clip = (Matrix4::perspective(60, 1, 0.1f, 100) * v).projectPoint(target);
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tessalo::core
