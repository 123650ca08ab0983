// Async contexts: streamed resources in least-recently-used slots with priorities.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "tests/support/resource_fixture.h"
#include "zqresource/asynccontext.h"
#include "zqresource/contextmanager.h"

namespace {

constexpr NAME_HASH TYPE_TEST = Hash_NarrowConst("TEST");
constexpr NAME_HASH PACKAGE = Hash_NarrowConst("streamed");

struct GOT {
    NAME_HASH name;
    bool data;
    bool operator==(const GOT& o) const { return name == o.name && data == o.data; }
};

// The record is read even when address is null, so a failed read must still name its record. user
// is the address of the vector, which has to outlive the request.
void Collect(void* address, ZQRESOURCECONTEXT*, NAME_HASH, RESOURCE_RECORD* record, uintptr_t user)
{
    reinterpret_cast<std::vector<GOT>*>(user)->push_back(GOT{record->name, address != nullptr});
}

// Keeps the worker busy until gate is set, so reads submitted behind it stay queued where a test
// can look at them. The loop is bounded, so a failing test that leaves the gate closed still ends.
// gate is atomic because the test thread sets it while the worker polls.
class GATE_REQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    void Execute() override
    {
        for (int i = 0; i < 5000 && gate.load() == 0; ++i) Thread_Sleep(1000);
    }
    std::atomic<int> gate{0};
};

struct AsyncContextTest : ::testing::Test {
    RESOURCE_TEST_ENV env;
    RECORDING_HANDLER handler{TYPE_TEST};
    ZQASYNCTHREAD worker;
    std::vector<uint8_t> work = std::vector<uint8_t>(RESOURCE_WORK_BUFFER_MIN);
    ZQASYNCCONTEXT context;
    std::vector<GOT> got;
    std::u16string path;
    // Blocks allocated once the archive is written and before a context is loaded. An unload or a
    // refused load must bring the count back to this.
    uint32_t baseline = 0;

    void SetUp() override
    {
        Resource_RegisterHandler(&env.global, &handler);
        ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
        w.AddBlock(RESOURCE_CLASS_VRAM_HIGH, RESOURCE_CLASS_VRAM, 64, 11);
        // Resource n has 50 + 10n bytes in the first block and 8000 + 100n in the second, filled
        // from seeds n and 100 + n; the sizes and seeds in the tests follow from this. Resource 4
        // has nothing in the second block.
        for (NAME_HASH n = 1; n <= 6; ++n) {
            uint32_t r = w.AddResource(n, TYPE_TEST);
            w.SetData(r, 0, Resource_Pattern(50 + n * 10, n));
            if (n != 4) w.SetData(r, 1, Resource_Pattern(8000 + n * 100, 100 + n));
        }
        std::vector<uint8_t> data;
        std::u16string dataPath = Resource_Widen(env.tmp / "streamed.dat");
        std::vector<uint8_t> directory = w.WriteAsync(dataPath, &data);
        // Directory and streamed data go to separate files. Loading the context succeeds whatever
        // the data file holds, so damage there shows up only at a request.
        Archive_SaveFile(env.tmp / "streamed.dat", data);
        path = env.Save("streamed.iff", directory);
        baseline = env.AllocatedBlocks();
    }
    // Members are destroyed in reverse order, got before context, so the context is unloaded here
    // while the vector its callbacks write to still exists.
    void TearDown() override { context.Unload(); }

    bool LoadWith(uint32_t slots, ZQASYNCTHREAD* w = nullptr)
    {
        context.slotCount = slots;
        context.worker = w != nullptr ? w : &worker;
        return Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                    uint32_t(work.size()), u"t", 1);
    }
    void* Query(NAME_HASH name, int32_t priority = 0, NAME_HASH blockClass = RESOURCE_CLASS_DRAM)
    {
        return Resource_Query(&env.global, priority,
                              RESOURCE_KEY{blockClass, 0, name, TYPE_TEST, &Collect, uintptr_t(&got)});
    }
    // Engine updates until no read is in flight or wanted.
    void Settle()
    {
        for (int i = 0; i < 5000; ++i) {
            Lib_Update();
            bool busy = false;
            // A slot is busy while it wants a record not yet delivered or while its request is
            // with the worker. Both are checked, because a wanted read may not have been submitted
            // yet.
            for (uint32_t k = 0; k < context.slotCount; ++k)
                busy = busy || context.slotArray[k].wanted != nullptr || !context.slotArray[k].request.finished;
            if (!busy) return;
            Thread_Sleep(1000);
        }
        FAIL() << "reads did not settle";
    }
    bool Holds(NAME_HASH name, NAME_HASH blockClass, uint32_t size, uint32_t seed)
    {
        // This is a lookup like any other: it makes the resource the most recently used and starts
        // a read if it is absent. Tests on eviction depend on the order of these calls.
        void* p = Query(name, 0, blockClass);
        return p != nullptr && std::memcmp(p, Resource_Pattern(size, seed).data(), size) == 0;
    }
};

TEST_F(AsyncContextTest, LoadNeedsSlotsAndAWorkBuffer)
{
    EXPECT_FALSE(LoadWith(0));
    EXPECT_STREQ(context.errorText, "Async context has no slots");
    context.slotCount = 1;
    EXPECT_FALSE(context.Load(path.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr,
                              0, u"t", 1));
    EXPECT_STREQ(context.errorText, "Async context needs a work buffer");
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
    ASSERT_TRUE(LoadWith(2));
    EXPECT_TRUE(handler.loads.empty()) << "no handler runs at load";
    // Slot k starts k slot sizes into the block, so the offsets of slot 1 are the slot sizes
    // themselves.
    EXPECT_EQ(context.slotArray[1].offsets[0], 112u) << "the largest DRAM resource (110 bytes) rounded to 16";
    EXPECT_EQ(context.slotArray[1].offsets[1], 8640u) << "the largest graphics resource (8600 bytes) rounded to 64";
}

TEST_F(AsyncContextTest, RequestStreamsTheResourceAndTheCallbackGetsItsData)
{
    ASSERT_TRUE(LoadWith(2));
    EXPECT_EQ(Query(2), nullptr) << "absent: a read starts";
    EXPECT_EQ(context.GetState(context.directory->resources[1]), ASYNC_STATE_ON_ITS_WAY);
    Settle();
    EXPECT_EQ(got, (std::vector<GOT>{{2, true}}));
    EXPECT_EQ(handler.loads, (std::vector<NAME_HASH>{2}));
    EXPECT_TRUE(Holds(2, RESOURCE_CLASS_DRAM, 70, 2));
    EXPECT_TRUE(Holds(2, RESOURCE_CLASS_VRAM, 8200, 102)) << "compressed stream decoded into the slot";
    EXPECT_EQ(Query(4, 0, RESOURCE_CLASS_VRAM), nullptr);
    Settle();
    EXPECT_EQ(Query(4, 0, RESOURCE_CLASS_VRAM), nullptr) << "4 has no graphics data";
    EXPECT_TRUE(Holds(4, RESOURCE_CLASS_DRAM, 90, 4)) << "a resource without data in a block still loads";
}

TEST_F(AsyncContextTest, TheLeastRecentlyUsedSlotIsEvictedAndLookupsKeepResourcesIn)
{
    ASSERT_TRUE(LoadWith(2));
    Query(1);
    Settle();
    Query(2);
    Settle();
    EXPECT_NE(Query(1), nullptr) << "a lookup makes 1 the most recently used";
    Query(3);
    Settle();
    EXPECT_EQ(handler.unloads, (std::vector<NAME_HASH>{2})) << "2 was used least recently";
    EXPECT_TRUE(Holds(1, RESOURCE_CLASS_DRAM, 60, 1));
    // Checking 1 before 3 leaves 1 as the older of the two, so the request for 5 evicts 1.
    // Swapping the two checks would make 3 the victim.
    EXPECT_TRUE(Holds(3, RESOURCE_CLASS_DRAM, 80, 3));
    Query(5);
    Settle();
    EXPECT_EQ(handler.unloads, (std::vector<NAME_HASH>{2, 1}));
    EXPECT_EQ(context.GetState(context.directory->resources[0]), ASYNC_STATE_ABSENT);
}

TEST_F(AsyncContextTest, ASecondLookupOfAResourceOnItsWayGetsNoCallback)
{
    ASSERT_TRUE(LoadWith(2));
    EXPECT_EQ(Query(6), nullptr);
    EXPECT_EQ(Query(6), nullptr);
    Settle();
    EXPECT_EQ(got, (std::vector<GOT>{{6, true}}));
}

TEST_F(AsyncContextTest, ASupersededRequestIsToldAtOnce)
{
    ASSERT_TRUE(LoadWith(1));
    Query(1);
    Query(2);
    // The only slot goes to 2, so 1's callback has already run with a null address inside the
    // second Query, before any update.
    EXPECT_EQ(got, (std::vector<GOT>{{1, false}}));
    Settle();
    EXPECT_EQ(got, (std::vector<GOT>{{1, false}, {2, true}}));
    EXPECT_TRUE(Holds(2, RESOURCE_CLASS_VRAM, 8200, 102));
}

TEST_F(AsyncContextTest, PrioritiesOrderTheReads)
{
    struct CASE {
        int32_t priorities[3];
        std::vector<int> started;  // slots in submission order after one service
    } cases[] = {{{3, 5, 1}, {1, 0, 2}}, {{1, 3, 5}, {2}}};
    // With priorities 3, 5, 1 one service submits all three reads, highest first: indexes 1, 0, 2.
    // With 1, 3, 5 it submits only index 2, and the others follow in later updates.
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.priorities[1]);
        ASSERT_TRUE(LoadWith(3));
        GATE_REQUEST gate;
        // The gate must enter the queue first. With the worker held, submitted reads stay
        // unfinished and can be told from slots that merely want a record.
        ASSERT_NE(AsyncThread_Submit(&worker, &gate), ASYNC_INVALID_ID);
        RESOURCE_RECORD* records[3];
        for (int i = 0; i < 3; ++i) {
            Query(NAME_HASH(i + 1), k.priorities[i]);
            records[i] = context.directory->resources[i];
        }
        context.Service();
        std::vector<std::pair<int64_t, int>> submitted;
        for (int i = 0; i < 3; ++i) {
            for (uint32_t s = 0; s < 3; ++s) {
                ASYNC_SLOT& slot = context.slotArray[s];
                // wanted is set for waiting slots too; an unfinished request marks those handed to
                // the worker. Matching by record keeps the result independent of which slot a
                // query got, and sorting by id recovers the submission order.
                if (slot.wanted == records[i] && !slot.request.finished) submitted.push_back({slot.request.id, i});
            }
        }
        std::sort(submitted.begin(), submitted.end());
        std::vector<int> order;
        for (auto& s : submitted) order.push_back(s.second);
        EXPECT_EQ(order, k.started);
        gate.gate = 1;
        Settle();
        EXPECT_EQ(got.size(), 3u);
        got.clear();
        // gate is a local object, so the worker must be done with it before the loop body ends.
        AsyncThread_WaitForRequest(&worker, &gate);
        context.Unload();
    }
}

TEST_F(AsyncContextTest, ADamagedDataFileGivesANullCallbackAndNoBinding)
{
    std::vector<uint8_t> junk(64, 0xEE);
    // Only the data file is replaced. The directory is intact, so the load succeeds and the
    // failure comes with the read.
    Archive_SaveFile(env.tmp / "streamed.dat", junk);
    ASSERT_TRUE(LoadWith(2));
    Query(3);
    Settle();
    EXPECT_EQ(got, (std::vector<GOT>{{3, false}}));
    EXPECT_TRUE(handler.loads.empty());
    EXPECT_EQ(context.GetState(context.directory->resources[2]), ASYNC_STATE_ABSENT);
}

// A request rewrites its record's offsets; a record lying on another record or on stream
// entries would change that one's block count, or the file offsets the worker reads.
TEST_F(AsyncContextTest, AnArchiveWithOverlappingRecordsIsRefused)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
    w.AddBlock(RESOURCE_CLASS_VRAM_HIGH, RESOURCE_CLASS_VRAM, 64);
    for (NAME_HASH n : {1u, 2u, 0xFFFFFF00u}) {
        uint32_t r = w.AddResource(n, TYPE_TEST);
        w.SetData(r, 0, Resource_Pattern(40, n));
        w.SetData(r, 1, Resource_Pattern(400, n));
    }
    std::vector<uint8_t> data;
    ARCHIVE_LAYOUT layout;
    const std::vector<uint8_t> good = w.WriteAsync(Resource_Widen(env.tmp / "o.dat"), &data, &layout);
    Archive_SaveFile(env.tmp / "o.dat", data);
    auto word = [](const std::vector<uint8_t>& f, uint32_t at) {
        uint32_t v;
        std::memcpy(&v, &f[at], 4);
        return v;
    };
    auto aim = [](std::vector<uint8_t>& f, uint32_t field, uint32_t target) {
        // A reference holds the distance from its own field plus one. Unsigned arithmetic wraps
        // for targets that lie earlier: field 200 and target 120 give -79, stored as 0xFFFFFFB1.
        const uint32_t v = target - field + 1;
        std::memcpy(&f[field], &v, 4);
    };
    // A record aimed at records[1] + 4 would find its block count 8 bytes in, at this very word.
    // As it is 0 in the file, that record would seem to have no blocks until a request rewrites
    // the word.
    ASSERT_EQ(word(good, layout.records[1] + 12), 0u) << "the second record's offset in block 0";
    struct CASE {
        const char* name;
        uint32_t field;   // reference re-aimed
        uint32_t target;  // at this directory offset
        const char* error;
    } cases[] = {
        // The last record would start on the second's type: the second's offsets, rewritten at
        // each request, are its block count and first offset.
        {"a record's offsets on another's count", layout.resourceTable + 8, layout.records[1] + 4,
         "Resource records overlap"},
        {"two entries naming one record", layout.resourceTable + 8, layout.records[1], "Resource records overlap"},
        {"stream entries on a record", layout.extraTable + 8, layout.records[0],
         "Stream entries overlap a directory table"},
    };
    for (const CASE& t : cases) {
        SCOPED_TRACE(t.name);
        std::vector<uint8_t> bad = good;
        aim(bad, t.field, t.target);
        path = env.Save("overlap.iff", bad);
        EXPECT_FALSE(LoadWith(2));
        EXPECT_STREQ(context.errorText, t.error);
        EXPECT_EQ(context.directory, nullptr);
        EXPECT_EQ(env.AllocatedBlocks(), baseline) << "nothing stays allocated";
    }
    // The same path and context are used again, which shows that the re-aimed references alone
    // caused the refusals and that a refused load leaves the context usable.
    path = env.Save("overlap.iff", good);
    ASSERT_TRUE(LoadWith(2)) << "the undamaged archive loads";
    Query(0xFFFFFF00u);
    Settle();
    EXPECT_EQ(got, (std::vector<GOT>{{0xFFFFFF00u, true}}));
    EXPECT_TRUE(Holds(0xFFFFFF00u, RESOURCE_CLASS_VRAM, 400, 0xFFFFFF00u));
}

TEST_F(AsyncContextTest, WithoutAWorkerReadsRunInline)
{
    // LoadWith would replace a null worker with the fixture's, so the fields are set by hand. A
    // single update is then enough, since no other thread has to be waited for.
    context.slotCount = 2;
    context.worker = nullptr;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &context, PACKAGE, path.c_str(), 0, nullptr, nullptr, work.data(),
                                     uint32_t(work.size()), u"t", 1));
    Query(5);
    Lib_Update();
    EXPECT_EQ(got, (std::vector<GOT>{{5, true}}));
    EXPECT_TRUE(Holds(5, RESOURCE_CLASS_VRAM, 8500, 105));
}

TEST_F(AsyncContextTest, UnloadUnloadsBoundAndEvictedResourcesAndFreesEverything)
{
    ASSERT_TRUE(LoadWith(2));
    Query(1);
    Query(2);
    Settle();
    // The slot of 1, the older resource, goes to 3. No update follows, so 3 is not bound and must
    // not appear among the unloads.
    Query(3);  // evicts 1 without a service in between
    EXPECT_TRUE(Resource_UnloadRootContext(&env.global, PACKAGE));
    std::vector<NAME_HASH> unloads = handler.unloads;
    std::sort(unloads.begin(), unloads.end());
    EXPECT_EQ(unloads, (std::vector<NAME_HASH>{1, 2}));
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
    Lib_Update();  // the update is gone with the context
}

// What the handler saw of each record's main data: the bytes from its offset it may read.
std::vector<uint32_t> g_extents;
void NoteExtent(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* at = nullptr;
    g_extents.push_back(Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &at));
}

TEST_F(AsyncContextTest, AHandlerFindsTheDataOfARecordInAnySlot)
{
    g_extents.clear();
    handler.onLoad = NoteExtent;
    ASSERT_TRUE(LoadWith(3));
    for (NAME_HASH n : {1u, 2u, 3u}) {
        Query(n);
        // Settling after each query makes the reads finish one by one, so the loads come in order
        // and fill three different slots.
        Settle();
    }
    handler.onLoad = nullptr;
    ASSERT_EQ(handler.loads, (std::vector<NAME_HASH>{1, 2, 3}));
    RESOURCE_RECORD* last = nullptr;
    for (uint32_t r = 0; r < 3; ++r) {
        RESOURCE_RECORD* record = context.directory->resources[r];
        // A slot is 112 bytes, 110 rounded up to 16, so the third starts at 224. That is past the
        // block's own size of 110, so the extent lookup accepts it only while the handler runs in
        // the scope of that slot, as the final check shows.
        if (Record_Offsets(record)[0] == 224u) last = record;
    }
    ASSERT_NE(last, nullptr) << "one read went to the third slot, two slots of 112 bytes in";
    EXPECT_EQ(g_extents, (std::vector<uint32_t>{110, 110, 110})) << "each record owns its whole slot, the third one's too";
    for (NAME_HASH n : {1u, 2u, 3u}) EXPECT_TRUE(Holds(n, RESOURCE_CLASS_DRAM, 50 + n * 10, n));
    uint8_t* at = nullptr;
    EXPECT_EQ(Resource_FindBlockExtent(context.directory, last, RESOURCE_CLASS_DRAM, &at), 0u)
        << "outside a slot scope an offset past the block's size stays refused";
}

TEST_F(AsyncContextTest, TheContextManagerLoadsAnAsyncContext)
{
    ZQCONTEXTMANAGER manager;
    ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), uint32_t(work.size())));
    ZQCONTEXTMANAGER_REQUEST record;
    context.slotCount = 3;
    context.worker = &worker;
    ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &record, &env.global, &context, PACKAGE, path.c_str(), nullptr,
                                            nullptr, nullptr, nullptr, nullptr, 0, 0, u"t", 1));
    // The load is queued, so the root lookup means something only once the manager is idle. The
    // local record must stay alive until then as well.
    ContextManager_WaitIdle(&manager);
    ASSERT_EQ(Resource_FindRootContext(&env.global, PACKAGE), &context);
    Query(6, 2);
    Settle();
    EXPECT_TRUE(Holds(6, RESOURCE_CLASS_VRAM, 8600, 106));
    ContextManager_Shutdown(&manager);
}

// A callback that unloads the context it was called from.
struct UNLOADING_CALLBACK {
    ZQASYNCCONTEXT* context;
    std::vector<GOT> got;
};

void CollectAndUnload(void* address, ZQRESOURCECONTEXT*, NAME_HASH, RESOURCE_RECORD* record, uintptr_t user)
{
    UNLOADING_CALLBACK* u = reinterpret_cast<UNLOADING_CALLBACK*>(user);
    // The name is read before Unload, because the record lives in the directory that Unload
    // releases.
    u->got.push_back(GOT{record->name, address != nullptr});
    u->context->Unload();
}

TEST_F(AsyncContextTest, ACallbackMayUnloadItsContext)
{
    for (bool superseded : {false, true}) {
        SCOPED_TRACE(superseded ? "superseded request" : "finished reads");
        ASSERT_TRUE(LoadWith(2));
        handler.loads.clear();
        handler.unloads.clear();
        UNLOADING_CALLBACK u{&context, {}};
        GATE_REQUEST gate;
        ASSERT_NE(AsyncThread_Submit(&worker, &gate), ASYNC_INVALID_ID);
        RESOURCE_RECORD* r1 = context.directory->resources[0];
        RESOURCE_RECORD* r2 = context.directory->resources[1];
        // Higher priority first in slot order, so one pass starts both reads.
        context.Request(r1, 5, RESOURCE_CLASS_DRAM, &CollectAndUnload, uintptr_t(&u));
        context.Request(r2, 1, RESOURCE_CLASS_DRAM, &CollectAndUnload, uintptr_t(&u));
        if (superseded) {
            // The third request reuses the first slot and supersedes its callback.
            context.Request(context.directory->resources[2], 0, RESOURCE_CLASS_DRAM, nullptr, 0);
        } else {
            context.Service();  // both reads queue behind the gate
            ASSERT_EQ(context.slotArray[0].request.idle.load() + context.slotArray[1].request.idle.load(), 0);
            gate.gate = 1;
            // Both reads are done before their completion is seen, so one service pass finds both.
            while (worker.current != nullptr || worker.pending.next != &worker.pending)
                Thread_Sleep(1000);
            // The first callback unloads the context while the second finished read is still due
            // in the same pass; that one must be dropped without a callback.
            for (int i = 0; i < 5000 && u.got.empty(); ++i) Lib_Update();
            // A further update must find nothing left to do for the unloaded context.
            Lib_Update();
        }
        // In the superseded case the gate is still closed up to here. The wait then keeps the
        // worker from using the local gate after the loop body ends.
        gate.gate = 1;
        AsyncThread_WaitForRequest(&worker, &gate);
        EXPECT_EQ(u.got.size(), 1u) << "nothing runs on the unloaded context";
        EXPECT_EQ(context.directory, nullptr);
        // The counts are compared with each other and not with a fixed number, because the
        // superseded case completes no read and so loads nothing.
        EXPECT_EQ(handler.loads.size(), handler.unloads.size());
        EXPECT_EQ(env.AllocatedBlocks(), baseline);
    }
}

}  // namespace
