#include "common/code/roster/rostertransfer.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/roster_local.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/menus.h"
#include "core/wstr.h"

namespace {

constexpr uint32_t kNoId = 0xFFFFFFFFu;

uint32_t StringBytes(const char16_t* s) { return s != nullptr ? static_cast<uint32_t>(Str_ByteSize(s)) : 0u; }

// The block offset a stored reference at `field` names: 0 for null, else field + v - 1.
// Fails (returns false) when it leaves [from, size) or is misaligned.
bool RefTarget(const uint8_t* block, uint32_t size, uint32_t field, uint32_t from, uint32_t* target)
{
    uint32_t v = Ref_Load(block + field);
    if (v == 0) {
        *target = 0;
        return true;
    }
    uint32_t t = field + v - 1u;  // wraps for offsets before the field
    if (t < from || t >= size || (t & 1u) != 0) return false;
    *target = t;
    return true;
}

// A stored string at `offset`: terminated inside the block.
bool Terminated(const uint8_t* block, uint32_t size, uint32_t offset)
{
    for (uint32_t at = offset; at + 1 < size; at += 2) {
        if (block[at] == 0 && block[at + 1] == 0) return true;
    }
    return false;
}

const char16_t* StringAt(const uint8_t* block, uint32_t offset)
{
    return offset != 0 ? reinterpret_cast<const char16_t*>(block + offset) : nullptr;
}

}  // namespace

uint32_t Roster_GetPlayerBlockSize() { return ROSTER_PLAYER_BLOCK_SIZE; }
uint32_t Roster_GetMaxTeamBlockSize() { return ROSTER_MAX_TEAM_BLOCK_SIZE; }

uint32_t PlayerRec_ExportBlock(uint8_t* destination, const PLAYER_RECORD* player)
{
    if (destination == nullptr || player == nullptr || (player->flags & PLAYER_FLAG_CREATED) == 0) return 0;
    uint32_t strings = StringBytes(player->lastName) + StringBytes(player->firstName) + StringBytes(player->altName);
    if (ROSTER_PLAYER_BLOCK_STRINGS + strings > ROSTER_PLAYER_BLOCK_SIZE) return 0;
    std::memset(destination, 0, ROSTER_PLAYER_BLOCK_SIZE);
    uint8_t* record = destination;
    uint8_t* text = destination + ROSTER_PLAYER_BLOCK_STRINGS;
    Player_CopyDetached(player, &record, &text);
    PLAYER_RECORD* copy = reinterpret_cast<PLAYER_RECORD*>(destination);
    copy->extension = nullptr;
    if (player->extension != nullptr) {
        std::memcpy(destination + ROSTER_PLAYER_BLOCK_EXTENSION, player->extension, PLAYER_EXTENSION_SIZE);
        copy->extension = destination + ROSTER_PLAYER_BLOCK_EXTENSION;
    }
    copy->college = nullptr;
    copy->team = nullptr;
    copy->gameRecord = nullptr;
    Player_Unrelocate(copy);
    uint32_t collegeId = player->college != nullptr ? player->college->collegeId : kNoId;
    uint32_t teamId = player->team != nullptr ? player->team->teamId : kNoId;
    std::memcpy(destination + offsetof(PLAYER_RECORD, college), &collegeId, 4);
    std::memcpy(destination + offsetof(PLAYER_RECORD, team), &teamId, 4);
    return static_cast<uint32_t>(text - destination);
}

PLAYER_RECORD* PlayerRec_ImportBlock(const uint8_t* block, uint32_t size)
{
    if (block == nullptr || size < sizeof(PLAYER_RECORD) || size > ROSTER_PLAYER_BLOCK_SIZE) return nullptr;
    if ((reinterpret_cast<uintptr_t>(block) & 1u) != 0) return nullptr;  // names are read in place
    PLAYER_RECORD in;
    std::memcpy(&in, block, sizeof(in));
    if ((in.flags & PLAYER_FLAG_CREATED) == 0) return nullptr;
    // Names inside the string part and terminated; the extension, when named, is the block's copy.
    uint32_t last = 0, first = 0, alt = 0, extension = 0;
    if (!RefTarget(block, size, offsetof(PLAYER_RECORD, lastName), ROSTER_PLAYER_BLOCK_STRINGS, &last) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, firstName), ROSTER_PLAYER_BLOCK_STRINGS, &first) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, altName), ROSTER_PLAYER_BLOCK_STRINGS, &alt) ||
        !RefTarget(block, size, offsetof(PLAYER_RECORD, extension), ROSTER_PLAYER_BLOCK_EXTENSION, &extension)) {
        return nullptr;
    }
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
        Str_CopyBounded(own[i], names[i] != nullptr ? names[i] : u"", PLAYER_NAME_CHARS);
        Text_FilterUserString(own[i]);
    }
    slot->college = collegeId != kNoId ? Roster_FindCollegeById(collegeId) : nullptr;
    slot->team = teamId != kNoId ? Roster_FindTeamById(teamId, nullptr) : nullptr;
    if (ext != nullptr && extension != 0) std::memcpy(ext, block + extension, PLAYER_EXTENSION_SIZE);
    slot->flags = static_cast<uint16_t>(slot->flags | PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE);
    return slot;
}

namespace {

void AddSizes(uint32_t* fixed, uint32_t* strings, uint32_t f, uint32_t s)
{
    *fixed += f;
    *strings += s;
}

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
    return (fixed + strings + 3u) & ~3u;
}
