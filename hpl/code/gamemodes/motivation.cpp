/*
 * Stores a player's motivation values in the low seven bits of record bytes and moves them on
 * rating changes, seniority, role changes and season results. Each rule reads through
 * PlayerMotivation_Get and writes through PlayerMotivation_Set, so one place does the clamping.
 * The scaling functions change nothing: they multiply a caller's value by one plus a factor looked
 * up from a motivation. PlayerMotivation_ApplyRatingChange compares the stored current and
 * previous overall ratings, so PlayerMotivation_SetOverall has to run before it. The PlayerDev
 * functions are plain arithmetic on their arguments, plus a random spread in one of them.
 */
#include "hpl/code/gamemodes/motivation.h"

#include <algorithm>
#include <cmath>

#include "common/code/gamemodes/bracket.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "hpl/code/gamemodes/franchise.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/playerstatus.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/season.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    STAT_RETIREMENT_FLAG = 31,  // a one-bit flag of each season line
    FULL_SEASON_GAMES = 82,
    // The value's seven bits; writers use the complement to carry the byte's top bit over
    // unchanged.
    MOTIVATION_MASK = 0x7F,
};

// The callback is a plain function pointer, so the lambdas passed in can't capture anything. Empty
// slots are skipped, and the slot limit holds even if the player count is larger.
void ForEachPlayer(TEAM_RECORD* team, void (*step)(PLAYER_RECORD*))
{
    if (team == nullptr) return;
    for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (team->players[i] != nullptr) step(team->players[i]);
}

// Piecewise by thresholds: the first row whose limit the value does not exceed.
float ByThreshold(int32_t value, const int32_t* limits, const float* factors, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        if (value <= limits[i]) return factors[i];
    // A value above the last limit takes the last factor, so n must be at least 1.
    return factors[n - 1];
}

}  // namespace

int32_t PlayerMotivation_Get(const PLAYER_RECORD* player, int32_t which)
{
    if (player == nullptr || which < 0 || which >= MOTIVATION_VALUES) return 0;
    return player->bytes404[which] & MOTIVATION_MASK;
}

void PlayerMotivation_Set(PLAYER_RECORD* player, int32_t which, int32_t value)
{
    if (player == nullptr || which < 0 || which >= MOTIVATION_VALUES) return;
    // The largest stored value, 100, fits in seven bits, so the OR below can't disturb the top
    // bit.
    const int32_t stored = value < 0 ? 0 : value > 99 ? 100 : value;
    player->bytes404[which] = static_cast<uint8_t>((player->bytes404[which] & ~MOTIVATION_MASK) | stored);
}

int32_t PlayerMotivation_GetOverall(const PLAYER_RECORD* player) { return player != nullptr ? player->bytes177[0] & MOTIVATION_MASK : 0; }
int32_t PlayerMotivation_GetPreviousOverall(const PLAYER_RECORD* player) { return player != nullptr ? player->bytes177[1] & MOTIVATION_MASK : 0; }

void PlayerMotivation_SetOverall(PLAYER_RECORD* player, int32_t overall, int32_t previous)
{
    if (player == nullptr) return;
    // Ratings are limited by what seven bits hold, 127, and not by the 100 that applies to
    // motivations.
    player->bytes177[0] = static_cast<uint8_t>((player->bytes177[0] & ~MOTIVATION_MASK) | (Math_ClampInt(overall, 0, 127)));
    player->bytes177[1] = static_cast<uint8_t>((player->bytes177[1] & ~MOTIVATION_MASK) | (Math_ClampInt(previous, 0, 127)));
}

int32_t PlayerMotivation_RatingChangeStep(int32_t delta, int32_t overall)
{
    if (delta == 0) return 0;
    static const int32_t kUp[2][4] = {{1, 2, 4, 6}, {1, 3, 5, 8}};
    static const int32_t kDown[2][4] = {{-2, -3, -5, -8}, {-2, -3, -4, -6}};
    const int32_t size = delta < 0 ? -delta : delta;
    // Sizes 1 to 5 fall in bucket 0, 6 to 10 in 1, 11 to 15 in 2 and larger ones in 3. A gain of 7
    // at overall 80 gives kUp[1][1], which is 3; a loss of 12 at overall 70 gives kDown[0][2],
    // which is -5.
    const int32_t bucket = Math_ClampInt((size - 1) / 5, 0, 3);
    const int32_t high = overall > 75 ? 1 : 0;
    return delta > 0 ? kUp[high][bucket] : kDown[high][bucket];
}

void PlayerMotivation_ApplyRatingChange(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    const int32_t overall = PlayerMotivation_GetOverall(player);
    // The stored pair is only read, so a second call without a new PlayerMotivation_SetOverall
    // applies the same step again.
    const int32_t step = PlayerMotivation_RatingChangeStep(overall - PlayerMotivation_GetPreviousOverall(player), overall);
    if (step != 0) PlayerMotivation_Set(player, MOTIVATION_1, PlayerMotivation_Get(player, MOTIVATION_1) + step);
}

int32_t PlayerMotivation_HasLargeShare(const PLAYER_RECORD* player, int32_t value)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < MOTIVATION_VALUES; ++i) sum += PlayerMotivation_Get(player, i);
    // A null player reads as three zeros and also leaves here, ahead of the division.
    if (sum <= 0) return 0;
    // With motivations 50, 30 and 20 only the 50 passes. Three equal values hold a third each and
    // none of them passes.
    return static_cast<float>(value) / static_cast<float>(sum) > 0.35f ? 1 : 0;
}

void PlayerMotivation_ApplySeniority(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    static const int32_t kSteps[7] = {3, 3, 4, 4, 4, 6, 10};
    // Six or more share the last step, 10.
    const int32_t seniority = std::min(PlayerStatus_GetSeniority(player), 6);
    PlayerMotivation_Set(player, MOTIVATION_1, PlayerMotivation_Get(player, MOTIVATION_1) + kSteps[seniority]);
}

void PlayerMotivation_ApplyRoleChange(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    const int32_t tendency = RosterPlayer_GetTendency(player, 0);
    const int32_t role = Franchise_GetRoleValue(player);
    if (role == tendency) return;
    // Ranges by personality: a role above the player's tendency pleases, any other unsettles.
    static const int32_t kAbove[4][2] = {{5, 30}, {2, 12}, {3, 15}, {10, 25}};
    // The first row reaches from -35 to 15, so for personality 0 the step can also come out
    // positive.
    static const int32_t kOther[4][2] = {{-35, 15}, {-16, -6}, {-17, -8}, {-20, -10}};
    const int32_t personality = Morale_GetPersonality(player) & 3;
    const int32_t* range = role > tendency ? kAbove[personality] : kOther[personality];
    // Both ends are included: {5, 30} has 26 possible steps, from 5 to 30.
    const int32_t step = range[0] + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(range[1] - range[0] + 1));
    PlayerMotivation_Set(player, MOTIVATION_3, PlayerMotivation_Get(player, MOTIVATION_3) + step);
}

float PlayerMotivation_TeamStrengthFactor(const PLAYER_RECORD* player, int32_t rank)
{
    static const int32_t kMotivation[5] = {25, 50, 75, 90, 100};
    static const int32_t kRankLimit[5] = {31, 16, 12, 8, 4};
    static const float kFactor[5] = {0.0f, 0.1f, 0.15f, 0.25f, 0.35f};
    // Motivation 2 sets the highest row the player can use. At 60 that is row 2: rank 10 is within
    // 12 and gives 0.15, rank 14 falls back to row 1 and gives 0.1, and rank 3 still gives only
    // 0.15.
    const int32_t m2 = PlayerMotivation_Get(player, MOTIVATION_2);
    int32_t row = 0;
    while (row < 4 && m2 > kMotivation[row]) ++row;
    // The best row the rank reaches, no higher than the player's own.
    for (int32_t r = row; r >= 0; --r)
        if (rank <= kRankLimit[r]) return kFactor[r];
    return 0.0f;
}

float PlayerMotivation_ScaleByTeamStrength(const PLAYER_RECORD* player, const TEAM_RECORD* team, float value)
{
    if (player == nullptr || team == nullptr) return value;
    // Team strength counts only for a player whose motivation 2 passes the share test.
    if (PlayerMotivation_HasLargeShare(player, PlayerMotivation_Get(player, MOTIVATION_2)) == 0) return value;
    return value * (1.0f + PlayerMotivation_TeamStrengthFactor(player, Staff_TeamRank(team)));
}

float PlayerMotivation_ScaleByMotivation3(const PLAYER_RECORD* player, float value)
{
    const int32_t m3 = PlayerMotivation_Get(player, MOTIVATION_3);
    if (PlayerMotivation_HasLargeShare(player, m3) == 0) return value;
    static const int32_t kLimits[] = {25, 50, 75, 90, 100};
    // A motivation 3 of 26 to 50 leaves the value as it is; 80 falls under the limit 90 and
    // multiplies it by 1.15.
    static const float kFactors[] = {-0.1f, 0.0f, 0.05f, 0.15f, 0.2f};
    return value * (1.0f + ByThreshold(m3, kLimits, kFactors, 5));
}

float PlayerMotivation_ScaleByOwnTeam(const PLAYER_RECORD* player, const TEAM_RECORD* team, float value)
{
    // Only the player's current team is scaled. A motivation 1 of 10 or less halves the value, and
    // 60 multiplies it by 1.1.
    if (player == nullptr || team == nullptr || player->team != team) return value;
    static const int32_t kLimits[] = {10, 25, 50, 75, 100};
    static const float kFactors[] = {-0.5f, -0.4f, -0.2f, 0.1f, 0.2f};
    return value * (1.0f + ByThreshold(PlayerMotivation_Get(player, MOTIVATION_1), kLimits, kFactors, 5));
}

void Player_SeasonEndMoraleStep(PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (player == nullptr) return;
    int32_t change = 0;
    // Age milestones apply only while the career flag is zero. Ages are matched exactly, so 31
    // adds nothing.
    if (RosterPlayer_GetCareerStat(player, STAT_RETIREMENT_FLAG) == 0.0f) {
        switch (RosterPlayer_GetAge(player)) {
        // Motivation 2 goes straight to the maximum, and the team's season is not looked at.
        case 37: PlayerMotivation_Set(player, MOTIVATION_2, 100); return;
        case 30: change = 15; break;
        case 33: change = 30; break;
        case 35: change = 50; break;
        default: break;
        }
    }
    if (team != nullptr) {
        static const int32_t kLimits[] = {24, 29, 34, 40, 44, 49, 59, 82};
        static const int32_t kSteps[] = {10, 5, 4, 3, -3, -4, -5, -6};
        // Win limits are set for 82 games and shrink with a shorter season: at 41 games the limit
        // 24 becomes 12. In a full season 30 wins fall under 34 and add 4, and missing the
        // playoffs adds 7 more, 11 in all.
        const float season = static_cast<float>(Season_GetGameCount()) / static_cast<float>(FULL_SEASON_GAMES);
        const float wins = static_cast<float>(team->seasonCounters[0]);
        for (int32_t i = 0; i < 8; ++i)
            if (wins <= static_cast<float>(kLimits[i]) * season) {
                change += kSteps[i];
                break;
            }
        change += Bracket_IsTeamQualified(team) != 0 ? -5 : 7;
    }
    // Age, wins and playoffs are summed first, so the clamp acts once on the total.
    PlayerMotivation_Set(player, MOTIVATION_2, Math_ClampInt(PlayerMotivation_Get(player, MOTIVATION_2) + change, 0, 100));
}

void Team_EndOfSeasonMotivation(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    // Loops on its own because the step needs the team, which a ForEachPlayer callback can't
    // receive. Empty slots are passed on, and the step ignores null.
    for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) Player_SeasonEndMoraleStep(team->players[i], team);
}

void Team_LowerMotivation2(TEAM_RECORD* team)
{
    ForEachPlayer(team, [](PLAYER_RECORD* p) { PlayerMotivation_Set(p, MOTIVATION_2, std::max(0, PlayerMotivation_Get(p, MOTIVATION_2) - 20)); });
}

void Team_RaiseMotivation2(TEAM_RECORD* team)
{
    ForEachPlayer(team, [](PLAYER_RECORD* p) {
        const int32_t m = PlayerMotivation_Get(p, MOTIVATION_2);
        PlayerMotivation_Set(p, MOTIVATION_2, m < 88 ? m + 12 : 100);
    });
}

void Team_BoostEliminatedPlayers(TEAM_RECORD* team)
{
    ForEachPlayer(team, [](PLAYER_RECORD* p) {
        const int32_t m = PlayerMotivation_Get(p, MOTIVATION_2);
        PlayerMotivation_Set(p, MOTIVATION_2, m < 93 ? m + 7 : 100);
    });
}

float PlayerDev_GetExpectedGrowth(int32_t potential, int32_t overall, int32_t age)
{
    // The three pieces join up: potential 69 gives 9, 70 gives 10, 84 gives 24, 85 gives 25 and 99
    // gives 60. Below 50 the base is 0.
    int32_t base;
    if (potential < 70) base = (std::max(potential, 50) - 50) * 10 / 20;
    else if (potential < 85) base = potential - 60;
    else base = (std::min(potential, 99) - 85) * 35 / 14 + 25;
    static const float kAge[8] = {0.9f, 1.0f, 0.95f, 0.83f, 0.53f, 0.35f, 0.15f, 0.1f};
    // Age 22 or younger uses the first factor and 29 or older the last. Potential 90 at age 24
    // gives a base of 37, times 0.95, about 35.
    float e = static_cast<float>(base) * kAge[Math_ClampInt(age - 22, 0, 7)];
    // The cut starts from nothing at 87 and leaves 15 percent of the growth at 99.
    if (overall > 86) e *= 1.0f - static_cast<float>(Math_ClampInt(overall, 87, 99) - 87) * 0.85f / 12.0f;
    return e;
}

int32_t PlayerDev_GetGrowthPoints(int32_t potential, int32_t overall, int32_t age)
{
    const float e = PlayerDev_GetExpectedGrowth(potential, overall, age);
    // The sign is -1, 0 or 1, so a third of the results stay at the expected value. With e at 20,
    // a float draw of 0.5 moves the result by 4, to 16 or 24.
    const int32_t sign = static_cast<int32_t>(Rand_GlobalNext64() % 3u) - 1;
    const float spread = e + static_cast<float>(sign) * (Rand_GlobalNextFloat() * 0.4f * e);
    return static_cast<int32_t>(std::lround(spread));
}

int32_t PlayerDev_GetDrillGain(int32_t rating)
{
    const int32_t r = Math_ClampInt(rating, 50, 99);
    // A rating of 74 gives 5 - 120 / 49, which is 3. At 99 the subtraction reaches 0, and the
    // lower bound of 1 keeps a gain.
    return std::max(1, 5 - (r - 50) * 5 / 49);
}
