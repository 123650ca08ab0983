/*
 * Checks how five attackers are dealt out over numbered floor spots, from mirrored spot tables up
 * to whole formations. The tests share a fixture that builds a game, levels the ratings and seeds
 * the random generator; they place actors, call a builder and read the result from a
 * FLOOR_SPOT_SET. The set carries two masks: openSpots shrinks with crowding and full sides, while
 * freeSpots, after a plain assignment, loses the taken spot. Spot coordinates depend on the attack
 * direction, so that must be set before an actor is placed at a spot or a point is read back.
 */
#include "basketball/code/floorspot.h"

#include <gtest/gtest.h>

#include <set>

#include "basketball/code/ai/actormotion.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/scripted_game.h"

namespace {

// n must lie in 0 to 31, as a shift by a negative count or by the full width is undefined.
uint32_t Bit(int32_t n) { return 1u << n; }

// Five attackers of the home side (player ids 1-5) on the floor, home attacking +z unless a test
// turns the direction.
class FloorSpots : public ::testing::Test, public StatsGame {
protected:
    // The base set-up has to come first, because Attacker looks players up in the game it builds.
    // Equal ratings and a common position at the centre mean that a test has to change just what
    // it is about.
    void SetUp() override
    {
        StatsGame::SetUp();
        Motion_InitRecords(0);
        FloorSpot_InitMirrorTables();
        for (int32_t n = 0; n < 5; ++n) {
            SetRatings(Attacker(n + 1), 60, 60, 60);
            Place(Attacker(n + 1), 0.0f, 0.0f);
        }
        // Formations draw at random, so a fixed seed makes the draws of a test repeat from run to
        // run.
        Rand_GlobalSeed(7);
    }
    void TearDown() override { StatsGame::TearDown(); }

    TEAM_AI_RECORD* Offence() { return Side(0); }
    COURT_ACTOR* Attacker(int32_t id) { return TeamAI_FindPlayerById(Offence(), id); }
    void Place(COURT_ACTOR* a, float x, float z) { a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    // Takes the point from Court_GetSpot under the direction in force now; a later SetDirection
    // leaves the actor where he stands, which is then a different spot.
    void PlaceAtSpot(COURT_ACTOR* a, int32_t spot)
    {
        VECTOR4 p;
        Court_GetSpot(&p, spot);
        Place(a, p.x, p.z);
    }
    // Effective ratings of rating ids 35, 36 and 37 (slots 27-29) as the formations read them;
    // 0 leaves the slot to be computed from the roster byte (0 for these test players).
    void SetRatings(COURT_ACTOR* a, int32_t r35, int32_t r36, int32_t r37)
    {
        PLAYER_GAME_RECORD* rec = Actor_GetGamePlayer(a);
        rec->ratingCache[27] = r35;
        rec->ratingCache[28] = r36;
        rec->ratingCache[29] = r37;
    }
    // Takes 1 or -1. It changes the home team's record, which is where the spot lookup gets its
    // sign.
    void SetDirection(int32_t d)
    {
        TeamGame_GetHome()->attackDirection = d;
    }
    // The spot whose court point the attacker was given.
    int32_t SpotOf(const FLOOR_SPOT_SET& set, int32_t id)
    {
        // Works backwards by comparing exact x and z with each spot's point, so the direction must
        // still be the one the set was built under. Player ids start at 1 and points at 0, hence
        // id - 1. The result is -1 when no spot matches.
        for (int32_t s = 0; s < FLOOR_SPOT_COUNT; ++s) {
            VECTOR4 p;
            Court_GetSpot(&p, s);
            const VECTOR4& q = set.points[id - 1];
            if (p.x == q.x && p.z == q.z) return s;
        }
        return -1;
    }
    // Bit id - 1 of placed belongs to player id, so ids 1 to 5 make 0x1F. The std::set drops
    // duplicates, so a shared spot shows as a size below 5.
    void ExpectEveryonePlacedApart(const FLOOR_SPOT_SET& set)
    {
        EXPECT_EQ(set.placed, 0x1Fu) << "every attacker of the side has a spot";
        std::set<int32_t> spots;
        for (int32_t id = 1; id <= 5; ++id) spots.insert(SpotOf(set, id));
        EXPECT_EQ(spots.size(), 5u) << "no two attackers share a spot";
    }
};

// The lookup multiplies both x and z by the direction and returns that direction. Spot 5 is (720,
// 1272) when attacking +z, so it becomes (-720, -1272) at -1: a half turn about the centre, not a
// reflection.
TEST_F(FloorSpots, SpotPointsFollowTheAttackDirection)
{
    VECTOR4 p;
    EXPECT_EQ(Court_GetSpot(&p, 19), 1);
    EXPECT_FLOAT_EQ(p.x, 250.0f);
    EXPECT_FLOAT_EQ(p.z, 900.0f);
    SetDirection(-1);
    EXPECT_EQ(Court_GetSpot(&p, 5), -1);
    EXPECT_FLOAT_EQ(p.x, -720.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -1272.0f);
    EXPECT_FLOAT_EQ(p.w, 1.0f);
    // Valid indices end at 20, so 21 is the first one past the table.
    for (int32_t bad : {-1, 21, 1000}) {
        Court_GetSpot(&p, bad);
        EXPECT_EQ(p.x, 0.0f) << "index " << bad << " reads spot 0";
        EXPECT_EQ(p.z, 0.0f);
    }
}

// Spots 0 to 4 lie on the middle line and map to themselves. From 5 on they come in pairs, odd on
// +x and the next even number on -x, so 5 and 6 swap. Numbers outside the table come back
// unchanged.
TEST_F(FloorSpots, MirroringSwapsTheSidesAndKeepsTheMiddle)
{
    const int32_t cases[][2] = {{3, 3}, {4, 4}, {0, 0}, {5, 6}, {6, 5}, {19, 20}, {20, 19}, {21, 21}, {-3, -3}};
    for (const auto& c : cases) EXPECT_EQ(FloorSpot_Mirror(c[0]), c[1]) << "spot " << c[0];
    EXPECT_EQ(FloorSpot_MirrorMask(FLOOR_SPOT_PLUS_SIDE), static_cast<uint32_t>(FLOOR_SPOT_MINUS_SIDE));
    EXPECT_EQ(FloorSpot_MirrorMask(0xFFE0001Fu), 0xFFE0001Fu) << "bits 0-4 and 21-31 stay";
    // 9 goes to 10, 14 goes to 13 and 2 stays, being a middle spot.
    EXPECT_EQ(FloorSpot_MirrorMask(Bit(9) | Bit(14) | Bit(2)), Bit(10) | Bit(13) | Bit(2));
    // Mirroring twice must give the mask back, including the bits that stand for no spot.
    for (uint32_t m : {0x12345678u, 0xDEADBEEFu}) EXPECT_EQ(FloorSpot_MirrorMask(FloorSpot_MirrorMask(m)), m);
}

// The even rows are derived from the odd ones by FloorSpot_InitMirrorTables, so they are right
// only after it has run; the fixture does that. Row 18 holds 14 and 20, which means row 17 holds
// 13 and 19.
TEST_F(FloorSpots, EvenCrowdingRowsMirrorTheOddOnes)
{
    EXPECT_EQ(FloorSpot_GetNeighbourMask(18), Bit(14) | Bit(20));
    EXPECT_EQ(FloorSpot_GetExtendedMask(18), Bit(6) | Bit(8) | Bit(14) | Bit(16) | Bit(17) | Bit(19));
    for (int32_t s = 6; s <= 20; s += 2) {
        EXPECT_EQ(FloorSpot_GetNeighbourMask(s), FloorSpot_MirrorMask(FloorSpot_GetNeighbourMask(s - 1))) << s;
        EXPECT_EQ(FloorSpot_GetExtendedMask(s), FloorSpot_MirrorMask(FloorSpot_GetExtendedMask(s - 1))) << s;
    }
    // SetUp has already built the tables once, so this is a second build over finished rows.
    const uint32_t before = FloorSpot_GetExtendedMask(20);
    FloorSpot_InitMirrorTables();
    EXPECT_EQ(FloorSpot_GetExtendedMask(20), before) << "the rebuild is idempotent";
    EXPECT_EQ(FloorSpot_GetNeighbourMask(21), 0u);
    EXPECT_EQ(FloorSpot_GetNeighbourMask(-1), 0u);
    EXPECT_EQ(FloorSpot_GetPostMask(), Bit(17) | Bit(18) | Bit(19) | Bit(20));
    EXPECT_EQ(FloorSpot_GetPerimeterMask(), 0x1FE8u);
}

// Spot 9 has 7, 11 and 15 as neighbours and 19 as an extended spot. A plain assignment leaves 19
// open, while a strict one takes all five out of both masks. Reset starts from 0xFFFFFFF8, so the
// middle spots 0 to 2 are not on offer.
TEST_F(FloorSpots, StrictAssignmentClosesTheExtendedSpotsToo)
{
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    EXPECT_EQ(set.openSpots, 0xFFFFFFF8u);
    EXPECT_EQ(set.freeSpots, 0xFFFFFFF8u);
    FloorSpot_Assign(&set, Attacker(2), 9, 0);
    EXPECT_EQ(set.placed, 0x2u);
    EXPECT_EQ(SpotOf(set, 2), 9);
    EXPECT_EQ(set.openSpots & (Bit(7) | Bit(9) | Bit(11) | Bit(15) | Bit(19)), Bit(19)) << "non-strict: spot and neighbours";
    EXPECT_EQ(set.freeSpots & (Bit(7) | Bit(9) | Bit(11)), Bit(7) | Bit(11)) << "non-strict frees only the spot";
    // The set must be reset between the two assignments, or the second would start with spots
    // already closed.
    FloorSpot_Reset(&set);
    FloorSpot_Assign(&set, Attacker(2), 9, 1);
    const uint32_t closed = Bit(7) | Bit(9) | Bit(11) | Bit(15) | Bit(19);
    EXPECT_EQ(set.openSpots & closed, 0u);
    EXPECT_EQ(set.freeSpots & closed, 0u);
    EXPECT_EQ(set.plusCount, 1);
    EXPECT_EQ(set.minusCount, 0);
}

// Sides are counted by spot, not by where the players stand: 5, 9 and 19 are odd and so count as
// +x. The limit acts on openSpots alone, which leaves freeSpots as the fallback once a side is
// full.
TEST_F(FloorSpots, AThirdAttackerOnOneSideClosesThatSide)
{
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    FloorSpot_Assign(&set, Attacker(1), 5, 0);
    FloorSpot_Assign(&set, Attacker(2), 9, 0);
    EXPECT_NE(set.openSpots & FLOOR_SPOT_PLUS_SIDE, 0u) << "two on a side leave it open";
    FloorSpot_Assign(&set, Attacker(3), 19, 0);
    EXPECT_EQ(set.plusCount, 3);
    EXPECT_EQ(set.openSpots & FLOOR_SPOT_PLUS_SIDE, 0u) << "the third closes every +x spot";
    EXPECT_EQ(set.openSpots & FLOOR_SPOT_MINUS_SIDE, static_cast<uint32_t>(FLOOR_SPOT_MINUS_SIDE));
    EXPECT_NE(set.freeSpots & Bit(17), 0u) << "the side's spots are still free";
    // A fourth attacker standing at spot 17 finds it only through the free mask.
    PlaceAtSpot(Attacker(4), 17);
    int32_t spot = -1;
    ASSERT_EQ(FloorSpot_FindNearestForPlayer(Attacker(4), &spot, set.openSpots, 0), 1);
    // Spot 17 is the nearest but closed, so the answer has to be a spot outside the +x mask.
    EXPECT_TRUE(Bit(spot) & ~FLOOR_SPOT_PLUS_SIDE);
    ASSERT_EQ(FloorSpot_FindNearestForPlayer(Attacker(4), &spot, set.freeSpots, 0), 1);
    EXPECT_EQ(spot, 17);
}

// Spots 5 and 6 lie at x = 720 and -720, so a point at x = 0 on their line is 720 from both. The
// lower number must win, or the choice would hang on the search order.
TEST_F(FloorSpots, SearchesBreakTiesToTheLowerSpotAndFindNothingInAnEmptyMask)
{
    Place(Attacker(1), 0.0f, 1272.0f);  // as far from spot 5 as from spot 6
    EXPECT_EQ(FloorSpot_FindNearest(Attacker(1), Bit(5) | Bit(6)), 5);
    const VECTOR4 p = {0.0f, 0.0f, 1272.0f, 1.0f};
    EXPECT_EQ(FloorSpot_FindNearestToPoint(&p, Bit(6) | Bit(5)), 5);
    EXPECT_EQ(FloorSpot_FindNearestToPoint(&p, Bit(2) | Bit(17)), 2);
    int32_t spot = -1;
    // The return value tells whether a spot was found; the output is written as 0 even on failure,
    // so callers have to test the return value and not the spot.
    EXPECT_EQ(FloorSpot_FindNearestForPlayer(Attacker(1), &spot, 0u, 0), 0);
    EXPECT_EQ(spot, 0);
    EXPECT_EQ(FloorSpot_FindNearestForPlayer(Attacker(1), &spot, 0xFFE00000u, 1), 0) << "bits past 20 are never searched";
    EXPECT_EQ(FloorSpot_FindNearestToPoint(&p, 0xFFE00000u), 0);
}

// The last argument switches the restrictions on. Rating 37 below 10 bars the perimeter, and
// player id 3 is barred from spot 4 and the posts whatever his ratings are.
TEST_F(FloorSpots, RestrictedSearchKeepsPoorShootersInsideAndGuardsOutOfThePost)
{
    const uint32_t outside = 0x1FE8u, post = Bit(4) | FLOOR_SPOT_POST;
    SetRatings(Attacker(5), 60, 60, 9);
    // Standing on each spot in turn makes every barred spot the nearest choice once, so a hole in
    // the restriction would show.
    for (int32_t at = 0; at < FLOOR_SPOT_COUNT; ++at) {
        PlaceAtSpot(Attacker(5), at);
        int32_t spot = -1;
        ASSERT_EQ(FloorSpot_FindNearestForPlayer(Attacker(5), &spot, FLOOR_SPOT_ALL, 1), 1);
        EXPECT_EQ(Bit(spot) & outside, 0u) << "rating 9 standing at spot " << at << " was given " << spot;
        PlaceAtSpot(Attacker(3), at);
        ASSERT_EQ(FloorSpot_FindNearestForPlayer(Attacker(3), &spot, FLOOR_SPOT_ALL, 1), 1);
        EXPECT_EQ(Bit(spot) & post, 0u) << "player id 3 standing at spot " << at << " was given " << spot;
    }
    // 10 is the first rating that passes. Spot 9 belongs to the perimeter mask, so getting it back
    // proves that the bar is lifted.
    SetRatings(Attacker(5), 60, 60, 10);
    PlaceAtSpot(Attacker(5), 9);
    EXPECT_EQ(FloorSpot_FindNearest(Attacker(5), FLOOR_SPOT_ALL), 9);
    int32_t spot = -1;
    FloorSpot_FindNearestForPlayer(Attacker(5), &spot, FLOOR_SPOT_ALL, 1);
    EXPECT_EQ(spot, 9) << "rating 10 may play outside";
}

// Placement is recorded by player id, so an actor without one has no bit or point to use. A null
// actor and spots outside 0 to 20 must likewise leave masks and counts untouched.
TEST_F(FloorSpots, AnAttackerWithoutAPlayerIdIsNeverPlaced)
{
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    COURT_ACTOR* bench = Actor_GetPoolBench(0);
    ASSERT_NE(bench, nullptr);
    FloorSpot_Assign(&set, bench, 9, 1);
    FloorSpot_Assign(&set, nullptr, 9, 1);
    FloorSpot_Assign(&set, Attacker(1), 21, 1);
    FloorSpot_Assign(&set, Attacker(1), -1, 0);
    EXPECT_EQ(set.placed, 0u);
    EXPECT_EQ(set.openSpots, 0xFFFFFFF8u);
    EXPECT_EQ(set.plusCount, 0);
    // A zeroed record stands for a side with no players; it and a null side must both end without
    // a placement.
    TEAM_AI_RECORD empty{};
    FloorSpot_FillRest(&set, &empty);
    FloorSpot_FillRest(&set, nullptr);
    EXPECT_EQ(set.placed, 0u) << "an empty side list gives nothing";
}

// Attacker 4's rating 37 of 5 is under the limit of 10, so he needs an inside spot, while the
// others must still end up on spots of their own.
TEST_F(FloorSpots, FillRestSendsThePoorestShooterInsideAndSpreadsTheRest)
{
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    SetRatings(Attacker(4), 60, 60, 5);
    const float xs[5] = {-300.0f, 200.0f, 400.0f, 100.0f, 600.0f};
    for (int32_t id = 1; id <= 5; ++id) Place(Attacker(id), xs[id - 1], 700.0f);
    FloorSpot_FillRest(&set, Offence());
    ExpectEveryonePlacedApart(set);
    EXPECT_NE(Bit(SpotOf(set, 4)) & FLOOR_SPOT_INSIDE, 0u) << "rating 5 goes inside";
}

TEST_F(FloorSpots, HandlerFormationGivesThePerimeterDrawAndEveryoneASpot)
{
    const uint32_t draw = Bit(9) | Bit(11) | Bit(3) | Bit(10) | Bit(12);
    std::set<int32_t> seen;
    // The handler's spot is drawn from 3, 9, 10, 11 and 12. Seeding anew in each round gives 40
    // separate draws, enough for these seeds to bring up all five.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Rand_GlobalSeed(seed);
        FLOOR_SPOT_SET set;
        FloorSpot_BuildForHandler(&set, Offence(), Attacker(1));
        const int32_t s = SpotOf(set, 1);
        EXPECT_NE(Bit(s) & draw, 0u) << "seed " << seed;
        seen.insert(s);
        ExpectEveryonePlacedApart(set);
    }
    EXPECT_EQ(seen.size(), 5u) << "all five perimeter spots come up";
}

// Both ratings at 0 give p = 0, which rules out the high posts. The side remains a draw, so the
// handler is checked against the side that came up: 18 on -x pairs with 10, and 17 on +x with 9.
TEST_F(FloorSpots, ScreenerWithoutScreenRatingsTakesTheLowPost)
{
    SetRatings(Attacker(4), 0, 0, 60);
    // A 0 in the cache means "compute it", so the getters are asked first to make sure that the
    // computed value is 0 as well.
    ASSERT_EQ(AI_GetRating27(Actor_GetGamePlayer(Attacker(4))), 0);
    ASSERT_EQ(AI_GetRating28(Actor_GetGamePlayer(Attacker(4))), 0);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_GlobalSeed(seed);
        FLOOR_SPOT_SET set;
        FloorSpot_BuildScreen(&set, Offence(), Attacker(1), Attacker(4));
        const int32_t s = SpotOf(set, 4);
        EXPECT_TRUE(s == 17 || s == 18) << "p = 0 always picks the low posts, seed " << seed;
        EXPECT_EQ(SpotOf(set, 1), s == 18 ? 10 : 9) << "the handler's base spot follows the screen's side";
    }
}

// In both halves the screener stands by the high post opposite the expected one, so a choice by
// his own distance would fail.
TEST_F(FloorSpots, ScreenSideFollowsTheHandler)
{
    SetRatings(Attacker(4), 0, 90, 60);  // p = 1: the high posts
    PlaceAtSpot(Attacker(4), 19);        // nearer the +x high post
    Place(Attacker(1), -200.0f, 500.0f);
    FLOOR_SPOT_SET set;
    FloorSpot_BuildScreen(&set, Offence(), Attacker(1), Attacker(4));
    EXPECT_EQ(SpotOf(set, 4), 20) << "a handler beyond 152.4 cm on -x keeps only the -x post";
    EXPECT_EQ(SpotOf(set, 1), 3);
    ExpectEveryonePlacedApart(set);
    // The direction changes before anyone is placed, so spot 20 is looked up on the turned court.
    // The handler's x of -200 times -1 is 200, past 152.4 on the plus side, which selects 19. The
    // set is built into again without a Reset, so the builder must start afresh by itself.
    SetDirection(-1);
    Place(Attacker(1), -200.0f, -500.0f);  // x times d = +200
    PlaceAtSpot(Attacker(4), 20);
    FloorSpot_BuildScreen(&set, Offence(), Attacker(1), Attacker(4));
    EXPECT_EQ(SpotOf(set, 4), 19);
}

// One row per holder position; the mask uses spot numbers, so it does not depend on which way the
// side attacks.
struct LANE_CASE {
    int32_t direction;
    int32_t holderSpot;
    uint32_t cleared;
};

TEST_F(FloorSpots, HolderFormationClearsTheDrivingLane)
{
    // The masks are written for a holder on +x and mirrored for -x: wing 2, 13, 15, 17, 19 turns
    // into 2, 14, 16, 18, 20. The baseline mask holds both 17 and 18, so its mirror does too.
    const uint32_t straight = 0x1Fu | FLOOR_SPOT_POST;
    const uint32_t wing = Bit(2) | Bit(13) | Bit(15) | Bit(17) | Bit(19);
    const uint32_t baseline = Bit(13) | Bit(15) | Bit(17) | Bit(18) | Bit(19);
    const LANE_CASE cases[] = {
        {1, 3, straight},
        {1, 9, wing},
        {1, 10, FloorSpot_MirrorMask(wing)},
        {1, 5, baseline},
        {1, 6, FloorSpot_MirrorMask(baseline)},
        {-1, 9, wing},
        {-1, 12, FloorSpot_MirrorMask(wing)},
        {-1, 3, straight},
    };
    for (const LANE_CASE& c : cases) {
        // The direction has to be set before PlaceAtSpot, or the holder would stand at another
        // spot than the row names.
        SetDirection(c.direction);
        for (int32_t id = 2; id <= 5; ++id) Place(Attacker(id), 0.0f, 0.0f);
        PlaceAtSpot(Attacker(1), c.holderSpot);
        FLOOR_SPOT_SET set;
        FloorSpot_BuildAroundHolder(&set, Offence(), Attacker(1), 1);
        EXPECT_EQ(SpotOf(set, 1), c.holderSpot);
        EXPECT_EQ(set.freeSpots & c.cleared, 0u) << "d " << c.direction << " spot " << c.holderSpot;
        for (int32_t id = 2; id <= 5; ++id) {
            const int32_t s = SpotOf(set, id);
            // Spot 0 is accepted although the straight mask contains bit 0, so a player left
            // without a better place may end there.
            EXPECT_TRUE(s == 0 || (Bit(s) & c.cleared) == 0)
                << "attacker " << id << " got cleared spot " << s << " (holder at " << c.holderSpot << ")";
        }
    }
}

// With 0 as the last argument the holder's spot is drawn instead of kept. At x = -400 the
// perimeter draw shrinks to its -x members 10 and 12 and the middle spot 3.
TEST_F(FloorSpots, HolderDrawStaysOnTheHoldersSide)
{
    Place(Attacker(1), -400.0f, 600.0f);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_GlobalSeed(seed);
        FLOOR_SPOT_SET set;
        FloorSpot_BuildAroundHolder(&set, Offence(), Attacker(1), 0);
        const int32_t s = SpotOf(set, 1);
        EXPECT_TRUE(s == 10 || s == 12 || s == 3) << "holder on -x got " << s;
    }
}

// The partner stands at the centre throughout, so the side can come only from the handler: 10
// leads to high post 20, and 9 to 19.
TEST_F(FloorSpots, OutletPartnerTakesTheHighPostOfTheHandlersSide)
{
    FLOOR_SPOT_SET set;
    PlaceAtSpot(Attacker(1), 10);
    FloorSpot_BuildOutlet(&set, Offence(), Attacker(1), Attacker(5));
    EXPECT_EQ(SpotOf(set, 1), 10);
    EXPECT_EQ(SpotOf(set, 5), 20);
    ExpectEveryonePlacedApart(set);
    PlaceAtSpot(Attacker(1), 9);
    FloorSpot_BuildOutlet(&set, Offence(), Attacker(1), Attacker(5));
    EXPECT_EQ(SpotOf(set, 5), 19);
}

}  // namespace
