// The timeline: where a new event goes among those at its time, camera links through inserts and
// deletes, replay segments and their removal, the clip limit, the camera a new clip gets, clip
// deletion moving the later tracks, and the output length.
#include "common/code/menus/highlightcreate/reel.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/random.h"
#include "tests/common/menus/highlightcreate/reel_fixture.h"

namespace {

// Checks the reel's event list and clip table by calling the timeline functions directly, with no
// menu in between. The event tests use clips without a track and place events by time and kind,
// while the clip tests load a source replay and capture real clips into the buffer. Both compare
// the record and the state's totals, which have to agree: events stay sorted by time, clips follow
// each other without gaps, and the reel length is the sum of the clip lengths. Camera events refer
// to one another by index, so inserting or deleting has to correct those links too.
struct PLACED {
    float time;
    int32_t kind;
};

// Where an event goes, or whether it is refused, among the events already at its time.
TEST_F(ReelTest, NewEventsTakeTheirPlaceAmongThoseAtTheirTime)
{
    constexpr int32_t CAM = REEL_EVENT_CAMERA, START = REEL_EVENT_SEGMENT_START, END = REEL_EVENT_SEGMENT_END,
                      SOUND = REEL_EVENT_SOUND, FLASH = REEL_EVENT_FLASH;
    struct CASE {
        const char* rule;
        // Listed in the order they are added, which need not be the order they end up in. A sound
        // added at a lone camera change's time lands in front of it, so the fourth case really
        // starts as sound, camera, flash.
        std::vector<PLACED> before;
        PLACED added;
        int32_t index;  // -1 refused
    };
    const std::vector<CASE> cases = {
        {"a second camera change at one time is refused", {{1.0f, CAM}}, {1.0f, CAM}, -1},
        {"a sound at a camera change's time goes before it", {{1.0f, CAM}}, {1.0f, SOUND}, 0},
        {"an event goes after the earlier ones", {{0.5f, CAM}}, {1.0f, SOUND}, 1},
        {"a segment start goes after every event at its time", {{1.0f, CAM}, {1.0f, SOUND}, {2.0f, FLASH}}, {1.0f, START}, 2},
        {"a segment start goes before a last segment start", {{1.0f, CAM}, {1.0f, START}, {2.0f, END}}, {1.0f, START}, 1},
        {"a segment end goes before every event at its time", {{0.5f, CAM}, {1.0f, CAM}, {1.0f, SOUND}}, {1.0f, END}, 1},
        {"an event at a segment end's time goes after it", {{0.5f, START}, {1.0f, END}, {2.0f, SOUND}}, {1.0f, FLASH}, 2},
        {"the same kind is refused among several at the time", {{1.0f, CAM}, {1.0f, FLASH}, {1.0f, SOUND}}, {1.0f, FLASH}, -1},
    };
    for (const CASE& c : cases) {
        std::memset(&R(), 0, sizeof R());
        for (const PLACED& p : c.before) ASSERT_GE(Put(p.time, p.kind), 0) << c.rule;
        const int32_t count = R().eventCount;
        EXPECT_EQ(Put(c.added.time, c.added.kind), c.index) << c.rule;
        // A refusal has to leave the count alone, not just return -1.
        EXPECT_EQ(R().eventCount, count + (c.index >= 0 ? 1 : 0)) << c.rule;
        if (c.index >= 0) {
            EXPECT_EQ(R().events[c.index].kind, c.added.kind) << c.rule;
        }
        // The list has to stay in time order after a refusal as well as after an insertion.
        for (int32_t i = 1; i < R().eventCount; ++i) EXPECT_LE(R().events[i - 1].time, R().events[i].time) << c.rule;
    }
}

TEST_F(ReelTest, AFullListRefusesTheFourHundredAndFirstEvent)
{
    // The times rise by 0.01, so each event is appended at its own index and never meets the rule
    // against two of a kind at one time.
    for (int32_t i = 0; i < static_cast<int32_t>(REEL_MAX_EVENTS); ++i) ASSERT_EQ(Put(0.01f * static_cast<float>(i), REEL_EVENT_SOUND), i);
    // This is a different kind at a different time, so only the full list can refuse it.
    EXPECT_EQ(Put(10.0f, REEL_EVENT_FLASH), -1);
    EXPECT_EQ(R().eventCount, static_cast<int32_t>(REEL_MAX_EVENTS));
}

// A camera event's field a holds the index of the camera event before it, or -1 for none. The
// sound added at 0.5 moves the cameras from 0 and 1 to 1 and 2, so the link has to go from 0 to 1,
// or it would name the sound.
TEST_F(ReelTest, CameraLinksFollowInsertsAndTheFirstCameraHandsItsLinkOn)
{
    OneBareClip(10.0f);
    Put(1.0f, REEL_EVENT_CAMERA, 5);
    Put(3.0f, REEL_EVENT_CAMERA, 9);
    Reel_RelinkCameraEvents();
    ASSERT_EQ(R().events[1].a.i, 0);
    Put(0.5f, REEL_EVENT_SOUND);  // in front of both
    EXPECT_EQ(R().events[2].a.i, 1) << "the link moves with the camera it names";
    // At 2.0 the position lies between the two cameras, so the one being deleted is the one in
    // force and its effect has to be undone.
    S().reelTime = 2.0f;
    S().cameraType = 5;
    Reel_DeleteEvent(1);
    ASSERT_EQ(R().eventCount, 2);
    EXPECT_EQ(R().events[1].kind, REEL_EVENT_CAMERA);
    EXPECT_EQ(R().events[1].a.i, -1) << "the next camera takes the deleted one's link";
    EXPECT_EQ(S().cameraType, REEL_DEFAULT_CAMERA) << "undoing a camera with no camera before it gives the default";
    EXPECT_FLOAT_EQ(S().cameraZoom, 600.0f);
    EXPECT_EQ(R().events[2].kind, REEL_EVENT_NONE) << "the freed slot is empty";
}

// The position is after both cameras. Deleting the second follows its link back to event 0 and
// applies that event's type, 5.
TEST_F(ReelTest, DeletingACameraAfterARelinkPutsTheOneBeforeItInForce)
{
    OneBareClip(10.0f);
    Put(1.0f, REEL_EVENT_CAMERA, 5);
    Put(3.0f, REEL_EVENT_CAMERA, 9);
    Reel_RelinkCameraEvents();
    S().reelTime = 4.0f;
    Reel_DeleteEvent(1);
    EXPECT_EQ(S().cameraType, 5);
}

// The marks span 1.5 s of source, so the segment runs from 2.0 to 3.5 in the reel. The current
// clip grows from 6 to 7.5, the next clip starts 1.5 later and the reel goes from 10 to 11.5.
// Deleting the segment undoes all of this.
TEST_F(ReelTest, DeletingASegmentRemovesItsEventsAndShortensClipAndReel)
{
    OneBareClip(6.0f);
    S().clipCount = 2;
    R().clips[1] = REEL_CLIP{nullptr, 0, 4.0f, 6.0f};
    S().reelLength = 10.0f;
    Put(1.0f, REEL_EVENT_CAMERA, 3);
    Put(2.0f, REEL_EVENT_FLASH);
    S().markASource = 0.5f;
    S().markBSource = 2.0f;  // 1.5 s long
    int32_t end = -1;
    ASSERT_EQ(Reel_AddSegment(2.0f, &end), 1);
    ASSERT_GE(end, 0);
    Put(2.5f, REEL_EVENT_SOUND);  // inside the segment
    Put(5.0f, REEL_EVENT_WIPE);
    EXPECT_FLOAT_EQ(R().clips[0].length, 7.5f);
    EXPECT_FLOAT_EQ(R().clips[1].start, 7.5f);
    EXPECT_FLOAT_EQ(S().reelLength, 11.5f);
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{REEL_EVENT_CAMERA, REEL_EVENT_FLASH, REEL_EVENT_SEGMENT_START, REEL_EVENT_SOUND,
                                             REEL_EVENT_SEGMENT_END, REEL_EVENT_WIPE}));
    EXPECT_EQ(Reel_IsInSegment(2.5f, 0), 1);
    EXPECT_EQ(Reel_IsInSegment(4.0f, 0), 0);
    EXPECT_EQ(Reel_AddSegment(2.5f, nullptr), 0) << "segments do not nest";
    // Index 2 is the segment start. Deleting it removes the whole span from 2.0 to 3.5, and the
    // wipe at 5.0 moves back by 1.5 to 3.5.
    Reel_DeleteEvent(2);
    // Everything from the start time to the end goes, the flash at the start time with it.
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{REEL_EVENT_CAMERA, REEL_EVENT_WIPE}));
    EXPECT_FLOAT_EQ(R().events[1].time, 3.5f);
    EXPECT_FLOAT_EQ(R().clips[0].length, 6.0f);
    EXPECT_FLOAT_EQ(R().clips[1].start, 6.0f);
    EXPECT_FLOAT_EQ(S().reelLength, 10.0f);
}

TEST_F(ReelTest, AReversedSegmentSwapsItsSourceEnds)
{
    OneBareClip(6.0f);
    S().markASource = 1.0f;
    S().markBSource = 2.0f;
    ASSERT_EQ(Reel_AddSegment(3.0f, nullptr), 1);
    // The values are saved first because the reversal exchanges them in place: the start event's
    // field b with the end event's field a.
    const float startB = R().events[0].b.f, endA = R().events[1].a.f;
    ASSERT_EQ(Reel_ReverseSegment(3.5f), 1);
    EXPECT_FLOAT_EQ(R().events[0].b.f, endA);
    EXPECT_FLOAT_EQ(R().events[1].a.f, startB);
    EXPECT_EQ(R().events[0].flags & 1u, 1u);
    EXPECT_EQ(Reel_ReverseSegment(5.0f), 0) << "outside a segment";
}

// A refused clip leaves the count at 29. The running sum then checks that each clip starts exactly
// where the one before it ends and that the reel length equals the total.
TEST_F(ReelTest, TwentyEightClipsTakeOneMoreAndTwentyNineRefuse)
{
    LoadSource(30);
    for (int32_t i = 0; i < 28; ++i) ASSERT_TRUE(AddClip()) << i;
    EXPECT_TRUE(AddClip()) << "the 29th";
    EXPECT_FALSE(AddClip()) << "a 30th";
    EXPECT_EQ(S().clipCount, 29);
    float start = 0.0f;
    for (int32_t i = 0; i < 29; ++i) {
        EXPECT_FLOAT_EQ(R().clips[i].start, start);
        start += R().clips[i].length;
    }
    EXPECT_FLOAT_EQ(S().reelLength, start);
}

// The camera the editor gives each new clip is offered and never the one in force before it.
TEST_F(ReelTest, ANewClipsCameraIsOfferedAndDiffersFromTheOneInForce)
{
    LoadSource(20);
    ASSERT_TRUE(AddClip());
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Rand_GlobalSeed(seed);
        // The reel length before adding is the time at which the new clip starts, so the clip's
        // own camera and wipe are found by that exact time.
        const float start = S().reelLength;
        int32_t inForce = REEL_DEFAULT_CAMERA;
        // The list is in time order, so the first camera found from the back is the one in force
        // at the reel's end. With no camera event it is the default.
        for (int32_t i = R().eventCount - 1; i >= 0; --i)
            if (R().events[i].kind == REEL_EVENT_CAMERA) {
                inForce = R().events[i].b.i;
                break;
            }
        // There are more seeds than the reel can take clips, so the loop ends here before an
        // addition would be refused.
        if (S().clipCount >= static_cast<int32_t>(REEL_MAX_CLIPS)) break;
        ASSERT_TRUE(AddClip());
        int32_t camera = -1, wipes = 0;
        for (int32_t i = 0; i < R().eventCount; ++i) {
            if (R().events[i].time != start) continue;
            if (R().events[i].kind == REEL_EVENT_CAMERA) camera = R().events[i].b.i;
            if (R().events[i].kind == REEL_EVENT_WIPE) ++wipes;
        }
        ASSERT_GE(camera, 0) << "seed " << seed;
        EXPECT_NE(camera, inForce) << "seed " << seed;
        EXPECT_EQ(Reel_IsCameraOffered(camera), 1) << "seed " << seed;
        EXPECT_EQ(wipes, 1) << "seed " << seed;
    }
}

// Each type left out is also a row fewer in the palette's camera list. A negative type gets 0 as
// well, so -1 can be asked about.
TEST_F(ReelTest, TypesNeverOfferedStayOut)
{
    for (int32_t type : {6, 7, 18, 19, 28, 30, 36, 38, 40, -1, 55}) EXPECT_EQ(Reel_IsCameraOffered(type), 0) << type;
    EXPECT_EQ(Reel_IsCameraOffered(0), 1);
    EXPECT_EQ(Reel_IsCameraOffered(1), 1);
}

// Clip tracks lie end to end in one buffer. Removing the first moves the others to the front,
// after which each begins where the previous one's size ends, and the end pointer drops to the sum
// of the two sizes left. The unused third slot loses its track pointer.
TEST_F(ReelTest, DeletingAClipMovesTheLaterTracksDownAndItsEventsGo)
{
    LoadSource(60);
    ASSERT_TRUE(AddClip());
    ASSERT_TRUE(AddClip(0.0f, 0.5f));
    ASSERT_TRUE(AddClip());
    const float firstLength = R().clips[0].length;
    const float lastDuration = ReplayBuffer_GetDuration(R().clips[2].track);
    std::vector<float> later;  // the times of the later clips' events
    for (int32_t i = 0; i < R().eventCount; ++i)
        if (R().events[i].time > Reel_ClipEnd(0)) later.push_back(R().events[i].time - firstLength);
    PutFloat(R().clips[0].length * 0.5f, REEL_EVENT_PAUSE, 0.0f, 1.0f);
    S().currentClip = 0;
    ASSERT_EQ(Reel_DeleteClip(), 1);
    EXPECT_EQ(S().clipCount, 2);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(R().clips[0].track), HighlightCreate_GetClipBuffer());
    EXPECT_EQ(reinterpret_cast<uint8_t*>(R().clips[1].track), HighlightCreate_GetClipBuffer() + R().clips[0].size);
    EXPECT_EQ(S().clipEnd, HighlightCreate_GetClipBuffer() + R().clips[0].size + R().clips[1].size);
    EXPECT_FLOAT_EQ(R().clips[1].start, R().clips[0].length);
    // Comparing the duration with the one read before the move shows whether the track can still
    // be read at its new address.
    EXPECT_FLOAT_EQ(ReplayBuffer_GetDuration(R().clips[1].track), lastDuration) << "the moved track plays as before";
    EXPECT_EQ(R().clips[2].track, nullptr);
    for (int32_t i = 0; i < R().eventCount; ++i) EXPECT_NE(R().events[i].kind, REEL_EVENT_PAUSE) << "the clip's freeze went";
    ASSERT_EQ(R().eventCount, static_cast<int32_t>(later.size())) << "only the deleted clip's events went";
    for (size_t i = 0; i < later.size(); ++i) EXPECT_FLOAT_EQ(R().events[i].time, later[i]) << "moved back by the clip";
    S().clipCount = 1;
    EXPECT_EQ(Reel_DeleteClip(), 0) << "a single clip stays";
}

// Field b carries the speed or the freeze length. At half speed, 2 s to 6 s takes 8 s instead of
// 4, so the total is 2 + 8 + 4 = 14. A freeze is simply added: 10 + 1.5 = 11.5.
TEST_F(ReelTest, TheOutputLengthCountsFreezesAndSpeeds)
{
    struct CASE {
        const char* rule;
        std::vector<std::pair<float, std::pair<int32_t, float>>> events;  // time, kind, b
        float expected;
    };
    const std::vector<CASE> cases = {
        {"no events: the reel's length", {}, 10.0f},
        {"half speed from 6 s to the end adds 4 s", {{6.0f, {REEL_EVENT_SPEED, 0.5f}}}, 14.0f},
        {"half speed from 2 s to 6 s adds 4 s", {{2.0f, {REEL_EVENT_SPEED, 0.5f}}, {6.0f, {REEL_EVENT_SPEED, 1.0f}}}, 14.0f},
        {"a freeze adds its length", {{3.0f, {REEL_EVENT_PAUSE, 1.5f}}}, 11.5f},
        {"an event at the reel's end gives 0", {{10.0f, {REEL_EVENT_PAUSE, 1.0f}}}, 0.0f},
    };
    for (const CASE& c : cases) {
        // The record is cleared before the clip is set up, since the clip itself is stored in the
        // record and would be wiped by the opposite order.
        std::memset(&R(), 0, sizeof R());
        OneBareClip(10.0f);
        for (const auto& e : c.events) PutFloat(e.first, e.second.first, 1.0f, e.second.second);
        EXPECT_FLOAT_EQ(Reel_GetOutputLength(), c.expected) << c.rule;
    }
}

}  // namespace
