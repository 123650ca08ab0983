// Bounded text builders over a caller's character array, wide (UTF-16) or narrow (8-bit).
// All formatted output goes through a ZQSTRINGBUFFER; derived kinds turn it into a stream by
// sending the text on whenever an append does not fit.
#pragma once

#include <cstdint>

// The largest capacity a buffer accepts; larger values are lowered to it.
constexpr int32_t STRINGBUFFER_MAX_CAPACITY = 0x3FFFFFFF;

class ZQSTRINGBUFFER {
public:
    // StringBuffer_InitWide / StringBuffer_InitNarrow: the buffer is never owned. A terminator is
    // written at `length` when it lies inside the buffer.
    ZQSTRINGBUFFER(char16_t* buffer, int32_t capacity, int32_t length = 0);
    ZQSTRINGBUFFER(char* buffer, int32_t capacity, int32_t length = 0);
    // StringBuffer_Construct: no area, narrow, every field 0.
    ZQSTRINGBUFFER();
    ZQSTRINGBUFFER(const ZQSTRINGBUFFER&) = delete;
    ZQSTRINGBUFFER& operator=(const ZQSTRINGBUFFER&) = delete;
    virtual ~ZQSTRINGBUFFER();

    virtual void Flush();
    virtual void Clear();
    virtual char* GetNarrow();      // null for a wide buffer
    virtual char16_t* GetWide();    // null for a narrow buffer
    virtual void AppendNarrow(const char* text, int32_t count);
    virtual void AppendWide(const char16_t* text, int32_t count);
    virtual void AppendBuffer(const ZQSTRINGBUFFER* other);
    virtual void AppendBuffer2(const ZQSTRINGBUFFER* other);  // the same as AppendBuffer
    virtual void AppendNarrowString(const char* text);
    virtual void AppendWideString(const char16_t* text);
    virtual void AppendNarrowChar(char c);
    virtual void AppendWideChar(char16_t c);

    uint8_t wide;      // 1: 16-bit characters
    uint8_t overflow;  // 1 once an append stored less than all of its text
    int32_t capacity;  // characters, terminator included; 0 without a buffer
    int32_t length;    // characters stored, terminator not counted
    void* buffer;
};

// ---- The append operations as plain functions; each goes through the buffer's own slot and
// returns the buffer.
ZQSTRINGBUFFER* StringBuffer_AppendBuffer(ZQSTRINGBUFFER* sb, const ZQSTRINGBUFFER* other);
ZQSTRINGBUFFER* StringBuffer_AppendBuffer2(ZQSTRINGBUFFER* sb, const ZQSTRINGBUFFER* other);
ZQSTRINGBUFFER* StringBuffer_AppendNarrowString(ZQSTRINGBUFFER* sb, const char* text);
ZQSTRINGBUFFER* StringBuffer_AppendWideString(ZQSTRINGBUFFER* sb, const char16_t* text);
ZQSTRINGBUFFER* StringBuffer_AppendNarrowChar(ZQSTRINGBUFFER* sb, char c);
ZQSTRINGBUFFER* StringBuffer_AppendWideChar(ZQSTRINGBUFFER* sb, char16_t c);

// Every field back to 0 (no area, narrow); Init: a wide buffer without area.
void StringBuffer_Construct(ZQSTRINGBUFFER* sb);
void StringBuffer_Init(ZQSTRINGBUFFER* sb);
// A wide buffer over `area`. A negative length is measured from the area's characters, at most
// capacity - 1 of them; the terminator is written at the length when it is below the capacity.
void StringBuffer_Set(ZQSTRINGBUFFER* sb, char16_t* area, int32_t capacity, int32_t length);
// dst cleared, then src appended through dst's AppendBuffer. Copy returns null when dst is src
// (nothing is done) and dst otherwise; AssignCopy always returns dst.
ZQSTRINGBUFFER* StringBuffer_Copy(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src);
ZQSTRINGBUFFER* StringBuffer_AssignCopy(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src);
// dst becomes a buffer without area, then takes src's text as a copy does: only a kind whose
// flush makes room keeps any of it.
void StringBuffer_CopyConstruct(ZQSTRINGBUFFER* dst, const ZQSTRINGBUFFER* src);
// Text entry. InsertChar puts ch at `position` (characters from there move one place right);
// -1, any other negative position or one at or past the end appends. A buffer with no room for
// one more character is left as it is. Returns the buffer.
ZQSTRINGBUFFER* StringBuffer_InsertChar(ZQSTRINGBUFFER* sb, char16_t ch, int32_t position);
// `count` characters (-1: up to the terminator) at `position` one by one, or appended with -1;
// stops at a terminator in the text.
ZQSTRINGBUFFER* StringBuffer_InsertText(ZQSTRINGBUFFER* sb, const char16_t* text, int32_t position, int32_t count);
// Removes the character at `position` (the rest moves one place left), or the last one with -1.
// An empty buffer, or a position past the text, is left as it is.
ZQSTRINGBUFFER* StringBuffer_DeleteChar(ZQSTRINGBUFFER* sb, int32_t position);
uint8_t StringBuffer_IsWide(const ZQSTRINGBUFFER* sb);
void* StringBuffer_GetArea(const ZQSTRINGBUFFER* sb);

// Prints `count` 4x4 matrices (16 floats each, row by row) to the debugger as a source-like table.
void Debug_DumpMatrices(int32_t count, const float* matrices);

// Re-point an existing buffer; no terminator is written.
void StringBuffer_ResetWide(ZQSTRINGBUFFER* sb, char16_t* buffer, int32_t capacity, int32_t length);
void StringBuffer_ResetNarrow(ZQSTRINGBUFFER* sb, char* buffer, int32_t capacity, int32_t length);
void StringBuffer_ResetWideKeepLength(ZQSTRINGBUFFER* sb, char16_t* buffer, int32_t capacity);
void StringBuffer_ResetNarrowKeepLength(ZQSTRINGBUFFER* sb, char* buffer, int32_t capacity);

// Writes the terminator at `length` (when capacity >= 1) and returns the length; every kind's
// destructor ends with it.
int32_t StringBuffer_Destroy(ZQSTRINGBUFFER* sb);
void StringBuffer_Terminate(ZQSTRINGBUFFER* sb);
// 1 when `count` more characters and a terminator fit (after one Flush if needed); otherwise
// sets overflow, stores in `fits` (optional) how many do fit and returns 0.
int32_t StringBuffer_Reserve(ZQSTRINGBUFFER* sb, int32_t count, int32_t* fits);
int32_t StringBuffer_HasOverflowed(const ZQSTRINGBUFFER* sb);

// UTF-8 into a buffer; returns the bytes consumed. Code points above U+FFFF become surrogate
// pairs; a zero byte (or an overlong zero) becomes U+E000 unless `stopAtZero` ends the text.
int32_t StringBuffer_AppendUtf8(ZQSTRINGBUFFER* sb, const char* bytes, int32_t count, int32_t stopAtZero);
// UTF-16 text as UTF-8 bytes into a (narrow) buffer; returns the characters left unwritten.
// U+E000 is written as a zero byte; a zero character ends the text unless `keepZeros`.
int32_t StringBuffer_AppendAsUtf8(ZQSTRINGBUFFER* sb, const char16_t* text, int32_t count, int32_t keepZeros);
// The same encoding in 1,024-byte chunks handed to `writer` (which returns 0 on failure).
typedef int32_t (*UTF8_WRITER)(void* user, const char* bytes, int32_t length);
int32_t Utf8_EncodeToWriter(const char16_t* text, int32_t count, UTF8_WRITER writer, void* user);

// Narrow buffer whose flush sends every finished line to the debugger output and keeps the
// unfinished one.
class ZQDEBUGMESSAGE_PIPE : public ZQSTRINGBUFFER {
public:
    explicit ZQDEBUGMESSAGE_PIPE(uint32_t user = 0);  // DebugPipe_Construct
    ~ZQDEBUGMESSAGE_PIPE() override;                 // flushes first
    void Flush() override;

    char own[1024];
    uint32_t user;
};

// Narrow buffer whose flush hands its text to a file writer and clears. The file system reaches
// it through `write` (the handle's write at its current position); a null handle writes nothing.
typedef void (*STRINGBUFFER_FILE_WRITE)(void* handle, const char* text, int32_t length);
class ZQFILEHANDLEPIPE : public ZQSTRINGBUFFER {
public:
    // FilePipe_Construct: `buffer` is used when non-null with a positive size, else the own one.
    ZQFILEHANDLEPIPE(void* handle, STRINGBUFFER_FILE_WRITE write, char* buffer = nullptr, int32_t size = 0);
    ~ZQFILEHANDLEPIPE() override;  // writes what is left
    void Flush() override;

    char own[512];
    void* handle;
    STRINGBUFFER_FILE_WRITE write;
};
