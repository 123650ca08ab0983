// The online pre-game select overlay: in an online game a pad's pause press opens it in place of
// the pause menu. It lists the session's users with their names and check marks, moves a
// highlight over the user rows and a last row that closes it, and opens the slot select overlay
// while the session's player selection runs. Each of the ten input slots that can open it keeps
// its own open flag and cursor; one overlay element shows the list while an open slot's input is
// in use. The game module initialises it at game start, steps it every frame and shuts it down.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQTEXT2;
struct COURT_ACTOR;
struct LAYOUT_CALLBACK_TABLE;

enum : int32_t {
    PREGAMESELECT_SLOTS = 10,
    PREGAMESELECT_HOST_ROWS = 12,
    PREGAMESELECT_GUEST_ROWS = 11,
    PREGAMESELECT_OFFLINE_ROWS = 7,
    PREGAMESELECT_USER_ROWS = 10,  // rows with a name cell and a check mark
};

constexpr NAME_HASH PREGAMESELECT_ONLINE_LAYOUT = 0x4FD2ED92u;
constexpr NAME_HASH PREGAMESELECT_OFFLINE_LAYOUT = 0x349348BDu;
constexpr NAME_HASH PREGAMESELECT_GROUP = 0x6E1C3831u;  // the element every cell lies in
// The highlight's segments by row: the host's own row first, then the user rows, then the last.
constexpr NAME_HASH PREGAMESELECT_HOST_SEGMENT = 0xA4F388F2u;
constexpr NAME_HASH PREGAMESELECT_USER_SEGMENTS[PREGAMESELECT_USER_ROWS] = {
    0x6BDF31A9u, 0x1CD8013Fu, 0x85D15085u, 0xF2D66013u, 0x6CB2F5B0u,
    0x1BB5C526u, 0x82BC949Cu, 0xF5BBA40Au, 0x6504B99Bu, 0x1203890Du};
constexpr NAME_HASH PREGAMESELECT_LAST_SEGMENT = 0xA7576295u;
// The user rows' name fields ("USER_NAME0".."USER_NAME9") and the caption elements.
constexpr NAME_HASH PREGAMESELECT_NAME_FIELDS[PREGAMESELECT_USER_ROWS] = {
    Hash_NarrowConst("USER_NAME0"), Hash_NarrowConst("USER_NAME1"), Hash_NarrowConst("USER_NAME2"),
    Hash_NarrowConst("USER_NAME3"), Hash_NarrowConst("USER_NAME4"), Hash_NarrowConst("USER_NAME5"),
    Hash_NarrowConst("USER_NAME6"), Hash_NarrowConst("USER_NAME7"), Hash_NarrowConst("USER_NAME8"),
    Hash_NarrowConst("USER_NAME9")};
constexpr NAME_HASH PREGAMESELECT_SELECTION_CAPTION = 0xF79D1A97u;
constexpr NAME_HASH PREGAMESELECT_TITLE_CAPTION = 0x71B1DA3Fu;
constexpr NAME_HASH PREGAMESELECT_HOST_CAPTION = 0x7F8747C3u;
constexpr NAME_HASH PREGAMESELECT_COLUMN_CAPTIONS[3] = {0x462C8532u, 0x03AD3B69u, 0x9AA46AD3u};

enum : uint32_t {
    PREGAMESELECT_TEXT_NAMED = 0xB1914FB2u,    // a user with the online client's name entry: the name
    PREGAMESELECT_TEXT_UNNAMED = 0x5F6316E8u,  // a user without one
    PREGAMESELECT_TEXT_SELECTION = 0xCF445107u,
    PREGAMESELECT_TEXT_TITLE = 0x1C041F14u,
    PREGAMESELECT_TEXT_HOST = 0xB224A357u,
    PREGAMESELECT_TEXT_COLUMN = 0x4A911BA7u,
};

enum : uint32_t {
    PREGAMESELECT_BUTTON_OPEN_SLOTS = 0x10,
    PREGAMESELECT_BUTTON_UP = 0x400,
    PREGAMESELECT_BUTTON_DOWN = 0x800,
    PREGAMESELECT_BUTTON_CLOSE = 0x1,
};

struct PREGAMESELECT_STATE {
    NAME_HASH overlayId;
    const LAYOUT_CALLBACK_TABLE* bindTable;
    int32_t online;
    int32_t initialised;
    const NAME_HASH* rowTable;
    int32_t open[PREGAMESELECT_SLOTS];
    int32_t cursor[PREGAMESELECT_SLOTS];
    int32_t host;  // this console hosted the session at the last check
};

void PreGameSelect_Init();
void PreGameSelect_Shutdown();
// A slot outside 0 to 9 has no flag or cursor: it is refused.
void PreGameSelect_Open(int32_t slot);
void PreGameSelect_Close(int32_t slot);
void PreGameSelect_Update();
void PreGameSelect_HideForSlotSelect();
void PreGameSelect_ShowForSlotSelect();
// Rows: 12 when this console hosts, 11 when it does not, 7 outside an online game.
int32_t PreGameSelect_RowCount();
// The last cursor row a user row can take (a - 1 of the session's user count plus one), kept
// below the last row however many users the session holds.
int32_t PreGameSelect_LastUserRow();
// Whether this console hosts the online session now.
int32_t PreGameSelect_IsHost();
// The first player on the court (home, then away) whose controller is the pad; null for none or
// for pad -1.
COURT_ACTOR* PreGameSelect_PlayerOfPad(int32_t pad);
const PREGAMESELECT_STATE* PreGameSelect_Get();
const LAYOUT_CALLBACK_TABLE* PreGameSelect_GetBindTable();

// The class text of a value (the online client's value classes: the first whose bound exceeds
// it) into the text; nothing when no class takes it.
void Text_SetValueClassText(ZQTEXT2* text, float value);
