// Menu step sequences: conditions skip steps, actions run and may stop the run, the first menu is
// pushed and later ones replace it, and the end pops it and eats the buttons that ended it.
#include "common/code/menus/menusequence.h"

#include <gtest/gtest.h>

#include "tests/support/menu_fixture.h"

namespace {

int32_t g_actions = 0;
int32_t g_actionAnswer = 0;

int32_t Never(MENU_CONTROLLER*) { return 0; }
int32_t Always(MENU_CONTROLLER*) { return 1; }
int32_t Act(MENU_CONTROLLER*)
{
    ++g_actions;
    return g_actionAnswer;
}

class MenuSequenceTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_actions = 0;
        g_actionAnswer = 0;
        ASSERT_GT(Start(&root), 0);
    }
    void TearDown() override
    {
        if (MenuSequence_IsRunning()) MenuSequence_End(Controller());
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root = Definition(u"Root");
    MENU_DEFINITION a = Definition(u"A");
    MENU_DEFINITION b = Definition(u"B");
    MENU_DEFINITION c = Definition(u"C");
};

TEST_F(MenuSequenceTest, MenusArePushedThenReplacedAndTheEndPopsAndConsumesTheButtons)
{
    const MENU_SEQUENCE_STEP steps[] = {
        {&a, nullptr, Never},  // skipped
        {nullptr, Act, nullptr},
        {&b, nullptr, nullptr},
        {&c, nullptr, Always},
        {nullptr, nullptr, nullptr},
    };
    MENU_CONTROLLER* m = Controller();
    MenuSequence_Start(m, steps);
    EXPECT_EQ(g_actions, 1) << "an action that answers 0 lets the run go on";
    EXPECT_EQ(Menu_GetTop(m), &b) << "the first menu shown is pushed";
    EXPECT_EQ(m->depth, 1);
    EXPECT_EQ(MenuSequence_IsRunning(), 1);
    MenuSequence_Continue(m);
    EXPECT_EQ(Menu_GetTop(m), &c) << "a later menu replaces it";
    EXPECT_EQ(m->depth, 1);
    Tap(m->pad, 0x10u);
    ApplyInput();
    ASSERT_NE(InputSync_GetPressedButtons(m->pad, 0), 0u);
    MenuSequence_Continue(m);
    EXPECT_EQ(Menu_GetTop(m), &root) << "the end pops the sequence's menu";
    EXPECT_EQ(MenuSequence_IsRunning(), 0);
    EXPECT_EQ(InputSync_GetPressedButtons(m->pad, 0), 0u) << "the press that ended it is eaten";
}

TEST_F(MenuSequenceTest, AnActionThatAnswersNonZeroStopsTheRunAndOnlyOnePushesAMenu)
{
    const MENU_SEQUENCE_STEP steps[] = {
        {nullptr, Act, nullptr},
        {&a, nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    MENU_CONTROLLER* m = Controller();
    struct CASE {
        int32_t answer;
        const MENU_DEFINITION* topAfterEnd;
    };
    // 2 stops the run without a menu of its own: the end pops nothing of the caller's.
    // 1 says the action pushed a menu: the end pops it.
    for (const CASE& k : {CASE{2, &b}, CASE{1, &root}}) {
        Menu_Push(m, &b);  // the action's own menu (or the caller's)
        g_actionAnswer = k.answer;
        g_actions = 0;
        MenuSequence_Start(m, steps);
        EXPECT_EQ(g_actions, 1);
        EXPECT_EQ(Menu_GetTop(m), &b) << "the run stopped at the action";
        MenuSequence_Continue(m);
        EXPECT_EQ(Menu_GetTop(m), &a) << k.answer;
        MenuSequence_Continue(m);
        EXPECT_EQ(Menu_GetTop(m), k.topAfterEnd) << k.answer;
        while (m->depth > 0) Menu_Pop(m);
    }
}

}  // namespace
