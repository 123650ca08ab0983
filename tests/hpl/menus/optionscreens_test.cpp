// The game option screens: the rows' steps (sliders land exactly on their ends, lists wrap), the
// audio mix that turns custom when a level moves, the rows hidden by game type, the save request
// made on leaving after a change and the rule preset the game-play screen re-applies.
#include "hpl/code/menus/optionscreens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/lang.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_fixture.h"

namespace {

class OptionScreens : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        GameSettings_Init();
        UserSlot_Init();
        GameSettings_GetRecord()->userSlotSwitch = 1;
        ASSERT_GE(Start(&root), 0);
    }
    void TearDown() override
    {
        Menu_PopTo(Controller(), &root);
        UserSlot_Init();
        GameSettings_Init();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(Controller(), screen);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), screen);
    }
    // The cursor on the n-th visible row, then one step through the menu engine.
    void StepRow(int32_t visibleRow, int32_t event)
    {
        OptionsMenu_SetCursor(visibleRow);
        Menu_SendEvent(Controller(), 0, event);
    }
    static float Float(uint32_t offset) { return GameSettings_GetOptionFloat(offset); }

    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

TEST_F(OptionScreens, SlidersLandExactlyOnTheirEndsAndListsWrap)
{
    const OPTION_FIELD& charging = OPTIONSCREEN_RULES[9];
    const OPTION_FIELD& foulOut = OPTIONSCREEN_RULES[8];
    const OPTION_FIELD& speed = OPTIONSCREEN_GAMEPLAY[6];
    const OPTION_FIELD& quarter = OPTIONSCREEN_GAMEPLAY[1];
    const OPTION_FIELD& shotClock = OPTIONSCREEN_RULES[0];
    const struct {
        const OPTION_FIELD* field;
        float start;
        int32_t up;
        int32_t changed;
        float after;
    } cases[] = {
        {&charging, 0.97f, 1, 1, 1.0f},  // past 1 - step: exactly the top
        {&charging, 1.0f, 1, 0, 1.0f},   // at the top: no change reported
        {&charging, 0.03f, 0, 1, 0.0f},
        {&charging, 0.0f, 0, 0, 0.0f},
        {&charging, 0.5f, 1, 1, 0.55f},
        {&charging, 7.0f, 0, 1, 0.95f},  // a stored value above the range steps from the top
        {&speed, 0.995f, 1, 1, 1.0f},    // steps of 0.01
        {&speed, 0.5f, 0, 1, 0.49f},
    };
    for (const auto& c : cases) {
        GameSettings_SetOptionFloat(c.field->offset, c.start);
        EXPECT_EQ(OptionField_Step(c.field, c.up), c.changed) << "from " << c.start;
        EXPECT_FLOAT_EQ(Float(c.field->offset), c.after) << "from " << c.start;
    }
    GameSettings_SetOptionFloat(charging.offset, 0.97f);
    OptionField_Step(&charging, 1);
    EXPECT_EQ(Float(charging.offset), 1.0f) << "the top is 1.0 exactly";

    const struct {
        const OPTION_FIELD* field;
        int32_t start, up, after;
    } lists[] = {
        {&foulOut, 6, 1, 0}, {&foulOut, 0, 0, 6}, {&quarter, 12, 1, 1}, {&quarter, 1, 0, 12},
        {&quarter, 40, 1, 2},  // a stored word past the table reads as its first value
        {&shotClock, 1, 0, 0}, {&shotClock, 5, 1, 0}, {&shotClock, 0, 1, 1},
    };
    for (const auto& c : lists) {
        GameSettings_SetOptionWord(c.field->offset, c.start);
        EXPECT_EQ(OptionField_Step(c.field, c.up), 1);
        EXPECT_EQ(GameSettings_GetOptionWord(c.field->offset), c.after) << "from " << c.start;
    }
}

TEST_F(OptionScreens, AVolumeStepTurnsTheMixCustomAndAPresetSetsItsLevels)
{
    Open(&OptionsMenu_Presentation);
    ASSERT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), 0);
    // Row 3 (the fourth visible row at the front end) is UserVolume3 at +0x264.
    const float before = Float(0x264);
    StepRow(3, MENU_EVENT_RIGHT);
    EXPECT_FLOAT_EQ(Float(0x264), before + 0.05f);
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), 4) << "a moved level makes the mix custom";
    const float* custom = GameSettings_GetCustomMix();
    for (int32_t i = 0; i < GAMESETTINGS_MIX_LEVELS; ++i) EXPECT_EQ(custom[i], GameSettings_GetMixLevel(i)) << "level " << i;

    // Preset 4 wraps to 0, 1, then 2.
    for (int32_t i = 0; i < 3; ++i) StepRow(0, MENU_EVENT_RIGHT);
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), 2);
    EXPECT_EQ(Float(0x258), 0.0f);
    EXPECT_EQ(Float(0x26C), 1.0f);
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), 2) << "a preset's own copy does not turn it custom";
}

int32_t HiddenMask(const OPTION_FIELD* fields, int32_t count)
{
    int32_t mask = 0;
    for (int32_t i = 0; i < count; ++i) mask |= OptionField_IsHidden(&fields[i]) << i;
    return mask;
}

TEST_F(OptionScreens, RowsHideByGameTypeAndSubType)
{
    const struct {
        int32_t type, sub;
        const OPTION_FIELD* fields;
        int32_t count;
        int32_t hidden;
    } cases[] = {
        {0, 0, OPTIONSCREEN_RULES, OPTIONSCREEN_RULES_ROWS, 0},
        {8, 2, OPTIONSCREEN_RULES, OPTIONSCREEN_RULES_ROWS, 0x17D},  // rows 0, 2-6 and 8
        {8, 0, OPTIONSCREEN_RULES, OPTIONSCREEN_RULES_ROWS, 0x141},  // rows 0, 6 and 8
        {7, 3, OPTIONSCREEN_EVENT, OPTIONSCREEN_EVENT_ROWS, 0x70},   // the switch and three levels
        {7, 4, OPTIONSCREEN_EVENT, OPTIONSCREEN_EVENT_ROWS, 0x01},   // the levels and the last three rows
        {0, 0, OPTIONSCREEN_COACHING, OPTIONSCREEN_COACHING_ROWS, 0},
    };
    for (const auto& c : cases) {
        GameSettings_SetGameType(c.type);
        GameSettings_SetSubType(c.sub);
        EXPECT_EQ(HiddenMask(c.fields, c.count), c.hidden) << "type " << c.type << " sub-type " << c.sub;
    }
}

TEST_F(OptionScreens, LeavingAfterAChangeAsksForTheSaveOnlyWithAutoSaveOn)
{
    const struct {
        int32_t autoSave;
        int32_t step;
        int32_t asked;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);
        GameSettings_GetRecord()->userSlotSwitch = c.autoSave;
        Open(&OptionsMenu_GameRules);
        if (c.step) StepRow(1, MENU_EVENT_RIGHT);
        Menu_PopTo(Controller(), &root);
        EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), c.asked) << "auto-save " << c.autoSave << " step " << c.step;
    }
}

TEST_F(OptionScreens, ASaveStillWaitingSurvivesAVisitWithoutChanges)
{
    // The options' own request comes back on leaving; the sliders' and coaching requests are left alone.
    UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 1);
    UserSlot_SetState(6, 1);
    UserSlot_SetState(2, 1);
    Open(&OptionsMenu_Coaching);
    EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), 0);
    EXPECT_EQ(OptionScreens_IsChanged(), 1);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(UserSlot_GetState(OPTIONSCREEN_SAVE_WORD), 1);
    EXPECT_EQ(UserSlot_GetState(6), 1) << "the sliders' save is not lost";
    EXPECT_EQ(UserSlot_GetState(2), 1) << "the coaching save is not lost";
}

TEST_F(OptionScreens, TheGamePlayScreenReappliesTheRulePresetWhenItChanges)
{
    GameSettings_GetRecord()->rules = 1;
    Open(&OptionsMenu_GamePlay);
    GameSettings_GetRecord()->foulOut = 3;
    Frame();
    EXPECT_EQ(GameSettings_GetRecord()->foulOut, 3) << "an unchanged preset is not applied";
    GameSettings_GetRecord()->rules = 0;
    Frame();
    EXPECT_EQ(GameSettings_GetRecord()->foulOut, 0) << "rules off: no foul-outs";
    EXPECT_EQ(GameSettings_GetRecord()->shotClock, 0);
}

int32_t g_available = 0;  // a bit per language
int32_t Available(int32_t index) { return (g_available >> index) & 1; }

TEST_F(OptionScreens, ALanguageStepSkipsToAnAvailableLanguageAndEndsWhenThereIsNone)
{
    const struct {
        int32_t available, from, up, expected;
    } cases[] = {
        {0x01, 0, 1, -1},   // only the current one: the step ends without a change
        {0x00, 3, 0, -1},   // none at all
        {0x15, 0, 1, 2},    // 1 is skipped
        {0x15, 0, 0, 4},    // down wraps below 0
        {0x81, 7, 1, 0},    // up wraps at 8
        {0x01, 9, 1, -1},   // a current index outside the table
    };
    for (const auto& c : cases) {
        g_available = c.available;
        EXPECT_EQ(OptionScreens_NextLanguage(c.from, c.up, LANG_COUNT, Available), c.expected)
            << "available " << c.available << " from " << c.from;
    }
}

}  // namespace
