/*
 * Answers which stream line holds a given take of an (id, category) pair, by searching three kinds
 * of key table in a loaded resource block. A block goes through SpeechIndex_Check and then
 * SpeechIndex_Relocate, once and in that order, because the lookups follow the references as plain
 * addresses. FindRow turns a pair into a row of line positions. SPEECH_STREAM_INDEX maps a
 * position to a bank segment and marks it in a usage bitmap, which PickVariation reads to avoid
 * repeats until a line's takes run out. The aggregate asks a chain of such lookups in turn, and
 * the location functions hand the result to a sound queue.
 */
#include "common/code/audio/speech/speechindex.h"

#include <cstring>

#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"

namespace {

SPEECHINDEX_RESOURCE_HANDLER g_handler;

// Valid only after relocation, when the 32-bit field holds an address; a stored 0 becomes a null
// pointer.
template <class T>
const T* At(uint32_t stored)
{
    return reinterpret_cast<const T*>(static_cast<uintptr_t>(stored));
}

uint32_t Draw() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

// The flag decides both the width of the key arrays and how id and category are packed, so every
// reader of keys has to go through it.
bool Wide(const SPEECH_INDEX* index) { return (index->flags & SPEECH_INDEX_WIDE_KEYS) != 0; }

// `i` counts elements, not bytes; the caller keeps it inside the array, since nothing here knows
// the length.
uint32_t KeyAt(const SPEECH_INDEX* index, const void* keys, uint32_t i)
{
    if (Wide(index)) return static_cast<const uint32_t*>(keys)[i];
    return static_cast<const uint16_t*>(keys)[i];
}

// The base position of row e: stored after the n keys, in the keys' width.
uint32_t BaseAt(const SPEECH_INDEX* index, const void* keys, uint32_t n, uint32_t e) { return KeyAt(index, keys, n + e); }

// Each round clears the lowest set bit, so the loop runs once per set bit: 1011 binary goes to
// 1010, 1000, 0 and gives 3.
int32_t PopCount(uint32_t v)
{
    int32_t c = 0;
    for (; v != 0; v &= v - 1) ++c;
    return c;
}

// The key and the mask bit of (id, category); false when no stored key can match.
bool KeyOf(const SPEECH_INDEX* index, int32_t id, int32_t category, uint32_t* key, uint32_t* bit)
{
    // Negative values are refused before the casts below could turn them into large valid-looking
    // keys.
    if (id < 0 || category < 0) return false;
    // Wide keys carry the category inside the key, so the mask bit is fixed at bit 0 and the
    // column found from it is always the first.
    if (Wide(index)) {
        if (category >= SPEECH_WIDE_KEY_CATEGORIES) return false;
        const int64_t k = static_cast<int64_t>(id) * SPEECH_WIDE_KEY_CATEGORIES + category;
        // The product is formed in 64 bits, so an id too large for a 32-bit key is refused instead
        // of wrapping onto another line's key.
        if (k > 0xFFFFFFFFll) return false;
        *key = static_cast<uint32_t>(k);
        *bit = 1;
        return true;
    }
    // Narrow keys are the bare 16-bit id; the category picks one of the 16 mask bits, for example
    // category 3 gives bit 8.
    if (category > 15 || id > 0xFFFF) return false;
    *key = static_cast<uint32_t>(id);
    *bit = 1u << category;
    return true;
}

// What the tables say about (id, category): the table, its row's base position and the column's
// takes. For tables A and B `count` takes lie from `position`; table C lists them.
struct ROW {
    // 0, 1 or 2 for table A, B or C; callers test for 2, where takes are listed by number instead
    // of running from 1.
    int32_t table;
    // A line number within the whole index, used alike as the bank segment number and as the bit
    // number in the usage bitmap.
    uint32_t position;
    uint32_t count;
    const uint16_t* list;  // table C: the take numbers
};

// Searches A, then B, then C and stops at the first table whose mask has the category and whose
// keys hold the key. A row stores data only for the categories in its table's mask, so the column
// is the number of mask bits below the wanted one. With mask 1011 binary and category 3, two lower
// bits are set and the column is 2.
bool FindRow(const SPEECH_INDEX* index, int32_t id, int32_t category, ROW* row)
{
    uint32_t key = 0, bit = 0;
    if (index == nullptr || !KeyOf(index, id, category, &key, &bit)) return false;
    // Table A stores no base positions: its lines are numbered consecutively through all its
    // entries, so the lines of the entries passed over have to be summed.
    uint32_t running = 0;
    const SPEECH_TABLE_A* a = At<SPEECH_TABLE_A>(index->tableA);
    for (uint32_t t = 0; t < index->countA; ++t) {
        uint32_t e = 0;
        const int32_t own = PopCount(a[t].mask & (bit - 1));
        // With 10 lines in earlier entries, row 4, 3 columns and column 2, the position is 10 + 4
        // * 3 + 2 = 24.
        if ((a[t].mask & bit) != 0 && SpeechIndex_FindKey(index, At<void>(a[t].keys), a[t].count, key, &e)) {
            *row = ROW{0, running + e * a[t].columns + static_cast<uint32_t>(own), 1, nullptr};
            return true;
        }
        // Reached for every entry that did not match, whether by mask or by key; leaving one out
        // would shift all later positions.
        running += static_cast<uint32_t>(a[t].columns) * a[t].count;
    }
    const SPEECH_TABLE_B* b = At<SPEECH_TABLE_B>(index->tableB);
    for (uint32_t t = 0; t < index->countB; ++t) {
        uint32_t e = 0;
        if ((b[t].mask & bit) == 0 || !SpeechIndex_FindKey(index, At<void>(b[t].keys), b[t].count, key, &e)) continue;
        // One byte per column, row after row, so row e starts e * columns bytes in.
        const uint8_t* counts = At<uint8_t>(b[t].takeCounts) + e * b[t].columns;
        const int32_t own = PopCount(b[t].mask & (bit - 1));
        // The row's base covers its first column; the takes of the columns before ours are then
        // skipped. Base 100 with counts 2, 3, 1 and column 2 gives position 105 and one take.
        uint32_t position = BaseAt(index, At<void>(b[t].keys), b[t].count, e);
        for (int32_t c = 0; c < own; ++c) position += counts[c];
        *row = ROW{1, position, counts[own], nullptr};
        return true;
    }
    const SPEECH_TABLE_C* c = At<SPEECH_TABLE_C>(index->tableC);
    const uint16_t* pool = At<uint16_t>(index->pool);
    for (uint32_t t = 0; t < index->countC; ++t) {
        uint32_t e = 0;
        if ((c[t].mask & bit) == 0 || !SpeechIndex_FindKey(index, At<void>(c[t].keys), c[t].count, key, &e)) continue;
        // Each column holds an index into the pool, where a list is one count word followed by
        // that many take numbers.
        const uint16_t* lists = At<uint16_t>(c[t].listIndex) + e * c[t].columns;
        const int32_t own = PopCount(c[t].mask & (bit - 1));
        uint32_t position = BaseAt(index, At<void>(c[t].keys), c[t].count, e);
        // The word at a list's index is its count, so this skips the lines of the earlier columns;
        // the row's list pointer then starts one word further on, at the first take number.
        for (int32_t k = 0; k < own; ++k) position += pool[lists[k]];
        *row = ROW{2, position, pool[lists[own]], pool + lists[own] + 1};
        return true;
    }
    return false;
}

// ---- The check ----

struct RANGE {
    // Half open: `end` is the first byte after the range, so ranges that merely touch do not
    // overlap.
    uint32_t start, end;
};

// Works on block offsets, before any reference is turned into an address. Arrays may share bytes
// with one another; only the fixed ranges must stay apart from them, because relocation writes
// there and would change array contents already checked.
struct CHECK {
    uint32_t bytes;
    RANGE fixed[4];  // the header and the three entry arrays: their fields are rewritten at load
    int32_t fixedCount;
    const char* reason;

    // Keeps the first reason when several tests fail, and returns false so that a caller can
    // return the call itself.
    bool Fail(const char* why)
    {
        if (reason == nullptr) reason = why;
        return false;
    }
    // The offset a stored reference at `field` designates, checked to hold `size` bytes aligned
    // to `align`; a none reference is refused unless nothing is needed there.
    bool Resolve(uint32_t field, uint32_t stored, uint64_t size, uint32_t align, uint32_t* out, const char* what)
    {
        // Zero means no reference, which is acceptable only for an empty array.
        if (stored == 0) {
            if (size == 0) {
                *out = 0;
                return true;
            }
            return Fail(what);
        }
        // References count from their own field and are one too high, which leaves 0 free for
        // none: a field at offset 4 storing 21 designates offset 24.
        const uint32_t target = field + stored - 1;
        // The first test guarantees that `bytes - target` cannot go below zero in the second.
        // Alignment is tested on the offset, which suffices because the block itself is required
        // to be 4-aligned.
        if (target >= bytes || size > bytes - target || target % align != 0) return Fail(what);
        *out = target;
        return true;
    }
    bool Apart(uint32_t start, uint64_t size, const char* what)
    {
        // The sum is 64-bit, so a large size cannot wrap round and appear to end before a fixed
        // range.
        const uint64_t end = start + size;
        for (int32_t i = 0; i < fixedCount; ++i)
            if (size != 0 && start < fixed[i].end && end > fixed[i].start) return Fail(what);
        return true;
    }
};

// Copies the bytes instead of casting the pointer, so it needs neither alignment nor an object of
// type T at that offset; the caller must have checked the range.
template <class T>
T Read(const uint8_t* base, uint32_t at)
{
    T v;
    std::memcpy(&v, base + at, sizeof v);
    return v;
}

}  // namespace

// ---- Lookups ----

SPEECH_LOOKUP::~SPEECH_LOOKUP() = default;

// The default for lookups that cannot choose a category: it reports none and leaves the output as
// it was.
int32_t SPEECH_LOOKUP::PickCategory(int32_t, int32_t*) { return 0; }

// Binary search over the first n elements only, which must be in ascending order. In tables B and
// C the base positions follow the keys in the same array, and n keeps them out of the search.
// `*at` is written only on a match.
int32_t SpeechIndex_FindKey(const SPEECH_INDEX* index, const void* keys, uint32_t n, uint32_t key, uint32_t* at)
{
    if (keys == nullptr) return 0;
    uint32_t low = 0, high = n;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const uint32_t k = KeyAt(index, keys, mid);
        if (k == key) {
            *at = mid;
            return 1;
        }
        if (k < key) low = mid + 1;
        else high = mid;
    }
    return 0;
}

// Turns a take number into a line position. In tables A and B the takes are numbered 1 to count.
// In table C the number is looked up in the list and its place counts: list 1, 4, 7 with variation
// 4 gives the row's position plus 1.
int32_t SpeechIndex_LinePosition(const SPEECH_INDEX* index, int32_t id, int32_t category, int32_t variation,
                                 uint32_t* position)
{
    ROW row{};
    if (!FindRow(index, id, category, &row)) return 0;
    if (row.table == 2) {
        for (uint32_t k = 0; k < row.count; ++k)
            if (row.list[k] == variation && variation >= 0) {
                *position = row.position + k;
                return 1;
            }
        return 0;
    }
    // The lower bound is tested first, so the cast to unsigned never sees a negative number.
    if (variation < 1 || static_cast<uint32_t>(variation) > row.count) return 0;
    *position = row.position + static_cast<uint32_t>(variation) - 1;
    return 1;
}

// Returns the number of takes; a null list after success means they are simply numbered 1 to the
// count. A known line with no takes returns 0 just like an unknown one, but only the known one
// writes `*list`.
int32_t SpeechIndex_GetVariations(const SPEECH_INDEX* index, int32_t id, int32_t category, const uint16_t** list)
{
    ROW row{};
    if (!FindRow(index, id, category, &row)) return 0;
    if (list != nullptr) *list = row.list;
    return static_cast<int32_t>(row.count);
}

// Makes sense for wide keys only, where all keys of one id lie side by side. Two binary searches
// find the first key of the id's span and the first key after it; the keys at both ends give the
// lowest and highest category. Categories between them may still be absent.
int32_t SpeechIndex_GetKeyRange(const SPEECH_INDEX* index, const void* keys, uint32_t n, int32_t id, int32_t* lowest,
                                int32_t* highest)
{
    if (keys == nullptr || n == 0 || id < 0) return 0;
    // 64-bit bounds keep the span of a large id from wrapping round to small keys.
    const uint64_t first = static_cast<uint64_t>(id) * SPEECH_WIDE_KEY_CATEGORIES;
    const uint64_t last = first + SPEECH_WIDE_KEY_CATEGORIES - 1;
    uint32_t low = 0, high = n;  // first key >= first
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (KeyAt(index, keys, mid) < first) low = mid + 1;
        else high = mid;
    }
    // The nearest key at or above the span's start may already belong to a later id, in which case
    // this id has no keys here.
    if (low == n || KeyAt(index, keys, low) > last) return 0;
    // Starting from `low` is enough, as that key is known to lie in the span; for the same reason
    // `l2 - 1` is never below `low`.
    uint32_t l2 = low, h2 = n;  // first key > last
    while (l2 < h2) {
        const uint32_t mid = l2 + (h2 - l2) / 2;
        if (KeyAt(index, keys, mid) <= last) l2 = mid + 1;
        else h2 = mid;
    }
    *lowest = static_cast<int32_t>(KeyAt(index, keys, low) % SPEECH_WIDE_KEY_CATEGORIES);
    *highest = static_cast<int32_t>(KeyAt(index, keys, l2 - 1) % SPEECH_WIDE_KEY_CATEGORIES);
    return 1;
}

// Picks a random category that the id has, from the first key array that holds the id; later
// arrays are not consulted. Narrow keys are refused because they do not contain the category.
int32_t SpeechIndex_PickCategory(const SPEECH_INDEX* index, int32_t id, int32_t* category)
{
    if (index == nullptr || !Wide(index) || id < 0) return 0;
    struct ENTRY {
        const void* keys;
        uint32_t n;
    };
    auto tryEntry = [&](ENTRY e) -> int32_t {
        int32_t lowest = 0, highest = 0;
        if (!SpeechIndex_GetKeyRange(index, e.keys, e.n, id, &lowest, &highest)) return 0;
        *category = lowest;
        // The lowest category is already set as the fallback. If only 2 and 5 are stored, draws
        // run over 2 to 5, and 3 and 4 are rejected by the key search; after ten misses the answer
        // stays 2.
        if (lowest < highest) {
            for (int32_t tries = 0; tries < 10; ++tries) {
                const int32_t drawn = lowest + static_cast<int32_t>(Draw() % static_cast<uint32_t>(highest - lowest + 1));
                uint32_t at = 0;
                const uint32_t key = static_cast<uint32_t>(id) * SPEECH_WIDE_KEY_CATEGORIES + static_cast<uint32_t>(drawn);
                if (SpeechIndex_FindKey(index, e.keys, e.n, key, &at)) {
                    *category = drawn;
                    break;
                }
            }
        }
        return 1;
    };
    const SPEECH_TABLE_A* a = At<SPEECH_TABLE_A>(index->tableA);
    for (uint32_t t = 0; t < index->countA; ++t)
        if (tryEntry(ENTRY{At<void>(a[t].keys), a[t].count})) return 1;
    const SPEECH_TABLE_B* b = At<SPEECH_TABLE_B>(index->tableB);
    for (uint32_t t = 0; t < index->countB; ++t)
        if (tryEntry(ENTRY{At<void>(b[t].keys), b[t].count})) return 1;
    const SPEECH_TABLE_C* c = At<SPEECH_TABLE_C>(index->tableC);
    for (uint32_t t = 0; t < index->countC; ++t)
        if (tryEntry(ENTRY{At<void>(c[t].keys), c[t].count})) return 1;
    return 0;
}

// Searches in FindRow's order but reports the table entry and the index of the key in its array,
// not a line position. `*found` is left alone on failure.
int32_t SpeechIndex_FindIdInCategory(const SPEECH_INDEX* index, int32_t id, int32_t category, SPEECH_INDEX_FOUND* found)
{
    uint32_t key = 0, bit = 0;
    if (index == nullptr || !KeyOf(index, id, category, &key, &bit)) return 0;
    const SPEECH_TABLE_A* a = At<SPEECH_TABLE_A>(index->tableA);
    for (uint32_t t = 0; t < index->countA; ++t) {
        uint32_t e = 0;
        if ((a[t].mask & bit) && SpeechIndex_FindKey(index, At<void>(a[t].keys), a[t].count, key, &e)) {
            *found = SPEECH_INDEX_FOUND{0, &a[t], e};
            return 1;
        }
    }
    const SPEECH_TABLE_B* b = At<SPEECH_TABLE_B>(index->tableB);
    for (uint32_t t = 0; t < index->countB; ++t) {
        uint32_t e = 0;
        if ((b[t].mask & bit) && SpeechIndex_FindKey(index, At<void>(b[t].keys), b[t].count, key, &e)) {
            *found = SPEECH_INDEX_FOUND{1, &b[t], e};
            return 1;
        }
    }
    const SPEECH_TABLE_C* c = At<SPEECH_TABLE_C>(index->tableC);
    for (uint32_t t = 0; t < index->countC; ++t) {
        uint32_t e = 0;
        if ((c[t].mask & bit) && SpeechIndex_FindKey(index, At<void>(c[t].keys), c[t].count, key, &e)) {
            *found = SPEECH_INDEX_FOUND{2, &c[t], e};
            return 1;
        }
    }
    return 0;
}

// Tries the categories in ascending order, so an id that has several is reported under the lowest
// one.
int32_t SpeechIndex_FindId(const SPEECH_INDEX* index, int32_t id, SPEECH_INDEX_FOUND* found)
{
    if (index == nullptr) return 0;
    const int32_t categories = Wide(index) ? SPEECH_WIDE_KEY_CATEGORIES : 16;
    for (int32_t category = 0; category < categories; ++category)
        if (SpeechIndex_FindIdInCategory(index, id, category, found)) return 1;
    return 0;
}

int32_t SpeechIndex_HasVariation(const SPEECH_INDEX* index, const SPEECH_INDEX_FOUND* found, int32_t category,
                                 int32_t variation)
{
    if (index == nullptr || found == nullptr) return 0;
    const int32_t id = Wide(index) ? static_cast<int32_t>(found->key / SPEECH_WIDE_KEY_CATEGORIES) : 0;
    uint32_t position = 0;
    if (Wide(index)) return SpeechIndex_LinePosition(index, id, category, variation, &position);
    // Narrow keys: the found record holds the key index; read the key back.
    const void* keys = nullptr;
    // The entry is an untyped pointer, and the table number tells which of the three entry types
    // it points to.
    switch (found->table) {
        case 0: keys = At<void>(static_cast<const SPEECH_TABLE_A*>(found->entry)->keys); break;
        case 1: keys = At<void>(static_cast<const SPEECH_TABLE_B*>(found->entry)->keys); break;
        default: keys = At<void>(static_cast<const SPEECH_TABLE_C*>(found->entry)->keys); break;
    }
    // A narrow key is the id itself, so it can go straight back into the normal lookup.
    return SpeechIndex_LinePosition(index, static_cast<int32_t>(KeyAt(index, keys, found->key)), category, variation,
                                    &position);
}

// ---- Stream index ----

SPEECH_STREAM_INDEX::SPEECH_STREAM_INDEX(const SPEECH_INDEX* i, const AUDIO_STREAM_BANK* b)
    : index(i), bank(b), usage(nullptr), usageWords(0), usageHeap(nullptr)
{
}

SPEECH_STREAM_INDEX::~SPEECH_STREAM_INDEX() { FreeUsage(); }

int32_t SPEECH_STREAM_INDEX::Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location)
{
    uint32_t position = 0;
    if (!SpeechIndex_LinePosition(index, id, category, variation, &position)) return 0;
    // A null location makes this a pure existence test that does not count as a use of the take.
    if (location == nullptr) return 1;
    // This is where a take becomes used; PickVariation only reads the marks or clears them.
    // Picking twice without a Find in between may therefore give the same take twice.
    MarkUsed(position);
    location->kind = SPEECH_LOCATION_BANK;
    location->bank = AudioStreamBank_GetSegment(bank, static_cast<int32_t>(position));
    return 1;
}

// Chooses a take between `lowest` and `highest`, both included. With a usage bitmap the draw is
// even among the takes not yet used; once all in the range are used, their marks are cleared and
// the round starts again. Without a bitmap every take in the range is equally likely on each call.
int32_t SPEECH_STREAM_INDEX::PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest,
                                           int32_t highest)
{
    ROW row{};
    if (!FindRow(index, id, category, &row)) {
        *variation = 1;
        return 0;
    }
    if (row.table != 2) {
        const int64_t c = row.count;
        if (lowest > c) return 0;
        // The range is clipped to the takes that exist: 5 takes with bounds 2 and 9 give 2 to 5
        // and a span of 4. A column without takes ends in one of the two returns of 0 around here.
        const int64_t low = lowest < 1 ? 1 : lowest;
        const int64_t high = highest > c ? c : highest;
        if (high < low) return 0;
        const uint32_t span = static_cast<uint32_t>(high - low + 1);
        if (usage == nullptr) {
            *variation = static_cast<int32_t>(low + Draw() % span);
            return 1;
        }
        // Takes count from 1 and positions from 0, so take `low` lies `low - 1` after the row's
        // position.
        const uint32_t first = row.position + static_cast<uint32_t>(low - 1);
        uint32_t free = 0;
        for (uint32_t k = 0; k < span; ++k) free += IsUsed(first + k) ? 0 : 1;
        // Only the marks inside the requested range are cleared; takes outside it keep theirs. The
        // take played last is free again too, so it can come up directly after a reset.
        if (free == 0) {
            for (uint32_t k = 0; k < span; ++k) ClearUsed(first + k);
            free = span;
        }
        // `r` is the number of free takes to pass over. With takes 1 and 3 of 4 used and r = 1,
        // take 2 lowers r to 0 and take 4 is returned.
        uint32_t r = Draw() % free;
        for (uint32_t k = 0; k < span; ++k) {
            if (IsUsed(first + k)) continue;
            if (r-- == 0) {
                *variation = static_cast<int32_t>(low + k);
                return 1;
            }
        }
        return 0;
    }
    // Listed take numbers may have gaps, so the bounds are tested against each number instead of
    // being clipped to a range.
    auto eligible = [&](uint32_t k) { return row.list[k] >= lowest && row.list[k] <= highest; };
    // Draws evenly in one pass without counting first: the nth eligible take replaces the choice
    // with probability 1 in n. The first is always taken, and with three eligible takes each ends
    // up chosen one time in three.
    if (usage == nullptr) {
        uint32_t seen = 0;
        for (uint32_t k = 0; k < row.count; ++k) {
            if (!eligible(k)) continue;
            ++seen;
            if (Draw() % seen == 0) *variation = row.list[k];
        }
        return seen > 0 ? 1 : 0;
    }
    // Marks belong to the place in the list, not to the take number, so the bit tested is the
    // row's position plus k.
    uint32_t members = 0, free = 0;
    for (uint32_t k = 0; k < row.count; ++k) {
        if (!eligible(k)) continue;
        ++members;
        free += IsUsed(row.position + k) ? 0 : 1;
    }
    if (members == 0) return 0;
    // As for the other tables, only the eligible takes are released; after that every member is
    // free.
    if (free == 0) {
        for (uint32_t k = 0; k < row.count; ++k)
            if (eligible(k)) ClearUsed(row.position + k);
        free = members;
    }
    uint32_t r = Draw() % free;
    for (uint32_t k = 0; k < row.count; ++k) {
        if (!eligible(k) || IsUsed(row.position + k)) continue;
        if (r-- == 0) {
            *variation = row.list[k];
            return 1;
        }
    }
    return 0;
}

int32_t SPEECH_STREAM_INDEX::PickCategory(int32_t id, int32_t* category)
{
    return SpeechIndex_PickCategory(index, id, category);
}

// Builds a fresh bitmap with one bit per line and marks a random part of every multi-take column
// as used, so that the first round after a reset does not always have the same takes to draw from.
// Table A is left out because its columns have a single take.
void SPEECH_STREAM_INDEX::ResetUsage(ZQHEAPINTERFACE* heap)
{
    // Runs before the early returns, so a repeated call does not leak the old bitmap, and an
    // absent or empty index ends up with none.
    FreeUsage();
    if (index == nullptr) return;
    // Rounds up to whole 32-bit words: 32 lines need one word, 33 need two.
    usageWords = (index->lineCount + 31) / 32;
    if (usageWords == 0) return;
    // The heap is remembered because FreeUsage must return the memory to the one it came from.
    usageHeap = heap != nullptr ? heap : static_cast<ZQHEAPINTERFACE*>(Main_GetGameHeap());
    usage = static_cast<uint32_t*>(usageHeap->Alloc(usageWords * 4, 4, 4, nullptr, 0));
    // Running out of memory is not an error here: with no bitmap, PickVariation falls back to
    // plain random draws.
    if (usage == nullptr) {
        usageWords = 0;
        return;
    }
    std::memset(usage, 0, usageWords * 4);
    const SPEECH_TABLE_B* b = At<SPEECH_TABLE_B>(index->tableB);
    for (uint32_t t = 0; t < index->countB; ++t) {
        const uint8_t* counts = At<uint8_t>(b[t].takeCounts);
        for (uint32_t e = 0; e < b[t].count; ++e) {
            uint32_t position = BaseAt(index, At<void>(b[t].keys), b[t].count, e);
            for (uint32_t col = 0; col < b[t].columns; ++col) {
                const uint32_t takes = counts[e * b[t].columns + col];
                if (takes > 0) {
                    // Drawn from 0 to takes - 1, so at least one take stays free: with 4 takes, at
                    // most the first 3 are marked.
                    const uint32_t d = Draw() % takes;
                    for (uint32_t k = 0; k < d; ++k) MarkUsed(position + k);
                }
                // Moves on to the next column's first line; columns without takes add nothing.
                position += takes;
            }
        }
    }
    const SPEECH_TABLE_C* c = At<SPEECH_TABLE_C>(index->tableC);
    const uint16_t* pool = At<uint16_t>(index->pool);
    for (uint32_t t = 0; t < index->countC; ++t) {
        const uint16_t* lists = At<uint16_t>(c[t].listIndex);
        for (uint32_t e = 0; e < c[t].count; ++e) {
            uint32_t position = BaseAt(index, At<void>(c[t].keys), c[t].count, e);
            for (uint32_t col = 0; col < c[t].columns; ++col) {
                // The first word of the pool list is its number of takes; the marks need only that
                // number, not the take numbers behind it.
                const uint32_t takes = pool[lists[e * c[t].columns + col]];
                if (takes > 0) {
                    const uint32_t d = Draw() % takes;
                    for (uint32_t k = 0; k < d; ++k) MarkUsed(position + k);
                }
                position += takes;
            }
        }
    }
}

// Clears all three fields, so calling it again, or from the destructor after a reset without an
// index, does nothing.
void SPEECH_STREAM_INDEX::FreeUsage()
{
    if (usage != nullptr && usageHeap != nullptr) usageHeap->Free(usage, nullptr, 0);
    usage = nullptr;
    usageWords = 0;
    usageHeap = nullptr;
}

int32_t SPEECH_STREAM_INDEX::IsUsed(uint32_t p) const
{
    return usage != nullptr && p / 32 < usageWords && (usage[p / 32] >> (p % 32) & 1u) ? 1 : 0;
}

void SPEECH_STREAM_INDEX::MarkUsed(uint32_t p)
{
    // Silently does nothing without a bitmap, which lets Find call it unconditionally.
    if (usage != nullptr && p / 32 < usageWords) usage[p / 32] |= 1u << (p % 32);
}

void SPEECH_STREAM_INDEX::ClearUsed(uint32_t p)
{
    if (usage != nullptr && p / 32 < usageWords) usage[p / 32] &= ~(1u << (p % 32));
}

// ---- Aggregate ----

int32_t SPEECH_AGGREGATE_LOOKUP::Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION* location)
{
    // The first member that knows the take answers, so the order of the chain is the order of
    // preference.
    for (SPEECH_LOOKUP* m = head; m != nullptr; m = m->next)
        if (m->Find(id, category, variation, location)) return 1;
    return 0;
}

int32_t SPEECH_AGGREGATE_LOOKUP::PickVariation(int32_t id, int32_t category, int32_t* variation, int32_t lowest,
                                               int32_t highest)
{
    // A member that fails may still have written `*variation`; the value means something only when
    // 1 is returned.
    for (SPEECH_LOOKUP* m = head; m != nullptr; m = m->next)
        if (m->PickVariation(id, category, variation, lowest, highest)) return 1;
    return 0;
}

// Links through the member's own `next` field, so no memory is allocated, but a member can be in
// only one chain at a time. A new member goes to the end and is asked last.
void SPEECH_AGGREGATE_LOOKUP::Add(SPEECH_LOOKUP* member)
{
    if (member == nullptr) return;
    member->next = nullptr;
    SPEECH_LOOKUP** p = &head;
    while (*p != nullptr) {
        if (*p == member) return;
        p = &(*p)->next;
    }
    *p = member;
}

// Members are not walked: one may be gone already (a cache whose archive was unloaded); Add
// relinks a member that comes back.
void SPEECH_AGGREGATE_LOOKUP::Clear() { head = nullptr; }

// ---- Loading ----

int32_t SpeechIndex_Check(const void* block, uint32_t bytes, const char** reason)
{
    // Reads the block without changing it and must see it before relocation, while its references
    // are still self-relative. Everything the lookups later index without a test is bounded here:
    // arrays, pool lists and line positions.
    const uint8_t* base = static_cast<const uint8_t*>(block);
    CHECK k{bytes, {}, 0, nullptr};
    auto done = [&](bool ok) {
        if (reason != nullptr) *reason = ok ? nullptr : k.reason;
        return ok ? 1 : 0;
    };
    // Alignment of the block is part of this test, since the offset checks that follow rely on it.
    if (block == nullptr || bytes < sizeof(SPEECH_INDEX) || reinterpret_cast<uintptr_t>(block) % 4 != 0)
        return done(k.Fail("speech index: the block is shorter than its header"));
    const uint32_t lineCount = Read<uint32_t>(base, 0);
    const uint8_t countA = base[20], countB = base[21], countC = base[22], flags = base[23];
    const uint32_t width = (flags & SPEECH_INDEX_WIDE_KEYS) ? 4 : 2;
    uint32_t tableA = 0, tableB = 0, tableC = 0, pool = 0;
    // The header is the first fixed range, because relocation rewrites its four references.
    k.fixed[k.fixedCount++] = RANGE{0, sizeof(SPEECH_INDEX)};
    if (!k.Resolve(4, Read<uint32_t>(base, 4), countA * 12ull, 4, &tableA, "speech index: table A lies outside the block") ||
        !k.Resolve(8, Read<uint32_t>(base, 8), countB * 16ull, 4, &tableB, "speech index: table B lies outside the block") ||
        !k.Resolve(12, Read<uint32_t>(base, 12), countC * 16ull, 4, &tableC, "speech index: table C lies outside the block"))
        return done(false);
    // Entries take 12 bytes in table A and 16 in tables B and C.
    const RANGE tables[3] = {{tableA, tableA + countA * 12u}, {tableB, tableB + countB * 16u}, {tableC, tableC + countC * 16u}};
    for (int32_t i = 0; i < 3; ++i) {
        const uint64_t size = tables[i].end - tables[i].start;
        // Each table is tested against the header and the tables before it, then joins the list
        // itself. Empty tables are left out, so the four slots are enough.
        if (!k.Apart(tables[i].start, size, "speech index: two tables share bytes")) return done(false);
        if (size != 0) k.fixed[k.fixedCount++] = tables[i];
    }
    const uint32_t poolStored = Read<uint32_t>(base, 16);
    uint32_t poolWords = 0;
    // No pool is fine as long as no table C column needs one, which is tested where the lists are
    // read. The pool has no stored length, so it is taken to reach to the end of the block.
    if (poolStored != 0) {
        pool = 16 + poolStored - 1;
        if (pool >= bytes || pool % 2 != 0) return done(k.Fail("speech index: the take-list pool lies outside the block"));
        poolWords = (bytes - pool) / 2;
    }
    uint64_t running = 0;
    for (uint32_t t = 0; t < countA; ++t) {
        const uint32_t at = tableA + t * 12;
        const uint16_t n = Read<uint16_t>(base, at + 4);
        const uint16_t mask = Read<uint16_t>(base, at + 6);
        const uint8_t columns = base[at + 8];
        uint32_t keys = 0;
        // FindRow finds a column by counting mask bits but steps from row to row by `columns`; if
        // the two differed, a column could fall into the next row or past the array.
        if (columns != PopCount(mask)) return done(k.Fail("speech index: a table A column count differs from its mask"));
        if (!k.Resolve(at, Read<uint32_t>(base, at), static_cast<uint64_t>(n) * width, width, &keys,
                       "speech index: a table A key array lies outside the block") ||
            !k.Apart(keys, static_cast<uint64_t>(n) * width, "speech index: a key array overlaps a table"))
            return done(false);
        running += static_cast<uint64_t>(n) * columns;
    }
    // Keeps every table A position below the line count, and so inside the usage bitmap.
    if (running > lineCount) return done(k.Fail("speech index: table A holds more lines than the line count"));
    for (int32_t table = 1; table <= 2; ++table) {
        const uint32_t count = table == 1 ? countB : countC;
        for (uint32_t t = 0; t < count; ++t) {
            const uint32_t at = (table == 1 ? tableB : tableC) + t * 16;
            // The entries of B and C hold these two fields in opposite order: the key count is at
            // 8 and the mask at 10 in table B, the other way round in table C.
            const uint16_t n = Read<uint16_t>(base, table == 1 ? at + 8 : at + 10);
            const uint16_t mask = Read<uint16_t>(base, table == 1 ? at + 10 : at + 8);
            const uint8_t columns = base[at + 12];
            if (columns != PopCount(mask)) return done(k.Fail("speech index: a table column count differs from its mask"));
            uint32_t keys = 0, takes = 0;
            // Twice n elements: n keys, then one base position for each row.
            const uint64_t keyBytes = 2ull * n * width;
            // Table B needs one byte per column for a take count, table C two bytes for a pool
            // index.
            const uint64_t takeBytes = static_cast<uint64_t>(n) * columns * (table == 1 ? 1 : 2);
            if (!k.Resolve(at, Read<uint32_t>(base, at), keyBytes, width, &keys,
                           "speech index: a key array lies outside the block") ||
                !k.Apart(keys, keyBytes, "speech index: a key array overlaps a table") ||
                !k.Resolve(at + 4, Read<uint32_t>(base, at + 4), takeBytes, table == 1 ? 1 : 2, &takes,
                           table == 1 ? "speech index: a take-count array lies outside the block"
                                      : "speech index: a list-index array lies outside the block") ||
                !k.Apart(takes, takeBytes, "speech index: a take array overlaps a table"))
                return done(false);
            for (uint32_t e = 0; e < n; ++e) {
                // Row e's base lies at element n + e; the sum is kept in 64 bits so that adding
                // the takes cannot wrap.
                uint64_t position = width == 4 ? Read<uint32_t>(base, keys + (n + e) * 4) : Read<uint16_t>(base, keys + (n + e) * 2);
                for (uint32_t c = 0; c < columns; ++c) {
                    if (table == 1) {
                        position += base[takes + e * columns + c];
                        continue;
                    }
                    const uint16_t list = Read<uint16_t>(base, takes + (e * columns + c) * 2);
                    if (poolStored == 0) return done(k.Fail("speech index: a take list without a pool"));
                    // The count word itself must be inside the pool before it may be read.
                    if (list >= poolWords) return done(k.Fail("speech index: a take-list index lies outside the pool"));
                    const uint16_t m = Read<uint16_t>(base, pool + list * 2u);
                    // A list at word 10 with 3 takes covers words 10 to 13, so the pool needs at
                    // least 14 words.
                    if (static_cast<uint64_t>(list) + 1 + m > poolWords)
                        return done(k.Fail("speech index: a take list runs past the block"));
                    if (!k.Apart(pool + list * 2u, (1ull + m) * 2, "speech index: a take list overlaps a table"))
                        return done(false);
                    position += m;
                }
                // `position` is now one past the row's last line, so being equal to the line count
                // is still valid.
                if (position > lineCount) return done(k.Fail("speech index: a row's takes lie beyond the line count"));
            }
        }
    }
    return done(true);
}

// Turns each self-relative reference into an address in place, by the same rule as the check: the
// field's own address plus the stored value minus 1, with 0 left as none. It must run exactly once
// per block, since a second pass would add the field addresses again. Fields are 32 bits wide, so
// the block has to lie at an address that fits.
void SpeechIndex_Relocate(SPEECH_INDEX* index)
{
    auto fix = [](uint32_t* field) {
        if (*field != 0) *field = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + *field - 1;
    };
    // The header comes first because the entries below are reached through the addresses it now
    // holds.
    fix(&index->tableA);
    fix(&index->tableB);
    fix(&index->tableC);
    fix(&index->pool);
    SPEECH_TABLE_A* a = reinterpret_cast<SPEECH_TABLE_A*>(static_cast<uintptr_t>(index->tableA));
    for (uint32_t t = 0; t < index->countA; ++t) fix(&a[t].keys);
    SPEECH_TABLE_B* b = reinterpret_cast<SPEECH_TABLE_B*>(static_cast<uintptr_t>(index->tableB));
    for (uint32_t t = 0; t < index->countB; ++t) {
        fix(&b[t].keys);
        fix(&b[t].takeCounts);
    }
    SPEECH_TABLE_C* c = reinterpret_cast<SPEECH_TABLE_C*>(static_cast<uintptr_t>(index->tableC));
    for (uint32_t t = 0; t < index->countC; ++t) {
        fix(&c[t].keys);
        fix(&c[t].listIndex);
    }
}

// The check comes before the first write, so a refused block is left exactly as it was, and the
// first fault found is given as a warning.
int32_t SpeechIndex_Load(void* block, uint32_t bytes)
{
    const char* reason = nullptr;
    if (!SpeechIndex_Check(block, bytes, &reason)) {
        ZQ_WARNING(reason);
        return 0;
    }
    SpeechIndex_Relocate(static_cast<SPEECH_INDEX*>(block));
    return 1;
}

// ---- Locations ----

float SpeechLocation_GetDuration(const SPEECH_LOCATION* location)
{
    if (location == nullptr) return 0.0f;
    if (location->kind == SPEECH_LOCATION_BANK) return location->bank.duration;
    // A memory location without a source has a duration of 0, the same as an unknown kind.
    if (location->kind == SPEECH_LOCATION_MEMORY && location->memory.source != nullptr)
        return location->memory.source->duration;
    return 0.0f;
}

void SpeechLocation_InitMemory(SPEECH_LOCATION* location, const SOUND_MEMORY_SOURCE* source, const void* data,
                               int32_t size, SOUND_MEMORY_CALLBACK acquire, void* acquireArgument,
                               SOUND_MEMORY_CALLBACK release, void* releaseArgument)
{
    // The location stores the pointers it is given, not copies of what they point to, so source,
    // data and callback arguments must outlive its use. Each callback is paired with its own
    // argument.
    location->kind = SPEECH_LOCATION_MEMORY;
    location->memory.source = source;
    location->memory.data = data;
    location->memory.size = size;
    location->memory.acquire = acquire;
    location->memory.acquireArgument = acquireArgument;
    location->memory.release = release;
    location->memory.releaseArgument = releaseArgument;
}

int32_t SpeechLocation_Append(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t flag)
{
    // Returns 0 without touching the queue for a null argument or for a kind that is neither bank
    // nor memory.
    if (location == nullptr || queue == nullptr) return 0;
    if (location->kind == SPEECH_LOCATION_BANK) return SoundQueue_AddBankSegmentTimed(queue, &location->bank, flag);
    if (location->kind == SPEECH_LOCATION_MEMORY)
        return SoundQueue_AddMemorySegmentTimed(queue, location->memory.source, location->memory.data,
                                                location->memory.size, flag, location->memory.acquire,
                                                location->memory.acquireArgument, location->memory.release,
                                                location->memory.releaseArgument);
    return 0;
}

// The queue entries keep no line numbers of their own; the line and take are the caller's.
int32_t SpeechLocation_AppendLine(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t, int32_t, int32_t flag)
{
    return SpeechLocation_Append(location, queue, flag);
}

int32_t SpeechLocation_AppendLineFaded(const SPEECH_LOCATION* location, SOUND_QUEUE* queue, int32_t id,
                                       int32_t variation, int32_t flag, float)
{
    return SpeechLocation_AppendLine(location, queue, id, variation, flag);
}

// ---- Handler ----

int32_t SPEECHINDEX_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* at = nullptr;
    const uint32_t bytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &at);
    // A record without a memory block fails the load; otherwise the index is converted where it
    // lies and nothing is allocated.
    if (at == nullptr) return 0;
    return SpeechIndex_Load(at, bytes);
}

// Loading allocates nothing and keeps no pointer to the block, so there is nothing to undo.
int32_t SPEECHINDEX_RESOURCE_HANDLER::Unload(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) { return 1; }

void SpeechIndex_RegisterHandler()
{
    // Unlinking first lets registration be repeated without the one handler object being linked
    // twice.
    ResourceHandler_Unlink(&g_handler);
    Resource_RegisterHandler(Resource_GetGlobal(), &g_handler);
}

void SpeechIndex_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }
