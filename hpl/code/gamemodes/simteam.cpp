// The sides of a simulated game as numbers: team aggregates and factors, each side's tendency
// plan, positions, fatigue, the computer's substitutions and timeouts.
#include <algorithm>
#include <cmath>

#include "basketball/code/ai/injury.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/sim.h"
#include "hpl/code/gamemodes/simseason.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "hpl/code/ratings/formulas.h"
#include "core/maths.h"

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Round(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }
// The floor is applied before rounding, so a weight built with this cannot come out below k.
int32_t AtLeast(int32_t k, float x) { return Round(x < static_cast<float>(k) ? static_cast<float>(k) : x); }

// Ratings are named by their number, and the array starts at SIM_FIRST_RATING. There is no range
// check here, so n must be a rating the entry stores.
float Rv(const SIM_PLAYER* e, int32_t n) { return static_cast<float>(e->ratings[n - SIM_FIRST_RATING]); }
float Av(const SIM_TEAM* t, int32_t n) { return static_cast<float>(t->aggregates[n - SIM_FIRST_RATING]); }

// Indexed by injury type. Type 0 means no injury and leaves ratings whole; a 0.0 entry wipes out
// each rating it is applied to.
constexpr float kInjuryMultipliers[SIM_INJURY_TYPES] = {
    1.0f, 0.95f, 0.7f, 0.0f, 0.75f, 0.0f,  0.0f, 0.85f, 0.75f, 0.0f, 0.8f,  0.85f, 0.75f, 0.8f, 0.8f, 0.75f, 0.85f, 0.9f, 0.0f, 0.7f,
    0.0f, 0.75f, 0.95f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.95f, 0.9f, 0.7f, 0.9f, 0.0f, 0.9f, 0.0f, 0.9f, 0.0f, 0.95f, 0.0f};

// The weights go by court slot, not by the player's listed position. Rows with injury false read
// the rating unreduced, even for a hurt player.
struct AGGREGATE_ROW {
    int32_t rating;
    float weights[SIM_ON_COURT];
    bool injury;
};
// Sim_BuildAggregates clears all aggregates and then fills only the ratings listed here, so
// reading a further rating through Av needs a row first, or it reads 0.
constexpr AGGREGATE_ROW kAggregates[] = {
    {64, {1.25f, 1.2f, 1.0f, 0.85f, 0.8f}, true},  {66, {1.25f, 1.2f, 1.0f, 0.85f, 0.8f}, true},
    {65, {1.1f, 1.05f, 1.0f, 0.95f, 0.9f}, true},  {67, {0.8f, 0.9f, 1.0f, 1.1f, 1.25f}, true},
    {70, {0.8f, 0.9f, 1.0f, 1.1f, 1.25f}, true},   {68, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true},
    {71, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true},    {72, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true},
    {76, {0.8f, 0.85f, 0.95f, 1.2f, 1.25f}, true}, {73, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
    {74, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},   {77, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
};

// Per listed position 0-4; any other position weighs 0.
constexpr float kInsideMix[SIM_ON_COURT] = {0.3f, 0.3f, 0.3f, 0.2f, 0.1f};
constexpr float kPost[SIM_ON_COURT] = {0.1f, 0.1f, 0.1f, 0.2f, 0.3f};
constexpr float kAssist[SIM_ON_COURT] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTurnover[SIM_ON_COURT] = {1.25f, 1.05f, 1.0f, 0.9f, 0.85f};
float ByPosition(const float* table, int32_t position) { return position >= 0 && position < SIM_ON_COURT ? table[position] : 0.0f; }
// An entry without a player gets SIM_ON_COURT, one past the last position. ByPosition turns that
// into a weight of 0, and Sim_AssignPositions treats it as having no position of his own.
int32_t PositionOf(const SIM_PLAYER* e) { return e->player != nullptr ? int32_t(e->player->position) : int32_t(SIM_ON_COURT); }

// Maps 50..90 linearly onto 0.1..1.0 and holds the ends: 70 gives 20 * 0.9 * 0.025 + 0.1 = 0.55.
float Map(float x) { return (Math_ClampFloat(x, 50.0f, 90.0f) - 50.0f) * 0.9f * 0.025f + 0.1f; }

// Does not return null, so the builders can dereference it: an empty slot is stood in for by the
// first filled one, and an empty court by entry 0. The same player may therefore count for several
// slots.
const SIM_PLAYER* Slot(const SIM_TEAM* t, int32_t k)
{
    if (t->onCourt[k] != nullptr) return t->onCourt[k];
    for (const SIM_PLAYER* e : t->onCourt)
        if (e != nullptr) return e;
    return &t->entries[0];
}
const SIM_PLAYER* Guard(const SIM_TEAM* t, int32_t k) { return t->matchup[k] != nullptr ? t->matchup[k] : Slot(t, k); }

// Spares a side with five or fewer eligible players further fouls. Its defensive fouls are an
// outcome of the opponent's plan, its offensive fouls a turnover kind in its own. Sim_BuildPlan
// resets the whole plan, so this has to run after both plans are built.
void SmallRosterRule(SIM_CONTEXT* c)
{
    for (int32_t s = 0; s < 2; ++s) {
        if (c->team[s].eligible_count > 5) continue;
        c->plan[1 - s].outcomes[SIM_OUTCOME_FOUL] = 0;
        for (SIM_SLOT_RECORD& r : c->plan[s].slots) r.turnovers[SIM_TURNOVER_OFFENSIVE_FOUL] = 0;
    }
}

bool IsOnCourt(const SIM_TEAM* t, const SIM_PLAYER* e)
{
    for (const SIM_PLAYER* o : t->onCourt)
        if (o == e) return true;
    return false;
}

int32_t Points(const SIM_TEAM* t) { return Sim_SumEntries(t, SIM_SUM_POINTS); }

// Reaches bench and court players of both sides alike. The factor stands where Sim_ChargeTime
// passes minutes, so 0.5 is worth half a minute on the bench.
void RecoverAll(SIM_CONTEXT* c, float factor)
{
    for (SIM_TEAM& t : c->team) {
        for (int32_t i = 0; i < t.entry_count; ++i) {
            SIM_PLAYER& e = t.entries[i];
            e.energy = std::fmin(1.0f, e.energy + Sim_Recover(e.ratings[71 - SIM_FIRST_RATING], factor, c->periodLength));
        }
    }
}

}  // namespace

// A type outside the table counts as the worst case, 0, rather than as healthy.
float Sim_InjuryMultiplier(int32_t type) { return type >= 0 && type < SIM_INJURY_TYPES ? kInjuryMultipliers[type] : 0.0f; }

// An injured player may go on only if his injury type has a row that says so; a type without a row
// rules him out.
int32_t Sim_CanPlay(const SIM_PLAYER* e)
{
    if (e == nullptr || e->fouls >= SIM_FOUL_OUT) return 0;
    if (e->injuryType == 0) return 1;
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(e->injuryType);
    return row != nullptr && row->continues != 0 ? 1 : 0;
}

// Turns energy into a multiplier from 0.75 at 0.35 or less to 1.0 at full energy; 0.675 gives
// 0.875.
float Sim_Fatigue(float energy) { return 0.75f + 0.25f * (Math_ClampFloat(energy, 0.35f, 1.0f) - 0.35f) / 0.65f; }

namespace {
// Makes short periods tire and rest players as a 12-minute one would: 6 minutes gives 2. The cap
// of 4 is reached at 3 minutes, and the early branch also keeps a zero length out of the division.
float Scale(float periodLength) { return periodLength > 3.0f ? std::fmin(4.0f, 12.0f / periodLength) : 4.0f; }
}  // namespace

// At a 12-minute period, one unit of factor gives back 0.02 energy at stamina 35 and 0.05 at
// stamina 100.
float Sim_Recover(int32_t stamina, float factor, float periodLength)
{
    return ((static_cast<float>(stamina) - 35.0f) / 65.0f * 0.03f + 0.02f) * factor * Scale(periodLength);
}

float Sim_Drain(int32_t stamina, float minutes, float intensity, float periodLength)
{
    return ((1.0f - (static_cast<float>(stamina) - 35.0f) / 65.0f) * 0.04f + 0.015f + 0.01f * intensity) * minutes * Scale(periodLength);
}

void Sim_BuildAggregates(SIM_TEAM* t)
{
    for (uint8_t& a : t->aggregates) a = 0;
    for (const AGGREGATE_ROW& row : kAggregates) {
        float a = 0.0f;
        for (int32_t k = 0; k < SIM_ON_COURT; ++k) {
            const SIM_PLAYER* e = Slot(t, k);
            const float m = row.injury ? Sim_InjuryMultiplier(e->injuryType) : 1.0f;
            // The running sum is cut to a whole number after each slot, so the result falls below
            // the true average. Five healthy players rated 79 with weights of 1 add 15.8 each and
            // give 15, 30, 45, 60, 75. Summing first and truncating once would change the balance
            // of everything derived from it.
            a = std::trunc(a + Rv(e, row.rating) * m * row.weights[k] * 0.2f);
        }
        // Weights can add up to more than 5, so the value is clamped before it is narrowed to a
        // byte.
        t->aggregates[row.rating - SIM_FIRST_RATING] = static_cast<uint8_t>(Math_ClampFloat(a, 0.0f, 255.0f));
    }
    // Both factors read the aggregates just stored, so they must follow the loop. Map keeps them
    // within 0.1..1.0.
    t->ball_security = Map(0.3f * Av(t, 64) + 0.2f * Av(t, 65) + 0.5f * Av(t, 74));
    t->pressure = Map(0.5f * Av(t, 73) + 0.3f * Av(t, 66) + 0.2f * std::fmax(Av(t, 67), Av(t, 68)));
}

// O is the side with the ball and X the side defending. The numbers are relative weights and are
// not scaled to a fixed sum. The block, steal, defensive rebound and foul shares also describe O's
// own five, for when that side defends.
void Sim_BuildPlan(SIM_TEAM_PLAN* plan, const SIM_TEAM* O, const SIM_TEAM* X)
{
    *plan = SIM_TEAM_PLAN{};
    // The fixed yardstick for the other outcomes: raising it makes turnovers, fouls and injuries
    // all rarer.
    plan->outcomes[SIM_OUTCOME_SHOT] = 500;
    // With tempo and defence_rating at 0.5 and ball_security and pressure at 0.55, this is 30 + 5
    // + 5 + 27 + 11 = 78 against the 500 for a shot.
    plan->outcomes[SIM_OUTCOME_TURNOVER] =
        std::max(0, Round(30.0f + 10.0f * O->tempo + 10.0f * X->defence_rating + 60.0f * (1.0f - O->ball_security) + 20.0f * X->pressure));
    // The foul is the defence's, so only X is read. Aggregates of 70 for rating 73 and 50 for 77,
    // with defence_rating 0.5, give 15 + 12.5 + 30 + 15 = 72.5, rounded to 73.
    plan->outcomes[SIM_OUTCOME_FOUL] = std::max(0, Round((100.0f - Av(X, 73)) * 0.5f + 25.0f * X->defence_rating + 30.0f + (Av(X, 77) - 35.0f)));
    // Without more than eight healthy players no injury weight is set, which stops a side from
    // being worn down further. Each entry missing from healthy_count also takes 1 off the weight.
    if (GameSettings_GetInjuries() != 0 && O->healthy_count > 8)
        plan->outcomes[SIM_OUTCOME_INJURY] =
            std::max(0, Round((100.0f - Av(O, 72)) * 0.04f + (100.0f - Av(O, 71)) * 0.01f) + O->healthy_count - O->entry_count);
    plan->unassisted = 75;
    plan->assisted = std::max(0, Round((Av(O, 74) - 35.0f) * 0.5f + 10.0f + (Av(O, 65) - 35.0f) * 2.5f));
    // Blends the direct opponent with his team: at 1 only the matched defender's ratings count, at
    // 0 only the team aggregates.
    const float Q = X->marking_weight;
    for (int32_t s = 0; s < SIM_ON_COURT; ++s) {
        const SIM_PLAYER* P = Slot(O, s);
        const SIM_PLAYER* D = Guard(X, s);
        // Applied only to some shares below. Shot, turnover and foul shares and the shot kinds use
        // the unreduced ratings.
        const float m = Sim_InjuryMultiplier(P->injuryType);
        const int32_t pos = PositionOf(P);
        const float b66 = Rv(D, 66) * Q + (1.0f - Q) * Av(X, 66);
        const float b68 = Rv(D, 68) * Q + (1.0f - Q) * Av(X, 68);
        const float b73 = Rv(D, 73) * Q + (1.0f - Q) * Av(X, 73);
        // Rating 95 runs from a share of 10 at 25 or below to 120 at 100; 70 gives 45 * 110 / 75 +
        // 10 = 76.
        plan->shotShares[s] = Round((Math_ClampFloat(Rv(P, 95), 25.0f, 100.0f) - 25.0f) * 110.0f / 75.0f + 10.0f);
        plan->assistShares[s] = Round(ByPosition(kAssist, pos) * std::fmax(1.0f, Rv(P, 65) * m - 58.0f));
        // The line drops below zero for weak ratings, so the floor of 1 keeps every slot in the
        // draw: 50 gives -15, hence 1, while 80 gives 45.
        plan->blockShares[s] = AtLeast(1, 2.0f * (Rv(P, 67) * m - 35.0f) - 45.0f);
        plan->defensiveReboundShares[s] = Round((Math_ClampFloat(Rv(P, 70) * m, 50.0f, 100.0f) - 50.0f) * 48.0f / 50.0f + 2.0f);
        plan->offensiveReboundShares[s] = AtLeast(2, Rv(P, 69) * m - 45.0f);
        // A listed position 0 player with rating 95 at 80 gets 1.25 * 65, about 81. An entry
        // without a valid position gets 0.
        plan->turnoverShares[s] = Round(ByPosition(kTurnover, pos) * std::fmax(2.0f, 25.0f + 0.5f * Rv(P, 95)));
        plan->stealShares[s] = AtLeast(2, 0.5f * (Rv(P, 68) * m - 35.0f) - 5.0f);
        plan->foulShares[s] = AtLeast(2, (100.0f - Rv(P, 73)) * 0.25f + 25.0f + (Rv(P, 77) - 35.0f));
        // The multiplier lowers the ratings being subtracted, so a hurt player is likelier to be
        // hurt again. With both ratings at 80 the share is 40 + 10 + 20 = 70; at a multiplier of
        // 0.75 it is 80 + 10 + 40 = 130.
        plan->injuryShares[s] = std::max(0, Round(2.0f * (100.0f - Rv(P, 72) * m) + 10.0f + (100.0f - Rv(P, 71) * m)));
        SIM_SLOT_RECORD& r = plan->slots[s];
        // The last term is rounded on its own, so folding it into the first Round can shift the
        // result by one.
        r.kinds[SIM_SHOT_INSIDE] =
            Round(ByPosition(kInsideMix, pos) * Rv(P, 94) + 0.6f * Rv(P, 91) + ByPosition(kPost, pos) * Rv(P, 75)) + Round(0.2f * Rv(P, 89));
        r.kinds[SIM_SHOT_MID] = Round(0.5f * Rv(P, 92) + 0.2f * Rv(P, 94));
        r.kinds[SIM_SHOT_THREE] = Round(0.75f * Rv(P, 93));
        r.kinds[SIM_SHOT_FREE_THROW] = 0;
        r.turnovers[SIM_TURNOVER_STEAL] = std::max(0, Round(5.0f * X->defence_rating + 50.0f + b73 + 3.0f * (b68 - 35.0f)));
        r.turnovers[SIM_TURNOVER_OFFENSIVE_FOUL] = std::max(0, Round((100.0f - Rv(P, 74)) * 0.5f + 0.5f * b73));
        // The player's own rating 74 dominates: at 80 it adds 100, while tempo and defence_rating
        // at 0.5 add only 2.5 each to the base of 40.
        r.turnovers[SIM_TURNOVER_LOST_BALL] = std::max(0, Round(5.0f * O->tempo + 40.0f + 5.0f * (100.0f - Rv(P, 74)) + 5.0f * X->defence_rating));
        r.turnovers[SIM_TURNOVER_TEAM] = std::max(0, Round(-5.0f * O->tempo + 2.0f + 0.1f * b66));
    }
}

// Both aggregates come before either plan because each plan reads both sides. The starting offence
// takes one draw from the shared generator, so moving or repeating this call changes later random
// results.
void Sim_BuildTeams(SIM_CONTEXT* c)
{
    Sim_BuildAggregates(&c->team[0]);
    Sim_BuildAggregates(&c->team[1]);
    Sim_BuildPlan(&c->plan[0], &c->team[0], &c->team[1]);
    Sim_BuildPlan(&c->plan[1], &c->team[1], &c->team[0]);
    SmallRosterRule(c);
    c->offence = static_cast<int32_t>(Rand_GlobalNext64() & 1u);
}

// Only t's five has changed, so only its aggregates are redone, but both plans depend on them. The
// small-roster rule has to be applied again because the rebuild wiped it; the offence is left
// alone.
void Sim_RebuildPlans(SIM_CONTEXT* c, SIM_TEAM* t)
{
    Sim_BuildAggregates(t);
    Sim_BuildPlan(&c->plan[0], &c->team[0], &c->team[1]);
    Sim_BuildPlan(&c->plan[1], &c->team[1], &c->team[0]);
    SmallRosterRule(c);
}

// Reorders the five in place so that index equals position. All five pointers must be non-null.
void Sim_AssignPositions(SIM_PLAYER** five)
{
    SIM_PLAYER* placed[SIM_ON_COURT] = {};
    bool done[SIM_ON_COURT] = {};
    auto score = [](const SIM_PLAYER* e, int32_t position) {
        return e->player != nullptr ? RosterPlayer_GetPositionScore(e->player, position) : -999.0f;
    };
    int32_t left = SIM_ON_COURT;
    // Each pass settles the player who scores best at his own listed position. Of two players
    // listed at 2, the better one gets it; once the other comes up, everybody still unplaced joins
    // the greedy search, even those whose own position is free.
    for (int32_t pass = 0; pass < SIM_ON_COURT && left > 0; ++pass) {
        int32_t best = -1;
        float bestScore = 0.0f;
        for (int32_t i = 0; i < SIM_ON_COURT; ++i) {
            if (done[i]) continue;
            const int32_t own = PositionOf(five[i]);
            const float s = own >= 0 && own < SIM_ON_COURT ? score(five[i], own) : -999.0f;
            // The test for best < 0 lets the first candidate in even at -999, which would not beat
            // the starting score of 0.
            if (best < 0 || s > bestScore) {
                best = i;
                bestScore = s;
            }
        }
        const int32_t own = PositionOf(five[best]);
        if (own >= 0 && own < SIM_ON_COURT && placed[own] == nullptr) {
            placed[own] = five[best];
            done[best] = true;
            --left;
            continue;
        }
        // His position is taken: the rest go greedily by the best remaining pair.
        while (left > 0) {
            int32_t bi = -1, bp = -1;
            float bs = 0.0f;
            for (int32_t i = 0; i < SIM_ON_COURT; ++i) {
                if (done[i]) continue;
                for (int32_t p = 0; p < SIM_ON_COURT; ++p) {
                    if (placed[p] != nullptr) continue;
                    const float s = score(five[i], p);
                    // The strict comparison lets ties go to the earlier player, then to the lower
                    // position.
                    if (bi < 0 || s > bs) {
                        bi = i, bp = p, bs = s;
                    }
                }
            }
            placed[bp] = five[bi];
            done[bi] = true;
            --left;
        }
    }
    // Copied back only now, because the search above still reads five. Every position is filled by
    // this point, so no null is written.
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) five[k] = placed[k];
}

void Sim_ChargeTime(SIM_CONTEXT* c, float x)
{
    // With all four values at 0.5 this is (0.5 + 1.0) / 3 = 0.5.
    const float I = ((c->team[0].defence_rating + c->team[1].defence_rating) * 0.5f + (c->team[0].tempo + c->team[1].tempo)) / 3.0f;
    // Periods count from 0, so this is the last two minutes of the fourth, unless the game is a
    // blowout. The drain is then halved.
    const bool easeOff = !c->blowout && c->period == 3 && c->clock < 2.0f;
    for (SIM_TEAM& t : c->team) {
        for (int32_t i = 0; i < t.entry_count; ++i) {
            SIM_PLAYER& e = t.entries[i];
            const int32_t stamina = e.ratings[71 - SIM_FIRST_RATING];
            if (IsOnCourt(&t, &e)) {
                float drain = Sim_Drain(stamina, x, I, c->periodLength);
                if (easeOff) drain *= 0.5f;
                // The floor matches the lower clamp in Sim_Fatigue, so nobody sinks below the 0.75
                // multiplier.
                e.energy = std::fmax(0.35f, e.energy - drain);
                // A charge of no time must not mark a player as having appeared.
                if (x > 0.0f) {
                    e.hasPlayed = 1;
                    e.minutes += x;
                }
            } else {
                e.energy = std::fmin(1.0f, e.energy + Sim_Recover(stamina, x, c->periodLength));
            }
        }
    }
}

// Ranks those fit to play and those who should sit, takes the best five and, if anyone new is
// among them, logs the changes, reseats the side and rebuilds the plans. t must point into
// c->team, since its index is found by subtraction.
void Sim_CheckSubstitutions(SIM_CONTEXT* c, SIM_TEAM* t)
{
    if (c->period == 3) {
        const float margin = static_cast<float>(std::abs(Points(&c->team[0]) - Points(&c->team[1])));
        // The lead that counts as a blowout shrinks with the clock: in a 12-minute period 45
        // points at the start, 27.5 at half and 10 at the end. The flag clears only below 0.6 of
        // that, 16.5 at half, so it does not flicker. Outside period 3 it keeps its value.
        const float limit = 10.0f + 35.0f * c->clock / c->periodLength;
        if (margin > limit)
            c->blowout = 1;
        else if (margin < 0.6f * limit)
            c->blowout = 0;
    }
    // Fouls that put a player in trouble, by period; overtime shares the last value.
    static const int32_t kTrouble[5] = {2, 3, 4, 5, 6};
    // Blowout order by entry index: entries 5 to 11 outrank the first five. Energy is scaled to at
    // most 0.1 there, so it only splits the ties among the first five.
    static const float kDeep[SIM_ENTRIES] = {5, 5, 5, 5, 5, 12, 11, 10, 9, 8, 7, 6};
    const int32_t limit = kTrouble[c->period < 4 ? c->period : 4];
    const bool behind = Points(t) < Points(&c->team[1 - static_cast<int32_t>(t - c->team)]);
    const bool lateHalf = c->period >= 3 && c->clock < 0.5f * c->periodLength;

    struct ITEM {
        SIM_PLAYER* e;
        float priority;
        int32_t index;
    };
    ITEM may[SIM_ENTRIES], sit[SIM_ENTRIES];
    int32_t nMay = 0, nSit = 0;
    for (int32_t i = 0; i < t->entry_count; ++i) {
        SIM_PLAYER* e = &t->entries[i];
        const bool on = IsOnCourt(t, e);
        bool cannot = !Sim_CanPlay(e);
        bool mustSit = cannot;
        if (!mustSit && t->autoSubstitutions) {
            bool trouble = e->fouls >= limit;
            // A side trailing late risks its first five entries despite foul trouble. Low energy
            // or used-up minutes can still sit them.
            if (trouble && !c->blowout && i < SIM_ON_COURT && c->period >= 3 && lateHalf && behind) trouble = false;
            // Through the first two periods a player may use only half his target, which saves
            // minutes for later.
            const float target = c->period <= 1 ? 0.5f * e->targetMinutes : e->targetMinutes;
            mustSit = trouble || e->energy < 0.55f || e->minutes > target;
        }
        if (!mustSit) {
            float p;
            // With automatic substitutions off, those on court outrank everyone, so a change comes
            // only when somebody cannot play or a slot is empty; the most rested then comes in.
            if (!t->autoSubstitutions)
                p = on ? 1000.0f : e->energy;
            else if (c->blowout)
                p = 0.1f * e->energy + kDeep[i];
            else
                p = e->energy + std::fmax(0.0f, e->targetMinutes - e->minutes) + (on ? 2.0f : 0.0f);
            may[nMay++] = {e, p, i};
        } else {
            float p;
            // Ranks below everyone who merely should rest, so a player who cannot play is used
            // only to make up five.
            if (cannot)
                p = -10.0f;
            else if (c->blowout)
                p = 0.1f * e->energy + kDeep[i];
            else
                p = e->energy + 60.0f - 10.0f * static_cast<float>(e->fouls);
            sit[nSit++] = {e, p, i};
        }
    }
    std::stable_sort(may, may + nMay, [](const ITEM& a, const ITEM& b) { return a.priority > b.priority; });
    std::stable_sort(sit, sit + nSit, [](const ITEM& a, const ITEM& b) { return a.priority < b.priority; });
    SIM_PLAYER* five[SIM_ON_COURT] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < nMay && n < SIM_ON_COURT; ++i) five[n++] = may[i].e;
    // The list is sorted ascending and read from its end, so the best of those who should sit
    // fills in first.
    for (int32_t i = nSit - 1; i >= 0 && n < SIM_ON_COURT; --i) five[n++] = sit[i].e;
    if (n < SIM_ON_COURT) return;  // fewer than five entries: the side stays as it is

    SIM_PLAYER* in[SIM_ON_COURT];
    SIM_PLAYER* out[SIM_ON_COURT];
    int32_t nIn = 0, nOut = 0;
    for (SIM_PLAYER* e : five)
        if (!IsOnCourt(t, e)) in[nIn++] = e;
    for (SIM_PLAYER* e : t->onCourt) {
        bool kept = false;
        for (SIM_PLAYER* k : five) kept = kept || k == e;
        if (!kept) out[nOut++] = e;
    }
    if (nIn == 0) return;
    // Newcomers are paired with leavers in list order, not by position. This runs before onCourt
    // is overwritten, and a newcomer with nobody to replace is logged with a null second player.
    for (int32_t k = 0; k < nIn; ++k) {
        SIM_LOG_ENTRY* log = Sim_LogEntry(c);
        log->outcome = SIM_OUTCOME_SUBSTITUTION;
        log->offence = t->team;
        log->first = in[k]->player;
        log->second = k < nOut && out[k] != nullptr ? out[k]->player : nullptr;
        Sim_SpendPossessionTime(c, SIM_OUTCOME_SUBSTITUTION, 0);
    }
    // Positions are settled before storing because slot weights and matchups go by index. The
    // matchups are reset to the same five, and the plans must then be rebuilt from the new court.
    Sim_AssignPositions(five);
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) t->onCourt[k] = t->matchup[k] = five[k];
    Sim_RebuildPlans(c, t);
}

// A forced call needs only time on the clock and a timeout left. Otherwise two minutes must have
// passed since the side's last one in this period and since the period began.
int32_t Sim_TimeoutAllowed(SIM_CONTEXT* c, const SIM_TEAM* t, int32_t forced)
{
    if (c->clock <= 0.0f || t->timeoutsLeft <= 0) return 0;
    if (forced) return 1;
    if (t->lastTimeoutPeriod == c->period && t->lastTimeoutClock - c->clock < 2.0f) return 0;
    if (c->periodLength - c->clock < 2.0f) return 0;
    // Unforced, the last timeout can be spent only before the final regulation period, and there
    // only in the last two minutes.
    if (t->timeoutsLeft == 1 && (c->period >= c->periods - 1 || c->clock > 2.0f)) return 0;
    return 1;
}

// Works on the shared context; data is used only for the messages. Returns 1 only when a timeout
// was taken.
int32_t Sim_CallTimeout(void* data, int32_t side, int32_t forced)
{
    SIM_CONTEXT* c = Sim_GetContext();
    if (side != 0 && side != 1) return 0;
    SIM_TEAM* t = &c->team[side];
    if (c->clock <= 0.0f) return 0;
    if (!Sim_TimeoutAllowed(c, t, forced)) {
        if (c->interactive && forced && t->timeoutsLeft <= 0) GameTrack_PostMessage(data, GAME_TRACK_TEXT_NO_TIMEOUTS, t->team);
        return 0;
    }
    if (c->interactive) GameTrack_PostMessage(data, GAME_TRACK_TEXT_TIMEOUT, t->team);
    t->timeoutsLeft -= 1;
    t->lastTimeoutPeriod = c->period;
    t->lastTimeoutClock = c->clock;
    c->deadBall = 1;
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->outcome = SIM_OUTCOME_TIMEOUT;
    log->offence = t->team;
    Sim_SpendPossessionTime(c, SIM_OUTCOME_TIMEOUT, 0);
    // Both sides rest, whoever called it: in a 12-minute period, stamina 100 regains 0.025.
    RecoverAll(c, 0.5f);
    return 1;
}

// Only the side that c->offence names is considered, judged against the other side's run.
void Sim_AiTimeouts(SIM_CONTEXT* c)
{
    const int32_t s = c->offence != 0 ? 1 : 0;
    SIM_TEAM* S = &c->team[s];
    const SIM_TEAM* O = &c->team[1 - s];
    if (!S->autoTimeouts) return;
    // Spacing is dropped in the last two minutes of periods 1 and 3 and throughout overtime.
    const bool spaced = c->period == 0 || c->period == 2 || ((c->period == 1 || c->period == 3) && c->clock > 2.0f);
    if (spaced) {
        // The clock counts down, so this catches a timeout by either side within the last minute:
        // taken at 5.0, it still blocks at 4.3 because 5.0 < 5.3.
        for (const SIM_TEAM* t : {static_cast<const SIM_TEAM*>(S), O})
            if (t->lastTimeoutPeriod == c->period && t->lastTimeoutClock < c->clock + 1.0f) return;
    }
    int32_t previous = c->logIndex - 1;
    if (previous < 1) previous = 1;
    const SIM_LOG_ENTRY& e = c->log[previous];
    const bool madeShot = e.outcome == SIM_OUTCOME_SHOT && (e.shotResult == SIM_RESULT_MADE || e.shotResult == SIM_RESULT_MADE_FOULED);
    // Passed as unforced, so the limits in Sim_TimeoutAllowed can still refuse it.
    if ((O->scoringRun >= 9 && madeShot) || Sim_NeedsRest(c, S)) Sim_CallTimeout(c->data, s, 0);
}

int32_t Sim_NeedsRest(SIM_CONTEXT* c, const SIM_TEAM* t)
{
    // No timeouts left: nothing to spend on rest.
    if (t->timeoutsLeft <= 0) return 0;
    const int32_t later = c->period < c->periods - 1 ? c->periods - 1 - c->period : 0;
    // Regulation minutes left per timeout. In period 1 of four 12-minute periods, with 6 minutes
    // on the clock and 3 timeouts, it is (6 + 24) / 3 = 10.
    const float budget = (c->clock + c->periodLength * static_cast<float>(later)) / static_cast<float>(t->timeoutsLeft);
    const int32_t L = GameSettings_GetPeriodLength();
    // Timeouts are held back while they are scarcer than an even spread over four periods would
    // make them. The division is in whole minutes.
    if (budget > static_cast<float>((4 * L) / SIM_TIMEOUTS_PER_GAME)) return 0;
    static const float kTired[5] = {0.85f, 0.85f, 0.8f, 0.8f, 0.7f};
    static const float kFresh[5] = {0.88f, 0.88f, 0.84f, 0.82f, 0.71f};
    const int32_t p = c->period < 4 ? c->period : 4;
    int32_t tired = 0, fresh = 0;
    for (const SIM_PLAYER* e : t->onCourt)
        if (e != nullptr && e->energy < kTired[p]) ++tired;
    // Only the first five entries count here: two of them rested on the bench are reason enough to
    // stop play, even if nobody on court is tired.
    for (int32_t i = 0; i < SIM_ON_COURT && i < t->entry_count; ++i)
        if (!IsOnCourt(t, &t->entries[i]) && t->entries[i].energy > kFresh[p]) ++fresh;
    return tired >= 2 || fresh >= 2 ? 1 : 0;
}
