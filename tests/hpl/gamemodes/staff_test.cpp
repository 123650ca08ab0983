/*
 * Checks the rules for a franchise's staff and goals: what a coach asks and accepts, when losing
 * gets him fired, how scouting trips are spent, how a vacancy is filled, and how goals are won or
 * put out of reach. The fixture makes team 0 the user's and leaves the others to the computer, a
 * split several tests rely on. It also loads a small schedule, into which the firing test inserts
 * finished games. Season records are written straight into the team records, since no game is
 * played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/ratings/leaguetables.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

// The schedule works on games owned by this fixture. The vector keeps its size once handed over,
// so the pointer to its data stays valid for the whole test.
class StaffTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        storage.assign(64, SCHEDULE_GAME{});
        // Each game is initialised before the schedule gets the storage, as a merely zeroed game
        // is not relied on to count as an empty one.
        for (SCHEDULE_GAME& g : storage) Schedule_InitGame(&g);
        Schedule_SetTemplate(0, storage.data(), static_cast<int32_t>(storage.size()));
        Schedule_LoadTemplate(3, 40);
    }
    void TearDown() override
    {
        // The schedule is reset before the franchise is torn down and before the vector behind it
        // is destroyed with the fixture.
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
    // Looks the coach up afresh on each call, so after a firing it gives the successor, or null if
    // the post is empty.
    static STAFF_RECORD* Coach(int32_t t) { return RosterTeam_FindStaff(Team(t), STAFF_HEAD_COACH, 0); }
    std::vector<SCHEDULE_GAME> storage;
};

TEST_F(StaffTest, AHeadCoachAsksBySkillAndTakesOnlyAnOfferAtHisAsk)
{
    STAFF_RECORD* coach = Roster_GetRecord68(TEAMS * 4);  // a free coach
    for (int32_t which = 0; which < 3; ++which) Staff_SetSkill(coach, which, 4);
    EXPECT_EQ(Staff_AskingSalary(coach, STAFF_HEAD_COACH), 6000000);
    Franchise_SetActiveTeam(Team(0));
    // A budget far above the 6,000,000 ask, so that a refusal below can only come from the offer
    // itself.
    Franchise_GetState()->finance[FINANCE_STAFF_BUDGET] = 50000000;
    // The ask is read for the active team, which therefore has to be set first. The offers are
    // built around this figure and not around the general one.
    const int32_t ask = Staff_AskingSalaryForActiveTeam(coach, STAFF_HEAD_COACH);
    const STAFF_OFFER low{coach, Team(0), ask - 1, STAFF_HEAD_COACH, 2};
    EXPECT_EQ(Staff_OfferContract(&low, nullptr, nullptr), 0) << "he refuses a cent less than he asks";
    const STAFF_OFFER none{coach, Team(0), ask, STAFF_HEAD_COACH, 0};
    EXPECT_EQ(Staff_OfferContract(&none, nullptr, nullptr), 0) << "or a contract of no years";
    const STAFF_OFFER enough{coach, Team(0), ask, STAFF_HEAD_COACH, 2};
    EXPECT_EQ(Staff_OfferContract(&enough, nullptr, nullptr), 1);
    EXPECT_EQ(RosterTeam_FindStaff(Team(0), STAFF_HEAD_COACH, 0), coach);
    EXPECT_EQ(Staff_GetJobSecurity(coach), 4) << "a new coach starts at 4";
    // The same coach has no price in another job: as a general manager his ask is 0.
    EXPECT_EQ(Staff_AskingSalary(coach, STAFF_GENERAL_MANAGER), 0);
}

TEST_F(StaffTest, ANewCoachLosingFromTheStartIsFiredOnTheEighthLoss)
{
    Franchise_SetActiveTeam(Team(0));
    TEAM_RECORD* team = Team(2);
    STAFF_RECORD* coach = Coach(2);
    ASSERT_NE(coach, nullptr);
    Staff_SetJobSecurity(coach, 4);
    for (int32_t k = 0; k < PLAYERS; ++k) Player(2, k)->word28 = 70;  // a content locker room
    coach->bytes28[4] = 2;  // under contract: let go, not freed
    // Four losses leave his security at 4, the fifth takes it to 3, and the eighth drops it
    // straight to 0, which is when he goes.
    const int32_t expected[8] = {4, 4, 4, 4, 3, 3, 3, 0};
    for (int32_t game = 0; game < 8; ++game) {
        // One game a day from 2 to 9 October, each a ten-point home loss, so every daily check
        // finds exactly one new result.
        const PACKED_DATE day = Date_Make(2010, 10, 2 + game, 19, 0);
        SCHEDULE_GAME* g = Schedule_InsertGame(day);
        ASSERT_NE(g, nullptr);
        g->home = 2;
        g->away = 3;
        g->homePoints[0] = 80;
        g->awayPoints[0] = 90;
        g->flags |= SCHEDULE_FLAG_FINAL;
        // Marking the game final does not touch the team's record, so the loss count is kept in
        // step by hand before the check runs.
        team->seasonCounters[1] = static_cast<uint16_t>(game + 1);
        Staff_DailySecurity(day, 0, nullptr);
        EXPECT_EQ(Staff_GetJobSecurity(coach), expected[game]) << "after loss " << game + 1;
    }
    EXPECT_NE(Coach(2), coach) << "the computer team fired him";
    EXPECT_EQ(Staff_GetState(coach), STAFF_STATE_LET_GO);
    ASSERT_NE(Coach(2), nullptr) << "and hired a free coach";
    EXPECT_EQ(Staff_GetJobSecurity(Coach(2)), 4);
}

TEST_F(StaffTest, ScoutingTripsFollowTheScoutAndAPlayerIsScoutedOnce)
{
    STAFF_RECORD* scout = RosterTeam_FindStaff(Team(0), STAFF_SCOUT, 0);
    ASSERT_NE(scout, nullptr);
    // The better scout comes last on purpose: his 14 trips are what the spending below starts
    // from.
    for (const auto& [skill, trips] : {std::pair{0, 6}, std::pair{4, 14}}) {
        Staff_SetSkill(scout, 0, skill);
        Scouting_SetTrips(Team(0), 0);
        EXPECT_EQ(Scouting_GetTrips(0), trips);
    }
    PLAYER_RECORD* p = Player(2, 1);
    EXPECT_EQ(Scouting_Spend(p, 0), 1);
    EXPECT_EQ(Scouting_Spend(p, 0), 1);
    EXPECT_EQ(Scouting_GetTrips(0), 13) << "the same player twice costs one trip";
    // Forgetting the slot clears the player's mark. Without it the next request would be a repeat,
    // which costs nothing, and could not show the refusal at zero trips.
    Scouting_ForgetSlot(0);
    EXPECT_EQ(p->userSlots[0], 0u);
    Franchise_GetState()->scoutingTrips[0] = 0;
    EXPECT_EQ(Scouting_Spend(p, 0), 0);
    EXPECT_EQ(p->userSlots[0], 0u);
}

TEST_F(StaffTest, AVacancyIsFilledWithinTheStaffBudget)
{
    Franchise_SetActiveTeam(Team(0));
    // Free coaches: one beyond any budget, one within it.
    STAFF_RECORD* rich = Roster_GetRecord68(TEAMS * 4);
    STAFF_RECORD* fair = Roster_GetRecord68(TEAMS * 4 + 1);
    for (int32_t which = 0; which < 3; ++which) {
        Staff_SetSkill(rich, which, 4);
        Staff_SetSkill(fair, which, 1);
    }
    STAFF_RECORD* old = Coach(3);
    // With no contract years left he is freed by the release, unlike the fired coach above, who
    // still had two.
    old->bytes28[4] = 0;
    Staff_Release(old);
    Franchise_GetState()->finance[FINANCE_STAFF_BUDGET] = 3000000;
    Staff_FillVacancies(Team(3), old);
    EXPECT_NE(Coach(3), rich) << "6,000,000 is past a 3,000,000 budget";
    ASSERT_NE(Coach(3), nullptr);
    EXPECT_LE(Staff_GetSalary(Coach(3)), 3000000);
}

TEST_F(StaffTest, GoalsAwardTheirPointsOnceAndGoOutOfReach)
{
    EXPECT_EQ(Goals_GetPoints(29), 30);
    Goals_ResetAll(1);
    Goals_Set(20, GOAL_ACHIEVED, Team(0), nullptr);
    Goals_Set(20, GOAL_ACHIEVED, Team(0), nullptr);
    EXPECT_EQ(Goals_GetSlotPoints(0), 5) << "achieving an achieved goal again awards nothing";
    EXPECT_EQ(Goals_GetEarnedPoints(20, Team(0)), 5);
    Goals_Set(20, GOAL_ACHIEVED, Team(3), nullptr);
    EXPECT_EQ(Goals_GetState(20, Team(3)), GOAL_OPEN) << "computer teams have no goals";
    // Spending 50 from a balance of 5 stops at 0 and does not go negative.
    Goals_SpendPoints(0, 50);
    EXPECT_EQ(Goals_GetSlotPoints(0), 0);
    // Eighty wins of eighty-two last season: more wins are out of reach.
    GameSettings_GetRecord()->seasonLength = 2;
    // Last season's wins. The setting must be in place before the season begins, because that is
    // when the goals are judged.
    Team(0)->seasonBytes[16] = 80;
    Goals_BeginSeason();
    EXPECT_EQ(Goals_GetState(23, Team(0)), GOAL_OPEN);
    for (int32_t goal = 24; goal <= 28; ++goal) EXPECT_EQ(Goals_GetState(goal, Team(0)), GOAL_OUT_OF_REACH) << goal;
    EXPECT_EQ(Goals_MinuteThreshold(30, 48.0f), 20);
    EXPECT_EQ(Goals_MinuteThreshold(30, 53.4f), 22) << "trunc(53 / 48 x 20)";
    SetOption(OPTION_CHEMISTRY, 0);
    Goals_BeginSeason();
    EXPECT_EQ(Goals_GetState(29, Team(0)), GOAL_OUT_OF_REACH);
}

TEST_F(StaffTest, TheStaffGoalsGoToTheTeamWithTheBestCoachAndExecutive)
{
    GameSettings_GetRecord()->seasonLength = 2;
    struct CASE {
        int32_t winningTeam;
        int32_t state;  // of the user's goals 18 and 19
    };
    for (const CASE& c : {CASE{0, GOAL_ACHIEVED}, CASE{2, GOAL_FAILED}}) {
        // Reset for each case, so that the goals achieved in the first cannot stand in the second.
        Goals_ResetAll(1);
        for (int32_t t = 0; t < TEAMS; ++t) {
            // The chosen team goes 70-12 and all the others 12-70, which leaves no tie for the
            // best record.
            Team(t)->seasonCounters[0] = static_cast<uint16_t>(t == c.winningTeam ? 70 : 12);
            Team(t)->seasonCounters[1] = static_cast<uint16_t>(82 - Team(t)->seasonCounters[0]);
        }
        Goals_CheckAwards(nullptr);
        EXPECT_EQ(Goals_GetState(18, Team(0)), c.state) << "coach goal with team " << c.winningTeam << " best";
        EXPECT_EQ(Goals_GetState(19, Team(0)), c.state) << "executive goal with team " << c.winningTeam << " best";
    }
}

}  // namespace
