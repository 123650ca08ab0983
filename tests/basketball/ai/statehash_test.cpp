// The simulation's state hash for five seeds after a minute of play (3,600 frames), from the
// tip-off and in live play. Work on speed must leave every value where it is. Renew the table
// only with a change that is meant to alter the simulation (a new system in the frame, a mended
// rule): the failure message prints the row to paste.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

struct PINNED_HASH {
    uint32_t seed;
    bool live;
    uint64_t hash;
};

const PINNED_HASH kPinned[] = {
    {1, false, 0xa422d1dc6e3a5882ull}, {2, false, 0x7e8a082da072728aull}, {3, false, 0x68909df1fa5c96c4ull},
    {4, false, 0xcf3f9a082132da5full}, {5, false, 0x7aeef69207dd66cdull}, {1, true, 0x7eae4a6fb9d91656ull},
    {2, true, 0x129c38a4c3dc94cfull}, {3, true, 0x9d1bb3a3d4d2511cull}, {4, true, 0xa758caf6071206ebull},
    {5, true, 0x3d567980524ef2ddull},
};

void PrintTo(const PINNED_HASH& pin, std::ostream* os) { *os << "seed " << pin.seed << (pin.live ? " live" : " tip-off"); }

template <typename BASE>
class GameFixture : public BASE {
protected:
    void TearDown() override
    {
        game.Stop();
        StandIn_SetRecording(true);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    HEADLESS_GAME game;
};
using StateHash = GameFixture<::testing::TestWithParam<PINNED_HASH>>;
using StateHashLogOff = GameFixture<::testing::Test>;

TEST_P(StateHash, AMinuteOfPlayEndsOnThePinnedHash)
{
    const PINNED_HASH& pin = GetParam();
    HEADLESS_GAME_OPTIONS options;
    options.seed = pin.seed;
    ASSERT_TRUE(pin.live ? game.StartLive(options) : game.Start(options));
    game.Run(3600);
    char row[96];
    std::snprintf(row, sizeof row, "{%" PRIu32 ", %s, 0x%016" PRIx64 "ull}", pin.seed, pin.live ? "true" : "false",
                  game.StateHash());
    EXPECT_EQ(game.StateHash(), pin.hash) << "now " << row;
}

// The program and the benchmarks run with the stand-ins' call log off: nothing in the game may
// read it, so a game played without it ends on the same hash.
TEST_F(StateHashLogOff, AMinuteOfPlayEndsOnThePinnedHash)
{
    for (const PINNED_HASH& pin : {kPinned[0], kPinned[9]}) {
        HEADLESS_GAME_OPTIONS options;
        options.seed = pin.seed;
        StandIn_SetRecording(false);
        ASSERT_TRUE(pin.live ? game.StartLive(options) : game.Start(options));
        game.Run(3600);
        EXPECT_EQ(StandIn_CallsMade(), 0u) << "seed " << pin.seed << ": the log stays empty while it is off";
        EXPECT_EQ(game.StateHash(), pin.hash) << "seed " << pin.seed << (pin.live ? " live" : " tip-off");
        game.Stop();
        StandIn_SetRecording(true);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StateHash, ::testing::ValuesIn(kPinned),
                         [](const ::testing::TestParamInfo<PINNED_HASH>& info) {
                             return std::string(info.param.live ? "Live" : "TipOff") + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
