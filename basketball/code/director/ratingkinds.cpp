/*
 * Turns a player's roster record into script answers: body measures, three-step bands, plain
 * values and letter grades. Kind 75 is the way in; its views pass the same player on under another
 * kind until a column reads a number from him. Rating bytes are read through RatingKinds_Rating,
 * which holds them to 50..99, and the grade getters compare such a rating, or the overall one,
 * with the roster's threshold tables. The getters give no answer without a player, and nothing is
 * stored between calls.
 */
#include "basketball/code/director/ratingkinds.h"

#include "basketball/code/director/kindcolumns.h"
#include "common/code/roster/grades.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/ratingslots.h"

using namespace dirkinds;

namespace {

// This row has no rating byte. Its entry in kRowRating is -1, which RatingKinds_Rating would turn
// into a plain 50, so Graded has to test for the row first.
constexpr int32_t kOverallRow = 22;  // the grade-row byte of the overall rating

const PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }

template <uint32_t Kind> int32_t View(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Only the kind changes; the value still refers to the same player, so the columns of the new
    // kind can read him.
    return PlayerOf(o) != nullptr ? DirValue_CopyAs(out, o, Kind) : 0;
}

// Both limits are inclusive and the high one is tested first. With 85 and 70, a value of 85 gives
// 2, 84 and 70 give 1, and 69 gives 0.
int32_t Band(int32_t value, int32_t high, int32_t low) { return value >= high ? 2 : value >= low ? 1 : 0; }

// ---- Kind 69: body measures ----

int32_t HeightInches(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    // Centimetres to whole inches, cut rather than rounded: 200 becomes 78.74 and answers 78.
    return p != nullptr ? DirValue_SetInt(out, static_cast<int32_t>(p->height * 0.39370078f)) : 0;
}
int32_t Weight(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, static_cast<int32_t>(p->weight)) : 0;
}

// ---- Kinds 70 and 73: bands and values ----

template <int32_t Byte, int32_t High, int32_t Low> int32_t RatingBand(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Band(RatingKinds_Rating(p, Byte), High, Low)) : 0;
}
// Takes no argument parameter, unlike the band getters, which is why the table wraps it with Only
// instead of Object.
template <int32_t Byte> int32_t RatingValue(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, RatingKinds_Rating(p, Byte)) : 0;
}

// The fraction is dropped before the band is chosen, so a composite of 86.9 counts as 86 and stays
// below the high limit of 87.
int32_t Composite(const PLAYER_RECORD* p) { return static_cast<int32_t>(RosterRating_GetPositionComposite(p)); }

int32_t CompositeBand(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Band(Composite(p), 87, 70)) : 0;
}
int32_t CompositeValue(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Composite(p)) : 0;
}
int32_t AverageBand(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Band(RatingKinds_SevenRatingAverage(p), 85, 70)) : 0;
}
int32_t AverageValue(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, RatingKinds_SevenRatingAverage(p)) : 0;
}
int32_t OverallBand(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    // This band has no 0: a player below 0.87 gets 1 however low he is. The raw rating is compared
    // directly, not the whole number that OverallValue gives.
    return p != nullptr ? DirValue_SetInt(out, RosterRating_GetOverallRaw(p) >= 0.87f ? 2 : 1) : 0;
}
int32_t OverallValue(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    // Scaled to hundredths and cut, so a raw 0.875 answers 87.
    return p != nullptr ? DirValue_SetInt(out, static_cast<int32_t>(RosterRating_GetOverallRaw(p) * 100.0f)) : 0;
}

// ---- Kinds 71 and 72: letter grades by grade-row byte ----

template <int32_t Row, bool Strictest> int32_t Grade(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    int32_t grade = 0;
    // The own-position grade is found for any valid row. The strictest one may not be, and then
    // the script gets no answer.
    const int32_t found = Strictest ? RatingKinds_StrictestGrade(p, Row, &grade) : RatingKinds_OwnGrade(p, Row, &grade);
    return found ? DirValue_SetInt(out, grade) : 0;
}

// The rating byte each grade-row byte grades (the overall rating for row byte 22).
constexpr int32_t kRowRating[GRADE_ATTRIBUTE_COUNT] = {32, 0, 1, 2, 3, 4, 5, 10, 11, 14, 15, 12, 16, 18, 23, 24, 19, 20, 25, 27, 26, 28, -1};

// The row indexes kRowRating unchecked, so callers must test it against GRADE_ATTRIBUTE_COUNT
// first, as both grade functions do.
int32_t Graded(const PLAYER_RECORD* p, int32_t row)
{
    return row == kOverallRow ? RosterRating_GetOverall(p) : RatingKinds_Rating(p, kRowRating[row]);
}

// ---- Tables ----

#define BAND(b, h, l) Object(1, &RatingBand<b, h, l>)
#define VALUE(b) Only(1, &RatingValue<b>)
#define OWN(r) Object(1, &Grade<r, false>)
#define STRICT(r) Object(1, &Grade<r, true>)

const std::array<DIRECTOR_COLUMN, 3> k75 = {Object(69, &View<69>), Object(74, &View<74>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k74 = {Object(70, &View<70>), Object(73, &View<73>), Object(71, &View<71>), Object(72, &View<72>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k69 = {Object(1, &HeightInches), Object(1, &Weight), kEnd};
const std::array<DIRECTOR_COLUMN, 27> k70 = {
    BAND(2, 80, 65),  BAND(1, 85, 70),  BAND(0, 90, 70),  BAND(5, 85, 60),  BAND(14, 85, 65), BAND(15, 85, 65), BAND(4, 90, 60),
    BAND(26, 85, 70), BAND(24, 90, 65), BAND(23, 90, 65), Object(1, &CompositeBand),        BAND(10, 90, 70), BAND(10, 90, 70),
    BAND(16, 85, 65), BAND(18, 85, 65), BAND(3, 85, 60),  BAND(19, 85, 60), BAND(26, 85, 70), BAND(28, 90, 60), BAND(10, 90, 70),
    BAND(11, 85, 60), BAND(27, 85, 70), BAND(20, 85, 70), BAND(25, 85, 70), Object(1, &AverageBand), Object(1, &OverallBand),
    kEnd,
};
// Follows k70 column by column, so a band and its value sit at the same place; byte 32 at the end
// has no band. Bytes 10 and 26 appear more than once in both tables, and removing a repeat would
// shift the columns after it.
const std::array<DIRECTOR_COLUMN, 28> k73 = {
    VALUE(2),  VALUE(1),  VALUE(0),  VALUE(5),  VALUE(14), VALUE(15), VALUE(4),  VALUE(26), VALUE(24), VALUE(23),
    Only(1, &CompositeValue),        VALUE(10), VALUE(10), VALUE(16), VALUE(18), VALUE(3),  VALUE(19), VALUE(26),
    VALUE(28), VALUE(10), VALUE(11), VALUE(27), VALUE(20), VALUE(25), Only(1, &AverageValue), Only(1, &OverallValue), VALUE(32),
    kEnd,
};
// Rows 0 and 11 have no column, and the order is not ascending: 16 and 17 come before 14, and 20
// before 19. k72 keeps the same order, so change the two together.
const std::array<DIRECTOR_COLUMN, 22> k71 = {OWN(1),  OWN(2),  OWN(3),  OWN(4),  OWN(5),  OWN(6),  OWN(7),  OWN(8),
                                             OWN(9),  OWN(10), OWN(12), OWN(13), OWN(16), OWN(17), OWN(14), OWN(15),
                                             OWN(18), OWN(20), OWN(19), OWN(21), OWN(22), kEnd};
const std::array<DIRECTOR_COLUMN, 22> k72 = {STRICT(1),  STRICT(2),  STRICT(3),  STRICT(4),  STRICT(5),  STRICT(6),
                                             STRICT(7),  STRICT(8),  STRICT(9),  STRICT(10), STRICT(12), STRICT(13),
                                             STRICT(16), STRICT(17), STRICT(14), STRICT(15), STRICT(18), STRICT(20),
                                             STRICT(19), STRICT(21), STRICT(22), kEnd};
#undef BAND
#undef VALUE
#undef OWN
#undef STRICT

static_assert(k75.size() - 1 == 2 && k74.size() - 1 == 4 && k69.size() - 1 == 2 && k70.size() - 1 == 26);
static_assert(k73.size() - 1 == 27 && k71.size() - 1 == 21 && k72.size() - 1 == 21);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(75, k75), Entry(74, k74), Entry(69, k69), Entry(70, k70), Entry(73, k73), Entry(71, k71), Entry(72, k72),
};

}  // namespace

int32_t RatingKinds_Rating(const PLAYER_RECORD* player, int32_t byte)
{
    // A bad request gets 50, the same as the floor for real ratings, so the result alone doesn't
    // show that the input was wrong.
    if (player == nullptr || byte < 0 || byte >= static_cast<int32_t>(sizeof player->ratings)) return 50;
    const int32_t v = player->ratings[byte];
    // A stored 30 reads as 50 and a stored 120 as 99.
    return v < 50 ? 50 : v > 99 ? 99 : v;
}

int32_t RatingKinds_SevenRatingAverage(const PLAYER_RECORD* player)
{
    int32_t sum = 0;
    // The divisor below must match the length of this list. Six ratings of 80 and one of 86 sum to
    // 566 and give 80; without a player the result is 50.
    for (int32_t byte : {0, 1, 2, 4, 5, 14, 27}) sum += RatingKinds_Rating(player, byte);
    return sum / 7;
}

// A position byte past the five positions reads position 0's table; a table short of its five
// rows grades only as far as it goes.
int32_t RatingKinds_OwnGrade(const PLAYER_RECORD* player, int32_t row, int32_t* grade)
{
    if (player == nullptr || row < 0 || row >= GRADE_ATTRIBUTE_COUNT) return 0;
    const int32_t position = player->position <= 4 ? player->position : 0;
    const uint8_t* best = Roster_GetGradeThresholds(position, 0);
    const uint8_t* worst = Roster_GetGradeThresholds(position, GRADE_LEVEL_COUNT - 1);
    // Some attributes may be better when lower. If the best threshold is below the worst, d is -1
    // and turns the comparison round: with a best level of 20 and a next of 25, a rating of 25
    // fails the first (-20 <= -25) and meets the second, grade 1. Equal or absent thresholds count
    // as higher is better.
    const int32_t d = best != nullptr && worst != nullptr && best[row] < worst[row] ? -1 : 1;
    const int32_t r = Graded(player, row);
    *grade = 0;
    // Goes from the best level down and stops at the first one reached. With levels 90, 80 and 70,
    // a rating of 75 gets grade 2.
    for (int32_t t = 0; t < GRADE_LEVEL_COUNT; ++t) {
        const uint8_t* level = Roster_GetGradeThresholds(position, t);
        if (level != nullptr && level[row] * d <= r * d) {
            *grade = t;
            break;
        }
    }
    // Also answers 1 when no level was reached; the grade is then the 0 set before the loop.
    return 1;
}

int32_t RatingKinds_StrictestGrade(const PLAYER_RECORD* player, int32_t row, int32_t* grade)
{
    if (player == nullptr || row < 0 || row >= GRADE_ATTRIBUTE_COUNT) return 0;
    // Starting at -1 lets even a threshold of 0 count. On a tie the lower position index stays,
    // since only a strictly higher threshold replaces it.
    int32_t strictest = -1, highest = -1;
    for (int32_t position = 0; position < 5; ++position) {
        const uint8_t* best = Roster_GetGradeThresholds(position, 0);
        if (best != nullptr && best[row] > highest) {
            highest = best[row];
            strictest = position;
        }
    }
    // No position had a best-level table, so there is nothing to grade against.
    if (strictest < 0) return 0;
    const int32_t r = Graded(player, row);
    for (int32_t t = 0; t < GRADE_LEVEL_COUNT; ++t) {
        const uint8_t* level = Roster_GetGradeThresholds(strictest, t);
        // The grade is written only on success; when no level is reached, the caller's variable
        // stays untouched.
        if (level != nullptr && level[row] <= r) return *grade = t, 1;
    }
    return 0;
}

const DIRVALUE_KIND_ENTRY* RatingKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
