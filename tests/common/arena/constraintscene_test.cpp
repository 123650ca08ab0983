// Constraint scenes: a sound scene loads with its references turned into addresses, its model
// bound and its constraint nodes linked to their records; a damaged one is refused at load, and a
// node whose offset leaves the block is linked to nothing.
#include "common/code/arena/constraintscene.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/resource_fixture.h"
#include "tools/game/constraintwriter.h"
#include "zqresource/context.h"

namespace {

// Writes small constraint scenes in memory, tests the raw bytes with the checker, then packs them
// into an archive and loads them through the registered handler. The writer's layout gives the
// offsets at which a test damages the bytes or looks for the loaded parts. Loads share one package
// and name, so a scene that loaded has to be unloaded before the next load.
constexpr NAME_HASH kPackage = 0xC0257001u;
constexpr NAME_HASH kName = 0x51u;

// Members are destroyed in reverse order, so the context and handler go before the environment.
// TearDown unlinks the handler first, which keeps the registry from holding a dead one.
class ConstraintScene : public ::testing::Test {
protected:
    void SetUp() override { Resource_RegisterHandler(&env.global, &handler); }
    void TearDown() override { ResourceHandler_Unlink(&handler); }
    // Returns the loader's own result, 1 when the scene was accepted. SetData's 0 and 1 are the
    // blocks in the order they were added; an empty graphics vector leaves the second without
    // data.
    int32_t Load(const std::vector<uint8_t>& main, const std::vector<uint8_t>& graphics)
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        const uint32_t r = w.AddResource(kName, CONSTRAINTSCENE_TYPE);
        w.SetData(r, 0, main);
        if (!graphics.empty()) w.SetData(r, 1, graphics);
        const std::u16string path = env.Save("constraints.iff", w.WriteStatic());
        return Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, nullptr, 0, u"test", 1);
    }
    CONSTRAINTSCENE* Scene()
    {
        return static_cast<CONSTRAINTSCENE*>(
            Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, kName, CONSTRAINTSCENE_TYPE, nullptr, 0}));
    }
    // Reads a node's word by its byte offset from the node's start; memcpy makes the read valid at
    // any alignment.
    static uint32_t NodeWord(const MODEL_INSTANCE* m, uint32_t node, uint32_t at)
    {
        uint32_t w;
        std::memcpy(&w, reinterpret_cast<const uint8_t*>(&m->nodes[node]) + at, 4);
        return w;
    }
    RESOURCE_TEST_ENV env{8u << 20};
    CONSTRAINTSCENE_RESOURCE_HANDLER handler;
    ZQSTATICCONTEXT context;
};

TEST_F(ConstraintScene, ASoundSceneLinksItsConstraintNodesToTheirRecords)
{
    std::vector<uint8_t> graphics;
    CONSTRAINT_WRITER_LAYOUT l;
    const std::vector<uint8_t> main = ConstraintWriter_Write(ConstraintWriter_Sample(), &graphics, &l);
    const char* error = nullptr;
    ASSERT_EQ(ConstraintScene_Check(main.data(), static_cast<uint32_t>(main.size()), graphics.data(),
                                    static_cast<uint32_t>(graphics.size()), &error),
              1)
        << error;
    ASSERT_EQ(Load(main, graphics), 1);
    CONSTRAINTSCENE* s = Scene();
    ASSERT_NE(s, nullptr);
    const uint8_t* block = reinterpret_cast<const uint8_t*>(s);
    EXPECT_EQ(s->constraintCount, 2);
    EXPECT_EQ(s->constraints, block + l.table);
    ASSERT_EQ(reinterpret_cast<const uint8_t*>(s->model), block + l.model);
    ASSERT_EQ(s->model->nodeCount, 3u);
    // Each record's references point at the record itself.
    for (int32_t i = 0; i < 2; ++i) {
        const uint8_t* record = s->constraints + CONSTRAINT_RECORD_BYTES * i;
        for (uint32_t field : CONSTRAINT_REFERENCES) {
            // References are four bytes wide even after loading, so the comparison holds only for
            // a block whose address fits in 32 bits.
            uint32_t address;
            std::memcpy(&address, record + field, 4);
            EXPECT_EQ(address, reinterpret_cast<uintptr_t>(record)) << "record " << i << " field " << field;
        }
    }
    // The links are crossed, node 0 to record 1 and node 2 to record 0, so linking in plain node
    // order would fail here. Records are 96 bytes apart.
    EXPECT_EQ(NodeWord(s->model, 0, CONSTRAINT_NODE_TARGET), reinterpret_cast<uintptr_t>(s->constraints + 96)) << "node 0: record 1";
    EXPECT_EQ(NodeWord(s->model, 1, CONSTRAINT_NODE_TARGET), 0u) << "a plain node is left alone";
    EXPECT_EQ(NodeWord(s->model, 2, CONSTRAINT_NODE_TARGET), reinterpret_cast<uintptr_t>(s->constraints)) << "node 2: record 0";
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
}

TEST_F(ConstraintScene, DamagedScenesAreRefusedAndAStrayNodeOffsetLinksNothing)
{
    std::vector<uint8_t> graphics;
    CONSTRAINT_WRITER_LAYOUT l;
    const std::vector<uint8_t> good = ConstraintWriter_Write(ConstraintWriter_Sample(), &graphics, &l);
    // Takes the bytes by value, so each case damages its own copy and the sound scene stays whole.
    auto put = [](std::vector<uint8_t> b, uint32_t at, uint32_t v) {
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    // Header words 0, 4 and 8 are the model reference, the record count and the table reference. A
    // reference counts from its own field and is stored one higher, leaving 0 for none. At 8,
    // 0xFFFFFFF9 is -7 and lands on 8 - 7 - 1 = 0, the header itself; 5 at word 0 lands on 4, off
    // the model's alignment.
    const struct {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {std::vector<uint8_t>(good.begin(), good.begin() + 8), "shorter than the header"},
        {put(good, 4, 0xFFFFFFFFu), "a negative count"},
        {put(good, 4, 5000), "a count past the block"},
        {put(good, 8, 0), "no table for two records"},
        {put(good, 8, 0x40000000u), "a table outside"},
        {put(good, l.table + 96 + 56, 0x10000000u), "a record's reference outside"},
        {put(good, 0, 0x7FFFFFF0u), "a model outside"},
        {put(good, 0, 5), "a model off its alignment"},
        {put(good, 8, l.model - 8 + 1), "a table over the model"},
        {put(good, 8, 0xFFFFFFF9u), "a table over the header"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a reason left by the one before cannot pass for this one's.
        const char* error = nullptr;
        EXPECT_EQ(ConstraintScene_Check(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), nullptr, 0, &error), 0) << c.why;
        EXPECT_NE(error, nullptr) << c.why;
        EXPECT_EQ(Load(c.bytes, graphics), 0) << c.why;
    }
    // The sound scene at an odd address, or at one off the model's 16 bytes: refused before any read through it.
    std::vector<uint8_t> room(good.size() + 16);
    // The bytes are sound, so the address alone must cause the refusal. The 16 spare bytes leave
    // room for the largest skew.
    for (uint32_t skew : {1u, 2u, 4u, 8u}) {
        std::memcpy(room.data() + skew, good.data(), good.size());
        const char* error = nullptr;
        EXPECT_EQ(ConstraintScene_Check(room.data() + skew, static_cast<uint32_t>(good.size()), nullptr, 0, &error), 0) << "skew " << skew;
    }
    // A constraint node whose offset lies past the block loads, linked to nothing.
    ASSERT_EQ(Load(put(good, l.nodes[0] + CONSTRAINT_NODE_OFFSET, 0x00FFFFF0u), graphics), 1);
    // Node 0 linked to record 1 in the sound scene. A bad node offset costs only that link, while
    // a bad record reference refuses the whole scene.
    EXPECT_EQ(NodeWord(Scene()->model, 0, CONSTRAINT_NODE_TARGET), 0u);
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
    // No model: the table alone.
    CONSTRAINT_WRITER_SCENE bare;
    bare.constraints = 1;
    bare.withModel = false;
    ASSERT_EQ(Load(ConstraintWriter_Write(bare, &graphics), {}), 1);
    // An absent model must stay null and not be turned into an address inside the block.
    EXPECT_EQ(Scene()->model, nullptr);
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
}

}  // namespace
