// Ticks, calendar, environment, command line, locale, memory and debugger output.
#include "host/os/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <time.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {


TEST(OsTicks, CounterRunsAtTenMegahertzAndTheSwitchForcesTheNoCounterPath) {
    int64_t frequency = 0;
    ASSERT_EQ(Os_QueryTickFrequency(&frequency), 1);
    EXPECT_EQ(frequency, 10000000);
    // Both reads are signed 64-bit values, and only a lower bound is tested because a sleep may
    // last longer than asked.
    int64_t a = Os_ReadTickCounter();
    Os_SleepMicroseconds(5000);
    int64_t b = Os_ReadTickCounter();
    EXPECT_GE(b - a, 50000) << "5 ms is at least 50,000 ticks of 100 ns";

    // The switch acts on the whole process, so it is set back before the test ends; otherwise
    // later tests would find no counter.
    Os_TestForceNoTickCounter(1);
    EXPECT_EQ(Os_QueryTickFrequency(&frequency), 0);
    Os_TestForceNoTickCounter(0);
    EXPECT_EQ(Os_QueryTickFrequency(&frequency), 1);
}

TEST(OsTicks, MillisecondCounterCanBeDrivenByTests) {
    // With 1 as first argument the counter returns the given value, and with 0 it follows the real
    // clock again. The two values lie on either side of the 32-bit wrap: 0x10 - 0xFFFFFFF0 is 0x20
    // in unsigned arithmetic, or 32 ms.
    Os_TestSetMillisecondCounter(1, 0xFFFFFFF0u);
    EXPECT_EQ(Os_GetMillisecondCounter(), 0xFFFFFFF0u);
    Os_TestSetMillisecondCounter(1, 0x10u);
    EXPECT_EQ(Os_GetMillisecondCounter(), 0x10u);
    Os_TestSetMillisecondCounter(0, 0);
    uint32_t a = Os_GetMillisecondCounter();
    Os_SleepMicroseconds(3000);
    // The unsigned difference stays right even if the counter wraps between the reads. Asking for
    // 2 after a sleep of 3 ms leaves one for rounding.
    EXPECT_GE(Os_GetMillisecondCounter() - a, 2u);
}

// fileTime counts steps of 100 ns from the start of 1601 in UTC. dayOfWeek starts at 0 for Sunday
// and stands between month and day, so a row beginning 2000, 2, 2, 29 means Tuesday, 29 February.
struct FILE_TIME_CASE {
    uint64_t fileTime;
    uint16_t year, month, dayOfWeek, day, hour, minute, second, ms;
};

TEST(OsCalendar, FileTimesConvertToCalendarDates) {
    // 116444736000000000 is the start of 1970 in 100 ns steps. Later dates add Unix time to it,
    // with milliseconds times 10,000 or seconds times 10,000,000.
    const FILE_TIME_CASE cases[] = {
        {0ull, 1601, 1, 1, 1, 0, 0, 0, 0},
        {116444736000000000ull, 1970, 1, 4, 1, 0, 0, 0, 0},
        // 2000-02-29 12:34:56.789 UTC, a Tuesday
        {116444736000000000ull + 951827696789ull * 10000ull, 2000, 2, 2, 29, 12, 34, 56, 789},
        // 2040-12-31 23:59:59 UTC, past 32-bit seconds
        {116444736000000000ull + 2240611199ull * 10000000ull, 2040, 12, 1, 31, 23, 59, 59, 0},
    };
    for (const FILE_TIME_CASE& c : cases) {
        OS_SYSTEMTIME t;
        ASSERT_EQ(Os_FileTimeToSystemTime(c.fileTime, &t), 1);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek) << c.year;
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.milliseconds, c.ms);
    }
    OS_SYSTEMTIME now;
    Os_GetSystemTime(&now);
    EXPECT_GE(now.year, 2024);
}

TEST(OsCalendar, TimeZoneFollowsTheCLibrary) {
    {
        // The string carries its own rules for the change to and from daylight time, so the test
        // needs no particular machine setting.
        SCOPED_ENV tz("TZ", "EST5EDT,M3.2.0,M11.1.0");
        // The C library takes up a changed TZ when tzset runs.
        tzset();
        OS_TIMEZONE zone;
        int32_t state = Os_GetTimeZoneInformation(&zone);
        ASSERT_TRUE(state == OS_TIME_ZONE_STANDARD || state == OS_TIME_ZONE_DAYLIGHT);
        // Biases are minutes to add to local time to reach UTC: 300 for five hours west, and 300 -
        // 60 = 240 in summer.
        EXPECT_EQ(zone.bias, 300);
        EXPECT_EQ(zone.daylightBias, -60);
        // Local time = UTC - (bias + daylight bias when in effect).
        OS_SYSTEMTIME utc, local;
        Os_GetSystemTime(&utc);
        Os_GetLocalTime(&local);
        int32_t offset = zone.bias + (state == OS_TIME_ZONE_DAYLIGHT ? zone.daylightBias : 0);
        int32_t utcMinutes = utc.hour * 60 + utc.minute;
        int32_t localMinutes = local.hour * 60 + local.minute;
        // Brings the difference into 0 to 1439 when the two clocks are on different days. At 02:00
        // UTC and 21:00 local, 120 - 1260 is -1140, which becomes 300.
        int32_t difference = ((utcMinutes - localMinutes) % 1440 + 1440) % 1440;
        EXPECT_TRUE(difference == offset || difference == offset + 1) << difference;
    }
    {
        SCOPED_ENV tz("TZ", "UTC0");
        tzset();
        OS_TIMEZONE zone;
        // A zone without a daylight rule is reported as unknown, not as standard time.
        EXPECT_EQ(Os_GetTimeZoneInformation(&zone), OS_TIME_ZONE_UNKNOWN);
        EXPECT_EQ(zone.bias, 0);
        EXPECT_EQ(zone.daylightBias, 0);
    }
    // Both scoped values have ended by now, so the C library is made to read TZ once more and does
    // not stay on the test's zone.
    tzset();
}

TEST(OsEnvironment, GetSetAndRemove) {
    const char* name = "HOOP_OS_TEST_VARIABLE";
    char buffer[16];
    // A null value removes the variable, so the test starts from a known state whatever the
    // environment held.
    Os_SetEnvironmentVariable(name, nullptr);
    EXPECT_EQ(Os_GetEnvironmentVariable(name, buffer, sizeof(buffer)), 0u);
    ASSERT_EQ(Os_SetEnvironmentVariable(name, "0x1234"), 1);
    EXPECT_EQ(Os_GetEnvironmentVariable(name, buffer, sizeof(buffer)), 6u);
    EXPECT_STREQ(buffer, "0x1234");
    // The six characters fit into 6 bytes but the terminating zero does not, so the result counts
    // it: 7. On success the count leaves it out, which is why the call above gives 6.
    EXPECT_EQ(Os_GetEnvironmentVariable(name, buffer, 6), 7u) << "too small: the size needed";
    Os_SetEnvironmentVariable(name, nullptr);
    EXPECT_EQ(Os_GetEnvironmentVariable(name, buffer, sizeof(buffer)), 0u);
    // The environment stores "name=value" strings, so a name containing "=" could not be told from
    // its value.
    EXPECT_EQ(Os_SetEnvironmentVariable("A=B", "x"), 0);
}

TEST(OsEnvironment, ADisplayIsNamedByEitherVariableWhenNotEmpty) {
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    std::string saved[2];
    // Remembers whether a variable existed at all, since an empty value and an unset one are
    // different states to restore.
    bool had[2];
    for (int i = 0; i < 2; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    // Null stands for an unset variable. An empty value counts as no display, yet it must not hide
    // the other variable, as the last row checks.
    const struct {
        const char* x11;
        const char* wayland;
        int32_t display;
    } cases[] = {{nullptr, nullptr, 0}, {"", "", 0}, {":0", nullptr, 1}, {nullptr, "wayland-0", 1}, {"", "w", 1}};
    for (const auto& c : cases) {
        Os_SetEnvironmentVariable("DISPLAY", c.x11);
        Os_SetEnvironmentVariable("WAYLAND_DISPLAY", c.wayland);
        // The checks in this loop do not end the test when they fail, so the restoring loop below
        // still runs.
        EXPECT_EQ(Os_HasDisplay(), c.display) << (c.x11 ? c.x11 : "-") << " " << (c.wayland ? c.wayland : "-");
    }
    for (int i = 0; i < 2; ++i) Os_SetEnvironmentVariable(names[i], had[i] ? saved[i].c_str() : nullptr);
}

TEST(OsCommandLine, RealLineStartsWithTheProgramAndTestsCanReplaceIt) {
    // Copied into a string, so it can still be compared after the command line has been replaced.
    std::string real = Os_GetCommandLine();
    EXPECT_NE(real.find("test_host_os"), std::string::npos) << real;
    char path[4096];
    ASSERT_GT(Os_GetProgramPath(path, sizeof(path)), 0u);
    EXPECT_NE(std::strstr(path, "test_host_os"), nullptr);
    EXPECT_EQ(path[0], '/');

    Os_TestSetCommandLine("/games/hoopgame /safemode -w");
    EXPECT_NE(std::strstr(Os_GetCommandLine(), " /safemode"), nullptr);
    // The wide form must follow the replacement too, not just the narrow one.
    std::u16string wide = Os_GetCommandLineWide();
    EXPECT_EQ(wide, u"/games/hoopgame /safemode -w");
    Os_TestSetCommandLine("/games/hoopgame/safemode");
    EXPECT_EQ(std::strstr(Os_GetCommandLine(), " /safemode"), nullptr) << "the leading blank matters";
    // Null drops the replacement and brings the real line back for later tests.
    Os_TestSetCommandLine(nullptr);
    EXPECT_EQ(real, Os_GetCommandLine());
}

// One environment and what must be read from it; null means unset. LC_ALL wins over LANG, so the
// first row gives fr_CA although LANG is German. The name loses its encoding and any "@" part.
// country is the telephone code, such as 49 for Germany, and is 0 when the name has no region, as
// with "it". "C" or no locale at all falls back to en_US.
struct LOCALE_CASE {
    const char* lcAll;
    const char* lang;
    const char* name;
    uint16_t languageId;
    int32_t country;
};

// The keyboard layout follows the locale's language: the host has no layout report of its own.
TEST(OsLocale, TheKeyboardLayoutIsTheLocalesLanguage) {
    // LC_ALL and LC_MESSAGES rank above LANG, so both are cleared to let the LANG of each case
    // decide.
    SCOPED_ENV keepMessages("LC_MESSAGES", nullptr);
    SCOPED_ENV all("LC_ALL", nullptr);
    const struct {
        const char* lang;
        uint16_t layout;
    } cases[] = {{"de_DE.UTF-8", 0x0407}, {"en_GB.UTF-8", 0x0809}, {nullptr, 0x0409}};
    for (const auto& c : cases) {
        SCOPED_ENV lang("LANG", c.lang);
        EXPECT_EQ(Os_GetKeyboardLayoutId(), c.layout) << (c.lang ? c.lang : "none");
    }
}

TEST(OsLocale, ReadFromTheEnvironment) {
    const LOCALE_CASE cases[] = {
        {"fr_CA.UTF-8", "de_DE.UTF-8", "fr_CA", 0x0C0C, 1},
        {nullptr, "de_DE.UTF-8", "de_DE", 0x0407, 49},
        {nullptr, "en_GB.UTF-8@euro", "en_GB", 0x0809, 44},
        {nullptr, "ja_JP", "ja_JP", 0x0411, 81},
        {nullptr, "C.UTF-8", "en_US", 0x0409, 1},
        {nullptr, nullptr, "en_US", 0x0409, 1},
        {"it", nullptr, "it", 0x0410, 0},
    };
    SCOPED_ENV keepMessages("LC_MESSAGES", nullptr);
    for (const LOCALE_CASE& c : cases) {
        SCOPED_ENV all("LC_ALL", c.lcAll);
        SCOPED_ENV lang("LANG", c.lang);
        char name[16];
        Os_GetUserLocaleName(name, sizeof(name));
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(Os_GetUserLanguageId(), c.languageId) << c.name;
        EXPECT_EQ(Os_GetUserCountryCode(), c.country) << c.name;
    }
}

TEST(OsMemory, AlignedBlocksKeepAlignmentSizeAndContents) {
    const uint32_t alignments[] = {0, 4, 8, 16, 64, 128, 4096};
    for (uint32_t alignment : alignments) {
        uint8_t* block = static_cast<uint8_t*>(Os_AllocAligned(100, alignment));
        ASSERT_NE(block, nullptr);
        // Requests below 8, including 0, still get blocks aligned to 8.
        uint32_t effective = alignment < 8 ? 8 : alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % effective, 0u) << alignment;
        // The size reported is the one asked for, without any padding added for alignment.
        EXPECT_EQ(Os_AllocSize(block), 100u);
        for (int i = 0; i < 100; ++i) {
            block[i] = static_cast<uint8_t>(i);
        }
        // Growing may move the block, so the old pointer is replaced at once, and the alignment,
        // the new size and the first 100 bytes are all checked on the result.
        block = static_cast<uint8_t*>(Os_ReallocAligned(block, 1000, alignment));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Os_AllocSize(block), 1000u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % effective, 0u);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(block[i], i);
        }
        Os_FreeAligned(block);
    }
    EXPECT_EQ(Os_AllocAligned(16, 24), nullptr) << "alignment must be a power of two";
    // Size plus alignment passes the 32-bit range: 0xFFFFFFF0 + 64 would wrap to 0x30, so the
    // request has to fail instead of yielding a tiny block.
    EXPECT_EQ(Os_AllocAligned(0xFFFFFFF0u, 64), nullptr);
    void* block = Os_AllocAligned(8, 16);
    // The block is already released by this call, so no Os_FreeAligned follows.
    EXPECT_EQ(Os_ReallocAligned(block, 0, 16), nullptr) << "size 0 frees";
}

TEST(OsProcess, ProcessorsAndSingleInstanceLock) {
    EXPECT_GE(Os_GetProcessorCount(), 1);
    uint32_t process = 0, system = 0;
    ASSERT_EQ(Os_GetProcessAffinityMask(&process, &system), 1);
    EXPECT_NE(process, 0u);
    // The process may use only processors that the system has, so no bit may be set outside the
    // system mask.
    EXPECT_EQ(process & ~system, 0u);

    // A runtime folder of its own keeps the test clear of locks held elsewhere on the machine.
    TEMP_FOLDER runtime;
    SCOPED_ENV folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    OS_INSTANCE_LOCK* first = nullptr;
    OS_INSTANCE_LOCK* second = nullptr;
    ASSERT_EQ(Os_AcquireInstanceLock("os test instance", &first), 1);
    // The lock is refused even to the process that already holds it, and the output pointer stays
    // null.
    EXPECT_EQ(Os_AcquireInstanceLock("os test instance", &second), 0);
    EXPECT_EQ(second, nullptr);
    Os_ReleaseInstanceLock(first);
    ASSERT_EQ(Os_AcquireInstanceLock("os test instance", &second), 1);
    Os_ReleaseInstanceLock(second);
}

// A later start reaches the holder through its runtime folder; each user's folder holds a lock
// of its own.
TEST(OsProcess, TheInstanceHolderHearsEachLaterStartOfItsUser) {
    TEMP_FOLDER alice, bob;
    // Declared outside the block because the lock is still held and polled after alice's folder is
    // no longer the current one.
    OS_INSTANCE_LOCK* holder = nullptr;
    {
        SCOPED_ENV folder("XDG_RUNTIME_DIR", alice.Path().c_str());
        EXPECT_EQ(Os_SignalInstanceHolder("signal test"), 0) << "nobody holds the lock yet";
        ASSERT_EQ(Os_AcquireInstanceLock("signal test", &holder), 1);
        EXPECT_EQ(Os_TakeInstanceSignals(holder), 0);
        EXPECT_EQ(Os_SignalInstanceHolder("signal test"), 1);
        EXPECT_EQ(Os_SignalInstanceHolder("signal test"), 1);
        // Signals are counted, not merged: two starts before one look give 2, and taking them sets
        // the count back to 0.
        EXPECT_EQ(Os_TakeInstanceSignals(holder), 2);
        EXPECT_EQ(Os_TakeInstanceSignals(holder), 0) << "signals are taken once";
        EXPECT_EQ(Os_SignalInstanceHolder("another name"), 0);
    }
    {
        SCOPED_ENV folder("XDG_RUNTIME_DIR", bob.Path().c_str());
        OS_INSTANCE_LOCK* other = nullptr;
        ASSERT_EQ(Os_AcquireInstanceLock("signal test", &other), 1) << "another user runs a copy of his own";
        EXPECT_EQ(Os_SignalInstanceHolder("signal test"), 1);
        EXPECT_EQ(Os_TakeInstanceSignals(other), 1);
        Os_ReleaseInstanceLock(other);
    }
    EXPECT_EQ(Os_TakeInstanceSignals(holder), 0) << "the other user's start was not this holder's";
    Os_ReleaseInstanceLock(holder);
    // The holder is looked up through this variable. Without alice's folder set again, the 0 below
    // would only show that some other folder has no holder.
    SCOPED_ENV folder("XDG_RUNTIME_DIR", alice.Path().c_str());
    EXPECT_EQ(Os_SignalInstanceHolder("signal test"), 0) << "a released lock hears nothing";
    // The blank in the lock's name becomes "_" in the file names. The lock file stays behind after
    // the release, so its mere presence does not mean that the lock is held.
    EXPECT_FALSE(alice.Exists("hoopgame-signal_test.sock")) << "the holder's socket goes with it";
    EXPECT_TRUE(alice.Exists("hoopgame-signal_test.lock"));
}

// The usable count follows the affinity: one allowed processor counts one, whatever the machine has.
TEST(OsProcess, UsableProcessorsFollowTheAffinity) {
    uint32_t process = 0, system = 0;
    ASSERT_EQ(Os_GetProcessAffinityMask(&process, &system), 1);
    EXPECT_LE(Os_GetUsableProcessorCount(), Os_GetProcessorCount());
    // Checked before anything is changed, because the mask read above must be able to put the
    // affinity back at the end.
    if (Os_GetProcessorCount() > 32) GTEST_SKIP() << "the 32-bit mask cannot restore every processor";
    EXPECT_EQ(Os_GetUsableProcessorCount(), __builtin_popcount(process));
    // Keeps only the lowest set bit, for example 1100 gives 0100 in binary. The processor chosen
    // is therefore one the process may already use.
    const uint32_t lowest = process & (0u - process);
    ASSERT_EQ(Os_SetProcessAffinityMask(lowest), 1);
    EXPECT_EQ(Os_GetUsableProcessorCount(), 1);
    EXPECT_EQ(Os_SetProcessAffinityMask(0), 0) << "no processor at all is refused";
    // The affinity belongs to the running process and would otherwise hold later tests to one
    // processor.
    ASSERT_EQ(Os_SetProcessAffinityMask(process), 1);
    EXPECT_EQ(Os_GetUsableProcessorCount(), __builtin_popcount(process));
}

// Appends rather than assigns, because the output arrives in several calls. context is the string
// handed over with the hook.
void Capture(const char* text, void* context) {
    *static_cast<std::string*>(context) += text;
}

TEST(OsDebugger, OutputReachesTheHookInUtf8) {
    std::string seen;
    Os_SetDebugOutputHook(Capture, &seen);
    Os_DebugOutput("narrow ");
    // The last character lies beyond 16 bits and is a surrogate pair in UTF-16. It must come out
    // as the one sequence F0 9F 8F 80, not as two halves converted separately.
    Os_DebugOutputWide(u"wide \u00e9\U0001F3C0\n");
    // The hook points at the local string, so it is removed before seen goes out of scope.
    Os_SetDebugOutputHook(nullptr, nullptr);
    EXPECT_EQ(seen, "narrow wide \xC3\xA9\xF0\x9F\x8F\x80\n");
    Os_DebugBreak();  // no debugger: nothing happens
}

TEST(OsProcessDeathTest, ExitEndsTheProcessWithTheCode) {
    // EXPECT_EXIT runs the call in a child process, so the test program itself goes on.
    EXPECT_EXIT(Os_ExitProcess(3), ::testing::ExitedWithCode(3), "");
}

}  // namespace
