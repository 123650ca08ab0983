// The engine's diagnostic text: to standard output while the boot block's console output flag
// is set, else to the debugger. The category (a NAME_HASH of a channel word) tells callers
// apart; the output does not use it.
#pragma once

#include <cstdint>

enum : uint32_t {
    DEBUG_CATEGORY_DEBUG = 0x9BF18517u,   // NAME_HASH("DEBUG")
    DEBUG_CATEGORY_ASSERT = 0xB1EF4FABu,  // NAME_HASH("assert")
};

void DebugOutput_Print(const char* text, uint32_t category);
void DebugOutput_PrintWide(const char16_t* text, uint32_t category);
