#include "tools/game/markerwriter.h"

#include <cstring>

#include "common/code/arena/playermarkers.h"
#include "tools/scene/hashname.h"
#include "zqresource/resource.h"

namespace {

// A quad lying on the floor from (x0, z0) to (x1, z1), a little above it.
SCENE_MESH FloorQuad(const std::u16string& name, float x0, float z0, float x1, float z1, uint32_t colour)
{
    SCENE_MESH m = Scene_ColourQuadMesh(name, x0, z0, x1, z1, colour, 0, 0.0f);
    std::vector<uint8_t>& data = m.streams[0].data;
    for (size_t v = 0; v + 24 <= data.size(); v += 24) {
        float y, z;
        std::memcpy(&y, data.data() + v + 4, 4);
        std::memcpy(&z, data.data() + v + 8, 4);
        z = 0.5f;
        std::memcpy(data.data() + v + 4, &z, 4);
        std::memcpy(data.data() + v + 8, &y, 4);
    }
    m.centre = VECTOR4{(x0 + x1) * 0.5f, 0.5f, (z0 + z1) * 0.5f, 1.0f};
    return m;
}

SCENE_DESC Base(const std::u16string& name)
{
    SCENE_DESC d;
    d.name = name;
    d.startTime = 0.0f;
    d.endTime = 1.0f;
    d.effects = {Scene_ColourEffect(Hash_Wide((name + u"fx").c_str()))};
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(name.c_str());
    m.effect = 0;
    d.materials.push_back(m);
    return d;
}

void Add(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d, NAME_HASH name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

SCENE_DESC MarkerWriter_RingScene(int32_t set)
{
    SCENE_DESC d = Base(set == 0 ? u"matchupring" : u"spotring");
    d.meshes.push_back(FloorQuad(u"ring", -60.0f, -60.0f, 60.0f, 60.0f, set == 0 ? 0xC0FFFFFFu : 0xC0FFD040u));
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
        const float z = 40.0f + 30.0f * static_cast<float>(k);
        d.meshes.push_back(FloorQuad(name, -20.0f, z, 20.0f, z + 15.0f, 0xE0FFFFFFu));
        SCENE_NODE_DESC n;
        n.name = name;
        n.meshName = name;
        d.nodes.push_back(n);
    }
    return d;
}

void MarkerWriter_AddGameData(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (int32_t set = 0; set < PLAYERMARKER_SETS; ++set) Add(w, dram, MarkerWriter_RingScene(set), PLAYERMARKER_RING_MODELS[set]);
    Add(w, dram, MarkerWriter_ChevronScene(), PLAYERMARKER_CHEVRON_MODEL);
}
