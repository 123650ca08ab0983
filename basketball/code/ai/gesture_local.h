// Shared by the gesture contexts and the native gestures: the controller being dispatched, its
// player and the situation tests both read.
#pragma once

#include <cstdint>

#include "basketball/code/ai/gesture.h"

// Declares what the gesture contexts and the native step functions share. The GestureCtx_
// functions work out the dispatched controller, then its user record, player and control record,
// and answer situation questions from those, so they take no controller argument. The natives take
// no arguments either; the context table stores their addresses, and they act on the current
// gesture.
struct COURT_ACTOR;
struct CONTROL_RECORD;
struct PAD_USER;

// The other GestureCtx_ accessors start from this controller, so their answers describe the
// controller being dispatched and change with it.
int32_t GestureCtx_Controller();
PAD_USER* GestureCtx_User();
COURT_ACTOR* GestureCtx_Player();
CONTROL_RECORD* GestureCtx_Control();
int32_t GestureCtx_HoldsBall(const COURT_ACTOR* player);
int32_t GestureCtx_IsInboundingInPhase7();
int32_t GestureCtx_SizeUpTest();
int32_t GestureCtx_PassStickTest();
int32_t GestureCtx_InPostUp();
int32_t GestureCtx_DribbleStateBusy();  // dribble states 34 to 36: the shot gestures wait
int32_t GestureCtx_DribbleState();
int32_t GestureCtx_IconPassAvailable();
int32_t GestureCtx_SpecialMovePressed();
int32_t GestureCtx_DribbleStickOn();
int32_t DunkContest_RotationStep(float turn);

// The natives.
void Gesture_RequestBits();
void Gesture_HoldRequestBit2();
void Gesture_ShootButton();
void Gesture_NoNative();
void Gesture_PassButtonA();
void Gesture_PassButtonB();
void Gesture_PassStick();
void Gesture_QuickButton();
void Gesture_ShotStickA();
void Gesture_ShotStickB();
void Gesture_ShotStickC();
void Gesture_IconPassButton();
void Gesture_DefenseStick();
void Gesture_SpecialMoveButton();
void Gesture_StickAction7();
void Gesture_DunkContestStick();
void Gesture_DribbleTapsA();
void Gesture_DribbleTapsB();
void Gesture_DribbleTapsC();
void Gesture_DribbleTapsD();
void Gesture_DribbleTapsE();
void Gesture_DribbleTapAction0();
void Gesture_DribbleTapAction1();
void Gesture_DribbleDirA();
void Gesture_DribbleDirB();
void Gesture_DribbleDirC();
void Gesture_StickMoveA();
void Gesture_StickMoveB();
void Gesture_StickMoveC();
void Gesture_ButtonMoveA();
void Gesture_ButtonMoveB();
void Gesture_ButtonMoveC();
void Gesture_SizeUp();
void Gesture_DribbleStick();
