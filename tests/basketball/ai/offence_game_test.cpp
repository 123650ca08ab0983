// The computer offence through the gameplay frame: two computer sides take turns on offence from
// a live-ball start with the ball in a guard's hands, every decision made by the offence code.
#include <gtest/gtest.h>

#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/support/offence_quarter.h"

namespace {

constexpr int32_t kPossessions = 40;  // about a quarter's worth a side pair

offence_quarter::QUARTER_LOG PlayQuarter(uint32_t seed)
{
    MOVES_PACKAGE package;
    EXPECT_TRUE(package.Load());
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = seed;
    EXPECT_TRUE(game.StartLive(o));
    return offence_quarter::Play(kPossessions, [&] { game.Step(); });
}

TEST(OffenceGame, TwoComputerSidesEndEveryPossessionInTimeShootFromSeveralRangesAndPass)
{
    const offence_quarter::QUARTER_LOG a = PlayQuarter(7);
    offence_quarter::ExpectQuarterHolds(a);
    const offence_quarter::QUARTER_LOG b = PlayQuarter(7);
    EXPECT_EQ(a.box, b.box) << "two runs from one seed: one box score";
    for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(a.sides[s].passes, b.sides[s].passes);
}

}  // namespace
