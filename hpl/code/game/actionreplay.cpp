/*
 * Plays an action replay from the recorded frame buffer: director scripts pick the subject,
 * camera, speed and timing through the Replay_Fn functions, while a menu carries the replay
 * through wipe in, play and wipe out. All of it shares one controller, g_replay, whose state
 * decides whether a frame updates and draws live play or the replay. A script calls Replay_FnStart
 * first, because that resets the controller, then sets its subject and marks and rolls. Rolling
 * opens the menu or restarts an open one, and Replay_End begins the way back. The highlight menus
 * share the update and scene drawing but start without a wipe.
 */
#include "hpl/code/game/actionreplay.h"
#include "common/code/shell/gamequeries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/game/replaypresent.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/director/director.h"
#include "common/code/director/functions.h"
#include "common/code/director/sequence.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/gameloop.h"
#include "gfx/frametiming.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "zqresource/resource.h"
#include "gfx/view.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/gamemodes/dunkprops.h"

namespace {

constexpr int32_t kSequenceGroupReplay = 4;
constexpr int32_t kSequenceGroupSpeech = 11;
// A flash is in state 1 for this long, then in state 2 until REPLAY_FLASH_SECONDS. A script
// waiting on the flash goes on at this point, and Replay_FnPlanSpeech counts the same time for
// function 132, so a change here also moves planned speech.
constexpr float kFlashHalf = 0.14f;
constexpr float kSubjectLead = 1.0f;  // a subject's frame lies at least this far into the buffer
constexpr float kMarkBackOff = 0.3f;
constexpr float kBasketHeight = 304.16498f, kBasketZ = 1272.54f;
constexpr int32_t kIntervalReplay = 2, kIntervalLive = 1;  // 30 and 60 frames a second
constexpr int32_t kPacingRequester = 5;
constexpr uint32_t kEndButton = 1u;

// Bound during static initialization, so Replay_EditController must be able to hand out the
// controller before main runs.
REPLAY_CONTROLLER& g_replay = *Replay_EditController();
// Holds replay camera 0 as it was before the replay's first preset. Its content counts only while
// g_replay.cameraBackupValid is set.
REPLAY_CAMERA g_cameraBackup;

// The pop-up frame: a scene that stands at the court side while the replay plays, seen in a view of
// its own, its clock running at twice the replay's step.
constexpr int32_t kPopupNodes = 8;
struct POPUP_FRAME {
    MODEL_INSTANCE* scene;
    SCENE_NODE* frame;  // node "pop_up_frame"
    MATERIAL* rim;      // entry "e_lambert2"
    MATERIAL* face;     // entry "f_lambert3"
    float time;
    VECTOR4 base[kPopupNodes];  // the nodes' authored positions
};
POPUP_FRAME g_popup;
alignas(16) CAMERA_VIEW g_popupView;

void LoadPopupFrame()
{
    // Clearing first means a missing scene leaves a null pointer, which the update and draw
    // functions test before they do anything.
    g_popup = POPUP_FRAME{};
    MODEL_INSTANCE* scene = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"pop_up_frame"), RESOURCE_TYPE_SCNE, nullptr, 0}));
    if (scene == nullptr) return;
    g_popup.scene = scene;
    g_popup.frame = Scene_FindNodeByHash(scene, Hash_Wide(u"pop_up_frame"));
    g_popup.rim = Scene_FindEntryById(scene, Hash_Narrow("e_lambert2"));
    g_popup.face = Scene_FindEntryById(scene, Hash_Narrow("f_lambert3"));
    // The positions are kept because UpdatePopupFrame writes base plus offset every frame; adding
    // to the node itself would make the offset pile up. Nodes past the eighth are neither saved
    // nor moved.
    for (uint32_t i = 0; i < scene->nodeCount && i < static_cast<uint32_t>(kPopupNodes); ++i) {
        const SCENE_NODE* n = Model_GetNodeAt(scene, i);
        g_popup.base[i] = VECTOR4{n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], 1.0f};
    }
}

float Step() { return Director_GetStepTime(); }

// Script operands are stored high byte first and are read byte by byte, so they need no alignment:
// bytes 01 2C give 300. The caller checks that two bytes remain before the end.
uint32_t Be16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }

float BeFloat(const uint8_t* p)
{
    // Each byte is widened before its shift, since a plain byte shifted by 24 would be computed as
    // a signed int and could reach the sign bit.
    const uint32_t v = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
    return std::bit_cast<float>(v);
}

void RequestInterval(int32_t interval) { FramePacing_RequestInterval(kPacingRequester, interval, 0); }

void SetTime(float t)
{
    if (g_replay.buffer != nullptr) ReplayBuffer_SetTime(g_replay.buffer, t);
}

// Gives -1 without a buffer, which Replay_Update treats like running off the front of the
// recording: it asks for the replay to end.
float Now() { return g_replay.buffer != nullptr ? ReplayBuffer_GetTime(g_replay.buffer) : -1.0f; }

void Pause()
{
    // A second pause must not run the lines below, or savedSpeed would be overwritten with 0 and
    // Unpause would leave the replay standing still.
    if (g_replay.paused) return;
    g_replay.savedSpeed = g_replay.speed;
    g_replay.speed = 0.0f;
    g_replay.paused = 1;
}

void Unpause()
{
    if (!g_replay.paused) return;
    g_replay.speed = g_replay.savedSpeed;
    g_replay.paused = 0;
}

// The event's frame time inside the buffer; -1 when its frame has left it.
float SubjectTime(const REPLAY_SUBJECT& s)
{
    if (!s.valid || g_replay.buffer == nullptr) return -1.0f;
    return ReplayBuffer_GetTagTime(g_replay.buffer, std::bit_cast<uint32_t>(s.timeTag));
}

// Turns a script's subject word into an event. Word -1 is the controller's current subject, -2 the
// director's own, and 1 to 105 are looked up by number; 0 and everything else fail. On those
// failures, out stays cleared.
int32_t ResolveSubject(int32_t word, REPLAY_SUBJECT* out)
{
    *out = REPLAY_SUBJECT{};
    if (word == -1) {
        *out = g_replay.subject;
        return out->valid;
    }
    if (word == -2) return Replay_GetDirectorSubject(out);
    return word >= 1 && word <= 105 ? Replay_GetSubject(word, out) : 0;
}

// Sign-extends the low 16 bits of an operand, so 0xFFFF becomes -1 and 0xFFFE becomes -2, the two
// special subject words. Speeds use it too, which lets them be negative.
int32_t SignedWord(uint32_t w) { return static_cast<int16_t>(w & 0xFFFFu); }

// Returns null for a slot number out of range; the functions that take the result test for that,
// so a bad script operand changes nothing.
REPLAY_TARGET* Slot(uint32_t slot) { return slot < static_cast<uint32_t>(REPLAY_TARGET_SLOTS) ? &g_replay.targets[slot] : nullptr; }

void FollowBall(REPLAY_TARGET* t)
{
    if (t == nullptr) return;
    t->kind = REPLAY_TARGET_BALL;
    t->actor = nullptr;
}

// Aims a target at the first or second player of a subject's event. If the event cannot be
// resolved or its player has no actor, the target falls back to the ball, so an actor target set
// here always has an actor.
void Follow(REPLAY_TARGET* t, uint32_t subjectWord, int32_t second)
{
    if (t == nullptr) return;
    REPLAY_SUBJECT s;
    COURT_ACTOR* actor = nullptr;
    if (ResolveSubject(SignedWord(subjectWord), &s)) actor = Replay_ActorOfPlayer(second ? s.player2 : s.player1);
    if (actor == nullptr) {
        FollowBall(t);
        return;
    }
    t->kind = REPLAY_TARGET_ACTOR;
    t->actor = actor;
}

void AimAtBasket(REPLAY_TARGET* t)
{
    if (t == nullptr) return;
    t->kind = REPLAY_TARGET_POINT;
    t->actor = nullptr;
    // The attack direction picks the end of the court: 1 gives z 1272.54 and -1 gives z -1272.54.
    // The point is computed once, so it does not follow a later change of direction.
    t->point = {0.0f, kBasketHeight, kBasketZ * static_cast<float>(Replay_GetAttackDirection()), 1.0f};
}

void StartPreset()
{
    const REPLAY_CAMERA_SHOT* shot = Replay_GetCameraPreset(g_replay.preset);
    if (shot != nullptr) ReplayCamera_StartShot(0, shot, Replay_GetAttackDirection());
}

// State 4 -> 5: the cameras and the slot given back.
void FinishWipeOut()
{
    // From this state on, the menu updates and draws live play again while the wipe finishes.
    // Clearing the subject also makes subject word -1 fail until another one is set.
    g_replay.state = REPLAY_STATE_WIPE_OUT_ENDING;
    g_replay.subject = REPLAY_SUBJECT{};
    std::memset(g_replay.eventContext, 0, sizeof(g_replay.eventContext));
    ReplayCameras_EndSplitLayout();
    Camera_PopSlot();
    Camera_SetReplayCamera(nullptr);
    // The saved camera goes back only if one was taken, and the flag is dropped so that a later
    // finish cannot restore an old copy.
    if (g_replay.cameraBackupValid) {
        *ReplayCamera_Get(0) = g_cameraBackup;
        g_replay.cameraBackupValid = 0;
    }
    ReplayCameras_SetLayout(ReplayCameras_GetLayoutType());
    Replay_EndHook();
    Replay_HideMarker();
    g_replay.active = 0;
}

void FinishReplay()
{
    Replay_FinishHook();
    // The state is idle before the close request is posted, so a later Replay_Begin starts with a
    // wipe in instead of jumping straight to playing.
    g_replay.state = REPLAY_STATE_IDLE;
    g_replay.flashState = 0;
    GameRequest_Post(GAME_REQUEST_CLOSE_REPLAY, 0);
}

// Target points of slots 0 and 1 for the cameras.
void TargetPoints(VECTOR4* p0, VECTOR4* v0, VECTOR4* p1)
{
    Replay_GetTargetPoint(p0, v0);
    Replay_GetSecondTargetPoint(p0, p1);
}

// The subject words of the running sequence after this instruction must name events whose
// frames the buffer holds.
int32_t CheckSequenceSubjects()
{
    DIRECTOR_CURSOR cursor;
    Director_GetCurrentCursor(&cursor);
    if (cursor.position == nullptr) return 1;
    // The cursor stands on the instruction now running, so that one is skipped and the scan covers
    // what follows. The loop limit bounds the scan if no end is met.
    Director_SkipInstruction(&cursor);
    for (int32_t guard = 0; guard < 4096; ++guard) {
        DIRECTOR_CURSOR peek = cursor;
        const uint32_t id = Director_ReadFunctionId(&peek);
        if (id == 0) return 1;
        // These functions carry a subject word as their first operand. Negative words are passed
        // over because they stand for the current or the director's subject, which can still
        // change before the instruction runs. Word 0 is checked and fails.
        if ((id == 138 || id == 160 || id == 169) && peek.position + 2 <= peek.end) {
            const int32_t word = static_cast<int16_t>(Be16(peek.position));
            if (word >= 0) {
                REPLAY_SUBJECT s;
                if (!ResolveSubject(word, &s) || SubjectTime(s) < 0.0f) return 0;
            }
        }
        if (Director_SkipInstruction(&cursor) == DIRECTOR_STATUS_ABORT) return 1;
    }
    return 1;
}

// Common failure exit of the start, subject and roll functions: it records the failure with the
// driver and in the controller, then aborts the calling sequence.
int32_t Fail()
{
    Replay_MarkFailed();
    g_replay.replayFailed = 1;
    return DIRECTOR_STATUS_ABORT;
}

// The speech wait of functions 134 and 135: 1 while it runs.
int32_t SpeechWait(float dt)
{
    // The first phase lasts until the announcer is silent, and the timer does not run during it.
    // Then, once only, the replay is released and any planned speech is scheduled with its delay.
    // The timer starts counting in that same call, so with 0.5 s set the wait ends about 0.5 s
    // after the silence.
    if (!g_replay.speechWaitDone) {
        if (!Replay_IsAnnouncerSilent()) return 1;
        Unpause();
        if (g_replay.speechPending) {
            Commentary_ScheduleDeferredStart(g_replay.speechDelay);
            g_replay.speechPending = 0;
        }
        g_replay.speechWaitDone = 1;
    }
    g_replay.speechTimer -= dt;
    return g_replay.speechTimer > 0.0f ? 1 : 0;
}

int32_t WaitMark(bool backward)
{
    if (!g_replay.active) return DIRECTOR_STATUS_ABORT;
    if (g_replay.mark == REPLAY_MARK_UNSET) return DIRECTOR_STATUS_DONE;
    const float t = Now();
    // The test allows for overshoot: playback moves in steps and may never equal the mark, so
    // passing it ends the wait. With the mark at 4.0, the forward wait ends at 4.02 and the
    // backward wait at 3.98.
    return (backward ? t > g_replay.mark : t < g_replay.mark) ? 1 : 0;
}

}  // namespace

// ---- Lifetime ----

void Replay_InitController()
{
    // The buffer pointer is the one thing carried across the reset; the controller is otherwise
    // rebuilt from its defaults.
    REPLAY_BUFFER* buffer = g_replay.buffer;
    g_replay = REPLAY_CONTROLLER{};
    g_replay.buffer = buffer;
    g_replay.mark = REPLAY_MARK_UNSET;
    g_replay.speed = REPLAY_DEFAULT_SPEED;
    for (REPLAY_TARGET& t : g_replay.targets) FollowBall(&t);
    LoadPopupFrame();
}

namespace {

void UpdatePopupFrame(float step)
{
    MODEL_INSTANCE* scene = g_popup.scene;
    if (scene == nullptr || (g_replay.state != REPLAY_STATE_PLAYING && g_replay.state != REPLAY_STATE_WIPE_OUT)) return;
    const float length = Model_GetEndTime(scene) - Model_GetStartTime(scene);
    g_popup.time += step * 2.0f;
    // Wraps the clock so the animation loops: with a length of 3 s, a time of 3.1 becomes 0.1. A
    // scene without length is left alone, since fmod by zero gives NaN.
    if (length > 0.0f && g_popup.time > length) g_popup.time = std::fmod(g_popup.time, length);
    Model_SetTime(scene, Model_GetStartTime(scene) + g_popup.time);
    VECTOR4 offset;
    Replay_GetPopupFrameOffset(&offset);
    for (uint32_t i = 0; i < scene->nodeCount && i < static_cast<uint32_t>(kPopupNodes); ++i) {
        SCENE_NODE* n = Model_GetNodeAt(scene, i);
        n->local.m[3][0] = g_popup.base[i].x + offset.x;
        n->local.m[3][1] = g_popup.base[i].y + offset.y;
        n->local.m[3][2] = g_popup.base[i].z + offset.z;
    }
}

}  // namespace

void Replay_DrawPopupFrame()
{
    if (g_popup.scene == nullptr) return;
    // Seen from where the replay is seen, in a view of its own that the scene's draw may change.
    g_popupView = *Camera_GetView();
    View_Apply(&g_popupView);
    Model_Draw(g_popup.scene);
}

MODEL_INSTANCE* Replay_GetPopupFrame() { return g_popup.scene; }
float Replay_GetPopupFrameTime() { return g_popup.scene != nullptr ? g_popup.time : -1.0f; }

void Replay_ShutdownController() {}
namespace {

// Works out which way the team of the replayed event attacks, as -1, 0 or 1. It reads the event
// saved by Replay_FnStart, so the answer belongs to the play shown and not to the current one.
// Without a subject, team or side it answers 1.
int32_t AttackDirection()
{
    DIRECTOR_EVENT e;
    // Copies the event out of raw storage, so eventContext must be at least as large as
    // DIRECTOR_EVENT.
    std::memcpy(&e, g_replay.eventContext, sizeof(e));
    const GAME_EVENT* subject = static_cast<const GAME_EVENT*>(e.subject);
    TEAM_RECORD* team = subject != nullptr ? EventLog_GetEventTeamData(subject) : nullptr;
    if (team == nullptr) return 1;
    const TEAM_GAME_STATE* side = team == GameQuery_GetHomeTeam() ? TeamGame_GetHome() : TeamGame_GetAway();
    if (side == nullptr) return 1;
    return side->attackDirection < 0 ? -1 : side->attackDirection > 0 ? 1 : 0;
}

// Stops a replay from whatever state it is in. One that is wiping in fully or playing leaves by
// the normal wipe, and one already wiping out is left to finish.
void Abort()
{
    switch (g_replay.state) {
    case REPLAY_STATE_WIPE_ENDING:
    case REPLAY_STATE_PLAYING: Replay_End(); break;
    case REPLAY_STATE_WIPE_OUT: break;
    default:
        // With nothing active and no wipe in running, there may be no more than a queued request
        // to open the replay, so that is withdrawn. Otherwise the abort state makes the next menu
        // update tear everything down in one frame, with no wait for a wipe.
        if (!g_replay.active && g_replay.state != REPLAY_STATE_WIPE_IN) {
            GameRequest_CancelReplayOpen();
        } else {
            g_replay.state = REPLAY_STATE_ABORT;
        }
        break;
    }
}

}  // namespace

// ---- Starting, beginning and ending ----

void Replay_Begin()
{
    // A replay rolled while the menu is already past idle goes straight to playing: it starts the
    // current preset at once and plays no wipe. Only an idle controller takes the wipe in below.
    if (g_replay.state != REPLAY_STATE_IDLE) {
        g_replay.state = REPLAY_STATE_PLAYING;
        g_replay.active = 1;
        StartPreset();
        Replay_WipeInHook();
        Replay_LineUpHook();
        return;
    }
    g_replay.state = REPLAY_STATE_WIPE_IN;
    g_replay.wipeElapsed = 0.0f;
    Replay_StartWipe(0);
    Replay_WipeInHook();
}

int32_t Replay_End()
{
    // Acts only from these two states, so repeated end requests cannot restart the wipe out; the
    // later ones return 0.
    if (g_replay.state != REPLAY_STATE_PLAYING && g_replay.state != REPLAY_STATE_WIPE_ENDING) return 0;
    g_replay.state = REPLAY_STATE_WIPE_OUT;
    g_replay.wipeElapsed = 0.0f;
    Replay_StartWipe(1);
    Replay_WipeOutHook();
    Replay_StopSpeech();
    // The script is stopped here so that it cannot go on moving time, speed or cameras while the
    // picture wipes out.
    Director_StopSequenceGroup(kSequenceGroupReplay);
    Director_StopSequenceGroup(kSequenceGroupSpeech);
    return 1;
}

// ---- Menus ----

void Replay_OpenMenu(MENU_CONTROLLER*)
{
    g_replay.menuOpen = 1;
    RequestInterval(kIntervalReplay);
    Replay_Begin();
}

void Replay_CloseMenu(MENU_CONTROLLER*)
{
    g_replay.menuOpen = 0;
    RequestInterval(kIntervalLive);
}

void Replay_UpdateMenu(MENU_CONTROLLER* controller, float step)
{
    switch (g_replay.state) {
    case REPLAY_STATE_WIPE_IN:
        g_replay.wipeElapsed += step;
        if (Replay_IsWipeDone()) {
            g_replay.state = REPLAY_STATE_WIPE_ENDING;
            // Live play has gone on updating under the wipe since Replay_FnStart measured the
            // buffer, so the length is read again before playback begins.
            g_replay.duration = g_replay.buffer != nullptr ? ReplayBuffer_GetDuration(g_replay.buffer) : 0.0f;
            Camera_PushSlot();
            ReplayCameras_SetLayout(0);
            // The copy must come before StartPreset, which starts a shot on this same camera.
            g_cameraBackup = *ReplayCamera_Get(0);
            g_replay.cameraBackupValid = 1;
            StartPreset();
            g_replay.active = 1;
            Replay_LineUpHook();
        }
        break;
    case REPLAY_STATE_WIPE_ENDING:
        if (Replay_IsWipeDone()) {
            Replay_ChooseWipeOut();
            // Read after the wipe out is chosen, so the margin matches the wipe that will be
            // shown. Replay_Update uses it to begin that wipe early enough to finish before the
            // recording does.
            g_replay.endMargin = Replay_GetWipeLength();
            g_popup.time = 0.0f;
            g_replay.state = REPLAY_STATE_PLAYING;
        }
        break;
    case REPLAY_STATE_WIPE_OUT:
        // Repeated on every frame of the wipe, so a replay sequence started after Replay_End is
        // stopped as well.
        Director_StopSequenceGroup(kSequenceGroupReplay);
        g_replay.wipeElapsed += step;
        if (Replay_IsWipeDone()) FinishWipeOut();
        break;
    case REPLAY_STATE_WIPE_OUT_ENDING:
        if (Replay_IsWipeDone()) FinishReplay();
        break;
    case REPLAY_STATE_ABORT:
        // An aborted replay runs both finishing steps in the same frame. FinishWipeOut sets the
        // wipe-out-ending state and FinishReplay then overwrites it with idle, so their order
        // matters.
        Replay_WipeOutHook();
        FinishWipeOut();
        FinishReplay();
        break;
    default: break;
    }
    if (Demo_IsRunning() && Demo_WasInterrupted()) {
        Replay_StopSpeech();
        Director_StopSequenceGroup(kSequenceGroupSpeech);
        // An interrupted demo hands the frame to the game and returns, so neither the replay nor
        // the request queue is stepped here.
        Game_Update(controller);
        return;
    }
    // A press of the end button by an accepted pad, or the game's own end request, ends it.
    if (g_replay.state == REPLAY_STATE_WIPE_ENDING || g_replay.state == REPLAY_STATE_PLAYING) {
        bool end = GameQuery_IsLoaded() && Game_GetEndRequest() != GAME_END_RUNNING;
        for (int32_t slot = 0; slot < INPUT_SLOT_COUNT && !end; ++slot) {
            const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
            if ((pressed & kEndButton) != 0 && Replay_MayEnd(slot)) {
                // The press is consumed so that the same button is not also acted on by whatever
                // reads this pad next.
                InputSync_ConsumeButtons(slot, 0, kEndButton);
                end = true;
            }
        }
        if (end && g_replay.state == REPLAY_STATE_PLAYING) Replay_End();
    }
    if (g_replay.state == REPLAY_STATE_WIPE_IN || g_replay.state == REPLAY_STATE_WIPE_OUT_ENDING) {
        Game_Update(controller);  // live play goes on under the wipe
    } else if (g_replay.state >= REPLAY_STATE_WIPE_ENDING && g_replay.state <= REPLAY_STATE_WIPE_OUT) {
        Replay_Update(step);
    }
    UpdatePopupFrame(step);
    GameRequest_Process(controller);
}

void Replay_DrawMenu(MENU_CONTROLLER*)
{
    if (g_replay.state == REPLAY_STATE_WIPE_IN || g_replay.state == REPLAY_STATE_WIPE_OUT_ENDING) {
        Game_Draw();
        return;
    }
    if (g_replay.state < REPLAY_STATE_WIPE_ENDING || g_replay.state > REPLAY_STATE_WIPE_OUT) return;
    const int32_t views = std::max(ReplayCameras_GetViewCount(), 1);
    CAMERA_VIEW saved;
    // The passes below apply views of their own, so the current one is saved and put back before
    // the guides and overlays are drawn.
    View_GetCurrent(&saved);
    for (int32_t i = 0; i < views; ++i) {
        Game_ApplyView(Camera_GetView());
        Replay_DrawScene(g_replay.buffer);
        if ((g_replay.state == REPLAY_STATE_PLAYING || g_replay.state == REPLAY_STATE_WIPE_OUT) && Replay_ShowsPopupFrame())
            Replay_DrawPopupFrame();
        Replay_DrawPlates();
        Replay_DrawFlash(g_replay.flashState != 0 ? g_replay.flashTime : -1.0f);
        // Events the step crossed are delivered once however often the scene is drawn.
        if (g_replay.buffer != nullptr) ReplayBuffer_Advance(g_replay.buffer, 0.0f);
    }
    View_Apply(&saved);
    ReplayCameras_DrawGuides();
    Overlay_DrawAll(nullptr);
}

void Replay_StartHighlightReplay(MENU_CONTROLLER*)
{
    RequestInterval(kIntervalReplay);
    g_replay.duration = g_replay.buffer != nullptr ? ReplayBuffer_GetDuration(g_replay.buffer) : 0.0f;
    // Replay_FnStart refuses to run while a replay is active, so active is set only after it
    // succeeds. On failure the menu stays inactive and its update and draw do nothing.
    if (Replay_FnStart(0) == DIRECTOR_STATUS_ABORT) return;
    g_replay.state = REPLAY_STATE_PLAYING;
    g_replay.active = 1;
    g_replay.highlight = 1;
    // Must follow Replay_FnStart, which turns autoEnd on. Together with the highlight flag, which
    // keeps Replay_Update from turning it on again, this lets the replay run without a script
    // behind it.
    g_replay.autoEnd = 0;
}

void Replay_StopHighlightReplay(MENU_CONTROLLER*)
{
    g_replay.active = 0;
    g_replay.state = REPLAY_STATE_IDLE;
    g_replay.highlight = 0;
    RequestInterval(kIntervalLive);
}

void Replay_UpdateHighlightMenu(MENU_CONTROLLER* controller, float step)
{
    if (g_replay.active) Replay_Update(step);
    if (g_replay.active) Replay_UpdateHighlightInput(controller);
}

void Replay_DrawHighlightMenu(MENU_CONTROLLER*)
{
    if (!g_replay.active) return;
    ReplayCameras_DrawGuides();
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    const int32_t views = std::max(ReplayCameras_GetViewCount(), 1);
    for (int32_t i = 0; i < views; ++i) {
        Game_ApplyView(ReplayCamera_GetView(i));
        Replay_DrawScene(g_replay.buffer);
        Replay_DrawFlash(g_replay.flashState != 0 ? g_replay.flashTime : -1.0f);
        if (g_replay.buffer != nullptr) ReplayBuffer_Advance(g_replay.buffer, 0.0f);
    }
    View_Apply(&saved);
}

// ---- Per frame ----

void Replay_UpdateClock(float step)
{
    g_replay.replayClock += step;
    if (Replay_HasPlayerToFollow()) {
        // Counts how long there has been a player to follow without a break; one frame without one
        // starts it again from 0.
        g_replay.followClock += step;
    } else {
        g_replay.followClock = 0.0f;
    }
}

void Replay_Update(float step)
{
    // While held, the buffer, cameras and flash stand still, but the director still runs. That is
    // what allows a script to reach Replay_FnHoldOff and release the hold.
    if (g_replay.hold) {
        GameDirector_Update(step);
        Commentary_Update(step);
        Replay_FrameTimeHook(step);
        return;
    }
    if (g_replay.active) {
        if (g_replay.speed != 0.0f) {
            g_replay.speedZeroTimer = 0.0f;
        } else if (g_replay.speedZeroTimer >= REPLAY_SPEED_ZERO_LIMIT) {
            // Left at speed 0 by a script: the replay goes on rather than hanging on one frame.
            g_replay.speed = REPLAY_DEFAULT_SPEED;
            // Clearing paused along with the speed keeps the two in agreement; otherwise a later
            // Unpause would put back the speed saved before the pause.
            g_replay.paused = 0;
            g_replay.speedZeroTimer = 0.0f;
            return;
        } else {
            g_replay.speedZeroTimer += step;
        }
        // The step is scaled by the speed, so a negative speed plays backwards. Running past the
        // front gives a negative time, which the check below turns into time 0 and an end request.
        if (g_replay.buffer != nullptr) ReplayBuffer_Advance(g_replay.buffer, step * g_replay.speed);
        g_replay.currentTime = Now();
        if (g_replay.currentTime < 0.0f) {
            SetTime(0.0f);
            Replay_End();
        } else if (g_replay.autoEnd && g_replay.endMargin >= g_replay.duration - g_replay.currentTime) {
            Replay_End();
        }
        // Once the replay's script group is no longer busy, nothing else would end the replay, so
        // the automatic end is switched on. Highlights are left out because they play without such
        // a script.
        if (!g_replay.autoEnd && g_replay.state < REPLAY_STATE_WIPE_OUT && !g_replay.highlight &&
            !Director_IsGroupBusy(kSequenceGroupReplay))
            g_replay.autoEnd = 1;
        Replay_UpdateCameraTracks(step);
    }
    GameDirector_Update(step);
    Commentary_Update(step);
    Replay_UpdateMarker(step);
    if (g_replay.flashState != 0) {
        g_replay.flashTime += step;
        if (g_replay.flashTime >= REPLAY_FLASH_SECONDS) {
            g_replay.flashState = 0;
        } else if (g_replay.flashTime >= kFlashHalf) {
            g_replay.flashState = 2;
        }
    }
    Overlay_UpdateAll(Main_GetMenuSystem(), 3.4028235e38f);
    Camera_Update(step);
    if (Replay_FrameTimeHook(step)) return;
    Replay_UpdatePlates(step);
    if (g_replay.active) {
        VECTOR4 p0, v0, p1;
        TargetPoints(&p0, &v0, &p1);
        const VECTOR4 up = {0.0f, 1.0f, 0.0f, 0.0f};
        // While the marker is shown, the cameras are still updated but with no time passing, so
        // their movement is frozen with the picture.
        const float dt = Replay_IsMarkerShown() ? 0.0f : step;
        const int32_t sign = Replay_GetAttackDirection();
        ReplayCamera_Update(0, ReplayCamera_GetView(0), dt, &p0, &v0, &p1, &up, sign);
        // In the split layout the second camera gets the two target points the other way round, so
        // each view is built around a different target.
        if (ReplayCameras_GetViewCount() == 2) ReplayCamera_Update(1, ReplayCamera_GetView(1), dt, &p1, &v0, &p0, &up, sign);
    }
}

// ---- Director functions ----

void Replay_FnSetClock(float seconds) { Replay_SetReplayClock(seconds); }
void Replay_FnAutoEnd(uint32_t on) { g_replay.autoEnd = (on & 0xFFu) != 0 ? 1 : 0; }

void Replay_FnUseCamera(uint32_t preset)
{
    Camera_SetReplayCamera(ReplayCamera_Get(0));
    const uint32_t p = preset & 0xFFu;
    // An unknown preset leaves the old one in place. A valid one chosen before the replay is
    // active is only stored, and the menu starts it when the wipe in completes.
    if (p >= static_cast<uint32_t>(REPLAY_CAMERA_PRESET_COUNT)) return;
    g_replay.preset = static_cast<int32_t>(p);
    if (g_replay.active) StartPreset();
}

int32_t Replay_FnFlash()
{
    if (!g_replay.active) return DIRECTOR_STATUS_ABORT;
    g_replay.flashState = 1;
    g_replay.flashTime = 0.0f;
    return 1;
}

int32_t Replay_FnFlashContinue()
{
    if (!g_replay.active) return DIRECTOR_STATUS_ABORT;
    // Waits for the first part of the flash only, so the script can change the picture while the
    // second part is still on screen.
    return g_replay.flashState == 1 ? 1 : 0;
}

void Replay_FnSetSetting(uint32_t which, uint32_t value)
{
    const uint32_t i = which & 0xFFu;
    if (i < 3u) g_replay.settings[i] = static_cast<int32_t>(value & 0xFFu);
}

int32_t Replay_FnRoll()
{
    Replay_CloseClipboards();
    // Checked before anything is shown, so a script that would need a lost frame halfway through
    // fails here and no wipe is started.
    if (!CheckSequenceSubjects()) return Fail();
    g_replay.rollStarted = 0;
    g_replay.rollFrames = 0;
    return 1;
}

int32_t Replay_FnRollContinue()
{
    // The first call opens the replay and freezes it on its first picture; the calls after it
    // count down one wipe length. The flag keeps the opening from being repeated on later frames.
    if (!g_replay.rollStarted) {
        g_replay.rollStarted = 1;
        if (g_replay.menuOpen) {
            Replay_Begin();
        } else {
            GameRequest_Post(GAME_REQUEST_OPEN_REPLAY, 0);
        }
        Pause();
        g_replay.waitTimer = g_replay.speechTimer = Replay_GetWipeLength();
        g_replay.speechWaitDone = 0;
        return 1;
    }
    const float dt = Step();
    if (!InputSync_IsOnline() && g_replay.subject.valid && g_replay.anchored) {
        const float t = SubjectTime(g_replay.subject);
        if (t >= 0.0f && t != g_replay.anchor) {
            // Old frames left the buffer: the plan keeps its place against the play.
            SetTime(g_replay.plannedStart - (g_replay.anchor - t));
            g_replay.anchor = t;
        }
    }
    g_replay.waitTimer -= dt;
    // The result is not used: this call only moves the speech along in the background, and
    // waitTimer alone decides when the roll is over.
    SpeechWait(dt);
    if (g_replay.waitTimer > 0.0f) return 1;
    Unpause();
    return DIRECTOR_STATUS_DONE;
}

int32_t Replay_FnPauseForSpeech()
{
    if (g_replay.state == REPLAY_STATE_IDLE || g_replay.state == REPLAY_STATE_WIPE_OUT_ENDING) return DIRECTOR_STATUS_ABORT;
    // If the speech has already been released, the replay keeps running and only the new timer is
    // waited for.
    if (!g_replay.speechWaitDone) Pause();
    g_replay.speechTimer = Replay_GetWipeLength();
    return SpeechWait(Step());
}

int32_t Replay_FnPauseForSpeechContinue()
{
    if (g_replay.state == REPLAY_STATE_IDLE || g_replay.state == REPLAY_STATE_WIPE_OUT_ENDING) return DIRECTOR_STATUS_ABORT;
    return SpeechWait(Step());
}

void Replay_FnEnd()
{
    if (!Replay_SpecialEndRequest()) return;
    Replay_End();
}

void Replay_FnMove(float seconds)
{
    // The finite check cannot be left to the clamp: std::max with NaN as its first argument
    // returns NaN, which would then become the buffer's time.
    if (std::isfinite(seconds)) SetTime(std::max(Now() + seconds, 0.0f));
}

void Replay_FnMoveScaled(float seconds)
{
    // Scales by the current speed, so the operand counts seconds of viewing: 2 s at speed 0.5
    // moves the recording by 1 s, and at a negative speed the move goes back.
    if (std::isfinite(seconds)) SetTime(std::max(Now() + seconds * g_replay.speed, 0.0f));
}

void Replay_FnJumpToSubject(uint32_t subject)
{
    REPLAY_SUBJECT s;
    if (!ResolveSubject(SignedWord(subject), &s)) return;
    const float t = SubjectTime(s);
    if (t >= 0.0f) SetTime(t);
}

void Replay_FnSetSpeed(uint32_t hundredths)
{
    // The operand is in hundredths: 50 gives half speed and -50 gives half speed backwards.
    // Clearing paused makes the new speed final, since a later Unpause then has nothing to
    // restore.
    g_replay.speed = static_cast<float>(SignedWord(hundredths)) * 0.01f;
    g_replay.paused = 0;
}

void Replay_FnFollowFirst(uint32_t subject) { Follow(&g_replay.targets[0], subject, 0); }
void Replay_FnFollowSecond(uint32_t subject) { Follow(&g_replay.targets[0], subject, 1); }
void Replay_FnSlotFollowFirst(uint32_t slot, uint32_t subject) { Follow(Slot(slot & 0xFFu), subject, 0); }
void Replay_FnSlotFollowSecond(uint32_t slot, uint32_t subject) { Follow(Slot(slot & 0xFFu), subject, 1); }
void Replay_FnSecondFollowFirst(uint32_t subject) { Follow(&g_replay.targets[1], subject, 0); }
void Replay_FnSecondFollowSecond(uint32_t subject) { Follow(&g_replay.targets[1], subject, 1); }

namespace {

// Points the first target at the points of the player's team, home or away, and keeps the player's
// actor beside it. An unresolved subject or a missing player falls back to the ball.
void SideOf(uint32_t subject, int32_t second)
{
    REPLAY_SUBJECT s;
    PLAYER_RECORD* p = ResolveSubject(SignedWord(subject), &s) ? (second ? s.player2 : s.player1) : nullptr;
    if (p == nullptr) {
        FollowBall(&g_replay.targets[0]);
        return;
    }
    g_replay.targets[0].kind = Replay_IsAwayPlayer(p) ? REPLAY_TARGET_AWAY_POINTS : REPLAY_TARGET_HOME_POINTS;
    g_replay.targets[0].actor = Replay_ActorOfPlayer(p);
}

}  // namespace

void Replay_FnSideOfFirst(uint32_t subject) { SideOf(subject, 0); }
void Replay_FnSideOfSecond(uint32_t subject) { SideOf(subject, 1); }
void Replay_FnFollowBall() { FollowBall(&g_replay.targets[0]); }
void Replay_FnSlotFollowBall(uint32_t slot) { FollowBall(Slot(slot & 0xFFu)); }

void Replay_FnSecondKind(uint32_t kind) { Replay_FnSlotKind(1, kind); }

void Replay_FnSlotKind(uint32_t slot, uint32_t kind)
{
    REPLAY_TARGET* t = Slot(slot & 0xFFu);
    const int32_t k = static_cast<int32_t>(kind & 0xFFu);
    // Kinds the controller knows; an actor kind without an actor would aim at nothing.
    if (t == nullptr || !(k == REPLAY_TARGET_BALL || k == REPLAY_TARGET_POINT || k == REPLAY_TARGET_HOME_POINTS ||
                          k == REPLAY_TARGET_AWAY_POINTS || (k == REPLAY_TARGET_ACTOR && t->actor != nullptr)))
        return;
    t->kind = k;
}

void Replay_AimAtBasket(uint32_t) { AimAtBasket(&g_replay.targets[0]); }
void Replay_AimSecondAtBasket(uint32_t) { AimAtBasket(&g_replay.targets[1]); }
void Replay_AimSlotAtBasket(uint32_t slot) { AimAtBasket(Slot(slot & 0xFFFFu)); }

void Replay_FnShowMarker()
{
    Replay_ShowMarker(ReplayCamera_GetView(0));
    Pause();
}

void Replay_FnHideMarker()
{
    Replay_HideMarker();
    Unpause();
}

void Replay_FnLookUpSubject(uint32_t subject)
{
    REPLAY_SUBJECT s;
    ResolveSubject(SignedWord(subject), &s);
}

void Replay_FnHoldOn() { g_replay.hold = 1; }
void Replay_FnHoldOff() { g_replay.hold = 0; }

void Replay_FnMarkSubject(uint32_t subject)
{
    REPLAY_SUBJECT s;
    const float t = ResolveSubject(SignedWord(subject), &s) ? SubjectTime(s) : -1.0f;
    // A subject whose frame has left the buffer unsets the mark, so a following wait ends at once
    // and a jump to the mark does nothing.
    g_replay.mark = t >= 0.0f ? t : REPLAY_MARK_UNSET;
}

int32_t Replay_FnWaitSignal()
{
    // Clears any earlier signal, so only one raised after this call ends the wait.
    g_replay.signal = 0;
    return 1;
}

int32_t Replay_FnWaitSignalContinue() { return g_replay.signal ? 0 : 1; }

void Replay_FnMoveMark(float seconds)
{
    if (!std::isfinite(seconds)) return;
    // An unset mark is the most negative float: moving it gives 0.
    float m = std::max(g_replay.mark + seconds, 0.0f);
    const float d = g_replay.duration;
    if (g_replay.autoEnd) {
        // With automatic ending on, a mark inside the end margin would not be reached before the
        // wipe out begins, so it is pulled in front of it. With a duration of 10 s and a margin of
        // 0.5 s, a mark of 9.8 becomes 9.2, while 9.4 is kept.
        if (m > d - g_replay.endMargin) m = d - g_replay.endMargin - kMarkBackOff;
    } else if (m > d) {
        m = d;
    }
    g_replay.mark = std::max(m, 0.0f);
}

int32_t Replay_FnWaitMark() { return WaitMark(false); }
int32_t Replay_FnWaitMarkBackward() { return WaitMark(true); }

void Replay_FnJumpToMark()
{
    if (g_replay.mark != REPLAY_MARK_UNSET) SetTime(g_replay.mark);
}

int32_t Replay_FnStart(uint32_t kind)
{
    // Starting over a running replay is refused before any field changes, so the one on screen is
    // not disturbed.
    if (g_replay.active) return Fail();
    g_replay.budget = g_replay.plannedStart = g_replay.anchor = 0.0f;
    g_replay.speechReady = g_replay.anchored = g_replay.speechPending = 0;
    g_replay.speechDelay = 0.0f;
    if (Replay_IsAllowed() != -1) Rumble_StopAll();
    Replay_SetReplayKind(static_cast<int32_t>(kind & 0xFFu));
    g_replay.endMargin = Replay_GetWipeLength();
    const float duration = g_replay.buffer != nullptr ? ReplayBuffer_GetDuration(g_replay.buffer) : 0.0f;
    // A recording that is too short fails here, after the speech plan has been cleared but before
    // the speed, targets and subject are reset.
    if (duration < REPLAY_MIN_DURATION) return Fail();
    g_replay.replayFailed = 0;
    g_replay.duration = duration;
    SetTime(0.0f);
    g_replay.speed = REPLAY_DEFAULT_SPEED;
    g_replay.speedZeroTimer = 0.0f;
    g_replay.paused = 0;
    g_replay.settings[0] = g_replay.settings[1] = g_replay.settings[2] = 15;
    g_replay.preset = 0;
    g_replay.subject = REPLAY_SUBJECT{};
    g_replay.autoEnd = 1;
    g_replay.hold = 0;
    g_replay.mark = REPLAY_MARK_UNSET;
    for (REPLAY_TARGET& t : g_replay.targets) FollowBall(&t);
    const DIRECTOR_SEQUENCE_SLOT* slot = Director_GetCurrentSlot();
    if (slot != nullptr) {
        // The event that triggered the script is saved for AttackDirection, but only when the
        // slot's start value is 0; otherwise the context already stored is kept. Without a slot it
        // is zeroed, and the direction then falls back to 1.
        if (slot->startValue == 0) std::memcpy(g_replay.eventContext, &slot->event, sizeof(g_replay.eventContext));
    } else {
        std::memset(g_replay.eventContext, 0, sizeof(g_replay.eventContext));
    }
    return 1;
}

int32_t Replay_FnStartContinue(uint32_t)
{
    return Replay_IsAllowed() == 1 ? static_cast<int32_t>(DIRECTOR_STATUS_DONE) : static_cast<int32_t>(DIRECTOR_STATUS_ABORT);
}

int32_t Replay_FnSetSubject(uint32_t subject)
{
    const int32_t w = SignedWord(subject);
    // Word -1 means the current subject, so it cannot be used to set one. This path also drops the
    // old subject, while the failures below leave it as it was.
    if (w < 0 && w != -2) {
        g_replay.subject = REPLAY_SUBJECT{};
        return Fail();
    }
    REPLAY_SUBJECT s;
    if (!ResolveSubject(w, &s)) return Fail();
    const float t = SubjectTime(s);
    // The subject must leave room before it in the buffer for the replay to lead into it.
    if (t < kSubjectLead) return Fail();
    g_replay.subject = s;
    return DIRECTOR_STATUS_DONE;
}

// Fits the last commentary line to the script before it plays. It reads ahead through the coming
// instructions, adds up the time they take, and works out how much waiting to add, how far before
// the mark to start, and how long to delay the speech.
int32_t Replay_FnPlanSpeech(uint32_t anchored)
{
    const float length = Commentary_GetLastLineLength();
    // An unset mark counts as 0, so the plan then starts at the front of the buffer.
    g_replay.plannedStart = g_replay.anchor = g_replay.mark == REPLAY_MARK_UNSET ? 0.0f : g_replay.mark;
    float delay = std::max(6.0f - length, 0.0f);
    float rate = g_replay.speed, shiftRate = REPLAY_DEFAULT_SPEED;
    bool backwards = false, shifting = true, shiftSet = false;
    float total = 0.0f;
    const float wipe = Replay_GetWipeLength();
    DIRECTOR_CURSOR cursor;
    Director_GetCurrentCursor(&cursor);
    if (cursor.position != nullptr) {
        Director_SkipInstruction(&cursor);
        for (int32_t guard = 0; guard < 4096; ++guard) {
            DIRECTOR_CURSOR peek = cursor;
            const uint32_t id = Director_ReadFunctionId(&peek);
            if (id == 0) break;
            const uint8_t* a = peek.position;
            const bool fits4 = a + 4 <= peek.end, fits2 = a + 2 <= peek.end;
            if (id == 30 && fits4) {
                const float t = BeFloat(a);
                if (std::isfinite(t)) {
                    total += t;
                    // After function 171, time spent in the script is also recording time, so the
                    // start moves back by the wait times the speed in force: 2 s at speed 0.5
                    // costs 1 s of recording.
                    if (backwards) g_replay.plannedStart -= t * rate;
                }
            } else if (id == 132) {
                total += kFlashHalf;
                if (backwards) g_replay.plannedStart -= kFlashHalf * rate;
            } else if (id == 134) {
                total += wipe;
            } else if (id == 139 && fits2) {
                rate = static_cast<float>(static_cast<int16_t>(Be16(a))) * 0.01f;
            } else if (id == 171) {
                backwards = true;
            } else if (id == 172) {
                // The missing time moves the start only if function 171 came before this point,
                // and it is charged at the speed in force here. If 172 never appears, function 173
                // supplies the speed instead.
                shifting = backwards;
                shiftRate = rate;
                shiftSet = true;
            } else if (id == 173) {
                if (!shiftSet) shiftRate = rate;
                break;
            }
            if (Director_SkipInstruction(&cursor) == DIRECTOR_STATUS_ABORT) break;
        }
    }
    const float e = std::max(length, 6.0f);
    // The script must last as long as the line, and at least 6 s. With a 4 s line, 2 s of script,
    // speed 0.5 and the mark at 10, the budget is 4 s, the start moves to 8 and the speech delay
    // is 2 s.
    if (total < e) {
        g_replay.budget = e - total;
        if (shifting) g_replay.plannedStart -= shiftRate * (e - total);
        // The start cannot lie before the recording, so the shortfall is taken from both the
        // budget and the delay. In the same case with the mark at 1, the start comes to -1 and is
        // set to 0, the budget drops from 4 to 3 and the delay from 2 to 1.
        if (g_replay.plannedStart < 0.0f) {
            const float under = -g_replay.plannedStart;
            g_replay.plannedStart = 0.0f;
            g_replay.budget = std::max(g_replay.budget - under, 0.0f);
            delay = std::max(delay - under, 0.0f);
        }
    } else {
        g_replay.budget = 0.0f;
        // A script longer than the line needs no added time; the speech starts later by the
        // difference, so that both end together. With 8 s of script and a 4 s line the delay is 2
        // s.
        delay = total - e;
    }
    g_replay.anchored = (anchored & 0xFFu) != 0 ? 1 : 0;
    g_replay.speechPending = 1;
    g_replay.speechDelay = g_replay.anchored ? 0.0f : delay;
    g_replay.speechReady = g_replay.anchored ? 0 : 1;
    return DIRECTOR_STATUS_DONE;
}

void Replay_FnJumpToPlannedStart() { SetTime(g_replay.plannedStart); }

int32_t Replay_FnWaitPlan()
{
    if (!g_replay.active) return DIRECTOR_STATUS_ABORT;
    // An anchored plan waits on the picture and not on the clock. Multiplying by the speed makes
    // one test serve both directions: it stays positive while playback is still heading for the
    // anchor. At speed 0 the wait ends at once.
    if (g_replay.anchored) return (g_replay.anchor - Now()) * g_replay.speed > 0.0f ? 1 : 0;
    if (g_replay.budget <= 0.0f) return DIRECTOR_STATUS_DONE;
    g_replay.budget -= Step();
    return g_replay.budget > 0.0f ? 1 : 0;
}

int32_t Replay_FnWaitPlanReady()
{
    const int32_t status = Replay_FnWaitPlan();
    // Same wait as Replay_FnWaitPlan, but its end also marks the speech as ready, which
    // Replay_FnPlanSpeech leaves off for anchored plans.
    if (status == DIRECTOR_STATUS_DONE) g_replay.speechReady = 1;
    return status;
}

// ---- The replay menus ----

namespace {

void ReplayMenuHandler(MENU_CONTROLLER* controller, int32_t event)
{
    switch (event) {
    case MENU_EVENT_ACTIVATE: Replay_OpenMenu(controller); break;
    case MENU_EVENT_LEAVE: Replay_CloseMenu(controller); break;
    case MENU_EVENT_FRAME: Replay_UpdateMenu(controller, Menu_GetFrameTime(controller)); break;
    case MENU_EVENT_DRAW: Replay_DrawMenu(controller); break;
    default: break;
    }
}

// Three menu definitions below share this handler, so a change here affects the highlight, reel
// and saved replay menus alike.
void HighlightMenuHandler(MENU_CONTROLLER* controller, int32_t event)
{
    switch (event) {
    case MENU_EVENT_ACTIVATE: Replay_StartHighlightReplay(controller); break;
    case MENU_EVENT_LEAVE: Replay_StopHighlightReplay(controller); break;
    case MENU_EVENT_FRAME: Replay_UpdateHighlightMenu(controller, Menu_GetFrameTime(controller)); break;
    case MENU_EVENT_DRAW: Replay_DrawHighlightMenu(controller); break;
    default: break;
    }
}

}  // namespace

const MENU_DEFINITION ActionReplay_Menu = {nullptr, u"ActionReplay_Menu", nullptr, ReplayMenuHandler, 0, nullptr, 1,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, 0, 0, 0, 0};
const MENU_DEFINITION ActionReplay_HighlightMenu = {nullptr, u"ActionReplay_HighlightMenu", nullptr,
                                                    HighlightMenuHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0};
// The pause tools' highlight reel: the game's highlights so far, as the highlight menu plays them.
const MENU_DEFINITION HighlightReelMenu = {nullptr, u"HighlightReelMenu", nullptr, HighlightMenuHandler, 0, nullptr, 1,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, 0, 0, 0, 0};
const MENU_DEFINITION ActionReplay_SavedReplayMenu = {nullptr, u"ActionReplay_SavedReplayMenu", nullptr,
                                                      HighlightMenuHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                      nullptr, 0, 0, 0, 0};

// Gives the replay driver and the highlight reel pointers to functions in the game's own code, so
// they can call it without depending on it directly. Fields not set here keep what they had.
void ActionReplay_InstallSlots()
{
    REPLAY_DRIVER_SLOTS* s = Replay_GetDriverSlots();
    s->abort = Abort;
    s->attackDirection = AttackDirection;
    s->updatePopupFrame = UpdatePopupFrame;
    s->highlightMenu = &ActionReplay_HighlightMenu;
    // A playing reel draws through the game's view and the replay scene, and its menu's frames
    // step the dunk contest's props.
    HIGHLIGHT_REEL_SLOTS* reel = HighlightReel_GetSlots();
    reel->applyGameView = Game_ApplyView;
    reel->drawReplayScene = Replay_DrawScene;
    reel->updateDunkProps = DunkProps_Update;
}

namespace {
// The comma expression exists for its side effect: it installs the slots during static
// initialization, before main. Both slot getters must therefore work that early, whatever order
// the program's other static objects are built in.
const bool kDriverSlots = (ActionReplay_InstallSlots(), true);
}  // namespace
