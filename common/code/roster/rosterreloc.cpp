/*
 * Converts the pointer fields of roster records in place between two forms, and packs single
 * records and their strings into buffers supplied by the caller. Each Relocate function has an
 * Unrelocate partner that visits the same fields, so a new pointer field has to be added to both.
 * To pack a record, a caller takes the two sizes from GetCopySize, sets up one cursor for records
 * and one for strings, and passes both to CopyDetached, which moves them on for the next record.
 * CopyDetached is given no buffer end, so the size functions must count exactly the strings that
 * it copies.
 */
#include "common/code/roster/rosterreloc.h"
#include "common/code/menus/gui.h"

#include "common/code/roster/roster_local.h"
#include "core/memops.h"
#include "core/wstr.h"

namespace {

template <typename T>
void RelocateAll(T* fields, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) Ref_Relocate(&fields[i]);
}

template <typename T>
void UnrelocateAll(T* fields, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) Ref_Unrelocate(&fields[i]);
}

// Includes the terminator, so a three-character string takes (3 + 1) x 2 = 8 bytes and a null
// string takes 0. The GetCopySize functions and CopyString both rely on this value, which keeps
// the measured and the written size equal.
uint32_t StringBytes(const char16_t* s)
{
    return s != nullptr ? static_cast<uint32_t>(Str_ByteSize(s)) : 0u;
}

// Copies a present string to the string cursor and points the field at the copy.
void CopyString(char16_t** field, uint8_t** stringCursor)
{
    if (*field == nullptr) return;
    // The field still points at the source string here, so measuring and copying have to happen
    // before it is redirected to the copy.
    uint32_t bytes = StringBytes(*field);
    Mem_Copy(*stringCursor, *field, bytes);
    *field = reinterpret_cast<char16_t*>(*stringCursor);
    *stringCursor += bytes;
}

}  // namespace

void Team_Relocate(TEAM_RECORD* team)
{
    RelocateAll(team->players, TEAM_PLAYER_SLOTS);
    RelocateAll(team->players2, TEAM_PLAYER_SLOTS);
    Ref_Relocate(&team->name1);
    Ref_Relocate(&team->name2);
    Ref_Relocate(&team->arena);
    RelocateAll(team->rivals, 3);
    Ref_Relocate(&team->name3);
    Ref_Relocate(&team->name4);
    Ref_Relocate(&team->name5);
    RelocateAll(team->staff, TEAM_STAFF_SLOTS);
    // The two-dimensional line-up is walked as one flat run of groups x group size fields,
    // starting at its first element.
    RelocateAll(&team->lineup[0][0], TEAM_LINEUP_GROUPS * TEAM_LINEUP_GROUP_SIZE);
    Ref_Relocate(&team->name6);
}

void Team_Unrelocate(TEAM_RECORD* team)
{
    UnrelocateAll(team->players, TEAM_PLAYER_SLOTS);
    UnrelocateAll(team->players2, TEAM_PLAYER_SLOTS);
    Ref_Unrelocate(&team->name1);
    Ref_Unrelocate(&team->name2);
    Ref_Unrelocate(&team->arena);
    UnrelocateAll(team->rivals, 3);
    Ref_Unrelocate(&team->name3);
    Ref_Unrelocate(&team->name4);
    Ref_Unrelocate(&team->name5);
    UnrelocateAll(team->staff, TEAM_STAFF_SLOTS);
    UnrelocateAll(&team->lineup[0][0], TEAM_LINEUP_GROUPS * TEAM_LINEUP_GROUP_SIZE);
    Ref_Unrelocate(&team->name6);
}

void Player_Relocate(PLAYER_RECORD* player)
{
    Ref_Relocate(&player->lastName);
    // The filter reads the string through the field, so it can run only after Ref_Relocate has
    // turned that field into a usable pointer. The same order holds for each filtered name below.
    Text_FilterUserString(player->lastName);
    Ref_Relocate(&player->firstName);
    Text_FilterUserString(player->firstName);
    Ref_Relocate(&player->college);
    Ref_Relocate(&player->team);
    Ref_Relocate(&player->extension);
    Ref_Relocate(&player->altName);
    Text_FilterUserString(player->altName);
}

// There is no filter step in this direction. Once a field has been converted back, it must not be
// read as a string until Player_Relocate has run again.
void Player_Unrelocate(PLAYER_RECORD* player)
{
    Ref_Unrelocate(&player->lastName);
    Ref_Unrelocate(&player->firstName);
    Ref_Unrelocate(&player->college);
    Ref_Unrelocate(&player->team);
    Ref_Unrelocate(&player->extension);
    Ref_Unrelocate(&player->altName);
}

void Arena_Relocate(ARENA_RECORD* arena)
{
    RelocateAll(arena->strings, ARENA_STRING_COUNT);
}

void Arena_Unrelocate(ARENA_RECORD* arena)
{
    UnrelocateAll(arena->strings, ARENA_STRING_COUNT);
}

void Staff_Relocate(STAFF_RECORD* staff)
{
    Ref_Relocate(&staff->firstName);
    Text_FilterUserString(staff->firstName);
    Ref_Relocate(&staff->lastName);
    Text_FilterUserString(staff->lastName);
}

void Staff_Unrelocate(STAFF_RECORD* staff)
{
    Ref_Unrelocate(&staff->firstName);
    Ref_Unrelocate(&staff->lastName);
}

void College_Relocate(COLLEGE_RECORD* college)
{
    Ref_Relocate(&college->name);
}

void College_Unrelocate(COLLEGE_RECORD* college)
{
    Ref_Unrelocate(&college->name);
}

// Name entries are filtered like player and staff names, while the strings of teams, arenas,
// colleges and uniforms are relocated without that step.
void NameEntry_Relocate(NAME_ENTRY* entry)
{
    Ref_Relocate(&entry->name);
    Text_FilterUserString(entry->name);
}

void NameEntry_Unrelocate(NAME_ENTRY* entry)
{
    Ref_Unrelocate(&entry->name);
}

void Uniform_Relocate(UNIFORM_RECORD* uniform)
{
    RelocateAll(uniform->strings, 2);
}

void Uniform_Unrelocate(UNIFORM_RECORD* uniform)
{
    UnrelocateAll(uniform->strings, 2);
}

void Assignment_Relocate(ROSTER_ASSIGNMENT* assignment)
{
    Ref_Relocate(&assignment->team);
    RelocateAll(assignment->players, ASSIGNMENT_PLAYERS);
}

void Assignment_Unrelocate(ROSTER_ASSIGNMENT* assignment)
{
    Ref_Unrelocate(&assignment->team);
    UnrelocateAll(assignment->players, ASSIGNMENT_PLAYERS);
}

// ---------------------------------------------------------------------------------------------
// Detached copies

void Arena_GetCopySize(const ARENA_RECORD* arena, uint32_t* fixedSize, uint32_t* stringBytes)
{
    uint32_t bytes = 0;
    // A missing string takes no room (it stays null in the copy).
    for (uint32_t i = 0; i < ARENA_STRING_COUNT; ++i) bytes += StringBytes(arena->strings[i]);
    *fixedSize = sizeof(ARENA_RECORD);
    *stringBytes = bytes;
}

// Counts the team's six names only. Players, staff and arena are separate records with sizes of
// their own, and Team_CopyDetached clears the pointers to them.
void Team_GetCopySize(const TEAM_RECORD* team, uint32_t* fixedSize, uint32_t* stringBytes)
{
    *fixedSize = sizeof(TEAM_RECORD);
    *stringBytes = StringBytes(team->name1) + StringBytes(team->name2) + StringBytes(team->name3) +
                   StringBytes(team->name4) + StringBytes(team->name5) + StringBytes(team->name6);
}

void Staff_GetCopySize(const STAFF_RECORD* staff, uint32_t* fixedSize, uint32_t* stringBytes)
{
    // Missing staff reports zero for both sizes. This matches Staff_CopyDetached, which leaves
    // both cursors where they are, so a caller can add the results without testing for null.
    if (staff == nullptr) {
        *fixedSize = 0;
        *stringBytes = 0;
        return;
    }
    *fixedSize = sizeof(STAFF_RECORD);
    *stringBytes = StringBytes(staff->firstName) + StringBytes(staff->lastName);
}

// Counts the same three strings that Player_CopyDetached copies. A string added there must be
// added here too, or the string area comes out too small.
void Player_GetCopySize(const PLAYER_RECORD* player, uint32_t* fixedSize, uint32_t* stringBytes)
{
    *fixedSize = sizeof(PLAYER_RECORD);
    *stringBytes = StringBytes(player->lastName) + StringBytes(player->firstName) + StringBytes(player->altName);
}

uint32_t Arena_GetMaxCopySize()
{
    return 284;
}

uint32_t Team_GetMaxCopySize()
{
    return 21916;
}

uint32_t Staff_GetMaxCopySize()
{
    return 1288;
}

void Arena_CopyDetached(const ARENA_RECORD* arena, uint8_t** recordCursor, uint8_t** stringCursor)
{
    // The record is written straight at the cursor, so the cursor must be suitably aligned for the
    // record type.
    ARENA_RECORD* copy = reinterpret_cast<ARENA_RECORD*>(*recordCursor);
    // The byte copy brings over the source's string pointers, which the loop below then replaces
    // one by one with pointers into the string area.
    Mem_Copy(copy, arena, sizeof(ARENA_RECORD));
    *recordCursor += sizeof(ARENA_RECORD);
    for (uint32_t i = 0; i < ARENA_STRING_COUNT; ++i) CopyString(&copy->strings[i], stringCursor);
}

void Team_CopyDetached(const TEAM_RECORD* team, uint8_t** recordCursor, uint8_t** stringCursor)
{
    TEAM_RECORD* copy = reinterpret_cast<TEAM_RECORD*>(*recordCursor);
    Mem_Copy(copy, team, sizeof(TEAM_RECORD));
    *recordCursor += sizeof(TEAM_RECORD);
    CopyString(&copy->name1, stringCursor);
    CopyString(&copy->name2, stringCursor);
    CopyString(&copy->name3, stringCursor);
    CopyString(&copy->name4, stringCursor);
    CopyString(&copy->name5, stringCursor);
    CopyString(&copy->name6, stringCursor);
    // The byte copy also brought over pointers to records outside the block. They are cleared from
    // here on, and the player count drops to 0 to agree with the emptied slots.
    Mem_Set(copy->players, 0, sizeof(copy->players));
    Mem_Set(copy->players2, 0, sizeof(copy->players2));
    copy->arena = nullptr;
    Mem_Set(copy->rivals, 0, sizeof(copy->rivals));
    Mem_Set(copy->staff, 0, sizeof(copy->staff));
    Mem_Set(copy->lineup, 0, sizeof(copy->lineup));
    copy->playerCount = 0;
}

void Staff_CopyDetached(const STAFF_RECORD* staff, uint8_t** recordCursor, uint8_t** stringCursor)
{
    if (staff == nullptr) return;
    STAFF_RECORD* copy = reinterpret_cast<STAFF_RECORD*>(*recordCursor);
    Mem_Copy(copy, staff, sizeof(STAFF_RECORD));
    *recordCursor += sizeof(STAFF_RECORD);
    CopyString(&copy->firstName, stringCursor);
    CopyString(&copy->lastName, stringCursor);
}

// The college, team and extension fields keep the values they have in the source record, so the
// copy still refers to those outside records through them.
void Player_CopyDetached(const PLAYER_RECORD* player, uint8_t** recordCursor, uint8_t** stringCursor)
{
    PLAYER_RECORD* copy = reinterpret_cast<PLAYER_RECORD*>(*recordCursor);
    Mem_Copy(copy, player, sizeof(PLAYER_RECORD));
    *recordCursor += sizeof(PLAYER_RECORD);
    CopyString(&copy->lastName, stringCursor);
    CopyString(&copy->firstName, stringCursor);
    CopyString(&copy->altName, stringCursor);
    for (int16_t& slot : copy->seasonSlots) slot = -1;
}

// Kinds 3, 4 and 5 give 1, while the neighbours 2 and 6 give 0.
int32_t Arena_IsOutdoorKind(const ARENA_RECORD* arena)
{
    return arena->kind >= 3 && arena->kind <= 5 ? 1 : 0;
}

TEXT_HANDLE* Arena_GetNameText(TEXT_HANDLE* out, const ARENA_RECORD* arena)
{
    // A nonzero text id takes priority over the string. Its low bit is set to form the handle, so
    // an id of 0x20 becomes 0x21.
    if (arena->nameText != 0) {
        *out = arena->nameText | 1u;
        return out;
    }
    return TextHandle_MakeFromString(out, arena->strings[0], -1);
}
