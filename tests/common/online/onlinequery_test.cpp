// The online screens' queries against the loopback service: a search keeps its limit, a
// download through the query ends when the client holds every byte, an upload goes in pieces of
// 51,200 bytes with the per cent shown after each, the category list fills while open; and what
// happens while nobody is signed in.
#include "common/code/online/onlinequery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

// Starts queries as a signed-in user, steps the client with RunFor until a condition holds, and
// then reads the status and results. There is one query state and one category list, shared by the
// tests, so the fixture allocates the results before each test and frees them and closes the list
// after it. Where a reply is wanted that the service would not give, such as too many entries or a
// false byte count, a test calls the reply handler itself.
class OnlineQueryTest : public loopback::ServiceTest<> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        OnlineQuery_AllocResults();
    }
    // The results and the list are released before the base takes the service down.
    void TearDown() override
    {
        OnlineQuery_FreeResults();
        OnlineList_Close();
        ServiceTest::TearDown();
    }
    // A cancelled query counts as ended too, so a test must still check the status to know that it
    // finished.
    static bool QueryEnded() { return OnlineQuery_GetStatus() != ONLINE_QUERY_RUNNING; }
};

TEST_F(OnlineQueryTest, ASearchWithLimit25ThatReceives40EntriesEndsWith25AndStatus0)
{
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineQuery_FindInCategory(11, 0, 0, 25), 1);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_RUNNING);
    // The service's own answer comes later; the 40 entries of a crowded store come first.
    for (uint32_t i = 0; i < 40; ++i) {
        ONLINE_CONTENT_ENTRY e = {};
        e.item = 100 + i;
        e.size = i;
        // Entries are handed straight to the handler, with code 0. The first 25 are kept and the
        // other 15 dropped, while the query goes on running.
        OnlineQuery_OnSearchEntry(0, &e);
    }
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_RUNNING) << "until the reply's end";
    // A null entry marks the end of the reply. Its code 3 does not turn the finished search into a
    // failed one.
    OnlineQuery_OnSearchEntry(3, nullptr);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED) << "whatever the end's code";
    EXPECT_EQ(OnlineQuery_GetResult(), 25);
    // Place 24 is the last one kept: id 100 + 24 = 124 and size 24. Place 25 answers 0.
    EXPECT_EQ(OnlineQuery_GetResultId(24), 124u);
    EXPECT_EQ(OnlineQuery_GetResultSize(24), 24u);
    EXPECT_EQ(OnlineQuery_GetResultId(25), 0u) << "past the kept ones";
    EXPECT_EQ(OnlineQuery_GetEntry(-1), nullptr);
    EXPECT_EQ(OnlineQuery_GetProgress(), 0) << "a search clears the progress flag";
}

TEST_F(OnlineQueryTest, TheServicesItemIsFoundAndDownloadedWholeThroughTheQuery)
{
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineQuery_FindByOwner(0, nullptr, 11, 0, 0, 10, u"*roster*"), 1);
    ASSERT_TRUE(RunFor(10.0f, QueryEnded));
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED);
    ASSERT_EQ(OnlineQuery_GetResult(), 1);
    // The search result supplies the size, which sets both the buffer and the byte count asked for
    // in the download.
    const uint32_t size = OnlineQuery_GetResultSize(0);
    ASSERT_GT(size, 1000000u);
    std::vector<uint8_t> buffer(size);
    ASSERT_EQ(OnlineQuery_Download(OnlineQuery_GetResultId(0), buffer.data(), size, size, 0), 1);
    int32_t lastProgress = -1;
    bool rose = false;
    ASSERT_TRUE(RunFor(30.0f, [&] {
        const int32_t p = OnlineQuery_GetProgress();
        rose = rose || (p > 0 && p < 100 && p != lastProgress && lastProgress >= 0);
        lastProgress = p;
        return QueryEnded();
    }));
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED) << "the download ends when every byte is held";
    EXPECT_EQ(OnlineQuery_GetProgress(), 100);
    // The service's program path is cut after its last slash, and the item is read from the
    // content folder beside the program.
    const std::string program = HOOP_ONLINESERVICE;
    std::ifstream f(program.substr(0, program.rfind('/') + 1) + "content/SharedRoster.SRO", std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(written == buffer) << "byte for byte the writer's item";
}

TEST_F(OnlineQueryTest, AnUploadOf120000BytesGoesIn51200And51200And17600ShowingTheirPerCent)
{
    ASSERT_TRUE(loopback::SignIn());
    // The log also holds the sign-in, so its length is noted and only what comes later is
    // searched.
    const size_t logged = service.Log().size();
    std::vector<uint8_t> item(120000);
    for (size_t i = 0; i < item.size(); ++i) item[i] = static_cast<uint8_t>(i * 7);
    const ONLINE_QUERY_UPLOAD upload = {5, 0, 1, 2, u"My roster", nullptr, item.data(), 120000};
    ASSERT_EQ(OnlineQuery_StartUpload(&upload), 1);
    // The first value is read before any step is run: starting the upload has already sent one
    // piece, and 51,200 of 120,000 is 42.67, cut to 42.
    std::vector<int32_t> shown = {OnlineQuery_GetUploadPercent()};
    ASSERT_TRUE(RunFor(10.0f, [&] {
        // Only changes are noted. 102,400 of 120,000 is 85.33, shown as 85, and the last 17,600
        // bytes bring it to 100.
        if (OnlineQuery_GetUploadPercent() != shown.back()) shown.push_back(OnlineQuery_GetUploadPercent());
        // The wait is for the stored item's id as well as for the end of the query.
        return QueryEnded() && OnlineQuery_GetUploadedId() != 0;
    }));
    EXPECT_EQ(shown, (std::vector<int32_t>{42, 85, 100}));
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED);
    const std::string log = service.Log().substr(logged);
    for (const char* held : {"upload 51200 bytes", "upload 102400 bytes", "upload 120000 bytes"})
        EXPECT_NE(log.find(held), std::string::npos) << held << " in " << log;
}

TEST_F(OnlineQueryTest, TheCategoryListFillsOnlyWhileOpenAndKeeps100)
{
    ASSERT_TRUE(loopback::SignIn());
    // Without an open list the request returns 0.
    EXPECT_EQ(OnlineList_Request(0, 0, 0, 0), 0) << "no list open: nothing asked";
    ASSERT_EQ(OnlineList_Open(), 1);
    EXPECT_EQ(OnlineList_IsBusy(), 0);
    ASSERT_EQ(OnlineList_Request(0, 0, 0, 0), 1);
    EXPECT_EQ(OnlineList_IsBusy(), 1);
    ASSERT_TRUE(RunFor(10.0f, [] { return OnlineList_IsBusy() == 0; }));
    ASSERT_EQ(OnlineList_GetCount(), 1);
    EXPECT_EQ(std::u16string(OnlineList_GetEntry(0)->name), u"Rosters");

    // A reply of more than 100 entries: the list is full, and done, at 100.
    OnlineList_Open();
    ASSERT_EQ(OnlineList_Request(0, 0, 0, 0), 1);
    ONLINE_CONTENT_CATEGORY c = {};
    for (uint32_t i = 0; i < 120; ++i) {
        c.id = i;
        // No null entry is sent here: the hundredth entry ends the wait by itself and the last 20
        // are ignored.
        OnlineList_OnEntry(0, &c);
    }
    EXPECT_EQ(OnlineList_GetCount(), 100);
    EXPECT_EQ(OnlineList_IsBusy(), 0);
    // Opening again emptied the list of its earlier category, so ids 0 to 99 take places 0 to 99.
    EXPECT_EQ(OnlineList_GetEntry(99)->id, 99u);
    EXPECT_EQ(OnlineList_GetEntry(100), nullptr);
}

TEST_F(OnlineQueryTest, NotSignedInSearchesEndAtOnceEmptyAndDownloadsAndUploadsFail)
{
    // The client is put back to its initial state, with no sign-in following.
    OnlineClient_Init();
    // The call returns 0 because nothing was asked, yet the status is finished with no results, so
    // a screen shows an empty list. The download and upload below end as cancelled instead.
    ASSERT_EQ(OnlineQuery_Find(u"VIP", 0, 2, 0, u"friend"), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED);
    EXPECT_EQ(OnlineQuery_GetResult(), 0);
    uint8_t buffer[64];
    EXPECT_EQ(OnlineQuery_Download(7, buffer, sizeof buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
    EXPECT_EQ(OnlineQuery_GetProgress(), 0);
    const ONLINE_QUERY_UPLOAD upload = {5, 0, 1, 2, u"x", nullptr, buffer, sizeof buffer};
    EXPECT_EQ(OnlineQuery_StartUpload(&upload), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
    // An empty item is refused before any division by its size.
    const ONLINE_QUERY_UPLOAD empty = {5, 0, 1, 2, u"x", nullptr, buffer, 0};
    EXPECT_EQ(OnlineQuery_StartUpload(&empty), 0);
    EXPECT_EQ(OnlineQuery_GetUploadPercent(), 0);
    // Cancelling with no query running is allowed and gives the cancelled status.
    EXPECT_EQ(OnlineQuery_Cancel(), ONLINE_QUERY_CANCELLED);
}

TEST_F(OnlineQueryTest, AnUploadAnswerClaimingMoreThanWasSentEndsTheUpload)
{
    ASSERT_TRUE(loopback::SignIn());
    std::vector<uint8_t> item(120000, 1);
    const ONLINE_QUERY_UPLOAD upload = {5, 0, 1, 2, u"x", nullptr, item.data(), 120000};
    ASSERT_EQ(OnlineQuery_StartUpload(&upload), 1);
    // The second word is the byte count the service says it holds. 110,000 is below the item's
    // 120,000 but above the 51,200 sent so far, so the count has to be checked against what was
    // sent, not against the item's size.
    const uint32_t claim[2] = {1, 110000};
    OnlineQuery_OnUploadReply(0, const_cast<uint32_t*>(claim));
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
    EXPECT_EQ(OnlineQuery_GetUploadPercent(), 42) << "nothing more went";
}

}  // namespace
