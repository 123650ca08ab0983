// The online pre-game overlays, both elements of the overlay manager's list 1. The pre-game info
// overlay lists the two consoles that joined the session last (name, a label and the band of the
// user's rating) and the session's console count; it follows the session through its monitor. The
// slot select overlay moves a cursor over the player slots of both teams and asks the session to
// put the local user on the chosen one; the pre-game select overlay drives it every frame while it
// is open. The two take turns on screen with the pre-game select overlay.
#pragma once

#include <cstdint>

#include "common/code/online/observer.h"
#include "core/hash.h"

struct LAYOUT_CALLBACK_TABLE;

constexpr NAME_HASH PREGAMEINFO_LAYOUT = 0x088A2A48u;
constexpr NAME_HASH PREGAMEINFO_GROUP = 0x5C794C5Cu;
enum : int32_t { PREGAMEINFO_FIELD_COUNT = 9, PREGAMEINFO_NAME_CHARS = 32 };
// Record 0's name, label and band, record 1's, then the session's three lines.
constexpr NAME_HASH PREGAMEINFO_FIELDS[PREGAMEINFO_FIELD_COUNT] = {
    0x493E59E2u, 0xA8B801C8u, 0x4A0C01D7u, 0xD0370858u, 0x31B15072u, 0xD305506Du, 0x0AC99E9Au, 0x586C4738u, 0xB0480D3Du};

enum : uint32_t {
    PREGAMEINFO_TEXT_NAME = Hash_NarrowConst("PREGAME_NAME") | 1u,  // "{0}": a name as it stands
    PREGAMEINFO_TEXT_LABEL = Hash_NarrowConst("PREGAME_LABEL") | 1u,
    PREGAMEINFO_TEXT_CONSOLES = Hash_NarrowConst("PREGAME_CONSOLES") | 1u,  // one number
    PREGAMEINFO_TEXT_SESSION = Hash_NarrowConst("PREGAME_SESSION") | 1u,
};

struct PREGAMEINFO_RECORD {
    char16_t name[PREGAMEINFO_NAME_CHARS];  // a copy: the console may leave the session
    float rating;
    int32_t valid;
};

class PREGAMEINFO_SESSIONMONITOR : public OBSERVER {
public:
    void OnNotify(uint32_t event, uintptr_t argument) override;
};

void PreGameInfo_Start();
void PreGameInfo_Stop();
// The texts reset, the element added anew and the monitor on the current game session (once).
void PreGameInfo_Refresh();
void PreGameInfo_Show();
void PreGameInfo_Hide();
int32_t PreGameInfo_IsActive();
// Record 0 the newest joiner, record 1 the one before (null past them).
const PREGAMEINFO_RECORD* PreGameInfo_GetRecord(int32_t n);
PREGAMEINFO_SESSIONMONITOR* PreGameInfo_GetMonitor();
const LAYOUT_CALLBACK_TABLE* PreGameInfo_GetBindTable();

// ---- Slot select ----
constexpr NAME_HASH SLOTSELECT_LAYOUT = 0xD4F27C1Eu;
constexpr NAME_HASH SLOTSELECT_ELEMENT = 0x3D034767u;  // the element its animations play on, and every cell's group
constexpr NAME_HASH SLOTSELECT_OPEN_ANIMATION = 0x9C8EB9B4u;
constexpr NAME_HASH SLOTSELECT_WRAP_FORWARD = 0x887E5D40u;  // out of position 10 to 1
constexpr NAME_HASH SLOTSELECT_WRAP_BACK = 0x79A7B522u;     // out of position 1 to 10
enum : int32_t {
    SLOTSELECT_QUEUE = 12,
    SLOTSELECT_ROWS = 5,
    SLOTSELECT_POSITIONS = 10,
};
enum : uint32_t {
    SLOTSELECT_TEXT_NUMBER = Hash_NarrowConst("SLOTSELECT_NUMBER") | 1u,  // one number
};
// The line-up positions' labels, one per slot row.
constexpr uint32_t SLOTSELECT_TEXT_POSITIONS[SLOTSELECT_ROWS] = {
    Hash_NarrowConst("SLOTSELECT_POSITION0") | 1u, Hash_NarrowConst("SLOTSELECT_POSITION1") | 1u,
    Hash_NarrowConst("SLOTSELECT_POSITION2") | 1u, Hash_NarrowConst("SLOTSELECT_POSITION3") | 1u,
    Hash_NarrowConst("SLOTSELECT_POSITION4") | 1u};
// The text fields, by side (1 away, shown on the left, then 0 home) and slot row.
constexpr NAME_HASH SLOTSELECT_TEAM_FIELDS[2] = {Hash_NarrowConst("TEAM_NAME_HOME"), Hash_NarrowConst("TEAM_NAME_AWAY")};
constexpr const char16_t* SLOTSELECT_FIELD_KINDS[3] = {u"SLOT_NAME", u"SLOT_LABEL", u"SLOT_NUMBER"};

struct SLOTSELECT_STATE {
    int32_t side;   // 1 away (left), 0 home (right)
    int32_t row;    // 0 to 4
    int32_t group;  // 0 or 1
    NAME_HASH queue[SLOTSELECT_QUEUE];
    uint8_t write, read, count, spare;
    int32_t open;
    int32_t argument;
};

void SlotSelect_Open(int32_t argument);
void SlotSelect_Close();
int32_t SlotSelect_IsOpen();
void SlotSelect_Update();
const SLOTSELECT_STATE* SlotSelect_Get();
// Queues an animation; 0 when the ring is full and it is dropped.
int32_t SlotSelect_PushAnimation(NAME_HASH animation);
// Position 1 to 10 of a row and group.
int32_t SlotSelect_Position(int32_t row, int32_t group);
// The animation of a cursor move from one row and group to another.
NAME_HASH SlotSelect_MoveAnimation(int32_t oldRow, int32_t oldGroup, int32_t newRow, int32_t newGroup);
// A text field's name hash: kind 0 name, 1 label, 2 number, of side and row.
NAME_HASH SlotSelect_FieldName(int32_t kind, int32_t side, int32_t row);
const LAYOUT_CALLBACK_TABLE* SlotSelect_GetBindTable();
