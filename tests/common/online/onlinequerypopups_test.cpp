// The online queries that wait behind popups, run by the real popup engine against the loopback
// service: an upload with its per cent in the popup and a cancel that tells the service to drop
// the item, the user's messages and an answer to one, and a category's details.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/online/onlinesession.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

using loopback::RunFor;

// Runs the queries that block behind a popup, with scripted answers in place of a user. A blocking
// call returns only when its popup closes, so the client has to be stepped from inside the popup's
// frame function; FrameWithClient does that and notes the upload's per cent in these two
// variables. The fixture installs that function, clears the variables and signs in before each
// test. Results are checked through the query's state, the popup script's message list and the
// service's log.
std::vector<int32_t> g_shown;  // the per cent sent each time the top popup's message changed
// Starting from 0 makes the popup's first message count as a change, so the first per cent is
// noted as well.
uint32_t g_lastMessage = 0;

// The popups' frame with the client stepped beside it, noting the top popup's message changes.
bool FrameWithClient(MENU_CONTROLLER* menu)
{
    // While the popup is up nothing else steps the client, so without this call no reply would be
    // taken in and the upload would stand still.
    OnlineClient_PollConnected();
    // The short pause gives the service, which runs beside the test, time to answer between
    // frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool running = PopupScript_Frame(menu);
    // There may be no menu or no popup on a frame, for instance once the popup has closed; the
    // last message is then left as it was.
    if (const POPUP_DIALOG* p = menu != nullptr ? menu->popup : nullptr) {
        // The message word changes when the popup's text is made again, so one per cent is noted
        // for each new text and not for each frame.
        if (p->message.word != g_lastMessage) g_shown.push_back(OnlineQuery_GetUploadPercent());
        g_lastMessage = p->message.word;
    }
    return running;
}

constexpr uint32_t kTitle = 0x4F51FF01u;  // a title the sample texts do not hold

// Joins the loopback service with the popup test base, so that real popups can wait for real
// replies.
class OnlineQueryPopupTest : public loopback::ServiceTest<WaitPopupTest> {
protected:
    // The frame function is set after the base's setup so that this one is in force. A failed
    // sign-in is fatal here, and the test body is then not run.
    void SetUp() override
    {
        ServiceTest::SetUp();
        Popup_SetFrameFunction(FrameWithClient);
        g_shown.clear();
        g_lastMessage = 0;
        ASSERT_TRUE(loopback::SignIn());
    }
    // Messages and the category list are global, so they are dropped for the tests that do not
    // release them.
    void TearDown() override
    {
        OnlineMessages_Free();
        OnlineList_Close();
        ServiceTest::TearDown();
    }
    // Fills the item with a pattern that repeats only after 256 bytes, since 7 is odd.
    std::vector<uint8_t> Item(size_t size)
    {
        std::vector<uint8_t> item(size);
        for (size_t i = 0; i < item.size(); ++i) item[i] = static_cast<uint8_t>(i * 7);
        return item;
    }
};

TEST_F(OnlineQueryPopupTest, AnUploadRunsBehindItsPopupWhichShowsThePerCentSent)
{
    const std::vector<uint8_t> item = Item(120000);
    const ONLINE_QUERY_UPLOAD upload = {5, 0, 1, 2, u"My roster", nullptr, item.data(), 120000};
    // The upload has ended by the time this returns, so the checks below need no RunFor.
    ASSERT_EQ(OnlineQuery_Upload(kTitle, &upload, 0, Controller()), 1);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED);
    EXPECT_NE(OnlineQuery_GetUploadedId(), 0u) << "the service stored the item";
    // The popup's message is made again for each per cent.
    EXPECT_EQ(g_shown, (std::vector<int32_t>{42, 85, 100}));
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "one popup for the whole upload";
}

TEST_F(OnlineQueryPopupTest, AnUploadTheUserCancelsIsDroppedByTheService)
{
    // Long enough (sixty pieces) for the answer to come before the service holds it all.
    const std::vector<uint8_t> item = Item(60 * 51200);
    // The item is 3,072,000 bytes, and one piece is less than 2 per cent of it.
    const ONLINE_QUERY_UPLOAD upload = {5, 0, 1, 2, u"My roster", nullptr, item.data(), 60 * 51200};
    PopupScript_Start({1});  // the cancel answer, as soon as the popup takes answers
    // Set again after the script is started, so that the client is stepped while this popup runs.
    Popup_SetFrameFunction(FrameWithClient);
    Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);  // the popup takes answers from its owner's pad alone
    // Marks the log's end before the upload, so that the search below finds only this upload's
    // abort.
    const size_t logged = service.Log().size();
    EXPECT_EQ(OnlineQuery_Upload(kTitle, &upload, 1, Controller()), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
    // The service answers an abort with its code alone.
    EXPECT_TRUE(RunFor(5.0f, [&] { return service.Log().find("send 3/7 4\n", logged) != std::string::npos; }))
        << "the service is told to drop what it holds: " << service.Log().substr(logged);
    EXPECT_EQ(OnlineQuery_GetUploadedId(), 0u);

    // Without the ask-to-cancel flag a popup that ends early (the engine quits) drops it too.
    PopupScript().frameLimit = 1;
    EXPECT_EQ(OnlineQuery_Upload(kTitle, &upload, 0, Controller()), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
}

TEST_F(OnlineQueryPopupTest, TheMessagesArriveAndAnAnswerWaitsForTheService)
{
    ASSERT_EQ(OnlineMessages_Request(), 1);
    EXPECT_EQ(OnlineMessages_IsBusy(), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return OnlineMessages_IsBusy() == 0; }));
    EXPECT_EQ(OnlineMessages_GetState(), ONLINE_MESSAGES_FINISHED);
    EXPECT_EQ(OnlineMessages_GetCount(), 0) << "the service holds none for this user";

    // The answer waits behind its own popup and returns once the service has replied, so the log
    // can be read at once.
    EXPECT_EQ(OnlineMessages_Answer(7, 0x1234u, 1, Controller()), 1) << "the service took the answer";
    EXPECT_NE(service.Log().find("recv 8/2"), std::string::npos);
    EXPECT_EQ(PopupScript().messages.back(), ONLINE_QUERY_TEXT_ANSWERING);

    loopback::SignOff();
    // The refused request also leaves the list empty and its state failed, so a screen does not
    // wait for a reply.
    EXPECT_EQ(OnlineMessages_Request(), 0);
    EXPECT_EQ(OnlineMessages_GetState(), ONLINE_MESSAGES_FAILED) << "not signed in the request fails at once";
    EXPECT_EQ(OnlineMessages_GetCount(), 0);
    EXPECT_EQ(OnlineMessages_Answer(7, 0x1234u, 1, Controller()), 0);
}

TEST_F(OnlineQueryPopupTest, TheMessageListKeepsFiftyAndForgetsItsSelectionWhenFreed)
{
    ASSERT_EQ(OnlineMessages_Request(), 1);
    ONLINE_INVITATION m = {};
    // The first five kinds are single bits with a text each; 3 is none of them and gets the text
    // for other kinds.
    const uint16_t kinds[] = {1, 2, 4, 8, 16, 3};
    for (uint32_t i = 0; i < 60; ++i) {
        m.invitation = i;
        m.kind = kinds[i % 6];
        OnlineMessages_OnEntry(0, &m);
    }
    // A null entry with code 0 ends the list as finished. Of the 60 entries given, numbers 0 to 49
    // are kept.
    OnlineMessages_OnEntry(0, nullptr);
    EXPECT_EQ(OnlineMessages_GetState(), ONLINE_MESSAGES_FINISHED);
    ASSERT_EQ(OnlineMessages_GetCount(), 50);
    EXPECT_EQ(OnlineMessages_GetEntry(49)->invitation, 49u);
    EXPECT_EQ(OnlineMessages_GetEntry(50), nullptr);
    const uint32_t texts[] = {ONLINE_QUERY_TEXT_KIND_1, ONLINE_QUERY_TEXT_KIND_2,  ONLINE_QUERY_TEXT_KIND_4,
                              ONLINE_QUERY_TEXT_KIND_8, ONLINE_QUERY_TEXT_KIND_16, ONLINE_QUERY_TEXT_KIND_OTHER};
    // The kinds repeat every six entries, so entry i below 6 has kinds[i] and must give texts[i].
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(OnlineMessages_GetKindText(i), texts[i]) << "kind " << kinds[i];
    OnlineMessages_Select(3);
    ASSERT_NE(OnlineMessages_GetSelected(), nullptr);
    EXPECT_EQ(OnlineMessages_GetSelected()->invitation, 3u);
    // Freeing drops the selection with the entries, since a kept selection would point at a
    // message no longer held.
    OnlineMessages_Free();
    EXPECT_EQ(OnlineMessages_GetSelected(), nullptr);
    EXPECT_EQ(OnlineMessages_GetCount(), 0);
    OnlineMessages_OnEntry(-1, nullptr);
    EXPECT_EQ(OnlineMessages_GetState(), ONLINE_MESSAGES_FAILED) << "a failed end";

    // The number 3 becomes bit 3, value 8, and the call with 40 after it must leave that bit set.
    OnlineMessages_Subscribe(3);
    OnlineMessages_Subscribe(40);
    EXPECT_EQ(OnlineMessages_GetSubscriptions() & 8u, 8u);
}

TEST_F(OnlineQueryPopupTest, ACategorysDetailsAreAskedByItsFirstWord)
{
    EXPECT_EQ(OnlineList_RequestDetails(0), 0) << "no list, no entry to ask about";
    ASSERT_EQ(OnlineList_Open(), 1);
    ASSERT_EQ(OnlineList_Request(0, 0, 0, 0), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return OnlineList_IsBusy() == 0; }));
    ASSERT_EQ(OnlineList_GetCount(), 1);
    const size_t logged = service.Log().size();
    // The argument is a place in the list, which is why the categories are fetched first. The list
    // is busy again until the details arrive.
    ASSERT_EQ(OnlineList_RequestDetails(0), 1);
    EXPECT_EQ(OnlineList_IsBusy(), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return OnlineList_IsBusy() == 0; }));
    EXPECT_NE(service.Log().find("recv 3/8", logged), std::string::npos);
    EXPECT_EQ(OnlineList_GetDetails(), nullptr) << "the service's batch holds no items";

    // A details record is kept with its items.
    ONLINE_CONTENT_BATCH_ITEM items[2] = {};
    // The second item is marked 9 and cleared to 0 after the handler returns. Reading 9 afterwards
    // shows that the list does not lean on the caller's array.
    items[1].first = 9;
    ONLINE_CONTENT_BATCH_RECORD record = {};
    record.id = 23;
    record.items = items;
    record.count = 2;
    OnlineList_OnDetails(0, &record);
    items[1].first = 0;
    ASSERT_NE(OnlineList_GetDetails(), nullptr);
    EXPECT_EQ(OnlineList_GetDetails()->id, 23u);
    EXPECT_EQ(OnlineList_GetDetails()->items[1].first, 9) << "a copy of the items";
}

TEST_F(OnlineQueryPopupTest, AReportIsSentOnlyOnceItsReasonIsChosenAndConfirmed)
{
    ONLINEUSER user;
    user.SetName(u"Rival");
    user.userId = 1234;
    // Pairs the scripted popup answers with the value the report call must return.
    struct CASE {
        std::vector<int32_t> answers;
        int32_t sent;
    };
    // The reasons are numbered from 0, so the first case answers one past the last and ends
    // without a report. The other two choose reason 2 and then answer the confirmation: 3 sends
    // nothing, 1 sends the report.
    const CASE cases[] = {{{ONLINE_REPORT_REASONS}, 0}, {{2, 3}, 0}, {{2, 1}, 1}};
    Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);  // the popups take answers from their owner's pad alone
    for (const CASE& c : cases) {
        PopupScript_StartByValue(c.answers);
        Popup_SetFrameFunction(FrameWithClient);
        const size_t logged = service.Log().size();
        EXPECT_EQ(OnlineReport_User(&user, 0, Controller()), c.sent) << c.answers.size() << " answers";
        // A confirmed report gets up to 5 seconds to reach the service. For the others the wait is
        // meant to run out, so it is kept to 0.3 seconds.
        const bool reached = RunFor(c.sent ? 5.0f : 0.3f, [&] { return service.Log().find("recv 25/1", logged) != std::string::npos; });
        EXPECT_EQ(reached, c.sent == 1) << "the report goes to the service only when confirmed";
    }
    // The order shown differs from the codes sent: answers 0 and 1 give 5 and 6, and from 2 on the
    // code is the answer less 2.
    const int32_t codes[] = {5, 6, 0, 1, 2, 3, 4};
    for (int32_t answer = 0; answer < ONLINE_REPORT_REASONS; ++answer)
        EXPECT_EQ(OnlineReport_ReasonCode(answer), codes[answer]) << answer;
    EXPECT_EQ(OnlineReport_User(nullptr, 0, Controller()), 0);
}

TEST_F(OnlineQueryPopupTest, PickingAQueriedItemAnswersItsPlaceOrNone)
{
    // This fixture does not allocate the query results, so the test does so itself and frees them
    // at its end.
    OnlineQuery_AllocResults();
    ASSERT_EQ(OnlineQuery_FindInCategory(11, 0, 0, 25), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return OnlineQuery_GetStatus() == ONLINE_QUERY_FINISHED; }));
    ASSERT_EQ(OnlineQuery_GetResult(), 1) << "the service's one item";
    Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
    // Places are counted from 1, which leaves 0 for no choice. With one item found, 1 picks it,
    // while 0 and the out-of-range 99 both give 0.
    const std::pair<std::vector<int32_t>, int32_t> cases[] = {{{1}, 1}, {{0}, 0}, {{99}, 0}};
    for (const auto& [answers, chosen] : cases) {
        PopupScript_StartByValue(answers);
        Popup_SetFrameFunction(FrameWithClient);
        EXPECT_EQ(ContentBrowse_PickEntry(Controller()), chosen) << "answer " << answers[0];
        EXPECT_EQ(PopupScript().messages.back(), CONTENT_BROWSE_TEXT_PICK);
    }
    OnlineQuery_FreeResults();
}

}  // namespace
