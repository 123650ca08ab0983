/*
 * Checks the crash report Dump.txt and the process's death after it. The death tests run a child
 * that moves to a temporary folder, installs the crash filter and then faults; the parent checks
 * the signal that killed it and parses the report left behind. The remaining tests need no fault:
 * they pass their own records to the functions that write a field or a whole report, and compare
 * the text.
 */
#include "common/code/shell/crashreport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <regex>
#include <string>
#include <unistd.h>

#include "host/os/os.h"
#include "tests/support/temp_folder.h"

namespace {

// The lines of a report, split at line feeds.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    // A final line feed adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string Digits(const std::string& line, const std::string& name) {
    const std::string head = name + " = 0x";
    // On a mismatch the result describes the line that was found, so the caller's comparison fails
    // with a readable message.
    if (line.compare(0, head.size(), head) != 0) return "(not " + name + ": " + line.substr(0, 40) + ")";
    return line.substr(head.size());
}

void ExpectReport(const std::string& text, uint32_t code) {
    EXPECT_EQ(text.find('\r'), std::string::npos) << "line feeds only";
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 37u) << "33 context lines and one fault record of four";
    const std::regex hex("[0-9A-F]*");
    // Accepts upper case only. It also matches an empty string, which is why the lengths are
    // checked separately.
    const char* names[] = {"ContextFlags", "Dr0", "Dr1", "Dr2", "Dr3", "Dr6", "Dr7", "SegGs", "SegFs", "SegEs", "SegDs",
                           "Edi", "Esi", "Ebx", "Edx", "Ecx", "Eax", "Ebp", "Eip", "SegCs", "EFlags", "Esp", "SegSs"};
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i) {
        const std::string d = Digits(lines[i], names[i]);
        EXPECT_EQ(d.size(), 8u) << lines[i];
        EXPECT_TRUE(std::regex_match(d, hex)) << lines[i];
    }
    EXPECT_NE(Digits(lines[18], "Eip"), "00000000") << "the instruction pointer is there";
    EXPECT_EQ(Digits(lines[1], "Dr0"), "00000000") << "debug registers are not kept here";
    const std::string area = Digits(lines[31], "FloatSave.RegisterArea");
    // Two digits a byte: 80 bytes give 160 digits, and the 512 byte FXSAVE image gives 1024.
    EXPECT_EQ(area.size(), 160u);
    EXPECT_TRUE(std::regex_match(area, hex));
    const std::string extended = Digits(lines[32], "ExtendedRegisters");
    EXPECT_EQ(extended.size(), 1024u);
    EXPECT_TRUE(std::regex_match(extended, hex));
    EXPECT_NE(extended, std::string(1024, '0')) << "the FXSAVE image is filled";
    char want[9];
    std::snprintf(want, sizeof(want), "%08X", code);
    EXPECT_EQ(Digits(lines[33], "ExceptionCode"), want);
    EXPECT_EQ(Digits(lines[34], "ExceptionFlags").size(), 8u);
    EXPECT_EQ(Digits(lines[35], "ExceptionAddress"), Digits(lines[18], "Eip"));
    EXPECT_EQ(Digits(lines[36], "NumberParameters").size(), 8u);
}

// Written through a volatile pointer so that the compiler cannot see the fault coming; an address
// in the unmapped first page but not null, so the undefined-behaviour checks of a sanitizer
// build let the store reach the processor and the fault is a real one.
int* volatile g_nowhere = reinterpret_cast<int*>(16);

[[gnu::noinline]] void FaultHere() { *g_nowhere = 1; }

uint32_t FaultingThread(void*) {
    FaultHere();
    return 0;
}

// Volatile, so the compiler cannot assume the value and must keep the depth test.
int volatile g_depthLimit = 0x7FFFFFFF;

[[gnu::noinline]] int Recurse(int depth) {
    // Each call holds at least these 512 bytes of stack. Reading the pad after the inner call
    // keeps the recursion from becoming a loop.
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    if (depth >= g_depthLimit) return 0;
    return Recurse(depth + 1) + pad[0];
}

// The child's steps: the report goes to its current folder.
void InChild(const std::string& folder) {
    // An ordinary exit code is not a death by signal, so a failed folder change fails the test.
    if (chdir(folder.c_str()) != 0) _exit(99);
    Main_InstallCrashFilter();
}

// GoogleTest runs suites whose names end in DeathTest before the others.
class CrashReportDeathTest : public ::testing::Test {
protected:
    TEMP_FOLDER tmp;
};

TEST_F(CrashReportDeathTest, AFaultingChildWritesDumpTxtAndDiesOfTheFault) {
    // Much longer than a report, so if the old file were not truncated, its x's would remain at
    // the end and the check for a final line feed would fail.
    tmp.WriteFile("Dump.txt", std::string(20000, 'x'));  // an old report is replaced
    EXPECT_EXIT(
        {
            InChild(tmp.Path());
            FaultHere();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    ExpectReport(tmp.ReadFile("Dump.txt"), OS_CRASH_ACCESS_VIOLATION);
}

TEST_F(CrashReportDeathTest, AFaultOnAnotherThreadIsReported) {
    // The main thread loops forever, so only the fault on the other thread can end the child.
    EXPECT_EXIT(
        {
            InChild(tmp.Path());
            Os_CreateThread(FaultingThread, nullptr, 0, "faulting", nullptr);
            for (;;) Os_SleepMicroseconds(1000);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    ExpectReport(tmp.ReadFile("Dump.txt"), OS_CRASH_ACCESS_VIOLATION);
}

// The overflowing thread has no stack left for a handler. The signal is the same SIGSEGV as for a
// bad store, so the code in the report has to tell the two apart.
TEST_F(CrashReportDeathTest, AStackOverflowIsReportedFromTheAlternateStack) {
    EXPECT_EXIT(
        {
            InChild(tmp.Path());
            Recurse(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    ExpectReport(tmp.ReadFile("Dump.txt"), OS_CRASH_STACK_OVERFLOW);
}

// The report must not swallow the abort: the child still has to die of SIGABRT.
TEST_F(CrashReportDeathTest, AnAbortIsReportedAndEndsTheProcess) {
    EXPECT_EXIT(
        {
            InChild(tmp.Path());
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    ExpectReport(tmp.ReadFile("Dump.txt"), OS_CRASH_FATAL_APP_EXIT);
}

// Lines written straight from records the test makes.
class CrashReportTest : public ::testing::Test {
protected:
    // Writes one field to a fresh file, closes it and returns the text; the writer's own result is
    // passed out only when asked for.
    std::string Write(const char* name, const void* field, uint32_t size, int32_t* result = nullptr) {
        const std::string path = tmp / "line.txt";
        const int32_t file = Os_CrashFileCreate(path.c_str());
        EXPECT_GE(file, 0);
        const int32_t r = Main_DumpField(name, file, field, size);
        if (result) *result = r;
        Os_CrashFileClose(file);
        return tmp.ReadFile("line.txt");
    }
    TEMP_FOLDER tmp;
};

TEST_F(CrashReportTest, FieldLines) {
    const uint32_t eip = 0x401234;
    // In memory order, a little-endian processor would give 34124000 instead.
    EXPECT_EQ(Write("Eip", &eip, 4), "Eip = 0x00401234\n") << "four bytes read as a number";
    const uint8_t three[3] = {0x01, 0xAB, 0xFF};
    EXPECT_EQ(Write("Three", three, 3), "Three = 0x01ABFF\n") << "other sizes in memory order";
    uint8_t area[80];
    for (int i = 0; i < 80; ++i) area[i] = static_cast<uint8_t>(i);
    const std::string line = Write("FloatSave.RegisterArea", area, 80);
    EXPECT_EQ(line.size(), std::strlen("FloatSave.RegisterArea = 0x") + 160 + 1);
    // The name and " = 0x" take 27 characters, so the digits start at index 27.
    EXPECT_EQ(line.substr(27, 8), "00010203");
    int32_t result = -1;
    // There is no room left for a digit, so nothing is written and the result is 0.
    EXPECT_EQ(Write(std::string(2047, 'n').c_str(), &eip, 4, &result), "") << "a name that fills the line";
    EXPECT_EQ(result, 0);
    std::vector<uint8_t> big(2000, 0xEE);
    const std::string cut = Write("Big", big.data(), 2000, &result);
    EXPECT_EQ(result, 1);
    // The 2000 bytes would need 4000 digits. "Big = 0x" takes 8 characters and the line feed one,
    // which leaves 2038 digits, or 1019 whole bytes.
    EXPECT_EQ(cut.size(), 2047u) << "digits stop where the line would pass its buffer";
    EXPECT_EQ(cut.back(), '\n');
}

TEST_F(CrashReportTest, ANestedFaultGivesASecondGroupOfRecordLines) {
    OS_CRASH_CONTEXT context = {};
    context.eip = 0x401234;
    OS_CRASH_RECORD inner = {};
    inner.code = OS_CRASH_ACCESS_VIOLATION;
    inner.address = 0x500000;
    inner.parameterCount = 2;
    OS_CRASH_RECORD outer = {};
    outer.code = OS_CRASH_ILLEGAL_INSTRUCTION;
    // The link makes the writer go on to the inner record after the outer one.
    outer.next = &inner;
    outer.address = 0x401234;
    OS_CRASH_REPORT report = {&outer, &context};
    char before[1024];
    ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
    ASSERT_EQ(chdir(tmp.Path().c_str()), 0);
    Main_WriteCrashReport(&report);
    // The current folder belongs to the whole process, so it is restored before further checks can
    // end the test.
    ASSERT_EQ(chdir(before), 0);
    const std::vector<std::string> lines = Lines(tmp.ReadFile("Dump.txt"));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[18], "Eip = 0x00401234");
    EXPECT_EQ(lines[33], "ExceptionCode = 0xC000001D");
    EXPECT_EQ(lines[37], "ExceptionCode = 0xC0000005");
    EXPECT_EQ(lines[39], "ExceptionAddress = 0x00500000");
    EXPECT_EQ(lines[40], "NumberParameters = 0x00000002");
}

}  // namespace
