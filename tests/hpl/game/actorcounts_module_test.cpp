// The game module's start sizes its actor pools by the game type and the special modes: an ordinary
// game keeps two announcers and no spectators, the dunk contest gets one announcer and a crowd of 24
// round its street court, and the full-court practice plays with full benches and its referees.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/module_game.h"

namespace {

class ActorCountsModuleTest : public ModuleGameTest {};

TEST_F(ActorCountsModuleTest, TheGameTypeAndTheSpecialModesSizeThePools)
{
    const struct {
        const char* what;
        int32_t type, sub, practiceKind;
        int32_t announcers, spectators, homeBench, awayBench, referees;
    } cases[] = {
        {"a quick game", 0, 0, 0, 2, 0, 7, 7, 3},
        {"the dunk contest", 7, 4, 0, 1, 24, 0, 0, 0},
        {"the dunk practice", 7, 5, 0, 0, 0, 0, 0, 0},
        {"the full-court practice", 4, 0, 1, 0, 0, 7, 7, 3},
    };
    for (const auto& c : cases) {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = c.type;
        s->subType = c.sub;
        GameSettings_SetPracticeKind(c.practiceKind);
        ASSERT_TRUE(LoadAndStart(3)) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_ANNOUNCERS), c.announcers) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_SPECTATORS), c.spectators) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_HOME_BENCH), c.homeBench) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_AWAY_BENCH), c.awayBench) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_REFEREES), c.referees) << c.what;
        EXPECT_EQ(Game_GetActorCount(COUNT_HOME_PLAYERS), 5) << c.what;
        StopGame();
    }
}

}  // namespace
