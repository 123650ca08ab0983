#include "core/debugout.h"

#include "core/lib.h"
#include "host/os/os.h"

void DebugOutput_Print(const char* text, uint32_t /*category*/) {
    if (text == nullptr) {
        return;
    }
    if (Lib_GetBootData()->consoleOutput) {
        Os_ConsoleOutput(text);
    } else {
        Os_DebugOutput(text);
    }
}

void DebugOutput_PrintWide(const char16_t* text, uint32_t /*category*/) {
    if (text == nullptr) {
        return;
    }
    if (Lib_GetBootData()->consoleOutput) {
        Os_ConsoleOutputWide(text);
    } else {
        Os_DebugOutputWide(text);
    }
}
