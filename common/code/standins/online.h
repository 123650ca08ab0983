// Stand-ins of the online services: record names and the validity of live statistics.
#pragma once

#include <cstdint>

// The record's name text (null unless a test sets the answer).
const char16_t* OnlineRecord_GetName(const void* record);
// 1 when the live statistics are valid (0 unless a test sets the answer).
int32_t OnlineStats_IsValid(const void* statistics);

// What the shell's init sequence and frame loop call.
struct MENU_REQUIREMENT_HANDLER;
void OnlineAvatar_Init();
MENU_REQUIREMENT_HANDLER* OnlineMenus_GetRequirementHandler(int32_t id);

// 1 while an online match is in progress.
int32_t OnlineGame_IsActive();
