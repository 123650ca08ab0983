/*
 * Writes a fatal fault's processor state and fault records to a text file and then ends the
 * process. The host's crash hook calls the filter, which has the report written line by line
 * through one static buffer before it ends the process. A table of names, offsets and sizes drives
 * the context part, so a new field there needs a table entry and no new code.
 */
#include "common/code/shell/crashreport.h"

#include <cstddef>

namespace {

constexpr char kFileName[] = "Dump.txt";
constexpr char kSeparator[] = " = 0x";
constexpr char kDigits[] = "0123456789ABCDEF";

// Only the fault's thread reaches the writer (the hook lets one through); no allocation, no
// locks, no formatting library.
char g_line[MAIN_DUMP_LINE_BYTES];

// Describes one context member by its place and size, which lets a single loop read it as raw
// bytes.
struct CONTEXT_FIELD {
    const char* name;
    uint32_t offset;
    uint32_t size;
};

#define FIELD(name, member) {name, offsetof(OS_CRASH_CONTEXT, member), sizeof(OS_CRASH_CONTEXT::member)}
// Adds the member's offset within the float state to that state's offset within the context, so
// the result counts from the context's start like the plain fields.
#define FLOAT_FIELD(name, member) \
    {name, offsetof(OS_CRASH_CONTEXT, floatSave) + offsetof(OS_CRASH_FLOAT_STATE, member), sizeof(OS_CRASH_FLOAT_STATE::member)}

// The order here is the order of the lines in the report.
constexpr CONTEXT_FIELD kContextFields[] = {
    FIELD("ContextFlags", contextFlags),
    FIELD("Dr0", dr0),
    FIELD("Dr1", dr1),
    FIELD("Dr2", dr2),
    FIELD("Dr3", dr3),
    FIELD("Dr6", dr6),
    FIELD("Dr7", dr7),
    FIELD("SegGs", segGs),
    FIELD("SegFs", segFs),
    FIELD("SegEs", segEs),
    FIELD("SegDs", segDs),
    FIELD("Edi", edi),
    FIELD("Esi", esi),
    FIELD("Ebx", ebx),
    FIELD("Edx", edx),
    FIELD("Ecx", ecx),
    FIELD("Eax", eax),
    FIELD("Ebp", ebp),
    FIELD("Eip", eip),
    FIELD("SegCs", segCs),
    FIELD("EFlags", eFlags),
    FIELD("Esp", esp),
    FIELD("SegSs", segSs),
    FLOAT_FIELD("FloatSave.ControlWord", controlWord),
    FLOAT_FIELD("FloatSave.StatusWord", statusWord),
    FLOAT_FIELD("FloatSave.TagWord", tagWord),
    FLOAT_FIELD("FloatSave.ErrorOffset", errorOffset),
    FLOAT_FIELD("FloatSave.ErrorSelector", errorSelector),
    FLOAT_FIELD("FloatSave.DataOffset", dataOffset),
    FLOAT_FIELD("FloatSave.DataSelector", dataSelector),
    FLOAT_FIELD("FloatSave.Cr0NpxState", cr0NpxState),
    FLOAT_FIELD("FloatSave.RegisterArea", registerArea),
    FIELD("ExtendedRegisters", extendedRegisters),
};
// Catches an entry dropped or added by accident; change the number together with the table.
static_assert(sizeof(kContextFields) / sizeof(kContextFields[0]) == 33);

#undef FIELD
#undef FLOAT_FIELD

}  // namespace

// Builds the line in the shared static buffer, so two calls must not overlap. Name and separator
// must fit whole or nothing is written, while field bytes that do not fit are cut off at a byte
// boundary.
int32_t Main_DumpField(const char* name, int32_t file, const void* field, uint32_t size) {
    uint32_t n = 0;
    while (name[n] != 0) {
        if (n + 1 >= MAIN_DUMP_LINE_BYTES) return 0;
        g_line[n] = name[n];
        ++n;
    }
    for (const char* s = kSeparator; *s; ++s) {
        if (n + 1 >= MAIN_DUMP_LINE_BYTES) return 0;
        g_line[n++] = *s;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(field);
    for (uint32_t i = 0; i < size; ++i) {
        if (n + 2 > MAIN_DUMP_LINE_BYTES - 2) break;  // the line feed and the terminator still fit
        // On a little-endian processor 0x0040A1B2 lies in memory as B2 A1 40 00; reading from
        // index 3 down prints 0040A1B2.
        const uint8_t b = size == 4 ? bytes[3 - i] : bytes[i];
        g_line[n++] = kDigits[b >> 4];
        g_line[n++] = kDigits[b & 15];
    }
    g_line[n++] = '\n';
    g_line[n] = 0;
    // The length n counts the line feed but not the terminator, so no zero byte ends up in the
    // file.
    return Os_CrashFileWrite(file, g_line, n);
}

// The report itself must not be null, but its context and its record chain may be; that part is
// then left out.
void Main_WriteCrashReport(const OS_CRASH_REPORT* report) {
    const int32_t file = Os_CrashFileCreate(kFileName);
    if (file < 0) return;
    const uint8_t* context = reinterpret_cast<const uint8_t*>(report->context);
    if (context != nullptr) {
        for (const CONTEXT_FIELD& f : kContextFields) {
            Main_DumpField(f.name, file, context + f.offset, f.size);
        }
    }
    // A failed line is passed over; the rest are still written.
    for (const OS_CRASH_RECORD* r = report->record; r != nullptr; r = r->next) {
        // Nested faults repeat these four names, one group for each record in chain order.
        Main_DumpField("ExceptionCode", file, &r->code, 4);
        Main_DumpField("ExceptionFlags", file, &r->flags, 4);
        Main_DumpField("ExceptionAddress", file, &r->address, 4);
        Main_DumpField("NumberParameters", file, &r->parameterCount, 4);
    }
    Os_CrashFileClose(file);
}

// The report is finished and its file closed before the process ends. If the file cannot be
// created, the process still ends.
void Main_CrashFilter(const OS_CRASH_REPORT* report) {
    Main_WriteCrashReport(report);
    Os_CrashEndProcess();
}

// Faults reach the filter through this registration, so it should run early in start-up.
void Main_InstallCrashFilter() { Os_InstallCrashHandler(Main_CrashFilter); }
