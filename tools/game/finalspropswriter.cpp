/*
 * Builds each ceremony prop as a small scene of coloured quads and stores it in the caller's
 * archive as a scene resource, under the hash of its FINALS_PROP_NAMES entry. The slot number
 * picks the prop's name, size and colour from three parallel tables, so those must keep the same
 * order.
 */
#include "tools/game/finalspropswriter.h"

#include <string>

#include "core/hash.h"
#include "hpl/code/game/finalsprops.h"
#include "tools/archive/archive.h"
#include "tools/game/meshbuilder.h"
#include "zqresource/resource.h"

namespace {

// Half width, height and half depth in court units; the podium's top is where the team stands.
constexpr float kSizes[FINALS_PROP_SLOTS][3] = {{180.0f, 40.0f, 90.0f}, {12.0f, 60.0f, 12.0f}};
constexpr uint32_t kColours[FINALS_PROP_SLOTS] = {0xFF404858u, 0xFFE0B030u};

}  // namespace

SCENE_DESC FinalsPropsWriter_Scene(int32_t slot)
{
    // A slot outside the tables becomes the podium, which keeps the three lookups in bounds.
    if (slot < 0 || slot >= FINALS_PROP_SLOTS) slot = FINALS_PROP_PODIUM;
    const char* name = FINALS_PROP_NAMES[slot];
    const std::u16string wide(name, name + std::char_traits<char>::length(name));
    const float x = kSizes[slot][0], y = kSizes[slot][1], z = kSizes[slot][2];
    SCENE_DESC d;
    d.name = wide;
    d.endTime = 1.0f;
    d.effects = {Scene_ColourEffect(Hash_Narrow("finalspropfx"))};
    SCENE_MATERIAL m;
    m.nameHash = Hash_Narrow("finalsprop");
    m.effect = 0;
    d.materials.push_back(m);
    MESH_BUILDER box(wide + u"_mesh", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    // The sum of the sizes is never less than the distance from the origin to a corner: for the
    // podium 180 + 40 + 90 = 310 against about 205.
    box.mesh.radius = x + y + z;
    box.Upright(-x, 0.0f, x, y, -z, 0, kColours[slot], 0);
    box.Upright(-x, 0.0f, x, y, z, 0, kColours[slot], 0);
    box.Flat(-x, -z, x, z, y, 0, kColours[slot], 0);
    d.meshes.push_back(box.Finish());
    SCENE_NODE_DESC n;
    n.name = u"prop";
    n.meshName = wide + u"_mesh";
    d.nodes.push_back(n);
    return d;
}

void FinalsPropsWriter_AddProps(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (int32_t slot = 0; slot < FINALS_PROP_SLOTS; ++slot) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(FinalsPropsWriter_Scene(slot), &main, &graphics);
        w->SetData(w->AddResource(Hash_Narrow(FINALS_PROP_NAMES[slot]), RESOURCE_TYPE_SCNE), dram, main);
    }
}
