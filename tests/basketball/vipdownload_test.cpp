// The VIP download over the online stand-ins: what a fetch remembers, what a result's size lets
// in, where a fetched profile is installed and for whom, the own profile's load, the progress
// popup's frame and the save data's store into a slot.
#include "basketball/code/vipdownload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/online.h"
#include "common/code/standins/standin.h"

namespace {

class VipDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Profile_InitModule();
        for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
        VipDownload_Reset();
        remote.assign(PROFILE_RECORD_SIZE, 0);
        PROFILE_SLOT* r = reinterpret_cast<PROFILE_SLOT*>(remote.data());
        Profile_Reset(r);
        Profile_SetName(r, u"Remote");
        r->id = 0x1234u;
    }
    void TearDown() override
    {
        VipDownload_Reset();
        GameSettings_SetActiveProfile(nullptr);
        for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
        StandIn_Reset();
    }
    // The service answers with one result of the given size, finished.
    void OneResult(uint32_t size)
    {
        sizes[0] = size;
        StandIn_SetAnswer("OnlineQuery_GetResult", 1);
        StandIn_SetAnswer("OnlineQuery_GetResultId", reinterpret_cast<intptr_t>(ids));
        StandIn_SetAnswer("OnlineQuery_GetResultSize", reinterpret_cast<intptr_t>(sizes));
        StandIn_SetAnswer("OnlineQuery_Download", reinterpret_cast<intptr_t>(remote.data()));
    }
    void CurrentUser(const char16_t* tag)
    {
        user.userTag = tag;
        StandIn_SetAnswer("OnlineMenu_GetCurrentUser", reinterpret_cast<intptr_t>(&user));
    }
    static std::u16string Name(int32_t slot) { return Profile_GetSlot(slot)->name; }

    std::vector<uint8_t> remote;
    uint64_t ids[1] = {0x0000000500000007ull};
    uint32_t sizes[1] = {0};
    ONLINE_USER_RECORD user = {u"", {12, 3}};
};

TEST_F(VipDownloadTest, FetchingTheOwnProfileRemembersItsIdAndAnotherTagLeavesIt)
{
    OneResult(PROFILE_RECORD_SIZE);
    CurrentUser(u"friend");
    EXPECT_EQ(VipDownload_LoadFor(u"Friend", u"friend"), 1);
    EXPECT_EQ(VipDownload_GetState()->ownProfileId, 0u) << "another user's tag";
    ASSERT_EQ(Profile_IsSlotActive(0), 1) << "installed after the current slot (slot 0 while none is)";
    EXPECT_EQ(Name(0), u"Friend");
    EXPECT_EQ(Profile_GetSlot(0)->wins, 12) << "the current user record's two values";
    EXPECT_EQ(Profile_GetSlot(0)->losses, 3);
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(0)), 1);
    EXPECT_EQ(VipDownload_GetState()->buffer, nullptr) << "the buffer lives for one load";

    const STANDIN_CALL* start = nullptr;
    for (uint32_t i = 0; i < StandIn_CallCount(); ++i)
        if (std::string(StandIn_GetCall(i)->name) == "OnlineQuery_Start") start = StandIn_GetCall(i);
    ASSERT_NE(start, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(start->args[0]), "VIP");
    EXPECT_EQ(start->args[1], 0x10000);
    EXPECT_EQ(start->args[2], 2);

    VipDownload_Reset();
    VIP_DOWNLOAD_STATE own;
    EXPECT_EQ(VipDownload_Fetch(u""), 0) << "no buffer to fetch into outside a load";
    own = *VipDownload_GetState();
    EXPECT_EQ(own.ownProfileId, ids[0]) << "the own id is remembered when looked up";
    EXPECT_EQ(VipDownload_LoadFor(u"x", u"other"), 1) << "the fetch's result";
    EXPECT_EQ(Name(0), u"Friend") << "but a tag that is not the current user's installs nothing";
    EXPECT_EQ(Profile_IsSlotActive(1), 0);
    EXPECT_EQ(VipDownload_GetState()->ownProfileId, ids[0]) << "and leaves the own id";
}

TEST_F(VipDownloadTest, AResultTooLargeOrAnUnfinishedQueryInstallsNothing)
{
    CurrentUser(u"friend");
    struct CASE {
        const char* what;
        uint32_t size;
        int32_t status, results;
    };
    const CASE cases[] = {
        {"larger than one record", PROFILE_RECORD_SIZE + 1, ONLINE_QUERY_FINISHED, 1},
        {"past the download limit", 0x10001u, ONLINE_QUERY_FINISHED, 1},
        {"no result for the tag", PROFILE_RECORD_SIZE, ONLINE_QUERY_FINISHED, 0},
        {"a cancelled query", PROFILE_RECORD_SIZE, ONLINE_QUERY_CANCELLED, 1},
        {"a query still running", PROFILE_RECORD_SIZE, ONLINE_QUERY_RUNNING, 1},
    };
    for (const CASE& c : cases) {
        OneResult(c.size);
        StandIn_SetAnswer("OnlineQuery_GetResult", c.results);
        StandIn_SetAnswer("OnlineQuery_GetStatus", c.status);
        StandIn_ClearLog();
        EXPECT_EQ(VipDownload_LoadFor(u"Friend", u"friend"), 0) << c.what;
        EXPECT_EQ(Profile_IsSlotActive(0), 0) << c.what;
        if (c.size > PROFILE_RECORD_SIZE) {
            EXPECT_EQ(StandIn_CountOf("OnlineQuery_Download"), 0u) << c.what;
        }
        EXPECT_EQ(StandIn_CountOf("OnlineQuery_FreeResults"), 1u) << c.what << ": the results freed";
    }
    // A record that fits but is not sound: its name runs to the end of the field.
    OneResult(PROFILE_RECORD_SIZE);
    StandIn_SetAnswer("OnlineQuery_GetStatus", ONLINE_QUERY_FINISHED);
    PROFILE_SLOT* r = reinterpret_cast<PROFILE_SLOT*>(remote.data());
    for (char16_t& u : r->name) u = u'x';
    EXPECT_EQ(VipDownload_LoadFor(u"Friend", u"friend"), 1) << "fetched";
    EXPECT_EQ(Profile_IsSlotActive(0), 0) << "but not installed";
}

TEST_F(VipDownloadTest, TheOwnProfileComesFromTheCurrentSlotAndBecomesActive)
{
    ASSERT_EQ(Profile_Create(0, u"Me", 0, 1), 1);
    Profile_GetSlot(0)->wins = 40;
    CurrentUser(u"");
    EXPECT_EQ(VipDownload_LoadFor(u"", u""), 1);
    EXPECT_EQ(StandIn_CountOf("OnlineQuery_Start"), 0u) << "nothing asked of the service";
    const int32_t slot = Profile_GetImportedSlotIndex();
    ASSERT_GE(slot, 0) << "installed through the profile module's import after the current slot";
    EXPECT_EQ(Profile_GetSlot(slot)->wins, 12) << "with the current user record's values";
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(slot)), 1);
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(Profile_GetCurrentSlotIndex()));

    std::vector<uint8_t> copy(PROFILE_RECORD_SIZE);
    VipProfile_CopyCurrentSlot(copy.data());
    EXPECT_EQ(std::u16string(reinterpret_cast<const PROFILE_SLOT*>(copy.data())->name),
              std::u16string(Profile_GetSlot(Profile_GetCurrentSlotIndex())->name));
}

TEST_F(VipDownloadTest, TheProgressFrameKeepsThePercentageWhileRunningAndClosesAfter)
{
    StandIn_SetAnswer("OnlineQuery_GetStatus", ONLINE_QUERY_RUNNING);
    StandIn_SetAnswer("OnlineQuery_GetProgress", 40);
    EXPECT_EQ(VipDownload_Progress(nullptr, 0.016f), 1);
    EXPECT_EQ(VipDownload_GetState()->progress, 40);
    StandIn_SetAnswer("OnlineQuery_GetStatus", ONLINE_QUERY_FINISHED);
    StandIn_SetAnswer("OnlineQuery_GetProgress", 0);
    EXPECT_EQ(VipDownload_Progress(nullptr, 0.016f), 0) << "a finished query closes the popup";
    EXPECT_EQ(VipDownload_GetState()->progress, 40) << "and is not read";
}

TEST_F(VipDownloadTest, StoringInASlotNamesItAndMarksItImported)
{
    EXPECT_EQ(VipProfile_StoreInSlot(remote.data(), 5, u"Stored"), 1);
    ASSERT_EQ(Profile_IsSlotActive(5), 1);
    EXPECT_EQ(Name(5), u"Stored");
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(5)), 1);
    EXPECT_EQ(VipProfile_StoreInSlot(nullptr, 6, u"None"), 0);
    EXPECT_EQ(VipProfile_StoreInSlot(remote.data(), 40, u"Far"), 0) << "no such slot";
}

}  // namespace
