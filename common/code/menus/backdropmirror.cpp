#include "common/code/menus/backdropmirror.h"

#include <cstring>

#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "host/gfx/gfx.h"

namespace {

using F4 = HostGfxFloat4;

constexpr const char* kVertexShader = "menu.mirror.vs";
constexpr const char* kPixelShader = "menu.mirror.ps";
constexpr NAME_HASH kTechnique = Hash_NarrowConst("mirror");
constexpr NAME_HASH kPass = Hash_NarrowConst("mirror.pass");
constexpr uint32_t kTriangleStrip = 5;

// The mirror is the backdrop's back layer: every pixel as it comes, no depth, culling or blending.
constexpr uint32_t kStates[PRIM_RENDER_STATES] = {1, 0, 8, 15, 0, 0, 8, 0, 1, 2, 1};

enum : uint32_t {
    MAT_ENABLE = 4,
    MAT_INSTANCE = 8,
    MAT_BINDING = 24,
    MAT_DYNAMIC = 44,
    MAT_STATES = MAT_DYNAMIC,
    MAT_SAMPLER = MAT_STATES + 8 * PRIM_RENDER_STATES,
    MAT_END = MAT_SAMPLER + 4 + SAMPLER_ITEM_WORDS * 4,
    MAT_DATA_BYTES = MAT_END + 16,
    MAT_SHADER_BYTES = 96,
    MAT_GIVEN_SAMPLER_STATES = (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_ADDRESSV) | (1u << TEXSAMP_MAGFILTER) |
                               (1u << TEXSAMP_MINFILTER) | (1u << TEXSAMP_MIPFILTER),
};

struct MIRROR {
    int32_t made;
    int32_t draws;
    EFFECT effect;
    EFFECT_PARAM states[PRIM_RENDER_STATES];
    TEXTURE_SLOT slot;
    TECHNIQUE technique;
    PASS pass;
    SHADER_STAGE stage[2];
    SHADER_CODE code[2];
    uint8_t bytes[2][MAT_SHADER_BYTES];
    alignas(16) uint8_t data[MAT_DATA_BYTES];
    MATERIAL material;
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
    const HostGfxShaderSemantic position{HOSTGFX_DECLUSAGE_POSITION, 0}, tex{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
    HostGfxShaderEntry v{};
    std::strncpy(v.name, kVertexShader, HOSTGFX_SHADER_NAME_MAX - 1);
    v.stage = HOSTGFX_SHADER_VERTEX;
    v.vertex = MirrorVertex;
    v.inputCount = 2;
    v.inputs[0] = position;
    v.inputs[1] = tex;
    v.outputCount = 1;
    v.outputs[0] = tex;
    HostGfx_RegisterShader(&v);
    HostGfxShaderEntry p{};
    std::strncpy(p.name, kPixelShader, HOSTGFX_SHADER_NAME_MAX - 1);
    p.stage = HOSTGFX_SHADER_PIXEL;
    p.pixel = MirrorPixel;
    p.inputCount = 1;
    p.inputs[0] = tex;
    HostGfx_RegisterShader(&p);
}

void Build(MIRROR* m)
{
    RegisterShaders();
    const char* shaders[2] = {kVertexShader, kPixelShader};
    for (int32_t s = 0; s < 2; ++s) {
        m->code[s].kind = static_cast<uint8_t>(s);
        const uint32_t stage = s == 0 ? HOSTGFX_SHADER_VERTEX : HOSTGFX_SHADER_PIXEL;
        m->code[s].length = HostGfx_MakeShaderCode(shaders[s], stage | 0x0300u, nullptr, 0, m->bytes[s], MAT_SHADER_BYTES);
        m->code[s].code = m->bytes[s];
        m->code[s].next = m->code[s].prev = &m->code[s];
        m->stage[s].code = &m->code[s];
    }
    uint8_t* data = m->data;
    CodeEffect_PutRenderStates(data, MAT_STATES, m->states, kStates, &m->effect);
    CodeEffect_PutChunk(data, MAT_SAMPLER, STATE_PIXEL_SAMPLERS, 0, 1);
    SAMPLER_BLOCK sampler{};
    sampler.word[TEXSAMP_ADDRESSU] = sampler.word[TEXSAMP_ADDRESSV] = 3;  // clamp
    sampler.word[TEXSAMP_MAGFILTER] = sampler.word[TEXSAMP_MINFILTER] = 2u;  // bilinear
    std::memcpy(data + MAT_SAMPLER + 4, &sampler, sizeof sampler);
    const uint32_t all = ~0u;
    std::memcpy(data + MAT_ENABLE, &all, 4);
    const PASS_INSTANCE instance{0, ~0u, 0, nullptr};
    std::memcpy(data + MAT_INSTANCE, &instance, sizeof instance);
    TEXTURE_BINDING* binding = reinterpret_cast<TEXTURE_BINDING*>(data + MAT_BINDING);
    binding->next = binding->prev = binding;
    binding->slot = &m->slot;
    m->slot.nameHash = Hash_Wide(u"BaseTexture");
    m->slot.bindingOffset = MAT_BINDING;
    m->slot.samplerOffset = MAT_SAMPLER + 4;
    m->slot.givenStates = MAT_GIVEN_SAMPLER_STATES;
    m->slot.effect = &m->effect;
    const CODE_EFFECT_LAYOUT layout{kTechnique, kPass, m->states, nullptr, 0, &m->slot, 1,
                                    MAT_ENABLE, MAT_INSTANCE, MAT_DYNAMIC, MAT_END, MAT_DATA_BYTES};
    CodeEffect_Link(&m->effect, &m->technique, &m->pass, m->stage, &layout);
    const NAME_HASH name = Hash_NarrowConst("backdrop_mirror");
    Material_Init(&m->material, name, name, &m->effect, m->data, nullptr);
    m->material.flags &= ~MATFLAG_IN_PLACE;
    m->made = 1;
    m->draws = 0;
}

}  // namespace

MATERIAL* BackdropMirror_GetMaterial()
{
    if (!g_mirror.made) Build(&g_mirror);
    // A device started again after a shutdown has forgotten the shader names.
    if (HostGfx_FindShader(kVertexShader) == nullptr) RegisterShaders();
    return &g_mirror.material;
}

void BackdropMirror_Release()
{
    if (!g_mirror.made) return;
    // Frames still queued name the material: they are played first.
    if (GFX_DEVICE* device = Gfx_GetDevice()) {
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    }
    for (SHADER_CODE& c : g_mirror.code)
        if (c.next != nullptr) Shader_Release(&c);
    HostGfx_UnregisterShader(kVertexShader);
    HostGfx_UnregisterShader(kPixelShader);
    std::memset(static_cast<void*>(&g_mirror), 0, sizeof g_mirror);
}

int32_t BackdropMirror_GetDrawCount() { return g_mirror.draws; }

void Backdrop_MirrorDraw(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call == nullptr || call->user.words == nullptr) return;
    TEXTURE_RECORD* texture = Target_GetTexture(Target_Find(call->user.words[0]));
    if (texture == nullptr) return;
    MATERIAL* m = BackdropMirror_GetMaterial();
    m->flags &= ~1u;
    Material_BindTexture(m, texture, call->user.words[1]);
    void* at = Prim_Begin(kTriangleStrip, nullptr, m, nullptr);
    if (at == nullptr) return;
    // The target's image over the screen, its left edge on the right.
    const PRIM_VERTEX quad[4] = {{-1.0f, -1.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
                                 {1.0f, -1.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
                                 {-1.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
                                 {1.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f}};
    std::memcpy(at, quad, sizeof quad);
    Prim_End(4);
    ++g_mirror.draws;
}
