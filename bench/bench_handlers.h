// The resource handlers a game of the sample folder's archives needs on the global table: the
// models with their hooks, the moves clip package, the garments, the stadium's collision volumes
// and tweakable sets, the overlays' layouts, the uniform records, the floor-shadow caster shapes,
// the crowd's placement and state machines, and the face clips; and their release in the order a
// benchmark's teardown wants them gone.
#pragma once

#include "common/code/menus/markscene.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/lettering.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/cloth.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/content/curveanim.h"
#include "common/code/menus/layout.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/headless_machine.h"
#include "zqresource/resource.h"

inline void BenchGameHandlers_Register()
{
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    Model_RegisterHandlers(Resource_GetGlobal());
    Anm_RegisterResourceHandlers();
    Cloth_RegisterResourceHandler();
    Volume_RegisterHandler();
    FxTweakables_RegisterHandlers();
    LayoutHandlers_Register();
    UniformArt_RegisterHandler();
    Uniform_RegisterResourceHandler();
    ScocsRes_RegisterHandler();
    CrowdPlacement_RegisterHandler();
    CrowdAnimFsm_RegisterHandler();
    MarkScene_RegisterHandler();
    CurveAnimRes_RegisterHandler();  // the game data's face clips
}

inline void BenchGameHandlers_Unregister()
{
    Model_UnregisterHandlers();
    Anm_UnregisterResourceHandlers();
    Cloth_UnregisterResourceHandler();
    Volume_UnregisterHandler();
    FxTweakables_UnregisterHandlers();
    LayoutHandlers_Unregister();
    MarkScene_UnregisterHandler();
    UniformArt_UnregisterHandler();
    ScocsRes_UnregisterHandler();
    CrowdPlacement_UnregisterHandler();
    CrowdAnimFsm_UnregisterHandler();
    CurveAnimRes_UnregisterHandler();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
}

// The engine under a benchmark's game: a fresh headless machine, the init functions, the loading
// manager, the software device with its frame callbacks, and the handlers above. False when the
// device does not start.
inline bool BenchGameEngine_Start()
{
    HeadlessGfx_PrepareMachineChecked();
    Lib_RunInitFunctions(Lib_GetState());
    Loading_Init(Loading_GetManager());
    const bool ready = Gfx_Init() == 1;
    Lib_StartFrameCallbacks();
    BenchGameHandlers_Register();
    return ready;
}

// After the handlers are released: the frame callbacks, the device and the machine go.
inline void BenchGameEngine_Stop()
{
    Lib_StopFrameCallbacks();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
}
