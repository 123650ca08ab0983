#include "common/code/standins/teamdefence.h"

#include <cmath>
#include <string>

#include "basketball/code/actor.h"
#include "basketball/code/motion.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/standins/standin.h"
#include "common/code/standins/teamplay.h"

namespace {
COURT_ACTOR* AsActor(intptr_t w) { return reinterpret_cast<COURT_ACTOR*>(w); }
VECTOR4 Floor(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4& p = a->motion->current.position;
    return VECTOR4{p.x, 0.0f, p.z, 1.0f};
}
}  // namespace

namespace {
intptr_t PerDefender(const char* name, const COURT_ACTOR* defender)
{
    const intptr_t plain = StandIn_Answer(name);
    return defender != nullptr ? StandIn_AnswerOfIndex(name, static_cast<uint32_t>(defender->index), plain) : plain;
}

void SetPerDefender(const char* name, const COURT_ACTOR* defender, intptr_t value)
{
    if (defender != nullptr) StandIn_SetAnswer((std::string(name) + "#" + std::to_string(defender->index)).c_str(), value);
}
}  // namespace

COURT_ACTOR* Defense_GetHelpEntryPlayer(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return AsActor(PerDefender(__func__, defender));
}

int32_t Defense_GetHelpEntryMode(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return static_cast<int32_t>(PerDefender(__func__, defender));
}

void Defense_SetHelpEntry(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(player), mode);
    SetPerDefender("Defense_GetHelpEntryPlayer", defender, reinterpret_cast<intptr_t>(player));
    SetPerDefender("Defense_GetHelpEntryMode", defender, mode);
}

void Defense_ClearHelpEntry(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    SetPerDefender("Defense_GetHelpEntryPlayer", defender, 0);
    SetPerDefender("Defense_GetHelpEntryMode", defender, 0);
}

int32_t Defense_IsHelpSuspended(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return STANDIN_ANSWER(int32_t);
}

int32_t Defense_PositionCompatibility(COURT_ACTOR* helper, COURT_ACTOR* man)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(helper), reinterpret_cast<intptr_t>(man));
    return STANDIN_ANSWER(int32_t);
}

void Defense_SwitchMatchups(COURT_ACTOR* helper, COURT_ACTOR* man, int32_t flag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(helper), reinterpret_cast<intptr_t>(man), flag);
}

float Def_DetourLength(COURT_ACTOR* a, COURT_ACTOR* b)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const VECTOR4 pa = Floor(a), pb = Floor(b);
    auto gap = [](const VECTOR4& p, const VECTOR4& q) { return std::hypot(p.x - q.x, p.z - q.z); };
    return gap(pa, pb) + gap(pa, basket) - gap(pb, basket);
}

void Def_GuardSpotWithParam(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, int32_t parameter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(man), parameter);
    Def_GuardSpotAgainst(out, defender, man);
}

void Defense_GetSwitchPair(COURT_ACTOR** defender, COURT_ACTOR** attacker)
{
    STANDIN_RECORD();
    if (defender != nullptr) *defender = AsActor(StandIn_Answer("Defense_GetSwitchPair.defender"));
    if (attacker != nullptr) *attacker = AsActor(StandIn_Answer("Defense_GetSwitchPair.attacker"));
}

COURT_ACTOR* Defense_GetDesignatedPlayer(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

COURT_ACTOR* Defense_GetDesignatedTarget(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

float Defense_GetMatchupWeight(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(1.0f)));
}

DEFENCE_PLAYER_RECORD* Defense_GetPlayerRecord(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(DEFENCE_PLAYER_RECORD*);
}

void Def_GuardSpotAgainst(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(attacker));
    if (out == nullptr) return;
    *out = GUARD_TARGET{};
    out->flags = GUARD_SPRINT | GUARD_TIGHT;
    if (attacker == nullptr) {
        out->position = Floor(defender);
        return;
    }
    const VECTOR4 man = Floor(attacker);
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float dx = basket.x - man.x, dz = basket.z - man.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const float t = len > 91.44f ? 91.44f / len : 0.0f;
    out->position = VECTOR4{man.x + dx * t, 0.0f, man.z + dz * t, 1.0f};
}

void Def_StoreGuardSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(man));
    Def_GuardSpotAgainst(out, defender, man);
}

void Def_AdjustGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* man, GUARD_TARGET* spot)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(man), reinterpret_cast<intptr_t>(spot));
}

float Def_OffsetFromManLine(COURT_ACTOR* man, COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(man), reinterpret_cast<intptr_t>(defender));
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}

COURT_ACTOR* Contact_FindMainOpponent(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t Contact_GetLevel(COURT_ACTOR* actor, COURT_ACTOR* other)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(other));
    return STANDIN_ANSWER(int32_t);
}

int32_t Emotion_MayIdleA(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Emotion_MayIdleB(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void Def_GuardSpotWeighted(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, float weight)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(man), StandIn_FloatWord(weight));
    Def_GuardSpotAgainst(out, defender, man);
}

void Def_PointInFrontOfBasket(VECTOR4* out, COURT_ACTOR* shooter, float x)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(shooter), StandIn_FloatWord(x));
    if (out == nullptr) return;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    basket.y = 0.0f;
    const VECTOR4 at = Floor(shooter);
    const float dx = at.x - basket.x, dz = at.z - basket.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    float along = len - 91.44f < x ? len - 91.44f : x;
    if (along < 0.0f) along = 0.0f;
    const float t = len > 0.0f ? along / len : 0.0f;
    *out = VECTOR4{basket.x + dx * t, 0.0f, basket.z + dz * t, 1.0f};
}

float Team_GetHelpValue(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}

int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(shooter));
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* Team_GetContactPairPartner(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

float AI_GetCrashTendency(COURT_ACTOR* attacker)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(attacker));
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}

void Defense_ClearDoubleTeamRecord(TEAM_AI_RECORD* side) { STANDIN_RECORD(reinterpret_cast<intptr_t>(side)); }
