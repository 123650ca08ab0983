// The play editor's information panel over the court: the editor's prompt, the edited play's type
// and name, the current step's time, a window of seven step rows with the current one lit and the
// help lines of the current mode's buttons; and the editor screen's navigation button. The editor
// hands the panel what it shows through one input record and moves the step window itself.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/menus/menudefinition.h"

struct MENU_CONTROLLER;

enum : int32_t {
    STEP_WINDOW_ROWS = 7,
    PLAYEDITOR_PROMPTS = 31,
    PLAYEDITOR_ACTIONS = 15,
    PLAYEDITOR_BUTTON_NAMES = 13,
};

enum : uint32_t {
    PLAYEDITOR_PANEL_ELEMENT = 0x578974E5u,
    PLAYEDITOR_TEXT_STEP = 0xC0218534u,
    PLAYEDITOR_TEXT_HELP = 0xC70B3C2Bu,
};

// What the editor shows: its prompt number, the edited play, the step list's current index and
// count with the current step's time, and its fixed action list (null: none).
struct PLAYEDITOR_PANEL_INPUT {
    int32_t prompt;
    const PLAY_DATA* play;
    uint32_t typeName;  // the play type's name text id, 0 for none
    int32_t stepIndex;
    int32_t stepCount;
    float stepTime;
    const PLAYEDITOR_LEGEND_ENTRY* fixedActions;
};

struct STEP_WINDOW {
    int32_t cursor;  // the lit row, 0 to 6
    int32_t top;     // the step shown in row 0
};

extern const MENU_DEFINITION PlayEditorMenu;

void PlayEditorInfo_SetInput(const PLAYEDITOR_PANEL_INPUT* input);
const STEP_WINDOW* StepWindow_Get();
void StepWindow_Reset();
int32_t StepWindow_Down();
int32_t StepWindow_Up();

// The editor's current mode kind, -1 without a mode.
int32_t PlayEditorInfo_GetMode();
// The text id of a button bit's name, 0 for a bit the table does not name.
uint32_t PlayEditorInfo_ButtonName(uint32_t bit);

// Layout callbacks (text: LAYOUT_TEXT_CONTEXT; bars: LAYOUT_NODE_CONTEXT; the panel:
// LAYOUT_ELEMENT_CONTEXT). Step numbers and bars take (row << 1) | lit as their user word.
void PlayEditorInfo_PromptText(void* arguments);
void PlayEditorInfo_TypeText(void* arguments);
void PlayEditorInfo_PlayText(void* arguments);
void PlayEditorInfo_TimeText(void* arguments);
void PlayEditorInfo_ModeText(void* arguments);
void PlayEditorInfo_ButtonText(void* arguments);
void PlayEditorInfo_StepNumber(void* arguments);
void PlayEditorInfo_StepBar(void* arguments);
void PlayEditorInfo_PanelVisible(void* arguments);

// The screen's navigation button: nothing while a play runs; while the walkthrough runs the
// walkthrough bar, else the quit bar.
void PlayEditorMenu_NavButton(MENU_CONTROLLER* controller);

enum : int32_t { PLAYEDITOR_WALKTHROUGH_BAR_ENTRIES = 2 };
// The bar over play editing while the walkthrough runs: skip the walkthrough (it ends for good and
// the bar closes), or the quit bar.
extern const MENU_DEFINITION PlayEditorMenu_WalkthroughBar;
