// The online settings screens' option rows over the current online game settings: their kinds,
// value texts, the team rows walking a loaded roster, and the item handlers on the menu engine.
#include "hpl/code/menus/onlinesettingsrows.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/roster/teamrec.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "hpl/code/menus/gameslidermenus.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/optiontexts.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/roster_teams.h"

namespace {

// Gives each test default online settings and a text pool on the game heap. The settings are one
// shared record that the rows read and write, so they are reset on both sides of a test.
class OnlineSettingsRowsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        ONLINE_GAME_SETTINGS d;
        OnlineSettings_SetDefaults(&d);
        OnlineSettings_CopyIn(&d);
    }
    // Undoes the set-up in reverse: the pool closes before the menu fixture under it. The defaults
    // go back in because tests write to the current record directly.
    void TearDown() override
    {
        ONLINE_GAME_SETTINGS d;
        OnlineSettings_SetDefaults(&d);
        OnlineSettings_CopyIn(&d);
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // Returns the word of a row's value text, with 0 meaning no text. The handle is already
    // released, so the word is good for comparing only, not for drawing.
    static uint32_t Value(int32_t row)
    {
        TEXT_HANDLE h = OnlineSettingsRows_ValueText(row);
        const uint32_t word = h.word;
        TextHandle_Release(&h);
        return word;
    }
    // Builds the least an entry function needs: a zeroed state pointing at its row. The row is not
    // checked, so it must lie within the entry table.
    static MENU_ENTRY_STATE StateOf(int32_t row)
    {
        MENU_ENTRY_STATE s{};
        s.entry = const_cast<MENU_ENTRY*>(&OnlineSettingsRows_GetEntries()[row]);
        return s;
    }
    ONLINE_GAME_SETTINGS& Current() { return *OnlineSettings_GetCurrent(); }
};

TEST_F(OnlineSettingsRowsTest, EachRowGivesTheEngineItsKindLabelAndFieldFunctions)
{
    const MENU_ENTRY* e = OnlineSettingsRows_GetEntries();
    // Pairs of row and expected kind, a sample of the rows and not the full list.
    const int32_t kinds[][2] = {{0, 8}, {5, 8}, {6, 6}, {8, 9}, {9, 9}, {13, 6}, {15, 4}, {25, 8}, {26, 4}, {37, 6}};
    for (const auto& k : kinds) EXPECT_EQ(e[k[0]].kind, k[1]) << "row " << k[0];
    EXPECT_EQ(e[5].label->word, OnlineSettingsRows_Label(5));
    // Right on the quarter-length row through the engine's entry steps the field and shows it.
    MENU_ENTRY_STATE quarter = StateOf(5);
    // One step takes the default of 5 minutes to 6. The text table starts at 1 minute, so 6
    // minutes is read from index 5 below.
    EXPECT_EQ(e[5].increase(&quarter), 1);
    EXPECT_EQ(Current().quarterLength, 6);
    EXPECT_EQ(e[5].current(&quarter), 6.0f);
    EXPECT_EQ(e[5].maximum(&quarter), 12.0f);
    EXPECT_EQ(e[5].minimum(&quarter), 1.0f);
    TEXT_HANDLE t = e[5].valueText(&quarter);
    EXPECT_EQ(t.word, OPTION_TEXT_QUARTER_LENGTH[5] | 1u) << "the game options' quarter texts, 1 minute first";
    TextHandle_Release(&t);
}

TEST_F(OnlineSettingsRowsTest, ValueTextsComeFromTheGameOptionsTablesAndNonePastThem)
{
    // The expected words carry the low bit on top of the table's value, as the returned handles
    // do.
    EXPECT_EQ(Value(4), OPTIONSCREEN_DIFFICULTY_TEXTS[1] | 1u);
    EXPECT_EQ(Value(25), OPTIONSCREEN_FOUL_OUT_TEXTS[6] | 1u) << "row 25 is FoulOut";
    EXPECT_EQ(Value(6), OPTIONS_ON_OFF_LABELS[1] | 1u) << "fatigue on";
    EXPECT_EQ(Value(13), OPTIONS_ON_OFF_LABELS[0] | 1u) << "clutch off";
    EXPECT_EQ(Value(0), OnlineSettingsRows_OwnValue(0, 1) | 1u);
    Current().difficulty = 9;  // not through CopyIn: the row still reads no table past its end
    EXPECT_EQ(Value(4), 0u);
    EXPECT_EQ(Value(38), 0u);
    // Formatted texts have no fixed table word to compare with, so the test only asks that one
    // exists.
    EXPECT_NE(Value(34), 0u) << "the game point is a formatted number";
    EXPECT_NE(Value(15), 0u) << "the game speed is a formatted slider value";
}

TEST_F(OnlineSettingsRowsTest, TheTeamRowsWalkTheRostersTeamsRoundTheEnd)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(4));
    MENU_ENTRY_STATE home = StateOf(ONLINE_ROW_HOME_TEAM), away = StateOf(ONLINE_ROW_AWAY_TEAM);
    const MENU_ENTRY* e = OnlineSettingsRows_GetEntries();
    EXPECT_EQ(e[8].maximum(&home), static_cast<float>(Roster_GetTeamCountWithExtra() - 1));
    EXPECT_EQ(e[8].minimum(&home), 0.0f);
    // Four teams give indexes 0 to 3, so a step up from 3 wraps to 0.
    OnlineSettings_SetHomeTeam(3);
    EXPECT_EQ(e[8].increase(&home), 1);
    EXPECT_EQ(Current().teams[0], 0) << "past the last team: the first";
    // The away team starts at 0 from the defaults, so a step down wraps to 3 and the next one
    // gives 2.
    EXPECT_EQ(e[9].decrease(&away), 1);
    EXPECT_EQ(Current().teams[1], 3) << "before the first: the last";
    e[9].decrease(&away);
    EXPECT_EQ(Current().teams[1], 2);
    EXPECT_EQ(Current().teams[0], 0) << "each row its own byte";
    // The fixture's own TearDown does not unload the roster this test loaded.
    Roster_Shutdown();
}

TEST_F(OnlineSettingsRowsTest, TheSlidersHandlerOpensTheSliderSetupAndAfterEditRefreshes)
{
    // The controller outlives the test body: its root is still read as the fixture tears it down.
    static MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    ASSERT_GE(Start(&root), 0);
    EXPECT_EQ(OnlineSettings_AfterEdit(Controller(), nullptr), 1);
    EXPECT_EQ(OnlineSettings_OpenSliders(Controller(), nullptr), 1);
    // The set-up screen hands over to the sliders' main screen as it becomes ready.
    const MENU_DEFINITION* top = Menu_GetTop(Controller());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(std::u16string(top->name), u"GameSliderMenu_Main");
    // Leaves the slider screens while the text pool and the menu fixture are still up.
    Menu_PopTo(Controller(), &root);
    Frame();
}

TEST_F(OnlineSettingsRowsTest, EveryRowMeasuresAWidthWithoutReadingPastATable)
{
    // The loop checks only that each row's lookup ends with a usable width. Row 38 has no text to
    // measure and gives exactly 0.
    for (int32_t row = 0; row < ONLINE_SETTINGS_ROWS; ++row) EXPECT_GE(OnlineSettingsRows_WidestText(row, 0), 0.0f) << row;
    EXPECT_EQ(OnlineSettingsRows_WidestText(38, 0), 0.0f);
}

}  // namespace
