#include "tools/game/arenawriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/playershadow.h"
#include "basketball/code/reboundtarget.h"
#include "tools/rig/people.h"
#include "basketball/code/spectators.h"
#include "basketball/code/sideline.h"
#include "common/code/animation/anmclip.h"
#include "tools/anim/clipwriter.h"
#include "tools/game/meshbuilder.h"
#include "tools/game/peoplewriter.h"
#include "gfx/elemformat.h"
#include "tools/scene/hashname.h"
#include "zqresource/resource.h"

namespace {

std::u16string Named(const char* prefix, NAME_HASH hash) { return HashName_Make(std::u16string(prefix, prefix + std::strlen(prefix)), hash); }

// One effect whose techniques are the given pass groups, every one the placeholder colour pass,
// with the float parameters the modules set.
EFFECT_DESC Effect(NAME_HASH name, const std::vector<NAME_HASH>& groups, const std::vector<std::pair<NAME_HASH, uint32_t>>& params)
{
    EFFECT_DESC fx = Scene_ColourEffect(name);
    const EB_TECHNIQUE base = fx.techniques[0];
    fx.techniques.clear();
    for (NAME_HASH g : groups) {
        EB_TECHNIQUE t = base;
        t.nameHash = g;
        fx.techniques.push_back(t);
    }
    for (const auto& [hash, columns] : params) {
        EB_PARAM p{"param"};
        p.nameHash = hash;
        p.columns = columns;
        fx.params.push_back(p);
    }
    return fx;
}

uint16_t AddMaterial(SCENE_DESC* d, NAME_HASH name)
{
    SCENE_MATERIAL m;
    m.nameHash = name;
    m.effect = 0;
    d->materials.push_back(m);
    return static_cast<uint16_t>(d->materials.size() - 1);
}

}  // namespace

SCENE_DESC ArenaWriter_BasketScene()
{
    SCENE_DESC d;
    d.name = u"baskets";
    d.endTime = 2.0f;
    std::vector<NAME_HASH> groups;
    for (int32_t g = 0; g < 5; ++g) groups.push_back(Basket_PassGroupHash(g));
    d.effects = {Effect(Hash_Narrow("basketfx"), groups, {{BASKET_FADE_PARAM, 1}, {BASKET_DIGIT_PARAM, 4}})};
    const uint16_t metal = AddMaterial(&d, Hash_Narrow("basketmetal"));
    const uint16_t board = AddMaterial(&d, Hash_Narrow("basketboard"));
    const uint16_t glass = AddMaterial(&d, Hash_Narrow("basketglass"));
    const uint16_t rim = AddMaterial(&d, Hash_Narrow("basketrim"));
    uint16_t cells[BASKET_DIGIT_CELLS][2], lights[4];
    for (int32_t i = 0; i < BASKET_DIGIT_CELLS; ++i)
        for (int32_t j = 0; j < 2; ++j) cells[i][j] = AddMaterial(&d, BASKET_DIGIT_CELLS_TABLE[i][j]);
    for (int32_t i = 0; i < 4; ++i) lights[i] = AddMaterial(&d, Basket_LightHash(i));

    for (int32_t b = 0; b < 2; ++b) {
        // Outwards from the court's centre: -1 for basket 0 at negative z.
        const float out = b == 0 ? -1.0f : 1.0f;
        const float boardZ = out * BASKET_BOARD_Z, rimZ = out * BASKET_RIM_Z;
        // Bones: the stanchion at the board's foot, the board pivot at rim height, the rim at its
        // centre, and the rim centre's frame.
        const std::vector<VECTOR4> binds = {{0, 0, boardZ, 1}, {0, BASKET_RIM_HEIGHT, boardZ, 1}, {0, BASKET_RIM_HEIGHT, rimZ, 1},
                                            {0, BASKET_RIM_HEIGHT, rimZ, 1}};
        const std::vector<int16_t> parents = {-1, 0, 1, 2};
        const std::vector<VECTOR4> offsets = {{0, 0, boardZ, 0}, {0, BASKET_RIM_HEIGHT, 0, 0}, {0, 0, rimZ - boardZ, 0}, {0, 0, 0, 0}};
        const std::u16string tag = b == 0 ? u"0" : u"1";
        MESH_BUILDER main(u"basketmain" + tag, binds, parents, offsets);
        main.Upright(-12.0f, 0.0f, 12.0f, 290.0f, boardZ + out * 90.0f, 0, 0xFF303036u, metal);
        main.Flat(-12.0f, boardZ, 12.0f, boardZ + out * 90.0f, 290.0f, 0, 0xFF303036u, metal);
        main.Upright(-91.44f, 290.0f, 91.44f, 396.7f, boardZ, 1, 0xFFE8E8F0u, board);
        main.Flat(-22.86f, rimZ - 22.86f, 22.86f, rimZ + 22.86f, BASKET_RIM_HEIGHT, 2, 0xFFE05010u, rim);
        // The shot-clock unit over the board: seven digit cells and the two lights.
        for (int32_t i = 0; i < BASKET_DIGIT_CELLS; ++i) {
            const float x0 = -42.0f + 12.0f * static_cast<float>(i);
            main.Upright(x0, 400.0f, x0 + 10.0f, 415.0f, boardZ, 0, 0xFFF02020u, cells[i][b]);
        }
        main.Upright(-50.0f, 418.0f, -44.0f, 424.0f, boardZ, 0, 0xFFFF1010u, lights[b]);
        main.Upright(44.0f, 418.0f, 50.0f, 424.0f, boardZ, 0, 0xFFFF1010u, lights[2 + b]);
        MESH_BUILDER pane(u"basketglass" + tag, binds, parents, offsets);
        pane.Upright(-91.44f, 290.0f, 91.44f, 396.7f, boardZ - out * 1.0f, 1, 0x40C0D0E0u, glass);
        MESH_BUILDER mirror(u"basketmirror" + tag, {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
        mirror.Flat(-22.86f, -22.86f, 22.86f, 22.86f, 0.0f, 0, 0xFF802008u, rim);
        d.meshes.push_back(main.Finish());
        d.meshes.push_back(pane.Finish());
        d.meshes.push_back(mirror.Finish());
        const std::u16string meshes[BASKET_MODELS] = {u"basketmain" + tag, u"basketglass" + tag, u"basketmain" + tag,
                                                      u"basketmirror" + tag};
        const char* prefixes[BASKET_MODELS] = {"BASKET", "GLASS", "FLOORCOPY", "RIMMIRROR"};
        for (int32_t m = 0; m < BASKET_MODELS; ++m) {
            SCENE_NODE_DESC n;
            n.name = Named(prefixes[m], BASKET_MODEL_HASHES[b][m]);
            n.meshName = meshes[m];
            d.nodes.push_back(n);
        }
    }
    return d;
}

namespace {

// The ball's tessellation: rings from pole to pole (odd, so that the middle seam runs through a
// ring, not along its edge) and segments round the poles (the pole seam likewise falls inside a
// segment, the segments being offset by half of one).
constexpr int32_t kBallRings = 23;
constexpr int32_t kBallSegments = 32;

// The ball's seams on the unit sphere, each where its function changes sign: the great circle
// through the poles (x = 0), the one round the middle (y = 0), and the two curved seams over the
// ends (|z| at 0.7, bent toward the poles and away from the middle).
float Seam(int32_t seam, float x, float y, float z)
{
    switch (seam) {
        case 0: return x;
        case 1: return y;
        default: return std::fabs(z) - (0.7f + 0.25f * (y * y - x * x));
    }
}

// A quad of the ball is seam when a seam passes between its corners.
bool OnSeam(const VECTOR4 (&unit)[4])
{
    for (int32_t seam = 0; seam < 3; ++seam) {
        bool below = false, above = false;
        for (const VECTOR4& u : unit) (Seam(seam, u.x, u.y, u.z) < 0.0f ? below : above) = true;
        if (below && above) return true;
    }
    return false;
}

}  // namespace

SCENE_DESC ArenaWriter_BallScene(uint32_t colour, uint32_t seams)
{
    SCENE_DESC d;
    d.name = u"ball";
    d.endTime = 1.0f;
    d.effects = {Effect(Hash_Narrow("ballfx"), {BALL_PASS_MAIN, BALL_PASS_REFLECTION, BALL_PASS_BACKBOARD}, {})};
    // The mirror image in the backboard draws nothing: the sample glass marks no pixels for it to
    // keep to, and drawn whole it showed a second ball behind the board, over the crowd.
    d.effects[0].techniques[2].passes.clear();
    const uint16_t skin = AddMaterial(&d, Hash_Narrow("ballskin"));
    // A sphere of the game's ball radius round the bone, its panels in the ball's colour and its
    // seams dark, one colour a quad so that the seams keep their edges.
    const float r = BASKET_BALL_RADIUS;
    const float pi = 3.14159265f;
    MESH_BUILDER ball(u"ball", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    ball.mesh.radius = r * 1.05f;
    auto unit = [pi](int32_t ring, int32_t segment) {
        const float lat = -0.5f * pi + pi * static_cast<float>(ring) / kBallRings;
        const float lon = 2.0f * pi * (static_cast<float>(segment) + 0.5f) / kBallSegments;
        return VECTOR4{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon), 0.0f};
    };
    std::vector<MESH_VERTEX> corners;
    for (int32_t ring = 0; ring < kBallRings; ++ring) {
        for (int32_t segment = 0; segment < kBallSegments; ++segment) {
            const VECTOR4 u[4] = {unit(ring, segment), unit(ring + 1, segment), unit(ring + 1, segment + 1),
                                  unit(ring, segment + 1)};
            const uint32_t c = OnSeam(u) ? seams : colour;
            for (const VECTOR4& p : u) corners.push_back(MESH_VERTEX{r * p.x, r * p.y, r * p.z, 1.0f, {0, 0, 0, 0}, c});
        }
    }
    ball.Surface(corners, skin);
    d.meshes.push_back(ball.Finish());
    SCENE_NODE_DESC n;
    n.name = u"ball";
    n.meshName = u"ball";
    d.nodes.push_back(n);
    return d;
}

SCENE_DESC ArenaWriter_BallNodeScene()
{
    SCENE_DESC d = ArenaWriter_BallScene(0xFF000000u, 0xFF000000u);
    d.name = u"ballnode";
    d.nodes[0].name = u"Ball";
    return d;
}

void ArenaWriter_AddBaskets(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_BasketScene(), &main, &graphics);
    w->SetData(w->AddResource(BASKET_SCENE_NAME, RESOURCE_TYPE_SCNE), dram, main);
}

std::vector<uint8_t> ArenaWriter_BallArchive(uint32_t colour, uint32_t seams)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_BallScene(colour, seams), &main, &graphics);
    w.SetData(w.AddResource(Hash_Narrow(BALL_MODEL_NAME), RESOURCE_TYPE_SCNE), dram, main);
    main.clear();
    graphics.clear();
    Scene_Write(ArenaWriter_BallNodeScene(), &main, &graphics);
    w.SetData(w.AddResource(BALL_NODE_RESOURCE, RESOURCE_TYPE_SCNE), dram, main);
    return w.WriteStatic();
}

namespace {

// The caster shapes' spheres on the human skeleton's joints: (joint, radius) and the joint pairs
// joined into capsules; a type's build scales the radii.
struct CASTER_SPHERE {
    uint32_t joint;
    float radius;
};
const CASTER_SPHERE kCasterSpheres[] = {
    {1, 15.0f},  {9, 17.0f},  {15, 11.0f}, {3, 8.0f},  {4, 7.0f},  {7, 8.0f},
    {8, 7.0f},   {13, 6.0f},  {14, 5.0f},  {19, 6.0f}, {20, 5.0f},
};
const int32_t kCasterPairs[][2] = {{0, 1}, {1, 2}, {0, 3}, {3, 4}, {0, 5}, {5, 6}, {1, 7}, {7, 8}, {1, 9}, {9, 10}};
// Per type: how much stouter than a player its people are.
const float kCasterScale[FLOORSCO_TYPES] = {1.0f, 1.0f, 1.1f, 0.9f, 1.05f, 1.4f, 1.0f, 1.0f};

}  // namespace

CAPSULE_WRITER_SET ArenaWriter_CasterShape(int32_t type)
{
    CAPSULE_WRITER_SET set;
    const float scale = type >= 0 && type < FLOORSCO_TYPES ? kCasterScale[type] : 1.0f;
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    for (const CASTER_SPHERE& s : kCasterSpheres) {
        const NAME_HASH bone = Hash_Wide(PeopleWriter_BoneName(u"human_skeleton", s.joint).c_str());
        set.spheres.push_back(CapsuleWriter_Sphere(bone, zero, bone, zero, s.radius * scale, 0.0f));
    }
    for (const auto& p : kCasterPairs) set.capsules.push_back(CAPSULE_PAIR{p[0], p[1]});
    return set;
}

void ArenaWriter_AddCasterShapes(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) CapsuleWriter_AddToArchive(w, dram, FLOORSCO_TYPE_TABLE[t].shape, ArenaWriter_CasterShape(t));
}

SCENE_DESC ArenaWriter_ReboundTargetScene()
{
    SCENE_DESC d;
    d.name = u"rebound_target";
    d.endTime = 1.0f;
    d.effects = {Effect(Hash_Narrow("reboundfx"), {Hash_Narrow("Default")}, {})};
    const uint16_t mark = AddMaterial(&d, Hash_Narrow("reboundmark"));
    MESH_BUILDER ring(u"rebound_target", {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    ring.mesh.radius = 20.0f;
    // Four bars round a square, a little above the floor.
    ring.Flat(-10.0f, -10.0f, 10.0f, -7.0f, 0.5f, 0, 0xC0FFD020u, mark);
    ring.Flat(-10.0f, 7.0f, 10.0f, 10.0f, 0.5f, 0, 0xC0FFD020u, mark);
    ring.Flat(-10.0f, -7.0f, -7.0f, 7.0f, 0.5f, 0, 0xC0FFD020u, mark);
    ring.Flat(7.0f, -7.0f, 10.0f, 7.0f, 0.5f, 0, 0xC0FFD020u, mark);
    d.meshes.push_back(ring.Finish());
    SCENE_NODE_DESC n;
    n.name = REBOUNDTARGET_NODE;
    n.meshName = u"rebound_target";
    d.nodes.push_back(n);
    return d;
}

void ArenaWriter_AddReboundTarget(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_ReboundTargetScene(), &main, &graphics);
    w->SetData(w->AddResource(REBOUNDTARGET_MODEL, RESOURCE_TYPE_SCNE), dram, main);
}

SCENE_DESC ArenaWriter_PlayerShadowScene(const char16_t* name)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = 1.0f;
    d.effects = {Effect(Hash_Narrow("playshadfx"), {Hash_Narrow("Default")}, {})};
    const uint16_t dark = AddMaterial(&d, Hash_Narrow("playshad"));
    // A soft dark patch round the feet, on the floor under the root bone.
    MESH_BUILDER patch(name, {{0, 0, 0, 1}}, {-1}, {{0, 0, 0, 0}});
    patch.mesh.radius = 60.0f;
    patch.Flat(-40.0f, -40.0f, 40.0f, 40.0f, 0.2f, 0, 0x80000000u, dark);
    d.meshes.push_back(patch.Finish());
    SCENE_NODE_DESC n;
    n.name = name;
    n.meshName = name;
    d.nodes.push_back(n);
    return d;
}

void ArenaWriter_AddPlayerShadows(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (const char* name : {SHADOW_INDOOR_MODEL, SHADOW_OUTDOOR_MODEL}) {
        const std::u16string wide(name, name + std::strlen(name));
        std::vector<uint8_t> main, graphics;
        Scene_Write(ArenaWriter_PlayerShadowScene(wide.c_str()), &main, &graphics);
        w->SetData(w->AddResource(Hash_Narrow(name), RESOURCE_TYPE_SCNE), dram, main);
    }
}

SCENE_DESC ArenaWriter_OutdoorShadowScene(bool marker, float x, float y, float z)
{
    SCENE_DESC d;
    d.name = u"outdoor_shadows";
    d.endTime = 1.0f;
    SCENE_NODE_DESC root;
    root.name = u"outdoor_shadows";
    d.nodes.push_back(root);
    if (marker) {
        SCENE_NODE_DESC m;
        m.name = SHADOW_MARKER_NODE;
        m.local.m[3][0] = x;
        m.local.m[3][1] = y;
        m.local.m[3][2] = z;
        d.nodes.push_back(m);
    }
    return d;
}

void ArenaWriter_AddOutdoorShadowScene(ARCHIVE_WRITER* w, uint32_t dram, bool marker, float x, float y, float z)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_OutdoorShadowScene(marker, x, y, z), &main, &graphics);
    w->SetData(w->AddResource(SHADOW_OUTDOOR_SCENE, RESOURCE_TYPE_SCNE), dram, main);
}

SCENE_DESC ArenaWriter_SpectatorScene()
{
    PEOPLE_MODEL m;
    m.name = u"spectator";
    m.skeletonBones = HUMAN_JOINTS;
    m.materials = {PEOPLE_MATERIAL{Hash_Narrow("spectator"), PEOPLE_HEAD | PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS, 0xFF9A8060u}};
    SCENE_DESC d = PeopleWriter_Scene(m);
    // The parts the looks and pose states switch, known by their hashes: each shows the body mesh.
    std::vector<NAME_HASH> parts = {SPECTATOR_FACE_NODE, 0xF6A25AD6u};
    for (const SPECTATOR_LOOK& l : SPECTATOR_LOOK_TABLE) parts.push_back(l.node);
    for (NAME_HASH h : SPECTATOR_CLOTHING1_NODES) parts.push_back(h);
    for (NAME_HASH h : SPECTATOR_CLOTHING2_NODES) parts.push_back(h);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCENE_NODE_DESC n = d.nodes[0];
        n.name = u"spectator_part" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        n.nameHash = parts[i];
        d.nodes.push_back(n);
    }
    return d;
}

SCENE_DESC ArenaWriter_SidelineModelScene(const char* model)
{
    PEOPLE_MODEL m;
    m.name = std::u16string(model, model + std::strlen(model));
    m.skeletonBones = HUMAN_JOINTS;
    const bool press = std::strncmp(model, "media", 5) == 0;
    const NAME_HASH body = !press ? 0xBE3917E2u : std::strcmp(model, "media01") == 0 ? 0xB148D7A1u : 0x42A6271Au;
    m.materials = {PEOPLE_MATERIAL{press ? 0x5DFFB3D8u : 0x31E246A0u, PEOPLE_HEAD, 0xFFC09070u},
                   PEOPLE_MATERIAL{body, PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS, press ? 0xFF303848u : 0xFF806040u}};
    return PeopleWriter_Scene(m);
}

void ArenaWriter_AddPeople(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_SpectatorScene(), &main, &graphics);
    w->SetData(w->AddResource(SPECTATOR_MODEL, RESOURCE_TYPE_SCNE), dram, main);
    for (const char* model : SIDELINE_MODEL_NAMES) {
        main.clear();
        graphics.clear();
        Scene_Write(ArenaWriter_SidelineModelScene(model), &main, &graphics);
        w->SetData(w->AddResource(Hash_Narrow(model), RESOURCE_TYPE_SCNE), dram, main);
    }
}

bool ArenaWriter_FigureHasAnimationSet(int32_t number) { return (number >= 1 && number <= 8) || number == 11 || number == 12; }

std::vector<uint8_t> ArenaWriter_FigureIdleClip(int32_t number)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 61;
    c.duration = ARENAWRITER_FIGURE_CLIP_SECONDS;
    c.flags = ANM_CLIP_LOOPING;
    c.entries.resize(HUMAN_JOINTS);
    // Each number sways at its own phase, so a row of them does not move as one.
    const float phase = 0.7f * static_cast<float>(number);
    auto Turn = [](int32_t axis, float angle) {
        const float h = 0.5f * angle;
        return CLIP_WRITER_QUAT{std::cos(h), axis == 0 ? std::sin(h) : 0.0f, axis == 1 ? std::sin(h) : 0.0f, axis == 2 ? std::sin(h) : 0.0f};
    };
    c.root.resize(c.frames);
    for (uint32_t f = 0; f < c.frames; ++f) {
        const float wave = std::sin(6.2831853f * static_cast<float>(f) / static_cast<float>(c.frames - 1) + phase);
        c.entries[9].rotations.push_back(Turn(1, 0.15f * wave));
        c.entries[11].rotations.push_back(Turn(2, 0.3f + 0.2f * wave));
        c.root[f] = CLIP_WRITER_ROOT{static_cast<int16_t>(8.0f * ARENAWRITER_FIGURE_ROOT_SWAY * wave), 0, 0, 0};
    }
    return ClipWriter_Write(c);
}

void ArenaWriter_AddFigureClips(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (const char* model : SIDELINE_MODEL_NAMES) {
        int32_t number = 0;
        if (std::sscanf(model, "streeter%02d", &number) != 1 || !ArenaWriter_FigureHasAnimationSet(number)) continue;
        ClipWriter_Add(w, dram, Hash_Narrow(model), CLIP_WRITER_SINGLE, ArenaWriter_FigureIdleClip(number));
    }
}

SCENE_DESC ArenaWriter_FigurePlacementScene(const std::u16string& name, const std::vector<std::u16string>& figures)
{
    SCENE_DESC d;
    d.name = name;
    SCENE_NODE_DESC root;
    root.name = name;
    d.nodes.push_back(root);
    for (size_t i = 0; i < figures.size(); ++i) {
        SCENE_NODE_DESC n;
        n.name = figures[i];
        const float side = (i / 20) % 2 == 0 ? 1.0f : -1.0f;
        n.local.m[3][0] = -1330.0f + 140.0f * static_cast<float>(i % 20);
        n.local.m[3][2] = side * (950.0f + 120.0f * static_cast<float>(i / 40));
        // Those on the far side turn round to face the court.
        if (side < 0.0f) n.local.m[0][0] = n.local.m[2][2] = -1.0f;
        d.nodes.push_back(n);
    }
    return d;
}

void ArenaWriter_AddFigurePlacement(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, const std::vector<std::u16string>& figures)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaWriter_FigurePlacementScene(u"figureplaces", figures), &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

void ArenaWriter_AddSidelineItemMarkers(SCENE_DESC* scene)
{
    SCENE_NODE_DESC root;
    root.name = u"items";
    scene->nodes.push_back(root);
    // Two photographers and two statisticians behind the baselines.
    const struct {
        const char16_t* item;
        float x, z;
    } places[ARENAWRITER_SIDELINE_MARKERS] = {
        {u"media01", -300.0f, -1550.0f},     {u"media01a", 300.0f, 1550.0f},     {u"media02", -900.0f, -1500.0f},
        {u"media02a", 900.0f, 1500.0f},
        // Street spectators along both sidelines, one of each kind of clip and variant.
        {u"streeter01", -1000.0f, -900.0f},  {u"streeter01b", -1000.0f, -300.0f}, {u"streeter04", -1000.0f, 300.0f},
        {u"streeter07c", -1000.0f, 900.0f},  {u"streeter09", 1000.0f, -900.0f},   {u"streeter10d", 1000.0f, -300.0f},
        {u"streeter12", 1000.0f, 300.0f},    {u"streeter13e", 1000.0f, 900.0f}};
    for (const auto& p : places) {
        SCENE_NODE_DESC n;
        n.name = p.item;
        n.local.m[3][0] = p.x;
        n.local.m[3][2] = p.z;
        scene->nodes.push_back(n);
    }
}
