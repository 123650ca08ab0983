/*
 * Packs roster players and teams into self-contained byte blocks and unpacks such blocks into free
 * records of the current roster. A single player travels as one record with an optional extension
 * and its names; a team travels as a small roster image: header, tables, records, then all
 * strings. On export, pointers become field-relative references, while links to colleges, clubs
 * and arenas, which stay behind, become ids or indices. Import checks a block before writing to
 * the roster, then looks those ids and indices up again. The last function uses the team pair to
 * carry created teams across a replacement of the whole roster.
 */
#include "common/code/roster/rostertransfer.h"
#include "common/code/menus/gui.h"

#include <cmath>
#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/roster_local.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/wstr.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/roster/seasonqueries.h"

namespace {

// Written in the college and team fields of a player block when the player has none, so that
// import can tell "none" from an id to look up.
constexpr uint32_t kNoId = 0xFFFFFFFFu;

uint32_t StringBytes(const char16_t* s) { return s != nullptr ? static_cast<uint32_t>(Str_ByteSize(s)) : 0u; }

// The block offset a stored reference at `field` names: 0 for null, else field + v - 1.
// Fails (returns false) when it leaves [from, size) or is misaligned.
bool RefTarget(const uint8_t* block, uint32_t size, uint32_t field, uint32_t from, uint32_t* target)
{
    // A reference is stored as its distance from its own field plus 1, which leaves 0 free for
    // null. With the field at 100 and the target at 300 the stored value is 201, and 100 + 201 - 1
    // gives 300 again.
    uint32_t v = Ref_Load(block + field);
    if (v == 0) {
        *target = 0;
        return true;
    }
    // A target that lies before its field is stored as a large unsigned value; the addition wraps
    // back to the right offset, so the range test below works on the true target in both
    // directions.
    uint32_t t = field + v - 1u;  // wraps for offsets before the field
    // Odd offsets are refused because the strings are read in place as two-byte characters.
    if (t < from || t >= size || (t & 1u) != 0) return false;
    *target = t;
    return true;
}

// A stored string at `offset`: terminated inside the block.
bool Terminated(const uint8_t* block, uint32_t size, uint32_t offset)
{
    // The test on at + 1 keeps both bytes of a character inside the block, so a single odd byte
    // left at the end is not read.
    for (uint32_t at = offset; at + 1 < size; at += 2) {
        if (block[at] == 0 && block[at + 1] == 0) return true;
    }
    return false;
}

// Offset 0 can stand for "no string" because the player record itself starts there.
const char16_t* StringAt(const uint8_t* block, uint32_t offset)
{
    return offset != 0 ? reinterpret_cast<const char16_t*>(block + offset) : nullptr;
}

}  // namespace

uint32_t Roster_GetPlayerBlockSize() { return ROSTER_PLAYER_BLOCK_SIZE; }
uint32_t Roster_GetMaxTeamBlockSize() { return ROSTER_MAX_TEAM_BLOCK_SIZE; }

// Returns the bytes used, up to the end of the last string, or 0 when nothing was exported. The
// destination must have room for ROSTER_PLAYER_BLOCK_SIZE bytes however short the result is,
// because the whole of it is cleared first.
uint32_t PlayerRec_ExportBlock(uint8_t* destination, const PLAYER_RECORD* player)
{
    if (destination == nullptr || player == nullptr || (player->flags & PLAYER_FLAG_CREATED) == 0) return 0;
    // The names are measured before anything is written, so a player whose names don't fit leaves
    // the destination as it was.
    uint32_t strings = StringBytes(player->lastName) + StringBytes(player->firstName) + StringBytes(player->altName);
    if (ROSTER_PLAYER_BLOCK_STRINGS + strings > ROSTER_PLAYER_BLOCK_SIZE) return 0;
    std::memset(destination, 0, ROSTER_PLAYER_BLOCK_SIZE);
    uint8_t* record = destination;
    uint8_t* text = destination + ROSTER_PLAYER_BLOCK_STRINGS;
    // Both cursors are moved on by the copy; where `text` ends up gives the length returned at the
    // end.
    Player_CopyDetached(player, &record, &text);
    PLAYER_RECORD* copy = reinterpret_cast<PLAYER_RECORD*>(destination);
    copy->extension = nullptr;
    if (player->extension != nullptr) {
        // The extension has a fixed place between the record and the strings, and import accepts
        // it at no other offset. The copy's pointer must name this place before the pointers are
        // turned into references.
        std::memcpy(destination + ROSTER_PLAYER_BLOCK_EXTENSION, player->extension, PLAYER_EXTENSION_SIZE);
        copy->extension = destination + ROSTER_PLAYER_BLOCK_EXTENSION;
    }
    // Cleared before Player_Unrelocate, so that no pointer into the live roster is turned into a
    // reference out of the block.
    copy->college = nullptr;
    copy->team = nullptr;
    copy->gameRecord = nullptr;
    Player_Unrelocate(copy);
    uint32_t collegeId = player->college != nullptr ? player->college->collegeId : kNoId;
    uint32_t teamId = player->team != nullptr ? player->team->teamId : kNoId;
    // The ids go into the pointer fields as plain integers. This has to follow Player_Unrelocate,
    // which would otherwise meet them as pointers.
    std::memcpy(destination + offsetof(PLAYER_RECORD, college), &collegeId, 4);
    std::memcpy(destination + offsetof(PLAYER_RECORD, team), &teamId, 4);
    return static_cast<uint32_t>(text - destination);
}

// Returns the filled slot, or null when the block is refused or no created-player slot is free.
// The checks all come before the first write to the slot, so a refused block changes no player.
PLAYER_RECORD* PlayerRec_ImportBlock(const uint8_t* block, uint32_t size)
{
    // A block may end right after the record: a player without names or extension needs no more.
    // Anything beyond the record is covered by the reference checks below.
    if (block == nullptr || size < sizeof(PLAYER_RECORD) || size > ROSTER_PLAYER_BLOCK_SIZE) return nullptr;
    if ((reinterpret_cast<uintptr_t>(block) & 1u) != 0) return nullptr;  // names are read in place
    // The block is known to be aligned to two bytes only, so the record's fields are read from a
    // local copy.
    PLAYER_RECORD in;
    std::memcpy(&in, block, sizeof(in));
    if ((in.flags & PLAYER_FLAG_CREATED) == 0) return nullptr;
    // Names inside the string part and terminated; the extension, when named, is the block's copy.
    uint32_t last = 0, first = 0, alt = 0, extension = 0;
    // The names must start in the string part, so a name reference can't point into the record or
    // the extension.
    if (!RefTarget(block, size, offsetof(PLAYER_RECORD, lastName), ROSTER_PLAYER_BLOCK_STRINGS, &last) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, firstName), ROSTER_PLAYER_BLOCK_STRINGS, &first) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, altName), ROSTER_PLAYER_BLOCK_STRINGS, &alt) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, extension), ROSTER_PLAYER_BLOCK_EXTENSION, &extension)) {
        return nullptr;
    }
    // The start of the extension must match exactly, and a block that reaches the string part
    // holds the extension in full, so the fixed-size copy further down stays inside it.
    if (extension != 0 && (extension != ROSTER_PLAYER_BLOCK_EXTENSION || size < ROSTER_PLAYER_BLOCK_STRINGS)) return nullptr;
    for (uint32_t s : {last, first, alt}) {
        if (s != 0 && !Terminated(block, size, s)) return nullptr;
    }
    if (Ref_Load(block + offsetof(PLAYER_RECORD, gameRecord)) != 0) return nullptr;

    PLAYER_RECORD* slot = Roster_FindFreeCreatedSlot();
    if (slot == nullptr) return nullptr;
    uint32_t collegeId = Ref_Load(block + offsetof(PLAYER_RECORD, college));
    uint32_t teamId = Ref_Load(block + offsetof(PLAYER_RECORD, team));
    PlayerRec_Reset(slot);
    // The record copy below overwrites the whole slot, and its pointer fields then hold the
    // block's references. What belongs to the slot, its ids and its storage pointers, is therefore
    // saved here and put back afterwards.
    const uint16_t playerId = slot->playerId, headId = slot->headId;
    char16_t* lastName = slot->lastName;
    char16_t* firstName = slot->firstName;
    char16_t* altName = slot->altName;
    uint8_t* ext = slot->extension;
    std::memcpy(slot, &in, sizeof(in));
    slot->playerId = playerId;
    slot->headId = headId;
    slot->lastName = lastName;
    slot->firstName = firstName;
    slot->altName = altName;  // the block's own third name is not kept: the slot has no storage for it
    slot->extension = ext;
    slot->gameRecord = nullptr;
    const char16_t* names[2] = {StringAt(block, last), StringAt(block, first)};
    char16_t* own[2] = {lastName, firstName};
    for (int32_t i = 0; i < 2; ++i) {
        if (own[i] == nullptr) continue;
        // The text is cut to the slot's storage of PLAYER_NAME_CHARS and then filtered in place,
        // so the block's own bytes stay unchanged.
        Str_CopyBounded(own[i], names[i] != nullptr ? names[i] : u"", PLAYER_NAME_CHARS);
        Text_FilterUserString(own[i]);
    }
    // College and team are looked up by id in the current roster, so they can differ in position
    // from the roster the block came from.
    slot->college = collegeId != kNoId ? Roster_FindCollegeById(collegeId) : nullptr;
    slot->team = teamId != kNoId ? Roster_FindTeamById(teamId, nullptr) : nullptr;
    // Needs both sides: a slot without extension storage drops the block's extension, and a block
    // without one leaves the slot's extension as it was after the reset.
    if (ext != nullptr && extension != 0) std::memcpy(ext, block + extension, PLAYER_EXTENSION_SIZE);
    // The flags came from the block with the record, so the in-use mark has to be set here again.
    slot->flags = static_cast<uint16_t>(slot->flags | PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE);
    return slot;
}

namespace {

void AddSizes(uint32_t* fixed, uint32_t* strings, uint32_t f, uint32_t s)
{
    *fixed += f;
    *strings += s;
}

// Adds what a team, its listed players and its staff need, record bytes and string bytes apart. It
// has to count the same records that CopyTeam, CopyPlayers and CopyStaff write, because the
// strings start right behind the counted records; a record missed here would run into them.
void TeamSizes(const TEAM_RECORD* team, uint32_t* fixed, uint32_t* strings)
{
    uint32_t f = 0, s = 0;
    Team_GetCopySize(team, &f, &s);
    AddSizes(fixed, strings, f, s);
    int32_t n = team->playerCount < TEAM_PLAYER_SLOTS ? int32_t{team->playerCount} : int32_t{TEAM_PLAYER_SLOTS};
    for (int32_t i = 0; i < n; ++i) {
        if (team->players[i] == nullptr) continue;
        Player_GetCopySize(team->players[i], &f, &s);
        AddSizes(fixed, strings, f, s);
    }
    for (STAFF_RECORD* staff : team->staff) {
        if (staff == nullptr) continue;
        Staff_GetCopySize(staff, &f, &s);
        AddSizes(fixed, strings, f, s);
    }
}

}  // namespace

// The two sums are kept apart because `fixedSize`, header included, is also the offset at which a
// block's strings begin.
void Roster_GetTeamBlockSizes(const ARENA_RECORD* arena, const TEAM_RECORD* team1, const TEAM_RECORD* team2,
                              uint32_t* fixedSize, uint32_t* stringBytes)
{
    *fixedSize = ROSTER_HEADER_SIZE;
    *stringBytes = 0;
    if (arena != nullptr) {
        uint32_t f = 0, s = 0;
        Arena_GetCopySize(arena, &f, &s);
        AddSizes(fixedSize, stringBytes, f, s);
    }
    if (team1 != nullptr) TeamSizes(team1, fixedSize, stringBytes);
    if (team2 != nullptr) TeamSizes(team2, fixedSize, stringBytes);
}

uint32_t Roster_GetTeamBlockSize(const TEAM_RECORD* team1, const TEAM_RECORD* team2, const ARENA_RECORD* arena)
{
    if (team1 == nullptr) return 0;
    uint32_t fixed = 0, strings = 0;
    Roster_GetTeamBlockSizes(arena, team1, team2, &fixed, &strings);
    // Rounded up to a multiple of four: 1001 bytes give 1004, while 1000 stay 1000.
    return (fixed + strings + 3u) & ~3u;
}

// ---------------------------------------------------------------------------------------------
// Team blocks

namespace {

constexpr int32_t kLineupSlots = static_cast<int32_t>(TEAM_LINEUP_GROUPS * TEAM_LINEUP_GROUP_SIZE);
constexpr uint32_t kBirthYearShift = 5;
// Twelve bits, so the birth year takes bits 5 to 16 of word56.
constexpr uint32_t kBirthYearMask = 0xFFFu << kBirthYearShift;
constexpr int32_t kAgeBaseYear = 2008;  // the roster's season: ages are kept against it
// Name storage of a created team's strings 1, 2 and 3, a created player's names and a staff
// name the import allocates.
constexpr int32_t kTeamName1Chars = 16;
constexpr int32_t kTeamName2Chars = 4;
constexpr int32_t kTeamName3Chars = 12;
constexpr int32_t kStaffNameChars = 16;
constexpr int32_t kMaxKeptTeams = 64;

// The stored count is limited to the size of the list, so loops over the players stay inside the
// array even if the count is too large.
int32_t ListCount(const TEAM_RECORD* team)
{
    return team->playerCount < TEAM_PLAYER_SLOTS ? int32_t{team->playerCount} : int32_t{TEAM_PLAYER_SLOTS};
}

// Treats the groups of the line-up as one flat row: slot i is entry i % TEAM_LINEUP_GROUP_SIZE of
// group i / TEAM_LINEUP_GROUP_SIZE.
PLAYER_RECORD** LineupSlot(TEAM_RECORD* team, int32_t i)
{
    return &team->lineup[i / TEAM_LINEUP_GROUP_SIZE][i % TEAM_LINEUP_GROUP_SIZE];
}

PLAYER_RECORD* const* LineupSlot(const TEAM_RECORD* team, int32_t i)
{
    return &team->lineup[i / TEAM_LINEUP_GROUP_SIZE][i % TEAM_LINEUP_GROUP_SIZE];
}

// The index of a player record of a relocated block's table 2, -1 for anything else.
int32_t RosterPlayerIndexInBlock(const ROSTER_IMAGE* image, const PLAYER_RECORD* player)
{
    const ROSTER_TABLE_DESC& t = image->tables[ROSTER_TABLE_PLAYERS];
    const uint8_t* p = reinterpret_cast<const uint8_t*>(player);
    // A pointer before the table is turned away first, since the unsigned difference below would
    // wrap. The remainder test then refuses pointers into the middle of a record.
    if (t.count < 1 || p < t.first) return -1;
    const uint32_t at = static_cast<uint32_t>(p - t.first);
    if (at % sizeof(PLAYER_RECORD) != 0 || at / sizeof(PLAYER_RECORD) >= static_cast<uint32_t>(t.count)) return -1;
    return static_cast<int32_t>(at / sizeof(PLAYER_RECORD));
}

void SetTable(ROSTER_IMAGE* image, uint32_t table, int32_t count, uint8_t* first)
{
    image->tables[table].count = count;
    // An empty table keeps a null start, even though the cursor passed in points at the next
    // records.
    image->tables[table].first = count > 0 ? first : nullptr;
}

// Writes one team's copy at *records (strings at *strings) and its players' copies at
// *playerCursor; the copy's list points at them and its line-up at the copies of listed players.
TEAM_RECORD* CopyTeam(const TEAM_RECORD* team, uint8_t** records, uint8_t** strings)
{
    TEAM_RECORD* copy = reinterpret_cast<TEAM_RECORD*>(*records);
    Team_CopyDetached(team, records, strings);
    return copy;
}

// Closes up gaps in the list: players A, null, B become A, B with a count of 2.
// RosterTeam_ExportBlock numbers its line-up the same way, so the two must change together.
void CopyPlayers(const TEAM_RECORD* team, TEAM_RECORD* copy, uint8_t** records, uint8_t** strings)
{
    const int32_t n = ListCount(team);
    int32_t listed = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (team->players[i] == nullptr) continue;
        // The address is taken before the copy, because Player_CopyDetached moves the cursor past
        // the new record.
        copy->players[listed] = reinterpret_cast<PLAYER_RECORD*>(*records);
        Player_CopyDetached(team->players[i], records, strings);
        for (int32_t s = 0; s < kLineupSlots; ++s) {
            if (*LineupSlot(team, s) == team->players[i]) *LineupSlot(copy, s) = copy->players[listed];
        }
        ++listed;
    }
    copy->playerCount = static_cast<uint8_t>(listed);
}

// Unlike players, staff keep their slot numbers, so empty slots stay empty in the copy. The result
// counts the records written, which is the size of the staff table.
int32_t CopyStaff(const TEAM_RECORD* team, TEAM_RECORD* copy, uint8_t** records, uint8_t** strings)
{
    int32_t copied = 0;
    for (uint32_t s = 0; s < TEAM_STAFF_SLOTS; ++s) {
        if (team->staff[s] == nullptr) continue;
        copy->staff[s] = reinterpret_cast<STAFF_RECORD*>(*records);
        Staff_CopyDetached(team->staff[s], records, strings);
        ++copied;
    }
    return copied;
}

// Goes through memcpy because the integers sit in fields declared as pointers, and because import
// reads them at offsets whose alignment has not been checked yet.
int32_t LoadInt(const uint8_t* at)
{
    int32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

void StoreInt(uint8_t* at, int32_t v) { std::memcpy(at, &v, 4); }

// A record of table `table` by a stored index: null for -1 or an index beyond the table.
void* RecordAt(uint32_t table, int32_t index)
{
    return index >= 0 && index < RosterTable_Count(table) ? RosterTable_Get(table, index) : nullptr;
}

// Copies `text` into existing storage of `capacity` characters (terminator included).
void CopyInto(char16_t* storage, const char16_t* text, int32_t capacity)
{
    // A missing text leaves the storage as it is, and a capacity of 0, which callers pass for a
    // missing target string, copies nothing.
    if (storage == nullptr || text == nullptr || capacity < 1) return;
    Str_CopyBounded(storage, text, capacity);
}

// `end` is exclusive, and both records use the same offsets, so the ranges given by callers depend
// on the exact layout of the record.
void CopyBytes(void* to, const void* from, uint32_t begin, uint32_t end)
{
    std::memcpy(static_cast<uint8_t*>(to) + begin, static_cast<const uint8_t*>(from) + begin, end - begin);
}

// The staff record that a target's empty slot takes: the first free one of the role that the
// target does not hold already.
STAFF_RECORD* FreeStaffFor(const TEAM_RECORD* target, int32_t role)
{
    // Steps through the free records of the role until one is not yet held. The target's slots are
    // read afresh at each call, so records given out earlier in the same import are passed over
    // too.
    for (int32_t n = 0;; ++n) {
        STAFF_RECORD* staff = Staff_FindFreeByRole(n, role);
        if (staff == nullptr) return nullptr;
        bool held = false;
        for (STAFF_RECORD* s : target->staff) held = held || s == staff;
        if (!held) return staff;
    }
}

// A staff name from a block: the dictionary's string when it knows the name, else a new
// allocation in the string area while it has room; otherwise the record keeps its name.
void TakeStaffName(STAFF_RECORD* staff, int32_t which, const char16_t* name)
{
    if (name == nullptr) return;
    const char16_t* known = NameTable_FindString(name);
    char16_t* storage = nullptr;
    if (known != nullptr) {
        storage = const_cast<char16_t*>(known);
    } else if (RosterStrings_GetFreeChars() * 2 > 2 * kStaffNameChars) {
        storage = RosterStrings_Alloc(name, kStaffNameChars);
    }
    if (storage != nullptr) Staff_SetName(staff, which, storage);
}

}  // namespace

// Builds the image in the order arena, teams, players, staff, with the strings behind them. The
// destination must hold Roster_GetTeamBlockSize bytes for the same arguments. The result still
// holds real pointers, so it can be used in place but has to be unrelocated before its bytes are
// moved elsewhere.
ROSTER_IMAGE* Roster_BuildTeamBlock(const TEAM_RECORD* team1, const TEAM_RECORD* team2, const ARENA_RECORD* arena,
                                    uint8_t* destination)
{
    if (team1 == nullptr || destination == nullptr) return nullptr;
    uint32_t fixed = 0, stringBytes = 0;
    Roster_GetTeamBlockSizes(arena, team1, team2, &fixed, &stringBytes);
    std::memset(destination, 0, Roster_GetTeamBlockSize(team1, team2, arena));
    ROSTER_IMAGE* image = reinterpret_cast<ROSTER_IMAGE*>(destination);
    uint8_t* records = destination + ROSTER_HEADER_SIZE;
    uint8_t* strings = destination + fixed;

    ARENA_RECORD* arenaCopy = nullptr;
    if (arena != nullptr) {
        arenaCopy = reinterpret_cast<ARENA_RECORD*>(records);
        Arena_CopyDetached(arena, &records, &strings);
        SetTable(image, ROSTER_TABLE_ARENAS, 1, reinterpret_cast<uint8_t*>(arenaCopy));
    }
    // Both teams are written before the first player, and all players before the first staff
    // record: a table is just a start and a count, so its records must lie side by side.
    uint8_t* teams = records;
    TEAM_RECORD* copy1 = CopyTeam(team1, &records, &strings);
    TEAM_RECORD* copy2 = team2 != nullptr ? CopyTeam(team2, &records, &strings) : nullptr;
    SetTable(image, ROSTER_TABLE_TEAMS, team2 != nullptr ? 2 : 1, teams);
    copy1->arena = arenaCopy;

    uint8_t* players = records;
    CopyPlayers(team1, copy1, &records, &strings);
    if (copy2 != nullptr) CopyPlayers(team2, copy2, &records, &strings);
    // Uses the counts of the copies, which leave out the empty entries of the source lists.
    SetTable(image, ROSTER_TABLE_PLAYERS, copy1->playerCount + (copy2 != nullptr ? copy2->playerCount : 0), players);

    uint8_t* staff = records;
    int32_t staffCount = CopyStaff(team1, copy1, &records, &strings);
    if (copy2 != nullptr) staffCount += CopyStaff(team2, copy2, &records, &strings);
    SetTable(image, ROSTER_TABLE_STAFF, staffCount, staff);
    return image;
}

// Returns the block's size, or 0 when an argument is null or the capacity is too small; the size
// is compared before the first write. The arena is not copied into the block, only its index is.
uint32_t RosterTeam_ExportBlock(uint8_t* destination, uint32_t capacity, const TEAM_RECORD* team)
{
    if (destination == nullptr || team == nullptr) return 0;
    const uint32_t size = Roster_GetTeamBlockSize(team, nullptr, nullptr);
    if (size > capacity) return 0;

    // Line-up slots as indices of the copy's list, which holds the listed players in order.
    int32_t lineup[kLineupSlots];
    for (int32_t s = 0; s < kLineupSlots; ++s) {
        lineup[s] = -1;
        const PLAYER_RECORD* p = *LineupSlot(team, s);
        if (p == nullptr) continue;
        // Counts only filled entries, so the index fits the closed-up list of the copy: in A,
        // null, B a slot naming B gets 1, not 2. An empty slot, or one naming a player who is not
        // on the list, stays -1.
        for (int32_t i = 0, listed = 0; i < ListCount(team); ++i) {
            if (team->players[i] == nullptr) continue;
            if (team->players[i] == p) lineup[s] = listed;
            ++listed;
        }
    }
    ROSTER_IMAGE* image = Roster_BuildTeamBlock(team, nullptr, nullptr, destination);
    TEAM_RECORD* copy = reinterpret_cast<TEAM_RECORD*>(image->tables[ROSTER_TABLE_TEAMS].first);
    const int32_t arena = Roster_GetRecord60Index(team->arena);
    int32_t colleges[TEAM_PLAYER_SLOTS], clubs[TEAM_PLAYER_SLOTS];
    const int32_t players = copy->playerCount;
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_RECORD* p = copy->players[i];
        const int32_t age = RosterRating_GetAge(p);
        const uint32_t year = static_cast<uint32_t>(kAgeBaseYear - age) & 0xFFFu;
        // The birth year is rewritten as the base year less the player's age, so that age 25 is
        // stored as 1983; the other bits of word56 are kept.
        p->word56 = (p->word56 & ~kBirthYearMask) | (year << kBirthYearShift);
        // The indices are taken while the copies still hold the roster's pointers, which are
        // cleared just below.
        colleges[i] = Roster_GetCollegeIndex(p->college);
        clubs[i] = Roster_GetTeamIndex(p->team);
        // References into the roster do not travel: the block holds no extension records, and
        // college and club go as indices.
        p->college = nullptr;
        p->team = nullptr;
        p->extension = nullptr;
        p->gameRecord = nullptr;
    }
    // Emptied so that unrelocating the image finds no pointers here; the indices worked out above
    // are stored in these slots afterwards.
    for (int32_t s = 0; s < kLineupSlots; ++s) *LineupSlot(copy, s) = nullptr;
    PLAYER_RECORD* list[TEAM_PLAYER_SLOTS];
    // Unrelocating turns the copy's list into references, so the real addresses of the player
    // copies are saved for the loop that stores their indices.
    std::memcpy(list, copy->players, sizeof(list));
    Roster_UnrelocateImage(image);

    uint8_t* teamBytes = reinterpret_cast<uint8_t*>(copy);
    // From here on these reference fields hold plain integers. The block is no longer a regular
    // image until RosterTeam_ImportBlock has taken them out again.
    StoreInt(teamBytes + offsetof(TEAM_RECORD, arena), arena);
    for (int32_t s = 0; s < kLineupSlots; ++s) StoreInt(teamBytes + offsetof(TEAM_RECORD, lineup) + 4u * s, lineup[s]);
    for (int32_t i = 0; i < players; ++i) {
        uint8_t* p = reinterpret_cast<uint8_t*>(list[i]);
        StoreInt(p + offsetof(PLAYER_RECORD, college), colleges[i]);
        StoreInt(p + offsetof(PLAYER_RECORD, team), clubs[i]);
    }
    return size;
}

// Returns 1 when the target holds the block's team, else 0. The steps depend on their order: take
// the integers out of the reference fields, check the image, attach it, check the list and
// line-up, and only then write to the target.
int32_t RosterTeam_ImportBlock(const uint8_t* block, uint32_t size, TEAM_RECORD* target)
{
    if (block == nullptr || target == nullptr || size < ROSTER_HEADER_SIZE || size > ROSTER_MAX_TEAM_BLOCK_SIZE) {
        return 0;
    }
    // The block is checked and relocated in a copy of its own: the caller's bytes are never
    // changed, and nothing of the roster is touched until every check has passed.
    alignas(4) uint8_t scratch[ROSTER_MAX_TEAM_BLOCK_SIZE];
    std::memcpy(scratch, block, size);
    ROSTER_IMAGE* image = reinterpret_cast<ROSTER_IMAGE*>(scratch);
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        const int32_t count = image->tables[k].count;
        const bool allowed = k == ROSTER_TABLE_PLAYERS || k == ROSTER_TABLE_ARENAS || k == ROSTER_TABLE_TEAMS ||
                             k == ROSTER_TABLE_STAFF;
        if (!allowed && (count > 0 || Ref_Load(&image->tables[k].first) != 0)) return 0;
    }
    // Roster_BuildTeamBlock leaves these three at zero, as a team block has no string area of its
    // own to allocate from.
    if (Ref_Load(&image->stringNext) != 0 || Ref_Load(&image->stringStart) != 0 || Ref_Load(&image->stringEnd) != 0) {
        return 0;
    }
    const int32_t teams = image->tables[ROSTER_TABLE_TEAMS].count;
    const int32_t players = image->tables[ROSTER_TABLE_PLAYERS].count;
    if (teams != 1 || players > static_cast<int32_t>(TEAM_PLAYER_SLOTS) ||
        image->tables[ROSTER_TABLE_STAFF].count > static_cast<int32_t>(TEAM_STAFF_SLOTS) ||
        image->tables[ROSTER_TABLE_ARENAS].count > 1) {
        return 0;
    }
    // The table offsets are checked by the image check below; until then they are only read
    // when they lie inside the block.
    const uint32_t teamAt = offsetof(ROSTER_IMAGE, tables) + ROSTER_TABLE_TEAMS * sizeof(ROSTER_TABLE_DESC) + 4u;
    const uint32_t teamOffset = teamAt + Ref_Load(scratch + teamAt) - 1u;
    // The offset is compared with the size before the subtraction, which would wrap for an offset
    // beyond the end and make the room look large.
    if (Ref_Load(scratch + teamAt) == 0 || teamOffset < ROSTER_HEADER_SIZE || teamOffset > size ||
        size - teamOffset < sizeof(TEAM_RECORD)) {
        return 0;
    }
    uint8_t* teamBytes = scratch + teamOffset;
    // Plain integers where a stored image has references: taken out before the check.
    const int32_t arenaIndex = LoadInt(teamBytes + offsetof(TEAM_RECORD, arena));
    int32_t lineup[kLineupSlots];
    for (int32_t s = 0; s < kLineupSlots; ++s) {
        lineup[s] = LoadInt(teamBytes + offsetof(TEAM_RECORD, lineup) + 4u * s);
        // Set to null so that the image check does not take an index for a reference.
        StoreInt(teamBytes + offsetof(TEAM_RECORD, lineup) + 4u * s, 0);
    }
    StoreInt(teamBytes + offsetof(TEAM_RECORD, arena), 0);
    int32_t colleges[TEAM_PLAYER_SLOTS] = {}, clubs[TEAM_PLAYER_SLOTS] = {};
    if (players > 0) {
        const uint32_t playerAt = offsetof(ROSTER_IMAGE, tables) + ROSTER_TABLE_PLAYERS * sizeof(ROSTER_TABLE_DESC) + 4u;
        const uint32_t playerOffset = playerAt + Ref_Load(scratch + playerAt) - 1u;
        // Dividing the room left by the record size tests the whole table without multiplying an
        // unchecked count.
        if (Ref_Load(scratch + playerAt) == 0 || playerOffset < ROSTER_HEADER_SIZE || playerOffset > size ||
            (size - playerOffset) / sizeof(PLAYER_RECORD) < static_cast<uint32_t>(players)) {
            return 0;
        }
        for (int32_t i = 0; i < players; ++i) {
            uint8_t* p = scratch + playerOffset + static_cast<uint32_t>(i) * sizeof(PLAYER_RECORD);
            // Kept in the order of the player table, which need not be the order of the team's
            // list.
            colleges[i] = LoadInt(p + offsetof(PLAYER_RECORD, college));
            clubs[i] = LoadInt(p + offsetof(PLAYER_RECORD, team));
            StoreInt(p + offsetof(PLAYER_RECORD, college), 0);
            StoreInt(p + offsetof(PLAYER_RECORD, team), 0);
        }
    }
    if (Roster_CheckImage(scratch, size).code != ROSTER_CHECK_OK) return 0;

    // The team's list: exactly its count of players, each a player record of the block; the
    // line-up names entries of that list.
    Roster_Attach(image, 0);
    // `first` can be followed as a pointer only now that the image is attached; before this it
    // held a reference.
    TEAM_RECORD* in = reinterpret_cast<TEAM_RECORD*>(image->tables[ROSTER_TABLE_TEAMS].first);
    const int32_t count = in->playerCount;
    if (count > players) return 0;
    for (int32_t i = 0; i < count; ++i) {
        if (in->players[i] == nullptr || RosterPlayerIndexInBlock(image, in->players[i]) < 0) return 0;
    }
    for (int32_t s = 0; s < kLineupSlots; ++s) {
        if (lineup[s] < -1 || lineup[s] >= count) return 0;
    }
    // Asked before the target is changed, so that a roster with too few free slots refuses the
    // team while the target is still intact.
    if (Roster_CountFreeTeamPlayerSlots() < count) return 0;

    // The team's own fields.
    const uint16_t teamId = target->teamId;
    // Read before `kind` is overwritten below. A created team has name storage of known size;
    // other teams can take only as many characters as their present name: a five-letter name gives
    // a capacity of 6, terminator included.
    const bool created = target->kind == TEAM_KIND_CREATED;
    CopyInto(target->name1, in->name1, created ? kTeamName1Chars : (target->name1 != nullptr ? Str_Length(target->name1) + 1 : 0));
    CopyInto(target->name2, in->name2, created ? kTeamName2Chars : (target->name2 != nullptr ? Str_Length(target->name2) + 1 : 0));
    CopyInto(target->name3, in->name3, created ? kTeamName3Chars : (target->name3 != nullptr ? Str_Length(target->name3) + 1 : 0));
    // Strings 4 to 6 have no fixed storage: they are copied only as far as the target's own reach.
    CopyInto(target->name4, in->name4, target->name4 != nullptr ? Str_Length(target->name4) + 1 : 0);
    CopyInto(target->name5, in->name5, target->name5 != nullptr ? Str_Length(target->name5) + 1 : 0);
    CopyInto(target->name6, in->name6, target->name6 != nullptr ? Str_Length(target->name6) + 1 : 0);
    for (char16_t* name : {target->name1, target->name2, target->name3, target->name4, target->name5, target->name6}) {
        if (name != nullptr) Text_FilterUserString(name);
    }
    // The ranges are byte offsets in TEAM_RECORD, and the gaps between them keep the target's own
    // bytes. Adding or moving a field in the record means working these numbers out again.
    CopyBytes(target, in, 152, 160);
    CopyBytes(target, in, 164, 186);
    CopyBytes(target, in, 188, 196);
    CopyBytes(target, in, 220, 233);
    CopyBytes(target, in, 236, 242);
    CopyBytes(target, in, 244, 268);
    CopyBytes(target, in, 304, 312);
    CopyBytes(target, in, 452, 566);
    target->kind = TEAM_KIND_CREATED;
    // Put back after the copies, so the target keeps its own id whatever the ranges cover.
    target->teamId = teamId;
    target->seasonCounters[0] = 0;
    target->seasonCounters[1] = 0;
    target->playerCount = static_cast<uint8_t>(count);

    // Players into free created-team player slots.
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* slot = Roster_FindFreeTeamPlayerSlot();
        if (slot == nullptr) {
            target->playerCount = static_cast<uint8_t>(i);
            return 0;
        }
        const PLAYER_RECORD* from = in->players[i];
        // The list entry is turned into its place in the player table, because `colleges` and
        // `clubs` were read in table order.
        const int32_t blockIndex = RosterPlayerIndexInBlock(image, from);
        target->players[i] = slot;
        // The slot keeps its flags, its own player id (ids name one player each) and its season
        // statistics slots, as it keeps its references.
        const uint16_t flags = slot->flags, playerId = slot->playerId;
        char16_t* altName = slot->altName;
        int16_t seasonSlots[23];
        std::memcpy(seasonSlots, slot->seasonSlots, sizeof(seasonSlots));
        // The copies leave out the reference fields, which in the block's record point into
        // `scratch` or were set to null. A pointer into `scratch` would dangle as soon as this
        // function returns.
        CopyBytes(slot, from, 10, offsetof(PLAYER_RECORD, college));
        CopyBytes(slot, from, offsetof(PLAYER_RECORD, word28), offsetof(PLAYER_RECORD, altName));
        CopyBytes(slot, from, offsetof(PLAYER_RECORD, leagueRank), offsetof(PLAYER_RECORD, word420));
        CopyBytes(slot, from, offsetof(PLAYER_RECORD, word424), offsetof(PLAYER_RECORD, spare497));
        slot->flags = flags;
        slot->playerId = playerId;
        slot->altName = altName;
        std::memcpy(slot->seasonSlots, seasonSlots, sizeof(seasonSlots));
        CopyInto(slot->lastName, from->lastName, PLAYER_NAME_CHARS);
        CopyInto(slot->firstName, from->firstName, PLAYER_NAME_CHARS);
        // Drops the fraction: 215.7 becomes 215.
        slot->weight = std::trunc(slot->weight);
        RosterRating_SetTablesDirty(1);
        slot->college = static_cast<COLLEGE_RECORD*>(RecordAt(ROSTER_TABLE_COLLEGES, colleges[blockIndex]));
        // The player now plays for the target, whichever team the block came from.
        slot->team = clubs[blockIndex] != -1 ? target : nullptr;
        slot->flags = static_cast<uint16_t>(slot->flags | PLAYER_FLAG_IN_USE);
        // Comes after the byte copies, which would otherwise write the block's values over what is
        // set here.
        SeasonQuery_SetInjury(slot, 0, 0, 0);
    }
    // Clears what the former list had beyond the new count: a target that goes from 12 players to
    // 10 loses entries 10 and 11.
    for (int32_t i = count; i < static_cast<int32_t>(TEAM_PLAYER_SLOTS); ++i) target->players[i] = nullptr;

    // Staff.
    for (uint32_t s = 0; s < TEAM_STAFF_SLOTS; ++s) {
        const STAFF_RECORD* from = in->staff[s];
        if (from == nullptr) continue;
        // A staff record the target already has is reused and overwritten; only an empty slot
        // looks for a free one. If none is found, the slot stays empty and the rest of the import
        // goes on.
        if (target->staff[s] == nullptr) target->staff[s] = FreeStaffFor(target, from->role);
        STAFF_RECORD* staff = target->staff[s];
        if (staff == nullptr) continue;
        TakeStaffName(staff, 0, from->firstName);
        TakeStaffName(staff, 1, from->lastName);
        CopyBytes(staff, from, 8, sizeof(STAFF_RECORD));
    }

    // An index means the same arena only if both rosters keep their arenas in the same order; the
    // same holds for the colleges above. An index outside the table gives no arena.
    target->arena = static_cast<ARENA_RECORD*>(RecordAt(ROSTER_TABLE_ARENAS, arenaIndex));
    // The indices fit because the players were placed in list order, so entry i of the block's
    // list is now entry i of the target's.
    for (int32_t s = 0; s < kLineupSlots; ++s) *LineupSlot(target, s) = lineup[s] >= 0 ? target->players[lineup[s]] : nullptr;
    return 1;
}

// The teams are exported before `replace` runs, since the records they are read from may not
// outlast it. The result is that of `replace` alone and does not tell whether the teams came back.
int32_t Roster_ReplaceKeepingCreatedTeams(int32_t (*replace)(void* context), void* context)
{
    if (replace == nullptr) return 0;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    uint8_t* blocks[kMaxKeptTeams] = {};
    uint32_t sizes[kMaxKeptTeams] = {};
    int32_t kept = 0;
    const int32_t filled = Roster_CountFilledTeamsOfKind(TEAM_KIND_CREATED);
    // Without a heap no team is kept, but the replacement still takes place. At most kMaxKeptTeams
    // teams are held, each in a block of the full maximum size.
    for (int32_t n = 0; n < filled && kept < kMaxKeptTeams && heap != nullptr; ++n) {
        const TEAM_RECORD* team = Roster_GetNthFilledTeamOfKind(TEAM_KIND_CREATED, n);
        auto* block = static_cast<uint8_t*>(heap->Alloc(ROSTER_MAX_TEAM_BLOCK_SIZE, 4, 0, nullptr, 0));
        // When memory runs out, the teams exported so far are kept and the remaining ones are not.
        if (block == nullptr) break;
        sizes[kept] = RosterTeam_ExportBlock(block, ROSTER_MAX_TEAM_BLOCK_SIZE, team);
        // The block is entered even when the export gave size 0, so that the loop below frees it;
        // the zero size keeps it from being imported.
        blocks[kept++] = block;
    }
    const int32_t replaced = replace(context);
    for (int32_t i = 0; i < kept; ++i) {
        // A refused replacement leaves the old roster with its teams: nothing to bring back.
        if (replaced && sizes[i] != 0) {
            TEAM_RECORD* target = Roster_FindEmptyCreatedTeam();
            // The empty team is looked for anew for each block, and when none is left the block is
            // just freed.
            if (target != nullptr) RosterTeam_ImportBlock(blocks[i], sizes[i], target);
        }
        heap->Free(blocks[i], nullptr, 0);
    }
    return replaced;
}
