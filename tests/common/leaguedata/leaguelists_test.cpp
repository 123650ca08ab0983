// The fixed-capacity league lists: reads outside the stored items answer the empty item, a full
// list ignores additions, and removals close their gaps.
#include "common/code/leaguedata/leaguelists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Home and away are fixed, so two games made with the same id are equal in every field, as the
// removal and search tests need.
LEAGUEDATA_MATCHUP Game(uint32_t id)
{
    LEAGUEDATA_MATCHUP g;
    g.matchId = id;
    g.home = 1;
    g.away = 2;
    return g;
}

std::vector<uint32_t> Ids(const LEAGUEDATA_MATCHLIST& list)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i).matchId);
    return ids;
}

// Ids run from 0 and match the positions, so the ids left after a removal show which positions
// went.
LEAGUEDATA_MATCHLIST Numbered(int32_t n)
{
    LEAGUEDATA_MATCHLIST list;
    for (int32_t i = 0; i < n; ++i) list.Add(Game(static_cast<uint32_t>(i)));
    return list;
}

TEST(LeagueLists, ReadsOutsideTheItemsAnswerTheEmptyItem)
{
    LEAGUEDATA_MATCHLIST list;
    // On an empty list even index 0 is outside. 1230 is the capacity, so it and 1231 lie past the
    // last possible item.
    for (int32_t index : {-1, 0, 5, 1230, 1231}) {
        const LEAGUEDATA_MATCHUP& g = list.GetAt(index);
        EXPECT_EQ(g.matchId, 0u) << index;
        EXPECT_EQ(g.home, -1) << index;
        EXPECT_EQ(g.away, -1) << index;
    }
    LEAGUEDATA_TEAMLIST teams;
    teams.Add(LEAGUEDATA_TEAM(4));
    EXPECT_EQ(teams.GetAt(1).index, -1) << "reading at the count gives the empty team";
    EXPECT_EQ(teams.GetAt(1).record, nullptr);
}

TEST(LeagueLists, FullListsIgnoreAdditionsAndKeepTheEmptyItem)
{
    // Static storage keeps 1,230 games off the stack; it also outlives the test body, so the list
    // is cleared before use.
    static LEAGUEDATA_MATCHLIST list;
    list.Clear();
    // Ids start at 1 because the empty item has id 0. This stores 1,229 games and leaves one place
    // for the insert at the count.
    for (int32_t i = 0; i < LEAGUEDATA_MATCHLIST::kCapacity - 1; ++i) list.Add(Game(static_cast<uint32_t>(i + 1)));
    list.InsertAt(list.GetCount(), Game(9999));
    ASSERT_TRUE(list.IsFull());
    EXPECT_EQ(list.GetAt(1229).matchId, 9999u) << "an insert at the count stores the item last";
    list.Add(Game(7777));
    // An insert at the front of a full list must not shift the items and lose the last one; it is
    // ignored like the addition.
    list.InsertAt(0, Game(7778));
    EXPECT_EQ(list.GetCount(), 1230);
    EXPECT_EQ(list.GetAt(0).matchId, 1u);
    EXPECT_EQ(list.GetEmptyItem().matchId, 0u) << "the empty item never takes an addition";

    LEAGUEDATA_TEAMLIST teams;
    for (int32_t t = 0; t < 31; ++t) teams.Add(LEAGUEDATA_TEAM(t));
    EXPECT_EQ(teams.GetCount(), 30) << "the 31st team is dropped";
}

// The range to remove from a list numbered from 0, and the ids that must remain.
struct REMOVE_CASE {
    const char* what;
    int32_t count;
    int32_t first;
    int32_t last;
    std::vector<uint32_t> left;
};

TEST(LeagueLists, RemoveRangeClosesTheGap)
{
    // The range stops before last: 1 to 3 of five takes ids 1 and 2 and leaves 0, 3, 4. last must
    // itself be a stored position, so 1 to 5 of five removes nothing, and a range can't take the
    // final item.
    const REMOVE_CASE cases[] = {
        {"1..3 of five", 5, 1, 3, {0, 3, 4}},
        {"an empty range", 5, 2, 2, {0, 1, 2, 3, 4}},
        {"last at the count", 5, 1, 5, {0, 1, 2, 3, 4}},
        {"first after last", 5, 3, 1, {0, 1, 2, 3, 4}},
        {"from the start", 4, 0, 3, {3}},
    };
    for (const REMOVE_CASE& c : cases) {
        LEAGUEDATA_MATCHLIST list = Numbered(c.count);
        list.RemoveRange(c.first, c.last);
        EXPECT_EQ(Ids(list), c.left) << c.what;
    }
}

TEST(LeagueLists, RemoveTakesEveryEqualItem)
{
    LEAGUEDATA_MATCHLIST list;
    // Two equal games side by side and one at the end: a removal that stepped on after closing a
    // gap would miss the second of the pair.
    for (uint32_t id : {1u, 2u, 2u, 3u, 2u}) list.Add(Game(id));
    list.Remove(Game(2));
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{1, 3}));
    // Positions outside the list are ignored, both past the end and below zero.
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.IndexOf(Game(3)), 1);
    EXPECT_EQ(list.Find(Game(4)), 0);
}

TEST(LeagueLists, ListsOfDifferentCountsAreNeverEqual)
{
    LEAGUEDATA_MATCHLIST longer = Numbered(3);
    LEAGUEDATA_MATCHLIST prefix = Numbered(2);
    // Asked both ways round, because a comparison that walked only its own items would call the
    // shorter list equal to the longer.
    EXPECT_FALSE(longer.Equals(prefix));
    EXPECT_FALSE(prefix.Equals(longer));
    LEAGUEDATA_MATCHLIST copy(longer);
    EXPECT_TRUE(copy.Equals(longer));

    LEAGUEDATA_TEAMLIST a;
    LEAGUEDATA_TEAMLIST b;
    a.Add(LEAGUEDATA_TEAM(1));
    a.Add(LEAGUEDATA_TEAM(2));
    b.Add(LEAGUEDATA_TEAM(2));
    b.Add(LEAGUEDATA_TEAM(1));
    EXPECT_FALSE(a.Equals(b)) << "the same teams in another order";
    // Reversing in place turns 2, 1 into 1, 2; order is part of equality.
    LeagueTeams_Reverse(&b);
    EXPECT_TRUE(a.Equals(b));
}

TEST(LeagueLists, ElementEqualityFollowsEachRecordsIdentity)
{
    LEAGUEDATA_USER a(7, 3);
    LEAGUEDATA_USER b(7, 3);
    // Name and status differ on purpose, as do the home wins further down; neither is part of the
    // identity compared.
    b.SetName(u"Other");
    b.status = LEAGUE_USER_MEMBER;
    EXPECT_TRUE(a.Equals(b)) << "seats compare member id and team";
    LEAGUEDATA_TEAM_STATS s;
    s.team = 4;
    LEAGUEDATA_TEAM_STATS t;
    t.team = 4;
    t.homeWins = 9;
    EXPECT_TRUE(s.Equals(t));
    LEAGUEDATA_MATCHUP g = Game(5);
    LEAGUEDATA_MATCHUP h = Game(5);
    h.number = 2;
    EXPECT_FALSE(g.Equals(h)) << "games compare every field";
}

TEST(LeagueLists, UserNamesStopAtSixteenCharacters)
{
    LEAGUEDATA_USER u;
    u.SetName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The first 16 of the 26 letters are kept and the terminator sits at index 16, which
    // assignment must carry over too.
    EXPECT_EQ(std::u16string(u.name), u"ABCDEFGHIJKLMNOP");
    LEAGUEDATA_USER copy;
    copy = u;
    EXPECT_EQ(copy.name[16], 0);
}

TEST(LeagueLists, MatchupResultsAndScoresReadUnsigned)
{
    LEAGUEDATA_MATCHUP g = Game(1);
    // Read as a signed byte, 131 would come out as -125.
    g.homeScore = 131;
    g.awayScore = 120;
    g.result = 0x10;
    EXPECT_EQ(g.GetScoreOf(1), 131) << "a score above 127 stays positive";
    EXPECT_TRUE(g.IsWinner(1));
    EXPECT_FALSE(g.IsWinner(2));
    EXPECT_FALSE(g.IsWinner(3));
    // Now the away team wins although the high digit is nonzero, as it was in 0x10, so that digit
    // alone does not make the home team the winner.
    g.result = 0x71;
    EXPECT_TRUE(g.IsHomeCode7());
    EXPECT_TRUE(g.IsWinner(2));
}

TEST(LeagueLists, TradeBlockPairStates)
{
    LEAGUEDATA_TRADEBLOCK t;
    EXPECT_EQ(t.GetPairState(0), 0);
    // Two sixes give state 2, a three with a six gives 1, and an unset or cleared pair gives 0.
    t.pairs[1][0] = 6;
    t.pairs[1][1] = 6;
    EXPECT_EQ(t.GetPairState(1), 2);
    t.pairs[2][0] = 3;
    t.pairs[2][1] = 6;
    EXPECT_EQ(t.GetPairState(2), 1);
    t.ClearPairs();
    EXPECT_EQ(t.GetPairState(1), 0);
}

}  // namespace
