#include "basketball/code/ai/subscoach.h"

#include <algorithm>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/fouls.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"

using namespace teamplay;

namespace {

enum : int32_t {
    ON_COURT_MAX = 5,
    BENCH_MAX = 7,
    POSITIONS = 5,
    STARTER_ALLOWANCE = 2,
    STARTER_ALLOWANCE_BIG_LEAD = 5,
    TIRED_AT_ONCE = 2,
    VERY_TIRED_AT_ONCE = 3,
};

constexpr RESPONSE_RAMP kRestGap = {300.0f, 720.0f, 90.0f, 168.0f};
constexpr RESPONSE_CURVE kLeadMargin = {120.0f, 600.0f, 1200.0f, 15.0f, 23.0f, 30.0f};
constexpr float kConditionFloor = 0.05f;     // a tired player's replacement is at least this much fresher
constexpr int32_t kLinePenalty[5] = {0, 0, 1, 6, 31};
constexpr float kFitFactor[5] = {1.0f, 0.85f, 0.65f, 0.25f, 0.25f};

struct COACH_STATE {
    int32_t bigLead[2];
};
COACH_STATE g_coach = {{0, 0}};

struct CANDIDATE {
    COURT_ACTOR* actor;
    PLAYER_RECORD* player;
    PLAYER_GAME_RECORD* record;
    float condition;
    int32_t reason;
    int32_t used;
};

GAME_STATE& G() { return *Game_GetState(); }

int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetAwayRecord() ? 1 : 0; }

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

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

bool Starter(const PLAYER_GAME_RECORD* r) { return r != nullptr && r->starter != 0; }
bool BestFive(const PLAYER_GAME_RECORD* r) { return r != nullptr && r->ratingRank < ON_COURT_MAX; }
bool Hot(const PLAYER_GAME_RECORD* r) { return r != nullptr && r->hotCold.level >= HOTCOLD_WARM; }

// Fouls a player can carry at this stage: two a half on the way to the limit.
bool InFoulTrouble(const PLAYER_GAME_RECORD* r)
{
    if (r == nullptr) return false;
    const int32_t period = std::min(Game_GetPeriod(), 4);
    return r->fouls >= period + 2 && r->fouls >= 3;
}

int32_t Primary(const PLAYER_RECORD* p) { return p != nullptr && p->position < POSITIONS ? p->position : 0; }
int32_t Secondary(const PLAYER_RECORD* p) { return p != nullptr && p->position2 < POSITIONS ? p->position2 : -1; }

// How far a player stands from a line-up slot 0-4 by his positions.
int32_t FitDistance(const PLAYER_RECORD* p, int32_t slot)
{
    const int32_t primary = Primary(p);
    const int32_t secondary = Secondary(p);
    if (slot == primary || slot == secondary) return 0;
    int32_t d = slot > primary ? slot - primary : primary - slot;
    const bool big = primary >= 3 && (secondary < 0 || secondary >= 3);
    const bool small = primary <= 2 && secondary <= 2;
    if ((slot <= 2 && big) || (slot >= 3 && small)) ++d;
    return std::min(d, 4);
}

float SlotValue(const PLAYER_RECORD* p, int32_t slot)
{
    const float rating = p != nullptr ? static_cast<float>(p->ratings[12]) : 50.0f;
    return 0.2f * rating * kFitFactor[FitDistance(p, slot)];
}

float RestGap() { return AI_EvalRamp(&kRestGap, Game_GetPeriodLength()); }

bool FreeThrowShooter(const COURT_ACTOR* a) { return a != nullptr && Game_GetFreeThrowsLeft() >= 1 && G().call.player == a; }

bool Decides(const TEAM_AI_RECORD* team)
{
    const int32_t type = Game_GetGameType();
    return team != nullptr && type != 7 && type != 8 && Game_GetPlayersPerSide() == ON_COURT_MAX;
}

}  // namespace

void Subs_Reset()
{
    g_coach.bigLead[0] = g_coach.bigLead[1] = 0;
}

int32_t Subs_GetBigLeadMode(TEAM_AI_RECORD* team, int32_t* nearEnd)
{
    const int32_t side = SideOf(team);
    const float t = Game_GetTimeLeftInRegulation();
    int32_t threshold = static_cast<int32_t>(AI_EvalCurve(&kLeadMargin, t) + 0.5f);
    if (g_coach.bigLead[side] == 1) threshold -= 5;
    int32_t mode = 0;
    int32_t end = 0;
    if (Game_GetPeriod() >= 3 && Game_GetScoreMargin(team) >= threshold) {
        mode = 1;
    } else {
        end = Game_GetPeriod() >= 4 && t < SUBS_NEAR_END_SECONDS ? 1 : 0;
    }
    g_coach.bigLead[side] = mode;
    if (nearEnd != nullptr) *nearEnd = end;
    return mode;
}

int32_t Subs_GetReason(TEAM_AI_RECORD* team, COURT_ACTOR* player, int32_t n)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player);
    if (!Able(r)) return SUBS_REASON_UNABLE;
    if (FreeThrowShooter(player)) return SUBS_REASON_STAYS;
    // A change takes effect for a while: neither player is changed again before his next time.
    if (r->nextSubTime > Game_GetElapsedTime()) return SUBS_REASON_STAYS;
    int32_t nearEnd = 0;
    const int32_t bigLead = Subs_GetBigLeadMode(team, &nearEnd);
    if (nearEnd && BestFive(r)) return SUBS_REASON_STAYS;
    if (n == 3 || n >= 5) return Starter(r) ? SUBS_REASON_STAYS : SUBS_REASON_STARTER_BACK;
    if (nearEnd) return SUBS_REASON_NEAR_END;
    if (bigLead && (Starter(r) || BestFive(r))) return SUBS_REASON_BIG_LEAD;
    if (InFoulTrouble(r)) return SUBS_REASON_FOULS;
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b != nullptr && b->lastSubTime != 0.0f && Game_GetElapsedTime() - b->lastSubTime < RestGap()) return SUBS_REASON_STAYS;
    const float c = GamePlayer_GetEnergy(r);
    float limit = SUBS_REASON_LIMIT;
    if (Game_GetPhase() == 14) limit = std::min(limit + 0.02f, 1.0f);
    if (c < limit) return bigLead ? SUBS_REASON_STARTER_BACK : SUBS_REASON_TIRED;
    if (!Hot(r) && !Starter(r)) return SUBS_REASON_STARTER_BACK;
    return SUBS_REASON_STAYS;
}

void Subs_RunForTeam(TEAM_AI_RECORD* team, int32_t n)
{
    if (!Decides(team)) return;
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(team);
    if (block == nullptr || block->subsFlags != 0) return;
    const bool cpu = TeamPlay_HasUser(team, 0) == 0;

    CANDIDATE court[ON_COURT_MAX] = {};
    int32_t courtCount = 0;
    bool any = false;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && courtCount < ON_COURT_MAX; a = NextOnTeam(a)) {
        CANDIDATE& c = court[courtCount++];
        c.actor = a;
        c.player = Actor_GetRosterPlayer(a);
        c.record = Actor_GetGamePlayer(a);
        c.condition = GamePlayer_GetEnergy(c.record);
        c.reason = Subs_GetReason(team, a, n);
        // A team a person plays changes only who cannot play on; the rest is his to decide.
        if (!cpu && c.reason != SUBS_REASON_UNABLE) c.reason = SUBS_REASON_STAYS;
        any = any || c.reason != SUBS_REASON_STAYS;
    }
    if (!any) return;
    CANDIDATE bench[BENCH_MAX] = {};
    int32_t benchCount = 0;
    if (team->firstPlayer != nullptr && team->nextPlayer != nullptr) {
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr && benchCount < BENCH_MAX; p = team->nextPlayer(p)) {
            PLAYER_GAME_RECORD* r = RecordOf(p);
            if (r == nullptr || GamePlayer_IsOnCourt(r) || !Able(r) || r->nextSubTime > Game_GetElapsedTime()) continue;
            bench[benchCount++] = CANDIDATE{r->actor, p, r, GamePlayer_GetEnergy(r), 0, 0};
        }
    }
    std::stable_sort(court, court + courtCount, [](const CANDIDATE& x, const CANDIDATE& y) { return x.condition < y.condition; });
    int32_t nearEnd = 0;
    const int32_t allowance = Subs_GetBigLeadMode(team, &nearEnd) ? STARTER_ALLOWANCE_BIG_LEAD : STARTER_ALLOWANCE;
    int32_t startersTired = 0;
    int32_t tired = 0;
    for (int32_t reason = SUBS_REASON_UNABLE; reason < SUBS_REASON_STAYS; ++reason) {
        for (int32_t i = 0; i < courtCount; ++i) {
            CANDIDATE& out = court[i];
            if (out.reason != reason) continue;
            if (reason == SUBS_REASON_TIRED) {
                if (Starter(out.record) && startersTired++ >= allowance) continue;
                const int32_t cap = n == 0 && out.condition < SUBS_TIRED_LIMIT ? VERY_TIRED_AT_ONCE : TIRED_AT_ONCE;
                if (tired++ >= cap) continue;
            }
            const int32_t slot = Id(out.actor) - 1;
            if (slot < 0 || slot >= ON_COURT_MAX) continue;
            int32_t best = -1;
            int32_t bestPenalty = 0;
            float bestValue = 0.0f;
            for (int32_t k = 0; k < benchCount; ++k) {
                const CANDIDATE& in = bench[k];
                if (in.used) continue;
                if (reason == SUBS_REASON_TIRED && in.condition < out.condition + kConditionFloor) continue;
                if (reason == SUBS_REASON_STARTER_BACK) {
                    if (!Starter(in.record) || in.condition < SUBS_STARTER_RETURN) continue;
                    if (FitDistance(in.player, slot) != 0) continue;
                }
                const int32_t penalty = kLinePenalty[FitDistance(in.player, slot)];
                const float value = SlotValue(in.player, slot) * std::min(in.condition, 1.0f);
                if (best < 0 || penalty < bestPenalty || (penalty == bestPenalty && value > bestValue)) {
                    best = k;
                    bestPenalty = penalty;
                    bestValue = value;
                }
            }
            if (best < 0) continue;
            if (Ctrl_QueueSubstitution(block, slot + 1, bench[best].player)) bench[best].used = 1;
        }
    }
}

void SpecialMode_OnInjury(TEAM_AI_RECORD* side) { Subs_RunForTeam(side, 0); }
