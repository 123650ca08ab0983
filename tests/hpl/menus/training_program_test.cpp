// The team training in the program booted on the sample folder: the franchise's first days, the
// training screen pushed; the pad plans a practice on tomorrow (a day without a game) and the
// game's "training" layout names its type, intensity, focus and what it trains.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/training.h"
#include "hpl/code/menus/trainingscreen.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class TrainingProgramTest : public FranchiseProgramTest {};

TEST_F(TrainingProgramTest, ThePadPlansTomorrowsPracticeAndTheLayoutNamesIt)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // The skip is checked before the null assertion, so a machine without the sample folder skips
    // the test instead of failing it.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    // The team and the phase are set before the push, because the screen plans for the active
    // team.
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(12);

    Menu_Push(menu, &FranchiseMenu_Training);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Training);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"training\" layout";
    auto field = [&](const char* name) { return LayoutText_Field(menu, layout, "training_fields", name); };
    EXPECT_EQ(field("TRAINING_TYPE"), u"No practice");
    // The first press opens tomorrow for editing and fills in a new practice's starting values;
    // nothing has to be chosen for the three fields below to change from "No practice".
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Training_GetState()->row, TRAINING_ROW_TYPE) << "tomorrow has no game: the practice is edited";
    EXPECT_EQ(field("TRAINING_TYPE"), u"Shooting");
    EXPECT_EQ(field("TRAINING_INTENSITY"), u"Light");
    EXPECT_EQ(field("TRAINING_FOCUS"), u"Whole team");
    // Type 1 is shooting, and its effects count from 0. They fill TRAINING_EFFECT0 to
    // TRAINING_EFFECT2, which leaves TRAINING_EFFECT3 empty.
    TEXT_HANDLE name = Rating_GetNameText(Training_GetEffectRating(1, 0));
    EXPECT_EQ(field("TRAINING_EFFECT0"), LayoutText_Resolve(name) + u" +2") << "its rating, by the base boost and the intensity";
    TextHandle_Release(&name);
    EXPECT_EQ(field("TRAINING_EFFECT3"), u"") << "shooting trains three ratings";
    // On an editing row the same button stores the practice and returns to the day row.
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY);
    // A practice's event type is the start value plus the team's user slot, so the calendar keeps
    // the practices of several users apart. The date is looked up without its time of day.
    const int32_t slot = Franchise_GetUserSlotOfTeam(user);
    EXPECT_TRUE(Calendar_HasEventTypeOnDay(Date_StripTime(Date_NextDay(GameMode_GetCurrentDate())), CALENDAR_EVENT_TRAINING_START + slot))
        << "the practice is on tomorrow's calendar";
}

}  // namespace
