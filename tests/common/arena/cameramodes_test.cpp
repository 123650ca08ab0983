// The league's answers to the camera code: the pipeline mode it starts with by game type, drill
// and the alternative special camera, and the dunk-contest arena test by the arena's id.
#include "common/code/arena/cameramodes.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/drill_probe.h"

namespace {

class CameraModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void TearDown() override
    {
        GameSettings_SetArena(nullptr);
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

TEST_F(CameraModesTest, SpecialTypesAndDrillsStartOnTheSpecialCameraOrItsAlternative)
{
    const struct {
        int32_t type, drill, alternative, mode;
    } cases[] = {
        {0, 0, 0, 2}, {0, 0, 1, 2}, {9, 0, 1, 2},  // ordinary games ignore the flag
        {4, 0, 0, 6}, {7, 0, 0, 6}, {8, 0, 0, 6}, {7, 0, 1, 7}, {8, 0, 1, 7},
        {0, 1, 0, 6}, {0, 1, 1, 7},  // a drill in an ordinary game type
    };
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        DrillProbe_Set(c.drill);
        GameSettings_GetWords()->altSpecialCamera = c.alternative;
        EXPECT_EQ(Camera_GetDefaultPipelineMode(), c.mode)
            << "type " << c.type << " drill " << c.drill << " alternative " << c.alternative;
    }
}

TEST_F(CameraModesTest, OnlyArena611IsTheDunkContestArenaWhateverElseItsRecordHolds)
{
    EXPECT_EQ(Arena_IsDunkContestArena(), 0) << "no arena selected";
    const struct {
        uint16_t id;
        uint8_t kind;
        int32_t dunk;
    } cases[] = {{611, 0, 1}, {611, 4, 1}, {610, 0, 0}, {612, 3, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        ARENA_RECORD arena{};
        arena.arenaId = c.id;
        arena.kind = c.kind;
        GameSettings_SetArena(&arena);
        EXPECT_EQ(Arena_IsDunkContestArena(), c.dunk) << "arena " << c.id << " kind " << int(c.kind);
        GameSettings_SetArena(nullptr);
    }
}

}  // namespace
