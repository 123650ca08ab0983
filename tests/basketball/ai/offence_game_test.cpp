// The computer offence through the gameplay frame: two computer sides take turns on offence from
// a live-ball start with the ball in a guard's hands, every decision made by the offence code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "basketball/code/actor.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/move.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/motion.h"
#include "basketball/code/violations.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

enum : int32_t { CLASS_CLOSE, CLASS_MID, CLASS_THREE, CLASSES };

struct SIDE_LOG {
    int32_t possessions = 0;
    int32_t shots = 0;
    int32_t passes = 0;   // thrown
    int32_t catches = 0;  // caught by a teammate
    int32_t byClass[CLASSES] = {};
};

struct QUARTER_LOG {
    SIDE_LOG sides[2];
    int32_t overdue = 0;  // possessions that ran past 24 s
    int32_t longest = 0;  // frames
    std::vector<int32_t> box;
};

constexpr int32_t kPossessions = 40;  // about a quarter's worth a side pair
constexpr int32_t kPossessionFrames = 24 * 60;

// A live-ball start for side `s`: its guard holds the ball at half court, his mates spread in
// front of him, the defenders between them and the basket, nobody running an earlier behaviour.
void StartPossession(int32_t s, int32_t n)
{
    // Each possession starts a little differently: the guard anywhere near half court.
    const float jx = static_cast<float>((n * 7919) % 601 - 300);
    const float jz = static_cast<float>((n * 104729) % 401);
    TEAM_AI_RECORD* offence = TeamAI_GetRecord(s);
    Game_GetState()->offence = offence;
    Game_GetState()->shotClock.time = 24.0f;
    const float d = static_cast<float>(offence->gameState->attackDirection);
    const float spots[5][2] = {{0, 150}, {-500, 700}, {500, 700}, {-300, 1000}, {300, 1000}};
    int32_t i = 0;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i)
        Motion_PlaceActor(a, 0, spots[i][0] + (i == 0 ? jx : 0.3f * jx), d * (spots[i][1] + (i == 0 ? jz : 0.0f)));
    i = 0;
    for (COURT_ACTOR* a = offence->opponent->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i)
        Motion_PlaceActor(a, 0, spots[i][0] * 0.8f, d * (spots[i][1] + 120.0f));
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
    Ball_AttachToPlayer(Ball_GetGameBall(), offence->onCourt);
    Game_SetPhase(PHASE_LIVE);
    // The defence picks up its men as at any new possession.
    Game_GetState()->defence = offence->opponent;
    Defense_StartPossession(offence->opponent);
}

int32_t ClassOf(COURT_ACTOR* shooter)
{
    if (Court_AreAllInZone(shooter) != 0) return CLASS_THREE;
    return AI_GetDistToAttackBasket(shooter) < 304.8f ? CLASS_CLOSE : CLASS_MID;
}

// The sides take turns; a possession ends when the shot is in the air and away from the hand
// (made or missed), the ball goes to the other side, or the play stops for a whistle.
QUARTER_LOG PlayQuarter(uint32_t seed)
{
    MOVES_PACKAGE package;
    EXPECT_TRUE(package.Load());
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = seed;
    EXPECT_TRUE(game.StartLive(o));
    QUARTER_LOG log;
    for (int32_t p = 0; p < kPossessions; ++p) {
        const int32_t s = p % 2;
        SIDE_LOG& side = log.sides[s];
        StartPossession(s, p);
        ++side.possessions;
        COURT_ACTOR* last = Ball_GetGameBall()->holder;
        int32_t f = 0;
        bool over = false;
        bool passing = false;
        for (; f < kPossessionFrames && !over; ++f) {
            game.Step();
            BALL_RECORD* b = Ball_GetGameBall();
            COURT_ACTOR* h = b->holder;
            if (b->state == BALL_STATE_PASSED && !passing) ++side.passes;
            passing = b->state == BALL_STATE_PASSED;
            if (b->state == BALL_STATE_SHOT) {
                ++side.shots;
                ++side.byClass[ClassOf(last)];
                // Let the shot come down so a made basket counts.
                for (int32_t k = 0; k < 180 && b->state == BALL_STATE_SHOT; ++k) game.Step();
                over = true;
            } else if (Game_GetPhase() != PHASE_LIVE) {
                over = true;  // a whistle
            } else if (h != nullptr && h->kind == ACTOR_KIND_PLAYER) {
                if (h->team != TeamAI_GetRecord(s)) {
                    over = true;  // a turnover
                } else if (h != last) {
                    ++side.catches;
                    last = h;
                }
            } else if (!passing && b->state != BALL_STATE_HELD) {
                over = true;  // a loose ball: stolen, knocked or dropped
            }
        }
        if (!over) ++log.overdue;
        log.longest = std::max(log.longest, f);
    }
    for (int32_t s = 0; s < 2; ++s) log.box.push_back(GameStats_GetTeamRecord(TeamAI_GetRecord(s))->common.rows[0][STAT_LINE_POINTS]);
    return log;
}

TEST(OffenceGame, TwoComputerSidesEndEveryPossessionInTimeShootFromSeveralRangesAndPass)
{
    const QUARTER_LOG a = PlayQuarter(7);
    EXPECT_EQ(a.overdue, 0) << "every possession ends in a shot, a turnover or a whistle within 24 s (longest "
                            << a.longest << " frames)";
    for (int32_t s = 0; s < 2; ++s) {
        const SIDE_LOG& side = a.sides[s];
        int32_t classes = 0;
        for (int32_t c = 0; c < CLASSES; ++c) classes += side.byClass[c] > 0 ? 1 : 0;
        EXPECT_GE(classes, 2) << "side " << s << " shoots from more than one distance (close " << side.byClass[CLASS_CLOSE]
                              << ", mid " << side.byClass[CLASS_MID] << ", three " << side.byClass[CLASS_THREE] << ")";
        EXPECT_GT(side.passes, 0) << "side " << s << " passes";
    }
    const QUARTER_LOG b = PlayQuarter(7);
    EXPECT_EQ(a.box, b.box) << "two runs from one seed: one box score";
    for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(a.sides[s].passes, b.sides[s].passes);
}

}  // namespace
