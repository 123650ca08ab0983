/*
 * Builds the game's floor markers, player indicators and training prop as scene descriptions in
 * code and stores them, with their small textures, in an archive. Shared helpers shape a mesh as a
 * flat quad, a ring or a two-boned strip, then wrap it in a scene whose nodes find their meshes by
 * name. The scene functions return plain descriptions and touch no archive; the Add functions
 * serialise them under the names the game's headers define. The two-boned shapes have no length of
 * their own and depend on their bones being moved apart.
 */
#include "tools/game/markerwriter.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <cstring>

#include "basketball/code/floormarkers.h"
#include "basketball/code/playermarkers.h"
#include "basketball/code/playerindicators.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/hashname.h"
#include "zqresource/resource.h"

namespace {

// A quad lying on the floor from (x0, z0) to (x1, z1), a little above it.
SCENE_MESH FloorQuad(const std::u16string& name, float x0, float z0, float x1, float z1, uint32_t colour)
{
    // The helper builds the quad upright on x-y, so z0 and z1 go in as its y values and the loop
    // below turns it flat.
    SCENE_MESH m = Scene_ColourQuadMesh(name, x0, z0, x1, z1, colour, 0, 0.0f);
    std::vector<uint8_t>& data = m.streams[0].data;
    // A vertex is 24 bytes with its position first. Each one's y moves to z and its height becomes
    // 0.5, so (-60, 60, 0) ends as (-60, 0.5, 60). A change to the helper's vertex layout would
    // break these offsets.
    for (size_t v = 0; v + 24 <= data.size(); v += 24) {
        float y, z;
        std::memcpy(&y, data.data() + v + 4, 4);
        std::memcpy(&z, data.data() + v + 8, 4);
        z = 0.5f;
        std::memcpy(data.data() + v + 4, &z, 4);
        std::memcpy(data.data() + v + 8, &y, 4);
    }
    // The helper placed the centre for an upright quad, so it has to be set again for the flat
    // one.
    m.centre = VECTOR4{(x0 + x1) * 0.5f, 0.5f, (z0 + z1) * 0.5f, 1.0f};
    return m;
}

// A marker's scene: one material the game tints for each draw (a controller's colour, the pass
// line's green); `colour` until it does.
SCENE_DESC Base(const std::u16string& name, uint32_t colour = 0xFFFFFFFFu)
{
    SCENE_DESC d;
    d.name = name;
    d.startTime = 0.0f;
    d.endTime = 1.0f;
    // The effect's hash comes from the name with "fx" added and the material's from the bare name,
    // so the two differ. The material refers to the effect by index 0, which holds while the scene
    // has this single effect.
    d.effects = {Scene_TintedColourEffect(Hash_Wide((name + u"fx").c_str()), colour)};
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(name.c_str());
    m.effect = 0;
    d.materials.push_back(m);
    return d;
}

// Stores only the main bytes; the graphics bytes are dropped, so a scene passed here must not need
// any.
void Add(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d, NAME_HASH name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

// The control ring's radii; 24 steps make each segment 15 degrees.
constexpr float kRingInner = 38.0f, kRingOuter = 48.0f;
constexpr int32_t kRingSteps = 24;
constexpr float kLineHalfWidth = 5.0f, kArrowHalfWidth = 14.0f;

// A point with no height, as FlatMesh writes y as 0. The bone is an index and must be below the
// bone count given to FlatMesh.
struct FLAT_VERTEX {
    float x, z;
    uint8_t bone;
};

// A flat mesh on the local x-z plane over the given bones (each at the origin), both windings,
// in the skinned vertex format: position, weight 1, one bone index, colour.
SCENE_MESH FlatMesh(const std::u16string& name, const std::vector<FLAT_VERTEX>& vertices, const std::vector<uint32_t>& triangles,
                    uint32_t bones, float radius)
{
    // The helper's quad serves as a template for the vertex elements, stride, first bone and
    // subset; its geometry is replaced below.
    SCENE_MESH m = Scene_ColourQuadMesh(name, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 0);
    m.radius = radius;
    m.centre = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    // Starts at 1 because the template brings bone 0. Each added bone gets the same "_end" name,
    // so names stay distinct only up to two bones.
    for (uint32_t b = 1; b < bones; ++b) {
        SCENE_BONE bone;
        bone.name = name + u"_end";
        m.bones.push_back(bone);
    }
    std::vector<uint8_t>& data = m.streams[0].data;
    data.clear();
    for (const FLAT_VERTEX& v : vertices) {
        // The fourth float is the blend weight: 1 ties the vertex wholly to the first bone index
        // written after it.
        const float p[4] = {v.x, 0.0f, v.z, 1.0f};
        const uint8_t* q = reinterpret_cast<const uint8_t*>(p);
        data.insert(data.end(), q, q + 16);
        const uint8_t index[4] = {v.bone, 0, 0, 0};
        data.insert(data.end(), index, index + 4);
        const uint32_t white = 0xFFFFFFFFu;
        q = reinterpret_cast<const uint8_t*>(&white);
        data.insert(data.end(), q, q + 4);
    }
    m.indices = triangles;
    // Repeats each triangle with its last two corners swapped, so 0, 2, 1 also gives 0, 1, 2 and
    // the mesh shows from above and below. It reads from the argument, not from the list being
    // extended. The index count must be a multiple of three.
    for (size_t i = 0; i < triangles.size(); i += 3) m.indices.insert(m.indices.end(), {triangles[i], triangles[i + 2], triangles[i + 1]});
    // The subset still holds the template quad's counts. A ring ends with 48 vertices and 96
    // triangles, both windings counted.
    m.subsets[0].primitiveCount = static_cast<uint32_t>(m.indices.size() / 3);
    m.subsets[0].vertexCount = static_cast<uint32_t>(vertices.size());
    return m;
}

// Takes the mesh by value and moves it into the scene last, after the node has copied its name.
SCENE_DESC OneMeshScene(const std::u16string& name, SCENE_MESH mesh)
{
    SCENE_DESC d = Base(name);
    SCENE_NODE_DESC n;
    n.name = mesh.name;
    n.meshName = mesh.name;
    d.nodes.push_back(n);
    d.meshes.push_back(std::move(mesh));
    return d;
}

// Across the ribbon (the texture's v): solid in the middle, fading at both edges.
std::vector<uint32_t> PathTexels()
{
    std::vector<uint32_t> texels(16 * 16);
    for (uint32_t v = 0; v < 16; ++v) {
        // Distance in rows from the nearer edge: rows 0 and 15 give 0 and alpha 0x40, the next
        // ones in 0x80, then 0xC0, and full from 3 on. The colour stays white throughout; only
        // alpha fades.
        const uint32_t edge = v < 8 ? v : 15 - v;
        const uint32_t alpha = edge >= 3 ? 0xFFu : 0x40u + 0x40u * edge;
        for (uint32_t u = 0; u < 16; ++u) texels[v * 16 + u] = alpha << 24 | 0x00FFFFFFu;
    }
    return texels;
}


// A flat ring on the floor, its outer edge notched at angle 0 when asked.
SCENE_DESC RingScene(const std::u16string& name, float inner, float outer, bool notch)
{
    std::vector<FLAT_VERTEX> v;
    std::vector<uint32_t> t;
    for (int32_t k = 0; k < kRingSteps; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(kRingSteps);
        // Each step adds an inner vertex at an even index and an outer one at the odd index after
        // it; the triangles below rely on that order.
        v.push_back({inner * std::cos(a), inner * std::sin(a), 0});
        v.push_back({outer * std::cos(a), outer * std::sin(a), 0});
        // Pushes one outer vertex 10 units further out, which makes the ring's turning visible.
        if (notch && k == 0) v.back() = {outer + 10.0f, 0.0f, 0};
        // The modulo closes the ring: the last step, k 23, joins vertices 46 and 47 back to 0 and
        // 1 without duplicating them.
        const uint32_t i = 2u * static_cast<uint32_t>(k), j = 2u * static_cast<uint32_t>((k + 1) % kRingSteps);
        t.insert(t.end(), {i, j, i + 1, i + 1, j, j + 1});
    }
    // The radius allows for the 10-unit notch whether or not it was asked for.
    return OneMeshScene(name, FlatMesh(name + u"_mesh", v, t, 1, outer + 10.0f));
}

// A screen model of flat quads on its x-y plane, one node each.
SCENE_DESC QuadsScene(const std::u16string& name, const std::vector<std::pair<std::u16string, std::array<float, 4>>>& quads, uint32_t colour)
{
    SCENE_DESC d = Base(name);
    for (const auto& [mesh, r] : quads) {
        // The colour goes to the meshes, while the material keeps Base's white tint. Mesh names
        // must be unique within the scene, since each node finds its mesh by name.
        d.meshes.push_back(Scene_ColourQuadMesh(mesh, r[0], r[1], r[2], r[3], colour, 0));
        SCENE_NODE_DESC n;
        n.name = mesh;
        n.meshName = mesh;
        d.nodes.push_back(n);
    }
    return d;
}

// Widens byte by byte, so it suits ASCII text only.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A 16 x 16 texture: a filled disc in white over clear.
std::vector<uint32_t> DiscTexels()
{
    std::vector<uint32_t> texels(16 * 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // The centre lies between texels 7 and 8. The outermost texels are 7.5 away, and 56.25
            // is not below 56, so a clear border one texel wide stays round the disc.
            const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
            const bool on = dx * dx + dy * dy < 56.0f;
            texels[static_cast<size_t>(y * 16 + x)] = on ? 0xFFFFFFFFu : 0x00FFFFFFu;
        }
    return texels;
}

// The arrows' atlas, 4 x 4 cells of 16 texels as the arrow types' rectangles read it: the top two
// rows are the arrows, a triangle pointing down at the player; the bottom two their outlines. A cell
// filled edge to edge drew every pass and teammate arrow as a flat square over the court.
std::vector<uint32_t> ArrowAtlasTexels()
{
    constexpr int32_t kCell = 16, kSide = 4 * kCell;
    std::vector<uint32_t> texels(static_cast<size_t>(kSide * kSide), 0x00FFFFFFu);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const int32_t row = y / kCell;
            const float u = static_cast<float>(x % kCell) - 7.5f, v = static_cast<float>(y % kCell);
            // Wide at the cell's top (v 2), narrowing to the point at v 14.
            const float half = (14.0f - v) * 0.55f;
            // At v 2 the half width is 6.6, which fills 14 of the 16 texels; at v 13 it is 0.55,
            // leaving two. The clear margin keeps neighbouring cells apart.
            const bool in = v >= 2.0f && v <= 14.0f && std::fabs(u) <= half;
            // A smaller triangle cut out for the outlines. At v 6 the arrow is 8 texels wide and
            // the middle 6 are cleared; near the point nothing is left to cut, so the tip stays
            // solid.
            const bool inner = v >= 3.5f && v <= 12.0f && std::fabs(u) <= half - 1.5f;
            const bool on = row < 2 ? in : (in && !inner);
            if (on) texels[static_cast<size_t>(y * kSide + x)] = 0xFFFFFFFFu;
        }
    return texels;
}

}  // namespace

// Any number without a case of its own, -1 included, gives the off-screen pointer rather than an
// error.
SCENE_DESC MarkerWriter_IndicatorScene(int32_t model)
{
    std::vector<std::pair<std::u16string, std::array<float, 4>>> quads;
    switch (model) {
    case INDICATOR_MODEL_SHADOW_RING:
        return RingScene(u"indicator_shadowring", 30.0f, 44.0f, false);
    case INDICATOR_MODEL_BASE_RING:
        return RingScene(u"indicator_basering", 36.0f, 46.0f, true);
    case INDICATOR_MODEL_METER:
        // Bars 10 units high at a pitch of 12, stacked upwards: bar 0 spans -30 to -20, bar 1 -18
        // to -8.
        for (int32_t i = 0; i < INDICATOR_METER_ELEMENTS; ++i)
            quads.push_back({Wide("meter_" + std::to_string(i)), {-20.0f, 12.0f * i - 30.0f, 20.0f, 12.0f * i - 20.0f}});
        return QuadsScene(u"indicator_meter", quads, 0xFFFFFFFFu);
    case INDICATOR_MODEL_ICON_PLATE:
        return QuadsScene(u"indicator_iconplate", {{u"iconplate", {-32.0f, -32.0f, 32.0f, 32.0f}}}, 0xFFFFFFFFu);
    case INDICATOR_MODEL_DISTANCE:
        for (int32_t i = 0; i < INDICATOR_DISTANCE_PAIRS; ++i)
            for (int32_t k = 0; k < 2; ++k) {
                // Each pair stands 60 units either side of the middle, a further 609.6 along the
                // negative direction: pair 0 at -609.6, pair 1 at -1219.2.
                const float x = (k == 0 ? -1.0f : 1.0f) * 60.0f, z = -609.6f * static_cast<float>(i + 1);
                quads.push_back({Wide("mark_" + std::to_string(i) + (k == 0 ? "a" : "b")), {x - 20.0f, z - 20.0f, x + 20.0f, z + 20.0f}});
            }
        return QuadsScene(u"indicator_distance", quads, 0xC0FFFFFFu);
    case INDICATOR_MODEL_GRID:
        for (int32_t i = 0; i < INDICATOR_GRID_CELLS; ++i) {
            // Cells run left to right from the top row: 0 is at (-22, 22), 4 at the centre, 8 at
            // (22, -22). They are 20 wide, leaving gaps of 2.
            const float x = 22.0f * static_cast<float>(i % 3 - 1), y = 22.0f * static_cast<float>(1 - i / 3);
            quads.push_back({Wide("grid_" + std::to_string(i)), {x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f}});
        }
        return QuadsScene(u"indicator_playgrid", quads, 0xFFFFFFFFu);
    default:
        return QuadsScene(u"indicator_pointer", {{u"pointer", {-51.6f, -12.0f, 51.6f, 12.0f}}}, 0xFFFFFFFFu);
    }
}

void MarkerWriter_AddIndicators(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The model number also indexes the name table, so the two must keep the same order.
    for (int32_t i = 0; i < INDICATOR_MODELS; ++i) Add(w, dram, MarkerWriter_IndicatorScene(i), INDICATOR_MODEL_NAMES[i]);
    Add(w, dram, MarkerWriter_IndicatorScene(-1), INDICATOR_POINTER_MODEL);
    for (NAME_HASH icon : INDICATOR_ICON_TEXTURES) MenuWriter_AddTextureTexels(w, icon, 16, 16, DiscTexels());
    MenuWriter_AddTextureTexels(w, INDICATOR_POINTER_TEXTURE, 64, 64, ArrowAtlasTexels());
    MenuWriter_AddTextureTexels(w, INDICATOR_RING_TEXTURE, 16, 16, DiscTexels());
}

SCENE_DESC MarkerWriter_ControlRingScene()
{
    SCENE_DESC d = RingScene(u"controlring", kRingInner, kRingOuter, true);
    // One turn a second about the vertical, looping.
    SCENE_CHANNEL spin;
    // Must match the mesh name RingScene makes by adding "_mesh", or the channel has no node to
    // turn.
    spin.nameHash = Hash_Wide(u"controlring_mesh");
    spin.subId = 0;
    spin.kind = 1;
    spin.targetKind = 1;
    // 65536 is one full turn, so the end of the track meets its start and the loop shows no jump.
    // Its one second equals the scene length set in Base.
    spin.tracks.push_back(Scene_LinearTrack(7, {0.0f, 1.0f}, {0.0f, 65536.0f}, true));
    d.channels.push_back(spin);
    return d;
}

// Width along the local z axis, length along local x: bone 0 the start end, bone 1 the far end.
SCENE_DESC MarkerWriter_LineScene()
{
    // Both ends sit at x 0, so the ribbon has no area until bone 1 is moved away from bone 0. The
    // radius of 1000 is therefore set by hand for the stretched line, not measured from the
    // vertices.
    const std::vector<FLAT_VERTEX> v = {{0, -kLineHalfWidth, 0}, {0, kLineHalfWidth, 0}, {0, -kLineHalfWidth, 1}, {0, kLineHalfWidth, 1}};
    return OneMeshScene(u"passline", FlatMesh(u"passline_mesh", v, {0, 2, 1, 1, 2, 3}, 2, 1000.0f));
}

SCENE_DESC MarkerWriter_ArrowheadScene()
{
    // The base edge follows bone 0 and the point bone 1, so the arrowhead too is flat to nothing
    // until they part.
    const std::vector<FLAT_VERTEX> v = {{0, -kArrowHalfWidth, 0}, {0, kArrowHalfWidth, 0}, {0, 0, 1}};
    return OneMeshScene(u"passarrow", FlatMesh(u"passarrow_mesh", v, {0, 2, 1}, 2, 100.0f));
}

SCENE_DESC MarkerWriter_RingScene(int32_t set)
{
    // Set 0 is the matchup ring; any other value gives the spot ring.
    const uint32_t colour = set == 0 ? 0xC0FFFFFFu : 0xC0FFD040u;
    SCENE_DESC d = Base(set == 0 ? u"matchupring" : u"spotring", colour);
    d.meshes.push_back(FloorQuad(u"ring", -60.0f, -60.0f, 60.0f, 60.0f, colour));
    SCENE_NODE_DESC n;
    n.name = u"ring";
    n.meshName = u"ring";
    d.nodes.push_back(n);
    return d;
}

SCENE_DESC MarkerWriter_ChevronScene()
{
    SCENE_DESC d = Base(u"chevrons");
    for (int32_t k = 0; k < 3; ++k) {
        const std::u16string name = HashName_Make(u"CHEVRON", PLAYERMARKER_CHEVRON_MESHES[k]);
        // Chevrons begin at z 40, 70 and 100 and are 15 deep, with equal gaps between.
        const float z = 40.0f + 30.0f * static_cast<float>(k);
        d.meshes.push_back(FloorQuad(name, -20.0f, z, 20.0f, z + 15.0f, 0xE0FFFFFFu));
        SCENE_NODE_DESC n;
        n.name = name;
        n.meshName = name;
        d.nodes.push_back(n);
    }
    return d;
}

SCENE_DESC MarkerWriter_TrainingPropScene()
{
    SCENE_DESC d;
    d.name = u"training_prop";
    d.endTime = 2.0f;
    d.effects = {Scene_ColourEffect(Hash_Wide(u"training_propfx"))};
    // Flattens the pairs in order, so look k owns materials 2k and 2k + 1; the subset indices
    // below depend on this.
    for (const auto& pair : GROWTH_PROP_MATERIALS) {
        for (uint32_t hash : pair) {
            SCENE_MATERIAL m;
            m.nameHash = hash;
            m.effect = 0;
            d.materials.push_back(m);
        }
    }
    // One cone-like marker of three stacked squares; each look draws it with its own first material.
    SCENE_MESH mesh = FloorQuad(u"training_prop", -40.0f, -40.0f, 40.0f, 40.0f, 0xE0FFA020u);
    // Taken as a copy, because push_back may reallocate the subsets and leave a reference
    // dangling.
    const SCENE_SUBSET first = mesh.subsets.at(0);
    for (uint16_t look = 1; look < 3; ++look) {
        SCENE_SUBSET s = first;
        // Look 1 uses material 2 and look 2 material 4; look 0 keeps the first subset's 0. All
        // three draw the same quad.
        s.material = static_cast<uint16_t>(2 * look);
        mesh.subsets.push_back(s);
    }
    d.meshes.push_back(std::move(mesh));
    SCENE_NODE_DESC n;
    n.name = u"training_prop";
    n.meshName = u"training_prop";
    d.nodes.push_back(n);
    return d;
}

void MarkerWriter_AddTrainingProp(ARCHIVE_WRITER* w, uint32_t dram) { Add(w, dram, MarkerWriter_TrainingPropScene(), GROWTH_PROP_NAME); }

void MarkerWriter_AddGameData(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The set number picks both the scene and the name it is stored under.
    for (int32_t set = 0; set < PLAYERMARKER_SETS; ++set) Add(w, dram, MarkerWriter_RingScene(set), PLAYERMARKER_RING_MODELS[set]);
    Add(w, dram, MarkerWriter_ChevronScene(), PLAYERMARKER_CHEVRON_MODEL);
    Add(w, dram, MarkerWriter_ControlRingScene(), MARKER_RING_MODEL);
    Add(w, dram, MarkerWriter_LineScene(), MARKER_LINE_MODEL);
    Add(w, dram, MarkerWriter_ArrowheadScene(), MARKER_ARROWHEAD_MODEL);
    MenuWriter_AddTextureTexels(w, MARKER_TEXTURE, 16, 16, PathTexels());
    // The indicators are included here, so calling their function again for the same archive would
    // add the same names twice.
    MarkerWriter_AddIndicators(w, dram);
}
