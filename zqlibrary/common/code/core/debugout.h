// The engine's diagnostic text: to standard output while the boot block's console output flag
// is set, else to the debugger. The category (a NAME_HASH of a channel word) tells callers
// apart; the output does not use it.
#pragma once

#include <cstdint>

enum : uint32_t {
    DEBUG_CATEGORY_DEBUG = 0x9BF18517u,   // NAME_HASH("DEBUG")
    DEBUG_CATEGORY_ASSERT = 0xB1EF4FABu,  // NAME_HASH("assert")
};

struct FORMAT_ARGS;

// The two writers under everything else: to the console while the boot block's console flag is
// set, else to the debugger. A null text writes nothing.
void DebugOutput_WriteWide(const char16_t* text);
void DebugOutput_WriteNarrow(const char* text);

void DebugOutput_Print(const char* text, uint32_t category);
void DebugOutput_PrintWide(const char16_t* text, uint32_t category);
// Formats (wide format, narrow result, at most 1,024 characters with the terminator; longer
// text is cut) and prints the result. The list's cursor is reset first. Returns 0.
int32_t DebugOutput_Printf(const char16_t* format, FORMAT_ARGS* args, uint32_t category);
