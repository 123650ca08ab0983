// The camera's subject candidates as director scripts read them, through the real game module: in
// live play each broadcast position is measured for the slot the director drives, and a candidate
// may frame the subject only within the choice's limits and never from the live camera's own place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameraposition.h"
#include "common/code/director/director.h"
#include "common/code/director/expression.h"
#include "common/code/director/variables.h"
#include "common/code/menus/menucontroller.h"
#include "tests/support/module_game.h"
#include "tools/director/scriptwriter.h"

namespace {

class CameraCandidatesGameTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        CameraPositionChoice_SetDefaults();
        ModuleGameTest::TearDown();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) Game_MenuUpdate(controller_);
    }
    // Column c of candidate i, read from the camera system's global as a script's rule reads it.
    static bool Column(int32_t i, int32_t c, float* out)
    {
        const std::string text = "g36 c1 c" + std::to_string(i) + " c" + std::to_string(c);
        const std::vector<uint8_t> code = DirScript_Expression(text);
        DIRECTOR_VALUE values[8] = {};
        const DIRECTOR_VALUE_STACK stack{values, 8};
        const DIRECTOR_EVENT none{};
        return Director_EvaluateExpression(&stack, &none, code.data(), code.data() + code.size(), out) == 1;
    }

    MENU_CONTROLLER* controller_ = nullptr;
};

TEST_F(CameraCandidatesGameTest, EachBroadcastPositionIsMeasuredForTheDrivenSlotAndTheLivePlaceIsNeverFramable)
{
    ASSERT_TRUE(StartLive(7, [this] { Frames(1); }));
    Frames(30);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    ASSERT_NE(live, nullptr);
    constexpr int32_t kLivePlace = 6;
    CameraPosition_SetBroadcast(&live->position, kLivePlace, live);
    CameraPositionChoice_Invalidate();

    const CAMERA_CHOICE_SETTINGS* limits = CameraPositionChoice_GetSettings();
    int32_t framable = 0;
    for (int32_t i = 0; i < CAMERA_POSITION_COUNT; ++i) {
        float may = -1.0f, hidden = -1.0f, distance = -1.0f, bearing = -1.0f, elevation = 0.0f;
        ASSERT_TRUE(Column(i, 0, &may)) << i;
        ASSERT_TRUE(Column(i, 1, &hidden)) << i;
        ASSERT_TRUE(Column(i, 2, &distance)) << i;
        ASSERT_TRUE(Column(i, 4, &bearing)) << i;
        ASSERT_TRUE(Column(i, 5, &elevation)) << i;
        const CAMERA_CHOICE_RECORD* r = CameraPositionChoice_GetRecord(i);
        ASSERT_EQ(r->valid, 1) << "candidate " << i << " was prepared";
        EXPECT_FLOAT_EQ(distance, Camera_Distance(&r->position.eye, &r->focus.point)) << i;
        EXPECT_EQ(hidden, static_cast<float>(r->obstructed)) << i;
        if (may == 0.0f) continue;
        ++framable;
        EXPECT_NE(i, kLivePlace) << "the live camera's own place";
        EXPECT_EQ(hidden, 0.0f) << i << ": a hidden subject with the test on";
        EXPECT_GE(distance, limits->minDistance) << i;
        EXPECT_LE(bearing, limits->maxBearing) << i;
        EXPECT_LE(elevation, 25.0f + 0.01f) << i;
    }
    EXPECT_GT(framable, 0) << "some broadcast position frames live play";
    float may = -1.0f;
    ASSERT_TRUE(Column(kLivePlace, 0, &may));
    EXPECT_EQ(may, 0.0f);

    // Nothing is near enough once the minimum distance is out of reach.
    CameraPositionChoice_SetMinDistance(1e9f);
    CameraPositionChoice_Invalidate();
    for (int32_t i = 0; i < CAMERA_POSITION_COUNT; ++i) {
        ASSERT_TRUE(Column(i, 0, &may));
        EXPECT_EQ(may, 0.0f) << i;
    }

    // A candidate handed out this frame reads nothing once the camera's next update drops it.
    DIRECTOR_VALUE candidates{}, one{};
    const DIRECTOR_EVENT none{};
    ASSERT_TRUE(Director_EvalVariable(&none, 36, 0, &candidates));
    ASSERT_TRUE(Director_EvalColumnVariable(&none, 1, &candidates, 0, &candidates));
    ASSERT_TRUE(Director_EvalColumnVariable(&none, 3, &candidates, 0, &one));
    EXPECT_EQ(one.kind, 196u);
    Frames(1);
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Director_EvalColumnVariable(&none, 2, &one, 0, &out), 0);
}

}  // namespace
