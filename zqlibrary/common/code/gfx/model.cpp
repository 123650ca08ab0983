// Model instances: checking and binding stored scenes, instances, time, lookups and drawing.
#include "gfx/model.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "core/lib.h"
#include "core/wstr.h"
#include "host/os/os.h"
#include "gfx/animchannel.h"
#include "gfx/mesh_local.h"
#include "gfx/device.h"
#include "gfx/dqpalette.h"
#include "gfx/legacymaterial.h"
#include "gfx/material.h"
#include "gfx/material_local.h"
#include "gfx/font2.h"
#include "gfx/matcontroller.h"
#include "gfx/rigdriver.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/storedcheck.h"
#include "gfx/textfield.h"
#include "gfx/texture.h"
#include "gfx/view.h"

namespace {

// Calls into the effect, material, text, controller and movie code. An entry left null is skipped
// wherever it would be used, so a scene can be bound without that subsystem.
MODEL_SUBSYSTEM_HOOKS g_hooks{};
// Kept apart from g_hooks so that Model_InstallSubsystemHooks can put the movie entries back when
// it replaces the whole set; the movie check is also reached through here.
MODEL_MOVIE_HOOKS g_movieHooks{};

// Time words a float query may name.
constexpr uint32_t KIND_FLOAT = 0xC9A55E95u, KIND_VECTOR4 = 0x0F14FD0Cu, KIND_MATRIX = 0xF83341CFu,
                   KIND_COLOR = 0x665648E9u;
// Shared by Model_FindByHash and the resolver in Model_ApplyTextureOverrides, which answers this
// kind alone.
constexpr uint32_t KIND_TEXTURE = 0x601CC54Au;

}  // namespace

namespace {

// What the rig-driver tables bind to.
void* Rig_BoneMatrix(MODEL_INSTANCE* m, uint32_t nodeIndex, NAME_HASH bone)
{
    // The address returned lies in the node's own matrix array, not in the mesh, so an instance
    // with copied bone matrices is driven separately from its source. Null when the node, its
    // mesh, the array or the bone is absent.
    SCENE_NODE* n = Model_GetNodeAt(m, nodeIndex);
    if (n == nullptr || n->mesh == nullptr || n->boneMatrices == nullptr) return nullptr;
    int32_t i = Skeleton_GetBoneIndexByHash(n->mesh, bone);
    return i < 0 ? nullptr : &n->boneMatrices[i];
}
void* Rig_MorphWeight(MODEL_INSTANCE* m, uint32_t nodeIndex, NAME_HASH target)
{
    SCENE_NODE* n = Model_GetNodeAt(m, nodeIndex);
    if (n == nullptr || n->mesh == nullptr || n->morphWeights == nullptr) return nullptr;
    // Morph targets are matched by hashing their names on each call; the first match wins. Mesh
    // target k and node weight k belong together, so the index found in one is used in the other.
    for (uint32_t k = 0; k < n->mesh->morphTargetCount; ++k)
        if (n->mesh->morphTargets[k].name && Hash_Wide(n->mesh->morphTargets[k].name) == target)
            return &n->morphWeights[k];
    return nullptr;
}
// A material parameter fed from a data word of the table. Only a bound material takes it, and
// only when the words the parameter reads at every draw all lie inside the table's data block.
void Rig_MaterialParam(MODEL_INSTANCE* m, uint32_t materialIndex, NAME_HASH param, float* source, uint32_t words)
{
    if (m->materials == nullptr) return;  // legacy materials have no parameters
    MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(m, materialIndex));
    // A material still flagged as stored holds offsets where addresses are expected, so its effect
    // and data must not be followed.
    if (material == nullptr || (material->flags & MATFLAG_STORED) || material->effect == nullptr ||
        material->data == nullptr)
        return;
    MATERIAL_PARAM_HANDLE h = Material_FindParam(material, param);
    if (h.record == nullptr) return;
    // words is the number of 4-byte words available at source. A vector4 parameter needs 16 bytes,
    // so it is refused when three words (12 bytes) are left.
    if (Param_SourceBytes(static_cast<const EFFECT_PARAM*>(h.record)) > 4u * words) {
        Os_DebugOutput("rig driver: a material parameter reads past the table's data block; left unconnected\n");
        return;
    }
    MaterialParam_SetSource(h, source);
}
void Model_InstallRigOps()
{
    // Static because its address is handed to the rig-driver code and has to stay valid after this
    // function returns.
    static const RIG_DRIVER_MODEL_OPS ops = {
        [](MODEL_INSTANCE* m) { return reinterpret_cast<RIG_DRIVER_TABLE*>(m->rigDrivers); },
        Rig_BoneMatrix,
        Rig_MorphWeight,
        Rig_MaterialParam,
    };
    RigDriver_SetModelOps(&ops);
}

}  // namespace

namespace {

// Controllers and movies are present only with their flag and a positive count.
uint32_t ControllerCount(const MODEL_INSTANCE* m)
{
    // The count is read as signed: 0xFFFFFFFF is -1 and gives none. Checking, binding and
    // unbinding all go through this test, so they agree on whether the controllers field is a
    // reference to be followed.
    return (m->flags & MODEL_HAS_CONTROLLERS) && int32_t(m->controllerCount) > 0 ? m->controllerCount : 0;
}
uint32_t MovieCount(const MODEL_INSTANCE* m)
{
    // Same rule as for controllers; the movies field is resolved and restored only when this is
    // above 0.
    return (m->flags & MODEL_HAS_MOVIES) && int32_t(m->movieCount) > 0 ? m->movieCount : 0;
}

}  // namespace

// Copies the caller's table, so it need not outlive the call; null clears the hooks. The movie
// entries are replaced along with the rest.
void Model_SetSubsystemHooks(const MODEL_SUBSYSTEM_HOOKS* hooks) { g_hooks = hooks ? *hooks : MODEL_SUBSYSTEM_HOOKS{}; }

void Model_SetMovieHooks(const MODEL_MOVIE_HOOKS* hooks)
{
    g_movieHooks = hooks ? *hooks : MODEL_MOVIE_HOOKS{};
    // The two sets are kept in step here, so movie hooks may be set before or after the subsystem
    // hooks are installed.
    g_hooks.bindMovie = g_movieHooks.bind;
    g_hooks.unbindMovie = g_movieHooks.unbind;
}

// Wraps the typed functions of the other modules in the untyped signatures of the hook table. The
// captureless lambdas convert to plain function pointers, and the unused second arguments are
// dropped.
void Model_InstallSubsystemHooks()
{
    MODEL_SUBSYSTEM_HOOKS hooks{};
    hooks.bindEffect = [](void* effect, void*) { Effect_Bind(static_cast<EFFECT*>(effect)); };
    hooks.unbindEffect = [](void* effect, void*) { Effect_Unbind(static_cast<EFFECT*>(effect)); };
    hooks.bindMaterial = [](void* material) { Material_Bind(static_cast<MATERIAL*>(material)); };
    hooks.unbindMaterial = [](void* material) {
        // A scene material not in stored form was left as it is by binding (it keeps no stored
        // flags); unbinding it would turn it into stored form, and the block would not come back.
        MATERIAL* x = static_cast<MATERIAL*>(material);
        if (!(x->flags & MATFLAG_STORED) && x->reserved == 0) return;
        Material_Unbind(x);
    };
    hooks.resolveMaterial = [](void* material, MODEL_RESOLVER resolver, void* user) {
        Material_Resolve(static_cast<MATERIAL*>(material), resolver, user);
    };
    hooks.bindTextField = [](void* field, MODEL_INSTANCE*) {
        TEXT_FIELD* f = static_cast<TEXT_FIELD*>(field);
        TextField_Bind(f);
        // Comes after TextField_Bind, because the name is read here through an ordinary pointer. A
        // hash already stored is kept; 0 means it still has to be worked out.
        if (f->nameHash == 0 && f->name != nullptr) f->nameHash = Hash_Wide(f->name);
    };
    hooks.unbindTextField = [](void* field) {
        TextField_Unbind(static_cast<TEXT_FIELD*>(field));
    };
    hooks.bindController = [](void* controller, MODEL_INSTANCE* model) {
        MaterialController_Bind(static_cast<MATERIAL_CONTROLLER*>(controller), model);
    };
    hooks.attachController = [](MODEL_INSTANCE* model, void* controller) {
        MaterialController_Attach(model, static_cast<MATERIAL_CONTROLLER*>(controller));
    };
    hooks.unbindController = [](void* controller) {
        MaterialController_Detach(static_cast<MATERIAL_CONTROLLER*>(controller));
    };
    // Taken from the separately kept movie hooks; otherwise the fresh table would drop a movie
    // player installed earlier.
    hooks.bindMovie = g_movieHooks.bind;
    hooks.unbindMovie = g_movieHooks.unbind;
    Model_SetSubsystemHooks(&hooks);
}

// =============================================================================================
// Checks of the stored form

namespace {

// State carried through the whole check of one stored scene: the two memory ranges, where the
// reason goes, and two maps of bytes. The stored records are read but not changed, so a refused
// scene is left as it was.
struct SCENE_CHECK {
    // begin is the first byte and end the one past the last; the ranges are half open.
    uintptr_t begin, end;    // the scene
    uintptr_t gBegin, gEnd;  // the graphics block
    char* error;
    uint32_t errorSize;
    STORED_CLAIMS* claims;  // the bytes of the records that binding or evaluation writes
    STORED_CLAIMS* places;  // the bytes a channel may drive: values, never counts or references

    // Writes the reason and returns false, so a check can end with "return c.Fail(...)"; in
    // functions returning int32_t that becomes 0. The default index means that no entry is named.
    // With an index the text reads, for example, "scene refused: a blend has no pairs (entry 3)".
    bool Fail(const char* what, uint32_t index = 0xFFFFFFFFu)
    {
        if (error != nullptr && errorSize != 0) {
            if (index == 0xFFFFFFFFu)
                std::snprintf(error, errorSize, "scene refused: %s", what);
            else
                std::snprintf(error, errorSize, "scene refused: %s (entry %u)", what, index);
        }
        return false;
    }
    // A record refused by its own module's check, with that check's reason.
    bool FailWith(const char* record, uint32_t index, const char* why)
    {
        if (error != nullptr && errorSize != 0)
            std::snprintf(error, errorSize, "scene refused: %s %u: %s", record, index, why ? why : "refused");
        return false;
    }
    // A reference that is 0 or names one record of an array.
    bool OneOf(const void* field, uintptr_t array, uint32_t count, uint32_t size) const
    {
        // The distance from the array's start must be a whole number of records. With an array at
        // 1000 holding three records of 100 bytes, 1100 passes, while 1150 (inside a record) and
        // 1300 (past the last) fail. The product is 64-bit so that a large count cannot wrap.
        uintptr_t t = Ref_Target(field);
        return t == 0 || (array != 0 && t >= array && t < array + uint64_t(count) * size && (t - array) % size == 0);
    }
    // Compares the length with what is left instead of adding it to the address, which could
    // overflow. In a scene from 1000 to 1100, 10 bytes at 1090 pass and 11 do not; zero bytes at
    // the very end pass.
    bool Inside(uintptr_t a, uint64_t bytes) const { return a >= begin && a <= end && bytes <= end - a; }
    // Records that binding resolves, or evaluation writes, in place are each their own: one on
    // another would be resolved twice or overwritten by it.
    bool Own(uintptr_t a, uint64_t bytes, const char* what, uint32_t index = 0xFFFFFFFFu)
    {
        // Taking fails when part of the range is already claimed. The claim is made along the way,
        // so calling this twice for the same record refuses the scene.
        return StoredClaims_Take(claims, a, bytes) ? true : Fail(what, index);
    }
    // Bytes a channel may write at every step (what resolving a channel by name can give).
    void Place(uintptr_t a, uint64_t bytes) { StoredClaims_Mark(places, a, bytes); }
    bool InsideGraphics(uint64_t offset, uint64_t bytes) const
    {
        // Graphics data is named by offset from the block's start, not by a self-relative
        // reference. Without a graphics block even an empty range is refused. The length is
        // compared with the remainder, so the sum cannot overflow.
        return gBegin != 0 && offset <= gEnd - gBegin && bytes <= gEnd - gBegin - offset;
    }
    // A reference to `count` records of `size` bytes (none when the reference is 0 and count is 0).
    bool Array(const void* field, uint64_t count, uint64_t size, const char* what, uintptr_t* out = nullptr,
               uint32_t index = 0xFFFFFFFFu, uint32_t alignment = 0)
    {
        // The field is tested before it is read, since it may itself lie in a record not yet known
        // to be inside the scene.
        if (!Inside(reinterpret_cast<uintptr_t>(field), 4)) return Fail(what, index);
        uintptr_t t = Ref_Target(field);
        // Handed out before the remaining tests, so the caller gets 0 for an absent array and must
        // look at the result before using it.
        if (out) *out = t;
        if (t == 0) return count == 0 ? true : Fail(what, index);
        // Records are read as structs: their start keeps the alignment their size allows.
        const uint64_t align = alignment ? alignment : size % 4 == 0 ? 4 : size % 2 == 0 ? 2 : 1;
        // The start has to be aligned as the record size suggests, unless the caller names an
        // alignment: 12-byte records need a multiple of 4, 6-byte ones a multiple of 2, and plain
        // bytes may start anywhere.
        return Inside(t, count * size) && t % align == 0 ? true : Fail(what, index);
    }
    // A reference to a zero-terminated wide text (or none).
    bool Text(const void* field, const char* what, uint32_t index = 0xFFFFFFFFu)
    {
        uintptr_t t = Ref_Target(field);
        if (t == 0) return true;
        if (t % 2 != 0) return Fail(what, index);  // read as 16-bit characters
        // Walks one character at a time and tests before reading, so a text without a terminator
        // is refused at the scene's end instead of being read past it.
        for (uintptr_t p = t; Inside(p, 2); p += 2)
            if (*reinterpret_cast<const char16_t*>(p) == 0) return true;
        return Fail(what, index);
    }
    bool Props(const void* field, const char* what, uint32_t index = 0xFFFFFFFFu)
    {
        uintptr_t t = Ref_Target(field);
        if (t == 0) return true;
        // The 16-byte header must lie inside before its count can be read; the entries, 32 bytes
        // each, are tested after that.
        if (!Inside(t, 16) || t % 4 != 0) return Fail(what, index);
        const PROPERTY_TABLE* table = reinterpret_cast<const PROPERTY_TABLE*>(t);
        if (!Inside(t + 16, uint64_t(table->count) * 32)) return Fail(what, index);
        if (!Own(t, 16 + uint64_t(table->count) * 32, "a property table lies on another record", index)) return false;
        for (uint32_t i = 0; i < table->count; ++i) {
            const PROPERTY_ENTRY* e = &table->entries[i];
            // A string entry's value is a reference to its text, so the text is checked and the
            // value is not offered to channels. Other values are plain data, and a channel may
            // drive them.
            if (e->type == PROPERTY_TYPE_STRING && !Text(e->value, "a property's text lies outside the scene", i))
                return false;
            if (e->type != PROPERTY_TYPE_STRING) Place(reinterpret_cast<uintptr_t>(e->value), sizeof e->value);
        }
        return true;
    }
};

// Reads the text where it will be once bound, leaving the field in stored form; null for none.
const char16_t* Stored_Text(const void* field) { return reinterpret_cast<const char16_t*>(Ref_Target(field)); }

// The mesh a stored node will bind to (null when none); meshes are still in stored form.
const SKELETON* Stored_NodeMesh(const SCENE_NODE* node, const SKELETON* meshes, uint32_t meshCount)
{
    // A mesh name takes precedence over the stored reference: when the name matches no mesh the
    // result is null, even if the reference names one. The first mesh of that name wins.
    const char16_t* name = Stored_Text(&node->meshName);
    if (name == nullptr) return reinterpret_cast<const SKELETON*>(Ref_Target(&node->mesh));
    for (uint32_t i = 0; i < meshCount; ++i) {
        const char16_t* m = Stored_Text(&meshes[i].name);
        if (m != nullptr && Str_Equal(m, name)) return &meshes[i];
    }
    return nullptr;
}

uint32_t Decl_TypeBytes(uint32_t type)
{
    static const uint8_t bytes[18] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};
    // A type past the table's end gets 0xFFFF, which makes the element test in Check_Mesh fail for
    // a smaller stride. Type 17 takes no bytes.
    return type < 18 ? bytes[type] : 0xFFFF;
}

// The words of a mesh, its streams and indices that only binding and drawing set: clear in the
// stored form (unbinding clears them), or they would be taken as device objects, owned copies,
// adaptation records and list links.
bool Mesh_RunTimeClear(const SKELETON* s)
{
    static const uint8_t zero[sizeof(DEVICE_OBJECT_SLOT)] = {};
    return s->frameTag == 0 && s->morphMethod == 0 && s->next == nullptr && s->previous == nullptr &&
           s->spare6[0] == 0 && s->spare6[1] == 0 && s->declaration.object == nullptr &&
           std::memcmp(&s->indices.slot, zero, sizeof zero) == 0 &&
           (s->indices.flags & (INDEX_DATA_COPY | INDEX_SHARED)) == 0;
}
bool Stream_RunTimeClear(const STREAM& x)
{
    // The device slot is compared as raw bytes with a zero block of the same size, so a field
    // added to it is covered without a change here.
    static const uint8_t zero[sizeof(DEVICE_OBJECT_SLOT)] = {};
    return std::memcmp(&x.slot, zero, sizeof zero) == 0 && x.rest[0] == 0 && x.rest[1] == 0 &&
           (x.flags & (STREAM_DATA_COPY | STREAM_SHARED)) == 0;
}

// Checks one stored mesh from its bones to its morph runs and stops at the first problem. Counts
// and ranges proved early are relied on later: the stream count by the elements, the smallest
// vertex count by the subsets and morph runs, and the first stride by the runs. The order of the
// sections therefore matters.
bool Check_Mesh(SCENE_CHECK& c, const SKELETON* s, uint32_t index, uint32_t materialCount)
{
    uintptr_t t;
    if (!Mesh_RunTimeClear(s)) return c.Fail("a mesh's run-time words are not clear", index);
    if (!c.Text(&s->name, "a mesh name lies outside the scene", index)) return false;
    if (!c.Array(&s->bones, s->boneCount, sizeof(BONE), "a mesh's bones lie outside the scene", &t, index))
        return false;
    if (!c.Own(t, uint64_t(s->boneCount) * sizeof(BONE), "a mesh's bones lie on another record", index)) return false;
    const BONE* bones = reinterpret_cast<const BONE*>(t);
    for (uint32_t i = 0; i < s->boneCount; ++i) {
        if (!c.Text(&bones[i].name, "a bone name lies outside the scene", i)) return false;
        // Parents come first, so a single pass in index order finds a parent's result ready. Bone
        // 3 may name -1 (no parent), 0, 1 or 2.
        if (bones[i].parent >= static_cast<int32_t>(i) || bones[i].parent < -1)
            return c.Fail("a bone's parent does not come before it", i);
    }
    if (!c.Array(&s->blends, s->blendCount, sizeof(MESH_BLEND), "a mesh's blends lie outside the scene", &t, index))
        return false;
    if (!c.Own(t, uint64_t(s->blendCount) * sizeof(MESH_BLEND), "a mesh's blends lie on another record", index))
        return false;
    const MESH_BLEND* blends = reinterpret_cast<const MESH_BLEND*>(t);
    for (uint32_t i = 0; i < s->blendCount; ++i) {
        uintptr_t p;
        if (blends[i].pairCount == 0) return c.Fail("a blend has no pairs", i);
        if (!c.Array(&blends[i].pairs, blends[i].pairCount, sizeof(BLEND_PAIR), "a blend's pairs lie outside the scene",
                     &p, i))
            return false;
        // Blend pairs index the mesh's bones, so an index equal to boneCount is already one too
        // far.
        for (uint32_t k = 0; k < blends[i].pairCount; ++k)
            if (reinterpret_cast<const BLEND_PAIR*>(p)[k].bone >= s->boneCount)
                return c.Fail("a blend names a bone the mesh does not have", i);
    }
    if (!c.Array(&s->extra, s->extraCount, 8, "a mesh's extra records lie outside the scene", nullptr, index))
        return false;
    // Vertex streams.
    if (s->groupCount == 0 && s->subsetCount != 0) return c.Fail("a mesh with subsets has no vertex streams", index);
    if (!c.Array(&s->groups, s->groupCount, sizeof(STREAM_GROUP), "a mesh's stream groups lie outside the scene", &t,
                 index))
        return false;
    if (!c.Own(t, uint64_t(s->groupCount) * sizeof(STREAM_GROUP), "a mesh's stream groups lie on another record",
               index))
        return false;
    const STREAM_GROUP* groups = reinterpret_cast<const STREAM_GROUP*>(t);
    // vertices starts at the largest value and falls to the smallest count found; it is set to 0
    // after the loop when no stream lowered it.
    uint32_t vertices = 0xFFFFFFFFu, stride0 = 0, streamCount = 0;
    for (uint32_t g = 0; g < s->groupCount; ++g) {
        uintptr_t st;
        uint32_t n = groups[g].set.countWord & 0xFFFF;
        // Group 0 fixes the number of streams, and the other groups must match it, because the
        // vertex elements name stream numbers that have to exist in whichever group is drawn.
        if (g == 0) streamCount = n;
        if (n != streamCount) return c.Fail("stream groups differ in their stream counts", g);
        uintptr_t w;
        // Each group carries its own array of morph weights, one float per morph target, and no
        // two groups may share one.
        if (!c.Array(&groups[g].weights, s->morphTargetCount, 4, "a group's morph weights lie outside the scene", &w,
                     g) ||
            !c.Own(w, uint64_t(s->morphTargetCount) * 4, "a group's morph weights lie on another record", g))
            return false;
        if (!c.Array(&groups[g].set.streams, n, sizeof(STREAM), "a group's streams lie outside the scene", &st, g,
                     alignof(STREAM)) ||
            !c.Own(st, uint64_t(n) * sizeof(STREAM), "a group's streams lie on another record", g))
            return false;
        const STREAM* streams = reinterpret_cast<const STREAM*>(st);
        for (uint32_t k = 0; k < n; ++k) {
            const STREAM& x = streams[k];
            if (!Stream_RunTimeClear(x)) return c.Fail("a stream's run-time words are not clear", k);
            // The zero test comes first, as the remainder and the divisions below would otherwise
            // divide by zero.
            if (x.stride == 0 || x.byteSize % x.stride != 0) return c.Fail("a stream's stride does not divide its size", k);
            // The flag decides how data is read: as an offset into the graphics block or as a
            // self-relative reference into the scene. The alignment test further down makes the
            // same distinction.
            if (x.flags & STREAM_DATA_IN_MODEL) {
                if (!c.InsideGraphics(reinterpret_cast<uintptr_t>(x.data), x.byteSize))
                    return c.Fail("a stream's data lies outside the graphics block", k);
            } else if (!c.Array(&x.data, x.byteSize, 1, "a stream's data lies outside the scene", nullptr, k)) {
                return false;
            }
            // Vertices are read as words: data of a word-sized stride starts on a word.
            const uintptr_t at = (x.flags & STREAM_DATA_IN_MODEL) ? c.gBegin + reinterpret_cast<uintptr_t>(x.data)
                                                                   : Ref_Target(&x.data);
            if (x.stride % 4 == 0 && at % 4 != 0) return c.Fail("a stream's data is misaligned", k);
            // Keeps the smallest count over the streams of all groups: with 100 and 80 vertices,
            // subsets may reach vertex 79. Streams whose instanceStep is 0x40000000 or more do not
            // limit it.
            if (x.instanceStep < 0x40000000u && x.byteSize / x.stride < vertices) vertices = x.byteSize / x.stride;
            if (g == 0 && k == 0) stride0 = x.stride;
        }
    }
    if (vertices == 0xFFFFFFFFu) vertices = 0;
    // Declaration.
    if (!c.Array(&s->declaration.elements, s->declaration.count, sizeof(VERTEX_ELEMENT),
                 "a mesh's vertex elements lie outside the scene", &t, index))
        return false;
    // Adapting the vertex format to the device rewrites the elements.
    if (!c.Own(t, uint64_t(s->declaration.count) * sizeof(VERTEX_ELEMENT), "a mesh's vertex elements lie on another record",
               index))
        return false;
    const VERTEX_ELEMENT* elements = reinterpret_cast<const VERTEX_ELEMENT*>(t);
    for (uint32_t i = 0; i < s->declaration.count; ++i) {
        const VERTEX_ELEMENT* e = &elements[i];
        // This also covers a mesh without stream groups: its stream count is 0, so an element is
        // refused here before groups[0] is read.
        if (Element_Stream(e) >= streamCount) return c.Fail("a vertex element names a stream the mesh does not have", i);
        uintptr_t st = Ref_Target(&groups[0].set.streams);
        uint32_t stride = reinterpret_cast<const STREAM*>(st)[Element_Stream(e)].stride;
        // The element's last byte must lie inside one vertex: 12 bytes at offset 24 need a stride
        // of at least 36.
        if (Element_Offset(e) + Decl_TypeBytes(Element_Type(e)) > stride)
            return c.Fail("a vertex element lies outside its vertex", i);
    }
    // Indices.
    uint32_t indexCount = s->indices.count;
    const uint8_t* indexData = nullptr;
    // The index size in bits is kept in the flags, in the six bits from bit 16.
    uint32_t bits = (s->indices.flags >> 16) & 0x3F;
    if (indexCount != 0) {
        if (bits != 16 && bits != 32) return c.Fail("a mesh's index size is neither 16 nor 32 bits", index);
        // 64-bit arithmetic, since a large 32-bit count times four would wrap and pass as a small
        // size.
        uint64_t bytes = uint64_t(indexCount) * (bits / 8);
        if (s->indices.flags & INDEX_DATA_IN_MODEL) {
            uintptr_t off = reinterpret_cast<uintptr_t>(s->indices.data);
            if (!c.InsideGraphics(off, bytes)) return c.Fail("a mesh's index data lies outside the graphics block", index);
            indexData = reinterpret_cast<const uint8_t*>(c.gBegin + off);
        } else {
            if (!c.Array(&s->indices.data, bytes, 1, "a mesh's index data lies outside the scene", &t, index))
                return false;
            indexData = reinterpret_cast<const uint8_t*>(t);
        }
        // Indices are read below as 16- or 32-bit words, so their start has to be a multiple of 2
        // or 4 bytes.
        if (reinterpret_cast<uintptr_t>(indexData) % (bits / 8) != 0) return c.Fail("a mesh's index data is misaligned", index);
    } else if ((s->indices.flags & INDEX_DATA_IN_MODEL) && s->indices.data != nullptr &&
               !c.InsideGraphics(reinterpret_cast<uintptr_t>(s->indices.data), 0)) {
        // Binding turns the offset into an address even with no indices to read.
        return c.Fail("a mesh's index data lies outside the graphics block", index);
    }
    // Subsets.
    if (!c.Array(&s->subsets, s->subsetCount, sizeof(MESH_SUBSET), "a mesh's subsets lie outside the scene", &t, index))
        return false;
    if (!c.Own(t, uint64_t(s->subsetCount) * sizeof(MESH_SUBSET), "a mesh's subsets lie on another record", index))
        return false;
    const MESH_SUBSET* subsets = reinterpret_cast<const MESH_SUBSET*>(t);
    for (uint32_t i = 0; i < s->subsetCount; ++i) {
        const DRAW_RECORD& d = subsets[i].draw;
        uint32_t material = subsets[i].material;
        // Until materialIndexMoved is set, the material number may still be in the older field. It
        // is used when that field is not 0 and the newer one is.
        if (s->materialIndexMoved == 0 && subsets[i].olderMaterial != 0 && material == 0) material = subsets[i].olderMaterial;
        // A scene without materials accepts any number here, because there is no table to index.
        if (materialCount != 0 && material >= materialCount)
            return c.Fail("a subset names a material the model does not have", i);
        // The bone remap is read on the GPU thread: its header and its entries must lie in the scene.
        if (uintptr_t remap = Ref_Target(&d.boneRemap)) {
            if (!c.Inside(remap, 4) || remap % 2 != 0) return c.Fail("a subset's bone remap lies outside the scene", i);
            const uint16_t* header = reinterpret_cast<const uint16_t*>(remap);
            // The first bone is in the upper 15 bits of the first halfword, and the end is the
            // second halfword. With header[0] = 7 and header[1] = 10, first is 3 and seven
            // entries, 14 bytes, follow the 4-byte header.
            uint32_t first = (header[0] >> 1) & 0x7FFF, end = header[1];
            if (end > first && !c.Inside(remap + 4, uint64_t(end - first) * 2))
                return c.Fail("a subset's bone remap lies outside the scene", i);
        }
        if (d.type < 4 || d.type > 6) continue;  // only triangles are walked
        // Type 4 uses three vertices a triangle, types 5 and 6 share vertices and use two more
        // than the triangle count: ten triangles read 30 or 12.
        uint64_t used = d.type == 4 ? uint64_t(d.primitiveCount) * 3 : uint64_t(d.primitiveCount) + 2;
        if (d.primitiveCount == 0) continue;
        if (indexCount != 0) {
            if (uint64_t(d.startIndex) + used > indexCount) return c.Fail("a subset draws past the mesh's indices", i);
            for (uint64_t k = d.startIndex; k < d.startIndex + used; ++k) {
                uint32_t v = bits == 32 ? reinterpret_cast<const uint32_t*>(indexData)[k]
                                        : reinterpret_cast<const uint16_t*>(indexData)[k];
                // The base may be negative, so the sum is taken in signed 64 bits. With base -3,
                // index 5 reads vertex 2, and index 2 would read -1 and is refused.
                if (int64_t(v) + d.baseVertexIndex < 0 || int64_t(v) + d.baseVertexIndex >= int64_t(vertices))
                    return c.Fail("a subset's index names a vertex the mesh does not have", i);
            }
        } else if (int64_t(d.startIndex) + d.baseVertexIndex < 0 ||
                   int64_t(d.startIndex) + d.baseVertexIndex + int64_t(used) > int64_t(vertices)) {
            return c.Fail("a subset draws past the mesh's vertices", i);
        }
    }
    // Morph targets.
    if (!c.Array(&s->morphTargets, s->morphTargetCount, sizeof(MORPH_TARGET),
                 "a mesh's morph targets lie outside the scene", &t, index))
        return false;
    if (!c.Own(t, uint64_t(s->morphTargetCount) * sizeof(MORPH_TARGET), "a mesh's morph targets lie on another record",
               index))
        return false;
    const MORPH_TARGET* targets = reinterpret_cast<const MORPH_TARGET*>(t);
    for (uint32_t i = 0; i < s->morphTargetCount; ++i) {
        if (!c.Text(&targets[i].name, "a morph target's name lies outside the scene", i)) return false;
        uintptr_t p = Ref_Target(&targets[i].runs);
        // Runs hold vertices laid out with the stride of group 0's first stream; with that stride
        // at 0 their size could not be worked out.
        if (targets[i].runCount != 0 && (p == 0 || stride0 == 0)) return c.Fail("a morph target has no runs", i);
        for (uint32_t r = 0; r < targets[i].runCount; ++r) {
            // Runs are packed one behind another without a table of offsets, so each has to be
            // checked before the next can be found. With a stride of 32, a run of 10 vertices
            // takes 4 + 320 bytes and the next starts 324 bytes on.
            if (!c.Inside(p, 4) || p % alignof(MORPH_RUN) != 0) return c.Fail("a morph run lies outside the scene", i);
            const MORPH_RUN* run = reinterpret_cast<const MORPH_RUN*>(p);
            // firstVertex and vertexCount are widened before adding, so the sum cannot wrap: in a
            // mesh of 100 vertices a run of 10 may start at 90 at the latest.
            if (uint32_t(run->firstVertex) + run->vertexCount > vertices)
                return c.Fail("a morph run names vertices the mesh does not have", i);
            p += 4;
            if (!c.Inside(p, uint64_t(run->vertexCount) * stride0)) return c.Fail("a morph run lies outside the scene", i);
            p += uint64_t(run->vertexCount) * stride0;
        }
    }
    return true;
}

// A channel with a private target (flags above 0x77FFFFFF) gets a slot of its own in an
// instance, sized by the flags' top byte; evaluation writes by the channel's kind (a matrix kind
// 64 bytes whatever the top byte says), so the slot holds both. The stored value it starts from
// must hold as much.
uint32_t Channel_PrivateSlotBytes(const SCENE_ANIM_CHANNEL* ch)
{
    const uint32_t top = ch->flags >> 24;
    // The size by the flags' top byte: 64, 16 or 4 bytes.
    const uint32_t named = top == 0x79 || top == 0x7A ? 64 : top == 0x7C ? 16 : 4;
    // Rounded up to whole words, then the larger size is returned. A channel with top byte 0x78 is
    // named as 4 bytes; if evaluation writes 64, the slot gets 64.
    const uint32_t writes = (AnimChannel_WriteBytes(ch) + 3u) & ~3u;
    return writes > named ? writes : named;
}

bool Check_Channel(SCENE_CHECK& c, const SCENE_ANIM_CHANNEL* ch, uint32_t i)
{
    // The size of the packed track data comes from the channel's flags. It is checked and claimed
    // as one piece, after which the loop steps through it without testing each step again.
    uintptr_t t = 0;
    if (!c.Array(&ch->tracks, AnimChannel_TrackBytes(ch), 1, "a channel's tracks lie outside the scene", &t, i))
        return false;
    if (t % 4 != 0) return c.Fail("a channel's tracks are misaligned", i);
    if (!c.Own(t, AnimChannel_TrackBytes(ch), "a channel's tracks lie on another record", i)) return false;
    uint32_t present = ch->flags & CHANNEL_PRESENT_MASK;
    uint32_t constant = (ch->flags >> CHANNEL_CONSTANT_SHIFT) & CHANNEL_PRESENT_MASK;
    // Twelve components are possible, and those present follow one another in bit order: a
    // constant takes one float, an animated one an ANIM_TRACK. With bits 0 to 2 present and bit 1
    // constant, the data is track, float, track.
    for (uint32_t k = 0; k < 12; ++k) {
        if (!(present & (1u << k))) continue;
        if (constant & (1u << k)) {
            t += 4;
            continue;
        }
        const ANIM_TRACK* track = reinterpret_cast<const ANIM_TRACK*>(t);
        if (track->segmentCount == 0) return c.Fail("a channel's track has no segments", i);
        uintptr_t times;
        // n segments have n + 1 key times, since neighbours share a boundary, and four
        // coefficients each: three segments need 4 times and 12 coefficients.
        if (!c.Array(&track->times, uint64_t(track->segmentCount) + 1, 4, "a track's key times lie outside the scene",
                     &times, i) ||
            !c.Array(&track->coefficients, uint64_t(track->segmentCount) * 4, 4,
                     "a track's coefficients lie outside the scene", nullptr, i))
            return false;
        const float* key = reinterpret_cast<const float*>(times);
        // Written as a negated <= so that a NaN key is refused too. Equal neighbouring keys are
        // allowed.
        for (uint32_t s = 0; s < track->segmentCount; ++s)
            if (!(key[s] <= key[s + 1])) return c.Fail("a track's key times do not ascend", i);
        t += sizeof(ANIM_TRACK);
    }
    // A private channel's stored value is copied whole into the instance's slot by Instance_Build,
    // so it must be as large as that slot; for other channels what evaluation writes is enough. A
    // channel without a target asks for 0 bytes and passes.
    const uint64_t bytes = ch->flags > 0x77FFFFFFu ? Channel_PrivateSlotBytes(ch) : AnimChannel_WriteBytes(ch);
    return c.Array(&ch->target, Ref_Target(&ch->target) ? bytes : 0, 1, "a channel's target lies outside the scene",
                   nullptr, i) &&
           (Ref_Target(&ch->target) % 4 == 0 ? true : c.Fail("a channel's target is misaligned", i));
}

// Effects and MATERIALs by their own checks; a MATERIAL's effect is one of the scene's, and its
// data block holds the data of the effect it refers to and of the one its name finds at resolve.
bool Check_Materials(SCENE_CHECK& c, const MODEL_INSTANCE* m, uintptr_t effects, uintptr_t materials, uintptr_t legacy,
                     uintptr_t textures)
{
    // The effect and material checks measure their references from the scene's start, so they get
    // the scene's full size rather than that of one record.
    const uint32_t size = static_cast<uint32_t>(c.end - c.begin);
    for (uint32_t i = 0; i < m->effectCount; ++i) {
        const char* why = nullptr;
        if (!Effect_CheckClaiming(reinterpret_cast<const EFFECT*>(effects + i * MODEL_EFFECT_BYTES), m, size, c.claims,
                                  &why))
            return c.FailWith("effect", i, why);
    }
    // Runs only with a MATERIAL table; legacy is 0 then, as Scene_Check looks at the legacy table
    // only without one.
    for (uint32_t i = 0; materials != 0 && i < m->materialCount; ++i) {
        const MATERIAL* x = reinterpret_cast<const MATERIAL*>(materials + i * MODEL_MATERIAL_BYTES);
        if (!(x->flags & MATFLAG_STORED)) {
            // Nothing resolves its words: they would be taken as addresses.
            if (x->effect || x->data || x->properties) return c.Fail("a material not in stored form holds addresses", i);
            continue;
        }
        // The effect has to be exactly one of the scene's effect records, since those are the ones
        // that were checked and will be bound.
        if (!c.OneOf(&x->effect, effects, m->effectCount, MODEL_EFFECT_BYTES))
            return c.Fail("a material's effect is not one of the scene's effects", i);
        const char* why = nullptr;
        if (Ref_Target(&x->effect) != 0 && !Material_Check(x, m, size, &why)) return c.FailWith("material", i, why);
        if (!c.Array(&x->data, 0, 1, "a material's data block lies outside the scene", nullptr, i)) return false;
        // Resolving may switch the material to the scene's effect named by effectHash, so the
        // block must be large enough for that one as well as for the effect it refers to now.
        const EFFECT* named = static_cast<const EFFECT*>(
            Gfx_FindByHash(m->effectCount, reinterpret_cast<const void*>(effects), MODEL_EFFECT_BYTES, x->effectHash));
        if (named != nullptr && !c.Array(&x->data, Ref_Target(&x->data) ? named->dataSize : 0, 1,
                                         "a material's data block is smaller than its named effect's", nullptr, i))
            return false;
        // Binding writes links and bindings into the data block.
        const EFFECT* own = reinterpret_cast<const EFFECT*>(Ref_Target(&x->effect));
        uint32_t dataBytes = own != nullptr ? own->dataSize : 0;
        // The larger of the two sizes is claimed: with 64 bytes for the present effect and 96 for
        // the named one, 96 belong to this material alone.
        if (named != nullptr && named->dataSize > dataBytes) dataBytes = named->dataSize;
        if (Ref_Target(&x->data) % 4 != 0) return c.Fail("a material's data block is misaligned", i);
        // Its effects' links, bindings and values live in the block: without one they would be
        // reached from address 0.
        if (dataBytes != 0 && Ref_Target(&x->data) == 0) return c.Fail("a material has no data block for its effect", i);
        if (!c.Own(Ref_Target(&x->data), Ref_Target(&x->data) ? dataBytes : 0, "a material's data block lies on another record",
                   i))
            return false;
        if (!c.Props(&x->properties, "a material's property table lies outside the scene", i)) return false;
    }
    const LEGACY_MATERIAL* records = reinterpret_cast<const LEGACY_MATERIAL*>(legacy);
    for (uint32_t i = 0; legacy != 0 && i < m->materialCount; ++i) {
        const LEGACY_MATERIAL* x = &records[i];
        if (!c.Text(&x->name, "a legacy material's name lies outside the scene", i)) return false;
        // These four words are the ones channel kinds 7 to 10 drive in Model_ResolveChannels. The
        // name and the links are left out, so a stored target on one of them is refused.
        c.Place(reinterpret_cast<uintptr_t>(&x->reserved0[2]), 8);  // words 2 and 3
        c.Place(reinterpret_cast<uintptr_t>(&x->word36), 8);        // words 9 and 10
        if (x->flags & LEGACYFLAG_BY_NAME) continue;  // names are looked up, never followed
        if (!c.OneOf(&x->next, legacy, m->materialCount, MODEL_LEGACY_MATERIAL_BYTES))
            return c.Fail("a legacy material's next material is not one of the scene's", i);
        // A texture stage is followed as an address after binding, so it must be none or exactly
        // one of the scene's texture records.
        for (const LEGACY_STAGE& stage : x->stage)
            if (!c.OneOf(&stage.texture, textures, m->textureCount, MODEL_TEXTURE_BYTES))
                return c.Fail("a legacy material's texture is not one of the scene's", i);
    }
    return true;
}

bool Check_TextFields(SCENE_CHECK& c, const MODEL_INSTANCE* m, uintptr_t fields)
{
    const TEXT_FIELD* f = reinterpret_cast<const TEXT_FIELD*>(fields);
    for (uint32_t i = 0; i < m->textFieldCount; ++i) {
        if (!c.Text(&f[i].name, "a text field's name lies outside the scene", i) ||
            !c.Text(&f[i].text, "a text field's text lies outside the scene", i) ||
            !c.Props(&f[i].properties, "a text field's property table lies outside the scene", i))
            return false;
        // The matrix is what a channel of kind 17 drives.
        c.Place(reinterpret_cast<uintptr_t>(&f[i].matrix), sizeof f[i].matrix);
    }
    return true;
}

bool Check_Controllers(SCENE_CHECK& c, const MODEL_INSTANCE* m, uintptr_t controllers)
{
    const MATERIAL_CONTROLLER* x = reinterpret_cast<const MATERIAL_CONTROLLER*>(controllers);
    for (uint32_t i = 0; i < ControllerCount(m); ++i) {
        static const uint8_t clear[20] = {};
        // Bytes 44 to 63 of the record must be zero. Binding and attaching keep run-time data in
        // the record, and stored values there would be taken for it.
        if (std::memcmp(reinterpret_cast<const uint8_t*>(&x[i]) + 44, clear, sizeof clear) != 0)
            return c.Fail("a material controller's run-time words are not clear", i);
        uintptr_t t;
        if (!c.Text(&x[i].name, "a material controller's name lies outside the scene", i) ||
            !c.Array(&x[i].tracks, x[i].trackCount, sizeof(ANIM_TRACK), "a material controller's tracks lie outside the scene",
                     &t, i))
            return false;
        // The tracks are claimed because binding resolves their references in place; two
        // controllers sharing one array would have it resolved twice.
        if (!c.Own(t, uint64_t(x[i].trackCount) * sizeof(ANIM_TRACK), "a material controller's tracks lie on another record",
                   i))
            return false;
        const ANIM_TRACK* tracks = reinterpret_cast<const ANIM_TRACK*>(t);
        for (uint32_t k = 0; k < x[i].trackCount; ++k) {
            uintptr_t times;
            if (tracks[k].segmentCount == 0) return c.Fail("a material controller's track has no segments", i);
            if (!c.Array(&tracks[k].times, uint64_t(tracks[k].segmentCount) + 1, 4,
                         "a material controller's key times lie outside the scene", &times, i) ||
                !c.Array(&tracks[k].coefficients, uint64_t(tracks[k].segmentCount) * 4, 4,
                         "a material controller's coefficients lie outside the scene", nullptr, i))
                return false;
            const float* key = reinterpret_cast<const float*>(times);
            // As for channels: the negated test refuses NaN, and n segments mean n + 1 times, so
            // key[s + 1] is inside the array.
            for (uint32_t s = 0; s < tracks[k].segmentCount; ++s)
                if (!(key[s] <= key[s + 1])) return c.Fail("a material controller's key times do not ascend", i);
        }
    }
    return true;
}

int32_t Scene_Check(SCENE_CHECK& c, const MODEL_INSTANCE* m, uint32_t size, const uint8_t* graphics,
                    uint32_t graphicsSize, char* error, uint32_t errorSize)
{
    // Before anything else, as the tests that follow read header fields. The order from here on is
    // header, arrays, claims, then the contents of each record; later steps rely on the arrays
    // proved by earlier ones.
    if (size < sizeof(MODEL_INSTANCE)) return c.Fail("the block is smaller than a scene header");
    if (reinterpret_cast<uintptr_t>(m) % 8 != 0) return c.Fail("the scene's records are misaligned");
    // The run-time words are clear in the stored form; the unloader tells a bound scene by them.
    if (m->state || m->instanceFlags || m->instanceCount || m->root || m->source || m->ringNext || m->ringPrevious)
        return c.Fail("the scene's run-time fields are not clear");
    uintptr_t channels, nodes, meshes, cameras, lights, legacy, materials, textures, effects, fields, controllers = 0;
    if (!c.Text(&m->name, "the scene's name lies outside the scene")) return 0;
    // The addresses found here are kept in locals, since the scene's own fields stay in stored
    // form. An array with a count but no reference is refused, while materials and legacy
    // materials may each be absent.
    if (!c.Array(&m->channels, m->channelCount, sizeof(SCENE_ANIM_CHANNEL), "the channels lie outside the scene", &channels) ||
        !c.Array(&m->textures, m->textureCount, MODEL_TEXTURE_BYTES, "the textures lie outside the scene", &textures) ||
        !c.Array(&m->effects, m->effectCount, MODEL_EFFECT_BYTES, "the effects lie outside the scene", &effects) ||
        !c.Array(&m->materials, Ref_Target(&m->materials) ? m->materialCount : 0, MODEL_MATERIAL_BYTES,
                 "the materials lie outside the scene", &materials) ||
        !c.Array(&m->legacyMaterials, materials == 0 && Ref_Target(&m->legacyMaterials) ? m->materialCount : 0,
                 MODEL_LEGACY_MATERIAL_BYTES, "the legacy materials lie outside the scene", &legacy) ||
        !c.Array(&m->nodes, m->nodeCount, sizeof(SCENE_NODE), "the nodes lie outside the scene", &nodes) ||
        !c.Array(&m->meshes, m->meshCount, sizeof(SKELETON), "the meshes lie outside the scene", &meshes) ||
        !c.Array(&m->textFields, m->textFieldCount, MODEL_TEXT_FIELD_BYTES, "the text fields lie outside the scene",
                 &fields) ||
        !c.Array(&m->rigDrivers, Ref_Target(&m->rigDrivers) ? uint64_t(MODEL_RIG_HEADER_BYTES) : 0u, 1,
                 "the rig-driver table lies outside the scene") ||
        !c.Props(&m->properties, "the scene's property table lies outside the scene") ||
        !c.Array(&m->cameras, m->cameraCount, sizeof(MODEL_CAMERA), "the cameras lie outside the scene", &cameras) ||
        !c.Array(&m->lights, m->lightCount, sizeof(MODEL_CAMERA), "the lights lie outside the scene", &lights))
        return 0;
    // materialCount serves both kinds of material, so a count with neither table would describe
    // nothing.
    if (materials == 0 && legacy == 0 && m->materialCount != 0) return c.Fail("the material count has no materials");
    // Every record array binding resolves in place, each its own.
    if (!c.Own(c.begin, sizeof(MODEL_INSTANCE), "the scene header lies on another record") ||
        !c.Own(channels, uint64_t(m->channelCount) * sizeof(SCENE_ANIM_CHANNEL), "the channels lie on another record") ||
        !c.Own(textures, uint64_t(m->textureCount) * MODEL_TEXTURE_BYTES, "the textures lie on another record") ||
        !c.Own(effects, uint64_t(m->effectCount) * MODEL_EFFECT_BYTES, "the effects lie on another record") ||
        !c.Own(materials, materials ? uint64_t(m->materialCount) * MODEL_MATERIAL_BYTES : 0,
               "the materials lie on another record") ||
        !c.Own(legacy, legacy ? uint64_t(m->materialCount) * MODEL_LEGACY_MATERIAL_BYTES : 0,
               "the legacy materials lie on another record") ||
        !c.Own(nodes, uint64_t(m->nodeCount) * sizeof(SCENE_NODE), "the nodes lie on another record") ||
        !c.Own(meshes, uint64_t(m->meshCount) * sizeof(SKELETON), "the meshes lie on another record") ||
        !c.Own(fields, uint64_t(m->textFieldCount) * MODEL_TEXT_FIELD_BYTES, "the text fields lie on another record") ||
        !c.Own(Ref_Target(&m->rigDrivers), Ref_Target(&m->rigDrivers) ? uint64_t(MODEL_RIG_HEADER_BYTES) : 0u,
               "the rig-driver table lies on another record") ||
        !c.Own(cameras, uint64_t(m->cameraCount) * sizeof(MODEL_CAMERA), "the cameras lie on another record") ||
        !c.Own(lights, uint64_t(m->lightCount) * sizeof(MODEL_CAMERA), "the lights lie on another record"))
        return 0;
    // The controllers field is read only under the condition that binding uses to resolve it, so a
    // scene without the flag may hold anything there.
    if (ControllerCount(m) &&
        (!c.Array(&m->controllers, m->controllerCount, MODEL_CONTROLLER_BYTES,
                  "the material controllers lie outside the scene", &controllers) ||
         !c.Own(controllers, uint64_t(m->controllerCount) * MODEL_CONTROLLER_BYTES,
                "the material controllers lie on another record")))
        return 0;
    uintptr_t movies = 0;
    if ((m->flags & MODEL_HAS_MOVIES) && int32_t(m->movieCount) > 0 &&
        (!c.Array(&m->movies, m->movieCount, MODEL_MOVIE_BYTES, "the movies lie outside the scene", &movies) ||
         !c.Own(movies, uint64_t(m->movieCount) * MODEL_MOVIE_BYTES, "the movies lie on another record")))
        return 0;
    // Each movie's definition passes the player's check and is a record of its own; without
    // the player's check, no movie is bound, so none is looked at.
    if (g_movieHooks.check && g_hooks.bindMovie == g_movieHooks.bind)
        for (uint32_t i = 0; i < MovieCount(m); ++i) {
            char why[128];
            uintptr_t definition = 0;
            uint32_t used = 0;
            // The movie check returns the definition's address and the bytes it uses; these are
            // claimed here so that no other record can lie on them.
            if (!g_movieHooks.check(reinterpret_cast<const void*>(movies + uint64_t(i) * MODEL_MOVIE_BYTES), c.begin,
                                    c.end, &definition, &used, why, sizeof why))
                return c.FailWith("movie", i, why);
            if (definition && !c.Own(definition, used, "a movie definition lies on another record", i)) return 0;
        }
    // A negated <= also refuses a NaN in either time. Equal times pass, and Model_AdvanceTime
    // handles such an empty range itself.
    if (!(m->startTime <= m->endTime)) return c.Fail("the scene's end time lies before its start time");
    if (uintptr_t rig = Ref_Target(&m->rigDrivers)) {
        char why[128];
        // The table is given all bytes from its start to the scene's end, because its parts reach
        // past the fixed header checked above.
        if (!RigDriver_Check(reinterpret_cast<const RIG_DRIVER_TABLE*>(rig), static_cast<uint32_t>(c.end - rig), why,
                             sizeof why)) {
            if (error && errorSize) std::snprintf(error, errorSize, "scene refused: rig-driver table: %s", why);
            return 0;
        }
    }
    // Joining the addresses with | tests them all at once: a low bit set in one of them shows up
    // in the remainder. Absent arrays are 0 and do not disturb it.
    if ((reinterpret_cast<uintptr_t>(m) | meshes | nodes) % 8 != 0 ||
        (effects | materials | legacy | fields | controllers | textures) % 4 != 0)
        return c.Fail("the scene's records are misaligned");
    // Textures by their own check, over the scene and the graphics block binding hands them.
    for (uint32_t i = 0; i < m->textureCount; ++i) {
        // As with the rig table, the size passed runs from this record to the scene's end, not to
        // the end of the record.
        const uintptr_t t = textures + uintptr_t(i) * MODEL_TEXTURE_BYTES;
        char why[120];
        if (!Texture_Check(reinterpret_cast<const TEXTURE_RECORD*>(t), static_cast<uint32_t>(c.end - t), graphics,
                           graphicsSize, why, sizeof why))
            return c.FailWith("texture", i, why);
    }
    const SKELETON* meshArray = reinterpret_cast<const SKELETON*>(meshes);
    // Meshes are checked before nodes, because a node's matrix and weight arrays are measured with
    // its mesh's counts.
    for (uint32_t i = 0; i < m->meshCount; ++i)
        if (!Check_Mesh(c, &meshArray[i], i, m->materialCount)) return 0;
    const SCENE_NODE* nodeArray = reinterpret_cast<const SCENE_NODE*>(nodes);
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        const SCENE_NODE* n = &nodeArray[i];
        if (!c.Text(&n->name, "a node name lies outside the scene", i) ||
            !c.Text(&n->meshName, "a node's mesh name lies outside the scene", i) ||
            !c.Props(&n->properties, "a node's property table lies outside the scene", i))
            return 0;
        // The stored mesh reference counts only when there is no mesh name, which is the rule
        // Stored_NodeMesh follows.
        if (Stored_Text(&n->meshName) == nullptr && Ref_Target(&n->mesh) != 0) {
            uintptr_t t = Ref_Target(&n->mesh);
            if (t < meshes || t >= meshes + m->meshCount * sizeof(SKELETON) || (t - meshes) % sizeof(SKELETON) != 0)
                return c.Fail("a node's mesh is not one of the model's meshes", i);
        }
        const SKELETON* mesh = Stored_NodeMesh(n, meshArray, m->meshCount);
        // Without a mesh both counts are 0, so the node's arrays are checked as empty and nothing
        // is claimed for them.
        uint32_t bones = mesh ? mesh->boneCount : 0;
        uint32_t morphs = mesh ? mesh->morphTargetCount : 0;
        // Evaluation writes both every step.
        const uintptr_t matrices = Ref_Target(&n->boneMatrices), weights = Ref_Target(&n->morphWeights);
        if (!c.Array(&n->boneMatrices, matrices ? bones : 0, sizeof(MATRIX4), "a node's bone matrices lie outside the scene",
                     nullptr, i) ||
            !c.Array(&n->morphWeights, weights ? morphs : 0, 4, "a node's morph weights lie outside the scene", nullptr,
                     i) ||
            !c.Own(matrices, matrices ? uint64_t(bones) * sizeof(MATRIX4) : 0,
                   "a node's bone matrices lie on another record", i) ||
            !c.Own(weights, weights ? uint64_t(morphs) * 4 : 0, "a node's morph weights lie on another record", i))
            return 0;
        // Matrices need a 16-byte start, stricter than the 4 bytes that Array asks for by their
        // size.
        if (Ref_Target(&n->boneMatrices) % 16 != 0) return c.Fail("a node's bone matrices are misaligned", i);
        // The node's local matrix, its bone matrices and its morph weights are the values a
        // channel may drive here; the pointers beside them are not marked.
        c.Place(reinterpret_cast<uintptr_t>(&n->local), sizeof n->local);
        c.Place(matrices, matrices ? uint64_t(bones) * sizeof(MATRIX4) : 0);
        c.Place(weights, weights ? uint64_t(morphs) * 4 : 0);
    }
    const SCENE_ANIM_CHANNEL* channelArray = reinterpret_cast<const SCENE_ANIM_CHANNEL*>(channels);
    for (uint32_t i = 0; i < m->channelCount; ++i)
        if (!Check_Channel(c, &channelArray[i], i)) return 0;
    // Cameras and lights use the same record, so one loop body serves both: k = 0 for cameras, 1
    // for lights.
    for (uint32_t k = 0; k < 2; ++k) {
        const MODEL_CAMERA* a = reinterpret_cast<const MODEL_CAMERA*>(k ? lights : cameras);
        uint32_t n = k ? m->lightCount : m->cameraCount;
        for (uint32_t i = 0; i < n; ++i) {
            if (!c.Text(&a[i].name, "a camera or light name lies outside the scene", i) ||
                !c.Props(&a[i].properties, "a camera or light property table lies outside the scene", i))
                return 0;
            c.Place(reinterpret_cast<uintptr_t>(&a[i].matrix), sizeof a[i].matrix);
            c.Place(reinterpret_cast<uintptr_t>(&a[i].focalLength), 12);  // focal length, intensity, colour
        }
    }
    if (uintptr_t rig = Ref_Target(&m->rigDrivers)) {
        // The data words are the table's values; the rig check has placed them inside the scene.
        const RIG_DRIVER_TABLE* table = reinterpret_cast<const RIG_DRIVER_TABLE*>(rig);
        // Read after RigDriver_Check has accepted the table, as the data reference and its size
        // come from the table itself.
        const uintptr_t data = Ref_Target(&table->data);
        if (!c.Own(data, data ? 4u * uint64_t(table->dataSize) : 0, "the rig-driver data lies on another record"))
            return 0;
        c.Place(data, data ? 4u * uint64_t(table->dataSize) : 0);
    }
    // These checks also mark the places channels may drive, so they must run before the target
    // test that ends the function. Moved below it, valid targets in materials, text fields or
    // properties would be refused.
    if (!Check_Materials(c, m, effects, materials, legacy, textures) || !Check_TextFields(c, m, fields) ||
        !Check_Controllers(c, m, controllers))
        return 0;
    // Evaluation writes a channel's bytes at its target every step, and a channel whose name
    // finds nothing keeps the target stored with it: that target must be a value a channel may
    // drive, or it could overwrite a table's count or a reference that unbinding follows.
    for (uint32_t i = 0; i < m->channelCount; ++i) {
        const uintptr_t t = Ref_Target(&channelArray[i].target);
        // The whole written range must consist of marked bytes, so a matrix aimed at the last word
        // of a value is refused too.
        if (t != 0 && !StoredClaims_Holds(c.places, t, AnimChannel_WriteBytes(&channelArray[i])))
            return c.Fail("a channel's target is not a value a channel drives", i);
    }
    return 1;
}

}  // namespace

int32_t Model_Check(const MODEL_INSTANCE* m, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                    char* error, uint32_t errorSize)
{
    // For callers with no records of their own around the scene.
    return Model_CheckAround(m, size, graphics, graphicsSize, nullptr, error, errorSize);
}

int32_t Model_CheckAround(const MODEL_INSTANCE* m, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                          const MODEL_CALLER_RECORDS* own, char* error, uint32_t errorSize)
{
    STORED_CLAIMS claims{}, places{};
    // An absent graphics block gives gBegin 0, which InsideGraphics takes as "none".
    SCENE_CHECK c{reinterpret_cast<uintptr_t>(m), reinterpret_cast<uintptr_t>(m) + size,
                  reinterpret_cast<uintptr_t>(graphics), reinterpret_cast<uintptr_t>(graphics) + graphicsSize, error,
                  errorSize, &claims, &places};
    if (error && errorSize) error[0] = 0;
    // One map over the scene for claimed bytes and one for drivable ones. Both are released on
    // each way out, including when setting up one of them fails.
    if (!StoredClaims_Init(&claims, m, size) || !StoredClaims_Init(&places, m, size)) {
        StoredClaims_Release(&claims);
        StoredClaims_Release(&places);
        return c.Fail("no memory to check the scene");
    }
    // The caller's records are claimed first, so that a scene record on one of them is refused
    // as lying on another record; what the caller only reads is looked at once all is claimed.
    const uint32_t written = own != nullptr ? own->writtenCount : 0, read = own != nullptr ? own->readCount : 0;
    bool ok = true;
    for (uint32_t i = 0; i < written && ok; ++i) {
        const MODEL_BLOCK_SPAN& w = own->written[i];
        // Spans are offsets from the scene's start. The begin <= end test runs first, because the
        // length is a subtraction that would wrap for a reversed span.
        ok = w.begin <= w.end && StoredClaims_Take(&claims, c.begin + w.begin, w.end - w.begin);
        if (!ok) c.Fail("the records bound with the scene overlap one another", i);
    }
    ok = ok && Scene_Check(c, m, size, graphics, graphicsSize, error, errorSize);
    for (uint32_t i = 0; i < read && ok; ++i) {
        const MODEL_BLOCK_SPAN& r = own->read[i];
        // A span that is only read may overlap another read span, so it is tested against the
        // claims without being added to them.
        ok = r.begin <= r.end && StoredClaims_IsFree(&claims, c.begin + r.begin, r.end - r.begin);
        if (!ok) c.Fail("a table read with the scene lies on a record that binding writes", i);
    }
    StoredClaims_Release(&claims);
    StoredClaims_Release(&places);
    return ok ? 1 : 0;
}

// =============================================================================================
// Binding

namespace {

// Each reference texture of the model points at the first texture of its name in `from`,
// looked up 64 records at a time; the first group that holds the name decides.
void Textures_ResolveReferences(MODEL_INSTANCE* m, MODEL_INSTANCE* from)
{
    const uint32_t count = Model_GetTextureCount(from);
    TEXTURE_RECORD* list[64];
    for (uint32_t i = 0; i < Model_GetTextureCount(m); ++i) {
        TEXTURE_RECORD* t = Model_GetTextureAt(m, i);
        for (uint32_t first = 0; first < count; first += 64) {
            // With 150 textures the groups are 64, 64 and 22. The fixed list avoids an allocation
            // however many textures there are.
            uint32_t n = count - first < 64 ? count - first : 64;
            for (uint32_t k = 0; k < n; ++k) list[k] = Model_GetTextureAt(from, first + k);
            // A group that does not resolve the reference passes it on to the next one; after the
            // last, the texture stays as it was.
            if (Texture_ResolveReference(t, n, list)) break;
        }
    }
}

}  // namespace

// Turns a checked scene from stored form into a live one, in place. The order is header
// references, each array's own binding, run-time words, then links by name, and finally the pose
// at the start time. It must be called once on a scene in stored form: resolving a reference that
// is already an address would give a wrong one.
int32_t Model_Bind(MODEL_INSTANCE* m, void* graphics)
{
    uint8_t* data = static_cast<uint8_t*>(graphics);
    Ref_Resolve(m->name);
    // A stored hash is kept, and 0 means it still has to be worked out; cameras, nodes and legacy
    // materials follow the same rule. The name must be resolved first, since it is read here.
    if (m->nameHash == 0 && m->name != nullptr) m->nameHash = Hash_Wide(m->name);
    Ref_Resolve(m->textures);
    Ref_Resolve(m->legacyMaterials);
    Ref_Resolve(m->materials);
    Ref_Resolve(m->meshes);
    Ref_Resolve(m->effects);
    Ref_Resolve(m->lights);
    Ref_Resolve(m->cameras);
    Ref_Resolve(m->channels);
    Ref_Resolve(m->nodes);
    Ref_Resolve(m->textFields);
    // Resolved only when the flag and count say the array exists. Model_Unbind asks the same
    // question, so neither may change while the scene is bound.
    if (ControllerCount(m)) Ref_Resolve(m->controllers);
    if (MovieCount(m)) Ref_Resolve(m->movies);
    Ref_Resolve(m->rigDrivers);
    Ref_Resolve(m->properties);
    for (uint32_t i = 0; i < m->channelCount; ++i) AnimChannel_Bind(&m->channels[i]);
    for (uint32_t i = 0; i < m->textureCount; ++i)
        Texture_Bind(reinterpret_cast<TEXTURE_RECORD*>(reinterpret_cast<uint8_t*>(m->textures) + i * MODEL_TEXTURE_BYTES),
                     data);
    if (g_hooks.bindEffect)
        for (uint32_t i = 0; i < m->effectCount; ++i) g_hooks.bindEffect(m->effects + i * MODEL_EFFECT_BYTES, data);
    if (m->materials != nullptr && g_hooks.bindMaterial)
        for (uint32_t i = 0; i < m->materialCount; ++i) g_hooks.bindMaterial(m->materials + i * MODEL_MATERIAL_BYTES);
    // Legacy records are bound only without MATERIALs. The texture array is passed along for their
    // stages, so its reference has to be resolved by now.
    if (m->materials == nullptr && m->legacyMaterials != nullptr) {
        LEGACY_MATERIAL* legacy = reinterpret_cast<LEGACY_MATERIAL*>(m->legacyMaterials);
        for (uint32_t i = 0; i < m->materialCount; ++i) {
            LegacyMaterial_Bind(&legacy[i], m->materialCount, legacy, m->textureCount, m->textures);
            if (legacy[i].nameHash == 0 && legacy[i].name != nullptr) legacy[i].nameHash = Hash_Wide(legacy[i].name);
        }
    }
    for (uint32_t i = 0; i < m->meshCount; ++i) Skeleton_Bind(&m->meshes[i], data);
    // First the cameras, then the lights, through the same record type.
    for (uint32_t k = 0; k < 2; ++k) {
        MODEL_CAMERA* a = k ? m->lights : m->cameras;
        uint32_t n = k ? m->lightCount : m->cameraCount;
        for (uint32_t i = 0; i < n; ++i) {
            PropertyOwner_Bind(&a[i]);
            Ref_Resolve(a[i].name);
            if (a[i].nameHash == 0 && a[i].name != nullptr) a[i].nameHash = Hash_Wide(a[i].name);
        }
    }
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        SCENE_NODE* n = &m->nodes[i];
        PropertyOwner_Bind(n);
        // The node looks for its mesh in the array bound just above, so meshes must come before
        // nodes.
        SceneNode_Bind(n, m->meshes, m->meshCount);
        // A node gets one kind of table: the legacy one is handed over only when there are no
        // MATERIALs.
        n->legacyMaterials = m->materials == nullptr ? m->legacyMaterials : nullptr;
        n->materials = m->materials;
        if (n->nameHash == 0 && n->name != nullptr) n->nameHash = Hash_Wide(n->name);
        if (n->meshNameHash == 0 && n->meshName != nullptr) n->meshNameHash = Hash_Wide(n->meshName);
    }
    // Text fields' property tables are bound here, as every owner's is; the fields themselves by
    // their hook.
    for (uint32_t i = 0; i < m->textFieldCount; ++i) {
        PropertyOwner_Bind(m->textFields + i * MODEL_TEXT_FIELD_BYTES);
        if (g_hooks.bindTextField) g_hooks.bindTextField(m->textFields + i * MODEL_TEXT_FIELD_BYTES, m);
    }
    if (g_hooks.bindController)
        for (uint32_t i = 0; i < ControllerCount(m); ++i) g_hooks.bindController(m->controllers + i * MODEL_CONTROLLER_BYTES, m);
    if (g_hooks.bindMovie)
        for (uint32_t i = 0; i < MovieCount(m); ++i) g_hooks.bindMovie(m->movies + i * MODEL_MOVIE_BYTES, m);
    m->state = 0;
    m->instanceFlags = 0;
    m->instanceCount = 0;
    m->root = m->source = nullptr;
    // A ring of one. Instances are linked into it later, and a non-null ringNext is what tells a
    // bound scene from a stored one when it is unloaded.
    m->ringNext = m->ringPrevious = m;
    Props_Bind(m->properties);
    // Before the channels are resolved, because channel kinds 12 and 13 look up their targets in
    // this table.
    if (m->rigDrivers) RigDriver_Relocate(reinterpret_cast<RIG_DRIVER_TABLE*>(m->rigDrivers));
    // The scene is its own target. Names, hashes and mesh links must be complete by now; a channel
    // whose name finds nothing keeps its stored target, so the result is not treated as an error.
    Model_ResolveChannels(m, m);
    Textures_ResolveReferences(m, m);
    // Materials are resolved after the textures' references, and look for what they name in this
    // same model through Model_FindByHash.
    if (m->materials != nullptr && g_hooks.resolveMaterial)
        for (uint32_t i = 0; i < m->materialCount; ++i)
            g_hooks.resolveMaterial(m->materials + i * MODEL_MATERIAL_BYTES,
                                    [](void* u, uint32_t kind, uint32_t id, uint32_t sub) {
                                        return Model_FindByHash(static_cast<MODEL_INSTANCE*>(u), kind, id, sub);
                                    },
                                    m);
    // The operations have to be in place before RigDriver_Bind, which reaches bones, weights and
    // material parameters through them.
    Model_InstallRigOps();
    if (m->rigDrivers) RigDriver_Bind(m);
    // A second pass, separate from binding the controllers: by now materials and rig drivers have
    // their final addresses.
    if (g_hooks.attachController)
        for (uint32_t i = 0; i < ControllerCount(m); ++i) g_hooks.attachController(m, m->controllers + i * MODEL_CONTROLLER_BYTES);
    m->flags &= ~MODEL_WRAPPED;
    // The scene starts posed at its start time, so it can be drawn before anyone sets a time.
    m->time = m->startTime;
    Model_Evaluate(m);
    return 1;
}

int32_t Model_BindChecked(MODEL_INSTANCE* model, uint32_t size, void* graphics, uint32_t graphicsSize,
                          const MODEL_CALLER_RECORDS* own)
{
    char error[160];
    // The check leaves the scene in stored form when it fails, and binding starts only after it
    // has passed. The reason is written to the warning output.
    if (!Model_CheckAround(model, size, static_cast<const uint8_t*>(graphics), graphicsSize, own, error, sizeof error)) {
        ZQ_WARNING(error);
        return 0;
    }
    return Model_Bind(model, graphics);
}

namespace {

void Instance_Unbind(MODEL_INSTANCE* m)
{
    MODEL_INSTANCE* root = m->root;
    // Takes the instance out of the ring and leaves it as a ring of one, so unlinking it again
    // would touch no other instance.
    m->ringPrevious->ringNext = m->ringNext;
    m->ringNext->ringPrevious = m->ringPrevious;
    m->ringNext = m->ringPrevious = m;
    // Mirrors the end of Instance_Build: the root counts all instances below it, and a source that
    // is itself an instance keeps a count as well.
    if (root) --root->instanceCount;
    if (m->source && m->source != root) --m->source->instanceCount;
    // Materials are released only when they are copies; a table shared with the source still
    // belongs to it.
    if ((m->instanceFlags & INSTANCE_MATERIALS) && m->materials && m->source && m->materials != m->source->materials)
        for (uint32_t i = 0; i < m->materialCount; ++i) Material_Release(reinterpret_cast<MATERIAL*>(m->materials) + i);
    // The flag marks meshes cloned for this instance. It is cleared afterwards so they are not
    // released twice. The instance's memory itself is not freed here; it came from the caller of
    // Model_Instantiate.
    if (m->state & MODEL_STATE_OWNS_MESHES)
        for (uint32_t i = 0; i < m->meshCount; ++i) Skeleton_ReleaseClone(&m->meshes[i]);
    m->state &= ~uint32_t(MODEL_STATE_OWNS_MESHES);
}

}  // namespace

void Model_Unbind(MODEL_INSTANCE* m, void* graphics)
{
    // An instance has no stored form to go back to, so it just leaves its ring and gives up its
    // copies.
    if (m->state & MODEL_STATE_INSTANCE) {
        Instance_Unbind(m);
        return;
    }
    uint8_t* data = static_cast<uint8_t*>(graphics);
    // The stored form holds the pose at the start time.
    Model_SetTime(m, m->startTime);
    // Channels first: their targets are addresses inside the records that the following loops turn
    // back into stored form.
    for (uint32_t i = 0; i < m->channelCount; ++i) AnimChannel_Unbind(&m->channels[i]);
    if (g_hooks.unbindMovie)
        for (uint32_t i = 0; i < MovieCount(m); ++i) g_hooks.unbindMovie(m->movies + i * MODEL_MOVIE_BYTES);
    if (g_hooks.unbindController)
        for (uint32_t i = 0; i < ControllerCount(m); ++i) g_hooks.unbindController(m->controllers + i * MODEL_CONTROLLER_BYTES);
    for (uint32_t i = 0; i < m->textFieldCount; ++i) {
        if (g_hooks.unbindTextField) g_hooks.unbindTextField(m->textFields + i * MODEL_TEXT_FIELD_BYTES);
        PropertyOwner_Unbind(m->textFields + i * MODEL_TEXT_FIELD_BYTES);
    }
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        SCENE_NODE* n = &m->nodes[i];
        PropertyOwner_Unbind(n);
        SceneNode_Unbind(n);
    }
    for (uint32_t k = 0; k < 2; ++k) {
        MODEL_CAMERA* a = k ? m->lights : m->cameras;
        uint32_t n = k ? m->lightCount : m->cameraCount;
        for (uint32_t i = 0; i < n; ++i) {
            PropertyOwner_Unbind(&a[i]);
            Ref_Restore(a[i].name);
        }
    }
    // After the nodes, which refer to the meshes while they are unbound.
    for (uint32_t i = 0; i < m->meshCount; ++i) Skeleton_Unbind(&m->meshes[i], data);
    if (m->materials != nullptr && g_hooks.unbindMaterial)
        for (uint32_t i = 0; i < m->materialCount; ++i) g_hooks.unbindMaterial(m->materials + i * MODEL_MATERIAL_BYTES);
    if (m->materials == nullptr && m->legacyMaterials != nullptr)
        for (uint32_t i = 0; i < m->materialCount; ++i)
            LegacyMaterial_Unbind(reinterpret_cast<LEGACY_MATERIAL*>(m->legacyMaterials) + i);
    // After the materials, whose data is laid out by these effects.
    if (g_hooks.unbindEffect)
        for (uint32_t i = 0; i < m->effectCount; ++i) g_hooks.unbindEffect(m->effects + i * MODEL_EFFECT_BYTES, data);
    for (uint32_t i = 0; i < m->textureCount; ++i)
        Texture_Unbind(
            reinterpret_cast<TEXTURE_RECORD*>(reinterpret_cast<uint8_t*>(m->textures) + i * MODEL_TEXTURE_BYTES), data);
    if (m->rigDrivers != nullptr) RigDriver_UnbindStored(m->rigDrivers);
    Props_Unbind(m->properties);
    // Scene_Check insists that these words are clear, so without this the same block could not be
    // bound again.
    m->state = m->instanceFlags = m->instanceCount = 0;
    m->root = m->source = m->ringNext = m->ringPrevious = nullptr;
    // The header references are restored last, since the loops above reach the arrays through
    // them. They go back in the opposite order to Model_Bind.
    Ref_Restore(m->properties);
    Ref_Restore(m->rigDrivers);
    if (MovieCount(m)) Ref_Restore(m->movies);
    if (ControllerCount(m)) Ref_Restore(m->controllers);
    Ref_Restore(m->textFields);
    Ref_Restore(m->nodes);
    Ref_Restore(m->channels);
    Ref_Restore(m->cameras);
    Ref_Restore(m->lights);
    Ref_Restore(m->effects);
    Ref_Restore(m->meshes);
    Ref_Restore(m->materials);
    Ref_Restore(m->legacyMaterials);
    Ref_Restore(m->textures);
    Ref_Restore(m->name);
}

// =============================================================================================
// The resource handlers


namespace {

// Two handler objects of one class, told apart by the resource type they were made with; Load and
// Unload choose the scene or the font path by it.
struct MODEL_HANDLERS {
    MODEL_SCENE_HANDLER scene{RESOURCE_TYPE_SCNE};
    MODEL_SCENE_HANDLER font{RESOURCE_TYPE_FONT2};
};
MODEL_HANDLERS& Handlers()
{
    // Created on first use, so registering does not depend on the order in which global objects
    // are constructed.
    static MODEL_HANDLERS handlers;
    return handlers;
}

// Scenes and fonts a scene handler bound and has not unbound. The loading thread binds and
// unbinds them, so the count is shared.
std::atomic<int32_t> g_boundScenes{0};

}  // namespace

// Counts what the handlers bound; scenes bound by calling Model_Bind directly are not included.
int32_t Model_GetBoundSceneCount() { return g_boundScenes.load(); }

void Model_StartModule()
{
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    // Last, after all hooks are in place: once the handlers are registered a load may bind a
    // scene, which needs them.
    Model_RegisterHandlers(Resource_GetGlobal());
}

void Model_StopModule()
{
    // A record is unloaded by the handler listed for its type at that time: an archive unloaded
    // after this leaves its scenes bound and their effects listed in freed memory.
    if (g_boundScenes.load() > 0 || MaterialSys_Get()->effectCount > 0)
        ZQ_WARNING("the model module stops while scenes are bound: unload their archives first");
    // The handlers go first, so that no scene is loaded through them while the hooks and the
    // module's state are being taken away.
    Model_UnregisterHandlers();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
}

void Model_RegisterHandlers(ZQRESOURCE_GLOBAL* global)
{
    // Unlinking first keeps a handler from being listed twice when this is called again.
    Model_UnregisterHandlers();
    Resource_RegisterHandler(global, &Handlers().scene);
    Resource_RegisterHandler(global, &Handlers().font);
}

void Model_UnregisterHandlers()
{
    ResourceHandler_Unlink(&Handlers().scene);
    ResourceHandler_Unlink(&Handlers().font);
}

void Model_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_MODELS, Model_StartModule, Model_StopModule); }

int32_t MODEL_SCENE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* main;
    uint8_t* graphics;
    // The main block holds the records and the graphics block the vertex, index and texture data
    // they name by offset. The extents are passed on as the limits for the checks.
    uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &main);
    uint32_t graphicsSize = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    if (main == nullptr) {
        ZQ_WARNING("scene refused: the resource has no main block");
        return 0;
    }
    // A refused scene stays as stored; its context never hands it back for unloading.
    MODEL_INSTANCE* m = reinterpret_cast<MODEL_INSTANCE*>(main);
    const int32_t bound = type == RESOURCE_TYPE_FONT2 ? Font2_BindModel(m, size, graphics, graphicsSize)
                                                      : Model_BindChecked(m, size, graphics, graphicsSize);
    // Counted on success alone, so that the count in Unload, which drops for bound scenes only,
    // comes out even.
    if (bound) ++g_boundScenes;
    return bound;
}

int32_t MODEL_SCENE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* main;
    uint8_t* graphics;
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &main);
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    MODEL_INSTANCE* m = reinterpret_cast<MODEL_INSTANCE*>(main);
    // Without a main block nothing was bound, which counts as done.
    if (m == nullptr) return 1;
    if (m->ringNext != m) ZQ_WARNING("a scene is unloaded while instances made from it live");
    // Has to be read before unbinding, because Model_Unbind clears ringNext.
    if (m->ringNext != nullptr) --g_boundScenes;  // a bound scene's ring is never empty
    if (type == RESOURCE_TYPE_FONT2) {
        Font2_UnbindModel(m, graphics);
    } else {
        Model_Unbind(m, graphics);
    }
    return 1;
}

// =============================================================================================
// Time and evaluation

void Model_ResetNodeMatrices(MODEL_INSTANCE* m)
{
    // Restores each node's bone matrices before something is applied to them; Model_Evaluate and
    // Model_PlaceNodes both start with this.
    for (uint32_t i = 0; i < m->nodeCount; ++i) SceneNode_ResetBones(&m->nodes[i]);
}

// Each node at its own place moved by the transform, its own place kept: written back, every
// draw moved the node by the transform once more (a model drawn each frame, or at several places
// in one, wandered off).
void Model_PlaceNodes(MODEL_INSTANCE* model, const MATRIX4* transform)
{
    Model_ResetNodeMatrices(model);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* n = &model->nodes[i];
        // A copy is needed twice: as the input of the product, whose output is the same matrix,
        // and to put the node back afterwards.
        const MATRIX4 own = n->local;
        // Row-vector order: the node's own placement applies first and the transform second.
        Math_MatMultiply(&n->local, &own, transform);
        // Must run while the moved matrix is in place. Afterwards the derived matrices describe
        // the moved node, while local again holds its own place.
        SceneNode_UpdateMatrices(n);
        n->local = own;
    }
}

// Writes the channels' values at the given time straight to their targets. The model's own time
// and the derived matrices are left alone, so call Model_UpdateSkins before drawing.
int32_t Model_SetAnimTime(MODEL_INSTANCE* m, float time)
{
    for (uint32_t i = 0; i < m->channelCount; ++i) AnimChannel_Evaluate(&m->channels[i], time);
    return 1;
}

void Model_UpdateSkins(MODEL_INSTANCE* m)
{
    for (uint32_t i = 0; i < m->nodeCount; ++i) SceneNode_UpdateMatrices(&m->nodes[i]);
}

int32_t Model_Evaluate(MODEL_INSTANCE* m)
{
    // The three steps must keep this order: a reset after the channels would undo what they wrote,
    // and the matrices are built from both.
    Model_ResetNodeMatrices(m);
    Model_SetAnimTime(m, m->time);
    Model_UpdateSkins(m);
    // 1 when the time lies within the scene's range, both ends included. A time outside is still
    // evaluated.
    return m->startTime <= m->time && m->time <= m->endTime;
}

int32_t Model_SetTime(MODEL_INSTANCE* m, float time)
{
    // A time set directly is not a wrap; Model_AdvanceTime puts the flag back after calling this.
    m->flags &= ~MODEL_WRAPPED;
    m->time = time;
    return Model_Evaluate(m);
}

int32_t Model_AdvanceTime(MODEL_INSTANCE* m, float dt)
{
    m->flags &= ~MODEL_WRAPPED;
    // Without the loop flag, or with no channels, the time simply runs on past the end or before
    // the start.
    float t = m->time + dt;
    if ((m->flags & MODEL_LOOP) && m->channelCount != 0) {
        float range = m->endTime - m->startTime;
        // The negated test catches a reversed range and NaN as well as an empty one.
        if (!(range > 0.0f)) {
            // An empty range cannot be looped through: the time stays on it.
            if (t != m->startTime) m->flags |= MODEL_WRAPPED;
            t = m->startTime;
        } else {
            // Whole ranges at once, then single steps; a step too small to change t ends it.
            if (t > m->endTime + range) t -= range * static_cast<float>(Math_FloatToInt((t - m->endTime) / range) - 1);
            // With a range of 0 to 10, a time of 17 becomes 7 and is marked as wrapped. Exactly 10
            // stays at 10, because the end belongs to the range.
            while (t > m->endTime) {
                float u = t - range;
                m->flags |= MODEL_WRAPPED;
                // With a very large t, subtracting the range may round back to t itself and the
                // loop would not end; the time then goes to the start.
                if (u == t) {
                    t = m->startTime;
                    break;
                }
                t = u;
            }
            if (t < m->startTime - range) t += range * static_cast<float>(Math_FloatToInt((m->startTime - t) / range) - 1);
            // The same going backwards: with the range 0 to 10, a time of -3 becomes 7.
            while (t < m->startTime) {
                float u = t + range;
                m->flags |= MODEL_WRAPPED;
                if (u == t) {
                    t = m->startTime;
                    break;
                }
                t = u;
            }
        }
    }
    // Remembered here because Model_SetTime clears the flag; it is set again so the caller can see
    // that this step passed an end.
    bool wrapped = (m->flags & MODEL_WRAPPED) != 0;
    int32_t r = Model_SetTime(m, t);
    if (wrapped) m->flags |= MODEL_WRAPPED;
    return r;
}

int32_t Model_IsInUse(const MODEL_INSTANCE* m)
{
    // A tag of 0 means nothing of the model has been used in a frame, so there is nothing to ask
    // or wait for.
    int32_t tag = Model_GetLastFrameTag(m);
    return tag != 0 && Gfx_IsFrameInUse(tag);
}

void Model_WaitUnused(const MODEL_INSTANCE* m)
{
    int32_t tag = Model_GetLastFrameTag(m);
    // Wait with this before changing or freeing data that a recorded frame may still read.
    if (tag != 0) Gfx_WaitForFrame(tag);
}

float Model_GetStartTime(const MODEL_INSTANCE* m) { return m->startTime; }
float Model_GetEndTime(const MODEL_INSTANCE* m) { return m->endTime; }

// Points m's channels at the values they drive in target, which may be m itself or another model.
// A channel that finds nothing keeps its earlier target. The result is 1 when at least one such
// channel, or one with too small a target, was met, else 0.
int32_t Model_ResolveChannels(MODEL_INSTANCE* m, MODEL_INSTANCE* target)
{
    int32_t missing = 0;
    for (uint32_t i = 0; i < m->channelCount; ++i) {
        SCENE_ANIM_CHANNEL* ch = &m->channels[i];
        // Channels with flags above 0x8FFFFFFF are not looked up by name: they keep their target
        // and do not count as missing.
        if (ch->flags > 0x8FFFFFFFu) continue;
        void* found = nullptr;
        bool handled = true;
        // What the target found has room for: evaluation writes the channel's bytes there at
        // every step, so a target too small for them is not taken.
        uint32_t room = 0;
        switch (AnimChannel_TargetKind(ch)) {
            case 0:
                found = Scene_FindNodeByHash(target, ch->nameHash);
                room = sizeof(MATRIX4);  // the node's local matrix
                break;
            case 1:
            case 11:
                // Searches by the mesh's name, not the node's, and goes on to the next node when a
                // matching one lacks the array or has too few entries. The first that fits is
                // taken.
                for (uint32_t k = 0; k < target->nodeCount && !found; ++k) {
                    SCENE_NODE* n = &target->nodes[k];
                    if (n->mesh == nullptr || n->mesh->nameHash != ch->nameHash) continue;
                    if (AnimChannel_TargetKind(ch) == 1 && n->boneMatrices && ch->subId < n->mesh->boneCount) {
                        found = &n->boneMatrices[ch->subId];
                        room = sizeof(MATRIX4);
                    }
                    if (AnimChannel_TargetKind(ch) == 11 && n->morphWeights && ch->subId < n->mesh->morphTargetCount) {
                        found = &n->morphWeights[ch->subId];
                        // The room runs to the end of the weight array: with 10 targets and subId
                        // 7, three floats or 12 bytes are left.
                        room = 4u * (n->mesh->morphTargetCount - ch->subId);
                    }
                }
                break;
            case 2:
            case 3: {
                MODEL_CAMERA* c = Model_FindCamera(target, ch->nameHash);
                // The record's start serves as the address of its matrix, as the room of one
                // matrix shows.
                found = c == nullptr ? nullptr : AnimChannel_TargetKind(ch) == 3 ? static_cast<void*>(&c->focalLength)
                                                                                  : static_cast<void*>(c);
                room = AnimChannel_TargetKind(ch) == 3 ? 4u : uint32_t(sizeof(MATRIX4));
                break;
            }
            case 4:
            case 5:
            case 6: {
                MODEL_CAMERA* l = Model_FindLight(target, ch->nameHash);
                uint32_t k = AnimChannel_TargetKind(ch);
                found = l == nullptr ? nullptr : k == 5 ? static_cast<void*>(&l->colour)
                                              : k == 6 ? static_cast<void*>(&l->intensity)
                                                       : static_cast<void*>(l);
                // Kind 4 drives the light's matrix; colour (5) and intensity (6) are four bytes
                // each.
                room = k == 4 ? uint32_t(sizeof(MATRIX4)) : 4u;
                break;
            }
            case 12:
            case 13:
                found = target->rigDrivers ? RigDriver_EntryValue(target->rigDrivers, ch->nameHash) : nullptr;
                room = AnimChannel_WriteBytes(ch);  // the table's own check places its entries
                break;
            case 16: {
                // The first owner of that name whose table has the property: node, camera,
                // light, text field, then MATERIAL.
                const void* owners[4] = {Scene_FindNodeByHash(target, ch->nameHash), Model_FindCamera(target, ch->nameHash),
                                         Model_FindLight(target, ch->nameHash), Model_FindTextField(target, ch->nameHash)};
                // Goes through the owners in order and stops filling found at the first hit. An
                // owner without the property lets the next one of the same name answer.
                for (const void* owner : owners)
                    if (owner != nullptr && found == nullptr) found = Props_Find(PropertyOwner_GetTable(owner), ch->subId);
                MATERIAL* material = target->materials == nullptr ? nullptr
                                     : static_cast<MATERIAL*>(Gfx_FindByHash(target->materialCount, target->materials,
                                                                             MODEL_MATERIAL_BYTES, ch->nameHash));
                // A MATERIAL left in stored form (no material hook) holds no table address yet.
                if (found == nullptr && material != nullptr && !(material->flags & MATFLAG_STORED))
                    found = Material_FindProperty(material, ch->subId);
                uint32_t kind = AnimChannel_Kind(ch);
                // A text property's value is its text's address: nothing is written over it.
                room = found && static_cast<PROPERTY_ENTRY*>(found)->type == PROPERTY_TYPE_STRING
                           ? 0u
                           : uint32_t(sizeof(PROPERTY_ENTRY::value));
                // Channels of other kinds keep their stored target even though the property
                // exists. The lookup still matters: without the property the channel counts as
                // missing.
                if (found && kind != 0 && kind != 4) {
                    found = ch->target;  // checked with the scene for what the channel writes
                    room = AnimChannel_WriteBytes(ch);
                }
                break;
            }
            case 7:
            case 8:
            case 9:
            case 10: {
                // Words 10, 9, 2 and 3 of the legacy material with that name.
                static const uint32_t words[4] = {10, 9, 2, 3};
                auto* l = static_cast<uint32_t*>(Model_FindLegacyMaterialByNameHash(target, ch->nameHash));
                // Kind 7 picks word 10, kind 8 word 9, kind 9 word 2 and kind 10 word 3; the
                // pointer counts in 32-bit words, so word 10 is at byte 40.
                found = l ? l + words[AnimChannel_TargetKind(ch) - 7] : nullptr;
                // Words 2-3 and 9-10 are values; the name and the next-material link follow them.
                room = words[AnimChannel_TargetKind(ch) - 7] == 2 || words[AnimChannel_TargetKind(ch) - 7] == 9 ? 8u : 4u;
                break;
            }
            case 17:
                found = Model_FindTextField(target, ch->nameHash);
                room = sizeof(MATRIX4);  // the field's matrix
                break;
            // A kind not listed here leaves its target alone and is not reported as missing.
            default:
                handled = false;
                break;
        }
        if (!handled) continue;
        // Comparing bytes written with the room found keeps, for instance, a matrix from spilling
        // out of a single float. The target is cleared rather than kept, unlike for a name that
        // was not found.
        if (found && AnimChannel_WriteBytes(ch) > room) {
            // Its target is too small for it: such a channel drives nothing.
            ch->target = nullptr;
            missing = 1;
            continue;
        }
        if (found)
            ch->target = found;
        else
            missing = 1;
    }
    return missing;
}

int32_t Model_ChannelTargetsIn(const MODEL_INSTANCE* m, const void* address, uint32_t size)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    for (uint32_t i = 0; i < m->channelCount; ++i) {
        uintptr_t t = reinterpret_cast<uintptr_t>(m->channels[i].target);
        // The order of the tests matters: the unsigned difference is meaningful only when t is not
        // below a. The end is excluded, so an empty range matches nothing.
        if (t >= a && t - a < size) return 1;
    }
    return 0;
}

void* Model_FindChannelTarget(MODEL_INSTANCE* m, NAME_HASH hash, uint32_t sub)
{
    for (uint32_t i = 0; i < m->channelCount; ++i) {
        SCENE_ANIM_CHANNEL* ch = &m->channels[i];
        // Only channels with a private target are offered: their value belongs to the channel
        // itself, not to a node, light or other record. The first match wins.
        if (ch->flags > 0x77FFFFFFu && ch->nameHash == hash && ch->subId == sub) return ch->target;
    }
    return nullptr;
}

// =============================================================================================
// Drawing

int32_t Model_Draw(MODEL_INSTANCE* m)
{
    // Nodes are drawn in array order with the matrices of the last evaluation; nothing is updated
    // here.
    for (uint32_t i = 0; i < m->nodeCount; ++i) SceneNode_Draw(&m->nodes[i]);
    return 1;
}

int32_t Model_GetLastFrameTag(const MODEL_INSTANCE* m)
{
    int32_t last = 0;
    auto take = [&last](int32_t t) {
        // Keeps the latest tag and skips 0, which means not used: tags 5, 0 and 9 give 9.
        if (t != 0 && (last == 0 || t - last > 0)) last = t;
    };
    // Meshes, effects, materials and textures each note the frame that used them, and the model is
    // as busy as the latest of these.
    for (uint32_t i = 0; i < m->meshCount; ++i) take(m->meshes[i].frameTag);
    for (uint32_t i = 0; m->effects && i < m->effectCount; ++i)
        take(static_cast<int32_t>(reinterpret_cast<const EFFECT*>(m->effects + i * MODEL_EFFECT_BYTES)->frameTag));
    for (uint32_t i = 0; m->materials && i < m->materialCount; ++i)
        take(static_cast<int32_t>(reinterpret_cast<const MATERIAL*>(m->materials + i * MODEL_MATERIAL_BYTES)->frameTag));
    for (uint32_t i = 0; i < Model_GetTextureCount(m); ++i)
        take(Texture_GetLastUse(Model_GetTextureAt(const_cast<MODEL_INSTANCE*>(m), i)));
    return last;
}

// =============================================================================================
// Instances

namespace {

// Hands out consecutive pieces of one block. With no base it only adds up sizes and returns null,
// so the same building code measures first and fills afterwards.
struct INSTANCE_LAYOUT {
    uint32_t size = 0, alignment = 4;
    uint8_t* base = nullptr;
    uint8_t* Take(uint32_t bytes, uint32_t align)
    {
        // Rounded up to the piece's alignment, a power of two: after 20 bytes a piece aligned to
        // 16 starts at 32. Offsets are aligned relative to base, so the caller's memory must
        // itself have the final alignment.
        size = (size + align - 1) & ~(align - 1);
        if (align > alignment) alignment = align;
        uint8_t* p = base ? base + size : nullptr;
        size += bytes;
        return p;
    }
};

// Channels may be shared with the source unless one of them drives something the instance is about
// to own. Sharing them then would animate the source's values and leave the copy still.
bool Channels_NeedCopy(const MODEL_INSTANCE* m, uint32_t flags)
{
    if (flags & INSTANCE_CHANNELS) return true;
    if (m->channelCount == 0) return false;
    // Nodes are copied for each instance, so a channel that drives a node's local matrix makes a
    // copy necessary whatever the flags say.
    if (Model_ChannelTargetsIn(m, m->nodes, m->nodeCount * sizeof(SCENE_NODE))) return true;
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        const SCENE_NODE* n = &m->nodes[i];
        if (n->mesh == nullptr) continue;
        if ((flags & INSTANCE_BONE_MATRICES) && n->boneMatrices &&
            Model_ChannelTargetsIn(m, n->boneMatrices, n->mesh->boneCount * 64))
            return true;
        if ((flags & INSTANCE_MORPH_WEIGHTS) && n->morphWeights &&
            Model_ChannelTargetsIn(m, n->morphWeights, n->mesh->morphTargetCount * 4))
            return true;
    }
    if ((flags & INSTANCE_MATERIALS) && m->materials == nullptr && m->legacyMaterials &&
        Model_ChannelTargetsIn(m, m->legacyMaterials, m->materialCount * MODEL_LEGACY_MATERIAL_BYTES))
        return true;
    // A copied rig-driver table has its own data words: channels that drive them must follow.
    if ((flags & INSTANCE_RIG_DRIVERS) && m->rigDrivers) {
        const RIG_DRIVER_TABLE* table = reinterpret_cast<const RIG_DRIVER_TABLE*>(m->rigDrivers);
        if (table->data && Model_ChannelTargetsIn(m, reinterpret_cast<const void*>(uintptr_t(table->data)),
                                                  4u * table->dataSize))
            return true;
    }
    return false;
}

// Moves an address inside [from, from + size) to the same place in `to`.
void* Moved(void* p, const void* from, uint32_t size, void* to)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(p), f = reinterpret_cast<uintptr_t>(from);
    // Addresses outside the old range come back unchanged, so calls can be chained over several
    // ranges. With from 1000, size 64 and to 5000, 1016 becomes 5016 and 1064 stays.
    if (from == nullptr || to == nullptr || a < f || a - f >= size) return p;
    return static_cast<uint8_t*>(to) + (a - f);
}

// With MATERIALs, flag 1 gives the instance copies over data blocks of their own. A material
// flagged for replacement is first offered to the resolver; the answer is copied in its place
// under the replaced one's name, with the replaced one's values.
MATERIAL* Instance_CopyMaterials(MODEL_INSTANCE* m, uint32_t flags, INSTANCE_LAYOUT& L, MODEL_INSTANCE* inst,
                                 MODEL_RESOLVER resolver, void* user)
{
    if (!(flags & INSTANCE_MATERIALS) || m->materials == nullptr || m->materialCount == 0) return nullptr;
    MATERIAL* source = reinterpret_cast<MATERIAL*>(m->materials);
    MATERIAL* copies = reinterpret_cast<MATERIAL*>(L.Take(m->materialCount * sizeof(MATERIAL), 4));
    for (uint32_t i = 0; i < m->materialCount; ++i) {
        MATERIAL* from = &source[i];
        // The resolver is asked in the measuring run as well, because a replacement may need a
        // data block of another size. It has to give the same answer both times, or the measured
        // size would not fit.
        if ((from->flags & 0x4) && resolver)
            if (auto* r = static_cast<MATERIAL*>(resolver(user, 0x8D685712u, from->nameHash, 0))) from = r;
        // The size follows the effect of the material really copied, which may be the replacement.
        uint32_t bytes = from->effect && from->data ? from->effect->dataSize : 0;
        uint8_t* data = bytes ? L.Take(bytes, 16) : nullptr;
        // The measuring run stops here, after taking the same pieces as the real one.
        if (!inst) continue;
        Material_Clone(from, &copies[i], data);
        // The copy answers to the old name, so lookups by that name still find it.
        if (from != &source[i]) {
            copies[i].nameHash = source[i].nameHash;
            Material_CopyValues(&copies[i], &source[i], 1, 1, 1, 0, 0);
        }
        if (resolver) Material_Resolve(&copies[i], resolver, user);
    }
    // Set after the loop, once the copies are complete; Instance_Build then points the nodes at
    // the table returned.
    if (inst) inst->materials = reinterpret_cast<uint8_t*>(copies);
    return copies;
}

// Meshes are copied when asked (flag 0x10) or when a copy needs parts of its own for these
// flags; the copies' nodes point at them.
void Instance_CopyMeshes(MODEL_INSTANCE* m, uint32_t flags, INSTANCE_LAYOUT& L, MODEL_INSTANCE* inst,
                         SCENE_NODE* nodes, uint32_t first, uint32_t count, bool single)
{
    // A node instance copies the node's own mesh (the one its mesh name found at bind): a mesh
    // looked up by the node's name would leave a node whose mesh is named otherwise without one.
    SKELETON* only = single ? m->nodes[first].mesh : nullptr;
    uint32_t meshes = single ? (only ? 1 : 0) : m->meshCount;
    SKELETON* from = single ? only : m->meshes;
    bool need = (flags & INSTANCE_MESHES) != 0;
    // Even without the mesh flag, one mesh that needs parts of its own for these flags causes all
    // meshes in question to be copied, because they have to form one array.
    for (uint32_t i = 0; i < meshes && !need; ++i) need = Skeleton_CloneSize(&from[i], flags) > 0;
    if (!need || meshes == 0) return;
    SKELETON* copies = reinterpret_cast<SKELETON*>(L.Take(meshes * sizeof(SKELETON), 16));
    for (uint32_t i = 0; i < meshes; ++i) {
        // The parts follow in the same block, aligned to 32, one mesh after another.
        uint8_t* parts = L.Take(Skeleton_CloneSize(&from[i], flags), 32);
        if (inst) Skeleton_Clone(&from[i], &copies[i], flags, parts);
    }
    if (!inst) return;
    inst->meshes = copies;
    inst->meshCount = meshes;
    // Tells Instance_Unbind to release the clones.
    inst->state |= MODEL_STATE_OWNS_MESHES;
    for (uint32_t j = 0; j < count; ++j) {
        SKELETON* mesh = m->nodes[first + j].mesh;
        // A node's place in the old array gives its place in the new one: the third source mesh
        // maps to the third copy. Nodes whose mesh lies elsewhere keep it.
        if (mesh >= from && mesh < from + meshes) nodes[j].mesh = copies + (mesh - from);
    }
}

// `only` >= 0: an instance of that one node, without channels of its own.
MODEL_INSTANCE* Instance_Build(MODEL_INSTANCE* m, uint32_t flags, INSTANCE_LAYOUT& L, int32_t only = -1,
                               MODEL_RESOLVER resolver = nullptr, void* user = nullptr)
{
    // The same path serves measuring and building, so pieces must be taken in the same order and
    // with the same sizes whether or not inst is set. Writes depend on inst; calls to Take must
    // not.
    uint32_t first = only < 0 ? 0 : static_cast<uint32_t>(only);
    uint32_t count = only < 0 ? m->nodeCount : 1;
    MODEL_INSTANCE* inst = reinterpret_cast<MODEL_INSTANCE*>(L.Take(sizeof(MODEL_INSTANCE), 4));
    if (inst) {
        *inst = *m;
        // The header was copied whole, so whatever is not replaced below stays shared with the
        // source, which therefore has to outlive the instance. The run-time words are set anew.
        inst->state = MODEL_STATE_INSTANCE;
        inst->instanceFlags = flags;
        inst->nodeCount = count;
    }
    SCENE_NODE* nodes = count ? reinterpret_cast<SCENE_NODE*>(L.Take(count * sizeof(SCENE_NODE), 16)) : nullptr;
    if (inst) {
        if (nodes) std::memcpy(nodes, m->nodes + first, count * sizeof(SCENE_NODE));
        inst->nodes = nodes;
    }
    // Bone matrices and morph weights are copied per node on request. They start with the source's
    // present values, not with a default pose.
    for (uint32_t j = 0; j < count; ++j) {
        const SCENE_NODE* n = &m->nodes[first + j];
        if (n->mesh == nullptr) continue;
        if ((flags & INSTANCE_BONE_MATRICES) && n->boneMatrices && n->mesh->boneCount) {
            uint8_t* p = L.Take(n->mesh->boneCount * 64, 16);
            if (inst) {
                std::memcpy(p, n->boneMatrices, n->mesh->boneCount * 64);
                nodes[j].boneMatrices = reinterpret_cast<MATRIX4*>(p);
            }
        }
        if ((flags & INSTANCE_MORPH_WEIGHTS) && n->morphWeights && n->mesh->morphTargetCount) {
            uint8_t* p = L.Take(n->mesh->morphTargetCount * 4, 4);
            if (inst) {
                std::memcpy(p, n->morphWeights, n->mesh->morphTargetCount * 4);
                nodes[j].morphWeights = reinterpret_cast<float*>(p);
            }
        }
    }
    uint8_t* legacy = nullptr;
    // Legacy materials are copied only when the source has no MATERIALs, the same precedence as in
    // binding.
    if ((flags & INSTANCE_MATERIALS) && m->materials == nullptr && m->legacyMaterials && m->materialCount) {
        legacy = L.Take(m->materialCount * MODEL_LEGACY_MATERIAL_BYTES, 16);
        if (inst) {
            // Each copy's chain continues in the copies, as the source's does in its records.
            const LEGACY_MATERIAL* from = reinterpret_cast<const LEGACY_MATERIAL*>(m->legacyMaterials);
            for (uint32_t i = 0; i < m->materialCount; ++i)
                LegacyMaterial_Copy(&from[i], reinterpret_cast<LEGACY_MATERIAL*>(legacy) + i, i, m->materialCount);
            inst->legacyMaterials = legacy;
            for (uint32_t j = 0; j < count; ++j)
                if (nodes[j].legacyMaterials) nodes[j].legacyMaterials = legacy;
        }
    }
    MATERIAL* copies = Instance_CopyMaterials(m, flags, L, inst, resolver, user);
    // Nodes point at their table directly, so each copied node has to be turned to the copies as
    // well as the header.
    if (inst && copies)
        for (uint32_t j = 0; j < count; ++j)
            if (nodes[j].materials) nodes[j].materials = copies;
    if (only >= 0) {
        if (inst) {
            // The source's channels drive nodes by address, and just one of those nodes exists
            // here; the instance of a single node is therefore left without animation.
            inst->channelCount = 0;
            inst->channels = nullptr;
        }
    } else if (Channels_NeedCopy(m, flags) && m->channelCount) {
        SCENE_ANIM_CHANNEL* channels = reinterpret_cast<SCENE_ANIM_CHANNEL*>(L.Take(m->channelCount * sizeof(SCENE_ANIM_CHANNEL), 4));
        if (inst) {
            std::memcpy(channels, m->channels, m->channelCount * sizeof(SCENE_ANIM_CHANNEL));
            inst->channels = channels;
        }
        for (uint32_t i = 0; i < m->channelCount; ++i) {
            SCENE_ANIM_CHANNEL* src = &m->channels[i];
            // A private channel gets a slot of its own behind the channels, so two instances do
            // not overwrite each other's value.
            if (src->flags > 0x77FFFFFFu) {
                const uint32_t bytes = Channel_PrivateSlotBytes(src);
                // Slots of 16 bytes or more may hold vectors or matrices and are aligned to 16;
                // smaller ones to 4.
                uint8_t* p = L.Take(bytes, bytes >= 16 ? 16 : 4);
                if (inst) {
                    // Starts from the source's present value, or from zero when the channel has no
                    // target.
                    if (src->target) std::memcpy(p, src->target, bytes);
                    else std::memset(p, 0, bytes);
                    channels[i].target = p;
                }
                continue;
            }
            if (!inst) continue;
            void* t = channels[i].target;
            // Moves the target into whichever copy now holds it: a node, its bone matrices, its
            // morph weights or a legacy material. A target in something still shared is left where
            // it is.
            t = Moved(t, m->nodes, m->nodeCount * sizeof(SCENE_NODE), nodes);
            for (uint32_t k = 0; k < m->nodeCount; ++k) {
                const SCENE_NODE* n = &m->nodes[k];
                if (n->mesh == nullptr) continue;
                if (nodes[k].boneMatrices != n->boneMatrices)
                    t = Moved(t, n->boneMatrices, n->mesh->boneCount * 64, nodes[k].boneMatrices);
                if (nodes[k].morphWeights != n->morphWeights)
                    t = Moved(t, n->morphWeights, n->mesh->morphTargetCount * 4, nodes[k].morphWeights);
            }
            if (legacy) t = Moved(t, m->legacyMaterials, m->materialCount * MODEL_LEGACY_MATERIAL_BYTES, legacy);
            channels[i].target = t;
        }
    }
    // After the channels, whose targets were moved with the source's mesh counts; this step
    // changes the mesh pointers of the copied nodes.
    Instance_CopyMeshes(m, flags, L, inst, nodes, first, count, only >= 0);
    if ((flags & INSTANCE_RIG_DRIVERS) && m->rigDrivers) {
        const RIG_DRIVER_TABLE* table = reinterpret_cast<const RIG_DRIVER_TABLE*>(m->rigDrivers);
        uint8_t* p = L.Take(RigDriver_CopySize(table), 16);
        if (inst) {
            RIG_DRIVER_TABLE* copy = RigDriver_Copy(table, p);
            inst->rigDrivers = reinterpret_cast<uint8_t*>(copy);
            // Channels of the instance that drive the table's data now drive the copy's.
            if (inst->channels != m->channels && table->data && copy->data)
                for (uint32_t i = 0; i < inst->channelCount; ++i)
                    inst->channels[i].target =
                        Moved(inst->channels[i].target, reinterpret_cast<void*>(uintptr_t(table->data)),
                              4u * table->dataSize, reinterpret_cast<void*>(uintptr_t(copy->data)));
            // Done last, when the copied nodes and materials are in place: binding connects the
            // table to the instance's own bones, weights and parameters.
            RigDriver_Bind(inst);
        }
    }
    if (inst) {
        inst->instanceCount = 0;
        inst->source = m;
        // The root is the loaded scene at the bottom of the chain, even when the instance was made
        // from another instance.
        inst->root = (m->state & MODEL_STATE_INSTANCE) ? m->root : m;
        MODEL_INSTANCE* root = inst->root;
        // Inserted right behind the root, so the most recent instance comes first in the ring.
        inst->ringNext = root->ringNext;
        inst->ringPrevious = root;
        root->ringNext->ringPrevious = inst;
        root->ringNext = inst;
        ++root->instanceCount;
        // With B made from A and C made from B, A counts two instances and B one. Instance_Unbind
        // takes back exactly these.
        if (m != root) ++m->instanceCount;
    }
    return inst;
}

}  // namespace

namespace {

// The copies look for what they name through the caller's resolver first, then the instance.
void Instance_ResolveMaterials(MODEL_INSTANCE* inst, MODEL_RESOLVER resolver, void* user)
{
    // Covers both a measuring run, which has no instance, and an instance that shares its source's
    // materials: those must not be resolved again on its behalf.
    if (!inst || !(inst->instanceFlags & INSTANCE_MATERIALS) || !inst->materials) return;
    // Lives on the stack for the length of the loop; it pairs the caller's resolver with the
    // instance as the fallback.
    MODEL_RESOLVE_RECORD r{inst, resolver, user};
    for (uint32_t i = 0; i < inst->materialCount; ++i)
        Material_Resolve(reinterpret_cast<MATERIAL*>(inst->materials) + i, Model_ResolveWithCallback, &r);
}

}  // namespace

int32_t Model_GetInstanceSize(const MODEL_INSTANCE* model, uint32_t flags, uint32_t* size, uint32_t* alignment,
                              MODEL_RESOLVER resolver, void* user)
{
    INSTANCE_LAYOUT L;
    // A measuring run: without a base, Instance_Build returns null for the instance and does not
    // write to the model, which is why the const can be dropped here.
    Instance_Build(const_cast<MODEL_INSTANCE*>(model), flags, L, -1, resolver, user);
    *size = L.size;
    *alignment = L.alignment;
    return 1;
}

uint32_t Model_GetInstanceSizeOnly(const MODEL_INSTANCE* model, uint32_t flags, MODEL_RESOLVER resolver, void* user)
{
    uint32_t size, alignment;
    // For callers who know the alignment already; the memory must still meet it.
    Model_GetInstanceSize(model, flags, &size, &alignment, resolver, user);
    return size;
}

MODEL_INSTANCE* Model_Instantiate(MODEL_INSTANCE* model, uint32_t flags, void* memory, MODEL_RESOLVER resolver,
                                  void* user)
{
    INSTANCE_LAYOUT L;
    // memory must have the size and alignment reported for the same flags and resolver. A null
    // pointer would turn this into a measuring run that returns null.
    L.base = static_cast<uint8_t*>(memory);
    MODEL_INSTANCE* inst = Instance_Build(model, flags, L, -1, resolver, user);
    Instance_ResolveMaterials(inst, resolver, user);
    return inst;
}

namespace {

int32_t Node_IndexByName(const MODEL_INSTANCE* m, const char16_t* name)
{
    // The null test sits in the loop condition, so a null name falls through to -1. Nodes without
    // a name are passed over.
    for (uint32_t i = 0; name && i < m->nodeCount; ++i)
        if (m->nodes[i].name && Str_Equal(m->nodes[i].name, name)) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

int32_t Model_GetNodeInstanceSize(const MODEL_INSTANCE* model, const char16_t* nodeName, uint32_t flags,
                                  uint32_t* size, uint32_t* alignment, MODEL_RESOLVER resolver, void* user)
{
    // The outputs are cleared first, so a caller who ignores the result of 0 sees a size of 0;
    // either pointer may be null.
    if (size) *size = 0;
    if (alignment) *alignment = 0;
    int32_t node = Node_IndexByName(model, nodeName);
    if (node < 0) return 0;
    INSTANCE_LAYOUT L;
    Instance_Build(const_cast<MODEL_INSTANCE*>(model), flags, L, node, resolver, user);
    if (size) *size = L.size;
    if (alignment) *alignment = L.alignment;
    return 1;
}

MODEL_INSTANCE* Model_CreateNodeInstance(MODEL_INSTANCE* model, const char16_t* nodeName, uint32_t flags, void* memory,
                                         MODEL_RESOLVER resolver, void* user)
{
    int32_t node = Node_IndexByName(model, nodeName);
    // An unknown node leaves the caller's memory untouched.
    if (node < 0) return nullptr;
    INSTANCE_LAYOUT L;
    L.base = static_cast<uint8_t*>(memory);
    MODEL_INSTANCE* inst = Instance_Build(model, flags, L, node, resolver, user);
    Instance_ResolveMaterials(inst, resolver, user);
    return inst;
}

// =============================================================================================
// Lookups

SCENE_NODE* Model_GetNodeAt(MODEL_INSTANCE* m, uint32_t index) { return index < m->nodeCount ? &m->nodes[index] : nullptr; }

SCENE_NODE* Scene_FindNodeByHash(MODEL_INSTANCE* m, NAME_HASH hash)
{
    // The first node of that hash is returned, so of two nodes with the same name the later one
    // cannot be reached this way.
    for (uint32_t i = 0; i < m->nodeCount; ++i)
        if (m->nodes[i].nameHash == hash) return &m->nodes[i];
    return nullptr;
}

MATERIAL* Scene_FindEntryById(MODEL_INSTANCE* m, NAME_HASH hash)
{
    if (m->materials == nullptr) return nullptr;
    for (uint32_t i = 0; i < m->materialCount; ++i) {
        uint32_t h;
        // Read with memcpy because the table is kept as raw bytes; the hash is the record's first
        // word.
        std::memcpy(&h, m->materials + i * MODEL_MATERIAL_BYTES, 4);  // MATERIAL::nameHash
        if (h == hash) return reinterpret_cast<MATERIAL*>(m->materials + i * MODEL_MATERIAL_BYTES);
    }
    return nullptr;
}

void* Model_GetMaterialAt(MODEL_INSTANCE* m, uint32_t index)
{
    // Legacy records are not MATERIALs: a model without MATERIALs has none at any index.
    if (m->materials == nullptr || index >= m->materialCount) return nullptr;
    // Records are MODEL_MATERIAL_BYTES apart, so the index is scaled by hand on the byte pointer.
    return m->materials + index * MODEL_MATERIAL_BYTES;
}

void* Model_FindLegacyMaterialByNameHash(MODEL_INSTANCE* m, NAME_HASH hash)
{
    // Legacy records keep no name hash of their own: their names are hashed.
    if (m->legacyMaterials == nullptr) return nullptr;
    return LegacyMaterial_FindByName(hash, m->materialCount, reinterpret_cast<LEGACY_MATERIAL*>(m->legacyMaterials));
}

// A model without a texture array reports 0 whatever its count says, so loops bounded by this do
// not need to test the pointer.
uint32_t Model_GetTextureCount(const MODEL_INSTANCE* m) { return m->textures ? m->textureCount : 0; }
TEXTURE_RECORD* Model_GetTextureAt(MODEL_INSTANCE* m, uint32_t index)
{
    if (m->textures == nullptr || index >= m->textureCount) return nullptr;
    return reinterpret_cast<TEXTURE_RECORD*>(reinterpret_cast<uint8_t*>(m->textures) + index * MODEL_TEXTURE_BYTES);
}

TEXTURE_RECORD* Model_FindTextureByHash(MODEL_INSTANCE* m, NAME_HASH hash)
{
    for (uint32_t i = 0; i < Model_GetTextureCount(m); ++i) {
        TEXTURE_RECORD* t = Model_GetTextureAt(m, i);
        if (t->nameHash == hash) return t;
    }
    return nullptr;
}

uint32_t Model_GetSkeletonCount(const MODEL_INSTANCE* m) { return m->meshCount; }
SKELETON* Model_GetSkeletons(MODEL_INSTANCE* m) { return m->meshes; }
SKELETON* Model_GetSkeletonAt(MODEL_INSTANCE* m, uint32_t index) { return index < m->meshCount ? &m->meshes[index] : nullptr; }
SKELETON* Model_GetSkeleton(MODEL_INSTANCE* m) { return m->meshCount ? m->meshes : nullptr; }
SKELETON* Model_GetNextSkeleton(MODEL_INSTANCE* m, const SKELETON* mesh)
{
    const SKELETON* n = mesh + 1;
    // The mesh passed must be one of this model's. Null after the last one ends a walk begun with
    // Model_GetSkeleton.
    return n < m->meshes + m->meshCount ? const_cast<SKELETON*>(n) : nullptr;
}
int32_t Model_FindSkeletonIndexByName(MODEL_INSTANCE* m, const char16_t* name)
{
    // Compares the names themselves, unlike the lookup by hash; a mesh without a name is skipped.
    for (uint32_t i = 0; i < m->meshCount; ++i)
        if (m->meshes[i].name && Str_Equal(m->meshes[i].name, name)) return static_cast<int32_t>(i);
    return -1;
}
SKELETON* Model_FindSkeletonByName(MODEL_INSTANCE* m, const char16_t* name)
{
    int32_t i = Model_FindSkeletonIndexByName(m, name);
    return i < 0 ? nullptr : &m->meshes[i];
}
int32_t Model_FindSkeletonIndexByHash(MODEL_INSTANCE* m, NAME_HASH hash)
{
    for (uint32_t i = 0; i < m->meshCount; ++i)
        if (m->meshes[i].nameHash == hash) return static_cast<int32_t>(i);
    return -1;
}
SKELETON* Model_FindSkeletonByHash(MODEL_INSTANCE* m, NAME_HASH hash)
{
    int32_t i = Model_FindSkeletonIndexByHash(m, hash);
    return i < 0 ? nullptr : &m->meshes[i];
}

MODEL_CAMERA* Model_FindCamera(MODEL_INSTANCE* m, NAME_HASH hash)
{
    // cameraCount bounds the loop, so a model without cameras returns null without its array being
    // read.
    for (uint32_t i = 0; i < m->cameraCount; ++i)
        if (m->cameras[i].nameHash == hash) return &m->cameras[i];
    return nullptr;
}
MODEL_CAMERA* Model_FindCameraByName(MODEL_INSTANCE* m, const char16_t* name)
{
    if (name == nullptr) return nullptr;
    for (uint32_t i = 0; i < m->cameraCount; ++i)
        if (m->cameras[i].name && Str_Equal(m->cameras[i].name, name)) return &m->cameras[i];
    return nullptr;
}
MODEL_CAMERA* Model_FindLight(MODEL_INSTANCE* m, NAME_HASH hash)
{
    for (uint32_t i = 0; i < m->lightCount; ++i)
        if (m->lights[i].nameHash == hash) return &m->lights[i];
    return nullptr;
}
// Hands out row 2 of the light's matrix as it stands, neither normalised nor negated.
void Light_GetDirection(const MODEL_CAMERA* light, VECTOR4* out)
{
    *out = VECTOR4{light->matrix.m[2][0], light->matrix.m[2][1], light->matrix.m[2][2], light->matrix.m[2][3]};
}

void* Model_FindTextField(MODEL_INSTANCE* m, NAME_HASH hash)
{
    // Text fields keep their name hash where nodes and cameras do, after the name.
    for (uint32_t i = 0; m->textFields && i < m->textFieldCount; ++i) {
        TEXT_FIELD* f = reinterpret_cast<TEXT_FIELD*>(m->textFields + i * MODEL_TEXT_FIELD_BYTES);
        if (f->nameHash == hash) return f;
    }
    return nullptr;
}

// The common lookup behind the material resolvers. kind selects the table and id the name hash;
// sub matters only for the four value kinds at the end. An unknown kind gives null, which lets a
// caller fall back to something else.
void* Model_FindByHash(MODEL_INSTANCE* m, uint32_t kind, uint32_t id, uint32_t sub)
{
    switch (kind) {
        case 0x407D0C17u:
            return Model_FindTextField(m, id);
        case 0x74D2BD1Bu:
            for (uint32_t i = 0; i < m->effectCount; ++i) {
                uint32_t h;
                std::memcpy(&h, m->effects + i * MODEL_EFFECT_BYTES, 4);  // first word, as every named record
                if (h == id) return m->effects + i * MODEL_EFFECT_BYTES;
            }
            return nullptr;
        case 0xA19894B5u:
            for (uint32_t i = 0; i < m->channelCount; ++i)
                if (m->channels[i].nameHash == id) return &m->channels[i];
            return nullptr;
        // Two kinds share one answer, the mesh of that name.
        case 0xB2463C45u:
        case 0x6A1F8705u:
            return Model_FindSkeletonByHash(m, id);
        case 0xB267C7AEu:
            return m->rigDrivers ? RigDriver_EntryValue(m->rigDrivers, id) : nullptr;
        case 0x6F30970Bu:
            // The type of the record returned depends on the model: a MATERIAL when it has such a
            // table, otherwise a legacy material.
            if (m->materials) return Scene_FindEntryById(m, id);
            return Model_FindLegacyMaterialByNameHash(m, id);
        case KIND_TEXTURE:
            return Model_FindTextureByHash(m, id);
        case 0x052BD489u:
            return Model_FindCamera(m, id);
        case 0x32570B30u:
            return Model_FindLight(m, id);
        case KIND_FLOAT:
        case KIND_VECTOR4:
        case KIND_MATRIX:
        case KIND_COLOR:
            if (id != 0) {
                // An id that names a node gives null at once, so a channel of the same name is not
                // offered in its place. Cameras and text fields are treated alike further down.
                if (Scene_FindNodeByHash(m, id)) return nullptr;
                if (MODEL_CAMERA* l = Model_FindLight(m, id)) {
                    switch (sub) {
                        // The light's record itself, which begins with its matrix.
                        case 0x08CB8649u: return l;
                        case USAGE_COLOR: return &l->colour;
                        default:
                            if (sub == Hash_Narrow("INTENSITY")) return &l->intensity;
                            // Direction and position are rows 2 and 3 of the light's matrix,
                            // returned as addresses, so a reader sees the light move as it is
                            // animated.
                            if (sub == Hash_Narrow("DIRECTION")) return &l->matrix.m[2][0];
                            if (sub == Hash_Narrow("POSITION")) return &l->matrix.m[3][0];
                            // Other names are looked for among the light's own properties, but
                            // only for the float and vector kinds.
                            if (kind == KIND_VECTOR4 || kind == KIND_FLOAT) return Props_Find(l->properties, sub);
                            return nullptr;
                    }
                }
                if (Model_FindCamera(m, id) || Model_FindTextField(m, id)) return nullptr;
            }
            if (kind == KIND_FLOAT) {
                // Addresses of the header's time words, so the reader follows the model's time
                // without asking again.
                if (sub == 0x52A4C051u) return &m->startTime;
                if (sub == 0x86738C23u) return &m->endTime;
                if (sub == 0xC1F3E005u) return &m->time;
            }
            // Reached with id 0 too, or with a name that belongs to none of the owners above.
            return Model_FindChannelTarget(m, id, sub);
        default:
            return nullptr;
    }
}

void* Model_ResolveWithCallback(void* record, uint32_t kind, uint32_t id, uint32_t sub)
{
    const MODEL_RESOLVE_RECORD* r = static_cast<const MODEL_RESOLVE_RECORD*>(record);
    if (r == nullptr) return nullptr;
    // A null answer from the callback is not final; the model is then asked.
    if (r->callback)
        if (void* found = r->callback(r->user, kind, id, sub)) return found;
    return r->model ? Model_FindByHash(r->model, kind, id, sub) : nullptr;
}

void Model_ApplyTextureOverrides(MODEL_INSTANCE* m, MODEL_INSTANCE* source)
{
    if (m == nullptr || source == nullptr) return;
    // Owning textures keep their pixels (their stored form must come back on unbinding, and
    // other models may draw them); references are the ones meant to be pointed elsewhere.
    Textures_ResolveReferences(m, source);
    // Legacy materials have no resolver, so for them the texture references above are all that
    // changes.
    if (m->materials == nullptr) return;
    // Slots find source's texture of their name first; everything else is the model's own.
    MODEL_RESOLVE_RECORD r{m,
                           [](void* u, uint32_t kind, uint32_t id, uint32_t) -> void* {
                               // Answering null for other kinds sends the query on to m, and so
                               // does a texture that source does not have. In this record the
                               // callback's user is source and the fallback model is m.
                               if (kind != KIND_TEXTURE) return nullptr;
                               return Model_FindTextureByHash(static_cast<MODEL_INSTANCE*>(u), id);
                           },
                           source};
    for (uint32_t i = 0; i < m->materialCount; ++i)
        Material_Resolve(reinterpret_cast<MATERIAL*>(m->materials) + i, Model_ResolveWithCallback, &r);
}

// =============================================================================================
// Cameras and lights

int32_t Model_ApplyCamera(MODEL_INSTANCE* m, const char16_t* cameraName, CAMERA_VIEW* view)
{
    if (m == nullptr || view == nullptr) return 0;
    MODEL_CAMERA* c = Model_FindCameraByName(m, cameraName);
    // A model without that camera counts as success, and the view keeps its earlier camera.
    if (c == nullptr) return 1;
    const MATRIX4& x = c->matrix;
    // Row 3 of the camera's matrix is its position.
    VECTOR4 eye{x.m[3][0], x.m[3][1], x.m[3][2], 1.0f};
    // The camera looks against its row 2: with an identity matrix the forward direction is (0, 0,
    // -1). Up and right are rows 1 and 0 unchanged.
    VECTOR4 forward{-x.m[2][0], -x.m[2][1], -x.m[2][2], -x.m[2][3]};
    VECTOR4 up{x.m[1][0], x.m[1][1], x.m[1][2], x.m[1][3]};
    VECTOR4 right{x.m[0][0], x.m[0][1], x.m[0][2], x.m[0][3]};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
    // The record stores a focal length, which is converted because the view wants an angle.
    View_SetFov(view, Lens_GetFieldOfView(c->focalLength));
    return 1;
}

int32_t Model_ApplyLights(MODEL_INSTANCE* m, CAMERA_VIEW* view)
{
    if (m == nullptr || view == nullptr) return 0;
    for (uint32_t i = 0; i < m->lightCount; ++i) {
        const MODEL_CAMERA& l = m->lights[i];
        VIEW_LIGHT light;
        // Type 1 shines along row 2 of its matrix; other types are taken as ambient, with colour
        // and intensity but no direction.
        if (l.lightType == 1) {
            if (i >= VIEW_LIGHT_COUNT) continue;
            VECTOR4 d{l.matrix.m[2][0], l.matrix.m[2][1], l.matrix.m[2][2], 0.0f};
            Light_InitDirectional(&light, &d, l.colour, l.intensity);
        } else {
            Light_InitAmbient(&light, l.colour, l.intensity);
        }
        // The light's index in the model is also its slot in the view.
        View_SetLight(view, static_cast<int32_t>(i), &light);
    }
    // Limited to the slots the view has, however many lights the model holds.
    view->lightCount = static_cast<int32_t>(m->lightCount < VIEW_LIGHT_COUNT ? m->lightCount : VIEW_LIGHT_COUNT);
    return 1;
}

int32_t Model_ApplyCameraAndLights(MODEL_INSTANCE* m, const char16_t* cameraName, CAMERA_VIEW* view)
{
    // The result is the camera's alone. The lights are applied even when no camera of that name
    // exists.
    int32_t r = Model_ApplyCamera(m, cameraName, view);
    Model_ApplyLights(m, view);
    return r;
}
