// Faces: the entry table, the refusals of a start, a one-shot's end, loops, the blink and glance
// envelopes, the mood weights, the blend from the face before, an announcer's clip, the skeleton
// channel map and the block's writes into a pose array.
#include "common/code/content/faceanim.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/support/resource_fixture.h"
#include "tools/content/curvewriter.h"
#include "tools/content/facewriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// LoadClips loads the context under this key and TearDown unloads it by the same one, so the two
// must not drift apart.
constexpr NAME_HASH kPackage = 0xFACE0001u;

class FaceAnim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library's init functions run first, and the curve handler is registered before any
        // test can load a clip file.
        Lib_RunInitFunctions(Lib_GetState());
        CurveAnimRes_RegisterHandler();
    }
    void TearDown() override
    {
        // The entries hold pointers to clips inside the loaded context, so they are cleared before
        // the context is unloaded. The handler goes last, after the resources it serves.
        FaceAnim_ClearEntries();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        CurveAnimRes_UnregisterHandler();
    }
    // Every entry's clip from the face writer, then the entries of both owners.
    void LoadClips()
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        FaceWriter_AddAll(&w, dram);
        // A failed ASSERT returns from this helper only. The callers wrap LoadClips in
        // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
        ASSERT_TRUE(Archive_SaveFile(tmp / "faces.iff", w.WriteStatic()));
        const std::u16string path = Resource_Widen(tmp / "faces.iff");
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, path.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                      u"faces test", 1);
        ASSERT_EQ(loaded, 1);
        // The entries are filled after the context is in place, because an entry that names a clip
        // can only start once that clip is loaded.
        FaceAnim_LoadPlayerEntries();
        FaceAnim_LoadAnnouncerEntries();
    }
    static void Run(FACE_STATE* s, float seconds, float dt = 1.0f / 60.0f)
    {
        // The small slack keeps rounding from adding a step: when the summed t lands just under
        // seconds, the loop still stops.
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) FaceState_Update(s, nullptr, dt, nullptr);
    }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    // Stays 0 in a test that never calls LoadClips, and TearDown then has no context to unload.
    int32_t loaded = 0;
};

TEST_F(FaceAnim, TheTableHoldsTheRestingFaceBlinksGlancesLoopsOneShotsAndTheAnnouncers)
{
    // A row with a clip has a table duration of 0, since its length comes from the clip: entry 19
    // is listed with 0.0 here, yet FaceAnim_Duration gives 0.5 for its 30 frames. Rows without a
    // clip carry their own length.
    const struct {
        int32_t entry;
        uint32_t channel, loop, owner;
        bool clip;
        float duration;
    } rows[] = {
        {0, 1, 1, 0, true, 0.0f},      {1, 0, 0, 0, false, 0.133f}, {2, 2, 0, 0, false, 0.417f},
        {3, 2, 0, 0, false, 0.417f},   {4, 2, 0, 0, false, 0.133f}, {5, 2, 0, 0, false, 0.133f},
        {6, 1, 1, 0, true, 0.0f},      {18, 1, 1, 0, true, 0.0f},   {19, 1, 0, 0, true, 0.0f},
        {66, 1, 0, 0, true, 0.0f},     {67, 1, 0, 1, true, 0.0f},   {72, 1, 0, 1, true, 0.0f},
    };
    for (const auto& r : rows) {
        const FACE_ENTRY* e = FaceAnim_Entry(r.entry);
        ASSERT_NE(e, nullptr) << r.entry;
        EXPECT_EQ(e->channel, r.channel) << r.entry;
        EXPECT_EQ(e->loop, r.loop) << r.entry;
        EXPECT_EQ(e->ownerKind, r.owner) << r.entry;
        EXPECT_EQ(e->clipName != 0, r.clip) << r.entry;
        EXPECT_FLOAT_EQ(e->duration, r.duration) << r.entry;
    }
    EXPECT_EQ(FaceAnim_Entry(44)->clipName, FaceAnim_Entry(58)->clipName) << "44 and 58 share a clip";
    // Entry 72 is the last one, so 73 is the first index past the end.
    EXPECT_EQ(FaceAnim_Entry(73), nullptr);
    EXPECT_EQ(FaceAnim_Entry(-1), nullptr);
    FaceAnim_SetOverride(4);
    EXPECT_EQ(FaceAnim_Entry(30), FaceAnim_Entry(0)) << "the override stands for every index";
    // Index 60 also resolves to entry 4 under the override, hence the 0.133 s of entry 4 instead
    // of a clip's length.
    EXPECT_FLOAT_EQ(FaceAnim_Duration(60), 0.133f);
    // The override is not part of the fixture, so the test puts it back to 0 itself.
    FaceAnim_SetOverride(0);
}

TEST_F(FaceAnim, AStartIsRefusedForTheOtherOwnerAndForAClipThatIsNotLoaded)
{
    FACE_STATE player, announcer;
    FaceState_Reset(&player, FACE_OWNER_PLAYER);
    FaceState_Reset(&announcer, FACE_OWNER_ANNOUNCER);
    // Both starts come before LoadClips on purpose: entry 19 names a clip and is refused, while
    // entry 1 names none and runs on its table duration alone.
    EXPECT_EQ(FaceState_Start(&player, 19, nullptr, nullptr, 0.0f), 0) << "clip not loaded";
    EXPECT_EQ(FaceState_Start(&player, 1, nullptr, nullptr, 0.0f), 1) << "a blink needs no clip";
    ASSERT_NO_FATAL_FAILURE(LoadClips());
    EXPECT_EQ(FaceState_Start(&player, 67, nullptr, nullptr, 0.0f), 0) << "an announcer's entry on a player";
    EXPECT_EQ(FaceState_Start(&announcer, 19, nullptr, nullptr, 0.0f), 0) << "a player's entry on an announcer";
    EXPECT_EQ(FaceState_Start(&player, 73, nullptr, nullptr, 0.0f), 0);
    EXPECT_EQ(FaceState_Start(&player, 19, nullptr, nullptr, 0.0f), 1);
    EXPECT_EQ(FaceState_Start(&announcer, 67, nullptr, nullptr, 0.0f), 1);
    // The context is still loaded at this point. Clearing the entries alone is enough to have the
    // start that worked above refused.
    FaceAnim_ClearEntries();
    EXPECT_EQ(FaceState_Start(&player, 19, nullptr, nullptr, 0.0f), 0) << "cleared with the game";
}

TEST_F(FaceAnim, AThirtyFrameOneShotCallsBackOnceAfterHalfASecond)
{
    ASSERT_NO_FATAL_FAILURE(LoadClips());
    // The half second in this test follows from this count: 30 frames at 60 a second are 0.5 s.
    ASSERT_EQ(FaceAnim_ClipFrames(FaceAnim_Entry(19)->clip), 30);
    EXPECT_FLOAT_EQ(FaceAnim_Duration(19), 0.5f);
    FACE_STATE s;
    FaceState_Reset(&s);
    // The callback is a plain function pointer, so its lambda can capture nothing. Statics are
    // reachable without a capture, but they outlive the test body and are therefore reset here.
    static std::vector<float> calls;
    calls.clear();
    static float clock;
    clock = 0.0f;
    // Reading the offset through user shows that the pointer given to FaceState_Start reaches the
    // callback.
    auto done = [](void* user) { calls.push_back(clock + *static_cast<float*>(user)); };
    float offset = 0.0f;
    ASSERT_EQ(FaceState_Start(&s, 19, done, &offset, 0.0f), 1);
    // Sixty steps are a full second, twice the clip's length, so a second call would show up in
    // calls.
    for (int32_t i = 0; i < 60; ++i) {
        clock += 1.0f / 60.0f;
        FaceState_Update(&s, nullptr, 1.0f / 60.0f, nullptr);
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(s.channels[1].entry, -1) << "the channel is idle";
    // The time stays at the clip's length although the updates ran on for another half second.
    EXPECT_FLOAT_EQ(s.channels[1].time, 0.5f);
    // A loop goes on past its length, marked as looped, and calls nobody.
    ASSERT_EQ(FaceState_Start(&s, 6, done, &offset, 0.0f), 1);
    Run(&s, 2.5f);
    EXPECT_EQ(s.channels[1].entry, 6);
    EXPECT_EQ(s.channels[1].looped, 1);
    // The time wraps instead of growing: it reads about 0.5 after 2.5 s, so the finished passes
    // took up 2 s.
    EXPECT_NEAR(s.channels[1].time, 0.5f, 0.02f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FaceAnim, TheBlinkEnvelopePeaksAtOneAroundItsMiddleAndTheGlancesTakeTheirSigns)
{
    FACE_STATE s;
    FaceState_Reset(&s);
    ASSERT_EQ(FaceState_Start(&s, 1, nullptr, nullptr, 0.0f), 1);
    // The samples lie evenly around 0.0665 s, half of the blink's 0.133 s. The value is held at 1
    // from 0.05 to 0.083 and is about two thirds at 0.0333 and at 0.1.
    const struct {
        float t, envelope;
    } blink[] = {{0.0333f, 0.671f}, {0.05f, 1.0f}, {0.0665f, 1.0f}, {0.083f, 1.0f}, {0.1f, 0.665f}};
    float at = 0.0f;
    FACE_BLOCK out{};
    for (const auto& b : blink) {
        // The table holds times since the start but the update takes a step, so the second sample
        // advances by 0.05 - 0.0333 = 0.0167 s.
        FaceState_Update(&s, nullptr, b.t - at, &out);
        at = b.t;
        EXPECT_NEAR(out.envelope0, b.envelope, 0.005f) << "at " << b.t << " s";
    }
    FaceState_Update(&s, nullptr, 0.1f, &out);
    EXPECT_EQ(out.envelope0, 0.0f) << "over";
    const struct {
        int32_t entry;
        float peak;
    } glances[] = {{2, -0.5f}, {3, 0.5f}, {4, -0.18f}, {5, 0.18f}};
    for (const auto& g : glances) {
        FaceState_Reset(&s);
        ASSERT_EQ(FaceState_Start(&s, g.entry, nullptr, nullptr, 0.0f), 1);
        // A glance is at its peak halfway through, for entry 2 at 0.417 * 0.5 = 0.2085 s. Entries
        // 2 and 3 mirror each other, and so do 4 and 5 with a smaller swing.
        FaceState_Update(&s, nullptr, FaceAnim_Duration(g.entry) * 0.5f, &out);
        EXPECT_NEAR(out.envelope2, g.peak, 1e-4f) << "entry " << g.entry;
    }
}

TEST_F(FaceAnim, TheMoodWeightsApproachTheirTargetsInsideZeroToOne)
{
    FACE_STATE s;
    FaceState_Reset(&s);
    FACE_BLOCK out{};
    s.mood = 1;
    FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
    // One frame moves the weight from 0 to 0.1, a tenth of the way to its target of 1, so a change
    // of mood never jumps.
    EXPECT_FLOAT_EQ(out.weightA, 0.1f);
    EXPECT_FLOAT_EQ(out.weightB, 0.0f) << "a target below 0 stops at 0";
    for (int32_t i = 0; i < 200; ++i) FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
    EXPECT_NEAR(out.weightA, 1.0f, 1e-4f);
    s.mood = 2;
    for (int32_t i = 0; i < 200; ++i) FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
    EXPECT_NEAR(out.weightB, 1.0f, 1e-4f);
    const VECTOR4 look{10.0f, 20.0f, 30.0f, 0.0f};
    FaceState_Update(&s, &look, 1.0f / 60.0f, &out);
    EXPECT_EQ(out.look[0], 10.0f);
    EXPECT_EQ(out.look[2], 30.0f);
    // The w given is 0 but the block carries 1: only x, y and z come from the look point.
    EXPECT_EQ(out.look[3], 1.0f);
    FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
    EXPECT_EQ(out.look[1], 20.0f) << "no look point keeps the last";
}

TEST_F(FaceAnim, ANewExpressionBlendsInFromTheFaceBeforeItAndAnAnnouncerPosesByTranslations)
{
    ASSERT_NO_FATAL_FAILURE(LoadClips());
    FACE_STATE s;
    FaceState_Reset(&s);
    FACE_BLOCK out{};
    ASSERT_EQ(FaceState_Start(&s, 19, nullptr, nullptr, 0.0f), 1);
    FaceState_Update(&s, nullptr, 0.25f, &out);  // the one-shot at its height
    // Kept in a local because the next updates overwrite out.
    const float before = out.pose[6];
    ASSERT_GT(before, 0.1f) << "pose value 6 swings with the clip";
    EXPECT_EQ(s.posePresent, 1);
    // Entry 6 starts at rest (0); with a blend-in of 0.5 s it starts from the face before.
    ASSERT_EQ(FaceState_Start(&s, 6, nullptr, nullptr, 0.5f), 1);
    FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
    // One frame is 1/60 s of a 0.5 s blend, a thirtieth of its time, so the value has hardly left
    // the old face.
    EXPECT_NEAR(out.pose[6], before, 0.1f) << "still mostly the face before";
    EXPECT_NEAR(out.pose[25], 0.0f, 0.05f) << "values past the first 20 are not blended";
    FACE_STATE fresh;
    FaceState_Reset(&fresh);
    // The same start with the same blend time, on a state that has never posed a face. The blend
    // needs an earlier pose as well as a time.
    ASSERT_EQ(FaceState_Start(&fresh, 6, nullptr, nullptr, 0.5f), 1);
    FaceState_Update(&fresh, nullptr, 1.0f / 60.0f, &out);
    EXPECT_NEAR(out.pose[6], 0.0f, 0.05f) << "no face before: nothing to blend from";
    // An announcer's clip: the first two translation components of each of its 14 transforms.
    FACE_STATE a;
    FaceState_Reset(&a, FACE_OWNER_ANNOUNCER);
    ASSERT_EQ(FaceState_Start(&a, 67, nullptr, nullptr, 0.0f), 1);
    FaceState_Update(&a, nullptr, FaceAnim_Duration(67) * 0.5f, &out);
    // Two components for each of 14 transforms make 28 pose values. The first two move by equal
    // amounts in opposite directions.
    EXPECT_GT(out.pose[0], 0.05f);
    EXPECT_LT(out.pose[1], -0.05f);
    EXPECT_NEAR(out.pose[0], -out.pose[1], 1e-3f);
}

// A run that draws no pictures evaluates no face curves: the pose stays where it was, while the
// channels run on as before (a one-shot ends and calls back at the same frame), and once pictures
// are drawn again the clip poses the face at its time.
TEST_F(FaceAnim, WithoutPicturesTheChannelsRunOnAndThePoseIsLeftBe)
{
    ASSERT_NO_FATAL_FAILURE(LoadClips());
    static int32_t calledAt;
    static int32_t frame;
    calledAt = -1;
    auto done = [](void*) { calledAt = frame; };
    int32_t drawnCall = -1;
    // The drawn run has to come first, because it records the callback frame that the run without
    // pictures is compared with.
    for (bool drawn : {true, false}) {
        Gfx_SetPicturesDrawn(drawn ? 1 : 0);
        FACE_STATE s;
        FaceState_Reset(&s);
        FACE_BLOCK out{};
        ASSERT_EQ(FaceState_Start(&s, 19, done, nullptr, 0.0f), 1);
        calledAt = -1;
        float heightPose = 0.0f;
        // The counter is the static one, so that the callback can read the frame it is called in.
        // Forty frames leave room for the 30-frame clip to end.
        for (frame = 0; frame < 40; ++frame) {
            FaceState_Update(&s, nullptr, 1.0f / 60.0f, &out);
            // Frame 14 is the 15th update, so the clip stands at 15/60 = 0.25 s, the middle of the
            // one-shot.
            if (frame == 14) heightPose = out.pose[6];
        }
        if (drawn) {
            EXPECT_GT(heightPose, 0.1f) << "drawn, the one-shot swings pose value 6";
            drawnCall = calledAt;
        } else {
            EXPECT_EQ(heightPose, 0.0f) << "without pictures the pose is not evaluated";
            EXPECT_EQ(calledAt, drawnCall) << "the one-shot ends at the frame it ends when drawn";
            // The first one-shot is over by now, so a new start is needed before the pose can be
            // checked.
            ASSERT_EQ(FaceState_Start(&s, 19, nullptr, nullptr, 0.0f), 1);
            Gfx_SetPicturesDrawn(1);
            FaceState_Update(&s, nullptr, 0.25f, &out);
            EXPECT_GT(out.pose[6], 0.1f) << "drawn again, the clip poses the face";
        }
    }
    Gfx_SetPicturesDrawn(1);
    // Frames count from 0, so the 30th update is frame 29. The bound of 28 leaves one frame for
    // rounding.
    EXPECT_GE(drawnCall, 28);
}

// The smallest model the mapping can search: one node with one mesh that carries the named morph
// targets. Its members point at each other, so a HEAD must stay where it was built and not be
// copied or moved.
struct HEAD {
    std::vector<MORPH_TARGET> targets;
    SKELETON mesh{};
    SCENE_NODE node{};
    MODEL_INSTANCE model{};
    explicit HEAD(const std::vector<NAME_HASH>& names)
    {
        for (NAME_HASH n : names) targets.push_back(MORPH_TARGET{nullptr, n, 0, nullptr});
        mesh.morphTargetCount = static_cast<uint32_t>(targets.size());
        // Taken after the last push_back, since a growing vector moves its storage.
        mesh.morphTargets = targets.data();
        node.mesh = &mesh;
        model.nodeCount = 1;
        model.nodes = &node;
    }
};

TEST_F(FaceAnim, TheSkeletonMapIsFixedByTheFirstHeadAndTheBlockWritesThroughIt)
{
    FaceAnim_LoadPlayerEntries();
    std::vector<NAME_HASH> names = {0x12345678u};  // one other target first
    for (NAME_HASH n : FACE_SKELETON_CHANNEL_NAMES) names.push_back(n);
    HEAD first(names);
    EXPECT_EQ(FaceAnim_MapSkeleton(&first.model), 1);
    // The unrelated target in front shifts each channel by one: channel 0 sits at target 1 and
    // channel 19 at target 20.
    EXPECT_EQ(FaceAnim_GetMapIndex(0), 1);
    EXPECT_EQ(FaceAnim_GetMapIndex(19), 20);
    HEAD same(names);
    EXPECT_EQ(FaceAnim_MapSkeleton(&same.model), 1);
    std::vector<NAME_HASH> lacking(names.begin(), names.end() - 1);
    HEAD other(lacking);
    EXPECT_EQ(FaceAnim_MapSkeleton(&other.model), 0) << "one of the 20 names is missing";
    // The head that lacks a name counts as a use too, although its mapping returned 0.
    EXPECT_EQ(FaceAnim_GetMapUseCount(), 3);
    FACE_BLOCK b{};
    // Value i is i + 1, and channel i maps to target i + 1, so each mapped slot ends up holding
    // its own index. The -1 filled in below marks the slots that were not written.
    for (int32_t i = 0; i < FACE_POSE_VALUES; ++i) b.pose[i] = static_cast<float>(i + 1);
    float pose[24];
    for (float& p : pose) p = -1.0f;
    FaceState_Apply(&b, pose);
    EXPECT_EQ(pose[0], -1.0f) << "not a face channel";
    EXPECT_EQ(pose[1], 1.0f);
    EXPECT_EQ(pose[20], 20.0f);
    EXPECT_EQ(pose[21], -1.0f);
    FaceState_Apply(nullptr, pose);
    EXPECT_EQ(pose[5], 0.0f) << "no block: zeros";
    FaceAnim_UnmapSkeleton();
    EXPECT_EQ(FaceAnim_GetMapUseCount(), 2);
    FACE_BLOCK c{}, mid{};
    c.pose[3] = 10.0f;
    FaceState_Lerp(&b, &c, &mid, 0.5f);
    // Halfway between b's 4 and c's 10: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_FLOAT_EQ(mid.pose[3], 7.0f);
}

}  // namespace
