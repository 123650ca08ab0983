// Possessions of two computer sides taken in turns from a live-ball start: the guard of the side
// holds the ball near half court, his mates spread in front of him, their men between them and the
// basket, and every decision from there is the offence code's. The log counts per side the passes
// thrown and caught, the shots by distance class, and the possessions that ran past 24 s (a
// shooter already going up when they ran out is counted apart, as a shot at the buzzer); a
// possession ends when a shot is up (and has come down), the ball goes to the other side or
// comes loose, or a whistle stops play; a whistle is told apart by the event log. The caller hands
// in one frame of its game. Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/referees.h"
#include "basketball/code/violations.h"

namespace offence_quarter {

enum : int32_t { CLASS_CLOSE, CLASS_MID, CLASS_THREE, CLASSES };

struct SIDE_LOG {
    int32_t possessions = 0;
    int32_t shots = 0;
    int32_t passes = 0;   // thrown
    int32_t catches = 0;  // caught by a teammate
    int32_t byClass[CLASSES] = {};
    int32_t doubleDribbles = 0;  // possessions whistled dead for a double dribble
};

struct QUARTER_LOG {
    SIDE_LOG sides[2];
    int32_t overdue = 0;  // possessions that ran past 24 s
    int32_t shotsAtTheBuzzer = 0;  // possessions whose shooter was going up when the 24 s ran out
    int32_t longest = 0;  // frames
    std::vector<int32_t> box;  // points by side
};

constexpr int32_t kPossessionFrames = 24 * 60;
constexpr float kShotAtTheBuzzer = 1.0f;  // s: the longest a shot move may have run at the buzzer

// A live-ball start for side `s`, a little different for each possession number `n`.
inline void StartPossession(int32_t s, int32_t n)
{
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
    // A whistle the last possession's aftermath left pending would stop this one.
    Whistle_Clear();
    Ball_AttachToPlayer(Ball_GetGameBall(), offence->onCourt);
    Game_SetPhase(PHASE_LIVE);
    // The defence picks up its men as at any new possession.
    Game_GetState()->defence = offence->opponent;
    Defense_StartPossession(offence->opponent);
}

inline int32_t ClassOf(COURT_ACTOR* shooter)
{
    if (Court_AreAllInZone(shooter) != 0) return CLASS_THREE;
    return AI_GetDistToAttackBasket(shooter) < 304.8f ? CLASS_CLOSE : CLASS_MID;
}

// `possessions` possessions, the sides in turns, each run frame by frame through `frame`.
template <typename FRAME> QUARTER_LOG Play(int32_t possessions, FRAME frame)
{
    QUARTER_LOG log;
    float lastWhistle = -1.0f;  // the clock of the last whistle counted
    for (int32_t p = 0; p < possessions; ++p) {
        const int32_t s = p % 2;
        SIDE_LOG& side = log.sides[s];
        StartPossession(s, p);
        ++side.possessions;
        COURT_ACTOR* last = Ball_GetGameBall()->holder;
        int32_t f = 0;
        bool over = false;
        bool passing = false;
        for (; f < kPossessionFrames && !over; ++f) {
            frame();
            BALL_RECORD* b = Ball_GetGameBall();
            COURT_ACTOR* h = b->holder;
            if (b->state == BALL_STATE_PASSED && !passing) ++side.passes;
            passing = b->state == BALL_STATE_PASSED;
            if (b->state == BALL_STATE_SHOT) {
                ++side.shots;
                ++side.byClass[ClassOf(last)];
                // Let the shot come down so a made basket counts.
                for (int32_t k = 0; k < 180 && b->state == BALL_STATE_SHOT; ++k) frame();
                over = true;
            } else if (Game_GetPhase() != PHASE_LIVE) {
                over = true;  // a whistle
                const GAME_EVENT* w = EventLog_FindLatestOfType(EVENT_WHISTLE);
                if (w != nullptr && w->realTime != lastWhistle) {
                    lastWhistle = w->realTime;
                    if ((w->value & 31) == WHISTLE_DOUBLE_DRIBBLE) ++side.doubleDribbles;
                }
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
        // A shooter who went up just before the shot clock ran out did not stall, even when the
        // buzzer beats his release; one stuck in a shot move for longer did.
        COURT_ACTOR* h = Ball_GetGameBall()->holder;
        if (!over && h != nullptr && h->kind == ACTOR_KIND_PLAYER && h->team == TeamAI_GetRecord(s) && Mvs_IsShooting(h) != 0 &&
            h->moveState != nullptr && h->moveState->timeInMove < kShotAtTheBuzzer) {
            ++log.shotsAtTheBuzzer;
            over = true;
        }
        if (!over) ++log.overdue;
        log.longest = std::max(log.longest, f);
    }
    for (int32_t s = 0; s < 2; ++s) log.box.push_back(GameStats_GetTeamRecord(TeamAI_GetRecord(s))->common.rows[0][STAT_LINE_POINTS]);
    return log;
}

// The checks a quarter of possessions must pass: every possession over within 24 s (or its shot
// going up as they run out), each side shooting from more than one distance class and passing.
inline void ExpectQuarterHolds(const QUARTER_LOG& log)
{
    EXPECT_EQ(log.overdue, 0) << "every possession ends in a shot, a turnover or a whistle within 24 s, or has its shooter "
                                 "going up as they run out (longest "
                              << log.longest << " frames; shots at the buzzer " << log.shotsAtTheBuzzer << ")";
    for (int32_t s = 0; s < 2; ++s) {
        const SIDE_LOG& side = log.sides[s];
        int32_t classes = 0;
        for (int32_t c = 0; c < CLASSES; ++c) classes += side.byClass[c] > 0 ? 1 : 0;
        EXPECT_GE(classes, 2) << "side " << s << " shoots from more than one distance (close " << side.byClass[CLASS_CLOSE]
                              << ", mid " << side.byClass[CLASS_MID] << ", three " << side.byClass[CLASS_THREE] << ")";
        EXPECT_GT(side.passes, 0) << "side " << s << " passes (passes " << side.passes
                                           << ", catches " << side.catches << ", shots " << side.shots << ", possessions "
                                           << side.possessions << ")";
    }
}

}  // namespace offence_quarter
