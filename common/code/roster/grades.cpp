/*
 * Turns player ratings into grades in two separate ways. An attribute grade compares one rating
 * with five thresholds for the player's position, which gives a level, and then places the rating
 * within that level's band to give a finer mark. A skill grade adds up weighted, adjusted ratings
 * and looks the sum up in a fixed table. Both kinds of mark go through the same text lookup, and a
 * macro stamps out the functions bound to a single attribute.
 */
#include "common/code/roster/grades.h"

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// Rating id graded by each attribute; -1 is the overall rating.
const int32_t kAttributeSource[GRADE_ATTRIBUTE_COUNT] = {
    32, 0, 1, 2, 3, 4, 5, 10, 11, 14, 15, 12, 16, 18, 23, 24, 19, 20, 25, 27, 26, 28, -1,
};
static_assert(sizeof(kAttributeSource) / sizeof(kAttributeSource[0]) == GRADE_ATTRIBUTE_COUNT);

// Marks by level and third of the level's band (lowest, middle, highest).
const int32_t kMarks[GRADE_LEVEL_COUNT][3] = {
    {10, 11, 12}, {7, 8, 9}, {4, 5, 6}, {2, 2, 2}, {0, 0, 0},
};
static_assert(sizeof(kMarks) / sizeof(kMarks[0]) == GRADE_LEVEL_COUNT);

struct SKILL_PAIR {
    int32_t id;  // 50 marks the weight of the larger of ratings 19 and 33
    float weight;
};
// Only the first count pairs are used. thresholds[n] is the lowest score that earns mark n, in
// rising order.
struct SKILL_ROW {
    int32_t count;
    SKILL_PAIR pairs[5];
    float thresholds[GRADE_MARK_MAX + 1];
};
// Not passed to a rating lookup: the weighting loop skips this id and the score adds its share
// separately.
enum : int32_t { SKILL_ID_BEST_OF_19_33 = 50 };
// The weights of each row add up to 1, which keeps a score on the same scale as the ratings. The
// last row must keep its best-of pair in last place, because the score reads that weight from
// pairs[count - 1].
const SKILL_ROW kSkills[SKILL_COUNT] = {
    {2, {{0, 0.5f}, {14, 0.5f}}, {49, 61, 64, 68, 72, 75, 78, 81, 84, 88, 91, 94, 97}},
    {2, {{1, 0.55f}, {2, 0.45f}}, {49, 59, 62, 65, 67, 70, 74, 77, 80, 82, 85, 89, 94}},
    {3, {{31, 0.15f}, {18, 0.25f}, {30, 0.6f}}, {49, 58, 61, 64, 67, 70, 72, 75, 77, 80, 83, 88, 93}},
    {2, {{15, 0.75f}, {16, 0.25f}}, {49, 56, 59, 63, 67, 70, 73, 77, 79, 82, 85, 89, 93}},
    {2, {{27, 0.5f}, {26, 0.5f}}, {49, 55, 58, 61, 64, 67, 71, 74, 78, 82, 85, 89, 94}},
    {4, {{10, 0.25f}, {17, 0.25f}, {11, 0.25f}, {31, 0.25f}}, {49, 60, 63, 66, 69, 72, 74, 77, 80, 85, 88, 91, 95}},
    {2, {{23, 0.5f}, {24, 0.5f}}, {49, 59, 62, 65, 67, 70, 73, 76, 81, 84, 87, 90, 94}},
    {5,
     {{20, 0.2f}, {25, 0.15f}, {22, 0.3f}, {9, 0.1f}, {SKILL_ID_BEST_OF_19_33, 0.25f}},
     {49, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 90, 95}},
};
static_assert(sizeof(kSkills) / sizeof(kSkills[0]) == SKILL_COUNT);

typedef uint8_t* (*THRESHOLD_GET)(int32_t index);
typedef int32_t (*THRESHOLD_COUNT)();
// Indexed by position, in the same order as the count table below; the two must change together.
const THRESHOLD_GET kThresholdGet[5] = {Roster_GetThreshold0, Roster_GetThreshold1, Roster_GetThreshold2,
                                        Roster_GetThreshold3, Roster_GetThreshold4};
const THRESHOLD_COUNT kThresholdCount[5] = {Roster_GetThreshold0Count, Roster_GetThreshold1Count,
                                            Roster_GetThreshold2Count, Roster_GetThreshold3Count,
                                            Roster_GetThreshold4Count};

// Does no range check, so callers must have checked the attribute first.
int32_t SourceValue(const PLAYER_RECORD* player, int32_t attribute)
{
    int32_t id = kAttributeSource[attribute];
    if (id < 0) return RosterRating_GetOverall(player);
    return RosterRating_GetClamped(player, id);
}

// The five thresholds of an attribute at the player's position; false when the position has no
// complete table.
bool Thresholds(const PLAYER_RECORD* player, int32_t attribute, float t[GRADE_LEVEL_COUNT])
{
    // There is one record per level, and the attribute number is the byte offset within it. On
    // failure t may be partly filled, so callers must not read it.
    for (int32_t i = 0; i < GRADE_LEVEL_COUNT; ++i) {
        const uint8_t* record = Roster_GetGradeThresholds(player->position, i);
        if (record == nullptr) return false;
        t[i] = record[attribute];
    }
    return true;
}

}  // namespace

const uint8_t* Roster_GetGradeThresholds(int32_t position, int32_t level)
{
    // The position has to be checked before it picks a function from the tables below.
    if (position < 0 || position >= 5 || level < 0 || level >= GRADE_LEVEL_COUNT) return nullptr;
    if (level >= kThresholdCount[position]()) return nullptr;
    return kThresholdGet[position](level);
}

// Searches from the highest mark down, so the first threshold reached wins: in category 0 a score
// of 80 misses 81 and meets 78, giving mark 6. A score below the whole row also gives 0.
int32_t RosterSkill_GetMarkOfScore(int32_t category, float score)
{
    if (category < 0 || category >= SKILL_COUNT) return 0;
    for (int32_t n = GRADE_MARK_MAX; n >= 0; --n) {
        if (kSkills[category].thresholds[n] <= score) return n;
    }
    return 0;
}

// Here m is the bottom of the band, h its top and l the value within it. With level 1 and a band
// from 70 to 85 the cuts fall just under 75 and 80, so 72 gives 7, 75 gives 8 and 80 gives 9.
int32_t PlayerGrade_SplitBand(int32_t level, float l, float m, float h)
{
    if (level < 0 || level >= GRADE_LEVEL_COUNT) return 0;
    float t1 = static_cast<float>(m + (h - m) * static_cast<double>(0.33333f));
    if (t1 > l) return kMarks[level][0];
    float t2 = static_cast<float>(m + (h - m) * static_cast<double>(0.66666f));
    return l > t2 ? kMarks[level][2] : kMarks[level][1];
}

int32_t PlayerGrade_GetLevel(const PLAYER_RECORD* player, int32_t attribute)
{
    if (player == nullptr || attribute < 0 || attribute >= GRADE_ATTRIBUTE_COUNT) return GRADE_FIXED_LEVEL;
    float t[GRADE_LEVEL_COUNT];
    if (!Thresholds(player, attribute, t)) return GRADE_FIXED_LEVEL;
    // When the thresholds rise from level 0 to level 4, a low rating is the better one. Negating
    // both sides lets one comparison serve both directions: with thresholds 10 and 20 for levels 0
    // and 1, a rating of 15 fails -10 <= -15 but passes -20 <= -15, giving level 1.
    float s = t[0] < t[4] ? -1.0f : 1.0f;
    float r = static_cast<float>(SourceValue(player, attribute));
    for (int32_t i = 0; i < GRADE_LEVEL_COUNT; ++i) {
        // Levels are tried from the strongest down, and a rating equal to the threshold belongs to
        // that level.
        if (s * t[i] <= s * r) return i;
    }
    // Beyond every threshold on the weak side: the last level, which also holds mark 0.
    return GRADE_LEVEL_COUNT - 1;
}

int32_t PlayerGrade_GetMark(const PLAYER_RECORD* player, int32_t attribute)
{
    if (player == nullptr || attribute < 0 || attribute >= GRADE_ATTRIBUTE_COUNT) return GRADE_FIXED_MARK;
    float t[GRADE_LEVEL_COUNT];
    if (!Thresholds(player, attribute, t)) return GRADE_FIXED_MARK;
    float s = t[0] < t[4] ? -1.0f : 1.0f;
    float l = s * static_cast<float>(SourceValue(player, attribute));
    // The top of the level 0 band on the signed scale: 99 when high ratings are better, 0 when the
    // values are negated.
    float h = s * 99.0f > 0.0f ? s * 99.0f : 0.0f;
    for (int32_t i = 0; i < GRADE_LEVEL_COUNT; ++i) {
        float m = s * t[i];
        if (m <= l) return PlayerGrade_SplitBand(i, l, m, h);
        // The threshold just missed becomes the top of the next band. With thresholds 85 and 70, a
        // rating of 72 misses level 0 and is split within 70 to 85, giving mark 7.
        h = m;
    }
    return 0;
}

TEXT_HANDLE* PlayerGrade_GetLevelText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t attribute)
{
    // Level texts lie two ids apart, and the low bit is set on the result. Bad input still yields
    // a text, that of GRADE_FIXED_LEVEL.
    TEXT_HANDLE id = (GRADE_TEXT_LEVEL0 + 2u * static_cast<uint32_t>(PlayerGrade_GetLevel(player, attribute))) | 1u;
    return TextHandle_Assign(out, &id, 1);
}

TEXT_HANDLE* PlayerGrade_GetMarkText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t attribute)
{
    return RosterGrade_GetMarkText(out, PlayerGrade_GetMark(player, attribute));
}

// NN must be two digits. Pasting a 1 in front and subtracting 100 avoids a leading zero, which
// would make the number octal: 08 is not a valid literal, but 108 - 100 is 8. The byte accessors
// use the same index as the threshold lookup and do not check the record for null.
#define PLAYER_GRADE_DEFINE(NN)                                                                  \
    int32_t PlayerGrade_GetLevel##NN(const PLAYER_RECORD* player)                                \
    {                                                                                            \
        return PlayerGrade_GetLevel(player, 1##NN - 100);                                        \
    }                                                                                            \
    int32_t PlayerGrade_GetMark##NN(const PLAYER_RECORD* player)                                 \
    {                                                                                            \
        return PlayerGrade_GetMark(player, 1##NN - 100);                                         \
    }                                                                                            \
    TEXT_HANDLE* PlayerGrade_GetLevelText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player)    \
    {                                                                                            \
        return PlayerGrade_GetLevelText(out, player, 1##NN - 100);                               \
    }                                                                                            \
    TEXT_HANDLE* PlayerGrade_GetMarkText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player)     \
    {                                                                                            \
        return PlayerGrade_GetMarkText(out, player, 1##NN - 100);                                \
    }                                                                                            \
    uint8_t GradeThresholds_GetByte##NN(const uint8_t* record)                                   \
    {                                                                                            \
        return record[1##NN - 100];                                                              \
    }                                                                                            \
    void GradeThresholds_SetByte##NN(uint8_t* record, uint8_t value)                             \
    {                                                                                            \
        record[1##NN - 100] = value;                                                             \
    }
PLAYER_GRADE_ATTRIBUTES(PLAYER_GRADE_DEFINE)

int32_t RosterPlayer_GetClampedRating28(const PLAYER_RECORD* player)
{
    return RosterRating_GetClamped(player, 28);
}

float PlayerSkill_GetScore(const PLAYER_RECORD* player, int32_t category)
{
    if (player == nullptr || category < 0 || category >= SKILL_COUNT) return 0.0f;
    // The team is handed to every rating adjustment below, and the game mode decides whether it
    // comes from the roster or from the running game.
    const TEAM_RECORD* team = GameMode_GetType() != 0 ? RosterPlayer_FindTeam(player) : Game_GetTeamOfPlayer(player);
    const SKILL_ROW& row = kSkills[category];
    float sum = 0.0f;
    for (int32_t i = 0; i < row.count; ++i) {
        if (row.pairs[i].id == SKILL_ID_BEST_OF_19_33) continue;
        sum = sum + static_cast<float>(RosterRating_GetAdjustedById(player, row.pairs[i].id, team)) *
                        row.pairs[i].weight;
    }
    // Only the last category has the best-of pair. Ratings of 70 and 84 add 0.25 * 84 = 21 to the
    // sum.
    if (category == SKILL_COUNT - 1) {
        int32_t r19 = RosterRating_GetAdjustedOfId(player, 19, team, 0);
        int32_t r33 = RosterRating_GetAdjustedOfId(player, 33, team, 0);
        sum = sum + row.pairs[row.count - 1].weight * static_cast<float>(r19 > r33 ? r19 : r33);
    }
    return sum;
}

// A null player scores 0, which is below every row's first threshold, so the mark is 0 as well.
int32_t PlayerSkill_GetMark(const PLAYER_RECORD* player, int32_t category)
{
    return RosterSkill_GetMarkOfScore(category, PlayerSkill_GetScore(player, category));
}

TEXT_HANDLE* PlayerSkill_GetMarkText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t category)
{
    return RosterGrade_GetMarkText(out, PlayerSkill_GetMark(player, category));
}
