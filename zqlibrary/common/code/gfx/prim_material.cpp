// The built-in primitive materials: configured from a description or a legacy material, and
// recorded on a command list before a batch. Their effects are the device's built-in native
// shaders, bound by a callback the player runs.
#include <cmath>
#include <cstring>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/legacymaterial.h"
#include "gfx/prim.h"
#include "gfx/prim_local.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"

namespace {

// Byte value to linear intensity by the sRGB curve.
struct SRGB_TABLE {
    float value[256];
    SRGB_TABLE() {
        for (int32_t i = 0; i < 256; ++i) {
            double c = i / 255.0;
            value[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
    }
};

const SRGB_TABLE& Srgb() {
    static const SRGB_TABLE table;
    return table;
}

int32_t DeviceIsGammaCorrected() {
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    return link != nullptr ? link->gamma : 0;
}

void SetDiffuse(PRIM_MATERIAL* m, uint32_t colour) {
    int32_t gamma = DeviceIsGammaCorrected();
    m->diffuse[0] = Prim_ColourChannel((colour >> 16) & 0xFF, gamma);
    m->diffuse[1] = Prim_ColourChannel((colour >> 8) & 0xFF, gamma);
    m->diffuse[2] = Prim_ColourChannel(colour & 0xFF, gamma);
    m->diffuse[3] = static_cast<float>(colour >> 24) / 255.0f;
}

void SetState(PRIM_MATERIAL* m, uint32_t state, uint32_t value) {
    for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) {
        if (kPrimRenderStates[i] != state) continue;
        if (m->renderState[i] != value) {
            m->renderState[i] = value;
            ++m->changes;
        }
        return;
    }
}

void SetSampler(PRIM_MATERIAL* m, uint32_t word, uint32_t value) {
    if (m->sampler[word] != value) {
        m->sampler[word] = value;
        ++m->changes;
    }
}

// The fields both sources share, already decoded.
struct PRIM_SETUP {
    TEXTURE_RECORD* texture;
    uint32_t visible;
    uint32_t listId;
    uint32_t colour;
    uint32_t colourWrites;  // 4 bits
    uint32_t depthWrite;
    uint32_t compare;
    uint32_t blendOp, source, destination;
    uint32_t cull, depthFunction, alphaRef;
    uint32_t addressU, addressV, minFilter, magFilter, mipFilter;
    uint32_t mipLodBias, maxMipLevel, samplerWord0;
};

void Configure(PRIM_MATERIAL* m, const PRIM_SETUP& s) {
    m->layerMask = s.visible ? ~0u : 0u;
    m->listId = s.listId;
    SetDiffuse(m, s.colour);
    bool blendOff = s.blendOp == 1 && s.source == 2 && s.destination == 1;
    SetState(m, PRIM_RS_CULL, s.cull);
    SetState(m, PRIM_RS_ZWRITE, s.depthWrite);
    SetState(m, PRIM_RS_ZFUNC, s.depthFunction);
    SetState(m, PRIM_RS_COLORWRITE, s.colourWrites);
    SetState(m, PRIM_RS_ALPHATEST, s.compare != 8 ? 1u : 0u);
    SetState(m, PRIM_RS_BLEND, blendOff ? 0u : 1u);
    SetState(m, PRIM_RS_ALPHAFUNC, s.compare);
    SetState(m, PRIM_RS_ALPHAREF, s.alphaRef);
    SetState(m, PRIM_RS_BLENDOP, s.blendOp);
    SetState(m, PRIM_RS_SRCBLEND, s.source);
    SetState(m, PRIM_RS_DESTBLEND, s.destination);
    // The states no description sets come from the texture (wrap and no anisotropy without one).
    static const uint32_t kOther[] = {TEXSAMP_ADDRESSW, TEXSAMP_BORDERCOLOR, TEXSAMP_MAXANISOTROPY, TEXSAMP_SRGBTEXTURE,
                                      TEXSAMP_ELEMENTINDEX, TEXSAMP_DMAPOFFSET};
    for (uint32_t w : kOther) {
        uint32_t fallback = w == TEXSAMP_ADDRESSW || w == TEXSAMP_MAXANISOTROPY ? 1u : 0u;
        m->sampler[w] = s.texture != nullptr ? s.texture->sampler[w] : fallback;
    }
    SetSampler(m, TEXSAMP_ADDRESSU, s.addressU);
    SetSampler(m, TEXSAMP_ADDRESSV, s.addressV);
    SetSampler(m, TEXSAMP_MINFILTER, s.minFilter);
    SetSampler(m, TEXSAMP_MAGFILTER, s.magFilter);
    SetSampler(m, TEXSAMP_MIPFILTER, s.mipFilter);
    SetSampler(m, TEXSAMP_MIPMAPLODBIAS, s.mipLodBias);
    SetSampler(m, TEXSAMP_MAXMIPLEVEL, s.maxMipLevel);
    SetSampler(m, 0, s.samplerWord0);
    m->sampler[14] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.texture));
}

PRIM_SETUP FromDesc(const PRIM_DESC* d) {
    PRIM_SETUP s{};
    s.texture = d->texture;
    s.visible = d->flags & PRIM_DESC_VISIBLE;
    s.listId = d->listId;
    s.colour = d->colour;
    s.colourWrites = (d->flags >> 1) & 0xF;
    s.depthWrite = (d->flags & PRIM_DESC_DEPTH_WRITE) ? 1 : 0;
    s.compare = d->compareFunction;
    s.blendOp = d->blendOperation;
    s.source = d->sourceBlend;
    s.destination = d->destinationBlend;
    s.cull = d->renderState8;
    s.depthFunction = d->renderState9;
    s.alphaRef = d->flags >> PRIM_DESC_ALPHA_REF_SHIFT;
    s.addressU = d->addressU;
    s.addressV = d->addressV;
    s.minFilter = d->minFilter;
    s.magFilter = d->magFilter;
    s.mipFilter = d->mipFilter;
    s.mipLodBias = d->mipLodBias;
    s.maxMipLevel = (d->flags >> PRIM_DESC_MAX_MIP_SHIFT) & 0xF;
    s.samplerWord0 = (d->flags >> PRIM_DESC_SAMPLER_WORD0_SHIFT) & 0xF;
    return s;
}

template <typename T>
T At(const LEGACY_MATERIAL* l, uint32_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(l) + offset, sizeof(T));
    return value;
}

// The legacy record's fields by their offsets: colour 40, flags 64 (alpha function in the low
// bits of byte 67), blend byte 68, alpha reference 76, the first stage's texture 80, its mip
// bias x 256 at 84 and its sampler word at 92.
PRIM_SETUP FromLegacy(const LEGACY_MATERIAL* l) {
    PRIM_SETUP s{};
    uint32_t f = l->flags;
    uint8_t blend = At<uint8_t>(l, 68);
    uint32_t sampler = l->stage[0].sampler;
    bool custom = (f & 0x10) != 0;
    s.texture = l->stage[0].texture;
    s.visible = (f & 0x1) ? 0 : 1;
    s.listId = l->listId;
    s.colour = At<uint32_t>(l, 40);
    s.colourWrites = (f >> 10) & 0xF;
    s.depthWrite = (f >> 9) & 1;
    s.compare = (f >> 24) & 0xF;
    s.blendOp = (blend >> 4) & 0x7;
    s.source = custom ? (f >> 28) & 0xF : 2;
    s.destination = custom ? blend & 0xFu : 1u;
    s.cull = (f >> 16) & 0xF;
    s.depthFunction = (f >> 20) & 0xF;
    s.alphaRef = At<uint8_t>(l, 76);
    s.addressU = (sampler >> 14) & 0x7;
    s.addressV = (sampler >> 17) & 0x7;
    s.magFilter = (sampler >> 23) & 0x7;
    s.minFilter = (sampler >> 26) & 0x7;
    s.mipFilter = (sampler >> 29) & 0x7;
    float bias = At<float>(l, 84) / 256.0f - LegacyMaterial_GetMipBias();
    std::memcpy(&s.mipLodBias, &bias, 4);
    s.maxMipLevel = 0;
    s.samplerWord0 = 15;
    return s;
}

int32_t KindForTexture(const TEXTURE_RECORD* texture, uint32_t flags, int32_t plain, int32_t cube, int32_t volume) {
    if ((flags & PRIM_DESC_IGNORE_TEXTURE) || texture == nullptr) return plain;
    if (Texture_GetKind(texture) == TEXTURE_KIND_CUBE) return cube;
    if (texture->depth > 1) return volume;
    return plain;
}

void SetTransform(PRIM_MATERIAL* m, const float rows[4][4], const float vector[4]) {
    if (rows != nullptr) std::memcpy(m->textureRows, rows, sizeof(m->textureRows));
    if (vector != nullptr) std::memcpy(m->textureVector, vector, sizeof(m->textureVector));
}

// ---------------------------------------------------------------------------------------------
// Recording on a list

const char* const kVertexShaders[PRIM_MATERIAL_COUNT] = {
    "vs.plain", "vs.plain.xform", "vs.skinned", "vs.cube", "vs.cube.xform", "vs.volume", "vs.volume.xform"};
const char* const kPixelShaders[PRIM_MATERIAL_COUNT] = {"ps.plain", "ps.plain", "ps.plain", "ps.cube",
                                                        "ps.cube",  "ps.volume", "ps.volume"};

const HostGfxVertexElement kPrimitiveElements[] = {
    {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
    {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
    {0, 16, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
    HOSTGFX_DECL_END,
};
const HostGfxVertexElement kNormalElements[] = {
    {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
    {0, 12, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_NORMAL, 0},
    {0, 24, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
    HOSTGFX_DECL_END,
};

template <typename T>
void Drop(T* object) {
    if (object != nullptr) HostGfx_Release(object);
}

// Played on the device: the material's shaders and the declaration. The device keeps what is
// bound, so the objects are made for the call and let go at once.
void BindEffect(uint32_t argument) {
    HostGfxDevice* device = CmdList_DeviceForThread();
    if (device == nullptr) return;
    uint32_t kind = argument & 0xFF;
    if (kind >= PRIM_MATERIAL_COUNT) return;
    uint8_t code[256];
    HostGfxVertexShader* vs = nullptr;
    HostGfxPixelShader* ps = nullptr;
    HostGfxVertexDeclaration* decl = nullptr;
    if (HostGfx_BuiltinShaderCode(kVertexShaders[kind], code, sizeof(code)) != 0) {
        HostGfx_CreateVertexShader(device, code, &vs);
    }
    if (HostGfx_BuiltinShaderCode(kPixelShaders[kind], code, sizeof(code)) != 0) {
        HostGfx_CreatePixelShader(device, code, &ps);
    }
    HostGfx_CreateVertexDeclaration(device, (argument >> 8) == 1 ? kNormalElements : kPrimitiveElements, &decl);
    HostGfx_SetVertexDeclaration(device, decl);
    HostGfx_SetVertexShader(device, vs);
    HostGfx_SetPixelShader(device, ps);
    Drop(decl);
    Drop(vs);
    Drop(ps);
    // Whoever binds through the caches next must not trust them.
    void* unknown = reinterpret_cast<void*>(~uintptr_t(0));
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    if (link != nullptr && link->cachedVertexShader != nullptr) *link->cachedVertexShader = unknown;
    GFX_DEVICE* d = Gfx_GetDevice();
    d->cachedVertexShader = unknown;
    d->cachedPixelShader = unknown;
    d->cachedDeclaration = unknown;
}

void DefaultView(float* rows) {
    float w, h;
    Prim_GetScreenSize(&w, &h);
    // Pixel x covers [x - 0.5, x + 0.5]: a quad from 0 to 8 covers pixels 0 to 7 and its texture
    // coordinates reach their texel centres there. Depth 0 to 1024 maps to 0 to 1.
    const float view[16] = {2.0f / w, 0, 0, -1.0f - 1.0f / w,  //
                            0, -2.0f / h, 0, 1.0f + 1.0f / h,  //
                            0, 0, 1.0f / 1024.0f, 0,           //
                            0, 0, 0, 1};
    std::memcpy(rows, view, sizeof(view));
}

}  // namespace

float Prim_ColourChannel(uint32_t byteValue, int32_t gammaCorrected) {
    byteValue &= 0xFF;
    return gammaCorrected ? Srgb().value[byteValue] : static_cast<float>(byteValue) / 255.0f;
}

PRIM_MATERIAL* Prim_GetMaterial(const PRIM_DESC* desc, int32_t skinnedCount) {
    int32_t kind = skinnedCount >= 1 ? PRIM_MATERIAL_SKINNED
                                     : KindForTexture(desc->texture, desc->flags, PRIM_MATERIAL_PLAIN,
                                                      PRIM_MATERIAL_CUBE, PRIM_MATERIAL_VOLUME);
    PRIM_MATERIAL* m = Prim_GetBuiltinMaterial(kind);
    Configure(m, FromDesc(desc));
    return m;
}

PRIM_MATERIAL* Prim_GetMaterialTransformed(const PRIM_DESC* desc, const float rows[4][4], const float vector[4]) {
    int32_t kind = KindForTexture(desc->texture, desc->flags, PRIM_MATERIAL_PLAIN_XFORM, PRIM_MATERIAL_CUBE_XFORM,
                                  PRIM_MATERIAL_VOLUME_XFORM);
    PRIM_MATERIAL* m = Prim_GetBuiltinMaterial(kind);
    SetTransform(m, rows, vector);
    Configure(m, FromDesc(desc));
    return m;
}

PRIM_MATERIAL* Prim_GetLegacyMaterial(const LEGACY_MATERIAL* legacy, int32_t skinnedCount) {
    PRIM_MATERIAL* m = Prim_GetBuiltinMaterial(skinnedCount >= 1 ? PRIM_MATERIAL_SKINNED : PRIM_MATERIAL_PLAIN);
    Configure(m, FromLegacy(legacy));
    return m;
}

PRIM_MATERIAL* Prim_GetLegacyMaterialTransformed(const LEGACY_MATERIAL* legacy, const float rows[4][4],
                                                 const float vector[4]) {
    PRIM_MATERIAL* m = Prim_GetBuiltinMaterial(PRIM_MATERIAL_PLAIN_XFORM);
    SetTransform(m, rows, vector);
    Configure(m, FromLegacy(legacy));
    return m;
}

void Prim_SetViewTransform(const float* rows16) {
    PRIM_MODULE* p = Prim_Module();
    p->viewSet = rows16 != nullptr;
    if (rows16 != nullptr) std::memcpy(p->view, rows16, sizeof(p->view));
}

int32_t Prim_GetViewTransform(float* rows16) {
    PRIM_MODULE* p = Prim_Module();
    if (p->viewSet) {
        std::memcpy(rows16, p->view, sizeof(p->view));
    } else {
        DefaultView(rows16);
    }
    return p->viewSet;
}

void Prim_GetScreenSize(float* width, float* height) {
    const GFX_TARGET* target = Gfx_GetBackBuffer();
    float w = static_cast<float>(target->width);
    float h = static_cast<float>(target->height);
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    if ((w < 1 || h < 1) && link != nullptr) {
        w = static_cast<float>(link->targetWidth);
        h = static_cast<float>(link->targetHeight);
    }
    *width = w < 1 ? 1 : w;
    *height = h < 1 ? 1 : h;
}

PRIM_DESC Prim_OverlayDesc(TEXTURE_RECORD* texture) {
    PRIM_DESC d{};
    d.texture = texture;
    d.flags = PRIM_DESC_VISIBLE | PRIM_DESC_WRITE_RGBA | (15u << PRIM_DESC_SAMPLER_WORD0_SHIFT);
    d.colour = 0xFFFFFFFFu;
    d.compareFunction = 8;
    d.blendOperation = 1;
    d.sourceBlend = 5;       // source alpha
    d.destinationBlend = 6;  // inverse source alpha
    d.renderState8 = 1;      // no culling
    d.renderState9 = 8;      // always
    d.minFilter = 2;
    d.magFilter = 1;
    d.mipFilter = 1;
    d.addressU = d.addressV = 3;  // clamp
    return d;
}

void Prim_ApplyMaterial(COMMAND_LIST* list, const PRIM_MATERIAL* m, const PRIM_DECLARATION* declaration,
                        const MATRIX_FORMAT* matrices) {
    CmdList_RecordCallback(list, &BindEffect, static_cast<uint32_t>(m->kind) | (declaration->index << 8));
    // Clip rows = view x world; the world matrix of a block is stored column by column.
    float view[16];
    Prim_GetViewTransform(view);
    float clip[16];
    const float* world = matrices != nullptr ? matrices->data : nullptr;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            float sum = 0;
            for (int32_t k = 0; k < 4; ++k) {
                float w = world != nullptr ? world[j * 4 + k] : (k == j ? 1.0f : 0.0f);
                sum += view[i * 4 + k] * w;
            }
            clip[i * 4 + j] = sum;
        }
    }
    CmdList_SetVertexConstants(list, 0, clip, 4, 0);
    if (m->kind == PRIM_MATERIAL_PLAIN_XFORM || m->kind == PRIM_MATERIAL_CUBE_XFORM ||
        m->kind == PRIM_MATERIAL_VOLUME_XFORM) {
        CmdList_SetVertexConstants(list, 4, &m->textureRows[0][0], 4, 0);
        CmdList_SetVertexConstants(list, 8, m->textureVector, 1, 0);
    } else if (m->kind == PRIM_MATERIAL_SKINNED) {
        const float bone[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        CmdList_SetVertexConstants(list, 16, bone, 3, 0);
    }
    CmdList_SetPixelConstant(list, 0, m->diffuse, 1);
    for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) CmdList_SetRenderState(list, kPrimRenderStates[i], m->renderState[i], 1);
    // The material is configured again by the next caller, so the list keeps a copy of the block.
    void* texture = reinterpret_cast<void*>(static_cast<uintptr_t>(m->sampler[14]));
    const CMDLIST_TEXTURE_OPS* ops = CmdList_GetTextureOps();
    if (texture != nullptr && ops != nullptr && ops->stamp != nullptr && list->slot != nullptr) {
        ops->stamp(texture, list->slot->frame);
    }
    CmdList_SetStateBlock(list, STATE_PIXEL_SAMPLERS, 0, m->sampler, 1, 0);
}
