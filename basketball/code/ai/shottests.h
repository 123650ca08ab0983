// Questions about a player's shot that behaviours, team play, events and other moves ask every
// frame: is he shooting, in which shooting move, on the move, the shot's request and finish bits,
// the drive range; and the last shot's shooter and time.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The actor runs the jumper, the jump-shot fake, the shot start, the dunk (shot-continue), the
// prepared shot or any move of kind 0x06.
int32_t Mvs_IsShooting(COURT_ACTOR* actor);
// The move holds the actor's head (a shot or an emotion move): the look-at machine leaves it alone.
int32_t Mvs_IsHeadLocked(COURT_ACTOR* actor);
// The previous move was the jumper, the fake, the shot start or the dunk, or the actor released
// the last shot less than 2 s ago.
int32_t Mvs_WasShooting(COURT_ACTOR* actor);
int32_t Mvs_IsInDunkMove(COURT_ACTOR* actor);
int32_t Mvs_IsInPreparedShot(COURT_ACTOR* actor);  // current move of kind 0x06
float Mvs_GetLastShotTime();
COURT_ACTOR* Mvs_GetLastShooter();
// Notes the shooter and the time of a release.
void Mvs_NoteShotReleased(COURT_ACTOR* actor);
// A new game forgets the last release: its clock starts again and its actors reuse the old ones'
// records, so a release kept from before would read as one just made.
void Mvs_ResetShotTests();
// A shooter whistled before his release: the ball he still holds is no shot any more, so the
// release that follows scores nothing. 1 when a shot was cancelled.
int32_t Mvs_CancelShot(COURT_ACTOR* actor);

int32_t Mvs_IsInJumper(const COURT_ACTOR* actor);
int32_t Mvs_IsInJumpshotFake(const COURT_ACTOR* actor);
int32_t Mvs_IsPostShot(COURT_ACTOR* actor);  // 0 for null
int32_t Mvs_IsFakeable(COURT_ACTOR* actor);
int32_t Mvs_GetShotRequest(COURT_ACTOR* actor, int32_t* code);
// The shot class of the shot-start, shot-continue, jumper or prepared-shot move; 0 in any other.
int32_t Mvs_GetShotClass(COURT_ACTOR* actor);
int32_t Mvs_IsKind06OrChannelShot(COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag1(const COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag2(const COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag4(const COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag8(const COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag10(const COURT_ACTOR* actor);
int32_t Anm_IsChannelFlag800(const COURT_ACTOR* actor);
int32_t Mvs_IsChannelFlag4Or2Held(COURT_ACTOR* actor);  // 0 for null
int32_t Mvs_IsAirborneFinish(COURT_ACTOR* actor);
int32_t Mvs_IsShootingOnTheMove(COURT_ACTOR* actor);
float Mvs_GetDriveRange(const COURT_ACTOR* actor);  // cm
int32_t Mvs_CountDefendersCloserToBasket(COURT_ACTOR* actor);
// A foul on the shooter: his shot quality takes the response of his rating slot 32.
void Mvs_ApplyFoulQuality(COURT_ACTOR* actor);
// The release quality the running shot holds (1: none pending; also outside a shot), and its
// setter (no effect outside a shot).
float Mvs_GetShotQuality(COURT_ACTOR* actor);
void Mvs_SetShotQuality(COURT_ACTOR* actor, float quality);
// How far the running shot's clip has played, 0..1: 1 with a shot clip, 0 (progress 0) without.
int32_t Mvs_GetShotProgress(COURT_ACTOR* actor, float* progress);
// A shot is under way: the game ball is a shot in flight or a player on the court is shooting.
int32_t Mvs_IsShotUnderWay();
// In the free throws any controller may pause between throws, not while a throw is under way.
int32_t Mvs_FreeThrowAllowsPause();
// A pass thrown now would leave a move that risks it: out of a shot.
int32_t Mvs_IsPassRiskMove(COURT_ACTOR* actor);

// The pass requests of the control record: 1-16, 84 and 87.
int32_t Mvs_IsPassRequestCode(int32_t code);
