/*
 * Decides which players a team should change and queues the result by line-up slot. A run gathers
 * the game situation into a CHECK, gives each player on court a reason to leave or stay, and sorts
 * the bench into tiers. The search then goes through the reasons in turn and fills each place with
 * the bench player who leaves the best line-up. The lead mode and last check time of each side
 * persist in g_coach between calls, so even asking for the lead mode changes state.
 */
#include "basketball/code/ai/subscoach.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/ratingterms.h"
#include "common/code/roster/ratingslots.h"

using namespace teamplay;

namespace {

// NO_POSITION lies past the last slot and so matches none. TIER_TAKEN is above every entry of
// kLastTier, which keeps a chosen player from being picked twice.
enum : int32_t {
    ON_COURT_MAX = 5,
    BENCH_MAX = 7,
    POSITIONS = 5,
    NO_POSITION = 5,
    BENCH_SLOT = 99,
    TIER_TAKEN = 3,
    STARTER_ALLOWANCE = 2,
    STARTER_ALLOWANCE_BIG_LEAD = 5,
    TIRED_AT_ONCE = 2,
    VERY_TIRED_AT_ONCE = 3,
    // One misfit at this cost outweighs a whole line-up at the next lower penalty, 5 * 6 = 30.
    LINE_UP_PENALTY_MAX = 31,
};

// The response curves are read at their middle input.
constexpr float kStarterReturn = 0.91f;        // L1
constexpr float kStarterReturnShort = 0.97f;   // L1 in period 3 of short periods
constexpr float kReasonLimit = 0.83f;          // L
constexpr float kReasonLimitStyle1 = 0.6f;
constexpr float kTiredLimit = 0.70f;           // L2
constexpr float kCheckLimit = 0.76f;           // L4
constexpr float kShortPeriod = 360.0f;
// An elapsed time well before tip-off, used by Subs_StartPeriod to make earlier changes look long
// past.
constexpr float kFarBack = -600.0f;

constexpr RESPONSE_RAMP kRestGap = {300.0f, 720.0f, 90.0f, 168.0f};
constexpr RESPONSE_RAMP kRestGapStyle1 = {300.0f, 720.0f, 60.0f, 150.0f};
constexpr RESPONSE_RAMP kChangeGap = {300.0f, 720.0f, 90.0f, 150.0f};
constexpr RESPONSE_CURVE kLeadMargin = {120.0f, 600.0f, 1200.0f, 15.0f, 23.0f, 30.0f};

// This table and the next are indexed by FitDistance, which runs from 0 to 4; each needs five
// entries.
constexpr float kFitFactor[5] = {1.0f, 0.85f, 0.65f, 0.25f, 0.25f};
constexpr int32_t kLinePenalty[5] = {0, 0, 1, 6, LINE_UP_PENALTY_MAX};
// The last tier a reason may dig into.
constexpr int32_t kLastTier[SUBS_REASON_STAYS] = {2, 0, 1, 1, 2, 0};
// The foul-trouble mask of a position: the positions his absence leaves short.
constexpr uint32_t kFoulMask[POSITIONS] = {0x3, 0x7, 0xE, 0x1C, 0x18};

// Keys must rise in condition, since ConditionWeight stops at the first one not below its input.
struct WEIGHT_KEY {
    float condition;
    float weight;
};
constexpr WEIGHT_KEY kWeightStyle0[] = {{0.5f, 0.7f}, {0.6f, 0.8f}, {0.75f, 0.9f}, {0.85f, 1.0f}};
constexpr WEIGHT_KEY kWeightStyle1[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.6f, 0.7f}, {0.75f, 0.9f},
                                        {0.85f, 1.0f}, {1.0f, 1.0f}, {1.2f, 1.2f}};

struct COACH_STATE {
    // The mode found last time, which lowers the margin needed to stay in it.
    int32_t bigLead[2];
    // Moved on only when Subs_ShouldCheckNow says yes because of the condition of someone on
    // court.
    float lastCheck[2];
};
COACH_STATE g_coach = {{0, 0}, {0.0f, 0.0f}};

struct CANDIDATE {
    PLAYER_RECORD* player;
    PLAYER_GAME_RECORD* record;
    // Filled on first use by SlotValue; zero means not worked out yet.
    float slotValue[POSITIONS];
    int32_t assigned;
    float condition;
    int32_t index;
    // Index into the five while he is in the line-up, BENCH_SLOT otherwise.
    int32_t lineUpSlot;
    int32_t kind;  // reason on court, tier on the bench
};

// What the check decides from once per run.
struct CHECK {
    TEAM_AI_RECORD* team;
    // The caller's occasion: the period number at a period start, 0 after an injury.
    int32_t n;
    int32_t style;
    // Zero holds back all changes except for a player who can't go on.
    int32_t change;
    int32_t recent;
    int32_t bigLead;
    int32_t nearEnd;
    // Condition below which a player counts as tired.
    float limit;
};

GAME_STATE& G() { return *Game_GetState(); }

// Any team other than the away record, null included, counts as side 0, so the result can index
// the two-entry arrays.
int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetAwayRecord() ? 1 : 0; }

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

// A player who is out becomes able again once the game clock total reaches his return time. An
// injured one may play only if his injury type allows it, and an unknown type does not.
bool Able(const PLAYER_GAME_RECORD* r)
{
    if (r == nullptr || r->fouledOut != 0) return false;
    if (r->injuryState == INJURY_STATE_OUT) return Game_GetElapsedTime() >= r->injuryReturnTime;
    if (r->injuryState == INJURY_STATE_INJURED) {
        const INJURY_TYPE_ROW* type = Injury_GetTypeRow(r->injuryType);
        return type != nullptr && type->continues != 0;
    }
    return true;
}

// On the court at tip-off.
bool Starter(const PLAYER_GAME_RECORD* r) { return r != nullptr && GameStats_GetStarted(&r->stats) != 0; }
// The team's best five by depth, marked when the records were built.
bool BestFive(const PLAYER_GAME_RECORD* r) { return r != nullptr && r->starter != 0; }
bool Hot(const PLAYER_GAME_RECORD* r) { return r != nullptr && r->hotCold.level >= HOTCOLD_WARM; }

// A position out of range falls back to 0 here, but to NO_POSITION for the second position, so a
// missing second position fits no slot.
int32_t Primary(const PLAYER_RECORD* p) { return p != nullptr && p->position < POSITIONS ? p->position : 0; }
int32_t Secondary(const PLAYER_RECORD* p) { return p != nullptr && p->position2 < POSITIONS ? static_cast<int32_t>(p->position2) : static_cast<int32_t>(NO_POSITION); }

int32_t Style(const TEAM_AI_RECORD* team) { return Team_GetCoachWord(team, 14) == 1 ? 1 : 0; }

// The run margin that keeps a line-up on: 6 at a minutes setting of 60, 8 at 90.
int32_t HotRunLength(int32_t minutes)
{
    // Settings outside 60 to 90 are held at the ends; 75 gives 7.
    const int32_t m = std::clamp(minutes, 60, 90);
    return 6 + static_cast<int32_t>(std::lround(2.0 * (m - 60) / 30.0));
}

float RestGap(int32_t style) { return AI_EvalRamp(style ? &kRestGapStyle1 : &kRestGap, Game_GetPeriodLength()); }

bool ShortPeriods() { return Game_GetPeriodLength() <= kShortPeriod; }

float StarterReturnLimit() { return Game_GetPeriod() == 3 && ShortPeriods() ? kStarterReturnShort : kStarterReturn; }

bool FreeThrowShooter(const COURT_ACTOR* a) { return a != nullptr && Game_GetFreeThrowsLeft() >= 1 && G().call.player == a; }

// The line-up arrays and slot tables are built for five a side, so other team sizes are turned
// away here.
bool Decides(const TEAM_AI_RECORD* team)
{
    const int32_t type = Game_GetGameType();
    return team != nullptr && type != 7 && type != 8 && Game_GetPlayersPerSide() == ON_COURT_MAX;
}

// A time of exactly 0 doubles as the mark for no change yet, and the huge result passes any rest
// gap.
float SinceLastSub(const TEAM_PLAY_STATE* b)
{
    // Never changed: as long ago as the game.
    if (b == nullptr || b->lastSubTime == 0.0f) return FLT_MAX;
    return Game_GetElapsedTime() - b->lastSubTime;
}

// How far a player stands from a line-up slot by his positions.
int32_t FitDistance(const CANDIDATE& c, int32_t slot, int32_t style)
{
    const int32_t primary = Primary(c.player);
    const int32_t secondary = Secondary(c.player);
    // His assigned slot and both of his positions fit equally well.
    if (slot == c.assigned || slot == primary || slot == secondary) return 0;
    // Otherwise each slot of distance counts one, and crossing between slots 0-2 and 3-4 adds
    // another unless his two positions span both groups. Primary 4 with no second position in slot
    // 1 gives 3 + 1 = 4, a penalty of 31.
    int32_t d = slot > primary ? slot - primary : primary - slot;
    const bool big = primary >= 3 && (secondary == NO_POSITION || secondary >= 3);
    const bool small = primary <= 2 && (secondary == NO_POSITION || secondary <= 2);
    if ((slot <= 2 && big) || (slot >= 3 && small)) ++d;
    if (style == 1 && ((slot == 0) != (primary == 0))) ++d;
    // Keeps the result inside the five-entry tables.
    return std::min(d, 4);
}

int32_t Penalty(const CANDIDATE& c, int32_t slot, int32_t style) { return kLinePenalty[FitDistance(c, slot, style)]; }

// Each slot carries a fifth of the line-up's value. A rating of 0.8 one step out of place gives
// 0.2 * 0.8 * 0.85 = 0.136.
float SlotValue(CANDIDATE& c, int32_t slot, int32_t style)
{
    if (c.slotValue[slot] == 0.0f) {
        const float rating = c.player != nullptr ? RosterRating_GetOverallAtPosition(c.player, slot) : 0.5f;
        c.slotValue[slot] = 0.2f * rating * kFitFactor[FitDistance(c, slot, style)];
    }
    return c.slotValue[slot];
}

// Interpolates between neighbouring keys and holds the end weights outside them. In style 0 a
// condition of 0.55 lies halfway between 0.7 and 0.8 and gives 0.75.
float ConditionWeight(float c, int32_t style)
{
    const WEIGHT_KEY* keys = style ? kWeightStyle1 : kWeightStyle0;
    const int32_t n = style ? static_cast<int32_t>(std::size(kWeightStyle1)) : static_cast<int32_t>(std::size(kWeightStyle0));
    if (c <= keys[0].condition) return keys[0].weight;
    for (int32_t i = 1; i < n; ++i) {
        if (c <= keys[i].condition) {
            const float t = (c - keys[i - 1].condition) / (keys[i].condition - keys[i - 1].condition);
            return keys[i - 1].weight + t * (keys[i].weight - keys[i - 1].weight);
        }
    }
    return keys[n - 1].weight;
}

// Needs a real game record, since style 1 reads it without a test.
CANDIDATE MakeCandidate(PLAYER_RECORD* p, PLAYER_GAME_RECORD* r, uint32_t troubleMask, int32_t style, int32_t slot)
{
    CANDIDATE c{};
    c.player = p;
    c.record = r;
    c.assigned = std::clamp(Primary(p), 0, POSITIONS - 1);
    c.condition = GamePlayer_GetEnergy(r);
    if (style == 1) {
        c.condition = r->substitutionValue;
        // In style 1 a player whose main position is short because of foul trouble is lifted by
        // 0.4, which is how a condition can pass 1.
        if ((troubleMask & (1u << Primary(p))) != 0) c.condition += 0.4f;
    }
    c.index = GameData_GetPlayerIndex(p);
    c.lineUpSlot = slot;
    return c;
}

// The first rule that matches wins, so the order is the priority: being unable comes before
// everything, and the tests for tiredness come last.
int32_t Reason(const CHECK& k, const CANDIDATE& c, COURT_ACTOR* actor)
{
    const PLAYER_GAME_RECORD* r = c.record;
    if (!Able(r)) return SUBS_REASON_UNABLE;
    // Comes after the test for being able, so a free throw shooter or a closed change window can't
    // keep an unable player on.
    if (!k.change || FreeThrowShooter(actor)) return SUBS_REASON_STAYS;
    const bool starter = Starter(r);
    const bool best = BestFive(r);
    if (k.nearEnd && best) return SUBS_REASON_STAYS;
    // These occasions bring the starters back: whoever did not start gives up his place, whatever
    // his condition.
    if (k.n == 3 || k.n >= 5) return starter ? SUBS_REASON_STAYS : SUBS_REASON_STARTER_BACK;
    // The best five have already been kept above, so this reaches only the others.
    if (k.nearEnd) return SUBS_REASON_NEAR_END;
    if (k.bigLead && (starter || best)) return SUBS_REASON_BIG_LEAD;
    if (Player_IsInFoulTrouble(r)) return SUBS_REASON_FOULS;
    // A change made too recently blocks only the reasons below; fouls, the lead and the closing
    // stage have already been dealt with.
    if (k.recent) return SUBS_REASON_STAYS;
    const float cond = c.condition;
    // In style 1 a starter with a hot hand plays on until his condition falls below 0.3.
    if (cond < k.limit && !(k.style == 1 && starter && Hot(r) && cond >= 0.3f)) {
        return k.bigLead ? SUBS_REASON_STARTER_BACK : SUBS_REASON_TIRED;
    }
    if (k.style == 0 && !Hot(r) && !starter) return SUBS_REASON_STARTER_BACK;
    const float rested = starter && k.n >= 3 ? cond + 0.1f : cond;
    if (Game_GetPeriod() == 3 && ShortPeriods() && starter && rested < 0.9f) return SUBS_REASON_TIRED;
    return SUBS_REASON_STAYS;
}

// Lower tiers are tried first. In style 1 it may also raise the candidate's condition, so it has
// to run before the search weighs him.
int32_t Tier(const CHECK& k, CANDIDATE& c, bool anyTrouble)
{
    const bool starter = Starter(c.record);
    const bool best = BestFive(c.record);
    if (starter || best) {
        // With a big lead the best five are the last resort.
        if (k.bigLead && best) return 2;
        if (k.nearEnd) {
            if (best) {
                // Set to full so that tiredness does not count against him when line-ups are
                // compared.
                if (k.style == 1) c.condition = 1.0f;
                return 0;
            }
        } else if (starter && (k.n == 3 || k.n >= 5)) {
            if (k.style == 1) c.condition = 1.0f;
            return 0;
        }
    }
    // Reached by the rest, and by starters that no rule above has placed.
    if (Player_IsInFoulTrouble(c.record)) return 2;
    if (k.style == 1 && !anyTrouble && c.condition <= 0.55f) return 1;
    if (k.nearEnd) return 1;
    return 0;
}

CHECK MakeCheck(TEAM_AI_RECORD* team, int32_t n)
{
    CHECK k{};
    k.team = team;
    k.n = n;
    k.style = Style(team);
    // Also stores the new mode for this side, so building a check is not free of side effects.
    k.bigLead = Subs_GetBigLeadMode(team, &k.nearEnd);
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    const float now = Game_GetElapsedTime();
    // With neither of the two low flags set, changes are open. Otherwise coach word 2 must be 0,
    // the queue empty and enough time gone since the marked change.
    if (b == nullptr || (b->subsFlags & 0x3u) == 0) {
        k.change = 1;
    } else {
        k.change = Team_GetCoachWord(team, 2) == 0 && b->queuedCount == 0 &&
                   now - b->markedSubTime >= AI_EvalRamp(&kChangeGap, Game_GetPeriodLength());
    }
    k.recent = SinceLastSub(b) < RestGap(k.style) ? 1 : 0;
    k.limit = kReasonLimitStyle1;
    if (k.style == 0) {
        k.limit = kReasonLimit;
        // Phase 14 makes the test slightly stricter, 0.85 instead of 0.83.
        if (Game_GetPhase() == 14) k.limit = std::min(k.limit + 0.02f, 1.0f);
    }
    return k;
}

// Empty slots cost nothing, so a short line-up is compared on the players it has.
int32_t LineUpPenalty(CANDIDATE* const* five, int32_t style)
{
    int32_t p = 0;
    for (int32_t s = 0; s < POSITIONS; ++s)
        if (five[s] != nullptr) p += Penalty(*five[s], s, style);
    return p;
}

float LineUpValue(CANDIDATE* const* five, const CANDIDATE* in, int32_t style)
{
    float v = 0.0f;
    for (int32_t s = 0; s < POSITIONS; ++s) {
        if (five[s] == nullptr) continue;
        const float sv = SlotValue(*five[s], s, style);
        // Only the newcomer is weighted by condition; the other four count in full in every trial,
        // so their tiredness does not tilt the choice.
        v += five[s] == in ? sv * ConditionWeight(in->condition, style) : sv;
    }
    return v;
}

// Whether (penalty, value) beats the best so far: lower penalty, then higher value.
bool Better(int32_t penalty, float value, int32_t bestPenalty, float bestValue)
{
    return penalty < bestPenalty || (penalty == bestPenalty && value > bestValue);
}

// Points into the caller's arrays, which must neither move nor be sorted again while a search
// runs.
struct SEARCH {
    const CHECK* k;
    CANDIDATE* five[POSITIONS];  // the line-up by slot
    CANDIDATE* bench;
    int32_t benchCount;
};

// The bench player of the tier and his slot that make the best line-up without `out`.
bool BestOfTier(SEARCH& s, CANDIDATE& out, int32_t reason, int32_t tier, CANDIDATE** winner, int32_t* winnerSlot)
{
    const int32_t style = s.k->style;
    const int32_t outSlot = out.lineUpSlot;
    int32_t bestPenalty = INT32_MAX;
    float bestValue = -FLT_MAX;
    const CANDIDATE* firstTaker[POSITIONS] = {};
    for (int32_t b = 0; b < s.benchCount; ++b) {
        CANDIDATE& in = s.bench[b];
        if (in.kind != tier) continue;
        // From the last tier a tired player is relieved only by someone at least 0.05 fresher.
        if (reason == SUBS_REASON_TIRED && tier == 2 && in.condition < out.condition + 0.05f) continue;
        const bool starter = Starter(in.record);
        // Only a starter who has recovered may claim a place back, and the test below limits him
        // to his own positions.
        if (reason == SUBS_REASON_STARTER_BACK && (!starter || in.condition < StarterReturnLimit())) continue;
        for (int32_t slot = 0; slot < POSITIONS; ++slot) {
            if (reason == SUBS_REASON_STARTER_BACK && slot != Primary(in.player) && slot != Secondary(in.player) && slot != in.assigned) continue;
            if (!starter) {
                // Among reserves the bench order counts: the first whose assigned slot this is
                // sets the mark, and a later one needs 0.02 more. After a first taker at 0.80, the
                // next must have 0.82.
                if (firstTaker[slot] != nullptr && in.condition < firstTaker[slot]->condition + 0.02f) continue;
                if (slot == in.assigned && firstTaker[slot] == nullptr) firstTaker[slot] = &in;
            }
            // The other four keep their places; whoever held the slot moves to the one left open.
            CANDIDATE* trial[POSITIONS];
            std::copy(s.five, s.five + POSITIONS, trial);
            // If the man leaving stood in slot 1 and the newcomer takes slot 3, the player from 3
            // moves to 1. When both slots are the same, this line changes nothing.
            trial[outSlot] = trial[slot];
            trial[slot] = &in;
            if (slot == outSlot) trial[outSlot] = &in;
            const int32_t penalty = LineUpPenalty(trial, style);
            const float value = LineUpValue(trial, &in, style);
            if (Better(penalty, value, bestPenalty, bestValue)) {
                bestPenalty = penalty;
                bestValue = value;
                *winner = &in;
                *winnerSlot = slot;
            }
        }
    }
    return *winner != nullptr;
}

// Works through the reasons in enum order and commits each change at once, so a later search
// starts from the line-up the earlier ones left.
void ReplacementSearch(SEARCH& s, CANDIDATE* court, int32_t courtCount, int32_t allowance)
{
    int32_t startersTired = 0;
    int32_t veryTired = 0;
    int32_t tired = 0;
    for (int32_t reason = SUBS_REASON_UNABLE; reason < SUBS_REASON_STAYS; ++reason) {
        for (int32_t i = 0; i < courtCount; ++i) {
            CANDIDATE& out = court[i];
            // The kind has to be tested first: a player already replaced has BENCH_SLOT here,
            // which would index past the five.
            if (out.kind != reason || s.five[out.lineUpSlot] != &out) continue;
            if (reason == SUBS_REASON_TIRED) {
                // Counted before a replacement is known, so a tired starter nobody can relieve
                // still uses up the allowance.
                if (Starter(out.record) && startersTired++ >= allowance) continue;
                // On occasion 0 the tired leave in small numbers. With conditions 0.60, 0.65 and
                // 0.75, the first two are below 0.70 and pass, which brings the tired count to 2,
                // so the third waits.
                if (s.k->n == 0) {
                    if (out.condition < kTiredLimit) {
                        if (veryTired++ >= VERY_TIRED_AT_ONCE) continue;
                    } else if (tired >= TIRED_AT_ONCE) {
                        ++tired;
                        continue;
                    }
                    ++tired;
                }
            }
            CANDIDATE* winner = nullptr;
            int32_t slot = -1;
            // Stops at the first tier that offers anyone, even if a later tier would make a better
            // line-up.
            for (int32_t tier = 0; tier <= kLastTier[reason] && winner == nullptr; ++tier) BestOfTier(s, out, reason, tier, &winner, &slot);
            if (winner == nullptr) continue;
            winner->kind = TIER_TAKEN;
            const int32_t outSlot = out.lineUpSlot;
            if (slot != outSlot) {
                // Commits the shift that the winning trial assumed: the holder of the newcomer's
                // slot moves to the one left open.
                s.five[outSlot] = s.five[slot];
                if (s.five[outSlot] != nullptr) s.five[outSlot]->lineUpSlot = outSlot;
            }
            s.five[slot] = winner;
            winner->lineUpSlot = slot;
            out.lineUpSlot = BENCH_SLOT;
        }
    }
}

}  // namespace

void Subs_Reset()
{
    g_coach = COACH_STATE{{0, 0}, {0.0f, 0.0f}};
}

// Word 2 comes from the coach settings and word 10 tells whether a person plays the team; any
// other word reads 0.
int32_t Team_GetCoachWord(const TEAM_AI_RECORD* team, int32_t word)
{
    if (team == nullptr) return 0;
    const COACH_SETTINGS* c = CoachSettings_Get(SideOf(team));
    switch (word) {
        case 2: return c != nullptr ? c->options[1] : 0;
        case 10: return TeamPlay_HasUser(team, 0) ? 1 : 0;
        default: return 0;
    }
}

int32_t SpecialMode_AlwaysFalse() { return 0; }

// Timeouts to hold back, by period; later periods share the entry of period 4. From period 4 on,
// the clock lowers it: 1 at 180 seconds or less, 0 below 30.
int32_t Timeout_GetReserve()
{
    static constexpr int32_t kReserve[5] = {0, 5, 4, 3, 3};
    const int32_t period = Game_GetPeriod();
    if (period >= 4) {
        const float c = Game_GetGameClock();
        if (c < 30.0f) return 0;
        if (c <= 180.0f) return 1;
    }
    return kReserve[std::clamp(period, 0, 4)];
}

// Stores the mode it finds, so each call affects the next one for the same side.
int32_t Subs_GetBigLeadMode(TEAM_AI_RECORD* team, int32_t* nearEnd)
{
    const int32_t side = SideOf(team);
    const float t = Game_GetTimeLeftInRegulation();
    int32_t threshold = static_cast<int32_t>(AI_EvalCurve(&kLeadMargin, t) + 0.5f);
    // Keeps the mode from flickering: if it needs a margin of 20 to begin, it lasts down to 15.
    if (g_coach.bigLead[side] == 1) threshold -= 5;
    int32_t mode = 0;
    int32_t end = 0;
    if (Game_GetPeriod() >= 3 && Game_GetScoreMargin(team) >= threshold) {
        mode = 1;
    } else {
        // The closing stage is reported only without a big lead, so the two are never set
        // together.
        end = Game_GetPeriod() >= 4 && t < SUBS_NEAR_END_SECONDS ? 1 : 0;
    }
    g_coach.bigLead[side] = mode;
    if (nearEnd != nullptr) *nearEnd = end;
    return mode;
}

// Collects the positions left thin by foul trouble. A player in trouble whose main position is 2
// adds 0xE, positions 1, 2 and 3.
uint32_t Team_GetFoulTroubleMask(TEAM_AI_RECORD* team)
{
    uint32_t mask = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r != nullptr && Player_IsInFoulTrouble(r)) mask |= kFoulMask[Primary(r->rosterPlayer)];
    }
    return mask;
}

int32_t Subs_ShouldCheckNow(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0;
    int32_t nearEnd = 0;
    // A big lead asks for no extra check, though this call has still updated the stored mode.
    if (Subs_GetBigLeadMode(team, &nearEnd)) return 0;
    if (nearEnd) {
        if (team->firstPlayer == nullptr || team->nextPlayer == nullptr) return 0;
        // In the closing stage the one question is whether a fit member of the best five is
        // sitting on the bench.
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p)) {
            const PLAYER_GAME_RECORD* r = RecordOf(p);
            if (r != nullptr && !GamePlayer_IsOnCourt(r) && Able(r) && BestFive(r)) return 1;
        }
        return 0;
    }
    const int32_t style = Style(team);
    if (SinceLastSub(TeamPlay_GetBlock(team)) < RestGap(style)) return 0;
    // A line-up on a run keeps playing; a longer minutes setting asks for a longer run.
    TEAM_AI_RECORD* onRun = nullptr;
    int32_t runFirst = 0, runSecond = 0, minutes = 0;
    TeamPlay_GetRotationNumbers(&onRun, &runFirst, &runSecond, &minutes);
    if (onRun == team && runFirst - runSecond >= HotRunLength(minutes)) return 0;
    const float now = Game_GetElapsedTime();
    float& lastCheck = g_coach.lastCheck[SideOf(team)];
    // At most one yes per side in 70 percent of a period, 504 seconds for a period of 720. A no
    // leaves the time alone, so the next call looks again.
    if (now - lastCheck < 0.7f * Game_GetPeriodLength()) return 0;
    const float limit = kCheckLimit + (style == 1 ? 0.3f : 0.0f);
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        const PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r == nullptr) continue;
        if (GamePlayer_GetEnergy(r) < limit || (style == 1 && r->substitutionValue < 0.1f)) {
            lastCheck = now;
            return 1;
        }
    }
    return 0;
}

// Answers for a single player with the same rules as a full run. The slot passed is 0 because no
// reason depends on it.
int32_t Subs_GetReason(TEAM_AI_RECORD* team, COURT_ACTOR* player, int32_t n)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player);
    if (r == nullptr) return SUBS_REASON_STAYS;
    const CHECK k = MakeCheck(team, n);
    const CANDIDATE c = MakeCandidate(r->rosterPlayer, r, k.style == 1 ? Team_GetFoulTroubleMask(team) : 0u, k.style, 0);
    return Reason(k, c, player);
}

// Builds both groups, finds reasons and tiers, searches, and queues only the slots whose player
// has changed. Nothing is queued or cleared when everyone stays.
void Subs_RunForTeam(TEAM_AI_RECORD* team, int32_t n)
{
    if (!Decides(team)) return;
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(team);
    // A change under way is seen through before the coach looks again.
    if (block == nullptr || block->subsFlags != 0) return;
    const bool cpu = TeamPlay_HasUser(team, 0) == 0;
    const CHECK k = MakeCheck(team, n);
    const uint32_t trouble = k.style == 1 ? Team_GetFoulTroubleMask(team) : 0u;

    CANDIDATE court[ON_COURT_MAX] = {};
    COURT_ACTOR* actors[ON_COURT_MAX] = {};
    int32_t courtCount = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && courtCount < ON_COURT_MAX; a = NextOnTeam(a)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        // Slots count from 0 here and from 1 in the actor id and the queue call below.
        const int32_t slot = Id(a) - 1;
        if (r == nullptr || slot < 0 || slot >= ON_COURT_MAX) continue;
        actors[courtCount] = a;
        court[courtCount++] = MakeCandidate(r->rosterPlayer, r, trouble, k.style, slot);
    }
    CANDIDATE bench[BENCH_MAX] = {};
    int32_t benchCount = 0;
    if (team->firstPlayer != nullptr && team->nextPlayer != nullptr) {
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr && benchCount < BENCH_MAX; p = team->nextPlayer(p)) {
            PLAYER_GAME_RECORD* r = RecordOf(p);
            // Those unable to play never reach the bench array, so the tiers need not test for it.
            if (r == nullptr || GamePlayer_IsOnCourt(r) || !Able(r)) continue;
            bench[benchCount++] = MakeCandidate(p, r, trouble, k.style, BENCH_SLOT);
        }
    }
    // The order matters because earlier reserves get first claim on a slot and equal line-ups keep
    // the first found. Style 1 puts the longest rested first after period 1; otherwise player
    // index decides.
    if (k.style == 1 && Game_GetPeriod() > 1) {
        std::stable_sort(bench, bench + benchCount, [](const CANDIDATE& x, const CANDIDATE& y) { return x.record->benchTime > y.record->benchTime; });
    } else {
        std::stable_sort(bench, bench + benchCount, [](const CANDIDATE& x, const CANDIDATE& y) { return x.index < y.index; });
    }
    bool anyTrouble = false;
    for (int32_t i = 0; i < courtCount; ++i) anyTrouble = anyTrouble || Player_IsInFoulTrouble(court[i].record);
    for (int32_t i = 0; i < benchCount; ++i) bench[i].kind = Tier(k, bench[i], anyTrouble);

    bool any = false;
    for (int32_t i = 0; i < courtCount; ++i) {
        // Must run before the sort below, while actors and court still share the same indices.
        court[i].kind = Reason(k, court[i], actors[i]);
        // A team a person plays changes only who cannot play on; the rest is his to decide.
        if (!cpu && court[i].kind != SUBS_REASON_UNABLE) court[i].kind = SUBS_REASON_STAYS;
        any = any || court[i].kind != SUBS_REASON_STAYS;
    }
    if (!any) return;
    // The most tired come first, so they are served before the limits on tired changes run out.
    // Sorting moves the records, so the pointers into court may be taken only afterwards.
    std::stable_sort(court, court + courtCount, [](const CANDIDATE& x, const CANDIDATE& y) { return x.condition < y.condition; });

    SEARCH s{};
    s.k = &k;
    s.bench = bench;
    s.benchCount = benchCount;
    for (int32_t i = 0; i < courtCount; ++i) s.five[court[i].lineUpSlot] = &court[i];
    // Remembers who held each slot, so that the queue can be built from the differences.
    PLAYER_RECORD* before[POSITIONS] = {};
    for (int32_t slot = 0; slot < POSITIONS; ++slot) before[slot] = s.five[slot] != nullptr ? s.five[slot]->player : nullptr;
    ReplacementSearch(s, court, courtCount, k.bigLead ? STARTER_ALLOWANCE_BIG_LEAD : STARTER_ALLOWANCE);

    // Two who each stand in the other's own position change places.
    for (int32_t a = 0; a < POSITIONS; ++a) {
        for (int32_t b = a + 1; b < POSITIONS; ++b) {
            CANDIDATE* x = s.five[a];
            CANDIDATE* y = s.five[b];
            if (x != nullptr && y != nullptr && x->assigned == b && y->assigned == a) std::swap(s.five[a], s.five[b]);
        }
    }
    // A person's own queued changes stay; the computer's coach starts his over.
    if (cpu) Subs_ClearQueue(block);
    for (int32_t slot = 0; slot < POSITIONS; ++slot) {
        // A player who only moved to another slot is queued as well, since the comparison is made
        // slot by slot.
        if (s.five[slot] != nullptr && s.five[slot]->player != before[slot]) Ctrl_QueueSubstitution(block, slot + 1, s.five[slot]->player);
    }
}

void SpecialMode_OnInjury(TEAM_AI_RECORD* side)
{
    // Occasion 0 turns on the limits on how many tired players leave at once.
    if (!SpecialMode_AlwaysFalse()) Subs_RunForTeam(side, 0);
}

void Subs_StartPeriod(TEAM_AI_RECORD* side, int32_t period)
{
    if (TEAM_PLAY_STATE* b = TeamPlay_GetBlock(side)) {
        // If no change has been made, or one was made at this very moment, both times are pushed
        // back so that the fresh period does not look like a recent change.
        if (b->lastSubTime == 0.0f || b->lastSubTime == Game_GetElapsedTime()) {
            b->lastSubTime = kFarBack;
            b->markedSubTime = kFarBack;
        }
    }
    // The period number serves as the occasion, so period 3 and those from 5 on call the starters
    // back.
    Subs_RunForTeam(side, period);
}
