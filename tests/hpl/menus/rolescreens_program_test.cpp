// The role screens in the program booted on the sample folder: a franchise of the sample league
// whose user opens the role list from the calendar; the pad opens a player's role overlay, steps
// his category, previews the morale change and applies it with one of the team's changes.
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/rolescreens.h"
#include "tests/support/franchise_program.h"

namespace {

constexpr int32_t kOk = 0;

class RoleScreensProgramTest : public FranchiseProgramTest {};

TEST_F(RoleScreensProgramTest, ThePadPreviewsARoleChangeAndThenAppliesItWithOneOfTheTeamsChanges)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    Morale_SetRoleChanges(user, 3);
    Menu_Push(menu, &FranchiseMenu_Calendar_DefaultMenu);
    Menu_Push(menu, &FranchiseMenu_AssignRoles);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(AssignRoles_GetShownTeam(), user);
    PLAYER_RECORD* player = AssignRoles_GetRow(0);
    ASSERT_NE(player, nullptr);
    const int32_t role = Morale_GetRole(player);

    PopupScript_Start({kOk, kOk, kOk});  // a refused category says why
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Role_ChangeRole);
    Press(menu, MENU_BUTTON_RIGHT);
    const int32_t chosen = ChangeRole_GetState()->category;
    EXPECT_NE(chosen, role) << "every category but the refused one is open to him";
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(ChangeRole_GetState()->previewDone, 1);
    EXPECT_EQ(Morale_GetRole(player), role) << "the first confirm only previews";
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Role_ChangeRole);
    const int32_t preview = ChangeRole_GetState()->previewMorale;
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_AssignRoles);
    EXPECT_EQ(Morale_GetRole(player), chosen);
    EXPECT_EQ(Morale_Get(player), preview);
    EXPECT_EQ(Morale_GetRoleChanges(user), 2);
}

}  // namespace
