// The content download screens run by the real menu and popup engines against the loopback
// service: a shared-roster list fills from the service's query, a download is noted in the
// downloaded-content list and leads to the save screen, a cancelled query leaves an empty list
// without a count, a damaged official update leaves the live roster as it was, and the latest
// reel steps through the section's types.
#include "common/code/menus/online/contentdownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/shell/contentmanager.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

bool FrameWithClient(MENU_CONTROLLER* menu)
{
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return PopupScript_Frame(menu);
}

class ContentDownloadTest : public loopback::ServiceTest<WaitPopupTest> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ContentHistory_Reset();
        ContentDownload_Reset();
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        ASSERT_TRUE(loopback::SignIn());
    }
    void TearDown() override
    {
        // The screens' list texts go before the text pool does.
        Menu_PopToBaseAndReplace(Controller(), &root);
        OnlineContent_FreeDownload();
        OnlineQuery_FreeResults();
        ServiceTest::TearDown();
    }
    // The set-up record opens its list, whose query runs behind the progress popup.
    void Open(const MENU_DEFINITION* setup, std::vector<int32_t> answers = {}, POPUP_FRAME_FUNCTION frame = FrameWithClient)
    {
        PopupScript_StartByValue(std::move(answers));
        Popup_SetFrameFunction(frame);
        Menu_Push(Controller(), setup);
    }
    // The text id a cell of the list's first row is formatted from (0 for a plain string).
    uint32_t FirstRowCellText(int32_t column)
    {
        MENU_PAGE* page = Menu_GetPage(Controller(), 0);
        if (page == nullptr || page->listCount == 0) return 0;
        MenuList_SetCursor(&page->lists[0], 0);
        LIST_CELL* cell = MenuList_GetCursorRowCell(&page->lists[0], column);
        return cell != nullptr ? PopupScript_TextId(cell->text) : 0;
    }
    const char16_t* Top() { return Menu_GetTop(Controller()) != nullptr ? Menu_GetTop(Controller())->name : u""; }
};

TEST_F(ContentDownloadTest, ADownloadedSharedRosterIsNotedAndOfferedToTheSaveScreen)
{
    Open(&ContentDownloadMenu_RosterTopContent);
    ASSERT_EQ(std::u16string(Top()), u"ContentDownloadMenu_TopContent");
    ASSERT_EQ(OnlineQuery_GetResult(), 1) << "the service's shared roster";
    EXPECT_EQ(ContentDownload_GetState()->countShown, 1);
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 0);
    const uint32_t size = OnlineQuery_GetResultSize(0);

    PopupScript_StartByValue({1});  // download
    Popup_SetFrameFunction(FrameWithClient);
    ContentDownload_ChooseEntry(Controller(), 0);
    EXPECT_EQ(std::u16string(Top()), u"MemoryCardMenu_SaveSharedContent");
    ASSERT_EQ(ContentHistory_Count(Content_CategoryFilterMask(0)), 1) << "one shared roster noted";
    const CONTENT_HISTORY_ENTRY* e = ContentHistory_Get(Content_CategoryFilterMask(0), 0);
    EXPECT_EQ(std::u16string(e->title), u"Sample league roster");
    EXPECT_EQ(std::u16string(e->owner), u"Loopback");
    EXPECT_EQ(OnlineContent_GetDownloadSize(), size) << "the whole item is held for the save";
    EXPECT_EQ(ContentDownload_GetState()->stored, 1);
}

TEST_F(ContentDownloadTest, TheMostDownloadedListShowsDownloadsBeforeRating)
{
    struct CASE {
        const MENU_DEFINITION* setup;
        bool downloadsFirst;
    } const cases[] = {{&ContentDownloadMenu_RosterTopContent, false}, {&ContentDownloadMenu_RosterMostDownloaded, true}};
    for (const CASE& c : cases) {
        Open(c.setup);
        ASSERT_EQ(OnlineQuery_GetResult(), 1);
        EXPECT_EQ(FirstRowCellText(c.downloadsFirst ? 1 : 2), CONTENT_TEXT_NUMBER) << "downloads first: " << c.downloadsFirst;
        EXPECT_EQ(FirstRowCellText(c.downloadsFirst ? 2 : 1), CONTENT_TEXT_RATED) << "downloads first: " << c.downloadsFirst;
        Menu_PopToBaseAndReplace(Controller(), &root);
    }
}

TEST_F(ContentDownloadTest, ACancelledQueryLeavesAnEmptyListAndNoCount)
{
    // The client is not stepped while the popup shows: the service's reply waits, and the
    // cancel answer ends the query.
    Open(&ContentDownloadMenu_RosterLatestContent, {1}, PopupScript_Frame);
    EXPECT_EQ(OnlineQuery_GetResult(), 0);
    EXPECT_EQ(ContentDownload_GetState()->countShown, 0);
    const TEXT_HANDLE* count = Menu_GetPageText(Controller(), CONTENT_PAGE_TEXT_COUNT);
    EXPECT_TRUE(count == nullptr || count->word == 0) << "no result-count text";
    // Choosing on the empty list downloads nothing.
    PopupScript_StartByValue({});
    ContentDownload_ChooseEntry(Controller(), 0);
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 0);
}

TEST_F(ContentDownloadTest, ADamagedOfficialUpdateLeavesTheRosterAndTheListAsTheyWere)
{
    Open(&ContentDownloadMenu_SetupRosterDownload);
    ASSERT_EQ(std::u16string(Top()), u"ContentDownloadMenu_RosterDownload");
    ONLINE_CONTENT_ENTRY entry = {};
    entry.item = 99;
    const uint8_t damaged[64] = {1, 2, 3};
    EXPECT_EQ(ContentDownload_TakeDownload(&entry, damaged, sizeof damaged), 0);
    EXPECT_EQ(ContentDownload_TakeDownload(&entry, damaged, 0), 0) << "an empty image";
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 0) << "the official update is never noted";
}

TEST_F(ContentDownloadTest, TheLatestReelStepsThroughTheTypesAndNotesNothing)
{
    Open(&LatestContent_Menu);
    ASSERT_EQ(std::u16string(Top()), u"LatestContent_Menu");
    ASSERT_EQ(OnlineQuery_GetResult(), 1) << "the section's first type: shared rosters";
    // Previous from the first type wraps to the last (20), which the service has none of.
    PopupScript_StartByValue({});
    Popup_SetFrameFunction(FrameWithClient);
    ASSERT_EQ(ContentDownload_StepType(Controller(), 0), 1);
    EXPECT_EQ(ContentBrowse_GetCategory(), 20);
    EXPECT_EQ(OnlineQuery_GetResult(), 0);
    ASSERT_EQ(ContentDownload_StepType(Controller(), 1), 1);
    EXPECT_EQ(ContentBrowse_GetCategory(), 11);
    ASSERT_EQ(OnlineQuery_GetResult(), 1);

    PopupScript_StartByValue({1});  // download
    Popup_SetFrameFunction(FrameWithClient);
    ContentDownload_ChooseEntry(Controller(), 0);
    EXPECT_EQ(std::u16string(Top()), u"MemoryCardMenu_SaveSharedContent") << "the save screen, as from the lists";
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 0) << "a reel's download is not noted";
}

TEST(ContentDownloadText, TheTitleSearchWrapsTheTypedTextInStars)
{
    struct CASE {
        const char16_t* typed;
        int32_t units;
        const char16_t* pattern;
    } const cases[] = {
        {u"Bulls", 19, u"*Bulls*"},
        {u"", 19, u"**"},
        {u"abcdefghijklmnop", 19, u"*abcdefghijklmnop*"},
        {u"abcdefghijklmnopq", 19, u"*abcdefghijklmnop*"},
        {u"abcdef", 6, u"*abc*"},  // cut to the room, the closing star kept
    };
    for (const CASE& c : cases) {
        char16_t out[32];
        ContentDownload_TitlePattern(c.typed, out, c.units);
        EXPECT_EQ(std::u16string(out), std::u16string(c.pattern));
    }
}

TEST(ContentDownloadText, EachKindHasItsTypeCode)
{
    const int32_t codes[CONTENT_KINDS] = {11, 18, 19, 16, 5};
    for (int32_t k = 0; k < CONTENT_KINDS; ++k) {
        EXPECT_EQ(ContentDownload_GetKind(k)->typeCode, codes[k]);
        EXPECT_EQ(ContentDownload_KindOfType(codes[k]), k);
    }
    EXPECT_EQ(ContentDownload_KindOfType(13), CONTENT_KIND_ALL);
    EXPECT_EQ(ContentDownload_GetKind(5), nullptr);
}

}  // namespace
