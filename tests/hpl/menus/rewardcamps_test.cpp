/*
 * Tests the camps on which a team spends its goal points to raise ratings, along with the goal
 * screen that pages to and from them. A user's visit selects a camp, chooses it, picks a player
 * and ends on a results screen, with the cost taken and the player marked as having attended. The
 * computer's run spends points without those screens. The tests share the phase, the attendance
 * marks, the selected camp and the points in slot 0, so the fixture sets up a known phase,
 * attendance and points balance first.
 */
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/named_node.h"

namespace {

class RewardCampTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        // Choosing a camp and paging between the screens work only in this phase, so the tests
        // that check the refusal switch to phase 8 themselves.
        GameMode_SetPhase(REWARD_CAMP_PHASE);
        RewardCamp_ClearAttendance();
        Franchise_SetActiveTeam(Team(0));
        // This is the balance that Points() reads back, so the expected values below are 100 less
        // a camp's cost.
        Franchise_GetState()->goalPoints[0] = 100;
    }
    static int32_t Points() { return Goals_GetSlotPoints(0); }
    // Counts how often a text was shown. Recorded message ids carry their lowest bit set, so the
    // bit is added to the id before comparing; id 0x10 would be counted as 0x11.
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        for (uint32_t m : PopupScript().messages) n += m == (id | 1u) ? 1 : 0;
        return n;
    }
};

TEST_F(RewardCampTest, APlayerAttendsOnePlayerCampASeasonAndItRaisesItsRatings)
{
    PLAYER_RECORD* p = Player(0, 0);
    const REWARD_CAMP* camp = RewardCamp_Get(2);
    // A common start of 70 makes the outcome a plain sum: boosts[k] belongs to ratings[k], so a
    // boost of 3 would give 73.
    for (int32_t k = 0; k < camp->ratingCount; ++k) RosterPlayer_SetRatingById(p, camp->ratings[k], 70);
    RewardCamp_SetSelected(2);
    PopupScript_Start({2});
    RewardCamp_PickPlayer(Controller(), p);
    EXPECT_EQ(Points(), 100 - camp->cost);
    EXPECT_TRUE(RewardCamp_HasAttended(p));
    // The count must hold before the loop runs, because the loop reads a result row for every
    // rating of the camp.
    ASSERT_EQ(RewardCamp_CountResults(), camp->ratingCount);
    for (int32_t k = 0; k < camp->ratingCount; ++k) {
        EXPECT_EQ(RewardCamp_GetResult(k)->before, 70);
        EXPECT_EQ(RewardCamp_GetResult(k)->after, 70 + camp->boosts[k]);
        EXPECT_EQ(RosterPlayer_GetRatingById(p, camp->ratings[k]), 70 + camp->boosts[k]);
    }
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp_Results);
    PopupScript_Start({0});
    RewardCamp_PickPlayer(Controller(), p);
    EXPECT_EQ(Seen(CAMP_TEXT_ALREADY_ATTENDED), 1);
    EXPECT_EQ(Points(), 100 - camp->cost) << "the second attempt costs nothing";
}

TEST_F(RewardCampTest, TheTeamCampRaisesEveryBaseByOneWithinFiftyToNinetyNine)
{
    // The floor of 50 applies before the raise: 40 becomes 50 and then 51, whereas raising first
    // would give 41 and end at 50. The ceiling applies to the result, so 98 reaches 99 and 99
    // stays there.
    const struct {
        int32_t base, after;
    } cases[] = {{99, 99}, {40, 51}, {70, 71}, {98, 99}};
    for (int32_t k = 0; k < 4; ++k) RosterPlayer_SetRatingById(Player(0, k), REWARD_CAMP_TEAM_RATING, cases[k].base);
    RewardCamp_ApplyToTeam(Team(0), REWARD_CAMP_TEAM, nullptr);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(RosterPlayer_GetRawRating(Player(0, k), REWARD_CAMP_TEAM_RATING), cases[k].after) << "base " << cases[k].base;
    // The cost is taken once for the whole team, not once per player.
    EXPECT_EQ(Points(), 100 - RewardCamp_Get(REWARD_CAMP_TEAM)->cost);
    // The player who was already at 99 gets a row too, although his rating did not move.
    EXPECT_EQ(RewardCamp_CountResults(), PLAYERS) << "a row per player";
}

TEST_F(RewardCampTest, CampTwelveNeverTakesTheValueAboveFourHundred)
{
    // The expected values fit a five percent raise capped at 400: 380 gives 399, 381 would give
    // 400.05 and 400 would give 420. A value that starts above the cap, such as 1000, is brought
    // down to it.
    const struct {
        int32_t before, after;
    } cases[] = {{100, 105}, {380, 399}, {381, 400}, {400, 400}, {1000, 400}};
    for (const auto& c : cases) EXPECT_EQ(RewardCamp_ScaledValue(c.before), c.after) << c.before;
}

TEST_F(RewardCampTest, OutsidePhaseNineOrWithoutThePointsChoosingACampDoesNothing)
{
    Menu_Push(Controller(), &FranchiseMenu_RewardCamp);
    RewardCamp_SetSelected(0);
    // One condition fails at a time. Here the 100 points would be enough and only the phase is
    // wrong; afterwards the phase is right and 10 points are too few.
    GameMode_SetPhase(8);
    RewardCamp_Choose(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp);
    GameMode_SetPhase(REWARD_CAMP_PHASE);
    Franchise_GetState()->goalPoints[0] = 10;
    PopupScript_Start({0});
    RewardCamp_Choose(Controller());
    EXPECT_EQ(Seen(CAMP_TEXT_NOT_ENOUGH_POINTS), 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp);
    Franchise_GetState()->goalPoints[0] = 100;
    RewardCamp_Choose(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp_Player);
}

TEST_F(RewardCampTest, AClickOffEveryZoneChoosesTheCampAnArrowZonePagesAndAnyOtherZoneDoesNothing)
{
    Menu_Push(Controller(), &FranchiseMenu_RewardCamp);
    RewardCamp_SetSelected(0);
    NAMED_NODE other(u"camp_title_zone");
    Controller()->hovered.object = &other.node;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp) << "a zone that is no arrow does nothing";
    // With no hovered object the pointer counts as being off every zone, which chooses the camp
    // just as a confirm would.
    Controller()->hovered.object = nullptr;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp_Player) << "off every zone the camp is chosen";
    Menu_Pop(Controller());
    Menu_Push(Controller(), &FranchiseMenu_RewardCamp);
    NAMED_NODE arrow(kArrowPageBack);
    Controller()->hovered.object = &arrow.node;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    // The hovered object points into a local of this test, so it is cleared before that local goes
    // away.
    Controller()->hovered.object = nullptr;
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Goal) << "the page arrow turns to the goals";
}

TEST_F(RewardCampTest, TheComputerSkipsTheTeamCampAtAnAverageBaseOfSeventyFiveAndStopsBelowTheCheapestCamp)
{
    for (int32_t avg : {75, 60}) {
        // The first pass leaves players marked as attended, so the marks, ratings and points are
        // all set again to give the second average the same start.
        RewardCamp_ClearAttendance();
        for (int32_t k = 0; k < PLAYERS; ++k) RosterPlayer_SetRatingById(Player(0, k), REWARD_CAMP_TEAM_RATING, avg);
        Franchise_GetState()->goalPoints[0] = 80;
        RewardCamp_RunForComputer(nullptr);
        const int32_t base = RosterPlayer_GetRawRating(Player(0, 0), REWARD_CAMP_TEAM_RATING);
        // The limit itself counts as good enough: an average of exactly 75 gets no team camp,
        // while 60 gets one and every base moves to 61.
        if (avg == 75)
            EXPECT_EQ(base, 75) << "no team camp at an average of 75";
        else
            EXPECT_EQ(base, 61) << "a team camp below 75";
        bool everyone = true;
        for (int32_t k = 0; k < PLAYERS; ++k) everyone = everyone && RewardCamp_HasAttended(Player(0, k));
        EXPECT_TRUE(Points() < 25 || everyone) << "camps until the points fall below the cheapest or nobody is left";
    }
}

TEST_F(RewardCampTest, GoalProgressShowsThePointsEarnedAndAStateFromSaveDataOutsideItsRangeFallsBack)
{
    // Finds the first goal worth any points. The bound is tested before the lookup, so no goal
    // past the end is asked for, and the assertion stops the test if none was found.
    int32_t goal = 0;
    while (goal < GOAL_COUNT && Goals_GetPoints(goal) == 0) ++goal;
    ASSERT_LT(goal, GOAL_COUNT);
    Franchise_GetState()->goals[0][goal] = GOAL_OPEN;
    EXPECT_EQ(Goal_StateText(goal, Team(0)), (GOAL_TEXT_STATE_FIRST + 2u) | 1u);
    // 7 is no known state, so the unknown text is expected in place of an id counted on from the
    // first state text. A goal index of 40 gets the same answer.
    Franchise_GetState()->goals[0][goal] = 7;
    EXPECT_EQ(Goal_StateText(goal, Team(0)), GOAL_TEXT_STATE_UNKNOWN | 1u);
    EXPECT_EQ(Goal_StateText(40, Team(0)), GOAL_TEXT_STATE_UNKNOWN | 1u);
    Menu_Push(Controller(), &FranchiseMenu_Goal);
    GameMode_SetPhase(8);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Goal) << "outside phase 9 the paging does nothing";
    GameMode_SetPhase(REWARD_CAMP_PHASE);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_RewardCamp);
}

}  // namespace
