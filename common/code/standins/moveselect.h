// Stand-ins: the move selection.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The move selection's behaviour block cleared at the behaviour init.
void MoveSelect_ClearBehaviourBlock();
