/*
 * Checks the standings' sorted team lists and the text of their cells against a small league built
 * in memory. Each test fills the schedule module with games, or the team records with wins and
 * losses, runs a standings entry, sort or compute call, and then reads cells as resolved strings.
 * The league, schedule and standings are reached through free functions, so the fixture sets up
 * the league and text before a test and resets the schedule and league after it.
 */
#include "hpl/code/menus/standings.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/common/txt/text_fixture.h"
#include "tests/support/league_teams.h"
#include "tools/text/standingstexts.h"

namespace {

// Five league teams: 0 and 1 share division 0, 2 has division 1 to itself (the same conference),
// 3 and 4 are of division 3 in the other conference; 4 plays no game.
class StandingsTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        std::vector<TEXT_TABLE_ROW> rows;
        StandingsTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "standings_loc");
        // The league gets the addresses of the fixture's own records, so tests can compare
        // returned teams by pointer.
        TEAM_RECORD* slots[5];
        for (int32_t i = 0; i < 5; ++i) slots[i] = &teams[i];
        LeagueTest_SetTeams(slots, 5, LEAGUE_MODE_FRANCHISE);
        const int32_t groups[5] = {0, 0, 1, 3, 3};
        for (int32_t i = 0; i < 5; ++i) GameMode_SetTeamGroup(&teams[i], groups[i]);
    }
    void TearDown() override
    {
        // The league refers to records inside this fixture, so it is reset while they still exist.
        Schedule_ResetModule();
        GameMode_Reset();
        TextTest::TearDown();
    }
    // Entries in order, each with its teams and final points; the cursor at the first unplayed.
    void Schedule(const std::vector<SCHEDULE_GAME>& entries)
    {
        games = entries;
        // Each entry falls one day after the one before, so list order and date order agree.
        for (size_t i = 0; i < games.size(); ++i) games[i].date = Date_Make(2009, 0, 10 + static_cast<int32_t>(i), 19, 0);
        Schedule_SetTemplate(0, games.data(), static_cast<int32_t>(games.size()));
        Schedule_LoadTemplate(0, static_cast<int32_t>(games.size()));
        // The cursor stops at the first entry without the played flag, even if played ones follow:
        // four played, one unplayed, one played gives 4. An empty list gives 0.
        int32_t cursor = 0;
        while (cursor < static_cast<int32_t>(games.size()) && (games[cursor].flags & SCHEDULE_FLAG_PLAYED) != 0) ++cursor;
        Schedule_SetCursor(cursor);
    }
    static SCHEDULE_GAME Game(int16_t home, int16_t away, uint8_t homePoints, uint8_t awayPoints, bool played = true)
    {
        // Value initialisation leaves every field not set here at zero; only element 0 of each
        // points array is filled.
        SCHEDULE_GAME g{};
        g.home = home;
        g.away = away;
        g.homePoints[0] = homePoints;
        g.awayPoints[0] = awayPoints;
        g.flags = played ? SCHEDULE_FLAG_PLAYED : 0u;
        return g;
    }
    // Sets the season's win and loss counters directly, independent of any scheduled game.
    void Record(int32_t team, int32_t wins, int32_t losses)
    {
        teams[team].seasonCounters[0] = static_cast<uint16_t>(wins);
        teams[team].seasonCounters[1] = static_cast<uint16_t>(losses);
    }
    std::u16string Cell(TEXT_HANDLE* (*cell)(TEXT_HANDLE*, const TEAM_RECORD*), int32_t team)
    {
        TEXT_HANDLE out;
        // The text is taken into its own string before the handle is released.
        const std::u16string text = Resolve(*cell(&out, &teams[team]));
        TextHandle_Release(&out);
        return text;
    }
    std::u16string Streak(int32_t team, int32_t variant)
    {
        TEXT_HANDLE out;
        const std::u16string text = Resolve(*StandingsCell_Streak(&out, &teams[team], variant));
        TextHandle_Release(&out);
        return text;
    }
    TEAM_RECORD teams[5] = {};
    std::vector<SCHEDULE_GAME> games;
};

TEST_F(StandingsTest, PlayedGamesGiveSplitRecordsUntilTheFirstUnplayedEntry)
{
    // Teams 0 and 1 share a division, so this one game counts in their home or road, conference,
    // division and last ten records.
    Schedule({Game(0, 1, 100, 100),  // a tie is a home win
              Game(1, 2, 90, 95),    // the same conference, not the same division
              Game(0, 3, 80, 70),    // across the conferences
              Game(30, 0, 99, 10),   // a team index past the league: ignored
              Game(2, 0, 0, 0, false),
              Game(1, 0, 120, 60)});  // after the first unplayed entry: not counted
    Standings_EnterDivision(nullptr);
    const struct {
        int32_t team;
        const char16_t *home, *road, *conference, *division, *lastTen;
    } cases[] = {
        {0, u"2-0", u"0-0", u"1-0", u"1-0", u"2-0"},
        {1, u"0-1", u"0-1", u"0-2", u"0-1", u"0-2"},
        {2, u"0-0", u"1-0", u"1-0", u"0-0", u"1-0"},
        {3, u"0-0", u"0-1", u"0-0", u"0-0", u"0-1"},
    };
    // Team 0 wins entries 0 and 2 at home, hence 2-0. Counting the entry with team 30 would make
    // its road record 0-1, and counting the last entry would give team 1 a home win.
    for (const auto& c : cases) {
        EXPECT_EQ(Cell(StandingsCell_Home, c.team), c.home) << c.team;
        EXPECT_EQ(Cell(StandingsCell_Road, c.team), c.road) << c.team;
        EXPECT_EQ(Cell(StandingsCell_Conference, c.team), c.conference) << c.team;
        EXPECT_EQ(Cell(StandingsCell_Division, c.team), c.division) << c.team;
        TEXT_HANDLE out;
        EXPECT_EQ(Resolve(*StandingsCell_LastTen(&out, &teams[c.team], 0)), c.lastTen) << c.team;
        TextHandle_Release(&out);
    }
}

TEST_F(StandingsTest, StreaksCountBackFromTheLatestGameAndTheLongestRunsCoverTheSeason)
{
    // Team 0: W W L W W W (oldest first) at home and on the road in turn.
    Schedule({Game(0, 1, 90, 80), Game(1, 0, 80, 90), Game(0, 1, 70, 80), Game(1, 0, 80, 90), Game(0, 1, 90, 80),
              Game(1, 0, 80, 90)});
    Standings_SortDivisions();
    Standings_Compute();
    // Variant 0 is the current streak, 1 the home games' (W L W, so W1), 2 the road games' (W W W,
    // so W3), 3 the longest winning run and 4 the longest losing run.
    const struct {
        int32_t team, variant;
        const char16_t* text;
    } cases[] = {
        {0, 0, u"W3"}, {0, 1, u"W1"}, {0, 2, u"W3"}, {0, 3, u"W3"}, {0, 4, u"L1"},
        {1, 0, u"L3"}, {1, 3, u"W1"}, {1, 4, u"L3"},
        {4, 0, u"-"},  {4, 3, u"-"},  // no game: no streak
    };
    for (const auto& c : cases) EXPECT_EQ(Streak(c.team, c.variant), c.text) << c.team << " variant " << c.variant;
    TEXT_HANDLE out;
    EXPECT_EQ(Resolve(*StandingsCell_LastTen(&out, &teams[0], 1)), u"2-1") << "home games only";
    TextHandle_Release(&out);
}

TEST_F(StandingsTest, ListsSortByWinsLessLossesWithGamesBehindTheLeader)
{
    Record(0, 3, 1);
    Record(1, 1, 3);
    Record(2, 2, 1);  // half a game behind team 0 in the conference
    Record(3, 2, 2);
    Record(4, 4, 4);
    // With no games scheduled, the order and gaps below come from the counters alone.
    Schedule({});
    Standings_SortConferences();
    // Wins less losses are 2 for team 0, 1 for team 2 and -2 for team 1, which gives the order 0,
    // 2, 1.
    ASSERT_EQ(Standings_GetConferenceTeam(1, 0), &teams[0]);
    EXPECT_EQ(Standings_GetConferenceTeam(1, 1), &teams[2]);
    EXPECT_EQ(Standings_GetConferenceTeam(1, 2), &teams[1]);
    EXPECT_EQ(Standings_GetConferenceTeam(1, 3), nullptr);
    EXPECT_EQ(Standings_GetConferenceTeam(2, 0), nullptr);
    // The gap is half the difference from the leader's wins less losses: (2 - 1) / 2 = 0.5 here,
    // and (2 + 2) / 2 = 2.0 for team 1.
    EXPECT_EQ(Cell(StandingsCell_GamesBehind, 2), u"0.5");
    EXPECT_EQ(Cell(StandingsCell_GamesBehind, 0), u"-") << "the leader shows no gap";
    EXPECT_EQ(Cell(StandingsCell_GamesBehind, 1), u"2.0");

    // The gap is measured within the lists sorted last, so team 2's cell changes from 0.5 to a
    // dash though its record stays the same.
    Standings_SortDivisions();
    EXPECT_EQ(Standings_GetDivisionTeam(1, 0), &teams[2]);
    EXPECT_EQ(Cell(StandingsCell_GamesBehind, 2), u"-") << "alone in its division";
    EXPECT_EQ(Standings_GetDivisionTeam(6, 0), nullptr);
    EXPECT_EQ(Standings_GetDivisionSlotTeam(0, 1, 0), &teams[1]) << "straight from the league";
}

}  // namespace
