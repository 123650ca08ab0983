/*
 * Makes the shadow texture of the arena floor from casters approximated by capsules. FloorSCO_Init
 * reserves shape memory for the caster types; registrations build each type's capsule set and add
 * up the spheres, and FloorSCO_AllocateFrameBuffer sizes one buffer from that sum, so it belongs
 * after them. Each frame AddCaster and AddSphere queue work, which FloorSCO_Draw places, culls and
 * draws once per light before it empties the queues. PrepareMaterial hands the texture to a floor
 * material. Nearly all state is in g_sco; the lights are kept apart in g_lights.
 */
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/arena/floorsco.h"

#include <cmath>
#include <cstring>

#include "common/code/roster/rosterrecords.h"
#include "common/code/arena/fbeffects.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/texformat.h"
#include "gfx/view.h"
#include "host/os/os.h"
#include "zqresource/resource.h"

namespace {

FLOORSCO_STATE g_sco;
// Fixed in the program's data and kept across resets.
FLOORSCO_LIGHT g_lights[FLOORSCO_LIGHTS] = {{45.0f, 0.0f, 9.5f, {}, 0, 0, 0, 0, 0, 0, {}, 0},
                                            {45.0f, 180.0f, 9.5f, {}, 0, 0, 0, 0, 0, 0, {}, 1}};

constexpr float kPi = 3.14159265358979f;
constexpr float kSphereLift = 0.1f;

// Rounds the angle to the nearest of 65536 steps per turn before converting, halves away from
// zero. 45 degrees is exactly 8192 steps, while 9.5 degrees is 1729.42, becomes 1729 and so comes
// back as about 9.498 degrees.
float ToRadians16(float degrees)
{
    const double a = static_cast<double>(degrees) * 65536.0 / 360.0;
    const int32_t units = static_cast<int32_t>(a < 0.0 ? a - 0.5 : a + 0.5);
    return static_cast<float>(units) * (2.0f * kPi / 65536.0f);
}

void ComputeLight(FLOORSCO_LIGHT* l, int32_t index)
{
    const float spread = ToRadians16(l->spread), zenith = ToRadians16(l->zenith), azimuth = ToRadians16(l->azimuth);
    const float s = std::sin(spread), c = std::cos(spread);
    // Rounding could push the sine past 1, which would put a negative number under the root below.
    const float sc = s < 1.0f ? s : 1.0f;
    l->cosSpread = std::sqrt(1.0f - sc * sc);
    l->sinSpread = sc;
    l->tanSpread = s / c;
    l->invCosSpread = 1.0f / l->cosSpread;
    l->invSinSpread = sc != 0.0f ? 1.0f / sc : 0.0f;
    l->index = index;
    // The unit vector towards the light, with y up: a zenith of 0 points straight up, and the
    // azimuth turns it from x towards z.
    l->toLight = VECTOR4{std::sin(zenith) * std::cos(azimuth), std::cos(zenith), std::sin(zenith) * std::sin(azimuth), 0.0f};
    l->invCosZenith = 1.0f / std::cos(zenith);
    // The horizontal direction away from the light, in which shadows fall. Under a light straight
    // overhead it has no length and stays zero, so the division is skipped.
    float hx = -l->toLight.x, hz = -l->toLight.z;
    const float length = std::sqrt(hx * hx + hz * hz);
    if (length > 0.0f) {
        hx /= length;
        hz /= length;
    }
    // Horizontal distance the shadow's far edge travels per unit of height. For a spread of 9.5
    // and a zenith of 45 degrees the angle is 54.5 degrees and the reach about 1.40.
    // FloorSCO_Footprint multiplies it by the height of a caster.
    const float reach = std::tan(spread - zenith + kPi / 2.0f);
    l->farDirection = VECTOR4{hx * reach, -1.0f, hz * reach, 0.0f};
}

void ResetKeepingLights()
{
    std::memset(static_cast<void*>(&g_sco), 0, sizeof g_sco);
}

ZQHEAP2_THREADSAFE* Heap() { return Main_GetGameHeap(); }

const void* FindShape(int32_t type)
{
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    const FLOORSCO_TYPE_ROW& row = FLOORSCO_TYPE_TABLE[type];
    // Tried in order, the first hit wins: the type's shape in its own package, the same shape
    // under package 0, and last the player's shape. A type without data of its own thus still
    // casts a player's shadow; null means that even this was not found.
    for (const RESOURCE_KEY& key : {RESOURCE_KEY{RESOURCE_CLASS_DRAM, row.package, row.shape, SCOCS_RESOURCE_TYPE, nullptr, 0},
                                    RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, row.shape, SCOCS_RESOURCE_TYPE, nullptr, 0},
                                    RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, FLOORSCO_TYPE_TABLE[FLOORSCO_PLAYER].shape,
                                                 SCOCS_RESOURCE_TYPE, nullptr, 0}})
        if (const void* data = Resource_Query(global, 0, key)) return data;
    return nullptr;
}

// Kinds 3, 4 and 5 count as outdoor; with no arena the answer is indoor. Outdoors FloorSCO_Draw
// places no casters, and materials get another technique.
int32_t IsOutdoor()
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    return arena != nullptr && arena->kind >= 3 && arena->kind <= 5 ? 1 : 0;
}

// The offset is a row vector multiplied from the left, so the translation is in the matrix's
// fourth row.
VECTOR4 Transform(const float offset[3], const MATRIX4& m)
{
    return VECTOR4{offset[0] * m.m[0][0] + offset[1] * m.m[1][0] + offset[2] * m.m[2][0] + m.m[3][0],
                   offset[0] * m.m[0][1] + offset[1] * m.m[1][1] + offset[2] * m.m[2][1] + m.m[3][1],
                   offset[0] * m.m[0][2] + offset[1] * m.m[1][2] + offset[2] * m.m[2][2] + m.m[3][2], 1.0f};
}

// Every corner of the floor rectangle on or outside one side plane: nothing of the shadow shows.
int32_t FootprintHidden(const float rect[4], const VIEW_PLANE* planes)
{
    const float xs[2] = {rect[0], rect[2]}, zs[2] = {rect[1], rect[3]};
    // The floor lies at y = 0, so the planes' y terms drop out. All four corners must fail the
    // same plane; a rectangle that is out of view but crosses the planes' lines counts as visible,
    // which costs a draw but loses no shadow.
    for (int32_t p = 0; p < 4; ++p) {
        int32_t outside = 0;
        for (float x : xs)
            for (float z : zs) outside += planes[p].x * x + planes[p].z * z + planes[p].d <= 0.0f ? 1 : 0;
        if (outside == 4) return 1;
    }
    return 0;
}

void SetParamVector(MATERIAL* m, NAME_HASH hash, const float* four)
{
    if (Material_HasParam(m, hash)) Material_SetVector(m, hash, four);
}

}  // namespace

const FLOORSCO_STATE* FloorSCO_GetState() { return &g_sco; }
const FLOORSCO_LIGHT* FloorSCO_GetLight(int32_t index) { return index >= 0 && index < FLOORSCO_LIGHTS ? &g_lights[index] : nullptr; }

int32_t FloorSCO_Init(int32_t createTexture)
{
    // Later users only raise the count, and their createTexture is not looked at. The count is
    // carried over the wipe because it was raised before it.
    if (g_sco.useCount++ > 0) return 1;
    const int32_t uses = g_sco.useCount;
    ResetKeepingLights();
    g_sco.useCount = uses;
    CapsuleShadow_Init();
    for (int32_t i = 0; i < FLOORSCO_LIGHTS; ++i) ComputeLight(&g_lights[i], i);
    uint32_t bytes = 0;
    for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) {
        const void* data = FindShape(t);
        // The counts are remembered because the block is divided by them later; a type without
        // data takes no room.
        g_sco.reservedSpheres[t] = data != nullptr ? CapsuleSet_GetSphereCount(data) : 0;
        g_sco.reservedPairs[t] = data != nullptr ? CapsuleSet_GetCapsuleCount(data) : 0;
        bytes += static_cast<uint32_t>(g_sco.reservedSpheres[t]) * sizeof(CAPSULE_SPHERE) +
                 static_cast<uint32_t>(g_sco.reservedPairs[t]) * sizeof(CAPSULE_PAIR);
    }
    // One block holds the shapes of all types, in the order of their indices, spheres before pairs
    // within each. FloorSCO_RegisterCaster walks it in the same order.
    if (bytes > 0) g_sco.shapeBlock = static_cast<uint8_t*>(Heap()->Alloc(bytes, 16, 0, nullptr, 0));
    if (createTexture) {
        // Half the back buffer each way, a quarter of its pixels. FloorSCO_PrepareMaterial counts
        // on this ratio for its coordinates.
        const int32_t width = FrameBufferEffect_GetBackBufferWidth() / 2, height = FrameBufferEffect_GetBackBufferHeight() / 2;
        if (width > 0 && height > 0) {
            // A render target lives in the device's pool: the creation's answer is not a success flag.
            Texture_CreateRenderTarget(&g_sco.texture, TEXFMT_A8R8G8B8, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                       1, 1, nullptr, nullptr, 0);
            g_sco.textureMade = 1;
        }
    }
    return 1;
}

void FloorSCO_Shutdown()
{
    if (g_sco.useCount <= 0) return;
    // Only the last user tears down. The texture and both heap blocks have to go before the wipe,
    // which clears the only pointers to them.
    if (--g_sco.useCount > 0) return;
    CapsuleShadow_Shutdown();
    if (g_sco.textureMade) Texture_Release(&g_sco.texture);
    if (g_sco.shapeBlock != nullptr) Heap()->Free(g_sco.shapeBlock, u"floorsco", __LINE__);
    if (g_sco.frameBuffer != nullptr) Heap()->Free(g_sco.frameBuffer, u"floorsco", __LINE__);
    ResetKeepingLights();
}

void FloorSCO_RegisterCaster(int32_t type, uintptr_t key, const SKELETON* skeleton)
{
    if (g_sco.useCount <= 0 || type < 0 || type >= FLOORSCO_TYPES) return;
    // The same type and key again changes nothing, so the sphere total is not raised twice for one
    // person.
    for (int32_t i = 0; i < g_sco.registrationCount; ++i)
        if (g_sco.registrations[i].type == type && g_sco.registrations[i].key == key) return;
    if (g_sco.registrationCount >= FLOORSCO_MAX_REGISTRATIONS) {
        // More people than the catcher keeps: the rest cast no floor shadow.
        if (g_sco.refusedRegistrations++ == 0) Os_DebugOutput("floor shadows: caster registrations full, further casters ignored\n");
        return;
    }
    g_sco.registrations[g_sco.registrationCount++] = FLOORSCO_REGISTRATION{type, key};
    // The set is built once, from the skeleton of the first registration, and later casters of the
    // type share it. The flag goes up before the build, so a failed one is not tried again and the
    // type keeps zero spheres.
    if (!g_sco.typeBuilt[type]) {
        g_sco.typeBuilt[type] = 1;
        const void* data = FindShape(type);
        // The shape must be the one reserved for at start (a later load could differ).
        if (data != nullptr && skeleton != nullptr && g_sco.shapeBlock != nullptr &&
            CapsuleSet_GetSphereCount(data) == g_sco.reservedSpheres[type] &&
            CapsuleSet_GetCapsuleCount(data) == g_sco.reservedPairs[type]) {
            // Skips the reserved sizes of the lower types: type 2 starts behind the spheres and
            // pairs of types 0 and 1. The sizes must be those summed in FloorSCO_Init, or the sets
            // would overlap.
            uint8_t* at = g_sco.shapeBlock;
            for (int32_t t = 0; t < type; ++t)
                at += static_cast<uint32_t>(g_sco.reservedSpheres[t]) * sizeof(CAPSULE_SPHERE) +
                      static_cast<uint32_t>(g_sco.reservedPairs[t]) * sizeof(CAPSULE_PAIR);
            auto* spheres = reinterpret_cast<CAPSULE_SPHERE*>(at);
            auto* pairs = reinterpret_cast<CAPSULE_PAIR*>(at + static_cast<uint32_t>(g_sco.reservedSpheres[type]) * sizeof(CAPSULE_SPHERE));
            CapsuleSet_Build(&g_sco.types[type], spheres, pairs, skeleton, data);
        }
    }
    // Added per registration, not per type, since each person needs placed spheres of their own:
    // three people with 20 spheres each need 60 records.
    g_sco.totalSpheres += g_sco.types[type].sphereCount;
    g_sco.totalPairs += g_sco.types[type].capsuleCount;
}

void FloorSCO_AllocateFrameBuffer()
{
    // Made once and not enlarged, so people registered afterwards have no room counted for them.
    // The spare records leave space for loose spheres.
    if (g_sco.useCount <= 0 || g_sco.frameBuffer != nullptr) return;
    const int32_t capacity = g_sco.totalSpheres + FLOORSCO_SPARE_RECORDS;
    g_sco.frameBuffer = static_cast<WORLD_SPHERE*>(Heap()->Alloc(static_cast<uint32_t>(capacity) * sizeof(WORLD_SPHERE), 16, 0, nullptr, 0));
    g_sco.frameCapacity = g_sco.frameBuffer != nullptr ? capacity : 0;
}

FLOORSCO_INSTANCE* FloorSCO_AddCaster(int32_t type, const MATRIX4* bones)
{
    if (g_sco.useCount <= 0 || type < 0 || type >= FLOORSCO_TYPES || bones == nullptr) return nullptr;
    // More casters than registrations are refused, because the frame buffer is sized by the
    // registrations.
    if (g_sco.instanceCount >= FLOORSCO_MAX_INSTANCES || g_sco.instanceCount >= g_sco.registrationCount) return nullptr;
    FLOORSCO_INSTANCE* i = &g_sco.instances[g_sco.instanceCount++];
    // The record keeps the pointer to the bones, which therefore have to stay valid until
    // FloorSCO_Draw has read them. The returned record is used again for the next frame's casters.
    ++g_sco.addedByType[type];
    *i = FLOORSCO_INSTANCE{type, bones, 1};
    return i;
}

void FloorSCO_AddSphere(const VECTOR4* centre, float radius)
{
    if (g_sco.useCount <= 0 || centre == nullptr || g_sco.sphereCount >= FLOORSCO_MAX_SPHERES) return;
    g_sco.spheres[g_sco.sphereCount++] = WORLD_SPHERE{centre->x, centre->y, centre->z, radius};
}

COMMAND_LIST* FloorSCO_GetCommandList()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return nullptr;
    // Without its own list in the frame the catcher draws nothing (it places and culls all the same).
    return CmdList_FindById(slot, FLOORSCO_COMMAND_LIST_ID);
}

// Floor rectangle around a box's shadows under both lights, as min x, min z, max x, max z. Only
// the top of the box is projected, as it throws farthest. A box from x -1 to 1 with its top at 2,
// under lights reaching 1.4 either way, covers -3.8 to 3.8.
void FloorSCO_Footprint(const VECTOR4* boxMin, const VECTOR4* boxMax, float out[4])
{
    out[0] = out[1] = 3.4e38f;
    out[2] = out[3] = -3.4e38f;
    const float y = boxMax->y;
    for (const FLOORSCO_LIGHT& l : g_lights)
        for (float x : {boxMin->x, boxMax->x})
            for (float z : {boxMin->z, boxMax->z}) {
                const float fx = x + l.farDirection.x * y, fz = z + l.farDirection.z * y;
                out[0] = fx < out[0] ? fx : out[0];
                out[1] = fz < out[1] ? fz : out[1];
                out[2] = fx > out[2] ? fx : out[2];
                out[3] = fz > out[3] ? fz : out[3];
            }
}

void FloorSCO_Draw()
{
    if (g_sco.useCount <= 0 || g_sco.frameBuffer == nullptr) return;
    g_sco.stats = FLOORSCO_STATS{};
    COMMAND_LIST* list = FloorSCO_GetCommandList();
    const int32_t target = list != nullptr && g_sco.textureMade;
    // Cleared even when nothing will be drawn, outdoors for example, so that no shadows of an
    // earlier frame stay in the texture.
    if (target) {
        CmdList_SetRenderTarget(list, &g_sco.texture, 0, 0, 0);
        CmdList_SetDepthTarget(list, nullptr, 0);
        const HostGfxViewport viewport{0, 0, g_sco.texture.width, g_sco.texture.height, 0.0f, 1.0f};
        CmdList_SetViewport(list, &viewport);
        CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0x00000000u, 1);
    }
    if (!IsOutdoor()) {
        VIEW_PLANE planes[6];
        CAMERA_VIEW* view = View_Current();
        if (view != nullptr) View_GetFrustumPlanes(view, planes);
        int32_t first[FLOORSCO_MAX_INSTANCES];
        int32_t write = 0;
        for (int32_t n = 0; n < g_sco.instanceCount; ++n) {
            FLOORSCO_INSTANCE& inst = g_sco.instances[n];
            const CAPSULE_SET& set = g_sco.types[inst.type];
            // Where this caster's spheres begin in the frame buffer. The write position moves on
            // only when the caster is kept, so a culled one's records are overwritten by the next.
            first[n] = write;
            if (!inst.active) continue;
            if (set.sphereCount <= 0 || write + set.sphereCount > g_sco.frameCapacity) {
                inst.active = 0;  // nothing to draw, or no room left this frame
                continue;
            }
            const MATRIX4& root = inst.bones[0];
            // The length of the root matrix's first row is taken as the scale of the whole body
            // and applied to each radius; this assumes the scaling is the same along all axes.
            const float scale = std::sqrt(root.m[0][0] * root.m[0][0] + root.m[0][1] * root.m[0][1] + root.m[0][2] * root.m[0][2]);
            VECTOR4 lo{3.4e38f, 3.4e38f, 3.4e38f, 1.0f}, hi{-3.4e38f, -3.4e38f, -3.4e38f, 1.0f};
            for (int32_t s = 0; s < set.sphereCount; ++s) {
                const CAPSULE_SPHERE& d = set.spheres[s];
                const VECTOR4 a = Transform(d.offsetA, inst.bones[d.boneA]);
                const VECTOR4 b = Transform(d.offsetB, inst.bones[d.boneB]);
                const float t = d.valueB, r = d.valueA * scale;  // stored as (t, radius)
                // The centre lies between the two bone points: t = 0 is at a, 1 at b, and 0.25 a
                // quarter of the way. It follows both bones as the body moves.
                const WORLD_SPHERE w{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), r};
                g_sco.frameBuffer[write + s] = w;
                lo = VECTOR4{std::fmin(lo.x, w.x - r), std::fmin(lo.y, w.y - r), std::fmin(lo.z, w.z - r), 1.0f};
                hi = VECTOR4{std::fmax(hi.x, w.x + r), std::fmax(hi.y, w.y + r), std::fmax(hi.z, w.z + r), 1.0f};
            }
            float rect[4];
            FloorSCO_Footprint(&lo, &hi, rect);
            // Culling uses the shadow's place on the floor and not the body, so a caster out of
            // view still draws when its shadow reaches into the picture. With no view nothing is
            // culled.
            if (view != nullptr && FootprintHidden(rect, planes)) {
                inst.active = 0;
                ++g_sco.stats.culledCasters;
                continue;
            }
            write += set.sphereCount;
            ++g_sco.stats.drawnCasters;
        }
        const int32_t spheresAt = write;
        int32_t sphereCount = 0;
        // Loose spheres go behind the casters and share the remaining room; those that no longer
        // fit are dropped, and sphereCount keeps how many got in.
        for (int32_t s = 0; s < g_sco.sphereCount && write < g_sco.frameCapacity; ++s, ++sphereCount)
            g_sco.frameBuffer[write++] = g_sco.spheres[s];
        // The placed spheres are used again for each light. The capsule and sphere statistics
        // therefore count once per light, while drawnCasters counts a caster once.
        for (const FLOORSCO_LIGHT& l : g_lights) {
            const CAPSULE_LIGHT light{{l.toLight.x, l.toLight.y, l.toLight.z}, l.invCosZenith, l.tanSpread, l.invCosSpread, l.invSinSpread};
            CapsuleShadow_BeginFrame(&light);
            if (target) CapsuleShadow_SetContext(list);
            ++g_sco.stats.lights;
            for (int32_t n = 0; n < g_sco.instanceCount; ++n) {
                const FLOORSCO_INSTANCE& inst = g_sco.instances[n];
                if (!inst.active) continue;
                const CAPSULE_SET& set = g_sco.types[inst.type];
                CapsuleShadow_DrawSet(&set, &g_sco.frameBuffer[first[n]]);
                g_sco.stats.drawnCapsules += set.capsuleCount;
            }
            for (int32_t s = 0; s < sphereCount; ++s) {
                const WORLD_SPHERE a = FloorSCO_LiftedSphere(g_sco.frameBuffer[spheresAt + s]);
                WORLD_SPHERE b = a;
                // A loose sphere is drawn as a capsule 0.1 tall, so that its two ends do not
                // coincide.
                b.y += kSphereLift;
                CapsuleShadow_DrawCapsule(&a, &b);
                ++g_sco.stats.drawnSpheres;
            }
            CapsuleShadow_EndFrame();
        }
    }
    if (target) {
        CmdList_Clear(list, 0, 1.0f, 1, 1, 0, nullptr, 0);
        if (FRAME_SLOT* slot = Gfx_GetCommandLists())
            for (COMMAND_LIST* l = slot->firstList; l != nullptr; l = l->next) CmdList_SetDefaultTargets(l);
    }
    // Both queues start empty each frame, so casters and spheres have to be added again before the
    // next draw. Registrations and shapes stay.
    g_sco.instanceCount = 0;
    g_sco.sphereCount = 0;
}

WORLD_SPHERE FloorSCO_LiftedSphere(WORLD_SPHERE sphere)
{
    // Keeps the centre at least a quarter of the radius above the floor. With a radius of 8 a
    // centre at y = 1 is raised to 2, and one at 5 stays.
    if (sphere.y < sphere.radius / 4.0f) sphere.y = sphere.radius / 4.0f;
    return sphere;
}

int32_t FloorSCO_PrepareMaterial(MATERIAL* material, int32_t force)
{
    if (material == nullptr) return 0;
    const NAME_HASH group = IsOutdoor() ? FLOORSCO_PASS_OUTDOOR : FLOORSCO_PASS_INDOOR;
    // A material without the technique is left untouched unless forced; when forced it keeps its
    // present technique and still gets the texture and parameters.
    if (Material_HasTechnique(material, group)) {
        Material_SelectTechnique(material, group);
    } else if (!force) {
        return 0;
    }
    if (g_sco.textureMade) {
        const NAME_HASH slot = Material_HasTextureSlot(material, FLOORSCO_TEXTURE_SLOT) ? FLOORSCO_TEXTURE_SLOT : FLOORSCO_TEXTURE_SLOT_ALT;
        Material_BindTexture(material, &g_sco.texture, slot);
    }
    const float width = g_sco.textureMade ? static_cast<float>(g_sco.texture.width) : 0.0f;
    const float height = g_sco.textureMade ? static_cast<float>(g_sco.texture.height) : 0.0f;
    // Screen position to shadow-texture coordinates: the texture covers the viewport at half size.
    const float mapping[4] = {width > 0.0f ? 0.5f / width : 0.0f, height > 0.0f ? 0.5f / height : 0.0f, 0.0f, 0.0f};
    for (NAME_HASH p : FLOORSCO_SCREEN_PARAMS) SetParamVector(material, p, mapping);
    if (Material_HasParam(material, FLOORSCO_TUNE_PARAM)) Material_SetFloat3(material, FLOORSCO_TUNE_PARAM, 0.0f, 0.95f, 0.05f);
    const float mask[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    SetParamVector(material, FLOORSCO_MASK_PARAM, mask);
    // The answer tells whether the material has this parameter, not whether it was changed: on 0
    // the technique, texture and other values may already be set.
    if (!Material_HasParam(material, FLOORSCO_RECEIVE_PARAM)) return 0;
    Material_SetFloat(material, FLOORSCO_RECEIVE_PARAM, 0.0f);
    return 1;
}

int32_t FloorSCO_PrepareMaterialIfAble(MATERIAL* material) { return FloorSCO_PrepareMaterial(material, 0); }
