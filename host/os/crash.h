// The crash hook: a fatal signal on any thread (a bad address, an illegal instruction, an
// arithmetic fault, an abort) hands the processor state and the fault records to one handler,
// which runs on an alternate stack (so a stack overflow is reported too). The records have the
// 32-bit x86 layout reports are written from; what this platform does not keep reads 0.
// Only the async-signal-safe calls below may be used from the handler.
#pragma once

#include <cstddef>
#include <cstdint>

struct OS_CRASH_FLOAT_STATE {
    uint32_t controlWord;
    uint32_t statusWord;
    uint32_t tagWord;
    uint32_t errorOffset;
    uint32_t errorSelector;
    uint32_t dataOffset;
    uint32_t dataSelector;
    uint8_t registerArea[80];  // the eight 10-byte x87 registers
    uint32_t cr0NpxState;
};
static_assert(sizeof(OS_CRASH_FLOAT_STATE) == 112);

struct OS_CRASH_CONTEXT {
    uint32_t contextFlags;  // which groups below were filled (OS_CRASH_CONTEXT_*)
    uint32_t dr0, dr1, dr2, dr3, dr6, dr7;
    OS_CRASH_FLOAT_STATE floatSave;
    uint32_t segGs, segFs, segEs, segDs;
    uint32_t edi, esi, ebx, edx, ecx, eax;
    uint32_t ebp, eip, segCs, eFlags, esp, segSs;
    uint8_t extendedRegisters[512];  // the FXSAVE image
};
static_assert(sizeof(OS_CRASH_CONTEXT) == 716);
static_assert(offsetof(OS_CRASH_CONTEXT, floatSave) == 28);
static_assert(offsetof(OS_CRASH_CONTEXT, segGs) == 140);
static_assert(offsetof(OS_CRASH_CONTEXT, eip) == 184);
static_assert(offsetof(OS_CRASH_CONTEXT, extendedRegisters) == 204);

enum : uint32_t {
    OS_CRASH_CONTEXT_I386 = 0x10000u,
    OS_CRASH_CONTEXT_CONTROL = 0x10001u,
    OS_CRASH_CONTEXT_INTEGER = 0x10002u,
    OS_CRASH_CONTEXT_SEGMENTS = 0x10004u,
    OS_CRASH_CONTEXT_FLOATING_POINT = 0x10008u,
    OS_CRASH_CONTEXT_EXTENDED_REGISTERS = 0x10020u,
    OS_CRASH_PARAMETER_COUNT = 15,
};

// Fault codes, as numbered by the 32-bit x86 reports.
enum : uint32_t {
    OS_CRASH_ACCESS_VIOLATION = 0xC0000005u,
    OS_CRASH_ILLEGAL_INSTRUCTION = 0xC000001Du,
    OS_CRASH_INTEGER_DIVIDE_BY_ZERO = 0xC0000094u,
    OS_CRASH_FLOAT_INVALID = 0xC0000090u,
    OS_CRASH_STACK_OVERFLOW = 0xC00000FDu,
    OS_CRASH_BREAKPOINT = 0x80000003u,
    OS_CRASH_DATATYPE_MISALIGNMENT = 0x80000002u,
    OS_CRASH_FATAL_APP_EXIT = 0x40000015u,  // the program aborted itself
    OS_CRASH_NONCONTINUABLE = 1u,
};

struct OS_CRASH_RECORD {
    uint32_t code;
    uint32_t flags;
    OS_CRASH_RECORD* next;  // the fault this one happened while handling, or null
    uint32_t address;       // of the faulting instruction
    uint32_t parameterCount;
    uint32_t parameters[OS_CRASH_PARAMETER_COUNT];  // bad address faults: 0 read / 1 write, the address
};
static_assert(sizeof(OS_CRASH_RECORD) == 80);

struct OS_CRASH_REPORT {
    OS_CRASH_RECORD* record;
    OS_CRASH_CONTEXT* context;
};

typedef void (*OS_CRASH_HANDLER)(const OS_CRASH_REPORT* report);

// Installs the handler for every thread (null takes it away); the calling thread and every
// thread started through Os_CreateThread get an alternate signal stack. 1 on success.
int32_t Os_InstallCrashHandler(OS_CRASH_HANDLER handler);
// An alternate signal stack for the calling thread (threads not started by the host layer).
void Os_PrepareCrashStack();
// Gives back the calling thread's alternate stack (made by Os_PrepareCrashStack) at its end.
void Os_ReleaseCrashStack();

// Async-signal-safe services for the handler. A file handle is -1 when it failed.
int32_t Os_CrashFileCreate(const char* path);  // write only, an old file replaced
int32_t Os_CrashFileWrite(int32_t file, const void* data, uint32_t size);  // 1 when all was written
void Os_CrashFileClose(int32_t file);
// Ends the process at once as the fault would have: killed by the signal that was caught
// (a non-zero exit status); outside a fault, exit code 3.
[[noreturn]] void Os_CrashEndProcess();
