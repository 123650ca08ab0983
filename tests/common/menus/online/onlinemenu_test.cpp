// The online menus' flow on the real menu engine: the controller every flow stores first, the
// section-18 rule, the requirement lists that follow the league flags, the exit to the title page
// (games ended, section 2, page set-up back on), and the connection bars as drawn.
#include "common/code/menus/online/onlinemenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/code/menus/guidraw.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/prim_capture.h"

namespace {

// The hooks are plain function pointers with no room for a user argument, so the fakes keep their
// figures in file globals, which SetUp puts back before each test.
int32_t g_gameSteps = 0;  // end steps a fake game needs before it reports itself over
int32_t g_endCalls = 0;
const MENU_DEFINITION* g_returnMenu = nullptr;
int32_t FakeGameActive() { return g_gameSteps > 0 ? 1 : 0; }
// Counts the call, then takes one step off a value from 1 to 999. A start of 3 goes 2, 1, 0 over
// three calls, after which FakeGameActive reports 0. A start of 1000 is never lowered, which gives
// a game that stays active however often it is ended.
void FakeEndGame()
{
    ++g_endCalls;
    if (g_gameSteps > 0 && g_gameSteps < 1000) --g_gameSteps;
}
void FakeSetReturn(const MENU_DEFINITION* d) { g_returnMenu = d; }

// Runs the online flows against a real menu stack with root at its bottom. The hooks carry the
// addresses of the fixture's own menu definitions, so a test recognises the screen a flow opened
// by comparing pointers.
class OnlineMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // A fatal failure here ends SetUp, and the test body is then not run on an engine without
        // a page.
        ASSERT_GT(Start(&root), 0);
        OnlineMenu_ResetState();
        g_gameSteps = 0;
        g_endCalls = 0;
        g_returnMenu = nullptr;
        hooks = ONLINE_MENU_HOOKS{};
        hooks.isGameActive = FakeGameActive;
        hooks.endGame = FakeEndGame;
        hooks.setReturnMenu = FakeSetReturn;
        hooks.teamSelectMenu = &teamSelect;
        hooks.streetSelectMenu = &street;
        hooks.leaderboardMenu = &board;
        hooks.viewLeagueMenu = &viewLeague;
        OnlineMenu_SetHooks(&hooks);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the hooks go first, while the menus they point to
        // and the engine still exist.
        OnlineMenu_SetHooks(nullptr);
        OnlineMenu_ResetState();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root = Definition(u"Root");
    MENU_DEFINITION screen = Definition(u"OnlineScreen");
    MENU_DEFINITION teamSelect = Definition(u"TeamSelect");
    MENU_DEFINITION street = Definition(u"Street");
    MENU_DEFINITION board = Definition(u"Board");
    MENU_DEFINITION viewLeague = Definition(u"ViewLeague");
    ONLINE_MENU_HOOKS hooks{};
};

TEST_F(OnlineMenuTest, WithoutAStoredControllerEveryFlowStoresTheMainOneFirst)
{
    // Lambdas give the flows one signature, including the one that takes a kind, so a single loop
    // can run them.
    const struct {
        const char* name;
        std::function<void()> run;
    } flows[] = {
        {"exit to title", [] { OnlineMenu_ExitToTitle(); }},
        {"online home", [] { OnlineMenu_GotoOnlineHome(); }},
        {"end game and home", [] { OnlineMenu_EndGameAndGotoOnlineHome(); }},
        {"blank", [] { OnlineMenu_GotoBlank(); }},
        {"restart match flow", [] { OnlineMenu_RestartMatchFlow(0); }},
        {"leave league", [] { OnlineMenu_LeaveLeague(); }},
        {"pop to base", [] { OnlineMenu_PopOnlineToBase(); }},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        // The reset belongs inside the loop. Without it the second flow would find the controller
        // stored by the first, and would pass without storing anything itself.
        OnlineMenu_ResetState();
        ASSERT_EQ(OnlineMenu_GetController(), nullptr) << "nothing is stored before an online screen stores it";
        flow.run();
        EXPECT_EQ(OnlineMenu_GetController(), Controller()) << "the flow runs on the main controller";
    }
}

TEST_F(OnlineMenuTest, SectionEighteenModeHoldsOutsideThePlayerCardSections)
{
    // Section 18 gives the mode even with the flag at 0. Elsewhere the flag decides, as the two
    // rows for section 8 show, except that 11 and 12 give 0 although the flag is 1.
    const struct {
        int32_t section, flag, mode;
    } cases[] = {
        {18, 0, 1}, {8, 0, 0}, {8, 1, 1}, {11, 1, 0}, {12, 1, 0}, {19, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << " flag " << c.flag);
        QuickNav_SetSection(Controller(), c.section);
        OnlineMenu_SetSection18Flag(c.flag);
        EXPECT_EQ(OnlineMenu_IsSection18Mode(), c.mode);
        // The old latch is dropped before a new one is taken, so the value read next comes from
        // this case and not from the one before.
        OnlineMenu_UnlatchSection18();
        OnlineMenu_LatchSection18();
        EXPECT_EQ(OnlineMenu_GetSection18Latch(), c.mode) << "the latch is taken under the same rule";
        OnlineMenu_SetSection18Flag(1);
        QuickNav_SetSection(Controller(), 18);
        OnlineMenu_UnlatchSection18();
    }
}

TEST_F(OnlineMenuTest, RequirementListsFollowTheLeagueFlags)
{
    // SetUp has just reset the state, so these three lines see both flags clear. Challenges still
    // have a list then, while the card and the statistics have none.
    EXPECT_EQ(OnlineMenu_ChallengeRequirements(Controller()), OnlineMenu_BasicList);
    EXPECT_EQ(OnlineMenu_PlayerCardRequirements(Controller()), nullptr) << "both flags clear: the card opens offline";
    EXPECT_EQ(OnlineMenu_StatsRequirements(Controller()), nullptr);
    // The first pass sets the mode flag alone and the second the league view flag alone, which
    // shows that either one is enough by itself.
    for (int32_t which = 0; which < 2; ++which) {
        OnlineMenu_SetModeFlag(which == 0);
        OnlineMenu_SetLeagueViewFlag(which == 1);
        EXPECT_EQ(OnlineMenu_ChallengeRequirements(Controller()), OnlineMenu_LeagueList);
        EXPECT_EQ(OnlineMenu_PlayerCardRequirements(Controller()), OnlineMenu_LeagueList);
        EXPECT_EQ(OnlineMenu_StatsRequirements(Controller()), OnlineMenu_LeagueStatsList);
    }
    // Two truth values are compared, so the check works in both directions: 11 and 12 must give
    // the player card list, 10 and 13 must give something else. The league view flag is still set
    // here from the last pass above.
    for (int32_t section : {10, 11, 12, 13}) {
        QuickNav_SetSection(Controller(), section);
        EXPECT_EQ(OnlineMenu_CardSectionRequirements(Controller()) == OnlineMenu_PlayerCardList,
                  section == 11 || section == 12)
            << section;
    }
    // Fixes the order of the entries as well as their values, the closing 0 included.
    const int32_t stats[] = {3, 2, 4, 6, 7, 5, 8, 0};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(OnlineMenu_LeagueStatsList[i], stats[i]);
}

TEST_F(OnlineMenuTest, ExitToTitleEndsTheGameAndLandsOnTheTitlePageInSectionTwo)
{
    // A screen above the root and a section other than 2 make sure that the results below come
    // from the exit itself.
    Menu_Push(Controller(), &screen);
    QuickNav_SetSection(Controller(), 8);
    g_gameSteps = 3;
    OnlineMenu_ExitToTitle();
    EXPECT_EQ(g_gameSteps, 0) << "every running game is ended";
    EXPECT_EQ(Menu_GetTop(Controller()), &TitlePage_Menu);
    EXPECT_EQ(QuickNav_GetSection(Controller()), 2);
    EXPECT_EQ(Menu_IsEventEnabled(Controller(), 4), 1) << "page set-up comes back on";
    EXPECT_EQ(OnlineMenu_IsPageSetupSuppressed(), 0);

    // The second half starts with a suppression already in force. The exit has to leave it alone,
    // unlike the first half, where none was set and event 4 ended up enabled.
    OnlineMenu_SuppressPageSetup(Controller(), 1);
    g_gameSteps = 1000;  // a game that never reports its end
    OnlineMenu_ExitToTitle();
    // The fake stays active at 1000, so the loop can end only by a limit in the flow. The count is
    // not cleared between the two exits and so includes the calls of the first one.
    EXPECT_LT(g_endCalls, 1000) << "the end steps are bounded";
    EXPECT_EQ(Menu_IsEventEnabled(Controller(), 4), 0) << "a suppression from before stays";
    EXPECT_EQ(OnlineMenu_IsPageSetupSuppressed(), 1);
}

TEST_F(OnlineMenuTest, HomeAndRestartPushTheirScreensOnTheTitlePage)
{
    // The home screen is the menu given as leaderboardMenu, and it lies on the title page at level
    // 0.
    OnlineMenu_GotoOnlineHome();
    EXPECT_EQ(Menu_GetTop(Controller()), &board);
    EXPECT_EQ(Menu_GetMenuAtLevel(Controller(), 0), &TitlePage_Menu);
    EXPECT_EQ(OnlineMenu_IsResetting(), 0);
    // Kinds 1 and 2 lead to the street menu, 0 and 3 to team select. Each restart begins on the
    // stack the previous one left, and the base level of 1 on every pass shows that repeated
    // restarts do not raise it.
    for (int32_t kind : {0, 1, 2, 3}) {
        OnlineMenu_RestartMatchFlow(kind);
        EXPECT_EQ(Menu_GetTop(Controller()), kind == 1 || kind == 2 ? &street : &teamSelect) << kind;
        EXPECT_EQ(Menu_GetBaseLevel(Controller()), 1);
        EXPECT_EQ(g_returnMenu, &OnlineMenu_Blank);
    }
    OnlineMenu_GotoBlank();
    EXPECT_EQ(Menu_GetTop(Controller()), &OnlineMenu_Blank);
}

TEST_F(OnlineMenuTest, LeavingTheLeagueClearsBothFlagsAndOpensTheLeagueList)
{
    // Both flags are set and another screen is on top, so each expectation below needs a change
    // made by the flow.
    OnlineMenu_SetModeFlag(1);
    OnlineMenu_SetLeagueViewFlag(1);
    Menu_Push(Controller(), &screen);
    OnlineMenu_LeaveLeague();
    EXPECT_EQ(OnlineMenu_GetModeFlag(), 0);
    EXPECT_EQ(OnlineMenu_GetLeagueViewFlag(), 0);
    EXPECT_EQ(QuickNav_GetSection(Controller()), 16);
    EXPECT_EQ(Menu_GetTop(Controller()), &viewLeague);
}

TEST(OnlineSignalBars, LatencyLightsFiveToNoBars)
{
    // Pairs of milliseconds and lit bars. 99 with 100 and 124 with 125 hold both sides of an edge.
    // A negative latency counts as the best one, and anything from 275 up lights nothing.
    const int32_t cases[][2] = {{0, 5}, {99, 5}, {100, 4}, {124, 4}, {125, 3}, {175, 2}, {225, 1}, {275, 0}, {5000, 0}, {-5, 5}};
    for (const auto& c : cases) EXPECT_EQ(OnlineMenu_SignalBarsLit(c[0]), c[1]) << c[0] << " ms";
}

// Keeps a frame open for the length of the test. The mark is set after BeginFrame, so it stands
// ahead of the test's own drawing.
class OnlineSignalBarsDraw : public PrimDeviceTest {
protected:
    void SetUp() override
    {
        PrimDeviceTest::SetUp();
        BeginFrame();
        capture.Mark();
    }
    void TearDown() override
    {
        EndFrame();
        PrimDeviceTest::TearDown();
    }
    PRIM_CAPTURE capture;
};

TEST_F(OnlineSignalBarsDraw, BarsRiseLeftToRightFromACommonBottom)
{
    OnlineMenu_DrawSignalBars(150, 100.0f, 50.0f, 6.0f, 12.0f);
    const std::vector<CAPTURED_DRAW> d = capture.Draws();
    // Fatal on purpose, because the loop below indexes up to draw 20 and relies on five draws in a
    // row making one box.
    ASSERT_EQ(d.size(), 25u) << "five framed boxes of five quads";
    // Heights: i+1 fifths of 12 rounded up.
    const float heights[] = {3, 5, 8, 10, 12};
    for (int32_t i = 0; i < 5; ++i) {
        // A fifth of 12 is 2.4, so the exact heights would be 2.4, 4.8, 7.2, 9.6 and 12, which
        // round up to the table. The left edges run 100, 106, 112, 118, 124, and each bar ends at
        // 50 + 12 = 62.
        const CAPTURED_DRAW& left = d[static_cast<size_t>(i) * 5];  // the box's left border
        // Takes the extremes over the border's vertices, so the check does not depend on their
        // order. Y grows downwards here, so the top is the smallest value.
        float top = left.vertices[0].y, bottom = left.vertices[0].y;
        for (const PRIM_VERTEX& v : left.vertices) {
            top = v.y < top ? v.y : top;
            bottom = v.y > bottom ? v.y : bottom;
        }
        EXPECT_FLOAT_EQ(left.vertices[0].x, 100.0f + 6.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(bottom, 62.0f) << "bar " << i << " stands on y + height";
        EXPECT_FLOAT_EQ(bottom - top, heights[i]) << i;
    }
}

}  // namespace
