/*
 * Binds the shared camera system to the basketball game by filling its hook table during static
 * initialisation, after which the camera system calls back into the functions here. The hooks
 * start, advance and stop the broadcast camera manager, and hand over its view and heading while
 * it drives the picture. On a camera change they also decide which actors carry the near mark. One
 * shared state record holds the marking state, play direction, cut request, forced and user actors
 * and two counters; the controller count in it has to be refreshed before a forced actor is
 * accepted. The remaining functions decide when a replay shot gives way to play and turn logged
 * events into replay times.
 */
#include "basketball/code/cameralayer.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/broadcastcameras.h"
#include "basketball/code/camerasubject.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/content/lens.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/shell/settings.h"
#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/frametiming.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr int32_t kControllers = 14;
constexpr uint32_t kNearMark = 1u << 2;
constexpr int32_t kNearBroadcast = 12;
constexpr int32_t kNearGameplay = 10;
// Bounds the array on the stack in MarkNearest; players and bench actors found after the 64th are
// not ranked and keep the mark they had.
constexpr int32_t kMarkCapacity = 64;
constexpr int32_t kSettingDepthOfField = 10;
constexpr int32_t kReplayShot = 13;
constexpr int32_t kHoldShot = 19;

struct CAMERA_LAYER {
    int32_t marking;
    int32_t playDirection;
    int32_t cutRequest;
    COURT_ACTOR* forced;
    COURT_ACTOR* user;
    int32_t controllerSides;
    uint32_t changes;  // live camera changes seen
    uint32_t updates;  // camera updates the layer followed
};

// Zero is not a valid play direction, so a cleared record is not enough: the direction has to
// start at 1.
CAMERA_LAYER MakeLayer()
{
    CAMERA_LAYER l{};
    l.playDirection = 1;
    return l;
}

CAMERA_LAYER g_layer = MakeLayer();

// Counts controllers, not distinct sides: two controllers on the same side give 2.
int32_t CountSides()
{
    int32_t n = 0;
    for (int32_t i = 0; i < kControllers; ++i) {
        if (GameSettings_GetControllerSide(i) != 0) ++n;
    }
    return n;
}

// The gameplay camera shows the whole court: every player on it is drawn close up, none on the
// benches.
void MarkOnCourt()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_PLAYER) a->flags |= kNearMark;
        if (a->kind == ACTOR_KIND_BENCH) a->flags &= ~kNearMark;
        Actor_NotePlaceWritten();
    }
}

struct NEAR_ENTRY {
    float distance;
    COURT_ACTOR* actor;
};

// Ranks players and bench actors together by distance from the live camera's eye, marks the
// closest and clears the rest. Actors of other kinds keep their flags.
void MarkNearest()
{
    const CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const VECTOR4& eye = live->pipeline.output.eye;
    NEAR_ENTRY entries[kMarkCapacity];
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH) continue;
        // An actor without motion is measured as if it stood at the origin.
        VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
        if (a->motion != nullptr) p = a->motion->current.position;
        const float dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        // Squared distances order the same as real ones, so no root is needed: an offset of (3, 4,
        // 0) is stored as 25.
        if (n < kMarkCapacity) entries[n++] = {dx * dx + dy * dy + dz * dz, a};
    }
    // A stable sort leaves actors at equal distance in list order, so ties fall the same way for
    // the same list.
    std::stable_sort(entries, entries + n, [](const NEAR_ENTRY& l, const NEAR_ENTRY& r) { return l.distance < r.distance; });
    const int32_t keep = Camera_IsGameplayCameraActive() ? kNearGameplay : kNearBroadcast;
    // With 15 entries and a keep of 12, entries 0 to 11 are marked and 12 to 14 cleared.
    for (int32_t i = 0; i < n; ++i) {
        if (i < keep) {
            entries[i].actor->flags |= kNearMark;
        } else {
            entries[i].actor->flags &= ~kNearMark;
            Actor_NotePlaceWritten();
        }
    }
}

}  // namespace

// Also sets the controller count to 0, so CameraSubject_SetForced does nothing until
// CameraSubject_Refresh has counted again.
void CameraLayer_Reset() { g_layer = MakeLayer(); }

// ---- Hooks ----

void CameraHooks_Start()
{
    g_layer.marking = 0;
    Camera_RestartGameplayCamera();
    g_layer.playDirection = 1;
    BroadcastCameras_Start();
    CameraSubject_Refresh();
    FramePacing_RequestInterval(3, 1, 0);
}

void CameraHooks_Stop()
{
    BroadcastCameras_Stop();
    FramePacing_RequestInterval(4, 1, 0);
    FramePacing_RequestInterval(3, 1, 0);
    g_layer.marking = 0;
}

void CameraHooks_AfterUpdate()
{
    // Counted before the early returns, so updates during replays and arena flights are included.
    ++g_layer.updates;
    if (GameQuery_IsInstantReplayActive() || Stadium_IsFlightPlaying()) return;
    if (Camera_IsGameplayCameraActive()) {
        DepthOfField_Reset();
        return;
    }
    if (Settings_GetValue(kSettingDepthOfField)) CameraSlot_PublishDepthOfField(Camera_GetCurrentSlot());
}

void CameraHooks_Update(float dt)
{
    // The manager advances before the early return below, so it keeps running through director
    // shots, reels and phases other than live play.
    if (!Camera_GetStandardViewFlag()) BroadcastCameras_Update(dt);
    if (CameraDirector_HasActiveShot() || HighlightCreate_IsActive() || HighlightReel_IsActive() ||
        Game_GetPhase() != PHASE_LIVE) {
        return;
    }
    const CAMERA_SLOT* live = Camera_GetCurrentSlot();
    // In live play with nothing else holding the picture, a mismatch in any one of subject,
    // position or lens is enough to restart the gameplay camera.
    if (live->focus.subjects[0].code != CAMERA_SUBJECT_GAMEPLAY || live->position.mode != CAMERA_POSITION_GAMEPLAY ||
        live->lens.mode != CAMERA_LENS_GAMEPLAY) {
        Camera_RestartGameplayCamera();
    }
}

// The manager's cameras run only in a loaded or paused game: outside one they have no picture.
static bool BroadcastCamerasDrive()
{
    // The view hook and the heading hook both ask this one test, so picture and heading switch to
    // the manager together.
    return !Camera_GetStandardViewFlag() && BroadcastCameras_IsStarted() && Camera_IsGameplayCameraActive() &&
           (GameQuery_IsLoaded() || GameQuery_IsPaused()) && !PlayEditor_IsSession();
}

CAMERA_VIEW* CameraHooks_GetBroadcastView()
{
    // The broadcast cameras stand in for the gameplay camera; the director's shots, reels and the
    // arena's scenes keep their own pictures.
    if (!BroadcastCamerasDrive()) return nullptr;
    // While the arena's scene camera or a reel shows, the manager hands out replay camera 0's
    // view; without one the live slot's own view (and the arena's fill) stands.
    return BroadcastCameras_GetView(0);
}

void CameraHooks_AdjustView(CAMERA_VIEW* view)
{
    // A paused game leaves the view as it came in; otherwise an arena flight takes precedence over
    // a play editor session.
    if (GameQuery_IsPaused()) return;
    if (Stadium_IsFlightPlaying()) {
        Stadium_GetFlightView(view);
    } else if (PlayEditor_IsSession()) {
        PlayEditor_SetupView(view);
    }
}

void CameraHooks_AdjustHeading(ANGLE16* heading)
{
    if (!BroadcastCamerasDrive()) return;
    *heading = static_cast<ANGLE16>(BroadcastCameras_GetHeading());
}

void CameraHooks_CameraChanged()
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    // Comes before the marking choice, so the test below reads the state this call leaves behind.
    if (Game_GetPhase() == PHASE_FREE_THROWS && live->depthOfField.enabled == 0) Camera_ForceGameplayMode();
    if (Camera_IsGameplayCameraActive()) {
        MarkOnCourt();
        g_layer.marking = 0;
    } else {
        MarkNearest();
        g_layer.marking = 1;
    }
    // A new live camera ends the arena's own camera flight.
    Stadium_StopFlight();
    ++g_layer.changes;
}

uint32_t CameraHooks_GetChangeCount() { return g_layer.changes; }
uint32_t CameraHooks_GetUpdateCount() { return g_layer.updates; }

void CameraHooks_Idle() {}

// The condition groups as (marking is 1 or paused), so a pause reports 1 even under the gameplay
// camera.
int32_t CameraHooks_IsMarkingActive() { return g_layer.marking == 1 || GameQuery_IsPaused() ? 1 : 0; }

// ---- State ----

void Camera_SetPlayDirection(int32_t direction) { g_layer.playDirection = direction < 0 ? -1 : 1; }
// Gives only 1 or -1: the setter turns -3 into -1 and 0 into 1.
int32_t Camera_GetPlayDirection() { return g_layer.playDirection; }
void BroadcastCameras_SetCutRequest(int32_t flag) { g_layer.cutRequest = flag != 0 ? 1 : 0; }
int32_t BroadcastCameras_IsCutRequested() { return g_layer.cutRequest; }

// Ignored unless the last refresh counted exactly one controller on a side; an actor set earlier
// then stays in place.
void CameraSubject_SetForced(COURT_ACTOR* actor)
{
    if (g_layer.controllerSides == 1) g_layer.forced = actor;
}

void CameraSubject_ClearForced() { g_layer.forced = nullptr; }
void CameraSubject_SetUser(COURT_ACTOR* actor) { g_layer.user = actor; }
COURT_ACTOR* CameraSubject_GetForced() { return g_layer.forced; }
COURT_ACTOR* CameraSubject_GetUser() { return g_layer.user; }
int32_t CameraSubject_GetControllerSideCount() { return g_layer.controllerSides; }

// Recounts the controllers, then looks up the user's actor again. A forced actor survives a count
// of 0 or 1 and is dropped only above 1.
void CameraSubject_Refresh()
{
    g_layer.controllerSides = CountSides();
    if (g_layer.controllerSides > 1) g_layer.forced = nullptr;
    g_layer.user = nullptr;
    if (g_layer.controllerSides != 1) return;
    // The break leaves only the inner loop; the test on the user actor ends the outer one, so a
    // match on side 0 wins over side 1.
    for (int32_t side = 0; side < 2 && g_layer.user == nullptr; ++side) {
        TEAM_AI_RECORD* r = TeamAI_GetRecord(side);
        for (COURT_ACTOR* a = r != nullptr ? r->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a->control != nullptr && a->control->controllerIndex >= 0 && Ctrl_IsUserControlled(a->control)) {
                g_layer.user = a;
                break;
            }
        }
    }
}

// ---- Presentation questions ----

int32_t Presentation_AllowsPlayerReaction()
{
    // Not a pure query: with a replay shot still on its first cut and on the current camera slot,
    // a dead ball or live play also asks the reel to stop.
    if (Profile_NoneActive()) return 1;
    if (CameraDirector_HasActiveShot() && CameraDirector_GetShotId() == kReplayShot) {
        if (CameraDirector_GetCutCount() > 1) return 0;
        const int32_t state = HighlightReel_GetState();
        // Refuses when the shot has lost the current slot or the reel's state is 5, 6 or 7.
        if (CameraDirector_GetShotSlot() != Camera_GetCurrentIndex() || (state >= 5 && state <= 7)) return 0;
        const int32_t phase = Game_GetPhase();
        if (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE) HighlightReel_StopCurrentGracefully();
    }
    return CameraDirector_HasActiveShot() && CameraDirector_GetShotId() == kHoldShot ? 0 : 1;
}

int32_t Presentation_AllowsUserAction()
{
    // The reaction test runs first, with its effect on the reel; if it refuses, the action is
    // still allowed once more than a second has passed since the cut.
    return Presentation_AllowsPlayerReaction() || CameraDirector_GetTimeSinceCut() > 1.0f ? 1 : 0;
}

void Presentation_EndStaleReplayShot()
{
    if (Profile_NoneActive() || !CameraDirector_HasActiveShot() || CameraDirector_GetShotId() != kReplayShot) return;
    if (CameraDirector_GetCutCount() > 1 || CameraDirector_GetShotSlot() != Camera_GetCurrentIndex()) CameraDirector_EndShots();
}

// ---- Replay times ----

const REPLAY_BUFFER* Replay_GetActiveRecord() { return static_cast<const REPLAY_BUFFER*>(Camera_GetReplaySource()); }

float Replay_GetTimeOfEvent(const REPLAY_BUFFER* record, const GAME_EVENT* event)
{
    if (record == nullptr || event == nullptr) return -1.0f;
    // The tag is the bit pattern of the game time, not its rounded value: 1.0f is looked up as
    // 0x3F800000.
    return ReplayBuffer_GetTagTime(record, std::bit_cast<uint32_t>(event->gameTime));
}

// Returns -1 without an active record, 0 for a null event, and passes a negative lookup through
// unshifted. Otherwise the shifted time is clamped to the record: in a 10-second record, 2 with
// offset -3 gives 0, and 9 with offset 4 gives 10.
float ReplayTime_OfEvent(GAME_EVENT* event, float offset)
{
    const REPLAY_BUFFER* record = Replay_GetActiveRecord();
    if (record == nullptr) return -1.0f;
    if (event == nullptr) return 0.0f;
    const float t = Replay_GetTimeOfEvent(record, event);
    if (t < 0.0f) return t;
    return std::min(std::max(t + offset, 0.0f), ReplayBuffer_GetDuration(record));
}


float ReplaySource_GetTime(const void* record)
{
    return record != nullptr ? ReplayBuffer_GetTime(static_cast<const REPLAY_BUFFER*>(record)) : 0.0f;
}

float ReplayTime_OfLatestEvent(int32_t eventType, GAME_EVENT** eventOut, float offset)
{
    if (Replay_GetActiveRecord() == nullptr) return -1.0f;
    GAME_EVENT* event = EventLog_FindLatestOfType(eventType);
    if (event == nullptr) return 0.0f;
    // Looked up without the offset first, so that eventOut is written only when the event has a
    // time in the record. On every earlier return the caller's pointer is left alone.
    const float t = ReplayTime_OfEvent(event, 0.0f);
    if (t < 0.0f) return t;
    if (eventOut != nullptr) *eventOut = event;
    return ReplayTime_OfEvent(event, offset);
}

void CameraHooks_Install()
{
    CAMERA_GAME_HOOKS* h = Camera_GetGameHooks();
    h->start = CameraHooks_Start;
    h->stop = CameraHooks_Stop;
    h->afterUpdate = CameraHooks_AfterUpdate;
    h->update = CameraHooks_Update;
    h->adjustView = CameraHooks_AdjustView;
    h->broadcastView = CameraHooks_GetBroadcastView;
    h->adjustHeading = CameraHooks_AdjustHeading;
    h->cameraChanged = CameraHooks_CameraChanged;
    h->idle = CameraHooks_Idle;
    h->playDirection = Camera_GetPlayDirection;
    h->allActors = Actor_GetAllActors;
    h->subjectActor = CameraSubject_GetActor;
    h->subjectPartner = CameraSubject_GetPartner;
    h->subjectPoint = CameraSubject_GetPoint;
    h->subjectPointVelocity = CameraSubject_GetPointVelocity;
    h->actorJointMatrix = [](const void* buffer, const COURT_ACTOR* actor, int32_t joint, MATRIX4* matrix,
                             VECTOR4* position) {
        return Replay_GetActorJointMatrix(static_cast<const REPLAY_BUFFER*>(buffer), actor, joint, matrix, position);
    };
    h->postDirectorEvent = GameDirector_PostEvent;
    h->isCommentarySpeaking = Commentary_IsSpeaking;
    h->dropCommentaryBatch = Commentary_DropBatch;
    h->anyPadPressed = [] { return Game_AnyControllerPressed(nullptr, 0); };
    h->replayEnded = Game_ResetPlayerModelClocks;
    // -1 marks any phase other than live play.
    h->livePlayTime = [] { return Game_GetPhase() == PHASE_LIVE ? Game_GetPhaseTime() : -1.0f; };
    h->latestEventReplayTime = [](int32_t eventType, void** event, float offset) {
        // The local starts null and is always copied out, so a failed lookup clears the caller's
        // event instead of leaving an old one.
        GAME_EVENT* e = nullptr;
        const float t = ReplayTime_OfLatestEvent(eventType, &e, offset);
        *event = e;
        return t;
    };
    h->previousEventReplayTime = [](int32_t eventType, void** event, float offset) {
        // The caller's event is both the start of the search and the place for its result, so
        // repeated calls step back through the log until they yield null and -1.
        GAME_EVENT* e = EventLog_FindPreviousOfType(eventType, static_cast<GAME_EVENT*>(*event));
        *event = e;
        return e != nullptr ? ReplayTime_OfEvent(e, offset) : -1.0f;
    };
}

namespace {
// The comma expression runs the installation while this constant is initialised, so no explicit
// call is needed.
const bool kCameraHooks = (CameraHooks_Install(), true);
}  // namespace
