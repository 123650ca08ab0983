// The engine library's spine: the init and update registries, the frame-callback table, the
// library's start, stop and per-frame update, the boot block with its named objects, the
// assertion and warning reports, and the build configuration.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread.h"

namespace ZQLIBRARY {

// Runs once, in key order, before the game main routine. Lists are circular; a fresh object
// links to itself.
class INIT_FUNCTION {
public:
    INIT_FUNCTION();
    virtual void Run() = 0;
    virtual ~INIT_FUNCTION();  // unlinks (without a lock)

    INIT_FUNCTION(const INIT_FUNCTION&) = delete;
    INIT_FUNCTION& operator=(const INIT_FUNCTION&) = delete;

    INIT_FUNCTION* previous;
    INIT_FUNCTION* next;
    int32_t key;
};

// Runs on every engine update; the busy flag keeps a nested update from entering it again.
class UPDATE_FUNCTION {
public:
    UPDATE_FUNCTION();
    virtual void Update() = 0;
    virtual ~UPDATE_FUNCTION();  // unlinks (without a lock)

    UPDATE_FUNCTION(const UPDATE_FUNCTION&) = delete;
    UPDATE_FUNCTION& operator=(const UPDATE_FUNCTION&) = delete;

    UPDATE_FUNCTION* previous;
    UPDATE_FUNCTION* next;
    int32_t key;
    uint32_t busy;
};

class INIT_FUNCTION_SENTINEL : public INIT_FUNCTION {
public:
    void Run() override {}
};

class UPDATE_FUNCTION_SENTINEL : public UPDATE_FUNCTION {
public:
    void Update() override {}
};

}  // namespace ZQLIBRARY

struct LIBRARY_REGISTRY {
    ZQLIBRARY::INIT_FUNCTION_SENTINEL initSentinel;
    ZQLIBRARY::UPDATE_FUNCTION_SENTINEL updateSentinel;
    THREAD_LOCK lock;  // guards the update list
};

struct LIBRARY_STATE {
    uint32_t initHasRun;
};

// ---------------------------------------------------------------------------------------------
// Registries. The Lib_ forms act on the engine's registry (built on first use); the Registry_
// forms on a given one.

void Registry_Init(LIBRARY_REGISTRY* registry);
void Registry_InsertInit(LIBRARY_REGISTRY* registry, ZQLIBRARY::INIT_FUNCTION* object, int32_t key);
void Registry_InsertUpdate(LIBRARY_REGISTRY* registry, ZQLIBRARY::UPDATE_FUNCTION* object, int32_t key);
void Registry_RunInit(LIBRARY_REGISTRY* registry, LIBRARY_STATE* state);
void Registry_RunUpdate(LIBRARY_REGISTRY* registry);
void Registry_Clear(LIBRARY_REGISTRY* registry, LIBRARY_STATE* state);

LIBRARY_REGISTRY* Lib_GetRegistry();
LIBRARY_STATE* Lib_GetState();
// Descending key order; equal keys in registration order.
void Lib_RegisterInitFunction(ZQLIBRARY::INIT_FUNCTION* object, int32_t key);
void Lib_RegisterUpdateFunction(ZQLIBRARY::UPDATE_FUNCTION* object, int32_t key);
// Once: runs every init object, then sets the has-run flag.
void Lib_RunInitFunctions(LIBRARY_STATE* state);
// When the init run has happened: unlinks every init and update object, clears the flag.
void Lib_ClearRegistry(LIBRARY_STATE* state);
void Lib_RunUpdateFunctions();

// ---------------------------------------------------------------------------------------------
// Frame callbacks: up to 32 functions run after the update objects on every engine update.

typedef void (*LIB_FRAME_CALLBACK)();

enum : uint32_t {
    LIB_MAX_FRAME_CALLBACKS = 32,
    LIB_PLACE_FRONT = 0,
    LIB_PLACE_END = 1,
};

struct FRAME_CALLBACK_ENTRY {
    uint32_t busy;
    LIB_FRAME_CALLBACK function;
};

struct FRAME_CALLBACK_TABLE {
    FRAME_CALLBACK_ENTRY entries[LIB_MAX_FRAME_CALLBACKS];
    uint32_t count;   // packed from index 0
    int32_t starts;   // module starts using the table
};

void FrameCallbacks_Start(FRAME_CALLBACK_TABLE* table);
void FrameCallbacks_Stop(FRAME_CALLBACK_TABLE* table);
int32_t FrameCallbacks_Add(FRAME_CALLBACK_TABLE* table, LIB_FRAME_CALLBACK function, uint32_t placement);
int32_t FrameCallbacks_Remove(FRAME_CALLBACK_TABLE* table, LIB_FRAME_CALLBACK function);
void FrameCallbacks_Run(FRAME_CALLBACK_TABLE* table);

FRAME_CALLBACK_TABLE* Lib_GetFrameCallbacks();
// 0 when the table is full, the function is already there, or the placement is not
// LIB_PLACE_FRONT or LIB_PLACE_END.
int32_t Lib_AddFrameCallback(LIB_FRAME_CALLBACK function, uint32_t placement);
int32_t Lib_RemoveFrameCallback(LIB_FRAME_CALLBACK function);
void Lib_RunFrameCallbacks();
void Lib_StartFrameCallbacks();
void Lib_StopFrameCallbacks();

// ---------------------------------------------------------------------------------------------
// Library start, stop and update.
//
// Lib_Init starts the tick module, seeds the engine-wide random generator with 1 and starts the
// frame-callback table, then the modules below in this order; Lib_Shutdown stops them in the
// reverse order. The modules live above the core, so each fills its slot (Lib_SetModuleHooks)
// before Lib_Init; an empty slot is skipped.

enum LIB_MODULE : int32_t {
    LIB_MODULE_NETWORK,
    LIB_MODULE_CONTROLLERS,
    LIB_MODULE_GRAPHICS,
    LIB_MODULE_TEXTURES,
    LIB_MODULE_LEGACY_MATERIALS,
    LIB_MODULE_PRIMITIVES,
    LIB_MODULE_VIEWS,
    LIB_MODULE_MODELS,
    LIB_MODULE_DEBUG_FONT,
    LIB_MODULE_SOUND_HEAP,  // hands the game heap to the sound code; nothing to stop
    LIB_MODULE_VOICE_POOL,
    LIB_MODULE_AUDIO_STREAMS,
    LIB_MODULE_COUNT
};

typedef void (*LIB_MODULE_HOOK)();

void Lib_SetModuleHooks(LIB_MODULE module, LIB_MODULE_HOOK start, LIB_MODULE_HOOK stop);

// 1 when this call started the library, 0 when it had been started before.
int32_t Lib_Init();
// 1 when this call stopped the library, 0 while other starts remain (or none was made).
int32_t Lib_Shutdown();
// One engine update: the update objects, then the frame callbacks. True once the quit flag is set.
bool Lib_Update();

// ---------------------------------------------------------------------------------------------
// Boot block and named objects

struct BOOT_NAMED_ENTRY {
    BOOT_NAMED_ENTRY* next;
    uint32_t key;
    void* object;
};
static_assert(sizeof(BOOT_NAMED_ENTRY) == 12);

struct BOOT_MODULE_DATA {
    int32_t exitCode;
    std::atomic<uint32_t> quitFlag;  // set by the window and graphics code, read by the main loop
    void* instance;
    void* mainWindow;
    uint32_t created;
    uint32_t consoleOutput;            // debug text to standard output while set
    uint32_t continueAfterAssertion;   // while 0 a confirmed assertion ends the process
    BOOT_NAMED_ENTRY* namedObjects;
};
static_assert(sizeof(BOOT_MODULE_DATA) == 32);

// Environment variable through which the boot block's address is published.
#define LIB_BOOT_VARIABLE "__ZQBOOT_GLOBAL_MODULE_DATA"

BOOT_MODULE_DATA* Lib_GetBootData();
void* Lib_FindNamedObject(uint32_t key);
void Lib_SetNamedObject(void* object, uint32_t key);
// Reads a published address: blanks, "0x" or "0X", hex digits, blanks. 0 when unusable.
uint32_t Lib_ParseBootAddress(const char* text);

// ---------------------------------------------------------------------------------------------
// Warnings and assertions. Handlers take (message or null, line, file, function) and return an
// integer: for an assertion, 0 ignores it.

typedef int32_t (*LIB_REPORT_HANDLER)(const char16_t* message, uint32_t line, const char16_t* file,
                                      const char16_t* function);
typedef void (*LIB_BREAK_HANDLER)();

enum : uint32_t { LIB_ASSERT_HANDLERS_KEY = 0x9D479F51u };

struct ASSERT_HANDLERS {
    LIB_REPORT_HANDLER warning;
    LIB_REPORT_HANDLER assertion;
    LIB_BREAK_HANDLER breakHandler;
};

void Lib_SetWarningHandler(LIB_REPORT_HANDLER handler);
void Lib_SetAssertHandler(LIB_REPORT_HANDLER handler);
void Lib_SetAssertBreakHandler(LIB_BREAK_HANDLER handler);
LIB_REPORT_HANDLER Lib_GetWarningHandler();
LIB_REPORT_HANDLER Lib_GetAssertHandler();
LIB_BREAK_HANDLER Lib_GetAssertBreakHandler();
// The defaults: the printer (returns 0), the assertion handler (prints, returns 1) and the
// debugger break.
int32_t Lib_DefaultPrinter(const char16_t* message, uint32_t line, const char16_t* file,
                           const char16_t* function);
int32_t Lib_DefaultAssertHandler(const char16_t* message, uint32_t line, const char16_t* file,
                                 const char16_t* function);
void Lib_DebugBreak();

int32_t Lib_ReportWarning(const char16_t* message, uint32_t line, const char16_t* file,
                          const char16_t* function);
// A confirmed failure (a non-zero handler result) with no break handler set ends the process
// with exit code 1 unless the boot block's continue-after-assertion flag is set; the failure
// is printed first even when the handler printed nothing.
int32_t Lib_ReportAssert(const char16_t* message, uint32_t line, const char16_t* file,
                         const char16_t* function);
// The same with narrow texts (as __FILE__ and __func__ are), widened as Latin-1.
int32_t Lib_ReportWarningNarrow(const char* message, uint32_t line, const char* file, const char* function);
int32_t Lib_ReportAssertNarrow(const char* message, uint32_t line, const char* file, const char* function);

// Engine code reports with these; `message` is a narrow text (or null).
#define ZQ_ASSERT(condition, message)                                                   \
    do {                                                                                \
        if (!(condition)) {                                                             \
            Lib_ReportAssertNarrow((message), static_cast<uint32_t>(__LINE__), __FILE__, \
                                   __func__);                                           \
        }                                                                               \
    } while (0)
#define ZQ_FAIL(message) \
    Lib_ReportAssertNarrow((message), static_cast<uint32_t>(__LINE__), __FILE__, __func__)
#define ZQ_WARNING(message) \
    Lib_ReportWarningNarrow((message), static_cast<uint32_t>(__LINE__), __FILE__, __func__)

// ---------------------------------------------------------------------------------------------
// Build configuration from the program file's name ending: "_DEBUG_UNOPT" 0xC2105D62,
// "_DEBUG_OPT" 0x5F1BEED1, "_CLEAN_OPT" 0x74C58441, "_CLEAN_PROFILE" 0x55152A31, else 0.

enum : uint32_t {
    LIB_BUILD_DEBUG_UNOPT = 0xC2105D62u,
    LIB_BUILD_DEBUG_OPT = 0x5F1BEED1u,
    LIB_BUILD_CLEAN_OPT = 0x74C58441u,
    LIB_BUILD_CLEAN_PROFILE = 0x55152A31u,
};

// Of the running program's command line, computed once.
uint32_t Lib_GetBuildConfiguration();
uint32_t Lib_ParseBuildConfiguration(const char* commandLine);

// The engine's option word: game initialisation sets it to 1, the trophy room holds it at 1
// while it is open and gives 0 when it closes.
void Engine_SetOptionWord(int32_t value);
int32_t Engine_GetOptionWord();
