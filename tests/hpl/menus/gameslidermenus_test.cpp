// The game slider screens: the three row families' steps, the main screen's rows following its
// group round the four, the side switch and the sliders' save request on leaving.
#include "hpl/code/menus/gameslidermenus.h"

#include <gtest/gtest.h>

#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_fixture.h"

namespace {

// Runs the slider screens over a plain root screen, with settings, sliders and save requests reset
// around each test because they are shared by the whole process.
class GameSliderScreens : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        GameSettings_Init();
        Sliders_Reset();
        UserSlot_Init();
        // Set after GameSettings_Init so the reset cannot undo it. The save test depends on this
        // switch being on.
        GameSettings_GetRecord()->userSlotSwitch = 1;
        ASSERT_GE(Start(&root), 0);
    }
    void TearDown() override
    {
        // The screens are left first, while the text pool and sliders still exist. Leaving can
        // raise a save request, so the user slots are reset only afterwards.
        Menu_PopTo(Controller(), &root);
        Sliders_Reset();
        UserSlot_Init();
        GameSettings_Init();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // The definition on top is not the one pushed but the copy from GameSliders_GetMainCopy, so
    // tests must read entryCount and the like from that copy.
    void OpenMain()
    {
        Menu_Push(Controller(), &GameSliderMenu_Main);
        Frame();
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), GameSliders_GetMainCopy()) << "the main screen runs as its copy";
    }
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

// Steps one field of each family through OptionField_Step, whose result tells whether the value
// moved. Rates go by 0.02 within -1 to 1, ratings by 1 within -55 to 55, tendencies by 1 within
// -99 to 99.
TEST_F(GameSliderScreens, EachFamilyStepsByItsAmountAndStopsExactlyAtItsEnds)
{
    const OPTION_FIELD& rate = GAMESLIDER_OFFENSE[0];        // slot 15, family B
    const OPTION_FIELD& rating = GAMESLIDER_ATTRIBUTES[0];   // slot 0, family A
    const OPTION_FIELD& tendency = GAMESLIDER_TENDENCIES[0]; // slot 20, family C
    // A step that would overshoot lands on the end and still counts as a change: 0.99 plus 0.02
    // gives 1.0 and returns 1, while a step up from 1.0 returns 0. The stored 500 is first brought
    // to 99, then lowered to 98.
    const struct {
        const OPTION_FIELD* field;
        float start;
        int32_t up, changed;
        float after;
    } cases[] = {
        {&rate, 0.99f, 1, 1, 1.0f},    {&rate, 1.0f, 1, 0, 1.0f},       {&rate, -0.99f, 0, 1, -1.0f},
        {&rate, 0.0f, 1, 1, 0.02f},    {&rating, 54.5f, 1, 1, 55.0f},   {&rating, -55.0f, 0, 0, -55.0f},
        {&rating, 10.0f, 0, 1, 9.0f},  {&tendency, -98.5f, 0, 1, -99.0f}, {&tendency, 99.0f, 1, 0, 99.0f},
        {&tendency, 500.0f, 0, 1, 98.0f},  // a stored value past the range steps from its end
    };
    for (const auto& c : cases) {
        // Written to the side now shown but read back from side 0, so these cases need side 0 to
        // be the current one.
        Sliders_SetValue(static_cast<int32_t>(c.field->offset), Sliders_GetSide(), c.start);
        EXPECT_EQ(OptionField_Step(c.field, c.up), c.changed) << "slot " << c.field->offset << " from " << c.start;
        EXPECT_FLOAT_EQ(Sliders_GetValue(static_cast<int32_t>(c.field->offset), 0), c.after)
            << "slot " << c.field->offset << " from " << c.start;
    }
}

TEST_F(GameSliderScreens, TheMainScreensRowsFollowItsGroupRoundTheFour)
{
    OpenMain();
    // Fetched once and kept: changing the group alters entryCount in this same definition, so the
    // pointer shows each new count.
    const MENU_DEFINITION* main = GameSliders_GetMainCopy();
    EXPECT_EQ(main->entryCount, GAMESLIDER_OFFENSE_ROWS);
    // The row counts in the order the increase event reaches them, starting from offense, so
    // offense comes last.
    const int32_t counts[] = {GAMESLIDER_DEFENSE_ROWS, GAMESLIDER_ATTRIBUTE_ROWS, GAMESLIDER_TENDENCY_ROWS, GAMESLIDER_OFFENSE_ROWS};
    for (int32_t count : counts) {
        Menu_SendEvent(Controller(), 0, MENU_EVENT_INCREASE);
        EXPECT_EQ(main->entryCount, count);
    }
    EXPECT_EQ(GameSliders_GetState()->group, 0) << "four steps come back to offense";
    // Going down from group 0 wraps to 3 instead of stopping.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_DECREASE);
    EXPECT_EQ(GameSliders_GetState()->group, 3) << "back from offense shows the tendencies";
}

TEST_F(GameSliderScreens, TheSideSwitchShowsTheOtherSidesValues)
{
    // Slot 15 is the first offense row. Opposite signs on the two sides make it plain which side a
    // later read came from.
    Sliders_SetValue(15, 0, 0.5f);
    Sliders_SetValue(15, 1, -0.5f);
    OpenMain();
    EXPECT_EQ(Sliders_GetSide(), 0);
    EXPECT_EQ(GameSliders_SideTitle(), GAMESLIDER_TEXT_USER_SIDE);
    EXPECT_FLOAT_EQ(OptionField_GetFloat(&GAMESLIDER_OFFENSE[0]), 0.5f);
    // OptionField_GetFloat takes no side, so the same row reads 0.5 before this event and -0.5
    // after it, with neither stored value touched.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(Sliders_GetSide(), 1);
    EXPECT_EQ(GameSliders_SideTitle(), GAMESLIDER_TEXT_CPU_SIDE);
    EXPECT_FLOAT_EQ(OptionField_GetFloat(&GAMESLIDER_OFFENSE[0]), -0.5f);
}

TEST_F(GameSliderScreens, AFrontEndStepAsksForTheSlidersSaveOnLeaving)
{
    GameSettings_GetRecord()->userSlotSwitch = 1;
    OpenMain();
    // Row 0 of the offense group is slot 15, which starts at 0 after the reset, so one step right
    // gives 0.02.
    OptionsMenu_SetCursor(0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    EXPECT_FLOAT_EQ(Sliders_GetValue(15, 0), 0.02f);
    // The request is checked only after the pop, since leaving the screen is what raises it.
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(UserSlot_GetState(GAMESLIDER_SAVE_WORD), 1);

    // Auto-save off: the same step asks for nothing.
    UserSlot_SetState(GAMESLIDER_SAVE_WORD, 0);
    // The request word was cleared just above, so a 1 at the end could come only from this second
    // visit.
    GameSettings_GetRecord()->userSlotSwitch = 0;
    OpenMain();
    OptionsMenu_SetCursor(0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(UserSlot_GetState(GAMESLIDER_SAVE_WORD), 0);
}

}  // namespace
