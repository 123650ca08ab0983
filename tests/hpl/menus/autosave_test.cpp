// The auto-save screens over the real save manager: users saved one after another, the
// permission kept as it was, and the run's end opening the next screen.
#include "hpl/code/menus/autosave.h"

#include "tests/common/shell/saves_fixture.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/shell/memorycard.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

// Starts each test with a selected device, an interactive save manager and auto-saving allowed; a
// test that needs another state changes it in its body.
class AutoSaveTest : public SavesTest {
protected:
    void SetUp() override
    {
        SavesTest::SetUp();
        MemoryCard_SelectDevice();
        MemoryCard_SetInteractive(1);
        MemoryCard_SetAutosaveAllowed(1);
    }
    void TearDown() override
    {
        // The next menu is set outside the fixture's own members, so it is cleared here for the
        // runs of later tests.
        AutoSave_SetNextMenu(nullptr);
        // The end-of-game screens pause the game as they open, which a game's unload would end:
        // the next test of the binary would find a paused game.
        if (Game_IsPaused()) Pause_End(owner);
        SavesTest::TearDown();
    }
    // One frame of the program: the menus, then the save manager's step.
    void Frame()
    {
        // The menus go first, so a user the overlay puts on the list in this frame can be saved by
        // the step right after.
        Menu_UpdateController(Main_GetMenuSystemId(), 1.0f / 60.0f);
        MemoryCard_Update(owner);
    }
    // A plain screen to follow the run, recognised by its address at the top of the menu stack.
    static inline const MENU_DEFINITION kNext = {
        nullptr, u"AfterTheSave", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0};
};

TEST_F(AutoSaveTest, UsersAreSavedOneAfterAnotherAndThePermissionIsGivenBack)
{
    UserSlot_Set(USER_SLOT_SLIDERS, 0, 0, u"Sliders1.SLD", u"Sliders1", 1);
    UserSlot_Set(USER_SLOT_SETTINGS, 0, 0, u"Settings1.STG", u"Settings1", 1);
    UserSlot_Activate(USER_SLOT_SLIDERS);
    UserSlot_Activate(USER_SLOT_SETTINGS);
    // Noted before the run, to check afterwards that the overlay leaves the stack as it found it.
    const MENU_DEFINITION* under = Menu_GetTop(owner);
    // Takes the two users off the active list into the run's own state, hence a count of 2 beside
    // an empty list, and withdraws the permission until the run ends.
    AutoSave_Run(owner);
    ASSERT_EQ(Menu_GetTop(owner), &AutoSaveMenu);
    EXPECT_EQ(AutoSave_GetState()->count, 2);
    EXPECT_EQ(UserSlot_ActiveCount(), 0) << "the run took the list";
    EXPECT_EQ(MemoryCard_IsAutosaveAllowed(), 0) << "nothing saves between the users";
    bool slidersFirst = false;
    int32_t most = 0;
    // The loop normally ends when the overlay pops; 20 frames is the limit for a run that does not
    // end.
    for (int32_t frame = 0; frame < 20 && Menu_GetTop(owner) == &AutoSaveMenu; ++frame) {
        Frame();
        most = std::max(most, UserSlot_ActiveCount());
        // Looks at the disk after each frame. The flag turns true only when a frame ends with
        // Sliders1.SLD alone; both files appearing in the same frame would leave it false. Once
        // both exist neither line applies and the result stands.
        if (Exists("Settings1.STG") && !Exists("Sliders1.SLD")) slidersFirst = false;
        if (Exists("Sliders1.SLD") && !Exists("Settings1.STG")) slidersFirst = true;
    }
    EXPECT_TRUE(Exists("Sliders1.SLD"));
    EXPECT_TRUE(Exists("Settings1.STG"));
    EXPECT_TRUE(slidersFirst) << "the second user waits until the first is saved";
    EXPECT_LE(most, 1) << "at most one user on the list";
    EXPECT_EQ(Menu_GetTop(owner), under) << "the overlay popped itself";
    EXPECT_EQ(MemoryCard_IsAutosaveAllowed(), 1) << "the permission as it was before the run";
}

// Before the start-up load the save manager's step does not run; the overlay must not wait for it.
TEST_F(AutoSaveTest, BeforeTheStartUpLoadTheRunEndsWithoutSavingInsteadOfWaitingForEver)
{
    // Frame still calls the save manager, but nothing gets saved, so the run has to end by itself
    // and drop the user.
    MemoryCard_SetInteractive(0);
    UserSlot_Set(USER_SLOT_SETTINGS, 0, 0, u"Settings1.STG", u"Settings1", 1);
    UserSlot_Activate(USER_SLOT_SETTINGS);
    const MENU_DEFINITION* under = Menu_GetTop(owner);
    AutoSave_Run(owner);
    for (int32_t frame = 0; frame < 20 && Menu_GetTop(owner) == &AutoSaveMenu; ++frame) Frame();
    EXPECT_EQ(Menu_GetTop(owner), under) << "the overlay ended";
    EXPECT_FALSE(Exists("Settings1.STG"));
    EXPECT_EQ(UserSlot_ActiveCount(), 0);
    EXPECT_EQ(MemoryCard_IsAutosaveAllowed(), 1) << "the permission as it was before the run";
}

TEST_F(AutoSaveTest, WithoutUsersTheRunEndsAtOnceAndOpensTheNextScreen)
{
    AutoSave_SetNextMenu(&kNext);
    AutoSave_Run(owner);
    // The run may end inside AutoSave_Run or in the first frame after it; more than one frame is
    // not allowed.
    if (Menu_GetTop(owner) == &AutoSaveMenu) Frame();
    EXPECT_EQ(Menu_GetTop(owner), &kNext);
    EXPECT_EQ(MemoryCard_IsAutosaveAllowed(), 1);
}

TEST_F(AutoSaveTest, TheEndOfGameScreenRunsOnceAndLeavingItTakesThePermission)
{
    MemoryCard_SetAutosaveAllowed(0);
    UserSlot_Set(USER_SLOT_SETTINGS, 0, 0, u"Settings1.STG", u"Settings1", 1);
    UserSlot_Activate(USER_SLOT_SETTINGS);
    // Pushes the screen itself instead of calling AutoSave_Run, so opening it has to be enough to
    // get the user saved.
    Menu_Push(owner, &AutoSaveMenu_EndOfGame);
    // Searches the whole stack, since other screens may lie above the base one. depth is the index
    // of the top level, so the loop includes it.
    auto reached = [this] {
        for (int32_t level = 0; level <= owner->depth; ++level)
            if (Menu_GetMenuAtLevel(owner, level) == &SlideOnNav_PauseMenu_EndOfGameBase) return true;
        return false;
    };
    for (int32_t frame = 0; frame < 20 && !reached(); ++frame) Frame();
    EXPECT_TRUE(Exists("Settings1.STG"));
    EXPECT_TRUE(reached()) << "the end-of-game screens follow";
    // The auto-save screen must be gone from each level and not merely covered, or closing the
    // screens above would uncover it again.
    for (int32_t level = 0; level <= owner->depth; ++level)
        EXPECT_NE(Menu_GetMenuAtLevel(owner, level), &AutoSaveMenu_EndOfGame) << "in place of the auto-save screen";
    EXPECT_EQ(MemoryCard_IsAutosaveAllowed(), 0) << "leaving the screen clears the permission";
}

}  // namespace
