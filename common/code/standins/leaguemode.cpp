/*
 * Answers league mode and injury queries from set answers, with the player's record as the
 * fallback for injury type and availability. The calls that change an injury are only logged, so
 * the queries give the same result after them.
 */
#include "common/code/standins/leaguemode.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

// Asked for every text they shape: answered without a log entry.
int32_t GameMode_GetType() { return STANDIN_ANSWER(int32_t); }

int32_t GameMode_GetPhase() { return STANDIN_ANSWER(int32_t); }
int32_t GameMode_GetSeasonNumber() { return STANDIN_ANSWER(int32_t); }

int32_t League_GetDaysPerGameUnit() { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }

int32_t PlayerInjury_GetType(const PLAYER_RECORD* player)
{
    // A set answer wins over the stored type; a null player falls back to 0.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, player != nullptr ? player->injuryType : 0));
}

int32_t PlayerInjury_IsPlayerAvailable(const PLAYER_RECORD* player)
{
    // Reads the stored type directly, so an answer set for PlayerInjury_GetType does not make a
    // player unavailable. A null player counts as unavailable.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, player != nullptr && player->injuryType == 0 ? 1 : 0));
}

void PlayerInjury_SetState(PLAYER_RECORD* player, int32_t state, int32_t value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), state, value);
}

void PlayerInjury_ClearFollowUp(PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

int32_t PlayerInjury_GetDays(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
