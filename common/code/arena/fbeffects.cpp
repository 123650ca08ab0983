/*
 * Draws a scene with optional depth of field and multisampling, and owns the textures both need.
 * BeginScene fixes the two choices for the scene, clears, and sets the write mask and focus
 * constants on the command lists. While the scene is open the DepthOfField_ functions draw
 * geometry again to put a blur amount into alpha; EndScene then resolves, blurs, blends and puts
 * the default targets back. The state is shared through g_effect and g_target. The effect holds
 * one reference on the scene target for as long as its own blur textures exist.
 */
#include "common/code/arena/fbeffects.h"

#include <cstring>

#include "common/code/content/lens.h"
#include "common/code/menus/displayevents.h"
#include "common/code/shell/settings.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "common/code/shell/gamequeries.h"

namespace {

// ReleaseTargets wipes this whole record apart from its two counters, so inScene and depthOfField
// also fall to 0 when the display is reset.
FRAMEBUFFER_EFFECT_STATE g_effect;
SCENE_TARGET g_target;
int32_t g_started;  // the blur passes' materials are made

constexpr uint32_t kStateColourWrite = 65;
// Bits of the write mask: 7 covers the three colours, 8 is alpha, and 15 is both. Scene draws use
// 7 and depth-of-field passes 8, so neither overwrites the other's channels.
constexpr uint32_t kColourOnly = 7, kAllChannels = 15, kAlphaOnly = 8;
constexpr uint32_t kBlendDestinationAlpha = 7, kBlendInverseDestinationAlpha = 8;

class FRAMEBUFFEREFFECT_EVENTHANDLER : public DISPLAYEVENT_HANDLER {
public:
    void OnDisplayEvent(int32_t code) override;
};
FRAMEBUFFEREFFECT_EVENTHANDLER g_handler;

// Runs f on each command list of the frame. The walk ends at a null link or when the next list is
// the first again, so it copes with both an open chain and a ring.
template <typename F>
void EachList(F f)
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return;
    for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
        f(list);
        if (list->next == slot->firstList) break;
    }
}

COMMAND_LIST* CurrentList()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    return slot != nullptr ? slot->defaultList : nullptr;
}

void ReadFocus(FOCUS_SETTINGS* f)
{
    // The values are placed by position, so their order here has to follow the order of the fields
    // in FOCUS_SETTINGS.
    const LENS_SETTINGS* lens = Lens_GetSettings();
    *f = FOCUS_SETTINGS{lens->focusDistance, lens->nearSharpExtent, lens->nearBlurExtent,
                        lens->farSharpExtent, lens->farBlurExtent, lens->strength};
}

// A screen-space quad over the texture, blended by destination alpha when asked.
void DrawScreenQuad(CAMERA_VIEW* view, TEXTURE_RECORD* texture, float width, float height, int32_t blendByDestination)
{
    // The view is copied because View_Apply replaces the current one; the copy goes back at the
    // end even when no vertices could be had.
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(view);
    PRIM_DESC desc = Prim_OverlayDesc(texture);
    desc.magFilter = 2;
    // Blended, the result is texture x a + target x (1 - a), with a the alpha already in the
    // target: 255 shows the texture alone, 0 leaves the target as it was, and 51 mixes in one
    // fifth. Otherwise the texture replaces the target.
    if (blendByDestination) {
        desc.sourceBlend = kBlendDestinationAlpha;
        desc.destinationBlend = kBlendInverseDestinationAlpha;
    } else {
        desc.sourceBlend = 2;       // one
        desc.destinationBlend = 1;  // zero
    }
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &desc, nullptr));
    if (v != nullptr) {
        v[0] = {0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
        v[1] = {width, 0.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
        v[2] = {width, height, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
        v[3] = {0.0f, height, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
        Prim_End(4);
    }
    View_Apply(&kept);
}

void CreateTargets()
{
    const DISPLAY_MODE* mode = Gfx_GetDisplayMode();
    // Without a display size nothing is made and created stays 0, which makes ReleaseTargets skip
    // the releases and EndScene skip its effects.
    if (mode == nullptr || mode->backBufferWidth <= 0 || mode->backBufferHeight <= 0) return;
    FrameBufferEffect_SizeFor(mode->backBufferWidth, mode->backBufferHeight, &g_effect.reducedWidth,
                              &g_effect.reducedHeight, &g_effect.blurSize);
    SceneTarget_Acquire();
    View_InitScreen(&g_effect.screenView, nullptr);
    for (TEXTURE_RECORD* t : {&g_effect.blurA, &g_effect.blurB})
        Texture_CreateRenderTarget(t, TEXFMT_A8R8G8B8, static_cast<uint32_t>(g_effect.reducedWidth),
                                   static_cast<uint32_t>(g_effect.reducedHeight), 1, 1, 1, nullptr, nullptr, 0);
    g_effect.blurA.nameHash = Hash_NarrowConst("fbeffect.blur.a");
    g_effect.blurB.nameHash = Hash_NarrowConst("fbeffect.blur.b");
    // Also records that a reference on the scene target is held, so that ReleaseTargets gives back
    // exactly the one taken above.
    g_effect.created = 1;
    ++g_effect.builds;
}

void ReleaseTargets()
{
    if (g_effect.created) {
        SceneTarget_Release();
        Texture_Release(&g_effect.blurA);
        Texture_Release(&g_effect.blurB);
    }
    // The counters run over rebuilds, so they are carried across the wipe. The textures have to be
    // released before it, since the wipe clears their records.
    const uint32_t scenes = g_effect.scenes, builds = g_effect.builds;
    std::memset(static_cast<void*>(&g_effect), 0, sizeof g_effect);
    g_effect.scenes = scenes;
    g_effect.builds = builds;
}

void FRAMEBUFFEREFFECT_EVENTHANDLER::OnDisplayEvent(int32_t code)
{
    // Only a reset changes the targets. The old ones go first because CreateTargets writes into
    // the same records and takes a new reference.
    if (code != DISPLAY_EVENT_RESET) return;
    ReleaseTargets();
    CreateTargets();
}

void CreateSceneSurfaces()
{
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    // With no back buffer, or one without a size, the surfaces are still made, at 1 x 1 and in a
    // default format, so that the records hold something that can be released.
    const uint32_t w = back != nullptr && back->width > 0 ? back->width : 1;
    const uint32_t h = back != nullptr && back->height > 0 ? back->height : 1;
    const uint32_t format = back != nullptr && back->format != 0 ? back->format : TEXFMT_A8R8G8B8;
    TEXTURE_PARAMS params = *Texture_GetDefaultParams();
    params.renderTarget = 1;
    // Colour and depth share these parameters because surfaces bound together need the same sample
    // count and quality. The resolve texture gets none: it receives the single-sampled result that
    // shaders can read.
    params.multisampleType = static_cast<uint32_t>(Settings_GetValue(VIDEOSETTING_MSAA));
    params.multisampleQuality = static_cast<uint32_t>(Settings_GetValue(VIDEOSETTING_MSAAQUALITY));
    Texture_CreateRenderTarget(&g_target.colour, format, w, h, 1, 1, 1, &params, nullptr, 0);
    Texture_CreateRenderTarget(&g_target.depth, TEXFMT_D24S8, w, h, 1, 1, 1, &params, nullptr, 0);
    Texture_CreateRenderTarget(&g_target.resolve, format, w, h, 1, 1, 1, nullptr, nullptr, 0);
    g_target.colour.nameHash = Hash_NarrowConst("scenetarget.colour");
    g_target.depth.nameHash = Hash_NarrowConst("scenetarget.depth");
    g_target.resolve.nameHash = Hash_NarrowConst("scenetarget.resolve");
}

}  // namespace

void FrameBufferEffect_SizeFor(int32_t width, int32_t height, int32_t* reducedWidth, int32_t* reducedHeight,
                               int32_t* blurSize)
{
    // The width alone picks both the reduction and the blur size. 1280 x 720 is shifted by 2 to
    // 320 x 180 with blur size 3, 1920 x 1080 becomes 480 x 270 with 7, and 800 x 600 is only
    // halved.
    const int32_t shift = width < 512 ? 0 : (width < 1024 ? 1 : 2);
    // A display smaller than the reduction in one direction still gets one texel there.
    *reducedWidth = width >> shift > 0 ? width >> shift : 1;
    *reducedHeight = height >> shift > 0 ? height >> shift : 1;
    *blurSize = width >= 3072 ? 25 : (width >= 2048 ? 13 : (width >= 1536 ? 7 : 3));
}

void FrameBufferEffect_Init()
{
    DisplayEvents_Register(&g_handler);
    // g_started keeps the blur materials from being made twice when Init is called again without a
    // shutdown between.
    if (!g_started) Blur_Init();
    g_started = 1;
    ReleaseTargets();  // a second start builds them again at the display's size
    CreateTargets();
}

void FrameBufferEffect_Shutdown()
{
    ReleaseTargets();
    if (g_started) Blur_Shutdown();
    g_started = 0;
    DisplayEvents_Unregister(&g_handler);
}

const FRAMEBUFFER_EFFECT_STATE* FrameBufferEffect_GetState() { return &g_effect; }

void FrameBufferEffect_BeginScene()
{
    FRAMEBUFFER_EFFECT_STATE& s = g_effect;
    s.inScene = 1;
    ++s.scenes;
    // Both answers are stored for the whole scene, so the passes and EndScene follow the same
    // choice even if the queries would answer differently by then.
    s.depthOfField = GameQuery_IsDepthOfFieldAllowed() ? 1 : 0;
    s.multisample = GameQuery_UseFrameEffects() ? 1 : 0;
    uint32_t clear = 0;
    if (s.depthOfField) {
        ReadFocus(&s.focus);
        // The blur amount of the far background becomes the alpha of the clear, so pixels that no
        // pass covers are blurred as distant ones. An amount of 0.5 gives 127.5, cut to 127, and a
        // clear value of 0x7F000000.
        float alpha = DepthOfField_BlurAmount(&s.focus, static_cast<float>(FBEFFECT_BACKGROUND_DISTANCE)) * 255.0f;
        alpha = alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
        clear = static_cast<uint32_t>(alpha) << 24;
        SceneTarget_SetClearColor(clear);
    }
    if (s.multisample) {
        // Begin clears with the colour stored just above, so that has to be set first.
        SceneTarget_Begin();
    } else {
        EachList([](COMMAND_LIST* list) { CmdList_SetDefaultTargets(list); });
        if (s.depthOfField) Gfx_Clear(clear, 0, 1.0f);
    }
    // After the clear, which the lists' state sync would otherwise take back to all channels: a
    // clear fills every channel whatever the mask.
    if (s.depthOfField) {
        // Eight floats fill two registers: focus, nearSharp, nearBlur and farSharp in the first,
        // farBlur and farScale in the second. Vertex and pixel shaders both get them.
        const float f[8] = {s.focus.focus, s.focus.nearSharp, s.focus.nearBlur, s.focus.farSharp,
                            s.focus.farBlur, s.focus.farScale, 0.0f, 0.0f};
        EachList([&](COMMAND_LIST* list) {
            // From here the scene's own draws leave alpha alone, and the background value stays
            // until a depth-of-field pass writes over it.
            CmdList_SetRenderState(list, kStateColourWrite, kColourOnly, 1);
            CmdList_SetShaderConstant(list, FBEFFECT_FOCUS_REGISTER, f, 1);
            CmdList_SetShaderConstant(list, FBEFFECT_FOCUS_REGISTER + 1, f + 4, 1);
            CmdList_SetPixelConstant(list, FBEFFECT_FOCUS_REGISTER, f, 1);
            CmdList_SetPixelConstant(list, FBEFFECT_FOCUS_REGISTER + 1, f + 4, 1);
        });
    }
}

void FrameBufferEffect_EndScene()
{
    FRAMEBUFFER_EFFECT_STATE& s = g_effect;
    s.inScene = 0;
    if (s.created) {
        // Alpha has to be writable again before SceneTarget_End draws its quad: that quad carries
        // the blur amounts to the back buffer, where the depth-of-field blend reads them.
        if (s.depthOfField) EachList([](COMMAND_LIST* list) { CmdList_SetRenderState(list, kStateColourWrite, kAllChannels, 1); });
        if (s.multisample) SceneTarget_End(1);
        if (s.depthOfField) {
            ReadFocus(&s.focus);
            FrameBufferEffect_DrawDepthOfField();
        }
    }
    // Done even when the effect has no targets, because BeginScene may have changed the lists all
    // the same.
    EachList([](COMMAND_LIST* list) { CmdList_SetDefaultTargets(list); });
    GameQuery_EndScene();
}

int32_t FrameBufferEffect_IsInScene() { return g_effect.inScene; }

void FrameBufferEffect_DrawDepthOfField()
{
    COMMAND_LIST* list = CurrentList();
    TEXTURE_RECORD* scene = SceneTarget_GetResolvedTexture();
    if (list == nullptr || scene == nullptr || !g_effect.created) return;
    CmdList_SetDefaultTargets(list);
    // With multisampling SceneTarget_End has already filled the resolved texture. Without it the
    // scene went straight to the back buffer and has to be copied from there now.
    if (!g_effect.multisample) CmdList_Resolve(list, 0, scene, 0, 0, 0, nullptr, nullptr, nullptr);
    Blur_Gaussian(list, &g_effect.blurA, scene, g_effect.blurSize, g_effect.blurSize, &g_effect.blurB, kAllChannels, 0, 1,
                  FBEFFECT_TRIM_THRESHOLD);
    // The blur draws into its own textures, so the back buffer is bound again before the quad. The
    // reduced picture is stretched over the full size, and each pixel's alpha decides how much of
    // it shows.
    CmdList_SetDefaultTargets(list);
    DrawScreenQuad(&g_effect.screenView, &g_effect.blurA, static_cast<float>(FrameBufferEffect_GetBackBufferWidth()),
                   static_cast<float>(FrameBufferEffect_GetBackBufferHeight()), 1);
}

TEXTURE_RECORD* FrameBufferEffect_GetSceneColorSurface()
{
    // The flag is the one BeginScene stored last, not the present setting.
    if (g_effect.multisample && g_target.users > 0) return &g_target.colour;
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    return link != nullptr ? static_cast<TEXTURE_RECORD*>(link->backBuffer) : nullptr;
}

TEXTURE_RECORD* FrameBufferEffect_GetSceneDepthSurface()
{
    if (g_effect.multisample && g_target.users > 0) return &g_target.depth;
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    return link != nullptr ? static_cast<TEXTURE_RECORD*>(link->depthBuffer) : nullptr;
}

// Gives 0 without a back buffer, which FloorSCO_Init takes as a reason to make no shadow texture.
int32_t FrameBufferEffect_GetBackBufferWidth()
{
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    return back != nullptr ? static_cast<int32_t>(back->width) : 0;
}

int32_t FrameBufferEffect_GetBackBufferHeight()
{
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    return back != nullptr ? static_cast<int32_t>(back->height) : 0;
}

MATERIAL* DepthOfField_GetPassMaterial(int32_t depthWrite, int32_t depthTest, int32_t boneWeights)
{
    // Null tells the callers to draw nothing. The material writes alpha alone, so a pass can run
    // over the finished colours of the scene.
    if (!g_effect.inScene || !g_effect.depthOfField) return nullptr;
    return DepthOfField_SetupMaterial(&g_effect.focus, boneWeights, kAlphaOnly, depthWrite, depthTest);
}

namespace {

void EndPass()
{
    // The pass's alpha-only mask stays on the device after its draws, where the list's cache
    // still holds the scene's colour mask: everything drawn next would write its alpha alone.
    if (COMMAND_LIST* list = CurrentList(); list != nullptr && g_effect.inScene && g_effect.depthOfField)
        CmdList_SetRenderStateUncached(list, kStateColourWrite, kColourOnly);
}

}  // namespace

void DepthOfField_DrawFloorSquare(int32_t depthWrite, int32_t depthTest, float height, float halfSize)
{
    MATERIAL* m = DepthOfField_GetPassMaterial(depthWrite, depthTest, 0);
    if (m == nullptr) return;
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_FAN, nullptr, m, nullptr));
    if (v == nullptr) return;
    // The corners run round the square in order, as a fan needs: its triangles are 0 1 2 and 0 2
    // 3.
    v[0] = {-halfSize, height, -halfSize, 0xFFFFFFFFu, 0.0f, 0.0f};
    v[1] = {halfSize, height, -halfSize, 0xFFFFFFFFu, 1.0f, 0.0f};
    v[2] = {halfSize, height, halfSize, 0xFFFFFFFFu, 1.0f, 1.0f};
    v[3] = {-halfSize, height, halfSize, 0xFFFFFFFFu, 0.0f, 1.0f};
    Prim_End(4);
    EndPass();
}

namespace {

// The bone weights a vertex of the mesh carries: the components of its blend-weight element.
int32_t WeightsPerVertex(const SKELETON* mesh)
{
    const VERTEX_ELEMENT* e = Skeleton_FindElement(mesh, 0, Hash_Narrow("BLENDWEIGHT"));
    // No such element means a rigid mesh with no weights. A type not listed below counts as four
    // components.
    if (e == nullptr) return 0;
    switch (Element_Type(e)) {
    case 0: return 1;                                    // FLOAT1
    case 1: case 6: case 9: case 11: case 15: return 2;  // two components
    case 2: case 13: case 14: return 3;                  // three
    default: return 4;
    }
}

template <typename SHOWN>
void DrawParts(SKELETON* mesh, const MATRIX_FORMAT* palette, SHOWN shown)
{
    if (mesh == nullptr || palette == nullptr) return;
    // Tested against the depth but never writing it: a skinned mesh's own draw may reach the list
    // after this pass, and a depth written here first would fail that draw everywhere, leaving the
    // player or the crowd out of the picture wherever depth of field runs.
    MATERIAL* m = DepthOfField_GetPassMaterial(0, 1, WeightsPerVertex(mesh));
    if (m == nullptr) return;
    // One material serves the whole mesh, chosen by its weight count; shown gets the subset index
    // and only decides which parts are drawn. The mask is put right once, after the last part.
    for (uint32_t i = 0; i < mesh->subsetCount; ++i)
        if (shown(i)) Skeleton_DrawSubset(mesh, palette, m, i);
    EndPass();
}

bool PartShown(const SKELETON* mesh, const SCENE_NODE* node, uint32_t part)
{
    // A node without a material table has nothing that could hide a part, so the part is shown.
    // Otherwise a layer mask of 0 on the subset's material hides it.
    if (node == nullptr || node->materials == nullptr) return true;
    const auto* table = static_cast<const MATERIAL*>(node->materials);
    return Material_GetLayerMask(&table[mesh->subsets[part].material]) != 0;
}

// The same test as in DepthOfField_GetPassMaterial, made early so that the callers below can skip
// their work.
bool Active() { return g_effect.inScene && g_effect.depthOfField; }

}  // namespace

void DepthOfField_DrawMesh(SKELETON* mesh, const MATRIX_FORMAT* palette, const uint8_t* visible)
{
    DrawParts(mesh, palette, [&](uint32_t i) { return visible == nullptr || visible[i] != 0; });
}

void DepthOfField_DrawModelMesh(SKELETON* mesh, const MATRIX_FORMAT* palette, const SCENE_NODE* node)
{
    DrawParts(mesh, palette, [&](uint32_t i) { return PartShown(mesh, node, i); });
}

void DepthOfField_DrawSkinnedMesh(SKELETON* mesh, const MATRIX4* world, const uint8_t* visible)
{
    // The palette costs list memory: none is built while the pass would draw nothing.
    if (!Active() || mesh == nullptr || world == nullptr) return;
    DepthOfField_DrawMesh(mesh, Skin_BuildPalette(mesh, world, Mesh_GetDrawContext()), visible);
}

void DepthOfField_DrawSkinnedModelMesh(SKELETON* mesh, const MATRIX4* world, const SCENE_NODE* node)
{
    if (!Active() || mesh == nullptr || world == nullptr) return;
    DepthOfField_DrawModelMesh(mesh, Skin_BuildPalette(mesh, world, Mesh_GetDrawContext()), node);
}

void DepthOfField_DrawNode(SCENE_NODE* node)
{
    if (!Active() || node == nullptr || node->mesh == nullptr || node->boneMatrices == nullptr) return;
    // NODE_HIDDEN wins over everything else. NODE_NEVER_CULLED only spares the node the visibility
    // test.
    if ((node->flags & NODE_HIDDEN) != 0 || ((node->flags & NODE_NEVER_CULLED) == 0 && !SceneNode_IsVisible(node))) return;
    DepthOfField_DrawSkinnedModelMesh(node->mesh, node->boneMatrices, node);
}

void DepthOfField_DrawModel(MODEL_INSTANCE* model)
{
    if (!Active() || model == nullptr || model->nodes == nullptr) return;
    for (uint32_t i = 0; i < model->nodeCount; ++i) DepthOfField_DrawNode(&model->nodes[i]);
}

// ---- The scene target ----

void SceneTarget_Acquire()
{
    // The first user makes the surfaces and later ones share them. Each call needs its own
    // SceneTarget_Release.
    if (g_target.users++ > 0) return;
    CreateSceneSurfaces();
    g_target.enabled = 1;
    View_InitScreen(&g_target.view, nullptr);
}

namespace {

// The surfaces leave the texture list before their records are used again: a record wiped or made
// anew while still listed leaves its neighbours pointing at it and closes the list on itself.
void ReleaseSceneSurfaces()
{
    // The flag lets RenderTargets_Release be followed by RenderTargets_Rebuild, which releases
    // too, without the textures being let go twice.
    if (g_target.released) return;
    Texture_Release(&g_target.colour);
    Texture_Release(&g_target.depth);
    Texture_Release(&g_target.resolve);
    g_target.released = 1;
}

}  // namespace

void RenderTargets_Release()
{
    if (g_target.users > 0) ReleaseSceneSurfaces();
}

void RenderTargets_Rebuild()
{
    if (g_target.users == 0) return;
    RenderTargets_Release();
    CreateSceneSurfaces();
    // Cleared only once new surfaces exist, so that the next release acts on them.
    g_target.released = 0;
}

void SceneTarget_Release()
{
    // A call without a user is ignored, and with two users the first call only brings the count to
    // 1. The last one falls through to the real release.
    if (g_target.users == 0 || --g_target.users > 0) return;
    ReleaseSceneSurfaces();  // the count is already down: not through RenderTargets_Release
    // The clear colour and the enabled switch are settings rather than surface state, so they
    // outlive the wipe.
    const uint32_t clear = g_target.clearColour;
    const int32_t enabled = g_target.enabled;
    std::memset(static_cast<void*>(&g_target), 0, sizeof g_target);
    g_target.clearColour = clear;
    g_target.enabled = enabled;
}

int32_t SceneTarget_Begin()
{
    COMMAND_LIST* list = CurrentList();
    // On 0 nothing was bound, begun is unchanged and drawing goes on into whatever targets the
    // list had.
    if (g_target.users == 0 || !g_target.enabled || list == nullptr) return 0;
    g_target.begun = 1;
    CmdList_SetRenderTarget(list, &g_target.colour, 0, 0, 0);
    CmdList_SetDepthTarget(list, &g_target.depth, 0);
    CmdList_ClearColour(list, 1, 1.0f, 0, 1, g_target.clearColour, 1);
    return 1;
}

int32_t SceneTarget_End(int32_t draw)
{
    COMMAND_LIST* list = CurrentList();
    if (g_target.users == 0 || !g_target.begun || list == nullptr) return 0;
    g_target.begun = 0;
    // The resolve comes before the default targets return, because it reads the surface bound at
    // that moment. With draw at 0 the picture stays in the resolve texture and the back buffer is
    // not touched.
    CmdList_Resolve(list, 0, &g_target.resolve, 0, 0, 0, nullptr, nullptr, nullptr);
    CmdList_SetDefaultTargets(list);
    if (draw)
        DrawScreenQuad(&g_target.view, &g_target.resolve, static_cast<float>(g_target.resolve.width),
                       static_cast<float>(g_target.resolve.height), 0);
    return 1;
}

void SceneTarget_SetClearColor(uint32_t argb) { g_target.clearColour = argb; }
uint32_t SceneTarget_GetClearColor() { return g_target.clearColour; }
void SceneTarget_SetEnabled(int32_t enabled) { g_target.enabled = enabled; }
int32_t SceneTarget_IsEnabled() { return g_target.enabled; }
// Null while nobody holds the target, since its record is then wiped; DrawDepthOfField relies on
// this to stop early.
TEXTURE_RECORD* SceneTarget_GetResolvedTexture() { return g_target.users > 0 ? &g_target.resolve : nullptr; }
TEXTURE_RECORD* SceneTarget_GetColorSurface() { return g_target.users > 0 ? &g_target.colour : nullptr; }
TEXTURE_RECORD* SceneTarget_GetDepthSurface() { return g_target.users > 0 ? &g_target.depth : nullptr; }
const SCENE_TARGET* SceneTarget_Get() { return &g_target; }
