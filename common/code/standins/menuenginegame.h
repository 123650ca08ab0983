// Stand-ins: the menu engine's services of a game: key-colour views, floor shadows, the frame-buffer effects, the front-end loads and the menu pad. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void KeyColorView_InitGame();
void KeyColorView_EndGame();
void FloorShadow_InitGame();
void FrameBufferEffect_Acquire(int32_t halfResolution);
void FrameBufferEffect_Release();
void FrontEnd_UnloadMenus();
void FrontEnd_UnloadCommon();
void FrontEnd_LoadCommon();
void FrontEnd_LoadMenus();
void FrontEndLoad_SetMode(int32_t mode);
void Menu_SetPad(MENU_CONTROLLER* controller, int32_t pad);
int32_t Menu_GetPad(MENU_CONTROLLER* controller);
void Menu_SendEvent(MENU_CONTROLLER* controller, int32_t event);
void Menu_ClearInputFilter(MENU_CONTROLLER* controller);
int32_t Menu_IsBaseMenu(MENU_CONTROLLER* controller, const char* name);
void Popup_WaitForLoads();
