// The context manager over the async worker: queued loads, completion in the engine update,
// cancels and unloads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/resource_fixture.h"
#include "zqresource/contextmanager.h"

namespace {

// Drives a manager that loads archives on a worker thread, using a handler whose gate can hold
// that thread in the middle of a load. The fixture registers the handler, starts a private worker
// and sets a manager over it. Tests write small archives, queue loads, cancels and unloads, and
// compare the events that one callback appends to a shared vector. A load executes on the worker,
// but its result reaches the tree and the vector only when the test thread waits or calls into the
// manager. Tests that need a load in flight close the gate, act, and then open it again.
constexpr NAME_HASH TYPE_TEST = Hash_NarrowConst("TEST");

// One call of the callback. In these tests result 0 is success, 1 a failed load and 2 a cancelled
// one; phase 0 reports a load and phase 2 an unload. So {2, 0, &b, 2} says that the load of b into
// package 2 was cancelled.
struct EVENT {
    int32_t result;
    int32_t phase;
    ZQRESOURCECONTEXT* context;
    NAME_HASH package;
    bool operator==(const EVENT& o) const
    {
        return result == o.result && phase == o.phase && context == o.context && package == o.package;
    }
};

// The first user value carries the address of the event vector, so the vector must outlive each
// request that was given it. The push takes no lock: the callback must not run while a test reads
// the vector.
void Record(int32_t result, int32_t phase, ZQRESOURCE_GLOBAL*, ZQRESOURCECONTEXT*, ZQRESOURCECONTEXT* context,
            NAME_HASH package, const char16_t*, uintptr_t user1, uintptr_t)
{
    reinterpret_cast<std::vector<EVENT>*>(user1)->push_back(EVENT{result, phase, context, package});
}

// Polls with a sleep between tries and gives up after 5000, so a condition that never holds fails
// a test instead of hanging it. The last call catches a condition that came true during the final
// sleep.
template <typename F>
bool Eventually(F condition)
{
    for (int i = 0; i < 5000; ++i) {
        if (condition()) return true;
        Thread_Sleep(1000);
    }
    return condition();
}

// A handler whose Load can be held on the worker, and that notes the thread it ran on.
class GATED_HANDLER : public ZQRESOURCEHANDLER {
public:
    // The type must equal the one Archive gives its records, since handlers are found by resource
    // type.
    GATED_HANDLER() : ZQRESOURCEHANDLER(TYPE_TEST) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        // Set before the gate is waited on, so a test that sees it knows the load is running and,
        // with the gate closed, held here.
        entered = 1;
        // A plain field written after entered is set, so seeing entered is not enough to read it;
        // wait for the manager first.
        loadThread = std::this_thread::get_id();
        // The result is ignored: a gate that is never opened delays the load until the polling
        // runs out, and then the load goes on.
        Eventually([this] { return gate.load() != 0; });
        // Looked up during the load because the VRAM block is staged: once the load has completed,
        // a query for it gives null.
        sawVram = sawVram || Resource_FindBlock(directory, record, RESOURCE_CLASS_VRAM) != nullptr;
        return 1;
    }
    int32_t Unload(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override
    {
        unloads++;
        return 1;
    }
    // Starts open, so a test that never touches it loads straight through.
    std::atomic<int> gate{1};
    std::atomic<int> entered{0};
    std::thread::id loadThread;
    bool sawVram = false;
    int unloads = 0;
};

struct ContextManagerTest : ::testing::Test {
    RESOURCE_TEST_ENV env;
    GATED_HANDLER handler;
    ZQASYNCTHREAD worker;
    std::vector<uint8_t> work = std::vector<uint8_t>(RESOURCE_WORK_BUFFER_MIN);
    ZQCONTEXTMANAGER manager;
    std::vector<EVENT> events;

    void SetUp() override
    {
        Resource_RegisterHandler(&env.global, &handler);
        ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
        ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), RESOURCE_WORK_BUFFER_MIN));
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT may have left the gate closed with the worker
        // inside Load; opening it first lets that load end. The manager is then shut down before
        // the worker it runs on.
        handler.gate = 1;
        ContextManager_Shutdown(&manager);
        AsyncThread_Stop(&worker);
    }
    // Builds an archive with one record that has data in three blocks. The indices given to
    // SetData follow the order of the AddBlock calls: 0 is the text, 1 the staged VRAM data, 2 the
    // compressed SRAM data.
    std::u16string Archive(const char* file, NAME_HASH name, const char* text)
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 64);
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_SRAM, 16, 10);
        uint32_t r = w.AddResource(name, TYPE_TEST);
        // The terminator is stored too, because tests read the text back as a C string: "hello"
        // takes 6 bytes.
        w.SetData(r, 0, text, uint32_t(std::strlen(text) + 1));
        w.SetData(r, 1, Resource_Pattern(5000, 3));
        w.SetData(r, 2, Resource_Pattern(40000, 4));
        return env.Save(file, w.WriteStatic());
    }
    // A nonzero return means only that the load was queued; whether it worked arrives later
    // through Record. The record and the context must stay alive until the request is idle.
    int32_t Load(ZQCONTEXTMANAGER_REQUEST* record, ZQRESOURCECONTEXT* context, NAME_HASH package,
                 const std::u16string& path)
    {
        return ContextManager_LoadIntoRoot(&manager, record, &env.global, context, package, path.c_str(), nullptr,
                                           nullptr, nullptr, nullptr, &Record, uintptr_t(&events), 0, u"test", 1);
    }
    void* Query(NAME_HASH name, NAME_HASH blockClass = RESOURCE_CLASS_DRAM)
    {
        return Resource_Query(&env.global, 0, RESOURCE_KEY{blockClass, 0, name, TYPE_TEST, nullptr, 0});
    }
};

TEST_F(ContextManagerTest, LoadRunsOnTheWorkerAndJoinsTheTreeInTheEngineUpdate)
{
    std::u16string path = Archive("a.iff", 42, "hello");
    ZQCONTEXTMANAGER_REQUEST record;
    ZQSTATICCONTEXT context;
    const uint32_t baseline = env.AllocatedBlocks();
    ASSERT_TRUE(Load(&record, &context, 0xAA, path));
    // Holds even if the worker has already finished, because this thread has not yet run the
    // update that joins the context to the tree.
    EXPECT_EQ(Query(42), nullptr) << "not visible before it completes";
    ContextManager_WaitIdle(&manager);
    EXPECT_NE(handler.loadThread, std::this_thread::get_id()) << "handlers run on the worker";
    EXPECT_TRUE(handler.sawVram);
    EXPECT_EQ(events, (std::vector<EVENT>{{0, 0, &context, 0xAA}}));
    EXPECT_STREQ(static_cast<char*>(Query(42)), "hello");
    EXPECT_EQ(Query(42, RESOURCE_CLASS_VRAM), nullptr) << "the staged block is gone";
    void* sram = Query(42, RESOURCE_CLASS_SRAM);
    ASSERT_NE(sram, nullptr);
    EXPECT_EQ(std::memcmp(sram, Resource_Pattern(40000, 4).data(), 40000), 0) << "compressed block decoded";
    EXPECT_EQ(Resource_FindRootContext(&env.global, 0xAA), &context);
    EXPECT_TRUE(ContextManager_IsIdle(&record));

    events.clear();
    // An unload of a finished context is done within the call: the event and the freed memory are
    // checked next with no wait between.
    EXPECT_EQ(ContextManager_UnloadByName(&manager, &env.global, 0xAA, &Record, uintptr_t(&events), 0), 1);
    EXPECT_EQ(events, (std::vector<EVENT>{{0, 2, &context, 0xAA}}));
    EXPECT_EQ(Query(42), nullptr);
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
    // The package is no longer in the tree, which this call answers with 3 instead of 1.
    EXPECT_EQ(ContextManager_UnloadByName(&manager, &env.global, 0xAA, nullptr, 0, 0), 3);
}

TEST_F(ContextManagerTest, LoadingTheSameContextTwiceIsRefusedWhileTheFirstIsActive)
{
    std::u16string path = Archive("a.iff", 1, "x");
    handler.gate = 0;
    ZQCONTEXTMANAGER_REQUEST first, second;
    ZQSTATICCONTEXT context;
    ASSERT_TRUE(Load(&first, &context, 1, path));
    EXPECT_FALSE(Load(&second, &context, 1, path));
    EXPECT_FALSE(Load(&first, &context, 1, path)) << "an active record is not reused";
    // A refused load leaves its record idle, so the same record can be offered again below.
    EXPECT_TRUE(ContextManager_IsIdle(&second));
    handler.gate = 1;
    ContextManager_WaitIdle(&manager);
    EXPECT_FALSE(Load(&second, &context, 1, path)) << "the context is in the tree now";
}

TEST_F(ContextManagerTest, CancelWhileExecutingReportsTheLoadThenUnloads)
{
    std::u16string path = Archive("a.iff", 1, "x");
    handler.gate = 0;
    ZQCONTEXTMANAGER_REQUEST record;
    ZQSTATICCONTEXT context;
    const uint32_t baseline = env.AllocatedBlocks();
    ASSERT_TRUE(Load(&record, &context, 7, path));
    ASSERT_TRUE(Eventually([&] { return handler.entered.load() != 0; }));
    EXPECT_EQ(ContextManager_Cancel(&manager, &record, &Record, uintptr_t(&events), 0), 0) << "already running";
    EXPECT_EQ(ContextManager_Cancel(&manager, &record, &Record, uintptr_t(&events), 0), 0) << "already cancelled";
    // The context is still being loaded, so the unload is put off and answers 2. With no callback
    // given, it adds no event.
    EXPECT_EQ(ContextManager_Unload(&manager, &context, nullptr, 0, 0), 2);
    handler.gate = 1;
    ContextManager_WaitIdle(&manager);
    // The load is reported as done first, and the pending cancel then unloads it. The second
    // cancel and the unload request add nothing, so there is one unload event.
    EXPECT_EQ(events, (std::vector<EVENT>{{0, 0, &context, 7}, {0, 2, &context, 7}}));
    EXPECT_FALSE(Context_IsLinked(&context));
    EXPECT_EQ(context.directory, nullptr);
    EXPECT_EQ(handler.unloads, 1);
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
}

TEST_F(ContextManagerTest, CancelBeforeItRunsReportsCancelledTwice)
{
    std::u16string path = Archive("a.iff", 1, "x");
    handler.gate = 0;
    ZQCONTEXTMANAGER_REQUEST running, queued;
    ZQSTATICCONTEXT a, b;
    ASSERT_TRUE(Load(&running, &a, 1, path));
    ASSERT_TRUE(Eventually([&] { return handler.entered.load() != 0; }));
    // The worker takes requests in order, so this one cannot start while the first is held at the
    // gate.
    ASSERT_TRUE(Load(&queued, &b, 2, path));
    EXPECT_EQ(ContextManager_Cancel(&manager, &queued, &Record, uintptr_t(&events), 0), 1);
    // Both events arrive inside the cancel call: phase 0 ends the load, phase 2 answers the
    // cancel.
    EXPECT_EQ(events, (std::vector<EVENT>{{2, 0, &b, 2}, {2, 2, &b, 2}}));
    EXPECT_TRUE(ContextManager_IsIdle(&queued));
    handler.gate = 1;
    ContextManager_WaitIdle(&manager);
    EXPECT_EQ(Resource_FindRootContext(&env.global, 2), nullptr);
    EXPECT_EQ(Resource_FindRootContext(&env.global, 1), &a);
}

// The program's quit ends the worker after the load it runs; what is still queued behind it
// would never run, so a wait for the manager cancels it instead of waiting for ever.
TEST_F(ContextManagerTest, AWaitAfterTheQuitCancelsWhatTheEndedWorkerLeftQueued)
{
    std::u16string path = Archive("a.iff", 1, "x");
    handler.gate = 0;
    ZQCONTEXTMANAGER_REQUEST running, queued, stopped;
    ZQSTATICCONTEXT a, b, c;
    ASSERT_TRUE(Load(&running, &a, 1, path));
    ASSERT_TRUE(Eventually([&] { return handler.entered.load() != 0; }));
    ASSERT_TRUE(Load(&queued, &b, 2, path));
    EXPECT_EQ(ContextManager_CancelStranded(&manager), 0) << "the worker still runs its queue";
    // Raised before the gate opens, so that the worker meets the quit right after the running
    // load. In the other order it could take the queued load first.
    Lib_GetBootData()->quitFlag = 1;
    handler.gate = 1;
    ASSERT_TRUE(Eventually([&] { return AsyncThread_HasEnded(&worker) != 0; }));
    ContextManager_WaitIdle(&manager);
    // The flag belongs to the whole program; left set, it would end the workers of later tests as
    // well.
    Lib_GetBootData()->quitFlag = 0;
    // No cancel callback was given for b here, so it gets the phase 0 event alone, unlike an
    // explicit cancel.
    EXPECT_EQ(events, (std::vector<EVENT>{{0, 0, &a, 1}, {2, 0, &b, 2}}))
        << "the running load completes, the queued one is reported cancelled";
    EXPECT_EQ(Resource_FindRootContext(&env.global, 1), &a);
    EXPECT_FALSE(Context_IsLinked(&b));
    EXPECT_TRUE(ContextManager_IsIdle(&queued));
    // A worker stopped outright drops its queue too: the record is let go, not waited for.
    events.clear();
    ZQASYNCTHREAD other;
    ASSERT_TRUE(AsyncThread_Start(&other, OS_PRIORITY_NORMAL, 0x40000));
    ZQCONTEXTMANAGER second;
    // Shares the fixture's work buffer, which is possible because the first manager is idle and
    // this one's only load never executes.
    ASSERT_TRUE(ContextManager_Init(&second, &other, work.data(), RESOURCE_WORK_BUFFER_MIN));
    Lib_GetBootData()->quitFlag = 1;
    ASSERT_TRUE(Eventually([&] { return AsyncThread_HasEnded(&other) != 0; }));
    // A worker whose thread has ended still accepts requests, so the load is queued although
    // nothing will run it.
    ASSERT_TRUE(ContextManager_LoadIntoRoot(&second, &stopped, &env.global, &c, 3, path.c_str(), nullptr, nullptr,
                                            nullptr, nullptr, &Record, uintptr_t(&events), 0, u"test", 1));
    AsyncThread_Stop(&other);
    Lib_GetBootData()->quitFlag = 0;
    ContextManager_WaitIdle(&second);
    EXPECT_EQ(events, (std::vector<EVENT>{{2, 0, &c, 3}}));
    EXPECT_TRUE(ContextManager_IsIdle(&stopped));
    ContextManager_Shutdown(&second);
    if (AsyncThread_Get()->started) AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);  // it saw the quit too
}

TEST_F(ContextManagerTest, FailedLoadIsReportedAndLeavesNothingBehind)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    // The fixture registers a handler for TYPE_TEST only, so this record's type has none.
    w.SetData(w.AddResource(1, Hash_NarrowConst("NOHANDLER")), 0, "x", 2);
    std::u16string path = env.Save("n.iff", w.WriteStatic());
    std::vector<uint8_t> bad = w.WriteStatic();
    // Clearing the first byte spoils the magic, so this copy fails at the header while the intact
    // one gets as far as the handler lookup.
    bad[0] = 0;
    std::u16string badPath = env.Save("bad.iff", bad);
    const uint32_t baseline = env.AllocatedBlocks();
    ZQCONTEXTMANAGER_REQUEST r1, r2;
    ZQSTATICCONTEXT c1, c2;
    // Both loads are accepted, since the archive is not examined until the worker executes the
    // request.
    ASSERT_TRUE(Load(&r1, &c1, 1, path));
    ASSERT_TRUE(Load(&r2, &c2, 2, badPath));
    ContextManager_WaitIdle(&manager);
    EXPECT_EQ(events, (std::vector<EVENT>{{1, 0, &c1, 1}, {1, 0, &c2, 2}}));
    EXPECT_STREQ(c1.errorText, "No handler for a resource type");
    EXPECT_STREQ(c2.errorText, "Archive has the wrong magic");
    EXPECT_FALSE(Context_IsLinked(&c1));
    EXPECT_EQ(c1.directory, nullptr);
    EXPECT_EQ(env.AllocatedBlocks(), baseline);
}

TEST_F(ContextManagerTest, ChildLoadsJoinTheirParentAndUnloadingTheParentCancelsThem)
{
    std::u16string pp = Archive("p.iff", 1, "parent"), pc = Archive("c.iff", 1, "child");
    ZQCONTEXTMANAGER_REQUEST rp, rc, rq;
    ZQSTATICCONTEXT parent, child, late;
    ASSERT_TRUE(Load(&rp, &parent, 1, pp));
    ContextManager_WaitIdle(&manager);
    ASSERT_TRUE(ContextManager_LoadChild(&manager, &rc, &parent, &child, 2, pc.c_str(), nullptr, nullptr, nullptr,
                                         nullptr, &Record, uintptr_t(&events), 0, u"t", 1));
    ContextManager_WaitIdle(&manager);
    // Parent and child both hold a record 1 of the same type, and the query finds the child's.
    EXPECT_STREQ(static_cast<char*>(Query(1)), "child");
    handler.gate = 0;
    ZQSTATICCONTEXT blocker;
    ZQCONTEXTMANAGER_REQUEST rb;
    ASSERT_TRUE(Load(&rb, &blocker, 9, pp));
    ASSERT_TRUE(Eventually([&] { return handler.entered.load() != 0; }));
    ASSERT_TRUE(ContextManager_LoadChild(&manager, &rq, &parent, &late, 3, pc.c_str(), nullptr, nullptr, nullptr,
                                         nullptr, &Record, uintptr_t(&events), 0, u"t", 1));
    // Drops the event of the child's finished load, so the next comparison covers the unload
    // alone.
    events.clear();
    EXPECT_EQ(ContextManager_Unload(&manager, &parent, &Record, uintptr_t(&events), 0), 1);
    // The queued child load is cancelled before its parent goes. The child already loaded is
    // unloaded with the parent but gets no event of its own. The gate is still closed, so the
    // unrelated blocker does not hold the unload up.
    EXPECT_EQ(events, (std::vector<EVENT>{{2, 0, &late, 3}, {0, 2, &parent, 1}}));
    EXPECT_EQ(child.directory, nullptr) << "children go with their parent";
    handler.gate = 1;
    ContextManager_WaitIdle(&manager);
}

TEST_F(ContextManagerTest, UnloadingAParentWaitsForAChildLoadThatIsRunning)
{
    std::u16string pp = Archive("p.iff", 1, "parent"), pc = Archive("c.iff", 1, "child");
    ZQCONTEXTMANAGER_REQUEST rp, rc;
    ZQSTATICCONTEXT parent, child;
    ASSERT_TRUE(Load(&rp, &parent, 1, pp));
    ContextManager_WaitIdle(&manager);
    // Counted with the parent loaded, so the final count must fall below it rather than return to
    // it.
    const uint32_t baseline = env.AllocatedBlocks();
    handler.gate = 0;
    // Still 1 from the parent's load; without this the wait below would pass before the child's
    // load had begun.
    handler.entered = 0;
    ASSERT_TRUE(ContextManager_LoadChild(&manager, &rc, &parent, &child, 2, pc.c_str(), nullptr, nullptr, nullptr,
                                         nullptr, &Record, uintptr_t(&events), 0, u"t", 1));
    ASSERT_TRUE(Eventually([&] { return handler.entered.load() != 0; }));
    // The unload blocks this thread until the child's load ends, so another thread has to open the
    // gate.
    std::thread opener([this] {
        Thread_Sleep(30000);
        handler.gate = 1;
    });
    events.clear();
    EXPECT_EQ(ContextManager_Unload(&manager, &parent, &Record, uintptr_t(&events), 0), 1);
    opener.join();
    // The child's load was already running, so it finishes and reports success instead of a
    // cancel.
    EXPECT_EQ(events, (std::vector<EVENT>{{0, 0, &child, 2}, {0, 2, &parent, 1}})) << "the child first, then the parent";
    EXPECT_TRUE(ContextManager_IsIdle(&rc));
    EXPECT_FALSE(Context_IsLinked(&child));
    EXPECT_EQ(child.directory, nullptr);
    EXPECT_EQ(parent.directory, nullptr);
    EXPECT_LT(env.AllocatedBlocks(), baseline) << "the parent's memory is gone, the child's too";
}

TEST_F(ContextManagerTest, LongPathsAreCutTo255Characters)
{
    std::u16string path(300, u'p');
    ZQCONTEXTMANAGER_REQUEST record;
    ZQSTATICCONTEXT context;
    handler.gate = 0;
    ASSERT_TRUE(Load(&record, &context, 1, path));
    // The path is copied into the record when the load is queued: of 300 characters the first 255
    // are kept.
    EXPECT_EQ(std::u16string(record.path), std::u16string(255, u'p'));
    handler.gate = 1;
    ContextManager_WaitIdle(&manager);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].result, 1) << "no such file";
}

TEST_F(ContextManagerTest, RefusedWhenNotInitialised)
{
    ZQCONTEXTMANAGER other;
    ZQCONTEXTMANAGER_REQUEST record;
    ZQSTATICCONTEXT context;
    std::u16string path = Archive("a.iff", 1, "x");
    // A manager that was never initialised refuses the load and leaves the record idle, and its
    // unload answers 0.
    EXPECT_FALSE(ContextManager_LoadIntoRoot(&other, &record, &env.global, &context, 1, path.c_str(), nullptr, nullptr,
                                             nullptr, nullptr, nullptr, 0, 0, u"t", 1));
    EXPECT_EQ(ContextManager_Unload(&other, &context, nullptr, 0, 0), 0);
    EXPECT_EQ(ContextManager_Init(&manager, &worker, nullptr, 0), 0) << "already initialised";
    EXPECT_TRUE(ContextManager_IsIdle(&record));
}

}  // namespace
