// The move records the dribble files add to the move system and what lives in them: the
// signature stand move (a ball handler's own flourish from a stand, chosen by who he is or by his
// handling class) and the defender shadow (a defender mirroring the ball handler's dribble move
// with the paired defender clip of its variant group), the catch-up slide that puts a player in
// his place in a pair, and the dribble files' animation-script callbacks.
#pragma once

#include <cstdint>

#include "basketball/code/ai/motionset.h"

struct ANM_CLIP_SET;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

// Offset x, y, z (cm), blend so far (0 to 1), elapsed and duration (s) of a slide into place.
struct CATCH_UP_OFFSET {
    float x, y, z;
    float blend;
    float elapsed;
    float duration;
};

// A signature clip row: clips by hand, times (s; a start below 0 is 0, an end below 0 the clip's
// length), speed, turn (negated for hand A), the stick check time, and the handling classes.
struct DRIBBLE_SIGNATURE_ROW {
    MOTION_CLIP clipHandB, clipHandA;
    float startTime, endTime;
    float speed;
    int32_t turnDegrees;
    float checkTime;
    int32_t hasVariants;
    uint32_t classMask;
};
// The signature table: a roster player's identity key and his row.
struct DRIBBLE_SIGNATURE_KEY {
    int32_t identity;
    int32_t row;
};

extern const MOVE_DESCRIPTOR MoveDesc_DribbleSignature;
extern const MOVE_DESCRIPTOR MoveDesc_DribbleShadow;
extern const MOVE_DESCRIPTOR MoveDesc_DribbleShadowB;

// The handling class of a ball-handling rating: 1 (95 up), 2, 4, 8, 16 (65 and below).
uint32_t PlayerMotionDribble_SignatureClass(int32_t rating);
// A roster player's identity key (his player id); -1 without one.
int32_t PlayerMotionDribble_GetIdentityKey(COURT_ACTOR* actor);
// The signature row of an identity key; -1 when the table has none (or names a row it lacks).
int32_t PlayerMotionDribble_FindSignatureRow(int32_t identity);
const DRIBBLE_SIGNATURE_ROW* PlayerMotionDribble_GetSignatureRow(int32_t row);  // null past the table

int32_t PlayerMotionDribble_StartSignatureMove(COURT_ACTOR* actor);
void PlayerMotionDribble_UpdateSignatureMove(COURT_ACTOR* actor);
void PlayerMotionDribble_EndFreeMove(COURT_ACTOR* actor, intptr_t incoming);

// 1 when a defender started shadowing the ball handler's move.
int32_t PlayerMotionDribble_OfferShadow(COURT_ACTOR* ballHandler);
void PlayerMotionDribble_UpdateShadow(COURT_ACTOR* actor);
void PlayerMotionDribble_EndShadow(COURT_ACTOR* actor, intptr_t incoming);
void PlayerMotionDribble_PredictShadowOffset(const ANM_CLIP_SET* group, COURT_ACTOR* ballHandler, COURT_ACTOR* defender,
                                             CATCH_UP_OFFSET* offset, int32_t participant, int32_t force);
void PlayerMotionDribble_AdvanceCatchUp(COURT_ACTOR* actor, CATCH_UP_OFFSET* offset);
// A defender running the shadow move goes back to standing.
void PlayerMotionDribble_SendShadowHome();
void PlayerMotionDribble_ClearShadowDone();
// The turn the running dribble move made this frame, for the shadowing defender.
void PlayerMotionDribble_SetShadowTurn(int32_t turn);
// The defender shadowing now (null for none) and the cool-down left.
COURT_ACTOR* PlayerMotionDribble_GetShadowDefender();
float PlayerMotionDribble_GetShadowCooldown();
void PlayerMotionDribble_ResetShadow();

// The dribble files' animation-script callbacks.
int32_t PlayerMotionDribble_ScriptSetClipByPlayer(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
int32_t PlayerMotionDribble_ScriptIsInFrontCourt(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
int32_t PlayerMotionDribble_ScriptIsPlayer(COURT_ACTOR* actor, int32_t index, int32_t value, int32_t);
int32_t PlayerMotionDribble_ScriptSetDribbleUsed(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
int32_t ANISCRIPT_StopDribbling(COURT_ACTOR* actor, int32_t, int32_t, int32_t);

// Every clip the signature table names, and their binding over the package.
void PlayerMotionDribble_ForEachSignatureClip(MOTION_CLIP_VISITOR visit, void* user);
int32_t PlayerMotionDribble_BindSignatureClips(uint32_t package);
