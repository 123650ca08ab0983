// Scenes from the scene writer, loaded through the resource system: binding in place, exact
// unbinding, instances, time and loops, drawing with the skinning palette, and refused input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/lib.h"
#include "gfx/animchannel.h"
#include "gfx/devobj.h"
#include "gfx/effect.h"
#include "gfx/legacymaterial.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/rigdriver.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/scene_fixture.h"
#include "zqresource/context.h"
#include "tests/support/one_list_frame.h"

namespace {

constexpr NAME_HASH PACKAGE = 0x5C3E0001u;
// Scene_WriteArchive stores the scene under this name and Scene() asks for the same one, so a null
// from Scene() means that no scene of this name is loaded.
constexpr NAME_HASH SCENE_NAME = 0x00A11CE5u;

// Shared by the fixture tests below. Load and LoadBytes both go through the handler that SetUp
// registers, and Scene() then finds the bound block. Members are destroyed in reverse order of
// declaration, so the context goes before the handler and before the environment it was loaded
// into.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No GPU thread: meshes get no device buffers, and draws record without waiting for them.
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        // Without a registered handler nothing would bind a scene on load. The tests that use the
        // module's own handlers unlink this one first.
        Resource_RegisterHandler(&env.global, &handler);
    }
    // Runs before the fixture's members are destroyed, so the environment and the context still
    // exist when the model system shuts down.
    void TearDown() override { Model_Shutdown(); }

    // Writes the scene, loads it; the archive's bytes of the main block in `stored`.
    bool Load(const SCENE_DESC& desc, std::vector<uint8_t>* stored = nullptr)
    {
        std::vector<uint8_t> graphics;
        // The scene is written here for its bytes and record offsets, and again by
        // Scene_WriteArchive for the file. Comparing unloaded memory with `stored` therefore
        // relies on the writer giving the same main block both times.
        Scene_Write(desc, &mainBytes, &graphics, &layout);
        if (stored) *stored = mainBytes;
        std::vector<uint8_t> file = Scene_WriteArchive(desc, SCENE_NAME, RESOURCE_TYPE_SCNE);
        std::u16string path = env.Save("scene.iff", file);
        work.resize(RESOURCE_WORK_BUFFER_MIN);
        return Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                    static_cast<uint32_t>(work.size()), u"model_test", __LINE__) != 0;
    }
    // A stored scene loaded straight from bytes (no archive), for refusals.
    bool LoadBytes(const std::vector<uint8_t>& bytes)
    {
        ARCHIVE_WRITER w;
        // The archive holds one block of the DRAM class and no graphics block, which is enough for
        // input that is refused while its main block is checked.
        uint32_t b = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.SetData(w.AddResource(SCENE_NAME, RESOURCE_TYPE_SCNE), b, bytes);
        std::u16string path = env.Save("bad.iff", w.WriteStatic());
        work.resize(RESOURCE_WORK_BUFFER_MIN);
        return Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                    static_cast<uint32_t>(work.size()), u"model_test", __LINE__) != 0;
    }
    // Gives the loaded main block itself as a header, since binding happens in place, or null when
    // the load was refused. Its address is therefore also the base for offsets within the block.
    MODEL_INSTANCE* Scene()
    {
        return static_cast<MODEL_INSTANCE*>(
            Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, SCENE_NAME, RESOURCE_TYPE_SCNE, nullptr, 0}));
    }

    // Declared first so that it outlives the members below, which refer to its registry or were
    // loaded through it.
    RESOURCE_TEST_ENV env;
    MODEL_SCENE_HANDLER handler;
    ZQSTATICCONTEXT context;
    std::vector<uint8_t> work, mainBytes;
    // Offsets of the record tables from the start of the main block, filled in by Scene_Write.
    // Tests add field offsets to them to damage or read single words.
    SCENE_LAYOUT layout;
};

// The translation is the fourth row, floats 12 to 14 of the matrix. Use axis 0, 1 or 2 for x, y or
// z.
float Translation(const MATRIX4& m, int axis) { return m.m[3][axis]; }

// Walks the records of one bound scene and checks that stored references and names have become
// pointers to the right records. The scene has one node, one material and one mesh with two bones,
// which fixes the indices used below.
TEST_F(ModelTest, WriterSceneBindsOnLoadWithItsRecordsFound)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameHash, Hash_Wide(u"quadscene"));
    ASSERT_EQ(m->nodeCount, 1u);
    SCENE_NODE* node = Scene_FindNodeByHash(m, Hash_Wide(u"body"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mesh, Model_FindSkeletonByName(m, u"quad")) << "a node finds its mesh by name";
    EXPECT_EQ(node->materials, m->materials);
    EXPECT_EQ(Model_GetMaterialAt(m, 0), m->materials);
    // Index 1 is one past the only material, and the accessor answers null instead of reading
    // beyond the table.
    EXPECT_EQ(Model_GetMaterialAt(m, 1), nullptr);
    EXPECT_EQ(Skeleton_GetBoneIndexByHash(node->mesh, Hash_Wide(u"bone1")), 1);
    EXPECT_EQ(Skeleton_FindBone(node->mesh, u"bone0"), Skeleton_GetFirstBone(node->mesh));
    EXPECT_EQ(Skeleton_FindBone(node->mesh, u"none"), nullptr);
    EXPECT_EQ(m->channels[0].target, &node->boneMatrices[1]) << "the channel drives the child bone";
    // Props_Find returns the address of the property's value. The value of a text property is
    // itself a pointer to the characters, so one more dereference is needed to reach them.
    const char16_t* label = *static_cast<const char16_t**>(Props_Find(node->properties, Hash_Narrow("label")));
    EXPECT_TRUE(std::u16string(label) == u"skinned");
    // A node without properties has no table, so a null table has to be accepted as one in which
    // nothing is found.
    EXPECT_EQ(Props_Find(nullptr, 1), nullptr);
    MODEL_CAMERA* cam = Model_FindCameraByName(m, u"broadcast");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Model_FindCamera(m, Hash_Wide(u"broadcast")), cam);
    EXPECT_EQ(cam->focalLength, 35.0f);
    EXPECT_NE(Model_FindLight(m, Hash_Wide(u"sun")), nullptr);
    EXPECT_NE(m->rigDrivers, nullptr) << "the rig-driver table is reached";
    // Instances hang on a ring through their root. With no instance the ring closes on the scene
    // itself, which later tests use as the sign that a scene is bound or that its instances are
    // gone.
    EXPECT_EQ(m->ringNext, m);
    float* now = static_cast<float*>(Model_FindByHash(m, 0xC9A55E95u, 0, 0xC1F3E005u));
    EXPECT_EQ(now, &m->time) << "a float bound to the current time follows the animation";
    EXPECT_EQ(Model_GetSkeletonAt(m, 1), nullptr);
    // The scene's first mesh is also its last, so the walk from it ends with null.
    EXPECT_EQ(Model_GetNextSkeleton(m, Model_GetSkeleton(m)), nullptr);
    int found = 0;
    // The mesh list is circular and its head is not a mesh: the walk starts after the head and
    // stops on coming back to it. Matches are counted, so a mesh linked twice would give 2 and
    // fail.
    for (SKELETON* s = Model_GetMeshList()->next; s != Model_GetMeshList(); s = s->next) found += s == node->mesh;
    EXPECT_EQ(found, 1) << "a bound mesh is in the mesh list";
}

// Refused scenes are never handed back for unloading, however many there are: each one here
// looks bound (its instance ring names a word of the test), so an unbind would write there.
TEST_F(ModelTest, SixtyFiveRefusedScenesUnloadCleanly)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(Scene_TwoBoneQuad(), &main, &graphics, &layout);
    static uint32_t guard[4] = {0x5A5A5A5Au, 0x5A5A5A5Au, 0x5A5A5A5Au, 0x5A5A5A5Au};
    MODEL_INSTANCE* h = reinterpret_cast<MODEL_INSTANCE*>(main.data());
    // The quad scene has one node. A count of 65535 needs far more node records than the block
    // holds.
    h->nodeCount = 0xFFFF;  // refused by the check
    h->ringNext = h->ringPrevious = reinterpret_cast<MODEL_INSTANCE*>(guard);
    h->instanceCount = 1;
    ARCHIVE_WRITER w;
    uint32_t b = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    // The names run from 0x1000 to 0x1040, all different, so the same bytes become 65 separate
    // resources that are refused one by one.
    for (uint32_t k = 0; k < 65; ++k) w.SetData(w.AddResource(0x1000 + k, RESOURCE_TYPE_SCNE), b, main);
    std::u16string path = env.Save("refused.iff", w.WriteStatic());
    work.resize(RESOURCE_WORK_BUFFER_MIN);
    // Taken after the file is saved and the work buffer sized, so the comparison at the end covers
    // what the failed load allocated and nothing else.
    const uint32_t baseline = env.AllocatedBlocks();
    EXPECT_FALSE(Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                      static_cast<uint32_t>(work.size()), u"model_test", __LINE__));
    EXPECT_EQ(context.directory, nullptr) << "the failed load is unloaded at once";
    for (uint32_t g : guard) EXPECT_EQ(g, 0x5A5A5A5Au) << "no refused scene was unbound";
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
    // The same handler and context are used again, so anything the refusals left behind in either
    // would show here.
    EXPECT_TRUE(Load(Scene_TwoBoneQuad())) << "the handler still binds a good scene afterwards";
}

// A scene's textures pass the same check as archive textures, against the scene and its
// graphics block; a bound one samples its own pixels.
TEST_F(ModelTest, ASceneTextureIsCheckedAsAStoredTextureAndSamplesItsOwnPixels)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    SCENE_TEXTURE tex;
    tex.nameHash = Hash_Narrow("crowd");
    tex.format = TEXFMT_A8R8G8B8;
    tex.width = tex.height = 4;
    // Byte k of texel i is i * 16 + k, so every byte tells where it came from. Texel 9 holds 0x90,
    // 0x91, 0x92, 0x93, which reads as the little-endian word 0x93929190. The largest value, 15 *
    // 16 + 3 = 243, still fits a byte.
    for (uint32_t i = 0; i < 16; ++i)
        for (uint32_t k = 0; k < 4; ++k) tex.pixels.push_back(static_cast<uint8_t>(i * 16 + k));
    d.textures.push_back(tex);
    const uint32_t T = 0;  // offsets in the texture record
    // Each case damages one word of a freshly written texture record. Offset 0 stands for no
    // damage, so the record's first word cannot be chosen as a target here.
    struct CASE {
        const char* what;
        uint32_t offset;  // of the word damaged, in the record
        uint32_t value;
        const char* message;  // null: the scene is accepted
    } cases[] = {
        {"as written", 0, 0, nullptr},
        // Far past both blocks: a target a page away could fall in the other heap block.
        {"pixels past the graphics block", T + 116, 0x10000000, "texture 0: texture 0x"},
        {"an element of another kind", T + 16 + 8, ELEMENT_KIND_ENGINE, "texture 0: texture 0x"},
        {"an element read at a byte offset", T + 16 + 8, 0x1FFu << ELEMENT_FLAG_OFFSET_SHIFT, "texture 0: texture 0x"},
        {"a record that says it is bound", T + 100, TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT,
         "texture 0: texture 0x"},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        // The storage vectors own the memory that `m` and `g` point into, so they have to live
        // until the scene is unbound and compared.
        std::vector<uint8_t> main, graphics, storage, gStorage;
        Scene_Write(d, &main, &graphics, &layout);
        // Offset 0 is the scene header, so a zero here would mean that no texture table was
        // written and the damage would land in the header.
        ASSERT_NE(layout.textures, 0u);
        if (k.offset) std::memcpy(&main[layout.textures + k.offset], &k.value, 4);
        MODEL_INSTANCE* m = Scene_Place(&storage, main);
        uint8_t* g = reinterpret_cast<uint8_t*>(Scene_Place(&gStorage, graphics));
        char error[200];
        const int32_t ok = Model_Check(m, static_cast<uint32_t>(main.size()), g,
                                       static_cast<uint32_t>(graphics.size()), error, sizeof error);
        // The accepted case runs the whole path of check, bind, read and unbind. The refused ones
        // stop after the check, so nothing is bound that would need releasing.
        if (k.message == nullptr) {
            ASSERT_EQ(ok, 1) << error;
            ASSERT_EQ(Model_Bind(m, g), 1);
            TEXTURE_RECORD* t = Model_GetTextureAt(m, 0);
            ASSERT_NE(t, nullptr);
            // Column 1 of row 2 in a texture 4 wide is texel 2 * 4 + 1 = 9.
            EXPECT_EQ(Texture_ReadTexel(t, 1, 2, 0, 0, 0, 0), 0x93929190u) << "texel 9 as stored";
            // Columns run from 0 to 3, so x = 4 is the first one outside, and a read there gives
            // zero instead of a neighbouring texel.
            EXPECT_EQ(Texture_ReadTexel(t, 4, 0, 0, 0, 0, 0), 0u) << "outside the level";
            // A texel's centre lies half a texel in: (1 + 0.5) / 4 = 0.375 and (2 + 0.5) / 4 =
            // 0.625. At an exact centre the bilinear weights fall on one texel, so the sample must
            // equal the plain read with no tolerance.
            const VECTOR4 centre = {1.5f / 4.0f, 2.5f / 4.0f, 0, 0};
            EXPECT_EQ(Texture_SampleBilinear(t, &centre, 0, 0, 1, 1, 0), Texture_ReadTexel(t, 1, 2, 0, 0, 0, 0));
            // Unbinding needs the same graphics base as the bind, because the addresses made from
            // it have to be turned back into the stored offsets.
            Model_Unbind(m, g);
            for (size_t i = 0; i < main.size(); ++i)
                ASSERT_EQ(reinterpret_cast<uint8_t*>(m)[i], main[i]) << "byte " << i << " (texture at " << layout.textures
                                                                     << ") differs after unbinding";
        } else {
            EXPECT_EQ(ok, 0);
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the expected text. The rest of the message differs with the texture's
            // hash.
            EXPECT_EQ(std::string(error).rfind(std::string("scene refused: ") + k.message, 0), 0u) << error;
        }
    }
}

// Loads a scene, lets it animate, unloads it and compares the whole main block with what was
// written. Any pointer, flag, time or evaluated matrix that unbinding leaves behind shows up as a
// differing byte.
TEST_F(ModelTest, UnbindingRestoresTheArchiveBytesExactly)
{
    std::vector<uint8_t> stored;
    ASSERT_TRUE(Load(Scene_TwoBoneQuad(), &stored));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    // Two steps of 0.7 bring the time to 1.4, which wraps to 0.4 in this scene's loop from 0 to 1.
    // Time, wrap flag and bone matrices are then all different from the stored ones, so unbinding
    // has something to undo.
    Model_AdvanceTime(m, 0.7f);
    Model_AdvanceTime(m, 0.7f);
    // Starts as zeros, so the comparison also fails if the handler below is not the one that
    // performs the unload.
    std::vector<uint8_t> copy(stored.size());
    Context_Unlink(&context);
    // The handler's unload restores the block while it is still in memory: catch it there.
    struct PEEK : MODEL_SCENE_HANDLER {
        // Points to a buffer of the test, because the block itself is released by the unload.
        std::vector<uint8_t>* out;
        uint32_t size;
        int32_t Unload(RESOURCE_RECORD* r, RESOURCE_DIRECTORY* d) override
        {
            // The base handler goes first: a copy taken before it ran would hold the bound
            // addresses instead of the restored references.
            MODEL_SCENE_HANDLER::Unload(r, d);
            uint8_t* main = static_cast<uint8_t*>(Resource_FindBlock(d, r, RESOURCE_CLASS_DRAM));
            std::memcpy(out->data(), main, size);
            return 1;
        }
    } peek;
    peek.out = &copy;
    peek.size = static_cast<uint32_t>(stored.size());
    // A record is unloaded by the handler listed for its type at that moment, so this one has to
    // be registered between the load and the unload.
    Resource_RegisterHandler(&env.global, &peek);
    context.Unload();
    for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(copy[i], stored[i]) << "byte " << i << " differs after unbinding";
}

// The quad scene with one stored effect and its material referring to it (and naming it).
SCENE_DESC Scene_QuadWithEffect()
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    EFFECT_DESC effect;
    effect.nameHash = Hash_Narrow("skinfx");
    // The material refers to its effect by index into the effects of the description, while the
    // tests look the bound effect up again by this name.
    effect.techniques = {{"Main", {{"Skin"}}}};
    d.effects.push_back(effect);
    d.materials[0].effect = 0;
    // Marks the material as still in its stored form. Binding clears the flag, which is how the
    // tests tell that the material was really bound.
    d.materials[0].flags = MATFLAG_STORED;
    return d;
}

// Binds a scene that has an effect and a material of its own, through the hooks the module
// installs at its start. Checks the links between scene, material and material system, then
// unloads and compares bytes to show that the hooks undo their work too.
TEST_F(ModelTest, TheModuleStartBindsEffectsAndMaterialsAndUnbindingGivesTheStoredBytes)
{
    // The hooks have to be in place before the load, because effects and materials are bound
    // through them while the scene binds.
    Model_InstallSubsystemHooks();
    // Counted as a difference, so the test does not depend on the list being empty when it starts.
    const int32_t effectsBefore = MaterialSys_Get()->effectCount;
    std::vector<uint8_t> stored;
    ASSERT_TRUE(Load(Scene_QuadWithEffect(), &stored));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    EFFECT* effect = reinterpret_cast<EFFECT*>(m->effects);
    MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(effect->state, EFFECT_BOUND);
    EXPECT_EQ(MaterialSys_Get()->effectCount, effectsBefore + 1) << "a bound effect joins the material system";
    EXPECT_EQ(material->flags & MATFLAG_STORED, 0u) << "the material is bound on load";
    EXPECT_EQ(material->effect, effect);
    EXPECT_EQ(Model_FindByHash(m, SHADER_CACHE_KEY, Hash_Narrow("skinfx"), 0), effect)
        << "the resolve finds the same effect by name";
    // The node's own material pointer must be the record that was bound. Otherwise drawing the
    // node would use another material than the one checked above.
    EXPECT_EQ(Model_GetMaterialAt(m, 0), m->nodes[0].materials) << "the node draws with the bound material";

    std::vector<uint8_t> copy(stored.size());
    Context_Unlink(&context);
    struct PEEK : MODEL_SCENE_HANDLER {
        std::vector<uint8_t>* out;
        int32_t Unload(RESOURCE_RECORD* r, RESOURCE_DIRECTORY* d) override
        {
            // As in the plain unbinding test, the copy is taken after the base handler has
            // restored the block and before the context releases it.
            MODEL_SCENE_HANDLER::Unload(r, d);
            std::memcpy(out->data(), Resource_FindBlock(d, r, RESOURCE_CLASS_DRAM), out->size());
            return 1;
        }
    } peek;
    peek.out = &copy;
    Resource_RegisterHandler(&env.global, &peek);
    context.Unload();
    // Removed only after the unload, which still needs the hooks to unbind the effect and the
    // material.
    Model_SetSubsystemHooks(nullptr);
    EXPECT_EQ(MaterialSys_Get()->effectCount, effectsBefore);
    for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(copy[i], stored[i]) << "byte " << i << " differs after unbinding";
}

// A global counter, because the warning callback is a plain function with no argument through
// which a test could pass its own state.
int32_t g_stopWarnings = 0;
int32_t CountStopWarning(const char16_t*, uint32_t, const char16_t*, const char16_t*)
{
    ++g_stopWarnings;
    return 0;
}

// A record is unloaded by the handler listed for its type at the time: a scene's archive unloaded
// after the module stopped keeps the scene bound and its effect listed in the memory the unload
// frees. The count of bound scenes shows it, and the stop warns while one is bound.
TEST_F(ModelTest, TheModuleStopWarnsWhileAScenesArchiveIsStillLoaded)
{
    // The cases differ in whether the archive is unloaded before the module stops. One order gives
    // no warning, the other exactly one.
    const struct {
        const char* name;
        bool unloadFirst;
        int32_t warnings;
    } cases[] = {
        {"the archive unloaded before the stop", true, 0},
        {"the module stopped with the archive loaded", false, 1},
    };
    // Takes the fixture's handler out of the registry, so that scenes are bound and unbound by the
    // handlers the module registers itself.
    ResourceHandler_Unlink(&handler);
    const int32_t scenes = Model_GetBoundSceneCount();
    const int32_t effects = MaterialSys_Get()->effectCount;
    // Both counts are required to be zero, since a scene left over from elsewhere would raise the
    // stop's warning in the first case as well.
    ASSERT_EQ(scenes, 0) << "no scene is bound between tests";
    ASSERT_EQ(effects, 0) << "no effect is listed between tests";
    // The module's start without its draw hooks (the draw tests run without them), its handlers
    // in this registry.
    const auto start = [this] {
        // Hooks and handlers both have to be in place before a load: the handler binds the scene,
        // and the hooks bind its effect and material.
        Model_Init();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(&env.global);
    };
    for (const auto& c : cases) {
        start();
        ASSERT_TRUE(Load(Scene_QuadWithEffect())) << c.name;
        EXPECT_EQ(Model_GetBoundSceneCount(), scenes + 1) << c.name << ": the scene is bound on load";
        EXPECT_EQ(MaterialSys_Get()->effectCount, effects + 1) << c.name;
        // The earlier handler is saved and put back right after the stop, so warnings from other
        // code are not swallowed.
        const LIB_REPORT_HANDLER previous = Lib_GetWarningHandler();
        Lib_SetWarningHandler(CountStopWarning);
        // Reset for each case, so the count covers the optional unload and the stop and carries
        // nothing over from the case before.
        g_stopWarnings = 0;
        if (c.unloadFirst) {
            Context_Unlink(&context);
            context.Unload();
        }
        Model_StopModule();
        Lib_SetWarningHandler(previous);
        EXPECT_EQ(g_stopWarnings, c.warnings) << c.name;
        // After the stop the scene is still bound, so the count stays at 1. The module is started
        // again, the archive unloaded through its handlers and the module stopped a second time,
        // which brings both counts back to zero for the checks below.
        if (!c.unloadFirst) {
            EXPECT_EQ(Model_GetBoundSceneCount(), scenes + 1) << c.name << ": nothing unbound it";
            // The module again, so that the archive goes through the handler that bound it.
            start();
            Context_Unlink(&context);
            context.Unload();
            Model_StopModule();
        }
        EXPECT_EQ(Model_GetBoundSceneCount(), scenes) << c.name << ": the unload unbinds the scene";
        EXPECT_EQ(MaterialSys_Get()->effectCount, effects) << c.name << ": and takes its effect off the list";
    }
}

// Makes an instance with its own bone matrices and animates it while the source stays in its start
// pose. Then makes an instance of that instance, to show how the counts on source and root rise
// and fall.
TEST_F(ModelTest, InstanceAdvancesLoopsAndLeavesItsSourceAlone)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    uint32_t flags = INSTANCE_BONE_MATRICES;
    uint32_t size = 0, alignment = 0;
    // Size and creation must be asked with the same flags, as the caller supplies the memory and
    // the flags decide what is copied into it.
    Model_GetInstanceSize(m, flags, &size, &alignment, nullptr, nullptr);
    EXPECT_EQ(alignment, 16u);
    // The vector's own alignment is not relied on: 16 spare bytes leave room to move the start up
    // to the next multiple of 16.
    std::vector<uint8_t> memory(size + 16);
    // Rounds up to a multiple of 16. An address ending in 8 is moved by 16 - 8 = 8 bytes. An
    // aligned one gives 16 - 0 = 16, which the outer remainder turns into 0.
    uint8_t* at = memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    MODEL_INSTANCE* inst = Model_Instantiate(m, flags, at, nullptr, nullptr);
    ASSERT_EQ(inst, reinterpret_cast<MODEL_INSTANCE*>(at));
    EXPECT_EQ(m->instanceCount, 1u);
    // The root is the loaded scene the instance comes from, which owns what the instance shares.
    EXPECT_EQ(inst->root, m);
    EXPECT_NE(inst->channels, m->channels) << "channels that drive copied matrices are copied";
    // The copied channel was redirected to the instance's matrix. Had it kept the old target,
    // advancing the instance would move the source's bone.
    EXPECT_EQ(inst->channels[0].target, &inst->nodes[0].boneMatrices[1]);

    // Each step starts from the time the last one left: 0 + 0.5 = 0.5, then 0.9, then 1.2, which
    // wraps to 0.2, then -0.2, which wraps to 0.8. Forward and backward wraps both count as in
    // range.
    struct Step {
        float dt, time;
        bool wrapped;
        int32_t inRange;
    } steps[] = {{0.5f, 0.5f, false, 1}, {0.4f, 0.9f, false, 1}, {0.3f, 0.2f, true, 1}, {-0.4f, 0.8f, true, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(Model_AdvanceTime(inst, s.dt), s.inRange);
        EXPECT_NEAR(inst->time, s.time, 1e-5f);
        EXPECT_EQ((inst->flags & MODEL_WRAPPED) != 0, s.wrapped) << "after " << s.dt;
        // The child bone sits at x = 2t; the source keeps its start pose.
        EXPECT_NEAR(Translation(inst->nodes[0].boneMatrices[1], 0), 2.0f * s.time, 1e-4f);
        // Compared exactly, without a tolerance: nothing may have written to the source's matrix.
        EXPECT_EQ(Translation(m->nodes[0].boneMatrices[1], 0), 0.0f);
    }
    uint8_t second[4096];
    // Checks that the fixed buffer is large enough before anything is written into it.
    ASSERT_LE(Model_GetInstanceSizeOnly(inst, 0, nullptr, nullptr), sizeof second);
    MODEL_INSTANCE* child = Model_Instantiate(inst, 0, second, nullptr, nullptr);
    // The root of the second instance is the loaded scene and not the instance it was made from,
    // so roots do not form a chain.
    EXPECT_EQ(child->root, m);
    EXPECT_EQ(m->instanceCount, 2u) << "an instance of an instance counts on its root";
    EXPECT_EQ(inst->instanceCount, 1u) << "and on its source";
    // The child goes before its source. Each release lowers the counts that creation raised: the
    // root goes from 2 to 1 to 0, and the instance from 1 to 0.
    Model_Unbind(child, nullptr);
    Model_Unbind(inst, nullptr);
    EXPECT_EQ(m->instanceCount, 0u);
    EXPECT_EQ(inst->instanceCount, 0u);
    // With both instances gone the ring is closed on the scene again, as it was after loading.
    EXPECT_EQ(m->ringNext, m);
}

// A channel with a private target gets a slot of its own in the instance. The flags' top byte
// names a 4-byte slot for a property channel, while its matrix kind writes 64 bytes at every
// step: the slot is sized by what the evaluation writes, inside the instance block.
TEST_F(ModelTest, PrivateTargetSlotHoldsWhatEvaluationWrites)
{
    SCENE_DESC d;
    d.name = u"private";
    d.endTime = 1.0f;
    SCENE_CHANNEL matrix;
    // A name that matches no record in this otherwise empty scene, so the channels are not tied to
    // a property by name.
    matrix.nameHash = 0x1234;
    matrix.kind = 1;         // a matrix from translation, scale and angles
    matrix.targetKind = 16;  // a property: top byte 0x81
    // Component 0 runs from 0 to 2 while the time runs from 0 to 1. That is the x translation of
    // the matrix, worth 1 at time 0.5.
    matrix.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 2.0f})};
    // Name, target kind and track stay the same, so the channel's kind alone decides how many
    // bytes are written.
    SCENE_CHANNEL colour = matrix;
    colour.kind = 3;  // a packed colour: top byte 0x83, 4 bytes
    d.channels = {matrix, colour};
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    // Makes sure that the flags really carry the top byte described above. The numbers fit target
    // kind * 8 + kind: 16 * 8 + 1 = 0x81, and 16 * 8 + 3 = 0x83 for the colour.
    ASSERT_EQ(m->channels[0].flags >> 24, 0x81u);
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, INSTANCE_CHANNELS, &size, &alignment, nullptr, nullptr);
    std::vector<uint8_t> memory(size + 16);
    uint8_t* at = memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    MODEL_INSTANCE* inst = Model_Instantiate(m, INSTANCE_CHANNELS, at, nullptr, nullptr);
    ASSERT_NE(inst, nullptr);
    // Bytes written by each channel: a 4 by 4 matrix of floats takes 16 * 4 = 64, a packed colour
    // 4.
    struct {
        uint32_t channel, writes;
    } rows[] = {{0, 64}, {1, 4}};
    const uint8_t* slot[2];
    for (const auto& r : rows) {
        SCENE_ANIM_CHANNEL* ch = &inst->channels[r.channel];
        slot[r.channel] = static_cast<const uint8_t*>(ch->target);
        ASSERT_NE(ch->target, nullptr);
        EXPECT_EQ(AnimChannel_WriteBytes(ch), r.writes);
        EXPECT_GE(slot[r.channel], at);
        // The upper bound uses the size reported before creation, so a slot that was counted as 4
        // bytes but takes 64 writes would end outside it.
        EXPECT_LE(slot[r.channel] + r.writes, at + size) << "channel " << r.channel << " writes past the instance";
    }
    // Either slot may come first in memory, so both orders are accepted. What matters is the gap
    // of 64 bytes after the matrix or of 4 after the colour.
    EXPECT_TRUE(slot[1] >= slot[0] + 64 || slot[0] >= slot[1] + 4) << "the slots do not overlap";
    // Halfway along the track the x translation is 1.0. It is read back as float 12 of the slot,
    // the first value of the fourth row.
    Model_AdvanceTime(inst, 0.5f);
    EXPECT_NEAR(reinterpret_cast<const float*>(slot[0])[12], 1.0f, 1e-5f) << "the matrix's translation";
    Model_Unbind(inst, nullptr);
}

// Mesh copies own the parts asked for: writing a copy's vertices, morph weights or bones leaves
// the source as it was, and releasing the instance takes its copies off the mesh list.
TEST_F(ModelTest, MeshCopiesAreIndependentOfTheirSource)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->meshCount, 0u);
    SKELETON* src = &m->meshes[0];
    ASSERT_GT(src->groupCount, 0u);
    ASSERT_GT(src->boneCount, 0u);
    uint32_t parts = SKELETON_CLONE_STREAMS | SKELETON_CLONE_BONES;
    // With no part asked for there is nothing to copy, so the size is zero and not that of an
    // empty header.
    EXPECT_EQ(Skeleton_CloneSize(src, 0), 0u);
    EXPECT_GT(Skeleton_CloneSize(src, parts), Skeleton_CloneSize(src, SKELETON_CLONE_BONES));

    // The bits naming the parts to clone travel in the same word as the instance flags, so the two
    // sets must not overlap.
    uint32_t flags = INSTANCE_MESHES | parts;
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, flags, &size, &alignment, nullptr, nullptr);
    std::vector<uint8_t> memory(size + 32);
    // The same rounding as for other instances, but to 32 bytes: an address with remainder 16 is
    // moved up by 16. The vector is larger by 32 for this reason.
    uint8_t* at = memory.data() + (32 - reinterpret_cast<uintptr_t>(memory.data()) % 32) % 32;
    MODEL_INSTANCE* inst = Model_Instantiate(m, flags, at, nullptr, nullptr);
    ASSERT_NE(inst, nullptr);
    ASSERT_NE(inst->meshes, m->meshes);
    EXPECT_EQ(inst->meshCount, m->meshCount);
    EXPECT_NE(inst->state & MODEL_STATE_OWNS_MESHES, 0u);
    SKELETON* copy = &inst->meshes[0];
    EXPECT_NE(copy->flags & SKELETON_COPY, 0u);
    // The copy starts without a frame stamp, so it does not appear to have been drawn already.
    EXPECT_EQ(copy->frameTag, 0);
    for (uint32_t i = 0; i < inst->nodeCount; ++i)
        if (m->nodes[i].mesh) {
            // The difference between the source's mesh and the start of its table is the mesh's
            // index. The node of the instance must point to the same index in the copied table.
            EXPECT_EQ(inst->nodes[i].mesh, copy + (m->nodes[i].mesh - m->meshes));
        }
    // The stream records have to lie inside the block the caller gave, between its start and the
    // reported size.
    EXPECT_LE(reinterpret_cast<uint8_t*>(copy->groups[0].set.streams), at + size);
    EXPECT_GE(reinterpret_cast<uint8_t*>(copy->groups[0].set.streams), at);

    STREAM* cs = &copy->groups[0].set.streams[0];
    STREAM* ss = &src->groups[0].set.streams[0];
    // Different addresses with equal contents: the copy owns its vertices and begins with those of
    // the source.
    ASSERT_NE(cs->data, ss->data) << "the copy's vertices are its own";
    ASSERT_EQ(std::memcmp(cs->data, ss->data, ss->byteSize), 0);
    // A snapshot of the source's vertices from before the write, because afterwards the source is
    // compared with itself.
    std::vector<uint8_t> before(static_cast<uint8_t*>(ss->data), static_cast<uint8_t*>(ss->data) + ss->byteSize);
    std::memset(cs->data, 0x5A, cs->byteSize);
    EXPECT_EQ(std::memcmp(ss->data, before.data(), before.size()), 0);
    copy->bones[0].offset[0] = 7.0f;
    EXPECT_NE(src->bones[0].offset[0], 7.0f);

    bool listed = false;
    for (SKELETON* s = Model_GetMeshList()->next; s != Model_GetMeshList(); s = s->next) listed |= s == copy;
    EXPECT_TRUE(listed);
    Model_Unbind(inst, nullptr);
    // The pointer is only compared and never followed. The memory behind it belongs to the vector,
    // so no other mesh can have taken the same address meanwhile.
    listed = false;
    for (SKELETON* s = Model_GetMeshList()->next; s != Model_GetMeshList(); s = s->next) listed |= s == copy;
    EXPECT_FALSE(listed);

    // Without 0x10 and without parts the instance shares its source's meshes.
    uint8_t plain[4096];
    ASSERT_LE(Model_GetInstanceSizeOnly(m, 0, nullptr, nullptr), sizeof plain);
    MODEL_INSTANCE* shared = Model_Instantiate(m, 0, plain, nullptr, nullptr);
    EXPECT_EQ(shared->meshes, m->meshes);
    // The state must not claim ownership of shared meshes, or releasing this instance would take
    // the source's meshes off the list.
    EXPECT_EQ(shared->state & MODEL_STATE_OWNS_MESHES, 0u);
    Model_Unbind(shared, nullptr);
}

// Shows the two conditions for wrapping: the loop flag and at least one channel. With either one
// missing the time simply runs on past the end.
TEST_F(ModelTest, NonLoopingModelRunsPastItsEndAndAModelWithoutChannelsNeverWraps)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.flags = 0;
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    Model_SetTime(m, 0.9f);
    // 0.9 + 0.3 = 1.2 lies past the end at 1. The time is kept as it is, and the return value
    // reports that it is out of range.
    EXPECT_EQ(Model_AdvanceTime(m, 0.3f), 0) << "outside the range";
    EXPECT_NEAR(m->time, 1.2f, 1e-6f);
    m->flags |= MODEL_LOOP;
    // The count is set to zero only for the second half and restored at the end, so that the
    // unload sees the channels the scene was bound with.
    uint32_t channels = m->channelCount;
    m->channelCount = 0;
    Model_SetTime(m, 0.9f);
    Model_AdvanceTime(m, 0.3f);
    EXPECT_NEAR(m->time, 1.2f, 1e-6f);
    EXPECT_EQ(m->flags & MODEL_WRAPPED, 0u);
    m->channelCount = channels;
}

// Fault: a looping model whose end equals its start would wrap forever. Its time stays on the
// one instant instead, and the advance returns.
TEST_F(ModelTest, LoopingModelWithAnEmptyRangeStaysOnItsStartInsteadOfLoopingForever)
{
    // With start and end both at 0.25 the length of the loop is zero, and taking it away from the
    // time never brings the time back into range.
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.startTime = d.endTime = 0.25f;
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    EXPECT_EQ(Model_AdvanceTime(m, 0.5f), 1);
    EXPECT_EQ(m->time, 0.25f);
    EXPECT_NE(m->flags & MODEL_WRAPPED, 0u);
    // A huge step over a tiny range ends too.
    m->endTime = 0.25f + 1e-6f;
    // Taking off one loop length at a time could not finish here either: at 1e30 a float is far
    // too coarse for a change of 1e-6, so the subtraction would leave the time unchanged.
    Model_AdvanceTime(m, 1e30f);
    EXPECT_GE(m->time, m->startTime);
    EXPECT_LE(m->time, m->endTime);
}

// Gives the size of the bare header, which the node instance test builds on. Without nodes there
// are no matrices to align, so 4 bytes are enough where scenes with nodes ask for 16.
TEST_F(ModelTest, ModelWithoutNodesMakesAnInstanceOfTheHeaderAlone)
{
    SCENE_DESC d;
    d.name = u"empty";
    ASSERT_TRUE(Load(d));
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(Scene(), 0, &size, &alignment, nullptr, nullptr);
    EXPECT_EQ(size, 152u);
    EXPECT_EQ(alignment, 4u);
    EXPECT_EQ(Model_GetSkeleton(Scene()), nullptr);
}

// The draw records the palette below the list's data cursor and the subset's draw on the list.
TEST_F(ModelTest, DrawRecordsThePaletteOfTheNodesBones)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    // The child bone sits at x = 2t, so time 0.5 places it at x = 1, the value expected in its
    // palette rows below.
    Model_SetTime(m, 0.5f);
    // The 7 is the frame number, which comes back as the mesh's stamp at the end of the test.
    ONE_LIST_FRAME frame(0x10000, 7, false);
    FRAME_SLOT& slot = frame.slot;
    COMMAND_LIST& list = frame.list;
    Mesh_SetDrawContext(&slot);
    // The list is filled from both ends: commands move the write pointer up and data moves this
    // cursor down. Both are saved so that the draw's share of each can be seen.
    uint8_t* cursor = list.data;
    uint8_t* write = list.write;
    m->meshes[0].flags |= SKELETON_DRAW_NORMALS;
    EXPECT_EQ(Model_Draw(m), 1);
    EXPECT_EQ(m->meshes[0].flags & SKELETON_DRAW_NORMALS, 0u) << "a mesh without normals cannot show them";
    Mesh_SetDrawContext(nullptr);
    ASSERT_LT(list.data, cursor) << "the palette lies below the data cursor";
    EXPECT_GT(list.write, write) << "the draw is recorded";
    const MATRIX_FORMAT* f = list.format;
    ASSERT_NE(f, nullptr) << "the draw's vertex source carries the palette";
    EXPECT_TRUE(reinterpret_cast<const uint8_t*>(f) >= list.data && reinterpret_cast<const uint8_t*>(f) < cursor)
        << "in the list's own memory";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(f) % 32, 0u);
    EXPECT_EQ(f->flags, 0x73u | 2u << 18);
    // A bone takes 3 rows of 4 floats, 12 * 4 = 48 bytes, which is why the entry of bone 1 starts
    // at float 12.
    EXPECT_EQ(f->stride, 48u);
    EXPECT_EQ(f->registerValue, 1.0f);
    // Bone 1 at x = 1: its rows are the identity with x moved by 1 (the bind position cancels y).
    const float* e = f->data + 12;
    // In the palette the translation is the fourth value of each row, while in a MATRIX4 it is the
    // fourth row. The x shift of 1 therefore appears at index 3.
    const float expected[12] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(e[i], expected[i], 1e-6f) << "row " << i / 4;
    EXPECT_EQ(m->meshes[0].frameTag, 7);
    FrameSlot_Clear(&slot);
}

// A bound palette is the vertex source of the caller's own draws; each bind takes the stream copy
// that the mesh's previous stamp chose, then stamps the mesh with the frame.
TEST_F(ModelTest, BindingAPaletteTakesTheStreamCopyOfThePreviousStamp)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    // Three copies of the vertex streams, so that the choice by remainder can be told apart from
    // always taking the first.
    d.meshes[0].groupCount = 3;
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    SKELETON* mesh = Model_GetSkeleton(m);
    ASSERT_EQ(mesh->groupCount, 3u);
    ASSERT_EQ(mesh->frameTag, 0);
    ONE_LIST_FRAME frame(0x10000, 7, false);
    FRAME_SLOT& slot = frame.slot;
    COMMAND_LIST& list = frame.list;
    Mesh_SetDrawContext(&slot);
    struct Case {
        int32_t frame;
        uint32_t group;  // previous stamp modulo 3
    };
    // The stamps found before each bind are 0, 7, 8, 9 and 10, with remainders 0, 1, 2, 0 and 1
    // modulo 3. Frame 10 comes twice: its second bind already finds the stamp 10 and so takes copy
    // 1 where the first took copy 0.
    const Case cases[] = {{7, 0}, {8, 1}, {9, 2}, {10, 0}, {10, 1}};
    for (const Case& c : cases) {
        // The slot already starts at frame 7, and the repeated frame 10 must not begin again, so a
        // new frame is begun only when the number changes.
        if (slot.frame != c.frame) FrameSlot_Begin(&slot, c.frame);
        MATRIX_FORMAT* palette = Skin_BuildPalette(mesh, m->nodes[0].boneMatrices, &slot);
        ASSERT_NE(palette, nullptr);
        Mesh_BindPalette(mesh, palette);
        // The stamp is written after the copy was chosen. In the other order frame 7 would take
        // copy 7 % 3 = 1 instead of copy 0.
        EXPECT_EQ(mesh->frameTag, c.frame) << "stamped with the frame";
        EXPECT_EQ(slot.currentStreams, &mesh->groups[c.group].set) << "frame " << c.frame;
        EXPECT_EQ(slot.currentProgram, &mesh->declaration);
        EXPECT_EQ(slot.currentFormat, palette);
        uint8_t* write = list.write;
        // Draws a subset directly instead of through the mesh draw, to show that the bound streams
        // and palette reach the caller's own commands.
        CmdList_Draw(&list, &mesh->subsets[0].draw);
        EXPECT_GT(list.write, write) << "the draw is recorded";
        EXPECT_EQ(list.streams, &mesh->groups[c.group].set) << "the list draws from the bound copy";
        EXPECT_EQ(list.format, palette) << "with the bound palette";
    }
    Mesh_SetDrawContext(nullptr);
    const int32_t stamp = mesh->frameTag;
    // Passing a null palette is fine here, since without a draw context the call ends before
    // binding anything and the stamp keeps its value of 10.
    Mesh_BindPalette(mesh, nullptr);
    EXPECT_EQ(mesh->frameTag, stamp) << "without a draw context nothing is bound or stamped";
    FrameSlot_Clear(&slot);
}

// A palette needs list memory: with an immediate default list it lies in the next list's data.
// A wireframe draw gives the list back the fill mode it had.
TEST_F(ModelTest, PaletteOfAnImmediateListLiesInTheNextAndWireframeRestoresTheFillMode)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    SKELETON* mesh = Model_GetSkeleton(m);
    std::vector<uint8_t> memory(0x10000);
    COMMAND_LIST immediate{}, list{};
    // This list gets no memory and a size of 0, so a palette cannot be stored in it.
    CmdList_Init(&immediate, nullptr, CMDLIST_ID_MAIN, 0);
    CmdList_Init(&list, memory.data(), 0x8CA7B8BCu, static_cast<uint32_t>(memory.size()));
    FRAME_SLOT slot;
    FrameSlot_Init(&slot);
    COMMAND_LIST* lists[2] = {&immediate, &list};
    int32_t order[2] = {0, 1};
    FrameSlot_SetLists(&slot, lists, order, 2);
    // Makes the list without memory the default, so the palette has to be placed in the one that
    // follows it in the order.
    slot.defaultList = &immediate;
    // The data cursor before the palette is built. The palette must lie below it and still inside
    // this list's memory.
    const uint8_t* cursor = list.data;
    const MATRIX_FORMAT* f = Skin_BuildPalette(mesh, m->nodes[0].boneMatrices, &slot);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(reinterpret_cast<const uint8_t*>(f) >= memory.data() && reinterpret_cast<const uint8_t*>(f) < cursor);
    FrameSlot_Clear(&slot);

    FRAME_SLOT one;
    FrameSlot_Init(&one);
    COMMAND_LIST* single[1] = {&list};
    FrameSlot_SetLists(&one, single, order, 1);
    FrameSlot_Begin(&one, 3);
    Mesh_SetDrawContext(&one);
    const uint32_t fill = static_cast<uint32_t>(RenderState_FromDevice(8));
    // The test sets the state itself before the draw, so a draw that restored some fixed mode
    // instead of the previous one would be noticed.
    CmdList_SetRenderState(&list, fill, 1, 1);  // points
    SceneNode_DrawMesh(mesh, m->nodes[0].boneMatrices, nullptr, nullptr, SKELETON_WIREFRAME);
    Mesh_SetDrawContext(nullptr);
    EXPECT_EQ(CmdList_GetRenderState(&list, fill), 1u) << "the fill mode the list had before the wireframe draw";
    FrameSlot_Clear(&one);
}

// The normal lines are served by the mesh draw itself, from its palette; a two-row palette holds
// no matrix to place them, so the request is cleared.
TEST_F(ModelTest, NormalLinesAreServedFromAStandardPaletteOnly)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.meshes[0].elements[3].usageHash = USAGE_NORMAL;  // the packed colour read as a normal
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    SKELETON* mesh = Model_GetSkeleton(m);
    ONE_LIST_FRAME frame(0x10000, 5, false);
    FRAME_SLOT& slot = frame.slot;
    Mesh_SetDrawContext(&slot);
    uint8_t table[40] = {};
    // Both runs ask for normal lines on the same mesh, so the kind of palette is the only
    // difference. The standard one keeps the request, the two-row one clears it.
    for (uint32_t twoRow : {0u, uint32_t(SKELETON_TWO_ROW_PALETTE)}) {
        // Assigned and not combined, so nothing from the run before stays in the flags. The
        // palette is built afterwards because its layout depends on them.
        mesh->flags = SKELETON_DRAW_NORMALS | twoRow;
        MATRIX_FORMAT* palette = Skin_BuildPalette(mesh, m->nodes[0].boneMatrices, &slot);
        ASSERT_NE(palette, nullptr);
        Skeleton_DrawWithMaterials(mesh, palette, table, nullptr, 0);
        EXPECT_EQ(mesh->flags & SKELETON_DRAW_NORMALS, twoRow ? 0u : uint32_t(SKELETON_DRAW_NORMALS))
            << (twoRow ? "two-row palette" : "standard palette");
    }
    mesh->flags = 0;
    Mesh_SetDrawContext(nullptr);
    FrameSlot_Clear(&slot);
}

// One damaged word per case. The damage is made in the written bytes before loading, so each case
// passes through the same loader as a good scene.
struct BadCase {
    const char* what;
    uint32_t offset;  // from the header, or in the first mesh when mesh is set
    bool mesh;
    uint32_t value;
    bool add;  // add to the stored word instead of replacing it
};

// Joins the scene fixture with gtest's parameter interface, so TEST_P can use LoadBytes and
// GetParam together.
class ModelBadInputTest : public ModelTest, public ::testing::WithParamInterface<BadCase> {};

// Writes a good scene, changes one word and expects the load to fail with no scene left to query.
// Each case is a separate test with its own environment.
TEST_P(ModelBadInputTest, SceneWithAReferenceOrCountOutsideItsBlockIsRefused)
{
    const BadCase& c = GetParam();
    std::vector<uint8_t> graphics;
    Scene_Write(Scene_TwoBoneQuad(), &mainBytes, &graphics, &layout);
    std::vector<uint8_t> bytes = mainBytes;
    uint32_t at = (c.mesh ? layout.meshes : 0) + c.offset;
    uint32_t word;
    std::memcpy(&word, &bytes[at], 4);
    // The addition is unsigned and wraps around: adding 0xFFFFF000 to a reference moves its target
    // back by 0x1000 bytes. Counts are replaced, while the two references to tables of nodes and
    // meshes are shifted from where they point.
    word = c.add ? word + c.value : c.value;
    std::memcpy(&bytes[at], &word, 4);
    EXPECT_FALSE(LoadBytes(bytes)) << c.what;
    EXPECT_EQ(Scene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelBadInputTest,
    ::testing::Values(BadCase{"node count", 0x3C, false, 1000, false}, BadCase{"node reference", 0x40, false, 0x100000, true},
                      BadCase{"channel count", 0x18, false, 0x7FFFFFFF, false},
                      BadCase{"mesh reference", 0x48, false, 0xFFFFF000u, true},
                      BadCase{"bone count", 96, true, 40, false}, BadCase{"subset count", 124, true, 9, false},
                      BadCase{"index count", 212, true, 5000, false},
                      BadCase{"stream group count", 132, true, 0x10000, false},
                      BadCase{"vertex element count", 152, true, 300, false},
                      BadCase{"scene name", 0x00, false, 0x7FFFFFF0u, false},
                      BadCase{"instance ring", 0x80, false, 0x100, false}),
    [](const ::testing::TestParamInfo<BadCase>& i) {
        // gtest accepts letters, digits and underscores in these names, so spaces are replaced:
        // "node count" becomes "node_count".
        std::string s = i.param.what;
        for (char& ch : s) ch = ch == ' ' ? '_' : ch;
        return s;
    });

// A subset's bone remap is read when its draw is played: a reference outside the scene, or a
// remap whose entries run past it, is refused before anything is bound.
TEST_F(ModelTest, SubsetBoneRemapOutsideTheSceneIsRefused)
{
    std::vector<uint8_t> graphics;
    Scene_Write(Scene_TwoBoneQuad(), &mainBytes, &graphics, &layout);
    uint32_t ref;
    std::memcpy(&ref, &mainBytes[layout.meshes + 128], 4);
    // References count from their own field and are stored one higher: target = field + value - 1.
    // A field at 1000 holding 201 names offset 1200. Here the field is the subset reference at
    // mesh + 128, and the remap field lies 28 bytes into subset 0.
    const uint32_t remapField = layout.meshes + 128 + ref - 1 + 28;  // subset 0's bone remap
    const uint32_t size = static_cast<uint32_t>(mainBytes.size());
    struct Case {
        const char* what;
        uint32_t remapAt;   // block offset the reference names
        uint16_t end;       // the remap's end slot (first slot 0)
        bool accepted;
    } cases[] = {
        {"past the block", size + 64, 0, false},
        {"entries past the block", layout.channels, 0xFFFF, false},
        {"inside the block", layout.channels, 2, true},
    };
    for (const Case& c : cases) {
        // Each case works on a fresh, aligned copy, so the reference and remap written by one case
        // do not reach the next.
        std::vector<uint8_t> storage(size + 16);
        uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(at, mainBytes.data(), size);
        // The inverse of the reading rule: value = target - field + 1. For a target in front of
        // the field the subtraction wraps around, and the reader's addition wraps back to the
        // right offset.
        uint32_t value = c.remapAt - remapField + 1;
        std::memcpy(at + remapField, &value, 4);
        // The remap's header is written only if its 4 bytes fit the block. The case that aims past
        // the end needs no header, as the reference alone is refused.
        if (c.remapAt + 4 <= size) {
            const uint16_t header[2] = {0, c.end};
            std::memcpy(at + c.remapAt, header, 4);
        }
        char error[160];
        EXPECT_EQ(Model_Check(reinterpret_cast<MODEL_INSTANCE*>(at), size, nullptr, 0, error, sizeof error),
                  c.accepted ? 1 : 0)
            << c.what;
        if (!c.accepted) {
            EXPECT_NE(std::strstr(error, "bone remap lies outside the scene"), nullptr) << c.what << ": " << error;
        }
    }
}

// Binding resolves every record in place once, and evaluation writes node matrices every step:
// a record lying on another one, or run-time words (device slots, owned copies, adaptation
// records, list links) that the file fills in, are refused before anything is bound.
TEST_F(ModelTest, RecordsThatShareBytesOrCarryRunTimeWordsAreRefused)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    // Gives the camera a property table of its own, so that the scene as written has a camera
    // reference which the first case can turn onto the node's table.
    d.cameras[0].properties = {};
    d.cameras[0].properties.push_back(SCENE_PROPERTY{});
    d.cameras[0].properties[0].nameHash = Hash_Narrow("zoom");
    std::vector<uint8_t> graphics;
    Scene_Write(d, &mainBytes, &graphics, &layout);
    auto word = [&](uint32_t at) {
        uint32_t v;
        std::memcpy(&v, &mainBytes[at], 4);
        return v;
    };
    // Follows a stored reference to the offset it names, by the rule target = field + value - 1.
    auto target = [&](uint32_t field) { return field + word(field) - 1; };
    const uint32_t nodeProps = layout.nodes + 80, cameraProps = layout.cameras + 80;
    // Two references in a row: mesh + 136 leads to the stream groups, and the word 16 bytes into
    // group 0 leads to its streams.
    const uint32_t streams = target(target(layout.meshes + 136) + 16);  // group 0's streams
    struct CASE {
        const char* what;
        uint32_t at;      // word written
        uint32_t value;   // a target offset when `aim`, else the word itself
        bool aim;
        const char* message;
    } cases[] = {
        {"a camera naming the node's property table", cameraProps, target(nodeProps), true,
         "a property table lies on another record"},
        {"lights over the cameras", 0x68, layout.cameras, true, "the lights lie on another record"},
        {"a node's bone matrices over the mesh", layout.nodes + 116, layout.meshes, true,
         "a node's bone matrices lie on another record"},
        {"a stream's device slot filled in", streams + 24, 3, false, "a stream's run-time words are not clear"},
        {"a stream that says it owns a copy", streams, STREAM_DATA_COPY, false, "a stream's run-time words are not clear"},
        {"a mesh adaptation record filled in", layout.meshes + 164, 0x1000, false, "a mesh's run-time words are not clear"},
        {"a mesh in the mesh list", layout.meshes + 76, 0x1000, false, "a mesh's run-time words are not clear"},
        // Misaligned records are refused before they are read as structs or characters.
        {"the rig-driver table one byte on", 0x54, target(0x54) + 1, true, "the table is misaligned"},
        {"the scene's name one byte on", 0x00, target(0x00) + 1, true, "the scene's name lies outside the scene"},
        {"streams on a word but not on their 8 bytes", target(layout.meshes + 136) + 16, streams + 4, true,
         "a group's streams lie outside the scene"},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> storage;
        std::vector<uint8_t> bytes = mainBytes;
        // Three ways to form the word: an aimed one is coded as a reference from its own field,
        // the stream's flag is added to the flags already there, and every other value replaces
        // the stored word.
        uint32_t v = k.aim ? k.value - k.at + 1 : (k.at == streams ? word(k.at) | k.value : k.value);
        std::memcpy(&bytes[k.at], &v, 4);
        MODEL_INSTANCE* m = Scene_Place(&storage, bytes);
        char error[200];
        // An empty vector's data pointer may or may not be null, so null is passed explicitly when
        // the scene has no graphics bytes.
        EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(bytes.size()), graphics.empty() ? nullptr : graphics.data(),
                              static_cast<uint32_t>(graphics.size()), error, sizeof error),
                  0);
        EXPECT_NE(std::strstr(error, k.message), nullptr) << error;
    }
}

// With no indices to read, a mesh's index offset into the graphics block is still made an address
// when it binds: one far past the block is refused, as with indices.
TEST_F(ModelTest, AMeshWithNoIndicesKeepsItsIndexOffsetInsideTheGraphicsBlock)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    std::vector<uint8_t> graphics;
    Scene_Write(d, &mainBytes, &graphics, &layout);
    std::vector<uint8_t> bytes = mainBytes;
    // The index record is embedded in the mesh, so its fields are reached by adding the two
    // offsets to the first mesh.
    const uint32_t indices = layout.meshes + offsetof(SKELETON, indices);
    uint32_t flags = 0;
    std::memcpy(&flags, &bytes[indices + offsetof(INDEX_RECORD, flags)], 4);
    // Marks the index data as an offset into the graphics block, the form that binding turns into
    // an address.
    flags |= INDEX_DATA_IN_MODEL;
    std::memcpy(&bytes[indices + offsetof(INDEX_RECORD, flags)], &flags, 4);
    // No indices at an offset close to 2 GB: the range read is empty, so only a check of the
    // offset itself can refuse it.
    const uint32_t none = 0, far = 0x7FFFFFF0u;
    std::memcpy(&bytes[indices + offsetof(INDEX_RECORD, count)], &none, 4);
    std::memcpy(&bytes[indices + offsetof(INDEX_RECORD, data)], &far, 4);
    std::vector<uint8_t> storage;
    MODEL_INSTANCE* m = Scene_Place(&storage, bytes);
    char error[200] = {};
    EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(bytes.size()), graphics.data(), static_cast<uint32_t>(graphics.size()), error,
                          sizeof error),
              0);
    EXPECT_NE(std::strstr(error, "a mesh's index data lies outside the graphics block"), nullptr) << error;
}

// Evaluation writes a channel's components at its target every step: a target found by name
// that is smaller than what the channel writes, or a text property, is not taken.
TEST_F(ModelTest, AChannelTargetSmallerThanItsWritesIsNotTaken)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    // Its single component would write 4 bytes. It is refused as a target because the property is
    // text, where those bytes are the reference to the characters.
    SCENE_CHANNEL wide;
    wide.nameHash = Hash_Wide(u"body");
    wide.targetKind = 16;
    wide.subId = Hash_Narrow("label");  // the node's text property
    wide.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 2.0f})};
    SCENE_CHANNEL tall = wide;
    tall.targetKind = 5;  // a light's colour: one word
    tall.nameHash = Hash_Wide(u"sun");
    // The track drives component 2, so the write reaches from component 0 through component 2: 3 *
    // 4 = 12 bytes onto a colour of 4.
    tall.tracks = {Scene_LinearTrack(2, {0.0f, 1.0f}, {0.0f, 2.0f})};
    d.channels.push_back(wide);
    d.channels.push_back(tall);
    // The load still succeeds. A channel that finds no fitting target is left without one, and the
    // scene is not refused for it.
    ASSERT_TRUE(Load(d));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    SCENE_NODE* node = Scene_FindNodeByHash(m, Hash_Wide(u"body"));
    void* label = Props_Find(node->properties, Hash_Narrow("label"));
    EXPECT_EQ(m->channels[1].target, nullptr) << "a text property is never written over";
    EXPECT_EQ(m->channels[2].target, nullptr) << "12 bytes do not fit a word";
    // Evaluates all channels, two of them without a target, so this also shows that a null target
    // is skipped.
    Model_AdvanceTime(m, 0.5f);
    // Dereferenced again after the step, because a channel writing over the property would have
    // changed this very pointer.
    const char16_t* text = *static_cast<const char16_t**>(label);
    EXPECT_TRUE(std::u16string(text) == u"skinned") << "the text is still reached";
}

// A channel whose name finds nothing keeps the target stored with it, and evaluation writes there
// every step (unbinding too, at the start time): a stored target must be a value channels drive,
// never a property table's count or a reference that unbinding follows.
TEST_F(ModelTest, AStoredChannelTargetOnACountOrReferenceIsRefused)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    SCENE_CHANNEL lost;  // a bone matrix of a mesh the scene does not have: 64 bytes a step
    lost.nameHash = Hash_Wide(u"no such mesh");
    lost.targetKind = 1;
    lost.kind = 1;
    lost.tracks = {Scene_ConstantTrack(0, 1.0f)};
    d.channels.push_back(lost);
    std::vector<uint8_t> graphics;
    Scene_Write(d, &mainBytes, &graphics, &layout);
    auto word = [&](uint32_t at) {
        uint32_t v;
        std::memcpy(&v, &mainBytes[at], 4);
        return v;
    };
    auto target = [&](uint32_t field) { return field + word(field) - 1; };
    // Offset of the target word in the last channel record, the one added above.
    const uint32_t field = layout.channels + sizeof(SCENE_ANIM_CHANNEL) * (static_cast<uint32_t>(d.channels.size()) - 1) +
                           offsetof(SCENE_ANIM_CHANNEL, target);
    const uint32_t table = target(layout.nodes + 80);
    struct CASE {
        const char* what;
        uint32_t aim;  // offset of the stored target
        bool taken;
    } cases[] = {
        {"the node's local matrix", layout.nodes, true},
        {"the camera's matrix", layout.cameras, true},
        {"over the node's property table and its count", table - 20, false},
        {"over the node's name and property-table references", layout.nodes + 32, false},
        {"the camera's matrix run on over its name", layout.cameras + 16, false},
        {"over the scene header", 0, false},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> storage;
        std::vector<uint8_t> bytes = mainBytes;
        // Codes the aimed offset as a reference relative to its own field. Most aims lie in front
        // of the field, even at offset 0, and work through unsigned wrap-around.
        const uint32_t v = k.aim - field + 1;
        std::memcpy(&bytes[field], &v, 4);
        MODEL_INSTANCE* m = Scene_Place(&storage, bytes);
        char error[200];
        EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(bytes.size()), graphics.empty() ? nullptr : graphics.data(),
                              static_cast<uint32_t>(graphics.size()), error, sizeof error),
                  k.taken ? 1 : 0)
            << error;
        if (!k.taken) {
            EXPECT_NE(std::strstr(error, "a channel's target is not a value a channel drives"), nullptr) << error;
        }
    }
}

// Checks an index value against the mesh's vertex count, compares the full message, and makes sure
// that the check wrote nothing to the scene.
TEST_F(ModelTest, SubsetIndexPastTheVerticesIsRefusedWithAMessage)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    // Valid indices for four vertices are 0 to 3.
    d.meshes[0].indices[4] = 9;  // the quad has four vertices
    std::vector<uint8_t> graphics;
    Scene_Write(d, &mainBytes, &graphics, &layout);
    char error[160];
    std::vector<uint8_t> aligned(mainBytes.size() + 16);
    uint8_t* at = aligned.data() + (16 - reinterpret_cast<uintptr_t>(aligned.data()) % 16) % 16;
    std::memcpy(at, mainBytes.data(), mainBytes.size());
    EXPECT_EQ(Model_Check(reinterpret_cast<MODEL_INSTANCE*>(at), static_cast<uint32_t>(mainBytes.size()), nullptr, 0,
                          error, sizeof error),
              0);
    EXPECT_STREQ(error, "scene refused: a subset's index names a vertex the mesh does not have (entry 0)");
    // The check runs on the same memory that would be bound, so it must not resolve anything
    // before the whole scene has been accepted.
    EXPECT_EQ(std::memcmp(at, mainBytes.data(), mainBytes.size()), 0) << "a refused scene is left as stored";
}

}  // namespace

namespace {

// The rig-driver table has references of its own, relocated along with the scene. Also checks that
// a lookup by hash through the scene and a direct one in the table give the same value.
TEST_F(ModelTest, RigDriverTableIsRelocatedOnBindAndItsEntriesAreFound)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    const RIG_DRIVER_TABLE* t = reinterpret_cast<const RIG_DRIVER_TABLE*>(m->rigDrivers);
    // After binding the word is an address and no longer an offset, so it has to fall between the
    // table and the end of the main block.
    uintptr_t entries = t->entries;
    EXPECT_GT(entries, reinterpret_cast<uintptr_t>(t)) << "the entry table's word holds its address";
    EXPECT_LT(entries, reinterpret_cast<uintptr_t>(m) + mainBytes.size());
    void* twist = Model_FindByHash(m, 0xB267C7AEu, Hash_Narrow("twist"), 0);
    ASSERT_NE(twist, nullptr);
    EXPECT_EQ(twist, RigDriver_EntryValue(m->rigDrivers, Hash_Narrow("twist")));
    EXPECT_EQ(Model_FindByHash(m, 0xB267C7AEu, Hash_Narrow("other"), 0), nullptr);
}

// Copies a scene's materials into an instance while a resolver that finds nothing listens in.
// Shows that the caller is asked first, that the scene's own effect is the fallback, and that copy
// and source are independent.
TEST_F(ModelTest, InstanceMaterialsAreCopiesResolvedThroughTheCallerFirst)
{
    Model_InstallSubsystemHooks();
    ASSERT_TRUE(Load(Scene_QuadWithEffect()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0));
    ASSERT_NE(material, nullptr);
    // The resolver is a plain function pointer, so its lambda captures nothing and reaches this
    // record through the user pointer.
    struct ASKED {
        std::vector<uint32_t> kinds;
    } asked;
    MODEL_RESOLVER resolver = [](void* u, uint32_t kind, uint32_t, uint32_t) -> void* {
        static_cast<ASKED*>(u)->kinds.push_back(kind);
        // Null means not found, which sends the search on to the scene's own effects.
        return nullptr;
    };
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, INSTANCE_MATERIALS, &size, &alignment, resolver, &asked);
    std::vector<uint8_t> memory(size + 16);
    uint8_t* at = memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    // Sizing receives the resolver as well and may have asked it something, so the list is emptied
    // to count only the questions asked during creation.
    asked.kinds.clear();
    MODEL_INSTANCE* inst = Model_Instantiate(m, INSTANCE_MATERIALS, at, resolver, &asked);
    ASSERT_NE(inst->materials, m->materials);
    MATERIAL* copy = static_cast<MATERIAL*>(Model_GetMaterialAt(inst, 0));
    EXPECT_EQ(inst->nodes[0].materials, copy) << "the node draws with the copy";
    EXPECT_EQ(m->nodes[0].materials, material);
    EXPECT_EQ(copy->nameHash, material->nameHash);
    EXPECT_EQ(copy->effect, material->effect) << "the instance finds the same effect by name";
    EXPECT_FALSE(asked.kinds.empty()) << "the caller's resolver is asked first";
    copy->layerMask = 0xABCDu;
    EXPECT_NE(material->layerMask, 0xABCDu);
    // Releasing the instance must let go of the copy's link to the effect alone. The check after
    // it shows that the source's material still has its own.
    Model_Unbind(inst, nullptr);
    EXPECT_EQ(material->effect, reinterpret_cast<EFFECT*>(m->effects)) << "releasing the copy leaves the source bound";
    // Unloaded here and not left to the end of the fixture, so that the effect and the material
    // are unbound while the hooks are still installed.
    context.Unload();
    Model_SetSubsystemHooks(nullptr);
}

// Channels of the legacy-material kinds reach their material's words and drive them (here with
// a constant component); text-field channels reach the field.
TEST(ModelChannels, LegacyMaterialWordsAndTextFieldsAreTargetsThatChannelsDrive)
{
    alignas(16) LEGACY_MATERIAL legacy[2] = {};
    // The second of two materials is named and the first has no name, so the lookup has to pass
    // over an unnamed record and step by the right record size.
    legacy[1].name = u"skin";
    alignas(16) uint8_t fields[2 * MODEL_TEXT_FIELD_BYTES] = {};
    const uint32_t fieldName = Hash_Narrow("score");
    std::memcpy(fields + MODEL_TEXT_FIELD_BYTES + 68, &fieldName, 4);  // the name hash, after the name
    MODEL_INSTANCE m{};
    m.materialCount = 2;
    m.legacyMaterials = reinterpret_cast<uint8_t*>(legacy);
    m.textFieldCount = 2;
    m.textFields = fields;
    // The expected targets are given as word indices into the second material: word 10 is byte 40,
    // word 2 is byte 8.
    uint32_t* words = reinterpret_cast<uint32_t*>(&legacy[1]);
    struct Case {
        uint32_t targetKind;
        NAME_HASH name;
        void* expected;
    } cases[] = {
        {7, Hash_Wide(u"skin"), words + 10}, {8, Hash_Wide(u"skin"), words + 9},
        {9, Hash_Wide(u"skin"), words + 2},  {10, Hash_Wide(u"skin"), words + 3},
        {17, fieldName, fields + MODEL_TEXT_FIELD_BYTES},
    };
    for (const Case& c : cases) {
        const float value = 2.5f;
        // A constant component is stored as the bits of its value where a track would otherwise
        // be, so `tracks` can point straight at this one word.
        uint32_t constant;
        std::memcpy(&constant, &value, 4);
        SCENE_ANIM_CHANNEL ch{};
        ch.nameHash = c.name;
        // Bit 0 is set in the low bits and again in the constant bits: component 0 is present and
        // constant, so 2.5 comes out at any time.
        ch.flags = (c.targetKind << CHANNEL_TARGET_KIND_SHIFT) | 1u | (1u << CHANNEL_CONSTANT_SHIFT);
        ch.tracks = &constant;
        m.channelCount = 1;
        // The channel lives for one pass of the loop, so the model is pointed at the new one each
        // time before it is resolved.
        m.channels = &ch;
        // The return value counts the channels left without a target: 0 here, and 1 below once the
        // name is unknown.
        EXPECT_EQ(Model_ResolveChannels(&m, &m), 0) << "kind " << c.targetKind;
        ASSERT_EQ(ch.target, c.expected) << "kind " << c.targetKind;
        if (c.targetKind != 17) {  // a text field's values are its owner's to read
            AnimChannel_Evaluate(&ch, 0.0f);
            float driven;
            std::memcpy(&driven, c.expected, 4);
            EXPECT_EQ(driven, 2.5f) << "kind " << c.targetKind;
            std::memset(c.expected, 0, 4);
        }
        ch.nameHash = 0x1234u;
        // Cleared so that the second resolve starts without the target the first one found.
        ch.target = nullptr;
        EXPECT_EQ(Model_ResolveChannels(&m, &m), 1) << "an unknown name is missing, kind " << c.targetKind;
    }
    EXPECT_EQ(Model_FindByHash(&m, 0x407D0C17u, fieldName, 0), fields + MODEL_TEXT_FIELD_BYTES);
    EXPECT_EQ(Model_FindByHash(&m, 0x407D0C17u, 0x1234u, 0), nullptr);
}

// An instance that asks for rig drivers gets a table with its own pointer slots, as the slots have
// to refer to the instance's records. The program code is not copied. Without the flag the whole
// table stays shared.
TEST_F(ModelTest, InstanceRigDriverTableIsACopyWithItsOwnPointerTable)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    ASSERT_NE(m, nullptr);
    const RIG_DRIVER_TABLE* t = reinterpret_cast<const RIG_DRIVER_TABLE*>(m->rigDrivers);
    ASSERT_GT(t->pointerCount, 0u);
    uint32_t flags = INSTANCE_RIG_DRIVERS | INSTANCE_BONE_MATRICES;
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, flags, &size, &alignment, nullptr, nullptr);
    // The table's copy comes on top of what the same instance needs without it. More is allowed,
    // since aligning the copy may add padding.
    EXPECT_GE(size, Model_GetInstanceSizeOnly(m, INSTANCE_BONE_MATRICES, nullptr, nullptr) + RigDriver_CopySize(t));
    std::vector<uint8_t> memory(size + 16);
    uint8_t* at = memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    MODEL_INSTANCE* inst = Model_Instantiate(m, flags, at, nullptr, nullptr);
    ASSERT_NE(inst->rigDrivers, m->rigDrivers);
    EXPECT_GE(inst->rigDrivers, at);
    EXPECT_LE(inst->rigDrivers + RigDriver_CopySize(t), at + size);
    const RIG_DRIVER_TABLE* c = reinterpret_cast<const RIG_DRIVER_TABLE*>(inst->rigDrivers);
    EXPECT_NE(c->pointers, t->pointers);
    EXPECT_EQ(c->code, t->code) << "the program itself is shared";
    // Read before the copy's slot is overwritten, then compared with the source's slot, which
    // would change too if both tables used the same slots.
    uint32_t stored = *reinterpret_cast<const uint32_t*>(uintptr_t(t->pointers));
    *reinterpret_cast<uint32_t*>(uintptr_t(c->pointers)) = 0x1234u;
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(uintptr_t(t->pointers)), stored);
    Model_Unbind(inst, nullptr);

    uint8_t plain[4096];
    ASSERT_LE(Model_GetInstanceSizeOnly(m, 0, nullptr, nullptr), sizeof plain);
    MODEL_INSTANCE* shared = Model_Instantiate(m, 0, plain, nullptr, nullptr);
    EXPECT_EQ(shared->rigDrivers, m->rigDrivers) << "without 0x20 the table is shared";
    Model_Unbind(shared, nullptr);
}

// The table's entries are checked against its own pointer count, first by the check alone and then
// through a real load of the same bytes.
TEST_F(ModelTest, RigDriverEntryPastItsPointerTableIsRefusedAndTheSceneLeftAsStored)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    // The entry names slot 5 in its second byte, while the single slot is number 0.
    d.rig.entries = {{Hash_Narrow("twist"), RIGDRIVER_ENTRY_POINTER | (5u << 8)}};  // one pointer slot only
    std::vector<uint8_t> graphics;
    Scene_Write(d, &mainBytes, &graphics, &layout);
    std::vector<uint8_t> aligned(mainBytes.size() + 16);
    uint8_t* at = aligned.data() + (16 - reinterpret_cast<uintptr_t>(aligned.data()) % 16) % 16;
    std::memcpy(at, mainBytes.data(), mainBytes.size());
    char error[160];
    EXPECT_EQ(Model_Check(reinterpret_cast<MODEL_INSTANCE*>(at), static_cast<uint32_t>(mainBytes.size()), nullptr, 0,
                          error, sizeof error),
              0);
    // The table's own message is appended to the scene's prefix, so only the beginning is
    // compared.
    EXPECT_EQ(std::string(error).rfind("scene refused: rig-driver table: ", 0), 0u) << error;
    EXPECT_EQ(std::memcmp(at, mainBytes.data(), mainBytes.size()), 0);
    EXPECT_FALSE(LoadBytes(mainBytes));
}

}  // namespace

namespace {

// Stores the quad scene under the font type and loads it through the module's handlers, showing
// that fonts take the same binding path as scenes.
TEST_F(ModelTest, FontsAreScenesBoundByTheModuleHandlers)
{
    // Leaves the module's handlers as the only ones for these types, so that a bound font can only
    // be their work.
    ResourceHandler_Unlink(&handler);
    Model_RegisterHandlers(&env.global);
    std::vector<uint8_t> file = Scene_WriteArchive(Scene_TwoBoneQuad(), SCENE_NAME, RESOURCE_TYPE_FONT2);
    std::u16string path = env.Save("font.iff", file);
    work.resize(RESOURCE_WORK_BUFFER_MIN);
    ASSERT_TRUE(Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                     static_cast<uint32_t>(work.size()), u"model_test", __LINE__));
    MODEL_INSTANCE* font = static_cast<MODEL_INSTANCE*>(Resource_Query(
        &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, SCENE_NAME, RESOURCE_TYPE_FONT2, nullptr, 0}));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ringNext, font) << "bound";
    Context_Unlink(&context);
    // The unload comes before the handlers are unregistered, because it needs the font's handler
    // in the registry to unbind the block.
    context.Unload();
    Model_UnregisterHandlers();
}

}  // namespace

namespace {

// An instance can hold a single node picked by name, in place of the whole scene. It shares the
// mesh, copies the bone matrices and counts on its source like a full instance.
TEST_F(ModelTest, NodeInstanceCopiesOneNodeAndCountsOnItsSource)
{
    ASSERT_TRUE(Load(Scene_TwoBoneQuad()));
    MODEL_INSTANCE* m = Scene();
    uint32_t size = 0, alignment = 0;
    EXPECT_EQ(Model_GetNodeInstanceSize(m, u"body", INSTANCE_BONE_MATRICES, &size, &alignment, nullptr, nullptr), 1);
    // The header's 152 bytes are padded to 160, the next multiple of 16. With 144 for the node and
    // 128 for two matrices the total is 432, well within the 1024-byte buffer below.
    EXPECT_EQ(size, 152u + 8u + 144u + 2u * 64u) << "header, padding, one node and its two bone matrices";
    EXPECT_EQ(alignment, 16u);
    EXPECT_EQ(Model_GetNodeInstanceSize(m, u"nobody", 0, &size, &alignment, nullptr, nullptr), 0);
    // A name that is not found also sets the size to zero, so the 432 from the call before does
    // not remain as a plausible result.
    EXPECT_EQ(size, 0u);
    alignas(16) uint8_t memory[1024];
    MODEL_INSTANCE* inst = Model_CreateNodeInstance(m, u"body", INSTANCE_BONE_MATRICES, memory, nullptr, nullptr);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->nodeCount, 1u);
    EXPECT_EQ(inst->nodes[0].mesh, m->nodes[0].mesh);
    EXPECT_NE(inst->nodes[0].boneMatrices, m->nodes[0].boneMatrices);
    // No channels come along, so advancing this instance does not move its bones. Its matrices are
    // the caller's to write.
    EXPECT_EQ(inst->channelCount, 0u);
    EXPECT_EQ(m->instanceCount, 1u);
    Model_Unbind(inst, nullptr);
    EXPECT_EQ(m->instanceCount, 0u);
    // The unknown name gives null, in line with the size call's 0, so a caller may test either
    // result.
    EXPECT_EQ(Model_CreateNodeInstance(m, u"nobody", 0, memory, nullptr, nullptr), nullptr);
}

}  // namespace
