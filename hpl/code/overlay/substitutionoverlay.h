// The substitution panel: a full-screen layout, loaded with the game, that lists the five line-up
// slots of both teams, shows who stood in each slot before the substitutions and turns the
// changed rows over to the players on the court now. It runs a nine-state sequence while the
// game holds; two pauses give way to a button press and one waits for every console online.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct LAYOUT_INSTANCE;
struct PLAYER_RECORD;

enum : int32_t {
    SUBSTITUTION_STATES = 9,
    SUBSTITUTION_ROWS = 10,  // home slots 0 to 4, then away slots 0 to 4
    SUBSTITUTION_SLOTS = 5,
    SUBSTITUTION_BARRIER = 1,
};

constexpr NAME_HASH SUBSTITUTION_LAYOUT = 0x87C5DC5Bu;
constexpr NAME_HASH SUBSTITUTION_PANEL_ELEMENTS[2] = {0x81852A7Eu, 0x52FB43F0u};  // the second ends each state
constexpr NAME_HASH SUBSTITUTION_EXTRA_ELEMENT = 0x317693BAu;
constexpr NAME_HASH SUBSTITUTION_ROW_ELEMENTS[SUBSTITUTION_ROWS] = {0xF4CB6159u, 0xA9D96BD7u, 0x83CC51CFu, 0x64747CC8u,
                                                                    0x13734C5Eu, 0x6DC230E3u, 0x6B682C9Cu, 0x1AC50075u,
                                                                    0xF3A6A540u, 0x84A195D6u};
constexpr NAME_HASH SUBSTITUTION_NAME_FIELD = 0x415D6544u;
constexpr NAME_HASH SUBSTITUTION_SLOT_FIELD = 0x6D638CEBu;
inline constexpr const char16_t* SUBSTITUTION_PORTRAIT_MATERIAL = u"player_portrait_mat";
inline constexpr const char16_t* SUBSTITUTION_ICON_MATERIAL = u"mat_pelvarin_icon";
constexpr uint32_t SUBSTITUTION_TEXT_FULL_NAME = 0xFCB136E9u;
constexpr uint32_t SUBSTITUTION_TEXT_LAST_NAME = 0x1C03CB9Au;
constexpr uint32_t SUBSTITUTION_TEXT_SLOT = 0xF5579208u;  // one text argument: the slot's position
constexpr uint32_t SUBSTITUTION_SLOT_TEXTS[SUBSTITUTION_SLOTS] = {0x87D39BDFu, 0xA3BB33E0u, 0xE84244B1u, 0xCC2AEC8Eu,
                                                                  0xB039B60Au};

struct SUBSTITUTION_ROW {
    PLAYER_RECORD* before;
    PLAYER_RECORD* after;
};

struct SUBSTITUTION_PANEL {
    LAYOUT_INSTANCE* layout;
    int32_t state;
    SUBSTITUTION_ROW rows[SUBSTITUTION_ROWS];
    int32_t changed[2];  // per team: -1 until the changed test has run
    float timer;         // seconds in the current state
    int32_t icons;       // the change icons may show
};

// The sequence's row of a state: {segment start, segment end, unchanged-row start, unchanged-row
// end, row speed}, in seconds of the layout's scenes.
struct SUBSTITUTION_STEP {
    float start, end, unchangedStart, unchangedEnd, speed;
};
extern const SUBSTITUTION_STEP SUBSTITUTION_SEQUENCE[SUBSTITUTION_STATES];

// On the game's init thread: the layout looked up and bound to the panel's cells.
void SubstitutionOverlay_Load();
void SubstitutionOverlay_Unload();
// The scene module's hide-all: back to idle with the icons allowed.
void SubstitutionOverlay_Reset();
// A director action: from idle (and with the layout loaded) the panel starts over a cleared
// screen; in every case the rows of both teams are filled again. Returns whether the latest
// substitutions changed a row.
int32_t SubstitutionOverlay_Start(int32_t argument);
// Non-zero while the panel runs: gameplay, the game flow, the clipboard and the overlays hold back.
int32_t SubstitutionOverlay_IsActive();
// A director action: both teams' before-substitution records cleared.
void SubstitutionOverlay_ClearBefore();
void SubstitutionOverlay_Update(float dt);
void SubstitutionOverlay_Draw();
const SUBSTITUTION_PANEL* SubstitutionOverlay_Get();
// The player a row shows now (who stood there until state 3, who plays there from state 4).
PLAYER_RECORD* SubstitutionOverlay_RowPlayer(int32_t row);

// Fills the kit's substitution overlay slots.
void SubstitutionOverlay_InstallQueries();
