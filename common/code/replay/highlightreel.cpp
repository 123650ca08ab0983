/*
 * Plays recorded clips back over the live game and afterwards hands the camera, the recording and
 * the menu back. A reel registers itself as the current one when constructed, and the free
 * functions act on that reel or on the director's replay. Frames arrive through the pushed menu's
 * handler or the game, which call the current reel's update and draw; the update steps the reel
 * from waiting through loading and playing to closing, then deletes it. The clip store loads the
 * next clip while the present one plays. One wipe and one fade are shared by every reel, and
 * optional behaviour comes from a table of function pointers.
 */
#include "common/code/replay/highlightreel.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/content/fade.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/code/arena/courtfloor.h"
#include "common/code/audio/audioevent.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/resourceref.h"
#include "common/code/shell/timedcall.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/view.h"

namespace {

// Stands for "no limit": StartClip puts it in place of a negative clip end before cutting the end
// to the buffer's length.
constexpr float kLargest = 3.4028235e38f;
constexpr uint32_t kBlack = 0xFF000000u;
// With these values the stop fade darkens for 0.5, stays full for 0.5 and clears for 0.5, so it
// covers 1.5 seconds in all.
constexpr float kStopFade = 1.0f, kStopHold = 0.5f;
// The two waits are compared with the reel's total elapsed time, which Update does not restart
// when the state changes; the time spent collecting and loading clips therefore counts towards
// kWaitForPlay.
constexpr float kWaitForClips = 2.0f, kWaitForPlay = 20.0f, kStillShown = 5.0f;
constexpr int32_t kSubjectBall = 3;
constexpr float kReelFrameWidth = 400.0f;
constexpr const char16_t* kWipeOutCue = u"Ambient: Replay Wipe Out";

// The wipe and the fade exist once and are recognised by address: code that asks whether a reel is
// already fading compares its transition with &g_fade.
HIGHLIGHT_WIPE g_wipe;
HIGHLIGHT_FADE g_fade;
// Set by the constructor and cleared by the destructor of the reel it points to. Handlers run
// inside a reel's update may change it, so callers compare it again before they touch the reel.
HIGHLIGHT_REEL* g_current = nullptr;
// The director's replay, normally the same object as g_current. Its own destructor clears it.
HIGHLIGHT_REEL* g_director = nullptr;
uint32_t g_directorReplaysPlayed = 0;  // director replays that played frames and ended
// A time in the replay, not a duration: DirectorReplay_WaitForEvent stores it and
// DirectorReplay_IsBeforeWaitTime compares the playback position with it.
float g_directorWaitTime = 0.0f;
HIGHLIGHT_REEL_EVENT_REQUEST g_eventRequest = {};
// Filled from outside through HighlightReel_GetSlots. An entry may stay null, so each use tests it
// and falls back to doing nothing or to a neutral result.
HIGHLIGHT_REEL_SLOTS g_slots = {};

// Events raised while no game is loaded are dropped, not kept for later.
void Post(int32_t event)
{
    if (GameQuery_IsLoaded()) CameraGame_PostDirectorEvent(event);
}

void UpdateDirector(float dt)
{
    if (g_slots.updateDirector != nullptr) g_slots.updateDirector(dt);
}

void UpdateCommentary(float dt)
{
    if (g_slots.updateCommentary != nullptr) g_slots.updateCommentary(dt);
}

RESOURCE_REF* ReplayWipe(int32_t kind) { return g_slots.replayWipe != nullptr ? g_slots.replayWipe(kind) : nullptr; }

// Angle 0 leaves the choice to the camera code; the angles above it map to broadcast positions one
// lower, so angle 1 gives position 0 and angle 2 gives position 1. A value outside the range is
// treated like angle 0.
int32_t ReelAnglePosition(int32_t angle, CAMERA_SLOT* slot)
{
    return angle > 0 && angle < HIGHLIGHT_REEL_ANGLES ? angle - 1 : CameraPositionChoice_Best(0, slot);
}

void ApplyAngle(HIGHLIGHT_REEL* reel)
{
    // Before playback the current slot still belongs to the game, so only the stored angle changes
    // then; StartClip applies it when it sets up the clip's camera.
    if (reel->state != HIGHLIGHT_REEL_PLAYING) return;
    if (CAMERA_SLOT* slot = Camera_GetCurrentSlot()) {
        CameraPosition_SetBroadcast(&slot->position, ReelAnglePosition(reel->angle, slot), slot);
        CameraSlot_Snap(slot);
    }
}

}  // namespace

// ---- Transitions ----

void HIGHLIGHT_WIPE::Reset()
{
    resource = nullptr;
    active = 0;
}

// A wipe without a resource counts as past its middle as soon as it is started, so a reel waiting
// on it moves on. With a resource of length 2.0 and 0.9 remaining, 1.1 has played, which is past
// 1.0, and the result is 1.
int32_t HIGHLIGHT_WIPE::ReachedMidpoint()
{
    if (!active) return 0;
    if (resource == nullptr) return 1;
    return ResourceRef_GetLength(resource) - ResourceRef_GetRemaining(resource) >= MidpointTime() ? 1 : 0;
}

// An inactive wipe reports 0, not 1, so callers test IsActive as well before they wait for this.
int32_t HIGHLIGHT_WIPE::IsFinished()
{
    if (!active) return 0;
    return resource == nullptr || ResourceRef_IsDone(resource) ? 1 : 0;
}

float HIGHLIGHT_WIPE::MidpointTime() { return resource != nullptr ? ResourceRef_GetLength(resource) * 0.5f : 0.0f; }
float HIGHLIGHT_WIPE::Duration() { return resource != nullptr ? ResourceRef_GetLength(resource) : 0.0f; }

void HIGHLIGHT_WIPE::Start()
{
    if (resource != nullptr) ResourceRef_Play(resource);
    // Set even when there is nothing to play: the midpoint and finish tests answer 0 for an
    // inactive wipe.
    active = 1;
}

void HIGHLIGHT_FADE::Reset()
{
    colour = kBlack;
    duration = 0.8f;
    hold = 0.4f;
    elapsed = 0.0f;
    active = 0;
}

void HIGHLIGHT_FADE::Update(float dt)
{
    if (active && dt > 0.0f) elapsed += dt;
}

float HIGHLIGHT_FADE::Opacity() const
{
    const float half = duration * 0.5f;
    // Guards the divisions below. A fade with no duration draws nothing, whatever its hold.
    if (!(half > 0.0f)) return 0.0f;
    if (elapsed < half) return elapsed / half;
    if (elapsed < half + hold) return 1.0f;
    const float down = elapsed - half - hold;
    return down < half ? 1.0f - down / half : 0.0f;
}

// Scales the colour's own alpha, so a half transparent colour peaks at half. Adding 0.5 rounds to
// the nearest step: 0xFF000000 at opacity 0.5 gives 127.5 + 0.5 = 128, drawn as 0x80000000.
uint32_t HIGHLIGHT_FADE::DrawnColour() const
{
    const float alpha = static_cast<float>(colour >> 24) * Opacity();
    const auto a = static_cast<uint32_t>(std::clamp(alpha + 0.5f, 0.0f, 255.0f));
    return (colour & 0x00FFFFFFu) | (a << 24);
}

void HIGHLIGHT_FADE::Draw()
{
    if (active) ScreenFade_Draw(DrawnColour());
}

void HIGHLIGHT_FADE::Start()
{
    // The fade object is reused, so each start has to rewind the time left over from the previous
    // run.
    elapsed = 0.0f;
    active = 1;
}

HIGHLIGHT_WIPE* HighlightReel_GetWipe() { return &g_wipe; }
HIGHLIGHT_FADE* HighlightReel_GetFade() { return &g_fade; }

// ---- HIGHLIGHT_REEL ----

HIGHLIGHT_REEL::HIGHLIGHT_REEL() { g_current = this; }

HIGHLIGHT_REEL::~HIGHLIGHT_REEL()
{
    // Does nothing when a derived destructor has already made this call.
    EndForDestruction();
    state = HIGHLIGHT_REEL_DESTROYED;
    if (g_current == this) g_current = nullptr;
}

// Undoes whatever the reel's present state has set up. Derived destructors call it themselves,
// because once the base destructor runs, virtual calls no longer reach the derived PopCamera and
// Restore, and a pushed menu or a saved live block would be left behind.
void HIGHLIGHT_REEL::EndForDestruction()
{
    // Runs once per reel, and not for a reel that another one has replaced as current.
    if (m_ended || g_current != this) return;
    m_ended = true;
    switch (state) {
    case HIGHLIGHT_REEL_OPENING:
        Overlay_StopAll();
        Restore(0);
        break;
    case HIGHLIGHT_REEL_PREPARING:
    case HIGHLIGHT_REEL_LOADING:
    case HIGHLIGHT_REEL_READY: Restore(0); break;
    case HIGHLIGHT_REEL_PLAYING:
        // Makes the present clip the last and turns looping off, so that EndClip moves the index
        // to the end of the list and does not wrap it to 0.
        clipCount = clipIndex + 1;
        loop = 0;
        EndClip();
        state = HIGHLIGHT_REEL_CLOSING;
        GiveCameraBack();
        Restore(0);
        OnPlayEnd();
        break;
    // The camera and recording went back when the reel entered this state, so the end notice is
    // all that is still due.
    case HIGHLIGHT_REEL_CLOSING: OnPlayEnd(); break;
    default: break;
    }
}

void HIGHLIGHT_REEL::OnPlayStart()
{
    OnPlayStartHook();
    Post(HIGHLIGHT_REEL_EVENT_PLAY_START);
}

void HIGHLIGHT_REEL::OnPlayEnd()
{
    OnPlayEndHook();
    Post(HIGHLIGHT_REEL_EVENT_PLAY_END);
}

// Starts loading a clip ahead of its turn. An index equal to clipCount means that no clip follows,
// and the time is used to begin restoring the live data instead. A request while the store is busy
// is not queued: it marks the reel for an abort, which the next Update carries out.
void HIGHLIGHT_REEL::LoadClip(int32_t index)
{
    if (ClipStore_IsBusy()) {
        abortRequested = 1;
        return;
    }
    if (index >= 0 && index < clipCount) {
        ClipStore_Load(clipIds[index]);
    } else if (index == clipCount) {
        Restore(1);
    }
}

void HIGHLIGHT_REEL::StartClip()
{
    if (clipIndex < 0 || clipIndex >= clipCount) return;
    // The slot is pushed once for the whole reel. A looping reel comes back to clip 0 with
    // loopCount above 0 and keeps the slot it has; a second push would have no matching pop.
    if (clipIndex == 0 && (!loop || loopCount == 0)) {
        PushCamera();
        cameraPushed = 1;
    }
    // The buffer and its duration are read again for each clip, because NextClip has just
    // installed new contents. GetClipEnd may depend on replayBuffer, so this comes before the
    // range is asked for.
    replayBuffer = Replay_GetBuffer(0);
    bufferDuration = ReplayBuffer_GetDuration(replayBuffer);
    if (g_slots.restartRecorderSlots != nullptr) g_slots.restartRecorderSlots();
    clipStart = GetClipStart();
    clipEnd = GetClipEnd();
    // Turns "to the end" into a real time. With a buffer of 8.0, a start of -1 and an end of -1
    // give the range 0 to 8.0.
    if (clipEnd < 0.0f) clipEnd = kLargest;
    clipStart = std::max(clipStart, 0.0f);
    clipEnd = std::min(clipEnd, bufferDuration);
    clipTime = clipStart;
    ReplayBuffer_SetTime(replayBuffer, clipStart);
    speed = 1.0f;
    if (CAMERA_SLOT* slot = Camera_GetCurrentSlot()) {
        CameraFocus_FocusOn(&slot->focus, kSubjectBall);
        CameraPosition_SetBroadcast(&slot->position, ReelAnglePosition(angle, slot), slot);
        CameraLens_SetWidth(&slot->lens, kReelFrameWidth);
        CameraSlot_Snap(slot);
    }
    // The hooks and the start event come while clipStart still equals clipTime, which is the
    // condition under which HighlightReel_SetClipStart accepts a new start.
    OnClipStart(clipIndex);
    if (clipIndex == clipCount - 1) OnLastClip();
    ReelMarks_Clear();
    Post(HIGHLIGHT_REEL_EVENT_CLIP_START);
    CameraDirector_Update(0.0f);
    // Moves the start of the range back by the part of the transition that follows its midpoint,
    // not below 0. With a length of 1.0 and a midpoint of 0.5, a start of 3.0 becomes 2.5;
    // clipTime stays where it was.
    if (transition != nullptr) clipStart = std::max(0.0f, clipStart - (transition->Duration() - transition->MidpointTime()));
    // Gives the clip a range of at least one second where the buffer allows it: 3.0 to 3.2 becomes
    // 3.0 to 4.0, or 3.0 to 3.5 in a buffer of 3.5.
    HighlightReel_ExtendClip(this, 1.0f);
    // The hooks and the director have run since the first seek and can change clipTime, so the
    // buffer is brought into line with it again.
    ReplayBuffer_SetTime(replayBuffer, clipTime);
}

// Plays the clip at clipIndex, which EndClip or SkipTo has already moved forward. With three clips
// and no loop, starting clip 0 begins loading 1, clip 1 begins 2, and clip 2 passes 3, which
// begins the restore. A looping reel asks for clip 0 there.
void HIGHLIGHT_REEL::NextClip()
{
    if (clipIndex < 0 || clipIndex >= clipCount) return;
    // The result of the load is tested after the wait, when the load has ended.
    ClipStore_Wait();
    if (!IsClipValid()) {
        abortRequested = 1;
        return;
    }
    // The loaded data must be installed before StartClip measures the buffer, and the next load is
    // requested after that, when the store's loaded clip has been used.
    ClipStore_InstallLoaded();
    StartClip();
    LoadClip(clipIndex + 1 < clipCount ? clipIndex + 1 : (loop ? 0 : clipCount));
}

// The hook and the event run before the index moves, so they still see the clip that ended. In a
// loop of three clips, index 2 wraps to 0 and loopCount grows by one, so the index does not reach
// clipCount.
void HIGHLIGHT_REEL::EndClip()
{
    OnClipEnd(clipIndex);
    Post(HIGHLIGHT_REEL_EVENT_CLIP_END);
    AudioEvent_StopAll();
    ++clipIndex;
    if (clipIndex >= clipCount && loop) {
        ++loopCount;
        clipIndex = 0;
    }
}

// Remembers whether this reel suspended the recording, so that Restore resumes it only in that
// case and leaves it off if it was off before.
void HIGHLIGHT_REEL::Begin(int32_t)
{
    if (Replay_IsRecordingEnabled()) {
        recordingWasOn = 1;
        Replay_SuspendRecording(REPLAY_SUSPEND_REEL);
    }
}

// Flag 0 is the final restore; any other value asks for an early background restore, for which the
// base reel has nothing to do. Repeated final calls resume the recording once, because
// recordingWasOn is cleared.
void HIGHLIGHT_REEL::Restore(int32_t flag)
{
    if (flag != 0) return;
    if (recordingWasOn) {
        Replay_ResumeRecording(REPLAY_SUSPEND_REEL);
        recordingWasOn = 0;
    }
    restored = 1;
}

// Says that the store is idle, not that the clip is usable; IsClipValid gives the result of the
// load.
int32_t HIGHLIGHT_REEL::IsClipLoaded() { return ClipStore_IsBusy() ? 0 : 1; }
int32_t HIGHLIGHT_REEL::IsClipValid() { return ClipStore_IsLoadOk(); }
void HIGHLIGHT_REEL::PushCamera() { Camera_PushSlot(); }
void HIGHLIGHT_REEL::PopCamera() { Camera_PopSlot(); }
// Reads clipIds at clipIndex unchecked, so the index must be in range, as StartClip ensures before
// asking. Without a slot function the clip starts at the buffer's beginning.
float HIGHLIGHT_REEL::GetClipStart() { return g_slots.clipStart != nullptr ? g_slots.clipStart(clipIds[clipIndex]) : 0.0f; }
// A negative end runs the clip to the buffer's end.
float HIGHLIGHT_REEL::GetClipEnd() { return g_slots.clipEnd != nullptr ? g_slots.clipEnd(clipIds[clipIndex]) : -1.0f; }

void HIGHLIGHT_REEL::Draw()
{
    CAMERA_VIEW saved;
    // The caller's view is put back before the early return and before the overlays, so the scene
    // and the transition are drawn under the game view and the overlays under the caller's.
    View_GetCurrent(&saved);
    Floor_BuildLightMap();
    if (g_slots.applyGameView != nullptr) g_slots.applyGameView(Camera_GetView());
    bool covered = false;
    if (state == HIGHLIGHT_REEL_PLAYING) {
        if (fromReplayBuffer) {
            if (g_slots.drawReplayScene != nullptr) g_slots.drawReplayScene(replayBuffer);
            // Marked by a step of 0, so that a second draw in the frame delivers none of the
            // events again.
            ReplayBuffer_Advance(replayBuffer, 0.0f);
        } else if (HighlightReel_GetClip() == -1) {
            covered = true;  // no still to show: neither the transition nor the overlays
        }
    }
    if (!covered && transition != nullptr && transition->IsActive()) transition->Draw();
    View_Apply(&saved);
    if (covered) return;
    Overlay_DrawAll(menuSystem);
    Demo_Draw();
}

// Runs the surrounding systems first, then a waiting abort, then the transition, then one pass
// through the state switch. An abortRequested set inside the switch therefore takes effect at the
// next call.
void HIGHLIGHT_REEL::Update(float dt)
{
    elapsed += dt;
    // A nonzero result from the menu frame ends the whole update: the abort, the transition and
    // the state all wait for the next frame.
    if (state == HIGHLIGHT_REEL_PLAYING && showMenu) {
        // The reel's menu is on top: the game's own update is not running.
        if (HighlightReel_MenuFrame(menuSystem, dt)) return;
    } else if (GameQuery_IsPaused()) {
        // With the game paused and no reel menu in charge, these systems get their frame time from
        // here.
        Highlight_Update(dt);
        ClipStore_Update(dt);
        UpdateDirector(dt);
        Overlay_UpdateAll(Main_GetMenuSystem(), kLargest);
        UpdateCommentary(dt);
    }
    if (abortRequested) {
        // An immediate stop succeeds in every state, so the reel is STOPPED afterwards and
        // HighlightReel_UpdateCurrent can delete it.
        Stop(1);
        return;
    }
    if (transition != nullptr && transition->IsActive()) transition->Update(dt);
    switch (state) {
    case HIGHLIGHT_REEL_WAITING:
        // Pending highlights are captured before the list is judged, and the reel moves on once
        // the store is idle and at least one clip was added. An empty list is given up after
        // kWaitForClips.
        if (Highlight_AnyPending()) {
            Highlight_CaptureAll();
        } else if (!ClipStore_IsBusy()) {
            if (clipCount > 0) {
                state = HIGHLIGHT_REEL_PREPARING;
                Begin(1);
            } else if (elapsed > kWaitForClips) {
                abortRequested = 1;
            }
        }
        break;
    case HIGHLIGHT_REEL_PREPARING:
        // This call can stop the reel itself, as the in-game reel does when its save failed. It
        // then returns 0, and no state is written here that would overwrite STOPPED.
        if (IsReadyToLoad()) {
            state = HIGHLIGHT_REEL_LOADING;
            LoadClip(0);
        }
        break;
    case HIGHLIGHT_REEL_LOADING:
        if (IsClipLoaded()) {
            if (IsClipValid()) {
                state = HIGHLIGHT_REEL_READY;
            } else {
                abortRequested = 1;
            }
        }
        break;
    case HIGHLIGHT_REEL_READY:
        if (playRequested) {
            // The state changes before OnPlayStart, so handlers of the start event already find
            // the reel showing.
            state = HIGHLIGHT_REEL_OPENING;
            OnPlayStart();
            if (transition != nullptr) transition->Start();
        } else if (elapsed > kWaitForPlay) {
            abortRequested = 1;
        }
        break;
    case HIGHLIGHT_REEL_OPENING:
        // The first clip replaces the game's picture at the middle of the transition; with no
        // transition running it starts straight away.
        if (transition == nullptr || !transition->IsActive() || transition->ReachedMidpoint()) {
            state = HIGHLIGHT_REEL_PLAYING;
            NextClip();
        }
        break;
    case HIGHLIGHT_REEL_PLAYING: {
        // The finished transition is ended before the queued one takes its place, so one at a time
        // is in use.
        if (transition != nullptr && transition->IsActive() && transition->IsFinished()) {
            transition->End();
            transition = nextTransition;
            nextTransition = nullptr;
        }
        if (fromReplayBuffer) {
            // Three cases in order: the clip is still inside its range; its end is reached but a
            // running transition has not come to its midpoint; or it is time to change clips. If
            // the next load is unfinished in the last case, nothing happens and the test is
            // repeated next frame.
            if (ReplayBuffer_Advance(replayBuffer, dt * speed) && ReplayBuffer_GetTime(replayBuffer) < clipEnd) {
                clipTime = ReplayBuffer_GetTime(replayBuffer);
            } else if (transition != nullptr && transition->IsActive() && !transition->ReachedMidpoint()) {
                clipTime = ReplayBuffer_GetTime(replayBuffer);  // the clip runs on into the transition
            } else if (IsClipLoaded()) {
                EndClip();
                // A looping reel asked to stop may have clips left after this one, so the index
                // alone does not show that it is over.
                if (clipIndex == clipCount || stopRequested) {
                    state = HIGHLIGHT_REEL_CLOSING;
                    GiveCameraBack();
                    Restore(0);
                } else {
                    NextClip();
                }
            }
        } else {
            // Without a replay buffer clipTime counts frame time, not scaled by speed, until
            // kStillShown has passed.
            clipTime += dt;
            if (clipTime > kStillShown) {
                EndClip();
                clipTime = 0.0f;
                if (clipIndex >= clipCount) {
                    state = HIGHLIGHT_REEL_CLOSING;
                    Restore(0);
                } else {
                    NextClip();
                }
            }
        }
        if (!loop && transition != nullptr && !transition->IsActive() && clipEnd <= clipTime) transition->Start();
        // The camera gets the same scaled time as the clip, so slow motion slows its movement too
        // and speed 0 holds it still.
        Camera_Update(dt * speed);
        break;
    }
    case HIGHLIGHT_REEL_CLOSING:
        if (transition == nullptr || !transition->IsActive() || transition->IsFinished()) {
            if (transition != nullptr) transition->End();
            state = HIGHLIGHT_REEL_FINISHED;
            OnPlayEnd();
        }
        break;
    default: break;
    }
    // While clips play the reel's scene is drawn, not the menu page's game scene behind it.
    if (state == HIGHLIGHT_REEL_PLAYING) {
        // A reel that pushed no menu may have no menuSystem of its own, so the main one is used.
        MENU_CONTROLLER* menus = menuSystem != nullptr ? menuSystem : Main_GetMenuSystem();
        if (menus != nullptr) Menu_HideGameScene(menus);
    }
}

// Returns 1 when the reel is over now and 0 when it still has to run to its end. With immediate
// set, every state returns 1; without it, an opening or playing reel goes on.
int32_t HIGHLIGHT_REEL::Abort(int32_t immediate)
{
    switch (state) {
    case HIGHLIGHT_REEL_PREPARING:
    case HIGHLIGHT_REEL_LOADING:
    case HIGHLIGHT_REEL_READY: Restore(0); return 1;
    case HIGHLIGHT_REEL_OPENING:
        if (!immediate) {
            // An opening reel does not give way to a graceful stop: a waiting abort is dropped
            // too, and the reel goes on to play.
            abortRequested = 0;
            return 0;
        }
        Overlay_StopAll();
        Restore(0);
        return 1;
    case HIGHLIGHT_REEL_PLAYING:
        // Cuts the list after the present clip, for both kinds of stop.
        clipCount = clipIndex + 1;
        if (!immediate) {
            if (loop) {
                // Looping is cleared so that the index can run to the end, and stopRequested makes
                // Update close after this clip.
                loop = 0;
                stopRequested = 1;
            }
            if (transition != &g_fade) InstallFade(kBlack, kStopFade, kStopHold);
            const HIGHLIGHT_TRANSITION* t = transition != nullptr ? transition : &g_fade;
            // Brings the end forward to the middle of the transition, converted from real seconds
            // to replay time by speed. At clipTime 4.0 with a midpoint of 0.6 and speed 0.5, the
            // clip ends no later than 4.3.
            clipEnd = std::min(clipEnd, clipTime + const_cast<HIGHLIGHT_TRANSITION*>(t)->MidpointTime() * speed);
            return 0;
        }
        loop = 0;
        EndClip();
        state = HIGHLIGHT_REEL_CLOSING;
        GiveCameraBack();
        Restore(0);
        // Sent from here because Stop sets STOPPED next, and Update's closing step, which normally
        // sends it, will not run.
        OnPlayEnd();
        return 1;
    case HIGHLIGHT_REEL_CLOSING:
        if (immediate) OnPlayEnd();
        return 1;
    default: return 1;
    }
}

// Returns 0 while the reel is still finishing by itself; neither the event nor the STOPPED state
// is set then, and the reel ends through CLOSING and FINISHED.
int32_t HIGHLIGHT_REEL::Stop(int32_t immediate)
{
    if (!Abort(immediate)) return 0;
    Post(HIGHLIGHT_REEL_EVENT_STOPPED);
    state = HIGHLIGHT_REEL_STOPPED;
    return 1;
}

void HIGHLIGHT_REEL::StopAfterClip()
{
    if (state != HIGHLIGHT_REEL_PLAYING) return;
    if (loop) {
        loop = 0;
        stopRequested = 1;
        if (transition != &g_fade && nextTransition != &g_fade) InstallFade(kBlack, kStopFade, kStopHold);
        return;
    }
    // Close to its end, the reel lets the following clip play as well. At speed 1 with clipEnd 8.0
    // and clip 1 of five playing, a call at 7.5 makes the count 3, so clip 2 still plays; a call
    // at 6.0 makes it 2.
    const bool lastSecond = clipTime >= clipEnd - 1.0f / speed;
    const int32_t wanted = clipIndex + (lastSecond && clipIndex + 1 < clipCount ? 2 : 1);
    // The count is lowered or kept, so an earlier cut of the list stays in force.
    clipCount = std::min(clipCount, wanted);
}

// Skips forward only: the present clip, an earlier one or an index past the list is ignored.
void HIGHLIGHT_REEL::SkipTo(int32_t n)
{
    if (!(clipIndex < n && n < clipCount)) return;
    if (transition != &g_fade) InstallFade(kBlack, kStopFade, kStopHold);
    const HIGHLIGHT_TRANSITION* t = transition != nullptr ? transition : &g_fade;
    clipEnd = std::min(clipEnd, clipTime + const_cast<HIGHLIGHT_TRANSITION*>(t)->MidpointTime() * speed);
    // The clip right after the present one was already requested when this clip started; any other
    // has to be asked for.
    if (n != clipIndex + 1) LoadClip(n);
    // EndClip adds one, so the index is left just before the target: skipping from 0 to 3 sets 2,
    // and EndClip makes it 3. Until then the reel reports index 2.
    clipIndex = n - 1;
}

// A running transition is not interrupted: the new one waits in nextTransition, where a later call
// replaces it, and Update promotes it during playback.
void HIGHLIGHT_REEL::Install(HIGHLIGHT_TRANSITION* t)
{
    if (transition != nullptr && transition->IsActive()) {
        nextTransition = t;
    } else {
        transition = t;
    }
}

void HIGHLIGHT_REEL::InstallFade(uint32_t colour, float duration, float hold)
{
    // A fade this reel is running keeps its values, because Opacity is worked out from them and
    // changing them midway would make the picture jump.
    if (!(g_fade.IsActive() && (transition == &g_fade || nextTransition == &g_fade))) {
        g_fade.colour = colour;
        g_fade.duration = duration > 0.0f ? duration : 0.0f;
        g_fade.hold = hold > 0.0f ? hold : 0.0f;
    }
    Install(&g_fade);
}

void HIGHLIGHT_REEL::InstallWipe(RESOURCE_REF* resource)
{
    // A missing wipe leaves the present transition in place, so results of ReplayWipe can be
    // passed without a test.
    if (resource == nullptr) return;
    g_wipe.resource = resource;
    Install(&g_wipe);
}

void HIGHLIGHT_REEL::GiveCameraBack()
{
    // A reel stopped at once while it plays gives its slot (and an action replay its menu) back
    // too: left pushed, the live game would go on under a camera nobody pops.
    if (!cameraPushed) return;
    // Cleared before the pop, so a later call during the reel's end finds nothing to give back.
    cameraPushed = 0;
    PopCamera();
}

// Limits the end to the buffer but does not compare it with clipStart. In a buffer of 8.0, a
// request for 9.5 gives 8.0 and one for -1 gives 0.
void HIGHLIGHT_REEL::SetClipEnd(float t) { clipEnd = std::min(bufferDuration, std::max(t, 0.0f)); }

// ---- ACTION_REPLAY ----

ACTION_REPLAY::ACTION_REPLAY()
{
    REPLAY_BUFFER* live = Replay_GetBuffer(0);
    // With too little recorded, the reel leaves its constructor already STOPPED;
    // DirectorReplay_Start tests for exactly that.
    if (ReplayBuffer_GetDuration(live) >= ACTION_REPLAY_MIN_SECONDS) {
        InstallWipe(ReplayWipe(2));
        Cue_PlayByName(kWipeOutCue);
    } else if (Abort(0)) {
        Post(HIGHLIGHT_REEL_EVENT_STOPPED);
        state = HIGHLIGHT_REEL_STOPPED;
    }
}

ACTION_REPLAY::~ACTION_REPLAY() { EndForDestruction(); }

void ACTION_REPLAY::PushCamera()
{
    // HighlightReel_AddLatestClip puts a reel straight into READY, past the step where Update
    // calls Begin, so the recording is suspended here.
    Begin(0);
    Camera_PushSlot();
    menuSystem = Main_GetMenuSystem();
    if (menuSystem != nullptr) Menu_Push(menuSystem, &InstantReplay_Menu);
}

void ACTION_REPLAY::PopCamera()
{
    if (menuSystem != nullptr && !Demo_WasInterrupted()) Menu_Pop(menuSystem);
    Camera_PopSlot();
    Cue_PlayByName(kWipeOutCue);
    // Matches the Begin in PushCamera. Update's own Restore after it finds recordingWasOn cleared
    // and does not resume a second time.
    Restore(0);
}

// Uses replayBuffer, which StartClip has set before it asks for the end.
float ACTION_REPLAY::GetClipEnd() { return ReplayBuffer_GetDuration(replayBuffer); }

void ACTION_REPLAY::OnLastClip() { InstallWipe(ReplayWipe(3)); }

// ---- In-game reels ----

HIGHLIGHT_REEL_INGAME::~HIGHLIGHT_REEL_INGAME() { EndForDestruction(); }

void HIGHLIGHT_REEL_INGAME::Begin(int32_t flag)
{
    // Suspending the recording comes first, so that the live block is not being recorded into
    // while it is saved.
    HIGHLIGHT_REEL::Begin(flag);
    ClipStore_SaveCurrent(flag);
}

// Works in two steps. A nonzero flag, sent while the last clip plays, starts reading the saved
// block back, once. Flag 0 completes the job: it installs that block if it arrived intact, and
// otherwise falls through to a direct restore.
void HIGHLIGHT_REEL_INGAME::Restore(int32_t flag)
{
    if (flag != 0) {
        if (!restorePending) {
            restorePending = 1;
            ClipStore_RestoreCurrent(1);
        }
        return;
    }
    HIGHLIGHT_REEL::Restore(0);
    // No clip has been loaded over the live block in this state, so there is nothing to put back.
    if (state == HIGHLIGHT_REEL_PREPARING) return;
    if (restorePending) {
        restorePending = 0;
        // The background restore read the saved live block back: it goes in as a clip would.
        ClipStore_Wait();
        if (ClipStore_GetLiveStatus() == 0 && ClipStore_InstallLoaded()) {
            ReplayBuffer_DiscardOpenFrame(Replay_GetBuffer(0));
            return;
        }
    }
    ClipStore_RestoreCurrent(0);
}

int32_t HIGHLIGHT_REEL_INGAME::IsReadyToLoad()
{
    // Still saving: Update asks again next frame.
    if (ClipStore_IsBusy()) return 0;
    if (ClipStore_IsCurrentSaved()) return 1;
    // The live block could not be saved: playing clips over it would lose it.
    Stop(0);
    return 0;
}

void HIGHLIGHT_REEL_INGAME::PushCamera()
{
    Camera_PushSlot();
    menuSystem = Main_GetMenuSystem();
    // Clearing the flag, not just skipping the push, keeps PopCamera from popping a menu that was
    // not pushed, and keeps Update from running the menu frame.
    if (GameQuery_IsCoachClipboardOpen()) showMenu = 0;
    if (showMenu && menuSystem != nullptr) Menu_Push(menuSystem, &InstantReplay_Menu);
}

void HIGHLIGHT_REEL_INGAME::PopCamera()
{
    if (showMenu && menuSystem != nullptr && !Demo_WasInterrupted()) Menu_Pop(menuSystem);
    Camera_PopSlot();
}

VIRTUAL_DIRECTOR_ACTION_REPLAY::~VIRTUAL_DIRECTOR_ACTION_REPLAY()
{
    if (g_director == this) {
        // Cleared before the reel is closed below, so handlers of the end events find no director
        // replay.
        g_director = nullptr;
        if (clipTime > clipStart) ++g_directorReplaysPlayed;
    }
    EndForDestruction();
}

// ---- The reel's menu ----

int32_t HighlightReel_MenuFrame(MENU_CONTROLLER* menus, float dt)
{
    // When the demo takes the frame, the remaining systems are skipped and the caller is told to
    // end its own update.
    if (Demo_Update(menus, dt)) return 1;
    ClipStore_Update(dt);
    UpdateDirector(dt);
    Overlay_UpdateAll(menus, kLargest);
    UpdateCommentary(dt);
    TimedCall_Update(1, dt);
    if (g_slots.updateDunkProps != nullptr) g_slots.updateDunkProps(dt);
    Replay_UpdatePopupFrame(dt);
    return 0;
}

namespace {

constexpr uint32_t kStartButton = 0x1u;  // the game's pause
constexpr uint32_t kBackButton = 0x2u;

// Pushed over the game while a reel plays its clips: the reel runs and draws in its frames.
void ReelMenuHandler(MENU_CONTROLLER* controller, int32_t event)
{
    switch (event) {
    case MENU_EVENT_FRAME: {
        // The confirm button of the menu's pad, its start button or its back button stops the
        // reel, as its owner allows: a player skips a replay with any key he would skip a showing
        // with (the keyboard's space, Return or Escape).
        const int32_t pad = Menu_GetPad(controller);
        const uint32_t stop = Menu_GetPrimaryButtonMask() | kStartButton | kBackButton;
        if (pad >= 0 && (InputSync_GetPressedButtons(pad, INPUT_LAYER_APPLIED) & stop) != 0) {
            // Consumed before the reel reacts, so the same press is not taken up again by another
            // reader of this layer.
            InputSync_ConsumeButtons(pad, INPUT_LAYER_APPLIED, stop);
            HighlightReel_OnStopButton(controller);
        }
        // The update can end the reel and pop this very menu, so the controller is not used after
        // it.
        HighlightReel_UpdateCurrent(Menu_GetFrameTime(controller));
        break;
    }
    case MENU_EVENT_DRAW: HighlightReel_DrawCurrent(); break;
    default: break;
    }
}

}  // namespace

const MENU_DEFINITION InstantReplay_Menu = {nullptr, u"InstantReplay_Menu", nullptr, ReelMenuHandler, 0, nullptr, 1,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, 0, 0, 0, 0};

// ---- The current reel ----

HIGHLIGHT_REEL* HighlightReel_GetCurrent() { return g_current; }
int32_t HighlightReel_IsActive() { return g_current != nullptr ? 1 : 0; }

namespace {

// Both limits are included. The callers rely on the reel states being numbered in the order a reel
// passes through them.
int32_t StateIn(int32_t low, int32_t high)
{
    return g_current != nullptr && g_current->state >= low && g_current->state <= high ? 1 : 0;
}

// A reel is deleted by the owner that made it from the game heap.
void Delete(HIGHLIGHT_REEL* reel)
{
    if (reel == nullptr) return;
    // The object was built in memory from the game heap, so it is destroyed by hand and the memory
    // freed separately. The destructor also clears g_current.
    reel->~HIGHLIGHT_REEL();
    Main_GetGameHeap()->Free(reel, u"highlightreel", __LINE__);
}

}  // namespace

int32_t HighlightReel_IsBusy() { return StateIn(HIGHLIGHT_REEL_PREPARING, HIGHLIGHT_REEL_PLAYING); }
int32_t HighlightReel_IsShowing() { return StateIn(HIGHLIGHT_REEL_OPENING, HIGHLIGHT_REEL_CLOSING); }
int32_t HighlightReel_IsPlaying() { return StateIn(HIGHLIGHT_REEL_PLAYING, HIGHLIGHT_REEL_PLAYING); }
int32_t HighlightReel_IsClosing() { return StateIn(HIGHLIGHT_REEL_CLOSING, HIGHLIGHT_REEL_CLOSING); }

// Gives 0 for no reel or one that is closing or finished, 2 for a stopped one and 1 for one still
// on its way. The 2 lasts until the stopped reel is deleted.
int32_t HighlightReel_GetStatus()
{
    if (g_current == nullptr) return 0;
    if (g_current->state == HIGHLIGHT_REEL_CLOSING || g_current->state == HIGHLIGHT_REEL_FINISHED) return 0;
    return g_current->state == HIGHLIGHT_REEL_STOPPED ? 2 : 1;
}

int32_t HighlightReel_GetState() { return g_current != nullptr ? g_current->state : 0; }
int32_t HighlightReel_IsOpening() { return StateIn(HIGHLIGHT_REEL_OPENING, HIGHLIGHT_REEL_OPENING); }

void HighlightReel_AddClip(HIGHLIGHT_REEL* reel, int32_t clip)
{
    // A full list or a reel that has begun to open drops the clip without telling the caller.
    if (reel == nullptr || reel->clipCount >= HIGHLIGHT_REEL_MAX_CLIPS || reel->state >= HIGHLIGHT_REEL_OPENING) return;
    reel->clipIds[reel->clipCount++] = clip;
}

void HighlightReel_AddLatestClip(HIGHLIGHT_REEL* reel, int32_t count)
{
    if (reel == nullptr || reel->state == HIGHLIGHT_REEL_STOPPED) return;
    // Adds the newest entry count times, not the count newest ones: with five entries and a count
    // of 2 the list gets 4 and 4.
    for (int32_t i = 0; i < count; ++i) HighlightReel_AddClip(reel, ReelEntry_GetCount() - 1);
    // Skips collecting, saving and loading; with playRequested set, the next Update opens the
    // reel.
    reel->state = HIGHLIGHT_REEL_READY;
    reel->playRequested = 1;
}

void HighlightReel_Play(HIGHLIGHT_REEL* reel)
{
    if (reel != nullptr) reel->playRequested = 1;
}

int32_t HighlightReel_GetClipIndex()
{
    if (g_current == nullptr) return -1;
    // After the last EndClip the index equals clipCount, so it is pulled back: index 3 of 3 clips
    // reports 2. An empty list reports 0, and -1 means that there is no reel.
    return std::max(std::min(g_current->clipIndex, g_current->clipCount - 1), 0);
}

int32_t HighlightReel_GetClip()
{
    const int32_t i = HighlightReel_GetClipIndex();
    return i >= 0 && i < HIGHLIGHT_REEL_MAX_CLIPS ? g_current->clipIds[i] : -1;
}

int32_t HighlightReel_GetClipAt(int32_t index)
{
    return g_current != nullptr && index >= 0 && index < g_current->clipCount ? g_current->clipIds[index] : -1;
}

int32_t HighlightReel_GetClipCount() { return g_current != nullptr ? g_current->clipCount : 0; }
int32_t HighlightReel_GetLoopCount() { return g_current != nullptr ? g_current->loopCount : 0; }
REPLAY_BUFFER* HighlightReel_GetBuffer() { return g_current != nullptr ? g_current->replayBuffer : nullptr; }

int32_t HighlightReel_IsOnLastClip()
{
    if (g_current == nullptr) return 0;
    // A looping reel has no last clip until it is asked to stop.
    return (g_current->clipCount == g_current->clipIndex + 1 && !g_current->loop) || g_current->stopRequested ? 1 : 0;
}

int32_t HighlightReel_IsTimeInClip(float t)
{
    // With no reel every time counts as inside, so there is no range to hold a caller back.
    return g_current == nullptr || (g_current->clipStart <= t && t <= g_current->clipEnd) ? 1 : 0;
}

void HighlightReel_SetClipStart(float t)
{
    HIGHLIGHT_REEL* r = g_current;
    // Takes effect only while the clip stands at its start; once the two times differ, moving the
    // start would throw playback to another place.
    if (r == nullptr || r->clipStart != r->clipTime) return;
    t = std::clamp(t, 0.0f, r->bufferDuration);
    r->clipStart = r->clipTime = t;
    ReplayBuffer_SetTime(r->replayBuffer, t);
}

void HighlightReel_SetClipEnd(float t)
{
    if (g_current != nullptr) g_current->SetClipEnd(t);
}

void HighlightReel_ExtendClip(HIGHLIGHT_REEL* reel, float seconds)
{
    // Lengthens the clip if needed and does not shorten it: the later of the two ends is passed
    // on.
    if (reel != nullptr) reel->SetClipEnd(std::max(reel->clipEnd, reel->clipStart + seconds));
}

void HighlightReel_SetClipTime(HIGHLIGHT_REEL* reel, float t)
{
    if (reel == nullptr) return;
    // Not limited here, so the caller has to keep the time inside the buffer.
    reel->clipTime = t;
    ReplayBuffer_SetTime(reel->replayBuffer, t);
}

void HighlightReel_SetSpeed(float speed)
{
    // A script's bad factor would stall the clip or run it off the buffer's start.
    if (g_current != nullptr && std::isfinite(speed) && speed >= 0.0f) g_current->speed = speed;
}

namespace {

// The time of the latest event of the type in the playing record plus the offset; -1 when the
// record holds none.
float LatestEventTime(int32_t eventType, float offset)
{
    void* event = nullptr;
    const float t = CameraGame_LatestEventReplayTime(eventType, &event, offset);
    // An event whose shifted time falls before the record counts as not found: one at 0.5 with an
    // offset of -1.0 gives -0.5 and is reported as -1. Callers then leave the reel as it is.
    return event != nullptr && t >= 0.0f ? t : -1.0f;
}

// The camera's replay source is a replay buffer.
float SourceTime(const void* source) { return ReplayBuffer_GetTime(static_cast<const REPLAY_BUFFER*>(source)); }

}  // namespace

void HighlightReel_SetStartAtEvent(int32_t eventType, float offset)
{
    if (g_current == nullptr) return;
    const float t = LatestEventTime(eventType, offset);
    if (t >= 0.0f) HighlightReel_SetClipStart(t);
}

void HighlightReel_SetEndAtEvent(int32_t eventType, float offset)
{
    if (g_current == nullptr) return;
    const float t = LatestEventTime(eventType, offset);
    if (t >= 0.0f) HighlightReel_SetClipEnd(t);
}

void HighlightReel_RequestEvent(int32_t eventType, float offset)
{
    // One request is held at a time and it belongs to no reel; a new one replaces it, and an
    // offset that is not finite becomes 0.
    g_eventRequest = {1, eventType, std::isfinite(offset) ? offset : 0.0f};
}

const HIGHLIGHT_REEL_EVENT_REQUEST* HighlightReel_GetEventRequest() { return &g_eventRequest; }

void HighlightReel_SetWipe(HIGHLIGHT_REEL* reel, RESOURCE_REF* wipe)
{
    if (reel != nullptr) reel->InstallWipe(wipe);
}

void HighlightReel_SetFade(HIGHLIGHT_REEL* reel, uint32_t colour, float duration, float hold)
{
    if (reel != nullptr) reel->InstallFade(colour, duration, hold);
}

void HighlightReel_SetFadeOnCurrent(float duration, float hold) { HighlightReel_SetFade(g_current, kBlack, duration, hold); }

void HighlightReel_SetOwnerTeam(TEAM_RECORD* team)
{
    if (g_current != nullptr) g_current->ownerTeam = team;
}

void HighlightReel_SetOwnerPad(int32_t pad)
{
    if (g_current != nullptr) g_current->ownerPad = pad;
}

int32_t HighlightReel_GetAngle() { return g_current != nullptr ? g_current->angle : 0; }

void HighlightReel_NextAngle()
{
    if (g_current == nullptr) return;
    // Wraps back to 0, the angle at which the camera code chooses the position.
    g_current->angle = (g_current->angle + 1) % HIGHLIGHT_REEL_ANGLES;
    ApplyAngle(g_current);
}

void HighlightReel_FirstAngle()
{
    if (g_current == nullptr) return;
    g_current->angle = 0;
    ApplyAngle(g_current);
}

void HighlightReel_UpdateCurrent(float dt)
{
    HIGHLIGHT_REEL* r = g_current;
    if (r == nullptr) return;
    r->Update(dt);
    // Handlers run by Update can delete or replace the reel. Comparing pointers first keeps
    // r->state from being read through a pointer that may be dead.
    if (g_current == r && (r->state == HIGHLIGHT_REEL_FINISHED || r->state == HIGHLIGHT_REEL_STOPPED)) Delete(r);
}

void HighlightReel_DrawCurrent()
{
    if (g_current != nullptr) g_current->Draw();
}

void HighlightReel_StopCurrent()
{
    HIGHLIGHT_REEL* r = g_current;
    if (r == nullptr) return;
    r->Stop(1);
    // Tested again because the stop itself runs hooks and events that can remove the reel.
    if (g_current == r) Delete(r);
}

void HighlightReel_StopCurrentGracefully()
{
    // The reel may still have a fade to play out; HighlightReel_UpdateCurrent deletes it when it
    // is done.
    if (g_current != nullptr) g_current->Stop(0);
}

void HighlightReel_StopCurrentAfterClip()
{
    if (g_current != nullptr) g_current->StopAfterClip();
}

void HighlightReel_CutCurrentClip()
{
    if (g_current != nullptr) g_current->CutClip();
}

void HighlightReel_SkipCurrentTo(int32_t n)
{
    if (g_current != nullptr) g_current->SkipTo(n);
}

void HighlightReel_ResetSystem()
{
    // Drops the pointer without destroying the reel or freeing its memory, unlike
    // HighlightReel_ShutdownSystem.
    g_current = nullptr;
    g_eventRequest = {};
    g_fade.Reset();
    g_wipe.Reset();
}

void HighlightReel_ShutdownSystem()
{
    Delete(g_current);
    g_current = nullptr;
    g_eventRequest = {};
    g_fade.Reset();
    g_wipe.Reset();
}

void HighlightReel_OnStopButton(MENU_CONTROLLER* controller)
{
    if (g_current == nullptr || controller == nullptr) return;
    const int32_t pad = controller->pad;
    TEAM_RECORD* team = GameSettings_GetControllerSide(pad) == 1 ? GameQuery_GetHomeTeam() : GameQuery_GetAwayTeam();
    if (g_current->ownerTeam != nullptr && g_current->ownerTeam != team) return;
    // A reel with an owner team ignores pads of the other side. Among the remaining pads, an
    // ownerPad below 1 lets any of them stop the reel. The stop is graceful, so a playing reel
    // fades out.
    if (g_current->ownerPad < 1 || g_current->ownerPad == pad) g_current->Stop(0);
}

void HighlightReel_SetPresentFlag(int32_t on) { Renderer_SetPresentFlag(on != 0 ? 1 : 0); }

int32_t Game_IsSpecialEventType()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == 7 || type == 8 ? 1 : 0;
}

// ---- The court's and the league's slots ----

HIGHLIGHT_REEL_SLOTS* HighlightReel_GetSlots() { return &g_slots; }

void HighlightReel_ClearPackageRules()
{
    if (g_slots.clearPackageRules != nullptr) g_slots.clearPackageRules();
}

int32_t HighlightReel_BuildPackageFor(TEAM_RECORD* team, PLAYER_RECORD* playerA, PLAYER_RECORD* playerB, int32_t rule,
                                      int32_t mode, int32_t maxClips)
{
    // An empty slot gives 0, the same value for every argument.
    return g_slots.buildPackageFor != nullptr ? g_slots.buildPackageFor(team, playerA, playerB, rule, mode, maxClips) : 0;
}

HIGHLIGHT_REEL* HighlightReel_CreatePackageReel(HIGHLIGHT_REEL* existing)
{
    return g_slots.createPackageReel != nullptr ? g_slots.createPackageReel(existing) : nullptr;
}

void HighlightReel_PlayPackageReel()
{
    if (g_slots.playPackageReel != nullptr) g_slots.playPackageReel();
}

// ---- The director's replay ----

int32_t DirectorReplay_Start(int32_t count, int32_t wait)
{
    // Memory is taken before the current reel is touched, so a failed allocation returns 2 and
    // leaves that reel running.
    void* memory = Main_GetGameHeap()->Alloc(sizeof(VIRTUAL_DIRECTOR_ACTION_REPLAY), 16, 0, u"directorreplay", __LINE__);
    if (memory == nullptr) return 2;
    // A reel made while another is current takes its place: the old one ends first, so that no
    // reel is lost with its pushed slot or its suspended recording.
    if (g_current != nullptr) HighlightReel_StopCurrent();
    auto* replay = new (memory) VIRTUAL_DIRECTOR_ACTION_REPLAY();
    if (replay->state == HIGHLIGHT_REEL_STOPPED) {
        // Too little recorded to replay: gone at once, so that a director running without a
        // game's frames keeps no stopped replay waiting for a reel update that never comes.
        Delete(replay);
        return 2;
    }
    // Set after the test above, so a replay that refused to start does not become the director's.
    g_director = replay;
    HighlightReel_AddLatestClip(replay, count);
    return wait == 1 ? DirectorReplay_IsRunning() : 0;
}

int32_t DirectorReplay_IsRunning()
{
    if (g_director == nullptr) return 2;
    // Gives 0 during playback alone; every other state, closing included, gives 1, and 2 means
    // that there is no director replay. A script can wait while it gets 1.
    return g_director->state != HIGHLIGHT_REEL_PLAYING ? 1 : 0;
}

int32_t DirectorReplay_Stop(int32_t wait)
{
    if (g_director == nullptr) return 0;
    g_director->Stop(0);
    // The stop is graceful, so with wait set the result is 1 while the replay has yet to reach
    // CLOSING.
    return DirectorReplay_IsStopping(wait);
}

int32_t DirectorReplay_IsStopping(int32_t wait)
{
    return wait && g_director != nullptr && g_director->state < HIGHLIGHT_REEL_CLOSING ? 1 : 0;
}

void DirectorReplay_EndNow()
{
    // Update finds the playback time no longer below clipEnd at its next step and treats the clip
    // as over.
    if (g_director != nullptr) g_director->clipEnd = g_director->clipTime;
}

HIGHLIGHT_REEL* DirectorReplay_Get() { return g_director; }
uint32_t DirectorReplay_CountPlayed() { return g_directorReplaysPlayed; }

void DirectorReplay_SeekToEvent(int32_t eventType, float offset)
{
    if (g_director == nullptr) return;
    const float t = LatestEventTime(eventType, offset);
    // A negative time was ruled out by the test, so only the upper limit has to be applied here.
    if (t >= 0.0f) HighlightReel_SetClipTime(g_director, std::min(t, g_director->bufferDuration));
}

void DirectorReplay_SetStartAtEvent(int32_t eventType, float offset)
{
    if (g_director == nullptr) return;
    const float t = LatestEventTime(eventType, offset);
    if (t < 0.0f) return;
    // Moves the start of the range without seeking, so playback goes on where it is, unlike in
    // HighlightReel_SetClipStart.
    g_director->clipStart = std::clamp(t, 0.0f, g_director->bufferDuration);
}

void DirectorReplay_SetEndAtEvent(int32_t eventType, float offset)
{
    if (g_director == nullptr) return;
    const float t = LatestEventTime(eventType, offset);
    if (t >= 0.0f) g_director->SetClipEnd(t);
}

int32_t DirectorReplay_WaitForEvent(int32_t eventType, float offset)
{
    const void* source = Camera_GetReplaySource();
    if (g_director == nullptr || source == nullptr) return 2;
    const float now = SourceTime(source);
    // Walk back from the latest occurrence while it still lies ahead: the last one kept is the
    // first occurrence after now.
    void* event = nullptr;
    float t = CameraGame_LatestEventReplayTime(eventType, &event, offset);
    float first = -1.0f;
    // With playback at 4.0 and events at 9.0, 6.0 and 2.0, first becomes 9.0, then 6.0, and the
    // walk stops at 2.0. An event exactly at the present time counts as past.
    while (event != nullptr && t > now) {
        first = t;
        t = CameraGame_PreviousEventReplayTime(eventType, &event, offset);
    }
    // No event lies ahead, so there is nothing to wait for and the stored wait time keeps its old
    // value.
    if (first < 0.0f) return 0;
    g_directorWaitTime = first;
    return DirectorReplay_IsBeforeWaitTime();
}

int32_t DirectorReplay_IsBeforeWaitTime()
{
    const void* source = Camera_GetReplaySource();
    if (g_director == nullptr || source == nullptr) return 2;
    // Meant to be asked repeatedly after a wait was set: 1 while playback is short of the stored
    // time, 0 from then on, and 2 when there is no replay or source.
    return SourceTime(source) < g_directorWaitTime ? 1 : 0;
}

// ---- Director functions ----

void HighlightReel_CmdStop() { HighlightReel_StopCurrent(); }
void HighlightReel_CmdStopAfterClip() { HighlightReel_StopCurrentAfterClip(); }
int32_t HighlightReel_CmdStatus() { return HighlightReel_GetStatus(); }
