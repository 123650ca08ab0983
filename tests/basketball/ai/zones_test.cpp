/*
 * Checks the court zones from their geometry up to the region tracker that weighs them over time,
 * then a few move-state and animation helpers. Rectangles become zones with a centre, half sizes
 * and ellipse radii; ids and plan entries are looked up plainly or mirrored, and membership and
 * clipping are measured against the result. The tracker tests feed points and explicit times to
 * one tracker, so each step depends on the state left by the step before. Tests that read the zone
 * table or the regions use the fixture that builds them first, while the others work on local
 * values or on tables that need no set-up here.
 */
#include "basketball/code/ai/zones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/movetests.h"
#include "common/code/animation/move.h"

namespace {

// Both set-up calls run before every test of this fixture, so no test relies on another having
// filled the tables.
class ZonesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Court_SetUpZones();
        Zones_SetUpRegions();
    }
};

// The square root of two makes the ellipse pass through the rectangle's corners, and 91.44 is then
// added to both radii. Here radiusX is 431.05 + 91.44 = 522.49 and radiusZ is 204.75 + 91.44 =
// 296.19.
TEST_F(ZonesTest, RectangleGivesCentreHalvesAndWidenedEllipse)
{
    COURT_ZONE z;
    Zone_InitFromRect(&z, -304.8f, 304.8f, 762.0f, 1051.56f);
    EXPECT_FLOAT_EQ(z.centreX, 0.0f);
    EXPECT_FLOAT_EQ(z.centreZ, 906.78f);
    EXPECT_FLOAT_EQ(z.halfWidth, 304.8f);
    EXPECT_FLOAT_EQ(z.halfLength, 144.78f);
    EXPECT_NEAR(z.radiusX, 304.8f * std::sqrt(2.0f) + 91.44f, 1e-3f);
    EXPECT_NEAR(z.radiusZ, 144.78f * std::sqrt(2.0f) + 91.44f, 1e-3f);
}

TEST_F(ZonesTest, MirroredIdsReadTheirTwinWithCentreXNegated)
{
    COURT_ZONE z10, z39;
    ASSERT_EQ(Zones_Get(&z10, 10), 1);
    ASSERT_EQ(Zones_Get(&z39, 39), 1);
    EXPECT_NEAR(z10.centreX, -540.1f, 1e-3f);
    EXPECT_NEAR(z39.centreX, 540.1f, 1e-3f);
    EXPECT_FLOAT_EQ(z39.centreZ, z10.centreZ);
    EXPECT_FLOAT_EQ(z39.radiusX, z10.radiusX);

    // 38 and 67 are the last pair. Twins lie 29 ids apart, so 10..38 pair with 39..67.
    COURT_ZONE z38, z67;
    Zones_Get(&z38, 38);
    Zones_Get(&z67, 67);
    EXPECT_FLOAT_EQ(z67.centreX, -z38.centreX);
}

TEST_F(ZonesTest, IdsOutsideTheTableAreNoZone)
{
    for (int32_t id : {68, 69, 70, 1000, -1}) {
        COURT_ZONE z;
        // A value is planted first to show that a refused id clears the zone instead of leaving
        // old contents in it.
        z.centreX = 7.0f;
        EXPECT_EQ(Zones_Get(&z, id), 0) << "id " << id << " is no zone";
        EXPECT_EQ(z.centreX, 0.0f);
        EXPECT_EQ(z.radiusX, 0.0f);
        VECTOR4 p = {0, 0, 0, 1};
        // The weight starts at 1, so the 0 expected below must be written by the call, even though
        // both radii are zero.
        float w = 1.0f, d = 0.0f;
        Zone_Membership(&z, &p, &w, &d);
        EXPECT_EQ(w, 0.0f) << "no zone has no members";
    }
}

TEST(ZoneIds, MirrorMapping)
{
    // The pairs sit on both ends of the two mirrored ranges, and the ids just outside them, 9 and
    // 68, come back unchanged, as do negative and large ones.
    struct Case {
        int32_t id, mirrored;
    } cases[] = {{9, 9}, {68, 68}, {69, 69}, {0, 0}, {10, 39}, {38, 67}, {39, 10}, {67, 38}, {-3, -3}, {99, 99}};
    for (const Case& c : cases) EXPECT_EQ(Zones_MirrorId(c.id), c.mirrored) << "id " << c.id;
    // Roles 2 and 4 move up by 3 to their mirrored twins and 7 moves back down to 4. A role
    // already on the side asked for, such as 4 in the last pair, stays.
    EXPECT_EQ(Zones_RoleToMirrored(2), 5);
    EXPECT_EQ(Zones_RoleToMirrored(4), 7);
    EXPECT_EQ(Zones_RoleToMirrored(1), 1);
    EXPECT_EQ(Zones_RoleFromMirrored(4), 4);
    EXPECT_EQ(Zones_RoleFromMirrored(7), 4);
}

TEST(ZonePlans, EntriesPlainMirroredAndByMirroredRole)
{
    // Mirroring swaps the slot first and then mirrors the zone id found there; the flags are
    // carried over as they are. Role 2 holds 47 in slot 2 and its twin 18 in slot 3, so reading it
    // plainly, mirrored or twice mirrored gives 47 each time.
    struct Case {
        int32_t type, role, slot, mirrored, zone, flags;
    } cases[] = {
        {0, 0, 1, 0, 10, 1},    // default plan, row 0
        {0, 0, 1, 1, 0, 0},     // mirrored: slot map 1 -> 0, zone 0 stays
        {0, 0, 0, 1, 39, 1},    // slot 0 -> 1: zone 10 mirrored
        {0, 2, 2, 1, 47, 0},    // slot map 2 -> 3: zone 18 -> 47
        {0, 5, 2, 0, 47, 0},    // role 5 is role 2 mirrored
        {0, 5, 2, 1, 47, 0},    // and mirroring it again gives the plain entry
        {4, 4, 1, 0, 15, 16},
        {6, 1, 1, 0, 11, 4},
        {11, 1, 1, 0, 11, 4},   // 11 shares plan 6
        {8, 0, 0, 1, 68, 0},    // no zone passes the mirror unchanged
        {18, 4, 3, 1, 69, 0},
        {20, 0, 3, 0, 33, 97},
        {12, 3, 4, 0, 0, 1},    // a type without its own plan uses the default
    };
    for (const Case& c : cases) {
        ZONE_PLAN_ENTRY e;
        ASSERT_EQ(Zones_GetPlanEntry(&e, c.type, c.role, c.slot, c.mirrored), 1);
        EXPECT_EQ(e.zone, c.zone) << "type " << c.type << " role " << c.role << " slot " << c.slot;
        EXPECT_EQ(e.flags, c.flags) << "type " << c.type << " role " << c.role << " slot " << c.slot;
    }
    // A role or slot out of range returns 0, and the entry is still written, with ZONE_NONE. The
    // bad slot is passed with mirroring on, so the refusal also covers the path through the slot
    // swap.
    ZONE_PLAN_ENTRY e;
    EXPECT_EQ(Zones_GetPlanEntry(&e, 0, 8, 0, 0), 0);
    EXPECT_EQ(e.zone, ZONE_NONE);
    EXPECT_EQ(Zones_GetPlanEntry(&e, 0, 0, 5, 1), 0);
    EXPECT_EQ(Zones_GetPlanEntry(&e, 0, -1, 0, 0), 0);
}

// The distance is measured in ellipse radii: 0 at the centre, 1 on the ellipse, and 1.5 for a
// point one and a half radii out. The weight falls from 1 to 0 over the first radius and does not
// go negative beyond it.
TEST(ZoneMembership, CentreIsOneEllipseIsZero)
{
    COURT_ZONE z;
    Zone_InitFromRect(&z, -100.0f, 100.0f, 0.0f, 400.0f);
    float w, d;
    VECTOR4 centre = {0, 0, 200, 1};
    Zone_Membership(&z, &centre, &w, &d);
    EXPECT_FLOAT_EQ(w, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.0f);
    VECTOR4 edge = {z.radiusX, 0, 200, 1};
    Zone_Membership(&z, &edge, &w, &d);
    EXPECT_NEAR(w, 0.0f, 1e-6f);
    VECTOR4 beyond = {0, 0, 200 + z.radiusZ * 1.5f, 1};
    Zone_Membership(&z, &beyond, &w, &d);
    EXPECT_EQ(w, 0.0f);
    EXPECT_NEAR(d, 1.5f, 1e-5f);
}

// Clipping uses the rectangle, not the ellipse. For (200, 100) the x border is reached halfway
// along the line from the centre, so z is halved to 50 as well.
TEST(ZoneClip, PointMovesOntoBorderAlongTheLine)
{
    COURT_ZONE z;
    Zone_InitFromRect(&z, -100.0f, 100.0f, -100.0f, 100.0f);
    struct Case {
        VECTOR4 point;
        float x, z;
    } cases[] = {
        {{200, 0, 100, 1}, 100, 50},   // x clipped, z follows the ray from the centre
        {{0, 0, 300, 1}, 0, 100},      // straight up: parallel to x, only z clipped
        {{300, 0, 300, 1}, 100, 100},  // corner
        {{50, 0, -20, 1}, 50, -20},    // inside stays
    };
    for (const Case& c : cases) {
        VECTOR4 out;
        Zone_ClipTowardCentre(&out, &z, &c.point);
        EXPECT_NEAR(out.x, c.x, 1e-4f);
        EXPECT_NEAR(out.z, c.z, 1e-4f);
        EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.z)) << "a clip never divides by zero";
    }
    // Reference and point on one x outside the zone: clamp x, keep z.
    VECTOR4 ref = {300, 0, 0, 1}, p = {300, 0, 50, 1}, out;
    // The line from reference to point runs parallel to the x border and never crosses it, so
    // there is no crossing to solve for. x is clamped from 300 to 100, and z, already inside, is
    // kept.
    Zone_ClipPoint(&out, &ref, &z, &p);
    EXPECT_FLOAT_EQ(out.x, 100.0f);
    EXPECT_FLOAT_EQ(out.z, 50.0f);
}

// Rotation is a half turn about the court's origin: both centre coordinates change sign while the
// sizes stay. At 0.5 the blend gives the mean of each field, 15 from 10 and 20, and 90 from 60 and
// 120.
TEST(ZoneCopies, MirrorRotateLerp)
{
    COURT_ZONE a = {10, 20, 30, 40, 50, 60}, b = {20, 40, 60, 80, 100, 120}, out;
    Zone_CopyRotated(&out, &a);
    EXPECT_EQ(out.centreX, -10.0f);
    EXPECT_EQ(out.centreZ, -20.0f);
    EXPECT_EQ(out.halfWidth, 30.0f);
    Zone_Lerp(&out, &a, &b, 0.5f);
    EXPECT_FLOAT_EQ(out.centreX, 15.0f);
    EXPECT_FLOAT_EQ(out.radiusZ, 90.0f);
}

TEST_F(ZonesTest, TrackerStartsInTheMiddleRegion)
{
    REGION_TRACKER t;
    EXPECT_EQ(Zones_InitTracker(&t, 1, -1.0f), 1);
    EXPECT_EQ(t.current, 2);
    EXPECT_FLOAT_EQ(t.weights[2], 0.5f);
    EXPECT_FLOAT_EQ(t.weights[5], 0.5f);
    // The same tracker is initialised again, so weight 5 has to drop from 0.5 to 0; a start that
    // wrote only weight 2 would leave it behind.
    EXPECT_EQ(Zones_InitTracker(&t, 0, 1.0f), 0);
    EXPECT_FLOAT_EQ(t.weights[2], 1.0f);
    EXPECT_EQ(t.weights[5], 0.0f);
}

// Times are passed in rather than read from a clock. The switch at 0.7 blocks the one tried at
// 1.2, only 0.5 s later, and 1.31 is 0.61 s later, just clear of rounding at the limit.
TEST_F(ZonesTest, TrackerSwitchesAtMostOnceIn0_6Seconds)
{
    REGION_TRACKER t;
    Zones_InitTracker(&t, 0, 1.0f);
    VECTOR4 wing = {540, 0, 860, 1};    // region 0
    VECTOR4 corner = {540, 0, 1300, 1}; // region 1
    Zones_UpdateTrackerAt(&t, &wing, 1.0f, 0, 0.5f);
    EXPECT_EQ(t.current, 2) << "no switch before 0.6 s since the start";
    Zones_UpdateTrackerAt(&t, &wing, 1.0f, 0, 0.7f);
    EXPECT_EQ(t.current, 0);
    Zones_UpdateTrackerAt(&t, &corner, 1.0f, 0, 1.2f);
    EXPECT_EQ(t.current, 0) << "a second switch within 0.6 s";
    Zones_UpdateTrackerAt(&t, &corner, 1.0f, 0, 1.31f);
    EXPECT_EQ(t.current, 1);
    // The time of the switch itself is stored. The blocked try at 1.2 must not restart the wait,
    // or 1.31 would have been refused too.
    EXPECT_FLOAT_EQ(t.changeTime, 1.31f);
}

// Points at x -300 and 300 must give the same weights and region, with only rightSide telling them
// apart. Time 5.0 is well past the 0.6 s wait, so both trackers are free to switch.
TEST_F(ZonesTest, TrackerReadsTheMirroredSideAsThePositiveHalf)
{
    REGION_TRACKER a, b;
    Zones_InitTracker(&a, 0, 1.0f);
    Zones_InitTracker(&b, 0, 1.0f);
    VECTOR4 left = {-300, 0, 500, 1}, right = {300, 0, 500, 1};
    Zones_UpdateTrackerAt(&a, &left, 1.0f, 0, 5.0f);
    Zones_UpdateTrackerAt(&b, &right, 1.0f, 0, 5.0f);
    for (int32_t i = 0; i < REGION_WEIGHTS; ++i) EXPECT_FLOAT_EQ(a.weights[i], b.weights[i]);
    EXPECT_EQ(a.current, b.current);
    EXPECT_EQ(a.rightSide, 0);
    EXPECT_EQ(b.rightSide, 1);
    // Hysteresis on the side: once right, it holds down to -68.58.
    VECTOR4 nearMiddle = {-60, 0, 500, 1};
    Zones_UpdateTrackerAt(&b, &nearMiddle, 1.0f, 0, 5.1f);
    EXPECT_EQ(b.rightSide, 1);
    // A negative scale flips the point and sets the reversed flag.
    Zones_UpdateTrackerAt(&b, &right, -1.0f, 0, 5.2f);
    EXPECT_EQ(b.reversed, 1);
    EXPECT_EQ(b.rightSide, 0);
}

// The fourth argument selects the full-court regions, here with a point on the negative half.
// Weight 4 must be zero there, and the remaining weights still share out exactly one.
TEST_F(ZonesTest, TrackerFullCourtWeightsSumToOne)
{
    REGION_TRACKER t;
    Zones_InitTracker(&t, 0, 1.0f);
    VECTOR4 p = {200, 0, -600, 1};
    Zones_UpdateTrackerAt(&t, &p, 1.0f, 1, 1.0f);
    float sum = 0.0f;
    for (float w : t.weights) sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_EQ(t.weights[4], 0.0f) << "the full-court set has no region 4";
}

TEST(MoveStateTests, FlagWords)
{
    MOVE_STATE m = {};
    // The word starts as 0x10008173. Replacing the bits under 0x10000070 first leaves 0x8103, and
    // adding 0x10 gives 0x8113; the high bit goes because the new value does not carry it.
    m.moveFlags = 0x10008073u | 0x100u;
    EXPECT_EQ(Mvs_IsFlag1(&m), 1);
    EXPECT_EQ(Mvs_IsFlag2(&m), 1);
    EXPECT_EQ(Mvs_IsNotFlag20(&m), 0);
    EXPECT_EQ(Mvs_GetFlags70(&m), 0x10000070u);
    Mvs_SetFlags70(&m, 0x00000010u | 0x1u);
    EXPECT_EQ(m.moveFlags, 0x8113u) << "only the masked bits change";
    Mvs_ClearFlag8000(&m);
    EXPECT_EQ(m.moveFlags, 0x113u);
}

TEST(MoveStateTests, PlayerAnimatingIsChannelZerosRunningScript)
{
    PLAYER_ACTOR player{};
    player.actor.kind = ACTOR_KIND_PLAYER;
    player.player.slot = 3;
    ANIM_CHANNEL* channel = Anm_GetPlayerChannel(&player.actor, 0);
    ASSERT_NE(channel, nullptr);
    // The actor is local, but its channel is the shared one for player slot 3, so the whole
    // channel is copied here and put back before the slot is changed.
    const ANIM_CHANNEL saved = *channel;
    static const uint32_t kScript[1] = {0};
    channel->script = kScript;
    channel->stateFlags = 0;
    EXPECT_EQ(Actor_IsPlayerAnimating(&player.actor), 1);
    // From here one condition is broken at a time and repaired before the next, so each 0 has a
    // single cause: the halted flag, the actor's kind, then the missing script.
    channel->stateFlags = ANIM_STATE_HALTED;
    EXPECT_EQ(Actor_IsPlayerAnimating(&player.actor), 0) << "halted";
    channel->stateFlags = 0;
    player.actor.kind = ACTOR_KIND_REFEREE;
    EXPECT_EQ(Actor_IsPlayerAnimating(&player.actor), 0) << "not a player";
    player.actor.kind = ACTOR_KIND_PLAYER;
    channel->script = nullptr;
    EXPECT_EQ(Actor_IsPlayerAnimating(&player.actor), 0) << "idle";
    *channel = saved;
    // The slot is changed last because the channel was found through slot 3. Slot 99 has no
    // channel, and a null actor must be answered with 0 rather than read.
    player.player.slot = 99;
    EXPECT_EQ(Actor_IsPlayerAnimating(&player.actor), 0) << "no player slot";
    EXPECT_EQ(Actor_IsPlayerAnimating(nullptr), 0);
}

// Codes 57 to 64 are translated, and 56 and 65 on either side come back unchanged. The side flags
// matter for some codes: 57 gives 45 with the first set and 42 with the second, while 58 gives 44
// and 45.
TEST(AnkleBreakerTokens, MapBySide)
{
    struct Case {
        int32_t code, first, second, out;
    } cases[] = {{57, 1, 0, 45}, {57, 0, 1, 42}, {58, 0, 1, 45}, {58, 1, 0, 44}, {59, 1, 0, 46}, {60, 0, 0, 47},
                 {61, 1, 0, 42}, {62, 0, 0, 43}, {63, 1, 1, 49}, {64, 0, 0, 48}, {56, 1, 1, 56}, {65, 1, 1, 65}};
    for (const Case& c : cases)
        EXPECT_EQ(AnkleBreaker_MapToken(c.code, c.first, c.second), c.out) << "code " << c.code;
}

}  // namespace
