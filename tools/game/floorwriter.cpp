#include "tools/game/floorwriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The painted lines, in cm on the floor (x across the court, y along it): 5.08 cm wide, each
// line inside the area it bounds, as the game's rules measure the court.
constexpr float kLine = 5.08f;
constexpr float kBasketZ = 1272.54f;        // the basket's centre from centre court
constexpr float kLaneHalfWidth = 243.84f;   // the lane is 487.68 cm wide
constexpr float kFreeThrowZ = 853.44f;      // the free-throw line's far edge from centre court
constexpr float kCircleRadius = 182.88f;    // the centre and free-throw circles (outer edge)
constexpr float kArcRadius = 723.9f;        // the three-point arc about the basket
constexpr float kCornerX = 670.56f;         // the straight corner lines of the three-point line
constexpr float kRestrictedRadius = 121.92f;
constexpr float kPi = 3.14159265f;

// A stroke from (ax, ay) to (bx, by), w wide about that line.
SCENE_COLOUR_CORNERS Stroke(float ax, float ay, float bx, float by, float w, uint32_t colour, float z)
{
    const float dx = bx - ax, dy = by - ay, length = std::sqrt(dx * dx + dy * dy);
    const float nx = length > 0.0f ? -dy / length * w * 0.5f : 0.0f, ny = length > 0.0f ? dx / length * w * 0.5f : 0.0f;
    return SCENE_COLOUR_CORNERS{{ax + nx, bx + nx, ax - nx, bx - nx}, {ay + ny, by + ny, ay - ny, by - ny}, colour, z};
}

// An arc of a ring about (cx, cy) between the radii r - w and r, from angle a0 to a1 (radians,
// 0 along +y, rising towards +x), in pieces of at most 6 degrees; with dash set every other piece
// is left out.
void Arc(std::vector<SCENE_COLOUR_CORNERS>* out, float cx, float cy, float r, float a0, float a1, uint32_t colour,
         float z, bool dash = false)
{
    const int32_t pieces = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(a1 - a0) / (6.0f * kPi / 180.0f))));
    for (int32_t i = 0; i < pieces; ++i) {
        if (dash && (i & 1) != 0) continue;
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(pieces);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(pieces);
        const float ri = r - kLine;
        out->push_back(SCENE_COLOUR_CORNERS{{cx + r * std::sin(t0), cx + r * std::sin(t1), cx + ri * std::sin(t0), cx + ri * std::sin(t1)},
                                            {cy + r * std::cos(t0), cy + r * std::cos(t1), cy + ri * std::cos(t0), cy + ri * std::cos(t1)},
                                            colour, z});
    }
}

// One end's markings, the basket at y = end x kBasketZ.
void EndLines(std::vector<SCENE_COLOUR_CORNERS>* out, float end, uint32_t colour, float z)
{
    const float baseline = end * FLOOR_MARK_HALF_LENGTH, basket = end * kBasketZ, freeThrow = end * kFreeThrowZ;
    // The lane's sides and its free-throw line.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kLaneHalfWidth - kLine * 0.5f);
        out->push_back(Stroke(x, freeThrow, x, baseline, kLine, colour, z));
    }
    const float ft = freeThrow - end * kLine * 0.5f;
    out->push_back(Stroke(-kLaneHalfWidth, ft, kLaneHalfWidth, ft, kLine, colour, z));
    // The free-throw circle: whole towards centre court, dashed inside the lane. Angles run from +y.
    const float towardCentre = end > 0.0f ? kPi : 0.0f;
    Arc(out, 0.0f, freeThrow, kCircleRadius, towardCentre - kPi * 0.5f, towardCentre + kPi * 0.5f, colour, z);
    Arc(out, 0.0f, freeThrow, kCircleRadius, towardCentre + kPi * 0.5f, towardCentre + kPi * 1.5f, colour, z, true);
    // The restricted area's half circle under the basket.
    Arc(out, 0.0f, basket, kRestrictedRadius, towardCentre - kPi * 0.5f, towardCentre + kPi * 0.5f, colour, z);
    // The three-point line: the corner lines from the baseline to where they meet the arc.
    const float reach = std::asin(kCornerX / kArcRadius);
    const float meet = basket - end * kArcRadius * std::cos(reach);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kCornerX + kLine * 0.5f);
        out->push_back(Stroke(x, meet, x, baseline, kLine, colour, z));
    }
    Arc(out, 0.0f, basket, kArcRadius + kLine, towardCentre - reach, towardCentre + reach, colour, z);
}

}  // namespace

std::vector<SCENE_COLOUR_CORNERS> FloorWriter_CourtLines(uint32_t colour, float z)
{
    std::vector<SCENE_COLOUR_CORNERS> lines;
    const float w = FLOOR_MARK_HALF_WIDTH, l = FLOOR_MARK_HALF_LENGTH, h = kLine * 0.5f;
    // The side-lines and baselines just inside the court, the half-court line across its middle.
    for (float side : {-1.0f, 1.0f}) {
        lines.push_back(Stroke(side * (w - h), -l, side * (w - h), l, kLine, colour, z));
        lines.push_back(Stroke(-w, side * (l - h), w, side * (l - h), kLine, colour, z));
    }
    lines.push_back(Stroke(-w, 0.0f, w, 0.0f, kLine, colour, z));
    Arc(&lines, 0.0f, 0.0f, kCircleRadius, 0.0f, 2.0f * kPi, colour, z);
    for (float end : {-1.0f, 1.0f}) EndLines(&lines, end, colour, z);
    return lines;
}

std::vector<SCENE_COLOUR_CORNERS> FloorWriter_Lanes(uint32_t colour, float z)
{
    std::vector<SCENE_COLOUR_CORNERS> lanes;
    for (float end : {-1.0f, 1.0f}) {
        const float a = end * kFreeThrowZ, b = end * FLOOR_MARK_HALF_LENGTH;
        lanes.push_back(SCENE_COLOUR_CORNERS{{-kLaneHalfWidth, kLaneHalfWidth, -kLaneHalfWidth, kLaneHalfWidth}, {a, a, b, b}, colour, z});
    }
    return lanes;
}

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
    // The floor round the court out to the bowl's walls, a darker wood, so that a camera by a
    // baseline or low over a side-line sees floor under the benches and the front rows, not the
    // void. Four strips that meet the court's edges, so nothing lies over it to fight its depth.
    {
        const float w = FLOOR_MARK_HALF_WIDTH, l = FLOOR_MARK_HALF_LENGTH;
        const float W = FLOORWRITER_SURROUND_HALF_WIDTH, L = FLOORWRITER_SURROUND_HALF_LENGTH;
        const std::vector<SCENE_COLOUR_QUAD> strips = {
            {-W, -L, W, -l, FLOORWRITER_SURROUND_COLOUR, 0.0f},
            {-W, l, W, L, FLOORWRITER_SURROUND_COLOUR, 0.0f},
            {-W, -l, -w, l, FLOORWRITER_SURROUND_COLOUR, 0.0f},
            {w, -l, W, l, FLOORWRITER_SURROUND_COLOUR, 0.0f},
        };
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow("courtsurround");
        m.effect = 0;
        d.materials.push_back(m);
        d.meshes.push_back(Scene_ColourQuadsMesh(u"courtsurround", strips, index));
        SCENE_NODE_DESC node;
        node.name = u"courtsurround";
        node.meshName = u"courtsurround";
        node.local = OnTheFloor();
        d.nodes.push_back(node);
        ++index;
    }
    // The painted lanes, then the lines over them: above the court and below the decals, which a
    // playoff game lays over centre court and the baselines.
    const std::pair<const char16_t*, std::vector<SCENE_COLOUR_CORNERS>> painted[] = {
        {u"courtlanes", FloorWriter_Lanes(FLOORWRITER_LANE_COLOUR, -0.05f)},
        {u"courtlines", FloorWriter_CourtLines(FLOORWRITER_LINE_COLOUR, -0.1f)},
    };
    for (const auto& [name, quads] : painted) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Wide(name);
        m.effect = 0;
        d.materials.push_back(m);
        d.meshes.push_back(Scene_ColourCornersMesh(name, quads, index));
        SCENE_NODE_DESC node;
        node.name = name;
        node.meshName = name;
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
