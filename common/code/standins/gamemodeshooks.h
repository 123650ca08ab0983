// Stand-ins: game modes and special modes: the gameplay module's hooks and tests.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The special modes' hooks in the gameplay init, frame and shutdown.
void PlayCall_InitCourtSpots();
int32_t SpecialMode_CreateSpectators(int32_t count, int32_t firstId);
int32_t SpecialMode_SetupActorSlots(int32_t count, int32_t firstId);
void SpecialMode_ZeroAnnouncerScales();
void SpecialMode_ZeroSpectatorScales();
int32_t SpecialMode_IsTimeoutOver();
int32_t SpecialMode_IsPresentationIdle();
int32_t SpecialMode_PlaceActor(COURT_ACTOR* actor, VECTOR4* position, int32_t* angle);
int32_t SpecialMode_PlaceKind10(COURT_ACTOR* actor, VECTOR4* position, int32_t* angle);
// The replay menu is open (it holds substitutions back; 0 unless set).
// The animation sound events' listener and the cue they play for an actor: the arena audio mode
// (1 unless a test sets one), the listener position (the origin) and heading (a half turn); the
// cue plays through the cue player (the stand-in does that much, so shouts are heard) and none
// without an actor.
int32_t AnimSound_GetListenerMode();
void AnimSound_GetListenerPosition(VECTOR4* out);
int32_t AnimSound_GetListenerHeading();
void AnimSound_PlayOnActorWithCallback(const char16_t* name, COURT_ACTOR* actor, void (*callback)(void*), void* argument);

// 1 when the options switch action replays off (the answer; 0, replays on, unless set).
int32_t GameSettings_IsReplayDisabled();
