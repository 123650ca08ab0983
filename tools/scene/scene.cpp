// Scene-block writer.
#include "tools/scene/scene.h"

#include <cmath>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gfx/texture.h"
#include "host/gfx/gfx.h"

namespace {

// Grows one block of the output and hands out offsets instead of pointers, because a later Take
// may reallocate the bytes. Callers reserve a record with Take, fill its fields with Put, W32, F32
// or W16, and link it to other records with Ref. Reserved bytes start as zero, so a field that is
// not written reads as zero, and a reference left at zero means "nothing there".
struct BLOB {
    std::vector<uint8_t> bytes;

    // Rounds the current end up to `align`, which must be a power of two for the mask to work, and
    // appends `size` zero bytes there. With 10 bytes present and an alignment of 4, (10 + 3) & ~3
    // gives offset 12, and bytes 10 and 11 become padding. A size of zero still adds the padding.
    uint32_t Take(uint32_t size, uint32_t align)
    {
        uint32_t at = (static_cast<uint32_t>(bytes.size()) + align - 1) & ~(align - 1);
        bytes.resize(at + size, 0);
        return at;
    }
    // Overwrites bytes that a Take has already reserved. It never grows the block, so the range at
    // + size must lie within it.
    void Put(uint32_t at, const void* data, uint32_t size) { std::memcpy(bytes.data() + at, data, size); }
    void W32(uint32_t at, uint32_t v) { Put(at, &v, 4); }
    void F32(uint32_t at, float v) { Put(at, &v, 4); }
    void W16(uint32_t at, uint16_t v) { Put(at, &v, 2); }
    // Self-relative: the field's own offset + value - 1 is the target.
    void Ref(uint32_t field, uint32_t target) { W32(field, target - field + 1); }
    // Appends the characters and returns their offset. The extra character reserved here stays
    // zero and serves as the terminator, so only the visible characters are copied.
    uint32_t Text(const std::u16string& s)
    {
        uint32_t at = Take(static_cast<uint32_t>(s.size() + 1) * 2, 2);
        Put(at, s.data(), static_cast<uint32_t>(s.size()) * 2);
        return at;
    }
    void TextRef(uint32_t field, const std::u16string& s, uint32_t hashField)
    {
        // An empty string leaves both the reference and the hash field as they were. In fresh
        // records that is zero; a record filled from caller data must have both fields cleared
        // first, as the legacy materials do.
        if (s.empty()) return;
        Ref(field, Text(s));
        W32(hashField, Hash_Wide(s.c_str()));
    }
    // Writes a 16-byte table head holding the count, then one 32-byte entry per property: the
    // 16-byte value, the type at +16 and the name hash at +20. The whole table is reserved before
    // any text is appended, so the entries stay contiguous and the texts land behind them.
    uint32_t Props(const std::vector<SCENE_PROPERTY>& props)
    {
        uint32_t at = Take(16 + 32 * static_cast<uint32_t>(props.size()), 4);
        W32(at, static_cast<uint32_t>(props.size()));
        for (size_t i = 0; i < props.size(); ++i) {
            uint32_t e = at + 16 + 32 * static_cast<uint32_t>(i);
            Put(e, props[i].value, 16);
            W32(e + 16, props[i].type);
            W32(e + 20, props[i].nameHash);
            // For a text property the first word of the value just copied is replaced by a
            // reference to the string, so this has to come after the Put of the value.
            if (props[i].type == 3) Ref(e, Text(props[i].text));
        }
        return at;
    }
    // The table's offset, 0 when there is none.
    uint32_t PropsRef(uint32_t field, const std::vector<SCENE_PROPERTY>& props)
    {
        // Without properties no table is written and the field stays zero. The returned 0 cannot
        // be mistaken for a table, because Scene_Write puts its header at offset 0.
        if (props.empty()) return 0;
        uint32_t at = Props(props);
        Ref(field, at);
        return at;
    }
};

const MATRIX4 IDENTITY{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Finds a mesh by exact name. When two meshes share a name the first one wins, and -1 means the
// scene has no such mesh.
int32_t Mesh_Index(const SCENE_DESC& d, const std::u16string& name)
{
    for (size_t i = 0; i < d.meshes.size(); ++i)
        if (d.meshes[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// The value of the property named `hash` in a table written by BLOB::Props, 0 when absent.
uint32_t Prop_Value(uint32_t table, const std::vector<SCENE_PROPERTY>& props, NAME_HASH hash)
{
    // The entry offset repeats the layout of Props: the third property (i = 2) of a table at 1000
    // has its value at 1000 + 16 + 64 = 1080. The first property with the hash decides, so a text
    // property found first yields 0 even if a later one has the same hash.
    for (size_t i = 0; i < props.size(); ++i)
        if (table && props[i].nameHash == hash)
            return props[i].type == 3 ? 0 : table + 16 + 32 * static_cast<uint32_t>(i);  // texts are not driven
    return 0;
}

// Keyed tracks as channels and controllers store them: 16-byte records, then times and
// coefficients.
void Tracks_Write(BLOB& b, uint32_t at, const std::vector<SCENE_TRACK>& tracks)
{
    // The caller must have reserved 4 bytes per constant track and 16 per keyed one, in this
    // order, because `at` walks through that space while the times and coefficients are appended
    // at the end of the block. A constant track is just its value, with no marker here; the reader
    // has to learn which tracks are constant from elsewhere, such as a channel's mask.
    for (const SCENE_TRACK& t : tracks) {
        if (t.constant) {
            b.F32(at, t.value);
            at += 4;
            continue;
        }
        // Stores the number of segments, not of keys: three times make two segments. A keyed track
        // therefore needs at least one time, or the subtraction wraps around.
        uint32_t n = static_cast<uint32_t>(t.times.size()) - 1;
        b.W16(at, static_cast<uint16_t>(n));
        b.W32(at + 4, t.looping ? 1 : 0);
        uint32_t times = b.Take(4 * static_cast<uint32_t>(t.times.size()), 4);
        b.Put(times, t.times.data(), 4 * static_cast<uint32_t>(t.times.size()));
        uint32_t k = b.Take(4 * static_cast<uint32_t>(t.coefficients.size()), 4);
        b.Put(k, t.coefficients.data(), 4 * static_cast<uint32_t>(t.coefficients.size()));
        // The references are written after both arrays have been taken, since only then are their
        // offsets known. Each is relative to its own field, so the same distance cannot be reused
        // for both.
        b.Ref(at + 8, times);
        b.Ref(at + 12, k);
        at += 16;
    }
}

}  // namespace

// Builds the 60 words (240 bytes) that Scene_Write copies into a legacy material record. Apart
// from word 9, only eight words are set, five apart from 23 to 58, each to 0x49000000; the rest
// are zero.
std::array<uint32_t, 60> Scene_LegacyDefaultWords()
{
    std::array<uint32_t, 60> w{};
    w[9] = 0xFFFFFFFFu;
    for (uint32_t k = 0; k < 8; ++k) w[23 + 5 * k] = (2u << 23) | (2u << 26) | (2u << 29);
    return w;
}

// Turns keys into one group of four coefficients per segment, the last two being the slope and the
// starting value. Times {0, 2} with values {1, 5} give the slope (5 - 1) / 2 = 2 and the group {0,
// 0, 2, 1}. Times must strictly increase, since equal neighbours divide by zero, and there must be
// at least as many values as times.
SCENE_TRACK Scene_LinearTrack(uint32_t component, const std::vector<float>& times, const std::vector<float>& values,
                              bool looping)
{
    SCENE_TRACK t;
    t.component = component;
    t.looping = looping;
    t.times = times;
    // Written as s + 1 < size rather than s < size - 1 so that an empty list gives no segments
    // instead of wrapping around.
    for (size_t s = 0; s + 1 < times.size(); ++s) {
        float slope = (values[s + 1] - values[s]) / (times[s + 1] - times[s]);
        t.coefficients.insert(t.coefficients.end(), {0.0f, 0.0f, slope, values[s]});
    }
    return t;
}

// Makes a track without times or coefficients. Channels store its value in place in 4 bytes, while
// controllers leave constant tracks out when they are written.
SCENE_TRACK Scene_ConstantTrack(uint32_t component, float value)
{
    SCENE_TRACK t;
    t.component = component;
    t.constant = true;
    t.value = value;
    return t;
}

namespace {

// Culling is off in the colour effect: one winding covers a quad, both shade each pixel twice
// (and blend a translucent one twice).
SCENE_MESH ColourCorners(const std::u16string& name, const std::vector<SCENE_COLOUR_CORNERS>& quads, uint16_t material)
{
    SCENE_MESH m;
    m.name = name;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, z = 0.0f;
    for (size_t i = 0; i < quads.size(); ++i) {
        const SCENE_COLOUR_CORNERS& q = quads[i];
        for (int32_t k = 0; k < 4; ++k) {
            // The box starts from the first corner rather than from zero, otherwise quads lying at
            // x = 100 to 200 would get a box stretched to the origin. With no quads the box stays
            // at zero.
            const bool first = i == 0 && k == 0;
            x0 = first ? q.x[k] : std::min(x0, q.x[k]);
            y0 = first ? q.y[k] : std::min(y0, q.y[k]);
            x1 = first ? q.x[k] : std::max(x1, q.x[k]);
            y1 = first ? q.y[k] : std::max(y1, q.y[k]);
        }
        if (i == 0) z = q.z;
    }
    // The radius is the full diagonal of the box, not half of it: a box of 3 by 4 gets 5, while
    // its corners lie 2.5 from the centre. Depth does not enter the radius, and the centre takes
    // its z from the first quad.
    m.radius = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    m.centre = VECTOR4{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z, 1.0f};
    // The vertices are laid out for a skinned shader, so the mesh needs at least one bone. This
    // single root carries the whole mesh, and a node that uses the mesh gets one bone matrix for
    // it.
    SCENE_BONE bone;
    bone.name = name + u"_root";
    m.bones.push_back(bone);
    // The last number of each element is its byte offset, 0, 12, 16 and 20, and has to match the
    // 24-byte vertex assembled below: position, one blend weight, four bone indices, colour.
    m.elements = {{USAGE_POSITION, 0, 2, 0, 0},
                  {Hash_Narrow("BLENDWEIGHT"), 0, 0, 0, 12},
                  {Hash_Narrow("BLENDINDICES"), 0, 5, 0, 16},
                  {USAGE_COLOR, 0, 4, 0, 20}};
    SCENE_STREAM stream;
    stream.stride = 24;
    for (const SCENE_COLOUR_CORNERS& q : quads) {
        // The vertices written so far give the index of this quad's first corner. Indices are kept
        // to 16 bits here, which holds for up to 16384 quads, or 65536 vertices.
        const uint16_t first = static_cast<uint16_t>(stream.data.size() / stream.stride);
        for (int32_t k = 0; k < 4; ++k) {
            // The fourth float is not a position component: it falls at offset 12, where the blend
            // weight is declared. Together with the zero bone indices it ties the vertex fully to
            // bone 0.
            const float v[4] = {q.x[k], q.y[k], q.z, 1.0f};
            const uint8_t* p = reinterpret_cast<const uint8_t*>(v);
            stream.data.insert(stream.data.end(), p, p + 16);
            const uint8_t bones[4] = {0, 0, 0, 0};
            stream.data.insert(stream.data.end(), bones, bones + 4);
            const uint8_t* c8 = reinterpret_cast<const uint8_t*>(&q.colour);
            stream.data.insert(stream.data.end(), c8, c8 + 4);
        }
        // The two triangles share the edge between corners 1 and 2, so the corners must come row
        // by row, not around the outline. The second quad starts at vertex 4 and gives 4, 6, 5 and
        // 5, 6, 7.
        for (uint16_t i : {0, 2, 1, 1, 2, 3}) m.indices.push_back(static_cast<uint16_t>(first + i));
    }
    m.streams.push_back(stream);
    // One subset covers all the quads, so they share a material and go out in one draw: three
    // quads make 18 indices, 6 triangles and 12 vertices.
    SCENE_SUBSET sub;
    sub.primitiveCount = static_cast<uint32_t>(m.indices.size() / 3);
    sub.vertexCount = static_cast<uint32_t>(4 * quads.size());
    sub.material = material;
    m.subsets.push_back(sub);
    return m;
}

SCENE_MESH ColourQuads(const std::u16string& name, const std::vector<SCENE_COLOUR_QUAD>& quads, uint16_t material)
{
    std::vector<SCENE_COLOUR_CORNERS> corners;
    // Lists the corners as (x0,y0), (x1,y0), (x0,y1), (x1,y1), the row-by-row order that the index
    // pattern in ColourCorners relies on.
    for (const SCENE_COLOUR_QUAD& q : quads) corners.push_back({{q.x0, q.x1, q.x0, q.x1}, {q.y0, q.y0, q.y1, q.y1}, q.colour, q.z});
    return ColourCorners(name, corners, material);
}

}  // namespace

SCENE_MESH Scene_ColourQuadsMesh(const std::u16string& name, const std::vector<SCENE_COLOUR_QUAD>& quads,
                                 uint16_t material)
{
    return ColourQuads(name, quads, material);
}

SCENE_MESH Scene_ColourCornersMesh(const std::u16string& name, const std::vector<SCENE_COLOUR_CORNERS>& quads,
                                   uint16_t material)
{
    return ColourCorners(name, quads, material);
}

SCENE_MESH Scene_ColourQuadMesh(const std::u16string& name, float x0, float y0, float x1, float y1, uint32_t colour,
                                uint16_t material, float z)
{
    return ColourQuads(name, {SCENE_COLOUR_QUAD{x0, y0, x1, y1, colour, z}}, material);
}

EFFECT_DESC Scene_ColourEffect(NAME_HASH name)
{
    EFFECT_DESC fx;
    fx.nameHash = name;
    EB_PASS pass{"Draw"};
    pass.drawKind = 8;  // the subset's own draw follows the pass
    pass.vertexShader = "vs.skinned";
    pass.pixelShader = "ps.colour";
    pass.fixedStates = {{8, 1}};  // no culling
    // The skinning palette where the skinned shader reads it, three rows a bone.
    pass.vertexStageFlags = (HOSTGFX_SKIN_FIRST_REGISTER << 14) | (HOSTGFX_SKIN_BONES << 22) | (3u << 29);
    fx.techniques = {{"Main", {pass}}};
    return fx;
}

EFFECT_DESC Scene_TintedColourEffect(NAME_HASH name, uint32_t colour)
{
    // Starts from the plain colour effect and changes its only pass, so culling, draw kind and
    // skinning palette stay the same for both. A change to the technique or pass list there
    // affects the [0] lookups below.
    EFFECT_DESC fx = Scene_ColourEffect(name);
    EB_PARAM tint{"DiffuseColour"};
    tint.nameHash = SCENE_TINT_PARAM;
    // Unpacks alpha-red-green-blue, with alpha in the top byte, into floats in red, green, blue,
    // alpha order. 0x80FF0000 becomes {1, 0, 0, 0.502}.
    tint.initial = {static_cast<float>(colour >> 16 & 0xFFu) / 255.0f, static_cast<float>(colour >> 8 & 0xFFu) / 255.0f,
                    static_cast<float>(colour & 0xFFu) / 255.0f, static_cast<float>(colour >> 24) / 255.0f};
    fx.params = {tint};
    EB_PASS& pass = fx.techniques[0].passes[0];
    pass.pixelShader = "ps.flat";
    pass.constants = {EB_CONSTANT_USE{0, 0}};
    return fx;
}

namespace {

// Fills one 100-byte controller record, already reserved and zeroed at F, for a font. The record
// comes first, then a table of character ranges, then for each range its glyph records, followed
// by the kerning lists of those glyphs.
void Font_Write(BLOB& b, uint32_t F, const SCENE_FONT& f)
{
    // The glyphs are sorted in a copy because the description is const and the ranges need
    // ascending characters. The first and last character stored below also depend on this order.
    std::vector<SCENE_FONT_GLYPH> glyphs = f.glyphs;
    std::sort(glyphs.begin(), glyphs.end(),
              [](const SCENE_FONT_GLYPH& a, const SCENE_FONT_GLYPH& c) { return a.character < c.character; });
    // Runs of consecutive characters become ranges.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // A run is a half-open pair of indices into the sorted glyphs. 'A', 'B', 'D' give {0, 2}
        // and {2, 3}, because 'D' is not 'B' + 1. A repeated character also fails the test and
        // opens a run of its own.
        if (runs.empty() || glyphs[i].character != glyphs[runs.back().second - 1].character + 1)
            runs.push_back({i, i + 1});
        else
            runs.back().second = i + 1;
    }
    b.W32(F + 4, static_cast<uint32_t>(runs.size()));
    b.F32(F + 20, f.scale);
    b.W32(F + 24, f.smallPage);
    b.W32(F + 28, f.largePage);
    b.W32(F + 32, static_cast<uint32_t>(f.smallMaterial));
    b.W32(F + 36, static_cast<uint32_t>(f.largeMaterial));
    b.W32(F + 40, f.glyphMesh);
    b.W32(F + 64, static_cast<uint32_t>(f.pixelSnap));
    b.W32(F + 68, static_cast<uint32_t>(f.flat));
    b.W16(F + 72, glyphs.empty() ? 0 : glyphs.front().character);
    b.W16(F + 74, glyphs.empty() ? 0 : glyphs.back().character);
    for (int m = 0; m < 6; ++m) b.F32(F + 76 + 4 * m, f.metrics[m]);
    // Without glyphs the range count is 0 and the reference at F + 8 stays zero.
    if (runs.empty()) return;
    const uint32_t ranges = b.Take(8 * static_cast<uint32_t>(runs.size()), 4);
    b.Ref(F + 8, ranges);
    for (size_t r = 0; r < runs.size(); ++r) {
        const uint32_t R = ranges + 8 * static_cast<uint32_t>(r);
        const uint32_t n = static_cast<uint32_t>(runs[r].second - runs[r].first);
        // The glyph records of a run are taken in one piece, so a character's record is found as
        // its distance from the range's first character. Kerning lists must not be taken before
        // this, or they would come between the records.
        const uint32_t G0 = b.Take(16 * n, 4);
        b.Ref(R, G0);
        b.W16(R + 4, glyphs[runs[r].first].character);
        b.W16(R + 6, glyphs[runs[r].second - 1].character);
        for (uint32_t g = 0; g < n; ++g) {
            const SCENE_FONT_GLYPH& x = glyphs[runs[r].first + g];
            const uint32_t G = G0 + 16 * g;
            b.W32(G, static_cast<uint32_t>(x.smallPart));
            b.W32(G + 4, static_cast<uint32_t>(x.largePart));
            b.F32(G + 12, x.advance);
            if (x.kerning.empty()) continue;
            // The run ends at an entry of another first character.
            const uint32_t K = b.Take(8 * static_cast<uint32_t>(x.kerning.size() + 1), 4);
            // The reference is set only for glyphs that have kerning; the others keep zero at G +
            // 8. In the entries the glyph's own character is repeated at +4 and the following one
            // is at +6.
            b.Ref(G + 8, K);
            for (size_t k = 0; k < x.kerning.size(); ++k) {
                const uint32_t E = K + 8 * static_cast<uint32_t>(k);
                b.F32(E, x.kerning[k].second);
                b.W16(E + 4, x.character);
                b.W16(E + 6, x.kerning[k].first);
            }
            // The closing entry must differ from the glyph's character: the list for 'A' (65) ends
            // with 66. The cast wraps 0xFFFF to 0, which still differs.
            b.W16(K + 8 * static_cast<uint32_t>(x.kerning.size()) + 4, static_cast<uint16_t>(x.character + 1));
        }
    }
}

}  // namespace

// Lays out a scene in two blocks: records, names and small data in `b`, and bulk data meant for
// the graphics block in `g`. The header and main tables are reserved first, so records can refer
// to each other before they are filled. Channels come after nodes, cameras, lights, fields and
// materials, because they point at bone matrices and property tables whose offsets are known only
// once those are written. `main` is required; `graphics` and `layout` may be null.
void Scene_Write(const SCENE_DESC& d, std::vector<uint8_t>* main, std::vector<uint8_t>* graphics, SCENE_LAYOUT* layout)
{
    BLOB b, g;
    SCENE_LAYOUT L;
    // Being the first thing taken, the header sits at offset 0. That lets 0 stand for "absent" in
    // the layout and in the target search, since no table or value can start there.
    const uint32_t H = b.Take(152, 16);
    uint32_t nChannels = static_cast<uint32_t>(d.channels.size()), nNodes = static_cast<uint32_t>(d.nodes.size()),
             nMeshes = static_cast<uint32_t>(d.meshes.size());
    L.channels = nChannels ? b.Take(28 * nChannels, 4) : 0;
    const uint32_t nEffects = static_cast<uint32_t>(d.effects.size()), nMaterials = static_cast<uint32_t>(d.materials.size());
    // The two kinds of material exclude each other: if the scene has any current material, its
    // legacy ones are not written. They share the count at H + 0x30, and the reference that is
    // set, 0x38 or 0x34, tells which kind it counts.
    const uint32_t nLegacy = nMaterials ? 0 : static_cast<uint32_t>(d.legacyMaterials.size());
    // Fonts and material controllers share one table of 100-byte records and one count. A scene
    // with a font writes its fonts there and leaves its controllers out.
    const uint32_t nFields = static_cast<uint32_t>(d.textFields.size()), nControllers = static_cast<uint32_t>(d.fonts.empty() ? d.controllers.size() : d.fonts.size());
    uint32_t effects = L.effects = nEffects ? b.Take(48 * nEffects, 16) : 0;
    uint32_t materials = L.materials = nMaterials ? b.Take(40 * nMaterials, 16) : 0;
    L.legacyMaterials = nLegacy ? b.Take(240 * nLegacy, 16) : 0;
    L.textFields = nFields ? b.Take(144 * nFields, 16) : 0;
    L.controllers = nControllers ? b.Take(100 * nControllers, 4) : 0;
    L.nodes = nNodes ? b.Take(144 * nNodes, 16) : 0;
    L.meshes = nMeshes ? b.Take(224 * nMeshes, 16) : 0;
    const uint32_t nTextures = static_cast<uint32_t>(d.textures.size());
    L.textures = nTextures ? b.Take(sizeof(TEXTURE_RECORD) * nTextures, 16) : 0;
    L.cameras = d.cameras.empty() ? 0 : b.Take(112 * static_cast<uint32_t>(d.cameras.size()), 16);
    L.lights = d.lights.empty() ? 0 : b.Take(112 * static_cast<uint32_t>(d.lights.size()), 16);

    // Header.
    b.TextRef(H + 0x00, d.name, H + 0x04);
    b.F32(H + 0x08, d.startTime);
    b.F32(H + 0x0C, d.startTime);
    b.F32(H + 0x10, d.endTime);
    b.W32(H + 0x14, d.flags | (nControllers ? 0x40000000u : 0u));
    b.W32(H + 0x18, nChannels);
    if (nChannels) b.Ref(H + 0x1C, L.channels);
    b.W32(H + 0x28, static_cast<uint32_t>(d.effects.size()));
    if (effects) b.Ref(H + 0x2C, effects);
    b.W32(H + 0x30, nMaterials ? nMaterials : nLegacy);
    if (materials) b.Ref(H + 0x38, materials);
    if (nLegacy) b.Ref(H + 0x34, L.legacyMaterials);
    b.W32(H + 0x4C, nFields);
    if (nFields) b.Ref(H + 0x50, L.textFields);
    b.W32(H + 0x88, nControllers);
    if (nControllers) b.Ref(H + 0x8C, L.controllers);
    b.W32(H + 0x3C, nNodes);
    if (nNodes) b.Ref(H + 0x40, L.nodes);
    b.W32(H + 0x44, nMeshes);
    if (nMeshes) b.Ref(H + 0x48, L.meshes);
    b.W32(H + 0x5C, static_cast<uint32_t>(d.cameras.size()));
    if (L.cameras) b.Ref(H + 0x60, L.cameras);
    b.W32(H + 0x64, static_cast<uint32_t>(d.lights.size()));
    if (L.lights) b.Ref(H + 0x68, L.lights);
    b.PropsRef(H + 0x58, d.properties);
    b.W32(H + 0x20, nTextures);
    if (nTextures) b.Ref(H + 0x24, L.textures);
    for (uint32_t i = 0; i < nTextures; ++i) {
        // Stored form: flags say 2-D, the level count and unbound; the pixel word is an offset
        // into the graphics block, plus one.
        const SCENE_TEXTURE& t = d.textures[i];
        const uint32_t T = L.textures + sizeof(TEXTURE_RECORD) * i;
        b.W32(T + offsetof(TEXTURE_RECORD, nameHash), t.nameHash);
        b.W32(T + offsetof(TEXTURE_RECORD, format), t.format);
        b.W32(T + offsetof(TEXTURE_RECORD, element) + offsetof(ELEMENT_FORMAT, code), t.format);
        b.W32(T + offsetof(TEXTURE_RECORD, lastUse), 0x00010002u);  // as unbinding leaves it
        b.W32(T + offsetof(TEXTURE_RECORD, flags), TEXTURE_KIND_2D | t.levels << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND);
        b.W16(T + offsetof(TEXTURE_RECORD, width), t.width);
        b.W16(T + offsetof(TEXTURE_RECORD, height), t.height);
        b.bytes[T + offsetof(TEXTURE_RECORD, depth)] = 1;
        for (uint32_t k = 0; k < t.sampler.size(); ++k)
            if (t.sampler[k] != 0) b.W32(T + offsetof(TEXTURE_RECORD, sampler) + 4 * k, t.sampler[k]);
        // Each texture starts on a 16-byte boundary of the graphics block. The stored word is one
        // higher than the offset, so the first texture, at offset 0, stores 1; the layout keeps
        // the plain offset.
        const uint32_t at = g.Take(static_cast<uint32_t>(t.pixels.size()), 16);
        if (!t.pixels.empty()) g.Put(at, t.pixels.data(), static_cast<uint32_t>(t.pixels.size()));
        b.W32(T + offsetof(TEXTURE_RECORD, pixels), at + 1);
        L.texturePixels.push_back(at);
    }

    // Effects, then the MATERIALs with their data blocks.
    for (uint32_t i = 0; i < nEffects; ++i) L.effectParts.push_back(Effect_Write(d.effects[i], &b.bytes, effects + 48 * i));
    // Remembers where each material's property table went, 0 for none, so that channels driving a
    // property can find its value later. Nodes, cameras, lights and text fields have similar
    // lists.
    std::vector<uint32_t> materialProps(nMaterials, 0);
    for (uint32_t i = 0; i < nMaterials; ++i) {
        const SCENE_MATERIAL& x = d.materials[i];
        uint32_t M = materials + 40 * i;
        // An effect index outside the scene's list counts as no effect. Such a material can still
        // name one through effectHash, which takes precedence over the hash of a listed effect.
        int32_t e = x.effect >= 0 && static_cast<uint32_t>(x.effect) < nEffects ? x.effect : -1;
        b.W32(M + 0, x.nameHash);
        b.W32(M + 8, x.effectHash ? x.effectHash : e >= 0 ? d.effects[e].nameHash : 0u);
        b.W32(M + 12, x.flags);
        b.W32(M + 20, x.layerMask);
        uint32_t data = 0;
        if (e >= 0) {
            b.Ref(M + 28, effects + 48 * static_cast<uint32_t>(e));
            const std::vector<uint8_t>& initial = L.effectParts[e].data;
            // Each material gets its own copy of the effect's initial data, even when several use
            // the same effect, so the values of one can change without the others.
            data = b.Take(static_cast<uint32_t>(initial.size()), 16);
            b.Put(data, initial.data(), static_cast<uint32_t>(initial.size()));
            b.Ref(M + 32, data);
        }
        // Also pushed when there is no effect, as 0, to keep the list in step with the material
        // index.
        L.materialData.push_back(data);
        materialProps[i] = b.PropsRef(M + 36, x.properties);
    }

    // Legacy materials.
    for (uint32_t i = 0; i < nLegacy; ++i) {
        const SCENE_LEGACY_MATERIAL& x = d.legacyMaterials[i];
        uint32_t R = L.legacyMaterials + 240 * i;
        b.Put(R, x.words.data(), 240);
        // The caller's 240 bytes may hold anything in these two words, and TextRef writes nothing
        // for an empty name, so they are cleared first.
        b.W32(R + 16, 0);
        b.W32(R + 20, 0);
        b.TextRef(R + 16, x.name, R + 20);
        // Bit 1 of word 16 says how the link at R + 48 is to be read: as the hash of the next
        // material's name when set, as a self-relative reference when clear. The bit is forced to
        // match byName whatever the caller's words hold. A `next` outside the list leaves the link
        // at zero.
        uint32_t flags = x.byName ? (x.words[16] | 2u) : (x.words[16] & ~2u);
        b.W32(R + 64, flags);
        b.W32(R + 48, 0);
        if (x.next >= 0 && static_cast<uint32_t>(x.next) < nLegacy) {
            if (x.byName)
                b.W32(R + 48, Hash_Wide(d.legacyMaterials[x.next].name.c_str()));
            else
                b.Ref(R + 48, L.legacyMaterials + 240 * static_cast<uint32_t>(x.next));
        }
    }

    // Text fields and material controllers.
    std::vector<uint32_t> fieldProps(nFields, 0);
    for (uint32_t i = 0; i < nFields; ++i) {
        const SCENE_TEXT_FIELD_DESC& x = d.textFields[i];
        uint32_t T = L.textFields + 144 * i;
        b.Put(T, &x.matrix, 64);
        b.TextRef(T + 64, x.name, T + 68);
        fieldProps[i] = b.PropsRef(T + 80, x.properties);
        // Text is called directly rather than through TextRef, so an empty text still gets a
        // terminator and a valid reference.
        b.Ref(T + 128, b.Text(x.text));
    }
    for (uint32_t i = 0; i < nControllers && !d.fonts.empty(); ++i) Font_Write(b, L.controllers + 100 * i, d.fonts[i]);
    for (uint32_t i = 0; i < nControllers && d.fonts.empty(); ++i) {
        const SCENE_CONTROLLER& x = d.controllers[i];
        uint32_t C = L.controllers + 100 * i;
        b.TextRef(C + 0, x.name, C + 4);
        uint32_t keyed = 0;
        // Only keyed tracks are counted and written, because the record has no mask to tell
        // constant ones apart. Two keyed tracks and one constant give a count of 2 and 32 bytes.
        for (const SCENE_TRACK& t : x.tracks) keyed += t.constant ? 0 : 1;
        b.W32(C + 12, keyed);
        if (keyed) {
            std::vector<SCENE_TRACK> tracks;
            for (const SCENE_TRACK& t : x.tracks)
                if (!t.constant) tracks.push_back(t);
            uint32_t at = b.Take(16 * keyed, 4);
            b.Ref(C + 16, at);
            Tracks_Write(b, at, tracks);
        }
        b.W32(C + 32, x.material);
        b.W32(C + 36, x.secondMaterial);
        b.Put(C + 64, x.value, 16);
    }

    // Meshes.
    for (uint32_t mi = 0; mi < nMeshes; ++mi) {
        const SCENE_MESH& m = d.meshes[mi];
        uint32_t S = L.meshes + 224 * mi;
        b.TextRef(S + 0, m.name, S + 4);
        b.F32(S + 16, m.radius);
        b.W32(S + 20, m.flags);
        b.Put(S + 48, &m.centre, 16);
        b.W32(S + 88, 1);  // material indices are in their current place
        uint32_t nb = static_cast<uint32_t>(m.bones.size());
        b.W32(S + 96, nb);
        if (nb) {
            uint32_t bones = b.Take(48 * nb, 16);
            b.Ref(S + 100, bones);
            for (uint32_t i = 0; i < nb; ++i) {
                uint32_t B = bones + 48 * i;
                b.Put(B, &m.bones[i].bindPosition, 16);
                b.Put(B + 16, m.bones[i].offset, 12);
                b.TextRef(B + 32, m.bones[i].name, B + 36);
                // A root's negative parent is stored in 16 bits, so -1 becomes 0xFFFF.
                b.W16(B + 40, static_cast<uint16_t>(m.bones[i].parent));
            }
        }
        uint32_t nBlend = static_cast<uint32_t>(m.blends.size());
        b.W32(S + 40, nBlend);
        if (nBlend) {
            uint32_t blends = b.Take(8 * nBlend, 4);
            b.Ref(S + 44, blends);
            for (uint32_t i = 0; i < nBlend; ++i) {
                uint32_t n = static_cast<uint32_t>(m.blends[i].pairs.size());
                // The outer table holds a count and a reference per blend and was taken whole
                // beforehand, so the pair lists of varying length can follow it one after another.
                uint32_t pairs = b.Take(8 * n, 4);
                b.W32(blends + 8 * i, n);
                b.Ref(blends + 8 * i + 4, pairs);
                for (uint32_t k = 0; k < n; ++k) {
                    b.W32(pairs + 8 * k, m.blends[i].pairs[k].first);
                    b.F32(pairs + 8 * k + 4, m.blends[i].pairs[k].second);
                }
            }
        }
        uint32_t nMorph = static_cast<uint32_t>(m.morphTargets.size());
        b.W32(S + 104, nMorph);
        if (nMorph) {
            uint32_t targets = b.Take(16 * nMorph, 4);
            b.Ref(S + 108, targets);
            for (uint32_t i = 0; i < nMorph; ++i) {
                const SCENE_MORPH_TARGET& t = m.morphTargets[i];
                uint32_t T = targets + 16 * i;
                b.TextRef(T, t.name, T + 4);
                b.W32(T + 8, static_cast<uint32_t>(t.runs.size()));
                if (t.runs.empty()) continue;
                uint32_t stride = m.streams.empty() ? 0 : m.streams[0].stride;
                uint32_t first = 0;
                for (size_t r = 0; r < t.runs.size(); ++r) {
                    // The runs of one target must lie back to back, since only the first is
                    // referenced and the next is found from the vertex count and stride. So only
                    // the first is aligned, and nothing else may be taken inside this loop. With a
                    // stride of 24, 48 bytes of deltas make a run of 52 bytes and a count of 2.
                    uint32_t at = b.Take(4 + static_cast<uint32_t>(t.runs[r].deltas.size()), r == 0 ? 4 : 1);
                    if (r == 0) first = at;
                    b.W16(at, static_cast<uint16_t>(stride ? t.runs[r].deltas.size() / stride : 0));
                    b.W16(at + 2, t.runs[r].firstVertex);
                    b.Put(at + 4, t.runs[r].deltas.data(), static_cast<uint32_t>(t.runs[r].deltas.size()));
                }
                b.Ref(T + 12, first);
            }
        }
        uint32_t nSub = static_cast<uint32_t>(m.subsets.size());
        b.W32(S + 124, nSub);
        if (nSub) {
            uint32_t subsets = b.Take(48 * nSub, 16);
            b.Ref(S + 128, subsets);
            for (uint32_t i = 0; i < nSub; ++i) {
                const SCENE_SUBSET& x = m.subsets[i];
                uint32_t U = subsets + 48 * i;
                b.W32(U + 0, x.type);
                b.W32(U + 4, x.startIndex);
                b.W32(U + 12, x.primitiveCount);
                b.W32(U + 16, static_cast<uint32_t>(x.baseVertex));
                b.W32(U + 20, x.minIndex);
                b.W32(U + 24, x.vertexCount);
                b.W16(U + 34, x.material);
                if (!x.boneRemap.empty()) {
                    const uint32_t n = static_cast<uint32_t>(x.boneRemap.size());
                    // The remap is a small table of 16-bit values: first slot, count, then one
                    // bone index per slot. Without a remap the reference at U + 28 stays zero.
                    const uint32_t remap = b.Take(4 + 2 * n, 4);
                    b.W16(remap, 0);  // first slot 0
                    b.W16(remap + 2, static_cast<uint16_t>(n));
                    for (uint32_t k = 0; k < n; ++k) b.W16(remap + 4 + 2 * k, static_cast<uint16_t>(x.boneRemap[k]));
                    b.Ref(U + 28, remap);
                }
            }
            // Remapped draws: one extra record marks the palette as sent slot by slot.
            for (const SCENE_SUBSET& x : m.subsets) {
                if (x.boneRemap.empty()) continue;
                b.W32(S + 116, 1);
                b.Ref(S + 120, b.Take(8, 4));
                // One record serves the whole mesh, so the search stops at the first remapped
                // subset.
                break;
            }
        }
        uint32_t nStreams = static_cast<uint32_t>(m.streams.size());
        b.W32(S + 132, m.groupCount);
        if (m.groupCount) {
            uint32_t groups = b.Take(20 * m.groupCount, 4);
            b.Ref(S + 136, groups);
            for (uint32_t gi = 0; gi < m.groupCount; ++gi) {
                uint32_t G = groups + 20 * gi;
                // Every vertex group gets a zeroed table with one word per morph target; it is
                // left out when the mesh has none.
                if (nMorph) b.Ref(G + 4, b.Take(4 * nMorph, 4));
                b.W32(G + 12, nStreams);
                if (!nStreams) continue;
                uint32_t streams = b.Take(72 * nStreams, 8);
                // Only the first group's stream table is recorded. A mesh without groups or
                // streams adds nothing, so positions in this list match mesh indices only when
                // each earlier mesh has both.
                if (gi == 0) L.streams.push_back(streams);
                b.Ref(G + 16, streams);
                for (uint32_t k = 0; k < nStreams; ++k) {
                    const SCENE_STREAM& st = m.streams[k];
                    uint32_t X = streams + 72 * k;
                    uint32_t size = static_cast<uint32_t>(st.data.size());
                    b.W32(X + 8, st.stride);
                    b.W32(X + 12, size);
                    // The two placements store different things at X + 16: a plain offset into the
                    // graphics block, marked by 0x4 in the first word, or a self-relative
                    // reference within the main block. The stream data is written again for each
                    // group.
                    if (st.inGraphicsBlock) {
                        uint32_t at = g.Take(size, 16);
                        g.Put(at, st.data.data(), size);
                        b.W32(X + 0, 0x4);
                        b.W32(X + 16, at);
                    } else {
                        uint32_t at = b.Take(size, 16);
                        b.Put(at, st.data.data(), size);
                        b.Ref(X + 16, at);
                    }
                }
            }
        }
        uint32_t nEl = static_cast<uint32_t>(m.elements.size());
        b.W32(S + 152, nEl);
        if (nEl) {
            uint32_t elements = b.Take(64 * nEl, 16);
            b.Ref(S + 156, elements);
            for (uint32_t i = 0; i < nEl; ++i) {
                const SCENE_ELEMENT& e = m.elements[i];
                uint32_t E = elements + 64 * i;
                b.W32(E + 4, e.usageHash);
                // The byte offset has bits 7 to 15 and the stream bits 16 to 23, so an offset must
                // stay below 512 to keep out of the stream number. Offset 12 in stream 0 with
                // usage index 0 gives 1 | 12 << 7 = 0x601.
                b.W32(E + 8, 1u /* a vertex declaration type */ | (e.offset << 7) | (e.stream << 16) | (e.usageIndex << 24));
                b.W32(E + 12, e.type);
                float one[4] = {1, 1, 1, 1};
                b.Put(E + 32, one, 16);
                b.Put(E + 48, one, 16);
            }
        }
        uint32_t nIdx = static_cast<uint32_t>(m.indices.size());
        b.W32(S + 212, nIdx);
        if (nIdx) {
            // Six indices of 16 bits take 6 * 16 / 8 = 12 bytes. Any width other than 32 goes
            // through the 16-bit branch below, so 16 and 32 are the widths to use.
            uint32_t bytes = nIdx * m.indexBits / 8;
            std::vector<uint8_t> raw(bytes);
            for (uint32_t i = 0; i < nIdx; ++i) {
                if (m.indexBits == 32)
                    std::memcpy(&raw[4 * i], &m.indices[i], 4);
                else {
                    uint16_t v = static_cast<uint16_t>(m.indices[i]);
                    std::memcpy(&raw[2 * i], &v, 2);
                }
            }
            // The upper half holds the index width and bit 0 the placement. As with the streams,
            // that bit decides whether S + 216 is a plain graphics offset or a self-relative
            // reference.
            b.W32(S + 208, (m.indexBits << 16) | (m.indicesInGraphicsBlock ? 1u : 0u));
            if (m.indicesInGraphicsBlock) {
                uint32_t at = g.Take(bytes, 16);
                g.Put(at, raw.data(), bytes);
                b.W32(S + 216, at);
            } else {
                uint32_t at = b.Take(bytes, 4);
                b.Put(at, raw.data(), bytes);
                b.Ref(S + 216, at);
            }
        }
    }

    // Nodes, with their bone matrices at the unanimated pose.
    std::vector<uint32_t> nodeProps, cameraProps[2];
    for (uint32_t ni = 0; ni < nNodes; ++ni) {
        const SCENE_NODE_DESC& n = d.nodes[ni];
        uint32_t N = L.nodes + 144 * ni;
        b.Put(N, &n.local, 64);
        b.TextRef(N + 64, n.name, N + 68);
        // An explicit hash replaces the one TextRef derived from the name, so it has to be written
        // afterwards.
        if (n.nameHash != 0) b.W32(N + 68, n.nameHash);
        nodeProps.push_back(b.PropsRef(N + 80, n.properties));
        b.W32(N + 108, n.flags);
        b.F32(N + 112, n.radiusScale);
        if (materials) b.Ref(N + 124, materials);
        if (L.legacyMaterials) b.Ref(N + 120, L.legacyMaterials);
        uint32_t matrices = 0;
        int32_t mi = n.meshName.empty() ? -1 : Mesh_Index(d, n.meshName);
        // The mesh name and its hash are written even when the scene has no mesh of that name;
        // only the direct reference at N + 104 and the bone matrices depend on finding it here.
        if (!n.meshName.empty()) b.TextRef(N + 96, n.meshName, N + 100);
        if (mi >= 0) {
            const SCENE_MESH& m = d.meshes[mi];
            b.Ref(N + 104, L.meshes + 224 * static_cast<uint32_t>(mi));
            uint32_t nb = static_cast<uint32_t>(m.bones.size());
            if (nb) {
                matrices = b.Take(64 * nb, 16);
                b.Ref(N + 116, matrices);
                // Holds the finished matrices so that a child can build on its parent. Bones must
                // therefore be listed with parents before children, as a later parent would not be
                // computed yet.
                std::vector<MATRIX4> world(nb);
                for (uint32_t i = 0; i < nb; ++i) {
                    alignas(16) MATRIX4 local = IDENTITY;
                    local.m[3][0] = m.bones[i].offset[0];
                    local.m[3][1] = m.bones[i].offset[1];
                    local.m[3][2] = m.bones[i].offset[2];
                    // Root bones start from the node's own matrix, so the results already include
                    // the node's placement. With pure translations, a node at x = 10, a root
                    // offset of 1 and a child offset of 2 give 11 and 13.
                    alignas(16) MATRIX4 parent = m.bones[i].parent < 0 ? n.local : world[m.bones[i].parent];
                    Math_MatMultiply(&local, &local, &parent);
                    world[i] = local;
                    b.Put(matrices + 64 * i, &world[i], 64);
                }
            }
            if (n.morphWeights && !m.morphTargets.empty())
                b.Ref(N + 128, b.Take(4 * static_cast<uint32_t>(m.morphTargets.size()), 4));
        }
        // Pushed for every node, as 0 when it has no bones, because the channel search looks
        // matrices up by node index.
        L.boneMatrices.push_back(matrices);
    }

    // Cameras and lights.
    for (uint32_t k = 0; k < 2; ++k) {
        // Cameras and lights share one 112-byte record, so a single loop writes both: k = 0 for
        // cameras, k = 1 for lights. The property offsets are kept apart in the same order.
        const std::vector<SCENE_CAMERA>& list = k ? d.lights : d.cameras;
        uint32_t base = k ? L.lights : L.cameras;
        for (size_t i = 0; i < list.size(); ++i) {
            uint32_t C = base + 112 * static_cast<uint32_t>(i);
            b.Put(C, &list[i].matrix, 64);
            b.TextRef(C + 0x40, list[i].name, C + 0x44);
            cameraProps[k].push_back(b.PropsRef(C + 0x50, list[i].properties));
            b.W32(C + 0x60, list[i].word60);
            b.F32(C + 0x64, list[i].intensity);
            b.W32(C + 0x68, list[i].colour);
        }
    }

    // Channels: targets as binding resolves them, the time of the evaluation at the start.
    for (uint32_t ci = 0; ci < nChannels; ++ci) {
        const SCENE_CHANNEL& c = d.channels[ci];
        uint32_t C = L.channels + 28 * ci;
        std::vector<SCENE_TRACK> tracks = c.tracks;
        // Track records carry no component number. A reader matches them to the set bits of the
        // mask from the lowest up, so they must be written in component order.
        std::sort(tracks.begin(), tracks.end(),
                  [](const SCENE_TRACK& x, const SCENE_TRACK& y) { return x.component < y.component; });
        uint32_t present = 0, constant = 0, bytes = 0;
        for (const SCENE_TRACK& t : tracks) {
            // Components must lie in 0 to 11, because the constant mask starts at bit 12 and the
            // kind at bit 24. A keyed component 0 and a constant component 2 give present = 5 and
            // constant = 4, the mask part 0x4005, and 16 + 4 = 20 bytes.
            present |= 1u << t.component;
            if (t.constant) constant |= 1u << t.component;
            bytes += t.constant ? 4 : 16;
        }
        b.W32(C + 0, c.nameHash);
        b.W32(C + 4, c.subId);
        b.W32(C + 8, present | constant << 12 | (c.kind & 7) << 24 | c.targetKind << 27);
        uint32_t target = 0;
        // Kind 0 aims at the matrix of the node with that name. Kind 1 names a mesh and aims at
        // bone `subId` in the matrices of the first node using it; the bounds test keeps the
        // target within that node's matrices. The search stops as soon as a target is found.
        for (uint32_t ni = 0; ni < nNodes && (c.targetKind == 0 || c.targetKind == 1) && !target; ++ni) {
            const SCENE_NODE_DESC& n = d.nodes[ni];
            if (c.targetKind == 0 && Hash_Wide(n.name.c_str()) == c.nameHash) target = L.nodes + 144 * ni;
            int32_t mi = n.meshName.empty() ? -1 : Mesh_Index(d, n.meshName);
            if (c.targetKind == 1 && mi >= 0 && Hash_Wide(d.meshes[mi].name.c_str()) == c.nameHash &&
                L.boneMatrices[ni] && c.subId < d.meshes[mi].bones.size())
                target = L.boneMatrices[ni] + 64 * c.subId;
        }
        for (uint32_t k = 0; k < 2 && (c.targetKind >= 2 && c.targetKind <= 6) && !target; ++k) {
            const std::vector<SCENE_CAMERA>& list = k ? d.lights : d.cameras;
            // Kinds 2 and 3 look only among cameras, kinds 4 to 6 only among lights. Kinds 2 and 4
            // drive the matrix at the start of the record, the others a single word further in.
            if ((k == 0) != (c.targetKind <= 3)) continue;
            for (size_t i = 0; i < list.size() && !target; ++i) {
                if (Hash_Wide(list[i].name.c_str()) != c.nameHash) continue;
                uint32_t base = (k ? L.lights : L.cameras) + 112 * static_cast<uint32_t>(i);
                target = base + (c.targetKind == 3 ? 0x60 : c.targetKind == 5 ? 0x68 : c.targetKind == 6 ? 0x64 : 0);
            }
        }
        if (c.targetKind >= 7 && c.targetKind <= 10) {
            // Maps kinds 7 to 10 to the word they drive in a legacy record: kind 8 takes word 9,
            // which is byte 36.
            static const uint32_t words[4] = {10, 9, 2, 3};
            for (uint32_t i = 0; i < nLegacy && !target; ++i)
                if (Hash_Wide(d.legacyMaterials[i].name.c_str()) == c.nameHash)
                    target = L.legacyMaterials + 240 * i + 4 * words[c.targetKind - 7];
        }
        if (c.targetKind == 17)
            for (uint32_t i = 0; i < nFields && !target; ++i)
                if (Hash_Wide(d.textFields[i].name.c_str()) == c.nameHash) target = L.textFields + 144 * i;
        // Properties: of the node, camera, light, text field or MATERIAL of that name, in that order.
        for (uint32_t ni = 0; c.targetKind == 16 && ni < nNodes && !target; ++ni)
            if (Hash_Wide(d.nodes[ni].name.c_str()) == c.nameHash)
                target = Prop_Value(nodeProps[ni], d.nodes[ni].properties, c.subId);
        // For kind 16 the sub-id is the hash of the property's name. An object with the right name
        // but no such property leaves the target at 0, so the search goes on through the remaining
        // lists.
        for (uint32_t k = 0; c.targetKind == 16 && k < 2 && !target; ++k) {
            const std::vector<SCENE_CAMERA>& list = k ? d.lights : d.cameras;
            for (size_t i = 0; i < list.size() && !target; ++i)
                if (Hash_Wide(list[i].name.c_str()) == c.nameHash)
                    target = Prop_Value(cameraProps[k][i], list[i].properties, c.subId);
        }
        for (uint32_t i = 0; c.targetKind == 16 && i < nFields && !target; ++i)
            if (Hash_Wide(d.textFields[i].name.c_str()) == c.nameHash)
                target = Prop_Value(fieldProps[i], d.textFields[i].properties, c.subId);
        for (uint32_t i = 0; c.targetKind == 16 && i < nMaterials && !target; ++i)
            if (d.materials[i].nameHash == c.nameHash)
                target = Prop_Value(materialProps[i], d.materials[i].properties, c.subId);
        // Binding takes no target with less room than the channel writes at every step.
        const uint32_t highest = present ? 32u - static_cast<uint32_t>(__builtin_clz(present)) : 0u;
        // The size counts up to the highest component, gaps included: components 0 and 2 write 12
        // bytes, not 8. The test of `present` above is needed because __builtin_clz is undefined
        // for zero.
        const uint32_t kind = c.kind & 7, writes = kind == 0 || kind == 4 ? highest * 4 : kind == 1 || kind == 2 ? 64 : kind == 3 ? 4 : 0;
        uint32_t room = 0xFFFFFFFFu;
        if (c.targetKind == 3 || c.targetKind == 5 || c.targetKind == 6 || c.targetKind == 7 || c.targetKind == 10) room = 4;
        if (c.targetKind == 8 || c.targetKind == 9) room = 8;  // words 9 and 2 with the one after
        if (c.targetKind == 16) room = 16;
        if (c.targetKind <= 4 && c.targetKind != 3) room = 64;
        if (c.targetKind == 17) room = 64;
        // Three components aimed at a light's intensity would write 12 bytes into room for 4,
        // running over the colour and beyond, so the channel is left without a target.
        if (writes > room) target = 0;
        // An unresolved channel keeps zero in both its target and its time, but its mask and
        // tracks are still written.
        if (target) {
            b.Ref(C + 16, target);
            b.F32(C + 12, d.startTime);
        }
        if (tracks.empty()) continue;
        // `bytes` was added up with the same 4 and 16 that Tracks_Write advances by, so the two
        // must change together.
        uint32_t at = b.Take(bytes, 4);
        b.Ref(C + 24, at);
        Tracks_Write(b, at, tracks);
    }

    // Rig-driver table.
    if (d.hasRig) {
        const SCENE_RIG_TABLE& r = d.rig;
        uint32_t R = b.Take(64, 16);
        L.rig = R;
        b.Ref(H + 0x54, R);
        b.W16(R + 0, r.instructionCount);
        b.W16(R + 2, static_cast<uint16_t>(r.entries.size()));
        b.W16(R + 4, static_cast<uint16_t>(r.pointerCount));
        b.W16(R + 6, static_cast<uint16_t>(r.data.size()));
        b.W32(R + 36, static_cast<uint32_t>(r.locals.size()));
        // An empty array leaves its reference at zero. A null pointer with a size reserves zeroed
        // space without copying, which the pointer slots below use.
        auto Array = [&](uint32_t field, const void* p, uint32_t size, uint32_t align) {
            if (size == 0) return;
            uint32_t at = b.Take(size, align);
            if (p) b.Put(at, p, size);
            b.Ref(field, at);
        };
        Array(R + 8, r.code.data(), static_cast<uint32_t>(r.code.size()), 4);
        Array(R + 12, r.constants.data(), 4 * static_cast<uint32_t>(r.constants.size()), 16);
        Array(R + 16, r.locals.data(), 4 * static_cast<uint32_t>(r.locals.size()), 16);
        Array(R + 20, r.data.data(), 4 * static_cast<uint32_t>(r.data.size()), 4);
        std::vector<uint32_t> entries;
        // Flattens the pairs into consecutive words. The count at R + 2 is in pairs, so three
        // entries give a count of 3 and 24 bytes.
        for (auto& e : r.entries) entries.insert(entries.end(), {e.first, e.second});
        Array(R + 24, entries.data(), 4 * static_cast<uint32_t>(entries.size()), 4);
        Array(R + 28, nullptr, 4 * r.pointerCount, 4);
        Array(R + 32, r.bindings.data(), static_cast<uint32_t>(r.bindings.size()), 4);
    }

    // Movies: the records (only the definition word is stored), then each definition.
    if (!d.movies.empty()) {
        const uint32_t n = static_cast<uint32_t>(d.movies.size());
        L.movies = b.Take(5776 * n, 16);
        uint32_t flags;
        // The flag word is read back rather than rebuilt from d.flags, so the controller bit set
        // in the header earlier is kept.
        std::memcpy(&flags, b.bytes.data() + H + 0x14, 4);
        b.W32(H + 0x14, flags | 0x20000000u);
        b.W32(H + 0x90, n);
        b.Ref(H + 0x94, L.movies);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t at = b.Take(static_cast<uint32_t>(d.movies[i].size()), 16);
            if (!d.movies[i].empty()) b.Put(at, d.movies[i].data(), static_cast<uint32_t>(d.movies[i].size()));
            // The definitions follow the whole record table, each on a 16-byte boundary, and are
            // reached through the reference at byte 280 of their record. The rest of the record
            // stays zero.
            b.Ref(L.movies + 5776 * i + 280, at);
            L.movieDefinitions.push_back(at);
        }
    }

    // Takes nothing but pads the block to a multiple of 16 bytes.
    b.Take(0, 16);
    *main = std::move(b.bytes);
    // Without a `graphics` output this data is dropped, while the records in the main block still
    // hold offsets into it. Pass null only for scenes that place nothing there.
    if (graphics) *graphics = std::move(g.bytes);
    if (layout) *layout = L;
}

// Writes the scene and wraps it as a single resource in a static archive. Offsets returned in
// `layout` count from the start of the scene's own blocks, not from the start of the archive.
std::vector<uint8_t> Scene_WriteArchive(const SCENE_DESC& desc, NAME_HASH name, NAME_HASH type, ARCHIVE_LAYOUT* archive,
                                        SCENE_LAYOUT* layout)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(desc, &main, &graphics, layout);
    ARCHIVE_WRITER w;
    uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    uint32_t r = w.AddResource(name, type);
    w.SetData(r, dram, main);
    // The graphics block is added only when it holds data, so a scene that keeps everything in the
    // main block gives an archive with one block.
    if (!graphics.empty()) {
        uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        w.SetData(r, vram, graphics);
    }
    return w.WriteStatic(archive);
}
