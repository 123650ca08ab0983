// The franchise and season option screens on the menu engine: the rows' steps over the options
// block's words, the words both screens show, and the user slots' save requests held back while a
// screen is open and raised again on leaving.
#include "hpl/code/menus/franchiseoptions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "tests/support/menu_fixture.h"

namespace {

class FranchiseOptionsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        std::memcpy(saved, GameSettings_GetOptions(), sizeof(saved));
        GameSettings_GetRecord()->userSlotSwitch = 1;
        UserSlot_ClearRequests();
        ASSERT_GE(Start(&root), 0);
    }
    void TearDown() override
    {
        Menu_PopTo(Controller(), &root);
        UserSlot_ClearRequests();
        std::memcpy(GameSettings_GetOptions(), saved, sizeof(saved));
        // The franchise mode queued its desk package on the default device: it goes with the test.
        GameMode_SetType(LEAGUE_MODE_NONE);
        GameMode_Reset();
        MenuFixture::TearDown();
    }
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(Controller(), screen);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), screen);
    }
    // The row under the cursor stepped right (or left) through the screen's own events.
    void Step(int32_t row, bool right)
    {
        OptionsMenu_SetCursor(row);
        Menu_SendEvent(Controller(), 0, right ? MENU_EVENT_RIGHT : MENU_EVENT_LEFT);
    }

    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    uint8_t saved[1024] = {};
};

TEST_F(FranchiseOptionsTest, TheRowsStepTheirWordsWithQuarterLengthsWrappingAtBothEnds)
{
    Open(&FranchiseMenu_FranchiseOptions);
    const struct {
        int32_t row;
        uint32_t word;
        int32_t start;
        bool right;
        int32_t after;
    } cases[] = {
        {0, FRANCHISE_OPTION_TRADE_OVERRIDE, 0, true, 1},   {1, FRANCHISE_OPTION_COMPUTER_TRADES, 1, false, 0},
        {2, FRANCHISE_OPTION_MORALE, 1, true, 0},           {3, FRANCHISE_OPTION_SEASON_FATIGUE, 0, false, 1},
        {4, FRANCHISE_OPTION_QUARTER_LENGTH, 12, true, 1},  {4, FRANCHISE_OPTION_QUARTER_LENGTH, 1, false, 12},
        {5, FRANCHISE_OPTION_SIM_QUARTER_LENGTH, 5, true, 6}, {5, FRANCHISE_OPTION_SIM_QUARTER_LENGTH, 5, false, 4},
    };
    for (const auto& c : cases) {
        GameSettings_SetOptionWord(c.word, c.start);
        Step(c.row, c.right);
        EXPECT_EQ(GameSettings_GetOptionWord(c.word), c.after) << "row " << c.row << " from " << c.start;
    }
    EXPECT_EQ(Options_StepMinutes(12, 1), 1);
    EXPECT_EQ(Options_StepMinutes(1, 0), 12);
}

TEST_F(FranchiseOptionsTest, AWordShownOnBothScreensChangesOnBoth)
{
    GameSettings_SetOptionWord(FRANCHISE_OPTION_SEASON_FATIGUE, 1);
    Open(&FranchiseMenu_FranchiseOptions);
    Step(3, true);
    EXPECT_EQ(GameSettings_GetOptionWord(FRANCHISE_OPTION_SEASON_FATIGUE), 0);
    Menu_PopTo(Controller(), &root);
    Open(&FranchiseMenu_SeasonOptions);
    Step(1, true);
    EXPECT_EQ(GameSettings_GetOptionWord(FRANCHISE_OPTION_SEASON_FATIGUE), 1) << "the season screen's second row is the same word";
    GameSettings_SetOptionWord(FRANCHISE_OPTION_COMPUTER_SIGNINGS, 0);
    Step(0, false);
    EXPECT_EQ(GameSettings_GetOptionWord(FRANCHISE_OPTION_COMPUTER_SIGNINGS), 1) << "its first row the computer signings";
}

TEST_F(FranchiseOptionsTest, SaveRequestsAreHeldWhileOpenAndRaisedOnLeaving)
{
    const struct {
        const char* what;
        int32_t before;  // user-slot word 1 set before opening
        bool change;
        int32_t word1, word4;  // after leaving
    } cases[] = {
        {"nothing set, nothing changed", 0, false, 0, 0},
        {"a change asks for the settings' save", 0, true, 0, 1},
        {"a request of another word outlives the screen", 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        UserSlot_ClearRequests();
        UserSlot_SetState(1, c.before);
        Open(&FranchiseMenu_FranchiseOptions);
        EXPECT_EQ(UserSlot_GetState(1), 0) << c.what << ": held back while open";
        if (c.change) Step(0, true);
        Menu_PopTo(Controller(), &root);
        EXPECT_EQ(UserSlot_GetState(1), c.word1) << c.what;
        EXPECT_EQ(UserSlot_GetState(OPTIONS_SAVE_WORD), c.word4) << c.what;
        EXPECT_EQ(Options_GetState()->changed, 0) << "leaving clears the flag";
    }
    // In a league mode every request is the mode's word: one set before opening is set again.
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    UserSlot_ClearRequests();
    UserSlot_SetState(OPTIONS_SAVE_WORD, 1);
    Open(&FranchiseMenu_SeasonOptions);
    EXPECT_EQ(UserSlot_GetState(OPTIONS_SAVE_WORD), 0);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(UserSlot_GetState(OPTIONS_SAVE_WORD), 1);
}

}  // namespace
