// The resource handlers a game of the sample folder's archives needs on the global table: the
// models with their hooks, the moves clip package, the garments, the stadium's collision volumes
// and tweakable sets, the overlays' layouts, the uniform records, the floor-shadow caster shapes,
// and the crowd's placement and state machines; and their release in the order a benchmark's
// teardown wants them gone.
#pragma once

#include "basketball/code/ai/volume.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/cloth.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/menus/layout.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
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
    ScocsRes_RegisterHandler();
    CrowdPlacement_RegisterHandler();
    CrowdAnimFsm_RegisterHandler();
}

inline void BenchGameHandlers_Unregister()
{
    Model_UnregisterHandlers();
    Anm_UnregisterResourceHandlers();
    Cloth_UnregisterResourceHandler();
    Volume_UnregisterHandler();
    FxTweakables_UnregisterHandlers();
    LayoutHandlers_Unregister();
    UniformArt_UnregisterHandler();
    ScocsRes_UnregisterHandler();
    CrowdPlacement_UnregisterHandler();
    CrowdAnimFsm_UnregisterHandler();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
}
