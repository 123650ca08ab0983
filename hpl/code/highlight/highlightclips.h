// Player reference codes: a player of the current game named by his side and his place in that
// side's list, so that recorded poses name players by code in stored replays and find the same
// players again when loaded; the canned clip file table and the height classes of the clips.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

enum : uint32_t {
    HIGHLIGHT_CODE_BASE = 0x81000000u,
    HIGHLIGHT_CODE_FIRST_SIDE = 0x01000000u,
    HIGHLIGHT_CODE_HOME = 0x02000000u,
};

// 0x81000000 | 0x02000000 for a home player | his place in his side's list; 0 for null or a
// player who is none of the game's.
uint32_t HighlightClips_PlayerToCode(const PLAYER_RECORD* player);
// The game's player a code names (home when 0x02000000 is set, else away), or null for 0 or a
// place past the side's list.
PLAYER_RECORD* HighlightClips_CodeToPlayer(uint32_t code);
// 1 below 190.5 cm, 2 up to 205.74 cm, 3 above, on the height in whole centimetres; -1 without
// a player.
int32_t HighlightClips_HeightClass(const PLAYER_RECORD* player);
// The canned clip file table: its one row "chl0000.iff", kind 5, values 2 and 0.
int32_t HighlightClips_FindFile(const char* name);
const char* HighlightClips_GetFileName(int32_t row);
int32_t HighlightClips_GetFileKind(int32_t row);
int32_t HighlightClips_IsValidFile(int32_t row);
