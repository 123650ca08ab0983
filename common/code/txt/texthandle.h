// Text handles: every text the game shows travels as one 32-bit TEXT_HANDLE - empty, a static
// text id (bit 0 set), or the head of a chain of pooled nodes that build the text when it is
// resolved (literal characters, database texts, nested texts, typed arguments). Reference counts
// are deep: a reference to a chain's head is a reference to the whole chain.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/format.h"

class ZQHEAPINTERFACE;

// The handle's word: 0 is the empty text. A handle is empty until something is made into it, so
// a handle declared and never assigned is safe to assign, format into, resolve or release.
struct TEXT_HANDLE {
    uint32_t word = 0;
    constexpr TEXT_HANDLE() = default;
    constexpr TEXT_HANDLE(uint32_t value) : word(value) {}
    constexpr operator uint32_t() const { return word; }
};
static_assert(sizeof(TEXT_HANDLE) == 4);

enum : uint8_t {
    TEXT_NODE_NONE = 0,
    TEXT_NODE_EMPTY = 1,
    TEXT_NODE_NESTED = 2,
    TEXT_NODE_ID = 3,
    TEXT_NODE_LITERAL = 4,
    TEXT_NODE_FLOAT = 5,
    TEXT_NODE_DOUBLE = 6,
    TEXT_NODE_INT = 7,
    TEXT_NODE_UINT = 8,
    TEXT_NODE_INT2 = 9,
    TEXT_NODE_UINT2 = 10,
    TEXT_NODE_VECU = 11,
    TEXT_NODE_VECI = 12,
    TEXT_NODE_TIME2 = 13,
    TEXT_NODE_TIME = 14,
    TEXT_NODE_END = 15,
    TEXT_NODE_ID2 = 16,
    TEXT_NODE_KIND_COUNT = 17,
};

struct TEXT_NODE {
    TEXT_NODE* next;
    uint32_t payload;  // characters, nested head, text id or the argument's value, by kind
    uint8_t kind;
    uint8_t refs;   // paths that reach the node; 255 pins it for good (never freed)
    int16_t extra;  // a literal's length (0 or less: to its terminator); bits 32-47 of a time
};
static_assert(sizeof(TEXT_NODE) == 12);
static_assert(offsetof(TEXT_NODE, payload) == 4);
static_assert(offsetof(TEXT_NODE, kind) == 8);
static_assert(offsetof(TEXT_NODE, refs) == 9);
static_assert(offsetof(TEXT_NODE, extra) == 10);

enum : uint32_t {
    TEXT_POOL_NODES = 16384,
    TEXT_SCRATCH_SLOTS = 8,
    TEXT_SCRATCH_CHARS = 512,
    TEXT_ARG_LISTS = 32,
    TEXT_ARG_LIST_ENTRIES = 14,
};

// Appends one node for the argument at the end of the chain being built; 0 on failure.
typedef int32_t (*TEXT_MARSHAL)(TEXT_NODE* head, const void* value);

struct TEXT_ARG {
    const void* value;
    TEXT_MARSHAL marshal;
};
static_assert(sizeof(TEXT_ARG) == 8);

struct TEXT_ARGS {
    uint32_t reserved;
    int32_t count;
};
static_assert(sizeof(TEXT_ARGS) == 8);

template <int32_t N>
struct TEXT_ARGLIST {
    TEXT_ARGS head;
    TEXT_ARG entries[N];
    operator TEXT_ARGS*() { return &head; }
};
static_assert(offsetof(TEXT_ARGLIST<1>, entries) == sizeof(TEXT_ARGS));

inline TEXT_ARG* TextArgs_Entries(TEXT_ARGS* args)
{
    return reinterpret_cast<TEXT_ARG*>(reinterpret_cast<char*>(args) + sizeof(TEXT_ARGS));
}

// ---- Pool ----
void TextPool_Init(uint32_t count, ZQHEAPINTERFACE* heap);
void TextPool_Shutdown();
// Nodes free in the pool (0 without a pool).
uint32_t TextPool_FreeCount();
TEXT_NODE* TextNode_Alloc();
void TextNode_Release(TEXT_NODE* node);
void TextNode_ReleaseChildren(TEXT_NODE* node);
void TextNode_AddRef(TEXT_NODE* node);
void TextNode_Delete(TEXT_NODE* node, int32_t free);
void TextNode_Init(TEXT_NODE* node, uint8_t kind, uint32_t payload, int16_t extra);
void TextNode_InitDefault(TEXT_NODE* node);
// The deep drop of one reference to a chain.
void TextNode_ReleaseDeep(TEXT_NODE* node);

// ---- Handles ----
void TextHandle_Release(TEXT_HANDLE* handle);
TEXT_HANDLE* TextHandle_Assign(TEXT_HANDLE* dst, const TEXT_HANDLE* src, int32_t releaseOld);
TEXT_HANDLE* TextHandle_MakeFromString(TEXT_HANDLE* out, const char16_t* chars, int32_t length);
TEXT_HANDLE* TextHandle_InitFromString(TEXT_HANDLE* out, const char16_t* chars, int32_t length);
// A whole number in decimal digits, a minus sign before a negative one.
TEXT_HANDLE* TextHandle_MakeFromNumber(TEXT_HANDLE* out, int32_t value);
TEXT_HANDLE* TextHandle_MakeFormatted(TEXT_HANDLE* out, const TEXT_HANDLE* source, TEXT_ARGS* args);
TEXT_HANDLE* TextHandle_AssignFormatted(TEXT_HANDLE* dst, const TEXT_HANDLE* source, TEXT_ARGS* args);
void TextHandle_SetStaticId(TEXT_HANDLE* handle, uint32_t id);
TEXT_NODE* TextHandle_GetNode(const TEXT_HANDLE* handle);
uint32_t TextHandle_GetStaticId(const TEXT_HANDLE* handle);
void TextHandle_Resolve(const TEXT_HANDLE* handle, ZQSTRINGBUFFER* buffer);
void StringBuffer_AssignTextHandle(ZQSTRINGBUFFER* buffer, const TEXT_HANDLE* handle);
TEXT_HANDLE* StringBuffer_SubText(ZQSTRINGBUFFER* buffer, TEXT_HANDLE* out, int32_t start, int32_t count,
                                  int32_t masked);
void TextNode_Resolve(TEXT_NODE* head, ZQSTRINGBUFFER* buffer);

// ---- Packed form: 8-byte records {payload, kind, literal length + 1, extra}, 4-byte aligned ----
struct TEXT_UNPACK_LIMITS {
    int32_t bytesLeft;   // of the packed bytes
    char16_t* storage;   // literal characters are copied here when set, else used in place
    int32_t storageLeft; // characters
};
// Bytes written (0 for an empty handle); a record that does not fit is left out.
int32_t TextHandle_Pack(const TEXT_HANDLE* handle, uint8_t* bytes, int32_t size);
// Bytes read; dst is released first. Literal characters used in place must outlive dst.
int32_t TextHandle_Unpack(TEXT_HANDLE* dst, const uint8_t* bytes, TEXT_UNPACK_LIMITS* limits);

// ---- Case ----
char16_t Text_ToUpperChar(char16_t ch);
char16_t Text_ToLowerChar(char16_t ch);
void Text_MakeUpperSkippingTokens(char16_t* dst, const char16_t* src);
void Text_MakeLowerSkippingTokens(char16_t* dst, const char16_t* src);
// One position of the marker scan: converts what follows a marker at q; flips the flag on a bar.
// Returns 1 when a marker was taken out.
int32_t Text_ApplyUpperMarker(char16_t* q, int32_t* flag);
int32_t Text_ApplyLowerMarker(char16_t* q, int32_t* flag);
// The whole scan over a resolved buffer.
void Text_ApplyCaseMarkers(ZQSTRINGBUFFER* buffer);

// ---- Marshal operations ----
int32_t TextArg_Handle(TEXT_NODE* head, const void* value);
int32_t TextArg_HandlePtr(TEXT_NODE* head, const void* value);
int32_t TextArg_StringBuffer(TEXT_NODE* head, const void* value);
int32_t TextArg_Node(TEXT_NODE* head, const void* value);
int32_t TextArg_Float(TEXT_NODE* head, const void* value);
int32_t TextArg_Double(TEXT_NODE* head, const void* value);
int32_t TextArg_Int(TEXT_NODE* head, const void* value);
int32_t TextArg_UInt(TEXT_NODE* head, const void* value);
int32_t TextArg_Int2(TEXT_NODE* head, const void* value);
int32_t TextArg_UInt2(TEXT_NODE* head, const void* value);
int32_t TextArg_Vector128U(TEXT_NODE* head, const void* value);
int32_t TextArg_Vector128I(TEXT_NODE* head, const void* value);
int32_t TextArg_Time(TEXT_NODE* head, const void* value);

// ---- Formatting operations (by kind, given to the engine formatter) ----
void TextFmt_Empty(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Nested(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Id(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_String(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Float(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Double(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Int(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_UInt(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_Time(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

// Argument entries for building formats: TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&id), TextArg(&n)}}.
// A uint32_t is a TEXT_HANDLE here; unsigned numbers take {&v, TextArg_UInt}.
inline TEXT_ARG TextArg(const TEXT_HANDLE* h) { return {h, TextArg_Handle}; }
inline TEXT_ARG TextArg(const int32_t* v) { return {v, TextArg_Int}; }
inline TEXT_ARG TextArg(const float* v) { return {v, TextArg_Float}; }
inline TEXT_ARG TextArg(const double* v) { return {v, TextArg_Double}; }
inline TEXT_ARG TextArg(const ZQSTRINGBUFFER* const* v) { return {v, TextArg_StringBuffer}; }

// A static text id's format filled with one or two whole numbers or one text (the text keeps its
// own reference).
TEXT_HANDLE TextId_FormatInt(uint32_t id, int32_t value);
TEXT_HANDLE TextId_FormatInts(uint32_t id, int32_t a, int32_t b);
TEXT_HANDLE TextId_FormatText(uint32_t id, TEXT_HANDLE text);
