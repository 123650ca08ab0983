// The online player card's record and figures: the two percentages, what an unloaded card shows,
// the sixteen tracked statistics with their guards, and the name handed over cut to its buffer.
#include "common/code/menus/online/onlineplayercard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the text into a string, so that EXPECT_EQ compares characters and not addresses.
std::u16string Text(int32_t i) { return OnlinePlayerCard_TrackedStatText(i); }

// The card is one record reached without any argument, so the tests share it. Clearing it on both
// sides keeps one test's counters out of the next.
class OnlinePlayerCardTest : public ::testing::Test {
protected:
    void SetUp() override { OnlinePlayerCard_Clear(); }
    void TearDown() override { OnlinePlayerCard_Clear(); }
    ONLINE_PLAYER_CARD* Card() { return OnlinePlayerCard_GetRecord(); }
};

TEST_F(OnlinePlayerCardTest, NoWinsOrLossesGiveBothPercentagesZero)
{
    // Other counts are filled in while wins and losses stay 0, so the zeros below show the guard
    // at work on a card that is not empty.
    Card()->countC = 7;
    Card()->countD = 2;
    EXPECT_EQ(OnlinePlayerCard_WinPercent(Card()), 0);
    EXPECT_EQ(OnlinePlayerCard_LossSharePercent(Card()), 0);
    Card()->wins = 2;
    Card()->losses = 1;
    // 2 wins in 3 games are 66.67 percent, cut to 66. The second figure is not held to 100: these
    // counts give 300.
    EXPECT_EQ(OnlinePlayerCard_WinPercent(Card()), 66) << "whole percentages are truncated";
    EXPECT_EQ(OnlinePlayerCard_LossSharePercent(Card()), 300);
}

TEST_F(OnlinePlayerCardTest, AnUnloadedCardShowsNoGamesAndRatingZero)
{
    // Real values are stored while loaded is still 0, so the zeros come from that flag. Once it is
    // set, 10 + 4 gives 14 games and the rating, kept in tenths, turns 1234 into 123.4.
    Card()->wins = 10;
    Card()->losses = 4;
    Card()->rating = 1234;
    EXPECT_EQ(OnlinePlayerCard_ShownGames(Card()), 0);
    EXPECT_FLOAT_EQ(OnlinePlayerCard_ShownRating(Card()), 0.0f);
    Card()->loaded = 1;
    EXPECT_EQ(OnlinePlayerCard_ShownGames(Card()), 14);
    EXPECT_FLOAT_EQ(OnlinePlayerCard_ShownRating(Card()), 123.4f);
}

TEST_F(OnlinePlayerCardTest, TrackedStatisticsDivideOnlyByWhatIsThere)
{
    // Seconds but no games, no attempts and no points: nothing divides by zero.
    Card()->counters[ONLINE_CARD_SECONDS_PLAYED] = 600;
    Card()->counters[ONLINE_CARD_GAME_SECONDS] = 960;
    Card()->counters[ONLINE_CARD_REBOUNDS] = 5;
    // The figures follow from the counters as they stand at this call, so it is made again after
    // the counters change below. It also marks the card as loaded.
    OnlinePlayerCard_ComputeTrackedStats();
    EXPECT_EQ(Card()->loaded, 1);
    EXPECT_FLOAT_EQ(OnlinePlayerCard_TrackedStatValue(2), 0.0f) << "no games: no quarter length";
    EXPECT_FLOAT_EQ(OnlinePlayerCard_TrackedStatValue(3), 0.0f);
    EXPECT_FLOAT_EQ(OnlinePlayerCard_TrackedStatValue(4), 0.0f);
    EXPECT_FLOAT_EQ(OnlinePlayerCard_TrackedStatValue(6), 0.0f);
    EXPECT_NEAR(OnlinePlayerCard_TrackedStatValue(9), 0.5f, 1e-5f) << "5 rebounds in 10 minutes";
    for (int32_t i = 0; i < OnlinePlayerCard_TrackedStatCount(); ++i) {
        const float v = OnlinePlayerCard_TrackedStatValue(i);
        // NaN is unequal to itself, so this comparison catches a zero divided by zero.
        EXPECT_EQ(v, v) << "entry " << i << " is a number";
    }

    // The 600 seconds played and 960 game seconds set above stay in place and go into the second
    // round.
    Card()->counters[ONLINE_CARD_GAMES] = 2;
    Card()->counters[ONLINE_CARD_POINTS] = 150;
    Card()->counters[ONLINE_CARD_POINTS_ALLOWED] = 130;
    Card()->counters[ONLINE_CARD_FG_ATTEMPTS] = 80;
    Card()->counters[ONLINE_CARD_FG_MADE] = 36;
    Card()->counters[ONLINE_CARD_PAINT_POINTS] = 60;
    Card()->counters[ONLINE_CARD_FURTHER] = 9;
    OnlinePlayerCard_ComputeTrackedStats();
    // Worked from the counters: 600 s are 10 minutes, 960 / (2 * 240) is 2.0, 36 made of 80
    // attempts is 45.0%, and 60 of 150 points is 40.0%.
    EXPECT_EQ(Text(0), u"2");
    EXPECT_EQ(Text(1), u"10") << "whole minutes";
    EXPECT_EQ(Text(2), u"2.0") << "960 s over 2 games of 240";
    EXPECT_EQ(Text(3), u"10.0");
    EXPECT_EQ(Text(4), u"45.0%");
    EXPECT_EQ(Text(6), u"40.0%");
    EXPECT_EQ(Text(8), u"15.0");
    EXPECT_EQ(Card()->shownCounter, 9u);
    // 15 is the last index of the table. Indexes 16 and -1 on either side of it give an empty
    // text.
    EXPECT_EQ(std::u16string(OnlinePlayerCard_TrackedStatLabel(15)), u"Turnover / min");
    EXPECT_EQ(Text(16), u"") << "outside the table";
    EXPECT_EQ(std::u16string(OnlinePlayerCard_TrackedStatLabel(-1)), u"");
}

TEST_F(OnlinePlayerCardTest, AHandedOverNameIsCutToItsBuffer)
{
    // Set beforehand, so that the 0 expected below has to come from the new target.
    Card()->loaded = 1;
    EXPECT_EQ(OnlinePlayerCard_SetTarget(0x1234u, u"AVeryLongOnlineNameIndeed"), 1);
    // The name has 25 characters, of which the first 16 are kept.
    EXPECT_EQ(std::u16string(Card()->userName), u"AVeryLongOnlineN");
    EXPECT_EQ(Card()->userId, 0x1234u);
    EXPECT_EQ(Card()->loaded, 0);
    EXPECT_EQ(Card()->pendingRequest, -1);
    // A null name empties the stored one, so the name of the previous player does not remain.
    OnlinePlayerCard_SetTarget(1, nullptr);
    EXPECT_EQ(std::u16string(Card()->userName), u"");
}

}  // namespace

namespace {

// The overview's cells of a card the services have not delivered, and of one they have.
TEST_F(OnlinePlayerCardTest, TheOverviewShowsNoValueUntilLoadedAndUnrankedForRankZero)
{
    // The fixed texts are turned into handles once, so each cell can be compared with them
    // directly.
    const TEXT_HANDLE none(OnlinePlayerCard_Text(ONLINECARD_NO_VALUE));
    const TEXT_HANDLE unranked(OnlinePlayerCard_Text(ONLINECARD_UNRANKED));
    OnlinePlayerCard_Clear();
    EXPECT_EQ(OnlinePlayerCard_StatsCell(2), none) << "the ranking tier of an unloaded card";
    EXPECT_EQ(OnlinePlayerCard_StatsCell(4), none) << "the last game of an unloaded card";
    ONLINE_PLAYER_CARD* card = OnlinePlayerCard_GetRecord();
    card->loaded = 1;
    // A year of 0 stands for no last game, so being loaded is not enough to show a date.
    card->lastGame.year = 0;
    EXPECT_EQ(OnlinePlayerCard_StatsCell(4), none) << "a loaded card without a game";
    card->lastGame = ONLINE_CARD_TIME{2026, 12, 31, 20, 0, 0, 0};
    TEXT_HANDLE date = OnlinePlayerCard_StatsCell(4);
    EXPECT_NE(date, none) << "a loaded card's last game shows its date";
    // The handle is given back once the comparison is done, and the same goes for the rank below.
    TextHandle_Release(&date);
    // A rank of 0 means unranked. Board 6 is the last one, and index 7 yields an empty handle.
    card->boardRanks[0] = 0;
    card->boardRanks[6] = 12;
    EXPECT_EQ(OnlinePlayerCard_RankingCell(0), unranked);
    TEXT_HANDLE rank = OnlinePlayerCard_RankingCell(6);
    EXPECT_NE(rank, unranked);
    TextHandle_Release(&rank);
    EXPECT_EQ(OnlinePlayerCard_RankingCell(7), TEXT_HANDLE()) << "no eighth board";
    OnlinePlayerCard_Clear();
}

}  // namespace

TEST(OnlineRankTier, AValueTakesTheTierOfTheHighestFloorItReaches)
{
    // The tiers begin at 1, 500, 1000, 3000 and 5000. A value just below a floor keeps the lower
    // tier, so 999.5 is not rounded up to 3. Below 1, negatives included, the tier is 0, and the
    // top tier has no upper end.
    const struct {
        float value;
        int32_t tier;
    } cases[] = {{-5.0f, 0}, {0.0f, 0}, {1.0f, 1}, {499.0f, 1}, {500.0f, 2}, {999.5f, 2}, {1000.0f, 3}, {2999.0f, 3}, {3000.0f, 4}, {5000.0f, 5}, {1.0e9f, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(OnlineRank_GetTier(c.value), c.tier) << c.value;
        // The tier names are consecutive text ids, so tier 3 is the first id plus 3.
        EXPECT_EQ(OnlineRank_GetTierText(c.value), TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + static_cast<uint32_t>(c.tier)))) << c.value;
    }
}
