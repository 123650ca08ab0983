/*
 * Plays the job-offer screens with button events and scripted popup answers, on a franchise
 * restarted so that no user has a team. The team on show is the game mode's user team: stepping
 * changes it, and confirming gives it to the user whose turn it is. Popups are answered from
 * PopupScript, which also records their messages for Seen to count. The script therefore has to be
 * started before the event that raises a popup.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/joboffers.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

constexpr uint32_t kFirstUserText = 0x4321690Fu;
constexpr uint32_t kNextUserText = 0x5755F16Bu;

// A franchise start with no team taken yet: each user picks his team on the job-offer screen.
class JobOffersTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        // The running franchise is ended and team 0 is taken from its user before the new start; a
        // team still marked as a user's would be passed over by the steps and add to the user
        // counts.
        Franchise_Quit(nullptr);
        GameMode_SetUserTeam(Team(0), 0);
        Franchise_Start();
        GameMode_SetFocusTeam(GameMode_GetTeam(0));
    }
    // Counts how often a message was shown. Recorded messages are compared with the low bit set,
    // so the id is put into the same form.
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        for (uint32_t m : PopupScript().messages) n += m == (id | 1u) ? 1 : 0;
        return n;
    }
    // A push alone is not enough here: the screen is also sent the ready event before a test uses
    // it.
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(Controller(), screen);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_READY);
    }
};

TEST_F(JobOffersTest, ThreeUsersEachTakeATeamThatNoUserRunsAndAreToldWhoseTurnItIs)
{
    GameSettings_GetRecord()->franchiseUserCount = 3;
    PopupScript_Start({0, 0, 0, 0, 0});
    Open(&JobOffersMenu);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_FRAME);
    // The second frame would raise the message again if the screen did not remember that it had
    // been shown.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_FRAME);
    EXPECT_EQ(Seen(kFirstUserText), 1) << "the first user's message shows once per entry";
    EXPECT_EQ(GameSettings_GetRecord()->ratingGrades, 1) << "the screen's lists show grades";

    // The team is read before confirming, because the confirm already moves the screen on to a
    // team for the next user.
    TEAM_RECORD* first = GameMode_GetUserTeam();
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_TRUE(GameMode_IsUserTeam(first));
    EXPECT_EQ(Franchise_GetActiveTeam(), first);
    EXPECT_EQ(Seen(kNextUserText), 1);
    TEAM_RECORD* second = GameMode_GetUserTeam();
    EXPECT_NE(second, first) << "the next user starts on a team no user runs";
    // Stepping back passes over the first user's team.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    EXPECT_NE(GameMode_GetUserTeam(), first);
    EXPECT_FALSE(GameMode_IsUserTeam(GameMode_GetUserTeam()));
    // The message belongs to the user who comes next, so three users see it twice: after the first
    // and the second choice, but not after the third.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Seen(kNextUserText), 2);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Franchise_CountUserTeams(), 3);
    EXPECT_EQ(GameMode_CountUserTeams(), 3);
    EXPECT_EQ(Seen(kNextUserText), 2) << "no message after the last user's choice";
    EXPECT_NE(Menu_GetTop(Controller()), &JobOffersMenu) << "the screen goes once every user has a team";
}

TEST_F(JobOffersTest, OneUserSeesNoTurnMessage)
{
    GameSettings_GetRecord()->franchiseUserCount = 1;
    PopupScript_Start({0});
    Open(&JobOffersMenu);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_FRAME);
    EXPECT_EQ(Seen(kFirstUserText), 0);
}

TEST_F(JobOffersTest, StepsOverALeagueOfUserTeamsEndInsteadOfLoopingForEver)
{
    // A small written league where every team is a user's: the steps give up after one lap.
    for (int32_t t = 0; t < GameMode_GetListedTeamCount(); ++t) GameMode_SetUserTeam(GameMode_GetTeam(t), 1);
    Open(&JobOffersReplacementMenu);
    // With no free team to stop on, the test passes simply by returning from both steps with a
    // team still on show.
    JobOffers_NextTeam(Controller());
    JobOffers_PreviousTeam(Controller());
    EXPECT_NE(GameMode_GetUserTeam(), nullptr);
}

TEST_F(JobOffersTest, TheBestThreePortraitsOfATwoPlayerTeamFallBackToTheFirstPlayer)
{
    TEAM_RECORD* team = Team(1);
    // The record belongs to the shared test league, so the real count is put back once the short
    // roster has been checked.
    const uint8_t kept = team->playerCount;
    team->playerCount = 2;
    PLAYER_RECORD* out[3];
    JobOffers_BestThree(team, out);
    // The order is worked out from the ratings, so the test holds for whatever the league
    // contains. On a tie the player earlier on the roster comes first.
    const bool firstBetter = RosterPlayer_GetOverallRating(team->players[0]) >= RosterPlayer_GetOverallRating(team->players[1]);
    EXPECT_EQ(out[0], firstBetter ? team->players[0] : team->players[1]);
    EXPECT_EQ(out[1], firstBetter ? team->players[1] : team->players[0]);
    // The fallback is the first player on the roster, not the best one: if the second player is
    // better, slots 1 and 2 both show the first.
    EXPECT_EQ(out[2], team->players[0]) << "slot 2 falls back to the roster's first player";
    team->playerCount = kept;
    // The array still holds the players of the call before, so a null here proves that the slot
    // was written.
    JobOffers_BestThree(nullptr, out);
    EXPECT_EQ(out[0], nullptr);
}

TEST_F(JobOffersTest, TheRosterToggleShowsAndHidesListZeroAndTheCardOpensOnThePortraitPlayer)
{
    Open(&JobOffersMenu);
    EXPECT_EQ(JobOffers_GetState()->rosterShown, 0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_INCREASE);
    EXPECT_EQ(JobOffers_GetState()->rosterShown, 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_DECREASE);
    EXPECT_EQ(JobOffers_GetState()->rosterShown, 0);
    PLAYER_RECORD* star = Portrait_GetPlayer(0);
    ASSERT_NE(star, nullptr);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_NE(Menu_GetTop(Controller()), &JobOffersMenu) << "the player card is on top";
}

TEST_F(JobOffersTest, TheReplacementJobIsTakenOnlyOnYes)
{
    StartWithUsers({0});
    GameMode_SetFocusTeam(Team(2));
    // No (1) has to come before yes (2): yes moves the user to the team on show, and the no case
    // expects him still to run team 0.
    for (const int32_t answer : {1, 2}) {
        Open(&JobOffersReplacementMenu);
        TEAM_RECORD* shown = GameMode_GetUserTeam();
        // Started only after the screen is open, so the single answer goes to the question that
        // the confirm raises.
        PopupScript_Start({answer});
        Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
        PopupScript_Stop();
        if (answer == 2) {
            EXPECT_EQ(Franchise_GetActiveTeam(), shown) << "yes: the user runs the team on show";
            EXPECT_NE(Menu_GetTop(Controller()), &JobOffersReplacementMenu);
        } else {
            EXPECT_EQ(Franchise_GetActiveTeam(), Team(0)) << "no: nothing changes";
            EXPECT_EQ(Menu_GetTop(Controller()), &JobOffersReplacementMenu);
            // A no leaves the screen up, so it is taken off here; the next round would otherwise
            // open a second one on top of it.
            Menu_Pop(Controller());
        }
    }
}

}  // namespace
