// The playoffs set-up screen on the menu engine: the values it writes on entering, its rows'
// steps, the settings put back when it is left without starting, and the start that opens the
// seeding screen.
#include "hpl/code/menus/modesetup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/popup.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/menus/menusequence.h"
#include "hpl/code/menus/automationscreen.h"
#include "hpl/code/menus/customizeleague.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/rolescreens.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

// Runs the set-up screens over a root menu, with the option block copied aside so that no check
// leaves its settings to the next. Word and SetWord reach the raw block, past the range handling
// of the option rows.
class ModeSetupScreen : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        // Copied before the snapshot exists and before a screen can write its starting values, so
        // this holds the settings as they were before the check.
        std::memcpy(saved, GameSettings_GetOptions(), sizeof(saved));
        GameSettings_AllocSnapshot();
        ASSERT_GE(Start(&root), 0);
        // The scripted popup answers come from this pad slot, so the controller has to listen to
        // it.
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
    }
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        // Leaving a set-up screen may put the settings back from the snapshot, so the pop comes
        // before the snapshot is freed. The saved copy is written after both and has the last
        // word.
        Menu_PopTo(Controller(), &root);
        GameSettings_FreeSnapshot();
        std::memcpy(GameSettings_GetOptions(), saved, sizeof(saved));
        TextPool_Shutdown();
        GameMode_Reset();
        MenuFixture::TearDown();
    }
    // The offset is in bytes into a byte block; copying the word out avoids any demand on
    // alignment or type.
    static int32_t Word(uint32_t offset)
    {
        int32_t v;
        std::memcpy(&v, GameSettings_GetOptions() + offset, sizeof(v));
        return v;
    }
    static void SetWord(uint32_t offset, int32_t v) { std::memcpy(GameSettings_GetOptions() + offset, &v, sizeof(v)); }
    // The push is followed by one frame before the top is checked. A failed assertion here ends
    // only this helper, and the calling check goes on.
    void Open()
    {
        Menu_Push(Controller(), &GameModeMenu_PlayoffsMenu);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), &GameModeMenu_PlayoffsMenu);
    }

    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    // The first 1024 bytes of the option block; the offsets a check changes must lie inside them
    // to be put back.
    uint8_t saved[1024] = {};
};

TEST_F(ModeSetupScreen, EnteringWritesThePlayoffsStartingValuesOverThePlayersOwn)
{
    // Each value set here differs from the one the screen writes, so a write that did not happen
    // would show. The series length is the word eight bytes past the first.
    SetWord(MODESETUP_INJURIES, 1);
    SetWord(MODESETUP_QUARTER_LENGTH, 9);
    SetWord(MODESETUP_SERIES_LENGTH1 + 8, 2);
    SetWord(MODESETUP_FANTASY_DRAFT, 1);
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    Open();
    EXPECT_EQ(GameSettings_HasSnapshot(), 1) << "the player's settings are kept aside first";
    EXPECT_EQ(ModeSetup_IsStashed(), 1);
    const struct {
        uint32_t offset;
        int32_t value;
    } written[] = {{OPTION_GAME_TYPE, 2},      {MODESETUP_INJURIES, 0},          {MODESETUP_QUARTER_LENGTH, 5},
                   {MODESETUP_SIM_QUARTER_LENGTH, 12}, {MODESETUP_SERIES_LENGTH1 + 8, 0}, {MODESETUP_FANTASY_DRAFT, 0},
                   {MODESETUP_COACH_SETTING7, 1}};
    for (const auto& w : written) EXPECT_EQ(Word(w.offset), w.value) << "offset " << w.offset;
    // The franchise type set above is cleared on entering as well, not only the option words.
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_NONE);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_PLAYOFFS_SETUP);
}

// Steps rows of the playoffs table directly, without opening the screen: the rows need only the
// option block.
TEST_F(ModeSetupScreen, RowsWrapAndASavedWordOutOfRangeReadsAsTheLowest)
{
    const struct {
        int32_t row;
        int32_t start, by, after;
    } cases[] = {
        {1, 3, 1, 0},   // a series length wraps 3 to 0
        {4, 0, -1, 3},  // and 0 to 3
        {8, 12, 1, 1},  // the quarter length 12 to 1
        {9, 1, -1, 12}, // and 1 to 12
        {5, 0, 1, 1},   // a switch toggles
        {5, 1, 1, 0},
        {8, 0, 1, 2},   // a stored 0 reads as 1, the step goes to 2
    };
    for (const auto& c : cases) {
        const OPTION_FIELD* row = &MODESETUP_PLAYOFFS[c.row];
        SetWord(row->offset, c.start);
        // The step takes a direction, not an amount: 1 goes up and 0 goes down, so a by of -1
        // becomes 0. It returns 1 here even when the value wraps.
        EXPECT_EQ(OptionField_Step(row, c.by > 0), 1) << "row " << c.row;
        EXPECT_EQ(OptionField_Get(row), c.after) << "row " << c.row << " from " << c.start;
    }
    // 77 lies above the row's range of 0 to 3, and it reads as the lowest value, not as the
    // nearest one.
    SetWord(MODESETUP_PLAYOFFS[1].offset, 77);
    EXPECT_EQ(OptionField_Get(&MODESETUP_PLAYOFFS[1]), 0);
}

// Goes through the three ways on from the screen in turn: backing out, declining the start and
// accepting it. Only the last gives up the kept settings.
TEST_F(ModeSetupScreen, LeavingWithoutStartingPutsTheSettingsBackStartingKeepsThem)
{
    // The screen is the menus' base: the bars leave it by taking its place.
    SetWord(MODESETUP_INJURIES, 1);
    // 9 is not the 5 that entering writes, so finding 9 after the pop proves that the player's
    // value came back.
    SetWord(MODESETUP_QUARTER_LENGTH, 9);
    Open();
    EXPECT_EQ(Controller()->baseLevel, 1);
    OptionField_Step(&MODESETUP_PLAYOFFS[9], 1);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(Menu_GetTop(Controller()), &root);
    EXPECT_EQ(Word(MODESETUP_INJURIES), 1) << "left without a start: the player's own settings";
    EXPECT_EQ(Word(MODESETUP_QUARTER_LENGTH), 9);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_NONE);

    // Declined, the start does nothing; accepted, it opens the seeding and keeps the settings.
    Open();
    PopupScript_Start({1});  // no
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    EXPECT_EQ(Menu_GetTop(Controller()), &GameModeMenu_PlayoffsMenu);
    // A declined start must keep the stash, or backing out afterwards would have nothing to put
    // back.
    EXPECT_TRUE(ModeSetup_IsStashed());
    // Entering wrote 12 and one step down makes it 11, a value neither the screen nor the player
    // had, so it can be told apart after the start.
    OptionField_Step(&MODESETUP_PLAYOFFS[9], 0);  // simulated quarters of 11
    PopupScript_Start({2});  // yes
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    EXPECT_EQ(Menu_GetTop(Controller()), &PlayoffModeMenu_CustomizeLeague);
    // The stash is given up at the start. That is why the pop below leaves the 11, and leaves
    // injuries at the screen's 0 although the player had 1.
    EXPECT_EQ(ModeSetup_IsStashed(), 0);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(Word(MODESETUP_SIM_QUARTER_LENGTH), 11) << "a started mode keeps its settings";
    EXPECT_EQ(Word(MODESETUP_INJURIES), 0);
}

}  // namespace

namespace {

TEST_F(ModeSetupScreen, TheTeamCountsStopAtTheirEndsAndTheOtherListsWrap)
{
    // The changed column is what the step returns: 0 when the value is already at its end and
    // stays. Sixteen teams, stored as 2, stepped up returns 0 and stays 2, while a season length
    // of 2 stepped up wraps to 0 and returns 1.
    const struct {
        const OPTION_FIELD* row;
        int32_t start, up, changed, after;
    } cases[] = {
        {&MODESETUP_TOURNAMENT[0], 2, 1, 0, 2},   // sixteen teams is the most
        {&MODESETUP_TOURNAMENT[0], 0, 0, 0, 0},   // four the fewest
        {&MODESETUP_TOURNAMENT[0], 1, 1, 1, 2},
        {&MODESETUP_FRANCHISE[0], 8, 1, 0, 8},    // eight user teams at most
        {&MODESETUP_FRANCHISE[0], 1, 0, 0, 1},    // one at least
        {&MODESETUP_FRANCHISE[1], 2, 1, 1, 0},    // the season length wraps
        {&MODESETUP_SEASON[1], 0, 0, 1, 2},
    };
    for (const auto& c : cases) {
        SetWord(c.row->offset, c.start);
        EXPECT_EQ(OptionField_Step(c.row, c.up), c.changed) << "offset " << c.row->offset << " from " << c.start;
        // Reads the stored word itself, so a value held at its end is shown to be left alone in
        // the block and not just read back within range.
        EXPECT_EQ(Word(c.row->offset), c.after) << "offset " << c.row->offset << " from " << c.start;
    }
}

TEST_F(ModeSetupScreen, TheFranchiseAndSeasonWriteTheirStartingValuesAndBackPutsThePlayersBack)
{
    const struct {
        const MENU_DEFINITION* screen;
        int32_t gameType, roles, injuries;
    } cases[] = {{&GameModeMenu_FranchiseMenu, 6, 1, 1}, {&GameModeMenu_Season, 1, 0, 1}};
    for (const auto& c : cases) {
        // Set anew for each screen, to values that differ from the starting ones: length 0 against
        // 2, injuries 0 against 1, game type 0 against 6 or 1.
        SetWord(MODESETUP_SEASON_LENGTH, 0);
        SetWord(MODESETUP_INJURIES, 0);
        SetWord(OPTION_GAME_TYPE, 0);
        Menu_Push(Controller(), c.screen);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), c.screen);
        EXPECT_EQ(Word(OPTION_GAME_TYPE), c.gameType);
        EXPECT_EQ(Word(MODESETUP_FRANCHISE_ROLES), c.roles);
        EXPECT_EQ(Word(MODESETUP_INJURIES), c.injuries) << "injuries on for a season";
        EXPECT_EQ(Word(MODESETUP_SEASON_LENGTH), 2) << "82 games to start with";
        EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_FRANCHISE_SETUP);
        // Moves the length from 2 to 1, so the 0 found after the pop can be neither the starting
        // value nor the edit.
        OptionField_Step(&MODESETUP_FRANCHISE[1], 0);  // 58 games
        Menu_PopTo(Controller(), &root);
        // The pop also brings the root back to the top, which the next pass of the loop pushes its
        // screen onto.
        EXPECT_EQ(Word(MODESETUP_SEASON_LENGTH), 0) << "back: the length the player had";
        EXPECT_EQ(Word(OPTION_GAME_TYPE), 0);
        EXPECT_EQ(ModeSetup_IsStashed(), 0);
    }
}

TEST_F(ModeSetupScreen, BackingOutOfTheTournamentLeavesTheQuickGamesChoices)
{
    // The tournament screen writes a quarter length of 5 over this 9, so the last checks can tell
    // a restored value from one left behind.
    SetWord(MODESETUP_QUARTER_LENGTH, 9);
    SetWord(MODESETUP_FANTASY_DRAFT, 1);
    Menu_Push(Controller(), &GameModeMenu_TournamentMenu);
    Frame();
    EXPECT_EQ(Word(MODESETUP_QUARTER_LENGTH), 5);
    EXPECT_EQ(Word(MODESETUP_TOURNAMENT_TEAMS), 0);
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_TOURNAMENT_SETUP);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(Word(MODESETUP_QUARTER_LENGTH), 9);
    EXPECT_EQ(Word(MODESETUP_FANTASY_DRAFT), 1);
}

TEST_F(ModeSetupScreen, TheSeasonSequenceLacksTheAutomationAndRolesStepsAndRolesNeedTheirOption)
{
    auto shows = [](const MENU_SEQUENCE_STEP* steps, const MENU_DEFINITION* menu) {
        // A step may carry only an action, so a null menu alone does not end the list; the last
        // row has both null.
        for (; steps->menu != nullptr || steps->action != nullptr; ++steps)
            if (steps->menu == menu) return true;
        return false;
    };
    EXPECT_TRUE(shows(MODESETUP_FRANCHISE_SEQUENCE, &FranchiseMenu_Automation_ModeStart));
    EXPECT_TRUE(shows(MODESETUP_FRANCHISE_SEQUENCE, &FranchiseMenu_InitialAssignRoles));
    EXPECT_FALSE(shows(MODESETUP_SEASON_SEQUENCE, &FranchiseMenu_Automation_ModeStart));
    EXPECT_FALSE(shows(MODESETUP_SEASON_SEQUENCE, &FranchiseMenu_InitialAssignRoles));
    // The roles step is part of the franchise sequence whatever the option says; the option is
    // asked for separately, through this function.
    SetWord(MODESETUP_FRANCHISE_ROLES, 0);
    EXPECT_EQ(ModeSetup_RolesWanted(Controller()), 0) << "the roles step is skipped with the option off";
}

// The league customising screen of a franchise's start sequence: its select moves the sequence on
// to the next screen in its place.
TEST_F(ModeSetupScreen, SelectOnTheCustomisingScreenMovesTheStartSequenceOn)
{
    MENU_DEFINITION next = Definition(u"JobOffers", 0, true);
    // The row of nulls ends the sequence, and the two rows before it have a menu and no action.
    const MENU_SEQUENCE_STEP steps[] = {{&FranchiseMenu_CustomizeLeague, nullptr, nullptr}, {&next, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
    MenuSequence_Start(Controller(), steps);
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_CustomizeLeague);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    // The select is sent first and the next screen is looked for after one more frame, as with the
    // start above.
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &next) << "the next screen takes the customising screen's place";
    // The last screen is still showing, so the sequence counts as running. It is ended by hand
    // while its array of steps is still in scope.
    EXPECT_EQ(MenuSequence_IsRunning(), 1);
    MenuSequence_End(Controller());
}

}  // namespace
