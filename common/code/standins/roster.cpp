/*
 * Supplies player ratings from set answers, without reading the player's record.
 */
#include "common/code/standins/roster.h"

#include "common/code/standins/standin.h"

float RosterPlayer_GetPositionComposite(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return StandIn_WordFloat(StandIn_Answer(__func__));
}


namespace {
float Fraction(const char* name, const PLAYER_RECORD* player)
{
    // The name must come from the caller: __func__ here would be "Fraction" for all three ratings,
    // which would then share one record name and one answer.
    StandIn_Record(name, reinterpret_cast<intptr_t>(player));
    return StandIn_WordFloat(StandIn_AnswerOr(name, StandIn_FloatWord(0.5f)));
}
}  // namespace

float RosterPlayer_GetRatingFractionA(const PLAYER_RECORD* player) { return Fraction(__func__, player); }
float RosterPlayer_GetRatingFractionB(const PLAYER_RECORD* player) { return Fraction(__func__, player); }
float RosterPlayer_GetRatingFractionC(const PLAYER_RECORD* player) { return Fraction(__func__, player); }

