/*
 * Exercises the schedule, a list of games in date order with a cursor behind the games already
 * settled: inserting, removing, queries by team and day, building the next franchise season and
 * restoring saved state. The module works directly in the fixture's 64-entry table, so tests can
 * inspect storage after a call. Template 3 starts an empty schedule of the given capacity, while
 * template 0 takes over the games already in the table. The cursor moves when
 * Schedule_GetNextUnplayedDate is called, so tests call it after marking games final.
 */
#include "common/code/gamemodes/seasonschedule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/schedule.h"
#include "common/code/standins/standin.h"
#include "tests/support/league_teams.h"

namespace {

// A schedule over a template table of its own, with four league teams of a tournament.
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Calendar_Clear();
        storage.assign(64, SCHEDULE_GAME{});
        for (SCHEDULE_GAME& g : storage) Schedule_InitGame(&g);
        TEAM_RECORD* list[4] = {&teams[0], &teams[1], &teams[2], &teams[3]};
        LeagueTest_SetTeams(list, 4);
        // The module keeps using this memory, so storage must not be resized while the template is
        // set. Its 64 entries exceed the capacity of 40 loaded next, which lets the state test
        // tell the two limits apart.
        Schedule_SetTemplate(0, storage.data(), static_cast<int32_t>(storage.size()));
        Schedule_LoadTemplate(3, 40);
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        Calendar_Clear();
        GameMode_Reset();
        StandIn_Reset();
    }
    // Month 10 counted from 0 is November 2008.
    static PACKED_DATE At(int32_t day, int32_t hour = 19, int32_t minute = 0)
    {
        return Date_Make(2008, 10, day, hour, minute);
    }
    // The insert fixes only the place and date, so the teams are filled in afterwards. A refused
    // insert is passed on as null for the caller to check.
    SCHEDULE_GAME* Add(PACKED_DATE date, int16_t home, int16_t away)
    {
        SCHEDULE_GAME* g = Schedule_InsertGame(date);
        if (g != nullptr) {
            g->home = home;
            g->away = away;
        }
        return g;
    }
    std::vector<SCHEDULE_GAME> storage;
    TEAM_RECORD teams[4] = {};
};

// The sequence number in the low bits of a date runs from 1 to 31 within one minute. With all 31
// taken at 19:00, the next game becomes number 1 of 19:01.
TEST_F(ScheduleTest, GamesOfOneMinuteTakeSequenceNumbersAndTheThirtySecondMovesOn)
{
    Schedule_LoadTemplate(3, 64);
    for (int32_t i = 0; i < 31; ++i) {
        SCHEDULE_GAME* g = Add(At(2), static_cast<int16_t>(i % 4), static_cast<int16_t>((i + 1) % 4));
        ASSERT_NE(g, nullptr) << i;
        EXPECT_EQ(Date_GetSequence(g->date), static_cast<uint32_t>(i + 1)) << i;
        EXPECT_EQ(Date_ClearSequence(g->date), At(2));
    }
    EXPECT_EQ(Date_GetSequence(Schedule_GetGameByIndex(2)->date), 3u) << "kept in insertion order";
    SCHEDULE_GAME* g32 = Add(At(2), 0, 1);
    ASSERT_NE(g32, nullptr);
    EXPECT_EQ(g32->date, At(2, 19, 1) + 1) << "the next minute, sequence 1";
    EXPECT_EQ(Schedule_GetCount(), 32);
}

TEST_F(ScheduleTest, AnInsertBeforeTheCursorOrIntoAFullScheduleFails)
{
    Add(At(2), 0, 1);
    Add(At(4), 2, 3);
    Schedule_GetGameByIndex(0)->flags |= SCHEDULE_FLAG_FINAL;
    // Setting the flag alone does not move the cursor; this call walks past the final game 0 and
    // leaves the cursor at 1.
    EXPECT_EQ(Schedule_GetNextUnplayedDate(), Schedule_GetGameByIndex(1)->date);
    EXPECT_EQ(Schedule_GetCursor(), 1);
    std::vector<SCHEDULE_GAME> before(storage.begin(), storage.end());
    EXPECT_EQ(Schedule_InsertGame(At(1)), nullptr) << "the settled part takes no game";
    EXPECT_EQ(Schedule_GetCount(), 2);
    // All 64 entries are compared, so a refused insert may not have shifted any game before
    // noticing the cursor.
    for (size_t i = 0; i < storage.size(); ++i) EXPECT_EQ(std::memcmp(&storage[i], &before[i], sizeof(SCHEDULE_GAME)), 0) << i;

    Schedule_LoadTemplate(3, 2);
    Add(At(2), 0, 1);
    Add(At(3), 0, 1);
    EXPECT_EQ(Schedule_InsertGame(At(5)), nullptr) << "a full schedule";
}

TEST_F(ScheduleTest, QueriesByTeamAndDay)
{
    SCHEDULE_GAME* a = Add(At(2), 0, 1);
    Add(At(2, 20), 2, 3);
    SCHEDULE_GAME* c = Add(At(5), 1, 0);
    Add(At(7), 2, 0);
    EXPECT_EQ(Schedule_FindNextGameOfTeam(a->date, &teams[0]), c) << "at a game's exact date: the following game";
    // One below the packed date is sequence 0 of the same minute, just before the game, so the
    // search finds the game itself.
    EXPECT_EQ(Schedule_FindNextGameOfTeam(a->date - 1, &teams[0]), a);
    EXPECT_EQ(Schedule_FindPrevGameOfTeam(c->date, &teams[1]), a);
    EXPECT_EQ(Schedule_CountGamesOnDay(At(2, 0)), 2);
    EXPECT_EQ(Schedule_GetGameOnDay(Date_StripTime(At(2)), 1)->home, 2);
    EXPECT_EQ(Schedule_FindTeamGameOnDay(Date_StripTime(At(5)), &teams[1]), c);
    // The number counts from 0: team 0 plays on days 2, 5 and 7, so 2 means the third game, on day
    // 7.
    EXPECT_EQ(Schedule_FindNthTeamGameFrom(At(1), 2, &teams[0])->date, Schedule_GetLastGame()->date);
    EXPECT_EQ(Schedule_CountTeamGamesInRange(At(1), At(6), &teams[0]), 2);
    GameMode_SetUserTeam(&teams[3], 1);
    EXPECT_EQ(Schedule_CountUserGamesOnDay(At(2, 3)), 1);

    // Byte A is the home score and byte B the away score. Team 0 wins 30 to 20 at home and then 20
    // to 10 as the visitor in the second game.
    Roster_SetByteA(a, 0, 30);
    Roster_SetByteB(a, 0, 20);
    a->flags |= SCHEDULE_FLAG_FINAL;
    Roster_SetByteA(c, 0, 10);
    Roster_SetByteB(c, 0, 20);
    c->flags |= SCHEDULE_FLAG_FINAL;
    int32_t wins = -1, losses = -1;
    // The outputs start at -1, so a loss count of 0 shows that it was really written.
    Schedule_CountTeamWinsLosses(&teams[0], At(1), At(30), &wins, &losses);
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(losses, 0) << "the walk stops at the first game not final";
    // The streak includes the game at the given date, so both wins count.
    EXPECT_EQ(GameMode_GetWinStreak(&teams[0], c->date), 2);
    EXPECT_EQ(GameMode_GetLossStreak(&teams[1], c->date), 2);
}

TEST_F(ScheduleTest, AnEmptyScheduleFindsNothing)
{
    EXPECT_EQ(Schedule_FindDateIndex(At(3)), 0);
    EXPECT_EQ(Schedule_FindGame(At(3)), nullptr);
    EXPECT_EQ(Schedule_FindNextGameOfTeam(0, &teams[0]), nullptr);
    EXPECT_EQ(Schedule_GetFirstGame(), nullptr);
    EXPECT_EQ(Schedule_GetNextUnplayedDate(), 0u);
}

TEST_F(ScheduleTest, RemovingTheEntryAtTheCursorKeepsTheCursorOnItsSuccessor)
{
    Add(At(2), 0, 1);
    Add(At(3), 2, 3);
    Add(At(4), 0, 2);
    Schedule_GetGameByIndex(0)->flags |= SCHEDULE_FLAG_FINAL;
    // Called for its effect: it moves the cursor to 1, the entry removed next.
    Schedule_GetNextUnplayedDate();
    PACKED_DATE third = Schedule_GetGameByIndex(2)->date;
    // Later games move down one place, so the cursor can stay at 1 and still point at the next
    // game to play. The successor's date was read beforehand because its entry moves.
    ASSERT_EQ(Schedule_RemoveGame(Schedule_GetGameByIndex(1)->date), 1);
    EXPECT_EQ(Schedule_GetCursor(), 1);
    EXPECT_EQ(Schedule_GetGameByIndex(1)->date, third);
    EXPECT_EQ(storage[2].date, 0u) << "the freed slot is empty";
    EXPECT_EQ(Schedule_RemoveGame(At(9)), 0);
}

TEST_F(ScheduleTest, TheCurrentGameIsNoneOutsideTheLeagueModes)
{
    SCHEDULE_GAME* g = Add(At(2), 0, 1);
    Schedule_SetCurrentGame(g);
    EXPECT_EQ(Schedule_GetCurrentGame(), g);
    GameMode_SetType(LEAGUE_MODE_NONE);
    EXPECT_EQ(Schedule_GetCurrentGame(), nullptr);
}

TEST_F(ScheduleTest, AFranchiseSeasonAfterALeapYearMovesTheTwentyNinthOfFebruaryAndWhatFollows)
{
    // The template season of 2008 (a leap year) as the roster holds it.
    const PACKED_DATE dates[] = {Date_Make(2008, 1, 28, 19, 0) | 1, Date_Make(2008, 1, 29, 19, 30) | 1,
                                 Date_Make(2008, 2, 3, 20, 0) | 2};
    for (int32_t i = 0; i < 3; ++i) {
        storage[i].date = dates[i];
        storage[i].home = 0;
        storage[i].away = 1;
        storage[i].flags = SCHEDULE_FLAG_FINAL;
        storage[i].homePoints[0] = 50;
    }
    // The load counts the three filled entries as the season. Their final flags and points are
    // there to show that the new season clears them.
    Schedule_LoadTemplate(0, 64);
    ASSERT_EQ(Schedule_GetCount(), 3);
    GameMode_SetSeasonNumber(1);
    GameMode_SetUserTeam(&teams[3], 1);
    // The map goes from old league index to new: 0 becomes 2 and 1 becomes 3. Each game then
    // involves user team 3, which is why three events are expected.
    const int8_t map[32] = {2, 3};
    Schedule_BuildFranchiseSeason(map);
    EXPECT_EQ(storage[0].date, Date_Make(2009, 1, 28, 19, 0) | 1) << "before the day: the same day a year on";
    EXPECT_EQ(storage[1].date, Date_Make(2009, 2, 1, 19, 30) | 1) << "29 February of 2009 is 1 March";
    EXPECT_EQ(storage[2].date, Date_Make(2009, 2, 4, 20, 0) | 2) << "every later game moves one day too";
    EXPECT_EQ(storage[0].home, 2);
    EXPECT_EQ(storage[0].away, 3);
    EXPECT_EQ(storage[0].flags & SCHEDULE_FLAG_FINAL, 0u);
    EXPECT_EQ(storage[0].homePoints[0], 0);
    EXPECT_EQ(Calendar_CountEvents(21), 3) << "a user team's games each post their event";
    // The event's date is one above the game's packed value, here sequence 2 of the same minute.
    EXPECT_EQ(Calendar_GetEvent(0)->date, storage[0].date + 1);
}

TEST_F(ScheduleTest, AStateRecordLoadsOnlyWithinItsStorage)
{
    Add(At(2), 0, 1);
    std::vector<uint8_t> saved(Schedule_GetStateSize());
    Schedule_SaveState(saved.data());
    const struct {
        int32_t capacity, cursor, count;
        const char* why;
    } bad[] = {
        {65, 0, 0, "capacity beyond the template storage"},
        {40, 0, 41, "count beyond the capacity"},
        {40, 5, 4, "cursor beyond the count"},
        {-1, 0, 0, "negative capacity"},
    };
    // A record must satisfy 0 <= cursor <= count <= capacity <= 64. Each row breaks one of these,
    // and the live count of 1 and capacity of 40 show that nothing was stored before the refusal.
    for (const auto& b : bad) {
        SCHEDULE_STATE_RECORD r = {b.capacity, b.cursor, b.count};
        EXPECT_EQ(Schedule_RestoreState(&r), 0) << b.why;
        EXPECT_EQ(Schedule_GetCount(), 1) << b.why;
        EXPECT_EQ(Schedule_GetCapacity(), 40) << b.why;
    }
    ASSERT_EQ(Schedule_RestoreState(saved.data()), 1);
    EXPECT_EQ(Schedule_GetCount(), 1);
}

}  // namespace
