/*
 * Builds terminated text in a caller's array without writing past its capacity, and converts
 * between UTF-16 and UTF-8. The append methods end in AppendChars, which asks TakeCount for room
 * before each copy. When the text does not fit, TakeCount calls the virtual Flush once and sets
 * overflow if there is still too little room. The base Flush does nothing, so plain buffers cut
 * the text short, while the two pipes at the end send their text on and go on filling. The UTF-8
 * appenders reserve room for a multi-unit character first, so that it is not split.
 */
#include "core/strbuf.h"

#include <cstring>

#include "core/debugout.h"
#include "core/format.h"

// A null buffer gets capacity 0, which makes every capacity test downstream refuse to write to it.
// At the upper limit a wide buffer's size in bytes, 0x3FFFFFFF * 2 = 0x7FFFFFFE, still fits in an
// int32_t.
static int32_t ClampCapacity(const void* buffer, int32_t capacity)
{
    if (!buffer || capacity < 0) {
        return 0;
    }
    return capacity > STRINGBUFFER_MAX_CAPACITY ? STRINGBUFFER_MAX_CAPACITY : capacity;
}

static void WriteTerminator(ZQSTRINGBUFFER* sb)
{
    // A length at or past the capacity is left unterminated instead of being lowered. The capacity
    // test also covers the null buffer.
    if (sb->capacity >= 1 && sb->length >= 0 && sb->length < sb->capacity) {
        if (sb->wide) {
            static_cast<char16_t*>(sb->buffer)[sb->length] = 0;
        } else {
            static_cast<char*>(sb->buffer)[sb->length] = 0;
        }
    }
}

static void Init(ZQSTRINGBUFFER* sb, void* buffer, int32_t capacity, int32_t length, uint8_t wide)
{
    sb->wide = wide;
    sb->overflow = 0;
    sb->capacity = ClampCapacity(buffer, capacity);
    sb->length = length < 0 ? 0 : length;
    sb->buffer = buffer;
    // Has to come last, because it reads the four fields set above. The length is not limited to
    // the capacity: length 10 in a capacity of 4 writes no terminator here, and later appends find
    // no room.
    WriteTerminator(sb);
}

ZQSTRINGBUFFER::ZQSTRINGBUFFER(char16_t* text, int32_t cap, int32_t len)
{
    Init(this, text, cap, len, 1);
}

ZQSTRINGBUFFER::ZQSTRINGBUFFER(char* text, int32_t cap, int32_t len)
{
    Init(this, text, cap, len, 0);
}

ZQSTRINGBUFFER::ZQSTRINGBUFFER() : wide(0), overflow(0), capacity(0), length(0), buffer(nullptr) {}

ZQSTRINGBUFFER::~ZQSTRINGBUFFER()
{
    // The derived part is already destroyed at this point, so a virtual Flush would reach only the
    // empty base version. That is why the pipes flush in their own destructors.
    StringBuffer_Destroy(this);
}

void ZQSTRINGBUFFER::Flush() {}

// Only the length changes. The old characters stay in the area until an append or a getter writes
// the terminator, and overflow keeps its value.
void ZQSTRINGBUFFER::Clear()
{
    length = 0;
}

char* ZQSTRINGBUFFER::GetNarrow()
{
    if (wide) {
        return nullptr;
    }
    // Clear and the Reset functions leave the area without a new terminator, so it is written
    // before the pointer is handed out.
    WriteTerminator(this);
    return static_cast<char*>(buffer);
}

char16_t* ZQSTRINGBUFFER::GetWide()
{
    if (!wide) {
        return nullptr;
    }
    WriteTerminator(this);
    return static_cast<char16_t*>(buffer);
}

// How many of `count` characters the next copy takes: flushes once when they do not fit.
static int32_t TakeCount(ZQSTRINGBUFFER* sb, int32_t count)
{
    // Summed in 64 bits, because length + count + 1 can exceed int32_t. The 1 is the terminator:
    // with capacity 8 and length 5, two characters fit (5 + 2 + 1 = 8). Three do not, and if the
    // flush frees nothing the result is 8 - 5 - 1 = 2.
    if (static_cast<int64_t>(sb->length) + count + 1 > sb->capacity) {
        sb->Flush();
        if (static_cast<int64_t>(sb->length) + count + 1 > sb->capacity) {
            sb->overflow = 1;
            int32_t room = sb->capacity - sb->length - 1;
            // Room is negative when the length has reached the capacity, as in a buffer without an
            // area (0 - 0 - 1).
            if (room < 0) {
                room = 0;
            }
            return room < count ? room : count;
        }
    }
    return count;
}

// Copies in passes, each as large as TakeCount allows. A plain buffer takes what fits and gets 0
// on the next pass. An empty ZQFILEHANDLEPIPE on its own 512 characters takes 1,000 as 511,
// flushes, then takes the other 489. Source and destination must not overlap, since equal widths
// are copied with memcpy.
template <typename SRC>
static void AppendChars(ZQSTRINGBUFFER* sb, const SRC* text, int32_t count)
{
    if (!text) {
        return;
    }
    while (count >= 1) {
        int32_t take = TakeCount(sb, count);
        // Without this exit a full buffer that cannot flush would loop forever, as count would no
        // longer shrink.
        if (take == 0) {
            return;
        }
        if (sb->wide) {
            char16_t* dst = static_cast<char16_t*>(sb->buffer) + sb->length;
            if constexpr (sizeof(SRC) == 2) {
                std::memcpy(dst, text, static_cast<size_t>(take) * 2);
            } else {
                for (int32_t i = 0; i < take; ++i) {
                    // The cast to uint8_t stops sign extension where char is signed: byte 0xE9
                    // becomes 0x00E9, not 0xFFE9.
                    dst[i] = static_cast<uint8_t>(text[i]);
                }
            }
        } else {
            char* dst = static_cast<char*>(sb->buffer) + sb->length;
            if constexpr (sizeof(SRC) == 1) {
                std::memcpy(dst, text, static_cast<size_t>(take));
            } else {
                for (int32_t i = 0; i < take; ++i) {
                    // Only the low byte survives, so U+0141 is stored as 0x41, the letter A.
                    dst[i] = static_cast<char>(text[i] & 0xFF);
                }
            }
        }
        sb->length += take;
        WriteTerminator(sb);
        text += take;
        count -= take;
    }
}

void ZQSTRINGBUFFER::AppendNarrow(const char* text, int32_t count)
{
    AppendChars(this, text, count);
}

void ZQSTRINGBUFFER::AppendWide(const char16_t* text, int32_t count)
{
    AppendChars(this, text, count);
}

void ZQSTRINGBUFFER::AppendBuffer(const ZQSTRINGBUFFER* other)
{
    // A buffer is not appended to itself, because a flush halfway could send off or move the
    // characters still being read.
    if (!other || other == this || other->length <= 0 || !other->buffer) {
        return;
    }
    if (other->wide) {
        AppendWide(static_cast<const char16_t*>(other->buffer), other->length);
    } else {
        AppendNarrow(static_cast<const char*>(other->buffer), other->length);
    }
}

void ZQSTRINGBUFFER::AppendBuffer2(const ZQSTRINGBUFFER* other)
{
    AppendBuffer(other);
}

void ZQSTRINGBUFFER::AppendNarrowString(const char* text)
{
    if (text) {
        AppendNarrow(text, static_cast<int32_t>(std::strlen(text)));
    }
}

void ZQSTRINGBUFFER::AppendWideString(const char16_t* text)
{
    if (text) {
        int32_t n = 0;
        while (text[n]) {
            ++n;
        }
        AppendWide(text, n);
    }
}

void ZQSTRINGBUFFER::AppendNarrowChar(char c)
{
    // The count is given, not measured, so a zero character is stored like any other; the string
    // forms stop at one.
    AppendNarrow(&c, 1);
}

void ZQSTRINGBUFFER::AppendWideChar(char16_t c)
{
    AppendWide(&c, 1);
}

ZQSTRINGBUFFER* StringBuffer_AppendBuffer(ZQSTRINGBUFFER* sb, const ZQSTRINGBUFFER* other)
{
    sb->AppendBuffer(other);
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_AppendBuffer2(ZQSTRINGBUFFER* sb, const ZQSTRINGBUFFER* other)
{
    sb->AppendBuffer2(other);
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_AppendNarrowString(ZQSTRINGBUFFER* sb, const char* text)
{
    sb->AppendNarrowString(text);
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_AppendWideString(ZQSTRINGBUFFER* sb, const char16_t* text)
{
    sb->AppendWideString(text);
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_AppendNarrowChar(ZQSTRINGBUFFER* sb, char c)
{
    sb->AppendNarrowChar(c);
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_AppendWideChar(ZQSTRINGBUFFER* sb, char16_t c)
{
    sb->AppendWideChar(c);
    return sb;
}

// Assigns the fields only and sets up no virtual table, so the object must already have been
// constructed before any append is called on it.
void StringBuffer_Construct(ZQSTRINGBUFFER* sb)
{
    sb->wide = 0;
    sb->overflow = 0;
    sb->capacity = 0;
    sb->length = 0;
    sb->buffer = nullptr;
}

void StringBuffer_Init(ZQSTRINGBUFFER* sb)
{
    StringBuffer_Construct(sb);
    sb->wide = 1;
}

void StringBuffer_Set(ZQSTRINGBUFFER* sb, char16_t* area, int32_t capacity, int32_t length)
{
    sb->wide = 1;
    sb->overflow = 0;
    // Set before the length is measured, because the loop below is bounded by it. With capacity 0
    // the bound is -1 and the area is not read.
    sb->capacity = ClampCapacity(area, capacity);
    sb->buffer = area;
    if (length < 0) {
        // Measured within the area, so an unterminated area is not read past its end.
        length = 0;
        while (length < sb->capacity - 1 && area[length] != 0) {
            ++length;
        }
    }
    sb->length = length;
    WriteTerminator(sb);
}

ZQSTRINGBUFFER* StringBuffer_Copy(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src)
{
    if (dst == src) {
        return nullptr;
    }
    dst->Clear();
    dst->AppendBuffer(src);
    return dst;
}

ZQSTRINGBUFFER* StringBuffer_AssignCopy(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src)
{
    StringBuffer_Copy(dst, src);
    return dst;
}

void StringBuffer_CopyConstruct(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src)
{
    // The capacity is now 0, so with the base Flush any text in src is refused and overflow is
    // set.
    StringBuffer_Construct(dst);
    StringBuffer_Copy(dst, src);
}

// Works from the right end so that each character is read before it is overwritten. The slot at
// `from` keeps its old value until the caller fills it.
template <typename CHAR>
static void ShiftRight(CHAR* text, int32_t from, int32_t last)
{
    for (int32_t i = last; i > from; --i) {
        text[i] = text[i - 1];
    }
}

ZQSTRINGBUFFER* StringBuffer_InsertChar(ZQSTRINGBUFFER* sb, char16_t ch, int32_t position)
{
    const int32_t before = sb->length;
    // Appending first leaves the room check, the flush and the terminator to the normal path.
    // Inserting X at 1 in "abc" gives "abcX", the shift makes it "abbc", and the final store gives
    // "aXbc".
    sb->AppendWideChar(ch);
    // A full buffer took nothing: shifting now would push the last character out.
    if (sb->length != before + 1 || position < 0 || position >= before) {
        return sb;
    }
    if (sb->wide) {
        char16_t* text = static_cast<char16_t*>(sb->buffer);
        ShiftRight(text, position, before);
        text[position] = ch;
    } else {
        char* text = static_cast<char*>(sb->buffer);
        ShiftRight(text, position, before);
        text[position] = static_cast<char>(ch & 0xFF);
    }
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_InsertText(ZQSTRINGBUFFER* sb, const char16_t* text, int32_t position, int32_t count)
{
    if (text == nullptr) {
        return sb;
    }
    if (count < 0) {
        count = 0;
        while (text[count] != 0) {
            ++count;
        }
    }
    if (position == -1) {
        sb->AppendWide(text, count);
        return sb;
    }
    // The position advances with i to keep the text in order: XY at 1 in "abc" gives "aXbc", then
    // "aXYbc". A negative position must not advance, or it would reach 0 and start inserting at
    // the front. Each character shifts the tail again, so long insertions near the start are slow.
    for (int32_t i = 0; i < count && text[i] != 0; ++i) {
        StringBuffer_InsertChar(sb, text[i], position < 0 ? position : position + i);
    }
    return sb;
}

ZQSTRINGBUFFER* StringBuffer_DeleteChar(ZQSTRINGBUFFER* sb, int32_t position)
{
    // Deleting from an empty buffer would take the length below 0.
    if (sb->length <= 0 || position < -1 || position >= sb->length) {
        return sb;
    }
    // With -1 there is nothing to move; shortening the length drops the last character.
    if (position != -1) {
        if (sb->wide) {
            char16_t* text = static_cast<char16_t*>(sb->buffer);
            for (int32_t i = position; i + 1 < sb->length; ++i) {
                text[i] = text[i + 1];
            }
        } else {
            char* text = static_cast<char*>(sb->buffer);
            for (int32_t i = position; i + 1 < sb->length; ++i) {
                text[i] = text[i + 1];
            }
        }
    }
    --sb->length;
    // Covers the leftover copy at the end: deleting at 1 from "abcd" leaves "acdd", and the
    // terminator at 3 makes it "acd".
    WriteTerminator(sb);
    return sb;
}

uint8_t StringBuffer_IsWide(const ZQSTRINGBUFFER* sb)
{
    return sb->wide;
}

void* StringBuffer_GetArea(const ZQSTRINGBUFFER* sb)
{
    return sb->buffer;
}

void Debug_DumpMatrices(int32_t count, const float* matrices)
{
    constexpr uint32_t kChannel = 0xE42ECCFCu;
    static const char16_t* const kRows[4] = {
        u"\t\tr00 = %g, r01 = %g, r02 = %g, m03 = %g, \n",
        u"\t\tr10 = %g, r11 = %g, r12 = %g, m13 = %g, \n",
        u"\t\tr20 = %g, r21 = %g, r22 = %g, m23 = %g, \n",
        u"\t\ttx  = %g, ty  = %g, tz  = %g, m33 = %g, \n",
    };
    DebugOutput_Print("static matrix mtx[] = {\n", kChannel);
    for (int32_t m = 0; m < count; ++m) {
        DebugOutput_Print("\t{\n", kChannel);
        for (int32_t r = 0; r < 4; ++r) {
            // Matrices are packed 16 floats apart, so row 1 of matrix 2 starts at float 2 * 16 + 4
            // = 36.
            const float* row = matrices + m * 16 + r * 4;
            // The engine's %g without a size reads a float.
            FORMAT_ARGLIST<4> args;
            args.head = FORMAT_ARGS{0, 4};
            for (int32_t i = 0; i < 4; ++i) {
                // The entry holds the address of the float, not its value, so the matrix must stay
                // in place until the print returns.
                args.entries[i] = FORMAT_ARG{&row[i], nullptr};
            }
            DebugOutput_Printf(kRows[r], args, kChannel);
        }
        DebugOutput_Print("\t},\n", kChannel);
    }
    DebugOutput_Print("};\n\n\n", kChannel);
}

// Leaves the length to the caller and writes nothing into the new area, so text already there is
// kept.
static void Reset(ZQSTRINGBUFFER* sb, void* buffer, int32_t capacity, uint8_t wide)
{
    sb->wide = wide;
    sb->overflow = 0;
    sb->capacity = ClampCapacity(buffer, capacity);
    sb->buffer = buffer;
}

void StringBuffer_ResetWide(ZQSTRINGBUFFER* sb, char16_t* buffer, int32_t capacity, int32_t length)
{
    Reset(sb, buffer, capacity, 1);
    sb->length = length < 0 ? 0 : length;
}

void StringBuffer_ResetNarrow(ZQSTRINGBUFFER* sb, char* buffer, int32_t capacity, int32_t length)
{
    Reset(sb, buffer, capacity, 0);
    sb->length = length < 0 ? 0 : length;
}

// The old length now counts characters of the new area, which is therefore taken to hold that many
// already.
void StringBuffer_ResetWideKeepLength(ZQSTRINGBUFFER* sb, char16_t* buffer, int32_t capacity)
{
    Reset(sb, buffer, capacity, 1);
}

void StringBuffer_ResetNarrowKeepLength(ZQSTRINGBUFFER* sb, char* buffer, int32_t capacity)
{
    Reset(sb, buffer, capacity, 0);
}

// Neither frees the area nor flushes, and the fields stay as they were.
int32_t StringBuffer_Destroy(ZQSTRINGBUFFER* sb)
{
    WriteTerminator(sb);
    return sb->length;
}

void StringBuffer_Terminate(ZQSTRINGBUFFER* sb)
{
    WriteTerminator(sb);
}

int32_t StringBuffer_Reserve(ZQSTRINGBUFFER* sb, int32_t count, int32_t* fits)
{
    if (count < 0) {
        count = 0;
    }
    // Nothing is stored and the length does not grow, though a flush may shorten it. After a
    // result of 1, appending the same count right away goes through in one pass without another
    // flush. A failed check sets overflow even if the caller then appends nothing.
    int32_t take = TakeCount(sb, count);
    if (fits) {
        *fits = take;
    }
    return take == count ? 1 : 0;
}

int32_t StringBuffer_HasOverflowed(const ZQSTRINGBUFFER* sb)
{
    return sb->overflow;
}

// ---------------------------------------------------------------------------------------------
// UTF-8

// Trailing bytes by lead byte, and what the shifted sum of a sequence of that length carries
// beyond its code point.
static const uint8_t kUtf8Trailing[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
};
// The markers of a two-byte sequence add up to (0xC0 << 6) + 0x80 = 0x3080. For C3 A9 the sum is
// 0x30C0 + 0xA9 = 0x3169, and subtracting 0x3080 leaves U+00E9. The six-byte entry relies on
// unsigned wraparound.
static const uint32_t kUtf8Offset[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                        0x03C82080u, 0xFA082080u, 0x82082080u};

int32_t StringBuffer_AppendUtf8(ZQSTRINGBUFFER* sb, const char* bytes, int32_t count, int32_t stopAtZero)
{
    if (!bytes) {
        return 0;
    }
    const uint8_t* in = reinterpret_cast<const uint8_t*>(bytes);
    int32_t pos = 0;
    // Overflow is sticky, so a buffer that already carries the flag consumes nothing.
    while (pos < count && !sb->overflow) {
        int32_t extra = kUtf8Trailing[in[pos]];
        // The cut sequence is not counted as consumed, so the caller can pass it again with the
        // bytes that follow. E2 82 with count 2 returns 0.
        if (pos + extra >= count) {
            break;  // the sequence runs past the input
        }
        uint32_t sum = 0;
        int32_t zero = 0;
        for (int32_t i = 0; i <= extra; ++i) {
            uint8_t b = in[pos + i];
            zero |= b == 0;
            sum += b;
            if (i < extra) {
                sum <<= 6;
            }
        }
        // Checked before pos advances, so the returned count leaves out the sequence with the
        // zero.
        if (stopAtZero && zero) {
            break;
        }
        pos += extra + 1;
        uint32_t code = sum - kUtf8Offset[extra];
        if (code == 0) {
            sb->AppendWideChar(0xE000);  // a zero inside wide text
        } else if (static_cast<int32_t>(code) < 0) {
            // Malformed bytes can sum to less than their offset: C0 41 gives 0x3041, below 0x3080,
            // and the difference wraps to a negative value.
            sb->AppendWideChar(u'?');
        } else if (code >= 0x10000 && code <= 0x10FFFF) {
            // Keep characters beyond the 16-bit plane whole as a surrogate pair.
            uint32_t v = code - 0x10000;
            // For U+1F600, v is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00.
            char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)),
                                static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
            // Both halves or neither: a text cut between them would end in half a character.
            if (!StringBuffer_Reserve(sb, 2, nullptr)) {
                // Takes back the advance made above, so the return value does not count a
                // character that was not stored.
                pos -= extra + 1;
                break;
            }
            sb->AppendWide(pair, 2);
        } else {
            sb->AppendWideChar(static_cast<char16_t>(code));
        }
    }
    return pos;
}

// Encodes the character at text[i]; returns the bytes written to out (at most 4) and the
// characters used in *used.
static int32_t EncodeUtf8(const char16_t* text, int32_t i, int32_t count, uint8_t* out, int32_t* used)
{
    uint32_t c = text[i];
    *used = 1;
    if (c == 0xE000) {
        out[0] = 0;
        return 1;
    }
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    // Combines a pair only when its low half lies within count. D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600, written as F0 9F 98 80.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        *used = 2;
        out[0] = static_cast<uint8_t>(0xF0 | (cp >> 18));
        out[1] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 4;
    }
    // An unpaired surrogate also ends up here and is written as three bytes of its own: D800
    // becomes ED A0 80.
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
}

int32_t StringBuffer_AppendAsUtf8(ZQSTRINGBUFFER* sb, const char16_t* text, int32_t count, int32_t keepZeros)
{
    if (!text || count < 0) {
        return 0;
    }
    int32_t i = 0;
    while (i < count) {
        uint8_t bytes[4];
        int32_t used = 1;
        int32_t n;
        if (text[i] == 0) {
            if (!keepZeros) {
                break;
            }
            bytes[0] = 0;
            n = 1;
        } else {
            n = EncodeUtf8(text, i, count, bytes, &used);
        }
        // Reserving the whole sequence first means that a full buffer ends on a complete
        // character.
        if (!StringBuffer_Reserve(sb, n, nullptr)) {
            break;
        }
        sb->AppendNarrow(reinterpret_cast<const char*>(bytes), n);
        i += used;
    }
    // A zero that ended the text counts as unwritten: three letters and a zero with count 4 return
    // 1.
    return count - i;
}

int32_t Utf8_EncodeToWriter(const char16_t* text, int32_t count, UTF8_WRITER writer, void* user)
{
    char chunk[1024];
    int32_t fill = 0;
    int32_t i = 0;
    while (text && i < count) {
        uint8_t bytes[4];
        int32_t used = 1;
        int32_t n;
        if (text[i] == 0) {
            bytes[0] = 0;
            n = 1;
        } else {
            n = EncodeUtf8(text, i, count, bytes, &used);
        }
        // A sequence is not split between two calls, so a chunk sent from here holds 1,021 to
        // 1,024 bytes. The array is then reused, so the writer must be done with the bytes when it
        // returns.
        if (fill + n > static_cast<int32_t>(sizeof(chunk))) {
            if (!writer(user, chunk, fill)) {
                return 0;
            }
            fill = 0;
        }
        std::memcpy(chunk + fill, bytes, static_cast<size_t>(n));
        fill += n;
        i += used;
    }
    // Also runs with fill 0, so an empty or null text still makes one call, with length 0.
    return writer(user, chunk, fill) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Pipes

// The base is built over `own` before the member is initialised: only its storage is used then.
ZQDEBUGMESSAGE_PIPE::ZQDEBUGMESSAGE_PIPE(uint32_t userWord) : ZQSTRINGBUFFER(own, sizeof(own), 0), user(userWord) {}

ZQDEBUGMESSAGE_PIPE::~ZQDEBUGMESSAGE_PIPE()
{
    // A flush keeps an unfinished line after the last line feed; the second one prints it.
    Flush();
    Flush();
}

void ZQDEBUGMESSAGE_PIPE::Flush()
{
    if (length <= 0) {
        return;
    }
    char* text = static_cast<char*>(buffer);
    // Without a line feed the whole text goes out; otherwise a line longer than the buffer would
    // never make room. For "abc\nde" cut is 4: "abc\n" is printed and "de" moves to the front with
    // length 2.
    int32_t cut = length;
    for (int32_t i = length - 1; i >= 0; --i) {
        if (text[i] == '\n') {
            cut = i + 1;
            break;
        }
    }
    // Print the finished lines; the terminator goes in temporarily when a partial line follows.
    char saved = 0;
    if (cut < capacity) {
        saved = text[cut];
        text[cut] = 0;
    }
    DebugOutput_Print(text, user);
    if (cut < capacity) {
        // Put back before the move, because this is the first character of the unfinished line.
        text[cut] = saved;
    }
    int32_t rest = length - cut;
    if (rest > 0) {
        // The two ranges overlap when the unfinished line is longer than the printed part, which
        // memcpy does not allow.
        std::memmove(text, text + cut, static_cast<size_t>(rest));
    }
    length = rest;
    StringBuffer_Terminate(this);
}

ZQFILEHANDLEPIPE::ZQFILEHANDLEPIPE(void* fileHandle, STRINGBUFFER_FILE_WRITE writeText, char* text, int32_t size)
    : ZQSTRINGBUFFER(own, sizeof(own), 0), handle(fileHandle), write(writeText)
{
    if (text && size > 0) {
        // The base was built over `own`; this switches to the caller's array, which has to outlive
        // the pipe because the destructor still reads it.
        StringBuffer_ResetNarrow(this, text, size, 0);
    } else {
        StringBuffer_ResetNarrow(this, own, sizeof(own), 0);
    }
    StringBuffer_Terminate(this);
}

ZQFILEHANDLEPIPE::~ZQFILEHANDLEPIPE()
{
    Flush();
}

void ZQFILEHANDLEPIPE::Flush()
{
    if (handle && write && length > 0) {
        write(handle, static_cast<const char*>(buffer), length);
    }
    // Emptied even when the handle or writer is null: the text is dropped and later appends still
    // find room.
    length = 0;
    StringBuffer_Terminate(this);
}
