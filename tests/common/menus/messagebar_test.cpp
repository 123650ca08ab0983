/*
 * Drives the message bar frame by frame with a fixed time step and checks its height, state and
 * queue. A text goes into a box's ring, the box is queued, and updates then open the bar, show the
 * text for the box's duration and close the bar once nothing is queued. Bar, boxes and text pool
 * are shared state outside the fixture, so SetUp makes them anew for each test. The pool has to
 * exist before the bar is set up, and the bar has to drop its texts before the pool is shut down.
 * Notices use the same boxes and queue.
 */
#include "common/code/menus/messagebar.h"

#include <gtest/gtest.h>

#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

namespace {

// At this step a duration of 3 seconds is 180 updates; the frame limits and bounds below are
// counted from it.
constexpr float kFrame = 1.0f / 60.0f;

class MessageBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TextPool_Init(4096, Main_GetGameHeap());
        MessageBar_Init();
    }
    void TearDown() override
    {
        MessageBar_Init();  // drops every ring's texts before the pool goes
        TextPool_Shutdown();
        StandIn_Reset();
    }
    static TEXT_HANDLE Text(const char16_t* s)
    {
        TEXT_HANDLE h;
        TextHandle_MakeFromString(&h, s, -1);
        return h;
    }
    // Runs frames until the bar reaches the state, at most the frames given; the frames run.
    static int32_t RunUntil(int32_t state, int32_t limit)
    {
        for (int32_t i = 0; i < limit; ++i) {
            // The state is tested before each update, so a state already reached returns 0 without
            // advancing time. The state after the last allowed update is not looked at, so the
            // limit must exceed the frames expected.
            if (MessageBar_GetState() == state) return i;
            MessageBar_Update(kFrame);
        }
        return -1;
    }
};

TEST_F(MessageBarTest, TheRingHoldsFiftyNineTextsAndDropsTheSixtieth)
{
    MESSAGE_BOX* box = MessageBox_Alloc();
    ASSERT_NE(box, nullptr);
    for (int32_t i = 0; i < 59; ++i) MessageBox_AddText(box, Text(u"line"), 0, 0);
    EXPECT_EQ(MessageBox_Count(box), 59);
    const int32_t write = box->write;
    MessageBox_AddText(box, Text(u"sixtieth"), 0, 0);
    EXPECT_EQ(MessageBox_Count(box), 59) << "a full ring drops the new text";
    EXPECT_EQ(box->write, write);
}

TEST_F(MessageBarTest, TheTextPoolsEndTakesTheBarsTextsWithItSoANewPoolNeverGetsThem)
{
    MessageBox_AddText(MessageBar_GetImmediateBox(), Text(u"from the old pool"), 0, 0);
    // Both pools are made with the same size, so the free counts can be compared: the new one must
    // have more room than the old had with this text in it.
    const uint32_t freeWithText = TextPool_FreeCount();
    TextPool_Shutdown();
    EXPECT_EQ(MessageBar_GetImmediateBox(), nullptr) << "the bar went with the pool";
    TextPool_Init(4096, Main_GetGameHeap());
    EXPECT_GT(TextPool_FreeCount(), freeWithText) << "the new pool starts with none of them";
    MessageBar_Init();
    MESSAGE_BOX* box = MessageBar_GetImmediateBox();
    ASSERT_NE(box, nullptr);
    MessageBox_AddText(box, Text(u"new"), 0, 0);
    EXPECT_EQ(MessageBox_Count(box), 1);
}

TEST_F(MessageBarTest, FiveBoxesTwoTakenAtStartAndTheSixthAllocationFails)
{
    EXPECT_NE(MessageBar_GetHeldBox(), nullptr);
    EXPECT_NE(MessageBar_GetImmediateBox(), nullptr);
    EXPECT_FLOAT_EQ(MessageBar_GetHeldBox()->duration, 3.0f);
    EXPECT_NE(MessageBox_Alloc(), nullptr);
    EXPECT_NE(MessageBox_Alloc(), nullptr);
    MESSAGE_BOX* last = MessageBox_Alloc();
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->height, 60.0f);
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(MessageBox_Alloc(), nullptr) << "only five boxes exist";
}

TEST_F(MessageBarTest, ABoxOpensTheBarShowsItsTextAndTheBarClosesToZero)
{
    MessageBar_Clear();
    MESSAGE_BOX* box = MessageBox_Alloc();
    // Half a second is 30 updates; the bound of 25 below leaves room for rounding and for the
    // update on which the state changes.
    box->duration = 0.5f;
    MessageBox_AddText(box, Text(u"hello"), 0, 0);
    MessageBox_QueueBack(box);
    MessageBar_Update(kFrame);
    EXPECT_EQ(MessageBar_GetState(), MESSAGEBAR_OPENING);
    ASSERT_GE(RunUntil(MESSAGEBAR_OPEN, 100), 0);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), 60.0f) << "opened to the box's height";
    ASSERT_GE(RunUntil(MESSAGEBAR_CLOSING, 100), 25) << "the text shows for its half second";
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr) << "a box without repeat is done after its text";
    ASSERT_GE(RunUntil(MESSAGEBAR_CLOSED, 100), 0);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), 0.0f);
}

TEST_F(MessageBarTest, ABoxQueuedWhileClosingTurnsTheBarBackToOpeningBeforeItReachesZero)
{
    MessageBar_Clear();
    MESSAGE_BOX* box = MessageBox_Alloc();
    box->duration = 0.1f;
    MessageBox_AddText(box, Text(u"first"), 0, 0);
    MessageBox_QueueBack(box);
    ASSERT_GE(RunUntil(MESSAGEBAR_CLOSING, 200), 0);
    MessageBar_Update(kFrame);
    // Taken while the bar is part way down. The update that turns the bar round changes the state
    // and leaves the height as it was, which is why the two heights can be compared for equality.
    const float height = MessageBar_GetHeight();
    EXPECT_GT(height, 0.0f) << "still part way down";
    MESSAGE_BOX* again = MessageBox_Alloc();
    again->duration = 0.1f;
    MessageBox_AddText(again, Text(u"second"), 0, 0);
    MessageBox_QueueBack(again);
    MessageBar_Update(kFrame);
    EXPECT_EQ(MessageBar_GetState(), MESSAGEBAR_OPENING);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), height) << "turned back without first reaching 0";
}

TEST_F(MessageBarTest, ARepeatingBoxWithOneTextShowsItForever)
{
    MESSAGE_BOX* held = MessageBar_GetHeldBox();
    MessageBox_AddText(held, Text(u"slider"), 0, MESSAGEBOX_REPEAT);
    MessageBox_QueueFront(held);
    // 600 updates against the held box's 3 seconds: the text's time runs out three times, and the
    // repeat flag must keep it in the ring, so the count stays 1.
    for (int32_t i = 0; i < 60 * 10; ++i) MessageBar_Update(kFrame);
    EXPECT_EQ(MessageBar_GetState(), MESSAGEBAR_OPEN) << "ten seconds on, three texts' time, still showing";
    EXPECT_EQ(MessageBar_GetFirstQueued(), held);
    EXPECT_EQ(MessageBox_Count(held), 1);
}

TEST_F(MessageBarTest, ANextCallbackDecidesWhetherTheBoxGoesOn)
{
    MESSAGE_BOX* box = MessageBox_Alloc();
    // With no duration, a single call uses up the text, so each call asks straight away whether
    // the box goes on.
    box->duration = 0.0f;
    MessageBox_AddText(box, Text(u"a"), 0, 0);
    MessageBox_AddText(box, Text(u"b"), 0, 0);
    MessageBox_AddText(box, Text(u"c"), 0, 0);
    EXPECT_EQ(MessageBox_AdvanceText(box, kFrame), 1) << "without repeat or callback, done after one text";
    // Position and timer are set back by hand so that the next call ends a text again instead of
    // continuing from the finished state.
    box->read = 0;
    box->timer = 0.0f;
    // The two answers have opposite senses: the callback's 1 means go on, while
    // MessageBox_AdvanceText returns 1 when the box is done.
    MessageBox_SetNextCallback(box, [](int32_t) { return 1; });
    EXPECT_EQ(MessageBox_AdvanceText(box, kFrame), 0) << "the callback keeps it";
    MessageBox_SetNextCallback(box, [](int32_t) { return 0; });
    box->timer = 0.0f;
    EXPECT_EQ(MessageBox_AdvanceText(box, kFrame), 1);
}

TEST_F(MessageBarTest, ClearKeepsTheRingsAndAReQueuedBoxShowsItsOldTextsFirst)
{
    MESSAGE_BOX* box = MessageBox_Alloc();
    box->duration = 1.0f;
    MessageBox_AddText(box, Text(u"old"), 0, 0);
    MessageBox_QueueBack(box);
    MessageBar_Update(kFrame);
    MessageBar_Clear();
    EXPECT_EQ(MessageBar_GetState(), MESSAGEBAR_CLOSED);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), 0.0f);
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr);
    EXPECT_EQ(MessageBox_Count(box), 1) << "the cleared box's ring stays";
    MessageBox_QueueBack(box);
    EXPECT_EQ(MessageBar_GetFirstQueued(), box);
}

TEST_F(MessageBarTest, TheHeightMovesAtItsOpeningAndClosingSpeedsAndArrivesAFrameLate)
{
    MessageBar_Clear();
    // Opening covers 8.57 in 0.01 seconds, about 857 a second, so 60 takes about seven steps and
    // the ten in the loop would overshoot without a stop at the target. Closing is slower: 60 to
    // 56 in one step is 400 a second.
    EXPECT_EQ(MessageBar_AnimateHeight(0.01f, 60.0f), 0);
    EXPECT_NEAR(MessageBar_GetHeight(), 8.5714283f, 1e-4f);
    for (int32_t i = 0; i < 10; ++i) MessageBar_AnimateHeight(0.01f, 60.0f);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), 60.0f) << "not past the target";
    EXPECT_EQ(MessageBar_AnimateHeight(0.01f, 60.0f), 1) << "arrival is reported once the height equals the target";
    EXPECT_EQ(MessageBar_AnimateHeight(0.01f, 0.0f), 0);
    EXPECT_NEAR(MessageBar_GetHeight(), 56.0f, 1e-4f);
}

}  // namespace

namespace {

// Notices: each its own box for three seconds behind the others; more than the free boxes are
// dropped, a finished box is used again, and clearing the queue gives every notice box back.
TEST_F(MessageBarTest, NoticesQueueForThreeSecondsAndTheQueueClearsBackToTheFreeBoxes)
{
    MessageBar_Clear();
    NOTICE(Text(u"first"));
    MESSAGE_BOX* first = MessageBar_GetFirstQueued();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, MessageBar_GetHeldBox());
    EXPECT_NE(first, MessageBar_GetImmediateBox());
    EXPECT_FLOAT_EQ(first->duration, 3.0f);
    ASSERT_GE(RunUntil(MESSAGEBAR_OPEN, 200), 0);
    const int32_t shown = RunUntil(MESSAGEBAR_CLOSING, 400);
    EXPECT_GE(shown, 179) << "three seconds at 60 frames";
    EXPECT_LE(shown, 182);
    ASSERT_GE(RunUntil(MESSAGEBAR_CLOSED, 200), 0);
    // Three notices fit only if the first one's box came back when it finished, since
    // MessageBar_Init leaves three of the five free.
    for (int32_t i = 0; i < 3; ++i) NOTICE(Text(u"again"));
    EXPECT_NE(MessageBar_GetFirstQueued(), nullptr);
    NOTICE(Text(u"one too many"));
    int32_t queued = 0;
    // MessageBox_Finish takes the box out of the queue, which is what ends this loop; it also
    // frees the box for the notices that follow.
    while (MESSAGE_BOX* box = MessageBar_GetFirstQueued()) {
        MessageBox_Finish(box);
        ++queued;
    }
    EXPECT_EQ(queued, 3) << "three boxes are left for notices; the fourth is dropped";
    for (int32_t i = 0; i < 2; ++i) NOTICE(Text(u"cleared"));
    MessageBar_Update(kFrame);
    Notice_ClearQueue();
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr);
    EXPECT_EQ(MessageBar_GetState(), MESSAGEBAR_CLOSED);
    EXPECT_FLOAT_EQ(MessageBar_GetHeight(), 0.0f);
    int32_t free = 0;
    while (MessageBox_Alloc() != nullptr) ++free;
    EXPECT_GE(free, 2) << "the cleared notices' boxes are free again";
    EXPECT_EQ(Menu_SetAutosaveDisplayMode(0), 0);
    EXPECT_EQ(Menu_GetAutosaveDisplayMode(), 0);
    Menu_SetAutosaveDisplayMode(1);
}

TEST_F(MessageBarTest, ANoticeThatReplacesAWaitingOneTakesItsBoxAndShowsForItsOwnTime)
{
    MessageBar_Clear();
    MESSAGE_BOX* box = Notice_Show(Text(u"saving one"), 1.0f, nullptr);
    ASSERT_NE(box, nullptr);
    // No update has run since the first notice, so its box is still waiting, and passing it as the
    // last argument swaps the text instead of queuing a second box. One text of one second is 60
    // frames; two would give about 120.
    EXPECT_EQ(Notice_Show(Text(u"saving two"), 1.0f, box), box) << "the waiting notice takes the text";
    EXPECT_EQ(MessageBox_Count(box), 1);
    ASSERT_GE(RunUntil(MESSAGEBAR_OPEN, 200), 0);
    const int32_t shown = RunUntil(MESSAGEBAR_CLOSING, 400);
    EXPECT_GE(shown, 59) << "one second at 60 frames, once, not once per text";
    EXPECT_LE(shown, 62);
    ASSERT_GE(RunUntil(MESSAGEBAR_CLOSED, 200), 0);
    // Once shown and gone, the box is no longer waiting: a later notice gets a box of its own.
    MESSAGE_BOX* later = Notice_Show(Text(u"later"), 1.0f, box);
    // The result is not compared with box, because a finished box can be handed out again. What
    // counts is that it is queued with one text.
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(MessageBar_GetFirstQueued(), later);
    EXPECT_EQ(MessageBox_Count(later), 1);
}

TEST_F(MessageBarTest, TheLongOperationsFramesAreTalliedByTheirText)
{
    MessageBar_Shutdown();  // a frame is still tallied with the bar down
    MessageBar_ResetFrameTally();
    TEXT_HANDLE a, b;
    TextHandle_SetStaticId(&a, 0x1111u);
    TextHandle_SetStaticId(&b, 0x2223u);
    for (int32_t i = 0; i < 3; ++i) MessageBar_ShowFrame(a, nullptr, 0);
    MessageBar_ShowFrame(b, nullptr, 0);
    EXPECT_EQ(MessageBar_CountFramesShown(0x1111u), 3u);
    EXPECT_EQ(MessageBar_CountFramesShown(0x2223u), 1u);
    EXPECT_EQ(MessageBar_CountAllFramesShown(), 4u);
    MessageBar_ResetFrameTally();
    EXPECT_EQ(MessageBar_CountAllFramesShown(), 0u);
}

}  // namespace
