#include "common/code/standins/events.h"

#include "common/code/standins/standin.h"

void Reactions_OnInjury(COURT_ACTOR* actor, int32_t type) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), type); }
void Events_PostInjuryStoppage(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void Events_PostInjuryStatus(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

NAME_HASH* ButtonGlyph_ActionHash(NAME_HASH* out, int32_t row, int32_t action)
{
    STANDIN_RECORD(row, action);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}

NAME_HASH* ButtonGlyph_DirectionHash(NAME_HASH* out, int32_t row, int32_t direction)
{
    STANDIN_RECORD(row, direction);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}

COURT_ACTOR* Events_GetPlayerSlot(int32_t n)
{
    STANDIN_RECORD(n);
    return reinterpret_cast<COURT_ACTOR*>(StandIn_Answer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1"));
}

void Events_SetPlayerSlot(int32_t n, COURT_ACTOR* actor)
{
    STANDIN_RECORD(n, reinterpret_cast<intptr_t>(actor));
    StandIn_SetAnswer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1", reinterpret_cast<intptr_t>(actor));
}

void ShotEvent_Missed(BALL_RECORD* ball, int32_t direction) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), direction); }
void EVT_BallAttached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(actor));
}
void EVT_BallDetached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(actor));
}

void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }

void Evt_PossessionChange(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offence), reinterpret_cast<intptr_t>(defence));
}

void Evt_ShotClockSecond(int32_t seconds) { STANDIN_RECORD(seconds); }
