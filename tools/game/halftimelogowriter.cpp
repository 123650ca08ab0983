/*
 * Builds a scene of three coloured quads, a still plate and two bands that slide in over it,
 * framed by two cameras. A table entry becomes a material, a mesh and a node sharing its index,
 * all drawn through one colour effect. The moving quads also get a channel, tied to their node by
 * the hash of its name. The finished scene goes to the menu writer, which puts it in the archive.
 */
#include "tools/game/halftimelogowriter.h"

#include <string>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"

namespace {

struct BAND {
    float x0, y0, x1, y1;
    uint32_t colour;
};
// The plate, then two bands across it.
constexpr BAND kBands[] = {
    {-160.0f, -90.0f, 160.0f, 90.0f, 0xFF102A5Au},
    {-150.0f, 10.0f, 150.0f, 60.0f, 0xFFE8C020u},
    {-150.0f, -60.0f, 150.0f, -10.0f, 0xFFF0F0F0u},
};

}  // namespace

SCENE_DESC HalftimeLogoWriter_Scene()
{
    SCENE_DESC d;
    d.name = HALFTIMELOGO_SCENE;
    d.endTime = HALFTIMELOGO_SECONDS;
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("halftimelogofx")));
    for (size_t i = 0; i < sizeof kBands / sizeof kBands[0]; ++i) {
        const BAND& b = kBands[i];
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow("halftimelogo") + static_cast<uint32_t>(i);
        m.effect = 0;
        d.materials.push_back(m);
        const std::u16string mesh = std::u16string(u"halftime_logo_band") + static_cast<char16_t>(u'0' + i);
        // The last argument picks the material; it equals i because one material is pushed per
        // pass.
        d.meshes.push_back(Scene_ColourQuadMesh(mesh, b.x0, b.y0, b.x1, b.y1, b.colour, static_cast<uint16_t>(i)));
        SCENE_NODE_DESC n;
        n.name = mesh + u"_node";
        n.meshName = mesh;
        n.flags = 0x04;  // never culled
        d.nodes.push_back(n);
        if (i == 0) continue;
        // The bands sweep in from opposite sides over the first second and hold.
        SCENE_CHANNEL slide;
        slide.nameHash = Hash_Wide(n.name.c_str());
        slide.kind = 1;
        slide.targetKind = 0;
        // Band 1 spans x -150 to 150, so from -400 it starts at -550 to -250, clear of the plate's
        // left edge at -160.
        const float from = i == 1 ? -400.0f : 400.0f;
        slide.tracks.push_back(Scene_LinearTrack(0, {0.0f, 1.0f, HALFTIMELOGO_SECONDS}, {from, 0.0f, 0.0f}));
        d.channels.push_back(slide);
    }
    d.cameras.push_back(MenuWriter_Camera(HALFTIMELOGO_CAMERAS[0], 0.0f, 0.0f, -420.0f, 35.0f));
    d.cameras.push_back(MenuWriter_Camera(HALFTIMELOGO_CAMERAS[1], 40.0f, 20.0f, -240.0f, 50.0f));
    return d;
}

void HalftimeLogoWriter_AddLogo(ARCHIVE_WRITER* w, uint32_t dram) { MenuWriter_AddScene(w, dram, HalftimeLogoWriter_Scene()); }
