/*
 * Drives the library's start, per-frame update and shutdown, and holds the process-wide state
 * these share. Init and update objects sit in circular lists ordered by descending key, while
 * plain frame callbacks sit in a fixed table; Lib_Update runs the update list, then the table,
 * then reports whether quitting was requested. Lib_Init and Lib_Shutdown count their calls, so
 * only the first start and the last stop do any work. The boot block is built on first use and
 * carries a keyed object list, through which warnings and assertions find their handlers. The last
 * part reads the build configuration from the program's name.
 */
#include "core/lib.h"

#include <new>

#include "core/debugout.h"
#include "core/random.h"
#include "core/sysheap.h"
#include "host/os/os.h"

using ZQLIBRARY::INIT_FUNCTION;
using ZQLIBRARY::UPDATE_FUNCTION;

// ---------------------------------------------------------------------------------------------
// List nodes

namespace {

// The node ends up linked to itself, so unlinking it again changes nothing. The run loops also use
// this self-link to recognise an object that has left the list.
template <typename NODE>
void Node_Unlink(NODE* node) {
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->previous = node;
    node->next = node;
}

// Before the first entry with a smaller key, else at the end: descending keys, and an object
// goes after every object of an equal key.
template <typename NODE>
void Node_InsertByKey(NODE* head, NODE* node, int32_t key) {
    // Unlinking first lets an object that is already registered move to its new key instead of
    // being linked twice. With keys 5, 3, 3, 1 in the list, a new 3 passes both equal keys and
    // stops before the 1.
    Node_Unlink(node);
    node->key = key;
    NODE* at = head->next;
    while (at != head && at->key >= key) {
        at = at->next;
    }
    node->previous = at->previous;
    node->next = at;
    at->previous->next = node;
    at->previous = node;
}

}  // namespace

ZQLIBRARY::INIT_FUNCTION::INIT_FUNCTION() : previous(this), next(this), key(0) {}

ZQLIBRARY::INIT_FUNCTION::~INIT_FUNCTION() {
    Node_Unlink(this);
}

ZQLIBRARY::UPDATE_FUNCTION::UPDATE_FUNCTION() : previous(this), next(this), key(0), busy(0) {}

ZQLIBRARY::UPDATE_FUNCTION::~UPDATE_FUNCTION() {
    Node_Unlink(this);
}

// ---------------------------------------------------------------------------------------------
// Registries

void Registry_Init(LIBRARY_REGISTRY* registry) {
    // An empty list is a sentinel linked to itself. Its key is never compared, since the insert
    // walk stops at the sentinel before looking at the key.
    registry->initSentinel.previous = &registry->initSentinel;
    registry->initSentinel.next = &registry->initSentinel;
    registry->initSentinel.key = 0;
    registry->updateSentinel.previous = &registry->updateSentinel;
    registry->updateSentinel.next = &registry->updateSentinel;
    registry->updateSentinel.key = 0;
    registry->updateSentinel.busy = 0;
    Lock_Init(&registry->lock);
}

void Registry_InsertInit(LIBRARY_REGISTRY* registry, INIT_FUNCTION* object, int32_t key) {
    Node_InsertByKey<INIT_FUNCTION>(&registry->initSentinel, object, key);
}

void Registry_InsertUpdate(LIBRARY_REGISTRY* registry, UPDATE_FUNCTION* object, int32_t key) {
    // Registry_RunUpdate holds this lock for its whole pass, so a registration from another thread
    // waits until the pass is over.
    Lock_Enter(&registry->lock);
    Node_InsertByKey<UPDATE_FUNCTION>(&registry->updateSentinel, object, key);
    Lock_Leave(&registry->lock);
}

void Registry_RunInit(LIBRARY_REGISTRY* registry, LIBRARY_STATE* state) {
    // A state runs its init objects once; Registry_Clear resets the flag and so permits another
    // run.
    if (state->initHasRun) {
        return;
    }
    INIT_FUNCTION* head = &registry->initSentinel;
    for (INIT_FUNCTION* at = head->next; at != head;) {
        // The successor is saved before Run because an object that unlinks itself loses its place.
        // The object must still exist when Run returns, as its next link is read again. One
        // registered during the run with a higher key than the current object lands behind the
        // walk and is not reached in this pass.
        INIT_FUNCTION* following = at->next;
        at->Run();
        // Objects registered during the run after this one run in the same pass; one that
        // took itself out of the list leaves the walk where it was.
        at = at->next != at ? at->next : following;
    }
    state->initHasRun = 1;
}

void Registry_RunUpdate(LIBRARY_REGISTRY* registry) {
    Lock_Enter(&registry->lock);
    UPDATE_FUNCTION* head = &registry->updateSentinel;
    for (UPDATE_FUNCTION* at = head->next; at != head;) {
        UPDATE_FUNCTION* following = at->next;
        // The flag stops an object from being entered again when its own Update leads to another
        // pass; the nested pass skips it and runs the others. It is cleared after the call, so
        // Update may unlink its object but must not destroy it.
        if (at->busy == 0) {
            at->busy = 1;
            at->Update();
            at->busy = 0;
        }
        at = at->next != at ? at->next : following;
    }
    Lock_Leave(&registry->lock);
}

void Registry_Clear(LIBRARY_REGISTRY* registry, LIBRARY_STATE* state) {
    // If the init run has not happened, the registrations are kept, because they are still waiting
    // for it.
    if (!state->initHasRun) {
        return;
    }
    while (registry->initSentinel.next != &registry->initSentinel) {
        // Removing through Node_Unlink leaves each object linked to itself, so its destructor can
        // unlink it later without touching the list.
        Node_Unlink(registry->initSentinel.next);
    }
    while (registry->updateSentinel.next != &registry->updateSentinel) {
        Node_Unlink(registry->updateSentinel.next);
    }
    state->initHasRun = 0;
}

namespace {

// Static storage that is never destroyed: objects in other files may unlink themselves from
// it during static destruction, in any order.
alignas(LIBRARY_REGISTRY) unsigned char g_registryStorage[sizeof(LIBRARY_REGISTRY)];
LIBRARY_REGISTRY* g_registry = nullptr;

struct LIBRARY_STATE_HOLDER {
    LIBRARY_STATE state;
    // At static destruction the lists are emptied if the init functions have run, so objects
    // destroyed later no longer touch their former neighbours.
    ~LIBRARY_STATE_HOLDER() { Lib_ClearRegistry(&state); }
};
LIBRARY_STATE_HOLDER g_state = {{0}};

}  // namespace

LIBRARY_REGISTRY* Lib_GetRegistry() {
    // Building on the first call lets static constructors in other files register objects whatever
    // order they run in. The pointer is published only after the sentinels and the lock are ready.
    if (g_registry == nullptr) {
        LIBRARY_REGISTRY* registry = new (g_registryStorage) LIBRARY_REGISTRY;
        Registry_Init(registry);
        g_registry = registry;
    }
    return g_registry;
}

LIBRARY_STATE* Lib_GetState() {
    return &g_state.state;
}

void Lib_RegisterInitFunction(INIT_FUNCTION* object, int32_t key) {
    Registry_InsertInit(Lib_GetRegistry(), object, key);
}

void Lib_RegisterUpdateFunction(UPDATE_FUNCTION* object, int32_t key) {
    Registry_InsertUpdate(Lib_GetRegistry(), object, key);
}

void Lib_RunInitFunctions(LIBRARY_STATE* state) {
    Registry_RunInit(Lib_GetRegistry(), state);
}

void Lib_ClearRegistry(LIBRARY_STATE* state) {
    Registry_Clear(Lib_GetRegistry(), state);
}

void Lib_RunUpdateFunctions() {
    Registry_RunUpdate(Lib_GetRegistry());
}

// ---------------------------------------------------------------------------------------------
// Frame callbacks

namespace {

int32_t FrameCallbacks_Find(const FRAME_CALLBACK_TABLE* table, LIB_FRAME_CALLBACK function) {
    for (uint32_t i = 0; i < table->count; ++i) {
        if (table->entries[i].function == function) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

FRAME_CALLBACK_TABLE g_frameCallbacks = {};

}  // namespace

void FrameCallbacks_Start(FRAME_CALLBACK_TABLE* table) {
    // Only a start from zero empties the table, so callbacks added before it are dropped, while
    // nested starts keep what is there.
    if (table->starts++ == 0) {
        table->count = 0;
    }
}

void FrameCallbacks_Stop(FRAME_CALLBACK_TABLE* table) {
    // Surplus stops leave the count at 0. Stopping does not empty the table; the next start from
    // zero does.
    if (table->starts > 0) {
        --table->starts;
    }
}

int32_t FrameCallbacks_Add(FRAME_CALLBACK_TABLE* table, LIB_FRAME_CALLBACK function, uint32_t placement) {
    // A full table and a callback that is already present are both refused with 0, so a function
    // has at most one entry. FrameCallbacks_Remove and the search after a callback depend on that.
    if (table->count >= LIB_MAX_FRAME_CALLBACKS || FrameCallbacks_Find(table, function) >= 0) {
        return 0;
    }
    if (placement == LIB_PLACE_END) {
        table->entries[table->count] = {0, function};
    } else if (placement == LIB_PLACE_FRONT) {
        // Entries move up from the top, so none is overwritten before it is copied. With three
        // entries, 2 goes to 3, 1 to 2 and 0 to 1, and each busy flag travels with its function.
        for (uint32_t i = table->count; i > 0; --i) {
            table->entries[i] = table->entries[i - 1];
        }
        table->entries[0] = {0, function};
    } else {
        return 0;
    }
    ++table->count;
    return 1;
}

int32_t FrameCallbacks_Remove(FRAME_CALLBACK_TABLE* table, LIB_FRAME_CALLBACK function) {
    int32_t index = FrameCallbacks_Find(table, function);
    if (index < 0) {
        return 0;
    }
    // Later entries close the gap and keep their order. The bound i + 1 < count keeps the copy
    // from reading past the last used entry.
    for (uint32_t i = static_cast<uint32_t>(index); i + 1 < table->count; ++i) {
        table->entries[i] = table->entries[i + 1];
    }
    --table->count;
    return 1;
}

void FrameCallbacks_Run(FRAME_CALLBACK_TABLE* table) {
    // The count is read again at each step, so a callback appended during the run is still called
    // in the same pass.
    for (uint32_t i = 0; i < table->count; ++i) {
        FRAME_CALLBACK_ENTRY& entry = table->entries[i];
        if (entry.busy == 0) {
            // The function is copied because the slot may hold another callback after the call,
            // and the reference to it must not be used then. If the callback removed itself, the
            // search gives -1 and no flag is touched.
            LIB_FRAME_CALLBACK function = entry.function;
            entry.busy = 1;
            function();
            // The callback may have moved in the table (an add in front, a remove before it).
            int32_t now = FrameCallbacks_Find(table, function);
            if (now >= 0) {
                table->entries[now].busy = 0;
            }
        }
    }
}

FRAME_CALLBACK_TABLE* Lib_GetFrameCallbacks() {
    return &g_frameCallbacks;
}

int32_t Lib_AddFrameCallback(LIB_FRAME_CALLBACK function, uint32_t placement) {
    return FrameCallbacks_Add(&g_frameCallbacks, function, placement);
}

int32_t Lib_RemoveFrameCallback(LIB_FRAME_CALLBACK function) {
    return FrameCallbacks_Remove(&g_frameCallbacks, function);
}

void Lib_RunFrameCallbacks() {
    FrameCallbacks_Run(&g_frameCallbacks);
}

void Lib_StartFrameCallbacks() {
    FrameCallbacks_Start(&g_frameCallbacks);
}

void Lib_StopFrameCallbacks() {
    FrameCallbacks_Stop(&g_frameCallbacks);
}

// ---------------------------------------------------------------------------------------------
// Start, stop, update

namespace {

struct LIB_MODULES {
    int32_t starts;
    LIB_MODULE_HOOK start[LIB_MODULE_COUNT];
    LIB_MODULE_HOOK stop[LIB_MODULE_COUNT];
};

LIB_MODULES g_modules = {};

}  // namespace

void Lib_SetModuleHooks(LIB_MODULE module, LIB_MODULE_HOOK start, LIB_MODULE_HOOK stop) {
    // Modules out of range are ignored. Either hook may be null, and is then skipped. Hooks set
    // after the first Lib_Init miss that start, but their stop hook still runs at shutdown.
    if (module >= 0 && module < LIB_MODULE_COUNT) {
        g_modules.start[module] = start;
        g_modules.stop[module] = stop;
    }
}

int32_t Lib_Init() {
    // Only the call that raises the count from 0 to 1 does the work and returns 1. Later calls
    // just add to the count, so two starts need two Lib_Shutdown calls.
    if (++g_modules.starts != 1) {
        return 0;
    }
    // The tick module has nothing to start: its clock is built on first use.
    Rand_GlobalSeed(1);
    // This comes before the start hooks because the first start empties the callback table; a
    // callback that a hook adds would be lost if the order were reversed.
    Lib_StartFrameCallbacks();
    for (int32_t i = 0; i < LIB_MODULE_COUNT; ++i) {
        if (g_modules.start[i] != nullptr) {
            g_modules.start[i]();
        }
    }
    return 1;
}

int32_t Lib_Shutdown() {
    if (g_modules.starts <= 0) {
        return 0;  // never started: nothing to undo
    }
    if (--g_modules.starts != 0) {
        return 0;
    }
    // Modules stop in the reverse order of their start, so one that builds on an earlier module
    // can still use it while stopping.
    for (int32_t i = LIB_MODULE_COUNT - 1; i >= 0; --i) {
        if (g_modules.stop[i] != nullptr) {
            g_modules.stop[i]();
        }
    }
    Lib_StopFrameCallbacks();
    return 1;
}

bool Lib_Update() {
    // Update objects run before frame callbacks, so the callbacks see the results of this frame's
    // updates. The quit flag is read last, so a request made by either takes effect in the same
    // frame.
    Lib_RunUpdateFunctions();
    Lib_RunFrameCallbacks();
    return Lib_GetBootData()->quitFlag.load() != 0;
}

// ---------------------------------------------------------------------------------------------
// Boot block

namespace {

BOOT_MODULE_DATA g_bootStorage;
BOOT_MODULE_DATA* g_boot = nullptr;
ASSERT_HANDLERS g_ownHandlers = {};

bool Text_IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any other character gives -1, including the terminator, which is what ends the digit loop in
// Lib_ParseBootAddress.
int32_t Text_HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The text the formatter's "%p" gives: "0x" and eight lower-case digits.
void Boot_WriteAddress(char* out, uint32_t value) {
    static const char kDigits[] = "0123456789abcdef";
    out[0] = '0';
    out[1] = 'x';
    // The shift goes from 28 down to 0, so the highest four bits come first and leading zeros are
    // kept. The output needs 11 bytes: the prefix, eight digits and the terminator.
    for (int i = 0; i < 8; ++i) {
        out[2 + i] = kDigits[(value >> (28 - 4 * i)) & 0xF];
    }
    out[10] = '\0';
}

ASSERT_HANDLERS* Lib_GetAssertHandlers() {
    // Handlers already published under the key are used in preference to this module's own. If
    // publishing fails, the same static block is still returned, so handlers set earlier are not
    // lost.
    ASSERT_HANDLERS* handlers = static_cast<ASSERT_HANDLERS*>(Lib_FindNamedObject(LIB_ASSERT_HANDLERS_KEY));
    if (handlers == nullptr) {
        handlers = &g_ownHandlers;
        Lib_SetNamedObject(handlers, LIB_ASSERT_HANDLERS_KEY);
    }
    return handlers;
}

}  // namespace

// Accepts one hexadecimal number with a 0x prefix and optional blanks around it. Text such as "
// 0x1F\n" gives 31, while "0x1F z", "1F" and "0x" give 0, so a failed parse cannot be told from
// address 0.
uint32_t Lib_ParseBootAddress(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    while (Text_IsBlank(*p)) {
        ++p;
    }
    if (p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) {
        return 0;
    }
    p += 2;
    if (Text_HexDigit(*p) < 0) {
        return 0;
    }
    uint32_t value = 0;
    for (int32_t digit; (digit = Text_HexDigit(*p)) >= 0; ++p) {
        // With more than eight digits the upper ones are shifted out: 0x123456789 leaves
        // 0x23456789.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    while (Text_IsBlank(*p)) {
        ++p;
    }
    return *p == '\0' ? value : 0;
}

BOOT_MODULE_DATA* Lib_GetBootData() {
    if (g_boot != nullptr) {
        return g_boot;
    }
    // This program is the only module of its process, so it always makes the block (the
    // published address is for others that would share it).
    BOOT_MODULE_DATA* boot = &g_bootStorage;
    boot->exitCode = 0;
    boot->quitFlag.store(0);
    boot->instance = nullptr;  // no module handle here; the program's start may set one
    boot->mainWindow = nullptr;
    boot->created = 0;
    boot->consoleOutput = 0;
    boot->continueAfterAssertion = 0;
    boot->namedObjects = nullptr;
    // The pointer must be set before Lib_GetAssertHandlers below, which comes back here through
    // the named object list. With it still null, that nested call would start building the block
    // again and never finish.
    g_boot = boot;
    char text[16];
    Boot_WriteAddress(text, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(boot)));
    Os_SetEnvironmentVariable(LIB_BOOT_VARIABLE, text);
    Lib_GetAssertHandlers();
    boot->created = 1;
    boot->consoleOutput = 1;
    return boot;
}

// Null means that the key is absent or that a null object was stored under it.
void* Lib_FindNamedObject(uint32_t key) {
    for (BOOT_NAMED_ENTRY* entry = Lib_GetBootData()->namedObjects; entry != nullptr; entry = entry->next) {
        if (entry->key == key) {
            return entry->object;
        }
    }
    return nullptr;
}

void Lib_SetNamedObject(void* object, uint32_t key) {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    for (BOOT_NAMED_ENTRY* entry = boot->namedObjects; entry != nullptr; entry = entry->next) {
        if (entry->key == key) {
            // A known key has its object replaced in place, so a key keeps a single entry and the
            // old object is not released.
            entry->object = object;
            return;
        }
    }
    // Entries live as long as the process.
    BOOT_NAMED_ENTRY* entry = static_cast<BOOT_NAMED_ENTRY*>(
        Heap_GetSystemHeap()->Alloc(sizeof(BOOT_NAMED_ENTRY), 4, 4, nullptr, 0));
    // When the allocation fails, the list is left as it was and the caller gets no signal; a later
    // lookup of the key returns null.
    if (entry == nullptr) {
        return;
    }
    entry->next = boot->namedObjects;
    entry->key = key;
    entry->object = object;
    boot->namedObjects = entry;
}

// ---------------------------------------------------------------------------------------------
// Warnings and assertions

namespace {

// Counts the handlers now running. The counters are shared by all threads, so a report from
// another thread during a handler call is also treated as nested.
struct REPORT_STATE {
    std::atomic<int32_t> warningDepth;
    std::atomic<int32_t> assertDepth;
};

REPORT_STATE g_reports;

// Appends `text` to `out` (capacity `size`, kept terminated); returns the new length.
uint32_t Wide_Append(char16_t* out, uint32_t length, uint32_t size, const char16_t* text) {
    // One place is kept for the terminator, so text that is too long is cut, not overrun. The
    // length passed in must be below the size, because the terminator is written even when nothing
    // is appended.
    for (; *text != 0 && length + 1 < size; ++text) {
        out[length++] = *text;
    }
    out[length] = 0;
    return length;
}

uint32_t Wide_AppendNarrow(char16_t* out, uint32_t length, uint32_t size, const char* text) {
    for (; *text != 0 && length + 1 < size; ++text) {
        // The cast avoids sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9. Bytes are widened
        // one at a time, so multi-byte encodings are not decoded.
        out[length++] = static_cast<unsigned char>(*text);
    }
    out[length] = 0;
    return length;
}

uint32_t Wide_AppendUnsigned(char16_t* out, uint32_t length, uint32_t size, uint32_t value) {
    char digits[12];
    int n = 0;
    // Digits come out lowest first and are reversed below; the loop runs at least once so that 0
    // prints as one digit. The largest value, 4294967295, has ten digits and fits with its
    // terminator.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char text[12];
    for (int i = 0; i < n; ++i) {
        text[i] = digits[n - 1 - i];
    }
    text[n] = '\0';
    return Wide_AppendNarrow(out, length, size, text);
}

// Holds a widened copy of at most 1023 characters, valid as long as the object lives and until Of
// is called again. Null stays null, so the handlers can tell a missing text from an empty one.
struct WIDE_TEXT {
    char16_t text[1024];
    const char16_t* Of(const char* narrow) {
        if (narrow == nullptr) {
            return nullptr;
        }
        Wide_AppendNarrow(text, 0, 1024, narrow);
        return text;
    }
};

}  // namespace

int32_t Lib_DefaultPrinter(const char16_t* message, uint32_t line, const char16_t* file,
                           const char16_t* function) {
    DebugOutput_PrintWide(file != nullptr ? file : u"", DEBUG_CATEGORY_DEBUG);
    // ":%u:1 : assert failed in %s() : " (built by hand: the formatter sits above this layer
    // of the start-up)
    char16_t buffer[1024];
    uint32_t n = Wide_Append(buffer, 0, 1024, u":");
    n = Wide_AppendUnsigned(buffer, n, 1024, line);
    n = Wide_Append(buffer, n, 1024, u":1 : assert failed in ");
    n = Wide_Append(buffer, n, 1024, function != nullptr ? function : u"");
    Wide_Append(buffer, n, 1024, u"() : ");
    DebugOutput_PrintWide(buffer, DEBUG_CATEGORY_DEBUG);
    // File and message are printed on their own, outside the buffer, so its size does not cut
    // them. The 0 returned means the program should go on.
    if (message != nullptr) {
        DebugOutput_PrintWide(message, DEBUG_CATEGORY_DEBUG);
    }
    DebugOutput_PrintWide(u"\n", DEBUG_CATEGORY_DEBUG);
    return 0;
}

int32_t Lib_DefaultAssertHandler(const char16_t* message, uint32_t line, const char16_t* file,
                                 const char16_t* function) {
    Lib_DefaultPrinter(message, line, file, function);
    // The 1 tells Lib_ReportAssert not to simply continue, but to go on to the break handler or
    // the exit.
    return 1;
}

void Lib_DebugBreak() {
    Os_DebugBreak();
}

void Lib_SetWarningHandler(LIB_REPORT_HANDLER handler) {
    Lib_GetAssertHandlers()->warning = handler;
}

void Lib_SetAssertHandler(LIB_REPORT_HANDLER handler) {
    Lib_GetAssertHandlers()->assertion = handler;
}

void Lib_SetAssertBreakHandler(LIB_BREAK_HANDLER handler) {
    // Setting the default break function is stored as null, the same as setting none.
    // Lib_ReportAssert then takes its exit path, and Lib_GetAssertBreakHandler turns the null back
    // into Lib_DebugBreak.
    Lib_GetAssertHandlers()->breakHandler = handler == Lib_DebugBreak ? nullptr : handler;
}

LIB_REPORT_HANDLER Lib_GetWarningHandler() {
    LIB_REPORT_HANDLER handler = Lib_GetAssertHandlers()->warning;
    return handler != nullptr ? handler : Lib_DefaultPrinter;
}

LIB_REPORT_HANDLER Lib_GetAssertHandler() {
    LIB_REPORT_HANDLER handler = Lib_GetAssertHandlers()->assertion;
    return handler != nullptr ? handler : Lib_DefaultAssertHandler;
}

LIB_BREAK_HANDLER Lib_GetAssertBreakHandler() {
    LIB_BREAK_HANDLER handler = Lib_GetAssertHandlers()->breakHandler;
    return handler != nullptr ? handler : Lib_DebugBreak;
}

int32_t Lib_ReportWarning(const char16_t* message, uint32_t line, const char16_t* file,
                          const char16_t* function) {
    // A warning raised while a warning handler is running goes straight to the default printer, so
    // a handler that itself warns cannot recurse without end.
    if (g_reports.warningDepth.load() > 0) {
        return Lib_DefaultPrinter(message, line, file, function);
    }
    ++g_reports.warningDepth;
    int32_t result = Lib_GetWarningHandler()(message, line, file, function);
    --g_reports.warningDepth;
    return result;
}

int32_t Lib_ReportAssert(const char16_t* message, uint32_t line, const char16_t* file,
                         const char16_t* function) {
    int32_t result;
    bool printed;
    // A nested assertion skips the installed handler and is printed directly, with result 1, so it
    // still reaches the break or exit step below.
    if (g_reports.assertDepth.load() > 0) {
        Lib_DefaultPrinter(message, line, file, function);
        result = 1;
        printed = true;
    } else {
        ++g_reports.assertDepth;
        LIB_REPORT_HANDLER handler = Lib_GetAssertHandler();
        result = handler(message, line, file, function);
        printed = handler == Lib_DefaultAssertHandler;
        --g_reports.assertDepth;
    }
    // A handler that returns 0 has dealt with the assertion, and execution continues at the
    // caller.
    if (result == 0) {
        return 0;
    }
    // The raw field is read here, not the getter, because the getter never returns null and the
    // exit path would then be unreachable. A break handler that returns lets the program continue
    // with 0.
    LIB_BREAK_HANDLER breakHandler = Lib_GetAssertHandlers()->breakHandler;
    if (breakHandler != nullptr) {
        breakHandler();
        return 0;
    }
    // A non-zero setting skips the exit and gives the caller the handler's result.
    if (Lib_GetBootData()->continueAfterAssertion == 0) {
        // A handler that prints nothing (the application's) must not make the end silent.
        if (!printed) {
            Lib_DefaultPrinter(message, line, file, function);
        }
        Os_ExitProcess(1);
    }
    return result;
}

int32_t Lib_ReportWarningNarrow(const char* message, uint32_t line, const char* file, const char* function) {
    // The three copies take about 6 KB of stack and end with this call, so a handler must not keep
    // the pointers it receives.
    WIDE_TEXT wideMessage, wideFile, wideFunction;
    return Lib_ReportWarning(wideMessage.Of(message), line, wideFile.Of(file), wideFunction.Of(function));
}

int32_t Lib_ReportAssertNarrow(const char* message, uint32_t line, const char* file, const char* function) {
    WIDE_TEXT wideMessage, wideFile, wideFunction;
    return Lib_ReportAssert(wideMessage.Of(message), line, wideFile.Of(file), wideFunction.Of(function));
}

// ---------------------------------------------------------------------------------------------
// Build configuration

namespace {

char Text_UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct BUILD_ENDING {
    const char* ending;
    uint32_t code;
};

// The endings must be upper case, since only the command line's characters are converted before
// comparing. None of them is the tail of another, so the order of the rows does not affect the
// result.
const BUILD_ENDING kBuildEndings[] = {
    {"_DEBUG_UNOPT", LIB_BUILD_DEBUG_UNOPT},
    {"_DEBUG_OPT", LIB_BUILD_DEBUG_OPT},
    {"_CLEAN_OPT", LIB_BUILD_CLEAN_OPT},
    {"_CLEAN_PROFILE", LIB_BUILD_CLEAN_PROFILE},
};

}  // namespace

// Takes the first word of the command line, drops its extension and compares the end of what
// remains with the table. For "bin/game_clean_opt.exe -x" the name ends before ".exe", and its
// tail matches _CLEAN_OPT in any letter case. Null or an unmatched name gives 0.
uint32_t Lib_ParseBuildConfiguration(const char* commandLine) {
    if (commandLine == nullptr) {
        return 0;
    }
    const char* end = commandLine;
    while (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\n') {
        ++end;
    }
    // The extension's dot: the last one that is neither part of "./" nor before a later
    // separator (folders here may hold dots, and programs need no extension).
    const char* nameEnd = end;
    for (const char* p = commandLine; p < end; ++p) {
        if (*p == '\\' || *p == '/') {
            // A separator cancels a dot found earlier: in "v1.2/game" the dot first ends the name
            // at "v1", then the slash moves the end back to the full length.
            nameEnd = end;
        } else if (*p == '.' && p[1] != '\\' && p[1] != '/') {
            nameEnd = p;
        }
    }
    uint32_t nameLength = static_cast<uint32_t>(nameEnd - commandLine);
    for (const BUILD_ENDING& row : kBuildEndings) {
        uint32_t length = 0;
        while (row.ending[length] != '\0') {
            ++length;
        }
        // Without this test, the tail of a name shorter than the ending would start before the
        // command line.
        if (length > nameLength) {
            continue;
        }
        const char* tail = nameEnd - length;
        uint32_t i = 0;
        while (i < length && Text_UpperAscii(tail[i]) == row.ending[i]) {
            ++i;
        }
        if (i == length) {
            return row.code;
        }
    }
    return 0;
}

uint32_t Lib_GetBuildConfiguration() {
    // The command line is parsed once, on the first call, and later calls return the stored code.
    static const uint32_t code = Lib_ParseBuildConfiguration(Os_GetCommandLine());
    return code;
}

namespace {
int32_t g_engineOptionWord = 0;
}  // namespace

void Engine_SetOptionWord(int32_t value) { g_engineOptionWord = value; }
int32_t Engine_GetOptionWord() { return g_engineOptionWord; }
