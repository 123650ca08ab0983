// Dead-ball line-ups: lane spots and box-out partners.
#include "basketball/code/ai/deadball.h"
#include "common/code/content/fade.h"

#include <gtest/gtest.h>
#include <vector>
#include <cmath>

#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/stoppage.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

using LineUps = TeamPlayGame;

// While one practises his free throws the others wait in two files, one down either side of the
// lane inside the side lines and short of the free-throw line, each facing across to the other.
TEST_F(LineUps, PracticeFreeThrowWaitersStandInTwoFilesFacingAcross)
{
    std::vector<VECTOR4> spots;
    int32_t left = 0, right = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        VECTOR4 at{};
        int32_t facing = 0;
        Bhv_GetPracticeWaitSpot(a, &at, &facing);
        EXPECT_LT(std::fabs(at.x), 762.0f) << "inside the side lines";
        EXPECT_GT(std::fabs(at.x), 243.84f) << "off the lane";
        EXPECT_GT(at.z, 0.0f);
        // The line lies at 1272.54 - 457.2 = 815.34, so each waiter's z stays between 0 and that.
        EXPECT_LT(at.z, 1272.54f - 457.2f) << "short of the free-throw line";
        // Facing across: toward +x from the left file, toward -x from the right.
        EXPECT_EQ(facing, Math_Atan2ToAngle(at.x < 0.0f ? 1.0f : -1.0f, 0.0f));
        (at.x < 0.0f ? left : right) += 1;
        // Each new spot is compared with the ones stored before it, and is stored only afterwards.
        // That covers every pair once and never measures a spot against itself.
        for (const VECTOR4& o : spots) EXPECT_GT(std::hypot(o.x - at.x, o.z - at.z), 100.0f) << "each has a spot of his own";
        spots.push_back(at);
    }
    EXPECT_EQ(spots.size(), 10u);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 5);
}

TEST_F(LineUps, FreeThrowsByIdFourLeaveSpotAToIdFive)
{
    Game_GetState()->phase = PHASE_FREE_THROWS;
    // The placements below depend on the phase and on who shoots, so both are set before the first
    // call.
    Game_GetState()->call.player = Player(Home(), 4);
    const struct {
        int32_t id;
        int32_t spot;
    } attackers[] = {{4, LANE_SPOT_LINE}, {5, LANE_SPOT_A}, {3, LANE_SPOT_B}, {2, LANE_SPOT_C}, {1, LANE_SPOT_D}};
    // The shooter, id 4, gets the line, and the other four attackers fill A to D.
    for (const auto& c : attackers) EXPECT_EQ(DeadBall_PlacePlayer(Player(Home(), c.id), 1, nullptr), c.spot) << "id " << c.id;
    const struct {
        int32_t id;
        int32_t spot;
    } defenders[] = {{3, LANE_SPOT_E}, {1, LANE_SPOT_H}, {2, LANE_SPOT_I}, {4, LANE_SPOT_F}, {5, LANE_SPOT_G}};
    for (const auto& c : defenders) EXPECT_EQ(DeadBall_PlacePlayer(Player(Away(), c.id), 1, nullptr), c.spot) << "defender id " << c.id;
    // Partners are found through the spots handed out by the placements above, so these lookups
    // only work once both sides have been placed. The lookup runs both ways: home 5 on A finds
    // away 5 on G, and the reverse.
    EXPECT_EQ(LaneSpot_GetBoxOutPartner(Player(Home(), 5)), Player(Away(), 5)) << "A and G";
    EXPECT_EQ(LaneSpot_GetBoxOutPartner(Player(Away(), 5)), Player(Home(), 5));
    EXPECT_EQ(LaneSpot_GetBoxOutPartner(Player(Home(), 3)), Player(Away(), 4)) << "B and F";
    EXPECT_EQ(LaneSpot_GetBoxOutPartner(Player(Home(), 2)), nullptr) << "spot C has no partner";
    EXPECT_EQ(LaneSpot_GetBoxOutPartner(nullptr), nullptr);
    Game_GetState()->phase = PHASE_LIVE;
}

// The box-out partners stand side by side on the lane, the defender nearer the baseline, and the
// three lane places left over go to the third defender; the guards of both sides stand off it.
TEST_F(LineUps, BoxOutPartnersStandOneAboveTheOtherOnTheLane)
{
    const auto row = [](int32_t spot) { return FreeThrow_GetSpotRow(spot); };
    for (const auto& pair : {std::pair{LANE_SPOT_A, LANE_SPOT_G}, std::pair{LANE_SPOT_B, LANE_SPOT_F}}) {
        const FT_SPOT_ROW* attacker = row(pair.first);
        const FT_SPOT_ROW* defender = row(pair.second);
        ASSERT_NE(attacker, nullptr);
        ASSERT_NE(defender, nullptr);
        EXPECT_EQ(attacker->lane, 1);
        EXPECT_EQ(defender->lane, 1);
        EXPECT_EQ(attacker->x, defender->x) << "on one side of the lane";
        // The basket is at positive z in this table, so the larger z is the place closer to it.
        EXPECT_GT(defender->z, attacker->z) << "the defender nearer the basket";
    }
    EXPECT_EQ(row(LANE_SPOT_E)->lane, 1);
    for (int32_t guard : {LANE_SPOT_C, LANE_SPOT_D, LANE_SPOT_H, LANE_SPOT_I}) EXPECT_EQ(row(guard)->lane, 0) << guard;
}

TEST_F(LineUps, TheShootersSpotGoesToIdFour)
{
    Game_GetState()->phase = PHASE_FREE_THROWS;
    Game_GetState()->call.player = Player(Home(), 3);
    // With id 3 at the line his usual spot B is free, and id 4, who has no lane spot of his own
    // when he shoots, takes it. Id 5 stays on A as before.
    EXPECT_EQ(DeadBall_PlacePlayer(Player(Home(), 4), 1, nullptr), LANE_SPOT_B);
    EXPECT_EQ(DeadBall_PlacePlayer(Player(Home(), 5), 1, nullptr), LANE_SPOT_A);
    Game_GetState()->phase = PHASE_LIVE;
}

TEST_F(LineUps, ALineUpPlacesEveryoneAndKeepsNoIntentions)
{
    Game_GetState()->phase = PHASE_FREE_THROWS;
    Game_GetState()->call.player = Player(Home(), 1);
    StandIn_ClearLog();
    // Clears any fade already running, so the active one checked below can only come from the
    // line-up.
    Fade_Init();
    DeadBall_LineUpAll(1);
    int32_t walking = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        walking += Bhv_Find(a->behaviours, &Bhv_AmbientWalk) != nullptr ? 1 : 0;
    EXPECT_EQ(walking, 10) << "everyone walks to his spot and faces as it says";
    EXPECT_EQ(Fade_GetState()->active, 1) << "the line-up fades in from black";
    EXPECT_FLOAT_EQ(Fade_GetState()->duration, 0.5f);
    Fade_Init();
    // The line-up has filled the first lane pair. Seeing it set here gives the null after the
    // timers' reset its meaning.
    EXPECT_NE(LaneSpot_GetPair(0), nullptr);
    DeadBall_ClearTimers();
    EXPECT_EQ(LaneSpot_GetPair(0), nullptr) << "the timers' reset clears the lane words";
    Game_GetState()->phase = PHASE_LIVE;
}

using SmallLineUps = TeamPlayGameOf<3>;

TEST_F(SmallLineUps, SmallSidesTakeSpotsInListOrderAndByJump)
{
    Game_GetState()->phase = PHASE_FREE_THROWS;
    // With three a side the spots go by place in the list instead of by id: the first player
    // shoots, the second gets A and the third B.
    COURT_ACTOR* shooter = Home()->onCourt;
    Game_GetState()->call.player = shooter;
    COURT_ACTOR* second = Actor_NextSameSide(shooter);
    EXPECT_EQ(DeadBall_PlacePlayer(second, 1, nullptr), LANE_SPOT_A);
    EXPECT_EQ(DeadBall_PlacePlayer(Actor_NextSameSide(second), 1, nullptr), LANE_SPOT_B);
    // Which defender gets which spot is left open, so the test counts instead of naming players.
    // Of the three, exactly one must stand on G and one on F; a spot given twice or not at all
    // would make a count differ from 1.
    int32_t g = 0;
    int32_t f = 0;
    for (COURT_ACTOR* a = Away()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        const int32_t spot = DeadBall_PlacePlayer(a, 1, nullptr);
        g += spot == LANE_SPOT_G;
        f += spot == LANE_SPOT_F;
    }
    EXPECT_EQ(g, 1);
    EXPECT_EQ(f, 1);
    // The phase goes back to live play before the fixture takes the game down.
    Game_GetState()->phase = PHASE_LIVE;
}

}  // namespace
