/*
 * Checks cloth jobs from preparation to retirement, some on a queue stepped by hand and some with
 * real worker threads. A job is prepared in caller memory against a loaded garment and a pose,
 * then enqueued, taken and run; it retires itself or, when it has an output buffer, waits for an
 * upload or its frame's end. The helper types own the garment block, the pose matrices and the job
 * records, so they must outlive the jobs built on them. Workers are joined before their timing
 * markers are read.
 */
#include "common/code/animation/clothjobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gfx/cmdplay.h"
#include "gfx/profmarker.h"
#include "gfx/skeleton.h"
#include "tools/cloth/clothwriter.h"

namespace {

// A loaded garment and a pose palette of 23 identity joints that holds it up at hip height.
struct GARMENT {
    GARMENT() : GARMENT(ClothWriter_Write(ClothWriter_Jersey(0, 1))) {}
    explicit GARMENT(const std::vector<uint8_t>& bytes) : size(static_cast<uint32_t>(bytes.size()))
    {
        // The block is loaded in place, so the written bytes are copied into memory of their own,
        // aligned to 128. The destructor passes the same alignment, which an aligned delete
        // requires.
        memory = static_cast<uint8_t*>(::operator new(size, std::align_val_t(128)));
        std::memcpy(memory, bytes.data(), size);
        loaded = Cloth_LoadBlock(memory, size, nullptr);
        joints.assign(12 * 23, 0.0f);
        for (int32_t j = 0; j < 23; ++j) {
            // Each joint is 12 floats, three rows of four: 0, 5 and 10 are the diagonal and 7 ends
            // the second row, so joint 1 gets its ones at 12, 17 and 22 and its height at 19.
            joints[12 * j + 0] = joints[12 * j + 5] = joints[12 * j + 10] = 1.0f;
            joints[12 * j + 7] = 100.0f;
        }
        // The joint count sits in the flags from bit 18 up; a later test lowers it to 5 without
        // touching the matrices.
        pose.flags = PALETTE_HEADER_FLAGS | (23u << 18);
        pose.registerValue = 1.0f;
        pose.stride = PALETTE_ENTRY_BYTES;
        pose.data = joints.data();
    }
    ~GARMENT() { ::operator delete(memory, std::align_val_t(128)); }
    // A copy would free the same block twice and leave its pose pointing at the other object's
    // joints.
    GARMENT(const GARMENT&) = delete;
    GARMENT& operator=(const GARMENT&) = delete;
    CLOTH_RESOURCE* Cloth() { return reinterpret_cast<CLOTH_RESOURCE*>(memory); }
    uint8_t* memory;
    uint32_t size;
    // Kept for the tests to assert on, since gtest's fatal assertions cannot be used in a
    // constructor.
    int32_t loaded;
    std::vector<float> joints;
    MATRIX_FORMAT pose{};
};

// Job records in test memory, as the frame memory would hold them.
struct JOBS {
    alignas(16) uint8_t records[8][sizeof(CLOTH_JOB)];
    alignas(128) CLOTH_VERTEX outputs[2][128];
    int32_t used = 0;
    // One JOBS serves at most 8 jobs: each call uses up a record and none is given back. Outputs
    // alternate by record number, so records 0 and 2 would share a buffer; out is chosen before
    // used moves on.
    CLOTH_JOB* Make(CLOTH_QUEUE* q, uint32_t frame, GARMENT* g, bool output, int32_t reset = 1)
    {
        const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
        CLOTH_VERTEX* out = output ? outputs[used % 2] : nullptr;
        return ClothJob_Prepare(records[used++], q, frame, g->Cloth(), &g->pose, &down, 1.0f, reset, 1.0f / 60.0f, out);
    }
};

class ClothQueue : public ::testing::Test {
protected:
    void SetUp() override { ClothQueue_Init(&queue); }
    void TearDown() override { ClothQueue_Shutdown(&queue); }
    CLOTH_QUEUE queue{};
    JOBS jobs;
};

}  // namespace

TEST(ClothWorkers, OneWorkerPerDistinctProcessorOfTheSettings)
{
    struct CASE {
        int32_t settings[4];
        int32_t count;
        int32_t processors[4];
    };
    // Repeated processors collapse and -1 entries are skipped: {2, 2, -1, 3} starts workers for 2
    // and 3. With no entry left there is still one worker, on processor 0.
    const CASE cases[] = {
        {{2, 2, -1, 3}, 2, {2, 3}},
        {{-1, -1, -1, -1}, 1, {0}},
        {{0, 1, 2, 3}, 4, {0, 1, 2, 3}},
    };
    for (const CASE& c : cases) {
        ASSERT_EQ(Cloth_StartWorkers(4, c.settings), 1);
        EXPECT_EQ(Cloth_GetWorkerCount(), c.count);
        for (int32_t i = 0; i < c.count; ++i) EXPECT_EQ(Cloth_GetWorkerProcessor(i), c.processors[i]) << "worker " << i;
        EXPECT_EQ(Cloth_GetWorkerProcessor(c.count), -1);
        Cloth_StopWorkers();
        EXPECT_EQ(Cloth_GetWorkerCount(), 0) << "every worker is joined";
    }
    Cloth_StopWorkers();  // nothing runs: nothing to do
}

TEST_F(ClothQueue, OfTwoJobsOfOneFrameTheOneWithOutputGoesFirst)
{
    GARMENT g;
    ASSERT_EQ(g.loaded, 1);
    CLOTH_JOB* plain = jobs.Make(&queue, 7, &g, false);
    CLOTH_JOB* drawn = jobs.Make(&queue, 7, &g, true);
    // The plain job goes in first, so only the output can put the drawn one ahead.
    ClothQueue_Enqueue(&queue, plain);
    ClothQueue_Enqueue(&queue, drawn);
    EXPECT_EQ(ClothQueue_TakeJob(&queue, 0), drawn) << "equal ages: list A first";
    EXPECT_EQ(ClothQueue_TakeJob(&queue, 0), plain);
    EXPECT_EQ(ClothQueue_TakeJob(&queue, 0), nullptr) << "nothing left to take";
    ClothQueue_RunJob(plain);
    ClothQueue_RunJob(drawn);
    EXPECT_EQ(plain->state.load(), CLOTH_JOB_IDLE) << "a job without output retires itself";
    EXPECT_EQ(drawn->state.load(), CLOTH_JOB_READY) << "a job with output waits for its upload";
    EXPECT_EQ(ClothQueue_HasPending(&queue, 7), 1);
    ClothJob_Upload(drawn);
    EXPECT_EQ(drawn->state.load(), CLOTH_JOB_IDLE);
    EXPECT_EQ(ClothQueue_HasPending(&queue, 7), 0) << "a retired stamp has nothing pending";
}

TEST_F(ClothQueue, ALaterFramesJobWaitsWhileAnEarlierFramesJobRuns)
{
    // Two garments, so that the wait seen below comes from the frame stamps and not from a shared
    // garment.
    GARMENT a, b;
    ASSERT_EQ(a.loaded, 1);
    ASSERT_EQ(b.loaded, 1);
    CLOTH_JOB* first = jobs.Make(&queue, 10, &a, true);
    ClothQueue_Enqueue(&queue, first);
    ASSERT_EQ(ClothQueue_TakeJob(&queue, 0), first);
    first->state.store(CLOTH_JOB_SIMULATING);  // a worker is in the middle of it
    CLOTH_JOB* second = jobs.Make(&queue, 11, &b, false);
    ClothQueue_Enqueue(&queue, second);
    EXPECT_EQ(ClothQueue_TakeJob(&queue, 0), nullptr) << "frame 11 waits for frame 10";
    ClothQueue_RunJob(first);
    ASSERT_EQ(first->state.load(), CLOTH_JOB_READY);
    EXPECT_EQ(ClothQueue_TakeJob(&queue, 0), second) << "vertices written: the later frame may start";
    ClothQueue_RunJob(second);
    ClothQueue_WaitFrame(&queue, 10);
    EXPECT_EQ(first->state.load(), CLOTH_JOB_IDLE) << "the frame's end takes what no upload took";
    ClothJob_Upload(first);  // an upload played after it finds the job gone and does nothing
    EXPECT_EQ(ClothQueue_HasPending(&queue, 11), 0);
}

TEST_F(ClothQueue, AFrameWithoutJobsIsDoneAtOnce)
{
    ClothQueue_WaitFrame(&queue, 3);
    EXPECT_EQ(ClothQueue_HasPending(&queue, 3), 0);
    EXPECT_EQ(Cloth_WaitForJobs(3), 0) << "no job anywhere: no wait";
}

TEST(ClothWorkers, WorkersRunAFramesJobsAndThePushersWaitSeesThemDone)
{
    const int32_t settings[4] = {0, 1, -1, -1};
    ASSERT_EQ(Cloth_StartWorkers(4, settings), 1);
    CLOTH_QUEUE* q = ClothQueue_Get();
    GARMENT garments[4];
    for (GARMENT& g : garments) ASSERT_EQ(g.loaded, 1);
    JOBS jobs;
    std::vector<CLOTH_JOB*> submitted;
    for (uint32_t frame = 1; frame <= 2; ++frame) {
        for (int32_t i = 0; i < 4; ++i) {
            // Only the first garment of frame 1 has an output, and only frame 1 resets; frame 2
            // carries the same garments on from there. 2 frames of 4 garments use up all 8
            // records.
            CLOTH_JOB* j = jobs.Make(q, frame, &garments[i], i == 0 && frame == 1, frame == 1);
            ClothQueue_Enqueue(q, j);
            submitted.push_back(j);
        }
    }
    ClothJob_Upload(submitted[0]);  // as the pusher plays the mesh: waits for its vertices
    ClothQueue_WaitFrame(q, 1);
    ClothQueue_WaitFrame(q, 2);
    for (CLOTH_JOB* j : submitted) EXPECT_EQ(j->state.load(), CLOTH_JOB_IDLE);
    EXPECT_EQ(ClothQueue_HasPending(q, 2), 0);
    // The jersey was placed on the pose and fell a little.
    const CLOTH_RESOURCE* c = garments[1].Cloth();
    const uint32_t n = Cloth_ParticleCount(c);
    EXPECT_LT(Cloth_Current(c)[n - 1].y, Cloth_Rest(c)[n - 1].y);
    EXPECT_NE(jobs.outputs[0][0].normal[0] | jobs.outputs[0][0].normal[2], 0) << "the vertices were written";
    // The workers time their jobs by their own markers, the pusher's waits by theirs. A worker closes
    // its span just after the job it times reads done: the workers are stopped (joined) first.
    Cloth_StopWorkers();
    EXPECT_EQ(Cloth_GetWorkerCount(), 0);
    const PROF_MARKER first = Prof_GetMarker(CLOTH_MARKER_WORKER0), second = Prof_GetMarker(CLOTH_MARKER_WORKER1);
    // 8 jobs were run, but which worker took which is open, so only the sum is tested.
    EXPECT_GE(first.spans + second.spans, 8u);
    ASSERT_NE(first.name, nullptr);
    EXPECT_EQ(std::u16string(first.name), u"Cloth0");
    EXPECT_EQ(std::u16string(Prof_GetMarker(CLOTH_MARKER_FRAME_WAIT).name), u"ClsDLBlk");
    EXPECT_EQ(std::u16string(Prof_GetMarker(CLOTH_MARKER_UPLOAD_WAIT).name), u"ClsGpuStall");
    EXPECT_GE(Prof_GetMarker(CLOTH_MARKER_FRAME_WAIT).spans, 2u);
}

TEST(ClothWorkers, APoseShorterThanTheSkinIsNotSimulated)
{
    GARMENT g;
    ASSERT_EQ(g.loaded, 1);
    g.pose.flags = PALETTE_HEADER_FLAGS | (5u << 18);  // the jersey reaches joint 9
    CLOTH_QUEUE q{};
    ClothQueue_Init(&q);
    JOBS jobs;
    CLOTH_JOB* j = jobs.Make(&q, 1, &g, false);
    // Copied after Make, so the comparison covers just what enqueueing, taking and running do to
    // the block.
    std::vector<uint8_t> before(g.memory, g.memory + g.size);
    ClothQueue_Enqueue(&q, j);
    ASSERT_EQ(ClothQueue_TakeJob(&q, 0), j);
    ClothQueue_RunJob(j);
    EXPECT_EQ(std::memcmp(before.data(), g.memory, g.size), 0) << "nothing read past the palette, nothing moved";
    ClothQueue_Shutdown(&q);
    EXPECT_EQ(Cloth_SubmitJob(g.Cloth(), &g.pose, nullptr, 1.0f, 1, 0.016f, 0), nullptr) << "no workers, no frame";
}
