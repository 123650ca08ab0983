// The play paths on the real device without marker content (no texture, no models): what each
// path submits, the ribbon's width and the end caps' geometry, and the degenerate curves.
#include "basketball/code/floormarkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/prim_capture.h"

namespace {

class PlayPathTest : public PrimDeviceTest {
protected:
    void SetUp() override
    {
        PrimDeviceTest::SetUp();
        Marker_Init();
        BeginFrame();
    }
    // The frame stays open for the whole test and is closed before the device goes. The transform
    // is reset because the scale test leaves its factor of 2 behind.
    void TearDown() override
    {
        EndFrame();
        Marker_ResetTransform();
        PrimDeviceTest::TearDown();
    }
    // Marks before drawing, so a second call in one test returns its own draws and none of the
    // first's.
    std::vector<CAPTURED_DRAW> Draw(const PLAY_SLOT& e, int32_t tEnd)
    {
        PRIM_CAPTURE capture;
        capture.Mark();
        PlayPath_Draw(&e, 0, tEnd, kColour);
        return capture.Draws();
    }
    static std::vector<size_t> Sizes(const std::vector<CAPTURED_DRAW>& draws)
    {
        std::vector<size_t> out;
        for (const CAPTURED_DRAW& d : draws) out.push_back(d.vertices.size());
        return out;
    }
    static float Distance(const PRIM_VERTEX& a, const PRIM_VERTEX& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // A straight path along +x: start at the origin, end at 400, control half-way.
    static PLAY_SLOT Straight(int32_t segments)
    {
        // Element 0 of a segment is its end and element 1 its control point. Segment 1 starts
        // where segment 0 ends, so one segment reaches x = 200 and two reach 400.
        PLAY_SLOT e{};
        e.pathStart = VECTOR4{0, 5, 0, 1};
        e.path[0][0] = VECTOR4{200, 5, 0, 1};
        e.path[0][1] = VECTOR4{100, 5, 0, 1};
        e.path[1][0] = VECTOR4{400, 5, 0, 1};
        e.path[1][1] = VECTOR4{300, 5, 0, 1};
        e.pathSegments = segments;
        return e;
    }
    static constexpr uint32_t kColour = 0xFF8040C0u;
};

TEST_F(PlayPathTest, EachSegmentDrawsARibbonAndOnlyTheLastItsEndCap)
{
    struct CASE {
        const char* what;
        int32_t segments, tEnd;
        std::vector<size_t> sizes;
    };
    // A ribbon of 82 vertices is 41 pairs of left and right edge points, so 40 steps along the
    // curve. The arrowhead has 31 vertices; a T end is a bar of 19 and a dot of 14.
    const CASE cases[] = {
        {"no segments: nothing", 0, 0, {}},
        {"a negative count: nothing", -3, 0, {}},
        {"one segment with its arrowhead", 1, 0, {82, 31}},
        {"two segments: the first's cap strip is empty", 2, 0, {82, 82, 31}},
        {"a T end: the bar and the dot", 2, 1, {82, 82, 19, 14}},
        {"a count past the entry's two segments draws two", 7, 0, {82, 82, 31}},
    };
    for (const CASE& c : cases) EXPECT_EQ(Sizes(Draw(Straight(c.segments), c.tEnd)), c.sizes) << c.what;
}

TEST_F(PlayPathTest, TheRibbonSpansThePathAndTheCapsTakeTheEndColours)
{
    const std::vector<CAPTURED_DRAW> d = Draw(Straight(1), 0);
    ASSERT_EQ(d.size(), 2u);
    const std::vector<PRIM_VERTEX>& r = d[0].vertices;
    EXPECT_FLOAT_EQ(r[0].x, 0.0f);
    EXPECT_FLOAT_EQ(r[0].z, -15.24f) << "the left edge of the start";
    EXPECT_FLOAT_EQ(r[1].z, 15.24f);
    EXPECT_FLOAT_EQ(r[0].y, 5.0f) << "the start point's height along the whole curve";
    EXPECT_FLOAT_EQ(r[81].x, 200.0f);
    EXPECT_FLOAT_EQ(r[81].u, 1.0f);
    EXPECT_FLOAT_EQ(r[81].v, 1.0f) << "v runs across the ribbon";
    EXPECT_EQ(r[40].colour, kColour);
    const std::vector<PRIM_VERTEX>& a = d[1].vertices;
    // The products are cut to whole bytes: 0x80 is 128, times 0.6 is 76.8, stored as 76 or 0x4C.
    // The dark colour halves that again, 76 to 38 or 0x26, and also keeps alpha.
    const uint32_t c1 = PlayPath_EndColour(kColour);
    EXPECT_EQ(c1, 0xFF4C2673u) << "each byte times 0.6, alpha kept";
    EXPECT_EQ(PlayPath_DarkColour(c1), 0xFF261339u);
    EXPECT_EQ(a[2].colour, c1);
    EXPECT_EQ(a[20].colour, PlayPath_DarkColour(c1));
    EXPECT_NEAR(a[2].x, 200.0f - 1.27f + 22.86f, 1e-3f) << "the tip ahead of the pulled-back point";
    EXPECT_NEAR(a[22].z, 15.24f, 1e-3f) << "the border out to the ribbon's width";
}

TEST_F(PlayPathTest, ScaleTwoWidensEverythingButThePullBackAndTheBarsOffset)
{
    alignas(16) const MATRIX4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // The identity matrix moves nothing, so the differences come from the factor 2 alone.
    Marker_SetTransform(&identity, 2.0f);
    const std::vector<CAPTURED_DRAW> arrow = Draw(Straight(1), 0);
    ASSERT_EQ(arrow.size(), 2u);
    // The half width of 15.24 doubles on both sides: 4 x 15.24 = 60.96 from edge to edge.
    EXPECT_NEAR(Distance(arrow[0].vertices[0], arrow[0].vertices[1]), 4.0f * 15.24f, 1e-3f) << "the ribbon";
    EXPECT_NEAR(arrow[1].vertices[2].x, 200.0f - 1.27f + 2.0f * 22.86f, 1e-3f) << "the tip: the pull-back unscaled";
    const std::vector<CAPTURED_DRAW> t = Draw(Straight(1), 1);
    ASSERT_EQ(t.size(), 3u);
    // The end angle 0 leaves the bar's offset along +z: point 0 lies at z = 15.24 - 2 x 15.24.
    EXPECT_NEAR(t[1].vertices[0].z, 15.24f - 2.0f * 15.24f, 1e-3f);
    // No 1.27 appears here: the bar is measured from the path's end at 200 itself, giving 192.38.
    EXPECT_NEAR(t[1].vertices[0].x, 200.0f - 2.0f * 3.81f, 1e-3f);
    EXPECT_NEAR(Distance(t[2].vertices[0], t[2].vertices[1]), 2.0f * 6.35f, 1e-3f) << "the dot's radius";
    // The dot is a centre and 13 rim points, the last repeating the first, so 12 slices close the
    // circle.
    EXPECT_EQ(t[2].vertices[1].x, t[2].vertices[13].x) << "the fan closes on its first rim point";
}

TEST_F(PlayPathTest, DegenerateCurvesFollowTheChordOrCollapseWithoutDividing)
{
    // A control point on the start: the path leaves along the chord (here +z).
    PLAY_SLOT e{};
    e.pathStart = VECTOR4{0, 0, 0, 1};
    e.path[0][0] = VECTOR4{0, 0, 300, 1};
    e.path[0][1] = VECTOR4{0, 0, 0, 1};
    e.pathSegments = 1;
    std::vector<CAPTURED_DRAW> d = Draw(e, 0);
    ASSERT_EQ(d.size(), 2u);
    // The left edge turns with the path: a path along +x had it at -z, one along +z has it at +x.
    EXPECT_NEAR(d[0].vertices[0].x, 15.24f, 1e-4f);
    EXPECT_NEAR(d[0].vertices[0].z, 0.0f, 1e-4f);
    // Three coincident points: every vertex on the point.
    e.path[0][0] = e.path[0][1] = e.pathStart = VECTOR4{50, 0, 50, 1};
    d = Draw(e, 0);
    ASSERT_EQ(d.size(), 2u);
    // The direction has no length here, and dividing by it would give NaN, which fails both
    // checks, since NaN equals nothing. The end cap's vertices are covered too.
    for (const CAPTURED_DRAW& draw : d)
        for (const PRIM_VERTEX& v : draw.vertices) {
            EXPECT_FLOAT_EQ(v.x, 50.0f);
            EXPECT_FLOAT_EQ(v.z, 50.0f);
        }
}

TEST_F(PlayPathTest, WithoutModelsTheRingAndTheLineDrawNothing)
{
    PRIM_CAPTURE capture;
    capture.Mark();
    const VECTOR4 a{0, 0, 0, 1}, b{100, 0, 0, 1};
    Marker_DrawRing(&a, 0xFFFFFFFFu, 1.0f);
    Marker_DrawLine(&a, &b, 0xFFFFFFFFu);
    // Advancing is included to show that it submits no draws of its own.
    Marker_Advance(0.5f);
    EXPECT_TRUE(capture.Draws().empty());
    EXPECT_EQ(Marker_GetState()->ringsDrawn, 0u);
}

}  // namespace
