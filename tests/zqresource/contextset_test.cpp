// Context sets: regions reserved once, members swapped into the same memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "tests/support/resource_fixture.h"
#include "zqresource/contextmanager.h"
#include "zqresource/zqcontextset.h"

namespace {

// Each test loads a context set, an archive that reserves one region per block class plus a small
// arena, and then loads member archives into that memory. SetUp builds two members of different
// sizes and a set archive fitted to both. The first four tests call the loader directly and check
// addresses, region sizes and refusals. The later ones send the same loads through a
// ZQCONTEXTMANAGER and its worker thread, with a handler that can be held to fix the order of
// events. One set holds one member at a time, so a new member load has to displace the one before
// it.
constexpr NAME_HASH TYPE_TEST = Hash_NarrowConst("TEST");
constexpr NAME_HASH MEMBER_A = Hash_NarrowConst("member_a");
constexpr NAME_HASH MEMBER_B = Hash_NarrowConst("member_b");

struct ContextSetTest : ::testing::Test {
    RESOURCE_TEST_ENV env;
    RECORDING_HANDLER handler{TYPE_TEST};
    ARCHIVE_WRITER a, b;
    std::u16string setPath;
    std::vector<uint8_t> work = std::vector<uint8_t>(RESOURCE_WORK_BUFFER_MIN);

    void SetUp() override
    {
        Resource_RegisterHandler(&env.global, &handler);
        // One block per allocation class in each member; B's are larger.
        int k = 0;
        // Member a (k = 0) gets resources 100 and 101 with 200 and 6000 bytes each. Member b (k =
        // 1) gets 100, 101 and 102 with 500 and 15000 bytes. Resource 102 therefore tells the
        // members apart, and its SRAM data carries seed 2 + 20 * 1 = 22, the number the tests
        // compare against.
        for (ARCHIVE_WRITER* w : {&a, &b}) {
            w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
            w->AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 32, 9);
            for (int j = 0; j < 2 + k; ++j) {
                uint32_t r = w->AddResource(100 + j, TYPE_TEST);
                w->SetData(r, 0, Resource_Pattern(200 + 300 * k, j + 10 * k));
                w->SetData(r, 1, Resource_Pattern(6000 + 9000 * k, j + 20 * k));
            }
            ++k;
        }
        std::u16string pa = env.Save("a.iff", a.WriteStatic()), pb = env.Save("b.iff", b.WriteStatic());
        setPath = WriteSet(pa, pb, 0);
    }
    // Fits one region per block to the larger of the two members, then writes the set archive that
    // names both member files. A nonzero shrinkDram cuts the first region, the DRAM one, below
    // what b needs. It writes to set.iff each time, so a second call in a test replaces the set
    // from SetUp.
    std::u16string WriteSet(const std::u16string& pa, const std::u16string& pb, uint32_t shrinkDram)
    {
        std::vector<CONTEXTSET_REGION> regions;
        uint32_t arena = 0;
        Archive_FitContextSet({&a, &b}, &regions, &arena);
        regions[0].size -= shrinkDram;
        return env.Save("set.iff", Archive_WriteContextSet(regions, {{MEMBER_A, pa}, {MEMBER_B, pb}}, arena, 8));
    }
    // Looks through the whole tree: package 0 sets no limit, and the key has no callback. A
    // non-null result thus shows both that the member is loaded and that it is linked below the
    // set.
    void* Query(NAME_HASH name, NAME_HASH blockClass = RESOURCE_CLASS_DRAM)
    {
        return Resource_Query(&env.global, 0, RESOURCE_KEY{blockClass, 0, name, TYPE_TEST, nullptr, 0});
    }
};

TEST_F(ContextSetTest, MembersSwapInAtIdenticalAddresses)
{
    ZQSTATICCONTEXT member;  // outlives the set, which unloads it
    ZQCONTEXTSET set;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &set, 0x5E7, setPath.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1))
        << set.errorText;
    // Taken after the set has loaded, so the count already includes its regions and arena. Member
    // loads must leave it unchanged.
    const uint32_t reserved = env.AllocatedBlocks();
    EXPECT_TRUE(ContextSet_IsMember(&set, MEMBER_A));
    EXPECT_FALSE(ContextSet_IsMember(&set, 0x1234));

    ASSERT_TRUE(ContextSet_LoadMember(&set, &member, MEMBER_A, 1)) << member.errorText;
    EXPECT_EQ(member.package, CONTEXTSET_MEMBER_PACKAGE);
    void* dramA = Query(100);
    void* sramA = Query(101, RESOURCE_CLASS_SRAM);
    ASSERT_NE(dramA, nullptr);
    EXPECT_EQ(std::memcmp(dramA, Resource_Pattern(200, 0).data(), 200), 0);
    EXPECT_EQ(std::memcmp(sramA, Resource_Pattern(6000, 1).data(), 6000), 0);
    EXPECT_EQ(Query(102), nullptr) << "A has two resources";
    // Block addresses and the directory address are kept as plain values, because loading B reuses
    // the same member object and overwrites its fields.
    uint8_t* blocksA[2] = {member.directory->blocks[0].address, member.directory->blocks[1].address};
    void* directoryA = member.directory;
    EXPECT_EQ(env.AllocatedBlocks(), reserved) << "a member takes no memory of its own";

    ASSERT_TRUE(ContextSet_LoadMember(&set, &member, MEMBER_B, 1));
    // The handler saw unloads for 100 and 101 before B's records took over the memory. If B were
    // read in first, A's handlers would be unloading data that had already been overwritten.
    EXPECT_EQ(handler.unloads, (std::vector<NAME_HASH>{100, 101})) << "A is unloaded first";
    EXPECT_EQ(member.directory->blocks[0].address, blocksA[0]);
    EXPECT_EQ(member.directory->blocks[1].address, blocksA[1]);
    EXPECT_EQ(static_cast<void*>(member.directory), directoryA);
    EXPECT_EQ(std::memcmp(Query(102, RESOURCE_CLASS_SRAM), Resource_Pattern(15000, 22).data(), 15000), 0);
    EXPECT_EQ(env.AllocatedBlocks(), reserved);

    // The name is checked before the current member is given up, so a wrong name costs nothing. A
    // member that is known but too large behaves differently: there the old member is already gone
    // when the load fails.
    EXPECT_FALSE(ContextSet_LoadMember(&set, &member, 0x1234, 1)) << "not a member";
    EXPECT_NE(Query(102), nullptr) << "the current member stays loaded";

    EXPECT_EQ(set.Query(0, 102, TYPE_TEST, RESOURCE_CLASS_DRAM, nullptr, 0), nullptr) << "a set answers no queries";
    // Unloading the root takes the member with it, which is why its directory is null two lines
    // further on although nothing unloaded the member by itself.
    EXPECT_EQ(Resource_UnloadRootContext(&env.global, 0x5E7), 1);
    EXPECT_FALSE(ContextSet_IsMember(&set, MEMBER_A));
    EXPECT_EQ(member.directory, nullptr);
}

TEST_F(ContextSetTest, RegionsRoundAlignmentWithAWorkBufferAndTakeSlackWithout)
{
    ARCHIVE_LAYOUT la;
    a.WriteStatic(&la);
    // The two passes differ in how compressed blocks are read: through the work buffer, or in
    // place, where the stored bytes and the decoded bytes share one region.
    for (bool withWork : {false, true}) {
        SCOPED_TRACE(withWork);
        ZQCONTEXTSET set;
        // Loaded by a direct call, so the set is not linked into env.global. Query would find
        // nothing here, and the data is fetched through the member's own directory instead.
        ASSERT_TRUE(set.Load(setPath.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers,
                             withWork ? work.data() : nullptr, withWork ? RESOURCE_WORK_BUFFER_MIN : 0, u"t", 1));
        ARCHIVE_LAYOUT lb;
        b.WriteStatic(&lb);
        const RESOURCE_BLOCK_ENTRY& sram = set.directory->blocks[1];
        ASSERT_GT(lb.blocks[1].slack, 0u) << "the SRAM block is compressed";
        EXPECT_EQ(sram.alignment, 32u);
        // The DRAM block asks for 4 and becomes 16 only with a work buffer. The SRAM block asks
        // for 32, which already meets 16, so it stays 32 in both passes.
        EXPECT_EQ(set.directory->blocks[0].alignment, withWork ? 16u : 4u) << "rounded up to 16 with a work buffer";
        // Decoding in place needs slack bytes beyond the decoded size so that output does not run
        // over input still to be read. With a work buffer the region is the block size alone.
        EXPECT_EQ(set.memberAllocators[1].regionSize, sram.size + (withWork ? 0 : sram.slack));
        // Slots 0 and 1 serve the two block regions. The next slot serves CONTEXT_DATA, so a
        // member's directory also lands in memory the set reserved.
        EXPECT_EQ(set.memberAllocators[2].classHash, RESOURCE_CLASS_CONTEXT_DATA);
        ZQSTATICCONTEXT member;
        EXPECT_TRUE(ContextSet_LoadMember(&set, &member, MEMBER_B, 1));
        // The table is sorted by name, so index 2 is resource 102, which only member b has.
        EXPECT_EQ(std::memcmp(Resource_FindBlock(member.directory, member.directory->resources[2], RESOURCE_CLASS_SRAM),
                              Resource_Pattern(15000, 22).data(), 15000),
                  0);
        // The member was declared after the set and would be destroyed first. The explicit unload
        // lets the set release it while it still exists.
        set.Unload();
    }
}

TEST_F(ContextSetTest, AMemberLargerThanItsRegionIsRefused)
{
    std::u16string pa = Resource_Widen(env.tmp / "a.iff"), pb = Resource_Widen(env.tmp / "b.iff");
    // B holds 3 * 500 = 1500 bytes of DRAM data and A only 2 * 200 = 400. Taking 64 bytes off the
    // region makes B miss by a little while A still has ample room.
    std::u16string small = WriteSet(pa, pb, 64);
    ZQSTATICCONTEXT member;  // outlives the set, which unloads it
    ZQCONTEXTSET set;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &set, 1, small.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_TRUE(ContextSet_LoadMember(&set, &member, MEMBER_A, 1)) << "A still fits";
    EXPECT_FALSE(ContextSet_LoadMember(&set, &member, MEMBER_B, 1)) << "B's DRAM block does not";
    EXPECT_STREQ(member.errorText, "Out of memory for a block");
    // A was unloaded to make room before B's block was refused, so the set is left with no member
    // at all.
    EXPECT_EQ(Query(100), nullptr);
}

TEST_F(ContextSetTest, DamagedSetArchivesFail)
{
    // The smallest useful set: no regions, one member with a one-character path, an arena of 16
    // bytes aligned to 4. The cases below change single words of it.
    std::vector<uint8_t> good = Archive_WriteContextSet({}, {{1, u"x"}}, 16, 4);
    struct CASE {
        uint32_t at, value;
        const char* error;
    } cases[] = {
        {0x20, 50, "Member table lies outside the directory"},
        {0x2C, 3, "Member arena alignment is not a power of two"},
    };
    for (const CASE& k : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[k.at], &k.value, 4);
        std::u16string p = env.Save("bad.iff", bad);
        const uint32_t baseline = env.AllocatedBlocks();
        ZQCONTEXTSET set;
        EXPECT_FALSE(Resource_LoadContext(&env.global, &set, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
        EXPECT_STREQ(set.errorText, k.error);
        // The failed set has to give back whatever it had allocated by the time the check fired.
        EXPECT_EQ(env.AllocatedBlocks(), baseline);
    }
    // A member path without its terminator inside the directory.
    std::vector<uint8_t> bad = good;
    // Two bytes are one char16_t, so this cuts off the terminator of the path u"x" and leaves the
    // character itself.
    bad.resize(bad.size() - 2);
    const uint32_t shorter = uint32_t(bad.size());
    // The word at offset 4 is the directory size. It has to shrink with the file, or the load
    // would stop at the size check and never reach the path check.
    std::memcpy(&bad[4], &shorter, 4);
    std::u16string p = env.Save("bad.iff", bad);
    ZQCONTEXTSET set;
    EXPECT_FALSE(Resource_LoadContext(&env.global, &set, 1, p.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1));
    EXPECT_STREQ(set.errorText, "Member path lies outside the directory");
}

// One completion report. The tests read result as 0 for a finished load and 2 for a cancelled one.
struct EVENT {
    int32_t result, phase;
};

// Completion callback for the manager tests. The first user word carries the address of the test's
// event vector, so that vector must outlive every request that was given it.
void Record(int32_t result, int32_t phase, ZQRESOURCE_GLOBAL*, ZQRESOURCECONTEXT*, ZQRESOURCECONTEXT*, NAME_HASH,
            const char16_t*, uintptr_t user1, uintptr_t)
{
    reinterpret_cast<std::vector<EVENT>*>(user1)->push_back(EVENT{result, phase});
}

TEST_F(ContextSetTest, TheManagerLoadsMembersOnTheWorkerAndLinksThem)
{
    ZQASYNCTHREAD worker;
    ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
    {
        // The inner scope ends the manager, the contexts and the requests before the worker thread
        // is stopped.
        ZQCONTEXTMANAGER manager;
        ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), RESOURCE_WORK_BUFFER_MIN));
        ZQSTATICCONTEXT member;  // outlives the set, which unloads it
        ZQCONTEXTSET set;
        ZQCONTEXTMANAGER_REQUEST r1, r2, r3;
        std::vector<EVENT> events;
        EXPECT_FALSE(ContextManager_LoadSetMember(&manager, &r1, &set, &member, MEMBER_A, &Record, uintptr_t(&events),
                                                  0, u"t", 1))
            << "the set must be in the tree";
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &r1, &env.global, &set, 1, setPath.c_str(), nullptr, nullptr,
                                                nullptr, nullptr, &Record, uintptr_t(&events), 0, u"t", 1));
        // A member load needs the set in the tree, so the set's own load must have completed
        // before the next request is made.
        ContextManager_WaitIdle(&manager);
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &r2, &set, &member, MEMBER_A, &Record, uintptr_t(&events), 0,
                                                 u"t", 1));
        ContextManager_WaitIdle(&manager);
        EXPECT_NE(Query(101), nullptr);
        EXPECT_EQ(Query(102), nullptr);
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &r3, &set, &member, MEMBER_B, &Record, uintptr_t(&events), 0,
                                                 u"t", 1));
        ContextManager_WaitIdle(&manager);
        EXPECT_NE(Query(102), nullptr);
        // Set, A and B make three events. The refused call above was given the same vector and
        // must not have added a fourth.
        ASSERT_EQ(events.size(), 3u);
        for (const EVENT& e : events) EXPECT_EQ(e.result, 0);
        ContextManager_Shutdown(&manager);
    }
    AsyncThread_Stop(&worker);
}

}  // namespace

namespace {

// Holds every Load on the worker until released.
class HELD_HANDLER : public ZQRESOURCEHANDLER {
public:
    // Uses the same type as the fixture's handler. The one registered later is chosen, so tests
    // that register this class route their TEST records through it.
    HELD_HANDLER() : ZQRESOURCEHANDLER(TYPE_TEST) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override
    {
        entered = 1;
        // The number of turns is bounded, so a test that never opens the gate ends in a failed
        // check and not in a hang.
        for (int i = 0; i < 5000 && gate.load() == 0; ++i) Thread_Sleep(1000);
        return 1;
    }
    // Starts open, so loads pass straight through until a test closes it. It is atomic because the
    // main thread writes it while the worker polls it.
    std::atomic<int> gate{1};
    // Set before the wait begins, so the main thread can tell that a load has reached the handler.
    std::atomic<int> entered{0};
};

TEST_F(ContextSetTest, ACancelledMemberLoadLeavesTheMemberToTheNewerLoad)
{
    HELD_HANDLER held;
    Resource_RegisterHandler(&env.global, &held);
    ZQASYNCTHREAD worker;
    ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
    {
        ZQCONTEXTMANAGER manager;
        ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), RESOURCE_WORK_BUFFER_MIN));
        // Declared before the set: locals are destroyed in reverse order, and the set unloads its
        // member when it goes.
        ZQSTATICCONTEXT member;
        ZQCONTEXTSET set;
        ZQCONTEXTMANAGER_REQUEST rs, ra, rb;
        std::vector<EVENT> events;
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &rs, &env.global, &set, 1, setPath.c_str(), nullptr, nullptr,
                                                nullptr, nullptr, nullptr, 0, 0, u"t", 1));
        ContextManager_WaitIdle(&manager);
        held.gate = 0;
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &ra, &set, &member, MEMBER_A, &Record, uintptr_t(&events), 0,
                                                 u"t", 1));
        for (int i = 0; i < 5000 && held.entered.load() == 0; ++i) Thread_Sleep(1000);
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &rb, &set, &member, MEMBER_B, &Record, uintptr_t(&events), 0,
                                                 u"t", 1));
        // Read while the gate is still closed, so A's load cannot have finished and the flag must
        // come from B's request.
        EXPECT_EQ(ra.cancel, 1u) << "the running load of the same member gives way";
        held.gate = 1;
        ContextManager_WaitIdle(&manager);
        ASSERT_EQ(events.size(), 2u);
        // Both requests use the same member object. A's late completion must report its cancel
        // without touching the member, which by then belongs to B's load.
        EXPECT_EQ(events[0].result, 2) << "the superseded load reports a cancel";
        EXPECT_EQ(events[1].result, 0);
        EXPECT_TRUE(Context_IsLinked(&member));
        EXPECT_NE(Query(102), nullptr) << "B is loaded and linked, not unloaded by the older completion";
        ContextManager_Shutdown(&manager);
    }
    AsyncThread_Stop(&worker);
}

TEST_F(ContextSetTest, TheMemberInTheTreeIsUnloadedOnTheMainThreadBeforeTheNextLoadQueues)
{
    HELD_HANDLER held;
    Resource_RegisterHandler(&env.global, &held);
    const std::u16string blockerPath = env.Save("blocker.iff", a.WriteStatic());
    ZQASYNCTHREAD worker;
    ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
    {
        ZQCONTEXTMANAGER manager;
        ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), RESOURCE_WORK_BUFFER_MIN));
        ZQSTATICCONTEXT member, blocker;
        ZQCONTEXTSET set;
        ZQCONTEXTMANAGER_REQUEST rs, ra, rblock, rb;
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &rs, &env.global, &set, 1, setPath.c_str(), nullptr, nullptr,
                                                nullptr, nullptr, nullptr, 0, 0, u"t", 1));
        ContextManager_WaitIdle(&manager);
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &ra, &set, &member, MEMBER_A, nullptr, 0, 0, u"t", 1));
        ContextManager_WaitIdle(&manager);
        ASSERT_NE(Query(100), nullptr);
        // Keep the worker busy so the member load stays queued.
        held.gate = 0;
        // The blocker is a separate root built from member a's contents, so its records also have
        // type TEST and stop at the held handler.
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &rblock, &env.global, &blocker, 2, blockerPath.c_str(),
                                                nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, u"t", 1));
        for (int i = 0; i < 5000 && held.entered.load() == 0; ++i) Thread_Sleep(1000);
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &rb, &set, &member, MEMBER_B, nullptr, 0, 0, u"t", 1));
        EXPECT_FALSE(Context_IsLinked(&member)) << "out of the tree before the worker touches it";
        EXPECT_EQ(member.directory, nullptr);
        // Searches below the set's root only. The blocker archive also has a resource 100, and a
        // search over all roots could meet it.
        EXPECT_EQ(Resource_FindRootContext(&env.global, 1)->FindResource(nullptr, 100, TYPE_TEST), nullptr);
        held.gate = 1;
        ContextManager_WaitIdle(&manager);
        EXPECT_TRUE(Context_IsLinked(&member));
        EXPECT_NE(Query(102, RESOURCE_CLASS_SRAM), nullptr);
        ContextManager_Shutdown(&manager);
    }
    AsyncThread_Stop(&worker);
}

TEST_F(ContextSetTest, AMemberLoadSupersedesAQueuedLoadOfAnotherMemberOfTheSet)
{
    HELD_HANDLER held;
    Resource_RegisterHandler(&env.global, &held);
    const std::u16string blockerPath = env.Save("blocker.iff", a.WriteStatic());
    ZQASYNCTHREAD worker;
    ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000));
    {
        ZQCONTEXTMANAGER manager;
        ASSERT_TRUE(ContextManager_Init(&manager, &worker, work.data(), RESOURCE_WORK_BUFFER_MIN));
        ZQSTATICCONTEXT memberA, memberB, blocker;
        ZQCONTEXTSET set;
        ZQCONTEXTMANAGER_REQUEST rs, rblock, ra, rb;
        std::vector<EVENT> events;
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &rs, &env.global, &set, 1, setPath.c_str(), nullptr, nullptr,
                                                nullptr, nullptr, nullptr, 0, 0, u"t", 1));
        ContextManager_WaitIdle(&manager);
        held.gate = 0;
        ASSERT_TRUE(ContextManager_LoadIntoRoot(&manager, &rblock, &env.global, &blocker, 2, blockerPath.c_str(),
                                                nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, u"t", 1));
        for (int i = 0; i < 5000 && held.entered.load() == 0; ++i) Thread_Sleep(1000);
        // Unlike the tests above, the two loads use different member objects. They still compete,
        // because both need the same regions of the one set.
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &ra, &set, &memberA, MEMBER_A, &Record, uintptr_t(&events),
                                                 0, u"t", 1));
        ASSERT_TRUE(ContextManager_LoadSetMember(&manager, &rb, &set, &memberB, MEMBER_B, &Record, uintptr_t(&events),
                                                 0, u"t", 1));
        // Checked without waiting: the worker is held, so the cancel must have been reported
        // inside the second request call.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].result, 2) << "the queued load of the other member gives way at once";
        EXPECT_TRUE(ContextManager_IsIdle(&ra));
        held.gate = 1;
        ContextManager_WaitIdle(&manager);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].result, 0);
        EXPECT_EQ(memberA.directory, nullptr);
        EXPECT_FALSE(Context_IsLinked(&memberA));
        EXPECT_TRUE(Context_IsLinked(&memberB));
        // The set tracks which context occupies its regions. memberA never loaded, so it must not
        // be left recorded there.
        EXPECT_EQ(set.current, &memberB);
        EXPECT_NE(Query(102), nullptr);
        ContextManager_Shutdown(&manager);
    }
    AsyncThread_Stop(&worker);
}

}  // namespace
