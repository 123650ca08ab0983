/*
 * Checks the filters and backward walks that count shots in the event log. A walk goes from the
 * newest play record to older ones, counts those its first filter passes, and ends when its second
 * filter answers or the log runs out; the stopped flag tells which of the two happened. Numbered
 * rows pair such filters for a player or a team. Filters carry a countdown that changes as they
 * run, so one that is used again needs its countdown set anew. The first test calls a filter on a
 * bare record, and the others walk the log of a headless game.
 */
#include "basketball/code/director/playlog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "basketball/code/director/courtzones.h"
#include "common/code/menus/eventstore.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

// A shot entry: kind = category, sub-kind = points, result = contest bucket.
SHOT_CHART_RECORD Chart(PLAYER_RECORD* shooter, int32_t made, int32_t kind = 0, int32_t subKind = 0, int32_t result = 2)
{
    // Zeroing first leaves the release at the origin, which suits tests that do not look at the
    // position.
    SHOT_CHART_RECORD c{};
    c.shooter = shooter;
    c.made = static_cast<uint8_t>(made);
    c.shotClass = static_cast<uint8_t>(kind);
    c.points = static_cast<uint8_t>(subKind);
    c.contest = static_cast<uint8_t>(result);
    c.position[3] = 1.0f;
    return c;
}

// One filter on one record, outside any game: the tests the settings make.
TEST(PlayLogFilter, EachSettingTestsItsByteAndAMissingPartReadsAsZero)
{
    struct Case {
        const char* what;
        PLAYLOG_FILTER filter;
        int32_t made, kind, subKind, result;
        bool withPart;
        int32_t expected;
    };
    // The three arguments are the settings for kind, made flag and result. The countdown is 1, so
    // the first passing record already answers 1.
    const auto F = [](uint8_t k, uint8_t f, uint8_t r) { return PLAYLOG_FILTER{0, 0, k, f, 0, r, {0, 0}, 1, nullptr, nullptr}; };
    // Settings are choices, not the bytes they look for: kind setting 1 wants byte 3, 2 wants 4,
    // and 3 and 4 want byte 5 with 2 or 3 points; result setting 1 wants 4 and 2 wants 3. A record
    // without a chart reads as zeros, so it passes as a missed shot but fails a result test.
    const Case cases[] = {
        {"no test passes anything", F(0, 0, 0), 0, 0, 0, 0, true, 1},
        {"flag set wanted, set", F(0, 1, 0), 1, 0, 0, 2, true, 1},
        {"flag set wanted, clear", F(0, 1, 0), 0, 0, 0, 2, true, 0},
        {"flag clear wanted, clear", F(0, 2, 0), 0, 0, 0, 2, true, 1},
        {"kind 3", F(1, 0, 0), 0, 3, 0, 2, true, 1},
        {"kind 3 wanted, 4 given", F(1, 0, 0), 0, 4, 0, 2, true, 0},
        {"kind 4", F(2, 0, 0), 0, 4, 0, 2, true, 1},
        {"kind 5 sub-kind 2", F(3, 0, 0), 0, 5, 2, 2, true, 1},
        {"kind 5 sub-kind 3 wanted, sub-kind 2 given", F(4, 0, 0), 0, 5, 2, 2, true, 0},
        {"kind 5 sub-kind 3", F(4, 0, 0), 0, 5, 3, 2, true, 1},
        {"result 4", F(0, 0, 1), 0, 0, 0, 4, true, 1},
        {"result 3", F(0, 0, 2), 0, 0, 0, 3, true, 1},
        {"result 3 wanted, 2 given", F(0, 0, 2), 0, 0, 0, 2, true, 0},
        {"no part: flag clear passes", F(0, 2, 0), 0, 0, 0, 0, false, 1},
        {"no part: a result test fails", F(0, 0, 2), 0, 0, 0, 0, false, 0},
        {"another setting value tests nothing", F(7, 9, 5), 0, 1, 1, 1, true, 1},
    };
    for (const Case& c : cases) {
        SHOT_CHART_RECORD chart = Chart(nullptr, c.made, c.kind, c.subKind, c.result);
        EVENT_NODE r{};
        r.type = PLAYLOG_RECORD_KEY;
        r.payload[0] = c.withPart ? &chart : nullptr;
        // The filter is passed by pointer and counts down, so it runs on a copy of the table's
        // entry.
        PLAYLOG_FILTER f = c.filter;
        EXPECT_EQ(PlayLog_Filter(&r, &f), c.expected) << c.what;
    }
    // The countdown: a failed test leaves it alone; N = 3 answers from the third passing record.
    SHOT_CHART_RECORD made = Chart(nullptr, 1), missed = Chart(nullptr, 0);
    EVENT_NODE r{};
    r.type = PLAYLOG_RECORD_KEY;
    // This filter wants made shots and starts at 3. The miss leaves the 3 alone, the first two
    // made shots answer 0, and the third answers 1.
    PLAYLOG_FILTER f{0, 0, 0, 1, 0, 0, {0, 0}, 3, nullptr, nullptr};
    r.payload[0] = &missed;
    EXPECT_EQ(PlayLog_Filter(&r, &f), 0);
    EXPECT_EQ(f.countdown, 3);
    r.payload[0] = &made;
    EXPECT_EQ(PlayLog_Filter(&r, &f), 0);
    EXPECT_EQ(PlayLog_Filter(&r, &f), 0);
    EXPECT_EQ(PlayLog_Filter(&r, &f), 1);
    uint8_t byte = 0;
    EXPECT_TRUE(PlayLog_GetResult(&r, &byte));
    EXPECT_EQ(byte, 2);
    r.payload[0] = nullptr;
    EXPECT_FALSE(PlayLog_GetKind(&r, &byte));
}

// The walks over the game's own log, on the headless game.
class PlayLogGame : public EventGame {
protected:
    static void Shot(const SHOT_CHART_RECORD& chart)
    {
        const EVENT_RECORD request = {PLAYLOG_RECORD_KEY, {&chart, nullptr}};
        EventLog_PostPrepared(&request);
        // The second added after a shot gives the shots different times, in the order they were
        // posted.
        Advance(1.0f);
    }
    // Shots oldest first.
    static void Shots(const std::vector<SHOT_CHART_RECORD>& shots)
    {
        for (const SHOT_CHART_RECORD& s : shots) Shot(s);
    }
};

TEST_F(PlayLogGame, WithoutPlayRecordsEveryRowCountsNothingAndRunsOut)
{
    // An event of another type makes sure the log is not simply empty: the walk must pass over it.
    EventLog_Post(4, nullptr, Roster(0, 0), nullptr, 0);
    for (int32_t row : {0, 2, 43, 98}) {
        // The 7 is neither possible answer, so a walk that left the flag unwritten would be
        // noticed.
        int32_t stopped = 7;
        EXPECT_EQ(PlayLog_CountFiltered(row, Roster(0, 0), Game_GetHomeTeam(), &stopped), 0) << row;
        EXPECT_EQ(stopped, 0) << row;
    }
    int32_t stopped = 7;
    EXPECT_EQ(PlayLog_CountFiltered(99, Roster(0, 0), nullptr, &stopped), 0);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(PlayLog_GetRow(99), nullptr);
}

TEST_F(PlayLogGame, RowTwoCountsMadeShotsAmongThePlayersLastSix)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(0, 1);
    // a's shots, oldest first: the oldest made one lies outside his last six.
    Shots({Chart(a, 1), Chart(a, 0), Chart(b, 1), Chart(a, 1), Chart(a, 1), Chart(b, 1), Chart(a, 0), Chart(a, 1),
           Chart(a, 1)});
    // Walking back, a's shots read 1, 1, 0, 1, 1, 0, which is six records with four made; his
    // seventh and oldest is never reached. The shots of b lie between them without using up any of
    // the six.
    int32_t stopped = 0;
    EXPECT_EQ(PlayLog_CountFiltered(2, a, nullptr, &stopped), 4);
    EXPECT_EQ(stopped, 1) << "stopped at his sixth record, which counted";
    EXPECT_EQ(PlayLog_CountFiltered(2, b, nullptr, &stopped), 2);
    EXPECT_EQ(stopped, 0) << "b has fewer than six";
}

TEST_F(PlayLogGame, StreaksOfAPlayerAndRunsOfATeamStopAtTheirEnd)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* other = Roster(1, 0);
    Shots({Chart(a, 1), Chart(a, 0), Chart(a, 1), Chart(other, 0), Chart(a, 1), Chart(a, 1)});
    int32_t stopped = 0;
    // Row 0: his made shots back to his last miss.
    EXPECT_EQ(PlayLog_CountFiltered(0, a, nullptr, &stopped), 3);
    EXPECT_EQ(stopped, 1);
    // Row 43: the home side's shots back to (and not counting) the away side's last one.
    EXPECT_EQ(PlayLog_CountFiltered(43, nullptr, Game_GetHomeTeam(), &stopped), 2);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(PlayLog_CountFiltered(43, nullptr, Game_GetAwayTeam(), &stopped), 0) << "home shot last";
    EXPECT_EQ(stopped, 1);
}

TEST_F(PlayLogGame, AZeroCountdownWithANeverStoppingFilterCountsTheWholeLog)
{
    std::vector<SHOT_CHART_RECORD> shots;
    // Every third shot from index 0 is made, 14 of the 40 (0, 3, up to 39). Even indices belong to
    // the home player and odd ones to the away player.
    for (int32_t i = 0; i < 40; ++i) shots.push_back(Chart(Roster(i % 2, 0), i % 3 == 0 ? 1 : 0));
    Shots(shots);
    PLAYLOG_FILTER count{0, 0, 0, 1, 0, 0, {0, 0}, 0, nullptr, nullptr};
    // The charts carry the default result 2, so a filter that wants 4 finds no match and the walk
    // has to run out.
    PLAYLOG_FILTER never{0, 0, 0, 0, 0, 1, {0, 0}, 1, nullptr, nullptr};  // result 4: none
    int32_t stopped = 1;
    EXPECT_EQ(PlayLog_Walk(PLAYLOG_RECORD_KEY, &PlayLog_Filter, &count, &PlayLog_Filter, &never, &stopped), 14);
    EXPECT_EQ(stopped, 0);
    // After n records; after n of one side (the other side's pass by).
    int32_t n = 5;
    EXPECT_EQ(PlayLog_Walk(PLAYLOG_RECORD_KEY, &PlayLog_Filter, &count, &PlayLog_StopAfterN, &n, &stopped), 2);
    EXPECT_EQ(stopped, 1);
    // Three away shots, indices 39, 37 and 35, bring this countdown to 0. With no counting filter
    // given the total stays 0, so the test shows the stopping alone.
    PLAYLOG_SAME_SIDE side{3, Roster(1, 0)};
    count.countdown = 0;
    EXPECT_EQ(PlayLog_Walk(PLAYLOG_RECORD_KEY, nullptr, nullptr, &PlayLog_StopAfterNSameSide, &side, &stopped), 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(side.countdown, 0);
}

TEST_F(PlayLogGame, TheZoneTestTakesTheReleaseInCourtZoneOne)
{
    CourtZones_ResetAll();  // as the director's game start does
    const DIR_COURT_ZONE* zone = CourtZone_Get(1);
    ASSERT_NE(zone, nullptr);
    // All three shots are made, so the zone alone can keep one out. The inside shots are released
    // at the centre of the zone's x and z bounds.
    SHOT_CHART_RECORD inside = Chart(Roster(0, 0), 1), outside = Chart(Roster(0, 0), 1);
    inside.position[0] = (zone->xLow + zone->xHigh) / 2;
    inside.position[2] = (zone->zLow + zone->zHigh) / 2;
    outside.position[0] = 5000.0f;
    Shots({inside, outside, inside});
    int32_t stopped = 0;
    // Row 12: his made shots in zone 1 among his last six.
    EXPECT_EQ(PlayLog_CountFiltered(12, Roster(0, 0), nullptr, &stopped), 2);
}

}  // namespace
