// The front end's 3D player: the models built once per player, clips that loop or stop at their
// end, the joints written only once a pose exists, the stance that holds the ball, and the draw
// through the menu's context.
#include "hpl/code/menus/menumodel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/animation/anmclip.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/playermodel.h"
#include "common/code/standins/standin.h"
#include "basketball/code/playertextures.h"
#include "common/code/shell/loading.h"
#include "hpl/code/menus/playerezmenu.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/anim/menumodelclips.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"

namespace {

// The name the package is loaded under in SetUp and unloaded by in TearDown, so both calls must
// use the same value.
constexpr NAME_HASH kPackage = 0x5A5A3105u;
// One frame at 60 a second. Time moves only in these steps, so a clip's time can miss an exact
// mark by a step, and the checks allow 0.03, just under two steps.
constexpr float kStep = 1.0f / 60.0f;

// Each check gets a package with the menu's clips, written to a temporary folder and loaded back,
// and a menu model opened for one player with no player set yet.
class MenuModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TextureQueue_Reset();  // the front end's queue as the program starts it: off, empty
        Loading_WaitIdle(Loading_GetManager());  // an earlier check's loads are done
        TestSupport_StartEngineResources();
        // The handlers are in place before the package with the clips is loaded, and TearDown
        // takes them away only after it is unloaded.
        Anm_RegisterResourceHandlers();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuModelClips_Add(&w, dram);
        ASSERT_TRUE(Archive_SaveFile(tmp / "playercreate.iff", w.WriteStatic()));
        const std::string path = tmp / "playercreate.iff";
        const std::u16string wide(path.begin(), path.end());
        // The result goes into a member because TearDown runs even when an assertion stops SetUp.
        // At 0 it skips the unload.
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
        player.height = 200.0f;
        other.height = 180.0f;
        MenuModel_Open(1, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Closed before the unload, because the slot still points at a clip that belongs to the
        // package.
        MenuModel_Close();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Anm_UnregisterResourceHandlers();
        StandIn_Reset();
    }
    // The menu set builds his model and loads its uniform contexts; ready at the first update
    // after the loads are done.
    void ShowWithModels(const PLAYER_RECORD* p)
    {
        // Setting the player builds nothing yet. The first update starts the build, the wait lets
        // its loads finish, and the second update finds them done and makes the model ready.
        // Without the wait the second update could come too early.
        MenuModel_SetPlayer(0, p);
        MenuModel_Update(kStep);
        Loading_WaitIdle(Loading_GetManager());
        MenuModel_Update(kStep);
    }
    void Run(float seconds)
    {
        // Half a second is about 30 updates. The float sum may add or drop one, so callers leave a
        // margin around a clip's end.
        for (float t = 0.0f; t < seconds; t += kStep) MenuModel_Update(kStep);
    }
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    PLAYER_RECORD player{};
    PLAYER_RECORD other{};
};

// Follows one set of models through its life: idle without a player, built, drawn, kept for the
// same player, re-applied, then released for another. The steps build on each other, so their
// order matters.
TEST_F(MenuModelTest, TheSamePlayerTwiceDoesNotRebuildAndAnotherPlayerDoes)
{
    ASSERT_NE(MenuModel_DefaultIdleClip(), nullptr) << "the player-edit context carries the idle";
    EXPECT_EQ(MenuModel_GetState()->slot.clip, MenuModel_DefaultIdleClip()) << "opened on the idle loop";
    EXPECT_FLOAT_EQ(MenuModel_GetState()->slot.end, MENU_MODEL_IDLE_END);
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    MenuModel_Update(kStep);
    EXPECT_EQ(set->count, 0) << "nothing is built without a player";
    ShowWithModels(&player);
    ASSERT_EQ(set->count, 1);
    EXPECT_EQ(set->slots[0].player, &player) << "his model in the menu set";
    EXPECT_EQ(MenuModel_IsReady(), 1);
    EXPECT_EQ(PlayerEzMenu_IsActive(), 1);
    EXPECT_EQ(EditModels_IsFinished(), 1) << "the loader holds finished models";
    // The block's address stands for the build: it must be unchanged after the same player is set
    // again and half a second has run.
    const void* block = set->block;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(set->dirty, 1) << "the first look is a full apply";
    MenuModel_Draw();
    EXPECT_EQ(set->dirty, 0);
    MenuModel_SetPlayer(0, &player);
    Run(0.5f);
    EXPECT_EQ(set->block, block) << "the same player keeps his models";
    EXPECT_EQ(MenuModel_IsReady(), 1);
    // The request is only noted here; the next update acts on it. With the record unchanged, dirty
    // stays at the 0 the draw left.
    MenuModel_RequestApply();
    MenuModel_Update(kStep);
    EXPECT_EQ(set->dirty, 0) << "the same body: applied without a rebuild";
    // Flipping the bit makes the record differ from the set's copy whatever it held before; here
    // the zeroed word goes from 0 to 32.
    player.word112 ^= 1u << 5;
    MenuModel_RequestApply();
    MenuModel_Update(kStep);
    EXPECT_EQ(set->dirty, 1) << "a body change applies against the copy";
    MenuModel_SetPlayer(0, &other);
    // Checked before any update, so the release must happen inside MenuModel_SetPlayer itself.
    EXPECT_EQ(MenuModel_IsReady(), 0) << "another player releases the models";
    EXPECT_EQ(PlayerEzMenu_IsActive(), 0);
    EXPECT_EQ(EditModels_IsFinished(), 0) << "released, and the build ended";
    EXPECT_EQ(set->count, 0);
    // One update is enough for the slot to name the new player; the loads are not waited for, so
    // readiness is not checked.
    MenuModel_Update(kStep);
    EXPECT_EQ(set->slots[0].player, &other) << "and the next update rebuilds";
}

TEST_F(MenuModelTest, APlayOnceClipStopsAtItsEndAndALoopWrapsToItsStart)
{
    // The time after a run is start plus run, brought back into the range for a loop. The second
    // row goes from 0.5 to 1.2, which is 0.2 past the end at 1.0, so it stands at 0.5 + 0.2 = 0.7.
    struct CASE {
        const char* what;
        int32_t mode;
        float start, end, run;
        float time;  // where the clip stands after the run
        int32_t playing;
    } const cases[] = {
        {"play once stops at its end", MENU_MODEL_ONCE, 0.0f, 1.0f, 1.5f, 1.0f, 0},
        {"a loop wraps to its loop start", MENU_MODEL_LOOP, 0.5f, 1.0f, 0.7f, 0.7f, 1},
        {"a loop inside its range runs on", MENU_MODEL_LOOP, 0.2f, 1.4f, 0.3f, 0.5f, 1},
    };
    ShowWithModels(&player);
    const ANM_CLIP* stance = Anm_FindClip(0, MENU_MODEL_STANCE_A_CLIP);
    ASSERT_NE(stance, nullptr);
    for (const CASE& c : cases) {
        MenuModel_PlayClip(0, nullptr, MENU_MODEL_ONCE, 0, 0);  // stopped first: a running loop would run on
        EXPECT_EQ(MenuModel_IsPlaying(0), 0) << "no clip plays nothing";
        MenuModel_PlayClipRange(0, stance, c.mode, c.start, c.end, 1.0f, 1);
        Run(c.run);
        EXPECT_NEAR(MenuModel_GetState()->slot.time, c.time, 0.03f) << c.what;
        EXPECT_EQ(MenuModel_IsPlaying(0), c.playing) << c.what;
    }
    // Stopped at its end, the clip keeps its last pose.
    MenuModel_PlayClipRange(0, stance, MENU_MODEL_ONCE, 0.0f, 0.25f, 1.0f, 1);
    // Twice the clip's 0.25 seconds, so it has surely stopped before the first reading of the
    // joint.
    Run(0.5f);
    float a[4] = {}, b[4] = {};
    MenuModel_GetJointPosition(0, 9, a);
    Run(0.5f);
    MenuModel_GetJointPosition(0, 9, b);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << "the last pose holds";
    // The same loop asked for again is left to run on; play once always restarts.
    MenuModel_PlayStance(0, MENU_MODEL_STANCE_A, MENU_MODEL_LOOP, 0, 1);
    // A restart would put the time back to 0, so a time above 0.1 right after the second request
    // shows that the loop ran on.
    Run(0.2f);
    MenuModel_PlayStance(0, MENU_MODEL_STANCE_A, MENU_MODEL_LOOP, 0, 1);
    EXPECT_GT(MenuModel_GetState()->slot.time, 0.1f);
    MenuModel_PlayStance(0, MENU_MODEL_STANCE_A, MENU_MODEL_ONCE, 0, 1);
    EXPECT_EQ(MenuModel_GetState()->slot.time, 0.0f);
    // A random start lies inside the clip.
    MenuModel_PlayClip(0, stance, MENU_MODEL_ONCE, 1, 0);
    // The start is random, so only its bounds can be checked, and no update runs in between to
    // move it.
    EXPECT_GE(MenuModel_GetState()->slot.time, 0.0f);
    EXPECT_LE(MenuModel_GetState()->slot.time, MENU_MODEL_CLIPS_STANCE_SECONDS);
}

TEST_F(MenuModelTest, JointPositionsAreNotWrittenBeforeTheFirstPose)
{
    // A marker value in every component: the byte compare then shows a write to any of the four,
    // which a zeroed array could hide.
    const float untouched[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    float out[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    MenuModel_GetJointPosition(0, 0, out);
    EXPECT_EQ(std::memcmp(out, untouched, sizeof out), 0) << "not ready";
    // Ready, but more players asked than the set holds: no models, nothing posed.
    MenuModel_Open(PLAYEREZMENU_SLOTS + 1, nullptr, nullptr);
    MenuModel_SetPlayer(0, &player);
    MenuModel_Update(kStep);
    // Ready after a single update with no wait, since there are no models to load. Readiness alone
    // therefore does not mean that a pose exists.
    ASSERT_EQ(MenuModel_IsReady(), 1);
    MenuModel_GetJointPosition(0, 0, out);
    EXPECT_EQ(std::memcmp(out, untouched, sizeof out), 0) << "no pose yet";
    MenuModel_Draw();
    EXPECT_EQ(PlayerEzMenu_IsActive(), 0) << "nothing built, nothing drawn";
    EXPECT_EQ(PlayerEzMenu_Get()->count, 0);
    // Opened again for one player, so that the same call on the same array now has a pose to read.
    MenuModel_Open(1, nullptr, nullptr);
    ShowWithModels(&player);
    MenuModel_GetJointPosition(0, 0, out);
    EXPECT_NE(std::memcmp(out, untouched, sizeof out), 0) << "posed: the root joint's place";
    EXPECT_FLOAT_EQ(out[3], 1.0f);
}

TEST_F(MenuModelTest, TheSecondStanceHoldsTheBallAndTheDrawRestoresTheContext)
{
    ShowWithModels(&player);
    MenuModel_Draw();  // his first look set up
    // A value other than the 0 put back at the end, so a draw that failed to restore the caller's
    // context would show.
    PlayerModel_SetDrawContext(5);
    MenuModel_PlayStance(0, MENU_MODEL_STANCE_A, MENU_MODEL_LOOP, 0, 1);
    MenuModel_Update(kStep);
    EXPECT_EQ(MenuModel_GetState()->slot.ballShown, 0) << "the first stance has no ball";
    MenuModel_PlayStance(0, MENU_MODEL_STANCE_B, MENU_MODEL_LOOP, 0, 1);
    MenuModel_Update(kStep);
    EXPECT_EQ(MenuModel_GetState()->slot.ballShown, 1) << "the second holds it in hand one";
    MenuModel_Draw();
    EXPECT_EQ(PlayerModel_GetDrawContext(), 5) << "the context is given back after the menu's view";
    const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->shownKind, PLAYER_KIND_COURT) << "drawn";
    // The stance changed since the last draw, so this draw raises the flag. The next draw follows
    // with no update between and must lower it again.
    EXPECT_EQ(node->clothRestart, 1) << "the new pose is flagged once";
    MenuModel_Draw();
    EXPECT_EQ(node->clothRestart, 0);
    // The draw context outlives the check and TearDown does not set it, so it is put back here.
    PlayerModel_SetDrawContext(0);
}

}  // namespace
