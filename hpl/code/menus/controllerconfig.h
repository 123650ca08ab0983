// Controller configuration of one pad: its controller layout (four, shown with a button-help
// picture whose labels follow a chosen view), its player lock and option C. Only the configured pad
// changes anything; outside a game the changes are kept in the pad's user profile, in a game only
// in its controller assignment. Also the practice check of a controller assignment.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    CONTROLLER_CONFIG_PADS = 5,
    CONTROLLER_CONFIG_LAYOUTS = 4,
    CONTROLLER_CONFIG_VIEWS = 6,  // views 4 and 5 are never chosen
    CONTROLLER_CONFIG_SHOWN_VIEWS = 4,
    CONTROLLER_CONFIG_BUTTONS = 14,
    CONTROLLER_CONFIG_LOCKS = 6,
};

// The four option values of the configured pad, in this order.
enum : int32_t {
    CONFIG_VALUE_LAYOUT = 0,
    CONFIG_VALUE_LOCK = 1,
    CONFIG_VALUE_OPTION_C = 2,
    CONFIG_VALUE_TOGGLE = 3,
    CONFIG_VALUE_COUNT = 4,
};

struct CONTROLLER_CONFIG_STATE {
    int32_t pad;
    int32_t values[CONFIG_VALUE_COUNT];
    int32_t start[CONFIG_VALUE_COUNT];  // as read when the pad was taken
    int32_t view;
};

extern const MENU_DEFINITION ControllerConfigMenu;
extern const MENU_DEFINITION ControllerConfig_Options;
extern const MENU_DEFINITION ControllerConfig_OnlineOptions;

const CONTROLLER_CONFIG_STATE* ControllerConfig_GetState();
void ControllerConfig_Reset();
// Pads 0..4 become the configured pad (its options read) and the options screen is pushed.
void ControllerConfig_OpenFor(int32_t pad, MENU_CONTROLLER* controller);
void ControllerConfig_Begin(MENU_CONTROLLER* controller);
void ControllerConfig_Apply();
void ControllerConfig_Frame(MENU_CONTROLLER* controller);
void ControllerConfig_SaveOnExit(MENU_CONTROLLER* controller);
// Layouts wrap over 0..3, views over 0..3; a step from another pad than the configured one does
// nothing.
void ControllerConfig_StepLayout(MENU_CONTROLLER* controller, int32_t forward);
void ControllerConfig_StepView(MENU_CONTROLLER* controller, int32_t forward);
// Header node 0 the view, 1 the layout, 2 the profile's name or the controller number.
void ControllerConfig_HeaderText(TEXT_HANDLE* out, int32_t node);
// The button-help text of button node 0..13 in the current layout and view.
void ControllerConfig_ButtonText(TEXT_HANDLE* out, int32_t node);
uint32_t ControllerConfig_ButtonTextId(int32_t layout, int32_t node, int32_t view);

// 1 when the controller assignment suits the practice sub-mode (always outside practice);
// otherwise shows why and returns 0.
int32_t ControllerAssign_ValidatePractice(MENU_CONTROLLER* controller);
// Users on each side over the connected pads (every slot while a game runs); returns the sum.
int32_t ControllerAssign_CountUsers(int32_t* home, int32_t* away);
