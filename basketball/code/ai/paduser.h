// Controller users: which player each of the 14 controllers drives, the layout in force and the
// requests its gestures raise in a frame, copied into the player's control record when user
// control updates him. Also the prompt state shared by the gestures (the sides' coaching prompts
// and the timed icon modes) and the button prompt queries of overlays and menus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"

struct COURT_ACTOR;
struct CONTROL_RECORD;

enum : int32_t { PADUSER_CONTROLLERS = 14 };

struct PAD_USER {
    uint32_t requestBits;  // bits 0-4, mirrored from held buttons by the on-court contexts
    int32_t command;       // 0 none; the first of a frame wins
    int32_t argument;
    int32_t movementAngle;  // ANGLE16 of the movement stick when last pushed past 0.25
    int32_t layout;         // 0-3, whose rows are installed in the pad state
    COURT_ACTOR* player;    // controlled player, null none
    int32_t iconPending;    // a teammate icon was chosen in the icon-select mode
    float pressStamp;       // game time, set by move code
    int32_t handled;        // a prompt or menu gesture took this frame's input
    int32_t restart;        // restart the active contexts' gestures at the next update
};
static_assert(sizeof(PAD_USER) == 40);

struct SIDE_PROMPT {
    int32_t shown;
    int32_t controller;  // -1 none
    float timeLeft;
    COURT_ACTOR* selected;  // the teammate picked on the clipboard's player page
};

struct TIMED_MODE {
    int32_t active;
    int32_t controller;  // -1 none
    float timeLeft;
    int32_t spare;
};

enum : int32_t {
    PROMPT_MODE_ICON_PASS = 0,    // sets button bit 0x80
    PROMPT_MODE_ICON_PLAY = 1,    // sets button bit 0x100
    PROMPT_MODE_ICON_SELECT = 2,  // sets button bit 0x80
    PROMPT_MODES = 4,
};
constexpr float PROMPT_MODE_TIME = 2.0f;

struct PROMPT_STATE {
    SIDE_PROMPT sides[2];  // home, away
    TIMED_MODE modes[PROMPT_MODES];
    float dt;
    int32_t dispatchController;  // -1 outside a dispatch
    int32_t copyController;      // -1 outside a copy
};

// ---- Module entry points ----
void PadInput_InitModule();
void PadInput_Update(float dt);
void PadUser_SyncPlayers();

// ---- Per controller ----
void PadUser_Init(int32_t controller);
void PadUser_InstallLayout(int32_t controller);
void PadUser_Update(int32_t controller);
void PadUser_CopyToControl(int32_t controller);
void PadUser_TransferControl(CONTROL_RECORD* from, CONTROL_RECORD* to);
void PadUser_RequestCommand(int32_t command);
void PadUser_RequestCommandArg(int32_t command, int32_t argument);
PAD_USER* PadUser_Get(int32_t controller);  // null outside 0-13
COURT_ACTOR* PadUser_GetPlayer(int32_t controller);
int32_t PadUser_GetControlMode(int32_t controller);  // 0 without a player
int32_t PadUser_GetIconPending(int32_t controller);
void PadUser_RequestRestart(int32_t controller);
void PadUser_SetPressStamp(int32_t controller, float gameTime);
int32_t PadUser_WasPressedSinceStamp(int32_t controller);
void PadUser_SetMenuUsed(int32_t controller);
int32_t PadUser_IsMenuUsed(int32_t controller);
void PadUser_ClearRequests(int32_t controller);
void PadUser_Clear(int32_t controller);
float PadUser_GetDt();
void PadUser_SetDt(float dt);
int32_t PadUser_GetDispatchController();
int32_t PadUser_GetCopyController();
// Builds the controller's gesture groups from the context table; 0 when the pools cannot hold
// them (the controller then has none).
int32_t PadUser_BuildGestures(int32_t controller);
void PadUser_FreeGestures(int32_t controller);

int32_t Prompt_FindPlayerSlot(COURT_ACTOR* player);
void Prompt_FlushPadPresses(int32_t controller);

// ---- Prompts ----
void Prompt_SetSidePrompt(int32_t away, int32_t controller, float time);
void Prompt_TickSide(SIDE_PROMPT* side, float dt);
void Prompt_ClearSide(SIDE_PROMPT* side);
PROMPT_STATE* Prompt_Get();
// The user ball holder and the teammate picked on his side's prompt while it is shown and its time
// runs: the pass icon marks that teammate as his other receiver. 0 without such a pair.
int32_t Pass_GetAlternatePair(COURT_ACTOR** holder, COURT_ACTOR** receiver);
int32_t Prompt_ButtonIcon(int32_t bit);
const char16_t* Prompt_ButtonGlyph(int32_t bit);
NAME_HASH Prompt_ButtonNameHash(int32_t bit);
NAME_HASH Prompt_StickNameHash(int32_t stick);
int32_t Prompt_ActionIcon(int32_t controller, int32_t action);
const char16_t* Prompt_ActionGlyph(int32_t controller, int32_t action);
NAME_HASH Prompt_ActionNameHash(int32_t controller, int32_t action);
NAME_HASH Prompt_ActionStickNameHash(int32_t controller, int32_t stickAction);
int32_t Prompt_TeammateIcon(int32_t controller, int32_t icon);

// ---- State bits of the control record that the gestures and their readers use ----
struct MOVE_STATE;
constexpr uint32_t CONTROL_STATE_ICON_TARGET = 0x200;  // the clipboard's selected teammate
constexpr uint32_t CONTROL_STATE_PLAY_MODE = 0x100;    // the icon-play mode runs
void Ctrl_SetIconTarget(CONTROL_RECORD* record);
void Ctrl_ClearIconTarget(CONTROL_RECORD* record);
void Ctrl_SetPlayMode(CONTROL_RECORD* record);
int32_t Ctrl_GetBit11(const CONTROL_RECORD* record);
int32_t Ctrl_GetBit22(const CONTROL_RECORD* record);
int32_t Ctrl_GetBit23(const CONTROL_RECORD* record);
// Move flags 0x10 (the dribble used) and 0x10000000 both set.
int32_t Move_IsDribbleUsedAndLocked(const MOVE_STATE* move);

// ---- Small pad predicates ----
int32_t Pad_IsFace2Pressed(int32_t controller);
int32_t Pad_IsFace3Pressed(int32_t controller);
int32_t Pad_IsRightStickPushed(int32_t controller);
int32_t Pad_IsModifierInput(int32_t controller);
