/*
 * Lets one pad step through a recorded play under an orbit camera, and draws the court and a
 * sliding button legend. The handler turns menu events into calls: enter and exit set up and end
 * the viewing, while activate and leave borrow and return pad, frame pacing and depth-of-field
 * settings. Each frame moves the recording, then the legend, then the camera, and reads the
 * buttons last; drawing plays the recording into the scene. All of it shares one state object,
 * which InstantReplay_Init wipes, so the recording and save screen must be set after it. The query
 * slots at the end give other modules access without calling the viewer by name.
 */
#include "hpl/code/menus/instantreplay.h"
#include "common/code/shell/padwatch.h"
#include "common/code/shell/gamequeries.h"

#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/menus/coachsdesk.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/loadingscreen.h"

#include <cfloat>
#include <cstring>

#include "basketball/code/courtrecorder.h"
#include "basketball/code/crowdlayers.h"
#include "basketball/code/playermodel.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/mascot.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/courtfloor.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/playershadow.h"
#include "basketball/code/sideline.h"
#include "basketball/code/spectators.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/cameramen.h"
#include "common/code/content/lens.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/settings.h"
#include "common/code/arena/lensflare.h"
#include "common/code/shell/padconfig.h"
#include "gfx/frametiming.h"
#include "basketball/code/coach.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/reflection.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

constexpr int32_t kFramePacingRequester = 1;
constexpr int32_t kForwardTrigger = 5;
constexpr int32_t kReverseTrigger = 4;
constexpr int32_t kDepthOfFieldSetting = 10;
constexpr float kStartDistance = 600.0f;  // of the unlocked start, before the play is found
// Angles count 65536 to the full turn.
constexpr int32_t kQuarterTurn = 16384;  // from the -x sideline across the court, as the broadcast looks
// About 18 degrees: 3277 / 65536 x 360.
constexpr int32_t kStartPitch = 3277;
constexpr int32_t kMaxCandidates = 64;
constexpr int32_t kFocusSelector = 15;
// View space looks down the negative z axis, so both planes are negative and the far one is the
// lower number.
constexpr float kNearPlane = -55.0f;
constexpr float kFarPlane = -90000.0f;
constexpr float kAtTheEnd = 1.0f / 60.0f;  // seconds short of the recording's end that count as its end

INSTANT_REPLAY_VIEWER g_viewer;

// The five camera configurations differ only in their bounds.
constexpr ORBIT_CAMERA_CONFIG Config(float txMin, float txMax, float tzMin, float tzMax, float exMin, float exMax, float ehMin,
                                     float ehMax, float ezMin, float ezMax, float widening, float xWidening, float zWidening)
{
    // The parameters come as min, max but the structure wants max before min, so each pair is
    // swapped here. A bound added in the wrong order would still compile.
    return ORBIT_CAMERA_CONFIG{4.0f,   200.0f, 7500.0f, 1.0f,   -8192, 16020, 16384,  16384, 1224.0f, 60.0f,     100.0f,
                               txMax,  txMin,  914.4f,  0.0f,   114.3f, tzMax, tzMin,  exMax, exMin,   ehMax,     ehMin,
                               ezMax,  ezMin,  widening, xWidening, zWidening, 6.0f, 8.5f};
}

// Also the fallback of ChooseConfig and the configuration of the provisional start in
// InstantReplay_Enter.
constexpr ORBIT_CAMERA_CONFIG kDefaultConfig =
    Config(-762.0f, 762.0f, -1432.56f, 1432.56f, -792.48f, 792.48f, 190.5f, 883.92f, -1499.616f, 1499.616f, 213.36f, 2.25f, 2.25f);
// The bounds are lopsided on purpose of the values given: the target's z runs from -304.8 to
// 1424.94, so the camera stays mostly at one end.
constexpr ORBIT_CAMERA_CONFIG kStreetConfig =
    Config(-775.1064f, 775.1064f, -304.8f, 1424.94f, -829.9704f, 790.0416f, 100.0f, 3000.146f, -609.6f, 1399.946f, FLT_MAX, 0.0f, 0.0f);
// Keeps target and eye at positive z, while kHalfCourtB lets both cross to the negative side.
constexpr ORBIT_CAMERA_CONFIG kHalfCourtA =
    Config(-548.64f, 548.64f, 182.88f, 1249.68f, -670.56f, 670.56f, 198.12f, 883.92f, 0.0f, 1432.56f, FLT_MAX, 0.0f, 0.0f);
constexpr ORBIT_CAMERA_CONFIG kHalfCourtB =
    Config(-548.64f, 548.64f, -1249.68f, 1249.68f, -670.56f, 670.56f, 198.12f, 883.92f, -1432.56f, 1432.56f, FLT_MAX, 0.0f, 0.0f);
constexpr ORBIT_CAMERA_CONFIG kSpecialConfig =
    Config(-775.1064f, 775.1064f, -1424.94f, 1424.94f, -762.0f, 762.0f, 198.12f, 883.92f, -1432.56f, 1432.56f, FLT_MAX, 0.0f, 0.0f);

// The built-in controls but for zoom-in, whose button toggles the legend here.
const ORBIT_CAMERA_CONTROLS kControls = [] {
    // Works on a copy, so the shared defaults keep their own zoom-in button for other orbit
    // cameras.
    ORBIT_CAMERA_CONTROLS c = *OrbitCamera_GetDefaultControls();
    c.zoomIn = 0x20u;
    return c;
}();

const ORBIT_CAMERA_CONFIG* ChooseConfig()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    const ARENA_RECORD* arena = GameSettings_GetArena();
    // Must come before the later test for game type 7, which would otherwise catch these two
    // subtypes as well.
    if (s->gameType == 7 && (s->subType == 4 || s->subType == 5)) return &kStreetConfig;
    if (arena != nullptr && arena->kind == 2) {
        uint32_t second;
        // Reads the settings record's second 32-bit word by its offset; memcpy avoids an aliasing
        // cast. Moving the fields at the front of that record would change which half-court bounds
        // are chosen.
        std::memcpy(&second, reinterpret_cast<const uint8_t*>(s) + 4, sizeof second);
        return second != 0 ? &kHalfCourtA : &kHalfCourtB;
    }
    if (s->gameType == 4 || s->gameType == 7 || s->gameType == 8) return &kSpecialConfig;
    return &kDefaultConfig;
}

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dy * dy + dz * dz);
}

// Guards the menu sound switch on the way in and on the way out.
bool GamePausedByMenu() { return Game_IsLoaded() && Game_IsPaused(); }

// The crowd moves while the recording plays on its own and stands still while the user steps it.
void StopCrowd() { g_viewer.crowdAnimating = 0; }

void SetDepthOfField(int32_t on)
{
    if (on) {
        DepthOfField_Enable();
    } else {
        DepthOfField_Reset();
    }
}

// The recorded points the camera may lock onto: each actor's root point pulled towards its
// focus point the closer the camera is (fully at 200 cm, not at all from 800 cm).
int32_t CollectCandidates(VECTOR4* points, float eyeToTarget)
{
    // Without a recording the camera gets no points to lock onto.
    if (g_viewer.recording == nullptr) return 0;
    VECTOR4 focus[kMaxCandidates];
    int32_t focusCount = 0, count = 0;
    Replay_GetActorPoints(g_viewer.recording, &focusCount, focus, kMaxCandidates, kFocusSelector);
    // Selector 0 gives the root points. The two lists are paired by index below, so both calls
    // must report the actors in the same order.
    Replay_GetActorPoints(g_viewer.recording, &count, points, kMaxCandidates, 0);
    float d = eyeToTarget < 200.0f ? 200.0f : eyeToTarget > 800.0f ? 800.0f : eyeToTarget;
    // Linear between the two distances: at 500 cm the pull is 1 - 300 / 600 = 0.5, so the point
    // lies halfway between root and focus.
    const float pull = 1.0f - (d - 200.0f) / 600.0f;
    // Stops at the shorter list; a root point without a focus partner stays where it is and still
    // counts as a candidate.
    for (int32_t i = 0; i < count && i < focusCount; ++i) {
        points[i].x += (focus[i].x - points[i].x) * pull;
        points[i].y += (focus[i].y - points[i].y) * pull;
        points[i].z += (focus[i].z - points[i].z) * pull;
    }
    return count;
}

}  // namespace

// The cases for enter, exit, activate, leave, frame and draw replace the standard handling; ready
// adds to it, and other events go to it unchanged.
void InstantReplay_Handler(MENU_CONTROLLER* controller, int32_t event)
{
    switch (event) {
    case MENU_EVENT_ENTER: InstantReplay_Enter(controller); break;
    case MENU_EVENT_EXIT: InstantReplay_Exit(controller); break;
    case MENU_EVENT_ACTIVATE: InstantReplay_Activate(controller); break;
    case MENU_EVENT_READY:
        Menu_StandardHandler(controller, event);
        InstantReplay_UpdateLegend(Menu_GetFrameTime(controller));
        break;
    case MENU_EVENT_LEAVE: InstantReplay_Leave(controller); break;
    case MENU_EVENT_FRAME:
        InstantReplay_Frame(controller);
        // Buttons come after the frame step because back and save can change the menu stack, which
        // should happen once this frame's update is done.
        InstantReplay_HandleButtons(controller);
        break;
    case MENU_EVENT_DRAW:
        InstantReplay_DrawScene(controller);
        InstantReplay_DrawLegend(controller);
        break;
    default: Menu_StandardHandler(controller, event); break;
    }
}

// The navigation action (the back step of a paused game) opens the in-game bar again.
const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_InGame, nullptr};

const MENU_DEFINITION InstantReplayMenu = {nullptr, u"InstantReplayMenu", nullptr, InstantReplay_Handler, 0, nullptr, 1, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &kNavigation,
                                           0, 0, MENU_DEF_BASE, 0};

void InstantReplay_Init()
{
    // Wipes the recording and save screen pointers too, without freeing what they point at.
    g_viewer = INSTANT_REPLAY_VIEWER{};
    View_GetCurrent(&g_viewer.legendView);
    const VECTOR4 eye = {0.0f, 0.0f, 1.0f, 1.0f}, at = {0.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(&g_viewer.legendView, &eye, &at);
    // Two opposite corners of the view box, each with a w of 1: (-1, 1, -1) on the near plane and
    // (1, -1, -3) on the far one.
    const float volume[8] = {-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -3.0f, 1.0f};
    View_SetVolume(&g_viewer.legendView, volume);
    // Depth of field is wanted from the start; InstantReplay_Activate still checks the user's
    // setting. InstantReplay_Clear leaves this wish at 0.
    g_viewer.depthOfFieldWish = 1;
}

void InstantReplay_Clear() { g_viewer = INSTANT_REPLAY_VIEWER{}; }

// Only the pointer is kept: the caller still owns the recording, which must outlive its use here
// or be replaced with null.
void InstantReplay_SetRecording(REPLAY_BUFFER* recording) { g_viewer.recording = recording; }
void InstantReplay_SetOwner(const MENU_DEFINITION* saveScreen) { g_viewer.saveScreen = saveScreen; }
int32_t InstantReplay_IsActive() { return g_viewer.active; }
int32_t InstantReplay_IsActive2() { return g_viewer.active; }
int32_t InstantReplay_IsAutoPlaying() { return g_viewer.autoPlay; }
int32_t InstantReplay_IsLegendVisible() { return g_viewer.legendVisible; }
int32_t InstantReplay_GetPad() { return g_viewer.pad; }
REPLAY_BUFFER* InstantReplay_GetRecording() { return g_viewer.recording; }

int32_t InstantReplay_HasLongRecording()
{
    return g_viewer.recording != nullptr && ReplayBuffer_GetDuration(g_viewer.recording) >= INSTANT_REPLAY_MIN_SECONDS ? 1 : 0;
}

void InstantReplay_StopAutoPlay() { g_viewer.autoPlay = 0; }
CAMERA_VIEW* InstantReplay_GetView() { return &g_viewer.view; }

// The save button and the legend both ask here, so the legend doesn't offer a save the button
// would refuse.
int32_t InstantReplay_IsSaveAllowed()
{
    if (Replay_IsSavedReplayPlaying()) return 0;
    const int32_t type = GameSettings_GetRecord()->gameType;
    return !InputSync_IsOnline() && type != 4 && type != 8 ? 1 : 0;
}

// Seconds to move the recording by this frame. Past the dead zone a trigger gives a cubic speed:
// half pressed 2.25 x 0.125 + 0.25 = 0.53 times normal, fully pressed 2.5 times. The reverse
// trigger is tested last, so it wins when both are pressed.
float InstantReplay_GetPlaybackStep(int32_t autoPlay, float dt, float forward, float reverse)
{
    float step = autoPlay ? dt : 0.0f;
    if (forward > INSTANT_REPLAY_TRIGGER_DEAD_ZONE) step = dt * (2.25f * forward * forward * forward + 0.25f);
    if (reverse > INSTANT_REPLAY_TRIGGER_DEAD_ZONE) step = dt * (-2.25f * reverse * reverse * reverse - 0.25f);
    return step;
}

const ORBIT_CAMERA_CONFIG* InstantReplay_GetDefaultCameraConfig() { return &kDefaultConfig; }
const INSTANT_REPLAY_VIEWER* InstantReplay_Get() { return &g_viewer; }

void InstantReplay_Enter(MENU_CONTROLLER* controller)
{
    g_viewer.pad = Menu_GetPad(controller);
    g_viewer.crowdAnimating = 0;
    Viewport_Setup(&g_viewer.view);
    g_viewer.autoPlay = 0;
    // A provisional start with lock -1, so the orbit holds valid values until the play's position
    // is known; it is cleared and started again below.
    OrbitCamera_Start(&g_viewer.orbit, -1, kStartDistance, 0, kStartPitch, &kDefaultConfig, &kControls);
    g_viewer.legendVisible = 1;
    g_viewer.targetMarker = 1;
    g_viewer.markerLatch = 0;
    g_viewer.active = 1;
    View_SetFov(&g_viewer.view, Math_DegreesToAngle(40.0f));
    // Read after the field of view is set, so the box keeps its sides and only the near and far
    // entries, 2 and 6, are replaced.
    const float* v = g_viewer.view.volume;
    const float volume[8] = {v[0], v[1], kNearPlane, v[3], v[4], v[5], kFarPlane, v[7]};
    View_SetVolume(&g_viewer.view, volume);

    // From the latest recorded moment, locked onto the first flagged player there, seen from high
    // beside the court, across it, so that the play along the court round him is in the picture.
    int32_t lock = 0;
    // The court's origin stands in when there is no recording or no flagged player.
    VECTOR4 position = {0.0f, 0.0f, 0.0f, 1.0f};
    if (REPLAY_BUFFER* r = g_viewer.recording) {
        // A time beyond any recording asks for its last moment.
        ReplayBuffer_SetTime(r, FLT_MAX);
        // The net is reset wherever the viewer jumps in time, as its motion belongs to the moment
        // before the jump.
        Basket_RequestNetReset();
        VECTOR4 velocity;
        // On failure the lock goes back to 0, whatever the call wrote into it.
        if (!Replay_GetFlaggedRecordPosition(r, &position, &velocity, &lock)) lock = 0;
    }
    OrbitCamera_Clear(&g_viewer.orbit);
    OrbitCamera_Start(&g_viewer.orbit, lock, INSTANT_REPLAY_START_DISTANCE, InstantReplay_StartYaw(position.z), kStartPitch,
                      ChooseConfig(), &kControls);
    if (GamePausedByMenu()) {
        // The old sound state has to be read before the sounds go off, since InstantReplay_Exit
        // puts it back.
        g_viewer.menuSounds = Menu_GetSoundsEnabled();
        Menu_SetSoundsEnabled(0);
    } else {
        // If the game is paused by the time of the exit, that exit switches the sounds on.
        g_viewer.menuSounds = 1;
    }
}

void InstantReplay_Exit(MENU_CONTROLLER*)
{
    if (GamePausedByMenu()) Menu_SetSoundsEnabled(g_viewer.menuSounds);
    Basket_RequestNetReset();
    OrbitCamera_Clear(&g_viewer.orbit);
    g_viewer.active = 0;
}

void InstantReplay_Activate(MENU_CONTROLLER*)
{
    // The viewer's keys: Escape steps back, space plays, the arrows and W A S D fly the camera.
    PadConfig_UseReplayKeys();
    // Asks for a frame interval of 2 while the viewer is in front; InstantReplay_Leave asks for 1
    // again under the same requester.
    FramePacing_RequestInterval(kFramePacingRequester, 2, 0);
    g_viewer.savedRequiredPads = PadWatch_GetRequired();
    // Requires just the viewer's pad: pad 2 gives the mask 0x4. The & 31 keeps the shift defined
    // for a negative pad number. The old mask is saved first, or leaving would restore this one.
    PadWatch_SetRequired(1u << (g_viewer.pad & 31));
    g_viewer.indicatorTimer = 0.0f;
    // Taken before the next line changes the effect, so leaving can restore the state from before
    // the viewer.
    g_viewer.depthOfFieldBefore = DepthOfField_IsEnabled();
    SetDepthOfField(g_viewer.depthOfFieldWish == 1 && Settings_GetValue(kDepthOfFieldSetting) != 0);
}

void InstantReplay_Leave(MENU_CONTROLLER*)
{
    PadWatch_SetRequired(g_viewer.savedRequiredPads);
    FramePacing_RequestInterval(kFramePacingRequester, 1, 0);
    StopCrowd();
    SetDepthOfField(g_viewer.depthOfFieldBefore);
    // Despite its name, this is the call that brings the menu keys back after
    // PadConfig_UseReplayKeys.
    Content_SaveSettings();
}

void InstantReplay_Frame(MENU_CONTROLLER* controller)
{
    const float dt = Menu_GetFrameTime(controller);
    const int32_t blocked = g_viewer.inputBlocked;
    const int32_t slot = g_viewer.pad;
    // Blocked input reads as nothing pressed, and the rest of the frame still runs, so auto play,
    // legend and camera carry on.
    const uint32_t pressed = blocked ? 0u : InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED);
    const uint32_t held = blocked ? 0u : InputSync_GetHeldButtons(slot, INPUT_LAYER_APPLIED);
    const float forward = blocked ? 0.0f : InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kForwardTrigger);
    const float reverse = blocked ? 0.0f : InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kReverseTrigger);

    if (pressed & INSTANT_REPLAY_AUTO_PLAY) {
        g_viewer.autoPlay ^= 1;
        // The viewer opens at the recording's end, where playing cannot advance: play from there
        // starts the recording over, so the play key shows the play (the keyboard has no rewind).
        REPLAY_BUFFER* r = g_viewer.recording;
        // With a ten-second recording, pressing play at 9.99 s starts over, as that is past 10 -
        // 1/60 = 9.983; at 9.9 s it plays on.
        if (g_viewer.autoPlay && r != nullptr && ReplayBuffer_GetTime(r) >= ReplayBuffer_GetDuration(r) - kAtTheEnd) {
            ReplayBuffer_SetTime(r, 0.0f);
            Basket_RequestNetReset();
        }
    }
    g_viewer.indicatorTimer += dt;
    if (g_viewer.indicatorTimer > INSTANT_REPLAY_INDICATOR_CAP) g_viewer.indicatorTimer = INSTANT_REPLAY_INDICATOR_CAP;
    // The wish is stored beside the switch so that the next activation brings back the user's
    // choice. Only switching on restarts the indicator.
    if (pressed & INSTANT_REPLAY_DEPTH_OF_FIELD) {
        if (DepthOfField_IsEnabled()) {
            DepthOfField_Reset();
            g_viewer.depthOfFieldWish = 0;
        } else {
            DepthOfField_Enable();
            g_viewer.depthOfFieldWish = 1;
            g_viewer.indicatorTimer = 0.0f;
        }
    }
    const uint32_t pair = INSTANT_REPLAY_MARKER_A | INSTANT_REPLAY_MARKER_B;
    // The latch gives one toggle per press of the pair: holding both does nothing more, and
    // releasing either one arms it again.
    if ((held & pair) != pair) {
        g_viewer.markerLatch = 0;
    } else if (!g_viewer.markerLatch) {
        g_viewer.markerLatch = 1;
        g_viewer.targetMarker ^= 1;
    }

    // A trigger ends auto play for good; once it is released the step is 0 and the picture stands
    // still.
    if (forward > INSTANT_REPLAY_TRIGGER_DEAD_ZONE || reverse > INSTANT_REPLAY_TRIGGER_DEAD_ZONE) g_viewer.autoPlay = 0;
    const float step = InstantReplay_GetPlaybackStep(g_viewer.autoPlay, dt, forward, reverse);
    int32_t advanced = 0;
    if (g_viewer.recording != nullptr) advanced = ReplayBuffer_Advance(g_viewer.recording, step);
    // Auto play ends when the recording can't advance, at its end or when there is none.
    if (!advanced) g_viewer.autoPlay = 0;
    if (g_viewer.autoPlay && advanced) {
        g_viewer.crowdAnimating = 1;
        // The game stands still under the viewer: the crowd is stepped here while it animates.
        Crowd_Update(dt);
    } else {
        StopCrowd();
    }
    InstantReplay_UpdateLegend(dt);

    ORBIT_CAMERA* orbit = &g_viewer.orbit;
    VECTOR4 candidates[kMaxCandidates];
    // Uses last frame's smoothed eye and target, because the camera update that needs these points
    // hasn't run yet.
    const int32_t count = CollectCandidates(candidates, Distance(orbit->smoothedEye, orbit->smoothedTarget));
    orbit->inputBlocked = blocked;
    OrbitCamera_Update(orbit, slot, dt, candidates, count);
    View_LookAt(&g_viewer.view, &orbit->smoothedEye, &orbit->smoothedTarget);
    const float d = Distance(orbit->smoothedEye, orbit->smoothedTarget);
    // The factor is 1 / 7300, the span from 200 to 7500 cm. The scale falls from 7.0 at 200 cm to
    // about 1.57 at 7500 cm; widescreen takes three quarters of it, 5.25 instead of 7.0.
    const float focal = 7.0f - 5.43107f * (d - 200.0f) * 0.0001369863f;
    View_SetFocalScale(&g_viewer.view, Display_IsWidescreen() ? focal * 0.75f : focal);
    if (DepthOfField_IsEnabled()) {
        // The focus sits 7.5 cm in front of the target, and the floor of 0.01 keeps the lens
        // formulas away from zero and negative distances.
        const float focus = d - 7.5f > 0.01f ? d - 7.5f : 0.01f;
        const float value = focal * 1.8f;
        Lens_SetFocusDistance(focus);
        Lens_SetFarSharpExtent(Lens_FarSharpFromFocus(focus, value));
        Lens_SetFarBlurExtent(Lens_FarBlurFromFocus(focus, value));
        // Nothing in front of the focus is blurred.
        Lens_SetNearSharpExtent(20000.0f);
        Lens_SetNearBlurExtent(25000.0f);
    }
    LensFlare_Update(dt);
}

void InstantReplay_HandleButtons(MENU_CONTROLLER* controller)
{
    // InstantReplay_Frame ignores input under the same flag, so a blocked viewer can't be left,
    // saved or toggled from here.
    if (g_viewer.inputBlocked) return;
    const uint32_t pressed = InputSync_GetPressedButtons(g_viewer.pad, INPUT_LAYER_APPLIED);
    if (pressed & INSTANT_REPLAY_BACK) {
        // Back stops playback and hides the legend first, then returns, so a save or legend press
        // in the same frame is dropped.
        g_viewer.autoPlay = 0;
        g_viewer.legendVisible = 0;
        // The bar the back opens over the viewer is a menu: its keys come back before it opens
        // (the viewer's arrows fly the camera).
        Content_SaveSettings();
        Game_MenuBack(controller);
        return;
    }
    if ((pressed & INSTANT_REPLAY_SAVE) && InstantReplay_IsSaveAllowed() && g_viewer.saveScreen != nullptr)
        Menu_Push(controller, g_viewer.saveScreen);
    if (pressed & INSTANT_REPLAY_LEGEND) g_viewer.legendVisible ^= 1;
}

// The legend's time runs towards its end while it is shown and back while it is hidden.
void InstantReplay_UpdateLegend(float dt)
{
    constexpr float kLegendSeconds = 0.5f;
    // Changing direction halfway continues from the current time, so the panel turns around
    // without a jump. The limits 0 and 0.5 s are its hidden and fully shown positions.
    g_viewer.legendTime += g_viewer.legendVisible ? dt : -dt;
    if (g_viewer.legendTime > kLegendSeconds) g_viewer.legendTime = kLegendSeconds;
    if (g_viewer.legendTime < 0.0f) g_viewer.legendTime = 0.0f;
}

void InstantReplay_DrawScene(MENU_CONTROLLER*)
{
    // Other modules read this flag through the query slot while they draw, so it must span the
    // whole scene and drop only at the end.
    g_viewer.drawing = 1;
    Floor_BuildLightMap();
    CAMERA_VIEW saved;
    // The caller's view is put back after the last draw; an early return added in between would
    // leave the replay camera and the drawing flag set.
    View_GetCurrent(&saved);
    Game_ApplyView(&g_viewer.view);
    Game_BeginReflection();
    // Plays the recording before the reflection and the main scene are drawn, so both show the
    // same moment.
    if (g_viewer.recording != nullptr) ReplayBuffer_Play(g_viewer.recording);
    Reflection_DrawScene(1);
    Game_EndReflection();
    ThreePtShootout_Draw3D(1);
    DunkProps_Draw(1);
    Shadow_Game_DrawModule();
    Player_DrawPass(4);
    FloorSCO_Draw();
    Crowd_PreDrawModule();
    FrameBufferEffect_BeginScene();
    Floor_DrawModule();
    // Drawn after the floor it lies over and before the crowd; the marker toggle affects only this
    // call.
    if (g_viewer.active && g_viewer.targetMarker) OrbitCamera_DrawMarker(&g_viewer.orbit);
    Crowd_DrawModule();
    CrowdPedestrian_DrawModule();
    SidelineGame_DrawModule();
    Stadium_DrawReplayModule();
    LensFlare_DrawLights();
    // The arena's people: the reflection stage ran their prepare pass.
    for (int32_t pass : {2, 3}) Game_DrawArenaPeople(pass);
    Ball_DrawModule();
    Basket_DrawModule(1);
    // The second half of a pair: these two modules drew with 1 before the floor and draw with 0
    // here, after the ball and basket.
    ThreePtShootout_Draw3D(0);
    DunkProps_Draw(0);
    Player_DrawPass(2);
    Player_DrawPass(1);
    Player_DrawPass(6);
    Shadow_DrawGroundShadows();
    Basket_DrawModule(2);
    Ball_DrawBasketReflection();
    FrameBufferEffect_EndScene();
    View_Apply(&saved);
    g_viewer.drawing = 0;
}

// The position is ignored: every start looks across the court at the same angle.
int32_t InstantReplay_StartYaw(float) { return kQuarterTurn; }

void InstantReplay_DrawLegend(MENU_CONTROLLER* controller)
{
    // At time 0 the panel is wholly off screen, so nothing is drawn and the view isn't touched.
    if (g_viewer.legendTime <= 0.0f) return;
    if (controller != nullptr && Menu_IsOnStack(controller, &SlideOnNav_PauseMenu_Main)) return;
    CAMERA_VIEW* screen = Gui_GetScreenView();
    if (screen == nullptr) return;
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(screen);
    // The panel slides in from the left edge over the legend's half second.
    constexpr float kLegendSeconds = 0.5f, kLeft = 24.0f, kWidth = 236.0f, kLine = 18.0f, kBottom = 430.0f;
    const float shown = g_viewer.legendTime / kLegendSeconds;
    // Fully shown gives x = 24, halfway 24 - 130 = -106, and hidden 24 - 260 = -236, which puts
    // the right edge exactly at the screen's left border.
    const float x = kLeft - (1.0f - shown) * (kLeft + kWidth);
    const int32_t save = InstantReplay_IsSaveAllowed() && g_viewer.saveScreen != nullptr;
    const int32_t lines = INSTANT_REPLAY_LEGEND_LINES - (save ? 0 : 1);
    // The bottom edge is fixed and the panel grows upwards: eight lines would put the top at 430 -
    // 144 - 12 = 274. The 12 is a margin of 6 above and below the text.
    const float top = kBottom - kLine * static_cast<float>(lines) - 12.0f;
    Gui_DrawSolidQuad(0xE8101010u, x, top, 5.0f, kWidth, kBottom - top);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, INSTANT_REPLAY_LEGEND_FONT);
    TextBox_SetStyleFlags(&box, 0);  // plain on the dark panel
    float y = top + 6.0f;
    for (int32_t i = 0; i < INSTANT_REPLAY_LEGEND_LINES; ++i) {
        // Skips before y moves on, so a missing save line leaves no gap and matches the smaller
        // line count used for the panel.
        if (i == INSTANT_REPLAY_LEGEND_SAVE_LINE && !save) continue;
        TextBox_SetColour(&box, i == 0 ? 0xFFFFC040u : 0xFFFFFFFFu);
        TextBox_SetPosition(&box, x + 10.0f, y, 1.0f);
        TextBox_DrawTextId(&box, INSTANT_REPLAY_LEGEND_TEXTS[i]);
        y += kLine;
    }
    View_Apply(&kept);
}

// The kit and the court ask whether the viewer runs, and for its view, through the game query slots.
namespace {

// Adapts Game_Start to a slot that takes no arguments.
void StartReplayedGame() { Game_Start(1, nullptr); }

}  // namespace

// Stores fixed function addresses and nothing else, so running it a second time gives the same
// result. The lambdas capture nothing, which lets them become plain function pointers.
void InstantReplay_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->isInstantReplayActive = InstantReplay_IsActive;
    q->getInstantReplayView = InstantReplay_GetView;
    q->getInstantReplayRecording = InstantReplay_GetRecording;
    q->isInstantReplayDrawing = [] { return g_viewer.drawing; };
    // The recorder hands its recording here and plays a saved replay's game through the league.
    REPLAY_GAME_SLOTS* r = Replay_GetGameSlots();
    r->setInstantReplayRecording = InstantReplay_SetRecording;
    r->setInstantReplayOwner = InstantReplay_SetOwner;
    r->loadingScreenFinished = LoadingScreen_IsFinished;
    r->loadingScreenStarted = LoadingScreen_IsStarted;
    r->loadingScreenTakeMenu = LoadingScreen_TakeMenu;
    r->startLoadingScreen = LoadingScreen_Start;
    r->stopLoadingScreen = LoadingScreen_Stop;
    r->unloadDeskResources = Franchise_UnloadDeskResources;
    r->reloadDeskResources = [] {
        // The desk resources are loaded again only in franchise mode; in other modes the slot does
        // nothing.
        if (GameMode_GetType() == LEAGUE_MODE_FRANCHISE) Franchise_LoadDeskResources(0);
    };
    r->startGame = StartReplayedGame;
    r->unloadGame = Game_Unload;
    r->resetGameModules = Game_ResetModuleState;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitQueries = (InstantReplay_InstallQueries(), true);

}  // namespace
