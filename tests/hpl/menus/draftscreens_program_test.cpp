// The lottery and the live draft in the program booted on the sample folder: a franchise on the
// sample league in the off-season, whose season code opens the lottery and then the draft when the
// user keeps those steps; the pad reveals the lottery, the computer picks at its pace, the user
// team on the clock drafts a prospect from the board, and the computer finishes the draft.
#include <gtest/gtest.h>

#include "common/code/menus/quicknav.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "tests/support/draft_traits.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr int32_t kNo = 3, kYes = 2, kOk = 0;

class DraftScreensProgramTest : public FranchiseProgramTest {
protected:
    // A franchise of the sample league in its off-season with user team 1, the pool's free agents
    // as this year's class, the hub's place on the stack.
    void StartOffseason(MENU_CONTROLLER* menu)
    {
        TEAM_RECORD* user = StartFranchise(1);
        ASSERT_NE(user, nullptr);
        Franchise_SetActiveTeam(user);
        GameMode_SetPhase(4);
        Draft_OrderByStandings();  // as the season's end leaves it
        // The pool's free agents are this year's class.
        ProspectList_Reset();
        for (int32_t k = 0; Roster_GetPoolCount() > 0; ++k) {
            PLAYER_RECORD* p = Roster_GetPoolPlayer(0);
            Roster_RemovePoolPlayerAt(0);
            p->flags = static_cast<uint16_t>(p->flags | (1u << 4));
            ProspectList_Register(p, k);
        }
        Menu_Push(menu, &FranchiseMenu_Calendar_DefaultMenu);
    }
    static bool Saw(uint32_t id)
    {
        for (uint32_t m : PopupScript().messages)
            if (m == (id | 1u)) return true;
        return false;
    }
};

TEST_F(DraftScreensProgramTest, TheKeptLotteryStepRevealsTheOrderOnePickASecondAndTheButtonShowsAll)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    StartOffseason(menu);
    // The lottery step kept by the user opens the odds.
    PopupScript_Start({kNo});
    EXPECT_EQ(Offseason_DraftLottery(menu, 0), 0);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_DraftLottery_Odds);
    ASSERT_GE(ProspectList_CountAvailable(5), 3);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_DraftLottery_CountDown);
    for (int32_t i = 0; i < 65; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(DraftLottery_GetRevealed(), 1) << "one pick a second, from pick 14 up";
    EXPECT_EQ(DraftLottery_GetRowTeam(0), nullptr);
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(DraftLottery_GetRevealed(), DRAFT_LOTTERY_ROWS) << "the button shows the whole order";
    // The league's teams (the sample league has fewer than fourteen) all show.
    int32_t teams = 0, shown = 0;
    for (int32_t t = 0; t < 30; ++t) teams += GameMode_GetTeam(t) != nullptr ? 1 : 0;
    for (int32_t row = 0; row < DRAFT_LOTTERY_ROWS; ++row) shown += DraftLottery_GetRowTeam(row) != nullptr ? 1 : 0;
    EXPECT_EQ(shown, teams < DRAFT_LOTTERY_ROWS ? teams : int32_t(DRAFT_LOTTERY_ROWS));
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_DraftLottery_Results);
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(GameMode_GetPhase(), 5);
    ASSERT_EQ(Menu_GetTop(menu), FranchiseHub_ForPhase(GameMode_GetPhase())) << "back on the phase's hub";
}

TEST_F(DraftScreensProgramTest, TheKeptDraftStepRunsLiveThroughTheUserTeamsPickAndTheComputerFinishes)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    StartOffseason(menu);
    TEAM_RECORD* user = GameMode_GetTeam(1);
    // The draft: a computer team picks first, the user team second.
    GameMode_SetPhase(6);
    FRANCHISE_STATE* s = Franchise_GetState();
    const int32_t computer = GameMode_GetTeamIndex(GameMode_GetTeam(0));
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick)
            if (s->pickOwnership[0][round][pick][0] == 1) s->pickOwnership[0][round][pick][0] = static_cast<uint8_t>(computer);
    s->pickOwnership[0][0][0][0] = static_cast<uint8_t>(computer);
    s->pickOwnership[0][0][1][0] = 1;
    PopupScript_Start({kNo, kOk});  // keep the step; the on-the-clock notice
    EXPECT_EQ(Offseason_Draft(menu, 0), 0);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_DraftSummary);
    // The computer's pick waits for its 2.5 s; holding the alternate button makes it at once.
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 0);
    EXPECT_LT(Draft_GetClock(), DRAFT_CLOCK_START);
    Hold(MENU_BUTTON_ALTERNATE);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(GameFrame(menu));
    Hold(0);
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 1);
    EXPECT_EQ(QuickNav_IsOpen(menu), 1) << "the draft's bar opens over the board";
    QuickNav_Close(menu);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Draft) << "the user team is on the clock";
    EXPECT_TRUE(Saw(DRAFT_TEXT_ON_CLOCK));
    EXPECT_EQ(Franchise_GetActiveTeam(), user);

    Press(menu, MENU_BUTTON_DOWN);
    PLAYER_RECORD* chosen = DraftBoard_GetRow(DraftBoard_GetCursor());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(DraftBoard_GetCursor(), 1);
    // The question opens while the pad still holds the button: its first answer finds no new press.
    PopupScript_Start({kYes, kYes});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Draft_FindOverallPick(chosen), 2);
    EXPECT_EQ(chosen->team, user);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_DraftSummary);

    PopupScript_Start({kYes, kYes, kOk, kOk, kOk});
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_TRUE(Draft_IsOver()) << "every remaining pick in one frame";
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(GameMode_GetPhase(), 7);
    EXPECT_EQ(Menu_GetTop(menu), FranchiseHub_ForPhase(GameMode_GetPhase())) << "back on the phase's hub";
}

TEST_F(DraftScreensProgramTest, TheLotteryStepDrawsANewClassWhoseTraitsComeFromTheFoldersTables)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    GameMode_SetPhase(4);
    Draft_OrderByStandings();
    // The pool's free agents have left the game: their records are free for a class.
    ProspectList_Reset();
    int32_t freed = 0;
    while (Roster_GetPoolCount() > 0) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(0);
        Roster_RemovePoolPlayerAt(0);
        p->flags = 0;
        ++freed;
    }
    ASSERT_GT(freed, 0);
    DRAFT_TRAIT_VIEW view;
    ASSERT_TRUE(view.Read()) << "the folder's franchise package holds the trait tables";
    EXPECT_EQ(Offseason_DraftLottery(menu, 1), 1) << "the step handed to the computer";
    int32_t prospects = 0;
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        const PLAYER_RECORD* p = ProspectList_GetPlayer(i);
        if (p == nullptr) continue;
        ++prospects;
        view.ExpectWithinTables(p);
    }
    EXPECT_GT(prospects, 0);
    EXPECT_LE(prospects, freed);
}

}  // namespace
