// The fields of online payloads: a plain little-endian sequence with no tags, counts or padding,
// the order agreed per message type. A message is built with the writers from the start of a
// buffer and taken apart with the readers from the payload's start. Every write is bounded by
// its buffer and every read by its payload and its destination: a field that does not fit
// breaks the cursor (it takes nothing from then on), and the caller drops the message.
#pragma once

#include <cstdint>

typedef uint64_t ONLINE_ID;  // users, leagues, teams and requests

struct ONLINE_DATE {
    uint16_t year;
    uint8_t month;  // 1..12
    uint8_t day;    // 1..31
};

struct ONLINE_TIME {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t fourth;
};

struct ONLINE_MSG_WRITER {
    uint8_t* at;
    uint8_t* end;
    int32_t broken;
};

struct ONLINE_MSG_READER {
    const uint8_t* at;
    const uint8_t* end;
    int32_t broken;
};

ONLINE_MSG_WRITER OnlineMsg_Writer(void* buffer, uint32_t size);
ONLINE_MSG_READER OnlineMsg_Reader(const void* payload, uint32_t size);

// Writers: the bytes written (0 once the cursor is broken).
uint32_t OnlineMsg_WriteU8(ONLINE_MSG_WRITER* cursor, int32_t value);
uint32_t OnlineMsg_WriteU16(ONLINE_MSG_WRITER* cursor, int32_t value);
uint32_t OnlineMsg_WriteU32(ONLINE_MSG_WRITER* cursor, uint32_t value);
uint32_t OnlineMsg_WriteFloat(ONLINE_MSG_WRITER* cursor, float value);
uint32_t OnlineMsg_WriteU64(ONLINE_MSG_WRITER* cursor, uint64_t value);
// A null id writes 8 zero bytes.
uint32_t OnlineMsg_WriteId(ONLINE_MSG_WRITER* cursor, const ONLINE_ID* id);
// Nothing, and 0, when count < 1.
uint32_t OnlineMsg_WriteBytes(ONLINE_MSG_WRITER* cursor, const void* data, int32_t count);
// Up to and including the terminator; a null string writes the terminator alone.
uint32_t OnlineMsg_WriteWideString(ONLINE_MSG_WRITER* cursor, const char16_t* text);
uint32_t OnlineMsg_WriteString(ONLINE_MSG_WRITER* cursor, const char* text);
uint32_t OnlineMsg_WriteDate(ONLINE_MSG_WRITER* cursor, const ONLINE_DATE* date);
uint32_t OnlineMsg_WriteTime(ONLINE_MSG_WRITER* cursor, const ONLINE_TIME* time);
uint32_t OnlineMsg_WriteDateTime(ONLINE_MSG_WRITER* cursor, const ONLINE_DATE* date, const ONLINE_TIME* time);

// Readers: the bytes read (0 once the cursor is broken, the destination then cleared).
uint32_t OnlineMsg_ReadU8(ONLINE_MSG_READER* cursor, uint8_t* value);
uint32_t OnlineMsg_ReadU16(ONLINE_MSG_READER* cursor, uint16_t* value);
uint32_t OnlineMsg_ReadU32(ONLINE_MSG_READER* cursor, uint32_t* value);
uint32_t OnlineMsg_Read4(ONLINE_MSG_READER* cursor, void* value);  // any 4-byte value, a float's too
uint32_t OnlineMsg_ReadU64(ONLINE_MSG_READER* cursor, uint64_t* value);
uint32_t OnlineMsg_ReadId(ONLINE_MSG_READER* cursor, ONLINE_ID* id);
uint32_t OnlineMsg_ReadBytes(ONLINE_MSG_READER* cursor, void* data, int32_t count);
// Strings are read up to and including their terminator, which must lie inside the payload, into
// a destination of `capacity` units that must hold them whole.
uint32_t OnlineMsg_ReadWideString(ONLINE_MSG_READER* cursor, char16_t* text, uint32_t capacity);
uint32_t OnlineMsg_ReadString(ONLINE_MSG_READER* cursor, char* text, uint32_t capacity);
// A narrow string widened with each byte taken as signed (0xE9 becomes 0xFFE9), as the peers
// write them; returns the bytes written, 2 x (length + 1), while the cursor moves length + 1.
uint32_t OnlineMsg_ReadStringAsWide(ONLINE_MSG_READER* cursor, char16_t* text, uint32_t capacity);
uint32_t OnlineMsg_ReadDate(ONLINE_MSG_READER* cursor, ONLINE_DATE* date);
uint32_t OnlineMsg_ReadTime(ONLINE_MSG_READER* cursor, ONLINE_TIME* time);
uint32_t OnlineMsg_ReadDateTime(ONLINE_MSG_READER* cursor, ONLINE_DATE* date, ONLINE_TIME* time);

// Text between the client's narrow strings and the game's 16-bit ones. The plain forms trust the
// destination to hold the whole text; the bounded forms write at most n - 1 characters, always
// terminate, and return the source position reached.
void OnlineText_WideToNarrow(char* destination, const char16_t* source);
const char16_t* OnlineText_WideToNarrowBounded(char* destination, const char16_t* source, uint32_t n);
// Widened without sign (0xE9 becomes 0x00E9).
void OnlineText_NarrowToWide(char16_t* destination, const char* source);
const char* OnlineText_NarrowToWideBounded(char16_t* destination, const char* source, uint32_t n);
uint32_t OnlineText_Length(const char16_t* text);
void OnlineText_Copy(char* destination, const char* source);
