// The season statistics free list from save data, loaded beside the roster it belongs to. An
// accepted list or a rebuilt one must hand out every free record once, never one outside the
// table and never one a player holds.
#include <cstring>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

namespace {

// The record count is the bound for every index and for the held table in Run.
const int32_t kRecords = 40;
const int32_t kPlayers = 6;

FUZZ_INPUT Roster()
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, kPlayers);
    for (int32_t i = 0; i < kPlayers; ++i) {
        PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        p->flags = static_cast<uint16_t>(i == 5 ? 0u : uint32_t(PLAYER_FLAG_IN_USE));  // the last slot is not in use
        for (int16_t& slot : p->seasonSlots) slot = -1;
        // Player i names records 3i and 3i + 1, so player 2 has 6 and 7 while 8 is left between
        // players. Free records are thus scattered among held ones and do not form one run.
        p->seasonSlots[0] = static_cast<int16_t>(3 * i);
        p->seasonSlots[22] = static_cast<int16_t>(3 * i + 1);
    }
    w.SetCount(ROSTER_TABLE_SEASON_STATS, kRecords);
    return RosterWriter_WriteSnapshot(w.Write());
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    StandIn_Reset();
    Roster_Init();
    FUZZ_INPUT roster = Roster();
    if (Roster_LoadSnapshot(roster.data(), static_cast<uint32_t>(roster.size()), 1)) {
        // Sized after the roster is loaded, because the list belongs to that roster's table.
        FUZZ_INPUT form(SeasonStats_GetSaveSize());
        SeasonStats_SaveFreeList(form.data(), static_cast<uint32_t>(form.size()));
        out->push_back(form);
        // Taking seven records first makes the second seed differ from the list of a freshly
        // loaded roster. The first seed was copied into the output, so reusing the buffer leaves
        // it alone.
        for (int32_t i = 0; i < 7; ++i) SeasonStats_AllocRecord();
        SeasonStats_SaveFreeList(form.data(), static_cast<uint32_t>(form.size()));
        out->push_back(form);
    }
    Roster_Shutdown();
    StandIn_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    Roster_Init();
    // Built and loaded again for each input, since the allocations below use up the free list.
    FUZZ_INPUT roster = Roster();
    FUZZ_CHECK(Roster_LoadSnapshot(roster.data(), static_cast<uint32_t>(roster.size()), 1), "the roster does not load");

    int32_t accepted = SeasonStats_LoadFreeList(data, size);
    // The count is checked whether the list was accepted or not, as a rebuilt list must keep the
    // same bounds.
    int32_t count = SeasonStats_GetFreeCount();
    FUZZ_CHECK(count >= 0 && count <= kRecords, "a free count of %d", count);
    if (accepted) {
        FUZZ_INPUT saved(SeasonStats_GetSaveSize());
        SeasonStats_SaveFreeList(saved.data(), static_cast<uint32_t>(saved.size()));
        // Compares four leading bytes and two for each free record: a count of 5 gives 14 bytes.
        // Anything after that is not compared.
        FUZZ_CHECK(std::memcmp(saved.data(), data, 4 + 2 * static_cast<uint32_t>(count)) == 0,
                   "an accepted list does not save back as it came");
    }
    std::vector<uint8_t> held(kRecords, 0);
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        const PLAYER_RECORD* p = Roster_GetPlayer(i);
        for (int16_t slot : p->seasonSlots) {
            // Empty slots hold -1, and the range test keeps every other stray value from indexing
            // outside the table.
            if (slot >= 0 && slot < kRecords) held[slot] = 1;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = SeasonStats_AllocRecord();
        FUZZ_CHECK(index >= 0 && index < kRecords, "record %d handed out", index);
        FUZZ_CHECK(!held[index], "record %d handed out twice or while held", index);
        // Marking a record as held once it is handed out lets one table catch both faults: a
        // record a player has and a record given twice.
        held[index] = 1;
    }
    // Exactly the reported number was taken, so anything left means the count and the list
    // disagree.
    FUZZ_CHECK(SeasonStats_GetFreeCount() == 0, "records left after the count");
    Roster_Shutdown();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"seasonfree", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
