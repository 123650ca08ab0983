/*
 * Models the shootout's rack, cart and shot meter from flat coloured panels and packs them into
 * one archive. Each scene function registers a material, builds its meshes with it and then adds
 * nodes that refer to those meshes by name, so a mesh and its node must be renamed together. The
 * archive function serialises the scenes its parts ask for and files the collision boxes under the
 * same name hashes as the rack and cart. Meshes and boxes share the half-width constants, so
 * changing one moves both.
 */
#include "tools/game/shootoutwriter.h"

#include <string>

#include "core/hash.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tools/archive/archive.h"
#include "tools/game/meshbuilder.h"
#include "tools/scene/hashname.h"
#include "zqresource/resource.h"

namespace {

constexpr float kRackHalfWidth = 65.0f;
constexpr float kRackHalfDepth = 30.0f;
// Bounds only the collision box: the drawn legs stop at 90 and the ball slots sit at 95, both
// under this height.
constexpr float kRackHeight = 100.0f;
constexpr float kCartHalfWidth = 45.0f;
constexpr float kCartHalfDepth = 35.0f;
constexpr float kCartHeight = 90.0f;

// Returns the new material's index, which the mesh calls take. The first call on a scene creates
// its one effect, so effect 0 exists for every material added here.
uint16_t ColourMaterial(SCENE_DESC* d, const char* name)
{
    if (d->effects.empty()) d->effects = {Scene_ColourEffect(Hash_Narrow("shootoutfx"))};
    SCENE_MATERIAL m;
    m.nameHash = Hash_Narrow(name);
    m.effect = 0;
    d->materials.push_back(m);
    return static_cast<uint16_t>(d->materials.size() - 1);
}

SCENE_NODE_DESC Node(const std::u16string& name, const std::u16string& mesh, float x, float y, float z)
{
    // The position goes into the matrix's fourth row; the other elements keep the descriptor's
    // defaults.
    SCENE_NODE_DESC n;
    n.name = name;
    n.meshName = mesh;
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    n.local.m[3][2] = z;
    return n;
}

VECTOR4 Point(float x, float y, float z) { return VECTOR4{x, y, z, 1.0f}; }

}  // namespace

SCENE_DESC ShootoutWriter_RackScene(int32_t slots)
{
    SCENE_DESC d;
    d.name = SHOOTOUT_RACK_NAME;
    d.endTime = 1.0f;
    const uint16_t metal = ColourMaterial(&d, "shootoutrack");
    MESH_BUILDER rack(u"shootout_rack_mesh", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    rack.mesh.radius = 90.0f;
    // Two legs and the sloping shelf the balls lie on.
    rack.Upright(-kRackHalfWidth, 0.0f, -kRackHalfWidth + 6.0f, 90.0f, 0.0f, 0, 0xFF404048u, metal);
    rack.Upright(kRackHalfWidth - 6.0f, 0.0f, kRackHalfWidth, 90.0f, 0.0f, 0, 0xFF404048u, metal);
    rack.Flat(-kRackHalfWidth, -kRackHalfDepth * 0.5f, kRackHalfWidth, kRackHalfDepth * 0.5f, 82.0f, 0, 0xFFC0C0C8u, metal);
    d.meshes.push_back(rack.Finish());
    d.nodes.push_back(Node(u"rack", u"shootout_rack_mesh", 0.0f, 0.0f, 0.0f));
    // Slots stand 25 apart about slot 2: slot 0 lands at -50 and slot 4 at 50, inside the
    // half-width of 65. The second bound keeps a larger count from reading past the slot names;
    // zero or less gives a rack without slots.
    for (int32_t s = 0; s < slots && s < SHOOTOUT_RACK_BALLS; ++s)
        d.nodes.push_back(Node(SHOOTOUT_SLOT_NODES[s], u"", static_cast<float>(s - 2) * 25.0f, 95.0f, 0.0f));
    return d;
}

SCENE_DESC ShootoutWriter_CartScene()
{
    SCENE_DESC d;
    d.name = SHOOTOUT_CART_NAME;
    d.endTime = 1.0f;
    const uint16_t body = ColourMaterial(&d, "shootoutcart");
    MESH_BUILDER cart(u"shootout_cart_mesh", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    cart.mesh.radius = 80.0f;
    // Two panels at the front and back edges and a floor between them, all starting 10 above the
    // ground; the collision box reaches down to 0.
    cart.Upright(-kCartHalfWidth, 10.0f, kCartHalfWidth, kCartHeight, -kCartHalfDepth, 0, 0xFF2050A0u, body);
    cart.Upright(-kCartHalfWidth, 10.0f, kCartHalfWidth, kCartHeight, kCartHalfDepth, 0, 0xFF2050A0u, body);
    cart.Flat(-kCartHalfWidth, -kCartHalfDepth, kCartHalfWidth, kCartHalfDepth, 10.0f, 0, 0xFF183C78u, body);
    d.meshes.push_back(cart.Finish());
    d.nodes.push_back(Node(u"cart", u"shootout_cart_mesh", 0.0f, 0.0f, 0.0f));
    return d;
}

SCENE_DESC ShootoutWriter_MeterScene()
{
    SCENE_DESC d;
    d.name = u"shootout_meter";
    d.endTime = 1.0f;
    const uint16_t bar = ColourMaterial(&d, "shootoutmeter");
    MESH_BUILDER frame(u"meter_bar", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    frame.mesh.radius = 60.0f;
    frame.Upright(-4.0f, -40.0f, 4.0f, 40.0f, 0.0f, 0, 0xC0202020u, bar);
    d.meshes.push_back(frame.Finish());
    // One small mesh centred on its own origin serves all five marks, so a node's translation
    // alone places each of them.
    MESH_BUILDER mark(u"meter_mark", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    mark.mesh.radius = 10.0f;
    mark.Upright(-6.0f, -1.5f, 6.0f, 1.5f, 0.0f, 0, 0xFFF0D020u, bar);
    d.meshes.push_back(mark.Finish());
    d.nodes.push_back(Node(SHOOTOUT_METER_VISIBLE_NODE, u"meter_bar", 0.0f, 0.0f, 0.0f));
    // The marks are 3 high, so these two cover -31.5 to -28.5 and -35.5 to -32.5: they don't
    // overlap, and both stay on the bar, which spans -40 to 40.
    d.nodes.push_back(Node(SHOOTOUT_METER_TARGET_WIDE_1, u"meter_mark", 0.0f, -30.0f, 0.0f));
    d.nodes.push_back(Node(SHOOTOUT_METER_TARGET_WIDE_2, u"meter_mark", 0.0f, -34.0f, 0.0f));
    d.nodes.push_back(Node(SHOOTOUT_METER_TARGET_TALL, u"meter_mark", 0.0f, 30.0f, 0.0f));
    d.nodes.push_back(Node(SHOOTOUT_METER_TIMING_NODE, u"meter_mark", 0.0f, 0.0f, 0.0f));
    d.nodes.push_back(Node(SHOOTOUT_METER_AIM_NODE, u"meter_mark", 0.0f, 0.0f, 0.0f));
    return d;
}

// Element type 0: no player's or ball's sweep asks for it, so a shooter reaches over the rack for
// its balls and the rebounder brings them to the cart; the racks' own queries find them.
std::vector<VOLUME_WRITER_ELEMENT> ShootoutWriter_RackVolume()
{
    // The box is 60 deep while the drawn shelf is only 30, so it stands out 15 beyond the shelf on
    // either side.
    return {VolumeWriter_Box(0, Point(-kRackHalfWidth, 0.0f, -kRackHalfDepth), Point(kRackHalfWidth, kRackHeight, kRackHalfDepth))};
}

std::vector<VOLUME_WRITER_ELEMENT> ShootoutWriter_CartVolume()
{
    return {VolumeWriter_Box(0, Point(-kCartHalfWidth, 0.0f, -kCartHalfDepth), Point(kCartHalfWidth, kCartHeight, kCartHalfDepth))};
}

std::vector<uint8_t> ShootoutWriter_Archive(const SHOOTOUTWRITER_PARTS& parts)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const SCENE_DESC& desc, NAME_HASH name) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(desc, &main, &graphics);
        w.SetData(w.AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
    };
    // Every game archive holds a scene named after its file.
    SCENE_DESC marker;
    // Written whatever the parts say, so an archive with every part left out still has this empty
    // scene.
    marker.name = u"three_pt_shootout.iff";
    marker.endTime = 1.0f;
    add(marker, Hash_Narrow(SHOOTOUTWRITER_FILE));
    if (parts.rack) add(ShootoutWriter_RackScene(parts.slots), Hash_Wide(SHOOTOUT_RACK_NAME));
    if (parts.cart) add(ShootoutWriter_CartScene(), Hash_Wide(SHOOTOUT_CART_NAME));
    if (parts.meter) add(ShootoutWriter_MeterScene(), SHOOTOUT_METER_MODEL);
    // Independent of the rack and cart flags: with a model left out, its volume is still written.
    // The volumes go in a block of their own, with its own class.
    if (parts.volumes) {
        const uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, VOLUME_BLOCK_CLASS, 16);
        VolumeWriter_AddToArchive(&w, block, Hash_Wide(SHOOTOUT_RACK_NAME), ShootoutWriter_RackVolume());
        VolumeWriter_AddToArchive(&w, block, Hash_Wide(SHOOTOUT_CART_NAME), ShootoutWriter_CartVolume());
    }
    return w.WriteStatic();
}
