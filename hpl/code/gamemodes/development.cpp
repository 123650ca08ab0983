/*
 * Raises and lowers player ratings in three separate ways. Off-season development turns potential,
 * overall rating and age into growth points, draws a rating id for each by position weights, folds
 * in the age decline and writes the sum once. Daily training adds staff contributions to three
 * fractional pools stored on the team, spends each whole point on one player's rating and stores
 * the remainder for the next day. Drills raise up to three ratings directly.
 */
#include "hpl/code/gamemodes/development.h"

#include <algorithm>
#include <cmath>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterlist.h"
#include "core/random.h"
#include "hpl/code/gamemodes/drilllineup.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    RATING_DURABILITY = 25,
    RATING_TRAINED_26 = 26,
    RATING_TRAINED_27 = 27,
    RATING_POTENTIAL = 32,
    TEAM_POOL_BYTE = 0,      // bytes256[0..2]: the three pools
    TEAM_EMPHASIS_BYTE = 3,  // bytes256[3..7]: the five emphases
    STAFF_ROLE_HEAD_COACH = 0,
    STAFF_ROLE_ASSISTANT = 1,
};

int32_t Round(float v) { return static_cast<int32_t>(std::lround(v)); }
bool Chance(float p) { return Rand_GlobalNextFloat() < p; }

// Five bits from bit 10 of word336, so the count ranges from 0 to 31. Draft_GenerateProspect
// clears the same bits, so a new prospect starts at zero.
int32_t YearsInLeague(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 0x1Fu); }
int32_t ClampedRating(const PLAYER_RECORD* p, int32_t id) { return Math_ClampInt(RosterPlayer_GetRawRating(p, id), 50, 99); }

constexpr int8_t kBaseWeights[DEVELOP_RATING_IDS] = {
    50, 50, 50, 50, 20, 10, 50, 10, 10, 35,  // 0-9
    50, 50, 50, 50, 50, 50, 50, 50, 50, 35,  // 10-19
    50, 0,  10, 50, 50, 50, 50, 50, 35, 50,  // 20-29
    35, 35, 0,  35, 0,  0,  0,  0,  0,  0,   // 30-39
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 40-49
    0,  0,                                   // 50-51
};
static_assert(sizeof(kBaseWeights) == DEVELOP_RATING_IDS);

// A growth point on one of these ids often brings a linked tendency along.
struct LINKED_GAIN {
    int8_t id;
    int8_t linked;
    float chance;     // of the linked gain after the point
    int8_t extra;     // a further id, -1 none
};
// A point on id 0 adds one to id 35 in 85 % of cases, and only then has a 20 % chance to raise id
// 34 too, about 17 % overall. Each id appears once, which lets the search stop at its first match.
constexpr LINKED_GAIN kLinked[] = {
    {0, 35, 0.85f, 34}, {1, 36, 0.85f, 34}, {2, 37, 0.85f, 34}, {4, 38, 0.85f, 34}, {5, 39, 0.85f, 34},
    {11, 45, 0.2f, -1}, {14, 40, 0.85f, -1}, {16, 49, 0.85f, -1}, {18, 48, 0.85f, -1}, {26, 47, 0.85f, -1},
};

constexpr int8_t kDeclineSmall[] = {0, 1, 4, 6, 7, 8, 9, 10, 11, 18, 23, 24, 34, 35, 39, 51};
constexpr int8_t kDeclineLarge[] = {5, 14, 15, 16, 19, 20, 22, 25, 29, 30, 31, 33, 38};

// Staff grades as training strength.
constexpr int32_t kGradeStrength[6] = {0, 1, 1, 2, 2, 0};
int32_t GradeStrength(int32_t grade) { return grade >= 0 && grade < 6 ? kGradeStrength[grade] : 0; }

// The next player is looked up from the current one after the callback, so the callback must not
// take players off the roster.
template <typename FN> void ForEachLeaguePlayer(FN fn)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) fn(p);
    }
}

constexpr float FRACTION_UNITS = 256.0f;

}  // namespace

int32_t Team_GetTrainingPool(const TEAM_RECORD* team, int32_t pool)
{
    return team != nullptr && pool >= 0 && pool < TRAINING_POOLS ? team->bytes256[TEAM_POOL_BYTE + pool] : 0;
}

// Clamping before the cast keeps a value of 256 from wrapping to 0: a remainder just under one
// point can round up to that in Team_DailyTraining.
void Team_SetTrainingPool(TEAM_RECORD* team, int32_t pool, int32_t value)
{
    if (team != nullptr && pool >= 0 && pool < TRAINING_POOLS)
        team->bytes256[TEAM_POOL_BYTE + pool] = static_cast<uint8_t>(Math_ClampInt(value, 0, 255));
}

int32_t Team_GetTrainingEmphasis(const TEAM_RECORD* team, int32_t n)
{
    return team != nullptr && n >= 0 && n < TRAINING_EMPHASES ? team->bytes256[TEAM_EMPHASIS_BYTE + n] : 0;
}

void Team_SetTrainingEmphasis(TEAM_RECORD* team, int32_t n, int32_t value)
{
    if (team != nullptr && n >= 0 && n < TRAINING_EMPHASES)
        team->bytes256[TEAM_EMPHASIS_BYTE + n] = static_cast<uint8_t>(Math_ClampInt(value, 0, 255));
}

// Integer division drops the remainder: a fifth emphasis of 50 gives 50 to ids 20, 25, 28 and 33,
// 25 to ids 4, 19, 22 and 31, and 16 to id 5. Ids in no group keep weight 0.
void Team_BuildTrainingWeights(const TEAM_RECORD* team, int32_t weights[TRAINING_WEIGHT_IDS])
{
    std::fill(weights, weights + TRAINING_WEIGHT_IDS, 0);
    int32_t e[TRAINING_EMPHASES];
    for (int32_t i = 0; i < TRAINING_EMPHASES; ++i) e[i] = Team_GetTrainingEmphasis(team, i);
    for (int32_t id : {10, 11, 12, 17, 29}) weights[id] = e[0];
    for (int32_t id : {13, 16, 18, 30}) weights[id] = e[1];
    for (int32_t id : {0, 1, 2, 3, 6, 7, 8}) weights[id] = e[2];
    for (int32_t id : {14, 15, 23, 24}) weights[id] = e[3];
    for (int32_t id : {4, 19, 22, 31}) weights[id] = e[4] / 2;
    for (int32_t id : {20, 25, 28, 33}) weights[id] = e[4];
    weights[5] = e[4] / 3;
}

void PlayerDev_GetDevelopWeights(int32_t position, int32_t weights[DEVELOP_RATING_IDS])
{
    for (int32_t i = 0; i < DEVELOP_RATING_IDS; ++i) weights[i] = kBaseWeights[i];
    if (position == 0 || position == 1) {
        weights[14] /= 4;
        weights[15] /= 4;
        weights[16] /= 2;
    } else if (position == 2) {
        weights[14] /= 2;
        weights[15] /= 2;
    } else if (position == 3 || position == 4) {
        // Multiplying first keeps the fraction: 50 becomes 66 here and weight 10 drops to 37,
        // while dividing first would give 64 and 36.
        weights[14] = weights[14] * 4 / 3;
        weights[15] = weights[15] * 4 / 3;
        weights[10] = weights[10] * 3 / 4;
    }
}

// Decline starts between ages 28 and 30 depending on durability and reaches full strength six
// years later. With durability 75 the start is 29; at age 32 w is 1.5, so a small id usually loses
// 2 and otherwise 1, a large id usually 3 and otherwise 2.
void PlayerDev_Decline(const PLAYER_RECORD* player, int32_t gains[DEVELOP_RATING_IDS])
{
    if (player == nullptr || gains == nullptr) return;
    const float start = 26.0f + static_cast<float>(ClampedRating(player, RATING_DURABILITY)) * 0.04f;
    const int32_t age = RosterPlayer_GetAge(player);
    if (age < Round(start)) return;
    // The age test uses the rounded start, so the age can be slightly below it; the lower bound
    // keeps w from falling under 1.
    const float w = (std::min(std::max(start, static_cast<float>(age)), start + 6.0f) - start) / 6.0f + 1.0f;
    for (int32_t id : kDeclineSmall) gains[id] -= Chance(0.85f) ? Round(w) : 1;
    for (int32_t id : kDeclineLarge) gains[id] -= Chance(0.8f) ? Round(2.0f * w) : 2;
}

void PlayerDev_Develop(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    int32_t weights[DEVELOP_RATING_IDS];
    PlayerDev_GetDevelopWeights(player->position, weights);
    const int32_t potential = ClampedRating(player, RATING_POTENTIAL);
    int32_t points = PlayerDev_GetGrowthPoints(potential, RosterPlayer_GetOverallRating(player), RosterPlayer_GetAge(player));
    // Under four years in the league, with potential 90 or more and a raw overall of at most 0.83,
    // a 30 % draw lifts the points by 1.6: 10 become 16.
    if (YearsInLeague(player) < 4 && potential >= 90 && Chance(0.3f) && RosterPlayer_GetOverallRatingRaw(player) <= 0.83f)
        points = Round(static_cast<float>(points) * 1.6f);
    int32_t gains[DEVELOP_RATING_IDS] = {};
    for (int32_t n = 0; n < points; ++n) {
        const int32_t id = Sim_WeightedPick(DEVELOP_PICK_IDS, weights);
        ++gains[id];
        for (const LINKED_GAIN& l : kLinked) {
            if (l.id != id) continue;
            if (Chance(l.chance)) {
                ++gains[l.linked];
                if (l.extra >= 0 && Chance(0.2f)) ++gains[l.extra];
            }
            break;
        }
    }
    // Growth and decline are summed before the one clamped write. A rating of 98 with 4 gained and
    // 3 lost ends at 99; writing the growth first would cap it at 99 and then leave 96.
    PlayerDev_Decline(player, gains);
    for (int32_t id = 0; id < DEVELOP_PICK_IDS; ++id) {
        const int32_t value = RosterPlayer_GetRatingById(player, id) + gains[id];
        RosterPlayer_SetRatingById(player, id, value > 98 ? 99 : Math_ClampInt(value, 0, 99));
    }
}

void PlayerDev_DevelopLeague()
{
    ForEachLeaguePlayer([](PLAYER_RECORD* p) {
        if (YearsInLeague(p) >= 2) PlayerDev_Develop(p);
    });
}

// Favours players with far to go: potential counts by its square and the missing overall linearly.
// Potential 85 and a raw overall of 0.70 give 0.3 * 50 * 50 = 750.
int32_t PlayerDev_GetTrainingWeight(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const float d = static_cast<float>(ClampedRating(player, RATING_POTENTIAL) - 35);
    return Round((1.0f - RosterPlayer_GetOverallRatingRaw(player)) * d * d);
}

int32_t PlayerDev_GetTrainingShare(const PLAYER_RECORD* player, int32_t id, int32_t weight)
{
    if (player == nullptr || id < 0 || id >= TRAINING_WEIGHT_IDS) return 0;
    if (id == 26 || id == 27 || id == 32 || id >= 34) return 0;
    const int32_t value = RosterPlayer_GetRawRating(player, id);
    // Full share up to 90, then a tenth less per point: at 95 a weight of 750 yields 375, and from
    // 100 on nothing.
    const float cap = value > 90 ? std::max(0.0f, 1.0f - static_cast<float>(value - 90) * 0.1f) : 1.0f;
    float category = 1.0f;
    if (id == 10 && (player->position == 3 || player->position == 4)) category = 0.5f;
    if ((id == 14 || id == 15 || id == 23 || id == 24) && (player->position == 0 || player->position == 1)) category = 0.5f;
    return Round(static_cast<float>(weight) * cap * category);
}

// Pools are held in whole points here and in 1/256 on the team. A head coach whose skill 2 has
// strength 2 adds 0.5 to the general pool each day, so he alone supplies a point every second day.
void Team_DailyTraining(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    float pool[TRAINING_POOLS];
    for (int32_t i = 0; i < TRAINING_POOLS; ++i) pool[i] = static_cast<float>(Team_GetTrainingPool(team, i)) / FRACTION_UNITS;
    for (const STAFF_RECORD* s : team->staff) {
        if (s == nullptr || (s->role != STAFF_ROLE_HEAD_COACH && s->role != STAFF_ROLE_ASSISTANT)) continue;
        pool[TRAINING_POOL_GENERAL] += 0.25f * static_cast<float>(GradeStrength(Staff_GetSkill(s, 2)));
        pool[TRAINING_POOL_RATING27] += 0.15f * static_cast<float>(GradeStrength(Staff_GetSkill(s, 0)));
        pool[TRAINING_POOL_RATING26] += 0.15f * static_cast<float>(GradeStrength(Staff_GetSkill(s, 1)));
    }
    const int32_t count = std::min<int32_t>(team->playerCount, TEAM_PLAYER_SLOTS);
    int32_t general[TEAM_PLAYER_SLOTS] = {}, w27[TEAM_PLAYER_SLOTS] = {}, w26[TEAM_PLAYER_SLOTS] = {};
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* p = team->players[i];
        // A skipped slot keeps weight 0 in all three arrays, so the later draws give it no share.
        if (p == nullptr || !PlayerInjury_IsPlayerAvailable(p)) continue;
        general[i] = PlayerDev_GetTrainingWeight(p);
        const float d = static_cast<float>(ClampedRating(p, RATING_POTENTIAL) - 25);
        const float o = d * d;
        // Potential 85 and a rating of 60 give 60 * 60 * 40 / 100 = 1440. These weights stay as
        // computed for the whole call, even after a point raises the rating.
        w27[i] = Round(o * static_cast<float>(100 - ClampedRating(p, RATING_TRAINED_27)) / 100.0f);
        w26[i] = Round(o * static_cast<float>(100 - ClampedRating(p, RATING_TRAINED_26)) / 100.0f);
        if (PlayerInjury_GetType(p) != 0) {
            general[i] /= 2;
            w27[i] /= 2;
            w26[i] /= 2;
        }
    }
    int32_t weights[TRAINING_WEIGHT_IDS];
    Team_BuildTrainingWeights(team, weights);
    while (pool[TRAINING_POOL_GENERAL] >= 1.0f) {
        const int32_t id = Sim_WeightedPick(TRAINING_WEIGHT_IDS, weights);
        int32_t shares[TEAM_PLAYER_SLOTS] = {};
        int32_t sum = 0;
        for (int32_t i = 0; i < count; ++i) {
            shares[i] = std::max(0, PlayerDev_GetTrainingShare(team->players[i], id, general[i]));
            sum += shares[i];
        }
        if (sum > 0) {
            PLAYER_RECORD* p = team->players[Sim_WeightedPick(count, shares)];
            RosterPlayer_SetRawRating(p, id, RosterPlayer_GetRawRating(p, id) + 1);
        }
        // The point is spent even when no player can take it; otherwise the loop could run
        // forever.
        pool[TRAINING_POOL_GENERAL] -= 1.0f;
    }
    // The two pools of their own: one player at a time, drawn by need.
    const struct {
        int32_t pool;
        int32_t rating;
        const int32_t* weights;
    } kOwn[2] = {{TRAINING_POOL_RATING27, RATING_TRAINED_27, w27}, {TRAINING_POOL_RATING26, RATING_TRAINED_26, w26}};
    for (const auto& own : kOwn) {
        int32_t sum = 0;
        for (int32_t i = 0; i < count; ++i) sum += own.weights[i];
        while (pool[own.pool] >= 1.0f) {
            if (sum > 0) {
                PLAYER_RECORD* p = team->players[Sim_WeightedPick(count, own.weights)];
                RosterPlayer_SetRawRating(p, own.rating, RosterPlayer_GetRawRating(p, own.rating) + 1);
            }
            pool[own.pool] -= 1.0f;
        }
    }
    for (int32_t i = 0; i < TRAINING_POOLS; ++i) Team_SetTrainingPool(team, i, Round(pool[i] * FRACTION_UNITS));
}

void League_DailyTraining()
{
    const int32_t phase = GameMode_GetPhase();
    if (phase < TRAINING_PHASE_FIRST || phase > TRAINING_PHASE_LAST) return;
    // A null team is turned away by Team_DailyTraining itself, so no check is needed here.
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) Team_DailyTraining(GameMode_GetTeam(t));
}

void PlayerDev_ApplyDrillTraining(int32_t drill, PLAYER_RECORD* player)
{
    const int32_t first = DrillChal_GetTrainedRating(drill);
    if (player == nullptr || first < 0) return;
    int32_t ids[3] = {first, -1, -1};
    if (DrillChal_HasSecondRating(drill)) ids[1] = DrillChal_GetSecondRating(drill);
    if (DrillChal_HasThirdRating(drill)) ids[2] = DrillChal_GetThirdRating(drill);
    for (int32_t id : ids) {
        if (id < 0 || id >= RATING_STORED_COUNT) continue;
        // Each rating is read at its turn, so a drill that names one id twice bases the second
        // gain on the raised value.
        const int32_t value = RosterPlayer_GetRatingById(player, id);
        RosterPlayer_SetRatingById(player, id, std::min(99, value + PlayerDev_GetDrillGain(value)));
    }
}
