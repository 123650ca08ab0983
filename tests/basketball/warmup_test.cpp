/*
 * Takes a headless game through its warm-up, from the question whether one is allowed to the
 * hand-over of the ball to the referee, and checks the layout helpers without starting a game. The
 * fixture starts a game when a test asks for one and puts shared state back afterwards. Game mode
 * callbacks steer the answers, so the tests swap them in place. The helpers that draw at random
 * use the global generator, which their tests seed first so that a run repeats.
 */
#include "basketball/code/warmup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/warmupbhv.h"

#include <cstring>
#include <set>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "tests/support/headless_game.h"

namespace {

// Installed as the warmupDone hook, its 0 holds Game_IsWarmupDone at 0; Refuse does the same job
// for warmupAllowed.
int32_t KeepWarmingUp() { return 0; }
int32_t Refuse() { return 0; }

class Warmup : public ::testing::Test {
protected:
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void Start(int32_t teamSize = 13, int32_t gameType = 0)
    {
        HEADLESS_GAME_OPTIONS o;
        o.teamSize = teamSize;
        o.gameType = gameType;
        ASSERT_TRUE(game.Start(o));
    }
    // Walks next until null, so an empty rack counts 0 and the list must not be circular.
    static int32_t RackLength(const WARMUP_RACK_NODE* n)
    {
        int32_t k = 0;
        for (; n != nullptr; n = n->next) ++k;
        return k;
    }
    HEADLESS_GAME game;
};

TEST_F(Warmup, OnlyNormalGamesWithFullTeams)
{
    Start();
    // The starting point has to be a game that qualifies, or the refusals below would prove
    // nothing; 11 players are too few further down.
    ASSERT_GE(Game_GetHomeTeam()->playerCount, 12);
    EXPECT_EQ(Game_IsWarmupAllowed(), 1);
    EXPECT_EQ(Ball_GetCount(), 10) << "ten balls for the warm-up";
    for (int32_t type : {4, 7, 8}) {
        GameSettings_SetGameType(type);
        EXPECT_EQ(Game_IsWarmupAllowed(), 0) << "game type " << type;
        EXPECT_EQ(Game_IsWarmupDone(), 1) << "done at once";
    }
    GameSettings_SetGameType(0);
    // The real count goes back before the hook is tried, so that the hook alone can be the reason
    // for the next refusal.
    uint8_t count = Game_GetAwayTeam()->playerCount;
    Game_GetAwayTeam()->playerCount = 11;
    EXPECT_EQ(Game_IsWarmupAllowed(), 0) << "11 players cancel it for both sides";
    Game_GetAwayTeam()->playerCount = count;
    GameMode_GetCallbacks()->warmupAllowed = Refuse;
    EXPECT_EQ(Game_IsWarmupAllowed(), 0) << "a game mode may refuse it";
    GameMode_GetCallbacks()->warmupAllowed = nullptr;
    EXPECT_EQ(Game_IsWarmupDone(), 1) << "the default hooks are done on the first poll";
    // A warm-up that isn't allowed reports done at once, as the game types above do, so the 0 here
    // also shows that a null warmupAllowed hook refuses nothing.
    GameMode_GetCallbacks()->warmupDone = KeepWarmingUp;
    EXPECT_EQ(Game_IsWarmupDone(), 0);
    GameMode_GetCallbacks()->homePickSlot = nullptr;
    EXPECT_EQ(GameMode_FindHomePickSlot(), -1) << "an empty pick-slot hook";
}

TEST_F(Warmup, SetUpSharesTheBallsAndEndHandsOneToTheReferee)
{
    Start();
    // Starting the warm-up sets the directions to -1 and 1 whatever they were, so the value from
    // before is kept to check that the end restores it.
    const int32_t homeDirection = TeamGame_GetHome()->attackDirection;
    Game_StartWarmup();
    EXPECT_EQ(Game_GetPhase(), PHASE_WARMUP);
    EXPECT_EQ(RackLength(GameMode_GetHomeRack()), 5);
    EXPECT_EQ(RackLength(GameMode_GetAwayRack()), 5);
    EXPECT_EQ(TeamGame_GetHome()->attackDirection, -1);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, 1);
    EXPECT_NE(GameMode_GetHomePick(), nullptr);
    EXPECT_NE(GameMode_GetAwayPick(), nullptr);
    const WARMUP_BLOCK* w = Warmup_GetBlock();
    for (int32_t side = 0; side < 2; ++side) {
        // A set drops repeats, so an index dealt twice would leave fewer than 12.
        std::set<int32_t> order(w->slotOrders[side], w->slotOrders[side] + WARMUP_SLOTS);
        EXPECT_EQ(order.size(), 12u) << "every roster index once";
    }
    EXPECT_GE(GameMode_FindHomePickSlot(), 0);

    ASSERT_EQ(Game_IsWarmupDone(), 1);
    COURT_ACTOR* player = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(player, nullptr);
    CONTROL_RECORD control{};
    control.controllerIndex = -1;
    // Warm-up bits are mixed with one foreign bit in each word: 0x841 must come out as 0x1, and
    // 0x30 as 0x20.
    control.stateBits = 0x840u | 0x1u;
    control.secondFlags = 0x10u | 0x20u;
    player->control = &control;
    StandIn_ClearLog();
    Game_EndWarmup();
    // The control record lives on this test's stack, so the actor must let go of it before the
    // test ends.
    player->control = nullptr;
    EXPECT_EQ(control.stateBits, 0x1u) << "the warm-up's control flags go, the others stay";
    EXPECT_EQ(control.secondFlags, 0x20u);
    COURT_ACTOR* holder = Ball_GetHolder(Ball_GetGameBall());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->kind, ACTOR_KIND_REFEREE);
    EXPECT_EQ(Game_GetPhase(), PHASE_INTRO) << "the intro starts";
    EXPECT_EQ(Ball_GetList(), Ball_GetGameBall()) << "the game is played with one ball";
    EXPECT_EQ(Ball_GetNext(Ball_GetGameBall()), nullptr);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // The referee is left out because he rightly holds the game ball.
        if (a == holder) continue;
        EXPECT_EQ(a->heldProps, nullptr) << "no warm-up ball stays in an actor's hands (actor kind " << a->kind << ")";
    }
    EXPECT_EQ(TeamGame_GetHome()->attackDirection, homeDirection) << "directions restored";
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, -homeDirection);
}

TEST(WarmupLayout, TimeoutCount)
{
    TEAM_GAME_STATE s = {};
    s.fullTimeouts = 2;
    s.twentyTimeouts = 1;
    // Part 0 adds both kinds, 2 + 1 = 3, while 253 picks the full timeouts and 254 the twenties.
    EXPECT_EQ(Stat_SumParts(&s, 0), 3);
    EXPECT_EQ(Stat_SumParts(&s, 253), 2);
    EXPECT_EQ(Stat_SumParts(&s, 254), 1);
    EXPECT_EQ(Stat_SumParts(nullptr, 0), 0);
}

TEST(WarmupLayout, ShooterRadiusByRangeWeights)
{
    Rand_GlobalSeed(3);
    PLAYER_RECORD p;
    std::memset(&p, 0, sizeof(p));
    // With a single nonzero weight the band is certain: l gives 548.64 to 609.6, m the next 60.96
    // and h the 60.96 after that. All weights at zero fall back to the middle band.
    struct CASE {
        float l, m, h, lo, hi;
    } cases[] = {
        {0, 0, 5, 670.56f, 731.52f}, {5, 0, 0, 548.64f, 609.6f}, {0, 7, 0, 609.6f, 670.56f}, {0, 0, 0, 609.6f, 670.56f},
    };
    for (const CASE& c : cases) {
        for (int32_t i = 0; i < 500; ++i) {
            float r = Warmup_PickShooterRadius(&p, c.l, c.m, c.h);
            ASSERT_GE(r, c.lo) << c.l << c.m << c.h;
            ASSERT_LE(r, c.hi);
        }
    }
    // This value in the upper half of word32 overrides the weights: the result is one fixed
    // radius, below all three bands.
    p.word32 = 72u << 16;
    EXPECT_EQ(Warmup_PickShooterRadius(&p, 1, 1, 1), 441.96f);
}

TEST(WarmupLayout, TheSecondSideNeverRunsTheFirstSidesDrillAndEachPairFacesItself)
{
    Rand_GlobalSeed(9);
    ASSERT_EQ(Drill_GetWarmupKindCount(), WARMUP_DRILL_KINDS);
    // Whatever kind the layout drew first, one kind never comes again while the rest all do.
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 60; ++i) {
        const int32_t k = Warmup_PickDrillKind();
        ASSERT_GE(k, 0);
        ASSERT_LT(k, WARMUP_DRILL_KINDS);
        // The first draw isn't collected, since it may be the very kind that later draws leave
        // out, and the set would then be one too large.
        if (i > 0) seen.insert(k);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(WARMUP_DRILL_KINDS - 1));
    // The range runs one past each end, so kinds -1 and WARMUP_DRILL_KINDS must also give a pair
    // whose distance matches their gap.
    for (int32_t kind = -1; kind <= WARMUP_DRILL_KINDS; ++kind) {
        VECTOR4 s[2] = {};
        Drill_GetWarmupSpots(kind, s);
        const float dx = s[1].x - s[0].x, dz = s[1].z - s[0].z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), Warmup_GetDrillKind(kind)->gap, 0.01f) << "kind " << kind;
        // Each faces the other: partner 0 looks along the line to partner 1, partner 1 back.
        const int32_t toOther = Math_Atan2ToAngle(dx, dz) & 0xFFFF;
        // Angles are compared as 16 bits, where 65536 is a full turn and 32768 a half. If partner
        // 0 faces 40000, partner 1 faces 72768, which wraps to 7232.
        EXPECT_EQ(static_cast<int32_t>(s[0].w) & 0xFFFF, toOther) << "kind " << kind;
        EXPECT_EQ(static_cast<int32_t>(s[1].w) & 0xFFFF, (toOther + 32768) & 0xFFFF) << "kind " << kind;
    }
    EXPECT_EQ(Warmup_GetPasserSpot(-1).z, -1253.49f);
    EXPECT_EQ(Warmup_IsActive(), 1);
}

}  // namespace
