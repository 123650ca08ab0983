// The scouting screens in the program booted on the sample folder: a franchise of the sample
// league in its regular season; the scouting page shows the slot's points from its layout, and the
// pad sends a scout from the prospect board to a prospect, whose card then tells where he is.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/scoutingscreens.h"
#include "tests/support/franchise_program.h"
#include "tests/support/popup_script.h"
#include "hpl/code/menus/webportal.h"
#include "tests/support/layout_text.h"
#include "tests/support/macro_bank.h"
#include "tests/support/menu_cues.h"

namespace {

constexpr int32_t kRegularSeason = 12;

class ScoutingScreensProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        ProspectList_Reset();
        FranchiseProgramTest::TearDown();
    }
    // The pool's first free agents are the coming class.
    static void RegisterClass(int32_t count)
    {
        ProspectList_Reset();
        for (int32_t k = 0; k < count && Roster_GetPoolCount() > 0; ++k) {
            PLAYER_RECORD* p = Roster_GetPoolPlayer(0);
            Roster_RemovePoolPlayerAt(0);
            ProspectList_Register(p, k);
        }
    }
};

TEST_F(ScoutingScreensProgramTest, TheScoutsCardsTellWhoIsFreeAndWhereTheSentScoutIs)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(kRegularSeason);
    RegisterClass(3);
    ASSERT_GE(ProspectScreen_CountRows(), 2);
    // The scouting page's points come from its layout.
    Menu_Push(menu, &FranchiseMenu_Calendar_DefaultMenu);
    Menu_Push(menu, &FranchiseMenu_PlayerScouting);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* page = Menu_GetLayout(menu);
    ASSERT_NE(page, nullptr) << "the folder's \"team_goals\" layout";
    const std::string points = std::to_string(Scouting_GetTrips(Franchise_GetUserSlotOfTeam(user)));
    EXPECT_EQ(LayoutText_Field(menu, page, "scouting_points", "SCOUT_POINTS0"), std::u16string(points.begin(), points.end()));
    EXPECT_EQ(LayoutText_Field(menu, page, "scouting_points", "SCOUT_POINTS1"), u"Scouting points");
    Menu_Pop(menu);

    Menu_Push(menu, &FranchiseMenu_Scout_ProspectBoard);
    ASSERT_TRUE(GameFrame(menu));
    PLAYER_RECORD* prospect = ProspectScreen_GetRow(0)->player;
    // The sample league's teams have no scouts: the cards say so, and no scout can be assigned.
    ASSERT_EQ(RosterTeam_FindStaff(user, SCOUT_ROLE, 0), nullptr);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ScoutAvailability);
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the folder's \"scout_availability\" layout";
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "scout_card0", "SCOUT_NAME"), u"No scout");
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), "scout_card0", "SCOUT_LINE1"), u"");
    EXPECT_FALSE(ScoutAvailability_IsCursorShown());
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_ScoutAvailability) << "confirm does nothing";
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_ProspectBoard);

    // The team hires a free member of the league's staff as its scout.
    STAFF_RECORD* hired = nullptr;
    for (int32_t i = 0; i < Roster_GetRecord68Count() && hired == nullptr; ++i)
        if (STAFF_RECORD* c = Roster_GetRecord68(i); c != nullptr && c->teamId == 0xFFFFu) hired = c;
    ASSERT_NE(hired, nullptr) << "the sample league has staff without a team";
    hired->role = SCOUT_ROLE;
    const STAFF_OFFER offer{hired, user, 0, SCOUT_ROLE, 1};
    Staff_Hire(&offer, nullptr);
    const int32_t scout = 0;
    ASSERT_TRUE(ScoutTrip_IsScoutFree(scout));
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ScoutAvailability);
    LAYOUT_INSTANCE* cards = Menu_GetLayout(menu);
    const std::string card = "scout_card0";
    EXPECT_EQ(ScoutAvailability_GetSelected(), scout) << "the first free scout is selected";
    EXPECT_TRUE(ScoutAvailability_IsCursorShown());
    EXPECT_EQ(LayoutText_Field(menu, cards, card.c_str(), "SCOUT_LINE1"), u"Available");
    EXPECT_EQ(LayoutText_Field(menu, cards, card.c_str(), "SCOUT_LINE2"), u"");
    EXPECT_EQ(LayoutText_Field(menu, cards, card.c_str(), "SCOUT_LABEL0"), u"Skill");
    EXPECT_EQ(LayoutText_Field(menu, cards, card.c_str(), "SCOUT_NAME"), LayoutText_Take(Staff_GetFullNameText(hired)));
    EXPECT_EQ(LayoutText_Field(menu, cards, "scout_card1", "SCOUT_NAME"), u"No scout");

    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_ProspectBoard) << "the assignment leaves for the board";
    ASSERT_EQ(ScoutAvailability_GetTrip(scout)->prospect, ProspectList_FindIndex(prospect));
    // The card of the scout on his way names the prospect and the days until he is back.
    Press(menu, MENU_BUTTON_DOWN);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ScoutAvailability);
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), card.c_str(), "SCOUT_LINE1"), u"On assignment");
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), card.c_str(), "SCOUT_LINE2"),
              std::u16string(RosterPlayer_GetDisplayNameString(prospect)));
    EXPECT_EQ(LayoutText_Field(menu, Menu_GetLayout(menu), card.c_str(), "SCOUT_LINE3"), u"7 days");
}

// The scouting page and the prospect lists play the scouting cue as they are entered, the
// scouts' screen its own; the page shows the active team's lines; the prospect lists wear the web
// portal's header with their own title, which no other page of their layout shows.
TEST_F(ScoutingScreensProgramTest, ThePagesPlayTheirCuesShowTheTeamAndWearThePortalHeader)
{
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK bank{{SilentMacro(SCOUTING_CUE_PROSPECTS, 2, 10.0f), SilentMacro(SCOUTING_CUE_SCOUT_STATUS, 2, 10.0f)}};
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(bank.ok);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(kRegularSeason);
    RegisterClass(3);
    MENU_CUE_BANK::Clear();

    Menu_Push(menu, &FranchiseMenu_Calendar_DefaultMenu);
    Menu_Push(menu, &FranchiseMenu_PlayerScouting);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(MENU_CUE_BANK::Plays(SCOUTING_CUE_PROSPECTS), 1u);
    LAYOUT_INSTANCE* page = Menu_GetLayout(menu);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(LayoutText_BoundField(menu, page, "team_attributes", "TEAM_ATTR0"), LayoutText_Take(RosterTeam_GetNameText1(user)))
        << "the active team's city";
    for (const char* field : {"TEAM_ATTR1", "TEAM_ATTR2"})
        EXPECT_FALSE(LayoutText_BoundField(menu, page, "team_attributes", field).empty()) << field;
    EXPECT_EQ(LayoutText_BoundField(menu, page, "team_attributes", "TEAM_ATTR3").rfind(u"Wins: ", 0), 0u);
    EXPECT_EQ(LayoutText_BoundField(menu, page, "team_attributes", "TEAM_ATTR5").rfind(u"Record: ", 0), 0u);
    Menu_Pop(menu);

    MENU_CUE_BANK::Clear();  // one play of a cue at a time
    Menu_Push(menu, &FranchiseMenu_Scout_ProspectBoard);
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(MENU_CUE_BANK::Plays(SCOUTING_CUE_PROSPECTS), 1u);
    page = Menu_GetLayout(menu);
    EXPECT_TRUE(LayoutText_ElementShown(page, "web_portal_header")) << "the board binds the header";
    EXPECT_FALSE(LayoutText_ElementShown(page, "web_portal_banner")) << "without the banner";
    EXPECT_EQ(LayoutText_BoundField(menu, page, "web_portal_header", "PORTAL_TITLE"), u"Prospect Board");
    EXPECT_FALSE(LayoutText_BoundField(menu, page, "web_portal_header", "PORTAL_DATE").empty()) << "today's date";
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ScoutAvailability);
    EXPECT_EQ(MENU_CUE_BANK::Plays(SCOUTING_CUE_SCOUT_STATUS), 1u);
    EXPECT_EQ(WebPortal_GetBinding()->page, nullptr) << "leaving the board let the header go";
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_ProspectBoard);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_TRUE(LayoutText_ElementShown(Menu_GetLayout(menu), "web_portal_header")) << "back on the board";

    Menu_Push(menu, &FranchiseMenu_Scout_Prospects);
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(LayoutText_BoundField(menu, Menu_GetLayout(menu), "web_portal_header", "PORTAL_TITLE"), u"Draft Prospects");
    Menu_Pop(menu);
    Menu_Pop(menu);
    // Another screen on the same layout keeps it plain (its summary message answered).
    PopupScript_Start({0});
    Menu_Push(menu, &FranchiseMenu_OptionSummary);
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OptionSummary);
    EXPECT_FALSE(LayoutText_ElementShown(Menu_GetLayout(menu), "web_portal_header"));
}

}  // namespace
