/*
 * Routes diagnostic text to the host's console or debugger output, reading the boot data's flag
 * afresh on each call. The print functions all end in one of two writers, narrow or wide, which
 * drop null text.
 */
#include "core/debugout.h"

#include "core/format.h"
#include "core/lib.h"
#include "host/os/os.h"

void DebugOutput_WriteNarrow(const char* text) {
    if (text == nullptr) {
        return;
    }
    if (Lib_GetBootData()->consoleOutput) {
        Os_ConsoleOutput(text);
    } else {
        Os_DebugOutput(text);
    }
}

void DebugOutput_WriteWide(const char16_t* text) {
    if (text == nullptr) {
        return;
    }
    if (Lib_GetBootData()->consoleOutput) {
        Os_ConsoleOutputWide(text);
    } else {
        Os_DebugOutputWide(text);
    }
}

void DebugOutput_Print(const char* text, uint32_t /*category*/) {
    DebugOutput_WriteNarrow(text);
}

void DebugOutput_PrintWide(const char16_t* text, uint32_t /*category*/) {
    DebugOutput_WriteWide(text);
}

int32_t DebugOutput_Printf(const char16_t* format, FORMAT_ARGS* args, uint32_t category) {
    char text[1024];
    // Terminated up front, so the buffer is a valid empty string before formatting begins.
    text[0] = 0;
    Fmt_PrintNarrow(text, static_cast<int32_t>(sizeof(text)), format, args);
    DebugOutput_Print(text, category);
    return 0;
}
