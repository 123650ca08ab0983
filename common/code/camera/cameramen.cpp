/*
 * Builds a set of cameramen in one game-heap block, places, draws and clears them, and also holds
 * helpers for replay cameras and for sets of model instances. The cameraman calls share one
 * record, g_cameramen, which is all zero until Cameramen_Create succeeds, so before that the
 * getters and the draw pass find a count of 0. After creation, Cameraman_Place gives a cameraman
 * his matrix and his hidden flag, and Cameraman_DrawPass reads that flag. The ModelSet routines
 * keep nothing here: the caller's array is the only record of the block to free.
 */
#include "common/code/camera/cameramen.h"

#include <cmath>
#include <cstring>
#include <new>

#include "common/code/camera/replaycamera.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/shell/settings.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

namespace {

constexpr float kNearEyeSquared = 10000.0f;  // 100 cm
// Each cameraman dresses his own materials and stands where his own node matrices put him.
constexpr uint32_t kCopies = INSTANCE_MATERIALS | INSTANCE_BONE_MATRICES;
constexpr int32_t kDrawMode = 2;
constexpr uint32_t kMinimumAlignment = 16;
constexpr float kLowEye = 120.0f;
constexpr int32_t kFreeEyeMode = 7;
constexpr float kCourtHalfWidth = 860.0f;
constexpr float kHallHalfWidth = 2000.0f;
constexpr float kHallHalfLength = 3500.0f;

// The one live set. list points at the start of block, so the two are a single allocation, freed
// once through block.
struct CAMERAMEN {
    CAMERAMAN* list;
    int32_t count;
    uint8_t* block;
    uint32_t drawn;
};

CAMERAMEN g_cameramen{};

void* Query(NAME_HASH name, NAME_HASH type, NAME_HASH package = 0)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

// A texture its handler has not bound (no device to hold it) is left off.
TEXTURE_RECORD* Texture(NAME_HASH name)
{
    // Null covers both a missing texture and an unbound one, and BindTextures passes that null on
    // to the material's slot.
    auto* t = static_cast<TEXTURE_RECORD*>(Query(name, CAMERAMAN_TEXTURE_TYPE));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

// Rounds up by whole division, so a need not be a power of two but must not be 0: AlignUp(100, 16)
// is 115 / 16 = 7, times 16 = 112.
uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// For i from 0 upwards, swap with i + (draw mod (n - i)).
template <typename T> void Shuffle(T* items, int32_t n)
{
    for (int32_t i = 0; i + 1 < n; ++i) {
        // The draw covers only the places from i on, so places already settled stay put. With n =
        // 6, i = 0 picks from 0 to 5 and the last step, i = 4, picks from 4 or 5.
        const int32_t j = i + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n - i));
        const T t = items[i];
        items[i] = items[j];
        items[j] = t;
    }
}

// Dresses one cameraman by the effect hash of each material. It writes into the materials
// themselves, so it relies on the model having its own copies of them (kCopies). It needs
// prototype and appearance set beforehand.
void BindTextures(CAMERAMAN* c)
{
    c->drawMode = kDrawMode;
    MODEL_INSTANCE* m = c->model;
    if (m == nullptr) return;
    const CAMERAMAN_PROTOTYPE& proto = CAMERAMAN_PROTOTYPE_TABLE[c->prototype];
    for (uint32_t i = 0; i < m->materialCount; ++i) {
        MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(m, i));
        if (material == nullptr) continue;
        if (material->effectHash == CAMERAMAN_KIND_APPEARANCE) {
            // The appearance fills slot 0 only; slots 1 to 3 take fixed textures 0 to 2, hence the
            // s - 1 below.
            Material_BindTexture(material, Texture(c->appearance), CAMERAMAN_SLOTS[0]);
            for (int32_t s = 1; s < CAMERAMAN_TEXTURE_SLOTS; ++s)
                Material_BindTexture(material, Texture(CAMERAMAN_FIXED_TEXTURES[s - 1]), CAMERAMAN_SLOTS[s]);
        } else if (material->effectHash == CAMERAMAN_KIND_OWN) {
            for (int32_t s = 0; s < CAMERAMAN_TEXTURE_SLOTS; ++s)
                Material_BindTexture(material, Texture(proto.textures[s]), CAMERAMAN_SLOTS[s]);
        } else {
            material->layerMask = 0;  // any other part of the model is switched off
        }
    }
}

}  // namespace

void Cameramen_Create(int32_t count)
{
    // The old set goes before any check, so a failed or zero-count call still leaves no cameramen.
    Cameramen_Destroy();
    if (count < 1) return;
    MODEL_INSTANCE* models[CAMERAMAN_PROTOTYPES];
    MODEL_INSTANCE* seconds[CAMERAMAN_PROTOTYPES];
    uint32_t largest = 0, alignment = kMinimumAlignment;
    for (int32_t p = 0; p < CAMERAMAN_PROTOTYPES; ++p) {
        models[p] = static_cast<MODEL_INSTANCE*>(Query(CAMERAMAN_PROTOTYPE_TABLE[p].model, CAMERAMAN_MODEL_TYPE));
        seconds[p] = static_cast<MODEL_INSTANCE*>(Query(CAMERAMAN_PROTOTYPE_TABLE[p].second, CAMERAMAN_MODEL_TYPE));
        if (models[p] == nullptr) continue;
        uint32_t size = 0, align = 0;
        if (!Model_GetInstanceSize(models[p], kCopies, &size, &align, nullptr, nullptr)) {
            // A model that cannot be sized is treated like a missing one, and so does not enlarge
            // the stride.
            models[p] = nullptr;
            continue;
        }
        if (size > largest) largest = size;
        if (align > alignment) alignment = align;
    }
    // One block: the records, then each cameraman's model copy at a fixed stride.
    const uint32_t records = AlignUp(static_cast<uint32_t>(sizeof(CAMERAMAN)) * static_cast<uint32_t>(count), alignment);
    // One stride fits the largest prototype at the strictest alignment, so any cameraman can take
    // any prototype and his copy is found from his index alone.
    const uint32_t stride = AlignUp(largest, alignment);
    // The sum is made in 64 bits so that a large count is caught by the limit below instead of
    // wrapping to a small block.
    const uint64_t total = static_cast<uint64_t>(records) + static_cast<uint64_t>(stride) * static_cast<uint64_t>(count);
    if (total > 0x7FFFFFFFu) return;
    uint8_t* block = static_cast<uint8_t*>(
        Main_GetGameHeap()->Alloc(static_cast<uint32_t>(total), alignment, HEAP_MODE_DEFAULT, u"cameramen.cpp", __LINE__));
    if (block == nullptr) return;
    NAME_HASH appearances[CAMERAMAN_APPEARANCES];
    // The shuffle works on a copy because the table itself is constant.
    std::memcpy(appearances, CAMERAMAN_APPEARANCE_TABLE, sizeof appearances);
    int32_t prototypes[CAMERAMAN_PROTOTYPES] = {0, 1, 2, 3, 4, 5};
    Shuffle(appearances, CAMERAMAN_APPEARANCES);
    Shuffle(prototypes, CAMERAMAN_PROTOTYPES);
    CAMERAMAN* list = reinterpret_cast<CAMERAMAN*>(block);
    for (int32_t i = 0; i < count; ++i) {
        CAMERAMAN* c = new (&list[i]) CAMERAMAN{};
        // Going round the shuffled lists keeps the mix even: 20 cameramen use two prototypes four
        // times and the other four three times. As 6 divides 12, cameramen i and i + 12 share both
        // prototype and appearance.
        c->prototype = prototypes[i % CAMERAMAN_PROTOTYPES];
        c->appearance = appearances[i % CAMERAMAN_APPEARANCES];
        c->transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        // This is the shared resource, not a copy, so Cameramen_Destroy does not unbind it.
        c->second = seconds[c->prototype];
        // Without a model the cameraman still exists: he is counted and can be placed, but nothing
        // is drawn for him.
        if (models[c->prototype] != nullptr) {
            c->model = Model_Instantiate(models[c->prototype], kCopies,
                                         block + records + static_cast<uint32_t>(i) * stride, nullptr, nullptr);
        }
        BindTextures(c);
    }
    // The set is published only once every record is filled; each earlier return leaves
    // g_cameramen empty.
    g_cameramen.list = list;
    g_cameramen.count = count;
    g_cameramen.block = block;
}

void Cameramen_Destroy()
{
    if (g_cameramen.block != nullptr) {
        for (int32_t i = 0; i < g_cameramen.count; ++i) {
            // The records and the model copies both live in the block, so unbinding has to come
            // before the free.
            if (g_cameramen.list[i].model != nullptr) Model_Unbind(g_cameramen.list[i].model, nullptr);
        }
        Main_GetGameHeap()->Free(g_cameramen.block, u"cameramen.cpp", __LINE__);
    }
    // Clearing the record makes a repeated call find no block, and it also sets the draw count
    // back to 0.
    g_cameramen = CAMERAMEN{};
}

int32_t Cameramen_GetCount() { return g_cameramen.count; }

const CAMERAMAN* Cameraman_Get(int32_t index)
{
    return index >= 0 && index < g_cameramen.count ? &g_cameramen.list[index] : nullptr;
}

void Cameraman_Place(int32_t index, const MATRIX4* matrix)
{
    if (index < 0 || index >= g_cameramen.count || matrix == nullptr) return;
    CAMERAMAN* c = &g_cameramen.list[index];
    c->transform = *matrix;
    // Row 3 of the matrix is the position. The flag is worked out only here, so a camera that
    // moves later does not change it until the next placement.
    c->hidden = Camera_IsEyeNear(matrix->m[3][0], matrix->m[3][1], matrix->m[3][2], kNearEyeSquared);
    if (c->model == nullptr) return;
    for (uint32_t n = 0; n < c->model->nodeCount; ++n) {
        SCENE_NODE* node = &c->model->nodes[n];
        // Only nodes with a mesh and their own bone matrices are written.
        if (node->mesh == nullptr || node->boneMatrices == nullptr) continue;
        alignas(16) MATRIX4 local = node->local;
        alignas(16) MATRIX4 placed = c->transform;
        alignas(16) MATRIX4 world;
        // The node's local matrix comes first and the cameraman's second, so the node is set
        // within the model and then carried to his place.
        Math_MatMultiply(&world, &local, &placed);
        node->boneMatrices[0] = world;
    }
}

int32_t Cameraman_GetKind(int32_t index)
{
    const CAMERAMAN* c = Cameraman_Get(index);
    return c != nullptr ? CAMERAMAN_PROTOTYPE_TABLE[c->prototype].kind : 0;
}

void Cameraman_DrawPass(int32_t pass)
{
    if (Settings_GetValue(CAMERAMAN_DRAW_SETTING) <= 1) return;
    for (int32_t i = 0; i < g_cameramen.count; ++i) {
        CAMERAMAN* c = &g_cameramen.list[i];
        if (c->hidden) continue;
        // Counts every visible cameraman in every pass, including passes other than 0 and
        // cameramen without a model.
        ++g_cameramen.drawn;
        // The model copies draw in the main pass; the other passes have nothing of theirs.
        if (pass == 0 && c->model != nullptr) Model_Draw(c->model);
    }
}

uint32_t Cameramen_GetDrawCount() { return g_cameramen.drawn; }

void* Cameraman_FindResource(NAME_HASH nameHash) { return Query(nameHash, CAMERAMAN_TEXTURE_TYPE); }

void ReplayCamera_ClampEye(VECTOR4* point)
{
    if (point == nullptr || ReplayCamera_GetEyeMode(0) == kFreeEyeMode) return;
    // An eye at x = 1500 and height 100 is pulled in to 860; at height 120 or more it keeps 1500,
    // as only the hall limit of 2000 applies.
    if (point->y < kLowEye) point->x = Camera_Clamp(point->x, -kCourtHalfWidth, kCourtHalfWidth);
    point->x = Camera_Clamp(point->x, -kHallHalfWidth, kHallHalfWidth);
    point->z = Camera_Clamp(point->z, -kHallHalfLength, kHallHalfLength);
}

void ReplayCamera_Cut(uint32_t camera, uint32_t lensToo, uint32_t notify)
{
    // Only the low byte of each argument counts, here and below, so 0x100 reads as 0. notify has
    // to be exactly 1, while any non-zero lensToo byte will do.
    const int32_t n = static_cast<int32_t>(camera & 0xFFu);
    ReplayCamera_Snap(n);
    if ((lensToo & 0xFFu) != 0) ReplayCamera_SnapLens(n);
    if ((notify & 0xFFu) == 1) CameraGame_ReplayEnded();
}

void ReplayCamera_StartJitter(float seconds, float amount)
{
    if (amount > 0.0f) ReplayCamera_SetAimJitter(0, seconds, amount);
}

int32_t ModelSet_Create(NAME_HASH resource, MODEL_INSTANCE** array, const MODEL_SET_DESC* d)
{
    return ModelSet_CreateInPackage(0, resource, array, d);
}

int32_t ModelSet_CreateInPackage(NAME_HASH package, NAME_HASH resource, MODEL_INSTANCE** array, const MODEL_SET_DESC* d)
{
    if (array == nullptr || d == nullptr || d->count < 1) return 0;
    // Zeroing first means the failure returns below have at most slot 0 to clear.
    std::memset(array, 0, sizeof(MODEL_INSTANCE*) * static_cast<uint32_t>(d->count));
    if (resource == 0) return 1;
    MODEL_INSTANCE* model = static_cast<MODEL_INSTANCE*>(Query(resource, d->type, package));
    if (model == nullptr) return 0;
    const bool allNew = (d->flags & MODEL_SET_ALL_NEW) != 0;
    // When slot 0 holds the resource itself, one instance fewer is made. A count of 1 then needs
    // no block at all and succeeds at once.
    const int32_t made = allNew ? d->count : d->count - 1;
    if (!allNew) array[0] = model;
    if (made == 0) return 1;
    uint32_t size = 0, alignment = 0;
    if (!Model_GetInstanceSize(model, d->copies, &size, &alignment, nullptr, nullptr)) {
        array[0] = nullptr;
        return 0;
    }
    if (alignment < d->alignment) alignment = d->alignment;
    if (alignment < kMinimumAlignment) alignment = kMinimumAlignment;
    const uint32_t stride = AlignUp(size, alignment);
    const uint64_t total = static_cast<uint64_t>(stride) * static_cast<uint64_t>(made);
    // An oversized total takes the same path as a failed allocation. For 4 slots with the resource
    // in slot 0, three instances are made: slot 3 at offset 0, slot 2 at one stride, slot 1 at
    // two.
    uint8_t* block = total > 0x7FFFFFFFu ? nullptr
                                         : static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(
                                               static_cast<uint32_t>(total), alignment, HEAP_MODE_DEFAULT, u"cameramen.cpp", __LINE__));
    if (block == nullptr) {
        array[0] = nullptr;
        return 0;
    }
    // The block's first instance sits in the last slot, so the release finds the block there.
    for (int32_t k = 0; k < made; ++k)
        array[d->count - 1 - k] = Model_Instantiate(model, d->copies, block + static_cast<uint32_t>(k) * stride, nullptr, nullptr);
    // The last slot is the only handle to the block, so if it is null the block is freed now, as
    // ModelSet_Release could not find it.
    if (array[d->count - 1] == nullptr) {
        Main_GetGameHeap()->Free(block, u"cameramen.cpp", __LINE__);
        std::memset(array, 0, sizeof(MODEL_INSTANCE*) * static_cast<uint32_t>(d->count));
        return 0;
    }
    return 1;
}

void ModelSet_Release(MODEL_INSTANCE** array, int32_t count, int32_t keepFirst)
{
    if (array == nullptr || count < 1) return;
    // keepFirst has to match how the array was made: non-zero without MODEL_SET_ALL_NEW, 0 with
    // it.
    const int32_t first = keepFirst ? 1 : 0;
    // With keepFirst and a count of 1 the last slot is the resource itself, which must not be
    // freed; the test leaves it to the clearing below.
    if (count > first && array[count - 1] != nullptr) {
        Gfx_WaitForPusher();
        for (int32_t i = first; i < count; ++i)
            if (array[i] != nullptr) Model_Unbind(array[i], nullptr);
        // The last slot's instance begins the block, so its address frees all the instances at
        // once, after every one has been unbound.
        Main_GetGameHeap()->Free(array[count - 1], u"cameramen.cpp", __LINE__);
    }
    std::memset(array, 0, sizeof(MODEL_INSTANCE*) * static_cast<uint32_t>(count));
}

MATRIX4* Matrix_SetUnitScale(MATRIX4* m)
{
    float scale[3];
    for (int32_t r = 0; r < 3; ++r) {
        const float length = std::sqrt(m->m[r][0] * m->m[r][0] + m->m[r][1] * m->m[r][1] + m->m[r][2] * m->m[r][2]);
        // A zero row gets factor 1, which avoids a division by zero. A row (0, 3, 4) has length 5
        // and factor 0.2, giving (0, 0.6, 0.8).
        scale[r] = length > 0.0f ? 1.0f / length : 1.0f;
    }
    return Math_ScaleMatrixRows(m, scale[0], scale[1], scale[2]);
}
