/*
 * Sends menu events to the franchise automation screen and checks its cursor, the user slot it
 * shows and the duty flags it toggles. Open pushes the screen and then sends MENU_EVENT_READY; the
 * events after that act on the cursor's item and the shown slot, and the active franchise team
 * changes along with the slot.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "tests/support/sequence_probe.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/automationscreen.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class AutomationScreenTest : public TradeMenuTest {
protected:
    void TearDown() override
    {
        // The tests write this option straight into the settings record, so it is set back to 0
        // for those that follow.
        GameSettings_GetRecord()->franchise524[1] = 0;
        TradeMenuTest::TearDown();
    }
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(Controller(), screen);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_READY);
    }
};

TEST_F(AutomationScreenTest, TheCursorSkipsTheRolesItemWhileItsOptionIsOff)
{
    // Item 4 is passed over while the option is 0: down from 3 goes to 5, up from 5 goes to 3. At
    // the ends, 0 and 9, the cursor stays instead of wrapping.
    const struct {
        int32_t option, from, event, to;
    } cases[] = {
        {0, 3, MENU_EVENT_DOWN, 5}, {0, 5, MENU_EVENT_UP, 3}, {1, 3, MENU_EVENT_DOWN, 4}, {1, 5, MENU_EVENT_UP, 4},
        {0, 9, MENU_EVENT_DOWN, 9}, {0, 0, MENU_EVENT_UP, 0},
    };
    for (const auto& c : cases) {
        GameSettings_GetRecord()->franchise524[1] = c.option;
        Open(&FranchiseMenu_Automation);
        Automation_MoveTo(c.from);
        ASSERT_EQ(Automation_GetCursor(), c.from);
        Menu_SendEvent(Controller(), 0, c.event);
        EXPECT_EQ(Automation_GetCursor(), c.to) << "option " << c.option << " from " << c.from;
        // Each case pushes its own screen, so it is popped here to keep them from piling up.
        Menu_Pop(Controller());
    }
}

TEST_F(AutomationScreenTest, ConfirmTogglesTheShownSlotsDutyAndPagingRunsOverTheUserTeams)
{
    // Slot 0 holds team 0 and slot 1 holds team 2, so a mix-up of slot and team numbers would
    // show.
    StartWithUsers({0, 2});
    Open(&FranchiseMenu_Automation);
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(0));
    Automation_MoveTo(6);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Franchise_GetSetting(6, 0), 1);
    EXPECT_EQ(Franchise_GetSetting(6, 1), 0) << "only the shown slot's flag";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);  // the next user team
    EXPECT_EQ(Automation_GetShownSlot(), 1);
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(2));
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(Automation_GetShownSlot(), 0) << "paging wraps";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(Automation_GetShownSlot(), 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Franchise_GetSetting(6, 1), 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Franchise_GetSetting(6, 1), 0);
}

TEST_F(AutomationScreenTest, WithOneUserTeamPagingKeepsItAndTheSetUpsSelectMovesTheFlowOn)
{
    Open(&FranchiseMenu_Automation_ModeStart);
    TEAM_RECORD* team = Franchise_GetActiveTeam();
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(Franchise_GetActiveTeam(), team);
    EXPECT_EQ(Automation_GetShownSlot(), 0);
    // Started after the paging, so the step counted below comes from MENU_EVENT_SELECT.
    SEQUENCE_PROBE::Start(Controller());
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(SEQUENCE_PROBE::Reached(), 1) << "the set-up's flow moved on";
    MenuSequence_End(nullptr);
}

}  // namespace
