// The special modes' people in a game started by the game module: an ordinary game has its two
// broadcasters hidden until shown and no crowd (the dunk contest's crowd is checked on the written
// game folder beside the arena's other people).
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "tests/support/module_game.h"

namespace {

class SpecialActorsModuleTest : public ModuleGameTest {};

TEST_F(SpecialActorsModuleTest, AnOrdinaryGameHasTwoHiddenBroadcastersAndNoCrowd)
{
    ASSERT_TRUE(LoadAndStart(3));
    ASSERT_EQ(Announcers_GetPoolCount(), 2);
    EXPECT_EQ(Spectators_GetPoolCount(), 0);
    EXPECT_EQ(Announcers_GetActor(0)->announcerId, 2);
    EXPECT_EQ(Announcers_GetActor(1)->announcerId, 1);
    for (int32_t frame = 0; frame < 30; ++frame) Game_MenuUpdate(nullptr);
    for (int32_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(Actor_IsHidden(&Announcers_GetActor(slot)->actor), 1) << "slot " << slot << " waits to be shown";
        EXPECT_EQ(Announcers_GetActor(slot)->lipSync->validity, LIPSYNC_IN_USE);
    }
}

}  // namespace
