/*
 * Drives the camera layer through its global functions in a headless game and reads the results
 * back from actors, the live camera slot and the query functions. The fixture starts the game
 * before the camera and stops them in the opposite order. Controller sides, settings and the
 * forced subject live outside the fixture object, so a test or TearDown puts them back. The tests
 * share a pattern: set up state, make the call that reads it, then check the answer, because some
 * answers change only at a refresh or update.
 */
#include "basketball/code/cameralayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/teamgame.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameradirector.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/content/lens.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/shell/settings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/replay_recording.h"

namespace {

// Bit 2 of an actor's flags, value 4. The marking test changes this bit alone and keeps the
// actor's other flags.
constexpr uint32_t kNearMark = 1u << 2;

class CameraLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Camera_Start();
    }
    // Zeroing the sides of slots 0 to 13 takes back the controllers that tests assign, and the
    // refresh after it makes the subject code see that. The forced subject is cleared before the
    // game stops, so no actor pointer outlives the game through it.
    void TearDown() override
    {
        Camera_Stop();
        for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, 0);
        CameraSubject_Refresh();
        CameraSubject_ClearForced();
        game.Stop();
        StandIn_Reset();
    }
    HEADLESS_GAME game;
};

TEST_F(CameraLayerTest, ABroadcastCameraMarksExactlyTheTwelveNearestOfFourteenPlayers)
{
    // Fourteen players, on court and on the benches; everyone else is set aside for the test.
    std::vector<COURT_ACTOR*> players;
    // Keeps each actor's real kind beside its pointer so that the last loop can restore it.
    std::vector<std::pair<COURT_ACTOR*, int32_t>> setAside;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH) continue;
        // An actor without motion cannot be placed, since the positions below are written through
        // its motion.
        if (players.size() < 14 && a->motion != nullptr) {
            players.push_back(a);
        } else {
            setAside.push_back({a, a->kind});
            a->kind = ACTOR_KIND_SPECTATOR;
        }
    }
    ASSERT_EQ(players.size(), 14u);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    CameraPosition_SetBroadcast(&live->position, 0, live);
    // The eye stands at z -2000 and player 0 at z -1900, so player i is 100 * (i + 1) cm away
    // along z: 1200 for player 11, 1300 for player 12. The height of 300 is the same for all and
    // does not change the order.
    live->pipeline.output.eye = VECTOR4{0.0f, 300.0f, -2000.0f, 1.0f};
    // Player i stands 100 i cm farther from the camera; the two farthest carry a stale mark.
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->motion->current.position = VECTOR4{0.0f, 0.0f, -1900.0f + 100.0f * static_cast<float>(i), 1.0f};
        // The starting marks are the reverse of the expected ones, so the call has to set twelve
        // bits and also clear the stale ones.
        players[i]->flags = i >= 12 ? (players[i]->flags | kNearMark) : (players[i]->flags & ~kNearMark);
    }
    // Swapping both the positions and the pointers keeps index i as the i-th nearest, but the
    // actor list no longer runs in order of distance. Marking the first twelve actors of the list
    // would now fail.
    std::swap(players[3]->motion->current.position, players[13]->motion->current.position);
    std::swap(players[3], players[13]);
    // The nearest-twelve rule is for cameras other than the gameplay camera, so the broadcast
    // position must already have taken over the slot.
    ASSERT_EQ(Camera_IsGameplayCameraActive(), 0);
    CameraHooks_CameraChanged();
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ((players[i]->flags & kNearMark) != 0, i < 12) << "player " << i;
    }
    EXPECT_EQ(CameraHooks_IsMarkingActive(), 1);

    // Back on the gameplay camera every player on court is marked and the benches are not.
    Camera_RestartGameplayCamera();
    CameraHooks_CameraChanged();
    for (COURT_ACTOR* a : players) {
        EXPECT_EQ((a->flags & kNearMark) != 0, a->kind == ACTOR_KIND_PLAYER);
    }
    EXPECT_EQ(CameraHooks_IsMarkingActive(), 0);
    for (auto& [actor, kind] : setAside) actor->kind = kind;
}

// A replay camera's cut that ends the replay restarts the court players' model clocks (their
// cloth starts over from the live pose), and only theirs.
TEST_F(CameraLayerTest, AReplaysEndRestartsTheCourtPlayersModelsAndNoOneElses)
{
    // Counted so that the loop below cannot pass by finding no court player with a model block.
    int32_t players = 0;
    // All flags are cleared first, so a 1 seen afterwards comes from the replay's end.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(a)) m->resetFlag = 0;
    CameraGame_ReplayEnded();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(a);
        if (m == nullptr) continue;
        EXPECT_EQ(m->resetFlag, a->kind == ACTOR_KIND_PLAYER ? 1 : 0) << "actor kind " << a->kind;
        players += a->kind == ACTOR_KIND_PLAYER ? 1 : 0;
    }
    EXPECT_EQ(players, 10);
}

TEST_F(CameraLayerTest, ForcedSubjectsNeedExactlyOneControllerOnASide)
{
    COURT_ACTOR* someone = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(someone, nullptr);
    // Slot 0 on side 1 is the single controller that a forced subject needs. The refresh must
    // follow, as it is what takes in the new side.
    GameSettings_SetControllerSide(0, 1);
    CameraSubject_Refresh();
    CameraSubject_SetForced(someone);
    EXPECT_EQ(CameraSubject_GetForced(), someone);
    GameSettings_SetControllerSide(3, 2);
    CameraSubject_Refresh();
    EXPECT_EQ(CameraSubject_GetForced(), nullptr) << "the next refresh clears it";
    // The setter checks the count too: with slots 0 and 3 both on a side, the request is dropped
    // at once instead of waiting for a refresh.
    CameraSubject_SetForced(someone);
    EXPECT_EQ(CameraSubject_GetForced(), nullptr) << "two controllers: no effect";
}

// Builds the priority up one level at a time, then takes it down in reverse. The holder, the
// forced player and the locked player are three different actors, so each answer shows which rule
// won.
TEST_F(CameraLayerTest, TheGameplayCameraFollowsTheLockedThenTheForcedPlayerThenTheBall)
{
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* forced = Actor_NextSameSide(holder);
    COURT_ACTOR* locked = TeamAI_GetAwayRecord()->onCourt;
    ASSERT_NE(forced, nullptr);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    EXPECT_EQ(CameraGameplay_GetSubject(), holder);
    GameSettings_SetControllerSide(0, 1);
    Camera_RefreshSubjects();
    Camera_SetForcedSubject(forced);
    EXPECT_EQ(CameraGameplay_GetSubject(), forced);
    // A controller that locks its away player: the lock camera's player, ahead of the forced one.
    ASSERT_NE(locked->control, nullptr);
    // The actor's own controller index is kept, because the lock setting is looked up by index and
    // the test borrows index 2 for it.
    const int32_t was = locked->control->controllerIndex;
    locked->control->controllerIndex = 2;
    EXPECT_EQ(PlayerLock_IsActive(), 0) << "a controller without a lock locks nobody";
    GameSettings_SetPlayerLock(2, 1);
    EXPECT_EQ(PlayerLock_IsActive(), 1);
    EXPECT_EQ(PlayerLock_GetPlayer(), locked);
    EXPECT_EQ(CameraGameplay_GetSubject(), locked);
    GameSettings_SetPlayerLock(2, 0);
    locked->control->controllerIndex = was;
    EXPECT_EQ(PlayerLock_GetPlayer(), nullptr);
    // With the lock already gone, the forced player is the last thing ahead of the ball, so
    // clearing it brings back the holder.
    Camera_ClearForcedSubject();
    EXPECT_EQ(CameraGameplay_GetSubject(), holder);
    Ball_Release(Ball_GetGameBall(), 7);
    EXPECT_EQ(CameraGameplay_GetSubject(), holder) << "a loose ball: its last holder";
}

TEST_F(CameraLayerTest, DepthOfFieldRunsForBroadcastCamerasOnlyWhenTheSettingAllowsIt)
{
    const int32_t saved = Settings_GetValue(10);
    DepthOfField_InitForGame();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const VECTOR4 eye = {-900.0f, 500.0f, -1400.0f, 1.0f};
    const VECTOR4 centre = {0.0f, 100.0f, 0.0f, 1.0f};
    struct CASE {
        int32_t setting;
        bool gameplay;
        int32_t enabled;
    };
    // Only the first row has both conditions. The second changes just the camera and the third
    // just the setting, so each is shown to be enough to keep the effect off.
    const CASE cases[] = {{1, false, 1}, {1, true, 0}, {0, false, 0}};
    for (const CASE& c : cases) {
        // Without this reset the effect enabled by the first row could carry over into the next.
        DepthOfField_Reset();
        Settings_SetValue(10, c.setting);
        if (c.gameplay) {
            Camera_RestartGameplayCamera();
        } else {
            CameraPosition_SetFixed(&live->position, &eye, live);
            CameraFocus_FocusOnPoint(&live->focus, &centre);
            live->depthOfField.dirty = 1;
        }
        // The enabled state is read after one update of a sixtieth of a second, so setting, camera
        // and focus all have to be in place before it.
        Camera_Update(1.0f / 60.0f);
        EXPECT_EQ(DepthOfField_IsEnabled(), c.enabled) << "setting " << c.setting << (c.gameplay ? " gameplay" : " fixed");
    }
    Settings_SetValue(10, saved);
    DepthOfField_Reset();
}

TEST_F(CameraLayerTest, ThePresentationQuestionsFollowTheDirectorsShot)
{
    struct CASE {
        const char* what;
        int32_t controller;
        int32_t shot;
        int32_t cuts;
        float sinceCut;
        int32_t reaction;
        int32_t action;
    };
    // The two rows with shot 13 cut twice differ only in time: at 0.5 s the user may not act, at
    // 1.5 s he may, while reactions stay off in both.
    const CASE cases[] = {
        {"no user: always", 0, 13, 3, 0.0f, 1, 1},
        {"no shot", 1, 0, 0, 0.0f, 1, 1},
        {"a replay shot cut twice", 1, 13, 2, 0.5f, 0, 0},
        {"a long-running cut lets the user act", 1, 13, 2, 1.5f, 0, 1},
        {"the hold shot", 1, 19, 0, 0.0f, 0, 0},
        {"a replay shot on its first cut", 1, 13, 1, 0.0f, 1, 1},
    };
    for (const CASE& c : cases) {
        GameSettings_SetControllerSide(0, c.controller);
        // The director runs the case's shot, cut as often, for the time since its last cut; the
        // game is paused meanwhile so that the end-of-shot check leaves the shot alone.
        CameraDirector_Init();
        if (c.shot != 0) CameraDirector_StartShot(c.shot);
        // Starting the shot counts as its first cut, so the loop begins at 1: cuts of 3 makes two
        // further calls, and cuts of 0 or 1 makes none.
        for (int32_t cut = 1; cut < c.cuts; ++cut) CameraDirector_CutNow();
        Game_PauseOnce();
        CameraDirector_Update(c.sinceCut);
        Game_UnpauseOnce();
        ASSERT_EQ(CameraDirector_HasActiveShot(), c.shot != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(Presentation_AllowsPlayerReaction(), c.reaction) << c.what;
        EXPECT_EQ(Presentation_AllowsUserAction(), c.action) << c.what;
        Presentation_EndStaleReplayShot();
        // A shot is ended only with a user present, for shot 13, after more than one cut. The time
        // since the cut plays no part: the 1.5 s row ends too, while the row without a user keeps
        // its shot.
        const bool ended = c.controller && c.shot == 13 && c.cuts > 1;
        EXPECT_EQ(CameraDirector_HasActiveShot(), c.shot != 0 && !ended ? 1 : 0) << c.what;
    }
}

TEST_F(CameraLayerTest, ReplayTimesAreHeldWithinTheRecord)
{
    EXPECT_EQ(ReplayTime_OfLatestEvent(4, nullptr, 0.0f), -1.0f) << "no record playing";
    EXPECT_EQ(ReplayTime_OfEvent(nullptr, 0.0f), -1.0f);
    // An 8 s record whose frames the recorder tagged with the event clock: 1.5 s stands 1 s in,
    // 2.5 s stands 3 s in; an event at 9.5 s is not in it.
    PLAYING_ACTION_REPLAY replay(8.0f);
    // Each frame pairs the clock's float bits with a length in seconds. The lengths 1, 2 and 5 put
    // the frames at 0, 1 and 3 s and add up to the record's 8 s.
    replay.Recording().SetFrames({{std::bit_cast<uint32_t>(0.5f), 1.0f},
                                  {std::bit_cast<uint32_t>(1.5f), 2.0f},
                                  {std::bit_cast<uint32_t>(2.5f), 5.0f}});
    ASSERT_EQ(Replay_GetActiveRecord(), replay.Recording().Buffer());
    EXPECT_EQ(ReplayTime_OfEvent(nullptr, 1.0f), 0.0f) << "no event";
    struct CASE {
        float clock;
        float offset;
        float expected;
    };
    // In order: 3 + 1.5 = 4.5; 3 + 9 = 12, held to the end at 8; 1 - 2 = -1, held to 0; 1 + 0.25 =
    // 1.25. An event outside the record gives -1 whatever the offset, so -1 is never a held time.
    const CASE cases[] = {{2.5f, 1.5f, 4.5f}, {2.5f, 9.0f, 8.0f}, {1.5f, -2.0f, 0.0f}, {1.5f, 0.25f, 1.25f}, {9.5f, 2.0f, -1.0f}};
    for (const CASE& c : cases) {
        GAME_EVENT event{};
        event.gameTime = c.clock;
        EXPECT_FLOAT_EQ(ReplayTime_OfEvent(&event, c.offset), c.expected) << c.clock << " + " << c.offset;
    }
}

// The action replay's buffer is no replay source while the controller plays nothing from it (the
// arena's big screen shows its movie, never a replay).
TEST_F(CameraLayerTest, TheActionReplaysBufferIsNoSourceWhileItIsNotPlayed)
{
    // Only the address is used: it gives the playback buffer a value other than null without a
    // replay playing.
    static int32_t record;
    Replay_SetPlaybackBuffer(reinterpret_cast<REPLAY_BUFFER*>(&record));
    EXPECT_EQ(Camera_GetReplaySource(), nullptr) << "no replay is playing";
    Replay_SetPlaybackBuffer(nullptr);
}

TEST_F(CameraLayerTest, ThePlayDirectionFollowsPossessionAndTheCutRequestIsAFlag)
{
    EXPECT_EQ(Camera_GetPlayDirection(), 1) << "set at the start";
    Camera_SetPlayDirection(-1);
    EXPECT_EQ(Camera_GetPlayDirection(), -1);
    // The direction is reduced to its sign, so 7 reads back as 1.
    Camera_SetPlayDirection(7);
    EXPECT_EQ(Camera_GetPlayDirection(), 1);
    // A change of possession turns the broadcast framing to the new attack.
    TeamGame_GetHome()->attackDirection = 1;
    TeamGame_GetAway()->attackDirection = -1;
    // The away side starts on offence, so the first switch gives the home side's direction, 1, and
    // the second the away side's, -1.
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Game_GetState()->defence = TeamAI_GetHomeRecord();
    Game_SwitchPossession();
    EXPECT_EQ(Camera_GetPlayDirection(), 1);
    Game_SwitchPossession();
    EXPECT_EQ(Camera_GetPlayDirection(), -1);
    // Any count is reduced to a flag: 5 reads back as 1.
    BroadcastCameras_SetCutRequest(5);
    EXPECT_EQ(BroadcastCameras_IsCutRequested(), 1);
    BroadcastCameras_SetCutRequest(0);
    EXPECT_EQ(BroadcastCameras_IsCutRequested(), 0);
}

}  // namespace
