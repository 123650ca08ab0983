// The front end's resource contexts over a folder the front-end writer filled: which archives go
// into which contexts with how many resident slots, a second load that loads nothing, an unload
// while not loaded, and the team art dropped and brought back.
#include "common/code/online/onlineprivacy.h"
#include "common/code/arena/uniformart.h"
#include "common/code/frontend/frontend.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/menus/layout.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/menus/portrait.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/vipavatar.h"
#include "common/code/standins/standin.h"
#include "file/file.h"
#include "gfx/device.h"
#include "gfx/texture.h"
#include "file/win32device.h"
#include "common/code/shell/credits.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/folder_device.h"
#include "tests/support/temp_folder.h"
#include "tools/frontend/frontendwriter.h"
#include "zqresource/asynccontext.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8CA1u;

// Fixture that writes a set of front-end archives into a temporary folder and mounts it as a
// device, so the real load and unload calls run against files. Each test starts with nothing of
// the front end requested and chooses itself which of the two sets, the sync one or the main one,
// it loads.
class FrontEndTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The front end's archive holds the popups' layouts and scenes and the credits: their handlers are in
        // place, as the program's start-up puts them, before it loads.
        LayoutHandlers_Register();
        Credits_RegisterHandler();
        StartModelModule();
        // The archives must be on disk before the loads look for them; the assert stops a test
        // that would otherwise run against an empty folder.
        ASSERT_TRUE(FrontEndWriter_SaveAll(tmp.Path(), FRONTEND_CONTENT{{5, 15}, {1000, 1001}, {2}}));
        ASSERT_TRUE(folder_.Mount(tmp.Path(), kFolderDevice));
    }
    void TearDown() override
    {
        // Both unloads are called whatever the test did: a set that is already gone is left alone,
        // so a test may unload by itself.
        FrontEnd_Unload();
        FrontEnd_UnloadSync();
        // Loads and unloads finish in the background, so the folder is unmounted only once the
        // manager is idle.
        Loading_WaitIdle(Loading_GetManager());
        folder_.Unmount();
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        Credits_UnregisterHandler();
        ShellTest::TearDown();
    }
    // Asks whether a root context with that id is registered. It says nothing about whether the
    // archive inside it was complete.
    static bool Loaded(NAME_HASH id) { return Resource_FindRootContext(Resource_GetGlobal(), id) != nullptr; }
    // Reads through the returned context without a null check, so use it only for contexts that
    // have slots and are loaded.
    static uint32_t Slots(NAME_HASH id) { return FrontEnd_GetAsyncContext(id)->slotCount; }

    TEMP_FOLDER tmp;
    TEST_FOLDER_DEVICE folder_;
};

TEST_F(FrontEndTest, EachArchiveGoesIntoItsContextWithItsSlots)
{
    FrontEnd_LoadSync();
    // Both sets are requested one after the other and a single wait covers them; nothing below may
    // be checked before that wait.
    FrontEnd_Load();
    Loading_WaitIdle(Loading_GetManager());
    struct CASE {
        NAME_HASH id;
        uint32_t slots;  // 0: a static context
    };
    const CASE cases[] = {
        {FRONTEND_CONTEXT_MENUS, 0},       {FRONTEND_CONTEXT_SYNC, 0},         {FRONTEND_CONTEXT_LEFT_MOVIES, 2},
        {FRONTEND_CONTEXT_RIGHT_MOVIES, 2}, {FRONTEND_CONTEXT_LOGOS3D, 6},     {FRONTEND_CONTEXT_LOGOS, 4},
        {FRONTEND_CONTEXT_SMALL_LOGOS, 30},
    };
    for (const CASE& c : cases) {
        // Adds the context id in hex to a failure message, since the loop runs the same checks for
        // seven contexts.
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_TRUE(Loaded(c.id));
        // Static contexts have no slot count to ask for, so for those only their presence is
        // checked.
        if (c.slots != 0) {
            EXPECT_EQ(Slots(c.id), c.slots);
        }
    }
    EXPECT_EQ(VipAvatar_IsLoaded(), 1) << "the profile avatars come with the logos";
    EXPECT_TRUE(Loaded(PORTRAIT_CONTEXT)) << "the portraits in theirs";
    EXPECT_EQ(Portrait_GetContext()->slotCount, 22u);
    EXPECT_EQ(Portrait_IsLoaded(), 1);
    EXPECT_TRUE(Loaded(UNIFORM_PORTRAITS_CONTEXT)) << "the uniform portraits in their own context";
    EXPECT_EQ(UniformPortraits_IsLoaded(), 1);
    EXPECT_EQ(FrontEnd_IsLoaded(), 1);
    // Wrapping both sides in strings compares the characters; the bare pointers would differ even
    // for equal text.
    EXPECT_EQ(std::u16string(OnlinePrivacy_GetText()), std::u16string(FRONTEND_PRIVACY_TEXT))
        << "the privacy handler, linked before frontend.iff, took its text";
}

TEST_F(FrontEndTest, ASecondLoadLoadsNothingAndAnUnloadWhileNotLoadedUnloadsNothing)
{
    FrontEnd_Load();
    // The second request comes before the first has finished, so it must be turned down on the
    // strength of the request alone, not of the finished load.
    FrontEnd_Load();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(Portrait_IsLoaded(), 1);
    EXPECT_TRUE(Loaded(FRONTEND_CONTEXT_MENUS));
    EXPECT_EQ(SaveData_IsFrontEndArtLoaded(), 1) << "the save-data screens see the team art";
    TEXTURE_RECORD* still = HighlightStill_Get();
    // The still takes the size of the back buffer, so without a device or with a zero-width buffer
    // these checks are skipped and the rest of the test goes on.
    if (GFX_DEVICE* device = Gfx_GetDevice(); device != nullptr && device->backBuffer.width != 0) {
        ASSERT_NE(still, nullptr) << "the highlight still comes with the team art";
        EXPECT_EQ(still->width, device->backBuffer.width);
        EXPECT_EQ(still->height, device->backBuffer.height);
        // The highlight editor's export copies the frame it writes into the still.
        const uint32_t captures = HighlightStill_CountCaptures();
        Gfx_BeginFrame();
        // The copy is recorded between the start and the end of a frame. The count is read after
        // the queued frames are done and must be exactly one higher than before.
        EXPECT_EQ(HighlightStill_Capture(), 1);
        Gfx_EndFrame();
        Gfx_WaitForQueuedFrames();
        EXPECT_EQ(HighlightStill_CountCaptures(), captures + 1);
    }

    FrontEnd_Unload();
    // The unload is not done when the call returns, so the contexts are looked up only after this
    // wait.
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_MENUS));
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_LOGOS));
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_SMALL_LOGOS));
    EXPECT_FALSE(Loaded(PORTRAIT_CONTEXT));
    EXPECT_EQ(Portrait_IsLoaded(), 0);
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_LOGOS3D));
    EXPECT_EQ(VipAvatar_IsLoaded(), 0);
    EXPECT_EQ(SaveData_IsFrontEndArtLoaded(), 0);
    EXPECT_EQ(HighlightStill_Get(), nullptr) << "and goes with it";
    EXPECT_EQ(HighlightStill_Capture(), 0) << "nothing to copy into";
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, ONLINEPRIVACY_RESOURCE_TYPE), nullptr)
        << "the privacy handler goes with the package";
    EXPECT_EQ(std::u16string(OnlinePrivacy_GetText()), std::u16string(FRONTEND_PRIVACY_TEXT)) << "its text stays";
    // Empties the call log, so that a count of 0 after the next call speaks for the second unload
    // alone.
    StandIn_ClearLog();
    FrontEnd_Unload();
    EXPECT_EQ(StandIn_CallCount(), 0u) << "nothing is released twice";
    EXPECT_EQ(FrontEnd_IsLoaded(), 0);

    // Loaded again (as after a game): the same slot counts as at start-up.
    FrontEnd_Load();
    Loading_WaitIdle(Loading_GetManager());
    // The slot counts are checked again because the contexts are created anew by this load.
    EXPECT_EQ(Slots(FRONTEND_CONTEXT_LOGOS), 4u);
    EXPECT_EQ(Slots(FRONTEND_CONTEXT_SMALL_LOGOS), 30u);
    EXPECT_EQ(Slots(FRONTEND_CONTEXT_LOGOS3D), 6u);
    EXPECT_TRUE(Loaded(FRONTEND_CONTEXT_LOGOS));
}

TEST_F(FrontEndTest, TheSyncUnloadStopsTheMoviesFirstAndMissingArchivesLeaveTheirContextsOut)
{
    FrontEnd_LoadSync();
    Loading_WaitIdle(Loading_GetManager());
    // An assert, as the checks after the unload would prove nothing if the movies had not been
    // there at first.
    ASSERT_TRUE(Loaded(FRONTEND_CONTEXT_LEFT_MOVIES));
    FrontEnd_UnloadSync();
    Loading_WaitIdle(Loading_GetManager());
    // The players read from the movie contexts, so each slot must be idle by the time those
    // contexts are gone.
    for (int32_t slot = 0; slot < MOVIE_PLAYER_SLOTS; ++slot) EXPECT_EQ(MoviePlayer_Get(slot)->state, MOVIE_PLAYER_IDLE);
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_LEFT_MOVIES));
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_RIGHT_MOVIES));
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_SYNC));

    // The folder without its front-end archives: the loads fail and nothing is there.
    for (const char* name : {"frontend.iff", "cached_logos.iff", "logos_small.iff", "logos3d.iff"}) {
        // The folder stays mounted and only the files go, so the load below finds its device but
        // not its archives.
        std::remove((tmp / name).c_str());
    }
    FrontEnd_Load();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_MENUS));
    EXPECT_FALSE(Loaded(FRONTEND_CONTEXT_LOGOS));
    // FrontEnd_IsLoaded tells that the set was requested, not that its archives were found. Code
    // that reads a context has to cope with its absence even when this returns 1.
    EXPECT_EQ(FrontEnd_IsLoaded(), 1) << "the set counts as loaded; its readers find nothing";
}

}  // namespace
