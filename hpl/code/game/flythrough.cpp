/*
 * Plays an arena model's camera paths one after another in random order and draws the scene
 * through the current one. Starting resets the shared state and begins path 0. Each update
 * advances the model's clock and, when the path's duration is reached or the model wraps, picks
 * another path and rewinds. Drawing swaps in the path's view, or the camera menu's while that is
 * open, and puts the previous view back afterwards.
 */
#include "hpl/code/game/flythrough.h"

#include <cstring>

#include "common/code/arena/courtfloor.h"
#include "common/code/camera/camera.h"
#include "common/code/display/display.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/cameramenu.h"
#include "core/random.h"
#include "gfx/model.h"
#include "hpl/code/game/gamedraw.h"
#include "zqresource/resource.h"

namespace {

FLYTHROUGH_STATE g_fly;

constexpr float kDefaultStep = 0.016666668f;

const char16_t* PathName(MODEL_INSTANCE* model, int32_t index)
{
    if (model == nullptr || index < 0 || static_cast<uint32_t>(index) >= model->cameraCount || model->cameras == nullptr)
        return nullptr;
    return model->cameras[index].name;
}

}  // namespace

FLYTHROUGH_STATE* FlyThrough_Get() { return &g_fly; }

uint32_t FlyThrough_ModelName()
{
    const GAME_SETTINGS* settings = GameSettings_GetRecord();
    if (GameSettings_GetWords()->specialEventFlyThrough != 0) return FLYTHROUGH_MODEL_SPECIAL;
    const ARENA_RECORD* arena = settings->arena;
    if (arena != nullptr && (arena->spare30[0] == 1 || arena->spare30[0] == 2)) return FLYTHROUGH_MODEL_OUTDOOR;
    return FLYTHROUGH_MODEL_ARENA;
}

float FlyThrough_PathDuration(int32_t index, MODEL_INSTANCE* model)
{
    // The limit is the shared lastPath, not the model's own count, so lastPath must be set before
    // a duration is asked for.
    if (model == nullptr || index < 0 || index > g_fly.lastPath) return 0.0f;
    const char16_t* name = PathName(model, index);
    if (name == nullptr) return 0.0f;
    size_t end = 0;
    while (name[end] != 0 && end < 256) ++end;
    // Walks back over the digits that end the name, so a path named "cam2_450" lasts 450; the 2 is
    // not part of that run.
    size_t start = end;
    while (start > 0 && name[start - 1] >= u'0' && name[start - 1] <= u'9') --start;
    // A name without closing digits lasts 0, so the next update already moves on to another path.
    if (start == end) return 0.0f;
    float value = 0.0f;
    for (size_t i = start; i < end; ++i) value = value * 10.0f + static_cast<float>(name[i] - u'0');
    return value;
}

void FlyThrough_Start()
{
    FlyThrough_StartOn(static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, FlyThrough_ModelName(), FLYTHROUGH_MODEL_TYPE, nullptr, 0})));
}

void FlyThrough_StartOn(MODEL_INSTANCE* model)
{
    std::memset(static_cast<void*>(&g_fly), 0, sizeof(g_fly));
    // Zero would be a valid last path, so -1 marks that there is none; a model with no cameras
    // ends up with the same value below.
    g_fly.lastPath = -1;
    if (model == nullptr) return;
    Viewport_Setup(&g_fly.view);
    model->flags |= FLYTHROUGH_MODEL_PLAYING;
    Model_SetTime(model, 0.0f);
    g_fly.model = model;
    g_fly.path = 0;
    g_fly.lastPath = static_cast<int32_t>(model->cameraCount) - 1;
    g_fly.duration = FlyThrough_PathDuration(0, model);
}

void FlyThrough_Update(MENU_CONTROLLER* controller)
{
    const float dt = controller != nullptr ? Menu_GetFrameTime(controller) : kDefaultStep;
    MODEL_INSTANCE* model = g_fly.model;
    if (model != nullptr) {
        Model_AdvanceTime(model, dt);
        if ((model->time >= g_fly.duration || (model->flags & FLYTHROUGH_MODEL_WRAPPED) != 0) && g_fly.lastPath >= 0) {
            // A model without paths keeps none to pick from.
            int32_t i = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(g_fly.lastPath + 1));
            // Avoids repeating the current path: with lastPath 3, drawing 2 while on 2 gives 3,
            // and drawing 3 while on 3 wraps to 0. With a single path the result is 0 again and it
            // simply restarts.
            if (i == g_fly.path) i = g_fly.path == g_fly.lastPath ? 0 : i + 1;
            g_fly.path = i;
            g_fly.duration = FlyThrough_PathDuration(i, model);
            Model_SetTime(model, 0.0f);
        }
    }
    // Runs even without a model, so the regular camera keeps moving.
    Camera_Update(dt);
}

void FlyThrough_Draw()
{
    if (g_fly.model == nullptr) return;
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    if (CameraMenu_IsOpen()) {
        Game_ApplyView(Camera_GetView());
    } else {
        View_SetFromSceneCamera(g_fly.model, PathName(g_fly.model, g_fly.path), &g_fly.view);
        Game_ApplyView(&g_fly.view);
    }
    Floor_BuildLightMap();
    Game_DrawScene();
    View_Apply(&saved);
    Gui_ClearFrame();
}

// Drops the pointer without touching the model; update and draw then skip their model work until
// the next start.
void FlyThrough_Forget() { g_fly.model = nullptr; }
