#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/prospectscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

constexpr int32_t kSeasonPhase = 12;

class ProspectCardTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        ProspectList_Reset();
        prospect_ = RosterTeam_GetFirstPlayer(Team(3));
        RosterTeam_RemovePlayer(Team(3), prospect_);
        PlayerRec_SetTeam(prospect_, nullptr);
        ProspectList_Register(prospect_, 0);
        GameMode_SetPhase(kSeasonPhase);
    }
    void TearDown() override
    {
        ProspectList_Reset();
        StandIn_ClearAnswers();
        TradeMenuTest::TearDown();
    }
    // The prospects screen with its first row selected, then the card button.
    void OpenFromProspects()
    {
        Menu_Push(Controller(), &FranchiseMenu_Scout_Prospects);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    }
    PROSPECT_ENTRY* Entry() { return ProspectList_GetEntry(0); }
    PLAYER_RECORD* prospect_ = nullptr;
};

TEST_F(ProspectCardTest, TheCardButtonOpensTheSelectedProspectAndBackReturnsToTheList)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    EXPECT_EQ(ProspectCard_GetState()->prospect, Entry());
    EXPECT_EQ(ProspectCard_GetState()->page, 0);
    Portrait_SetTeam(0, nullptr);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_FRAME);
    EXPECT_EQ(Portrait_GetPlayer(0), prospect_);
    EXPECT_EQ(Portrait_GetTeam(0), Team(0)) << "the active team's scouts report";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_Prospects);
}

TEST_F(ProspectCardTest, DuringTheDraftTheCardTakesItsDraftFormAndTheCardButtonClosesIt)
{
    GameMode_SetPhase(PROSPECT_CARD_DRAFT_PHASE);
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu_Draft);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_Prospects);
}

TEST_F(ProspectCardTest, AnEmptyListOpensNothing)
{
    ProspectList_Reset();
    OpenFromProspects();
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_Prospects);
}

TEST_F(ProspectCardTest, PagingWrapsBothWaysAndTheTitleFollowsThePage)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    const struct {
        int32_t event, page;
        uint32_t title;
    } steps[] = {
        {MENU_EVENT_PREVIOUS, 1, PROSPECT_CARD_TEXT_PAGE_TITLE_1}, {MENU_EVENT_PREVIOUS, 2, PROSPECT_CARD_TEXT_PAGE_TITLE_2},
        {MENU_EVENT_PREVIOUS, 0, PROSPECT_CARD_TEXT_PAGE_TITLE_0}, {MENU_EVENT_NEXT, 2, PROSPECT_CARD_TEXT_PAGE_TITLE_2},
        {MENU_EVENT_NEXT, 1, PROSPECT_CARD_TEXT_PAGE_TITLE_1},
    };
    for (const auto& s : steps) {
        Menu_SendEvent(Controller(), 0, s.event);
        EXPECT_EQ(ProspectCard_GetState()->page, s.page) << "event " << s.event;
        TEXT_HANDLE title;
        ProspectCard_HeaderText(&title, 0);
        EXPECT_EQ(title.word, s.title | 1u);
        TextHandle_Release(&title);
    }
}

TEST_F(ProspectCardTest, GradeRowsAreColouredByTheLatestReportOnlyOnceScouted)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    const struct {
        int32_t reports, row, before, now;
        uint32_t colour;
    } cases[] = {
        {0, 0, 3, 9, 0},  // not scouted: uncoloured whatever the grades
        {1, 0, 3, 9, PROSPECT_CARD_COLOUR_RAISED},
        {1, 4, 9, 3, PROSPECT_CARD_COLOUR_LOWERED},
        {3, 2, 7, 7, 0},  // equal grades keep the default
        {1, 1, 3, 9, 0},  // the second row waits for the second report
        {2, 1, 3, 9, PROSPECT_CARD_COLOUR_RAISED},
    };
    for (const auto& c : cases) {
        Entry()->reports[0] = c.reports;
        StandIn_SetAnswer("Scout_GetGrade#1", c.before);
        StandIn_SetAnswer("Scout_GetGrade#2", c.now);
        EXPECT_EQ(ProspectCard_GradeColour(c.row), c.colour) << "reports " << c.reports << " row " << c.row;
    }
    StandIn_SetAnswer("Scout_GetGrade#2", 5);
    Entry()->reports[0] = 1;
    TEXT_HANDLE grade;
    ProspectCard_GradeText(&grade, 1);
    EXPECT_EQ(grade.word, PROSPECT_TEXT_NOT_SCOUTED | 1u) << "row 1 below level 2";
    ProspectCard_GradeText(&grade, 0);
    EXPECT_EQ(grade.word, (PROSPECT_TEXT_GRADE_FIRST + 10u) | 1u) << "the team's current knowledge grades the row";
    TextHandle_Release(&grade);
}

TEST_F(ProspectCardTest, ThePageRowsShowTheReportOnPageZeroAndTheLinesOnTheOthers)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    TEXT_HANDLE row;
    for (int32_t r = 0; r < PROSPECT_CARD_PAGE_ROWS; ++r) {
        StandIn_SetAnswer("Scout_GetComparisonText", static_cast<intptr_t>(0x7D00FF51u));
        ProspectCard_PageRowText(&row, r);
        EXPECT_NE(row.word, 0u) << "page 0 row " << r;
        TextHandle_Release(&row);
    }
    StandIn_ClearLog();
    ProspectCard_NextPage();
    ProspectCard_PageRowText(&row, 2);
    EXPECT_EQ(StandIn_CountOfWith("Scout_GetStrengthLine", reinterpret_cast<intptr_t>(Entry())), 1u);
    ProspectCard_NextPage();
    ProspectCard_PageRowText(&row, 0);
    EXPECT_EQ(StandIn_CountOfWith("Scout_GetWeaknessLine", reinterpret_cast<intptr_t>(Entry())), 1u);
    TextHandle_Release(&row);
}

}  // namespace
