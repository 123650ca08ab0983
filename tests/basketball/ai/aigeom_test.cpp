/*
 * Checks the helpers that score, sort and measure on the court floor: response curves, sorting of
 * scored actors, distances and angles to points and baskets, and plane tests for segments,
 * circles, interception, polygons and lanes. Most inputs are small records and vectors on the
 * stack, with expected values that can be worked out by hand. The team sort is the exception: it
 * uses the shared actor pool and has to leave it empty. The floor is the x-z plane with y as
 * height, and angles count 65536 to the turn, with 0 along +z and 16384 along +x.
 */
#include "basketball/code/ai/aigeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "basketball/code/teamgame.h"
#include "common/code/standins/standin.h"

namespace {

// An actor with the records the distance helpers read, all held as members. The constructor points
// the actor at its own neighbours, so a copy would still refer to the records of the one it was
// copied from; build it in place.
struct FLOOR_ACTOR {
    COURT_ACTOR actor{};
    MOTION_RECORD motion{};
    TEAM_AI_RECORD team{};
    TEAM_GAME_STATE state{};

    FLOOR_ACTOR(float x, float z, int32_t direction = 1)
    {
        actor.kind = ACTOR_KIND_PLAYER;
        actor.motion = &motion;
        // The height of 50 would show in a distance that took y into account, since the points and
        // baskets compared with lie on the floor.
        motion.current.position = VECTOR4{x, 50.0f, z, 1.0f};
        // 1 attacks the basket at +z and -1 the one at -z.
        state.attackDirection = direction;
        team.gameState = &state;
        actor.team = &team;
    }
};

VECTOR4 P(float x, float z) { return VECTOR4{x, 0.0f, z, 1.0f}; }

TEST(ResponseCurves, EndValuesHoldAndTheMiddleKnotBelongsToTheSecondSegment)
{
    // Three x knots come first, then their three values. At 5 the first segment gives 1 + (3 - 1)
    // * 0.5 = 2, and at 15 the second gives 3 + (-1 - 3) * 0.5 = 1. Outside 0 to 20 the end values
    // hold.
    const RESPONSE_CURVE c{0.0f, 10.0f, 20.0f, 1.0f, 3.0f, -1.0f};
    struct CASE {
        float x, y;
    } cases[] = {{-5.0f, 1.0f}, {0.0f, 1.0f}, {5.0f, 2.0f}, {10.0f, 3.0f}, {15.0f, 1.0f}, {20.0f, -1.0f}, {99.0f, -1.0f}};
    for (const CASE& k : cases) EXPECT_FLOAT_EQ(AI_EvalCurve(&c, k.x), k.y) << "x " << k.x;
    // Start and end in x, then the values there: 3 is halfway from 2 to 4, so the result is
    // halfway from 10 to 0.
    const RESPONSE_RAMP r{2.0f, 4.0f, 10.0f, 0.0f};
    EXPECT_FLOAT_EQ(AI_EvalRamp(&r, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(AI_EvalRamp(&r, 3.0f), 5.0f);
    EXPECT_FLOAT_EQ(AI_EvalRamp(&r, 9.0f), 0.0f);
}

TEST(ExchangeSort, AscendingAndDescendingAreStableForEqualScores)
{
    COURT_ACTOR a{}, b{}, c{};
    SCORED_ACTOR pairs[3] = {{&a, 2.0f}, {&b, 1.0f}, {&c, 2.0f}};
    AI_SortScoredActors(pairs, 3);
    EXPECT_EQ(pairs[0].actor, &b);
    EXPECT_EQ(pairs[1].actor, &a) << "the earlier of the equal scores stays first";
    EXPECT_EQ(pairs[2].actor, &c);
    // Starts from the order b, a, c left by the first sort. The equal scores a and c keep the
    // order they have in the array, so a reversed copy of the ascending result, c, a, b, would be
    // wrong.
    AI_SortScoredActorsDesc(pairs, 3);
    EXPECT_EQ(pairs[0].actor, &a);
    EXPECT_EQ(pairs[1].actor, &c);
    EXPECT_EQ(pairs[2].actor, &b);
    AI_SortScoredActors(pairs, 1);  // nothing to do below two
    EXPECT_EQ(pairs[0].actor, &a);
}

// Reads through the motion record without a check, so each player needs one before the sort is
// called.
float ScoreByX(COURT_ACTOR* actor) { return actor->motion->current.position.x; }

TEST(ExchangeSort, TeamPlayersAreScoredInListOrderThenSorted)
{
    StandIn_Reset();
    Actor_ClearAllActors();
    Actor_CreatePlayers(10, 0);
    // Needs the ten players to exist already, as it is the home record's list of five that the
    // loop below walks.
    TeamAI_SetUpRecords(5, 0, 5, 0);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    MOTION_RECORD motions[5]{};
    const float xs[5] = {30.0f, -10.0f, 50.0f, 0.0f, 20.0f};
    int32_t i = 0;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++i) {
        motions[i].current.position = P(xs[i], 0.0f);
        // The motion records are locals while the pool's actors outlive this function, which is
        // why the pointers are taken back before the end.
        a->motion = &motions[i];
    }
    SCORED_ACTOR pairs[5];
    ASSERT_EQ(AI_SortTeamPlayersBy(pairs, home, ScoreByX), 5);
    // Comparing neighbours is enough to prove the whole order, here -10, 0, 20, 30, 50.
    for (int32_t k = 1; k < 5; ++k) EXPECT_LE(pairs[k - 1].score, pairs[k].score);
    ASSERT_EQ(AI_SortTeamPlayersByDesc(pairs, home, ScoreByX), 5);
    EXPECT_FLOAT_EQ(pairs[0].score, 50.0f);
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) a->motion = nullptr;
    Actor_ClearAllActors();
}

TEST(BasketDistances, FollowTheAttackDirectionAndIgnoreHeight)
{
    FLOOR_ACTOR home(0.0f, 1000.0f, 1), away(0.0f, 1000.0f, -1);
    // The baskets lie at z = 1272.54 and -1272.54. From z = 1000 that is 272.54 to the near one
    // and 2272.54 to the far one, and the direction decides which of them is attacked.
    EXPECT_FLOAT_EQ(AI_GetDistToAttackBasket(&home.actor), 272.54f);
    EXPECT_FLOAT_EQ(AI_GetDistToOwnBasket(&home.actor), 2272.54f);
    EXPECT_FLOAT_EQ(AI_GetDistToAttackBasket(&away.actor), 2272.54f);
    // Away defends the basket at +z, so the short distance is to its own one. The square is about
    // 74278, so a little float rounding is allowed for.
    EXPECT_NEAR(AI_GetDistSqToOwnBasket(&away.actor), 272.54f * 272.54f, 0.1f);
    VECTOR4 basket;
    // The 1 asks for the attacked basket, which for away is the one at -z.
    AI_GetBasketFloorPoint(&basket, &away.actor, 1);
    EXPECT_FLOAT_EQ(basket.z, -1272.54f);
    EXPECT_FLOAT_EQ(basket.w, 1.0f);
    // Either flag alone gives a fixed distance far larger than those above, so such an actor loses
    // a search for the nearest one. The squared form returns the square of the same number, which
    // keeps both forms comparable.
    for (uint32_t flag : {ACTOR_HIDDEN, ACTOR_SET_ASIDE}) {
        home.actor.flags = flag;
        EXPECT_FLOAT_EQ(AI_GetDistToAttackBasket(&home.actor), 15240.0f) << "whatever the position";
        EXPECT_FLOAT_EQ(AI_GetDistSqToOwnBasket(&home.actor), 15240.0f * 15240.0f);
    }
}

TEST(ActorGeometry, DistancesAnglesAndVectorsOnTheFloor)
{
    FLOOR_ACTOR a(100.0f, 100.0f), b(400.0f, 500.0f);
    const VECTOR4 p = P(100.0f, 200.0f);
    // Offsets of 300 and 400 make a 3-4-5 triangle, so the distance is exactly 500.
    EXPECT_FLOAT_EQ(AI_GetDistActorToActor(&a.actor, &b.actor), 500.0f);
    EXPECT_FLOAT_EQ(AI_GetDistSqActorToActor(&a.actor, &b.actor), 250000.0f);
    EXPECT_FLOAT_EQ(AI_GetDistActorToPoint(&a.actor, &p), 100.0f);
    EXPECT_EQ(AI_GetAngleActorToPoint(&a.actor, &p), 0) << "along +z";
    // Straight back is half a turn, which may come out as 32768 or -32768, so the sign is dropped.
    EXPECT_EQ(std::abs(AI_GetAnglePointToActor(&p, &a.actor)), 32768);
    const VECTOR4 east = P(200.0f, 100.0f);
    EXPECT_EQ(AI_GetAngleActorToPoint(&a.actor, &east), 16384) << "along +x";
    VECTOR4 v;
    AI_GetVectorActorToActor(&a.actor, &b.actor, &v);
    EXPECT_FLOAT_EQ(v.x, 300.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 400.0f);
    EXPECT_FLOAT_EQ(v.w, 0.0f);
    a.motion.current.velocity = VECTOR4{3.0f, 9.0f, 4.0f, 0.0f};
    // 3 * 3 + 4 * 4 = 25: the vertical speed of 9 is left out.
    EXPECT_FLOAT_EQ(AI_GetSpeedSq(&a.actor), 25.0f);
    float d;
    ANGLE16 angle;
    EXPECT_EQ(AI_GetDistAngleToPoint(&a.actor, &east, &d, &angle), 16384);
    EXPECT_FLOAT_EQ(d, 100.0f);
}

TEST(Vectors, RotationLerpScaleAndPerpendicular)
{
    const VECTOR4 z{0.0f, 7.0f, 10.0f, 1.0f};
    VECTOR4 out;
    // Only x and z turn. The height passes through, and w comes out as 0 although the input has 1,
    // so the result is a direction and not a point.
    AI_RotateVector(16384, &z, &out);
    EXPECT_NEAR(out.x, 10.0f, 1e-4f) << "a quarter turn takes +z to +x";
    EXPECT_NEAR(out.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out.y, 7.0f);
    EXPECT_FLOAT_EQ(out.w, 0.0f);
    AI_VectorFromAngle(16384, &out, 3.0f);
    EXPECT_NEAR(out.x, 3.0f, 1e-5f);
    const VECTOR4 a{0, 0, 0, 0}, b{10, 20, 30, 40};
    AI_LerpVector(&a, &b, 0.5f, &out);
    // The blend covers w as well: halfway from 0 to 40 is 20.
    EXPECT_FLOAT_EQ(out.w, 20.0f);
    AI_ScaleVector(&out, &b, 2.0f);
    EXPECT_FLOAT_EQ(out.z, 60.0f);
    // Scaling does not carry w along: 40 * 2 would be 80, but the result is set to 1.
    EXPECT_FLOAT_EQ(out.w, 1.0f);
    const VECTOR4 p0 = P(0, 0), p1 = P(0, 10);
    // The last argument picks the side. For a line along +z, 1 gives -x and 0 gives +x, and the
    // length of 10 is kept.
    AI_PerpendicularXZ(&out, &p0, &p1, 1);
    EXPECT_FLOAT_EQ(out.x, -10.0f);
    AI_PerpendicularXZ(&out, &p0, &p1, 0);
    EXPECT_FLOAT_EQ(out.x, 10.0f);
}

TEST(PlaneGeometry, SegmentsCrossTouchOrRunParallel)
{
    VECTOR4 out;
    const VECTOR4 a = P(0, 0), b = P(10, 10), c = P(0, 10), d = P(10, 0);
    ASSERT_EQ(AI_IntersectSegments(&out, &a, &b, &c, &d), 1);
    EXPECT_FLOAT_EQ(out.x, 5.0f);
    EXPECT_FLOAT_EQ(out.z, 5.0f);
    // The second segment starts where the first one ends, so the ends count as part of a segment.
    const VECTOR4 e = P(10, 10), f = P(20, 0);
    EXPECT_EQ(AI_IntersectSegments(&out, &a, &b, &e, &f), 1) << "touching at an end point";
    const VECTOR4 g = P(0, 1), h = P(10, 11);
    EXPECT_EQ(AI_IntersectSegments(&out, &a, &b, &g, &h), 0) << "parallel";
    // The lines through these segments do meet, at (15, -5), but that lies beyond both of them. It
    // is the limits of the segments that must turn this away, not parallel lines.
    const VECTOR4 i = P(20, 0), j = P(30, 10);
    EXPECT_EQ(AI_IntersectSegments(&out, &c, &d, &i, &j), 0) << "apart";
}

TEST(PlaneGeometry, ClosestPointAndSignedDistance)
{
    VECTOR4 out;
    const VECTOR4 a = P(0, 0), b = P(10, 0);
    const VECTOR4 mid = P(4, 5), before = P(-3, 2), after = P(15, 2);
    // The result is 1 when the foot of the perpendicular falls within the segment. Otherwise it is
    // 0, and the point is still written, clamped to the nearer end: x = -3 gives 0 and x = 15
    // gives 10.
    EXPECT_EQ(AI_ClosestPointOnSegment(&out, &mid, &a, &b), 1);
    EXPECT_FLOAT_EQ(out.x, 4.0f);
    EXPECT_EQ(AI_ClosestPointOnSegment(&out, &before, &a, &b), 0);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    EXPECT_EQ(AI_ClosestPointOnSegment(&out, &after, &a, &b), 0);
    EXPECT_FLOAT_EQ(out.x, 10.0f);
    const VECTOR4 below = P(4, -5);
    // For a line running along +x the side towards +z counts as positive.
    EXPECT_FLOAT_EQ(AI_SignedDistToLine(&mid, &a, &b), 5.0f);
    EXPECT_FLOAT_EQ(AI_SignedDistToLine(&below, &a, &b), -5.0f);
}

TEST(PlaneGeometry, RayAndCircle)
{
    const VECTOR4 centre = P(0, 0), start = P(-20, 0), end = P(20, 0);
    float nearT = 0, farT = 0;
    ASSERT_EQ(AI_IntersectRayCircle(&centre, &start, 10.0f, &end, &nearT, &farT), 1);
    // The times are fractions of the way from start to end. The circle is entered at x = -10, 10
    // of 40 units along, and left at x = 10, 30 of 40 along.
    EXPECT_FLOAT_EQ(nearT, 0.25f);
    EXPECT_FLOAT_EQ(farT, 0.75f);
    const VECTOR4 s2 = P(-20, 10), e2 = P(20, 10);
    ASSERT_EQ(AI_IntersectRayCircle(&centre, &s2, 10.0f, &e2, &nearT, &farT), 1) << "tangent";
    EXPECT_FLOAT_EQ(nearT, farT);
    const VECTOR4 s3 = P(-20, 30), e3 = P(20, 30);
    EXPECT_EQ(AI_IntersectRayCircle(&centre, &s3, 10.0f, &e3, &nearT, &farT), 0);
    // Start and end are the same point, so there is no length to divide by, and the call must
    // report no hit.
    EXPECT_EQ(AI_IntersectRayCircle(&centre, &s3, 10.0f, &s3, &nearT, &farT), 0) << "no direction, off the circle";
}

TEST(PlaneGeometry, InterceptTime)
{
    VECTOR4 point;
    float t = -1.0f;
    const VECTOR4 origin = P(0, 0), still = {0, 0, 0, 0}, chaser = P(0, 300);
    ASSERT_EQ(AI_InterceptTime(&origin, &still, &chaser, 100.0f, &point, &t), 1);
    // The target stands still 300 away, and at a speed of 100 that takes 3 seconds.
    EXPECT_FLOAT_EQ(t, 3.0f);
    // A slower chaser behind a target running away never catches it.
    const VECTOR4 away = {0, 0, -200, 0};
    EXPECT_EQ(AI_InterceptTime(&origin, &away, &chaser, 100.0f, &point, &t), 0);
    // Equally fast: the linear case. Running at the chaser they meet halfway.
    const VECTOR4 toward = {0, 0, 100, 0};
    // With equal speeds the squared term of the equation drops out, so it cannot be solved as a
    // quadratic. The gap of 300 closes at 100 + 100, which gives 1.5 seconds, and by then the
    // target has run 150.
    ASSERT_EQ(AI_InterceptTime(&origin, &toward, &chaser, 100.0f, &point, &t), 1);
    EXPECT_FLOAT_EQ(t, 1.5f);
    EXPECT_FLOAT_EQ(point.z, 150.0f);
    EXPECT_FLOAT_EQ(point.w, 1.0f);
    // Equally fast, target running square to the line between them: no meeting, not t = 0.
    const VECTOR4 across = {100, 0, 0, 0};
    // Here the linear term is zero as well, leaving nothing to solve for the time.
    EXPECT_EQ(AI_InterceptTime(&origin, &across, &chaser, 100.0f, &point, &t), 0);
    // Equally fast, running away: no meeting.
    const VECTOR4 fleeing = {0, 0, -100, 0};
    EXPECT_EQ(AI_InterceptTime(&origin, &fleeing, &chaser, 100.0f, &point, &t), 0);
    // The returned time includes the delay. In the first second the target runs to z = 100 while
    // the chaser waits, and the remaining 200 close at 200 a second, so they meet after 2 seconds
    // at z = 200.
    ASSERT_EQ(AI_InterceptTimeDelayed(&origin, &toward, &chaser, 100.0f, 1.0f, &point, &t), 1);
    EXPECT_FLOAT_EQ(t, 2.0f) << "one second of delay, then a second to meet";
    EXPECT_FLOAT_EQ(point.z, 200.0f);
}

TEST(PlaneGeometry, ConvexPolygonCountsEdgesInsideEitherWinding)
{
    std::vector<VECTOR4> square = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    std::vector<VECTOR4> reversed(square.rbegin(), square.rend());
    // A point on an edge or at a corner counts as inside. The corner lies on two edges at once, so
    // a strict test on either of them would lose it.
    const VECTOR4 inside = P(5, 5), outside = P(15, 5), onEdge = P(5, 0), corner = P(10, 10);
    for (const std::vector<VECTOR4>* poly : {&square, &reversed}) {
        EXPECT_EQ(AI_PointInConvexPolygon(&inside, poly->data(), 4), 1);
        EXPECT_EQ(AI_PointInConvexPolygon(&outside, poly->data(), 4), 0);
        EXPECT_EQ(AI_PointInConvexPolygon(&onEdge, poly->data(), 4), 1);
        EXPECT_EQ(AI_PointInConvexPolygon(&corner, poly->data(), 4), 1);
    }
}

TEST(PlaneGeometry, CorridorAroundALane)
{
    VECTOR4 corners[4], u;
    const VECTOR4 a{0, 80, 0, 0}, b{0, 80, 100, 0};
    // Half-widths of 10 at a and 20 at b, then 5 of extra length behind a and 7 beyond b. The
    // corners go round from the -x side at a, by way of b, to the +x side at a, and are laid on
    // the floor although both ends have a height of 80.
    AI_BuildCorridor(corners, &a, &b, 10.0f, 20.0f, 5.0f, 7.0f, &u);
    EXPECT_FLOAT_EQ(u.z, 1.0f);
    EXPECT_FLOAT_EQ(corners[0].x, -10.0f);
    EXPECT_FLOAT_EQ(corners[0].z, -5.0f);
    EXPECT_FLOAT_EQ(corners[1].x, -20.0f);
    EXPECT_FLOAT_EQ(corners[1].z, 107.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 20.0f);
    EXPECT_FLOAT_EQ(corners[3].x, 10.0f);
    EXPECT_FLOAT_EQ(corners[3].y, 0.0f);
    EXPECT_FLOAT_EQ(corners[3].w, 1.0f);
    // The width grows along the lane, so the same x = 15 is inside at one end and outside at the
    // other. At z = 100 the half-width is 10 + 10 * 105 / 112, about 19.4, while at z = 0 it is
    // about 10.4.
    const VECTOR4 in = P(15, 100), out = P(15, 0);
    EXPECT_EQ(AI_PointInConvexPolygon(&in, corners, 4), 1);
    EXPECT_EQ(AI_PointInConvexPolygon(&out, corners, 4), 0);
}

// The floor lane from a point along a unit direction: ahead of the origin and within its
// half-width, which widens with the distance along and scales with the width factor.
TEST(PlaneGeometry, LaneTestAlongADirection)
{
    const VECTOR4 origin = P(100, 0), along{0.0f, 0.0f, 1.0f, 0.0f};
    struct CASE {
        float x, z, factor;
        int32_t in;
        float offset, distance;
    };
    // The half-width of the lane 400 along, for a width factor of 1. The cases step one unit to
    // either side of it.
    const float w400 = GEOM_LANE_HALF_WIDTH + GEOM_LANE_WIDENING * 400.0f;
    const CASE kCases[] = {
        {100, 400, 1.0f, 1, 0, 400},
        {100 + w400 - 1, 400, 1.0f, 1, w400 - 1, 400},     // just inside the widened edge
        {100 + w400 + 1, 400, 1.0f, 0, w400 + 1, 400},     // just outside it
        {100 + w400 + 1, 400, 1.2f, 1, w400 + 1, 400},     // a wider lane takes it
        {100 - 50, 10, 1.0f, 1, -50, 10},                  // near the origin, to the left
        {100, -30, 1.0f, 0, 0, -30},                       // behind the origin
    };
    for (const CASE& c : kCases) {
        const VECTOR4 p = P(c.x, c.z);
        float offset = -1.0f, distance = -1.0f;
        // Offset and distance are checked for the points outside the lane too, so they must be
        // written even when the answer is 0. The offset is signed, with +x positive for this
        // direction.
        EXPECT_EQ(Geom_LaneTest(&origin, &along, &p, c.factor, &offset, &distance), c.in) << c.x << "," << c.z;
        EXPECT_NEAR(offset, c.offset, 1e-3f);
        EXPECT_NEAR(distance, c.distance, 1e-3f);
    }
    // A null point is answered with 0, here with null outputs as well.
    EXPECT_EQ(Geom_LaneTest(&origin, &along, nullptr, 1.0f, nullptr, nullptr), 0);
}

}  // namespace
