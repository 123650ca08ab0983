// The team select's option rows and the situation set-up's rows over the options block of the
// game settings: their ranges, wraps and stops, the arena offer rule, the hidden rows, the clock
// steps, values a saved block holds out of range, and the VIP rows naming the profile loaded for
// each side.
#include "hpl/code/menus/teamselectoptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/menudefinition.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/wstr.h"
#include "tools/roster/rosterwriter.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/layout_text.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// These tests call the rows' own callbacks directly and start no menu, so an outcome depends only
// on the entry and the global settings. Those globals outlive a test, which is why they are reset
// both before and after each one.
class OptionRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        GameSettingsTest_BlankGame();
        GameSettingsTest_Reset();
    }
    void TearDown() override
    {
        TeamSelect_Reset();
        GameSettingsTest_BlankGame();
        GameSettingsTest_Reset();
        StandIn_Reset();
        GameMode_Reset();
    }
    // Returns the definition's own entry, not a copy, so whatever a test or a callback writes to
    // its state stays there for later calls.
    static MENU_ENTRY& Row(const MENU_DEFINITION& d, int32_t i) { return d.entries[i]; }
    // As the engine's entry states: each points at its entry.
    static MENU_ENTRY_STATE* State(MENU_ENTRY& e)
    {
        // The link is set again on every call because no engine runs here to set it.
        e.state.entry = &e;
        return &e.state;
    }
    static float Value(MENU_ENTRY& e) { return e.current(State(e)); }
    // A step returns 1 when the value changed and 0 when it was refused. The tests check this
    // result as well as the value.
    static int32_t Up(MENU_ENTRY& e) { return e.increase(State(e)); }
    static int32_t Down(MENU_ENTRY& e) { return e.decrease(State(e)); }
};

TEST_F(OptionRowsTest, ListRowsStopOrWrapAtTheirEnds)
{
    // Each case stores from at offset, takes one step and expects the value to and the result
    // changed. With 77 stored, a step down counts from 4 and gives 3; with -5, a step up counts
    // from 1 and gives 2.
    struct CASE {
        const MENU_DEFINITION* screen;
        int32_t row;
        uint32_t offset;
        int32_t from;
        bool up;
        float to;
        int32_t changed;
    } const cases[] = {
        {&TeamSelectMenu_OptionsMenu, 0, TEAMSELECT_OPTION_DIFFICULTY, 4, true, 4.0f, 0},   // stops at 4
        {&TeamSelectMenu_OptionsMenu, 0, TEAMSELECT_OPTION_DIFFICULTY, 0, false, 0.0f, 0},  // stops at 0
        {&TeamSelectMenu_OptionsMenu, 0, TEAMSELECT_OPTION_DIFFICULTY, 2, true, 3.0f, 1},
        {&TeamSelectMenu_OptionsMenu, 2, TEAMSELECT_OPTION_QUARTER_LENGTH, 12, true, 1.0f, 1},  // wraps
        {&TeamSelectMenu_OptionsMenu, 2, TEAMSELECT_OPTION_QUARTER_LENGTH, 1, false, 12.0f, 1},
        {&TeamSelectMenu_RestrictedOptionsMenu, 3, TEAMSELECT_OPTION_QUARTER_LENGTH, 12, true, 1.0f, 1},
        {&TeamSelectMenu_RestrictedOptionsMenu, 0, TEAMSELECT_OPTION_DIFFICULTY, 4, true, 4.0f, 0},
        // A saved block out of range reads as the nearest end.
        {&TeamSelectMenu_OptionsMenu, 0, TEAMSELECT_OPTION_DIFFICULTY, 77, false, 3.0f, 1},
        {&TeamSelectMenu_OptionsMenu, 2, TEAMSELECT_OPTION_QUARTER_LENGTH, -5, true, 2.0f, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.from);
        // The word goes straight into the options block, past the row's own limits, which is how
        // 77 and -5 can get in.
        TeamSelectOptions_SetWord(c.offset, c.from);
        MENU_ENTRY& e = Row(*c.screen, c.row);
        EXPECT_EQ(c.up ? Up(e) : Down(e), c.changed);
        EXPECT_EQ(Value(e), c.to);
    }
    // The tests address rows by index, so a row added or removed shifts those numbers. The VIP
    // rows 8 and 9 are the last two of these ten.
    EXPECT_EQ(TeamSelectMenu_OptionsMenu.entryCount, 10);
    EXPECT_EQ(TeamSelectMenu_RestrictedOptionsMenu.entryCount, 6);
}

TEST_F(OptionRowsTest, TheArenaStepsSkipArenasNotOfferedBothWays)
{
    // The roster's circular arena list.
    const uint8_t kinds[6] = {5, 0, 7, 2, 17, 9};  // offered: 0 and 2 (17 only with its switch)
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_ARENAS, 6);
    for (int32_t i = 0; i < 6; ++i) w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, i)->kind = kinds[i];
    Roster_Init();
    // The block is a local of the whole test, so it is still alive when the roster is shut down at
    // the end.
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    ARENA_RECORD* arenas[6];
    for (int32_t i = 0; i < 6; ++i) arenas[i] = Roster_GetRecord60(i);
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_ARENA_17, 0);
    GameSettings_SetArena(arenas[1]);
    MENU_ENTRY& row = Row(TeamSelectMenu_OptionsMenu, 5);
    EXPECT_EQ(Up(row), 1);
    EXPECT_EQ(GameSettings_GetRecord()->arena, arenas[3]) << "past kind 7";
    EXPECT_EQ(Up(row), 1);
    EXPECT_EQ(GameSettings_GetRecord()->arena, arenas[1]) << "past 17, 9 and 5, round the end";
    // Down from index 1 passes index 0 (kind 5), then index 5 (kind 9) and index 4 (kind 17), and
    // lands on index 3.
    EXPECT_EQ(Down(row), 1);
    EXPECT_EQ(GameSettings_GetRecord()->arena, arenas[3]) << "round the start";
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_ARENA_17, 1);
    // The switch takes effect on the next step without reloading the roster: index 4, passed over
    // before, is now the neighbour taken.
    EXPECT_EQ(Up(row), 1);
    EXPECT_EQ(GameSettings_GetRecord()->arena, arenas[4]) << "kind 17 with its switch on";
    // No arena offered: the choice stays.
    for (ARENA_RECORD* a : arenas) a->kind = 9;
    // Now even the current arena is of a kind not offered. The search has to end after finding
    // nothing in the circular list and report no change.
    EXPECT_EQ(Up(row), 0);
    EXPECT_EQ(GameSettings_GetRecord()->arena, arenas[4]);
    // The settings still point at an arena of this roster, so the game is blanked before the
    // roster goes.
    GameSettingsTest_BlankGame();
    Roster_Shutdown();
}

TEST_F(OptionRowsTest, TheVipRowsShowOnlyOutsideTheLeagueModes)
{
    for (int32_t league : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(league);
        GameMode_SetType(league);
        for (int32_t row : {8, 9}) {
            MENU_ENTRY& e = Row(TeamSelectMenu_OptionsMenu, row);
            // The flags survive from the previous mode, so without this a hidden bit left over
            // could pass for the callback's own answer.
            e.state.flags = 0;
            // The first argument is null, so the callback has to decide from the entry state and
            // the game mode alone.
            e.stateCallback(nullptr, &e.state);
            EXPECT_EQ((e.state.flags & MENU_ENTRY_HIDDEN) != 0, league != 0);
        }
    }
}

TEST_F(OptionRowsTest, TheVipRowsNameTheProfileLoadedForTheirSide)
{
    // The rows hand out text handles, so the pool must exist before the first one is asked for and
    // close after the last is released.
    TextPool_Init(1024, Main_GetGameHeap());
    Profile_ResetModuleForTest();
    LoadedProfile_Init();
    PROFILE_SLOT* loaded = LoadedProfile_Acquire(LOADED_PROFILE_HOME);
    ASSERT_NE(loaded, nullptr);
    Str_CopyBounded(loaded->name, u"Hana", PROFILE_NAME_LENGTH);
    Str_CopyBounded(loaded->displayName, u"Hana", PROFILE_NAME_LENGTH);
    const auto Shown = [](int32_t row) {
        MENU_ENTRY& e = Row(TeamSelectMenu_OptionsMenu, row);
        TEXT_HANDLE t = e.valueText(State(e));
        // The row without a profile is recognised by its handle word and not resolved. Other text
        // is copied into a string first, because the handle is released on the next line.
        std::u16string s = t.word == (0xFF7BD7FFu) ? u"<no VIP>" : LayoutText_Resolve(t);
        TextHandle_Release(&t);
        return s;
    };
    // rows 8 and 9: the home side's VIP, the away side's
    EXPECT_EQ(Shown(8), u"Hana");
    EXPECT_EQ(Shown(9), u"<no VIP>");
    LoadedProfile_Release(LOADED_PROFILE_HOME);
    // The away side gets the very slot the home side gave up. The name written earlier is still in
    // it, so it moves from row 8 to row 9 without being set again.
    ASSERT_EQ(LoadedProfile_Acquire(LOADED_PROFILE_AWAY), loaded);
    EXPECT_EQ(Shown(8), u"<no VIP>");
    EXPECT_EQ(Shown(9), u"Hana");
    LoadedProfile_Init();
    Profile_ResetModuleForTest();
    TextPool_Shutdown();
}

TEST_F(OptionRowsTest, TheSituationClockStepsRoundThePeriod)
{
    // The length is in minutes and the clock in seconds: 5 gives a period of 300 s, the value at
    // which the clock wraps.
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_QUARTER_LENGTH, 5);
    EXPECT_FLOAT_EQ(Situation_StepGameClock(300.0f, 1), 5.0f);
    EXPECT_FLOAT_EQ(Situation_StepGameClock(5.0f, 0), 300.0f);
    // Each result feeds the next step. 26 drops by five to 21, but 21 goes to 20 instead of 16,
    // and from there the step is one second.
    float clock = 26.0f;
    const float down[] = {21.0f, 20.0f, 19.0f};
    for (float want : down) {
        clock = Situation_StepGameClock(clock, 0);
        EXPECT_FLOAT_EQ(clock, want);
    }
    EXPECT_FLOAT_EQ(Situation_StepShotClock(24.0f, 1), 1.0f);
    EXPECT_FLOAT_EQ(Situation_StepShotClock(1.0f, 0), 24.0f);
    // The default clock fits a short period.
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_QUARTER_LENGTH, 3);
    // The length has to be set before the defaults are taken. The clock comes out as the smaller
    // of 300 s and the period: 3 minutes give 180, 12 minutes give 300.
    Situation_SetDefaults();
    EXPECT_FLOAT_EQ(Situation_Build().gameClock, 180.0f);
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_QUARTER_LENGTH, 12);
    Situation_SetDefaults();
    EXPECT_FLOAT_EQ(Situation_Build().gameClock, 300.0f);
}

TEST_F(OptionRowsTest, TheSituationRowsWrapTheScoresStopTheRestAndBuildTheRecord)
{
    // The possession of 2 and the six home timeouts checked at the end are never set in this test;
    // they come from these defaults.
    Situation_SetDefaults();
    MENU_ENTRY* rows = GameModeMenu_SituationMenu.entries;
    ASSERT_EQ(GameModeMenu_SituationMenu.entryCount, SITUATION_ROWS);
    TeamSelectOptions_SetWord(SituationHomeScore, 120);
    EXPECT_EQ(Up(rows[0]), 1);
    EXPECT_EQ(Value(rows[0]), 0.0f) << "the home score wraps 120 to 0";
    TeamSelectOptions_SetWord(SituationPeriod, 4);
    EXPECT_EQ(Up(rows[9]), 0) << "the period stops at 4 and reports no change";
    EXPECT_EQ(Value(rows[9]), 4.0f);
    EXPECT_EQ(Up(rows[6]), 0) << "away timeouts B stop at 1";
    // Row 6 goes from 1 to 0 here, and the built record must show that 0 below.
    EXPECT_EQ(Down(rows[6]), 1);
    // A saved block out of range is clamped into the record.
    TeamSelectOptions_SetWord(SituationAwayScore, 500);
    TeamSelectOptions_SetFloat(SituationShotClock, 99.0f);
    // Limits are applied while building: the stored 500 comes out as 120 and the 99 s shot clock
    // as 24.
    const SITUATION_RECORD r = Situation_Build();
    EXPECT_EQ(r.awayScore, 120);
    EXPECT_EQ(r.awayTimeoutsB, 0) << "the value of row 6";
    EXPECT_EQ(r.homeTimeoutsA, 6);
    EXPECT_EQ(r.possession, 2);
    EXPECT_EQ(r.period, 4);
    EXPECT_FLOAT_EQ(r.shotClock, 24.0f);
}

}  // namespace
