// Stand-in: the reflection pass's clear settings of a command list. It records its call.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;


// The game scene draw's passes (answers and pointers as a test sets them).
struct MATERIAL;
struct TEXTURE_RECORD;
struct COMMAND_LIST;
struct CLEAR_DESC;
void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear);
