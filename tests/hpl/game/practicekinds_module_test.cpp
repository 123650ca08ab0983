// The practice kinds 0 to 3 through the game module: who is on the court, who is parked far off
// it, and who holds a ball, from the gameplay init through its frames to its shutdown.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/module_game.h"

namespace {

// Plays practice games in the headless module and checks from outside who is parked, who holds a
// ball and what the shutdown leaves. Start writes the practice settings and only then loads the
// game, since its set-up depends on them; Frames steps the gameplay, and CountPlayers applies a
// predicate to the players of both sides. The settings are shared state that outlives a game, so
// TearDown stops the game and puts them back.
class PracticeKindsModuleTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        // Both tests stop their own game when they run to the end; this call covers one left early
        // by a failed ASSERT.
        StopGame();
        for (int32_t slot = 0; slot < 2; ++slot) {
            GameSettings_SetControllerSide(slot, 0);
            GameSettings_SetPlayerLock(slot, 0);
        }
        GameSettings_SetPracticeKind(0);
        GameSettings_GetRecord()->gameType = 0;
        ModuleGameTest::TearDown();
    }
    // A practice game of the kind, with a user on each side (slot 0 home, slot 1 away) when asked.
    bool Start(int32_t kind, bool twoUsers)
    {
        GameSettings_GetRecord()->gameType = 4;
        GameSettings_GetRecord()->subType = 0;
        GameSettings_SetPracticeKind(kind);
        if (twoUsers) {
            for (int32_t slot = 0; slot < 2; ++slot) {
                // Side 0 means no side, so slot 0 gets 1 (home) and slot 1 gets 2 (away).
                GameSettings_SetControllerSide(slot, slot + 1);
                GameSettings_SetPlayerLock(slot, 1);
            }
        }
        return LoadAndStart(7);
    }
    static void Frames(int32_t n)
    {
        // The step is fixed at a sixtieth of a second, so Frames(30) is half a second of play
        // whatever the machine's speed.
        for (int32_t i = 0; i < n; ++i) Game_UpdateGameplay(1.0f / 60.0f);
    }
    // The parameter is a plain function pointer, so a lambda passed here can't capture. Parked
    // players stay in the onCourt lists and are counted too.
    static int32_t CountPlayers(bool (*pick)(const COURT_ACTOR*))
    {
        int32_t n = 0;
        for (int32_t side = 0; side < 2; ++side)
            for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr; a = Actor_NextSameSide(a)) n += pick(a) ? 1 : 0;
        return n;
    }
    static bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && Ctrl_IsUserControlled(a->control); }
    // Searches the whole ball list, because free practice has a ball for each user and looking at
    // one game ball would miss the other.
    static bool HoldsBall(const COURT_ACTOR* a)
    {
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
            if (Ball_GetHolder(b) == a) return true;
        return false;
    }
};

TEST_F(PracticeKindsModuleTest, FreePracticeWithTwoUsersGivesEachHisOwnBallAndParksTheComputerPlayers)
{
    ASSERT_TRUE(Start(PRACTICE_FREE, true));
    ASSERT_EQ(Practice_GetKind(), PRACTICE_FREE);
    ASSERT_EQ(CountPlayers(IsUser), 2) << "one user a side";
    EXPECT_GE(Ball_GetCount(), 2) << "a ball for each user";
    // Comparing the two answers checks both directions: a user without a ball fails, and so does a
    // computer player with one.
    for (int32_t side = 0; side < 2; ++side)
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            EXPECT_EQ(HoldsBall(a), IsUser(a)) << "side " << side << ": users hold a ball, computer players none";
    COURT_ACTOR* offenceUser = Ctrl_GetOffenceUserPlayer();
    ASSERT_NE(offenceUser, nullptr);
    EXPECT_TRUE(IsUser(offenceUser));
    EXPECT_EQ(offenceUser->team, Game_GetState()->offence) << "the first user handed a ball attacks";
    Frames(30);
    EXPECT_EQ(CountPlayers([](const COURT_ACTOR* a) { return !IsUser(a) && (HoldsBall(a)); }), 0) << "computer players never keep a ball";
    EXPECT_EQ(CountPlayers([](const COURT_ACTOR* a) { return !IsUser(a) && !Actor_IsHidden(a); }), 0)
        << "every computer player is parked";
    EXPECT_EQ(CountPlayers([](const COURT_ACTOR* a) { return IsUser(a) && Actor_IsHidden(a); }), 0) << "no user is parked";
    for (int32_t side = 0; side < 2; ++side) {
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            if (IsUser(a)) {
                // One common bit is enough to pass; this doesn't check that the whole mask is set.
                EXPECT_NE(a->control->cancelMask & PRACTICE_USER_CANCEL, 0u);
            } else {
                VECTOR4 at;
                Motion_PredictFloorPosition(&at, a, 0.0f);
                EXPECT_GT(at.x, 10000.0f) << "parked far off the court";
            }
        }
    }
    // Five a side less the one user leaves four parked.
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), 4);
    EXPECT_EQ(GameSettings_GetHiddenCountAway(), 4);

    // A parked computer player who starts a practice behaviour comes back onto the court.
    COURT_ACTOR* helper = nullptr;
    for (COURT_ACTOR* a = TeamAI_GetRecord(0)->onCourt; a != nullptr && helper == nullptr; a = Actor_NextSameSide(a))
        if (!IsUser(a)) helper = a;
    ASSERT_NE(helper, nullptr);
    // One frame is enough for the pushed behaviour to bring him back, and the home count drops
    // from 4 to 3.
    Bhv_PushPracticeHold(helper, 5.0f);
    Frames(1);
    EXPECT_EQ(Actor_IsHidden(helper), 0) << "active again";
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), 3);
    VECTOR4 back;
    Motion_PredictFloorPosition(&back, helper, 0.0f);
    EXPECT_LT(back.x, 10000.0f) << "back from the parking spot";
    // Stopped here and not left to TearDown, so that what the shutdown leaves can be checked.
    StopGame();
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), 0) << "the shutdown of the stored kind cleared the counts";
    EXPECT_EQ(Practice_IsActive(), 0);
}

// The kinds set up from the gameplay init and cleared by the shutdown of the kind stored there,
// even when the practice kind of the settings changed meanwhile.
TEST_F(PracticeKindsModuleTest, EachKindStartsItsOwnSetUpAndTheStoredKindsShutdownRuns)
{
    const struct {
        int32_t kind;
        int32_t parkedEachSide;  // after a few frames
    } cases[] = {{PRACTICE_KIND1, 0}, {PRACTICE_TWO_ON_TWO, PRACTICE_TWO_ON_TWO_PARKED}, {PRACTICE_HOME_ONLY, 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Start(c.kind, false)) << c.kind;
        EXPECT_EQ(Practice_GetKind(), c.kind);
        Frames(10);
        EXPECT_EQ(GameSettings_GetHiddenCountHome(), c.parkedEachSide) << c.kind;
        EXPECT_EQ(GameSettings_GetHiddenCountAway(), c.parkedEachSide) << c.kind;
        if (c.kind == PRACTICE_TWO_ON_TWO) {
            COURT_ACTOR* active[5] = {};
            EXPECT_EQ(Practice_CollectActive(TeamAI_GetRecord(0), active, 5), 2) << "two on two";
        }
        // From here the settings name another kind than the running game, so a shutdown that went
        // by the settings would run the wrong one. The next Start writes its own kind again.
        GameSettings_SetPracticeKind(PRACTICE_FREE);
        StopGame();
        EXPECT_EQ(Practice_IsActive(), 0) << c.kind;
        EXPECT_EQ(GameSettings_GetHiddenCountHome(), 0) << c.kind;
    }
}

}  // namespace
