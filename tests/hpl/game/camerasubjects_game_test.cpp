// Which cameras a game offers and whom they follow, through the real game module: the player-lock
// cameras take the user's locked player, the camera subject of the director's top performer is his
// actor on the court, and the special games' alternative camera is offered only where chosen.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/camerasubject.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/module_game.h"
#include "tests/support/stat_blocks.h"

namespace {

class CameraSubjectsGameTest : public ModuleGameTest {
protected:
    static constexpr int32_t kSlot = 1;
    void TearDown() override
    {
        StopGame();
        GameSettings_SetControllerSide(kSlot, 0);
        GameSettings_SetPlayerLock(kSlot, 0);
        CameraSettings_Reset();
        ModuleGameTest::TearDown();
    }
};

TEST_F(CameraSubjectsGameTest, TheLockCamerasFollowOnlyAPlayerHisControllerLocks)
{
    const struct {
        int32_t side;  // of the controller: 0 none, 1 home, 2 away
        int32_t lock;
        bool followed;
    } cases[] = {{0, 0, false}, {2, 0, false}, {2, 3, true}, {1, 4, true}};
    for (const auto& c : cases) {
        GameSettings_SetControllerSide(kSlot, c.side);
        GameSettings_SetPlayerLock(kSlot, c.lock);
        ASSERT_TRUE(LoadAndStart(7));
        COURT_ACTOR* user = Ctrl_FindPlayerByController(kSlot);
        EXPECT_EQ(PlayerLock_IsActive(), c.followed ? 1 : 0) << "side " << c.side << ", lock " << c.lock;
        if (c.followed) {
            ASSERT_NE(user, nullptr);
            EXPECT_EQ(user->team, c.side == 1 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord());
            EXPECT_EQ(PlayerLock_GetPlayer(), user);
            EXPECT_EQ(CameraGameplay_GetSubject(), user) << "the gameplay camera follows the locked player";
        } else {
            EXPECT_EQ(PlayerLock_GetPlayer(), nullptr);
        }
        StopGame();
    }
}

TEST_F(CameraSubjectsGameTest, TheTopPerformerSubjectIsHisActorOnTheCourt)
{
    ASSERT_TRUE(LoadAndStart(7));
    PLAYER_RECORD* star = Actor_GetRosterPlayer(Actor_NextSameSide(TeamAI_GetAwayRecord()->onCourt));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->gameRecord, nullptr);
    STAT_BLOCKS::Write(&static_cast<PLAYER_GAME_RECORD*>(star->gameRecord)->stats, 29, 30.0f);
    ASSERT_EQ(Stats_GetTopPerformer(), star);
    COURT_ACTOR* subject = CameraSubject_GetActor(nullptr, 41);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(Actor_GetRosterPlayer(subject), star);
}

// The pipeline mode the league code starts the cameras in stands for the arena: the special mode's
// alternative camera (type 15) is offered only in a special game that chose it, and a stored type
// the game does not offer falls back by it (type 2 in special games, 0 in ordinary ones).
TEST_F(CameraSubjectsGameTest, TheAlternativeSpecialCameraIsOfferedOnlyInASpecialGameThatChoseIt)
{
    constexpr int32_t kAlternative = 15;
    const struct {
        int32_t gameType;
        int32_t alternative;
        bool offered;
        int32_t chosen;  // after a game start with type 15 stored
    } cases[] = {{0, 0, false, 0}, {0, 1, false, 0}, {4, 0, false, 2}, {4, 1, true, kAlternative}};
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        GameSettings_GetRecord()->subType = 0;
        GameSettings_GetWords()->altSpecialCamera = c.alternative;
        ASSERT_TRUE(LoadAndStart(7));
        EXPECT_EQ(CameraType_IsAllowed(kAlternative), c.offered ? 1 : 0) << "game type " << c.gameType << ", alternative " << c.alternative;
        CameraSelect_SetContextType(kAlternative);
        CameraSelect_InitForGame();
        EXPECT_EQ(CameraSelect_GetCurrentType(), c.chosen) << "game type " << c.gameType << ", alternative " << c.alternative;
        StopGame();
        CameraSettings_Reset();
    }
}

}  // namespace
