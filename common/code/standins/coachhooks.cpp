/*
 * Records what the coach clipboard asks for and hands back the set answers, without keeping any
 * emphasis, inbound or play state. The two play calls return nothing, so their effect shows only
 * in the record.
 */
#include "common/code/standins/coachhooks.h"

#include "common/code/standins/standin.h"


void Overlay_FlushRequests() { STANDIN_RECORD(); }

int32_t TeamEmphasis_Start(int32_t side, int32_t kind)
{
    STANDIN_RECORD(side, kind);
    return STANDIN_ANSWER(int32_t);
}

int32_t Ctrl_GetInboundFlag()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

// The three indices are recorded but neither range-checked nor passed to the answer lookup, so
// they do not select an entry here.
int32_t InboundCalls_GetEntry(int32_t side, int32_t defending, int32_t cursor)
{
    STANDIN_RECORD(side, defending, cursor);
    return STANDIN_ANSWER(int32_t);
}

int32_t InboundCalls_GetBaselineEntry(int32_t side, int32_t cursor, int32_t beyondBaseline, int32_t lateClock)
{
    STANDIN_RECORD(side, cursor, beyondBaseline, lateClock);
    return STANDIN_ANSWER(int32_t);
}

// The side goes in as its address and the entry as a plain number.
void Play_CallDefenseSet(TEAM_AI_RECORD* side, int32_t entry) { STANDIN_RECORD(reinterpret_cast<intptr_t>(side), entry); }
void Play_CallOffensePlay(TEAM_AI_RECORD* side, int32_t entry) { STANDIN_RECORD(reinterpret_cast<intptr_t>(side), entry); }

int32_t Mvs_StartBallHolderAction(BALL_RECORD* ball, COURT_ACTOR* player, int32_t kind)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(player), kind);
    return STANDIN_ANSWER(int32_t);
}
