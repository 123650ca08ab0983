// A created team's exported block from save data or content exchange, imported into an empty
// created team of a writer-made league. A refusal must leave the roster untouched; an import
// must give a team whose list, line-up and names stay inside what the roster holds.
#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/standin.h"
#include "core/wstr.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Builds one league, the same each time, then moves team blocks in and out of it. Seeds exports
// teams 800 and 5 as sample blocks, and Run imports its input into team 801 and checks either that
// nothing changed or that the team is consistent. Both call LoadLeague first and end with
// Roster_Shutdown and StandIn_Reset, so no input sees what an earlier one did to the roster, and
// record pointers hold only between those calls.
void LoadLeague()
{
    StandIn_Reset();
    Roster_Init();
    ROSTER_WRITER league;
    RosterWriter_BuildCreatedTeams(&league);
    FUZZ_INPUT image = RosterWriter_WriteSnapshot(league.Write());
    FUZZ_CHECK(Roster_LoadSnapshot(image.data(), static_cast<uint32_t>(image.size()), 1), "the league does not load");
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    LoadLeague();
    for (uint32_t id : {800u, 5u}) {
        FUZZ_INPUT block(ROSTER_MAX_TEAM_BLOCK_SIZE);
        // The export returns the length it wrote, and cutting the block to it keeps the unused
        // rest of the maximum size out of the seed.
        block.resize(RosterTeam_ExportBlock(block.data(), ROSTER_MAX_TEAM_BLOCK_SIZE, Roster_FindTeamById(id, nullptr)));
        out->push_back(block);
    }
    Roster_Shutdown();
    StandIn_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    LoadLeague();
    const uint8_t* buffer = reinterpret_cast<const uint8_t*>(Roster_GetImage());
    // The import works on the live roster, so the whole image has to be copied first. A refusal is
    // then judged byte by byte over the full buffer, not just over team 801.
    std::vector<uint8_t> before(buffer, buffer + ROSTER_BUFFER_SIZE);
    TEAM_RECORD* target = Roster_FindTeamById(801, nullptr);

    FUZZ_INPUT input(data, data + size);
    if (!RosterTeam_ImportBlock(input.data(), size, target)) {
        FUZZ_CHECK(std::memcmp(before.data(), buffer, ROSTER_BUFFER_SIZE) == 0, "a refused block changed the roster");
    } else {
        // This comes before the loops because they index players[] up to playerCount.
        FUZZ_CHECK(target->playerCount <= TEAM_PLAYER_SLOTS, "the team lists more than it holds");
        FUZZ_CHECK(target->teamId == 801 && target->kind == TEAM_KIND_CREATED, "the target lost its id or kind");
        for (int32_t i = 0; i < target->playerCount; ++i) {
            const PLAYER_RECORD* p = target->players[i];
            FUZZ_CHECK(p != nullptr && Roster_GetPlayerIndex(p) >= 0, "a listed player is no roster player");
            // Comparing with the full pair demands both flags, where a plain non-zero test would
            // pass a player with just one of them.
            FUZZ_CHECK((p->flags & (PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE)) == (PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE),
                       "a listed player is not a used created-team slot");
            for (const char16_t* name : {p->lastName, p->firstName}) {
                if (name != nullptr) FUZZ_CHECK(Str_Length(name) < static_cast<int32_t>(PLAYER_NAME_CHARS), "a name runs past its buffer");
            }
        }
        for (const auto& group : target->lineup) {
            for (const PLAYER_RECORD* p : group) {
                // An empty slot counts as listed; any other must be the same pointer as one of the
                // first playerCount entries.
                bool listed = p == nullptr;
                for (int32_t i = 0; i < target->playerCount; ++i) listed = listed || target->players[i] == p;
                FUZZ_CHECK(listed, "a line-up slot names a player the team does not list");
            }
        }
        FUZZ_CHECK(target->arena == nullptr || Roster_GetRecord60Index(target->arena) >= 0, "the arena is no roster arena");
        for (const STAFF_RECORD* staff : target->staff) {
            FUZZ_CHECK(staff == nullptr || Roster_GetRecord68Index(staff) >= 0, "a staff slot is no roster staff record");
        }
        // The strict limits allow 15, 3 and 11 characters, which leaves one place for each
        // terminator.
        FUZZ_CHECK(Str_Length(target->name1) < 16 && Str_Length(target->name2) < 4 && Str_Length(target->name3) < 12,
                   "a team name runs past its buffer");
    }
    Roster_Shutdown();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"teamblock", Seeds, Run, 1u << 15};

}  // namespace

FUZZ_REGISTER(kTarget)
