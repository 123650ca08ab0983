// The training drills played out by the gameplay frame with computer players on both sides and
// the moves' clips loaded: every computer player with a drill action leaves his start spot, and
// play stops by the drill's own rule (its stop rule, or its press-break test) within the time a
// player would give a drill possession.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/drill.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

constexpr int32_t kFrames = 60 * 60;  // a minute of play
constexpr float kMoved = 60.0f;       // cm from his start spot

struct DRILL_CASE {
    int32_t drill;
    const BHV_STATE* roles[2];  // a role one of the drill's players must be given, or null
    bool stops;                 // play stops by the drill's rule with computers in every seat
};

// Each drill with the role its set-up gives (a computer defender's default defence is not listed).
const DRILL_CASE kDrills[] = {
    {9, {&Drill_Mover, &Drill_MiddleDefender}, true},
    {11, {&Drill_Mover, nullptr}, true},
    {14, {&Drill_Shadow, nullptr}, true},
    {15, {&Drill_Driver, nullptr}, true},
    {18, {&Drill_Poster, &Drill_Passer}, true},
    {20, {&Drill_Passer, &Drill_Poster}, true},
    {22, {&Drill_BoxOut, &Drill_Shooter}, true},
    {23, {&Drill_ShooterRebounder, nullptr}, true},
    {33, {&Bhv_ScreenOrSpace, &Bhv_UseDrillScreen}, true},
};

bool HasRole(const BHV_STATE* role)
{
    for (int32_t side = 0; side < 2; ++side)
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            if (a->behaviours != nullptr && Bhv_Find(a->behaviours, role) != nullptr) return true;
    return false;
}

VECTOR4 At(COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}

class DrillRun : public ::testing::TestWithParam<DRILL_CASE> {
protected:
    MOVES_PACKAGE package;
    HEADLESS_GAME game;
    void TearDown() override
    {
        Drill_End();
        game.Stop();
    }
};

TEST_P(DrillRun, EveryDrillPlayerActsAndPlayStopsByTheDrillsRule)
{
    const DRILL_CASE c = GetParam();
    ASSERT_TRUE(package.Load());
    // As the practice front end starts a drill: the game type and the drill, then the gameplay,
    // whose pre-game starts the drill's first possession.
    ASSERT_TRUE(game.Start());
    GameSettings_GetRecord()->gameType = 7;
    Drill_Start(c.drill, 0);
    game.Reinit();
    for (int32_t f = 0; f < 600 && Game_GetPhase() != PHASE_LIVE; ++f) game.Step();
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE) << "drill " << c.drill << ": play goes live";
    for (const BHV_STATE* role : c.roles)
        if (role != nullptr) {
            EXPECT_TRUE(HasRole(role)) << "drill " << c.drill << ": the set-up gives its role";
        }
    std::map<COURT_ACTOR*, VECTOR4> start;
    std::map<COURT_ACTOR*, float> farthest;
    // The drill's players: the first team's size on the home side (the drill runs on side 0),
    // the second team's on the away side.
    const int32_t sizes[2] = {Drill_GetFirstTeamSize(c.drill), Drill_GetSecondTeamSize(c.drill)};
    for (int32_t side = 0; side < 2; ++side) {
        int32_t n = 0;
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->onCourt; a != nullptr && n < sizes[side]; a = Actor_NextSameSide(a), ++n)
            if ((a->flags & 0x3u) == 0) start[a] = At(a);
    }
    ASSERT_FALSE(start.empty());
    std::map<COURT_ACTOR*, bool> released;  // held the ball, then let it go (a pass or a shot)
    COURT_ACTOR* lastHolder = Ball_GetGameBall()->holder;
    int32_t stoppedAt = -1;
    for (int32_t f = 0; f < kFrames && stoppedAt < 0; ++f) {
        game.Step();
        for (auto& [a, p] : start) {
            const VECTOR4 q = At(a);
            farthest[a] = std::fmax(farthest[a], std::hypot(q.x - p.x, q.z - p.z));
        }
        COURT_ACTOR* holder = Ball_GetGameBall()->holder;
        if (lastHolder != nullptr && holder != lastHolder) released[lastHolder] = true;
        lastHolder = holder;
        if (Game_GetEndDelayFlag() != 0 || Game_GetPhase() != PHASE_LIVE) stoppedAt = f;
    }
    if (c.stops) {
        EXPECT_GE(stoppedAt, 0) << "drill " << c.drill << ": play never stopped in " << kFrames / 60 << " s";
    }
    for (auto& [a, d] : farthest)
        EXPECT_TRUE(d > kMoved || released[a]) << "drill " << c.drill << ": player " << Actor_GetTeamNumber(a) << " of side "
                             << (a->team == TeamAI_GetHomeRecord() ? "home" : "away") << " stood still";
}

INSTANTIATE_TEST_SUITE_P(TrainingDrills, DrillRun, ::testing::ValuesIn(kDrills),
                         [](const ::testing::TestParamInfo<DRILL_CASE>& i) { return "Drill" + std::to_string(i.param.drill); });

}  // namespace
