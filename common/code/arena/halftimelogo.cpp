/*
 * Runs the halftime logo show: a model scene is found, opened with a transition, drawn through one
 * of its own cameras and closed with a second transition. A load, direct or through a data set
 * request answered later, makes the state ready, and only then does a start take effect. The
 * update moves the show on when the current transition is over, and ending it starts the closing
 * one. The state, scene, camera index and flags for what must be given back all live in one shared
 * record.
 */
#include "common/code/arena/halftimelogo.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/camera/camera.h"
#include "common/code/content/contentutil.h"
#include "common/code/display/display.h"
#include "common/code/menus/guidraw.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

HALFTIME_LOGO_STATE g_logo;

MODEL_INSTANCE* QueryScene(NAME_HASH package, NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, HALFTIME_SCENE_TYPE, nullptr, 0}));
}

void InitTransitions()
{
    ResourceRef_Clear(&g_logo.opening);
    ResourceRef_Clear(&g_logo.closing);
    ResourceRef_Init(&g_logo.opening, nullptr, HALFTIME_TRANSITION, 1.0f);
    ResourceRef_Init(&g_logo.closing, nullptr, HALFTIME_TRANSITION, 1.0f);
    g_logo.playing = nullptr;
}

// Only a hold of our own is given back: another module's hold on the same set stays.
void GiveBackSet()
{
    // The flag makes this harmless to call again, and clearing the async flag also makes
    // OnSetLoaded ignore an answer that comes later.
    if (g_logo.holdsSet) GameQuery_UnholdDataSet();
    g_logo.holdsSet = 0;
    g_logo.async = 0;
}

void DropScene()
{
    g_logo.scene = nullptr;
    g_logo.modelName = 0;
    g_logo.camera = -1;
}

bool TransitionOver()
{
    // No transition counts as finished, so a show started without one moves on at the next update.
    return g_logo.playing == nullptr || ResourceRef_IsDone(g_logo.playing) != 0;
}

void RestartCamera()
{
    if (CAMERA_SLOT* slot = Camera_GetCurrentSlot()) CameraSlot_Snap(slot);
}

int32_t OnSetLoaded(int32_t available)
{
    // A reset or a newer load since the request: its late answer changes nothing.
    if (g_logo.state != HALFTIME_LOADING || !g_logo.async) return 0;
    if (!available) {
        g_logo.state = HALFTIME_IDLE;
        GiveBackSet();
        return 0;
    }
    // Package 0 looks in any package, since the request names a data set and not the package that
    // holds the model.
    g_logo.scene = QueryScene(0, g_logo.modelName);
    g_logo.state = g_logo.scene != nullptr ? HALFTIME_READY : HALFTIME_IDLE;
    return 0;
}

}  // namespace

void Halftime_Load(const char16_t* package, const char16_t* model)
{
    DropScene();
    GiveBackSet();
    if (package == nullptr || model == nullptr) return;
    g_logo.modelName = Hash_Wide(model);
    g_logo.scene = QueryScene(Hash_Wide(package), g_logo.modelName);
    if (g_logo.scene != nullptr) g_logo.state = HALFTIME_READY;
}

void Halftime_LoadAsync(const char16_t* dataSet, const char16_t* model)
{
    DropScene();
    GiveBackSet();
    if (dataSet == nullptr || model == nullptr) {
        g_logo.state = HALFTIME_IDLE;
        return;
    }
    // State, model name and async flag are set before the request because OnSetLoaded reads all
    // three and may run inside the call.
    g_logo.state = HALFTIME_LOADING;
    g_logo.modelName = Hash_Wide(model);
    g_logo.async = 1;
    // The answer may come at once, before the hold is taken; the hold then still covers the show.
    if (!GameQuery_RequestDataSet(dataSet, OnSetLoaded)) {
        g_logo.state = HALFTIME_IDLE;
        g_logo.async = 0;
        return;
    }
    g_logo.holdsSet = 1;
    GameQuery_HoldDataSet();
}

int32_t Halftime_IsNotLoaded() { return g_logo.state != HALFTIME_READY ? 1 : 0; }

int32_t Halftime_IsLoaded() { return g_logo.state == HALFTIME_READY ? 1 : 0; }

int32_t Halftime_IsSequenceActive()
{
    return g_logo.state == HALFTIME_SHOWING || g_logo.state == HALFTIME_CLOSING ? 1 : 0;
}

int32_t Halftime_IsOpeningTransitionPlaying() { return g_logo.playing == &g_logo.opening ? 1 : 0; }

void HalftimeLogo_Start()
{
    if (g_logo.state != HALFTIME_READY) return;
    // Recording comes back at the end only when this start switched it off.
    g_logo.recordingOff = Replay_IsRecordingEnabled();
    Replay_DisableRecording();
    g_logo.scene->flags |= 1u;
    // The flag pairs each suspend with one resume, so the banner is not suspended twice.
    if (!g_logo.overlaySuspended) {
        GameQuery_SuspendBanner();
        g_logo.overlaySuspended = 1;
    }
    Model_SetTime(g_logo.scene, 0.0f);
    g_logo.state = HALFTIME_OPENING;
    // Starting selects the first camera and overwrites an earlier choice, so Halftime_SelectCamera
    // has to be called after the start to have an effect.
    g_logo.camera = 0;
    // During a highlight reel the cue and the opening transition are left out. The state is still
    // opening, and the next update turns it to showing because nothing is playing.
    if (HighlightReel_IsActive()) {
        g_logo.playing = nullptr;
        return;
    }
    Cue_PlayByName(HALFTIME_SPONSOR_CUE);
    ResourceRef_Play(&g_logo.opening);
    g_logo.playing = &g_logo.opening;
}

void HalftimeLogo_End()
{
    // This range test depends on the numeric order of the states. A show that is already closing
    // falls outside it, so a second call does not restart the closing transition.
    if (g_logo.state < HALFTIME_LOADING || g_logo.state > HALFTIME_SHOWING) return;
    if (g_logo.recordingOff) Replay_EnableRecording();
    g_logo.recordingOff = 0;
    // Ending during the opening does at once what the update would have done at its end, including
    // the camera restart.
    if (g_logo.state == HALFTIME_OPENING) {
        g_logo.state = HALFTIME_SHOWING;
        RestartCamera();
        g_logo.playing = nullptr;
    }
    Cue_PlayByName(HALFTIME_SPONSOR_CUE);
    g_logo.state = HALFTIME_CLOSING;
    ResourceRef_Play(&g_logo.closing);
    g_logo.playing = &g_logo.closing;
    if (g_logo.overlaySuspended) GameQuery_ResumeBanner();
    g_logo.overlaySuspended = 0;
    if (g_logo.async) GiveBackSet();
}

void Halftime_SelectCamera(const char16_t* name)
{
    // The choice is cleared first, so an unknown name leaves -1, for which Halftime_Draw keeps the
    // default viewport view.
    g_logo.camera = -1;
    if (name == nullptr || g_logo.scene == nullptr || g_logo.scene->cameras == nullptr) return;
    const MODEL_CAMERA* camera = Model_FindCamera(g_logo.scene, Hash_Wide(name));
    if (camera == nullptr) return;
    // The camera found is kept as its index in the scene's array, which Halftime_Draw can check
    // against the camera count.
    const int32_t index = static_cast<int32_t>(camera - g_logo.scene->cameras);
    g_logo.camera = index >= 0 && index < static_cast<int32_t>(g_logo.scene->cameraCount) ? index : -1;
}

void Halftime_Update(float dt)
{
    if (g_logo.state == HALFTIME_OPENING && TransitionOver()) {
        g_logo.state = HALFTIME_SHOWING;
        RestartCamera();
    } else if (g_logo.state == HALFTIME_CLOSING && TransitionOver()) {
        g_logo.state = HALFTIME_IDLE;
        DropScene();
        if (g_logo.playing != nullptr && ResourceRef_IsMissing(g_logo.playing)) g_logo.playing = nullptr;
    }
    // Scene time stands at 0 during the opening. The update that switches to showing already
    // advances it by dt.
    if ((g_logo.state == HALFTIME_SHOWING || g_logo.state == HALFTIME_CLOSING) && g_logo.scene != nullptr)
        Model_AdvanceTime(g_logo.scene, dt);
    if (g_logo.playing != nullptr && ResourceRef_IsMissing(g_logo.playing)) g_logo.playing = nullptr;
}

void Halftime_Draw()
{
    if (!Halftime_IsSequenceActive() || g_logo.scene == nullptr) return;
    Gui_ClearFrame();
    // A scene without cameras has no place to be seen from: the black frame stands alone.
    const int32_t count = static_cast<int32_t>(g_logo.scene->cameraCount);
    if (count <= 0 || g_logo.scene->cameras == nullptr) return;
    CAMERA_VIEW saved;
    // The current view is saved here and applied again after the model is drawn, so what is drawn
    // next does not inherit the logo's camera.
    View_GetCurrent(&saved);
    CAMERA_VIEW view;
    Viewport_Setup(&view);
    // An index past the end falls back to the last camera: with 3 cameras, 5 becomes 2. An index
    // of -1 passes through, and the camera is then not applied.
    const int32_t index = g_logo.camera < count ? g_logo.camera : count - 1;
    if (index >= 0) View_SetFromCamera(&g_logo.scene->cameras[index], &view);
    View_Apply(&view);
    Model_Draw(g_logo.scene);
    View_Apply(&saved);
}

void Halftime_Reset()
{
    // Every flag is overwritten without giving anything back, including the one for the data set
    // hold.
    g_logo = HALFTIME_LOGO_STATE{};
    g_logo.camera = -1;
    InitTransitions();
}

void Halftime_Clear()
{
    // The hold has to go back before the reset, which would erase the record of it.
    GiveBackSet();
    Halftime_Reset();
}

const HALFTIME_LOGO_STATE* Halftime_GetLogo() { return &g_logo; }
