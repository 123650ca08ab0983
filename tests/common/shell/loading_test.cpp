// The loading manager's queue: order, completions, unloads by name and a full table.
#include "common/code/arena/fbeffects.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/replay/rawdata.h"
#include "common/code/shell/loading.h"

#include <gtest/gtest.h>

#include "common/code/audio/audioevent.h"
#include "core/hash.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/inputscript.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "host/os/os.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/asyncthread.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

struct DONE_CALL {
    int32_t id;
    int32_t success;
};

struct DONE_LOG {
    std::vector<DONE_CALL> calls;
    std::vector<std::vector<bool>> loadedAtCall;  // which of the watched contexts were in the tree
    std::vector<NAME_HASH> watched;
};

struct DONE_DATA {
    int32_t id;
    DONE_LOG* log;
};

int32_t RecordDone(int32_t success, void* data) {
    DONE_DATA* d = static_cast<DONE_DATA*>(data);
    d->log->calls.push_back({d->id, success});
    std::vector<bool> loaded;
    for (NAME_HASH hash : d->log->watched) {
        loaded.push_back(Resource_FindRootContext(Resource_GetGlobal(), hash) != nullptr);
    }
    d->log->loadedAtCall.push_back(loaded);
    return 0;
}

std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

constexpr NAME_HASH kBlobType = 0x424C4F42u;

class LoadingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Resource_RegisterHandler(Resource_GetGlobal(), &handler);
    }
    void TearDown() override {
        Loading_WaitIdle(Loading_GetManager());
        for (NAME_HASH hash : hashes) {
            Loading_UnloadByName(Loading_GetManager(), nullptr, hash, nullptr);
        }
        ShellTest::TearDown();
    }
    // A small archive of one resource, written where the default device finds it by full path.
    std::u16string WriteArchive(const std::string& name, const char* content) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
        w.SetData(w.AddResource(Hash_Narrow(name.c_str()), kBlobType), 0, content,
                  static_cast<uint32_t>(std::char_traits<char>::length(content) + 1));
        EXPECT_TRUE(Archive_SaveFile(tmp / name, w.WriteStatic()));
        return W(tmp / name);
    }
    NAME_HASH Watch(const char* name) {
        const NAME_HASH hash = Hash_Narrow(name);
        hashes.push_back(hash);
        log.watched.push_back(hash);
        return hash;
    }
    RECORDING_HANDLER handler{kBlobType};
    TEMP_FOLDER tmp;
    DONE_LOG log;
    std::vector<NAME_HASH> hashes;
};

TEST_F(LoadingTest, ThreeArchivesQueuedTogetherLoadOneAtATimeInOrder) {
    const char* names[3] = {"first.iff", "second.iff", "third.iff"};
    static ZQSTATICCONTEXT contexts[3];
    DONE_DATA data[3];
    std::u16string paths[3];
    for (int i = 0; i < 3; ++i) {
        paths[i] = WriteArchive(names[i], names[i]);
        data[i] = {i, &log};
    }
    for (int i = 0; i < 3; ++i) {
        Loading_LoadStaticContext(Loading_GetManager(), &contexts[i], Watch(names[i]), paths[i].c_str(), nullptr, nullptr,
                                  nullptr, RecordDone, &data[i], u"loading_test", __LINE__);
    }
    EXPECT_EQ(Loading_CountOutstanding(Loading_GetManager()), 3);
    EXPECT_TRUE(log.calls.empty()) << "completions come with the engine's update, not at queueing";
    const uint32_t scenes = FrameBufferEffect_GetState()->scenes;
    Main_PresentLoadingFrames();
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager())) << "the loading loop returns once every load is done";
    EXPECT_GE(FrameBufferEffect_GetState()->scenes, scenes + 1) << "frames were presented while loading";
    ASSERT_EQ(log.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log.calls[i].id, i) << "in the order queued";
        EXPECT_EQ(log.calls[i].success, 1);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(log.loadedAtCall[i][j], j <= i) << "at load " << i << ", archive " << j;
        }
    }
}

// A scripted run's start-up does not run its boot screens on by how long the machine takes to
// read: it presents one frame, once the loads are in, so the script's first keys meet the same
// screen every run (the legal screens had sometimes ended before them, and the walk went astray).
TEST_F(LoadingTest, AScriptedRunPresentsOneFrameOnceTheLoadsAreIn) {
    static ZQSTATICCONTEXT context;
    DONE_DATA data = {1, &log};
    const std::u16string path = WriteArchive("scripted.iff", "scripted");
    ASSERT_EQ(InputScript_Start("/game/hoopgame -quitframe 100000"), 1);
    Loading_LoadStaticContext(Loading_GetManager(), &context, Watch("scripted.iff"), path.c_str(), nullptr, nullptr,
                              nullptr, RecordDone, &data, u"loading_test", __LINE__);
    const uint32_t scenes = FrameBufferEffect_GetState()->scenes;
    Main_PresentLoadingFrames();
    InputScript_Stop();
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
    EXPECT_EQ(FrameBufferEffect_GetState()->scenes, scenes + 1) << "one frame, however long the load took";
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].success, 1);
}

TEST_F(LoadingTest, UnloadByNameResultsAndCompletions) {
    static ZQSTATICCONTEXT first, second;
    DONE_DATA loadFirst = {1, &log}, loadSecond = {2, &log}, unload = {10, &log};
    const std::u16string a = WriteArchive("a.iff", "a"), b = WriteArchive("b.iff", "b");
    const NAME_HASH aHash = Watch("a.iff"), bHash = Watch("b.iff");

    EXPECT_EQ(Loading_UnloadByName(Loading_GetManager(), RecordDone, Hash_Narrow("nothing"), &unload), 3);
    EXPECT_TRUE(log.calls.empty()) << "nothing loaded or queued: no completion";

    // The second load waits behind the first: unloading it cancels it before it runs.
    Loading_LoadStaticContext(Loading_GetManager(), &first, aHash, a.c_str(), nullptr, nullptr, nullptr, RecordDone,
                              &loadFirst, u"loading_test", __LINE__);
    Loading_LoadStaticContext(Loading_GetManager(), &second, bHash, b.c_str(), nullptr, nullptr, nullptr, RecordDone,
                              &loadSecond, u"loading_test", __LINE__);
    EXPECT_EQ(Loading_UnloadByName(Loading_GetManager(), RecordDone, bHash, &unload), 1);
    Loading_WaitIdle(Loading_GetManager());
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const DONE_CALL& c : log.calls) seen.push_back({c.id, c.success});
    const std::vector<std::pair<int32_t, int32_t>> cancelled = {{2, 0}, {10, 0}, {1, 1}};
    EXPECT_EQ(seen, cancelled) << "the cancelled load is told 0, then the unload's own report; the first loads";
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), bHash), nullptr);
    EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), aHash), nullptr);

    // A loaded context is unloaded at once.
    log.calls.clear();
    EXPECT_EQ(Loading_UnloadByName(Loading_GetManager(), RecordDone, aHash, &unload), 1);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), aHash), nullptr);
    EXPECT_EQ(Loading_UnloadByName(Loading_GetManager(), RecordDone, aHash, &unload), 3) << "and is then unknown";

    // Without a done function the unload of a load in flight returns only when all is done.
    Loading_LoadStaticContext(Loading_GetManager(), &first, aHash, a.c_str(), nullptr, nullptr, nullptr, nullptr,
                              nullptr, u"loading_test", __LINE__);
    const int32_t result = Loading_UnloadByName(Loading_GetManager(), nullptr, aHash, nullptr);
    EXPECT_TRUE(result == 1 || result == 2) << result;
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), aHash), nullptr);
}

TEST_F(LoadingTest, The257thLoadIsDroppedAndToldSoAtOnce) {
    constexpr int32_t kLoads = LOADING_REQUEST_COUNT + 1;
    std::unique_ptr<ZQSTATICCONTEXT[]> contexts(new ZQSTATICCONTEXT[kLoads]);
    std::vector<DONE_DATA> data(kLoads);
    const std::u16string missing = W(tmp / "missing.iff");
    for (int32_t i = 0; i < kLoads; ++i) {
        data[i] = {i, &log};
        const NAME_HASH hash = Hash_Narrow(("load" + std::to_string(i)).c_str());
        Loading_LoadStaticContext(Loading_GetManager(), &contexts[i], hash, missing.c_str(), nullptr, nullptr, nullptr,
                                  RecordDone, &data[i], u"loading_test", __LINE__);
    }
    EXPECT_EQ(Loading_CountOutstanding(Loading_GetManager()), static_cast<int32_t>(LOADING_REQUEST_COUNT));
    ASSERT_EQ(log.calls.size(), 1u) << "only the dropped load has its answer yet";
    EXPECT_EQ(log.calls[0].id, kLoads - 1);
    EXPECT_EQ(log.calls[0].success, 0);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
    EXPECT_EQ(log.calls.size(), static_cast<size_t>(kLoads)) << "every queued load completes once";
    for (size_t i = 1; i < log.calls.size(); ++i) EXPECT_EQ(log.calls[i].success, 0) << "a missing file fails";
}

// The program's quit ends the async worker; loads queued after it (the front end's, asked for
// as the title page came back) never run. The exit steps wait for the manager to be idle: each
// such load is told 0 and the wait ends.
TEST_F(LoadingTest, AWaitAfterTheQuitEndsWithWhatTheWorkerWillNotRunToldZero) {
    static ZQSTATICCONTEXT contexts[2];
    DONE_DATA data[2] = {{0, &log}, {1, &log}};
    const std::u16string a = WriteArchive("quit_a.iff", "a"), b = WriteArchive("quit_b.iff", "b");
    ZQASYNCTHREAD* worker = AsyncThread_Get();
    Lib_GetBootData()->quitFlag.store(1);
    for (int i = 0; i < 5000 && !AsyncThread_HasEnded(worker); ++i) Os_SleepMicroseconds(1000);
    ASSERT_TRUE(AsyncThread_HasEnded(worker)) << "the worker ends once the program quits";
    Loading_LoadStaticContext(Loading_GetManager(), &contexts[0], Watch("quit_a.iff"), a.c_str(), nullptr, nullptr,
                              nullptr, RecordDone, &data[0], u"loading_test", __LINE__);
    Loading_LoadStaticContext(Loading_GetManager(), &contexts[1], Watch("quit_b.iff"), b.c_str(), nullptr, nullptr,
                              nullptr, RecordDone, &data[1], u"loading_test", __LINE__);
    EXPECT_EQ(Loading_CountOutstanding(Loading_GetManager()), 2);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
    ASSERT_EQ(log.calls.size(), 2u);
    for (const DONE_CALL& c : log.calls) EXPECT_EQ(c.success, 0) << "load " << c.id << " never ran";
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), Hash_Narrow("quit_a.iff")), nullptr);
    // The quit called off, the worker runs again and the next load loads.
    Lib_GetBootData()->quitFlag.store(0);
    AsyncThread_Start(worker, OS_PRIORITY_ABOVE_NORMAL, 0x40000);
    log.calls.clear();
    Loading_LoadStaticContext(Loading_GetManager(), &contexts[0], Hash_Narrow("quit_a.iff"), a.c_str(), nullptr,
                              nullptr, nullptr, RecordDone, &data[0], u"loading_test", __LINE__);
    Loading_WaitIdle(Loading_GetManager());
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].success, 1);
}

}  // namespace

namespace {

// The sample game folder (the program's folder, one above the test binaries) holds the
// archives the start-up loads; global.iff among them must load as it is written.
TEST_F(LoadingTest, TheSampleGlobalArchiveLoads) {
    char program[1024];
    ASSERT_GT(Os_GetProgramPath(program, sizeof(program)), 0u);
    std::string folder(program);
    folder.resize(folder.rfind('/'));
    folder.resize(folder.rfind('/') + 1);
    if (!std::ifstream(folder + "global.iff").good()) GTEST_SKIP() << "no sample folder beside the tests";
    static ZQSTATICCONTEXT context;
    DONE_DATA data = {0, &log};
    const std::u16string path = W(folder + "global.iff");
    // As the program's start-up does: the menus' cues come in a macro bank, the list widget's
    // scenes and the options layout through the model and layout handlers.
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    Model_RegisterHandlers(Resource_GetGlobal());
    LayoutHandlers_Register();
    AudioEvent_Init();
    AudioMacro_RegisterHandler();
    SpeechCache_Init();
    SpeechCache_RegisterHandler();
    SpeechIndex_RegisterHandler();
    RawData_RegisterHandler();  // the replay camera presets
    StringRes_RegisterHandler();  // the roster's biographies and the drill descriptions
    Loading_LoadStaticContext(Loading_GetManager(), &context, Watch("global.iff"), path.c_str(), nullptr, nullptr,
                              nullptr, RecordDone, &data, u"loading_test", __LINE__);
    Loading_WaitIdle(Loading_GetManager());
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].success, 1);
    EXPECT_NE(AudioMacro_Find(Hash_WideNoCase(u"Ambient: Menu Select")), nullptr) << "the menus' select cue";
    EXPECT_NE(SpeechCache_First(), nullptr) << "the announcer's cache is loaded and linked";
    EXPECT_NE(StringRes_Find(nullptr, u"playerbio"), nullptr) << "the players' biographies";
    EXPECT_NE(StringRes_Find(nullptr, u"drill_descriptions"), nullptr) << "the drill descriptions' keyed table";
    Loading_Unload(Loading_GetManager(), &context, nullptr, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(AudioMacro_FirstBank(), nullptr) << "the unload unlinks the bank";
    LayoutHandlers_Unregister();
    Model_UnregisterHandlers();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
    EXPECT_EQ(SpeechCache_First(), nullptr) << "the unload unlinks the announcer's cache";
    AudioMacro_UnregisterHandler();
    SpeechIndex_UnregisterHandler();
    SpeechCache_UnregisterHandler();
    SpeechCache_Shutdown();
    StringRes_UnregisterHandler();
}

}  // namespace
