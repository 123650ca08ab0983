/*
 * Answers director columns about one team: averages of its players' ratings, those averages cut
 * into bands 0 to 2, and counts from the play log. Kind 145 hands the same team on to 143 and 144,
 * which pass it to the average tables and the band tables. Each average column runs one of the
 * three TeamVar_RatingAverage functions, and a band column runs the same function before grading
 * its result. A getter returns 0 without setting a value when its average or count has no answer.
 * The log counts of kind 146 stand apart from the ratings.
 */
#include "basketball/code/director/teamratings.h"

#include <array>
#include <utility>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/playlog.h"
#include "basketball/code/director/ratingkinds.h"
#include "basketball/code/statstore.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"

using namespace dirkinds;

namespace {

constexpr int32_t kStatStarted = 53;
// Cap on the player and actor walks, so that a list linked back on itself still ends.
constexpr int32_t kMostPlayers = 64;
constexpr int32_t kRebounds = 6;  // the last rebounds a share is taken of

const TEAM_RECORD* TeamOf(const DIRECTOR_VALUE* o) { return Ref<TEAM_RECORD>(o); }
// Compares record pointers, not team ids: any record other than the home one, null included, is
// handled as the away team by the code that asks.
bool IsHome(const TEAM_RECORD* t) { return t == Game_GetHomeTeam(); }

// The rating bytes of indices 1 to 18 (0 is the overall rating, 14 the position composite).
constexpr int8_t kBytes[TEAMVAR_RATINGS] = {-1, 26, 27, 1, 2, 3, 10, 11, 14, 15, 16, 18, 23, 24, -1, 19, 27, 27, 5};
constexpr int32_t kComposite = 14;

// The index must already be within 0 to 18, which the public functions check. Indices 0 and 14
// have to be taken out before the table lookup, as their entries in kBytes are only the filler -1.
int32_t PlayerRating(const PLAYER_RECORD* p, int32_t index)
{
    if (index == 0) return Math_FloatToInt(RosterRating_GetOverallRaw(p) * 100.0f);
    if (index == kComposite) return Math_FloatToInt(RosterRating_GetPositionComposite(p));
    return RatingKinds_Rating(p, kBytes[index]);
}
// For the running sum of the on-court form: the overall rating and the composite as floats.
float PlayerRatingFloat(const PLAYER_RECORD* p, int32_t index)
{
    if (index == 0) return RosterRating_GetOverallRaw(p) * 100.0f;
    if (index == kComposite) return RosterRating_GetPositionComposite(p);
    return static_cast<float>(RatingKinds_Rating(p, kBytes[index]));
}

struct SPLIT_SUMS {
    int32_t starters = 0, starterCount = 0, bench = 0, benchCount = 0;
};
// Adds up one rating over the whole player list of the team's side, split by whether the player
// started. The counts are returned with the sums because either group can be empty, and the caller
// must test for that before dividing.
SPLIT_SUMS SumByRole(const TEAM_RECORD* t, int32_t index)
{
    SPLIT_SUMS s;
    int32_t guard = kMostPlayers;
    for (PLAYER_RECORD* p = IsHome(t) ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer(); p != nullptr && guard-- > 0;
         p = IsHome(t) ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p)) {
        const int32_t r = PlayerRating(p, index);
        // The started statistic is read for the whole game, so a starter now on the bench still
        // counts as a starter.
        if (StatStore_GetPlayerStat(p, kStatStarted, SPLIT_GAME) == 0.0f) {
            s.bench += r, ++s.benchCount;
        } else {
            s.starters += r, ++s.starterCount;
        }
    }
    return s;
}

// Column c of the six rating tables is index c, with columns 1 and 2 swapped.
constexpr int32_t IndexOfColumn(int32_t c) { return c == 1 ? 2 : c == 2 ? 1 : c; }

// One common signature for the three averages, whose public forms differ in parameter order; the
// wrappers below put the arguments in place so that the column templates can take any of them.
typedef int32_t (*AVERAGE_FN)(const TEAM_RECORD*, int32_t, int32_t*);
int32_t Weighted(const TEAM_RECORD* t, int32_t i, int32_t* v) { return TeamVar_RatingAverageWeighted(t, i, v); }
int32_t Starters(const TEAM_RECORD* t, int32_t i, int32_t* v) { return TeamVar_RatingAverageStarters(i, t, v); }
int32_t OnCourt(const TEAM_RECORD* t, int32_t i, int32_t* v) { return TeamVar_RatingAverageOnCourt(i, t, v); }

template <AVERAGE_FN Average, int32_t Column> int32_t AverageColumn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t v = 0;
    return Average(TeamOf(o), IndexOfColumn(Column), &v) ? DirValue_SetInt(out, v) : 0;
}
// Finds the average first, then its band. Without an average there is no band either, rather than
// a band of 0.
template <AVERAGE_FN Average, bool TeamTable, int32_t Column> int32_t BandColumn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t v = 0;
    // The band is looked up by rating index, not by column: column 1 reads index 2, the offense,
    // and is graded with the limits of index 2.
    const int32_t i = IndexOfColumn(Column);
    if (!Average(TeamOf(o), i, &v)) return 0;
    // The two band functions take index and value in opposite order, and since both are int32_t a
    // mix-up would still compile.
    return DirValue_SetInt(out, TeamTable ? TeamVar_BandTeamAverage(i, v) : TeamVar_BandPlayerAverage(v, i));
}
template <AVERAGE_FN Average, size_t... C> std::array<DIRECTOR_COLUMN, TEAMVAR_RATINGS + 1> Averages(std::index_sequence<C...>)
{
    return {Object(1, &AverageColumn<Average, static_cast<int32_t>(C)>)..., kEnd};
}
template <AVERAGE_FN Average, bool TeamTable, size_t... C> std::array<DIRECTOR_COLUMN, TEAMVAR_RATINGS + 1> Bands(std::index_sequence<C...>)
{
    return {Object(1, &BandColumn<Average, TeamTable, static_cast<int32_t>(C)>)..., kEnd};
}
template <uint32_t Kind> int32_t Copy(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_CopyAs(out, o, Kind); }

// ---- Kind 146 ----

template <int32_t Row> int32_t TeamRow(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    int32_t stopped = 0;
    const int32_t n = PlayLog_CountFiltered(Row, nullptr, t, &stopped);
    // The count is given out only when the call has set stopped; otherwise the column has no
    // value, which differs from a count of 0.
    return stopped ? DirValue_SetInt(out, n) : 0;
}

// Gives the rebound record of a node, or null unless the type matches, a payload is present and
// the stored payload size covers the whole struct, so the cast cannot read past a shorter one.
const REBOUND_RECORD* ReboundOf(const EVENT_NODE* node)
{
    if (node == nullptr || node->type != EVENT_REBOUND_RECORD || node->payload[0] == nullptr) return nullptr;
    if (EventStore_GetPayloadSize(EVENT_REBOUND_RECORD, 0) < sizeof(REBOUND_RECORD)) return nullptr;
    return static_cast<const REBOUND_RECORD*>(node->payload[0]);
}
struct REBOUNDS {
    const TEAM_RECORD* team;
    int32_t left;
};
// Takes the player's side from his flag word and compares team ids, so another record of the same
// team matches too. The team must not be null; TeamRebounds checks that before the walk.
bool PlaysFor(const PLAYER_RECORD* p, const TEAM_RECORD* t)
{
    if (p == nullptr) return false;
    const TEAM_RECORD* own = (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    return own != nullptr && own->teamId == t->teamId;
}
int32_t IsTeams(const EVENT_NODE* node, void* data)
{
    const REBOUND_RECORD* r = ReboundOf(node);
    return r != nullptr && PlaysFor(r->player, static_cast<REBOUNDS*>(data)->team) ? 1 : 0;
}
// Not the plain opposite of IsTeams: a node without a readable record or without a player
// satisfies neither.
int32_t IsOthers(const EVENT_NODE* node, void* data)
{
    const REBOUND_RECORD* r = ReboundOf(node);
    return r != nullptr && r->player != nullptr && !PlaysFor(r->player, static_cast<REBOUNDS*>(data)->team) ? 1 : 0;
}
// Counts down on each call, so it depends on a fresh REBOUNDS for each walk. From 6, the sixth
// call reaches 0 and returns 1.
int32_t SixthNode(const EVENT_NODE*, void* data) { return --static_cast<REBOUNDS*>(data)->left <= 0 ? 1 : 0; }

// Both forms count with IsTeams and differ in the stop test: the run ends at a rebound by the
// other team, the share at the sixth call of SixthNode. If neither stops the walk, the column has
// no value.
template <bool Share> int32_t TeamRebounds(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    REBOUNDS who{t, kRebounds};
    int32_t stopped = 0;
    const int32_t n = PlayLog_Walk(EVENT_REBOUND_RECORD, &IsTeams, &who, Share ? &SixthNode : &IsOthers, &who, &stopped);
    return stopped ? DirValue_SetInt(out, n) : 0;
}

// The order of the row arguments is the order of the columns, so the list must not be sorted. The
// array has room for the rows, the two rebound columns and the end entry.
template <int32_t... Rows> std::array<DIRECTOR_COLUMN, sizeof...(Rows) + 3> NodeCounts()
{
    return {Object(1, &TeamRow<Rows>)..., Object(1, &TeamRebounds<false>), Object(1, &TeamRebounds<true>), kEnd};
}

// ---- Tables ----

constexpr auto kColumns = std::make_index_sequence<TEAMVAR_RATINGS>{};
const auto k140 = Averages<&Weighted>(kColumns);
const auto k141 = Averages<&Starters>(kColumns);
const auto k142 = Averages<&OnCourt>(kColumns);
const auto k137 = Bands<&Weighted, true>(kColumns);
const auto k138 = Bands<&Starters, false>(kColumns);
const auto k139 = Bands<&OnCourt, false>(kColumns);
const std::array<DIRECTOR_COLUMN, 3> k145 = {Object(143, &Copy<143>), Object(144, &Copy<144>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k143 = {Object(140, &Copy<140>), Object(141, &Copy<141>), Object(142, &Copy<142>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k144 = {Object(137, &Copy<137>), Object(138, &Copy<138>), Object(139, &Copy<139>), kEnd};
// The shot-filter rows of columns 0 to 54, then the rebound run and share.
const auto k146 = NodeCounts<41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 55, 51, 52, 53, 54, 56, 57, 58, 59, 61, 60, 62, 63, 64, 65, 66,
                             67, 68, 69, 70, 71, 74, 75, 72, 73, 76, 77, 78, 81, 82, 80, 83, 84, 85, 88, 89, 90, 91, 92, 93, 94,
                             96, 95, 98, 97>();

// Sizes are checked less the end entry. The average and band tables not named here have the same
// array type as k140.
static_assert(k140.size() - 1 == 19 && k137.size() - 1 == 19 && k145.size() - 1 == 2 && k143.size() - 1 == 3);
static_assert(k144.size() - 1 == 3 && k146.size() - 1 == 57);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(145, k145), Entry(143, k143), Entry(144, k144), Entry(140, k140), Entry(141, k141),
    Entry(142, k142), Entry(137, k137), Entry(138, k138), Entry(139, k139), Entry(146, k146),
};

}  // namespace

int32_t TeamVar_RatingAverageWeighted(const TEAM_RECORD* team, int32_t index, int32_t* value)
{
    if (team == nullptr || index < 0 || index >= TEAMVAR_RATINGS) return 0;
    // Indices 0 to 2 come from team-level ratings, scaled by 100, and so need no starters.
    if (index <= 2) {
        const float r = index == 0 ? RosterRating_GetTeamBlended(team) : index == 1 ? RosterRating_GetTeamDefense(team) : RosterRating_GetTeamOffense(team);
        *value = Math_FloatToInt(r * 100.0f);
        return 1;
    }
    // Each group is averaged in whole numbers before weighting: starters 402 / 5 give 80, bench
    // 351 / 5 gives 70, and 0.7 * 80 + 0.3 * 70 makes 77. Without starters there is no result;
    // without a bench the starters' average stands alone.
    const SPLIT_SUMS s = SumByRole(team, index);
    if (s.starterCount == 0) return 0;
    const int32_t starters = s.starters / s.starterCount;
    if (s.benchCount == 0) return *value = starters, 1;
    const int32_t bench = s.bench / s.benchCount;
    *value = Math_FloatToInt(static_cast<float>(bench) * 0.3f + static_cast<float>(starters) * 0.7f);
    return 1;
}

int32_t TeamVar_RatingAverageStarters(int32_t index, const TEAM_RECORD* team, int32_t* value)
{
    if (team == nullptr || index < 0 || index >= TEAMVAR_RATINGS) return 0;
    const SPLIT_SUMS s = SumByRole(team, index);
    if (s.starterCount == 0) return 0;
    *value = s.starters / s.starterCount;
    return 1;
}

// Averages the actors now on the court, whether they started or not. Fails, leaving the value
// untouched, when none of them has a roster player.
int32_t TeamVar_RatingAverageOnCourt(int32_t index, const TEAM_RECORD* team, int32_t* value)
{
    if (team == nullptr || index < 0 || index >= TEAMVAR_RATINGS) return 0;
    const TEAM_AI_RECORD* side = IsHome(team) ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
    int32_t sum = 0, n = 0, guard = kMostPlayers;
    for (const COURT_ACTOR* a = side->onCourt; a != nullptr && guard-- > 0; a = Actor_NextSameSide(a)) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        if (p == nullptr) continue;
        // For the two float ratings the sum becomes an int again after each player, so no fraction
        // carries over to the next.
        sum = index == 0 || index == kComposite ? Math_FloatToInt(static_cast<float>(sum) + PlayerRatingFloat(p, index)) : sum + PlayerRating(p, index);
        ++n;
    }
    if (n == 0) return 0;
    *value = sum / n;
    return 1;
}

// Limits are exclusive: for index 0, 89 gives 2, 88 gives 1 and 75 gives 0.
int32_t TeamVar_BandTeamAverage(int32_t index, int32_t value)
{
    const int32_t high = index <= 1 ? 88 : index == 2 ? 86 : 70;
    const int32_t low = index <= 1 ? 75 : index == 2 ? 78 : 65;
    return value > high ? 2 : value > low ? 1 : 0;
}

// Limits are exclusive here too: at index 2, 82 gives 2, 81 gives 1 and 77 gives 0. A negative
// index also falls back to row 1.
int32_t TeamVar_BandPlayerAverage(int32_t value, int32_t index)
{
    static constexpr int8_t kHigh[6] = {82, 81, 81, 79, 79, 79}, kLow[6] = {75, 73, 77, 74, 74, 74};
    const int32_t row = index >= 0 && index < 6 ? index : 1;  // indices 6 to 18 share index 1's row
    return value > kHigh[row] ? 2 : value > kLow[row] ? 1 : 0;
}

const DIRVALUE_KIND_ENTRY* TeamRatings_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
