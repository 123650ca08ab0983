/*
 * Serves two name tables supplied by a test, and logs nothing. The tables are borrowed, not
 * copied, so they must outlive their use here.
 */
#include "common/code/standins/rosternames.h"

namespace {

struct NAME_LIST {
    const ROSTER_NAME_ENTRY* entries = nullptr;
    int32_t count = 0;
};

NAME_LIST g_lists[2];

const ROSTER_NAME_ENTRY* Entry(const NAME_LIST& l, int32_t index) {
    return index >= 0 && index < l.count ? &l.entries[index] : nullptr;
}

}  // namespace

int32_t RosterNames_GetCount1() { return g_lists[0].count; }
const ROSTER_NAME_ENTRY* RosterNames_GetEntry1(int32_t index) { return Entry(g_lists[0], index); }
int32_t RosterNames_GetCount2() { return g_lists[1].count; }
const ROSTER_NAME_ENTRY* RosterNames_GetEntry2(int32_t index) { return Entry(g_lists[1], index); }

void RosterNamesStandIn_Set(int32_t list, const ROSTER_NAME_ENTRY* entries, int32_t count) {
    if (list != 1 && list != 2) return;
    // Lists 1 and 2 go to slots 0 and 1. A null table or a count below 1 is stored as count 0, so
    // Entry returns null before it could index a null table.
    g_lists[list - 1] = NAME_LIST{entries, entries != nullptr && count > 0 ? count : 0};
}
