// The signature moves' tables that the shot styles do not hold: the special moves (the clip pair of
// signature move B and the minimum ratings of signature move C's values) and the move groups behind
// signature move E (a minimum rating and eight variants, each a clip with its start, end and speed,
// or disabled). Clips are named by the hash of their names in the moves package; a clip the
// package lacks plays nothing. The tables are data, built once.
#pragma once

#include <cstdint>

enum : int32_t {
    SPECIAL_MOVES = 87,  // signature move B's values 0..86; move C reads the minimum ratings of 0..30
    MOVE_GROUPS = 22,    // signature move E's values 0..21
    MOVE_GROUP_VARIANTS = 8,
};

struct SPECIAL_MOVE_RECORD {
    float minRating;
    uint32_t primary;    // clip name hash
    uint32_t secondary;  // 0: the move has one clip
};

struct MOVE_GROUP_VARIANT {
    uint32_t clip;  // clip name hash
    float start;    // s
    float end;      // s; below 0 the clip's end
    float speed;
    int32_t disabled;
};

struct MOVE_GROUP {
    float minRating;
    MOVE_GROUP_VARIANT variants[MOVE_GROUP_VARIANTS];
};

// Null outside the tables.
const SPECIAL_MOVE_RECORD* SpecialMove_GetRecord(int32_t value);
const MOVE_GROUP* MoveGroup_Get(int32_t group);

// 1 or 2 clips; 0 outside the table.
int32_t SpecialMove_ClipCount(int32_t value);
// 1 when the rating reaches the value's minimum rating; 0 outside the table.
int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating);
// Values 0..count-1 open at the rating.
int32_t SpecialMove_CountOpen(int32_t rating, int32_t count);
uint32_t SpecialMove_GetPrimary(int32_t value);
uint32_t SpecialMove_GetSecondary(int32_t value);

// 1 when the rating reaches the group's minimum rating; 0 outside the table.
int32_t MoveGroup_MinRating(int32_t group, int32_t rating);
int32_t MoveGroup_CountOpen(int32_t rating);
// The next of the group's variants after `variant` that is not disabled, wrapping; the variant
// itself when every other is disabled, 0 outside the table.
int32_t MoveGroup_NextVariant(int32_t group, int32_t variant);
// The variant's clip (0 for none or a disabled variant) and its times and speed.
uint32_t MoveGroup_GetClip(int32_t group, int32_t variant, float* start, float* end, float* speed);
