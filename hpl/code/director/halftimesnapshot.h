// The halftime snapshot: per team a short list of featured players with the snapshot data the
// halftime menu shows, the menu's queries and its four event handlers. The lists are kept
// ordered by the players' standing (points before the third period, the performance score
// after it); while the snapshot is disabled the menu finds no entries.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    HALFTIME_SNAPSHOT_ENTRIES = 5,
    HALFTIME_SNAPSHOT_SIDES = 2,  // home, away
};

struct HALFTIME_SNAPSHOT_ENTRY {
    const PLAYER_RECORD* player;  // null: empty
    const void* data;             // handed to the menu by address
    int32_t k1, k2;               // ties broken by these
};

struct HALFTIME_SNAPSHOT {
    int32_t shown;       // while the menu is up
    int32_t scriptWord;  // cleared by director function 102
    int32_t disabled;    // set at every game start
    HALFTIME_SNAPSHOT_ENTRY lists[HALFTIME_SNAPSHOT_SIDES][HALFTIME_SNAPSHOT_ENTRIES];
};

// Everything cleared and the snapshot disabled (the game's module start).
void HalftimeSnapshot_Init();
void HalftimeSnapshot_Disable();
// Each side's five best players of the game so far, best first (points before the third period,
// the performance score after it; then rebounds, then assists), and the lists enabled: the
// halftime sequence fills them as it starts.
void HalftimeSnapshot_Fill();
// Whether b ranks above a: an empty a loses, an empty b never wins; then the higher value, the
// larger k1, the larger k2.
int32_t HalftimeSnapshot_IsBetter(const HALFTIME_SNAPSHOT_ENTRY* a, const HALFTIME_SNAPSHOT_ENTRY* b);
// The data of the best of entries 1 to 4 of the team's list (entry 0 never counts); null for a
// team not in the game or a list without entries there.
const void* HalftimeSnapshot_GetBestEntryData(const TEAM_RECORD* team);
// Entries of the player's side that hold him; 0 while disabled or without a player.
int32_t HalftimeSnapshot_CountEntries(const PLAYER_RECORD* player);
// The n-th (0-based) of them: its data (null when none) and its k1 (the largest float when none).
const void* HalftimeSnapshot_FindEntryData(const PLAYER_RECORD* player, int32_t n);
float HalftimeSnapshot_FindEntryKey(const PLAYER_RECORD* player, int32_t n);
// Direct access by index 0 to 4 (null outside): side 0 home, 1 away; the home flag 1 for home.
const void* HalftimeSnapshot_GetEntryData(int32_t index, int32_t side);
const PLAYER_RECORD* HalftimeSnapshot_GetEntryPlayer(int32_t index, int32_t homeFlag);
HALFTIME_SNAPSHOT* HalftimeSnapshot_Get();

// The menu's handlers: activated, deactivated, each frame (the crowd keeps moving; the back
// button of any slot pops the menu), and the draw over the game's own view.
void HalftimeSnapshot_OnShow(MENU_CONTROLLER* controller);
void HalftimeSnapshot_OnHide(MENU_CONTROLLER* controller);
void HalftimeSnapshot_OnInput(MENU_CONTROLLER* controller);
void HalftimeSnapshot_OnDraw(MENU_CONTROLLER* controller);
extern const MENU_DEFINITION HalftimeSnapshotMenu;

// Director functions 100 and 101 do nothing; 102 clears the script word.
void HalftimeSnapshot_FnNothingTimed(uint32_t flag, float value);
void HalftimeSnapshot_FnNothing(uint32_t flag);
void HalftimeSnapshot_FnClearScriptWord();

// Fills the court's halftime snapshot slot.
void HalftimeSnapshot_InstallQueries();
