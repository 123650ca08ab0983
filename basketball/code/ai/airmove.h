// Air moves: from a table of clips that each bring one hand to the ball at one moment (blocks,
// tips, rebounds, lunges, reaches), the chooser that picks the clip, its mirroring, playback rate
// and turn that put that hand where the ball (or a point) will be at that moment; the start that
// plays the choice with its hand targets and root assist, and the per-frame hand and root blend.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;

// Row flags.
enum : uint32_t {
    AIR_ROW_INDIRECT = 0x1,   // the clip words name clip sets (partner rows play the set on both)
    AIR_ROW_WINDOW = 0x2,     // has a take-off window (tokens 36, 40, 37)
    AIR_ROW_HAND_ONE = 0x4,   // the ball hand at the contact: joint 14
    AIR_ROW_HAND_TWO = 0x8,   // joint 20
    AIR_ROW_NO_WINDOW = 0x10, // no window even with the tokens
    AIR_ROW_HANDS = 0xC,
};

constexpr float AIR_NO_TIME = -3.4028235e38f;  // a window token that is absent
constexpr float AIR_BEST_START = 3.4028235e38f;

// One row of an air-move table. Everything from the contact point on is measured at start-up by
// AirMove_PrepareRow.
struct AIR_MOVE_ROW {
    const void* normal;    // ANM_CLIP, or with AIR_ROW_INDIRECT an ANM_CLIP_SET (clip 0 is the actor's)
    const void* mirrored;  // likewise; null: no mirrored version
    uint32_t flags;
    float minimumValue;   // the path chooser's caller value must reach it
    float contact[3];     // ball point at the contact time from the clip's start (cm, scale 1)
    float contactTime;    // -infinity when the clip has neither token
    int32_t contactAngle;  // ANGLE16 of (x, z)
    int32_t hasWindow;
    int32_t fromToken19;
    float window[3];  // tokens 36, 40, 37; AIR_NO_TIME when absent
    float inverseTime;  // 1 / (contact - t36) with a window, else 1 / contact (0 when not finite)
    float ramp;
    float rootTravel;  // cm between t36 and the contact
    int32_t lastUse;   // frame counter
};
static_assert(sizeof(AIR_MOVE_ROW) == 72);
static_assert(offsetof(AIR_MOVE_ROW, contact) == 16);
static_assert(offsetof(AIR_MOVE_ROW, contactTime) == 28);
static_assert(offsetof(AIR_MOVE_ROW, window) == 44);
static_assert(offsetof(AIR_MOVE_ROW, lastUse) == 68);

// The caller's limits.
struct AIR_MOVE_LIMITS {
    int32_t maxTurn;     // ANGLE16
    float fastest;       // playback-rate factors: the time ratio stays within [fastest, slowest]
    float slowest;
    float windowReach;   // horizontal reach speed with a window (cm per second of window)
    float lowScale;      // scales of the vertical window curves
    float highScale;
    float reachSpeed;    // horizontal reach without a window (cm per second of contact time)
    int32_t rawTargets;  // non-zero: both hand targets are the choice's offset as stored
};
static_assert(sizeof(AIR_MOVE_LIMITS) == 32);

// The selection block (kept in the move's parameter block).
struct AIR_MOVE_CHOICE {
    VECTOR4 target;
    VECTOR4 targetCopy;
    VECTOR4 offset;  // from the candidate's contact point to the target
    const AIR_MOVE_ROW* row;
    float ratio;         // contact time / time to contact: the playback rate
    float timeToContact;
    float bestError;
    float distance;      // horizontal, of the offset
    int32_t facing;      // ANGLE16: the actor's facing while the clip plays
    int32_t candidates;  // hits counted
    int32_t hitFound;
    int32_t mirrored;
    COURT_ACTOR* partner;
    float paired[2];  // the synchronized start's results (the partner's shift x, z)
    int32_t spare[4];
};
static_assert(sizeof(AIR_MOVE_CHOICE) == 28 * 4);
static_assert(offsetof(AIR_MOVE_CHOICE, row) == 12 * 4);
static_assert(offsetof(AIR_MOVE_CHOICE, bestError) == 15 * 4);
static_assert(offsetof(AIR_MOVE_CHOICE, partner) == 21 * 4);

// The hand record of a playing air move.
struct AIR_MOVE_HANDS {
    float left[3];   // joint 14's target
    float right[3];  // joint 20's target
    float rootOffset[2];  // per second (window) or over the clip (no window), x and z
    const AIR_MOVE_ROW* row;
    int32_t mirrored;
    int32_t hitFound;
    float progress;  // share of the plain root offset applied
};
static_assert(sizeof(AIR_MOVE_HANDS) == 12 * 4);

enum : int32_t {
    AIR_SAVE_SLOTS = 10,
    AIR_SIDE_BACK = 0,
};

constexpr float AIR_CLIP_BLEND = 0.2f;
constexpr float AIR_ROOT_ASSIST = 243.84f;
constexpr float AIR_RIM_MARGIN = 2.0f;
constexpr float AIR_HAND_BLEND = 0.3f;

// The row's computed fields from its clip; tokenType stands in for token 19 when that is missing.
void AirMove_PrepareRow(AIR_MOVE_ROW* row, int32_t tokenType);
const ANM_CLIP* AirMove_RowClip(const AIR_MOVE_ROW* row, int32_t mirrored);

// The choosers leave choice->row null when nothing fits; each returns the table end. Rows with
// (flags & mask) == required and unused for more than cooldown frames are tried; keep leaves the
// chosen row's last-use frame alone.
const AIR_MOVE_ROW* AirMove_SelectForBall(AIR_MOVE_CHOICE* choice, AIR_MOVE_ROW* table, int32_t count,
                                          int32_t sideIndex, COURT_ACTOR* actor, const BALL_RECORD* ball,
                                          float elapsed, float longestWait, const AIR_MOVE_LIMITS* limits,
                                          uint32_t mask, uint32_t required, int32_t cooldownFrames, int32_t keep);
const AIR_MOVE_ROW* AirMove_SelectForBallPath(AIR_MOVE_CHOICE* choice, COURT_ACTOR* actor, const BALL_RECORD* ball,
                                              const AIR_MOVE_LIMITS* limits, AIR_MOVE_ROW* table, int32_t count,
                                              uint32_t mask, uint32_t required, float value, int32_t cooldownFrames,
                                              int32_t keep);
const AIR_MOVE_ROW* AirMove_SelectForPoint(AIR_MOVE_CHOICE* choice, AIR_MOVE_ROW* table, int32_t count,
                                           COURT_ACTOR* actor, const VECTOR4* point, float time,
                                           const AIR_MOVE_LIMITS* limits, uint32_t mask, uint32_t required,
                                           int32_t normalAllowed, int32_t mirroredAllowed);

// The pieces of the choosers, for the callers that build their own.
// Where and when the ball meets the row's contact height; returns 1 (0 for an unusable row).
int32_t AirMove_PredictTarget(COURT_ACTOR* actor, const AIR_MOVE_ROW* row, const BALL_RECORD* ball, float elapsed,
                              float longestWait, const AIR_MOVE_LIMITS* limits, VECTOR4* point, float* time);
int32_t AirMove_PredictOnPath(COURT_ACTOR* actor, const AIR_MOVE_ROW* row, const BALL_RECORD* ball,
                              const AIR_MOVE_LIMITS* limits, VECTOR4* point, float* time);
// A target above the rim too close to the offence basket is moved out to the rim's clear distance.
void AirMove_ApplyRimRule(const BALL_RECORD* ball, VECTOR4* point);
void AirMove_TryVersion(int32_t baseTurn, int32_t toTarget, AIR_MOVE_CHOICE* choice, const AIR_MOVE_ROW* row,
                        const AIR_MOVE_LIMITS* limits, COURT_ACTOR* actor, const VECTOR4* target, float time,
                        int32_t mirrored);
// 1 when the offset counts as a hit; the choice keeps the hit or the smallest miss.
int32_t AirMove_Judge(const VECTOR4* offset, AIR_MOVE_CHOICE* choice, const AIR_MOVE_ROW* row,
                      const AIR_MOVE_LIMITS* limits, float time, float ratio, int32_t* keep);
void AirMove_ClearChoice(AIR_MOVE_CHOICE* choice);

// Plays the choice and locks the move; 0 when the choice has no row or clip.
int32_t AirMove_Start(AIR_MOVE_HANDS* hands, COURT_ACTOR* actor, AIR_MOVE_CHOICE* choice,
                      const AIR_MOVE_LIMITS* limits);
// Once a frame while the clip plays. The weight of the hands at a clip time (0 to 1).
void AirMove_UpdateHands(COURT_ACTOR* actor, AIR_MOVE_HANDS* hands, int32_t limbState);
float AirMove_HandWeight(float contactTime, float clipTime);

// A selection kept across a move change, one slot a player.
void AirMove_SaveSelection(COURT_ACTOR* actor, const AIR_MOVE_CHOICE* choice, int32_t key);
int32_t AirMove_RestoreSelection(AIR_MOVE_CHOICE* choice, COURT_ACTOR* actor, int32_t key);
void AirMove_ResetSlots();

// 0 within +-inner of straight back, 1 or 2 within +-outer, 3 or 4 beyond.
int32_t AirMove_ClassifySide(COURT_ACTOR* actor, const VECTOR4* vector, int32_t inner, int32_t outer,
                             int32_t useMotionHeading);
int32_t AirMove_SideIndex(int32_t code);

// Hand masks of a row's version.
uint32_t AirMove_HandBits(const AIR_MOVE_ROW* row, int32_t mirrored, uint32_t a, uint32_t b);
uint32_t AirMove_HandMaskA(const AIR_MOVE_ROW* row, int32_t mirrored);
uint32_t AirMove_HandMaskB(const AIR_MOVE_ROW* row, int32_t mirrored);
// The row's hand flags for the version (exchanged for the mirrored one).
uint32_t AirMove_VersionHands(const AIR_MOVE_ROW* row, int32_t mirrored);
