// Player names as the screens show them: wide strings in a ring of four buffers (each valid until
// four more have been formatted) and text handles built from format texts; a name fitted to a
// pixel width; the player record's flag bits; the pool list; the named group records.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

struct TEXT_BOX;
struct MENU_PAGE;

enum : int32_t {
    PLAYERNAME_RING_BUFFERS = 4,
    PLAYERNAME_RING_CHARS = 256,
    PLAYERNAME_JERSEY_DOUBLE_ZERO = 100,  // shown as "00"; above it no number
    PLAYERNAME_FIT_STYLES = 12,
    PLAYERNAME_GROUP_EXPORT_MAX = 320,
};

// The ring: advances to the next buffer, clears it and returns it.
char16_t* PlayerName_NextBuffer();
// Jersey number 0..127 (bits 7-13 of the word at 48).
int32_t PlayerName_GetJersey(const PLAYER_RECORD* player);
// 1 when the first or the last name is a non-empty string.
int32_t PlayerName_HasNames(const PLAYER_RECORD* player);

// ---- Strings (ring buffers; a null player gives "-") ----
const char16_t* PlayerName_FormatLastCommaInitialNumber(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatFullWithNumber(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatInitialLastNumber(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatInitialLast(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatInitialLastCommaPosition(const PLAYER_RECORD* player);
// A single-name player's stored name itself, not a ring buffer.
const char16_t* PlayerName_FormatFullPlain(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatNumberInitialLast(const PLAYER_RECORD* player);
const char16_t* PlayerName_FormatNumberInitialLastCommaPosition(const PLAYER_RECORD* player);
// "#7" / "7", "#00" / "00" for 100, nothing above; then the suffix (may be null) in every case.
const char16_t* PlayerName_FormatJersey(const PLAYER_RECORD* player, const char16_t* suffix);
const char16_t* PlayerName_FormatJerseyPlain(const PLAYER_RECORD* player, const char16_t* suffix);

// ---- Text handles (out is released first) ----
TEXT_HANDLE* PlayerName_FormatFull(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatShort(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatLastInitialNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatInitialLastNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatInitialLastPositionText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatNumberInitialLastText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatNumberInitialLastPositionText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_FormatFullNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetJerseyText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t withSign);
TEXT_HANDLE* PlayerName_GetInitialPart(TEXT_HANDLE* out, const PLAYER_RECORD* player);
int32_t PlayerName_IsInitials(const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetFirstInitialText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetLastInitialText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetHeightText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetWeightText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetLastNameText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* PlayerName_GetFirstNameText(TEXT_HANDLE* out, const PLAYER_RECORD* player);

// Style 0..11 (others give an empty text); a width of 0 or less fits nothing. The result is a
// literal over a ring buffer.
TEXT_HANDLE* PlayerName_FormatFitted(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t style, uint32_t font,
                                     float maxWidth);
TEXT_HANDLE* PlayerName_FormatFittedToBox(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t style,
                                          TEXT_BOX* box, float maxWidth);

// ---- Flags word (bits 0-9) and name flags ----
int32_t PlayerRec_GetFlag(const PLAYER_RECORD* player, int32_t bit);
// Bit 1 has no setter: asking for it changes nothing.
void PlayerRec_SetFlag(PLAYER_RECORD* player, int32_t bit, int32_t on);
int32_t PlayerRec_HasNoFlag0Or1(const PLAYER_RECORD* player);
int32_t PlayerRec_IsFamilyNameFirst(const PLAYER_RECORD* player);
int32_t PlayerRec_IsSingleName(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetWeight(const PLAYER_RECORD* player);

// The record under the cursor of the page's focused list; null when there is none.
void* Menu_GetFocusedListItem(MENU_PAGE* page);

// ---- Pool list ----
PLAYER_RECORD* PlayerPool_Get(const ROSTER_POOL_BLOCK* pool, int32_t index);
int32_t PlayerPool_Append(ROSTER_POOL_BLOCK* pool, PLAYER_RECORD* player);
int32_t PlayerPool_RemoveAt(ROSTER_POOL_BLOCK* pool, int32_t index);
int32_t PlayerPool_Remove(ROSTER_POOL_BLOCK* pool, const PLAYER_RECORD* player);
// Both indices in 1 .. count - 1.
int32_t PlayerPool_Swap(ROSTER_POOL_BLOCK* pool, int32_t i, int32_t j);
// Position 5 matches every player.
PLAYER_RECORD* PlayerPool_FindNth(const ROSTER_POOL_BLOCK* pool, int32_t n, uint32_t position);
int32_t PlayerPool_CountAtPosition(const ROSTER_POOL_BLOCK* pool, uint32_t position);

// ---- Named groups (table 13) ----
TEXT_HANDLE* Roster_GetGroupNameText(TEXT_HANDLE* out, const ROSTER_GROUP* group);
ROSTER_GROUP* Roster_NextGroupWrapped(const ROSTER_GROUP* group);
ROSTER_GROUP* Roster_PrevGroupWrapped(const ROSTER_GROUP* group);
ROSTER_GROUP* Roster_FindGeneralGroup();
int32_t Roster_GetSelectableGroupCount();
ROSTER_GROUP* Roster_GetGroupAt(int32_t index);
int32_t Roster_GroupExportMax();
// 16 fixed bytes and both strings with their terminators (a missing string counts nothing).
int32_t Roster_GroupExportSize(const ROSTER_GROUP* group);
// Copies into `out` (room for `size` bytes): bytes written, 0 when it does not fit.
int32_t Roster_GroupExport(const ROSTER_GROUP* group, uint8_t* out, int32_t size);

// Static texts: formats and fixed pieces.
enum : uint32_t {
    PLAYERNAME_TEXT_PAIR = 0x51A70001u,
    PLAYERNAME_TEXT_ONE = 0x51A70003u,
    PLAYERNAME_TEXT_HASH_NUMBER = 0x51A70005u,
    PLAYERNAME_TEXT_INITIAL = 0x51A70007u,
    PLAYERNAME_TEXT_TRIPLE_A = 0x51A70009u,
    PLAYERNAME_TEXT_TRIPLE_B = 0x51A7000Bu,
    PLAYERNAME_TEXT_TRIPLE_C = 0x51A7000Du,
    PLAYERNAME_TEXT_PAIR_B = 0x51A7000Fu,
    PLAYERNAME_TEXT_QUADRUPLE = 0x51A70011u,
    PLAYERNAME_TEXT_EMPTY = 0x51A70013u,
    PLAYERNAME_TEXT_INITIAL_SUFFIX = 0x51A70015u,
    PLAYERNAME_TEXT_DOUBLE_ZERO_SIGN = 0x51A70017u,
    PLAYERNAME_TEXT_DOUBLE_ZERO = 0x51A70019u,
    PLAYERNAME_TEXT_NO_PLAYER = 0x51A7001Bu,
    PLAYERNAME_TEXT_SEPARATOR = 0x51A7001Du,
    PLAYERNAME_TEXT_ELLIPSIS = 0x51A7001Fu,
};
