/*
 * Draws a half-court radar with a marker for each player and the ball, and chooses which HUD
 * module a game runs. Load resets the shared g_radar state, finds the scenes and sets up one view
 * for the diagram and one for the markers. Update then derives direction, diagram time and centre
 * from the followed player or the ball, and Draw uses those values to place the markers. Draw
 * therefore relies on a preceding Update for current positions, while Unload leaves a blank state
 * that is not drawn.
 */
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/courtradar.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/online/onlinegame.h"
#include "hpl/code/menus/cameramenu.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "hpl/code/overlay/tutorialoverlay.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/streetspecial.h"

namespace {

// Every radar material is drawn several times a frame with other node matrices: its data is
// copied at each draw rather than used in place.
constexpr uint32_t kRadarRenderState = 8;  // engine render state set to 1 on every radar material

// Both ramps begin with the same pair of values and are evaluated at the same coordinate in
// CourtRadar_Update. Change them together, or the diagram's scrolling and the centre of the
// markers drift apart.
COURT_RADAR_STATE MakeDefault()
{
    COURT_RADAR_STATE s{};
    const float offset[4] = {-24.0f, -36.0f, 0.0f, 1.0f};
    std::memcpy(s.diagramOffset, offset, sizeof offset);
    s.direction = 1.0f;
    s.timeRamp = {-304.8f, 304.8f, 0.34f, 0.0f};
    s.centreRamp = {-304.8f, 304.8f, 0.0f, COURT_RADAR_HALF_LENGTH};
    return s;
}

COURT_RADAR_STATE g_radar = MakeDefault();

const HUD_MODULE kDrillChallengeModule = {DrillChalHud_Load, DrillChalHud_Unload, DrillChalHud_Update, DrillChalHud_Draw};
// The tutorial has no draw function, so its last slot is null.
const HUD_MODULE kTutorialModule = {TutorialHud_Load, TutorialHud_Unload, TutorialHud_Update, nullptr};

// A scene that is not found comes back as null; Load and the draw functions test for that and
// leave the part out.
MODEL_INSTANCE* FindScene(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, COURT_RADAR_PACKAGE, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

void PrepareMaterials(MODEL_INSTANCE* scene, int32_t diagram)
{
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        MATERIAL* m = static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i));
        if (m == nullptr) continue;
        // One team scene is drawn once per player with shifted matrices, so its material data must
        // not be shared between those draws.
        m->flags &= ~uint32_t(MATFLAG_IN_PLACE);
        Material_SetState(m, kRadarRenderState, 1);
        if (diagram) Material_SetColor(m, COURT_RADAR_DIAGRAM_COLOUR, COURT_RADAR_DIAGRAM_TINT);
    }
}

// Only entries 0, 1, 4 and 5 of the volumes and viewport are replaced; the rest keeps what
// View_InitScreen set.
void InitViews()
{
    CAMERA_VIEW* court = &g_radar.courtView;
    View_InitScreen(court, nullptr);
    float volume[8];
    std::memcpy(volume, court->volume, sizeof volume);
    volume[0] = -384.0f;
    volume[1] = 288.0f;
    volume[4] = 384.0f;
    volume[5] = -288.0f;
    View_SetVolume(court, volume);
    const VECTOR4 eye = {0.0f, 0.0f, 600.0f, 1.0f};
    const VECTOR4 origin = {0.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(court, &eye, &origin);

    CAMERA_VIEW* marker = &g_radar.markerView;
    View_InitScreen(marker, nullptr);
    std::memcpy(volume, marker->volume, sizeof volume);
    // Matches the range of CourtRadar_MarkerOffset: the full court width across, and from the
    // centre down to one half length behind it. Changing either side alone would misplace the
    // markers.
    volume[0] = -COURT_RADAR_MARKER_WIDTH;
    volume[1] = 0.0f;
    volume[4] = COURT_RADAR_MARKER_WIDTH;
    volume[5] = -COURT_RADAR_MARKER_HEIGHT;
    View_SetVolume(marker, volume);
    float viewport[8];
    std::memcpy(viewport, marker->viewport, sizeof viewport);
    const float width = viewport[4] - viewport[0], height = viewport[5] - viewport[1];
    // Fractions of the screen size, so the window scales with it: at 1920 by 1080 it spans 230 to
    // 554 across and 735 to 936 down.
    viewport[0] = 0.11979166f * width;
    viewport[1] = 0.68055558f * height;
    viewport[4] = 0.28854167f * width;
    viewport[5] = 0.86666667f * height;
    View_SetViewport(marker, viewport);
    View_LookAt(marker, &eye, &origin);
}

// The player the radar follows: the first on court that a pad in use controls.
COURT_ACTOR* FollowedPlayer()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        // An actor without control or with controller index -1 is skipped before the index is used
        // for the slot lookup.
        if (a->control == nullptr || a->control->controllerIndex == -1) continue;
        if (InputSync_IsSlotActive(a->control->controllerIndex)) return a;
    }
    return nullptr;
}

void DrawMarker(MODEL_INSTANCE* scene, float x, float z)
{
    if (scene == nullptr) return;
    float dx, dy;
    CourtRadar_MarkerOffset(x, z, &dx, &dy);
    // The offset below is added to the matrices, and the same scene serves several players.
    // Without this reset each marker would also carry the offsets of those drawn before it.
    Model_ResetNodeMatrices(scene);
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        SCENE_NODE* n = &scene->nodes[i];
        n->local.m[3][0] += dx;
        n->local.m[3][1] += dy;
        if (n->boneMatrices != nullptr) SceneNode_UpdateMatrices(n);
    }
    Model_Draw(scene);
    ++g_radar.markersDrawn;
}

void DrawSide(TEAM_AI_RECORD* side, MODEL_INSTANCE* scene, const COURT_ACTOR* holder)
{
    if (side == nullptr) return;
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // The holder is left out because the ball marker is drawn at his position instead.
        if (a == holder) continue;
        DrawMarker(scene, Actor_GetPosX(a), Actor_GetPosZ(a));
    }
}

}  // namespace

const HUD_MODULE CourtRadar_Module = {CourtRadar_Load, CourtRadar_Unload, CourtRadar_Update, CourtRadar_Draw};

const HUD_MODULE* GameHud_SelectModule()
{
    // Tested first, so an active drill challenge wins over the tutorial game types; the radar is
    // the fallback for everything else.
    if (DrillChal_IsActive()) return &kDrillChallengeModule;
    if (GameType_Is4Sub0() || GameType_Is4Sub1() || GameType_Is4Sub2()) return &kTutorialModule;
    return &CourtRadar_Module;
}

int32_t StreetHud_IsActive()
{
    return StreetSpecial_IsStreetGame() && !OnlineGame_IsActive() && !Drill_IsActive() && !DrillChal_IsActive() ? 1 : 0;
}

const COURT_RADAR_STATE* CourtRadar_GetState() { return &g_radar; }

void CourtRadar_Load()
{
    // Starting from defaults drops scene pointers and values of an earlier load before anything is
    // looked up.
    g_radar = MakeDefault();
    g_radar.enabled = g_radar.visible = 1;
    for (int32_t i = 0; i < COURT_RADAR_SCENES; ++i) {
        g_radar.scenes[i] = FindScene(COURT_RADAR_SCENE_NAMES[i]);
        if (g_radar.scenes[i] != nullptr) PrepareMaterials(g_radar.scenes[i], i == COURT_RADAR_DIAGRAM);
    }
    InitViews();
}

void CourtRadar_Unload()
{
    // A blank state, not the defaults: enabled and visible are 0, so Draw skips it and Update
    // cannot make it visible again before the next Load. The views are still initialised.
    COURT_RADAR_STATE blank{};
    View_InitScreen(&blank.courtView, nullptr);
    View_InitScreen(&blank.markerView, nullptr);
    g_radar = blank;
}

void CourtRadar_Update(float)
{
    float z, direction;
    if (COURT_ACTOR* a = FollowedPlayer()) {
        z = Actor_GetPosZ(a);
        direction = static_cast<float>(Actor_GetAttackDirection(a));
    } else {
        VECTOR4 ball{};
        Ball_GetGameBallPosition(&ball);
        z = ball.z;
        direction = 1.0f;
    }
    g_radar.direction = direction;
    // Mirrors the court so that the attack always runs the same way: z -300 with direction -1
    // gives 300, just like z 300 with direction 1.
    const float c = direction * z;
    g_radar.diagramTime = AI_EvalRamp(&g_radar.timeRamp, c);
    g_radar.centre = AI_EvalRamp(&g_radar.centreRamp, c);
    // An open coaching panel of either team hides the radar each frame; it returns once both are
    // closed, provided it is enabled.
    if (CoachClipboard_GetTeamState(0) != 0 || CoachClipboard_GetTeamState(1) != 0)
        g_radar.visible = 0;
    else if (g_radar.enabled)
        g_radar.visible = 1;
}

void CourtRadar_MarkerOffset(float x, float z, float* dx, float* dy)
{
    const float d = g_radar.direction;
    // Both x and z are multiplied by the direction, which turns the court by half a circle instead
    // of reflecting it.
    const float across = -x * d;
    const float acrossScaled = across / COURT_RADAR_HALF_WIDTH;
    *dx = acrossScaled * COURT_RADAR_MARKER_WIDTH;
    // Measured from the scrolled centre: with direction 1, centre 0 and z at minus half of
    // COURT_RADAR_HALF_LENGTH, dy is minus half of COURT_RADAR_MARKER_HEIGHT, the middle of the
    // marker view.
    const float along = d * z - g_radar.centre;
    const float alongScaled = along / COURT_RADAR_HALF_LENGTH;
    *dy = alongScaled * COURT_RADAR_MARKER_HEIGHT;
}

// Needs the gameplay camera of one particular type, and no camera menu, online game, substitution
// overlay or highlight reel.
int32_t CourtRadar_IsDrawable()
{
    const CAMERA_SLOT* slot = Camera_GetCurrentSlot();
    if (slot == nullptr || slot->position.mode != CAMERA_POSITION_GAMEPLAY) return 0;
    if (slot->position.behaviour.cameraType != COURT_RADAR_CAMERA_TYPE) return 0;
    if (CameraMenu_IsOpen() || OnlineGame_IsActive() || SubstitutionOverlay_IsActive()) return 0;
    return g_radar.visible && !HighlightReel_IsActive() ? 1 : 0;
}

void CourtRadar_Draw()
{
    // Cleared before the test, so a radar that is not drawn reports 0 markers.
    g_radar.markersDrawn = 0;
    if (!CourtRadar_IsDrawable()) return;
    // The view in use is kept here and put back at the end; the return above comes before any view
    // is changed.
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(&g_radar.courtView);
    if (MODEL_INSTANCE* diagram = g_radar.scenes[COURT_RADAR_DIAGRAM]) {
        // Reset, animation time and offset go in this order: the offset is added to the current
        // translation, so without the reset it would grow with every frame.
        Model_ResetNodeMatrices(diagram);
        Model_SetAnimTime(diagram, g_radar.diagramTime);
        for (uint32_t i = 0; i < diagram->nodeCount; ++i) {
            SCENE_NODE* n = &diagram->nodes[i];
            n->local.m[3][0] += g_radar.diagramOffset[0];
            n->local.m[3][1] += g_radar.diagramOffset[1];
            n->local.m[3][2] += g_radar.diagramOffset[2];
            if (n->boneMatrices != nullptr) SceneNode_UpdateMatrices(n);
        }
        Model_UpdateSkins(diagram);
        Model_Draw(diagram);
    }
    View_Apply(&g_radar.markerView);
    // Fetched once, so the player left out by DrawSide is the same one the ball marker stands for.
    // With five a side and all scenes found, that makes 10 markers with a holder and 11 with a
    // loose ball.
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    DrawSide(TeamAI_GetHomeRecord(), g_radar.scenes[COURT_RADAR_HOME], holder);
    DrawSide(TeamAI_GetAwayRecord(), g_radar.scenes[COURT_RADAR_AWAY], holder);
    if (holder != nullptr) {
        DrawMarker(g_radar.scenes[COURT_RADAR_BALL], Actor_GetPosX(holder), Actor_GetPosZ(holder));
    } else {
        VECTOR4 ball{};
        Ball_GetGameBallPosition(&ball);
        DrawMarker(g_radar.scenes[COURT_RADAR_BALL], ball.x, ball.z);
    }
    View_Apply(&saved);
}

// A constant answer: callers never see an introduction running.
int32_t PlayerIntro_IsRunning() { return 0; }
