// How a model's materials and textures find what they name: the caller-first resolver, texture
// overrides from another model, exact unbinding after resolves, replacement materials in
// instances, channels that follow a copied rig-driver table, and the model's last frame tag.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "gfx/animchannel.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/rigdriver.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "tests/support/effect_builder.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/scene_fixture.h"
#include "zqresource/context.h"

namespace {

// Builds small scenes as raw bytes, loads them through a real archive and checks what the bound
// models point at. Scene_WithTexturedMaterial patches a material, its effect and textures into the
// quad scene; ModelResolveTest::Load writes such scenes to an archive, keeps a copy of each main
// block in stored, and lets the registered handler bind them. Tests then fetch a model with Scene,
// resolve, override or instance it, and some end by unloading and comparing the block with the
// stored copy. The frame tag test needs no archive and works on structures it fills on the stack.
constexpr NAME_HASH PACKAGE = 0x5C3E0002u;
// Kinds a resolver is asked for: the first when a texture is looked up by name, the second when an
// instance's material may be replaced.
constexpr uint32_t KIND_TEXTURE = 0x601CC54Au, KIND_REPLACE = 0x8D685712u;
uint32_t H(const char* s) { return Hash_Narrow(s); }

// Copies through memcpy so that the offset needs no alignment; the caller must keep at + 4 within
// the vector.
uint32_t Word(const std::vector<uint8_t>& b, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void Put(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
// A stored self-relative reference at `field` to `target`, and the target of one.
void Ref(std::vector<uint8_t>& b, uint32_t field, uint32_t target) { Put(b, field, target - field + 1); }
// The inverse of Ref. A reference at 44 to 104 is stored as 61, and 44 + 61 - 1 gives 104 again.
// The extra 1 keeps a reference to its own field apart from 0, which stands for no reference, so
// test the word for 0 before following a field that may be empty. Unsigned wraparound makes
// targets before the field work too.
uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Word(b, field) - 1; }
// Pads with zero bytes to the next multiple of 16 and returns the new size, which is the offset at
// which the next append lands: 100 becomes 112, while 112 stays as it is.
uint32_t Align16(std::vector<uint8_t>& b)
{
    b.resize((b.size() + 15) & ~size_t(15));
    return static_cast<uint32_t>(b.size());
}

struct STORED_TEXTURE {
    const char* name;
    const char* refersTo;  // null: pixels of its own
    // Read only when refersTo is null; a texture that refers to another has no pixels to fill.
    uint32_t colour;
};

// The quad scene whose one MATERIAL draws through a stored effect with a texture slot "Base"
// naming "skin_tex" and a parameter "Now" that names the model's current time as its source;
// with the textures given, their pixels in the graphics block.
struct SCENE_OPTIONS {
    bool effectByName = false;  // the material's effect reference is 0: found by its name
    uint32_t materialFlags = 0;  // added to the stored material's flags
    std::vector<STORED_TEXTURE> textures;
};

struct SCENE_BYTES {
    std::vector<uint8_t> main, graphics;
};

// Patches the effect block while it is still separate, then appends it to the scene and redirects
// the scene's references to it. References within the block are self-relative, so they survive the
// move. Positions are held as offsets rather than pointers because each append may reallocate the
// vector.
SCENE_BYTES Scene_WithTexturedMaterial(const SCENE_OPTIONS& o)
{
    SCENE_BYTES s;
    Scene_Write(Scene_TwoBoneQuad(), &s.main, &s.graphics);
    EFFECT_BUILDER bld;
    bld.materialName = H("skin");
    bld.effectName = H("skinfx");
    EB_PARAM now{"Now"};
    now.columns = 1;
    now.link = true;
    bld.params = {now};
    bld.slots = {{"Base"}};
    bld.techniques = {{"T", {{"P"}}}};
    EFFECT_BLOCK e = bld.Build();
    std::vector<uint8_t>& b = e.bytes;
    Put(b, 40, bld.effectName);  // an effect's first word is its name hash
    // The block has its MATERIAL at 0 and its EFFECT at 40. The slot does not hold the texture's
    // name itself: it gives a 16-bit offset into the data block at dataOffset, where the binding
    // with the name hash lies.
    const uint32_t slot = Target(b, 40 + offsetof(EFFECT, slots));
    uint16_t bindingOffset;
    std::memcpy(&bindingOffset, &b[slot + offsetof(TEXTURE_SLOT, bindingOffset)], 2);
    Put(b, e.dataOffset + bindingOffset + offsetof(TEXTURE_BINDING, nameHash), H("skin_tex"));
    const uint32_t param = Target(b, 40 + offsetof(EFFECT, params));
    uint16_t linkOffset;
    // A parameter's link is found the same way as a slot's binding, through a 16-bit offset from
    // the start of the data block.
    std::memcpy(&linkOffset, &b[param + offsetof(EFFECT_PARAM, linkOffset)], 2);
    Put(b, e.dataOffset + linkOffset + offsetof(PARAM_LINK, sourceArgument), 0xC1F3E005u);  // the current time
    // The flags are merged with OR so that those set by the builder stay.
    Put(b, offsetof(MATERIAL, flags), Word(b, offsetof(MATERIAL, flags)) | o.materialFlags);
    // Clearing the reference leaves the effect's name as the only way to find it; the effect
    // itself is still appended and listed in the scene.
    if (o.effectByName) Put(b, offsetof(MATERIAL, effect), 0);

    const uint32_t at = Align16(s.main);
    s.main.insert(s.main.end(), b.begin(), b.end());
    // The scene header now lists one effect, at at + 40, and takes its material from at instead of
    // the one Scene_Write stored.
    Put(s.main, 0x28, 1);
    Ref(s.main, 0x2C, at + 40);
    Ref(s.main, 0x38, at);
    const uint32_t node = Target(s.main, 0x40);  // the node's stored table names the same materials
    // A node may have no material table of its own. If it has one, it must follow the header, or
    // the node would go on using the replaced material.
    if (Word(s.main, node + offsetof(SCENE_NODE, materials)) != 0) Ref(s.main, node + offsetof(SCENE_NODE, materials), at);

    if (!o.textures.empty()) {
        const uint32_t records = Align16(s.main);
        // Growing the vector zero-fills the records; the header's count and reference are written
        // with offsets taken before the growth, which remain valid.
        s.main.resize(records + o.textures.size() * sizeof(TEXTURE_RECORD));
        Put(s.main, 0x20, static_cast<uint32_t>(o.textures.size()));
        Ref(s.main, 0x24, records);
        for (size_t i = 0; i < o.textures.size(); ++i) {
            TEXTURE_RECORD t{};
            t.nameHash = H(o.textures[i].name);
            t.format = t.element.code = TEXFMT_A8R8G8B8;
            t.width = t.height = 2;
            t.depth = 1;
            t.flags = TEXFLAG_UNBOUND | (1u << TEXFLAG_LEVELS_SHIFT);
            t.lastUse = 0x00010002u;  // as unbinding leaves it
            uint32_t pixels;
            if (o.textures[i].refersTo) {
                t.flags |= TEXFLAG_SHARED_DATA | TEXFLAG_DEFAULT_POOL;
                // For a texture that refers to another, the pixels field carries the name hash of
                // that texture instead of an offset.
                pixels = H(o.textures[i].refersTo);
            } else {
                // Each texture of its own takes 2 * 2 pixels of 4 bytes, 16 bytes in all, with the
                // same colour in the four pixels.
                const uint32_t g = Align16(s.graphics);
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* c = reinterpret_cast<const uint8_t*>(&o.textures[i].colour);
                    s.graphics.insert(s.graphics.end(), c, c + 4);
                }
                // The offset into the graphics block is stored plus 1, so pixels at offset 0 are
                // stored as 1 and do not read as an empty field.
                pixels = g + 1;
            }
            std::memcpy(&s.main[records + i * sizeof(TEXTURE_RECORD)], &t, sizeof t);
            // The pixels word is patched after the whole record has been copied; the other way
            // round, the copy would overwrite it.
            Put(s.main, static_cast<uint32_t>(records + i * sizeof(TEXTURE_RECORD) + offsetof(TEXTURE_RECORD, pixels)),
                pixels);
        }
    }
    Align16(s.main);
    return s;
}

class ModelResolveTest : public ::testing::Test {
protected:
    // The model module, its hooks and the scene handler are set up before a test calls Load,
    // because loading is what makes the handler bind the scenes.
    void SetUp() override
    {
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
        Resource_RegisterHandler(&env.global, &handler);
    }
    // Unloading comes first since it unbinds the scenes, which still needs the handler and the
    // model module. After ExpectUnbindRestoresTheArchive the context has been unloaded once
    // already, and this call is a second one.
    void TearDown() override
    {
        context.Unload();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
    }

    // One archive holding each scene as a resource of its own (main and graphics blocks).
    bool Load(const std::vector<std::pair<NAME_HASH, SCENE_BYTES>>& scenes)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        for (const auto& [name, bytes] : scenes) {
            const uint32_t r = w.AddResource(name, RESOURCE_TYPE_SCNE);
            w.SetData(r, dram, bytes.main);
            if (!bytes.graphics.empty()) w.SetData(r, vram, bytes.graphics);
            // The copy is taken from the bytes given to the writer, before binding changes
            // anything in the loaded block, and is what the unbound block is later compared with.
            stored[name] = bytes.main;
        }
        std::u16string path = env.Save("scenes.iff", w.WriteStatic());
        // The work buffer is a member, so it lives on after Load returns, as long as the context
        // does.
        work.resize(RESOURCE_WORK_BUFFER_MIN);
        return Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                    static_cast<uint32_t>(work.size()), u"model_resolve_test", __LINE__) != 0;
    }
    // The scene's main block is bound in place, so the resource found under the name is the model
    // itself. Callers check for null before using it.
    MODEL_INSTANCE* Scene(NAME_HASH name)
    {
        return static_cast<MODEL_INSTANCE*>(
            Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
    }
    // Unloads the archive and compares each scene's main block, as its unload left it, with the
    // archive's bytes.
    void ExpectUnbindRestoresTheArchive()
    {
        // Stands in for the normal handler during the unload. It lets the base class unbind first
        // and then copies the block, since the bytes can be looked at only between the unbinding
        // and the release of the archive's memory.
        struct PEEK : MODEL_SCENE_HANDLER {
            std::map<NAME_HASH, std::vector<uint8_t>>* seen;
            const std::map<NAME_HASH, std::vector<uint8_t>>* sizes;
            int32_t Unload(RESOURCE_RECORD* r, RESOURCE_DIRECTORY* d) override
            {
                MODEL_SCENE_HANDLER::Unload(r, d);
                const uint8_t* main = static_cast<const uint8_t*>(Resource_FindBlock(d, r, RESOURCE_CLASS_DRAM));
                (*seen)[r->name].assign(main, main + sizes->at(r->name).size());
                return 1;
            }
        } peek;
        std::map<NAME_HASH, std::vector<uint8_t>> seen;
        peek.seen = &seen;
        peek.sizes = &stored;
        Context_Unlink(&context);
        // Registered before the unload so that the scenes' Unload calls reach it.
        Resource_RegisterHandler(&env.global, &peek);
        context.Unload();
        // peek is a local, so it must leave the handler list before this function returns, or the
        // list would point at a dead object.
        ResourceHandler_Unlink(&peek);
        for (const auto& [name, bytes] : stored) {
            // Also shows that the unload reached this scene; otherwise seen[name] would create an
            // empty entry and the loop below would read past it.
            ASSERT_EQ(seen.count(name), 1u);
            std::string diffs;
            for (size_t i = 0; i < bytes.size(); ++i)
                if (seen[name][i] != bytes[i])
                    diffs += " " + std::to_string(i) + ":" + std::to_string(bytes[i]) + "->" +
                             std::to_string(seen[name][i]);
            EXPECT_TRUE(diffs.empty()) << "scene " << std::hex << name << std::dec
                                       << ": bytes that differ from the archive after unbinding (stored->now):"
                                       << diffs;
        }
    }

    // Declared first and therefore destroyed last, after the handler registered with its global
    // context and the context loaded through it.
    RESOURCE_TEST_ENV env;
    MODEL_SCENE_HANDLER handler;
    ZQSTATICCONTEXT context;
    std::vector<uint8_t> work;
    std::map<NAME_HASH, std::vector<uint8_t>> stored;
};

// The material, slot and pixel helpers look at material 0 and its "Base" slot, the only ones the
// patched scene is built to exercise.
MATERIAL* MaterialOf(MODEL_INSTANCE* m) { return static_cast<MATERIAL*>(Model_GetMaterialAt(m, 0)); }
TEXTURE_RECORD* SlotTexture(MODEL_INSTANCE* m) { return MaterialSlot_GetTexture(Material_FindTextureSlot(MaterialOf(m), H("Base"))); }
uint32_t FirstPixel(const TEXTURE_RECORD* t)
{
    uint32_t v;
    std::memcpy(&v, Texture_GetPixelData(t), 4);
    return v;
}

// ---- Exact unbinding after the bind-time resolve ----

struct EFFECT_REFERENCE_CASE {
    const char* what;
    bool byName;
};
class ModelResolveUnbindTest : public ModelResolveTest, public ::testing::WithParamInterface<EFFECT_REFERENCE_CASE> {};

TEST_P(ModelResolveUnbindTest, StoredMaterialResolvedAtBindUnbindsToTheArchiveBytes)
{
    SCENE_OPTIONS o;
    o.effectByName = GetParam().byName;
    o.textures = {{"skin_tex", nullptr, 0xFF0000FFu}};
    ASSERT_TRUE(Load({{H("a"), Scene_WithTexturedMaterial(o)}}));
    MODEL_INSTANCE* m = Scene(H("a"));
    ASSERT_NE(m, nullptr);
    MATERIAL* material = MaterialOf(m);
    EXPECT_EQ(material->effect, reinterpret_cast<EFFECT*>(m->effects)) << "the effect is found by its name";
    EXPECT_EQ(SlotTexture(m), Model_GetTextureAt(m, 0)) << "the stored slot names its texture";
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(material, H("Now"))), &m->time)
        << "the stored link names its source";
    // Advancing the time lets the model's animation run before the unload, so the comparison
    // covers a model that has been used, not just one that was bound.
    Model_AdvanceTime(m, 0.25f);
    ExpectUnbindRestoresTheArchive();
}

// Test names may hold only letters, digits and underscores, so they are made from the flag and not
// from the description, which contains a space.
INSTANTIATE_TEST_SUITE_P(Effects, ModelResolveUnbindTest,
                         ::testing::Values(EFFECT_REFERENCE_CASE{"stored reference", false},
                                           EFFECT_REFERENCE_CASE{"name only", true}),
                         [](const auto& info) { return info.param.byName ? "NameOnly" : "StoredReference"; });

// ---- Texture overrides ----

TEST_F(ModelResolveTest, OverridesBindTheSourcesTexturesAndUnbindingStillRestoresTheArchive)
{
    SCENE_OPTIONS a, b;
    // Texture 0 has pixels of its own and texture 1 borrows them by name. Both scenes use the name
    // "skin_tex" with different colours, so a pixel value tells whose texture is bound.
    a.textures = {{"skin_tex", nullptr, 0xFF0000FFu}, {"alias", "skin_tex", 0}};
    b.textures = {{"skin_tex", nullptr, 0xFFFF0000u}};
    ASSERT_TRUE(Load({{H("a"), Scene_WithTexturedMaterial(a)}, {H("b"), Scene_WithTexturedMaterial(b)}}));
    MODEL_INSTANCE* ma = Scene(H("a"));
    MODEL_INSTANCE* mb = Scene(H("b"));
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    TEXTURE_RECORD* own = Model_GetTextureAt(ma, 0);
    TEXTURE_RECORD* alias = Model_GetTextureAt(ma, 1);
    ASSERT_EQ(FirstPixel(alias), 0xFF0000FFu) << "a reference uses the pixels of its model's texture of that name";

    Model_ApplyTextureOverrides(ma, mb);
    EXPECT_EQ(SlotTexture(ma), Model_GetTextureAt(mb, 0)) << "the slot binds the source's texture of its name";
    // The name looked up in the source is the one the reference points to, "skin_tex"; the source
    // has no texture called "alias".
    EXPECT_EQ(Texture_GetPixelData(alias), Texture_GetPixelData(Model_GetTextureAt(mb, 0)))
        << "a reference follows the source";
    EXPECT_EQ(FirstPixel(own), 0xFF0000FFu) << "a texture with pixels of its own keeps them";
    EXPECT_EQ(SlotTexture(mb), Model_GetTextureAt(mb, 0)) << "the source is left alone";
    EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(MaterialOf(ma), H("Now"))), &ma->time)
        << "everything but textures is still the model's own";

    Model_ApplyTextureOverrides(ma, ma);
    EXPECT_EQ(SlotTexture(ma), own) << "applying the model to itself points it back";
    EXPECT_EQ(FirstPixel(alias), 0xFF0000FFu);

    // The override is put back in force so that the unload meets a slot and a reference that point
    // into another model. Their stored names must still come back, in whichever model they were
    // bound.
    Model_ApplyTextureOverrides(ma, mb);
    ExpectUnbindRestoresTheArchive();
}

TEST_F(ModelResolveTest, CallerCallbackIsAskedBeforeTheModel)
{
    ASSERT_TRUE(Load({{H("a"), Scene_WithTexturedMaterial({false, 0, {{"skin_tex", nullptr, 1}}})}}));
    MODEL_INSTANCE* m = Scene(H("a"));
    ASSERT_NE(m, nullptr);
    // Static so that the lambdas can name it without a capture; only a lambda without captures
    // converts to the plain function pointer MODEL_RESOLVER.
    static uint32_t answer;
    struct CASE {
        MODEL_RESOLVER callback;
        uint32_t kind, id;
        void* expected;
    };
    MODEL_RESOLVER none = [](void*, uint32_t, uint32_t, uint32_t) -> void* { return nullptr; };
    MODEL_RESOLVER mine = [](void*, uint32_t, uint32_t, uint32_t) -> void* { return &answer; };
    const CASE cases[] = {
        {mine, KIND_TEXTURE, H("skin_tex"), &answer},                  // the caller wins
        {none, KIND_TEXTURE, H("skin_tex"), Model_GetTextureAt(m, 0)},  // then the model
        {nullptr, KIND_TEXTURE, H("skin_tex"), Model_GetTextureAt(m, 0)},
        {none, KIND_TEXTURE, H("other"), nullptr},
    };
    for (const CASE& c : cases) {
        // The record holds the model, the callback and the user pointer handed to that callback.
        MODEL_RESOLVE_RECORD r{m, c.callback, nullptr};
        EXPECT_EQ(Model_ResolveWithCallback(&r, c.kind, c.id, 0), c.expected);
    }
    // With no model the callback's answer stands alone, and when that is null as well the result
    // is null; the null model must not be read.
    MODEL_RESOLVE_RECORD callerOnly{nullptr, mine, nullptr};
    EXPECT_EQ(Model_ResolveWithCallback(&callerOnly, KIND_TEXTURE, 1, 0), &answer);
    MODEL_RESOLVE_RECORD neither{nullptr, none, nullptr};
    EXPECT_EQ(Model_ResolveWithCallback(&neither, KIND_TEXTURE, 1, 0), nullptr);
}

// ---- Replacement materials in instances ----

// A bound replacement with many more parameters than the scene's material: a larger data block.
struct REPLACEMENT {
    EFFECT_BLOCK block;
    // Points into block.bytes, so the block must neither move nor be resized while the material is
    // bound.
    MATERIAL* material = nullptr;
    EFFECT* effect = nullptr;
    REPLACEMENT()
    {
        EFFECT_BUILDER bld;
        bld.materialName = H("wide");
        bld.effectName = H("widefx");
        static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
        for (const char* n : names) bld.params.push_back(EB_PARAM{n});
        bld.params.push_back(EB_PARAM{"Now"});
        bld.slots = {{"Base"}};
        bld.techniques = {{"T", {{"P"}}}};
        block = bld.Build();
        material = reinterpret_cast<MATERIAL*>(block.bytes.data());
        Material_BindChecked(material, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), nullptr);
        // Kept separately because the destructor unbinds the material first and needs the effect's
        // address afterwards without reading it from the unbound material.
        effect = material->effect;
    }
    ~REPLACEMENT()
    {
        Material_Unbind(material);
        Effect_Unbind(effect);
    }
};

struct REPLACE_CASE {
    const char* what;
    bool node;  // a node instance instead of a whole one
};
class ModelReplaceTest : public ModelResolveTest, public ::testing::WithParamInterface<REPLACE_CASE> {};

TEST_P(ModelReplaceTest, ReplacementWithALargerDataBlockFitsTheMemorySizedForIt)
{
    ASSERT_TRUE(Load({{H("a"), Scene_WithTexturedMaterial({false, MATFLAG_RESERVED, {}})}}));
    MODEL_INSTANCE* m = Scene(H("a"));
    ASSERT_NE(m, nullptr);
    REPLACEMENT wide;
    // Without this the size test would prove nothing: a smaller data block would fit the
    // original's room anyway.
    ASSERT_GT(wide.effect->dataSize, MaterialOf(m)->effect->dataSize);
    struct ASK {
        MATERIAL* offer;
        uint32_t asked = 0;
    } ask{wide.material};
    // Answers only requests for a replacement and counts them; for other kinds null leaves the
    // lookup to the model.
    MODEL_RESOLVER resolver = [](void* u, uint32_t kind, uint32_t, uint32_t) -> void* {
        ASK* a = static_cast<ASK*>(u);
        if (kind != KIND_REPLACE) return nullptr;
        ++a->asked;
        return a->offer;
    };
    uint32_t size = 0, alignment = 0, plain = 0;
    if (GetParam().node) {
        Model_GetNodeInstanceSize(m, u"body", INSTANCE_MATERIALS, &size, &alignment, resolver, &ask);
        Model_GetNodeInstanceSize(m, u"body", INSTANCE_MATERIALS, &plain, &alignment, nullptr, nullptr);
    } else {
        Model_GetInstanceSize(m, INSTANCE_MATERIALS, &size, &alignment, resolver, &ask);
        plain = Model_GetInstanceSizeOnly(m, INSTANCE_MATERIALS, nullptr, nullptr);
    }
    // Checked before the instance is created, since instancing uses the same resolver and counter
    // again.
    EXPECT_EQ(ask.asked, 1u) << "sizing asks the resolver as instancing will";
    // plain already includes the original material's data block, so only the difference has to be
    // added. The test asks for at least that much, which leaves room for padding.
    EXPECT_GE(size, plain + wide.effect->dataSize - MaterialOf(m)->effect->dataSize);
    // Guard bytes after the instance's memory show any write past it.
    std::vector<uint8_t> memory(size + 64 + alignment, 0xCD);
    // Moves up to the next aligned address: with an alignment of 16 and a remainder of 8 it skips
    // 8 bytes. The outer modulo turns a skip of 16 into 0 when the memory is aligned already.
    uint8_t* at = memory.data() + (alignment - reinterpret_cast<uintptr_t>(memory.data()) % alignment) % alignment;
    MODEL_INSTANCE* inst = GetParam().node ? Model_CreateNodeInstance(m, u"body", INSTANCE_MATERIALS, at, resolver, &ask)
                                           : Model_Instantiate(m, INSTANCE_MATERIALS, at, resolver, &ask);
    ASSERT_NE(inst, nullptr);
    MATERIAL* copy = MaterialOf(inst);
    // The instance's material is a copy, but it shares the replacement's effect, so wide has to
    // outlive the instance.
    EXPECT_EQ(copy->effect, wide.effect) << "the replacement is copied";
    EXPECT_EQ(copy->nameHash, MaterialOf(m)->nameHash) << "under the replaced one's name";
    EXPECT_GE(copy->data, at);
    EXPECT_LE(copy->data + wide.effect->dataSize, at + size) << "the copy's data block lies inside the instance";
    // Starts at the first byte after the reported size. At most alignment - 1 bytes were skipped
    // in front, so more than 64 guard bytes are left to check.
    for (size_t i = static_cast<size_t>(at - memory.data()) + size; i < memory.size(); ++i)
        ASSERT_EQ(memory[i], 0xCD) << "byte " << i - static_cast<size_t>(at - memory.data()) << " past the instance";
    Model_Unbind(inst, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Instances, ModelReplaceTest,
                         ::testing::Values(REPLACE_CASE{"whole", false}, REPLACE_CASE{"node", true}),
                         [](const auto& info) { return info.param.node ? "NodeInstance" : "WholeInstance"; });

// ---- Channels that drive a copied rig-driver table ----

TEST_F(ModelResolveTest, ChannelsDrivingTheRigTablesDataFollowItsCopy)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.rig.data = {0, 0, 0, 0};
    SCENE_CHANNEL c;  // a constant 5 into a data word: a target kind the binding leaves alone
    c.nameHash = H("word");
    c.targetKind = 14;
    c.tracks.push_back(Scene_ConstantTrack(0, 5.0f));
    d.channels.push_back(c);
    SCENE_BYTES s;
    SCENE_LAYOUT layout;
    Scene_Write(d, &s.main, &s.graphics, &layout);
    const uint32_t data = Target(s.main, layout.rig + offsetof(RIG_DRIVER_TABLE, data));
    // The new channel comes after the quad's own one, hence index 1. Its target is the second word
    // of the table's data, 4 bytes in.
    Ref(s.main, layout.channels + sizeof(SCENE_ANIM_CHANNEL) + offsetof(SCENE_ANIM_CHANNEL, target), data + 4);
    ASSERT_TRUE(Load({{H("a"), s}}));
    MODEL_INSTANCE* m = Scene(H("a"));
    ASSERT_NE(m, nullptr);
    const RIG_DRIVER_TABLE* table = reinterpret_cast<const RIG_DRIVER_TABLE*>(m->rigDrivers);
    float* word = reinterpret_cast<float*>(uintptr_t(table->data)) + 1;
    ASSERT_EQ(m->channels[1].target, word);
    // Loading has already evaluated the channel once. The word is then cleared, so a later write
    // to the source's table would show up as 5 again.
    EXPECT_EQ(*word, 5.0f);
    *word = 0.0f;

    uint32_t size = 0, alignment = 0;
    Model_GetInstanceSize(m, INSTANCE_RIG_DRIVERS, &size, &alignment, nullptr, nullptr);
    std::vector<uint8_t> memory(size + alignment);
    uint8_t* at = memory.data() + (alignment - reinterpret_cast<uintptr_t>(memory.data()) % alignment) % alignment;
    MODEL_INSTANCE* inst = Model_Instantiate(m, INSTANCE_RIG_DRIVERS, at, nullptr, nullptr);
    // Only the rig-driver table was asked for, yet the channels must be copied too: a shared
    // channel has one target pointer and could not drive both tables.
    ASSERT_NE(inst->channels, m->channels) << "channels that drive the copied table are copied";
    const RIG_DRIVER_TABLE* copy = reinterpret_cast<const RIG_DRIVER_TABLE*>(inst->rigDrivers);
    float* copied = reinterpret_cast<float*>(uintptr_t(copy->data)) + 1;
    EXPECT_EQ(inst->channels[1].target, copied);
    // The track is constant, so the chosen time does not affect the expected 5.
    Model_SetTime(inst, 0.5f);
    EXPECT_EQ(*copied, 5.0f) << "the instance drives its own table";
    EXPECT_EQ(*word, 0.0f) << "and leaves the source's alone";
    EXPECT_EQ(m->channels[1].target, word);
    Model_Unbind(inst, nullptr);
}

// ---- The last frame tag ----

struct FRAME_TAG_CASE {
    const char* what;
    int32_t mesh, effect, material, texture;
    int32_t expected;
};
class ModelFrameTagTest : public ::testing::TestWithParam<FRAME_TAG_CASE> {};

TEST_P(ModelFrameTagTest, LatestTagOfMeshesEffectsMaterialsAndTextures)
{
    const FRAME_TAG_CASE& c = GetParam();
    SKELETON mesh{};
    EFFECT effect{};
    MATERIAL material{};
    TEXTURE_RECORD texture{};
    // Both ends of the binding list point back at the list head, which makes it an empty circular
    // list; left at null, a walk over the bindings would follow a null pointer.
    texture.bindingFirst = texture.bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&texture.bindingFirst);
    mesh.frameTag = c.mesh;
    // Meshes hold the tag as a signed number and the others as an unsigned one, so the cases are
    // written signed and cast here.
    effect.frameTag = static_cast<uint32_t>(c.effect);
    material.frameTag = static_cast<uint32_t>(c.material);
    texture.lastUse = static_cast<uint32_t>(c.texture);
    MODEL_INSTANCE m{};
    m.meshCount = m.effectCount = m.materialCount = m.textureCount = 1;
    m.meshes = &mesh;
    m.effects = reinterpret_cast<uint8_t*>(&effect);
    m.materials = reinterpret_cast<uint8_t*>(&material);
    m.textures = &texture;
    EXPECT_EQ(Model_GetLastFrameTag(&m), c.expected) << c.what;
}

// In the wrapped case 0x80000005 comes 21 frames after 0x7FFFFFF0 but is negative as an int32_t,
// so a plain signed maximum would pick the mesh's tag. The zero tags beside it must not win
// either.
INSTANTIATE_TEST_SUITE_P(
    Tags, ModelFrameTagTest,
    ::testing::Values(FRAME_TAG_CASE{"never drawn", 0, 0, 0, 0, 0}, FRAME_TAG_CASE{"mesh latest", 9, 3, 4, 5, 9},
                      FRAME_TAG_CASE{"effect latest", 2, 9, 4, 5, 9}, FRAME_TAG_CASE{"material latest", 2, 3, 9, 5, 9},
                      FRAME_TAG_CASE{"texture latest", 2, 3, 4, 9, 9},
                      FRAME_TAG_CASE{"only a texture", 0, 0, 0, 7, 7},
                      FRAME_TAG_CASE{"wrapped past the sign", 0x7FFFFFF0, 0, static_cast<int32_t>(0x80000005u), 0,
                                     static_cast<int32_t>(0x80000005u)}));

}  // namespace
