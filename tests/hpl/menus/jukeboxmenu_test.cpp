// The jukebox screens' playlist rules without a player: the catalogue list's and the playlist's
// limits, the play-mode button, and what leaving stores.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/jukebox.h"
#include "core/gameheap.h"
#include "hpl/code/menus/jukeboxmenu.h"
#include "common/code/audio/menumusic.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/context.h"

namespace {

// Runs the menu's rules on a real catalogue and jukebox but with no voice to play on. Each test
// starts with a zeroed stored playlist, an empty jukebox and a freshly filled catalogue list.
class JukeboxMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        // The copy has to be taken before the memset below, or TearDown would put back zeros.
        std::memcpy(saved, Stored(), sizeof(saved));
        userList = GameSettings_GetOptionWord(MENU_MUSIC_OPTION_USER_LIST);
        std::memset(Stored(), 0, GAMESETTINGS_PLAYLIST_SIZE);
        Jukebox_Init();
        JukeboxMenu_Reset();
        // Filled after the reset, so the rows are those of this call and not left over from an
        // earlier test.
        JukeboxMenu_FillCatalogue();
    }
    void TearDown() override
    {
        JukeboxMenu_Reset();
        Jukebox_Shutdown();
        std::memcpy(Stored(), saved, sizeof(saved));
        GameSettings_SetOptionWord(MENU_MUSIC_OPTION_USER_LIST, userList);
        TextPool_Shutdown();
    }
    static uint8_t* Stored() { return GameSettings_GetOptions() + OPTION_PLAYLIST; }
    // Reads the stored playlist from slot 0 up to the first slot without a song and keeps the
    // group of each, in stored order.
    static std::vector<int32_t> StoredGroups()
    {
        std::vector<int32_t> groups;
        for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) {
            int32_t list = 0, index = 0;
            uint32_t id = 0;
            if (!GameSettings_GetPlaylistSong(i, &list, &index, &id)) break;
            groups.push_back(list);
        }
        return groups;
    }
    // Gives the first row of the group, or -1 when no row has it. Tests name groups rather than
    // rows, so they don't depend on how many tracks come before.
    int32_t RowOfGroup(int32_t group)
    {
        const JUKEBOX_MENU_STATE* s = JukeboxMenu_GetState();
        for (int32_t r = 0; r < s->count; ++r)
            if (s->list[r].group == group) return r;
        return -1;
    }
    uint8_t saved[GAMESETTINGS_PLAYLIST_SIZE];
    int32_t userList = 0;
};

TEST_F(JukeboxMenuTest, TheCatalogueListHoldsEveryAvailableTrackInOrderAndNeverPasses150)
{
    const JUKEBOX_MENU_STATE* s = JukeboxMenu_GetState();
    // The loop below would pass on an empty list, so an empty one fails here.
    ASSERT_GT(s->count, 0);
    for (int32_t r = 1; r < s->count; ++r) {
        // Strictly ascending pairs: (2, 5) then (3, 0) passes by group, (3, 0) then (3, 1) by
        // track, and the same pair twice fails.
        const bool ordered = s->list[r - 1].group < s->list[r].group ||
                             (s->list[r - 1].group == s->list[r].group && s->list[r - 1].track < s->list[r].track);
        EXPECT_TRUE(ordered) << "row " << r << " follows group and track order";
    }
    // 200 additions exceed the capacity from any starting count. The surplus is refused without
    // moving the count, and a refused row returns 0.
    for (int32_t i = 0; i < 200; ++i) JukeboxMenu_AddCatalogueRow(0, 0, 0);
    EXPECT_EQ(s->count, JUKEBOX_MENU_LIST_CAPACITY);
    EXPECT_EQ(JukeboxMenu_AddCatalogueRow(0, 0, 0), 0);
}

TEST_F(JukeboxMenuTest, ARowJoinsAndLeavesThePlaylistButThePlaylistNeverPasses400)
{
    const int32_t row = RowOfGroup(3);
    ASSERT_GE(row, 0);
    EXPECT_EQ(JukeboxMenu_IsChecked(row), 0);
    JukeboxMenu_ToggleRow(row);
    EXPECT_EQ(JukeboxMenu_IsChecked(row), 1);
    EXPECT_EQ(JukeboxMenu_GetState()->modified, 1);
    JukeboxMenu_ToggleRow(row);
    EXPECT_EQ(JukeboxMenu_IsChecked(row), 0);
    EXPECT_EQ(Jukebox_GetEntryCount(), 0);

    // The same track is added over and over, which works because the playlist accepts duplicates.
    // It belongs to group 0, so the row of group 3 stays unchecked and the last toggle really
    // tries to add.
    for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) Jukebox_AddEntry(0, 0, Jukebox_GetCheckWord(0, 0));
    ASSERT_EQ(Jukebox_GetEntryCount(), JUKEBOX_PLAYLIST_CAPACITY);
    JukeboxMenu_ToggleRow(row);
    EXPECT_EQ(Jukebox_GetEntryCount(), JUKEBOX_PLAYLIST_CAPACITY);
    EXPECT_EQ(JukeboxMenu_IsChecked(row), 0) << "a full playlist takes no more";
}

TEST_F(JukeboxMenuTest, ThePlayModeButtonCyclesZeroTwoOne)
{
    // The panel acts on the button held in the state, so choosing the button and activating it
    // stand for a press.
    JukeboxMenu_GetState()->panel = JUKEBOX_PANEL_MODE;
    Jukebox_SetPlayMode(0);
    std::vector<int32_t> modes;
    for (int32_t i = 0; i < 4; ++i) {
        JukeboxPanel_Activate(nullptr);
        modes.push_back(Jukebox_GetPlayMode());
    }
    // From mode 0 the presses give 2, 1 and 0; the fourth gives 2 again and shows that the cycle
    // closes.
    EXPECT_EQ(modes, (std::vector<int32_t>{2, 1, 0, 2}));
}

TEST_F(JukeboxMenuTest, LeavingStoresThePlaylistInGroupThenTrackOrder)
{
    // Toggled as 7, 2, 11, 4 so that neither the order of adding nor its reverse matches the
    // expected 2, 4, 7, 11.
    for (int32_t group : {7, 2, 11, 4}) JukeboxMenu_ToggleRow(RowOfGroup(group));
    ASSERT_EQ(Jukebox_GetEntryCount(), 4);
    JukeboxMenu_Commit();
    EXPECT_EQ(StoredGroups(), (std::vector<int32_t>{2, 4, 7, 11}));
    EXPECT_EQ(JukeboxMenu_GetState()->current, 0);
}

TEST_F(JukeboxMenuTest, LeavingWithAnEmptyPlaylistLeavesTheUserPlaylistOffAndStopped)
{
    // The state is set by hand to playing with an empty playlist, so the stop seen below can come
    // only from the commit.
    JukeboxMenu_GetState()->playState = JUKEBOX_MENU_PLAYING;
    JukeboxMenu_GetState()->wasEmpty = 1;
    JukeboxMenu_Commit();
    EXPECT_EQ(JukeboxMenu_GetState()->playState, JUKEBOX_MENU_STOPPED);
    EXPECT_EQ(MenuMusic_GetUserListSetting(), 0) << "the user playlist is off";
    EXPECT_EQ(GameSettings_GetOptionWord(MENU_MUSIC_OPTION_CHANGED), 1) << "the options are marked changed";
}

TEST_F(JukeboxMenuTest, AlbumPicturesAreNamedByPerformerAndNoneOutsideTheCatalogue)
{
    EXPECT_EQ(JukeboxMenu_AlbumPicture(0), Hash_Narrow("album_000"));
    // Performers run from 0 to 24 and the number is padded to three digits, so 24 gives
    // "album_024". 25 and -1 are the nearest values outside and give no name, which is 0.
    EXPECT_EQ(JukeboxMenu_AlbumPicture(24), Hash_Narrow("album_024"));
    EXPECT_EQ(JukeboxMenu_AlbumPicture(25), 0u);
    EXPECT_EQ(JukeboxMenu_AlbumPicture(-1), 0u);
}

// With the player: the first six performers' track lists loaded, one streamed voice for the menu
// music, the user list the jukebox's context.
class JukeboxMenuPlaying : public ShellTest, public VoicePoolFixture {
protected:
    static constexpr NAME_HASH kLists = 0x7E57B0C7u;
    // Shared by the voice and the stream banks written below, so the tracks match the voice that
    // is to play them.
    static constexpr AUDIO_FORMAT kFormat = {2, 22050, 4096, 4};
    void SetUp() override
    {
        ShellTest::SetUp();
        StartPool(false, 16u << 20);
        VoiceSystem_Init();
        ASSERT_EQ(Voice_Play(&music, -1, &kFormat, 1), 1);
        // The menu music's pool is global, so it is emptied first and then holds this fixture's
        // voice alone.
        MenuMusic_GetVoicePool()->head = nullptr;
        VoicePool_Add(MenuMusic_GetVoicePool(), &music);
        TextPool_Init(1024, Main_GetGameHeap());
        std::memcpy(saved, Stored(), sizeof(saved));
        userList = GameSettings_GetOptionWord(MENU_MUSIC_OPTION_USER_LIST);
        std::memset(Stored(), 0, GAMESETTINGS_PLAYLIST_SIZE);
        Jukebox_Init();
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const std::vector<STREAM_BANK_SEGMENT_SPEC> one = {{100, 0.5f}};
        // Each bank is keyed by the hash of its performer's three-digit name. Only these six have
        // tracks to play, so the tests keep to the first rows.
        for (const char16_t* name : {u"000", u"001", u"002", u"003", u"004", u"005"})
            SoundWriter_AddStreamBank(&w, 0, Hash_Wide(name), SoundWriter_StreamBank(u"jukebox.bin", kFormat, one));
        ASSERT_TRUE(Archive_SaveFile(tmp / "tracks.iff", w.WriteStatic()));
        const std::u16string path = Resource_Widen(tmp / "tracks.iff");
        // The result is kept in a member because TearDown runs even when the assertion below
        // fails, and it must unload only what was loaded.
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kLists, path.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
        Jukebox_SelectContext(u"UserList");
        GameSettings_SetPlaylistStopped(0);
        JukeboxMenu_Reset();
        JukeboxMenu_FillCatalogue();
    }
    void TearDown() override
    {
        JukeboxMenu_Reset();
        Jukebox_Shutdown();
        std::memcpy(Stored(), saved, sizeof(saved));
        GameSettings_SetOptionWord(MENU_MUSIC_OPTION_USER_LIST, userList);
        // The pool would otherwise keep pointing at the music member after the fixture is
        // destroyed.
        MenuMusic_GetVoicePool()->head = nullptr;
        VoiceSystem_Shutdown();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kLists);
        TextPool_Shutdown();
        StopPool();
        ShellTest::TearDown();
    }
    static uint8_t* Stored() { return GameSettings_GetOptions() + OPTION_PLAYLIST; }
    // Sets the panel's button directly and activates it, without moving through the panel by
    // events.
    static void Press(int32_t button)
    {
        JukeboxMenu_GetState()->panel = button;
        JukeboxPanel_Activate(nullptr);
    }
    uint8_t saved[GAMESETTINGS_PLAYLIST_SIZE];
    int32_t userList = 0;
    SOUND_VOICE music;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(JukeboxMenuPlaying, AnAddedTrackPlaysAtOnceAndRemovingThePlayingTrackStopsIt)
{
    JukeboxMenu_ToggleRow(3);
    ASSERT_EQ(Jukebox_IsPlaying(), 1) << "the added track plays at once";
    ASSERT_NE(Jukebox_GetCurrentEntry(), nullptr);
    EXPECT_EQ(Jukebox_GetCurrentEntry()->number, 3);
    JukeboxMenu_ToggleRow(3);
    EXPECT_EQ(Jukebox_IsPlaying(), 0) << "removing the playing track stops it";
    EXPECT_EQ(Jukebox_GetEntryCount(), 0);
    EXPECT_EQ(JukeboxMenu_GetState()->current, 0);
}

TEST_F(JukeboxMenuPlaying, ThePanelPausesResumesStopsAndStepsTheCurrentTrack)
{
    JukeboxMenu_ToggleRow(1);
    JukeboxMenu_ToggleRow(2);
    ASSERT_EQ(Jukebox_IsPlaying(), 1);
    // Play/pause chooses between pausing and resuming by this state, so it is set to playing for
    // the first press to pause.
    JukeboxMenu_GetState()->playState = JUKEBOX_MENU_PLAYING;
    Press(JUKEBOX_PANEL_PLAY_PAUSE);
    EXPECT_EQ(JukeboxMenu_GetState()->playState, JUKEBOX_MENU_PAUSED);
    EXPECT_EQ(Jukebox_IsPaused(), 1);
    Press(JUKEBOX_PANEL_PLAY_PAUSE);
    EXPECT_EQ(JukeboxMenu_GetState()->playState, JUKEBOX_MENU_PLAYING);
    EXPECT_EQ(Jukebox_IsPlaying(), 1) << "the paused track resumes";
    Press(JUKEBOX_PANEL_STOP);
    EXPECT_EQ(JukeboxMenu_GetState()->playState, JUKEBOX_MENU_STOPPED);
    EXPECT_EQ(Jukebox_IsPlaying(), 0);
    const int32_t at = JukeboxMenu_GetState()->current;
    Press(JUKEBOX_PANEL_NEXT);
    EXPECT_EQ(JukeboxMenu_GetState()->current, (at + 1) % 2) << "stopped: the panel's track steps with wrap-around";
    EXPECT_EQ(Jukebox_IsPlaying(), 0);
    // With two tracks, two steps back end where they began and one of them crosses the start. From
    // at = 0, next gives 1, then previous gives 0 and wraps to 1.
    Press(JUKEBOX_PANEL_PREVIOUS);
    Press(JUKEBOX_PANEL_PREVIOUS);
    EXPECT_EQ(JukeboxMenu_GetState()->current, (at + 1) % 2);
}

}  // namespace
