// The creation queue and its heap: the order equal keys come out in, the bounds of the heap and
// the queue, and the loads a flush hands to the loading manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/code/shell/loading.h"
#include "host/os/files.h"
#include "basketball/code/createqueue.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "zqresource/asynccontext.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// The heaps below hold indices into this table rather than keys, so a test must fill it before its
// first push and push only values 0 to 7.
int32_t g_keys[8];
// A negative result puts a before b. Plain subtraction is enough because the keys here lie between
// -40 and 1000, so the difference cannot overflow.
int32_t ByKey(uint32_t a, uint32_t b) { return g_keys[a] - g_keys[b]; }

std::vector<uint32_t> Drain(PRIORITY_HEAP* heap)
{
    // Emptiness has to be tested before each pop, since a pop from an empty heap returns 0, which
    // is also a valid value.
    std::vector<uint32_t> out;
    while (!Heap_IsEmpty(heap)) out.push_back(Heap_Pop(heap));
    return out;
}

TEST(PriorityHeapTest, EqualKeysComeOutFirstThenLastBackToSecond)
{
    for (int32_t& k : g_keys) k = 0;
    uint32_t values[8];
    PRIORITY_HEAP heap;
    Heap_Init(&heap, values, 8, ByKey);
    EXPECT_EQ(Heap_IsEmpty(&heap), 1);
    for (uint32_t v = 0; v < 5; ++v) ASSERT_EQ(Heap_Push(&heap, v), 1);
    EXPECT_EQ(Heap_Top(&heap), 0u);
    // The order fits a heap that moves its last value to the root on a pop and leaves equal keys
    // where they are: once 0 is out, 4 takes the root, then 3, 2 and 1.
    EXPECT_EQ(Drain(&heap), (std::vector<uint32_t>{0, 4, 3, 2, 1}));
}

TEST(PriorityHeapTest, SmallerKeysComeOutFirstAndTheBoundsHold)
{
    const int32_t keys[8] = {50, -3, 7, 7, 1000, 0, -40, 12};
    for (int32_t i = 0; i < 8; ++i) g_keys[i] = keys[i];
    // The heap works in this caller-supplied array, so the array must outlive it; the 8 passed to
    // Heap_Init is the bound tested below.
    uint32_t values[8];
    PRIORITY_HEAP heap;
    Heap_Init(&heap, values, 8, ByKey);
    for (uint32_t v = 0; v < 8; ++v) ASSERT_EQ(Heap_Push(&heap, v), 1);
    EXPECT_EQ(Heap_Push(&heap, 0), 0) << "a full heap refuses";
    EXPECT_EQ(Heap_GetCount(&heap), 8);
    std::vector<int32_t> popped;
    // Keys are compared instead of values, so the order of values 2 and 3, which share key 7, is
    // left open here.
    for (uint32_t v : Drain(&heap)) popped.push_back(g_keys[v]);
    EXPECT_EQ(popped, (std::vector<int32_t>{-40, -3, 0, 7, 7, 12, 50, 1000}));

    // One value in, one out: the heap is empty again; popping more gives nothing.
    ASSERT_EQ(Heap_Push(&heap, 5), 1);
    EXPECT_EQ(Heap_Pop(&heap), 5u);
    EXPECT_EQ(heap.last, -1);
    // The 0 returned here cannot be told from a stored value 0; only Heap_IsEmpty, or last at -1,
    // shows that nothing was there.
    EXPECT_EQ(Heap_Pop(&heap), 0u);
    EXPECT_EQ(Heap_Top(&heap), 0u);
}

class CreateQueueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartModelModule();  // the marker archives are scenes
        // The old folder must be saved before the switch to the temporary one, because TearDown
        // goes back to it. With tmp current, the tests can queue files by bare name.
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
        CreateQueue_Reset();
        // The list is static and would otherwise carry results over from the previous test.
        done.clear();
    }
    void TearDown() override
    {
        // The queue is cleared first so nothing more can be issued, then the loads already running
        // finish, and only then do the folder and the shell underneath them go.
        CreateQueue_Reset();
        Loading_WaitIdle(Loading_GetManager());
        Os_SetCurrentFolder(previousFolder);
        ShellTest::TearDown();
    }
    void Write(const std::string& name) { ASSERT_TRUE(Archive_SaveFile(tmp / name, GameFolder_MarkerArchive(name))); }
    // Records the caller's tag with its sign showing the outcome: tag 3 gives 3 on success and -3
    // on failure. A null tag gives 0 either way, so tests that check success pass a nonzero one.
    static int32_t Done(int32_t success, void* data)
    {
        done.push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(data)) * (success ? 1 : -1));
        return 0;
    }
    // The contexts belong to the test's body: their loads go before they do.
    void UnloadAll()
    {
        // Loads must have finished before their contexts are unloaded by name. A test calls this
        // at its end, while its contexts still exist.
        Loading_WaitIdle(Loading_GetManager());
        for (NAME_HASH id : ids) Loading_UnloadByName(Loading_GetManager(), nullptr, id, nullptr);
    }
    static int32_t IsLoaded(NAME_HASH id) { return Resource_FindRootContext(Resource_GetGlobal(), id) != nullptr ? 1 : 0; }

    static std::vector<int32_t> done;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
    std::vector<NAME_HASH> ids;
};
std::vector<int32_t> CreateQueueTest::done;

TEST_F(CreateQueueTest, AFlushIssuesEveryQueuedLoadInHeapOrder)
{
    const char16_t* files[4] = {u"qa.iff", u"qb.iff", u"qc.iff", u"qd.iff"};
    auto contexts = std::make_unique<ZQSTATICCONTEXT[]>(4);
    for (int32_t i = 0; i < 4; ++i) {
        Write(std::string("q") + char('a' + i) + ".iff");
        ids.push_back(Hash_Narrow((std::string("queued") + char('0' + i)).c_str()));
        // Tags run from 1 to 4, so the order of the calls in done is the order of queueing, and no
        // tag is 0.
        ASSERT_EQ(CreateQueue_AddStatic(files[i], &contexts[i], ids[i], nullptr, Done,
                                        reinterpret_cast<void*>(intptr_t{i + 1})),
                  1);
    }
    EXPECT_EQ(CreateQueue_GetCount(), 4);
    // Waiting without a flush gives a wrongly issued load time to finish and show up in done.
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(done.empty()) << "queued loads wait for the flush";
    CreateQueue_Flush();
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    Loading_WaitIdle(Loading_GetManager());
    // The game folder's files all carry sort key 0: first queued, then last back to second.
    EXPECT_EQ(done, (std::vector<int32_t>{1, 4, 3, 2}));
    for (NAME_HASH id : ids) EXPECT_EQ(IsLoaded(id), 1);

    // A second flush with nothing queued issues nothing.
    done.clear();
    CreateQueue_Flush();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    UnloadAll();
}

TEST_F(CreateQueueTest, MissingFilesAndA257thEntryAreRefused)
{
    ZQSTATICCONTEXT context;
    EXPECT_EQ(CreateQueue_AddStatic(u"absent.iff", &context, 1, nullptr, Done, nullptr), 0);
    EXPECT_EQ(CreateQueue_AddStatic(nullptr, &context, 1, nullptr, Done, nullptr), 0);
    EXPECT_EQ(CreateQueue_GetCount(), 0);

    // The same file, context and id are queued repeatedly: duplicates are accepted, and only the
    // capacity stops them. None is ever loaded, as the reset comes before the flush.
    Write("many.iff");
    for (int32_t i = 0; i < CREATEQUEUE_CAPACITY; ++i)
        ASSERT_EQ(CreateQueue_AddStatic(u"many.iff", &context, 1, nullptr, Done, nullptr), 1) << i;
    EXPECT_EQ(CreateQueue_AddStatic(u"many.iff", &context, 1, nullptr, Done, nullptr), 0) << "the 257th";
    EXPECT_EQ(CreateQueue_GetCount(), CREATEQUEUE_CAPACITY);
    // A reset forgets them all without issuing any.
    CreateQueue_Reset();
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    CreateQueue_Flush();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(done.empty());
}

TEST_F(CreateQueueTest, AnAsynchronousEntryLoadsIntoAnAsyncContext)
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(Hash_Narrow("part"), Hash_Narrow("test")), 0, std::vector<uint8_t>(64, 7));
    std::vector<uint8_t> data;
    // The writer returns the directory and puts the resource bytes in data. The directory is given
    // the name parts.dat, so both files are saved, but only parts.iff is queued.
    const std::vector<uint8_t> directory = w.WriteAsync(u"parts.dat", &data);
    ASSERT_TRUE(Archive_SaveFile(tmp / "parts.dat", data));
    ASSERT_TRUE(Archive_SaveFile(tmp / "parts.iff", directory));
    auto owned = std::make_unique<ZQASYNCCONTEXT>();
    ZQASYNCCONTEXT* context = owned.get();
    ids.push_back(Hash_Narrow("PCPARTS"));
    // Had this call queued anything, its null tag would add a 0 to done, and the check for exactly
    // {9} would fail.
    EXPECT_EQ(CreateQueue_AddAsync(u"parts.iff", context, ids[0], 0, Done, nullptr), 0) << "no entries";
    ASSERT_EQ(CreateQueue_AddAsync(u"parts.iff", context, ids[0], 2, Done, reinterpret_cast<void*>(intptr_t{9})), 1);
    CreateQueue_Flush();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(done, (std::vector<int32_t>{9}));
    EXPECT_EQ(IsLoaded(ids[0]), 1);
    UnloadAll();
}

}  // namespace
