// The off-season hub in the program booted on the sample folder: a franchise of the sample league
// after its season; the pad chooses the training camp while the team options are due, the computer
// runs every step before it, a camp for a player raises his ratings with the results shown, and
// handing the camps over ends the off-season: the new draft class is edited and the portal opens
// on the new season.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisepictures.h"
#include "hpl/code/menus/offseasontasks.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/rewardcamps.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr int32_t kNo = 3, kYes = 2, kOk = 0;

class OffseasonProgramTest : public FranchiseProgramTest {
protected:
    // Whether the page's element shows its picture material as the element's draw leaves it.
    static bool PictureShown(MENU_CONTROLLER* menu, const char* element, const char16_t* material)
    {
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        const LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, Hash_Narrow(element)) : nullptr;
        if (e == nullptr || e->scene == nullptr) return false;
        LayoutCallbacks_RunObjects(layout->objectEntries, nullptr, Hash_Narrow(element), e->scene, layout->name, menu);
        const MATERIAL* m = Scene_FindEntryById(e->scene, Hash_Wide(material));
        return m != nullptr && m->layerMask == 0xFFFFFFFFu;
    }
};

TEST_F(OffseasonProgramTest, TheComputerRunsTheTasksBeforeTheCampAndACampRaisesAPlayersRatings)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(2);
    Franchise_GetState()->goalPoints[0] = 60;  // what the season's goals earned
    GameSettings_GetRecord()->franchise524[2] = 1;  // the new draft class is edited before the season
    // As the season's end leaves it: the off-season in June, the first season's events behind it
    // and the next season's start on the calendar.
    Calendar_Clear();
    GameMode_SetCurrentDate(Date_Make(2009, 5, 20, 12, 0));
    Franchise_SetUpPreseason();

    Menu_Push(menu, &FranchiseMenu_OffseasonTasks);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(OffseasonTasks_GetSelected(), 1) << "the staff task is done";
    for (int32_t i = 0; i < 7; ++i) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(OffseasonTasks_GetSelected(), 8);
    // The question opens while the pad still holds the button: its first answer finds no new press.
    PopupScript_Start({kYes, kYes, kOk, kOk, kOk, kOk});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(GameMode_GetPhase(), 9) << "the computer ran the steps of phases 2 to 8";
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OffseasonTasks);

    // The camp: the user keeps it, and sends his first player to camp 0.
    PopupScript_Start({kNo, kNo});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp);
    EXPECT_NE(FranchisePicture_Find(FranchisePicture_Numbered(u"camppic", 0)), nullptr) << "the package carries the camps' pictures";
    EXPECT_TRUE(PictureShown(menu, "development_picture", u"development_mat")) << "camp 0's picture, \"camppic_00\"";
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp_Player);
    PLAYER_RECORD* player = RosterTeam_GetFirstPlayer(user);
    ASSERT_NE(player, nullptr);
    const REWARD_CAMP* camp = RewardCamp_Get(0);
    for (int32_t k = 0; k < camp->ratingCount; ++k) RosterPlayer_SetRatingById(player, camp->ratings[k], 70);
    PopupScript_Start({kYes, kYes});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp_Results);
    ASSERT_EQ(RewardCamp_CountResults(), camp->ratingCount);
    for (int32_t k = 0; k < camp->ratingCount; ++k) {
        EXPECT_EQ(RewardCamp_GetResult(k)->before, 70);
        EXPECT_EQ(RewardCamp_GetResult(k)->after, 70 + camp->boosts[k]) << "as the camp table says";
    }
    EXPECT_EQ(Franchise_GetState()->goalPoints[0], 60 - camp->cost);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_RewardCamp);
    Press(menu, MENU_BUTTON_SECONDARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_OffseasonTasks);

    // Handing the rest of the camps to the computer ends the off-season.
    const int32_t season = GameMode_GetSeasonNumber();
    PopupScript_Start({kYes, kYes, kOk, kOk, kOk, kOk});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(GameMode_GetPhase(), 12) << "the season rolled over";
    EXPECT_EQ(GameMode_GetSeasonNumber(), season + 1);
    // The new class comes up for editing first, as the franchise's option says; done, the new
    // season opens on the portal.
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Scout_InitialEditMenu);
    Press(menu, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != FranchiseHub_ForPhase(12); ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), FranchiseHub_ForPhase(12)) << "the new season opens on the portal";
    EXPECT_NE(FranchiseHub_ForPhase(12), &FranchiseMenu_OffseasonTasks);
}

// The hub's layout on the sample folder: the rows name their tasks with their pictures and done
// marks, the details show the current task's texts and lines, the scroll bar follows the selected
// task and the cursor runs between the rows.
TEST_F(OffseasonProgramTest, TheHubsLayoutShowsTheTasksTheirMarksAndTheCurrentTasksDetails)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(5);  // the pre-draft workouts are due
    Calendar_Clear();
    GameMode_SetCurrentDate(Date_Make(2009, 5, 20, 12, 0));

    Menu_Push(menu, &FranchiseMenu_OffseasonTasks);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(OffseasonTasks_GetSelected(), 4);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the folder's \"franchise_offseason\" layout";
    auto field = [&](const char* element, const char* name) { return LayoutText_Field(menu, layout, element, name); };
    auto text = [](uint32_t id) { return LayoutText_Take(TEXT_HANDLE(id | 1u)); };
    for (int32_t row = 0; row < OFFSEASON_TASK_ROWS; ++row) {
        const std::string element = "task_line" + std::to_string(row);
        EXPECT_EQ(field(element.c_str(), "TASK_NAME"), text(Offseason_GetStep(row)->nameText)) << "row " << row;
        // The rows share their scene: each row's materials as its draw leaves them.
        const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, Hash_Narrow(element.c_str()));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->scene, nullptr);
        LayoutCallbacks_RunObjects(layout->objectEntries, nullptr, Hash_Narrow(element.c_str()), e->scene, layout->name, menu);
        EXPECT_NE(FranchisePicture_Find(OffseasonTasks_PictureName(row)), nullptr) << "the package carries task " << row << "'s picture";
        EXPECT_EQ(Scene_FindEntryById(e->scene, Hash_Wide(u"task_pic_mat"))->layerMask, 0xFFFFFFFFu) << "row " << row << " shows its task's picture";
        EXPECT_EQ(Scene_FindEntryById(e->scene, Hash_Wide(u"task_done_mat"))->layerMask, row < 4 ? 0xFFFFFFFFu : 0u)
            << "the tasks of the phases behind are done";
    }
    EXPECT_EQ(field("offseason_fields", "TASK_TITLE"), text(Offseason_GetStep(4)->nameText));
    EXPECT_EQ(field("offseason_fields", "TASK_CURRENT"), u"Work out the prospects");
    EXPECT_EQ(field("offseason_fields", "TASK_LINE1"), u"Each kind of workout has its limit.");
    // The workouts' lines: each type and the uses it has left.
    for (int32_t type = 1; type <= 4; ++type) {
        const std::string n = std::to_string(type - 1);
        EXPECT_EQ(field("offseason_fields", ("DETAIL_LABEL" + n).c_str()), text(WORKOUT_TEXT_TYPE_FIRST + 2u * static_cast<uint32_t>(type)));
        const std::string left = std::to_string(Workouts_GetUsesLeft(type));
        EXPECT_EQ(field("offseason_fields", ("DETAIL_VALUE" + n).c_str()), std::u16string(left.begin(), left.end()));
    }
    EXPECT_EQ(field("offseason_fields", "DETAIL_LABEL4"), u"");
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, OFFSEASON_SCROLL_ELEMENT), 0.5f) << "task 4 of 0..8";

    // Down scrolls the list: the cursor holds row 4, the rows and details move on a task.
    Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(OffseasonTasks_GetScroll(), 1);
    const LAYOUT_SCENE_ELEMENT* cursor = Layout_FindElement(layout, OFFSEASON_CURSOR_ELEMENT);
    ASSERT_NE(cursor, nullptr);
    EXPECT_FLOAT_EQ(cursor->start, 2.0f) << "\"4-4\": the same row twice";
    EXPECT_FLOAT_EQ(cursor->end, 2.0f);
    EXPECT_EQ(field("task_line0", "TASK_NAME"), text(Offseason_GetStep(1)->nameText));
    EXPECT_EQ(field("offseason_fields", "TASK_TITLE"), text(Offseason_GetStep(5)->nameText));
    EXPECT_EQ(field("offseason_fields", "TASK_CURRENT"), u"") << "a later task has no current-task texts";
    EXPECT_EQ(field("offseason_fields", "DETAIL_LABEL0"), u"");
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, OFFSEASON_SCROLL_ELEMENT), 5.0f / 8.0f);
    Press(menu, MENU_BUTTON_UP);
    EXPECT_FLOAT_EQ(cursor->start, 2.0f) << "\"4-3\" runs from row 4's pose";
    EXPECT_FLOAT_EQ(cursor->end, 1.5f);

    // The development book beside it shows the chosen challenge's picture.
    Menu_Push(menu, &FranchiseMenu_Development_New);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Development_New);
    EXPECT_NE(FranchisePicture_Find(FranchisePicture_Numbered(u"drillpic", Development_GetChallenge())), nullptr)
        << "the package carries the challenges' pictures";
    EXPECT_TRUE(PictureShown(menu, "development_picture", u"development_mat")) << "\"drillpic_\" of the first offered challenge";
}

}  // namespace
