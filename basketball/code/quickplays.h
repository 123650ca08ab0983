// The quick-play store: the saved table of quick-play slots (eight offensive slots for each of
// the 32 playbooks and one set of eight defensive slots shared by all) and the game's working
// copy, filled for each side from its playbook when a game is prepared, with the side's four
// sets of inbound plays. Slot values are packed play ids: 0x3000n the built-in quick plays,
// 0x5000n the defence sets, other values plays of the playbook.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t {
    QUICKPLAY_PLAYBOOKS = 32,
    QUICKPLAY_SLOTS = 8,
    QUICKPLAY_SIDES = 3,
    QUICKPLAY_INBOUND_SETS = 4,
    QUICKPLAY_KIND_OFFENCE = 0,
    QUICKPLAY_KIND_DEFENCE = 1,
    QUICKPLAY_SPECIAL_PLAYBOOK = 30,  // both sides' playbook in the special events offline
    QUICKPLAY_SAVE_SIZE = 1056,
    QUICKPLAY_SAVE_WORDS = QUICKPLAY_SAVE_SIZE / 4,
};

// The saved table, as stored: little-endian words.
struct QUICKPLAY_TABLE {
    int32_t offence[QUICKPLAY_PLAYBOOKS][QUICKPLAY_SLOTS];
    int32_t defence[QUICKPLAY_SLOTS];
};
static_assert(sizeof(QUICKPLAY_TABLE) == QUICKPLAY_SAVE_SIZE);

struct QUICKPLAY_SIDE {
    int32_t playbook;
    int32_t offence[QUICKPLAY_SLOTS];
    int32_t defence[QUICKPLAY_SLOTS];
    // By (end-line flag, late flag): (1, 0), (0, 0), (1, 1), (0, 1).
    int32_t inbound[QUICKPLAY_INBOUND_SETS][QUICKPLAY_SLOTS];
};

// ---- The table. Playbooks, kinds and slots out of range read 0 and write nothing ----
int32_t QuickPlaySlots_Get(int32_t playbook, int32_t kind, int32_t slot);
void QuickPlaySlots_Set(int32_t playbook, int32_t kind, int32_t slot, int32_t play);
void QuickPlaySlots_ResetAll();
// The store's start-up hook: the table is already at its defaults, so there is nothing to do.
void QuickPlaySlots_Init();
// With the defence flag the shared defensive slots, else the playbook's offensive slots (and the
// inbound defaults).
void QuickPlaySlots_ResetPlaybook(int32_t playbook, int32_t defence);
void QuickPlaySlots_StorePlaybook(int32_t playbook, int32_t defence, const int32_t* source);
void QuickPlaySlots_LoadPlaybook(int32_t playbook, int32_t defence, int32_t* destination);
int32_t QuickPlaySlots_GetSaveSize();
void QuickPlaySlots_Save(void* buffer);
void QuickPlaySlots_Load(const void* buffer);
const QUICKPLAY_TABLE* QuickPlaySlots_GetTable();

// ---- The game's working copy. A side or playbook out of range is refused (nothing changes) ----
// 1 when the side was set up from the playbook.
int32_t GameQuickPlays_SetUpSide(int32_t side, int32_t playbook);
int32_t GameQuickPlays_GetPlaybook(int32_t side);  // -1 for a side out of range
int32_t GameQuickPlays_Get(int32_t side, int32_t kind, int32_t slot);
void GameQuickPlays_Set(int32_t side, int32_t kind, int32_t slot, int32_t play);
void GameQuickPlays_SetSlots(int32_t side, int32_t kind, const int32_t* source);
int32_t GameQuickPlays_GetInbound(int32_t side, int32_t slot, int32_t endLine, int32_t late);
const QUICKPLAY_SIDE* GameQuickPlays_GetSide(int32_t side);
// Both game sides from the game settings' teams (a team's playbook is its index in the roster),
// or playbook 30 for both in the special events offline.
void GameQuickPlays_SetUpGame();

// ---- Slot labels (slots 0 to 7; the empty text and 0 for any other) ----
TEXT_HANDLE QuickPlaySlot_GetLabel(int32_t slot);
uint32_t QuickPlaySlot_GetLabelId(int32_t slot);

// Fills the save data's slots for the quick plays.
void QuickPlaySlots_InstallSaveSlots();
