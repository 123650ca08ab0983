// The window-message hook table: two entries through which the keyboard and mouse modules see
// the application window's messages. Dispatch calls every set entry in index order and
// answers with entry 1's result (0 when entry 1 is not set).
#pragma once

#include <cstdint>

typedef int32_t (*MESSAGE_HOOK)(void* window, uint32_t message, uint32_t wParam, int32_t lParam);

enum : int32_t { MESSAGE_HOOK_COUNT = 2 };

// Indexes other than 0 and 1 are ignored.
void MessageHook_Set(int32_t index, MESSAGE_HOOK hook);
void MessageHook_Clear(int32_t index);
MESSAGE_HOOK MessageHook_Get(int32_t index);
int32_t MessageHook_Dispatch(void* window, uint32_t message, uint32_t wParam, int32_t lParam);
