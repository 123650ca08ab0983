/*
 * Turns what a team knows of a prospect into projected ratings, and those into grades, strength
 * and weakness lines and a comparison with other players. A projection is the true rating plus an
 * error that depends on the board round and the team's points. The error is picked by a number
 * made from the player's name and weight instead of a random draw, so repeated calls agree. Grades
 * are built on projections and the texts on the active team's grades; the prospect entry itself is
 * only read.
 */
#include "hpl/code/gamemodes/scoutreport.h"

#include <cstring>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/ratings/formulas.h"
#include "core/maths.h"

namespace {

// name, grade range, weighted projections (attribute -1: the projected overall)
constexpr SCOUT_CATEGORY kCategories[SCOUT_CATEGORIES] = {
    {"overall", 56, 81, 1, {-1}, {1}},
    {"potential", 55, 95, 1, {32}, {1}},
    {"athleticism", 55, 80, 3, {5, 19, 4}, {3, 5, 2}},
    {"insidegame", 55, 80, 3, {0, 14, 5}, {2, 3, 2}},
    {"outsidegame", 55, 77, 2, {2, 1}, {5, 3}},
    {"playmaker", 55, 80, 3, {11, 10, 27}, {5, 4, 5}},
    {"insidedefense", 55, 77, 3, {15, 16, 26}, {3, 3, 2}},
    {"mandefense", 55, 72, 3, {18, 26, 16}, {4, 3, 3}},
    {"rebound", 55, 80, 2, {23, 24}, {1, 1}},
    {"intangibles", 55, 85, 4, {3, 20, 25, 12}, {2, 2, 5, 5}},
};

// Attributes that share one set of error factors. Only the first factorCount and attributeCount
// places are read. The accuracyWeight scales the team's points: at 1.2, 250 points count as 300.
struct PROJECTION_GROUP {
    int32_t factorCount;
    float factors[11];
    float accuracyWeight;
    int32_t attributeCount;
    int32_t attributes[7];
};
constexpr int32_t kGroups = 5;
constexpr PROJECTION_GROUP kGroup[kGroups] = {
    {4, {-0.12f, -0.04f, 0.02f, 0.08f}, 1.0f, 5, {0, 1, 2, 3, 14}},
    {3, {-0.12f, 0.04f, 0.08f}, 1.2f, 7, {4, 5, 6, 10, 19, 20, 29}},
    {7, {-0.2f, -0.08f, -0.04f, -0.02f, 0.04f, 0.08f, 0.16f}, 0.9f, 3, {11, 26, 27}},
    {5, {-0.13f, -0.04f, 0.02f, 0.04f, 0.1f}, 1.0f, 5, {15, 16, 18, 23, 24}},
    {11, {-0.24f, -0.1f, -0.06f, -0.04f, -0.02f, -0.02f, 0.02f, 0.04f, 0.08f, 0.1f, 0.22f}, 0.8f, 6, {12, 13, 21, 25, 28, 32}},
};

// The row is fixed by the player and the column grows with knowledge. The value multiplies the
// group's factor: 1 applies the error in full, 0 shows the true rating, and a negative value turns
// the error the other way, so more points don't bring the projection steadily closer.
constexpr float kAccuracy[SCOUT_ACCURACY_ROWS][SCOUT_ACCURACY_STEPS] = {
    {1.0f, 0.8f, 0.9f, 0.7f, 0.8f, 0.7f, 0.9f, 0.6f, 0.9f, 0.8f, 0.6f, 0.3f},
    {1.0f, 0.7f, 0.5f, 0.1f, -0.2f, -0.6f, -0.8f, -0.4f, -0.2f, -0.1f, 0.2f, 0.1f},
    {0.0f, 0.0f, -0.2f, -0.4f, -0.6f, -0.8f, -0.6f, -0.4f, -0.2f, -0.3f, -0.1f, 0.1f},
    {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.5f, 0.2f, -0.1f, 0.1f, 0.0f},
    {0.1f, -0.2f, -0.4f, -0.1f, 0.2f, 0.1f, -0.1f, -0.2f, 0.0f, 0.1f, 0.0f, -0.1f},
    {0.2f, 0.0f, -0.1f, -0.2f, 0.1f, 0.3f, 0.0f, -0.2f, 0.1f, 0.3f, 0.0f, 0.1f},
    {0.2f, 0.1f, -0.1f, 0.0f, -0.1f, 0.1f, 0.2f, 0.3f, 0.2f, 0.0f, -0.2f, 0.0f},
};

constexpr float kComparisonHeight[5] = {187.96f, 195.58f, 200.66f, 205.74f, 210.82f};
// The board entries at these places set the limits between the comparison tiers; the two values
// below stand in when the board has no such entry.
constexpr int32_t kComparisonHighPlace = 13, kComparisonLowPlace = 29;
constexpr float kComparisonHigh = 74.0f, kComparisonLow = 67.0f;
// Strong is 9 and up, weak 5 and down. Scout_GetCategoryText has no wording for 6 to 8, so its
// bounds and these must change together.
constexpr int32_t kStrongAbove = 8, kWeakBelow = 6;

int32_t RoundHalfAway(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

const PROJECTION_GROUP* GroupOf(int32_t attribute)
{
    for (const PROJECTION_GROUP& g : kGroup)
        for (int32_t i = 0; i < g.attributeCount; ++i)
            if (g.attributes[i] == attribute) return &g;
    return nullptr;
}

// With -1 the callers fall back to zero points and reports, which gives the view of someone who
// has scouted nothing.
int32_t SlotOf(const TEAM_RECORD* team)
{
    const int32_t slot = team != nullptr ? Franchise_GetUserSlotOfTeam(team) : -1;
    return slot >= 0 && slot < PROSPECT_SLOTS ? slot : -1;
}

int32_t Length(const char16_t* s)
{
    int32_t n = 0;
    while (s != nullptr && s[n] != 0) ++n;
    return n;
}

// Drops the sign before a modulo, so that the remainder can serve as an array index.
uint32_t Unsigned(int32_t n) { return static_cast<uint32_t>(n < 0 ? -n : n); }

int32_t ActiveGrade(const PROSPECT_ENTRY* entry, int32_t category)
{
    return Scout_GetGrade(entry, category, Franchise_GetActiveTeam(), SCOUT_MODE_NOW);
}

int32_t ActivePoints(const PROSPECT_ENTRY* entry)
{
    const int32_t slot = SlotOf(Franchise_GetActiveTeam());
    return entry != nullptr && slot >= 0 ? entry->points[slot] : 0;
}

template <typename TEST> int32_t CountWhere(const PROSPECT_ENTRY* entry, TEST test)
{
    int32_t n = 0;
    for (int32_t c = 0; entry != nullptr && c < SCOUT_CATEGORIES; ++c) n += test(ActiveGrade(entry, c)) ? 1 : 0;
    return n;
}

// Counts from 0 in the player's own category order, not the table's. The decrement runs only for
// categories that pass the test: with n = 1 the first match lowers n to 0 and the second is
// returned.
template <typename TEST> int32_t NthWhere(const PROSPECT_ENTRY* entry, int32_t n, TEST test)
{
    if (entry == nullptr || n < 0) return -1;
    int32_t order[SCOUT_CATEGORIES];
    Scout_GetCategoryOrder(entry, order);
    for (int32_t c : order)
        if (test(ActiveGrade(entry, c)) && n-- == 0) return c;
    return -1;
}

bool Strong(int32_t grade) { return grade > kStrongAbove; }
bool Weak(int32_t grade) { return grade < kWeakBelow; }

void SetText(TEXT_HANDLE* out, uint32_t id)
{
    // The old text is released before the handle is overwritten, so out must already hold an
    // initialised handle.
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id != 0 ? id | 1u : 0u);
}

// A strengths or weaknesses page line: `none` when there is nothing to report and the points
// allow a line, `noMore` on the line after the last known one.
void PageLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n, int32_t known, int32_t lines, int32_t nth,
              uint32_t none, uint32_t noMore)
{
    // With 2 known and 3 lines allowed, n = 0 and 1 show categories, n = 2 shows noMore and n = 3
    // is empty. With 3 known and 2 lines allowed, n = 2 is empty, so the page doesn't reveal that
    // the list goes on.
    if (out == nullptr) return;
    if (known == 0 && n == 0 && lines > 0) return SetText(out, none);
    if (known > 0 && n == known && known < lines) return SetText(out, noMore);
    if (known < n || n >= lines || nth < 0) return SetText(out, SCOUT_TEXT_EMPTY);
    Scout_GetCategoryText(entry, nth, out);
}

}  // namespace

const SCOUT_CATEGORY* Scout_GetCategory(int32_t category)
{
    return category >= 0 && category < SCOUT_CATEGORIES ? &kCategories[category] : nullptr;
}

int32_t Scout_SizeClass(const PLAYER_RECORD* player)
{
    return player != nullptr && player->position < 5 && player->height > kComparisonHeight[player->position] ? 1 : 0;
}

// A weight of 200 and the name Al Bo give 200 + 65 + 108 + 66 = 439. This number steers the
// projection error, category order, wording and comparison, so changing a prospect's name or
// weight can change them all.
int32_t Scout_ProspectNumber(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    int32_t n = static_cast<int32_t>(player->weight);
    const char16_t* first = player->firstName;
    if (Length(first) > 0) n += first[0];
    if (Length(first) > 1) n += first[1];
    if (Length(player->lastName) > 0) n += player->lastName[0];
    return n;
}

int32_t Scout_AccuracyRow(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    return static_cast<int32_t>(Unsigned(Scout_ProspectNumber(player) + Length(player->firstName)) % SCOUT_ACCURACY_ROWS);
}

int32_t Scout_ProjectAttribute(const PROSPECT_ENTRY* entry, int32_t attribute, int32_t mode, const TEAM_RECORD* team)
{
    if (entry == nullptr || entry->player == nullptr || attribute < 0 || attribute >= 50) return 50;
    const PLAYER_RECORD* p = entry->player;
    const int32_t d = Math_ClampInt(p->ratings[attribute], 50, 99);
    const PROJECTION_GROUP* g = GroupOf(attribute);
    // An attribute outside the groups carries no error and is shown as it is, within 50 to 99.
    if (g == nullptr) return d;
    const float l = g->factors[Unsigned(Scout_ProspectNumber(p)) % static_cast<uint32_t>(g->factorCount)];
    const int32_t slot = SlotOf(team);
    int32_t e = ProspectList_GetBoardRound(), f = 0;
    // The present view joins the current board round with the team's points, and the previous view
    // takes both from the last stored report. In any other mode the points stay 0, leaving the
    // round alone.
    if (mode == SCOUT_MODE_NOW) {
        f = slot >= 0 ? entry->points[slot] : 0;
    } else if (mode == SCOUT_MODE_PREVIOUS) {
        e = slot >= 0 ? entry->roundAtReport[slot] : 0;
        f = slot >= 0 ? entry->previousPoints[slot] : 0;
    }
    // Round 2 and 150 points at weight 1.0 make 350, so step 3. For a rating of 80, factor 0.08
    // and accuracy 0.7 the error is 4.48, rounded to 4, and the projection is 84.
    const int32_t step = Math_ClampInt(static_cast<int32_t>(static_cast<float>(e * 100) + static_cast<float>(f) * g->accuracyWeight) / 100, 0,
                               SCOUT_ACCURACY_STEPS - 1);
    const float o = kAccuracy[Scout_AccuracyRow(p)][step];
    return Math_ClampInt(d + RoundHalfAway(o * static_cast<float>(d) * l), 50, 99);
}

int32_t Scout_ProjectedOverall(const PROSPECT_ENTRY* entry, int32_t mode, const TEAM_RECORD* team)
{
    if (entry == nullptr || entry->player == nullptr) return 50;
    // Works on a copy, so the real ratings stay untouched while the overall formula sees the
    // projected ones. Ratings outside the groups keep their true values.
    PLAYER_RECORD projected = *entry->player;
    for (const PROJECTION_GROUP& g : kGroup)
        for (int32_t i = 0; i < g.attributeCount; ++i)
            projected.ratings[g.attributes[i]] = static_cast<uint8_t>(Scout_ProjectAttribute(entry, g.attributes[i], mode, team));
    const int32_t position = projected.position < 5 ? projected.position : 0;
    return Rating_ToInteger(RosterPlayer_GetOverallAtPosition(&projected, position));
}

// Here x is the share of potential, held to 0 to 1: with x = 0.3, potential 90 and overall 70 the
// value is 27 + 49 = 76.
float Scout_ProspectValue(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team, float x, int32_t mode)
{
    if (entry == nullptr || entry->player == nullptr) return 0.0f;
    x = x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
    const float potential = static_cast<float>(Scout_ProjectAttribute(entry, 32, mode, team));
    return x * potential + (1.0f - x) * static_cast<float>(Scout_ProjectedOverall(entry, mode, team));
}

int32_t Scout_GetGrade(const PROSPECT_ENTRY* entry, int32_t category, const TEAM_RECORD* team, int32_t mode)
{
    const SCOUT_CATEGORY* c = Scout_GetCategory(category);
    if (entry == nullptr || entry->player == nullptr || c == nullptr) return 0;
    float sum = 0.0f;
    int32_t weights = 0;
    for (int32_t i = 0; i < c->count; ++i) {
        const int32_t a = c->attributes[i];
        const int32_t v = a < 0 ? Scout_ProjectedOverall(entry, mode, team) : Scout_ProjectAttribute(entry, a, mode, team);
        sum += static_cast<float>(c->weights[i] * v);
        weights += c->weights[i];
    }
    const int32_t v = Math_ClampInt(RoundHalfAway(sum / static_cast<float>(weights)), c->low, c->high);
    const int32_t slot = SlotOf(team);
    // The previous mode counts one report fewer, so after the second report the old grade is still
    // given on the coarse scale.
    const int32_t level = (slot >= 0 ? entry->reports[slot] : 0) - (mode == SCOUT_MODE_PREVIOUS ? 1 : 0);
    const float e = static_cast<float>(v - c->low), r = static_cast<float>(c->high - c->low);
    // Two reports open the fine scale of fifteenths of the range; before that it is cut into
    // fifths, each answered by the middle of its three fine grades. For a range of 56 to 81, a 70
    // is 14 above the floor: 14 / 1.67 gives grade 8, while 14 / 5 gives band 2 and grade 7.
    if (level >= 2) return Math_ClampInt(static_cast<int32_t>(e / (r * 0.06666667f)), 0, SCOUT_GRADE_MAX);
    static constexpr int32_t kCoarse[5] = {1, 4, 7, 10, 13};
    return kCoarse[Math_ClampInt(static_cast<int32_t>(e / (r * 0.2f)), 0, 4)];
}

// Draws the categories one by one from those left, so each appears exactly once. With the number
// 439 the first picks are 439 % 10 = 9, 439 % 9 = 7 and 439 % 8 = 7, giving categories 9, 7 and 8.
// A null entry keeps the table's order.
void Scout_GetCategoryOrder(const PROSPECT_ENTRY* entry, int32_t out[SCOUT_CATEGORIES])
{
    if (out == nullptr) return;
    int32_t left[SCOUT_CATEGORIES];
    for (int32_t c = 0; c < SCOUT_CATEGORIES; ++c) left[c] = c;
    const uint32_t n = Unsigned(Scout_ProspectNumber(entry != nullptr ? entry->player : nullptr));
    for (int32_t k = SCOUT_CATEGORIES, at = 0; k >= 1; --k, ++at) {
        const int32_t i = static_cast<int32_t>(n % static_cast<uint32_t>(k));
        out[at] = left[i];
        for (int32_t j = i; j + 1 < k; ++j) left[j] = left[j + 1];
    }
}

int32_t Scout_IsStrong(const PROSPECT_ENTRY* entry, int32_t category) { return entry != nullptr && Strong(ActiveGrade(entry, category)) ? 1 : 0; }
int32_t Scout_IsWeak(const PROSPECT_ENTRY* entry, int32_t category) { return entry != nullptr && Weak(ActiveGrade(entry, category)) ? 1 : 0; }
int32_t Scout_CountStrong(const PROSPECT_ENTRY* entry) { return CountWhere(entry, Strong); }
int32_t Scout_CountWeak(const PROSPECT_ENTRY* entry) { return CountWhere(entry, Weak); }
int32_t Scout_GetNthStrong(const PROSPECT_ENTRY* entry, int32_t n) { return NthWhere(entry, n, Strong); }
int32_t Scout_GetNthWeak(const PROSPECT_ENTRY* entry, int32_t n) { return NthWhere(entry, n, Weak); }

void Scout_GetCategoryText(const PROSPECT_ENTRY* entry, int32_t category, TEXT_HANDLE* out)
{
    if (out == nullptr) return;
    const SCOUT_CATEGORY* c = Scout_GetCategory(category);
    if (entry == nullptr || entry->player == nullptr || c == nullptr) return SetText(out, SCOUT_TEXT_EMPTY);
    const int32_t g = ActiveGrade(entry, category);
    const char* word = g <= 2 ? "vbad" : g <= 5 ? "bad" : g <= 8 ? nullptr : g <= 12 ? "good" : "vgood";
    if (word == nullptr) return SetText(out, SCOUT_TEXT_EMPTY);
    uint32_t id = 0;
    // The variant comes from the player and category, so the wording stays the same on each look.
    // If the pick leaves id at 0, the empty text is shown.
    StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_STRINGS, Hash_Narrow(c->name), Hash_Narrow(word),
                       Scout_ProspectNumber(entry->player) + category);
    SetText(out, id != 0 ? id : SCOUT_TEXT_EMPTY);
}

void Scout_GetStrengthLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n)
{
    // Strengths and weaknesses open in turn: 100 points allow the first strength, 200 the first
    // weakness, 300 the second strength and 400 the second weakness.
    const int32_t lines = (ActivePoints(entry) / 100 + 1) / 2;
    PageLine(out, entry, n, Scout_CountStrong(entry), lines, Scout_GetNthStrong(entry, n), SCOUT_TEXT_NO_STRENGTH,
             SCOUT_TEXT_NO_MORE_STRENGTHS);
}

void Scout_GetWeaknessLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n)
{
    const int32_t lines = ActivePoints(entry) / 200;
    PageLine(out, entry, n, Scout_CountWeak(entry), lines, Scout_GetNthWeak(entry, n), SCOUT_TEXT_NO_WEAKNESS,
             SCOUT_TEXT_NO_MORE_WEAKNESSES);
}

int32_t Scout_GetCompositeGrade(const PROSPECT_ENTRY* entry, int32_t which)
{
    if (entry == nullptr) return 0;
    const auto g = [entry](int32_t c) { return ActiveGrade(entry, c); };
    switch (which) {
    // Integer division drops the remainder here, while the next case rounds: grades 8, 9 and 7
    // make 41 / 5 = 8, and 6 with 9 gives 7.5, so 8.
    case 0: return (2 * g(3) + 2 * g(4) + g(5)) / 5;
    case 1: return RoundHalfAway(static_cast<float>(g(6) + g(7)) / 2.0f);
    case 2: return g(8);
    case 3: return g(1);
    default: return 0;
    }
}

TEXT_HANDLE Scout_GetComparisonText(const PLAYER_RECORD* player)
{
    const PROSPECT_ENTRY* entry = ProspectList_GetEntry(ProspectList_FindIndex(player));
    if (entry == nullptr || player->position >= 5) return TEXT_HANDLE(SCOUT_TEXT_NO_COMPARISON);
    // The player is valued with the active team's knowledge but the limits with the common view,
    // so scouting can move him to another tier. With limits of 74 and 67, a value of 70 is tier 1.
    const float a = Scout_ProspectValue(entry, Franchise_GetActiveTeam(), 0.3f, SCOUT_MODE_NOW);
    const PROSPECT_ENTRY* high = ProspectList_GetBoardEntry(kComparisonHighPlace);
    const PROSPECT_ENTRY* low = ProspectList_GetBoardEntry(kComparisonLowPlace);
    const float d = high != nullptr ? Scout_ProspectValue(high, nullptr, 0.3f, SCOUT_MODE_COMMON) : kComparisonHigh;
    const float e = low != nullptr ? Scout_ProspectValue(low, nullptr, 0.3f, SCOUT_MODE_COMMON) : kComparisonLow;
    const int32_t tier = a >= d ? 2 : a >= e ? 1 : 0;
    const int32_t size = Scout_SizeClass(player);
    const COMPARISON_PAIR& pair = Franchise_GetState()->comparison[player->position][size][tier]
                                                                  [Unsigned(Scout_ProspectNumber(player)) % COMPARISON_PLACES];
    if (pair.last == nullptr || pair.first == nullptr || pair.last->name == nullptr || pair.first->name == nullptr)
        return TEXT_HANDLE(SCOUT_TEXT_NO_COMPARISON);
    TEXT_HANDLE last, first, out, format(SCOUT_TEXT_COMPARISON);
    TextHandle_InitFromString(&last, pair.last->name, -1);
    TextHandle_InitFromString(&first, pair.first->name, -1);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&last), TextArg(&first)}};
    TextHandle_AssignFormatted(&out, &format, args);
    // The two name handles are needed only for the formatting and are released here; the formatted
    // text goes to the caller.
    TextHandle_Release(&last);
    TextHandle_Release(&first);
    return out;
}
