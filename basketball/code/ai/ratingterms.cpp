/*
 * Works out the amounts added to a player's rating from two tables indexed by rating type, so both
 * tables must keep one row for each type, in type order. Nothing is remembered between calls: each
 * result comes from the period, clocks, skill level, options and player records as they stand. The
 * clutch bonus asks for the situation first and uses it as the column of the type's clutch row.
 * The effective ratings read a byte of the roster record and pass it to AI_GetEffectiveRating with
 * the type number.
 */
#include "basketball/code/ai/ratingterms.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/teamboost.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    NO_SLIDER = -1,
    SKILL_LEVELS = 5,
    CLUTCH_RATING_ID = 12,
    // The names carry offsets in the roster record while the ratings array is indexed from offset
    // 436, so byte 449 is ratings[13] and byte 457 is ratings[21].
    RATING_BYTE_449 = 449 - 436,
    RATING_BYTE_457 = 457 - 436,
    RATING_BYTE_475 = 475 - 436,  // read unclamped
    FOUL_PERIODS = 4,
};
constexpr uint32_t kOptionClutchFactor = 396;
constexpr float kWeightTopPounds = 300.0f;

enum OFFSET_ROW : int32_t { ROW_NONE, ROW_A, ROW_B, ROW_C };

// Rows follow OFFSET_ROW and columns the skill level 0 to 4. In rows A to C the two lowest levels
// take points off and the other three add them: ROW_B at level 3 adds 20.
constexpr float kOffsets[4][SKILL_LEVELS] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {-10.0f, -3.0f, 15.0f, 25.0f, 30.0f},
    {-10.0f, -3.0f, 10.0f, 20.0f, 30.0f},
    {-10.0f, -2.0f, 5.0f, 8.0f, 12.0f},
};

struct SLIDER_TERM {
    int32_t slider;
    OFFSET_ROW row;
};
constexpr SLIDER_TERM N{NO_SLIDER, ROW_NONE};
// clang-format off
// One row a rating type: its slider and its difficulty row.
constexpr SLIDER_TERM kTerms[RATING_TYPE_COUNT] = {
    N, N, N, N, N,                                   // 0-4
    {4, ROW_C}, {3, ROW_C}, {3, ROW_B}, N,           // 5-8
    {NO_SLIDER, ROW_A}, {14, ROW_C}, {1, ROW_C},     // 9-11
    {0, ROW_B}, N, N, N, N,                          // 12-16
    {7, ROW_B}, {8, ROW_B}, {5, ROW_A}, {6, ROW_A},  // 17-20
    {2, ROW_C}, {10, ROW_C}, N, N, N, N,             // 21-26
    {20, ROW_NONE}, {21, ROW_NONE}, {22, ROW_NONE}, {23, ROW_NONE},  // 27-30
    N, {NO_SLIDER, ROW_C}, {NO_SLIDER, ROW_C},       // 31-33
    {13, ROW_C}, {10, ROW_B}, {9, ROW_C}, {11, ROW_C},  // 34-37
};
// clang-format on
static_assert(sizeof(kTerms) / sizeof(kTerms[0]) == RATING_TYPE_COUNT);

// Clutch ceilings by situation 0-2 and the rating that scales them.
enum CLUTCH_SCALE : int32_t { SCALE_NONE, SCALE_CLUTCH, SCALE_449 };
// A ceiling is the bonus earned at a rating of 99. The columns are the values 0 to 2 of
// Rating_GetClutchSituation, so CLUTCH_NONE (3) has to be turned away before indexing.
struct CLUTCH_ROW {
    CLUTCH_SCALE scale;
    int32_t ceiling[3];
};
constexpr CLUTCH_ROW C0{SCALE_NONE, {0, 0, 0}};
constexpr CLUTCH_ROW CC{SCALE_CLUTCH, {15, 10, 5}};
constexpr CLUTCH_ROW CB{SCALE_449, {20, 10, 5}};
constexpr CLUTCH_ROW kClutch[RATING_TYPE_COUNT] = {
    CC, CC, CC, CC, C0, C0, C0, C0, C0, C0, C0, CB, CB, CC, CB, C0, C0, CC, CB, CC,  // 0-19
    CB, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0, C0,          // 20-37
};
static_assert(sizeof(kClutch) / sizeof(kClutch[0]) == RATING_TYPE_COUNT);

// clang-format off
// Fouls that put a player in trouble, by foul-out row (below 3, 3, 4, 5, 6 or more) and period.
constexpr int32_t kFoulThresholds[5][FOUL_PERIODS] = {
    {1, 1, 1, 1},
    {1, 2, 2, 2},
    {1, 2, 3, 3},
    {1, 2, 3, 3},
    {2, 3, 4, 5},
};
// clang-format on

bool ValidType(int32_t type) { return type >= 0 && type < RATING_TYPE_COUNT; }

// A missing player gives 0 and an existing one at least 50, so a result below 50 tells the clutch
// bonus that there is no record.
int32_t RatingByte(const PLAYER_RECORD* p, int32_t index) { return p != nullptr ? Math_ClampInt(p->ratings[index], 50, 99) : 0; }

}  // namespace

float Rating_GetSliderAdjustment(int32_t type, int32_t side, int32_t withDifficulty)
{
    if (!ValidType(type)) return 0.0f;
    const SLIDER_TERM& t = kTerms[type];
    float v = t.slider != NO_SLIDER ? Sliders_GetValue(t.slider, side != 0) : 0.0f;
    // The level is clamped because it indexes the row directly.
    if (withDifficulty && t.row != ROW_NONE) v += kOffsets[t.row][Math_ClampInt(Game_GetSkillLevel(), 0, SKILL_LEVELS - 1)];
    return v;
}

int32_t Rating_GetClutchSituation()
{
    const float clock = Game_GetGameClock();
    // Tested first, so the last 3.75 s of period 4 or later stay situation 0, with its higher
    // ceilings, and do not become situation 1.
    if (Game_GetPeriod() >= 4 && clock < 120.0f) return 0;
    if (clock < 3.75f) return 1;
    // With the shot clock off its full length is used instead, which keeps situation 2 from
    // arising as long as that length is at least 2.75 s.
    const float shot = Game_IsShotClockOn() ? Game_GetShotClock() : Game_GetShotClockLength();
    if (shot < 2.75f) return 2;
    return CLUTCH_NONE;
}

int32_t Rating_GetClutchBonus(const PLAYER_GAME_RECORD* player, int32_t type)
{
    if (player == nullptr || !ValidType(type) || Options_GetClutchRatings() == 0) return 0;
    const CLUTCH_ROW& row = kClutch[type];
    if (row.scale == SCALE_NONE) return 0;
    const int32_t situation = Rating_GetClutchSituation();
    if (situation == CLUTCH_NONE) return 0;
    const PLAYER_RECORD* p = player->rosterPlayer;
    const int32_t r = row.scale == SCALE_CLUTCH ? RatingByte(p, CLUTCH_RATING_ID) : RosterPlayer_GetRating449(p);
    if (r < 50) return 0;
    // Grows from 0 at rating 50 to the full ceiling at 99, with the fraction dropped: rating 80
    // under a ceiling of 15 gives 30 * 15 / 49 = 9.
    return (r - 50) * row.ceiling[situation] / 49;
}

int32_t Rating_GetTeamBoostBonus(const PLAYER_GAME_RECORD* player, int32_t type, int32_t value)
{
    if (player == nullptr || player->actor == nullptr || !ValidType(type)) return 0;
    return TeamBoost_GetRatingBonus(player->actor, type, value);
}

int32_t Player_IsInFoulTrouble(const PLAYER_GAME_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t limit = GameSettings_GetFoulOut();
    // Without a foul-out limit nobody fouls out, so nobody is in trouble for it.
    if (limit <= 0) return 0;
    const int32_t row = limit >= 6 ? 4 : limit >= 3 ? limit - 2 : 0;
    const int32_t period = Game_GetPeriod();
    // Overtime periods use the last column and a period below 1 the first.
    const int32_t t = kFoulThresholds[row][Math_ClampInt(period, 1, FOUL_PERIODS) - 1];
    const float clock = Game_GetGameClock();
    if (period >= 4 && clock <= 240.0f) return 0;
    const int32_t f = player->fouls;
    if (period <= 1) return f >= t ? 1 : 0;
    TEAM_AI_RECORD* side = GamePlayer_GetSide(player);
    // After period 1, a side trailing by five or more in the last quarter of a period's length may
    // carry one foul more: with a limit of 6 in period 2 the threshold goes from 3 to 4.
    if (Game_GetScoreMargin(side) < -4 && clock <= 0.25f * Game_GetPeriodLength()) return f - 1 >= t ? 1 : 0;
    return f >= t ? 1 : 0;
}

int32_t RosterPlayer_GetRating449(const PLAYER_RECORD* player) { return RatingByte(player, RATING_BYTE_449); }
int32_t RosterPlayer_GetRating457(const PLAYER_RECORD* player) { return RatingByte(player, RATING_BYTE_457); }

int32_t Player_GetEffectiveRating24(PLAYER_GAME_RECORD* player)
{
    if (player == nullptr) return 0;
    return AI_GetEffectiveRating(player, 24, RosterPlayer_GetRating457(player->rosterPlayer));
}

int32_t Player_GetEffectiveRating31(PLAYER_GAME_RECORD* player)
{
    if (player == nullptr) return 0;
    const PLAYER_RECORD* p = player->rosterPlayer;
    return AI_GetEffectiveRating(player, 31, p != nullptr ? p->ratings[RATING_BYTE_475] : 0);
}

int32_t Options_GetClutchRatings() { return GameSettings_GetOptionWord(kOptionClutchFactor); }

int32_t Rating_WeightScore(float pounds)
{
    // 210 pounds give a share of 0.7 and a score of 69. The test below is a negated comparison
    // because a NaN fails every comparison and so ends at 0 as well.
    float share = pounds / kWeightTopPounds;
    // A negative or unreadable weight scores nothing.
    if (!(share > 0.0f)) share = 0.0f;
    if (share > 1.0f) share = 1.0f;
    return Math_RoundToInt(share * 99.0f);
}
