// The roster screens in the program booted on the sample folder: the roster bar's rosters entry
// opens the team rosters, the header steps past the last team to the free-agent pool and on to
// team 0; a release from a team of thirteen healthy players goes through and the next is refused;
// a pool player signed to a full team turns into an exchange; leaving marks the user slot so the
// roster is saved, and the saved roster holds the change.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/franchise_program.h"

namespace {

constexpr int32_t kYes = 2;

class RosterScreensProgramTest : public FranchiseProgramTest {
protected:
    static void Send(MENU_CONTROLLER* menu, int32_t event) { Menu_SendEvent(menu, 0, event); }
    // Leaves exactly `healthy` players of the team without an injury.
    static void KeepHealthy(TEAM_RECORD* team, int32_t healthy)
    {
        for (int32_t i = 0; i < team->playerCount; ++i) {
            team->players[i]->injuryType = i < healthy ? 0 : 1;
            team->players[i]->injuryDays = i < healthy ? 0 : 30;
        }
    }
};

TEST_F(RosterScreensProgramTest, ReleaseSignAndLeaveReachTheSavedRoster)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GameMode_SetType(LEAGUE_MODE_NONE);
    GameSettings_GetRecord()->userSlotSwitch = 1;  // the user's saves are on
    UserSlot_SetState(2, 0);

    const MENU_DEFINITION* rosters = SlideOnNav_RosterMenu.entries[0].target;
    ASSERT_EQ(rosters, &RosterMenu_TeamRostersMenu) << "the roster bar's first entry";
    Menu_Push(menu, rosters);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &RosterMenu_TeamRostersMenu);
    RosterBrowseState* s = RosterBrowse_GetState();
    ASSERT_EQ(s->mode, ROSTER_MODE_FRONT_END);
    ASSERT_GE(s->teamCount, 2);

    for (int32_t i = 0; i < s->teamCount; ++i) Send(menu, MENU_EVENT_INCREASE);
    EXPECT_TRUE(RosterBrowse_IsPool()) << "past the last team: the free-agent pool";
    Send(menu, MENU_EVENT_INCREASE);
    ASSERT_EQ(s->cursor, 0) << "and on to team 0";

    TEAM_RECORD* team = RosterBrowse_GetShownTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_GE(team->playerCount, 13);
    KeepHealthy(team, 13);
    const int32_t before = team->playerCount;
    PLAYER_RECORD* released = team->players[0];
    s->row = 0;
    PopupScript_Start({ROSTER_ACTION_RELEASE});
    Send(menu, MENU_EVENT_CONFIRM);
    PopupScript_Stop();
    ASSERT_EQ(team->playerCount, before - 1);
    ASSERT_TRUE(Roster_IsInPool(released));
    PLAYER_RECORD* kept = team->players[0];
    PopupScript_Start({ROSTER_ACTION_RELEASE, 0});
    Send(menu, MENU_EVENT_CONFIRM);
    PopupScript_Stop();
    EXPECT_TRUE(RosterTeam_HasPlayer(team, kept)) << "twelve healthy players: refused";

    // The released player signed to a full team becomes an exchange.
    TEAM_RECORD* full = RosterBrowse_GetTeam(1);
    ASSERT_NE(full, nullptr);
    while (full->playerCount < ROSTER_FULL && Roster_GetPoolCount() > 1) {
        PLAYER_RECORD* extra = Roster_GetPoolPlayer(0) == released ? Roster_GetPoolPlayer(1) : Roster_GetPoolPlayer(0);
        Roster_RemovePoolPlayer(extra);
        RosterTeam_AddPlayer(full, extra);
    }
    ASSERT_GE(full->playerCount, ROSTER_FULL);
    RosterHeader_SetCursor(s->teamCount);
    for (int32_t r = 0; r < RosterRows_Count(0); ++r)
        if (RosterRows_Get(0, r) == released) s->row = r;
    ASSERT_EQ(RosterBrowse_GetSelectedPlayer(), released);
    PopupScript_Start({ROSTER_ACTION_MOVE});
    Send(menu, MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(menu), &RosterMenu_SelectTeam);
    for (int32_t r = 0; r < RosterTargets_Count(); ++r)
        if (RosterTargets_Get(r) == full) s->targetRow = r;
    PopupScript_Start({kYes});
    Send(menu, MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(menu), &RosterMenu_Trade_SelectPlayer);
    PLAYER_RECORD* leaving = full->players[0];
    PopupScript_Start({kYes});
    Send(menu, MENU_EVENT_CONFIRM);
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &RosterMenu_TeamRostersMenu);
    EXPECT_TRUE(RosterTeam_HasPlayer(full, released));
    EXPECT_TRUE(Roster_IsInPool(leaving));

    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_NE(Menu_GetTop(menu), &RosterMenu_TeamRostersMenu);
    EXPECT_EQ(UserSlot_GetState(2), 1) << "leaving after a change asks for the roster to be saved";

    const int32_t fullIndex = Roster_GetTeamIndex(full);
    const int32_t releasedIndex = Roster_GetPlayerIndex(released);
    std::vector<uint8_t> block(Roster_GetSnapshotSize());
    ASSERT_GT(Roster_SaveSnapshot(block.data()), 0u);
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);
    EXPECT_TRUE(RosterTeam_HasPlayer(Roster_GetTeam(fullIndex), Roster_GetPlayer(releasedIndex)))
        << "the saved roster holds the signing";
}

}  // namespace
