// The computer offence's decisions: every computer attacker asks many times a second whether to
// act now and how. Options are scored (a pass to each teammate, a shot, a drive) with the shot,
// pass and lane values and the side's late-game strategy mode, and the best is compared with
// rating-driven thresholds. A decision that acts replaces the player's behaviours and answers 1;
// the calling update then returns "rerun". Beside them: the drive value and drive urgency that
// the drive decision compares, and the two-for-one clock window.
#pragma once

#include <cstdint>

#include "basketball/code/ai/shotchance.h"

struct COURT_ACTOR;
struct VECTOR4;

// The decision context is the shot-value query: possession time left (at most 18 s in the
// transition state), the side's shot urgency, the three-only flag (strategy mode 4), the caller's
// argument, and the openness the shot value writes back.
typedef SHOT_VALUE_QUERY OFF_CONTEXT;

enum : int32_t {
    OFF_DRIVE_LANE = 0,   // from the spot run and the isolation
    OFF_DRIVE_FIRST = 1,  // the holder's own drive decision
    OFF_DRIVE_FREE = 2,   // only whether the lane is free
};

// ---- Values ----
float Off_DriveValue(const OFF_CONTEXT* context, COURT_ACTOR* player, float scale, float floor);
float Off_DriveUrgency(COURT_ACTOR* player);
// Game clock 28 to 35 s, and before the fourth period or the offence not ahead.
int32_t Off_IsTwoForOneWindow();
float Off_ShotUrgency(COURT_ACTOR* player);
void Off_InitDecisionContext(OFF_CONTEXT* out, COURT_ACTOR* player, int32_t arg);
// The openness of a lane from start to end (1 free); every other on-court player takes off a
// penalty by his detour from the segment, teammates weighted.
float Off_PassLaneValue(const VECTOR4* end, COURT_ACTOR* actor, const VECTOR4* start, float length, float weight,
                        int32_t ignoreFallen);
// How open the player stands towards the basket he attacks, 0 (covered) to 1 (free): by the nearest
// opponent within 60 degrees of his line to it, covered from 91.44 cm in, free from 365.76 cm out.
float Bhv_GetOpennessToBasket(COURT_ACTOR* player);
float Off_LaneValueShort(COURT_ACTOR* player, const VECTOR4* end, int32_t ignoreFallen);
float Off_ProjectOnBasketLine(COURT_ACTOR* player, COURT_ACTOR* other);
float Off_TableValue(int32_t index);
float Off_DriveLaneValue(COURT_ACTOR* player, int32_t kind);
int32_t Off_DriveFirstRoll(COURT_ACTOR* player);
// The pass value of a receiver for a passer, 0..1 (0 for no pass). result, when given, is
// AI_PASS_RESULT_WORDS words: the target kind (0), the pass type (1 normal), the catch point (the
// receiver's floor position, four floats) and the flags (2: a clean lane).
enum : int32_t {
    AI_PASS_RESULT_KIND = 3,
    AI_PASS_RESULT_TYPE = 5,
    AI_PASS_RESULT_CATCH = 8,  // x, y, z, w as floats
    AI_PASS_RESULT_FLAGS = 36,
    AI_PASS_RESULT_WORDS = 40,
};
float AI_GetPassValue(int32_t* result, COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t options);
// The passer's threshold for a pass value: his rating slot 9 through 40, 75, 90 -> 0.4, 0.75, 0.95.
float Off_PassCurve(COURT_ACTOR* passer);

// ---- Decisions (each 1 when it started an action) ----
int32_t Off_CanDecide(COURT_ACTOR* player);
int32_t Off_DecideAction(COURT_ACTOR* player, int32_t arg);
int32_t Off_DecideWithBall(COURT_ACTOR* player, int32_t arg);
int32_t Off_DecideWithoutBall(COURT_ACTOR* player);
// Whether the player may flash to the post for a pass from the holder.
int32_t Off_CanEnterPost(COURT_ACTOR* player, COURT_ACTOR* holder);
int32_t Off_TryDrive(COURT_ACTOR* player, int32_t kind);
// The drive taken: a total of 0.75 or more isolates, less plays a dribble-move sequence.
int32_t Off_StartDrive(COURT_ACTOR* player, float total);
int32_t Off_TryShootOrPass(COURT_ACTOR* player, int32_t passOnly, float bonus, int32_t arg);
int32_t Off_TryPassToCutter(COURT_ACTOR* holder, int32_t restrict);
int32_t Off_TryPassTo(COURT_ACTOR* passer, COURT_ACTOR* receiver, float minimum);
int32_t Off_TryBackcourtPass(COURT_ACTOR* holder);
int32_t Off_TryEscapePass(COURT_ACTOR* holder);
int32_t Off_TryCut(COURT_ACTOR* player);
// The post value of a player against his post-up opponent, matched defender or nearest opponent
// (-1 without one or out of post range); the late-clock post-up or pass into the post.
float Off_PostTargetValue(COURT_ACTOR* player);
int32_t Off_TryLateClockPass(COURT_ACTOR* holder);
int32_t Off_IsShotGoodNow(COURT_ACTOR* player, float distance);
COURT_ACTOR* Off_FindDoubleTeamTarget(COURT_ACTOR* player);
