// The director's venue and credit kinds: the game's arena (kind 170, with the vector kind 169 no
// column yields) and the latest credit of a follow-up event 210 (kind 178).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

const DIRVALUE_KIND_ENTRY* VenueKinds_GetKindTables(uint32_t* count);
