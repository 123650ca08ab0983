// The court's small sounds: footsteps, shoe squeaks, grunts, catches, bounces, rim and net hits,
// the whistle and the horns, each a named cue that follows the actor or the ball it belongs to,
// with soft and hard variants by impact speed and three limiters (ten footsteps at once, a gap
// between grunts and between timed catches). It also tells the volume groups where the listener
// stands and which way he faces.
#pragma once

#include <cstdint>

#include "common/code/content/cue.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    ANIMSOUND_MAX_FOOTSTEPS = 10,
    ANIMSOUND_FIRST_TOKEN = 144,
    ANIMSOUND_LAST_TOKEN = 161,
};

struct ANIMSOUND_STATE {
    int32_t footsteps;  // footstep cues playing
    float gruntTimer;   // seconds since the last grunt
    float catchTimer;   // seconds since the last timed catch
};

void AnimSound_Reset();
void AnimSound_Update(float dt);
const ANIMSOUND_STATE* AnimSound_GetState();

// ---- Playing ----
void AnimSound_PlayOnActor(const char16_t* name, COURT_ACTOR* actor, float parameter);
void AnimSound_PlayOnObject(const char16_t* name, BALL_RECORD* ball, float parameter);
void AnimSound_PlayGlobal(const char16_t* name);
void AnimSound_PlayFootstep(const char16_t* name, COURT_ACTOR* actor);
void AnimSound_PlayGrunt(COURT_ACTOR* actor, const char16_t* name, float parameter);
void AnimSound_GetObjectPosition(const BALL_RECORD* ball, VECTOR4* out);
void AnimSound_PlayOnActorWithCallback(const char16_t* name, COURT_ACTOR* actor, CUE_DONE_CALLBACK callback, void* argument);

// ---- The listener the audio places the court's sounds around ----
// 1 the game's mix (also a saved replay), 2 a presentation's (the opening intro after its first
// moments, a highlight reel), 3 the warm-up's.
int32_t AnimSound_GetListenerMode();
void AnimSound_GetListenerPosition(VECTOR4* out);
int32_t AnimSound_GetListenerHeading();

// ---- Triggers ----
void AnimSound_SubHorn();
// The end of regulation time: the arena has one horn for periods and substitutions.
void AnimSound_PeriodHorn();
void AnimSound_PlayerFall(COURT_ACTOR* actor);
void AnimSound_PlayerFallGrunt(COURT_ACTOR* actor);
void AnimSound_CollisionHard(COURT_ACTOR* actor);
void AnimSound_CollisionSoft(COURT_ACTOR* actor);
void AnimSound_GruntEffort(COURT_ACTOR* actor);
void AnimSound_HandSlap(COURT_ACTOR* actor);
void AnimSound_SwatBall(BALL_RECORD* ball);
void AnimSound_StealBall(COURT_ACTOR* actor);
void AnimSound_HandRebound(COURT_ACTOR* actor);
void AnimSound_RimGrab(COURT_ACTOR* actor);
void AnimSound_RimRelease(COURT_ACTOR* actor);
void AnimSound_BallBounce(BALL_RECORD* ball);
void AnimSound_CollisionGruntChance(COURT_ACTOR* actor);
void AnimSound_Steal(COURT_ACTOR* actor, int32_t stealFlag);
void AnimSound_Pass(COURT_ACTOR* passer, BALL_RECORD* ball, const VECTOR4* target);
void AnimSound_CatchTimed(BALL_RECORD* ball);
void AnimSound_DunkComplete(COURT_ACTOR* actor);
void AnimSound_GruntOvertop(COURT_ACTOR* actor);
void AnimSound_GruntEffort2(COURT_ACTOR* actor);
void AnimSound_GruntEffortChance(COURT_ACTOR* actor);
void AnimSound_GruntExert(COURT_ACTOR* actor);
void AnimSound_Catch(BALL_RECORD* ball);
void AnimSound_Whistle();
void AnimSound_ShotClockHorn();
void AnimSound_ShotClockTick();
void AnimSound_ShotClockTickAny();
void AnimSound_ShoeSqueak(COURT_ACTOR* actor, float stop, float spin, float cut);
void AnimSound_CatchBySpeed(BALL_RECORD* ball);
void AnimSound_FallWithSqueak(COURT_ACTOR* actor);
void AnimSound_Shoot(COURT_ACTOR* shooter, BALL_RECORD* ball);
void AnimSound_HitRim(BALL_RECORD* ball);
void AnimSound_InNet(BALL_RECORD* ball);
void AnimSound_HitBackboard(BALL_RECORD* ball);
void AnimSound_OnToken(COURT_ACTOR* actor, int32_t tokenType);
// The cue name of an animation token (null for a token that plays none or one with a rule).
const char16_t* AnimSound_GetTokenCue(int32_t tokenType);

// Fills the kit's listener mode slot.
void AnimSound_InstallQueries();
