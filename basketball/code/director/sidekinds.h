// The director's event, court and side kinds: the constant levels (kinds 10 to 12), the related
// events of types 6, 34 and the shot's kinds (106 to 108, 153 to 157), the two sides and a side's
// intensity changes (168, 237), the hand counters (171, 172), the dead-ball state (173), the
// distances from the ball to the inbound players and the referees (174 to 177), and a recent tip
// outcome (185).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

// The level of an intensity change: below -0.15 gives 0, below 0 gives 1, exactly 0 gives 2,
// below 0.15 gives 3, else 4.
int32_t SideKinds_ChangeLevel(float change);
const DIRVALUE_KIND_ENTRY* SideKinds_GetKindTables(uint32_t* count);
