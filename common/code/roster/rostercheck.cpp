/*
 * Checks a roster image and reports the first problem as a code with an offset into the image.
 * Roster_CheckImage tests the size, Header turns the table directory into byte ranges and rejects
 * overlaps, then Records walks the records and tests their reference fields against those ranges.
 * The order matters, as each stage relies on bounds the one before has established. The image is
 * only read; its references stay in stored form.
 */
#include "common/code/roster/rostercheck.h"

#include "common/code/roster/roster_local.h"
#include "common/code/roster/rosterdata.h"

namespace {

// Indexed directly by result code, so the texts must stand in the numeric order of the codes.
const char* const kCheckTexts[ROSTER_CHECK_CODE_COUNT] = {
    "image is sound",
    "image is smaller than its header",
    "image is larger than the roster buffer",
    "a table runs past the image or into its header",
    "two tables or a table and the string area overlap",
    "a reference points outside the image",
    "a reference does not point at a record start of its table",
    "a string runs to the end of the image without a terminator",
    "the player pool counts more than 1,000 players",
    "the player pool has a gap before its last player",
    "a team lists more than 18 players",
    "the string-area words are out of order",
    "a table or string is not aligned to its records' words",
};
static_assert(sizeof(kCheckTexts) / sizeof(kCheckTexts[0]) == ROSTER_CHECK_CODE_COUNT);

// The alignment a table's first record needs: its records hold 16- and 32-bit words (none for
// the signature bytes, the extension records and the 23-byte grade thresholds).
uint32_t TableAlignment(uint32_t k)
{
    if (k == ROSTER_TABLE_SIGNATURE || k == ROSTER_TABLE_PLAYER_EXT || k >= ROSTER_TABLE_THRESHOLD0) return 1;
    return 4;
}

// What a reference field must point at.
enum TARGET : uint32_t {
    TARGET_ANY,     // anywhere inside the image
    TARGET_STRING,  // a terminated wide string
    TARGET_PLAYER,  // a record start of table 2 or 3
    TARGET_TEAM,
    TARGET_ARENA,
    TARGET_COLLEGE,
    TARGET_STAFF,
    TARGET_PLAYER_EXT,
};

// Half-open byte offsets from the image start: the byte at `end` is outside the range.
struct RANGE {
    uint32_t start;
    uint32_t end;
};

// State of one check. `tables` must be complete before Records runs, because a record may refer to
// a table with a higher number than its own.
struct CHECKER {
    const uint8_t* base;
    uint32_t size;
    RANGE tables[ROSTER_TABLE_COUNT];  // end == start for an empty table
    ROSTER_CHECK result;

    // Returns false so a check can record its error and stop in one statement. A later call
    // overwrites an earlier one, so callers must stop at the first false.
    bool Fail(int32_t code, uint32_t offset)
    {
        result.code = code;
        result.offset = offset;
        return false;
    }

    // The target offset of the reference at `field`; false with the error when it leaves the image.
    bool Target(uint32_t field, uint32_t* target, bool* isNull)
    {
        // The stored value is the distance from the field plus one: 253 stored at offset 4 means 4
        // + 253 - 1 = 256. The sum wraps, so a target before the field works too: 0xFFFFFFF1 at
        // 100 gives 84.
        uint32_t v = Ref_Load(base + field);
        *isNull = v == 0;
        if (v == 0) return true;
        *target = field + v - 1u;
        if (*target >= size) return Fail(ROSTER_CHECK_REFERENCE_OUTSIDE, field);
        return true;
    }

    // The stride is a constant of each call, so the remainder needs no division.
    template <uint32_t TABLE, uint32_t STRIDE>
    bool IsRecordStart(uint32_t target) const
    {
        const RANGE& r = tables[TABLE];
        // An empty table is kept as {0, 0} and so matches nothing. With start 256 and a stride of
        // 8, 264 passes and 260 fails on the remainder. The range test comes first so the
        // subtraction cannot wrap.
        return target >= r.start && target < r.end && (target - r.start) % STRIDE == 0;
    }

    bool StringTerminated(uint32_t target) const
    {
        // Steps by whole 16-bit characters and needs both bytes inside: from 10 in a 14-byte image
        // it tests 10 and 12, then stops.
        for (uint32_t at = target; at + 2u <= size; at += 2u) {
            if (base[at] == 0 && base[at + 1u] == 0) return true;
        }
        return false;
    }

    bool Reference(uint32_t field, TARGET kind)
    {
        uint32_t target = 0;
        bool isNull = false;
        if (!Target(field, &target, &isNull)) return false;
        // Null is accepted whatever the kind, so a record may leave any of its reference fields
        // empty.
        if (isNull) return true;
        bool ok = true;
        switch (kind) {
        case TARGET_ANY: break;
        case TARGET_STRING:
            if ((target & 1u) != 0) return Fail(ROSTER_CHECK_MISALIGNED, field);
            if (!StringTerminated(target)) return Fail(ROSTER_CHECK_STRING_UNTERMINATED, field);
            break;
        case TARGET_PLAYER:
            ok = IsRecordStart<ROSTER_TABLE_PLAYERS, sizeof(PLAYER_RECORD)>(target) ||
                 IsRecordStart<ROSTER_TABLE_SECOND_PLAYERS, sizeof(PLAYER_RECORD)>(target);
            break;
        case TARGET_TEAM: ok = IsRecordStart<ROSTER_TABLE_TEAMS, sizeof(TEAM_RECORD)>(target); break;
        case TARGET_ARENA: ok = IsRecordStart<ROSTER_TABLE_ARENAS, sizeof(ARENA_RECORD)>(target); break;
        case TARGET_COLLEGE: ok = IsRecordStart<ROSTER_TABLE_COLLEGES, sizeof(COLLEGE_RECORD)>(target); break;
        case TARGET_STAFF: ok = IsRecordStart<ROSTER_TABLE_STAFF, sizeof(STAFF_RECORD)>(target); break;
        case TARGET_PLAYER_EXT: ok = IsRecordStart<ROSTER_TABLE_PLAYER_EXT, PLAYER_EXTENSION_SIZE>(target); break;
        }
        return ok ? true : Fail(ROSTER_CHECK_REFERENCE_NOT_RECORD, field);
    }

    bool References(uint32_t field, uint32_t count, TARGET kind)
    {
        for (uint32_t i = 0; i < count; ++i) {
            if (!Reference(field + 4u * i, kind)) return false;
        }
        return true;
    }

    bool Header()
    {
        RANGE used[ROSTER_TABLE_COUNT + 1];
        uint32_t usedCount = 0;
        for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
            int32_t count;
            std::memcpy(&count, base + 8u * k, 4);
            // Each directory entry is 8 bytes, count then reference: table 3 has its count at 24
            // and its reference at 28.
            uint32_t field = 8u * k + 4u;
            uint32_t target = 0;
            bool isNull = false;
            if (count < 1) {
                // No records: the offset is converted but never followed; it must still stay inside.
                uint32_t v = Ref_Load(base + field);
                // One past the last byte is allowed when there are no records: in a 1,000-byte
                // image, offset 1,000 passes here but would fail for a table with records.
                if (v != 0 && field + v - 1u > size) return Fail(ROSTER_CHECK_REFERENCE_OUTSIDE, field);
                // An empty range makes Records skip the table and IsRecordStart reject references
                // into it.
                tables[k] = {0, 0};
                continue;
            }
            // Replaces the general code that Target has just set with the one for tables.
            if (!Target(field, &target, &isNull)) return Fail(ROSTER_CHECK_TABLE_OUTSIDE, field);
            // 64 bits keep a huge count from wrapping round to a small end: 0x10000000 records of
            // 16 bytes would have a 32-bit length of 0.
            uint64_t end = static_cast<uint64_t>(target) + static_cast<uint64_t>(count) * Roster_GetTableStride(k);
            if (isNull || target < ROSTER_HEADER_SIZE || end > size) return Fail(ROSTER_CHECK_TABLE_OUTSIDE, field);
            if (target % TableAlignment(k) != 0) return Fail(ROSTER_CHECK_MISALIGNED, field);
            tables[k] = {target, static_cast<uint32_t>(end)};
            used[usedCount++] = tables[k];
        }
        // The string area: all three words null (no area), or start <= next <= end inside the image.
        uint32_t words[3];
        uint32_t nulls = 0;
        for (uint32_t i = 0; i < 3; ++i) {
            uint32_t field = 200u + 4u * i;
            uint32_t v = Ref_Load(base + field);
            if (v == 0) {
                ++nulls;
                words[i] = 0;
                continue;
            }
            words[i] = field + v - 1u;
            // Equal to the size is allowed, since the end word lies one past the area's last byte.
            if (words[i] > size) return Fail(ROSTER_CHECK_REFERENCE_OUTSIDE, field);
        }
        uint32_t next = words[0], start = words[1], end = words[2];
        if (nulls != 0 && nulls != 3) return Fail(ROSTER_CHECK_STRING_AREA_ORDER, 200);
        if (nulls == 0) {
            if (start < ROSTER_HEADER_SIZE || start > next || next > end) return Fail(ROSTER_CHECK_STRING_AREA_ORDER, 200);
            if (((start | next | end) & 1u) != 0) return Fail(ROSTER_CHECK_MISALIGNED, 200);
            // An area without bytes cannot share any, yet its zero-length range inside a table
            // would be reported as an overlap.
            if (end > start) used[usedCount++] = {start, end};
        }
        // Records of two tables sharing bytes would have their references converted twice.
        for (uint32_t i = 1; i < usedCount; ++i) {
            // Insertion sort by start; afterwards comparing neighbours is enough to find an
            // overlap.
            RANGE r = used[i];
            uint32_t j = i;
            for (; j > 0 && used[j - 1].start > r.start; --j) used[j] = used[j - 1];
            used[j] = r;
        }
        for (uint32_t i = 1; i < usedCount; ++i) {
            // Touching ranges pass: 256 to 300 may be followed by a start of 300, but not of 296.
            // The offset is 0 because the clash belongs to no single field.
            if (used[i].start < used[i - 1].end) return Fail(ROSTER_CHECK_TABLES_OVERLAP, 0);
        }
        return true;
    }

    bool Records()
    {
        for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
            const uint32_t stride = Roster_GetTableStride(k);
            for (uint32_t at = tables[k].start; at < tables[k].end; at += stride) {
                if (!Record(k, at)) return false;
            }
        }
        return true;
    }

    bool Record(uint32_t k, uint32_t at)
    {
        switch (k) {
        case ROSTER_TABLE_EDITED_NAMES: return Reference(at, TARGET_STRING);
        case ROSTER_TABLE_PLAYERS:
        case ROSTER_TABLE_SECOND_PLAYERS:
            // The chain stops at the first failing field, so that field's offset is the one
            // reported.
            return References(at + 0, 2, TARGET_STRING) && Reference(at + 12, TARGET_COLLEGE) &&
                   Reference(at + 16, TARGET_TEAM) && Reference(at + 20, TARGET_PLAYER_EXT) &&
                   Reference(at + 412, TARGET_STRING);
        case ROSTER_TABLE_POOL: return Pool(at);
        case ROSTER_TABLE_ARENAS: return References(at, ARENA_STRING_COUNT, TARGET_STRING);
        case ROSTER_TABLE_TEAMS:
            if (base[at + 169] > TEAM_PLAYER_SLOTS) return Fail(ROSTER_CHECK_TEAM_PLAYER_COUNT, at + 168);
            // 2 * 18 references of 4 bytes fill offsets 0 to 143, so the string references follow
            // at 144. All the slots are checked, not only those the player count covers.
            return References(at + 0, 2 * TEAM_PLAYER_SLOTS, TARGET_PLAYER) && References(at + 144, 2, TARGET_STRING) &&
                   Reference(at + 160, TARGET_ARENA) && References(at + 196, 3, TARGET_ANY) &&
                   References(at + 208, 3, TARGET_STRING) && References(at + 268, TEAM_STAFF_SLOTS, TARGET_STAFF) &&
                   References(at + 312, TEAM_LINEUP_GROUPS * TEAM_LINEUP_GROUP_SIZE, TARGET_PLAYER) &&
                   Reference(at + 568, TARGET_STRING);
        case ROSTER_TABLE_COLLEGES: return Reference(at, TARGET_STRING);
        case ROSTER_TABLE_STAFF: return References(at, 2, TARGET_STRING);
        case ROSTER_TABLE_GROUPS: return Reference(at, TARGET_STRING) && Reference(at + 4, TARGET_ANY);
        case ROSTER_TABLE_SEASON_STATS: return References(at, 2, TARGET_ANY);
        case ROSTER_TABLE_FIRST_NAMES:
        case ROSTER_TABLE_LAST_NAMES: return Reference(at, TARGET_STRING);
        case ROSTER_TABLE_UNIFORMS: return References(at + 8, 2, TARGET_STRING);
        case ROSTER_TABLE_ASSIGNMENTS:
            return Reference(at, TARGET_TEAM) && References(at + 4, ASSIGNMENT_PLAYERS, TARGET_PLAYER);
        default: return true;  // no references
        }
    }

    bool Pool(uint32_t at)
    {
        int32_t count;
        std::memcpy(&count, base + at, 4);
        if (count < 0 || count > static_cast<int32_t>(ROSTER_POOL_CAPACITY)) return Fail(ROSTER_CHECK_POOL_COUNT, at);
        bool gap = false;
        // Scans the full capacity whatever the count says. Once a null is seen, the later slots
        // must be null too: player, player, null, player fails at index 3, which is offset at +
        // 16.
        for (uint32_t i = 0; i < ROSTER_POOL_CAPACITY; ++i) {
            uint32_t field = at + 4u + 4u * i;
            if (Ref_Load(base + field) == 0) {
                gap = true;
                continue;
            }
            if (gap) return Fail(ROSTER_CHECK_POOL_HOLE, field);
            if (!Reference(field, TARGET_PLAYER)) return false;
        }
        return true;
    }
};

}  // namespace

ROSTER_CHECK Roster_CheckImage(const void* image, uint32_t size)
{
    CHECKER checker{};
    checker.base = static_cast<const uint8_t*>(image);
    checker.size = size;
    checker.result = {ROSTER_CHECK_OK, 0};
    // Header reads the directory without testing its bounds, so a short image must be turned away
    // first. A null image shares that code.
    if (image == nullptr || size < ROSTER_HEADER_SIZE) return {ROSTER_CHECK_SMALLER_THAN_HEADER, 0};
    if (size > ROSTER_BUFFER_SIZE) return {ROSTER_CHECK_LARGER_THAN_BUFFER, 0};
    // Header's result decides whether Records runs; the result of Records can be dropped because
    // Fail has already stored any error, and without one the initial OK stands.
    if (checker.Header()) checker.Records();
    return checker.result;
}

const char* RosterCheck_GetText(int32_t code)
{
    if (code < 0 || code >= ROSTER_CHECK_CODE_COUNT) return "unknown roster check result";
    return kCheckTexts[code];
}
