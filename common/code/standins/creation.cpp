/*
 * Supplies small, predictable signature-move tables: clip counts, clip ids and minimum ratings.
 * Counts and ratings can be set, some of them per value or group, while clip ids are computed or
 * fixed.
 */
#include "common/code/standins/creation.h"

#include <string>

#include "common/code/standins/standin.h"

namespace {

// Builds the per-index answer name, so value 5 under ShotMove_ClipCount becomes
// "ShotMove_ClipCount#5". The temporary string lives until the end of the calling expression, long
// enough for c_str().
std::string Indexed(const char* name, int32_t index) { return std::string(name) + "#" + std::to_string(index); }

}  // namespace

int32_t ShotMove_ClipCount(int32_t table, int32_t value)
{
    if (table == 0) return 1;
    if (table == 1) return 4;
    const intptr_t n = StandIn_AnswerOr(Indexed(__func__, value).c_str(), 1);
    // Clamps to 1 through 6 before narrowing: a set 0 gives 1 and a set 9 gives 6.
    return n < 1 ? 1 : (n > 6 ? 6 : static_cast<int32_t>(n));
}
uint32_t ShotMove_GetClip(int32_t table, int32_t value, int32_t variant, int32_t index)
{
    STANDIN_RECORD(table, value, variant, index);
    // Table 2, index 3 gives 0x1203. Value and variant are recorded but do not change the id.
    return 0x1000u + static_cast<uint32_t>(table * 0x100 + index);
}
int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating)
{
    // A rating equal to the minimum passes: with the default, 50 gives 1 and 49 gives 0.
    return rating >= StandIn_AnswerOr(Indexed("SpecialMove_MinRating", value).c_str(), 50) ? 1 : 0;
}
int32_t SpecialMove_ClipCount(int32_t) { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }
uint32_t SpecialMove_GetPrimary(int32_t value)
{
    STANDIN_RECORD(value);
    return 0x2000u;
}
uint32_t SpecialMove_GetSecondary(int32_t value)
{
    STANDIN_RECORD(value);
    return 0x2001u;
}
int32_t MoveGroup_MinRating(int32_t group, int32_t rating)
{
    return rating >= StandIn_AnswerOr(Indexed(__func__, group).c_str(), 50) ? 1 : 0;
}
// Variant 7 wraps to 0.
int32_t MoveGroup_NextVariant(int32_t, int32_t variant) { return (variant + 1) % 8; }
uint32_t MoveGroup_GetClip(int32_t group, int32_t variant)
{
    STANDIN_RECORD(group, variant);
    return 0x3000u + static_cast<uint32_t>(variant);
}


