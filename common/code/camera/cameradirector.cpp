/*
 * Runs camera shots on a small stack of channels held in one global record. A channel drives
 * either the live slot or the single staging slot, where the next camera is prepared before a cut
 * or a blend brings it to the screen. CameraDirector_Update moves the current channel on: pending
 * cut first, then the staged camera, reel marks, timers, and last the test that ends the shots. A
 * timer or mark that fires posts an event whose handling may push or pop a shot, so the current
 * channel has to be looked up again afterwards. CameraDirector_Init must enable the director
 * before shots can start.
 */
#include "common/code/camera/cameradirector.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/interests.h"
#include "common/code/director/sequence.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

constexpr int32_t kFocusCurveDefault = 2;
constexpr int32_t kLensCurveDefault = 3;
// Cleared before the timers or marks are walked and again after one has had its turn, so that
// nothing left in the group by one event carries over to the next.
constexpr int32_t kTimerGroup = 16;
constexpr int32_t kSpeechGroup = 8;
constexpr int32_t kPracticeGameType = 4;
constexpr int32_t kReplayShot = 13;
constexpr int32_t kHoldShot = 22;

// Channels 0 to current form the stack while a shot is active; current stays within 0 to
// CAMERA_DIRECTOR_CHANNELS - 1. The staging slot and the two blend curves are shared by the
// channels, not kept per shot.
struct CAMERA_DIRECTOR {
    int32_t enabled;
    int32_t shotActive;
    int32_t paused;
    int32_t current;
    CAMERA_DIRECTOR_CHANNEL channels[CAMERA_DIRECTOR_CHANNELS];
    CAMERA_SLOT staging;
    int32_t focusCurve;
    int32_t lensCurve;
    REEL_MARK marks[REEL_MARKS];
    // Set only while ReelMarks_Update fires a mark and null otherwise; the ReelMarks_GetFired
    // getters then answer 0.
    const REEL_MARK* firedMark;
};

CAMERA_DIRECTOR g_director{};

CAMERA_DIRECTOR_CHANNEL* Channel() { return &g_director.channels[g_director.current]; }
bool ValidTimer(int32_t i) { return i >= 0 && i < SHOT_TIMERS; }

// Wipes the records outright, holds and shared flags included, and leaves lower channels alone,
// whereas ShotTimer_Stop follows a shared timer down the stack.
void StopTimersOf(CAMERA_DIRECTOR_CHANNEL* c)
{
    for (SHOT_TIMER& t : c->timers) t = SHOT_TIMER{};
}

// Leaves driven null in the channels; CameraDirector_GetDrivenSlot answers with the live slot
// until one is set. The staging slot is not touched here.
void ClearState()
{
    g_director.enabled = 0;
    g_director.shotActive = 0;
    g_director.paused = 0;
    g_director.current = 0;
    for (CAMERA_DIRECTOR_CHANNEL& c : g_director.channels) c = CAMERA_DIRECTOR_CHANNEL{};
    g_director.focusCurve = kFocusCurveDefault;
    g_director.lensCurve = kLensCurveDefault;
    for (REEL_MARK& m : g_director.marks) m = REEL_MARK{};
    g_director.firedMark = nullptr;
}

// The live slot takes over the driven slot's camera and the channel drives the live slot again.
void CutToLive(CAMERA_DIRECTOR_CHANNEL* c)
{
    ++c->cutCount;
    c->timeSinceCut = 0.0f;
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    // Nothing is copied when the channel already drives the live slot or has no slot.
    if (c->driven != nullptr && c->driven != live) CameraSlot_CopyFrom(live, c->driven);
    // Zeroed after the copy, so that the live slot's time counts from the cut whatever the copy
    // brought along.
    live->elapsed = 0.0f;
    Camera_NoteLiveCut();
    c->driven = live;
}

// Draw around the mean with width spread / 2, held within a spread of it.
float DrawDuration(float mean, float spread)
{
    // A negative spread would turn the clamp's limits round. With mean 5 and spread -2, s is 2 and
    // the draw has width 1; it could stray 2.34 from the mean, so the clamp keeps it within 3 to
    // 7.
    const float s = std::fabs(spread);
    return Camera_Clamp(Rand_Bell(mean, s * 0.5f), mean - s, mean + s);
}

// Overwrites the whole record, so starting a running, delayed or held timer begins it afresh with
// a new duration.
void StartTimer(int32_t i, float mean, float spread, int32_t oneShot, int32_t shared)
{
    if (!ValidTimer(i)) return;
    SHOT_TIMER& t = Channel()->timers[i];
    t.active = 1;
    t.elapsed = 0.0f;
    t.duration = DrawDuration(mean, spread);
    t.delay = 0.0f;
    t.oneShot = oneShot;
    t.held = 0;
    t.shared = shared;
}

// Expects c to be the current channel, since ShotTimer_Stop works on that one. The number is
// stored and a one-shot stopped before the event is posted, so a handler can read which timer
// fired and start it again without having that undone.
void Fired(CAMERA_DIRECTOR_CHANNEL* c, int32_t i)
{
    c->lastFired = i;
    if (c->timers[i].oneShot) ShotTimer_Stop(i);
    CameraGame_PostDirectorEvent(CAMERA_DIRECTOR_TIMER_EVENT);
}

// The test of timer i's kind; it advances the elapsed time.
bool TimerFires(int32_t i, SHOT_TIMER* t, float dt)
{
    // The reel mark timer never runs out by time; ReelMarks_Update fires it through
    // ShotTimer_Fire.
    if (i == SHOT_TIMER_REEL_MARK) return false;
    t->elapsed += dt;
    // Reaching the duration exactly counts as due, and so does a NaN duration. Elapsed time is not
    // reset on firing, so a timer that is not one-shot stays due on later updates until it is
    // restarted, stopped or held.
    const bool due = !(t->duration > t->elapsed);
    switch (i) {
        // These two stay due while speech is going on and fire on the first update that finds it
        // quiet.
        case 12:
        case 13: return due && !Director_IsGroupBusy(kSpeechGroup) && !CameraGame_IsCommentarySpeaking();
        case 15: {
            const int32_t state = HighlightReel_GetState();
            return due && !(state >= 1 && state <= 3);
        }
        // Here the duration is a distance in centimetres. Started with mean 300 and spread 0, the
        // timer fires once the live eye is within 300 of its target, but not during its first
        // second.
        case 22: {
            if (t->elapsed < 1.0f) return false;
            return CameraVec_Distance(*Camera_GetEye(), *Camera_GetTarget()) <= t->duration;
        }
        default: return due;
    }
}

// Only the current channel's timers advance; those of the shots beneath stand still until their
// channel is on top again.
void UpdateTimers(float dt)
{
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    Director_ClearGroup(kTimerGroup);
    for (int32_t i = 0; i < SHOT_TIMERS; ++i) {
        SHOT_TIMER* t = &c->timers[i];
        // A hold freezes the start delay as well as the elapsed time.
        if (t->held) continue;
        // The update that ends the delay also counts in full towards the duration: with 0.02 left
        // and a dt of 0.03, the timer becomes active and its elapsed time is already 0.03.
        if (t->delay > 0.0f) {
            t->delay -= dt;
            if (t->delay <= 0.0f) {
                t->delay = 0.0f;
                t->active = 1;
            }
        }
        if (t->active && TimerFires(i, t, dt)) Fired(c, i);
        Director_ClearGroup(kTimerGroup);
        // A fired timer's event may have pushed or popped a shot.
        c = Channel();
    }
}

bool LiveIsOnGameplayDefaults()
{
    const CAMERA_SLOT* live = Camera_GetCurrentSlot();
    return live->focus.subjects[0].code == CAMERA_SUBJECT_GAMEPLAY &&
           live->position.mode == CAMERA_POSITION_GAMEPLAY && live->lens.mode == CAMERA_LENS_GAMEPLAY;
}

}  // namespace

void CameraDirector_Init()
{
    ClearState();
    Interest_ClearChosen();
    // In this game type the director stays disabled, so starting, pushing and staging shots do
    // nothing.
    if (GameQuery_GetGameType() == kPracticeGameType) return;
    Interest_Clear(1);
    CameraPositionChoice_SetDefaults();
    CameraSlot_Reset(&g_director.staging);
    g_director.channels[0].driven = Camera_GetCurrentSlot();
    g_director.enabled = 1;
}

void CameraDirector_Clear() { ClearState(); }

// Starts the shot in the current channel, replacing the one there. Holds are released, but running
// timers and the registers carry on from the previous shot.
void CameraDirector_StartShot(int32_t id)
{
    if (!g_director.enabled) return;
    g_director.shotActive = 1;
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    c->shotId = id;
    c->shotTime = 0.0f;
    c->cutCount = 1;
    for (SHOT_TIMER& t : c->timers) t.held = 0;
    c->driven = Camera_GetCurrentSlot();
}

void CameraDirector_PushShot(int32_t id)
{
    if (!g_director.enabled) return;
    // The first shot takes channel 0 without raising the stack.
    if (!g_director.shotActive) {
        CameraDirector_StartShot(id);
        return;
    }
    // With the top channel in use, the new shot is dropped and the current one goes on.
    if (g_director.current >= CAMERA_DIRECTOR_CHANNELS - 1) return;
    const CAMERA_DIRECTOR_CHANNEL* below = Channel();
    ++g_director.current;
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    // A pop leaves the channel's timers as they were, so they are wiped before the channel is used
    // again.
    StopTimersOf(c);
    CameraDirector_StartShot(id);
    // Copied after CameraDirector_StartShot, which would otherwise release a shared timer that was
    // held. The copy keeps its elapsed time and so runs on without a break.
    for (int32_t i = 0; i < SHOT_TIMERS; ++i) {
        if (below->timers[i].shared) c->timers[i] = below->timers[i];
    }
    // Copied by value: what the new shot writes to its registers does not reach the shot below.
    for (int32_t r = 0; r < SHOT_REGISTERS; ++r) c->registers[r] = below->registers[r];
}

void CameraDirector_PopShot()
{
    if (!g_director.enabled) return;
    if (g_director.current == 0) {
        CameraDirector_EndShots();
        return;
    }
    --g_director.current;
    // A cut still pending from before the push is dropped rather than carried out late.
    Channel()->cutCountdown = 0.0f;
}

void CameraDirector_RemoveShot(int32_t id)
{
    if (!g_director.enabled || !g_director.shotActive) return;
    if (Channel()->shotId == id) {
        CameraDirector_PopShot();
        return;
    }
    // Walks downwards, so closing a gap does not move channels still to be checked. With shots 5,
    // 9, 7 and id 9, shot 7 moves down to channel 1, channel 2 is cleared and current goes from 2
    // to 1.
    for (int32_t k = g_director.current - 1; k >= 0; --k) {
        if (g_director.channels[k].shotId != id) continue;
        for (int32_t j = k; j < g_director.current; ++j) g_director.channels[j] = g_director.channels[j + 1];
        g_director.channels[g_director.current] = CAMERA_DIRECTOR_CHANNEL{};
        --g_director.current;
    }
}

// Ends the whole stack, not just the top shot. Reel marks and the chosen blend curves are kept.
void CameraDirector_EndShots()
{
    if (!g_director.shotActive) return;
    CAMERA_DIRECTOR_CHANNEL* c0 = &g_director.channels[0];
    c0->cutCountdown = 0.0f;
    g_director.shotActive = 0;
    g_director.current = 0;
    c0->driven = Camera_GetCurrentSlot();
    c0->shotId = 0;
    Interest_ClearChosen();
    for (CAMERA_DIRECTOR_CHANNEL& c : g_director.channels) {
        StopTimersOf(&c);
        for (int32_t& r : c.registers) r = 0;
    }
    // The announcers' lines gathered for the shots that ended are not said.
    CameraGame_DropCommentaryBatch();
    // A live camera already on the gameplay defaults is left running instead of being restarted.
    if (!LiveIsOnGameplayDefaults()) Camera_RestartGameplayCamera();
}

// Starts the staging slot as a copy of the live camera, so settings the scripts leave alone match
// the picture on screen. There is one staging slot, so a second call discards what was prepared in
// it.
void CameraDirector_BeginStaging()
{
    if (!g_director.enabled) return;
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    c->driven = &g_director.staging;
    CameraSlot_CopyFrom(&g_director.staging, Camera_GetCurrentSlot());
    g_director.staging.elapsed = 0.0f;
    CameraPipeline_Begin(&g_director.staging.pipeline);
}

void CameraDirector_CutIn(float seconds)
{
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    if (c->driven != &g_director.staging) return;
    CameraSlot_Snap(c->driven);
    c->cutCountdown = Camera_CleanTime(seconds);
}

// Cuts at once and cancels a pending countdown, which would otherwise cut a second time.
void CameraDirector_CutNow()
{
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    c->cutCountdown = 0.0f;
    // Nothing is staged, so there is no camera to copy; the cut is still counted and the live
    // camera is asked to reset.
    if (c->driven == nullptr || c->driven == live) {
        ++c->cutCount;
        c->timeSinceCut = 0.0f;
        Camera_RequestReset();
        return;
    }
    CameraSlot_Snap(c->driven);
    CutToLive(c);
}

void CameraDirector_BlendCut(float seconds)
{
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    if (c->driven != &g_director.staging) return;
    ++c->cutCount;
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    CameraFocusBlend_StartToFocus(&live->focusBlend, live, &g_director.staging.focus, g_director.focusCurve, seconds);
    // The live slot now carries the blend, so the update stops stepping the staging slot.
    c->driven = live;
    // A chosen curve serves one blend; scripts must set it again before the next.
    g_director.focusCurve = kFocusCurveDefault;
    g_director.lensCurve = kLensCurveDefault;
}

void CameraDirector_RestartGameplay()
{
    Camera_RestartGameplayCamera();
    // Must come before the cut: with a staged camera still driven, CameraDirector_CutNow would
    // copy it over the gameplay camera just restarted.
    Channel()->driven = Camera_GetCurrentSlot();
    CameraDirector_CutNow();
}

void CameraDirector_Update(float dt)
{
    // Interests decay even when no shot is active or the director is paused.
    Interest_Decay(dt);
    if (!g_director.shotActive || g_director.paused) return;
    CAMERA_DIRECTOR_CHANNEL* c = Channel();
    c->shotTime += dt;
    c->timeSinceCut += dt;
    if (c->cutCountdown > 0.0f) {
        c->cutCountdown -= dt;
        if (c->cutCountdown <= 0.0f) {
            c->cutCountdown = 0.0f;
            CutToLive(c);
        }
    }
    // Only a staged camera is stepped here. The countdown comes first, so a camera cut to in this
    // update is the live slot by now and is skipped.
    if (c->driven != nullptr && c->driven != Camera_GetCurrentSlot()) CameraSlot_Update(c->driven, dt);
    ReelMarks_Update(dt);
    UpdateTimers(dt);
    CameraDirector_CheckEndShots();
}

void CameraDirector_CheckEndShots()
{
    const CAMERA_DIRECTOR_CHANNEL* c = Channel();
    // A button ends the replay shot only after it has cut at least once and more than a second has
    // passed since the last cut.
    if (g_director.shotActive && c->shotId == kReplayShot && c->cutCount > 1 && c->timeSinceCut > 1.0f &&
        CameraGame_AnyPadPressed()) {
        CameraDirector_EndShots();
    }
    if (!g_director.shotActive) return;
    if (GameSettings_GetGameType() == 7) {
        const int32_t sub = CameraGame_SpecialSubState();
        if (sub >= 3 && sub <= 5) return;
    }
    const int32_t shot = Channel()->shotId;
    // Live play past half a second ends the shots, except while paused, during the hold shot, or
    // during the replay shot when no profile is active.
    if (!GameQuery_IsPaused() && (!GameQuery_NoProfileActive() || shot != kReplayShot) && shot != kHoldShot &&
        CameraGame_LivePlayTime() > 0.5f) {
        CameraDirector_EndShots();
    }
}

int32_t CameraDirector_IsEnabled() { return g_director.enabled; }
int32_t CameraDirector_HasActiveShot() { return g_director.shotActive; }
int32_t CameraDirector_GetChannel() { return g_director.current; }
int32_t CameraDirector_GetShotId() { return Channel()->shotId; }

int32_t CameraDirector_GetShotIdBelow()
{
    return g_director.current > 0 ? g_director.channels[g_director.current - 1].shotId : Channel()->shotId;
}

int32_t CameraDirector_GetLastFiredTimer() { return Channel()->lastFired; }
int32_t CameraDirector_GetCutCount() { return Channel()->cutCount; }
float CameraDirector_GetShotTime() { return Channel()->shotTime; }
float CameraDirector_GetTimeSinceCut() { return Channel()->timeSinceCut; }

CAMERA_SLOT* CameraDirector_GetDrivenSlot()
{
    CAMERA_SLOT* s = Channel()->driven;
    return s != nullptr ? s : Camera_GetCurrentSlot();
}

int32_t CameraDirector_GetShotSlot()
{
    const CAMERA_SLOT* s = CameraDirector_GetDrivenSlot();
    for (int32_t i = 0; i < CAMERA_STACK_SLOTS; ++i) {
        if (Camera_GetSlot(i) == s) return i;
    }
    return -1;
}

CAMERA_SLOT* CameraDirector_GetStagingSlot() { return &g_director.staging; }

const CAMERA_DIRECTOR_CHANNEL* CameraDirector_GetChannelRecord(int32_t channel)
{
    return channel >= 0 && channel < CAMERA_DIRECTOR_CHANNELS ? &g_director.channels[channel] : nullptr;
}

void CameraDirector_SetPaused(int32_t paused) { g_director.paused = paused ? 1 : 0; }
// Back at 1, the replay shot needs another cut before a button can end it.
void CameraDirector_ResetCutCount() { Channel()->cutCount = 1; }

void CameraDirector_ClearRegisters()
{
    for (int32_t& r : Channel()->registers) r = 0;
}

void CameraDirector_SetRegister(int32_t index, int32_t value)
{
    if (index >= 0 && index < SHOT_REGISTERS) Channel()->registers[index] = value;
}

int32_t CameraDirector_GetRegister(int32_t index)
{
    return index >= 0 && index < SHOT_REGISTERS ? Channel()->registers[index] : 0;
}

void CameraDirector_SetFocusBlendCurve(int32_t curve) { g_director.focusCurve = curve; }
void CameraDirector_SetLensBlendCurve(int32_t curve) { g_director.lensCurve = curve; }
int32_t CameraDirector_GetFocusBlendCurve() { return g_director.focusCurve; }
int32_t CameraDirector_GetLensBlendCurve() { return g_director.lensCurve; }

// ---- Shot timers ----

void ShotTimer_Start(int32_t i, float mean, float spread) { StartTimer(i, mean, spread, 0, 0); }
void ShotTimer_StartOnce(int32_t i, float mean, float spread) { StartTimer(i, mean, spread, 1, 0); }
void ShotTimer_StartShared(int32_t i, float mean, float spread) { StartTimer(i, mean, spread, 1, 1); }

// The duration is drawn now, but the timer stays inactive until UpdateTimers has run the delay
// down. A delay that is zero, negative or not finite starts it at once.
void ShotTimer_StartDelayed(int32_t i, float mean, float spread, float delay)
{
    if (!ValidTimer(i)) return;
    const float d = Camera_CleanTime(delay);
    if (!(d > 0.0f)) {
        ShotTimer_StartShared(i, mean, spread);
        return;
    }
    SHOT_TIMER& t = Channel()->timers[i];
    t.active = 0;
    t.elapsed = 0.0f;
    t.duration = DrawDuration(mean, spread);
    t.delay = d;
    t.oneShot = 1;
    t.held = 0;
    t.shared = 0;
}

// Runs the timer again with the duration already drawn; its hold, one-shot and shared settings
// stay.
void ShotTimer_Restart(int32_t i)
{
    if (!ValidTimer(i)) return;
    Channel()->timers[i].active = 1;
    Channel()->timers[i].elapsed = 0.0f;
}

void ShotTimer_Stop(int32_t i)
{
    if (!ValidTimer(i)) return;
    SHOT_TIMER& t = Channel()->timers[i];
    t.active = 0;
    t.delay = 0.0f;
    if (t.shared) {
        // Stops the copies a shared timer left in the channels beneath, or it would run on there
        // after a pop. The walk ends at the first channel whose timer is not shared, as that one
        // is a timer of its own.
        for (int32_t k = g_director.current - 1; k >= 0; --k) {
            SHOT_TIMER& lower = g_director.channels[k].timers[i];
            if (!lower.shared) break;
            lower.active = 0;
            lower.delay = 0.0f;
            lower.shared = 0;
        }
    }
    t.shared = 0;
}

void ShotTimer_StopAll()
{
    for (int32_t i = 0; i < SHOT_TIMERS; ++i) ShotTimer_Stop(i);
}

void ShotTimer_Hold(int32_t i)
{
    if (ValidTimer(i)) Channel()->timers[i].held = 1;
}

void ShotTimer_Release(int32_t i)
{
    if (ValidTimer(i)) Channel()->timers[i].held = 0;
}

void ShotTimer_HoldAll()
{
    for (SHOT_TIMER& t : Channel()->timers) t.held = 1;
}

void ShotTimer_ReleaseAll()
{
    for (SHOT_TIMER& t : Channel()->timers) t.held = 0;
}

// Fires at once, whether or not the timer is active, held or due.
void ShotTimer_Fire(int32_t i)
{
    if (ValidTimer(i)) Fired(Channel(), i);
}

const SHOT_TIMER* ShotTimer_Get(int32_t i) { return ValidTimer(i) ? &Channel()->timers[i] : nullptr; }

// ---- Reel marks ----

void ReelMarks_Clear()
{
    for (REEL_MARK& m : g_director.marks) m = REEL_MARK{};
    g_director.firedMark = nullptr;
}

// Marks the latest event of the type and then earlier ones, going back until no event or no
// positive time is left. Only free marks are filled, so when they run out the oldest events go
// unmarked.
void ReelMarks_AddForEvent(int32_t tag, int32_t eventType, float offset)
{
    if (Camera_GetReplaySource() == nullptr) return;
    void* event = nullptr;
    float t = CameraGame_LatestEventReplayTime(eventType, &event, offset);
    for (REEL_MARK& m : g_director.marks) {
        if (!(t > 0.0f)) break;
        if (m.active) continue;
        m = REEL_MARK{1, 0, tag, t, eventType, offset};
        if (event == nullptr) break;
        t = CameraGame_PreviousEventReplayTime(eventType, &event, offset);
        if (event == nullptr) break;
    }
}

int32_t ReelMarks_GetFiredTag() { return g_director.firedMark != nullptr ? g_director.firedMark->tag : 0; }
int32_t ReelMarks_GetFiredEventType() { return g_director.firedMark != nullptr ? g_director.firedMark->eventType : 0; }
float ReelMarks_GetFiredOffset() { return g_director.firedMark != nullptr ? g_director.firedMark->offset : 0.0f; }

void ReelMarks_Update(float dt)
{
    const void* source = Camera_GetReplaySource();
    if (source == nullptr) {
        ReelMarks_Clear();
        return;
    }
    const float now = ReplayBuffer_GetTime(static_cast<const REPLAY_BUFFER*>(source));
    Director_ClearGroup(kTimerGroup);
    for (REEL_MARK& m : g_director.marks) {
        // The window leaves out its start and includes its end, so successive updates neither
        // repeat nor miss a moment. At time 10 with a dt of 0.5, marks at 9.75 and 10 fire, while
        // one at 9.5 belonged to the update before.
        if (!m.active || m.fired || !(m.time > now - dt && m.time <= now)) continue;
        m.fired = 1;
        // The director reads the fired mark through the getters while it handles the event.
        g_director.firedMark = &m;
        ShotTimer_Fire(SHOT_TIMER_REEL_MARK);
        g_director.firedMark = nullptr;
        // Frees the mark for a later ReelMarks_AddForEvent.
        m = REEL_MARK{};
        Director_ClearGroup(kTimerGroup);
    }
}

const REEL_MARK* ReelMarks_Get(int32_t i) { return i >= 0 && i < REEL_MARKS ? &g_director.marks[i] : nullptr; }

// The first source found playing wins. ReelMarks_Update casts the result to REPLAY_BUFFER, so
// whatever is returned here has to be one.
void* Camera_GetReplaySource()
{
    // The arena's big screen shows its movie, never a replay, and no shell activity takes the
    // whole screen over a game: the sources are the replays that play.
    if (HighlightCreate_IsRunning()) return HighlightCreate_GetPlayingTrack();
    if (HighlightReel_IsPlaying()) return HighlightReel_GetBuffer();
    if (GameQuery_IsInstantReplayActive()) return GameQuery_GetInstantReplayRecording();
    if (Replay_IsPlaybackActive()) return Replay_GetPlaybackBuffer();
    return nullptr;
}
