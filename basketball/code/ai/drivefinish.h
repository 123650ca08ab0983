// Drive finishes: near the basket a shot request becomes a layup, a dunk, an under-the-basket shot
// or a contact shot against up to two defenders; while the finish plays the shot-start move's
// update steers the hands, the drift, the in-air adjustment and the contact foul; and the layup
// and dunk releases hand the ball on.
#pragma once

#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/move.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct SHOT_ROW;
struct VECTOR4;

enum : int32_t { SHOT_CONTACT_DEFENDERS = 2 };

// The one contact group of a game: the shooter and the defenders taken into his finish.
struct SHOT_CONTACT_GROUP {
    COURT_ACTOR* shooter;
    COURT_ACTOR* defenders[SHOT_CONTACT_DEFENDERS];
    int32_t count;
    int32_t altUsed[SHOT_CONTACT_DEFENDERS];
    const SHOT_ROW* package;
    SYNC_PAIR_ALIGNMENT align[SHOT_CONTACT_DEFENDERS];
};

// The contact shot moves' parameters: the shooter and the landed flag.
struct SHOT_CONTACT_PARAMS {
    COURT_ACTOR* shooter;
    int32_t landed;
};

extern const MOVE_DESCRIPTOR MoveDesc_ShotContact;         // kind 0x4F, the first contact move
extern const MOVE_DESCRIPTOR MoveDesc_ShotContactPartner;  // kind 0x4F, the one the group starts

SHOT_CONTACT_GROUP* Mvs_GetContactGroup();
void Mvs_ResetContactGroup(COURT_ACTOR* shooter);

int32_t Mvs_TrySelectDriveFinish(COURT_ACTOR* actor);
void Mvs_ShotUpdate(COURT_ACTOR* actor);
// 1 when the defender joined (at most two, none twice).
int32_t Mvs_StartContactPartner(int32_t index, COURT_ACTOR* shooter, const SHOT_ROW* package, float speed, int32_t turn,
                                COURT_ACTOR* defender);
int32_t Mvs_CheckShotOverContact(COURT_ACTOR* actor);
void Mvs_UpdateShotHands(COURT_ACTOR* actor, float startTime);
void Mvs_InitShotHands();
void Mvs_SetRimTarget(const VECTOR4* a, const VECTOR4* b);
void Mvs_ReadShotHandBones(COURT_ACTOR* actor);
void Mvs_GetShotHandTargets(VECTOR4* a, VECTOR4* b);
float Mvs_GetContactFoulChance();
int32_t Mvs_ContactCallback(COURT_ACTOR* driver, COURT_ACTOR* other,
                    const VECTOR4* selfPush, const VECTOR4* otherPush);
void Mvs_DriveTakeoff(COURT_ACTOR* actor);
void Mvs_ReleaseLayup(COURT_ACTOR* actor);
void Mvs_ReleaseDunk(COURT_ACTOR* actor);
int32_t Mvs_IsBallFarFromRim(const BALL_RECORD* ball, const COURT_ACTOR* actor);
void Mvs_TryShotPass(COURT_ACTOR* actor);

void Mvs_ContactMoveStart(COURT_ACTOR* actor);
void Mvs_ContactMoveUpdate(COURT_ACTOR* actor);
void Mvs_ContactMoveAnimOver(COURT_ACTOR* actor);
void Mvs_ContactMoveEnd(COURT_ACTOR* actor, intptr_t incoming);
int32_t Mvs_IsInShotMove4F(const COURT_ACTOR* actor);
int32_t Mvs_IsInContactPartnerMove(const COURT_ACTOR* actor);
// The two-player block contact: a defender contesting a shooter who still holds the ball in a
// contact finish joins it on an alternative of its package still open before the take-off, when he
// stands within the contact distance of where that alternative puts its partner. 1 when it began.
int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter);
// A ball holder who still dribbles and runs at the basket he attacks (at least 182.88 cm/s,
// within 45 degrees of it) drives.
int32_t Mvs_IsDriving(const COURT_ACTOR* actor);
int32_t Mvs_GetContactLanded(const COURT_ACTOR* actor);
