// The built-in primitive materials: seven MATERIALs over effects made at init, configured from a
// description or a legacy material through handles looked up once.
#include <cmath>
#include <cstring>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "core/hash.h"
#include "gfx/legacymaterial.h"
#include "gfx/material.h"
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
            // Bytes 0 to 10 fall on the curve's straight part (10 / 255 = 0.039) and 11 upwards on
            // the power part; 128 gives about 0.216, well below its plain 0.502.
            double c = i / 255.0;
            value[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
    }
};

// The table is filled on the first gamma-corrected lookup, and C++ makes that initialisation
// happen once even if threads race to it.
const SRGB_TABLE& Srgb() {
    static const SRGB_TABLE table;
    return table;
}

// Without a device link the answer is 0, so colours are then stored as plain byte / 255 values.
int32_t DeviceIsGammaCorrected() {
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    return link != nullptr ? link->gamma : 0;
}

void SetDiffuse(const PRIM_BINDING& b, uint32_t colour) {
    int32_t gamma = DeviceIsGammaCorrected();
    // The packed word runs alpha, red, green, blue from the top, while the parameter takes red,
    // green, blue, alpha. Alpha is coverage rather than light, so it skips the gamma curve:
    // 0x80FF0000 gives (1, 0, 0, 0.502) on either kind of device.
    const float four[4] = {Prim_ColourChannel((colour >> 16) & 0xFF, gamma), Prim_ColourChannel((colour >> 8) & 0xFF, gamma),
                           Prim_ColourChannel(colour & 0xFF, gamma), static_cast<float>(colour >> 24) / 255.0f};
    MaterialParam_Set(b.diffuse, four, 4);
}

// Through the cached pass binding and the state table's setter; a change counts.
void SetState(const PRIM_BINDING& b, uint32_t slot, uint32_t value) {
    // The slot is an index into kPrimRenderStates, not an engine state id; b.states was filled in
    // the same order, so one index finds both the binding and its state table row.
    const EFFECT_PARAM* binding = static_cast<const EFFECT_PARAM*>(b.states[slot].record);
    const MATSTATE_ROW* row = MatState_Row(kPrimRenderStates[slot]);
    // Offset 0 serves as "no storage". No real state can have it, since the pass's dynamic data
    // starts at DATA_DYNAMIC, after the enable word, the instance and the texture binding.
    if (binding == nullptr || row == nullptr || row->set == nullptr || binding->dataOffset == 0) return;
    b.material->changes += static_cast<uint32_t>(row->set(b.material->data + binding->dataOffset, value));
}

void SetSampler(const PRIM_BINDING& b, uint32_t state, uint32_t value) {
    // Compares first, so configuring a material again with the same sampler values makes no setter
    // calls.
    if (MaterialSlot_GetSamplerState(b.texture, state) != value) Material_SetSamplerState(b.texture, state, value);
}

// The fields both sources share, already decoded.
struct PRIM_SETUP {
    TEXTURE_RECORD* texture;
    // Zero or nonzero only: Configure turns it into a full or an empty layer mask.
    uint32_t visible;
    uint32_t listId;
    uint32_t colour;
    uint32_t colourWrites;  // 4 bits
    uint32_t depthWrite;
    uint32_t compare;
    uint32_t blendOp, source, destination;
    uint32_t cull, depthFunction, alphaRef;
    uint32_t addressU, addressV, minFilter, magFilter, mipFilter;
    // The bias is the bit pattern of a float, not an integer, because sampler states are held as
    // raw words.
    uint32_t mipLodBias, maxMipLevel, samplerWord0;
};

// Writes the whole description over the shared material of one kind. Everything a description can
// express is set on each call, so nothing of that sort leaks from the previous caller; the texture
// transform is not part of it and is set separately by SetTransform.
void Configure(const PRIM_BINDING& b, const PRIM_SETUP& s) {
    MATERIAL* m = b.material;
    // An invisible description still yields a usable material pointer; its empty layer mask is
    // what keeps its passes from drawing.
    Material_SetLayerMask(m, s.visible ? ~0u : 0u);
    if (PASS_INSTANCE* in = Pass_GetInstance(m, static_cast<const PASS*>(b.pass.record))) in->listId = s.listId;
    SetDiffuse(b, s.colour);
    // Operation 1 with source 2 and destination 1 is taken as no blending, and any other
    // combination turns the blend state on. The overlay description's 1, 5, 6 therefore blends.
    bool blendOff = s.blendOp == 1 && s.source == 2 && s.destination == 1;
    // The order must match kPrimRenderStates entry by entry, since SetState pairs values and
    // states by index alone. Alpha test and blend enable are derived here: compare function 8
    // passes everything, so the test is switched off, while the function itself is still stored.
    const uint32_t values[PRIM_RENDER_STATES] = {s.cull,      s.depthWrite, s.depthFunction, s.colourWrites,
                                                 s.compare != 8 ? 1u : 0u, blendOff ? 0u : 1u, s.compare,
                                                 s.alphaRef,  s.blendOp,    s.source,        s.destination};
    for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) SetState(b, i, values[i]);
    SetSampler(b, TEXSAMP_ADDRESSU, s.addressU);
    SetSampler(b, TEXSAMP_ADDRESSV, s.addressV);
    SetSampler(b, TEXSAMP_MINFILTER, s.minFilter);
    SetSampler(b, TEXSAMP_MAGFILTER, s.magFilter);
    SetSampler(b, TEXSAMP_MIPFILTER, s.mipFilter);
    SetSampler(b, TEXSAMP_MIPMAPLODBIAS, s.mipLodBias);
    SetSampler(b, TEXSAMP_MAXMIPLEVEL, s.maxMipLevel);
    SetSampler(b, 0, s.samplerWord0);
    // Gamma reading follows the texture (off without one).
    SetSampler(b, TEXSAMP_SRGBTEXTURE, s.texture != nullptr ? s.texture->sampler[TEXSAMP_SRGBTEXTURE] : 0u);
    TEXTURE_RECORD* t = s.texture;
    // A texture whose user list was never started (or was let go) gets an empty one first.
    if (t != nullptr && t->bindingFirst == nullptr) {
        // The user list is circular with the texture record as its own head: the address of
        // bindingFirst is treated as a node, so an empty list points back at itself. Linking a
        // binding into a null list would have no neighbours to update.
        t->bindingFirst = t->bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t->bindingFirst);
    }
    // A null texture is passed on too, which replaces whatever the previous caller had bound in
    // this shared material.
    MaterialSlot_BindTexture(b.texture, t);
}

// Unpacks the flag word into separate fields. The overlay description's flags, 0x00F0001F, give
// visible 1, colour writes 0xF, depth write 0, highest mip level 0, sampler word 15 and alpha
// reference 0.
PRIM_SETUP FromDesc(const PRIM_DESC* d) {
    PRIM_SETUP s{};
    s.texture = d->texture;
    s.visible = d->flags & PRIM_DESC_VISIBLE;
    s.listId = d->listId;
    s.colour = d->colour;
    // The four write flags sit in bits 1 to 4; shifted down by one they become the render state's
    // mask, so PRIM_DESC_WRITE_RGBA (0x1E) turns into 0xF.
    s.colourWrites = (d->flags >> 1) & 0xF;
    s.depthWrite = (d->flags & PRIM_DESC_DEPTH_WRITE) ? 1 : 0;
    s.compare = d->compareFunction;
    s.blendOp = d->blendOperation;
    s.source = d->sourceBlend;
    s.destination = d->destinationBlend;
    s.cull = d->renderState8;
    s.depthFunction = d->renderState9;
    // The reference fills the top byte of an unsigned word, so the shift alone isolates it and no
    // mask is needed.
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
    // Copying the bytes reads a field at any offset without alignment or aliasing trouble. The
    // offset counts bytes from the start of the record.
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
    // This flag decides whether the record's own blend factors count. Without it the factors are
    // fixed at 2 and 1, which together with operation 1 makes Configure turn blending off.
    bool custom = (f & 0x10) != 0;
    s.texture = l->stage[0].texture;
    // The legacy bit hides the material, the reverse of PRIM_DESC_VISIBLE, hence the inversion.
    s.visible = (f & 0x1) ? 0 : 1;
    s.listId = l->listId;
    s.colour = At<uint32_t>(l, 40);
    s.colourWrites = (f >> 10) & 0xF;
    s.depthWrite = (f >> 9) & 1;
    s.compare = (f >> 24) & 0xF;
    // The blend byte packs the operation in bits 4 to 6 and the destination in the low four bits;
    // the source comes from the top four bits of the flags. A custom record with byte 0x16 and top
    // bits 5 gives operation 1, source 5, destination 6. The operation is read whether or not the
    // factors are custom.
    s.blendOp = (blend >> 4) & 0x7;
    s.source = custom ? (f >> 28) & 0xF : 2;
    s.destination = custom ? blend & 0xFu : 1u;
    s.cull = (f >> 16) & 0xF;
    s.depthFunction = (f >> 20) & 0xF;
    s.alphaRef = At<uint8_t>(l, 76);
    s.addressU = (sampler >> 14) & 0x7;
    s.addressV = (sampler >> 17) & 0x7;
    // The sampler word holds magnification, then minification, then mip filter in rising three-bit
    // fields, so the first two come in the opposite order to PRIM_DESC.
    s.magFilter = (sampler >> 23) & 0x7;
    s.minFilter = (sampler >> 26) & 0x7;
    s.mipFilter = (sampler >> 29) & 0x7;
    // A stored 128 means a bias of 0.5 before the global bias is taken off. The result is then
    // copied bit for bit, since a numeric conversion to an integer would lose the fraction.
    float bias = At<float>(l, 84) / 256.0f - LegacyMaterial_GetMipBias();
    std::memcpy(&s.mipLodBias, &bias, 4);
    s.maxMipLevel = 0;
    s.samplerWord0 = 15;
    return s;
}

// Picks one of three kinds the caller passes in, so the plain and the transformed families share
// the decision. PRIM_DESC_IGNORE_TEXTURE affects this choice only: Configure still binds the
// description's texture. The null test must stay ahead of the reads of the texture.
int32_t KindForTexture(const TEXTURE_RECORD* texture, uint32_t flags, int32_t plain, int32_t cube, int32_t volume) {
    if ((flags & PRIM_DESC_IGNORE_TEXTURE) || texture == nullptr) return plain;
    if (Texture_GetKind(texture) == TEXTURE_KIND_CUBE) return cube;
    if (texture->depth > 1) return volume;
    return plain;
}

void SetTransform(const PRIM_BINDING& b, const float rows[4][4], const float vector[4]) {
    // Null rows, like a null vector, leave the values the material already holds. As the material
    // is shared, these are the last caller's, or the identity and zero from BuildEffect if nobody
    // has set them.
    for (int32_t i = 0; i < 4 && rows != nullptr; ++i) MaterialParam_Set(b.rows[i], rows[i], 4);
    if (vector != nullptr) MaterialParam_SetArray(b.vector, 0, 1, vector, 4);
}

// ---------------------------------------------------------------------------------------------
// Recording on a list

const char* const kVertexShaders[PRIM_MATERIAL_COUNT] = {
    "vs.plain", "vs.plain.xform", "vs.skinned", "vs.cube", "vs.cube.xform", "vs.volume", "vs.volume.xform"};
// The transformed kinds differ from their base kinds in the vertex shader alone, so each pair
// shares a pixel shader; the skinned kind uses the plain one.
const char* const kPixelShaders[PRIM_MATERIAL_COUNT] = {"ps.plain", "ps.plain", "ps.plain", "ps.cube",
                                                        "ps.cube",  "ps.volume", "ps.volume"};

// ---------------------------------------------------------------------------------------------
// The built-in effects

const uint32_t kMaterialHashes[PRIM_MATERIAL_COUNT] = {0x2FA9D0AFu, 0x9324F490u, 0xD9186668u, 0xD06B4763u,
                                                       0xFF04E242u, 0x86E4E8E2u, 0x92E4C2EBu};

// Tells which kinds carry the texture rows and vector in their data. It has to agree with the
// vertex shader table, whose ".xform" entries are the same three kinds.
bool IsTransformed(int32_t kind) {
    return kind == PRIM_MATERIAL_PLAIN_XFORM || kind == PRIM_MATERIAL_CUBE_XFORM || kind == PRIM_MATERIAL_VOLUME_XFORM;
}

// The material's data block: technique enable word, pass instance, texture binding, then the
// pass's dynamic data, a register program of state-block chunks.
enum : uint32_t {
    DATA_ENABLE = 4,
    DATA_INSTANCE = 8,
    DATA_BINDING = 24,
    DATA_DYNAMIC = 44,
    // Each chunk is a 4-byte header followed by its values. With eleven states the offsets come to
    // 44 for the states, 132 for the diffuse colour, 152 for the sampler and 216 for the vertex
    // part. The transform variants end at 304, within PRIM_DATA_BYTES (320); a new chunk or state
    // has to keep to that limit.
    DATA_STATES = DATA_DYNAMIC,                          // eleven one-state chunks of 8 bytes
    DATA_DIFFUSE = DATA_STATES + 8 * PRIM_RENDER_STATES,  // pixel constant 0
    DATA_SAMPLER = DATA_DIFFUSE + 20,                    // pixel sampler 0
    DATA_VERTEX = DATA_SAMPLER + 4 + 60,                 // texture rows (4-7) and vector (8)
    // Vertex constants of the texture transform.
    REG_ROWS = 4,
    REG_VECTOR = 8,
    // The skinned shader's bone rows: the list binds the matrix block there, three registers a
    // matrix, clear of the view's registers.
    SKIN_SIGNATURE = (HOSTGFX_SKIN_FIRST_REGISTER << 14) | (HOSTGFX_SKIN_BONES << 22) | (3u << 29),
    // Sampler states a description gives; the rest come from the bound texture.
    GIVEN_SAMPLER_STATES = (1u << 0) | (1u << TEXSAMP_ADDRESSU) | (1u << TEXSAMP_ADDRESSV) | (1u << TEXSAMP_MAGFILTER) |
                           (1u << TEXSAMP_MINFILTER) | (1u << TEXSAMP_MIPFILTER) | (1u << TEXSAMP_MIPMAPLODBIAS) |
                           (1u << TEXSAMP_MAXMIPLEVEL) | (1u << TEXSAMP_SRGBTEXTURE),
};

void PutChunk(uint8_t* data, uint32_t at, uint32_t group, uint32_t first, uint32_t count) {
    CodeEffect_PutChunk(data, at, group, first, count);
}

// Describes one four-float constant. The offset is that of the value itself, past the chunk
// header. The owning effect is not set here; BuildEffect fills it in for all the params at the
// end.
EFFECT_PARAM FloatVector(uint32_t hash, uint32_t offset, uint32_t reg) {
    EFFECT_PARAM p = *Param_FloatTemplate(4);
    p.nameHash = hash;
    p.format |= 1u << PARAMFMT_COUNT_SHIFT;
    p.dataOffset = static_cast<uint16_t>(offset);
    p.reg = static_cast<uint16_t>(reg);
    return p;
}

// Builds one kind in place. The records point at each other and into this struct's own arrays, so
// a PRIM_EFFECT must stay at its address once built. Rebuilding wipes the material as well, which
// is why Prim_BuildMaterials looks its handles up again afterwards.
void BuildEffect(PRIM_EFFECT* e, int32_t kind) {
    for (SHADER_CODE& c : e->code) Shader_Release(&c);  // unlinked from the cache before clearing
    std::memset(static_cast<void*>(e), 0, sizeof(*e));
    const char* names[2] = {kVertexShaders[kind], kPixelShaders[kind]};
    for (int32_t s = 0; s < 2; ++s) {
        // Index 0 is the vertex stage and 1 the pixel stage, the order in which CodeEffect_Link
        // reads the stage array.
        e->code[s].kind = static_cast<uint8_t>(s);
        e->code[s].length = HostGfx_BuiltinShaderCode(names[s], e->bytes[s], sizeof(e->bytes[s]));
        e->code[s].code = e->bytes[s];
        // A ring of one: the code record belongs to no list yet, and unlinking it in this state
        // changes nothing else.
        e->code[s].next = e->code[s].prev = &e->code[s];
        e->stage[s].code = &e->code[s];
    }
    uint8_t* data = e->data;
    // Render states: pass bindings whose register is the engine state id.
    uint32_t defaults[PRIM_RENDER_STATES];
    // Until somebody configures the material it holds the engine's own default render states.
    for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) defaults[i] = RenderState_Defaults()[kPrimRenderStates[i]];
    CodeEffect_PutRenderStates(data, DATA_STATES, e->states, defaults, &e->effect);
    PutChunk(data, DATA_DIFFUSE, STATE_PIXEL_FLOAT, 0, 1);
    uint32_t params = 1;
    e->params[0] = FloatVector(PRIM_DIFFUSE_HASH, DATA_DIFFUSE + 4, 0);
    const float one[4] = {1, 1, 1, 1};
    std::memcpy(data + DATA_DIFFUSE + 4, one, 16);
    PutChunk(data, DATA_SAMPLER, STATE_PIXEL_SAMPLERS, 0, 1);
    // Kinds without a transform stop before the vertex part, so their dynamic data is 216 - 44 =
    // 172 bytes rather than 260 and sets none of the texture transform's constants.
    uint32_t end = DATA_VERTEX;
    if (IsTransformed(kind)) {
        static const uint32_t kRows[4] = {PRIM_TEXTURE_ROW0_HASH, PRIM_TEXTURE_ROW1_HASH, PRIM_TEXTURE_ROW2_HASH,
                                          PRIM_TEXTURE_ROW3_HASH};
        // One header covers all four registers, so the rows must follow each other without gaps:
        // at 220, 236, 252 and 268.
        PutChunk(data, DATA_VERTEX, STATE_VERTEX_FLOAT, REG_ROWS, 4);
        for (uint32_t i = 0; i < 4; ++i) {
            uint32_t at = DATA_VERTEX + 4 + 16 * i;
            e->params[params++] = FloatVector(kRows[i], at, REG_ROWS + i);
            float row[4] = {0, 0, 0, 0};
            // The rows start as the identity, so a transformed material whose caller gives no rows
            // leaves texture coordinates as they are as far as the matrix goes.
            row[i] = 1.0f;
            std::memcpy(data + at, row, 16);
        }
        // The vector's chunk starts right after the rows, at 284, with its value at 288. It needs
        // no default written, as the clearing above left it zero.
        uint32_t at = DATA_VERTEX + 4 + 64;
        PutChunk(data, at, STATE_VERTEX_FLOAT, REG_VECTOR, 1);
        e->params[params++] = FloatVector(PRIM_TEXTURE_VECTOR_HASH, at + 4, REG_VECTOR);
        end = at + 4 + 16;
    } else if (kind == PRIM_MATERIAL_SKINNED) {
        e->stage[0].flags = SKIN_SIGNATURE;
    }
    // Done once the number of params is final, so both the diffuse colour and any transform params
    // get their owner.
    for (uint32_t i = 0; i < params; ++i) e->params[i].effect = &e->effect;
    const uint32_t all = ~0u;
    std::memcpy(data + DATA_ENABLE, &all, 4);
    PASS_INSTANCE instance{0, ~0u, 0, nullptr};
    std::memcpy(data + DATA_INSTANCE, &instance, sizeof(instance));
    TEXTURE_BINDING* binding = reinterpret_cast<TEXTURE_BINDING*>(data + DATA_BINDING);
    // The texture binding lives inside the data block and starts as a ring of one, linked to no
    // texture's user list.
    binding->next = binding->prev = binding;
    binding->slot = &e->slot;

    e->slot.nameHash = PRIM_TEXTURE_SLOT_HASH;
    e->slot.bindingOffset = DATA_BINDING;
    // Points past the chunk header, so that sampler states written through the slot land directly
    // in the register program a draw copies.
    e->slot.samplerOffset = DATA_SAMPLER + 4;
    e->slot.givenStates = GIVEN_SAMPLER_STATES;
    e->slot.effect = &e->effect;

    // The effect is linked before Material_Init because the material is made from the finished
    // effect. The material gets e->data itself, so the defaults written above are its starting
    // values.
    const CODE_EFFECT_LAYOUT layout{PRIM_TECHNIQUE_HASH, PRIM_PASS_HASH, e->states, e->params, params, &e->slot, 1,
                                    DATA_ENABLE, DATA_INSTANCE, DATA_DYNAMIC, end, PRIM_DATA_BYTES};
    CodeEffect_Link(&e->effect, &e->technique, &e->pass, e->stage, &layout);

    Material_Init(&e->material, kMaterialHashes[kind], kMaterialHashes[kind], &e->effect, e->data, nullptr);
    // Each draw copies the pass data (sampler block included) into the list: the material is
    // configured again by the next caller before the list plays.
    e->material.flags &= ~MATFLAG_IN_PLACE;
}

// Gives the clip rows for screen drawing, with the translation in the fourth column. At a width of
// 800, x = 0 maps to -1.00125 and x = 800 to 0.99875, half a pixel left of the plain mapping; y is
// negated so that it runs downwards. The divisions rely on Prim_GetScreenSize never returning less
// than 1.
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
    // The mask keeps the index inside the 256-entry table, so a caller may pass a shifted word
    // without trimming it.
    byteValue &= 0xFF;
    return gammaCorrected ? Srgb().value[byteValue] : static_cast<float>(byteValue) / 255.0f;
}

void Prim_BuildMaterials(PRIM_MODULE* p) {
    for (int32_t k = 0; k < PRIM_MATERIAL_COUNT; ++k) {
        PRIM_EFFECT* e = &p->effects[k];
        // Has to come before the lookups below, since it clears the material the handles refer to.
        BuildEffect(e, k);
        PRIM_BINDING& b = p->bindings[k];
        MATERIAL* m = &e->material;
        b.material = m;
        b.texture = Material_FindTextureSlot(m, PRIM_TEXTURE_SLOT_HASH);
        b.pass = Material_FindPass(m, PRIM_TECHNIQUE_HASH, PRIM_PASS_HASH);
        b.diffuse = Material_FindParam(m, PRIM_DIFFUSE_HASH);
        // The rows and the vector exist only in the transformed kinds. The other kinds look them
        // up as well, but their handles are not used: SetTransform is called just for bindings of
        // the transformed kinds.
        b.rows[0] = Material_FindParam(m, PRIM_TEXTURE_ROW0_HASH);
        b.rows[1] = Material_FindParam(m, PRIM_TEXTURE_ROW1_HASH);
        b.rows[2] = Material_FindParam(m, PRIM_TEXTURE_ROW2_HASH);
        b.rows[3] = Material_FindParam(m, PRIM_TEXTURE_ROW3_HASH);
        b.vector = Material_FindParam(m, PRIM_TEXTURE_VECTOR_HASH);
        for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) b.states[i] = Pass_FindBindingByState(b.pass, kPrimRenderStates[i]);
        MaterialSlot_BindTexture(b.texture, nullptr);
    }
}

MATERIAL* Prim_GetMaterial(const PRIM_DESC* desc, int32_t skinnedCount) {
    if (Prim_Module()->initCount <= 0) return nullptr;  // no built-in materials before the start
    // Skinning takes precedence over the texture's kind, so a skinned draw gets the plain pixel
    // shader even with a cube or volume texture.
    int32_t kind = skinnedCount >= 1 ? PRIM_MATERIAL_SKINNED
                                     : KindForTexture(desc->texture, desc->flags, PRIM_MATERIAL_PLAIN,
                                                      PRIM_MATERIAL_CUBE, PRIM_MATERIAL_VOLUME);
    const PRIM_BINDING& b = Prim_Module()->bindings[kind];
    // There is one material for each kind, changed in place. The next request that picks the same
    // kind rewrites it, so a caller records its draw before asking again and does not keep the
    // pointer as a private copy.
    Configure(b, FromDesc(desc));
    return b.material;
}

MATERIAL* Prim_GetMaterialTransformed(const PRIM_DESC* desc, const float rows[4][4], const float vector[4]) {
    if (Prim_Module()->initCount <= 0) return nullptr;  // no built-in materials before the start
    // Chooses among the transformed kinds only, which are the ones whose bindings have rows and a
    // vector to set.
    int32_t kind = KindForTexture(desc->texture, desc->flags, PRIM_MATERIAL_PLAIN_XFORM, PRIM_MATERIAL_CUBE_XFORM,
                                  PRIM_MATERIAL_VOLUME_XFORM);
    const PRIM_BINDING& b = Prim_Module()->bindings[kind];
    SetTransform(b, rows, vector);
    Configure(b, FromDesc(desc));
    return b.material;
}

MATERIAL* Prim_GetLegacyMaterial(const LEGACY_MATERIAL* legacy, int32_t skinnedCount) {
    if (Prim_Module()->initCount <= 0) return nullptr;  // no built-in materials before the start
    // A legacy material's texture is not examined: the choice is between skinned and plain, never
    // cube or volume.
    const PRIM_BINDING& b = Prim_Module()->bindings[skinnedCount >= 1 ? PRIM_MATERIAL_SKINNED : PRIM_MATERIAL_PLAIN];
    Configure(b, FromLegacy(legacy));
    return b.material;
}

MATERIAL* Prim_GetLegacyMaterialTransformed(const LEGACY_MATERIAL* legacy, const float rows[4][4],
                                            const float vector[4]) {
    if (Prim_Module()->initCount <= 0) return nullptr;
    const PRIM_BINDING& b = Prim_Module()->bindings[PRIM_MATERIAL_PLAIN_XFORM];
    SetTransform(b, rows, vector);
    Configure(b, FromLegacy(legacy));
    return b.material;
}

void Prim_GetScreenSize(float* width, float* height) {
    const GFX_TARGET* target = Gfx_GetBackBuffer();
    float w = static_cast<float>(target->width);
    float h = static_cast<float>(target->height);
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    // Falls back to the device link's target size while the back buffer has no usable extent. The
    // final clamp to 1 covers the case where neither has one, as callers divide by these values.
    if ((w < 1 || h < 1) && link != nullptr) {
        w = static_cast<float>(link->targetWidth);
        h = static_cast<float>(link->targetHeight);
    }
    *width = w < 1 ? 1 : w;
    *height = h < 1 ? 1 : h;
}

PRIM_DESC Prim_OverlayDesc(TEXTURE_RECORD* texture) {
    // Zeroing gives the fields not set below their meaning: default list, no mip bias, no depth
    // writes and an alpha reference of 0.
    PRIM_DESC d{};
    d.texture = texture;
    d.flags = PRIM_DESC_VISIBLE | PRIM_DESC_WRITE_RGBA | (15u << PRIM_DESC_SAMPLER_WORD0_SHIFT);
    d.colour = 0xFFFFFFFFu;
    // Function 8 makes Configure leave the alpha test off, so faint pixels are blended instead of
    // being dropped.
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

void Prim_StampTexture(MATERIAL* m, FRAME_SLOT* context) {
    int32_t kind = Prim_GetMaterialKind(m);
    // A material that is not built in has kind -1 and no binding here, so nothing is stamped for
    // it.
    TEXTURE_RECORD* texture = kind >= 0 ? MaterialSlot_GetTexture(Prim_Module()->bindings[kind].texture) : nullptr;
    const CMDLIST_TEXTURE_OPS* ops = CmdList_GetTextureOps();
    if (texture != nullptr && ops != nullptr && ops->stamp != nullptr && context != nullptr) {
        ops->stamp(texture, context->frame);
    }
}

void Prim_RecordDrawState(COMMAND_LIST* list, MATERIAL* m, const MATRIX_FORMAT* matrices, PRIM_VIEW_ROWS* saved) {
    // A view applied since the list's last draw waits as pending state: it is loaded now, or the
    // draw would load it over the batch's rows.
    if (list->pendingCount > 0) CmdList_Sync(list, 1);
    // The rows are saved before the batch's own go in, together with which registers were valid.
    // Reading either after the write below would describe the batch rather than the view, and
    // Prim_RestoreViewRows would put back the wrong thing.
    saved->held = CmdList_GetVertexConstants(list, 0, saved->rows, 4);
    saved->valid = list->vertexConstValid[0] & 0xFu;
    // Clip rows = the current view's view-projection x world; the world matrix of a block is
    // stored column by column. The skinned material takes the world from its bone rows instead.
    // A list that never got a view (no views module) draws in screen pixels.
    float view[16];
    if (saved->held) {
        std::memcpy(view, saved->rows, sizeof(view));
    } else {
        DefaultView(view);
    }
    float clip[16];
    const float* world = matrices != nullptr && Prim_GetMaterialKind(m) != PRIM_MATERIAL_SKINNED ? matrices->data
                                                                                                : nullptr;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            float sum = 0;
            for (int32_t k = 0; k < 4; ++k) {
                // The index j * 4 + k picks row k of column j, as the world matrix is stored by
                // columns while the view is stored by rows. A translation in world[12] to
                // world[14] thus ends up in the fourth column of the clip rows. Without a world
                // matrix the identity is used and the view passes through.
                float w = world != nullptr ? world[j * 4 + k] : (k == j ? 1.0f : 0.0f);
                sum += view[i * 4 + k] * w;
            }
            clip[i * 4 + j] = sum;
        }
    }
    CmdList_SetVertexConstants(list, 0, clip, 4, 0);
    Prim_StampTexture(m, list->slot);
}

void Prim_RestoreViewRows(COMMAND_LIST* list, const PRIM_VIEW_ROWS* saved) {
    // A batch that went to the scratch area has no list, so there is nothing to restore.
    if (list == nullptr) return;
    if (saved->held) {
        CmdList_SetVertexConstants(list, 0, saved->rows, 4, 0);
        return;
    }
    // A list without a view keeps none: this batch's rows would pass for the next batch's view.
    for (uint32_t i = 0; i < 4; ++i) {
        // Only some of the four registers may have been valid. A mask of 0x5 puts registers 0 and
        // 2 back and marks 1 and 3 as not held, so the next batch finds no complete view and falls
        // back to screen pixels again.
        if (saved->valid & (1u << i)) {
            CmdList_SetVertexConstants(list, i, saved->rows + 4 * i, 1, 0);
        } else {
            list->vertexConstValid[0] &= ~(1u << i);
        }
    }
}

// Writes the header alone; the values belong directly after it at `at` + 4, and the caller fills
// them in. The caller also makes sure the data has room for both.
void CodeEffect_PutChunk(uint8_t* data, uint32_t at, uint32_t group, uint32_t first, uint32_t count) {
    const uint32_t h = Chunk_Header(group, first, count, false);
    std::memcpy(data + at, &h, 4);
}

void CodeEffect_PutRenderStates(uint8_t* data, uint32_t at, EFFECT_PARAM* bindings, const uint32_t* values,
                                EFFECT* effect) {
    for (uint32_t i = 0; i < PRIM_RENDER_STATES; ++i) {
        // Header and value take 4 bytes each. From byte 44 the first value lies at 48 and the last
        // at 128, so the next chunk can start at 132.
        const uint32_t chunk = at + 8 * i;
        CodeEffect_PutChunk(data, chunk, STATE_RENDER, kPrimRenderStates[i], 1);
        EFFECT_PARAM& b = bindings[i];
        // The template is copied first because it overwrites the entire binding; the offset,
        // register and owner set afterwards would otherwise be lost.
        b = *Param_Template(PARAMTPL_UINT);
        b.dataOffset = static_cast<uint16_t>(chunk + 4);
        b.reg = static_cast<uint16_t>(kPrimRenderStates[i]);
        b.effect = effect;
        std::memcpy(data + chunk + 4, &values[i], 4);
    }
}

// Sets only the fields named here, so the records should be cleared beforehand, as BuildEffect
// does. The layout is read during the call and may be a local, but the records and arrays it
// points to are kept by address and must live as long as the effect.
void CodeEffect_Link(EFFECT* effect, TECHNIQUE* technique, PASS* pass, SHADER_STAGE* stages,
                     const CODE_EFFECT_LAYOUT* l) {
    pass->nameHash = l->passHash;
    pass->bindingCount = PRIM_RENDER_STATES;
    pass->bindings = l->states;
    pass->dynamicOffset = static_cast<uint16_t>(l->dynamicOffset);
    // The size runs from the first chunk to the end of the last one used, not to the end of the
    // data block. Offsets and sizes are narrowed to 16 bits, so a pass's data has to stay below
    // 65536 bytes.
    pass->dynamicSize = static_cast<uint16_t>(l->dynamicEnd - l->dynamicOffset);
    pass->drawKind = PASSDRAW_CALLBACK;
    pass->instanceOffset = static_cast<uint16_t>(l->instanceOffset);
    pass->vertex = &stages[0];
    pass->pixel = &stages[1];
    pass->technique = technique;
    technique->nameHash = l->techniqueHash;
    technique->passBits = 1 << 1;
    technique->enableOffset = static_cast<uint16_t>(l->enableOffset);
    technique->passes = pass;
    technique->effect = effect;
    effect->paramCount = static_cast<uint16_t>(l->paramCount);
    effect->slotCount = static_cast<uint16_t>(l->slotCount);
    effect->techniqueCount = 1;
    effect->dataSize = l->dataSize;
    effect->state = EFFECT_BOUND;
    effect->params = l->params;
    effect->slots = l->slots;
    effect->techniques = technique;
    // The effect forms a ring of its own and is not part of any list of effects at this point.
    effect->next = effect->prev = effect;
}
