// Pivot, holding the ball and the stand dribble: the pivot actions of a ball handler who holds
// the ball, the stand-dribble chooser that keeps a standing ball handler dribbling in place with
// the clip his situation asks for, the face-up and post check of the sprint dribble, the small
// tests the stand start and the ball handler's step use, and the defender's mirror move against
// an inbounder in stopped play.
#pragma once

#include <cstdint>

struct ANM_CLIP_SET;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct PLAYER_MOTION_STATE;

// 1 when a pivot action started (the caller then ends its pass; *outFlag says how), else 0.
int32_t Mvs_HandlePivotMode(COURT_ACTOR* actor, int32_t* outFlag);
// 1 when the frame is handled, 0 after it ran the dribble model update itself. `first` is 1 on
// the calling mode's first frame.
int32_t PlayerMotionDribble_ChooseStandDribble(COURT_ACTOR* actor, int32_t first);
// Sets mode 45, 46, 28 or 47 and returns (mode << 16) | 1, or returns 0.
int32_t PlayerMotionDribble_CheckFaceUp(COURT_ACTOR* actor, PLAYER_MOTION_STATE* state);
int32_t PlayerMotionDribble_IsPivotHeld(COURT_ACTOR* actor);
// The defender to back down into from the given distance to the basket, or null.
COURT_ACTOR* PlayerMotionDribble_FindPostUpDefender(COURT_ACTOR* actor, float distToBasket);
// The context's drive request computed on demand.
int32_t PlayerMotionDribble_GetDriveRequest(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_IsPostEntryMode(int32_t mode);  // 23 to 26, 30, 32, 36 and 40

// The last stand-dribble key of a slot (0 outside the slots) and the keys' reset.
int32_t PlayerMotionDribble_GetLastStandKey(COURT_ACTOR* actor);
void PlayerMotionDribble_ResetStandKeys();
// The key the stand transition table plays from the last key for a requested one.
int32_t PlayerMotionDribble_StandTransition(int32_t lastKey, int32_t requested);

// The defender's mirror move: he plays the inbounder's paired clip beside him.
extern const MOVE_DESCRIPTOR MoveDesc_DribbleMirror;
void PlayerMotionDribble_StartMirror(COURT_ACTOR* ballHandler, const ANM_CLIP_SET* group, COURT_ACTOR* defender);
void PlayerMotionDribble_UpdateMirror(COURT_ACTOR* actor);
