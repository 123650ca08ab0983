/*
 * Builds two archives in memory: the contest's props, and the dunk animations archive with the
 * timing meter. A single size table feeds both a prop's visible box and its collision box, so the
 * two stay equal as long as both read DunkPropsWriter_Size. The builders return plain
 * descriptions; AddScene turns a scene into bytes and files it under a name hash in a block opened
 * beforehand, and WriteStatic comes last. The prop builders index the catalogue straight by kind,
 * so callers must keep to 0 up to DUNK_PROP_KINDS - 1.
 */
#include "tools/game/dunkpropswriter.h"

#include <string>

#include "basketball/code/ai/volume.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "tools/archive/archive.h"
#include "tools/game/meshbuilder.h"
#include "zqresource/resource.h"

namespace {

// Half width, height, half depth of each kind, cm: low things to leap, long ones to clear.
const float kSizes[DUNK_PROP_KINDS][3] = {
    {45, 90, 35},  {15, 45, 15},  {90, 45, 20},  {220, 140, 90}, {30, 90, 30},  {40, 60, 40},
    {20, 60, 20},  {60, 90, 20},  {100, 80, 45}, {12, 24, 12},   {30, 30, 15},  {75, 75, 45},
    {85, 100, 25}, {25, 90, 25},  {60, 100, 50}, {110, 60, 60},  {30, 180, 20},
};

// The first call gives the scene its colour effect and later calls share it as effect 0. Meshes
// store the returned index, so the order of d->materials must not change afterwards.
uint16_t ColourMaterial(SCENE_DESC* d, const char* name)
{
    if (d->effects.empty()) d->effects = {Scene_ColourEffect(Hash_Narrow("dunkpropfx"))};
    SCENE_MATERIAL m;
    m.nameHash = Hash_Narrow(name);
    m.effect = 0;
    d->materials.push_back(m);
    return static_cast<uint16_t>(d->materials.size() - 1);
}

void AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& desc, NAME_HASH name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(desc, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

// A kind outside the table gets the size of kind 0 (45, 90, 35) instead of reading past the array.
VECTOR4 DunkPropsWriter_Size(int32_t kind)
{
    const float* s = kSizes[kind >= 0 && kind < DUNK_PROP_KINDS ? kind : 0];
    return VECTOR4{s[0], s[1], s[2], 0.0f};
}

SCENE_DESC DunkPropsWriter_PropScene(int32_t kind, bool cartSlots)
{
    const DUNK_PROP_ROW& row = DUNK_PROP_CATALOGUE[kind];
    const VECTOR4 s = DunkPropsWriter_Size(kind);
    SCENE_DESC d;
    d.name = row.model;
    d.endTime = DUNKPROPSWRITER_ANIM_LENGTH;
    const uint16_t body = ColourMaterial(&d, "dunkprop");
    const std::u16string mesh = std::u16string(row.model) + u"_mesh";
    MESH_BUILDER box(mesh, {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    // The sum of the extents is never less than the distance from the origin to the farthest
    // corner, so the radius holds the whole box: 45 + 90 + 35 = 170 for kind 0, whose corner is
    // about 107 away.
    box.mesh.radius = s.x + s.y + s.z;
    // A hue of its own for each kind.
    const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(kind * 53 + 40) & 0xFFu) << 16 |
                            (static_cast<uint32_t>(kind * 97 + 80) & 0xFFu) << 8 | (static_cast<uint32_t>(kind * 31 + 120) & 0xFFu);
    // Each colour byte wraps at 256: kind 3 has red 199, green 371 - 256 = 115 and blue 213,
    // giving 0xFFC773D5. The box stands on y = 0, so a prop's origin is at its foot.
    box.Upright(-s.x, 0.0f, s.x, s.y, -s.z, 0, colour, body);
    box.Upright(-s.x, 0.0f, s.x, s.y, s.z, 0, colour, body);
    box.Flat(-s.x, -s.z, s.x, s.z, s.y, 0, colour, body);
    d.meshes.push_back(box.Finish());
    SCENE_NODE_DESC n;
    n.name = u"prop";
    n.meshName = mesh;
    d.nodes.push_back(n);
    // The ball cart holds the contest's balls on its top, two by two.
    if (kind == 0 && cartSlots)
        for (int32_t i = 0; i < DUNK_CART_SLOTS; ++i) {
            // Bit 0 of i picks the side and i < 2 the end. With kind 0's size, slot 0 is at
            // (-22.5, 102, -17.5) and slot 3 at (22.5, 102, 17.5); the height is the top, 90, plus
            // a ball's radius, 12.
            SCENE_NODE_DESC slot;
            slot.name = DUNK_CART_SLOT_NODES[i];
            slot.local.m[3][0] = (i % 2 == 0 ? -0.5f : 0.5f) * s.x;
            slot.local.m[3][1] = s.y + DUNKPROPSWRITER_BALL_RADIUS;
            slot.local.m[3][2] = (i < 2 ? -0.5f : 0.5f) * s.z;
            d.nodes.push_back(slot);
        }
    return d;
}

SCENE_DESC DunkPropsWriter_AnimScene(int32_t kind)
{
    SCENE_DESC d;
    d.name = DUNK_PROP_CATALOGUE[kind].animation;
    d.startTime = 0.0f;
    d.endTime = DUNKPROPSWRITER_ANIM_LENGTH;
    return d;
}

SCENE_DESC DunkPropsWriter_MeterScene()
{
    SCENE_DESC d;
    d.name = DUNK_METER_MODEL_NAME;
    d.endTime = 1.0f;
    const uint16_t m = ColourMaterial(&d, "dunkmeter");
    const float half = DUNK_METER_LENGTH * 0.5f;
    MESH_BUILDER bar(u"dunk_meter_bar", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    bar.mesh.radius = half + 10.0f;
    bar.Upright(-half, -4.0f, half, 4.0f, 0.0f, 0, 0xC0202020u, m);
    d.meshes.push_back(bar.Finish());
    // The window is one unit wide: its node's x scale is the window's width.
    MESH_BUILDER window(u"dunk_meter_window", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    window.mesh.radius = 10.0f;
    // Bar, window and marker share z = 0 and are told apart by height: they reach 4, 5 and 8 units
    // from the centre line.
    window.Upright(-0.5f, -5.0f, 0.5f, 5.0f, 0.0f, 0, 0xFF30C040u, m);
    d.meshes.push_back(window.Finish());
    MESH_BUILDER marker(u"dunk_meter_marker", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    marker.mesh.radius = 10.0f;
    marker.Upright(-1.5f, -8.0f, 1.5f, 8.0f, 0.0f, 0, 0xFFF0D020u, m);
    d.meshes.push_back(marker.Finish());
    // Entries pair with DUNK_METER_NODE_NAMES by index, so both lists must keep the same order and
    // length.
    const char16_t* meshes[DUNK_METER_NODES] = {u"dunk_meter_bar", u"dunk_meter_window", u"dunk_meter_marker"};
    for (int32_t i = 0; i < DUNK_METER_NODES; ++i) {
        SCENE_NODE_DESC n;
        n.name = DUNK_METER_NODE_NAMES[i];
        n.meshName = meshes[i];
        d.nodes.push_back(n);
    }
    return d;
}

std::vector<VOLUME_WRITER_ELEMENT> DunkPropsWriter_Volume(int32_t kind)
{
    // Same extents as the model, standing on y = 0: kind 0 runs from (-45, 0, -35) to (45, 90,
    // 35).
    const VECTOR4 s = DunkPropsWriter_Size(kind);
    return {VolumeWriter_Box(0, VECTOR4{-s.x, 0.0f, -s.z, 1.0f}, VECTOR4{s.x, s.y, s.z, 1.0f})};
}

std::vector<uint8_t> DunkPropsWriter_Archive(const DUNKPROPSWRITER_PARTS& parts)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const SCENE_DESC& desc, NAME_HASH name) { AddScene(&w, dram, desc, name); };
    // Every game archive holds a scene named after its file.
    SCENE_DESC marker;
    marker.name = u"dunk_contest.iff";
    marker.endTime = 1.0f;
    add(marker, Hash_Narrow(DUNKPROPSWRITER_FILE));
    for (int32_t k = 0; k < DUNK_PROP_KINDS; ++k) {
        if (parts.models) add(DunkPropsWriter_PropScene(k, parts.cartSlots), Hash_Wide(DUNK_PROP_CATALOGUE[k].model));
        if (parts.animations) add(DunkPropsWriter_AnimScene(k), Hash_Wide(DUNK_PROP_CATALOGUE[k].animation));
    }
    // Volumes go in a block of their own class, opened only when they are wanted. Each takes its
    // model's name hash, so renaming a model in the catalogue renames both.
    if (parts.volumes) {
        const uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, VOLUME_BLOCK_CLASS, 16);
        for (int32_t k = 0; k < DUNK_PROP_KINDS; ++k)
            VolumeWriter_AddToArchive(&w, block, Hash_Wide(DUNK_PROP_CATALOGUE[k].model), DunkPropsWriter_Volume(k));
    }
    return w.WriteStatic();
}

std::vector<uint8_t> DunkPropsWriter_AnimationsArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const SCENE_DESC& desc, NAME_HASH name) { AddScene(&w, dram, desc, name); };
    SCENE_DESC marker;
    marker.name = u"dunkanimations.iff";
    marker.endTime = 1.0f;
    add(marker, Hash_Narrow(DUNKPROPSWRITER_ANIMATIONS_FILE));
    add(DunkPropsWriter_MeterScene(), Hash_Wide(DUNK_METER_MODEL_NAME));
    return w.WriteStatic();
}
