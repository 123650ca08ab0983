// The court recorder in the game module's own frame: a computer game from a seed records its
// players' poses and the ball into the live replay buffer; played back, the players stand as they
// stood; the replay block in stored form, checked and installed at another address, plays the
// same poses, and packing it again gives the same bytes. The director's replay plays the live
// buffer through the game's frames and gives the live game back; its commands hold replay camera
// 0's eye against the basket.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "common/code/director/functions.h"
#include "common/code/camera/replaycamera.h"
#include "hpl/code/game/actionreplay.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/ballmodels.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/online/inputsync.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracommands.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/saverecord.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/gameloop.h"
#include "common/code/overlay2/overlaytext.h"
#include "hpl/code/game/replaypresent.h"
#include "common/code/menus/recordfields.h"
#include "core/format.h"
#include "common/code/txt/gametext.h"
#include "common/code/replay/replaycampresets.h"
#include "tests/support/game_screen.h"
#include "tests/support/module_game.h"
#include "tools/camera/replaycamwriter.h"

namespace {

// The court players' world joints as a frame left them: what the next frame's snapshot holds.
using JOINTS = std::map<COURT_ACTOR*, std::vector<MATRIX4>>;

JOINTS CourtJoints()
{
    JOINTS out;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->kind == ACTOR_KIND_PLAYER) out[a] = std::vector<MATRIX4>(a->jointMatrices + 0, a->jointMatrices + SKELETON_BONES);
    return out;
}

float Distance(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class ReplayGameTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        StopGame();
        Ball_ClearDrawList();
        ReplayCamPresets_Clear();
        ModuleGameTest::TearDown();
    }
    // The game through the module from a seed, on to live play once the tip-off is set up.
    bool Start(uint32_t seed) { return StartLive(seed, [this] { Frame(); }); }
    void Frame() { Game_MenuUpdate(nullptr); }
};

TEST_F(ReplayGameTest, AGamesRecordPlaysItsPlayersBackAsTheyStoodAndItsStoredBlockPlaysTheSame)
{
    ASSERT_TRUE(Start(7));
    // Play begins past the presentation's hold, whose end starts the recording.
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    REPLAY_BUFFER* live = Replay_GetBuffer(0);
    ASSERT_NE(live, nullptr);
    // Three seconds of play; after each frame, the joints its successor's snapshot records.
    std::map<uint32_t, JOINTS> before;  // by the tag of the frame whose snapshot holds them
    JOINTS previous = CourtJoints();
    for (int32_t f = 0; f < 180; ++f) {
        Frame();
        if (live->lastFrame != nullptr && live->lastFrame != reinterpret_cast<REPLAY_FRAME*>(&live->firstFrame))
            before[live->lastFrame->tag] = previous;
        previous = CourtJoints();
    }
    ASSERT_EQ(Replay_IsRecordingInProgress(), 1) << "the game module brackets every frame";
    const float duration = ReplayBuffer_GetDuration(live);
    ASSERT_GT(duration, 1.0f);

    // Played back at each pose snapshot, the players' world joints are the live ones.
    int32_t compared = 0;
    const auto* sentinel = reinterpret_cast<REPLAY_FRAME*>(&live->firstFrame);
    for (REPLAY_FRAME* f = ReplayBuffer_FindFirstPlayable(live, live->firstFrame); f != nullptr && compared < 8; f = f->next) {
        if (f == sentinel || f == live->lastFrame) break;
        REPLAY_RECORD* r = ReplayBuffer_FindInFrame(live, f, REPLAY_STREAM_POSES);
        auto it = before.find(f->tag);
        if (r == nullptr || it == before.end()) continue;
        ASSERT_EQ(ReplayBuffer_SetTime(live, ReplayBuffer_GetTagTime(live, f->tag)), 1);
        ReplayBuffer_Play(live);
        for (const auto& [actor, joints] : it->second)
            for (int32_t j = 0; j < SKELETON_BONES; ++j)
                EXPECT_LT(Distance(actor->jointMatrices[j].m[3], joints[static_cast<size_t>(j)].m[3]), 0.5f)
                    << "tag " << f->tag << ", joint " << j;
        ++compared;
    }
    EXPECT_GE(compared, 8);

    // The block in stored form, as the memory-card save makes it.
    REPLAY_BLOCK* block = Replay_GetBlock(0);
    const uint32_t size = Replay_GetBlockSize(0);
    ASSERT_EQ(size, static_cast<uint32_t>(GAME_REPLAY_BUFFER_BYTES));
    ReplayBuffer_SetTime(live, 0.0f);  // the playback position is stored too
    Replay_PackBlock(block, 1, 1);
    MemoryCard_WriteHeader(size, reinterpret_cast<uint8_t*>(block));
    std::vector<uint32_t> stored(size / 4);
    std::memcpy(stored.data(), block, size);
    Replay_UnpackBlock(block, 1);
    const char* why = nullptr;
    ASSERT_EQ(Replay_CheckBlock(stored.data(), size, &why), 1) << why;
    std::vector<uint32_t> installed = stored;  // another address
    auto* copy = reinterpret_cast<REPLAY_BLOCK*>(installed.data());
    Replay_UnpackBlock(copy, 1);
    REPLAY_BUFFER* played = Replay_BlockGetBuffer(copy);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(played, live);
    EXPECT_FLOAT_EQ(ReplayBuffer_GetDuration(played), ReplayBuffer_GetDuration(live));
    int32_t sampled = 0;
    for (float t = 0.05f; t < duration - 0.05f; t += 0.21f) {
        ASSERT_EQ(ReplayBuffer_SetTime(live, t), 1);
        ASSERT_EQ(ReplayBuffer_SetTime(played, t), 1);
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
            if (a->kind != ACTOR_KIND_PLAYER) continue;
            static ANM_POSE p0, p1;
            VECTOR4 at0, at1;
            ASSERT_EQ(Replay_GetPlayerPose(live, Actor_GetRosterPlayer(a), &p0, &at0), 1) << t;
            ASSERT_EQ(Replay_GetPlayerPose(played, Actor_GetRosterPlayer(a), &p1, &at1), 1) << t << ": the code finds him";
            EXPECT_EQ(std::memcmp(&at0, &at1, sizeof at0), 0) << t;
            EXPECT_EQ(std::memcmp(p0.entry, p1.entry, sizeof(ANM_POSE_ENTRY) * SKELETON_BONES), 0) << t;
        }
        REPLAY_BALL_STATE b0, b1;
        ASSERT_EQ(Replay_GetBallState(live, &b0), 1);
        ASSERT_EQ(Replay_GetBallState(played, &b1), 1);
        EXPECT_EQ(std::memcmp(&b0.position, &b1.position, sizeof b0.position), 0) << t;
        ++sampled;
    }
    EXPECT_GE(sampled, 5);
    // Stored again from where it was installed, it is the same bytes.
    ReplayBuffer_SetTime(played, 0.0f);
    Replay_PackBlock(copy, 1, 1);
    MemoryCard_WriteHeader(size, reinterpret_cast<uint8_t*>(copy));
    size_t firstDiff = 0, diffs = 0;
    for (size_t i = 0; i < stored.size(); ++i)
        if (installed[i] != stored[i]) {
            if (diffs++ == 0) firstDiff = i * 4;
        }
    EXPECT_EQ(diffs, 0u) << "a stored block depends on nothing but what it recorded; first at +" << firstDiff;
}

TEST_F(ReplayGameTest, TheDirectorsReplayPlaysTheLiveBufferThroughTheReelsMenuAndGivesThePlayBack)
{
    // The game runs in a screen of the program's menu system, under which the reel puts its menu.
    GAME_SCREEN_MENUS menus;
    const auto frame = [&menus] { menus.Update(1.0f / 60.0f); };
    ASSERT_TRUE(StartLive(9, frame));
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 300; ++f) frame();  // five seconds of play
    REPLAY_BUFFER* live = Replay_GetBuffer(0);
    const float duration = ReplayBuffer_GetDuration(live);
    ASSERT_GT(duration, ACTION_REPLAY_MIN_SECONDS);
    const int32_t liveSlot = Camera_GetCurrentIndex();
    // The director's replay function, waiting for the replay to play.
    ASSERT_EQ(CamCmd_StartReplay(1, 1), 1);
    HIGHLIGHT_REEL* replay = DirectorReplay_Get();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(HighlightReel_GetCurrent(), replay);
    int32_t frames = 0;
    for (; frames < 60 && DirectorReplay_IsRunning() == 1; ++frames) frame();
    ASSERT_EQ(DirectorReplay_IsRunning(), 0) << "it plays within a second";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot + 1) << "on a camera slot of its own";
    EXPECT_NE(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u) << "the live recording waits";
    EXPECT_EQ(HighlightReel_GetBuffer(), live);
    ASSERT_EQ(Menu_GetTop(Main_GetMenuSystem()), &InstantReplay_Menu) << "the reel's menu is over the game";
    EXPECT_EQ(Menu_GetPage(Main_GetMenuSystem(), 0)->flags & MENU_PAGE_GAME_SCENE, 0u)
        << "the page draws the replay, not the live game's scene";
    const float first = ReplayBuffer_GetTime(live);
    const float clock = Gameplay_GetTime();
    for (int32_t f = 0; f < 30; ++f) frame();
    EXPECT_NEAR(ReplayBuffer_GetTime(live) - first, 0.5f, 0.02f) << "the menu's frames play the buffer on";
    EXPECT_EQ(Gameplay_GetTime(), clock) << "the live game waits under the reel's menu";
    // The menu's draw is the reel's: the replayed scene, not the live game's.
    StandIn_ClearLog();
    const uint32_t floors = Floor_GetState()->floorDraws;
    menus.Draw();
    EXPECT_EQ(Floor_GetState()->floorDraws - floors, 1u) << "the replayed scene is drawn once";
    for (frames = 0; frames < 600 && DirectorReplay_Get() != nullptr; ++frames) frame();
    EXPECT_EQ(DirectorReplay_Get(), nullptr) << "the reel ended and was deleted";
    EXPECT_EQ(DirectorReplay_IsRunning(), 2);
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
    EXPECT_EQ(Menu_GetTop(Main_GetMenuSystem()), &GAME_SCREEN_MENUS::Screen()) << "its menu is gone";
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot) << "the live camera is back";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u) << "and the recording runs again";
    const float after = Gameplay_GetTime();
    for (int32_t f = 0; f < 30; ++f) frame();
    EXPECT_EQ(Replay_IsRecordingInProgress(), 1);
    EXPECT_NE(Gameplay_GetTime(), after) << "live play goes on";
    StopGame();
}

// The confirm button of the menu's pad on the reel's menu stops the director's replay gracefully:
// it plays on under its fade to the midpoint and ends well before its clip would.
TEST_F(ReplayGameTest, TheConfirmButtonOnTheReelsMenuStopsTheDirectorsReplayUnderItsFade)
{
    GAME_SCREEN_MENUS menus;
    const auto frame = [&menus] { menus.Update(1.0f / 60.0f); };
    ASSERT_TRUE(StartLive(9, frame));
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 300; ++f) frame();
    Menu_SetPad(Main_GetMenuSystem(), 0);
    ASSERT_EQ(CamCmd_StartReplay(1, 1), 1);
    for (int32_t f = 0; f < 60 && DirectorReplay_IsRunning() == 1; ++f) frame();
    ASSERT_EQ(DirectorReplay_IsRunning(), 0);
    ASSERT_EQ(Menu_GetTop(Main_GetMenuSystem()), &InstantReplay_Menu);
    HIGHLIGHT_REEL* replay = DirectorReplay_Get();
    const float clipLeft = replay->clipEnd - replay->clipTime;
    ASSERT_GT(clipLeft, 3.0f);
    InputSync_Get()->slots[0].applied.pressed = Menu_GetPrimaryButtonMask();
    frame();
    InputSync_Get()->slots[0].applied.pressed = 0;
    EXPECT_EQ(replay->transition, HighlightReel_GetFade()) << "the stop fades the reel out";
    EXPECT_LE(replay->clipEnd - replay->clipTime, 0.5f + 1e-3f) << "to the fade's midpoint";
    int32_t frames = 0;
    for (; frames < 300 && DirectorReplay_Get() != nullptr; ++frames) frame();
    EXPECT_EQ(DirectorReplay_Get(), nullptr);
    EXPECT_LT(frames, static_cast<int32_t>(clipLeft * 60.0f) / 2) << "well before its clip's end";
    EXPECT_EQ(Menu_GetTop(Main_GetMenuSystem()), &GAME_SCREEN_MENUS::Screen());
    StopGame();
}

// The director's action replay through the game module: the start and the camera preset from the
// director's table, the replay menu's opening, then the menu's frames: the wipe covers the cut
// while live play runs on, the live buffer plays from its start at 0.65 through replay camera 0
// on a slot of its own with the recording held, and the end button leads back to the live game.
TEST_F(ReplayGameTest, TheActionReplayPlaysTheLiveBufferSlowlyThroughReplayCameraZeroAndGivesThePlayBack)
{
    ASSERT_TRUE(Start(9));
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 300; ++f) Frame();
    REPLAY_BUFFER* live = Replay_GetBuffer(0);
    ASSERT_EQ(Replay_GetPlaybackBuffer(), live) << "the recorder hands its live buffer over";
    const int32_t liveSlot = Camera_GetCurrentIndex();
    CAMERA_VIEW* liveView = Camera_GetView();
    const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
    const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
    const auto camera = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<28>::Fn>(Director_GetFunction(131)->first);
    ASSERT_EQ(start(1), 1);
    ASSERT_EQ(permitted(1), 0) << "replays are on in this game";
    camera(0);
    Replay_OpenMenu(nullptr);  // the action-replay menu's opening begins it
    EXPECT_EQ(Replay_IsWipingIn(), 1);
    int32_t frames = 0;
    for (; frames < 30 && Replay_GetState() != REPLAY_STATE_PLAYING; ++frames) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    EXPECT_EQ(Replay_IsPlaybackActive(), 1);
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot + 1) << "on a slot of its own";
    EXPECT_EQ(Camera_GetView(), ReplayCamera_GetView(0)) << "seen through replay camera 0, not a slot";
    EXPECT_NE(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_WIPE), 0u) << "the live recording waits";
    const float t0 = ReplayBuffer_GetTime(live);
    for (int32_t f = 0; f < 60; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(ReplayBuffer_GetTime(live) - t0, REPLAY_DEFAULT_SPEED, 0.05f) << "a second of the menu plays 0.65 s";
    InputSync_Get()->slots[0].applied.pressed = 1u;
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    InputSync_Get()->slots[0].applied.pressed = 0;
    EXPECT_GE(Replay_GetState(), REPLAY_STATE_WIPE_OUT) << "the button starts the wipe out";
    for (frames = 0; frames < 30 && Replay_GetState() != REPLAY_STATE_IDLE; ++frames) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
    EXPECT_EQ(Replay_IsPlaybackActive(), 0);
    EXPECT_EQ(Camera_GetCurrentIndex(), liveSlot) << "the slot is given back";
    EXPECT_EQ(Camera_GetView(), liveView) << "the live camera's view is drawn again";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_WIPE), 0u) << "and the recording runs";
}

// In the game's replay the director's commands aim slot 0 at the basket and make replay camera 0's
// eye an offset from that target: the camera's frames then keep the eye at that offset from the
// target they compute, until the eye is made a fixed point again.
TEST_F(ReplayGameTest, TheDirectorsOffsetCommandsHoldReplayCameraZerosEyeAgainstTheBasket)
{
    ASSERT_TRUE(Start(11));
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 120; ++f) Frame();
    const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
    const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
    const auto aim = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<8>::Fn>(Director_GetFunction(174)->first);
    const auto fromTarget = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(151)->first);
    const auto toTarget = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<1>::Fn>(Director_GetFunction(152)->first);
    ASSERT_EQ(start(1), 1);
    ASSERT_EQ(permitted(1), 0);
    Replay_OpenMenu(nullptr);
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_PLAYING; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    REPLAY_CAMERA* camera = ReplayCamera_Get(0);
    const float dir = static_cast<float>(Replay_GetAttackDirection());
    aim(0);
    VECTOR4 basket;
    Replay_GetTargetPoint(&basket, nullptr);
    EXPECT_NEAR(basket.z, 1272.54f * dir, 1e-2f) << "the basket the replay attacks";
    const VECTOR4 point = {300.0f, 400.0f, 500.0f, 1.0f};
    REPLAY_CAMERA_SHOT fixed{};  // a shot of a fixed eye, as a preset starts it
    fixed.eyeMode = REPLAY_EYE_FIXED;
    fixed.lensValue = 40.0f;
    fixed.eyeVector = point;
    ReplayCamera_StartShot(0, &fixed, static_cast<int32_t>(dir));
    fromTarget();
    ASSERT_EQ(camera->shot.eyeMode, REPLAY_EYE_OFFSET);
    const VECTOR4 offset = camera->shot.eyeVector;
    EXPECT_NEAR(offset.y, point.y - basket.y, 1e-2f);
    for (int32_t f = 0; f < 5; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(camera->goalEye.y - camera->goalTarget.y, offset.y, 1e-2f) << "the eye rides on the target";
    EXPECT_NEAR(camera->goalEye.x - camera->goalTarget.x, offset.x, 1e-2f);
    toTarget();
    EXPECT_EQ(camera->shot.eyeMode, REPLAY_EYE_FIXED);
    EXPECT_NEAR(camera->shot.eyeVector.y, point.y, 1e-2f);
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(camera->goalEye.y, point.y, 1e-2f) << "a fixed eye again";
    InputSync_Get()->slots[0].applied.pressed = 1u;
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    InputSync_Get()->slots[0].applied.pressed = 0;
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_IDLE; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
}

// The replayed scene hands the replayed players to their render models itself, not the live
// game's hand-over: a player's cloth restarts with the refresh time after a refresh and then runs
// on by the playback's own step, slowed with it.
TEST_F(ReplayGameTest, TheReplayedSceneHandsItsPlayersToTheirModelsOnThePlaybacksClock)
{
    ASSERT_TRUE(Start(9));
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 240; ++f) Frame();
    const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
    const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
    ASSERT_EQ(start(1), 1);
    ASSERT_EQ(permitted(1), 0);
    Replay_OpenMenu(nullptr);
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_PLAYING; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    COURT_ACTOR* actor = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(actor, nullptr);
    PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(reinterpret_cast<GAME_PLAYER*>(Actor_GetRosterPlayer(actor)));
    ASSERT_NE(node, nullptr) << "the game's players have render models";
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    Replay_DrawMenu(nullptr);
    Replay_SetRefreshTime(0.25f);
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    Replay_DrawMenu(nullptr);
    EXPECT_EQ(node->clothRestart, 1) << "a refresh restarts the cloth";
    EXPECT_FLOAT_EQ(node->clothStep, 0.25f);
    EXPECT_EQ(node->worldJoints, actor->jointMatrices) << "posed from the replay";
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    Replay_DrawMenu(nullptr);
    EXPECT_EQ(node->clothRestart, 0);
    EXPECT_NEAR(node->clothStep, REPLAY_DEFAULT_SPEED / 60.0f, 1e-4f) << "the playback's step, not the game's";
    Replay_DrawMenu(nullptr);
    EXPECT_FLOAT_EQ(node->clothStep, 0.0f) << "a second view of the same frame moves nothing on";
    InputSync_Get()->slots[0].applied.pressed = 1u;
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    InputSync_Get()->slots[0].applied.pressed = 0;
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_IDLE; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
}

// A preset of the sample table aims replay camera 0 from the spot of an out-of-bounds whistle:
// started while the replay plays, its fixed eye stands over the ball where the whistle blew.
TEST_F(ReplayGameTest, APresetStartedAfterAnOutOfBoundsWhistleStandsTheEyeOverItsSpot)
{
    ASSERT_TRUE(Start(11));
    const std::vector<uint8_t> presets = ReplayCamWriter_Sample();  // as the sample folder's shared archive holds them
    ASSERT_EQ(ReplayCamPresets_Load(presets.data(), static_cast<uint32_t>(presets.size())), 1);
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    for (int32_t f = 0; f < 120; ++f) Frame();
    const auto start = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->first);
    const auto permitted = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<31>::Fn>(Director_GetFunction(168)->next);
    const auto camera = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<28>::Fn>(Director_GetFunction(131)->first);
    ASSERT_EQ(start(1), 1);
    ASSERT_EQ(permitted(1), 0);
    Replay_OpenMenu(nullptr);
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_PLAYING; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    ASSERT_EQ(Replay_GetState(), REPLAY_STATE_PLAYING);
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    constexpr int32_t kAimedPreset = 10;
    const VECTOR4 own = ReplayCamPresets_Get(kAimedPreset)->eyeVector;
    EventLog_PostWhistle(6, nullptr, nullptr, 0, 0);
    camera(kAimedPreset);
    EXPECT_FLOAT_EQ(c->shot.eyeVector.x, own.x) << "after another kind of whistle the preset's own eye";
    EXPECT_FLOAT_EQ(c->shot.eyeVector.z, own.z);
    // The replayed play attacks the way the live offence does, so its spot is the ball's.
    ASSERT_EQ(Game_GetOffenseDirection(), Replay_GetAttackDirection());
    const VECTOR4 ball = Ball_GetGameBall()->physics->position;
    EventLog_PostWhistle(5, nullptr, nullptr, 0, 0);
    camera(kAimedPreset);
    EXPECT_NEAR(c->shot.eyeVector.x, ball.x, 0.5f);
    EXPECT_NEAR(c->shot.eyeVector.z, ball.z, 0.5f);
    EXPECT_FLOAT_EQ(c->shot.eyeVector.y, own.y) << "at the preset's height";
    InputSync_Get()->slots[0].applied.pressed = 1u;
    Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    InputSync_Get()->slots[0].applied.pressed = 0;
    for (int32_t f = 0; f < 30 && Replay_GetState() != REPLAY_STATE_IDLE; ++f) Replay_UpdateMenu(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Replay_GetState(), REPLAY_STATE_IDLE);
}

// The overlay's callbacks of the player the replay follows, by name from the callback registry in
// a game of the module: his texts formatted with him or his team, nothing without him.
struct FOLLOW_SHOWN {
    uint32_t id;
    PLAYER_RECORD* player;
    TEAM_RECORD* team;
};
std::vector<FOLLOW_SHOWN> g_followShown;

int32_t RecordFollow(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    FOLLOW_SHOWN s{id, nullptr, nullptr};
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        if (a.formatter == TextFmt_PlayerRecord) s.player = *static_cast<PLAYER_RECORD* const*>(a.value);
        if (a.formatter == TextFmt_TeamRecord) s.team = *static_cast<TEAM_RECORD* const*>(a.value);
    }
    g_followShown.push_back(s);
    return 0;
}

TEST_F(ReplayGameTest, ThePlayerToFollowsOverlayCallbacksShowHimAndHisTeam)
{
    ASSERT_TRUE(Start(7));
    COURT_ACTOR* away = TeamAI_GetRecord(1)->onCourt;
    ASSERT_NE(away, nullptr);
    PLAYER_RECORD* player = Actor_GetRosterPlayer(away);
    ASSERT_NE(player, nullptr);
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(RecordFollow);
    g_followShown.clear();
    const auto call = [](const char16_t* name) {
        const MENU_CALLBACK f = MenuCallback_Find(Hash_Wide(name));
        ASSERT_NE(f, nullptr) << "registered";
        ZQTEXT2 text;
        LAYOUT_TEXT_CONTEXT c{};
        c.drawRecord = &text;
        f(&c);
    };
    Replay_SetPlayerToFollow(REPLAY_KIND_PLAIN, nullptr, 0);
    call(u"ActionReplay_PlayerToFollowLastName");
    EXPECT_TRUE(g_followShown.empty()) << "nothing without a player to follow";
    Replay_SetPlayerToFollow(REPLAY_KIND_PLAIN, player, 0);
    struct CASE {
        const char16_t* name;
        uint32_t id;
        bool team;
    };
    const CASE cases[] = {{u"ActionReplay_PlayerToFollowFirstName", 0x33DC7877u, false},
                          {u"ActionReplay_PlayerToFollowLastName", 0xD3748DEAu, false},
                          {u"ActionReplay_PlayerToFollowNumber", 0x53670200u, false},
                          {u"ActionReplay_PlayerToFollowPosition", 0x8B21947Cu, false},
                          {u"ActionReplay_PlayerToFollowTeamName", 0x451D0490u, true},
                          {u"ActionReplay_PlayerToFollowCity", 0x7C21BA40u, true}};
    for (const CASE& c : cases) {
        g_followShown.clear();
        call(c.name);
        ASSERT_EQ(g_followShown.size(), 1u);
        EXPECT_EQ(g_followShown[0].id, c.id);
        if (c.team) {
            EXPECT_EQ(g_followShown[0].team, Game_GetAwayTeam()) << "an away player's team";
        } else {
            EXPECT_EQ(g_followShown[0].player, player);
        }
    }
    OverlayText_SetSink(previous);
    Replay_SetPlayerToFollow(REPLAY_KIND_NONE, nullptr, 0);
}

}  // namespace
