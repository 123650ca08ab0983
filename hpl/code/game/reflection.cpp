/*
 * Draws the court a second time from a camera mirrored in the floor, into a half-size target bound
 * to the floor's materials. Reflection_Init makes the target and prepares the floor; after that
 * each reflection is BeginView, DrawScene, EndView, in that order. Everything works on one shared
 * state, whose defaults are filled in on first use. The same state holds a small queue of deferred
 * calls, which is independent of the drawing.
 */
#include "hpl/code/game/reflection.h"
#include "common/code/shell/gamequeries.h"

#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/shootout.h"

#include <cstring>

#include "basketball/code/playermodel.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/stadium.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "hpl/code/game/gamedraw.h"
#include "zqresource/resource.h"
#include "common/code/arena/floorsco.h"
#include "basketball/code/sideline.h"
#include "basketball/code/ai/drill.h"

namespace {

REFLECTION_STATE g_reflection;

constexpr float kTuning[REFLECTION_TUNING_VALUES] = {0.25f, 1.0f, 200.0f, 0.5f, 1.0f, 0.35f, 750.0f, 500.0f};
static_assert(sizeof(kTuning) / sizeof(kTuning[0]) == REFLECTION_TUNING_VALUES);

// The parameters every reflected material gets.
constexpr uint32_t kParamT0 = 0x2A1759B1u, kParamT1 = 0xF4F98167u, kParamInvT7 = 0x4BFBA098u,
                   kParamInvT2 = 0x331E4AA7u, kParamT3 = 0x826ACD2Au;

// Zero gives 0 instead of infinity, so a tuning value of 0 does not put an infinite number into a
// material.
float Reciprocal(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

// Must run again after a tuning value changes, as the reciprocals are stored separately. The
// defaults give 1/500 = 0.002, 1/200 = 0.005 and 1/0.5 = 2.
void Recompute()
{
    REFLECTION_STATE& r = g_reflection;
    r.reciprocals[0] = Reciprocal(r.tuning[7]);
    r.reciprocals[1] = Reciprocal(r.tuning[2]);
    r.reciprocals[2] = Reciprocal(r.tuning[3]);
}

// The clear record the main list gets back once the reflection is drawn.
constexpr CLEAR_DESC kReflectionClear = {0x600u, 1.0f, {0, 0}, 0.0f, 0.0f, 0.0f, 0.0f};

// One flag covers both textures: they are created together and released together, and a repeated
// call does nothing.
void ReleaseTargets()
{
    REFLECTION_STATE& r = g_reflection;
    if (!r.targetMade) return;
    Texture_Release(&r.target);
    Texture_Release(&r.depth);
    r.targetMade = 0;
}

void EnsureDefaults()
{
    if (!g_reflection.defaultsSet) Reflection_Reset();
}

}  // namespace

REFLECTION_STATE* Reflection_Get()
{
    EnsureDefaults();
    return &g_reflection;
}

void Reflection_Reset()
{
    // Has to come before the memset, which wipes the texture records and the flag needed to
    // release them. The memset also drops queued deferred calls.
    ReleaseTargets();
    std::memset(static_cast<void*>(&g_reflection), 0, sizeof(g_reflection));
    g_reflection.stadiumPass = 1;
    g_reflection.playersPass = 1;
    g_reflection.sidelinePass = 1;
    std::memcpy(g_reflection.tuning, kTuning, sizeof(kTuning));
    Recompute();
    g_reflection.defaultsSet = 1;
}

// Rebuilds the targets and sets up each floor material that has the lookup slot. It can be called
// again for another floor, as the old targets are released first.
void Reflection_Init(MODEL_INSTANCE* floorModel)
{
    REFLECTION_STATE& r = g_reflection;
    EnsureDefaults();
    ReleaseTargets();
    std::memset(static_cast<void*>(&r.target), 0, sizeof(r.target));
    std::memset(static_cast<void*>(&r.depth), 0, sizeof(r.depth));
    // Half the back buffer each way: 1280 by 720 gives 640 by 360. If either half is 0 no target
    // is made and the reflection stays disabled.
    const int32_t width = FrameBufferEffect_GetBackBufferWidth() >> 1, height = FrameBufferEffect_GetBackBufferHeight() >> 1;
    if (width > 0 && height > 0) {
        Texture_CreateRenderTarget(&r.target, TEXFMT_A8R8G8B8, static_cast<uint32_t>(width),
                                   static_cast<uint32_t>(height), 1, 1, 1, nullptr, nullptr, 0);
        r.target.nameHash = Hash_NarrowConst("courtreflection");
        Texture_CreateRenderTarget(&r.depth, TEXFMT_D24S8, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                   1, 1, 1, nullptr, nullptr, 0);
        r.depth.nameHash = Hash_NarrowConst("courtreflection.depth");
        r.targetMade = 1;
    }
    r.lookup = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, REFLECTION_LOOKUP_NAME, REFLECTION_LOOKUP_TYPE, nullptr, 0}));
    // Stays 0 until at least one floor material has been given both the lookup and the target.
    r.enabled = 0;
    Recompute();
    if (floorModel == nullptr) return;
    for (uint32_t i = 0;; ++i) {
        auto* material = static_cast<MATERIAL*>(Model_GetMaterialAt(floorModel, i));
        if (material == nullptr) break;
        // A material without the lookup slot does not take part and is left untouched.
        if (Material_FindTextureSlot(material, REFLECTION_LOOKUP_SLOT).record == nullptr) continue;
        FloorSCO_PrepareMaterial(material, 1);
        // Without the lookup texture or the target there is nothing to bind, so the material's
        // layer mask is cleared instead.
        if (r.lookup == nullptr || !r.targetMade) {
            material->layerMask = 0;
            continue;
        }
        Material_BindTexture(material, r.lookup, REFLECTION_LOOKUP_SLOT);
        Material_BindTexture(material, &r.target, REFLECTION_TARGET_SLOT);
        if (Material_FindParam(material, REFLECTION_FLOOR_PARAM).record != nullptr) {
            // Uses the reciprocals, so the Recompute above must come first. The defaults give 1,
            // 0.35, 2 and 1/750, about 0.00133.
            const float four[4] = {r.tuning[4], r.tuning[5], r.reciprocals[2], Reciprocal(r.tuning[6])};
            Material_SetVector(material, REFLECTION_FLOOR_PARAM, four);
        }
        material->layerMask = 0xFFFFFFFFu;
        r.enabled = 1;
    }
}

// Tuning and pass switches are kept, so a later Reflection_Init works with the same settings.
void Reflection_Release()
{
    REFLECTION_STATE& r = g_reflection;
    ReleaseTargets();
    r.enabled = 0;
    r.lookup = nullptr;
}

int32_t Reflection_IsEnabled() { return g_reflection.enabled; }

void Reflection_SetMaterialParams(MATERIAL* material)
{
    if (material == nullptr) return;
    EnsureDefaults();
    REFLECTION_STATE& r = g_reflection;
    // Callers can change the tuning through Reflection_Get, so the reciprocals are refreshed
    // before they are written.
    Recompute();
    Material_SetFloat(material, kParamT0, r.tuning[0]);
    Material_SetFloat(material, kParamT1, r.tuning[1]);
    Material_SetFloat(material, kParamInvT7, r.reciprocals[0]);
    Material_SetFloat(material, kParamInvT2, r.reciprocals[1]);
    Material_SetFloat(material, kParamT3, r.tuning[3]);
}

void Reflection_SetModelParams(MODEL_INSTANCE* model)
{
    if (model == nullptr) return;
    for (uint32_t i = 0;; ++i) {
        auto* material = static_cast<MATERIAL*>(Model_GetMaterialAt(model, i));
        if (material == nullptr) break;
        Reflection_SetMaterialParams(material);
    }
}

// Sends the frame's command lists to the reflection target, except the one with the scene list id,
// which gets the scene's own surfaces. Index 0 takes the colour surface and index 4 the depth
// surface.
void Reflection_BindTarget()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return;
    for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
        if (list->id == REFLECTION_SCENE_LIST_ID) {
            CmdList_SetRenderSurface(list, 0, FrameBufferEffect_GetSceneColorSurface(), 0, 0, 0);
            CmdList_SetRenderSurface(list, 4, FrameBufferEffect_GetSceneDepthSurface(), 0, 0, 0);
        } else {
            CmdList_SetRenderSurface(list, 0, &g_reflection.target, 0, 0, 0);
            CmdList_SetRenderSurface(list, 4, g_reflection.targetMade ? &g_reflection.depth : nullptr, 0, 0, 0);
        }
        // The list may be circular, so the walk ends on returning to the first entry as well as on
        // null.
        if (list->next == slot->firstList) break;
    }
    // Takes the clear off the main list while the reflection is drawn; Reflection_EndView sets one
    // again.
    if (COMMAND_LIST* main = CmdList_FindById(slot, CMDLIST_ID_MAIN)) CmdList_SetClear(main, nullptr);
}

// Mirrors the camera in the plane y = 0 by negating y in its position and axes: an eye at (3, 10,
// -5) moves to (3, -10, -5). The other view settings are copied unchanged.
void Reflection_SetMirrorView()
{
    REFLECTION_STATE& r = g_reflection;
    // Reflection_EndView restores this view. Begin and end must therefore pair up: a second begin
    // would save the mirrored view as the one to restore.
    View_GetCurrent(&r.savedView);
    std::memcpy(static_cast<void*>(&r.mirrorView), &r.savedView, sizeof(CAMERA_VIEW));
    VECTOR4 eye, forward, up, right;
    View_GetCameraAxes(&r.mirrorView, &eye, &forward, &up, &right);
    for (VECTOR4* v : {&eye, &forward, &up, &right}) v->y = -v->y;
    View_SetCameraAxes(&r.mirrorView, &eye, &forward, &up, &right);
}

void Reflection_BeginView()
{
    EnsureDefaults();
    REFLECTION_STATE& r = g_reflection;
    uint32_t& flags = r.listFlags;
    // Leaves exactly one of the two flags set. The target flag wins if both are set, and with
    // neither the previous mode is repeated.
    if (flags & REFLECTION_LIST_FLAG_TARGET) {
        r.noTargetMode = 0;
        flags &= ~REFLECTION_LIST_FLAG_NO_TARGET;
    } else if (flags & REFLECTION_LIST_FLAG_NO_TARGET) {
        r.noTargetMode = 1;
        flags &= ~REFLECTION_LIST_FLAG_TARGET;
    } else {
        flags |= r.noTargetMode ? REFLECTION_LIST_FLAG_NO_TARGET : REFLECTION_LIST_FLAG_TARGET;
    }
    if (r.noTargetMode == 0) Reflection_BindTarget();
    Reflection_SetMirrorView();
    View_Apply(&r.mirrorView);
    Recompute();
}

void Reflection_EndView()
{
    REFLECTION_STATE& r = g_reflection;
    // Tests the mode chosen in Reflection_BeginView, so it must not change in between. The view is
    // restored in both modes.
    if (r.noTargetMode == 0) {
        FRAME_SLOT* slot = Gfx_GetCommandLists();
        COMMAND_LIST* main = slot != nullptr ? CmdList_FindById(slot, CMDLIST_ID_MAIN) : nullptr;
        if (main != nullptr) CmdList_SetClear(main, &kReflectionClear);
    }
    View_Apply(&r.savedView);
}

// Draws the scene for the mirrored view. A non-zero argument means a replay, which leaves out the
// player indicators and the sideline.
void Reflection_DrawScene(int32_t alternative)
{
    EnsureDefaults();
    REFLECTION_STATE& r = g_reflection;
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    // Only when drawing without the target is the frame's user word set to 0 for the pass and to
    // -1 afterwards.
    const bool passWord = r.noTargetMode && slot != nullptr;
    if (passWord) slot->userWord[2] = 0;
    Effects_DrawReflection(alternative);
    // The stadium pass draws the replayed arena for a replay's reflection.
    if (r.stadiumPass && alternative) {
        Stadium_DrawReplayModule();
    } else {
        Stadium_DrawModule();
    }
    Basket_DrawModule(0);
    if (!alternative) {
        Gameplay_DrawPlayerIndicators();
        if (r.sidelinePass) SidelineGame_DrawModule();
    }
    Game_DrawArenaPeople(0);
    // The sideline switch also controls this second group of arena people; the first group is
    // drawn regardless.
    if (r.sidelinePass) Game_DrawArenaPeople(1);
    Ball_DrawModule();
    if (Drill_IsActive()) Drill_OnDraw(1);
    ThreePtShootout_Draw3D(0);
    DunkProps_Draw(0);
    Player_DrawPass(2);
    // Only pass 0 depends on the players switch; pass 2 above is drawn regardless.
    if (r.playersPass) Player_DrawPass(0);
    if (passWord) slot->userWord[2] = -1;
}

// Queues a call for the next DeferredCall_RunAll and returns its index, or -1 when the queue is
// full and the call is not kept. The index means nothing once the queue has run.
int32_t DeferredCall_Add(DEFERRED_CALL_FN function, intptr_t argument)
{
    REFLECTION_STATE& r = g_reflection;
    if (r.callCount < 0 || r.callCount >= static_cast<int32_t>(REFLECTION_DEFERRED_CALLS)) return -1;
    r.calls[r.callCount] = DEFERRED_CALL{function, argument};
    return r.callCount++;
}

void DeferredCall_RunAll()
{
    REFLECTION_STATE& r = g_reflection;
    // A call that adds another runs it next time, not in this pass.
    const int32_t count = r.callCount;
    // Runs from a copy because the queue is emptied first and new calls are written from index 0.
    // If the first of three calls adds one, it takes entry 0 of the queue while the copy still
    // runs all three, leaving a count of 1.
    DEFERRED_CALL calls[REFLECTION_DEFERRED_CALLS];
    std::memcpy(calls, r.calls, sizeof(calls));
    r.callCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (calls[i].function != nullptr) calls[i].function(calls[i].argument);
    }
}

// Only stores function pointers, so running it twice gives the same result.
void Reflection_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->reflectionInit = Reflection_Init;
    q->reflectionRelease = Reflection_Release;
    q->runDeferredCalls = DeferredCall_RunAll;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (Reflection_InstallQueries(), true);

}  // namespace
