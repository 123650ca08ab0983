// The inbound view: it lasts only through the inbound set-up, keeps the camera it replaced, and
// holds one pending shift of the inbounder.
#include "basketball/code/ai/inboundview.h"

#include <gtest/gtest.h>

#include "basketball/code/gamestate.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/standins/standin.h"

namespace {

// Both tests work on the view module's global state, so the fixture initialises it before each one
// and ends it afterwards. The phase goes back to PHASE_NONE so that one left by a test does not
// decide whether the view survives in the next.
class InboundView : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        InboundView_Init();
    }
    void TearDown() override
    {
        InboundView_End();
        Game_SetPhase(PHASE_NONE);
        StandIn_Reset();
    }
};

TEST_F(InboundView, SwitchedOnOutsideTheInboundSetUpItIsOffAtTheNextUpdate)
{
    Game_SetPhase(PHASE_DEAD_BALL);
    InboundView_SetOn(1);
    InboundView_Update();
    EXPECT_EQ(InboundView_IsOn(), 1) << "the view stays on through the inbound set-up";
    EXPECT_EQ(InboundView_GetSavedCamera(), CameraSelect_GetCurrentType()) << "the camera it replaces is kept";

    Game_SetPhase(PHASE_LIVE);
    InboundView_Update();
    EXPECT_EQ(InboundView_IsOn(), 0) << "live play ends the view";
    // Switching on during live play does not stick: the next update looks at the phase again and
    // turns the view off.
    InboundView_SetOn(1);
    InboundView_Update();
    EXPECT_EQ(InboundView_IsOn(), 0);
}

TEST_F(InboundView, OneShiftIsPendingUntilTheInbounderTakesIt)
{
    int32_t code = -1;
    float magnitude = -1.0f;
    EXPECT_EQ(InboundView_GetShift(&code, &magnitude), 0);
    // Shifts are not queued. The second call replaces the first, so the read below gives BACK with
    // 0.5 and ALONG with 0.75 is gone.
    InboundView_SetShift(INBOUNDVIEW_SHIFT_ALONG, 0.75f);
    InboundView_SetShift(INBOUNDVIEW_SHIFT_BACK, 0.5f);
    ASSERT_EQ(InboundView_GetShift(&code, &magnitude), 1);
    EXPECT_EQ(code, INBOUNDVIEW_SHIFT_BACK) << "the latest stick reading counts";
    EXPECT_EQ(magnitude, 0.5f);
    InboundView_ClearShift();
    EXPECT_EQ(InboundView_GetShift(&code, &magnitude), 0);
    // A shift is left pending on purpose, so that InboundView_End has one to clear.
    InboundView_SetShift(INBOUNDVIEW_SHIFT_ALONG, 1.0f);
    InboundView_End();
    EXPECT_EQ(InboundView_GetShift(nullptr, nullptr), 0) << "the shutdown clears a pending shift";
    EXPECT_EQ(InboundView_GetSavedCamera(), INBOUNDVIEW_CAMERA);
}

}  // namespace
