// The coach's desk: the franchise mode's root screen. It owns the franchise screens' shared archive
// and opens the hub of the season phase through the hub selector, so every franchise screen that
// returns to the hub lands on the one the phase calls for.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// The archive's load state, one word.
typedef int32_t DESK_RESOURCE_STATE;
enum : DESK_RESOURCE_STATE {
    DESK_RESOURCES_UNLOADED = 0,
    DESK_RESOURCES_QUEUED = 1,  // queued, not waited for
    DESK_RESOURCES_LOADED = 2,
};

constexpr NAME_HASH FRANCHISE_DESK_ARCHIVE_HASH = 0x68F0ED58u;
constexpr const char16_t* FRANCHISE_DESK_ARCHIVE = u"franchise.iff";

enum : int32_t {
    FRANCHISE_DESK_GAME_TYPE = 1,
    FRANCHISE_DESK_BANK_MASK = 2,
    FRANCHISE_PRESENCE_MODE = 2,
    FRANCHISE_PRESENCE_MODE_SETUP = 8,
    FRANCHISE_HUB_PHASES = 14,
};

// Queues the archive's load when it is not loaded; with `wait` set, waits for it (a modal wait on
// the main menu controller) and it counts as loaded. The archive is the franchise's text package:
// when the franchise has it loaded already, that copy serves and stays the franchise's to unload.
void Franchise_LoadDeskResources(int32_t wait);
// Unloads the archive by its name when the desk loaded it or queued its load.
void Franchise_UnloadDeskResources();
int32_t Franchise_AreDeskResourcesLoaded();
DESK_RESOURCE_STATE Franchise_GetDeskResourceState();

// The hub of a season phase: the league portal in phases 0, 11 and 12 (and any phase a save gives
// outside 0..13), the playoff tree in 13, the off-season task list in 1..10.
const MENU_DEFINITION* FranchiseHub_ForPhase(int32_t phase);
// The hub selector's replacement by the current phase's hub.
void FranchiseHub_Open(MENU_CONTROLLER* menu);
// Back to the base level, whose top the hub selector then replaces.
void FranchiseHub_Return(MENU_CONTROLLER* menu);
// In franchise mode, a hint the franchise left pending: its message with menu button 5's glyph and
// label, shown once (the word is cleared).
void FranchiseRoster_ShowPendingHint(MENU_CONTROLLER* menu);

enum : uint32_t { FRANCHISE_TEXT_PENDING_HINT = 0x3D7B5101u };  // {0} {1}: the button's glyph and label

extern const MENU_DEFINITION FranchiseMenu_CoachsDesk;
extern const MENU_DEFINITION FranchiseMenu_Calendar_DefaultMenu;

// Fills the save data's slots for the franchise's screen.
void CoachsDesk_InstallSaveSlots();
