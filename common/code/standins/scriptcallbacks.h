// The script callbacks of the moves that own them (those not built yet), as the animation-script interpreter
// calls them: (actor, a, b, c), non-zero meaning true. Each records (actor, a, b, c) and answers 0
// unless a test sets an answer. Slots the owners number but do not name are named by slot.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

int32_t Mvs_ScriptCallback43(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
