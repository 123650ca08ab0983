#include "tools/game/floorwriter.h"

#include <cmath>

#include "common/code/arena/courtfloor.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"

namespace {

// Flat on the floor: the mesh's x, y plane turned so that y runs along the court (z) and the
// mesh's depth is height above the floor.
MATRIX4 OnTheFloor()
{
    MATRIX4 m{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}};
    return m;
}

EB_PARAM FloatParam(NAME_HASH name)
{
    EB_PARAM p{"floorparam"};
    p.nameHash = name;
    p.columns = 1;
    return p;
}

EB_SLOT Slot(NAME_HASH name)
{
    EB_SLOT s{"floorslot"};
    s.nameHash = name;
    return s;
}

// A soft round blot in alpha, white, for the marks.
std::vector<uint32_t> Blot(int32_t size)
{
    std::vector<uint32_t> texels;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float d = 1.0f - (dx * dx + dy * dy);
            const uint32_t a = d <= 0.0f ? 0u : static_cast<uint32_t>(d * 255.0f);
            texels.push_back(a << 24 | 0x00FFFFFFu);
        }
    return texels;
}

}  // namespace

SCENE_DESC FloorWriter_Scene()
{
    SCENE_DESC d;
    d.name = u"courtfloor";
    d.endTime = 1.0f;
    // No reflection lookup slot: the colour shader samples no reflection, and a floor material
    // with that slot is switched off by the court reflection while the game data holds no lookup
    // texture, which would leave the court undrawn.
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("courtfloorfx"));
    for (NAME_HASH slot : {FLOOR_DECAL_PLAYOFFS_SLOT, 0xB6E7AE40u, FLOOR_LIGHTMAP_SLOT})
        fx.slots.push_back(Slot(slot));
    for (NAME_HASH p : {FLOOR_DECAL_PARAM, FLOOR_DECAL_FINALS_ALT_PARAM, FLOOR_TOPVIEW_PARAM}) fx.params.push_back(FloatParam(p));
    d.effects = {fx};
    struct PIECE {
        const char16_t* name;
        NAME_HASH material;
        float x0, z0, x1, z1;
        uint32_t colour;
    };
    // The court, then the decals just above it at centre court and by the baselines.
    const PIECE pieces[] = {
        {u"court", Hash_Narrow("courtfloor"), -FLOOR_MARK_HALF_WIDTH, -FLOOR_MARK_HALF_LENGTH, FLOOR_MARK_HALF_WIDTH,
         FLOOR_MARK_HALF_LENGTH, 0xFFB98A55u},
        {u"finals", FLOOR_DECAL_FINALS, -180.0f, -180.0f, 180.0f, 180.0f, 0xFFC8A040u},
        {u"finalsalt", FLOOR_DECAL_FINALS_ALT, -120.0f, 600.0f, 120.0f, 760.0f, 0xFFC8A040u},
        {u"playoffs", FLOOR_DECAL_PLAYOFFS, -120.0f, -760.0f, 120.0f, -600.0f, 0xFF3050A0u},
        {u"language", FLOOR_DECAL_LANGUAGE, -300.0f, 1250.0f, 300.0f, 1350.0f, 0xFF202020u},
    };
    uint16_t index = 0;
    for (const PIECE& p : pieces) {
        SCENE_MATERIAL m;
        m.nameHash = p.material;
        m.effect = 0;
        d.materials.push_back(m);
        d.meshes.push_back(Scene_ColourQuadMesh(p.name, p.x0, p.z0, p.x1, p.z1, p.colour, index, index == 0 ? 0.0f : -0.2f));
        SCENE_NODE_DESC node;
        node.name = p.name;
        node.meshName = p.name;
        node.local = OnTheFloor();
        d.nodes.push_back(node);
        ++index;
    }
    return d;
}

void FloorWriter_AddScene(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(FloorWriter_Scene(), &main, &graphics);
    w->SetData(w->AddResource(FLOOR_SCENE_NAME, FLOOR_SCENE_TYPE), dram, main);
}

std::vector<uint32_t> FloorWriter_LightMapTexels(uint16_t width, uint16_t height)
{
    // The arena's lights pool on the court: brightest at centre court, falling off to the ends
    // and the sidelines, a little warmer than white.
    std::vector<uint32_t> texels;
    for (uint16_t y = 0; y < height; ++y)
        for (uint16_t x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / width * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / height * 2.0f - 1.0f;
            const float light = 0.35f + 0.6f * std::exp(-(u * u * 2.5f + v * v * 3.0f));
            const auto channel = [light](float tint) { return static_cast<uint32_t>(std::fmin(255.0f, light * tint * 255.0f)); };
            texels.push_back(0xFF000000u | channel(1.0f) << 16 | channel(0.94f) << 8 | channel(0.85f));
        }
    return texels;
}

void FloorWriter_AddGameData(ARCHIVE_WRITER* w)
{
    MenuWriter_AddTextureTexels(w, FLOOR_LIGHTMAP_TEXTURE, FLOORWRITER_LIGHTMAP_WIDTH, FLOORWRITER_LIGHTMAP_HEIGHT,
                                FloorWriter_LightMapTexels(FLOORWRITER_LIGHTMAP_WIDTH, FLOORWRITER_LIGHTMAP_HEIGHT));
    MenuWriter_AddTextureTexels(w, FLOOR_SHOE_MARK_TEXTURE, 16, 16, Blot(16));
    MenuWriter_AddTextureTexels(w, FLOOR_SKID_MARK_TEXTURE, 16, 16, Blot(16));
    MenuWriter_AddTexture(w, FLOOR_PLAYOFF_TEXTURE, 8, 8, 0xFF3050A0u);
}
