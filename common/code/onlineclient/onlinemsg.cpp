/*
 * Builds and takes apart online payloads as plain little-endian fields, and converts text between
 * 8-bit and 16-bit units. Integer writes go through Put and integer reads through Take, while byte
 * blocks and strings copy directly; both ways rest on Room, which checks the space left and marks
 * the cursor broken when it is short. The mark is not cleared here, so a caller can run a whole
 * sequence of fields and test it once at the end. Fields carry no tags, so reads must follow the
 * order of the writes.
 */
#include "common/code/onlineclient/onlinemsg.h"

#include <cstring>

namespace {

// Room for `count` more bytes, or the cursor breaks.
template <typename CURSOR>
bool Room(CURSOR* cursor, uint32_t count)
{
    // The mark is tested first, so a small field after a failed large one fails too and cannot be
    // read from the wrong offset.
    if (cursor->broken != 0 || static_cast<uint32_t>(cursor->end - cursor->at) < count) {
        cursor->broken = 1;
        return false;
    }
    return true;
}

// Emits the low `count` bytes of the value, lowest first: 0x1234 with count 2 becomes 34 12.
// Shifting keeps the result independent of the host's byte order.
uint32_t Put(ONLINE_MSG_WRITER* cursor, uint64_t value, uint32_t count)
{
    if (!Room(cursor, count)) return 0;
    for (uint32_t i = 0; i < count; ++i) cursor->at[i] = static_cast<uint8_t>(value >> (8 * i));
    cursor->at += count;
    return count;
}

// The value is zeroed before the room check, so a failed read yields 0; ReadInt and the date and
// time readers rely on this when they store it unconditionally.
bool Take(ONLINE_MSG_READER* cursor, uint64_t* value, uint32_t count)
{
    *value = 0;
    if (!Room(cursor, count)) return false;
    for (uint32_t i = 0; i < count; ++i) *value |= static_cast<uint64_t>(cursor->at[i]) << (8 * i);
    cursor->at += count;
    return true;
}

// The units of the string at the cursor, its terminator left out; false when the payload ends
// before the terminator.
template <typename UNIT>
bool Terminated(const ONLINE_MSG_READER* cursor, uint32_t* length)
{
    // Whole units only: 5 bytes left hold two 16-bit units, and the odd byte is not looked at.
    const uint32_t units = static_cast<uint32_t>(cursor->end - cursor->at) / sizeof(UNIT);
    for (uint32_t i = 0; i < units; ++i) {
        uint32_t unit = 0;
        // Units are put together from bytes because the payload gives no alignment for 16-bit
        // access.
        for (uint32_t b = 0; b < sizeof(UNIT); ++b) unit |= static_cast<uint32_t>(cursor->at[i * sizeof(UNIT) + b]) << (8 * b);
        if (unit == 0) {
            *length = i;
            return true;
        }
    }
    return false;
}

// Leaves an empty string after a failed read; a null or zero-capacity destination is not touched.
template <typename UNIT>
void Clear(UNIT* text, uint32_t capacity)
{
    if (text != nullptr && capacity > 0) text[0] = 0;
}

// The string at the cursor, its terminator inside the payload and the destination's room.
template <typename UNIT>
bool TakeString(ONLINE_MSG_READER* cursor, uint32_t capacity, uint32_t* length)
{
    // The length excludes the terminator, so it must be strictly below the capacity: 17 units take
    // at most 16 characters. A capacity of 0 breaks the cursor.
    if (cursor->broken == 0 && Terminated<UNIT>(cursor, length) && *length < capacity) return true;
    cursor->broken = 1;
    return false;
}

}  // namespace

// A null buffer gives an empty range whatever its size, so the first field breaks the cursor
// instead of writing through null.
ONLINE_MSG_WRITER OnlineMsg_Writer(void* buffer, uint32_t size)
{
    uint8_t* start = static_cast<uint8_t*>(buffer);
    return {start, start + (start != nullptr ? size : 0), 0};
}

ONLINE_MSG_READER OnlineMsg_Reader(const void* payload, uint32_t size)
{
    const uint8_t* start = static_cast<const uint8_t*>(payload);
    return {start, start + (start != nullptr ? size : 0), 0};
}

// The casts keep the low bits, so a negative value goes out in two's complement: -1 becomes FF
// here and FF FF as 16 bits.
uint32_t OnlineMsg_WriteU8(ONLINE_MSG_WRITER* cursor, int32_t value) { return Put(cursor, static_cast<uint8_t>(value), 1); }
uint32_t OnlineMsg_WriteU16(ONLINE_MSG_WRITER* cursor, int32_t value) { return Put(cursor, static_cast<uint16_t>(value), 2); }
uint32_t OnlineMsg_WriteU32(ONLINE_MSG_WRITER* cursor, uint32_t value) { return Put(cursor, value, 4); }
uint32_t OnlineMsg_WriteU64(ONLINE_MSG_WRITER* cursor, uint64_t value) { return Put(cursor, value, 8); }

uint32_t OnlineMsg_WriteFloat(ONLINE_MSG_WRITER* cursor, float value)
{
    uint32_t bits;
    // Copies the bit pattern rather than converting the number: 1.0f goes out as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return Put(cursor, bits, 4);
}

uint32_t OnlineMsg_WriteId(ONLINE_MSG_WRITER* cursor, const ONLINE_ID* id) { return Put(cursor, id != nullptr ? *id : 0, 8); }

uint32_t OnlineMsg_WriteBytes(ONLINE_MSG_WRITER* cursor, const void* data, int32_t count)
{
    if (count < 1) return 0;
    if (!Room(cursor, static_cast<uint32_t>(count))) return 0;
    std::memcpy(cursor->at, data, static_cast<uint32_t>(count));
    cursor->at += count;
    return static_cast<uint32_t>(count);
}

uint32_t OnlineMsg_WriteWideString(ONLINE_MSG_WRITER* cursor, const char16_t* text)
{
    const uint32_t length = text != nullptr ? OnlineText_Length(text) : 0;
    // Room for the text and its terminator is checked at once, so a string that does not fit
    // leaves no partial text behind. "ab" needs 2 x (2 + 1) = 6 bytes.
    if (!Room(cursor, 2 * (length + 1))) return 0;
    for (uint32_t i = 0; i < length; ++i) Put(cursor, text[i], 2);
    return 2 * length + Put(cursor, 0, 2);
}

uint32_t OnlineMsg_WriteString(ONLINE_MSG_WRITER* cursor, const char* text)
{
    const uint32_t length = text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
    if (!Room(cursor, length + 1)) return 0;
    // A null text has length 0 and must not reach memcpy; the terminator is still written below.
    if (length > 0) std::memcpy(cursor->at, text, length);
    cursor->at += length;
    return length + Put(cursor, 0, 1);
}

uint32_t OnlineMsg_WriteDate(ONLINE_MSG_WRITER* cursor, const ONLINE_DATE* date)
{
    // Checking all 4 bytes first makes the date go out whole or not at all.
    if (!Room(cursor, 4)) return 0;
    return Put(cursor, date->year, 2) + Put(cursor, date->month, 1) + Put(cursor, date->day, 1);
}

uint32_t OnlineMsg_WriteTime(ONLINE_MSG_WRITER* cursor, const ONLINE_TIME* time)
{
    if (!Room(cursor, 4)) return 0;
    return Put(cursor, time->hour, 1) + Put(cursor, time->minute, 1) + Put(cursor, time->second, 1) +
           Put(cursor, time->fourth, 1);
}

uint32_t OnlineMsg_WriteDateTime(ONLINE_MSG_WRITER* cursor, const ONLINE_DATE* date, const ONLINE_TIME* time)
{
    // The two halves check their own room as well, but only this test keeps a date from being
    // written without its time.
    if (!Room(cursor, 8)) return 0;
    return OnlineMsg_WriteDate(cursor, date) + OnlineMsg_WriteTime(cursor, time);
}

namespace {

template <typename T>
uint32_t ReadInt(ONLINE_MSG_READER* cursor, T* value)
{
    uint64_t v;
    // The size of the destination type decides how many bytes are taken, so the pointer type
    // passed by a wrapper sets the field's width.
    const bool ok = Take(cursor, &v, sizeof(T));
    *value = static_cast<T>(v);
    return ok ? sizeof(T) : 0;
}

}  // namespace

uint32_t OnlineMsg_ReadU8(ONLINE_MSG_READER* cursor, uint8_t* value) { return ReadInt(cursor, value); }
uint32_t OnlineMsg_ReadU16(ONLINE_MSG_READER* cursor, uint16_t* value) { return ReadInt(cursor, value); }
uint32_t OnlineMsg_ReadU32(ONLINE_MSG_READER* cursor, uint32_t* value) { return ReadInt(cursor, value); }

// Takes the field as an integer and copies its bits out, so the destination needs no particular
// type or alignment. It must have 4 writable bytes even on failure, when they are zeroed.
uint32_t OnlineMsg_Read4(ONLINE_MSG_READER* cursor, void* value)
{
    uint32_t v;
    const uint32_t read = OnlineMsg_ReadU32(cursor, &v);
    std::memcpy(value, &v, sizeof v);
    return read;
}

uint32_t OnlineMsg_ReadU64(ONLINE_MSG_READER* cursor, uint64_t* value) { return Take(cursor, value, 8) ? 8 : 0; }
uint32_t OnlineMsg_ReadId(ONLINE_MSG_READER* cursor, ONLINE_ID* id) { return OnlineMsg_ReadU64(cursor, id); }

uint32_t OnlineMsg_ReadBytes(ONLINE_MSG_READER* cursor, void* data, int32_t count)
{
    // A count below 1 leaves both the destination and the cursor as they were; it does not count
    // as a broken field.
    if (count < 1) return 0;
    if (!Room(cursor, static_cast<uint32_t>(count))) {
        std::memset(data, 0, static_cast<uint32_t>(count));
        return 0;
    }
    std::memcpy(data, cursor->at, static_cast<uint32_t>(count));
    cursor->at += count;
    return static_cast<uint32_t>(count);
}

uint32_t OnlineMsg_ReadWideString(ONLINE_MSG_READER* cursor, char16_t* text, uint32_t capacity)
{
    uint32_t length = 0;
    if (!TakeString<char16_t>(cursor, capacity, &length)) {
        Clear(text, capacity);
        return 0;
    }
    // The loop runs to `length` inclusive, which copies the terminator as well.
    for (uint32_t i = 0; i <= length; ++i) text[i] = static_cast<char16_t>(cursor->at[2 * i] | cursor->at[2 * i + 1] << 8);
    cursor->at += 2 * (length + 1);
    return 2 * (length + 1);
}

uint32_t OnlineMsg_ReadString(ONLINE_MSG_READER* cursor, char* text, uint32_t capacity)
{
    uint32_t length = 0;
    if (!TakeString<char>(cursor, capacity, &length)) {
        Clear(text, capacity);
        return 0;
    }
    std::memcpy(text, cursor->at, length + 1);
    cursor->at += length + 1;
    return length + 1;
}

// Capacity counts 16-bit units while the payload holds single bytes. For "abc" the cursor moves 4
// bytes and the result is 8.
uint32_t OnlineMsg_ReadStringAsWide(ONLINE_MSG_READER* cursor, char16_t* text, uint32_t capacity)
{
    uint32_t length = 0;
    if (!TakeString<char>(cursor, capacity, &length)) {
        Clear(text, capacity);
        return 0;
    }
    for (uint32_t i = 0; i <= length; ++i)
        text[i] = static_cast<char16_t>(static_cast<int16_t>(static_cast<int8_t>(cursor->at[i])));
    cursor->at += length + 1;
    return 2 * (length + 1);
}

// Unpacks one 4-byte value: E8 07 03 0F gives year 0x07E8 = 2024, month 3, day 15. On failure all
// fields are 0, and month 0 is no valid month.
uint32_t OnlineMsg_ReadDate(ONLINE_MSG_READER* cursor, ONLINE_DATE* date)
{
    uint64_t v;
    const bool ok = Take(cursor, &v, 4);
    date->year = static_cast<uint16_t>(v);
    date->month = static_cast<uint8_t>(v >> 16);
    date->day = static_cast<uint8_t>(v >> 24);
    return ok ? 4 : 0;
}

uint32_t OnlineMsg_ReadTime(ONLINE_MSG_READER* cursor, ONLINE_TIME* time)
{
    uint64_t v;
    const bool ok = Take(cursor, &v, 4);
    time->hour = static_cast<uint8_t>(v);
    time->minute = static_cast<uint8_t>(v >> 8);
    time->second = static_cast<uint8_t>(v >> 16);
    time->fourth = static_cast<uint8_t>(v >> 24);
    return ok ? 4 : 0;
}

uint32_t OnlineMsg_ReadDateTime(ONLINE_MSG_READER* cursor, ONLINE_DATE* date, ONLINE_TIME* time)
{
    // A separate statement fixes the order: the date's 4 bytes are taken before the time's.
    const uint32_t read = OnlineMsg_ReadDate(cursor, date);
    return read + OnlineMsg_ReadTime(cursor, time);
}

void OnlineText_WideToNarrow(char* destination, const char16_t* source)
{
    // Only the low byte of each unit survives, so 0x0141 becomes 0x41. The assignment that stores
    // the terminator also ends the loop.
    while ((*destination++ = static_cast<char>(*source++ & 0xFF)) != 0) {
    }
}

const char16_t* OnlineText_WideToNarrowBounded(char* destination, const char16_t* source, uint32_t n)
{
    // With n = 0 there is no room even for the terminator, so nothing is written.
    if (n == 0) return source;
    // Stops one short of n to leave room for the terminator: n = 4 copies at most 3 characters.
    // The returned source points at its terminator if all of it was copied, else at the first
    // character left over.
    for (uint32_t i = 0; i + 1 < n && *source != 0; ++i) *destination++ = static_cast<char>(*source++ & 0xFF);
    *destination = 0;
    return source;
}

void OnlineText_NarrowToWide(char16_t* destination, const char* source)
{
    // The step through uint8_t prevents sign extension where char is signed.
    while ((*destination++ = static_cast<char16_t>(static_cast<uint8_t>(*source++))) != 0) {
    }
}

const char* OnlineText_NarrowToWideBounded(char16_t* destination, const char* source, uint32_t n)
{
    if (n == 0) return source;
    for (uint32_t i = 0; i + 1 < n && *source != 0; ++i) *destination++ = static_cast<char16_t>(static_cast<uint8_t>(*source++));
    *destination = 0;
    return source;
}

// Counts units, not bytes, without the terminator; the text must not be null.
uint32_t OnlineText_Length(const char16_t* text)
{
    uint32_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// Unbounded: the destination must hold the text and its terminator, and the two must not overlap.
void OnlineText_Copy(char* destination, const char* source) { std::strcpy(destination, source); }
