// The pre-game shoot-around through the game module over the sample folder: with the intro on and full rosters the game
// opens in the warm-up, where the computer's shooters walk to their spots and shoot the rack's
// balls and the rebounders fetch them back, with no input.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/warmupbhv.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/director/dirvalue.h"
#include "common/code/animation/motion.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "core/random.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/headless_step.h"

namespace {

// A game mode that keeps the warm-up going (the default hooks end it on their first poll).
int32_t KeepWarmingUp() { return 0; }

class WarmupInAGame : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
    }
    void TearDown() override
    {
        GameMode_GetCallbacks()->warmupDone = saved;
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }
    // The game with its intro, whose warm-up goes on until the test ends.
    void StartKeepingTheWarmup()
    {
        GameSettings_GetRecord()->intro = 1;
        HeadlessStep_Set(1.0f / 60.0f);
        Rand_GlobalSeed(3);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        saved = GameMode_GetCallbacks()->warmupDone;
        GameMode_GetCallbacks()->warmupDone = KeepWarmingUp;
    }
    static void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    int32_t (*saved)() = nullptr;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(WarmupInAGame, TheShootAroundsShootersShootAndItsReboundersFetchWithNoInput)
{
    ASSERT_NO_FATAL_FAILURE(StartKeepingTheWarmup());
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_WARMUP; ++i) Frame();
    ASSERT_EQ(Game_GetPhase(), PHASE_WARMUP);
    int32_t shooters = 0, rebounders = 0;
    for (int32_t side = 0; side < 2; ++side)
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            shooters += Bhv_Find(a->behaviours, &Bhv_ShootAroundShooter) != nullptr;
            rebounders += Bhv_Find(a->behaviours, &Bhv_PracticeRebounder) != nullptr;
        }
    EXPECT_GT(shooters, 0);
    EXPECT_GT(rebounders, 0);
    // Each ball's shots, and the rebounders who held a ball after a shot of it.
    std::set<COURT_ACTOR*> fetchedBy;
    int32_t shots = 0;
    std::set<BALL_RECORD*> up;
    for (int32_t i = 0; i < 600 && Game_GetPhase() == PHASE_WARMUP; ++i) {
        Frame();
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) {
            const bool shot = b->state == BALL_STATE_SHOT;
            if (shot && up.insert(b).second) ++shots;
            if (!shot && b->holder != nullptr && up.count(b) != 0) {
                up.erase(b);
                if (Bhv_Find(b->holder->behaviours, &Bhv_PracticeRebounder) != nullptr) fetchedBy.insert(b->holder);
            }
        }
    }
    EXPECT_GE(shots, 5) << "the shooters shoot the racks' balls, not only the game ball";
    EXPECT_GE(fetchedBy.size(), 2u) << "rebounders fetch the shot balls";
}

// The drill pairs and the baseline passers feed the rack's balls to the shooters who hold none.
TEST_F(WarmupInAGame, TheDrillPairsAndTheBaselinePassersFeedTheShooters)
{
    ASSERT_NO_FATAL_FAILURE(StartKeepingTheWarmup());
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_WARMUP; ++i) Frame();
    ASSERT_EQ(Game_GetPhase(), PHASE_WARMUP);
    int32_t partners = 0, passers = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->behaviours == nullptr) continue;
        partners += Bhv_Find(a->behaviours, &Warmup_Drill) != nullptr;
        passers += Bhv_Find(a->behaviours, &Warmup_Passer) != nullptr;
    }
    EXPECT_EQ(partners, 4) << "a pair a side";
    EXPECT_EQ(passers, 2) << "a passer a side";
    // Feeds: a ball that leaves a feeder's hands and lands in a shooter's.
    std::map<BALL_RECORD*, COURT_ACTOR*> lastHolder;
    int32_t feeds = 0;
    for (int32_t i = 0; i < 1200 && Game_GetPhase() == PHASE_WARMUP; ++i) {
        Frame();
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) {
            if (b->holder == nullptr) continue;
            COURT_ACTOR*& was = lastHolder[b];
            if (was != nullptr && was != b->holder && b->holder->behaviours != nullptr &&
                (Bhv_Find(was->behaviours, &Warmup_Drill) != nullptr || Bhv_Find(was->behaviours, &Warmup_Passer) != nullptr) &&
                Bhv_Find(b->holder->behaviours, &Bhv_ShootAroundShooter) != nullptr)
                ++feeds;
            was = b->holder;
        }
    }
    EXPECT_GE(feeds, 4) << "the pairs' balls, and those the passers fetch, reach the shooters";
}

// The director's game-event columns 17 to 20 name the warm-up's picks (the player each side's shoot-
// around features and his slot) through the game mode's hooks, and nothing outside the warm-up.
TEST_F(WarmupInAGame, TheDirectorNamesEachSidesWarmupPickOnlyDuringTheWarmup)
{
    ASSERT_NO_FATAL_FAILURE(StartKeepingTheWarmup());
    DIRECTOR_VALUE event{};
    DirValue_SetKindRef(&event, 167, nullptr);
    const auto read = [&](uint32_t column, DIRECTOR_VALUE* out) {
        const DIRECTOR_EVENT none{};
        return Director_EvalColumnVariable(&none, column, &event, 0, out);
    };
    DIRECTOR_VALUE out{};
    ASSERT_NE(Game_GetPhase(), PHASE_WARMUP);
    for (uint32_t column : {17u, 18u, 19u, 20u}) EXPECT_EQ(read(column, &out), 0) << "before the warm-up: column " << column;
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_WARMUP; ++i) Frame();
    ASSERT_EQ(Game_GetPhase(), PHASE_WARMUP);
    const struct {
        uint32_t playerColumn, slotColumn;
        PLAYER_RECORD* pick;
        int32_t slot;
    } sides[] = {{17, 19, GameMode_GetHomePick(), GameMode_FindHomePickSlot()},
                 {18, 20, GameMode_GetAwayPick(), GameMode_FindAwayPickSlot()}};
    for (const auto& s : sides) {
        ASSERT_NE(s.pick, nullptr);
        ASSERT_NE(Player_FindActor(s.pick).actor, nullptr) << "the pick plays in the warm-up";
        ASSERT_EQ(read(s.playerColumn, &out), 1);
        EXPECT_EQ(out.kind, 151u);
        EXPECT_EQ(out.value.word, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.pick))) << "the pick's own game player";
        ASSERT_GE(s.slot, 0);
        ASSERT_EQ(read(s.slotColumn, &out), 1);
        EXPECT_EQ(out.value.number, static_cast<float>(s.slot));
    }
}

}  // namespace
