/*
 * Keeps players' season statistics in a shared table of bit-packed records. A player's seasonSlots
 * hold record indices, one slot per season plus one for the playoffs, and g_stats lists the
 * indices nobody holds. A write through SeasonStats_SetField takes a record from that list on
 * first use, or takes one away from another player when the list is empty; reads go through
 * RecordOf and give 0 where no record exists. The split in g_stats chooses whether current-season
 * calls use the playoff slot or slot 0. SeasonStats_OnRosterLoaded or SeasonStats_LoadFreeList
 * must run once players and table are in place, because both work from them.
 */
#include "common/code/roster/seasonstats.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

enum : int32_t {
    MODE_FRANCHISE = 2,
    MODE_PLAYOFFS = 5,
    PHASE_EARLY_PLAYOFFS = 11,
    PHASE_PLAYOFFS = 13,
    RECORD_WORDS = 9,
};

// Decides how raw bits become a value: plain unsigned, sign-extended from 16 bits, 0 or 1, or a
// test whether a shared field holds one particular choice.
enum FIELD_KIND : uint8_t { KIND_VALUE, KIND_SIGNED, KIND_FLAG, KIND_CHOICE };

// One stored field: its word (0-8), lowest bit, width and kind; a choice field is the choice
// holding `choice`.
struct SEASON_FIELD {
    uint8_t word;
    uint8_t shift;
    uint8_t bits;
    uint8_t kind;
    uint8_t choice;
};

// The field id is the row number, so rows may not be reordered or removed: callers and stored
// records both depend on them. Rows with the same word, shift and width share their bits, as 23 to
// 25 do, and can never read 1 together.
const SEASON_FIELD kFields[SEASON_FIELD_IDS] = {
    // word shift bits kind choice
    {2, 0, 7, KIND_VALUE, 0},     // 0
    {2, 7, 7, KIND_VALUE, 0},     // 1
    {2, 14, 13, KIND_VALUE, 0},   // 2
    {3, 0, 12, KIND_VALUE, 0},    // 3
    {3, 12, 13, KIND_VALUE, 0},   // 4
    {6, 22, 10, KIND_VALUE, 0},   // 5
    {6, 0, 11, KIND_VALUE, 0},    // 6
    {5, 0, 11, KIND_VALUE, 0},    // 7
    {5, 11, 11, KIND_VALUE, 0},   // 8
    {5, 22, 10, KIND_VALUE, 0},   // 9
    {7, 0, 16, KIND_VALUE, 0},    // 10
    {4, 0, 11, KIND_VALUE, 0},    // 11
    {4, 11, 11, KIND_VALUE, 0},   // 12
    {4, 22, 10, KIND_VALUE, 0},   // 13
    {6, 11, 11, KIND_VALUE, 0},   // 14
    {7, 16, 15, KIND_VALUE, 0},   // 15
    {8, 0, 16, KIND_VALUE, 0},    // 16
    {8, 16, 16, KIND_SIGNED, 0},  // 17
    {2, 27, 1, KIND_FLAG, 0},     // 18
    {2, 28, 1, KIND_FLAG, 0},     // 19
    {2, 29, 1, KIND_FLAG, 0},     // 20
    {2, 30, 1, KIND_FLAG, 0},     // 21
    {2, 31, 1, KIND_FLAG, 0},     // 22
    {3, 25, 2, KIND_CHOICE, 1},   // 23: choice A
    {3, 25, 2, KIND_CHOICE, 2},   // 24
    {3, 25, 2, KIND_CHOICE, 3},   // 25
    {3, 27, 2, KIND_CHOICE, 1},   // 26: choice B
    {3, 27, 2, KIND_CHOICE, 2},   // 27
    {3, 29, 2, KIND_CHOICE, 1},   // 28: choice C
    {3, 29, 2, KIND_CHOICE, 2},   // 29
    {3, 31, 1, KIND_FLAG, 0},     // 30
    {7, 31, 1, KIND_FLAG, 0},     // 31
};
static_assert(sizeof(kFields) / sizeof(kFields[0]) == SEASON_FIELD_IDS);

// Per-season counter bytes of the player record: offsets and the bits each keeps.
struct COUNTER_BYTE {
    uint16_t offset;
    uint8_t keep;
};
// Offsets are bytes into PLAYER_RECORD, so a change to that layout must be carried over here. A
// keep of 0xE0 clears the low five bits and leaves the upper three, which belong to other data:
// 0xE3 becomes 0xE0. This group is cleared at each new season and whenever a player is cleared.
const COUNTER_BYTE kGroupA[14] = {
    {168, 0x80}, {169, 0x80}, {335, 0x80}, {166, 0xE0}, {170, 0xE0}, {171, 0xE0}, {172, 0xE0},
    {175, 0xE0}, {176, 0xE0}, {173, 0xC0}, {174, 0xC0}, {188, 0xC0}, {189, 0xC0}, {167, 0x00},
};
// Cleared only when a player is cleared outside the playoff split; a new season leaves these
// counters standing.
const COUNTER_BYTE kGroupB[14] = {
    {156, 0x80}, {157, 0x80}, {334, 0x80}, {158, 0xE0}, {159, 0xE0}, {160, 0xE0}, {161, 0xE0},
    {164, 0xE0}, {165, 0xE0}, {162, 0xC0}, {163, 0xC0}, {186, 0xC0}, {187, 0xC0}, {155, 0x00},
};
static_assert(sizeof(kGroupA) == sizeof(kGroupB));

// An index should be in entries exactly when its listed byte is 1. The byte makes the duplicate
// test a single lookup, so code that changes one must change the other.
struct SEASONSTATS_STATE {
    // Free record indices in entries[0 .. count - 1]; the rest -1.
    int16_t entries[SEASON_FREE_CAPACITY];
    int32_t count;
    // The smallest count since the list was last rebuilt or loaded, showing how near it came to
    // running out.
    int32_t lowWater;
    int32_t oldestSlot;
    uint8_t listed[SEASON_FREE_CAPACITY];  // 1 while the index is in the list
    int32_t split;
    // One level of memory only: a second switch before SeasonStats_RestoreSplit overwrites the
    // split saved by the first.
    int32_t previousSplit;
    uint8_t seen[SEASON_FREE_CAPACITY];  // scratch of a save form's check
};

SEASONSTATS_STATE g_stats = {{}, 0, 0, SEASON_SLOT_OLDEST, {}, 0, 0, {}};

uint32_t Word(const SEASON_STAT_RECORD* r, int32_t w)
{
    // Copying the bytes reads the word without an aliasing cast, whatever type the record declares
    // there.
    uint32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(r) + 4 * w, 4);
    return v;
}

void SetWord(SEASON_STAT_RECORD* r, int32_t w, uint32_t v)
{
    std::memcpy(reinterpret_cast<uint8_t*>(r) + 4 * w, &v, 4);
}

// Field 1 has 7 bits at shift 7: 0x7F << 7 gives 0x3F80. The width test avoids a 32-bit shift of a
// 32-bit value, which C++ leaves undefined.
uint32_t Mask(const SEASON_FIELD& f) { return (f.bits >= 32 ? 0xFFFFFFFFu : ((1u << f.bits) - 1u)) << f.shift; }

int32_t ReadField(const SEASON_STAT_RECORD* r, int32_t id)
{
    // These two ids are constants rather than stored fields and are answered before the range
    // check, which would otherwise turn an id outside the table into field 0.
    if (id == SEASON_FIELD_ZERO) return 0;
    if (id == SEASON_FIELD_MINUS_ONE) return -1;
    if (id < 0 || id >= SEASON_FIELD_IDS) id = 0;
    const SEASON_FIELD& f = kFields[id];
    uint32_t raw = (Word(r, f.word) & Mask(f)) >> f.shift;
    switch (f.kind) {
    // Field 17 stores -5 as 0xFFFB in the upper half of word 8; the cast to 16 bits brings back -5
    // instead of 65531.
    case KIND_SIGNED: return static_cast<int16_t>(raw);
    case KIND_CHOICE: return raw == f.choice ? 1 : 0;
    default: return static_cast<int32_t>(raw);
    }
}

void WriteField(SEASON_STAT_RECORD* r, int32_t id, int32_t value)
{
    // Unlike a read, a write with an unknown id does nothing, so it cannot land in field 0.
    if (id < 0 || id >= SEASON_FIELD_IDS) return;
    const SEASON_FIELD& f = kFields[id];
    uint32_t raw = static_cast<uint32_t>(value);
    if (f.kind == KIND_FLAG) raw = value != 0 ? 1u : 0u;
    // Setting one choice replaces the others: writing 1 to field 24 stores 2, and fields 23 and 25
    // then read 0. Writing 0 to any of the three empties the shared bits, whichever choice they
    // held.
    if (f.kind == KIND_CHOICE) raw = value != 0 ? f.choice : 0u;
    uint32_t mask = Mask(f);
    // The second mask cuts a value to the field's width so that it cannot spill into its
    // neighbours: 128 written to the 7-bit field 0 is stored as 0.
    SetWord(r, f.word, (Word(r, f.word) & ~mask) | ((raw << f.shift) & mask));
}

// Null covers a missing player, a slot out of range and a slot without a valid record, so callers
// need one test.
SEASON_STAT_RECORD* RecordOf(const PLAYER_RECORD* player, int32_t slot)
{
    if (player == nullptr || slot < 0 || slot >= SEASON_SLOTS) return nullptr;
    int32_t index = player->seasonSlots[slot];
    return SeasonStats_IsValidIndex(index) ? Roster_GetSeasonStat(index) : nullptr;
}

int32_t CurrentSlot()
{
    return g_stats.split == SEASON_SPLIT_PLAYOFFS ? int32_t(SEASON_SLOT_PLAYOFFS) : int32_t(SEASON_SLOT_CURRENT);
}

void ClearCounters(PLAYER_RECORD* player, const COUNTER_BYTE (&group)[14])
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(player);
    for (const COUNTER_BYTE& b : group) bytes[b.offset] &= b.keep;
}

bool InUse(const PLAYER_RECORD* p)
{
    return (p->flags & PLAYER_FLAG_IN_USE) != 0;
}

// The indices the list may hold: those of the table, as far as the list reaches.
int32_t ListableCount()
{
    int32_t n = Roster_GetSeasonStatCount();
    return n < SEASON_FREE_CAPACITY ? n : int32_t(SEASON_FREE_CAPACITY);
}

void Push(int32_t index)
{
    // Refuses -1, so freeing an empty slot is harmless, and refuses an index already listed, which
    // would otherwise be handed to two players.
    if (!SeasonStats_IsValidIndex(index) || index >= SEASON_FREE_CAPACITY || g_stats.listed[index]) return;
    if (g_stats.count >= SEASON_FREE_CAPACITY) return;
    g_stats.entries[g_stats.count++] = static_cast<int16_t>(index);
    g_stats.listed[index] = 1;
}

int32_t ListCount(const TEAM_RECORD* team)
{
    // Limits the stored count to the size of the players array, so a larger count cannot lead the
    // loops past its end.
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

// The list from the table and the players' slots.
void Rebuild()
{
    g_stats.split = SEASON_SPLIT_REGULAR;
    int32_t listable = ListableCount();
    // Marks every listable index free first; the pass over the players then strikes out those in
    // use. With 5 records and players holding 1 and 3, entries become 0, 2, 4, count is 3, and the
    // next allocation gives 4.
    for (int32_t i = 0; i < SEASON_FREE_CAPACITY; ++i) g_stats.listed[i] = i < listable ? 1 : 0;
    int32_t players = Roster_GetPlayerCount();
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (!InUse(p)) {
            // The playoff slot too: a slot not in use must not keep a record the list hands out.
            for (int16_t& slot : p->seasonSlots) slot = -1;
            continue;
        }
        for (int32_t s = 0; s < SEASON_SLOTS; ++s) {
            int32_t index = p->seasonSlots[s];
            // An index past the list's reach has no listed byte, so it is skipped here and never
            // enters the list.
            if (SeasonStats_IsValidIndex(index) && index < SEASON_FREE_CAPACITY) g_stats.listed[index] = 0;
        }
    }
    g_stats.count = 0;
    for (int32_t i = 0; i < SEASON_FREE_CAPACITY; ++i) {
        if (g_stats.listed[i]) g_stats.entries[g_stats.count++] = static_cast<int16_t>(i);
    }
    for (int32_t i = g_stats.count; i < SEASON_FREE_CAPACITY; ++i) g_stats.entries[i] = -1;
    g_stats.lowWater = g_stats.count;
    g_stats.oldestSlot = SEASON_SLOT_OLDEST;
}

}  // namespace

int32_t SeasonStats_GetField(int32_t slot, const PLAYER_RECORD* player, int32_t field)
{
    // The missing record is answered before the field id is looked at, so even
    // SEASON_FIELD_MINUS_ONE gives 0 for a player without one.
    const SEASON_STAT_RECORD* r = RecordOf(player, slot);
    return r != nullptr ? ReadField(r, field) : 0;
}

float RosterPlayer_GetSeasonStat(const PLAYER_RECORD* player, int32_t field, int32_t slot)
{
    // In the playoff split only slot 0 has an answer, taken from the playoff slot; earlier seasons
    // read as 0. Note that slot is the last argument here but the first in SeasonStats_GetField.
    if (g_stats.split == SEASON_SPLIT_PLAYOFFS) {
        return slot == 0 ? float(SeasonStats_GetField(SEASON_SLOT_PLAYOFFS, player, field)) : 0.0f;
    }
    return float(SeasonStats_GetField(slot, player, field));
}

float RosterPlayer_GetCurrentSeasonStat(const PLAYER_RECORD* player, int32_t field)
{
    return float(SeasonStats_GetField(CurrentSlot(), player, field));
}

float RosterPlayer_GetCareerStat(const PLAYER_RECORD* player, int32_t field)
{
    float sum = 0.0f;
    // Adds the season slots whatever the split, so the sum does not change when the split does.
    for (int32_t s = 0; s <= SEASON_SLOT_OLDEST; ++s) sum += float(SeasonStats_GetField(s, player, field));
    return sum;
}

float RosterTeam_SumCurrentSeasonStat(const TEAM_RECORD* team, int32_t field)
{
    float sum = 0.0f;
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        // Empty places in the team's list are skipped, not treated as its end.
        if (team->players[i] != nullptr) sum += RosterPlayer_GetCurrentSeasonStat(team->players[i], field);
    }
    return sum;
}

float RosterTeam_SumSeasonStat(const TEAM_RECORD* team, int32_t field, int32_t slot)
{
    float sum = 0.0f;
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] != nullptr) sum += RosterPlayer_GetSeasonStat(team->players[i], field, slot);
    }
    return sum;
}

int32_t SeasonStats_SetField(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t field, int32_t value)
{
    if (player == nullptr || field < 0 || field >= SEASON_FIELD_IDS) return 0;
    // Writes always go to the current split's slot; older seasons cannot be changed through this
    // function.
    const int32_t slot = CurrentSlot();
    if (!SeasonStats_IsValidIndex(player->seasonSlots[slot])) {
        int32_t index = SeasonStats_AllocRecord();
        // The slot is filled only after this test, so a failed allocation returns 0 with the
        // player unchanged.
        if (!SeasonStats_IsValidIndex(index)) return 0;
        player->seasonSlots[slot] = static_cast<int16_t>(index);
    }
    SEASON_STAT_RECORD* r = Roster_GetSeasonStat(player->seasonSlots[slot]);
    // The first team stays in refs[0] and a different one goes into refs[1]; a third team replaces
    // the second. A null team leaves both as they are.
    if (team != nullptr) {
        if (r->refs[0] == nullptr) r->refs[0] = team;
        else if (r->refs[0] != team) r->refs[1] = team;
    }
    WriteField(r, field, value);
    return 1;
}

int32_t SeasonStats_AddToField(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t field, int32_t delta)
{
    int32_t current = SeasonStats_GetField(CurrentSlot(), player, field);
    // The sum is formed unsigned so that it wraps instead of overflowing a signed integer. A
    // player without a record starts from 0, and the field's width still limits what is stored.
    return SeasonStats_SetField(player, team, field, static_cast<int32_t>(static_cast<uint32_t>(current) + delta));
}

void SeasonStats_ClearField(PLAYER_RECORD* player, int32_t field, int32_t slot)
{
    SEASON_STAT_RECORD* r = RecordOf(player, slot);
    if (r != nullptr) WriteField(r, field, 0);
}

void SeasonStats_ClearPlayer(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    ClearCounters(player, kGroupA);
    // During the playoffs only the playoff record is given up; the season records and the second
    // counter group stay.
    if (g_stats.split == SEASON_SPLIT_PLAYOFFS) {
        SeasonStats_FreeSlot(player, SEASON_SLOT_PLAYOFFS);
        return;
    }
    ClearCounters(player, kGroupB);
    for (int32_t s = 0; s <= SEASON_SLOT_OLDEST; ++s) SeasonStats_FreeSlot(player, s);
}

void SeasonStats_NewSeason()
{
    int32_t players = Roster_GetPlayerCount();
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (!InUse(p)) continue;
        ClearCounters(p, kGroupA);
        // Has to come before the shift: the oldest slot is about to be overwritten, and its record
        // would then be neither held nor listed.
        SeasonStats_FreeSlot(p, SEASON_SLOT_OLDEST);
        // Runs from the oldest slot down so that each value is copied before it is replaced. Only
        // indices move; the records stay in place.
        for (int32_t s = SEASON_SLOT_OLDEST; s > 0; --s) p->seasonSlots[s] = p->seasonSlots[s - 1];
        // Emptied without freeing, because slot 1 now holds that record. Freeing it here would
        // list a record still in use; keeping it would let the new season write into last season's
        // figures.
        p->seasonSlots[0] = -1;
        SeasonStats_FreeSlot(p, SEASON_SLOT_PLAYOFFS);
    }
    g_stats.oldestSlot = SEASON_SLOT_OLDEST;
}

void SeasonStats_OnRosterLoaded()
{
    Rebuild();
}

int32_t SeasonStats_AllocRecord()
{
    int32_t index = -1;
    // Takes from the end, so the index freed last is reused first. Entries outside the current
    // table are dropped on the way until a valid one turns up or the list is empty.
    while (g_stats.count > 0 && !SeasonStats_IsValidIndex(index)) {
        --g_stats.count;
        index = g_stats.entries[g_stats.count];
        g_stats.entries[g_stats.count] = -1;
        if (index >= 0 && index < SEASON_FREE_CAPACITY) g_stats.listed[index] = 0;
        if (g_stats.count < g_stats.lowWater) g_stats.lowWater = g_stats.count;
    }
    if (!SeasonStats_IsValidIndex(index)) return SeasonStats_StealRecord();
    // A listed record still holds its former owner's figures and teams, so it is zeroed before it
    // is handed out. A stolen record has already been zeroed by SeasonStats_TakeFromTeam.
    SeasonStats_ClearRecord(index);
    return index;
}

void SeasonStats_FreeSlot(PLAYER_RECORD* player, int32_t slot)
{
    if (player == nullptr || slot < 0 || slot >= SEASON_SLOTS) return;
    // The index is listed before the slot is emptied, since the slot is the only place that holds
    // it. The record's contents stay until it is next allocated.
    Push(player->seasonSlots[slot]);
    player->seasonSlots[slot] = -1;
}

void SeasonStats_ClearRecord(int32_t index)
{
    if (!SeasonStats_IsValidIndex(index)) return;
    std::memset(Roster_GetSeasonStat(index), 0, sizeof(SEASON_STAT_RECORD));
}

int32_t SeasonStats_IsValidIndex(int32_t index)
{
    return index >= 0 && index < Roster_GetSeasonStatCount() ? 1 : 0;
}

uint16_t SeasonStats_TakeFromTeam(TEAM_RECORD* team, int32_t slot)
{
    if (slot < 0 || slot >= SEASON_SLOTS) return 0xFFFFu;
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr || !SeasonStats_IsValidIndex(p->seasonSlots[slot])) continue;
        int32_t index = p->seasonSlots[slot];
        // The player loses the record before it is passed on, so two players never share one. It
        // goes straight to the new user without entering the free list.
        p->seasonSlots[slot] = -1;
        SeasonStats_ClearRecord(index);
        return static_cast<uint16_t>(index);
    }
    return 0xFFFFu;
}

int32_t SeasonStats_StealRecord()
{
    int32_t teams = GameMode_GetLeagueTeamCount();
    int32_t oldest = g_stats.oldestSlot < SEASON_SLOT_OLDEST ? g_stats.oldestSlot : int32_t(SEASON_SLOT_OLDEST);
    // Gives up the oldest seasons first and, within a season, goes through the other teams before
    // those of the user. Slot s - 1 is tried only when no league team has a record left in slot s.
    for (int32_t s = oldest; s >= 0; --s) {
        for (int32_t user = 0; user < 2; ++user) {
            for (int32_t t = 0; t < teams; ++t) {
                TEAM_RECORD* team = GameMode_GetTeam(t);
                if (team == nullptr || (GameMode_IsUserTeam(team) != 0) != (user != 0)) continue;
                // The cast turns the 0xFFFF of an unsuccessful search into -1, which the validity
                // test rejects.
                int32_t index = static_cast<int16_t>(SeasonStats_TakeFromTeam(team, s));
                if (SeasonStats_IsValidIndex(index)) return index;
            }
        }
    }
    return -1;
}

uint32_t SeasonStats_GetSaveSize()
{
    return SEASON_SAVE_SIZE;
}

uint32_t SeasonStats_SaveFreeList(void* destination, uint32_t capacity)
{
    // Checked before the first byte is written, so a buffer that is too small stays untouched.
    if (destination == nullptr || capacity < SEASON_SAVE_SIZE) return 0;
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t count = static_cast<uint32_t>(g_stats.count);
    std::memcpy(out, &count, 4);
    // The whole array is written, not just the listed part, so the size does not depend on the
    // count.
    std::memcpy(out + 4, g_stats.entries, sizeof(g_stats.entries));
    return SEASON_SAVE_SIZE;
}

int32_t SeasonStats_LoadFreeList(const void* source, uint32_t size)
{
    // Taken only when every listed entry is a record index of the table, listed once and held
    // by no player; otherwise the list is rebuilt from the roster.
    bool ok = source != nullptr && size >= SEASON_SAVE_SIZE;
    uint32_t count = 0;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    if (ok) {
        std::memcpy(&count, in, 4);
        // Bounds the count before it drives the loop and the later copy; an oversized one would
        // run past both the source and entries.
        ok = count <= uint32_t(SEASON_FREE_CAPACITY);
    }
    // The check marks this scratch array and leaves the live list alone until the form is
    // accepted.
    uint8_t* seen = g_stats.seen;
    if (ok) {
        std::memset(seen, 0, sizeof(g_stats.seen));
        int32_t listable = ListableCount();
        for (uint32_t i = 0; i < count && ok; ++i) {
            int16_t e;
            std::memcpy(&e, in + 4 + 2 * i, 2);
            // The range test comes first because e is then used as a subscript. A form listing 4
            // twice fails at the second 4.
            ok = e >= 0 && e < listable && !seen[e];
            if (ok) seen[e] = 1;
        }
        int32_t players = Roster_GetPlayerCount();
        for (int32_t i = 0; i < players && ok; ++i) {
            const PLAYER_RECORD* p = Roster_GetPlayer(i);
            if (!InUse(p)) continue;
            for (int32_t s = 0; s < SEASON_SLOTS && ok; ++s) {
                int32_t index = p->seasonSlots[s];
                // A record both listed and held would later be given to a second player while the
                // first still uses it, so one such case rejects the whole form.
                ok = !(SeasonStats_IsValidIndex(index) && index < SEASON_FREE_CAPACITY && seen[index]);
            }
        }
    }
    if (!ok) {
        // The list is usable even though 0 is returned. This path also sets the split to regular,
        // while an accepted form leaves the split as it was.
        Rebuild();
        return 0;
    }
    g_stats.count = static_cast<int32_t>(count);
    std::memcpy(g_stats.entries, in + 4, 2 * count);
    for (int32_t i = g_stats.count; i < SEASON_FREE_CAPACITY; ++i) g_stats.entries[i] = -1;
    // After the check, seen marks exactly the listed indices, so it can serve as the new listed
    // array unchanged.
    std::memcpy(g_stats.listed, seen, sizeof(g_stats.listed));
    g_stats.lowWater = g_stats.count;
    g_stats.oldestSlot = SEASON_SLOT_OLDEST;
    return 1;
}

int32_t SeasonStats_GetFreeCount()
{
    return g_stats.count;
}

int32_t SeasonStats_GetLowWaterMark()
{
    return g_stats.lowWater;
}

void SeasonStats_SetSplit(int32_t split)
{
    // Leaves the remembered split alone, so a later SeasonStats_RestoreSplit goes back to what an
    // earlier switch saved.
    g_stats.split = split;
}

int32_t SeasonStats_GetSplit()
{
    return g_stats.split;
}

void SeasonStats_BeginRegularSeason()
{
    g_stats.previousSplit = g_stats.split;
    g_stats.split = SEASON_SPLIT_REGULAR;
}

void SeasonStats_BeginPlayoffs()
{
    g_stats.previousSplit = g_stats.split;
    g_stats.split = SEASON_SPLIT_PLAYOFFS;
}

void SeasonStats_RestoreSplit()
{
    g_stats.split = g_stats.previousSplit;
}

void SeasonStats_SelectSplitForMode()
{
    // Saved even when the split turns out the same, so a restore after this call always returns to
    // the value held just before it.
    g_stats.previousSplit = g_stats.split;
    int32_t split = SEASON_SPLIT_REGULAR;
    switch (GameMode_GetType()) {
    case MODE_FRANCHISE: {
        int32_t phase = GameMode_GetPhase();
        split = phase == PHASE_PLAYOFFS || phase == PHASE_EARLY_PLAYOFFS ? int32_t(SEASON_SPLIT_PLAYOFFS)
                                                                         : int32_t(SEASON_SPLIT_REGULAR);
        break;
    }
    case MODE_PLAYOFFS: split = SEASON_SPLIT_PLAYOFFS; break;
    default: break;
    }
    g_stats.split = split;
}

void SeasonStats_SelectSplitForFranchise()
{
    // Only the early playoff phase of a franchise is passed on, and the call then yields the
    // playoff split. It returns at once because that function already saved the previous split;
    // saving again would lose it.
    if (GameMode_GetType() == MODE_FRANCHISE && GameMode_GetPhase() == PHASE_EARLY_PLAYOFFS) {
        SeasonStats_SelectSplitForMode();
        return;
    }
    g_stats.previousSplit = g_stats.split;
    g_stats.split = SEASON_SPLIT_REGULAR;
}
