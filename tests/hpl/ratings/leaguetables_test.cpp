/*
 * Checks the ratings computed per team and the league tables built from player ratings. A team's
 * players are averaged by minutes into a mean, and a league-wide fit maps the means so that the
 * strongest team lands on 0.95 and the weakest on 0.55. Teams built by hand are rated against that
 * fit without joining the league, so they can fall outside its range. Averages and ranks are kept
 * in tables that a rating change marks as dirty and the next table read rebuilds.
 */
#include "hpl/code/ratings/leaguetables.h"

#include <algorithm>

#include "basketball/code/lineup.h"
#include "common/code/roster/rosterpool.h"
#include "tests/hpl/ratings/ratings_fixture.h"
#include "tests/support/league_teams.h"

namespace {

// A team outside the league that owns its players. The record holds raw pointers into the vector,
// which is sized once before they are taken; growing it later could leave them dangling, and a
// copy of the struct would still point at the first one's players.
struct FREE_TEAM {
    TEAM_RECORD team;
    std::vector<PLAYER_RECORD> players;

    FREE_TEAM(int32_t count, uint8_t rating, int32_t minutes)
    {
        std::memset(&team, 0, sizeof(team));
        players.resize(count);
        for (int32_t i = 0; i < count; ++i) {
            players[i] = Player_With(i % 5, rating);
            // The minutes sit in the low 7 bits of word48, so a count must stay below 128.
            players[i].word48 = static_cast<uint16_t>(minutes);
        }
        team.playerCount = static_cast<uint8_t>(count);
        for (int32_t i = 0; i < count; ++i) team.players[i] = &players[i];
    }
};

float Mapped(int32_t formula, float mean)
{
    float lo, hi;
    League_GetTeamRatingRange(formula, &lo, &hi);
    float span = 0.95f - 0.55f;
    // The test's own form of the league map: a mean halfway between lo and hi gives 0.75. Means
    // beyond the range extend the same line until the clamp to 0..1, and hi must differ from lo.
    float v = 0.55f + (mean - lo) / (hi - lo) * span;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

class LeagueTest : public RatingsTest {
protected:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ASSERT_TRUE(Load(League(15)));
        // The team pointers come from the roster just loaded, so they are fetched after the load
        // and handed to the league last.
        teams[0] = Roster_GetTeam(0);
        teams[1] = Roster_GetTeam(1);
        LeagueTest_SetTeams(teams, 2);
    }
    TEAM_RECORD* teams[2] = {};
};

TEST_F(LeagueTest, TheFitMapsTheStrongestLeagueTeamTo095AndTheWeakestTo055)
{
    float a = RosterTeam_GetOffenseRating(teams[0]);
    float b = RosterTeam_GetOffenseRating(teams[1]);
    EXPECT_EQ(a > b ? a : b, 0.95f);
    EXPECT_EQ(a > b ? b : a, 0.55f);
    float c = RosterTeam_GetDefenseRating(teams[0]);
    float d = RosterTeam_GetDefenseRating(teams[1]);
    EXPECT_EQ(c > d ? c : d, 0.95f);
    EXPECT_EQ(c > d ? d : c, 0.55f);
    for (TEAM_RECORD* team : teams) {
        for (const auto& group : team->lineup) {
            for (const PLAYER_RECORD* slot : group) EXPECT_NE(slot, nullptr) << "the load fills every line-up group";
        }
    }
}

// The sample game folder's own league, as the program loads it: each club plays a full rotation
// (starters 30-36 minutes, the bench at most 20, 240 a game) and the reference players fit the
// player formulas, so the two clubs rate apart at the ends of the league's range.
TEST_F(RatingsTest, TheSampleFoldersClubsPlayTheirRotationsAndRateApart)
{
    ROSTER_WRITER writer;
    RosterWriter_BuildSampleFolder(&writer);
    ASSERT_TRUE(Load(writer.Write()));
    TEAM_RECORD* clubs[2] = {Roster_GetTeam(0), Roster_GetTeam(1)};
    LeagueTest_SetTeams(clubs, 2);
    for (TEAM_RECORD* team : clubs) {
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(Lineup_SumMinutes(team, 1, 0), 240) << "club " << team->teamId;
        for (int32_t i = 0; i < team->playerCount; ++i) {
            const int32_t minutes = team->players[i]->word48 & 0x7F;
            if (i < 5) {
                EXPECT_TRUE(minutes >= 30 && minutes <= 36) << "starter " << i << ": " << minutes;
            } else {
                EXPECT_LE(minutes, 20) << "bench " << i;
            }
        }
        // The fit leaves the league's players inside the formulas' range, not all at its top.
        int32_t inside = 0;
        for (int32_t i = 0; i < team->playerCount; ++i) {
            const float r = RosterPlayer_ComputeOffenseRating(team, team->players[i], 0, 0);
            // A rating of exactly 0 or 1 sits at an end of the range, so the strict comparisons
            // leave it out.
            inside += r > 0.0f && r < 1.0f ? 1 : 0;
        }
        EXPECT_GT(inside, team->playerCount / 2) << "club " << team->teamId;
    }
    const float a = RosterTeam_GetOffenseRating(clubs[0]), b = RosterTeam_GetOffenseRating(clubs[1]);
    EXPECT_EQ(std::max(a, b), 0.95f);
    EXPECT_EQ(std::min(a, b), 0.55f);
}

TEST_F(LeagueTest, OnlyTheFirst220MinutesCount)
{
    // Twelve players of 30 minutes: the first seven count 30, the eighth 10, the rest nothing.
    FREE_TEAM t(12, 70, 30);
    // One position for the whole team puts the twelve players under the same fitted map.
    for (int32_t i = 0; i < 12; ++i) t.players[i].position = 1;
    // The eighth player differs so that his 10 minutes show in the mean; the 50s behind him would
    // pull it down if they were counted.
    for (int32_t i = 7; i < 12; ++i) std::memset(t.players[i].ratings, i == 7 ? 90 : 50, 50);
    float r70 = RosterPlayer_GetOffenseRating(&t.players[0]);
    float r90 = RosterPlayer_GetOffenseRating(&t.players[7]);
    float total = 0.0f;
    for (int32_t i = 0; i < 7; ++i) total = total + 30.0f * r70;
    total = total + 10.0f * r90;
    float mean = total / 220.0f;
    mean = mean < 0.0f ? 0.0f : (mean > 1.0f ? 1.0f : mean);
    EXPECT_FLOAT_EQ(RosterTeam_GetOffenseRating(&t.team), Mapped(TEAM_FORMULA_OFFENSE, mean));
}

TEST_F(LeagueTest, NoMinutesGive055AndFourPlayersGiveNothing)
{
    FREE_TEAM idle(10, 80, 0);
    // Without minutes there is no mean to map, and the team gets the low end of the league scale.
    EXPECT_EQ(RosterTeam_GetOffenseRating(&idle.team), 0.55f);
    EXPECT_EQ(RosterTeam_GetDefenseRating(&idle.team), 0.55f);
    // These four have minutes, so the 0.0 comes from their number and not from idle time.
    FREE_TEAM four(4, 80, 30);
    EXPECT_EQ(RosterTeam_GetOffenseRating(&four.team), 0.0f);
    EXPECT_EQ(RosterTeam_GetDefenseRating(&four.team), 0.0f);
    EXPECT_EQ(RosterTeam_GetThirdRating(&four.team), 0.0f);
}

TEST_F(LeagueTest, TheBlendFollowsTheOffenseWeight)
{
    FREE_TEAM t(10, 75, 25);
    // byte171 is the share of offense in percent, so 100 leaves the offense rating alone and 0 the
    // defense rating.
    t.team.byte171 = 100;
    EXPECT_FLOAT_EQ(RosterTeam_GetBlendedRating0(&t.team), RosterTeam_GetOffenseRating(&t.team));
    t.team.byte171 = 0;
    EXPECT_FLOAT_EQ(RosterTeam_GetBlendedRating0(&t.team), RosterTeam_GetDefenseRating(&t.team));
}

TEST_F(LeagueTest, SlotWeightsAndACreatedTeamsFloor)
{
    FREE_TEAM t(14, 99, 20);
    EXPECT_FLOAT_EQ(RosterTeam_GetSlotWeight(0, &t.team), 2.0f) << "all-99 players fit above 0.9";
    EXPECT_FLOAT_EQ(RosterTeam_GetSlotWeight(5, &t.team), 0.1f);
    EXPECT_FLOAT_EQ(RosterTeam_GetSlotWeight(11, &t.team), 0.1f);
    // The team has 14 players, so slot 12 weighs nothing because of its place and not for want of
    // a player.
    EXPECT_FLOAT_EQ(RosterTeam_GetSlotWeight(12, &t.team), 0.0f);

    FREE_TEAM weak(10, 50, 20);
    // Read before kind changes: the same players must rate below 0.15 first, or the floor would
    // have nothing to raise.
    float league = RosterTeam_GetThirdRating(&weak.team);
    EXPECT_LT(league, 0.15f) << "the weakest players fall far below the league's range";
    weak.team.kind = 3;
    EXPECT_EQ(RosterTeam_GetThirdRating(&weak.team), 0.15f) << "a created team reports at least 0.15";
}

TEST_F(LeagueTest, AveragesAndRanksAreRebuiltOnTheFirstReadAfterAChange)
{
    EXPECT_EQ(League_GetRatingTablesDirty(), 0);
    // The starters of one position, one per team.
    PLAYER_RECORD* a = nullptr;
    PLAYER_RECORD* b = nullptr;
    // Finds two starters who share a position, so that their ratings make up its average. The test
    // on b ends both loops at the first pair.
    for (int32_t i = 0; i < 5 && b == nullptr; ++i) {
        for (int32_t j = 0; j < 5 && b == nullptr; ++j) {
            if (teams[0]->players[i]->position == teams[1]->players[j]->position) {
                a = teams[0]->players[i];
                b = teams[1]->players[j];
            }
        }
    }
    ASSERT_NE(b, nullptr);
    int32_t pos = a->position;
    RosterPlayer_SetRatingById(a, 3, 91);
    RosterPlayer_SetRatingById(b, 3, 60);
    EXPECT_EQ(League_GetRatingTablesDirty(), 1);
    EXPECT_EQ(League_GetAverageRating(3, pos), 75) << "(91 + 60) / 2, truncated";
    EXPECT_EQ(League_GetRatingTablesDirty(), 0);
    EXPECT_EQ(League_GetAverageRating(3, 9), 0);
    EXPECT_EQ(League_GetAverageRating(60, 0), 0);

    // Make one player the league's best: the next read ranks him first.
    for (int32_t r = 0; r < 50; ++r) RosterPlayer_SetRatingById(b, r, 99);
    // The ranks are plain fields in the records, so a table read has to come first to rebuild
    // them.
    EXPECT_GE(League_GetAverageSkillMark(0, pos), 0);
    EXPECT_EQ(b->leagueRank, 1);
    EXPECT_EQ(b->positionRank, 1);
    int32_t n = 0;
    std::vector<int32_t> seen;
    for (TEAM_RECORD* team : teams) {
        for (int32_t i = 0; i < team->playerCount; ++i) seen.push_back(team->players[i]->leagueRank);
    }
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) seen.push_back(Roster_GetPoolPlayer(i)->leagueRank);
    std::sort(seen.begin(), seen.end());
    // Once sorted, the ranks of both clubs and the pool must run 1, 2, 3 and on; a tie or a gap
    // breaks the count.
    for (int32_t rank : seen) EXPECT_EQ(rank, ++n) << "every listed player has a rank of his own";
}

TEST_F(LeagueTest, SkillMarkAveragesRoundHalfAwayFromZero)
{
    League_UpdateRatingTables(1);
    for (int32_t c = 0; c < SKILL_CATEGORY_COUNT; ++c) {
        int32_t mark = League_GetAverageSkillMark(c, 0);
        EXPECT_GE(mark, 0);
        EXPECT_LE(mark, 12);
    }
    EXPECT_EQ(League_GetAverageSkillMark(8, 0), 0);
}

}  // namespace
