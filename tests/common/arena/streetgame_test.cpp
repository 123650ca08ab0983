// The street game's game-point spinner over the options block: unlisted values take the place of
// the next larger listed one, and the ends wrap.
#include "common/code/arena/streetgame.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"

namespace {

TEST(StreetGamePoint, UnlistedValuesTakeThePlaceOfTheNextLargerOneAndTheEndsWrap)
{
    GameSettingsTest_Reset();
    struct CASE {
        int32_t from;
        int32_t next, previous;
    };
    const CASE cases[] = {
        {25, 41, 21},  // takes the place of 31
        {41, 7, 31},
        {7, 8, 41},
        {21, 31, 20},
        {3, 8, 41},    // at or below 7: the first place
        {99, 7, 31},   // at or above 41: the last place
    };
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->streetGamePoint = c.from;
        EXPECT_EQ(StreetGame_NextGamePoint(), 1);
        EXPECT_EQ(StreetGame_GetGamePoint(), c.next) << "next from " << c.from;
        GameSettings_GetRecord()->streetGamePoint = c.from;
        EXPECT_EQ(StreetGame_PrevGamePoint(), 1);
        EXPECT_EQ(StreetGame_GetGamePoint(), c.previous) << "previous from " << c.from;
    }
    EXPECT_EQ(StreetGame_GamePointIndex(25), 15);
    EXPECT_EQ(StreetGame_GetMinGamePoint(), 7);
    EXPECT_EQ(StreetGame_GetMaxGamePoint(), 41);
    GameSettingsTest_Reset();
}

}  // namespace
