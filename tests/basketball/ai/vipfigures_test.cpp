// The VIP profile figures over stored blocks: an empty block, shots by area, timing, catches and
// the statistics block's shares.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "basketball/code/ai/vipfigures.h"
#include "common/code/standins/standin.h"
#include "tools/saves/vipwriter.h"
#include "basketball/code/ai/playnames.h"

namespace {

// Everything but the size field is zero, so a figure can come solely from what a test writes into
// the block.
std::unique_ptr<VIP_BLOCK> Empty()
{
    auto b = std::make_unique<VIP_BLOCK>();
    std::memset(b.get(), 0, sizeof *b);
    b->size = VIP_BLOCK_SIZE;
    return b;
}

// Packs a shot as the block stores it: the seconds sit from bit 10 up, leaving six bits, so 63 is
// the largest value that fits. The type takes the low five bits and the action the bits above:
// type 24 with action 1 is 56.
void Shot(VIP_SHOT* s, int8_t x, int8_t z, int32_t seconds, int32_t type = 24, int32_t action = 0)
{
    s->point[0] = x;
    s->point[1] = z;
    s->flags = static_cast<uint16_t>(seconds << 10);
    s->type = static_cast<uint8_t>(type | (action << 5));
}

TEST(VipFigures, AnEmptyBlockGivesZeroForEveryFigure)
{
    auto b = Empty();
    // Both start at 1, so the first pair read back as 0 must have been written.
    float x = 1.0f, y = 1.0f;
    for (int32_t kind = 4; kind <= 10; ++kind) EXPECT_EQ(VipFig_ShotShare(b.get(), kind), 0.0f) << kind;
    for (int32_t g = 0; g <= 4; ++g) EXPECT_EQ(VipFig_ShotTypeShare(b.get(), g), 0.0f) << g;
    EXPECT_EQ(VipFig_CountCodedShots(b.get()), 0);
    EXPECT_EQ(VipFig_ShotTiming(b.get()), 0.0f);
    EXPECT_EQ(VipFig_ShotSelection(b.get()), 0.0f);
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(VipFig_DribbleMoveShare(b.get(), k), 0.0f);
    // With no games played, an unguarded 0 / 0 would give NaN, which fails a comparison with 0.
    EXPECT_EQ(VipFig_DribbleMovesPerGame(b.get()), 0.0f);
    EXPECT_EQ(VipFig_HandlingPerGame(b.get()), 0.0f);
    EXPECT_EQ(VipFig_EventsPerGame(b.get(), 2), 0.0f);
    EXPECT_EQ(VipFig_F0PerGame(b.get()), 0.0f);
    EXPECT_EQ(VipFig_CallShare(b.get(), VIPFIG_LIST_B, 0), 0.0f);
    VipFig_ZoneCallsPerGame(b.get(), &x, &y);
    EXPECT_EQ(x + y, 0.0f);
    VipFig_LineupShares(b.get(), 1, &x, &y);
    EXPECT_EQ(x + y, 0.0f);
    EXPECT_EQ(VipFig_CountChosenTeams(&b->stats), 0);
    EXPECT_EQ(VipFig_OnManShare(b.get()), 0.0f);
    EXPECT_EQ(VipFig_CatchesPerMinute(b.get()), 0.0f);
    VipFig_CatchShares(b.get(), &x, &y);
    EXPECT_EQ(x + y, 0.0f);
    EXPECT_EQ(VipFig_ShotFakeShareAll(b.get()), 0.0f);
    EXPECT_EQ(VipFig_PassesPerPossession(b.get()), 0.0f);
    EXPECT_EQ(VipFig_PlayCallShare(b.get()), 0.0f);
    EXPECT_EQ(VipFig_ScreensPerGame(b.get()), 0.0f);
    EXPECT_EQ(VipFig_ShotChanceRatio(b.get()), 0.0f);
    VipFig_PassChanceShares(b.get(), 0.2f, &x, &y);
    EXPECT_EQ(x + y, 0.0f);
    EXPECT_EQ(VipFig_PutBackFigure(b.get()), 0.0f);
    TEXT_HANDLE spot = 0;
    VipFig_FavouriteShotSpot(&spot, b.get());
    EXPECT_EQ(spot, 0xd0a94f79u | 1u) << "no shots: the unknown spot";
}

TEST(VipFigures, OnlyThreePointShotsShareOneForBeyondTheArcAndNoneInside)
{
    auto b = Empty();
    // Odd entries go to x 23 and even ones to -23, ten on each side, so both corners are covered.
    for (int32_t i = 0; i < 20; ++i) Shot(&b->shots.entries[i], static_cast<int8_t>(i % 2 ? 23 : -23), 40, 10);  // corners
    for (int32_t i = 20; i < 30; ++i) Shot(&b->shots.entries[i], 0, 14, 10);  // top of the key, 27 ft out
    EXPECT_FLOAT_EQ(VipFig_ShotShare(b.get(), 8), 1.0f);
    for (int32_t kind = 5; kind <= 7; ++kind) EXPECT_EQ(VipFig_ShotShare(b.get(), kind), 0.0f) << kind;
    Shot(&b->shots.entries[30], 0, 40, 10, 9);  // a lay-up
    // One lay-up among now 31 shots: the share is taken over the shots present, not over the
    // ring's capacity.
    EXPECT_NEAR(VipFig_ShotShare(b.get(), 5), 1.0f / 31.0f, 1e-6);
}

TEST(VipFigures, ShotTimingMapsTheAverageSecondsLeft)
{
    // Averages of 15 and 11 follow (average - 8) / 14, giving 7/14 and 3/14. From 8 down the
    // result is 0. The row of 20 expects a full 1 and not 12/14, so the top is reached before the
    // line would get there.
    const struct {
        int32_t seconds[2];
        float timing;
    } rows[] = {{{15, 15}, 0.5f}, {{20, 20}, 1.0f}, {{22, 22}, 1.0f}, {{8, 8}, 0.0f}, {{5, 6}, 0.0f}, {{10, 12}, 3.0f / 14.0f}};
    for (const auto& r : rows) {
        auto b = Empty();
        Shot(&b->shots.entries[3], 5, 30, r.seconds[0]);
        // The two shots lie far apart in the ring; the empty entries around them must not pull the
        // average down.
        Shot(&b->shots.entries[90], 5, 30, r.seconds[1]);
        EXPECT_NEAR(VipFig_ShotTiming(b.get()), r.timing, 1e-6) << r.seconds[0] << " and " << r.seconds[1];
    }
}

TEST(VipFigures, CatchesPerMinuteNeverExceedFive)
{
    auto b = Empty();
    b->defenceSeconds = 60.0f;
    b->catches[1][2].count = 3;
    EXPECT_FLOAT_EQ(VipFig_CatchesPerMinute(b.get()), 3.0f);
    // The count is now 403 in one minute, which the cap brings down to 5. Catches are summed over
    // the whole table, as the two cells differ in both indices.
    b->catches[0][0].count = 400;
    EXPECT_FLOAT_EQ(VipFig_CatchesPerMinute(b.get()), 5.0f);
    b->defenceSeconds = 1.0f;
    EXPECT_EQ(VipFig_CatchesPerMinute(b.get()), 0.0f) << "a second of defence is too little to rate";
}

TEST(VipFigures, CountedListsAndCountersGiveTheirShares)
{
    auto b = Empty();
    // Three won and one lost make the four games that the per-game figures divide by.
    b->stats.gamesWon = 3;
    b->stats.gamesLost = 1;
    b->stats.callsB[0] = {0x30001u, 6, {}};
    b->stats.callsB[1] = {0x30002u, 2, {}};
    // 6 of the 8 calls counted in the list, and 2 of 8 for the next.
    EXPECT_FLOAT_EQ(VipFig_CallShare(b.get(), VIPFIG_LIST_B, 0), 0.75f);
    EXPECT_FLOAT_EQ(VipFig_CallShare(b.get(), VIPFIG_LIST_B, 1), 0.25f);
    // No call is stored under this index, so its share is 0.
    EXPECT_EQ(VipFig_CallShare(b.get(), VIPFIG_LIST_B, 10), 0.0f);
    b->stats.dribbleMoves[1] = 40;
    b->stats.dribbleMoves[3] = 10;
    // 10 is measured against the other move's 40, giving 0.25, and not against the total of 50,
    // which would give 0.2. The per-game figure below does use the total: 50 / 4 = 12.5.
    EXPECT_FLOAT_EQ(VipFig_DribbleMoveShare(b.get(), 3), 0.25f);
    EXPECT_FLOAT_EQ(VipFig_DribbleMovesPerGame(b.get()), 12.5f);
    b->reboundCounters[0] = 10;
    b->reboundCounters[1] = 4;
    // Counters of 10 and 4 give (10 - 4) / 10.
    EXPECT_FLOAT_EQ(VipFig_PutBackFigure(b.get()), 0.6f);
    StandIn_Reset();
    TEXT_HANDLE name = 0;
    VipFig_GetCallName(&name, b.get(), VIPFIG_LIST_B, 1);
    TEXT_HANDLE expected;
    QuickPlay_GetPlayName(&expected, 0x30002);
    EXPECT_EQ(name.word, expected.word) << "the name of the call's quick play";
    StandIn_Reset();
}

TEST(VipFigures, TheSampleVipHasAFavouriteSpotAndFiguresInRange)
{
    VIP_BLOCK b;
    // The fixed seed gives the same block on each run, so the bounds below are not left to chance.
    VipWriter_Fill(&b, VIP_WRITER_SAMPLE_SEED, u"Sample");
    TEXT_HANDLE spot = 0;
    VipFig_FavouriteShotSpot(&spot, &b);
    EXPECT_NE(spot, 0u);
    for (int32_t kind = 5; kind <= 9; ++kind) {
        EXPECT_GE(VipFig_ShotShare(&b, kind), 0.0f);
        EXPECT_LE(VipFig_ShotShare(&b, kind), 1.0f);
    }
    EXPECT_GT(VipFig_PassesPerPossession(&b), 0.0f);
    EXPECT_GT(VipFig_PlayCallShare(&b), 0.0f);
    EXPECT_LE(VipFig_ShotFakeShareAll(&b), 1.0f);
}

}  // namespace
