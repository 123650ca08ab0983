// SCNE resources: writer-made scenes (skinned meshes, channels, effects with MATERIALs or legacy
// materials, text fields, material controllers, cameras, lights and a rig-driver table) in
// static archives, loaded through the model module's scene handler. A bound scene is stepped
// through time and evaluated (channels, rig drivers and skins), instanced and evaluated again,
// then unloaded.
#include <cstdlib>
#include <cstring>

#include "core/hash.h"
#include "gfx/devobj.h"
#include "gfx/matcontroller.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/scene_fixture.h"
#include "tools/fuzz/fuzz_scene.h"

namespace {

// The load, the walk over the scenes and the unload must all use this one package hash.
constexpr NAME_HASH kPackage = 0x5C0E0000u;
constexpr NAME_HASH kScene = 0x5C0E0001u;

SCENE_PROPERTY FloatProperty(NAME_HASH name, float value)
{
    SCENE_PROPERTY p;
    p.nameHash = name;
    // The property holds the float's raw four bytes, not a converted number.
    std::memcpy(p.value, &value, 4);
    return p;
}

// Extends the two-bone quad so that its parts refer to each other by index or by name hash.
// Renaming a material, text field or property here means changing the controller or channel that
// hashes the same name, or the reference no longer resolves.
SCENE_DESC Full(bool legacy)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.nodes[0].properties.push_back(FloatProperty(Hash_Narrow("height"), 0.0f));
    d.cameras[0].properties = {FloatProperty(Hash_Narrow("zoom"), 0.0f)};
    EFFECT_DESC fx;
    fx.nameHash = Hash_Narrow("glowfx");
    EB_PARAM tint{"Tint"};
    tint.link = true;
    EB_PARAM driven{"Driven"};
    driven.link = true;
    driven.nameHash = CONTROLLER_PARAM;
    fx.params = {tint, driven};
    fx.slots = {{"Base"}};
    fx.techniques = {{"Main", {{"Glow"}}}};
    d.effects = {fx};
    // The quad's own materials go first, so that a legacy scene carries legacy materials alone.
    d.materials.clear();
    if (legacy) {
        SCENE_LEGACY_MATERIAL a, b;
        a.name = u"skin";
        // The two entries hold each other's index: entry 0 has next 1 and entry 1 has next 0. Only
        // the second sets byName.
        a.next = 1;
        b.name = u"trim";
        b.byName = true;
        b.next = 0;
        d.legacyMaterials = {a, b};
    } else {
        SCENE_MATERIAL skin, trim;
        skin.nameHash = Hash_Narrow("skin");
        // Both materials point at index 0, the single effect assigned above. Only the first has a
        // property, so the other covers an empty list.
        skin.effect = 0;
        skin.properties = {FloatProperty(Hash_Narrow("shine"), 0.0f)};
        trim.nameHash = Hash_Narrow("trim");
        trim.effect = 0;
        d.materials = {skin, trim};
    }
    SCENE_TEXT_FIELD_DESC score;
    score.name = u"score";
    score.text = u"88-79";
    score.properties = {FloatProperty(Hash_Narrow("glow"), 0.0f)};
    d.textFields = {score};
    SCENE_CONTROLLER c;
    c.name = u"pulse";
    // These hashes are those of the two materials in the branch that is not legacy.
    c.material = Hash_Narrow("skin");
    c.secondMaterial = Hash_Narrow("trim");
    c.value[0] = 0.25f;
    c.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 1.0f})};
    d.controllers = {c};
    SCENE_CHANNEL ramp;
    // The channel finds its target in two steps: the name hash is that of the text field "score",
    // made from the wide string as the field's name is, and the sub-id is that of its "glow"
    // property.
    ramp.nameHash = Hash_Wide(u"score");
    ramp.targetKind = 16;
    ramp.subId = Hash_Narrow("glow");
    ramp.tracks = {Scene_LinearTrack(0, {0.0f, 0.5f, 1.0f}, {0.0f, 2.0f, 1.0f}, true)};
    // Added to the quad's own channels, not put in their place.
    d.channels.push_back(ramp);
    return d;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    SCENE_DESC quad = Scene_TwoBoneQuad();
    out->push_back(Scene_WriteArchive(quad, kScene, RESOURCE_TYPE_SCNE));
    SCENE_DESC grid = Scene_TwoBoneQuad();
    grid.meshes[0] = Scene_SkinnedGrid(u"quad", 2, 3, 3);
    // The vertex stream and the indices move to the graphics block, which the plain quad above
    // leaves at its defaults.
    grid.meshes[0].streams[0].inGraphicsBlock = true;
    grid.meshes[0].indicesInGraphicsBlock = true;
    grid.rig.constants = {1.0f, 0.5f};
    out->push_back(Scene_WriteArchive(grid, kScene, RESOURCE_TYPE_SCNE));
    out->push_back(Scene_WriteArchive(Full(false), kScene, RESOURCE_TYPE_SCNE));
    out->push_back(Scene_WriteArchive(Full(true), kScene, RESOURCE_TYPE_SCNE));
    // Channels with private targets whose kind writes more than the flags' top byte names.
    SCENE_DESC own = Scene_TwoBoneQuad();
    SCENE_CHANNEL matrix;
    matrix.nameHash = 0x1234;
    matrix.kind = 1;
    matrix.targetKind = 16;
    matrix.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 2.0f})};
    // Copied from the first channel, so it keeps that name hash and track. The kind and target
    // then change, and a second track is added.
    SCENE_CHANNEL wide = matrix;
    wide.kind = 0;
    wide.targetKind = 15;
    wide.tracks.push_back(Scene_ConstantTrack(11, 1.0f));
    own.channels.push_back(matrix);
    own.channels.push_back(wide);
    out->push_back(Scene_WriteArchive(own, kScene, RESOURCE_TYPE_SCNE));
}

// An instance of the scene in a block of its own size (rounded to its alignment): copying it and
// evaluating its channels writes nothing outside.
void Instance(MODEL_INSTANCE* m)
{
    const uint32_t flags = INSTANCE_CHANNELS | INSTANCE_BONE_MATRICES | INSTANCE_MORPH_WEIGHTS | INSTANCE_RIG_DRIVERS;
    uint32_t bytes = 0, alignment = 0;
    // The size holds only for these flags, so the same value must go to the instantiate call
    // below.
    Model_GetInstanceSize(m, flags, &bytes, &alignment, nullptr, nullptr);
    // aligned_alloc wants a size that is a multiple of the alignment. The mask does this for
    // powers of two: 100 bytes at alignment 16 become 115 & ~15 = 112.
    void* memory = std::aligned_alloc(alignment, (bytes + alignment - 1) & ~(alignment - 1));
    FUZZ_CHECK(memory != nullptr, "no memory for an instance of %u bytes", bytes);
    MODEL_INSTANCE* inst = Model_Instantiate(m, flags, memory, nullptr, nullptr);
    // The instance has to start at the block's first byte, since the size was asked for from there
    // and the block is freed through this pointer.
    FUZZ_CHECK(inst == memory, "the instance is not at its block");
    Model_SetTime(inst, 0.5f);
    Model_Evaluate(inst);
    Model_AdvanceTime(inst, 0.3f);
    // Unbinding works on the instance itself, so it has to come before its memory is freed.
    Model_Unbind(inst, nullptr);
    std::free(memory);
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("scne.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("scne.iff"), data, size), "scratch file not written");
    // The same file is loaded twice, the second time with env.refusing in place of the null
    // argument. Each pass is checked for leaks by itself.
    for (uint32_t pass = 0; pass < 2; ++pass) {
        // Counted before the context exists. The inner braces end the context's life before the
        // count is compared, so what its destructor gives back is not taken for a leak.
        const uint32_t before = env.heap.GetAllocatedCount();
        {
            ZQSTATICCONTEXT context;
            // A refused load skips the unload but still reaches the check below, so a load that
            // fails halfway must give back what it took.
            if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr,
                                     pass == 1 ? &env.refusing : nullptr, env.work.get(), RESOURCE_WORK_BUFFER_MIN,
                                     u"fuzz", 1)) {
                Fuzz_ForEachScene(&env, context.directory, kPackage, [](MODEL_INSTANCE* m) {
                    // The seeds' tracks here run from 0 to 1, so these times meet both ends, two
                    // points between and, at 1.6, one past the last key. Skins come after the
                    // evaluation whose bones they use.
                    for (float t : {0.0f, 0.25f, 0.7f, 1.0f, 1.6f}) {
                        Model_SetTime(m, t);
                        Model_Evaluate(m);
                        Model_UpdateSkins(m);
                    }
                    Model_AdvanceTime(m, 0.3f);
                    // The copy is made from a model already evaluated and advanced, not from a
                    // freshly loaded one.
                    Instance(m);
                });
                // Unloading has to happen while the context is still in scope, and a result of 1
                // shows that it was found as a root.
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
            }
        }
        env.CheckClean(before, "a scene archive");
    }
}

const FUZZ_TARGET kTarget = {"scne", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
