// Content, dated messages, player records and invitations against the loopback service: the
// shared roster found by a search, downloaded in chunks into the transfer buffer and identical to
// the writer's file; an upload answered chunk by chunk; the message list and a user's record.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;
using loopback::SERVICE;

// The callbacks below are lambdas that capture nothing, so what they hear is left in this one
// global, which SetUp replaces with a fresh value before each check.
struct SEEN {
    std::vector<ONLINE_CONTENT_ENTRY> entries;
    std::vector<int32_t> codes;
    std::vector<uint32_t> taken;
    uint64_t item = 0;
    // Nonzero means the request is over. The search adds 1 for a clean end and 100 for a failed
    // one, the upload's close sets 1 or -1, and the message list counts its calls without data.
    int32_t ends = 0;
};
SEEN g_seen;

class ContentLoopbackTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        uint16_t version = 0;
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        ASSERT_TRUE(service.Start()) << "the loopback service prints its ready line";
    }
    static void TearDownTestSuite()
    {
        service.Stop();
        Os_NetCleanup();
    }
    void SetUp() override
    {
        g_seen = SEEN{};
        // The service's port is known only after Start, and the client must be given it before
        // SignIn connects.
        loopback::UseService(service);
        ASSERT_TRUE(loopback::SignIn()) << "signed in (state " << OnlineClient_GetSessionState() << ")";
    }
    void TearDown() override
    {
        // The transfer buffer is released first, while the client's modules are still up; SignOff
        // then shuts them down.
        OnlineContent_FreeDownload();
        loopback::SignOff();
    }
    static std::vector<uint8_t> WrittenItem()
    {
        const std::string program = HOOP_ONLINESERVICE;
        // The content folder lies beside the service's program: "bin/x" gives
        // "bin/content/SharedRoster.SRO". A path without a slash gives a relative "content/",
        // because npos + 1 wraps to 0.
        std::ifstream f(program.substr(0, program.rfind('/') + 1) + "content/SharedRoster.SRO", std::ios::binary);
        // A file that cannot be opened gives an empty vector, which the size check in the download
        // test turns into a failure.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // One process serves the whole suite, so this is static like the two suite hooks that start
    // and stop it.
    static SERVICE service;
};

SERVICE ContentLoopbackTest::service;

TEST_F(ContentLoopbackTest, TheSharedRosterIsFoundAndDownloadedWholeInChunks)
{
    ONLINE_CONTENT_QUERY q = {};
    q.text1 = u"Loopback";  // the uploader
    q.callback = [](int32_t code, void* data) {
        // The entry is copied during the call, so the test does not depend on how long the client
        // keeps its own.
        if (data != nullptr) g_seen.entries.push_back(*static_cast<ONLINE_CONTENT_ENTRY*>(data));
        // A call without data ends the list. Success and failure both make the count positive, so
        // the wait stops either way and the number of entries decides the test.
        if (data == nullptr) g_seen.ends += code == 0 ? 1 : 100;
    };
    ASSERT_EQ(OnlineContent_RequestList(&q), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_seen.ends > 0; }));
    ASSERT_EQ(g_seen.entries.size(), 1u);
    // A local copy keeps the owner's id at a fixed address for both downloads below.
    const ONLINE_CONTENT_ENTRY e = g_seen.entries[0];
    EXPECT_EQ(std::u16string(e.label), u"Shared Roster");
    const std::vector<uint8_t> written = WrittenItem();
    ASSERT_GT(written.size(), 1000000u) << "the roster's whole room";
    ASSERT_EQ(e.size, written.size());

    ASSERT_EQ(OnlineContent_StartDownload(e.size, e.item, &e.owner), 1);
    EXPECT_EQ(OnlineContent_HasDownload(), 1);
    // Idle is also the status after a good transfer, so it cannot end the wait by itself. Either
    // another status shows a failure, or completion with bytes received shows success.
    ASSERT_TRUE(RunFor(20.0f, [] {
        return OnlineContent_GetStatus() != ONLINE_TRANSFER_IDLE || (OnlineContent_IsComplete() && OnlineContent_GetReceived() > 0);
    }));
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
    EXPECT_EQ(OnlineContent_Progress(), 1.0f);
    // This has to stop the test on a mismatch, since the next line reads written.size() bytes from
    // the download buffer.
    ASSERT_EQ(OnlineContent_GetDownloadSize(), written.size());
    EXPECT_EQ(std::vector<uint8_t>(OnlineContent_GetDownload(), OnlineContent_GetDownload() + written.size()), written);
    EXPECT_EQ(OnlineContent_GetRefusals().chunks, 0u);

    // An item the service does not have ends at once with nothing sent.
    ASSERT_EQ(OnlineContent_StartDownload(1000, 99, &e.owner), 1);
    // The start itself was accepted with 1; the failure shows only in the status, once the client
    // has been stepped.
    ASSERT_TRUE(RunFor(5.0f, [] { return OnlineContent_GetStatus() == ONLINE_TRANSFER_FAILED; }));
    EXPECT_EQ(OnlineContent_Progress(), 0.0f);
}

TEST_F(ContentLoopbackTest, AnUploadIsAnsweredChunkByChunkAndItsCloseNamesTheNewItem)
{
    ONLINE_UPLOAD_RECORD u = {};
    u.kind = 1;
    // The whole upload is 9 bytes: the 4 of "RIFF" sent with the begin and the 5 of "12345" in the
    // chunk.
    u.total = 9;
    const char16_t title[] = u"Highlight";
    // Nine letters and the terminating zero make ten units.
    std::copy(title, title + 10, u.title);
    ASSERT_EQ(OnlineContent_UploadBegin(&u, "RIFF", 4, [](int32_t code, void* data) {
                  g_seen.codes.push_back(code);
                  // The second word of the answer is the running count of bytes held, 4 after the
                  // begin and 9 after the chunk.
                  if (data != nullptr) g_seen.taken.push_back(static_cast<uint32_t*>(data)[1]);
              }),
              1);
    // The next chunk goes out only after the begin has been answered, so the codes and counts are
    // gathered in order.
    ASSERT_TRUE(RunFor(5.0f, [] { return g_seen.codes.size() == 1; }));
    ASSERT_EQ(OnlineContent_UploadChunk(1, 4, "12345", 5), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_seen.codes.size() == 2; }));
    EXPECT_EQ(g_seen.codes, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g_seen.taken, (std::vector<uint32_t>{4, 9})) << "the bytes the service holds";
    ASSERT_EQ(OnlineContent_UploadEnd(0, 0, [](int32_t code, void* data) {
                  // A failed close stores -1, so the wait for a nonzero value ends at once instead
                  // of running out its five seconds.
                  g_seen.ends = code == 0 ? 1 : -1;
                  if (data != nullptr) g_seen.item = *static_cast<uint64_t*>(data);
              }),
              1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_seen.ends != 0; }));
    EXPECT_EQ(g_seen.ends, 1);
    EXPECT_NE(g_seen.item, 0u);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
}

TEST_F(ContentLoopbackTest, TheMessageListAndAPlayersRecordArrive)
{
    // Static, so that the lambdas can reach them without a capture. They outlive a run of the test
    // and are therefore reset by hand.
    static std::vector<std::u16string> texts;
    static uint32_t opponents;
    texts.clear();
    // 99 stands for no answer yet and differs from the expected 1, so the wait can tell when the
    // record has come.
    opponents = 99;
    ASSERT_EQ(OnlineMessages_RequestList([](int32_t, void* data) {
                  if (data != nullptr) texts.push_back(static_cast<ONLINE_DATED_MESSAGE*>(data)->text);
                  else g_seen.ends++;
              }),
              1);
    const ONLINE_ID me = OnlineAccount_GetUserId();
    ASSERT_EQ(OnlineRecords_RequestUser(ONLINE_RECORD_USER_C, &me, 0,
                                        [](int32_t code, void* data) {
                                            if (code == 0 && data != nullptr) opponents = static_cast<ONLINE_PLAYER_RECORD*>(data)->count;
                                        }),
              1);
    // Both requests are under way together, and the wait accepts their answers in either order.
    ASSERT_TRUE(RunFor(5.0f, [] { return g_seen.ends > 0 && opponents != 99; }));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Welcome to online play", u"The new season starts"}));
    EXPECT_EQ(opponents, 1u);
}

}  // namespace
