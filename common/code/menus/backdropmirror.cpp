/*
 * Draws a render target's image over the full screen, flipped left to right, using a material
 * built in code. Backdrop_MirrorDraw is the entry point: it looks up the target's texture, gets
 * the shared material, binds the texture and submits one four-vertex strip. The material lives in
 * a single static record that is built on first need and cleared by BackdropMirror_Release, after
 * which the next draw builds it again.
 */
#include "common/code/menus/backdropmirror.h"

#include <cstring>

#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "host/gfx/gfx.h"

namespace {

using F4 = HostGfxFloat4;

// Registration, the lookup in BackdropMirror_GetMaterial and the release go by these names, so
// they must stay the same in all three.
constexpr const char* kVertexShader = "menu.mirror.vs";
constexpr const char* kPixelShader = "menu.mirror.ps";
constexpr NAME_HASH kTechnique = Hash_NarrowConst("mirror");
constexpr NAME_HASH kPass = Hash_NarrowConst("mirror.pass");
constexpr uint32_t kTriangleStrip = 5;

// The mirror is the backdrop's back layer: every pixel as it comes, no depth, culling or blending.
constexpr uint32_t kStates[PRIM_RENDER_STATES] = {1, 0, 8, 15, 0, 0, 8, 0, 1, 2, 1};

// All zero means not built; made is what BackdropMirror_GetMaterial and BackdropMirror_Release
// test.
struct MIRROR {
    int32_t made;
    int32_t draws;
    CODE_MATERIAL record;
};
MIRROR g_mirror;

// The quad comes in clip space.
void MirrorVertex(const HostGfxShaderContext*, const F4* in, F4* out)
{
    out[0] = F4{in[0].x, in[0].y, in[0].z, 1.0f};
    out[1] = in[1];
}

bool MirrorPixel(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
    c->sample(c->rasterizer, 0, &in[0], &colours[0]);
    return true;
}

void RegisterShaders()
{
    CodeMaterial_RegisterShader(kVertexShader, MirrorVertex, nullptr, 2);
    CodeMaterial_RegisterShader(kPixelShader, nullptr, MirrorPixel, 0);
}

void Build(MIRROR* m)
{
    RegisterShaders();
    const SAMPLER_BLOCK sampler = CodeMaterial_ClampedSampler(2, 0);  // bilinear
    const NAME_HASH slot = Hash_Wide(u"BaseTexture");
    CODE_MATERIAL_DESC d{};
    d.name = Hash_NarrowConst("backdrop_mirror");
    d.technique = kTechnique;
    d.passCount = 1;
    d.passes[0] = kPass;
    d.vertexShader = kVertexShader;
    d.pixelShader = kPixelShader;
    d.states = kStates;
    d.samplerCount = d.slotCount = 1;
    d.samplers = &sampler;
    d.slots = &slot;
    d.givenSamplerStates = CODE_MATERIAL_GIVEN_SAMPLER_STATES;
    CodeMaterial_Build(&m->record, &d);
    m->made = 1;
    m->draws = 0;
}

}  // namespace

MATERIAL* BackdropMirror_GetMaterial()
{
    if (!g_mirror.made) Build(&g_mirror);
    // A device started again after a shutdown has forgotten the shader names.
    if (HostGfx_FindShader(kVertexShader) == nullptr) RegisterShaders();
    return &g_mirror.record.material;
}

void BackdropMirror_Release()
{
    // Nothing to free when the mirror was never drawn, and a second call does nothing.
    if (!g_mirror.made) return;
    // Frames still queued name the material: they are played first.
    Gfx_WaitForQueuedFrames();
    CodeMaterial_Release(&g_mirror.record);
    HostGfx_UnregisterShader(kVertexShader);
    HostGfx_UnregisterShader(kPixelShader);
    // Clearing the record also resets made and the draw count, so a later use starts from scratch.
    std::memset(static_cast<void*>(&g_mirror), 0, sizeof g_mirror);
}

int32_t BackdropMirror_GetDrawCount() { return g_mirror.draws; }

void Backdrop_MirrorDraw(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call == nullptr || call->user.words == nullptr) return;
    TEXTURE_RECORD* texture = Target_GetTexture(Target_Find(call->user.words[0]));
    // Checked before the material is fetched, so a missing target does not cause one to be built.
    if (texture == nullptr) return;
    MATERIAL* m = BackdropMirror_GetMaterial();
    m->flags &= ~1u;
    Material_BindTexture(m, texture, call->user.words[1]);
    void* at = Prim_Begin(kTriangleStrip, nullptr, m, nullptr);
    // With no vertex space there is nothing to end, and the draw is not counted.
    if (at == nullptr) return;
    // The target's image over the screen, its left edge on the right.
    const PRIM_VERTEX quad[4] = {{-1.0f, -1.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
                                 {1.0f, -1.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
                                 {-1.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
                                 {1.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f}};
    // Strip order is bottom left, bottom right, top left, top right. The mirroring is in the
    // texture coordinates: u is 1 at x = -1 and 0 at x = 1. The count given to Prim_End must match
    // the four vertices copied.
    std::memcpy(at, quad, sizeof quad);
    Prim_End(4);
    ++g_mirror.draws;
}
