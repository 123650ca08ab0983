/*
 * Checks the camera pipeline, a doubly linked list of stages that a run walks from head to tail,
 * handing each stage's output state to the next. Recording stages write every call into one shared
 * log, so a test can compare the exact order of calls as well as the resulting state. The list
 * links stages by address and the fixture holds both, so inserting, detaching and copying are
 * judged by the links and by the two ends.
 */
#include "common/code/camera/camerapipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/camera/camera.h"

namespace {

// Shared by all stages, so calls to different stages keep their order relative to each other. It
// outlives a test, hence the clear in SetUp.
std::vector<std::string> g_calls;

// A stage that records what it is told and, when asked, moves the target by its own step.
class RECORDING_STAGE : public CAMERA_PIPELINE_STAGE {
public:
    explicit RECORDING_STAGE(const char* stageName = "") : name(stageName)
    {
        previous = next = nullptr;
        CameraState_SetDefault(&lastInput);
        CameraState_SetDefault(&lastOutput);
    }
    void Begin() override { g_calls.push_back(name + ".Begin"); }
    void End() override { g_calls.push_back(name + ".End"); }
    void Reset() override { g_calls.push_back(name + ".Reset"); }
    // With a step of 0 nothing is written to out, so whatever the pipeline put there beforehand is
    // what the next stage sees.
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override
    {
        g_calls.push_back(name + ".Apply");
        seenDt = dt;
        seenIn = *in;
        if (step != 0.0f) out->target.x = in->target.x + step;
    }
    std::string name;
    float step = 0.0f;
    // Starts at -1 so that a run with dt 0 can be told from no run at all.
    float seenDt = -1.0f;
    CAMERA_STATE seenIn{};
};

// Follows only the next links, so previous and tail need their own checks. The cast holds because
// every stage these tests link is a RECORDING_STAGE.
std::vector<std::string> Order(const CAMERA_PIPELINE& p)
{
    std::vector<std::string> names;
    for (CAMERA_PIPELINE_STAGE* s = p.head; s != nullptr; s = s->next) names.push_back(static_cast<RECORDING_STAGE*>(s)->name);
    return names;
}

class CameraPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        CameraPipeline_Init(&pipeline);
    }
    CAMERA_PIPELINE pipeline{};
    RECORDING_STAGE a{"a"}, b{"b"}, c{"c"};
    CAMERA_SLOT* owner = Camera_GetSlot(0);
};

TEST_F(CameraPipelineTest, TheDefaultStateAndAnEmptyList)
{
    EXPECT_EQ(pipeline.head, nullptr);
    EXPECT_EQ(pipeline.tail, nullptr);
    EXPECT_EQ(pipeline.output.owner, nullptr);
    EXPECT_EQ(pipeline.output.target.w, 1.0f);
    EXPECT_EQ(pipeline.output.eye.z, 1.0f);
    EXPECT_EQ(pipeline.output.eye.w, 0.0f);
    EXPECT_EQ(pipeline.output.focalLength, 40.0f);
    const CAMERA_STATE before = pipeline.output;
    // Even with no stage to call, the run writes the owner into the output.
    CameraPipeline_Run(&pipeline, owner, 0.1f);
    EXPECT_EQ(pipeline.output.focalLength, before.focalLength) << "an empty list leaves the state";
    EXPECT_EQ(pipeline.output.owner, owner);
}

TEST_F(CameraPipelineTest, ListOperationsKeepHeadAndTail)
{
    CameraPipeline_Append(&pipeline, &b);
    EXPECT_EQ(pipeline.head, &b);
    EXPECT_EQ(pipeline.tail, &b) << "appending to an empty list sets both ends";
    CameraPipeline_InsertBefore(&pipeline, &a, &b);
    CameraPipeline_InsertAfter(&pipeline, &c, &b);
    EXPECT_EQ(Order(pipeline), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pipeline.head, &a);
    EXPECT_EQ(pipeline.tail, &c);
    EXPECT_EQ(c.previous, &b);

    // Detaching an end stage moves that end: the list never points at an unlinked stage.
    CameraStage_Detach(&pipeline, &a);
    EXPECT_EQ(pipeline.head, &b);
    EXPECT_EQ(b.previous, nullptr);
    CameraStage_Detach(&pipeline, &c);
    EXPECT_EQ(pipeline.tail, &b);
    EXPECT_EQ(b.next, nullptr);
    // Only the two detaches are logged: appending and inserting call nothing on a stage.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Begin", "c.Begin"})) << "a detached stage begins afresh";
    CameraStage_Detach(&pipeline, &b);
    EXPECT_EQ(pipeline.head, nullptr);
    EXPECT_EQ(pipeline.tail, nullptr);

    // A null neighbour puts the stage at that end of the list.
    CameraPipeline_InsertBefore(&pipeline, &b, nullptr);
    // With b already there, c goes in behind it at the tail; a, inserted after null, then goes in
    // at the head.
    CameraPipeline_InsertBefore(&pipeline, &c, nullptr);
    CameraPipeline_InsertAfter(&pipeline, &a, nullptr);
    EXPECT_EQ(Order(pipeline), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pipeline.tail, &c);
}

TEST_F(CameraPipelineTest, ARunWithDtZeroCallsEveryStageInOrderAndFeedsEachTheOneBefore)
{
    for (RECORDING_STAGE* s : {&a, &b, &c}) CameraPipeline_Append(&pipeline, s);
    a.step = 10.0f;
    c.step = 1.0f;
    // The target's x starts at 0: a makes it 10, b passes 10 on and c makes it 11. A dt of 0 does
    // not skip the stages.
    CameraPipeline_Run(&pipeline, owner, 0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Apply", "b.Apply", "c.Apply"}));
    for (RECORDING_STAGE* s : {&a, &b, &c}) EXPECT_EQ(s->seenDt, 0.0f);
    EXPECT_EQ(b.seenIn.target.x, 10.0f);
    EXPECT_EQ(c.seenIn.target.x, 10.0f) << "a stage whose Apply writes nothing passes the state on";
    // The run itself fills lastInput and lastOutput, as the recording Apply never touches them.
    EXPECT_EQ(b.lastInput.target.x, b.lastOutput.target.x);
    EXPECT_EQ(c.lastOutput.target.x, 11.0f);
    EXPECT_EQ(pipeline.output.target.x, 11.0f);
    EXPECT_EQ(a.seenIn.owner, owner);

    // The output feeds the next run.
    CameraPipeline_Run(&pipeline, owner, 0.0f);
    // The second run starts from 11, so a gives 21 and c gives 22.
    EXPECT_EQ(pipeline.output.target.x, 22.0f);
}

TEST_F(CameraPipelineTest, ANullOwnerRunsNothing)
{
    CameraPipeline_Append(&pipeline, &a);
    a.step = 5.0f;
    // Had the stage run, x would be 5; the null owner stops the run before any Apply.
    CameraPipeline_Run(&pipeline, nullptr, 0.1f);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(pipeline.output.target.x, 0.0f);
}

TEST_F(CameraPipelineTest, BeginEndAndCopyFromWalkTheListAndCopyingKeepsTheLinks)
{
    for (RECORDING_STAGE* s : {&a, &b}) CameraPipeline_Append(&pipeline, s);
    CameraPipeline_Begin(&pipeline);
    CameraPipeline_End(&pipeline);
    // The recording stage does not override the copy, so the base version runs and shows up in the
    // log as a Begin for each stage.
    CameraPipeline_CopyFrom(&pipeline, owner);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Begin", "b.Begin", "a.End", "b.End", "a.Begin", "b.Begin"}))
        << "the base copy begins afresh";

    // Copying a stage from another takes every field but the two links.
    RECORDING_STAGE other("other");
    other.step = 3.0f;
    other.lastOutput.focalLength = 77.0f;
    // Links that would do visible harm if copied: a would point at c, and b would drop out of the
    // list.
    other.previous = &c;
    other.next = &c;
    CameraStage_CopyKeepingLinks(&a, other);
    EXPECT_EQ(a.step, 3.0f);
    EXPECT_EQ(a.lastOutput.focalLength, 77.0f);
    EXPECT_EQ(a.previous, nullptr);
    EXPECT_EQ(a.next, &b);
    // The first entry is still the object a, which took its new name with the other fields; the
    // stage it was copied from never joined the list.
    EXPECT_EQ(Order(pipeline), (std::vector<std::string>{"other", "b"}));
}

}  // namespace
