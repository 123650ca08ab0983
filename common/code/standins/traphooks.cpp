/*
 * Records the calls that double teams and ankle breakers make, without acting on them. Arguments
 * become words first, pointers by address and floats by their bits, so one form of record serves
 * both. Functions with a result return the answer held under their own name.
 */
#include "common/code/standins/traphooks.h"

#include "common/code/standins/standin.h"

namespace {
intptr_t Word(const void* p) { return reinterpret_cast<intptr_t>(p); }
// The caller passes its own __func__, because __func__ used in here would name this helper and
// look up the wrong answer.
float FloatAnswer(const char* name) { return StandIn_WordFloat(StandIn_Answer(name)); }
}  // namespace

uint32_t RosterPlayer_GetStyleWord(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(Word(player));
    return STANDIN_ANSWER(uint32_t);
}

uint32_t TeamPlay_GetStrategyWord(TEAM_AI_RECORD* team)
{
    STANDIN_RECORD(Word(team));
    return STANDIN_ANSWER(uint32_t);
}

int32_t GameSettings_GetSpecialPlayFlag()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float GameSettings_GetDoubleTeamFoulSlider()
{
    STANDIN_RECORD();
    return FloatAnswer(__func__);
}

void Game_CallHeldBall(COURT_ACTOR* a, COURT_ACTOR* b) { STANDIN_RECORD(Word(a), Word(b)); }

void EVT_DoubleTeamStarted(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler)
{
    STANDIN_RECORD(Word(first), Word(second), Word(handler));
}

void EVT_DoubleTeamHeld(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler)
{
    STANDIN_RECORD(Word(first), Word(second), Word(handler));
}

void EVT_AnklesBroken(COURT_ACTOR* defender, COURT_ACTOR* handler) { STANDIN_RECORD(Word(defender), Word(handler)); }

float Player_GetShotChance(COURT_ACTOR* player, float distance)
{
    STANDIN_RECORD(Word(player), StandIn_FloatWord(distance));
    return FloatAnswer(__func__);
}

float AI_PlanLooseBall(VECTOR4* out, COURT_ACTOR* player, float parameter)
{
    // Only the address of out is recorded; the vector keeps whatever the caller put in it.
    STANDIN_RECORD(Word(out), Word(player), StandIn_FloatWord(parameter));
    return FloatAnswer(__func__);
}

uint32_t Practice_GetSwitches()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}

void Ball_StepPassTimer(BALL_RECORD* ball) { STANDIN_RECORD(Word(ball)); }

