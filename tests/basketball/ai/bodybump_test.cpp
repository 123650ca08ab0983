/*
 * Takes two players through a body bump: finding the row that fits, the paired start, the ball
 * knocked away, the referees' judgement and the early exit on a request. SetUp binds one synthetic
 * pair of clips to every row and stands the players where it fits, so Start() succeeds until a
 * test spoils a condition. Later stages are reached by calling the move's handlers directly or
 * setting the clip time by hand. A started pair is ended with EndBoth before the next Start,
 * because players already in a bump are refused. The bump table and the game phase outlive the
 * fixture, so TearDown resets both.
 */
#include "basketball/code/ai/bodybump.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/basketball/ai/contact_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"

namespace {

// The defender bumps: he stands at the origin facing up the court, the offensive player 60 cm
// ahead of him facing back; every row's clip carries the bumper 60 cm forward.
class BodyBump : public CONTACT_PAIR_FIXTURE {
protected:
    // Entry 0 is the bumper, whose clip travels 60 cm; entry 1 stays put, 60 cm ahead and turned
    // by 0x8000, half a circle. The players are placed the same way, so the row fits exactly.
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        Game_GetState()->phase = PHASE_LIVE;
        bumpSet.count = 2;
        bumpSet.entries[0] = {Address(TokenClip(60.0f, {{89, 0.3f, {}}, {94, 0.75f, {}}})), 0.0f, 0.0f, 0};
        bumpSet.entries[1] = {Address(TokenClip(0.0f, {{82, 0.3f, {}}, {94, 0.75f, {}}})), 0.0f, 60.0f, 0x8000};
        BindRows(bumpSet.Set());
        Place(defence, 0.0f, 0.0f, 0.0f);
        Place(offence, 0.0f, 60.0f, 180.0f);
        for (int32_t i = 0; i < 3; ++i) roster[i].weight = 200.0f;
        // owner carries the record's address as an integer, so roster has to last as long as the
        // actors use it: it is a member, not a local here.
        offence.actor.owner = reinterpret_cast<intptr_t>(&roster[0]);
        defence.actor.owner = reinterpret_cast<intptr_t>(&roster[1]);
        third.actor.owner = reinterpret_cast<intptr_t>(&roster[2]);
        third.actor.team = &offenceTeam;
        third.moveState.current = &MoveDesc_Stand;
    }
    void TearDown() override
    {
        // Unbound before the fixture goes: the rows point at a set that is its member and would
        // dangle in the next test.
        BindRows(nullptr);
        Game_GetState()->phase = PHASE_NONE;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    // The clip is kept in clips for the rest of the test, because a set entry stores only its
    // address.
    const ANM_CLIP* TokenClip(float forward, std::vector<CLIP_WRITER_TOKEN> tokens)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, forward);
        c.tokens = std::move(tokens);
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // The init runs again after the sets change, so that the rows' measurements belong to the set
    // now bound.
    static void BindRows(const SYNC_ANIM_SET* set)
    {
        int32_t n = 0;
        BODY_BUMP_ROW* rows = Mvs_GetBodyBumpTable(&n);
        for (int32_t r = 0; r < n; ++r) rows[r].set = set;
        Mvs_InitBumps();
    }
    int32_t Start() { return Mvs_TryBodyBump(&defence.actor, &offence.actor); }
    // Links ball and holder both ways. An earlier holder is not unlinked, so a test that moves the
    // ball on has to clear his heldProps itself.
    void GiveBall(COURT_ACTOR* holder)
    {
        PutBall(0.0f, 30.0f);
        ball.state = BALL_STATE_HELD;
        ball.holder = holder;
        holder->heldProps = &ball;
    }
    // Horizontal speed only; the ball's rise or fall is left out of the figures compared.
    static float Speed(const BALL_BODY& b) { return std::sqrt(b.velocity.x * b.velocity.x + b.velocity.z * b.velocity.z); }

    TEST_SET bumpSet{};
    TEST_ACTOR third;
    PLAYER_RECORD roster[3]{};
};

TEST_F(BodyBump, RowsAreMeasuredFromTheBumpersClipAndFoundNearTheOtherPlayer)
{
    const BODY_BUMP_ROW& row = Mvs_GetBodyBumpTable(nullptr)[0];
    EXPECT_NEAR(row.length, 60.0f, 0.2f);
    EXPECT_EQ(row.direction, 0);
    EXPECT_EQ(Mvs_FindBumpRow(&defence.actor, &offence.actor), 0);
    // The travel ends 60.96 cm short of him at most: beyond that no row fits.
    Place(offence, 0.0f, 60.0f + 60.0f, 180.0f);
    // 120 cm away less 60 of travel leaves 60, inside 60.96; the 122 cm below leave 62 and give
    // -1, the answer for no row.
    EXPECT_EQ(Mvs_FindBumpRow(&defence.actor, &offence.actor), 0);
    Place(offence, 0.0f, 60.0f + 62.0f, 180.0f);
    EXPECT_EQ(Mvs_FindBumpRow(&defence.actor, &offence.actor), -1);
    // Turned by the bumper's heading: facing right, the travel ends at (60, 0).
    Place(defence, 0.0f, 0.0f, 90.0f);
    Place(offence, 60.0f, 0.0f, 270.0f);
    EXPECT_EQ(Mvs_FindBumpRow(&defence.actor, &offence.actor), 0);
    // A one-participant set is no pair.
    BindRows(single.Set());
    EXPECT_EQ(Mvs_FindBumpRow(&defence.actor, &offence.actor), -1);
}

TEST_F(BodyBump, AFittingPairStartsTheBumpOnBoth)
{
    ASSERT_EQ(Start(), 1);
    for (TEST_ACTOR* t : {&offence, &defence}) {
        EXPECT_EQ(t->moveState.current, &MoveDesc_BodyBump);
        EXPECT_TRUE(Locked(*t));
        EXPECT_NE(t->actor.contact->flags & CONTACT_FLAG_ANCHORED, 0u);
    }
    EXPECT_EQ(Mvs_GetBodyBumpParams(&defence.actor)->partner, &offence.actor);
    EXPECT_EQ(Mvs_GetBodyBumpParams(&offence.actor)->partner, &defence.actor);
    EXPECT_EQ(Mvs_GetBodyBumpParams(&defence.actor)->window.to, 0.0f) << "the bumper has no window";
    EXPECT_FLOAT_EQ(Mvs_GetBodyBumpParams(&offence.actor)->window.to, 0.3f) << "the other's window runs to token 82";
    EXPECT_EQ(Mvs_GetBodyBumpParams(&offence.actor)->relativeAngle, 0);
    // Ending lifts the anchor that the start put on. Only one player is ended here, so EndBoth
    // still has to clear up the pair.
    Mvs_BumpEnd(&offence.actor, 0);
    EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    EndBoth();
}

TEST_F(BodyBump, WithoutAToken82TheWindowIsPointFourSeconds)
{
    // A token at 0.05 s is raised to 0.1, the fixture's 0.3 is taken as it is, and no token at all
    // gives 0.4. The start reads the entry's clip afresh, so swapping it needs no new BindRows.
    bumpSet.entries[1].clip = Address(TokenClip(0.0f, {{82, 0.05f, {}}}));
    ASSERT_EQ(Start(), 1);
    EXPECT_FLOAT_EQ(Mvs_GetBodyBumpParams(&offence.actor)->window.to, 0.1f) << "never shorter than 0.1 s";
    EndBoth();
    bumpSet.entries[1].clip = Address(TokenClip(0.0f, {}));
    ASSERT_EQ(Start(), 1);
    EXPECT_FLOAT_EQ(Mvs_GetBodyBumpParams(&offence.actor)->window.to, 0.4f);
    EndBoth();
}

TEST_F(BodyBump, TeammatesLockedOrBusyPlayersNeverBump)
{
    const char* const cases[] = {"teammates", "the other locked", "the bumper locked", "the bumper protected", "no row"};
    // Each round breaks one condition of an otherwise fitting pair, and a refusal must leave both
    // players standing, not just one.
    for (int32_t k = 0; k < 5; ++k) {
        switch (k) {
        case 0: offence.actor.team = &defenceTeam; break;
        case 1: offence.moveState.lock = MOVE_LOCK_LOCKED; break;
        case 2: defence.moveState.lock = MOVE_LOCK_LOCKED; break;
        case 3: defence.instance.flags |= MOVE_ANIM_STATE_FLAGS; break;  // in the air
        default: BindRows(single.Set()); break;
        }
        EXPECT_EQ(Start(), 0) << cases[k];
        EXPECT_EQ(offence.moveState.current, &MoveDesc_Stand) << cases[k];
        EXPECT_EQ(defence.moveState.current, &MoveDesc_Stand) << cases[k];
        // Everything is restored each round, whichever condition was changed, so a refusal can
        // only come from the case at hand.
        offence.actor.team = &offenceTeam;
        offence.moveState.lock = defence.moveState.lock = 0;
        defence.instance.flags &= ~static_cast<uint32_t>(MOVE_ANIM_STATE_FLAGS);
        BindRows(bumpSet.Set());
    }
    // One already in a bump is not taken into another.
    ASSERT_EQ(Start(), 1);
    // With the locks cleared, the refusal has to come from the bump the two are still in.
    for (TEST_ACTOR* t : {&offence, &defence}) t->moveState.lock = 0;
    EXPECT_EQ(Start(), 0);
    EndBoth();
}

TEST_F(BodyBump, TheKnockAwaySpeedGoesByThePartnersWeight)
{
    struct CASE {
        float partnerLighterBy;
        float speed;
    };
    // Against the bumper's 200, a partner at 175 or 180 sends the ball off at 152.4, one at 185 or
    // 230 at twice that. The last row pins the edge: a difference of exactly 20 already counts as
    // lighter.
    const CASE cases[] = {{25.0f, 152.4f}, {15.0f, 304.8f}, {-30.0f, 304.8f}, {20.0f, 152.4f}};
    for (const CASE& k : cases) {
        roster[0].weight = 200.0f - k.partnerLighterBy;
        // The round before left the ball loose, so it is handed back ahead of each start.
        GiveBall(&offence.actor);
        ASSERT_EQ(Start(), 1);
        Mvs_BumpKnockBall(&defence.actor);
        EXPECT_EQ(ball.state, BALL_STATE_LOOSE) << k.partnerLighterBy;
        EXPECT_EQ(ball.holder, nullptr) << k.partnerLighterBy;
        EXPECT_NEAR(Speed(ballBody), k.speed, 0.01f) << k.partnerLighterBy;
        // Heading straight at the partner: the ball goes off at a right angle to the line.
        EXPECT_NEAR(ballBody.velocity.z, 0.0f, 0.01f) << k.partnerLighterBy;
        EndBoth();
    }
}

TEST_F(BodyBump, TheKnockAwayGoesSidewaysToTheLeanOrAlongAHeadingAwayFromThePartner)
{
    struct CASE {
        float bumperFacing;  // degrees; the partner straight up the court
        float direction;     // of the ball, degrees
    };
    // Facing 10 degrees off the line to the partner, the bumper sends the ball square to it, 90
    // degrees on the side he leans to. At 120 or -150 he faces away, and the ball follows his
    // heading unchanged.
    const CASE cases[] = {{10.0f, 90.0f}, {-10.0f, -90.0f}, {120.0f, 120.0f}, {-150.0f, -150.0f}};
    for (const CASE& k : cases) {
        GiveBall(&offence.actor);
        Place(defence, 0.0f, 0.0f, 0.0f);
        ASSERT_EQ(Start(), 1);
        // Turned only after the start, because the row is fitted along the bumper's heading: at
        // 120 degrees the travel would end about 104 cm from the partner, beyond the 60.96
        // allowed.
        Anm_SetActorFacing(&defence.actor, Degrees(k.bumperFacing));
        Mvs_BumpKnockBall(&defence.actor);
        const int32_t got = Math_Atan2ToAngle(ballBody.velocity.x, ballBody.velocity.z);
        // Signed16 wraps the difference, so -90 and 270 degrees agree. The 8 units allowed are
        // about 0.04 degrees, a full turn being 65536.
        EXPECT_NEAR(Signed16(got - Degrees(k.direction)), 0, 8) << k.bumperFacing;
        EndBoth();
    }
}

TEST_F(BodyBump, TheKnockAwayLeavesABallOutsideThePairAlone)
{
    // A third player's ball, and a shot in flight: neither is the bump's to knock away.
    GiveBall(&third.actor);
    ASSERT_EQ(Start(), 1);
    Mvs_BumpKnockBall(&defence.actor);
    EXPECT_EQ(ball.state, BALL_STATE_HELD);
    EXPECT_EQ(ball.holder, &third.actor);
    // Both ends of the link are cut by hand, then the ball gets a velocity of its own, so that a
    // write by the knock-away would show.
    ball.holder = nullptr;
    third.actor.heldProps = nullptr;
    ball.state = BALL_STATE_SHOT;
    ballBody.velocity = {0.0f, 500.0f, 700.0f, 0.0f};
    Mvs_BumpKnockBall(&defence.actor);
    EXPECT_EQ(ball.state, BALL_STATE_SHOT);
    EXPECT_EQ(ballBody.velocity.z, 700.0f);
    // The bumper's own ball goes.
    GiveBall(&defence.actor);
    Mvs_BumpKnockBall(&defence.actor);
    EXPECT_EQ(ball.state, BALL_STATE_LOOSE);
    EndBoth();
}

TEST_F(BodyBump, TheOutcomeJudgesAShooterThroughTheRefereesAndTellsTheModesWhoWon)
{
    // A fixed seed makes the draws further down fall the same way in every run.
    Rand_GlobalSeed(7);
    struct CASE {
        const char* what;
        float setting;
        bool partnerShooting;
        float gameSpeed;
        const char* report;  // "foul", or null: no call
    };
    // A setting of 0 and one that is not a number both mean no call, even with a shooter; at
    // setting 1 the shooter's case must be called every time.
    const CASE cases[] = {
        {"the setting off", 0.0f, true, 0.5f, nullptr},
        {"not a number", std::nanf(""), true, 0.5f, nullptr},
        {"no shooter", 1.0f, false, 0.5f, nullptr},
        {"a shooter", 1.0f, true, 0.5f, "foul"},
        // The slowest game speed still plays at 0.6: the referees keep judging.
        {"a shooter at the slowest game speed", 1.0f, true, 0.0f, "foul"},
    };
    WHISTLE_TRIAL whistle;
    for (const CASE& k : cases) {
        ASSERT_EQ(Start(), 1) << k.what;
        StandIn_ClearLog();
        WHISTLE_TRIAL::Begin();
        GameSettings_GetRecord()->shootingMoveFoul = k.setting;
        GameSettings_GetRecord()->gameSpeed = k.gameSpeed;
        // The partner left the pair into his shot while the actor's clip plays on.
        if (k.partnerShooting) defence.moveState.current = &MoveDesc_Jumper;
        // Run for the offensive player, so the defender is the partner here, and the jumper just
        // given to him makes him the shooter.
        Mvs_BumpOutcome(&offence.actor);
        const bool foul = k.report != nullptr && std::string(k.report) == "foul";
        // The bumper fouls the shooter: one whistle, the shooter's side to restart.
        if (foul) {
            EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_SHOOTING_FOUL, &defence.actor)) << k.what;
        } else {
            EXPECT_EQ(WHISTLE_TRIAL::Called(), -1) << k.what;
        }
        // Only the current move was swapped for the shot; the bump is put back so that the pair
        // can be ended like any other.
        defence.moveState.current = &MoveDesc_BodyBump;
        EndBoth();
    }
    // A shooter's bump is a draw of the referees: at setting 0.5 some are let go.
    uint32_t fouls = 0;
    GameSettings_GetRecord()->shootingMoveFoul = 0.5f;
    // The table's last case left the game speed at 0; it goes back to the value the other cases
    // use.
    GameSettings_GetRecord()->gameSpeed = 0.5f;
    for (int32_t n = 0; n < 40; ++n) {
        ASSERT_EQ(Start(), 1);
        defence.moveState.current = &MoveDesc_Jumper;
        WHISTLE_TRIAL::Begin();
        Now(20.0f + static_cast<float>(n));  // apart from the last draw
        Mvs_BumpOutcome(&offence.actor);
        fouls += WHISTLE_TRIAL::Called() != -1 ? 1u : 0u;
        defence.moveState.current = &MoveDesc_BodyBump;
        EndBoth();
    }
    // From 6 to 34 calls in 40 are accepted: wide enough for a draw, yet neither a call every time
    // nor none at all gets through.
    EXPECT_GT(fouls, 5u);
    EXPECT_LT(fouls, 35u);
}

TEST_F(BodyBump, TheBumpsOutcomeNotesAHolderOnHisBall)
{
    GiveBall(&defence.actor);
    ASSERT_EQ(Start(), 1);
    // The outcome run for one player looks at his partner's ball: here the defender holds it and
    // is written into owner. That is cleared before the second call, whose partner holds nothing,
    // so a wrong write would show.
    Mvs_BumpOutcome(&offence.actor);
    EXPECT_EQ(ball.owner, &defence.actor) << "the holder is noted on his ball";
    ball.owner = nullptr;
    Mvs_BumpOutcome(&defence.actor);
    EXPECT_EQ(ball.owner, nullptr) << "the partner holds no ball";
    EndBoth();
}

TEST_F(BodyBump, APassRequestWaitsUntilAQuarterSecondBeforeThePartnersOutcome)
{
    ASSERT_EQ(Start(), 1);
    ASSERT_NE(defence.instance.slotA, nullptr);
    offence.control.requestedMove = 3;  // a pass
    // Token 94, the outcome, lies at 0.75 s in the partner's clip, and his clip time is the one
    // that counts. At 0.45 there are 0.3 s left and the request waits; at 0.5 exactly 0.25 are
    // left and it goes through.
    defence.instance.slotA->time = 0.75f - 0.3f;
    Mvs_BodyBumpUpdate(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_BodyBump);
    EXPECT_TRUE(Locked(offence) && Locked(defence));
    defence.instance.slotA->time = 0.75f - 0.25f;
    Mvs_BodyBumpUpdate(&offence.actor);
    EXPECT_NE(offence.moveState.current, &MoveDesc_BodyBump);
    EXPECT_FALSE(Locked(offence));
    // Leaving releases the partner too, who would otherwise stay locked in a bump with nobody.
    EXPECT_TRUE(Standing(defence));
    EXPECT_FALSE(Locked(defence));
    EndBoth();
}

TEST_F(BodyBump, WithoutARequestOrOutsideLivePlayTheBumpRunsOn)
{
    ASSERT_EQ(Start(), 1);
    // 0.9 s is well past the 0.5 at which a request is let through, so the time cannot be what
    // holds the bump here.
    defence.instance.slotA->time = 0.9f;
    Mvs_BodyBumpUpdate(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_BodyBump) << "no request";
    offence.control.requestedMove = 20;  // the shot stick: no pass or shot request
    Mvs_BodyBumpUpdate(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_BodyBump);
    offence.control.requestedMove = 17;
    // The clip time would still allow an exit, which leaves the phase to hold the bump.
    Game_GetState()->phase = PHASE_NONE;
    Mvs_BodyBumpUpdate(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_BodyBump) << "a dead ball";
    EndBoth();
}

}  // namespace
