/*
 * Takes the dunk zone state through init, sound update and end once per game type, then through
 * init and end with an arena that lacks the node. Init has no parameters, so the game type and the
 * loaded scenes must be in place before each call.
 */
#include "hpl/code/game/dunkzones.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/stadium_scenes.h"

namespace {

// The zone is the arena's "DUNK_ZONE" point, and only in the special events (game types 7 and 8).
TEST(DunkZones, TheSpecialEventsTakeTheArenasZoneAndOtherGamesNone)
{
    SCENE_DESC arena = StadiumWriter_ArenaScene();
    SCENE_NODE_DESC* zone = StadiumScenes_FindNode(&arena, u"DUNK_ZONE");
    ASSERT_NE(zone, nullptr) << "the sample arena marks its dunk zone";
    // Row 3 of the matrix holds the translation, so these two values must come back as zone.x and
    // zone.z.
    zone->local.m[3][0] = 120.0f, zone->local.m[3][2] = -900.0f;
    TEST_STADIUM stadium;
    stadium.scenes.arena = stadium.Bind(arena);
    ASSERT_NE(stadium.scenes.arena, nullptr);
    Stadium_LoadScenes(&stadium.scenes);
    // The settings record outlives this test, so its game type is kept here and put back at the
    // end.
    const int32_t wasType = GameSettings_GetRecord()->gameType;
    for (const int32_t type : {0, 4, 7, 8, 9}) {
        GameSettings_GetRecord()->gameType = type;
        StadiumDunkZones_InitGame();
        const bool special = type == 7 || type == 8;
        EXPECT_EQ(StadiumDunkZones_GetState()->active, special ? 1 : 0) << "game type " << type;
        if (special) {
            EXPECT_EQ(StadiumDunkZones_GetState()->zone.x, 120.0f);
            EXPECT_EQ(StadiumDunkZones_GetState()->zone.z, -900.0f);
        }
        StadiumDunkZones_UpdateSound();
        EXPECT_EQ(StadiumDunkZones_GetState()->plays, 0) << "no basket, no cue";
        StadiumDunkZones_EndGame();
        EXPECT_EQ(StadiumDunkZones_GetState()->active, 0);
    }
    // An arena without the node has no zone in a special event either.
    Stadium_Unload();
    // Subtracting data() turns the node pointer into an index for erase; zone must not be used
    // afterwards.
    arena.nodes.erase(arena.nodes.begin() + (zone - arena.nodes.data()));
    stadium.scenes.arena = stadium.Bind(arena);
    Stadium_LoadScenes(&stadium.scenes);
    GameSettings_GetRecord()->gameType = 7;
    StadiumDunkZones_InitGame();
    EXPECT_EQ(StadiumDunkZones_GetState()->active, 0);
    StadiumDunkZones_EndGame();
    GameSettings_GetRecord()->gameType = wasType;
}

}  // namespace
