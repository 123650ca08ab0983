/*
 * Runs small gesture programs, arrays of opcodes and operands, against scripted input on pad 0 and
 * checks when they advance, restart, are skipped or make a call. A test appends groups and
 * gestures to controller 0, and each frame updates the pads before dispatching, so a program sees
 * the edges of its own frame. Results come back through file-level counters bumped by the called
 * functions and through the gesture's position, an index into its program. File-level flags serve
 * as group and gesture tests, which a case flips between frames.
 */
#include "basketball/code/ai/gesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/pad.h"
#include "common/code/online/inputsync.h"
#include "tests/support/pad_script.h"

namespace {

// Times in a program are fixed point with 4096 to the second, so 2048 is 0.5 s and 1228 just under
// 0.3 s.
constexpr intptr_t kNoLimit = static_cast<intptr_t>(GESTURE_NO_LIMIT * 4096.0f);

int32_t g_fired = 0;
int32_t g_starts = 0;
int32_t g_enabled = 1;
int32_t g_blockOnce = 0;
float Fire(const GESTURE_CALL_ARGS*)
{
    ++g_fired;
    return 0.0f;
}
float CountStart(const GESTURE_CALL_ARGS*)
{
    ++g_starts;
    return 0.0f;
}
int32_t Enabled() { return g_enabled; }
int32_t BlockOnce() { return g_blockOnce; }
intptr_t Fn(GESTURE_FN f) { return reinterpret_cast<intptr_t>(f); }

// The engine over pad 0 with layout 0's maps; one controller, groups built by each test.
class GestureEngine : public ::testing::Test {
protected:
    PAD_STATE pads[PAD_CONTROLLERS];
    GESTURE_REGISTRY* registry = Gesture_GetRegistry();
    void SetUp() override
    {
        InputSync_Init();
        Pad_SetStateArray(pads);
        Pad_SetButtonMap(0, PAD_BUTTON_LAYOUTS[0]);
        Pad_SetStickMap(0, PAD_STICK_LAYOUTS[0]);
        PadScript_Connect(0);
        Gesture_InitRegistry(registry);
        Gesture_ClearPools();
        g_fired = g_starts = 0;
        g_enabled = 1;
        g_blockOnce = 0;
    }
    void TearDown() override
    {
        Gesture_FreeGroups(registry, 0, PadUser_FreeGroup, PadUser_FreeGesture);
        // The pad array is a member of the fixture and dies with it, so the shared pointer to it
        // is dropped first.
        Pad_SetStateArray(nullptr);
        InputSync_Shutdown();
    }
    GESTURE_GROUP* Group(GESTURE_TEST enable = Gesture_Always)
    {
        GESTURE_GROUP* g = Gesture_AllocGroup();
        Gesture_InitGroup(g, enable, nullptr, nullptr);
        Gesture_AppendGroup(registry, g, 0);
        return g;
    }
    GESTURE* Add(GESTURE_GROUP* group, const intptr_t* program, GESTURE_TEST condition = Gesture_Always)
    {
        GESTURE* g = Gesture_AllocGesture();
        Gesture_InitGesture(g, condition, program, nullptr);
        Gesture_AppendGesture(group, g);
        return g;
    }
    void Frame(float dt)
    {
        Pad_UpdateAll(dt);
        Gesture_Dispatch(registry, 0, dt, 0, 0);
    }
};

// No limit; wait for a press of action 21; register 0 = 0.3; wait for its release, aborting when
// register 0 <= 0; then the call.
const intptr_t kQuickRelease[] = {
    GOP_SET_LIMIT, GOP_FIXED, kNoLimit,
    GOP_ACTION_PRESSED, 21, GOP_INT, 0,
    GOP_SET_REGISTER, 0, GOP_FIXED, 1228,
    GOP_ACTION_RELEASED, 21, GOP_LE, GOP_REGISTER, 0, GOP_FIXED, 0,
    GOP_CALL, 0, GOP_END,
};

std::vector<intptr_t> QuickRelease()
{
    std::vector<intptr_t> p(std::begin(kQuickRelease), std::end(kQuickRelease));
    // Index 19 is the operand after GOP_CALL, left 0 in the table; inserting or removing a word
    // before it means changing this index too.
    p[19] = Fn(Fire);
    return p;
}

// The 0.3 s in the register are used up by six frames of 0.05 s. A release seven frames after the
// press is still accepted, one at eight comes after the abort. The same gesture serves all three
// rounds, so each begins with two frames with the action up, which gives the next press a fresh
// edge.
TEST_F(GestureEngine, APressReleasedWithinTheTimeCountedFromTheFrameAfterThePressFires)
{
    const std::vector<intptr_t> program = QuickRelease();
    Add(Group(), program.data());
    // Frames of 0.05 s: the release is tested from the frame after the press, and the abort
    // waits for register 0 to reach 0 at the start of a frame.
    for (int32_t releaseFrame : {3, 7, 8}) {
        g_fired = 0;
        PadScript_HoldAction(0, 21, false);
        Frame(0.05f);
        Frame(0.05f);
        PadScript_HoldAction(0, 21);
        for (int32_t f = 0; f < releaseFrame; ++f) Frame(0.05f);
        PadScript_HoldAction(0, 21, false);
        Frame(0.05f);
        Frame(0.05f);
        EXPECT_EQ(g_fired, releaseFrame <= 7 ? 1 : 0) << "released " << releaseFrame << " frames after the press";
    }
}

TEST_F(GestureEngine, AGroupDisabledForOneFrameRestartsItsGestures)
{
    const std::vector<intptr_t> program = QuickRelease();
    GESTURE* g = Add(Group(Enabled), program.data());
    Frame(0.05f);
    PadScript_HoldAction(0, 21);
    Frame(0.05f);
    EXPECT_GT(g->position, 3) << "waiting for the release";
    g_enabled = 0;
    Frame(0.05f);
    g_enabled = 1;
    Frame(0.05f);
    // Index 3 is GOP_ACTION_PRESSED, just past the three words that set the limit. The action is
    // still held, so there is no new press edge and the program stays here.
    EXPECT_EQ(g->position, 3) << "back at its first wait point";
    PadScript_HoldAction(0, 21, false);
    Frame(0.05f);
    EXPECT_EQ(g_fired, 0) << "the release of a press from before the pause does not count";
}

TEST_F(GestureEngine, AFalseConditionKeepsTheGesturesPlace)
{
    const std::vector<intptr_t> program = QuickRelease();
    g_blockOnce = 1;
    GESTURE* g = Add(Group(), program.data(), BlockOnce);
    Frame(0.05f);
    PadScript_HoldAction(0, 21);
    Frame(0.05f);
    const int32_t waiting = g->position;
    g_blockOnce = 0;
    // Twenty frames are a full second, far beyond the 0.3 s in the register, so a countdown that
    // went on while skipped would have aborted the wait.
    for (int32_t f = 0; f < 20; ++f) Frame(0.05f);
    EXPECT_EQ(g->position, waiting) << "skipped, not counted down";
    g_blockOnce = 1;
    PadScript_HoldAction(0, 21, false);
    Frame(0.05f);
    EXPECT_EQ(g_fired, 1);
}

TEST_F(GestureEngine, EndAndBlockSkipsTheGroupsLaterGesturesInThatFrameOnly)
{
    // The first gesture advances at once and ends blocking, while its condition holds.
    const intptr_t blocker[] = {GOP_SET_LIMIT, GOP_FIXED, kNoLimit, GOP_INT, 1, GOP_INT, 0, GOP_END_BLOCK};
    // After its call this program waits on the constant 0 with an abort of constant 0, so it parks
    // there and CountStart counts starts, not frames.
    std::vector<intptr_t> counter = {GOP_SET_LIMIT, GOP_FIXED, kNoLimit, GOP_CALL, Fn(CountStart), GOP_INT, 0, GOP_INT, 0, GOP_END};
    GESTURE_GROUP* group = Group();
    Add(group, blocker, BlockOnce);
    GESTURE* later = Add(group, counter.data());
    Add(Group(), counter.data());  // another group runs on
    g_blockOnce = 1;
    Frame(0.05f);
    EXPECT_EQ(later->position, 0) << "the later gesture did not run";
    EXPECT_EQ(g_starts, 1) << "only the other group's";
    g_blockOnce = 0;
    Frame(0.05f);
    EXPECT_EQ(g_starts, 2) << "the next frame the later gesture runs";
}

TEST_F(GestureEngine, AHalfSecondLimitRestartsAfterHalfASecondAndNoLimitNever)
{
    const std::vector<intptr_t> limited = {GOP_SET_LIMIT, GOP_FIXED, 2048, GOP_CALL, Fn(CountStart), GOP_INT, 0, GOP_INT, 0, GOP_END};
    Add(Group(), limited.data());
    std::vector<int32_t> starts;
    // An eighth of a second is exact in binary, so four frames make exactly 0.5 s and the call
    // comes in frames 0, 4 and 8.
    for (int32_t f = 0; f < 9; ++f) {
        Frame(0.125f);
        starts.push_back(g_starts);
    }
    EXPECT_EQ(starts, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    Gesture_FreeGroups(registry, 0, PadUser_FreeGroup, PadUser_FreeGesture);
    g_starts = 0;
    std::vector<intptr_t> unlimited = limited;
    unlimited[2] = kNoLimit;
    Add(Group(), unlimited.data());
    for (int32_t f = 0; f < 200; ++f) Frame(0.125f);
    EXPECT_EQ(g_starts, 1);
}

TEST_F(GestureEngine, TheDifferenceOfTwoTurnsStaysWithinFiveTurns)
{
    EXPECT_EQ(Gesture_NormalizeTurn(0x10000), 0x10000);
    EXPECT_EQ(Gesture_NormalizeTurn(0x50000), 0x50000);
    // 0x10000 is one turn and the wrap is ten turns: six turns become minus four, while exactly
    // five are left alone.
    EXPECT_EQ(Gesture_NormalizeTurn(0x60000), 0x60000 - 0xA0000);
    EXPECT_EQ(Gesture_NormalizeTurn(-0x60000), -0x60000 + 0xA0000);
    EXPECT_EQ(Gesture_IsStatementOp(3), 1);
    EXPECT_EQ(Gesture_IsStatementOp(8), 0);
    EXPECT_EQ(Gesture_IsCallOp(29), 1);
}

TEST_F(GestureEngine, ThePoolsGiveTheLowestFreeRecordAndRefuseWhenUsedUp)
{
    std::vector<GESTURE_GROUP*> groups;
    for (int32_t i = 0; i < GESTURE_GROUP_POOL; ++i) groups.push_back(Gesture_AllocGroup());
    EXPECT_EQ(Gesture_AllocGroup(), nullptr) << "no group past the pool";
    // Record 7 is now the only free one, so the next allocation has to return it. These groups
    // were never appended to the registry, so freeing the registry's groups would not reach them
    // and Gesture_ClearPools takes them back.
    PadUser_FreeGroup(groups[7]);
    EXPECT_EQ(Gesture_AllocGroup(), groups[7]);
    Gesture_ClearPools();
    EXPECT_EQ(Gesture_FreeGroupCount(), GESTURE_GROUP_POOL);
    EXPECT_EQ(Gesture_FreeGestureCount(), GESTURE_POOL);
}

}  // namespace
