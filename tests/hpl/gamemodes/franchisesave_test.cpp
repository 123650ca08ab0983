#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tools/saves/franchiseimage.h"

namespace {

class FranchiseSaveTest : public FranchiseTest {
protected:
    static int32_t OffsetOf(const void* record)
    {
        return static_cast<int32_t>(static_cast<const uint8_t*>(record) - reinterpret_cast<const uint8_t*>(Roster_GetImage()));
    }
};

TEST_F(FranchiseSaveTest, AnImageUnpacksToTheRecordItWasPackedFrom)
{
    StartWithUsers({1, 3});
    News_PostHeadline7(Player(1, 2), Team(1), NEWS_SUBJECT_PLAIN);
    News_PublishDay(0, 0, nullptr);
    News_PostHeadline14(Player(3, 0), Team(3), NEWS_SUBJECT_PLAIN);
    const INBOX_ARG_ENTRY args[] = {{u"Max", Inbox_AddStringArg}, {Player(1, 1), Inbox_AddPlayerArg}};
    Inbox_Post(INBOX_TYPE_INJURED_TEAMCANPLAY, Team(1), args, 2);
    Franchise_SetSetting(FRANCHISE_SETTING_DRAFT, 1, 1);
    auto before = std::make_unique<FRANCHISE_STATE>();
    std::memcpy(before.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));

    std::vector<uint8_t> image(FRANCHISE_SAVE_IMAGE_SIZE);
    Franchise_PackSaveImage(image.data());
    std::memset(Franchise_GetState(), 0xA5, sizeof(FRANCHISE_STATE));
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_IMAGE_SIZE), 1);
    const FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t l = 0; l < NEWS_LISTS; ++l) {
        ASSERT_EQ(s->published[l].count, before->published[l].count) << "list " << l;
        ASSERT_EQ(s->pending[l].count, before->pending[l].count) << "list " << l;
        EXPECT_EQ(std::memcmp(s->published[l].items, before->published[l].items, sizeof(NEWS_ITEM) * s->published[l].count), 0)
            << "the published items of list " << l << " come back whole";
        EXPECT_EQ(std::memcmp(s->pending[l].items, before->pending[l].items, sizeof(NEWS_ITEM) * s->pending[l].count), 0);
    }
    EXPECT_EQ(News_GetNthPlayer(&s->pending[NEWS_LEAGUE_LIST].items[0], 0), Player(3, 0));
    EXPECT_EQ(std::memcmp(s->slots, before->slots, sizeof s->slots), 0);
    EXPECT_EQ(std::memcmp(s->finance, before->finance, sizeof s->finance), 0);
    EXPECT_EQ(s->settings[FRANCHISE_SETTING_DRAFT][1], 1);
    EXPECT_EQ(s->inboxCount[0], before->inboxCount[0]);
    const INBOX_MESSAGE& m = s->inbox[0][s->inboxNext[0] - 1];
    EXPECT_EQ(m.type, INBOX_TYPE_INJURED_TEAMCANPLAY);
    EXPECT_EQ(reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(m.args[1].value)), Player(1, 1));
    EXPECT_EQ(s->topStoryCount, 0) << "top stories wait for the next publishing";
    EXPECT_EQ(Franchise_GetActiveTeam(), GameMode_GetFirstFlaggedTeam());
}

TEST_F(FranchiseSaveTest, BadCountsAndReferencesAreHeldInsideTheLoadedRoster)
{
    StartWithUsers({0});
    FRANCHISE_IMAGE_SPEC spec;
    spec.inboxMessages = 3;
    spec.inboxCountWord = 4000;
    spec.publishedCountByte = 200;
    FRANCHISE_IMAGE_NEWS item;
    item.params = {{NEWS_TEAM, OffsetOf(Team(2))}, {NEWS_PLAYER, OffsetOf(Team(2)) + 4}, {NEWS_STAFF, 0x7FFFFFF0}};
    spec.news.push_back(item);
    const std::vector<uint8_t> image = FranchiseImage_Write(spec);
    EXPECT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size() - 1)), 0) << "a short image";
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1);
    const FRANCHISE_STATE* s = Franchise_GetState();
    EXPECT_EQ(s->inboxCount[0], 100);
    EXPECT_EQ(News_GetPublishedCount(NEWS_LEAGUE_LIST), 12);
    const NEWS_ITEM& first = s->published[NEWS_LEAGUE_LIST].items[0];
    EXPECT_EQ(News_GetNthTeam(&first, 0), Team(2)) << "an offset of a team record names the team";
    EXPECT_EQ(News_GetNthPlayer(&first, 0), nullptr) << "an offset inside a team is no player";
    EXPECT_EQ(News_GetNthStaff(&first, 0), nullptr) << "an offset past the image names nothing";
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    EXPECT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 0) << "only in the franchise";
}

}  // namespace

namespace {

TEST_F(FranchiseSaveTest, SavedFlagsComeBackAsZeroOrOne)
{
    StartWithUsers({1});
    std::vector<uint8_t> image(FRANCHISE_SAVE_IMAGE_SIZE);
    Franchise_PackSaveImage(image.data());
    struct CASE {
        uint8_t stored;
        int32_t flag;
    };
    for (const CASE c : {CASE{0, 0}, CASE{1, 1}, CASE{7, 1}, CASE{255, 1}}) {
        image[0] = image[1] = c.stored;
        ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_IMAGE_SIZE), 1);
        EXPECT_EQ(Franchise_GetNewFranchiseFlag(), c.flag) << "byte " << int(c.stored);
        EXPECT_EQ(Franchise_GetTradingOpen(), c.flag) << "byte " << int(c.stored);
    }
}

}  // namespace
