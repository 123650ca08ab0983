// The crash report: on a fatal fault on any thread the processor state and the chain of fault
// records are written to "Dump.txt" in the current folder, one "Name = 0xHEX" line a field,
// and the process ends at once (with the fault's non-zero status). Nothing else runs.
#pragma once

#include <cstdint>

#include "host/os/crash.h"

enum : uint32_t { MAIN_DUMP_LINE_BYTES = 2048 };

// The crash hook's handler. Never returns.
[[noreturn]] void Main_CrashFilter(const OS_CRASH_REPORT* report);
// Writes "Dump.txt" from the report and returns (the filter's work before the end).
void Main_WriteCrashReport(const OS_CRASH_REPORT* report);
// One line: the name, " = 0x", two upper-case digits a byte (a 4-byte field most significant
// byte first, any other size in memory order), a line feed. The write's result; 0 with
// nothing written when the name does not leave room.
int32_t Main_DumpField(const char* name, int32_t file, const void* field, uint32_t size);
// Installs the filter on the host's crash hook.
void Main_InstallCrashFilter();
