/*
 * Turns players of the current game into number codes and back, sorts them by height and looks up
 * rows of a constant clip table. A code holds a side and a list place rather than an address, so
 * it finds the right player only while the game's lists keep their order.
 */
#include "hpl/code/highlight/highlightclips.h"

#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "hpl/code/game/gamedata.h"

namespace {

struct CLIP_FILE {
    const char* name;
    int32_t kind;  // 6 marks a clip whose sides are mirrored
    int32_t second;
    int32_t third;
};

constexpr CLIP_FILE kFiles[] = {
    {"chl0000.iff", 5, 2, 0},
};
constexpr int32_t kFileCount = static_cast<int32_t>(sizeof kFiles / sizeof kFiles[0]);

// Any other value of the masked side bits counts as home.
bool IsAway(const PLAYER_RECORD* p) { return (p->word32 & GAME_PLAYER_SIDE_MASK) == 8u; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

uint32_t HighlightClips_PlayerToCode(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t place = GameData_GetPlayerIndex(player);
    if (place < 0) return 0;
    // Place 3 gives 0x83000003 for a home player and 0x81000003 for an away one; the low byte
    // carries the place.
    return HIGHLIGHT_CODE_BASE | (IsAway(player) ? 0u : HIGHLIGHT_CODE_HOME) | (static_cast<uint32_t>(place) & 0xFFu);
}

PLAYER_RECORD* HighlightClips_CodeToPlayer(uint32_t code)
{
    if (code == 0) return nullptr;
    GAME_PLAYER* p = GameData_GetPlayer((code & HIGHLIGHT_CODE_HOME) != 0 ? 0 : 1, static_cast<int32_t>(code & 0xFFu));
    return p != nullptr ? &p->copy : nullptr;
}

int32_t HighlightClips_HeightClass(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    const int32_t cm = Math_FloatToInt(player->height);
    // In whole centimetres 190 is class 1, 191 and 205 are class 2, and 206 is class 3.
    if (static_cast<float>(cm) < 190.5f) return 1;
    if (static_cast<float>(cm) <= 205.74f) return 2;
    return 3;
}

int32_t HighlightClips_FindFile(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t row = 0; row < kFileCount; ++row) {
        const char* a = kFiles[row].name;
        const char* b = name;
        while (*a != 0 && Lower(*a) == Lower(*b)) ++a, ++b;
        // Both names must end together, so a mere prefix does not match; letter case is ignored.
        if (*a == 0 && *b == 0) return row;
    }
    return -1;
}

const char* HighlightClips_GetFileName(int32_t row) { return HighlightClips_IsValidFile(row) ? kFiles[row].name : nullptr; }
int32_t HighlightClips_GetFileKind(int32_t row) { return HighlightClips_IsValidFile(row) ? kFiles[row].kind : 0; }
int32_t HighlightClips_IsValidFile(int32_t row) { return row >= 0 && row < kFileCount ? 1 : 0; }
