/*
 * Keeps one state record for the court floor and draws from it. Floor_Init clears the record,
 * finds the scene, sets its decals and, outside menus, prepares the marks; it then looks up the
 * light map and binds it to the loaded models. Floor_AddMark packs marks into a ring of 32 words,
 * which Floor_DrawModule unpacks into two batches of blended quads after the scene. The light map
 * is also read on the CPU, to give a tint for a position. Until a finished map is found, sampling
 * gives opaque black.
 */
#include "common/code/arena/courtfloor.h"

#include <cmath>
#include <cstring>

#include "common/code/shell/gamequeries.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/lang.h"
#include "core/maths.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/roster/seasonqueries.h"

namespace {

COURT_FLOOR_STATE g_floor;

constexpr float kMarkWidth = 2.0f * FLOOR_MARK_HALF_WIDTH, kMarkLength = 2.0f * FLOOR_MARK_HALF_LENGTH;
constexpr uint32_t kStreetMarkColour = 0xFE141E14u, kArenaMarkColour = 0xA8FFFFFFu;
constexpr NAME_HASH kCourtSlots[6] = {0xB6E7AE40u, 0xAAC96094u, 0x9AB4BA40u, 0x53B3CB6Cu, 0x150203BEu, FLOOR_SLOT_COURT};
constexpr float kDrawHalfSize = 10000.0f;
// The y of every mark corner, which keeps the quads out of the plane y = 0.
constexpr float kMarkHeight = 0.5f;

void* Query(NAME_HASH package, NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

TEXTURE_RECORD* GameDataTexture(NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(Query(FLOOR_GAMEDATA_PACKAGE, name, FLOOR_TEXTURE_TYPE));
}

// Calls f for each material up to the first null. A null model is skipped, so callers may pass a
// failed query straight in.
template <typename F>
void EachMaterial(MODEL_INSTANCE* model, F f)
{
    if (model == nullptr) return;
    for (uint32_t i = 0;; ++i) {
        auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(model, i));
        if (m == nullptr) break;
        f(m);
    }
}

// A decal switched off is not drawn either, so that it is gone whatever its shader does with the
// parameter. One that samples the court reflection keeps the mask the reflection gave it when on.
void SetDecal(MATERIAL* m, NAME_HASH param, int32_t on)
{
    Material_SetFloat(m, param, on ? 1.0f : 0.0f);
    if (!on)
        m->layerMask = 0;
    else if (!Material_HasTextureSlot(m, FLOOR_SLOT_COURT))
        m->layerMask = 0xFFFFFFFFu;
}

void SetDecals(MODEL_INSTANCE* scene)
{
    const int32_t finals = SeasonQuery_IsFinalsGame() != 0;
    const int32_t early = SeasonQuery_IsEarlyRoundGame() != 0;
    const int32_t language = Lang_GetLanguage() != 0;
    EachMaterial(scene, [&](MATERIAL* m) {
        switch (m->nameHash) {
        case FLOOR_DECAL_FINALS: SetDecal(m, FLOOR_DECAL_PARAM, finals); break;
        case FLOOR_DECAL_FINALS_ALT: SetDecal(m, FLOOR_DECAL_FINALS_ALT_PARAM, finals); break;
        case FLOOR_DECAL_PLAYOFFS:
            // In an early round game the decal gets the playoff texture unless the round is 2; in
            // round 2, or when the texture is not found, it keeps the one it has.
            if (early && Playoffs_GetRoundOfDate(SeasonQuery_CurrentDate()) != 2)
                if (TEXTURE_RECORD* t = GameDataTexture(FLOOR_PLAYOFF_TEXTURE))
                    Material_BindTexture(m, t, FLOOR_DECAL_PLAYOFFS_SLOT);
            SetDecal(m, FLOOR_DECAL_PARAM, early);
            break;
        case FLOOR_DECAL_LANGUAGE: SetDecal(m, FLOOR_DECAL_PARAM, language); break;
        default: break;
        }
    });
}

PRIM_DESC MarkDesc(TEXTURE_RECORD* texture)
{
    PRIM_DESC d = Prim_OverlayDesc(texture);
    d.colour = 0xC0FFFFFFu;
    d.sourceBlend = 5;       // source alpha
    d.destinationBlend = 6;  // inverse source alpha
    d.renderState9 = 4;      // less or equal: the court hides marks under it
    return d;
}

// The oldest first: age i of n.
float MarkScale(int32_t age) { return 0.7f + 0.8f * static_cast<float>(age) / 31.0f; }

// One batch of the marks of the kinds wanted, each a quad scaled, turned by its direction and
// put on the floor.
uint32_t DrawMarks(const PRIM_DESC* desc, int32_t skid)
{
    COURT_FLOOR_STATE& f = g_floor;
    int32_t wanted = 0;
    for (int32_t i = 0; i < f.ringCount; ++i) {
        const int32_t kind = static_cast<int32_t>(f.marks[(f.ringStart + i) % FLOOR_MARK_RING] >> 30);
        // Both sides are truth values, so the skid batch counts kind 2 and the shoe batch every
        // other kind. The drawing loop below must use the same test.
        wanted += (kind == FLOOR_MARK_SKID) == (skid != 0);
    }
    // Counting first means that no batch is opened when it would stay empty.
    if (wanted == 0) return 0;
    auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, desc, nullptr));
    if (v == nullptr) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < f.ringCount; ++i) {
        float x, z;
        int32_t kind;
        uint16_t direction;
        Floor_UnpackMark(f.marks[(f.ringStart + i) % FLOOR_MARK_RING], &x, &z, &kind, &direction);
        if ((kind == FLOOR_MARK_SKID) != (skid != 0)) continue;
        const float c = MarkScale(i);
        const float half = skid ? 1.5f : 0.5f;
        // The oldest skid mark has c = 0.7, so sx is 14 and its corners lie 1.5 * 14 = 21 to
        // either side of the centre before turning.
        const float sx = skid ? c * 20.0f : (kind == FLOOR_MARK_SHOE_WIDE ? 20.0f : 30.0f) * c;
        const float sz = (1.5f - c) * 20.0f;
        // The full 16-bit range is one turn: 16384 is a quarter.
        const float a = static_cast<float>(direction) * (6.28318530718f / 65536.0f);
        const float cs = std::cos(a), sn = std::sin(a);
        const float corners[4][3] = {{-half, -0.5f, 0.0f}, {half, -0.5f, 1.0f}, {half, 0.5f, 1.0f}, {-half, 0.5f, 0.0f}};
        for (const auto& k : corners) {
            // Turns the corner about the vertical axis and then moves it to the mark; at a quarter
            // turn, a corner on the positive x side ends up towards negative z.
            const float px = k[0] * sx, pz = k[1] * sz;
            v[n++] = PRIM_VERTEX{x + px * cs + pz * sn, kMarkHeight, z - px * sn + pz * cs, f.markColour, k[2],
                                 k[1] < 0.0f ? 0.0f : 1.0f};
        }
    }
    Prim_End(n);
    return static_cast<uint32_t>(n / 4);
}

// The sRGB decoding curve as a table of the byte values.
struct LINEAR_TABLE {
    float value[256];
    // Filled once so that a tint needs only lookups instead of evaluating the curve for each
    // channel.
    LINEAR_TABLE()
    {
        for (int32_t i = 0; i < 256; ++i) value[i] = FxTweakables_Linear(static_cast<float>(i) / 255.0f);
    }
};

const LINEAR_TABLE& Linear()
{
    // Built on the first call, then shared by all later ones.
    static const LINEAR_TABLE table;
    return table;
}

uint32_t Texel(const TEXTURE_RECORD* t, const uint8_t* pixels, int32_t x, int32_t y)
{
    const int32_t w = t->width, h = t->height;
    // Coordinates outside the texture take the nearest edge texel, which lets the bilinear sampler
    // ask for -1 or for one past the last column or row.
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    uint32_t texel;
    // Rows are stepped by the level's pitch, since a row may take more bytes than 4 * width.
    std::memcpy(&texel, pixels + (static_cast<uint32_t>(y) * Texture_GetLevelPitch(t, 0) + 4u * static_cast<uint32_t>(x)), 4);
    return texel;
}

// Only an A8R8G8B8 (or X8R8G8B8) texture with its texels in memory can be read here.
const uint8_t* ReadableTexels(const TEXTURE_RECORD* t)
{
    // Still in its stored form (offsets for pointers) or sharing another texture's texels: nothing to read yet.
    if (t == nullptr || t->width == 0 || t->height == 0 || (t->flags & (TEXFLAG_SHARED_DATA | TEXFLAG_UNBOUND))) return nullptr;
    // Texel reads four bytes per texel, so the format counts only when a texel has 32 bits;
    // otherwise 0 stands in and the test below refuses it.
    const uint32_t format = Texture_GetFormatBits(t) == 32 ? t->format : 0;
    if (format != TEXFMT_A8R8G8B8 && format != TEXFMT_X8R8G8B8) return nullptr;
    return Texture_GetPixelData(t);
}

}  // namespace

// Positions are clamped to the court and cut down to a step, about 0.38 units in x and 0.35 in z.
// For example, x = 0 becomes 2047 (2047.5 cut down) and unpacks to about -0.19.
uint32_t Floor_PackMark(float x, float z, int32_t kind, uint16_t direction)
{
    auto field = [](float value, float offset, float span, int32_t top) {
        const float f = (value + offset) * static_cast<float>(top) / span;
        const int32_t i = f <= 0.0f ? 0 : (f >= static_cast<float>(top) ? top : static_cast<int32_t>(f));
        return static_cast<uint32_t>(i);
    };
    const uint32_t px = field(x, FLOOR_MARK_HALF_WIDTH, kMarkWidth, 4095);
    const uint32_t pz = field(z, FLOOR_MARK_HALF_LENGTH, kMarkLength, 8191);
    // Scaling by 31 and cutting down gives 0 to 30: a quarter turn, 16384, gives 7, which unpacks
    // to 14798.
    const uint32_t dir = static_cast<uint32_t>(direction) * 31u / 65536u;
    return (static_cast<uint32_t>(kind) & 3u) << 30 | px << 18 | pz << 5 | dir;
}

void Floor_UnpackMark(uint32_t mark, float* x, float* z, int32_t* kind, uint16_t* direction)
{
    *kind = static_cast<int32_t>(mark >> 30);
    *x = static_cast<float>(mark >> 18 & 4095u) / 4095.0f * kMarkWidth - FLOOR_MARK_HALF_WIDTH;
    *z = static_cast<float>(mark >> 5 & 8191u) / 8191.0f * kMarkLength - FLOOR_MARK_HALF_LENGTH;
    *direction = static_cast<uint16_t>((mark & 31u) * 65536u / 31u);
}

void Floor_Init(int32_t menuMode)
{
    COURT_FLOOR_STATE& f = g_floor;
    // The draw count runs across courts, so it is carried over the reset here and in
    // Floor_Shutdown.
    const uint32_t draws = f.floorDraws;
    f = COURT_FLOOR_STATE{};
    f.floorDraws = draws;
    f.menuMode = menuMode;
    f.scene = static_cast<MODEL_INSTANCE*>(Query(FLOOR_SCENE_PACKAGE, FLOOR_SCENE_NAME, FLOOR_SCENE_TYPE));
    EachMaterial(f.scene, [](MATERIAL* m) {
        // Only materials with the court slot get the filter settings; of the six slots, those a
        // material lacks are skipped.
        if (!Material_HasTextureSlot(m, FLOOR_SLOT_COURT)) return;
        for (NAME_HASH slot : kCourtSlots) {
            const MATERIAL_PARAM_HANDLE h = Material_FindTextureSlot(m, slot);
            if (h.record == nullptr) continue;
            Material_SetSamplerState(h, TEXSAMP_MINFILTER, 2);  // linear
            Material_SetSamplerState(h, TEXSAMP_MIPFILTER, 1);  // point
        }
    });
    // Must come before SetDecals: the reflection sets layer masks, and a decal that is off has to
    // end with a mask of 0.
    if (menuMode == 0) GameQuery_InitReflection(f.scene);
    if (f.scene == nullptr) return;
    SetDecals(f.scene);
    if (menuMode != 0) {
        EachMaterial(f.scene, [](MATERIAL* m) {
            if (Material_HasTechnique(m, FLOOR_MENU_PASS_GROUP)) Material_SelectTechnique(m, FLOOR_MENU_PASS_GROUP);
        });
        // Building comes first because binding does nothing while lightMap is null. The menu
        // returns here with marksEnabled still 0, so it draws no marks.
        Floor_BuildLightMap();
        Floor_BindLightMapEverywhere();
        return;
    }
    f.marksEnabled = 1;
    f.shoeDesc = MarkDesc(GameDataTexture(FLOOR_SHOE_MARK_TEXTURE));
    f.skidDesc = MarkDesc(GameDataTexture(FLOOR_SKID_MARK_TEXTURE));
    const ARENA_RECORD* arena = GameSettings_GetArena();
    f.markColour = arena != nullptr && Arena_IsOutdoorKind(arena) ? kStreetMarkColour : kArenaMarkColour;
    Floor_BuildLightMap();
    Floor_BindLightMapEverywhere();
}

void Floor_Shutdown(int32_t keep)
{
    // A nonzero keep spares only the reflection; the marks, the scene and the light map pointers
    // are cleared either way.
    if (!keep) GameQuery_ReleaseReflection();
    const uint32_t draws = g_floor.floorDraws;
    g_floor = COURT_FLOOR_STATE{};
    g_floor.floorDraws = draws;
}

const COURT_FLOOR_STATE* Floor_GetState() { return &g_floor; }

void Floor_DrawModule()
{
    COURT_FLOOR_STATE& f = g_floor;
    // The scene is drawn before the marks, which blend over its colours and are tested against its
    // depth.
    if (f.scene != nullptr) Model_Draw(f.scene);
    DepthOfField_DrawFloorSquare(0, 0, 0.0f, kDrawHalfSize);
    f.drawnMarks = 0;
    const int32_t type = GameQuery_GetGameType();
    // Game types 7 and 8 show no marks even when the ring holds some; drawnMarks then stays 0.
    if (f.marksEnabled && type != 7 && type != 8 && f.ringCount > 0) {
        // Skid marks go first, so shoe marks blend on top where the two cross.
        f.drawnMarks += DrawMarks(&f.skidDesc, 1);
        f.drawnMarks += DrawMarks(&f.shoeDesc, 0);
    }
    ++f.floorDraws;
    GameQuery_RunDeferredCalls();
}

void Floor_BuildLightMap()
{
    COURT_FLOOR_STATE& f = g_floor;
    // A map once found is kept until the state is reset. While none is ready, each call queries
    // the texture again, so calling this later can still pick it up.
    if (f.lightMap != nullptr) return;
    TEXTURE_RECORD* t = GameDataTexture(FLOOR_LIGHTMAP_TEXTURE);
    f.lightMapTexture = t;
    const uint8_t* texels = ReadableTexels(t);
    if (texels == nullptr) return;  // nothing to sample: every model keeps the neutral black
    uint32_t first;
    std::memcpy(&first, texels, 4);
    if (first == FLOOR_LIGHTMAP_MARKER) return;  // still to be rendered
    f.lightMap = t;
}

uint32_t Floor_SampleLightMap(float x, float z)
{
    const TEXTURE_RECORD* t = g_floor.lightMap;
    const uint8_t* pixels = ReadableTexels(t);
    if (pixels == nullptr) return 0xFF000000u;
    // The court's centre maps to the middle of the texture: x = 0 and z = 0 give u = v = 0.5. A
    // growing x lowers v.
    const float u = z / FLOOR_MAP_LENGTH + 0.5f, v = 0.5f - x / FLOOR_MAP_WIDTH;
    // Only a NaN differs from itself; it is caught here because converting it to an integer below
    // is undefined.
    if (!(u == u) || !(v == v)) return 0xFF000000u;
    // Texel centres lie at half steps, hence the 0.5. With a width of 4, u = 0.5 gives tx = 1.5,
    // an equal mix of columns 1 and 2.
    const float tx = u * static_cast<float>(t->width) - 0.5f, ty = v * static_cast<float>(t->height) - 0.5f;
    const float fx = std::floor(tx), fy = std::floor(ty);
    const float ax = tx - fx, ay = ty - fy;
    // Limited before the conversion, as a float beyond the integer range has no defined result. At
    // -1 both columns clamp to column 0, so the weight ax no longer matters.
    const int32_t x0 = static_cast<int32_t>(fx < -1.0f ? -1.0f : (fx > 65535.0f ? 65535.0f : fx));
    const int32_t y0 = static_cast<int32_t>(fy < -1.0f ? -1.0f : (fy > 65535.0f ? 65535.0f : fy));
    const uint32_t c00 = Texel(t, pixels, x0, y0), c10 = Texel(t, pixels, x0 + 1, y0);
    const uint32_t c01 = Texel(t, pixels, x0, y0 + 1), c11 = Texel(t, pixels, x0 + 1, y0 + 1);
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        auto ch = [shift](uint32_t c) { return static_cast<float>(c >> shift & 0xFFu); };
        const float top = ch(c00) + (ch(c10) - ch(c00)) * ax, bottom = ch(c01) + (ch(c11) - ch(c01)) * ax;
        const float value = top + (bottom - top) * ay;
        // Blending keeps each channel within 0 to 255, so adding 0.5 rounds to nearest and never
        // spills into the next channel.
        out |= static_cast<uint32_t>(value + 0.5f) << shift;
    }
    return out;
}

void Floor_ApplyLightTint(const MATRIX4* record)
{
    if (record == nullptr) return;
    const uint32_t c = Floor_SampleLightMap(record->m[3][0], record->m[3][2]);
    const LINEAR_TABLE& lin = Linear();
    // Red, green and blue go through the decoding table in that order; alpha is no colour and is
    // only divided by 255.
    const float four[4] = {lin.value[c >> 16 & 0xFFu], lin.value[c >> 8 & 0xFFu], lin.value[c & 0xFFu],
                           static_cast<float>(c >> 24) / 255.0f};
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return;
    for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
        CmdList_SetPixelConstant(list, FLOOR_TINT_REGISTER, four, 1);
        // The lists may form a ring, so the walk ends on coming back to the first as well as on
        // null.
        if (list->next == slot->firstList) break;
    }
}

void Floor_PrepareMaterial(MATERIAL* m)
{
    if (m == nullptr) return;
    // Has an effect only on materials that carry one of the two parameter sets; the sets are
    // tested separately, so a material with both gets both.
    if (Material_HasParam(m, FLOOR_MAP_PARAM_A)) {
        Material_BindTexture(m, g_floor.lightMap, FLOOR_MAP_SLOT_A);
        Material_SetFloat(m, FLOOR_MAP_PARAM_A, FLOOR_MAP_LENGTH);
        Material_SetFloat(m, FLOOR_MAP_HEIGHT_A, FLOOR_MAP_WIDTH);
    }
    // Here the tested parameter takes the map's width, while in the first set it takes the length.
    if (Material_HasParam(m, FLOOR_MAP_PARAM_B)) {
        Material_BindTexture(m, g_floor.lightMap, FLOOR_MAP_SLOT_B);
        Material_SetFloat(m, FLOOR_MAP_WIDTH_B, FLOOR_MAP_LENGTH);
        Material_SetFloat(m, FLOOR_MAP_PARAM_B, FLOOR_MAP_WIDTH);
    }
}

void Floor_BindLightMapEverywhere()
{
    TEXTURE_RECORD* map = g_floor.lightMap;
    if (map == nullptr) return;
    RESOURCE_ITERATOR it;
    for (RESOURCE_RECORD* r = ResourceIter_BeginInSet(&it, Resource_GetGlobal(), 0, 0, FLOOR_SCENE_TYPE); r != nullptr;
         r = ResourceIter_Next(&it)) {
        auto* model = static_cast<MODEL_INSTANCE*>(ContextIter_Lookup(&it, RESOURCE_CLASS_DRAM, 0, nullptr, 0));
        if (model == nullptr) continue;
        SCENE_NODE* first = model->nodeCount > 0 ? Model_GetNodeAt(model, 0) : nullptr;
        // The first node's name marks a model that must not receive the map; its whole ring of
        // instances is then skipped.
        if (first != nullptr && first->nameHash == FLOOR_LIGHTMAP_EXCLUDED) continue;
        MODEL_INSTANCE* instance = model;
        do {
            EachMaterial(instance, [map](MATERIAL* m) {
                if (Material_HasTextureSlot(m, FLOOR_LIGHTMAP_SLOT)) Material_BindTexture(m, map, FLOOR_LIGHTMAP_SLOT);
            });
            // Follows the instances linked to the loaded model, since each is given the map
            // through its own materials; a null link or the starting model ends the walk.
            instance = instance->ringNext;
        } while (instance != nullptr && instance != model);
    }
}

int32_t Floor_AddMark(const VECTOR4* position, int32_t kind, uint16_t direction)
{
    if (position == nullptr) return 0;
    const float fx = (position->x + FLOOR_MARK_HALF_WIDTH) / kMarkWidth;
    const float fz = (position->z + FLOOR_MARK_HALF_LENGTH) / kMarkLength;
    // Written as a negated range test so that a NaN also fails and never reaches the integer
    // conversion in Floor_PackMark. The court's edges themselves are accepted.
    if (!(fx >= 0.0f && fx <= 1.0f && fz >= 0.0f && fz <= 1.0f)) return 0;
    COURT_FLOOR_STATE& f = g_floor;
    // In a full ring this slot is the oldest mark's: start 5 and count 32 give 37 % 32 = 5. That
    // mark is overwritten, the start moves on to 6 and the count goes back to 32.
    f.marks[(f.ringStart + f.ringCount) % FLOOR_MARK_RING] = Floor_PackMark(position->x, position->z, kind, direction);
    if (++f.ringCount > FLOOR_MARK_RING) {
        f.ringStart = (f.ringStart + 1) % FLOOR_MARK_RING;
        f.ringCount = FLOOR_MARK_RING;
    }
    return 1;
}
