/*
 * Checks when a collision sends a player into a stumble or a paired collision move, and when a
 * step start, a sprint start or a cut is accepted. Each test places the two actors, calls the move
 * code directly and reads back the current move, the lock and the contact record, without running
 * game frames. Both fixtures fill the move code's shared tables with clips before the test and set
 * them to null afterwards, so no row still points at a clip of a finished test. The random seed is
 * fixed, which makes the row draws repeatable.
 */
#include "basketball/code/ai/stumble.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/moveframe.h"
#include "basketball/code/collision.h"
#include "core/random.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/ai/contact_fixture.h"

namespace {

// The defender in the air running into the offensive player 60 cm ahead of him (up the court).
class Stumbles : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        Game_GetState()->phase = PHASE_LIVE;
        Rand_GlobalSeed(3);
        // Each row gets its own pair of clips and rowClips keeps the same pointers, so a test can
        // tell which row was drawn by comparing the playing clip with them.
        for (int32_t r = 0; r < STUMBLE_ROWS; ++r)
            for (int32_t m = 0; m < 2; ++m) Mvs_GetStumbleRow(r)->clips[m] = rowClips[r][m] = Clip();
        Place(defence, 0.0f, 0.0f, 0.0f);
        Place(offence, 0.0f, 60.0f, 0.0f);
        defence.instance.flags = 0x100;
        offence.instance.flags = 0x10;
        defence.control.desiredSpeed = 1.0f;
        defence.control.desiredHeading = 0;
        Heading(defence, 0);
    }
    void TearDown() override
    {
        for (int32_t r = 0; r < STUMBLE_ROWS; ++r) Mvs_GetStumbleRow(r)->clips[0] = Mvs_GetStumbleRow(r)->clips[1] = nullptr;
        Game_GetState()->phase = PHASE_NONE;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    // Moving along the heading at 300 cm/s.
    static void Heading(TEST_ACTOR& t, float degrees)
    {
        const float r = Rad(degrees);
        // Heading 0 runs along +z and positive angles turn towards +x: 120 degrees gives about x =
        // 260, z = -150. The ring entries get the same vector as the average, so the recent
        // samples and the mean agree.
        t.motion.velocityRing.averageX = 300.0f * std::sin(r);
        t.motion.velocityRing.averageZ = 300.0f * std::cos(r);
        t.motion.velocityRing.magnitude = 300.0f;
        for (auto& e : t.motion.velocityRing.entries) {
            e[0] = t.motion.velocityRing.averageX;
            e[1] = t.motion.velocityRing.averageZ;
        }
    }
    bool Stumbling(const TEST_ACTOR& t) const { return t.moveState.current == &MoveDesc_CollisionStumble; }
    const ANM_CLIP* rowClips[STUMBLE_ROWS][2] = {};
};

TEST_F(Stumbles, ADefenderChargingIntoARunnerStumblesUnlessHeIsHeldBack)
{
    struct CASE {
        const char* what;
        float stick;
        bool matchup;
        int32_t phase;
        bool stumbles;
    };
    // The rows after the first each change one condition of the charging row, so a failure points
    // to that condition alone. The stick values 1.0 and 0.89 lie on either side of the 0.9 limit.
    const CASE cases[] = {
        {"charging", 1.0f, false, PHASE_LIVE, true},     {"stick below 0.9", 0.89f, false, PHASE_LIVE, false},
        {"his own man", 1.0f, true, PHASE_LIVE, false},  {"dead ball", 1.0f, false, PHASE_DEAD_BALL, false},
    };
    for (const CASE& k : cases) {
        // The first row leaves the defender stumbling and locked; without ending that move the
        // rows that expect no stumble would see the old one.
        EndBoth();
        defence.control.desiredSpeed = k.stick;
        Game_GetState()->phase = k.phase;
        // The null matters as much as the match-up: it takes back the pairing of the row before,
        // so that the dead ball is the only reason left in the last row.
        DefenceSetup_Matchup(&defence.actor, k.matchup ? &offence.actor : nullptr);
        Mvs_TryCollisionStumble(&offence.actor, &defence.actor);  // either order finds the roles
        EXPECT_EQ(Stumbling(defence), k.stumbles) << k.what;
        EXPECT_EQ(Locked(defence), k.stumbles) << k.what;
        EXPECT_FALSE(Stumbling(offence)) << k.what;
        // The scale is held to 1.5 only where a stumble is expected; the other rows leave its
        // value open.
        EXPECT_EQ(contacts[1].stumbleScale, k.stumbles ? 1.5f : contacts[1].stumbleScale) << k.what;
    }
    // The end puts the scale back.
    Mvs_CollisionEnd(&defence.actor, 0);
    EXPECT_EQ(contacts[1].stumbleScale, -1.0f);
}

TEST_F(Stumbles, TheTwoStraightRowsTieAndTheSecondTakesHalfTheDraws)
{
    int32_t counts[STUMBLE_ROWS] = {};
    for (int32_t i = 0; i < 400; ++i) {
        EndBoth();
        Mvs_TryCollisionStumble(&defence.actor, &offence.actor);
        ASSERT_TRUE(Stumbling(defence));
        // Only member 0 of a row is counted, because the stick points straight along the line and
        // the mirrored member 1 is not wanted here.
        for (int32_t r = 0; r < STUMBLE_ROWS; ++r) counts[r] += defence.instance.slotA->clip == rowClips[r][0] ? 1 : 0;
    }
    // An even draw gives about 200 of 400 with a standard deviation of 10, so 140 lies six
    // deviations below the mean and still catches a lopsided choice.
    EXPECT_GT(counts[0], 140);
    EXPECT_GT(counts[1], 140);
    EXPECT_EQ(counts[2] + counts[3], 0) << "the side rows are farther from his motion";
    // Stick to the left of the line: the mirrored members play.
    EndBoth();
    defence.control.desiredHeading = Degrees(-20.0f);
    Mvs_TryCollisionStumble(&defence.actor, &offence.actor);
    const ANM_CLIP* c = defence.instance.slotA->clip;
    EXPECT_TRUE(c == rowClips[0][1] || c == rowClips[1][1]);
}

TEST_F(Stumbles, APlayerContactWithoutABallHolderStartsTheStumble)
{
    // Goes in through the general contact handler instead of the stumble call. SetUp alone
    // supplies the conditions: live phase, full stick and motion straight at the other player.
    Mvs_OnPlayerContact(&defence.actor, &offence.actor);
    EXPECT_TRUE(Stumbling(defence));
}

TEST_F(Stumbles, TheCollisionPairNeedsTheRunnerHeadedAtHisPartnerUnlessForced)
{
    TEST_SET face = pair, side = pair;
    // Entries 0 and 1 take one copy of the pair and entries 2 and 3 the other.
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, i < 2 ? face.Set() : side.Set());
    // The partner stands 60 cm up the court at heading 0, so a runner moving at 120 degrees is
    // heading away from him. The unforced call must refuse this and lock neither player.
    Heading(offence, 120.0f);
    Place(offence, 0.0f, 0.0f, 0.0f);
    Place(defence, 0.0f, 60.0f, 180.0f);
    EXPECT_EQ(Mvs_StartCollisionPair(&offence.actor, &defence.actor, 0), 0);
    EXPECT_FALSE(Locked(offence) || Locked(defence));
    EXPECT_EQ(Mvs_StartCollisionPair(&offence.actor, &defence.actor, 1), 1);
    for (TEST_ACTOR* t : {&offence, &defence}) {
        EXPECT_EQ(t->moveState.current, &MoveDesc_CollisionPair);
        EXPECT_TRUE(Locked(*t));
        EXPECT_NE(t->actor.contact->flags & CONTACT_FLAG_ANCHORED, 0u);
    }
    Mvs_CollisionEnd(&offence.actor, 0);
    EXPECT_EQ(offence.actor.contact->flags & CONTACT_FLAG_ANCHORED, 0u);
    // The sets belong to locals of this test, so the table has to let go of them before the test
    // returns.
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, nullptr);
}

// A player at the origin facing +z with a start clip bound in every step and turn-start row.
class Starts : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        Rand_GlobalSeed(5);
        for (int32_t r = 0; r < STEP_START_ROWS; ++r) Mvs_GetStepStartRow(r)->clip = Clip();
        for (int32_t r = 0; r < TURN_START_ROWS; ++r)
            Mvs_GetTurnStartRow(r)->clips[0] = Mvs_GetTurnStartRow(r)->clips[1] = Clip();
        int32_t n = 0;
        // The cut table is reached through a pointer, with its row count returned in n, so these
        // writes land in the rows the move code itself reads.
        START_ROW* c = Mvs_GetCutTable(2, &n);
        for (int32_t r = 0; r < n; ++r) c[r].clips[0] = c[r].clips[1] = Clip();
        Mvs_CutsInit();
        Place(offence, 0.0f, 0.0f, 0.0f);
        offence.motion.velocityRing.averageZ = 300.0f;
        offence.motion.velocityRing.magnitude = 300.0f;
        for (auto& e : offence.motion.velocityRing.entries) e[1] = 300.0f;
    }
    void TearDown() override
    {
        for (int32_t r = 0; r < STEP_START_ROWS; ++r) Mvs_GetStepStartRow(r)->clip = nullptr;
        for (int32_t r = 0; r < TURN_START_ROWS; ++r) Mvs_GetTurnStartRow(r)->clips[0] = Mvs_GetTurnStartRow(r)->clips[1] = nullptr;
        int32_t n = 0;
        START_ROW* c = Mvs_GetCutTable(2, &n);
        for (int32_t r = 0; r < n; ++r) c[r].clips[0] = c[r].clips[1] = nullptr;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
};

TEST_F(Starts, TheTargetsDistanceChoosesTheStepOrTheSprintStart)
{
    struct CASE {
        float distance;
        const MOVE_DESCRIPTOR* step;    // what the step start gives
        const MOVE_DESCRIPTOR* sprint;  // what the sprint start gives
    };
    // Null means the start is refused. The step start takes 121.92 cm but no longer 243.84 cm,
    // while the sprint start takes 243.84 cm itself, so at that distance one hands over to the
    // other.
    const CASE cases[] = {
        {100.0f, nullptr, nullptr},
        {121.92f, &MoveDesc_StepStart, nullptr},
        {243.84f, nullptr, &MoveDesc_SprintStart},
        {600.0f, nullptr, &MoveDesc_SprintStart},
    };
    for (const CASE& k : cases) {
        const VECTOR4 target = {0.0f, 0.0f, k.distance, 1.0f};
        EndBoth();
        Place(offence, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(Mvs_TryStepStart(&offence.actor, &target), k.step != nullptr ? 1 : 0) << k.distance;
        if (k.step != nullptr) {
            EXPECT_EQ(offence.moveState.current, k.step) << k.distance;
        }
        EndBoth();
        Place(offence, 0.0f, 0.0f, 0.0f);  // the start turned him: the target straight ahead again
        const START_REQUEST request = {target, target, 0, 0};
        EXPECT_EQ(Mvs_TrySprintStart(&offence.actor, &target, &request), k.sprint != nullptr ? 1 : 0) << k.distance;
        if (k.sprint != nullptr) {
            EXPECT_EQ(offence.moveState.current, k.sprint) << k.distance;
            EXPECT_TRUE(Locked(offence));
        }
    }
}

TEST_F(Starts, ASprintStartWithoutAFittingRowLeavesThePlayerFree)
{
    // The rows carry no filter bits: a request of kind 1 wants bit 1 and finds none.
    const VECTOR4 target = {0.0f, 0.0f, 600.0f, 1.0f};
    // The same 600 cm target starts a sprint with kind 0 in the distance test, so the refusal here
    // comes from the row filter and not from the reach.
    const START_REQUEST request = {target, target, 1, 0};
    EXPECT_EQ(Mvs_TrySprintStart(&offence.actor, &target, &request), 0);
    EXPECT_FALSE(Locked(offence));
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Stand);
}

TEST_F(Starts, AimingWithAnOffsetLeadsThePathThroughTheTarget)
{
    struct CASE {
        float tx, tz, travel;
        int32_t angle, heading;
    };
    // Angles count 65536 to the turn, so 16384 is 90 degrees. In the second row 50 / 100 is the
    // sine of 30 degrees, and 90 - 30 = 60 degrees is 10922.7 units. In the third row 300 / 100 =
    // 3 has no arcsine, hence the plain direction.
    const CASE cases[] = {
        {0.0f, 100.0f, 0.0f, 0, 0},           // no travel: the plain direction
        {0.0f, 100.0f, 50.0f, 16384, 10923},  // half the distance sideways: 90 - 30 degrees
        {0.0f, 100.0f, 300.0f, 16384, 0},     // it cannot reach: the plain direction
        {0.0f, 0.0f, 50.0f, 16384, 0},        // his own spot: his facing, no division by its distance
    };
    for (const CASE& k : cases) {
        const VECTOR4 t = {k.tx, 0.0f, k.tz, 1.0f};
        // A tolerance of 2 units is about 0.01 degrees, enough for rounding to an integer angle.
        EXPECT_NEAR(Mvs_AimWithOffset(&t, &offence.actor, k.travel, k.angle), k.heading, 2) << k.travel << "/" << k.angle;
    }
}

TEST_F(Starts, TableCutsKeepToTheirReach)
{
    const VECTOR4 near = {0.0f, 0.0f, 150.0f, 1.0f};
    const VECTOR4 far = {0.0f, 0.0f, 200.0f, 1.0f};
    EXPECT_EQ(Mvs_TryCutC(&offence.actor, &far, &far, 0), 0) << "beyond 198.12 cm";
    EXPECT_EQ(Mvs_TryCutC(&offence.actor, &near, &near, 1), 1);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Cut);
    // A running cut gives way to another only once its clip passes token 12 (these clips have none).
    EXPECT_EQ(Mvs_CanStartCut(&offence.actor), 0);
    // This call was accepted a moment ago with the same arguments; only the cut now running makes
    // it fail.
    EXPECT_EQ(Mvs_TryCutC(&offence.actor, &near, &near, 1), 0);
    // Table A wants a running animation unless forced.
    EndBoth();
    EXPECT_EQ(Mvs_TryCutA(&offence.actor, &near, &near, 0, 0), 0);
}

}  // namespace
