/*
 * Works out where a defender should stand and keeps the per-defender help records this is read
 * from. Defense_ComputeHelpSpot first settles the cases of plain man defence and staying put, and
 * only then lets Defense_HelpPoint pull the record's base point towards the weighted opponents.
 * The weights, distances and base must be in the record beforehand; the calculation writes back
 * only the threat.
 */
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/helpspot.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/guardspot.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"

namespace {

DEFENSE_HELP_RECORD g_help[HELP_RECORDS];

// How far the help value moves a defender off his base point: none at 0, all the way at 1.
constexpr RESPONSE_CURVE kHelpCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};

}  // namespace

DEFENSE_HELP_RECORD* Defense_GetHelpTable() { return g_help; }

void Defense_ClearHelpTable() { std::memset(static_cast<void*>(g_help), 0, sizeof g_help); }

DEFENSE_HELP_RECORD* Defense_GetHelpRecord(const COURT_ACTOR* defender)
{
    if (defender == nullptr || defender->team == nullptr) return nullptr;
    const int32_t n = Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(defender));
    if (n < 1 || n > HELP_OPPONENTS) return nullptr;
    // Numbers start at 1 and side 1 uses the second half of the table, so its number 3 is at
    // HELP_OPPONENTS + 2.
    return &g_help[(defender->team->sideIndex == 1 ? HELP_OPPONENTS : 0) + n - 1];
}

void Defense_HelpPoint(VECTOR4* out, COURT_ACTOR* defender, DEFENSE_HELP_RECORD* record)
{
    if (out == nullptr) return;
    if (record == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    const VECTOR4 base = record->base;
    *out = base;
    record->threat = nullptr;
    TEAM_AI_RECORD* side = defender != nullptr ? defender->team : nullptr;
    COURT_ACTOR* opponent = side != nullptr && side->opponent != nullptr ? side->opponent->onCourt : nullptr;
    float nearest = 0.0f, sum = 0.0f;
    VECTOR4 average = base;
    for (int32_t i = 0; i < HELP_OPPONENTS && opponent != nullptr; ++i, opponent = Actor_NextSameSide(opponent)) {
        // Chosen before the weight and own-man filters, so an opponent who doesn't pull the point
        // can still be the threat. The arrays are indexed by place in the side's list, not by
        // player number.
        if (record->threat == nullptr || record->threatDistance[i] < nearest) {
            record->threat = opponent;
            nearest = record->threatDistance[i];
        }
        const float w = record->weight[i];
        if (!(w > HELP_MIN_WEIGHT)) continue;
        if (record->skipMyMan != 0 && opponent == record->man) continue;
        VECTOR4 ahead;
        Motion_PredictPosition(&ahead, opponent, HELP_LOOK_AHEAD);
        sum += w;
        // A running weighted mean: x of 100 at weight 1, then 200 at weight 3, gives 100 and then
        // 100 + 0.75 * 100 = 175. The first share is 1, so the starting base drops out.
        const float t = w / sum;
        average.x += t * (ahead.x - average.x);
        average.z += t * (ahead.z - average.z);
    }
    if (!(sum > HELP_MIN_WEIGHT)) return;
    const float e = side != nullptr ? Team_GetHelpValue(side) : 0.5f;
    const float f = AI_EvalCurve(&kHelpCurve, e);
    // A total weight below 1 weakens the pull: 0.4 with a curve value of 0.5 moves the point a
    // fifth of the way.
    const float g = Math_Clamp01(sum);
    out->x = base.x + g * f * (average.x - base.x);
    out->z = base.z + g * f * (average.z - base.z);
    out->y = base.y;
    out->w = 1.0f;
}

void Defense_ComputeHelpSpot(GUARD_TARGET* out, COURT_ACTOR* defender)
{
    if (out == nullptr) return;
    *out = GUARD_TARGET{};
    out->position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (defender == nullptr) return;
    if (GameSettings_AllowsOtherSidePlayers()) {
        ManDefense_Spot(out, defender, Defense_GetMatchup(defender));
        return;
    }
    DEFENSE_HELP_RECORD* record = Defense_GetHelpRecord(defender);
    if (record == nullptr) {
        ManDefense_Spot(out, defender, Defense_GetMatchup(defender));
        return;
    }
    // Here the man comes from the record, while the two fallbacks above ask for the matchup.
    if (record->man != nullptr && ((record->flags & HELP_FLAGS_GUARD_MAN) != 0 || record->mode == HELP_MODE_GUARD_MAN)) {
        ManDefense_Spot(out, defender, record->man);
        return;
    }
    if (record->mode == HELP_MODE_STAY) {
        if (defender->motion != nullptr) out->position = defender->motion->current.position;
        out->position.w = 1.0f;
        return;
    }
    Defense_HelpPoint(&out->position, defender, record);
    out->flags = HELP_SPOT_HELPING;
}
