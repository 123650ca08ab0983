/*
 * Keeps a fixed table of online leagues in memory and answers the league queries from it. An entry
 * enters through OnlineLeagueStandIn_Install, either directly or after
 * OnlineLeagueStandIn_LoadFile has read and decoded a file, and the returned handle is the key for
 * later queries. Those resolve it through SlotOf and EntryOf, so a handle to an unused slot gives
 * null, 0 or, for a setting, -1. The same store holds the clock that LeagueTime_Now reports.
 * Trades and message writes are kept apart from the league table.
 */
#include "common/code/standins/onlineleague.h"

#include <cstring>

#include "file/file.h"
#include "file/filedevice.h"
#include "common/code/standins/standin.h"

const char16_t ONLINE_LEAGUE_DOWNLOAD_FILE[] = u"onlineleague.dat";

namespace {

// A slot's entry counts only while its used byte is 1; clearing that byte retires the league
// without wiping the entry.
struct STORE {
    LEAGUE_ENTRY entries[ONLINE_LEAGUE_SLOTS];
    uint8_t used[ONLINE_LEAGUE_SLOTS];
    uint8_t pending[ONLINE_LEAGUE_SLOTS];
    // Both clock words stay as set until OnlineLeagueStandIn_SetNow or OnlineLeagueStandIn_Clear
    // changes them; time does not advance by itself.
    uint32_t nowDate;
    uint32_t nowTime;
    uint8_t download[LEAGUE_DOWNLOAD_MAX_SIZE];
    // Scratch for the decoder, so a file that fails to decode never reaches a slot.
    LEAGUE_ENTRY decoded;
};

STORE g_store;

int32_t SlotOf(uint32_t handle)
{
    // Must come before the subtraction, which is unsigned and would wrap for a smaller handle.
    if (handle < ONLINE_LEAGUE_FIRST_HANDLE) return -1;
    uint32_t slot = handle - ONLINE_LEAGUE_FIRST_HANDLE;
    if (slot >= static_cast<uint32_t>(ONLINE_LEAGUE_SLOTS) || g_store.used[slot] == 0) return -1;
    return static_cast<int32_t>(slot);
}

LEAGUE_ENTRY* EntryOf(uint32_t handle)
{
    int32_t slot = SlotOf(handle);
    return slot < 0 ? nullptr : &g_store.entries[slot];
}

}  // namespace

// Copies the entry into the lowest free slot and returns the first handle plus the slot number, so
// slot 2 gives ONLINE_LEAGUE_FIRST_HANDLE + 2. A full table returns 0. The entry must not be null,
// and installing the same league twice takes two slots.
uint32_t OnlineLeagueStandIn_Install(const LEAGUE_ENTRY* entry)
{
    for (int32_t slot = 0; slot < ONLINE_LEAGUE_SLOTS; ++slot) {
        if (g_store.used[slot] != 0) continue;
        std::memcpy(&g_store.entries[slot], entry, sizeof(*entry));
        g_store.used[slot] = 1;
        g_store.pending[slot] = 0;
        return ONLINE_LEAGUE_FIRST_HANDLE + static_cast<uint32_t>(slot);
    }
    return 0;
}

// The pointer leads into the store, so changes through it show in the getters at once.
LEAGUE_ENTRY* OnlineLeagueStandIn_Edit(uint32_t handle) { return EntryOf(handle); }

// Earlier handles stop resolving, but a later install reuses the slots and their handle numbers,
// so an old handle may then name a different league.
void OnlineLeagueStandIn_Clear()
{
    std::memset(g_store.used, 0, sizeof(g_store.used));
    std::memset(g_store.pending, 0, sizeof(g_store.pending));
    g_store.nowDate = 0;
    g_store.nowTime = 0;
}

// An unknown handle is ignored. The mark matters to OnlineLeague_ListLeagues; the getters answer
// for a pending league as for the rest.
void OnlineLeagueStandIn_SetPending(uint32_t handle, int32_t pending)
{
    int32_t slot = SlotOf(handle);
    if (slot >= 0) g_store.pending[slot] = pending != 0 ? 1 : 0;
}

void OnlineLeagueStandIn_SetNow(uint32_t dateWord, uint32_t timeWord)
{
    g_store.nowDate = dateWord;
    g_store.nowTime = timeWord;
}

// Returns the new handle, or 0 when the file is missing, empty, too large or undecodable, or when
// the table is full. No failure changes an installed league.
uint32_t OnlineLeagueStandIn_LoadFile(const char16_t* path)
{
    FILE_INFO info;
    FileInfo_Clear(&info);
    // The limit is tested on the full size before the cast to 32 bits, and before the file is read
    // into the fixed download buffer.
    if (!File_GetFileInfo(&info, path) || info.size > LEAGUE_DOWNLOAD_MAX_SIZE) return 0;
    const uint32_t size = static_cast<uint32_t>(info.size);
    if (size == 0 || !File_LoadFile(path, g_store.download, 0, size)) return 0;
    if (LeagueEntry_Decode(g_store.download, size, &g_store.decoded) != LEAGUE_DECODE_OK) return 0;
    return OnlineLeagueStandIn_Install(&g_store.decoded);
}

const LEAGUE_ENTRY* OnlineLeague_Find(uint32_t league) { return EntryOf(league); }

// An unknown league gives 0, as the number getters below do; a caller who must tell that from a
// stored 0 can test OnlineLeague_Find for null.
int32_t OnlineLeague_GetMaxMembers(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->memberLimit;
}

int32_t OnlineLeague_GetMemberCount(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->memberCount;
}

int32_t OnlineLeague_GetStatus(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->status;
}

// Lists handles in slot order and returns how many matched. With slots 0 and 2 used, neither
// pending, type 3 and flag 0 give the first handle, the first handle plus 2, and a result of 2. A
// null out still gets the count.
int32_t OnlineLeague_ListLeagues(int32_t type, int32_t flag, uint32_t* out)
{
    STANDIN_RECORD(type, flag);
    int32_t n = 0;
    // The count stops at ONLINE_LEAGUE_MINE, so out needs room for that many handles.
    for (int32_t slot = 0; slot < ONLINE_LEAGUE_SLOTS && n < ONLINE_LEAGUE_MINE; ++slot) {
        if (g_store.used[slot] == 0) continue;
        // Type 3 acts as a wildcard and accepts leagues of every type.
        if (type != 3 && g_store.entries[slot].type != type) continue;
        // Both sides are reduced to true or false first, so a flag of 4 still selects a league
        // whose pending byte is 1.
        if ((g_store.pending[slot] != 0) != (flag != 0)) continue;
        if (out != nullptr) out[n] = ONLINE_LEAGUE_FIRST_HANDLE + static_cast<uint32_t>(slot);
        ++n;
    }
    return n;
}

const LEAGUE_MEMBER_RECORD* LeagueEntry_GetMembers(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->members;
}

int32_t LeagueEntry_GetStatusStep(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->statusStep;
}

int32_t LeagueEntry_GetType(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->type;
}

uint64_t LeagueEntry_GetOwnerId(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->ownerId;
}

uint32_t LeagueEntry_GetFlags(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->flags;
}

int32_t LeagueEntry_GetFlag(uint32_t league, int32_t bit)
{
    // Keeps the shift within the 32-bit word, since shifting by a negative count or by 32 is
    // undefined. With flags 5, bit 2 gives 1 and bit 1 gives 0.
    if (bit < 0 || bit > 31) return 0;
    return static_cast<int32_t>((LeagueEntry_GetFlags(league) >> bit) & 1u);
}

uint32_t LeagueEntry_GetLeagueId(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->leagueId;
}

const char16_t* LeagueEntry_GetName(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->name;
}

const char16_t* LeagueEntry_GetSecondText(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->secondText;
}

int32_t LeagueEntry_GetSeasonLength(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->seasonLength;
}

int32_t LeagueEntry_GetDayCount(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->dayCount;
}

int32_t LeagueEntry_GetPlayoffTeams(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->playoffTeams;
}

int32_t LeagueEntry_GetOptionByte(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->optionByte;
}

const LEAGUE_GAME_RECORD* LeagueEntry_GetSeasonGames(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->seasonGames;
}

int32_t LeagueEntry_GetSeasonGameCount(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->seasonGameCount;
}

const LEAGUE_GAME_RECORD* LeagueEntry_GetPlayoffGames(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->playoffGames;
}

int32_t LeagueEntry_GetPlayoffGameCount(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->playoffGameCount;
}

// Searches season games before playoff games, so a season game wins if both hold the id. Id 0 is
// refused up front and so never matches a record whose id is 0.
const LEAGUE_GAME_RECORD* LeagueEntry_FindGame(uint32_t league, uint32_t matchId)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    if (e == nullptr || matchId == 0) return nullptr;
    for (int32_t i = 0; i < e->seasonGameCount; ++i) {
        if (e->seasonGames[i].matchId == matchId) return &e->seasonGames[i];
    }
    for (int32_t i = 0; i < e->playoffGameCount; ++i) {
        if (e->playoffGames[i].matchId == matchId) return &e->playoffGames[i];
    }
    return nullptr;
}

const LEAGUE_MEMBER_RECORD* LeagueEntry_FindMember(uint32_t league, uint64_t memberId)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    if (e == nullptr) return nullptr;
    for (int32_t i = 0; i < e->memberCount; ++i) {
        if (e->members[i].memberId == memberId) return &e->members[i];
    }
    return nullptr;
}

const LEAGUE_MEMBER_RECORD* LeagueEntry_FindMemberByTeam(uint32_t league, int32_t team)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    if (e == nullptr) return nullptr;
    for (int32_t i = 0; i < e->memberCount; ++i) {
        // Compares the low 16 bits of both values, so team -1 matches a stored 0xFFFF whether the
        // field is signed or not. The first matching member wins.
        if (static_cast<uint16_t>(e->members[i].team) == static_cast<uint16_t>(team)) return &e->members[i];
    }
    return nullptr;
}

const LEAGUE_SETTING* LeagueEntry_GetSettingsList(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? nullptr : e->settings;
}

int32_t LeagueEntry_GetSettingsCount(uint32_t league)
{
    const LEAGUE_ENTRY* e = EntryOf(league);
    return e == nullptr ? 0 : e->settingCount;
}

// The first setting with the key wins. A result of -1 means a null list or an absent key, and
// looks the same as a stored -1.
int32_t LeagueSettings_FindValue(const LEAGUE_SETTING* list, int32_t count, int32_t key)
{
    if (list == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i) {
        if (list[i].key == key) return list[i].value;
    }
    return -1;
}

// An unknown league passes a null list and a count of 0, and so ends as -1.
int32_t LeagueEntry_GetSetting(uint32_t league, int32_t key)
{
    return LeagueSettings_FindValue(LeagueEntry_GetSettingsList(league), LeagueEntry_GetSettingsCount(league), key);
}

// Either pointer may be null when the caller wants just one of the words.
void LeagueTime_Now(uint32_t* dateWord, uint32_t* timeWord)
{
    if (dateWord != nullptr) *dateWord = g_store.nowDate;
    if (timeWord != nullptr) *timeWord = g_store.nowTime;
}

// Replaces the whole table with the league in the download file, but leaves the clock alone. The
// load result is dropped, so a failed load shows up as an empty list.
void LeagueStore_RequestMyLeagues()
{
    STANDIN_RECORD();
    std::memset(g_store.used, 0, sizeof(g_store.used));
    std::memset(g_store.pending, 0, sizeof(g_store.pending));
    OnlineLeagueStandIn_LoadFile(ONLINE_LEAGUE_DOWNLOAD_FILE);
}


// Reports 4, the size of the value, so callers adding up lengths get a full count; nothing is
// written through writer.
int32_t OnlineMsg_PutU32(void* writer, uint32_t value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(writer), static_cast<intptr_t>(value));
    return 4;
}

int32_t OnlineMsg_PutBytes(void* writer, const void* bytes, int32_t length)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(writer), reinterpret_cast<intptr_t>(bytes), length);
    // A zero or negative length counts as 0, so it cannot reduce a caller's running total.
    return length < 1 ? 0 : length;
}

namespace {
int32_t g_pendingTrade[15];
bool g_hasPendingTrade = false;
}  // namespace

// Copies 15 words, so the caller's array need not outlive the call; null withdraws the trade and
// resets the words to -1.
void OnlineLeagueStandIn_SetPendingTrade(const int32_t* words)
{
    g_hasPendingTrade = words != nullptr;
    for (int32_t i = 0; i < 15; ++i) g_pendingTrade[i] = words != nullptr ? words[i] : -1;
}

void OnlineScreens_GetPendingTrade(int32_t* words)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(words));
    // With no trade pending the caller's words stay as they were, so they should be initialised
    // before the call.
    if (words != nullptr && g_hasPendingTrade)
        for (int32_t i = 0; i < 15; ++i) words[i] = g_pendingTrade[i];
}

// Records the submission's address without reading it; the result is the set answer, even for an
// unknown league.
int32_t OnlineLeague_SubmitTrade(uint32_t league, const LEAGUE_TRADE_SUBMISSION* submission)
{
    STANDIN_RECORD(static_cast<intptr_t>(league), reinterpret_cast<intptr_t>(submission));
    return STANDIN_ANSWER(int32_t);
}
