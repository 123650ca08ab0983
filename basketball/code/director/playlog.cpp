/*
 * Answers questions about recent shots by walking the event store from its newest record back.
 * PlayLog_CountFiltered takes a row of two filters, one that counts and one that stops, fills in
 * the player and team asked about, and hands both to PlayLog_Walk. The filters read a record
 * through PartsOf, which reduces it to a few plain fields. A filter counts down as it matches, so
 * it holds state and must be a fresh copy for each walk. Game_GetTeamRunValues walks the same
 * store itself to sum a team's scoring runs.
 */
#include "basketball/code/director/playlog.h"

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/courtzones.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "core/maths.h"
#include "basketball/code/gamedata.h"

namespace {

// PlayLog_Walk picks records by the key while PartsOf accepts only the shot-chart type. If the two
// values drifted apart, the walk would visit records that read as all zero.
static_assert(static_cast<int32_t>(PLAYLOG_RECORD_KEY) == static_cast<int32_t>(EVENT_SHOT_CHART));

// What a record gives; a record without its part reads as all zero.
struct PLAY_PARTS {
    const PLAYER_RECORD* player;
    uint8_t flag, kind, result;
    int8_t subKind;  // the point value, signed as the shot entry keeps it
    VECTOR4 position;
    // Tells a missing shot record from a real one whose fields happen to be zero.
    bool present;
};

PLAY_PARTS PartsOf(const EVENT_NODE* r)
{
    PLAY_PARTS p = {};
    const SHOT_CHART_RECORD* chart =
        r != nullptr && r->type == EVENT_SHOT_CHART ? static_cast<const SHOT_CHART_RECORD*>(r->payload[0]) : nullptr;
    if (chart == nullptr) return p;
    p.present = true;
    p.player = chart->shooter;
    p.flag = chart->made;
    // Only the low three bits of the class are kept as the kind, so it ranges from 0 to 7.
    p.kind = chart->shotClass & 7;
    p.subKind = static_cast<int8_t>(chart->points);
    p.result = chart->contest;
    p.position = VECTOR4{chart->position[0], chart->position[1], chart->position[2], chart->position[3]};
    return p;
}

// A game copy's side bits say his side: away when set, home otherwise.
const TEAM_RECORD* SideOf(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    return (player->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

bool KindPasses(uint8_t test, const PLAY_PARTS& p)
{
    // Tests 3 and 4 share kind 5 and differ in the point value, 2 or 3. Test 0, like any number
    // not listed, lets the shot through.
    switch (test) {
    case 1: return p.kind == 3;
    case 2: return p.kind == 4;
    case 3: return p.kind == 5 && p.subKind == 2;
    case 4: return p.kind == 5 && p.subKind == 3;
    default: return true;
    }
}

constexpr PLAYLOG_FILTER F(uint8_t p, uint8_t t, uint8_t k, uint8_t f, uint8_t z, uint8_t r, int32_t n)
{
    // The subject and its team stay null here because the rows are shared constants;
    // PlayLog_CountFiltered sets them in its own copies.
    return PLAYLOG_FILTER{p, t, k, f, z, r, {0, 0}, n, nullptr, nullptr};
}

// Count filter, stop filter; columns P T K F Z R N.
const PLAYLOG_FILTER kRows[PLAYLOG_FILTER_ROWS][2] = {
    {F(1, 0, 0, 1, 0, 0, 1), F(1, 0, 0, 2, 0, 0, 1)}, {F(1, 0, 0, 2, 0, 0, 1), F(1, 0, 0, 1, 0, 0, 1)},
    {F(1, 0, 0, 1, 0, 0, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 0, 1, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(1, 0, 0, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 6)}, {F(1, 0, 0, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(1, 0, 0, 1, 0, 0, 1), F(0, 2, 0, 1, 0, 0, 1)}, {F(1, 0, 0, 1, 0, 0, 1), F(0, 2, 0, 0, 0, 0, 1)},
    {F(1, 0, 0, 0, 0, 0, 1), F(0, 2, 0, 1, 0, 0, 1)}, {F(1, 0, 0, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 1)},
    {F(1, 0, 0, 1, 1, 0, 1), F(1, 0, 0, 2, 1, 0, 1)}, {F(1, 0, 0, 2, 1, 0, 1), F(1, 0, 0, 1, 1, 0, 1)},
    {F(1, 0, 0, 1, 1, 0, 1), F(1, 0, 0, 0, 1, 0, 6)}, {F(1, 0, 0, 1, 1, 0, 1), F(1, 0, 0, 1, 0, 0, 6)},
    {F(1, 0, 0, 1, 1, 0, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 0, 0, 1, 0, 1), F(1, 0, 0, 0, 0, 0, 6)},
    {F(1, 0, 1, 1, 0, 0, 1), F(1, 0, 1, 2, 0, 0, 1)}, {F(1, 0, 1, 2, 0, 0, 1), F(1, 0, 1, 1, 0, 0, 1)},
    {F(1, 0, 1, 0, 0, 0, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 1, 1, 0, 0, 1), F(1, 0, 0, 1, 0, 0, 6)},
    {F(1, 0, 2, 1, 0, 0, 1), F(1, 0, 2, 2, 0, 0, 1)}, {F(1, 0, 2, 2, 0, 0, 1), F(1, 0, 2, 1, 0, 0, 1)},
    {F(1, 0, 2, 0, 0, 0, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 2, 1, 0, 0, 1), F(1, 0, 0, 1, 0, 0, 6)},
    {F(1, 0, 3, 1, 0, 0, 1), F(1, 0, 3, 2, 0, 0, 1)}, {F(1, 0, 3, 2, 0, 0, 1), F(1, 0, 3, 1, 0, 0, 1)},
    {F(1, 0, 3, 0, 0, 0, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 3, 1, 0, 0, 1), F(1, 0, 0, 1, 0, 0, 6)},
    {F(1, 0, 3, 1, 0, 0, 1), F(1, 0, 3, 0, 0, 0, 6)}, {F(1, 0, 4, 1, 0, 0, 1), F(1, 0, 4, 2, 0, 0, 1)},
    {F(1, 0, 4, 2, 0, 0, 1), F(1, 0, 4, 1, 0, 0, 1)}, {F(1, 0, 4, 0, 0, 0, 1), F(1, 0, 0, 0, 0, 0, 6)},
    {F(1, 0, 4, 1, 0, 0, 1), F(1, 0, 0, 1, 0, 0, 6)}, {F(1, 0, 4, 1, 0, 0, 1), F(1, 0, 4, 0, 0, 0, 6)},
    {F(1, 0, 0, 0, 0, 2, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(1, 0, 0, 0, 0, 1, 1), F(1, 0, 0, 0, 0, 0, 6)},
    {F(1, 0, 0, 1, 0, 2, 1), F(1, 0, 0, 1, 0, 0, 6)}, {F(1, 0, 0, 1, 0, 1, 1), F(1, 0, 0, 1, 0, 0, 6)},
    {F(1, 0, 0, 2, 0, 2, 1), F(1, 0, 0, 2, 0, 0, 6)}, {F(1, 0, 0, 2, 0, 1, 1), F(1, 0, 0, 2, 0, 0, 6)},
    {F(1, 0, 0, 1, 0, 2, 1), F(1, 0, 0, 0, 0, 0, 6)}, {F(0, 1, 0, 1, 0, 0, 1), F(0, 1, 0, 2, 0, 0, 1)},
    {F(0, 1, 0, 2, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 1)}, {F(0, 1, 0, 0, 0, 0, 1), F(0, 2, 0, 0, 0, 0, 1)},
    {F(0, 1, 0, 0, 0, 0, 1), F(0, 2, 0, 1, 0, 0, 1)}, {F(0, 1, 0, 1, 0, 0, 1), F(0, 2, 0, 1, 0, 0, 1)},
    {F(0, 1, 0, 1, 0, 0, 1), F(0, 2, 0, 0, 0, 0, 1)}, {F(0, 1, 0, 1, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 1, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 1, 0, 0, 6)},
    {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 1, 0, 0, 12)}, {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 0, 1, 0, 6)},
    {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 0, 1, 0, 12)}, {F(0, 1, 0, 1, 1, 0, 1), F(0, 1, 0, 2, 1, 0, 1)},
    {F(0, 1, 0, 2, 1, 0, 1), F(0, 1, 0, 1, 1, 0, 1)}, {F(0, 1, 0, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 1, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 6)},
    {F(0, 1, 1, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)}, {F(0, 1, 1, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)},
    {F(0, 1, 1, 1, 0, 0, 1), F(0, 1, 1, 2, 0, 0, 1)}, {F(0, 1, 1, 2, 0, 0, 1), F(0, 1, 1, 1, 0, 0, 1)},
    {F(0, 1, 2, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 6)}, {F(0, 1, 2, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 12)},
    {F(0, 1, 2, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)}, {F(0, 1, 2, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)},
    {F(0, 1, 2, 1, 0, 0, 1), F(0, 1, 2, 2, 0, 0, 1)}, {F(0, 1, 2, 2, 0, 0, 1), F(0, 1, 2, 1, 0, 0, 1)},
    {F(0, 1, 3, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 6)}, {F(0, 1, 3, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 12)},
    {F(0, 1, 3, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)}, {F(0, 1, 3, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)},
    {F(0, 1, 3, 1, 0, 0, 1), F(0, 1, 3, 0, 0, 0, 6)}, {F(0, 1, 3, 1, 0, 0, 1), F(0, 1, 3, 0, 0, 0, 12)},
    {F(0, 1, 3, 1, 0, 0, 1), F(0, 1, 3, 2, 0, 0, 1)}, {F(0, 1, 1, 2, 0, 0, 1), F(0, 1, 1, 1, 0, 0, 1)},
    {F(0, 1, 4, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 6)}, {F(0, 1, 4, 1, 0, 0, 1), F(0, 1, 0, 1, 0, 0, 12)},
    {F(0, 1, 4, 1, 0, 0, 1), F(0, 1, 4, 0, 0, 0, 6)}, {F(0, 1, 4, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 4, 0, 0, 0, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 4, 1, 0, 0, 1), F(0, 1, 4, 2, 0, 0, 1)},
    {F(0, 1, 4, 2, 0, 0, 1), F(0, 1, 4, 1, 0, 0, 1)}, {F(0, 1, 0, 1, 0, 2, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 1, 0, 2, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 0, 0, 0, 2, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 0, 0, 2, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 0, 0, 0, 1, 1), F(0, 1, 0, 0, 0, 0, 6)},
    {F(0, 1, 0, 0, 0, 1, 1), F(0, 1, 0, 0, 0, 0, 12)}, {F(0, 1, 0, 1, 0, 2, 1), F(0, 1, 0, 1, 0, 0, 6)},
    {F(0, 1, 0, 1, 0, 2, 1), F(0, 1, 0, 1, 0, 0, 12)}, {F(0, 1, 0, 1, 0, 1, 1), F(0, 1, 0, 1, 0, 0, 6)},
    {F(0, 1, 0, 1, 0, 1, 1), F(0, 1, 0, 1, 0, 0, 12)}, {F(0, 1, 0, 2, 0, 2, 1), F(0, 1, 0, 2, 0, 0, 6)},
    {F(0, 1, 0, 2, 0, 2, 1), F(0, 1, 0, 2, 0, 0, 12)}, {F(0, 1, 0, 2, 0, 1, 1), F(0, 1, 0, 2, 0, 0, 6)},
    {F(0, 1, 0, 2, 0, 1, 1), F(0, 1, 0, 2, 0, 0, 12)},
};

}  // namespace

int32_t PlayLog_Filter(const EVENT_NODE* record, void* data)
{
    PLAYLOG_FILTER* f = static_cast<PLAYLOG_FILTER*>(data);
    if (f == nullptr) return 0;
    const PLAY_PARTS p = PartsOf(record);
    // A field of 0 in the filter switches its test off. A shot must pass the tests that are on
    // before the countdown moves, so the countdown counts matches and not records.
    if (f->player == 1 && p.player != f->subject) return 0;
    if (f->team == 1 || f->team == 2) {
        // A shot with no known player is never the same side, so it fails team test 1 and passes
        // team test 2.
        const bool same = p.player != nullptr && SideOf(p.player) == f->subjectTeam;
        if (same != (f->team == 1)) return 0;
    }
    // Flag 1 wants a made shot and flag 2 a missed one.
    if (f->flag == 1 && p.flag == 0) return 0;
    if (f->flag == 2 && p.flag != 0) return 0;
    if (f->zone == 1 && CourtZone_Find(&p.position) != 1) return 0;
    if (!KindPasses(f->kind, p)) return 0;
    if (f->result == 1 && !(p.present && p.result == 4)) return 0;
    if (f->result == 2 && !(p.present && p.result == 3)) return 0;
    // Held wide so that a countdown of 0 keeps answering over any number of records.
    if (f->countdown > INT32_MIN) --f->countdown;
    // Answers 1 from the match that brings the countdown below 1 onward. A start of 1 answers on
    // each match, which suits counting; a start of 6 stays silent for five matches and answers on
    // the sixth, which suits stopping.
    return f->countdown < 1 ? 1 : 0;
}

int32_t PlayLog_Walk(int32_t key, PLAYLOG_FN count, void* countData, PLAYLOG_FN stop, void* stopData, int32_t* ranOut)
{
    // Starts at 1 and is cleared only when the loop ends by itself. The caller therefore sees 1
    // when the stop function ended the walk and 0 when the records came to an end first.
    if (ranOut != nullptr) *ranOut = 1;
    int32_t sum = 0;
    // The store holds a bounded number of records; the bound only guards a damaged chain.
    int32_t guard = EVENT_STORE_NODES;
    for (const EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && guard-- > 0; r = r->older) {
        if (r->type != key) continue;
        // Counting comes before stopping, so the record that ends the walk is still counted. With
        // a stop after six shots, the sixth shot is part of the sum.
        if (count != nullptr) sum += count(r, countData);
        if (stop != nullptr && stop(r, stopData) != 0) return sum;
    }
    if (ranOut != nullptr) *ranOut = 0;
    return sum;
}

int32_t PlayLog_CountFiltered(int32_t row, const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t* ranOut)
{
    // A row outside the table gives a count of 0 and a ranOut of 0, just as a walk over an empty
    // store would.
    if (row < 0 || row >= PLAYLOG_FILTER_ROWS) {
        if (ranOut != nullptr) *ranOut = 0;
        return 0;
    }
    // Copies are needed because the walk changes the countdowns. Row 0 counts the player's made
    // shots and stops at his first miss, so makes at the three newest shots and a miss before them
    // give 3. Row 2 counts his makes among his last six shots.
    PLAYLOG_FILTER count = kRows[row][0], stop = kRows[row][1];
    count.subject = stop.subject = player;
    count.subjectTeam = stop.subjectTeam = team;
    return PlayLog_Walk(PLAYLOG_RECORD_KEY, &PlayLog_Filter, &count, &PlayLog_Filter, &stop, ranOut);
}

int32_t PlayLog_StopAfterN(const EVENT_NODE*, void* counter)
{
    int32_t* n = static_cast<int32_t*>(counter);
    // A missing counter stops the walk at its first record. Otherwise the counter is the caller's
    // own and is used up: a start of 3 stops at the third record.
    if (n == nullptr) return 1;
    --*n;
    return *n < 1 ? 1 : 0;
}

int32_t PlayLog_StopAfterNSameSide(const EVENT_NODE* record, void* data)
{
    PLAYLOG_SAME_SIDE* s = static_cast<PLAYLOG_SAME_SIDE*>(data);
    if (s == nullptr) return 1;
    const PLAY_PARTS p = PartsOf(record);
    // Records of the other side neither stop the walk nor use up the countdown, so N counts only
    // shots by the side of the given player.
    if (SideOf(p.player) != SideOf(s->player)) return 0;
    --s->countdown;
    return s->countdown < 1 ? 1 : 0;
}

int32_t PlayLog_GetKind(const EVENT_NODE* record, uint8_t* out)
{
    const PLAY_PARTS p = PartsOf(record);
    // The result tells whether the record is a shot at all. A kind of 0 is a valid answer, so
    // callers must look at the return value and not at out, which is left alone on failure.
    if (!p.present) return 0;
    if (out != nullptr) *out = p.kind;
    return 1;
}

int32_t PlayLog_GetResult(const EVENT_NODE* record, uint8_t* out)
{
    const PLAY_PARTS p = PartsOf(record);
    if (!p.present) return 0;
    if (out != nullptr) *out = p.result;
    return 1;
}

// Points at a pair: element 0 is the count filter and element 1 the stop filter. They are the
// shared constants, so a walk needs copies of them.
const PLAYLOG_FILTER* PlayLog_GetRow(int32_t row) { return row >= 0 && row < PLAYLOG_FILTER_ROWS ? kRows[row] : nullptr; }

int32_t Game_GetTeamRunValues(const TEAM_RECORD* team, int32_t runs[PLAYLOG_TRACKED_RUNS])
{
    // Cleared before the team is checked, so the unused slots read 0 even when the function
    // returns early.
    for (int32_t i = 0; i < PLAYLOG_TRACKED_RUNS; ++i) runs[i] = 0;
    if (team == nullptr) return 0;
    int32_t count = 0;
    const TEAM_RECORD* runner = nullptr;  // the side of the run being summed
    int32_t points = 0;
    auto close = [&]() {
        // Keeps a finished run only if it belongs to the team asked about and scored. The count
        // test is needed for the call after the loop, which may come when the array is already
        // full.
        if (runner != nullptr && runner->teamId == team->teamId && points > 0 && count < PLAYLOG_TRACKED_RUNS) runs[count++] = points;
    };
    for (const EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && count < PLAYLOG_TRACKED_RUNS; r = r->older) {
        const PLAY_PARTS p = PartsOf(r);
        // Misses and records that are not shots are skipped, so they do not break a run; only a
        // basket by the other side does.
        if (!p.present || p.flag == 0 || p.player == nullptr) continue;
        const TEAM_RECORD* side = SideOf(p.player);
        // A new side closes the run before it. Going back from the newest, home 2, home 3, away 2,
        // home 2 gives the home team runs of 5 and 2, with the latest run first.
        if (side != runner) {
            close();
            runner = side;
            points = 0;
        }
        // The point value is signed, and a negative one adds nothing to the run.
        points += p.subKind > 0 ? p.subKind : 0;
    }
    // The oldest run has no later change of side to close it, so it is closed here; without this
    // call it would be lost.
    close();
    return count;
}
