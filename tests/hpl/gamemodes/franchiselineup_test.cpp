// The franchise's questions after a roster change and on leaving a job, answered through the real
// popups: the line-up question's four choices and when it is not asked, the job offers that open
// when a user leaves his team; and the season steps around them: the monthly morale note and a
// training camp that cannot wait on an empty pool.
#include <gtest/gtest.h>

#include "basketball/code/lineup.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/joboffers.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class FranchiseLineupTest : public TradeMenuTest {
protected:
    // The values are the answers given to PopupScript_Start, and stand for the choices of the
    // line-up question in the order edit, keep, computer, new player.
    enum : int32_t { EDIT = 1, KEEP = 2, AUTO = 3, SLOT = 4 };
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        // Each test begins with a filled line-up and complete minutes, so a shortage found later
        // is one the test made itself.
        Lineup_Reset(Team(0), 1);
        Lineup_DistributeMinutes(Team(0), 1, 1);
    }
    static int32_t Minutes(int32_t k) { return PlayerRec_GetField(Player(0, k), PLAYER_FIELD_MINUTES); }
};

TEST_F(FranchiseLineupTest, TheLineupQuestionOffersEditKeepTheComputerOrTheNewPlayer)
{
    TEAM_RECORD* team = Team(0);
    PLAYER_RECORD* bench = Player(0, 7);  // off the line-up
    ASSERT_FALSE(Lineup_IsStarter(team, bench));

    PopupScript_Start({KEEP});
    // Taking a starter's minutes makes the answer visible: had the line-up been rebuilt, he would
    // have been given minutes again.
    Lineup_ClearMinutes(Player(0, 0));
    Franchise_PromptLineup(team, Controller(), 0, bench);
    EXPECT_TRUE(Saw(FRANCHISE_TEXT_LINEUP_ASK));
    EXPECT_EQ(Minutes(0), 0) << "kept as it is";

    // The line-up is still short from the case before, so complete minutes afterwards show that
    // this answer filled them.
    PopupScript_Start({AUTO});
    Franchise_PromptLineup(team, Controller(), 0, bench);
    EXPECT_EQ(Lineup_MinutesAreComplete(team, 0), 1) << "the computer's line-up gives out the 240 minutes";

    // The computer's line-up may have started him: the new player is one it left on the bench.
    for (int32_t k = 0; k < PLAYERS && Lineup_IsStarter(team, bench); ++k) bench = Player(0, k);
    ASSERT_FALSE(Lineup_IsStarter(team, bench));
    // Works out beforehand who has to make room: the last starter, unless one plays the new man's
    // position. If several do, the last of them in the line-up is taken.
    PLAYER_RECORD* replaced = team->lineup[0][LINEUP_GROUP_SIZE - 1];
    for (PLAYER_RECORD* s : team->lineup[0])
        if (s != nullptr && s->position == bench->position) replaced = s;
    PopupScript_Start({SLOT});
    Franchise_PromptLineup(team, Controller(), 0, bench);
    EXPECT_TRUE(Lineup_IsStarter(team, bench)) << "the new player starts";
    EXPECT_FALSE(Lineup_IsStarter(team, replaced)) << "in place of the starter at his position";
    EXPECT_EQ(Lineup_MinutesAreComplete(team, 0), 1);

    PopupScript_Start({EDIT});
    // The request is cleared first, so that the 1 read below was set by this question.
    Franchise_SetSimStopRequest(0);
    // No new player is named this time, as after a change that brought nobody in.
    Franchise_PromptLineup(team, Controller(), 0, nullptr);
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamRotationMenu_Franchise) << "the franchise's line-up screen";
    EXPECT_EQ(Franchise_GetSimStopRequest(), 1) << "the days stop for the edit";

    // On the line-up screen itself nothing is asked.
    PopupScript_Start({KEEP});
    // Counting the messages before the call shows whether it asked anything. The edit screen is
    // still on top from the previous answer, and that is the condition under test.
    const size_t seen = PopupScript().messages.size();
    Franchise_PromptLineup(team, Controller(), 0, bench);
    EXPECT_EQ(PopupScript().messages.size(), seen);
    PopupScript_Stop();
}

TEST_F(FranchiseLineupTest, NoQuestionForAHandedOverLineupASigningThatKeepsItOrAShortRoster)
{
    TEAM_RECORD* team = Team(0);
    PopupScript_Start({KEEP, KEEP, KEEP});
    // The setting is kept per user slot; 1 gives slot 0's line-up to the computer. It is set back
    // to 0 below, or the later cases would never reach the question.
    Franchise_SetSetting(FRANCHISE_SETTING_LINEUP, 0, 1);
    Lineup_ClearMinutes(Player(0, 0));
    Franchise_PromptLineup(team, Controller(), 0, Player(0, 7));
    EXPECT_TRUE(PopupScript().messages.empty()) << "the computer decides the line-up";
    EXPECT_EQ(Lineup_MinutesAreComplete(team, 0), 1) << "and rebuilds it";
    Franchise_SetSetting(FRANCHISE_SETTING_LINEUP, 0, 0);

    // The third argument is 1 for a signing. The minutes are complete here because the handed-over
    // case has just rebuilt them, so the order of these cases matters.
    Franchise_PromptLineup(team, Controller(), 1, Player(0, 7));
    EXPECT_TRUE(PopupScript().messages.empty()) << "a signing leaves a complete line-up alone";
    Lineup_ClearMinutes(Player(0, 0));
    Franchise_PromptLineup(team, Controller(), 1, Player(0, 7));
    EXPECT_TRUE(Saw(FRANCHISE_TEXT_LINEUP_ASK)) << "but not one that is short of minutes";

    // The question seen above would otherwise still be found by the check that it was not asked.
    PopupScript().messages.clear();
    // Only the count is lowered; the player pointers stay in the team, so putting the count back
    // restores the full roster.
    team->playerCount = 4;
    Franchise_PromptLineup(team, Controller(), 0, nullptr);
    EXPECT_TRUE(Saw(FRANCHISE_TEXT_NEEDS_PLAYERS)) << "four players: the team needs more";
    EXPECT_FALSE(Saw(FRANCHISE_TEXT_LINEUP_ASK));
    team->playerCount = PLAYERS;
    PopupScript_Stop();
}

TEST_F(FranchiseLineupTest, LeavingTheJobOpensTheJobOffersAndLetsTheManagerGo)
{
    TEAM_RECORD* team = Team(0);
    STAFF_RECORD* gm = RosterTeam_FindStaff(team, 5, 0);
    ASSERT_NE(gm, nullptr);
    // A screen is put on the stack first, so that opening the offers above it and opening them in
    // its place can be told apart.
    Menu_Push(Controller(), &TeamRotationMenu);
    PopupScript_Start({0});
    Franchise_LeaveJob(Controller(), team, 0);
    EXPECT_TRUE(Saw(FRANCHISE_TEXT_LEFT_JOB));
    EXPECT_EQ(Menu_GetTop(Controller()), &JobOffersReplacementMenu);
    // The manager is moved, not lost: the team no longer has him, and the franchise state holds
    // the same record that was found before.
    EXPECT_EQ(RosterTeam_FindStaff(team, 5, 0), nullptr) << "the user's manager leaves the team with him";
    EXPECT_EQ(Franchise_GetState()->generalManager, gm);
    EXPECT_EQ(Franchise_GetState()->slots[0][0].seasonLeft, GameMode_GetSeasonNumber());

    // Closing the offers brings the first screen back to the top, ready for the second case to
    // replace it.
    Menu_Pop(Controller());
    PopupScript_Start({0});
    Franchise_LeaveJob(Controller(), team, 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &JobOffersReplacementMenu) << "in place of the screen on top";
    Menu_Pop(Controller());
    // With the last argument 1 the offers took the screen's place, so closing them does not lead
    // back to it.
    EXPECT_NE(Menu_GetTop(Controller()), &TeamRotationMenu);
    PopupScript_Stop();
}

TEST_F(FranchiseLineupTest, TheMonthNotesEveryPlayersMoraleInTheSeason)
{
    // The nine players get 40, 45 and so on up to 80, so a note stored for the wrong player shows.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) Player(t, k)->word28 = static_cast<uint16_t>(40 + 5 * k);
    Player(0, 1)->byte31 = 0x80;  // the field's other bit stays
    // The offseason call comes first, while the notes are still 0; after the season's call a zero
    // could no longer be expected.
    GameMode_SetPhase(5);
    FranchiseEvent_Monthly(Date_Make(2009, 11, 1, 0, 0), 2, nullptr);
    EXPECT_EQ(Morale_GetLastMonth(Player(0, 3)), 0) << "the offseason notes nothing";
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    // Date and parameter are the same as in the first call, so the phase alone makes the
    // difference.
    FranchiseEvent_Monthly(Date_Make(2009, 11, 1, 0, 0), 2, nullptr);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t k = 0; k < PLAYERS; ++k) EXPECT_EQ(Morale_GetLastMonth(Player(t, k)), 40 + 5 * k) << t << "," << k;
    EXPECT_EQ(Player(0, 1)->byte31 & 0x80, 0x80);
}

TEST_F(FranchiseLineupTest, ATrainingCampWaitsOnAShortUserRosterOnlyWhileThePoolHasPlayers)
{
    // Both conditions are needed for the case: a roster below twelve would make the camp wait, and
    // an empty pool takes away the reason for waiting.
    ASSERT_LT(Franchise_GetTeamPlayerCount(Team(0)), 12);
    ASSERT_EQ(Roster_GetPoolCount(), 0);
    GameMode_SetPhase(10);
    // A result of 1 lets the days go on, and the step moves the phase from 10 to 11 by itself.
    EXPECT_EQ(FranchiseEvent_TrainingCamp(Date_Make(2009, 9, 28, 0, 0), 0, nullptr), 1)
        << "nobody left to sign: the season goes on short";
    EXPECT_EQ(GameMode_GetPhase(), 11) << "the preseason";
}

}  // namespace
