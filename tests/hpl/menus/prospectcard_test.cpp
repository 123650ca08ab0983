/*
 * Opens the prospect card from the prospects list and checks its paging, texts and grade colours,
 * with a single registered prospect. The fixture takes one player off team 3 and makes him the
 * list's only entry, seen through the scouts of active team 0. Tests change that entry's reports
 * and points directly and then ask the card's text and colour functions, which work on the
 * prospect the open card holds. So the card must be opened before any of them is called. The phase
 * decides which of the two card menus appears.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/prospectscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// Differs from the draft phase, so the plain card opens unless a test changes the phase.
constexpr int32_t kSeasonPhase = 12;

// The entry's arrays are used at index 0 throughout, the place that goes with active team 0.
class ProspectCardTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        ProspectList_Reset();
        prospect_ = RosterTeam_GetFirstPlayer(Team(3));
        // He leaves the roster before his team pointer is cleared and he is registered, so he
        // belongs to no team when the list takes him.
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
        // The same button opens the card from the list and closes the draft form of the card.
        Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    }
    // Looked up on each call rather than stored, so it follows a reset of the list.
    PROSPECT_ENTRY* Entry() { return ProspectList_GetEntry(0); }
    // Scouting points before and after the latest report that move the row's grade up (or down)
    // for the active team at the fine scale; false when none does.
    bool FindMove(int32_t row, bool up, int32_t* before, int32_t* after)
    {
        // Three reports are enough for any row the cases use; with fewer, a row could count as not
        // scouted.
        Entry()->reports[0] = 3;
        // Tries points from 0 to 3000 in steps of 50, 61 values on each side, so at most 3721
        // pairs. The entry keeps the last pair tried.
        for (int32_t b = 0; b <= 3000; b += 50)
            for (int32_t a = 0; a <= 3000; a += 50) {
                Entry()->previousPoints[0] = b;
                Entry()->points[0] = a;
                // The last argument picks the knowledge: 1 grades from the points before the
                // latest report, 2 from the current ones.
                const int32_t was = Scout_GetGrade(Entry(), row, Team(0), 1), is = Scout_GetGrade(Entry(), row, Team(0), 2);
                if (up ? is > was : is < was) {
                    *before = b;
                    *after = a;
                    return true;
                }
            }
        return false;
    }
    PLAYER_RECORD* prospect_ = nullptr;
};

TEST_F(ProspectCardTest, TheCardButtonOpensTheSelectedProspectAndBackReturnsToTheList)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    EXPECT_EQ(ProspectCard_GetState()->prospect, Entry());
    EXPECT_EQ(ProspectCard_GetState()->page, 0);
    // Clears what opening the card may have set, so the check below shows that the frame event
    // itself fills the portrait.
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
    // Removes the fixture's prospect: the list screen still opens, but the card button has no row
    // to act on.
    ProspectList_Reset();
    OpenFromProspects();
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_Prospects);
}

TEST_F(ProspectCardTest, PagingWrapsBothWaysAndTheTitleFollowsThePage)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    // The steps form a chain from page 0. The previous event raises the page, 0 to 1 to 2 and
    // round to 0; the next event lowers it, 0 round to 2 and then 1.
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
        // The handle carries the text id with its lowest bit set, hence the joined 1.
        EXPECT_EQ(title.word, s.title | 1u);
        TextHandle_Release(&title);
    }
}

TEST_F(ProspectCardTest, GradeRowsAreColouredByTheLatestReportOnlyOnceScouted)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    enum { UP, DOWN, SAME };
    // A row of -1 asks the loop to search for one. The move column says how the grade must change
    // between the two point values.
    const struct {
        int32_t reports, row, move;
        uint32_t colour;
    } cases[] = {
        {0, 0, UP, 0},  // not scouted: uncoloured whatever the grades
        {3, 0, UP, PROSPECT_CARD_COLOUR_RAISED},
        {3, -1, DOWN, PROSPECT_CARD_COLOUR_LOWERED},  // the first row whose grade a report can lower
        {3, 2, SAME, 0},  // equal grades keep the default
        {1, 1, UP, 0},    // the second row waits for the second report
        {3, 1, UP, PROSPECT_CARD_COLOUR_RAISED},
    };
    for (const auto& c : cases) {
        // Equal points on both sides give equal grades, which is what the case without a move
        // needs.
        int32_t before = 400, after = 400, row = c.row;
        if (row < 0) {
            // The search is done in the condition and the body is empty: it stops at the first row
            // from 2 on where FindMove succeeds, with before and after filled in. Reaching the row
            // count means that none did.
            for (row = 2; row < PROSPECT_CARD_ROWS && !FindMove(row, c.move == UP, &before, &after); ++row) {}
            ASSERT_LT(row, PROSPECT_CARD_ROWS) << "no row of the prospect moves that way";
        } else if (c.move != SAME) {
            ASSERT_TRUE(FindMove(row, c.move == UP, &before, &after)) << "row " << row;
        }
        // Must come after FindMove, which sets the reports to 3 and leaves its own points in the
        // entry.
        Entry()->reports[0] = c.reports;
        Entry()->previousPoints[0] = before;
        Entry()->points[0] = after;
        EXPECT_EQ(ProspectCard_GradeColour(row), c.colour) << "reports " << c.reports << " row " << row;
    }
    // One report opens row 0 but not row 1, so the same entry shows both outcomes.
    Entry()->reports[0] = 1;
    TEXT_HANDLE grade;
    ProspectCard_GradeText(&grade, 1);
    EXPECT_EQ(grade.word, PROSPECT_TEXT_NOT_SCOUTED | 1u) << "row 1 below level 2";
    ProspectCard_GradeText(&grade, 0);
    const uint32_t now = static_cast<uint32_t>(Scout_GetGrade(Entry(), 0, Team(0), 2));
    // Grade texts lie two ids apart, since the lowest bit is taken by the handle: grade 3 is the
    // first id plus 6.
    EXPECT_EQ(grade.word, (PROSPECT_TEXT_GRADE_FIRST + 2u * now) | 1u) << "the team's current knowledge grades the row";
    TextHandle_Release(&grade);
}

TEST_F(ProspectCardTest, ThePageRowsShowTheReportOnPageZeroAndTheLinesOnTheOthers)
{
    OpenFromProspects();
    ASSERT_EQ(Menu_GetTop(Controller()), &ProspectCardMenu);
    TEXT_HANDLE row;
    // The entry has no reports yet, and still every row of page 0 must have a text.
    for (int32_t r = 0; r < PROSPECT_CARD_PAGE_ROWS; ++r) {
        ProspectCard_PageRowText(&row, r);
        EXPECT_NE(row.word, 0u) << "page 0 row " << r;
        TextHandle_Release(&row);
    }
    // Enough points for a line of each kind.
    Entry()->reports[0] = 2;
    Entry()->points[0] = 400;
    TEXT_HANDLE line;
    ProspectCard_NextPage();
    ProspectCard_PageRowText(&row, 0);
    Scout_GetStrengthLine(&line, Entry(), 0);
    // Both handles are made from the same entry, so equal words mean that the page passed the line
    // through unchanged.
    EXPECT_EQ(row.word, line.word) << "page 1 shows the strengths";
    ProspectCard_NextPage();
    ProspectCard_PageRowText(&row, 0);
    Scout_GetWeaknessLine(&line, Entry(), 0);
    EXPECT_EQ(row.word, line.word) << "page 2 shows the weaknesses";
    TextHandle_Release(&row);
    TextHandle_Release(&line);
}

}  // namespace
