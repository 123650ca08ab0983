// Static archives: loading, lookups, shadowing, reference restore, dumps and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/strbuf.h"
#include "tests/support/resource_fixture.h"

namespace {

// Writes static archives with ARCHIVE_WRITER, loads them into a ZQSTATICCONTEXT and checks what
// can be found, what the handlers saw and what is left after unload. Loads go either through
// Resource_LoadContext, which links the context into the fixture's registry, or through Load on
// the context itself, which leaves it outside the tree. Many cases run both with a work buffer and
// in place. The damage tests patch single words of a good file and expect an exact error text with
// nothing leaked. The last tests cover heap dump rows, staged memory and the subsystem hooks.
constexpr NAME_HASH TYPE_TEST = Hash_NarrowConst("TEST");
constexpr NAME_HASH TYPE_OTHER = Hash_NarrowConst("OTHR");

// Turns raw memory into a vector so that whole ranges can be compared with == and kept after the
// memory is freed. The caller must know that n bytes are readable.
std::vector<uint8_t> Bytes(const void* p, uint32_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

// A CONTEXT_DATA allocator that keeps a copy of the directory as it is handed back.
class CAPTURING_ALLOCATOR : public ZQRESOURCEALLOCATOR {
public:
    CAPTURING_ALLOCATOR(ZQRESOURCEALLOCATOR* inner) : ZQRESOURCEALLOCATOR(RESOURCE_CLASS_CONTEXT_DATA), inner(inner) {}
    // Notes the size on the way through, because Free is given only a pointer. This fits a single
    // outstanding block: the one freed is taken to be the one allocated last.
    void* Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line) override
    {
        lastSize = size;
        return inner->Alloc(size, alignment, file, line);
    }
    int32_t Free(void* p) override
    {
        // The copy has to come before the inner Free, after which the bytes may no longer be read.
        freed = Bytes(p, lastSize);
        return inner->Free(p);
    }
    ZQRESOURCEALLOCATOR* inner;
    uint32_t lastSize = 0;
    std::vector<uint8_t> freed;
};

// Each test gets a new registry, a handler for type TEST that records what it is asked to load and
// unload, and a work buffer of the minimum size, which a test passes in only when it wants that
// path.
struct StaticContextTest : ::testing::Test {
    RESOURCE_TEST_ENV env;
    RECORDING_HANDLER handler{TYPE_TEST};
    std::vector<uint8_t> work = std::vector<uint8_t>(RESOURCE_WORK_BUFFER_MIN);

    void SetUp() override { Resource_RegisterHandler(&env.global, &handler); }

    // Three resources over a plain DRAM block, a staged VRAM block and a compressed DRAM_HIGH block.
    ARCHIVE_WRITER Sample()
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 128);
        // The first class picks the allocator and the second is the class that lookups ask for.
        // This block is taken from DRAM_HIGH memory but is found by asking for SRAM.
        w.AddBlock(RESOURCE_CLASS_DRAM_HIGH, RESOURCE_CLASS_SRAM, 16, 12);
        for (uint32_t k = 0; k < 3; ++k) {
            // The steps of 0x40000000 spread the names over the unsigned range, wrapping past 32
            // bits if need be. Table order therefore need not follow k, and tests look records up
            // by name.
            uint32_t r = w.AddResource(Hash_NarrowConst("res") + k * 0x40000000u, TYPE_TEST);
            w.SetData(r, 0, Resource_Pattern(100 + k * 10, k));
            // Resource 1 has no VRAM data, so a record that lacks one of the archive's blocks is
            // part of every test that uses this sample.
            if (k != 1) w.SetData(r, 1, Resource_Pattern(3000, 10 + k));
            w.SetData(r, 2, Resource_Pattern(20000, 20 + k));
        }
        return w;
    }
    // Package 0 searches every root. A package limits the search to that context and what lies
    // below it.
    void* Query(NAME_HASH name, NAME_HASH type, NAME_HASH blockClass = RESOURCE_CLASS_DRAM, NAME_HASH package = 0)
    {
        return Resource_Query(&env.global, 0, RESOURCE_KEY{blockClass, package, name, type, nullptr, 0});
    }
};

// VRAM data seen by the handler while it runs.
std::vector<std::vector<uint8_t>> g_vramSeen;

// Staged memory is gone once the load returns, so this is the only moment at which its contents
// can be copied. It gets just the record and the directory, hence the global. A record without
// VRAM data adds an empty entry, which keeps one entry per record.
void RememberVram(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* v = Resource_FindBlock(directory, record, RESOURCE_CLASS_VRAM);
    g_vramSeen.push_back(v ? Bytes(v, 3000) : std::vector<uint8_t>());
}

TEST_F(StaticContextTest, LoadsPlainStagedAndCompressedBlocksWithAndWithoutWorkBuffer)
{
    ARCHIVE_LAYOUT layout;
    ARCHIVE_WRITER w = Sample();
    std::u16string path = env.Save("a.iff", w.WriteStatic(&layout));
    // Guards the setup: if the pattern did not compress, the decoding path would go untested
    // without any check failing.
    ASSERT_LT(layout.blocks[2].storedSize, layout.blocks[2].size) << "the third block is stored compressed";
    // Counted before either pass, so both must return the heap to exactly this state.
    const uint32_t baseline = env.AllocatedBlocks();
    for (bool withWork : {false, true}) {
        SCOPED_TRACE(withWork ? "work buffer" : "in place");
        // The list is global and would still hold the three entries of the first pass.
        g_vramSeen.clear();
        handler.onLoad = &RememberVram;
        ZQSTATICCONTEXT context;
        ASSERT_TRUE(Resource_LoadContext(&env.global, &context, Hash_NarrowConst("PKG"), path.c_str(), 0, nullptr,
                                         nullptr, withWork ? work.data() : nullptr, withWork ? RESOURCE_WORK_BUFFER_MIN : 0,
                                         u"test", 1))
            << (context.errorText ? context.errorText : "");
        for (uint32_t k = 0; k < 3; ++k) {
            const NAME_HASH name = Hash_NarrowConst("res") + k * 0x40000000u;
            void* dram = Query(name, TYPE_TEST);
            ASSERT_NE(dram, nullptr);
            EXPECT_EQ(Bytes(dram, 100 + k * 10), Resource_Pattern(100 + k * 10, k));
            void* sram = Query(name, TYPE_TEST, RESOURCE_CLASS_SRAM);
            ASSERT_NE(sram, nullptr);
            EXPECT_EQ(Bytes(sram, 20000), Resource_Pattern(20000, 20 + k)) << "decoded compressed block";
            EXPECT_EQ(Query(name, TYPE_TEST, RESOURCE_CLASS_VRAM), nullptr) << "the staged block is gone after load";
        }
        ASSERT_EQ(g_vramSeen.size(), 3u);
        int seen = 0;
        // Counts the entries that have data and ignores their order, since records are handled in
        // table order and not in order of k. Resources 0 and 2 give the expected 2.
        for (const auto& v : g_vramSeen) seen += v.empty() ? 0 : 1;
        EXPECT_EQ(seen, 2) << "handlers saw the graphics data while they ran";
        EXPECT_EQ(context.directory->blocks[1].address, nullptr);
        EXPECT_EQ(Resource_UnloadRootContext(&env.global, Hash_NarrowConst("PKG")), 1);
        EXPECT_EQ(env.AllocatedBlocks(), baseline) << "unload frees every block and the directory";
    }
}

TEST_F(StaticContextTest, UnloadRestoresEveryReferenceWord)
{
    ARCHIVE_LAYOUT layout;
    std::vector<uint8_t> file = Sample().WriteStatic(&layout);
    std::u16string path = env.Save("a.iff", file);
    // Wraps the registry's own CONTEXT_DATA allocator, so the memory still comes from the test
    // heap and is returned there.
    CAPTURING_ALLOCATOR capture(&env.global.contextData);
    ZQRESOURCEALLOCATOR_SENTINEL list;
    ResourceAllocator_Link(&list, &capture);
    ZQSTATICCONTEXT context;
    // The one-entry list is tried ahead of the registry's allocators. It serves the directory,
    // while the DRAM, VRAM and DRAM_HIGH blocks still come from the registry.
    ASSERT_TRUE(context.Load(path.c_str(), 1, &list, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0,
                             u"test", 1));
    EXPECT_EQ(context.directory->relocated, 1u);
    EXPECT_NE(std::memcmp(context.directory, file.data(), layout.directorySize), 0) << "references are resolved";
    context.Unload();
    ASSERT_GE(capture.freed.size(), layout.directorySize);
    capture.freed.resize(layout.directorySize);  // the record marks after the directory are not stored
    // Every byte must match the file, so the relocation mark and the loaded block addresses have
    // to be back at their stored values as well as the references.
    EXPECT_EQ(capture.freed, std::vector<uint8_t>(file.begin(), file.begin() + layout.directorySize));
}

TEST_F(StaticContextTest, NewerRootContextShadowsOlderAndUnloadUncoversIt)
{
    ARCHIVE_WRITER a, b;
    for (ARCHIVE_WRITER* w : {&a, &b}) w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    // Sizes include the terminator, so the loaded data can be read as a string: "old" is 4 bytes
    // and "only" is 5.
    a.SetData(a.AddResource(7, TYPE_TEST), 0, "old", 4);
    a.SetData(a.AddResource(8, TYPE_TEST), 0, "only", 5);
    b.SetData(b.AddResource(7, TYPE_TEST), 0, "new", 4);
    std::u16string pa = env.Save("a.iff", a.WriteStatic()), pb = env.Save("b.iff", b.WriteStatic());
    ZQSTATICCONTEXT ca, cb;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &ca, 0xA, pa.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    ASSERT_TRUE(Resource_LoadContext(&env.global, &cb, 0xB, pb.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_STREQ(static_cast<char*>(Query(7, TYPE_TEST)), "new");
    EXPECT_STREQ(static_cast<char*>(Query(7, TYPE_TEST, RESOURCE_CLASS_DRAM, 0xA)), "old");
    EXPECT_STREQ(static_cast<char*>(Query(8, TYPE_TEST)), "only");
    EXPECT_EQ(Query(8, TYPE_TEST, RESOURCE_CLASS_DRAM, 0xB), nullptr) << "a package limits the search";
    EXPECT_EQ(Query(8, TYPE_TEST, RESOURCE_CLASS_DRAM, 0xC), nullptr) << "an unknown package finds nothing";
    ZQRESOURCECONTEXT* owner = nullptr;
    EXPECT_NE(Resource_Find(&env.global, &owner, 0, 7, TYPE_TEST), nullptr);
    // The owner returned with the record is the context that holds the winning one, here the newer
    // root.
    EXPECT_EQ(owner, &cb);
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, 0xB), 1);
    EXPECT_STREQ(static_cast<char*>(Query(7, TYPE_TEST)), "old");
    // A second unload of the same package finds no root and reports 0.
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, 0xB), 0);
    EXPECT_EQ(ca.CountResources(), 2);
}

TEST_F(StaticContextTest, ChildShadowsParentAndIteratorVisitsEveryMatch)
{
    RECORDING_HANDLER other{TYPE_OTHER};
    Resource_RegisterHandler(&env.global, &other);
    ARCHIVE_WRITER parent, child;
    for (ARCHIVE_WRITER* w : {&parent, &child}) w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    parent.SetData(parent.AddResource(5, TYPE_TEST), 0, "parent", 7);
    parent.SetData(parent.AddResource(6, TYPE_OTHER), 0, "p6", 3);
    child.SetData(child.AddResource(5, TYPE_TEST), 0, "child", 6);
    child.SetData(child.AddResource(9, TYPE_TEST), 0, "c9", 3);
    ZQSTATICCONTEXT cp, cc;
    std::u16string pp = env.Save("p.iff", parent.WriteStatic()), pc = env.Save("c.iff", child.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &cp, 0x10, pp.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    // The fifth argument names the parent package, so this archive hangs below root 0x10 and does
    // not become a root itself.
    ASSERT_TRUE(Resource_LoadContext(&env.global, &cc, 0x11, pc.c_str(), 0x10, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_EQ(Resource_FindRootContext(&env.global, 0x11), nullptr) << "a child is not a root context";
    EXPECT_STREQ(static_cast<char*>(Query(5, TYPE_TEST)), "child");
    // The count includes children: two records in the parent and two in the child.
    EXPECT_EQ(cp.CountResources(), 4);

    RESOURCE_ITERATOR it;
    std::vector<std::pair<NAME_HASH, ZQRESOURCECONTEXT*>> visited;
    // Name 0 matches every name, so only the type filters. Record 6 of the parent has the other
    // type and is skipped.
    for (RESOURCE_RECORD* r = ResourceIter_BeginInSet(&it, &env.global, 0, 0, TYPE_TEST); r; r = ResourceIter_Next(&it))
        visited.push_back({r->name, it.context});
    // The child's records come before the parent's, the same order that makes the child win a
    // lookup. A shadowed record is still visited, so name 5 appears twice.
    std::vector<std::pair<NAME_HASH, ZQRESOURCECONTEXT*>> expected = {{5, &cc}, {9, &cc}, {5, &cp}};
    EXPECT_EQ(visited, expected);

    // One tree alone: the child's tree ends with the child.
    visited.clear();
    // Starting at a context covers that context and what lies below it. It does not climb to the
    // parent, so the parent's 5 is missing this time.
    for (RESOURCE_RECORD* r = ResourceIter_Begin(&it, &cc, 0, TYPE_TEST); r; r = ResourceIter_Next(&it))
        visited.push_back({r->name, it.context});
    expected = {{5, &cc}, {9, &cc}};
    EXPECT_EQ(visited, expected);
    // One child of the set by name; a name the set does not hold finds nothing.
    EXPECT_EQ(ResourceIter_BeginInSet(&it, &env.global, 0x99, 5, TYPE_TEST), nullptr);
    EXPECT_EQ(it.context, nullptr);
    // The package names the root, but the record found may belong to a child: name 9 exists only
    // in cc.
    ASSERT_NE(ResourceIter_BeginInSet(&it, &env.global, 0x10, 9, TYPE_TEST), nullptr);
    EXPECT_EQ(it.context, &cc);
    // The contexts in search order, and the data of the record found.
    ASSERT_NE(ResourceIter_BeginInSet(&it, &env.global, 0, 5, TYPE_TEST), nullptr);
    EXPECT_STREQ(static_cast<char*>(ContextIter_Lookup(&it, RESOURCE_CLASS_DRAM, 0, nullptr, 0)), "child");
    // Steps from context to context, not from record to record. After the child comes the parent,
    // then the end, and from then on a lookup through the iterator gives null.
    EXPECT_EQ(ContextIter_Next(&it), &cp);
    EXPECT_EQ(ContextIter_Next(&it), nullptr) << "the set has no further child";
    EXPECT_EQ(ContextIter_Lookup(&it, RESOURCE_CLASS_DRAM, 0, nullptr, 0), nullptr);
}

TEST_F(StaticContextTest, DirectoryFindRules)
{
    RECORDING_HANDLER other{TYPE_OTHER}, third{0x33};
    Resource_RegisterHandler(&env.global, &other);
    Resource_RegisterHandler(&env.global, &third);
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    // Unsigned order is 0x10 three times, 0x7FFFFFFF, 0x80000001, 0x90000000. A signed comparison
    // would put the last two first and the binary search would miss names. The repeated 0x10 with
    // three types checks that a lookup looks at all its neighbours of equal name.
    const NAME_HASH names[] = {0x90000000u, 0x10u, 0x80000001u, 0x10u, 0x7FFFFFFFu, 0x10u};
    const NAME_HASH types[] = {TYPE_TEST, TYPE_TEST, TYPE_TEST, TYPE_OTHER, TYPE_TEST, 0x33};
    // Each record's data is its insertion index, so the value read back says which record was
    // found: 0x10 with type 0x33 must give 5.
    for (int i = 0; i < 6; ++i) w.SetData(w.AddResource(names[i], types[i]), 0, &i, 4);
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("f.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    RESOURCE_DIRECTORY* d = c.directory;
    // With equal names any of the three 0x10 records is a valid hit, so the name is checked and
    // not the index.
    for (NAME_HASH n : {0x10u, 0x7FFFFFFFu, 0x80000001u, 0x90000000u}) {
        int32_t i = Directory_FindIndex(d, n);
        ASSERT_GE(i, 0) << "unsigned order finds " << n;
        EXPECT_EQ(d->resources[i]->name, n);
    }
    EXPECT_EQ(Directory_FindIndex(d, 0x11), -1);
    // Name 0 takes the first record of the wanted type, so {0, TYPE_OTHER} gives 3. A known name
    // with an unknown type gives null and does not fall back to another type.
    struct CASE {
        NAME_HASH name, type;
        int expectValue;  // -1 = null
    } cases[] = {
        {0x10, TYPE_TEST, 1}, {0x10, TYPE_OTHER, 3}, {0x10, 0x33, 5}, {0x10, 0x44, -1},
        {0, TYPE_OTHER, 3},   {0x90000000u, TYPE_TEST, 0}, {0x90000000u, TYPE_OTHER, -1},
    };
    for (const CASE& k : cases) {
        RESOURCE_RECORD* r = Directory_Find(d, k.name, k.type);
        if (k.expectValue < 0) {
            EXPECT_EQ(r, nullptr);
        } else {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(*static_cast<int*>(Resource_FindBlock(d, r, RESOURCE_CLASS_DRAM)), k.expectValue);
        }
    }
    RESOURCE_RECORD* any = Directory_Find(d, 0x10, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->name, 0x10u) << "type 0 takes whichever record the search hit";
    // With both filters open the first entry of the table is the answer. The empty archive below
    // asks the same and must get null, because there is no first entry.
    EXPECT_EQ(Directory_Find(d, 0, 0), d->resources[0]);
}

TEST_F(StaticContextTest, EmptyArchiveLoadsAndFindsNothing)
{
    ARCHIVE_WRITER w;
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("e.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_EQ(c.FindResource(nullptr, 1, 0), nullptr);
    EXPECT_EQ(Directory_Find(c.directory, 0, 0), nullptr);
    EXPECT_EQ(c.CountResources(), 0);
}

// The second call passes package 2 so that a partial update would show: the directory pointer and
// the package must both still be those of the first load.
TEST_F(StaticContextTest, SecondLoadIsRefusedAndChangesNothing)
{
    ARCHIVE_WRITER w = Sample();
    std::u16string p = env.Save("a.iff", w.WriteStatic());
    ZQSTATICCONTEXT c;
    ASSERT_TRUE(c.Load(p.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0, u"t", 1));
    RESOURCE_DIRECTORY* before = c.directory;
    EXPECT_FALSE(c.Load(p.c_str(), 2, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0, u"t", 1));
    EXPECT_EQ(c.directory, before);
    EXPECT_EQ(c.package, 1u);
}

TEST_F(StaticContextTest, QueryCallbackAndMissingBlocks)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    w.SetData(w.AddResource(1, TYPE_TEST), 0, "main", 5);
    // Data in the second block only, so the record exists but has nothing in DRAM.
    w.SetData(w.AddResource(2, TYPE_TEST), 1, "sound only", 11);
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("q.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    struct SEEN {
        int calls = 0;
        void* address = nullptr;
        ZQRESOURCECONTEXT* context = nullptr;
    } seen;
    // The lambda captures nothing so that it can serve as a plain function pointer. Its state
    // travels in the user word as the address of seen.
    RESOURCE_CALLBACK cb = [](void* a, ZQRESOURCECONTEXT* ctx, NAME_HASH, RESOURCE_RECORD*, uintptr_t user) {
        SEEN* s = reinterpret_cast<SEEN*>(user);
        s->calls++;
        s->address = a;
        s->context = ctx;
    };
    void* a = Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, 1, TYPE_TEST, cb, uintptr_t(&seen)});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.address, a);
    EXPECT_EQ(seen.context, &c);
    // The record itself is found, which shows that the null below comes from the missing block and
    // not from a missing resource.
    EXPECT_NE(Resource_Find(&env.global, nullptr, 0, 2, TYPE_TEST), nullptr);
    EXPECT_EQ(Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, 2, TYPE_TEST, cb, uintptr_t(&seen)}),
              nullptr)
        << "no DRAM block: no data";
    EXPECT_EQ(seen.calls, 1) << "no callback for a null result";
    EXPECT_STREQ(static_cast<char*>(Query(2, TYPE_TEST, RESOURCE_CLASS_SRAM)), "sound only");
}

TEST_F(StaticContextTest, LaterHandlerForATypeWins)
{
    RECORDING_HANDLER later{TYPE_TEST};
    Resource_RegisterHandler(&env.global, &later);
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.SetData(w.AddResource(1, TYPE_TEST), 0, "x", 2);
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("h.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    // Only one handler runs for a record: the later one gets it and the fixture's handler is not
    // called in addition.
    EXPECT_EQ(later.loads.size(), 1u);
    EXPECT_TRUE(handler.loads.empty());
}

TEST_F(StaticContextTest, FailingHandlerLeavesOthersUsableAndUnloadReachesOnlyTheLoadedRecords)
{
    handler.failName = 2;
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    for (NAME_HASH n : {1u, 2u, 3u}) w.SetData(w.AddResource(n, TYPE_TEST), 0, "abc", 4);
    std::u16string p = env.Save("h.iff", w.WriteStatic());
    ZQSTATICCONTEXT c;
    // Load fails as a whole but keeps the directory, so the records that did load stay readable
    // until Unload.
    EXPECT_FALSE(c.Load(p.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0, u"t", 1));
    EXPECT_STREQ(c.errorText, "A resource handler failed");
    EXPECT_EQ(handler.loads, (std::vector<NAME_HASH>{1, 2, 3})) << "the remaining records are still processed";
    // The context was loaded directly and is not in the tree, so it is queried itself.
    EXPECT_NE(c.Query(0, 3, TYPE_TEST, RESOURCE_CLASS_DRAM, nullptr, 0), nullptr);
    c.Unload();
    // Unload keeps to the records whose handler accepted them, so a handler is never asked to undo
    // work it refused to do.
    EXPECT_EQ(handler.unloads, (std::vector<NAME_HASH>{1, 3})) << "the refused record is never unloaded";
}

TEST_F(StaticContextTest, EngineHandlersNeedTheirMainBlock)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    w.SetData(w.AddResource(1, RESOURCE_TYPE_AUSB), 0, "bank", 5);
    w.SetData(w.AddResource(2, RESOURCE_TYPE_AUSB), 1, "nobank", 7);
    std::u16string p = env.Save("b.iff", w.WriteStatic());
    ZQSTATICCONTEXT c;
    // Resource 2 has data only in the SRAM block, so the bank handler refuses it and the load
    // reports failure. The directory stays, which lets the handlers be called by hand below.
    EXPECT_FALSE(c.Load(p.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0, u"t", 1));
    EXPECT_EQ(env.global.audioStreamBankHandler.Load(c.directory->resources[0], c.directory), 1);
    EXPECT_EQ(env.global.audioStreamBankHandler.Load(c.directory->resources[1], c.directory), 0);
    // The handlers are called directly and do not depend on the record's type here. What decides
    // the result is the missing DRAM data of record 2.
    EXPECT_EQ(env.global.sceneHandler.Load(c.directory->resources[1], c.directory), 0);
    EXPECT_EQ(env.global.textureHandler.Unload(c.directory->resources[1], c.directory), 0);
    c.Unload();
}

// A scene or font is loaded only once someone bound it: with no binder its stored offsets are
// still offsets, so the engine's handler refuses it and the archive's load reports the failure.
TEST_F(StaticContextTest, EngineSceneHandlersReportLoadedOnlyWhatWasBound)
{
    struct CASE {
        const char* what;
        int32_t (*bind)(void*, void*);  // null: no binder installed
        int32_t loaded;
    };
    const CASE cases[] = {
        {"no binder", nullptr, 0},
        {"a binder that binds", [](void*, void*) { return int32_t(1); }, 1},
        {"a binder that refuses", [](void*, void*) { return int32_t(0); }, 0},
    };
    for (const CASE& k : cases) {
        // Value initialisation leaves the other hooks null, so bindScene alone decides the
        // outcome.
        RESOURCE_SUBSYSTEM_HOOKS hooks{};
        hooks.bindScene = k.bind;
        ResourceGlobal_SetHooks(&env.global, &hooks);
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
        w.SetData(w.AddResource(1, RESOURCE_TYPE_SCNE), 0, "scene", 6);
        w.SetData(w.AddResource(2, RESOURCE_TYPE_FONT2), 0, "font", 5);
        std::u16string p = env.Save("scenes.iff", w.WriteStatic());
        ZQSTATICCONTEXT c;
        EXPECT_EQ(c.Load(p.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0, u"t", 1),
                  k.loaded)
            << k.what;
        if (!k.loaded) {
            EXPECT_STREQ(c.errorText, "A resource handler failed") << k.what;
        }
        // The result of Load combines both records. Calling each handler again shows that scene
        // and font follow the same rule separately.
        EXPECT_EQ(env.global.sceneHandler.Load(c.directory->resources[0], c.directory), k.loaded) << k.what << ", scene";
        EXPECT_EQ(env.global.font2Handler.Load(c.directory->resources[1], c.directory), k.loaded) << k.what << ", font";
        c.Unload();
    }
    ResourceGlobal_SetHooks(&env.global, nullptr);
}

TEST_F(StaticContextTest, AllocatorListReadsDramFirstAndHandlersScneFirst)
{
    std::vector<NAME_HASH> classes, types;
    // The lists are circular with the sentinel as head, so a walk ends when it is back at the
    // sentinel.
    for (ZQRESOURCEALLOCATOR* a = env.global.allocators.next; a != &env.global.allocators; a = a->next)
        classes.push_back(a->classHash);
    for (ZQRESOURCEHANDLER* h = env.global.handlers.next; h != &env.global.handlers; h = h->next) types.push_back(h->type);
    EXPECT_EQ(classes, (std::vector<NAME_HASH>{RESOURCE_CLASS_DRAM, RESOURCE_CLASS_VRAM, RESOURCE_CLASS_SRAM,
                                               RESOURCE_CLASS_CONTEXT_DATA, RESOURCE_CLASS_DRAM_HIGH,
                                               RESOURCE_CLASS_VRAM_HIGH, RESOURCE_CLASS_SRAM_HIGH,
                                               RESOURCE_CLASS_CONTEXT_DATA_HIGH}));
    // The fixture's handler comes first because it was registered last. New entries go to the
    // front, and that is what lets a later handler win over an earlier one of the same type.
    EXPECT_EQ(types, (std::vector<NAME_HASH>{TYPE_TEST, RESOURCE_TYPE_SCNE, RESOURCE_TYPE_TXTR, RESOURCE_TYPE_FONT2,
                                             RESOURCE_TYPE_AUDO, RESOURCE_TYPE_AUSB}));
    // Hashing the names at run time has to give the same values as the constants.
    EXPECT_EQ(Hash_Narrow("DRAM"), RESOURCE_CLASS_DRAM);
    EXPECT_EQ(Hash_Narrow("CONTEXT_DATA_HIGH"), RESOURCE_CLASS_CONTEXT_DATA_HIGH);
    EXPECT_EQ(Hash_Narrow("FONT2"), RESOURCE_TYPE_FONT2);
    // VRAM is staged and its memory is given back after the handlers have run. VRAM_HIGH is not
    // staged.
    EXPECT_EQ(env.global.vram.staged, 1u);
    EXPECT_EQ(env.global.vramHigh.staged, 0u);
}

// ---------------------------------------------------------------------------------------------
// Damaged archives

struct DAMAGE {
    const char* name;
    void (*apply)(std::vector<uint8_t>& file, const ARCHIVE_LAYOUT& layout);
    const char* error;
};

// Overwrites one 32-bit word. It goes through memcpy so that the offset need not be aligned. The
// caller keeps at + 4 within the file.
void Put(std::vector<uint8_t>& f, uint32_t at, uint32_t v)
{
    std::memcpy(&f[at], &v, 4);
}

uint32_t Get(const std::vector<uint8_t>& f, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, &f[at], 4);
    return v;
}

// Each entry breaks one rule and leaves the rest intact, so the error text shows which check
// fired. Block entries are 32 bytes, so a count of 0x08000000 makes a table of exactly 2^32 bytes,
// which is 0 in 32-bit arithmetic: that bounds check must not let the product wrap.
const DAMAGE kDamage[] = {
    {"wrong magic", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { f[0] ^= 1; }, "Archive has the wrong magic"},
    {"directory size past the file",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 4, uint32_t(f.size()) + 1); },
     "Archive directory size is past the end of the file"},
    {"directory too small", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 4, 20); },
     "Archive directory is too small"},
    {"block table outside the directory",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, 0x14, l.directorySize); },
     "Block table lies outside the directory"},
    {"block count too large", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 0x10, 0x08000000); },
     "Block table lies outside the directory"},
    {"resource entry outside the directory",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.resourceTable + 4, 0xFFFFF000u); },
     "Resource record lies outside the directory"},
    {"resource count too large", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 0x18, 1000); },
     "Resource table lies outside the directory"},
    {"record block count above the archive's",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.records[0] + 8, 9); },
     "Resource record has more blocks than the archive"},
    {"block past the end of the file",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.blockTable + 32 + 20, uint32_t(f.size()) - 8); },
     "Block lies past the end of the file"},
    {"stored size above size",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.blockTable + 24, Get(f, l.blockTable + 12) + 1); },
     "Block stored size exceeds its size"},
    {"resource offset outside its block",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.records[1] + 12, 0x100000); },
     "Resource data lies outside its block"},
    {"unsorted resource table",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         // Swap the first two entries of the table (adjusting for their self-relative form).
         uint32_t a = l.resourceTable, b = l.resourceTable + 4;
         // References are stored relative to their own position plus one: target = position +
         // stored - 1. With entries at 100 and 104 and records at 160 and 200, the stored words
         // are 61 and 97.
         uint32_t ta = a + Get(f, a) - 1, tb = b + Get(f, b) - 1;
         // The swap cannot just exchange the words, since each is relative to its own place. In
         // the same example they become 200 - 100 + 1 = 101 and 160 - 104 + 1 = 57.
         Put(f, a, tb - a + 1);
         Put(f, b, ta - b + 1);
     },
     "Resource table is not sorted by name"},
    // Resolving a reference must never rewrite bytes checked as something else.
    {"resource table over the header", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 0x1C, 1); },
     "Directory tables overlap"},
    {"resource table over the block table",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, 0x1C, l.blockTable - 0x1C + 1); },
     "Directory tables overlap"},
    {"record over the resource table",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         // The last of the three entries, 8 bytes into the table, is bent so that the other two
         // still name their own records.
         const uint32_t last = l.resourceTable + 4 * uint32_t(l.records.size() - 1);
         Put(f, last, l.resourceTable - last + 1);
     },
     "Resource record overlaps a directory table"},
    {"record over a block entry",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         // Offset words on a loaded-address field would turn into a pointer after the check.
         const uint32_t last = l.resourceTable + 4 * uint32_t(l.records.size() - 1);
         // A record's offset words start 12 bytes in. A record placed at byte 16 of a block entry
         // has its first offset word at byte 28, the last word of the 32-byte entry.
         Put(f, last, l.blockTable + 16 - last + 1);
     },
     "Resource record overlaps a directory table"},
    {"two table entries naming one record",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         const uint32_t second = l.resourceTable + 4;
         // Both entries now read the same name. Equal names are allowed in a sorted table, so the
         // sort check passes and the overlap check has to catch it.
         Put(f, second, l.records[0] - second + 1);
     },
     "Resource records overlap"},
    {"a record starting inside another",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         const uint32_t second = l.resourceTable + 4;
         // Starts 4 bytes into the first record, so its words are the first record's words shifted
         // by one. The ranges overlap without being equal.
         Put(f, second, l.records[0] + 4 - second + 1);
     },
     "Resource records overlap"},
    {"already relocated", [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT&) { Put(f, 0x0C, 1); },
     "Archive directory is already relocated"},
    {"unknown allocation class",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) { Put(f, l.blockTable + 64, 0x12345678); },
     "No allocator for a block's allocation class"},
    {"damaged compressed data",
     [](std::vector<uint8_t>& f, const ARCHIVE_LAYOUT& l) {
         // Overwrites 40 bytes inside the stored data of the compressed block. The tables stay
         // valid, so this is noticed only while decoding, after memory has been allocated.
         for (uint32_t i = 20; i < 60; ++i) f[l.blocks[2].fileOffset + i] = 0xFF;
     },
     "Block data cannot be read"},
};

TEST_F(StaticContextTest, DamagedArchivesFailClearlyLeaveNothingLinkedAndLeakNothing)
{
    ARCHIVE_LAYOUT layout;
    const std::vector<uint8_t> good = Sample().WriteStatic(&layout);
    // Both read paths must report the same error for the same damage and clean up equally well.
    for (bool withWork : {false, true}) {
        for (const DAMAGE& d : kDamage) {
            SCOPED_TRACE(d.name);
            std::vector<uint8_t> bad = good;
            d.apply(bad, layout);
            std::u16string p = env.Save("bad.iff", bad);
            // The handler is shared by all cases, so its list is emptied before each one.
            handler.loads.clear();
            const uint32_t baseline = env.AllocatedBlocks();
            ZQSTATICCONTEXT c;
            EXPECT_FALSE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr,
                                              withWork ? work.data() : nullptr, withWork ? RESOURCE_WORK_BUFFER_MIN : 0,
                                              u"t", 1));
            ASSERT_NE(c.errorText, nullptr);
            if (withWork && std::strcmp(d.name, "damaged compressed data") == 0) {
                EXPECT_STREQ(c.errorText, "Block data cannot be read");
            } else {
                EXPECT_STREQ(c.errorText, d.error);
            }
            EXPECT_TRUE(handler.loads.empty()) << "no handler ran";
            EXPECT_EQ(c.directory, nullptr);
            // The context must be neither linked below a parent nor reachable as a root, or a
            // later query would walk into a context without a directory.
            EXPECT_FALSE(Context_IsLinked(&c));
            EXPECT_EQ(Resource_FindRootContext(&env.global, 1), nullptr);
            EXPECT_EQ(env.AllocatedBlocks(), baseline) << "nothing leaked";
            EXPECT_EQ(c.fileHandle.mode, FILE_MODE_CLOSED);
        }
    }
}

TEST_F(StaticContextTest, MissingFileAndMissingContextDataAllocatorFail)
{
    ZQSTATICCONTEXT c;
    std::u16string missing = Resource_Widen(env.tmp / "none.iff");
    EXPECT_FALSE(Resource_LoadContext(&env.global, &c, 1, missing.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_STREQ(c.errorText, "Archive cannot be opened");
    // An empty list, so even the directory has nowhere to go. The file is already open by then,
    // and the check on fileHandle makes sure that it is closed again.
    ZQRESOURCEALLOCATOR_SENTINEL none;
    std::u16string p = env.Save("a.iff", Sample().WriteStatic());
    EXPECT_FALSE(c.Load(p.c_str(), 1, nullptr, &none, nullptr, &env.global.handlers, nullptr, 0, u"t", 1));
    EXPECT_STREQ(c.errorText, "No allocator for CONTEXT_DATA");
    EXPECT_EQ(c.fileHandle.mode, FILE_MODE_CLOSED);
}

// ---------------------------------------------------------------------------------------------
// Memory-dump annotation

const char16_t* Names(NAME_HASH h)
{
    switch (h) {
    case 0xD00D: return u"pack";
    case RESOURCE_CLASS_DRAM: return u"DRAM";
    case 1: return u"one";
    case 2: return u"two";
    case TYPE_TEST: return u"TEST";
    default: return nullptr;
    }
}

TEST_F(StaticContextTest, DescribeAddressNamesDirectoryAndBlocksInclusively)
{
    Resource_SetNameLookup(&Names);
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
    // Stored without a terminator, so the block is exactly 8 + 4 = 12 bytes long, which the
    // boundary checks below rely on.
    w.SetData(w.AddResource(1, TYPE_TEST), 0, "12345678", 8);
    w.SetData(w.AddResource(2, TYPE_TEST), 0, "abcd", 4);
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("d.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 0xD00D, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    char text[512];
    // Runs the row hook for one address and returns what it appended. The buffer is set up anew on
    // each call, so nothing carries over from the call before.
    auto describe = [&](const void* address, uint32_t detail) {
        ZQSTRINGBUFFER sb(text, sizeof(text));
        Resource_DumpRowHook(&env.heap, &sb, const_cast<void*>(address), detail, &env.global);
        StringBuffer_Terminate(&sb);
        return std::string(text);
    };
    uint8_t* block = c.directory->blocks[0].address;
    EXPECT_EQ(describe(c.directory, 1), ",pack,CONTEXT_DATA");
    EXPECT_EQ(describe(block + 12, 1), ",DRAM,pack") << "one past the end still names the block";
    // The end address, block + 12, still counts as part of the block. The next byte belongs to
    // nothing and adds no text.
    EXPECT_EQ(describe(block + 13, 1), "");
    EXPECT_EQ(describe(block, 0), "") << "detail 0 names nothing";
    char expected[128];
    // Detail 2 adds a line per resource with its address, size, name and type. The second starts 8
    // bytes into the block, after the first one's data.
    std::snprintf(expected, sizeof(expected), ",DRAM,pack\n0x%08x,8,one,TEST\n0x%08x,4,two,TEST",
                  unsigned(uintptr_t(block)), unsigned(uintptr_t(block + 8)));
    EXPECT_EQ(describe(block, 2), expected);
    Resource_SetNameLookup(nullptr);
    // Without a lookup the package has no name and is printed as (null). The class name is still
    // there, so it does not come from the lookup.
    EXPECT_EQ(describe(c.directory, 1), ",(null),CONTEXT_DATA");
}

}  // namespace

namespace {

// Appends its mark only if it receives the detail level and the user pointer it was installed
// with. A chain that passed on the wrong values would put ",wrong" into the rows.
void PreviousHook(ZQHEAPINTERFACE*, ZQSTRINGBUFFER* output, void*, uint32_t detail, void* user)
{
    output->AppendNarrowString(detail == 1 && user == reinterpret_cast<void*>(0x77) ? ",previous" : ",wrong");
}

TEST_F(StaticContextTest, HeapDumpRowsNameTheirContextThenCallTheEarlierHook)
{
    Resource_SetNameLookup(&Names);
    void* savedUser = nullptr;
    HEAP_DUMP_ROW_HOOK saved = Heap_GetDumpRowHook(&savedUser);
    // Must be in place before the registry below starts, since the hook found at that moment is
    // the one the registry chains to and later puts back.
    Heap_SetDumpRowHook(&PreviousHook, reinterpret_cast<void*>(0x77));
    {
        ZQRESOURCE_GLOBAL own;
        ResourceGlobal_Start(&own, &env.heap, nullptr, 1);
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
        // Uses an engine type because this registry is a new one: the fixture's TEST handler is
        // registered with env.global only.
        w.SetData(w.AddResource(1, RESOURCE_TYPE_AUSB), 0, "bank", 5);
        ZQSTATICCONTEXT c;
        std::u16string p = env.Save("dump.iff", w.WriteStatic());
        ASSERT_TRUE(Resource_LoadContext(&own, &c, 0xD00D, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
        std::vector<char> text(1 << 16);
        ZQSTRINGBUFFER sb(text.data(), int32_t(text.size()));
        Heap_DumpCsv(&env.heap, &sb, 1);
        StringBuffer_Terminate(&sb);
        const std::string dump(text.data());
        // The trailing newline in the search text pins the order: the resource text first, then
        // the earlier hook's text, then the end of the row.
        EXPECT_NE(dump.find(",pack,CONTEXT_DATA,previous\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find(",DRAM,pack,previous\n"), std::string::npos) << dump;
        // Unloads while the registry that supplied the allocators still exists. The scope then
        // ends the registry, which is what the check on the hook below needs.
        c.Unload();
    }
    void* user = nullptr;
    EXPECT_EQ(Heap_GetDumpRowHook(&user), &PreviousHook) << "the registry puts the earlier hook back when it goes";
    EXPECT_EQ(user, reinterpret_cast<void*>(0x77));
    // The hook is global state, so the one found at the start is put back for the fixture's
    // teardown and later tests.
    Heap_SetDumpRowHook(saved, savedUser);
    Resource_SetNameLookup(nullptr);
}

}  // namespace

namespace {

TEST_F(StaticContextTest, ASlackTooSmallForInPlaceDecodingFailsInsteadOfCorrupting)
{
    ARCHIVE_LAYOUT layout;
    std::vector<uint8_t> file = Sample().WriteStatic(&layout);
    ASSERT_GT(layout.blocks[2].slack, 0u);
    // Zeroes the slack word of the third block, at 2 * 32 + 16 = 80 bytes into the block table.
    // Without slack the output would overtake the stored bytes not yet decoded, so the decoder has
    // to stop.
    Put(file, layout.blockTable + 2 * 32 + 16, 0);
    std::u16string p = env.Save("slack.iff", file);
    const uint32_t baseline = env.AllocatedBlocks();
    ZQSTATICCONTEXT c;
    EXPECT_FALSE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_STREQ(c.errorText, "Block data cannot be read");
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
    // The same context is used again after the failure, which also shows that a failed load leaves
    // it ready for another.
    EXPECT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, work.data(),
                                     RESOURCE_WORK_BUFFER_MIN, u"t", 1))
        << "the work buffer path needs no slack";
}

// A staged (VRAM-class) allocator with no room.
class FULL_STAGED_ALLOCATOR : public ZQRESOURCEALLOCATOR {
public:
    // The second argument marks the allocator as staged, like the registry's own VRAM allocator,
    // so the load takes the staged path and fails in the allocation there.
    FULL_STAGED_ALLOCATOR() : ZQRESOURCEALLOCATOR(RESOURCE_CLASS_VRAM, 1) {}
    void* Alloc(uint32_t, uint32_t, const char16_t*, int32_t) override { return nullptr; }
    int32_t Free(void*) override { return 1; }
};

// A load that fails on its staged block never ran a handler, so none may be asked to unload:
// the records' data was never read, and a scene handler would follow pointers made of it.
TEST_F(StaticContextTest, AStagedBlockRefusedOrUnreadableFailsTheLoadWithoutAnyHandlerUnload)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 128, 12);
    for (uint32_t k = 0; k < 3; ++k) {
        uint32_t r = w.AddResource(0x100 + k, TYPE_TEST);
        w.SetData(r, 0, Resource_Pattern(64, k));
        w.SetData(r, 1, Resource_Pattern(3000, 10 + k));
    }
    ARCHIVE_LAYOUT layout;
    const std::vector<uint8_t> good = w.WriteStatic(&layout);
    ASSERT_LT(layout.blocks[1].storedSize, layout.blocks[1].size) << "the staged block is stored compressed";
    std::vector<uint8_t> damaged = good;  // the compressed stream ends halfway
    // Halves the stored size of block 1, at 32 + 24 bytes into the block table. The size stays
    // within all limits, so the tables pass their checks and the decoder runs out of input.
    Put(damaged, layout.blockTable + 32 + 24, layout.blocks[1].storedSize / 2);
    FULL_STAGED_ALLOCATOR full;
    ZQRESOURCEALLOCATOR_SENTINEL fullList;
    // This list replaces only the VRAM class. The directory and the DRAM block still come from the
    // registry, so they exist when the staged block fails and must be freed again.
    ResourceAllocator_Link(&fullList, &full);

    struct CASE {
        const char* name;
        const std::vector<uint8_t>* file;
        ZQRESOURCEALLOCATOR* overrideAllocators;
        bool workBuffer;
        const char* error;
    } cases[] = {
        {"VRAM heap without room", &good, &fullList, false, "Out of memory for a block"},
        {"VRAM heap without room, work buffer", &good, &fullList, true, "Out of memory for a block"},
        {"VRAM data damaged", &damaged, nullptr, false, "Block data cannot be read"},
        {"VRAM data damaged, work buffer", &damaged, nullptr, true, "Block data cannot be read"},
    };
    for (const CASE& t : cases) {
        SCOPED_TRACE(t.name);
        handler.loads.clear();
        handler.unloads.clear();
        std::u16string p = env.Save("staged.iff", *t.file);
        const uint32_t baseline = env.AllocatedBlocks();
        ZQSTATICCONTEXT c;
        EXPECT_FALSE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, t.overrideAllocators,
                                          t.workBuffer ? work.data() : nullptr,
                                          t.workBuffer ? RESOURCE_WORK_BUFFER_MIN : 0, u"t", 1));
        EXPECT_STREQ(c.errorText, t.error);
        EXPECT_TRUE(handler.loads.empty());
        // Unloading after a failed load must do nothing: no handler call and no second free of
        // memory already returned.
        c.Unload();
        EXPECT_TRUE(handler.unloads.empty()) << "no handler unloads a record it never loaded";
        EXPECT_EQ(c.directory, nullptr);
        EXPECT_EQ(env.AllocatedBlocks(), baseline) << "every block and the directory are back";
    }
    handler.loads.clear();
    handler.unloads.clear();
    std::u16string p = env.Save("staged.iff", good);
    ZQSTATICCONTEXT c;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    c.Unload();
    // Control run with the undamaged file. It shows that the empty unload lists above come from
    // the failed loads and not from a handler that is never called.
    EXPECT_EQ(handler.unloads, handler.loads) << "the sound archive unloads every record it loaded";
}

}  // namespace

namespace {

TEST(ResourceGlobal, TheEngineRegistryWaitsInTheInitRegistry)
{
    // Looks at the engine's own registry, not the fixture's env.global, and only reads it. The
    // checks hold as long as nothing in the program has run the init registry yet.
    ZQRESOURCE_GLOBAL* g = Resource_GetGlobal();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Resource_GetGlobal(), g);
    // A list node that points to itself is not linked. The node differs from its own address, so
    // it is in the init registry, while the handler list still points to itself and is empty.
    EXPECT_NE(g->bootTimeInit.next, &g->bootTimeInit) << "entered before the program's main routine";
    EXPECT_EQ(g->bootTimeInit.key, 0);
    EXPECT_EQ(g->bootTimeInit.owner, g);
    EXPECT_EQ(g->handlers.next, &g->handlers) << "nothing is linked before the init run";
}

}  // namespace

namespace {

struct HOOK_LOG {
    std::vector<std::string> calls;
};
// Global because the hooks are plain function pointers and cannot capture a local log. It keeps
// its contents between tests, so it is cleared before use.
HOOK_LOG g_hookLog;

TEST_F(StaticContextTest, EngineHandlersHandTheirWorkToTheSubsystemHooks)
{
    RESOURCE_SUBSYSTEM_HOOKS hooks{};
    // Scenes and fonts share this hook. The suffix records whether graphics data was present
    // during the load, which is true for the scene only.
    hooks.bindScene = [](void* main, void* graphics) {
        g_hookLog.calls.push_back(std::string("bind ") + static_cast<char*>(main) + (graphics ? " +gfx" : ""));
        return int32_t(1);
    };
    hooks.unbindScene = [](void* main, void*) { g_hookLog.calls.push_back(std::string("unbind ") + static_cast<char*>(main)); };
    hooks.createTexture = [](void* main, void*) { g_hookLog.calls.push_back(std::string("create ") + static_cast<char*>(main)); };
    hooks.releaseTexture = [](void* main) { g_hookLog.calls.push_back(std::string("release ") + static_cast<char*>(main)); };
    // The first part record of the test's sound lies 8 bytes into its main data.
    hooks.bindSound = [](void* main, uint32_t, void*, uint32_t) -> void* { return static_cast<uint8_t*>(main) + 8; };
    ResourceGlobal_SetHooks(&env.global, &hooks);
    g_hookLog.calls.clear();

    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM);
    w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    uint32_t scene = w.AddResource(1, RESOURCE_TYPE_SCNE), font = w.AddResource(2, RESOURCE_TYPE_FONT2);
    uint32_t texture = w.AddResource(3, RESOURCE_TYPE_TXTR), sound = w.AddResource(4, RESOURCE_TYPE_AUDO);
    w.SetData(scene, 0, "scene", 6);
    w.SetData(scene, 1, "pixels", 7);
    w.SetData(font, 0, "font", 5);
    w.SetData(texture, 0, "texture", 8);
    std::vector<uint8_t> soundMain(40, 0);
    w.SetData(sound, 0, soundMain);
    w.SetData(sound, 2, "samples", 8);
    ZQSTATICCONTEXT c;
    std::u16string p = env.Save("engine.iff", w.WriteStatic());
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    // Records are handled in table order, so names 1 to 3 give this sequence. The sound leaves no
    // entry because its hook does not log.
    EXPECT_EQ(g_hookLog.calls, (std::vector<std::string>{"bind scene +gfx", "bind font", "create texture"}));
    uint8_t* main = static_cast<uint8_t*>(Query(4, RESOURCE_TYPE_AUDO));
    void* samples = Query(4, RESOURCE_TYPE_AUDO, RESOURCE_CLASS_SRAM);
    ASSERT_NE(samples, nullptr);
    void* stored = nullptr;
    // The field lies at 8 + 20 = 28 in the 40-byte main data and is 4 bytes wide. stored starts as
    // null, so with wider pointers the remaining bytes are zero and the comparison needs an
    // address that fits in 32 bits.
    std::memcpy(&stored, main + 8 + 20, 4);
    EXPECT_EQ(stored, samples) << "the sample block's address goes into the first part record";
    // Drops the load entries so that the next comparison sees only what Unload calls.
    g_hookLog.calls.clear();
    c.Unload();
    EXPECT_EQ(g_hookLog.calls, (std::vector<std::string>{"unbind scene", "unbind font", "release texture"}));
    ResourceGlobal_SetHooks(&env.global, nullptr);
}

}  // namespace
