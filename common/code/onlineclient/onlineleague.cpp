/*
 * Keeps a fixed-size, in-memory store of leagues, each with teams, games, settings and per-team
 * sub-entries, and updates it from descriptions and binary event messages. OnlineLeague_AllocStore
 * must run first: it sets the run-time limits and ties each record to its tables, and
 * OnlineLeague_Store refuses work until then. A league is normally entered with
 * OnlineLeague_Store, after which teams, settings and games are filled in by handle.
 * OnlineLeague_ApplyEvent decodes a message, changes the league it names and then tells the
 * registered callback. Nearly every entry point goes through OnlineLeague_Find, and the data lives
 * in two globals, g_store and g_tables.
 */
#include "common/code/onlineclient/onlineleague.h"

#include <cstring>

#include "common/code/onlineclient/leagueservice.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"

namespace {

// Run-time limits, chosen in OnlineLeague_AllocStore and clamped to the compile-time table sizes.
// Code that adds entries tests these, not the array sizes, so a limit above its table's size would
// let writes run past the row.
struct CAPACITY {
    int32_t teams;
    int32_t games;
    int32_t settings;
    int32_t subEntries;
};

// Fixed tables sized for the largest store; a league's share is carved at reset.
struct TABLES {
    // The first index is a table set, not a league slot. The two match after a reset, but
    // OnlineLeague_Remove can leave a record using another slot's set, so reach the tables through
    // the record's pointers.
    ONLINE_LEAGUE_GAME games[ONLINE_LEAGUE_SLOTS][ONLINE_LEAGUE_MAX_GAMES];
    ONLINE_LEAGUE_TEAM teams[ONLINE_LEAGUE_SLOTS][ONLINE_LEAGUE_MAX_TEAMS];
    ONLINE_LEAGUE_SUB_ENTRY subEntries[ONLINE_LEAGUE_SLOTS][ONLINE_LEAGUE_MAX_TEAMS][ONLINE_LEAGUE_MAX_SUB_ENTRIES];
    ONLINE_LEAGUE_SETTING settings[ONLINE_LEAGUE_SLOTS][ONLINE_LEAGUE_MAX_SETTINGS];
};

struct STORE {
    // Listed leagues fill the front without gaps, from 0 to count - 1. The slot at
    // ONLINE_LEAGUE_BROWSED is handled apart and is not included in count.
    ONLINE_LEAGUE leagues[ONLINE_LEAGUE_SLOTS];
    int32_t count;
    int32_t listStatus;
    int32_t allocated;
    // Only tested for null here and never dereferenced. While it is set, an unknown league goes to
    // the browsed slot instead of the list.
    const void* browsing;
    CAPACITY capacity;
    // Counts what was turned away for lack of room. A reset of the store sets these back to zero.
    ONLINE_LEAGUE_DROPS drops;
    void (*eventCallback)(const ONLINE_LEAGUE_EVENT* event);
};

TABLES g_tables;
// The records start with null table pointers; they become usable when OnlineLeague_ResetStore
// carves them.
STORE g_store = {{}, 0, ONLINE_LEAGUE_LIST_EMPTY, 0, nullptr, {}, {}, nullptr};

const char16_t kNoUser[] = u"[NoUser]";

int32_t Clamp(int32_t value, int32_t high) { return value < 0 ? 0 : (value > high ? high : value); }

// Copies at most units - 1 characters and always terminates, so with units 4 the text "abcde"
// becomes "abc". A null source gives an empty string. The terminator is written even when nothing
// is copied, so units must be at least 1.
void CopyText(char16_t* to, const char16_t* from, uint32_t units)
{
    uint32_t i = 0;
    for (; from != nullptr && i + 1 < units && from[i] != 0; ++i) to[i] = from[i];
    to[i] = 0;
}

// Points a slot at its own tables, or at another slot's after a move.
void Carve(ONLINE_LEAGUE* l, int32_t tables)
{
    // Only pointers are set; counts and contents stay as they are. The team loop covers the full
    // table, not just the used slots, because AppendTeam expects an unused slot to have its
    // sub-entry array already.
    l->games = g_tables.games[tables];
    l->teams = g_tables.teams[tables];
    l->settings = g_tables.settings[tables];
    for (int32_t t = 0; t < ONLINE_LEAGUE_MAX_TEAMS; ++t) l->teams[t].subEntries = g_tables.subEntries[tables][t];
}

// Recovers the table set from the record's games pointer. A pointer to the start of row 2 lies 2 *
// ONLINE_LEAGUE_MAX_GAMES entries in, which divides back to 2. The pointer must not be null and
// must point into g_tables.
int32_t TablesOf(const ONLINE_LEAGUE* l) { return static_cast<int32_t>(l->games - g_tables.games[0]) / ONLINE_LEAGUE_MAX_GAMES; }

// Empties a record and its tables; the table pointers stay.
void ClearRecord(ONLINE_LEAGUE* l)
{
    ONLINE_LEAGUE_GAME* games = l->games;
    ONLINE_LEAGUE_TEAM* teams = l->teams;
    ONLINE_LEAGUE_SETTING* settings = l->settings;
    // The set is worked out before the record is wiped, since it comes from the games pointer. A
    // record that was never carved, or was zeroed by OnlineLeague_FreeStore, has a null pointer
    // and no tables to clear.
    const int32_t tables = games != nullptr ? TablesOf(l) : -1;
    std::memset(static_cast<void*>(l), 0, sizeof *l);
    l->games = games;
    l->teams = teams;
    l->settings = settings;
    if (tables < 0) return;
    std::memset(static_cast<void*>(g_tables.games[tables]), 0, sizeof g_tables.games[tables]);
    std::memset(static_cast<void*>(g_tables.teams[tables]), 0, sizeof g_tables.teams[tables]);
    std::memset(static_cast<void*>(g_tables.subEntries[tables]), 0, sizeof g_tables.subEntries[tables]);
    std::memset(static_cast<void*>(g_tables.settings[tables]), 0, sizeof g_tables.settings[tables]);
    // Wiping the team table also wiped each team's subEntries pointer, so they are set again. This
    // also restores the plain slot order that RemoveTeamAt may have changed.
    Carve(l, tables);
}

// Returns the league even when the team is not in it, so callers must test *slot to know whether
// the team was found. *slot is null in both failure cases.
ONLINE_LEAGUE* FindTeamLeague(uint32_t league, uint16_t team, ONLINE_LEAGUE_TEAM** slot)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    *slot = nullptr;
    if (l == nullptr) return nullptr;
    for (int32_t i = 0; i < l->memberCount; ++i) {
        if (l->teams[i].team == team) {
            *slot = &l->teams[i];
            break;
        }
    }
    return l;
}

// Searches only the first memberCount slots and returns the first match. The pointer refers to a
// slot, so after RemoveTeamAt it may show a different team.
ONLINE_LEAGUE_TEAM* TeamOf(ONLINE_LEAGUE* l, uint16_t team)
{
    for (int32_t i = 0; i < l->memberCount; ++i) {
        if (l->teams[i].team == team) return &l->teams[i];
    }
    return nullptr;
}

// Linear search by id. Games are appended and not moved within their table, so the result stays
// valid until the league's tables are cleared.
ONLINE_LEAGUE_GAME* GameOf(ONLINE_LEAGUE* l, uint32_t gameId)
{
    for (int32_t i = 0; i < l->gameCount; ++i) {
        if (l->games[i].gameId == gameId) return &l->games[i];
    }
    return nullptr;
}

// Drops slot i, moving the later slots up; each keeps its own sub-entry table.
void RemoveTeamAt(ONLINE_LEAGUE* l, int32_t i)
{
    // The struct copies below carry each team's subEntries pointer along with it. The removed
    // team's array would be lost to the league if it were not kept here and handed to the slot
    // that falls free at the end.
    ONLINE_LEAGUE_SUB_ENTRY* freed = l->teams[i].subEntries;
    for (int32_t j = i; j + 1 < l->memberCount; ++j) {
        l->teams[j] = l->teams[j + 1];
    }
    const int32_t last = l->memberCount - 1;
    std::memset(static_cast<void*>(&l->teams[last]), 0, sizeof l->teams[last]);
    std::memset(static_cast<void*>(freed), 0, sizeof(ONLINE_LEAGUE_SUB_ENTRY) * ONLINE_LEAGUE_MAX_SUB_ENTRIES);
    // With teams A, B, C and A removed, B and C move up with their own arrays and the third slot
    // receives A's emptied array, so no two slots share one. The caller must pass an index below
    // memberCount.
    l->teams[last].subEntries = freed;
    --l->memberCount;
}

// Handles every slot the user owns. What happens depends on the status: at 0 the slot disappears,
// otherwise it stays with its team number, standings and sub-entries, and only the owner data is
// reset.
void ClearMember(ONLINE_LEAGUE* l, uint64_t userId, const char16_t* name)
{
    for (int32_t i = 0; i < l->memberCount;) {
        ONLINE_LEAGUE_TEAM* t = &l->teams[i];
        if (t->userId != userId) {
            ++i;
            continue;
        }
        if (l->status == 0) {
            RemoveTeamAt(l, i);
            // The next team has just moved into index i, so i must not advance or that team would
            // be skipped.
            continue;
        }
        t->userId = 0;
        t->flags = 0;
        CopyText(t->ownerName, name, ONLINE_LEAGUE_OWNER_NAME_UNITS);
        ++i;
    }
}

// Appends a team slot when the league and the store have room.
ONLINE_LEAGUE_TEAM* AppendTeam(ONLINE_LEAGUE* l, uint16_t team)
{
    // The limit tested is the store's, not the league's maxMembers; a caller that cares about
    // maxMembers has to check it first. Duplicate team numbers are not looked for either.
    if (l->memberCount >= g_store.capacity.teams) {
        ++g_store.drops.teams;
        return nullptr;
    }
    ONLINE_LEAGUE_TEAM* t = &l->teams[l->memberCount++];
    // The slot may hold old data, so it is zeroed, but its sub-entry array must survive the wipe.
    ONLINE_LEAGUE_SUB_ENTRY* subs = t->subEntries;
    std::memset(static_cast<void*>(t), 0, sizeof *t);
    t->subEntries = subs;
    t->team = team;
    return t;
}

// Replaces the entry with the same key or appends a new one, so a key occurs once per team. A full
// team still accepts replacements; only a new key is dropped and counted.
int32_t SetSubEntry(ONLINE_LEAGUE_TEAM* t, const ONLINE_LEAGUE_SUB_ENTRY* e)
{
    for (uint32_t i = 0; i < t->subEntryCount; ++i) {
        if (t->subEntries[i].key == e->key) {
            t->subEntries[i] = *e;
            return 1;
        }
    }
    if (t->subEntryCount >= static_cast<uint32_t>(g_store.capacity.subEntries)) {
        ++g_store.drops.subEntries;
        return 0;
    }
    t->subEntries[t->subEntryCount++] = *e;
    return 1;
}

void SetStatusBytes(ONLINE_LEAGUE* l, const uint8_t bytes[4])
{
    // Only the last two of the four bytes are used; the first two are ignored.
    l->status = bytes[2];
    l->phase = bytes[3];
}

bool ReadSubEntries(ONLINE_MSG_READER* r, ONLINE_LEAGUE* l, uint32_t n)
{
    // Returns before touching the reader, so on a null league the entries are still unread.
    if (l == nullptr) return false;
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        uint16_t team = 0;
        ONLINE_LEAGUE_SUB_ENTRY e{};
        OnlineMsg_ReadU16(r, &team);
        OnlineMsg_ReadU16(r, &e.key);
        OnlineMsg_ReadBytes(r, e.values, 4);
        // Each entry takes 8 bytes: team, key and four values. It is read completely before the
        // team is looked up, so an entry for an unknown team is skipped without shifting the ones
        // after it. A short read leaves earlier entries applied.
        if (r->broken) break;
        ONLINE_LEAGUE_TEAM* t = TeamOf(l, team);
        if (t != nullptr) SetSubEntry(t, &e);
    }
    return !r->broken;
}

// False when the event named a game the league does not hold.
bool ApplyEventFields(ONLINE_MSG_READER* r, uint32_t code, ONLINE_LEAGUE* l)
{
    uint8_t bytes[4] = {};
    uint32_t n = 0;
    // Each case reads its fields in message order, so a field must be consumed even when its value
    // is not used. Returning true on a broken reader is fine here, because OnlineLeague_ApplyEvent
    // tests the reader again before notifying.
    switch (code) {
        case 1: {
            OnlineMsg_ReadBytes(r, bytes, 4);
            OnlineMsg_ReadU32(r, &n);
            // The status and the teams wait until the fixed part has been read, so a message cut
            // short here changes neither.
            if (r->broken) return true;
            SetStatusBytes(l, bytes);
            for (uint32_t i = 0; i < n && !r->broken; ++i) {
                uint16_t team = 0;
                if (OnlineMsg_ReadU16(r, &team) != 0) AppendTeam(l, team);
            }
            uint32_t m = 0;
            OnlineMsg_ReadU64(r, &l->secondId);
            OnlineMsg_ReadU32(r, &m);
            ReadSubEntries(r, l, m);
            return true;
        }
        case 2: {
            OnlineMsg_ReadU8(r, &l->revision);
            OnlineMsg_ReadBytes(r, bytes, 4);
            OnlineMsg_ReadU32(r, &n);
            if (r->broken) return true;
            SetStatusBytes(l, bytes);
            for (uint32_t i = 0; i < n && !r->broken; ++i) {
                ONLINE_LEAGUE_GAME g{};
                OnlineMsg_ReadU32(r, &g.gameId);
                OnlineMsg_ReadU8(r, &g.kind);
                OnlineMsg_ReadU8(r, &g.byte1);
                OnlineMsg_ReadU8(r, &g.byte2);
                OnlineMsg_ReadU8(r, &g.grouping);
                OnlineMsg_ReadU16(r, &g.firstTeam);
                OnlineMsg_ReadU16(r, &g.secondTeam);
                // OnlineLeague_AddGame replaces a known id as a whole. Since g starts zeroed, a
                // game sent again loses its result, values and date, while its kind stays.
                if (!r->broken) OnlineLeague_AddGame(l->handle, &g);
            }
            return true;
        }
        case 3: return true;
        // After the removal l may point at a different league that was moved into this slot, so it
        // must not be used again. OnlineLeague_ApplyEvent notifies with the handle it read from
        // the message for the same reason.
        case 4: OnlineLeague_Remove(l->handle); return true;
        case 5: {
            uint16_t team = 0;
            uint64_t user = 0;
            char16_t name[ONLINE_LEAGUE_TEXT_UNITS] = {};
            OnlineMsg_ReadU16(r, &team);
            OnlineMsg_ReadU64(r, &user);
            OnlineMsg_ReadWideString(r, name, ONLINE_LEAGUE_TEXT_UNITS);
            if (r->broken) return true;
            // 0xFFFF skips the lookup, so such an event can only take a new slot. Any other number
            // reuses its team if present and otherwise needs a free place under maxMembers.
            ONLINE_LEAGUE_TEAM* t = team != 0xFFFFu ? TeamOf(l, team) : nullptr;
            if (t == nullptr && l->memberCount < l->maxMembers) t = AppendTeam(l, team);
            // With no place left the event changes nothing, yet it still counts as handled and the
            // callback is told.
            if (t == nullptr) return true;
            t->userId = user;
            CopyText(t->ownerName, name, ONLINE_LEAGUE_OWNER_NAME_UNITS);
            return true;
        }
        case 6: {
            uint64_t user = 0;
            if (OnlineMsg_ReadU64(r, &user) == 0) return true;
            // When the leaving user is the local one, the whole league goes. For anyone else only
            // that user's slots are cleared, with an empty owner name.
            if (user == OnlineAccount_GetUserId()) OnlineLeague_Remove(l->handle);
            else ClearMember(l, user, u"");
            return true;
        }
        case 7: {
            uint8_t m = 0;
            OnlineMsg_ReadU8(r, &m);
            for (uint32_t i = 0; i < m && !r->broken; ++i) {
                uint16_t key = 0;
                uint8_t subKey = 0;
                uint32_t value = 0;
                OnlineMsg_ReadU16(r, &key);
                OnlineMsg_ReadU8(r, &subKey);
                OnlineMsg_ReadU32(r, &value);
                if (r->broken) return true;
                for (int32_t s = 0; s < l->settingCount; ++s) {
                    // Both key and subKey must match. A pair the league does not hold is ignored,
                    // not added.
                    if (l->settings[s].key == key && l->settings[s].subKey == subKey) l->settings[s].value = value;
                }
            }
            return true;
        }
        case 8: {
            uint8_t m = 0;
            OnlineMsg_ReadU8(r, &m);
            for (uint32_t i = 0; i < m && !r->broken; ++i) {
                uint64_t user = 0;
                uint32_t value = 0;
                OnlineMsg_ReadU64(r, &user);
                OnlineMsg_ReadU32(r, &value);
                if (r->broken) return true;
                for (int32_t t = 0; t < l->memberCount; ++t) {
                    if (l->teams[t].userId == user) l->teams[t].flags = value;
                }
            }
            return true;
        }
        case 9:
            if (OnlineMsg_ReadBytes(r, bytes, 4) != 0) SetStatusBytes(l, bytes);
            return true;
        case 10: {
            uint32_t gameId = 0, value1 = 0, value2 = 0;
            uint8_t first = 0, second = 0, m = 0;
            OnlineMsg_ReadU32(r, &gameId);
            OnlineMsg_ReadU32(r, &value1);
            OnlineMsg_ReadU8(r, &first);
            OnlineMsg_ReadU32(r, &value2);
            OnlineMsg_ReadU8(r, &second);
            OnlineMsg_ReadU8(r, &m);
            ONLINE_LEAGUE_GAME* g = r->broken ? nullptr : GameOf(l, gameId);
            // Returning false keeps the callback from running: there is no game to report on. The
            // remaining sub-entry bytes need not be read, as the message ends here.
            if (g == nullptr) return false;
            g->value1 = value1;
            g->value2 = value2;
            // Packs both codes into one byte, the first team's in the high four bits: 1 and 2 give
            // 0x12. OnlineLeague_RecountStandings unpacks it the same way, and 0 stands for no
            // result.
            g->result = static_cast<uint8_t>(((first & 15u) << 4) | (second & 15u));
            // The game is stamped with the clock's time on arrival, as the message carries none.
            OnlineClock_Get(&g->date, &g->time);
            for (uint32_t i = 0; i < m && !r->broken; ++i) {
                uint16_t key = 0;
                uint8_t three[3] = {};
                OnlineMsg_ReadU16(r, &key);
                OnlineMsg_ReadBytes(r, three, 3);
                if (r->broken) return true;
                // The message names no team, so the key is searched across the whole league. The
                // cast drops the const of the public lookup; the entry itself lies in the writable
                // g_tables.
                ONLINE_LEAGUE_SUB_ENTRY* e = const_cast<ONLINE_LEAGUE_SUB_ENTRY*>(OnlineLeague_FindTeamSubEntry(l->handle, key));
                // Only the first three value bytes are replaced; the fourth keeps its old value.
                if (e != nullptr) std::memcpy(e->values, three, 3);
            }
            return true;
        }
        case 11: {
            uint8_t skip = 0;
            // The bytes read into skip are not used, but they must be consumed for the fields
            // after them to line up.
            OnlineMsg_ReadU8(r, &skip);
            OnlineMsg_ReadBytes(r, bytes, 4);
            OnlineMsg_ReadU8(r, &skip);
            OnlineMsg_ReadU8(r, &skip);
            OnlineMsg_ReadU32(r, &n);
            if (r->broken) return true;
            SetStatusBytes(l, bytes);
            for (uint32_t i = 0; i < n && !r->broken; ++i) {
                uint32_t gameId = 0;
                uint8_t grouping = 0, byte3 = 0;
                uint16_t first = 0, second = 0;
                OnlineMsg_ReadU32(r, &gameId);
                OnlineMsg_ReadU8(r, &grouping);
                OnlineMsg_ReadU8(r, &byte3);
                OnlineMsg_ReadU16(r, &first);
                OnlineMsg_ReadU16(r, &second);
                ONLINE_LEAGUE_GAME* g = r->broken ? nullptr : GameOf(l, gameId);
                // The entry has been read by now, so an unknown game is passed over and the next
                // one starts at the right byte. On a broken reader the loop condition ends the
                // loop.
                if (g == nullptr) continue;
                g->grouping = grouping;
                g->byte3 = byte3;
                g->firstTeam = first;
                g->secondTeam = second;
            }
            return true;
        }
        case 12: {
            ONLINE_DATE d{};
            ONLINE_TIME t{};
            uint16_t u16 = 0;
            uint32_t u32 = 0;
            // The date and the two numbers are read only to reach the status bytes behind them.
            OnlineMsg_ReadDateTime(r, &d, &t);
            OnlineMsg_ReadU16(r, &u16);
            OnlineMsg_ReadU32(r, &u32);
            if (OnlineMsg_ReadBytes(r, bytes, 4) != 0) SetStatusBytes(l, bytes);
            return true;
        }
        case 13:
            if (OnlineMsg_ReadU32(r, &n) == 0) return true;
            // The message replaces the sub-entries of all teams, so the old ones go first. If the
            // count cannot be read, they stay.
            for (int32_t t = 0; t < l->memberCount; ++t) l->teams[t].subEntryCount = 0;
            ReadSubEntries(r, l, n);
            return true;
        case 14: {
            uint32_t gameId = 0;
            uint8_t b4 = 0, b5 = 0;
            ONLINE_DATE d{};
            ONLINE_TIME t{};
            OnlineMsg_ReadU32(r, &gameId);
            OnlineMsg_ReadU8(r, &b4);
            OnlineMsg_ReadU8(r, &b5);
            OnlineMsg_ReadDateTime(r, &d, &t);
            ONLINE_LEAGUE_GAME* g = r->broken ? nullptr : GameOf(l, gameId);
            if (g == nullptr) return false;
            // Converted before storing, so the game keeps local time.
            OnlineClock_ToLocal(&d, &t);
            g->byte4 = b4;
            g->byte5 = b5;
            g->date = d;
            g->time = t;
            return true;
        }
        case 15: {
            uint32_t gameId = 0;
            OnlineMsg_ReadU32(r, &gameId);
            ONLINE_LEAGUE_GAME* g = r->broken ? nullptr : GameOf(l, gameId);
            if (g == nullptr) return false;
            // Takes a played game back to unplayed. Its teams, kind and grouping stay, so it keeps
            // its place in the schedule.
            g->value1 = g->value2 = 0;
            g->date = ONLINE_DATE{};
            g->time = ONLINE_TIME{};
            g->result = g->byte1 = g->byte4 = g->byte5 = 0;
            // The game may have counted as a win and a loss, so the totals are rebuilt from the
            // remaining results.
            OnlineLeague_RecountStandings(l->handle);
            return true;
        }
        case 16: l->flags |= ONLINE_LEAGUE_FLAG_COMPLETE; return true;
        default: return true;
    }
}

}  // namespace

int32_t OnlineLeague_AllocStore(int32_t playoffTeams, int32_t teams, int32_t gamesPerTeam, int32_t gamesPerSeries,
                                int32_t subEntriesPerTeam, int32_t settings)
{
    const int32_t slots = playoffTeams > teams ? playoffTeams : teams;
    // A knockout among n teams needs n - 1 series. With 8 playoff teams, 3 games per series, 10
    // teams and 4 games per team, the limit is 3 * 7 + 4 * 5 = 41 games. Each regular game serves
    // two teams, hence teams / 2.
    const int32_t playoffGames = playoffTeams > 0 ? gamesPerSeries * (playoffTeams - 1) : 0;
    g_store.capacity.teams = Clamp(slots, ONLINE_LEAGUE_MAX_TEAMS);
    g_store.capacity.games = Clamp(playoffGames + gamesPerTeam * (teams / 2), ONLINE_LEAGUE_MAX_GAMES);
    g_store.capacity.settings = Clamp(settings, ONLINE_LEAGUE_MAX_SETTINGS);
    g_store.capacity.subEntries = Clamp(subEntriesPerTeam, ONLINE_LEAGUE_MAX_SUB_ENTRIES);
    g_store.allocated = 1;
    // The reset leaves the capacities and the allocated flag alone, so it can follow them. Calling
    // this function again discards the leagues held so far.
    OnlineLeague_ResetStore();
    return 1;
}

int32_t OnlineLeague_IsAllocated() { return g_store.allocated; }

// Empties the leagues, tables and drop counters but keeps the capacities, the browsing pointer and
// the event callback. Pointers handed out earlier still point into the store, but at zeroed or
// later reused memory.
void OnlineLeague_ResetStore()
{
    g_store.count = 0;
    g_store.drops = ONLINE_LEAGUE_DROPS{};
    std::memset(static_cast<void*>(&g_tables), 0, sizeof g_tables);
    for (int32_t i = 0; i < ONLINE_LEAGUE_SLOTS; ++i) {
        std::memset(static_cast<void*>(&g_store.leagues[i]), 0, sizeof g_store.leagues[i]);
        Carve(&g_store.leagues[i], i);
    }
    g_store.listStatus = ONLINE_LEAGUE_LIST_EMPTY;
}

void OnlineLeague_FreeStore()
{
    OnlineLeague_ResetStore();
    // The reset has just carved the records again; zeroing them leaves null table pointers, as at
    // program start.
    for (ONLINE_LEAGUE& l : g_store.leagues) std::memset(static_cast<void*>(&l), 0, sizeof l);
    g_store.allocated = 0;
    g_store.browsing = nullptr;
    g_store.eventCallback = nullptr;
    g_store.capacity = CAPACITY{};
    g_store.listStatus = ONLINE_LEAGUE_LIST_EMPTY;
}

int32_t OnlineLeague_Refresh()
{
    OnlineLeague_ResetStore();
    // Set before the request is sent, so a completion that runs inside the call is not
    // overwritten. The callback ignores its arguments: the done status says only that it ran.
    g_store.listStatus = ONLINE_LEAGUE_LIST_REFRESHING;
    return LeagueService_RequestMyLeagues([](int32_t, void*) { g_store.listStatus = ONLINE_LEAGUE_LIST_DONE; });
}

void OnlineLeague_SetListStatus(int32_t status) { g_store.listStatus = status; }
void OnlineLeague_SetBrowsing(const void* browsing) { g_store.browsing = browsing; }

int32_t OnlineLeague_Store(const ONLINE_LEAGUE* description)
{
    if (!g_store.allocated || description == nullptr) return 0;
    // A league announcing more members than the store holds is refused whole: the league held
    // under that handle stays as it was.
    if (description->memberCount > g_store.capacity.teams || description->maxMembers > g_store.capacity.teams) {
        ++g_store.drops.refused;
        return 0;
    }
    // A known handle is updated in place, even while browsing. Only a new one needs a slot: the
    // browsed slot, whose former league is dropped, or the next free one in the list.
    ONLINE_LEAGUE* l = OnlineLeague_Find(description->handle);
    if (l == nullptr) {
        if (g_store.browsing != nullptr) {
            l = &g_store.leagues[ONLINE_LEAGUE_BROWSED];
            ClearRecord(l);
        } else if (g_store.count >= ONLINE_LEAGUE_LISTED) {
            ++g_store.drops.leagues;
            return 0;
        } else {
            l = &g_store.leagues[g_store.count++];
            ClearRecord(l);
        }
    }
    // The struct copy below would replace these pointers with the description's, and the league
    // would lose its own tables.
    ONLINE_LEAGUE_GAME* games = l->games;
    ONLINE_LEAGUE_TEAM* teams = l->teams;
    ONLINE_LEAGUE_SETTING* settings = l->settings;
    // The tables' own counts and first entries belong to what the tables hold.
    const uint16_t gameCount = l->gameCount;
    // The same goes for the per-kind counts and pointers, which OnlineLeague_AddGame maintains.
    // memberCount, by contrast, is taken from the description, so the matching teams should follow
    // through OnlineLeague_SetTeams.
    const uint16_t k3 = l->kind3Count, k4 = l->kind4Count, k5 = l->kind5Count;
    ONLINE_LEAGUE_GAME* f3 = l->firstKind3;
    ONLINE_LEAGUE_GAME* f4 = l->firstKind4;
    ONLINE_LEAGUE_GAME* f5 = l->firstKind5;
    const uint8_t settingCount = l->settingCount;
    *l = *description;
    l->games = games;
    l->teams = teams;
    l->settings = settings;
    l->gameCount = gameCount;
    l->kind3Count = k3;
    l->kind4Count = k4;
    l->kind5Count = k5;
    l->firstKind3 = f3;
    l->firstKind4 = f4;
    l->firstKind5 = f5;
    l->settingCount = settingCount;
    // The texts come from the caller's struct, so the last unit is forced to zero to keep readers
    // within the arrays.
    l->name[ONLINE_LEAGUE_TEXT_UNITS - 1] = 0;
    l->secondText[ONLINE_LEAGUE_TEXT_UNITS - 1] = 0;
    l->thirdText[ONLINE_LEAGUE_THIRD_TEXT_UNITS - 1] = 0;
    // One less than maxMembers for type 2, otherwise one less than byte3: 12 members give 11. The
    // result is cut to eight bits, so 0 becomes 255.
    l->derived = static_cast<uint8_t>((l->type == 2 ? l->maxMembers : l->byte3) - 1);
    return 1;
}

void OnlineLeague_Remove(uint32_t league)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr) return;
    // The browsed slot is not part of count, so it is emptied in place and nothing moves.
    if (l == &g_store.leagues[ONLINE_LEAGUE_BROWSED]) {
        ClearRecord(l);
        return;
    }
    ClearRecord(l);
    const int32_t at = static_cast<int32_t>(l - g_store.leagues);
    // Removing index 0 of three gives last = 2: record 2 moves to slot 0 and still uses table set
    // 2, while slot 2 takes over set 0. No table set is shared or lost, and the kind pointers of
    // the moved league stay valid. ONLINE_LEAGUE pointers to it do not.
    const int32_t last = --g_store.count;
    if (at == last) return;
    // The last record moves in with its tables; the cleared tables go to the end.
    ONLINE_LEAGUE cleared = *l;
    *l = g_store.leagues[last];
    g_store.leagues[last] = cleared;
}

// Overwrites the first n slots and returns how many were stored. It does not change memberCount,
// which lookups use as their limit, so that must already be set by OnlineLeague_Store.
int32_t OnlineLeague_SetTeams(uint32_t league, const ONLINE_LEAGUE_TEAM* teams, int32_t n)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr || teams == nullptr || n < 0) return 0;
    if (n > g_store.capacity.teams) {
        g_store.drops.teams += static_cast<uint32_t>(n - g_store.capacity.teams);
        n = g_store.capacity.teams;
    }
    for (int32_t i = 0; i < n; ++i) {
        // The sub-entry array and its count belong to the slot, so the caller's values for both
        // are ignored.
        ONLINE_LEAGUE_SUB_ENTRY* subs = l->teams[i].subEntries;
        const uint32_t subCount = l->teams[i].subEntryCount;
        l->teams[i] = teams[i];
        l->teams[i].subEntries = subs;
        l->teams[i].subEntryCount = subCount;
        l->teams[i].ownerName[ONLINE_LEAGUE_OWNER_NAME_UNITS - 1] = 0;
    }
    return n;
}

int32_t OnlineLeague_SetSettings(uint32_t league, const ONLINE_LEAGUE_SETTING* settings, int32_t n)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr || n < 0 || (settings == nullptr && n > 0)) return 0;
    if (n > g_store.capacity.settings) {
        g_store.drops.settings += static_cast<uint32_t>(n - g_store.capacity.settings);
        n = g_store.capacity.settings;
    }
    // memcpy must not be given a null pointer even for zero bytes, and null with n of 0 is a
    // permitted way to empty the settings.
    if (n > 0) std::memcpy(static_cast<void*>(l->settings), settings, sizeof(ONLINE_LEAGUE_SETTING) * static_cast<uint32_t>(n));
    l->settingCount = static_cast<uint8_t>(n);
    return n;
}

int32_t OnlineLeague_AddGame(uint32_t league, const ONLINE_LEAGUE_GAME* game)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr || game == nullptr) return 0;
    ONLINE_LEAGUE_GAME* same = GameOf(l, game->gameId);
    if (same != nullptr) {
        // A changed kind would leave the kind's run and count behind: the kind stays.
        const uint8_t kind = same->kind;
        *same = *game;
        same->kind = kind;
        return 1;
    }
    if (l->gameCount >= g_store.capacity.games) {
        ++g_store.drops.games;
        return 0;
    }
    ONLINE_LEAGUE_GAME* g = &l->games[l->gameCount++];
    *g = *game;
    // For the three tracked kinds the league keeps a count and a pointer to the first game.
    // Reading count games from that pointer works only if games of one kind are added one after
    // another; nothing here sorts them. Other kinds are stored without this.
    ONLINE_LEAGUE_GAME** first = nullptr;
    uint16_t* count = nullptr;
    if (g->kind == ONLINE_LEAGUE_KIND_3) first = &l->firstKind3, count = &l->kind3Count;
    if (g->kind == ONLINE_LEAGUE_KIND_SEASON) first = &l->firstKind4, count = &l->kind4Count;
    if (g->kind == ONLINE_LEAGUE_KIND_PLAYOFF) first = &l->firstKind5, count = &l->kind5Count;
    if (first != nullptr) {
        ++*count;
        if (*first == nullptr) *first = g;
    }
    return 1;
}

void OnlineLeague_RecountStandings(uint32_t league)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr) return;
    // Totals start from zero and are derived from the games alone, so repeated calls give the same
    // result.
    for (int32_t i = 0; i < l->memberCount; ++i) {
        l->teams[i].wins = l->teams[i].losses = 0;
        l->teams[i].code7Count = 0;
    }
    for (int32_t i = 0; i < l->gameCount; ++i) {
        const ONLINE_LEAGUE_GAME& g = l->games[i];
        if (g.result == 0) continue;
        ONLINE_LEAGUE_TEAM* first = TeamOf(l, g.firstTeam);
        ONLINE_LEAGUE_TEAM* second = TeamOf(l, g.secondTeam);
        if (first == nullptr || second == nullptr) continue;
        const uint32_t firstCode = g.result >> 4, secondCode = g.result & 15u;
        // Code 1 for the first team means it won; any other nonzero result goes to the second
        // team. 0x12 splits into 1 and 2, a win for the first, while 0x21 is a win for the second.
        // Code 7 is counted only on the losing side.
        if (firstCode == 1) {
            ++first->wins;
            ++second->losses;
            if (secondCode == ONLINE_LEAGUE_RESULT_CODE_7) ++second->code7Count;
        } else {
            ++second->wins;
            ++first->losses;
            if (firstCode == ONLINE_LEAGUE_RESULT_CODE_7) ++first->code7Count;
        }
    }
}

int32_t OnlineLeague_SetTeamSubEntry(uint32_t league, uint16_t team, const ONLINE_LEAGUE_SUB_ENTRY* entry)
{
    ONLINE_LEAGUE_TEAM* t = nullptr;
    FindTeamLeague(league, team, &t);
    return t != nullptr && entry != nullptr ? SetSubEntry(t, entry) : 0;
}

// Unlike OnlineLeague_SetTeamSubEntry, this never adds an entry: a missing key returns 0. Only the
// four value bytes are copied.
int32_t OnlineLeague_UpdateTeamSubEntry(uint32_t league, uint16_t team, const ONLINE_LEAGUE_SUB_ENTRY* entry)
{
    ONLINE_LEAGUE_TEAM* t = nullptr;
    FindTeamLeague(league, team, &t);
    if (t == nullptr || entry == nullptr) return 0;
    for (uint32_t i = 0; i < t->subEntryCount; ++i) {
        if (t->subEntries[i].key == entry->key) {
            std::memcpy(t->subEntries[i].values, entry->values, 4);
            return 1;
        }
    }
    return 0;
}

int32_t OnlineLeague_RemoveTeamSubEntry(uint32_t league, uint16_t team, uint16_t key)
{
    ONLINE_LEAGUE_TEAM* t = nullptr;
    FindTeamLeague(league, team, &t);
    if (t == nullptr) return 0;
    for (uint32_t i = 0; i < t->subEntryCount; ++i) {
        if (t->subEntries[i].key != key) continue;
        // Closes the gap while keeping the order, and the freed last entry is zeroed. Pointers to
        // later entries of this team now show their neighbours.
        for (uint32_t j = i; j + 1 < t->subEntryCount; ++j) t->subEntries[j] = t->subEntries[j + 1];
        t->subEntries[--t->subEntryCount] = ONLINE_LEAGUE_SUB_ENTRY{};
        return 1;
    }
    return 0;
}

int32_t OnlineLeague_SetStatus(uint32_t league, uint8_t status, uint8_t phase)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    // An unknown league returns 1, the same as a real change, so 1 does not prove that the league
    // exists.
    if (l == nullptr) return 1;
    const int32_t changed = l->status != status || l->phase != phase ? 1 : 0;
    l->status = status;
    l->phase = phase;
    return changed;
}

void OnlineLeague_SetExtraBytes(uint32_t league, uint8_t extra2, uint8_t extra3)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr) return;
    l->extra2 = extra2;
    l->extra3 = extra3;
}

void OnlineLeague_RemoveMember(uint32_t league, uint64_t userId)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    // The placeholder name shows only where the slot is kept; in status 0 the team is removed.
    if (l != nullptr) ClearMember(l, userId, kNoUser);
}

int32_t OnlineLeague_ReadSubEntries(uint32_t league, ONLINE_MSG_READER* reader, uint32_t n)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l != nullptr && ReadSubEntries(reader, l, n) ? 1 : 0;
}

int32_t OnlineLeague_ApplyEvent(const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    uint32_t code = 0, second = 0, handle = 0;
    OnlineMsg_ReadU32(&r, &code);
    OnlineMsg_ReadU32(&r, &second);
    OnlineMsg_ReadU32(&r, &handle);
    // The header is three 32-bit words: code, a word that is only passed on, and the league
    // handle. A short header or a code outside 1 to 16 returns 0 before any league is touched.
    if (r.broken || code < 1 || code > 16) return 0;
    ONLINE_LEAGUE* l = OnlineLeague_Find(handle);
    // A well-formed event for a league not held here counts as handled, without a callback.
    if (l == nullptr) return 1;
    // Two outcomes skip the callback: a broken message returns 0, an event for an unknown game
    // returns 1. Fields applied before the break are not rolled back.
    if (!ApplyEventFields(&r, code, l) || r.broken) return r.broken ? 0 : 1;
    OnlineLeague_NotifyEvent(handle, second, code);
    return r.broken ? 0 : 1;
}

void OnlineLeague_SetEventCallback(void (*callback)(const ONLINE_LEAGUE_EVENT* event)) { g_store.eventCallback = callback; }

void OnlineLeague_NotifyEvent(uint32_t handle, uint32_t secondWord, uint32_t code)
{
    if (g_store.eventCallback == nullptr) return;
    // The event lives on the stack, so a callback that needs it later must copy it. It runs after
    // the league has changed, and after event 4 the handle can no longer be expected to resolve.
    const ONLINE_LEAGUE_EVENT event = {handle, secondWord, code};
    g_store.eventCallback(&event);
}

ONLINE_LEAGUE_DROPS OnlineLeague_GetDrops() { return g_store.drops; }

ONLINE_LEAGUE* OnlineLeague_Find(uint32_t league)
{
    // Zero is what a cleared record holds, so without this test handle 0 would match an empty
    // browsed slot.
    if (league == 0) return nullptr;
    for (int32_t i = 0; i < g_store.count; ++i) {
        if (g_store.leagues[i].handle == league) return &g_store.leagues[i];
    }
    ONLINE_LEAGUE* browsed = &g_store.leagues[ONLINE_LEAGUE_BROWSED];
    return browsed->handle == league ? browsed : nullptr;
}

// Generates getters that return the fallback for an unknown league. Pointer getters expose the
// store's own memory, so their results must not be kept across a removal or reset; text lies
// inside the record, and a removal can put another league's text there. OnlineLeague_GetCount1
// falls back to -1, which tells an unknown league from a count of 0.
#define LEAGUE_FIELD(name, type, field, fallback)                          \
    type name(uint32_t league)                                             \
    {                                                                      \
        const ONLINE_LEAGUE* l = OnlineLeague_Find(league);                \
        return l == nullptr ? static_cast<type>(fallback) : static_cast<type>(l->field); \
    }

int32_t OnlineLeague_Exists(uint32_t league) { return OnlineLeague_Find(league) != nullptr ? 1 : 0; }
LEAGUE_FIELD(OnlineLeague_GetId, uint64_t, id, 0)
LEAGUE_FIELD(OnlineLeague_GetSecondId, uint64_t, secondId, 0)
LEAGUE_FIELD(OnlineLeague_GetName, const char16_t*, name, nullptr)
LEAGUE_FIELD(OnlineLeague_GetSecondText, const char16_t*, secondText, nullptr)
LEAGUE_FIELD(OnlineLeague_GetThirdText, const char16_t*, thirdText, nullptr)
LEAGUE_FIELD(OnlineLeague_GetMemberCount, int32_t, memberCount, 0)
LEAGUE_FIELD(OnlineLeague_GetMaxMembers, int32_t, maxMembers, 0)
LEAGUE_FIELD(OnlineLeague_GetTeams, const ONLINE_LEAGUE_TEAM*, teams, nullptr)
LEAGUE_FIELD(OnlineLeague_GetSettings, const ONLINE_LEAGUE_SETTING*, settings, nullptr)
LEAGUE_FIELD(OnlineLeague_GetSettingCount, int32_t, settingCount, 0)
LEAGUE_FIELD(OnlineLeague_GetStatus, int32_t, status, 0)
LEAGUE_FIELD(OnlineLeague_GetPhase, int32_t, phase, 0)
LEAGUE_FIELD(OnlineLeague_GetType, int32_t, type, 0)
LEAGUE_FIELD(OnlineLeague_GetRevision, int32_t, revision, 0)
LEAGUE_FIELD(OnlineLeague_GetDerivedCount, int32_t, derived, 0)
LEAGUE_FIELD(OnlineLeague_GetFlags, uint32_t, flags, 0)
LEAGUE_FIELD(OnlineLeague_GetKind4Count, int32_t, kind4Count, 0)
LEAGUE_FIELD(OnlineLeague_GetFirstKind4Game, const ONLINE_LEAGUE_GAME*, firstKind4, nullptr)
LEAGUE_FIELD(OnlineLeague_GetKind5Count, int32_t, kind5Count, 0)
LEAGUE_FIELD(OnlineLeague_GetFirstKind5Game, const ONLINE_LEAGUE_GAME*, firstKind5, nullptr)
LEAGUE_FIELD(OnlineLeague_GetWord1, uint32_t, word1, 0)
LEAGUE_FIELD(OnlineLeague_GetWord4, uint32_t, word4, 0)
LEAGUE_FIELD(OnlineLeague_GetCount1, int32_t, count1, -1)
LEAGUE_FIELD(OnlineLeague_GetCount2, int32_t, count2, 0)
LEAGUE_FIELD(OnlineLeague_GetByte1, int32_t, byte1, 0)
LEAGUE_FIELD(OnlineLeague_GetByte2, int32_t, byte2, 0)
LEAGUE_FIELD(OnlineLeague_GetByte3, int32_t, byte3, 0)
LEAGUE_FIELD(OnlineLeague_GetByte4, int32_t, byte4, 0)
#undef LEAGUE_FIELD

int32_t OnlineLeague_IsId(uint32_t league, uint64_t id)
{
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l != nullptr && l->id == id ? 1 : 0;
}

ONLINE_DATE OnlineLeague_GetDate(uint32_t league)
{
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l == nullptr ? ONLINE_DATE{} : l->date;
}

int32_t OnlineLeague_FindSetting(const ONLINE_LEAGUE_SETTING* list, int32_t count, int32_t key)
{
    for (int32_t i = 0; list != nullptr && i < count; ++i) {
        // Compares the key only, so among entries with different subKey values the first one wins.
        // A stored value with all 32 bits set also comes back as -1 and looks like a missing key.
        if (list[i].key == key) return static_cast<int32_t>(list[i].value);
    }
    return -1;
}

int32_t OnlineLeague_GetSetting(uint32_t league, int32_t key)
{
    // For an unknown league the getters give null and 0, which ends in -1.
    return OnlineLeague_FindSetting(OnlineLeague_GetSettings(league), OnlineLeague_GetSettingCount(league), key);
}

int32_t OnlineLeague_IsInPlayoffs(uint32_t league)
{
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l != nullptr && l->status == ONLINE_LEAGUE_STATUS_PLAYOFFS ? 1 : 0;
}

int32_t OnlineLeague_TestFlag(uint32_t league, int32_t bit)
{
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, hence the range
    // check. An unknown league reads as having no flags.
    if (bit < 0 || bit > 31) return 0;
    return static_cast<int32_t>((OnlineLeague_GetFlags(league) >> bit) & 1u);
}

void OnlineLeague_SetFlag(uint32_t league, int32_t bit, int32_t on)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr || bit < 0 || bit > 31) return;
    if (on) l->flags |= 1u << bit;
    else l->flags &= ~(1u << bit);
}

int32_t OnlineLeague_CountPlayedKind4Games(uint32_t league)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    int32_t n = 0;
    // Goes through the whole game table, not the kind's run, so the order in which games were
    // added does not matter.
    for (int32_t i = 0; l != nullptr && i < l->gameCount; ++i) {
        if (l->games[i].kind == ONLINE_LEAGUE_KIND_SEASON && l->games[i].result != 0) ++n;
    }
    return n;
}

const ONLINE_LEAGUE_GAME* OnlineLeague_FindGame(uint32_t league, uint32_t gameId)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l == nullptr ? nullptr : GameOf(l, gameId);
}

int32_t OnlineLeague_GetGameIndex(uint32_t league, uint32_t gameId)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    const ONLINE_LEAGUE_GAME* g = l == nullptr ? nullptr : GameOf(l, gameId);
    // The position in the league's game table, which stays the same while the league is held
    // because single games are not removed.
    return g == nullptr ? -1 : static_cast<int32_t>(g - l->games);
}

int32_t OnlineLeague_CollectKind5Games(uint32_t league, uint8_t grouping, ONLINE_LEAGUE_GAME* out, int32_t capacity)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    int32_t n = 0;
    for (int32_t i = 0; l != nullptr && out != nullptr && i < l->gameCount && n < capacity; ++i) {
        // Copies whole games, so the output survives later changes to the store. It stops at
        // capacity, and a return equal to capacity may mean that more games matched.
        if (l->games[i].kind == ONLINE_LEAGUE_KIND_PLAYOFF && l->games[i].grouping == grouping) out[n++] = l->games[i];
    }
    return n;
}

const ONLINE_LEAGUE_TEAM* OnlineLeague_FindTeamByIndex(uint32_t league, uint16_t team)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    return l == nullptr ? nullptr : TeamOf(l, team);
}

const ONLINE_LEAGUE_TEAM* OnlineLeague_FindTeamByUser(uint32_t league, uint64_t userId)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr) return nullptr;
    // User id 0 stands for the local account, so 0 cannot be used to ask for a slot without an
    // owner.
    if (userId == 0) userId = OnlineAccount_GetUserId();
    for (int32_t i = 0; i < l->memberCount; ++i) {
        if (l->teams[i].userId == userId) return &l->teams[i];
    }
    return nullptr;
}

uint64_t OnlineLeague_GetTeamUser(uint32_t league, uint16_t team)
{
    const ONLINE_LEAGUE_TEAM* t = OnlineLeague_FindTeamByIndex(league, team);
    return t == nullptr ? 0 : t->userId;
}

int32_t OnlineLeague_IsTeamFlagSet(uint32_t league)
{
    const ONLINE_LEAGUE_TEAM* t = OnlineLeague_FindTeamByUser(league, 0);
    return t != nullptr && (t->flags & 1u) != 0 ? 1 : 0;
}

// Returns the first match in team order, so the answer is clear only while a key belongs to one
// team in the league.
const ONLINE_LEAGUE_SUB_ENTRY* OnlineLeague_FindTeamSubEntry(uint32_t league, uint16_t key)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    for (int32_t t = 0; l != nullptr && t < l->memberCount; ++t) {
        for (uint32_t i = 0; i < l->teams[t].subEntryCount; ++i) {
            if (l->teams[t].subEntries[i].key == key) return &l->teams[t].subEntries[i];
        }
    }
    return nullptr;
}

// Type 3 matches every type, and flag selects leagues by whether word4 is nonzero. With a null out
// it only counts. Otherwise out needs room for ONLINE_LEAGUE_LISTED handles, as no size is passed.
// The browsed league is not included.
int32_t OnlineLeague_ListHandles(int32_t type, int32_t flag, uint32_t* out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_store.count && n < ONLINE_LEAGUE_LISTED; ++i) {
        const ONLINE_LEAGUE& l = g_store.leagues[i];
        if (type != 3 && l.type != type) continue;
        if ((l.word4 != 0) != (flag != 0)) continue;
        if (out != nullptr) out[n] = l.handle;
        ++n;
    }
    return n;
}

int32_t OnlineLeague_IsListFull() { return g_store.count >= ONLINE_LEAGUE_LISTED ? 1 : 0; }
int32_t OnlineLeague_GetListStatus() { return g_store.listStatus; }
// Anything but the empty status counts, so this is already 1 while a refresh is under way. Compare
// OnlineLeague_GetListStatus with the done status to know that it has finished.
int32_t OnlineLeague_IsListReady() { return g_store.listStatus != ONLINE_LEAGUE_LIST_EMPTY ? 1 : 0; }
