// What director scripts read of the special events and the league's records book: the
// three-point shootout's stage and the dunk contest's status (global 38), the dunk contest's
// players, dunk slots, moves, props, timing and counters (global 40), and the records book's
// league-wide records by category (global 42).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct COURT_ACTOR;
struct DUNK_RESULT;

// The records book entry that column c of kinds 271 and 272 reads; -1 outside the 21 columns.
int32_t SpecialKinds_RecordsEntry(int32_t column);
// The round sweep of a contestant: over round r (or, with allRounds, every round up to the
// current one), 1 when every attempted slot is missed (made = 0) or made (made = 1).
int32_t SpecialKinds_RoundSweep(const COURT_ACTOR* contestant, int32_t round, int32_t made);
int32_t SpecialKinds_SweepToNow(const COURT_ACTOR* contestant, int32_t made);

const DIRVALUE_KIND_ENTRY* SpecialKinds_GetKindTables(uint32_t* count);

// Fills the court's special-event kinds slot.
void SpecialKinds_InstallQueries();
