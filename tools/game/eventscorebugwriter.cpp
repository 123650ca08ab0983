/*
 * Builds the archive of score bug scenes: the main bug, its background and two training panels.
 * Each scene starts from PlainScene, which supplies the colour effect that the plates' materials
 * use, then gains plates and text nodes. Text is placed by row number, which indexes both kPlaces
 * and the game's own row table, so the two must stay in step.
 */
#include "tools/game/eventscorebugwriter.h"

#include <string>

#include "core/hash.h"
#include "hpl/code/overlay/eventscorebug.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"

namespace {

// Node position and text box width of one row. A row without an entry in kPlaces would be
// zero-filled: at the origin, with no width.
struct PLACE {
    float x, y, width;
};

// Where each row of the score bug stands in the lower left of the 640 x 448 view.
constexpr PLACE kPlaces[SCOREBUG_ROWS] = {
    {-40, 20, 60},   {-40, 0, 60},    {-40, 40, 60},   {-40, 20, 60},   {-40, 40, 60},  // training rows
    {-300, -150, 28}, {-300, -175, 28}, {-150, -150, 40}, {-150, -175, 60}, {-170, -175, 20}, {-130, -175, 20},
    {-150, -175, 8},  {-90, -175, 30},  {-250, -150, 30}, {-250, -175, 30}, {-20, -200, 120}, {-20, -200, 120},
    {-60, -200, 30},  {60, -150, 90},   {60, -165, 90},   {60, -180, 90},   {60, -195, 90},   {60, -150, 90},
    {60, -165, 90},   {60, -180, 90},   {60, -195, 90},   {160, -150, 30},  {160, -165, 30},  {160, -180, 30},
    {160, -195, 30},  {-300, -205, 170}, {-300, -220, 170},
};

// The row's node name also serves as its text name. The position is written after
// MenuWriter_TextNode returns, replacing whatever translation that node had.
SCENE_NODE_DESC Text(const char16_t* name, const PLACE& p)
{
    MENU_WRITER_TEXT t;
    t.node = name;
    t.textName = name;
    t.boxWidth = p.width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(t);
    n.local.m[3][0] = p.x;
    n.local.m[3][1] = p.y;
    return n;
}

// The index is read before the push, so it is the new material's own. Every plate gets a separate
// material, hashed from its node name; effect 0 must already exist in the scene.
void AddPlate(SCENE_DESC* d, const char16_t* node, float x0, float y0, float x1, float y1, uint32_t colour)
{
    const auto index = static_cast<uint16_t>(d->materials.size());
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(node);
    m.effect = 0;
    d->materials.push_back(m);
    const std::u16string mesh = std::u16string(node) + u"_mesh";
    d->meshes.push_back(Scene_ColourQuadMesh(mesh, x0, y0, x1, y1, colour, index));
    SCENE_NODE_DESC n;
    n.name = node;
    n.meshName = mesh;
    n.flags = 0x04;  // never culled
    d->nodes.push_back(n);
}

SCENE_DESC PlainScene(const std::u16string& name)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, EVENTSCOREBUGWRITER_SECONDS);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide((name + u"_fx").c_str())));
    return d;
}

void Add(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, const SCENE_DESC& d)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(name, SCOREBUG_SCENE_TYPE), dram, main);
}

}  // namespace

SCENE_DESC EventScoreBugWriter_Scene()
{
    SCENE_DESC d = PlainScene(u"event_score_bug");
    // The plate slides up into place between 1.3 s and 1.5 s and out again from 2.25 s to 3 s.
    AddPlate(&d, u"scorebug_plate", -310.0f, -228.0f, 200.0f, -140.0f, 0xFF183050u);
    // The channel finds its plate by name hash, so the string must match the AddPlate call above.
    // Halfway through the rise, at 1.4 s, the offset is -60. No other plate or text here has a
    // channel.
    SCENE_CHANNEL slide;
    slide.nameHash = Hash_Wide(u"scorebug_plate");
    slide.kind = 1;
    slide.targetKind = 0;
    slide.tracks.push_back(Scene_LinearTrack(1, {0.0f, 1.3f, 1.5f, 2.25f, 3.0f}, {-120.0f, -120.0f, 0.0f, 0.0f, -120.0f}));
    d.channels.push_back(slide);
    AddPlate(&d, SCOREBUG_MASK_NODE, -310.0f, -228.0f, -130.0f, -210.0f, 0xFF000000u);
    AddPlate(&d, SCOREBUG_BLACK_NODE, -310.0f, -230.0f, 200.0f, -228.0f, 0xFF000000u);
    for (int32_t row = SCOREBUG_FIRST_SCENE_ROW; row < SCOREBUG_ROWS; ++row)
        d.nodes.push_back(Text(EventScoreBug_GetRow(row)->nodeName, kPlaces[row]));
    return d;
}

std::vector<uint8_t> EventScoreBugWriter_Archive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const SCENE_DESC bug = EventScoreBugWriter_Scene();
    // One scene is stored under three names, so a change to it shows in all three.
    for (NAME_HASH name : {SCOREBUG_SCENE, SCOREBUG_SHOOTOUT_SCENE, SCOREBUG_DUNK_SCENE}) Add(&w, dram, name, bug);
    SCENE_DESC background = PlainScene(u"event_score_bug_back");
    // Two units larger than the bug's plate on every side, which leaves a rim around it.
    AddPlate(&background, u"scorebug_glow", -312.0f, -230.0f, 202.0f, -138.0f, 0x60305070u);
    Add(&w, dram, SCOREBUG_BACKGROUND_SCENE, background);
    for (int32_t k = 0; k < 2; ++k) {
        SCENE_DESC training = PlainScene(k == 0 ? u"training_points" : u"training_time");
        AddPlate(&training, k == 0 ? u"training_points_plate" : u"training_time_plate", -60.0f, -10.0f, 60.0f, 60.0f, 0xFF203040u);
        // Panel 0 takes rows 0 to 2 and panel 1 rows 3 and 4. Their places lie around the origin,
        // inside the plate's -10 to 60 height.
        for (int32_t row = k == 0 ? 0 : 3; row < (k == 0 ? 3 : 5); ++row)
            training.nodes.push_back(Text(EventScoreBug_GetRow(row)->nodeName, kPlaces[row]));
        Add(&w, dram, SCOREBUG_TRAINING_SCENES[k], training);
    }
    return w.WriteStatic();
}
