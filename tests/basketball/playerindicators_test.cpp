// The player indicators' placement rules: ring heights by controller, the border pointer and its
// size, the plate's text with and without a jersey number, the meter bars and distance marks.
#include "basketball/code/playerindicators.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>

#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/gametext.h"
#include "hpl/code/gamemodes/offseason.h"

namespace {

class PlayerIndicatorsTest : public ::testing::Test {
protected:
    // The indicators keep one shared state with counters and an active switch. Setting it up and
    // resetting it around each test keeps one test's settings from reaching the next.
    void SetUp() override { PlayerIndicators_Init(); }
    void TearDown() override { PlayerIndicators_Reset(); }
};

TEST_F(PlayerIndicatorsTest, RingsOfFourControllersOnOneSpotSitAtFourHeights)
{
    std::set<float> heights;
    // The set drops equal values, so a size of 4 proves that no two lifts coincide and rings on
    // one spot do not share a plane. The lift falls by 0.15 in all, from 2.7 to 2.55.
    for (int32_t c = 0; c < 4; ++c) heights.insert(PlayerIndicators_RingLift(c));
    EXPECT_EQ(heights.size(), 4u);
    EXPECT_FLOAT_EQ(PlayerIndicators_RingLift(0), 2.7f);
    EXPECT_FLOAT_EQ(PlayerIndicators_RingLift(3), 2.55f);
}

TEST_F(PlayerIndicatorsTest, APlayerOffTheRightEdgeGetsAPointerOnTheRightBorderThatShrinksToTheLimit)
{
    // The half width comes from the live state, so the inside and outside cases stay one unit
    // either side of the edge if that width changes.
    const float half = PlayerIndicators_Get()->halfWidth;
    INDICATOR_POINTER p{};
    EXPECT_EQ(PlayerIndicators_PlacePointer(half - 1.0f, 0.0f, &p), 0) << "inside: no pointer";
    ASSERT_EQ(PlayerIndicators_PlacePointer(half + 1.0f, 0.0f, &p), 1);
    // Distances beyond the screen are counted from this inset border, not from the half width, so
    // the cases below add their distance to it.
    const float border = p.x;
    EXPECT_LT(border, half) << "inset from the border";
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.angle, 0) << "pointing right";
    struct CASE {
        float beyond, size;
    };
    // The size is 25 - 0.00375 x distance, but not under 10. 100 gives 25 - 0.375 = 24.625, 2000
    // gives 17.5 and 4000 just reaches 10; 9000 would give -8.75 and is held at 10.
    const CASE cases[] = {{100.0f, 24.625f}, {2000.0f, 17.5f}, {4000.0f, 10.0f}, {9000.0f, 10.0f}};
    float last = 25.0f;
    for (const CASE& c : cases) {
        ASSERT_EQ(PlayerIndicators_PlacePointer(border + c.beyond, 0.0f, &p), 1);
        EXPECT_FLOAT_EQ(p.x, border) << c.beyond;
        EXPECT_NEAR(p.size, c.size, 1e-3f) << c.beyond;
        EXPECT_LE(p.size, last);
        last = p.size;
    }
    // Up and to the right: the nearer border holds it.
    ASSERT_EQ(PlayerIndicators_PlacePointer(half, 2000.0f, &p), 1);
    // The target is far higher than it is wide, so the line to it meets the top border first. The
    // pointer stops there, short of the right border.
    EXPECT_LT(p.x, border);
    EXPECT_GT(p.y, 0.0f);
}

TEST_F(PlayerIndicatorsTest, ThePlateShowsTheNameOrSlotAndNumberAndNoNumberFrom100)
{
    PLAYER_RECORD player{};
    // An array and not a literal, as the record's name pointer is to text that may be written. It
    // has to live as long as the player uses it.
    char16_t last[] = u"Baker";
    player.lastName = last;
    struct CASE {
        int32_t mode, jersey;
        std::u16string text;
    };
    // The slot is counted from 0 and shown from 1, so slot 1 reads P2. Number 0 is a real number
    // and is shown, while 100 and up turn into two dashes. The name-only plate ignores the number.
    const CASE cases[] = {
        {INDICATOR_PLATE_NAME, 23, u"Baker"},
        {INDICATOR_PLATE_NUMBER_AND_NAME, 23, u"P2 #23 Baker"},
        {INDICATOR_PLATE_NUMBER_AND_NAME, 0, u"P2 #0 Baker"},
        {INDICATOR_PLATE_NUMBER_AND_NAME, 100, u"P2 #-- Baker"},
        {INDICATOR_PLATE_NUMBER_AND_NAME, 127, u"P2 #-- Baker"},
    };
    char16_t out[64];
    for (const CASE& c : cases) {
        PlayerRec_SetJerseyNumber(&player, c.jersey);
        ASSERT_EQ(PlayerIndicators_PlateText(&player, 1, c.mode, out, 64), 1);
        EXPECT_EQ(std::u16string(out), c.text) << c.jersey;
    }
    EXPECT_EQ(PlayerIndicators_PlateText(&player, 1, INDICATOR_PLATE_OFF, out, 64), 0) << "the plates switched off";
    PLAYER_RECORD nameless{};
    PlayerRec_SetJerseyNumber(&nameless, 7);
    ASSERT_EQ(PlayerIndicators_PlateText(&nameless, 0, INDICATOR_PLATE_NAME, out, 64), 1);
    // Slot 0 would show as P1, so a 7 in the text can only be the jersey number.
    EXPECT_NE(std::u16string(out).find(u"7"), std::u16string::npos) << "a nameless player goes by his number";
    EXPECT_EQ(PlayerIndicators_PlateText(nullptr, 1, INDICATOR_PLATE_NAME, out, 64), 0);
    // Room for 4 means three characters and the terminator. The cut text still counts as success,
    // so a caller cannot tell from the result that it was shortened.
    char16_t tiny[4];
    ASSERT_EQ(PlayerIndicators_PlateText(&player, 1, INDICATOR_PLATE_NUMBER_AND_NAME, tiny, 4), 1);
    EXPECT_EQ(std::u16string(tiny), u"P2 ") << "cut to the room given";
}

TEST_F(PlayerIndicatorsTest, MeterBarsAndDistanceMarksStepAtTheirThresholds)
{
    // The thresholds are strict: 0.55 itself lights nothing and 0.56 lights one. The other rows
    // fit a further bar for each 0.1 above that, and the count stops at 5.
    const std::pair<float, int32_t> meter[] = {{0.0f, 0}, {0.55f, 0}, {0.56f, 1}, {0.7f, 2}, {0.9f, 4}, {0.96f, 5}, {2.0f, 5}};
    for (const auto& [v, n] : meter) EXPECT_EQ(PlayerIndicators_MeterElements(v), n) << v;
    // The rows fit marks that start past 30.48 x 1, x 4, x 7 and so on up to x 31. 4 x 30.48 =
    // 121.92, so 122 gives 2; 31 x 30.48 = 944.88, so 945 gives 11, the most there is. A distance
    // exactly on a threshold does not count yet.
    const std::pair<float, int32_t> marks[] = {{0.0f, 0}, {30.48f, 0}, {31.0f, 1}, {122.0f, 2}, {945.0f, 11}, {5000.0f, 11}};
    for (const auto& [d, n] : marks) EXPECT_EQ(PlayerIndicators_DistancePairs(d), n) << d;
}

TEST_F(PlayerIndicatorsTest, AHotPlayerTakesTheLargerHotIconBeforeAnyRatingIcon)
{
    PLAYER_RECORD player{};
    float scale = 0.0f;
    EXPECT_EQ(PlayerIndicators_ChooseIcon(&player, 1, 1, &scale), 0);
    EXPECT_FLOAT_EQ(scale, 0.4f);
    EXPECT_EQ(PlayerIndicators_ChooseIcon(nullptr, 1, 0, &scale), INDICATOR_ICON_NONE) << "no player, no icon";
    // The scale is written even when no icon is chosen: the 0.4 left by the first call is replaced
    // by 0.25.
    EXPECT_FLOAT_EQ(scale, 0.25f);
}

TEST_F(PlayerIndicatorsTest, NothingIsDrawnWhileInactive)
{
    PlayerIndicators_SetActive(0);
    const VECTOR4 p{0, 0, 0, 1};
    PlayerIndicators_DrawControllerRing(&p, 0);
    PlayerIndicators_DrawControllerArrow(0, &p, 0);
    PlayerIndicators_DrawOffscreenPointer(nullptr, 100000.0f, 0.0f, 0);
    // The counters stand in for the picture: a request that is turned down must leave them at 0.
    EXPECT_EQ(PlayerIndicators_Get()->ringsAsked, 0u);
    EXPECT_EQ(PlayerIndicators_Get()->arrowsAsked, 0u);
    // Switched on again first, so that the next arrow is refused for its type and not because the
    // indicators are inactive.
    PlayerIndicators_SetActive(1);
    PlayerIndicators_DrawControllerArrow(8, &p, 0);
    EXPECT_EQ(PlayerIndicators_Get()->arrowsAsked, 0u) << "no arrow type 8";
}

// The indicator view runs y up, text lays its lines out y down: a glyph's lower edge must land
// below its upper edge on the screen, and the text's origin on the plate's place above the point.
TEST_F(PlayerIndicatorsTest, ThePlateTextStandsUprightOverItsPoint)
{
    struct CASE {
        float x, y;
    };
    for (const CASE c : {CASE{0.0f, 0.0f}, CASE{-150.0f, 80.0f}, CASE{210.0f, -120.0f}}) {
        alignas(16) MATRIX4 m;
        PlayerIndicators_PlateTextMatrix(c.x, c.y, &m);
        // Three probes in text space: the origin, ten units down a line and ten along it. With w =
        // 1 the translation applies to them too, so comparing the images shows the direction of
        // both axes.
        const VECTOR4 origin{0, 0, 0, 1}, down{0, 10, 0, 1}, along{10, 0, 0, 1};
        VECTOR4 o{}, d{}, a{};
        Math_Vec4MulMatrix(&m, &origin, &o);
        Math_Vec4MulMatrix(&m, &down, &d);
        Math_Vec4MulMatrix(&m, &along, &a);
        // The scale is about 1.0714. For the point (-150, 80) the origin lands at x = -160.71 and
        // y = (80 + 16) x 1.0714 = 102.86; the 16 units are added before scaling.
        const float units = 480.0f / 448.0f;
        EXPECT_NEAR(o.x, c.x * units, 1e-3f) << c.x;
        EXPECT_NEAR(o.y, (c.y + 16.0f) * units, 1e-3f) << "16 units above the point";
        EXPECT_LT(d.y, o.y) << "the text's lines run down the screen";
        EXPECT_GT(a.x, o.x) << "and its characters to the right, not mirrored";
    }
}

// A label over a player is his name once, legible over the white crowd: the plate's box lays its
// text out with a dark shadow a unit aside and behind it (a copy nearer than the name covered it
// and the label read twice), centred on its upright transform.
TEST_F(PlayerIndicatorsTest, ThePlateNameIsLaidOutOnceOverADarkShadowBehindIt)
{
    // The box keeps this matrix by address, as the check on aux shows, so it must stay alive until
    // the box has been applied to the text.
    alignas(16) MATRIX4 upright;
    PlayerIndicators_PlateTextMatrix(40.0f, -20.0f, &upright);
    TEXT_BOX box;
    PlayerIndicators_PlateTextBox(&box, 0u, &upright);
    GAMETEXT text;
    GameText_ApplyTextBox(&text, &box);
    EXPECT_EQ(text.style, 1) << "the shadow run";
    // The mask leaves out the top byte, so the low 24 bits must be 0 and the shadow may have
    // whatever value the top byte holds.
    EXPECT_EQ(text.shadowColour & 0x00FFFFFFu, 0u) << "a dark shadow";
    EXPECT_LT(text.shadowOffset[2], 0.0f) << "behind the name, never over it";
    EXPECT_LE(std::fabs(text.shadowOffset[0]), 1.0f);
    EXPECT_LE(std::fabs(text.shadowOffset[1]), 1.0f);
    EXPECT_EQ(box.aux, &upright);
    EXPECT_EQ(text.transform.m[3][0], upright.m[3][0]);
    EXPECT_EQ(text.alignment, 2) << "centred over the player";
}

}  // namespace
