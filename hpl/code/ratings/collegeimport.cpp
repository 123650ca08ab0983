/*
 * Turns one record of the running draft import into a player record, reading fixed byte offsets
 * and packing them into the player's bit fields. Ranged and Masked replace a byte outside its
 * field's limit with a random draw. Order matters: height is stored before positions are assigned,
 * positions before rating 27, the compressed ratings before those derived from them, and the
 * overall's inputs before the potential is drawn. A conversion succeeds only between
 * DraftImport_Open and DraftImport_Close, while records can be read.
 */
#include "hpl/code/ratings/collegeimport.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/shoecatalog.h"
#include "core/random.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/draftimport.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playergen.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

enum : int32_t { NAME_BYTES = 16, POSITIONS = 5 };

// Source offset, rating id, span, base.
struct COMPRESSION {
    uint8_t source;
    uint8_t rating;
    uint8_t span;
    uint8_t base;
};
// Each row is one call of CollegeImport_CompressRating. For {65, 20, 16, 80}, a source of 52 or
// less gives 80 and 99 or more gives 96, before the spread.
const COMPRESSION kCompression[21] = {
    {48, 0, 30, 50},  {49, 1, 30, 50},  {50, 2, 30, 50},  {51, 3, 40, 50},  {52, 4, 30, 50},  {53, 5, 35, 50},
    {54, 10, 35, 50}, {55, 11, 30, 50}, {57, 14, 30, 50}, {58, 15, 35, 50}, {60, 16, 30, 50}, {61, 18, 30, 50},
    {62, 23, 35, 50}, {63, 24, 35, 50}, {64, 19, 40, 50}, {65, 20, 16, 80}, {66, 25, 20, 70}, {67, 26, 30, 50},
    {59, 30, 30, 50}, {80, 9, 30, 50},  {76, 33, 30, 50},
};
static_assert(sizeof(kCompression) / sizeof(kCompression[0]) == 21);
// Rating 27 by position: span and base.
const uint8_t kRating27Span[POSITIONS] = {10, 10, 10, 20, 10};
// Together with the spans, position 0 runs from 70 to 80 and position 3 from 50 to 70, before the
// spread.
const uint8_t kRating27Base[POSITIONS] = {70, 65, 60, 50, 65};
// Spread picks an entry with the low three bits of a draw, so the table must keep exactly 8
// entries.
const float kSpread[8] = {0.98f, 0.99f, 0.99f, 1.0f, 1.0f, 1.01f, 1.01f, 1.02f};
static_assert(sizeof(kSpread) / sizeof(kSpread[0]) == 8);
// Ratings 39-49 from earlier ratings (46 is drawn).
const int8_t kDerivedSource[11] = {5, 14, 10, 1, 0, -1, 11, -2, 18, 18, 16};
static_assert(sizeof(kDerivedSource) / sizeof(kDerivedSource[0]) == 11);

uint32_t Rand() { return static_cast<uint32_t>(Rand_Next64(Rand_GetGlobal())); }
float RandFloat() { return Rand_NextFloat(Rand_GetGlobal()); }

// Keeps a rating in 50..99.
int32_t Hold(int32_t v) { return v < 50 ? 50 : (v > 99 ? 99 : v); }
// The cast truncates toward zero, so the half is added away from zero: 2.5 gives 3 and -2.5 gives
// -3.
int32_t Nearest(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

// Replaces `count` bits from `shift` and keeps the rest of the word. Excess high bits of the value
// are dropped, not clamped: 9 written into three bits is stored as 1, so callers limit the value
// first. `count` must stay below 32.
uint32_t WithBits(uint32_t word, int32_t shift, int32_t count, uint32_t value)
{
    uint32_t mask = ((1u << count) - 1u) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}

// A source byte in 0..limit-1, else a draw.
uint32_t Ranged(uint8_t v, uint32_t limit) { return v < limit ? v : Rand() % limit; }
// The mask has to be one less than a power of two, so that the comparison and the draw cover the
// same values, 0 to mask.
uint32_t Masked(uint8_t v, uint32_t mask) { return v <= mask ? v : Rand() & mask; }

void SetRating(PLAYER_RECORD* p, int32_t id, int32_t value)
{
    // Saturates before the cast, so a value past a byte cannot wrap round to a small rating.
    p->ratings[id] = static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    League_SetRatingTablesDirty(1);
}

// Moves a rating by up to two percent and truncates, which favours the lower side: 65 becomes 63,
// 64, 65 or 66, and a factor of 1.01 leaves a rating below 100 as it was.
int32_t Spread(int32_t v)
{
    return Hold(static_cast<int32_t>(float(v) * kSpread[Rand() & 7u]));
}

// The name of a 16-byte field: the dictionary's string, else a copy in the string area, else the
// table's first entry.
char16_t* Name(const uint8_t* field, bool given)
{
    char16_t wide[NAME_BYTES + 1];
    int32_t n = 0;
    // A field that starts with a space counts as empty. A name may fill all 16 bytes with no
    // terminator, hence the extra element in the buffer.
    if (field[0] != ' ') {
        while (n < NAME_BYTES && field[n] != 0) {
            wide[n] = static_cast<char16_t>(field[n]);
            ++n;
        }
    }
    wide[n] = 0;
    NAME_ENTRY* entry = given ? NameTable_FindFirstName(wide) : NameTable_FindLastName(wide);
    if (entry != nullptr && entry->name != nullptr) return entry->name;
    // An empty name is not copied. A copy, terminator included, must need fewer characters than
    // are free; otherwise the table's first entry serves.
    if (n + 1 > 1 && n + 1 < RosterStrings_GetFreeChars()) {
        char16_t* copy = RosterStrings_Alloc(wide, n + 1);
        if (copy != nullptr) return copy;
    }
    NAME_ENTRY* fallback = given ? Roster_GetFirstName(0) : Roster_GetLastName(0);
    return fallback != nullptr ? fallback->name : nullptr;
}

}  // namespace

// Maps 52..99 linearly and truncates; lower and higher inputs count as 52 and 99. With span 30 and
// base 50, 75 gives 50 + 25 / 49 * 30 = 65.3, so 65, and 99 gives 80. The lowest result lies
// slightly above the base before truncation, as 50 and not 52 is subtracted.
int32_t CollegeImport_CompressRating(int32_t collegeRating, int32_t span, int32_t base)
{
    int32_t c = collegeRating < 52 ? 52 : (collegeRating > 99 ? 99 : collegeRating);
    return static_cast<int32_t>(float(base) + float(c - 50) / 49.0f * float(span));
}

int32_t CollegeImport_ConvertPlayer(PLAYER_RECORD* player, int32_t index)
{
    // The import's count is never trusted past the records it holds.
    const uint8_t* src = DraftImport_GetRecord(index);
    if (player == nullptr || src == nullptr || index >= DraftImport_GetRecordCount()) return 0;

    // The statistics are cleared under both split settings, then the setting found on entry is put
    // back.
    const int32_t split = SeasonStats_GetSplit();
    SeasonStats_SetSplit(1);
    SeasonStats_ClearPlayer(player);
    SeasonStats_SetSplit(0);
    SeasonStats_ClearPlayer(player);
    SeasonStats_SetSplit(split);
    player->firstName = nullptr;
    player->lastName = nullptr;
    player->firstName = Name(src + 0, true);
    player->lastName = Name(src + 16, false);

    player->word432 = WithBits(player->word432, 5, 3, 0);
    player->word336 = WithBits(player->word336, 11, 7, 0) | (1u << 10);
    RosterPlayer_ClearContractSalaries(player);
    player->word136 = WithBits(player->word136, 12, 2, 0);
    player->word192 &= ~1u;

    player->word48 = static_cast<uint16_t>(WithBits(player->word48, 7, 7, src[45] & 0x7Fu));
    PlayerInjury_Set(player, 0, 0, 0);

    uint16_t collegeId;
    std::memcpy(&collegeId, src + 32, 2);
    if (collegeId > 421) collegeId = static_cast<uint16_t>(Rand() % 422u);
    int32_t colleges = Roster_GetCollegeCount();
    // Without a match the player keeps the college he already had, and the head is then drawn for
    // that one.
    for (int32_t i = 0; i < colleges; ++i) {
        if (Roster_GetCollege(i)->collegeId == collegeId) {
            player->college = Roster_GetCollege(i);
            break;
        }
    }

    float weight, height;
    std::memcpy(&weight, src + 36, 4);
    std::memcpy(&height, src + 40, 4);
    player->weight = weight;
    player->height = height;
    player->word410 = static_cast<uint16_t>((player->word410 & ~1u) | Masked(src[46], 1));
    DraftImport_AssignPositions(static_cast<int32_t>(Ranged(src[47], POSITIONS)), player);

    player->word120 = WithBits(player->word120, 3, 3, Ranged(src[83], 6));
    player->word120 = WithBits(player->word120, 6, 1, Masked(src[84], 1));
    player->word120 = WithBits(player->word120, 0, 2, Masked(src[88], 3));
    player->word120 = WithBits(player->word120, 10, 3, Ranged(src[90], 7));
    player->word120 = WithBits(player->word120, 7, 3, Ranged(src[89], 7));
    player->word112 = WithBits(player->word112, 6, 1, 0);
    player->word112 = WithBits(player->word112, 5, 1, 1);
    player->word112 = WithBits(player->word112, 0, 5, Ranged(src[87], 22));

    RosterPlayer_SetRandomHeadId(player, College_GetAppearanceClass(player->college));
    RosterPlayer_SetRandomBirthDate(player, src[44] + 18);

    player->word132 = WithBits(player->word132, 14, 8, 0);
    player->word132 = WithBits(player->word132, 10, 3, Ranged(src[112], 7));
    player->word132 = WithBits(player->word132, 22, 3, Ranged(src[113], 7));
    player->word132 = WithBits(player->word132, 25, 4, Ranged(src[114], 13));
    player->word136 = WithBits(player->word136, 0, 4, Ranged(src[115], 13));
    player->word136 = WithBits(player->word136, 4, 4, Ranged(src[116], 13));
    player->word136 = WithBits(player->word136, 8, 4, Ranged(src[117], 13));

    // Bit 12 is cleared with the others and comes back only when source byte 94 is 0.
    player->word112 &= ~((1u << 8) | (1u << 9) | (1u << 10) | (1u << 12) | (1u << 13));
    player->word112 |= 1u << 11;
    if (src[94] == 0) player->word112 |= 1u << 12;

    uint32_t v105 = Masked(src[105], 3);
    // The field receives 0, 1 or 3, whether the value was read or drawn.
    if (v105 == 2) v105 = 3;
    // Kept in a variable because two words store it: a second call could draw a different bit when
    // the source byte is out of range.
    const uint32_t v106 = Masked(src[106], 1);
    player->word128 = WithBits(player->word128, 24, 3, Ranged(src[102], 5));
    player->word128 = WithBits(player->word128, 27, 3, Ranged(src[103], 5));
    player->word128 = WithBits(player->word128, 10, 5, Ranged(src[100], 21));
    player->word128 = WithBits(player->word128, 18, 5, Ranged(src[101], 21));
    player->word128 = WithBits(player->word128, 0, 5, Ranged(src[107], 21));
    player->word128 = WithBits(player->word128, 5, 5, Ranged(src[108], 21));
    player->word128 = WithBits(player->word128, 15, 2, v105);
    player->word128 = WithBits(player->word128, 23, 1, v106);
    player->word112 |= 1u << 7;
    player->word132 = WithBits(player->word132, 0, 5, Ranged(src[109], 21));
    player->word132 = WithBits(player->word132, 5, 5, Ranged(src[110], 21));
    player->word132 = WithBits(player->word132, 13, 1, v106);

    ShoeCatalog_Randomize(player);
    player->flags = 22;

    for (const COMPRESSION& c : kCompression) {
        SetRating(player, c.rating, Spread(CollegeImport_CompressRating(src[c.source], c.span, c.base)));
    }
    const uint8_t extra[5][2] = {{70, 35}, {71, 36}, {72, 37}, {73, 38}, {74, 34}};
    for (const auto& e : extra) {
        // The factor runs from 0.72 to 0.88, so a source of 90 gives 65 to 79. These five ratings
        // have no floor of 50.
        float u = RandFloat();
        SetRating(player, e[1], Nearest(float(src[e[0]]) * 0.8f * (0.9f + 0.2f * u)));
    }
    // Limits an already stored rating to 50..80, so the product below starts from 0..75.
    auto held80 = [&](int32_t id) {
        int32_t r = Hold(player->ratings[id]);
        return r > 80 ? 80 : r;
    };
    // Fills ratings 39 to 49. A source of -1 averages ratings 0 and 23, and -2 draws 0..97 with no
    // source. The sources are all written by the compression loop above, which must run first.
    for (int32_t k = 0; k < 11; ++k) {
        int32_t id = 39 + k;
        if (kDerivedSource[k] == -2) {
            SetRating(player, id, static_cast<int32_t>(Rand() % 98u));
            continue;
        }
        int32_t r = kDerivedSource[k] == -1 ? (held80(0) + held80(23)) / 2 : held80(kDerivedSource[k]);
        float m = 0.8f + 0.4f * RandFloat();
        // Integer arithmetic comes first: r = 65 gives 15 * 75 / 30 = 37, and the factor of 0.8 to
        // 1.2 then gives 30 to 44.
        SetRating(player, id, Nearest(m * float((r - 50) * 75 / 30)));
    }
    SetRating(player, 12, 50);
    SetRating(player, 13, 50);
    SetRating(player, 28, 50);
    // DraftImport_AssignPositions has set the position by now, and it may differ from the listed
    // one. A value past the five columns reads column 0.
    int32_t pos = player->position < POSITIONS ? player->position : 0;
    int32_t r27 = Spread(CollegeImport_CompressRating(src[68], kRating27Span[pos], kRating27Base[pos]));
    SetRating(player, 27, r27);
    // Rating 29 follows the final rating 27 in three steps: 76 gives 85, 70 gives 75 and 65 gives
    // 60.
    SetRating(player, 29, r27 > 75 ? 85 : (r27 > 65 ? 75 : 60));

    float overall = RosterPlayer_GetOverallRatingRaw(player);
    // The overall's map is fitted to the loaded roster, so a new player can land outside 0.5..0.99
    // and is brought back before the potential is drawn.
    overall = overall < 0.5f ? 0.5f : (overall > 0.99f ? 0.99f : overall);
    RosterPlayer_SetRandomPotential(player, overall);
    player->word120 |= 1u << 2;
    return 1;
}
