// The sample game folder's league as the ratings module reads it: players rated, sized and
// spread by position and quality, so that the computer's shot choice puts guards outside and
// centres inside.
#include <algorithm>
#include <vector>

#include "tests/hpl/ratings/ratings_fixture.h"

namespace {

enum : int32_t { kLeaguePlayers = 30 };  // both clubs' 26 and the pool's 4

struct BY_POSITION {
    double sum[5] = {};
    int32_t count[5] = {};
    void Add(int32_t position, double v)
    {
        sum[position] += v;
        ++count[position];
    }
    double Mean(int32_t position) const { return count[position] > 0 ? sum[position] / count[position] : 0.0; }
    double Guards() const { return (sum[0] + sum[1]) / std::max(1, count[0] + count[1]); }
    double Centres() const { return Mean(4); }
};

class SampleLeagueTest : public RatingsTest {
protected:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ROSTER_WRITER writer;
        RosterWriter_BuildSampleFolder(&writer);
        ASSERT_TRUE(Load(writer.Write()));
        for (int32_t i = 0; i < kLeaguePlayers; ++i) {
            PLAYER_RECORD* p = Roster_GetPlayer(i);
            ASSERT_NE(p, nullptr);
            ASSERT_LT(p->position, 5);
            players.push_back(p);
        }
    }
    BY_POSITION Rating(int32_t id) const
    {
        BY_POSITION b;
        for (const PLAYER_RECORD* p : players) b.Add(p->position, RosterPlayer_GetRating(p, id));
        return b;
    }
    std::vector<PLAYER_RECORD*> players;
};

TEST_F(SampleLeagueTest, GuardsShootAndHandleTheBallBigMenFinishReboundAndBlock)
{
    // Rating ids: 2 three-point shot, 10 handling, 11 passing, 19 speed, against 0 close shot,
    // 5 dunk, 14 post offence, 15 blocks, 23 and 24 rebounds, 33 strength.
    for (int32_t id : {2, 10, 11, 19}) {
        const BY_POSITION b = Rating(id);
        EXPECT_GE(b.Guards() - b.Centres(), 15.0) << "rating " << id << ": guards " << b.Guards() << ", centres " << b.Centres();
    }
    for (int32_t id : {0, 5, 14, 15, 23, 24, 33}) {
        const BY_POSITION b = Rating(id);
        EXPECT_GE(b.Centres() - b.Guards(), 12.0) << "rating " << id << ": guards " << b.Guards() << ", centres " << b.Centres();
    }
    // The three-point rating falls from the wings to the post.
    const BY_POSITION three = Rating(2);
    EXPECT_GT(three.Mean(1), three.Mean(2));
    EXPECT_GT(three.Mean(2), three.Mean(3));
    EXPECT_GT(three.Mean(3), three.Mean(4));
}

TEST_F(SampleLeagueTest, TheShotBandsPutCentresInsideAndGuardsOutside)
{
    // Ids 35-37 (read raw, 0-99): how much a player looks for his shot at the rim, from mid-range
    // and beyond the arc. Below 10 beyond the arc keeps a player off the perimeter spots.
    for (const PLAYER_RECORD* p : players) {
        const int32_t inside = RosterPlayer_GetRawRating(p, 35), outside = RosterPlayer_GetRawRating(p, 37);
        if (p->position == 4) {
            EXPECT_LT(outside, 10) << "centre " << p->playerId;
            EXPECT_GE(inside, 80) << "centre " << p->playerId;
        }
        if (p->position <= 1) {
            EXPECT_GT(outside, inside) << "guard " << p->playerId;
        }
        EXPECT_LE(outside, 99);
    }
}

TEST_F(SampleLeagueTest, HeightAndWeightRiseFromPointGuardToCentre)
{
    BY_POSITION height, weight;
    float tallestGuard = 0.0f, shortestCentre = 1000.0f;
    for (const PLAYER_RECORD* p : players) {
        height.Add(p->position, p->height);
        weight.Add(p->position, p->weight);
        if (p->position == 0) tallestGuard = std::max(tallestGuard, p->height);
        if (p->position == 4) shortestCentre = std::min(shortestCentre, p->height);
        EXPECT_TRUE(p->height >= 180.0f && p->height <= 220.0f) << p->height;
        EXPECT_TRUE(p->weight >= 170.0f && p->weight <= 290.0f) << p->weight;
    }
    for (int32_t position = 1; position < 5; ++position) {
        EXPECT_GT(height.Mean(position), height.Mean(position - 1)) << "position " << position;
        EXPECT_GT(weight.Mean(position), weight.Mean(position - 1)) << "position " << position;
    }
    EXPECT_LT(tallestGuard, shortestCentre);
}

TEST_F(SampleLeagueTest, TheLeagueHasAStarAClubAndAFewPoorFreeThrowShooters)
{
    for (int32_t club = 0; club < 2; ++club) {
        std::vector<int32_t> overall;
        for (int32_t i = 13 * club; i < 13 * club + 13; ++i) overall.push_back(RosterPlayer_GetOverallRating(players[i]));
        std::sort(overall.begin(), overall.end());
        EXPECT_GE(overall.back(), 85) << "club " << club << "'s star";
        EXPECT_GE(overall.back() - overall.front(), 20) << "club " << club << " from its star to its deepest bench";
        EXPECT_GT(overall[11], overall[12] - 15) << "one star, not a club of them";
    }
    int32_t poor = 0, good = 0;
    for (const PLAYER_RECORD* p : players) {
        const int32_t ft = RosterPlayer_GetRating(p, 3);
        poor += ft <= 62 ? 1 : 0;
        good += ft >= 75 ? 1 : 0;
    }
    EXPECT_GE(poor, 2) << "a few poor free-throw shooters";
    EXPECT_LE(poor, kLeaguePlayers / 4);
    EXPECT_GE(good, kLeaguePlayers / 3);
}

// Energy drains in live play by stamina (twice as fast at 55 as at 90): a rotation of professionals
// lasts most of a game, and even the deepest bench is no worse than ordinary.
TEST_F(SampleLeagueTest, ProfessionalsHaveTheStaminaToPlayMostOfAGame)
{
    constexpr int32_t kStamina = 20;
    for (int32_t club = 0; club < 2; ++club) {
        for (int32_t place = 0; place < 13; ++place) {
            const int32_t stamina = RosterPlayer_GetRating(players[13 * club + place], kStamina);
            EXPECT_GE(stamina, place < 5 ? 80 : 68) << "club " << club << ", place " << place;
        }
    }
}

}  // namespace
