// The two baskets of an indoor game: backboard, glass, rim and the rim's reflection in the glass,
// the net, the shot-clock units with their digits and expiry lights, the rim reaction when a
// player pulls on or slams the rim, the fade to glass when the camera stands behind a board, and
// the per-frame replay record. Basket 0 is the one at negative z (attack direction -1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/content/spring.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct MATERIAL;

// The scene draw's three basket passes.
enum : int32_t {
    BASKETPASS_REFLECTION = 0,
    BASKETPASS_BEFORE_PLAYERS = 1,
    BASKETPASS_AFTER_PLAYERS = 2,
};

// Rim reaction kinds and states.
enum : int32_t {
    BASKET_RIM_SHORT_PULL = 3,
    BASKET_RIM_LONG_PULL = 4,
    BASKET_RIM_RELEASE = 5,
    BASKET_STATE_IDLE = 0,
    BASKET_STATE_SHORT = 1,
    BASKET_STATE_LONG = 2,
};

enum : int32_t { BASKET_DIGIT_CELLS = 7, BASKET_BONES = 4, BASKET_MODELS = 4, BASKET_BLANK_GLYPH = 10 };

// Asset names the module binds.
inline constexpr NAME_HASH BASKET_SCENE_PACKAGE = 0xD941FA55u;
inline constexpr NAME_HASH BASKET_SCENE_NAME = 0xDCFB21EFu;
inline constexpr NAME_HASH BASKET_MODEL_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH BASKET_CLOTH_TYPE = 0xE1124F13u;
inline constexpr NAME_HASH BASKET_NET_PACKAGE = 0x3DF16510u;  // "GAMEDATA"
inline constexpr NAME_HASH BASKET_MODEL_HASHES[2][BASKET_MODELS] = {
    {0x569EE803u, 0x6AA7813Du, 0xF55630CFu, 0x503E55F7u},
    {0x2F4250A7u, 0x137B3999u, 0x24948B86u, 0x81FCEEBEu},
};
inline constexpr NAME_HASH BASKET_NET_NAMES[2] = {0x03AFCAA3u, 0xD42664A2u};
inline constexpr NAME_HASH BASKET_PASS_GROUPS[5] = {0x0u /* "Default" */, 0xFB878471u, 0x8738A583u, 0x7F921A62u, 0x5B687FBDu};
inline constexpr NAME_HASH BASKET_FADE_PARAM = 0x8C4054FAu;
inline constexpr NAME_HASH BASKET_DIGIT_PARAM = 0xEB42E56Eu;
inline constexpr NAME_HASH BASKET_DIGIT_CELLS_TABLE[BASKET_DIGIT_CELLS][2] = {
    {0xF30716D0u, 0x640DE802u}, {0x6A0E476Au, 0xFD04B9B8u}, {0x1D0977FCu, 0x8A03892Eu}, {0x836DE25Fu, 0x14671C8Du},
    {0xF46AD2C9u, 0x63602C1Bu}, {0x6D638373u, 0xFA697DA1u}, {0x3ED9DAAAu, 0x14A80B02u},
};
// Shot-clock light of basket 0 ("glow") and 1, period-end light of basket 0 and 1.
inline constexpr NAME_HASH BASKET_LIGHT_HASHES[4] = {0x0u /* "glow" */, 0xF0A3464Au, 0xA850CF94u, 0x7077959Fu};
inline NAME_HASH Basket_PassGroupHash(int32_t index)
{
    return index > 0 && index < 5 ? BASKET_PASS_GROUPS[index] : Hash_Narrow("Default");
}
inline NAME_HASH Basket_LightHash(int32_t index)
{
    if (index == 0) return Hash_Narrow("glow");
    return index > 0 && index < 4 ? BASKET_LIGHT_HASHES[index] : 0u;
}

inline constexpr float BASKET_INSIDE_X = 775.4f;
inline constexpr float BASKET_BOARD_Z = 1310.64f;
inline constexpr float BASKET_RIM_HEIGHT = 304.165f;
inline constexpr float BASKET_RIM_Z = 1272.54f;
inline constexpr float BASKET_BALL_RADIUS = 11.811f;
inline constexpr uint16_t BASKET_STREAM_ID = 0x6B42;

struct BASKET_SLOT {
    int32_t bound;
    int32_t hasNet;
    SCENE_NODE* models[BASKET_MODELS];
    MODEL_INSTANCE* netModel;
    void* netCloth;
    int32_t reactionState;
    ANGLE_SPRING tilt;
    ANGLE_SPRING bend;
    int32_t tiltTarget;
    int32_t bendCap;
    float reactionTime;
    float fade;
    MATRIX4* boneMatrices;
    MATRIX4* savedMatrices[BASKET_MODELS];  // each model's own array, given back at shutdown
    alignas(16) MATRIX4 mirrored[BASKET_BONES];
};

struct BASKET_REPLAY_RECORD {
    float shotClock;
    float gameClock;
    int32_t shotLight;
    int32_t periodLight;
    float ballX[2];
    float ballY[2];
    float ballZ[2];
    float colliderScale[2];
    int32_t tilt[2];
    int32_t bend[2];
    float sceneTime;
};
static_assert(sizeof(BASKET_REPLAY_RECORD) == 68);
static_assert(offsetof(BASKET_REPLAY_RECORD, tilt) == 48);
static_assert(offsetof(BASKET_REPLAY_RECORD, sceneTime) == 64);

struct BASKET_STATE {
    int32_t loaded;
    BASKET_SLOT slots[2];
    MODEL_INSTANCE* scene;
    MATERIAL* digitEntries[2 * BASKET_DIGIT_CELLS];
    float digits[BASKET_DIGIT_CELLS][4];
    MATERIAL* lights[4];
    float shotLightTimer;
    float periodLightTimer;
    int32_t netReset;
    float netStep;
    int32_t playbackSeen;
    float previousPlaybackTime;
    float sceneTime;
    VECTOR4 lastBall[2];
    float lastScale[2];
    int32_t lastBallId[2];
    int32_t linked;
    int32_t shotLightOn, periodLightOn;
};

int32_t Basket_Init(int32_t menuMode);
void Basket_Shutdown(int32_t menuMode);
void Basket_Update(int32_t menuMode, float dt);
void Basket_DrawModule(int32_t pass, int32_t replay = 0);
// side -1 selects basket 0, anything else basket 1. 0 when refused.
int32_t Basket_StartRimShake(int32_t kind, int32_t side, COURT_ACTOR* player, float position);
int32_t Basket_GetReactionState(int32_t side);
// basket 0 for 0, else basket 1: the rim centre's frame (a static matrix).
const MATRIX4* Basket_GetRimMatrix(int32_t basket);
void Basket_GetRimCentre(MATRIX4* out, int32_t basket, int32_t mirrored);
void Basket_RequestNetReset();
void Basket_LightShotClock(int32_t on);
void Basket_LightEndOfPeriod(int32_t on);
void Basket_PlayReplayFrame(const BASKET_REPLAY_RECORD* first, const BASKET_REPLAY_RECORD* second, float t);

// The digit cells for a shot clock and a game clock: each cell's glyph (0-9, or the blank 10) and
// whether cell 6 shows the colon (1) or the decimal point (0).
struct BASKET_DIGITS {
    int32_t glyph[BASKET_DIGIT_CELLS - 1];
    int32_t colon;
};
BASKET_DIGITS ShotClock_ComputeDigits(float shot, float game);
void ShotClock_SetDigits(float shot, float game);
// The eye's relation to the boards: 1 inside the court's width; behind[b] when behind basket b.
void Basket_ClassifyEye(const VECTOR4* eye, int32_t* inside, int32_t behind[2]);

const BASKET_STATE* Basket_GetState();
