/*
 * Works on the loaded roster image in place: it hands out pool entries, main-table slots,
 * edited-name entries and string space without allocating memory. The pool and the edited names
 * are arrays of pointers kept packed at the front, so removals close the gap and searches may stop
 * at the used count. Slot queries instead walk the main player table and choose records by their
 * flags. The string area is a bump allocator whose single moving mark is stringNext. Most Roster_
 * calls fetch the current image anew and answer 0 or null when it is absent, while the Image_
 * calls take the image from the caller.
 */
#include "common/code/roster/rosterpool.h"

#include "common/code/roster/playerrec.h"
#include "core/memops.h"
#include "core/wstr.h"

namespace {

// Null stands for an absent image as well as an empty pool table. PoolCount turns that null into
// 0, which is why callers can loop without testing the pool themselves.
ROSTER_POOL_BLOCK* PoolOf(const ROSTER_IMAGE* image)
{
    if (image == nullptr || image->tables[ROSTER_TABLE_POOL].count < 1) return nullptr;
    return reinterpret_cast<ROSTER_POOL_BLOCK*>(image->tables[ROSTER_TABLE_POOL].first);
}

ROSTER_POOL_BLOCK* Pool()
{
    return PoolOf(Roster_GetImage());
}

// Clamps the stored count to 0..ROSTER_POOL_CAPACITY so that a bad value in the image cannot drive
// an index outside players: -3 reads as 0, 1200 as 1000.
int32_t PoolCount(const ROSTER_POOL_BLOCK* pool)
{
    if (pool == nullptr) return 0;
    int32_t c = pool->count;
    return c < 0 ? 0 : (c > static_cast<int32_t>(ROSTER_POOL_CAPACITY) ? static_cast<int32_t>(ROSTER_POOL_CAPACITY) : c);
}

bool PositionMatches(const PLAYER_RECORD* p, uint32_t position)
{
    return position == POOL_ANY_POSITION || p->position == position;
}

// Needs a valid index below the count, which both callers establish first. The order of the
// remaining players is kept: with 4 entries and i = 1, entries 2 and 3 move to 1 and 2, entry 3
// becomes null and the count 3.
void RemoveAt(ROSTER_POOL_BLOCK* pool, int32_t i)
{
    int32_t count = PoolCount(pool);
    for (int32_t k = i; k + 1 < count; ++k) pool->players[k] = pool->players[k + 1];
    pool->players[count - 1] = nullptr;
    pool->count = count - 1;
}

// The n-th record of the main table whose flags hold all of `need` and none of `without`;
// with n < 0 the number of them.
PLAYER_RECORD* NthSlot(uint16_t need, uint16_t without, int32_t n, int32_t* count)
{
    int32_t seen = 0;
    int32_t total = Roster_GetPlayerCount();
    for (int32_t i = 0; i < total; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if ((p->flags & need) != need || (p->flags & without) != 0) continue;
        // A negative n never equals seen, so the walk then reaches the end of the table and the
        // total is reported. When a record is found, count is left unwritten.
        if (seen == n) return p;
        ++seen;
    }
    if (count != nullptr) *count = seen;
    return nullptr;
}

int32_t CountSlots(uint16_t need, uint16_t without)
{
    int32_t count = 0;
    NthSlot(need, without, -1, &count);
    return count;
}

ROSTER_TABLE_DESC* EditedNames()
{
    ROSTER_IMAGE* image = Roster_GetImage();
    return image != nullptr ? &image->tables[ROSTER_TABLE_EDITED_NAMES] : nullptr;
}

// Does not test for a missing image; callers must have found the table, or a non-zero used count,
// beforehand.
char16_t** EditedEntry(int32_t i)
{
    return reinterpret_cast<char16_t**>(EditedNames()->first) + i;
}

}  // namespace

int32_t Roster_GetPoolCount()
{
    return PoolCount(Pool());
}

PLAYER_RECORD* Roster_GetPoolPlayer(int32_t index)
{
    return Image_GetPoolPlayer(Roster_GetImage(), index);
}

int32_t Roster_CountPoolAtPosition(uint32_t position)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    int32_t count = PoolCount(pool), n = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Null entries are passed over, so even for POOL_ANY_POSITION the result can be lower than
        // Roster_GetPoolCount.
        if (pool->players[i] != nullptr && PositionMatches(pool->players[i], position)) ++n;
    }
    return n;
}

// Here n counts matching players only and is not a pool index. If the pool holds positions 2, 0,
// 2, then n = 1 with position 2 answers the entry at index 2.
PLAYER_RECORD* Roster_FindPoolPlayer(int32_t n, uint32_t position)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    int32_t count = PoolCount(pool), seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = pool->players[i];
        if (p == nullptr || !PositionMatches(p, position)) continue;
        if (seen == n) return p;
        ++seen;
    }
    return nullptr;
}

// Appends at the end, and answers 0 when the pool is missing or full. Duplicates are not looked
// for: a player added twice has two entries, of which Roster_RemovePoolPlayer takes out the first.
int32_t Roster_AddPoolPlayer(PLAYER_RECORD* player)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    if (pool == nullptr) return 0;
    int32_t count = PoolCount(pool);
    if (count >= static_cast<int32_t>(ROSTER_POOL_CAPACITY)) return 0;
    pool->players[count] = player;
    pool->count = count + 1;
    return 1;
}

int32_t Roster_RemovePoolPlayer(const PLAYER_RECORD* player)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    int32_t count = PoolCount(pool);
    for (int32_t i = 0; i < count; ++i) {
        if (pool->players[i] == player) {
            RemoveAt(pool, i);
            return 1;
        }
    }
    return 0;
}

int32_t Roster_RemovePoolPlayerAt(int32_t index)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    if (index < 0 || index >= PoolCount(pool)) return 0;
    RemoveAt(pool, index);
    return 1;
}

int32_t Roster_SwapPoolPlayers(int32_t i, int32_t j)
{
    // Index 0 is a pool position like any other: the pool screens move the first player too.
    ROSTER_POOL_BLOCK* pool = Pool();
    int32_t count = PoolCount(pool);
    if (i < 0 || j < 0 || i >= count || j >= count) return 0;
    PLAYER_RECORD* p = pool->players[i];
    pool->players[i] = pool->players[j];
    pool->players[j] = p;
    return 1;
}

int32_t Roster_IsInPool(const PLAYER_RECORD* player)
{
    ROSTER_POOL_BLOCK* pool = Pool();
    int32_t count = PoolCount(pool);
    for (int32_t i = 0; i < count; ++i) {
        if (pool->players[i] == player) return 1;
    }
    return 0;
}

int32_t Image_GetPoolCount(const ROSTER_IMAGE* image)
{
    return PoolCount(PoolOf(image));
}

PLAYER_RECORD* Image_GetPoolPlayer(const ROSTER_IMAGE* image, int32_t index)
{
    ROSTER_POOL_BLOCK* pool = PoolOf(image);
    if (index < 0 || index >= PoolCount(pool)) return nullptr;
    return pool->players[index];
}

int32_t RosterTeam_AddOrPool(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr) return 0;
    // The limit is below the record's TEAM_PLAYER_SLOTS: the fifteenth player goes to index 14,
    // and the next one goes to the pool. Only the list and its count change; the player's own team
    // field is not written.
    if (team->playerCount < TEAM_LIST_LIMIT) {
        int32_t index = team->playerCount;
        team->players[index] = player;
        team->playerCount = static_cast<uint8_t>(index + 1);
        return index;
    }
    return Roster_AddPoolPlayer(player);
}

int32_t Roster_CountCreatedSlots()
{
    return CountSlots(PLAYER_FLAG_CREATED, 0);
}

int32_t Roster_CountUsedCreatedSlots()
{
    return CountSlots(PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE, 0);
}

int32_t Roster_CountFreeCreatedSlots()
{
    return CountSlots(PLAYER_FLAG_CREATED, PLAYER_FLAG_IN_USE);
}

PLAYER_RECORD* Roster_GetNthCreatedSlot(int32_t n)
{
    return n < 0 ? nullptr : NthSlot(PLAYER_FLAG_CREATED, 0, n, nullptr);
}

PLAYER_RECORD* Roster_GetNthUsedCreatedPlayer(int32_t n)
{
    return n < 0 ? nullptr : NthSlot(PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE, 0, n, nullptr);
}

// The inverse of Roster_GetNthCreatedSlot, counting used and free slots alike. With created
// records at table indices 4, 9 and 12, the one at 9 has ordinal 1. Records are compared by
// address, so a copy of a player outside the table gives -1.
int32_t Roster_GetCreatedOrdinal(const PLAYER_RECORD* player)
{
    if (player == nullptr || (player->flags & PLAYER_FLAG_CREATED) == 0) return -1;
    int32_t total = Roster_GetPlayerCount(), ordinal = 0;
    for (int32_t i = 0; i < total; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if ((p->flags & PLAYER_FLAG_CREATED) == 0) continue;
        if (p == player) return ordinal;
        ++ordinal;
    }
    return -1;
}

PLAYER_RECORD* Roster_FindFreeCreatedSlot()
{
    return NthSlot(PLAYER_FLAG_CREATED, PLAYER_FLAG_IN_USE, 0, nullptr);
}

int32_t Roster_CountTeamPlayerSlots()
{
    return CountSlots(PLAYER_FLAG_TEAM_SLOT, 0);
}

int32_t Roster_CountUsedTeamPlayerSlots()
{
    return CountSlots(PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE, 0);
}

int32_t Roster_CountFreeTeamPlayerSlots()
{
    return CountSlots(PLAYER_FLAG_TEAM_SLOT, PLAYER_FLAG_IN_USE);
}

PLAYER_RECORD* Roster_GetNthTeamPlayerSlot(int32_t n)
{
    return n < 0 ? nullptr : NthSlot(PLAYER_FLAG_TEAM_SLOT, 0, n, nullptr);
}

PLAYER_RECORD* Roster_GetNthUsedTeamPlayer(int32_t n)
{
    return n < 0 ? nullptr : NthSlot(PLAYER_FLAG_TEAM_SLOT | PLAYER_FLAG_IN_USE, 0, n, nullptr);
}

PLAYER_RECORD* Roster_FindFreeTeamPlayerSlot()
{
    return NthSlot(PLAYER_FLAG_TEAM_SLOT, PLAYER_FLAG_IN_USE, 0, nullptr);
}

// The flag that marks the kind of slot stays set, so the free-slot searches can find the record
// again. The rest of the record, and any team or pool entry pointing to it, is left alone.
void PlayerRec_ReleaseSlot(PLAYER_RECORD* player)
{
    player->flags &= static_cast<uint16_t>(~(PLAYER_FLAG_IN_USE | PLAYER_FLAG_RELEASE_9));
    player->word120 &= ~(1u << 2);
}

PLAYER_RECORD* PlayerRec_ClearEditMark(PLAYER_RECORD* player)
{
    player->word120 &= ~(1u << 2);
    return player;
}

// ---------------------------------------------------------------------------------------------
// Edited-name list

int32_t Roster_CountEditedNames()
{
    ROSTER_TABLE_DESC* t = EditedNames();
    if (t == nullptr || t->count < 1) return 0;
    for (int32_t i = 0; i < t->count; ++i) {
        // The table's count is its capacity; the first null entry ends the used part. A gap would
        // therefore hide every name after it.
        if (*EditedEntry(i) == nullptr) return i;
    }
    return t->count;
}

// Stores the pointer itself, not a copy, so the text must outlive its entry. With no null entry
// left the name is silently not added.
void Roster_AddEditedName(char16_t* name)
{
    ROSTER_TABLE_DESC* t = EditedNames();
    if (t == nullptr) return;
    for (int32_t i = 0; i < t->count; ++i) {
        if (*EditedEntry(i) == nullptr) {
            *EditedEntry(i) = name;
            return;
        }
    }
}

void Roster_RemoveEditedName(const char16_t* name)
{
    int32_t count = Roster_CountEditedNames();
    for (int32_t i = 0; i < count; ++i) {
        if (Str_Equal(*EditedEntry(i), name)) {
            // Closing the gap keeps the used entries contiguous, as Roster_CountEditedNames
            // requires.
            for (int32_t k = i; k + 1 < count; ++k) *EditedEntry(k) = *EditedEntry(k + 1);
            *EditedEntry(count - 1) = nullptr;
            return;
        }
    }
}

int32_t Roster_ClearEditedNames()
{
    int32_t count = Roster_CountEditedNames();
    for (int32_t i = 0; i < count; ++i) *EditedEntry(i) = nullptr;
    return count;
}

// Answers the table's full entry count, null entries included, unlike Roster_CountEditedNames. The
// image must not be null.
int32_t Image_GetEditedNameCount(const ROSTER_IMAGE* image)
{
    return image->tables[ROSTER_TABLE_EDITED_NAMES].count;
}

char16_t** Image_GetEditedNameSlot(const ROSTER_IMAGE* image, int32_t index)
{
    return reinterpret_cast<char16_t**>(image->tables[ROSTER_TABLE_EDITED_NAMES].first) + index;
}

// ---------------------------------------------------------------------------------------------
// String area

char16_t* RosterStrings_Alloc(const char16_t* text, int32_t chars)
{
    ROSTER_IMAGE* image = Roster_GetImage();
    if (image == nullptr || image->stringNext == nullptr || chars < 1) return nullptr;
    // Kept below the end: the area is never filled to its last character.
    if (chars >= image->stringEnd - image->stringNext) return nullptr;
    char16_t* copy = image->stringNext;
    Str_CopyBounded(copy, text, chars);
    // Advances by the requested room, not by the text's length, so a later release must give back
    // the same number.
    image->stringNext += chars;
    return copy;
}

// Tests the whole area, including the part not yet handed out.
int32_t RosterStrings_Contains(const void* address)
{
    ROSTER_IMAGE* image = Roster_GetImage();
    if (image == nullptr || image->stringStart == nullptr) return 0;
    const char16_t* p = static_cast<const char16_t*>(address);
    return p >= image->stringStart && p < image->stringEnd ? 1 : 0;
}

int32_t RosterStrings_IsNextFree(const void* address)
{
    ROSTER_IMAGE* image = Roster_GetImage();
    return image != nullptr && image->stringNext != nullptr && address == image->stringNext ? 1 : 0;
}

char16_t* RosterStrings_GetStart()
{
    ROSTER_IMAGE* image = Roster_GetImage();
    return image != nullptr ? image->stringStart : nullptr;
}

void RosterStrings_Release(int32_t chars)
{
    ROSTER_IMAGE* image = Roster_GetImage();
    if (image == nullptr || image->stringNext == nullptr || chars < 0) return;
    int32_t used = static_cast<int32_t>(image->stringNext - image->stringStart);
    // Works like a stack, so only the latest allocations can be given back. With 30 characters
    // used, releasing 50 moves the mark back by 30, to the start.
    image->stringNext -= chars < used ? chars : used;
}

// The largest request RosterStrings_Alloc accepts is one less than this.
int32_t RosterStrings_GetFreeChars()
{
    ROSTER_IMAGE* image = Roster_GetImage();
    if (image == nullptr || image->stringNext == nullptr) return 0;
    return static_cast<int32_t>(image->stringEnd - image->stringNext);
}
