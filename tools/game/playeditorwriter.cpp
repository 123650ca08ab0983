/*
 * Builds the marker and path ring models as scene descriptions and packs the chosen ones into an
 * archive held in memory. Each scene function fills in effects, materials, meshes and nodes that
 * refer to one another by position or by name, so reordering a list or renaming a mesh means
 * changing its users too. Disc and Ring append quads to a mesh builder, Finish turns the builder
 * into a mesh, and Add serialises the finished scene into the archive. No state is kept between
 * calls.
 */
#include "tools/game/playeditorwriter.h"

#include <cmath>

#include "tools/archive/archive.h"
#include "tools/game/meshbuilder.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"

namespace {

constexpr float kPi = 3.14159265f;

// The effect of both models: the colour pass with one colour vector the editor sets.
EFFECT_DESC ColourEffect(const char* name)
{
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow(name));
    EB_PARAM colour{"colour"};
    // Set outright, so the parameter answers to this constant whatever its text name would hash
    // to.
    colour.nameHash = PLAYEDITOR_WRITER_COLOUR;
    fx.params = {colour};
    return fx;
}

SCENE_MATERIAL Material(const char* name, uint16_t effect)
{
    SCENE_MATERIAL m;
    m.nameHash = Hash_Narrow(name);
    // An index into the scene's effects list; both scenes hold a single effect, hence the 0 their
    // materials pass.
    m.effect = effect;
    return m;
}

// A flat disc at height y, of wedges round the centre.
void Disc(MESH_BUILDER* b, float radius, float y, uint32_t colour, uint16_t material)
{
    const int32_t wedges = 8;
    for (int32_t k = 0; k < wedges; ++k) {
        const float a0 = 2.0f * kPi * static_cast<float>(k) / wedges, a1 = 2.0f * kPi * static_cast<float>(k + 1) / wedges;
        const float am = 0.5f * (a0 + a1);
        b->Quad({0, y, 0, 1}, {radius * std::cos(a0), y, radius * std::sin(a0), 1}, {radius * std::cos(am), y, radius * std::sin(am), 1},
                {radius * std::cos(a1), y, radius * std::sin(a1), 1}, 0, colour, material);
    }
}

// A flat ring at height y between two radii.
void Ring(MESH_BUILDER* b, float inner, float outer, float y, uint32_t colour, uint16_t material)
{
    const int32_t pieces = 16;
    for (int32_t k = 0; k < pieces; ++k) {
        const float a0 = 2.0f * kPi * static_cast<float>(k) / pieces, a1 = 2.0f * kPi * static_cast<float>(k + 1) / pieces;
        b->Quad({inner * std::cos(a0), y, inner * std::sin(a0), 1}, {outer * std::cos(a0), y, outer * std::sin(a0), 1},
                {outer * std::cos(a1), y, outer * std::sin(a1), 1}, {inner * std::cos(a1), y, inner * std::sin(a1), 1}, 0, colour,
                material);
    }
}

SCENE_NODE_DESC MeshNode(const std::u16string& name, uint32_t hash)
{
    SCENE_NODE_DESC n;
    n.name = name;
    // The node finds its mesh by this name, so it must equal the name given to the MESH_BUILDER.
    n.meshName = name;
    n.nameHash = hash;
    return n;
}

void Add(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d, uint32_t name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

SCENE_DESC PlayEditorWriter_MarkerScene()
{
    SCENE_DESC d;
    d.name = u"pe_marker";
    d.endTime = 1.0f;
    d.effects = {ColourEffect("pe_marker_fx")};
    d.materials = {Material("pe_marker_disc", 0), Material("pe_marker_ball", 0), Material("pe_marker_shadow", 0)};
    // One root bone at the origin (parent -1) carries the mesh. The last argument of Disc and Ring
    // is the index in d.materials, here 0, 1 and 2.
    MESH_BUILDER disc(u"pe_disc", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    Disc(&disc, 45.0f, 0.0f, 0xFFFFFFFFu, 0);
    MESH_BUILDER ball(u"pe_ball", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    Ring(&ball, 50.0f, 60.0f, 0.2f, 0xFFFF8020u, 1);
    MESH_BUILDER shadow(u"pe_shadow", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    // The layers lie at -0.2, 0 and 0.2 so that they never share a plane and flicker. The shadow's
    // radius of 52 shows past the disc's 45 and reaches under the ball ring, which starts at 50.
    Disc(&shadow, 52.0f, -0.2f, 0x80000000u, 2);
    d.meshes = {disc.Finish(), ball.Finish(), shadow.Finish()};
    d.nodes = {MeshNode(u"pe_disc", PLAYEDITOR_WRITER_DISC_NODE), MeshNode(u"pe_ball", PLAYEDITOR_WRITER_BALL_NODE),
               MeshNode(u"pe_shadow", PLAYEDITOR_WRITER_SHADOW_NODE)};
    // The position label: a centred white text field above the disc.
    SCENE_NODE_DESC label;
    label.name = u"label";
    label.local.m[3][1] = 1.0f;
    label.properties = {MenuWriter_IntegerProperty(0x72B6694Du, 0x30000u), MenuWriter_NumberProperty(0x6109EA5Au, 255.0f),
                        MenuWriter_NumberProperty(0x97DE0310u, 255.0f),    MenuWriter_NumberProperty(0x6814845Au, 255.0f),
                        MenuWriter_NumberProperty(0xAD44372Au, 1.0f),      MenuWriter_TextProperty(0x7714781Fu, u"label"),
                        MenuWriter_NumberProperty(0x11FA397Cu, 80.0f)};
    d.nodes.push_back(label);
    return d;
}

SCENE_DESC PlayEditorWriter_RingScene()
{
    SCENE_DESC d;
    d.name = u"pe_ring";
    d.endTime = 1.0f;
    d.effects = {ColourEffect("pe_ring_fx")};
    d.materials = {Material("pe_ring_mat", 0)};
    MESH_BUILDER ring(u"pe_ringmesh", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    // At 0.5 the ring clears the marker's highest flat layer, at 0.2.
    Ring(&ring, 20.0f, 28.0f, 0.5f, 0xFFFFFFFFu, 0);
    d.meshes = {ring.Finish()};
    d.nodes = {MeshNode(u"pe_ringmesh", PLAYEDITOR_WRITER_RING_NODE)};
    return d;
}

std::vector<uint8_t> PlayEditorWriter_Archive(bool withMarker, bool withRing)
{
    ARCHIVE_WRITER w;
    // The block comes first because Add needs its index; with both flags false the archive holds
    // no scene.
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    if (withMarker) Add(&w, dram, PlayEditorWriter_MarkerScene(), PLAYEDITOR_WRITER_MARKER);
    if (withRing) Add(&w, dram, PlayEditorWriter_RingScene(), PLAYEDITOR_WRITER_RING);
    return w.WriteStatic();
}
