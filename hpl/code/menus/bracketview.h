// The bracket view: a knock-out tree of game slots on the "playoff_tree" layout, a selection the
// pad or the pointer moves between slots, and per slot the two teams with names, series wins,
// seeds, team colours, small logos and user icons. One view exists; the playoffs, tournament and
// box-score screens fill it, update it every frame and draw it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct TEAM_RECORD;

enum BRACKET_KIND : int32_t {
    BRACKET_KIND_64 = 0,       // two-sided, 67 slots (four extra beside the outer games)
    BRACKET_KIND_32 = 1,       // two-sided, 31 slots
    BRACKET_KIND_16 = 2,       // two-sided, 15 slots: the playoff tree
    BRACKET_KIND_8 = 3,        // one-sided, 7 slots
    BRACKET_KIND_4 = 4,        // one-sided, 3 slots
    BRACKET_KIND_SEEDING = 5,  // 15 slots, only the eight first-round games navigable
    BRACKET_KIND_COUNT = 6,
};

enum : int32_t {
    BRACKET_SLOTS = 67,
    BRACKET_LAYOUT_SLOTS = 15,  // the layout binds "tourney_game1" to "tourney_game15"
    BRACKET_NAV_BYTES = 9,
    BRACKET_NONE = -1,
};
constexpr float BRACKET_PHASE_SECONDS = 2.0f;
constexpr uint32_t BRACKET_TEXT_NUMBER = 0xF019F7AEu;  // one integer parameter
constexpr uint32_t BRACKET_TEXT_DARK = 0xFF101010u;
constexpr uint32_t BRACKET_TEXT_LIGHT = 0xFFC0C0C0u;
constexpr float BRACKET_EMPTY_GREY = 172.0f / 255.0f;

struct BRACKET_SLOT {
    TEAM_RECORD* topTeam;  // side 0; null = empty
    TEXT_HANDLE topName;
    TEXT_HANDLE topAltText;  // shown instead of the name in the alternate phase when not empty
    int32_t topWins;         // -1 = none
    int32_t topSeed;         // 0 = none
    TEAM_RECORD* bottomTeam;  // side 1
    TEXT_HANDLE bottomName;
    TEXT_HANDLE bottomAltText;
    int32_t bottomWins;
    int32_t bottomSeed;
    uint32_t shown;  // visible and reachable
    int32_t value;   // kept for the caller
    int8_t leftBack;   // slot to return to when moving left; -1 none
    int8_t rightBack;  // slot to return to when moving right
    uint8_t pad[2];
    uint32_t topUserMark;
    uint32_t bottomUserMark;
};
static_assert(sizeof(BRACKET_SLOT) == 60);
static_assert(offsetof(BRACKET_SLOT, shown) == 40);
static_assert(offsetof(BRACKET_SLOT, leftBack) == 48);

// Bytes: 0-1 left candidates (first, fallback), 2-3 right candidates, 4-5 up scan (first, last),
// 6-7 down scan, 8 the mirror slot at the same height on the other side; -1 = none.
struct BRACKET_NAV_ENTRY {
    int8_t bytes[BRACKET_NAV_BYTES];
};
static_assert(sizeof(BRACKET_NAV_ENTRY) == 9);

struct BRACKET_VIEW {
    int32_t kind;
    int32_t editing;  // side selection active (the seeding screen)
    int32_t selectedSlot;
    int32_t selectedSide;  // 0 top, 1 bottom
    int32_t textPhase;     // 1 alternate texts, 0 names
    float phaseTimer;      // seconds
    LAYOUT_INSTANCE* layout;
    BRACKET_SLOT slots[BRACKET_SLOTS];
};

// The kind's slot count (0 for a kind outside 0..5) and navigation row (null outside its table).
int32_t Bracket_GetSlotCount(int32_t kind);
const BRACKET_NAV_ENTRY* Bracket_GetNavEntry(int32_t kind, int32_t slot);
const BRACKET_VIEW* Bracket_GetView();
const LAYOUT_CALLBACK_TABLE* Bracket_GetCallbackTable();

// A kind outside 0..5 is taken as kind 2.
void Bracket_Init(int32_t kind, int32_t editing);
void Bracket_Release();
void Bracket_ForgetLayout();
void Bracket_Relayout();
void Bracket_Update(MENU_CONTROLLER* controller);
void Bracket_Draw(MENU_CONTROLLER* controller);
LAYOUT_INSTANCE* Bracket_GetLayout();
int32_t Bracket_IsSlotSelectable(int32_t slot, int32_t allowIncomplete);
void Bracket_SelectSlot(int32_t slot, int32_t side);
void Bracket_SetSelectedSlot(int32_t slot);
void Bracket_GetSelection(int32_t* slot, int32_t* side);
int32_t Bracket_GetSelectedSlot();
int32_t Bracket_GetSelectedSide();

// Slot setters; a slot outside the kind's count (or a side outside 0..1) is ignored.
void Bracket_SetSlotTeamTop(int32_t slot, TEAM_RECORD* team);
void Bracket_SetSlotTeamBottom(int32_t slot, TEAM_RECORD* team);
void Bracket_SetSlotNameTop(int32_t slot, const TEXT_HANDLE* text);
void Bracket_SetSlotNameBottom(int32_t slot, const TEXT_HANDLE* text);
void Bracket_SetSlotAltTextTop(int32_t slot, const TEXT_HANDLE* text);
void Bracket_SetSlotAltTextBottom(int32_t slot, const TEXT_HANDLE* text);
void Bracket_SetSlotWinsTop(int32_t slot, int32_t wins);
void Bracket_SetSlotWinsBottom(int32_t slot, int32_t wins);
void Bracket_SetSlotSeedTop(int32_t slot, int32_t seed);
void Bracket_SetSlotSeedBottom(int32_t slot, int32_t seed);
void Bracket_SetSlotShown(int32_t value, int32_t slot);
void Bracket_SetSlotUserMark(int32_t slot, int32_t side, int32_t value);
int32_t Bracket_GetSlotUserMark(int32_t slot, int32_t side);
// 0 outside the kind's count.
int32_t Bracket_GetSlotValue(int32_t slot);
// The slot's record, or null outside the kind's count.
const BRACKET_SLOT* Bracket_GetSlot(int32_t slot);

// What a side's materials show: its team colour (linear red, green, blue and alpha; grey without
// a team), the small-logo slot of its bracket place (-1: none) and whether its user icon is on.
void Bracket_GetSideColour(int32_t slot, int32_t side, float out[4]);
int32_t Bracket_GetSideLogoSlot(int32_t slot, int32_t side);
int32_t Bracket_IsSideUserIconShown(int32_t slot, int32_t side);

// The layout callbacks of the callback table; exposed for tests.
void BracketCb_SlotText(void* arguments);
void BracketCb_SlotMaterial(void* arguments);
void BracketCb_Selector(void* arguments);
void BracketCb_SlotVisible(void* arguments);
// The user word the callback table gives an entry: the callback's kind (or per-side flag) in bits
// 0-7, the slot in bits 8-15, the side in bit 16.
constexpr uint32_t Bracket_CallbackWord(int32_t kind, int32_t slot, int32_t side)
{
    return static_cast<uint32_t>(kind & 0xFF) | static_cast<uint32_t>(slot & 0xFF) << 8 | static_cast<uint32_t>(side & 1) << 16;
}
