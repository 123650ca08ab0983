// The playbook screens: the offensive screen lists a playbook's plays by category with an animated
// preview of the play under the cursor, the defensive one the nine defence sets; activating a row
// puts its play on one of the eight quick-play slots (swapping with a slot that held it). While a
// game is loaded the slots are the game's working copy of the pausing side; otherwise the saved
// table's, and leaving after a change notes the setting for saving.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/txt/texthandle.h"
#include "core/maths.h"

struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;

enum : int32_t {
    PLAYBOOK_MENU_CATEGORIES = 32,
    PLAYBOOK_CATEGORY_QUICK = 30,
    PLAYBOOK_CATEGORY_ALL = 31,
    PLAYBOOK_MENU_QUICK_PLAYS = 4,
    PLAYBOOK_MENU_DEFENCE_ROWS = 9,
    PLAYBOOK_MENU_OPTIONS = 9,  // eight slots and "none"
};

enum : uint32_t {
    PLAYBOOK_QUICK_PLAY = 0x30000u,
    PLAYBOOK_DEFENCE_SET = 0x50000u,
    PLAYBOOK_TEXT_NO_PLAY = 0xC2246201u,
    PLAYBOOK_TEXT_NO_SLOT = 0xD8F9A47Fu,
    PLAYBOOK_TEXT_SLOT_PLAY = 0xED272BA1u,
};
constexpr float PLAYBOOK_BEAT_SECONDS = 2.0f;

// The offensive layout's elements: the five position markers, the ball marker, the court, the
// description panel, the always hidden element, the slot panel and the selector.
enum : uint32_t {
    PLAYBOOK_COURT = 0x6E06AD2Cu,
    PLAYBOOK_DESCRIPTION = 0x989AAE56u,
    PLAYBOOK_HIDDEN = 0xAF58E22Fu,
    PLAYBOOK_SLOT_PANEL = 0x7C197BACu,
    PLAYBOOK_SELECTOR = 0x92BE8E71u,
    PLAYBOOK_BALL_MARKER = 0x42A7A5EFu,
    PLAYBOOK_TEXT_DEFENCE_TITLE = 0xB7726355u,
};
extern const uint32_t PlaybookMenu_Markers[6];

struct PLAYBOOK_MENU_STATE {
    int32_t playbook;
    int32_t row;
    int32_t category;
    int32_t counts[PLAYBOOK_MENU_CATEGORIES];
    const PLAY_DATA* previewPlay;
    int32_t quickPlays;
    int32_t stepWords;  // word offset of the end of the beats shown
    int32_t beat;
    int32_t beatCount;
    float timer;
    int32_t blink;
    float courtMatrix[16];  // court to screen: x' = -0.16 x + px + 110, y' = 0.16 z + py - 130
};

extern const MENU_DEFINITION PlaybookMenu_OffenseMenu;
extern const MENU_DEFINITION PlaybookMenu_DefenseMenu;

const PLAYBOOK_MENU_STATE* PlaybookMenu_GetState();
int32_t PlaybookMenu_IsChanged();

// A play type's category: below 0x10000 the value itself, 0x1xxxx the low half + 24, else 0;
// -1 when that lies outside 0 to 31 (the play is not counted).
int32_t Play_GetCategory(int32_t type);
void PlaybookMenu_SetPlaybook(int32_t playbook);
void PlaybookMenu_SetCategory(int32_t category);
void PlaybookMenu_CountCategories();
uint32_t PlaybookMenu_GetPlay(int32_t playbook, int32_t category, int32_t n);
void PlaybookMenu_NextCategory();
void PlaybookMenu_PrevCategory();
int32_t PlaybookMenu_PlaybookCount();
void PlaybookMenu_NextPlaybook();
void PlaybookMenu_PrevPlaybook();
int32_t PlaybookMenu_RowCount();
void PlaybookMenu_SetRow(int32_t row);

// ---- The preview ----
// The beats of a play's steps, and the word offset after `beats` of them from `from`.
int32_t PlaybookMenu_CountBeats(const PLAY_DATA* play);
int32_t PlaybookMenu_BeatEnd(const PLAY_DATA* play, int32_t from, int32_t beats);
void PlaybookMenu_SelectPlay();
// The preview's clock: a beat every two seconds, then the formation again.
void PlaybookMenu_Animate(float dt);

// The court matrix from the court element's position (its translation's z as the markers use it).
void PlaybookMenu_SetCourtTransform(const VECTOR4* courtPosition);
// Where the preview play's five players stand after its first `words` step words, and who holds
// the ball; 0 without a preview play.
int32_t PlaybookMenu_BuildCourt(int32_t words, VECTOR4 positions[5], int32_t* ballHolder);
// The court or the description shows, by whether a play is previewed; the markers go where the
// preview's players stand (marker i 4 (i + 1) above the court, the ball marker beside its holder).
void PlaybookMenu_ShowDiagram(LAYOUT_INSTANCE* layout);
// The next beat's routes over the beats shown: a run in the highlight colour for the player who
// held the ball before the step, else grey; a screen's mark; a pass in black.
void PlaybookMenu_DrawRoutes();
void PlaybookMenu_PlaceMarkers(LAYOUT_INSTANCE* layout);

// ---- The lists ----
int32_t PlaybookMenu_GetPlaybook();
// The shown playbook's name (in a game, the pausing side's own playbook).
TEXT_HANDLE PlaybookMenu_PlaybookName();
// The play of an offensive row's name; the no-play text past the rows.
TEXT_HANDLE PlaybookMenu_PlayCell(int32_t row);
TEXT_HANDLE PlaybookMenu_DefenceTitle();
// The league's team count in league modes 1 and 5, else 1.
int32_t PlaybookMenu_DefenceSelectorCount();
int32_t PlaybookMenu_DefenceRowCount();
// The category caption: the quick plays', every play's, or the cursor play's type name.
TEXT_HANDLE PlaybookMenu_CategoryName();

// ---- Slots ----
// Kind 0 offensive, 1 defensive: the game's working copy of the pausing side while a game is
// loaded, else the saved table of the shown playbook.
int32_t PlaybookMenu_GetSlot(int32_t kind, int32_t slot);
void PlaybookMenu_SetSlot(int32_t kind, int32_t slot, int32_t play);
// The first slot holding the play, -1 for none.
int32_t PlaybookMenu_FindSlot(int32_t kind, int32_t play);
void PlaybookMenu_AssignOffense(int32_t slot, int32_t play);
void PlaybookMenu_AssignDefence(int32_t slot, int32_t row);
TEXT_HANDLE PlaybookMenu_SlotCell(int32_t kind, int32_t play);
TEXT_HANDLE PlaybookMenu_SlotPlayText(int32_t slot);
void PlaybookMenu_ActivateOffense(MENU_CONTROLLER* controller, int32_t row);
void PlaybookMenu_ActivateDefence(MENU_CONTROLLER* controller, int32_t row);

// ---- Handlers ----
void PlaybookMenu_EnterOffense(MENU_CONTROLLER* controller);
void PlaybookMenu_ExitOffense(MENU_CONTROLLER* controller);
void PlaybookMenu_EnterDefence(MENU_CONTROLLER* controller);
void PlaybookMenu_ExitDefence(MENU_CONTROLLER* controller);
void PlaybookMenu_SetupOffense(MENU_CONTROLLER* controller);
void PlaybookMenu_SetupDefence(MENU_CONTROLLER* controller);
void PlaybookMenu_OffenseFrame(MENU_CONTROLLER* controller);
void PlaybookMenu_Text(void* arguments);
// The description of the defensive screen's row under the cursor (LAYOUT_TEXT_CONTEXT).
void PlaybookMenu_DefenceText(void* arguments);
// A material callback (LAYOUT_NODE_CONTEXT): user word 0 hides the material, 1 shows it.
void PlaybookMenu_MaterialVisible(void* arguments);
void PlaybookMenu_MarkHotNodes(MENU_CONTROLLER* controller);
void PlaybookMenu_PointerClick(MENU_CONTROLLER* controller);
// Nothing of its own while a game is loaded and the menu pad's slot is not in use; the layout
// draws the diagram's markers.
void PlaybookMenu_Draw(MENU_CONTROLLER* controller);
