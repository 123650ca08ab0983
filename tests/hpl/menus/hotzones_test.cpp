// The post-game shot chart: the zone grid, where a shot counts, which shots count, the zone colours
// and texts, the summary, and the six named callbacks the chart's layout binds by name.
#include "hpl/code/menus/hotzones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "common/code/menus/menucallback.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "basketball/code/gamedata.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/text/leaguescreentexts.h"

namespace {

// The centre of a grid cell as a court position (x across the court, z from the half-court line).
void CellCentre(int32_t column, int32_t row, float* x, float* z)
{
    *x = ((static_cast<float>(column) + 0.5f) / 63.0f - 0.5f) / 0.000656168f;
    *z = (1.0f - (static_cast<float>(row) + 0.5f) / 60.0f) / 0.00069805107f;
}

class HotZonesTest : public TextTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the texts added here can be resolved for
        // as long as a test runs.
        TextTest::SetUp();
        std::vector<TEXT_TABLE_ROW> rows;
        LeagueScreenTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "league_loc");
        StandIn_Reset();
        EventStore_Reset();
        HotZones_Reset();
        home = PLAYER_RECORD{};
        away = PLAYER_RECORD{};
        // A zeroed record counts as a home player. This one bit is the whole difference between
        // the two players, and it is what makes the screen's home flag 0 for the away player.
        away.word32 = 1u << GAME_PLAYER_SIDE_SHIFT;
    }
    void TearDown() override
    {
        EventStore_Reset();
        HotZones_Reset();
        StandIn_Reset();
        TextTest::TearDown();
    }
    // Puts the shot at the centre of a grid cell. Fields not set here stay 0, so a miss built by
    // this helper has rimFlag 0 and still counts as an attempt.
    SHOT_CHART_RECORD Shot(PLAYER_RECORD* shooter, int32_t column, int32_t row, int32_t points, int32_t made)
    {
        SHOT_CHART_RECORD s{};
        s.shooter = shooter;
        CellCentre(column, row, &s.position[0], &s.position[2]);
        s.points = static_cast<uint8_t>(points);
        s.made = static_cast<uint8_t>(made);
        return s;
    }
    void Log(const SHOT_CHART_RECORD& shot)
    {
        // The request carries the shot's address. Tests also log temporaries that are gone once
        // this call returns, so nothing may rely on that address afterwards.
        EVENT_RECORD request{EVENT_SHOT_CHART, {&shot}};
        EventStore_Record(&request);
    }
    PLAYER_RECORD home{};
    PLAYER_RECORD away{};
};

// Valid columns run from 0 to 63 and valid rows from 0 to 60. Column 64, row 61 and column -1 are
// the nearest misses, and they must give -1 because 0 is a real zone.
TEST_F(HotZonesTest, EveryGridRowCoversSixtyFourColumnsWithZonesOfTheirKind)
{
    for (int32_t row = 0; row < HOTZONE_ROWS; ++row)
        for (int32_t column = 0; column < HOTZONE_COLUMNS; ++column) {
            const int32_t zone = HotZones_GridZone(column, row);
            ASSERT_GE(zone, 0) << "row " << row << " column " << column;
            ASSERT_LT(zone, HOTZONE_COUNT);
        }
    EXPECT_EQ(HotZones_GridZone(64, 0), -1);
    EXPECT_EQ(HotZones_GridZone(0, 61), -1);
    EXPECT_EQ(HotZones_GridZone(-1, 0), -1);
    struct CASE {
        int32_t column, row, zone;
    };
    // Row 0 is the baseline end: CellCentre gives it a z of about 1421, while row 59 lies about 12
    // from the half-court line. In row 0 the corner three (zone 0) has already given way to the
    // two-point zone 1 at column 3.
    const CASE cells[] = {{0, 0, 0},   {3, 0, 1},   {60, 0, 6},  {30, 13, 7}, {31, 12, 3}, {32, 25, 9},
                          {31, 37, 9}, {25, 37, 12}, {0, 30, 11}, {63, 60, 13}, {30, 60, 12}};
    for (const CASE& c : cells) EXPECT_EQ(HotZones_GridZone(c.column, c.row), c.zone) << c.column << ", " << c.row;
    // Together the two lists name zones 0 to 13 once each, so a zone added to the chart needs an
    // entry in one of them.
    for (int32_t zone : {0, 6, 11, 12, 13}) EXPECT_EQ(HotZones_PointKind(zone), 3) << "zone " << zone;
    for (int32_t zone : {1, 2, 3, 4, 5, 7, 8, 9, 10}) EXPECT_EQ(HotZones_PointKind(zone), 2) << "zone " << zone;
}

// The points a shot was worth decide over the cell it was taken from. Where the two disagree, the
// shot moves to the neighbouring zone of the right kind, so a three is not counted in a two-point
// zone that has a partner.
TEST_F(HotZonesTest, AShotOnTheOtherSideOfTheLineCountsInThePartnerZone)
{
    struct CASE {
        const char* what;
        int32_t column, row, points, zone;
    };
    // Cell (3, 5) has x near -677 and z near 1301. It lies beside the corner, so a three from
    // there goes to zone 0, while a two from the corner cell (1, 5) goes the other way, to zone 1.
    // Zone 7 has no partner and keeps a shot of either value.
    const CASE cases[] = {
        {"a three on a baseline cell next to the corner", 3, 5, 3, 0},
        {"a two in the corner", 1, 5, 2, 1},
        {"a three on the far baseline cell", 55, 5, 3, 6},
        {"a three from middle distance next to the wing", 16, 28, 3, 11},
        {"a three from middle distance next to the top", 30, 33, 3, 12},
        {"a three from the right middle distance", 45, 30, 3, 13},
        {"a two from the top", 30, 45, 2, 9},
        {"a two in the lane stays", 30, 16, 2, 7},
        {"a three in the lane has no partner", 30, 16, 3, 7},
        {"a three on its own zone", 1, 5, 3, 0},
    };
    for (const CASE& c : cases) {
        float x = 0.0f, z = 0.0f;
        CellCentre(c.column, c.row, &x, &z);
        // Checks the test's own input first. A centre lies half a cell from each edge, so column 3
        // comes back as 3.5 and truncates to 3; float rounding cannot push it into the next cell.
        ASSERT_EQ(HotZones_GridZone(static_cast<int32_t>((x * 0.000656168f + 0.5f) * 63.0f),
                                    static_cast<int32_t>((1.0f - z * 0.00069805107f) * 60.0f)),
                  HotZones_GridZone(c.column, c.row))
            << c.what << ": the position lands in its cell";
        EXPECT_EQ(HotZones_ZoneOfShot(x, z, c.points), c.zone) << c.what;
    }
    // Positions off the court clamp to its edge; a position that is not a number maps nowhere.
    EXPECT_EQ(HotZones_ZoneOfShot(-5000.0f, 5000.0f, 3), 0);
    // NaN passes through a clamp made of comparisons, and converting NaN or infinity to an integer
    // is undefined in C++, so such positions need a check of their own instead of the clamp to the
    // edge.
    EXPECT_EQ(HotZones_ZoneOfShot(std::numeric_limits<float>::quiet_NaN(), 100.0f, 2), -1);
    EXPECT_EQ(HotZones_ZoneOfShot(0.0f, std::numeric_limits<float>::infinity(), 2), -1);
}

TEST_F(HotZonesTest, OnlyTheShownSidesAndPlayersShotsCountAndANegativeZIsIgnored)
{
    // The base case is a made two by the home player from zone 7. The variants below copy it and
    // change only what they test, so a 0 can come from that change alone.
    SHOT_CHART_RECORD shot = Shot(&home, 30, 16, 2, 1);
    EXPECT_EQ(HotZones_ShotCounts(&shot, 1, nullptr), 1);
    EXPECT_EQ(HotZones_ShotCounts(&shot, 0, nullptr), 0) << "the other side";
    EXPECT_EQ(HotZones_ShotCounts(&shot, 1, &home), 1);
    EXPECT_EQ(HotZones_ShotCounts(&shot, 1, &away), 0) << "another player";
    SHOT_CHART_RECORD back = shot;
    back.position[2] = -1.0f;
    EXPECT_EQ(HotZones_ShotCounts(&back, 1, nullptr), 0) << "behind the half-court line";
    SHOT_CHART_RECORD air = shot;
    air.made = 0;
    // With made at 0, a set rimFlag is what rules the shot out. The away player's miss below
    // leaves the flag at 0 and counts.
    air.rimFlag = 1;
    EXPECT_EQ(HotZones_ShotCounts(&air, 1, nullptr), 0) << "a miss that never reached the rim";
    SHOT_CHART_RECORD nobody = shot;
    nobody.shooter = nullptr;
    EXPECT_EQ(HotZones_ShotCounts(&nobody, 1, nullptr), 0);
    EXPECT_EQ(HotZones_ShotCounts(nullptr, 1, nullptr), 0);
    SHOT_CHART_RECORD awayShot = Shot(&away, 30, 16, 2, 0);
    EXPECT_EQ(HotZones_ShotCounts(&awayShot, 0, nullptr), 1);

    // Counted over the game's log.
    Log(shot);
    // The log now gets a shot that must be skipped and one from the other side. For side 1 that
    // leaves one make in zone 7 and one missed three, which moves from its cell to zone 0.
    Log(back);
    Log(awayShot);
    Log(Shot(&home, 3, 5, 3, 0));
    HOTZONE_COUNTS counts;
    HotZones_Count(&counts, 1, nullptr);
    EXPECT_EQ(counts.attempts[7], 1);
    EXPECT_EQ(counts.made[7], 1);
    EXPECT_EQ(counts.attempts[0], 1) << "the three moved to the corner";
    // The same struct is used again without clearing, so counting has to start from zero. If it
    // added to the old values, zone 7 would show 2 attempts and 1 make here.
    HotZones_Count(&counts, 0, nullptr);
    EXPECT_EQ(counts.attempts[7], 1);
    EXPECT_EQ(counts.made[7], 0);
}

// The same percentage can give different colours: 4 of 10 is normal in the two-point zone 7 but
// hot in the three-point zone 12, and 3 of 10 is cold in the first but normal in the second.
TEST_F(HotZonesTest, ColoursFollowTheThresholdsOfTheZonesKind)
{
    struct CASE {
        const char* what;
        int32_t zone, made, attempts;
        uint32_t colour;
    };
    const CASE cases[] = {
        {"two-point 5 of 10 is hot", 7, 5, 10, HOTZONE_COLOUR_HOT},
        {"two-point 4 of 10 is normal", 7, 4, 10, HOTZONE_COLOUR_NORMAL},
        {"two-point 3 of 10 is cold", 7, 3, 10, HOTZONE_COLOUR_COLD},
        {"three-point 4 of 10 is hot", 12, 4, 10, HOTZONE_COLOUR_HOT},
        {"three-point 3 of 10 is normal", 12, 3, 10, HOTZONE_COLOUR_NORMAL},
        {"three-point 2 of 10 is cold", 12, 2, 10, HOTZONE_COLOUR_COLD},
        {"attempts without a make take the no-made colour", 7, 0, 10, HOTZONE_COLOUR_NO_MADE},
        {"an empty zone", 7, 0, 0, HOTZONE_COLOUR_NO_MADE},
        {"a zone past the chart", 14, 5, 10, HOTZONE_COLOUR_NO_MADE},
    };
    for (const CASE& c : cases) {
        HOTZONE_COUNTS counts{};
        // Zone 14 is one past the last entry, so its counts are not written. The colour function
        // still receives 14 and has to answer without reading the arrays there.
        if (c.zone < HOTZONE_COUNT) {
            counts.made[c.zone] = c.made;
            counts.attempts[c.zone] = c.attempts;
        }
        EXPECT_EQ(HotZones_Colour(&counts, c.zone), c.colour) << c.what;
    }
}

TEST_F(HotZonesTest, ZoneTextsAndTheSummaryOfAPlayerWithoutShots)
{
    HOTZONE_COUNTS counts{};
    counts.made[3] = 2;
    counts.attempts[3] = 3;
    TEXT_HANDLE text;
    EXPECT_EQ(HotZones_ZoneText(&text, &counts, 3, 0), 1);
    EXPECT_EQ(Resolve(text), u"2/3");
    EXPECT_EQ(HotZones_ZoneText(&text, &counts, 3, 1), 1);
    // 2 of 3 is 66.67 percent; the text cuts it to 66 where rounding would give 67.
    EXPECT_EQ(Resolve(text), u"66%") << "the fraction dropped";
    EXPECT_EQ(HotZones_ZoneText(&text, &counts, 3, 2), 0) << "another mode";
    EXPECT_EQ(HotZones_ZoneText(&text, &counts, 4, 0), 0) << "no attempts";
    // A call that returns 0 also clears the handle, so the text of the zone asked for before
    // cannot stay on show.
    EXPECT_EQ(text.word, 0u);
    // No division by zero for nobody's shots.
    const HOTZONE_COUNTS none{};
    HotZones_Summary(&text, &none, 0);
    EXPECT_EQ(Resolve(text), u"0 of 0 (0%), 0 points");
    HotZones_Summary(&text, &counts, 5);
    // The points are passed in, not worked out from the counts: two makes in the two-point zone 3
    // would be worth 4, yet the text shows the given 5.
    EXPECT_EQ(Resolve(text), u"2 of 3 (66%), 5 points");
    TextHandle_Release(&text);
}

TEST_F(HotZonesTest, AFixedPlayerSetsTheSideAndNoneClearsTheTeam)
{
    HotZones_SetPlayer(&away);
    EXPECT_EQ(HotZones_GetScreen()->home, 0);
    EXPECT_EQ(HotZones_GetChosenPlayer(), &away);
    HotZones_SetPlayer(&home);
    EXPECT_EQ(HotZones_GetScreen()->home, 1);
    HotZones_SetPlayer(nullptr);
    EXPECT_EQ(HotZones_GetScreen()->team, nullptr);
    EXPECT_EQ(HotZones_GetChosenPlayer(), nullptr) << "row 0: the whole team";
    // Rows stay within the whole team and the twelve players.
    for (int32_t i = 0; i < 20; ++i) HotZones_MoveRow(1);
    // Twenty steps are more than the list has rows, which tells stopping at the end from wrapping
    // round: with 13 rows, wrapping would end on row 7.
    EXPECT_EQ(HotZones_GetScreen()->row, HOTZONE_TEAM_ROWS - 1);
    for (int32_t i = 0; i < 20; ++i) HotZones_MoveRow(-1);
    EXPECT_EQ(HotZones_GetScreen()->row, 0);
}

TEST_F(HotZonesTest, TheSixNamedCallbacksAreRegisteredAndFillTheirNodes)
{
    // The callback table outlives the test, so its size is kept here and everything registered
    // after it is removed at the end.
    const int32_t before = MenuCallback_GetCount();
    HotZones_Register();
    for (const char16_t* name :
         {u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene", u"DVDMenu_HotZones_SetupPlayersSheetTextNode",
          u"DVDMenu_HotZones_SetupTextNode", u"DVDMenu_HotZones_SetupTeamLogoMaterial",
          u"DVDMenu_HotZones_SetupHotZoneTextNode", u"DVDMenu_HotZones_SetupHotZoneMaterial"})
        EXPECT_NE(MenuCallback_Find(Hash_Wide(name)), nullptr);
    EXPECT_EQ(HotZones_Register(), 0) << "registered once";
    // A zone's text through its binding's user words (zone 7, mode 0).
    HotZones_SetPlayer(&home);
    Log(Shot(&home, 30, 16, 2, 1));
    // The callback reads its zone and mode through this pointer on each call. Changing words[0] to
    // 8 is therefore enough to ask for another zone with the same context.
    uint32_t words[3] = {7, 0, 0};
    TEXT_HANDLE text;
    LAYOUT_TEXT_CONTEXT call{};
    call.user.words = words;
    call.text = &text;
    MenuCallback_Find(Hash_Wide(u"DVDMenu_HotZones_SetupHotZoneTextNode"))(&call);
    EXPECT_EQ(Resolve(text), u"1/1");
    words[0] = 8;
    MenuCallback_Find(Hash_Wide(u"DVDMenu_HotZones_SetupHotZoneTextNode"))(&call);
    EXPECT_EQ(text.word, 0u) << "an empty zone shows nothing";
    // The highlight moves up by 17 a row.
    HotZones_MoveRow(1);
    HotZones_MoveRow(1);
    // The callback shifts the offset it is given and does not replace it: two rows of 17 take 100
    // down to 66. Starting from 0 would not show the difference.
    VECTOR4 offset{0.0f, 100.0f, 0.0f, 0.0f};
    LAYOUT_ELEMENT_CONTEXT element{};
    element.offset = &offset;
    MenuCallback_Find(Hash_Wide(u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene"))(&element);
    EXPECT_FLOAT_EQ(offset.y, 100.0f - 34.0f);
    TextHandle_Release(&text);
    MenuCallback_RemoveAfter(before);
}

}  // namespace
