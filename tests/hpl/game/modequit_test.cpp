// Leaving a league mode through its quit: the menus back at the title under the quit screen, the
// mode cleared, the options of the snapshot the mode took, and the codes entered meanwhile kept.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/menu_fixture.h"

namespace {

class ModeQuit : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StandIn_Reset();
        root_ = Definition(u"Root");
        mode_ = Definition(u"ModeScreen");
        ASSERT_GE(Start(&root_), 0);
        GameSettings_Init();
        GameSettings_AllocSnapshot();
    }
    void TearDown() override
    {
        GameSettings_FreeSnapshot();
        GameSettings_Init();
        GameMode_Reset();
        StandIn_Reset();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root_{};
    MENU_DEFINITION mode_{};
};

TEST_F(ModeQuit, TheQuitKeepsACodeEnteredInTheModeAndGivesEveryOtherOptionBack)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->difficulty = 3;  // the user's own
    GameSettings_SnapshotOptions();
    // The mode's own options, and a code the user entered while it ran.
    s->difficulty = 0;
    s->quarterLength = 9;
    s->modeContext = 1;
    Cheats_SetUnlocked(4, 1);
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    Menu_Push(Controller(), &mode_);
    TEAM_RECORD modeTeam{};
    GameSettings_SetHomeTeam(&modeTeam);  // a team of the mode's own roster

    GameMode_QuitToMenu(Controller());
    EXPECT_EQ(s->difficulty, 3) << "the snapshot's options";
    EXPECT_EQ(s->quarterLength, 5);
    EXPECT_EQ(s->modeContext, 0);
    EXPECT_EQ(Cheats_IsUnlocked(4), 1) << "the code entered in the mode stays entered";
    EXPECT_EQ(GameSettings_HasSnapshot(), 0);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_NONE);
    EXPECT_EQ(Menu_GetMenuAtLevel(Controller(), 0), &TitlePage_Menu);
    EXPECT_EQ(Menu_GetTop(Controller()), &SlideOnNav_GameModeMenu_Quit);
    EXPECT_EQ(Controller()->baseLevel, 1);
    EXPECT_NE(GameSettings_GetHomeTeam(), &modeTeam) << "with no roster in the user's slot the default roster and its teams are back";

    // A second quit has no snapshot left: the defaults, and still the code.
    s->difficulty = 4;
    GameMode_QuitToMenu(Controller());
    EXPECT_EQ(s->difficulty, 1);
    EXPECT_EQ(Cheats_IsUnlocked(4), 1);
}

TEST_F(ModeQuit, TheLeagueModesQuitAlsoGivesUpThePlayoffsUserSlot)
{
    GameSettings_SnapshotOptions();
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    UserSlot_Set(GAMEREQUEST_PLAYOFFS_USER_SLOT, 3, 4, u"playoffs", u"Playoffs", 1);
    UserSlot_Set(2, 5, 6, u"user", u"User", 1);
    GameSettings_GetRecord()->userSlotSwitch = 1;
    ASSERT_NE(UserSlot_Activate(GAMEREQUEST_PLAYOFFS_USER_SLOT), 0);
    ASSERT_NE(UserSlot_Activate(2), 0);
    Menu_Push(Controller(), &mode_);
    LeagueMode_QuitToTitle(Controller());
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_NONE);
    EXPECT_EQ(Menu_GetMenuAtLevel(Controller(), 0), &TitlePage_Menu);
    EXPECT_EQ(Menu_GetTop(Controller()), &SlideOnNav_GameModeMenu_Quit);
    EXPECT_EQ(UserSlot_GetRecord(GAMEREQUEST_PLAYOFFS_USER_SLOT)->state, 0) << "the playoffs' slot is cleared";
    EXPECT_EQ(UserSlot_GetRecord(GAMEREQUEST_PLAYOFFS_USER_SLOT)->wordA, -1);
    EXPECT_EQ(UserSlot_GetRecord(2)->wordA, 5) << "the user's own slot stays";
    ASSERT_EQ(UserSlot_ActiveCount(), 1) << "the autosave pass no longer writes the playoffs' slot";
    EXPECT_EQ(UserSlot_ActiveSlot(0), 2);
    UserSlot_ClearActive();
    GameSettings_GetRecord()->userSlotSwitch = 0;
    UserSlot_ClearAll();
}

}  // namespace
