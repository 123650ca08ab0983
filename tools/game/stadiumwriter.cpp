#include "tools/game/stadiumwriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/code/arena/stadium.h"
#include "common/code/arena/fanscarves.h"
#include "common/code/arena/texanim.h"
#include "core/hash.h"
#include "hpl/code/game/scorecube.h"
#include "tools/game/arenafxwriter.h"
#include "tools/game/arenawriter.h"
#include "tools/replay/presentwriter.h"
#include "tools/scene/hashname.h"

namespace {

std::u16string Wide(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// The mascot's zone points (x, z): the far side line at both corners and its middle, and past
// each baseline by the bench side.
constexpr float kZonePoints[STADIUM_ZONE_POINTS][2] = {
    {-900.0f, -1300.0f}, {-900.0f, 0.0f}, {-900.0f, 1300.0f}, {600.0f, -1600.0f}, {600.0f, 1600.0f},
};

SCENE_PROPERTY IntProperty(NAME_HASH key, int32_t value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.value[0] = static_cast<uint32_t>(value);
    return p;
}

SCENE_PROPERTY FloatProperty(NAME_HASH key, float value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 1;
    std::memcpy(&p.value[0], &value, 4);
    return p;
}

MATRIX4 Translation(float x, float y, float z)
{
    MATRIX4 m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
    return m;
}

// A quad turned a quarter round the vertical: its x runs along the world's z.
MATRIX4 SideWall(float x)
{
    MATRIX4 m{{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {x, 0, 0, 1}}};
    return m;
}

// The bowl's walls are one-sided: each quad's front (the side of its local -z) faces the court,
// so a camera beyond a wall looks through it into the arena instead of at its back.
MATRIX4 WallFacing(int32_t side, float at)
{
    switch (side) {
    case 0: return Translation(0.0f, 0.0f, at);  // north, at +z
    case 1: return MATRIX4{{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, at, 1}}};  // south, at -z
    case 2: return MATRIX4{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {at, 0, 0, 1}}};  // east, at +x
    default: return SideWall(at);  // west, at -x
    }
}

// A stand's slope: its local x along the court's edge, its y up the rake from the front edge at
// `front` (from centre court, toward the side (hx, hz)) to the wall at `back`, `height` high; its
// front (local -z) faces the court and the roof. Returns the slope's length.
float StandFacing(float hx, float hz, float front, float back, float height, MATRIX4* m)
{
    const float run = back - front, length = std::sqrt(run * run + height * height);
    const float ux = hx * run / length, uy = height / length, uz = hz * run / length;   // up the rake
    const float nx = -hx * height / length, ny = run / length, nz = -hz * height / length;  // toward the court
    // Local x is the rake crossed with the back of the slope, so the three rows turn the quad
    // without mirroring it (its front stays its front).
    const float ax = uy * -nz - uz * -ny, ay = uz * -nx - ux * -nz, az = ux * -ny - uy * -nx;
    *m = MATRIX4{{{ax, ay, az, 0}, {ux, uy, uz, 0}, {-nx, -ny, -nz, 0}, {hx * front, 0, hz * front, 1}}};
    return length;
}

// A node showing one coloured quad through a material of the scene.
void Quad(SCENE_DESC* d, const std::u16string& name, float x0, float y0, float x1, float y1, uint32_t colour,
          uint16_t material, const MATRIX4& at, float z = 0.0f)
{
    d->meshes.push_back(Scene_ColourQuadMesh(name, x0, y0, x1, y1, colour, material, z));
    SCENE_NODE_DESC n;
    n.name = name;
    n.meshName = name;
    n.local = at;
    d->nodes.push_back(n);
}

SCENE_MATERIAL Material(NAME_HASH name, int32_t effect)
{
    SCENE_MATERIAL m;
    m.nameHash = name;
    m.effect = effect;
    return m;
}

// The effects of the arena: plain (board colour and the banner and sign slots), the
// floor-reflection pass group, and the score cube's digits.
enum : int32_t { kPlainFx = 0, kReflectionFx = 1, kCubeFx = 2, kScarfFx = 3, kWallFx = 4 };

void AddEffects(SCENE_DESC* d)
{
    EFFECT_DESC plain = Scene_ColourEffect(Hash_Narrow("arenafx"));
    EB_PARAM colour{"BoardColour"};
    colour.nameHash = STADIUM_BOARD_COLOUR_PARAM;
    plain.params = {colour};
    EB_SLOT banner{"BaseSampler"};
    EB_SLOT sign{"SignSampler"};
    sign.nameHash = STADIUM_SIGN_SLOT;
    plain.slots = {banner, sign};
    EFFECT_DESC reflection = Scene_ColourEffect(Hash_Narrow("arenareflectfx"));
    reflection.techniques[0].nameHash = STADIUM_REFLECTION_PASS_GROUP;
    EFFECT_DESC cube = Scene_ColourEffect(Hash_Narrow("arenacubefx"));
    EB_PARAM digits{"CubeDigits"};
    digits.nameHash = SCORECUBE_DIGIT_PARAM;
    digits.columns = 1;
    digits.count = SCORECUBE_DIGITS;
    digits.link = true;
    cube.params = {digits};
    EB_SLOT digitSlot{"DigitTexture"};
    digitSlot.nameHash = SCORECUBE_DIGIT_SLOT;
    cube.slots = {digitSlot};
    // The fan scarves: a texture whose frame the offset parameter picks.
    EFFECT_DESC scarf = Scene_ColourEffect(Hash_Narrow("arenascarffx"));
    EB_PARAM offset{"ScarfOffset"};
    offset.nameHash = FAN_SCARF_OFFSET_PARAM;
    scarf.params = {offset};
    scarf.slots = {banner};
    // The walls cull their backs (they face the court).
    EFFECT_DESC wall = Scene_ColourEffect(Hash_Narrow("arenawallfx"));
    wall.techniques[0].passes[0].fixedStates = {{8, SCENE_CULL_BACKS}};
    d->effects = {plain, reflection, cube, scarf, wall};
}

}  // namespace

std::vector<STADIUM_LOCATOR_DESC> StadiumWriter_SampleLocators()
{
    std::vector<STADIUM_LOCATOR_DESC> out;
    // The benches line the side opposite the scorer's table, facing across the court.
    for (int32_t i = 0; i < STADIUM_BENCH_SEATS; ++i) {
        const float z = 150.0f + 61.0f * static_cast<float>(i);
        out.push_back({STADIUM_HOME_SEATS + i, 960.0f, 0.0f, -z, -16384});
        out.push_back({STADIUM_AWAY_SEATS + i, 960.0f, 0.0f, z, -16384});
    }
    // Coaches and assistants before their benches, the mascot, cheerleaders, cameramen at both
    // baselines, mop boys and the announcers' table.
    const STADIUM_LOCATOR_DESC stations[] = {
        {STADIUM_STATION4, 853.44f, 0.0f, -762.0f, -16384},     {STADIUM_STATION4 + 1, 853.44f, 0.0f, 762.0f, -16384},
        {STADIUM_STATION5, 899.16f, 0.0f, -1524.0f, -16384},    {STADIUM_STATION5 + 1, 899.16f, 0.0f, 1524.0f, -16384},
        {STADIUM_STATION6, 341.376f, 0.0f, 1699.87f, 0},        {STADIUM_STATION6 + 1, 491.947f, 0.0f, 1624.89f, 0},
        {STADIUM_STATION6 + 2, 640.08f, 0.0f, 1699.87f, 0},     {STADIUM_STATION6 + 3, -341.376f, 0.0f, -1699.87f, 32768},
        {STADIUM_STATION6 + 4, -491.947f, 0.0f, -1624.89f, 32768}, {STADIUM_STATION6 + 5, -640.08f, 0.0f, -1699.87f, 32768},
        {STADIUM_STATION7, 463.296f, 0.0f, -1828.8f, 0},
        {STADIUM_STATION9, 158.496f, 0.0f, 1699.87f, 32768},    {STADIUM_STATION9 + 1, -158.496f, 0.0f, -1699.87f, 0},
        {STADIUM_STATION11, -548.64f, 0.0f, 0.0f, -9102},        {STADIUM_STATION11 + 1, -624.84f, 0.0f, -30.48f, -3641},
    };
    for (const STADIUM_LOCATOR_DESC& s : stations) out.push_back(s);
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t k = i % 10;
        const float side = i < 10 ? 1.0f : -1.0f;
        out.push_back({STADIUM_STATION8 + i, -side * (188.976f + 152.4f * static_cast<float>(k)), 0.0f, side * 1760.0f,
                       i < 10 ? 32768 : 0});
    }
    // The standing spots: a row behind the far baseline facing the court, and a line along the
    // bench side (the crowd of the street court's dunk event stands there).
    for (int32_t i = 0; i < STADIUM_STAND_SPOTS; ++i) {
        out.push_back({STADIUM_STAND_LIST_1 + i, -650.0f + 100.0f * static_cast<float>(i), 0.0f, 1700.0f, 32768});
        out.push_back({STADIUM_STAND_LIST_2 + i, 1000.0f, 0.0f, 1300.0f - 120.0f * static_cast<float>(i), -16384});
    }
    for (int32_t i = 0; i < STADIUM_PRACTICE_SPOTS; ++i)
        out.push_back({STADIUM_PRACTICE + i, -400.0f + 200.0f * static_cast<float>(i), 0.0f, -900.0f, 0});
    for (int32_t i = 0; i < STADIUM_SIDE_PRACTICE_SPOTS; ++i) {
        const float x = -500.0f + 200.0f * static_cast<float>(i);
        out.push_back({STADIUM_HOME_PRACTICE + i, x, 0.0f, -700.0f, 0});
        out.push_back({STADIUM_AWAY_PRACTICE + i, x, 0.0f, 700.0f, 32768});
    }
    return out;
}

SCENE_DESC StadiumWriter_CourtSideScene(const std::vector<STADIUM_LOCATOR_DESC>& locators)
{
    SCENE_DESC d;
    d.name = u"courtside";
    d.endTime = 4.0f;
    d.effects = {Scene_ColourEffect(Hash_Narrow("courtsidefx"))};
    d.materials = {Material(Hash_Narrow("scorerstable"), 0)};
    // The scorer's table sits at centre court between the two benches, across the floor from the
    // broadcast cameras, its skirt facing the court with the scoreboard strip along its top edge.
    // On the cameras' side of the floor it stood between every broadcast shot and the play.
    Quad(&d, u"SCORERS_TABLE", -140.0f, 0.0f, 140.0f, 66.0f, 0xFF303848u, 0, WallFacing(2, 905.0f));
    Quad(&d, u"SCORERS_TABLE_STRIP", -140.0f, 66.0f, 140.0f, 80.0f, 0xFFE0A030u, 0, WallFacing(2, 905.0f));
    for (const STADIUM_LOCATOR_DESC& l : locators) {
        if (l.entry < 0 || l.entry >= STADIUM_LOCATORS) continue;
        SCENE_NODE_DESC n;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "LOC%02d_", l.entry);
        n.name = HashName_Make(Wide(prefix), STADIUM_LOCATOR_HASHES[l.entry]);
        n.local = Translation(l.x, l.y, l.z);
        n.properties = {IntProperty(STADIUM_FACING_PROPERTY, l.facing)};
        d.nodes.push_back(n);
    }
    return d;
}

SCENE_DESC StadiumWriter_ArenaScene()
{
    SCENE_DESC d;
    d.name = u"arena";
    d.endTime = 2.0f;
    AddEffects(&d);
    // Materials: the bowl, the eleven board colours, the banners, the signs, the reflection copy,
    // the material switched off outside league games and the cube's face.
    d.materials.push_back(Material(Hash_Narrow("bowl"), kPlainFx));
    char name[32];
    for (int32_t n = 0; n < STADIUM_BOARD_STATES; ++n) {
        std::snprintf(name, sizeof name, "Animation_colors_%02d", n);
        d.materials.push_back(Material(Hash_Narrow(name), kPlainFx));
    }
    for (NAME_HASH banner : STADIUM_BANNER_MATERIALS) d.materials.push_back(Material(banner, kPlainFx));
    for (NAME_HASH sign : STADIUM_SIGN_MATERIALS) d.materials.push_back(Material(sign, kPlainFx));
    const uint16_t reflectionMaterial = static_cast<uint16_t>(d.materials.size());
    d.materials.push_back(Material(Hash_Narrow("bowlreflection"), kReflectionFx));
    const uint16_t switchedMaterial = static_cast<uint16_t>(d.materials.size());
    d.materials.push_back(Material(STADIUM_TYPE_SWITCHED_MATERIAL, kPlainFx));
    const uint16_t cubeMaterial = static_cast<uint16_t>(d.materials.size());
    d.materials.push_back(Material(Hash_Narrow("cubeface0"), kCubeFx));
    const uint16_t scarfMaterial = static_cast<uint16_t>(d.materials.size());
    for (const char* prefix : {"flp_scrf", "XP_flp_scrf"})
        for (int32_t i = 0; i < FAN_SCARVES; ++i) {
            std::snprintf(name, sizeof name, "%s%02d", prefix, i + 1);
            d.materials.push_back(Material(Hash_Narrow(name), kScarfFx));
        }
    const uint16_t jumbotronMaterial = static_cast<uint16_t>(d.materials.size());
    for (NAME_HASH screen : JUMBOTRON_SCREEN_MATERIALS) d.materials.push_back(Material(screen, kPlainFx));
    const uint16_t wallMaterial = static_cast<uint16_t>(d.materials.size());
    d.materials.push_back(Material(Hash_Narrow("bowlwall"), kWallFx));

    const MATRIX4 none = Translation(0, 0, 0);
    // The bowl: walls round the cameras' eye box, and a raked stand on each side of the court from
    // the floor's edge up to its wall, its rows of seats striped across it (the broadcast side's
    // too: a replay looking back across the court sees seats, not a bare slope).
    const float WX = STADIUM_WRITER_WALL_X, WZ = STADIUM_WRITER_WALL_Z, WH = STADIUM_WRITER_WALL_HEIGHT;
    const struct {
        const char16_t* name;
        float hx, hz, front, back, halfEdge;
    } stands[] = {
        {u"STAND_N", 0, 1, STADIUM_WRITER_STAND_FRONT_Z, WZ, WX}, {u"STAND_S", 0, -1, STADIUM_WRITER_STAND_FRONT_Z, WZ, WX},
        {u"STAND_E", 1, 0, STADIUM_WRITER_STAND_FRONT_X, WX, WZ}, {u"STAND_W", -1, 0, STADIUM_WRITER_STAND_FRONT_X, WX, WZ},
    };
    // Each stand is one mesh of strips up its rake that never overlap (a row's aisle, its seats,
    // the step behind them), so it costs one draw and each pixel of it is shaded once.
    constexpr int32_t kSeatRows = 6;
    for (const auto& st : stands) {
        MATRIX4 slope;
        const float length = StandFacing(st.hx, st.hz, st.front, st.back, STADIUM_WRITER_STAND_HEIGHT, &slope);
        const float row = length / static_cast<float>(kSeatRows);
        std::vector<SCENE_COLOUR_QUAD> strips;
        for (int32_t r = 0; r < kSeatRows; ++r) {
            const float at = row * static_cast<float>(r);
            const uint32_t seats = r % 2 == 0 ? 0xFF7A2630u : 0xFF26386Eu;
            strips.push_back({-st.halfEdge, at, st.halfEdge, at + row * 0.3f, 0xFF3A3F4Au});
            strips.push_back({-st.halfEdge, at + row * 0.3f, st.halfEdge, at + row * 0.65f, seats});
            strips.push_back({-st.halfEdge, at + row * 0.65f, st.halfEdge, at + row, 0xFF3A3F4Au});
        }
        d.meshes.push_back(Scene_ColourQuadsMesh(st.name, strips, wallMaterial));
        SCENE_NODE_DESC n;
        n.name = st.name;
        n.meshName = st.name;
        n.local = slope;
        d.nodes.push_back(n);
    }
    // The walls after the stands, which hide all but their tops: drawn behind what is already
    // drawn, their hidden parts fail the depth test before they are shaded.
    Quad(&d, u"BOWL_N", -WX, 0.0f, WX, WH, 0xFF40506Au, wallMaterial, WallFacing(0, WZ));
    Quad(&d, u"BOWL_S", -WX, 0.0f, WX, WH, 0xFF40506Au, wallMaterial, WallFacing(1, -WZ));
    Quad(&d, u"BOWL_E", -WZ, 0.0f, WZ, WH, 0xFF4A5A74u, wallMaterial, WallFacing(2, WX));
    Quad(&d, u"BOWL_W", -WZ, 0.0f, WZ, WH, 0xFF4A5A74u, wallMaterial, WallFacing(3, -WX));
    // The boards of every state in one ribbon over the far stand, and their mirrored copies.
    for (int32_t n = 0; n < STADIUM_BOARD_STATES; ++n) {
        const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(40 + 20 * n) << 16) | (static_cast<uint32_t>(200 - 15 * n) << 8) | 0x30u;
        std::snprintf(name, sizeof name, "ANIM_%02d", n);
        Quad(&d, Wide(name), -1100.0f, 200.0f, 1100.0f, 260.0f, colour, static_cast<uint16_t>(1 + n), none, 1890.0f);
        std::snprintf(name, sizeof name, "XP_ANIM_%02d", n);
        Quad(&d, Wide(name), -1100.0f, 200.0f, 1100.0f, 260.0f, colour, reflectionMaterial, none, 1890.0f);
    }
    Quad(&d, u"BOWL_REFLECTION", -WX, 0.0f, WX, WH, 0xFF303C50u, reflectionMaterial, none, WZ);
    for (int32_t i = 0; i < STADIUM_BANNERS; ++i) {
        const float x = -900.0f + 360.0f * static_cast<float>(i % 3);
        // Hung on the end walls over the stands' top rows.
        const float z = i < 3 ? WZ - 20.0f : -(WZ - 20.0f);
        std::snprintf(name, sizeof name, "BANNER_%d", i + 1);
        Quad(&d, Wide(name), x, 1450.0f, x + 240.0f, 1750.0f, 0xFFC8A040u, static_cast<uint16_t>(12 + i), none, z);
    }
    for (int32_t i = 0; i < STADIUM_SIGNS; ++i) {
        std::snprintf(name, sizeof name, "SIGN_%d", i + 1);
        Quad(&d, Wide(name), -400.0f, 40.0f, 400.0f, 100.0f, 0xFF2060C0u, static_cast<uint16_t>(18 + i), none,
             i == 0 ? 1880.0f : -1880.0f);
    }
    Quad(&d, u"COURTSIDE_BOARDS", -1200.0f, 0.0f, 1200.0f, 90.0f, 0xFF802020u, switchedMaterial, SideWall(1250.0f));
    Quad(&d, u"scorecubeShape", -150.0f, STADIUM_WRITER_CUBE_HEIGHT - 100.0f, 150.0f, STADIUM_WRITER_CUBE_HEIGHT + 100.0f,
         0xFF202020u, cubeMaterial, none);
    // The upper deck over the south stand, drawn only while the eye stays north of its bound.
    Quad(&d, u"UPPER_DECK", -WX, WH, WX, WH + 500.0f, 0xFF56607Au, wallMaterial, WallFacing(1, -WZ));
    d.nodes.back().properties = {FloatProperty(STADIUM_EYE_MAX_Z, STADIUM_WRITER_UPPER_DECK_MAX_Z)};
    Quad(&d, u"DUNK_RAMP", -100.0f, 0.0f, 100.0f, 60.0f, 0xFF909090u, 0, none, -1500.0f);
    // The crowd's reference: its mesh's centre height lays the crowd out; it is never drawn.
    Quad(&d, HashName_Make(u"CROWDREF_", STADIUM_CROWD_REFERENCE_NODE), -100.0f, STADIUM_WRITER_CROWD_HEIGHT - 100.0f,
         100.0f, STADIUM_WRITER_CROWD_HEIGHT + 100.0f, 0xFFFF00FFu, 0, none, 1800.0f);
    ArenaFxWriter_AddLightNodes(&d);
    // The jumbotron's two faces over centre court, each through one of its screen materials.
    for (int32_t i = 0; i < JUMBOTRON_SCREENS; ++i)
        Quad(&d, i == 0 ? u"JUMBOTRON_N" : u"JUMBOTRON_S", -200.0f, 1150.0f, 200.0f, 1350.0f, 0xFF181818u,
             static_cast<uint16_t>(jumbotronMaterial + i), none, i == 0 ? 160.0f : -160.0f);
    // The scarves wave along the front row of the far stand (their reflection copies beside them).
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        const float x = -1020.0f + 120.0f * static_cast<float>(i);
        std::snprintf(name, sizeof name, "SCARF_%02d", i + 1);
        Quad(&d, Wide(name), x, 120.0f, x + 60.0f, 180.0f, 0xFFFFFFFFu, static_cast<uint16_t>(scarfMaterial + i), none, 1870.0f);
        std::snprintf(name, sizeof name, "XP_SCARF_%02d", i + 1);
        Quad(&d, Wide(name), x, 120.0f, x + 60.0f, 180.0f, 0xFFFFFFFFu, static_cast<uint16_t>(scarfMaterial + FAN_SCARVES + i),
             none, 1870.0f);
    }
    // What the arena shows as the street court of the special events: lamps with their glows (the
    // text's first digit sizes the glow), the sun, two trees and the first one's shadow.
    for (int32_t i = 0; i < ARENAFX_WRITER_GLOWS; ++i) {
        SCENE_TEXT_FIELD_DESC glow;
        std::snprintf(name, sizeof name, "glow_lamp%02d", ARENAFX_WRITER_GLOWS - i);  // stored out of order
        glow.name = Wide(name);
        glow.text = i % 2 == 0 ? u"2" : u"1";
        glow.matrix = Translation(i < 2 ? -1150.0f : 1150.0f, 900.0f, i % 2 == 0 ? -900.0f : 900.0f);
        d.textFields.push_back(glow);
    }
    SCENE_TEXT_FIELD_DESC sun;
    sun.name = u"sun";
    sun.text = u"2";
    sun.matrix = Translation(3000.0f, 6000.0f, 9000.0f);
    d.textFields.push_back(sun);
    // The one scene serves the indoor arenas too: the trees stand behind the far stand's wall,
    // where no camera on the broadcast side sees them, rather than between that side's cameras
    // and the court.
    for (int32_t i = 0; i < ARENAFX_WRITER_TREES; ++i) {
        std::snprintf(name, sizeof name, "tree%02d", i + 1);
        Quad(&d, Wide(name), -150.0f, 0.0f, 150.0f, 700.0f, 0xFF2E6B2Eu, 0, Translation(STADIUM_WRITER_WALL_X + 300.0f, 0.0f, -600.0f + 1200.0f * static_cast<float>(i)));
    }
    Quad(&d, u"shadow_tree1", -150.0f, 0.0f, 150.0f, 10.0f, 0x80000000u, 0, Translation(STADIUM_WRITER_WALL_X + 300.0f, 1.0f, -600.0f));
    // The flame over the home basket: at rest a speck the effect "tfx_flameblastburst" blows up.
    Quad(&d, ARENAFX_WRITER_FLAME_NODE, -60.0f, 0.0f, 60.0f, 240.0f, 0xFFFF8020u, 0, none);
    d.channels.push_back(ArenaFxWriter_FlameChannel(0));
    SCENE_NODE_DESC extent;
    extent.name = HashName_Make(u"FLOOREXTENT_", STADIUM_FLOOR_EXTENT_NODE);
    extent.local = Translation(STADIUM_WRITER_FLOOR_EXTENT_X, 0.0f, STADIUM_WRITER_FLOOR_EXTENT_Z);
    d.nodes.push_back(extent);
    // Each side's exit path: past its bench and off behind its baseline to the tunnel.
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t n = 0; n < STADIUM_EXIT_POINTS; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "EXITPATH_%s_%d", side == 0 ? "HOME" : "AWAY", n);
            SCENE_NODE_DESC exit;
            exit.name = Wide(name);
            const float z = (300.0f + 480.0f * static_cast<float>(n)) * (side == 0 ? -1.0f : 1.0f);
            exit.local = Translation(STADIUM_WRITER_EXIT_X + 100.0f * static_cast<float>(n), 0.0f, z);
            d.nodes.push_back(exit);
        }
    }
    // The mascot's zone points: the far side line's corners and middle, then a point beyond each
    // baseline's corner on the bench side.
    for (int32_t n = 0; n < STADIUM_ZONE_POINTS; ++n) {
        SCENE_NODE_DESC zone;
        zone.name = Wide((std::string("ZONE_") + std::to_string(n)).c_str());
        zone.local = Translation(kZonePoints[n][0], 0.0f, kZonePoints[n][1]);
        d.nodes.push_back(zone);
    }
    // The special events' dunk zone: the paint under the basket the dunk contest attacks.
    SCENE_NODE_DESC dunkZone;
    dunkZone.name = u"DUNK_ZONE";
    dunkZone.local = Translation(0.0f, 0.0f, 1180.0f);
    d.nodes.push_back(dunkZone);
    SCENE_NODE_DESC point;
    point.name = HashName_Make(u"ARENAPOINT_", STADIUM_SECOND_POINT_NODE);
    point.local = Translation(0.0f, 1200.0f, 0.0f);
    d.nodes.push_back(point);
    PresentWriter_AddArenaScreen(&d);
    return d;
}

SCENE_DESC StadiumWriter_FlightScene(int32_t count, float seconds)
{
    SCENE_DESC d;
    d.name = u"flights";
    d.endTime = seconds;
    for (int32_t i = 0; i < count; ++i) {
        SCENE_CAMERA cam;
        char name[32];
        std::snprintf(name, sizeof name, "FLIGHT_%d", i);
        cam.name = Wide(name);
        // Looking down the court from behind a baseline, each a little further round.
        cam.matrix.m[3][0] = 200.0f * static_cast<float>(i) - 500.0f;
        cam.matrix.m[3][1] = 700.0f + 50.0f * static_cast<float>(i);
        cam.matrix.m[3][2] = -2200.0f;
        const float focal = 24.0f + 4.0f * static_cast<float>(i);
        std::memcpy(&cam.word60, &focal, 4);
        d.cameras.push_back(cam);
    }
    return d;
}

SCENE_DESC StadiumWriter_CameraTargetScene(int32_t count)
{
    SCENE_DESC d;
    d.name = u"cameratargets";
    for (int32_t i = 0; i < count; ++i) {
        SCENE_NODE_DESC n;
        char name[32];
        std::snprintf(name, sizeof name, "TARGET_%d", i);
        n.name = Wide(name);
        n.local = Translation(0.0f, 300.0f, -1272.54f + 1272.54f * static_cast<float>(i % 3));
        d.nodes.push_back(n);
    }
    return d;
}

std::vector<STADIUM_CAMERA_DESC> StadiumWriter_SampleCameraPositions()
{
    // Over the floor round the court, in front of the stands (which rise from x +-1300, z +-1900).
    return {{u"HOME_FLOOR_TUNNEL", -700.0f, 150.0f, -1850.0f},     {u"AWAY_FLOOR_TUNNEL", -700.0f, 150.0f, 1850.0f},
            {u"PRESSBOX", -1250.0f, 850.0f, 0.0f},                 {u"HOME_CORNER_CROWD_LOW", -1100.0f, 500.0f, -1800.0f},
            {u"AWAY_CORNER_CROWD_LOW", -1100.0f, 500.0f, 1800.0f}, {u"MIDCOURT_CROWD_LOW", -1250.0f, 500.0f, 0.0f},
            {u"HOME_CORNER_CROWD_HIGH", -1250.0f, 850.0f, -1850.0f}, {u"AWAY_CORNER_CROWD_HIGH", -1250.0f, 850.0f, 1850.0f}};
}

SCENE_DESC StadiumWriter_CameraPositionScene(const std::vector<STADIUM_CAMERA_DESC>& cameras)
{
    SCENE_DESC d;
    d.name = u"camerapositions";
    for (const STADIUM_CAMERA_DESC& c : cameras) {
        SCENE_CAMERA cam;
        cam.name = c.name;
        cam.matrix.m[3][0] = c.x;
        cam.matrix.m[3][1] = c.y;
        cam.matrix.m[3][2] = c.z;
        const float focal = 35.0f;
        std::memcpy(&cam.word60, &focal, 4);
        d.cameras.push_back(cam);
    }
    return d;
}

namespace {

// One scene under the court-side name: a second scene of that name in the archive would hide one
// of the two, whichever the directory lists later.
SCENE_DESC SampleCourtSide()
{
    SCENE_DESC d = StadiumWriter_CourtSideScene(StadiumWriter_SampleLocators());
    ArenaWriter_AddSidelineItemMarkers(&d);
    return d;
}

}  // namespace

void StadiumWriter_AddScenes(ARCHIVE_WRITER* w, uint32_t dram)
{
    const struct {
        SCENE_DESC desc;
        NAME_HASH name;
    } scenes[] = {
        {StadiumWriter_ArenaScene(), STADIUM_ARENA_SCENE},
        {SampleCourtSide(), STADIUM_COURTSIDE_SCENE},
        {StadiumWriter_FlightScene(3), STADIUM_FLIGHT_SET},
        {StadiumWriter_CameraTargetScene(4), STADIUM_LOCATOR_SET},
        {StadiumWriter_CameraPositionScene(), STADIUM_CAMERA_POSITIONS},
    };
    for (const auto& s : scenes) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(s.desc, &main, &graphics);
        w->SetData(w->AddResource(s.name, STADIUM_SCENE_TYPE), dram, main);
    }
}
