// The team sliders over the sample roster's two teams and their head coaches: the steps of the
// tendency and value rows at their ends, the team and profile-index rounds, the save request of a
// front-end change and the set-up screens handing over to the slider screen.
#include "hpl/code/menus/teamsliders.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "tests/support/menu_fixture.h"
#include "tools/roster/rosterwriter.h"

namespace {

class TeamSlidersTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Roster_Shutdown();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        ASSERT_GE(Start(&root), 0);
        autoSave = GameSettings_GetRecord()->userSlotSwitch;
        AutoSave(1);
        UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
    }
    void TearDown() override
    {
        Menu_PopTo(Controller(), &root);
        AutoSave(1);
        UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
        GameSettings_GetRecord()->userSlotSwitch = autoSave;
        Roster_Shutdown();
        MenuFixture::TearDown();
    }
    // From a screen that is the menus' base, as the bars' screens are: the sliders take its place.
    void OpenSliders()
    {
        Menu_Push(Controller(), &hub);
        Frame();
        Menu_Push(Controller(), &TeamSliderMenu_Setup);
        Frame();
        ASSERT_EQ(Menu_GetTop(Controller()), &TeamSliderMenu_Sliders);
        ASSERT_EQ(Controller()->depth, 1) << "in the base screen's place";
    }
    static STAFF_RECORD* Profile() { return TeamSliders_GetProfile(); }
    // The AutoSave option, in the options block and in the settings' answer.
    static void AutoSave(int32_t on)
    {
        GameSettings_GetRecord()->userSlotSwitch = on;
    }

    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    MENU_DEFINITION hub = Definition(u"Hub", MENU_DEF_BASE, true);
    int32_t autoSave = 0;
};

TEST_F(TeamSlidersTest, TheGeneralSetUpShowsTheRostersFirstTeamOnTheSliderScreen)
{
    OpenSliders();
    const TEAMSLIDER_STATE* s = TeamSliders_GetState();
    EXPECT_EQ(s->teamCount, TeamList_Count(TEAMSLIDER_TEAM_MASK));
    EXPECT_EQ(s->index, 0);
    ASSERT_NE(s->team, nullptr);
    EXPECT_EQ(Profile(), RosterTeam_GetHeadCoach(s->team));
    EXPECT_EQ(TeamSliderMenu_Sliders.entryCount, TEAMSLIDER_ROWS);
    EXPECT_EQ(TeamSliderMenu_Sliders.entries[3].valueWords[0], 3u);
}

TEST_F(TeamSlidersTest, RowsStepToTheirEndsAndReportNoChangeThere)
{
    OpenSliders();
    ASSERT_NE(Profile(), nullptr);
    STAFF_RECORD* p = Profile();
    const struct {
        int32_t row;
        float start;
        int32_t up;
        float after;
        int32_t changed;
    } cases[] = {
        {0, 0.995f, 1, 1.0f, 1},  // clamped to exactly 1
        {0, 1.0f, 1, 1.0f, 0},
        {4, 0.0f, 0, 0.0f, 0},
        {3, 0.005f, 0, 0.0f, 1},
        {7, 0.0f, 0, 0.0f, 0},   // a value row at 0
        {5, 99.0f, 1, 100.0f, 1},
        {5, 100.0f, 1, 100.0f, 0},
        {10, 40.0f, 0, 39.0f, 1},
    };
    const int32_t floatOf[5] = {0, 3, 4, 2, 1};   // rows 0-4 over the profile's floats 36..52
    const int32_t byteOf[6] = {4, 5, 0, 1, 2, 3};  // rows 5-10 over its bytes 56..61
    for (const auto& c : cases) {
        if (c.row < TEAMSLIDER_FLOAT_ROWS) {
            p->floats36[floatOf[c.row]] = c.start;
        } else {
            p->bytes56[byteOf[c.row - TEAMSLIDER_FLOAT_ROWS]] = static_cast<uint8_t>(c.start);
        }
        EXPECT_EQ(TeamSliders_Step(c.row, c.up), c.changed) << "row " << c.row << " from " << c.start;
        EXPECT_EQ(TeamSliders_GetValue(c.row), c.after) << "row " << c.row << " from " << c.start;
    }
    EXPECT_EQ(TeamSliders_GetValue(TEAMSLIDER_ROWS), 0.0f);
    EXPECT_EQ(TeamSliders_Step(-1, 1), 0);
}

TEST_F(TeamSlidersTest, TheTeamAndTheProfileIndexGoRoundTheirEnds)
{
    OpenSliders();
    const int32_t teams = TeamSliders_GetState()->teamCount;
    ASSERT_GE(teams, 2);
    TEAM_RECORD* first = TeamSliders_GetState()->team;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);  // previous team
    EXPECT_EQ(TeamSliders_GetState()->index, teams - 1) << "from the first round to the last";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);  // next team
    EXPECT_EQ(TeamSliders_GetState()->team, first);

    // Left and right step the index while no row has the cursor.
    Profile()->word64 = TEAMSLIDER_PROFILE_LAST;
    OptionsMenu_SetCursor(-1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    EXPECT_EQ(TeamSliders_GetProfileIndex(), 0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
    EXPECT_EQ(TeamSliders_GetProfileIndex(), TEAMSLIDER_PROFILE_LAST);
    OptionsMenu_SetCursor(0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
    EXPECT_EQ(TeamSliders_GetProfileIndex(), TEAMSLIDER_PROFILE_LAST) << "on a row, left steps the row";
    Profile()->word64 = 900;  // a damaged index steps from its end
    TeamSliders_StepProfileIndex(1);
    EXPECT_EQ(TeamSliders_GetProfileIndex(), 0);
}

TEST_F(TeamSlidersTest, AFrontEndChangeAsksForTheSaveOnLeavingWhenAutoSaveIsOn)
{
    const struct {
        int32_t autoSave;
        bool step;
        int32_t word;
    } cases[] = {{1, true, 1}, {0, true, 0}, {1, false, 0}};
    for (const auto& c : cases) {
        AutoSave(1);
        UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
        AutoSave(c.autoSave);
        OpenSliders();
        if (c.step) TeamSliders_Step(7, 1);
        Menu_PopTo(Controller(), &root);
        EXPECT_EQ(UserSlot_GetState(TEAMSLIDER_SAVE_WORD), c.word) << "auto-save " << c.autoSave << ", stepped " << c.step;
    }
    // A request still pending when the screen opens is taken over and asked for again.
    AutoSave(1);
    UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 1);
    OpenSliders();
    EXPECT_EQ(UserSlot_GetState(TEAMSLIDER_SAVE_WORD), 0);
    EXPECT_EQ(TeamSliders_GetState()->changed, 1);
    Menu_PopTo(Controller(), &root);
    EXPECT_EQ(UserSlot_GetState(TEAMSLIDER_SAVE_WORD), 1);
}

}  // namespace
