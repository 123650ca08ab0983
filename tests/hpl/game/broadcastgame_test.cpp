// The broadcast cameras through the game module: with the camera menu's broadcast switch on (it
// is off by default: the gameplay camera films the game) a computer game is filmed by the
// manager's cameras, whose view and heading the renderer and the pads take, and the picture
// follows the ball along the court.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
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
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/module_game.h"
#include "tests/support/pad_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Plays seeded module games frame by frame and checks which camera films them. Each test sets its
// switch or picks first, starts the game, forces live play with LivePlay, then steps
// Game_MenuUpdate with a fixed frame time of 1/60 s, so a frame count stands for a time. The
// checks compare the view and heading that the shared camera code hands out with those of the
// broadcast manager, or of the gameplay camera's slot. Camera settings, picks, controller sides
// and the pad are global state, so the fixture resets them around each test.
class BroadcastGameTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        CameraSettings_Reset();
        // Must follow the reset, which turns the switch off, and precede the game's start, which
        // reads it.
        CameraSettings_SetBroadcastView(1);  // these games are filmed by the broadcast cameras
        BroadcastCameras_Reset();
    }
    void TearDown() override
    {
        // The game ends before the manager is reset, because ending a game still writes to the
        // manager: it puts a replaced user pick back.
        StopGame();
        for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, 0);
        PadScript_Connect(0, false);
        CameraSettings_Reset();
        BroadcastCameras_Reset();
        ModuleGameTest::TearDown();
    }
    // Seeded: the computer sides' choices must not follow whatever an earlier game left in the stream.
    void StartGame() { ASSERT_TRUE(LoadAndStart(1)); }
    // Live play with the home side's first player holding the one ball in play.
    COURT_ACTOR* LivePlay()
    {
        // The sides must attack opposite ends. The phase, offence, defence and ball holder are
        // then written by hand to agree with each other, so a test need not play up to a live
        // possession.
        TeamGame_GetHome()->attackDirection = 1;
        TeamGame_GetAway()->attackDirection = -1;
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Game_GetState()->defence = TeamAI_GetAwayRecord();
        GameSettings_GetRecord()->outOfBounds = 0;
        COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        // The list can hold balls besides the game ball. Hiding and freezing those leaves one ball
        // for play and cameras to follow.
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
            if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
        }
        return holder;
    }
};

TEST_F(BroadcastGameTest, AComputerGameIsFilmedByTheBroadcastCamerasFollowingTheBallAcrossHalfCourt)
{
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
        // Written again before each update, since the update may move the holder. The first 60
        // frames give the camera one second with the ball at a fixed end.
        holder->motion->current.position.z = -700.0f;
        Game_MenuUpdate(&frames);
    }
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 14) << "a computer game's cycling camera 0 starts on camera 14";
    CAMERA_VIEW* view = Camera_GetView();
    ASSERT_EQ(view, BroadcastCameras_GetView(0)) << "the renderer takes the manager's view";
    EXPECT_EQ(Camera_GetHeading(), BroadcastCameras_GetHeading()) << "and the pads its heading";
    // A copy, not a pointer: the view's contents change as later frames run, and the start
    // position is needed for the comparison below.
    const VECTOR4 eyeBefore = *View_GetEyePosition(view);
    EXPECT_LT(eyeBefore.x, -1500.0f) << "the camera stands beside the court";
    // The holder runs from one end of the half court line to the other; the picture follows.
    for (int32_t frame = 0; frame < 120; ++frame) {
        // Moves the holder in even steps over two seconds: frame 0 puts him at about -688.3, frame
        // 59 at 0 and frame 119 at exactly 700, some 11.7 units a frame.
        holder->motion->current.position.z = -700.0f + 1400.0f * static_cast<float>(frame + 1) / 120.0f;
        Game_MenuUpdate(&frames);
    }
    // One more second without moving the holder by hand, so a camera that trails the ball can
    // catch up before it is measured.
    for (int32_t frame = 0; frame < 60; ++frame) Game_MenuUpdate(&frames);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    view = Camera_GetView();
    const VECTOR4 eyeAfter = *View_GetEyePosition(view);
    // The ball covered 1400 units. The eye need only cover more than 800, as it may travel less
    // than the ball does.
    EXPECT_GT(eyeAfter.z - eyeBefore.z, 800.0f) << "the eye ran along the sideline with the ball";
    const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(BroadcastCameras_GetCurrentNumber(0))->output[0];
    EXPECT_NEAR(out.lookAt.z, 900.0f, 300.0f) << "looking at the ball (a little ahead of it)";
    // The cast keeps the low 16 bits as a signed value, so a heading of 65536 + 16384 counts as
    // 16384. Accepted values run from 12288 to 20480.
    EXPECT_NEAR(static_cast<int16_t>(Camera_GetHeading()), 16384, 4096) << "across the court";
}

TEST_F(BroadcastGameTest, ThePlayerTeamFitAndCoachCamerasFilmALiveGame)
{
    StartGame();
    COURT_ACTOR* holder = LivePlay();
    ASSERT_NE(holder, nullptr);
    holder->motion->current.position = VECTOR4{300.0f, 0.0f, 400.0f, 1.0f};
    COURT_ACTOR* coaches[2] = {nullptr, nullptr};
    int32_t coachCount = 0;
    // List order decides which coach is first and which second; the period check below relies on
    // it. The count stops at 2 to stay inside the array.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_HEAD_COACH && coachCount < 2) coaches[coachCount++] = a;
    }
    ASSERT_EQ(coachCount, 2) << "the game seats both head coaches";
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    // Each pick from the camera menu in the running game becomes the computer game's camera.
    for (const int32_t number : {32, 33, 17, 31}) {
        BroadcastCameras_SelectFromMenu(number, 0);
        for (int32_t frame = 0; frame < 45; ++frame) {
            holder->motion->current.position = VECTOR4{300.0f, 0.0f, 400.0f, 1.0f};
            Game_MenuUpdate(&frames);
        }
        ASSERT_EQ(Game_GetPhase(), PHASE_LIVE) << "camera " << number;
        ASSERT_EQ(BroadcastCameras_GetCurrentNumber(0), number);
        CAMERA_VIEW* view = Camera_GetView();
        ASSERT_EQ(view, BroadcastCameras_GetView(0)) << "camera " << number << " gives the picture";
        EXPECT_EQ(Camera_GetHeading(), BroadcastCameras_GetHeading()) << "camera " << number;
        const BROADCAST_CAMERA_OUTPUT& out = BroadcastCameras_GetDescriptor(number)->output[0];
        const VECTOR4 eye = *View_GetEyePosition(view);
        ASSERT_TRUE(CameraVec_IsFinite(eye) && CameraVec_IsFinite(out.lookAt)) << "camera " << number;
        EXPECT_FLOAT_EQ(eye.y, out.base.y + 100.0f) << "the eye sits 100 above the base point";
        // Read after the last update, so the ball and the camera output belong to the same frame.
        VECTOR4 ball;
        Ball_GetPosition(Ball_GetGameBall(), &ball);
        if (number == 32) {
            // Behind the followed player, away from what it looks at, at level 5's height.
            EXPECT_NEAR(out.base.y, 377.8f, 40.0f);
            EXPECT_EQ(out.fov, Math_DegreesToAngle(55.0f));
            // Distance over the floor only; height is left out because it is checked separately
            // above.
            const float ground = std::hypot(out.base.x - holder->motion->current.position.x,
                                            out.base.z - holder->motion->current.position.z);
            EXPECT_GT(ground, 300.0f) << "it stands off the player";
            EXPECT_LT(ground, 1200.0f);
        } else if (number == 33) {
            EXPECT_NEAR(out.base.x, -2000.0f, 400.0f) << "the team-fit camera stands 20 m off the court's middle";
            EXPECT_GE(out.fov, Math_DegreesToAngle(20.0f));
        } else {
            // The coach cameras film the first coach in an even period, the second in an odd one.
            VECTOR4 coach;
            Actor_GetPosition(coaches[Game_GetState()->period % 2 == 0 ? 0 : 1], &coach);
            // Camera 17's base is the coach's own position. Camera 31 stands off from him: for a
            // coach at x = 0, y = 0, z = 500 its base is expected at -1800, 150, 700.
            const VECTOR4 offset = number == 17 ? VECTOR4{0, 0, 0, 0} : VECTOR4{-1800.0f, 150.0f, 200.0f, 0};
            EXPECT_NEAR(out.base.x, coach.x + offset.x, 1.0f) << "camera " << number;
            EXPECT_NEAR(out.base.y, coach.y + offset.y, 1.0f) << "camera " << number;
            EXPECT_NEAR(out.base.z, coach.z + offset.z, 1.0f) << "camera " << number;
            EXPECT_EQ(out.fov, number == 17 ? 8192 : 7282);
            EXPECT_NEAR(out.lookAt.x, ball.x, 60.0f) << "looking at the ball's holder";
            EXPECT_NEAR(out.lookAt.z, ball.z, 60.0f);
        }
    }
}

TEST_F(BroadcastGameTest, TheCyclingCameraOfAComputerGameShowsTwentyForTwoSecondsThenTwelve)
{
    // Pick 34 is a cycling choice, so the current number is never expected to be 34 but the camera
    // the cycle shows at that moment.
    BroadcastCameras_SetPick(0, BROADCAST_USER_PICK_COMPUTER, 34);
    StartGame();
    LivePlay();
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t frame = 0; frame < 60; ++frame) Game_MenuUpdate(&frames);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 20) << "the first second";
    // Brings the total to 150 frames, 2.5 s, which is half a second past the change at 2 s.
    for (int32_t frame = 0; frame < 90; ++frame) Game_MenuUpdate(&frames);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 12) << "after 2 s, held through live play";
    EXPECT_EQ(Camera_GetView(), BroadcastCameras_GetView(0));
}

TEST_F(BroadcastGameTest, AUserPickOfTheRaisedCourtCameraWatchesCameraEightAndGetsItsPickBackAfterTheGame)
{
    BroadcastCameras_SetPick(0, BROADCAST_USER_PICK_OTHER, 27);
    // Gives controller 0 a side before the start, so this is a user's game and the user's pick
    // applies instead of the computer game's.
    GameSettings_SetControllerSide(0, 1);
    StartGame();
    PadScript_Connect(0);  // the side's pad is there, so the game does not pause for it
    LivePlay();
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t frame = 0; frame < 20; ++frame) Game_MenuUpdate(&frames);
    // The fallback depends on this court level: pick 27 gives way to camera 8 here.
    ASSERT_EQ(BroadcastCameras_GetCourtLevel(), 0);
    EXPECT_EQ(BroadcastCameras_GetCurrentNumber(0), 8) << "an ordinary court falls back to camera 8";
    EXPECT_EQ(Camera_GetView(), BroadcastCameras_GetView(0));
    // Ended inside the test because the pick only returns with the game's end. TearDown stops the
    // game a second time.
    StopGame();
    EXPECT_EQ(BroadcastCameras_GetUser(0)->words[BROADCAST_USER_PICK_SIDE], 27) << "the pick is back after the game";
}

TEST_F(BroadcastGameTest, WithTheSwitchOffTheGameplayCameraKeepsThePicture)
{
    // Undoes the switch that SetUp turned on, which also shows the default.
    CameraSettings_Reset();
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 0) << "the switch is off by default";
    uint8_t block[CAMERA_SETTINGS_SIZE];
    CameraSettings_Save(block);
    EXPECT_EQ(block[6 + 2] & 0x10, 0) << "a block without the spare bit is the gameplay camera's";
    CameraSettings_SetBroadcastView(1);
    CameraSettings_Save(block);
    // Clearing the switch between save and load proves that the 1 read afterwards came from the
    // block and was not left over.
    CameraSettings_Reset();
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 0);
    CameraSettings_Load(block);
    ASSERT_EQ(CameraSettings_GetBroadcastView(), 1) << "the switch is kept with the camera settings";
    CameraSettings_SetBroadcastView(0);
    StartGame();
    EXPECT_EQ(Camera_GetStandardViewFlag(), 1);
    LivePlay();
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t frame = 0; frame < 10; ++frame) Game_MenuUpdate(&frames);
    // Compares addresses, not contents: the picture must come from the current slot's own view,
    // even if another view happened to hold equal values.
    EXPECT_EQ(Camera_GetView(), &Camera_GetCurrentSlot()->view);
    EXPECT_EQ(Camera_GetHeading(), Camera_GetCurrentSlot()->heading);
}

}  // namespace
