// The playback side's behaviour states, its dribble-move requests and the decisions around its
// plans: waits, the attack's hand-back, hold moves, reach-ins, own pass counting and the entry
// drawn at a possession start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/ai/vipplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/headless_game.h"
#include "tools/saves/vipwriter.h"

namespace {

// Each test plays a headless game in which the away side plays back profile 3, filled from a fixed
// sample seed. The pointers below stay null until StartAwayOnOffence has run, so a test calls it
// before anything that reads away, holder or record.
class VipBehaviour : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Profiles live in module-wide state that outlasts a test, so it is reset before slot 3 is
        // created.
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(3, u"Vip", 0, 0), 1);
        VipWriter_Fill(Profile_GetVipBlock(3), VIP_WRITER_SAMPLE_SEED, u"Vip");
    }
    void TearDown() override
    {
        // The game stops before the profiles are reset, because it plays back from one of them.
        game.Stop();
        Profile_ResetModuleForTest();
        StandIn_Reset();
    }
    // The away side plays back the VIP and holds the ball in live play.
    void StartAwayOnOffence(uint32_t seed = 7)
    {
        HEADLESS_GAME_OPTIONS o;
        o.seed = seed;
        // Index 1 is the away side; the value is the profile slot filled in SetUp.
        o.vipProfiles[1] = 3;
        // A fatal assert in a helper leaves just the helper, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(game.StartLive(o));
        away = TeamAI_GetAwayRecord();
        ASSERT_TRUE(Vip_IsPlaybackSide(away));
        // Possession and ball are set by hand, so a test knows who holds the ball however the game
        // began.
        Game_GetState()->offence = away;
        holder = away->onCourt;
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        record = TeamAI_GetVipRecord(away);
    }
    // Gives -1 or 1; a direction of 0 counts as 1, so the sign can be multiplied in without losing
    // the distance.
    float Dir() const { return static_cast<float>(away->gameState->attackDirection < 0 ? -1 : 1); }
    // z measured toward the attacked basket.
    void Place(COURT_ACTOR* a, float x, float z) { a->motion->current.position = VECTOR4{x, 0.0f, Dir() * z, 1.0f}; }
    // Moves everyone but the holder far behind the play. It overwrites positions, so call it
    // before placing the players a test cares about.
    void ParkOthers()
    {
        // x runs on across both sides, so no two players share a spot: -700, -550, -400 and so on.
        float x = -700.0f;
        for (TEAM_AI_RECORD* t : {away, away->opponent}) {
            for (COURT_ACTOR* a = t->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
                if (a == holder) continue;
                Place(a, x, -1200.0f);
                x += 150.0f;
            }
        }
    }
    BHV_FRAME* TopFrame(COURT_ACTOR* a) { return Bhv_GetTop(a->behaviours); }

    HEADLESS_GAME game;
    TEAM_AI_RECORD* away = nullptr;
    COURT_ACTOR* holder = nullptr;
    VIP_BLOCK* record = nullptr;
};

TEST_F(VipBehaviour, ATimedWaitWithItsSetBitIsPushedOnceAtATime)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    Bhv_ClearAll(holder);
    EXPECT_EQ(Vip_PushWaitUntil(holder, 0.5f), 1);
    EXPECT_EQ(Vip_GetWaitFlag(holder), 1);
    // A plain wait now covers the timed one, so the refusal that follows shows that the whole
    // stack is searched and not just its top.
    Vip_PushWait(holder);
    EXPECT_EQ(Vip_PushWaitUntil(holder, 0.5f), 0) << "the first timed wait is still on the stack under a plain one";
    Bhv_ClearAll(holder);
    EXPECT_EQ(Vip_PushWaitUntil(holder, 0.5f), 1) << "once it is gone a new one goes on";
    game.Run(2);
    EXPECT_NE(holder->control->stateBits & 0x80u, 0u) << "the control bit is held while it waits";
    // the wait ends at its deadline and lets go of the control bit it held
    game.Run(45);
    // The 2 and 45 frames run since the push make about 0.78 s at 60 frames a second, past the 0.5
    // s deadline.
    EXPECT_FALSE(Vip_IsWaiting(holder));
    EXPECT_EQ(holder->control->stateBits & 0x80u, 0u);
}

TEST_F(VipBehaviour, AnAttackWithFiveSecondsOrLessLeftHandsBackToThePlanAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    // no recorded move of any kind, so only the hand-back can act
    std::memset(record->driveMoves, 0, sizeof record->driveMoves);
    std::memset(record->ballHandling, 0, sizeof record->ballHandling);
    std::memset(record->moveTables, 0, sizeof record->moveTables);
    std::memset(record->catchTables, 0, sizeof record->catchTables);
    ParkOthers();
    Place(holder, 0.0f, 300.0f);  // far out: no shot, no close coverage move
    Place(away->opponent->onCourt, 0.0f, 450.0f);  // a defender right in his way
    // A reference into the side's own playback state: the attack moves on this very plan, which is
    // how the test sees the hand-back.
    VIP_PLAN& plan = Vip_GetPlaybackState(away)->plan;
    std::memset(&plan, 0, sizeof plan);
    plan.active = 1;
    // last is an index, so 1 means two steps. The memset left current at 0, which makes the
    // holder's step 0 the running one.
    plan.last = 1;
    plan.steps[0].kind = 7;
    plan.steps[0].actor = holder;
    plan.steps[1].kind = 13;
    Bhv_ClearAll(holder);
    // The 4.0 puts the attack under the five-second limit; with the move tables zeroed above, no
    // recorded move can be drawn first.
    Vip_PushAttack(holder, nullptr, 1, 0, 4.0f);
    BHV_FRAME* f = TopFrame(holder);
    ASSERT_EQ(f->state, &VIP_ATTACK);
    // The update is called directly, so exactly one runs and nothing else in the game can advance
    // the plan. It returns 0 even though the attack ends, so the end has to be read from the
    // stack.
    EXPECT_EQ(VIP_ATTACK.update(holder, f->data), 0);
    EXPECT_FALSE(Bhv_IsCurrent(holder->behaviours, &VIP_ATTACK)) << "the attack is over";
    EXPECT_EQ(plan.current, 1) << "and its drive step counts as done";
}

TEST_F(VipBehaviour, AVipWithNoBallHandlingCountsMakesNoHandlingMove)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    Bhv_ClearAll(holder);
    std::memset(record->ballHandling, 0, sizeof record->ballHandling);
    // Starts at 1 so that the 0 expected below proves the call writes it even when it makes no
    // move.
    int32_t special = 1;
    EXPECT_EQ(Vip_TryBallHandlingMove(holder, &special), 0);
    EXPECT_EQ(special, 0);
    EXPECT_FALSE(Bhv_IsDribbleSequence(holder));
    // with one counted move it is requested as that move's record
    record->ballHandling[Vip_GetRatingBand(holder, 0)][3] = 9;
    EXPECT_EQ(Vip_TryBallHandlingMove(holder, &special), 1);
    ASSERT_TRUE(Bhv_IsDribbleSequence(holder));
    // The frame's data begins with a pointer to the requested sequence, so comparing addresses
    // tells which record was asked for.
    EXPECT_EQ(*reinterpret_cast<const DRIBBLE_SEQUENCE* const*>(TopFrame(holder)->data), Vip_GetRequest(VIP_REQUESTS_HANDLING, 3));
}

TEST_F(VipBehaviour, AHoldStandsUntilItsDeadlineThenChainsTheVipsHoldMoves)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    // The row is chosen by the holder's style class; a count written to another row would not
    // reach his draw.
    uint8_t* moves = record->holdMoves[Vip_GetStyleClass(holder)];
    std::memset(moves, 0, 4);
    moves[1] = 20;  // only the second hold move was ever made
    Bhv_ClearAll(holder);
    Vip_PushHoldThenMoves(holder, 0.5f);
    BHV_FRAME* f = TopFrame(holder);
    // A non-zero speed is planted first, so the 0 afterwards must come from the update.
    holder->control->desiredSpeed = 1.0f;
    EXPECT_EQ(VIP_HOLD_THEN_MOVES.update(holder, f->data), 0);
    EXPECT_EQ(holder->control->desiredSpeed, 0.0f) << "he stands while the hold lasts";
    Bhv_ClearAll(holder);
    // A negative time is a deadline already passed, which tests the expiry without running frames.
    Vip_PushHoldThenMoves(holder, -0.1f);
    f = TopFrame(holder);
    // The update has put a dribble sequence on the stack, and the rerun result reports that,
    // unlike the 0 of a hold still lasting.
    EXPECT_EQ(VIP_HOLD_THEN_MOVES.update(holder, f->data), BHV_RESULT_RERUN);
    ASSERT_TRUE(Bhv_IsDribbleSequence(holder)) << "after the deadline his hold move is requested";
    EXPECT_EQ(*reinterpret_cast<const DRIBBLE_SEQUENCE* const*>(TopFrame(holder)->data), Vip_GetRequest(VIP_REQUESTS_HOLD, 1));
    EXPECT_EQ(Vip_GetRequest(VIP_REQUESTS_HOLD, 1), Vip_GetRequestRecord(1));
    EXPECT_FALSE(Bhv_IsCurrent(holder->behaviours, &VIP_HOLD_THEN_MOVES));
}

TEST_F(VipBehaviour, APlaybackDefenderReachesInAsOftenPerSecondOfPressureAsTheVip)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    // the away side defends now: the home side holds the ball
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    Game_GetState()->offence = home;
    COURT_ACTOR* h = home->onCourt;
    Ball_AttachToPlayer(Ball_GetGameBall(), h);
    COURT_ACTOR* d = away->onCourt;
    // The matchup is set by hand because the reach is judged for a defender and the man he guards.
    Defense_SetMatchup(d, h);
    // The same sign rule as Dir(), but for the home side, which attacks here.
    const float hdir = static_cast<float>(home->gameState->attackDirection < 0 ? -1 : 1);
    h->motion->current.position = VECTOR4{0.0f, 0.0f, hdir * 700.0f, 1.0f};
    // At 800 against 700 the defender stands 100 nearer the basket, between it and the ball
    // handler.
    d->motion->current.position = VECTOR4{0.0f, 0.0f, hdir * 800.0f, 1.0f};
    const int32_t b = Vip_GetScoreBand(Game_GetScoreMargin(away));
    // The handler's band is taken with 0 and the defender's with 1; swapping them would address
    // another cell.
    const int32_t hb = Vip_GetRatingBand(h, 0), db = Vip_GetRatingBand(d, 1);
    std::memset(record->pressure, 0, sizeof record->pressure);
    // The record's table is flat in the two bands while ownPressure has an index for each: with hb
    // 1 and db 2, cell 9 here matches ownPressure[b][2][1]. Ten seconds over 2 reaches give the 5
    // s.
    record->pressure[b][hb + 4 * db] = VIP_PRESSURE_CELL{10.0f, 2};  // one reach every 5 s
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(away);
    std::memset(s->ownPressure, 0, sizeof s->ownPressure);
    COURT_ACTOR* who = nullptr;
    COURT_ACTOR* whom = nullptr;
    // Foul trouble by the six-foul limit: three fouls in the first period are too many.
    PLAYER_GAME_RECORD* fouler = Actor_GetGamePlayer(d);
    ASSERT_NE(fouler, nullptr);
    // The old values are put back after the loop. The loop uses EXPECT and not ASSERT, so a
    // failing case still gets there.
    const int32_t savedFouls = fouler->fouls, savedLimit = GameSettings_GetRecord()->foulOut, savedPeriod = Game_GetState()->period;
    GameSettings_GetRecord()->foulOut = 6;
    Game_GetState()->period = 1;
    struct CASE {
        float seconds;
        int32_t fouls;
        bool reach;
    };
    // 4.9 s falls short and exactly 5.0 s is enough, also with one foul. In the last row three
    // fouls refuse the reach although 8 s are well past the limit.
    const CASE cases[] = {{4.9f, 0, false}, {5.0f, 0, true}, {5.0f, 1, true}, {8.0f, 3, false}};
    for (const CASE& c : cases) {
        s->ownPressure[b][db][hb] = c.seconds;
        fouler->fouls = c.fouls;
        EXPECT_EQ(Vip_TryReach(away, &who, &whom), c.reach ? 1 : 0) << c.seconds << " s of pressure, " << c.fouls << " fouls";
    }
    // The last case was refused, so this pair was found by the granted ones and still stands after
    // the refusal.
    EXPECT_EQ(who, d);
    EXPECT_EQ(whom, h);
    fouler->fouls = savedFouls;
    GameSettings_GetRecord()->foulOut = savedLimit;
    Game_GetState()->period = savedPeriod;
    // The defender alone is passed; his matchup and the score lead to the same cell the loop
    // filled.
    Vip_ResetReachCell(d);
    EXPECT_EQ(s->ownPressure[b][db][hb], 0.0f) << "his defensive action starts the count again";
    EXPECT_EQ(Vip_TryReach(away, &who, &whom), 0);
}

TEST_F(VipBehaviour, OnceASecondFlagPassIsCountedInABandOpenPassPlansNeedAnAltShareAbove99Percent)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    VIP_ANALYSIS* a = Vip_GetAnalysis(away);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(away);
    // No frames run after this, so the possession clock stays in this band and the pass counted
    // below lands in it.
    const int32_t band = Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft());
    // The share is set in each band, and the zone shares and openness are zeroed, so the alt share
    // alone decides.
    for (float& v : a->altShare) v = 0.5f;
    for (float& v : a->zoneShare) v = 0.0f;
    for (float& v : a->altOpenness) v = 0.0f;
    std::memset(s->ownPasses, 0, sizeof s->ownPasses);
    // a wide-open teammate
    ParkOthers();
    Place(holder, 0.0f, 700.0f);
    COURT_ACTOR* open = Actor_NextSameSide(holder);
    Place(open, 500.0f, 1000.0f);
    EXPECT_EQ(Vip_TryPassPlans(away, &s->plan), 1) << "no such pass counted yet: any positive share lets it through";
    EXPECT_EQ(s->plan.steps[1].kind, 11);
    Vip_CountOwnPass(holder, open, 0, 1, nullptr);
    EXPECT_EQ(s->ownPasses[band][1], 1);
    // The first call left a plan in place; it is cleared so that the next results do not build on
    // it.
    std::memset(&s->plan, 0, sizeof s->plan);
    EXPECT_EQ(Vip_TryPassPlans(away, &s->plan), 0);
    // 0.995 passes the 0.99 limit that 0.5 failed once a pass was counted.
    for (float& v : a->altShare) v = 0.995f;
    EXPECT_EQ(Vip_TryPassPlans(away, &s->plan), 1);
}

TEST_F(VipBehaviour, APossessionStartKeepsAnEntryOfAnotherPositionOrEntryZero)
{
    ASSERT_NO_FATAL_FAILURE(StartAwayOnOffence());
    const int32_t own = Actor_GetTeamNumber(holder);
    VIP_ADVANCE_RING& ring = record->advances[1];
    Place(holder, 0.0f, -300.0f);  // in the back court: ring B
    struct CASE {
        int32_t ids[3];
        int32_t expectIndex;
    };
    // With at most one entry qualifying, the expected index does not depend on a random draw. The
    // conditional keeps the third id different from the holder's own number, also when that is 4.
    const CASE cases[] = {
        {{0, own, 0}, 0},         // nothing qualifies: entry 0
        {{own, 0, 4 == own ? 5 : 4}, 2},  // the only other position
    };
    for (const CASE& c : cases) {
        std::memset(&ring, 0, sizeof ring);
        for (int32_t i = 0; i < 3; ++i) {
            ring.entries[i].bits = static_cast<uint32_t>(c.ids[i]);
            // Tags each entry with its index plus one, so the copy can be recognised later and
            // entry 0 differs from a zeroed entry.
            ring.entries[i].end[0] = static_cast<int8_t>(i + 1);
        }
        Vip_PickInboundEntry(holder);
        const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(away);
        EXPECT_EQ(s->inboundEntry.end[0], c.expectIndex + 1);
        EXPECT_EQ(s->state, 2) << "a back-court start plans the inbound advance";
    }
}

TEST_F(VipBehaviour, TheWeightedByteDrawPicksEachIndexByItsShare)
{
    const uint8_t bytes[4] = {0, 30, 10, 0};
    int32_t hits[4] = {};
    // A fixed seed makes the 4000 draws the same on each run.
    Rand_GlobalSeed(5);
    for (int32_t i = 0; i < 4000; ++i) {
        const int32_t k = Vip_DrawWeightedByte(bytes, 4);
        // Must be fatal: a -1 would index in front of hits on the next line.
        ASSERT_GE(k, 0);
        ++hits[k];
    }
    EXPECT_EQ(hits[0] + hits[3], 0);
    // 30 of a total of 40 is 0.75. The standard error over 4000 draws is about 0.007, so 0.03
    // leaves ample room.
    EXPECT_NEAR(hits[1] / 4000.0, 0.75, 0.03);
    const uint8_t none[4] = {};
    // With a total of 0 there is nothing to draw, and -1 says so instead of an index.
    EXPECT_EQ(Vip_DrawWeightedByte(none, 4), -1);
}

}  // namespace
