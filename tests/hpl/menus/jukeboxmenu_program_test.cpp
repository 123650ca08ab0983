// The jukebox screens through the program booted on the sample folder: the features bar's way in
// opens the playlist page over "jukebox.iff", a checked row joins the playlist as the track played
// and unchecking it takes it off, the biography of the first performer runs past a page and scrolls, and leaving stores the
// playlist in group-then-track order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/jukebox.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/menus/jukeboxmenu.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;

// Boots the whole sample program for each test and drives the jukebox pages frame by frame.
// Playlist and options are process-wide, so what a test changes in them has to be undone here.
class JukeboxProgramTest : public ::testing::Test {
protected:
    // The stored playlist and the user-list word outlive the test in the game settings.
    void SetUp() override
    {
        std::memcpy(saved, GameSettings_GetOptions() + OPTION_PLAYLIST, sizeof(saved));
        userList = GameSettings_GetOptionWord(MENU_MUSIC_OPTION_USER_LIST);
    }
    // The settings are written back last, after the program has stopped and the jukebox is empty,
    // so anything those steps store is overwritten by the saved bytes.
    void TearDown() override
    {
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        JukeboxMenu_Reset();
        while (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry()) Jukebox_RemoveEntry(e);
        std::memcpy(GameSettings_GetOptions() + OPTION_PLAYLIST, saved, sizeof(saved));
        GameSettings_SetOptionWord(MENU_MUSIC_OPTION_USER_LIST, userList);
    }
    uint8_t saved[GAMESETTINGS_PLAYLIST_SIZE];
    int32_t userList = 0;
    // Returns the menu with the playlist page on top and both the live and the stored playlist
    // empty. Null means either a skipped boot or a failed one, so callers look at program.skipped
    // before they assert on the pointer.
    MENU_CONTROLLER* Open()
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        while (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry()) Jukebox_RemoveEntry(e);
        GameSettings_ResetPlaylist();
        // Each slot is zeroed as well, so that no song stored earlier can be read back as part of
        // a test's result.
        for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) GameSettings_SetPlaylistSong(i, 0, 0, 0, 0);
        Menu_PopToBaseAndReplace(menu, &Beats_Main);
        // The page change is given two frames to take effect before a test looks at the top page.
        // A frame that fails ends the setup with null.
        if (!GameFrame(menu) || !GameFrame(menu)) return nullptr;
        return menu;
    }
    // Stops at the first frame that fails, so callers wrap it in ASSERT_TRUE rather than go on
    // with a menu that no longer runs.
    static bool Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            if (!GameFrame(menu)) return false;
        return true;
    }
    // Does nothing when the page has no list 0. The new row shows in the page's state only after a
    // further frame.
    static void Cursor(MENU_CONTROLLER* menu, int32_t row)
    {
        if (MENU_LIST* l = Menu_GetList(menu, 0)) MenuList_SetCursor(l, row);
    }
    SAMPLE_PROGRAM program;
};

TEST_F(JukeboxProgramTest, ACheckedRowIsPlayedUncheckingItTakesItOffAndLeavingStoresTheOrder)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &Beats_Main);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the \"m4_beats_playlist\" layout from the sample folder";
    // Points at the live state, not a snapshot: the same pointer is read again after later frames
    // and events.
    const JUKEBOX_MENU_STATE* s = JukeboxMenu_GetState();
    // Rows 0 to 4 are used below, hence at least five.
    ASSERT_GE(s->count, 5) << "the sample catalogue's tracks are listed";
    EXPECT_NE(Resource_Query(Resource_GetGlobal(), 0,
                             RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, JukeboxMenu_AlbumPicture(0), RESOURCE_TYPE_TXTR, nullptr, 0}),
              nullptr)
        << "\"jukebox.iff\" holds the album pictures";
    Cursor(menu, 4);
    ASSERT_TRUE(Frames(menu, 1));
    ASSERT_NE(JukeboxMenu_AlbumTexture(4), nullptr) << "the archive's pictures are bound as it loads";
    EXPECT_EQ(s->album, JukeboxMenu_AlbumTexture(4)) << "the page's material shows the cursor row's album picture";
    Cursor(menu, 0);
    ASSERT_TRUE(Frames(menu, 1));
    EXPECT_EQ(s->album, JukeboxMenu_AlbumTexture(0)) << "and follows the cursor";
    EXPECT_NE(s->album, JukeboxMenu_AlbumTexture(4)) << "each performer has a picture of its own";

    // The cursor was moved to row 0 above, so it has to go back before the confirm event, which
    // acts on the cursor's row.
    Cursor(menu, 4);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(JukeboxMenu_IsChecked(4), 1);
    ASSERT_NE(Jukebox_GetCurrentEntry(), nullptr);
    EXPECT_EQ(Jukebox_GetCurrentEntry()->number, s->list[4].group) << "the added track is the one played";
    EXPECT_EQ(MenuMusic_GetUserListSetting(), 1) << "the user playlist is on";
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(JukeboxMenu_IsChecked(4), 0);
    EXPECT_EQ(Jukebox_GetEntryCount(), 0);
    EXPECT_EQ(Jukebox_IsPlaying(), 0);

    std::vector<int32_t> groups;
    // Rows are checked out of order on purpose. The catalogue is sorted by group, so storing them
    // as checked would give the groups of rows 3, 1, 2 and fail against the sorted list.
    for (int32_t row : {3, 1, 2}) {
        Cursor(menu, row);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        groups.push_back(s->list[row].group);
    }
    std::sort(groups.begin(), groups.end());
    ASSERT_TRUE(Frames(menu, 2));
    // Replacing the page is what leaves the jukebox; the stored playlist is read only after the
    // frames that follow.
    Menu_PopToBaseAndReplace(menu, &TitlePage_Menu);
    ASSERT_TRUE(Frames(menu, 2));
    std::vector<int32_t> stored;
    for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) {
        int32_t list = 0, index = 0;
        uint32_t id = 0;
        // The stored songs are contiguous from slot 0, so the first slot without one ends the
        // list.
        if (!GameSettings_GetPlaylistSong(i, &list, &index, &id)) break;
        stored.push_back(list);
    }
    EXPECT_EQ(stored, groups) << "group-then-track order";
}

TEST_F(JukeboxProgramTest, TheFirstPerformersBiographyRunsPastAPageAndScrolls)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    Cursor(menu, 0);
    // The same event opens the biography from the list and, sent again further down, closes it.
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_TRUE(Frames(menu, 3));
    ASSERT_EQ(Menu_GetTop(menu), &Beats_Bio);
    const JUKEBOX_MENU_STATE* s = JukeboxMenu_GetState();
    EXPECT_GT(s->bioLines, JUKEBOX_BIO_VISIBLE) << "the sample biography of performer 0 is long";
    EXPECT_GT(s->barsDrawn, 0) << "a biography past a page draws its scroll bar";
    EXPECT_NE(s->album, nullptr);
    EXPECT_EQ(s->album, JukeboxMenu_AlbumTexture(0)) << "the biography's row's album picture";
    TEXT_HANDLE* hint = Menu_GetPageText(menu, 7);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->word, JUKEBOX_TEXT_SCROLL_HINT);
    Menu_SendEvent(menu, 0, MENU_EVENT_UP);
    EXPECT_EQ(s->firstLine, 0) << "not above the first line";
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    EXPECT_EQ(s->firstLine, 1);
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_TRUE(Frames(menu, 3));
    EXPECT_EQ(Menu_GetTop(menu), &Beats_Main);
    EXPECT_EQ(MenuList_GetCursor(Menu_GetList(menu, 0)), 0) << "the row is the cursor's again";

    Cursor(menu, 2);
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_TRUE(Frames(menu, 3));
    EXPECT_EQ(s->bioLines, 1) << "a name without a table entry shows an empty text";
    // The counter still holds what the long biography added, so it is compared with itself two
    // frames later instead of with zero.
    const int32_t bars = s->barsDrawn;
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(s->barsDrawn, bars) << "a short biography has no scroll bar";
}

}  // namespace
