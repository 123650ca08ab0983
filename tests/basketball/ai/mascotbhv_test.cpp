// The mascot's routine and tours, and the kind-9 actors, driven on the headless game's actors.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/mascotbhv.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/stadium_local.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// Steps the mascot's behaviour stack by hand and judges it by which states lie on the stack. Walks
// and performances are popped as soon as they have been counted, so minutes of routine pass
// without any animation having to finish.
class MascotRoutine : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* mascot = nullptr;
    // Laid out evenly about x = 0. The tests work out their expected spots from the last point, at
    // x = 700.
    VECTOR4 points[5] = {{-700.0f, 0.0f, -1500.0f, 1.0f}, {-300.0f, 0.0f, -1550.0f, 1.0f}, {0.0f, 0.0f, -1600.0f, 1.0f},
                         {300.0f, 0.0f, -1550.0f, 1.0f},  {700.0f, 0.0f, -1500.0f, 1.0f}};
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        mascot = Actor_GetMascotList();
        ASSERT_NE(mascot, nullptr) << "the home team's mascot";
    }
    // The zone points a stadium keeps from its arena's nodes, written into its record.
    void WithZonePoints()
    {
        STADIUM_STATE* s = Stadium_GetWritableState();
        for (int32_t i = 0; i < STADIUM_ZONE_POINTS; ++i) s->zonePoints[i] = points[i];
        s->zonePointCount = STADIUM_ZONE_POINTS;
    }
    // The stadium record outlives the test, so the count goes back to 0 or the test without zone
    // points could find some.
    void TearDown() override { Stadium_GetWritableState()->zonePointCount = 0; }
    static int32_t Count(COURT_ACTOR* a, const BHV_STATE* s)
    {
        int32_t n = 0;
        // Looks through the whole stack and not just its top, since a tour stacks several walks at
        // once.
        for (int32_t i = 0; i < a->behaviours->depth; ++i) n += a->behaviours->frames[i].state == s;
        return n;
    }
    // Runs the mascot alone for the seconds given in the phase given, a frame at a time, noting
    // when each performance and each tour begins.
    void Run(float seconds, int32_t phase, std::vector<float>* performs, int32_t* mostWalks)
    {
        bool performing = false;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            TimerRoot_Advance(1.0f / 60.0f);
            // Set again in each frame after the timers advance, so the behaviour runs in the phase
            // asked for whatever a timer may have done.
            Game_SetPhase(phase);
            Bhv_RunTop(mascot, mascot->behaviours);
            const bool now = Count(mascot, &Mascot_Perform) > 0;
            // Only the change from absent to present is noted, so a performance that stays on the
            // stack for several frames gives one time.
            if (now && !performing && performs != nullptr) performs->push_back(Gameplay_GetTime());
            performing = now;
            // The peak is taken before the walks are popped below. It only ever rises, so the
            // caller must start it at 0.
            if (mostWalks != nullptr && Count(mascot, &Mascot_Walk) > *mostWalks) *mostWalks = Count(mascot, &Mascot_Walk);
            // The performance's move is over at once here: pop it so the next one can come.
            if (now && Bhv_GetTop(mascot->behaviours)->state == &Mascot_Perform) Bhv_Pop(mascot);
            // Nothing moves him along here, so walks and turns are taken off at once. The loop
            // stops at the first other state, which is the routine beneath them.
            while (Bhv_GetTop(mascot->behaviours)->state == &Mascot_Walk || Bhv_GetTop(mascot->behaviours)->state == &Mascot_Turn)
                Bhv_Pop(mascot);
        }
    }
};

TEST_F(MascotRoutine, NoPerformanceInTheFirstMinuteThenAtLeastTwentySecondsApart)
{
    const float start = Gameplay_GetTime();
    std::vector<float> performs;
    // At 60 frames a second this is about 14,400 steps, long enough for the first minute's silence
    // and several 20 second gaps.
    Run(240.0f, PHASE_PERIOD_OVER, &performs, nullptr);
    ASSERT_FALSE(performs.empty()) << "the mascot performs in four minutes";
    EXPECT_GE(performs.front() - start, 60.0f);
    for (size_t i = 1; i < performs.size(); ++i) EXPECT_GE(performs[i] - performs[i - 1], 20.0f);
}

TEST_F(MascotRoutine, AStadiumWithoutZonePointsNeverTours)
{
    int32_t most = 0;
    Run(200.0f, PHASE_TIMEOUT, nullptr, &most);
    EXPECT_LE(most, 1) << "at most the walk back to his station";
    EXPECT_EQ(Mascot_IsAtObjectSide(mascot), 0);
    VECTOR4 p;
    EXPECT_EQ(Mascot_GetObjectSpot(0, &p), 0);
}

TEST_F(MascotRoutine, ObjectSpotsEndAtTheStadiumsZoneCount)
{
    WithZonePoints();
    const int32_t n = Stadium_GetZoneCount();
    EXPECT_EQ(n, 5);
    VECTOR4 p;
    // The last index is n - 1 = 4, made from the point (700, -1500): x moves two feet inward to
    // 639.04 and z is brought to -716.28. Indices n and -1 must both be refused.
    ASSERT_EQ(Mascot_GetObjectSpot(n - 1, &p), 1);
    EXPECT_EQ(p.z, -716.28f) << "the last point lies on the end line";
    EXPECT_EQ(p.x, 700.0f - 60.96f) << "and toward the middle";
    EXPECT_EQ(Mascot_GetObjectSpot(n, &p), 0);
    EXPECT_EQ(Mascot_GetObjectSpot(-1, &p), 0);
}

TEST_F(MascotRoutine, WithZonePointsATourWalksThemAll)
{
    WithZonePoints();
    // Just beyond the last zone point on the +x side, so the check below finds him at the object
    // side before the tour is asked for.
    Motion_PlaceActor(mascot, 0, 800.0f, -1500.0f);  // at the object side
    ASSERT_EQ(Mascot_IsAtObjectSide(mascot), 1);
    Mascot_Respond(mascot, 1);
    Mascot_TourFromStation(mascot);
    // The tour puts its walks on the stack in one go, so they can be counted without running a
    // frame.
    EXPECT_GE(Count(mascot, &Mascot_Walk), 5) << "a walk to each of the five points";
    VECTOR4 last;
    ASSERT_EQ(Mascot_GetObjectSpot(4, &last), 1);
    EXPECT_FLOAT_EQ(last.x, 700.0f - 60.96f);
    EXPECT_FLOAT_EQ(last.z, -716.28f);
}

TEST_F(MascotRoutine, AKindNineActorPerformsInSeventyPercentOfResponseOneAfterOneToThreeSeconds)
{
    COURT_ACTOR* a = Actor_GetMopBoyList();
    ASSERT_NE(a, nullptr);
    const int32_t n = 2000;
    int32_t performed = 0;
    for (int32_t i = 0; i < n; ++i) {
        Side9_Respond(a, 1);
        BHV_FRAME* top = Bhv_GetTop(a->behaviours);
        // No wait on top means that this response chose not to perform; such trials count in n but
        // not in performed.
        if (top->state != &Side9_Wait) continue;
        // The wait lies on top and the performance directly under it, so the performance comes up
        // once the wait is popped.
        ++performed;
        EXPECT_EQ(a->behaviours->frames[1].state, &Side9_Perform);
        // The frame's data holds the time at which the wait ends, stored as a float, so the
        // current time is taken off to get its length.
        const float wait = *reinterpret_cast<float*>(&top->data[9]) - Gameplay_GetTime();
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 3.0f);
    }
    // With 2000 trials the share strays by about 0.01 as a standard deviation, so 0.03 allows
    // roughly three of them: 1340 to 1460 performances pass.
    EXPECT_NEAR(static_cast<float>(performed) / n, 0.7f, 0.03f);
}

}  // namespace
