// The practice game type's state: the practice kind in force (stored at init so the shutdown runs
// the same kind's hooks), the practice menu's two values and the per-kind flags.
#pragma once

#include <cstdint>

enum : int32_t { PRACTICE_KINDS = 5 };

struct PRACTICE_STATE {
    int32_t kind;
    int32_t selection;
    int32_t second;
    int32_t active;
    int32_t flags[PRACTICE_KINDS][2];  // {menu request pending, started}
    int32_t kind1Once;
};

// Clears the state, stores the kind and marks it active.
void Practice_SetKind(int32_t kind);
int32_t Practice_GetKind();
int32_t Practice_IsActive();
void Practice_Clear();
void Practice_SetSelection(int32_t value);
int32_t Practice_GetSelection();
void Practice_SetSecond(int32_t value);
int32_t Practice_GetSecond();
