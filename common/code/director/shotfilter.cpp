/*
 * Counts the recorded shots that match one condition until another condition stops the search,
 * which yields streaks and shares of recent shots. A table row pairs a counting filter with a
 * stopping one; ShotFilter_CountByRow copies the row and puts in the player and team, then
 * EventLog_CountUntil walks the shot records from newest to oldest and feeds both filters.
 * ShotFilter_Match lowers a filter's count on each match, so a walk uses its filters up and the
 * next one needs a fresh copy.
 */
#include "common/code/director/shotfilter.h"

#include <array>

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/courtzones.h"
#include "common/code/menus/history.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "hpl/code/game/gamedata.h"

namespace {

constexpr SHOT_FILTER F(uint8_t own, uint8_t side, uint8_t category, uint8_t result, uint8_t zone, uint8_t contest, int32_t count)
{
    return SHOT_FILTER{own, side, category, result, zone, contest, count, nullptr, nullptr};
}
// The same 1 and 2 mean something else in each field, and 0 leaves a field untested; Passes gives
// them their meaning.
enum : uint8_t { ANY = 0, MADE = 1, MISSED = 2, TEAM = 1, OTHERS = 2, ZONE = 1, OPEN = 1, HEAVY = 2 };

// His (own), his team's (side 1) and the opponents' (side 2) shots; a streak stops at the first
// shot of the other result, a share at the sixth shot of its kind.
constexpr SHOT_FILTER Mine(uint8_t result, uint8_t category = ANY, uint8_t zone = ANY, uint8_t contest = ANY, int32_t count = 1)
{
    return F(1, ANY, category, result, zone, contest, count);
}
// Both halves share category and zone, so shots of another kind neither add nor stop. With made,
// made, missed, newest first, the MADE row gives 2.
constexpr SHOT_FILTER_ROW Streak(uint8_t result, uint8_t category = ANY, uint8_t zone = ANY)
{
    return {Mine(result, category, zone), Mine(result == MADE ? MISSED : MADE, category, zone)};
}

// A row's position is the number ShotFilter_GetRow takes, so inserting one renumbers those after
// it. Rows 27 and 28 count the same makes but differ in the stop: his sixth make of any category
// against his sixth shot of category 3.
constexpr std::array<SHOT_FILTER_ROW, SHOT_FILTER_PLAYER_ROWS> kRows = {{
    Streak(MADE),                                                      // 0
    Streak(MISSED),                                                    // 1
    {Mine(MADE), Mine(ANY, ANY, ANY, ANY, 6)},                         // 2
    {Mine(MADE), F(0, TEAM, ANY, ANY, ANY, ANY, 6)},                   // 3
    {Mine(MADE), F(0, TEAM, ANY, MADE, ANY, ANY, 6)},                  // 4
    {Mine(ANY), F(0, TEAM, ANY, ANY, ANY, ANY, 6)},                    // 5
    {Mine(MADE), F(0, OTHERS, ANY, MADE, ANY, ANY, 1)},                // 6
    {Mine(MADE), F(0, OTHERS, ANY, ANY, ANY, ANY, 1)},                 // 7
    {Mine(ANY), F(0, OTHERS, ANY, MADE, ANY, ANY, 1)},                 // 8
    {Mine(ANY), F(0, TEAM, ANY, ANY, ANY, ANY, 1)},                    // 9
    Streak(MADE, ANY, ZONE),                                           // 10
    Streak(MISSED, ANY, ZONE),                                         // 11
    {Mine(MADE, ANY, ZONE), Mine(ANY, ANY, ZONE, ANY, 6)},             // 12
    {Mine(MADE, ANY, ZONE), Mine(MADE, ANY, ANY, ANY, 6)},             // 13
    {Mine(MADE, ANY, ZONE), Mine(ANY, ANY, ANY, ANY, 6)},              // 14
    {Mine(ANY, ANY, ZONE), Mine(ANY, ANY, ANY, ANY, 6)},               // 15
    Streak(MADE, 1),                                                   // 16
    Streak(MISSED, 1),                                                 // 17
    {Mine(ANY, 1), Mine(ANY, ANY, ANY, ANY, 6)},                       // 18
    {Mine(MADE, 1), Mine(MADE, ANY, ANY, ANY, 6)},                     // 19
    Streak(MADE, 2),                                                   // 20
    Streak(MISSED, 2),                                                 // 21
    {Mine(ANY, 2), Mine(ANY, ANY, ANY, ANY, 6)},                       // 22
    {Mine(MADE, 2), Mine(MADE, ANY, ANY, ANY, 6)},                     // 23
    Streak(MADE, 3),                                                   // 24
    Streak(MISSED, 3),                                                 // 25
    {Mine(ANY, 3), Mine(ANY, ANY, ANY, ANY, 6)},                       // 26
    {Mine(MADE, 3), Mine(MADE, ANY, ANY, ANY, 6)},                     // 27
    {Mine(MADE, 3), Mine(ANY, 3, ANY, ANY, 6)},                        // 28
    Streak(MADE, 4),                                                   // 29
    Streak(MISSED, 4),                                                 // 30
    {Mine(ANY, 4), Mine(ANY, ANY, ANY, ANY, 6)},                       // 31
    {Mine(MADE, 4), Mine(MADE, ANY, ANY, ANY, 6)},                     // 32
    {Mine(MADE, 4), Mine(ANY, 4, ANY, ANY, 6)},                        // 33
    {Mine(ANY, ANY, ANY, HEAVY), Mine(ANY, ANY, ANY, ANY, 6)},         // 34
    {Mine(ANY, ANY, ANY, OPEN), Mine(ANY, ANY, ANY, ANY, 6)},          // 35
    {Mine(MADE, ANY, ANY, HEAVY), Mine(MADE, ANY, ANY, ANY, 6)},       // 36
    {Mine(MADE, ANY, ANY, OPEN), Mine(MADE, ANY, ANY, ANY, 6)},        // 37
    {Mine(MISSED, ANY, ANY, HEAVY), Mine(MISSED, ANY, ANY, ANY, 6)},   // 38
    {Mine(MISSED, ANY, ANY, OPEN), Mine(MISSED, ANY, ANY, ANY, 6)},    // 39
    {Mine(MADE, ANY, ANY, HEAVY), Mine(ANY, ANY, ANY, ANY, 6)},        // 40
}};
static_assert(kRows.size() == 41);

const SHOT_CHART_RECORD* ShotOf(const HISTORY_RECORD* node)
{
    if (node == nullptr || node->type != EVENT_SHOT_CHART || node->payload[0] == nullptr) return nullptr;
    // Guards the cast: a smaller payload would be read past its end.
    if (History_GetPayloadSize(EVENT_SHOT_CHART, 0) < sizeof(SHOT_CHART_RECORD)) return nullptr;
    return static_cast<const SHOT_CHART_RECORD*>(node->payload[0]);
}

const TEAM_RECORD* TeamOf(const PLAYER_RECORD* p)
{
    if (p == nullptr) return nullptr;
    return (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

bool Passes(const SHOT_CHART_RECORD& s, const SHOT_FILTER& f)
{
    if (f.own == 1 && s.shooter != f.player) return false;
    if (f.side == 1 && TeamOf(s.shooter) != f.team) return false;
    if (f.side == 2 && TeamOf(s.shooter) == f.team) return false;
    if (f.result == 1 && s.made == 0) return false;
    if (f.result == 2 && s.made != 0) return false;
    // The low three bits select the class, so 0x0D gives 5. Classes 3 and 4 are categories 1 and
    // 2, while class 5 is split by points into category 3 (two points) and 4 (three points).
    const int32_t category = s.shotClass & 7;
    const int32_t points = static_cast<int8_t>(s.points);
    if (f.category == 1 && category != 3) return false;
    if (f.category == 2 && category != 4) return false;
    if (f.category == 3 && (category != 5 || points != 2)) return false;
    if (f.category == 4 && (category != 5 || points != 3)) return false;
    // The numbers run in opposite order: OPEN (1) asks for contest 4, HEAVY (2) for contest 3.
    if (f.contest == 1 && s.contest != 4) return false;
    if (f.contest == 2 && s.contest != 3) return false;
    if (f.zone == 1) {
        const VECTOR4 at{s.position[0], s.position[1], s.position[2], s.position[3]};
        if (CourtZone_Find(&at) != 1) return false;
    }
    return true;
}

int32_t MatchNode(const HISTORY_RECORD* node, void* data) { return ShotFilter_Match(node, static_cast<SHOT_FILTER*>(data)); }

}  // namespace

const SHOT_FILTER_ROW* ShotFilter_GetRow(int32_t row) { return row >= 0 && row < SHOT_FILTER_PLAYER_ROWS ? &kRows[row] : nullptr; }

// With a count of n, the nth match and those after it return 1. Count 1 thus accepts each match,
// while count 6 returns 0 five times and 1 at the sixth. Shots that fail leave the count alone.
int32_t ShotFilter_Match(const HISTORY_RECORD* node, SHOT_FILTER* filter)
{
    const SHOT_CHART_RECORD* s = ShotOf(node);
    if (s == nullptr || filter == nullptr || !Passes(*s, *filter)) return 0;
    // A counting filter goes on falling below 0 during a long walk; the floor keeps it from
    // overflowing.
    if (filter->count > -0x7FFFFFFF) --filter->count;
    return filter->count < 1 ? 1 : 0;
}

int32_t ShotFilter_CountByRow(int32_t row, const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t* success)
{
    *success = 0;
    const SHOT_FILTER_ROW* r = ShotFilter_GetRow(row);
    if (r == nullptr) return 0;
    // The table is constant and the walk lowers both counts, so each call works on its own copy.
    SHOT_FILTER_ROW copy = *r;
    copy.counting.player = copy.stopping.player = player;
    copy.counting.team = copy.stopping.team = team;
    return EventLog_CountUntil(EVENT_SHOT_CHART, &MatchNode, &copy.counting, &MatchNode, &copy.stopping, success);
}

// The success flag tells how the walk ended. If the records run out before the stop, it stays 0
// and the sum covers what was there: with four of his shots on record, row 2 returns his makes
// among those four.
int32_t EventLog_CountUntil(int32_t type, EVENT_LOG_NODE_TEST count, void* countData, EVENT_LOG_NODE_TEST stop, void* stopData,
                            int32_t* success)
{
    *success = 0;
    int32_t sum = 0;
    HISTORY_CURSOR c;
    // The store holds a bounded number of records, so the walk ends at its oldest.
    for (int32_t found = HistoryCursor_FindNewest(&c, type); found; found = HistoryCursor_FindOlder(&c, type, HISTORY_NO_STOP)) {
        const HISTORY_RECORD* node = HistoryCursor_GetRecord(&c);
        // Counted before the stop test, so the stopping record is included: the sixth shot of a
        // share can still add 1, while a streak's stopping shot has the other result and adds
        // nothing.
        sum += count(node, countData);
        if (stop(node, stopData)) {
            *success = 1;
            return sum;
        }
    }
    return sum;
}
