// The save file screens over the real save manager and a save folder the record writer filled:
// what each screen lists, the new-file row, saving, loading and deleting through the list's
// select, the game-data kind by league mode and the screen that closes after its first save.
#include "tests/common/shell/saves_fixture.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menulist.h"
#include "common/code/online/onlinequery.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/shell/savelist.h"
#include "common/code/standins/standin.h"
#include "core/wstr.h"
#include "tests/support/game_settings.h"

namespace {

// Drives the save file screens without a pad: a test fills the save folder with PutRecord, opens a
// screen on owner's menu stack, queues the dialog answers and calls Choose, then reads the outcome
// from the list, the screen state and the folder. Answers have to be queued before Choose, because
// the dialogs come up inside that call and the tests look at the result with no frame in between.
// The screen state is shared by every save screen, so a test pops one screen before it opens the
// next.
class SaveScreensTest : public SavesTest {
protected:
    void TearDown() override
    {
        // Some tests set a league mode, which is global, so it goes back to 0 here and does not
        // decide the game-data kind in a later test.
        GameMode_SetType(0);
        SavesTest::TearDown();
    }
    // The screen pushed and run until its list is built.
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(owner, screen);
        // The list is built during a frame and not by the push. The loop stops at the first frame
        // that builds it, so no extra frame has run when Open returns, and the limit of four keeps
        // a set-up that never finishes from hanging the test.
        for (int32_t i = 0; i < 4 && !MemoryCardScreen_GetState()->listBuilt; ++i) Frame();
        ASSERT_EQ(Menu_GetTop(owner), screen);
        ASSERT_EQ(MemoryCardScreen_GetState()->listBuilt, 1) << "the set-up builds the list";
    }
    void Frame() { Menu_UpdateController(Menu_GetControllerId(owner), 1.0f / 60.0f); }
    // Looked up afresh on each call, so no test holds a list pointer across a pop or a rebuild.
    // Null when the screen has no first page or the page has no list.
    MENU_LIST* List()
    {
        MENU_PAGE* page = Menu_GetPage(owner, 0);
        return page != nullptr && page->listCount > 0 ? &page->lists[0] : nullptr;
    }
    // The row chosen as the pad's confirm chooses it: through the list's select action.
    void Choose(int32_t row)
    {
        MENU_LIST* list = List();
        ASSERT_NE(list, nullptr);
        // The confirm carries no row of its own, so the cursor has to be on the wanted row before
        // the event is sent.
        MenuList_SetCursor(list, row);
        Menu_SendEvent(owner, 0, MENU_EVENT_CONFIRM);
    }
    static std::u16string Resolve(TEXT_HANDLE* handle)
    {
        // The buffer holds 128 UTF-16 units with the terminator. The returned string is built up
        // to the first zero, which is why the buffer is terminated first.
        char16_t text[128] = {};
        ZQSTRINGBUFFER sb(text, 128);
        TextHandle_Resolve(handle, &sb);
        StringBuffer_Terminate(&sb);
        return text;
    }
    std::u16string Cell(int32_t row, int32_t column)
    {
        LIST_CELL* cell = MenuList_GetCell(List(), row, column);
        return cell != nullptr ? Resolve(&cell->text) : u"<none>";
    }
    // Gives the text the list's own blank handle resolves to, so a blank cell is compared with
    // that and not with an assumed empty string.
    static std::u16string Blank()
    {
        TEXT_HANDLE blank = MenuList_TextBlank(0);
        return Resolve(&blank);
    }
    void PutRecord(const char16_t* base, int32_t type, uint8_t fill = 0)
    {
        const uint32_t size = static_cast<uint32_t>(MemoryCard_GetTypeSize(type));
        // The type size counts the header, which SaveRecord_Write is not given, so only the
        // remainder is filled. The test on size keeps the unsigned subtraction from wrapping to a
        // huge length when a type is no larger than its header.
        std::vector<uint8_t> payload(size > SAVE_HEADER_SIZE ? size - SAVE_HEADER_SIZE : 0, fill);
        const std::u16string name = SaveRecord_FileName(base, type);
        // The name is narrowed one unit at a time, which is right for ASCII names only.
        Put(std::string(name.begin(), name.end()), SaveRecord_Write(type, payload));
    }
};

TEST_F(SaveScreensTest, ASaveScreenListsEveryFileOfItsKindAndOneNewFileRowAfterThem)
{
    PutRecord(u"First", SAVE_STG);
    PutRecord(u"Second", SAVE_STG);
    // A roster file lies in the same folder to show that the kind mask filters it out: three
    // files, but two settings rows plus the new-file row.
    PutRecord(u"League", SAVE_ROS);
    Open(&MemoryCardMenu_SaveSettings);
    EXPECT_EQ(MemoryCardScreen_RowCount(), 3) << "two settings files and the new-file row";
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->rows, 3);
    EXPECT_EQ(Cell(0, 0), u"First");
    EXPECT_EQ(Cell(1, 0), u"Second");
    EXPECT_EQ(Cell(2, 0), u"<New File>") << "the new-file row comes last";
    EXPECT_EQ(Cell(2, 1), Blank()) << "the new-file row names no kind";
    EXPECT_EQ(MemoryCardScreen_GetState()->kindMask, MemoryCard_TypeMask(SAVE_STG));

    // Popping must put the shared state back: no operation, a mask with every bit set and an empty
    // save list. Otherwise the next screen would start with this one's filter.
    Menu_Pop(owner);
    EXPECT_EQ(MemoryCardScreen_GetState()->operation, MEMORYCARD_SCREEN_NONE) << "leaving releases the screen";
    EXPECT_EQ(MemoryCardScreen_GetState()->kindMask, 0xFFFFFFFFu);
    EXPECT_EQ(SaveList_GetCount(), 0);
}

// What each screen lists of one folder holding a file of every kind the screens name.
TEST_F(SaveScreensTest, EachScreenListsItsKinds)
{
    // The seven files share the base name and stay apart by the extension of their kind. That
    // gives the counts below: a save screen has 1 file + 1 new-file row = 2, Load has 7 - 1
    // profile = 6, and Delete has all 7.
    for (int32_t type : {SAVE_STG, SAVE_USR, SAVE_ROS, SAVE_SLD, SAVE_TMM, SAVE_CPB, SAVE_PBK})
        PutRecord(u"File", type);
    struct CASE {
        const MENU_DEFINITION* screen;
        int32_t rows;
        const char* why;
    };
    const CASE cases[] = {
        {&MemoryCardMenu_SaveRoster, 2, "the roster and the new-file row"},
        {&MemoryCardMenu_SaveGameSliders, 2, "the sliders and the new-file row"},
        {&MemoryCardMenu_SaveTeam, 2, "the team and the new-file row"},
        {&MemoryCardMenu_SaveUserRecord, 2, "the profile and the new-file row"},
        {&MemoryCardMenu_Load, 6, "everything but the profile, no new-file row"},
        {&MemoryCardMenu_Delete, 7, "every file"},
        {&MemoryCard_MenuLoadCustomPlaybookForPlayEditor, 1, "the custom playbook only"},
    };
    for (const CASE& c : cases) {
        Open(c.screen);
        EXPECT_EQ(MemoryCardScreen_RowCount(), c.rows) << c.why;
        Menu_Pop(owner);
    }
}

TEST_F(SaveScreensTest, SavingToTheNewFileRowWritesANewFileAndTheListGrows)
{
    PutRecord(u"First", SAVE_STG);
    Open(&MemoryCardMenu_SaveSettings);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 2);
    // The first list answers the message boxes in order and the second answers the name keyboard,
    // where 1 accepts and the text is the name typed.
    Answers({1}, {{1, u"Mine"}});
    // Row 0 is the existing file, so the new-file row is row 1.
    Choose(1);
    EXPECT_TRUE(Exists("Mine.STG"));
    EXPECT_EQ(MemoryCardScreen_RowCount(), 3) << "the list is built again after the save";
    EXPECT_EQ(List()->rows, 3);
    EXPECT_EQ(MemoryCardScreen_GetState()->newFile, 1);
    EXPECT_EQ(MemoryCardScreen_GetState()->changed, 1);
    EXPECT_EQ(Menu_GetTop(owner), &MemoryCardMenu_SaveSettings) << "a plain save screen stays";
}

TEST_F(SaveScreensTest, ASettingsFileSavedOnOneScreenLoadsBackOnTheLoadScreen)
{
    // The fill value differs from the 9 used before the load, so matching bytes afterwards can
    // only come from the file.
    GameSettingsTest_Fill(5);
    // The jukebox playlist at the block's end is the jukebox's own, rebuilt from its list.
    std::vector<uint8_t> saved(OPTION_PLAYLIST);
    std::memcpy(saved.data(), GameSettings_GetOptions(), saved.size());
    Open(&MemoryCardMenu_SaveSettings);
    Answers({1}, {{1, u"Kept"}});
    // The folder is empty, so the new-file row is the only row and sits at 0.
    Choose(0);
    ASSERT_TRUE(Exists("Kept.STG"));
    Menu_Pop(owner);

    GameSettingsTest_Fill(9);
    Open(&MemoryCardMenu_Load);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 1);
    EXPECT_EQ(Cell(0, 0), u"Kept");
    Answers({1});
    Choose(0);
    // Counts the leading bytes that match. On a failure the reported number is the offset of the
    // first option byte that did not come back.
    size_t at = 0;
    while (at < saved.size() && GameSettings_GetOptions()[at] == saved[at]) ++at;
    EXPECT_EQ(at, saved.size()) << "the options block comes back";
    EXPECT_EQ(Menu_GetTop(owner), &MemoryCardMenu_Load);
}

TEST_F(SaveScreensTest, TheDeleteScreenDeletesTheChosenFileAndListsTheRest)
{
    PutRecord(u"Old", SAVE_STG);
    PutRecord(u"Team", SAVE_TMM);
    Open(&MemoryCardMenu_Delete);
    ASSERT_EQ(MemoryCardScreen_RowCount(), 2);
    // The test does not assume which of the two files is listed first. It remembers the top name
    // and checks that this name is the one that has gone.
    const std::u16string first = Cell(0, 0);
    Answers({2, 1});  // yes, delete it; then the done message
    Choose(0);
    EXPECT_EQ(MemoryCardScreen_RowCount(), 1);
    EXPECT_NE(Cell(0, 0), first);
    EXPECT_EQ(Exists("Old.STG") + Exists("Team.TMM"), 1) << "one file went";
}

TEST_F(SaveScreensTest, LoadingOrDeletingWithNoFilesSaysSoAndListsNothing)
{
    for (const MENU_DEFINITION* screen : {&MemoryCardMenu_Load, &MemoryCardMenu_Delete}) {
        Open(screen);
        EXPECT_EQ(MemoryCardScreen_RowCount(), 0);
        EXPECT_EQ(Resolve(&List()->title), u"No saved files.");
        Choose(0);  // nothing to choose: nothing happens
        EXPECT_EQ(Menu_GetTop(owner), screen);
        Menu_Pop(owner);
    }
}

TEST_F(SaveScreensTest, TheGameDataSaveWritesTheKindOfTheLeagueMode)
{
    struct CASE {
        int32_t mode;
        int32_t kind;
    };
    for (const CASE& c : {CASE{1, SAVE_TMG}, CASE{5, SAVE_PMG}, CASE{2, SAVE_FXG}}) {
        // The mode is set before the screen opens, since the expected file kind and mask follow
        // from it.
        GameMode_SetType(c.mode);
        EXPECT_EQ(MemoryCardScreen_GameDataKind(), c.kind) << "mode " << c.mode;
        Open(&MemoryCardMenu_SaveGameData);
        EXPECT_EQ(MemoryCardScreen_GetState()->fileKind, c.kind);
        EXPECT_EQ(MemoryCardScreen_GetState()->kindMask, MemoryCard_TypeMask(c.kind)) << "only that kind is listed";
        Menu_Pop(owner);
    }
}

TEST_F(SaveScreensTest, ThePopWhenDoneScreenClosesAfterItsFirstSuccessfulSaveOnly)
{
    // A franchise of the sample league, as the mode screens open the game-data save over.
    GameMode_Reset();
    Calendar_Clear();
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    GameMode_SetTeam(0, Roster_GetTeam(1));
    GameMode_SetTeam(1, Roster_GetTeam(0));
    Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
    Open(&MemoryCardMenu_SaveGameData_PopWhenDone);
    EXPECT_EQ(MemoryCardScreen_GetState()->popWhenDone, 1);
    Answers({}, {{2, nullptr}});  // the name keyboard cancelled: no save
    // The new-file row is last, so RowCount() - 1 finds it however many files are listed.
    Choose(MemoryCardScreen_RowCount() - 1);
    EXPECT_EQ(Menu_GetTop(owner), &MemoryCardMenu_SaveGameData_PopWhenDone) << "a save that did not happen keeps it";
    EXPECT_EQ(MemoryCardScreen_GetState()->popWhenDone, 1);

    // Accepting the keyboard with null text keeps the name the screen offers, which is where
    // Franchise1 comes from.
    Answers({1}, {{1, nullptr}});
    Choose(MemoryCardScreen_RowCount() - 1);
    EXPECT_TRUE(Exists("Franchise1.FXG"));
    EXPECT_NE(Menu_GetTop(owner), &MemoryCardMenu_SaveGameData_PopWhenDone) << "the first save closes it";
    // Only the save screen itself is popped, so the fixture's base screen is on top again.
    EXPECT_EQ(Menu_GetTop(owner), &kSavesScreen);
}

TEST_F(SaveScreensTest, TheProfileSaveScreenPutsTheCursorOnTheProfilesFile)
{
    PutRecord(u"Alpha", SAVE_USR);
    PutRecord(u"Bravo", SAVE_USR);
    // The profile is "bravo" and the file "Bravo", at row 1 after "Alpha", so a case-sensitive
    // match would miss it.
    ASSERT_EQ(Profile_Create(0, u"bravo", 0, 0), 1);
    Profile_SetSaveTarget(Profile_GetSlot(0));
    Open(&MemoryCardMenu_SaveUserRecord);
    EXPECT_EQ(MenuList_GetCursor(List()), 1) << "the file named like the profile, without case";
    Menu_Pop(owner);
    EXPECT_EQ(Profile_GetSaveTarget(), nullptr) << "leaving forgets the profile being saved";

    // Cleared again so that this half does not depend on the pop above having done it: a failed
    // EXPECT does not stop the test.
    Profile_SetSaveTarget(nullptr);
    ASSERT_EQ(Profile_Create(1, u"Charlie", 0, 0), 1);
    GameSettings_SetActiveProfile(Profile_GetSlot(1));
    Open(&MemoryCardMenu_SaveUserRecord);
    // Alpha and Bravo take rows 0 and 1, which leaves row 2 for the new-file row.
    EXPECT_EQ(MenuList_GetCursor(List()), 2) << "no file of the name: the new-file row";
}

}  // namespace

namespace {

// The reel pickers that lead to an upload keep the online query results while they are open:
// the opening's set-up allocates them, every later set-up (back from a screen above) frees the
// old ones first, and leaving frees them.
TEST_F(SaveScreensTest, TheReelUploadPickersHoldOnlineQueryResultsWhileOpen)
{
    for (const MENU_DEFINITION* screen : {&MemoryCard_MenuLoadHighlightCreate, &MemoryCard_MenuLoadDownloadedHighlight}) {
        Open(screen);
        const MEMORYCARD_UPLOAD_STATE* up = MemoryCardScreen_GetUploadState();
        EXPECT_EQ(up->open, 1);
        EXPECT_EQ(up->controller, owner);
        EXPECT_EQ(up->largestSave, HighlightCreate_GetMaxSaveSize());
        ASSERT_EQ(OnlineQuery_HasResults(), 1);
        // An entry found while the picker is open (a search that ended at once, then its entry).
        OnlineQuery_Find(u"x", 0, 0, 0, nullptr);
        ONLINE_CONTENT_ENTRY entry = {};
        entry.item = 9;
        // The one entry marks this set of results. HasResults reads 1 both before and after the
        // return, so only the count dropping from 1 to 0 shows that the old set was replaced.
        OnlineQuery_OnSearchEntry(0, &entry);
        ASSERT_EQ(OnlineQuery_GetResult(), 1);

        Menu_Push(owner, &kSavesScreen);
        // The frame with the other screen on top, and the one after the pop, let the picker go
        // through its set-up again.
        Frame();
        Menu_Pop(owner);
        Frame();
        ASSERT_EQ(Menu_GetTop(owner), screen);
        EXPECT_EQ(OnlineQuery_HasResults(), 1) << "the set-up again takes new results";
        EXPECT_EQ(OnlineQuery_GetResult(), 0) << "after freeing the old ones";

        Menu_Pop(owner);
        EXPECT_EQ(OnlineQuery_HasResults(), 0) << "leaving frees them";
        EXPECT_EQ(MemoryCardScreen_GetUploadState()->open, 0);
    }
    Open(&MemoryCard_MenuLoadHighlight);
    EXPECT_EQ(OnlineQuery_HasResults(), 0) << "a picker that uploads nothing asks for no results";
    Menu_Pop(owner);
}

TEST_F(SaveScreensTest, TheEditorsReplayPickerSaysWhatToChooseWhileTheReelHasNoClips)
{
    HighlightCreate_Reset();
    // The prompt checked below depends on an empty reel, so the test stops here if the reset left
    // clips behind.
    ASSERT_EQ(HighlightCreate_GetClipCount(), 0);
    Open(&MemoryCard_MenuLoadHighlight);
    TEXT_HANDLE* text = Menu_GetPageText(owner, 8);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Resolve(text), u"Choose the replay your highlight reel starts from.");
    Menu_Pop(owner);

    Open(&MemoryCardMenu_Load);
    EXPECT_EQ(Resolve(Menu_GetPageText(owner, 8)), u"No saved files.")
        << "only the editor's picker asks for the replay; a load with nothing listed says so on the message line";
    Menu_Pop(owner);

    Open(&MemoryCard_MenuLoadHighlight);
    // One frame more than Open runs. Right after the list is built the picker still shows its
    // prompt, as checked above, and the message for an empty folder replaces it on the next
    // update.
    Frame();
    EXPECT_EQ(Resolve(Menu_GetPageText(owner, 8)), u"No saved files.") << "with no replay to choose the picker says there is none";
}

}  // namespace
