/*
 * Keeps a game's statistics: player and team records split by period, scoring runs, points by
 * possession, and counters for the people at the controllers. Period slot 0 holds the whole game
 * and the higher slots its periods. GameStats_Init comes first, since it links the timers under
 * the game clock and hands each side its team record; GameStats_UpdateFrame then copies playing
 * time into the records and moves the run timers. Team totals and leader lists are rebuilt from
 * the player records by GameStats_RecomputeTeam, so they are as fresh as its last call.
 * GameStats_Shutdown takes the timers out of the tree again.
 */
#include "basketball/code/gamestats.h"

#include <bit>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statcredit.h"
#include "common/code/animation/control.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamedata.h"

namespace {

// The module's whole state in one block, so one memset can clear it. The sides' AI records point
// into teams, and the possession timers in it are linked into the clock tree, so the block must
// stay where it is during a game.
struct GAME_STATS_MODULE {
    GAME_TEAM_STAT_RECORD teams[2];  // home, away
    SCORING_RUNS runs;
    POSSESSION_RING ring;
    CONTROLLER_STAT_ROW rows[CONTROLLER_STAT_ROWS];
};
GAME_STATS_MODULE g_stats;

int32_t Slot(int32_t period) { return Stat_ClampPeriod(period); }

// The defence table is made of integer words, but its seconds column holds the bit pattern of a
// float. That column has to go through these two helpers; integer addition on it would give
// nonsense.
float ReadFloat(int32_t word) { return std::bit_cast<float>(word); }
int32_t WriteFloat(float value) { return std::bit_cast<int32_t>(value); }

// Null when there is no player or the player has no game record, so callers can skip such a player
// with one test.
GAME_STAT_RECORD* RecordOf(const PLAYER_RECORD* player)
{
    PLAYER_GAME_RECORD* r = player != nullptr ? static_cast<PLAYER_GAME_RECORD*>(player->gameRecord) : nullptr;
    return r != nullptr ? &r->stats : nullptr;
}

GAME_TIMER* GameClockNode() { return &Game_GetState()->gameClock; }

// Gives the index used by the team and run arrays: 0 home, 1 away, -1 for any other team. The null
// test comes first so that a null team cannot match a home or away team that is itself null.
int32_t SideOfGameTeam(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    if (team == Game_GetHomeTeam()) return 0;
    if (team == Game_GetAwayTeam()) return 1;
    return -1;
}

// Points are worked out from the baskets made and the point values in force now, not read from the
// points column. A changed point value therefore also revalues baskets already made.
int32_t PointsOf(const GAME_STAT_RECORD* r, int32_t slot)
{
    return r->rows[slot][STAT_LINE_THREES_MADE] * Game_GetThreePointValue() + r->rows[slot][STAT_LINE_TWOS_MADE] * Game_GetTwoPointValue() +
           r->rows[slot][STAT_LINE_FREE_THROWS_MADE] * Game_GetFreeThrowValue();
}

// Keeps the five highest, highest first; an equal value never displaces an entry.
void InsertLeader(int32_t* values, PLAYER_RECORD** players, int32_t value, PLAYER_RECORD* player)
{
    // Once the value finds its place, the entry it displaces becomes the value carried on down the
    // list. Inserting 12 into 20, 15, 8, -1, -1 puts 12 third, carries 8 to fourth, and stops
    // there because -1 is not above -1.
    for (int32_t i = 0; i < TEAM_LEADERS; ++i) {
        if (value > values[i]) {
            const int32_t v = values[i];
            PLAYER_RECORD* p = players[i];
            values[i] = value;
            players[i] = player;
            value = v;
            player = p;
        }
    }
}

// Calls f for each on-court actor that has a game record. The link to the next actor is read after
// f returns, so f must not take the actor off the list.
template <typename F>
void ForEachOnCourt(F f)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkA)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r != nullptr) f(a, r);
    }
}

// Null for a player no controller drives. The row is not checked against the upper bound, so
// CONTROLLER_STAT_ROWS has to cover the profile slots and the shared row for controllers without a
// profile.
CONTROLLER_STAT_ROW* RowOf(const COURT_ACTOR* player)
{
    const int32_t row = GameStats_GetUserRow(player);
    return row >= 0 ? &g_stats.rows[row] : nullptr;
}

}  // namespace

// ---- Life cycle ----

void GameStats_Init()
{
    // This wipes the possession timers in place, links included, so timers still linked from an
    // earlier game must first be taken out by GameStats_Shutdown.
    std::memset(&g_stats, 0, sizeof(g_stats));
    Stats_ResetPlay();
    TEAM_AI_RECORD* sides[2] = {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()};
    for (int32_t s = 0; s < 2; ++s) {
        GAME_TIMER* t = &g_stats.teams[s].possessionTimer;
        Timer_Init(t);
        Timer_Stop(t);
        // Under the game clock, the timer is held whenever the game clock is stopped, without
        // anyone having to stop it separately.
        Timer_LinkInto(t, GameClockNode());
        t->time = 0.0f;
        GameStats_SetSideTeamRecord(sides[s], &g_stats.teams[s]);
        GameStats_ClearTeamRecord(&g_stats.teams[s]);
    }
    // All player records are reset before the starters are marked below; the other way round, the
    // reset would wipe the starting slot and started flag and stop the timers.
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) GameStats_ResetPlayerRecord(&GamePlayer_GetRecord(i)->stats);
    // Whoever is on court at this moment counts as a starter, so the line-ups must already be
    // placed. Only these players' timers are started; the rest stay stopped from the reset.
    ForEachOnCourt([](COURT_ACTOR* a, PLAYER_GAME_RECORD* r) {
        GameStats_SetStartingSlot(&r->stats, Actor_GetTeamNumber(a));
        GameStats_SetStarted(&r->stats, 1);
        Timer_Start(&r->stats.playingTime);
    });
    GameStats_ClearRuns();
}

void GameStats_Shutdown()
{
    // The nodes are taken out of the game clock's tree so that it keeps no links to records which
    // are about to be cleared or reused.
    for (GAME_TEAM_STAT_RECORD& t : g_stats.teams) Timer_Unlink(&t.possessionTimer);
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) Timer_Unlink(&GamePlayer_GetRecord(i)->stats.playingTime);
}

void GameStats_UpdateFrame(float seconds)
{
    Stats_UpdateFrame();
    GameStats_AdvanceRunTimers(seconds);
    const int32_t s = Slot(Game_GetPeriod());
    ForEachOnCourt([s](COURT_ACTOR*, PLAYER_GAME_RECORD* r) {
        // The timer runs through the whole game, so the current period's share is the total less
        // the earlier periods' shares. With 900 seconds in all and 500 stored for period 1, period
        // 2 gets 400. Recomputing from the total each frame also keeps rounding errors from piling
        // up in the period slot.
        const float total = r->stats.playingTime.time;
        float earlier = 0.0f;
        for (int32_t k = 1; k < s; ++k) earlier += ReadFloat(r->stats.defence[k][STAT_DEFENCE_SECONDS]);
        r->stats.defence[s][STAT_DEFENCE_SECONDS] = WriteFloat(total - earlier);
        r->stats.defence[0][STAT_DEFENCE_SECONDS] = WriteFloat(total);
    });
}

// ---- Records ----

void GameStats_ClearRecord(GAME_STAT_RECORD* record)
{
    if (record == nullptr) return;
    std::memset(record->rows, 0, sizeof(record->rows));
    std::memset(record->rebounds, 0, sizeof(record->rebounds));
    std::memset(record->defence, 0, sizeof(record->defence));
    std::memset(record->standardPoints, 0, sizeof(record->standardPoints));
    record->streaks[STREAK_MADE] = 0;
    record->streaks[STREAK_MISSED] = 0;
    record->streaks[STREAK_POINTS_SINCE_MISS] = 0;
}

// Leaves the possession timer, the team fouls, the points adjustment and the leader lists as they
// are.
void GameStats_ClearTeamRecord(GAME_TEAM_STAT_RECORD* record)
{
    if (record == nullptr) return;
    GameStats_ClearRecord(&record->common);
    std::memset(record->benchPoints, 0, sizeof(record->benchPoints));
}

void GameStats_ResetPlayerRecord(GAME_STAT_RECORD* record)
{
    if (record == nullptr) return;
    Timer_Init(&record->playingTime);
    // The timer must count up, because its time is read directly as seconds played.
    record->playingTime.flags |= GAME_TIMER_COUNTS_UP;
    Timer_Stop(&record->playingTime);
    Timer_LinkInto(&record->playingTime, GameClockNode());
    record->startingSlot = 0;
    GameStats_SetStarted(record, 0);
    GameStats_ClearRecord(record);
}

// Adds one player's counts to the team's in every period slot. It accumulates, so the team record
// has to be cleared before a fresh pass or the players would be counted twice.
void GameStats_AddPlayerToTeam(const GAME_STAT_RECORD* player, GAME_STAT_RECORD* team)
{
    if (player == nullptr || team == nullptr) return;
    static const int32_t kRowColumns[] = {STAT_LINE_POINTS,         STAT_LINE_FREE_THROWS_MADE, STAT_LINE_FREE_THROWS_ATTEMPTED, STAT_LINE_TWOS_MADE,
                                          STAT_LINE_TWOS_ATTEMPTED, STAT_LINE_THREES_MADE,      STAT_LINE_THREES_ATTEMPTED,      STAT_LINE_PAINT_POINTS,
                                          STAT_LINE_POINTS_OFF_TURNOVERS, STAT_LINE_STARTERS_POINTS, STAT_LINE_FAST_BREAK_POINTS,
                                          STAT_LINE_SECOND_CHANCE_POINTS, STAT_LINE_DUNKS};
    // The seconds and started columns are left out on purpose of the sum: seconds are float bits
    // that integer addition would corrupt, and the started flag belongs to a single player.
    static const int32_t kDefenceColumns[] = {STAT_DEFENCE_STEALS,    STAT_DEFENCE_BLOCKS,          STAT_DEFENCE_FOULS, STAT_DEFENCE_ASSISTS,
                                              STAT_DEFENCE_TURNOVERS, STAT_DEFENCE_SEQUENCE_STEALS, STAT_DEFENCE_PLUS_MINUS};
    for (int32_t s = 0; s < STAT_PERIOD_SLOTS; ++s) {
        for (int32_t c : kRowColumns) team->rows[s][c] += player->rows[s][c];
        team->rebounds[s].offensive += player->rebounds[s].offensive;
        team->rebounds[s].defensive += player->rebounds[s].defensive;
        for (int32_t c : kDefenceColumns) team->defence[s][c] += player->defence[s][c];
    }
}

GAME_STAT_RECORD* Stats_GetPlayerRecord(const PLAYER_RECORD* player) { return RecordOf(player); }

// The side stores a pointer to the record's common part, and this casts it back to the whole team
// record. That holds only while common is the first member of GAME_TEAM_STAT_RECORD.
GAME_TEAM_STAT_RECORD* GameStats_GetTeamRecord(const TEAM_AI_RECORD* side)
{
    return side != nullptr ? reinterpret_cast<GAME_TEAM_STAT_RECORD*>(side->counters) : nullptr;
}

namespace {

// Here side is 0 for home and 1 for away, the reverse of the home flag that
// GameStats_RecomputeTeam takes.
const GAME_TEAM_STAT_RECORD* LeadersOf(int32_t side)
{
    if (side != 0 && side != 1) return nullptr;
    return GameStats_GetTeamRecord(side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord());
}

}  // namespace

// Null for an unknown side, list or rank, and also for a rank that no player filled, so callers
// must expect null even with valid arguments.
PLAYER_RECORD* TeamLeaders_GetPlayer(int32_t side, int32_t list, int32_t index)
{
    const GAME_TEAM_STAT_RECORD* t = LeadersOf(side);
    if (t == nullptr || index < 0 || index >= TEAM_LEADERS) return nullptr;
    switch (list) {
    case TEAM_LEADER_LIST_A: return t->topScorers[index];
    case TEAM_LEADER_LIST_B: return t->mostFouls[index];
    case TEAM_LEADER_LIST_C: return t->topRebounders[index];
    default: return nullptr;
    }
}

// Points of the top scorer at this rank. After a recompute -1 also marks an empty rank, so a
// negative answer means there is nobody to show.
float TeamLeaders_GetRankValue(int32_t side, int32_t index)
{
    const GAME_TEAM_STAT_RECORD* t = LeadersOf(side);
    if (t == nullptr || index < 0 || index >= TEAM_LEADERS) return -1.0f;
    return static_cast<float>(t->topScorerPoints[index]);
}

void GameStats_SetSideTeamRecord(TEAM_AI_RECORD* side, GAME_TEAM_STAT_RECORD* record)
{
    if (side != nullptr) side->counters = record != nullptr ? &record->common : nullptr;
}

// Rebuilds one side's totals, bench points and three leader lists from its players. Returns 0, or
// -1 when the side has no team record; a null side ends there as well, which makes the later uses
// of side valid.
int32_t GameStats_RecomputeTeam(int32_t home)
{
    TEAM_AI_RECORD* side = home ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
    GAME_TEAM_STAT_RECORD* team = GameStats_GetTeamRecord(side);
    if (team == nullptr) return -1;
    for (int32_t i = 0; i < TEAM_LEADERS; ++i) {
        // Starting at -1 rather than 0 lets a player with no points enter the list, since only a
        // strictly greater value is inserted.
        team->topScorerPoints[i] = -1;
        team->topScorers[i] = nullptr;
        team->mostFouls[i] = nullptr;
        team->topRebounders[i] = nullptr;
    }
    GameStats_ClearRecord(&team->common);
    std::memset(team->benchPoints, 0, sizeof(team->benchPoints));
    // The starting score is placed after the clear and before the players are added, so their
    // points come on top of it. It goes into slot 0 only; the period slots hold just what was
    // scored.
    if (GameSettings_GetGameType() == 9) team->common.rows[0][STAT_LINE_POINTS] = GameStats_GetSituationScore(home);

    // Only the scorers' values are kept in the team record. The foul and rebound values are needed
    // just for ranking during this pass, so they live on the stack.
    int32_t fouls[TEAM_LEADERS] = {-1, -1, -1, -1, -1};
    int32_t rebounds[TEAM_LEADERS] = {-1, -1, -1, -1, -1};
    if (side->firstPlayer != nullptr && side->nextPlayer != nullptr) {
        int32_t guard = 0;
        // The guard caps the walk at one side's number of records, so a player list that loops
        // back on itself cannot hang the game.
        for (PLAYER_RECORD* p = side->firstPlayer(); p != nullptr && guard < GAME_PLAYER_SIDE_RECORDS; p = side->nextPlayer(p), ++guard) {
            const GAME_STAT_RECORD* r = RecordOf(p);
            if (r == nullptr) continue;
            GameStats_AddPlayerToTeam(r, &team->common);
            InsertLeader(team->topScorerPoints, team->topScorers, PointsOf(r, 0), p);
            InsertLeader(fouls, team->mostFouls, r->defence[0][STAT_DEFENCE_FOULS], p);
            InsertLeader(rebounds, team->topRebounders, r->rebounds[0].offensive + r->rebounds[0].defensive, p);
            // Players who did not start feed the bench points, period by period. The flag is the
            // one set in GameStats_Init, so a starter who is now sitting still counts as a
            // starter.
            if (GameStats_GetStarted(r) == 0) {
                for (int32_t s = 0; s < STAT_PERIOD_SLOTS; ++s) team->benchPoints[s] += PointsOf(r, s);
            }
        }
    }
    int32_t& points = team->common.rows[0][STAT_LINE_POINTS];
    // The adjustment is kept apart and applied to a freshly built sum, so repeated recomputes do
    // not add it up. A sum of 40 with an adjustment of -2 gives 38 each time, and a result below
    // zero is held at 0.
    points += team->pointsAdjustment;
    if (points < 0) points = 0;
    return 0;
}

void GameStats_RecomputeTeams()
{
    GameStats_RecomputeTeam(1);
    GameStats_RecomputeTeam(0);
}

// Sums the players' points column directly, so it needs no recompute first and leaves out the
// points adjustment and a situation's starting score.
int32_t GameStats_GetTeamPeriodPoints(const TEAM_AI_RECORD* side, int32_t period)
{
    if (side == nullptr || side->firstPlayer == nullptr || side->nextPlayer == nullptr) return 0;
    int32_t sum = 0;
    int32_t guard = 0;
    for (PLAYER_RECORD* p = side->firstPlayer(); p != nullptr && guard < GAME_PLAYER_SIDE_RECORDS; p = side->nextPlayer(p), ++guard) {
        if (const GAME_STAT_RECORD* r = RecordOf(p)) sum += r->rows[Slot(period)][STAT_LINE_POINTS];
    }
    return sum;
}

int32_t GameStats_GetTeamPeriodStandardPoints(const TEAM_AI_RECORD* side, int32_t period)
{
    if (side == nullptr || side->firstPlayer == nullptr || side->nextPlayer == nullptr) return 0;
    int32_t sum = 0;
    int32_t guard = 0;
    for (PLAYER_RECORD* p = side->firstPlayer(); p != nullptr && guard < GAME_PLAYER_SIDE_RECORDS; p = side->nextPlayer(p), ++guard) {
        if (const GAME_STAT_RECORD* r = RecordOf(p)) sum += r->standardPoints[Slot(period)];
    }
    return sum;
}

void GameStats_SetTeamFouls(int32_t side, int32_t value)
{
    if (side == 0 || side == 1) g_stats.teams[side].teamFouls[0] = value;
}

// Takes a home flag (non-zero for home) and turns it into the settings' index, 0 for home and 1
// for away.
int32_t GameStats_GetSituationScore(int32_t home)
{
    // The words come from save data: held to the situation menu's range.
    int32_t v = GameSettings_GetSituationStartScore(home ? 0 : 1);
    if (v < 0) v = 0;
    if (v > 120) v = 120;
    return v;
}

int32_t GameStats_GetRebounds(const GAME_STAT_RECORD* r, int32_t period)
{
    return r != nullptr ? r->rebounds[Slot(period)].offensive + r->rebounds[Slot(period)].defensive : 0;
}
int32_t GameStats_GetFouls(const GAME_STAT_RECORD* r, int32_t period) { return r != nullptr ? r->defence[Slot(period)][STAT_DEFENCE_FOULS] : 0; }
float GameStats_GetSecondsPlayed(const GAME_STAT_RECORD* r, int32_t period)
{
    return r != nullptr ? ReadFloat(r->defence[Slot(period)][STAT_DEFENCE_SECONDS]) : 0.0f;
}
// Writes the stored word, not the playing timer. For a player on court the next
// GameStats_UpdateFrame overwrites the current period and the total from that timer.
void GameStats_SetSecondsPlayed(GAME_STAT_RECORD* r, int32_t period, float seconds)
{
    if (r != nullptr) r->defence[Slot(period)][STAT_DEFENCE_SECONDS] = WriteFloat(seconds);
}
int32_t GameStats_GetStandardPoints(const GAME_STAT_RECORD* r, int32_t period) { return r != nullptr ? r->standardPoints[Slot(period)] : 0; }
// The started flag is not split by period; it is kept in slot 0 alone.
int32_t GameStats_GetStarted(const GAME_STAT_RECORD* r) { return r != nullptr ? r->defence[0][STAT_DEFENCE_STARTED] : 0; }
void GameStats_SetStarted(GAME_STAT_RECORD* r, int32_t started)
{
    if (r != nullptr) r->defence[0][STAT_DEFENCE_STARTED] = started;
}
void GameStats_SetStartingSlot(GAME_STAT_RECORD* r, int32_t slot)
{
    if (r != nullptr) r->startingSlot = slot;
}
GAME_TIMER* GameStats_GetPlayingTimer(GAME_STAT_RECORD* r) { return r != nullptr ? &r->playingTime : nullptr; }

// ---- Scoring runs ----

void GameStats_AddRun(const TEAM_RECORD* gameTeam, int32_t points)
{
    const int32_t side = SideOfGameTeam(gameTeam);
    if (side < 0 || points <= 0) return;
    int32_t* own = g_stats.runs.counters[side];
    int32_t* other = g_stats.runs.counters[1 - side];
    for (int32_t n = 0; n < SCORING_RUN_COUNTERS; ++n) own[n] += points;
    // The opponent's counters move up by the points: counter n now allows n + points.
    for (int32_t n = SCORING_RUN_COUNTERS - 1; n >= 0; --n) {
        // The loop runs from the top down so that each counter is copied before a lower one
        // overwrites it. Going up would spread the lowest counters through the whole array. Values
        // shifted past the end are dropped.
        if (n + points < SCORING_RUN_COUNTERS) other[n + points] = other[n];
        // The lowest counters cannot allow for the points just conceded, so their stretches start
        // again from zero.
        if (n < points) other[n] = 0;
    }
}

// Finds the side's largest run that reaches the minimum and beats the opponent's points by at
// least 8. Any output pointer may be null; without a qualifying run, or with an unknown team, the
// outputs are all 0.
void GameStats_FindRun(const TEAM_RECORD* gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds, int32_t minimum)
{
    int32_t bestV = 0;
    int32_t bestN = -1;
    const int32_t side = SideOfGameTeam(gameTeam);
    if (side >= 0) {
        for (int32_t n = 0; n < SCORING_RUN_COUNTERS; ++n) {
            const int32_t v = g_stats.runs.counters[side][n];
            // With 2 points conceded a run needs 10, so 9-2 fails and 12-2 passes. An equal value
            // does not replace the best one, so 12-2 is kept over 12-3 and the fewest opponent
            // points are reported.
            if (v >= minimum && v >= 8 + n && (bestN < 0 || v > bestV)) {
                bestV = v;
                bestN = n;
            }
        }
    }
    if (points != nullptr) *points = bestN >= 0 ? bestV : 0;
    if (opponentPoints != nullptr) *opponentPoints = bestN >= 0 ? bestN : 0;
    if (seconds != nullptr) *seconds = bestN >= 0 ? g_stats.runs.timers[side][bestN] : 0.0f;
}

void GameStats_GetBestRun(const TEAM_RECORD* gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds)
{
    GameStats_FindRun(gameTeam, points, opponentPoints, seconds, 8);
}

// The points scored since the opponent last did: counter 0 allows no opponent points. Unlike
// GameStats_FindRun it sets no minimum size.
void GameStats_GetCurrentRun(const TEAM_RECORD* gameTeam, int32_t* points, float* seconds)
{
    const int32_t side = SideOfGameTeam(gameTeam);
    if (points != nullptr) *points = side >= 0 ? g_stats.runs.counters[side][0] : 0;
    if (seconds != nullptr) *seconds = side >= 0 ? g_stats.runs.timers[side][0] : 0.0f;
}

void GameStats_GetBiggestRun(const TEAM_RECORD** gameTeam, int32_t* points, int32_t* opponentPoints, float* seconds)
{
    int32_t hp = 0, ho = 0, ap = 0, ao = 0;
    float hs = 0.0f, as = 0.0f;
    GameStats_GetBestRun(Game_GetHomeTeam(), &hp, &ho, &hs);
    GameStats_GetBestRun(Game_GetAwayTeam(), &ap, &ao, &as);
    // A tie goes to the away team, including the case where neither side has a run. The team alone
    // therefore says nothing; callers have to check that the points are above 0.
    const bool home = hp > ap;
    if (gameTeam != nullptr) *gameTeam = home ? Game_GetHomeTeam() : Game_GetAwayTeam();
    if (points != nullptr) *points = home ? hp : ap;
    if (opponentPoints != nullptr) *opponentPoints = home ? ho : ao;
    if (seconds != nullptr) *seconds = home ? hs : as;
}

void GameStats_ClearRuns() { std::memset(&g_stats.runs, 0, sizeof(g_stats.runs)); }

void GameStats_AdvanceRunTimers(float seconds)
{
    // These timers are plain floats outside the timer tree, so the game clock's own stop and a
    // stop inherited from above it both have to be tested here.
    if ((GameClockNode()->flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0) return;
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t n = 0; n < SCORING_RUN_COUNTERS; ++n) {
            float& t = g_stats.runs.timers[s][n];
            // A timer runs while its counter is above zero and is put back to 0 on a frame that
            // finds the counter empty.
            t = g_stats.runs.counters[s][n] > 0 ? t + seconds : 0.0f;
        }
    }
}

const SCORING_RUNS* GameStats_GetRuns() { return &g_stats.runs; }

// ---- Possession ring ----

void GameStats_ResetPossessionRing(const TEAM_AI_RECORD* offence)
{
    POSSESSION_RING& r = g_stats.ring;
    r.count = 0;
    r.index = offence != nullptr && offence == TeamAI_GetAwayRecord() ? 1 : 0;
    r.points[r.index] = 0;
}

void GameStats_AddPossessionPoints(int32_t points)
{
    POSSESSION_RING& r = g_stats.ring;
    if (r.index < 0 || r.index >= POSSESSION_RING_ENTRIES) r.index = 0;
    r.points[r.index] += points;
}

// Call this after the game state's offence has been switched, because the new entry is matched to
// that side.
void GameStats_NextPossession()
{
    POSSESSION_RING& r = g_stats.ring;
    r.index = (r.index + 1) % POSSESSION_RING_ENTRIES;
    // The remainder of a negative index is negative or zero in C++, so this brings a bad index
    // back into the array.
    if (r.index < 0) r.index = 0;
    r.points[r.index] = 0;
    r.count += 1;
    const int32_t parity = Game_GetState()->offence == TeamAI_GetAwayRecord() ? 1 : 0;
    // When the same side keeps the ball, the next entry has the wrong parity and is passed over,
    // left at zero for the other side. From entry 4 (home) to another home possession, 5 is
    // cleared and 6 is used. The ring's length must be even, or parity would break at the wrap.
    if ((r.index & 1) != parity) {
        r.index = (r.index + 1) % POSSESSION_RING_ENTRIES;
        r.points[r.index] = 0;
    }
}

// Walks back from the entry before the current one, adding the asked side's points and subtracting
// the opponent's, and returns the lowest running sum. Going back over opponent 3, own 2, opponent
// 3 gives -3, -1, -4, so the answer is -4. The result is 0 when the sum never falls below zero or
// there is nothing to read.
int32_t GameStats_GetWorstMargin(int32_t away, int32_t count)
{
    const POSSESSION_RING& r = g_stats.ring;
    int32_t n = count;
    if (n > r.count) n = r.count;
    if (n > POSSESSION_RING_ENTRIES) n = POSSESSION_RING_ENTRIES;
    int32_t sum = 0;
    int32_t worst = 0;
    int32_t i = r.index;
    for (int32_t k = 0; k < n; ++k) {
        // The length is added before stepping back so that going below entry 0 wraps to the last
        // entry and does not give a negative index.
        i = (i + POSSESSION_RING_ENTRIES - 1) % POSSESSION_RING_ENTRIES;
        sum += (i & 1) == (away ? 1 : 0) ? r.points[i] : -r.points[i];
        if (sum < worst) worst = sum;
    }
    return worst;
}

int32_t GameStats_GetWorstMargin20(int32_t away) { return GameStats_GetWorstMargin(away, POSSESSION_RING_ENTRIES); }

const POSSESSION_RING* GameStats_GetPossessionRing() { return &g_stats.ring; }

// ---- Controller rows ----

int32_t GameStats_GetUserRow(const COURT_ACTOR* player)
{
    if (player == nullptr || player->control == nullptr || player->control->controllerIndex < 0) return -1;
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(player->control->controllerIndex);
    const int32_t slot = profile != nullptr ? Profile_GetSlotIndex(profile) : PROFILE_NOT_A_SLOT;
    return slot >= 0 && slot < PROFILE_SLOT_COUNT ? slot : CONTROLLER_STAT_NO_PROFILE_ROW;
}

// Answers 1 only for a player with a row of his own profile; the shared no-profile row counts as
// none. On 0, row is left unwritten.
int32_t GameStats_GetControllerRow(const COURT_ACTOR* player, int32_t* row)
{
    const int32_t r = GameStats_GetUserRow(player);
    if (r < 0 || r == CONTROLLER_STAT_NO_PROFILE_ROW) return 0;
    if (row != nullptr) *row = r;
    return 1;
}

const int32_t* GameStats_GetControllerRowCounters(int32_t row)
{
    return row >= 0 && row < CONTROLLER_STAT_ROWS ? g_stats.rows[row].counters : nullptr;
}

int32_t GameStats_GetControllerStat(int32_t row, int32_t statistic)
{
    const int32_t* c = GameStats_GetControllerRowCounters(row);
    if (c == nullptr) return 0;
    // Stored counters are returned as they are. The combined statistics must therefore have
    // numbers outside the counter range, or they would be taken for a raw counter.
    if (statistic >= 0 && statistic < CONTROLLER_STAT_COUNTERS) return c[statistic];
    const int32_t points = c[CTRL_STAT_FREE_THROWS_MADE] + 3 * c[CTRL_STAT_THREES_MADE] + 2 * c[CTRL_STAT_TWOS_MADE];
    const int32_t rebounds = c[CTRL_STAT_DEFENSIVE_REBOUNDS] + c[CTRL_STAT_OFFENSIVE_REBOUNDS];
    // Counts the categories that reached ten. With 2 free throws, 3 threes and 4 twos the points
    // are 2 + 9 + 8 = 19; adding 11 rebounds and 10 assists makes three categories, so both the
    // double-double and the triple-double answer 1.
    const int32_t tens = (points >= 10) + (rebounds >= 10) + (c[CTRL_STAT_ASSISTS] >= 10) + (c[CTRL_STAT_BLOCKS] >= 10) + (c[CTRL_STAT_STEALS] >= 10);
    switch (statistic) {
    case CTRL_STAT_POINTS: return points;
    case CTRL_STAT_REBOUNDS: return rebounds;
    case CTRL_STAT_FIELD_GOALS_MADE: return c[CTRL_STAT_THREES_MADE] + c[CTRL_STAT_TWOS_MADE];
    case CTRL_STAT_FIELD_GOALS_ATTEMPTED: return c[CTRL_STAT_THREES_ATTEMPTED] + c[CTRL_STAT_TWOS_ATTEMPTED];
    case CTRL_STAT_DOUBLE_DOUBLE: return tens >= 2 ? 1 : 0;
    case CTRL_STAT_TRIPLE_DOUBLE: return tens >= 3 ? 1 : 0;
    default: return 0;
    }
}

void GameStats_SetControllerStat(int32_t row, int32_t counter, int32_t value)
{
    if (row >= 0 && row < CONTROLLER_STAT_ROWS && counter >= 0 && counter < CONTROLLER_STAT_COUNTERS) g_stats.rows[row].counters[counter] = value;
}

void GameStats_AddControllerAssist(int32_t row, int32_t amount)
{
    if (row >= 0 && row < CONTROLLER_STAT_ROWS) g_stats.rows[row].counters[CTRL_STAT_ASSISTS] += amount;
}

// Does nothing for a player without a controller, so callers can report any player's action
// without asking who drives him.
void GameStats_AddControllerStat(const COURT_ACTOR* player, int32_t counter, int32_t amount)
{
    CONTROLLER_STAT_ROW* row = RowOf(player);
    if (row != nullptr && counter >= 0 && counter < CONTROLLER_STAT_COUNTERS) row->counters[counter] += amount;
}

void GameStats_SubControllerStat(const COURT_ACTOR* player, int32_t counter, int32_t amount)
{
    CONTROLLER_STAT_ROW* row = RowOf(player);
    // Takes off the whole amount or nothing, which keeps the counter from going negative: a
    // counter of 1 stays 1 when asked to lose 2.
    if (row != nullptr && counter >= 0 && counter < CONTROLLER_STAT_COUNTERS && row->counters[counter] >= amount) row->counters[counter] -= amount;
}

void GameStats_ZeroControllerStat(const COURT_ACTOR* player, int32_t counter)
{
    CONTROLLER_STAT_ROW* row = RowOf(player);
    if (row != nullptr && counter >= 0 && counter < CONTROLLER_STAT_COUNTERS) row->counters[counter] = 0;
}
