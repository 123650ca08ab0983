// Stored-effect writer.
#include <cstddef>
#include "tools/scene/effect_writer.h"

#include <algorithm>
#include <cstring>

#include "core/hash.h"
#include "gfx/cmdplay.h"
#include "gfx/material.h"
#include "host/gfx/gfx.h"

namespace {

// A reference is the distance from the field to its target, plus one, so a stored reference is
// distinct from the zero left in an absent one. A field at 24 that refers to 48 holds 25. A target
// before its field wraps around in 32 bits, which the reader's addition undoes.
void Ref(uint8_t* b, uint32_t field, uint32_t target)
{
    uint32_t v = target - field + 1;
    std::memcpy(b + field, &v, 4);
}
void Push(std::vector<uint8_t>* v, uint32_t word)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&word);
    v->insert(v->end(), p, p + 4);
}

// A built-in shader's code, or the tag of a shader the program registers under that name.
uint32_t ShaderCode(const char* name, uint32_t stage, std::vector<uint8_t>* out)
{
    // The vector's size is the capacity offered to both calls, and the result is the number of
    // bytes used. The vector is not shrunk, so callers must keep the length. A zero from the first
    // call selects the second.
    const uint32_t n = HostGfx_BuiltinShaderCode(name, out->data(), static_cast<uint32_t>(out->size()));
    return n != 0 ? n : HostGfx_MakeShaderCode(name, stage | 0x0300u, nullptr, 0, out->data(), static_cast<uint32_t>(out->size()));
}

// Where one pass's pieces go in the block, with the bytes to copy there. It bridges the layout
// loop, which runs before the block has its final size, and the fill loop, which needs the offsets
// to write references.
struct PASS_PLACE {
    uint32_t bindings, vertex, pixel, vcode, pcode, vbytes, pbytes, vlen, plen, program, programLen;
    std::vector<uint8_t> vs, ps, prog;
};

}  // namespace

// Works in two address spaces: offsets into the data block, stored as plain 16-bit numbers, and
// offsets into *block, stored as self-relative references. Each space is laid out completely
// before it is allocated and written, so records can refer forward. The data block must stay below
// 65536 bytes for its offsets and size to fit their fields.
EFFECT_WRITTEN Effect_Write(const EFFECT_DESC& desc, std::vector<uint8_t>* block, uint32_t header)
{
    EFFECT_WRITTEN out;
    const std::vector<EB_PARAM>& params = desc.params;
    const std::vector<EB_SLOT>& slots = desc.slots;
    const std::vector<EB_TECHNIQUE>& techniques = desc.techniques;

    // Data layout; offset 0 means absent, so the block starts one word in.
    uint32_t d = 4;
    // Returns the current offset and advances by n rounded up to a word: with d at 4, take(6)
    // returns 4 and leaves d at 12.
    auto take = [&](uint32_t n) {
        uint32_t at = d;
        d += (n + 3) & ~3u;
        return at;
    };
    // Data offsets found during layout: pValue and pLink run parallel to the parameters, sBind and
    // sSamp to the slots, tEnable to the techniques, and the pass vectors hold one entry a pass,
    // counted across all techniques.
    std::vector<uint32_t> pValue, pLink, sBind, sSamp, tEnable, passInst, passDyn, passDynSize;
    struct CONSTANT_CHUNK {
        uint32_t at, header;
    };
    // Chunk headers are collected here because the data block cannot be allocated until every
    // offset has been taken.
    std::vector<CONSTANT_CHUNK> constantChunks;
    std::vector<bool> constantPlaced(params.size(), false);
    for (const EB_PARAM& p : params) {
        // This is the parameter's own place. If a pass sets the parameter as a constant, the
        // offset is redirected into that pass's chunk further down.
        pValue.push_back(take(p.count * p.rows * p.columns * p.size));
        pLink.push_back(p.link ? take(sizeof(PARAM_LINK)) : 0);
    }
    // Gathered before the slots are laid out, so that a slot whose sampler block sits inside a
    // pass's dynamic data is not given a separate one as well. Indices outside the slot array are
    // ignored.
    std::vector<bool> inPass(slots.size(), false);
    for (const EB_TECHNIQUE& t : techniques)
        for (const EB_PASS& p : t.passes)
            for (const EB_SAMPLER_USE& u : p.samplers)
                if (u.slot >= 0 && static_cast<size_t>(u.slot) < slots.size()) inPass[u.slot] = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        sBind.push_back(take(sizeof(TEXTURE_BINDING)));
        sSamp.push_back(slots[i].sampler && !inPass[i] ? take(sizeof(SAMPLER_BLOCK)) : 0);
    }
    constexpr uint32_t kSamplerChunk = 4 + sizeof(SAMPLER_BLOCK);
    for (const EB_TECHNIQUE& t : techniques) {
        tEnable.push_back(take(4));
        for (const EB_PASS& p : t.passes) {
            passInst.push_back(take(sizeof(PASS_INSTANCE)));
            // Dynamic data is a run of chunks: 8 bytes a state (header and value), then the
            // sampler chunks, then the constants. The fill loops below recompute these positions,
            // so the order and sizes must match there.
            uint32_t size = static_cast<uint32_t>(p.states.size() * 8 + p.samplers.size() * kSamplerChunk);
            const uint32_t constantsAt = size;
            // Each row fills one register of four floats, whatever the column count: a parameter
            // of 3 rows takes 4 + 48 = 52 bytes. c.param must be a valid index.
            for (const EB_CONSTANT_USE& c : p.constants) size += 4 + 16 * params[static_cast<size_t>(c.param)].rows;
            passDynSize.push_back(size);
            // A pass with no dynamic data keeps offset 0, the mark for absent.
            passDyn.push_back(size == 0 ? 0 : take(size));
            for (size_t j = 0; j < p.samplers.size(); ++j) {
                const int32_t slot = p.samplers[j].slot;
                // The final 4 steps over the chunk header, so the slot points straight at the
                // sampler block that the pass plays.
                if (slot >= 0 && static_cast<size_t>(slot) < slots.size())
                    sSamp[slot] = passDyn.back() + static_cast<uint32_t>(p.states.size() * 8 + j * kSamplerChunk) + 4;
            }
            uint32_t chunk = passDyn.back() + constantsAt;
            for (const EB_CONSTANT_USE& c : p.constants) {
                const EB_PARAM& param = params[static_cast<size_t>(c.param)];
                constantChunks.push_back({chunk, Chunk_Header(STATE_PIXEL_FLOAT, c.reg, param.rows, false)});
                // The first pass that uses the parameter holds its value.
                if (!constantPlaced[static_cast<size_t>(c.param)]) pValue[static_cast<size_t>(c.param)] = chunk + 4;
                constantPlaced[static_cast<size_t>(c.param)] = true;
                chunk += 4 + 16 * param.rows;
            }
        }
    }
    // Allocated only now that d is final. Whatever is not written below stays zero.
    out.data.assign(d, 0);
    for (const CONSTANT_CHUNK& c : constantChunks) std::memcpy(out.data.data() + c.at, &c.header, 4);
    // A slot that names its texture: the binding keeps the name until the scene's load resolves it.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].texture != 0)
            std::memcpy(out.data.data() + sBind[i] + offsetof(TEXTURE_BINDING, nameHash), &slots[i].texture, 4);
    for (size_t i = 0; i < params.size(); ++i) {
        const std::vector<float>& v = params[i].initial;
        const size_t room = params[i].count * params[i].rows * params[i].columns * params[i].size;
        // The copy is cut to the parameter's room and a short list leaves zeros after it. With 16
        // bytes of room, six floats copy only the first four, and two floats fill 8 bytes.
        if (!v.empty()) std::memcpy(out.data.data() + pValue[i], v.data(), std::min(room, v.size() * sizeof(float)));
    }

    // Record layout after what the block holds already.
    uint32_t at = (static_cast<uint32_t>(block->size()) + 3) & ~3u;
    // From here to the resize only offsets are computed, apart from the shader code and fixed
    // programs gathered in each pass's place.
    const uint32_t paramsAt = at;
    at += static_cast<uint32_t>(params.size() * sizeof(EFFECT_PARAM));
    const uint32_t slotsAt = at;
    at += static_cast<uint32_t>(slots.size() * sizeof(TEXTURE_SLOT));
    const uint32_t techAt = at;
    at += static_cast<uint32_t>(techniques.size() * sizeof(TECHNIQUE));
    // A technique's PASS records lie side by side, so one reference and a count reach them all.
    std::vector<uint32_t> passArray;
    for (const EB_TECHNIQUE& t : techniques) {
        passArray.push_back(at);
        at += static_cast<uint32_t>(t.passes.size() * sizeof(PASS));
    }
    std::vector<PASS_PLACE> places;
    for (const EB_TECHNIQUE& t : techniques) {
        for (const EB_PASS& p : t.passes) {
            PASS_PLACE pl{};
            pl.bindings = at;
            at += static_cast<uint32_t>(p.states.size() * sizeof(EFFECT_PARAM));
            pl.vertex = at;
            // Stage and code records are reserved even when the pass has no such shader; the
            // reference to them is then left zero.
            at += sizeof(SHADER_STAGE);
            pl.pixel = at;
            at += sizeof(SHADER_STAGE);
            pl.vcode = at;
            at += sizeof(SHADER_CODE);
            pl.pcode = at;
            at += sizeof(SHADER_CODE);
            // Working room for ShaderCode. Only the returned length is laid out and copied.
            pl.vs.resize(512);
            pl.ps.resize(512);
            pl.vlen = p.vertexShader ? ShaderCode(p.vertexShader, HOSTGFX_SHADER_VERTEX, &pl.vs) : 0;
            pl.plen = p.pixelShader ? ShaderCode(p.pixelShader, HOSTGFX_SHADER_PIXEL, &pl.ps) : 0;
            pl.vbytes = at;
            at += (pl.vlen + 3) & ~3u;
            pl.pbytes = at;
            at += (pl.plen + 3) & ~3u;
            // These chunks have the same form as the dynamic ones but live in the block, so they
            // are not part of a material's data.
            for (const EB_STATE& s : p.fixedStates) {
                Push(&pl.prog, Chunk_Header(STATE_RENDER, s.id, 1, false));
                Push(&pl.prog, s.value);
            }
            // Needs either no entries or at least five. With two fixed states before it, the
            // program is 2 * 8 + 20 = 36 bytes.
            if (!p.pixelConstant.empty()) {
                Push(&pl.prog, Chunk_Header(STATE_PIXEL_FLOAT, p.pixelConstant[0], 1, false));
                for (int i = 1; i <= 4; ++i) Push(&pl.prog, p.pixelConstant[i]);
            }
            pl.program = at;
            pl.programLen = static_cast<uint32_t>(pl.prog.size());
            at += pl.programLen;
            places.push_back(std::move(pl));
        }
    }
    // Existing bytes, the header among them, are kept and the new ones are zero, which leaves
    // unset references absent. The pointer is taken after the resize because growing may move the
    // storage; the block must not grow again while it is in use.
    block->resize(at, 0);
    uint8_t* b = block->data();
    uint8_t* data = out.data.data();

    // Header.
    EFFECT* e = reinterpret_cast<EFFECT*>(b + header);
    e->reserved0[0] = desc.nameHash;
    e->paramCount = static_cast<uint16_t>(params.size());
    e->slotCount = static_cast<uint16_t>(slots.size());
    e->techniqueCount = static_cast<uint16_t>(techniques.size());
    e->dataSize = static_cast<uint16_t>(d);
    e->state = EFFECT_STORED;
    // With the header at 0 and the parameters at 48, this field holds 25. An empty array gets no
    // reference.
    if (!params.empty()) Ref(b, header + 24, paramsAt);
    if (!slots.empty()) Ref(b, header + 28, slotsAt);
    if (!techniques.empty()) Ref(b, header + 32, techAt);

    for (size_t i = 0; i < params.size(); ++i) {
        const EB_PARAM& s = params[i];
        uint32_t off = paramsAt + static_cast<uint32_t>(i * sizeof(EFFECT_PARAM));
        EFFECT_PARAM* p = reinterpret_cast<EFFECT_PARAM*>(b + off);
        p->nameHash = s.nameHash ? s.nameHash : Hash_Narrow(s.name);
        p->bindingHash = s.bindingHash;
        p->flags = static_cast<uint16_t>(s.type << PARAMFLAG_TYPE_SHIFT);
        // Bytes of one element: 16 for one row of four 4-byte columns. An array of `count`
        // elements takes that many strides.
        p->stride = static_cast<uint16_t>(s.rows * s.columns * s.size);
        p->dataOffset = static_cast<uint16_t>(pValue[i]);
        p->linkOffset = static_cast<uint16_t>(pLink[i]);
        p->scale = s.scale;
        p->format = s.size | (s.rows << PARAMFMT_ROWS_SHIFT) | (s.columns << PARAMFMT_COLUMNS_SHIFT) |
                    (s.count << PARAMFMT_COUNT_SHIFT) | (s.columnMajor ? uint32_t(PARAMFMT_COLUMN_MAJOR) : 0u);
        p->typeHash = Param_TypeNameHash(s.type, s.rows, s.scale, s.columns);
        // Byte offset of each component within a row: 0, 4, 8, 12 for 4-byte components.
        for (uint32_t c = 0; c < 4; ++c) p->component[c] = static_cast<uint8_t>(c * s.size);
        // Record positions are already fixed, so a parameter may chain to one that comes later. A
        // negative index means no chain.
        if (s.chainTo >= 0) Ref(b, off + 32, paramsAt + static_cast<uint32_t>(s.chainTo) * sizeof(EFFECT_PARAM));
        out.paramData.push_back(pValue[i]);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        uint32_t off = slotsAt + static_cast<uint32_t>(i * sizeof(TEXTURE_SLOT));
        TEXTURE_SLOT* s = reinterpret_cast<TEXTURE_SLOT*>(b + off);
        s->nameHash = slots[i].nameHash ? slots[i].nameHash : Hash_Narrow(slots[i].name);
        s->keyMask = slots[i].keyMask;
        s->bindingOffset = static_cast<uint16_t>(sBind[i]);
        s->samplerOffset = static_cast<uint16_t>(sSamp[i]);
        s->givenStates = slots[i].givenStates;
        if (slots[i].chainTo >= 0)
            Ref(b, off + 24, slotsAt + static_cast<uint32_t>(slots[i].chainTo) * sizeof(TEXTURE_SLOT));
    }
    // Counts passes across techniques in the order the layout loops used. With techniques of 2 and
    // 1 passes, the last pass is entry 2 of places, passInst, passDyn and passDynSize.
    size_t flat = 0;
    for (size_t t = 0; t < techniques.size(); ++t) {
        uint32_t toff = techAt + static_cast<uint32_t>(t * sizeof(TECHNIQUE));
        TECHNIQUE* tr = reinterpret_cast<TECHNIQUE*>(b + toff);
        tr->nameHash = techniques[t].nameHash ? techniques[t].nameHash : Hash_Narrow(techniques[t].name);
        // The count sits above the lowest bit, which stays clear: three passes give 6.
        tr->passBits = static_cast<uint16_t>(techniques[t].passes.size() << 1);
        tr->enableOffset = static_cast<uint16_t>(tEnable[t]);
        // The enable word is all ones or all zeros, and it lives in the data block.
        std::memset(data + tEnable[t], techniques[t].enabled ? 0xFF : 0, 4);
        if (!techniques[t].passes.empty()) Ref(b, toff + 12, passArray[t]);
        for (size_t k = 0; k < techniques[t].passes.size(); ++k, ++flat) {
            const EB_PASS& sp = techniques[t].passes[k];
            const PASS_PLACE& pl = places[flat];
            uint32_t poff = passArray[t] + static_cast<uint32_t>(k * sizeof(PASS));
            out.passOffsets.push_back(poff);
            PASS* p = reinterpret_cast<PASS*>(b + poff);
            p->nameHash = Hash_Narrow(sp.name);
            p->bindingCount = static_cast<uint16_t>(sp.states.size());
            p->dynamicSize = static_cast<uint16_t>(passDynSize[flat]);
            p->dynamicOffset = static_cast<uint16_t>(passDyn[flat]);
            p->programLength = static_cast<uint16_t>(pl.programLen);
            p->drawKind = sp.drawKind;
            p->instanceOffset = static_cast<uint16_t>(passInst[flat]);
            PASS_INSTANCE* in = reinterpret_cast<PASS_INSTANCE*>(data + passInst[flat]);
            in->mask = 0xFFFFFFFFu;
            in->primitiveCount = sp.primitiveCount;
            if (sp.vertexShader) Ref(b, poff + 32, pl.vertex);
            // Written whether or not the stage is referred to, since its record is reserved either
            // way.
            std::memcpy(b + pl.vertex + 8, &sp.vertexStageFlags, 4);
            if (sp.pixelShader) Ref(b, poff + 36, pl.pixel);
            if (!sp.states.empty()) Ref(b, poff + 40, pl.bindings);
            if (pl.programLen) Ref(b, poff + 44, pl.program);
            if (pl.programLen) std::memcpy(b + pl.program, pl.prog.data(), pl.prog.size());
            // Each state is described as a one-by-one unsigned parameter whose value is the second
            // word of its chunk. With the dynamic data at 40, the second state has its header at
            // 48 and its value at 52.
            for (size_t s = 0; s < sp.states.size(); ++s) {
                uint32_t boff = pl.bindings + static_cast<uint32_t>(s * sizeof(EFFECT_PARAM));
                EFFECT_PARAM* bind = reinterpret_cast<EFFECT_PARAM*>(b + boff);
                bind->nameHash = sp.states[s].id;
                bind->flags = PARAMTYPE_UINT << PARAMFLAG_TYPE_SHIFT;
                bind->stride = 4;
                bind->scale = 1.0f;
                bind->format = 4 | (1u << PARAMFMT_ROWS_SHIFT) | (1u << PARAMFMT_COLUMNS_SHIFT);
                bind->reg = static_cast<uint16_t>(sp.states[s].id);
                for (uint32_t c = 0; c < 4; ++c) bind->component[c] = static_cast<uint8_t>(c * 4);
                uint32_t chunk = passDyn[flat] + static_cast<uint32_t>(s * 8);
                bind->dataOffset = static_cast<uint16_t>(chunk + 4);
                uint32_t chunkHeader = Chunk_Header(STATE_RENDER, sp.states[s].id, 1, false);
                std::memcpy(data + chunk, &chunkHeader, 4);
                std::memcpy(data + chunk + 4, &sp.states[s].value, 4);
                out.stateData.push_back(chunk + 4);
            }
            for (size_t j = 0; j < sp.samplers.size(); ++j) {
                // Must equal the position used in the layout, where the slot's sampler offset was
                // set 4 bytes past it. Only the header is written; the sampler block stays zero.
                const uint32_t chunk = passDyn[flat] + static_cast<uint32_t>(sp.states.size() * 8 + j * kSamplerChunk);
                const uint32_t chunkHeader = Chunk_Header(STATE_PIXEL_SAMPLERS, sp.samplers[j].reg, 1, false);
                std::memcpy(data + chunk, &chunkHeader, 4);
            }
            // Parallel arrays for the two stages, vertex first. The index is also stored as the
            // code's kind.
            const uint32_t stages[2] = {pl.vertex, pl.pixel};
            const uint32_t codes[2] = {pl.vcode, pl.pcode};
            const uint32_t bytesAt[2] = {pl.vbytes, pl.pbytes};
            const uint32_t lengths[2] = {pl.vlen, pl.plen};
            const std::vector<uint8_t>* code[2] = {&pl.vs, &pl.ps};
            for (int s = 0; s < 2; ++s) {
                // A stage without code keeps a zero code reference and adds nothing to
                // codeOffsets, so that list cannot be indexed as two entries a pass.
                if (!lengths[s]) continue;
                Ref(b, stages[s] + 20, codes[s]);
                SHADER_CODE* c = reinterpret_cast<SHADER_CODE*>(b + codes[s]);
                c->kind = static_cast<uint8_t>(s);
                c->length = lengths[s];
                c->flags = SHADERCODE_RELEASED;  // stored: the code pointer is self-relative
                Ref(b, codes[s] + 16, bytesAt[s]);
                std::memcpy(b + bytesAt[s], code[s]->data(), lengths[s]);
                out.codeOffsets.push_back(codes[s]);
            }
        }
    }
    return out;
}
