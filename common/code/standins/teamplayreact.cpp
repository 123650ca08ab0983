#include "common/code/standins/teamplayreact.h"

#include "common/code/standins/standin.h"

void Team_SetReactionMood(int32_t level, int32_t first) { STANDIN_RECORD(level, first); }
uint32_t TeamPlay_GetDefenceFlags()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}
COURT_ACTOR* Team_GetFallbackMark(TEAM_AI_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return STANDIN_ANSWER(COURT_ACTOR*);
}
