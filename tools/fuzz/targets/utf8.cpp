// UTF-8 text into UTF-16 buffers and back: any bytes decode without leaving the buffer, and
// well-formed UTF-16 survives the trip through UTF-8 unchanged.
#include <cstring>

#include "core/strbuf.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Decodes each input as UTF-8 into buffers of several sizes, then takes the same bytes as UTF-16
// and encodes them in two ways that must agree. Guard values behind each small buffer show any
// write past the capacity it was given. Collect gathers the chunks of the writer in a SINK for
// comparison with the buffer's output, and WellFormed decides whether the way back must be exact.
constexpr char16_t kGuard = 0xBEEF;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const char* texts[] = {"plain court text", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x80 end",
                           "\xC0\x80 overlong zero, \xED\xA0\x80 a surrogate, \xF4\x90\x80\x80 too high",
                           "cut \xE2\x82", "\xEE\x80\x80 private use, and a zero:\0after"};
    // Only the last text has a colon, and it also has a zero inside, where strlen stops. The 7
    // adds that zero, the five letters of "after" and the closing terminator.
    for (const char* t : texts) out->push_back(FUZZ_INPUT(t, t + std::strlen(t) + (std::strchr(t, ':') ? 7 : 0)));
}

struct SINK {
    std::vector<char> bytes;
};

int32_t Collect(void* user, const char* bytes, int32_t length)
{
    FUZZ_CHECK(length >= 0 && length <= 1024, "a writer chunk of %d bytes", length);
    SINK* s = static_cast<SINK*>(user);
    s->bytes.insert(s->bytes.end(), bytes, bytes + length);
    return 1;
}

// Rejects surrogates without a partner, and also zero and 0xE000, for which no exact round trip is
// demanded. 0xD83C 0xDFC0 passes as a pair, but 0xD83C as the last unit fails.
bool WellFormed(const char16_t* text, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == 0 || c == 0xE000) return false;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 >= n || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return false;
            // Steps over the low half, which would otherwise be taken for a lone surrogate on the
            // next turn.
            ++i;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return false;
        }
    }
    return true;
}

void Run(const uint8_t* data, uint32_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    for (int32_t capacity : {1, 5, 64, 4096}) {
        for (int32_t stop = 0; stop < 2; ++stop) {
            // The buffer is told of capacity units only; the 8 behind them must keep the guard
            // value.
            std::vector<char16_t> wide(capacity + 8, kGuard);
            ZQSTRINGBUFFER sb(wide.data(), capacity);
            const int32_t used = StringBuffer_AppendUtf8(&sb, bytes, static_cast<int32_t>(size), stop);
            FUZZ_CHECK(used >= 0 && used <= static_cast<int32_t>(size), "consumed %d of %u bytes", used, size);
            // Length stays below capacity, leaving a place for the terminator, so a capacity of 1
            // holds no text at all.
            FUZZ_CHECK(sb.length < capacity, "length %d in a buffer of %d", sb.length, capacity);
            for (size_t i = capacity; i < wide.size(); ++i) FUZZ_CHECK(wide[i] == kGuard, "written past the buffer");
            // Back to UTF-8.
            std::vector<char> narrow(capacity * 3 + 8, 'G');
            // One UTF-16 unit needs at most three bytes, and a surrogate pair needs four for its
            // two units.
            ZQSTRINGBUFFER nb(narrow.data(), capacity * 3);
            StringBuffer_AppendAsUtf8(&nb, wide.data(), sb.length, 1);
            for (size_t i = capacity * 3; i < narrow.size(); ++i) FUZZ_CHECK(narrow[i] == 'G', "written past the buffer");
        }
    }
    // The input as UTF-16: through UTF-8 and back.
    const int32_t n = static_cast<int32_t>(size / 2);
    std::vector<char16_t> text(n + 1, 0);
    std::memcpy(text.data(), data, n * 2);
    SINK sink;
    Utf8_EncodeToWriter(text.data(), n, Collect, &sink);
    std::vector<char> narrow(n * 3 + 4, 'G');
    // Three bytes for each unit and one for the terminator, so nothing may be left over below.
    ZQSTRINGBUFFER nb(narrow.data(), n * 3 + 1);
    const int32_t left = StringBuffer_AppendAsUtf8(&nb, text.data(), n, 1);
    FUZZ_CHECK(left == 0, "%d characters did not fit three bytes each", left);
    FUZZ_CHECK(sink.bytes.size() == static_cast<size_t>(nb.length) &&
                   (nb.length == 0 || std::memcmp(sink.bytes.data(), narrow.data(), nb.length) == 0),
               "the writer and the buffer encode differently");
    if (WellFormed(text.data(), n)) {
        std::vector<char16_t> back(n + 2, kGuard);
        ZQSTRINGBUFFER wb(back.data(), n + 1);
        StringBuffer_AppendUtf8(&wb, narrow.data(), nb.length, 0);
        FUZZ_CHECK(wb.length == n && std::memcmp(back.data(), text.data(), n * 2) == 0,
                   "well-formed text changed on its way through UTF-8");
    }
}

const FUZZ_TARGET kTarget = {"utf8", Seeds, Run, 4096};

}  // namespace

FUZZ_REGISTER(kTarget)
