// The all-star ballot: the value of a player's season and rating, and each position's ballot of a
// conference, best first with ties in league order and cut at ten.
#include "hpl/code/menus/allstarballot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "core/maths.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/menus/one_team_league.h"

namespace {

// Field numbers for SeasonStats_SetField. Each carries a weight in the ballot value, from 1 for
// points up to 3 for steals.
constexpr int32_t kPoints = 16, kOffReb = 9, kDefReb = 10, kSteals = 11, kBlocks = 12, kAssists = 14;

// Works on one team whose season lines are cleared, so a player counts for a ballot only after a
// test has given him a line.
class AllStarBallotTest : public OneTeamLeagueTest {
protected:
    void SetUp() override
    {
        OneTeamLeagueTest::SetUp();
        StandIn_Reset();
        slots = std::min<int32_t>(team->playerCount, TEAM_PLAYER_SLOTS);
        // Thirteen are needed for eleven guards with points, one without and a forward. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GE(slots, 13) << "the sample team fills a ballot and more";
        for (int32_t i = 0; i < slots; ++i) SeasonStats_ClearPlayer(team->players[i]);
        GameMode_SetTeamGroup(team, 4);  // the conference of class 0
    }
    void TearDown() override
    {
        StandIn_Reset();
        OneTeamLeagueTest::TearDown();
    }
    // Sets only field 0 and the points, so the weighted sum is the points alone. Rating and years
    // can still differ between players, so more points need not mean a higher value.
    void Line(PLAYER_RECORD* p, int32_t points)
    {
        ASSERT_EQ(SeasonStats_SetField(p, team, 0, 60), 1);
        ASSERT_EQ(SeasonStats_SetField(p, team, kPoints, points), 1);
    }
    int32_t slots = 0;
};

TEST_F(AllStarBallotTest, TheValueWeighsTheLineByRatingYearsAndTheSeasonsLength)
{
    PLAYER_RECORD* p = team->players[0];
    // Makes the length factor 82 / 82, the 1.0f below; codes 0 and 1 mean 29 and 58 games, with
    // factors of about 2.83 and 1.41.
    GameSettings_GetRecord()->seasonLength = 2;  // 82 games
    ASSERT_EQ(SeasonStats_SetField(p, team, 0, 60), 1);
    const int32_t line[][2] = {{kPoints, 1200}, {kAssists, 300}, {kOffReb, 100}, {kDefReb, 200}, {kBlocks, 40}, {kSteals, 80}};
    for (const auto& f : line) ASSERT_EQ(SeasonStats_SetField(p, team, f[0], f[1]), 1);
    // 1200 + 750 + 110 + 220 + 60 + 240 = 2580; field 0 has no part in it.
    const float sum = 1200.0f + 2.5f * 300.0f + 1.1f * 100.0f + 1.1f * 200.0f + 1.5f * 40.0f + 3.0f * 80.0f;
    // The rating enters as a cube, which widens the gaps: 80 gives 0.512 and 90 gives 0.729.
    const float r = static_cast<float>(RosterPlayer_GetOverallRating(p)) * 0.01f;
    // Bits 10 to 14 of word336, so 0 to 31, which makes the years factor 3.0 to 4.55. A rating of
    // 80 with 4 years gives 0.512 * 3.2 * 2580 * 300, about 1.27 million.
    const float years = static_cast<float>((p->word336 >> 10) & 31u);
    EXPECT_EQ(RosterPlayer_GetBallotValue(p), Math_FloatToInt(r * r * r * (3.0f + 0.05f * years) * 1.0f * sum * 300.0f));
    for (const auto& season : {std::pair{0, 29.0f}, std::pair{1, 58.0f}}) {
        GameSettings_GetRecord()->seasonLength = season.first;
        EXPECT_EQ(RosterPlayer_GetBallotValue(p),
                  Math_FloatToInt(r * r * r * (3.0f + 0.05f * years) * (82.0f / season.second) * sum * 300.0f))
            << "a shorter season of " << season.second << " games counts 82 / games as much";
    }
    GameSettings_GetRecord()->seasonLength = 2;
    PLAYER_RECORD* out[AWARD_BALLOT_PLAYERS] = {};
    EXPECT_EQ(Awards_BuildBallot(p->position, 0, out), 1) << "the one player with a season line is on his ballot";
    EXPECT_EQ(out[0], p);
    EXPECT_EQ(RosterPlayer_GetBallotValue(nullptr), 0);
}

TEST_F(AllStarBallotTest, ABallotListsTheTenBestOfItsPositionAndConferenceWithTiesInLeagueOrder)
{
    // Eleven guards with points, one with nothing and a forward.
    for (int32_t i = 0; i < 13; ++i) team->players[i]->position = 0;
    team->players[12]->position = 3;
    for (int32_t i = 0; i < 11; ++i) Line(team->players[i], 200 + 50 * i);
    // Far more than the 700 points of the last guard, so a ballot that ignored the position would
    // be likely to show him among the guards.
    Line(team->players[12], 5000);
    for (int32_t i = 0; i < 11; ++i) ASSERT_GT(RosterPlayer_GetBallotValue(team->players[i]), 0);
    EXPECT_EQ(RosterPlayer_GetBallotValue(team->players[11]), 0);

    PLAYER_RECORD* out[AWARD_BALLOT_PLAYERS] = {};
    ASSERT_EQ(Awards_BuildBallot(0, 0, out), AWARD_BALLOT_PLAYERS);
    // Players found on the ballot are taken out of this list; eleven candidates less ten places
    // must leave one.
    std::vector<PLAYER_RECORD*> left(team->players, team->players + 11);
    // The index in the team's list; with a single team this is the league order that settles ties.
    auto slot = [&](PLAYER_RECORD* p) { return std::find(team->players, team->players + slots, p) - team->players; };
    for (int32_t k = 0; k < AWARD_BALLOT_PLAYERS; ++k) {
        ASSERT_NE(out[k], nullptr);
        EXPECT_EQ(out[k]->position, 0);
        const int32_t v = RosterPlayer_GetBallotValue(out[k]);
        if (k > 0) {
            const int32_t before = RosterPlayer_GetBallotValue(out[k - 1]);
            EXPECT_GE(before, v) << "place " << k << " best first";
            if (before == v) {
                EXPECT_LT(slot(out[k - 1]), slot(out[k])) << "an equal vote keeps league order";
            }
        }
        std::erase(left, out[k]);
    }
    ASSERT_EQ(left.size(), 1u);
    for (PLAYER_RECORD* p : left) EXPECT_LE(RosterPlayer_GetBallotValue(p), RosterPlayer_GetBallotValue(out[9])) << "cut at ten";
    EXPECT_EQ(Awards_BuildBallot(3, 0, out), 1) << "the forward alone";
    EXPECT_EQ(Awards_BuildBallot(0, 1, out), 0) << "no team in the other conference";

    AllStarBallot_Build(nullptr);
    // Takes conference, position and place, while Awards_BuildBallot takes the position before the
    // conference.
    EXPECT_EQ(AllStarBallot_GetPlayer(0, 3, 0), team->players[12]);
    EXPECT_EQ(AllStarBallot_GetPlayer(0, 3, 1), nullptr);
    EXPECT_EQ(AllStarBallot_GetPlayer(2, 0, 0), nullptr);
}

}  // namespace
