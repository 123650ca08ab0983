/*
 * Tests how the animation layer advances the players and other actors, how hand poses, pose
 * queries and move entries answer, and how a clip's height reaches the player's root. Clips are
 * written in memory with known numbers, so expected times, distances and angles can be worked out
 * by hand. The AnmUpdate tests start a headless game and either step it or drive one player
 * through play, instance update and root motion, in that order. The AnmPoseQueries tests need no
 * game and use zeroed structs on the stack.
 */
#include "basketball/code/ai/anmupdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/anmscriptop.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tools/anim/clipwriter.h"
#include "tools/anim/scriptasm.h"

namespace {

// A still player clip, `duration` long, its root walking `forward` cm along +z.
CLIP_WRITER_CLIP WalkClip(float duration, float forward, uint32_t attribute = 0, std::vector<CLIP_WRITER_TOKEN> tokens = {})
{
    CLIP_WRITER_CLIP c;
    c.frames = 16;
    c.rate = 30;
    c.duration = duration;
    c.attribute = attribute;
    c.flags = ANM_CLIP_NO_ROOT_ANGLE;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    // Every joint holds one rotation and no offset on all frames, so whatever movement a test sees
    // comes from the root alone.
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations.assign(c.frames, {1.0f, 0.0f, 0.0f, 0.0f});
        e.translations.assign(c.frames, {0.0f, 0.0f, 0.0f});
    }
    c.root.resize(c.frames);
    // The root is stored in eighths of a centimetre as 16-bit integers. With `forward` 100 the
    // last frame holds 800, and dividing by frames - 1 puts the full distance on that last frame.
    // Distances must stay under 4096 cm to fit.
    for (uint32_t i = 0; i < c.frames; ++i)
        c.root[i].z = static_cast<int16_t>(std::lround(static_cast<float>(i) / (c.frames - 1) * forward * 8.0f));
    c.tokens = std::move(tokens);
    return c;
}

// Sets up the two clips and the default clip for a game that each test starts itself, and puts the
// global animation settings back afterwards.
class AnmUpdate : public ::testing::Test {
protected:
    // The two clips differ in attribute bit 30, which only `keep` carries; the hand pose test
    // depends on it. `walk` travels 100 cm in its second, `keep` stays in place.
    AnmUpdate() : walk(ClipWriter_Write(WalkClip(1.0f, 100.0f))), keep(ClipWriter_Write(WalkClip(1.0f, 0.0f, 1u << 30))) {}
    void SetUp() override
    {
        walkClip = walk.Loaded();
        keepClip = keep.Loaded();
        // Set before a test calls game.Start, so the instances made there begin on walkClip, as
        // the numbering test checks.
        Anm_SetDefaultClips(walkClip, walkClip);
    }
    void TearDown() override
    {
        // The game stops before the script bank and default clips are withdrawn, so nothing still
        // running looks for them. They are global, and left set they would carry over into the
        // next test.
        game.Stop();
        Anm_UseScriptStep(nullptr);
        Anm_UseScriptBank(nullptr, 0);
        Anm_SetDefaultClips(nullptr, nullptr);
        StandIn_Reset();
    }
    std::vector<COURT_ACTOR*> Players()
    {
        std::vector<COURT_ACTOR*> out;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) out.push_back(a);
        return out;
    }
    // Every player runs a script that walks the clip forth and back for ever.
    void StartWalking()
    {
        // The jump keeps the script from ever ending, so channel 0 still has a script however long
        // a test runs. A failed ASSERT in this helper returns from the helper only; the calling
        // test is marked failed but goes on.
        ASSERT_TRUE(ScriptAsm_Assemble("script dunk_1_1\n loop:\n PLAY_TO 0.5, 1.0\n PLAY_TO 0.5, 0.0\n JUMP @loop\n",
                                       &bank))
            << bank.error;
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
        for (COURT_ACTOR* p : Players()) {
            // PLAY_TO names no clip, so the channel is handed one directly before its script
            // starts. The cast only fits the field's non-const type.
            Anm_GetPlayerChannel(p, 0)->directClip = const_cast<ANM_CLIP*>(walkClip);
            ASSERT_EQ(Anm_StartScript(p, 1, 0), 1);
        }
    }
    // The players' animation state: channels, root records and instance slots.
    uint64_t AnimationHash()
    {
        uint64_t h = 1469598103934665603ull;
        // Mixes byte by byte in the manner of FNV-1a, xor and then multiply, so the order of the
        // bytes counts as well as their values.
        auto mix = [&h](const void* p, size_t n) {
            const unsigned char* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i) {
                h ^= b[i];
                h *= 1099511628211ull;
            }
        };
        for (COURT_ACTOR* p : Players()) {
            for (int32_t n = 0; n < ANIM_CHANNELS_PER_PLAYER; ++n) {
                const ANIM_CHANNEL* c = Anm_GetPlayerChannel(p, n);
                // Hashes the bytes from modeFlags up to, but not including, jointMask. A field
                // added between the two joins the hash by itself, and so does any padding there.
                mix(&c->modeFlags, offsetof(ANIM_CHANNEL, jointMask) - offsetof(ANIM_CHANNEL, modeFlags));
                // A channel may have no root record. Where there is one, only the part ahead of
                // stepCallback counts.
                if (c->rootRecord != nullptr) mix(c->rootRecord, offsetof(ANIM_ROOT_RECORD, stepCallback));
            }
            // Takes as many leading bytes of the slot as two floats and a pointer fill, 16 with
            // 8-byte pointers. Reordering that struct's first fields changes what is compared.
            mix(p->instance->slotA, sizeof(float) * 2 + sizeof(void*));
            mix(&p->motion->current.position, sizeof(VECTOR4));
        }
        return h;
    }
    // Members are destroyed in reverse order, so the game goes first and the clip memories last,
    // after everything that was given their clips.
    CLIP_MEMORY walk, keep;
    const ANM_CLIP* walkClip = nullptr;
    const ANM_CLIP* keepClip = nullptr;
    SCRIPT_ASM_RESULT bank;
    HEADLESS_GAME game;
};

}  // namespace

TEST_F(AnmUpdate, InstancesAreNumberedOthersFirstThenThePlayers)
{
    ASSERT_TRUE(game.Start());
    int32_t others = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        others += a->instance != nullptr && a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_MOP_BOY;
    const std::vector<COURT_ACTOR*> players = Players();
    ASSERT_EQ(players.size(), 10u);
    EXPECT_EQ(Anm_GetInstanceCount(), others + 10);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Anm_GetInstanceActor(others + i), players[i]) << "players in list order after the others";
        EXPECT_EQ(Anm_GetInstance(others + i), players[i]->instance);
    }
    for (int32_t i = 0; i < Anm_GetInstanceCount(); ++i) EXPECT_EQ(Anm_GetInstance(i)->slotA->clip, walkClip);
    // One below the first index and one past the last both give null.
    EXPECT_EQ(Anm_GetInstance(-1), nullptr);
    EXPECT_EQ(Anm_GetInstance(Anm_GetInstanceCount()), nullptr);
}

TEST_F(AnmUpdate, IdlePlayersAndOtherActorsAreAdvancedByTheLayer)
{
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Players()[0];
    ASSERT_EQ(Anm_GetPlayerChannel(p, 0)->script, nullptr) << "the standing start leaves channel 0 idle";
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    const float before = p->instance->slotA->time;
    const float refereeBefore = referee->instance->slotA->time;
    // Cleared first, so that a mark of 1 after the step can only have come from that step.
    Anm_ClearInstanceUpdated();
    EXPECT_EQ(Anm_IsInstanceUpdated(p), 0);
    game.Step(1.0f / 60.0f);
    // Read after the step, so the clip times are compared with the frame time the game really used
    // and not with the 1/60 asked for.
    const float dt = TimerRoot_LastFrameTime();
    ASSERT_GT(dt, 0.0f);
    EXPECT_NEAR(p->instance->slotA->time, before + dt, 1e-5f);
    EXPECT_NEAR(referee->instance->slotA->time, refereeBefore + dt, 1e-5f);
    EXPECT_EQ(Anm_IsInstanceUpdated(p), 1);
    Anm_ClearInstanceUpdated();
    EXPECT_EQ(Anm_IsInstanceUpdated(p), 0);
}

// Each actor reads its own instance's mark: the players the frame updated, nobody else, and no
// actor whose instance was never numbered.
TEST_F(AnmUpdate, EachActorReadsTheMarkOfItsOwnInstance)
{
    ASSERT_TRUE(game.Start());
    game.Step(1.0f / 60.0f);
    int32_t numbered = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->instance == nullptr) continue;
        const bool player = a->kind == ACTOR_KIND_PLAYER;
        // The referee's clip moves on in a frame too, as the test above shows, yet his mark stays
        // 0: being advanced by the layer is not enough to be marked.
        EXPECT_EQ(Anm_IsInstanceUpdated(a), player ? 1 : 0) << "actor " << a->id;
        ++numbered;
    }
    // Guards against the loop passing because it found next to no actors with an instance.
    EXPECT_GE(numbered, 10);
    for (int32_t i = 0; i < Anm_GetInstanceCount(); ++i) {
        COURT_ACTOR* a = Anm_GetInstanceActor(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Anm_GetInstance(i), a->instance) << i;
    }
    ANM_INSTANCE stranger{};
    // The copy keeps the player's id, kind and everything else and changes only its instance
    // pointer, so a different answer can come only from the instance.
    COURT_ACTOR copy = *Players()[0];
    copy.instance = &stranger;
    EXPECT_EQ(Anm_IsInstanceUpdated(&copy), 0) << "an instance never numbered has no mark";
    copy.instance = Players()[1]->instance;
    EXPECT_EQ(Anm_IsInstanceUpdated(&copy), 1) << "the mark goes with the instance";
    Anm_ClearInstanceUpdated();
    EXPECT_EQ(Anm_IsInstanceUpdated(&copy), 0);
    EXPECT_EQ(Anm_IsInstanceUpdated(nullptr), 0);
}

TEST_F(AnmUpdate, RunningChannelsDriveThePlayersAndReplayToOneHash)
{
    uint64_t hashes[2];
    for (uint64_t& h : hashes) {
        // TearDown runs only after both passes, so the second must drop the step and bank itself
        // to start from the same state as the first.
        Anm_UseScriptStep(nullptr);
        Anm_UseScriptBank(nullptr, 0);
        ASSERT_TRUE(game.Start());
        StartWalking();
        game.Run(600);
        for (COURT_ACTOR* p : Players()) {
            ASSERT_NE(Anm_GetPlayerChannel(p, 0)->script, nullptr) << "still walking";
            EXPECT_GT(Anm_GetPlayerChannel(p, 0)->scriptClock, 4.0f) << "the script's segments ran all along";
            EXPECT_EQ(Anm_IsInstanceUpdated(p), 1);
        }
        // Taken before Stop, while the actors still exist. The xor joins the players' animation
        // and the rest of the game into one value, so a difference in either shows.
        h = AnimationHash() ^ game.StateHash();
        game.Stop();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(AnmUpdate, HandPosesAreClearedUnlessTheClipKeepsThem)
{
    ASSERT_TRUE(game.Start());
    std::vector<COURT_ACTOR*> players = Players();
    Anm_InstanceStart(players[1]->instance, keepClip, 0.0f, 1.0f);
    // Any value but 0 would do: it lets a cleared pose be told from a kept one.
    for (COURT_ACTOR* p : players) p->moveState->handPoses[0] = p->moveState->handPoses[1] = 3;
    Anm_ClearHandPoses();
    EXPECT_EQ(players[0]->moveState->handPoses[0], 0);
    EXPECT_EQ(players[0]->moveState->handPoses[1], 0);
    EXPECT_EQ(players[1]->moveState->handPoses[0], 3) << "attribute bit 30 keeps them";
    EXPECT_EQ(players[1]->moveState->handPoses[1], 3);
}

TEST(AnmPoseQueries, PhaseTableEndsPastTheClipAndTheBestMatchStaysInside)
{
    CLIP_MEMORY mem(ClipWriter_Write(WalkClip(0.5f, 0.0f)));
    const ANM_CLIP* clip = mem.Loaded();
    float table[8];
    // Eight entries 0.1 s apart cover 0 to 0.7 s, but the clip lasts 0.5 s. Entries 0 to 5 lie
    // within it; 6 and 7, at 0.6 and 0.7 s, get -1.
    Stride_FillPhaseTable(clip, table, 8, 0.1f);
    for (int32_t i = 0; i < 6; ++i) EXPECT_GE(table[i], 0.0f) << i;
    EXPECT_EQ(table[6], -1.0f);
    EXPECT_EQ(table[7], -1.0f);
    COURT_ACTOR actor{};
    ANM_INSTANCE in{};
    Anm_InitInstance(&in, clip);
    actor.instance = &in;
    const float best = Stride_BestMatchTime(&actor, table, 8, 0.1f, 10.0f);
    EXPECT_LE(best, 0.5f);
    // 0.65 / 0.1 falls between entries 6 and 7, both -1, while 0.9 would need entry 9 of a table
    // of eight. Both give infinity, so neither can win a search for the smallest error.
    EXPECT_EQ(Stride_PhaseError(&actor, table, 8, 0.1f, 0.65f), INFINITY) << "on a -1 entry";
    EXPECT_EQ(Stride_PhaseError(&actor, table, 8, 0.1f, 0.9f), INFINITY) << "outside the table";
    // The actor plays the very clip the table was filled from, so a match with practically no
    // error must exist.
    EXPECT_NEAR(Stride_PhaseError(&actor, table, 8, 0.1f, best), 0.0f, 1e-5f);
}

TEST(AnmPoseQueries, BodyHeadingIsTheFacingPlusTheRootJointsYaw)
{
    COURT_ACTOR actor{};
    MOTION_RECORD motion{};
    ANM_INSTANCE in{};
    Anm_InitInstance(&in);
    actor.instance = &in;
    actor.motion = &motion;
    motion.current.facing = 1000;
    EXPECT_EQ(Actor_GetBodyHeading(&actor), 1000);
    // A full turn is 65536 units, so 16384 is a quarter turn.
    Math_QuatRotationY(&Anm_WritePose(&in)->entry[0].rotation, 16384);
    const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    const int32_t yaw = Anm_GetJointHeading(&actor, &forward);
    EXPECT_NEAR(std::abs(yaw), 16384, 2);
    // The sum wraps to 16 bits: a yaw of 16384 gives 17384, one of -16384 gives 50152. The check
    // above accepts either sign, so the expected heading uses the yaw as returned.
    EXPECT_EQ(Actor_GetBodyHeading(&actor), (1000 + yaw) & 0xFFFF);
}

TEST(AnmPoseQueries, PlayFromToken33StartsNoEarlierThanTheToken)
{
    CLIP_MEMORY with(ClipWriter_Write(WalkClip(1.0f, 0.0f, 0, {{33, 0.4f, {}}})));
    CLIP_MEMORY without(ClipWriter_Write(WalkClip(1.0f, 0.0f)));
    const ANM_CLIP* a = with.Loaded();
    const ANM_CLIP* b = without.Loaded();
    struct CASE {
        const ANM_CLIP* clip;
        float start, expected;
    };
    // The later of start and token wins: 0.1 moves up to the token at 0.4, 0.6 is already past it
    // and stays, and without a token 0.1 is used as given.
    for (CASE c : {CASE{a, 0.1f, 0.4f}, CASE{a, 0.6f, 0.6f}, CASE{b, 0.1f, 0.1f}}) {
        COURT_ACTOR actor{};
        MOTION_RECORD motion{};
        MOVE_STATE move{};
        ANM_INSTANCE in{};
        Anm_InitInstance(&in);
        actor.instance = &in;
        actor.motion = &motion;
        actor.moveState = &move;
        actor.scale = 1.0f;
        Anm_PlayFromToken33(&actor, c.clip, c.start, 0.0f, 0);
        EXPECT_EQ(in.slotA->clip, c.clip);
        EXPECT_NEAR(in.slotA->time, c.expected, 1e-5f) << c.start;
    }
}

TEST(AnmPoseQueries, JointPositionWithoutTheRigFollowsTheParentChain)
{
    CLIP_WRITER_CLIP c = WalkClip(1.0f, 0.0f);
    // Each joint sits 10 cm above its parent with no turn between them, so height counts links:
    // seven links make 70 cm. The root itself stays at zero.
    for (CLIP_WRITER_ENTRY& e : c.entries) e.translations.assign(c.frames, {0.0f, 10.0f, 0.0f});
    CLIP_MEMORY mem(ClipWriter_Write(c));
    const ANM_CLIP* clip = mem.Loaded();
    // With a rig loaded the second query below could take another path, and the comparison would
    // no longer be between two walks of the parent chain.
    ASSERT_EQ(Anm_GetRig(), nullptr);
    VECTOR4 chain, rig;
    Anm_PoseJointPosition(clip, 14, 0.5f, &chain);
    Anm_GetJointPosition(clip, 14, 0.5f, &rig);
    EXPECT_NEAR(chain.y, 70.0f, 1e-3f) << "joint 14 is seven links from the root";
    EXPECT_NEAR(rig.y, chain.y, 1e-3f);
    EXPECT_NEAR(rig.x, chain.x, 1e-3f);
    EXPECT_NEAR(rig.z, chain.z, 1e-3f);
}

TEST(AnmPoseQueries, MoveEntriesTurnTheClipsRootByTheirAngle)
{
    CLIP_MEMORY mem(ClipWriter_Write(WalkClip(1.0f, 100.0f)));
    const ANM_MOVE_CLIP_ENTRY entries[2] = {{nullptr, 0.0f, 0.0f, 0}, {mem.Loaded(), 10.0f, 20.0f, 16384}};
    VECTOR4 at;
    // The entry's own 10 and 20 do not come into this result: from 0 to 1 s it is the clip's 100
    // cm alone, turned a quarter.
    Anm_GetEntryRootPosition(entries, 1, &at, 0.0f, 1.0f);
    EXPECT_NEAR(at.x, 100.0f, 0.2f) << "the clip's +z turned to +x";
    EXPECT_NEAR(at.z, 0.0f, 0.2f);
    // Starts at a value neither call should return, so the angle must really be written.
    int32_t angle = -1;
    Anm_GetEntryEndOffset(entries, 1, 1.0f, &at, &angle);
    EXPECT_NEAR(at.x, 110.0f, 0.2f);
    EXPECT_NEAR(at.z, -80.0f, 0.2f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(angle, 16384);
    // Entry 0 has no clip. `at` and `angle` still hold the previous answer, so the zeros show that
    // the call writes them even then.
    Anm_GetEntryEndOffset(entries, 0, 1.0f, &at, &angle);
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(angle, 0);
}

namespace {

// A still clip whose root rises evenly by `rise` cm over its second.
CLIP_WRITER_CLIP RiseClip(float rise)
{
    CLIP_WRITER_CLIP c = WalkClip(1.0f, 0.0f);
    // Same eighths of a centimetre as the forward walk: a rise of 60 ends at 480, and x and z stay
    // 0.
    for (uint32_t i = 0; i < c.frames; ++i)
        c.root[i].y = static_cast<int16_t>(std::lround(static_cast<float>(i) / (c.frames - 1) * rise * 8.0f));
    return c;
}

}  // namespace

// The motion pass's root step fits the height of a clip the layer plays by the two vertical words a
// move sets (a jumper lifted to the ball): the root takes the clip's own height, scaled and offset.
// Without a fit the height is the moves' own; a script's channel sets it itself.
TEST_F(AnmUpdate, TheVerticalWordsFitTheRootHeightOfAClipTheLayerPlays)
{
    CLIP_MEMORY rise(ClipWriter_Write(RiseClip(60.0f)));
    const ANM_CLIP* riseClip = rise.Loaded();
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Players()[0];
    // A scale other than 1 makes a missing scale factor show up in the height.
    p->scale = 1.1f;
    struct CASE {
        const char* name;
        float scaleY, offsetY;
        bool fitted;
    };
    // The case without a fit runs first, before this player has been fitted at all, because a
    // fit's hold on the height outlasts the words, as the next test shows. For a fitted case, a
    // root 16 cm up is 17.6 at scale 1.1, and "lifted from where he stands" gives 2.5 * 17.6 - 12
    // = 32.
    const CASE cases[] = {
        {"no fit", 1.0f, 0.0f, false},
        {"lifted", 2.5f, 0.0f, true},
        {"lifted from where he stands", 2.5f, -12.0f, true},
        {"held down", 0.5f, 30.0f, true},
    };
    for (const CASE& c : cases) {
        for (float t : {0.25f, 0.6f}) {
            Anm_ResetActorMotion(p->motion);
            Anm_PlayActorAnim(p, riseClip, t, 0.0f, 1.0f, 0, 1, 0);
            Anm_InstanceUpdate(p->instance, p, 1.0f / 60.0f, nullptr, nullptr, 1);
            // A height no case would produce, standing in for one set by a move: it must survive
            // without a fit and be replaced with one.
            p->motion->current.position.y = 7.0f;
            p->motion->rootMotion.scaleY = c.scaleY;
            p->motion->rootMotion.offsetY = c.offsetY;
            Anm_ApplyRootMotion(p);
            const float clip = p->instance->rootHeight * p->scale;
            // At a clip height of zero scaleY would have nothing to multiply, and the fitted cases
            // would say little.
            ASSERT_GT(clip, 1.0f) << "the clip's root is up";
            EXPECT_FLOAT_EQ(p->motion->current.position.y, c.fitted ? c.scaleY * clip + c.offsetY : 7.0f) << c.name << " at " << t;
        }
    }
}

// Once the fit is over the root follows the clip's own height until another clip has taken over:
// neither the landing nor a jump cut short by another move leaves the player in the air.
TEST_F(AnmUpdate, AfterTheFitTheRootComesDownWithItsClipAndStaysWithTheNext)
{
    CLIP_MEMORY rise(ClipWriter_Write(RiseClip(60.0f)));
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Players()[0];
    Anm_PlayActorAnim(p, rise.Loaded(), 0.5f, 0.0f, 1.0f, 0, 1, 0);
    Anm_InstanceUpdate(p->instance, p, 1.0f / 60.0f, nullptr, nullptr, 1);
    p->motion->rootMotion.scaleY = 2.0f;
    Anm_ApplyRootMotion(p);
    EXPECT_NEAR(p->motion->current.position.y, 2.0f * p->instance->rootHeight * p->scale, 1e-3f);
    Anm_ResetActorMotion(p->motion);  // the landing token
    // The clip goes on rising here, so "down" means losing the doubling: before the player's
    // scale, from about 2 * 31 = 62 cm to about 37 cm.
    Anm_InstanceUpdate(p->instance, p, 0.1f, nullptr, nullptr, 1);
    Anm_ApplyRootMotion(p);
    EXPECT_NEAR(p->motion->current.position.y, p->instance->rootHeight * p->scale, 1e-3f) << "down with the clip";
    // Another clip takes over, cross-fading: the root blends down to it, then is left to the moves.
    Anm_PlayActorAnim(p, walkClip, 0.0f, 0.2f, 1.0f, 0, 1, 0);
    // Thirty frames are 0.5 s, well past the 0.2 s cross-fade, so the check covers the blend as
    // well as the frames after it.
    for (int32_t f = 0; f < 30; ++f) {
        Anm_InstanceUpdate(p->instance, p, 1.0f / 60.0f, nullptr, nullptr, 1);
        Anm_ApplyRootMotion(p);
        EXPECT_NEAR(p->motion->current.position.y, p->instance->rootHeight * p->scale, 1e-3f) << f;
    }
    EXPECT_NEAR(p->motion->current.position.y, 0.0f, 1e-3f) << "on the floor with the walk";
    // With the hand-over finished, a height written from outside must stay exactly as written.
    p->motion->current.position.y = 7.0f;
    Anm_ApplyRootMotion(p);
    EXPECT_EQ(p->motion->current.position.y, 7.0f) << "no longer fitted";
}

// A player whose channel runs a script has his height set by the channel: the fit leaves it.
TEST_F(AnmUpdate, AScriptsChannelKeepsTheHeightItSets)
{
    ASSERT_TRUE(game.Start());
    StartWalking();
    COURT_ACTOR* p = Players()[0];
    game.Step(1.0f / 60.0f);
    // If these words were applied to a root at or above the floor, the height would be at least 40
    // cm, so an unchanged height shows they were passed over.
    p->motion->rootMotion.scaleY = 3.0f;
    p->motion->rootMotion.offsetY = 40.0f;
    const float y = p->motion->current.position.y;
    Anm_ApplyRootMotion(p);
    EXPECT_EQ(p->motion->current.position.y, y);
}

// A script that stops with the player off the floor hands his height to the clip the layer plays:
// the root follows it down through the cross-fade to the next clip and is on the floor after it.
// Once the height stayed where the script last put it, and he went about some 8 cm up.
TEST_F(AnmUpdate, AScriptThatStopsInTheAirLeavesTheHeightToTheLayersClip)
{
    CLIP_MEMORY rise(ClipWriter_Write(RiseClip(60.0f)));
    ASSERT_TRUE(game.Start());
    StartWalking();
    COURT_ACTOR* p = Players()[0];
    game.Step(1.0f / 60.0f);
    // One root step is taken while the script still runs, so the next call below is the one that
    // meets the hand-over from channel to layer.
    Anm_ApplyRootMotion(p);
    Anm_StopPlayerChannels(p);
    ASSERT_EQ(Anm_GetPlayerChannel(p, 0)->script, nullptr);
    Anm_PlayActorAnim(p, rise.Loaded(), 0.1f, 0.0f, 1.0f, 0, 1, 0);
    Anm_InstanceUpdate(p->instance, p, 1.0f / 60.0f, nullptr, nullptr, 1);
    // No vertical words are set here, yet this height must give way, unlike the 7 cm that stays in
    // the case without a fit: the script's stop alone makes the root follow the clip.
    p->motion->current.position.y = 8.0f;  // where the script left him
    Anm_ApplyRootMotion(p);
    EXPECT_NEAR(p->motion->current.position.y, p->instance->rootHeight * p->scale, 1e-3f) << "with the layer's clip";
    Anm_PlayActorAnim(p, walkClip, 0.0f, 0.2f, 1.0f, 0, 1, 0);
    // Again 0.5 s against a 0.2 s cross-fade; only the height at the end is checked.
    for (int32_t f = 0; f < 30; ++f) {
        Anm_InstanceUpdate(p->instance, p, 1.0f / 60.0f, nullptr, nullptr, 1);
        Anm_ApplyRootMotion(p);
    }
    EXPECT_NEAR(p->motion->current.position.y, 0.0f, 1e-3f) << "on the floor with the walk";
}
