#include "common/code/camera/cameracommands.h"

#include <gtest/gtest.h>

#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/camera/interests.h"
#include "common/code/director/functions.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/standins/standin.h"
#include "tests/support/current_reel.h"
#include "tests/support/replay_recording.h"

namespace {

class CameraCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Camera_Start();
        CameraDirector_StartShot(1);
    }
    void TearDown() override
    {
        Camera_Stop();
        StandIn_Reset();
    }
    // The table's first function of an id, as its signature kind types it.
    template <uint32_t K> static typename DIRECTOR_KIND_SIGNATURE<K>::Fn Command(uint32_t id)
    {
        // The cast is unchecked, so a K that differs from the table's kind would call the function
        // with the wrong parameter types. This is an EXPECT because gtest's ASSERT macros need a
        // function returning void.
        EXPECT_EQ(Director_GetSignatureKind(id), K) << id;
        return reinterpret_cast<typename DIRECTOR_KIND_SIGNATURE<K>::Fn>(Director_GetFunction(id)->first);
    }
};

TEST_F(CameraCommandsTest, ADelayedStartOfNoDelayStartsTheTimerAtOnceAndShared)
{
    Command<54>(342)(5, 1.0f, 0.0f, 0.0f);
    ASSERT_NE(ShotTimer_Get(5), nullptr);
    EXPECT_EQ(ShotTimer_Get(5)->active, 1);
    EXPECT_EQ(ShotTimer_Get(5)->shared, 1);
    Command<54>(342)(6, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(ShotTimer_Get(6)->active, 0) << "a delay holds it back";
    // Timer numbers are one byte: 260 is timer 4; 200 names none and changes nothing.
    Command<53>(341)(260, 1.0f, 0.0f);
    EXPECT_EQ(ShotTimer_Get(4)->active, 1);
    Command<53>(341)(200, 1.0f, 0.0f);
    Command<4>(345)(200);
    // Timer 5 runs from the undelayed start and timer 4 from 260 - 256. Timer 6 still waits, since
    // no camera update runs here to use up its delay.
    for (int32_t i = 0; i < SHOT_TIMERS; ++i) EXPECT_EQ(ShotTimer_Get(i)->active, i == 4 || i == 5 ? 1 : 0) << i;
}

TEST_F(CameraCommandsTest, AnInterestNamingNobodyRegistersNothing)
{
    // The two calls differ only in the third argument. An id of 40 that finds nobody drops the
    // whole interest, while 0 means no subject and still registers, in slot 0 because the first
    // call took no slot.
    Command<13>(75)(5.0f, 12, 40, 0, 0, 1.0f, 1.0f, 1.0f, 5.0f, 0.0f);
    for (int32_t i = 0; i < INTEREST_SLOTS; ++i) EXPECT_EQ(Interest_Get(i)->active, 0);
    Command<13>(75)(5.0f, 12, 0, 0, 0, 1.0f, 1.0f, 1.0f, 5.0f, 0.0f);
    EXPECT_EQ(Interest_Get(0)->active, 1) << "id 0 stays empty";
    EXPECT_EQ(Interest_Get(0)->type, 12);
}

TEST_F(CameraCommandsTest, BothWidthBlendsAreOneCommandAndTheShakeIsTheLiveCameras)
{
    EXPECT_EQ(Director_GetFunction(403)->first, Director_GetFunction(404)->first);
    CameraDirector_BeginStaging();
    // The live and the driven slot must differ here, or the checks below could not tell which of
    // them a command acted on.
    ASSERT_NE(CameraDirector_GetDrivenSlot(), Camera_GetCurrentSlot());
    Command<9>(336)(3.0f, 1.0f);
    EXPECT_EQ(Camera_GetCurrentSlot()->shake.active, 1) << "the live slot shakes";
    EXPECT_EQ(CameraDirector_GetStagingSlot()->shake.active, 0);
    Command<4>(349)(3);
    EXPECT_EQ(CameraDirector_GetStagingSlot()->focus.subjects[0].code, CAMERA_SUBJECT_BALL) << "the driven slot looks";
}

TEST_F(CameraCommandsTest, OutOfRangeNumbersAreIgnored)
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const int32_t mode = live->position.mode;
    Command<4>(367)(200);   // no position 200
    EXPECT_EQ(live->position.mode, mode);
    Command<4>(388)(9);     // no set 9
    EXPECT_EQ(live->position.mode, mode);
    // Elevations are kept in units of 65536 to the turn: 25 x 65536 / 360 = 4551.1, stored as
    // 4551.
    Command<2>(385)(25.0f);
    EXPECT_EQ(CameraPositionChoice_GetSettings()->maxElevation, 4551);
    Command<19>(378)(250, 0.5f);  // no position 250
    EXPECT_EQ(CameraPositionChoice_IsAllowed(250 - 256), 0);
    // Shot 1 from SetUp holds channel 0, so ids 2, 3 and 4 fill channels 1 to 3, and 5 and 6 find
    // no room.
    for (uint32_t id = 2; id <= 6; ++id) Command<4>(327)(id);
    EXPECT_EQ(CameraDirector_GetChannel(), 3) << "pushes past the fourth channel are ignored";
    Command<4>(414)(300);
    EXPECT_EQ(CameraDirector_GetRegister(0), 300 - 256) << "register values are one byte";
}

TEST_F(CameraCommandsTest, EveryCameraIdOfTheTableHasItsFunction)
{
    const struct {
        uint32_t first, last;
    } ranges[] = {{75, 78}, {325, 451}};
    uint32_t filled = 0;
    for (const auto& r : ranges) {
        for (uint32_t id = r.first; id <= r.last; ++id) {
            ASSERT_NE(Director_GetFunction(id)->first, nullptr) << id;
            ++filled;
        }
    }
    EXPECT_EQ(filled, 131u);
    for (uint32_t id : {440u, 441u, 451u}) EXPECT_NE(Director_GetFunction(id)->next, nullptr) << id;
}

TEST_F(CameraCommandsTest, TheDirectorsReplayWaitsOnlyWhenAskedAndReportsTwoWithoutOne)
{
    const auto start = Command<59>(440);
    // The chained function is polled after the start: 1 means still waiting, 0 done and 2 that
    // there is no replay.
    const auto keep = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<59>::Fn>(Director_GetFunction(440)->next);
    // A live buffer long enough for an action replay.
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(4.0f);
    HighlightReel_ResetSystem();
    EXPECT_EQ(start(2, 1), 1);
    EXPECT_EQ(keep(2, 1), 1) << "waiting until it plays";
    for (int32_t i = 0; i < 3; ++i) HighlightReel_UpdateCurrent(1.0f / 60.0f);
    ASSERT_EQ(HighlightReel_IsPlaying(), 1);
    EXPECT_EQ(keep(2, 1), 0) << "done once it plays";
    EXPECT_EQ(keep(2, 0), 0) << "without the wait flag it reports done at once";
    HighlightReel_ShutdownSystem();
    EXPECT_EQ(keep(2, 1), 2) << "none left";
    while (Camera_GetCurrentIndex() > 0) Camera_PopSlot();
    // The package reel plays only when the package has entries.
    PackageList_Reset();
    Command<1>(438)();
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
    PackageList_Append(0);
    HIGHLIGHT_REEL* reel = PackageReel_Create(nullptr);
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->playRequested, 0);
    Command<1>(438)();
    EXPECT_EQ(reel->playRequested, 1);
    HighlightReel_ShutdownSystem();
    EXPECT_EQ(PackageList_GetCount(), 0) << "the package went with its reel";
    // The transition goes on the current reel: an opaque black fade of those two times.
    {
        // This reel hides the outer pointer, whose reel went with the shutdown above. The braces
        // end the helper's life before the reel system is reset below.
        CURRENT_REEL reel(HIGHLIGHT_REEL_READY);
        Command<9>(439)(0.5f, 1.0f);
        EXPECT_EQ(reel.reel.transition, HighlightReel_GetFade());
        EXPECT_EQ(HighlightReel_GetFade()->colour, 0xFF000000u) << "opaque black";
        EXPECT_FLOAT_EQ(HighlightReel_GetFade()->duration, 0.5f);
        EXPECT_FLOAT_EQ(HighlightReel_GetFade()->hold, 1.0f);
    }
    HighlightReel_ResetSystem();
}

}  // namespace
