// The league teams' arenas through the program booted on the sample folder: every arena the
// sample roster names has its stadium archive in the folder, and a quick game between two league
// teams loads the home team's stadium and draws its court.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/code/arena/courtfloor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/gamemain.h"
#include "core/hash.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x5D1A3C07u;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;

class StadiumProgramTest : public ::testing::Test {
protected:
    void TearDown() override { QuickGame_TearDown(program, {kSlot}); }
    SAMPLE_PROGRAM program;
};

std::string StadiumFile(uint32_t arenaId)
{
    char name[16];
    std::snprintf(name, sizeof name, "s%03u.iff", arenaId);
    return name;
}

TEST_F(StadiumProgramTest, AQuickGameOfTwoLeagueTeamsLoadsTheHomeArenasStadiumAndDrawsItsCourt)
{
    MENU_CONTROLLER* menu = QuickGame_Start(program, kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the quick game starts";

    // Every arena the program's roster names (the league's, the created-team identities', the
    // practice gym) finds its stadium in the folder.
    ASSERT_GT(Roster_GetRecord60Count(), 2);
    for (int32_t i = 0; i < Roster_GetRecord60Count(); ++i) {
        const ARENA_RECORD* arena = Roster_GetRecord60(i);
        ASSERT_NE(arena, nullptr);
        EXPECT_TRUE(std::ifstream(program.folder + StadiumFile(arena->arenaId)).good())
            << "arena " << arena->arenaId << " has no " << StadiumFile(arena->arenaId);
    }

    // The quick start's default teams are two league teams, at the home team's own arena.
    const TEAM_RECORD* home = Game_GetHomeTeam();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(Game_GetAwayTeam(), nullptr);
    EXPECT_NE(home->teamId, Game_GetAwayTeam()->teamId);
    const ARENA_RECORD* arena = GameSettings_GetRecord()->arena;
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena, home->arena) << "the home team's arena";
    EXPECT_NE(static_cast<uint32_t>(arena->arenaId), 0u) << "a league arena, not the default one";

    LOADER::ITEM* stadium = Loader_FindItem(GameLoader_GetItemTable(), Hash_Narrow("STADIUM"));
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->GetLoadState(), LOADER_ITEM_LOADED) << StadiumFile(arena->arenaId) << " is loaded";
    ASSERT_NE(Floor_GetState()->scene, nullptr) << "the stadium's court";
    const uint32_t floors = Floor_GetState()->floorDraws;
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_GT(Floor_GetState()->floorDraws, floors) << "the program's frame draws the court";
}

}  // namespace
