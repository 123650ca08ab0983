// The coach settings and controller configuration screens over their option rows: wraps at the
// ends, the rows special events disable, the side of the pause pad, the configured pad's layout
// and view steps, what reaches the pad's profile, and the practice check of an assignment.
#include <gtest/gtest.h>

#include <tuple>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachsettings.h"
#include "basketball/code/ai/teamplay.h"
#include "hpl/code/menus/controllerconfig.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/pauseservices.h"
#include "tests/support/game_settings.h"
#include "tests/support/popup_script.h"

namespace {

// The tests call a row's callbacks directly, and these take a state rather than an entry. The
// state is therefore linked to its entry by hand before each call.
MENU_ENTRY_STATE* State(MENU_ENTRY& e)
{
    e.state.entry = &e;
    return &e.state;
}
int32_t Value(MENU_ENTRY& e) { return static_cast<int32_t>(e.current(State(e))); }
void Up(MENU_ENTRY& e) { e.increase(State(e)); }
void Down(MENU_ENTRY& e) { e.decrease(State(e)); }
// The flags are cleared first, so a bit left from an earlier game type cannot count. The result is
// the masked bit and not 0 or 1, so callers compare it with 0.
uint32_t Disabled(MENU_ENTRY& e)
{
    MENU_ENTRY_STATE* s = State(e);
    s->flags = 0;
    e.stateCallback(nullptr, s);
    return s->flags & MENU_ENTRY_DISABLED;
}

// Drives the rows of the coach settings menus without opening a screen. The settings of both sides
// are global, so they are zeroed before and after each test, together with the game settings and
// the pause state.
class CoachSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_Reset();
        Pause_Reset();
        for (int32_t side = 0; side < 2; ++side) *CoachSettings_Get(side) = COACH_SETTINGS{};
    }
    void TearDown() override
    {
        Pause_Reset();
        GameSettingsTest_Reset();
        for (int32_t side = 0; side < 2; ++side) *CoachSettings_Get(side) = COACH_SETTINGS{};
    }
    static MENU_ENTRY& Row(int32_t i) { return CoachSettingsMenu.entries[i]; }
};

TEST_F(CoachSettingsTest, RightAtTheMaximumGivesTheFirstValueAndLeftAtZeroTheMaximum)
{
    // row is the index in the in-game menu, from the value stored before the step, and to the
    // value expected after one step up or down.
    struct CASE {
        int32_t row, from;
        bool up;
        int32_t to;
    } const cases[] = {
        {4, 2, true, 0}, {4, 0, false, 2}, {4, 1, true, 2},  // S3, three values
        {6, 2, true, 0},                                     // S4
        {1, 1, true, 0}, {1, 0, false, 1},                   // S1, two values
        {0, 0, true, 1}, {0, 1, false, 0},                   // T1 toggles either way
        {4, 7, true, 0},                                     // a stored value out of range steps from its end
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.from);
        COACH_SETTINGS* s = CoachSettings_Get(0);
        // The start value goes into the fields of all four rows under test, so the loop needs no
        // map from row to field; each row reads its own. Row 4 at 2 steps up to 0, and at 0 steps
        // down to 2.
        s->options[2] = s->options[3] = s->options[0] = s->toggles[0] = c.from;
        c.up ? Up(Row(c.row)) : Down(Row(c.row));
        EXPECT_EQ(Value(Row(c.row)), c.to);
    }
    CoachSettings_Get(0)->options[2] = 2;
    // The text ids of a set are two apart, so value 2 has the base id + 4.
    EXPECT_EQ(Row(4).valueText(State(Row(4))).word, LSTEXT_COACH_SET_C + 4) << "the third text of set C";
}

TEST_F(CoachSettingsTest, RowsTwoThreeAndNineAndTheFrontEndsLastThreeAreDisabledInSpecialEvents)
{
    // Types 7 and 8 are the special events. The other three check that no row is disabled in an
    // ordinary game.
    for (int32_t type : {0, 1, 4, 7, 8}) {
        SCOPED_TRACE(testing::Message() << "game type " << type);
        GameSettings_SetGameType(type);
        const bool special = type == 7 || type == 8;
        for (int32_t r = 0; r < COACH_SETTINGS_ROWS; ++r)
            EXPECT_EQ(Disabled(Row(r)) != 0, special && (r == 2 || r == 3 || r == 9)) << "in-game row " << r;
        // The front-end menu is shorter: in a special event its row 0 stays open and the rest are
        // disabled.
        for (int32_t r = 0; r < COACH_SETTINGS_FRONTEND_ROWS; ++r)
            EXPECT_EQ(Disabled(CoachSettings_FrontendMenu.entries[r]) != 0, special && r >= 1) << "front-end row " << r;
    }
}

TEST_F(CoachSettingsTest, TheOffenceRowHoldsEveryComputerSideToTheChosenOffence)
{
    // The choice is global and not part of the settings the fixture zeroes, so the test sets its
    // own start, -1, which the row shows as 0.
    TeamPlay_SetOffenceChoice(-1);
    MENU_ENTRY& row = Row(COACH_SETTINGS_OFFENCE_ROW);
    EXPECT_EQ(Value(row), 0) << "each side draws its own";
    // Four steps up from 0 give 1, 2, 3 and, by the wrap, 0 again. The offence is checked beside
    // the row value because the two number their choices differently.
    const struct {
        int32_t value, offence;
        uint32_t text;
    } steps[] = {{1, TEAM_OFFENCE_SET_PLAYS, LSTEXT_COACH_SET_E + 2},
                 {2, TEAM_OFFENCE_MOTION, LSTEXT_COACH_SET_E + 4},
                 {3, TEAM_OFFENCE_FREELANCE, LSTEXT_COACH_SET_E + 6},
                 {0, -1, LSTEXT_COACH_SET_E}};
    for (const auto& step : steps) {
        Up(row);
        EXPECT_EQ(Value(row), step.value);
        EXPECT_EQ(TeamPlay_GetOffenceChoice(), step.offence) << "value " << step.value;
        EXPECT_EQ(row.valueText(State(row)).word, step.text) << "value " << step.value;
    }
    Down(row);
    EXPECT_EQ(TeamPlay_GetOffenceChoice(), TEAM_OFFENCE_FREELANCE) << "left from the draw wraps to the last";
    // The row has values 0 to 3, so 9 is out of range. This also leaves the choice at -1, as the
    // test found it.
    CoachSettings_SetOffenceRow(9);
    EXPECT_EQ(TeamPlay_GetOffenceChoice(), -1) << "a value past the list draws again";
}

TEST_F(CoachSettingsTest, ThePausePadsSideIsTheOneEdited)
{
    // The side edited is that of the pad that paused, so this pad is set before its side is.
    Pause_SetPad(3);
    // Controller side 2 is the away side, which has settings index 1. The loop below checks that
    // 0, 1 and 3 all lead to index 0.
    GameSettings_SetControllerSide(3, 2);
    EXPECT_EQ(CoachSettings_GetSide(), 1);
    Up(Row(7));  // S5
    EXPECT_EQ(CoachSettings_Get(1)->options[4], 1);
    EXPECT_EQ(CoachSettings_Get(0)->options[4], 0);
    for (int32_t side : {0, 1, 3}) {
        GameSettings_SetControllerSide(3, side);
        EXPECT_EQ(CoachSettings_GetSide(), 0) << "controller side " << side << " coaches the home side";
    }
}

TEST_F(CoachSettingsTest, TheFrontEndRowsEditTheDefaultsInTheOptionsBlock)
{
    // The option behind each front-end row. The indices are not in step with the rows: rows 2 and
    // 3 edit options 6 and 7.
    const int32_t fields[COACH_SETTINGS_FRONTEND_ROWS] = {0, 1, 6, 7};  // S1, S2, S7, S8
    for (int32_t r = 0; r < COACH_SETTINGS_FRONTEND_ROWS; ++r) {
        // Set to 0 first, so one step up must give 1 whatever the default is.
        GameSettings_GetRecord()->coachOptions[fields[r]] = 0;
        Up(CoachSettings_FrontendMenu.entries[r]);
        EXPECT_EQ(GameSettings_GetRecord()->coachOptions[fields[r]], 1) << "row " << r;
    }
    EXPECT_EQ(CoachSettings_Get(0)->options[0], 0) << "the game's own settings stay";
}

// Gives each test a menu controller of its own, which the configuration screen needs to know whose
// pad it serves.
class ControllerConfigTest : public ::testing::Test {
protected:
    // The input and menu systems are started before the controller is created, and the
    // controller's id is then made the main menu system.
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_Reset();
        InputSync_Init();
        Menu_InitSystem();
        root_.name = u"ConfigTestRoot";
        root_.movieSet = 1;
        id_ = Menu_CreateController(&root_, 0x1F1A625Au);
        Main_SetMenuSystem(id_);
        ControllerConfig_Reset();
    }
    void TearDown() override
    {
        // Stopped here as well, in case a failed ASSERT ended a test while its popup script was
        // running.
        PopupScript_Stop();
        ControllerConfig_Reset();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        GameSettingsTest_Reset();
    }
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    // The screen begun for a pad, as its open event takes the pad that opened it.
    void BeginFor(int32_t pad)
    {
        // The pad is set before the screen begins, because Begin takes the controller's pad as the
        // one to configure.
        Menu_SetPad(C(), pad);
        ControllerConfig_Begin(C());
    }
    MENU_ENTRY& Row(int32_t i) { return ControllerConfig_Options.entries[i]; }
    // A member and not a local of SetUp, because the controller is created with its address and is
    // used throughout the test.
    MENU_DEFINITION root_{};
    int32_t id_ = -1;
};

TEST_F(ControllerConfigTest, ViewsWrapOverZeroToThreeAndLayoutsOverZeroToThreeForTheConfiguredPadOnly)
{
    BeginFor(1);
    struct CASE {
        int32_t view;
        bool forward;
        int32_t to;
    } const views[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}};
    for (const CASE& c : views) {
        // Steps forward to the start view. There are four views, so four steps are enough, and the
        // bound ends the loop if the view never comes.
        for (int32_t i = 0; i < 4 && ControllerConfig_GetState()->view != c.view; ++i) ControllerConfig_StepView(C(), 1);
        ControllerConfig_StepView(C(), c.forward);
        EXPECT_EQ(ControllerConfig_GetState()->view, c.to) << "from view " << c.view;
    }
    GameSettings_SetControllerOptionA(1, 3);
    GameSettings_SetControllerOptionB(1, 9);
    // Begun again so that the screen takes up the layout just stored. One step from 3 then wraps
    // to 0.
    BeginFor(1);
    ControllerConfig_StepLayout(C(), 1);
    EXPECT_EQ(GameSettings_GetControllerOptionA(1), 0) << "the layout wraps and is applied at once";
    EXPECT_EQ(GameSettings_GetControllerOptionB(1), 0) << "the word after the layout is cleared";

    Menu_SetPad(C(), 2);  // a second pad
    // A copy, since GetState gives the live state and the steps below would otherwise be compared
    // with themselves. The screen was begun for pad 1, so steps from pad 2 must change nothing.
    const CONTROLLER_CONFIG_STATE before = *ControllerConfig_GetState();
    ControllerConfig_StepLayout(C(), 1);
    ControllerConfig_StepView(C(), 1);
    EXPECT_EQ(ControllerConfig_GetState()->values[CONFIG_VALUE_LAYOUT], before.values[CONFIG_VALUE_LAYOUT]);
    EXPECT_EQ(ControllerConfig_GetState()->view, before.view);
    EXPECT_EQ(GameSettings_GetControllerOptionA(1), 0);
    EXPECT_EQ(GameSettings_GetControllerOptionA(2), 0);
}

TEST_F(ControllerConfigTest, TheOptionRowsWrapAndApplyEachChangeToTheAssignment)
{
    BeginFor(0);
    GameSettings_SetPlayerLock(0, 5);
    // The lock was set from outside the screen, so the screen begins again to start from 5. The
    // lock runs from 0, off, to 5.
    BeginFor(0);
    Up(Row(0));
    EXPECT_EQ(GameSettings_GetPlayerLock(0), 0) << "the lock wraps from 5 to off";
    Down(Row(0));
    EXPECT_EQ(GameSettings_GetPlayerLock(0), 5);
    // The stick reference has two values, so the second step brings it back to 0.
    Up(Row(1));
    EXPECT_EQ(GameSettings_GetStickReference(0), 1);
    Up(Row(1));
    EXPECT_EQ(GameSettings_GetStickReference(0), 0);
}

TEST_F(ControllerConfigTest, OnlyAChangeReachesTheProfileAndMarksItsUserForSaving)
{
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(0);
    ASSERT_NE(profile, nullptr);
    GameSettings_SetControllerProfile(0, profile);
    // The profile starts from a known 0 in setting 3, the one that holds the player lock.
    Profile_SetControllerSetting(profile, 3, 0);
    BeginFor(0);
    // Cleared after the screen has begun, so a user counted below can only have been marked by the
    // save.
    UserSlot_ClearActive();
    ControllerConfig_SaveOnExit(C());
    EXPECT_EQ(UserSlot_ActiveCount(), 0) << "nothing changed, nothing stored";

    Up(Row(0));  // lock 1
    ControllerConfig_SaveOnExit(C());
    EXPECT_EQ(Profile_GetControllerSetting(profile, 3), 1);
}

TEST_F(ControllerConfigTest, TheButtonHelpShowsTheNoFunctionTextForViewsFourAndFiveAndOutsideTheTable)
{
    for (int32_t layout = 0; layout < CONTROLLER_CONFIG_LAYOUTS; ++layout)
        for (int32_t node = 0; node < CONTROLLER_CONFIG_BUTTONS; ++node)
            for (int32_t view : {4, 5})
                EXPECT_EQ(ControllerConfig_ButtonTextId(layout, node, view), LSTEXT_CONFIG_NO_FUNCTION);
    // Without this check, a function that gave the no-function text for everything would pass the
    // loop above.
    EXPECT_NE(ControllerConfig_ButtonTextId(0, 0, 0), LSTEXT_CONFIG_NO_FUNCTION);
    EXPECT_NE(ControllerConfig_ButtonTextId(1, 0, 0), ControllerConfig_ButtonTextId(0, 0, 0)) << "layouts differ";
    // Each tuple has one index out of range and the others valid: layouts go from 0 to 3, buttons
    // from 0 to 13 and views up to 5.
    for (auto [l, n, v] : {std::tuple{-1, 0, 0}, std::tuple{4, 0, 0}, std::tuple{0, 14, 0}, std::tuple{0, 0, 6}})
        EXPECT_EQ(ControllerConfig_ButtonTextId(l, n, v), LSTEXT_CONFIG_NO_FUNCTION);
}

TEST_F(ControllerConfigTest, ThePracticeCheckCountsUsersBySubMode)
{
    // Sub-mode 3 takes exactly one user. Sub-modes 0 and 2 take at least one and at most two a
    // side, so 2+2 passes and 3+0 does not. Sub-mode 4 needs one or more. A type other than 4 is
    // not checked at all.
    struct CASE {
        int32_t type, kind, home, away;
        int32_t valid;
        uint32_t message;
    } const cases[] = {
        {0, 3, 0, 0, 1, 0},  // not practice
        {4, 3, 1, 0, 1, 0},
        {4, 3, 0, 0, 0, LSTEXT_PRACTICE_NEED_USER},
        {4, 3, 1, 1, 0, LSTEXT_PRACTICE_ONE_USER},
        {4, 4, 0, 0, 0, LSTEXT_PRACTICE_NEED_USER},
        {4, 4, 2, 2, 1, 0},
        {4, 0, 2, 2, 1, 0},
        {4, 0, 3, 0, 0, LSTEXT_PRACTICE_TOO_MANY},
        {4, 2, 0, 3, 0, LSTEXT_PRACTICE_TOO_MANY},
        {4, 2, 0, 0, 0, LSTEXT_PRACTICE_NEED_USER},
        {4, 1, 0, 0, 1, 0},  // other sub-modes pass
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " sub-mode " << c.kind << " users " << c.home << "+" << c.away);
        GameSettingsTest_Reset();
        GameSettings_SetGameType(c.type);
        GameSettings_GetRecord()->practiceKind = c.kind;
        // The first pads go to the home side and the rest to the away side: with 2+2, pads 0 and 1
        // are home, 2 and 3 away. A pad is marked both connected and active to count as a user.
        for (int32_t i = 0; i < c.home + c.away; ++i) {
            GameSettings_SetControllerSide(i, i < c.home ? 1 : 2);
            InputSync_Get()->slots[i].applied.connected = 1;
            InputSync_Get()->slots[i].active = 1;
        }
        // Started at -1, so a count that is never written fails even where 0 is expected.
        int32_t home = -1, away = -1;
        EXPECT_EQ(ControllerAssign_CountUsers(&home, &away), c.home + c.away);
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
        // The script has to run before the check, which may raise a popup, and it records the
        // messages shown.
        PopupScript_Start({0});
        EXPECT_EQ(ControllerAssign_ValidatePractice(C()), c.valid);
        // A case that passes has message 0 and must not show a matching popup; the others must end
        // with their own message.
        const bool saw = !PopupScript().messages.empty() && PopupScript().messages.back() == c.message;
        EXPECT_EQ(saw, c.message != 0) << "the message names the failing rule";
        PopupScript_Stop();
        // Disconnects every slot, so the pads of a case with four users are not counted in a
        // smaller one after it.
        for (int32_t i = 0; i < 14; ++i) InputSync_Get()->slots[i].applied.connected = 0;
    }
}

}  // namespace
