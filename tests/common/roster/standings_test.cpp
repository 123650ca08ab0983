/*
 * Checks league standings worked out from win and loss counters, then the season roll-over, the
 * three-digit team number, the head coach's values and the search for free staff. The standings
 * tests fill the fixture's team array through League, which hands the teams to the league and then
 * gives each one its group, so that the position and seed calls can compare a team with the
 * others. The record, number and coach tests need no league and work on a single local team. The
 * staff test is built on the roster fixture instead and reads a snapshot it has just written.
 */
#include "common/code/roster/standings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

class StandingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        GameMode_Reset();
    }
    void TearDown() override {
        StandIn_Reset();
        GameMode_Reset();
    }

    // League teams with records (wins, losses) and groups, all of one conference class.
    void League(std::initializer_list<std::array<int32_t, 3>> rows)
    {
        // The fixture's arrays hold 16 teams and nothing checks i against that, so a call may pass
        // at most 16 rows. Each used team is zeroed first, which lets one test call League twice
        // without old records showing through.
        int32_t i = 0;
        for (const auto& r : rows) {
            teams[i] = TEAM_RECORD{};
            teams[i].leagueIndex = static_cast<uint16_t>(i);
            teams[i].seasonCounters[0] = static_cast<uint16_t>(r[0]);
            teams[i].seasonCounters[1] = static_cast<uint16_t>(r[1]);
            group[i] = r[2];
            list[i] = &teams[i];
            ++i;
        }
        LeagueTest_SetTeams(list, i);
        for (int32_t k = 0; k < i; ++k) GameMode_SetTeamGroup(list[k], group[k]);
    }
    TEAM_RECORD teams[16];
    TEAM_RECORD* list[16] = {};
    int32_t group[16] = {};
};

TEST_F(StandingsTest, GamesBehindAndGroupPosition)
{
    League({{40, 20, 0}, {35, 25, 0}, {30, 30, 1}, {30, 30, 1}, {10, 50, 1}});
    EXPECT_EQ(Team_GetGamesBehind(&teams[0]), 0.0f) << "the leader";
    // Games behind is half the sum of the two gaps: ((40 - 35) + (25 - 20)) / 2 = 5.
    EXPECT_EQ(Team_GetGamesBehind(&teams[1]), 5.0f) << "40-20 against 35-25";
    int32_t position = 0, tie = 0;
    Team_GetGroupPosition(&teams[2], &position, &tie);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(tie, 1) << "two 30-30 teams share the lead";
    // Both tied teams must give the same answer, whichever comes first in the list. Tied teams
    // share a position and the next one skips ahead: group 1 reads 1, 1, 3.
    Team_GetGroupPosition(&teams[3], &position, &tie);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(tie, 1);
    Team_GetGroupPosition(&teams[4], &position, &tie);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(tie, 0);
    GameSettings_GetRecord()->seasonLength = 2;  // 82 games
    // The team has played 40 + 20 = 60 games, and 82 - 60 leaves 22.
    EXPECT_EQ(Team_GetGamesRemaining(&teams[0]), 22);
}

TEST_F(StandingsTest, GroupLeadersAreSeededAhead)
{
    // Group 0 leads with the sixth-best record of the conference (groups 1 and 2 hold the best five).
    League({{30, 30, 0}, {50, 10, 1}, {49, 11, 1}, {48, 12, 2}, {47, 13, 2}, {46, 14, 1}, {20, 40, 0}});
    int32_t seed = 0, tie = 0;
    Team_GetConferenceSeed(&teams[0], &seed, &tie);
    // Five teams have better records, so by record alone this team would be sixth; leading group 0
    // lifts it to 4.
    EXPECT_EQ(seed, 4) << "a group leader is never seeded below 4";

    // Two groups: the second team of the best group is seeded behind both group leaders.
    League({{40, 20, 0}, {38, 22, 0}, {30, 30, 1}, {20, 40, 1}});
    Team_GetConferenceSeed(&teams[1], &seed, &tie);
    // By record this team is second. The 30-30 team goes ahead of it as leader of group 1, which
    // makes it third.
    EXPECT_EQ(seed, 3);
    EXPECT_EQ(tie, 0);
    Team_GetConferenceSeed(&teams[2], &seed, &tie);
    // The same seed as the 38-22 team above, whose tie count is still 0. A seed is therefore not a
    // unique key for a team.
    EXPECT_EQ(seed, 3) << "the other leader by record, behind two better teams";

    EXPECT_EQ(Position_GetGroup(0), 1);
    EXPECT_EQ(Position_GetGroup(4), 0);
    EXPECT_EQ(Position_GetGroup(8), 2);
    // A position outside the table gives -1, which callers must not use as an index.
    EXPECT_EQ(Position_GetGroup(9), -1);
}

TEST_F(StandingsTest, SeasonRecordClearsAndRollsOver)
{
    TEAM_RECORD t{};
    // Every counter has its own value above 255, so a copy from the wrong place shows, and so does
    // the narrowing to a byte: 300 & 0xFF is 44.
    for (int32_t k = 0; k < 19; ++k) t.seasonCounters[k] = static_cast<uint16_t>(300 + k);
    for (int32_t k = 0; k < 18; ++k) t.seasonBytes[k] = static_cast<uint8_t>(k + 1);
    Team_SaveSeasonRecord(&t);
    EXPECT_EQ(t.seasonBytes[16], 300 & 0xFF) << "last season's wins, low byte";
    EXPECT_EQ(t.seasonBytes[17], 301 & 0xFF);
    // The other counters move down by two places, because wins and losses go to the two bytes:
    // counter 2 (302) lands in entry 0 and counter 17 (317) in entry 15. A skipped counter leaves
    // a gap at its place and does not shift the ones after it.
    EXPECT_EQ(t.lastSeasonCounters[0], 302);
    EXPECT_EQ(t.lastSeasonCounters[1], 303);
    EXPECT_EQ(t.lastSeasonCounters[2], 0) << "the counter at 460 is not copied";
    EXPECT_EQ(t.lastSeasonCounters[3], 305);
    EXPECT_EQ(t.lastSeasonCounters[15], 317);
    EXPECT_EQ(t.lastSeasonCounters[16], 0) << "nor the one at 488";
    // Clearing has to follow saving, since it wipes the counters that the save reads.
    EXPECT_EQ(Team_ClearSeasonRecord(&t), 0);
    for (int32_t k = 0; k < 19; ++k) EXPECT_EQ(t.seasonCounters[k], 0);
    // Stops at 16 because bytes 16 and 17 now hold last season's wins and losses, which must
    // outlive the clear.
    for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(t.seasonBytes[k], 0);
    EXPECT_EQ(t.seasonBytes[16], 300 & 0xFF) << "last season stays";
}

TEST_F(StandingsTest, TeamNumberTextHasThreeDigits)
{
    TEAM_RECORD t{};
    // Three digits is a minimum width, not a limit: 7 is padded to 007, while 65535, the largest
    // number the field holds, keeps all five digits.
    const struct {
        uint16_t number;
        const char16_t* text;
    } cases[] = {{7, u"007"}, {0, u"000"}, {42, u"042"}, {800, u"800"}, {65535, u"65535"}};
    for (const auto& c : cases) {
        t.teamNumber = c.number;
        // The wrap in std::u16string compares the characters; two bare pointers would compare
        // addresses.
        EXPECT_EQ(std::u16string(Record_FormatNumber3(&t)), c.text) << c.number;
    }
}

TEST_F(StandingsTest, HeadCoachValuesAndTheirDefaults)
{
    TEAM_RECORD t{};
    EXPECT_EQ(RosterTeam_GetCoachValue56(&t), 50);
    EXPECT_EQ(RosterTeam_GetCoachValue61(&t), 50);
    EXPECT_EQ(RosterTeam_GetCoachFactor36(&t), 0.5f);
    EXPECT_EQ(RosterTeam_GetCoachFactor48(&t), 0.5f);
    EXPECT_EQ(RosterTeam_GetHeadStaffValue(&t), 30u);
    RosterTeam_SetHeadStaffValue(&t, 77);
    EXPECT_EQ(RosterTeam_GetHeadStaffValue(&t), 30u) << "no head coach: ignored";
    EXPECT_EQ(Staff_GetTrainingBonus(&t, 49), 0) << "no staff: no bonus";

    STAFF_RECORD coach{}, trainer{};
    coach.role = 0;
    trainer.role = 1;
    coach.bytes56[0] = 61;
    coach.bytes56[5] = 66;
    coach.floats36[3] = 0.75f;
    coach.bytes28[0] = 4;
    coach.bytes28[1] = 4;
    trainer.bytes28[0] = 2;
    trainer.bytes28[1] = 2;
    t.staff[2] = &trainer;
    // The coach sits in slot 5, behind the trainer and several empty slots, so the head coach has
    // to be found by role 0 and not by his place in the array.
    t.staff[5] = &coach;
    EXPECT_EQ(RosterTeam_GetHeadCoach(&t), &coach);
    // The numbers in the names are byte offsets in the staff record: 56 is bytes56[0], 61 is
    // bytes56[5], and 48 is floats36[3], as 36 + 3 * 4 = 48.
    EXPECT_EQ(RosterTeam_GetCoachValue56(&t), 61);
    EXPECT_EQ(RosterTeam_GetCoachValue61(&t), 66);
    EXPECT_EQ(RosterTeam_GetCoachFactor48(&t), 0.75f);
    RosterTeam_SetHeadStaffValue(&t, 77);
    EXPECT_EQ(RosterTeam_GetHeadStaffValue(&t), 77u);
    EXPECT_EQ(Staff_GetFirstLevel(&coach), 4);
    EXPECT_EQ(Staff_GetTrainingBonus(&t, 49), 4) << "3.75 rounds to 4";
    EXPECT_EQ(Staff_GetTrainingBonus(&t, 99), 0);
    EXPECT_EQ(Staff_GetTrainingBonus2(&t, 49), 5) << "10 x 1.0 x 0.5";
}

// Free staff come from the roster's staff table.
TEST_F(RosterTest, FreeStaffByRole)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_STAFF, 5);
    // A team id of 0xFFFF means no team. For role 1, row 0 drops out by its status and row 1 by
    // its team, which leaves rows 2 and 4 as the first and second free members; a third does not
    // exist.
    const struct {
        uint8_t role;
        uint16_t teamId;
        uint16_t status;
    } rows[5] = {{1, 0xFFFF, 2}, {1, 5, 0}, {1, 0xFFFF, 0}, {2, 0xFFFF, 0}, {1, 7, 1}};
    for (int32_t i = 0; i < 5; ++i) {
        STAFF_RECORD* s = w.As<STAFF_RECORD>(ROSTER_TABLE_STAFF, i);
        s->role = rows[i].role;
        s->teamId = rows[i].teamId;
        s->word12 = rows[i].status;
    }
    ASSERT_TRUE(LoadSnapshot(w.Write()));
    EXPECT_EQ(Staff_FindFreeByRole(0, 1), Roster_GetRecord68(2)) << "status 2 is never free, a team's member is not";
    EXPECT_EQ(Staff_FindFreeByRole(1, 1), Roster_GetRecord68(4)) << "status 1 counts as free with a team";
    EXPECT_EQ(Staff_FindFreeByRole(2, 1), nullptr);
    EXPECT_EQ(Staff_FindFreeByRole(0, 2), Roster_GetRecord68(3));
    EXPECT_EQ(Staff_FindFreeByRole(1, 2), nullptr) << "one free record of a role: the second is null";
}

}  // namespace
