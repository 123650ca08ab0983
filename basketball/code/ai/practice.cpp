#include "basketball/code/ai/practice.h"

namespace {

PRACTICE_STATE g_state;

}  // namespace

void Practice_SetKind(int32_t kind)
{
    g_state = PRACTICE_STATE{};
    g_state.kind = kind;
    g_state.active = 1;
}

int32_t Practice_GetKind() { return g_state.kind; }
int32_t Practice_IsActive() { return g_state.active; }
void Practice_Clear() { g_state = PRACTICE_STATE{}; }
void Practice_SetSelection(int32_t value) { g_state.selection = value; }
int32_t Practice_GetSelection() { return g_state.selection; }
void Practice_SetSecond(int32_t value) { g_state.second = value; }
int32_t Practice_GetSecond() { return g_state.second; }
