/*
 * Computes offence, defence and overall ratings as weighted sums of a player's ratings, with
 * weights chosen by position. Each sum then passes through a linear map held in g_norm, one scale
 * and offset per formula and position, which is fitted to the loaded roster so that its weakest
 * player gets 0.5 and its strongest 0.99. The public functions differ in whether they use clamped
 * or adjusted ratings, and in how the team for the adjustment is found. Loading a roster must
 * refit the map before ratings are compared, since until then the map changes nothing.
 */
#include "hpl/code/ratings/formulas.h"

#include <cmath>

#include "common/code/roster/rosterdata.h"
#include "hpl/code/gamemodes/simseason.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/ratings/playergen.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// A rating is sum * scale + offset, with a separate pair for each formula and position.
struct NORMALISATION {
    float scale[FORMULA_COUNT][POSITION_COUNT];
    float offset[FORMULA_COUNT][POSITION_COUNT];
};

// Scale 1 and offset 0 return the sum unchanged; columns that cannot be fitted keep this pair.
NORMALISATION Identity()
{
    NORMALISATION n;
    for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
        for (int32_t p = 0; p < POSITION_COUNT; ++p) {
            n.scale[f][p] = 1.0f;
            n.offset[f][p] = 0.0f;
        }
    }
    return n;
}

// Shared by every mapped rating here, including the simulated one, so refitting changes results
// for players whose own ratings have not moved.
NORMALISATION g_norm = Identity();

// Overall weights in hundredths, [rating id][position]; rows not listed are zero.
struct WEIGHT_ROW {
    int32_t w[POSITION_COUNT];
};
constexpr WEIGHT_ROW Z = {{0, 0, 0, 0, 0}};
const WEIGHT_ROW kOverallWeights[RATING_ID_COUNT] = {
    {{2, 2, 4, 6, 6}},       // 0
    {{14, 16, 16, 10, 6}},   // 1
    {{4, 8, 6, 2, 2}},       // 2
    {{2, 2, 2, 2, 2}},       // 3
    Z, Z, Z, Z, Z, Z,        // 4..9
    {{10, 8, 6, 2, 2}},      // 10
    {{12, 4, 4, 2, 2}},      // 11
    {{4, 4, 4, 4, 4}},       // 12
    {{4, 4, 4, 4, 4}},       // 13
    {{2, 2, 6, 10, 10}},     // 14
    {{2, 2, 6, 8, 10}},      // 15
    {{0, 2, 2, 6, 10}},      // 16
    Z,                       // 17
    {{6, 4, 2, 2, 2}},       // 18
    {{4, 4, 4, 2, 2}},       // 19
    Z, Z, Z,                 // 20..22
    {{2, 2, 4, 8, 8}},       // 23
    {{2, 2, 6, 10, 10}},     // 24
    Z,                       // 25
    {{14, 14, 10, 10, 10}},  // 26
    {{16, 20, 16, 12, 10}},  // 27
    Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z,  // 28..39
    Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z,  // 40..51
};
static_assert(sizeof(kOverallWeights) / sizeof(kOverallWeights[0]) == RATING_ID_COUNT);

// The order the overall terms are summed in (rows 4 and 5 are zero and add nothing).
const int32_t kOverallOrder[19] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 16, 18, 13, 23, 24, 19, 27, 26};
// A weight counts only when its rating id is in this list. RosterPlayer_GetSimOverallRating also
// walks it with a fixed 19, so a longer list needs that loop changed too.
static_assert(sizeof(kOverallOrder) / sizeof(kOverallOrder[0]) == 19);

struct TERM {
    int32_t id;
    float weight;
};
// Only the first `count` terms are read; the {0, 0.0f} entries are padding and not a use of rating
// 0.
struct FORMULA_ROW {
    int32_t count;
    TERM terms[4];
};
// The weights of each row add up to 1, so the sum stays on the scale of the ratings. At position
// 4, rating 27 at 80 and rating 14 at 70 give 32 + 42 = 74.
const FORMULA_ROW kOffense[POSITION_COUNT] = {
    {4, {{1, 0.25f}, {2, 0.1f}, {11, 0.25f}, {27, 0.4f}}},
    {3, {{1, 0.45f}, {2, 0.15f}, {27, 0.4f}, {0, 0.0f}}},
    {4, {{1, 0.4f}, {2, 0.1f}, {27, 0.4f}, {14, 0.1f}}},
    {3, {{1, 0.1f}, {27, 0.4f}, {14, 0.5f}, {0, 0.0f}}},
    {2, {{27, 0.4f}, {14, 0.6f}, {0, 0.0f}, {0, 0.0f}}},
};
const FORMULA_ROW kDefense[POSITION_COUNT] = {
    {3, {{26, 0.4f}, {30, 0.4f}, {18, 0.2f}, {0, 0.0f}}},
    {3, {{26, 0.4f}, {30, 0.4f}, {18, 0.2f}, {0, 0.0f}}},
    {4, {{26, 0.4f}, {30, 0.4f}, {18, 0.1f}, {16, 0.1f}}},
    {3, {{26, 0.4f}, {15, 0.4f}, {16, 0.2f}, {0, 0.0f}}},
    {3, {{26, 0.4f}, {15, 0.4f}, {16, 0.2f}, {0, 0.0f}}},
};
static_assert(sizeof(kOffense) / sizeof(kOffense[0]) == POSITION_COUNT);
static_assert(sizeof(kDefense) / sizeof(kDefense[0]) == POSITION_COUNT);

// One rating input of a formula: the clamped byte, or the adjusted rating.
int32_t Input(const PLAYER_RECORD* player, int32_t id, int32_t adjusted, const TEAM_RECORD* team)
{
    // The team matters only on this path; the clamped rating ignores it.
    if (adjusted) return RosterPlayer_GetAdjustedRatingOfId(player, id, team, 1);
    return RosterPlayer_GetClampedRating(player, id);
}

// Settles the team once, before the inputs are read, so the search is not repeated for each term.
// A team passed in takes precedence, and without the adjustment no search is made.
const TEAM_RECORD* FormulaTeam(const PLAYER_RECORD* player, int32_t adjusted, const TEAM_RECORD* team, int32_t lookUp)
{
    if (adjusted && team == nullptr && lookUp) return RosterPlayer_FindTeam(player);
    return team;
}

float RowSum(const FORMULA_ROW& row, const PLAYER_RECORD* player, int32_t adjusted, const TEAM_RECORD* team)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < row.count; ++i) {
        float term = row.terms[i].weight * static_cast<float>(Input(player, row.terms[i].id, adjusted, team));
        sum = sum + term;
    }
    return sum;
}

// Needs a formula and position already checked against the table; the public functions do this
// before calling.
float Normalise(int32_t formula, int32_t p, float sum)
{
    float scaled = sum * g_norm.scale[formula][p];
    return scaled + g_norm.offset[formula][p];
}

// The overall's weighted sum of 19 inputs (before the map), in the summing order.
template <typename INPUT>
float OverallSum(int32_t p, INPUT input)
{
    // Each product is taken in integers, added in double and rounded back to float, so changing
    // the types or the order can change the last bits of a rating. A weight of 14 on a rating of
    // 80 adds 11.2.
    float sum = 0.0f;
    for (int32_t k : kOverallOrder) {
        double term = static_cast<double>(kOverallWeights[k].w[p] * input(k)) * 0.01;
        sum = static_cast<float>(static_cast<double>(sum) + term);
    }
    // This second factor of 0.01 brings the overall to a fraction: at position 0, whose weights
    // add up to 100, ratings of 70 throughout give 0.7. The offence and defence sums have no such
    // step.
    return static_cast<float>(static_cast<double>(sum) * 0.01);
}

float OffenseSum(const PLAYER_RECORD* player, int32_t p, int32_t adjusted, const TEAM_RECORD* team)
{
    return RowSum(kOffense[p], player, adjusted, team);
}

float DefenseSum(const PLAYER_RECORD* player, int32_t p, int32_t adjusted, const TEAM_RECORD* team)
{
    return RowSum(kDefense[p], player, adjusted, team);
}

}  // namespace

float RosterPlayer_ComputeOffenseRating(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t adjusted,
                                        int32_t lookUp)
{
    if (player == nullptr) return 0.0f;
    int32_t p = player->position;
    if (p >= POSITION_COUNT) return 0.0f;  // no column, no map
    // After the position check, so a player without a valid position costs no team search.
    team = FormulaTeam(player, adjusted, team, lookUp);
    return Normalise(FORMULA_OFFENSE, p, OffenseSum(player, p, adjusted, team));
}

float RosterPlayer_ComputeDefenseRating(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t adjusted,
                                        int32_t lookUp)
{
    if (player == nullptr) return 0.0f;
    int32_t p = player->position;
    if (p >= POSITION_COUNT) return 0.0f;
    team = FormulaTeam(player, adjusted, team, lookUp);
    return Normalise(FORMULA_DEFENSE, p, DefenseSum(player, p, adjusted, team));
}

// Takes the position as an argument and does not read the player's own, so he can be rated at a
// position he does not hold. An invalid position gives 0, without the map.
float RosterPlayer_ComputeOverallRating(const PLAYER_RECORD* player, int32_t position, int32_t adjusted,
                                        const TEAM_RECORD* team, int32_t lookUp)
{
    if (player == nullptr || position < 0 || position >= POSITION_COUNT) return 0.0f;
    team = FormulaTeam(player, adjusted, team, lookUp);
    float s = OverallSum(position, [&](int32_t k) { return Input(player, k, adjusted, team); });
    return Normalise(FORMULA_OVERALL, position, s);
}

// Unlike RosterPlayer_GetOffenseRating, this searches for the player's team and rates him with the
// adjustment; the defence pair below divides the same way.
float RosterPlayer_GetOffenseRatingAdjusted(const PLAYER_RECORD* player)
{
    return RosterPlayer_ComputeOffenseRating(nullptr, player, 1, 1);
}

float RosterPlayer_GetOffenseRating(const PLAYER_RECORD* player)
{
    return RosterPlayer_ComputeOffenseRating(nullptr, player, 0, 0);
}

float RosterPlayer_GetDefenseRatingAdjusted(const PLAYER_RECORD* player)
{
    return RosterPlayer_ComputeDefenseRating(nullptr, player, 1, 1);
}

float RosterPlayer_GetDefenseRating(const PLAYER_RECORD* player)
{
    return RosterPlayer_ComputeDefenseRating(nullptr, player, 0, 0);
}

float RosterPlayer_GetOverallAtPositionAdjusted(const PLAYER_RECORD* player, int32_t position, const TEAM_RECORD* team,
                                                int32_t lookUp)
{
    return RosterPlayer_ComputeOverallRating(player, position, 1, team, lookUp);
}

float RosterPlayer_GetOverallAtPosition(const PLAYER_RECORD* player, int32_t position)
{
    return RosterPlayer_ComputeOverallRating(player, position, 0, nullptr, 0);
}

float RosterPlayer_GetPositionScore(const PLAYER_RECORD* player, int32_t position)
{
    // Here a missing player or position gives -999 and not the 0 of the other functions, so it
    // cannot be mistaken for a low score.
    if (player == nullptr || position < 0 || position >= POSITION_COUNT) return -999.0f;
    return RosterPlayer_GetOverallAtPosition(player, position);
}

float RosterPlayer_GetOverallRatingRawAdjusted(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp)
{
    if (player == nullptr) return 0.0f;
    return RosterPlayer_ComputeOverallRating(player, player->position, 1, team, lookUp);
}

float RosterPlayer_GetOverallRatingRaw(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0.0f;
    return RosterPlayer_ComputeOverallRating(player, player->position, 0, nullptr, 0);
}

// Searches for the player's team, whereas the NoTeam variant below makes the adjustment with a
// null team.
float RosterPlayer_GetOverallRatingRawAdjustedFind(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetOverallRatingRawAdjusted(player, nullptr, 1);
}

float RosterPlayer_GetOverallRatingRawAdjustedNoTeam(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetOverallRatingRawAdjusted(player, nullptr, 0);
}

int32_t Rating_ToInteger(float value)
{
    float x = value * 100.0f;
    x = x < 0.0f ? x - 0.5f : x + 0.5f;
    int32_t v = static_cast<int32_t>(x);
    return v < RATING_MIN ? RATING_MIN : (v > RATING_MAX ? RATING_MAX : v);
}

int32_t RosterPlayer_GetOverallRatingAdjusted(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp)
{
    return Rating_ToInteger(RosterPlayer_GetOverallRatingRawAdjusted(player, team, lookUp));
}

int32_t RosterPlayer_GetOverallRatingAdjustedFind(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetOverallRatingAdjusted(player, nullptr, 1);
}

namespace {

TEXT_HANDLE* OverallText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t lookUp)
{
    // Handled before the rating is computed, because the rating functions give 0 for a null player
    // and that would be shown as a number.
    if (player == nullptr) {
        TEXT_HANDLE none = RATING_TEXT_NO_PLAYER | 1u;
        return TextHandle_Assign(out, &none, 1);
    }
    int32_t v = RosterPlayer_GetOverallRatingAdjusted(player, nullptr, lookUp);
    TEXT_HANDLE format = RATING_TEXT_OVERALL_NUMBER | 1u;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&v)}};
    return TextHandle_AssignFormatted(out, &format, args);
}

}  // namespace

TEXT_HANDLE* RosterPlayer_GetOverallRatingText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return OverallText(out, player, 0);
}

TEXT_HANDLE* RosterPlayer_GetOverallRatingTextFind(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return OverallText(out, player, 1);
}

// Rates a simulated player with the same weights, summing order and map as the roster's overall,
// but with inputs from the season simulation. The result is rounded like Rating_ToInteger and not
// limited to its range, so a caller may get a value outside RATING_MIN..RATING_MAX.
int32_t RosterPlayer_GetSimOverallRating(int32_t playerSlot, int32_t a, int32_t b, int32_t position)
{
    if (position < 0 || position >= POSITION_COUNT) return 0;
    int32_t inputs[RATING_ID_COUNT] = {};
    // Fetches just the 19 summed inputs; the others stay 0 and are not read.
    for (int32_t i = 0; i < 19; ++i) inputs[kOverallOrder[i]] = SimPlayer_GetRatingInput(kOverallOrder[i], playerSlot, a, b);
    float s = OverallSum(position, [&](int32_t k) { return inputs[k]; });
    float x = Normalise(FORMULA_OVERALL, position, s) * 100.0f;
    x = x < 0.0f ? x - 0.5f : x + 0.5f;
    return static_cast<int32_t>(x);
}

float RosterRatings_GetScale(int32_t formula, int32_t position)
{
    // Outside the table this answers 1, and RosterRatings_GetOffset answers 0, so a caller who
    // applies the pair gets his value back unchanged.
    if (formula < 0 || formula >= FORMULA_COUNT || position < 0 || position >= POSITION_COUNT) return 1.0f;
    return g_norm.scale[formula][position];
}

float RosterRatings_GetOffset(int32_t formula, int32_t position)
{
    if (formula < 0 || formula >= FORMULA_COUNT || position < 0 || position >= POSITION_COUNT) return 0.0f;
    return g_norm.offset[formula][position];
}

void RosterRatings_ResetNormalisation()
{
    g_norm = Identity();
}

void RosterRatings_ComputeNormalisation()
{
    // A position the new roster cannot fit is skipped below, so without this reset it would keep
    // the map of the previous roster.
    RosterRatings_ResetNormalisation();
    const float kBig = 3.4028235e38f;
    float lo[FORMULA_COUNT][POSITION_COUNT];
    float hi[FORMULA_COUNT][POSITION_COUNT];
    for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
        for (int32_t p = 0; p < POSITION_COUNT; ++p) {
            // The bounds start crossed, so the first player of a position sets both of them.
            lo[f][p] = kBig;
            hi[f][p] = -kBig;
        }
    }
    int32_t count = Roster_GetSecondPlayerCount();
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* player = Roster_GetSecondPlayer(i);
        if (player == nullptr) continue;
        int32_t p = player->position;
        if (p >= POSITION_COUNT) continue;  // no column to fit
        float value[FORMULA_COUNT];
        // The fit reads the plain sums, before any map and without adjustment. Adjusted ratings,
        // or players outside this list, can therefore map to values below 0.5 or above 0.99.
        value[FORMULA_OFFENSE] = OffenseSum(player, p, 0, nullptr);
        value[FORMULA_DEFENSE] = DefenseSum(player, p, 0, nullptr);
        // The third formula uses ratings 23 and 24 with the same weights at every position. Its
        // map is handed out by RosterRatings_GetScale and RosterRatings_GetOffset; Normalise is
        // called here for the other three formulas only.
        float third = 0.33f * static_cast<float>(RosterPlayer_GetClampedRating(player, 23));
        value[FORMULA_THIRD] = third + 0.67f * static_cast<float>(RosterPlayer_GetClampedRating(player, 24));
        value[FORMULA_OVERALL] = OverallSum(p, [&](int32_t k) { return RosterPlayer_GetClampedRating(player, k); });
        for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
            if (value[f] < lo[f][p]) lo[f][p] = value[f];
            if (value[f] > hi[f][p]) hi[f][p] = value[f];
        }
    }
    for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
        for (int32_t p = 0; p < POSITION_COUNT; ++p) {
            // An empty position, or one whose players all share one value, keeps the identity map
            // (the fit would give a scale that is not a finite number).
            if (!(hi[f][p] > lo[f][p])) continue;
            // With a lowest sum of 60 and a highest of 95, the scale is 0.49 / 35 = 0.014 and the
            // offset 0.5 - 0.84 = -0.34, so 60 maps to 0.5 and 95 to 0.99.
            float scale = 0.49f / (hi[f][p] - lo[f][p]);
            float offset = 0.5f - scale * lo[f][p];
            // Both values are tested before either is stored, so a column never mixes a fitted
            // scale with the offset of the identity map.
            if (!std::isfinite(scale) || !std::isfinite(offset)) continue;
            g_norm.scale[f][p] = scale;
            g_norm.offset[f][p] = offset;
        }
    }
}

// The map is fitted first, so that ratings computed in the following steps already go through the
// new roster's scales and offsets.
void RosterRatings_OnRosterLoaded()
{
    RosterRatings_ComputeNormalisation();
    RosterPlayer_InitLookupTables();
    League_UpdateRatingTables(1);
}
