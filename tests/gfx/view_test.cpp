// Camera views: projections, dirty flags, project and unproject, culling, and the constants a
// view loads into a command list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

// Compares one matrix row within tol; the row number goes into the failure message because callers
// loop over rows. Matrices here follow the row-vector convention, so row 3 carries the
// translation. A tol of 0 demands equality.
void ExpectRow(const MATRIX4* m, int32_t r, float a, float b, float c, float d, float tol) {
  EXPECT_NEAR(m->m[r][0], a, tol) << "row " << r;
  EXPECT_NEAR(m->m[r][1], b, tol) << "row " << r;
  EXPECT_NEAR(m->m[r][2], c, tol) << "row " << r;
  EXPECT_NEAR(m->m[r][3], d, tol) << "row " << r;
}

// GoogleTest builds a new fixture for each test, so flags, cameras and lights changed by one test
// do not reach the next. Both views are set up against the same 800 by 600 target, which fixes the
// 4:3 aspect used in the expected numbers below.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_.width = 800;
    target_.height = 600;
    View_InitPerspective(&persp_, &target_);
    View_InitScreen(&screen_, &target_);
  }
  TEXTURE_RECORD target_{};
  CAMERA_VIEW persp_, screen_;
};

TEST_F(ViewTest, FreshPerspectiveViewHasTheSixtyDegreeProjection) {
  // This is the cotangent of half the field of view. Angles are in 65536ths of a turn, and the
  // half angle is 5461 units, just under 30 degrees, so the value is 1.7321786 and not the exact
  // 1.7320508.
  EXPECT_NEAR(persp_.focalScale, 1.7321786f, 1e-6f);
  const MATRIX4* p = View_GetProjection(&persp_);
  ExpectRow(p, 0, 1.7321786f, 0, 0, 0, 1e-6f);
  // The vertical scale is the horizontal one times width over height: 1.7321786 * 800 / 600 =
  // 2.3095715.
  ExpectRow(p, 1, 0, 2.3095715f, 0, 0, 1e-6f);
  // Clip w is -z, so the x and y terms of row 2 become constant shifts after the divide: -1/800
  // and +1/600, which is half a pixel left and half a pixel up. The z term is -far / (far - near)
  // with near 32 and far 100000, and row 3 holds near times that, so depth runs from 0 to 1.
  ExpectRow(p, 2, 0.00125f, -0.0016667f, -1.0003201f, -1, 1e-6f);
  ExpectRow(p, 3, 0, 0, -32.010242f, 0, 1e-4f);
  // The side planes are stored as cosine and sine of the half angles, horizontal pair first. With
  // s = 1.7321786 the first is s / sqrt(1 + s * s) = 0.86604 and the second 1 / sqrt(1 + s * s) =
  // 0.49997; the vertical pair uses s = 2.3095715.
  EXPECT_NEAR(persp_.sidePlanes[0], 0.86604142f, 2e-5f);
  EXPECT_NEAR(persp_.sidePlanes[1], 0.49997237f, 2e-5f);
  EXPECT_NEAR(persp_.sidePlanes[2], 0.91767365f, 2e-5f);
  EXPECT_NEAR(persp_.sidePlanes[3], 0.39733502f, 2e-5f);
}

TEST_F(ViewTest, ScreenViewMapsPixelsWithHalfPixelShift) {
  const MATRIX4* p = View_GetProjection(&screen_);
  // One pixel is 2/800 of clip space across and 2/600 down. No centring offset appears in row 3,
  // only the half-pixel shift, so moving the origin to the middle of the target is left to the
  // view matrix.
  EXPECT_NEAR(p->m[0][0], 0.0025f, 1e-7f);
  EXPECT_NEAR(p->m[1][1], 0.0033333f, 1e-7f);
  EXPECT_NEAR(p->m[2][2], -0.00099995f, 1e-8f);
  // Depth is -0.00099995 * z - 0.00084995 in view space, which gives 0 at about z = -0.85 and 1 at
  // about z = -1000.9.
  ExpectRow(p, 3, -0.00125f, 0.0016666f, -0.00084995f, 1, 1e-7f);
}

TEST_F(ViewTest, ProjectionAndUnprojectionAreInverses) {
  for (CAMERA_VIEW* v : {&persp_, &screen_}) {
    MATRIX4 product;
    Math_MatMultiply(&product, View_GetProjection(v), View_GetUnprojection(v));
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c)
        EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-4f) << "perspective " << int(v->perspective);
  }
}

TEST_F(ViewTest, ProjectionRebuiltFromAnUnprojectionMatchesTheOriginal) {
  for (CAMERA_VIEW* v : {&persp_, &screen_}) {
    // A copy of the values, not the pointer: the rebuild below may write to the same matrix the
    // getter points at.
    const MATRIX4 original = *View_GetProjection(v);
    // The unprojection has to be brought up to date before the projection is marked stale;
    // otherwise there would be no valid matrix to rebuild from.
    View_GetUnprojection(v);
    v->flags |= VIEW_DIRTY_PROJECTION;  // only the projection stale: rebuilt from the unprojection
    const MATRIX4* rebuilt = View_GetProjection(v);
    // The tolerance grows with the z column because the perspective row 3 holds about -32, where
    // an absolute 1e-5 is too tight: it becomes roughly 3.3e-4 there.
    for (int32_t r = 0; r < 4; ++r) ExpectRow(rebuilt, r, original.m[r][0], original.m[r][1], original.m[r][2],
                                              original.m[r][3], 1e-5f * (1 + std::fabs(original.m[r][2])));
  }
}

TEST_F(ViewTest, ProjectUnprojectRoundTrips) {
  struct Case {
    bool perspective;
    VECTOR4 eye, lookAt, point;
  };
  const Case cases[] = {
      {true, {10, 20, 30, 1}, {10, 20, -70, 1}, {15, 25, -200, 1}},
      {true, {0, 500, 1000, 1}, {0, 0, 0, 1}, {-120, 40, 60, 1}},
      {true, {-300, 50, 0, 1}, {0, 80, 0, 1}, {20, 60, 30, 1}},
      {false, {}, {}, {123.5f, 456.25f, -10, 1}},
  };
  for (const Case& c : cases) {
    CAMERA_VIEW* v = c.perspective ? &persp_ : &screen_;
    // The screen view keeps the camera it was initialised with, so the eye and target of its case
    // stay empty.
    if (c.perspective) View_LookAt(v, &c.eye, &c.lookAt);
    VECTOR4 pixel, back;
    View_ProjectPoint(v, &c.point, &pixel);
    View_UnprojectPoint(v, &pixel, &back, 0);
    // Perspective depth is far from linear, which magnifies rounding. In the first case the point
    // is 230 units ahead and its depth is 1.00032 - 32.0102 / 230 = 0.861; an error of 1e-6 in
    // that depth moves z by about 230 * 230 / 32 * 1e-6 = 0.0017 units.
    const float tol = c.perspective ? 0.05f : 1e-3f;
    EXPECT_NEAR(back.x, c.point.x, tol);
    EXPECT_NEAR(back.y, c.point.y, tol);
    EXPECT_NEAR(back.z, c.point.z, tol);
    View_UnprojectPoint(v, &pixel, &back, 1);  // the clip w handed back
    EXPECT_NEAR(back.x, c.point.x, tol);
    EXPECT_NEAR(back.z, c.point.z, tol);
  }
}

TEST_F(ViewTest, ScreenViewProjectsWorldPixelsOntoThemselves) {
  const VECTOR4 p = {100, 50, -10, 1};
  VECTOR4 pixel;
  // Tracing x: (100 - 400) * 0.0025 - 0.00125 = -0.75125 in clip space, and (-0.75125 + 1) * 400 =
  // 99.5. For y the view matrix flips the axis: (300 - 50) / 300 + 1/600 = 0.835, and (1 - 0.835)
  // * 300 = 49.5.
  View_ProjectPoint(&screen_, &p, &pixel);
  EXPECT_NEAR(pixel.x, 99.5f, 1e-3f);  // pixel centres sit half a pixel in
  EXPECT_NEAR(pixel.y, 49.5f, 1e-3f);
}

TEST_F(ViewTest, PointInTheCameraPlaneUsesTheGuardedReciprocal) {
  const VECTOR4 inPlane = {5, 0, 0, 1};  // camera at the origin looking down -z
  VECTOR4 out;
  // The return value is the reciprocal of clip w. Here w is 0, and the call gives a fixed 1e8
  // where a plain division would give infinity, so the comparison can be exact.
  EXPECT_EQ(View_ProjectPoint(&persp_, &inPlane, &out), 100000000.0f);
}

TEST_F(ViewTest, FrustumPlanesOfTheWorkedExample) {
  // The eight floats are two corners padded to four: left, top, near z, then right, bottom, far z.
  // Near and far are negative because the camera looks down -z.
  const float volume[8] = {-400, 300, -32, 0, 400, -300, -100000, 0};
  View_SetVolume(&persp_, volume);
  // Focal scale 1 makes the horizontal half angle 45 degrees. The vertical half tangent is then
  // 300 / 400 = 0.75, which yields the 0.8 and 0.6 in the first two normals.
  View_SetFocalScale(&persp_, 1.0f);
  const VECTOR4 eye = {10, 20, 30, 1}, forward = {0, 0, -1, 0}, up = {0, 1, 0, 0}, right = {1, 0, 0, 0};
  View_SetCameraAxes(&persp_, &eye, &forward, &up, &right);
  VIEW_PLANE planes[6];
  View_GetFrustumPlanes(&persp_, planes);
  // The order is top, bottom, left, right, near, far, with unit normals pointing inwards and d =
  // -(normal . eye) for the four sides. Top: 0.8 * 20 + 0.6 * 30 = 34. Near lies at z = 30 - 32 =
  // -2, so a point is inside when -z - 2 >= 0.
  const VIEW_PLANE expected[6] = {{0, -0.8f, -0.6f, 34},       {0, 0.8f, -0.6f, 2},
                                  {0.70711f, 0, -0.70711f, 14.14214f}, {-0.70711f, 0, -0.70711f, 28.28427f},
                                  {0, 0, -1, -2},             {0, 0, 1, 99970}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(planes[i].x, expected[i].x, 1e-5f) << "plane " << i;
    EXPECT_NEAR(planes[i].y, expected[i].y, 1e-5f) << "plane " << i;
    EXPECT_NEAR(planes[i].z, expected[i].z, 1e-5f) << "plane " << i;
    EXPECT_NEAR(planes[i].d, expected[i].d, 1e-3f) << "plane " << i;
  }
}

// Boxes (as their bounding spheres) just inside and just outside each of the six planes; the
// frustum planes and the view's own test must agree.
TEST_F(ViewTest, CullingOnEachPlane) {
  const VECTOR4 eye = {10, 20, 30, 1}, target = {10, 20, -70, 1};
  View_LookAt(&persp_, &eye, &target);
  // 60 degrees across 800 pixels: the side edge at depth d lies at x = d * tan(30 degrees).
  const float d = 1000.0f, side = d * 0.57735f, vert = side * 0.75f, r = 10.0f;
  struct Case {
    const char* plane;
    VECTOR4 centre;
    int32_t visible;
  };
  // Side cases sit 20 units from the edge along x or y. Measured square to the slanted plane that
  // is 20 * 0.866 = 17.3 for left and right and 18.4 for top and bottom, still more than the
  // radius of 10. The near and far "in" cases have centres only 5 units inside, so their spheres
  // straddle the plane and must still count as visible.
  const Case cases[] = {
      {"top in", {10, 20 + vert - 2 * r, 30 - d, 1}, 1},       {"top out", {10, 20 + vert + 2 * r, 30 - d, 1}, 0},
      {"bottom in", {10, 20 - vert + 2 * r, 30 - d, 1}, 1},    {"bottom out", {10, 20 - vert - 2 * r, 30 - d, 1}, 0},
      {"left in", {10 - side + 2 * r, 20, 30 - d, 1}, 1},      {"left out", {10 - side - 2 * r, 20, 30 - d, 1}, 0},
      {"right in", {10 + side - 2 * r, 20, 30 - d, 1}, 1},     {"right out", {10 + side + 2 * r, 20, 30 - d, 1}, 0},
      {"near in", {10, 20, 30 - 32 - r / 2, 1}, 1},            {"near out", {10, 20, 30 - 32 + 2 * r, 1}, 0},
      {"far in", {10, 20, 30 - 100000 + r / 2, 1}, 1},         {"far out", {10, 20, 30 - 100000 - 2 * r, 1}, 0},
  };
  VIEW_PLANE planes[6];
  View_GetFrustumPlanes(&persp_, planes);
  for (const Case& c : cases) {
    EXPECT_EQ(View_SphereVisible(&persp_, &c.centre, r), c.visible) << c.plane;
    EXPECT_EQ(View_SphereInPlanes(planes, &c.centre, r), c.visible) << c.plane << " (planes)";
  }
}

TEST_F(ViewTest, ScreenViewCullsOnItsPixelEdges) {
  // Depth into the screen is +z in world space for a screen view.
  VIEW_PLANE planes[6];
  View_GetFrustumPlanes(&screen_, planes);
  struct Case {
    VECTOR4 centre;
    int32_t visible;
  };
  // The outside cases lie 20 pixels beyond an edge with a radius of 5, so no part of the sphere
  // reaches the target. The last case is beyond the far plane, at a depth of about 1000.
  const Case cases[] = {{{400, 300, 10, 1}, 1},   {{-20, 300, 10, 1}, 0}, {{820, 300, 10, 1}, 0},
                        {{400, -20, 10, 1}, 0},  {{400, 620, 10, 1}, 0},  {{400, 300, 1100, 1}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(View_SphereVisible(&screen_, &c.centre, 5), c.visible) << c.centre.x << "," << c.centre.y;
    EXPECT_EQ(View_SphereInPlanes(planes, &c.centre, 5), c.visible) << c.centre.x << "," << c.centre.y;
  }
}

TEST_F(ViewTest, ViewportRectangleRules) {
  // The x edges coincide, so the width would be 0; it is raised to 1. The depths arrive as 0.7
  // then 0.2 and are stored in ascending order.
  const float narrow[8] = {10, 20, 0.7f, 0, 10, 40, 0.2f, 0};
  View_SetViewport(&persp_, narrow);
  EXPECT_EQ(persp_.fullTarget, 0);
  const int32_t* rect = View_GetViewportRectPtr(&persp_);
  EXPECT_EQ(rect[0], 10);
  EXPECT_EQ(rect[2], 1);
  EXPECT_EQ(rect[3], 20);
  EXPECT_FLOAT_EQ(persp_.depthRange[0], 0.2f);
  EXPECT_FLOAT_EQ(persp_.depthRange[1], 0.7f);
  // A left edge of 0.5 is truncated to 0, and a depth of 1.5 is clamped to 1.
  const float deep[8] = {0.5f, 0, 0, 0, 800, 600, 1.5f, 0};
  View_SetViewport(&persp_, deep);
  EXPECT_EQ(View_GetViewportRectPtr(&persp_)[0], 0);
  EXPECT_FLOAT_EQ(persp_.depthRange[1], 1.0f);
  // Only now do the rectangle and the depth range both match the whole 800 by 600 target, which is
  // what sets fullTarget again.
  const float whole[8] = {0, 0, 0, 0, 800, 600, 1, 0};
  View_SetViewport(&persp_, whole);
  EXPECT_EQ(persp_.fullTarget, 1);
}

TEST_F(ViewTest, SettersMarkWhatTheyInvalidate) {
  // Updating first leaves no bit set, so each check below sees just the bits that its own setter
  // raised. The same call separates the later steps.
  View_UpdateAll(&persp_);
  const float volume[8] = {-400, 300, -32, 0, 400, -300, -1000, 0};
  View_SetVolume(&persp_, volume);
  EXPECT_EQ(persp_.flags, 0x143u);
  View_UpdateAll(&persp_);
  // The field of view changes the same bits as the volume except 0x100, which stays clear.
  View_SetFov(&persp_, 16384);
  EXPECT_EQ(persp_.flags, 0x43u);
  View_UpdateAll(&persp_);
  // Eye and target are the same point, and both pointers reach into the view being changed; the
  // flags are raised all the same.
  View_LookAt(&persp_, &persp_.eye, &persp_.eye);
  EXPECT_EQ(persp_.flags, 0x70u);
  View_UpdateAll(&persp_);
  View_SetRange(&persp_, 0, 0, 10, 30);
  EXPECT_EQ(persp_.flags, 0x200u);
  View_UpdateAll(&persp_);
  // The range 10 to 30 gives scale = 1 / (30 - 10) = 0.05 and offset = -30 * 0.05 = -1.5, so a
  // distance of 10 maps to -1 and 30 maps to 0. They are worked out by the update, not by the
  // setter.
  EXPECT_FLOAT_EQ(persp_.range.scale, 0.05f);
  EXPECT_FLOAT_EQ(persp_.range.offset, -1.5f);
}

TEST_F(ViewTest, CameraAxesAndMatricesAgree) {
  const VECTOR4 eye = {100, 200, 300, 1}, target = {0, 0, 0, 1};
  // A roll of 4096 is a sixteenth of a turn, 22.5 degrees, so right and up are not lined up with
  // any world axis and a mix-up of rows would show.
  View_LookAtRoll(&persp_, &eye, &target, 4096);
  VECTOR4 e, f, u, r;
  View_GetCameraAxes(&persp_, &e, &f, &u, &r);
  EXPECT_NEAR(e.x, 100, 1e-3f);
  const MATRIX4* cam = View_GetCameraMatrix(&persp_);
  ExpectRow(cam, 3, 100, 200, 300, 1, 1e-2f);
  ExpectRow(cam, 0, r.x, r.y, r.z, 0, 1e-5f);
  // Row 2 of the camera matrix points backwards, away from the view direction, hence the minus
  // signs.
  ExpectRow(cam, 2, -f.x, -f.y, -f.z, 0, 1e-5f);
  VECTOR4 pos, back, up, right;
  // The second vector handed back matches the forward axis f, whatever the variable is called:
  // Camera_GetAxes negates row 2 on the way out.
  Camera_GetAxes(cam, &pos, &back, &up, &right);
  EXPECT_NEAR(back.x, f.x, 1e-5f);
  EXPECT_NEAR(up.y, u.y, 1e-5f);
  EXPECT_EQ(pos.w, 1.0f);
  // The eye comes back from the camera matrix when only the view matrix is given.
  persp_.flags |= VIEW_DIRTY_EYE | VIEW_DIRTY_CAMERA;
  View_GetEye(&persp_, &e);
  EXPECT_NEAR(e.z, 300, 1e-2f);
}

// Each setter against the flags it must set and clear, from a view with none stale and from one
// with all stale.
TEST_F(ViewTest, EverySetterMarksWhatItInvalidates) {
  struct Case {
    const char* name;
    uint32_t before;
    void (*set)(CAMERA_VIEW* v);
    uint32_t after;
  };
  // Static so that the lambdas can use it without a capture; a capturing lambda would not convert
  // to the plain function pointer in Case.
  static const float kEight[8] = {-400, 300, -32, 0, 400, -300, -1000, 0};
  // Starting from 0 shows which bits a setter raises, and starting from 0x3FF shows which it
  // clears. Camera axes leave 0x373, so 0x8C was cleared: the eye and the view matrix are written
  // directly and are no longer stale. Lights leave the flags at 0 because no cached matrix depends
  // on them.
  const Case cases[] = {
      {"volume", 0, [](CAMERA_VIEW* v) { View_SetVolume(v, kEight); }, 0x143},
      {"viewport", 0, [](CAMERA_VIEW* v) { View_SetViewport(v, kEight); }, 0x143},
      {"field of view", 0, [](CAMERA_VIEW* v) { View_SetFov(v, 12000); }, 0x43},
      {"vertical field of view", 0, [](CAMERA_VIEW* v) { View_SetVerticalFov(v, 12000); }, 0x43},
      {"focal scale", 0, [](CAMERA_VIEW* v) { View_SetFocalScale(v, 2); }, 0x43},
      {"vertical focal scale", 0, [](CAMERA_VIEW* v) { View_SetVerticalFocalScale(v, 2); }, 0x43},
      {"projection matrix", 0, [](CAMERA_VIEW* v) { View_SetProjectionMatrix(v, &v->projection); }, 0x42},
      {"projection matrix clears its own bit", 0x3FF,
       [](CAMERA_VIEW* v) { View_SetProjectionMatrix(v, &v->projection); }, 0x3FE},
      {"camera axes clear the eye and the view matrix", 0x3FF,
       [](CAMERA_VIEW* v) {
         const VECTOR4 e = {1, 2, 3, 1}, f = {0, 0, -1, 0}, u = {0, 1, 0, 0}, r = {1, 0, 0, 0};
         View_SetCameraAxes(v, &e, &f, &u, &r);
       },
       0x373},
      {"look at with roll", 0,
       [](CAMERA_VIEW* v) {
         const VECTOR4 e = {1, 2, 3, 1}, t = {0, 0, 0, 1};
         View_LookAtRoll(v, &e, &t, 2000);
       },
       0x70},
      {"range", 0, [](CAMERA_VIEW* v) { View_SetRange(v, 0xFF00FF00u, 0.5f, 1, 2); }, 0x200},
      {"lights and ambient", 0,
       [](CAMERA_VIEW* v) {
         VIEW_LIGHT l;
         Light_InitAmbient(&l, 0xFF102030u, 0.5f);
         View_SetLight(v, 0, &l);
         View_ClearLights(v);
         View_SetAmbientColour(v, 0xFF000000u);
         View_SetAmbientIntensity(v, 0.1f);
       },
       0},
  };
  for (const Case& c : cases) {
    View_InitPerspective(&persp_, &target_);
    View_UpdateAll(&persp_);
    // Assigned after the update, so the matrices hold real values while the flags claim whatever
    // the case needs.
    persp_.flags = c.before;
    c.set(&persp_);
    EXPECT_EQ(persp_.flags, c.after) << c.name;
  }
}

TEST_F(ViewTest, VerticalFieldOfViewSetsTheVerticalHalfAngle) {
  struct Case {
    const char* name;
    void (*set)(CAMERA_VIEW* v);
    float focalScale;
    float p11;  // 1 / tan(half the vertical field of view)
  };
  // The focal scale is kept for the horizontal axis, so a vertical setting is multiplied by height
  // over width: 60 degrees gives 1.7321786 * 0.75 = 1.2991339. The projection multiplies by 800 /
  // 600 again and m[1][1] returns to the requested vertical value.
  const Case cases[] = {
      {"90 degrees vertical", [](CAMERA_VIEW* v) { View_SetVerticalFov(v, 16384); }, 0.75f, 1.0f},
      {"60 degrees vertical", [](CAMERA_VIEW* v) { View_SetVerticalFov(v, 10923); }, 1.2991339f, 1.7321786f},
      {"vertical focal scale 1", [](CAMERA_VIEW* v) { View_SetVerticalFocalScale(v, 1); }, 0.75f, 1.0f},
      {"vertical focal scale 2", [](CAMERA_VIEW* v) { View_SetVerticalFocalScale(v, 2); }, 1.5f, 2.0f},
  };
  for (const Case& c : cases) {
    View_InitPerspective(&persp_, &target_);
    c.set(&persp_);
    EXPECT_NEAR(persp_.focalScale, c.focalScale, 1e-5f) << c.name;
    EXPECT_NEAR(View_GetProjection(&persp_)->m[1][1], c.p11, 1e-5f) << c.name;
  }
}

TEST_F(ViewTest, AnAffineCameraInvertsScaledAxesExactly) {
  // The axes have lengths 2, 0.5 and 3. Transposing inverts only a pure rotation; used here it
  // would leave 9, 0.25 and 4 on the diagonal of the product, so affineCamera has to select a full
  // inverse.
  const VECTOR4 eye = {5, -3, 8, 1}, forward = {0, 0, -2, 0}, up = {0, 0.5f, 0, 0}, right = {3, 0, 0, 0};
  persp_.affineCamera = 1;
  View_SetCameraAxes(&persp_, &eye, &forward, &up, &right);
  MATRIX4 product;
  Math_MatMultiply(&product, View_GetViewMatrix(&persp_), View_GetCameraMatrix(&persp_));
  for (int32_t r = 0; r < 4; ++r) ExpectRow(&product, r, r == 0, r == 1, r == 2, r == 3, 1e-5f);
}

// Only the camera's translation row is stale and the view matrix is whole: the eye comes from
// the view's translation turned back by the camera's rotation.
TEST_F(ViewTest, EyeComesBackFromTheViewTranslation) {
  const VECTOR4 eye = {10, 20, 30, 1}, target = {-40, 5, 0, 1};
  View_LookAtRoll(&persp_, &eye, &target, 3000);
  View_UpdateAll(&persp_);
  // Rubbish in the stale row makes any read of it before the repair show up in the eye.
  persp_.camera.m[3][0] = persp_.camera.m[3][1] = persp_.camera.m[3][2] = 999.0f;
  // Assigned, not or-ed: the view matrix and the camera's rotation have to count as valid, since
  // the eye is recovered from them.
  persp_.flags = VIEW_DIRTY_EYE | VIEW_DIRTY_CAMERA_TRANSLATION;
  VECTOR4 e;
  View_GetEye(&persp_, &e);
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 20, 1e-3f);
  EXPECT_NEAR(e.z, 30, 1e-3f);
  EXPECT_EQ(e.w, 1.0f);
  ExpectRow(View_GetCameraMatrix(&persp_), 3, 10, 20, 30, 1, 1e-3f);
  // Reading the eye and then the camera matrix clears both bits; each getter repairs only what it
  // needs.
  EXPECT_EQ(persp_.flags, 0u);
}

TEST_F(ViewTest, AxesMatrixProjectedRadiusAndViewportWords) {
  MATRIX4 axes;
  View_GetAxesMatrix(&persp_, &axes);
  // For an unmoved camera the rows are right, down and forward, so rows 1 and 2 have the opposite
  // sign to those of the camera matrix.
  ExpectRow(&axes, 0, 1, 0, 0, 0, 1e-6f);
  ExpectRow(&axes, 1, 0, -1, 0, 0, 1e-6f);
  ExpectRow(&axes, 2, 0, 0, -1, 0, 1e-6f);
  ExpectRow(&axes, 3, 0, 0, 0, 1, 0);
  // 100 units ahead on the axis: the centre of the target, half a pixel in, at a hundredth of
  // the focal scale per unit.
  const VECTOR4 ahead = {0, 0, -100, 1};
  VECTOR4 pixel;
  EXPECT_NEAR(View_ProjectRadius(&persp_, &ahead, 10, &pixel), 10 * 1.7321786f / 100, 1e-6f);
  EXPECT_NEAR(pixel.x, 399.5f, 1e-3f);
  EXPECT_NEAR(pixel.y, 299.5f, 1e-3f);
  // The edges are truncated before they are subtracted. The height shows it: 250 - 50 = 200,
  // whereas truncating 250 - 50.2 = 199.8 would give 199.
  const float viewport[8] = {100.7f, 50.2f, 0.9f, 0, 300.9f, 250, 0.3f, 0};
  View_SetViewport(&persp_, viewport);
  // View_GetViewportRect fills six consecutive words, four integers and then two floats, so the
  // layout of this struct must stay as it is.
  struct {
    int32_t rect[4];
    float depth[2];
  } words;
  View_GetViewportRect(&persp_, &words);
  EXPECT_EQ(words.rect[0], 100);
  EXPECT_EQ(words.rect[1], 50);
  EXPECT_EQ(words.rect[2], 200);
  EXPECT_EQ(words.rect[3], 200);
  EXPECT_FLOAT_EQ(words.depth[0], 0.3f);
  EXPECT_FLOAT_EQ(words.depth[1], 0.9f);
}

TEST_F(ViewTest, LightsFillTheirSlotsAndTheAmbient) {
  VIEW_LIGHT light;
  Light_InitAmbient(&light, 0xFF112233u, 0.5f);
  View_SetLight(&persp_, 7, &light);  // the ambient light has no slot
  EXPECT_EQ(persp_.ambientColour, 0xFF112233u);
  EXPECT_EQ(persp_.ambientIntensity, 0.5f);
  const VECTOR4 dir = {0, 0.6f, -0.8f, 0};
  Light_InitDirectional(&light, &dir, 0xFF00FF00u, 2.0f);
  View_SetLight(&persp_, 3, &light);
  // The stored vector is the direction times the intensity, 0.6 * 2 = 1.2 and -0.8 * 2 = -1.6,
  // while the colour is kept unscaled.
  EXPECT_FLOAT_EQ(persp_.lightVectors[3].y, 1.2f);
  EXPECT_FLOAT_EQ(persp_.lightVectors[3].z, -1.6f);
  EXPECT_EQ(persp_.lightColours[3], 0xFF00FF00u);
  // A directional light past the four slots is refused rather than written past them.
  const CAMERA_VIEW before = persp_;
  View_SetLight(&persp_, 4, &light);
  View_SetLight(&persp_, -1, &light);
  EXPECT_EQ(std::memcmp(&before, &persp_, sizeof(before)), 0);
  View_ClearLights(&persp_);
  // Clearing does not empty the slots: the count stays at four, with zero vectors and white
  // colours, so a cleared light contributes through its vector and not its colour.
  EXPECT_EQ(persp_.lightCount, 4);
  EXPECT_EQ(persp_.lightVectors[3].y, 0.0f);
  EXPECT_EQ(persp_.lightColours[3], 0xFFFFFFFFu);
}

// Adds two command lists in one frame slot, without a graphics device. Applying a view queues work
// on the lists, and the constants can be read back once CmdList_Sync has run that work.
class ViewApplyTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    View_ModuleInit();
    for (int32_t i = 0; i < 2; ++i) {
      memory_[i].resize(64 * 1024);
      CmdList_Init(&lists_[i], memory_[i].data(), 0x100 + i, 64 * 1024);
      CmdList_Restart(&lists_[i]);
    }
    FrameSlot_Init(&slot_);
    COMMAND_LIST* lists[2] = {&lists_[0], &lists_[1]};
    const int32_t order[2] = {0, 1};
    FrameSlot_SetLists(&slot_, lists, order, 2);
  }
  void TearDown() override {
    // The view state is shared by the whole process, so suppression, jitter and light override
    // have to be reset here or they would leak into the next test.
    VIEW_STATE* s = View_GetState();
    s->suppress = 0;
    s->jitter = 0;
    s->lightOverride = nullptr;
    View_ModuleShutdown();
  }
  // Reads whole registers, four floats each, so register n of the range starts at index n * 4.
  std::vector<float> Vertex(int32_t list, uint32_t first, uint32_t count) {
    std::vector<float> out(count * 4);
    CmdList_GetVertexConstants(&lists_[list], first, out.data(), count);
    return out;
  }
  COMMAND_LIST lists_[2];
  std::vector<uint8_t> memory_[2];
  FRAME_SLOT slot_;
};

TEST_F(ViewApplyTest, ApplyLoadsTransposedMatricesIntoBothStagesOfEveryList) {
  VIEW_LIGHT light;
  const VECTOR4 dir = {0, -1, 0, 0};
  Light_InitDirectional(&light, &dir, 0xFF8040FFu, 2.0f);
  View_SetLight(&persp_, 1, &light);
  persp_.lightsOff = 0;
  View_ApplyToSlot(&persp_, &slot_);
  EXPECT_EQ(View_Current()->flags, 0u);
  for (int32_t i = 0; i < 2; ++i) {
    CmdList_Sync(&lists_[i], 0);
    // The 29 registers are laid out as c0-c3 view-projection, c4-c7 projection, c8-c11
    // unprojection, c18 the eye, four light vectors from c19, four light colours from c23 and the
    // ambient in c28. Light 1 is therefore found in c20 and c24.
    const std::vector<float> c = Vertex(i, 0, 29);
    const MATRIX4& vp = View_Current()->viewProjection;
    EXPECT_FLOAT_EQ(c[0 * 4 + 1], vp.m[1][0]);  // c0 holds column 0
    EXPECT_FLOAT_EQ(c[4 * 4 + 0], View_Current()->projection.m[0][0]);
    EXPECT_FLOAT_EQ(c[20 * 4 + 1], -2.0f);  // light 1 vector
    EXPECT_NEAR(c[24 * 4 + 0], 128.0f / 255, 1e-6f);  // red of 0xFF8040FF
    EXPECT_NEAR(c[24 * 4 + 1], 64.0f / 255, 1e-6f);
    EXPECT_FLOAT_EQ(c[28 * 4 + 0], 0.25f);
    EXPECT_FLOAT_EQ(c[28 * 4 + 3], 1.0f);
    float pixel[4];
    CmdList_GetPixelConstants(&lists_[i], 4, pixel, 1);
    EXPECT_FLOAT_EQ(pixel[0], View_Current()->projection.m[0][0]);
    EXPECT_EQ(CmdList_GetRenderState(&lists_[i], VIEW_CLIPPING_RENDER_STATE), 1u);
  }
}

TEST_F(ViewApplyTest, ALightOverrideOrLightsOffKeepTheViewsLightsOut) {
  // Only the address matters here: a non-null override keeps the view's own lights from being
  // loaded. It points at a local, so it is taken off again before the test ends.
  int32_t override = 0;
  persp_.lightsOff = 0;
  View_SetLightOverride(&override);
  EXPECT_EQ(View_GetLightOverride(), &override);
  View_ApplyToSlot(&persp_, &slot_);
  CmdList_Sync(&lists_[0], 0);
  float c[4];
  // The call returns 0 for a register that was not loaded, which is how the missing constants are
  // told from zero ones.
  EXPECT_EQ(CmdList_GetVertexConstants(&lists_[0], 19, c, 1), 0) << "no light vectors with an override";
  EXPECT_EQ(CmdList_GetVertexConstants(&lists_[0], 18, c, 1), 1) << "the eye still loads";
  View_SetLightOverride(nullptr);
  screen_.lightsOff = 1;
  View_ApplyToSlot(&screen_, &slot_);
  // List 1 is synced for the first time here, whereas list 0 has already run the load for the
  // first view.
  CmdList_Sync(&lists_[1], 0);
  EXPECT_EQ(CmdList_GetVertexConstants(&lists_[1], 28, c, 1), 0) << "no ambient with lights off";
}

TEST_F(ViewApplyTest, ApplyingTheCurrentSlotRecordsNothing) {
  View_ApplyToSlot(&persp_, &slot_);
  CmdList_Sync(&lists_[0], 0);
  CmdList_Sync(&lists_[1], 0);
  // Both queues were emptied just before, so a count of 0 means that applying the view already in
  // the slot adds no work.
  View_ApplyToSlot(View_Current(), &slot_);
  EXPECT_EQ(lists_[0].pendingCount, 0);
}

TEST_F(ViewApplyTest, SuppressZeroesPerspectiveMatricesAndJitterShiftsTheProjection) {
  View_GetState()->suppress = 1;
  View_ApplyToSlot(&persp_, &slot_);
  CmdList_Sync(&lists_[0], 0);
  // Twelve registers cover the three matrices c0 to c11, all zero while suppress is set.
  for (float v : Vertex(0, 0, 12)) EXPECT_EQ(v, 0.0f);
  View_GetState()->suppress = 0;
  const VECTOR4 jitter = {0.5f, 0.25f, 0, 0};
  EXPECT_EQ(View_SetJitter(&jitter), 0);
  View_ApplyToSlot(&screen_, &slot_);
  CmdList_Sync(&lists_[0], 0);
  // Orthographic: row 3 x gains 2 * 0.5 / 800; c4-c7 hold the transposed projection, so row 3
  // is column 3 of the registers.
  const std::vector<float> c = Vertex(0, 4, 8);
  // The jitter is in pixels: 2 * 0.5 / 800 = 0.00125, which here exactly offsets the view's own
  // half-pixel shift of -0.00125.
  EXPECT_NEAR(c[0 * 4 + 3], View_Current()->projection.m[3][0] + 2 * 0.5f / 800, 1e-7f);
  // Its inverse stays an inverse.
  MATRIX4 p, u;
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 4; ++k) {
      p.m[k][r] = c[r * 4 + k];
      // The unprojection begins four registers after the projection, at index 16; swapping the
      // indices turns registers back into matrix columns.
      u.m[k][r] = c[16 + r * 4 + k];
    }
  MATRIX4 product;
  Math_MatMultiply(&product, &p, &u);
  for (int32_t r = 0; r < 4; ++r) EXPECT_NEAR(product.m[r][r], 1.0f, 1e-5f);
  EXPECT_NEAR(product.m[3][0], 0.0f, 1e-5f);
  EXPECT_EQ(CmdList_GetRenderState(&lists_[0], VIEW_CLIPPING_RENDER_STATE), 0u);
  const VECTOR4 none = {};
  // View_SetJitter returns 0 for the non-zero vector above and 1 for the all-zero one.
  EXPECT_EQ(View_SetJitter(&none), 1);
}

TEST_F(ViewApplyTest, ViewportFollowsTheView) {
  const float part[8] = {100, 50, 0, 0, 300, 250, 1, 0};
  View_SetViewport(&persp_, part);
  View_ApplyToSlot(&persp_, &slot_);
  // No sync comes first: the viewport goes straight into the list's targets instead of waiting in
  // the pending queue.
  EXPECT_EQ(lists_[0].targets->viewportSet, 1);
  EXPECT_EQ(lists_[0].targets->viewport.x, 100u);
  EXPECT_EQ(lists_[0].targets->viewport.width, 200u);
  View_ApplyToSlot(&screen_, &slot_);
  // The screen view covers the full target, so the viewport set by the earlier view is dropped.
  EXPECT_EQ(lists_[1].targets->viewportSet, 0);
}

TEST_F(ViewApplyTest, SceneNodesSeeTheCurrentView) {
  const VECTOR4 eye = {0, 0, 100, 1}, target = {0, 0, 0, 1};
  View_LookAt(&persp_, &eye, &target);
  persp_.forcedNodeFlags = 0x10;
  // With no slot the view becomes current but nothing is loaded into a list.
  View_ApplyToSlot(&persp_, nullptr);
  EXPECT_EQ(View_CurrentForcedNodeFlags(), 0x10u);
  MATRIX4 o;
  View_GetCurrentOrientation(&o);
  ExpectRow(&o, 0, 1, 0, 0, 0, 1e-5f);
  ExpectRow(&o, 2, 0, 0, 1, 0, 1e-5f);  // back: towards the eye
  ExpectRow(&o, 3, 0, 0, 0, 1, 0);
  // A sphere that reaches across the near plane is hidden once the near z is lowered by its
  // diameter.
  const VECTOR4 close = {0, 0, 100 - 34, 1};
  EXPECT_EQ(View_CurrentSphereVisible(&close, 5, 0), 1);
  EXPECT_EQ(View_CurrentSphereVisible(&close, 5, 10), 0);
  // The lowered near z applies to that one call and must not remain in the current view.
  EXPECT_EQ(View_Current()->volume[2], -32.0f);
}

TEST_F(ViewApplyTest, PerspectiveJitterShiftsRowTwoAndKeepsItsInverse) {
  const VECTOR4 eye = {10, 20, 30, 1}, target = {0, 0, 0, 1};
  View_LookAt(&persp_, &eye, &target);
  const VECTOR4 jitter = {0.5f, 0.25f, 0.001f, 0};
  ASSERT_EQ(View_SetJitter(&jitter), 0);
  View_ApplyToSlot(&persp_, &slot_);
  CmdList_Sync(&lists_[0], 0);
  const std::vector<float> c = Vertex(0, 0, 12);
  auto matrix = [&](uint32_t first) {  // registers hold the columns
    MATRIX4 m;
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t k = 0; k < 4; ++k) m.m[k][r] = c[(first + r) * 4 + k];
    return m;
  };
  const MATRIX4 combined = matrix(0), p = matrix(4), u = matrix(8);
  const MATRIX4& plain = View_Current()->projection;
  // In perspective the shift goes into row 2, which is divided by w = -z: subtracting 0.5 * 2 /
  // 800 there moves the image by +0.00125 at every depth. Row 3 must stay untouched.
  EXPECT_NEAR(p.m[2][0], plain.m[2][0] - 0.5f * 2 / 800, 1e-7f);
  EXPECT_NEAR(p.m[2][1], plain.m[2][1] + 0.25f * 2 / 600, 1e-7f);
  EXPECT_NEAR(p.m[2][2], plain.m[2][2] - 0.001f, 1e-6f);
  EXPECT_EQ(p.m[3][2], plain.m[3][2]);
  MATRIX4 product, expected;
  Math_MatMultiply(&product, &p, &u);
  for (int32_t r = 0; r < 4; ++r) ExpectRow(&product, r, r == 0, r == 1, r == 2, r == 3, 1e-4f);
  // The combined matrix must use the jittered projection, so it is compared with view times p and
  // not with the cached view-projection.
  Math_MatMultiply(&expected, &View_Current()->view, &p);
  for (int32_t r = 0; r < 4; ++r)
    ExpectRow(&combined, r, expected.m[r][0], expected.m[r][1], expected.m[r][2], expected.m[r][3], 1e-5f);
  const VECTOR4 none = {};
  View_SetJitter(&none);
}

// Views applied one after another with no draw between them leave a list's pending queue room
// for the work registered after them.
TEST_F(ViewApplyTest, ViewsAppliedBetweenDrawsLeaveRoomForOtherPendingWork) {
  // Three times the queue's capacity: if each apply kept its own entry, the queue would be full
  // long before the loop ends.
  for (int32_t i = 0; i < 3 * static_cast<int32_t>(CMDLIST_MAX_PENDING); ++i)
    View_ApplyToSlot(i % 2 ? &screen_ : &persp_, &slot_);
  int32_t ran = 0;
  auto count = [](COMMAND_LIST*, uint32_t argument) {
    ++*reinterpret_cast<int32_t*>(static_cast<uintptr_t>(argument));
  };
  const int32_t before = lists_[0].pendingCount;
  EXPECT_EQ(CmdList_RegisterPending(&lists_[0], count, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&ran))),
            before + 1);
  CmdList_Sync(&lists_[0], 0);
  EXPECT_EQ(ran, 1);
  float c4[4];
  ASSERT_EQ(CmdList_GetVertexConstants(&lists_[0], 4, c4, 1), 1);
  EXPECT_FLOAT_EQ(c4[0], View_Current()->projection.m[0][0]) << "the last view applied is the one loaded";
  // The last index is one less than three times the limit, which is odd for an even limit, so the
  // screen view is applied last.
  EXPECT_EQ(View_Current()->perspective, 0);
}

TEST(ViewModule, InitRegistersTheSharedStateOnce) {
  View_Init();
  VIEW_STATE* s = View_GetState();
  EXPECT_EQ(Lib_FindNamedObject(VIEW_STATE_KEY), s);
  EXPECT_EQ(s->current, &s->currentSlot);
  EXPECT_EQ(s->clipSpace.flags, 0x1F2u);
  EXPECT_EQ(s->currentSlot.perspective, 1);
  // Compared relative to this value because the state outlives a single test and the count need
  // not start at 0.
  const int32_t count = s->initCount;
  View_Init();
  EXPECT_EQ(View_GetState(), s);
  EXPECT_EQ(s->initCount, count + 1);
  View_ModuleShutdown();
  View_ModuleShutdown();
}

TEST(ViewModule, AnUnmatchedShutdownDoesNotStopTheNextStart) {
  VIEW_STATE* s = View_GetState();
  const int32_t count = s->initCount;
  // Brings the count to zero so that the next shutdown is one too many; the count must stop at 0
  // rather than go negative.
  for (int32_t i = 0; i < count; ++i) View_ModuleShutdown();
  View_ModuleShutdown();
  EXPECT_EQ(s->initCount, 0);
  // Spoils two fields that the first start sets, so the checks below can tell a real start from a
  // mere increment.
  s->currentSlot.perspective = 0;
  s->current = nullptr;
  View_ModuleInit();
  EXPECT_EQ(s->initCount, 1);
  EXPECT_EQ(s->current, &s->currentSlot) << "the first start ran again";
  EXPECT_EQ(s->currentSlot.perspective, 1);
  View_ModuleShutdown();
  // Puts the saved count back for tests that run later in the same process.
  for (int32_t i = 0; i < count; ++i) View_ModuleInit();
}

}  // namespace

// ---- On the graphics device ----

namespace {

// Start-up runs headless preparation, graphics, then views, and teardown undoes it in reverse, so
// the view module is closed while the device still exists.
class ViewDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    View_Init();
  }
  void TearDown() override {
    View_ModuleShutdown();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
  }
};

TEST_F(ViewDeviceTest, EveryFrameBeginsWithTheScreenViewLoadedIntoItsLists) {
  CAMERA_VIEW persp;
  View_InitPerspective(&persp, nullptr);
  View_Apply(&persp);  // outside a frame: current, but no list to load
  EXPECT_EQ(View_Current()->perspective, 1);
  Gfx_BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  ASSERT_NE(slot, nullptr);
  const CAMERA_VIEW* current = View_Current();
  // Beginning the frame has replaced the perspective view applied before it with the screen view.
  EXPECT_EQ(current->perspective, 0);
  const GFX_TARGET* back = Gfx_GetBackBuffer();
  EXPECT_EQ(current->viewportRect[2], static_cast<int32_t>(back->width));
  EXPECT_EQ(current->viewportRect[3], static_cast<int32_t>(back->height));
  int32_t lists = 0;
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next, ++lists) {
    CmdList_Sync(list, 0);
    float c4[4];
    CmdList_GetVertexConstants(list, 4, c4, 1);
    EXPECT_FLOAT_EQ(c4[0], current->projection.m[0][0]) << "list " << lists;
    EXPECT_EQ(CmdList_GetRenderState(list, VIEW_CLIPPING_RENDER_STATE), 0u);
  }
  // Guards against an empty chain, for which the loop would pass without checking anything.
  EXPECT_GT(lists, 0);
  Gfx_EndFrame();
}

TEST_F(ViewDeviceTest, TheClipSpaceViewMapsClipCoordinatesOntoThemselves) {
  CAMERA_VIEW* clip = View_GetClipSpaceView();
  for (const MATRIX4* m : {View_GetProjection(clip), View_GetUnprojection(clip), View_GetViewMatrix(clip),
                           View_GetCameraMatrix(clip), View_GetViewProjection(clip)})
    for (int32_t r = 0; r < 4; ++r) ExpectRow(m, r, r == 0, r == 1, r == 2, r == 3, 0);
  const VECTOR4 point = {0.5f, -0.5f, 0.25f, 1};
  VECTOR4 pixel;
  // With identity matrices clip w is the point's own 1, so the reciprocal is exactly 1.
  EXPECT_EQ(View_ProjectPoint(clip, &point, &pixel), 1.0f);
  const int32_t* rect = View_GetViewportRectPtr(clip);
  EXPECT_EQ(rect[2], static_cast<int32_t>(Gfx_GetBackBuffer()->width)) << "a view of the back buffer";
  // x is (0.5 + 1) / 2 = 0.75 of the width and y is (1 - -0.5) / 2 = 0.75 of the height, since
  // pixel rows run downwards. This view carries no half-pixel shift.
  EXPECT_FLOAT_EQ(pixel.x, 0.75f * static_cast<float>(rect[2]));
  EXPECT_FLOAT_EQ(pixel.y, 0.75f * static_cast<float>(rect[3]));
  EXPECT_FLOAT_EQ(pixel.z, 0.25f);
}

}  // namespace
