// Text formatting into string buffers: printf-like directives ("%d", "%,.2f", "%I64x", ...)
// and composite placeholders ("{0}", "{1,5}", "{2:D4}"). Arguments come as a FORMAT_ARGS list
// of pointers, so one list can be built once, kept and formatted again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/strbuf.h"

// A 128-bit integer, low half first (the directive engine's widest size, and the value type
// of Fmt_FormatInt128, where `high` holds the sign).
struct FMT_INT128 {
    uint64_t low;
    uint64_t high;
};
static_assert(sizeof(FMT_INT128) == 16);

// Writes the value at `value` into `output` by the format text after a placeholder's ":"
// (null when there is none).
typedef void (*FORMAT_FORMATTER)(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);

struct FORMAT_ARG {
    const void* value;           // the int, the float, ... or the variable holding a string pointer
    FORMAT_FORMATTER formatter;  // may be null where only directives read the list
};
static_assert(sizeof(FORMAT_ARG) == 8);

// Header of an argument list; `count` FORMAT_ARG entries follow it directly.
struct FORMAT_ARGS {
    int32_t next;   // the next argument a directive takes
    int32_t count;
};
static_assert(sizeof(FORMAT_ARGS) == 8);

inline FORMAT_ARG* Fmt_ArgEntries(FORMAT_ARGS* args)
{
    return reinterpret_cast<FORMAT_ARG*>(reinterpret_cast<char*>(args) + sizeof(FORMAT_ARGS));
}

// An argument list with room for N entries; passes wherever a FORMAT_ARGS* is taken.
template <int32_t N>
struct FORMAT_ARGLIST {
    FORMAT_ARGS head;
    FORMAT_ARG entries[N];
    operator FORMAT_ARGS*() { return &head; }
};
static_assert(offsetof(FORMAT_ARGLIST<1>, entries) == sizeof(FORMAT_ARGS));

// The engine's working record for one format run.
struct FORMAT_STATE {
    int32_t charWidth;       // of the format text: 1 narrow, 2 wide
    const void* format;
    int32_t index;           // position in the format text
    FORMAT_ARGS* args;
    ZQSTRINGBUFFER* output;
};

// One parsed "%" directive.
struct FORMAT_DIRECTIVE {
    int32_t width;
    int32_t precision;  // -1 when absent
    uint8_t h;
    uint8_t l;
    uint8_t left;       // "-"
    uint8_t plus;       // "+"
    uint8_t space;      // " " or "_"
    uint8_t zero;       // "0"
    uint8_t alternate;  // "#"
    int32_t size;       // 0, or 8, 16, 32, 64, 128 from an I size
    int32_t group;      // 0 none, -1 the conversion's default, else the group size
};

// The longest field width, precision or minimum digit count a format may ask for; larger ones
// are taken as this. Numbers and fields are written a character at a time, so a count taken
// from a format text (0x3FFFFFFF at most) could otherwise keep a run going for seconds.
constexpr int32_t FORMAT_COUNT_LIMIT = 4096;

// A conversion writes to state->output and takes its arguments with Fmt_NextArg. It returns 0
// when an argument it needs is missing; the directive is then copied as it stands.
typedef int32_t (*FORMAT_CONVERSION)(FORMAT_STATE* state, const FORMAT_DIRECTIVE* directive, uint32_t conversion);

// 1 when stored; 0 for character 0, the flag and size characters "0123456789 -+_#*.,lLIh", or
// characters of 128 and above.
int32_t Fmt_RegisterConversion(uint32_t character, FORMAT_CONVERSION handler);
// The value pointer of the next argument, or null when the list has none left.
const void* Fmt_NextArg(FORMAT_STATE* state);

// ---------------------------------------------------------------------------------------------
// Directive entry points. Capacity counts characters including the terminator. Each returns the
// length of the resulting text (for the Append forms, of the whole string). The plain forms
// reset the list's cursor; the Args forms go on from where it stands. A null list has no
// arguments.

int32_t Fmt_Print(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintAppend(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintAppendNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
// Into one shared 512-character buffer that every Static call overwrites.
const char16_t* Fmt_PrintStatic(const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintUnbounded(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintAppendUnbounded(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintArgs(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintNarrowArgs(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
const char16_t* Fmt_PrintStaticArgs(const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_PrintUnboundedArgs(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args);
// Into a caller's buffer; return the buffer's length afterwards.
int32_t StringBuffer_Print(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args);
int32_t StringBuffer_PrintArgs(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args);
int32_t StringBuffer_PrintNarrowFormat(ZQSTRINGBUFFER* output, const char* format, FORMAT_ARGS* args);
int32_t StringBuffer_PrintNarrowFormatArgs(ZQSTRINGBUFFER* output, const char* format, FORMAT_ARGS* args);

// Runs a caller-built state (by its character width); RunWide sets the width to wide first;
// RunFormat also sets the format and the list and resets the list.
void Fmt_Run(FORMAT_STATE* state);
void Fmt_RunWide(FORMAT_STATE* state);
void Fmt_RunFormat(FORMAT_STATE* state, const void* format, FORMAT_ARGS* args);

// ---------------------------------------------------------------------------------------------
// Composite formatting: "{index[,[-]width][:spec]}"; "\{" and "\}" are literal braces. A
// placeholder whose index is outside the list, or whose entry has no formatter, is copied.

int32_t Fmt_Compose(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_ComposeNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_ComposeAppend(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
int32_t Fmt_ComposeAppendNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args);
const char16_t* Fmt_ComposeStatic(const char16_t* format, FORMAT_ARGS* args);
const char16_t* Fmt_ComposeStaticArgs(const char16_t* format, FORMAT_ARGS* args);
int32_t StringBuffer_Compose(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args);
int32_t StringBuffer_ComposeArgs(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args);

// ---------------------------------------------------------------------------------------------
// Fields

// Pads what is written through it to `width` when destroyed: pad characters before the text
// (right-aligned) or after it. Its temporary buffer (of the target's width) flushes to the
// target when full; a justifier that flushed adds no padding.
class ZQSTRING_JUSTIFIER : public ZQSTRINGBUFFER {
public:
    ZQSTRING_JUSTIFIER(ZQSTRINGBUFFER* target, int32_t width, int32_t rightAligned, char16_t pad,
                       void* temp, int32_t tempCapacity);
    ~ZQSTRING_JUSTIFIER() override;
    void Flush() override;

    uint8_t rightAligned;
    int32_t width;
    int32_t flushCount;
    char16_t pad;
    ZQSTRINGBUFFER* target;
};

// Runs writer(justifier, value, spec) through a space-padded field of `width` over output.
void Fmt_WriteJustified(int32_t width, ZQSTRINGBUFFER* output, FORMAT_FORMATTER writer, const void* value,
                        const char16_t* spec, int32_t left);

// ---------------------------------------------------------------------------------------------
// Number writers shared with the per-type formatters

// Digits of `value` in base 2..16, with a separator between groups (groupSize 0: none), and "0"
// digits until at least minLength characters (separators included) are written.
void Fmt_WriteDigits(ZQSTRINGBUFFER* output, FMT_INT128 value, int32_t base, int32_t upper,
                     int32_t minLength, int32_t groupSize, char16_t separator);

struct FORMAT_FLOAT_SPEC {
    uint32_t mode;       // 'f' fixed, 'e' exponential, 'g' general
    uint8_t upper;       // exponent letter "E"
    uint8_t plus;        // "+" before a positive value
    uint8_t space;       // " " before a positive value
    uint8_t zero;        // zeros before the integer digits up to `width` digits
    int32_t width;
    int32_t precision;   // -1: 6
    int32_t group;       // group size of the integer digits, 0 none
    char16_t separator;
    char16_t point;
};

// "-" when the sign bit is set, then the value by the spec ("1.#INF00", "1.#QNAN00", "1.#SNAN00"
// for the special values).
void Fmt_WriteFloat(ZQSTRINGBUFFER* output, float value, const FORMAT_FLOAT_SPEC* spec);
void Fmt_WriteDouble(ZQSTRINGBUFFER* output, double value, const FORMAT_FLOAT_SPEC* spec);
