/*
 * Simulates basketball games possession by possession on one shared context, either from the
 * tip-off or from the state of a live game. A set-up call fills the context and loads both sides.
 * Then the run functions play possessions until the clock is spent, close the period, and repeat
 * until the game end sets done or clears ready. Closing the last period settles the minutes and
 * posts the results. The accessors, strategy sliders and line-up setters work on the same context,
 * so they see whichever game was set up last, and a new set-up wipes what they read.
 */
#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "basketball/code/gamestate.h"
#include "hpl/code/gamemodes/simseason.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/seasonresult.h"

namespace {

// One static context means one game at a time. Pointers handed out by the accessors point into it,
// so after the next set-up they refer to the new game's data.
SIM_CONTEXT g_sim;
// The franchise's generator: the simulation reseeds it at the start of every simulated game.
RANDOM_GENERATOR g_franchiseRandom;

// A tie after this many overtimes ends the game as it stands, so no input can loop for ever.
constexpr int32_t kMaxOvertimes = 50;
// Without the cap a side that cannot win would be played for ever: this try counts as capped.
constexpr int32_t kUntilLastTry = 1000;

// Clearing the first entry is enough, because Sim_LogAdvance zeroes each further entry as it
// becomes the current one.
void ClearLog(SIM_CONTEXT* c)
{
    c->logIndex = 0;
    c->logFull = 0;
    std::memset(&c->log[0], 0, sizeof(c->log[0]));
}

// The generator's seed comes from the shared generator, not the clock, so a run from one seed
// replays the same.
void SeedGenerator() { Rand_Seed(&g_franchiseRandom, static_cast<uint32_t>(Rand_GlobalNext64())); }

int32_t TotalPoints(const SIM_TEAM& t) { return Sim_SumEntries(&t, SIM_SUM_POINTS); }

// A clock that is already at zero, as a live game between periods can give, plays no possession
// and goes straight to the period end.
void PlayPeriod(SIM_CONTEXT* c)
{
    while (!c->done && c->clock > 0.0f) Sim_PlayPossession(c);
    if (!c->done) Sim_EndPeriod(c);
}

// Runs once per accepted game, from Sim_EndGame. Both sides' minutes are settled before anything
// is posted, so the posting calls see whole minutes that have been adjusted towards the game's
// length.
void StoreFinish(SIM_CONTEXT* c)
{
    for (int32_t s = 0; s < 2; ++s) Sim_SettleMinutes(c, &c->team[s]);
    for (int32_t s = 0; s < 2; ++s) {
        Sim_PostTeamResults(c, s, c->data);
        Sim_WriteBoxScore(c, &c->team[s], s);
    }
    if (c->live) Sim_StoreLiveGame(c);
    Season_RecordResult(c->game, TotalPoints(c->team[0]), TotalPoints(c->team[1]), c->overtimes > 0 ? 1 : 0);
}

// Sim_EndPeriod works out a period's points by subtracting the slots stored for earlier periods,
// so values left from a previous run of the same game would distort the new scores.
void ClearPeriodScores(SCHEDULE_GAME* game)
{
    for (uint32_t p = 0; p < SCHEDULE_PERIODS; ++p) {
        Roster_SetByteA(game, p, 0);
        Roster_SetByteB(game, p, 0);
    }
}

// Common to both set-ups once the sides are built.
int32_t FinishSetUp(SIM_CONTEXT* c)
{
    // Relies on Sim_LoadTeam having filled onCourt. The five found there are marked as starters
    // before the teams are built. Ready is set last, so a set-up that stops early leaves it at the
    // zero FillContext gave it and no possession can be run.
    for (SIM_TEAM& t : c->team) {
        if (t.entry_count < SIM_ON_COURT) {
            c->result = 0;  // a side that cannot put five on the court is not simulated
            return 0;
        }
        for (int32_t k = 0; k < SIM_ON_COURT; ++k) t.onCourt[k]->starter = 1;
    }
    Sim_BuildTeams(c);
    ClearLog(c);
    c->ready = 1;
    return 1;
}

// Zeroing the whole context gives period 0, no overtimes, done and ready off and no until-win
// mode, so any field that must differ has to be set after this call. Result starts at 1 and the
// failing set-up paths lower it to 0.
void FillContext(SIM_CONTEXT* c, SCHEDULE_GAME* game, void* data, int32_t interactive)
{
    std::memset(c, 0, sizeof(*c));
    c->game = game;
    c->data = data;
    c->interactive = interactive;
    c->result = 1;
    c->newPeriod = 1;
    c->periods = SIM_PERIODS;
}

// A period shorter than a minute would give overtimes of no time and no end.
float UsablePeriodLength(float minutes) { return minutes >= 1.0f && std::isfinite(minutes) ? (minutes > 60.0f ? 60.0f : minutes) : 1.0f; }

}  // namespace

SIM_CONTEXT* Sim_GetContext() { return &g_sim; }

RANDOM_GENERATOR* Sim_GetGenerator() { return &g_franchiseRandom; }

// Both ends are included: for 3 and 5 the span is 3, the remainder is 0 to 2 and the answer is 3
// to 5. The span is computed in 64 bits because b - a can overflow 32. A reversed range returns a
// without drawing a number.
int32_t Sim_RandomRange(int32_t a, int32_t b)
{
    if (b < a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1u;
    return static_cast<int32_t>(a + static_cast<int64_t>(Rand_Next64(&g_franchiseRandom) % span));
}

// Picks an index with a chance proportional to its weight. With weights 2, 0, 3 the draw is 0 to
// 4: a draw of 1 goes negative at index 0, while a draw of 2 becomes 0, stays 0 at index 1 and
// goes negative at index 2. A zero weight is therefore not chosen while the sum is positive. No
// entries, or a sum of zero or less, gives 0, so callers can't tell that from a real pick of index
// 0.
int32_t Sim_WeightedPick(int32_t count, const int32_t* weights)
{
    if (count <= 0 || weights == nullptr) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += weights[i];
    if (sum <= 0) return 0;
    int64_t r = static_cast<int64_t>(Rand_Next64(&g_franchiseRandom) % static_cast<uint64_t>(sum));
    for (int32_t i = 0; i < count; ++i) {
        r -= weights[i];
        if (r < 0) return i;
    }
    return count - 1;
}

// ---- Log ----

SIM_LOG_ENTRY* Sim_LogEntry(SIM_CONTEXT* c) { return &c->log[c->logIndex]; }

// Closes the current entry and opens a zeroed one. Fill the entry before calling this and fetch it
// again afterwards: once the log is full the index stays on the last slot, and an older pointer to
// that slot then sees the new, empty entry.
void Sim_LogAdvance(SIM_CONTEXT* c)
{
    if (c->logIndex < SIM_LOG_ENTRIES - 1) {
        ++c->logIndex;
    } else {
        // A full log drops its oldest entry, so the play-by-play keeps the game's latest events.
        std::memmove(&c->log[0], &c->log[1], sizeof(c->log[0]) * (SIM_LOG_ENTRIES - 1));
        c->logFull = 1;
    }
    std::memset(&c->log[c->logIndex], 0, sizeof(c->log[0]));
}

int32_t Sim_GetLogIndex() { return g_sim.logIndex; }

int32_t Sim_GetLogWord(int32_t index, int32_t word)
{
    if (index < 0 || index >= SIM_LOG_ENTRIES || word < 0 || word >= 16) return 0;
    // The entry is copied out as raw 32-bit words, so a float field comes back as its bit pattern
    // and not as a converted number.
    int32_t words[16];
    std::memcpy(words, &g_sim.log[index], sizeof(words));
    return words[word];
}

// ---- Set-up ----

int32_t Sim_SetUp(SCHEDULE_GAME* game, void* data, int32_t interactive)
{
    SIM_CONTEXT* c = &g_sim;
    if (game == nullptr) {
        // The context has not been wiped on this path, so ready must be cleared by hand or the
        // previous game could still be stepped.
        c->result = 0;
        c->ready = 0;
        return 0;
    }
    FillContext(c, game, data, interactive);
    ClearPeriodScores(game);
    c->periodLength = UsablePeriodLength(static_cast<float>(GameSettings_GetPeriodLength()));
    c->clock = c->periodLength;
    for (int32_t s = 0; s < 2; ++s) {
        TEAM_RECORD* team = SimSeason_GetScheduleTeam(game, s);
        if (team == nullptr) {
            c->result = 0;
            return 0;
        }
        Sim_LoadTeam(team, &c->team[s], c);
        c->team[s].timeoutsLeft = SIM_TIMEOUTS_PER_GAME;
        // Period and clock are already at their starting values here, so the last timeout counts
        // as taken at the tip-off.
        c->team[s].lastTimeoutPeriod = c->period;
        c->team[s].lastTimeoutClock = c->clock;
    }
    return FinishSetUp(c);
}

// Resumes from the live game's period, clock, teams and timeouts. Unlike Sim_SetUp it does not
// clear the schedule's period scores, since Sim_EndPeriod needs the earlier ones for its
// subtraction.
int32_t Sim_SetUpFromLiveGame(SCHEDULE_GAME* game, void* data)
{
    SIM_CONTEXT* c = &g_sim;
    if (game == nullptr) {
        c->result = 0;
        c->ready = 0;
        return 0;
    }
    FillContext(c, game, data, 0);
    c->live = 1;
    int32_t periodNumber = 1;
    float secondsLeft = 0.0f;
    SimSeason_GetLivePeriodAndClock(&periodNumber, &secondsLeft, &c->periodLength);
    c->periodLength = UsablePeriodLength(c->periodLength);
    // The live period number counts from 1 and the context's from 0, and the live clock is in
    // seconds while this one is in minutes. Live period 6 with 90 seconds left becomes period 5,
    // clock 1.5 and 2 overtimes.
    c->period = periodNumber > 1 ? periodNumber - 1 : 0;
    c->clock = secondsLeft > 0.0f ? secondsLeft / 60.0f : 0.0f;
    if (c->clock > c->periodLength) c->clock = c->periodLength;
    c->overtimes = periodNumber > 4 ? periodNumber - 4 : 0;
    for (int32_t s = 0; s < 2; ++s) {
        TEAM_RECORD* team = SimSeason_GetLiveTeam(s);
        if (team == nullptr) {
            c->result = 0;
            return 0;
        }
        Sim_LoadTeam(team, &c->team[s], c);
        c->team[s].timeoutsLeft = SimSeason_GetLiveTimeoutsLeft(s);
        c->team[s].lastTimeoutPeriod = c->period;
        c->team[s].lastTimeoutClock = c->clock;
    }
    // Comes after both Sim_LoadTeam calls, so the live game's state is laid over sides that are
    // already loaded.
    Sim_LoadLiveGame(c);
    return FinishSetUp(c);
}

// ---- Entry points ----

int32_t Sim_RunGame(void* data)
{
    SIM_CONTEXT* c = &g_sim;
    // Needs a successful set-up just before it. The loop ends when Sim_EndGame sets done, or when
    // it clears ready to reject a game in until-win mode. The result is still 1 after a rejection,
    // so done is what tells the two apart.
    c->data = data;
    SeedGenerator();
    while (!c->done && c->ready) PlayPeriod(c);
    return c->result;
}

int32_t Sim_SimulateScheduledGame(SCHEDULE_GAME* game, void* data)
{
    if (!Sim_SetUp(game, data, 0)) return 0;
    return Sim_RunGame(data);
}

int32_t Sim_SetUpInteractive(SCHEDULE_GAME* game, void* data)
{
    if (!Sim_SetUp(game, data, 1)) return 0;
    SeedGenerator();
    return g_sim.result;
}

// Replays the game until the chosen side wins or the tries run out. A set-up failure returns 0, as
// does a game accepted on the final permitted try; a game accepted earlier returns 1. Each try
// draws a new seed from the shared generator, so the tries can differ.
int32_t Sim_SimulateUntilWin(SCHEDULE_GAME* game, int32_t side, int32_t cap, void* data)
{
    for (int32_t tries = 1;; ++tries) {
        if (!Sim_SetUp(game, data, 0)) return 0;
        SIM_CONTEXT* c = &g_sim;
        // These fields must be set after Sim_SetUp, which zeroes the context on every try.
        c->untilMode = 1;
        c->untilSide = side != 0 ? 1 : 0;
        // Without a cap, tries 1 to 999 pass cap 0 and tries 0, so Sim_EndGame accepts only a win.
        // Try 1000 passes cap 1 with the limit already reached, so whatever score it produces is
        // accepted and the loop ends.
        c->cap = cap != 0 || tries >= kUntilLastTry ? 1 : 0;
        c->tries = cap != 0 ? tries : (tries >= kUntilLastTry ? SIM_UNTIL_CAP_TRIES : 0);
        Sim_RunGame(data);
        if (c->done) return cap != 0 ? (tries >= SIM_UNTIL_CAP_TRIES ? 0 : 1) : (tries >= kUntilLastTry ? 0 : 1);
    }
}

int32_t Sim_FinishLiveGame(SCHEDULE_GAME* game, void* data)
{
    if (!Sim_SetUpFromLiveGame(game, data)) return 0;
    return Sim_RunGame(data);
}

// Plays the rest of the current live period and no more. If the game goes on, the live game is
// moved to its next period and then given the simulated state. If it ended, StoreFinish has
// already written the live game back, so that step is skipped.
int32_t Sim_FinishLivePeriod(SCHEDULE_GAME* game, void* data)
{
    if (!Sim_SetUpFromLiveGame(game, data)) return 0;
    SIM_CONTEXT* c = &g_sim;
    SeedGenerator();
    while (!c->done && c->clock > 0.0f) Sim_PlayPossession(c);
    if (!c->done) Sim_EndPeriod(c);
    if (!c->done) {
        Game_AdvancePeriod();
        Sim_StoreLiveGame(c);
    }
    return c->result;
}

// Plays at most one possession, and closes the period in the same step if that used up the clock.
// Returns 1 while there is more to play, and 0 when the game is over or none is ready.
int32_t Sim_Step(void*)
{
    SIM_CONTEXT* c = &g_sim;
    if (!c->ready || c->done) return 0;
    if (c->clock > 0.0f) Sim_PlayPossession(c);
    if (!c->done && c->clock <= 0.0f) Sim_EndPeriod(c);
    return c->done ? 0 : 1;
}

// ---- Time, periods and the end ----

void Sim_SpendPossessionTime(SIM_CONTEXT* c, int32_t outcome, int32_t shotKind)
{
    SIM_LOG_ENTRY* e = Sim_LogEntry(c);
    if (outcome == SIM_OUTCOME_TIMEOUT || outcome == SIM_OUTCOME_SUBSTITUTION) {
        // Timeouts and substitutions use no time. The logged clock is held at 0.016 minutes, just
        // under a second, so they don't read as 0, the value a period end logs.
        e->clock = c->clock < 0.016f ? 0.016f : c->clock;
    } else if (outcome == SIM_OUTCOME_PERIOD_END) {
        e->clock = 0.0f;
    } else if (outcome == SIM_OUTCOME_SHOT && shotKind == SIM_SHOT_FREE_THROW) {
        e->clock = c->clock > 0.0f ? c->clock : 0.0f;
    } else {
        // The subtraction turns the block pointer into side 0 or 1, which holds only while
        // offenceBlock points into this context's team array.
        const int32_t side = c->offenceBlock != nullptr ? static_cast<int32_t>(c->offenceBlock - c->team) : c->offence;
        const SIM_TEAM& off = c->team[side];
        // Period counts from 0, so this means the fourth period or an overtime, with two minutes
        // or less left and the offence behind. A tied side does not hurry.
        const int32_t hurry = c->period > 2 && c->clock <= 2.0f && TotalPoints(off) < TotalPoints(c->team[1 - side]) ? 1 : 0;
        const float length = Sim_GetPossessionMinutes(outcome, hurry, off.tempo, off.transition_rating);
        // The clock may drop below zero here. The loops test for more than zero and Sim_EndPeriod
        // resets it to 0; only the logged value is clamped.
        c->clock -= length;
        Sim_ChargeTime(c, length);
        e->clock = c->clock > 0.0f ? c->clock : 0.0f;
    }
    Sim_LogAdvance(c);
}

// Order matters throughout: the log entry, the rest and the period's points all use the old period
// number, so they come before the increment. Only then is it decided whether another period, an
// overtime or the end of the game follows.
void Sim_EndPeriod(SIM_CONTEXT* c)
{
    c->clock = 0.0f;
    SIM_LOG_ENTRY* e = Sim_LogEntry(c);
    e->outcome = SIM_OUTCOME_PERIOD_END;
    e->offence = c->team[c->offence].team;
    e->defence = c->team[1 - c->offence].team;
    // This stamps the entry with clock 0 and moves the log on, so the pointer e must not be used
    // after it.
    Sim_SpendPossessionTime(c, SIM_OUTCOME_PERIOD_END, 0);

    static const float kRest[4] = {2.0f, 7.0f, 2.0f, 3.0f};
    // The rest is chosen by the period just finished: 2 after the first, 7 at half-time, 2 after
    // the third, and 3 after the fourth and every overtime.
    const float f = kRest[c->period < 3 ? c->period : 3];
    for (SIM_TEAM& t : c->team) {
        for (int32_t i = 0; i < t.entry_count; ++i) {
            SIM_PLAYER& p = t.entries[i];
            p.energy += Sim_Recover(p.ratings[71 - SIM_FIRST_RATING], f, c->periodLength);
            if (p.energy > 1.0f) p.energy = 1.0f;
        }
    }

    // This period's points: the total less the earlier periods' (every overtime shares slot 4).
    const uint32_t slot = c->period < 4 ? static_cast<uint32_t>(c->period) : 4u;
    // If the first four periods add up to 100 and the total after one overtime is 112, slot 4 gets
    // 12. If a second overtime brings the total to 120, slot 4 is overwritten with 20, the points
    // of both. The clamp keeps the value within the one byte stored.
    for (int32_t s = 0; s < 2; ++s) {
        int32_t earlier = 0;
        for (uint32_t k = 0; k < slot; ++k)
            earlier += s == 0 ? Schedule_GetHomePeriodPoints(c->game, k) : Schedule_GetAwayPeriodPoints(c->game, k);
        const int32_t points = TotalPoints(c->team[s]) - earlier;
        const uint8_t value = static_cast<uint8_t>(points < 0 ? 0 : points > 255 ? 255 : points);
        if (s == 0)
            Roster_SetByteA(c->game, slot, value);
        else
            Roster_SetByteB(c->game, slot, value);
    }

    c->period += 1;
    if (c->period <= 3) {
        c->clock = c->periodLength;
        c->team[0].teamFouls = c->team[1].teamFouls = 0;
    } else if (TotalPoints(c->team[0]) == TotalPoints(c->team[1]) && c->overtimes < kMaxOvertimes) {
        c->overtimes += 1;
        // An overtime lasts five minutes, or one period length if that is shorter.
        // Sim_SettleMinutes uses the same rule for its target, so the two must change together.
        c->clock = c->periodLength < 5.0f ? c->periodLength : 5.0f;
        c->team[0].teamFouls = c->team[1].teamFouls = 0;
    } else {
        Sim_EndGame(c);
    }
    c->newPeriod = 1;
    c->deadBall = 1;
    // A player who fouled out or cannot play on at the period's last whistle leaves before the
    // next period's first possession.
    if (!c->done) {
        Sim_CheckSubstitutions(c, &c->team[c->offence]);
        Sim_CheckSubstitutions(c, &c->team[1 - c->offence]);
    }
}

void Sim_EndGame(SIM_CONTEXT* c)
{
    if (c->untilMode) {
        const int32_t mine = TotalPoints(c->team[c->untilSide]);
        const int32_t theirs = TotalPoints(c->team[1 - c->untilSide]);
        // A loss or a tie is rejected unless the game is capped and its try number has reached the
        // limit.
        if (!(mine > theirs || (c->cap && c->tries >= SIM_UNTIL_CAP_TRIES))) {
            c->ready = 0;  // rejected: nothing is recorded and the entry point plays it again
            return;
        }
    }
    StoreFinish(c);
    c->done = 1;
}

// Makes a side's whole minutes add up to five players for the full game. With 4 periods of 12
// minutes the target is 240, and one overtime adds 25 to make 265. Players with no minutes are
// given none, and nobody who played is taken below one, so the sum can miss the target when no
// entry may change.
void Sim_SettleMinutes(SIM_CONTEXT* c, SIM_TEAM* t)
{
    int32_t target = static_cast<int32_t>(static_cast<float>(c->periods) * c->periodLength * 5.0f);
    const float overtime = c->periodLength < 5.0f ? c->periodLength : 5.0f;
    for (int32_t k = 0; k < c->overtimes; ++k) target = static_cast<int32_t>(overtime * 5.0f + static_cast<float>(target));
    int32_t sum = 0;
    for (int32_t i = 0; i < t->entry_count; ++i) {
        t->entries[i].minutes = std::round(t->entries[i].minutes);
        sum += static_cast<int32_t>(t->entries[i].minutes);
    }
    // Each round adds (or takes) a minute per entry in list order; a round that finds nobody to
    // change ends the settling, so it always stops.
    while (sum != target) {
        bool changed = false;
        for (int32_t i = 0; i < t->entry_count && sum != target; ++i) {
            SIM_PLAYER& p = t->entries[i];
            if (sum < target && p.minutes > 0.0f) {
                p.minutes += 1.0f;
                ++sum;
                changed = true;
            } else if (sum > target && p.minutes > 1.0f) {
                p.minutes -= 1.0f;
                --sum;
                changed = true;
            }
        }
        if (!changed) break;
    }
}

// Twos are the inside and mid-range counts together, and field goals add the threes to them. A
// null team or an unknown counter gives 0.
int32_t Sim_SumEntries(const SIM_TEAM* t, int32_t counter)
{
    if (t == nullptr) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < t->entry_count && i < SIM_ENTRIES; ++i) {
        const SIM_PLAYER& p = t->entries[i];
        switch (counter) {
        case SIM_SUM_POINTS: sum += p.points; break;
        case SIM_SUM_TURNOVERS: sum += p.turnovers; break;
        case SIM_SUM_STEALS: sum += p.steals; break;
        case SIM_SUM_FREE_THROWS_MADE: sum += p.freeThrowsMade; break;
        case SIM_SUM_FREE_THROWS_ATTEMPTED: sum += p.freeThrowsAttempted; break;
        case SIM_SUM_TWOS_MADE: sum += p.insideMade + p.midMade; break;
        case SIM_SUM_TWOS_ATTEMPTED: sum += p.insideAttempted + p.midAttempted; break;
        case SIM_SUM_THREES_MADE: sum += p.threeMade; break;
        case SIM_SUM_THREES_ATTEMPTED: sum += p.threeAttempted; break;
        case SIM_SUM_FIELD_GOALS_MADE: sum += p.insideMade + p.midMade + p.threeMade; break;
        case SIM_SUM_FIELD_GOALS_ATTEMPTED: sum += p.insideAttempted + p.midAttempted + p.threeAttempted; break;
        case SIM_SUM_OFFENSIVE_REBOUNDS: sum += p.offensiveRebounds; break;
        case SIM_SUM_DEFENSIVE_REBOUNDS: sum += p.defensiveRebounds; break;
        case SIM_SUM_BLOCKS: sum += p.blocks; break;
        case SIM_SUM_ASSISTS: sum += p.assists; break;
        case SIM_SUM_FOULS: sum += p.fouls; break;
        default: break;
        }
    }
    return sum;
}

// ---- Game-track accessors ----

int32_t Sim_IsDoneAndReady() { return g_sim.done && g_sim.ready ? 1 : 0; }
int32_t Sim_IsReadyAndNewPeriod() { return g_sim.ready && g_sim.newPeriod ? 1 : 0; }
int32_t Sim_GetPeriod() { return g_sim.period; }
float Sim_GetClock() { return g_sim.clock; }
int32_t Sim_IsDeadBall() { return g_sim.deadBall; }
int32_t Sim_GetOffence() { return g_sim.offence; }
// Any side other than 0 or 1 gives null, which the setters and by-rank getters built on this rely
// on as their range check.
SIM_TEAM* Sim_GetTeamBlock(int32_t side) { return side == 0 || side == 1 ? &g_sim.team[side] : nullptr; }
TEAM_RECORD* Sim_GetTeam(int32_t side) { return side == 0 || side == 1 ? g_sim.team[side].team : nullptr; }
SIM_TEAM* Sim_GetUserBlock() { return Sim_GetUserTeamBlock(&g_sim); }
void Sim_SetInteractiveData(void* data) { g_sim.data = data; }

void Sim_SetAutoSubstitutions(int32_t side, int32_t on)
{
    if (SIM_TEAM* t = Sim_GetTeamBlock(side)) t->autoSubstitutions = on != 0 ? 1 : 0;
}

void Sim_SetAutoTimeouts(int32_t side, int32_t on)
{
    if (SIM_TEAM* t = Sim_GetTeamBlock(side)) t->autoTimeouts = on != 0 ? 1 : 0;
}

namespace {

// Maps a slider to a field of the user's own side, or null if there is no such side or slider. The
// pointer goes straight into the context, so a changed tempo or transition value is used by the
// next possession that spends time.
float* Strategy(int32_t slider)
{
    SIM_TEAM* t = Sim_GetUserBlock();
    if (t == nullptr) return nullptr;
    switch (slider) {
    case 0: return &t->tempo;
    case 1: return &t->defence_rating;
    case 2: return &t->transition_rating;
    case 3: return &t->strategyB;
    default: return nullptr;
    }
}

void Nudge(int32_t slider, float by)
{
    if (float* v = Strategy(slider)) {
        float x = *v + by;
        *v = x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
    }
}

}  // namespace

float Sim_GetStrategy(int32_t slider)
{
    const float* v = Strategy(slider);
    return v != nullptr ? *v : 0.0f;
}
void Sim_RaiseStrategy(int32_t slider) { Nudge(slider, 0.01f); }
void Sim_LowerStrategy(int32_t slider) { Nudge(slider, -0.01f); }

// Rounds to the nearest percent, because repeated 0.01 steps in floating point can land just under
// a whole number. The return value is snprintf's full length, which can exceed what fitted in a
// small buffer.
int32_t Sim_FormatStrategy(int32_t slider, char* out, int32_t capacity)
{
    if (out == nullptr || capacity <= 0) return 0;
    const int32_t percent = static_cast<int32_t>(std::lround(Sim_GetStrategy(slider) * 100.0f));
    const int32_t n = std::snprintf(out, static_cast<size_t>(capacity), "%d", percent);
    return n < 0 ? 0 : n;
}

// The first ranks are the on-court slots, and the later ones are the remaining entries in list
// order. If entries 0, 2, 3, 5 and 6 are on court, rank 5 is entry 1 and rank 6 is entry 4. Ranks
// move when the line-up changes, so don't keep them across a substitution.
SIM_PLAYER* Sim_GetEntryByRank(int32_t side, int32_t rank)
{
    SIM_TEAM* t = Sim_GetTeamBlock(side);
    if (t == nullptr || rank < 0) return nullptr;
    if (rank < SIM_ON_COURT) return t->onCourt[rank];
    int32_t n = SIM_ON_COURT;
    for (int32_t i = 0; i < t->entry_count; ++i) {
        SIM_PLAYER* e = &t->entries[i];
        bool on = false;
        for (SIM_PLAYER* o : t->onCourt) on = on || o == e;
        if (on) continue;
        if (n == rank) return e;
        ++n;
    }
    return nullptr;
}

namespace {

// Gives the counter getters one shared null check, so a bad side or rank reads as 0.
template <typename F>
int32_t ByRank(int32_t side, int32_t rank, F f)
{
    const SIM_PLAYER* e = Sim_GetEntryByRank(side, rank);
    return e != nullptr ? f(*e) : 0;
}

}  // namespace

PLAYER_RECORD* Sim_GetPlayerByRank(int32_t side, int32_t rank)
{
    const SIM_PLAYER* e = Sim_GetEntryByRank(side, rank);
    return e != nullptr ? e->player : nullptr;
}
float Sim_GetEnergyByRank(int32_t side, int32_t rank)
{
    const SIM_PLAYER* e = Sim_GetEntryByRank(side, rank);
    return e != nullptr ? e->energy : 0.0f;
}
int32_t Sim_GetPointsByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.points); }); }
int32_t Sim_GetReboundsByRank(int32_t side, int32_t rank)
{
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return e.offensiveRebounds + e.defensiveRebounds; });
}
int32_t Sim_GetAssistsByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.assists); }); }
int32_t Sim_GetBlocksByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.blocks); }); }
int32_t Sim_GetStealsByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.steals); }); }
int32_t Sim_GetFoulsByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.fouls); }); }
int32_t Sim_GetTurnoversByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.turnovers); }); }
int32_t Sim_GetMinutesByRank(int32_t side, int32_t rank)
{
    // Minutes are fractional while the game is running and become whole only in Sim_SettleMinutes,
    // hence the rounding.
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return static_cast<int32_t>(std::lround(e.minutes)); });
}
int32_t Sim_GetFieldGoalsAttemptedByRank(int32_t side, int32_t rank)
{
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return e.insideAttempted + e.midAttempted + e.threeAttempted; });
}
int32_t Sim_GetFieldGoalsMadeByRank(int32_t side, int32_t rank)
{
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return e.insideMade + e.midMade + e.threeMade; });
}
int32_t Sim_GetThreesAttemptedByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.threeAttempted); }); }
int32_t Sim_GetThreesMadeByRank(int32_t side, int32_t rank) { return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.threeMade); }); }
int32_t Sim_GetFreeThrowsAttemptedByRank(int32_t side, int32_t rank)
{
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.freeThrowsAttempted); });
}
int32_t Sim_GetFreeThrowsMadeByRank(int32_t side, int32_t rank)
{
    return ByRank(side, rank, [](const SIM_PLAYER& e) { return int32_t(e.freeThrowsMade); });
}
int32_t Sim_IsAvailableByRank(int32_t side, int32_t rank)
{
    const SIM_PLAYER* e = Sim_GetEntryByRank(side, rank);
    return e != nullptr && Sim_CanPlay(e) ? 1 : 0;
}
PLAYER_RECORD* Sim_GetOnCourtPlayer(int32_t side, int32_t slot)
{
    SIM_TEAM* t = Sim_GetTeamBlock(side);
    if (t == nullptr || slot < 0 || slot >= SIM_ON_COURT || t->onCourt[slot] == nullptr) return nullptr;
    return t->onCourt[slot]->player;
}
int32_t Sim_GetEligibleCount(int32_t side)
{
    SIM_TEAM* t = Sim_GetTeamBlock(side);
    return t != nullptr ? t->eligible_count : 0;
}

namespace {

SIM_PLAYER* EntryOf(SIM_TEAM* t, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; p != nullptr && i < t->entry_count; ++i)
        if (t->entries[i].player == p) return &t->entries[i];
    return nullptr;
}

bool AllDifferent(SIM_PLAYER* const* five)
{
    for (int32_t i = 0; i < SIM_ON_COURT; ++i)
        for (int32_t j = i + 1; j < SIM_ON_COURT; ++j)
            if (five[i] == five[j]) return false;
    return true;
}

}  // namespace

// All five are checked before anything is written, so a player who is missing, unable to play or
// named twice leaves the old line-up untouched. Success also resets the matchups to the new
// line-up's order, so custom matchups must be set again afterwards.
int32_t Sim_SetLineup(int32_t side, PLAYER_RECORD* const* five)
{
    SIM_TEAM* t = Sim_GetTeamBlock(side);
    if (t == nullptr || five == nullptr) return 0;
    SIM_PLAYER* picked[SIM_ON_COURT];
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) {
        picked[k] = EntryOf(t, five[k]);
        if (picked[k] == nullptr || !Sim_CanPlay(picked[k])) return 0;
    }
    if (!AllDifferent(picked)) return 0;
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) t->onCourt[k] = t->matchup[k] = picked[k];
    Sim_RebuildPlans(&g_sim, t);
    return 1;
}

// Accepts only players now on court. As the five must also differ, the result is a reordering of
// the on-court five, and onCourt itself stays as it was.
int32_t Sim_SetMatchups(int32_t side, PLAYER_RECORD* const* five)
{
    SIM_TEAM* t = Sim_GetTeamBlock(side);
    if (t == nullptr || five == nullptr) return 0;
    SIM_PLAYER* picked[SIM_ON_COURT];
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) {
        picked[k] = EntryOf(t, five[k]);
        bool on = false;
        for (SIM_PLAYER* o : t->onCourt) on = on || (o != nullptr && o == picked[k]);
        if (picked[k] == nullptr || !on) return 0;
    }
    if (!AllDifferent(picked)) return 0;
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) t->matchup[k] = picked[k];
    Sim_RebuildPlans(&g_sim, t);
    return 1;
}
