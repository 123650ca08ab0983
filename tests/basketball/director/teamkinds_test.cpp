/*
 * Checks the team columns of the director's variable tables against a running game whose state the
 * tests set by hand. A test writes scores, fouls, run counters, statistics, ratings or energies
 * into the game's records, then reads a column through a DIRECTOR_VALUE and compares the number or
 * the object word. Such a value names a kind and an object and holds no result, so one taken
 * before a loop gives fresh answers as the records change. Tests that overwrite ratings, ids or
 * energies keep the old ones and put them back, because the records outlive the check.
 */
#include "basketball/code/director/teamkinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/teamratings.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/mascot.h"
#include "tests/basketball/director/kind_fixture.h"
#include "tests/support/stat_blocks.h"

namespace {

class TeamKinds : public KindGame {
protected:
    STAT_BLOCKS stats;

    // The statistic blocks go first, while the fixture's game still stands, and the base tear-down
    // runs last.
    void TearDown() override
    {
        stats.Release();
        KindGame::TearDown();
    }
    static TEAM_RECORD* HomeTeam() { return Game_GetHomeTeam(); }
    static TEAM_RECORD* AwayTeam() { return Game_GetAwayTeam(); }
    // The value a view of the home team reaches by column c of kind 134.
    static DIRECTOR_VALUE View(const TEAM_RECORD* t, uint32_t column)
    {
        DIRECTOR_VALUE v{};
        EXPECT_EQ(Read(Of(134, t), column, &v), 1) << column;
        return v;
    }
    static void Shot(PLAYER_RECORD* shooter, bool made)
    {
        SHOT_CHART_RECORD r{};
        r.shooter = shooter;
        r.position[2] = 900.0f;
        r.position[3] = 1.0f;
        r.made = made ? 1 : 0;
        r.points = 2;
        // The request only points at r, which lives until this function returns, so the post has
        // to happen in here.
        const EVENT_RECORD request = {EVENT_SHOT_CHART, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
    static void Rebound(PLAYER_RECORD* player)
    {
        const REBOUND_RECORD r{player, 0};
        const EVENT_RECORD request = {EVENT_REBOUND_RECORD, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
};

TEST_F(TeamKinds, TheEventsTeamsOnATiedScore)
{
    SetScore(40, 40);
    const DIRECTOR_VALUE teams = Of(164, nullptr);
    EXPECT_EQ(Word(teams, 7), WordOf(HomeTeam())) << "the leader on a tie is the home team";
    EXPECT_EQ(Word(teams, 3), WordOf(AwayTeam())) << "and the trailer the away team";
    SetScore(40, 42);
    EXPECT_EQ(Word(teams, 7), WordOf(AwayTeam()));
    EXPECT_EQ(Word(teams, 3), WordOf(HomeTeam()));
    EXPECT_EQ(Word(teams, 7, nullptr), WordOf(AwayTeam()));
    DIRECTOR_VALUE leader{};
    // The last argument asks for the recent window. The away team leads 42 to 40, yet with both
    // scores taken as 0 the tie rule applies and the home team comes back, unlike in the plain
    // read above.
    ASSERT_EQ(Read(teams, 7, &leader, 1), 1);
    EXPECT_EQ(leader.value.word, WordOf(HomeTeam())) << "a recent window reads both scores as 0";
    EXPECT_EQ(Word(Of(134, HomeTeam()), 7), WordOf(AwayTeam())) << "the opponent";
    EXPECT_EQ(Word(Of(134, nullptr), 7), 0xFFFFFFFFu);
    // The shift binds before the or, so the value is 8197: 5 with bit 13 set. Column 8 then names
    // the home team, a bare 5 names the away team, and 6 names no team, which reads as 0xFFFFFFFF.
    GAME_EVENT* call = Post(9, 5 | 1 << 13);
    EXPECT_EQ(Word(Of(164, call), 8), WordOf(HomeTeam()));
    call->value = 5;
    EXPECT_EQ(Word(Of(164, call), 8), WordOf(AwayTeam()));
    call->value = 6;
    EXPECT_EQ(Word(Of(164, call), 8), 0xFFFFFFFFu);
}

// F team fouls, L of them late in the period, with the clock's seconds left.
TEST_F(TeamKinds, FoulsToGiveAndThePenalty)
{
    TEAM_GAME_STATE* c = TeamAI_GetHomeRecord()->gameState;
    // Column 0 is 5 minus the team fouls and isn't held at zero: 4 fouls give 1, 5 give 0 and 6
    // give -1. Column 1 agrees with it in these rows, and column 2 stays 0 until no foul is left
    // to give.
    struct CASE {
        int32_t fouls, late;
        float clock;
        float give, lateGive, penalty;
    } cases[] = {
        {4, 0, 300.0f, 1, 1, 0}, {4, 1, 100.0f, 1, 1, 0}, {5, 2, 100.0f, 0, 0, 3}, {6, 0, 300.0f, -1, -1, 4},
    };
    const DIRECTOR_VALUE fouls = View(HomeTeam(), 3);
    for (const CASE& k : cases) {
        c->teamFouls = k.fouls;
        c->lateFouls = k.late;
        Game_SetGameClock(k.clock);
        EXPECT_EQ(Value(fouls, 0), k.give) << k.fouls << " " << k.late;
        EXPECT_EQ(Value(fouls, 1), k.lateGive) << k.fouls << " " << k.late;
        EXPECT_EQ(Value(fouls, 2), k.penalty) << k.fouls << " " << k.late;
    }
    c->teamFouls = 0;
    c->lateFouls = 0;
    // The helper takes 6, the period, its length and the clock. Periods 3 and 4 depend on the time
    // left: period 3 gives 4 with 700 seconds to go and 3 with 10, period 4 gives 5 and then 4.
    struct THRESHOLD {
        int32_t period;
        float clock;
        int32_t threshold;
    } thresholds[] = {{1, 720.0f, 3}, {2, 10.0f, 3}, {3, 700.0f, 4}, {3, 10.0f, 3}, {4, 700.0f, 5}, {4, 10.0f, 4}, {5, 100.0f, 5}};
    for (const THRESHOLD& t : thresholds) EXPECT_EQ(TeamVar_FoulTroubleThreshold(6, t.period, 720.0f, t.clock), t.threshold) << t.period;
    EXPECT_EQ(TeamVar_FoulTroubleThreshold(6, 1, 0.0f, 0.0f), 3) << "a period without a length";
}

TEST_F(TeamKinds, TheMostNotableRunBeatsTheOpponentByEight)
{
    SCORING_RUNS* runs = const_cast<SCORING_RUNS*>(GameStats_GetRuns());
    // Counter j holds the points scored while the opponent made j, and a run counts from a margin
    // of 8. In the first row 7 - 0 falls short but 12 - 3 = 9 passes, so the best is 12 against 3.
    // In the last row 11 - 2 wins over 10 - 0: more points beat a wider margin, and on equal
    // points the fewest against win. Column 2 is simply counter 0.
    struct CASE {
        int32_t counters[10];
        float best, against, current;
    } cases[] = {
        {{7, 7, 7, 12, 12, 12, 12, 12, 12, 12}, 12, 3, 7},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 0, 0, 7},
        {{10, 10, 11, 11, 11, 11, 11, 11, 11, 11}, 11, 2, 10},
    };
    const DIRECTOR_VALUE v = View(HomeTeam(), 10);
    for (const CASE& c : cases) {
        for (int32_t j = 0; j < 10; ++j) runs->counters[0][j] = c.counters[j];
        EXPECT_EQ(Value(v, 0), c.best) << c.counters[3];
        EXPECT_EQ(Value(v, 1), c.against) << c.counters[3];
        EXPECT_EQ(Value(v, 2), c.current) << c.counters[3];
    }
    GameStats_ClearRuns();
}

TEST_F(TeamKinds, LeadersTieToTheLaterPlayer)
{
    std::vector<PLAYER_RECORD*> players;
    for (PLAYER_RECORD* p = Game_GetHomeFirstPlayer(); p != nullptr; p = Game_GetHomeNextPlayer(p)) players.push_back(p);
    ASSERT_GE(players.size(), 3u);
    const DIRECTOR_VALUE roles = View(HomeTeam(), 1);
    // With nothing recorded everyone ties, and a scan in list order that lets an equal player take
    // over ends on the last one. The same rule puts players[1] ahead of players[0] at 12 each.
    EXPECT_EQ(Word(roles, 0), WordOf(players.back())) << "before any statistic the list's last";
    stats.SetPlayer(players[0], 29, 12.0f);
    stats.SetPlayer(players[1], 29, 12.0f);
    EXPECT_EQ(Word(roles, 0), WordOf(players[1])) << "a tie names the later player";
    EXPECT_EQ(Word(Of(136, nullptr), 0), 0xFFFFFFFFu);
}

TEST_F(TeamKinds, RatingAveragesAndBands)
{
    std::vector<PLAYER_RECORD*> players;
    for (PLAYER_RECORD* p = Game_GetHomeFirstPlayer(); p != nullptr; p = Game_GetHomeNextPlayer(p)) players.push_back(p);
    // More than five players are needed so that neither the 80 group nor the 60 group is empty.
    ASSERT_GT(players.size(), 5u);
    std::vector<uint8_t> kept;
    int32_t value = 0;
    EXPECT_EQ(TeamVar_RatingAverageStarters(3, nullptr, &value), 0);
    // Column 3 reads ratings[1], and stat 53 set to 1 marks the five that kind 141 averages alone.
    // The old ratings are kept in list order, so index i later restores the right player.
    for (size_t i = 0; i < players.size(); ++i) {
        kept.push_back(players[i]->ratings[1]);
        players[i]->ratings[1] = i < 5 ? 80 : 60;
        stats.SetPlayer(players[i], 53, i < 5 ? 1.0f : 0.0f);
    }
    // This only names the object. The average is worked out at the read below, so the ratings must
    // stay changed until then.
    const DIRECTOR_VALUE weighted = Of(140, HomeTeam());
    EXPECT_EQ(Value(weighted, 3), 74.0f) << "trunc(60 x 0.3 + 80 x 0.7)";
    EXPECT_EQ(Value(Of(141, HomeTeam()), 3), 80.0f);
    // Kind 137 gives the band, not the average: at index 3 band 2 is reached from 71, as the table
    // below shows.
    EXPECT_EQ(Value(Of(137, HomeTeam()), 3), 2.0f);
    for (size_t i = 0; i < players.size(); ++i) players[i]->ratings[1] = kept[i];
    // The two helpers take index and value in opposite orders, which the compiler won't catch as
    // both are integers. Limits depend on the index and the helper: at index 3 the values 65, 70
    // and 71 give team bands 0, 1 and 2 while the player band stays 0.
    struct BAND {
        int32_t index, value, team, player;
    } bands[] = {{3, 70, 1, 0}, {3, 65, 0, 0}, {3, 71, 2, 0}, {0, 88, 1, 2}, {2, 86, 1, 2}, {2, 78, 0, 1}, {6, 74, 2, 1}, {6, 73, 2, 0}};
    for (const BAND& b : bands) {
        EXPECT_EQ(TeamVar_BandTeamAverage(b.index, b.value), b.team) << b.index << " " << b.value;
        EXPECT_EQ(TeamVar_BandPlayerAverage(b.value, b.index), b.player) << b.index << " " << b.value;
    }
    EXPECT_EQ(Value(Of(140, nullptr), 3), kNone);
}

TEST_F(TeamKinds, NodeCountsAndComparisons)
{
    PLAYER_RECORD* p = Roster(0, 0);
    PLAYER_RECORD* them = Roster(1, 0);
    const DIRECTOR_VALUE counts = View(HomeTeam(), 9);
    EXPECT_EQ(Value(counts, 16), kNone) << "fewer than six shots";
    for (bool made : {true, true, false, true}) Shot(p, made);  // oldest first
    EXPECT_EQ(Value(counts, 0), 1.0f) << "the latest make, back to the miss";
    // The away shot splits the home team's shots. Column 2 counts just the two after it, while
    // column 16 takes all 4 + 2 = 6, five of them made.
    Shot(them, true);
    Shot(p, true);
    Shot(p, true);
    EXPECT_EQ(Value(counts, 16), 6.0f);
    EXPECT_EQ(Value(counts, 2), 2.0f) << "his team's shots since the opponent's";
    EXPECT_EQ(Value(counts, 55), kNone) << "the opponent has no rebound";
    // The away rebound gives column 55 its starting point. The two home rebounds after it count
    // together although different players took them.
    Rebound(them);
    Rebound(p);
    Rebound(Roster(0, 1));
    EXPECT_EQ(Value(counts, 55), 2.0f);
    // The margin is treated differently on each side. Behind by exactly 10 is still code 1 and
    // only 11 gives 0, but ahead by exactly 10 is already code 4, and 9 gives 3. Equal values give
    // 2.
    struct PAIR {
        float own, other, margin;
        int32_t code;
    } pairs[] = {{12, 22, 10, 1}, {12, 23, 10, 0}, {22, 12, 10, 4}, {22, 13, 10, 3}, {5, 5, 10, 2}, {0.5f, 0.45f, 0.1f, 3}};
    for (const PAIR& c : pairs) EXPECT_EQ(TeamVar_CompareStatPair(c.own, c.other, c.margin), c.code) << c.own << " " << c.other;
    stats.SetTeam(HomeTeam(), 17, 3.0f);
    DIRECTOR_VALUE against{};
    DirValue_SetKindRef(&against, 102, HomeTeam());
    // The 3 expected here is the comparison code, not the number of turnovers; the two happen to
    // match.
    EXPECT_EQ(Value(against, 0), 3.0f) << "3 turnovers against none open the column: ahead by less than 10";
    EXPECT_EQ(Value(against, 3), kNone) << "neither side has four field-goal attempts";
}

TEST_F(TeamKinds, CommentaryFactsByRosterIds)
{
    TEAM_RECORD* t = HomeTeam();
    std::vector<PLAYER_RECORD*> players;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(t); p != nullptr; p = RosterTeam_GetNextPlayer(t, p)) players.push_back(p);
    ASSERT_GE(players.size(), 3u);
    const uint16_t team = t->teamId, a = players[0]->playerId, b = players[1]->playerId, c = players[2]->playerId;
    // The same pattern gets different answers by team: team 26 gives 2 for a pair and 3 once the
    // third player joins, while team 29 gives 0 for its pair alone.
    t->teamId = 26;
    players[0]->playerId = 1521;
    players[1]->playerId = 201;
    players[2]->playerId = 7;
    EXPECT_EQ(TeamVar_FeaturedPlayers(t), 2) << "1521 and 201 without 358";
    players[2]->playerId = 358;
    EXPECT_EQ(TeamVar_FeaturedPlayers(t), 3);
    t->teamId = 29;
    players[0]->playerId = 1417;
    players[1]->playerId = 1160;
    players[2]->playerId = 7;
    EXPECT_EQ(TeamVar_FeaturedPlayers(t), 0) << "1417 and 1160 without 1292";
    EXPECT_EQ(Value(View(t, 12), 1), 0.0f);
    // This record lives on the test's stack, so the old staff pointer must go back before the test
    // ends, or the team would be left with a dangling one.
    STAFF_RECORD coach{};
    coach.role = 0;
    coach.teamId = 3;
    STAFF_RECORD* kept = t->staff[0];
    t->staff[0] = &coach;
    EXPECT_EQ(Value(Of(229, t), 0), 0.0f) << "a head coach of another team";
    EXPECT_EQ(Value(Of(229, nullptr), 0), kNone);
    t->staff[0] = kept;
    t->teamId = team;
    players[0]->playerId = a;
    players[1]->playerId = b;
    players[2]->playerId = c;
    // Without a team kind 230 still answers 0, where kind 229 has no value.
    EXPECT_EQ(Value(Of(230, nullptr), 1), 0.0f);
}

TEST_F(TeamKinds, TheFatigueOfTheFiveOnTheCourt)
{
    // Less energy means a higher level. Everyone on the court gets the same energy, so an average
    // over them equals the row's number. The step from 1 to 0 lies between 0.66 and 0.69.
    struct CASE {
        float energy;
        float level;
    } cases[] = {{0.5f, 3}, {0.6f, 2}, {0.64f, 1}, {0.66f, 1}, {0.69f, 0}, {1.0f, 0}};
    std::vector<float> kept;
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // Energies are kept in the order of the court list, and the restoring loop walks that list
        // again, so it must not change in between.
        kept.push_back(static_cast<PLAYER_GAME_RECORD*>(Actor_GetRosterPlayer(a)->gameRecord)->energy);
    }
    for (const CASE& c : cases) {
        for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            static_cast<PLAYER_GAME_RECORD*>(Actor_GetRosterPlayer(a)->gameRecord)->energy = c.energy;
        }
        EXPECT_EQ(Value(Of(134, HomeTeam()), 17), c.level) << c.energy;
    }
    // The energies go back before the mascot check, whose ASSERT leaves the test at once if it
    // fails.
    size_t i = 0;
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        static_cast<PLAYER_GAME_RECORD*>(Actor_GetRosterPlayer(a)->gameRecord)->energy = kept[i++];
    }
    EXPECT_EQ(Value(Of(134, nullptr), 17), kNone);
    // The arena's mascot, for either team: the game's mascot stands in the sample arena.
    ASSERT_EQ(Mascot_IsPresent(), 1);
    EXPECT_EQ(Value(Of(134, HomeTeam()), 13), 1.0f);
    EXPECT_EQ(Value(Of(134, AwayTeam()), 13), 1.0f) << "the same for either team";
}

}  // namespace
