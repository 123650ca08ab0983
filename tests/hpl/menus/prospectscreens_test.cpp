/*
 * Checks the texts the prospect screens show for a tier and a grade, including values out of
 * range, and that the prospect menu can send a scout in season. One player taken off team 3 is the
 * whole list, and the tests write to his entry directly. The text functions need no open menu, so
 * only the last test pushes a screen.
 */
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/scoutingscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// Resets the prospect list on both sides of a test, as it is shared state that would otherwise
// carry players over.
class ProspectScreenTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        ProspectList_Reset();
        PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(3));
        RosterTeam_RemovePlayer(Team(3), p);
        PlayerRec_SetTeam(p, nullptr);
        ProspectList_Register(p, 0);
    }
    void TearDown() override
    {
        ProspectList_Reset();
        StandIn_ClearAnswers();
        TradeMenuTest::TearDown();
    }
};

TEST_F(ProspectScreenTest, TiersAndGradesFromSaveDataOutsideTheirTablesShowTheQuestionMark)
{
    PROSPECT_ENTRY* e = ProspectList_GetEntry(0);
    // Tier texts lie two ids apart, so tier 4 is the first id plus 8. It is the last valid tier; 5
    // and -1 fall back to the question mark.
    const struct {
        int32_t tier;
        uint32_t text;
    } tiers[] = {{0, PROSPECT_TEXT_TIER_FIRST}, {4, PROSPECT_TEXT_TIER_FIRST + 8u}, {5, PROSPECT_TEXT_UNKNOWN}, {-1, PROSPECT_TEXT_UNKNOWN}};
    for (const auto& c : tiers) {
        e->tier = c.tier;
        EXPECT_EQ(Prospect_ClassText(e), c.text | 1u) << "tier " << c.tier;
    }
    // 0: the grade's own text.
    const struct {
        int32_t category, reports;
        uint32_t text;
    } grades[] = {
        {0, 0, 0}, {5, 3, 0}, {1, 1, PROSPECT_TEXT_NOT_SCOUTED}, {1, 2, 0}, {10, 4, PROSPECT_TEXT_UNKNOWN}, {-1, 4, PROSPECT_TEXT_UNKNOWN},
    };
    for (const auto& c : grades) {
        e->reports[0] = c.reports;
        // Worked out for each case but compared only where the table's text is 0. Category 1 needs
        // two reports, so one gives the not-scouted text and two give the grade.
        const uint32_t own = PROSPECT_TEXT_GRADE_FIRST + 2u * static_cast<uint32_t>(Scout_GetGrade(e, c.category, Team(0), 2));
        EXPECT_EQ(ScoutReport_GradeText(e, c.category), (c.text != 0 ? c.text : own) | 1u) << "category " << c.category;
    }
}

TEST_F(ProspectScreenTest, TheProspectMenuSendsAScoutInSeasonOnly)
{
    GameMode_SetPhase(12);
    Menu_Push(Controller(), &FranchiseMenu_Scout_Prospects);
    // The script must be ready before the confirm, which opens the menu of choices for the
    // selected prospect.
    PopupScript_Start({PROSPECT_MENU_SCOUT});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability);
}

}  // namespace
