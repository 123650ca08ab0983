// The prospect card through the program booted on the sample folder: a franchise of the sample
// league, the prospects screen pushed over the title, the pad's card button opens the card of the
// selected prospect, laid out by the game's "prospect_card" layout, and back returns to the list.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/prospectscreens.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class ProspectCardProgramTest : public FranchiseProgramTest {};

std::u16string FieldText(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* field)
{
    return LayoutText_Field(menu, layout, "prospect_card", field);
}

TEST_F(ProspectCardProgramTest, TheCardButtonOpensTheSelectedProspectsCardAndBackReturns)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(StartFranchise(0), nullptr);
    TEAM_RECORD* from = GameMode_GetTeam(1);
    ASSERT_NE(from, nullptr);
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(from);
    ASSERT_NE(p, nullptr);
    RosterTeam_RemovePlayer(from, p);
    PlayerRec_SetTeam(p, nullptr);
    ProspectList_Reset();
    ProspectList_Register(p, 0);

    Menu_Push(menu, &FranchiseMenu_Scout_Prospects);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_Prospects);
    // The list's set-up ranks the board (the only prospect is in the top five); the tier is set after it.
    ProspectList_GetEntry(0)->tier = 1;
    Press(menu, MENU_BUTTON_8000);
    ASSERT_EQ(Menu_GetTop(menu), &ProspectCardMenu) << "outside the draft the plain card";
    EXPECT_EQ(ProspectCard_GetState()->prospect, ProspectList_GetEntry(0));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"prospect_card\" layout";
    EXPECT_EQ(FieldText(menu, layout, "HEADER0"), u"Scouting report");
    EXPECT_EQ(FieldText(menu, layout, "LABEL3"), u"Outside shooting");
    EXPECT_EQ(FieldText(menu, layout, "GRADE1"), u"Not scouted yet") << "the second row waits for the second report";
    EXPECT_EQ(FieldText(menu, layout, "PAGEROW0"), u"Projection: Lottery");
    EXPECT_EQ(FieldText(menu, layout, "PAGEROW2"), u"Scouting reports: 0");

    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(FieldText(menu, layout, "HEADER0"), u"Strengths") << "the next page";
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_Prospects) << "back returns to the list";
}

}  // namespace
