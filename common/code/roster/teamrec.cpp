/*
 * Gives access to team, staff, uniform, arena and college records, both by field number and
 * through searches of the roster tables. The field accessors look up an offset and width in
 * constant tables and copy raw bytes with LoadInt and StoreInt. Most team searches build a
 * TEAM_TABLE from an image and pass a test to NthTeam, which also does the counting. On top of
 * these sits one selection order, with league teams first and created teams that have players
 * after them. The reset functions at team level change records in place, and their order matters
 * because playerCount decides which players the others still see.
 */
#include "common/code/roster/teamrec.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "core/strbuf.h"

namespace {

// Width is 1, 2 or 4 bytes; LoadInt and StoreInt treat anything but 1 and 2 as 4. The tables below
// are indexed by the field enumerations, so their entries must stay in the same order as the
// enumerators.
struct INT_FIELD {
    uint16_t offset;
    uint8_t width;
};

// offset, width in bytes
const INT_FIELD kTeamFields[TEAM_FIELD_COUNT] = {
    {152, 4}, {156, 4}, {164, 2}, {168, 1}, {169, 1}, {170, 1}, {171, 1}, {172, 2},
    {174, 1}, {175, 1}, {176, 1}, {177, 1}, {178, 1}, {179, 1},
    {188, 4}, {192, 4}, {220, 4}, {224, 4}, {228, 4}, {232, 1}, {240, 1}, {241, 1},
    {256, 1}, {257, 1}, {258, 1}, {259, 1}, {260, 1}, {261, 1}, {262, 1}, {263, 1}, {264, 1}, {265, 1}, {266, 1}, {267, 1},
    {304, 1}, {305, 1}, {306, 1}, {307, 1}, {308, 1}, {309, 1}, {310, 1}, {311, 1},
    {542, 1}, {543, 1}, {548, 4}, {552, 4}, {556, 1},
};
static_assert(sizeof(kTeamFields) / sizeof(kTeamFields[0]) == TEAM_FIELD_COUNT);

// Byte offsets of four-byte floats, kept apart from the integer fields because their bits must be
// copied unconverted.
const uint16_t kTeamFloats[TEAM_FLOAT_COUNT] = {236, 244, 248, 252, 544, 560};
static_assert(sizeof(kTeamFloats) / sizeof(kTeamFloats[0]) == TEAM_FLOAT_COUNT);

// The jump from 34 to 56 passes over the floats that start at 36, which Staff_GetFloat reads.
const INT_FIELD kStaffFields[STAFF_FIELD_COUNT] = {
    {8, 2}, {10, 2}, {12, 2}, {14, 2}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 2}, {24, 4},
    {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 1}, {34, 1},
    {56, 1}, {57, 1}, {58, 1}, {59, 1}, {60, 1}, {61, 1}, {64, 4},
};
static_assert(sizeof(kStaffFields) / sizeof(kStaffFields[0]) == STAFF_FIELD_COUNT);

// The grade marks 0-12 as the plain hash table holds them; the static text id sets bit 0.
const uint32_t kGradeMarks[GRADE_MARK_COUNT] = {
    0xE7666A9Eu, 0xA3246E06u, 0xFA190221u, 0x84A5D7C7u, 0x8F397603u, 0x3E9F8C9Fu, 0xA8B8CFC2u,
    0x4F601D99u, 0xDD98BBE0u, 0x68E1A458u, 0xD4FAA776u, 0x23E0E420u, 0xF37B1EB7u,
};
static_assert(sizeof(kGradeMarks) / sizeof(kGradeMarks[0]) == GRADE_MARK_COUNT);

// One- and two-byte fields are read unsigned, so a stored 0xFFFF comes back as 65535 and never as
// -1. The copies through memcpy avoid alignment and aliasing trouble at raw offsets.
int32_t LoadInt(const void* record, INT_FIELD f)
{
    const uint8_t* at = static_cast<const uint8_t*>(record) + f.offset;
    if (f.width == 1) return *at;
    if (f.width == 2) {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    int32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// A value too wide for its field loses its upper bits: 300 in a one-byte field is stored as 44.
void StoreInt(void* record, INT_FIELD f, int32_t value)
{
    uint8_t* at = static_cast<uint8_t*>(record) + f.offset;
    if (f.width == 1) {
        *at = static_cast<uint8_t>(value);
    } else if (f.width == 2) {
        uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, 2);
    } else {
        std::memcpy(at, &value, 4);
    }
}

// What the queries below call a filled team: only the count is tested, not the slots, so setting
// playerCount to 0 is enough to make a team empty.
bool HasPlayers(const TEAM_RECORD* team)
{
    return team->playerCount != 0;
}

// Walks the teams of one image's table.
struct TEAM_TABLE {
    TEAM_RECORD* first;
    int32_t count;
};

// A missing image or an empty table becomes a count of 0, so the walks below need no null check of
// their own.
TEAM_TABLE TeamsOf(const ROSTER_IMAGE* image)
{
    if (image == nullptr || image->tables[ROSTER_TABLE_TEAMS].count < 1) return {nullptr, 0};
    return {reinterpret_cast<TEAM_RECORD*>(image->tables[ROSTER_TABLE_TEAMS].first),
            image->tables[ROSTER_TABLE_TEAMS].count};
}

// The n-th team (from 0) that passes the test, or null; with n < 0 the number that pass.
template <typename TEST>
TEAM_RECORD* NthTeam(TEAM_TABLE t, int32_t n, int32_t* count, TEST test)
{
    int32_t seen = 0;
    for (int32_t i = 0; i < t.count; ++i) {
        TEAM_RECORD* team = &t.first[i];
        if (!test(team)) continue;
        // seen starts at 0 and only grows, so a negative n never matches and the walk reaches the
        // end.
        if (seen == n) return team;
        ++seen;
    }
    // Written only when the walk runs out; an early return leaves the caller's count untouched.
    if (count != nullptr) *count = seen;
    return nullptr;
}

// Asks for team -1 so that every team is tested and the full number comes back.
template <typename TEST>
int32_t CountTeams(TEAM_TABLE t, TEST test)
{
    int32_t count = 0;
    NthTeam(t, -1, &count, test);
    return count;
}

// The capacity is in characters and must be the real size of the storage. A null storage is
// skipped, which also covers a staff name that could get no buffer.
void SetDefaultText(char16_t* storage, int32_t capacity, uint32_t textId)
{
    if (storage == nullptr) return;
    ZQSTRINGBUFFER buffer;
    StringBuffer_Set(&buffer, storage, capacity, -1);
    // Bit 0 marks the number as a static text id, as with the grade marks.
    TEXT_HANDLE text = textId | 1u;
    StringBuffer_AssignTextHandle(&buffer, &text);
}

// A staff name that is the name dictionary's own string (a team taken in from a block) is
// shared with every record of that name: writing a default over it would rename them all and
// run past a shorter entry. Such a name gets a 16-character buffer of its own in the string
// area; with no room there nothing is written.
char16_t* OwnStaffName(STAFF_RECORD* staff, int32_t which)
{
    char16_t* name = which == 0 ? staff->firstName : staff->lastName;
    // Compares addresses, not letters. The name is shared only if the dictionary returns this very
    // pointer; an equal text in a private buffer is left as it is.
    if (name == nullptr || NameTable_FindString(name) != name) return name;
    char16_t* own = RosterStrings_Alloc(u"", 16);
    // The record is pointed at the new buffer before the caller fills it, so other records with
    // the old name are not affected.
    if (own != nullptr) Staff_SetName(staff, which, own);
    return own;
}

// The matching uniforms: the home flag selects away flag 0, else away flag 1.
bool UniformMatches(const UNIFORM_RECORD* u, int32_t home, uint32_t teamNumber)
{
    return u->teamNumber == teamNumber && u->away == (home ? 0 : 1);
}

}  // namespace

// The field number indexes the table without a check, so it must be below TEAM_FIELD_COUNT.
int32_t TeamRec_GetField(const TEAM_RECORD* team, TEAM_FIELD field)
{
    return LoadInt(team, kTeamFields[field]);
}

void TeamRec_SetField(TEAM_RECORD* team, TEAM_FIELD field, int32_t value)
{
    StoreInt(team, kTeamFields[field], value);
}

float TeamRec_GetFloat(const TEAM_RECORD* team, TEAM_FLOAT field)
{
    float v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(team) + kTeamFloats[field], 4);
    return v;
}

void TeamRec_SetFloat(TEAM_RECORD* team, TEAM_FLOAT field, float value)
{
    std::memcpy(reinterpret_cast<uint8_t*>(team) + kTeamFloats[field], &value, 4);
}

// Leaves playerCount alone. Walks over a team's players stop at that count, so a player stored
// beyond it is not seen until the count is raised too.
void TeamRec_SetPlayer(TEAM_RECORD* team, int32_t index, PLAYER_RECORD* player)
{
    team->players[index] = player;
}

void TeamRec_SetArena(TEAM_RECORD* team, ARENA_RECORD* arena)
{
    team->arena = arena;
}

const char16_t* TeamRec_GetName4(const TEAM_RECORD* team)
{
    return team->name4;
}

const char16_t* TeamRec_GetName5(const TEAM_RECORD* team)
{
    return team->name5;
}

const char16_t* TeamRec_GetName6(const TEAM_RECORD* team)
{
    return team->name6;
}

STAFF_RECORD* TeamRec_GetStaff(const TEAM_RECORD* team, int32_t index)
{
    return team->staff[index];
}

void TeamRec_SetStaff(TEAM_RECORD* team, int32_t index, STAFF_RECORD* staff)
{
    team->staff[index] = staff;
}

PLAYER_RECORD* TeamRec_GetLineupSlot(const TEAM_RECORD* team, int32_t group, int32_t index)
{
    return team->lineup[group][index];
}

// Neither index is checked, and the player need not be on the team's own list.
void TeamRec_SetLineupSlot(TEAM_RECORD* team, int32_t group, int32_t index, PLAYER_RECORD* player)
{
    team->lineup[group][index] = player;
}

// The index is the one the standings use: 0 is wins and 1 is losses.
uint16_t TeamRec_GetSeasonCounter(const TEAM_RECORD* team, int32_t index)
{
    return team->seasonCounters[index];
}

void TeamRec_SetSeasonCounter(TEAM_RECORD* team, int32_t index, uint16_t value)
{
    team->seasonCounters[index] = value;
}

// Bytes 16 and 17 hold last season's wins and losses, and Team_ClearSeasonRecord leaves them
// standing.
uint8_t TeamRec_GetSeasonByte(const TEAM_RECORD* team, int32_t index)
{
    return team->seasonBytes[index];
}

void TeamRec_SetSeasonByte(TEAM_RECORD* team, int32_t index, uint8_t value)
{
    team->seasonBytes[index] = value;
}

uint16_t TeamRec_GetLastSeasonCounter(const TEAM_RECORD* team, int32_t index)
{
    return team->lastSeasonCounters[index];
}

void TeamRec_SetLastSeasonCounter(TEAM_RECORD* team, int32_t index, uint16_t value)
{
    team->lastSeasonCounters[index] = value;
}

int32_t TeamRec_IsCreated(const TEAM_RECORD* team)
{
    return team->kind == TEAM_KIND_CREATED ? 1 : 0;
}

// A team in this state is passed over by Roster_FindListingTeam; TeamRec_ResetLineup takes it out
// of the state again.
int32_t TeamRec_IsState7(const TEAM_RECORD* team)
{
    return team->state == TEAM_STATE_UNLISTED ? 1 : 0;
}

int32_t Staff_GetField(const STAFF_RECORD* staff, STAFF_FIELD field)
{
    return LoadInt(staff, kStaffFields[field]);
}

void Staff_SetField(STAFF_RECORD* staff, STAFF_FIELD field, int32_t value)
{
    StoreInt(staff, kStaffFields[field], value);
}

// Counts floats, not bytes: index 1 is the value at offset 40.
float Staff_GetFloat(const STAFF_RECORD* staff, int32_t index)
{
    return staff->floats36[index];
}

void Staff_SetFloat(STAFF_RECORD* staff, int32_t index, float value)
{
    staff->floats36[index] = value;
}

char16_t* Staff_GetName(const STAFF_RECORD* staff, int32_t which)
{
    return which == 0 ? staff->firstName : staff->lastName;
}

// Stores the pointer and copies no text, so the storage has to outlive the record's use of it.
void Staff_SetName(STAFF_RECORD* staff, int32_t which, char16_t* name)
{
    (which == 0 ? staff->firstName : staff->lastName) = name;
}

uint16_t Uniform_GetTeamNumber(const UNIFORM_RECORD* uniform)
{
    return uniform->teamNumber;
}

uint8_t Uniform_GetAwayFlag(const UNIFORM_RECORD* uniform)
{
    return uniform->away;
}

uint8_t Uniform_GetLocked(const UNIFORM_RECORD* uniform)
{
    return uniform->locked;
}

uint16_t College_GetId(const COLLEGE_RECORD* college)
{
    return college->collegeId;
}

// ---------------------------------------------------------------------------------------------
// Team queries

TEAM_RECORD* Roster_FindTeamById(uint32_t teamId, int32_t* index)
{
    int32_t count = Roster_GetTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        if (team->teamId == teamId) {
            if (index != nullptr) *index = i;
            return team;
        }
    }
    // On a miss the index is the team count, one past the last team, so test the returned pointer
    // before using it.
    if (index != nullptr) *index = count < 0 ? 0 : count;
    return nullptr;
}

// Counts teams with and without players alike; the filled and empty variants below split the same
// total.
int32_t Roster_TallyTeamsOfKind(uint32_t kind)
{
    return CountTeams(TeamsOf(Roster_GetImage()), [kind](const TEAM_RECORD* t) { return t->kind == kind; });
}

TEAM_RECORD* Roster_FindTeamByValue(uint32_t kind, int32_t n)
{
    if (n < 0) return nullptr;
    return NthTeam(TeamsOf(Roster_GetImage()), n, nullptr, [kind](const TEAM_RECORD* t) { return t->kind == kind; });
}

int32_t Roster_CountFilledTeamsOfKind(uint32_t kind)
{
    return CountTeams(TeamsOf(Roster_GetImage()),
                      [kind](const TEAM_RECORD* t) { return t->kind == kind && HasPlayers(t); });
}

int32_t Roster_CountEmptyTeamsOfKind(uint32_t kind)
{
    return CountTeams(TeamsOf(Roster_GetImage()),
                      [kind](const TEAM_RECORD* t) { return t->kind == kind && !HasPlayers(t); });
}

TEAM_RECORD* Roster_GetNthFilledTeamOfKind(uint32_t kind, int32_t n)
{
    if (n < 0) return nullptr;
    return NthTeam(TeamsOf(Roster_GetImage()), n, nullptr,
                   [kind](const TEAM_RECORD* t) { return t->kind == kind && HasPlayers(t); });
}

// A created team becomes available here again once its player count is 0, as after
// TeamRec_ReleasePlayers.
TEAM_RECORD* Roster_FindEmptyCreatedTeam()
{
    return NthTeam(TeamsOf(Roster_GetImage()), 0, nullptr,
                   [](const TEAM_RECORD* t) { return t->kind == TEAM_KIND_CREATED && !HasPlayers(t); });
}

// The team's place among the teams of its kind that have players, matching the n of
// Roster_GetNthFilledTeamOfKind. The answer 0 also stands for a team that was not met, such as one
// without players.
int32_t TeamRec_GetKindOrdinal(const TEAM_RECORD* team)
{
    TEAM_TABLE t = TeamsOf(Roster_GetImage());
    int32_t ordinal = 0;
    for (int32_t i = 0; i < t.count; ++i) {
        const TEAM_RECORD* other = &t.first[i];
        if (other->kind != team->kind || !HasPlayers(other)) continue;
        if (other == team) return ordinal;
        ++ordinal;
    }
    return 0;
}

// Unlike the ordinal above, this counts teams without players as well and gives -1 when the team
// is not in the table. It matches the n of Roster_FindTeamByValue.
int32_t TeamRec_GetKindIndex(const TEAM_RECORD* team)
{
    TEAM_TABLE t = TeamsOf(Roster_GetImage());
    int32_t index = 0;
    for (int32_t i = 0; i < t.count; ++i) {
        const TEAM_RECORD* other = &t.first[i];
        if (other->kind != team->kind) continue;
        if (other == team) return index;
        ++index;
    }
    return -1;
}

// The number of positions in the selection order. It changes whenever a created team gains its
// first player or loses its last, so positions should not be kept across such a change.
int32_t Roster_GetTeamCountWithExtra()
{
    return static_cast<int32_t>(TEAM_SELECT_LEAGUE) + Roster_CountFilledTeamsOfKind(TEAM_KIND_CREATED);
}

TEAM_RECORD* Roster_GetTeamOrExtra(int32_t position)
{
    if (position < static_cast<int32_t>(TEAM_SELECT_LEAGUE)) return Roster_GetTeam(position);
    return Roster_GetNthFilledTeamOfKind(TEAM_KIND_CREATED, position - static_cast<int32_t>(TEAM_SELECT_LEAGUE));
}

// The inverse of Roster_GetTeamOrExtra for a team that can be selected: the second created team
// with players gets TEAM_SELECT_LEAGUE + 1.
int32_t TeamRec_GetSelectIndex(const TEAM_RECORD* team)
{
    if (team != nullptr && team->kind == TEAM_KIND_CREATED)
        return static_cast<int32_t>(TEAM_SELECT_LEAGUE) + TeamRec_GetKindOrdinal(team);
    return Roster_GetTeamIndex(team);
}

// Steps forward and wraps to team 0 after the last position. An index of -1 also lands on team 0.
TEAM_RECORD* TeamRec_NextSelectable(const TEAM_RECORD* team)
{
    int32_t i = TeamRec_GetSelectIndex(team);
    int32_t j = i + 1;
    if (j >= Roster_GetTeamCountWithExtra()) return Roster_GetTeam(0);
    // The 29 and 30 here and in TeamRec_PrevSelectable are the border between league and created
    // teams, and must agree with TEAM_SELECT_LEAGUE. Position 31 is then created team 1, counted
    // from 0.
    if (j > 29) return Roster_GetNthFilledTeamOfKind(TEAM_KIND_CREATED, j - 30);
    if (j >= 0) return Roster_GetTeam(j);
    return Roster_GetTeam(0);
}

TEAM_RECORD* TeamRec_PrevSelectable(const TEAM_RECORD* team)
{
    int32_t i = TeamRec_GetSelectIndex(team);
    // Going back from an unknown team gives null, while going forward gives team 0.
    if (i < 0) return nullptr;
    // Position 0 is replaced by the total, so that one less is the last position. With 32
    // positions, 0 leads to 31.
    if (i == 0) i = Roster_GetTeamCountWithExtra();
    int32_t j = i - 1;
    if (j > 29) return Roster_GetNthFilledTeamOfKind(TEAM_KIND_CREATED, j - 30);
    return Roster_GetTeam(j);
}

// Works on the image passed in, which need not be the one Roster_GetImage returns.
int32_t Image_CountFilledCreatedTeams(const ROSTER_IMAGE* image)
{
    return CountTeams(TeamsOf(image), [](const TEAM_RECORD* t) { return t->kind == TEAM_KIND_CREATED && HasPlayers(t); });
}

TEAM_RECORD* Image_GetNthFilledCreatedTeam(const ROSTER_IMAGE* image, int32_t n)
{
    if (n < 0) return nullptr;
    return NthTeam(TeamsOf(image), n, nullptr,
                   [](const TEAM_RECORD* t) { return t->kind == TEAM_KIND_CREATED && HasPlayers(t); });
}

int32_t Image_CountFilledTeams(const ROSTER_IMAGE* image)
{
    return CountTeams(TeamsOf(image), HasPlayers);
}

TEAM_RECORD* Image_GetNthFilledTeam(const ROSTER_IMAGE* image, int32_t n)
{
    if (n < 0) return nullptr;
    return NthTeam(TeamsOf(image), n, nullptr, HasPlayers);
}

// Returns the first team in table order whose list holds this exact record, compared by address.
// The list index is written only on a hit.
TEAM_RECORD* Roster_FindListingTeam(const PLAYER_RECORD* player, int32_t* listIndex)
{
    TEAM_TABLE t = TeamsOf(Roster_GetImage());
    for (int32_t i = 0; i < t.count; ++i) {
        TEAM_RECORD* team = &t.first[i];
        if (team->state == TEAM_STATE_UNLISTED) continue;
        // Holds a count from the record to the array size, so the walk stays inside players.
        uint32_t count = team->playerCount < uint32_t(TEAM_PLAYER_SLOTS) ? team->playerCount : uint32_t(TEAM_PLAYER_SLOTS);
        for (uint32_t p = 0; p < count; ++p) {
            if (team->players[p] == player) {
                if (listIndex != nullptr) *listIndex = static_cast<int32_t>(p);
                return team;
            }
        }
    }
    return nullptr;
}

// n counts only members of the given role, from 0; empty staff places are skipped. Standings
// relies on the null result for a missing team or member to choose its defaults.
STAFF_RECORD* RosterTeam_FindStaff(const TEAM_RECORD* team, uint32_t role, int32_t n)
{
    if (team == nullptr) return nullptr;
    int32_t seen = 0;
    for (STAFF_RECORD* staff : team->staff) {
        if (staff == nullptr || staff->role != role) continue;
        if (seen == n) return staff;
        ++seen;
    }
    return nullptr;
}

// The role must match the member's own, or the answer is null. The team is found through the
// member's team id, so the team's staff list is not consulted.
TEAM_RECORD* Staff_FindTeam(const STAFF_RECORD* staff, uint32_t role)
{
    if (staff == nullptr || staff->role != role) return nullptr;
    int32_t index = 0;
    return Roster_FindTeamById(staff->teamId, &index);
}

void TeamRec_ResetLineup(TEAM_RECORD* team)
{
    team->state = 0;
    team->float236 = 1.0f;
    // The slots are emptied before the two SeasonQuery calls, so these do not start from the old
    // lineup.
    for (auto& group : team->lineup) {
        for (PLAYER_RECORD*& slot : group) slot = nullptr;
    }
    SeasonQuery_LineupReset(team, 1);
    SeasonQuery_LineupDistributeMinutes(team, 1, 0);
}

// Clears the marks of the listed players, then empties the list by its count. The slots keep their
// old pointers, and the lineup is not touched.
void TeamRec_ReleasePlayers(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    uint32_t count = team->playerCount < uint32_t(TEAM_PLAYER_SLOTS) ? team->playerCount : uint32_t(TEAM_PLAYER_SLOTS);
    for (uint32_t i = 0; i < count; ++i) {
        if (team->players[i] != nullptr) {
            // Both flags go in one step while the other bits stay. The cast is needed because the
            // complement is computed as an int.
            team->players[i]->flags &= static_cast<uint16_t>(~(PLAYER_FLAG_IN_USE | PLAYER_FLAG_RELEASE_9));
            team->players[i]->word120 &= ~(1u << 2);
        }
    }
    // Must come after the loop, which needs the old count to reach the players.
    team->playerCount = 0;
}

// Puts default texts in the names and sets the player count to 0 without clearing the players'
// flags. If those are to be cleared, call TeamRec_ReleasePlayers first, since afterwards it finds
// no players to walk.
void TeamRec_ResetCreated(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    // The second argument is the room in each name's storage: 12, 16 and 4 characters for the
    // three names.
    SetDefaultText(team->name3, 12, TEAM_TEXT_DEFAULT_NAME3);
    team->name3Text = 0;
    team->texts224[0] = 0;
    SetDefaultText(team->name1, 16, TEAM_TEXT_DEFAULT_NAME1);
    team->name1Text = 0;
    SetDefaultText(team->name2, 4, TEAM_TEXT_DEFAULT_NAME2);
    team->name2Text = 0;
    team->playerCount = 0;
    for (STAFF_RECORD* staff : team->staff) {
        if (staff == nullptr || staff->role != 0) continue;
        // Each name goes through OwnStaffName first, so that a string shared through the
        // dictionary is never overwritten.
        SetDefaultText(OwnStaffName(staff, 0), 16, PLAYER_TEXT_DEFAULT_FIRST_NAME);
        SetDefaultText(OwnStaffName(staff, 1), 16, PLAYER_TEXT_DEFAULT_LAST_NAME);
        // Role 0 is the head coach, and only the first one found is renamed.
        break;
    }
    team->teamNumber = TEAM_CREATED_NUMBER;
}

void Roster_ClearSeasonStats()
{
    int32_t players = Roster_GetPlayerCount();
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        // SeasonStats_ClearPlayer works on the selected split, so it runs once for the playoffs
        // and once for the regular season. The regular season is left selected, whatever was
        // selected before, as long as there is at least one player.
        SeasonStats_SetSplit(1);
        SeasonStats_ClearPlayer(p);
        SeasonStats_SetSplit(0);
        SeasonStats_ClearPlayer(p);
    }
    int32_t teams = Roster_GetTeamCount();
    // Only the running season is zeroed; last season's wins, losses and counters stay.
    for (int32_t i = 0; i < teams; ++i) Team_ClearSeasonRecord(Roster_GetTeam(i));
}

// ---------------------------------------------------------------------------------------------
// Other lookups

ARENA_RECORD* Roster_FindArenaById(uint32_t arenaId, int32_t* index)
{
    int32_t count = Roster_GetRecord60Count();
    for (int32_t i = 0; i < count; ++i) {
        ARENA_RECORD* arena = Roster_GetRecord60(i);
        if (arena->arenaId == arenaId) {
            if (index != nullptr) *index = i;
            return arena;
        }
    }
    // A miss falls back to the first arena with index 0, unlike the team and college searches,
    // which give null. The result therefore does not tell whether the id was found.
    if (index != nullptr) *index = 0;
    return Roster_GetRecord60(0);
}

COLLEGE_RECORD* Roster_FindCollegeById(uint32_t collegeId)
{
    int32_t count = Roster_GetCollegeCount();
    for (int32_t i = 0; i < count; ++i) {
        COLLEGE_RECORD* college = Roster_GetCollege(i);
        if (college->collegeId == collegeId) return college;
    }
    return nullptr;
}

// The key that links a team to its uniforms: 1234 gives 123, while 7 stays 7.
int32_t TeamRec_GetNumberValue(const TEAM_RECORD* team)
{
    // The first three digits of the number written with at least three.
    uint32_t n = team->teamNumber;
    while (n > 999u) n /= 10u;
    return static_cast<int32_t>(n);
}

int32_t Roster_CountUniforms(int32_t home, uint32_t teamNumber)
{
    int32_t count = 0;
    int32_t total = Roster_GetUniformCount();
    for (int32_t i = 0; i < total; ++i) {
        if (UniformMatches(Roster_GetUniform(i), home, teamNumber)) ++count;
    }
    return count;
}

// n counts only the uniforms of this team number and side, in table order.
UNIFORM_RECORD* Roster_GetNthUniform(int32_t home, uint32_t teamNumber, int32_t n)
{
    int32_t count = Roster_CountUniforms(home, teamNumber);
    if (count == 0) return nullptr;
    // An n out of range selects the first matching uniform, so null means that the team has none
    // on this side.
    if (n >= count || n < 0) n = 0;
    int32_t total = Roster_GetUniformCount();
    for (int32_t i = 0; i < total; ++i) {
        UNIFORM_RECORD* u = Roster_GetUniform(i);
        if (!UniformMatches(u, home, teamNumber)) continue;
        if (n == 0) return u;
        // n counts down with each match and reaches 0 at the wanted uniform.
        --n;
    }
    return nullptr;
}

int32_t Roster_CountHomeUniforms(const TEAM_RECORD* team)
{
    return Roster_CountUniforms(1, static_cast<uint32_t>(TeamRec_GetNumberValue(team)));
}

int32_t Roster_CountAwayUniforms(const TEAM_RECORD* team)
{
    return Roster_CountUniforms(0, static_cast<uint32_t>(TeamRec_GetNumberValue(team)));
}

// Searches the home uniforms; Roster_LookupByNumberB does the same for the away ones.
UNIFORM_RECORD* Roster_LookupByNumberA(const TEAM_RECORD* team, int32_t n)
{
    return Roster_GetNthUniform(1, static_cast<uint32_t>(TeamRec_GetNumberValue(team)), n);
}

UNIFORM_RECORD* Roster_LookupByNumberB(const TEAM_RECORD* team, int32_t n)
{
    return Roster_GetNthUniform(0, static_cast<uint32_t>(TeamRec_GetNumberValue(team)), n);
}

UNIFORM_RECORD* Roster_GetFirstUnlockedUniform(int32_t home, const TEAM_RECORD* team)
{
    uint32_t number = static_cast<uint32_t>(TeamRec_GetNumberValue(team));
    int32_t count = Roster_CountUniforms(home, number);
    for (int32_t n = 0; n < count; ++n) {
        // n stays below the count, so the fallback to the first uniform does not come into play.
        // Each call walks the table again from the start.
        UNIFORM_RECORD* u = Roster_GetNthUniform(home, number, n);
        if (u->locked == 0) return u;
    }
    return nullptr;
}

// The mark must be 0-12, as the table is read without a check. Setting bit 0 turns the plain hash
// into a static text id: mark 1 goes from 0xA3246E06 to 0xA3246E07.
TEXT_HANDLE* RosterGrade_GetMarkText(TEXT_HANDLE* out, int32_t mark)
{
    TEXT_HANDLE id = kGradeMarks[mark] | 1u;
    return TextHandle_Assign(out, &id, 1);
}

// Gives the hash without bit 0 forced, for lookups in the plain hash table; the two forms are not
// interchangeable.
uint32_t* RosterGrade_GetMarkHash(uint32_t* out, int32_t mark)
{
    *out = kGradeMarks[mark];
    return out;
}
