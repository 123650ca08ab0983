// The formatters: printf-like directives (wide and narrow format text) and composite
// placeholders over arguments of every formatter kind, into buffers of several sizes. Output
// stays inside its buffer, and every run ends quickly however large a width or precision is.
//
// Input: a control byte, eight arguments of 12 bytes (a formatter choice and value bits), then
// the format text (UTF-16 for wide forms).
#include <cstring>

#include "core/format.h"
#include "core/numfmt.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kArgs = 8, kArgBytes = 12, kHead = 1 + kArgs * kArgBytes;

// Valid read as narrow or as wide text: zeros follow on an even offset.
alignas(4) const char kNarrow[32] = "court, 12 fouls";
alignas(4) const char16_t kWide[16] = u"R\u00e9bound \u20ac";

FUZZ_INPUT Make(uint8_t control, const std::vector<uint8_t>& kinds, const char16_t* format)
{
    FUZZ_INPUT in{control};
    for (uint32_t i = 0; i < kArgs; ++i) {
        in.push_back(i < kinds.size() ? kinds[i] : 0);
        const uint32_t bits[3] = {0x12345u * (i + 1), 0x3FB99999u + i, 0xC0000000u >> i};
        const uint8_t* b = reinterpret_cast<const uint8_t*>(bits);
        in.insert(in.end(), b + 1, b + 12);
    }
    for (const char16_t* c = format; *c; ++c) {
        in.push_back(static_cast<uint8_t>(*c));
        in.push_back(static_cast<uint8_t>(*c >> 8));
    }
    return in;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Make(0x00, {}, u"%d %5.2f %-8s|%08x %I64d %,d %c %S %*d %.3e %g %%"));
    out->push_back(Make(0x01, {}, u"%+.10f %#x %ls %I128u %hd %n %_d"));
    out->push_back(Make(0x02, {0, 5, 6, 7, 8, 9, 10, 2}, u"{0} {1:F2} {2:E3} {3} {4:x} {5,-10} {6,8:D} {7:N0} \\{x\\}"));
    out->push_back(Make(0x12, {6, 6, 1, 3, 10, 4, 0, 9}, u"{0:F9} {1:P} {2:X8} {3:N3} {4:yyyy-MM-dd HH:mm:ss} {5:C}"));
    out->push_back(Make(0x22, {6, 7}, u"{0:F40} {1:E30} {0:G17}"));
    out->push_back(Make(0x40, {}, u"narrow %s and %d, %.4f"));
}

const FORMAT_FORMATTER kFormatters[] = {Fmt_FormatInt32,      Fmt_FormatUInt32,       Fmt_FormatInt64,
                                        Fmt_FormatUInt64,     Fmt_FormatInt128,       Fmt_FormatFloat,
                                        Fmt_FormatDouble,     Fmt_FormatDouble,       Fmt_FormatWideString,
                                        Fmt_FormatNarrowString, Fmt_FormatTime,       Fmt_FormatWideChar};
constexpr uint32_t kFormatterCount = sizeof(kFormatters) / sizeof(kFormatters[0]);

void Run(const uint8_t* data, uint32_t size)
{
    if (size < kHead) return;
    const uint8_t control = data[0];
    const uint32_t mode = control & 3u;  // 0, 1 directives (wide format), 2, 3 composite
    const bool narrowFormat = (control & 0x40) != 0 && mode < 2;
    const int32_t capacity = (control >> 4) & 3u ? ((control >> 4) & 3u) == 1 ? 1 : ((control >> 4) & 3u) == 2 ? 17 : 300 : 2048;
    const bool narrowOutput = (control & 0x80) != 0;

    // Argument storage: 16 bytes each. For directives every argument starts with a string
    // pointer (the conversion decides how to read it); composite arguments are of their kind.
    alignas(16) uint8_t storage[kArgs][16];
    // Writable copies: "%n" stores through the same kind of pointer.
    alignas(4) char narrowText[sizeof kNarrow];
    alignas(4) char16_t wideText[sizeof kWide / 2];
    std::memcpy(narrowText, kNarrow, sizeof kNarrow);
    std::memcpy(wideText, kWide, sizeof kWide);
    FORMAT_ARGLIST<kArgs> args;
    args.head.next = 0;
    args.head.count = kArgs;
    for (uint32_t i = 0; i < kArgs; ++i) {
        const uint8_t* a = data + 1 + i * kArgBytes;
        std::memset(storage[i], 0, 16);
        std::memcpy(storage[i] + 4, a + 1, kArgBytes - 1);
        const uint32_t kind = a[0] % kFormatterCount;
        const void* text = (a[0] & 0x80) ? static_cast<const void*>(wideText) : static_cast<const void*>(narrowText);
        if (mode < 2 || kFormatters[kind] == Fmt_FormatWideString || kFormatters[kind] == Fmt_FormatNarrowString) {
            if (kFormatters[kind] == Fmt_FormatWideString) text = wideText;
            if (kFormatters[kind] == Fmt_FormatNarrowString) text = narrowText;
            std::memcpy(storage[i], &text, sizeof text);
        } else {
            std::memcpy(storage[i], a + 1, 4);
        }
        args.entries[i] = FORMAT_ARG{storage[i], kFormatters[kind]};
    }
    // The format text, terminated.
    const uint32_t textBytes = size - kHead;
    std::vector<char16_t> wideFormat(textBytes / 2 + 1, 0);
    std::memcpy(wideFormat.data(), data + kHead, textBytes / 2 * 2);
    std::vector<char> narrowFormatText(textBytes + 1, 0);
    std::memcpy(narrowFormatText.data(), data + kHead, textBytes);

    std::vector<char16_t> wide(capacity + 8, 0xBEEF);
    std::vector<char> narrow(capacity + 8, 'G');
    int32_t length;
    if (mode < 2) {
        if (narrowFormat) {
            ZQSTRINGBUFFER sb(wide.data(), capacity);
            length = StringBuffer_PrintNarrowFormat(&sb, narrowFormatText.data(), args);
        } else if (narrowOutput) {
            length = Fmt_PrintNarrow(narrow.data(), capacity, wideFormat.data(), args);
        } else {
            length = Fmt_Print(wide.data(), capacity, wideFormat.data(), args);
        }
    } else {
        if (narrowOutput) length = Fmt_ComposeNarrow(narrow.data(), capacity, wideFormat.data(), args);
        else length = Fmt_Compose(wide.data(), capacity, wideFormat.data(), args);
    }
    FUZZ_CHECK(length >= 0 && length < capacity, "length %d in a buffer of %d", length, capacity);
    for (size_t i = capacity; i < wide.size(); ++i) FUZZ_CHECK(wide[i] == 0xBEEF, "written past the wide buffer");
    for (size_t i = capacity; i < narrow.size(); ++i) FUZZ_CHECK(narrow[i] == 'G', "written past the narrow buffer");
    // The shared static buffer.
    if (mode >= 2) Fmt_ComposeStatic(wideFormat.data(), args);
    else Fmt_PrintStatic(wideFormat.data(), args);
}

const FUZZ_TARGET kTarget = {"format", Seeds, Run, 2048};

}  // namespace

FUZZ_REGISTER(kTarget)
