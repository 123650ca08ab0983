// Whom the cameras follow, through the real game module: the player-lock cameras take the user's
// locked player, and the camera subject of the director's top performer is his actor on the court.
#include <gtest/gtest.h>

#include "basketball/code/actor.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/camerasubject.h"
#include "common/code/camera/cameragameplay.h"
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

}  // namespace
