// The sample court's painted lines: the floor scene carries them, and they stand where the game's
// rules measure the court (its edges, the half-court line, the lanes, the free-throw lines and the
// three-point lines), with bare floor between them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "tools/game/floorwriter.h"

namespace {

// A stroke's corners in the rectangle order (00, 10, 01, 11) walked round as 0, 1, 3, 2.
bool Inside(const SCENE_COLOUR_CORNERS& q, float x, float y)
{
    static const int kRound[4] = {0, 1, 3, 2};
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const int a = kRound[i], b = kRound[(i + 1) % 4];
        const float cross = (q.x[b] - q.x[a]) * (y - q.y[a]) - (q.y[b] - q.y[a]) * (x - q.x[a]);
        const int s = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool Painted(const std::vector<SCENE_COLOUR_CORNERS>& quads, float x, float y)
{
    for (const SCENE_COLOUR_CORNERS& q : quads)
        if (Inside(q, x, y)) return true;
    return false;
}

const std::vector<SCENE_COLOUR_CORNERS>& Lines()
{
    static const std::vector<SCENE_COLOUR_CORNERS> lines = FloorWriter_CourtLines(FLOORWRITER_LINE_COLOUR, -0.1f);
    return lines;
}

}  // namespace

TEST(CourtLines, TheFloorSceneDrawsTheLanesAndTheLinesFlatOnTheCourtUnderTheDecals)
{
    const SCENE_DESC d = FloorWriter_Scene();
    size_t court = d.nodes.size(), lines = d.nodes.size(), lanes = d.nodes.size(), surround = d.nodes.size();
    for (size_t i = 0; i < d.nodes.size(); ++i) {
        if (d.nodes[i].name == u"court") court = i;
        if (d.nodes[i].name == u"courtsurround") surround = i;
        if (d.nodes[i].name == u"courtlines") lines = i;
        if (d.nodes[i].name == u"courtlanes") lanes = i;
    }
    ASSERT_LT(lines, d.nodes.size()) << "the floor scene has the painted lines";
    ASSERT_LT(lanes, d.nodes.size()) << "and the painted lanes";
    ASSERT_LT(court, lanes);
    // The floor round the court, so that a camera by a baseline sees floor to the stands.
    ASSERT_LT(surround, d.nodes.size());
    EXPECT_LT(surround, lanes) << "under the painted lanes";
    EXPECT_LT(lanes, lines) << "the lines are drawn over the lanes, the lanes over the court";
    for (size_t n : {court, surround, lanes, lines})
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(d.nodes[n].local.m[r][c], d.nodes[court].local.m[r][c]) << "flat as the court";
    const SCENE_MESH* mesh = nullptr;
    for (const SCENE_MESH& m : d.meshes)
        if (m.name == u"courtlines") mesh = &m;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subsets.at(0).vertexCount, 4 * Lines().size());
    EXPECT_EQ(mesh->subsets.at(0).primitiveCount, 2 * Lines().size());
    for (const SCENE_COLOUR_CORNERS& q : Lines()) {
        EXPECT_EQ(q.colour, FLOORWRITER_LINE_COLOUR);
        // Above the court (0), below the decals (0.2 cm up): the mesh's depth is the height down.
        EXPECT_LT(q.z, 0.0f);
        EXPECT_GT(q.z, -0.2f);
    }
}

// Where the rules put a line the floor is painted; between the lines it is bare.
TEST(CourtLines, TheLinesStandWhereTheRulesMeasureTheCourtWithBareFloorBetween)
{
    const float w = GAME_COURT_HALF_WIDTH, l = GAME_COURT_HALF_LENGTH;
    struct SPOT {
        const char* what;
        float x, z;
        bool painted;
    };
    const SPOT spots[] = {
        {"side-line", w - 2.0f, 400.0f, true},
        {"other side-line", -(w - 2.0f), -900.0f, true},
        {"baseline", 300.0f, l - 2.0f, true},
        {"other baseline", -500.0f, -(l - 2.0f), true},
        {"half-court line", 500.0f, 0.0f, true},
        {"centre circle", 180.0f, 0.0f, true},
        {"free-throw line", 100.0f, 851.0f, true},
        {"other free-throw line", -100.0f, -851.0f, true},
        {"lane side", 241.5f, 1100.0f, true},
        {"free-throw circle, court side", 0.0f, 853.44f - 180.5f, true},
        {"three-point arc at the top", 0.0f, 1272.54f - 726.0f, true},
        {"three-point corner", 673.0f, 1300.0f, true},
        {"other three-point corner", -673.0f, -1300.0f, true},
        {"restricted area", 0.0f, -(1272.54f - 119.5f), true},
        {"outside the side-line", w + 3.0f, 400.0f, false},
        {"wing floor", 400.0f, 400.0f, false},
        {"inside the arc", 300.0f, 900.0f, false},
        {"inside the lane", 100.0f, 1000.0f, false},
        {"beyond the arc", 0.0f, 400.0f, false},
        {"centre court", 0.0f, 60.0f, false},
    };
    for (const SPOT& s : spots) EXPECT_EQ(Painted(Lines(), s.x, s.z), s.painted) << s.what << " at " << s.x << ", " << s.z;
}

// Every stroke of the three-point line lies on the rules' line: within a line's width beyond it.
TEST(CourtLines, TheThreePointLineIsPaintedJustBeyondTheRulesLineAllAlongIt)
{
    int32_t strokes = 0;
    for (const SCENE_COLOUR_CORNERS& q : Lines()) {
        const float x = (q.x[0] + q.x[1] + q.x[2] + q.x[3]) * 0.25f, z = (q.y[0] + q.y[1] + q.y[2] + q.y[3]) * 0.25f;
        const int32_t end = z >= 0.0f ? 1 : -1;
        const VECTOR4 at{x, 0.0f, z, 1.0f};
        const float beyond = Court_GetThreePointDistance(&at, end);
        // The three-point strokes are the ones this near the line, away from the side-lines.
        if (std::fabs(beyond) > 12.0f || std::fabs(x) > 700.0f) continue;
        ++strokes;
        EXPECT_GE(beyond, -0.5f) << "a three-point stroke at " << x << ", " << z;
        EXPECT_LE(beyond, 5.6f) << "a three-point stroke at " << x << ", " << z;
    }
    EXPECT_GE(strokes, 2 * (2 + 20)) << "both corners and an arc of many pieces at each end";
}
