/*
 * Checks the crowd from its stored placement to its recorded draw commands. The placement tests
 * write a block, load it through the resource handler, and damage copies to see them refused.
 * CrowdCulling resolves a block by hand and sorts one group at a time into levels and buckets,
 * first directly and later through a callback in a command list. CrowdDrawing adds a headless
 * device, one kind and a current view, then reads the recorded commands back. These steps share
 * one renderer, so settings and kinds come first, then nodes, masks and detail, then drawing. The
 * last test runs the vertex shader on hand-filled constants.
 */
#include "common/code/content/crowd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/common/content/content_fixture.h"
#include "tools/content/crowdwriter.h"

namespace {

constexpr NAME_HASH kName = 0xC40D;
constexpr float kLargest = 3.4028235e38f;
// The height level is the number of these bounds at or below the spectator: -200 gives 0, 0 gives
// 1, 250 gives 2 and 600 gives 3.
const float kHeights[3] = {-100.0f, 200.0f, 500.0f};
// The test positions stay far below this bound, so distance cannot raise a level.
const float kDistances[3] = {kLargest, kLargest, kLargest};
// Five planes every point lies in front of; the fifth measures distance along z.
const VECTOR4 kOpenPlanes[5] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}};
const VECTOR4 kNoTranslation = {0, 0, 0, 0};

CROWD_WRITER_PLACEMENT TwoGroups()
{
    CROWD_WRITER_PLACEMENT p;
    // Heights must not fall from one quad to the next. The repeated 300 gives the bisection test a
    // duplicate, where it has to find the first of the two.
    for (float y : {0.0f, 100.0f, 300.0f, 300.0f, 1000.0f, 1200.0f}) p.quads.push_back(CrowdWriter_Quad(y, y, 10));
    // The third spectator stands at 1000, equal to the split height in the settings, to pin down
    // which side of the boundary that value falls on.
    p.groups.push_back({CrowdWriter_Spectator(0, -200, 0), CrowdWriter_Spectator(1, 250, 0),
                        CrowdWriter_Spectator(2, 1000, 0)});
    p.groups.push_back({CrowdWriter_Spectator(3, 600, 5), CrowdWriter_Spectator(4, 0, 5)});
    return p;
}

TEST(CrowdPlacement, LoadsAndUnloadsBackToItsBytes)
{
    RESOURCE_TEST_ENV env;
    CROWD_PLACEMENT_RESOURCE_HANDLER handler;
    CONTENT_ARCHIVE archive(&env, &handler);
    ARCHIVE_WRITER w = Content_MainBlockWriter();
    CrowdWriter_AddToArchive(&w, 0, kName, TwoGroups());
    ASSERT_TRUE(archive.Load(w.WriteStatic()));
    const CROWD_PLACEMENT* p = static_cast<const CROWD_PLACEMENT*>(archive.Data(kName, CROWD_PLACEMENT_RESOURCE_TYPE));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->quadCount, 6);
    EXPECT_EQ(p->groupCount, 2);
    EXPECT_FLOAT_EQ(p->groups[1].spectators[0].position[1], 600.0f);
    EXPECT_FLOAT_EQ(p->quads[4].corners[0].y, 1000.0f);
    RESOURCE_RECORD* record = archive.Record(kName, CROWD_PLACEMENT_RESOURCE_TYPE);
    // Calling the handler directly turns the pointers back into stored references while the
    // context keeps the block in memory, so p can still be read below.
    ASSERT_TRUE(handler.Unload(record, archive.Directory()));
    const std::vector<uint8_t> bytes = CrowdWriter_Write(TwoGroups());
    EXPECT_EQ(std::memcmp(p, bytes.data(), bytes.size()), 0);
    // Loading once more puts the placement back in its resolved state before the archive's
    // destructor unloads the context.
    ASSERT_TRUE(handler.Load(record, archive.Directory()));
}

TEST(CrowdPlacement, BadPlacementsAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        CROWD_WRITER_PLACEMENT placement;
        void (*spoil)(std::vector<uint8_t>*);
    };
    CROWD_WRITER_PLACEMENT big = TwoGroups();
    // 385 is the first size over the limit. The resize keeps the three spectators already there
    // and fills up the rest.
    big.groups[0].resize(385, CrowdWriter_Spectator(0, 0, 0));
    CROWD_WRITER_PLACEMENT unsorted = TwoGroups();
    std::swap(unsorted.quads[1], unsorted.quads[2]);
    const auto none = [](std::vector<uint8_t>*) {};
    // The byte edits hit little-endian header fields: byte 0 turns the quad count 6 into 60, byte
    // 9 turns the group count 2 into 258, and byte 14 moves the group reference at offset 12 by
    // about 0x7F0000.
    const Case cases[] = {
        {"a group above 384 spectators", big, none},
        {"seat quads out of order", unsorted, none},
        {"a quad count past the block", TwoGroups(), [](std::vector<uint8_t>* b) { (*b)[0] = 60; }},
        {"a group count past the block", TwoGroups(), [](std::vector<uint8_t>* b) { (*b)[9] = 1; }},
        {"a group reference past the block", TwoGroups(), [](std::vector<uint8_t>* b) { (*b)[14] = 0x7F; }},
        {"spectators past the block", TwoGroups(), [](std::vector<uint8_t>* b) { b->resize(b->size() - 48); }},
        // A group table over the header would have its spectator references resolve the header's own.
        {"a group table inside the header", TwoGroups(), [](std::vector<uint8_t>* b) {
             // A stored reference is the distance from its own field plus one. For the field at 12
             // to reach offset 8 it must hold 8 - 12 + 1 = -3, which wraps to 0xFFFFFFFD. The
             // table then starts on the group count, so the 1 written there is also the first
             // group's spectator count, and that group's reference is the header field itself.
             const uint32_t back = 8u - 12u + 1u, one = 1;
             std::memcpy(b->data() + 8, &one, 4);
             std::memcpy(b->data() + 12, &back, 4);
         }},
    };
    RESOURCE_TEST_ENV env;
    CROWD_PLACEMENT_RESOURCE_HANDLER handler;
    CONTENT_ARCHIVE archive(&env, &handler);
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = CrowdWriter_Write(c.placement);
        c.spoil(&bad);
        // This copy shows that a refused block is left untouched, with no reference already
        // resolved when the fault is found.
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_FALSE(CrowdPlacement_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(bad, before) << c.what;
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        // The damaged bytes are stored raw, because CrowdWriter_AddToArchive takes a placement and
        // would write it out afresh.
        w.SetData(w.AddResource(kName, CROWD_PLACEMENT_RESOURCE_TYPE), 0, bad);
        EXPECT_FALSE(archive.Load(w.WriteStatic())) << c.what;
    }
    // A sound placement an archive placed at an odd offset: its records would be read misaligned.
    const std::vector<uint8_t> good = CrowdWriter_Write(TwoGroups());
    // Four spare bytes leave room for the largest skew, 3. The vector's own storage is aligned, so
    // each skew breaks four-byte alignment.
    std::vector<uint8_t> room(good.size() + 4);
    for (uint32_t skew : {1u, 2u, 3u}) {
        std::memcpy(room.data() + skew, good.data(), good.size());
        const char* error = nullptr;
        EXPECT_FALSE(CrowdPlacement_Check(room.data() + skew, static_cast<uint32_t>(good.size()), &error)) << "skew " << skew;
    }
}

// Holds a renderer over the TwoGroups placement with no kinds and a cull radius of 10. The
// placement points into bytes, so that vector must not be resized while a test runs.
class CrowdCulling : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = CrowdWriter_Write(TwoGroups());
        // Resolved in place for the test, as the handler would.
        CROWD_PLACEMENT* p = reinterpret_cast<CROWD_PLACEMENT*>(bytes.data());
        // Zero means null; any other value v leads to the field's own address plus v - 1. A field
        // at offset 12 holding 5 therefore points to offset 16. The cast relies on pointers being
        // as wide as the stored 32-bit references.
        auto resolve = [](void** field) {
            const uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(*field));
            *field = v == 0 ? nullptr : reinterpret_cast<uint8_t*>(field) + v - 1;
        };
        resolve(reinterpret_cast<void**>(&p->quads));
        resolve(reinterpret_cast<void**>(&p->groups));
        // The group table has to be resolved first, since this loop reaches the spectator
        // references through it.
        for (int32_t g = 0; g < p->groupCount; ++g) resolve(reinterpret_cast<void**>(&p->groups[g].spectators));
        placement = p;
        {
        // Static storage keeps the address given to the renderer valid after SetUp returns, and
        // the assignment below refills it for each test.
        static CROWD_SETTINGS settings;
        settings = CROWD_SETTINGS{0, nullptr, {kHeights[0], kHeights[1], kHeights[2]}, {kDistances[0], kDistances[1], kDistances[2]}, 1000.0f};
        CrowdRenderer_Init(&renderer, placement, &settings, nullptr, 10.0f);
    }
    }
    void Classify(int32_t kind)
    {
        // The split height is the fourth bound: a spectator at or above it gets no model level and
        // is hidden from the buckets.
        const float heights[4] = {kHeights[0], kHeights[1], kHeights[2], renderer.splitHeight};
        const float distances[4] = {kDistances[0], kDistances[1], kDistances[2], kLargest};
        CrowdRenderer_Classify(&renderer, kind, heights, distances, kOpenPlanes, &kNoTranslation);
    }
    std::vector<uint8_t> bytes;
    const CROWD_PLACEMENT* placement = nullptr;
    CROWD_RENDERER renderer;
};

TEST_F(CrowdCulling, WithDistancesAtTheLargestFloatBucketsFollowHeightAlone)
{
    CrowdRenderer_ApplyDetail(&renderer, 2);
    Classify(0);
    EXPECT_EQ(renderer.levels[0], 0) << "below h0";
    EXPECT_EQ(renderer.levels[1], 2) << "at or above h1";
    EXPECT_EQ(renderer.levels[2], CROWD_LEVEL_HIDDEN) << "exactly at the split height: a seat quad, not a model";
    EXPECT_EQ(renderer.bucketCount[0], 1);
    EXPECT_EQ(renderer.bucketCount[2], 1);
    EXPECT_EQ(renderer.bucketCount[1] + renderer.bucketCount[3], 0);
    EXPECT_EQ(renderer.buckets[2][0], &placement->groups[0].spectators[1]);
    // Kind 1 has two spectators, and its levels are written from index 0 again, over those of kind
    // 0. Their heights 600 and 0 give levels 3 and 1.
    Classify(1);
    EXPECT_EQ(renderer.levels[0], 3);
    EXPECT_EQ(renderer.levels[1], 1);
    EXPECT_EQ(renderer.bucketCount[2], 0) << "each kind's classification clears the buckets";
}

TEST_F(CrowdCulling, DistanceRaisesTheLevelAndPlanesHide)
{
    const float heights[4] = {kHeights[0], kHeights[1], kHeights[2], 1000.0f};
    // The fifth plane yields z as the distance. At z = 5 the bounds 1 and 3 are passed but 100 is
    // not, giving 2, and the higher of the height and distance levels wins.
    const float distances[4] = {1.0f, 3.0f, 100.0f, kLargest};
    CrowdRenderer_Classify(&renderer, 1, heights, distances, kOpenPlanes, &kNoTranslation);
    EXPECT_EQ(renderer.levels[1], 2) << "height level 1, distance 5 gives 2";
    VECTOR4 planes[5];
    std::memcpy(planes, kOpenPlanes, sizeof planes);
    planes[0] = VECTOR4{-1, 0, 0, 2};  // x <= 12 with the cull radius 10
    // The spectator at x = 3 passes the new plane: -3 + 2 + 10 = 9 is not negative. Its height of
    // 600 still gives level 3.
    CrowdRenderer_Classify(&renderer, 1, heights, distances, planes, &kNoTranslation);
    EXPECT_EQ(renderer.levels[0], 3);
    // Now x is 23, and -23 + 2 + 10 = -11 puts it behind the plane even with the radius added.
    const VECTOR4 moved = {20, 0, 0, 0};
    CrowdRenderer_Classify(&renderer, 1, heights, distances, planes, &moved);
    EXPECT_EQ(renderer.levels[0], CROWD_LEVEL_HIDDEN) << "the root translation moves it out of view";
}

TEST_F(CrowdCulling, FourAtATimeAgreesWithOneAtATime)
{
    CROWD_WRITER_PLACEMENT p;
    p.groups.emplace_back();
    uint32_t x = 12345;
    // 383 is 95 groups of four plus 3, so the path for an incomplete last group runs too, and the
    // count stays within the limit of 384. The fixed seed makes each run repeat the same
    // positions.
    for (int32_t i = 0; i < 383; ++i) {
        x = x * 1664525u + 1013904223u;
        p.groups[0].push_back(CrowdWriter_Spectator(static_cast<float>(x % 100) - 50, static_cast<float>(x >> 8 & 2047) - 500,
                                                    static_cast<float>(x >> 20 & 255)));
    }
    CROWD_PLACEMENT header = {};
    // The spectator address is taken after the filling loop, because push_back may move the
    // vector's storage.
    CROWD_GROUP group = {383, p.groups[0].data()};
    header.groupCount = 1;
    header.groups = &group;
    {
        static CROWD_SETTINGS settings;
        settings = CROWD_SETTINGS{0, nullptr, {kHeights[0], kHeights[1], kHeights[2]}, {kDistances[0], kDistances[1], kDistances[2]}, 1000.0f};
        CrowdRenderer_Init(&renderer, &header, &settings, nullptr, 1.0f);
    }
    VECTOR4 planes[5];
    std::memcpy(planes, kOpenPlanes, sizeof planes);
    // This slanted plane cuts off part of the crowd. At x = -50, z = 0, with the translation
    // added, it gives -29.4 + 2.4 + 10 = -17, well beyond the radius of 1.
    planes[1] = VECTOR4{0.6f, 0, 0.8f, 10};
    const float heights[4] = {-100, 200, 500, 900};
    const float distances[4] = {20, 80, 150, kLargest};
    const VECTOR4 t = {1, 2, 3, 0};
    CrowdRenderer_Classify(&renderer, 0, heights, distances, planes, &t);
    int32_t inBuckets = 0;
    for (int32_t i = 0; i < 383; ++i) {
        // The single-spectator function is the reference, called with the same radius, bounds,
        // planes and translation as the batch above.
        const int32_t expected = Crowd_LevelOf(&p.groups[0][static_cast<size_t>(i)], 1.0f, heights, distances, planes, &t);
        ASSERT_EQ(renderer.levels[i], expected) << "spectator " << i;
        // Levels 0 to 3 each have a bucket; a hidden spectator must not be counted in one.
        inBuckets += expected < 4 ? 1 : 0;
    }
    EXPECT_EQ(renderer.bucketCount[0] + renderer.bucketCount[1] + renderer.bucketCount[2] + renderer.bucketCount[3],
              inBuckets);
}

TEST_F(CrowdCulling, SeatQuadsFromTheSplitHeightUpByBisection)
{
    CrowdRenderer_SetSplitHeight(&renderer, 300.0f);
    EXPECT_EQ(CrowdRenderer_FirstSeatQuad(&renderer), 2) << "the first quad at 300";
    // No quad reaches 5000, so the result is the quad count, 6, which leaves an empty range to
    // draw.
    CrowdRenderer_SetSplitHeight(&renderer, 5000.0f);
    EXPECT_EQ(CrowdRenderer_FirstSeatQuad(&renderer), 6) << "none";
    CrowdRenderer_ApplyDetail(&renderer, 0);
    EXPECT_EQ(renderer.allImpostors, 1);
    EXPECT_EQ(CrowdRenderer_FirstSeatQuad(&renderer), 0) << "crowd detail 0 draws every seat quad";
    // Changing the detail replaces a split height set by hand: the 5000 from above is gone.
    CrowdRenderer_ApplyDetail(&renderer, 1);
    EXPECT_FLOAT_EQ(renderer.splitHeight, 300.0f);
}

}  // namespace

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "tests/support/one_list_frame.h"

namespace {

TEST_F(CrowdCulling, ClassificationRunsWhenTheListPlaysNotWhenItIsRecorded)
{
    CrowdRenderer_ApplyDetail(&renderer, 2);
    ONE_LIST_FRAME frame(16u << 10);
    const uint8_t* start = frame.list.write;
    VECTOR4 planes[5];
    std::memcpy(planes, kOpenPlanes, sizeof planes);
    ASSERT_EQ(CrowdRenderer_RecordClassify(&renderer, &frame.list, 0, planes, &kNoTranslation), 1);
    // This plane would reject the whole group. If the job kept a pointer to the caller's array,
    // the buckets checked after playback would be empty.
    planes[0] = VECTOR4{0, 0, 0, -1000};  // changed after recording: the job keeps its own copy
    EXPECT_EQ(renderer.bucketCount[0] + renderer.bucketCount[2], 0) << "nothing is classified while recording";

    uint32_t header;
    std::memcpy(&header, start, 4);
    ASSERT_EQ(Cmd_Kind(header), CMD_CALLBACK1) << "the job is one callback in list order";
    // Playing the one command at the saved position is what fills the buckets; the recording call
    // above left them empty.
    CmdList_PlayOne(start);
    EXPECT_EQ(renderer.bucketCount[0], 1);
    EXPECT_EQ(renderer.bucketCount[2], 1);
    EXPECT_EQ(renderer.buckets[2][0], &placement->groups[0].spectators[1]);
}

TEST_F(CrowdCulling, AFullListRecordsNoClassification)
{
    // Beyond the tail there are just 64 bytes, while the five planes a job must copy take 80. The
    // call has to return 0 and leave the write position alone, so no partial command stays in the
    // list.
    ONE_LIST_FRAME frame(CMDLIST_TAIL_BYTES + 64);
    const uint8_t* start = frame.list.write;
    EXPECT_EQ(CrowdRenderer_RecordClassify(&renderer, &frame.list, 0, kOpenPlanes, &kNoTranslation), 0);
    EXPECT_EQ(frame.list.write, start);
}

}  // namespace

#include "gfx/device.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

// Shows part 0 only, and counts how often it was asked for a state.
class PART_ZERO_ANIMATOR : public CROWD_ANIMATOR {
public:
    // Counting before returning makes the first state 1, which passes the state > 0 test in
    // ShowsPart.
    int32_t ChooseState() override { return ++states; }
    int32_t ShowsPart(int32_t state, int32_t, uint32_t part) override { return state > 0 && part == 0; }
    int32_t states = 0;
};

// The crowd on the headless device: one kind whose four levels share a hand-made node of three
// mesh parts, drawn into one list.
class CrowdDrawing : public CrowdCulling {
protected:
    // The base SetUp has to run first because it builds the placement. The device and texture
    // module must be up before LoadKinds, which creates the strip's textures.
    void SetUp() override
    {
        CrowdCulling::SetUp();
        HeadlessGfx_Prepare();
        ASSERT_EQ(Gfx_Init(), 1);
        Texture_InitModule();
        kinds[0] = CROWD_KIND_ENTRY{0x5CE, 7, {1, 2, 3, 4}};
        settings = CROWD_SETTINGS{1, kinds, {kHeights[0], kHeights[1], kHeights[2]},
                                  {kDistances[0], kDistances[1], kDistances[2]}, 1000.0f};
        // This second Init replaces the kindless settings of the base fixture with the member
        // settings, which live as long as the renderer.
        CrowdRenderer_Init(&renderer, placement, &settings, nullptr, 10.0f);
        CrowdRenderer_LoadKinds(&renderer);
        // The matrix starts zeroed, so setting the diagonal makes it the identity; row 3 then
        // holds the translation, 5 along x.
        for (uint32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
        root.m[3][0] = 5.0f;
        mesh.subsetCount = 3;
        mesh.subsets = subsets;
        node.mesh = &mesh;
        node.boneMatrices = &root;
        screen.width = 1280;
        screen.height = 720;
        CAMERA_VIEW view;
        View_InitPerspective(&view, &screen);
        const VECTOR4 eye = {0.0f, 0.0f, -3000.0f, 1.0f}, target = {0.0f, 0.0f, 0.0f, 1.0f};
        View_LookAt(&view, &eye, &target);
        View_UpdateAll(&view);
        // The current view is global, so it is saved before being overwritten, and TearDown copies
        // it back.
        std::memcpy(static_cast<void*>(&saved), View_Current(), sizeof saved);
        std::memcpy(static_cast<void*>(View_Current()), &view, sizeof view);
        Mesh_SetDrawContext(&frame.slot);
    }
    void TearDown() override
    {
        // Teardown runs against the setup order: the draw context lets go of the fixture's frame
        // first, and the renderer is released while the texture module and device still exist.
        Mesh_SetDrawContext(nullptr);
        std::memcpy(static_cast<void*>(View_Current()), &saved, sizeof saved);
        CrowdRenderer_Release(&renderer);
        Texture_ShutdownModule();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        CrowdCulling::TearDown();
    }
    // The kind's levels all take the hand-made node.
    void UseNode()
    {
        // Binding by reference writes into the renderer's own array. LoadKinds must have run, or
        // there is no kind to fill.
        for (SCENE_NODE*& n : renderer.kinds[0].nodes) n = &node;
    }
    // Callbacks recorded since `from` whose argument lies in the list's data: the crowd's jobs.
    std::vector<uint32_t> Jobs(const uint8_t* from)
    {
        std::vector<uint32_t> jobs;
        for (const uint8_t* p = from; p + 4 <= frame.list.write;) {
            uint32_t header;
            std::memcpy(&header, p, 4);
            const uint32_t* payload = reinterpret_cast<const uint32_t*>(p + 4);
            // Other callbacks share this command kind, so the argument's address decides: a job's
            // data was copied into the list and lies between data and end.
            if (Cmd_Kind(header) == CMD_CALLBACK1 && payload[1] >= reinterpret_cast<uintptr_t>(frame.list.data) &&
                payload[1] < reinterpret_cast<uintptr_t>(frame.list.end))
                jobs.push_back(static_cast<uint32_t>(p - frame.list.start));
            // A command is a four-byte header plus its payload rounded up to four bytes. A payload
            // of 5 takes 8, so the walk moves on by 12.
            p += 4 + ((Cmd_Length(header) + 3) & ~3u);
        }
        // The offsets count from the start of the list, not from the position passed in, so a
        // caller adds them to frame.list.start to play a job.
        return jobs;
    }
    CROWD_KIND_ENTRY kinds[1];
    CROWD_SETTINGS settings;
    TEXTURE_RECORD screen{};
    CAMERA_VIEW saved;
    ONE_LIST_FRAME frame{256u << 10};
    MATRIX4 root{};
    MESH_SUBSET subsets[3]{};
    SKELETON mesh{};
    SCENE_NODE node{};
};

TEST_F(CrowdDrawing, KindsStripAndAnimatorsFollowTheSettings)
{
    ASSERT_NE(renderer.kinds, nullptr);
    EXPECT_EQ(renderer.kinds[0].variation, 7u);
    EXPECT_EQ(renderer.kinds[0].nodes[0], nullptr) << "no scene of that name is loaded";
    EXPECT_EQ(CrowdRenderer_GetKindModel(&renderer, 0), nullptr);
    EXPECT_EQ(CrowdRenderer_GetKindModel(&renderer, 1), nullptr) << "past the kinds";
    ASSERT_EQ(renderer.stripReady, 1);
    EXPECT_EQ(renderer.stripColour.width, CROWD_STRIP_WIDTH);
    EXPECT_EQ(renderer.stripColour.height, CROWD_STRIP_HEIGHT);
    EXPECT_EQ(renderer.stripView.viewportRect[2], 1024);
    EXPECT_EQ(renderer.stripView.viewportRect[3], 64);

    UseNode();
    CrowdRenderer_UpdateMasks(&renderer);
    EXPECT_EQ(renderer.kinds[0].masks[2], 0x7u) << "the base animator shows every part";
    PART_ZERO_ANIMATOR animator;
    CROWD_ANIMATOR_RECORD a{}, b{};
    // The record is linked while no animator is set, so the kind itself has to hold the list until
    // SetAnimator hands it over. New records go to the front.
    CrowdRenderer_LinkAnimator(&renderer, 0, &a);
    CrowdRenderer_SetAnimator(&renderer, 0, &animator);
    CrowdRenderer_LinkAnimator(&renderer, 0, &b);
    EXPECT_EQ(animator.records, &b);
    EXPECT_EQ(b.next, &a) << "records linked before the animator was set stay linked";
    CrowdRenderer_UnlinkAnimator(&renderer, 0);
    EXPECT_EQ(animator.records, &a);
    CrowdRenderer_UpdateMasks(&renderer);
    // One update asks for a single state and uses it for all four levels; asking once per level
    // would leave 4 here.
    EXPECT_EQ(animator.states, 1);
    for (uint32_t j = 0; j < CROWD_LOD_COUNT; ++j) EXPECT_EQ(renderer.kinds[0].masks[j], 0x1u) << "level " << j;
    // The animator and its records are locals, so the renderer must drop them before they go out
    // of scope.
    CrowdRenderer_SetAnimator(&renderer, 0, nullptr);
}

TEST_F(CrowdDrawing, TheStripIsDrawnIntoItsOwnTargetsWithEachKindsSampleAndTheTargetsComeBack)
{
    UseNode();
    CROWD_SPECTATOR samples[2]{};
    // The 42 is a marker that can be recognised among the recorded constants.
    samples[0].data[0] = 42.0f;
    void* before = frame.list.targets->slot[0].record;
    const uint8_t* start = frame.list.write;
    CrowdRenderer_PreDraw(&renderer, samples);
    std::vector<const void*> binds;
    int32_t clears = 0, sampleConstants = 0;
    for (const uint8_t* p = start; p + 4 <= frame.list.write;) {
        uint32_t header;
        std::memcpy(&header, p, 4);
        const uint32_t* payload = reinterpret_cast<const uint32_t*>(p + 4);
        const int32_t kind = Cmd_Kind(header);
        if (kind == CMD_BIND_TARGET && payload[0] == 0)
            binds.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(payload[1])));
        if (kind == CMD_CLEAR) ++clears;
        if (kind == CMD_CALLBACK1) {
            const auto* run = reinterpret_cast<const STATE_RUN*>(static_cast<uintptr_t>(payload[1]));
            // The argument is read as a run only after the function address matches. A run of
            // three registers from 32 covers register 33, and 4 * (33 - 32) = 4 is the float where
            // data[0] is expected.
            if (payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunVertexConstantsUncached)) ||
                payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_RunVertexConstants)))
                if (run->first <= CROWD_SPECTATOR_CONSTANT + 1 && CROWD_SPECTATOR_CONSTANT + 1 < run->first + run->count &&
                    static_cast<const float*>(run->values)[4 * (CROWD_SPECTATOR_CONSTANT + 1 - run->first)] == 42.0f)
                    ++sampleConstants;
        }
        p += 4 + ((Cmd_Length(header) + 3) & ~3u);
    }
    ASSERT_FALSE(binds.empty());
    EXPECT_EQ(binds.front(), &renderer.stripColour);
    EXPECT_EQ(frame.list.targets->slot[0].record, before) << "the colour target comes back";
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(sampleConstants, 1) << "kind 0's sample record in registers 32 to 34";
}

TEST_F(CrowdDrawing, DetailZeroRecordsNoSpectatorsAndAPlacementWithoutKindsOnlyQuads)
{
    UseNode();
    CrowdRenderer_UpdateMasks(&renderer);
    CrowdRenderer_ApplyDetail(&renderer, 0);
    const uint8_t* start = frame.list.write;
    CrowdRenderer_Draw(&renderer);
    EXPECT_TRUE(Jobs(start).empty()) << "crowd detail 0 classifies and draws no spectator";

    CrowdRenderer_ApplyDetail(&renderer, 2);
    start = frame.list.write;
    CrowdRenderer_Draw(&renderer);
    EXPECT_FALSE(Jobs(start).empty()) << "with spectators drawn the kind is classified";

    CROWD_RENDERER empty;
    // The copy is shallow: it shares the seat quads with the fixture's placement, and just its
    // group count is changed.
    CROWD_PLACEMENT none = *placement;
    none.groupCount = 0;
    CrowdRenderer_Init(&empty, &none, &settings, nullptr, 1.0f);
    CrowdRenderer_LoadKinds(&empty);
    start = frame.list.write;
    CrowdRenderer_Draw(&empty);
    EXPECT_TRUE(Jobs(start).empty()) << "no groups: seat quads only";
    // This renderer loaded its own kinds, and TearDown releases only the fixture's renderer.
    CrowdRenderer_Release(&empty);
}

TEST_F(CrowdDrawing, EachKindIsClassifiedJustBeforeItsBucketDraws)
{
    UseNode();
    PART_ZERO_ANIMATOR animator;
    CrowdRenderer_SetAnimator(&renderer, 0, &animator);
    CrowdRenderer_UpdateMasks(&renderer);
    CrowdRenderer_ApplyDetail(&renderer, 2);
    // The mesh has no stream group, so its runs record nothing: the classification is alone.
    const uint8_t* start = frame.list.write;
    CrowdRenderer_Draw(&renderer);
    std::vector<uint32_t> jobs = Jobs(start);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(renderer.bucketCount[0] + renderer.bucketCount[1], 0) << "nothing classified while recording";
    // Playing this single command by its offset fills the buckets without running the rest of the
    // list.
    CmdList_PlayOne(frame.list.start + jobs[0]);
    EXPECT_EQ(renderer.bucketCount[0], 1) << "the spectator at -200";
    EXPECT_EQ(renderer.bucketCount[2], 1) << "the spectator at 250";
    EXPECT_EQ(renderer.levels[2], CROWD_LEVEL_HIDDEN) << "a spectator exactly at the split height is no model";
    CrowdRenderer_SetAnimator(&renderer, 0, nullptr);
}

}  // namespace

#include "host/gfx/gfx.h"

namespace {

// The spectators' vertex shader: a bone's rows from the crowd palette, then the seat in the
// record's first register; a shader that skipped the seat drew every spectator on one spot.
TEST(CrowdShader, ASpectatorIsDrawnAtItsSeatThroughItsBonesRows)
{
    ASSERT_EQ(CrowdRenderer_RegisterShaders(), 1);
    const HostGfxShaderEntry* e = HostGfx_FindShader(CROWD_VERTEX_SHADER);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->vertex, nullptr);
    // Zeroed registers mean that a row the shader reads by mistake adds nothing, so a wrong index
    // shows up as a wrong position.
    HostGfxFloat4 constants[256] = {};
    // Clip rows: the identity.
    for (uint32_t r = 0; r < 4; ++r) (&constants[r].x)[r] = 1.0f;
    // Bone 0 the identity, bone 2 a move of (10, 20, 30); the record's register holds the seat.
    for (uint32_t bone : {0u, 2u})
        for (uint32_t r = 0; r < 3; ++r) {
            // A bone takes three registers, one per row, so bone 2 starts 6 registers into the
            // palette.
            HostGfxFloat4& row = constants[CROWD_PALETTE_REGISTER + 3 * bone + r];
            (&row.x)[r] = 1.0f;
            // The fourth component carries the translation: 10, 20 and 30 for rows 0, 1 and 2 of
            // bone 2.
            row.w = bone == 2 ? 10.0f * static_cast<float>(r + 1) : 0.0f;
        }
    constants[CROWD_SPECTATOR_CONSTANT] = HostGfxFloat4{1000.0f, 60.0f, -500.0f, 0.0f};
    HostGfxShaderContext context{};
    context.constF = constants;
    context.constFCount = 256;
    // Each result is the vertex (1, 2, 3) plus the bone's move plus the seat. For bone 2, x is 1 +
    // 10 + 1000 = 1011, y is 2 + 20 + 60 = 82 and z is 3 + 30 - 500 = -467.
    const struct {
        float bone;
        HostGfxFloat4 at;
    } cases[] = {{0.0f, {1001.0f, 62.0f, -497.0f, 1.0f}}, {2.0f, {1011.0f, 82.0f, -467.0f, 1.0f}}};
    for (const auto& c : cases) {
        // Input 0 is the position, 2 the bone index as a float, 3 the colour and 4 the texture
        // coordinate. The last two come out in outputs 1 and 2.
        const HostGfxFloat4 in[5] = {{1, 2, 3, 1}, {1, 0, 0, 0}, {c.bone, 0, 0, 0}, {0.5f, 0.25f, 1, 1}, {0.75f, 0.5f, 0, 0}};
        HostGfxFloat4 out[3] = {};
        e->vertex(&context, in, out);
        EXPECT_FLOAT_EQ(out[0].x, c.at.x) << "bone " << c.bone;
        EXPECT_FLOAT_EQ(out[0].y, c.at.y) << "bone " << c.bone;
        EXPECT_FLOAT_EQ(out[0].z, c.at.z) << "bone " << c.bone;
        EXPECT_FLOAT_EQ(out[0].w, 1.0f);
        EXPECT_FLOAT_EQ(out[1].y, 0.25f) << "the vertex colour passes through";
        EXPECT_FLOAT_EQ(out[2].x, 0.75f) << "and the texture coordinate";
    }
}

}  // namespace
