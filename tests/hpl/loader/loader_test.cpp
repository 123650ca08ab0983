/*
 * Drives a LOADER over four scripted items and checks the exact order of the calls it makes on
 * them. Each test sets the answers of the FAKE_ITEM objects, steps or queries the loader, and in
 * most cases compares the shared LOG with an expected list. Loader_Evaluate has to come before
 * Loader_Update for a plain load, since an idle loader answers 1 without touching an item. From
 * Loader_Update, 1 means nothing is left to do, 2 means call again, and 0 reports a failed item or
 * a missing preload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hpl/code/loader/loader.h"

namespace {

// An item that logs what the loader asks of it and answers what the test sets.
struct LOG {
    std::vector<std::string> calls;
};

// Keeps only pointers to the log and the name, so both must outlive the item. The answers are
// public fields that a test may change between two updates; the defaults describe an item that is
// needed, loads at once and is already preloaded.
class FAKE_ITEM : public LOADER::ITEM {
public:
    FAKE_ITEM(LOG* l, const char* n) : log(l), name(n) {}
    int32_t IsNeeded() override { return needed; }
    void Load() override { log->calls.push_back(std::string("Load ") + name); }
    int32_t GetLoadState() override { return state; }
    void Unload() override { log->calls.push_back(std::string("Unload ") + name); }
    int32_t GetPreloadStatus() override { return preload; }
    void Attach() override { log->calls.push_back(std::string("Attach ") + name); }
    void Detach() override { log->calls.push_back(std::string("Detach ") + name); }
    int32_t EndPreload() override
    {
        log->calls.push_back(std::string("EndPreload ") + name);
        return 1;
    }
    void GetContextHash(NAME_HASH* out) override { *out = key; }
    // The answer is the same for a, b, c and d; the failure test, where b fails, expects the two
    // parts joined with a colon.
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override { callback->Describe(u"STATIC", u"b.iff"); }

    LOG* log;
    const char* name;
    int32_t needed = 1;
    int32_t state = LOADER_ITEM_LOADED;
    int32_t preload = 1;
    NAME_HASH key = 0;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t i = 0; i < 4; ++i) {
            items.push_back(new FAKE_ITEM(&log, names[i]));
            // Keys run from 100 for a to 103 for d; the hash test looks items up by them and uses
            // 7 as a key that matches none.
            items.back()->key = 100u + static_cast<uint32_t>(i);
        }
        // Comes after the four pushes, since a push that grew the vector would move the array
        // whose address is handed over here.
        Loader_Init(&loader, reinterpret_cast<LOADER::ITEM**>(items.data()), 4);
    }
    void TearDown() override
    {
        for (FAKE_ITEM* item : items) delete item;
    }
    const char* names[4] = {"a", "b", "c", "d"};
    LOG log;
    std::vector<FAKE_ITEM*> items;
    LOADER loader;
};

TEST_F(LoaderTest, IdleAndFinishedLoadersAnswerOneAndDoNothing)
{
    EXPECT_EQ(Loader_Update(&loader), 1);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(Loader_Evaluate(&loader), 0);
    EXPECT_EQ(loader.state, LOADER_LOADING);
    // The items report LOADER_ITEM_LOADED straight after Load, so one update runs through all
    // four.
    EXPECT_EQ(Loader_Update(&loader), 1);
    const size_t calls = log.calls.size();
    EXPECT_EQ(Loader_Update(&loader), 1) << "a call after everything finished";
    EXPECT_EQ(log.calls.size(), calls);
}

TEST_F(LoaderTest, UnneededItemsArePassedWithoutLoadAndInstantLoadsGoOn)
{
    items[1]->needed = 0;
    Loader_Evaluate(&loader);
    EXPECT_EQ(Loader_Update(&loader), 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Load a", "Load c", "Load d"}));
}

TEST_F(LoaderTest, AtMostOneItemIsInFlightAndItemsLoadInListOrder)
{
    items[1]->state = LOADER_ITEM_LOADING;
    Loader_Evaluate(&loader);
    // The first update finishes a and stops at b; the second asks b for its state again without a
    // new Load.
    EXPECT_EQ(Loader_Update(&loader), 2);
    EXPECT_EQ(Loader_Update(&loader), 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Load a", "Load b"})) << "b is loaded once, c waits for it";
    items[1]->state = LOADER_ITEM_LOADED;
    EXPECT_EQ(Loader_Update(&loader), 1);
    EXPECT_EQ(log.calls.back(), "Load d");
}

TEST_F(LoaderTest, AFailingItemAnswersZeroOnceAndTheNextCallGoesOn)
{
    items[1]->state = LOADER_ITEM_FAILED;
    Loader_Evaluate(&loader);
    EXPECT_EQ(Loader_Update(&loader), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Load a", "Load b"}));
    EXPECT_EQ(std::u16string(Loader_GetLastFailure()), u"STATIC:b.iff") << "the failure names item and file";
    // The failed item is left behind: this call goes on at c although b still reports
    // LOADER_ITEM_FAILED.
    EXPECT_EQ(Loader_Update(&loader), 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Load a", "Load b", "Load c", "Load d"}));
}

TEST_F(LoaderTest, UnwindMidLoadUnloadsTheItemInFlightAndEveryFinishedOneLastFirst)
{
    items[1]->needed = 0;
    items[2]->state = LOADER_ITEM_LOADING;
    Loader_Evaluate(&loader);
    EXPECT_EQ(Loader_Update(&loader), 2);
    log.calls.clear();
    Loader_Unwind(&loader);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Unload c", "Unload a"})) << "b was never loaded";
    EXPECT_EQ(loader.state, LOADER_IDLE);
    EXPECT_EQ(loader.started, 0);
    EXPECT_EQ(loader.finished, 0);
    log.calls.clear();
    Loader_Unwind(&loader);
    EXPECT_TRUE(log.calls.empty()) << "a second unwind does nothing";
}

TEST_F(LoaderTest, EvaluateWhileLoadingOnlyRewritesTheActiveWords)
{
    items[0]->state = LOADER_ITEM_LOADING;
    Loader_Evaluate(&loader);
    Loader_Update(&loader);
    items[3]->needed = 0;
    EXPECT_EQ(Loader_Evaluate(&loader), LOADER_LOADING - 1);
    EXPECT_EQ(loader.state, LOADER_LOADING);
    EXPECT_EQ(loader.finished, 0);
    // The new answer of IsNeeded reaches d's active word at once, while a is still in flight.
    EXPECT_EQ(items[3]->active, 0);
}

TEST_F(LoaderTest, PreloadedLoaderPollsAndLoadsFromMemory)
{
    // From this state an update polls GetPreloadStatus, where 1 is ready, 2 still reading and 0
    // missing.
    loader.state = LOADER_PRELOADED;
    items[2]->preload = 2;
    EXPECT_EQ(Loader_Update(&loader), 2) << "a read still running";
    items[3]->preload = 0;
    // c still answers 2 and d answers 0: the missing one decides the result.
    EXPECT_EQ(Loader_Update(&loader), 0) << "a missing preload";
    EXPECT_EQ(Loader_Evaluate(&loader), 0);
    EXPECT_EQ(loader.state, LOADER_PRELOADING);
    items[3]->preload = 1;
    EXPECT_EQ(Loader_Update(&loader), 2);
    EXPECT_EQ(loader.state, LOADER_PRELOADING) << "waits while a read is in progress";
    items[2]->preload = 1;
    // With c ready this update only changes the state and still answers 2; the items are loaded by
    // the next call.
    EXPECT_EQ(Loader_Update(&loader), 2);
    EXPECT_EQ(loader.state, LOADER_LOADING_FROM_MEMORY);
    // An inactive item still gets EndPreload but no Attach, Load or Detach, as b shows in the list
    // below.
    items[1]->active = 0;
    EXPECT_EQ(Loader_Update(&loader), 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Attach a", "Load a", "Detach a", "EndPreload a", "EndPreload b",
                                                   "Attach c", "Load c", "Detach c", "EndPreload c", "Attach d",
                                                   "Load d", "Detach d", "EndPreload d"}));
}

TEST_F(LoaderTest, BusyAndUnknownStates)
{
    loader.state = LOADER_BUSY;
    EXPECT_EQ(Loader_Update(&loader), 2);
    loader.state = 6;
    EXPECT_EQ(Loader_Update(&loader), 1);
    loader.state = LOADER_PRELOADING;
    // From a preload the unwind goes back to LOADER_PRELOADED, not to LOADER_IDLE as it does from
    // a plain load.
    Loader_Unwind(&loader);
    EXPECT_EQ(loader.state, LOADER_PRELOADED) << "the preloaded archives stay in memory";
}

TEST_F(LoaderTest, ItemsAreFoundByContextHash)
{
    EXPECT_EQ(Loader_FindItem(&loader, 102u), items[2]);
    EXPECT_EQ(Loader_FindItem(&loader, 7u), nullptr);
    Loader_LoadItem(&loader, 101u);
    Loader_UnloadItem(&loader, 101u);
    // A key that no item has is ignored, so the log holds just the two calls on b.
    Loader_LoadItem(&loader, 7u);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Load b", "Unload b"}));
    items[3]->preload = 2;
    EXPECT_EQ(Loader_IsItemPreloaded(&loader, 103u), 0);
    EXPECT_EQ(Loader_IsItemPreloaded(&loader, 100u), 1);
}

}  // namespace
