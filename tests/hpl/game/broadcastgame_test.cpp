// The broadcast cameras through the game module: with the camera menu's broadcast switch on (its
// default) a computer game is filmed by the manager's cameras, whose view and heading the
// renderer and the pads take, and the picture follows the ball along the court.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/broadcastcameras.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/module_game.h"
#include "tools/roster/rosterwriter.h"

namespace {

class BroadcastGameTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        CameraSettings_Reset();
        BroadcastCameras_Reset();
    }
    void TearDown() override
    {
        StopGame();
        CameraSettings_Reset();
        BroadcastCameras_Reset();
        ModuleGameTest::TearDown();
    }
    void StartGame() { ASSERT_TRUE(LoadAndStart()); }
    // Live play with the home side's first player holding the one ball in play.
    COURT_ACTOR* LivePlay()
    {
        TeamGame_GetHome()->attackDirection = 1;
        TeamGame_GetAway()->attackDirection = -1;
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Game_GetState()->defence = TeamAI_GetAwayRecord();
        GameSettings_GetRecord()->outOfBounds = 0;
        COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
            if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
        }
        return holder;
    }
};

TEST_F(BroadcastGameTest, AComputerGameIsFilmedByTheBroadcastCamerasFollowingTheBallAcrossHalfCourt)
{
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 1) << "the switch is on by default";
    StartGame();
    ASSERT_EQ(Camera_GetStandardViewFlag(), 0) << "the game's start read the switch";
    ASSERT_EQ(BroadcastCameras_IsStarted(), 1);
    EXPECT_EQ(BroadcastCameras_GetCount(), 42);
    COURT_ACTOR* holder = LivePlay();
    ASSERT_NE(holder, nullptr);
    holder->motion->current.position = VECTOR4{0.0f, 0.0f, -700.0f, 1.0f};

    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t frame = 0; frame < 60; ++frame) {
        holder->motion->current.position.z = -700.0f;
        Game_MenuUpdate(&frames);
    }
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 14) << "a computer game's cycling camera 0 starts on camera 14";
    CAMERA_VIEW* view = Camera_GetView();
    ASSERT_EQ(view, BroadcastCameras_GetView(0)) << "the renderer takes the manager's view";
    EXPECT_EQ(Camera_GetHeading(), BroadcastCameras_GetHeading()) << "and the pads its heading";
    const VECTOR4 eyeBefore = *View_GetEyePosition(view);
    EXPECT_LT(eyeBefore.x, -1500.0f) << "the camera stands beside the court";
    // The holder runs from one end of the half court line to the other; the picture follows.
    for (int32_t frame = 0; frame < 120; ++frame) {
        holder->motion->current.position.z = -700.0f + 1400.0f * static_cast<float>(frame + 1) / 120.0f;
        Game_MenuUpdate(&frames);
    }
    for (int32_t frame = 0; frame < 60; ++frame) Game_MenuUpdate(&frames);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    view = Camera_GetView();
    const VECTOR4 eyeAfter = *View_GetEyePosition(view);
    EXPECT_GT(eyeAfter.z - eyeBefore.z, 800.0f) << "the eye ran along the sideline with the ball";
    const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(BroadcastCameras_GetCurrentNumber(0))->output[0];
    EXPECT_NEAR(out.lookAt.z, 900.0f, 300.0f) << "looking at the ball (a little ahead of it)";
    EXPECT_NEAR(static_cast<int16_t>(Camera_GetHeading()), 16384, 4096) << "across the court";
}

TEST_F(BroadcastGameTest, WithTheSwitchOffTheGameplayCameraKeepsThePicture)
{
    CameraSettings_SetBroadcastView(0);
    uint8_t block[CAMERA_SETTINGS_SIZE];
    CameraSettings_Save(block);
    CameraSettings_Reset();
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 1);
    CameraSettings_Load(block);
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 0) << "the switch is kept with the camera settings";
    StartGame();
    EXPECT_EQ(Camera_GetStandardViewFlag(), 1);
    LivePlay();
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t frame = 0; frame < 10; ++frame) Game_MenuUpdate(&frames);
    EXPECT_EQ(Camera_GetView(), &Camera_GetCurrentSlot()->view);
    EXPECT_EQ(Camera_GetHeading(), Camera_GetCurrentSlot()->heading);
}

}  // namespace
