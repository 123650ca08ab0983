/*
 * Builds the court radar's scenes from flat coloured quads and stores them as scene resources.
 * Each scene begins with Base, which gives it one effect and one material, and AddQuad then adds a
 * mesh and a node under a shared name. RadarWriter_AddGameData writes the diagram first and the
 * markers after it.
 */
#include "tools/game/radarwriter.h"

#include <string>

#include "hpl/code/overlay/courtradar.h"
#include "zqresource/resource.h"

namespace {

// The diagram's place in the court view (x ±384, y ±288), before the radar's own offset.
constexpr float kLeft = -268.0f, kRight = -138.0f, kBottom = -175.0f, kTop = -68.0f;

// The single material sits at index 0, which AddQuad passes for every mesh, so quads differ by
// their own colour and not by material.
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

void AddQuad(SCENE_DESC* d, const std::u16string& name, float x0, float y0, float x1, float y1, uint32_t colour, float z)
{
    d->meshes.push_back(Scene_ColourQuadMesh(name, x0, y0, x1, y1, colour, 0, z));
    SCENE_NODE_DESC n;
    n.name = name;
    n.meshName = name;
    d->nodes.push_back(n);
}

void Add(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d, NAME_HASH name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

SCENE_DESC RadarWriter_DiagramScene()
{
    SCENE_DESC d = Base(u"radarcourt");
    const float midX = (kLeft + kRight) * 0.5f, midY = (kBottom + kTop) * 0.5f;
    // Keys scale with the court: on 130 by 107 units each is 41.6 wide and 21.4 deep, centred on x
    // -203.
    const float keyHalf = (kRight - kLeft) * 0.16f, keyDepth = (kTop - kBottom) * 0.2f;
    const uint32_t line = 0xFFFFFFFFu;
    AddQuad(&d, u"floor", kLeft, kBottom, kRight, kTop, 0x80B07840u, 0.0f);
    AddQuad(&d, u"leftline", kLeft, kBottom, kLeft + 1.5f, kTop, line, 1.0f);
    AddQuad(&d, u"rightline", kRight - 1.5f, kBottom, kRight, kTop, line, 1.0f);
    AddQuad(&d, u"centreline", kLeft, midY - 0.75f, kRight, midY + 0.75f, line, 1.0f);
    AddQuad(&d, u"farkey", midX - keyHalf, kTop - keyDepth, midX + keyHalf, kTop, 0xC0C04020u, 1.0f);
    AddQuad(&d, u"nearkey", midX - keyHalf, kBottom, midX + keyHalf, kBottom + keyDepth, 0xC0C04020u, 1.0f);
    return d;
}

// Counts by building the scene, so the result follows any quad added to the diagram.
int32_t RadarWriter_DiagramMeshCount() { return static_cast<int32_t>(RadarWriter_DiagramScene().meshes.size()); }

SCENE_DESC RadarWriter_MarkerScene(int32_t which)
{
    static const char16_t* const kNames[4] = {u"", u"radarball", u"radarhome", u"radaraway"};
    static const uint32_t kColours[4] = {0, 0xFFFF8020u, 0xFFFFFFFFu, 0xFF2060FFu};
    // The ball is 5 units across and a player 8. The index goes unchecked into tables of four, so
    // which must stay within 0 to 3.
    const float half = which == COURT_RADAR_BALL ? 2.5f : 4.0f;
    SCENE_DESC d = Base(kNames[which]);
    AddQuad(&d, u"mark", -half, -half, half, half, kColours[which], which == COURT_RADAR_BALL ? 2.0f : 1.0f);
    return d;
}

void RadarWriter_AddGameData(ARCHIVE_WRITER* w, uint32_t dram)
{
    Add(w, dram, RadarWriter_DiagramScene(), COURT_RADAR_SCENE_NAMES[COURT_RADAR_DIAGRAM]);
    for (int32_t i = COURT_RADAR_BALL; i < COURT_RADAR_SCENES; ++i) Add(w, dram, RadarWriter_MarkerScene(i), COURT_RADAR_SCENE_NAMES[i]);
}
