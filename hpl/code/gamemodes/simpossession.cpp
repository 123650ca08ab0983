// One simulated possession at a time: what happens, who does it and what each player is credited
// with. Draws come from the franchise generator unless the shared one is named.
#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/injury.h"
#include "hpl/code/gamemodes/sim.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

// Rounds to the nearest whole number with halves going away from zero: 2.5 gives 3 and -2.5 gives
// -3, where the cast alone would cut toward zero.
int32_t Round(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

float Rv(const SIM_PLAYER* e, int32_t n) { return static_cast<float>(e->ratings[n - SIM_FIRST_RATING]); }
float Av(const SIM_TEAM* t, int32_t n) { return static_cast<float>(t->aggregates[n - SIM_FIRST_RATING]); }

uint64_t Next() { return Rand_Next64(Sim_GetGenerator()); }

// The side is t's distance from the start of c->team, so t must point into that array; the address
// of a copied SIM_TEAM would give a wrong index here and in PlanOf.
int32_t Side(const SIM_CONTEXT* c, const SIM_TEAM* t) { return static_cast<int32_t>(t - c->team); }
SIM_TEAM_PLAN* PlanOf(SIM_CONTEXT* c, const SIM_TEAM* t) { return &c->plan[Side(c, t)]; }

// An on-court slot's entry; an empty slot (a side short of players) falls back to the first
// filled one, so a draw never reaches a missing player.
SIM_PLAYER* OnCourt(SIM_TEAM* t, int32_t slot)
{
    if (slot >= 0 && slot < SIM_ON_COURT && t->onCourt[slot] != nullptr) return t->onCourt[slot];
    for (SIM_PLAYER* e : t->onCourt)
        if (e != nullptr) return e;
    return &t->entries[0];
}

// The slot is the shooter's, on the other side: matchup[slot] is the man set against him, and
// without one the defender in the same slot number takes him.
SIM_PLAYER* Defender(SIM_TEAM* t, int32_t slot)
{
    if (slot >= 0 && slot < SIM_ON_COURT && t->matchup[slot] != nullptr) return t->matchup[slot];
    return OnCourt(t, slot);
}

void AddByte(uint8_t& counter, int32_t amount) { counter = static_cast<uint8_t>(counter + amount); }

void FoulBy(SIM_CONTEXT* c, SIM_PLAYER** fouler)
{
    SIM_TEAM* d = c->defenceBlock;
    const int32_t slot = Sim_WeightedPick(SIM_ON_COURT, PlanOf(c, d)->foulShares);
    SIM_PLAYER* f = OnCourt(d, slot);
    d->teamFouls += 1;
    AddByte(f->fouls, 1);
    Sim_LogEntry(c)->second = f->player;
    *fouler = f;
}

// Works from offenceBlock, which stays fixed while a possession resolves, and not from c->offence;
// a second call therefore leaves the ball with the same new side.
void ChangeHands(SIM_CONTEXT* c) { c->offence = 1 - Side(c, c->offenceBlock); }

}  // namespace

void Sim_PlayPossession(SIM_CONTEXT* c)
{
    // Both block pointers are set before anything is resolved, because the resolvers read the
    // sides from them while c->offence is moved to the next owner of the ball.
    const int32_t o = c->offence != 0 ? 1 : 0;
    c->offenceBlock = &c->team[o];
    c->defenceBlock = &c->team[1 - o];
    c->deadBall = 0;
    c->newPeriod = 0;
    // Throws owed from an earlier foul take up this whole call: no outcome is drawn, and the
    // checks at the end are not reached. The debt is copied and cleared before shooting, or the
    // next call would shoot it again.
    if (c->pendingFreeThrows > 0) {
        SIM_PLAYER* shooter = c->pendingShooter != nullptr ? c->pendingShooter : OnCourt(c->offenceBlock, 0);
        const int32_t count = c->pendingFreeThrows;
        const int32_t flag = c->pendingRebound;
        c->pendingFreeThrows = 0;
        c->pendingRebound = 0;
        c->pendingShooter = nullptr;
        Sim_ShootFreeThrows(c, shooter, count, flag);
        return;
    }
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->offence = c->offenceBlock->team;
    log->defence = c->defenceBlock->team;

    float fatigue = 0.0f;
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) fatigue += Sim_Fatigue(OnCourt(c->offenceBlock, k)->energy);
    // The mean of the five fatigue factors. At 0.8 the turnover and injury weights are multiplied
    // by 1.2, so a turnover weight of 100 becomes 120; at 1.0 they stay as planned.
    c->teamFatigue = 0.2f * fatigue;
    const SIM_TEAM_PLAN* plan = &c->plan[o];
    int32_t* w = c->outcomeWeights;
    // Just outcomes 1 to 4 can carry weight here. If those four also sum to 0 the pick returns 0,
    // and the possession spends its time without a resolver.
    w[0] = 0;
    w[1] = plan->outcomes[SIM_OUTCOME_SHOT];
    w[2] = Round(static_cast<float>(plan->outcomes[SIM_OUTCOME_TURNOVER]) * (2.0f - c->teamFatigue));
    w[3] = plan->outcomes[SIM_OUTCOME_FOUL];
    w[4] = Round(static_cast<float>(plan->outcomes[SIM_OUTCOME_INJURY]) * (2.0f - c->teamFatigue));
    w[5] = w[6] = w[7] = 0;
    const int32_t outcome = Sim_WeightedPick(SIM_OUTCOMES, w);
    log->outcome = outcome;
    int32_t kind = 0;
    switch (outcome) {
    case SIM_OUTCOME_SHOT:
        Sim_ResolveShot(c);
        kind = log->shotKind;
        break;
    case SIM_OUTCOME_TURNOVER: Sim_ResolveTurnover(c); break;
    case SIM_OUTCOME_FOUL: Sim_ResolveFoul(c); break;
    case SIM_OUTCOME_INJURY: Sim_ResolveInjury(c); break;
    default: break;
    }
    SIM_TEAM* had = c->offenceBlock;
    Sim_SpendPossessionTime(c, outcome, kind);
    Sim_AiTimeouts(c);
    // Substitutions need a dead ball and time on the clock. The side that had the ball is checked
    // first, then the other one.
    if (c->clock > 0.0f && c->deadBall) {
        Sim_CheckSubstitutions(c, had);
        Sim_CheckSubstitutions(c, &c->team[1 - Side(c, had)]);
    }
}

// Draws in a chain: shooter slot, shot kind from that slot's own record, then one of five results.
// A make changes hands, a miss or block goes to the rebound, and a foul leaves the ball with the
// offence for its throws.
int32_t Sim_ResolveShot(SIM_CONTEXT* c)
{
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM* def = c->defenceBlock;
    const SIM_TEAM_PLAN* plan = PlanOf(c, off);
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    const int32_t slot = Sim_WeightedPick(SIM_ON_COURT, plan->shotShares);
    SIM_PLAYER* s = OnCourt(off, slot);
    log->first = s->player;
    const int32_t kind = Sim_WeightedPick(4, plan->slots[slot].kinds);
    log->shotKind = kind;
    Sim_RandomShotLocation(kind, &log->location, Side(c, off));
    SIM_PLAYER* d = Defender(def, slot);

    // C and E are the tiredness factors of shooter and defender, B the shooter's injury factor. Q
    // is the direct defender's share in the defence numbers, and H leaves the rest to the team.
    const float C = Sim_Fatigue(s->energy), E = Sim_Fatigue(d->energy), B = Sim_InjuryMultiplier(s->injuryType);
    const float Q = def->marking_weight, H = 1.0f - Q, V = def->defence_rating;
    const float M = Av(def, 77) * H + Rv(d, 77) * Q;
    // With Q at 0.5 and E at 1, a defender rated 80 in a side aggregate of 60 gives 70. Tiredness
    // cuts the defender's part and not the team's.
    auto blend = [&](int32_t n) { return Rv(d, n) * E * Q + Av(def, n) * H; };
    const float A = C * Rv(s, 74);
    float weights[5] = {};
    if (kind == SIM_SHOT_INSIDE) {
        const float I = blend(73), J = blend(76), K = blend(67);
        const float L = s->skill_inside * B * C;
        const float p0 = 0.25000003f * ((L - 35.0f) * 2.5f + (Rv(s, 75) - 35.0f) + (Rv(s, 89) - 35.0f) * 0.5f) / 260.0f + 0.35f -
                         0.05f * ((I - 70.0f) + (J - 70.0f)) / 60.0f;
        weights[0] = std::round(200.0f * p0);
        weights[1] = std::fmax(2.0f, (A - 35.0f) * 0.05f - 5.0f + (Rv(s, 75) - 35.0f) * 0.1f + (Rv(s, 89) - 35.0f) * 0.2f +
                                         Rv(s, 94) * 0.075f + V * 5.0f + (100.0f - I) * 0.05f + (M - 35.0f) * 0.1f);
        weights[2] = std::round(200.0f * (1.0f - p0));
        weights[3] = std::fmax(2.0f, Rv(s, 94) * 0.35f - 15.0f + Rv(s, 91) * 0.2f + (std::fmin(Rv(s, 89), Rv(s, 75)) - 35.0f) * 0.15f +
                                         V * 5.0f + (100.0f - I) * 0.1f + (M - 35.0f) * 0.2f);
        weights[4] = std::fmax(0.0f, (100.0f - A) * 0.1f + (I - 35.0f) * 0.1f + (K - 35.0f) * 0.5f);
    } else if (kind == SIM_SHOT_MID || kind == SIM_SHOT_THREE) {
        const float J = blend(73), K = blend(66), N = blend(67);
        const float L = (kind == SIM_SHOT_MID ? s->skill_mid : s->skill_three) * B * C;
        if (kind == SIM_SHOT_MID) {
            // From here out V enters the percentage as well: a higher V lowers it but raises the
            // foul weights. With L 75, V 0.5, and J and K at 70, p1 is about 0.427, so 85 against
            // 115.
            const float p1 = 0.3f * (L - 35.0f) / 65.0f + 0.25f - 0.04f * ((J - 70.0f) + V * 40.0f + (K - 70.0f)) / 100.0f;
            weights[0] = std::round(200.0f * p1);
            weights[1] = std::fmax(1.0f, (A - 35.0f) * 0.05f + V * 5.0f + (100.0f - J) * 0.05f + (M - 35.0f) * 0.07f);
            weights[2] = std::round(200.0f * (1.0f - p1));
            weights[3] = std::fmax(2.0f, Rv(s, 94) * 0.07f + 5.0f + V * 5.0f + (100.0f - J) * 0.05f + (M - 35.0f) * 0.07f);
            weights[4] = std::fmax(0.0f, (J - 35.0f) * 0.1f + (N - 35.0f) * 0.3f);
        } else {
            // The same inputs give about 0.340 here, so 68 against 132. The foul weights have a
            // floor of 0 and small factors, which makes fouls on this kind rare.
            const float p2 = 0.4f * (L - 35.0f) / 65.0f + 0.1f - 0.03f * ((J - 70.0f) + V * 40.0f + (K - 70.0f)) / 100.0f;
            weights[0] = std::round(200.0f * p2);
            weights[1] = std::fmax(0.0f, V * 2.0f + (100.0f - J) * 0.01f + (M - 35.0f) * 0.01f);
            weights[2] = std::round(200.0f * (1.0f - p2));
            weights[3] = std::fmax(0.0f, (100.0f - J) * 0.01f + V * 2.5f + (M - 35.0f) * 0.01f);
            weights[4] = std::fmax(0.0f, (J - 35.0f) * 0.05f + (N - 35.0f) * 0.05f);
        }
    } else {
        weights[2] = 1.0f;
    }
    int32_t w[5];
    for (int32_t i = 0; i < 5; ++i) {
        // A made or missed weight below zero (a far-off skill) counts as none.
        const int32_t v = Round(weights[i]);
        w[i] = v > 0 ? v : 0;
    }
    // A side with fewer than six eligible players draws no shooting fouls, so these two results
    // cannot cost it a man it has no replacement for.
    if (def->eligible_count < 6) w[SIM_RESULT_MADE_FOULED] = w[SIM_RESULT_FOULED_MISSED] = 0;
    const int32_t result = Sim_WeightedPick(5, w);
    log->shotResult = result;

    SIM_PLAYER* fouler = nullptr;
    switch (result) {
    case SIM_RESULT_MADE:
        Sim_CreditAssist(c, slot);
        Sim_CreditMadeShot(s, off, def, kind);
        def->scoringRun = 0;
        ChangeHands(c);
        break;
    case SIM_RESULT_MADE_FOULED:
        FoulBy(c, &fouler);
        Sim_CreditAssist(c, slot);
        Sim_CreditMadeShot(s, off, def, kind);
        def->scoringRun = 0;
        c->pendingFreeThrows = 1;
        c->pendingRebound = 0;
        c->pendingShooter = s;
        c->deadBall = 1;
        break;
    case SIM_RESULT_MISSED:
        Sim_CreditMissedShot(s, kind);
        Sim_ResolveRebound(c, kind);
        break;
    case SIM_RESULT_FOULED_MISSED:
        FoulBy(c, &fouler);
        // No attempt is credited on a fouled miss: the shooter gets his throws, three for a
        // three-pointer and two for the closer kinds, and the next call shoots them.
        c->pendingFreeThrows = kind == SIM_SHOT_THREE ? 3 : kind == SIM_SHOT_FREE_THROW ? 0 : 2;
        c->pendingRebound = 0;
        c->pendingShooter = s;
        c->deadBall = 1;
        break;
    case SIM_RESULT_BLOCKED:
        Sim_CreditMissedShot(s, kind);
        Sim_ResolveBlock(c, kind);
        break;
    default: break;
    }
    return result;
}

// First decides whether there was an assist at all, index 1 meaning yes, then who gave it. The
// shares are copied so that the shooter's can be set to 0 without touching the plan.
void Sim_CreditAssist(SIM_CONTEXT* c, int32_t shooterSlot)
{
    const SIM_TEAM_PLAN* plan = PlanOf(c, c->offenceBlock);
    const int32_t choice[2] = {plan->unassisted, plan->assisted};
    if (Sim_WeightedPick(2, choice) != 1) return;
    int32_t shares[SIM_ON_COURT];
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) shares[k] = k == shooterSlot ? 0 : plan->assistShares[k];
    SIM_PLAYER* passer = OnCourt(c->offenceBlock, Sim_WeightedPick(SIM_ON_COURT, shares));
    AddByte(passer->assists, 1);
    Sim_LogEntry(c)->assist = passer->player;
}

// Adds the make, attempt and points and extends the offence's run; the caller clears the defence's
// run. Second-chance, paint and classBPoints are drawn by chance here, not traced from how the
// possession went.
void Sim_CreditMadeShot(SIM_PLAYER* s, SIM_TEAM* offence, SIM_TEAM* defence, int32_t kind)
{
    int32_t points = 2;
    switch (kind) {
    case SIM_SHOT_MID:
        AddByte(s->midAttempted, 1);
        AddByte(s->midMade, 1);
        break;
    case SIM_SHOT_THREE:
        if (Next() % 15u == 0u) AddByte(s->secondChancePoints, 3);
        AddByte(s->threeAttempted, 1);
        AddByte(s->threeMade, 1);
        points = 3;
        break;
    case SIM_SHOT_FREE_THROW:
        AddByte(s->freeThrowsAttempted, 1);
        AddByte(s->freeThrowsMade, 1);
        points = 1;
        break;
    default: {
        if (Rand_GlobalNextFloat() < 0.8f) AddByte(s->paintPoints, 2);
        if (Next() % 4u == 0u) AddByte(s->secondChancePoints, 2);
        // One basket in g adds to classBPoints. With transition_rating 0.5, d is 3: a position
        // below 3 with r81 at 75 gives 3 / 0.75, one in 4, and position 3 or 4 gives 3 / (25 *
        // 0.02), one in 6. A g of 0 skips the draw and its division.
        const float d = (2.0f - offence->transition_rating) * 2.0f;
        const int32_t position = s->player != nullptr ? s->player->position : 0;
        const float r81 = Rv(s, 81);
        int32_t g = 0;
        if (position == 3 || position == 4)
            g = Round(d / ((r81 - 50.0f > 1.0f ? r81 - 50.0f : 1.0f) * 0.02f));
        else if (position < 3 && r81 > 0.0f)
            g = Round(d / (r81 * 0.01f));
        if (g >= 1 && Next() % static_cast<uint64_t>(g) == 0u) AddByte(s->classBPoints, 2);
        AddByte(s->insideAttempted, 1);
        AddByte(s->insideMade, 1);
        break;
    }
    }
    AddByte(s->points, points);
    offence->scoringRun += points;
    Sim_AddPlusMinus(offence, defence, points);
}

void Sim_CreditMissedShot(SIM_PLAYER* s, int32_t kind)
{
    switch (kind) {
    case SIM_SHOT_INSIDE: AddByte(s->insideAttempted, 1); break;
    case SIM_SHOT_MID: AddByte(s->midAttempted, 1); break;
    case SIM_SHOT_THREE: AddByte(s->threeAttempted, 1); break;
    default: AddByte(s->freeThrowsAttempted, 1); break;
    }
}

// Covers whoever is on court at this moment, so it has to run before substitutions. Empty slots
// are skipped without the replacement OnCourt would give, or one player would be counted twice.
void Sim_AddPlusMinus(SIM_TEAM* scoring, SIM_TEAM* other, int32_t points)
{
    for (SIM_PLAYER* e : scoring->onCourt)
        if (e != nullptr) e->plusMinus = static_cast<int8_t>(e->plusMinus + points);
    for (SIM_PLAYER* e : other->onCourt)
        if (e != nullptr) e->plusMinus = static_cast<int8_t>(e->plusMinus - points);
}

void Sim_ResolveBlock(SIM_CONTEXT* c, int32_t kind)
{
    SIM_TEAM* def = c->defenceBlock;
    SIM_PLAYER* blocker = OnCourt(def, Sim_WeightedPick(SIM_ON_COURT, PlanOf(c, def)->blockShares));
    AddByte(blocker->blocks, 1);
    Sim_LogEntry(c)->second = blocker->player;
    Sim_ResolveRebound(c, kind);
}

// Weighs the offence's five against the defence's aggregates, draws the winning side, then decides
// between a player and a team rebound. The winner becomes c->offence, so an offensive rebound
// keeps the ball where it was.
void Sim_ResolveRebound(SIM_CONTEXT* c, int32_t kind)
{
    static const float kWeights[SIM_ON_COURT] = {0.16f, 0.18f, 0.2f, 0.22f, 0.25f};
    static const float kToPlayer[4] = {0.85f, 0.8f, 0.75f, 0.95f};
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM* def = c->defenceBlock;
    float first = 0.0f, second = 0.0f;
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) {
        const SIM_PLAYER* e = OnCourt(off, k);
        const float f = Sim_InjuryMultiplier(e->injuryType) * Sim_Fatigue(e->energy);
        first += 0.2f * f * Rv(e, 74);
        second += kWeights[k] * f * Rv(e, 69);
    }
    // Five players at 60 in both ratings, with factors of 1, give 30 + 60.6, so B is 91;
    // aggregates of 60 give Dd 207. The offence then wins 91 of 298 draws, about 31 per cent. The
    // floors of 1 keep the modulus above zero.
    int32_t B = Round(0.5f * first + second);
    if (B < 1) B = 1;
    int32_t Dd = Round((Av(def, 73) * 0.5f + Av(def, 70)) * 2.3f);
    if (Dd < 1) Dd = 1;
    const bool defenceWins = static_cast<int64_t>(Next() % static_cast<uint64_t>(B + Dd)) >= B;
    const float g = kToPlayer[kind >= 0 && kind < 4 ? kind : 0];
    SIM_TEAM* winner = defenceWins ? def : off;
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->reboundTeam = winner->team;
    if (Rand_GlobalNextFloat() < g) {
        const SIM_TEAM_PLAN* plan = PlanOf(c, winner);
        SIM_PLAYER* r = OnCourt(winner, Sim_WeightedPick(SIM_ON_COURT, defenceWins ? plan->defensiveReboundShares : plan->offensiveReboundShares));
        AddByte(defenceWins ? r->defensiveRebounds : r->offensiveRebounds, 1);
        log->rebounder = r->player;
    } else {
        winner->teamRebounds += 1;
    }
    c->offence = Side(c, winner);
}

// offenceBlock has to be the shooter's side. The trip ends with the last throw or with the first
// miss that goes to a rebound; that rebound, or a made last throw, settles who has the ball.
void Sim_ShootFreeThrows(SIM_CONTEXT* c, SIM_PLAYER* shooter, int32_t count, int32_t reboundEveryMiss)
{
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM* def = c->defenceBlock;
    // Tiredness counts by half: skill 80 at a factor of 0.8 gives 80 * 1.8 * 0.5, so 72 against
    // 28. The miss weight stays at 1 or more, so no shooter is perfect.
    const int32_t made = Round(shooter->ft_skill * (Sim_Fatigue(shooter->energy) + 1.0f) * 0.5f);
    const int32_t w[2] = {made > 0 ? made : 0, 100 - made > 1 ? 100 - made : 1};
    for (int32_t i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        SIM_LOG_ENTRY* log = Sim_LogEntry(c);
        log->outcome = SIM_OUTCOME_SHOT;
        log->shotKind = SIM_SHOT_FREE_THROW;
        Sim_RandomShotLocation(SIM_SHOT_FREE_THROW, &log->location, Side(c, off));
        log->offence = off->team;
        log->defence = def->team;
        log->first = shooter->player;
        bool stop = false;
        if (Sim_WeightedPick(2, w) == 0) {
            log->shotResult = SIM_RESULT_MADE;
            AddByte(shooter->freeThrowsAttempted, 1);
            AddByte(shooter->freeThrowsMade, 1);
            AddByte(shooter->points, 1);
            off->scoringRun += 1;
            Sim_AddPlusMinus(off, def, 1);
            def->scoringRun = 0;
            if (last) ChangeHands(c);
        } else {
            log->shotResult = SIM_RESULT_MISSED;
            AddByte(shooter->freeThrowsAttempted, 1);
            if (last || reboundEveryMiss) {
                Sim_ResolveRebound(c, SIM_SHOT_FREE_THROW);
                stop = true;
            }
        }
        Sim_SpendPossessionTime(c, SIM_OUTCOME_SHOT, SIM_SHOT_FREE_THROW);
        if (stop) break;
    }
}

// A steal leaves the ball live, while the other kinds set deadBall and so open the way to
// substitutions. The last kind charges no player.
void Sim_ResolveTurnover(SIM_CONTEXT* c)
{
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM* def = c->defenceBlock;
    const SIM_TEAM_PLAN* plan = PlanOf(c, off);
    const int32_t slot = Sim_WeightedPick(SIM_ON_COURT, plan->turnoverShares);
    SIM_PLAYER* handler = OnCourt(off, slot);
    const int32_t kind = Sim_WeightedPick(4, plan->slots[slot].turnovers);
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->turnoverKind = kind;
    switch (kind) {
    case SIM_TURNOVER_STEAL: {
        AddByte(handler->turnovers, 1);
        log->first = handler->player;
        SIM_PLAYER* stealer = OnCourt(def, Sim_WeightedPick(SIM_ON_COURT, PlanOf(c, def)->stealShares));
        AddByte(stealer->steals, 1);
        log->second = stealer->player;
        break;
    }
    case SIM_TURNOVER_OFFENSIVE_FOUL:
        AddByte(handler->turnovers, 1);
        off->teamFouls += 1;
        AddByte(handler->fouls, 1);
        log->first = handler->player;
        c->deadBall = 1;
        break;
    case SIM_TURNOVER_LOST_BALL:
        AddByte(handler->turnovers, 1);
        log->first = handler->player;
        c->deadBall = 1;
        break;
    default: c->deadBall = 1; break;
    }
    ChangeHands(c);
}

void Sim_ResolveFoul(SIM_CONTEXT* c)
{
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM* def = c->defenceBlock;
    const int32_t e = Sim_WeightedPick(SIM_ON_COURT, PlanOf(c, def)->foulShares);
    int32_t weights[SIM_ON_COURT] = {1, 1, 1, 1, 1};
    // The man in the fouler's own slot has weight 2 against 1 for the others, so he is the one
    // fouled in 2 of 6 draws.
    weights[e] = 2;
    SIM_PLAYER* fouled = OnCourt(off, Sim_WeightedPick(SIM_ON_COURT, weights));
    SIM_PLAYER* fouler = OnCourt(def, e);
    def->teamFouls += 1;
    AddByte(fouler->fouls, 1);
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->first = fouled->player;
    log->second = fouler->player;
    // teamFouls already includes this one, so the fifth brings two throws. Below that the offence
    // simply keeps the ball, as nothing here changes c->offence.
    if (def->teamFouls >= 5) {
        c->pendingFreeThrows = 2;
        c->pendingRebound = 0;
        c->pendingShooter = fouled;
    }
    c->deadBall = 1;
}

void Sim_ResolveInjury(SIM_CONTEXT* c)
{
    static const int32_t kTypeWeights[SIM_INJURY_DRAWN] = {0,  50, 40, 2,  100, 5,  5,  40, 20, 1,  20, 10, 20,
                                                           30, 30, 25, 60, 4,   10, 40, 20, 20, 20, 30, 1,  10,
                                                           20, 10, 0,  10, 30,  0,  30, 1,  30, 20, 70, 10, 20};
    c->deadBall = 1;
    SIM_TEAM* off = c->offenceBlock;
    SIM_TEAM_PLAN* plan = PlanOf(c, off);
    SIM_PLAYER* hurt = OnCourt(off, Sim_WeightedPick(SIM_ON_COURT, plan->injuryShares));
    const int32_t type = Sim_WeightedPick(SIM_INJURY_DRAWN, kTypeWeights);
    // A smaller multiplier is a worse injury. A drawn type that is not worse than the one he has
    // changes nothing, though the ball is dead by then.
    if (Sim_InjuryMultiplier(hurt->injuryType) <= Sim_InjuryMultiplier(type)) return;
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    if (row == nullptr) return;
    // The step from healthy to hurt lowers the count; a worse second injury does not. Going from 9
    // to 8 sets the injury weight in this side's plan to 0.
    if (hurt->injuryType == 0) {
        off->healthy_count -= 1;
        if (off->healthy_count <= 8) plan->outcomes[SIM_OUTCOME_INJURY] = 0;
    }
    hurt->injuryType = type;
    // Both ends are included: 3 to 7 days is a span of 5. A reversed range gives span 1, so
    // minDays, and the modulus cannot be 0.
    const int32_t span = row->maxDays >= row->minDays ? row->maxDays - row->minDays + 1 : 1;
    hurt->injuryDays = row->minDays + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(span));
    SIM_LOG_ENTRY* log = Sim_LogEntry(c);
    log->first = hurt->player;
    if (row->continues) Sim_RebuildPlans(c, off);
}

void Sim_RandomShotLocation(int32_t kind, VECTOR4* out, int32_t side)
{
    static const float kRanges[4][2] = {{30.48f, 243.84f}, {243.84f, 701.04f}, {731.52f, 822.96f}, {426.72f, 426.72f}};
    const int32_t k = kind >= 0 && kind < 4 ? kind : 0;
    const float distance = kRanges[k][0] + Rand_GlobalNextFloat() * (kRanges[k][1] - kRanges[k][0]);
    const int32_t angle = static_cast<int32_t>(Rand_GlobalNext64() % 33861u) - 16930;
    VECTOR4 v{};
    AI_VectorFromAngle(static_cast<ANGLE16>(angle), &v, distance);
    // x is limited after the distance is applied. z is mirrored for side 1, so the two sides shoot
    // at opposite ends.
    float x = v.x < -746.76f ? -746.76f : v.x > 746.76f ? 746.76f : v.x;
    out->x = x;
    out->y = 152.4f;
    out->z = side == 1 ? 1310.64f - v.z : v.z - 1310.64f;
    out->w = 1.0f;
}
