/*
 * Records the calls made to the fantasy draft and runs no draft. The completion step is the one
 * thing kept: it can be read back through its getter, and nothing here calls it.
 */
#include "common/code/standins/fantasydraft.h"

#include "common/code/standins/standin.h"

namespace {

FANTASYDRAFT_DONE g_done = nullptr;

}  // namespace

void FantasyDraft_Start(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }

void FantasyDraft_SetCompletion(FANTASYDRAFT_DONE done)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(done));
    g_done = done;
}

FANTASYDRAFT_DONE FantasyDraft_GetCompletion() { return g_done; }

void FantasyDraft_HandleEvent(MENU_CONTROLLER* controller, int32_t event)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), event);
}

void FantasyDraft_OpenFranchise(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }

// Returns the caller's own pointer and writes no text, so the handle keeps its contents.
TEXT_HANDLE* FantasyDraft_GetPickingTeamText(TEXT_HANDLE* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(out));
    return out;
}

int32_t GameSettings_IsLineupResetOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
