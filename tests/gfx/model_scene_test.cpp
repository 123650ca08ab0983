// Writer-made scenes with whole effects, MATERIALs or legacy materials, text fields and material
// controllers: checked and bound through the model's subsystem hooks, channels that reach legacy
// material words, properties and text fields, controllers that drive a material, damaged records
// refused with the block left as stored, and unbinding back to the stored bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/hash.h"
#include "gfx/animchannel.h"
#include "gfx/cmdlist.h"
#include "gfx/devobj.h"
#include "gfx/effect.h"
#include "gfx/legacymaterial.h"
#include "gfx/matcontroller.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/textfield.h"
#include "host/gfx/gfx.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/scene_fixture.h"
#include "zqresource/context.h"
#include "tests/support/one_list_frame.h"

namespace {

const NAME_HASH kSkin = Hash_NarrowConst("skin"), kTrim = Hash_NarrowConst("trim");
const NAME_HASH kGlowFx = Hash_NarrowConst("glowfx");
const NAME_HASH kHeight = Hash_NarrowConst("height"), kZoom = Hash_NarrowConst("zoom"),
                kWarmth = Hash_NarrowConst("warmth"), kGlow = Hash_NarrowConst("glow"),
                kShine = Hash_NarrowConst("shine"), kOther = Hash_NarrowConst("other");

SCENE_PROPERTY FloatProperty(NAME_HASH name, float value)
{
    SCENE_PROPERTY p;
    p.nameHash = name;
    std::memcpy(p.value, &value, 4);
    return p;
}

enum DRIVEN_SHAPE { DRIVEN_VECTOR, DRIVEN_MATRIX, DRIVEN_NONE };

// The two-bone quad with a node, camera and light that own float properties, one effect, two
// MATERIALs that use it (or, for `legacy`, two legacy materials chained by reference and by
// name), two text fields with texts and property tables (a node shares the second one's name
// but not its property), and a controller that drives "skin" and links "trim".
SCENE_DESC Scene_Full(bool legacy, DRIVEN_SHAPE shape = DRIVEN_VECTOR)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.nodes[0].properties.push_back(FloatProperty(kHeight, 0.0f));
    SCENE_NODE_DESC banner;
    banner.name = u"banner";
    banner.properties = {FloatProperty(kOther, 0.0f)};
    d.nodes.push_back(banner);
    d.cameras[0].properties = {FloatProperty(kZoom, 0.0f)};
    d.lights[0].properties = {FloatProperty(kWarmth, 0.0f)};

    EFFECT_DESC fx;
    fx.nameHash = kGlowFx;
    EB_PARAM tint{"Tint"};
    tint.link = true;
    EB_PARAM driven{"Driven"};
    driven.link = true;
    driven.nameHash = CONTROLLER_PARAM;
    if (shape == DRIVEN_MATRIX) driven.rows = 4;
    fx.params = {tint};
    if (shape != DRIVEN_NONE) fx.params.push_back(driven);
    fx.techniques = {{"Main", {{"Glow"}}}};
    d.effects = {fx};
    d.materials.clear();
    if (legacy) {
        SCENE_LEGACY_MATERIAL a, b;
        a.name = u"skin";
        a.next = 1;
        b.name = u"trim";
        b.byName = true;
        b.next = 0;
        d.legacyMaterials = {a, b};
    } else {
        SCENE_MATERIAL skin, trim;
        skin.nameHash = kSkin;
        skin.effect = 0;
        skin.properties = {FloatProperty(kShine, 0.0f)};
        trim.nameHash = kTrim;
        trim.effect = 0;
        d.materials = {skin, trim};
    }
    SCENE_TEXT_FIELD_DESC score, named;
    score.name = u"score";
    score.text = u"88-79";
    score.properties = {FloatProperty(kGlow, 0.0f)};
    named.name = u"banner";
    named.text = u"Final";
    named.properties = {FloatProperty(kGlow, 0.0f)};
    d.textFields = {score, named};
    SCENE_CONTROLLER c;
    c.name = u"pulse";
    c.material = kSkin;
    c.secondMaterial = kTrim;
    c.value[0] = 0.25f;
    c.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 1.0f})};
    d.controllers = {c};
    return d;
}

SCENE_CHANNEL Ramp(NAME_HASH name, uint32_t targetKind, uint32_t sub = 0)
{
    SCENE_CHANNEL c;
    c.nameHash = name;
    c.subId = sub;
    c.targetKind = targetKind;
    c.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 2.0f})};
    return c;
}

class ModelSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
    }
    void TearDown() override
    {
        Unload();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
    }

    // The written scene in 16-aligned memory, as an archive's block holds it.
    MODEL_INSTANCE* Write(const SCENE_DESC& d)
    {
        std::vector<uint8_t> graphics;
        Scene_Write(d, &stored, &graphics, &layout);
        storage.assign(stored.size() + 16, 0);
        block = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(block, stored.data(), stored.size());
        return reinterpret_cast<MODEL_INSTANCE*>(block);
    }
    MODEL_INSTANCE* Load(const SCENE_DESC& d)
    {
        MODEL_INSTANCE* m = Write(d);
        if (!Model_BindChecked(m, static_cast<uint32_t>(stored.size()), nullptr, 0)) return nullptr;
        model = m;
        return m;
    }
    void Unload()
    {
        if (model) Model_Unbind(model, nullptr);
        model = nullptr;
    }
    template <class T>
    T* At(uint32_t offset)
    {
        return reinterpret_cast<T*>(block + offset);
    }

    std::vector<uint8_t> stored, storage;
    uint8_t* block = nullptr;
    SCENE_LAYOUT layout;
    MODEL_INSTANCE* model = nullptr;
};

// Records the material into a frame as a draw does, then reads `param` (four floats).
std::vector<float> DrawAndRead(MATERIAL* material, uint32_t param)
{
    ONE_LIST_FRAME frame(0x4000);
    FRAME_SLOT& slot = frame.slot;
    Material_Apply(material, &slot, nullptr, nullptr);
    std::vector<float> out(4, -1.0f);
    MaterialParam_GetFloats(Material_FindParam(material, param), out.data(), 4);
    return out;
}

TEST_F(ModelSceneTest, WrittenSceneBindsItsEffectMaterialsTextFieldsAndController)
{
    const int32_t effectsBefore = MaterialSys_Get()->effectCount;
    MODEL_INSTANCE* m = Load(Scene_Full(false));
    ASSERT_NE(m, nullptr);
    EFFECT* effect = reinterpret_cast<EFFECT*>(m->effects);
    EXPECT_EQ(effect->state, EFFECT_BOUND);
    EXPECT_EQ(MaterialSys_Get()->effectCount, effectsBefore + 1);
    MATERIAL* skin = static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0));
    MATERIAL* trim = static_cast<MATERIAL*>(Model_GetMaterialAt(m, 1));
    EXPECT_EQ(skin->effect, effect);
    EXPECT_EQ(trim->effect, effect);
    EXPECT_EQ(skin->flags & MATFLAG_STORED, 0u);
    EXPECT_EQ(skin->data, block + layout.materialData[0]);
    EXPECT_NE(Material_FindProperty(skin, kShine), nullptr) << "the MATERIAL's property table is reached";

    TEXT_FIELD* score = static_cast<TEXT_FIELD*>(Model_FindTextField(m, Hash_Wide(u"score")));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(static_cast<void*>(score), block + layout.textFields);
    EXPECT_TRUE(std::u16string(score->name) == u"score");
    EXPECT_TRUE(std::u16string(score->text) == u"88-79");
    EXPECT_NE(Props_Find(score->properties, kGlow), nullptr);
    EXPECT_EQ(Model_FindByHash(m, 0x407D0C17u, Hash_Wide(u"banner"), 0), block + layout.textFields + 144);

    MATERIAL_CONTROLLER* c = reinterpret_cast<MATERIAL_CONTROLLER*>(m->controllers);
    ASSERT_EQ(m->controllerCount, 1u);
    EXPECT_TRUE(std::u16string(c->name) == u"pulse");
    EXPECT_EQ(c->nameHash, Hash_Wide(u"pulse"));
    ASSERT_EQ(c->trackCount, 1u);
    EXPECT_EQ(c->tracks[0].times[1], 1.0f) << "the controller's track arrays are resolved";
    EXPECT_EQ(c->material, skin);
    EXPECT_EQ(c->second, trim);
    EXPECT_EQ(c->data, c->value);
    EXPECT_EQ(skin->flags & MATFLAG_IN_PLACE, 0u) << "a driven material copies its data per draw";
    EXPECT_EQ(trim->flags & MATFLAG_IN_PLACE, MATFLAG_IN_PLACE) << "the linked material is left as it is";
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(skin, CONTROLLER_PARAM)), c->value);

    c->value[0] = 0.5f;
    c->value[3] = 0.75f;
    EXPECT_EQ(DrawAndRead(skin, CONTROLLER_PARAM), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.75f}))
        << "the draw reads the controller's value";
    c->value[0] = 0.25f;
    c->value[3] = 0.0f;
}

// The driven parameter is read at every draw: a shape that reads more than the controller's
// four floats is left unconnected; without the parameter the material is still linked.
TEST_F(ModelSceneTest, ControllerConnectsOnlyAParameterThatReadsNoMoreThanItsValue)
{
    struct Case {
        DRIVEN_SHAPE shape;
        bool connected;
    } cases[] = {{DRIVEN_VECTOR, true}, {DRIVEN_MATRIX, false}, {DRIVEN_NONE, false}};
    for (const Case& k : cases) {
        MODEL_INSTANCE* m = Load(Scene_Full(false, k.shape));
        ASSERT_NE(m, nullptr) << "shape " << k.shape;
        MATERIAL_CONTROLLER* c = reinterpret_cast<MATERIAL_CONTROLLER*>(m->controllers);
        MATERIAL* skin = static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0));
        EXPECT_EQ(c->material, skin) << "shape " << k.shape;
        const void* source = MaterialParam_GetSource(Material_FindParam(skin, CONTROLLER_PARAM));
        EXPECT_EQ(source, k.connected ? c->value : nullptr) << "shape " << k.shape;
        Unload();
    }
}

TEST_F(ModelSceneTest, UnbindingRestoresTheStoredBytesOfAWholeScene)
{
    for (bool legacy : {false, true}) {
        SCENE_DESC d = Scene_Full(legacy);
        if (!legacy) {
            SCENE_MATERIAL named;  // a name alone, not in stored form: binding leaves it as it is
            named.nameHash = 0x0A11CE5Du;
            named.flags = 0;
            d.materials.push_back(named);
        }
        // Channels that drive a text field's property and the field itself; their stored targets
        // hold their values at the start time.
        d.channels.push_back(Ramp(Hash_Wide(u"score"), 16, kGlow));
        SCENE_CHANNEL field = Ramp(Hash_Wide(u"score"), 17);
        field.tracks = {Scene_LinearTrack(0, {0.0f, 1.0f}, {1.0f, 3.0f})};  // the matrix's first word is 1
        d.channels.push_back(field);
        if (legacy) d.channels.push_back(Ramp(Hash_Wide(u"skin"), 7));
        const int32_t effectsBefore = MaterialSys_Get()->effectCount;
        MODEL_INSTANCE* m = Load(d);
        ASSERT_NE(m, nullptr) << "legacy " << legacy;
        Model_AdvanceTime(m, 0.7f);
        Model_AdvanceTime(m, 0.7f);
        Unload();
        EXPECT_EQ(MaterialSys_Get()->effectCount, effectsBefore);
        for (size_t i = 0; i < stored.size(); ++i)
            ASSERT_EQ(block[i], stored[i]) << "byte " << i << " differs after unbinding, legacy " << legacy;
    }
}

// The whole scene as the one resource of an archive: the scene handler checks and binds it on
// load, and its unload gives the block back as the archive holds it.
TEST_F(ModelSceneTest, ArchivedSceneLoadsThroughTheHandlerAndUnloadsToTheArchiveBytes)
{
    const NAME_HASH kName = 0x5CE0E001u;
    struct PEEK : MODEL_SCENE_HANDLER {
        std::vector<uint8_t> unloaded;
        int32_t Unload(RESOURCE_RECORD* r, RESOURCE_DIRECTORY* d) override
        {
            MODEL_SCENE_HANDLER::Unload(r, d);
            const uint8_t* main = static_cast<const uint8_t*>(Resource_FindBlock(d, r, RESOURCE_CLASS_DRAM));
            unloaded.assign(main, main + unloaded.size());
            return 1;
        }
    } peek;
    RESOURCE_TEST_ENV env;
    Resource_RegisterHandler(&env.global, &peek);
    SCENE_DESC d = Scene_Full(false);
    d.channels.push_back(Ramp(Hash_Wide(u"score"), 16, kGlow));
    Write(d);
    peek.unloaded.resize(stored.size());
    std::u16string path = env.Save("full.iff", Scene_WriteArchive(d, kName, RESOURCE_TYPE_SCNE));
    std::vector<uint8_t> work(RESOURCE_WORK_BUFFER_MIN);
    ZQSTATICCONTEXT context;
    ASSERT_NE(Resource_LoadContext(&env.global, &context, 0x5CE0E002u, path.c_str(), 0, nullptr, nullptr, work.data(),
                                   static_cast<uint32_t>(work.size()), u"model_scene_test", __LINE__),
              0);
    MODEL_INSTANCE* m = static_cast<MODEL_INSTANCE*>(Resource_Query(
        &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kName, RESOURCE_TYPE_SCNE, nullptr, 0}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(reinterpret_cast<EFFECT*>(m->effects)->state, EFFECT_BOUND);
    EXPECT_EQ(reinterpret_cast<MATERIAL_CONTROLLER*>(m->controllers)->material, Model_GetMaterialAt(m, 0));
    Model_AdvanceTime(m, 0.7f);
    Context_Unlink(&context);
    context.Unload();
    for (size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(peek.unloaded[i], stored[i]) << "byte " << i << " differs from the archive's after unloading";
}

// Each channel finds its target in the bound scene and drives it: the legacy material words,
// the first owner of a name whose property table has the property (node, camera, light, text
// field, MATERIAL), and the text field.
TEST_F(ModelSceneTest, ChannelsReachLegacyWordsPropertiesAndTextFieldsOfAWrittenScene)
{
    struct Case {
        const char* what;
        bool legacy;
        const char16_t* name;
        uint32_t targetKind, sub;
    } cases[] = {
        {"legacy word 10", true, u"skin", 7, 0},
        {"legacy word 9", true, u"skin", 8, 0},
        {"legacy word 2", true, u"trim", 9, 0},
        {"legacy word 3", true, u"trim", 10, 0},
        {"node property", false, u"body", 16, kHeight},
        {"camera property", false, u"broadcast", 16, kZoom},
        {"light property", false, u"sun", 16, kWarmth},
        {"text field property", false, u"score", 16, kGlow},
        {"text field property past a node of its name", false, u"banner", 16, kGlow},
        {"MATERIAL property", false, nullptr, 16, kShine},
        {"text field", false, u"score", 17, 0},
    };
    for (const Case& k : cases) {
        SCENE_DESC d = Scene_Full(k.legacy);
        const NAME_HASH name = k.name ? Hash_Wide(k.name) : kSkin;
        d.channels = {Ramp(name, k.targetKind, k.sub)};
        MODEL_INSTANCE* m = Load(d);
        ASSERT_NE(m, nullptr) << k.what;
        void* expected = nullptr;
        if (k.targetKind >= 7 && k.targetKind <= 10) {
            static const uint32_t words[4] = {10, 9, 2, 3};
            uint32_t index = std::u16string(k.name) == u"skin" ? 0 : 1;
            expected = At<uint32_t>(layout.legacyMaterials + 240 * index) + words[k.targetKind - 7];
        } else if (k.targetKind == 17) {
            expected = Model_FindTextField(m, name);
        } else if (std::string(k.what) == "node property") {
            expected = Props_Find(Scene_FindNodeByHash(m, name)->properties, k.sub);
        } else if (std::string(k.what) == "camera property") {
            expected = Props_Find(Model_FindCamera(m, name)->properties, k.sub);
        } else if (std::string(k.what) == "light property") {
            expected = Props_Find(Model_FindLight(m, name)->properties, k.sub);
        } else if (k.name) {
            expected = Props_Find(static_cast<TEXT_FIELD*>(Model_FindTextField(m, name))->properties, k.sub);
        } else {
            expected = Material_FindProperty(static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0)), k.sub);
        }
        ASSERT_NE(expected, nullptr) << k.what;
        EXPECT_EQ(m->channels[0].target, expected) << k.what;
        Model_SetTime(m, 0.5f);
        float driven;
        std::memcpy(&driven, expected, 4);
        EXPECT_EQ(driven, 1.0f) << k.what;
        Unload();
    }
}

// Without the subsystem hooks the effects, MATERIALs, text fields and controllers stay as stored,
// but every property table is the model's own to bind: a text field's property is still a
// channel target, a stored MATERIAL's table is not searched, and unbinding gives the stored bytes.
TEST_F(ModelSceneTest, WithoutHooksPropertyTablesStillBindAndStoredMaterialsAreNotSearched)
{
    Model_SetSubsystemHooks(nullptr);
    SCENE_DESC d = Scene_Full(false);
    d.channels = {Ramp(Hash_Wide(u"score"), 16, kGlow), Ramp(kSkin, 16, kShine)};
    MODEL_INSTANCE* m = Load(d);
    ASSERT_NE(m, nullptr);
    TEXT_FIELD* score = static_cast<TEXT_FIELD*>(Model_FindTextField(m, Hash_Wide(u"score")));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(m->channels[0].target, Props_Find(score->properties, kGlow));
    EXPECT_EQ(Model_ResolveChannels(m, m), 1) << "a MATERIAL in stored form holds no table address to search";
    EXPECT_NE(static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0))->flags & MATFLAG_STORED, 0u);
    Unload();
    EXPECT_EQ(std::memcmp(block, stored.data(), stored.size()), 0);
}

// A pass whose pixel stage is its vertex stage would have that stage's references resolved
// twice by binding: two records of an effect may not share bytes, nor lie on another record.
TEST_F(ModelSceneTest, EffectRecordsThatShareBytesAreRefused)
{
    struct CASE {
        const char* what;
        uint32_t field;  // of the pass
        uint32_t aimedAt;  // the pass field whose target it is pointed at (0: the scene's header)
        const char* message;
    } cases[] = {
        {"the pixel stage is the vertex stage", 36, 32, "pass shader stage lies on another record"},
        {"the vertex stage over the scene header", 32, 0, "pass shader stage lies on another record"},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        MODEL_INSTANCE* m = Write(Scene_Full(false));
        const uint32_t pass = layout.effectParts[0].passOffsets[0];
        uint32_t target = 0;
        if (k.aimedAt) target = pass + k.aimedAt + *At<uint32_t>(pass + k.aimedAt) - 1;
        ASSERT_NE(*At<uint32_t>(pass + 32), 0u) << "the pass has a vertex stage";
        *At<uint32_t>(pass + k.field) = target - (pass + k.field) + 1;
        char error[200];
        EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(stored.size()), nullptr, 0, error, sizeof error), 0);
        EXPECT_NE(std::strstr(error, k.message), nullptr) << error;
    }
}

enum WHERE { IN_EFFECT, IN_CODE, IN_MATERIAL, IN_LEGACY, IN_FIELD, IN_CONTROLLER };
struct Damage {
    const char* what;
    bool legacy;
    WHERE where;
    uint32_t offset;
    uint32_t value;
    bool add;  // add to the stored word instead of replacing it
    const char* message;
};

class ModelSceneDamageTest : public ModelSceneTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ModelSceneDamageTest, DamagedRecordIsRefusedWithItsReasonAndTheBlockLeftAsStored)
{
    const Damage& k = GetParam();
    MODEL_INSTANCE* m = Write(Scene_Full(k.legacy));
    const uint32_t base[] = {layout.effects, layout.effectParts[0].codeOffsets[0], layout.materials, layout.legacyMaterials,
                             layout.textFields, layout.controllers};
    uint32_t* word = At<uint32_t>(base[k.where] + k.offset);
    *word = k.add ? *word + k.value : k.value;
    std::vector<uint8_t> damaged(block, block + stored.size());
    char error[160];
    EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(stored.size()), nullptr, 0, error, sizeof error), 0);
    EXPECT_STREQ(error, k.message);
    EXPECT_EQ(Model_BindChecked(m, static_cast<uint32_t>(stored.size()), nullptr, 0), 0);
    EXPECT_EQ(std::memcmp(block, damaged.data(), damaged.size()), 0) << "a refused scene is left as stored";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelSceneDamageTest,
    ::testing::Values(
        Damage{"effect technique array", false, IN_EFFECT, 32, 0x100000, true,
               "scene refused: effect 0: effect technique array lies outside the block"},
        Damage{"effect parameter count", false, IN_EFFECT, 8, 0xFFFF, false,
               "scene refused: effect 0: effect parameter array lies outside the block"},
        Damage{"effect state", false, IN_EFFECT, 16, EFFECT_BOUND << 16, false,
               "scene refused: effect 0: effect is not in stored form"},
        Damage{"shader code length", false, IN_CODE, 12, 0x100000, false,
               "scene refused: effect 0: shader code bytes lie outside the block"},
        Damage{"material effect", false, IN_MATERIAL, 28, 1, false,
               "scene refused: a material's effect is not one of the scene's effects (entry 0)"},
        Damage{"material data", false, IN_MATERIAL, 32, 0x100000, true,
               "scene refused: material 0: material data block lies outside the block"},
        Damage{"material form", false, IN_MATERIAL, 12, MATFLAG_IN_PLACE, false,
               "scene refused: a material not in stored form holds addresses (entry 0)"},
        Damage{"material properties", false, IN_MATERIAL, 36, 0x100000, true,
               "scene refused: material 0: material property table lies outside the block"},
        Damage{"legacy next", true, IN_LEGACY, 48, 4, true,
               "scene refused: a legacy material's next material is not one of the scene's (entry 0)"},
        Damage{"legacy texture", true, IN_LEGACY, 80, 0x100, false,
               "scene refused: a legacy material's texture is not one of the scene's (entry 0)"},
        Damage{"legacy name", true, IN_LEGACY, 16, 0x7FFFFFF0u, false,
               "scene refused: a legacy material's name lies outside the scene (entry 0)"},
        Damage{"text field text", false, IN_FIELD, 128, 0x7FFFFFF0u, false,
               "scene refused: a text field's text lies outside the scene (entry 0)"},
        Damage{"text field name", false, IN_FIELD, 144 + 64, 0x100000, true,
               "scene refused: a text field's name lies outside the scene (entry 1)"},
        Damage{"text field properties", false, IN_FIELD, 80, 0x100000, true,
               "scene refused: a text field's property table lies outside the scene (entry 0)"},
        Damage{"controller tracks", false, IN_CONTROLLER, 16, 0x100000, true,
               "scene refused: a material controller's tracks lie outside the scene (entry 0)"},
        Damage{"controller track count", false, IN_CONTROLLER, 12, 5000, false,
               "scene refused: a material controller's tracks lie outside the scene (entry 0)"},
        Damage{"controller link", false, IN_CONTROLLER, 52, 1, false,
               "scene refused: a material controller's run-time words are not clear (entry 0)"}),
    [](const ::testing::TestParamInfo<Damage>& i) {
        std::string s = i.param.what;
        for (char& ch : s) ch = ch == ' ' ? '_' : ch;
        return s;
    });

// An instance that copies a legacy scene's materials keeps each chain inside the copies, so a
// copy's draw and the channels that drive the copies never reach the resource's records.
TEST_F(ModelSceneTest, LegacyMaterialCopiesOfAnInstanceChainToEachOther)
{
    MODEL_INSTANCE* m = Load(Scene_Full(true));
    ASSERT_NE(m, nullptr);
    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, INSTANCE_MATERIALS, &size, &alignment, nullptr, nullptr);
    std::vector<uint8_t> memory(size + alignment);
    uint8_t* at = memory.data() + (alignment - reinterpret_cast<uintptr_t>(memory.data()) % alignment) % alignment;
    MODEL_INSTANCE* inst = Model_Instantiate(m, INSTANCE_MATERIALS, at, nullptr, nullptr);
    LEGACY_MATERIAL* copies = reinterpret_cast<LEGACY_MATERIAL*>(inst->legacyMaterials);
    ASSERT_NE(inst->legacyMaterials, m->legacyMaterials);
    EXPECT_EQ(copies[0].next, &copies[1]) << "chained by reference";
    EXPECT_EQ(copies[1].next, &copies[0]) << "chained by name";
    EXPECT_EQ(inst->nodes[0].legacyMaterials, copies);
    Model_Unbind(inst, nullptr);
}

// What the menu and font code look up in a model: MATERIALs by their first word and by index
// (none in a model of legacy materials), and the values a material parameter may be bound to: a
// camera or a text field has none, a name that is no record's still finds the model's times.
TEST_F(ModelSceneTest, MaterialLookupsAndValueQueriesFollowTheRecordsTheIdNames)
{
    const uint32_t kFloat = 0xC9A55E95u, kCurrentTime = 0xC1F3E005u, kStartTime = 0x52A4C051u;
    SCENE_DESC d = Scene_Full(false);
    d.channels = {Ramp(Hash_Wide(u"score"), 16, kGlow)};
    MODEL_INSTANCE* m = Load(d);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Scene_FindEntryById(m, kTrim), Model_GetMaterialAt(m, 1));
    EXPECT_EQ(Scene_FindEntryById(m, kOther), nullptr);
    struct Case {
        const char* what;
        NAME_HASH id;
        uint32_t sub;
        void* expected;
    } cases[] = {
        {"a text field's channel target", Hash_Wide(u"score"), kGlow, nullptr},
        {"a camera", Hash_Wide(u"broadcast"), kCurrentTime, nullptr},
        {"no record's name: the current time", kOther, kCurrentTime, &m->time},
        {"no name: the start time", 0, kStartTime, &m->startTime},
    };
    for (const Case& c : cases) EXPECT_EQ(Model_FindByHash(m, kFloat, c.id, c.sub), c.expected) << c.what;
    Unload();

    m = Load(Scene_Full(true));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Model_GetMaterialAt(m, 0), nullptr) << "legacy materials are no MATERIALs";
    EXPECT_EQ(Scene_FindEntryById(m, kSkin), nullptr);
    EXPECT_NE(Model_FindByHash(m, 0x6F30970Bu, kSkin, 0), nullptr) << "the material resolver still finds them";
}

// Evaluating the channels alone leaves the time and the world matrices; updating the skins
// composes them.
TEST_F(ModelSceneTest, AnimTimeEvaluatesTheChannelsAndUpdatingTheSkinsComposesTheBones)
{
    MODEL_INSTANCE* m = Load(Scene_TwoBoneQuad());
    ASSERT_NE(m, nullptr);
    MATRIX4* bones = m->nodes[0].boneMatrices;
    EXPECT_EQ(Model_SetAnimTime(m, 0.5f), 1);
    EXPECT_EQ(m->time, 0.0f);
    EXPECT_EQ(bones[1].m[3][0], 1.0f) << "the channel wrote the child's local matrix";
    EXPECT_EQ(bones[1].m[3][1], 0.0f) << "not yet composed with its offset and parent";
    Model_UpdateSkins(m);
    EXPECT_EQ(bones[1].m[3][0], 1.0f);
    EXPECT_EQ(bones[1].m[3][1], m->nodes[0].mesh->bones[1].offset[1]);
}

// A model placed at several spots, or again every frame, stands each time at its node's own place
// moved by that one transform: the node keeps its own place (written back, every placement moved
// it by the transform once more).
TEST_F(ModelSceneTest, PlacingTheNodesAgainStandsThemAtTheNewPlaceAlone)
{
    MODEL_INSTANCE* m = Load(Scene_TwoBoneQuad());
    ASSERT_NE(m, nullptr);
    SCENE_NODE* n = &m->nodes[0];
    n->local.m[3][0] = 5.0f;  // the node's own place, off the model's origin
    const MATRIX4 own = n->local;
    auto at = [](float x, float z) {
        MATRIX4 t{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, z, 1}}};
        return t;
    };
    for (const float x : {100.0f, 100.0f, -40.0f}) {
        SCOPED_TRACE(x);
        const MATRIX4 t = at(x, 7.0f);
        Model_PlaceNodes(m, &t);
        EXPECT_FLOAT_EQ(n->boneMatrices[0].m[3][0], x + 5.0f);
        EXPECT_FLOAT_EQ(n->boneMatrices[0].m[3][2], 7.0f);
        EXPECT_EQ(std::memcmp(&n->local, &own, sizeof own), 0) << "the node's own place is kept";
    }
}

// A mesh adapted to a device without UBYTE4 (its bone indices widened to shorts in a longer
// vertex, the vertices in a converted copy) still unbinds to the stored bytes.
TEST_F(ModelSceneTest, AdaptedMeshUnbindsToTheStoredBytes)
{
    MODEL_INSTANCE* m = Load(Scene_Full(false));
    ASSERT_NE(m, nullptr);
    SKELETON* mesh = Model_GetSkeleton(m);
    const void* stored = mesh->groups[0].set.streams[0].data;
    ASSERT_EQ(Skeleton_AdaptVertexFormat(mesh, HOSTGFX_DECLCAPS_ALL & ~HOSTGFX_DECLCAPS_UBYTE4), 1);
    STREAM* stream = &mesh->groups[0].set.streams[0];
    EXPECT_EQ(stream->stride, 32u) << "eight bytes of shorts after the 24 of the stored vertex";
    EXPECT_NE(stream->data, stored);
    const VERTEX_ELEMENT* indices = Skeleton_FindElement(mesh, 0, Hash_Narrow("BLENDINDICES"));
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(Element_Type(indices), 7u);
    float bone[4];
    DeclType_Read(7, static_cast<uint8_t*>(stream->data) + 3 * 32 + Element_Offset(indices), bone);
    EXPECT_EQ(bone[0], 1.0f) << "the upper edge's vertices stay on bone 1";
    Unload();
    for (size_t i = 0; i < this->stored.size(); ++i)
        ASSERT_EQ(block[i], this->stored[i]) << "byte " << i << " differs from the stored scene's after unbinding";
}

}  // namespace
