// Stand-ins: the dribbler's actions (the up-court actions, the launch and the dribble situations,
// the stick-gesture and release moves, the action-code moves and the styles) and the signature
// stand move with the defender shadow, as the dribble model calls them. Each records its call and
// answers 0 (nothing started) unless a test sets another answer.
#pragma once

#include <cstdint>

struct ANM_CLIP_SET;
struct COURT_ACTOR;
struct DRIBBLE_CONTEXT;
struct MOVE_DESCRIPTOR;

// ---- The dribbler's actions: 1 when the action took the frame ----
int32_t PlayerMotionDribbler_DoAnkleBreaker(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoAmbientUpcourt(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoContainedUpCourt(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoAllOutSprint(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoStickReleaseMove(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
int32_t PlayerMotionDribbler_DoStickGesture(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
int32_t PlayerMotion_DribblerHandleLaunch(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context, int32_t launchRight,
                                          int32_t launchLeft);
// The dribble situation of this frame (DRIBBLE_SITUATION_*; 0 reads as the default).
int32_t PlayerMotion_ChooseSituation(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
// 1 when the player's style entry filled the request.
int32_t PlayerMotion_FillStyledMove(int32_t entry, COURT_ACTOR* actor);
// The octant 0-7 in which the other actor lies from the probe point of the reference.
int32_t PlayerMotion_GetOpponentOctant(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t reference, float feet);

// ---- The signature stand move and the defender shadow ----
extern const MOVE_DESCRIPTOR MoveDesc_DribbleSignature;
// Offset x, y, z (cm), blend so far (0 to 1), elapsed and duration (s) of a slide into place.
struct CATCH_UP_OFFSET {
    float x, y, z;
    float blend;
    float elapsed;
    float duration;
};
// 1 when a defender started shadowing the ball handler's move.
int32_t PlayerMotionDribble_OfferShadow(COURT_ACTOR* ballHandler);
void PlayerMotionDribble_PredictShadowOffset(const ANM_CLIP_SET* group, COURT_ACTOR* ballHandler, COURT_ACTOR* defender,
                                             CATCH_UP_OFFSET* offset, int32_t participant, int32_t force);
// A defender running the shadow move goes back to standing.
void PlayerMotionDribble_SendShadowHome();
void PlayerMotionDribble_ClearShadowDone();
// The turn the running dribble move made this frame, for the shadowing defender.
void PlayerMotionDribble_SetShadowTurn(int32_t turn);
