/*
 * Logs each lookup and returns the set answer.
 */
#include "common/code/standins/presentationreact.h"

#include "common/code/standins/standin.h"

KEY_RECORD* KeyTable_FindKey(int32_t id)
{
    STANDIN_RECORD(id);
    // The id selects the answer, so different keys can have different records; an id without one
    // gives null.
    return reinterpret_cast<KEY_RECORD*>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(id), 0));
}
int32_t Overlay_GetModeFlag()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
COURT_ACTOR* Gameplay_GetFocusActor()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}
