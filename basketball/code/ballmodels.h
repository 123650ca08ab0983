// The balls as drawn: the two ball kinds' models, the frame's list of balls to draw (filled by the
// gameplay, replay and menu draws, emptied by the backboard pass), their draw in the scene's ball
// pass and their mirror image in the glass of the board each faces.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;
struct SCENE_NODE;

enum : int32_t {
    BALL_KIND_LEAGUE = 0,
    BALL_KIND_CLASSIC = 1,
    BALL_KINDS = 2,
    BALL_INLINE_RECORDS = 10,
    BALL_OVERFLOW_RECORDS = 105,
};

inline constexpr const char* BALL_KIND_PACKAGES[BALL_KINDS] = {"BALL", "RETROBALL"};
inline constexpr const char* BALL_MODEL_NAME = "ball";
inline constexpr const char* BALL_NODE_NAME = "Ball";
inline constexpr NAME_HASH BALL_NODE_RESOURCE = 0x71208CCFu;
inline constexpr NAME_HASH BALL_MODEL_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH BALL_PASS_REFLECTION = 0x7F921A62u;  // the floor-reflection view
inline constexpr NAME_HASH BALL_PASS_MAIN = 0x98AEEBC1u;
inline constexpr NAME_HASH BALL_PASS_BACKBOARD = 0xA386BDD9u;
inline constexpr NAME_HASH BALL_TWEAK_SET = 0x677BFD7Du;
inline constexpr int32_t BALL_TWEAK_PRIORITY = 5;
inline constexpr float BALL_BOARD_Z = 1310.64f;

struct BALL_KIND {
    MODEL_INSTANCE* scene;
    SCENE_NODE* model;
    SCENE_NODE* modelCopy;
    SCENE_NODE* nodeData;
    int32_t materialsDirty;
};

struct BALL_DRAW_RECORD {
    MATRIX4 matrix;
    int32_t kind;
};
static_assert(sizeof(BALL_DRAW_RECORD) == 68);

struct BALL_MODELS_STATE {
    BALL_KIND kinds[BALL_KINDS];
    BALL_DRAW_RECORD records[BALL_INLINE_RECORDS];
    int32_t count;
    BALL_DRAW_RECORD* overflow;  // only in the modes that draw racks of balls
    int32_t overflowCount;
    uint32_t dropped;  // records refused for want of room since the last init
    int32_t frame;     // the frame the records are for
    uint32_t drawn;    // balls and mirror images drawn since the last init
};

void Ball_Init();
void Ball_Shutdown();
// 1 when stored; 0 for a null matrix, a kind other than 0 and 1, or no room left.
int32_t Ball_AddDrawRecord(const MATRIX4* matrix, int32_t kind);
void Ball_DrawModule();
void Ball_DrawBasketReflection();
void Ball_ClearDrawList();
void Ball_RegisterTweakables();
// Whether a ball at z is seen in its board's glass from an eye at eyeZ, and its mirror matrix.
int32_t Ball_IsReflected(float z, float eyeZ);
void Ball_MirrorMatrix(MATRIX4* out, const MATRIX4* in);

const BALL_MODELS_STATE* Ball_GetModelsState();
