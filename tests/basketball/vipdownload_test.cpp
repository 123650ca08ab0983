// The VIP download over the online query while nobody is signed in: a fetch finds nothing, the
// own profile is installed from the current slot, the progress popup's frame closes once the
// query ends, and the save data's store into a slot.
#include "basketball/code/vipdownload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinequery.h"
#include "common/code/shell/profile.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/standins/standin.h"

namespace {

// Starts each test with empty profile slots and a reset download state, and builds a profile
// record in memory that stands for one received from another player. The profile module, the
// player card and the active profile are global, so TearDown puts them back as well.
class VipDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Profile_InitModule();
        for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
        VipDownload_Reset();
        // The record is a raw byte buffer of the full record size, viewed as a PROFILE_SLOT.
        // Profile_Reset comes first so that the name and id written after it remain.
        remote.assign(PROFILE_RECORD_SIZE, 0);
        PROFILE_SLOT* r = reinterpret_cast<PROFILE_SLOT*>(remote.data());
        Profile_Reset(r);
        Profile_SetName(r, u"Remote");
        r->id = 0x1234u;
    }
    void TearDown() override
    {
        OnlinePlayerCard_Clear();
        VipDownload_Reset();
        // The active profile is a pointer into the slots, so it is cleared before the slots are
        // deleted.
        GameSettings_SetActiveProfile(nullptr);
        for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
        StandIn_Reset();
    }
    // The user the online player card shows, delivered with 12 wins and 3 losses.
    static void CurrentUser(const char16_t* tag)
    {
        OnlinePlayerCard_SetTarget(0, tag);
        OnlinePlayerCard_GetRecord()->wins = 12;
        OnlinePlayerCard_GetRecord()->losses = 3;
    }
    static std::u16string Name(int32_t slot) { return Profile_GetSlot(slot)->name; }

    std::vector<uint8_t> remote;
};

TEST_F(VipDownloadTest, NotSignedInAFetchFindsNothingInstallsNothingAndLeavesTheOwnId)
{
    CurrentUser(u"friend");
    // One tag matches the user on the player card and the other doesn't; neither may lead to an
    // installed profile.
    for (const char16_t* tag : {u"friend", u"other"}) {
        EXPECT_EQ(VipDownload_LoadFor(u"Friend", tag), 0) << "the search ends at once with no results";
        EXPECT_EQ(Profile_IsSlotActive(0), 0);
        EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED);
        EXPECT_EQ(OnlineQuery_GetResult(), 0);
        EXPECT_EQ(OnlineQuery_GetEntry(0), nullptr) << "the results freed";
        EXPECT_EQ(VipDownload_GetState()->buffer, nullptr) << "the buffer lives for one load";
    }
    EXPECT_EQ(VipDownload_GetState()->ownProfileId, 0u);
    EXPECT_EQ(VipDownload_Fetch(u""), 0) << "no buffer to fetch into outside a load";
}

TEST_F(VipDownloadTest, TheOwnProfileComesFromTheCurrentSlotAndBecomesActive)
{
    ASSERT_EQ(Profile_Create(0, u"Me", 0, 1), 1);
    // The slot says 40 wins and the card says 12, so the imported profile's 12 below can only have
    // come from the card's record.
    Profile_GetSlot(0)->wins = 40;
    CurrentUser(u"");
    EXPECT_EQ(VipDownload_LoadFor(u"", u""), 1);
    EXPECT_EQ(OnlineQuery_GetResult(), 0) << "nothing asked of the service";
    // A negative index would mean that nothing was imported, and the slot lookups below depend on
    // it being valid.
    const int32_t slot = Profile_GetImportedSlotIndex();
    ASSERT_GE(slot, 0) << "installed through the profile module's import after the current slot";
    EXPECT_EQ(Profile_GetSlot(slot)->wins, 12) << "with the current user record's values";
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(slot)), 1);
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(Profile_GetCurrentSlotIndex()));

    // VipProfile_CopyCurrentSlot writes into memory the caller provides, so the buffer has to hold
    // a whole profile record.
    std::vector<uint8_t> copy(PROFILE_RECORD_SIZE);
    VipProfile_CopyCurrentSlot(copy.data());
    EXPECT_EQ(std::u16string(reinterpret_cast<const PROFILE_SLOT*>(copy.data())->name),
              std::u16string(Profile_GetSlot(Profile_GetCurrentSlotIndex())->name));
}

TEST_F(VipDownloadTest, TheProgressFrameClosesOnceTheQueryEndsOrItsDownloadCannotRun)
{
    // The search needs its result storage allocated first; the matching free is at the end of the
    // test, after the last status check.
    OnlineQuery_AllocResults();
    OnlineQuery_Find(u"VIP", 0, VIP_DOWNLOAD_KIND, 0, u"friend");
    ASSERT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_FINISHED) << "not signed in: ended at once";
    // The frame function returns 0 to close the popup. It has to do so for a finished query and,
    // further down, for a cancelled one, or the popup would stay open after a failed start.
    EXPECT_EQ(VipDownload_Progress(nullptr, 0.016f), 0) << "a finished query closes the popup";
    EXPECT_EQ(VipDownload_GetState()->progress, 0) << "and is not read";
    // A download that cannot start has failed at once: the popup closes too.
    uint8_t buffer[16];
    EXPECT_EQ(OnlineQuery_Download(7, buffer, sizeof buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(OnlineQuery_GetStatus(), ONLINE_QUERY_CANCELLED);
    EXPECT_EQ(OnlineQuery_GetProgress(), 0);
    EXPECT_EQ(VipDownload_Progress(nullptr, 0.016f), 0);
    OnlineQuery_FreeResults();
}

TEST_F(VipDownloadTest, StoringInASlotNamesItAndMarksItImported)
{
    // Slot 5 is free because SetUp deleted all user slots. The record itself is named Remote, so
    // reading back Stored shows that the name argument replaces the record's own.
    EXPECT_EQ(VipProfile_StoreInSlot(remote.data(), 5, u"Stored"), 1);
    ASSERT_EQ(Profile_IsSlotActive(5), 1);
    EXPECT_EQ(Name(5), u"Stored");
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(5)), 1);
    // Both refusals, a missing record and a slot number out of range, are reported as 0 through
    // the return value.
    EXPECT_EQ(VipProfile_StoreInSlot(nullptr, 6, u"None"), 0);
    EXPECT_EQ(VipProfile_StoreInSlot(remote.data(), 40, u"Far"), 0) << "no such slot";
}

}  // namespace
