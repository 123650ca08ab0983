// Situation play through the program booted on the sample folder: the set-up screen over the title
// takes its moment, its confirm hands over to the situation team select, and that screen's start
// loads a game that begins at the moment.
#include <gtest/gtest.h>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/teamselectoptions.h"
#include "tests/support/quick_game.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;  // not sampled from a pad

// The set-up words are written on one screen and read back from the loaded game's state, so the
// test covers the whole way between them.
class SituationProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QuickGame_TearDown(program, {kSlot});
        // The set-up values live outside the program object, and the test begins by expecting the
        // defaults, so they are put back after each run.
        Situation_SetDefaults();
    }
    // Reads the points column of row 0 in the side's game record. The record is used unchecked, so
    // this is called after the game is known to be loaded.
    static int32_t Points(TEAM_AI_RECORD* side) { return GameStats_GetTeamRecord(side)->common.rows[0][STAT_LINE_POINTS]; }
    SAMPLE_PROGRAM program;
};

TEST_F(SituationProgramTest, TheMomentSetUpIsWhereTheLoadedGameBegins)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Profile_Create(0, u"Tester", 0, 0);
    Menu_Push(menu, &GameModeMenu_SituationMenu);
    GameFrame(menu);
    GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &GameModeMenu_SituationMenu);
    EXPECT_EQ(TeamSelectOptions_Word(SituationPossession), SITUATION_JUMP_BALL) << "the screen's defaults";
    // The two scores differ so that swapped sides would fail the checks at the end.
    TeamSelectOptions_SetWord(SituationHomeScore, 71);
    TeamSelectOptions_SetWord(SituationAwayScore, 69);
    // Differs from the jump ball default asserted above, so the offence check can't pass on an
    // untouched value.
    TeamSelectOptions_SetWord(SituationPossession, SITUATION_HOME_THROW_IN);
    TeamSelectOptions_SetWord(SituationValue12C, 2);
    TeamSelectOptions_SetWord(SituationAwayTimeoutsA, 3);
    TeamSelectOptions_SetWord(SituationPeriod, 3);
    TeamSelectOptions_SetFloat(SituationGameClock, 95.0f);
    TeamSelectOptions_SetFloat(SituationShotClock, 14.0f);
    QuickGame_Press(menu, kSlot, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_SituationMenu; ++i) GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_SituationMenu);
    EXPECT_EQ(GameSettings_GetGameType(), 9);
    // Nothing is checked during these forty frames; a screen that went wrong shows in the
    // assertion after the press.
    for (int32_t i = 0; i < 40; ++i) GameFrame(menu);
    QuickGame_Press(menu, kSlot, MENU_BUTTON_SELECT);
    // No frame is run by the test between the press and this check, so the game must be on top
    // when QuickGame_Press returns.
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_TRUE(Game_IsLoaded());
    for (int32_t i = 0; i < 10; ++i) GameFrame(menu);
    const GAME_STATE* g = Game_GetState();
    EXPECT_EQ(Points(TeamAI_GetHomeRecord()), 71);
    EXPECT_EQ(Points(TeamAI_GetAwayRecord()), 69);
    EXPECT_EQ(g->offence, TeamAI_GetHomeRecord()) << "the home side's throw-in";
    EXPECT_EQ(g->period, 3);
    // The clocks may have run during the ten frames, so ranges are checked: a game clock of 94.8
    // passes, while 96 or 90 fails. The shot clock likewise may lose less than four seconds from
    // 14.
    EXPECT_LE(Game_GetGameClock(), 95.0f);
    EXPECT_GT(Game_GetGameClock(), 90.0f);
    EXPECT_LE(g->shotClock.time, 14.0f);
    EXPECT_GT(g->shotClock.time, 10.0f);
    EXPECT_EQ(TeamGame_GetFullTimeouts(TeamGame_GetAway()), 3);
}

}  // namespace
