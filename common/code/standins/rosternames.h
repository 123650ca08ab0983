// Stand-ins: the roster's two name lists (first and last names) that the name keyboard offers.
#pragma once

#include <cstdint>

// An entry: its name and a word that is 0xFFFF for a free entry.
struct ROSTER_NAME_ENTRY {
    const char16_t* name;
    uint16_t id;
    uint16_t reserved;
};

int32_t RosterNames_GetCount1();
const ROSTER_NAME_ENTRY* RosterNames_GetEntry1(int32_t index);  // null outside 0 .. count - 1
int32_t RosterNames_GetCount2();
const ROSTER_NAME_ENTRY* RosterNames_GetEntry2(int32_t index);

// Tests: the entries of list 1 or 2 (empty at first; the table is the caller's).
void RosterNamesStandIn_Set(int32_t list, const ROSTER_NAME_ENTRY* entries, int32_t count);
