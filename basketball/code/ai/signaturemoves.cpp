/*
 * Builds two fixed tables on first use, one of special moves and one of move groups, and answers
 * which entries a rating opens and which clips they play. Outside code reaches the tables through
 * SpecialMove_GetRecord and MoveGroup_Get, which run Build first and return null for an index out
 * of range; the other queries go through these two and turn null into a plain 0 or default. Both
 * tables live in one static object that is filled once and only read afterwards, so the pointers
 * handed out stay valid.
 */
#include "basketball/code/ai/signaturemoves.h"

#include <cstdio>

#include "core/hash.h"

namespace {

// The first value of each table is open to every player; the rest ask for a rising rating
// (55 to 95 in steps of 5, round again).
constexpr int32_t kOpenSpecialMoves = 1;
constexpr int32_t kOpenMoveGroups = 1;
constexpr float kOpenRating = 50.0f;
// The cycle means thresholds do not keep rising with the index: special move 9 asks for 95, but
// move 10 asks for 55 again.
float SteppedRating(int32_t i) { return 55.0f + 5.0f * static_cast<float>(i % 9); }

struct SIGNATURE_TABLES {
    bool built;
    SPECIAL_MOVE_RECORD special[SPECIAL_MOVES];
    MOVE_GROUP groups[MOVE_GROUPS];
};
SIGNATURE_TABLES g_signature;

uint32_t ClipHash(const char* format, int32_t a, int32_t b)
{
    char name[40];
    std::snprintf(name, sizeof name, format, a, b);
    return Hash_Narrow(name);
}

void Build()
{
    SIGNATURE_TABLES& t = g_signature;
    // Static storage starts zeroed, so the flag is false until the first call has filled both
    // tables.
    if (t.built) return;
    for (int32_t v = 0; v < SPECIAL_MOVES; ++v) {
        SPECIAL_MOVE_RECORD& r = t.special[v];
        r.minRating = v < kOpenSpecialMoves ? kOpenRating : SteppedRating(v - kOpenSpecialMoves);
        r.primary = ClipHash("special_move_%02d_%d", v, 0);
        // Every third move plays a second clip after its first.
        r.secondary = v % 3 == 0 ? ClipHash("special_move_%02d_%d", v, 1) : 0u;
    }
    for (int32_t g = 0; g < MOVE_GROUPS; ++g) {
        MOVE_GROUP& group = t.groups[g];
        group.minRating = g < kOpenMoveGroups ? kOpenRating : SteppedRating(g - kOpenMoveGroups);
        // Two to eight variants a group; the rest are disabled.
        const int32_t used = 2 + g % (MOVE_GROUP_VARIANTS - 1);
        for (int32_t k = 0; k < MOVE_GROUP_VARIANTS; ++k) {
            MOVE_GROUP_VARIANT& v = group.variants[k];
            // Disabled variants get a clip hash too, so a reader must check the disabled flag and
            // not a zero clip.
            v.clip = ClipHash("move_group_%02d_%d", g, k);
            v.start = 0.0f;
            v.end = -1.0f;
            v.speed = 1.0f;
            v.disabled = k < used ? 0 : 1;
        }
    }
    t.built = true;
}

bool Reaches(float minimum, int32_t rating) { return static_cast<float>(rating) >= minimum; }

}  // namespace

const SPECIAL_MOVE_RECORD* SpecialMove_GetRecord(int32_t value)
{
    Build();
    return value >= 0 && value < SPECIAL_MOVES ? &g_signature.special[value] : nullptr;
}

const MOVE_GROUP* MoveGroup_Get(int32_t group)
{
    Build();
    return group >= 0 && group < MOVE_GROUPS ? &g_signature.groups[group] : nullptr;
}

int32_t SpecialMove_ClipCount(int32_t value)
{
    const SPECIAL_MOVE_RECORD* r = SpecialMove_GetRecord(value);
    // A secondary hash of 0 means no second clip: value 3 gives 2, value 4 gives 1.
    return r == nullptr ? 0 : r->secondary != 0 ? 2 : 1;
}

int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating)
{
    const SPECIAL_MOVE_RECORD* r = SpecialMove_GetRecord(value);
    return r != nullptr && Reaches(r->minRating, rating) ? 1 : 0;
}

int32_t SpecialMove_CountOpen(int32_t rating, int32_t count)
{
    int32_t n = 0;
    // Tests every value instead of stopping at the first closed one, since open values are not
    // contiguous. The result is a count, not the highest open index.
    for (int32_t v = 0; v < count && v < SPECIAL_MOVES; ++v) n += SpecialMove_MinRatingOk(v, rating);
    return n;
}

uint32_t SpecialMove_GetPrimary(int32_t value)
{
    const SPECIAL_MOVE_RECORD* r = SpecialMove_GetRecord(value);
    return r != nullptr ? r->primary : 0u;
}

uint32_t SpecialMove_GetSecondary(int32_t value)
{
    const SPECIAL_MOVE_RECORD* r = SpecialMove_GetRecord(value);
    return r != nullptr ? r->secondary : 0u;
}

// Returns 1 or 0 for whether the rating reaches the group's minimum, not the minimum itself.
int32_t MoveGroup_MinRating(int32_t group, int32_t rating)
{
    const MOVE_GROUP* g = MoveGroup_Get(group);
    return g != nullptr && Reaches(g->minRating, rating) ? 1 : 0;
}

int32_t MoveGroup_CountOpen(int32_t rating)
{
    int32_t n = 0;
    for (int32_t g = 0; g < MOVE_GROUPS; ++g) n += MoveGroup_MinRating(g, rating);
    return n;
}

int32_t MoveGroup_NextVariant(int32_t group, int32_t variant)
{
    const MOVE_GROUP* g = MoveGroup_Get(group);
    if (g == nullptr) return 0;
    // The second modulo folds negatives into range: with eight variants, -1 becomes 7 and 9
    // becomes 1.
    const int32_t from = ((variant % MOVE_GROUP_VARIANTS) + MOVE_GROUP_VARIANTS) % MOVE_GROUP_VARIANTS;
    // The last step comes back to the starting variant, so a sole enabled variant follows itself.
    // In group 0, where only 0 and 1 are enabled, 1 skips the rest and wraps to 0.
    for (int32_t step = 1; step <= MOVE_GROUP_VARIANTS; ++step) {
        const int32_t k = (from + step) % MOVE_GROUP_VARIANTS;
        if (g->variants[k].disabled == 0) return k;
    }
    return from;
}

uint32_t MoveGroup_GetClip(int32_t group, int32_t variant, float* start, float* end, float* speed)
{
    const MOVE_GROUP* g = MoveGroup_Get(group);
    const MOVE_GROUP_VARIANT* v =
        g != nullptr && variant >= 0 && variant < MOVE_GROUP_VARIANTS && g->variants[variant].disabled == 0 ? &g->variants[variant]
                                                                                                          : nullptr;
    // The fallbacks equal the values Build stores, so only the returned 0 tells a caller that
    // there is no clip.
    if (start != nullptr) *start = v != nullptr ? v->start : 0.0f;
    if (end != nullptr) *end = v != nullptr ? v->end : -1.0f;
    if (speed != nullptr) *speed = v != nullptr ? v->speed : 1.0f;
    return v != nullptr ? v->clip : 0u;
}
