/*
 * Checks the rules behind the player development screens: what a challenge costs, which target it
 * sets, how points move when a practice is booked or cancelled, and what a practice leaves behind
 * in the game settings. The tests work on user slot 0 of the shared franchise state, either
 * through menu events or by calling the booking functions directly. Questions and notices are
 * answered by a popup script, which has to be started before the call that raises them. The last
 * test follows a practice from its start to its return, which happens when the development screen
 * is pushed again.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class DevelopmentTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        // Seven points and an empty book are the starting state that the later sums rely on.
        Franchise_GetState()->prospectPointsLeft[0] = 7;
        Franchise_GetState()->prospectPointsUsed[0] = 0;
        for (FRANCHISE_WORKOUT& e : Franchise_GetState()->workouts[0]) e = FRANCHISE_WORKOUT{};
    }
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        // Recorded ids have their lowest bit set, so the wanted id gets it too before the
        // comparison.
        for (uint32_t m : PopupScript().messages) n += m == (id | 1u) ? 1 : 0;
        return n;
    }
};

TEST_F(DevelopmentTest, TargetCurvesAreLinearBetweenTheirKeysAndFlatOutside)
{
    const struct {
        int32_t challenge;
        float rating;
        int32_t target;
    } cases[] = {
        {3, 40.0f, 300}, {3, 50.0f, 300}, {3, 55.0f, 350}, {3, 95.0f, 675}, {3, 120.0f, 700},
        {2, 65.0f, 95},  {0, 75.0f, 50},  {15, 70.0f, 0},  {-1, 70.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Development_GetTarget(c.challenge, c.rating), c.target) << c.challenge << " at " << c.rating;
    EXPECT_EQ(Development_GetCost(7), 4);
    EXPECT_EQ(Development_GetCost(20), 0) << "a challenge number from save data outside the table costs nothing";
    // The row is not simply the challenge number less two: the first row offers 2, but row 8
    // offers 14.
    EXPECT_EQ(Development_GetOfferedChallenge(8), 14);
}

TEST_F(DevelopmentTest, AChallengeCostingMoreThanThePointsCannotBeChosen)
{
    Franchise_GetState()->prospectPointsLeft[0] = 3;
    Menu_Push(Controller(), &FranchiseMenu_Development_New);
    for (int32_t i = 0; i < 5; ++i) Menu_SendEvent(Controller(), 0, MENU_EVENT_DOWN);  // challenge 7, cost 4
    PopupScript_Start({0});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Seen(DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS), 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Development_New);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_UP);  // challenge 6, cost 3
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Development_Player);
}

TEST_F(DevelopmentTest, CancellingGivesThePointsBackAndAPlayerIsBookedOnce)
{
    Development_SetChallenge(5);
    PopupScript_Start({DEVELOPMENT_ANSWER_CANCEL});
    // This call books and then asks what to do, and the scripted cancel undoes the booking, so all
    // 7 points are back.
    Development_ScheduleForPlayer(Controller(), Player(0, 0));
    EXPECT_EQ(Development_GetPointsLeft(0), 7);
    EXPECT_EQ(Development_GetPointsSpent(0), 0);
    // The same player can be booked again after a cancel. The result is the entry's index, or a
    // negative number when the booking is refused.
    const int32_t entry = Development_Schedule(Controller(), Player(0, 0));
    ASSERT_GE(entry, 0);
    EXPECT_EQ(Development_GetPointsLeft(0), 4);
    // The challenge number shares one word with the flags, so 5 is expected in the low bits beside
    // the two flag bits.
    EXPECT_EQ(Development_GetEntry(0, entry)->flags, 5u | DEVELOPMENT_FLAG_SCHEDULED | DEVELOPMENT_FLAG_IN_USE);
    PopupScript_Start({0});
    // The refusal must come before any payment: the points stay at 7 - 3 = 4.
    EXPECT_LT(Development_Schedule(Controller(), Player(0, 0)), 0);
    EXPECT_EQ(Seen(DEVELOPMENT_TEXT_ALREADY_SCHEDULED), 1);
    EXPECT_EQ(Development_GetPointsLeft(0), 4);
}

TEST_F(DevelopmentTest, AFullBookRefusesANewPracticeAndSpendsNothing)
{
    // Every entry is taken under id 999 rather than this player's, so the refusal comes from the
    // full book and not from the check for a player booked twice.
    for (FRANCHISE_WORKOUT& e : Franchise_GetState()->workouts[0]) {
        e.flags = DEVELOPMENT_FLAG_IN_USE;
        e.prospectId = 999;
    }
    Development_SetChallenge(4);
    PopupScript_Start({0});
    EXPECT_LT(Development_Schedule(Controller(), Player(0, 1)), 0);
    EXPECT_EQ(Seen(DEVELOPMENT_TEXT_BOOK_FULL), 1);
    EXPECT_EQ(Development_GetPointsLeft(0), 7);
}

// The practice's snapshot is taken with the practice's game type in it; the screen's return must
// not let the snapshot overwrite the game type it puts back.
TEST_F(DevelopmentTest, ReturnFromPracticeRestoresTheGameTypeAndTheOptions)
{
    // The settings are shared with other tests, so the original values are kept here and put back
    // at the end.
    const int32_t gameType = GameSettings_GetRecord()->gameType, quarter = GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH);
    GameSettings_AllocSnapshot();
    GameSettings_GetRecord()->gameType = 3;
    // Game type 3 and quarter length 9 are the values that the return has to bring back. Both are
    // set before the practice starts, because the practice takes its snapshot then.
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 9);
    Development_SetChallenge(4);
    Development_PractiseNow(nullptr, Player(0, 0));
    EXPECT_EQ(GameSettings_GetRecord()->gameType, DEVELOPMENT_GAME_TYPE);
    // Any value other than 9 would do: it shows that the later 9 was restored and not just left
    // alone.
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 2);  // the practice changes the rules
    // Pushing the screen is what runs the return from the practice, so the checks follow it
    // without a frame in between.
    Menu_Push(Controller(), &FranchiseMenu_Development_New);
    EXPECT_EQ(GameSettings_GetRecord()->gameType, 3) << "the game type from before the practice comes back";
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH), 9) << "the options come back from the snapshot";
    EXPECT_EQ(Development_IsPracticeFinished(), 0);
    GameSettings_FreeSnapshot();
    GameSettings_GetRecord()->gameType = gameType;
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, quarter);
}

}  // namespace
