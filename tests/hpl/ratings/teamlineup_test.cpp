/*
 * Checks how a team's players are put in order and how all-star teams and morale events come out.
 * The fixture owns the players in a pool, and the teams hold plain pointers into it, so the tests
 * compare players by address. Arranging rewrites both the team's player list and its first lineup,
 * which is why a test that arranges more than once sets its starter, and in one case the whole
 * list, again. The later tests also rely on season length, phase and options, which are shared by
 * the whole program.
 */
#include "hpl/code/ratings/teamlineup.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/traderequest.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/hpl/ratings/ratings_fixture.h"
#include "tests/support/league_teams.h"

namespace {

class TeamLineupTest : public RatingsTest {
protected:
    // Players kept for the test; position and one rating byte for all 50.
    PLAYER_RECORD* Add(int32_t position, uint8_t rating)
    {
        pool.push_back(Player_With(position, rating));
        PLAYER_RECORD* p = &pool.back();
        // The id is the pool's size after the push, so ids run from 1 and differ within a test.
        p->playerId = static_cast<uint16_t>(pool.size());
        // 5 lies outside the positions 0..4, so no player gets a second position that could win
        // him another slot.
        p->position2 = 5;
        return p;
    }
    // Writes just the entries it is given and the count; later entries keep what they held, so
    // teams start out zeroed.
    static void List(TEAM_RECORD* team, std::initializer_list<PLAYER_RECORD*> players)
    {
        int32_t i = 0;
        for (PLAYER_RECORD* p : players) team->players[i++] = p;
        team->playerCount = static_cast<uint8_t>(i);
    }
    // Five starters of 60 and 70 at their positions, a point guard of 99 behind them and a 50.
    void SevenWithABetterGuard(TEAM_RECORD* team, PLAYER_RECORD* p[7])
    {
        const uint8_t ratings[7] = {60, 70, 70, 70, 70, 99, 50};
        const int32_t positions[7] = {0, 1, 2, 3, 4, 0, 1};
        // p[5], the guard of 99, shares position 0 with p[0] of 60. The two are the pair that the
        // tests of keeping or replacing a starter turn on.
        for (int32_t i = 0; i < 7; ++i) p[i] = Add(positions[i], ratings[i]);
        List(team, {p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
    }
    void SetUp() override
    {
        RatingsTest::SetUp();
        pool.reserve(64);  // records stay where they are
    }
    // Teams and lineups point into this vector. Growth beyond the reserved 64 would move the
    // records and leave those pointers dangling.
    std::vector<PLAYER_RECORD> pool;
};

TEST_F(TeamLineupTest, FourAvailableAndEightInjuredGoBestFirstThenInjuredInReverse)
{
    TEAM_RECORD team{};
    PLAYER_RECORD* p[12];
    const uint8_t ratings[12] = {60, 70, 80, 90, 65, 75, 85, 95, 55, 66, 77, 88};
    for (int32_t i = 0; i < 12; ++i) p[i] = Add(i % 5, ratings[i]);
    // Available: 1, 4, 6 and 10 (ratings 70, 65, 85, 77); the rest are hurt.
    for (int32_t i = 0; i < 12; ++i) p[i]->injuryType = (i == 1 || i == 4 || i == 6 || i == 10) ? 0 : 3;
    List(&team, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]});
    EXPECT_EQ(TeamLineup_AutoArrange(&team, 0), 1);
    // The four available go by rating, 85, 77, 70 and 65, whatever their positions. The hurt
    // follow from the last index to the first, so p[11] fills the fifth starting place although he
    // is injured.
    PLAYER_RECORD* expected[12] = {p[6], p[10], p[1], p[4], p[11], p[9], p[8], p[7], p[5], p[3], p[2], p[0]};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(team.players[i], expected[i]) << i;
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(team.lineup[0][k], expected[k]);

    TEAM_RECORD four{};
    List(&four, {p[0], p[1], p[2], p[3]});
    EXPECT_EQ(TeamLineup_AutoArrange(&four, 1), 0);
    EXPECT_EQ(four.players[0], p[0]) << "fewer than five players: nothing changes";
}

TEST_F(TeamLineupTest, EqualRatingsPutTheLaterPlayerFirst)
{
    TEAM_RECORD team{};
    PLAYER_RECORD* a = Add(0, 70);
    PLAYER_RECORD* b = Add(1, 70);
    // With three players out only two are available, so the list goes by rating as in the test
    // above and the tie between a and b decides the order.
    PLAYER_RECORD* hurt[3] = {Add(2, 90), Add(3, 90), Add(4, 90)};
    for (PLAYER_RECORD* h : hurt) h->injuryType = 3;  // out
    List(&team, {a, b, hurt[0], hurt[1], hurt[2]});
    TeamLineup_AutoArrange(&team, 1);
    EXPECT_EQ(team.players[0], b);
    EXPECT_EQ(team.players[1], a);
}

TEST_F(TeamLineupTest, AnAvailableStarterKeepsHisPlaceWhenTheFlagIsClear)
{
    TEAM_RECORD team{};
    PLAYER_RECORD* p[7];
    SevenWithABetterGuard(&team, p);
    // The flag 0 keeps a starter who is available, even at 60 against 99. With flag 1 the rating
    // alone decides, and p[5] takes the place.
    team.lineup[0][0] = p[0];
    EXPECT_EQ(TeamLineup_AutoArrange(&team, 0), 1);
    EXPECT_EQ(team.lineup[0][0], p[0]) << "the current point guard stays";
    EXPECT_EQ(team.players[0], p[0]);

    team.lineup[0][0] = p[0];
    EXPECT_EQ(TeamLineup_AutoArrange(&team, 1), 1);
    EXPECT_EQ(team.lineup[0][0], p[5]) << "by rating the better guard starts";
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(team.players[k], team.lineup[0][k]);
}

// In a tournament the team's owner playing at an active pad makes the arrangement go by rating.
TEST_F(TeamLineupTest, AnOwnerAtAnActivePadArrangesHisTeamByRating)
{
    Profile_ResetModuleForTest();
    ASSERT_EQ(Profile_Create(0, u"Owner", 0, 0), 1);
    ASSERT_EQ(Profile_Create(1, u"Guest", 0, 0), 1);
    PROFILE_SLOT* owner = Profile_GetSlot(0);
    PROFILE_SLOT* guest = Profile_GetSlot(1);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(guest, nullptr);
    TEAM_RECORD team{};
    PLAYER_RECORD* p[7];
    SevenWithABetterGuard(&team, p);
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    GameMode_SetTeam(0, &team);
    GameMode_SetTeamProfile(&team, static_cast<int32_t>(owner->id));
    struct CASE {
        const char* what;
        PROFILE_SLOT* bound;
        uint32_t active;
        bool byRating;
    };
    // Both conditions are needed: the profile at the pad must be the team's owner, and that pad
    // must be active. The first three cases each miss one of them and keep the old starter.
    const CASE kCases[] = {
        {"nobody at the pads", nullptr, 1, false},
        {"another profile at an active pad", guest, 1, false},
        {"the owner at a pad out of the game", owner, 0, false},
        {"the owner at an active pad", owner, 1, true},
    };
    for (const CASE& c : kCases) {
        GameSettings_SetControllerProfile(3, c.bound);
        InputSync_Get()->slots[3].active = c.active;
        EXPECT_EQ(GameMode_HasActiveUserForTeam(&team), c.byRating ? 1 : 0) << c.what;
        // The arrangement reorders the list and may replace the starter, so both are set back
        // before the next case.
        List(&team, {p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
        team.lineup[0][0] = p[0];
        EXPECT_EQ(TeamLineup_AutoArrange(&team, 0), 1);
        EXPECT_EQ(team.lineup[0][0], c.byRating ? p[5] : p[0]) << c.what;
    }
    // The pad still points at a profile slot, so it is released before the profiles are reset.
    GameSettings_SetControllerProfile(3, nullptr);
    InputSync_Get()->slots[3].active = 0;
    GameMode_Reset();
    Profile_ResetModuleForTest();
}

TEST_F(TeamLineupTest, AGuardIsNeverTheCentreWhileAForwardOrCentreRates)
{
    PLAYER_RECORD* guard = Add(0, 99);
    PLAYER_RECORD* forward = Add(3, 51);
    PLAYER_RECORD* candidates[2] = {guard, forward};
    // The arguments are the number of candidates and the slot, here 4 for centre. The forward of
    // 51 beats the guard of 99; with a count of 1 the guard is the only choice, and with 0 the
    // result is -1.
    EXPECT_EQ(RosterTeam_FindBestForSlot(2, 4, candidates, 0), 1);
    EXPECT_EQ(RosterTeam_FindBestForSlot(1, 4, candidates, 0), 0) << "alone he is still better than none";
    EXPECT_EQ(RosterTeam_FindBestForSlot(0, 4, candidates, 0), -1);
    PLAYER_RECORD* same[2] = {Add(4, 70), Add(4, 70)};
    EXPECT_EQ(RosterTeam_FindBestForSlot(2, 4, same, 0), 0) << "ties keep the earlier candidate";
}

TEST_F(TeamLineupTest, TheAllStarScoreScalesToAnEightyTwoGameSeason)
{
    PLAYER_RECORD* p = Add(2, 80);
    ASSERT_TRUE(LoadSeasonTable(4));
    GiveStats(p, 10);
    // Season length 2 is the full 82 games and serves as the base. 58 games count 82 / 58 = 1.41
    // times as much and 29 games 2.83 times.
    GameSettings_GetRecord()->seasonLength = 2;
    int32_t full = RosterPlayer_GetAllStarScore(p);
    EXPECT_GT(full, 0);
    struct CASE {
        int32_t seasonLength;
        double games;
    };
    for (const CASE c : {CASE{0, 29.0}, CASE{1, 58.0}}) {
        GameSettings_GetRecord()->seasonLength = c.seasonLength;
        EXPECT_NEAR(RosterPlayer_GetAllStarScore(p), full * 82.0 / c.games, 1e-4 * full)
            << c.games << " games count 82 / " << c.games << " as much";
    }
    GameSettings_GetRecord()->seasonLength = 2;
}

TEST_F(TeamLineupTest, AllStarsAreStartersByPositionReservesAndTwoWildCards)
{
    PLAYER_RECORD* out[ALLSTAR_TEAM_SIZE];
    EXPECT_EQ(League_SelectAllStarTeam(1, out), 0) << "outside the regular season";
    // The output is cleared even when nothing is selected, so a caller does not read stale
    // pointers after a result of 0.
    for (PLAYER_RECORD* p : out) EXPECT_EQ(p, nullptr);

    TEAM_RECORD league[2] = {};
    std::vector<PLAYER_RECORD*> players;
    for (int32_t i = 0; i < 14; ++i) players.push_back(Add(i % 5, static_cast<uint8_t>(60 + i)));
    List(&league[0], {players[0], players[1], players[2], players[3], players[4], players[5], players[6]});
    List(&league[1], {players[7], players[8], players[9], players[10], players[11], players[12], players[13]});
    // He has the highest rating at position 3, 73, so without the injury he would start there. The
    // place goes to player 8 with 68.
    players[13]->injuryType = 2;
    TEAM_RECORD* teams[2] = {&league[0], &league[1]};
    LeagueTest_SetTeams(teams, 2);
    // Phase 12 is the regular season; the same call before this line returned 0.
    GameMode_SetPhase(12);
    ASSERT_TRUE(LoadSeasonTable(32));
    // Equal statistics leave the overall rating to decide between players, which makes the
    // starters predictable.
    for (PLAYER_RECORD* p : players) GiveStats(p, 10);
    EXPECT_EQ(League_SelectAllStarTeam(1, out), 12);
    // Equal statistics: the best overall of each position starts (player 13 is hurt).
    const int32_t best[5] = {10, 11, 12, 8, 9};
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(out[k], players[best[k]]) << "starter " << k;
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_NE(out[i], players[13]) << "injured players are not picked";
        for (int32_t j = i + 1; j < 12; ++j) EXPECT_NE(out[i], out[j]) << "nobody twice";
    }
    EXPECT_EQ(League_SelectAllStarTeam(2, out), 0) << "another group class has no candidates";
}

TEST_F(TeamLineupTest, MoraleThresholdsPostTheirHeadlinesAndTradeRequests)
{
    GameMode_SetType(2);
    std::memset(Franchise_GetState(), 0, sizeof(FRANCHISE_STATE));
    const int32_t on = 1, off = 0;
    std::memcpy(GameSettings_GetOptions() + 0x290, &on, 4);   // morale option
    std::memcpy(GameSettings_GetOptions() + 0x20C, &off, 4);  // no trade deadline: always ahead
    Franchise_SetTradingOpen(1);
    PLAYER_RECORD* p = Add(1, 70);
    p->word336 = 3u << 15;  // status 3: no news item
    auto headlines = [] { return News_GetPendingCount(NEWS_LEAGUE_LIST); };
    // Gives the type of the list's first item, or -1 for an empty list, so a missing headline
    // fails the check and does not read a stale item.
    auto lastType = [] {
        const FRANCHISE_STATE* s = Franchise_GetState();
        int32_t n = s->pending[NEWS_LEAGUE_LIST].count;
        return n > 0 ? s->pending[NEWS_LEAGUE_LIST].items[0].type : -1;
    };

    // word28 holds the morale before the change and the argument is the new one. The test sets
    // word28 itself before each crossing, so a threshold counts when it lies between the two.
    p->word28 = 45;
    RosterPlayer_OnMoraleChange(p, 35);
    EXPECT_EQ(headlines(), 1);
    EXPECT_EQ(lastType(), 2) << "falling below 40 makes the frustration headline";
    ASSERT_NE(TradeRequest_FindForPlayer(p), nullptr);
    EXPECT_EQ(TradeRequest_FindForPlayer(p)->mode, TRADE_REQUEST_MORALE_40) << "and the milder trade request";

    StandIn_ClearLog();
    p->word28 = 35;
    RosterPlayer_OnMoraleChange(p, 15);
    EXPECT_EQ(headlines(), 2);
    ASSERT_NE(TradeRequest_FindForPlayer(p), nullptr);
    // The request found for the player now has the stronger mode, so falling from 35 to 15 does
    // not leave him with the milder one.
    EXPECT_EQ(TradeRequest_FindForPlayer(p)->mode, TRADE_REQUEST_MORALE_20) << "below 20 the player demands a trade";
    // The search goes through the whole list, so the check does not depend on where the new
    // headline was put.
    bool unhappy = false;
    for (int32_t i = 0; i < headlines(); ++i) unhappy |= Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[i].type == 1;
    EXPECT_TRUE(unhappy);

    StandIn_ClearLog();
    p->word28 = 25;
    RosterPlayer_OnMoraleChange(p, 22);
    EXPECT_EQ(StandIn_CallCount(), 0u) << "25 to 22 crosses nothing";
    EXPECT_EQ(headlines(), 2);

    p->word336 = 1u << 15;  // status 1: below 30 posts the news once
    // Both values are already below 30, so this headline does not depend on crossing the line; the
    // second call shows that it is not repeated.
    RosterPlayer_OnMoraleChange(p, 22);
    RosterPlayer_OnMoraleChange(p, 21);
    EXPECT_EQ(headlines(), 3) << "the final-year headline once";

    Franchise_SetTradingOpen(0);
    StandIn_ClearLog();
    p->word28 = 45;
    p->word336 = 3u << 15;
    p->word124 = 0;
    // The requests made above are removed first, so finding one after the fall from 45 to 39 could
    // only mean that a new one was made.
    TradeRequest_ClearAll();
    RosterPlayer_OnMoraleChange(p, 39);
    EXPECT_EQ(TradeRequest_FindForPlayer(p), nullptr) << "no trade request while trading is closed";

    StandIn_ClearLog();
    GameMode_SetPhase(13);
    const int32_t before = headlines();
    // From 45 to 10 would cross both 40 and 20, so the unchanged count comes from phase 13 and not
    // from a change too small to matter.
    RosterPlayer_OnMoraleChange(p, 10);
    EXPECT_EQ(StandIn_CallCount(), 0u) << "nothing in the playoffs";
    EXPECT_EQ(headlines(), before);
    std::memcpy(GameSettings_GetOptions() + 0x290, &off, 4);
    std::memset(Franchise_GetState(), 0, sizeof(FRANCHISE_STATE));
}

}  // namespace
