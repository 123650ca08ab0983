// The shared roster from the loopback online service, end to end through the real client modules
// and the save screens' code: found by a search, downloaded in chunks into the transfer buffer,
// saved as a shared-roster file, and loaded again as the user's roster.
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinecontent.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/common/shell/saves_fixture.h"

namespace {

std::vector<ONLINE_CONTENT_ENTRY> g_entries;
int32_t g_listEnds = 0;

class OnlineDownloadSaveTest : public SavesTest {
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
        SavesTest::SetUp();
        g_entries.clear();
        g_listEnds = 0;
        OnlineContent_FreeDownload();
        loopback::UseService(service);
    }
    void TearDown() override
    {
        OnlineContent_FreeDownload();
        loopback::SignOff();
        SavesTest::TearDown();
    }
    static loopback::SERVICE service;
};

loopback::SERVICE OnlineDownloadSaveTest::service;

TEST_F(OnlineDownloadSaveTest, TheServedRosterIsSavedAsASharedRosterAndLoadsAsTheUsersRoster)
{
    ASSERT_TRUE(loopback::SignIn()) << "signed in (state " << OnlineClient_GetSessionState() << ")";
    ONLINE_CONTENT_QUERY q = {};
    q.callback = [](int32_t, void* data) {
        if (data != nullptr) g_entries.push_back(*static_cast<ONLINE_CONTENT_ENTRY*>(data));
        else ++g_listEnds;
    };
    ASSERT_EQ(OnlineContent_RequestList(&q), 1);
    ASSERT_TRUE(loopback::RunFor(5.0f, [] { return g_listEnds > 0; }));
    ASSERT_EQ(g_entries.size(), 1u);
    ASSERT_EQ(OnlineContent_StartDownload(g_entries[0].size, g_entries[0].item, &g_entries[0].owner), 1);
    ASSERT_TRUE(loopback::RunFor(20.0f, [] {
        return OnlineContent_GetStatus() != ONLINE_TRANSFER_IDLE || (OnlineContent_IsComplete() && OnlineContent_GetReceived() > 0);
    }));
    ASSERT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
    ASSERT_EQ(OnlineContent_GetDownloadSize(), g_entries[0].size);

    // The user's roster changes before the save; the served one is the sample as written.
    const uint8_t served = RosterMark();
    Roster_GetPlayer(0)->ratings[0] = static_cast<uint8_t>(served + 1);
    MemoryCard_SelectDevice();
    Answers({1}, {{1, nullptr}});
    ASSERT_EQ(MemoryCard_SaveByType(owner, 0, nullptr, SAVE_SRO), 1) << "the save screens store the download";
    ASSERT_TRUE(Exists("Shared Roster1.SRO"));
    const std::string file = Read("Shared Roster1.SRO");
    EXPECT_EQ(file.size(), Save_RoundUp32(g_entries[0].size));
    EXPECT_EQ(MemoryCard_CheckHeader(static_cast<uint32_t>(file.size()), reinterpret_cast<const uint8_t*>(file.data())), 1);
    EXPECT_EQ(std::memcmp(file.data() + 8, OnlineContent_GetDownload() + 8, g_entries[0].size - 8), 0) << "as it came";
    EXPECT_EQ(RosterMark(), served + 1) << "saving a download leaves the user's roster alone";

    // Let go, the download no longer takes the load: the file becomes the user's roster.
    OnlineContent_FreeDownload();
    Answers({1});
    MemoryCard_LoadByName(owner, 0, u"Shared Roster1.SRO");
    EXPECT_EQ(RosterMark(), served) << "the served roster is loaded";
}

}  // namespace
