// The overlay manager on layouts the menu writers make: lifetimes, the pool, ids added twice, the
// overlay set's one member at a time and its start barrier, the parameter slots, the lists' draw
// clears on the running device and the controller's frame time.
#include "common/code/overlay2/overlaymanager.h"

#include <gtest/gtest.h>

#include "common/code/overlay2/overlaystyle.h"

#include <memory>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/txt/gametext.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "tests/gfx/prim_fixture.h"
#include "tests/support/layout_fixture.h"
#include "tools/archive/archive.h"
#include "zqresource/zqcontextset.h"

namespace {

constexpr NAME_HASH kPackage = 0x0E1A0000u;
constexpr NAME_HASH kLong = 0x10A6u;   // plays 10 s once
constexpr NAME_HASH kShort = 0x5407u;  // plays 1 s once
constexpr NAME_HASH kOthers[2] = {0x07E1u, 0x07E2u};  // two more of 10 s
// Half a second is exact in binary, so lifetimes in whole and half seconds count down without
// rounding and the tests can compare them with EXPECT_EQ.
constexpr float kStep = 0.5f;

// The smallest layout that plays something: one element named main that shows the given scene.
LAYOUT_WRITER_LAYOUT SceneLayout(const char16_t* scene)
{
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(LayoutWriter_SceneElement(u"main", scene));
    return l;
}

// Three of the four layouts share long_scene. That gives the tests separate ids to add side by
// side without separate content, which matters because adding an id twice asks the earlier element
// to stop.
std::vector<uint8_t> TwoLayouts()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"long_scene", 10.0f));
    MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"short_scene", 1.0f));
    LayoutWriter_AddToArchive(&w, dram, kLong, SceneLayout(u"long_scene"));
    LayoutWriter_AddToArchive(&w, dram, kShort, SceneLayout(u"short_scene"));
    for (NAME_HASH other : kOthers) LayoutWriter_AddToArchive(&w, dram, other, SceneLayout(u"long_scene"));
    return w.WriteStatic();
}

// The engine is loaded before Overlay_Init, since elements find their layouts in its package.
// TearDown goes the other way round: the overlays are reset while the engine that supplied their
// layouts is still alive.
class OverlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        ASSERT_TRUE(engine->Load(TwoLayouts(), kPackage)) << engine->lastError;
        // Initialised without an overlay set, so an element can start in the very update that
        // looks its layout up. OverlaySetTest initialises again with a set and then has to wait
        // for loads.
        Overlay_Init(nullptr);
    }
    void TearDown() override
    {
        Overlay_Reset();
        engine.reset();
        StandIn_Reset();
    }
    // The controller may be null here because the time step is given outright; it is read only
    // when the step is OVERLAY_UNLIMITED.
    static void Update(float dt = kStep) { Overlay_UpdateAll(nullptr, dt); }

    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(OverlayManagerTest, ALifetimeRunsOnlyOnceStartedAndStopsTheElementWhenItGoesBelowZero)
{
    // The update that starts an element already takes its step off the lifetime, and the stop
    // needs a value below zero, not zero itself. With steps of 0.5, a lifetime of 2.0 goes 1.5,
    // 1.0, 0.5, 0.0, -0.5 and stops on the fifth update; 0.5 reaches 0.0 on the first and stops on
    // the second; 0.4 is at -0.1 after the first.
    const struct {
        float lifetime;
        int32_t stopsOnUpdate;  // counting the update that starts the element
    } cases[] = {{2.0f, 5}, {0.0f, 1}, {0.4f, 1}, {0.5f, 2}};
    for (const auto& c : cases) {
        // A new init drops the element of the previous case, so the same id can be added again
        // without asking an older one to stop.
        Overlay_Init(nullptr);
        OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
        ASSERT_NE(e, nullptr);
        OverlayElem_SetLifetime(e, c.lifetime);
        // Six updates are 3 s, well inside the 10 s scene, so an ending seen here comes from the
        // lifetime and not from the scene running out.
        for (int32_t update = 1; update <= 6; ++update) {
            Update();
            EXPECT_EQ(OverlayElem_IsEnding(e), update >= c.stopsOnUpdate ? 1 : 0)
                << "lifetime " << c.lifetime << ", update " << update;
        }
        EXPECT_EQ(e->lifetime, OVERLAY_UNLIMITED) << "set back once spent";
    }
    Overlay_Init(nullptr);
    OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
    OverlayElem_SetLifetime(e, 2.0f);
    for (int32_t i = 0; i < 4; ++i) Update();
    EXPECT_EQ(e->lifetime, 0.0f) << "exactly 0 after the fourth: still playing";
    EXPECT_EQ(OverlayElem_IsEnding(e), 0);
}

TEST_F(OverlayManagerTest, TheFiftyFirstAddGivesNothingAndStopsNothing)
{
    OVERLAY_ELEMENT* first = Overlay_Add(0, kLong);
    ASSERT_NE(first, nullptr);
    // With the first element this fills the pool exactly. The elements are spread over the lists,
    // so what runs out is the shared pool and not one list. The ids have no layouts, which does no
    // harm because an add does not look them up.
    for (int32_t i = 1; i < OVERLAY_POOL_SIZE; ++i) ASSERT_NE(Overlay_Add(i % OVERLAY_LIST_COUNT, 0x9000u + i), nullptr);
    // The id is one that is already running, so a successful add would have asked the first
    // element to stop. The checks after it show that a refused add leaves the running element
    // untouched.
    EXPECT_EQ(Overlay_Add(2, kLong), nullptr);
    EXPECT_EQ(OverlayElem_IsEnding(first), 0) << "the running one was not asked to stop";
    EXPECT_EQ(Overlay_Find(1, kLong), first);
    Overlay_Remove(0x9001u);
    EXPECT_NE(Overlay_Add(2, 0x9001u), nullptr) << "a freed element goes back to the pool";
}

TEST_F(OverlayManagerTest, AListOutsideTheFourIsRefusedAndTheListsAreLeftAsTheyWere)
{
    // The values -1 and 4 lie just outside the valid lists 0 to 3, and 1000 lies far beyond them.
    for (int32_t list : {-1, 4, 1000}) EXPECT_EQ(Overlay_Add(list, kLong), nullptr) << "list " << list;
    EXPECT_EQ(Overlay_AnyElements(), 0);
}

TEST_F(OverlayManagerTest, AReAddedIdLeavesTheOlderOneFirstUntilItsOutAnimationHasFreedIt)
{
    OVERLAY_ELEMENT* older = Overlay_Add(1, kShort);
    // One update binds the layout, so the second add meets an element that is already playing and
    // has an out part to go through.
    Update();
    ASSERT_NE(OverlayElem_GetLayout(older), nullptr);
    OVERLAY_ELEMENT* newer = Overlay_Add(1, kShort);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(OverlayElem_IsEnding(older), 1) << "asked to stop, not removed";
    // While both share the id, a search with 0 gives the older, ending element and a search with 1
    // gives the newer one. Once the older is freed both searches agree.
    EXPECT_EQ(Overlay_Find(0, kShort), older);
    EXPECT_EQ(Overlay_Find(1, kShort), newer);
    Update();
    EXPECT_EQ(Overlay_Find(0, kShort), newer) << "the out part of a once-played scene ends at once";
    EXPECT_EQ(Overlay_Find(1, kShort), newer);
}

TEST_F(OverlayManagerTest, WithoutAnimateOutAStopIsIgnoredAndOnlyRemovalEndsAFinishedHeldLayout)
{
    OVERLAY_ELEMENT* e = Overlay_Add(2, kShort);
    OverlayElem_SetAnimateOut(e, 0);
    OverlayElem_SetFreeWhenFinished(e, 0);
    // A lifetime of 0 goes below zero in the first update, so it asks for a stop as well. Together
    // with the two calls below, three ways of stopping are tried, and with animate-out off none of
    // them ends the element.
    OverlayElem_SetLifetime(e, 0.0f);
    Overlay_StopAll();
    Overlay_StopById(kShort);
    // Six updates are 3 s, past the end of the 1 s scene. With free-when-finished off, that end
    // does not free the element either.
    for (int32_t i = 0; i < 6; ++i) Update();
    EXPECT_EQ(Overlay_Find(0, kShort), e) << "the one-second scene is over; the element holds its last pose";
    EXPECT_EQ(OverlayElem_IsActive(e), 1);
    EXPECT_EQ(OverlayElem_IsLayoutFinished(e), 1);
    Overlay_Remove(kShort);
    EXPECT_EQ(Overlay_Find(0, kShort), nullptr);
    EXPECT_EQ(Overlay_IsAnyStoppableActive(), 0);
}

TEST_F(OverlayManagerTest, AMissingLayoutIsFreedInTheUpdateThatLooksItUp)
{
    OVERLAY_ELEMENT* e = Overlay_Add(3, 0xDEADu);
    // An add succeeds for an unknown id because the layout is looked up in the update. Until then
    // the element is in its list and counts as visible.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Overlay_CountVisible(), 1);
    Update();
    EXPECT_EQ(Overlay_Find(0, 0xDEADu), nullptr);
    EXPECT_EQ(Overlay_AnyElements(), 0);
}

TEST_F(OverlayManagerTest, AStopBeforeTheStartPlaysTheOutPartRightAfterBindingAndTheOnStartRunsOnce)
{
    // Static so that the lambda can reach it without a capture, which keeps the lambda convertible
    // to a plain function pointer. It is set to 0 separately because a static keeps its value if
    // the test is run again.
    static int32_t started;
    started = 0;
    OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
    // Counting only a non-null layout checks that the callback runs after the binding, even though
    // the stop was asked for earlier.
    OverlayElem_SetOnStart(e, [](LAYOUT_INSTANCE* l) { started += l != nullptr ? 1 : 0; });
    OverlayElem_Stop(e);
    EXPECT_EQ(OverlayElem_IsEnding(e), 1);
    // A step of zero is enough: binding, the on-start callback and the out part all happen in this
    // one update, without any time passing.
    Update(0.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Overlay_Find(0, kLong), nullptr) << "the out part of a once-played scene is its end";
}

TEST_F(OverlayManagerTest, AfterAResetAnAddedElementIsNeverUpdatedOrDrawnAndTheNextInitDropsIt)
{
    // Undoes the init made by SetUp. An add still hands out an element in this state, but updates
    // pass it by, so it never gets a layout.
    Overlay_Reset();
    OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
    ASSERT_NE(e, nullptr);
    Update();
    EXPECT_EQ(OverlayElem_GetLayout(e), nullptr);
    EXPECT_EQ(Overlay_AnyElements(), 0) << "nothing counts while not initialised";
    EXPECT_EQ(Overlay_CountVisible(), 0);
    Overlay_Init(nullptr);
    EXPECT_EQ(Overlay_Find(0, kLong), nullptr);
}

TEST_F(OverlayManagerTest, TheLargestFloatAsTheTimeStepIsTheControllersFrameTime)
{
    MENU_CONTROLLER controller{};
    controller.frameTime = 0.25f;
    OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
    OverlayElem_SetLifetime(e, 1.0f);
    // OVERLAY_UNLIMITED as a step stands for "use the controller's frame time". Taken literally it
    // would push the lifetime far below zero and stop the element at once; with a frame time of
    // 0.25 the lifetime goes from 1.0 to 0.75.
    Overlay_UpdateAll(&controller, OVERLAY_UNLIMITED);
    EXPECT_FLOAT_EQ(e->lifetime, 0.75f);
    EXPECT_FLOAT_EQ(OverlayElem_GetTime(e), 0.25f) << "the layout advanced by the frame time";
    EXPECT_EQ(OverlayElem_IsEnding(e), 0);
}

TEST_F(OverlayManagerTest, ParameterSlotsKeepOneKeyEachTakeEightAndReadOnlyTheirOwnType)
{
    OVERLAY_PARAMS p{};
    OverlayParams_Clear(&p);
    // Keys 1 to 8 take all eight slots with the values 10 to 80, so the next new key finds none
    // free.
    for (uint32_t k = 1; k <= 8; ++k) OverlayParams_SetInt(&p, static_cast<int32_t>(k * 10), k);
    OverlayParams_SetInt(&p, 99, 9);
    EXPECT_EQ(p.count, 8);
    int32_t n = 0;
    EXPECT_EQ(OverlayParams_GetInt(&p, 9, &n), 0) << "a ninth key is dropped";
    // Key 3 held the integer 30. Setting a float under the same key reuses its slot, so this works
    // on a full block, and the integer can no longer be read.
    OverlayParams_SetFloat(&p, 2.5f, 3);
    EXPECT_EQ(p.count, 8) << "a key is stored once";
    // A value no slot holds, to show that a failed read leaves the output alone and reports
    // failure by its result.
    n = -1;
    EXPECT_EQ(OverlayParams_GetInt(&p, 3, &n), 0);
    EXPECT_EQ(n, -1) << "out untouched";
    float f = 0.0f;
    EXPECT_EQ(OverlayParams_GetFloat(&p, 3, &f), 1);
    EXPECT_EQ(f, 2.5f);
    // Reads that hand back their value directly have no separate result, so a slot of another type
    // gives 0 for a text and null for a team.
    EXPECT_EQ(OverlayParams_GetText(&p, 3), 0u);
    EXPECT_EQ(OverlayParams_GetTeam(&p, 3), nullptr);

    OVERLAY_PARAMS q{};
    OverlayParams_Clear(&q);
    OverlayParams_SetText(&q, 0x77u, 3);
    OverlayParams_SetText(&q, 0x88u, 42);
    // The target holds keys 3 and 42, so six slots are free. Key 3 is overwritten in place and the
    // source's other seven keys compete for those six slots, so one of them is dropped and the
    // count ends at 8. Key 42 is not given up to make room.
    OverlayParams_Merge(&q, &p);
    EXPECT_EQ(q.count, 8) << "the merge fills what is free";
    EXPECT_EQ(OverlayParams_GetFloat(&q, 3, &f), 1) << "the source's value replaces the key's";
    EXPECT_EQ(OverlayParams_GetText(&q, 42), 0x88u);

    OVERLAY_PARAMS copy{};
    OverlayParams_SetText(&copy, 0x11u, 500);
    OverlayParams_Copy(&copy, &p);
    EXPECT_EQ(copy.count, 8);
    EXPECT_EQ(OverlayParams_GetInt(&copy, 1, &n), 1) << "keys go with their values";
    EXPECT_EQ(n, 10);
    OverlayParams_Clear(&copy);
    EXPECT_EQ(OverlayParams_Find(&copy, 1), nullptr);
    OverlayParams_SetInt(&copy, 5, 77);
    EXPECT_EQ(copy.slots[0].key, 77u) << "a cleared block fills from the first slot";
}

// ---- The overlay set ----

constexpr NAME_HASH kMemberA = 0xA11Au;
// The id is the hash of a name because Overlay_RequestSet takes a name. The request for
// "opening_intro" further down finds this member through that hash.
constexpr NAME_HASH kMemberB = Hash_NarrowConst("opening_intro");
constexpr NAME_HASH kSetPackage = 0x5E70000u;

// Writes two archives with one layout each, lists them in a context set and initialises the
// overlays with that set. Its members are loaded on demand by the loader, so an element whose
// layout is a member passes through more updates before it starts than one from the resident
// package.
class OverlaySetTest : public OverlayManagerTest {
protected:
    void SetUp() override
    {
        OverlayManagerTest::SetUp();
        Loading_Init(Loading_GetManager());
        // Sized at once and not grown later, because pointers to both writers are taken below and
        // would dangle if the vector moved its elements.
        std::vector<ARCHIVE_WRITER> writers(2);
        std::vector<CONTEXTSET_MEMBER> listed;
        const NAME_HASH ids[2] = {kMemberA, kMemberB};
        for (int32_t i = 0; i < 2; ++i) {
            ARCHIVE_WRITER& w = writers[i];
            const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            const std::u16string scene = i == 0 ? u"member_a_scene" : u"member_b_scene";
            MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(scene, 10.0f));
            LayoutWriter_AddToArchive(&w, dram, ids[i], SceneLayout(scene.c_str()));
            const std::string file = "member" + std::to_string(i) + ".iff";
            ASSERT_TRUE(Archive_SaveFile(engine->tmp / file, w.WriteStatic()));
            const std::string path = engine->tmp / file;
            // The id in the list must be the one the layout was written under. The path is widened
            // byte by byte, which gives the right result for plain ASCII paths.
            listed.push_back({ids[i], std::u16string(path.begin(), path.end())});
        }
        std::vector<const ARCHIVE_WRITER*> all = {&writers[0], &writers[1]};
        std::vector<CONTEXTSET_REGION> regions;
        uint32_t arena = 0;
        Archive_FitContextSet(all, &regions, &arena);
        const std::string setPath = engine->tmp / "overlay_set.iff";
        ASSERT_TRUE(Archive_SaveFile(setPath, Archive_WriteContextSet(regions, listed, arena, 16)));
        const std::u16string wide(setPath.begin(), setPath.end());
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &set, kSetPackage, wide.c_str(), 0, nullptr, nullptr,
                                         nullptr, 0, u"overlay set test", 1));
        // Replaces the init without a set that the base SetUp made.
        Overlay_Init(&set);
    }
    void TearDown() override
    {
        Overlay_Reset();
        // The loader must be idle before the set is unloaded, or a member load still in progress
        // would be working on a set that is going away.
        Loading_WaitIdle(Loading_GetManager());
        set.Unload();
        OverlayManagerTest::TearDown();
    }
    // Waiting first makes the update count predictable: each update here finds the loads asked for
    // by earlier ones finished, however long the files took to read.
    static void UpdateLoaded()
    {
        Loading_WaitIdle(Loading_GetManager());
        Update();
    }

    ZQCONTEXTSET set;
};

TEST_F(OverlaySetTest, AMemberStartsOnTheSecondUpdateAfterItsLoadIsDone)
{
    EXPECT_EQ(Overlay_SetHasLayout(kMemberA), 1);
    // kLong is a layout in the resident package, but this query asks only about members of the
    // set.
    EXPECT_EQ(Overlay_SetHasLayout(kLong), 0);
    OVERLAY_ELEMENT* e = Overlay_Add(1, kMemberA);
    OverlayElem_SetLifetime(e, 1.0f);
    EXPECT_EQ(OverlayElem_GetLayout(e), nullptr);
    Update();
    EXPECT_EQ(Overlay_GetLoadedId(), kMemberA) << "the first update queues the member";
    EXPECT_NE(e->flags & OVERLAY_FLAG_LOAD_REQUESTED, 0u);
    UpdateLoaded();
    EXPECT_EQ(OverlayElem_GetLayout(e), nullptr) << "the load is done: the barrier is taken, still waiting";
    UpdateLoaded();
    ASSERT_NE(OverlayElem_GetLayout(e), nullptr) << "started on the next update";
    // Three updates have passed, yet one step is gone: 1.0 - 0.5 = 0.5. Counted from the add, the
    // lifetime would stand at -0.5 and the element would have been stopped before it was seen.
    EXPECT_EQ(e->lifetime, 1.0f - kStep) << "the lifetime ran only from the start";
}

TEST_F(OverlaySetTest, ASecondMemberWaitsUntilTheFirstIsFreedAndThenReplacesIt)
{
    OVERLAY_ELEMENT* a = Overlay_Add(1, kMemberA);
    OVERLAY_ELEMENT* b = Overlay_Add(1, kMemberB);
    // The first member needs three updates: one to queue it, one to take the barrier and one to
    // start. The fourth gives the second member a further chance to get in, which the lock must
    // refuse.
    for (int32_t i = 0; i < 4; ++i) UpdateLoaded();
    ASSERT_NE(OverlayElem_GetLayout(a), nullptr);
    EXPECT_EQ(OverlayElem_GetLayout(b), nullptr) << "the lock keeps the second member out";
    EXPECT_EQ(Overlay_RequestLoad(kMemberB), 0) << "refused while the lock is held";
    Overlay_Remove(kMemberA);
    for (int32_t i = 0; i < 4; ++i) UpdateLoaded();
    EXPECT_EQ(Overlay_GetLoadedId(), kMemberB);
    EXPECT_NE(OverlayElem_GetLayout(b), nullptr);
    // Frees the lock, so the direct requests below are decided by membership and by what is
    // current, not by an element in use.
    Overlay_Remove(kMemberB);
    EXPECT_EQ(Overlay_RequestLoad(0x1234u), 0) << "not a member";
    EXPECT_EQ(Overlay_RequestLoad(kMemberA), 1);
    EXPECT_EQ(Overlay_RequestLoad(kMemberA), 1) << "already current";
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(Overlay_IsLoadDone(kMemberA), 1);
    // A member requested by its name.
    EXPECT_EQ(Overlay_RequestSet("no_such_set"), 0);
    EXPECT_EQ(Overlay_RequestSet(nullptr), 0);
    EXPECT_EQ(Overlay_GetLoadedId(), kMemberA) << "a name the set lacks changes nothing";
    EXPECT_EQ(Overlay_RequestSet("opening_intro"), 1);
    EXPECT_EQ(Overlay_GetLoadedId(), kMemberB);
    Loading_WaitIdle(Loading_GetManager());
}

// ---- Drawing on the running device ----

class OverlayDrawTest : public PrimDeviceTest {
protected:
    // The device comes up before the layouts are loaded, and in TearDown it goes down last, after
    // the overlays and the engine are gone.
    void SetUp() override
    {
        PrimDeviceTest::SetUp();
        StandIn_Reset();
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        ASSERT_TRUE(engine->Load(TwoLayouts(), kPackage)) << engine->lastError;
        Overlay_Init(nullptr);
    }
    void TearDown() override
    {
        Overlay_Reset();
        engine.reset();
        StandIn_Reset();
        PrimDeviceTest::TearDown();
    }
    // The depth clears one Overlay_DrawAll records.
    static int32_t ClearsOfOneDraw()
    {
        BeginFrame();
        COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
        // Taken after BeginFrame, so commands recorded by the frame start are not counted. The
        // range is read before EndFrame for the same reason.
        const uint8_t* from = list->write;
        Overlay_DrawAll(nullptr);
        int32_t clears = 0;
        for (const RECORDED_COMMAND& c : RecordedCommands(from, list->write)) clears += c.kind == CMD_CLEAR ? 1 : 0;
        EndFrame();
        return clears;
    }

    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(OverlayDrawTest, EachListWithSomethingToDrawClearsTheDepthOnceBeforeIt)
{
    // The count follows the lists and not the elements: {1, 1, 3, 3} puts four elements in two
    // lists and gives 2 clears, the same as {1, 3}.
    const struct {
        std::vector<int32_t> lists;
        int32_t clears;
    } cases[] = {{{1, 3}, 2}, {{1, 1, 3, 3}, 2}, {{0, 1, 2, 3}, 4}, {{}, 0}};
    for (const auto& c : cases) {
        Overlay_Init(nullptr);
        // Four different ids, because a repeated one would ask the earlier element to stop and
        // change what is drawn.
        const NAME_HASH ids[4] = {kLong, kShort, kOthers[0], kOthers[1]};
        for (size_t i = 0; i < c.lists.size(); ++i) ASSERT_NE(Overlay_Add(c.lists[i], ids[i]), nullptr);
        // A step of zero binds the layouts, without which nothing would be drawn, and leaves them
        // at their first pose.
        Overlay_UpdateAll(nullptr, 0.0f);
        EXPECT_EQ(ClearsOfOneDraw(), c.clears) << c.lists.size() << " elements";
    }
    Overlay_Init(nullptr);
    OVERLAY_ELEMENT* hidden = Overlay_Add(2, kLong);
    Overlay_Add(3, 0xBEEFu);  // not started: no layout
    OverlayElem_SetVisible(hidden, 0);
    Overlay_UpdateAll(nullptr, 0.0f);
    EXPECT_EQ(ClearsOfOneDraw(), 0) << "a hidden element and one without a layout draw nothing";
    // The id of the hidden element again: that one is asked to stop, and list 0 becomes the one
    // list with something to draw, hence a single clear once drawing is enabled.
    Overlay_Add(0, kLong);
    Overlay_UpdateAll(nullptr, 0.0f);
    Overlay_DisableDraw();
    EXPECT_EQ(ClearsOfOneDraw(), 0);
    Overlay_EnableDraw();
    EXPECT_EQ(ClearsOfOneDraw(), 1);
}

TEST_F(OverlayDrawTest, HidingAllTakesEveryElementOffTheScreenAndLeavesLaterOnesShown)
{
    Overlay_Add(1, kLong);
    Overlay_Add(3, kShort);
    Overlay_UpdateAll(nullptr, 0.0f);
    ASSERT_EQ(ClearsOfOneDraw(), 2);
    // Acts on the elements present at the call and sets no lasting switch, unlike
    // Overlay_DisableDraw, which holds back the drawing until it is enabled again.
    Overlay_HideAll();
    EXPECT_EQ(ClearsOfOneDraw(), 0) << "nothing is drawn";
    EXPECT_EQ(Overlay_CountVisible(), 0);
    Overlay_Add(2, kOthers[0]);
    Overlay_UpdateAll(nullptr, 0.0f);
    EXPECT_EQ(ClearsOfOneDraw(), 1) << "an element added after the hiding shows";
}

TEST_F(OverlayDrawTest, AnElementsPromptControllerIsInForceWhileItDraws)
{
    OVERLAY_ELEMENT* e = Overlay_Add(1, kLong);
    OverlayElem_SetPromptController(e, 3);
    Overlay_UpdateAll(nullptr, 0.0f);
    // The glyph queries tell which controller the texts ask for while the element draws.
    static std::vector<int32_t> asked;
    asked.clear();
    GameGlyph_SetQueries([](int32_t controller, int32_t) -> NAME_HASH { asked.push_back(controller); return 0; }, nullptr);
    // Provider 1 differs from the element's 3, so the check after the draw can tell a restored
    // provider from one left behind by the element.
    GameGlyph_SetProvider(1);
    ClearsOfOneDraw();
    EXPECT_EQ(GameGlyph_GetProvider(), 1) << "the previous one is given back";
    for (int32_t c : asked) EXPECT_EQ(c, 3) << "every glyph of the element is the element's controller's";
    OverlayElem_SetPromptController(e, -1);
    ClearsOfOneDraw();
    EXPECT_EQ(GameGlyph_GetProvider(), 1) << "an element without its own controller leaves the current one";
    // The queries and the provider are global, so they are put back for the tests that run later.
    GameGlyph_SetQueries(nullptr, nullptr);
    GameGlyph_SetProvider(0);
}

}  // namespace

// A side's style brings its preset colours; a stored style outside the table is held to it and a
// side other than home or away is refused.
TEST(OverlaySideStyles, ASideTakesItsStylesPresetAndBadValuesStayInTheTable)
{
    // Side styles are global and have no fixture, so they are reset here and again at the end.
    Overlay_ResetSideStyles();
    Overlay_SetSideStyle(1, OVERLAY_STREET_STYLE);
    EXPECT_EQ(Overlay_GetSideStyle(1)->style, OVERLAY_STREET_STYLE);
    EXPECT_EQ(Overlay_GetSideStyle(1)->colours.primary, Overlay_GetStylePreset(OVERLAY_STREET_STYLE)->primary);
    EXPECT_EQ(Overlay_GetSideStyle(0)->style, 0) << "the other side keeps its own";
    EXPECT_NE(Overlay_GetStylePreset(1)->primary, Overlay_GetStylePreset(2)->primary) << "styles differ";
    // The cases run in order and build on each other. Style 999 is held to the last entry and -5
    // to entry 0; sides 2 and -1 are refused, so home still shows the 0 left by the second case.
    // Away keeps the street style throughout.
    const struct {
        int32_t side, style, homeAfter, awayAfter;
    } cases[] = {{0, 999, OVERLAY_STYLES - 1, OVERLAY_STREET_STYLE}, {0, -5, 0, OVERLAY_STREET_STYLE}, {2, 7, 0, OVERLAY_STREET_STYLE},
                 {-1, 7, 0, OVERLAY_STREET_STYLE}};
    for (const auto& c : cases) {
        Overlay_SetSideStyle(c.side, c.style);
        EXPECT_EQ(Overlay_GetSideStyle(0)->style, c.homeAfter) << c.side << " " << c.style;
        EXPECT_EQ(Overlay_GetSideStyle(1)->style, c.awayAfter) << c.side << " " << c.style;
    }
    Overlay_ResetSideStyles();
}
