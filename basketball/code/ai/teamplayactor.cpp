/*
 * Keeps a fixed table of small per-player records, found by actor pointer, beside steal and block
 * counters for the two sides. Setters claim a free record on a player's first use, while getters
 * only search and answer 0 for a player without one, so asking never uses up the table. A record
 * stays claimed until that player's state is reset or the whole table is cleared.
 */
#include "basketball/code/ai/teamplayactor.h"

#include <cstring>

#include "basketball/code/ai/teamai.h"
#include "common/code/animation/actor.h"

namespace {

// Players and bench players of both sides, with room for the special modes' extra people.
constexpr int32_t kRecords = 32;

// The pointer is only a key compared by address: it is neither owned nor followed here. Reset the
// player's state before his address serves another actor, or the newcomer inherits the record.
struct TEAMPLAY_ACTOR_RECORD {
    const COURT_ACTOR* actor;  // null: free
    int32_t mode;
    float time;
    uint32_t flags;
};

struct TEAMPLAY_ACTORS {
    TEAMPLAY_ACTOR_RECORD records[kRecords];
    int32_t steals[2];
    int32_t blocks[2];
};

TEAMPLAY_ACTORS g_actors;

const TEAMPLAY_ACTOR_RECORD* Find(const COURT_ACTOR* actor)
{
    // Free records hold null, so without this test a search for null would return a free one as a
    // match.
    if (actor == nullptr) return nullptr;
    for (const TEAMPLAY_ACTOR_RECORD& r : g_actors.records)
        if (r.actor == actor) return &r;
    return nullptr;
}

// The player's record, taken from the free ones on first use; null when the table is full.
TEAMPLAY_ACTOR_RECORD* Take(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    // Search the whole table before claiming: a free record may lie ahead of the player's own, and
    // taking it would leave him with two.
    if (const TEAMPLAY_ACTOR_RECORD* r = Find(actor)) return const_cast<TEAMPLAY_ACTOR_RECORD*>(r);
    for (TEAMPLAY_ACTOR_RECORD& r : g_actors.records) {
        if (r.actor != nullptr) continue;
        r = TEAMPLAY_ACTOR_RECORD{actor, 0, 0.0f, 0};
        return &r;
    }
    // With all 32 records claimed, the setters drop their value silently and the getters keep
    // answering 0 for this player.
    return nullptr;
}

// Gives an index that fits the two-entry counters, or -1, which every caller tests before touching
// them.
int32_t SideIndex(const TEAM_AI_RECORD* side)
{
    if (side == nullptr) return -1;
    return side->sideIndex == 0 || side->sideIndex == 1 ? side->sideIndex : -1;
}

}  // namespace

// All-zero bytes are the empty state: null actors mark every record free and the counts start at
// 0.
void TeamPlayActors_Reset() { std::memset(static_cast<void*>(&g_actors), 0, sizeof(g_actors)); }

// Clears the key along with the values, so the record returns to the free ones and the next setter
// may place the player elsewhere in the table.
void TeamPlay_ResetActorState(COURT_ACTOR* actor)
{
    for (TEAMPLAY_ACTOR_RECORD& r : g_actors.records)
        if (r.actor == actor) r = TEAMPLAY_ACTOR_RECORD{};
}

void TeamPlay_SetActorMode(COURT_ACTOR* actor, int32_t mode)
{
    if (TEAMPLAY_ACTOR_RECORD* r = Take(actor)) r->mode = mode;
}

int32_t TeamPlay_GetActorMode(const COURT_ACTOR* actor)
{
    const TEAMPLAY_ACTOR_RECORD* r = Find(actor);
    return r != nullptr ? r->mode : 0;
}

float TeamPlay_GetActorTime(const COURT_ACTOR* actor)
{
    const TEAMPLAY_ACTOR_RECORD* r = Find(actor);
    return r != nullptr ? r->time : 0.0f;
}

void TeamPlay_SetActorTime(COURT_ACTOR* actor, float time)
{
    if (TEAMPLAY_ACTOR_RECORD* r = Take(actor)) r->time = time;
}

// Bits only accumulate: 0x4 followed by 0x100 leaves 0x104. They go away only with the whole
// record.
void TeamPlay_SetActorFlags(COURT_ACTOR* actor, uint32_t bits)
{
    if (TEAMPLAY_ACTOR_RECORD* r = Take(actor)) r->flags |= bits;
}

uint32_t TeamPlay_GetActorFlags(const COURT_ACTOR* actor)
{
    const TEAMPLAY_ACTOR_RECORD* r = Find(actor);
    return r != nullptr ? r->flags : 0u;
}

void TeamPlay_AddSteal(TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    if (i >= 0) ++g_actors.steals[i];
}

void TeamPlay_AddBlock(TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    if (i >= 0) ++g_actors.blocks[i];
}

void TeamPlay_RemoveBlock(TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    if (i >= 0 && g_actors.blocks[i] > 0) --g_actors.blocks[i];
}

int32_t TeamPlay_GetSteals(const TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    return i >= 0 ? g_actors.steals[i] : 0;
}

int32_t TeamPlay_GetBlocks(const TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    return i >= 0 ? g_actors.blocks[i] : 0;
}
