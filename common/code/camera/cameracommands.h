// The director's camera commands: the functions the director function table calls for shot
// control, shot timers, the focus, position and lens stages of the slot the current director
// channel drives, their animators and blends, effects, the position choice, the interests and
// stat overlays, and reel marks. Arguments come as the director marshals them: one-byte values
// are taken modulo 256, ids are director subject ids.
#pragma once

#include <cstdint>

// Interests and stat overlays.
void CamCmd_RegisterInterest(float weight, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                             float firstRate, float secondRate, float switchTime, float endTime, float floor);
// An id of 0 is passed on as no subject, while an id that no longer names anyone leaves the
// interests unchanged.
void CamCmd_RemoveInterest(uint32_t type, uint32_t player, uint32_t second, uint32_t team);
// Takes the same timing values as registering, but no floor.
void CamCmd_RaiseInterest(float amount, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                          float firstRate, float secondRate, float switchTime, float endTime);
void CamCmd_LowerInterest(float amount, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                          float firstRate, float secondRate, float switchTime, float endTime);
// The one command here that takes both an interest type and a second team.
void CamCmd_ChooseInterest(uint32_t type, uint32_t player, uint32_t second, uint32_t team, uint32_t other);
void CamCmd_UnblockAllGroups();
void CamCmd_BlockAllGroups();
void CamCmd_UnblockGroup(uint32_t group);
void CamCmd_BlockGroup(uint32_t group);
void CamCmd_UnblockAllTypes();
void CamCmd_BlockAllTypes();
void CamCmd_UnblockType(uint32_t type);
void CamCmd_BlockType(uint32_t type);
// Takes no type, so the choice is left to the interests; the two commands below narrow the ids to
// players or to teams.
void CamCmd_ChooseBestInterest(uint32_t player, uint32_t second, uint32_t team, uint32_t other);
void CamCmd_ChooseBestForPlayers(uint32_t player, uint32_t second);
void CamCmd_ChooseBestForTeams(uint32_t team, uint32_t other);
void CamCmd_ShowChosen(uint32_t a, uint32_t b, uint32_t c);
// Chooses as CamCmd_ChooseBestInterest does, without a second team, and shows the overlay only if
// something was chosen.
void CamCmd_ChooseAndShow(uint32_t a, uint32_t player, uint32_t second, uint32_t team, uint32_t b, uint32_t c);

// Shots.
void CamCmd_StartShot(uint32_t id);
void CamCmd_EndShots();
void CamCmd_PushShot(uint32_t id);
void CamCmd_PopShot();
void CamCmd_BeginStaging();
void CamCmd_CutNow();
// Cuts immediately; the argument is there to match the director's call and has no effect.
void CamCmd_CutNowAfter(float ignored);
void CamCmd_CutIn(float seconds);
// Only the blend time counts.
void CamCmd_BlendCut(float seconds, float ignored1, float ignored2);
void CamCmd_RestartGameplay();
void CamCmd_ResetCutCount();
void CamCmd_ClearRegisters();
// One command for each of six registers. Values above 255 wrap, so 256 stores 0.
void CamCmd_SetRegister0(uint32_t v);
void CamCmd_SetRegister1(uint32_t v);
void CamCmd_SetRegister2(uint32_t v);
void CamCmd_SetRegister3(uint32_t v);
void CamCmd_SetRegister4(uint32_t v);
void CamCmd_SetRegister5(uint32_t v);

// Shot timers.
void CamCmd_StartTimer(uint32_t timer, float mean, float spread);
void CamCmd_StartTimerOnce(uint32_t timer, float mean, float spread);
void CamCmd_StartTimerShared(uint32_t timer, float mean, float spread);
// The other start commands have no delay argument.
void CamCmd_StartTimerDelayed(uint32_t timer, float mean, float spread, float delay);
void CamCmd_RestartTimer(uint32_t timer);
void CamCmd_StopTimer(uint32_t timer);
void CamCmd_StopAllTimers();
void CamCmd_HoldTimer(uint32_t timer);
void CamCmd_ReleaseTimer(uint32_t timer);

// Effects.
void CamCmd_SetHandheld(uint32_t preset);
// Acts on the live camera, not on the slot being driven, so it is visible at once during staging.
void CamCmd_Shake(float strength, float duration);
void CamCmd_DepthOfFieldOn();
void CamCmd_DepthOfFieldOff();
// Does not switch the effect on; use CamCmd_DepthOfFieldOn for that, before or after.
void CamCmd_DepthOfFieldDistance(float distance);

// Focus.
void CamCmd_FocusOn(uint32_t code);
void CamCmd_FocusOn2(uint32_t a, uint32_t b);
void CamCmd_FocusOn3(uint32_t a, uint32_t b, uint32_t c);
void CamCmd_FocusOnPoint(float x, float y, float z);
// flags holds 1 for x, 2 for y and 4 for z. The coordinates are signed 16-bit values carried in
// unsigned arguments, and any axis not flagged is set to 0.
void CamCmd_FocusOffset(uint32_t flags, uint32_t x, uint32_t y, uint32_t z);
void CamCmd_FocusOption(uint32_t flag);
void CamCmd_FocusParameter(float value);
// Stiffness first, then damping, of the focus spring.
void CamCmd_FocusParameterPair(float a, float b);
// Set this before CamCmd_FocusBlendTo, which reads the curve when it starts.
void CamCmd_FocusBlendCurve(uint32_t curve);
void CamCmd_FocusBlendTo(uint32_t code, float seconds);
void CamCmd_FocusAnimatorBegin();
// Drives channel 0 and keeps the timing that channel already has, so only the direction and speed
// are given.
void CamCmd_FocusAnimatorDrift(float x, float y, float z);
// Selects and restarts channel 1. Follow it with CamCmd_FocusAnimatorValues or
// CamCmd_FocusAnimatorValue, which write to the channel selected last.
void CamCmd_FocusAnimatorChannel1(float duration);
void CamCmd_FocusAnimatorChannel2(float duration);
void CamCmd_FocusAnimatorChannel3(float duration);
void CamCmd_FocusAnimatorChannel4(float duration);
void CamCmd_FocusAnimatorValues(float a, float b);
// Changes only the first value; the second keeps what it had.
void CamCmd_FocusAnimatorValue(float a);

// Position.
void CamCmd_UsePosition(uint32_t position);
// Like the other focus and position commands, this discards the broadcast positions prepared for
// the frame.
void CamCmd_PositionMode(uint32_t mode);
void CamCmd_PositionFixed(float x, float y, float z);
// The three values are an offset, not a world position as in CamCmd_PositionFixed.
void CamCmd_PositionFollow(float x, float y, float z);
// Sets the follow rate, and the option below sets whether the follow offset rotates, so both
// concern the follow mode.
void CamCmd_PositionParameter(float value);
void CamCmd_PositionOption(uint32_t flag);
void CamCmd_PositionConstraint(uint32_t input, float low, float high, uint32_t output, float a, float b);
void CamCmd_PositionPoint(float x, float y, float z);
void CamCmd_PositionSecondPoint(float x, float y, float z);
void CamCmd_PositionAnimatorBegin();
void CamCmd_PositionAnimatorVelocity(float x, float y, float z);
void CamCmd_PositionAnimatorOrbit(float yaw, float radius, float height);
void CamCmd_PositionAnimatorChannel2(float duration);
void CamCmd_PositionAnimatorChannel3(float duration);
void CamCmd_PositionAnimatorChannel4(float duration);
void CamCmd_PositionAnimatorChannel5(float duration);
void CamCmd_PositionAnimatorChannel6(float duration);
void CamCmd_PositionAnimatorChannel7(float duration);
// The same as CamCmd_UseBestPositionOfSet with set 0.
void CamCmd_UseBestPosition();
void CamCmd_UseBestPositionOfSet(uint32_t set);
void CamCmd_UseNearestPosition();
void CamCmd_ChoiceDefaults();
// The weight belongs to this position alone; the limits below apply to the choice as a whole.
void CamCmd_AllowPosition(uint32_t position, float weight);
void CamCmd_ForbidPosition(uint32_t position);
void CamCmd_ForbidAllPositions();
void CamCmd_ObstructionTestOff();
void CamCmd_ChoiceMinDistance(float cm);
void CamCmd_ChoiceMaxDistance(float cm);
void CamCmd_ChoiceMaxBearing(float degrees);
void CamCmd_ChoiceMaxElevation(float degrees);

// Lens.
void CamCmd_LensFocal(float focal);
void CamCmd_LensWidth(float width);
void CamCmd_LensFraming(uint32_t preset);
// The two focal limits are stored separately and as given.
void CamCmd_LensMinimumFocal(float focal);
void CamCmd_LensMaximumFocal(float focal);
// Uses the director's lens blend curve, which is not the one CamCmd_FocusBlendCurve sets.
void CamCmd_LensBlendToWidth(float width, float seconds);
void CamCmd_LensBlendToFraming(uint32_t preset, float seconds);
void CamCmd_LensAnimatorTimes(float rampIn, float release);
void CamCmd_LensAnimatorMinimumWidth(float width);
void CamCmd_LensAnimatorMaximumWidth(float width);
void CamCmd_LensAnimatorDuration(float seconds);
void CamCmd_LensZoomIn(float speed);
void CamCmd_LensZoomOut(float speed);
// Puts the whole animator back through its Begin, not just the zoom.
void CamCmd_LensAnimatorOff();

// Reel marks.
void CamCmd_ClearReelMarks();
void CamCmd_AddReelMarks(uint32_t tag, uint32_t eventType, float offset);
void CamCmd_Accepted(uint32_t a, uint32_t b);

// Reels and the director's action replay; the status commands report 1 while they wait, 0 when
// done and 2 without a replay.
void CamCmd_ReelSpeed(float factor);
void CamCmd_ReelStartAtEvent(uint32_t eventType, float offset);
void CamCmd_ReelEndAtEvent(uint32_t eventType, float offset);
void CamCmd_ReelExtendEnd(float seconds);
void CamCmd_ReelRequestEvent(uint32_t eventType, float offset);
void CamCmd_PlayPackageReel();
void CamCmd_ReelTransition(float a, float b);
int32_t CamCmd_StartReplay(uint32_t kind, uint32_t wait);
// Called after CamCmd_StartReplay with the same arguments. It reports progress only when wait is
// 1; otherwise it is done at once.
int32_t CamCmd_StartReplayContinue(uint32_t kind, uint32_t wait);
int32_t CamCmd_StopReplay(uint32_t wait);
int32_t CamCmd_StopReplayContinue(uint32_t wait);
void CamCmd_EndReplayNow();
void CamCmd_SeekReplay(uint32_t eventType, float offset);
int32_t CamCmd_WaitReplayEvent(uint32_t eventType, float offset);
// Relies on the time found by the preceding CamCmd_WaitReplayEvent and does not look at its own
// arguments.
int32_t CamCmd_WaitReplayEventContinue(uint32_t eventType, float offset);
