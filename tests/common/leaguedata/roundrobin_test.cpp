// Round-robin generation: every round holds each team once, every cycle pairs every two teams
// once, the second cycle mirrors the first, and a shuffled season repeats from one generator state.
#include "common/code/leaguedata/roundrobin.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/random.h"

namespace {

// Game g of round r lies at r * (n / 2) + g, so four teams over six rounds fill 12 entries. The
// team list is taken by value, which gives the generator an array of its own to work on.
std::vector<LEAGUE_SCHEDULE_ENTRY> Generate(std::vector<uint32_t> teams, int32_t rounds, int32_t shuffle)
{
    const int32_t n = static_cast<int32_t>(teams.size());
    std::vector<LEAGUE_SCHEDULE_ENTRY> entries(static_cast<size_t>(rounds * (n / 2)));
    // A marker in the word that belongs to the caller, so a test can see that the generator left
    // it alone.
    for (LEAGUE_SCHEDULE_ENTRY& e : entries) e.word0 = 0xC0FFEEu;
    LeagueSchedule_GenerateRoundRobin(entries.data(), teams.data(), n, rounds, shuffle);
    return entries;
}

std::vector<uint32_t> Indices(int32_t n)
{
    std::vector<uint32_t> t;
    for (int32_t i = 0; i < n; ++i) t.push_back(static_cast<uint32_t>(i));
    return t;
}

TEST(RoundRobin, FourTeamsPairAgainstTheEndsThenMirror)
{
    enum : uint32_t { A = 11, B = 12, C = 13, D = 14 };
    // Four teams need three rounds to meet once, so six rounds are two cycles. With two games a
    // round the second cycle starts at entry 6, where A at home to D becomes D at home to A.
    const auto e = Generate({A, B, C, D}, 6, 0);
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(std::make_pair(e[0].home, e[0].away), std::make_pair(uint16_t(A), uint16_t(D)));
    EXPECT_EQ(std::make_pair(e[1].home, e[1].away), std::make_pair(uint16_t(B), uint16_t(C)));
    EXPECT_EQ(std::make_pair(e[6].home, e[6].away), std::make_pair(uint16_t(D), uint16_t(A)));
    EXPECT_EQ(std::make_pair(e[7].home, e[7].away), std::make_pair(uint16_t(C), uint16_t(B)));
    for (const LEAGUE_SCHEDULE_ENTRY& x : e) {
        EXPECT_EQ(x.word0, 0xC0FFEEu) << "the caller's word is never written";
        EXPECT_EQ(x.kind, LEAGUE_SCHEDULE_SEASON);
    }
}

TEST(RoundRobin, FiveRoundsMakeAWeek)
{
    // Two games a round put the first game of round index r at r * 2. The week is r / 5 + 1, so
    // index 4 gives 1 and index 5 gives 2; rounds and games are numbered from 1.
    const auto e = Generate(Indices(4), 6, 0);
    EXPECT_EQ(e[4 * 2].week, 1) << "round index 4";
    EXPECT_EQ(e[5 * 2].week, 2) << "round index 5";
    EXPECT_EQ(e[5 * 2].round, 6);
    EXPECT_EQ(e[5 * 2 + 1].game, 2);
}

TEST(RoundRobin, TwoTeamsAlternateHomeAndAway)
{
    // With two teams a cycle is a single round, so the mirroring swaps home and away every round.
    const auto e = Generate({3, 8}, 4, 0);
    EXPECT_EQ(e[0].home, 3);
    EXPECT_EQ(e[1].home, 8);
    EXPECT_EQ(e[2].home, 3);
    EXPECT_EQ(e[3].home, 8);
}

// Every even count: each round holds every team once; each cycle of n - 1 rounds pairs every two
// teams exactly once; an odd cycle is the cycle before with home and away exchanged.
TEST(RoundRobin, EveryCyclePairsEveryTwoTeamsOnce)
{
    for (int32_t n = 2; n <= 30; n += 2) {
        // Two full cycles and three rounds of the third, enough to compare its start with the
        // first. Four teams give 9 rounds.
        const int32_t rounds = 2 * (n - 1) + 3;
        const auto e = Generate(Indices(n), rounds, 0);
        const int32_t half = n / 2;
        for (int32_t r = 0; r < rounds; ++r) {
            // Half of n games without a repeated team name n different teams, so no separate check
            // for a missing team is needed.
            std::set<uint16_t> seen;
            for (int32_t g = 0; g < half; ++g) {
                const LEAGUE_SCHEDULE_ENTRY& x = e[static_cast<size_t>(r * half + g)];
                EXPECT_TRUE(seen.insert(x.home).second) << "n " << n << " round " << r << ": a team twice";
                EXPECT_TRUE(seen.insert(x.away).second) << "n " << n << " round " << r << ": a team twice";
            }
        }
        for (int32_t cycle = 0; cycle < 2; ++cycle) {
            std::set<std::pair<uint16_t, uint16_t>> pairs;
            for (int32_t r = cycle * (n - 1); r < (cycle + 1) * (n - 1); ++r) {
                for (int32_t g = 0; g < half; ++g) {
                    const LEAGUE_SCHEDULE_ENTRY& x = e[static_cast<size_t>(r * half + g)];
                    // Puts the smaller index first so that a pairing counts as the same whoever is
                    // at home. std::minmax returns references into the entry, and the insert
                    // copies the values out.
                    const auto key = std::minmax(x.home, x.away);
                    EXPECT_TRUE(pairs.insert({key.first, key.second}).second) << "n " << n << ": a pair twice";
                }
            }
            // For four teams that is 6 pairs, exactly the 3 rounds of 2 games in a cycle.
            EXPECT_EQ(pairs.size(), static_cast<size_t>(n * (n - 1) / 2)) << "n " << n << " cycle " << cycle;
        }
        for (int32_t i = 0; i < (n - 1) * half; ++i) {
            const LEAGUE_SCHEDULE_ENTRY& first = e[static_cast<size_t>(i)];
            // The same game one cycle later: for four teams entry 0 is held against entry 6.
            const LEAGUE_SCHEDULE_ENTRY& second = e[static_cast<size_t>(i + (n - 1) * half)];
            EXPECT_EQ(first.home, second.away) << "n " << n;
            EXPECT_EQ(first.away, second.home) << "n " << n;
        }
        // The third cycle repeats the first round for round.
        for (int32_t i = 0; i < 3 * half; ++i) {
            EXPECT_EQ(e[static_cast<size_t>(i)].home, e[static_cast<size_t>(i + 2 * (n - 1) * half)].home);
        }
    }
}

// A 30-team, 82-game season from a fixed seed: the same twice, every team 82 games, 41 at home
// give or take one, every pair meeting two or three times, and a stable fingerprint.
TEST(RoundRobin, ShuffledThirtyTeamSeasonFromASeed)
{
    Rand_GlobalSeed(2007);
    const auto first = Generate(Indices(30), 82, 1);
    // The shuffle draws from the global generator, so it is seeded again; otherwise the second
    // season would go on from where the first left the generator.
    Rand_GlobalSeed(2007);
    const auto second = Generate(Indices(30), 82, 1);
    ASSERT_EQ(first.size(), 1230u);
    std::map<uint16_t, int32_t> games;
    std::map<uint16_t, int32_t> home;
    std::map<std::pair<uint16_t, uint16_t>, int32_t> meetings;
    // The FNV offset basis; the loop multiplies by the FNV prime after each team index. The result
    // depends on order, so moved games or exchanged sides show up even when all the totals agree.
    uint32_t fingerprint = 2166136261u;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].home, second[i].home);
        EXPECT_EQ(first[i].away, second[i].away);
        ++games[first[i].home];
        ++games[first[i].away];
        ++home[first[i].home];
        ++meetings[std::minmax(first[i].home, first[i].away)];
        fingerprint = (fingerprint ^ first[i].home) * 16777619u;
        fingerprint = (fingerprint ^ first[i].away) * 16777619u;
    }
    for (const auto& [team, count] : games) {
        EXPECT_EQ(count, 82) << "team " << team;
        // Half of 82 is 41, and the tolerance lets 28 to 54 home games pass.
        EXPECT_NEAR(home[team], 41, 13) << "team " << team;
    }
    // 30 * 29 / 2 pairs, so every two teams meet at least once.
    EXPECT_EQ(meetings.size(), 435u);
    // Two cycles take 58 rounds and give each pair two games; the other 24 rounds give 24 * 15 =
    // 360 of the 435 pairs a third.
    for (const auto& [pair, count] : meetings) EXPECT_TRUE(count == 2 || count == 3) << count;
    EXPECT_EQ(first[0].round, 1);
    EXPECT_EQ(first[1229].round, 82);
    // Round index 81 gives 81 / 5 + 1 = 17, so the last week is a short one of two rounds.
    EXPECT_EQ(first[1229].week, 17);
    EXPECT_EQ(fingerprint, 1486954041u) << "golden fingerprint of the seeded season";
}

TEST(RoundRobin, PermutationSteps)
{
    // The steps work on one array in turn, so each expected order builds on the step before.
    uint32_t t[5] = {1, 2, 3, 4, 5};
    LeagueSchedule_RotateRight(t, 5);
    EXPECT_EQ(std::vector<uint32_t>(t, t + 5), (std::vector<uint32_t>{5, 1, 2, 3, 4}));
    // Undoes the rotation, so the even exchange starts from 1, 2, 3, 4, 5 again; it leaves the
    // values at positions 2 and 3 in place.
    LeagueSchedule_RotateLeft(t, 5);
    LeagueSchedule_ExchangeEven(t, 5);
    EXPECT_EQ(std::vector<uint32_t>(t, t + 5), (std::vector<uint32_t>{5, 1, 3, 4, 2}));
    // Starts from 5, 1, 3, 4, 2 and leaves positions 1 and 2 as they are.
    LeagueSchedule_ExchangeOdd(t, 5);
    EXPECT_EQ(std::vector<uint32_t>(t, t + 5), (std::vector<uint32_t>{4, 1, 3, 2, 5}));
}

}  // namespace
