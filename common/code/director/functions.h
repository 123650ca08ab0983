// The director function table: every director function id with the signature kind that says
// which arguments follow it in an instruction stream and whether its result is the
// instruction's status, and the decoding and calling of one instruction at a cursor.
//
// Each script maps the function indexes of its streams to ids through its own function table;
// an index byte below the script's limit L takes a second byte (index = a * 256 + b).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

struct DIRECTOR_SCRIPT;

enum : uint32_t {
    DIRECTOR_FUNCTION_COUNT = 472,  // ids 0 to 471; id 0 is empty
    DIRECTOR_KIND_COUNT = 64,
    DIRECTOR_KIND_INVALID = 64,     // of id 0 and ids past the table: the instruction aborts
    DIRECTOR_ARGUMENTS_MAX = 10,

    DIRECTOR_STATUS_DONE = 0,
    DIRECTOR_STATUS_WAIT = 1,
    DIRECTOR_STATUS_ABORT = 2,
};

// A position in an instruction stream, the script it belongs to and the end of the script's
// block (nothing at or past it is read).
struct DIRECTOR_CURSOR {
    const uint8_t* position;
    const DIRECTOR_SCRIPT* script;
    const uint8_t* end;
};

typedef void (*DIRECTOR_FN)();

struct DIRECTOR_FUNCTION {
    uint32_t kind;
    DIRECTOR_FN first;  // the first run of the instruction
    DIRECTOR_FN next;   // its runs after status 1; only the status kinds have one
};

// Argument types in stream order: B byte, W word, L long, R real (big-endian IEEE), T text (a
// word indexing the script's text table, passed as the string); kind 55's F is a flag byte
// followed by up to three words (w), each present when its bit 0x01, 0x02, 0x04 is set.
using DIRECTOR_BYTE = uint32_t;
using DIRECTOR_WORD = uint32_t;
using DIRECTOR_LONG = int32_t;
using DIRECTOR_REAL = float;
using DIRECTOR_TEXT = const char16_t*;

template <uint32_t K> struct DIRECTOR_KIND_SIGNATURE;

// kind, result (int32_t: the status kinds), argument codes, argument types
#define DIRECTOR_KINDS(X)                                                                                       \
    X(0, void, "T", DIRECTOR_TEXT)                                                                              \
    X(1, void, "")                                                                                              \
    X(2, void, "R", DIRECTOR_REAL)                                                                              \
    X(3, int32_t, "")                                                                                           \
    X(4, void, "B", DIRECTOR_BYTE)                                                                              \
    X(5, void, "BBBR", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_REAL)                              \
    X(6, int32_t, "R", DIRECTOR_REAL)                                                                           \
    X(7, int32_t, "RR", DIRECTOR_REAL, DIRECTOR_REAL)                                                           \
    X(8, void, "W", DIRECTOR_WORD)                                                                              \
    X(9, void, "RR", DIRECTOR_REAL, DIRECTOR_REAL)                                                              \
    X(10, void, "WW", DIRECTOR_WORD, DIRECTOR_WORD)                                                             \
    X(11, void, "TR", DIRECTOR_TEXT, DIRECTOR_REAL)                                                             \
    X(12, void, "BBR", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_REAL)                                             \
    X(13, void, "RBBBBRRRRR", DIRECTOR_REAL, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE,        \
      DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL)                                \
    X(14, void, "BBBB", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE)                             \
    X(15, void, "RBBBBRRRR", DIRECTOR_REAL, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE,         \
      DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL)                                               \
    X(16, void, "TW", DIRECTOR_TEXT, DIRECTOR_WORD)                                                             \
    X(17, void, "W", DIRECTOR_WORD)                                                                             \
    X(18, void, "TT", DIRECTOR_TEXT, DIRECTOR_TEXT)                                                             \
    X(19, void, "BR", DIRECTOR_BYTE, DIRECTOR_REAL)                                                             \
    X(20, int32_t, "TB", DIRECTOR_TEXT, DIRECTOR_BYTE)                                                          \
    X(21, void, "RB", DIRECTOR_REAL, DIRECTOR_BYTE)                                                             \
    X(22, void, "WWWB", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_BYTE)                             \
    X(23, void, "WB", DIRECTOR_WORD, DIRECTOR_BYTE)                                                             \
    X(24, void, "RRB", DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_BYTE)                                             \
    X(25, void, "BBB", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE)                                             \
    X(26, void, "BB", DIRECTOR_BYTE, DIRECTOR_BYTE)                                                             \
    X(27, void, "BRRRRB", DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL,            \
      DIRECTOR_BYTE)                                                                                            \
    X(28, void, "B", DIRECTOR_BYTE)                                                                             \
    X(29, void, "BB", DIRECTOR_BYTE, DIRECTOR_BYTE)                                                             \
    X(30, void, "BW", DIRECTOR_BYTE, DIRECTOR_WORD)                                                             \
    X(31, int32_t, "B", DIRECTOR_BYTE)                                                                          \
    X(32, int32_t, "W", DIRECTOR_WORD)                                                                          \
    X(33, void, "TB", DIRECTOR_TEXT, DIRECTOR_BYTE)                                                             \
    X(34, void, "TRB", DIRECTOR_TEXT, DIRECTOR_REAL, DIRECTOR_BYTE)                                             \
    X(35, void, "TWW", DIRECTOR_TEXT, DIRECTOR_WORD, DIRECTOR_WORD)                                             \
    X(36, int32_t, "T", DIRECTOR_TEXT)                                                                          \
    X(37, void, "WWWWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)             \
    X(38, void, "WWWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                             \
    X(39, void, "WB", DIRECTOR_WORD, DIRECTOR_BYTE)                                                             \
    X(40, void, "WTB", DIRECTOR_WORD, DIRECTOR_TEXT, DIRECTOR_BYTE)                                             \
    X(41, void, "TWW", DIRECTOR_TEXT, DIRECTOR_WORD, DIRECTOR_WORD)                                             \
    X(42, void, "WWWWWWWB", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD,          \
      DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_BYTE)                                                              \
    X(43, void, "RRR", DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL)                                             \
    X(44, void, "WW", DIRECTOR_WORD, DIRECTOR_WORD)                                                             \
    X(45, void, "WWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                                             \
    X(46, void, "WWWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                             \
    X(47, void, "WWWB", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_BYTE)                             \
    X(48, void, "LL", DIRECTOR_LONG, DIRECTOR_LONG)                                                             \
    X(49, void, "WWB", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_BYTE)                                             \
    X(50, void, "WWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                                             \
    X(51, void, "WWW", DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                                             \
    X(52, void, "BBRR", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL)                             \
    X(53, void, "BRR", DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL)                                             \
    X(54, void, "BRRR", DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_REAL)                             \
    X(55, void, "Fwww", DIRECTOR_BYTE, DIRECTOR_WORD, DIRECTOR_WORD, DIRECTOR_WORD)                             \
    X(56, void, "BRRBRR", DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL, DIRECTOR_BYTE, DIRECTOR_REAL,            \
      DIRECTOR_REAL)                                                                                            \
    X(57, void, "BBBBB", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE)             \
    X(58, void, "BBBBBB", DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE,            \
      DIRECTOR_BYTE)                                                                                            \
    X(59, int32_t, "BB", DIRECTOR_BYTE, DIRECTOR_BYTE)                                                          \
    X(60, int32_t, "BR", DIRECTOR_BYTE, DIRECTOR_REAL)                                                          \
    X(61, void, "TBRR", DIRECTOR_TEXT, DIRECTOR_BYTE, DIRECTOR_REAL, DIRECTOR_REAL)                             \
    X(62, void, "TRR", DIRECTOR_TEXT, DIRECTOR_REAL, DIRECTOR_REAL)                                             \
    X(63, void, "LBBBBR", DIRECTOR_LONG, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE, DIRECTOR_BYTE,            \
      DIRECTOR_REAL)

#define DIRECTOR_KIND_SIGNATURE_ENTRY(k, result, codes, ...)                 \
    template <> struct DIRECTOR_KIND_SIGNATURE<k> {                          \
        using Result = result;                                               \
        using Fn = result (*)(__VA_ARGS__);                                  \
        static constexpr const char* codes_ = codes;                         \
        static constexpr bool status = std::is_same_v<result, int32_t>;      \
    };
DIRECTOR_KINDS(DIRECTOR_KIND_SIGNATURE_ENTRY)
#undef DIRECTOR_KIND_SIGNATURE_ENTRY

// One id's functions, as the table's owner fills them.
struct DIRECTOR_FUNCTION_ENTRY {
    uint16_t id;
    DIRECTOR_FN first;
    DIRECTOR_FN next;
};

// The program's table, ids 0 to 471: every id starts with its kind and no functions (it decodes
// its arguments and does nothing); the league fills the ids its modules answer at start-up
// (DirectorTable_Install). Ids past the table are ignored.
void Director_InstallFunctions(const DIRECTOR_FUNCTION_ENTRY* entries, uint32_t count);

// The argument codes of a kind ("" for none), null for an invalid kind.
const char* Director_KindArguments(uint32_t kind);
// 1 for the kinds whose function result is the instruction's status.
int32_t Director_IsStatusKind(uint32_t kind);
// The signature kind of an id; DIRECTOR_KIND_INVALID for id 0 and ids past the table.
uint32_t Director_GetSignatureKind(uint32_t id);
// The table entry of an id, or null past the table.
const DIRECTOR_FUNCTION* Director_GetFunction(uint32_t id);

// The function id of the instruction at the cursor (0 at an end byte, or when the index or the
// script's function table entry cannot be read), moving the cursor past the index bytes.
uint32_t Director_ReadFunctionId(DIRECTOR_CURSOR* cursor);
// Decodes the instruction at the cursor and moves the cursor past it. With execute 1 calls its
// first (first = 1) or continue function; the status is the function's result for the status
// kinds, 0 for the others and for ids no function fills yet; 2 for an invalid kind (the cursor
// then stops after the index) or for arguments that run past the script.
int32_t Director_ExecuteInstruction(DIRECTOR_CURSOR* cursor, int32_t execute, int32_t first);
int32_t Director_RunInstruction(DIRECTOR_CURSOR* cursor, int32_t first);
int32_t Director_SkipInstruction(DIRECTOR_CURSOR* cursor);
// The bytes an instruction's arguments take at p (kind 55 reads its flag byte); -1 when they do
// not fit before end, a text index is not below textCount or the kind is invalid.
int32_t Director_ArgumentBytes(uint32_t kind, const uint8_t* p, const uint8_t* end, uint32_t textCount);
