/*
 * Answers the director's questions about a player's or a team's statistics, with a selector
 * choosing the stretch of the game. Selectors 1 and 2 mean the last two and five minutes, which
 * are counted afresh by walking the event store from its newest record; the others that are
 * accepted name a split and are read from the stat store. The tables for kinds 77 and 97 bind one
 * stat number to each split column and lead into DirStat_PlayerSplitStat and
 * DirStat_TeamSplitStat, which make that choice. Kind 77 also has combined columns, such as
 * double-digit categories and a game score, which take no selector.
 */
#include "basketball/code/director/splitstats.h"

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "basketball/code/gamedata.h"

using namespace dirkinds;

namespace {

// The stat store's numbers for the statistics this code names. The tables pass the same numbers as
// template arguments, so P<29> is the points column.
enum : int32_t {
    kFtMade = 1, kFtAttempts = 2, kFgMade = 3, kFgAttempts = 4, kTwoMade = 5, kTwoAttempts = 6, kThreeMade = 7,
    kThreeAttempts = 8, kOffRebounds = 11, kDefRebounds = 12, kSteals = 13, kBlocks = 14, kFouls = 15, kAssists = 16,
    kTurnovers = 17, kPaintPoints = 21, kFgPct = 26, kPoints = 29, kRebounds = 30,
};
// Event log types, a numbering apart from the stats above: assists are stat 16 but event type 5.
enum : int32_t { kAssistEvent = 5, kBlockEvent = 6, kCallEvent = 9, kStealEvent = 10 };

const TEAM_RECORD* TeamOf(const PLAYER_RECORD* p)
{
    // One bit of the player's word tells the side. The player must not be null; the team returned
    // may be, and PlaysFor checks for that.
    return (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}
bool PlaysFor(const PLAYER_RECORD* p, const TEAM_RECORD* team)
{
    if (p == nullptr || team == nullptr) return false;
    const TEAM_RECORD* own = TeamOf(p);
    // Teams are compared by id and not by address, so a second record of the same team still
    // matches.
    return own != nullptr && own->teamId == team->teamId;
}

// Who a count is about: one player, or any player of a team.
struct WHO {
    // Callers fill one of the two fields and leave the other null. A set player decides alone, and
    // the team is not looked at.
    const PLAYER_RECORD* player;
    const TEAM_RECORD* team;
    bool Is(const PLAYER_RECORD* p) const { return p != nullptr && (player != nullptr ? p == player : PlaysFor(p, team)); }
};

const void* FirstPayload(const EVENT_NODE* r, uint32_t size)
{
    // The size stored for the record's type must cover the structure the caller casts to;
    // otherwise null is returned, so the cast does not read past the payload.
    if (r->payload[0] == nullptr || EventStore_GetPayloadSize(r->type, 0) < size) return nullptr;
    return r->payload[0];
}

// Records of the type logged strictly after the window's start, newest first; the walk stops at
// the first one outside the window. The newest record is examined too: a shot logged last is in
// the window like any other.
template <typename MATCH> float CountRecent(float minutes, int32_t type, MATCH match)
{
    // With 600 seconds elapsed and 2 minutes asked, start is 480: a record at 480 is outside and
    // one at 481 is inside. Early in a game start is negative, which takes in everything logged
    // since the opening.
    const float start = GameClock_GetElapsedCapped() - 60.0f * minutes;
    float n = 0.0f;
    // Bounds the walk by the store's capacity, so a list that links back on itself cannot hold it
    // forever.
    int32_t guard = EVENT_STORE_NODES;
    for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && guard-- > 0; r = r->older) {
        // The type is tested before the time, so an old record of another type is passed over and
        // does not end the walk. The break below relies on records of this type getting no newer
        // along the older links.
        if (r->type != type) continue;
        if (!(start < r->cappedTime)) break;
        if (match(r)) n += 1.0f;
    }
    return n;
}

// Counts the shot chart records of one point value by the player or team. With madeOnly 0 misses
// count too, which makes the result attempts.
float Shots(float minutes, int32_t points, const WHO& who, int32_t madeOnly)
{
    return CountRecent(minutes, EVENT_SHOT_CHART, [&](const EVENT_NODE* r) {
        const SHOT_CHART_RECORD* s = static_cast<const SHOT_CHART_RECORD*>(FirstPayload(r, sizeof(SHOT_CHART_RECORD)));
        if (s == nullptr || !who.Is(s->shooter)) return false;
        if (static_cast<int8_t>(s->points) != points) return false;
        return !(madeOnly && s->made == 0);
    });
}
// Shots are classed by point value alone; where free throws and twos are worth the same (street
// games, drills) such shots count as twos only, so no basket counts twice in points.
float FreeThrows(float minutes, const WHO& who, int32_t madeOnly)
{
    // With free throws and twos both worth 1, a made basket matches both values. Returning 0 here
    // leaves it to the count of twos.
    if (Game_GetFreeThrowValue() == Game_GetTwoPointValue()) return 0.0f;
    return Shots(minutes, Game_GetFreeThrowValue(), who, madeOnly);
}

// offensive must be exactly 1 or 0, because the record's flag is reduced to one of those before
// the comparison.
float Rebounds(float minutes, int32_t offensive, const WHO& who)
{
    return CountRecent(minutes, EVENT_REBOUND_RECORD, [&](const EVENT_NODE* r) {
        const REBOUND_RECORD* b = static_cast<const REBOUND_RECORD*>(FirstPayload(r, sizeof(REBOUND_RECORD)));
        return b != nullptr && (b->notDefending != 0 ? 1 : 0) == offensive && who.Is(b->player);
    });
}

float Events(float minutes, int32_t type, const WHO& who)
{
    return CountRecent(minutes, type, [&](EVENT_NODE* r) {
        const GAME_EVENT* e = GameEvent_OfRecord(r);
        // Credit goes to the event's first player only; a second player named by the event is not
        // counted.
        return e != nullptr && who.Is(e->player1);
    });
}

// A team's made shots from the lane of the basket its shooter attacked (positions are kept in
// the attacking frame), each worth its points.
float PaintPoints(float minutes, const WHO& who)
{
    float points = 0.0f;
    // CountRecent serves here only as the walk over the window: the match function adds to points
    // itself and returns false, and the count is dropped. Two made twos and a missed one in the
    // lane give 4.
    CountRecent(minutes, EVENT_SHOT_CHART, [&](const EVENT_NODE* r) {
        const SHOT_CHART_RECORD* s = static_cast<const SHOT_CHART_RECORD*>(FirstPayload(r, sizeof(SHOT_CHART_RECORD)));
        if (s == nullptr || s->made == 0 || !who.Is(s->shooter)) return false;
        const VECTOR4 p{s->position[0], s->position[1], s->position[2], s->position[3]};
        if (Court_IsInLaneDepth(&p, 1, 0.0f)) points += static_cast<float>(static_cast<int8_t>(s->points));
        return false;
    });
    return points;
}

// Gives one statistic over a recent window, for a player or a team. It fails for any other
// selector and for statistics the switch does not list, turnovers among them, even though the stat
// store can give those for a split.
int32_t Recent(const WHO& who, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat, bool team)
{
    if (selector != 1 && selector != 2) return 0;
    // Selector 1 is a window of 2 minutes and selector 2 one of 5.
    const float m = selector == 1 ? 2.0f : 5.0f;
    // Shots are recognised by what they are worth, so the values of the running game are read on
    // each call.
    const int32_t ft = Game_GetFreeThrowValue(), two = Game_GetTwoPointValue(), three = Game_GetThreePointValue();
    float v = 0.0f;
    switch (stat) {
        case kFtMade: v = FreeThrows(m, who, 1); break;
        case kFtAttempts: v = FreeThrows(m, who, 0); break;
        case kFgMade: v = Shots(m, two, who, 1) + Shots(m, three, who, 1); break;
        case kFgAttempts: v = Shots(m, two, who, 0) + Shots(m, three, who, 0); break;
        case kTwoMade: v = Shots(m, two, who, 1); break;
        case kTwoAttempts: v = Shots(m, two, who, 0); break;
        case kThreeMade: v = Shots(m, three, who, 1); break;
        case kThreeAttempts: v = Shots(m, three, who, 0); break;
        case kOffRebounds: v = Rebounds(m, 1, who); break;
        case kDefRebounds: v = Rebounds(m, 0, who); break;
        case kSteals: v = Events(m, kStealEvent, who); break;
        case kBlocks: v = Events(m, kBlockEvent, who); break;
        case kFouls: v = Events(m, kCallEvent, who); break;
        case kAssists: v = Events(m, kAssistEvent, who); break;
        case kFgPct: {
            const float made = Shots(m, two, who, 1) + Shots(m, three, who, 1);
            const float tried = Shots(m, two, who, 0) + Shots(m, three, who, 0);
            // A fraction, not a percentage: 3 made of 8 gives 0.375. Without attempts the result
            // is 0, which avoids dividing by zero.
            v = tried != 0.0f ? made / tried : 0.0f;
            break;
        }
        case kPoints:
            // With values 1, 2 and 3, four free throws, three twos and one three give 4 + 6 + 3 =
            // 13. With values 1, 1 and 2, FreeThrows gives 0, so five ones and two twos give 0 + 5
            // + 4 = 9.
            v = static_cast<float>(ft) * FreeThrows(m, who, 1) + static_cast<float>(two) * Shots(m, two, who, 1) +
                static_cast<float>(three) * Shots(m, three, who, 1);
            break;
        case kRebounds: v = Rebounds(m, 0, who) + Rebounds(m, 1, who); break;
        case kPaintPoints:
            // Points in the paint have a recent count for teams only; for a player the column
            // fails.
            if (!team) return 0;
            v = PaintPoints(m, who);
            break;
        default: return 0;
    }
    return DirValue_SetFloat(out, v);
}

// ---- Kind 77's combined columns ----

const PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }
float Whole(const PLAYER_RECORD* p, int32_t stat) { return StatStore_GetPlayerStat(p, stat, SPLIT_GAME); }

// The double-digit categories in their order (points, assists, rebounds, steals, blocks), as a
// mask of those at 10 or more, and their count.
int32_t DoubleDigitMask(const PLAYER_RECORD* p, int32_t* count)
{
    // The order fixes the bits of the mask: points are bit 0 and blocks bit 4. CombinationIndex
    // numbers its results by these bits, so a reordering here changes what each index means.
    static constexpr int32_t kCategories[5] = {kPoints, kAssists, kRebounds, kSteals, kBlocks};
    int32_t mask = 0;
    *count = 0;
    for (int32_t i = 0; i < 5; ++i) {
        // The comma keeps both the bit and the count under the one if, so the count equals the
        // number of bits set.
        if (Whole(p, kCategories[i]) >= 10.0f) mask |= 1 << i, ++*count;
    }
    return mask;
}

// The number of a combination of `size` categories among all of that size in lexicographic order
// (points and assists 0, points and rebounds 1, ...).
int32_t CombinationIndex(int32_t mask, int32_t size)
{
    // size must equal the number of bits in mask. Assists and steals (bits 1 and 3) at size 2:
    // skipping category 0 adds its 4 pairs, then skipping category 2 adds 1, which gives index 5.
    int32_t index = 0;
    int32_t members[5], n = 0;
    for (int32_t i = 0; i < 5; ++i) {
        if (mask & (1 << i)) members[n++] = i;
    }
    // Lexicographic rank of the sorted members among the combinations of 5.
    auto choose = [](int32_t a, int32_t b) {
        if (b < 0 || b > a) return 0;
        int32_t r = 1;
        // Multiplying before dividing keeps each step whole. For 2 of 4, r becomes 1 * 3 / 1 = 3
        // and then 3 * 4 / 2 = 6.
        for (int32_t i = 1; i <= b; ++i) r = r * (a - b + i) / i;
        return r;
    };
    int32_t previous = -1;
    for (int32_t k = 0; k < n; ++k) {
        // Every category passed over at place k stands for all the combinations that would have
        // had it there, and these come earlier in the order. Their number is the ways to fill the
        // remaining places from the categories after c.
        for (int32_t c = previous + 1; c < members[k]; ++c) index += choose(5 - c - 1, size - k - 1);
        previous = members[k];
    }
    return index;
}

template <int32_t Size> int32_t Combination(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return DirValue_SetInt(out, -1);
    int32_t count = 0;
    const int32_t mask = DoubleDigitMask(p, &count);
    // The count must match exactly, so a player with three double-digit categories has an index in
    // the triple column and -1 in the single and double ones. A missing player also gives -1 and
    // not a failure.
    return DirValue_SetInt(out, count == Size ? CombinationIndex(mask, Size) : -1);
}

// Fixes the stat at compile time, because a column function receives only the object, the selector
// and the output.
template <int32_t Stat> int32_t PlayerSplit(const DIRECTOR_VALUE* o, uint32_t selector, DIRECTOR_VALUE* out)
{
    return DirStat_PlayerSplitStat(o, selector, out, Stat);
}
template <int32_t Stat> int32_t TeamSplit(const DIRECTOR_VALUE* o, uint32_t selector, DIRECTOR_VALUE* out)
{
    return DirStat_TeamSplitStat(o, selector, out, Stat);
}
template <int32_t Stat> DIRECTOR_COLUMN P() { return Object(0, &PlayerSplit<Stat>); }
template <int32_t Stat> DIRECTOR_COLUMN T() { return Object(0, &TeamSplit<Stat>); }

// A column's number is its place here and not its stat number: stat 1 is column 2, and stats 9 and
// 10 stand after stat 42. New entries in the middle would shift the columns behind them.
const std::array<DIRECTOR_COLUMN, 46> k77 = {
    Object(1, &DirStat_HalfScoringChange), Object(0, &DirStat_TeamPointsShare),
    P<1>(),  P<2>(),  P<3>(),  P<4>(),  P<5>(),  P<6>(),  P<7>(),  P<8>(),  P<11>(), P<12>(), P<13>(), P<14>(),
    P<15>(), P<16>(), P<17>(), P<21>(), P<19>(), P<20>(), P<23>(), P<24>(), P<25>(), P<26>(), P<27>(), P<28>(),
    P<29>(), P<67>(), P<30>(), P<31>(), P<35>(), P<36>(), P<37>(), P<38>(), P<39>(), P<40>(), P<41>(), P<42>(),
    P<9>(),  P<10>(),
    Object(1, &DirStat_DoubleDigitSingle), Object(1, &DirStat_DoubleDouble), Object(1, &DirStat_TripleDouble),
    Object(1, &DirStat_QuadrupleDouble),   Object(0, &DirStat_GameScore),
    kEnd,
};
// Differs from the player table in more than its start: stats 9, 10, 24 and 67 are absent, and 43,
// 45 and 63 are added, so column numbers do not carry over between the two kinds.
const std::array<DIRECTOR_COLUMN, 38> k97 = {
    T<1>(),  T<2>(),  T<3>(),  T<4>(),  T<5>(),  T<6>(),  T<7>(),  T<8>(),  T<11>(), T<12>(), T<13>(), T<14>(), T<15>(),
    T<16>(), T<17>(), T<21>(), T<19>(), T<20>(), T<23>(), T<25>(), T<26>(), T<27>(), T<28>(), T<29>(), T<30>(), T<31>(),
    T<35>(), T<36>(), T<37>(), T<38>(), T<39>(), T<40>(), T<41>(), T<42>(), T<43>(), T<45>(), T<63>(),
    kEnd,
};
static_assert(k77.size() - 1 == 45 && k97.size() - 1 == 37);

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(77, k77), Entry(97, k97)};

}  // namespace

// Maps a selector to a split of the stat store, or to -1 where it has none. Selectors 1 and 2 are
// among the -1 entries because they mean recent windows, which callers must handle before they ask
// here.
int32_t DirStat_PlayerSplit(uint32_t selector)
{
    // Selectors 4 to 7 are periods 1 to 4. The -2 at selector 8 is an internal mark for the half
    // being played, which is worked out below.
    static constexpr int8_t kSplits[12] = {SPLIT_GAME, -1, -1, SPLIT_CURRENT_PERIOD, 1, 2, 3, 4, -2,
                                           SPLIT_FIRST_HALF, SPLIT_SECOND_HALF, SPLIT_OVERTIME};
    if (selector >= 12) return -1;
    if (kSplits[selector] != -2) return kSplits[selector];
    const int32_t period = Game_GetPeriod();
    // Period 2 gives the first half, 3 the second, and 5 or later overtime.
    return period <= 2 ? SPLIT_FIRST_HALF : period <= 4 ? SPLIT_SECOND_HALF : SPLIT_OVERTIME;
}

// Teams have no value for the half being played, but the fixed halves at selectors 9 and 10 still
// work for them.
int32_t DirStat_TeamSplit(uint32_t selector) { return selector == 8 ? -1 : DirStat_PlayerSplit(selector); }

// The counting functions from here on take any length of window in minutes, while the columns know
// only two. Without a player or team they return 0 and leave the event store unread.
float DirStat_CountPlayerShots(float minutes, int32_t points, const PLAYER_RECORD* player, int32_t madeOnly)
{
    return player != nullptr ? Shots(minutes, points, WHO{player, nullptr}, madeOnly) : 0.0f;
}
float DirStat_CountTeamShots(float minutes, int32_t points, const TEAM_RECORD* team, int32_t madeOnly)
{
    return team != nullptr ? Shots(minutes, points, WHO{nullptr, team}, madeOnly) : 0.0f;
}
float DirStat_CountPlayerRebounds(float minutes, int32_t offensive, const PLAYER_RECORD* player)
{
    return player != nullptr ? Rebounds(minutes, offensive, WHO{player, nullptr}) : 0.0f;
}
float DirStat_CountTeamRebounds(float minutes, int32_t offensive, const TEAM_RECORD* team)
{
    return team != nullptr ? Rebounds(minutes, offensive, WHO{nullptr, team}) : 0.0f;
}
float DirStat_CountPlayerEvents(float minutes, int32_t type, const PLAYER_RECORD* player)
{
    return player != nullptr ? Events(minutes, type, WHO{player, nullptr}) : 0.0f;
}
float DirStat_CountTeamEvents(float minutes, int32_t type, const TEAM_RECORD* team)
{
    return team != nullptr ? Events(minutes, type, WHO{nullptr, team}) : 0.0f;
}

int32_t DirStat_PlayerRecentStat(const DIRECTOR_VALUE* player, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    return p != nullptr ? Recent(WHO{p, nullptr}, selector, out, stat, false) : 0;
}

// The last argument marks a team request, which is what opens points in the paint.
int32_t DirStat_TeamRecentStat(const DIRECTOR_VALUE* team, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat)
{
    const TEAM_RECORD* t = Ref<TEAM_RECORD>(team);
    return t != nullptr ? Recent(WHO{nullptr, t}, selector, out, stat, true) : 0;
}

int32_t DirStat_PlayerSplitStat(const DIRECTOR_VALUE* player, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return 0;
    // The windows must be taken out first, since DirStat_PlayerSplit turns both selectors into -1
    // and the column would fail.
    if (selector == 1 || selector == 2) return DirStat_PlayerRecentStat(player, selector, out, stat);
    const int32_t split = DirStat_PlayerSplit(selector);
    return split >= 0 ? DirValue_SetFloat(out, StatStore_GetPlayerStat(p, stat, split)) : 0;
}

int32_t DirStat_TeamSplitStat(const DIRECTOR_VALUE* team, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat)
{
    const TEAM_RECORD* t = Ref<TEAM_RECORD>(team);
    if (t == nullptr) return 0;
    if (selector == 1 || selector == 2) return DirStat_TeamRecentStat(team, selector, out, stat);
    const int32_t split = DirStat_TeamSplit(selector);
    // A negative split means the selector has no team value, so the stat store is not asked and
    // the column fails.
    return split >= 0 ? DirValue_SetFloat(out, StatStore_GetTeamStat(t, stat, split)) : 0;
}

int32_t DirStat_HalfScoringChange(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return DirValue_SetInt(out, 0);
    // Second half minus first: 9 points before the break and 14 after give 5, and 12 before with
    // none after give -12. A missing player answers 0, which reads the same as no change.
    const float change = StatStore_GetPlayerStat(p, kPoints, SPLIT_SECOND_HALF) - StatStore_GetPlayerStat(p, kPoints, SPLIT_FIRST_HALF);
    return DirValue_SetInt(out, Math_FloatToInt(change));
}

int32_t DirStat_TeamPointsShare(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return 0;
    const int32_t team = Math_FloatToInt(StatStore_GetTeamStat(TeamOf(p), kPoints, SPLIT_GAME));
    // A team without points has no shares to give, so the column fails here and the division below
    // has a divisor of at least 1. A player with 24 of 96 points gives 0.25.
    if (team < 1) return 0;
    return DirValue_SetFloat(out, Whole(p, kPoints) / static_cast<float>(team));
}

int32_t DirStat_DoubleDigitSingle(const DIRECTOR_VALUE* player, uint32_t a, DIRECTOR_VALUE* out) { return Combination<1>(player, a, out); }
int32_t DirStat_DoubleDouble(const DIRECTOR_VALUE* player, uint32_t a, DIRECTOR_VALUE* out) { return Combination<2>(player, a, out); }
int32_t DirStat_TripleDouble(const DIRECTOR_VALUE* player, uint32_t a, DIRECTOR_VALUE* out) { return Combination<3>(player, a, out); }

// Names the category that falls short when at least four of the five reach 10. Fewer than four, or
// no player, gives -1.
int32_t DirStat_QuadrupleDouble(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return DirValue_SetInt(out, -1);
    int32_t count = 0;
    DoubleDigitMask(p, &count);
    if (count < 4) return DirValue_SetInt(out, -1);
    // Code 0 covers two cases: steals are the one below 10, or all five reached it. At most one
    // category can be missing at this point, so the order of the tests does not affect the result.
    int32_t code = 0;
    if (Whole(p, kAssists) < 10.0f) code = 4;
    else if (Whole(p, kBlocks) < 10.0f) code = 3;
    else if (Whole(p, kPoints) < 10.0f) code = 2;
    else if (Whole(p, kRebounds) < 10.0f) code = 1;
    return DirValue_SetInt(out, code);
}

// A weighted sum of the whole game's numbers. With 20 points, 8 of 15 field goals, 3 of 4 free
// throws, 2 offensive and 5 defensive rebounds, 1 steal, 4 assists, no blocks, 2 fouls and 3
// turnovers it is 20 + 3.2 - 10.5 - 0.4 + 1.4 + 1.5 + 1 + 2.8 - 0.8 - 3 = 15.2. A poor game can
// come out negative.
int32_t DirStat_GameScore(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(player);
    if (p == nullptr) return 0;
    float s = Whole(p, kPoints);
    s += 0.4f * Whole(p, kFgMade);
    s -= 0.7f * Whole(p, kFgAttempts);
    // Only missed free throws cost anything; the made ones are already in the points.
    s -= 0.4f * (Whole(p, kFtAttempts) - Whole(p, kFtMade));
    s += 0.7f * Whole(p, kOffRebounds);
    s += 0.3f * Whole(p, kDefRebounds);
    s += Whole(p, kSteals);
    s += 0.7f * Whole(p, kAssists);
    s += 0.7f * Whole(p, kBlocks);
    s -= 0.4f * Whole(p, kFouls);
    s -= Whole(p, kTurnovers);
    return DirValue_SetFloat(out, s);
}

// Hands out the constant table for kinds 77 and 97 and writes its length through count, which must
// not be null.
const DIRVALUE_KIND_ENTRY* SplitStats_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
