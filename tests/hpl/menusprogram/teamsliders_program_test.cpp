// The team sliders through the program booted on the sample folder: the set-up hands over to the
// slider screen on the sample league's first team, the pad steps a slider row of its head coach,
// and leaving the screen asks for the coaching data's save.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "gfx/scenenode.h"
#include "hpl/code/menus/teamsliders.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class TeamSlidersProgramTest : public FranchiseProgramTest {
protected:
    static SCENE_NODE* Arrow(MENU_CONTROLLER* menu, const char16_t* element, int32_t arrow)
    {
        LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(Menu_GetLayout(menu), Hash_Wide(element));
        return e != nullptr ? Layout_FindNodeByTextName(LayoutElem_GetNode(e), Hash_Wide(TEAMSLIDER_ARROW_NODES[arrow])) : nullptr;
    }
};

TEST_F(TeamSlidersProgramTest, ASliderStepOnTheSampleTeamsCoachAsksForTheSaveOnLeaving)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Menu_Push(menu, &TeamSliderMenu_Setup);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamSliderMenu_Sliders);
    STAFF_RECORD* coach = TeamSliders_GetProfile();
    ASSERT_NE(coach, nullptr) << "the sample team has its head coach";
    // The sample coaches carry coaching profiles: no row reads 0 %, and the two clubs differ.
    float first[TEAMSLIDER_ROWS];
    for (int32_t row = 0; row < TEAMSLIDER_ROWS; ++row) {
        first[row] = TeamSliders_GetValue(row);
        EXPECT_GT(first[row], 0.0f) << "row " << row;
    }
    TeamSliders_StepTeam(1);
    ASSERT_NE(TeamSliders_GetProfile(), coach) << "the second club's coach";
    int32_t differing = 0;
    for (int32_t row = 0; row < TEAMSLIDER_ROWS; ++row) differing += TeamSliders_GetValue(row) != first[row] ? 1 : 0;
    EXPECT_GT(differing, 0);
    TeamSliders_StepTeam(-1);
    ASSERT_EQ(TeamSliders_GetProfile(), coach);

    OptionsMenu_SetCursor(7);  // a value row
    const float before = TeamSliders_GetValue(7);
    Press(menu, before < 100.0f ? MENU_BUTTON_RIGHT : MENU_BUTTON_LEFT);
    EXPECT_EQ(TeamSliders_GetValue(7), before < 100.0f ? before + 1.0f : before - 1.0f) << "the pad stepped the row";
    EXPECT_EQ(TeamSliders_GetState()->changed, 1);

    // The info panel names the team and its coach and shows the profile and the tendencies.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(LayoutText_Field(menu, layout, "coach_info", "VALUE0"), LayoutText_Take(RosterTeam_GetNameText1(TeamSliders_GetState()->team)));
    EXPECT_NE(LayoutText_Field(menu, layout, "coach_info", "VALUE1"), u"") << "the head coach's name";
    EXPECT_EQ(LayoutText_Field(menu, layout, "coach_info", "CAPTION3"), u"Tempo");
    const int32_t style = TeamSliders_GetProfileIndex();
    const std::string number = std::to_string(style + 1);
    EXPECT_EQ(LayoutText_Field(menu, layout, "coach_info", "VALUE2"), u"Style " + std::u16string(number.begin(), number.end()));

    // The arrows are marked for the pointer: the profile arrows step the index, the team arrows the
    // team; the pointer over the profile arrows takes the focus from the rows.
    SCENE_NODE* up = Arrow(menu, TEAMSLIDER_PROFILE_ARROWS, 3);
    SCENE_NODE* next = Arrow(menu, TEAMSLIDER_TEAM_ARROWS, 1);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(next, nullptr);
    const uint32_t* type = static_cast<const uint32_t*>(Props_Find(up->properties, SCENE_PROP_TYPE));
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type[0] & LAYOUT_NODE_PICKABLE, 0u);
    menu->hovered.object = up;
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(TeamSliders_GetProfileIndex(), (style + 1) % (TEAMSLIDER_PROFILE_LAST + 1));
    ASSERT_GE(OptionsMenu_GetCursor(), 0);
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_OVER);
    EXPECT_EQ(OptionsMenu_GetCursor(), -1) << "the rows lost the focus";
    TEAM_RECORD* shown = TeamSliders_GetState()->team;
    menu->hovered.object = next;
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    ASSERT_GT(TeamSliders_GetState()->teamCount, 1) << "the sample league lists its teams";
    EXPECT_NE(TeamSliders_GetState()->team, shown);
    menu->hovered.object = Arrow(menu, TEAMSLIDER_TEAM_ARROWS, 0);
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
    menu->hovered.object = nullptr;
    EXPECT_EQ(TeamSliders_GetState()->team, shown);
    // A press up gives the rows the focus back.
    Menu_SendEvent(menu, 0, MENU_EVENT_UP);
    EXPECT_EQ(OptionsMenu_GetCursor(), 0);

    // With AutoSave on in the options block, leaving asks for the save.
    const int32_t autoSave = GameSettings_GetRecord()->userSlotSwitch;
    GameSettings_GetRecord()->userSlotSwitch = 1;
    // The sliders took the title's place as the menus' base: going back to the title leaves them.
    Menu_Replace(menu, &TitlePage_Menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(UserSlot_GetState(TEAMSLIDER_SAVE_WORD), 1) << "the coaching data's save is asked for";
    UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
    GameSettings_GetRecord()->userSlotSwitch = autoSave;
}

}  // namespace
