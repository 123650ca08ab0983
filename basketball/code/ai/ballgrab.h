// Ball grab moves: a player going for a ball nobody holds plays one clip of the grab table, chosen
// and timed so that his hands meet the ball where its flight will be; the root drifts toward the
// meeting point, the hands reach for it near the catch, and the ball is his when his hand is close
// enough at the clip's end. Once a frame the nearer candidate of each side goes for a taken ball.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    GRAB_TABLE_ROWS = 74,
    GRAB_STRIDE_ENTRIES = 20,
    GRAB_MOVE_KIND = 0x1C,
};

// Row flags.
enum : uint32_t {
    GRAB_ROW_INDIRECT = 0x1,        // the clip record's second field is the clip
    GRAB_ROW_STRIDE = 0x2,          // starts in the grabber's stride phase
    GRAB_ROW_DROPPED_ONLY = 0x4,    // in live play only for a dropped ball
    GRAB_ROW_KNOCKED_ONLY = 0x8,    // only for a ball knocked loose
    GRAB_ROW_RACK = 0x10,           // the special mode's shooter takes a ball from the rack
    GRAB_ROW_INSIDE = 0x40,         // the meeting point 182.88 cm inside the court
    GRAB_ROW_WIDE = 0x2000,         // a wide row of choice mode 2
    GRAB_ROW_SIDE_LOW = 0x50080,    // the paired side bits, swapped when mirrored
    GRAB_ROW_SIDE_HIGH = 0xA0100,
};

// Move flag of a grabbing player.
constexpr uint64_t MOVE_FLAG_GRABBING = 0x20000;

constexpr float GRAB_MAX_HEIGHT = 274.32f;  // times the grabber's scale
constexpr float GRAB_CLOSE = 97.536f;
constexpr float GRAB_HAND_REACH = 41.148f;  // the hand this close to the ball at the end takes it
constexpr float GRAB_NO_TOKEN = 3.4028235e38f;

// A row names its clips directly, or (GRAB_ROW_INDIRECT) by a clip record whose second word, its
// first participant's clip, is the clip. Read them through Mvs_GetGrabRowClip.
struct GRAB_CLIP_ENTRY {
    union {
        const ANM_CLIP* clip;
        const ANM_CLIP_SET* clipSet;
    };
    union {
        const ANM_CLIP* mirror;  // or null
        const ANM_CLIP_SET* mirrorSet;
    };
    uint32_t flags;
    // Measured by Mvs_InitGrabTable.
    float catchTime;  // token 19; GRAB_NO_TOKEN without
    VECTOR4 handPoint;  // the ball point of both hands at the catch, clip frame; y the catch height
    float jumpStart;    // tokens 36 and 37; GRAB_NO_TOKEN without
    float jumpEnd;
    int32_t jumpHeading;  // of the root change between them
    float stride[2][GRAB_STRIDE_ENTRIES];  // plain and mirror clip, every 0.05 s (stride rows)
};

struct GRAB_CHOICE_PARAMS {
    const GRAB_CLIP_ENTRY* table;
    int32_t count;
    int32_t mode;  // 0 a free ball, 1 the instance flags test, 2 wide rows inside |x| 714.44
    uint32_t requiredMask;
    uint32_t requiredFlags;
    float rate;
};

struct GRAB_CHOICE {
    int32_t row;
    int32_t mirrored;
    float startTime;    // clip seconds
    VECTOR4 startPoint;  // where the grabber must stand at the start
    VECTOR4 ballPoint;   // where the ball will be at the catch
    float catchHeight;
    int32_t headingTurn;  // ANGLE16 from his facing
    float rate;
};

// The grab's parameter block.
struct BALL_GRAB_PARAMS {
    const ANM_CLIP* clip;
    uint32_t rowFlags;  // the row's (mirrored) flags and the catch's ball-hand class
    int32_t heading;    // ANGLE16
    float startTime;
    float catchTime;  // clip seconds
    int32_t forced;
    VECTOR4 ballPoint;
    float rate;
    float dx, dz, progress, from, to;  // the root offset window over the clip (from the start to the catch)
    BALL_RECORD* ball;
    int32_t caught;
};

enum : uint32_t {
    GRAB_HAND_CLASS_MASK = 0xC0000,
    GRAB_HAND_CLASS_ONE = 0x40000,
    GRAB_HAND_CLASS_TWO = 0x80000,
    GRAB_HAND_CLASS_BOTH = 0xC0000,
};

// The loose-ball scramble as the gameplay core keeps it: the mode (1 while a scramble runs), its
// designated player and when it last changed, and each side's candidate for a free ball.
struct SCRAMBLE_STATE {
    int32_t mode;
    COURT_ACTOR* player;
    float changeTime;
    COURT_ACTOR* candidates[2];
};

extern const MOVE_DESCRIPTOR MOVE_BALL_GRAB;

int32_t Mvs_StartBallGrab(COURT_ACTOR* actor, BALL_RECORD* ball, int32_t forced);
int32_t Mvs_ShouldGoForBall(BALL_RECORD* ball, COURT_ACTOR* actor);
// 0 refused by the reach of the instance's crouch and stance flags.
int32_t Mvs_IsWithinGrabReach(const COURT_ACTOR* actor, float distance);
int32_t Mvs_ChooseGrabClip(COURT_ACTOR* actor, BALL_RECORD* ball, const GRAB_CHOICE_PARAMS* params, GRAB_CHOICE* out);
// Candidate clip start times (seconds into the clip at its rate), latest first; returns the count
// (1 to 5).
int32_t Mvs_GetGrabTimes(const GRAB_CLIP_ENTRY* row, const BALL_RECORD* ball, float rate, float catchHeight,
                         float out[5]);
void Mvs_UpdateTakenBall();
void Mvs_InitGrabTable();
const ANM_CLIP* Mvs_GetGrabClip(int32_t row, int32_t mirrored);
// Every clip name the grab table binds directly (rows naming a clip record are left out), with
// its row and mirror flag: the clip package's writer shapes them.
typedef void (*GRAB_CLIP_VISITOR)(void* user, const char* name, int32_t row, int32_t mirrored);
void Mvs_ForEachGrabClip(GRAB_CLIP_VISITOR visit, void* user);
// The clip a row plays, plain or mirrored, through its clip record for indirect rows; null when none.
const ANM_CLIP* Mvs_GetGrabRowClip(const GRAB_CLIP_ENTRY* row, int32_t mirrored);
const GRAB_CLIP_ENTRY* Mvs_GetGrabTable();
// The table's clips by their names in the package (rows whose clip is not found stay empty and
// are never chosen), then measured; tests set a row's clips directly.
void Mvs_BindGrabClips(uint32_t package);
void Mvs_SetGrabClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror);
// An indirect row's clip records (ignored for a row that names its clips directly).
void Mvs_SetGrabClipSet(int32_t row, const ANM_CLIP_SET* set, const ANM_CLIP_SET* mirror);
int32_t Mvs_GetScrambleMode();
COURT_ACTOR* Mvs_GetScramblePlayer();
SCRAMBLE_STATE* Mvs_GetScrambleState();
void Mvs_DropGrab(COURT_ACTOR* actor);
// The end-of-clip catch: 1 when the grabber got the ball.
int32_t Mvs_TryGrabAtEnd(COURT_ACTOR* actor);

void Mvs_BallGrabUpdateFunction(COURT_ACTOR* actor);
void Mvs_BallGrabAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_BallGrabEndFunction(COURT_ACTOR* actor, intptr_t incoming);
