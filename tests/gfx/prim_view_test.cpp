// Primitives draw through the current camera view; screen overlays (debug text in a view, the
// profiler graph) make their own screen view current and give the camera's view back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ticks.h"
#include "gfx/debugtext.h"
#include "gfx/frametiming.h"
#include "gfx/meshdebug.h"
#include "gfx/profgraph.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "prim_fixture.h"

namespace {

constexpr uint32_t kBackground = 0xFF000000u;
constexpr uint32_t kQuadColour = 0xFF00FFFFu;

PRIM_DESC OpaqueColour() {
  PRIM_DESC d = Prim_OverlayDesc(nullptr);
  d.sourceBlend = 2;
  d.destinationBlend = 1;
  return d;
}

// A quad facing the camera, 80 x 60 around its centre, moved by the world matrix's translation.
struct WORLD_QUAD {
  alignas(16) MATRIX4 world;  // row-vector: the translation in row 3
  MATRIX_FORMAT block;
  PRIM_VERTEX local[4];
  PRIM_VERTEX placed[4];  // the same corners in world positions
  WORLD_QUAD(float x, float y, float z) {
    std::memset(&world, 0, sizeof(world));
    for (int32_t i = 0; i < 4; ++i) world.m[i][i] = 1.0f;
    world.m[3][0] = x, world.m[3][1] = y, world.m[3][2] = z;
    block = {0x40090u, 1.0f, 64u, &world.m[0][0]};
    const float corners[4][2] = {{-40, -30}, {40, -30}, {40, 30}, {-40, 30}};
    for (int32_t i = 0; i < 4; ++i) {
      local[i] = {corners[i][0], corners[i][1], 0, kQuadColour, 0, 0};
      placed[i] = {corners[i][0] + x, corners[i][1] + y, z, kQuadColour, 0, 0};
    }
  }
};

// The pixel rectangle a view gives for the quad's corners.
struct PIXEL_RECT {
  float x0, y0, x1, y1;
};
PIXEL_RECT Projected(CAMERA_VIEW* view, const WORLD_QUAD& q) {
  PIXEL_RECT r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const PRIM_VERTEX& v : q.placed) {
    VECTOR4 p = {v.x, v.y, v.z, 1}, out;
    View_ProjectPoint(view, &p, &out);
    r.x0 = std::min(r.x0, out.x), r.x1 = std::max(r.x1, out.x);
    r.y0 = std::min(r.y0, out.y), r.y1 = std::max(r.y1, out.y);
  }
  return r;
}

std::vector<uint32_t> Glyph(uint32_t character) {
  std::vector<uint32_t> cell(8 * 16);
  int32_t g = DebugText_GlyphIndex(character);
  DebugText_ExpandFont(16, (g % 16) * 8, (g / 16) * 16, 8, cell.data(), 32, 1, 0);
  return cell;
}

class PrimViewTest : public PrimDeviceTest {
 protected:
  void SetUp() override {
    PrimDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    View_Init();  // every frame now begins with the screen view loaded into its lists
    View_InitPerspective(&perspective_, nullptr);
  }
  void TearDown() override {
    View_ModuleShutdown();
    PrimDeviceTest::TearDown();
  }

  // The 3D view current in the open frame, and a copy of the current slot it became.
  void ApplyPerspective() {
    View_Apply(&perspective_);
    View_GetCurrent(&applied_);
  }
  bool PerspectiveIsCurrent() { return std::memcmp(View_Current(), &applied_, sizeof(applied_)) == 0; }

  // The quad covers the rectangle (pixel centres a pixel inside each edge) and nothing a pixel
  // and a half beyond it.
  void ExpectQuadAt(const PIXEL_RECT& r, const char* what) {
    ASSERT_GT(r.x0, 4) << what;
    ASSERT_LT(r.x1, static_cast<float>(width_) - 4) << what;
    auto px = [](float f) { return static_cast<uint32_t>(f); };
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    EXPECT_EQ(Pixel(px(cx), px(cy)), kQuadColour) << what << ": the centre";
    EXPECT_EQ(Pixel(px(r.x0 + 1), px(r.y0 + 1)), kQuadColour) << what << ": inside the top left corner at " << r.x0
                                                              << ", " << r.y0;
    EXPECT_EQ(Pixel(px(r.x1 - 1), px(r.y1 - 1)), kQuadColour) << what << ": inside the bottom right corner at "
                                                              << r.x1 << ", " << r.y1;
    EXPECT_EQ(Pixel(px(r.x0 - 1.5f), px(cy)), kBackground) << what << ": left of the quad";
    EXPECT_EQ(Pixel(px(r.x1 + 1.5f), px(cy)), kBackground) << what << ": right of the quad";
    EXPECT_EQ(Pixel(px(cx), px(r.y0 - 1.5f)), kBackground) << what << ": above the quad";
    EXPECT_EQ(Pixel(px(cx), px(r.y1 + 1.5f)), kBackground) << what << ": below the quad";
  }

  alignas(16) CAMERA_VIEW perspective_;
  alignas(16) CAMERA_VIEW applied_;
};

void DrawWorldQuad(const WORLD_QUAD& q) {
  PRIM_DESC d = OpaqueColour();
  auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &d, nullptr));
  ASSERT_NE(v, nullptr);
  std::memcpy(v, q.placed, sizeof(q.placed));
  ASSERT_EQ(Prim_End(4), 4);
}

}  // namespace

TEST_F(PrimViewTest, AQuadLandsWhereThePerspectiveViewProjectsItsCorners) {
  const WORLD_QUAD quad(10, 5, -200);
  enum { BATCH_WORLD, BATCH_PLACED, CALLER_WORLD };
  const struct {
    int32_t draw;
    const char* what;
  } cases[] = {{BATCH_WORLD, "a batch with a world matrix"},
               {BATCH_PLACED, "a batch in world positions"},
               {CALLER_WORLD, "caller-owned vertices with a world matrix"}};
  for (const auto& c : cases) {
    BeginFrame(kBackground);
    ApplyPerspective();
    PRIM_DESC d = OpaqueColour();
    if (c.draw == BATCH_WORLD) {
      auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &d, &quad.world.m[0][0]));
      ASSERT_NE(v, nullptr);
      std::memcpy(v, quad.local, sizeof(quad.local));
      ASSERT_EQ(Prim_End(4), 4);
    } else if (c.draw == BATCH_PLACED) {
      DrawWorldQuad(quad);
    } else {
      Prim_DrawWithMaterial(PRIM_QUAD_LIST, nullptr, Prim_GetMaterial(&d, 0), &quad.block, quad.local, 4, 0, nullptr,
                            0, 0, 16);
    }
    ASSERT_EQ(EndFrame(), 1);
    ExpectQuadAt(Projected(&perspective_, quad), c.what);
  }
}

TEST_F(PrimViewTest, TextInAScreenViewLandsOnItsPixelsAndTheCameraViewComesBack) {
  const WORLD_QUAD quad(-60, 40, -300);
  alignas(16) CAMERA_VIEW screen;
  View_InitScreen(&screen, nullptr);
  BeginFrame(kBackground);
  ApplyPerspective();
  EXPECT_EQ(DebugText_DrawInView(&screen, "A", 40, 24, 100, 0xFFFFFFFFu, 0, nullptr), 4);
  EXPECT_TRUE(PerspectiveIsCurrent()) << "the camera's view is current again";
  DrawWorldQuad(quad);
  ASSERT_EQ(EndFrame(), 1);
  std::vector<uint32_t> a = Glyph('A');
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(Pixel(40 + x, 24 + y), a[y * 8 + x] ? 0xFFFFFFFFu : kBackground) << "glyph pixel " << x << ", " << y;
    }
  }
  ExpectQuadAt(Projected(&perspective_, quad), "a quad drawn after the text, in the camera's view");
}

TEST_F(PrimViewTest, AProfilerBarLandsOnItsScreenPixelsAndTheCameraViewComesBack) {
  const WORLD_QUAD quad(0, 0, -250);
  PROFILER_GRAPH graph;
  ProfilerGraph_Init(&graph);
  graph.enabled = 1;
  // Half the bar area: a full bar is 1/120 s.
  int32_t line = ProfilerGraph_BeginLineAt(&graph, u"Test", 0xFF00FF00u, 0, Time_SecondsPerTick());
  ProfilerGraph_EndLineAt(&graph, line, Time_SecondsToTicks(1.0f / 240.0f));
  BeginFrame(kBackground);
  ApplyPerspective();
  ProfilerGraph_Draw(&graph);
  EXPECT_TRUE(PerspectiveIsCurrent()) << "the camera's view is current again";
  DrawWorldQuad(quad);
  ASSERT_EQ(EndFrame(), 1);
  // "Test" (4 characters) x 8 + the margin 10 + 21 + 48 for the value; the one row 17 pixels
  // above the bottom row inset.
  const int32_t textRight = 4 * 8 + 10 + 21 + 48;
  EXPECT_FLOAT_EQ(graph.widestTextColumn, static_cast<float>(textRight)) << "laid out over the whole screen";
  const int32_t barStart = textRight + 1;
  const int32_t barLength = static_cast<int32_t>(width_) - 10 - 2 - barStart;
  const int32_t rowTop = static_cast<int32_t>(height_) - 10 - 17;
  EXPECT_EQ(Pixel(barStart + 2, rowTop + 7), 0xFF00FF00u) << "the bar";
  EXPECT_EQ(Pixel(barStart + barLength / 2 - 3, rowTop + 7), 0xFF00FF00u) << "to half the bar area";
  EXPECT_EQ(Pixel(barStart + barLength / 2 + 3, rowTop + 7), kBackground) << "and no further";
  EXPECT_EQ(Pixel(barStart + 2, rowTop + 15), kBackground) << "15 pixels high";
  EXPECT_EQ(Pixel(textRight, rowTop + 7), 0xFFFFFFFFu) << "the frame along the text column";
  ExpectQuadAt(Projected(&perspective_, quad), "a quad drawn after the graph, in the camera's view");
}

namespace {

// One vertex at the origin whose normal points along x: its normal line runs 5 units along x.
struct NORMAL_MESH {
  float stream0[1][6] = {{0, 0, 0, 1, 0, 0}};
  VERTEX_ELEMENT elements[2]{};
  STREAM stream{};
  STREAM_GROUP group{};
  SKELETON mesh{};
  NORMAL_MESH() {
    elements[0].usageHash = MESH_USAGE_POSITION;
    elements[0].placement = ELEMENT_KIND_VERTEX;
    elements[0].type = VERTEX_FLOAT3;
    elements[1].usageHash = MESH_USAGE_NORMAL;
    elements[1].placement = ELEMENT_KIND_VERTEX | (12u << 7);
    elements[1].type = VERTEX_FLOAT3;
    stream.stride = 24;
    stream.byteSize = sizeof(stream0);
    stream.data = stream0;
    group.set.countWord = 1;
    group.set.streams = &stream;
    mesh.groupCount = 1;
    mesh.groups = &group;
    mesh.declaration.count = 2;
    mesh.declaration.elements = elements;
  }
};

}  // namespace

TEST_F(PrimViewTest, ANormalLineOfAMeshDrawsInTheCurrentCameraView) {
  NORMAL_MESH m;
  // Scaled by 10 and moved so that the line runs from (-25, 0, -200) to (25, 0, -200).
  alignas(16) MATRIX4 world{};
  for (int32_t i = 0; i < 3; ++i) world.m[i][i] = 10.0f;
  world.m[3][0] = -25, world.m[3][2] = -200, world.m[3][3] = 1;
  BeginFrame(kBackground);
  ApplyPerspective();
  EXPECT_EQ(MeshOverlay_DrawVectorLines(&m.mesh, &world, MESH_USAGE_NORMAL, MESH_OVERLAY_NORMAL_COLOUR), 1);
  ASSERT_EQ(EndFrame(), 1);
  // On the pixel row the view gives for the line (or the one next to it), from end to end only.
  auto lineAt = [&](float x) {
    VECTOR4 p = {x, 0, -200, 1}, out;
    View_ProjectPoint(&perspective_, &p, &out);
    bool hit = false;
    for (int32_t dy = -1; dy <= 1; ++dy) {
      hit |= Pixel(static_cast<uint32_t>(out.x), static_cast<uint32_t>(out.y + static_cast<float>(dy))) ==
             MESH_OVERLAY_NORMAL_COLOUR;
    }
    return hit;
  };
  const struct {
    float x;
    bool drawn;
  } cases[] = {{-20, true}, {0, true}, {20, true}, {-35, false}, {35, false}};
  for (const auto& c : cases) EXPECT_EQ(lineAt(c.x), c.drawn) << "world x " << c.x;
}

TEST_F(PrimViewTest, TheFrameTimingDisplayDrawsOnTheScreenWhileACameraViewIsCurrent) {
  FrameTiming_SetVisible(1);
  // The time origin is the oldest of the eight frame records: once all hold real frames.
  for (int32_t i = 0; i < FRAME_TIMING_FRAMES + 1; ++i) {
    BeginFrame(kBackground);
    ApplyPerspective();
    EndFrame();
    EXPECT_TRUE(PerspectiveIsCurrent()) << "frame " << i << ": the camera's view is current again";
  }
  FrameTiming_SetVisible(0);
  // The labels' background boxes at (16, 128), 24 pixels apart.
  EXPECT_NE(Pixel(17, 129), kBackground) << "the first label's box";
  EXPECT_NE(Pixel(17, 129 + 24), kBackground);
  FRAME_TIMING* recorder = FrameTiming_Get();
  int32_t barX = static_cast<int32_t>(recorder->x) + recorder->labelWidth + 8;
  uint32_t bars = 0;
  for (int32_t x = barX; x < static_cast<int32_t>(width_); ++x) bars |= Pixel(x, 128 + 24 * 2 + 8) != kBackground;
  EXPECT_EQ(bars, 1u) << "a bar on the CpuRender row";
}
