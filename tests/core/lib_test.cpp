// The library registry, frame callbacks, start and stop, boot block, reports and build names.
#include "core/lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debugout.h"
#include "core/sysheap.h"
#include "core/random.h"
#include "host/os/os.h"

namespace {

// Tests the library's startup and per-frame machinery together with its diagnostics. Most checks
// work through a recorded trace: objects, callbacks and hooks append a word to the log of the
// running test, which then compares the whole sequence. Report tests capture the debugger text and
// the handler arguments instead. Frame callbacks, module hooks, the boot block and the report
// handlers are shared by the whole process, so tests that change them put them back before they
// end.
std::vector<std::string>* g_log = nullptr;

// Without a fixture in place the pointer is null and the entry is dropped, so hooks and callbacks
// may run outside a logging test.
void Log(const std::string& what) {
    if (g_log != nullptr) {
        g_log->push_back(what);
    }
}

// An init object that records its name when run and can register one further object from inside
// its own run. This lets the tests change the registry in the middle of a pass.
class NAMED_INIT : public ZQLIBRARY::INIT_FUNCTION {
public:
    explicit NAMED_INIT(const char* name) : name_(name) {}
    void Run() override {
        Log(name_);
        if (then_ != nullptr) {
            Registry_InsertInit(registry_, then_, thenKey_);
        }
    }
    // Registers `object` into `registry` when it runs.
    void RegisterWhenRun(LIBRARY_REGISTRY* registry, ZQLIBRARY::INIT_FUNCTION* object, int32_t key) {
        registry_ = registry;
        then_ = object;
        thenKey_ = key;
    }

private:
    std::string name_;
    LIBRARY_REGISTRY* registry_ = nullptr;
    // Null unless RegisterWhenRun was called; the object then only logs.
    ZQLIBRARY::INIT_FUNCTION* then_ = nullptr;
    int32_t thenKey_ = 0;
};

class LOG_FIXTURE : public ::testing::Test {
protected:
    // Logging goes to this fixture's own vector. The teardown clears the pointer before the vector
    // is destroyed, so a late entry cannot reach a dead object.
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

using Registry = LOG_FIXTURE;

// Higher keys run first and equal keys keep the order of registration. The second call adds
// nothing to the log, so an object runs once even if the registry is run again.
TEST_F(Registry, InitObjectsRunByDescendingKeyThenRegistrationOrder) {
    LIBRARY_REGISTRY registry;
    Registry_Init(&registry);
    LIBRARY_STATE state = {0};
    NAMED_INIT a("zero-first"), b("minus-ten"), c("zero-second"), d("five");
    Registry_InsertInit(&registry, &a, 0);
    Registry_InsertInit(&registry, &b, -10);
    Registry_InsertInit(&registry, &c, 0);
    Registry_InsertInit(&registry, &d, 5);
    Registry_RunInit(&registry, &state);
    Registry_RunInit(&registry, &state);
    EXPECT_EQ(log, (std::vector<std::string>{"five", "zero-first", "zero-second", "minus-ten"}))
        << "keys 5, 0, 0, -10 in that order, and each object once";
    EXPECT_EQ(state.initHasRun, 1u);
}

TEST_F(Registry, ObjectRegisteredDuringTheRunAfterTheCurrentOneRunsInTheSamePass) {
    LIBRARY_REGISTRY registry;
    Registry_Init(&registry);
    LIBRARY_STATE state = {0};
    NAMED_INIT first("first"), later("later"), early("early"), last("last");
    // The list starts as first (0), last (-10). While first runs, later is inserted with key 0
    // behind it and is reached next. While last runs, early is inserted with key 5 ahead of it,
    // where the pass does not return.
    Registry_InsertInit(&registry, &first, 0);
    Registry_InsertInit(&registry, &last, -10);
    first.RegisterWhenRun(&registry, &later, 0);  // goes after `first`
    last.RegisterWhenRun(&registry, &early, 5);   // goes before `last`: too late for this pass
    Registry_RunInit(&registry, &state);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later", "last"}));
}

TEST_F(Registry, ClearUnlinksEverythingOnlyAfterTheRun) {
    LIBRARY_REGISTRY registry;
    Registry_Init(&registry);
    LIBRARY_STATE state = {0};
    NAMED_INIT a("a");
    Registry_InsertInit(&registry, &a, 0);
    // The state still says that no run has taken place, so this call leaves the list as it is.
    // After the run the same call unlinks the objects and sets initHasRun back to 0.
    Registry_Clear(&registry, &state);
    EXPECT_EQ(registry.initSentinel.next, &a) << "nothing is cleared before the run";
    Registry_RunInit(&registry, &state);
    Registry_Clear(&registry, &state);
    // An empty list is a sentinel that points to itself.
    EXPECT_EQ(registry.initSentinel.next, &registry.initSentinel);
    EXPECT_EQ(a.next, &a) << "an unlinked object links to itself";
    EXPECT_EQ(state.initHasRun, 0u);
}

// An update object that starts another tick of the same registry from inside its own update. Only
// the registry's skipping of busy objects ends the recursion, and its lock must let the same
// thread in again.
class NESTING_UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
public:
    NESTING_UPDATE(const char* name, LIBRARY_REGISTRY* nestInto) : name_(name), registry_(nestInto) {}
    void Update() override {
        Log(name_);
        if (registry_ != nullptr) {
            Registry_RunUpdate(registry_);
        }
    }

private:
    std::string name_;
    LIBRARY_REGISTRY* registry_;
};

TEST_F(Registry, NestedUpdateSkipsTheObjectsOnTheStack) {
    LIBRARY_REGISTRY registry;
    Registry_Init(&registry);
    NESTING_UPDATE loader("loader", &registry), other("other", nullptr);
    Registry_InsertUpdate(&registry, &loader, 0);
    Registry_InsertUpdate(&registry, &other, 0);
    // The outer tick enters loader, whose nested tick skips loader and runs other. The outer tick
    // then carries on and runs other a second time.
    Registry_RunUpdate(&registry);
    EXPECT_EQ(log, (std::vector<std::string>{"loader", "other", "other"}))
        << "the nested tick runs the others but not the loader itself";
    // The mark is taken off again after the update; if it stayed set, later ticks would leave the
    // object out.
    EXPECT_EQ(loader.busy, 0u);
}

// ---------------------------------------------------------------------------------------------


template <int N>
void Callback() {
    // Each N makes a function of its own with its own address, which the table needs because it
    // refuses a callback it already holds.
    Log("cb" + std::to_string(N));
}

// Runs the library's update from inside a frame callback, so the update has to cope with being
// entered while a callback is still on the stack.
void NestingCallback() {
    Log("nesting");
    Lib_Update();
}

TEST_F(Registry, FrameCallbackTableRefusesFullDuplicateAndBadPlacement) {
    FRAME_CALLBACK_TABLE table = {};
    FrameCallbacks_Start(&table);
    LIB_FRAME_CALLBACK many[] = {
        Callback<0>,  Callback<1>,  Callback<2>,  Callback<3>,  Callback<4>,  Callback<5>,  Callback<6>,
        Callback<7>,  Callback<8>,  Callback<9>,  Callback<10>, Callback<11>, Callback<12>, Callback<13>,
        Callback<14>, Callback<15>, Callback<16>, Callback<17>, Callback<18>, Callback<19>, Callback<20>,
        Callback<21>, Callback<22>, Callback<23>, Callback<24>, Callback<25>, Callback<26>, Callback<27>,
        Callback<28>, Callback<29>, Callback<30>, Callback<31>, Callback<32>,
    };
    EXPECT_EQ(FrameCallbacks_Add(&table, many[0], 2), 0) << "placement must be 0 or 1";
    // 32 callbacks fill the table, and the 33rd is turned away with the count unchanged.
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(FrameCallbacks_Add(&table, many[i], LIB_PLACE_END), 1) << i;
    }
    EXPECT_EQ(FrameCallbacks_Add(&table, many[32], LIB_PLACE_END), 0) << "a 33rd callback is refused";
    EXPECT_EQ(table.count, 32u);
    // Frees one place, so the refusal that follows can only come from the duplicate and not from a
    // full table.
    EXPECT_EQ(FrameCallbacks_Remove(&table, many[5]), 1);
    EXPECT_EQ(FrameCallbacks_Add(&table, many[7], LIB_PLACE_END), 0) << "a duplicate is refused";
    // The callback is already gone, so removing it again reports 0.
    EXPECT_EQ(FrameCallbacks_Remove(&table, many[5]), 0);
    FrameCallbacks_Stop(&table);
}

TEST_F(Registry, FrameCallbackPlacementAndRemovalKeepTheOrder) {
    FRAME_CALLBACK_TABLE table = {};
    table.count = 7;  // left over from an earlier use: the first start empties the table
    FrameCallbacks_Start(&table);
    EXPECT_EQ(table.count, 0u);
    FrameCallbacks_Add(&table, Callback<1>, LIB_PLACE_END);
    FrameCallbacks_Add(&table, Callback<2>, LIB_PLACE_END);
    FrameCallbacks_Add(&table, Callback<3>, LIB_PLACE_END);
    FrameCallbacks_Add(&table, Callback<0>, LIB_PLACE_FRONT);
    FrameCallbacks_Start(&table);  // a second user does not empty it
    EXPECT_EQ(table.count, 4u);
    // Taking an entry out of the middle closes the gap without reordering: 0, 1, 2, 3 becomes 0,
    // 1, 3.
    FrameCallbacks_Remove(&table, Callback<2>);
    FrameCallbacks_Run(&table);
    EXPECT_EQ(log, (std::vector<std::string>{"cb0", "cb1", "cb3"}));
    // Two starts are matched by two stops, and the third leaves the counter at 0 instead of taking
    // it below.
    FrameCallbacks_Stop(&table);
    FrameCallbacks_Stop(&table);
    FrameCallbacks_Stop(&table);  // one stop too many changes nothing
    EXPECT_EQ(table.starts, 0);
}

TEST_F(Registry, FrameCallbackThatUpdatesTheEngineIsNotEnteredAgain) {
    Lib_StartFrameCallbacks();
    ASSERT_EQ(Lib_AddFrameCallback(NestingCallback, LIB_PLACE_END), 1);
    ASSERT_EQ(Lib_AddFrameCallback(Callback<9>, LIB_PLACE_END), 1);
    // NestingCallback logs and updates again. The inner update skips it and runs the ninth
    // callback, then the outer one goes on to the ninth as well, hence the two entries.
    Lib_Update();
    EXPECT_EQ(log, (std::vector<std::string>{"nesting", "cb9", "cb9"}));
    // These callbacks sit in the library's own table, so they have to be removed or they would run
    // in later tests that call the update.
    Lib_RemoveFrameCallback(NestingCallback);
    Lib_RemoveFrameCallback(Callback<9>);
    Lib_StopFrameCallbacks();
}

// ---------------------------------------------------------------------------------------------

template <int N>
void StartHook() {
    Log("start" + std::to_string(N));
}

template <int N>
void StopHook() {
    Log("stop" + std::to_string(N));
}

using LibStart = LOG_FIXTURE;

TEST_F(LibStart, ModulesStartInTableOrderOnceAndStopInReverse) {
    Lib_SetModuleHooks(LIB_MODULE_NETWORK, StartHook<0>, StopHook<0>);
    Lib_SetModuleHooks(LIB_MODULE_GRAPHICS, StartHook<2>, StopHook<2>);
    // This module has no stop hook, so it appears in the start order but is passed over when the
    // library stops.
    Lib_SetModuleHooks(LIB_MODULE_SOUND_HEAP, StartHook<9>, nullptr);
    Lib_SetModuleHooks(LIB_MODULE_AUDIO_STREAMS, StartHook<11>, StopHook<11>);
    // Any seed other than 1 will do here. It ensures that the later comparison can only succeed if
    // the start itself reseeds the generator.
    Rand_GlobalSeed(777);
    // Taken as a base because the counter belongs to the process and need not be 0 here.
    int32_t startsBefore = Lib_GetFrameCallbacks()->starts;

    EXPECT_EQ(Lib_Init(), 1);
    // The call returns 0 and runs no hook, yet it is counted: two shutdowns are needed before the
    // modules stop. The frame callbacks are started just once for both calls.
    EXPECT_EQ(Lib_Init(), 0) << "a second start does nothing";
    EXPECT_EQ(log, (std::vector<std::string>{"start0", "start2", "start9", "start11"}))
        << "empty slots are skipped; each module starts once";
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, startsBefore + 1);
    RANDOM_GENERATOR seededWithOne;
    // A local generator seeded with 1 gives the expected number. The global one must not be drawn
    // from between the start and this comparison, or the two sequences would be out of step.
    Rand_Seed(&seededWithOne, 1);
    EXPECT_EQ(Rand_GlobalNext64(), Rand_Next64(&seededWithOne)) << "the start seeds the generator with 1";

    log.clear();
    EXPECT_EQ(Lib_Shutdown(), 0) << "one start remains";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Lib_Shutdown(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"stop11", "stop2", "stop0"}));
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, startsBefore);
    EXPECT_EQ(Lib_Shutdown(), 0) << "stopping a stopped library does nothing";
    // After a full stop the start runs all four start hooks again, so being stopped is not final.
    log.clear();
    EXPECT_EQ(Lib_Init(), 1) << "and it can start again";
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(Lib_Shutdown(), 1);

    // The hooks are process-wide and would otherwise stay installed for later tests that start the
    // library.
    for (int32_t m = 0; m < LIB_MODULE_COUNT; ++m) {
        Lib_SetModuleHooks(static_cast<LIB_MODULE>(m), nullptr, nullptr);
    }
}

TEST(LibUpdate, ReportsTheQuitFlag) {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    EXPECT_FALSE(Lib_Update());
    // The update returns true as long as the flag is set. It is cleared again at the end because
    // the boot block is shared.
    boot->quitFlag = 1;
    EXPECT_TRUE(Lib_Update());
    boot->quitFlag = 0;
}

// ---------------------------------------------------------------------------------------------

TEST(BootData, CreatedOnceAndPublishedThroughTheEnvironment) {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    EXPECT_EQ(Lib_GetBootData(), boot);
    EXPECT_EQ(boot->created, 1u);
    EXPECT_EQ(boot->continueAfterAssertion, 0u);
    char text[16];
    ASSERT_GT(Os_GetEnvironmentVariable(LIB_BOOT_VARIABLE, text, sizeof(text)), 0u);
    EXPECT_EQ(std::string(text, 2), "0x");
    // The parser yields 32 bits, so only the low half of a 64-bit address is compared. A block at
    // 0x7F1234567890 would be checked as 0x34567890.
    EXPECT_EQ(Lib_ParseBootAddress(text), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(boot)));
    EXPECT_NE(Lib_FindNamedObject(LIB_ASSERT_HANDLERS_KEY), nullptr) << "the handlers are published";
}

// Named objects live as long as the process, so a test that adds some works on a list of its own
// and puts the process's list back (no stack address stays published).
struct FRESH_NAMED_OBJECTS {
    // The old list is saved by the initializer before the body empties it. While this object
    // lives, lookups do not find what was published earlier.
    FRESH_NAMED_OBJECTS() : saved(Lib_GetBootData()->namedObjects) { Lib_GetBootData()->namedObjects = nullptr; }
    ~FRESH_NAMED_OBJECTS() {
        BOOT_MODULE_DATA* boot = Lib_GetBootData();
        while (boot->namedObjects != nullptr) {
            BOOT_NAMED_ENTRY* entry = boot->namedObjects;
            // The head moves to the next entry before the current one is freed, since its next
            // field may not be read afterwards. Entries go back to the system heap.
            boot->namedObjects = entry->next;
            Heap_GetSystemHeap()->Free(entry, nullptr, 0);
        }
        boot->namedObjects = saved;
    }
    BOOT_NAMED_ENTRY* saved;
};

TEST(BootData, NamedObjectsAreFoundReplacedAndAdded) {
    FRESH_NAMED_OBJECTS fresh;
    int first = 1, second = 2, third = 3;
    EXPECT_EQ(Lib_FindNamedObject(0x12345678u), nullptr);
    // Two keys make two entries, with 0x0BADF00D at the head since it was added last. Setting
    // 0x12345678 again changes the pointer in the existing entry, so the head stays the same.
    Lib_SetNamedObject(&first, 0x12345678u);
    Lib_SetNamedObject(&third, 0x0BADF00Du);
    EXPECT_EQ(Lib_FindNamedObject(0x12345678u), &first);
    Lib_SetNamedObject(&second, 0x12345678u);
    EXPECT_EQ(Lib_FindNamedObject(0x12345678u), &second);
    EXPECT_EQ(Lib_FindNamedObject(0x0BADF00Du), &third);
    EXPECT_EQ(Lib_GetBootData()->namedObjects->key, 0x0BADF00Du) << "new entries go to the head";
}

TEST(BootData, PublishedAddressParsing) {
    struct CASE {
        const char* text;
        uint32_t value;
    };
    // White space around the number is skipped, and the prefix may be 0x or 0X. A missing prefix,
    // no digits, a foreign character or a second number after a blank makes the result 0, which
    // therefore stands for no usable address.
    const CASE cases[] = {
        {"  0x1A2b  ", 0x1A2B}, {"0x", 0},          {"12", 0},       {"0x12z", 0},
        {"\t\r\n0X00ff\n", 0xFF}, {"0x12 3", 0},    {"", 0},         {"0xDEADBEEF", 0xDEADBEEF},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Lib_ParseBootAddress(c.text), c.value) << '"' << c.text << '"';
    }
}

// ---------------------------------------------------------------------------------------------

TEST(BuildConfiguration, FromTheProgramNameEnding) {
    // A code of 0 means that no known ending was found.
    struct CASE {
        const char* commandLine;
        uint32_t code;
    };
    // The program name ends at the first blank or tab, loses a final extension and is matched by
    // its ending without regard to case. Just one extension is dropped, so hoop_clean_opt.v2.exe
    // still ends in .v2 and gives 0. A dot in a directory name, as in games.v1, is not taken for
    // an extension.
    const CASE cases[] = {
        {"C:\\games\\hoop_clean_opt.exe /safemode", LIB_BUILD_CLEAN_OPT},
        {"\"C:\\games\\hoop_DEBUG_UNOPT.exe\" -w", LIB_BUILD_DEBUG_UNOPT},
        {"\"/games/hoop_DEBUG_UNOPT\" -w", 0},  // no extension: the closing quote ends the name
        {"\"C:\\Program Files\\hoop_CLEAN_OPT.exe\"", 0},  // the first blank ends the token
        {"/opt/hoop/hoopgame_Debug_Opt", LIB_BUILD_DEBUG_OPT},
        {"../bin/hoop_CLEAN_PROFILE\targs.txt", LIB_BUILD_CLEAN_PROFILE},
        {"./hoop_clean_opt", LIB_BUILD_CLEAN_OPT},
        {"/home/u/games.v1/hoop_CLEAN_OPT", LIB_BUILD_CLEAN_OPT},
        {"hoop_clean_opt.v2.exe", 0},
        {"hoopgame", 0},
        {"hoopgame x_CLEAN_OPT", 0},
        {"", 0},
        {"_OPT", 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Lib_ParseBuildConfiguration(c.commandLine), c.code) << c.commandLine;
    }
    EXPECT_EQ(Lib_GetBuildConfiguration(), 0u) << "the test program's name has no ending";
}

// ---------------------------------------------------------------------------------------------

struct CAPTURED_REPORT {
    int calls = 0;
    std::u16string message, file, function;
    uint32_t line = 0;
};
CAPTURED_REPORT* g_report = nullptr;
// What the capturing handler answers. The tests set it beforehand to choose how the library goes
// on after an assertion.
int32_t g_handlerResult = 0;

int32_t CapturingHandler(const char16_t* message, uint32_t line, const char16_t* file, const char16_t* function) {
    ++g_report->calls;
    // Only the message may be null and is then recorded as a fixed text. File and function are
    // assigned directly and must not be null.
    g_report->message = message != nullptr ? message : u"(none)";
    g_report->line = line;
    g_report->file = file;
    g_report->function = function;
    return g_handlerResult;
}

// Raises a second assertion while the first is still being handled. If the library entered this
// handler again, the recursion would have no end.
int32_t NestingAssertHandler(const char16_t*, uint32_t, const char16_t*, const char16_t*) {
    ++g_report->calls;
    Lib_ReportAssert(u"inner", 7, u"inner.cpp", u"Inner");
    return 0;
}

int g_breaks = 0;
// Stands in for the debugger break, so a test can see that a break was asked for without being
// stopped by it.
void CountingBreak() {
    ++g_breaks;
}

// The context is the string given when the hook was installed. Text is appended, so the output of
// several prints can be compared as one.
void CaptureDebugger(const char* text, void* context) {
    *static_cast<std::string*>(context) += text;
}

// Sends debug text to the debugger output and restores the handlers and flags afterwards.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        boot = Lib_GetBootData();
        savedConsole = boot->consoleOutput;
        savedContinue = boot->continueAfterAssertion;
        // Switches text from the console to the debugger output, where the hook installed below
        // collects it.
        boot->consoleOutput = 0;
        g_report = &report;
        g_breaks = 0;
        Os_SetDebugOutputHook(CaptureDebugger, &debugger);
    }
    void TearDown() override {
        Os_SetDebugOutputHook(nullptr, nullptr);
        // Passing null brings the built-in handlers back, so the capturing ones do not stay active
        // after the object they write to is gone.
        Lib_SetWarningHandler(nullptr);
        Lib_SetAssertHandler(nullptr);
        Lib_SetAssertBreakHandler(nullptr);
        boot->consoleOutput = savedConsole;
        boot->continueAfterAssertion = savedContinue;
        g_report = nullptr;
    }
    BOOT_MODULE_DATA* boot = nullptr;
    uint32_t savedConsole = 0, savedContinue = 0;
    CAPTURED_REPORT report;
    std::string debugger;
};

TEST_F(Reports, DefaultPrinterText) {
    EXPECT_EQ(Lib_GetWarningHandler(), Lib_DefaultPrinter);
    EXPECT_EQ(Lib_ReportWarning(u"too many players", 42, u"court.cpp", u"Court_Add"), 0);
    EXPECT_EQ(debugger, "court.cpp:42:1 : assert failed in Court_Add() : too many players\n");
    debugger.clear();
    // A null message leaves the last part of the line empty, but the separator and the line end
    // are still printed.
    Lib_ReportWarning(nullptr, 3, u"a.cpp", u"F");
    EXPECT_EQ(debugger, "a.cpp:3:1 : assert failed in F() : \n");
}

TEST_F(Reports, HandlersAreStoredAndDefaulted) {
    EXPECT_EQ(Lib_GetAssertHandler(), Lib_DefaultAssertHandler);
    EXPECT_EQ(Lib_GetAssertBreakHandler(), Lib_DebugBreak);
    Lib_SetAssertHandler(CapturingHandler);
    Lib_SetAssertBreakHandler(CountingBreak);
    EXPECT_EQ(Lib_GetAssertHandler(), CapturingHandler);
    EXPECT_EQ(Lib_GetAssertBreakHandler(), CountingBreak);
    Lib_SetAssertBreakHandler(Lib_DebugBreak);
    // A null break handler stands for the built-in one, and the getter turns it back into
    // Lib_DebugBreak.
    EXPECT_EQ(static_cast<ASSERT_HANDLERS*>(Lib_FindNamedObject(LIB_ASSERT_HANDLERS_KEY))->breakHandler, nullptr)
        << "storing the debugger break stores 0";
}

TEST_F(Reports, AssertionIgnoredBreakOrContinue) {
    Lib_SetAssertHandler(CapturingHandler);
    // Three answers are tried in turn. With 0 the assertion is ignored. With 1 and a custom break
    // handler, that handler is called and the report returns 0. With 5, the default break handler
    // and the continue flag set, the report returns the 5 itself.
    g_handlerResult = 0;
    EXPECT_EQ(Lib_ReportAssert(u"ignored", 1, u"f.cpp", u"F"), 0);
    g_handlerResult = 1;
    Lib_SetAssertBreakHandler(CountingBreak);
    EXPECT_EQ(Lib_ReportAssert(u"break", 2, u"f.cpp", u"F"), 0);
    EXPECT_EQ(g_breaks, 1);
    Lib_SetAssertBreakHandler(nullptr);
    // Needed before the next report: with the default break handler and this flag at 0, a nonzero
    // answer ends the process, as the death test further down shows.
    boot->continueAfterAssertion = 1;
    g_handlerResult = 5;
    EXPECT_EQ(Lib_ReportAssert(u"go on", 3, u"f.cpp", u"F"), 5);
    EXPECT_EQ(report.calls, 3);
    EXPECT_TRUE(debugger.empty()) << "the handler printed nothing and nothing ended";
}

TEST_F(Reports, AssertionInsideTheHandlerUsesTheDefaultPrinter) {
    Lib_SetAssertHandler(NestingAssertHandler);
    boot->continueAfterAssertion = 1;
    // The outer report enters the handler, whose own report goes to the default printer. Only the
    // inner text reaches the debugger, and the handler's 0 then lets the outer assertion pass.
    EXPECT_EQ(Lib_ReportAssert(u"outer", 1, u"outer.cpp", u"Outer"), 0);
    EXPECT_EQ(report.calls, 1) << "the handler is not entered again";
    EXPECT_EQ(debugger, "inner.cpp:7:1 : assert failed in Inner() : inner\n");
}

TEST_F(Reports, MacrosPassFileLineAndFunction) {
    Lib_SetAssertHandler(CapturingHandler);
    Lib_SetWarningHandler(CapturingHandler);
    g_handlerResult = 0;
    int value = 3;
    // A condition that holds must not reach the handler at all.
    ZQ_ASSERT(value == 3, "not reported");
    EXPECT_EQ(report.calls, 0);
    // Has to stay directly above the assertion, because it works out the number of the next line.
    uint32_t line = __LINE__ + 1;
    ZQ_ASSERT(value == 4, "value is not 4");
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.message, u"value is not 4");
    EXPECT_EQ(report.line, line);
    // Searched for and not compared as a whole, since the compiler may put a path before the file
    // name and more text around the function name.
    EXPECT_NE(report.file.find(u"lib_test.cpp"), std::u16string::npos);
    EXPECT_NE(report.function.find(u"TestBody"), std::u16string::npos);
    ZQ_WARNING(nullptr);
    EXPECT_EQ(report.message, u"(none)");
    EXPECT_EQ(report.calls, 2);
}

int32_t SilentHandler(const char16_t*, uint32_t, const char16_t*, const char16_t*) {
    return 1;
}

// Runs in the child process of the death test, so the settings it changes do not reach the other
// tests. The handler's answer of 1 with no custom break handler makes the report end the process.
void FailWithSilentHandlers() {
    Lib_GetBootData()->consoleOutput = 0;
    Lib_SetAssertHandler(SilentHandler);
    Lib_ReportAssert(u"roster index out of range", 88, u"roster.cpp", u"Roster_Get");
}

// The application's handlers print nothing and confirm: the process still says why it ends.
TEST(SilentAssertHandlerDeathTest, EndingTheProcessPrintsTheAssertionFirst) {
    // In this style the child starts the test program afresh and runs only this test, instead of
    // continuing from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must exit with code 1, and its error output must match the pattern. The pattern is
    // a regular expression, so the parentheses after the function name are escaped.
    EXPECT_EXIT(FailWithSilentHandlers(), ::testing::ExitedWithCode(1),
                "roster.cpp:88:1 : assert failed in Roster_Get\\(\\) : roster index out of range");
}

// ---------------------------------------------------------------------------------------------

TEST_F(Reports, DebugOutputFollowsTheConsoleFlag) {
    DebugOutput_Print("to the debugger\n", DEBUG_CATEGORY_DEBUG);
    DebugOutput_PrintWide(u"wide \u00e9\n", DEBUG_CATEGORY_ASSERT);
    // The wide text arrives as UTF-8: the character U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(debugger, "to the debugger\nwide \xC3\xA9\n");
    debugger.clear();
    // With the flag set both print calls write to standard output, and the debugger hook receives
    // nothing.
    boot->consoleOutput = 1;
    ::testing::internal::CaptureStdout();
    DebugOutput_Print("to the console ", DEBUG_CATEGORY_DEBUG);
    DebugOutput_PrintWide(u"too\n", DEBUG_CATEGORY_DEBUG);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "to the console too\n");
    EXPECT_TRUE(debugger.empty());
}

}  // namespace

namespace {

// Holds the registry lock inside its Update until released.
class BLOCKING_UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
public:
    void Update() override {
        ++runs;
        // Tells the test that the tick is now inside the object and so holds the registry lock.
        // The wait that follows has a limit, so a missing release cannot block the thread for
        // good.
        Event_Signal(&entered, 0);
        Event_Wait(&release, 5000000);
    }
    THREAD_EVENT entered, release;
    // Atomic because the test reads it while a tick thread may still be running.
    std::atomic<int32_t> runs{0};
};

class TICK_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t, uint32_t) override {
        Registry_RunUpdate(registry);
        return 0;
    }
    // Must be set before the thread is created, since Run uses it straight away.
    LIBRARY_REGISTRY* registry = nullptr;
};

TEST(RegistryThreads, TickFromAnotherThreadWaitsForTheRunningOne) {
    LIBRARY_REGISTRY registry;
    Registry_Init(&registry);
    BLOCKING_UPDATE update;
    Event_Create(&update.entered, 1);
    Event_Create(&update.release, 0);
    Registry_InsertUpdate(&registry, &update, 0);
    TICK_THREAD first, second;
    first.registry = &registry;
    second.registry = &registry;
    ASSERT_EQ(Thread_Create(&first, "tick1", 0, 0, 0, 0, 0), 1);
    // The second thread is started only after the first is known to be inside Update; otherwise
    // either of them could get the lock first.
    ASSERT_EQ(Event_Wait(&update.entered, 5000000), 1);
    ASSERT_EQ(Thread_Create(&second, "tick2", 0, 0, 0, 0, 0), 1);
    // Gives the second thread time to reach the lock while the first one still holds it.
    Thread_Sleep(20000);
    EXPECT_EQ(update.runs.load(), 1) << "the second tick waits on the registry lock";
    EXPECT_EQ(registry.lock.owner, first.threadId);
    Event_Signal(&update.release, 0);
    Thread_Join(&first, nullptr);
    Thread_Join(&second, nullptr);
    // A count of 2 shows that another thread's tick waits and then runs the object. Skipping a
    // busy object applies to a nested tick on the same thread.
    EXPECT_EQ(update.runs.load(), 2) << "then it runs the object itself";
    // The events are closed only after both threads have been joined, because Update uses them
    // until it returns.
    Event_Close(&update.entered);
    Event_Close(&update.release);
}

}  // namespace
