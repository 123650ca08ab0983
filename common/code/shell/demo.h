// The attract mode: after idle time on the title page a computer-against-computer game between
// two random teams, ended by any button; the user's game settings and line-ups are backed up
// before it and restored after it, and a blinking text is drawn over it.
#pragma once

struct MENU_CONTROLLER;

#include <cstdint>

#include "common/code/menus/textbox.h"
#include "gfx/view.h"

struct MENU_DEFINITION;

struct TEAM_RECORD;

enum : uint32_t {
    DEMO_INTERRUPT_BUTTONS = 0x3FFFFFFFu,  // bits 0 to 29
    DEMO_TEXT = 0x85A273AEu,
};

struct DEMO_STATE {
    int32_t running;
    int32_t startRequested;
    int32_t interrupted;
    TEXT_BOX text;
    alignas(16) CAMERA_VIEW view;
    float blinkTimer;  // 0 to 2
    int32_t startCount;
    uint8_t* backup;  // the options of the game settings, then a line-up record
    uint32_t settingsSize;
    uint32_t lineupSize;
    int32_t textDraws;  // of the blinking text since the init
};

extern const MENU_DEFINITION Demo_Menu;

void Demo_Init();
const DEMO_STATE* Demo_GetState();
void Demo_Start(MENU_CONTROLLER* controller);
void Demo_RequestStart();
void Demo_OnMenuEvent(MENU_CONTROLLER* controller);
int32_t Demo_Update(MENU_CONTROLLER* controller, float dt);
void Demo_Draw();
int32_t Demo_IsRunning();
int32_t Demo_WasInterrupted();
void Demo_PickTeams();
// The pick over `count` teams reached through `team` (the roster's teams for Demo_PickTeams).
void Demo_PickTeamsOf(int32_t count, TEAM_RECORD* (*team)(int32_t index));
