// The arena's and the menus' services in the game module's own start, frames and end.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/gradeoverlay.h"
#include "hpl/code/game/hudslot.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/overlay/courtradar.h"
#include "tests/support/module_game.h"

namespace {

class ArenaServicesGameTest : public ModuleGameTest {
protected:
    void Frame() { Game_MenuUpdate(nullptr); }
};

}  // namespace

TEST_F(ArenaServicesGameTest, AnExhibitionRunsTheCourtRadarInTheHudSlotAndKeepsTheGradePanelOff)
{
    ASSERT_TRUE(LoadAndStart(7));
    ASSERT_NE(HudSlot_GetModule(), nullptr);
    EXPECT_EQ(HudSlot_GetModule()->update, CourtRadar_Update) << "an exhibition's start puts the court radar in the slot";
    GradeOverlay_Track(0);
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(GradeOverlay_Get()->active, 0) << "the frame deactivates the grade panel";
    StopGame();
    EXPECT_EQ(HudSlot_GetModule(), nullptr) << "the unload empties the slot";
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
