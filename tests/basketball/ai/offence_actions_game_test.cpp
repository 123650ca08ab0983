// The offence's action states through the gameplay frame of the headless game: a strong big man
// posts up and plays out of the post, and after a shot the attackers told to crash run to the
// boards with no more than two going for the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

constexpr float kBasketZ = 1272.54f;

// Sets up possession n for side s from scratch: clocks, places, behaviour stacks and ball come
// first, and the phase goes live last, when everybody is ready. The same n gives the same layout.
void StartPossession(int32_t s, int32_t n)
{
    // Spreads the start over -300 to 300 without a random source: n = 0 gives -300, n = 1 gives
    // 7919 % 601 - 300 = -194. The ball handler moves by the full amount and his mates by 0.3 of
    // it, so n = 0 shifts them by -90.
    const float jx = static_cast<float>((n * 7919) % 601 - 300);
    TEAM_AI_RECORD* offence = TeamAI_GetRecord(s);
    Game_GetState()->offence = offence;
    Game_GetState()->defence = offence->opponent;
    Game_GetState()->shotClock.time = 24.0f;
    const float d = static_cast<float>(offence->gameState->attackDirection);
    const float spots[5][2] = {{0, 150}, {-500, 700}, {500, 700}, {-300, 1000}, {300, 1000}};
    int32_t i = 0;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i)
        Motion_PlaceActor(a, 0, spots[i][0] + (i == 0 ? jx : 0.3f * jx), d * spots[i][1]);
    // Each defender takes the unshifted spot of his man, drawn in to 0.8 of its x and 120 cm
    // nearer the basket: (-500, 700) becomes (-400, 820). That puts him on the basket side.
    i = 0;
    for (COURT_ACTOR* a = offence->opponent->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i)
        Motion_PlaceActor(a, 0, spots[i][0] * 0.8f, d * (spots[i][1] + 120.0f));
    // Drops the states left from the possession before, which would otherwise go on acting on the
    // old places and roles.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
    Ball_AttachToPlayer(Ball_GetGameBall(), offence->onCourt);
    Game_SetPhase(PHASE_LIVE);
}

TEST(OffenceActionsGame, AStrongBigManAtTheLowPostPostsUpAndPlaysOutOfThePost)
{
    // Declared before the game, so it is destroyed after it and the moves stay loaded while the
    // game exists.
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    StartPossession(0, 0);
    TEAM_AI_RECORD* home = TeamAI_GetRecord(0);
    const float d = static_cast<float>(home->gameState->attackDirection);
    // The first player on court is also the one StartPossession gave the ball to.
    COURT_ACTOR* big = home->onCourt;
    COURT_ACTOR* guard = home->opponent->onCourt;
    PLAYER_RECORD* bigRoster = Actor_GetRosterPlayer(big);
    PLAYER_RECORD* guardRoster = Actor_GetRosterPlayer(guard);
    bigRoster->height = 212.0f;
    bigRoster->weight = 270.0f;
    guardRoster->weight = 170.0f;
    // Roster bytes behind the rating slots: strength (slot 36) 33, post offence (13) 14, post
    // defence (14) 15, driving (6) 10, the shot bands (27-29) 35-37.
    auto rate = [&] {
        for (int32_t id : {33, 14}) bigRoster->ratings[id] = 95;
        for (int32_t id : {10, 35, 36, 37}) bigRoster->ratings[id] = 5;  // no shooter, no driver
        for (int32_t id : {33, 15}) guardRoster->ratings[id] = 25;
        // The cached ratings come from the old roster bytes, so they are wiped for both men once
        // the bytes have been changed.
        for (COURT_ACTOR* a : {big, guard})
            for (int32_t& r : Actor_GetGamePlayer(a)->ratingCache) r = 0;
    };
    rate();
    // He stands 460 cm short of the basket and his guard 400 cm, so the weak man is between him
    // and the rim.
    Motion_PlaceActor(big, 0, 120.0f, d * (kBasketZ - 460.0f));
    Motion_PlaceActor(guard, 0, 100.0f, d * (kBasketZ - 400.0f));
    // Nobody else to pass to: his mates back at half court, their men with them.
    float x = -600.0f;
    for (COURT_ACTOR* a = Actor_NextSameSide(big); a != nullptr; a = Actor_NextSameSide(a), x += 300.0f) Motion_PlaceActor(a, 0, x, d * 60.0f);
    x = -600.0f;
    for (COURT_ACTOR* a = Actor_NextSameSide(guard); a != nullptr; a = Actor_NextSameSide(a), x += 300.0f) Motion_PlaceActor(a, 0, x, d * 150.0f);
    // Two helpers crowd him: no open shot, but the weak man stays the nearest.
    COURT_ACTOR* h1 = Actor_NextSameSide(guard);
    COURT_ACTOR* h2 = Actor_NextSameSide(h1);
    // These two were sent to half court by the loop above and are brought back here, so the order
    // matters. From the big man they are about 120 cm and 100 cm away, against 63 cm for the
    // guard.
    Motion_PlaceActor(h1, 0, 30.0f, d * (kBasketZ - 380.0f));
    Motion_PlaceActor(h2, 0, 200.0f, d * (kBasketZ - 400.0f));
    bool chain = false, inPost = false, played = false;
    for (int32_t f = 0; f < 600 && !played; ++f) {
        game.Step();
        // Once the ball has left him the post-up is over; the flags keep what was seen until then.
        if (Ball_GetGameBall()->holder != big) break;
        BHV_STACK* st = Bhv_GetStack(big);
        // Looks through the whole stack, since the post play can have other states above it.
        chain = chain || Bhv_Find(st, &Bhv_PostPlayState) != nullptr;
        // The move's kind is in the top byte of the descriptor word; 0x1E is the post-up move.
        const bool kind = big->moveState->current != nullptr && (big->moveState->current->kind >> 24) == 0x1Eu;
        inPost = inPost || kind;
        played = played || (kind && Bhv_IsInPostPlay(big) != 0);
    }
    EXPECT_TRUE(chain) << "the late-clock decision kept the ball for a post-up";
    EXPECT_TRUE(inPost) << "the entry backed him into the post-up move";
    EXPECT_TRUE(played) << "the post play ran in the post-up move";
}

TEST(OffenceActionsGame, AfterAShotTheCrashersRunToTheBoardsWithAtMostTwoClaims)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = 11;
    ASSERT_TRUE(game.StartLive(o));
    int32_t shots = 0, crashing = 0, closer = 0, maxClaims = 0;
    for (int32_t p = 0; p < 16; ++p) {
        const int32_t s = p % 2;
        StartPossession(s, p);
        TEAM_AI_RECORD* offence = TeamAI_GetRecord(s);
        for (int32_t f = 0; f < 24 * 60; ++f) {
            game.Step();
            BALL_RECORD* b = Ball_GetGameBall();
            // A possession that leaves live play before a shot is given up and adds nothing to the
            // counts.
            if (Game_GetPhase() != PHASE_LIVE) break;
            if (b->state != BALL_STATE_SHOT) continue;
            ++shots;
            float start[5] = {};
            int32_t i = 0;
            // Distances can't be negative, so -1 marks a player who has not been seen crashing
            // yet.
            for (COURT_ACTOR* a = offence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i) start[i] = -1.0f;
            for (int32_t k = 0; k < 150 && b->state == BALL_STATE_SHOT; ++k) {
                game.Step();
                VECTOR4 landing{};
                // Read again in each frame, so distances are taken to the current estimate of
                // where the ball comes down.
                Ball_GetNearFloorPoint(b, &landing);
                int32_t claims = 0;
                i = 0;
                // The step of i is in the loop header, so the continue below still keeps i matched
                // to the same player in start.
                for (COURT_ACTOR* a = offence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i) {
                    if (Bhv_IsCrashing(a) == 0) continue;
                    const VECTOR4& at = a->motion->current.position;
                    const float dist = std::hypot(at.x - landing.x, at.z - landing.z);
                    if (start[i] < 0.0f) {
                        start[i] = dist;
                        ++crashing;
                    } else if (dist < start[i] - 30.0f) {
                        start[i] = 1e9f;  // counted once
                        ++closer;
                    }
                    // A crasher without a claim word, or with a zero one, is running to the boards
                    // but not going for the ball.
                    if (const int32_t* c = Bhv_CrashClaim(a); c != nullptr && *c != 0) ++claims;
                }
                // Claims are counted afresh in each frame and the highest count is kept, so the
                // limit of two is on claims held at the same time.
                maxClaims = std::max(maxClaims, claims);
            }
            break;
        }
    }
    // Without shots the highest claim count would stay 0 and the last check would pass with
    // nothing tested.
    ASSERT_GT(shots, 3);
    EXPECT_GT(crashing, 0) << "the shot roles sent attackers to the boards";
    EXPECT_GT(closer, 0) << "crashers ran toward where the ball comes down";
    EXPECT_LE(maxClaims, 2);
}

TEST(OffenceActionsGame, TeammatesComeToScreenForTheHandlerAndCuttersRunThroughTheGameFrame)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = 5;
    ASSERT_TRUE(game.StartLive(o));
    int32_t screens = 0, cuts = 0;
    for (int32_t p = 0; p < 16; ++p) {
        const int32_t s = p % 2;
        StartPossession(s, p);
        bool screen = false, cut = false;
        for (int32_t f = 0; f < 24 * 60 && Game_GetPhase() == PHASE_LIVE && Ball_GetGameBall()->state != BALL_STATE_SHOT; ++f) {
            game.Step();
            for (COURT_ACTOR* a = TeamAI_GetRecord(s)->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
                // Only the top state counts here, the one in charge of the player, not one waiting
                // lower in the stack.
                const BHV_FRAME* t = Bhv_GetTop(Bhv_GetStack(a));
                if (t == nullptr) continue;
                screen = screen || t->state == &Bhv_HandlerScreenState;
                cut = cut || t->state == &Bhv_CutToBasketState || t->state == &Bhv_CurlCutState;
            }
        }
        // Adds at most one per possession, however many frames or players showed the action.
        screens += screen ? 1 : 0;
        cuts += cut ? 1 : 0;
    }
    EXPECT_GT(screens, 0) << "a teammate came to screen for the ball handler";
    EXPECT_GT(cuts, 0) << "players cut";
}

TEST(OffenceActionsGame, AfterADefensiveReboundTheRebounderHoldsTheOutletGoesWideAndTheLanesFill)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = 3;
    ASSERT_TRUE(game.StartLive(o));
    int32_t breaks = 0, holds = 0, outlets = 0, lanes = 0, forward = 0;
    for (int32_t p = 0; p < 24; ++p) {
        const int32_t s = p % 2;
        StartPossession(s, p);
        // The side without the ball at the start; its rebound is what the test waits for.
        TEAM_AI_RECORD* defence = TeamAI_GetRecord(1 - s);
        bool shot = false;
        for (int32_t f = 0; f < 30 * 60 && Game_GetPhase() == PHASE_LIVE; ++f) {
            game.Step();
            BALL_RECORD* b = Ball_GetGameBall();
            // Latched, because the ball leaves the shot state before anybody can rebound it.
            if (b->state == BALL_STATE_SHOT) shot = true;
            // Nobody chases a loose ball in this game yet: the defender nearest a missed shot takes it
            // as it comes off the rim, and the gameplay frame goes on from the rebound.
            if (shot && b->holder == nullptr && b->state != BALL_STATE_SHOT && b->physics != nullptr) {
                COURT_ACTOR* nearest = nullptr;
                float best = 1e9f;
                for (COURT_ACTOR* a = defence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
                    const VECTOR4& at = a->motion->current.position;
                    const float dd = std::hypot(at.x - b->physics->position.x, at.z - b->physics->position.z);
                    if (dd < best) {
                        best = dd;
                        nearest = a;
                    }
                }
                if (nearest != nullptr) Ball_AttachToPlayer(b, nearest);
            }
            // Read after the hand-over above, so a rebound given in this frame is seen in this
            // frame. If the offence gets the ball back, the loop simply goes on.
            COURT_ACTOR* h = b->holder;
            if (!shot || h == nullptr || h->kind != ACTOR_KIND_PLAYER || h->team != defence) continue;
            // The defence has the rebound: look at the next frames.
            const float d = static_cast<float>(defence->gameState->attackDirection);
            bool held = false, outletWide = false, filling = false, ahead = false;
            COURT_ACTOR* rebounder = h;
            float startZ[5] = {};
            int32_t i = 0;
            // Multiplying by the rebounding side's own direction makes a larger value mean farther
            // up the court, whichever way it attacks.
            for (COURT_ACTOR* a = defence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i) startZ[i] = a->motion->current.position.z * d;
            // The break is watched for 90 frames, and at frame 30 one look decides whether the
            // rebounder still has the ball.
            for (int32_t k = 0; k < 90; ++k) {
                game.Step();
                // He keeps the ball for the outlet rather than run off with it.
                if (k == 30) held = Ball_GetGameBall()->holder == rebounder;
                i = 0;
                for (COURT_ACTOR* a = defence->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a), ++i) {
                    BHV_STACK* st = Bhv_GetStack(a);
                    // The spot is read only once the state has marked itself as started.
                    if (const BHV_FRAME* of = Bhv_Find(st, &OutletReceiver); of != nullptr && of->data[OUTLET_STARTED] != 0) {
                        const VECTOR4* spot = reinterpret_cast<const VECTOR4*>(of->data + OUTLET_SPOT);
                        // Either sideline will do, hence the inner fabs on x. Along the court the
                        // spot lies against the attack: with d = 1 it is z = -701.04, and the sum
                        // comes to 0.
                        outletWide = std::fabs(std::fabs(spot->x) - 487.68f) < 0.01f && std::fabs(spot->z + 701.04f * d) < 0.01f;
                    }
                    if (Bhv_Find(st, &FillLane) != nullptr || Bhv_Find(st, &Trailer) != nullptr) {
                        filling = true;
                        // A gain of 50 cm over the place at the rebound is asked for, so a small
                        // shift doesn't pass as a run.
                        if (a->motion->current.position.z * d > startZ[i] + 50.0f) ahead = true;
                    }
                }
            }
            if (held || filling) ++breaks;
            holds += held ? 1 : 0;
            outlets += outletWide ? 1 : 0;
            lanes += filling ? 1 : 0;
            forward += ahead ? 1 : 0;
            // Only the first defensive rebound of a possession is looked at.
            break;
        }
    }
    ASSERT_GT(breaks, 0) << "a defensive rebound started a break";
    EXPECT_GT(holds, 0) << "the rebounder held the ball for the outlet";
    EXPECT_GT(outlets, 0) << "the outlet receiver stood wide, 701.04 cm behind half court";
    EXPECT_GT(forward, 0) << "the lane runners ran toward the attacked basket";
    // Holds by construction: ahead is set only where filling has just been set, so a possession
    // counted in forward is counted in lanes too.
    EXPECT_GE(lanes, forward);
}

}  // namespace
