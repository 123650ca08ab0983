/*
 * Turns what happens in a drill challenge into points, progress counters and a log of short
 * messages. Progress_Start resets a record; the scoring calls then look up an event, grade or time
 * in tables indexed by challenge type, change the record's points and c[] slots, and post a
 * message to g_log. A c[] slot means different things for different types, so many accessors check
 * the type first. Progress_Finish adds the end bonuses and sets the finished flag, after which
 * scoring calls other than Progress_ScoreGrade do nothing. The log and prompt are shared by all
 * records, so starting one record wipes the messages of another.
 */
#include "basketball/code/ai/challengescore.h"

#include <cstring>

#include "common/code/txt/localize.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/lib.h"
#include "core/random.h"
#include "core/strbuf.h"

namespace {

struct ROW {
    int32_t key;  // event, grade, streak length, percentage or seconds
    int32_t points;
    int32_t style;
};
// A view of a table that does not own its rows, so they must outlive it, as the namespace-scope
// arrays below do.
struct ROWS {
    const ROW* rows;
    int32_t count;
};
template <int32_t N> constexpr ROWS Rows(const ROW (&r)[N]) { return ROWS{r, N}; }
// The null pointer is not read, because the lookups loop count times. Code that indexes rows
// directly must first know that a row was found or that count is above 0.
constexpr ROWS kNone = {nullptr, 0};

// ---- Targets: the units of the counter that finish each group ----
struct TARGETS {
    // Sizes of consecutive groups, not running totals: {5, 5, 5} ends its groups at counts of 5,
    // 10 and 15.
    int32_t list[4];
    int32_t count;
    int32_t counter;  // index into c[] (c5 is 0), -1 for none
};
// Indexed by challenge type, so the order must follow the type values. Rows on counter 2 advance
// with makes, while rows on counter 3 advance with attempts, so there a miss also brings the end
// nearer.
constexpr TARGETS kTargets[CHALLENGE_TYPE_COUNT] = {
    {{}, 0, -1},            {{}, 0, -1},           {{}, 0, -1},           {{}, 0, -1},
    {{20}, 1, 3},           {{5, 5, 5}, 3, 2},     {{5, 5, 5}, 3, 2},     {{5, 5, 5}, 3, 2},
    {{15}, 1, 3},           {{}, 0, -1},           {{5, 5, 5, 5}, 4, 3},  {{20}, 1, 0},
    {{5, 5, 5, 5}, 4, 3},   {{10}, 1, 4},          {{15}, 1, 3},
};
static_assert(sizeof(kTargets) / sizeof(kTargets[0]) == CHALLENGE_TYPE_COUNT);

// ---- Points ----
constexpr ROW kPassingEvents[] = {{6, 10, 4}, {5, 25, 0}, {4, 100, 1}, {3, 125, 1}, {7, -25, 4}, {8, -50, 4}};
constexpr ROW kMakeMissEvents[] = {{1, 50, 1}, {2, -25, 0}};
// Event 2 has no row, so a miss costs no points here, yet it still counts as an attempt and breaks
// the streak.
constexpr ROW kThreeEvents[] = {{1, 50, 1}};
constexpr ROW kPostOffenceEvents[] = {{1, 25, 0}, {15, -50, 4}, {16, -100, 4}};
constexpr ROW kReboundEvents[] = {{10, 50, 1}, {11, 25, 1}, {12, 75, 1}, {13, 50, 1}, {9, -20, 4}};
constexpr ROW kStealEvents[] = {{7, 75, 1}, {8, 150, 1}, {17, 25, 0}, {18, -10, 4}};
constexpr ROW kShotChallengeEvents[] = {{15, 150, 1}, {16, 100, 1}, {2, 50, 0}};
constexpr ROW kDenyEvents[] = {{19, 150, 1}, {20, 100, 1}, {21, 75, 4}};
constexpr ROW kPostDefenceEvents[] = {{15, 150, 1}, {8, 150, 1}, {16, 300, 1}, {2, 50, 0}};
constexpr ROWS kEvents[CHALLENGE_TYPE_COUNT] = {
    kNone,           kNone, kNone, Rows(kPassingEvents), Rows(kMakeMissEvents), Rows(kMakeMissEvents), Rows(kMakeMissEvents),
    Rows(kThreeEvents), kNone, Rows(kPostOffenceEvents), Rows(kReboundEvents), Rows(kStealEvents),
    Rows(kShotChallengeEvents), Rows(kDenyEvents), Rows(kPostDefenceEvents),
};

constexpr ROW kPassingGrades[] = {{2, 100, 0}, {4, 25, 0}, {5, 10, 0}};
constexpr ROW kFreeThrowGrades[] = {{1, 50, 0}, {4, 25, 0}, {5, -10, 0}};
constexpr ROW kShootingGrades[] = {{1, 50, 0}, {2, 25, 0}, {3, 10, 0}};
constexpr ROW kAttackGrades[] = {{6, 30, 1}, {7, -10, 4}};
constexpr ROWS kGrades[CHALLENGE_TYPE_COUNT] = {
    kNone, kNone, kNone, Rows(kPassingGrades), Rows(kFreeThrowGrades), Rows(kShootingGrades), Rows(kShootingGrades),
    Rows(kShootingGrades), Rows(kAttackGrades), kNone, kNone, kNone, kNone, kNone, kNone,
};

constexpr ROW kShotContest[] = {{1, 150, 1}, {2, 50, 0}, {3, -10, 4}, {4, -20, 4}};
constexpr ROW kPostContest[] = {{1, 125, 1}, {2, 50, 0}, {3, -10, 4}, {4, -20, 4}};

constexpr ROW kFreeThrowStreak[] = {{2, 30, 2}, {3, 40, 2}, {4, 50, 2}, {5, 60, 2}};
// Keys must ascend, because Reached keeps the last row passed. The bonus is paid again as the
// streak grows: five makes in a row earn 20 + 30 + 40 + 50 = 140 on top of the shots, and further
// makes earn 50 apiece.
constexpr ROW kShootingStreak[] = {{2, 20, 2}, {3, 30, 2}, {4, 40, 2}, {5, 50, 2}};
constexpr ROW kAttackStreak[] = {{2, 10, 2}, {3, 20, 2}};
constexpr ROW kStealStreak[] = {{2, 50, 2}, {3, 100, 2}};
constexpr ROWS kStreaks[CHALLENGE_TYPE_COUNT] = {
    kNone, kNone, kNone, kNone, Rows(kFreeThrowStreak), Rows(kShootingStreak), Rows(kShootingStreak),
    Rows(kShootingStreak), Rows(kAttackStreak), kNone, kNone, Rows(kStealStreak), kNone, kNone, kNone,
};

constexpr ROW kFreeThrowPercent[] = {{80, 100, 2}, {90, 200, 2}, {100, 300, 2}};
constexpr ROW kShortPercent[] = {{70, 100, 2}, {80, 200, 2}, {90, 300, 2}};
constexpr ROW kMediumPercent[] = {{60, 100, 2}, {70, 200, 2}, {80, 300, 2}};
constexpr ROW kThreePercent[] = {{40, 100, 2}, {45, 200, 2}, {50, 300, 2}};
constexpr ROWS kPercents[CHALLENGE_TYPE_COUNT] = {
    kNone, kNone, kNone, kNone, Rows(kFreeThrowPercent), Rows(kShortPercent), Rows(kMediumPercent),
    Rows(kThreePercent), kNone, kNone, kNone, kNone, kNone, kNone, kNone,
};

// Keys descend, unlike the streak and percentage tables, because a lower time is better.
// Progress_ScoreTime relies on this: row 0 is the slowest time that pays, and the last row that
// still holds wins.
constexpr ROW kShortTime[] = {{60, 100, 2}, {50, 200, 2}, {40, 300, 2}};
constexpr ROW kLongTime[] = {{80, 100, 2}, {70, 200, 2}, {60, 300, 2}};
constexpr ROWS kTimes[CHALLENGE_TYPE_COUNT] = {
    kNone, kNone, kNone, kNone, kNone, Rows(kShortTime), Rows(kLongTime), Rows(kLongTime),
    kNone, kNone, kNone, kNone, kNone, kNone, kNone,
};

// End bonuses by a count, exact match.
constexpr ROW kStealPasses[] = {{3, 50, 2}, {2, 100, 2}, {1, 200, 2}, {0, 500, 2}};
// A count beyond the table, here 3 makes or more, matches no row and earns nothing.
constexpr ROW kPostDefenceMakes[] = {{2, 100, 2}, {1, 200, 2}, {0, 300, 2}};

constexpr int32_t kCleanMakeBonus = 10;  // FREE_THROW
constexpr int32_t kReboundTypeBonus = 10;
constexpr int32_t kDenyPointsPerSecond = 20;

SCORE_LOG g_log;
CHALLENGE_PROMPT g_prompt;

// The range test also guards the tables, which are indexed by p->type without a further check.
bool Live(const CHALLENGE_PROGRESS* p) { return p != nullptr && p->finished == 0 && p->type >= 0 && p->type < CHALLENGE_TYPE_COUNT; }
bool Typed(const CHALLENGE_PROGRESS* p, int32_t type) { return p != nullptr && p->type == type; }
// Needs the shooting types to have consecutive values, as does the subtraction in
// Progress_GetShootingGroup.
bool Shooting(int32_t type) { return type >= CHALLENGE_SHORT_RANGE && type <= CHALLENGE_THREE_POINTER; }

const ROW* Find(ROWS r, int32_t key)
{
    for (int32_t i = 0; i < r.count; ++i)
        if (r.rows[i].key == key) return &r.rows[i];
    return nullptr;
}
// The highest row whose key the value has reached (rows ascending).
const ROW* Reached(ROWS r, int32_t value)
{
    const ROW* best = nullptr;
    for (int32_t i = 0; i < r.count; ++i)
        if (value >= r.rows[i].key) best = &r.rows[i];
    return best;
}

// The total is held at 0 after each change, so a loss can take less than its message says: 20
// points with a loss of 50 leave 0, while the log still shows 50. Later gains start from 0, not
// from a hidden debt.
void AddPoints(CHALLENGE_PROGRESS* p, int32_t amount)
{
    p->points += amount;
    if (p->points < 0) p->points = 0;
}

// Gives a text id for the gain or loss wording, not a number. The amount is passed separately
// through Magnitude so that it prints without a minus.
uint32_t Sign(int32_t amount) { return amount < 0 ? SCORE_TEXT_LOSS : SCORE_TEXT_GAIN; }
int32_t Magnitude(int32_t amount) { return amount < 0 ? -amount : amount; }

// The kind fixes how ScoreMessage_Format reads p1 to p4, so the order of text ids and numbers must
// match its tables. Numbers in unused places are ignored.
void Post(int32_t kind, uint32_t format, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t positive, int32_t style)
{
    const SCORE_MESSAGE m = {kind, format, {p1, p2, p3, p4}};
    ScoreLog_Add(&g_log, &m, positive, style);
}

// The group at upTo is included: for {5, 5, 5}, upTo 1 gives 10. Passing the count itself takes
// the whole list, and a negative upTo gives 0.
int32_t TargetSum(const TARGETS& t, int32_t upTo)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < t.count && i <= upTo; ++i) sum += t.list[i];
    return sum;
}
// The type must already be checked by the caller, since it indexes kTargets here.
int32_t Counter(const CHALLENGE_PROGRESS* p)
{
    const TARGETS& t = kTargets[p->type];
    return t.counter >= 0 ? p->c[t.counter] : 0;
}
bool ValidType(const CHALLENGE_PROGRESS* p) { return p != nullptr && p->type >= 0 && p->type < CHALLENGE_TYPE_COUNT; }

// A streak longer than the table stays on its last row. The message carries the row's key, not the
// real length: seven free throws in a row pay 60 and report 5.
void StreakBonus(CHALLENGE_PROGRESS* p, int32_t streak)
{
    const ROWS rows = kStreaks[p->type];
    const ROW* r = Reached(rows, streak);
    if (r == nullptr) return;
    AddPoints(p, r->points);
    const bool top = r == &rows.rows[rows.count - 1];
    Post(4, top ? SCORE_TEXT_STREAK_TOP : SCORE_TEXT_STREAK, r->key, static_cast<int32_t>(SCORE_TEXT_GAIN), r->points, 0, 1,
         r->style);
}

void PercentBonus(CHALLENGE_PROGRESS* p, float percent)
{
    const ROWS rows = kPercents[p->type];
    // Compared in whole-percent steps after a small tolerance, so 5/10 is 50 and 9/10 is 90.
    const int32_t whole = static_cast<int32_t>(percent + 1e-3f);
    const ROW* r = Reached(rows, whole);
    if (r == nullptr) return;
    AddPoints(p, r->points);
    // Both tests are needed: the last row of the other percentage tables stops at 90 or below,
    // which must not be called perfect.
    const bool perfect = r == &rows.rows[rows.count - 1] && r->key == 100;
    Post(4, perfect ? SCORE_TEXT_PERFECT : SCORE_TEXT_PERCENTAGE, r->key, static_cast<int32_t>(SCORE_TEXT_GAIN), r->points,
         0, 1, r->style);
}

// An event without a row is silent, though Progress_ScoreEvent may still have moved the counters
// for it.
void EventMessage(const ROW* row)
{
    if (row == nullptr) return;
    Post(3, SCORE_TEXT_EVENT_FORMAT, static_cast<int32_t>(SCORE_TEXT_EVENT_FIRST) + row->key, static_cast<int32_t>(Sign(row->points)),
         Magnitude(row->points), 0, row->points >= 0 ? 1 : 0, row->style);
}

}  // namespace

// ---- The record ----

void Progress_Start(CHALLENGE_PROGRESS* progress, int32_t type)
{
    if (progress == nullptr) return;
    // A refused start returns before anything is reset, so the record, prompt and log keep their
    // earlier contents.
    if (type < 0 || type >= CHALLENGE_TYPE_COUNT) {
        ZQ_WARNING("challenge type outside 0-14 refused");
        return;
    }
    *progress = CHALLENGE_PROGRESS{};
    progress->type = type;
    if (type == CHALLENGE_LINE_COURSE) progress->c[0] = 1;
    // The type is stored before this point because Progress_SetDenySpot ignores records of other
    // types. Draws of 0.5 and 0.5 give a first component of 0 and a third of 198.12 + 853.44 =
    // 1051.56.
    if (type == CHALLENGE_DENY_POSITION) {
        const float r1 = Rand_GlobalNextFloat(), r2 = Rand_GlobalNextFloat();
        const VECTOR4 spot = {r1 * 1158.24f - 579.12f, 2.54f, r2 * 396.24f + 853.44f, 1.0f};
        Progress_SetDenySpot(progress, &spot);
    }
    ChallengePrompt_Hide();
    g_prompt.text = 0;
    ScoreLog_Clear(&g_log);
}

int32_t DrillChal_GetChallengeType(const CHALLENGE_PROGRESS* progress) { return progress != nullptr ? progress->type : 0; }
int32_t Progress_GetPoints(const CHALLENGE_PROGRESS* progress) { return progress != nullptr ? progress->points : 0; }
int32_t Progress_IsFinished(const CHALLENGE_PROGRESS* progress) { return progress != nullptr ? progress->finished : 0; }
void Progress_SetVariant(CHALLENGE_PROGRESS* progress, int32_t variant)
{
    if (progress != nullptr) progress->variant = variant;
}
int32_t Progress_GetVariant(const CHALLENGE_PROGRESS* progress) { return progress != nullptr ? progress->variant : 0; }

// ---- Targets ----

int32_t Progress_GetRemaining(const CHALLENGE_PROGRESS* progress)
{
    if (!ValidType(progress)) return 0;
    const TARGETS& t = kTargets[progress->type];
    if (t.count == 0) return 0;
    // Can fall below 0 when events go on past the target, 16 attempts against 15 giving -1, which
    // is why Progress_IsComplete tests for less than 1.
    return TargetSum(t, t.count) - Counter(progress);
}

int32_t Progress_GetRemainingUpTo(const CHALLENGE_PROGRESS* progress, int32_t n)
{
    if (!ValidType(progress)) return 0;
    const TARGETS& t = kTargets[progress->type];
    if (t.count == 0) return 0;
    const int32_t r = TargetSum(t, n) - Counter(progress);
    return r < 0 ? 0 : r;
}

// Finds the first group whose running total is still above the counter. With {5, 5, 5}, a counter
// of 4 gives group 0, 5 gives group 1, and 15 gives -1 because all groups are done.
int32_t Progress_GetCurrentGroup(const CHALLENGE_PROGRESS* progress)
{
    if (!ValidType(progress)) return -1;
    const TARGETS& t = kTargets[progress->type];
    const int32_t counter = Counter(progress);
    int32_t sum = 0;
    for (int32_t i = 0; i < t.count; ++i) {
        sum += t.list[i];
        if (sum > counter) return i;
    }
    return -1;
}

int32_t Progress_GetGroupCount(const CHALLENGE_PROGRESS* progress)
{
    if (!ValidType(progress)) return 0;
    // Matches the spots 0-4 that Progress_SetSpot accepts; the target list holds a single group of
    // 15 attempts for this type.
    if (progress->type == CHALLENGE_ATTACK_BASKET) return 5;
    return kTargets[progress->type].count;
}

int32_t Progress_GetTargetTotal(const CHALLENGE_PROGRESS* progress)
{
    if (!ValidType(progress)) return 0;
    if (progress->type == CHALLENGE_POST_OFFENSE) return 4;
    const TARGETS& t = kTargets[progress->type];
    return TargetSum(t, t.count);
}

int32_t Progress_IsComplete(const CHALLENGE_PROGRESS* progress)
{
    if (!ValidType(progress)) return 0;
    if (progress->finished) return 1;
    switch (progress->type) {
    case CHALLENGE_LINE_COURSE: return progress->c[0] == 0 && progress->c[2] != 0 ? 1 : 0;
    case CHALLENGE_DRIBBLE_COURSE: return progress->c[3] != 0 ? 1 : 0;
    // These types have no target list, so the default case would see 0 remaining and report them
    // complete from the start. They end through the finished flag instead.
    case CHALLENGE_PASSING:
    case CHALLENGE_POST_OFFENSE: return 0;
    default: return Progress_GetRemaining(progress) < 1 ? 1 : 0;
    }
}

int32_t Progress_GetShootingGroup(const CHALLENGE_PROGRESS* progress)
{
    if (progress == nullptr || !Shooting(progress->type)) return 3;
    return progress->type - CHALLENGE_SHORT_RANGE;
}

// ---- One type's counters ----

int32_t Progress_GetLineLaps(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_LINE_COURSE) ? p->c[2] : 0; }
int32_t Progress_GetLineToReach(const CHALLENGE_PROGRESS* p) { return p != nullptr && p->c[1] == 0 ? p->c[0] : 0; }
int32_t Progress_GetNextGate(const CHALLENGE_PROGRESS* p)
{
    if (!Typed(p, CHALLENGE_DRIBBLE_COURSE)) return 0;
    // After two laps there is no next gate. Progress_CheckDribbleDone uses the same limit when it
    // sets c[3].
    return p->c[2] < 2 ? p->c[1] : -1;
}
int32_t Progress_GetDribbleLaps(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_DRIBBLE_COURSE) ? p->c[2] : 0; }
int32_t Progress_GetDribbleMove(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_DRIBBLE_COURSE) ? p->c[0] : 0; }
void Progress_SetDribbleMove(CHALLENGE_PROGRESS* p, int32_t move)
{
    if (Typed(p, CHALLENGE_DRIBBLE_COURSE) && Live(p)) p->c[0] = move < 0 || move > 2 ? 0 : move;
}
void Progress_PickDribbleMove(CHALLENGE_PROGRESS* p)
{
    // Picks 1 or 2, leaving out 0, the value a fresh record holds and an out-of-range move falls
    // back to.
    if (Typed(p, CHALLENGE_DRIBBLE_COURSE) && Live(p)) p->c[0] = 1 + static_cast<int32_t>(Rand_GlobalNext64() & 1u);
}
int32_t Progress_IsDribbleDone(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_DRIBBLE_COURSE) ? p->c[3] : 0; }
void Progress_CheckDribbleDone(CHALLENGE_PROGRESS* p)
{
    if (Typed(p, CHALLENGE_DRIBBLE_COURSE) && Live(p) && p->c[2] > 1) p->c[3] = 1;
}
int32_t Progress_GetAskedSpot(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_ATTACK_BASKET) ? p->c[0] : 0; }
void Progress_SetAskedSpot(CHALLENGE_PROGRESS* p, int32_t spot)
{
    if (Typed(p, CHALLENGE_ATTACK_BASKET) && Live(p)) p->c[0] = spot;
}
int32_t Progress_GetSpot(const CHALLENGE_PROGRESS* p)
{
    if (!Typed(p, CHALLENGE_ATTACK_BASKET)) return 0;
    return p->finished ? -1 : p->c[1];
}
void Progress_SetSpot(CHALLENGE_PROGRESS* p, int32_t index)
{
    if (!Typed(p, CHALLENGE_ATTACK_BASKET) || !Live(p)) return;
    if (index < 0 || index > 4) {
        ZQ_WARNING("attack-basket spot outside 0-4 refused");
        return;
    }
    p->c[1] = index;
    // The finish side comes from the grade of the previous drive, so it is cleared when a new spot
    // is set.
    p->c[6] = 0;
}
int32_t Progress_GetFinishSide(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_ATTACK_BASKET) ? p->c[6] : 0; }
int32_t Progress_GetPostMove(const CHALLENGE_PROGRESS* p) { return Typed(p, CHALLENGE_POST_OFFENSE) ? p->c[0] : 0; }
void Progress_SetPostMove(CHALLENGE_PROGRESS* p, int32_t move)
{
    if (Typed(p, CHALLENGE_POST_OFFENSE) && Live(p)) p->c[0] = move;
}
void Progress_PickPostMove(CHALLENGE_PROGRESS* p)
{
    if (Typed(p, CHALLENGE_POST_OFFENSE) && Live(p)) p->c[0] = 1 + static_cast<int32_t>(Rand_GlobalNext64() % 4u);
}
void Progress_GetDenySpot(const CHALLENGE_PROGRESS* p, VECTOR4* out)
{
    if (out == nullptr || !Typed(p, CHALLENGE_DENY_POSITION)) return;
    // The spot's raw bytes lie over c[0] to c[3], so those slots are not readable as integers for
    // this type. Its event count is kept in c[4], clear of them.
    std::memcpy(out, p->c, sizeof *out);
}
void Progress_SetDenySpot(CHALLENGE_PROGRESS* p, const VECTOR4* spot)
{
    if (spot == nullptr || !Typed(p, CHALLENGE_DENY_POSITION)) return;
    std::memcpy(p->c, spot, sizeof *spot);
}

// ---- Scoring ----

void Progress_ScoreEvent(CHALLENGE_PROGRESS* p, int32_t event, int32_t cleanMake)
{
    if (!Live(p)) return;
    const ROW* row = Find(kEvents[p->type], event);
    const int32_t points = row != nullptr ? row->points : 0;
    switch (p->type) {
    case CHALLENGE_FREE_THROW:
    case CHALLENGE_SHORT_RANGE:
    case CHALLENGE_MEDIUM_RANGE:
    case CHALLENGE_THREE_POINTER:
    case CHALLENGE_ATTACK_BASKET:
    case CHALLENGE_POST_OFFENSE:
    case CHALLENGE_GRAB_REBOUND:
    case CHALLENGE_CHALLENGE_SHOT:
    case CHALLENGE_POST_DEFENSE: {
        // Event 1 is a make. For this family c[2] counts makes, c[3] attempts, c[4] the current
        // streak and c[5] attempts since the last completed shooting group.
        const int32_t made = event == 1 ? 1 : 0;
        // Taken before the counters move, so that the make which completes a group can be
        // recognised by the change of group below.
        const int32_t group = Progress_GetCurrentGroup(p);
        p->c[2] += made;
        p->c[5] += 1;
        p->c[3] += 1;
        float percent = -1.0f;
        // The group index also changes, to -1, when the last group is filled, so that group earns
        // its percentage too. Five makes in six attempts give 83, which pays 200 in short range
        // and 300 in medium range.
        if (Shooting(p->type) && made && group >= 0 && Progress_GetCurrentGroup(p) != group) {
            if (p->c[5] != 0) percent = static_cast<float>(kTargets[p->type].list[group]) / static_cast<float>(p->c[5]) * 100.0f;
            p->c[5] = 0;
        }
        AddPoints(p, points);
        EventMessage(row);
        const int32_t clean = cleanMake && p->type == CHALLENGE_FREE_THROW ? kCleanMakeBonus : 0;
        if (cleanMake && clean > 0) {
            AddPoints(p, clean);
            Post(2, SCORE_TEXT_CLEAN_MAKE, static_cast<int32_t>(SCORE_TEXT_GAIN), clean, 0, 0, 1, 2);
        }
        // ATTACK_BASKET's c9 is the hit streak of Progress_ScoreHit.
        if (p->type != CHALLENGE_ATTACK_BASKET) p->c[4] = made ? p->c[4] + 1 : 0;
        // For ATTACK_BASKET this pays on the hit streak built earlier by Progress_ScoreHit, so the
        // hit must be scored before the shot's event if it is to count. For the other types a miss
        // has just set the streak to 0, which reaches no row.
        StreakBonus(p, p->c[4]);
        if (percent >= 0.0f) PercentBonus(p, percent);
        return;
    }
    case CHALLENGE_PASSING:
        AddPoints(p, points);
        EventMessage(row);
        return;
    case CHALLENGE_STEAL:
        AddPoints(p, points);
        p->c[0] += 1;
        // Here c[0] counts events towards the target, c[1] is the run of event 8 and c[2] the
        // events 17 and 18 that Progress_Finish turns into an end bonus. Three of event 8 in a row
        // earn 3 x 150 plus 50 and 100, 600 in all.
        if (event == 8) {
            p->c[1] += 1;
        } else if (event == 17 || event == 18) {
            p->c[2] += 1;
            p->c[1] = 0;
        } else {
            p->c[1] = 0;
        }
        EventMessage(row);
        StreakBonus(p, p->c[1]);
        return;
    case CHALLENGE_DENY_POSITION:
        // The event counts towards the target even when it has no row and scores nothing.
        p->c[4] += 1;
        AddPoints(p, points);
        EventMessage(row);
        return;
    default: return;
    }
}

void Progress_ScoreGrade(CHALLENGE_PROGRESS* p, int32_t grade, uint32_t flags)
{
    // Grades score even on a finished record.
    if (!ValidType(p)) return;
    if (const ROW* row = Find(kGrades[p->type], grade)) {
        AddPoints(p, row->points);
        uint32_t flagText;
        // The combined flags must be tested before the single ones, or the single tests would
        // catch them first. If bits 0x1 and 0x2 are both set, 0x1 wins; 0x4 alone falls to the
        // last text.
        if ((flags & 0x1u) && (flags & 0x4u))
            flagText = SCORE_TEXT_FLAG_A;
        else if ((flags & 0x2u) && (flags & 0x4u))
            flagText = SCORE_TEXT_FLAG_A + 1;
        else if (flags & 0x1u)
            flagText = SCORE_TEXT_FLAG_A + 2;
        else if (flags & 0x2u)
            flagText = SCORE_TEXT_FLAG_A + 3;
        else
            flagText = SCORE_TEXT_FLAG_A + 4;
        Post(6, SCORE_TEXT_GRADE_FORMAT, static_cast<int32_t>(SCORE_TEXT_GRADE_FIRST) + grade, static_cast<int32_t>(flagText),
             static_cast<int32_t>(Sign(row->points)), Magnitude(row->points), row->points >= 0 ? 1 : 0, row->style);
    }
    // Remembers the graded side for Progress_GetFinishSide: 1 for grade 6 and -1 for grade 7.
    // Other grades leave the earlier value in place.
    if (p->type == CHALLENGE_ATTACK_BASKET) {
        if (grade == 6) p->c[6] = 1;
        if (grade == 7) p->c[6] = -1;
    }
}

namespace {
// Shared by the spot and post-move questions, which differ in the type they pay for, the amounts
// and the first text id of the answer names.
void ScoreHitOrAnswer(CHALLENGE_PROGRESS* p, int32_t hit, int32_t wrong, int32_t type, int32_t gain, int32_t loss, uint32_t names)
{
    if (!Live(p)) return;
    if (type == CHALLENGE_ATTACK_BASKET) p->c[4] = hit ? p->c[4] + 1 : 0;
    // A record of another type gets 0 points, but the message below is still posted with that
    // amount.
    const int32_t amount = p->type != type ? 0 : hit ? gain : loss;
    AddPoints(p, amount);
    const int32_t positive = amount >= 0 ? 1 : 0;
    const int32_t style = hit ? 1 : 4;
    // A wrong answer of 0-4 is named in the message; any other value means there is no name to
    // show and gives the plain miss text.
    if (!hit && wrong >= 0 && wrong <= 4)
        Post(6, SCORE_TEXT_GRADE_FORMAT, static_cast<int32_t>(SCORE_TEXT_MISS), static_cast<int32_t>(names) + wrong,
             static_cast<int32_t>(Sign(amount)), Magnitude(amount), positive, style);
    else
        Post(3, SCORE_TEXT_EVENT_FORMAT, static_cast<int32_t>(hit ? SCORE_TEXT_HIT : SCORE_TEXT_MISS), static_cast<int32_t>(Sign(amount)),
             Magnitude(amount), 0, positive, style);
}
}  // namespace

void Progress_ScoreHit(CHALLENGE_PROGRESS* p, int32_t hit, int32_t wrongAnswer)
{
    ScoreHitOrAnswer(p, hit, wrongAnswer, CHALLENGE_ATTACK_BASKET, 20, -10, SCORE_TEXT_SPOT_FIRST);
}
void Progress_ScoreAnswer(CHALLENGE_PROGRESS* p, int32_t hit, int32_t wrongAnswer)
{
    ScoreHitOrAnswer(p, hit, wrongAnswer, CHALLENGE_POST_OFFENSE, 50, -5, SCORE_TEXT_MOVE_FIRST);
}

void Progress_ScoreContest(CHALLENGE_PROGRESS* p, int32_t contestClass)
{
    if (!Live(p)) return;
    // The two tables differ in class 1, worth 150 for a shot challenge and 125 in post defence.
    // Other types get no row and leave quietly.
    const ROW* row = p->type == CHALLENGE_CHALLENGE_SHOT ? Find(Rows(kShotContest), contestClass)
                     : p->type == CHALLENGE_POST_DEFENSE ? Find(Rows(kPostContest), contestClass)
                                                         : nullptr;
    if (row == nullptr || row->points == 0) return;
    AddPoints(p, row->points);
    Post(3, SCORE_TEXT_EVENT_FORMAT, static_cast<int32_t>(SCORE_TEXT_CONTEST_FIRST) + contestClass, static_cast<int32_t>(Sign(row->points)),
         Magnitude(row->points), 0, row->points > 0 ? 1 : 0, row->style);
}

void Progress_ScoreTypeBonus(CHALLENGE_PROGRESS* p)
{
    if (!Live(p) || p->type != CHALLENGE_GRAB_REBOUND) return;
    AddPoints(p, kReboundTypeBonus);
    Post(2, SCORE_TEXT_REBOUND_BONUS, static_cast<int32_t>(SCORE_TEXT_GAIN), kReboundTypeBonus, 0, 0, 1, 0);
}

void Progress_ScoreDenyTime(CHALLENGE_PROGRESS* p, float seconds)
{
    if (!Live(p) || p->type != CHALLENGE_DENY_POSITION) return;
    // Written as a negated comparison so that a NaN is refused too. The upper limit keeps the
    // integer conversion and the multiplication by 20 in range.
    if (!(seconds >= 1.0f) || seconds > 100000.0f) return;
    // Part seconds are dropped: 7.9 seconds count as 7 and earn 140.
    const int32_t s = static_cast<int32_t>(seconds);
    AddPoints(p, kDenyPointsPerSecond * s);
    Post(1, SCORE_TEXT_SECONDS_FORMAT, s, kDenyPointsPerSecond * s, 0, 0, 1, 2);
}

void Progress_ScoreTime(CHALLENGE_PROGRESS* p, float seconds)
{
    if (!Live(p)) return;
    const ROWS rows = kTimes[p->type];
    // Leaves early for types without a time table, before row 0 is read, and for a NaN or a time
    // slower than the slowest paid one.
    if (rows.count == 0 || !(seconds <= static_cast<float>(rows.rows[0].key))) return;
    const ROW* r = nullptr;
    // Later rows are stricter, so the last match is the best bonus. In the short table 55 seconds
    // passes only 60 and pays 100, while 38 passes all three and pays 300.
    for (int32_t i = 0; i < rows.count; ++i)
        if (seconds <= static_cast<float>(rows.rows[i].key)) r = &rows.rows[i];
    if (r == nullptr) return;
    AddPoints(p, r->points);
    Post(4, SCORE_TEXT_TIME, r->key, static_cast<int32_t>(SCORE_TEXT_GAIN), r->points, 0, 1, r->style);
}

void Progress_Finish(CHALLENGE_PROGRESS* p, int32_t applyEndBonus)
{
    // Makes a second finish do nothing, so the end bonus cannot be paid twice.
    if (!Live(p)) return;
    if (applyEndBonus) {
        // The attempt test avoids dividing by zero when the challenge ends before a shot. 18 makes
        // in 20 give 90 and pay 200; 20 in 20 pay 300 with the perfect text.
        if (p->type == CHALLENGE_FREE_THROW && p->c[3] > 0) {
            PercentBonus(p, static_cast<float>(p->c[2]) / static_cast<float>(p->c[3]) * 100.0f);
        } else if (p->type == CHALLENGE_STEAL || p->type == CHALLENGE_POST_DEFENSE) {
            const bool steal = p->type == CHALLENGE_STEAL;
            // The same slot is read for both types but counts different things: events 17 and 18
            // for STEAL, makes for POST_DEFENSE. The match is exact, so four counted events in
            // STEAL earn no bonus.
            const ROW* r = steal ? Find(Rows(kStealPasses), p->c[2]) : Find(Rows(kPostDefenceMakes), p->c[2]);
            if (r != nullptr) {
                AddPoints(p, r->points);
                if (r->key == 0)
                    Post(2, steal ? SCORE_TEXT_NO_PASS : SCORE_TEXT_NO_SHOT, static_cast<int32_t>(SCORE_TEXT_GAIN), r->points, 0, 0, 1, 2);
                else
                    Post(5, SCORE_TEXT_PASSES_FORMAT, r->key,
                         static_cast<int32_t>(steal ? (r->key == 1 ? SCORE_TEXT_PASS_ONE : SCORE_TEXT_PASS_MANY)
                                                    : (r->key == 1 ? SCORE_TEXT_SHOT_ONE : SCORE_TEXT_SHOT_MANY)),
                         static_cast<int32_t>(SCORE_TEXT_GAIN), r->points, 1, 2);
            }
        }
    }
    // Set last, after the bonuses, and also when no end bonus is wanted.
    p->finished = 1;
}

// ---- The score log ----

void ScoreLog_Add(SCORE_LOG* log, const SCORE_MESSAGE* message, int32_t positive, int32_t style)
{
    if (log == nullptr || message == nullptr) return;
    // A count outside the arrays would make the writes below run past them, so the log restarts
    // empty instead.
    if (log->count < 0 || log->count > SCORE_LOG_SIZE) log->count = 0;
    // A full log drops its oldest message, which sits at index 0, so the entries stay in the order
    // they were added.
    if (log->count == SCORE_LOG_SIZE) ScoreLog_Remove(log, 0);
    log->messages[log->count] = *message;
    log->positive[log->count] = positive;
    log->style[log->count] = style;
    ++log->count;
}

void ScoreLog_Remove(SCORE_LOG* log, int32_t index)
{
    if (log == nullptr || index < 0 || index >= log->count || log->count > SCORE_LOG_SIZE) return;
    // The three arrays run in parallel and must shift together, or a message would take on the
    // colour and sign of its neighbour.
    for (int32_t i = index; i + 1 < log->count; ++i) {
        log->messages[i] = log->messages[i + 1];
        log->positive[i] = log->positive[i + 1];
        log->style[i] = log->style[i + 1];
    }
    --log->count;
}

int32_t ScoreLog_GetCount(const SCORE_LOG* log) { return log != nullptr ? log->count : 0; }
const SCORE_MESSAGE* ScoreLog_Get(const SCORE_LOG* log, int32_t index)
{
    return log != nullptr && index >= 0 && index < log->count ? &log->messages[index] : nullptr;
}
int32_t ScoreLog_IsPositive(const SCORE_LOG* log, int32_t index)
{
    // An index outside the log reads as positive, and ScoreLog_GetStyle gives style 0 for it.
    return log != nullptr && index >= 0 && index < log->count ? log->positive[index] : 1;
}
int32_t ScoreLog_GetStyle(const SCORE_LOG* log, int32_t index)
{
    return log != nullptr && index >= 0 && index < log->count ? log->style[index] : 0;
}
void ScoreLog_Clear(SCORE_LOG* log)
{
    if (log != nullptr) *log = SCORE_LOG{};
}
SCORE_LOG* DrillChal_GetScoreLog() { return &g_log; }

void ScoreMessage_Format(ZQSTRINGBUFFER* out, const SCORE_MESSAGE* message)
{
    if (out == nullptr || message == nullptr) return;
    // Which parameters are text ids, by kind (bit n: parameter n+1), and how many there are.
    static const uint8_t kTexts[7] = {0x0, 0x0, 0x1, 0x3, 0x2, 0x6, 0x7};
    // Both tables must agree with the calls to Post. Kind 4, for example, has three parameters and
    // mask 0x2: a number, a text id and a number, as StreakBonus passes them.
    static const uint8_t kCounts[7] = {0, 2, 2, 3, 3, 4, 4};
    if (message->kind < 0 || message->kind > 6) {
        ZQ_WARNING("score message of an unknown kind");
        return;
    }
    // Declared outside the loop because the argument list keeps pointers into it, which must stay
    // valid until the format call at the end.
    uint32_t ids[4];
    FORMAT_ARGLIST<4> list{{0, kCounts[message->kind]}, {}};
    for (int32_t i = 0; i < kCounts[message->kind]; ++i) {
        if (kTexts[message->kind] & (1u << i)) {
            ids[i] = static_cast<uint32_t>(message->p[i]);
            list.entries[i] = FORMAT_ARG{&ids[i], TextFmt_LocId};
        } else {
            list.entries[i] = Fmt_Arg(&message->p[i]);
        }
    }
    Loc_FormatIntoBuffer(out, list, message->format);
}

// ---- The prompt ----

void ChallengePrompt_Show(uint32_t text)
{
    g_prompt.text = text;
    g_prompt.shown = 1;
}
// The text id is kept, so ChallengePrompt_GetText still returns it after hiding; Progress_Start
// clears it separately.
void ChallengePrompt_Hide() { g_prompt.shown = 0; }
int32_t ChallengePrompt_IsShown() { return g_prompt.shown; }
uint32_t ChallengePrompt_GetText() { return g_prompt.text; }
