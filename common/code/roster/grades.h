// Attribute grades and skill marks: 23 attributes graded against the roster's per-position
// threshold tables into a level 0..4 (0 best) and a mark 0..12 (12 best), and eight skill
// categories, each a weighted mix of adjusted ratings marked by a fixed threshold list.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

enum : int32_t {
    GRADE_ATTRIBUTE_COUNT = 23,
    GRADE_LEVEL_COUNT = 5,
    GRADE_MARK_MAX = 12,
    SKILL_COUNT = 8,
    // What a player whose position has no threshold table grades as.
    GRADE_FIXED_LEVEL = 2,
    GRADE_FIXED_MARK = 5,
};

// Static texts of the five levels.
enum : uint32_t {
    GRADE_TEXT_LEVEL0 = 0x4D2A7101u,  // level k: GRADE_TEXT_LEVEL0 + 2k
};

// The threshold record of a position (0..4) at a level (0..4); null for any other position or a
// level past the position's table.
const uint8_t* Roster_GetGradeThresholds(int32_t position, int32_t level);
// The highest mark 12..0 whose threshold of the category the score reaches; 0 when none does.
int32_t RosterSkill_GetMarkOfScore(int32_t category, float score);

int32_t PlayerGrade_GetLevel(const PLAYER_RECORD* player, int32_t attribute);
int32_t PlayerGrade_GetMark(const PLAYER_RECORD* player, int32_t attribute);
int32_t PlayerGrade_SplitBand(int32_t level, float l, float m, float h);
TEXT_HANDLE* PlayerGrade_GetLevelText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t attribute);
TEXT_HANDLE* PlayerGrade_GetMarkText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t attribute);

#define PLAYER_GRADE_DECLARE(NN)                                                                    \
    int32_t PlayerGrade_GetLevel##NN(const PLAYER_RECORD* player);                                  \
    int32_t PlayerGrade_GetMark##NN(const PLAYER_RECORD* player);                                   \
    TEXT_HANDLE* PlayerGrade_GetLevelText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player);      \
    TEXT_HANDLE* PlayerGrade_GetMarkText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player);       \
    uint8_t GradeThresholds_GetByte##NN(const uint8_t* record);                                     \
    void GradeThresholds_SetByte##NN(uint8_t* record, uint8_t value);
#define PLAYER_GRADE_ATTRIBUTES(X)                                                                                     \
    X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
    X(19) X(20) X(21) X(22)
PLAYER_GRADE_ATTRIBUTES(PLAYER_GRADE_DECLARE)

int32_t RosterPlayer_GetClampedRating28(const PLAYER_RECORD* player);

float PlayerSkill_GetScore(const PLAYER_RECORD* player, int32_t category);
int32_t PlayerSkill_GetMark(const PLAYER_RECORD* player, int32_t category);
TEXT_HANDLE* PlayerSkill_GetMarkText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t category);
