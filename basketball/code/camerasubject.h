// Camera subjects by code: the small integers camera stages and director conditions name what a
// camera looks at or follows by. Codes 3 to 13 and 103 are points on and around the court, codes
// 14 to 123 one court actor found afresh each time (a coach, a player by line-up slot, rating or
// latest event, a referee, the mascot, a special event's shooter). Every other code gives null,
// and a point code leaves the point untouched. Nothing here changes what it reads.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    CAMERA_CODE_BALL = 3,
    CAMERA_CODE_BALL_HALF = 4,
    CAMERA_CODE_CHEERLEADER_CENTRE = 103,
    CAMERA_CODE_LAST = 123,
};

// context: the calling stage's record (codes 70 and 71 read the actor it holds).
COURT_ACTOR* CameraSubject_GetActor(const void* context, int32_t code);
// 1 when the point was written.
int32_t CameraSubject_GetPoint(const void* context, int32_t code, float* point);
// Only the ball moves; every other code gives zero.
void CameraSubject_GetPointVelocity(const void* context, int32_t code, float* velocity);
COURT_ACTOR* CameraSubject_GetHighestRated(TEAM_AI_RECORD* side, int32_t onCourtOnly);
COURT_ACTOR* CameraSubject_GetRandomRated(TEAM_AI_RECORD* side, int32_t onCourtOnly, float minRating);
COURT_ACTOR* CameraSubject_GetPartner(COURT_ACTOR* actor, int32_t which);
COURT_ACTOR* CameraSubject_FindByPlayerId(int32_t playerId);
