// The computer offence on the headless game in live play: the decisions' gates and clocks, the
// ball holder's shot, fake and pass states, the offence default's lane and side-line rules, the
// isolation's ends and the dribble-move sequences' steps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/headless_game.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/teamsituation.h"

namespace {

constexpr float kBasketZ = 1272.54f;

class Offence : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        holder = home->onCourt;
        mate = Actor_NextSameSide(holder);
        dir = static_cast<float>(home->gameState->attackDirection);
        // Everyone out of the way on the far side: nobody stands in a lane or guards anybody.
        float x = -600.0f;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), x += 120.0f) {
            Bhv_ClearAll(a);
            if (a != holder) Place(a, x, -1300.0f);
        }
        Place(holder, 0.0f, 600.0f);
        SetClocks(0, 600.0f, 20.0f);
    }
    void TearDown() override
    {
        if (home != nullptr) TeamPlay_GetBlock(home)->offenceRow = nullptr;
        game.Stop();
        TeamPlay_SetOffenceChoice(-1);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Court x, and z along the home side's attack (the basket at 1272.54).
    void Place(COURT_ACTOR* a, float x, float z) { Motion_PlaceActor(a, 0, x, z * dir); }
    static void SetClocks(int32_t period, float game, float shot)
    {
        Game_GetState()->period = period;
        Game_GetState()->gameClock.time = game;
        Game_GetState()->shotClock.time = shot;
    }
    void SetMode(int32_t mode)
    {
        modeWord = mode;
        TeamPlay_GetBlock(home)->offenceRow = &modeWord;
    }
    static void SetRating(COURT_ACTOR* a, int32_t slot, int32_t value) { Actor_GetGamePlayer(a)->ratingCache[slot] = value; }
    static const BHV_STATE* TopState(COURT_ACTOR* a)
    {
        const BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(a));
        return f != nullptr ? f->state : nullptr;
    }
    static int32_t Depth(COURT_ACTOR* a) { return Bhv_GetStack(a)->depth; }
    int32_t RunTop(COURT_ACTOR* a)
    {
        BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(a));
        return f->state->update(a, f->data);
    }

    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* mate = nullptr;
    float dir = 1.0f;
    int32_t modeWord = 0;
};

// ---- Decisions ----

TEST_F(Offence, OutsideLivePlayOrInADrillNothingIsDecidedAndNothingChanges)
{
    Place(holder, 0.0f, kBasketZ - 200.0f);  // a shot or a drive would be worth it
    SetClocks(0, 600.0f, 1.0f);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Off_DecideAction(holder, 0), 0);
    EXPECT_EQ(Depth(holder), 0) << "nothing pushed";
    Game_GetState()->phase = PHASE_LIVE;
    DrillProbe_Set(1);
    EXPECT_EQ(Off_DecideAction(holder, 0), 0) << "a drill without its decision flag";
    EXPECT_EQ(Depth(holder), 0);
    DrillProbe_Set(0);
    EXPECT_EQ(Off_DecideAction(holder, 0), 1) << "live play: the shot clock runs out, he acts";
    EXPECT_GT(Depth(holder), 0);
}

TEST_F(Offence, StrategyModeOneNeverShootsNorDrives)
{
    SetMode(1);
    Place(holder, 0.0f, kBasketZ - 400.0f);
    SetClocks(0, 600.0f, 1.0f);  // late in the clock a shot would be forced
    EXPECT_EQ(Off_ShotUrgency(holder), -100.0f);
    EXPECT_EQ(Off_DriveUrgency(holder), -100.0f);
    EXPECT_EQ(Off_TryDrive(holder, OFF_DRIVE_FIRST), 0);
    EXPECT_EQ(Off_TryDrive(holder, OFF_DRIVE_LANE), 0);
    Off_TryShootOrPass(holder, 0, 1.0f, 0);
    EXPECT_EQ(Bhv_HasShotState(holder), 0) << "no shot in mode 1";
    SetMode(4);
    EXPECT_EQ(Off_DriveUrgency(holder), -100.0f) << "mode 4 drives no more than mode 1";
}

TEST_F(Offence, AtExactlyOneAndThreeQuarterSecondsLeftNobodyIsPassedTo)
{
    // Shot clock off; the holder deep in his own half so the clock gives him no urgency.
    Place(holder, 0.0f, -700.0f);
    Place(mate, 0.0f, -350.0f);
    StandIn_SetAnswer("Play_GetSpotBonus", StandIn_FloatWord(1.0f));  // every spot worth a shot
    struct CASE {
        float left;
        bool passes;
    };
    for (const CASE c : {CASE{1.75f, false}, CASE{1.8f, true}}) {
        for (COURT_ACTOR* a : {holder, mate}) Bhv_ClearAll(a);
        SetClocks(0, c.left, 1000.0f);
        Off_TryShootOrPass(holder, 1, 0.0f, 0);
        EXPECT_EQ(Bhv_IsPassing(holder) != 0, c.passes) << c.left << " s left";
        EXPECT_EQ(TopState(mate) == &Bhv_ExpectPassState, c.passes) << "the receiver waits for it";
    }
}

TEST_F(Offence, ADriveTotalOfThreeQuartersIsolatesAndLessPlaysASequence)
{
    EXPECT_EQ(Off_StartDrive(holder, 0.75f), 1);
    EXPECT_EQ(TopState(holder), &Bhv_IsolationState);
    EXPECT_EQ(TeamPlay_GetPlayState(home), TEAM_STATE_HOLD) << "he acts on his own";
    Bhv_ClearAll(holder);
    EXPECT_EQ(Off_StartDrive(holder, 0.7499f), 1);
    EXPECT_EQ(TopState(holder), &Bhv_DribbleSequenceState);
}

TEST_F(Offence, TheTwoForOneWindowRunsFrom28To35SecondsAndInTheFourthOnlyWhenNotAhead)
{
    struct CASE {
        int32_t period;  // 0-based
        float clock;
        int32_t homePoints;
        int32_t open;
    };
    const CASE cases[] = {{2, 28.0f, 0, 1}, {2, 27.9f, 0, 0}, {2, 35.0f, 0, 1}, {2, 35.1f, 0, 0},
                          {3, 30.0f, 2, 0}, {3, 30.0f, 0, 1}};
    for (const CASE& c : cases) {
        SetClocks(c.period, c.clock, 20.0f);
        GameStats_GetTeamRecord(home)->common.rows[0][STAT_LINE_POINTS] = c.homePoints;
        EXPECT_EQ(Off_IsTwoForOneWindow(), c.open) << "period " << c.period << " clock " << c.clock;
    }
}

TEST_F(Offence, TheLaneValueLosesOnlyToPlayersNearTheSegmentAndTeammatesLess)
{
    const VECTOR4 start{0.0f, 0.0f, 600.0f * dir, 1.0f};
    const VECTOR4 end{0.0f, 0.0f, 1000.0f * dir, 1.0f};
    EXPECT_FLOAT_EQ(Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 0), 1.0f) << "an empty lane is free";
    COURT_ACTOR* opponent = home->opponent->onCourt;
    Place(opponent, 0.0f, 800.0f);
    const float blocked = Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 0);
    EXPECT_LT(blocked, 0.5f) << "a defender on the line";
    Place(opponent, 0.0f, -1300.0f);
    Place(mate, 0.0f, 800.0f);
    const float own = Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 0);
    EXPECT_GT(own, blocked) << "a teammate there weighs 0.3";
    EXPECT_LT(own, 1.0f);
    // Leaving the fallen out skips only a player who lies on the floor: one standing on it, as
    // players in play do, still blocks.
    Place(mate, 0.0f, -1300.0f);
    Place(opponent, 0.0f, 800.0f);
    EXPECT_EQ(Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 1), blocked) << "standing on the floor";
    opponent->motion->current.position.y = 40.0f - ACTOR_STANDING_ROOT_HEIGHT * opponent->scale;
    EXPECT_FLOAT_EQ(Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 1), 1.0f) << "lying on the floor";
    EXPECT_EQ(Off_PassLaneValue(&end, holder, &start, 243.84f, 0.3f, 0), blocked) << "counted when the fallen count";
}

// The lane value keeps the bits of its sum worked out with the library's bounds, over random lanes
// and placements, players on the lane's ends, lanes of no length and on-court players of both teams.
TEST_F(Offence, TheLaneValueKeepsTheBitsOfItsSumOverRandomPlacements)
{
    uint32_t seed = 0x1234567u;
    auto uniform = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto floor = [](const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (int32_t round = 0; round < 3000; ++round) {
        const VECTOR4 start{uniform(-750.0f, 750.0f), 0.0f, uniform(-1400.0f, 1400.0f), 1.0f};
        VECTOR4 end{uniform(-750.0f, 750.0f), 0.0f, uniform(-1400.0f, 1400.0f), 1.0f};
        if (round % 11 == 0) end = start;  // a lane of no length
        int32_t n = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++n) {
            VECTOR4& at = a->motion->current.position;
            at = VECTOR4{uniform(-750.0f, 750.0f), 0.0f, uniform(-1400.0f, 1400.0f), 1.0f};
            if (n == round % 10) at = round % 3 == 0 ? end : start;  // one on an end of the lane
            if (round % 7 == 1) at = VECTOR4{(start.x + end.x) * 0.5f, 0.0f, (start.z + end.z) * 0.5f, 1.0f};  // on the line
        }
        const float length = round % 2 == 0 ? 243.84f : uniform(30.0f, 400.0f);
        const float weight = round % 5 == 0 ? 0.0f : 0.3f;
        const float d = floor(start, end);
        float expected = 1.0f;
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
            if (p == holder || (p->flags & 0x3u) != 0) continue;
            const VECTOR4 q = p->motion->current.position;
            const float d1 = floor(q, end), d2 = floor(q, start);
            const float k = (d1 + d2 - d) / length - 0.125f * std::fmin(3.0f, d / std::fmax(1.0f, d1) - 1.2f);
            float penalty = 1.0f - std::fmax(0.0f, k);
            if (p->team == holder->team) penalty *= weight;
            expected -= std::fmax(0.0f, penalty);
        }
        const float value = Off_PassLaneValue(&end, holder, &start, length, weight, 0);
        uint32_t got = 0, want = 0;
        std::memcpy(&got, &value, 4);
        std::memcpy(&want, &expected, 4);
        ASSERT_EQ(got, want) << "round " << round << ": " << value << " against " << expected;
    }
}

// ---- The shot, fake and pass states ----

// Every caller hands the pass value a record of its full size: the value clears all of it and
// fills the pass type, the clean-lane flag and the catch point the break's layup pass reads.
TEST_F(Offence, APassValueRecordCarriesTheTypeTheLaneAndTheCatchPoint)
{
    Place(mate, 250.0f, 900.0f);
    int32_t record[AI_PASS_RESULT_WORDS + 1];
    for (int32_t& w : record) w = -1;
    const float v = AI_GetPassValue(record, holder, mate, 0);
    EXPECT_GT(v, 0.0f);
    EXPECT_EQ(record[AI_PASS_RESULT_KIND], 0);
    EXPECT_EQ(record[AI_PASS_RESULT_TYPE], 1);
    EXPECT_EQ(record[AI_PASS_RESULT_FLAGS], 2) << "nobody near the lane";
    VECTOR4 at{};
    std::memcpy(&at, record + AI_PASS_RESULT_CATCH, sizeof(at));
    EXPECT_EQ(at.x, mate->motion->current.position.x);
    EXPECT_EQ(at.z, mate->motion->current.position.z);
    EXPECT_EQ(record[AI_PASS_RESULT_WORDS], -1) << "nothing written past the record";
}

TEST_F(Offence, AShotFrom150CmIsACloseShot)
{
    Place(holder, 0.0f, kBasketZ - 150.0f);
    SetClocks(0, 600.0f, 1.0f);
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    BHV_FRAME* f = Bhv_Find(Bhv_GetStack(holder), &Bhv_ShotState);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->data[SHOT_WORD_CLOSE], 1) << "whatever the caller asked";
    EXPECT_GE(f->data[SHOT_WORD_CODE], HOLDER_CODE_LAYUP);
    EXPECT_LE(f->data[SHOT_WORD_CODE], 31);
    Bhv_ClearAll(holder);
    Place(holder, 0.0f, kBasketZ - 600.0f);
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    f = Bhv_Find(Bhv_GetStack(holder), &Bhv_ShotState);
    EXPECT_EQ(f->data[SHOT_WORD_CLOSE], 0);
    EXPECT_EQ(f->data[SHOT_WORD_CODE], HOLDER_CODE_SHOOT) << "a jump shot from 600 cm";
}

// A computer catcher open within range goes straight up with the ball; one far from the basket, a
// person or one without the ball does not.
TEST_F(Offence, ACatcherOpenInRangeShootsAtOnce)
{
    const struct {
        const char* what;
        float z;
        int32_t person;
        int32_t acts;
    } cases[] = {{"open at 5 ft", kBasketZ - 150.0f, 0, 1},
                 {"from his own baseline", -1200.0f, 0, 0},
                 {"a person decides himself", kBasketZ - 150.0f, 1, 0}};
    for (const auto& c : cases) {
        Bhv_ClearAll(holder);
        Place(holder, 0.0f, c.z);
        SetClocks(0, 600.0f, 1.0f);
        holder->control->controllerIndex = c.person != 0 ? 0 : -1;
        EXPECT_EQ(Bhv_CatchDecisionActs(holder), c.acts) << c.what;
        EXPECT_EQ(Bhv_Find(Bhv_GetStack(holder), &Bhv_ShotState) != nullptr, c.acts != 0) << c.what;
    }
    holder->control->controllerIndex = -1;
    Bhv_ClearAll(holder);
    EXPECT_EQ(Bhv_CatchDecisionActs(mate), 0) << "no ball";
    EXPECT_EQ(Bhv_CatchDecisionActs(nullptr), 0);
}

TEST_F(Offence, WithoutTheBallOrWorthNothingNoShotStarts)
{
    EXPECT_EQ(Bhv_StartShot(mate, 0, 1.0f), 0) << "no ball";
    EXPECT_EQ(Bhv_StartShot(nullptr, 0, 1.0f), 0);
    Place(holder, 0.0f, -1200.0f);  // from his own baseline, with time on the clock
    EXPECT_EQ(Bhv_StartShot(holder, 0, 0.0f), 0);
    EXPECT_EQ(Depth(holder), 0);
}

TEST_F(Offence, ACloseShotOfARating90DunksAlwaysAndOfA70SixTimesInTen)
{
    Place(holder, 0.0f, kBasketZ - 250.0f);
    struct CASE {
        int32_t rating;
        float low, high;
    };
    for (const CASE c : {CASE{90, 1.0f, 1.0f}, CASE{70, 0.55f, 0.65f}}) {
        SetRating(holder, 31, c.rating);
        int32_t dunks = 0;
        constexpr int32_t kDraws = 2000;
        for (int32_t i = 0; i < kDraws; ++i) dunks += Bhv_ChooseCloseShot(holder, 250.0f) == 29 ? 1 : 0;
        const float share = static_cast<float>(dunks) / kDraws;
        EXPECT_GE(share, c.low) << "rating " << c.rating;
        EXPECT_LE(share, c.high) << "rating " << c.rating;
    }
    SetRating(holder, 31, 90);
    EXPECT_NE(Bhv_ChooseCloseShot(holder, 304.9f), 29) << "beyond 304.8 cm no dunk by the test";
}

TEST_F(Offence, APassStatePostsEveryFrameAndStopsTheStickAfterTheFifth)
{
    Place(mate, 0.0f, 900.0f);
    ASSERT_EQ(Bhv_StartPass(holder, mate, 0), 1);
    EXPECT_EQ(Bhv_StartPass(holder, mate, 0), 0) << "one pass state at a time";
    for (int32_t frame = 1; frame <= 7; ++frame) {
        holder->control->requestedMove = 0;
        holder->control->desiredSpeed = 0.8f;
        EXPECT_EQ(RunTop(holder), 0) << frame;
        EXPECT_EQ(holder->control->requestedMove, HOLDER_CODE_PASS) << "frame " << frame << " posts";
        EXPECT_EQ(holder->control->iconSlot, Actor_GetTeamNumber(mate)) << "to his receiver";
        EXPECT_EQ(holder->control->desiredSpeed, frame <= 5 ? 0.8f : 0.0f) << "frame " << frame;
    }
}

// A catcher in a pass-on move passes on at once to the team-mate nearest the attacked basket, who
// starts over to take it.
TEST_F(Offence, APassOnGoesToTheTeamMateNearestTheAttackedBasket)
{
    COURT_ACTOR* far = Actor_NextSameSide(mate);
    ASSERT_NE(far, nullptr);
    Place(mate, 200.0f, 1000.0f);
    Place(far, -200.0f, 300.0f);
    Bhv_PassOnToTeammate(holder);
    ASSERT_EQ(TopState(holder), &Bhv_PassState);
    EXPECT_EQ(*reinterpret_cast<COURT_ACTOR* const*>(Bhv_GetTop(Bhv_GetStack(holder))->data), mate) << "the man nearest the basket";
    EXPECT_EQ(Depth(mate), 1) << "he dropped what he did and took his default";
    Bhv_PassOnToTeammate(holder);
    EXPECT_EQ(Depth(holder), 1) << "one pass at a time";
    Bhv_PassOnToTeammate(mate);
    EXPECT_EQ(TopState(mate) == &Bhv_PassState, false) << "only the holder passes on";
}

TEST_F(Offence, APassStateWhoseReceiverIsGoneEndsInsteadOfFreezingTheHolder)
{
    Place(mate, 0.0f, 900.0f);
    ASSERT_EQ(Bhv_StartPass(holder, mate, 0), 1);
    mate->flags |= 0x2u;  // set aside from play: no longer a receiver
    holder->control->requestedMove = 0;
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP | BHV_RESULT_RERUN);
    EXPECT_EQ(holder->control->requestedMove, 0) << "no pass to nobody";
    mate->flags &= ~0x2u;
}

TEST_F(Offence, AFakeWithDriveAfterMakesOneFakeAndEndsByItsDeadline)
{
    SetClocks(0, 600.0f, 20.0f);
    ASSERT_EQ(Bhv_StartFake(holder, 1), 1);
    BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(holder));
    EXPECT_EQ(f->data[1], 1) << "one fake wanted";
    EXPECT_EQ(RunTop(holder), 0);
    EXPECT_EQ(holder->control->requestedMove, HOLDER_CODE_FAKE);
    EXPECT_EQ(Bhv_CountFake(holder), f);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP) << "done once the fake was made";
    Bhv_ClearAll(holder);
    Bhv_StartFake(holder, 0);
    TimerRoot_Get()->time += 1.6f;
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP) << "1.5 s at most";
}

// ---- The offence default ----

TEST_F(Offence, TheLaneCountMakesHimLeaveTheLaneBelow13Seconds)
{
    Place(mate, 0.0f, kBasketZ - 300.0f);
    const int32_t slot = Actor_GetTeamNumber(mate) - 1;
    ASSERT_GE(slot, 0);
    Game_GetState()->laneCounts[slot].time = 1.3f;
    EXPECT_EQ(Bhv_TryLeaveLane(mate), 0);
    Game_GetState()->laneCounts[slot].time = 1.29f;
    Bhv_StartOffenceDefault(mate);
    EXPECT_EQ(Bhv_TryLeaveLane(mate), 1);
    EXPECT_EQ(Depth(mate), 1) << "the stack cleared";
    EXPECT_EQ(TopState(mate), &Bhv_LeaveLaneState);
    EXPECT_EQ(RunTop(mate), 0);
    EXPECT_EQ(mate->control->desiredSpeed, 1.0f) << "he runs out";
}

TEST_F(Offence, NearTheSideLineHeStepsTowardTheMiddleBySpeed)
{
    struct CASE {
        float x;
        float stick;
        bool steps;
    };
    const CASE cases[] = {{740.0f, 0.3f, true}, {725.4f, 0.3f, false}, {725.4f, 0.4f, true}, {-740.0f, 0.3f, true}};
    for (const CASE& c : cases) {
        Bhv_ClearAll(mate);
        Place(mate, c.x, 200.0f);
        BHV_FRAME* f = Bhv_StartOffenceDefault(mate);
        ASSERT_NE(f, nullptr);
        f->data[0] = std::bit_cast<int32_t>(1.0f);  // past its first frame
        mate->control->desiredSpeed = c.stick;
        RunTop(mate);
        const bool stepped = mate->control->desiredSpeed == 0.41f;
        EXPECT_EQ(stepped, c.steps) << "x " << c.x << " stick " << c.stick;
        if (stepped) {
            EXPECT_EQ(static_cast<int16_t>(mate->control->desiredHeading), c.x > 0.0f ? -16384 : 16384) << "toward the middle";
        }
    }
}

// A set play that is set up or run brings the ball up for him; one his side's spacing took over
// from (a play chosen at an inbound, never stepped in live play) brings nothing up, and he once
// stood with the ball near half court until the shot clock ran out.
TEST_F(Offence, TheHandlerFarFromTheBasketBringsTheBallUpUnlessASteppedSetPlayDoes)
{
    // (Holding the ball for the next decision he is the motion offence's handler, checked below.)
    const struct {
        int32_t state;
        int32_t offenceType;
        bool bringsUp;
    } cases[] = {
        {TEAM_STATE_SET_UP, SPACING_OFFENCE_FREELANCE, true},
        {TEAM_STATE_SET_UP, TEAM_OFFENCE_MOTION, true},
        {TEAM_STATE_RUN_PLAY, SPACING_OFFENCE_FREELANCE, true},
        {TEAM_STATE_SET_UP, 0, false},
        {TEAM_STATE_RUN_PLAY, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", offence type " << c.offenceType);
        TeamPlay_SetOffenceChoice(c.offenceType);
        TeamPlay_GetBlock(home)->state = c.state;
        Bhv_ClearAll(holder);
        Place(holder, 0.0f, 100.0f);
        BHV_FRAME* f = Bhv_StartOffenceDefault(holder);
        f->data[0] = std::bit_cast<int32_t>(1.0f);
        EXPECT_EQ(RunTop(holder), c.bringsUp ? BHV_RESULT_RERUN : 0);
        VECTOR4 target{};
        ASSERT_EQ(Bhv_GetMoveToSpotTarget(holder, &target), c.bringsUp ? 1 : 0) << "he runs to the top of the key himself";
        if (c.bringsUp) {
            EXPECT_NEAR(target.z * dir, kBasketZ - 731.52f, 0.01f);
        }
    }
    for (const int32_t type : {int32_t(SPACING_OFFENCE_FREELANCE), int32_t(TEAM_OFFENCE_SET_PLAYS), int32_t(TEAM_OFFENCE_MOTION)}) {
        TeamPlay_SetOffenceChoice(type);
        TeamPlay_GetBlock(home)->state = TEAM_STATE_HOLD;
        Bhv_ClearAll(holder);
        Place(holder, 0.0f, 100.0f);
        Bhv_StartOffenceDefault(holder);
        EXPECT_EQ(TeamAI_GetMotionLock(holder), 0) << "offence type " << type;
        EXPECT_EQ(RunTop(holder), BHV_RESULT_RERUN) << "offence type " << type;
        EXPECT_TRUE(Bhv_IsCurrent(Bhv_GetStack(holder), &Bhv_MotionHandlerState)) << "the motion offence's handler, offence type " << type;
    }
}

TEST_F(Offence, AnOutletPasserWithNobodyToFindGivesUpRatherThanHoldTheBallForEver)
{
    Bhv_StartOutletPasser(holder);
    ASSERT_EQ(Bhv_IsOutletPasser(holder), 1);
    EXPECT_EQ(TeamPlay_GetPlayState(home), TEAM_STATE_HOLD);
    EXPECT_EQ(RunTop(holder), 0) << "still looking";
    TimerRoot_Get()->time += 5.1f;  // past the latest deadline
    EXPECT_EQ(RunTop(holder), 0) << "past it, no timeout and nobody: a little longer";
    TimerRoot_Get()->time += 3.1f;
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP | BHV_RESULT_RERUN) << "then he plays on himself";
}

// ---- Isolation ----

TEST_F(Offence, AnIsolationWithinThreeFeetOfTheBasketEnds)
{
    Place(holder, 0.0f, kBasketZ - 91.0f);
    Bhv_StartIsolation(holder, nullptr);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP);
    Bhv_ClearAll(holder);
    Bhv_StartIsolation(mate, nullptr);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP) << "without the ball it ends too";
}

TEST_F(Offence, ADribblePickedUp376SecondsAgoTriesThePullUp)
{
    Place(holder, 0.0f, kBasketZ - 500.0f);
    SetRating(holder, 33, 99);  // the pull-up curve at 1.0
    SetRating(holder, 27, 99);
    SetRating(holder, 28, 99);
    SetRating(holder, 29, 99);
    SetMode(2);  // no stamp limit; no decision takes over (no shot before the last 10 s)
    ASSERT_EQ(Bhv_StartIsolation(holder, nullptr), 1);
    BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(holder));
    const float now = TimerRoot_Get()->time;
    f->data[4] = std::bit_cast<int32_t>(now - 3.74f);
    holder->moveState->moveFlags |= 0x10u;  // the dribble has ended
    EXPECT_EQ(RunTop(holder), 0) << "3.74 s: he keeps on";
    f->data[4] = std::bit_cast<int32_t>(now - 3.76f);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_RERUN);
    ASSERT_EQ(TopState(holder), &Bhv_DribbleSequenceState) << "the pull-up sequence";
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(holder))->data[DRIBBLE_WORD_MODE], DRIBBLE_MODE_PULL_UP);
    holder->moveState->moveFlags &= ~0x10u;
}

TEST_F(Offence, AStampEndsTheIsolationAfterFourTenthsUnlessTheStrategyHoldsIt)
{
    Place(holder, 0.0f, 100.0f);  // too far for a pull-up
    for (const int32_t mode : {0, 2}) {
        SetMode(mode);
        Bhv_ClearAll(holder);
        Bhv_StartIsolation(holder, nullptr);
        ASSERT_NE(Bhv_StampIsolation(holder), nullptr);
        TimerRoot_Get()->time += 0.41f;
        const int32_t r = RunTop(holder);
        EXPECT_EQ(r == BHV_RESULT_POP, mode == 0) << "mode " << mode;
    }
}

// ---- Dribble-move sequences ----

TEST_F(Offence, AStepOfNoDurationAtIndexZeroRunsAtOnceAndNoCodeAbove143IsWritten)
{
    SetMode(2);  // no shot, and a defender in his lane: the decisions leave the sequence alone
    Place(home->opponent->onCourt, 0.0f, 750.0f);
    const DRIBBLE_SEQUENCE record = {0.0f, 3000.0f, 0.0f, -32768, 32768, 0, 0x03, DRIBBLE_END_RETURN,
                                     {DribbleStep(0, 31, 0, 0, 42), DribbleStep(0, 0, 0, 0, DRIBBLE_SEQ_WAIT_UNLOCK),
                                      DribbleStep(2, 31, 0, 2, 0), DRIBBLE_SEQ_END}};
    ASSERT_EQ(Bhv_StartDribbleSequenceWith(holder, DRIBBLE_MODE_GENERAL, &record), 1);
    BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(holder));
    const int32_t mirror = f->data[DRIBBLE_WORD_MIRROR];
    holder->control->requestedMove = 0;
    EXPECT_EQ(RunTop(holder), 0);
    EXPECT_EQ(holder->control->requestedMove, mirror != 0 ? 44 : 42) << "step 0 at once, mirrored through the table";
    EXPECT_FLOAT_EQ(holder->control->desiredSpeed, 1.0f);
    EXPECT_EQ(f->data[DRIBBLE_WORD_INDEX], 1);
    holder->control->requestedMove = 7;
    RunTop(holder);  // the wait step: the move is not locked, it passes
    EXPECT_EQ(holder->control->requestedMove, 7) << "a wait code is never written";
    EXPECT_EQ(f->data[DRIBBLE_WORD_INDEX], 2);
    EXPECT_EQ(RunTop(holder), 0) << "0.1 s not yet passed";
    TimerRoot_Get()->time += 0.11f;
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP | BHV_RESULT_RERUN) << "the last step, then control back to team play";
    EXPECT_EQ(holder->control->stateBits & 0xEu, 0x4u) << "modifier 2: control flag 4";
}

// A turn away from the basket held for its whole step once took a holder on the wing over the
// sideline: the held stick now turns back from the line, and stays as written in the middle.
TEST_F(Offence, ADribbleStepThatTurnsAwayFromTheBasketTurnsBackFromTheSideline)
{
    const uint32_t turnAway = DribbleStep(0, 31, 30, 0, 0);
    const struct {
        float x;      // level with the basket: the turn away points at the nearer sideline
        bool inward;  // the stick points back into the court
    } cases[] = {{705.0f, true}, {-705.0f, true}, {300.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "holder at x " << c.x);
        Place(holder, c.x, kBasketZ);
        Dribble_ApplyStep(holder, turnAway, 0);
        const float across = std::sin(static_cast<float>(holder->control->desiredHeading) * 6.2831853f / 65536.0f);
        EXPECT_EQ(across * c.x < 0.0f, c.inward) << "stick across " << across;
        EXPECT_FLOAT_EQ(holder->control->desiredSpeed, 1.0f);
    }
}

TEST_F(Offence, ATableWithNoFittingEntryGivesNoSequence)
{
    Place(holder, 0.0f, kBasketZ - 50.0f);  // nearer than any record reaches
    int32_t mirror = 1;
    EXPECT_EQ(Dribble_PickFromTable(holder, Dribble_GetTable(DRIBBLE_TABLE_GENERAL), 100, &mirror), nullptr);
    EXPECT_EQ(mirror, 0);
    EXPECT_EQ(Dribble_GetTable(DRIBBLE_TABLE_COUNT), nullptr) << "a table outside the list";
    SetMode(2);  // no shot, and his lane closed: nothing takes over from the sequence
    Place(home->opponent->onCourt, 0.0f, kBasketZ - 20.0f);
    Bhv_StartDribbleSequence(holder, 100);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP | BHV_RESULT_RERUN) << "control goes back to team play";
}

TEST_F(Offence, EveryTableRecordEndsItsStepsAndWritesOnlyCodesOfTheTable)
{
    for (int32_t t = 0; t < DRIBBLE_TABLE_COUNT; ++t) {
        const DRIBBLE_SEQ_TABLE* table = Dribble_GetTable(static_cast<DRIBBLE_TABLE_ID>(t));
        ASSERT_NE(table, nullptr);
        for (int32_t i = 0; i < table->count; ++i) {
            const DRIBBLE_SEQUENCE* r = table->entries[i].sequence;
            ASSERT_NE(r, nullptr);
            bool ended = false;
            for (uint32_t step : r->steps) {
                if ((step & 0x7Fu) == DRIBBLE_SEQ_END) {
                    ended = true;
                    break;
                }
                const uint32_t code = (step >> 20) & 0x3FFu;
                EXPECT_TRUE(code < BHV_ACTION_CODES || ((step & 0x7Fu) == 0 && code <= DRIBBLE_SEQ_WAIT_UNLOCK))
                    << "table " << t << " entry " << i;
            }
            EXPECT_TRUE(ended) << "table " << t << " entry " << i;
            EXPECT_LE(r->minDist, r->maxDist);
        }
    }
    EXPECT_EQ(Dribble_MirrorCode(23), 24);
    EXPECT_EQ(Dribble_MirrorCode(78), 74);
    EXPECT_EQ(Dribble_MirrorCode(43), 43) << "an unhanded code stays";
}

TEST_F(Offence, AShotStateWhoseMoveNeverLetsTheShotStartGivesUpAfterThreeSeconds)
{
    Place(holder, 0.0f, kBasketZ - 400.0f);
    SetClocks(0, 600.0f, 1.0f);
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    // A locked move of a kind the shot does not break into.
    holder->moveState->current = &MoveDesc_Stand;
    holder->moveState->lock |= MOVE_LOCK_LOCKED;
    const float start = TimerRoot_Get()->time;
    EXPECT_EQ(RunTop(holder), 0);
    GameplayClock_Set(start + 2.9f);
    EXPECT_EQ(RunTop(holder), 0) << "still waiting for the shot";
    GameplayClock_Set(start + 3.1f);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_POP);
    holder->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

TEST_F(Offence, AShotMoveThatEndsWithTheBallStillHeldIsNotAskedForAgain)
{
    Place(holder, 0.0f, kBasketZ - 400.0f);
    SetClocks(0, 600.0f, 1.0f);
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    holder->moveState->current = &MoveDesc_Jumper;
    EXPECT_EQ(RunTop(holder), 0) << "the jump shot runs";
    holder->moveState->current = &MoveDesc_Stand;  // it broke off without the release
    RunTop(holder);
    EXPECT_EQ(Bhv_HasShotState(holder), 0) << "no second jump shot is asked for";
}

// A shooter who already holds the next ball (the shootout's racks) while his last shot move winds
// down: that move is not this state's shot, so its end is no give-up and the ball goes up next.
TEST_F(Offence, AShotStatePushedDuringTheLastShotsMoveWaitsItOutAndShootsTheNewBall)
{
    Place(holder, 0.0f, kBasketZ - 400.0f);
    SetClocks(0, 600.0f, 1.0f);
    holder->moveState->current = &MoveDesc_Jumper;
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    RunTop(holder);
    holder->moveState->current = &MoveDesc_Stand;  // the old jump shot ends
    RunTop(holder);
    ASSERT_EQ(Bhv_IsInShotState(holder), 1) << "the new ball is not given up";
    EXPECT_EQ(Bhv_IsPassing(holder), 0);
    holder->moveState->current = &MoveDesc_Jumper;  // his own shot now
    RunTop(holder);
    holder->moveState->current = &MoveDesc_Stand;
    RunTop(holder);
    EXPECT_EQ(Bhv_HasShotState(holder), 0) << "his own shot that broke off is not asked for again";
}

}  // namespace

// ---- Small shared queries ----

TEST_F(Offence, TheSharedQueriesAnswerAtTheirEdges)
{
    struct CLAMP {
        float in, out;
    };
    for (const CLAMP c : {CLAMP{0.99f, 0.99f}, CLAMP{0.9901f, 100.0f}, CLAMP{0.0f, 0.0f}, CLAMP{-2.0f, -2.0f}}) {
        EXPECT_FLOAT_EQ(Off_HotSpotClamp(c.in), c.out) << c.in;
    }
    for (int32_t i = 0; i < 50; ++i) {
        EXPECT_TRUE(Rand_Fails(0.0f)) << "every draw is at least 0";
        EXPECT_FALSE(Rand_Fails(1.0f)) << "no draw reaches 1";
    }
    struct FRESH {
        uint64_t flags;
        bool fresh;
    };
    for (const FRESH c : {FRESH{0x0u, true}, FRESH{0x1u | 0x2u, true}, FRESH{0x10u, false}, FRESH{0x20u, false}}) {
        holder->moveState->moveFlags = c.flags;
        EXPECT_EQ(Mvs_IsDribbleFresh(holder), c.fresh) << c.flags;
    }
    EXPECT_FALSE(Mvs_IsDribbleFresh(nullptr));
    Game_ResetShotClock();
    Game_GetState()->shotClock.time = 9.5f;
    if (Game_IsShotClockOn() != 0) {
        EXPECT_FLOAT_EQ(Game_GetShotClockValue(), 9.5f);
    } else {
        EXPECT_FLOAT_EQ(Game_GetShotClockValue(), Game_GetShotClockLength());
    }
    Game_GetState()->shotClock.time = Game_GetShotClockLength() + 1.0f;  // past its length it is off
    EXPECT_FLOAT_EQ(Game_GetShotClockValue(), Game_GetShotClockLength());
}

// ---- The move profile's shot values ----

TEST_F(Offence, AProfiledHandlerReleasesLateByTheProfilesRatioForHisOpenness)
{
    Place(holder, 0.0f, kBasketZ - 600.0f);
    struct CASE {
        intptr_t profiled;
        uint8_t late, of;  // the profile's late releases of his jump shots and their count
        bool jumping;      // in his jump shot (kind 0x11) as the state starts
        int32_t expected;
    };
    // A side whose VIP plays back profiles its holder; one that only records does not, and only a
    // jump shot under way reads the profile.
    auto vip = std::make_unique<VIP_BLOCK>();
    std::memset(vip.get(), 0, sizeof(VIP_BLOCK));
    vip->size = VIP_BLOCK_SIZE;
    TeamAI_SetVipRecord(holder->team, vip.get());
    const MOVE_DESCRIPTOR* move = holder->moveState->current;
    for (const CASE c : {CASE{1, 4, 4, true, 1}, CASE{1, 0, 4, true, 0}, CASE{1, 4, 4, false, 0}, CASE{0, 4, 4, true, 0}}) {
        vip->mode = c.profiled ? VIP_MODE_PLAYBACK : VIP_MODE_RECORDING;
        EXPECT_EQ(TeamAI_IsProfiledHandler(holder), c.profiled);
        for (uint8_t* row : {vip->passShotA[Vip_GetStyleClass(holder)], vip->passShotB[Vip_GetStyleClass(holder)]}) {
            row[0] = row[3] = c.late;
            row[1] = row[4] = c.of;
        }
        holder->moveState->current = c.jumping ? &MoveDesc_ShotContinue : move;
        Bhv_ClearAll(holder);
        ASSERT_EQ(Bhv_StartShotFromPlay(holder, 0), 1);
        EXPECT_EQ(Bhv_Find(Bhv_GetStack(holder), &Bhv_ShotState)->data[SHOT_WORD_LATE_RELEASE], c.expected)
            << "profiled " << c.profiled << " late " << int(c.late) << " jumping " << c.jumping;
    }
    holder->moveState->current = move;
    TeamAI_SetVipRecord(holder->team, nullptr);
}

// A profiled handler brings the ball up as the profile's back-court counts say: he hurries by the
// share of advances dribbled up, draws his dribble move over the eight move counts with the next
// one a quarter of the counts per advance later, and the move's ball-handling request runs.
TEST_F(Offence, AProfiledHandlerDrawsHisBackcourtMovesFromTheProfilesCounts)
{
    auto vip = std::make_unique<VIP_BLOCK>();
    std::memset(vip.get(), 0, sizeof(VIP_BLOCK));
    vip->size = VIP_BLOCK_SIZE;
    TeamAI_SetVipRecord(holder->team, vip.get());
    uint8_t* counts = vip->backcourt[Math_ClampInt(Vip_GetRatingBand(holder, 0), 0, 2)];
    counts[2] = 6;  // move 2, six times over four advances, each dribbled up
    counts[8] = 4;
    counts[9] = 4;
    int32_t slot = -1;
    float delay = -1.0f;
    vip->mode = VIP_MODE_RECORDING;
    EXPECT_EQ(TeamAI_ProfileHurryChance(holder), 0) << "a recording side plays nothing back";
    EXPECT_EQ(TeamAI_DrawProfileMove(holder, &slot, &delay), 0);
    vip->mode = VIP_MODE_PLAYBACK;
    EXPECT_EQ(TeamAI_ProfileHurryChance(holder), 1);
    ASSERT_EQ(TeamAI_DrawProfileMove(holder, &slot, &delay), 1);
    EXPECT_EQ(slot, 2);
    EXPECT_FLOAT_EQ(delay, 6.0f / 4.0f * 0.25f);
    counts[9] = 0;
    EXPECT_EQ(TeamAI_ProfileHurryChance(holder), 0) << "none of his advances dribbled up";
    Bhv_ClearAll(holder);
    ASSERT_EQ(TeamAI_StartProfileMove(holder, slot), 1);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(holder))->state, &Bhv_DribbleSequenceState) << "the move's dribble sequence runs";
    Bhv_ClearAll(holder);
    EXPECT_EQ(TeamAI_StartProfileMove(holder, 8), 0) << "past the eight moves";
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(holder)), nullptr);
    TeamAI_SetVipRecord(holder->team, nullptr);
}

// ---- Players' own sequences and the dribble plays ----

TEST_F(Offence, APlayerWithATableOfHisOwnFindsItByHisIdAndOthersFindNone)
{
    PLAYER_RECORD* r = Actor_GetRosterPlayer(holder);
    ASSERT_NE(r, nullptr);
    const uint16_t own = r->playerId;
    r->playerId = 1000;
    const DRIBBLE_SEQ_TABLE* finish = Dribble_PlayerOverride(holder, DRIBBLE_MODE_FINISH);
    ASSERT_NE(finish, nullptr);
    EXPECT_GT(finish->count, 0);
    EXPECT_EQ(Dribble_PlayerOverride(holder, DRIBBLE_MODE_GENERAL), nullptr) << "only the finish and post modes";
    Place(holder, 0.0f, kBasketZ - 300.0f);
    int32_t mirror = 0;
    const DRIBBLE_SEQUENCE* chosen = Dribble_ChooseSequence(holder, DRIBBLE_MODE_FINISH, 100, &mirror);
    bool fromOwn = false;
    for (int32_t i = 0; i < finish->count; ++i) fromOwn = fromOwn || finish->entries[i].sequence == chosen;
    EXPECT_TRUE(fromOwn) << "his own table comes before the finish table";
    r->playerId = 4999;
    EXPECT_EQ(Dribble_PlayerOverride(holder, DRIBBLE_MODE_FINISH), nullptr);
    EXPECT_EQ(Dribble_PlayerOverride(nullptr, DRIBBLE_MODE_POST), nullptr);
    r->playerId = own;
}

TEST_F(Offence, ADribblePlayCodePicksItsFixedPostSequenceAndItsMirror)
{
    struct CASE {
        intptr_t code;
        int32_t sequence;  // 0 first, 1 second, 2 third
        int32_t mirror;
    };
    const DRIBBLE_SEQUENCE* seen[3] = {};
    for (const CASE c : {CASE{20, 0, 0}, CASE{22, 0, 0}, CASE{25, 0, 0}, CASE{21, 0, 1}, CASE{23, 0, 1}, CASE{26, 0, 1},
                         CASE{24, 1, 0}, CASE{0, 2, 0}, CASE{27, 2, 0}}) {
        ASSERT_NE(TeamPlay_GetBlock(holder->team), nullptr);
        TeamPlay_GetBlock(holder->team)->playId = static_cast<int32_t>(c.code);
        Bhv_ClearAll(holder);
        ASSERT_EQ(Bhv_StartDribbleSequenceByPlay(holder), 1);
        const BHV_FRAME* f = Bhv_GetTop(Bhv_GetStack(holder));
        ASSERT_EQ(f->state, &Bhv_DribbleSequenceState);
        EXPECT_EQ(f->data[DRIBBLE_WORD_MODE], DRIBBLE_MODE_POST);
        EXPECT_EQ(f->data[DRIBBLE_WORD_MIRROR], c.mirror) << "code " << c.code;
        const DRIBBLE_SEQUENCE* r = *reinterpret_cast<const DRIBBLE_SEQUENCE* const*>(f->data + DRIBBLE_WORD_RECORD);
        ASSERT_NE(r, nullptr);
        if (seen[c.sequence] == nullptr) seen[c.sequence] = r;
        EXPECT_EQ(r, seen[c.sequence]) << "code " << c.code;
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
    TeamPlay_GetBlock(holder->team)->playId = 0;
}

// ---- The special game type's set play ----

TEST_F(Offence, TheDesignatedPlayerRunsToHisPlansSpotFirstAndTheOthersTakeTheBallBack)
{
    TeamPlay_GetBlock(home)->designated = holder;
    Bhv_StartSpecialTypeRole(mate);
    EXPECT_EQ(Bhv_IsTakingBallBack(mate), 1) << "not the designated player";

    SetRating(holder, 13, 50);  // far from the basket the post-up weighs nothing
    constexpr int32_t kRuns = 200;
    int32_t drives[2] = {};
    const int32_t handling[2] = {99, 50};
    for (int32_t k = 0; k < 2; ++k) {
        SetRating(holder, 6, handling[k]);
        for (int32_t i = 0; i < kRuns; ++i) {
            Bhv_ClearAll(holder);
            Bhv_StartOffenceDefault(holder);
            Bhv_StartSpecialTypeRole(holder);
            ASSERT_EQ(TopState(holder), &Bhv_MoveToSpotState) << "the run to the spot comes first";
            VECTOR4 spot{};
            ASSERT_EQ(Bhv_GetMoveToSpotTarget(holder, &spot), 1);
            EXPECT_LE(std::fabs(spot.x), 775.4f + 91.44f);
            EXPECT_GT(spot.z * dir, 0.0f) << "a spot in the attacked half";
            const BHV_FRAME* under = &Bhv_GetStack(holder)->frames[Bhv_GetStack(holder)->depth - 2];
            drives[k] += under->state == &Bhv_DribbleSequenceState ? 1 : 0;
        }
    }
    EXPECT_GT(drives[0], kRuns * 7 / 10) << "a fine dribbler mostly drives";
    EXPECT_LT(drives[1], kRuns * 2 / 10) << "a poor one seldom";

    Bhv_ClearAll(holder);
    Bhv_StartOffenceDefault(holder);
    Bhv_StartCrossHalfCourt(holder);
    const int32_t depth = Depth(holder);
    Bhv_StartSpecialTypeRole(holder);
    EXPECT_EQ(Depth(holder), depth) << "only from the bare offence default";
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Bhv_StartSpecialTypeRole(mate);
    Bhv_ClearAll(holder);
    Bhv_StartOffenceDefault(holder);
    Bhv_StartSpecialTypeRole(holder);
    EXPECT_EQ(Depth(holder), 1) << "live play only";
}
