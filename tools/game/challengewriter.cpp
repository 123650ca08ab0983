/*
 * Builds the marker archives of the drill challenges in memory from two constant tables: one with
 * the size, colour and band count of each model, one with the models and volumes of each archive.
 * ChallengeWriter_Archive walks an archive's row and calls the scene and volume writers for its
 * entries, and both find the model's measurements again by its name hash. Drawn marker and
 * collision box therefore follow the same row, and a change to it reaches both.
 */
#include "tools/game/challengewriter.h"

#include "basketball/code/ai/drill_chal.h"
#include "tools/archive/archive.h"
#include "tools/game/meshbuilder.h"
#include "zqresource/resource.h"

namespace {

// The half extents run both ways from the origin and the height runs up from zero, so the rack's
// 65, 30 and 100 give a box 130 wide, 60 deep and 100 high.
struct MODEL_ROW {
    NAME_HASH name;
    int32_t bands;
    uint32_t colour;
    float halfWidth, halfDepth, height;  // cm
};
//                       name                     bands                    colour       half x  half z  height
constexpr MODEL_ROW kLine = {CHALLENGE_LINE_MARKER, CHALLENGE_LINE_BANDS, 0xFFF0F0F0u, 762.0f, 5.0f, 1.0f};
constexpr MODEL_ROW kCone = {CHALLENGE_CONE, 1, 0xFFFF8020u, 12.0f, 12.0f, 45.0f};
constexpr MODEL_ROW kGate = {CHALLENGE_MOVE_GATE, CHALLENGE_GATE_BANDS, 0xFF20A0FFu, 60.0f, 5.0f, 120.0f};
constexpr MODEL_ROW kArrow = {CHALLENGE_ARROW, CHALLENGE_GATE_BANDS, 0xFFFFE020u, 10.0f, 30.0f, 1.0f};
constexpr MODEL_ROW kBasket = {CHALLENGE_BASKET_MARKER, CHALLENGE_BASKET_BANDS, 0xFF40E040u, 60.0f, 60.0f, 1.0f};
constexpr MODEL_ROW kDeny = {CHALLENGE_DENY_MARKER, CHALLENGE_DENY_BANDS, 0xFFE04040u, 60.0f, 60.0f, 1.0f};
constexpr MODEL_ROW kSpot = {CHALLENGE_SPOT_MARKER, CHALLENGE_SPOT_BANDS, 0xFF40C0FFu, 30.0f, 30.0f, 1.0f};
constexpr MODEL_ROW kRack = {CHALLENGE_RACK, 1, 0xFF808088u, 65.0f, 30.0f, 100.0f};

struct ARCHIVE_ROW {
    const char* file;
    const MODEL_ROW* models[4];
    // Filled from the front: ChallengeWriter_Archive tests the first entry alone to decide whether
    // a volume block is needed. Zero marks an unused slot.
    NAME_HASH volumes[2];
};
constexpr ARCHIVE_ROW kArchives[CHALLENGEWRITER_ARCHIVES] = {
    {"drillschallenge_linecourse.iff", {&kLine}, {}},
    {"drillschallenge_dribblecourse.iff", {&kCone, &kGate, &kArrow, &kLine}, {CHALLENGE_CONE, CHALLENGE_MOVE_GATE}},
    {"drillschallenge_attackbasket.iff", {&kBasket}, {}},
    {"drillschallenge_denyposition.iff", {&kDeny}, {}},
    {"drillschallenge_shooting.iff", {&kSpot, &kRack}, {CHALLENGE_RACK}},
};

// A new model has to join this list as well as the rows above; otherwise it gets the fallback look
// and no volume.
const MODEL_ROW* RowOf(NAME_HASH name)
{
    for (const MODEL_ROW* r : {&kLine, &kCone, &kGate, &kArrow, &kBasket, &kDeny, &kSpot, &kRack})
        if (r->name == name) return r;
    return nullptr;
}

VECTOR4 Point(float x, float y, float z) { return VECTOR4{x, y, z, 1.0f}; }

}  // namespace

const char* ChallengeWriter_FileName(int32_t archive)
{
    return archive >= 0 && archive < CHALLENGEWRITER_ARCHIVES ? kArchives[archive].file : "";
}

SCENE_DESC ChallengeWriter_MarkerScene(NAME_HASH name, int32_t bands, float seconds)
{
    const MODEL_ROW* row = RowOf(name);
    SCENE_DESC d;
    d.name = u"drillschallenge_marker";
    // Zero counts as a given length. Only a negative one falls back to the band count, so 3 bands
    // with -1 end at 3.0.
    d.endTime = seconds >= 0.0f ? seconds : static_cast<float>(bands);
    d.effects = {Scene_ColourEffect(Hash_Narrow("drillschallengefx"))};
    SCENE_MATERIAL m;
    m.nameHash = name;
    m.effect = 0;
    d.materials.push_back(m);
    MESH_BUILDER mesh(u"drillschallenge_mesh", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    // An unknown name still gives a scene: a flat white square, 60 cm a side.
    const float w = row != nullptr ? row->halfWidth : 30.0f, dz = row != nullptr ? row->halfDepth : 30.0f;
    const float h = row != nullptr ? row->height : 1.0f;
    const uint32_t colour = row != nullptr ? row->colour : 0xFFFFFFFFu;
    mesh.mesh.radius = w > dz ? w : dz;
    // The cone, gate and rack are taller than 2 cm and become an upright panel, which leaves their
    // depth to the collision box alone. The 1 cm models lie flat.
    if (h > 2.0f)
        mesh.Upright(-w, 0.0f, w, h, 0.0f, 0, colour, 0);
    else
        mesh.Flat(-w, -dz, w, dz, 1.0f, 0, colour, 0);
    d.meshes.push_back(mesh.Finish());
    SCENE_NODE_DESC n;
    n.name = u"marker";
    n.meshName = u"drillschallenge_mesh";
    d.nodes.push_back(n);
    return d;
}

// Element type 0: the challenge's own things, which no player's or ball's sweep asks for.
std::vector<VOLUME_WRITER_ELEMENT> ChallengeWriter_Volume(NAME_HASH name)
{
    const MODEL_ROW* row = RowOf(name);
    if (row == nullptr) return {};
    return {VolumeWriter_Box(0, Point(-row->halfWidth, 0.0f, -row->halfDepth), Point(row->halfWidth, row->height, row->halfDepth))};
}

std::vector<uint8_t> ChallengeWriter_Archive(int32_t archive, const CHALLENGEWRITER_PARTS& parts)
{
    if (archive < 0 || archive >= CHALLENGEWRITER_ARCHIVES) return {};
    const ARCHIVE_ROW& a = kArchives[archive];
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const SCENE_DESC& desc, NAME_HASH name) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(desc, &main, &graphics);
        w.SetData(w.AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
    };
    // Every game archive holds a scene named after its file.
    SCENE_DESC marker;
    marker.name = std::u16string(a.file, a.file + std::char_traits<char>::length(a.file));
    marker.endTime = 1.0f;
    // Added whichever parts are left out, so an archive without models and volumes still holds one
    // resource.
    add(marker, Hash_Narrow(a.file));
    if (parts.models)
        for (const MODEL_ROW* m : a.models)
            if (m != nullptr) add(ChallengeWriter_MarkerScene(m->name, m->bands, parts.clipSeconds), m->name);
    if (parts.volumes && a.volumes[0] != 0) {
        const uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, VOLUME_BLOCK_CLASS, 16);
        for (NAME_HASH v : a.volumes)
            if (v != 0) VolumeWriter_AddToArchive(&w, block, v, ChallengeWriter_Volume(v));
    }
    return w.WriteStatic();
}
