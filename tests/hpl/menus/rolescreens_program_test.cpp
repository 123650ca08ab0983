// The role screens in the program booted on the sample folder: a franchise of the sample league
// whose user opens the role list from the calendar; the pad opens a player's role overlay, steps
// his category, previews the morale change and applies it with one of the team's changes.
#include <gtest/gtest.h>

#include <string>

#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/portrait.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/rolescreens.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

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
    // The count lines of the list's layout: the team's players of each category and its minimum.
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the folder's \"franchise_assign_player_roles\" layout";
    const std::string starters = "Starters: " + std::to_string(Morale_CountRole(user, 0)) + " (at least 5)";
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "role_counts", "ROLE_COUNT0"), std::u16string(starters.begin(), starters.end()));
    // The selected player's card and row lines come from his front-end slot, the team's from its.
    {
        LAYOUT_INSTANCE* page = Menu_GetLayout(menu);
        const std::u16string first = RosterPlayer_GetGivenNameString(player);
        const std::u16string last = RosterPlayer_GetFamilyNameString(player);
        const std::u16string name = RosterPlayer_GetDisplayNameString(player);
        // The list's first row names him and his role; the card names him and his team.
        EXPECT_EQ(LayoutText_Field(menu, page, "role_list", "ROLE_ROW_NAME0"), last);
        EXPECT_FALSE(LayoutText_Field(menu, page, "role_list", "ROLE_ROW_ROLE0").empty()) << "his role";
        EXPECT_EQ(LayoutText_BoundField(menu, page, "role_player_card", "PLAYER_ATTR5"), first + u" " + last);
        EXPECT_FALSE(LayoutText_BoundField(menu, page, "role_player_card", "PLAYER_ATTR4").empty()) << "his team";
        EXPECT_FALSE(LayoutText_BoundField(menu, page, "role_player_card", "TEAM_ATTR0").empty()) << "the shown team";
        EXPECT_EQ(LayoutText_Field(menu, page, "role_list", "ROW_NAME"), u"Selected: " + name);
        // His portrait and the team's logos on the card's materials, shown when the sample has them.
        const LAYOUT_SCENE_ELEMENT* card = Layout_FindElement(page, Hash_Wide(u"role_player_card"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->scene, nullptr);
        const struct {
            const char16_t* material;
            bool found;
        } kMaterials[] = {{u"portrait_mat", Portrait_GetTexture(u"PORTRAIT", player) != nullptr},
                          {u"team_logo_mat", Logo_GetTeamLogoTexture(user) != nullptr}};
        for (const auto& m : kMaterials) {
            const MATERIAL* entry = Scene_FindEntryById(card->scene, Hash_Wide(m.material));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->layerMask, m.found ? 0xFFFFFFFFu : 0u) << "bound from its slot";
        }
        Press(menu, MENU_BUTTON_DOWN);
        PLAYER_RECORD* next = AssignRoles_GetRow(1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(LayoutText_Field(menu, page, "role_list", "ROW_NAME"), u"Selected: " + std::u16string(RosterPlayer_GetDisplayNameString(next)))
            << "the selection follows the cursor";
        Press(menu, MENU_BUTTON_UP);
    }

    PopupScript_Start({kOk, kOk, kOk});  // a refused category says why
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Role_ChangeRole);
    Press(menu, MENU_BUTTON_RIGHT);
    const int32_t chosen = ChangeRole_GetState()->category;
    EXPECT_NE(chosen, role) << "every category but the refused one is open to him";
    LAYOUT_INSTANCE* overlay = Menu_GetLayout(menu);
    ASSERT_NE(overlay, nullptr) << "the folder's \"change_role\" layout";
    EXPECT_EQ(LayoutText_Field(menu, overlay, "change_role_panel", "ROLE_OUTCOME"), u"") << "no outcome before the preview";
    EXPECT_EQ(LayoutText_Field(menu, overlay, "change_role_panel", "ROLE_CATEGORY"),
              LayoutText_Take(RoleClass_GetText(static_cast<uint32_t>(chosen))));
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(ChangeRole_GetState()->previewDone, 1);
    const int32_t morale = Morale_Get(player), outcome = ChangeRole_GetState()->previewMorale;
    const std::u16string name = RosterPlayer_GetDisplayNameString(player);
    EXPECT_EQ(LayoutText_Field(menu, overlay, "change_role_panel", "ROLE_OUTCOME"),
              name + (outcome > morale   ? u" will be happier in this role."
                      : outcome < morale ? u" will be less happy in this role."
                                         : u" does not mind this role."));
    EXPECT_EQ(LayoutText_Field(menu, overlay, "change_role_panel", "ROLE_PROMPT"), u"Make the change?");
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
