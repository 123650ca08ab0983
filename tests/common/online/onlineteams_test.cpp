// The online teams: users assigned in turn to empty teams, moved between them, the cursor when its
// member leaves, and the game session's events that take users out; the team club's top list and
// rank tiers.
#include "common/code/online/onlineteams.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

ONLINEUSER User(ONLINE_ID id)
{
    ONLINEUSER u;
    u.userId = id;
    return u;
}

ONLINE_TEAM_MEMBER* FindIn(ONLINE_TEAM* team, ONLINE_ID id)
{
    for (ONLINE_TEAM_MEMBER* m = team->list; m != nullptr; m = m->next)
        if (m->user.IsUser(id)) return m;
    return nullptr;
}

class OnlineTeamsTest : public testing::Test {
protected:
    void SetUp() override { OnlineTeams_Init(&manager); }
    ONLINE_TEAM_MANAGER manager;
};

TEST_F(OnlineTeamsTest, FourUsersAssignedInTurnToEmptyTeamsGo0101AndKeepTheirTeamAfter)
{
    const ONLINEUSER users[4] = {User(1), User(2), User(3), User(4)};
    std::vector<int32_t> teams;
    for (const ONLINEUSER& u : users) teams.push_back(OnlineTeams_AssignUser(&manager, &u));
    EXPECT_EQ(teams, (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(OnlineTeams_AssignUser(&manager, &users[2]), 0) << "a user in a team keeps it";
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 0)->count, 2);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 0) << "team 2 is filled only by a move";
    OnlineTeams_MoveUser(&manager, &users[0], 2);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, &users[0])->index, 2);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 0)->count, 1);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 3), nullptr);
}

TEST_F(OnlineTeamsTest, AFullTeamTakesNobodyMoreAndAMoveThereLeavesTheUserWhereItWas)
{
    for (ONLINE_ID id = 1; id <= 5; ++id) {
        const ONLINEUSER u = User(id);
        OnlineTeams_MoveUser(&manager, &u, 2);
    }
    ASSERT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 5);
    const ONLINEUSER late = User(9);
    ASSERT_EQ(OnlineTeams_AssignUser(&manager, &late), 0);
    OnlineTeams_MoveUser(&manager, &late, 2);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, &late)->index, 0) << "still in team 0";
    EXPECT_EQ(OnlineTeam_AddUser(OnlineTeams_GetTeam(&manager, 2), &late), nullptr) << "no sixth place";
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 5);
}

TEST_F(OnlineTeamsTest, TheCursorMovesOnWhenItsMemberLeaves)
{
    ONLINE_TEAM* team = OnlineTeams_GetTeam(&manager, 0);
    const ONLINEUSER a = User(1), b = User(2), c = User(3);
    OnlineTeam_AddUser(team, &a);
    OnlineTeam_AddUser(team, &b);
    OnlineTeam_AddUser(team, &c);
    ASSERT_TRUE(team->cursor->user.IsUser(1)) << "the first added is shown first";
    EXPECT_EQ(OnlineTeam_AddUser(team, &b), FindIn(team, 2)) << "present: returned unchanged";
    EXPECT_EQ(team->count, 3);
    // The list runs newest first: 3, 2, 1. The cursor's member 1 is the last: the cursor goes to
    // the newest.
    OnlineTeam_RemoveUser(team, &a);
    ASSERT_NE(team->cursor, nullptr);
    EXPECT_TRUE(team->cursor->user.IsUser(3));
    OnlineTeam_RemoveUser(team, &c);
    EXPECT_TRUE(team->cursor->user.IsUser(2)) << "the next member";
    OnlineTeam_RemoveUser(team, &b);
    EXPECT_EQ(team->cursor, nullptr);
    EXPECT_EQ(team->count, 0);
}

TEST_F(OnlineTeamsTest, AConsoleRemovedTakesItsUsersOutAndConsolesClearedEmptiesAll)
{
    ONLINECONSOLE console;
    const ONLINEUSER_FIELDS f1 = {0, 0, u"One", 11}, f2 = {0, 1, u"Two", 12};
    ASSERT_NE(ONLINECONSOLE_AddUser(&console, &f1), nullptr);
    ASSERT_NE(ONLINECONSOLE_AddUser(&console, &f2), nullptr);
    for (int32_t i = 0; i < console.GetUserCount(); ++i) OnlineTeams_AssignUser(&manager, console.GetUser(i));
    const ONLINEUSER other = User(30);
    OnlineTeams_AssignUser(&manager, &other);
    manager.OnNotify(CONSOLE_REMOVED, reinterpret_cast<uintptr_t>(&console));
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, console.GetUser(0)), nullptr);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, console.GetUser(1)), nullptr);
    EXPECT_NE(OnlineTeams_FindTeamOf(&manager, &other), nullptr) << "another console's user stays";
    manager.OnNotify(USER_ADDED, 0);
    EXPECT_NE(OnlineTeams_FindTeamOf(&manager, &other), nullptr) << "other events change nothing";
    manager.OnNotify(CONSOLES_CLEARED, 0);
    for (int32_t i = 0; i < ONLINE_TEAMS; ++i) EXPECT_EQ(OnlineTeams_GetTeam(&manager, i)->count, 0);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->index, 2) << "the teams keep their indexes";
}

TEST(TeamClubTest, TheTopListKeepsTenAndTheRankTiersFollowThePoints)
{
    TeamClub_Reset();
    ONLINE_TOP_ENTRY e = {};
    for (uint32_t i = 0; i < 12; ++i) {
        e.id = 100 + i;
        TeamClub_OnEntry(0, &e);
    }
    TeamClub_OnEntry(0, nullptr);
    EXPECT_EQ(TeamClub_GetEntryCount(), TEAM_CLUB_ENTRIES_MAX);
    EXPECT_EQ(TeamClub_IsListed(109), 1);
    EXPECT_EQ(TeamClub_IsListed(110), 0) << "past the ten";
    EXPECT_EQ(TeamClub_GetEntry(10), nullptr);
    const std::tuple<int32_t, int32_t, int32_t> tiers[] = {{0, 1, 1},    {0, 0, 0},   {5001, 0, 2}, {5000, 0, 3},
                                                          {3001, 0, 3}, {1001, 0, 4}, {501, 0, 5},  {500, 0, 6},
                                                          {1, 0, 6}};
    for (const auto& [points, flag, tier] : tiers) EXPECT_EQ(TeamClub_RankTier(points, flag), tier) << points;
    TeamClub_Reset();
    EXPECT_EQ(TeamClub_RequestTop(), -1) << "no weekly notice: nothing asked";
}

}  // namespace
