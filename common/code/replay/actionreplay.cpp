/*
 * Keeps the single replay controller record and the single set of driver hooks, and answers
 * questions about both. The replay is not stepped here: the driver changes the state through the
 * editable pointers, and the queries read whatever it last wrote. Calls that need the driver go
 * through a hook, and while that hook is null they do nothing or return a default.
 */
#include "common/code/replay/actionreplay.h"

#include <cmath>

#include "common/code/menus/menucontroller.h"

namespace {

REPLAY_CONTROLLER g_replay;
REPLAY_DRIVER_SLOTS g_slots = {};

}  // namespace

REPLAY_CONTROLLER* Replay_EditController() { return &g_replay; }
REPLAY_DRIVER_SLOTS* Replay_GetDriverSlots() { return &g_slots; }

void Replay_SetPlaybackBuffer(REPLAY_BUFFER* buffer) { g_replay.buffer = buffer; }
REPLAY_BUFFER* Replay_GetPlaybackBuffer() { return g_replay.buffer; }
const REPLAY_CONTROLLER* Replay_GetController() { return &g_replay; }

// ---- Queries ----

int32_t Replay_IsPlaybackActive() { return g_replay.active; }
int32_t Replay_IsMenuOpen() { return g_replay.menuOpen; }
int32_t Replay_IsWipingIn() { return g_replay.state == REPLAY_STATE_WIPE_IN ? 1 : 0; }
int32_t Replay_GetState() { return g_replay.state; }
float Replay_GetDuration() { return g_replay.duration; }
float Replay_GetCurrentTime() { return g_replay.currentTime; }
float Replay_GetSpeed() { return g_replay.speed; }
float Replay_GetReplayClock() { return g_replay.replayClock; }
// A NaN or infinite time is stored as 0, so this setter cannot hand one on to the readers of the
// clock.
void Replay_SetReplayClock(float seconds) { g_replay.replayClock = std::isfinite(seconds) ? seconds : 0.0f; }
const uint8_t* Replay_GetEventContext() { return g_replay.eventContext; }
// The actor pointer counts only while the kind says actor; one left over under another kind is not
// returned.
COURT_ACTOR* Replay_GetTargetActor() { return g_replay.targets[0].kind == REPLAY_TARGET_ACTOR ? g_replay.targets[0].actor : nullptr; }

int32_t Replay_IsTargetActor(const COURT_ACTOR* actor)
{
    return actor != nullptr && g_replay.targets[0].kind == REPLAY_TARGET_ACTOR && g_replay.targets[0].actor == actor ? 1 : 0;
}

int32_t Replay_IsSecondTargetActor(const COURT_ACTOR* actor)
{
    return actor != nullptr && g_replay.targets[1].kind == REPLAY_TARGET_ACTOR && g_replay.targets[1].actor == actor ? 1 : 0;
}

int32_t Replay_IsActorTarget() { return g_replay.targets[0].kind == REPLAY_TARGET_ACTOR ? 1 : 0; }
// Without an active replay the answer is 1, so nobody is held up waiting for speech.
int32_t Replay_IsSpeechReady() { return g_replay.active ? g_replay.speechReady : 1; }
int32_t Replay_IsSubjectOnNegativeSide() { return g_replay.subject.valid && g_replay.subject.position.x < 0.0f ? 1 : 0; }
int32_t Replay_HasFailed() { return g_replay.replayFailed; }
// Points into the live record, so what it shows changes with the next subject.
const VECTOR4* Replay_GetSubjectPosition() { return g_replay.subject.valid ? &g_replay.subject.position : nullptr; }
int32_t Replay_GetAttackDirection() { return g_slots.attackDirection != nullptr ? g_slots.attackDirection() : 1; }
void Replay_Signal(int32_t value) { g_replay.signal = value != 0 ? 1 : 0; }

void Replay_PushHighlightMenu(MENU_CONTROLLER* menus)
{
    if (menus != nullptr && g_slots.highlightMenu != nullptr) Menu_Push(menus, g_slots.highlightMenu);
}

void Replay_Abort()
{
    if (g_slots.abort != nullptr) g_slots.abort();
}

void Replay_UpdatePopupFrame(float step)
{
    if (g_slots.updatePopupFrame != nullptr) g_slots.updatePopupFrame(step);
}
