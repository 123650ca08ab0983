// The inbox through the program booted on the sample folder: messages the franchise model posted
// to the user's team listed by folder, a message read only once it stayed selected 1.5 s, an
// empty folder that cannot be read, and the quick-navigation bar closing and reopening the inbox.
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/game/gamemain.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/menus/franchisebars.h"
#include "hpl/code/menus/inboxscreen.h"
#include "tests/support/franchise_program.h"

namespace {

// Drives the real screen by events and frames and reads the result from the News state and the
// page's first list.
class InboxScreenProgramTest : public FranchiseProgramTest {
protected:
    // Each entry pairs a pointer to a value with the function that adds it, so the two have to
    // match in type. injury and days are locals whose addresses end with this call, and the 4 must
    // stay equal to the number of entries.
    static void PostInjury(const TEAM_RECORD* team, int32_t days)
    {
        const int32_t injury = 2;
        const INBOX_ARG_ENTRY args[] = {{u"Max", Inbox_AddStringArg},
                                        {u"Power", Inbox_AddStringArg},
                                        {&injury, Inbox_AddTextIndexArg},
                                        {&days, Inbox_AddIntArg}};
        Inbox_Post(INBOX_TYPE_INJURED_TEAMSHORT, team, args, 4);
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds for
    // Open.
    static void Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(GameFrame(menu));
    }
    static MENU_LIST* List(MENU_CONTROLLER* menu)
    {
        MENU_PAGE* page = Menu_GetPage(menu, 0);
        return page != nullptr && page->listCount > 0 ? &page->lists[0] : nullptr;
    }
    // The inbox opened on the controller and past its open animation.
    void Open(MENU_CONTROLLER* menu)
    {
        Menu_Push(menu, &FranchiseMenu_News);
        // The 240 frames are a limit, not a wait: the loop ends as soon as the view is open. The
        // assertions after it turn a view that never opens into a failure instead of an endless
        // loop.
        for (int32_t i = 0; i < 240 && News_GetState()->viewState != NEWS_VIEW_OPEN; ++i) ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_News);
        ASSERT_EQ(News_GetState()->viewState, NEWS_VIEW_OPEN) << "the open animation ends";
    }
};

TEST_F(InboxScreenProgramTest, AMessageIsReadOnlyAfterStayingSelectedAndFoldersHoldTheirSendersMessages)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // This check comes before the one on menu, so that a missing sample folder is reported as a
    // skip and not as a failure.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    // Starting the franchise may already have posted messages; the row counts below need exactly
    // the two posted here.
    Inbox_ClearTeam(user);
    PostInjury(user, 3);
    Inbox_Post(INBOX_TYPE_UPCOMING_FREE_AGENTS, user, nullptr, 0);
    ASSERT_EQ(Inbox_GetCount(user), 2);

    Open(menu);
    // The pointer is fetched once and read again after each event, so the folders are expected to
    // refill this same list.
    MENU_LIST* list = List(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows, 2) << "folder 0 lists every message";
    EXPECT_EQ(MenuList_GetRowId(list, 0), static_cast<uint32_t>(Inbox_FindBySender(user, 0, 0))) << "newest first";
    // Folder 1 (sender 1) holds neither: it cannot be read.
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    EXPECT_EQ(News_GetState()->folder, 1);
    EXPECT_EQ(list->rows, 0);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(News_GetState()->reading, 0) << "an empty folder is not entered";
    // Folder 2 holds the free-agent notice only, folder 3 the injury.
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    ASSERT_EQ(list->rows, 1);
    EXPECT_EQ(Inbox_GetMessage(News_GetRowMessage(0))->type, INBOX_TYPE_UPCOMING_FREE_AGENTS);
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    ASSERT_EQ(list->rows, 1);
    // The message's own index is kept, because a row number means something else once the folder
    // changes.
    const int32_t injury = News_GetRowMessage(0);
    EXPECT_EQ(Inbox_GetMessage(injury)->type, INBOX_TYPE_INJURED_TEAMSHORT);
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    EXPECT_EQ(News_GetState()->folder, 4) << "the folders end at 4";
    // Back from folder 4 to folder 3, whose only message is the injury; entering it selects that
    // message.
    Menu_SendEvent(menu, 0, MENU_EVENT_UP);

    // Reading: a second of selection leaves the message unread, past 1.5 s it is read.
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(News_GetState()->reading, 1);
    EXPECT_NE(list->flags & MENU_LIST_FOCUSED, 0u) << "the list takes the input";
    // Sixty frames are one second, so the limit of 1.5 s is frame 90. The first check falls at
    // frame 60 and the second at frame 100, well clear of it on both sides.
    Frames(menu, 60);
    EXPECT_EQ(Inbox_IsUnread(injury), 1) << "selected for a second";
    Frames(menu, 40);
    EXPECT_EQ(Inbox_IsUnread(injury), 0) << "selected past 1.5 s";
    EXPECT_EQ(Inbox_IsUnread(Inbox_FindBySender(user, 2, 0)), 1) << "the other message was never selected";
    // The same button that entered the folder leaves it, and the list must give up the focus, or
    // it would go on taking the input meant for the folders.
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(News_GetState()->reading, 0);
    EXPECT_EQ(list->flags & MENU_LIST_FOCUSED, 0u);
}

TEST_F(InboxScreenProgramTest, TheQuickNavigationBarClosesTheInboxAndClosingItOpensItAfresh)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    PostInjury(user, 3);
    Open(menu);
    // Moves off folder 0 so that the reset can be seen at the end; an inbox that kept its old
    // folder would still show 1.
    Menu_SendEvent(menu, 0, MENU_EVENT_DOWN);
    ASSERT_EQ(News_GetState()->folder, 1);

    MENU_LIST* list = List(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->flags & MENU_LIST_SHOWN, 0u);
    QuickNav_Open(menu, &FranchiseMenu_SlideOnNav);
    ASSERT_TRUE(QuickNav_IsOpen(menu));
    // The inbox reacts to the bar during its frames, so a check straight after opening the bar
    // would come too early.
    Frames(menu, 2);
    EXPECT_EQ(News_GetState()->viewState, NEWS_VIEW_CLOSED) << "the bar closes the inbox";
    EXPECT_EQ(list->flags & MENU_LIST_SHOWN, 0u) << "its list hidden";
    QuickNav_Close(menu);
    // Closing the bar only starts the inbox opening again, so the open animation has to run once
    // more.
    for (int32_t i = 0; i < 240 && News_GetState()->viewState != NEWS_VIEW_OPEN; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(News_GetState()->viewState, NEWS_VIEW_OPEN) << "closing the bar opens the inbox again";
    EXPECT_EQ(News_GetState()->folder, 0) << "afresh";
    EXPECT_EQ(News_GetState()->reading, 0);
}

}  // namespace
