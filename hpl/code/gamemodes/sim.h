// The statistical simulation of a game nobody watches: possession after possession drawn from
// rating-derived weights over one static context of two sides of up to 12 entries, with a full
// box score per entry, a play-by-play log and the period scores, handed to the season code at
// the end. It also finishes a played game or period, and steps a game one possession at a time
// for the game-track screen.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct SCHEDULE_GAME;
struct RANDOM_GENERATOR;

enum : int32_t {
    SIM_ENTRIES = 12,
    SIM_ON_COURT = 5,
    SIM_RATINGS = 32,  // rating bytes r64 .. r95
    SIM_FIRST_RATING = 64,
    SIM_LOG_ENTRIES = 1024,
    SIM_PERIODS = 4,
    SIM_TIMEOUTS_PER_GAME = 6,
    SIM_FOUL_OUT = 6,
    SIM_UNTIL_CAP_TRIES = 20,
    SIM_INJURY_TYPES = 40,  // multipliers of types 0..39
    SIM_INJURY_DRAWN = 39,  // types a draw gives: 0..38

    // Possession outcomes.
    SIM_OUTCOME_NOTHING = 0,
    SIM_OUTCOME_SHOT = 1,
    SIM_OUTCOME_TURNOVER = 2,
    SIM_OUTCOME_FOUL = 3,
    SIM_OUTCOME_INJURY = 4,
    SIM_OUTCOME_TIMEOUT = 5,
    SIM_OUTCOME_SUBSTITUTION = 6,
    SIM_OUTCOME_PERIOD_END = 7,
    SIM_OUTCOMES = 8,

    // Shot kinds and results.
    SIM_SHOT_INSIDE = 0,
    SIM_SHOT_MID = 1,
    SIM_SHOT_THREE = 2,
    SIM_SHOT_FREE_THROW = 3,
    SIM_RESULT_MADE = 0,
    SIM_RESULT_MADE_FOULED = 1,
    SIM_RESULT_MISSED = 2,
    SIM_RESULT_FOULED_MISSED = 3,
    SIM_RESULT_BLOCKED = 4,

    // Turnover kinds.
    SIM_TURNOVER_STEAL = 0,
    SIM_TURNOVER_OFFENSIVE_FOUL = 1,
    SIM_TURNOVER_LOST_BALL = 2,
    SIM_TURNOVER_TEAM = 3,
};

struct SIM_PLAYER {
    PLAYER_RECORD* player;
    float minutes;
    uint8_t hasPlayed;
    uint8_t starter;
    uint8_t insideMade, insideAttempted;
    uint8_t midMade, midAttempted;
    uint8_t threeMade, threeAttempted;
    uint8_t freeThrowsMade, freeThrowsAttempted;
    uint8_t offensiveRebounds;
    uint8_t defensiveRebounds;
    uint8_t steals;
    uint8_t blocks;
    uint8_t fouls;
    uint8_t assists;
    uint8_t turnovers;
    uint8_t points;
    uint8_t paintPoints;
    uint8_t classBPoints;
    uint8_t secondChancePoints;
    int8_t plusMinus;
    int32_t injuryType;
    int32_t injuryDays;
    float targetMinutes;
    float energy;
    float skill_inside, skill_mid, skill_three;
    float ft_skill;
    uint8_t ratings[SIM_RATINGS];
};

struct SIM_TEAM {
    TEAM_RECORD* team;
    int32_t teamFouls;
    int32_t entry_count;
    int32_t healthy_count;
    int32_t eligible_count;
    SIM_PLAYER entries[SIM_ENTRIES];
    SIM_PLAYER* onCourt[SIM_ON_COURT];
    SIM_PLAYER* matchup[SIM_ON_COURT];
    uint8_t aggregates[SIM_RATINGS];  // A64 .. A95
    float ball_security;
    float pressure;
    float tempo;
    float defence_rating;
    float transition_rating;
    float strategyB;  // the fourth strategy value: shown and changed by the game-track screen only
    float marking_weight;
    int32_t timeoutsLeft;
    int32_t lastTimeoutPeriod;
    float lastTimeoutClock;
    int32_t scoringRun;
    int32_t autoSubstitutions;
    int32_t autoTimeouts;
    int32_t teamRebounds;
};

struct SIM_SLOT_RECORD {
    int32_t kinds[4];      // inside, mid-range, three-point, free throw
    int32_t turnovers[4];  // steal, offensive foul, lost ball, team turnover
};

struct SIM_TEAM_PLAN {
    int32_t outcomes[SIM_OUTCOMES];
    int32_t unassisted;
    int32_t assisted;
    int32_t shotShares[SIM_ON_COURT];
    int32_t assistShares[SIM_ON_COURT];
    int32_t blockShares[SIM_ON_COURT];
    int32_t defensiveReboundShares[SIM_ON_COURT];
    int32_t offensiveReboundShares[SIM_ON_COURT];
    int32_t turnoverShares[SIM_ON_COURT];
    int32_t stealShares[SIM_ON_COURT];
    int32_t foulShares[SIM_ON_COURT];
    int32_t injuryShares[SIM_ON_COURT];
    SIM_SLOT_RECORD slots[SIM_ON_COURT];
};

struct SIM_LOG_ENTRY {
    float clock;
    TEAM_RECORD* offence;
    TEAM_RECORD* defence;
    PLAYER_RECORD* first;
    PLAYER_RECORD* second;
    PLAYER_RECORD* assist;
    TEAM_RECORD* reboundTeam;
    PLAYER_RECORD* rebounder;
    int32_t outcome;
    int32_t shotKind;
    int32_t shotResult;
    int32_t turnoverKind;
    VECTOR4 location;
};
static_assert(sizeof(SIM_LOG_ENTRY) == 16 * 4);

struct SIM_CONTEXT {
    SCHEDULE_GAME* game;
    int32_t offence;
    SIM_TEAM team[2];  // 0 the schedule's home team, 1 the away team
    SIM_TEAM_PLAN plan[2];
    int32_t interactive;
    int32_t periods;
    float periodLength;  // minutes
    int32_t overtimes;
    int32_t period;  // 0-3 regulation, 4 and up overtime
    float clock;     // minutes left
    int32_t newPeriod;
    int32_t deadBall;
    int32_t blowout;
    int32_t done;
    int32_t result;
    int32_t live;
    int32_t pendingFreeThrows;
    int32_t pendingRebound;
    SIM_PLAYER* pendingShooter;
    void* data;
    int32_t ready;
    int32_t untilMode;
    int32_t untilSide;
    int32_t tries;
    int32_t cap;
    int32_t outcomeWeights[SIM_OUTCOMES];
    float teamFatigue;
    SIM_TEAM* offenceBlock;
    SIM_TEAM* defenceBlock;
    int32_t logIndex;
    int32_t logFull;  // the log wrapped: the oldest entries were dropped
    SIM_LOG_ENTRY log[SIM_LOG_ENTRIES];
};

SIM_CONTEXT* Sim_GetContext();

// ---- Entry points (the context's result: 1, or 0 when the set-up failed) ----
int32_t Sim_SimulateScheduledGame(SCHEDULE_GAME* game, void* data);
int32_t Sim_SetUpInteractive(SCHEDULE_GAME* game, void* data);
// Repeats the game until side wins; with cap set the 20th try is recorded whatever it is, and 0
// comes back then.
int32_t Sim_SimulateUntilWin(SCHEDULE_GAME* game, int32_t side, int32_t cap, void* data);
int32_t Sim_FinishLiveGame(SCHEDULE_GAME* game, void* data);
int32_t Sim_FinishLivePeriod(SCHEDULE_GAME* game, void* data);
int32_t Sim_Step(void* data);  // 1 while the game goes on
int32_t Sim_RunGame(void* data);
int32_t Sim_SetUp(SCHEDULE_GAME* game, void* data, int32_t interactive);
int32_t Sim_SetUpFromLiveGame(SCHEDULE_GAME* game, void* data);
void Sim_EndPeriod(SIM_CONTEXT* c);
void Sim_EndGame(SIM_CONTEXT* c);
void Sim_SettleMinutes(SIM_CONTEXT* c, SIM_TEAM* t);
void Sim_SpendPossessionTime(SIM_CONTEXT* c, int32_t outcome, int32_t shotKind);

// ---- The franchise generator's draws ----
RANDOM_GENERATOR* Sim_GetGenerator();
int32_t Sim_RandomRange(int32_t a, int32_t b);
// The first index at which the running draw goes below zero; index 0 when the weights sum to 0
// or less (or count is 0).
int32_t Sim_WeightedPick(int32_t count, const int32_t* weights);

// ---- The play-by-play log ----
SIM_LOG_ENTRY* Sim_LogEntry(SIM_CONTEXT* c);  // the entry being written
void Sim_LogAdvance(SIM_CONTEXT* c);
int32_t Sim_GetLogIndex();
int32_t Sim_GetLogWord(int32_t index, int32_t word);  // 0 outside the log or the entry

// ---- Possessions ----
void Sim_PlayPossession(SIM_CONTEXT* c);
int32_t Sim_ResolveShot(SIM_CONTEXT* c);
void Sim_ResolveRebound(SIM_CONTEXT* c, int32_t kind);
void Sim_ResolveBlock(SIM_CONTEXT* c, int32_t kind);
void Sim_ShootFreeThrows(SIM_CONTEXT* c, SIM_PLAYER* shooter, int32_t count, int32_t reboundEveryMiss);
void Sim_ResolveTurnover(SIM_CONTEXT* c);
void Sim_ResolveFoul(SIM_CONTEXT* c);
void Sim_ResolveInjury(SIM_CONTEXT* c);
void Sim_CreditAssist(SIM_CONTEXT* c, int32_t shooterSlot);
void Sim_CreditMadeShot(SIM_PLAYER* shooter, SIM_TEAM* offence, SIM_TEAM* defence, int32_t kind);
void Sim_CreditMissedShot(SIM_PLAYER* shooter, int32_t kind);
void Sim_AddPlusMinus(SIM_TEAM* scoring, SIM_TEAM* other, int32_t points);
void Sim_RandomShotLocation(int32_t kind, VECTOR4* out, int32_t side);

// ---- Teams, plans, fatigue, rotation and timeouts ----
float Sim_InjuryMultiplier(int32_t type);  // 0 outside the table
int32_t Sim_CanPlay(const SIM_PLAYER* e);   // fewer than 6 fouls and an injury he plays on with
float Sim_Fatigue(float energy);
float Sim_Recover(int32_t stamina, float factor, float periodLength);
float Sim_Drain(int32_t stamina, float minutes, float intensity, float periodLength);
void Sim_BuildAggregates(SIM_TEAM* t);
void Sim_BuildPlan(SIM_TEAM_PLAN* plan, const SIM_TEAM* own, const SIM_TEAM* other);
void Sim_BuildTeams(SIM_CONTEXT* c);
void Sim_RebuildPlans(SIM_CONTEXT* c, SIM_TEAM* t);
void Sim_AssignPositions(SIM_PLAYER** five);
void Sim_ChargeTime(SIM_CONTEXT* c, float minutes);
void Sim_CheckSubstitutions(SIM_CONTEXT* c, SIM_TEAM* t);
int32_t Sim_CallTimeout(void* data, int32_t side, int32_t forced);
int32_t Sim_TimeoutAllowed(SIM_CONTEXT* c, const SIM_TEAM* t, int32_t forced);
void Sim_AiTimeouts(SIM_CONTEXT* c);
int32_t Sim_NeedsRest(SIM_CONTEXT* c, const SIM_TEAM* t);

// ---- Game-track accessors (side 0 or 1; rank 0-4 the on-court slots, 5 on the others in list order) ----
int32_t Sim_IsDoneAndReady();
int32_t Sim_IsReadyAndNewPeriod();
int32_t Sim_GetPeriod();
float Sim_GetClock();
int32_t Sim_IsDeadBall();
int32_t Sim_GetOffence();
SIM_TEAM* Sim_GetTeamBlock(int32_t side);
TEAM_RECORD* Sim_GetTeam(int32_t side);
SIM_TEAM* Sim_GetUserBlock();
void Sim_SetInteractiveData(void* data);
void Sim_SetAutoSubstitutions(int32_t side, int32_t on);
void Sim_SetAutoTimeouts(int32_t side, int32_t on);
float Sim_GetStrategy(int32_t slider);  // the user's side: 0 tempo, 1 defence, 2 transition, 3 the fourth
void Sim_RaiseStrategy(int32_t slider);
void Sim_LowerStrategy(int32_t slider);
int32_t Sim_FormatStrategy(int32_t slider, char* out, int32_t capacity);  // a whole per cent
SIM_PLAYER* Sim_GetEntryByRank(int32_t side, int32_t rank);
PLAYER_RECORD* Sim_GetPlayerByRank(int32_t side, int32_t rank);
float Sim_GetEnergyByRank(int32_t side, int32_t rank);
int32_t Sim_GetPointsByRank(int32_t side, int32_t rank);
int32_t Sim_GetReboundsByRank(int32_t side, int32_t rank);
int32_t Sim_GetAssistsByRank(int32_t side, int32_t rank);
int32_t Sim_GetBlocksByRank(int32_t side, int32_t rank);
int32_t Sim_GetStealsByRank(int32_t side, int32_t rank);
int32_t Sim_GetFoulsByRank(int32_t side, int32_t rank);
int32_t Sim_GetTurnoversByRank(int32_t side, int32_t rank);
int32_t Sim_GetMinutesByRank(int32_t side, int32_t rank);
int32_t Sim_GetFieldGoalsAttemptedByRank(int32_t side, int32_t rank);
int32_t Sim_GetFieldGoalsMadeByRank(int32_t side, int32_t rank);
int32_t Sim_GetThreesAttemptedByRank(int32_t side, int32_t rank);
int32_t Sim_GetThreesMadeByRank(int32_t side, int32_t rank);
int32_t Sim_GetFreeThrowsAttemptedByRank(int32_t side, int32_t rank);
int32_t Sim_GetFreeThrowsMadeByRank(int32_t side, int32_t rank);
int32_t Sim_IsAvailableByRank(int32_t side, int32_t rank);
PLAYER_RECORD* Sim_GetOnCourtPlayer(int32_t side, int32_t slot);
int32_t Sim_GetEligibleCount(int32_t side);
int32_t Sim_SetLineup(int32_t side, PLAYER_RECORD* const* five);
int32_t Sim_SetMatchups(int32_t side, PLAYER_RECORD* const* five);

// ---- Team totals for the season code ----
enum : int32_t {
    SIM_SUM_POINTS,
    SIM_SUM_TURNOVERS,
    SIM_SUM_STEALS,
    SIM_SUM_FREE_THROWS_MADE,
    SIM_SUM_FREE_THROWS_ATTEMPTED,
    SIM_SUM_TWOS_MADE,
    SIM_SUM_TWOS_ATTEMPTED,
    SIM_SUM_THREES_MADE,
    SIM_SUM_THREES_ATTEMPTED,
    SIM_SUM_FIELD_GOALS_MADE,
    SIM_SUM_FIELD_GOALS_ATTEMPTED,
    SIM_SUM_OFFENSIVE_REBOUNDS,
    SIM_SUM_DEFENSIVE_REBOUNDS,
    SIM_SUM_BLOCKS,
    SIM_SUM_ASSISTS,
    SIM_SUM_FOULS,
    SIM_SUM_COUNTERS,
};
int32_t Sim_SumEntries(const SIM_TEAM* t, int32_t counter);
