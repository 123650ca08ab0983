/*
 * Turns single player ratings into league-wide figures: starter averages per position, ranks
 * written into the player records, and team ratings. The averages and the team rating ranges live
 * in one shared table, g_league. Averages and ranks are rebuilt together when an average is asked
 * for while the dirty flag is set. Team ratings are worked out afresh on each call and stretched
 * from a fitted source range to a target range. That fit runs on roster load and has to come
 * first, because an empty source range makes the team ratings read 0. Other roster code reaches
 * these functions through slots filled during static initialisation.
 */
#include "hpl/code/ratings/leaguetables.h"

#include "common/code/roster/ratingslots.h"

#include "common/code/roster/grades.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/lineup.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/memops.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/maths.h"

namespace {

// Equal ends mean an empty range. The mapping divides by hi - lo, so its users test for that
// first.
struct RANGE {
    float lo;
    float hi;
};

// The first two tables hold running sums while a rebuild is under way and averages once it ends.
// source and target are indexed by team formula and give the two ends of the linear map.
struct LEAGUE_TABLES {
    float ratings[RATING_ID_COUNT][POSITION_COUNT];
    float skills[SKILL_CATEGORY_COUNT][POSITION_COUNT];
    RANGE source[TEAM_FORMULA_COUNT];
    RANGE target[TEAM_FORMULA_COUNT];
};

LEAGUE_TABLES MakeTables()
{
    LEAGUE_TABLES t = {};
    // Only target is preset. source stays 0..0, which keeps the team ratings at 0 until a roster
    // has been fitted.
    for (RANGE& r : t.target) r = {0.55f, 0.95f};
    return t;
}

LEAGUE_TABLES g_league = MakeTables();

// Team record bytes the team ratings read: the group (league conference class) and the offense
// weight (0..100) of the blended rating.
uint8_t TeamGroup(const TEAM_RECORD* team)
{
    return team->byte168;
}
uint8_t TeamOffenseWeight(const TEAM_RECORD* team)
{
    return team->byte171;
}

// Caps the stored count at the array size, so loops bounded by it stay inside players[].
int32_t PlayerCount(const TEAM_RECORD* team)
{
    int32_t n = team->playerCount;
    const int32_t slots = static_cast<int32_t>(TEAM_PLAYER_SLOTS);
    return n > slots ? slots : n;
}

// The low seven bits, so 0..127. The next seven bits of the same word hold the jersey number,
// which has to be masked off.
int32_t Minutes(const PLAYER_RECORD* player)
{
    return player->word48 & 0x7F;
}

// Every league team's first five list slots that hold a player.
template <typename VISIT>
void ForEachStarter(VISIT visit)
{
    int32_t teams = GameMode_GetLeagueTeamCount();
    for (int32_t i = 0; i < teams; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr) continue;
        int32_t count = PlayerCount(team);
        // Slots are counted, not players: an empty slot among the first five is skipped and the
        // sixth does not move up.
        for (int32_t slot = 0; slot < 5 && slot < count; ++slot) {
            PLAYER_RECORD* player = team->players[slot];
            if (player != nullptr) visit(team, player);
        }
    }
}

float TeamMean(const TEAM_RECORD* team, int32_t formula, int32_t adjusted)
{
    const RANGE& src = g_league.source[formula];
    if (team == nullptr || PlayerCount(team) < 5 || src.hi == src.lo) return 0.0f;
    int32_t counted = 0;
    float total = 0.0f;
    int32_t count = PlayerCount(team);
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* player = team->players[i];
        if (player == nullptr) continue;
        int32_t g = Minutes(player);
        // Minutes count in list order up to the limit. With 200 already counted, a player with 30
        // adds only 20, and those after him weigh 0.
        if (counted + g > TEAM_MINUTES_COUNTED) g = TEAM_MINUTES_COUNTED - counted;
        counted += g;
        float rating = formula == TEAM_FORMULA_OFFENSE ? RosterPlayer_ComputeOffenseRating(nullptr, player, adjusted, 1)
                                                       : RosterPlayer_ComputeDefenseRating(nullptr, player, adjusted, 1);
        total = total + static_cast<float>(g) * rating;
    }
    const RANGE& dst = g_league.target[formula];
    // No minutes at all would divide by zero, so the team gets the bottom of the target range.
    if (counted == 0) return dst.lo;
    float mean = Math_Clamp01(total / static_cast<float>(counted));
    float span = dst.hi - dst.lo;
    return Math_Clamp01(dst.lo + (mean - src.lo) / (src.hi - src.lo) * span);
}

// The size check below requires four-byte pointers, which is what puts rating at offset 4 for the
// comparison.
struct RANK_ENTRY {
    PLAYER_RECORD* player;
    int32_t rating;  // the key the comparison reads at offset 4
};
static_assert(sizeof(RANK_ENTRY) == 8);

// Ranks team players and pool players in one list and writes the results into their records. The
// first pass only counts, and it has to count exactly what the second pass stores, because the
// array is allocated from that number.
void ComputeRanks()
{
    int32_t teams = GameMode_GetLeagueTeamCount();
    int32_t n = 0;
    for (int32_t i = 0; i < teams; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team != nullptr) n += PlayerCount(team);
    }
    int32_t pool = Roster_GetPoolCount();
    n += pool;
    if (n <= 0) return;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    auto* entries = heap != nullptr ? static_cast<RANK_ENTRY*>(heap->Alloc(n * sizeof(RANK_ENTRY), 4, 0, nullptr, 0))
                                    : nullptr;
    if (entries == nullptr) return;  // ranks keep their last values
    // Filled from the back so that at ends on 0: the first team's first player lands in the last
    // entry and pool player 0 in the first.
    int32_t at = n;
    for (int32_t i = 0; i < teams; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr) continue;
        int32_t count = PlayerCount(team);
        for (int32_t k = 0; k < count; ++k) entries[--at] = {team->players[k], 0};
    }
    for (int32_t k = pool - 1; k >= 0; --k) entries[--at] = {Roster_GetPoolPlayer(k), 0};
    for (int32_t i = 0; i < n; ++i) {
        // Empty slots keep an entry with key 0, so the array has no holes when it is sorted.
        entries[i].rating = entries[i].player != nullptr ? RosterPlayer_GetOverallRating(entries[i].player) : 0;
    }
    Sort_Shell(entries, static_cast<uint32_t>(n), sizeof(RANK_ENTRY), Rating_CompareAscending, true);
    int32_t byPosition[POSITION_COUNT + 1] = {};
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* player = entries[i].player;
        if (player == nullptr) continue;
        // A position outside the table shares one extra counter, which keeps byPosition in bounds.
        int32_t p = player->position < POSITION_COUNT ? static_cast<int32_t>(player->position) : static_cast<int32_t>(POSITION_COUNT);
        // The league rank is the place in the sorted array, so empty entries ahead of a player use
        // up numbers. The position rank counts real players only.
        player->leagueRank = static_cast<uint16_t>(i + 1);
        player->positionRank = static_cast<uint16_t>(++byPosition[p]);
    }
    heap->Free(entries, nullptr, 0);
}

}  // namespace

void League_ComputeRatingAverages()
{
    int32_t counts[POSITION_COUNT] = {};
    for (auto& row : g_league.ratings) {
        for (float& v : row) v = 0.0f;
    }
    ForEachStarter([&](TEAM_RECORD* team, PLAYER_RECORD* player) {
        int32_t p = player->position;
        // Leaves out this player only; the visit goes on with the next one.
        if (p >= POSITION_COUNT) return;
        ++counts[p];
        for (int32_t k = 0; k < RATING_ID_COUNT; ++k) {
            g_league.ratings[k][p] += static_cast<float>(RosterPlayer_GetAdjustedRatingById(player, k, team));
        }
    });
    for (int32_t k = 0; k < RATING_ID_COUNT; ++k) {
        for (int32_t p = 0; p < POSITION_COUNT; ++p) {
            // A position without starters keeps its 0 instead of being divided by zero.
            if (counts[p] > 0) g_league.ratings[k][p] /= static_cast<float>(counts[p]);
        }
    }
}

void League_ComputeSkillMarkAverages()
{
    int32_t counts[POSITION_COUNT] = {};
    for (auto& row : g_league.skills) {
        for (float& v : row) v = 0.0f;
    }
    ForEachStarter([&](TEAM_RECORD*, PLAYER_RECORD* player) {
        int32_t p = player->position;
        if (p >= POSITION_COUNT) return;
        ++counts[p];
        for (int32_t c = 0; c < SKILL_CATEGORY_COUNT; ++c) {
            g_league.skills[c][p] += static_cast<float>(PlayerSkill_GetMark(player, c));
        }
    });
    for (int32_t c = 0; c < SKILL_CATEGORY_COUNT; ++c) {
        for (int32_t p = 0; p < POSITION_COUNT; ++p) {
            if (counts[p] > 0) g_league.skills[c][p] /= static_cast<float>(counts[p]);
        }
    }
}

// A clean table costs just the flag test, so getters can call this freely. A non-zero force
// rebuilds regardless of the flag.
void League_UpdateRatingTables(int32_t force)
{
    if (!force && !League_GetRatingTablesDirty()) return;
    League_ComputeRatingAverages();
    League_ComputeSkillMarkAverages();
    ComputeRanks();
    League_SetRatingTablesDirty(0);
}

int32_t League_GetAverageRating(int32_t id, int32_t position)
{
    League_UpdateRatingTables(0);
    if (id < 0 || id >= RATING_ID_COUNT || position < 0 || position >= POSITION_COUNT) return 0;
    // Cuts the fraction off: an average of 78.9 is returned as 78.
    return static_cast<int32_t>(g_league.ratings[id][position]);
}

int32_t League_GetAverageSkillMark(int32_t category, int32_t position)
{
    League_UpdateRatingTables(0);
    if (category < 0 || category >= SKILL_CATEGORY_COUNT || position < 0 || position >= POSITION_COUNT) return 0;
    float v = g_league.skills[category][position];
    // Rounds half away from zero, unlike the rating average: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
}

float RosterTeam_ComputeOffenseRating(const TEAM_RECORD* team, int32_t adjusted)
{
    return TeamMean(team, TEAM_FORMULA_OFFENSE, adjusted);
}

float RosterTeam_ComputeDefenseRating(const TEAM_RECORD* team, int32_t adjusted)
{
    return TeamMean(team, TEAM_FORMULA_DEFENSE, adjusted);
}

float RosterTeam_GetOffenseRatingAdjusted(const TEAM_RECORD* team)
{
    return RosterTeam_ComputeOffenseRating(team, 1);
}

float RosterTeam_GetOffenseRating(const TEAM_RECORD* team)
{
    return RosterTeam_ComputeOffenseRating(team, 0);
}

float RosterTeam_GetDefenseRatingAdjusted(const TEAM_RECORD* team)
{
    return RosterTeam_ComputeDefenseRating(team, 1);
}

float RosterTeam_GetDefenseRating(const TEAM_RECORD* team)
{
    return RosterTeam_ComputeDefenseRating(team, 0);
}

namespace {

// The weight byte is a percentage for offense and defense gets the rest. With weight 60, offense
// 0.80 and defense 0.70 the result is 0.48 + 0.28 = 0.76.
float Blended(const TEAM_RECORD* team, int32_t adjusted)
{
    if (team == nullptr) return 0.0f;
    float a = static_cast<float>(TeamOffenseWeight(team)) * 0.01f;
    float offense = RosterTeam_ComputeOffenseRating(team, adjusted);
    float defense = RosterTeam_ComputeDefenseRating(team, adjusted);
    float weighted = a * offense;
    return Math_Clamp01(defense * (1.0f - a) + weighted);
}

}  // namespace

float RosterTeam_GetBlendedRating1(const TEAM_RECORD* team)
{
    return Blended(team, 1);
}

float RosterTeam_GetBlendedRating0(const TEAM_RECORD* team)
{
    return Blended(team, 0);
}

// Starters weigh by their raw overall, in steps whose lower bound is inclusive: 0.85 gives 1.25,
// while 0.84 gives 1.0. Slots 5 to 11 weigh 0.1 without a look at the player, so callers skip
// empty slots themselves.
float RosterTeam_GetSlotWeight(int32_t slot, const TEAM_RECORD* team)
{
    if (slot < 0 || slot >= 12) return 0.0f;
    if (slot >= 5) return 0.1f;
    const PLAYER_RECORD* player = team != nullptr && slot < PlayerCount(team) ? team->players[slot] : nullptr;
    if (player == nullptr) return 0.0f;
    float overall = RosterPlayer_GetOverallRatingRaw(player);
    if (overall >= 0.9f) return 2.0f;
    if (overall >= 0.85f) return 1.25f;
    if (overall >= 0.8f) return 1.0f;
    return 0.75f;
}

// Works like the offense and defense mean, but weighs by list slot instead of minutes.
float RosterTeam_GetThirdRating(const TEAM_RECORD* team)
{
    if (team == nullptr || PlayerCount(team) <= 4) return 0.0f;
    const RANGE& src = g_league.source[TEAM_FORMULA_THIRD];
    if (src.hi == src.lo) return 0.0f;
    float total = 0.0f;
    float weights = 0.0f;
    int32_t count = PlayerCount(team);
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* player = team->players[i];
        if (player == nullptr) continue;
        float w = RosterTeam_GetSlotWeight(i, team);
        total = total + RosterPlayer_GetThirdRatingAdjusted(player) * w;
        weights = weights + w;
    }
    if (weights == 0.0f) return 0.0f;
    const RANGE& dst = g_league.target[TEAM_FORMULA_THIRD];
    float mean = total / weights;
    float e = dst.lo + (mean - src.lo) / (src.hi - src.lo) * (dst.hi - dst.lo);
    if (e > 1.0f) e = 1.0f;
    // Teams of kind 3 never drop below 0.15 once a mean has been mapped; the early returns above
    // still give 0.
    if (team->kind == 3 && e < 0.15f) return 0.15f;
    return Math_Clamp01(e);
}

void League_GetTeamRatingRange(int32_t formula, float* minimum, float* maximum)
{
    bool ok = formula >= 0 && formula < TEAM_FORMULA_COUNT;
    if (minimum != nullptr) *minimum = ok ? g_league.source[formula].lo : 0.0f;
    if (maximum != nullptr) *maximum = ok ? g_league.source[formula].hi : 0.0f;
}

// With equal ends in source, the offense, defense, third and blended ratings all read 0 until the
// next fit.
void League_ResetTeamRatingRanges()
{
    for (int32_t f = 0; f < TEAM_FORMULA_COUNT; ++f) {
        g_league.source[f] = {0.0f, 0.0f};
        g_league.target[f] = {0.55f, 0.95f};
    }
}

// Finds the lowest and highest raw team value of each formula. The rating functions read g_league
// themselves, so it first has to hold the 0..1 identity map. The fit is gathered in a local array,
// because storing it early would distort the teams still to come.
void League_ComputeTeamRatingRanges()
{
    // Unmapped means while fitting.
    for (int32_t f = 0; f < TEAM_FORMULA_COUNT; ++f) {
        g_league.source[f] = {0.0f, 1.0f};
        g_league.target[f] = {0.0f, 1.0f};
    }
    const float kBig = 3.4028235e38f;
    RANGE fit[TEAM_FORMULA_COUNT];
    // Starts inverted, so the first team sets both ends; a range still inverted afterwards means
    // no team qualified.
    for (RANGE& r : fit) r = {kBig, -kBig};
    int32_t teams = Roster_GetTeamCount();
    for (int32_t i = 0; i < teams; ++i) {
        const TEAM_RECORD* team = Roster_GetTeam(i);
        // Only teams of kind 0 in groups 0 to 5 shape the range. Others are still mapped through
        // it and may fall outside the target range.
        if (team == nullptr || TeamGroup(team) > 5 || team->kind != 0) continue;
        float value[TEAM_FORMULA_COUNT] = {RosterTeam_ComputeOffenseRating(team, 0),
                                           RosterTeam_ComputeDefenseRating(team, 0), RosterTeam_GetThirdRating(team)};
        for (int32_t f = 0; f < TEAM_FORMULA_COUNT; ++f) {
            if (value[f] < fit[f].lo) fit[f].lo = value[f];
            if (value[f] > fit[f].hi) fit[f].hi = value[f];
        }
    }
    for (int32_t f = 0; f < TEAM_FORMULA_COUNT; ++f) {
        // No league team: an empty range, so the team ratings read 0.
        g_league.source[f] = fit[f].hi >= fit[f].lo ? fit[f] : RANGE{0.0f, 0.0f};
        // Puts the real target back in place of the identity used while fitting.
        g_league.target[f] = {0.55f, 0.95f};
    }
}

void League_OnRosterLoaded()
{
    League_ComputeTeamRatingRanges();
    int32_t teams = Roster_GetTeamCount();
    for (int32_t i = 0; i < teams; ++i) Lineup_FillGroups(Roster_GetTeam(i), 0);
}

void LeagueTables_InstallSlots()
{
    ROSTER_RATING_SLOTS* s = RosterRating_GetSlots();
    s->leagueOnRosterLoaded = League_OnRosterLoaded;
    s->updateTables = League_UpdateRatingTables;
    // The three team slots take the raw variants, not the adjusted ones.
    s->teamBlended = RosterTeam_GetBlendedRating0;
    s->teamDefense = RosterTeam_GetDefenseRating;
    s->teamOffense = RosterTeam_GetOffenseRating;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kRatingSlots = (LeagueTables_InstallSlots(), true);

}  // namespace
