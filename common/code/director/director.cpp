/*
 * Takes stored director scripts into use: a resource handler finds the block, a check walks
 * everything reachable in it, a fix-up turns its offsets into addresses, and a free slot receives
 * it with its own work memory. The order is fixed, since the fix-up follows offsets without tests
 * of its own and registration reads rules through the converted addresses. Other code reaches
 * lists and rules through the slot, with bounds tested again on each read. One static module holds
 * the handler, the slots, the enabled flag and the clock; a separate set of callbacks answers
 * questions about players and teams.
 */
#include "common/code/director/director.h"

#include <cstring>

#include "common/code/director/director_local.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/expression.h"
#include "common/code/director/functions.h"
#include "common/code/director/sequence.h"
#include "common/code/director/variables.h"
#include "common/code/shell/loading.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/director/director";
constexpr int32_t kSourceLine = 731;

// The single state of the director. The block a slot points to belongs to the resource that
// brought it; the slot owns just the value stack and the work area allocated at registration.
struct DIRECTOR_MODULE {
    DIRECTOR_RESOURCE_HANDLER handler;
    ZQSTATICCONTEXT context;
    int32_t enabled;
    float clock;
    DIRECTOR_SCRIPT_SLOT slots[DIRECTOR_SCRIPT_SLOTS];
};

DIRECTOR_MODULE g_director;

// Copying the bytes lets a word be read at any alignment, which the check needs before it has
// proved one.
uint32_t LoadWord(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t LoadHalf(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// ---- Checking a stored script ----

// A stored block before fix-up: offsets are read as the numbers they are.
struct CHECK {
    const uint8_t* block;
    uint32_t size;
    const char* error;

    bool Fail(const char* why)
    {
        if (error == nullptr) error = why;
        return false;
    }
    // The target of the offset field at `field`: false for a null offset (*present 0) or one whose
    // `bytes` do not fit inside the block at the alignment.
    bool Target(uint32_t field, uint32_t bytes, uint32_t alignment, uint32_t* at, bool* present, const char* why)
    {
        // An offset counts from its own field and is stored one too high, so that 0 can mean none:
        // the value 41 in the field at byte 24 leads to 24 + 41 - 1 = 64. A null offset is no
        // failure here: the result is true, *present is false and *at keeps its old value, so
        // callers must look at *present first.
        const uint32_t v = LoadWord(block + field);
        *present = v != 0;
        if (v == 0) return true;
        const uint32_t t = field + v - 1u;  // offsets wrap: a large one reaches back
        // The size test is written as a subtraction after t < size, so a huge byte count cannot
        // wrap past it. The mask works for alignments that are powers of two.
        if (t >= size || size - t < bytes || (t & (alignment - 1u)) != 0) return Fail(why);
        *at = t;
        return true;
    }
};

// Marks of the check, a byte per block byte.
enum : uint8_t {
    MARK_RECORD_DONE = 1,   // a decision program record of the current list, looked at
    MARK_RECORD_TODO = 2,   // ... reachable, still to look at
    MARK_TEXT_ENDS = 4,     // a text from here reaches its terminator
    MARK_STREAM_ENDS = 8,   // an instruction stream from here reaches its end byte
    MARK_REFERENCE = 16,    // a reference the fix-up turns into an address, or a count it reads
};

// Claims bytes for the fix-up: no two references (or a reference and a count the fix-up reads)
// may share a byte, so converting one never changes what another one says.
bool Claim(CHECK* c, uint8_t* marks, uint32_t at, uint32_t bytes)
{
    // All bytes are tested before one is marked, so a refused claim leaves the marks as they were.
    // The caller must already have shown that the range lies inside the block.
    for (uint32_t i = at; i < at + bytes; ++i) {
        if ((marks[i] & MARK_REFERENCE) != 0) return c->Fail("director script refused: two references share their bytes");
    }
    for (uint32_t i = at; i < at + bytes; ++i) marks[i] = static_cast<uint8_t>(marks[i] | MARK_REFERENCE);
    return true;
}

// The decision program of one event list: every record any node can reach lies inside the
// block. Records only go forward, so each position is looked at once.
bool CheckProgram(CHECK* c, uint32_t program, uint32_t nodeTable, uint32_t nodes, uint32_t slots, uint8_t* marks)
{
    const uint8_t* end = c->block + c->size;
    const uint8_t* base = c->block + program;
    uint8_t* seen = marks + program;
    // Positions count from the start of the program, and span is what the block has left after it.
    // The program stores no length, so the end of the block is its limit.
    const uint32_t span = c->size - program;
    // lo and hi bound the marked positions. With nothing marked yet lo is past hi, which makes
    // both the scan and Clear empty.
    uint32_t lo = span, hi = 0;
    const char* why = nullptr;
    auto Mark = [&](uint32_t pos) {
        if (pos >= span) {
            why = "director script refused: a decision program runs past the block";
            return;
        }
        seen[pos] = static_cast<uint8_t>(seen[pos] | MARK_RECORD_TODO);
        if (pos < lo) lo = pos;
        if (pos > hi) hi = pos;
    };
    // The record marks go away after each list because the width of a record's fields depends on
    // the list's node and slot counts: the same bytes could read differently for another list. The
    // other marks in these bytes stay.
    auto Clear = [&]() {
        for (uint32_t pos = lo; pos <= hi && pos < span; ++pos)
            seen[pos] = static_cast<uint8_t>(seen[pos] & ~(MARK_RECORD_DONE | MARK_RECORD_TODO));
    };
    uint32_t position = 0;
    for (uint32_t i = 0; i < nodes; ++i) {
        // The second half-word of a node entry is the step from the previous node's start, so the
        // steps add up: 0, 5, 7 gives nodes at 0, 5 and 12.
        position += LoadHalf(c->block + nodeTable + 4u * i + 2u);
        if (position >= span) {
            Clear();
            return c->Fail("director script refused: a decision program node starts past the block");
        }
        Mark(position);
    }
    // hi can grow while the scan runs, as records mark their successors. A successor lies after
    // the flag byte that led to it, so one upward pass reaches them all and must end.
    for (uint32_t pos = lo; pos <= hi && why == nullptr; ++pos) {
        if ((seen[pos] & MARK_RECORD_TODO) == 0 || (seen[pos] & MARK_RECORD_DONE) != 0) continue;
        seen[pos] = static_cast<uint8_t>(seen[pos] | MARK_RECORD_DONE);
        const uint8_t* p = base + pos;
        auto Need = [&](uint32_t n) { return static_cast<uint32_t>(end - p) >= n; };
        const uint32_t f = *p++;
        // The byte 0xFF ends a path and has no operands. It must be tested before the action
        // records, whose flag bytes also have the top bit set.
        if (f == 0xFFu) continue;
        if (f < 0x80u) {
            // A comparison carries its threshold right after the flags, in one byte with bit 0x20
            // and in four without it.
            const uint32_t threshold = (f & 0x20u) != 0 ? 1u : 4u;
            if (!Need(threshold)) {
                why = "director script refused: a comparison runs past the block";
                break;
            }
            p += threshold;
            const bool less = (f & 1u) != 0, greater = (f & 4u) != 0;
            const bool asLess = (f & 8u) != 0, asGreater = !asLess && (f & 0x10u) != 0;
            // Equality has a branch of its own only when it is not folded into less (0x08) or
            // greater (0x10). Flags 0x07 therefore have three branches, while 0x0F has two.
            const bool equal = !asLess && !asGreater && (f & 2u) != 0;
            const uint32_t enabled = (less ? 1u : 0u) + (equal ? 1u : 0u) + (greater ? 1u : 0u);
            // One branch follows the record directly and the others need a jump offset, so three
            // branches store two offsets. With no branch enabled the path ends here.
            for (uint32_t j = 1; j < enabled && why == nullptr; ++j) {
                uint32_t value = 0;
                const uint32_t bytes = Director_ReadJumpOffset(p, end, &value);
                const uint32_t from = static_cast<uint32_t>(p - base);
                if (bytes == 0) {
                    why = "director script refused: a jump offset runs past the block";
                } else if (value >= span - from) {
                    why = "director script refused: a jump leaves the block";
                } else {
                    Mark(from + value);
                    p += bytes;
                }
            }
            if (why == nullptr && enabled > 0) Mark(static_cast<uint32_t>(p - base));
            continue;
        }
        const bool handOver = (f & 2u) != 0;
        // Slot numbers take one byte below 128 slots and two from there on, because the top bit of
        // the first number is kept as a flag.
        const uint32_t width = slots < 128 ? 1u : 2u;
        uint32_t head = 0;
        if (handOver) head += nodes < 256 ? 1u : 2u;
        if (!handOver && (f & 4u) != 0) head += 1;
        uint32_t ranges = 1;
        // Without bit 0x08 there is one range and no count is stored. With it the count follows
        // the other head bytes and is as wide as a slot number.
        if ((f & 8u) != 0) {
            if (!Need(head + width)) {
                why = "director script refused: an action record runs past the block";
                break;
            }
            ranges = width == 1 ? p[head] : Director_ReadBe16(p + head);
            head += width;
        }
        if (!Need(head)) {
            why = "director script refused: an action record runs past the block";
            break;
        }
        p += head;
        for (uint32_t n = 0; n < ranges && why == nullptr; ++n) {
            if (!Need(width)) {
                why = "director script refused: a slot range runs past the block";
                break;
            }
            const uint32_t first = width == 1 ? p[0] : Director_ReadBe16(p);
            p += width;
            // A set top bit says that a second slot number follows; otherwise the range is that
            // one number.
            if ((first & (width == 1 ? 0x80u : 0x8000u)) != 0) {
                if (!Need(width)) {
                    why = "director script refused: a slot range runs past the block";
                    break;
                }
                p += width;
            }
        }
        // Bit 0x01 chains to the record right behind this one. With fewer than 128 slots the bytes
        // 89 02 05 87 09 are two ranges, 05 alone and 87 with 09, and the next record starts five
        // bytes after the flags.
        if (why == nullptr && (f & 1u) != 0) Mark(static_cast<uint32_t>(p - base));
    }
    Clear();
    return why == nullptr ? true : c->Fail(why);
}

// The instruction stream of a rule up to its end byte: every index inside the function table,
// every argument and text inside the block, every function id one the director knows (an unknown
// action would only abort its sequence once the game is running). Streams that run into one checked before stop there.
bool CheckStream(CHECK* c, uint32_t at, uint32_t functions, bool hasFunctions, uint32_t limit, uint32_t texts,
                 uint8_t* marks)
{
    const uint8_t* end = c->block + c->size;
    const uint8_t* start = c->block + at;
    const uint8_t* p = start;
    bool ok = true;
    for (;;) {
        if (p >= end) {
            ok = c->Fail("director script refused: an instruction stream has no end byte");
            break;
        }
        // The mark holds for the whole script, since streams are decoded with the same function
        // table, limit and text count whichever rule starts them. Reaching it proves the rest of
        // the stream.
        if ((marks[p - c->block] & MARK_STREAM_ENDS) != 0) break;
        uint32_t index = *p++;
        if (index == 0) break;
        // A nonzero byte below the limit is the high half of a two-byte index. With a limit of 3,
        // the bytes 02 10 give index 528, while a 05 is index 5 by itself.
        if (index < limit) {
            if (p >= end) {
                ok = c->Fail("director script refused: an instruction stream has no end byte");
                break;
            }
            index = index << 8 | *p++;
        }
        // The function table stores no length, so the entries that fit before the end of the block
        // are the bound. A script without a table passes as long as its streams are empty.
        if (!hasFunctions || (c->size - functions) / 2u <= index) {
            ok = c->Fail("director script refused: a function index is past the function table");
            break;
        }
        const uint32_t kind = Director_GetSignatureKind(LoadHalf(c->block + functions + 2u * index));
        if (kind >= DIRECTOR_KIND_COUNT) {
            ok = c->Fail("director script refused: an instruction names an unknown action");
            break;
        }
        const int32_t bytes = Director_ArgumentBytes(kind, p, end, texts);
        if (bytes < 0) {
            ok = c->Fail("director script refused: instruction arguments run past the block or name a missing text");
            break;
        }
        p += bytes;
    }
    if (!ok) return false;
    // Every instruction start walked reaches the end: mark them for later walks.
    for (const uint8_t* q = start; q < p && q < end;) {
        marks[q - c->block] = static_cast<uint8_t>(marks[q - c->block] | MARK_STREAM_ENDS);
        uint32_t index = *q++;
        if (index == 0) break;
        if (index < limit) index = index << 8 | *q++;
        const uint32_t kind = Director_GetSignatureKind(LoadHalf(c->block + functions + 2u * index));
        if (kind >= DIRECTOR_KIND_COUNT) break;
        q += Director_ArgumentBytes(kind, q, end, texts);
    }
    return true;
}

// A buffer from the game heap for the check, given back when it goes.
struct SCRATCH {
    explicit SCRATCH(uint32_t bytes)
    {
        data = static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(bytes == 0 ? 1 : bytes, 4, HEAP_MODE_DEFAULT, kSourcePath, __LINE__));
        if (data != nullptr) std::memset(data, 0, bytes);
    }
    ~SCRATCH()
    {
        if (data != nullptr) Main_GetGameHeap()->Free(data, kSourcePath, __LINE__);
    }
    SCRATCH(const SCRATCH&) = delete;
    SCRATCH& operator=(const SCRATCH&) = delete;
    uint8_t* data;
};

// Returns null for an acceptable block and otherwise the reason for refusal; the block is not
// written to. Each step relies on those before it: sizes first, then texts, functions and
// expressions, and last the event lists, whose nodes and streams refer to all of these.
const char* CheckScript(const uint8_t* block, uint32_t size)
{
    CHECK c{block, size, nullptr};
    if (block == nullptr || (reinterpret_cast<uintptr_t>(block) & 3u) != 0)
        return "director script refused: the block is missing or not aligned";
    if (size < DIRECTOR_HEADER_BYTES) return "director script refused: the block is shorter than its header";
    const uint32_t expressions = LoadHalf(block + 6);
    const uint32_t nodeCapacity = LoadHalf(block + 8), slotCapacity = LoadHalf(block + 10);
    const uint32_t texts = LoadWord(block + 12), limit = LoadWord(block + 16);
    const uint32_t stackDepth = block[5];
    // Dividing the room that is left, instead of multiplying the count, keeps the test free of
    // overflow.
    if ((size - DIRECTOR_HEADER_BYTES) / 4u < expressions)
        return "director script refused: the expression table runs past the block";
    bool present;
    uint32_t at = 0;

    SCRATCH marks(size);
    if (marks.data == nullptr) return "director script refused: no memory to check it";
    // The result needs no look: nothing is marked yet, and the range was just shown to fit. From
    // here on no table can claim bytes of the header or of the expression offsets.
    Claim(&c, marks.data, 0, DIRECTOR_HEADER_BYTES + 4u * expressions);

    // Texts: each a zero-terminated string inside the block.
    if (texts > 0) {
        // This bound comes first so that 4 * texts below cannot wrap to a small number.
        if (texts > size / 4u) return "director script refused: the text count is larger than the block";
        if (!c.Target(20, 4u * texts, 4, &at, &present, "director script refused: the text table lies outside the block"))
            return c.error;
        if (!present) return "director script refused: texts are counted but there is no text table";
        if (!Claim(&c, marks.data, at, 4u * texts)) return c.error;
        for (uint32_t i = 0; i < texts; ++i) {
            uint32_t text = 0;
            if (!c.Target(at + 4u * i, 2, 2, &text, &present, "director script refused: a text lies outside the block"))
                return c.error;
            if (!present) return "director script refused: a counted text is missing";
            // The scan stops at a terminator or at a character already known to lead to one, so
            // texts with a common tail do not walk it again.
            uint32_t q = text;
            while (size - q >= 2 && (marks.data[q] & MARK_TEXT_ENDS) == 0 && LoadHalf(block + q) != 0) q += 2;
            if (size - q < 2) return "director script refused: a text has no terminator inside the block";
            for (uint32_t m = text; m <= q; m += 2) marks.data[m] = static_cast<uint8_t>(marks.data[m] | MARK_TEXT_ENDS);
        }
    }
    uint32_t functions = 0;
    bool hasFunctions = false;
    if (!c.Target(28, 2, 2, &functions, &hasFunctions, "director script refused: the function table lies outside the block"))
        return c.error;

    // Expressions: byte code that ends inside the block within the script's stack depth.
    for (uint32_t e = 0; e < expressions; ++e) {
        uint32_t code = 0;
        if (!c.Target(DIRECTOR_HEADER_BYTES + 4u * e, 1, 1, &code, &present,
                      "director script refused: an expression lies outside the block"))
            return c.error;
        if (!present) return "director script refused: a counted expression is missing";
        uint32_t depth = 0;
        // The byte code must be shown to end inside the block before its names are checked below.
        // The measured depth matters because a slot allocates its value stack once, with the
        // script's stated depth.
        if (Director_MeasureExpression(block + code, block + size, &depth) == 0)
            return "director script refused: an expression under-flows its stack or has no end byte";
        if (depth > stackDepth) return "director script refused: an expression needs more stack than the script has";
        switch (Director_CheckExpressionNames(block + code, block + size)) {
            case DIRECTOR_NAMES_UNKNOWN_GLOBAL: return "director script refused: an expression names an unknown global variable";
            case DIRECTOR_NAMES_UNKNOWN_COLUMN: return "director script refused: an expression names a column its value's kind lacks";
            default: break;
        }
    }

    // Event lists and their rules.
    uint32_t table = 0;
    if (!c.Target(24, 4u * DIRECTOR_EVENT_TYPES, 4, &table, &present, "director script refused: the event table lies outside the block"))
        return c.error;
    // A script without an event table is accepted; it has no rules to check.
    if (!present) return nullptr;
    if (!Claim(&c, marks.data, table, 4u * DIRECTOR_EVENT_TYPES)) return c.error;
    uint32_t lists[DIRECTOR_EVENT_TYPES];
    uint32_t listCount = 0;
    for (uint32_t type = 0; type < DIRECTOR_EVENT_TYPES; ++type) {
        uint32_t list = 0;
        if (!c.Target(table + 4u * type, DIRECTOR_LIST_HEADER_BYTES, 4, &list, &present,
                      "director script refused: an event list lies outside the block"))
            return c.error;
        if (!present) continue;
        // A shared list would have its offsets converted twice, the second time from addresses.
        for (uint32_t k = 0; k < listCount; ++k) {
            if (lists[k] == list) return "director script refused: two event types share one event list";
        }
        lists[listCount++] = list;
        const uint32_t rules = LoadWord(block + list);
        const uint32_t nodes = LoadHalf(block + list + 4), slots = LoadHalf(block + list + 6);
        // The fix-up takes the whole word as the rule count while other readers mask it to 16
        // bits. Refusing larger values keeps both at the same number.
        if (rules > 0xFFFFu || (size - list - DIRECTOR_LIST_HEADER_BYTES) / 4u < rules)
            return "director script refused: an event list's rules run past the block";
        // The work area of a slot is sized by the script's capacities, so no list may need more
        // than that.
        if (nodes > nodeCapacity || slots > slotCapacity)
            return "director script refused: an event list is larger than the script's work area";
        if (!Claim(&c, marks.data, list, DIRECTOR_LIST_HEADER_BYTES + 4u * rules)) return c.error;
        uint32_t live = 0, program = 0, nodeTable = 0, owners = 0, extra = 0;
        bool hasLive, hasProgram, hasNodes, hasOwners, hasExtra;
        // The sizes follow from the counts: one bit per node rounded up to bytes, four bytes per
        // node entry and two per slot owner. The extra map covers only slots past the rules, so 12
        // slots and 10 rules need two half-words.
        if (!c.Target(list + 8, (nodes + 7) / 8, 1, &live, &hasLive, "director script refused: a live-node set lies outside the block") ||
            !c.Target(list + 12, 1, 1, &program, &hasProgram, "director script refused: a decision program lies outside the block") ||
            !c.Target(list + 16, 4u * nodes, 2, &nodeTable, &hasNodes, "director script refused: a node table lies outside the block") ||
            !c.Target(list + 20, 2u * slots, 2, &owners, &hasOwners, "director script refused: a slot owner table lies outside the block") ||
            !c.Target(list + 24, 2u * (slots > rules ? slots - rules : 0), 2, &extra, &hasExtra,
                      "director script refused: an extra slot map lies outside the block"))
            return c.error;
        if (nodes > 0 && (!hasLive || !hasProgram || !hasNodes))
            return "director script refused: an event list with nodes lacks its tables";
        if (slots > 0 && !hasOwners) return "director script refused: an event list with slots lacks its owners";
        if (slots > rules && !hasExtra) return "director script refused: slots past the rules lack their rule map";
        for (uint32_t k = 0; slots > rules && k < slots - rules; ++k) {
            if (LoadHalf(block + extra + 2u * k) >= rules) return "director script refused: a slot maps to a missing rule";
        }
        // The first half-word of a node entry is its expression index. The loop starts at 1, so
        // the one in node 0 is not read here.
        for (uint32_t i = 1; i < nodes; ++i) {
            if (LoadHalf(block + nodeTable + 4u * i) >= expressions)
                return "director script refused: a node names a missing expression";
        }
        if (nodes > 0 && !CheckProgram(&c, program, nodeTable, nodes, slots, marks.data)) return c.error;
        for (uint32_t r = 0; r < rules; ++r) {
            uint32_t rule = 0;
            if (!c.Target(list + DIRECTOR_LIST_HEADER_BYTES + 4u * r, sizeof(DIRECTOR_RULE), 4, &rule, &present,
                          "director script refused: a rule lies outside the block"))
                return c.error;
            if (!present) return "director script refused: a counted rule is missing";
            // A rule's instruction stream begins directly behind its fixed part.
            if (!CheckStream(&c, rule + sizeof(DIRECTOR_RULE), functions, hasFunctions, limit, texts, marks.data))
                return c.error;
        }
    }
    return nullptr;
}

// ---- Fix-up ----

void Convert(uint8_t* field)
{
    const uint32_t v = LoadWord(field);
    if (v == 0) return;
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + v - 1u;
    std::memcpy(field, &address, 4);
}

// A lastFired of -1 marks a rule as never fired. Lists or rules that fail the bounded reads are
// passed over.
void ResetRuleTimes(DIRECTOR_SCRIPT_SLOT* slot)
{
    for (uint32_t type = 0; type < DIRECTOR_EVENT_TYPES; ++type) {
        const DIRECTOR_EVENT_LIST* list = DirectorSlot_GetList(slot, type);
        if (list == nullptr) continue;
        for (uint32_t r = 0; r < (list->ruleCount & 0xFFFFu); ++r) {
            if (DIRECTOR_RULE* rule = DirectorSlot_GetRule(slot, list, r)) rule->lastFired = -1.0f;
        }
    }
}

void FreeSlot(DIRECTOR_SCRIPT_SLOT* slot)
{
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    // slotOwners is the start of the allocation that also holds liveNodes, so one Free covers
    // both. The script block itself is not freed here, and clearing its pointer is what makes the
    // slot free again.
    if (slot->slotOwners != nullptr) heap->Free(slot->slotOwners, kSourcePath, __LINE__);
    if (slot->valueStack != nullptr) heap->Free(slot->valueStack, kSourcePath, __LINE__);
    slot->slotOwners = nullptr;
    slot->liveNodes = nullptr;
    slot->valueStack = nullptr;
    slot->script = nullptr;
    slot->size = 0;
}

}  // namespace

// ---- Bounded reads for the other files ----

DIRECTOR_EVENT_LIST* DirectorSlot_GetList(const DIRECTOR_SCRIPT_SLOT* slot, uint32_t type)
{
    if (slot == nullptr || slot->script == nullptr || type >= DIRECTOR_EVENT_TYPES) return nullptr;
    DIRECTOR_EVENT_LIST** table = slot->script->events;
    if (!DirectorSlot_Holds(slot, table, 4u * DIRECTOR_EVENT_TYPES, 4)) return nullptr;
    DIRECTOR_EVENT_LIST* list = table[type];
    if (!DirectorSlot_Holds(slot, list, DIRECTOR_LIST_HEADER_BYTES, 4)) return nullptr;
    const uint32_t rules = list->ruleCount & 0xFFFFu;
    if (!DirectorSlot_Holds(slot, list, DIRECTOR_LIST_HEADER_BYTES + 4u * rules, 4)) return nullptr;
    if (list->nodeCount > slot->nodeCapacity || list->slotCount > slot->slotCapacity) return nullptr;
    return list;
}

DIRECTOR_RULE* DirectorSlot_GetRule(const DIRECTOR_SCRIPT_SLOT* slot, const DIRECTOR_EVENT_LIST* list, uint32_t index)
{
    if (index >= (list->ruleCount & 0xFFFFu)) return nullptr;
    DIRECTOR_RULE* rule = DirectorList_Rules(list)[index];
    return DirectorSlot_Holds(slot, rule, sizeof(DIRECTOR_RULE), 4) ? rule : nullptr;
}

// ---- The handler ----

int32_t DIRECTOR_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, DIRECTOR_SCRIPT_BLOCK, &block);
    if (block == nullptr) return 0;
    DIRECTOR_SCRIPT* script = reinterpret_cast<DIRECTOR_SCRIPT*>(block);
    // A refused script never gets a slot.
    if (!Director_FixUpScript(script, size)) return 0;
    Director_RegisterScript(script, size);
    return 1;
}

int32_t DIRECTOR_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* block = Resource_FindBlock(directory, record, DIRECTOR_SCRIPT_BLOCK);
    if (block == nullptr) return 0;
    Director_UnregisterScript(static_cast<DIRECTOR_SCRIPT*>(block));
    return 1;
}

int32_t Director_RegisterHandler()
{
    if (g_director.handler.next == &g_director.handler)
        ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_director.handler);
    return 1;
}

int32_t Director_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_director.handler);
    return 1;
}

DIRECTOR_RESOURCE_HANDLER* Director_GetHandler() { return &g_director.handler; }

void Director_LoadScripts()
{
    LOADING_THREAD* loading = Loading_GetManager();
    // The static context is reused, so scripts still loaded through it are unloaded first.
    if (Loading_IsContextInUse(loading, &g_director.context)) Director_UnloadScripts();
    Loading_LoadStaticContext(loading, &g_director.context, DIRECTOR_CONTEXT_HASH, DIRECTOR_ARCHIVE_NAME, nullptr, nullptr,
                              nullptr, nullptr, nullptr, kSourcePath, kSourceLine);
}

void Director_UnloadScripts() { Loading_UnloadByName(Loading_GetManager(), nullptr, DIRECTOR_CONTEXT_HASH, nullptr); }

// ---- Scripts ----

const char* Director_CheckScript(const uint8_t* block, uint32_t size) { return CheckScript(block, size); }

int32_t Director_FixUpScript(DIRECTOR_SCRIPT* script, uint32_t size)
{
    uint8_t* b = reinterpret_cast<uint8_t*>(script);
    // The whole block is checked before the first write, so a refused one keeps its stored form.
    if (const char* why = CheckScript(b, size)) {
        ZQ_WARNING(why);
        return 0;
    }
    // Each table's own reference is converted before its entries, because the entries are then
    // reached through the new address.
    Convert(b + 24);
    if (script->events != nullptr) {
        for (uint32_t type = 0; type < DIRECTOR_EVENT_TYPES; ++type) {
            uint8_t* entry = reinterpret_cast<uint8_t*>(&script->events[type]);
            Convert(entry);
            DIRECTOR_EVENT_LIST* list = script->events[type];
            if (list == nullptr) continue;
            uint8_t* l = reinterpret_cast<uint8_t*>(list);
            // These five words are the live-node set, the program, the node table, the slot owners
            // and the extra slot map. The counts in front of them are plain numbers and stay.
            for (uint32_t field = 8; field <= 24; field += 4) Convert(l + field);
            const uint32_t rules = LoadWord(l);
            for (uint32_t r = 0; r < rules; ++r) Convert(l + DIRECTOR_LIST_HEADER_BYTES + 4u * r);
        }
    }
    for (uint32_t e = 0; e < script->expressionCount; ++e) Convert(b + DIRECTOR_HEADER_BYTES + 4u * e);
    Convert(b + 20);
    if (script->texts != nullptr) {
        for (uint32_t t = 0; t < script->textCount; ++t) Convert(reinterpret_cast<uint8_t*>(&script->texts[t]));
    }
    Convert(b + 28);
    return 1;
}

// Finds the first free slot and allocates before it fills anything in, so a failure leaves the
// slot free. The script must have been through the fix-up, as its rules are reached by address at
// the end. Returns 0 with all slots taken or no memory.
int32_t Director_RegisterScript(DIRECTOR_SCRIPT* script, uint32_t size)
{
    if (script == nullptr || size < DIRECTOR_HEADER_BYTES) return 0;
    DIRECTOR_SCRIPT_SLOT* slot = nullptr;
    for (DIRECTOR_SCRIPT_SLOT& s : g_director.slots) {
        if (s.script == nullptr) {
            slot = &s;
            break;
        }
    }
    if (slot == nullptr) return 0;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    const uint32_t depth = script->stackDepth, nodes = script->nodeCapacity, slots = script->slotCapacity;
    // One allocation serves two arrays, with the half-words first to keep them aligned. For 10
    // slots and 20 nodes it is 20 + 3 = 23 bytes, and liveNodes starts at byte 20.
    const uint32_t work = 2u * slots + (nodes + 7) / 8;
    void* stack = depth > 0 ? heap->Alloc(depth * sizeof(DIRECTOR_VALUE), alignof(DIRECTOR_VALUE), HEAP_MODE_DEFAULT, kSourcePath, __LINE__)
                            : nullptr;
    // With no slots and no nodes four bytes are still asked for, so a null area can only mean that
    // the allocation failed.
    void* area = heap->Alloc(work > 0 ? work : 4u, 4, HEAP_MODE_DEFAULT, kSourcePath, __LINE__);
    if ((depth > 0 && stack == nullptr) || area == nullptr) {
        if (stack != nullptr) heap->Free(stack, kSourcePath, __LINE__);
        if (area != nullptr) heap->Free(area, kSourcePath, __LINE__);
        ZQ_WARNING("director script not registered: no memory for its work area");
        return 0;
    }
    slot->script = script;
    slot->size = size;
    slot->nodeCapacity = nodes;
    slot->slotCapacity = slots;
    slot->stackDepth = depth;
    slot->valueStack = static_cast<DIRECTOR_VALUE*>(stack);
    slot->slotOwners = static_cast<uint16_t*>(area);
    slot->liveNodes = static_cast<uint8_t*>(area) + 2u * slots;
    // This comes last because the bounded reads use the script, size and capacities just stored in
    // the slot.
    ResetRuleTimes(slot);
    return 1;
}

void Director_UnregisterScript(const DIRECTOR_SCRIPT* script)
{
    DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(script);
    if (slot == nullptr) return;
    // Sequences are cleared while the script can still be found in its slot. A script that was
    // never registered has returned above.
    Director_ClearScriptSequences(script);
    FreeSlot(slot);
}

DIRECTOR_SCRIPT* Director_GetScriptSlot(uint32_t index)
{
    return index < DIRECTOR_SCRIPT_SLOTS ? g_director.slots[index].script : nullptr;
}

DIRECTOR_SCRIPT_SLOT* Director_FindScriptSlot(const DIRECTOR_SCRIPT* script)
{
    if (script == nullptr) return nullptr;
    for (DIRECTOR_SCRIPT_SLOT& s : g_director.slots) {
        if (s.script == script) return &s;
    }
    return nullptr;
}

DIRECTOR_SCRIPT_SLOT* Director_GetSlotRecord(uint32_t index)
{
    return index < DIRECTOR_SCRIPT_SLOTS ? &g_director.slots[index] : nullptr;
}

// The flag belongs to the slot and not to the script in it: registering and unregistering leave it
// alone, and Director_Init clears it.
void Director_DisableScriptSlot(uint32_t index)
{
    if (index < DIRECTOR_SCRIPT_SLOTS) g_director.slots[index].disabled = 1;
}

void Director_EnableScriptSlot(uint32_t index)
{
    if (index < DIRECTOR_SCRIPT_SLOTS) g_director.slots[index].disabled = 0;
}

// A script that is not registered gives a null slot, which the bounded read answers with null.
DIRECTOR_EVENT_LIST* Director_GetEventList(const DIRECTOR_SCRIPT* script, uint32_t type)
{
    return DirectorSlot_GetList(Director_FindScriptSlot(script), type);
}

// ---- State ----

void Director_Init()
{
    // The director stays off while its slots are emptied and is switched on once they and the
    // clock are reset.
    g_director.enabled = 0;
    // A start-up that runs again takes back what the scripts of the first one hold.
    for (DIRECTOR_SCRIPT_SLOT& s : g_director.slots) {
        if (s.script != nullptr) FreeSlot(&s);
        s.disabled = 0;
    }
    g_director.clock = 0.0f;
    g_director.enabled = 1;
    Director_ResetSequences();
}

void Director_SetEnabled(int32_t flag) { g_director.enabled = flag; }

void Director_Disable() { g_director.enabled = 0; }

int32_t Director_IsEnabled() { return g_director.enabled; }

// Starts the clock again at 0 and resets the rules' firing times with it, since times from the old
// clock would mean nothing on the new one. The scripts stay registered.
void Director_ResetForGame()
{
    g_director.clock = 0.0f;
    Director_ClearSequences();
    for (DIRECTOR_SCRIPT_SLOT& s : g_director.slots) {
        if (s.script != nullptr) ResetRuleTimes(&s);
    }
    DirectorSubject_Reset();
}

// The clock moves first, so sequences advanced by this step already see the new time.
void Director_Advance(float dt)
{
    g_director.clock += dt;
    Director_AdvanceSequences(dt);
}

float Director_GetClock() { return g_director.clock; }

namespace {

// These callbacks start out null and are set through the pointer DirectorSubject_GetQueries
// returns. Until then the lookups answer null and the reset does nothing.
DIRECTOR_SUBJECT_QUERIES g_subjects = {};

}  // namespace

DIRECTOR_SUBJECT_QUERIES* DirectorSubject_GetQueries() { return &g_subjects; }
GAME_PLAYER* DirectorSubject_GetPlayer(int32_t id) { return g_subjects.playerById != nullptr ? g_subjects.playerById(id) : nullptr; }
TEAM_RECORD* DirectorSubject_GetTeam(int32_t id) { return g_subjects.teamById != nullptr ? g_subjects.teamById(id) : nullptr; }
void DirectorSubject_Reset()
{
    if (g_subjects.reset != nullptr) g_subjects.reset();
}
