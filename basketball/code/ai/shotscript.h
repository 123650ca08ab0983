// The functions the shooting clips' animation scripts call through the interpreter's callback
// table, each (actor, a, b, c) returning non-zero for true, and the shot style accessors of the
// player-edit screens.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct ANM_CLIP;

int32_t Mvs_ScriptFakeIfReleasedEarly(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptMarkAutoRelease(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptCheckReleaseWindow(COURT_ACTOR* actor, int32_t frames, int32_t b, int32_t c);
int32_t Mvs_ScriptIsStickTowardBasket(COURT_ACTOR* actor, int32_t degrees, int32_t flag, int32_t c);
int32_t Mvs_ScriptIsDefenderInSector(COURT_ACTOR* actor, int32_t feet, int32_t mask, int32_t reference);
int32_t Mvs_ScriptIsNearBasketSector(COURT_ACTOR* actor, int32_t feet, int32_t mask, int32_t flag);
int32_t Mvs_ScriptIsOnAttackSide(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptSetShotClass(COURT_ACTOR* actor, int32_t type, int32_t b, int32_t c);
int32_t Mvs_ScriptSetAirborneLaunch(COURT_ACTOR* actor, int32_t type, int32_t flag, int32_t c);
int32_t Mvs_ScriptChooseUpAndUnder(COURT_ACTOR* actor, int32_t flag, int32_t b, int32_t c);
int32_t Mvs_ScriptDisableReleaseTiming(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptSetDriftCorrection(COURT_ACTOR* actor, int32_t flag, int32_t b, int32_t c);
int32_t Mvs_ScriptTestBasketSide(COURT_ACTOR* actor, int32_t degrees, int32_t type, int32_t c);
int32_t Mvs_MarkShotChannel(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptApplySignatureStyle(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptTestRequestSide(COURT_ACTOR* actor, int32_t mask, int32_t b, int32_t c);
int32_t Mvs_ScriptSetHeadingByBasketAngle(COURT_ACTOR* actor, int32_t base, int32_t span, int32_t degrees);
int32_t Mvs_ScriptClampRootHeading(COURT_ACTOR* actor, int32_t low, int32_t high, int32_t c);
int32_t Mvs_ScriptKeepBehindArc(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// The up-and-under request a stick and the court corner make of a stored code (71-78), as slot 27
// plays it.
int32_t Mvs_GetUpAndUnderCode(COURT_ACTOR* actor, int32_t flag);

// Shot styles: kind 0 signature, 1 post, else release styles.
int32_t Mvs_GetStyleEntryCount(int32_t kind, int32_t style);
const ANM_CLIP* Mvs_GetStyleEntryClip(int32_t kind, int32_t style, int32_t which, int32_t index);
void Mvs_GetStyleEntryTiming(int32_t kind, int32_t style, int32_t index, float* start, float* speed);
