// The arena's and the menus' services in the game module's own start, frames and end.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/gradeoverlay.h"
#include "hpl/code/menus/instantreplay.h"
#include "tests/support/module_game.h"

namespace {

class ArenaServicesGameTest : public ModuleGameTest {
protected:
    void Frame() { Game_MenuUpdate(nullptr); }
    // The hooks of the default mode table that ran, by hook (0 begin, 1 end, 2 update, 3 draw).
    static int32_t DefaultHookCalls(intptr_t hook)
    {
        int32_t n = 0;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (std::string(c->name) == "ModeHooks.default" && c->args[0] == hook) ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(ArenaServicesGameTest, AnExhibitionRunsTheDefaultModeHooksAndKeepsTheGradePanelOff)
{
    ASSERT_TRUE(LoadAndStart(7));
    EXPECT_EQ(DefaultHookCalls(0), 1) << "the module's start begins the mode's hooks once";
    GradeOverlay_Track(0);
    const int32_t before = DefaultHookCalls(2);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(DefaultHookCalls(2) - before, 3) << "each frame runs the mode's update";
    EXPECT_EQ(GradeOverlay_Get()->active, 0) << "the frame deactivates the grade panel";
    StopGame();
    EXPECT_EQ(DefaultHookCalls(1), 1) << "the unload ends them";
    EXPECT_EQ(GradeOverlay_Get()->tracked, 0);
}

TEST(InstantReplayStep, TheTriggersPlayAtUpTo2Point5TimesEitherWayPastTheirDeadZone)
{
    constexpr float dt = 0.1f;
    const struct {
        int32_t autoPlay;
        float forward, reverse, expected;
    } cases[] = {
        {0, 1.0f, 0.0f, 0.25f},     // 2.5 times forward
        {0, 0.0f, 1.0f, -0.25f},    // 2.5 times backwards
        {0, 0.05f, 0.05f, 0.0f},    // at the dead zone nothing moves
        {1, 0.05f, 0.0f, 0.1f},     // auto-play plays at normal speed
        {1, 1.0f, 1.0f, -0.25f},    // the reverse trigger wins
        {0, 0.5f, 0.0f, dt * (2.25f * 0.125f + 0.25f)},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(InstantReplay_GetPlaybackStep(c.autoPlay, dt, c.forward, c.reverse), c.expected)
            << c.autoPlay << " " << c.forward << " " << c.reverse;
}
