/*
 * Checks the timer tree, in which one call to TimerRoot_Advance moves each running node by the
 * frame step times its own rate and the rates above it. A node stopped by itself and a node
 * stopped through an ancestor carry separate marks, so starting one level does not undo a stop
 * made on another. The root is global while the nodes belong to the fixture, so the tree is
 * cleared around each test.
 */
#include "basketball/code/gametimer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// Starts each test on an empty, initialised root and provides the nodes, which must not stay
// linked after the fixture is gone.
class TimerTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        TimerRoot_Clear();
        TimerRoot_Init();
    }
    // The tree still points at the nodes when a test ends: they live in the fixture.
    void TearDown() override { TimerRoot_Clear(); }
    GAME_TIMER n[100] = {};

    // Builds a node in the order clear, initialise, rate, link; a null parent means the root.
    // Clearing would wipe the links of a node already in the tree, so it is meant for fresh ones.
    // The node counts up until a test removes that flag.
    static GAME_TIMER* Make(GAME_TIMER* node, GAME_TIMER* parent, float rate = 1.0f)
    {
        *node = GAME_TIMER{};
        Timer_Init(node);
        node->rate = rate;
        Timer_LinkInto(node, parent);
        return node;
    }
};

TEST_F(TimerTree, CountDownNodeScalesByItsOwnAndItsParentsRate)
{
    GAME_TIMER &parent = n[0], &child = n[1];
    Make(&parent, nullptr, 0.5f);
    Make(&child, &parent, 2.0f);
    child.flags &= ~GAME_TIMER_COUNTS_UP;
    child.time = 10.0f;
    // The child moves by 0.25 * 0.5 * 2 = 0.25, the parent by 0.25 * 0.5 = 0.125.
    TimerRoot_Advance(0.25f);
    EXPECT_EQ(child.time, 9.75f) << "rate 2 under rate 0.5 loses exactly dt";
    EXPECT_EQ(parent.time, 0.125f);
    EXPECT_EQ(TimerRoot_FrameCount(), 1);
    EXPECT_EQ(TimerRoot_LastFrameTime(), 0.25f);
}

TEST_F(TimerTree, StartingAChildUnderAStoppedParentLeavesItStopped)
{
    GAME_TIMER &parent = n[0], &child = n[1];
    Make(&parent, nullptr);
    Make(&child, &parent);
    Timer_Stop(&child);
    Timer_Stop(&parent);
    // Lifts the child's own stop only; the bit set by the stopped parent remains.
    Timer_Start(&child);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(child.time, 0.0f) << "its ancestor bit still stops it";
    EXPECT_NE(child.flags & GAME_TIMER_STOPPED_BY_ANCESTOR, 0);
}

TEST_F(TimerTree, StartingAParentRunsOnlyChildrenNotStoppedOnTheirOwn)
{
    GAME_TIMER &parent = n[0], &own = n[1], &sibling = n[2], &grandchild = n[3];
    Make(&parent, nullptr);
    Make(&own, &parent);
    Make(&sibling, &parent);
    Make(&grandchild, &own);
    Timer_Stop(&own);
    Timer_Stop(&parent);
    // Nothing moves in this step, so each time of 1 below comes from a later one.
    TimerRoot_Advance(1.0f);
    Timer_Start(&parent);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(parent.time, 1.0f);
    EXPECT_EQ(sibling.time, 1.0f) << "the sibling runs again";
    EXPECT_EQ(own.time, 0.0f) << "stopped on its own";
    EXPECT_NE(grandchild.flags & GAME_TIMER_STOPPED_BY_ANCESTOR, 0) << "below a child stopped on its own";
    Timer_Start(&own);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(grandchild.time, 1.0f);
}

TEST_F(TimerTree, UnlinkingAFirstChildPromotesItsSibling)
{
    GAME_TIMER &parent = n[0], &a = n[1], &b = n[2], &c = n[3];
    Make(&parent, nullptr);
    Make(&a, &parent);
    Make(&b, &parent);
    Make(&c, &parent);  // list: c, b, a
    // New children go to the front of the list, so the last one linked is the first child.
    ASSERT_EQ(parent.firstChild, &c);
    Timer_Unlink(&c);
    EXPECT_EQ(parent.firstChild, &b);
    EXPECT_EQ(b.previousSibling, nullptr);
    EXPECT_EQ(c.flags, 0);
    Timer_Unlink(&a);  // last of the list
    EXPECT_EQ(b.nextSibling, nullptr);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(b.time, 1.0f);
    EXPECT_EQ(a.time, 0.0f);
}

TEST_F(TimerTree, UnlinkResetsTheSubtreeAndAResetNodeIsLeftAlone)
{
    GAME_TIMER &parent = n[0], &child = n[1], &grandchild = n[2], &other = n[3];
    Make(&parent, nullptr);
    Make(&child, &parent);
    Make(&grandchild, &child);
    Make(&other, nullptr);
    Timer_Unlink(&parent);
    EXPECT_EQ(child.flags, 0);
    EXPECT_EQ(grandchild.flags, 0);
    EXPECT_EQ(child.linkSlot, nullptr);
    EXPECT_EQ(TimerRoot_Get()->firstChild, &other);
    const GAME_TIMER before = child;
    // The node still holds old pointers. Acting on them a second time could damage the list it has
    // left.
    Timer_Unlink(&child);  // flags 0: nothing
    EXPECT_EQ(child.nextSibling, before.nextSibling);
    EXPECT_EQ(TimerRoot_Get()->firstChild, &other);
}

// A game set up again without its shutdown: every node initialised and linked a second time.
TEST_F(TimerTree, SettingUpNodesAgainWithoutShutdownNeverLinksThemTwice)
{
    GAME_TIMER &clock = n[0], &shot = n[1];
    Make(&clock, nullptr);
    Make(&shot, &clock);
    Timer_Init(&clock);
    Timer_LinkInto(&clock, nullptr);
    Timer_Init(&shot);
    Timer_LinkInto(&shot, &clock);
    Timer_LinkInto(&shot, &clock);  // linked again where it is
    TimerRoot_Init();  // the root too: it lets go of the whole tree
    EXPECT_EQ(clock.flags, 0);
    Timer_Init(&clock);
    Timer_LinkInto(&clock, nullptr);
    Timer_Init(&shot);
    Timer_LinkInto(&shot, &clock);
    EXPECT_EQ(TimerRoot_Get()->firstChild, &clock);
    // A node linked twice could become its own sibling, and the advance would never end.
    EXPECT_EQ(clock.nextSibling, nullptr);
    EXPECT_EQ(clock.firstChild, &shot);
    EXPECT_EQ(shot.nextSibling, nullptr);
    TimerRoot_Advance(0.5f);  // ends, and each node advances once
    EXPECT_EQ(clock.time, 0.5f);
    EXPECT_EQ(shot.time, 0.5f);
}

TEST_F(TimerTree, StepsThatAreNotForwardAdvanceNothing)
{
    GAME_TIMER& t = n[0];
    Make(&t, nullptr);
    const float bad[] = {NAN, -1.0f, INFINITY};
    for (float dt : bad) TimerRoot_Advance(dt);
    EXPECT_EQ(t.time, 0.0f);
    // A bad step still counts as a frame, but its length is taken as 0.
    EXPECT_EQ(TimerRoot_FrameCount(), 3);
    EXPECT_EQ(TimerRoot_LastFrameTime(), 0.0f);
}

// 100 nodes in mixed depths, rates and directions, 600 frames of 1/64 s: every sum is exact,
// since every scaled step is a power of two.
TEST_F(TimerTree, HundredNodesHoldExactSumsOver600Frames)
{
    GAME_TIMER* nodes = n;
    const float rates[] = {1.0f, 0.5f, 2.0f, 0.25f};
    for (size_t i = 0; i < 100; ++i) {
        // Each parent has a lower index than its children, so it is linked before they need it.
        GAME_TIMER* parent = i == 0 ? nullptr : &nodes[(i - 1) / 3];
        Make(&nodes[i], parent, rates[i % 4]);
        if (i % 5 == 0) nodes[i].flags &= ~GAME_TIMER_COUNTS_UP;
    }
    for (int32_t f = 0; f < 600; ++f) TimerRoot_Advance(kFrame);
    for (size_t i = 0; i < 100; ++i) {
        double scale = 1.0;
        // Multiplies the rates up to node 0. Node 5 goes through 1 and 0: 0.5 * 0.5 * 1 = 0.25,
        // and as it counts down it ends at -9.375 * 0.25 = -2.34375. The break comes before the
        // step because j is unsigned and would wrap below 0.
        for (size_t j = i;; j = (j - 1) / 3) {
            scale *= rates[j % 4];
            if (j == 0) break;
        }
        const double expected = 600.0 * (1.0 / 64.0) * scale * (i % 5 == 0 ? -1.0 : 1.0);
        EXPECT_EQ(static_cast<double>(nodes[i].time), expected) << "node " << i;
    }
    EXPECT_EQ(TimerRoot_Get()->time, 9.375f);
    EXPECT_EQ(TimerRoot_FrameCount(), 600);
}

}  // namespace
