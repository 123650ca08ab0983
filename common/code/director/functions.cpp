/*
 * Decodes one script instruction at a time and calls the game function it names. An instruction is
 * a function index, mapped to an id by the script's own table, followed by arguments laid out as
 * the id's kind dictates. The kind's code string drives the decoding, and an invoker generated for
 * that kind turns the decoded cells into a typed call. The function pointers sit in one global
 * table that starts empty and is filled through Director_InstallFunctions; until then instructions
 * decode and report done without effect. Running and skipping share the same decoder, so both move
 * the cursor alike.
 */
#include "common/code/director/functions.h"

#include <array>
#include <cstring>

#include "common/code/director/director.h"
#include "common/code/director/director_local.h"
#include "common/code/director/functionkinds.h"

namespace {

constexpr const std::array<uint8_t, DIRECTOR_FUNCTION_COUNT>& kKinds = DIRECTOR_ID_KINDS;

// One letter per parameter: B byte, F flag byte, W word, w word present only if its flag bit is
// set, L 32-bit integer, R float, T text index.
constexpr const char* kKindCodes[DIRECTOR_KIND_COUNT] = {
#define DIRECTOR_KIND_CODES_ENTRY(k, result, codes, ...) codes,
    DIRECTOR_KINDS(DIRECTOR_KIND_CODES_ENTRY)
#undef DIRECTOR_KIND_CODES_ENTRY
};
// True for kinds whose function returns a status that the caller must see; the result of the
// others is dropped.
constexpr bool kKindStatus[DIRECTOR_KIND_COUNT] = {
#define DIRECTOR_KIND_STATUS_ENTRY(k, result, codes, ...) DIRECTOR_KIND_SIGNATURE<k>::status,
    DIRECTOR_KINDS(DIRECTOR_KIND_STATUS_ENTRY)
#undef DIRECTOR_KIND_STATUS_ENTRY
};

constexpr uint32_t Length(const char* s)
{
    uint32_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}
// Reads the parameter count from the pointer's type alone, so a null pointer will do.
template <typename R, typename... A> constexpr uint32_t Arity(R (*)(A...)) { return sizeof...(A); }
// Stops the build when a kind's letters and its signature differ in number, since the decoder
// fills one cell per letter and the invoker reads one per parameter.
#define DIRECTOR_KIND_ARITY_CHECK(k, result, codes, ...)                                                        \
    static_assert(Arity(static_cast<DIRECTOR_KIND_SIGNATURE<k>::Fn>(nullptr)) == Length(codes), "kind " #k);
DIRECTOR_KINDS(DIRECTOR_KIND_ARITY_CHECK)
#undef DIRECTOR_KIND_ARITY_CHECK

// The ids with a continue function are exactly those of the status kinds.
constexpr uint16_t kContinueIds[] = {10,  28,  30,  31,  44,  83,  89,  92,  99,  103, 132, 134,
                                     135, 161, 163, 164, 167, 168, 169, 170, 172, 173, 187, 188,
                                     210, 211, 212, 231, 269, 301, 308, 316, 440, 441, 451, 455};
// Compares in both directions. The loop catches an id whose kind disagrees with the list; the
// final count catches list entries that are repeated, 0 or out of range, since those match no
// further id.
constexpr bool ContinueIdsAreTheStatusKinds()
{
    uint32_t listed = 0;
    for (uint32_t id = 1; id < DIRECTOR_FUNCTION_COUNT; ++id) {
        bool inList = false;
        for (uint16_t c : kContinueIds) inList = inList || c == id;
        if (inList != kKindStatus[kKinds[id]]) return false;
        listed += inList ? 1 : 0;
    }
    return listed == sizeof(kContinueIds) / sizeof(kContinueIds[0]);
}
static_assert(ContinueIdsAreTheStatusKinds());


// Every id with its kind and no functions: it decodes its arguments and does nothing until the
// table's owner fills it.
constexpr std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> EmptyTable()
{
    std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> table{};
    for (uint32_t id = 0; id < DIRECTOR_FUNCTION_COUNT; ++id) table[id] = DIRECTOR_FUNCTION{kKinds[id], nullptr, nullptr};
    return table;
}
// Built at compile time, so it already holds its kinds before any start-up code runs.
constinit std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> g_table = EmptyTable();

// One decoded argument. The decoder writes the member its letter calls for and As reads the member
// matching the parameter's type, so letter and type have to agree.
union ARGUMENT {
    uint32_t u;
    int32_t l;
    float r;
    const char16_t* t;
};

template <typename A> A As(const ARGUMENT& a)
{
    if constexpr (std::is_same_v<A, float>) {
        return a.r;
    } else if constexpr (std::is_same_v<A, int32_t>) {
        return a.l;
    } else if constexpr (std::is_same_v<A, const char16_t*>) {
        return a.t;
    } else {
        return a.u;
    }
}

template <typename R, typename... A, size_t... I>
int32_t CallWith(R (*fn)(A...), const ARGUMENT* args, std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<R>) {
        fn(As<A>(args[I])...);
        return DIRECTOR_STATUS_DONE;
    } else {
        return static_cast<int32_t>(fn(As<A>(args[I])...));
    }
}

template <uint32_t K> int32_t Invoke(DIRECTOR_FN raw, const ARGUMENT* args)
{
    using FN = typename DIRECTOR_KIND_SIGNATURE<K>::Fn;
    // The table stores all functions under one pointer type, so the real signature is restored
    // here before the call. A function installed under an id of another kind would be called with
    // the wrong parameters.
    const FN fn = reinterpret_cast<FN>(raw);
    return CallWith(fn, args, std::make_index_sequence<Arity(static_cast<FN>(nullptr))>{});
}

typedef int32_t (*INVOKER)(DIRECTOR_FN raw, const ARGUMENT* args);
template <size_t... K> constexpr std::array<INVOKER, sizeof...(K)> Invokers(std::index_sequence<K...>)
{
    return {&Invoke<K>...};
}
// Indexed by kind: entry K is the invoker compiled for kind K's signature.
constexpr std::array<INVOKER, DIRECTOR_KIND_COUNT> kInvokers = Invokers(std::make_index_sequence<DIRECTOR_KIND_COUNT>{});

// The script's text `index`, a zero-terminated string inside [script, end); null otherwise.
const char16_t* ReadText(const DIRECTOR_SCRIPT* script, const uint8_t* end, uint32_t index)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(script);
    if (index >= script->textCount) return nullptr;
    const uint8_t* table = reinterpret_cast<const uint8_t*>(script->texts);
    // The pointer table must start inside the script, be 4-byte aligned and hold the wanted entry
    // whole. With 12 bytes left it has room for 3 entries, so index 2 passes and 3 fails.
    if (table < base || table > end || (reinterpret_cast<uintptr_t>(table) & 3u) != 0 ||
        static_cast<uint32_t>(end - table) / 4u <= index)
        return nullptr;
    const char16_t* text = script->texts[index];
    const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
    if (t < base || t >= end || (reinterpret_cast<uintptr_t>(t) & 1u) != 0) return nullptr;
    // Steps by whole 16-bit units and requires the terminator before end, so a function reading
    // the text stops inside the script.
    for (const uint8_t* c = t; end - c >= 2; c += 2) {
        if (c[0] == 0 && c[1] == 0) return text;
    }
    return nullptr;
}

// Has to pass before any field of the script is read: the header must fit before end and be 4-byte
// aligned.
bool ReadScriptHeader(const DIRECTOR_CURSOR* cursor)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(cursor->script);
    return base != nullptr && cursor->end != nullptr && cursor->end >= base &&
           static_cast<uint32_t>(cursor->end - base) >= DIRECTOR_HEADER_BYTES &&
           (reinterpret_cast<uintptr_t>(base) & 3u) == 0;
}

}  // namespace

// Replaces both pointers of an id, null ones included, so the last entry for an id wins. Ids out
// of range are skipped. The kind stays as built, and each function must have that kind's
// signature.
void Director_InstallFunctions(const DIRECTOR_FUNCTION_ENTRY* entries, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].id >= DIRECTOR_FUNCTION_COUNT) continue;
        g_table[entries[i].id].first = entries[i].first;
        g_table[entries[i].id].next = entries[i].next;
    }
}

const char* Director_KindArguments(uint32_t kind) { return kind < DIRECTOR_KIND_COUNT ? kKindCodes[kind] : nullptr; }

int32_t Director_IsStatusKind(uint32_t kind) { return kind < DIRECTOR_KIND_COUNT && kKindStatus[kind] ? 1 : 0; }

uint32_t Director_GetSignatureKind(uint32_t id) { return id < DIRECTOR_FUNCTION_COUNT ? static_cast<uint32_t>(kKinds[id]) : static_cast<uint32_t>(DIRECTOR_KIND_INVALID); }

const DIRECTOR_FUNCTION* Director_GetFunction(uint32_t id)
{
    return id < DIRECTOR_FUNCTION_COUNT ? &g_table[id] : nullptr;
}

// Measures an instruction's arguments without decoding them into cells. It gives -1 for an unknown
// kind, for bytes that run out and for a text index not below textCount.
int32_t Director_ArgumentBytes(uint32_t kind, const uint8_t* p, const uint8_t* end, uint32_t textCount)
{
    const char* codes = Director_KindArguments(kind);
    if (codes == nullptr || p == nullptr || end == nullptr || p > end) return -1;
    const uint32_t left = static_cast<uint32_t>(end - p);
    uint32_t bytes = 0;
    uint32_t flags = 0;
    for (uint32_t i = 0; codes[i] != 0; ++i) {
        uint32_t n = 0;
        switch (codes[i]) {
            case 'B': n = 1; break;
            case 'F': n = 1; break;
            case 'W':
            case 'T': n = 2; break;
            case 'L':
            case 'R': n = 4; break;
            // Letter i is governed by bit i - 1 of the flag byte. For letters Fww and flags 2, the
            // first word is absent and the second present, 3 bytes in all. A w can therefore never
            // be the first letter.
            case 'w': n = (flags & (1u << (i - 1))) != 0 ? 2 : 0; break;
            default: return -1;
        }
        if (left - bytes < n) return -1;
        if (codes[i] == 'F') flags = p[bytes];
        if (codes[i] == 'T' && Director_ReadBe16(p + bytes) >= textCount) return -1;
        bytes += n;
    }
    return static_cast<int32_t>(bytes);
}

// Returns 0 on failure and moves the cursor only on success. A leading zero byte is no instruction
// and also gives 0.
uint32_t Director_ReadFunctionId(DIRECTOR_CURSOR* cursor)
{
    if (cursor == nullptr || cursor->position == nullptr || !ReadScriptHeader(cursor)) return 0;
    const uint8_t* p = cursor->position;
    const uint8_t* end = cursor->end;
    if (p < reinterpret_cast<const uint8_t*>(cursor->script) || p >= end || *p == 0) return 0;
    uint32_t index = *p++;
    // First bytes below functionLimit start a two-byte index, the rest are the whole index. With a
    // limit of 4, byte 9 means index 9, while bytes 2 5 mean 2 x 256 + 5 = 517.
    if (index < cursor->script->functionLimit) {
        if (p >= end) return 0;
        index = index << 8 | *p++;
    }
    const uint8_t* table = reinterpret_cast<const uint8_t*>(cursor->script->functions);
    const uint8_t* base = reinterpret_cast<const uint8_t*>(cursor->script);
    // Table entries are 2 bytes wide, so the table must be even-aligned and hold entry index whole
    // before end.
    if (table < base || table > end || (reinterpret_cast<uintptr_t>(table) & 1u) != 0 ||
        static_cast<uint32_t>(end - table) / 2u <= index)
        return 0;
    cursor->position = p;
    return cursor->script->functions[index];
}

// Decodes, then calls the function if execute is set; first picks the starting function over the
// continuing one. If the arguments are bad, it aborts with the cursor past the id but still before
// them.
int32_t Director_ExecuteInstruction(DIRECTOR_CURSOR* cursor, int32_t execute, int32_t first)
{
    const uint32_t id = Director_ReadFunctionId(cursor);
    const uint32_t kind = Director_GetSignatureKind(id);
    // A failed read arrives here as id 0, so that id must keep a kind outside the valid range for
    // the abort to work.
    if (kind >= DIRECTOR_KIND_COUNT) return DIRECTOR_STATUS_ABORT;
    const char* codes = kKindCodes[kind];
    const uint8_t* p = cursor->position;
    const uint8_t* end = cursor->end;
    // Zeroed so that an optional word left out of the byte code reaches the function as 0.
    ARGUMENT args[DIRECTOR_ARGUMENTS_MAX] = {};
    uint32_t flags = 0;
    for (uint32_t i = 0; codes[i] != 0; ++i) {
        const uint32_t left = static_cast<uint32_t>(end - p);
        switch (codes[i]) {
            case 'B':
            case 'F':
                if (left < 1) return DIRECTOR_STATUS_ABORT;
                args[i].u = *p++;
                flags = args[i].u;
                break;
            case 'W':
                if (left < 2) return DIRECTOR_STATUS_ABORT;
                args[i].u = Director_ReadBe16(p);
                p += 2;
                break;
            case 'w':
                if ((flags & (1u << (i - 1))) != 0) {
                    if (left < 2) return DIRECTOR_STATUS_ABORT;
                    args[i].u = Director_ReadBe16(p);
                    p += 2;
                }
                break;
            case 'L':
                if (left < 4) return DIRECTOR_STATUS_ABORT;
                args[i].l = static_cast<int32_t>(Director_ReadBe32(p));
                p += 4;
                break;
            case 'R':
                if (left < 4) return DIRECTOR_STATUS_ABORT;
                args[i].r = Director_ReadBeFloat(p);
                p += 4;
                break;
            case 'T': {
                if (left < 2) return DIRECTOR_STATUS_ABORT;
                args[i].t = ReadText(cursor->script, end, Director_ReadBe16(p));
                p += 2;
                // Texts are resolved even when skipping, so a bad text aborts in both modes.
                if (args[i].t == nullptr) return DIRECTOR_STATUS_ABORT;
                break;
            }
            default:
                return DIRECTOR_STATUS_ABORT;
        }
    }
    // Moved before the call, so the cursor stands at the next instruction whatever status the
    // function returns.
    cursor->position = p;
    if (!execute) return DIRECTOR_STATUS_DONE;
    const DIRECTOR_FUNCTION& f = g_table[id];
    const DIRECTOR_FN fn = first ? f.first : f.next;
    // No function installed for this step, which counts as finished so the script can go on.
    if (fn == nullptr) return DIRECTOR_STATUS_DONE;
    const int32_t status = kInvokers[kind](fn, args);
    return kKindStatus[kind] ? status : static_cast<int32_t>(DIRECTOR_STATUS_DONE);
}

int32_t Director_RunInstruction(DIRECTOR_CURSOR* cursor, int32_t first) { return Director_ExecuteInstruction(cursor, 1, first); }

// Steps over an instruction with the same checks as running it, but calls nothing.
int32_t Director_SkipInstruction(DIRECTOR_CURSOR* cursor) { return Director_ExecuteInstruction(cursor, 0, 0); }
