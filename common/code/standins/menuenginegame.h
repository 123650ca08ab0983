// Stand-ins: the menu engine's services of a game: key-colour views, floor shadows, and the front-end loads. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void KeyColorView_InitGame();
void KeyColorView_EndGame();

// The game scene draw's passes (answers and pointers as a test sets them).
struct MATERIAL;
struct TEXTURE_RECORD;
struct COMMAND_LIST;
struct CLEAR_DESC;
void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear);
