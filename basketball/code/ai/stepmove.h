// Step to point: a player takes a few steps to a spot and ends facing a given way, with one step
// clip picked by distance band, stance and the turn still needed at the end. The clip's root
// motion is stretched to cover exactly the distance and the remaining turn is spread over it.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct VECTOR4;

enum STEP_TABLE : int32_t {
    STEP_TABLE_TURN_IN_PLACE,
    STEP_TABLE_WITH_BALL,
    STEP_TABLE_STANCE_NEAR,
    STEP_TABLE_STANCE_FAR,
    STEP_TABLE_UPRIGHT_NEAR,
    STEP_TABLE_UPRIGHT_FAR,
    STEP_TABLES,
};
enum : int32_t {
    STEP_ROWS_MAX = 7,
    STEP_SIDE_LEFT = 0,
    STEP_SIDE_RIGHT = 1,
};

// cm
constexpr float STEP_TURN_IN_PLACE_BELOW = 60.96f;
constexpr float STEP_STANCE_FAR_FROM = 128.016f;
constexpr float STEP_UPRIGHT_FAR_FROM = 231.648f;

// One row: the turn it makes (unsigned ANGLE16 magnitude) and its clips by name; 0 names no clip.
struct STEP_ROW {
    uint32_t angle;
    NAME_HASH clip[2];  // to the left, to the right
};

// The parameter block of the step move.
struct STEP_PARAMS {
    int32_t turnRate;  // ANGLE16 per second
    float stretchStart;  // clip seconds; +infinity when not stretching
    float stretchEnd;
    float stretchFactor;
};

extern const MOVE_DESCRIPTOR MoveDesc_Step;

// 1 when a step started; 0 when the move state is locked or no clip is needed.
int32_t Mvs_StartStepToPoint(COURT_ACTOR* actor, const VECTOR4* point, int32_t finalHeading);
// The row nearest to |diff| (an exact tie goes either way); its left clip for a negative diff.
const ANM_CLIP* Mvs_ChooseStepClip(int32_t table, int32_t diff);

// The step clips come from the moves' clip package; tests may set single clips (never on a row
// that names none).
int32_t Mvs_BindStepClips(NAME_HASH package);
void Mvs_SetStepClip(int32_t table, int32_t row, int32_t side, const ANM_CLIP* clip);
void Mvs_ClearStepClips();
int32_t Mvs_GetStepRowCount(int32_t table);
const STEP_ROW* Mvs_GetStepRow(int32_t table, int32_t row);

void Mvs_StepStartFunction(COURT_ACTOR* actor);
void Mvs_StepUpdateFunction(COURT_ACTOR* actor);
void Mvs_StepAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_StepEndFunction(COURT_ACTOR* actor, intptr_t incoming);
