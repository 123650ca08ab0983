/*
 * Checks how plays are called for the attacking side: who is chosen as primary and partner, when a
 * call is refused, where the players are sent and what the side's control record says. A call
 * picks its players from the holder of the game ball, asks them to leave what they are doing, then
 * starts behaviours on their stacks and sets the control mode; later updates keep or drop that
 * mode. The tests observe this through the behaviour stacks, the shared play state and the control
 * record. Much of that state is global, so the order of set-up and tear-down matters.
 */
#include "basketball/code/playcall.h"

#include <gtest/gtest.h>

#include <vector>

#include <set>

#include "tests/support/director_probe.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "common/code/animation/control.h"
#include "basketball/code/floorspot.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/ratings/formulas.h"
#include "tests/support/scripted_game.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/behaviour.h"

namespace {

int32_t KeepRunning(COURT_ACTOR*, int32_t*) { return 1; }
// What the attackers are doing when a call comes: a behaviour of their own (a call leaves a player
// with an empty stack alone).
const BHV_STATE kOwnBehaviour = {KeepRunning, nullptr, 0, &kOwnBehaviour};

// The home side attacks +z with five players, each running a behaviour; player id 1 holds the
// game ball.
class PlayCalls : public ::testing::Test, public StatsGame {
protected:
    // These three arrays are indexed by player id minus 1. The actors hold plain pointers into
    // them, so tear-down has to unhook them before the fixture goes away.
    CONTROL_RECORD controls[5] = {};
    BHV_STACK stacks[5] = {};
    BHV_CONTROL_OUTPUT outputs[5] = {};

    void SetUp() override
    {
        // The base set-up comes first because the steps below reach the actors through the side;
        // tear-down mirrors this and calls the base last.
        StatsGame::SetUp();
        Motion_InitRecords(0);
        FloorSpot_InitMirrorTables();
        Play_Reset();
        // A fixed seed makes any random choice in a call repeat from run to run.
        Rand_GlobalSeed(3);
        for (int32_t id = 1; id <= 5; ++id) {
            controls[id - 1] = CONTROL_RECORD{};
            // Must follow the zeroing above, since index 0 would make this a person's player, who
            // cannot refuse a call.
            controls[id - 1].controllerIndex = -1;
            Attacker(id)->control = &controls[id - 1];
            stacks[id - 1] = BHV_STACK{};
            stacks[id - 1].output = &outputs[id - 1];
            Attacker(id)->behaviours = &stacks[id - 1];
            // The stack has to be attached to the actor and have its output set before this push,
            // which goes through the actor.
            Bhv_Push(Attacker(id), &kOwnBehaviour);
            Place(Attacker(id), 0.0f, 0.0f);
        }
        Ball_SetGameBall(&ball);
        ball.holder = Attacker(1);
        Game_GetState()->offence = Side(0);
        *Side(0)->control = TEAM_CONTROL_RECORD{};
        GameSettings_GetRecord()->playersPerSide = 5;
    }
    void TearDown() override
    {
        for (int32_t id = 1; id <= 5; ++id) {
            Attacker(id)->control = nullptr;
            Attacker(id)->behaviours = nullptr;
        }
        Ball_SetGameBall(nullptr);
        Play_Reset();
        StatsGame::TearDown();
    }

    COURT_ACTOR* Attacker(int32_t id) { return TeamAI_FindPlayerById(Side(0), id); }
    void Place(COURT_ACTOR* a, float x, float z) { a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    // The speed class of the move-to-spot on top of the actor's stack, 0 for none.
    int32_t LastMoveClass(COURT_ACTOR* a)
    {
        // Looks at the top of the stack alone, so a move lying under another behaviour also reads
        // as 0.
        if (!Bhv_IsCurrent(a->behaviours, &Bhv_MoveToSpotState)) return 0;
        return Bhv_GetTop(a->behaviours)->data[SPOT_WORD_CLASS];
    }
    void ClearStacks()
    {
        // Setting the depth to 0 is enough to make a stack count as empty; the old entries stay in
        // memory.
        for (BHV_STACK& st : stacks) st.depth = 0;
    }
    // Attackers sent to a spot.
    uint32_t MovesStarted()
    {
        uint32_t n = 0;
        // Searches the whole stack and counts players, not moves: someone sent twice still adds
        // one.
        for (int32_t id = 1; id <= 5; ++id) n += Bhv_Find(Attacker(id)->behaviours, &Bhv_MoveToSpotState) != nullptr ? 1u : 0u;
        return n;
    }
};

TEST_F(PlayCalls, ACallWithOnePlayerASideDoesNothing)
{
    GameSettings_GetRecord()->playersPerSide = 1;
    for (int32_t kind = 0; kind < PLAY_KIND_COUNT; ++kind) {
        EXPECT_EQ(Play_CallIfTeam(kind, nullptr), 0) << "kind " << kind;
        // A valid partner is passed here, so the refusal comes from the team size and not from a
        // missing player.
        EXPECT_EQ(Play_CallWithPartner(kind, Attacker(2), nullptr), 0);
        EXPECT_EQ(Play_Call(kind, nullptr, nullptr), 0);
    }
    EXPECT_EQ(MovesStarted(), 0u);
    EXPECT_EQ(Side(0)->control->mode, 0);
}

TEST_F(PlayCalls, ACallNeedsAPlayerWithTheBall)
{
    ball.holder = nullptr;
    EXPECT_EQ(Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr), 0);
    ball.holder = Actor_GetPoolBench(0);  // not a player on the court
    EXPECT_EQ(Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr), 0);
    Ball_SetGameBall(nullptr);
    EXPECT_EQ(Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr), 0);
}

TEST_F(PlayCalls, AnAttackerNearHisSpotStaysAndFartherOnesHurryMore)
{
    const VECTOR4 spot = {0.0f, 0.0f, 500.0f, 1.0f};
    const struct {
        float distance;
        int32_t speedClass;
    } cases[] = {{40.0f, 0}, {45.0f, 0}, {46.0f, 4}, {80.0f, 4}, {100.0f, 2}, {213.0f, 2}, {300.0f, 1}};
    for (const auto& c : cases) {
        StandIn_ClearLog();
        // The spot is at z 500, so a distance of 46 puts the player at z 454 on the same x.
        Place(Attacker(3), 0.0f, 500.0f - c.distance);
        Play_SendToSpot(Attacker(3), &spot);
        EXPECT_EQ(LastMoveClass(Attacker(3)), c.speedClass) << c.distance << " cm away";
    }
    // At 100 cm the table above gives class 2, so the class 1 expected below has to come from the
    // strategy row.
    Place(Attacker(3), 0.0f, 400.0f);
    StandIn_ClearLog();
    // A late-game row with code 2 for the offence.
    TEAM_AI_RECORD* offence = Attacker(3)->team;
    TEAM_PLAY_STATE block{};
    TeamPlay_InitRecord(&block);
    const int32_t hurry = 2;
    // Both the row and the block are locals of this test, which is why the team's own pointer is
    // put back before they go out of scope.
    block.offenceRow = &hurry;
    TEAM_PLAY_STATE* saved = offence->teamPlay;
    offence->teamPlay = &block;
    Play_SendToSpot(Attacker(3), &spot);
    EXPECT_EQ(LastMoveClass(Attacker(3)), 1) << "the late-game strategy sends everyone at class 1";
    offence->teamPlay = saved;
    StandIn_ClearLog();
    ClearStacks();
    // The player is still 100 cm from the spot, so it is the empty stack that keeps him from being
    // moved, not the distance.
    Play_SendToSpot(Attacker(3), &spot);
    EXPECT_EQ(MovesStarted(), 0u) << "an idle player (an empty behaviour stack) is not moved";
    Inbound_SetSlotPlayer(Attacker(3), 0);
    SetPhase(PHASE_DEAD_BALL);
    Play_SendToSpot(Attacker(3), &spot);
    EXPECT_EQ(MovesStarted(), 0u) << "nor the inbounder of a dead ball";
}

// One row of the flip test. Both arrays are indexed by player id minus 1, mirror is handed to the
// formation call as its mirroring request, and flips is the expected outcome.
struct FLIP_CASE {
    float standX[5];
    float spotX[5];
    int32_t mirror;
    bool flips;
};

TEST_F(PlayCalls, TheFormationFlipsToTheSideWhereMostAttackersStand)
{
    TEAM_PLAY_STATE words{};  // the side's team-play words the reset starts over
    TEAM_PLAY_STATE* kept = Side(0)->teamPlay;
    // The side's record is swapped for a local one so the reset can be observed, and must be
    // restored at the end because the local dies with the test.
    Side(0)->teamPlay = &words;
    // In the first row, ids 1 to 3 stand at -400 with spots at 300 and count as opposite; id 4
    // shares a side with his spot and id 5 is in the middle. That makes three of five. Moving id 3
    // to 400, or id 1 to -100, which is within 121.92 of the middle, leaves two, and the formation
    // stays as it was.
    const FLIP_CASE cases[] = {
        // three of five stand beyond 121.92 cm on the other side of their spots
        {{-400, -400, -400, -400, 0}, {300, 300, 300, -300, 0}, 1, true},
        {{-400, -400, 400, -400, 0}, {300, 300, 300, -300, 0}, 1, false},   // two: stays
        {{-100, -400, -400, -400, 0}, {300, 300, 300, -300, 0}, 1, false},  // one of them near the middle
        {{-400, -400, -400, -400, 0}, {300, 300, 300, -300, 0}, 0, false},  // no mirroring asked
    };
    for (const FLIP_CASE& c : cases) {
        FLOOR_SPOT_SET set;
        FloorSpot_Reset(&set);
        for (int32_t id = 1; id <= 5; ++id) {
            Place(Attacker(id), c.standX[id - 1], 600.0f);
            // Every spot gets its own z, from 701 to 705, so the check below also proves that the
            // slots keep the order of the ids and that z is not mirrored.
            set.points[id - 1] = VECTOR4{c.spotX[id - 1], 0.0f, 700.0f + id, 1.0f};
        }
        PLAY_STATE* play = Play_GetState();
        play->placed = 0;
        // The play state keeps its own copies of these two spots, so a flip has to change them as
        // well as the formation entries.
        play->primarySpot = set.points[0];
        play->partnerSpot = set.points[1];
        PLAY_FORMATION formation = {};
        // Any nonzero value will do: it lets the later check for 0 prove that the call wrote the
        // field.
        formation.reset = 7;
        StandIn_ClearLog();
        Play_ApplyFormation(&formation, &set, Attacker(1), c.mirror, 1);
        const float sign = c.flips ? -1.0f : 1.0f;
        for (int32_t slot = 0; slot < 5; ++slot) {
            // Slot 4 has its spot at x 0; a flip turns that into -0.0, which still compares equal.
            EXPECT_EQ(formation.entries[slot].spot.x, sign * c.spotX[slot]) << "slot " << slot;
            EXPECT_EQ(formation.entries[slot].spot.z, 700.0f + slot + 1);
        }
        EXPECT_EQ(play->primarySpot.x, sign * 300.0f) << "the primary's spot flips with the formation";
        EXPECT_EQ(play->partnerSpot.x, sign * 300.0f);
        EXPECT_EQ(play->placed, 1);
        EXPECT_EQ(formation.reset, 0);
        EXPECT_EQ(formation.factors[0], 1.0f);
        EXPECT_EQ(formation.factors[1], 1.0f);
        EXPECT_EQ(words.ballHandler, Attacker(1)) << "the side's play words start over for the primary";
        EXPECT_EQ(MovesStarted(), 0u) << "a formation record moves no one itself";
        // Cleared so that the next row cannot pass on a handler left over from this one.
        words.ballHandler = nullptr;
    }
    Side(0)->teamPlay = kept;
}

TEST_F(PlayCalls, WithoutAFormationRecordEveryAttackerIsSentToHisSpot)
{
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    // The attackers stand at the origin and the nearest spot is more than 800 cm away, so nobody
    // is close enough to stay put.
    for (int32_t id = 1; id <= 5; ++id) set.points[id - 1] = VECTOR4{100.0f * id, 0.0f, 800.0f, 1.0f};
    TEAM_PLAY_STATE words{};
    TEAM_PLAY_STATE* kept = Side(0)->teamPlay;
    Side(0)->teamPlay = &words;
    Play_ApplyFormation(nullptr, &set, Attacker(1), 1, 1);
    // Restored before the checks, since an early exit from them must not leave the side pointing
    // at a local.
    Side(0)->teamPlay = kept;
    EXPECT_EQ(MovesStarted(), 5u);
    EXPECT_EQ(words.ballHandler, nullptr) << "no formation, no play words reset";
    EXPECT_EQ(Play_GetState()->placed, 0);
}

TEST_F(PlayCalls, AScreenCallStartsTheScreenAndHoldsTheControlRecordInPlayMode)
{
    TimerRoot_Get()->time = 30.0f;
    Defense_SetMatchup(Side(1)->onCourt, Attacker(1));  // the handler's man
    ASSERT_EQ(Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr), 1);
    const PLAY_STATE* play = Play_GetState();
    EXPECT_EQ(play->partner, Attacker(2)) << "the screen's partner defaults to player id 2";
    EXPECT_EQ(play->primary, Attacker(1));
    EXPECT_EQ(play->placed, 0) << "a call clears the placed flag";
    // The call was made at time 30, so a play lasts 5 seconds from its call.
    EXPECT_FLOAT_EQ(play->expiry, 35.0f);
    EXPECT_EQ(Side(0)->control->mode, 5);
    EXPECT_EQ(Side(0)->control->words[1], PLAY_KIND_SCREEN);
    EXPECT_NE(Bhv_Find(Attacker(2)->behaviours, &Bhv_HandlerScreenState), nullptr) << "the partner screens for the handler";

    // The play mode holds while the play runs and the ball is live.
    Side(0)->control->mode = 0;
    // The mode was zeroed just before, so the 6 has to come from this update; the call itself had
    // set 5.
    Play_Update(1);
    EXPECT_EQ(Side(0)->control->mode, 6);
    EXPECT_EQ(Side(0)->control->words[3], 1);
    // Zeroed again so that a mode still at 0 after the update shows that nothing was written.
    Side(0)->control->mode = 0;
    ball.state = 4;
    Play_Update(1);
    EXPECT_EQ(Side(0)->control->mode, 0) << "nothing while the ball is in state 4";
    ball.state = 0;
    // Half a second past the expiry of 35. The ball is back in state 0, so time is the reason the
    // mode stays at 0.
    TimerRoot_Get()->time = 35.5f;
    Play_Update(1);
    EXPECT_EQ(Side(0)->control->mode, 0) << "nothing after the play expired";
    // Put back by hand because the mode is at 0 after the last two updates, and a drop to 0 would
    // otherwise not show.
    Side(0)->control->mode = 6;
    EXPECT_EQ(TeamPlay_GetPlayKind(Side(0)), PLAY_KIND_SCREEN) << "the running play's kind";
    Play_Update(0);
    EXPECT_EQ(Side(0)->control->mode, 0) << "an inactive play is dropped";
    EXPECT_EQ(TeamPlay_GetPlayKind(Side(0)), 0) << "and its kind forgotten";
}

TEST_F(PlayCalls, ReportedKindsReachTheDirectorByTheirCode)
{
    const int32_t kinds[] = {PLAY_KIND_POST, PLAY_KIND_ISOLATION, PLAY_KIND_CUT, PLAY_KIND_PARTNER};
    std::vector<uint32_t> codes;
    // The codes are gathered before the recorder is built because its constructor takes the list
    // of codes to listen for.
    for (int32_t kind : kinds) codes.push_back(static_cast<uint32_t>(Play_GetDirectorCode(kind)));
    Director_Init();
    DIRECTOR_EVENT_RECORDER director(codes);
    ASSERT_TRUE(director.Registered());
    for (int32_t kind : kinds) {
        // Each kind starts from a reset play state, so the call before it has no say in the
        // result.
        Play_Reset();
        const uint32_t code = static_cast<uint32_t>(Play_GetDirectorCode(kind));
        EXPECT_NE(code, 0u);
        ASSERT_EQ(Play_Call(kind, nullptr, Attacker(3)), 1) << "kind " << kind;
        EXPECT_EQ(director.Handled(code).size(), 1u) << "kind " << kind;
    }
    ASSERT_EQ(Play_Call(PLAY_KIND_HANDLER_SPREAD, nullptr, nullptr), 1);
    EXPECT_EQ(Side(0)->control->mode, 6) << "the handler's spread only sets the running mode";
    Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr);
    // The counts of 1 are left from the loop above; had the spread or the screen reported one of
    // these codes, its count would now be 2.
    for (uint32_t code : codes) EXPECT_EQ(director.Handled(code).size(), 1u) << "the spread and the screen are not reported";
    Director_Init();
}

TEST_F(PlayCalls, AComputerPlayerWhoRefusesStopsTheCall)
{
    // He chases a free ball: that errand is his until it ends.
    Bhv_Push(Attacker(2), &Bhv_GoForBall);
    Defense_SetMatchup(Side(1)->onCourt, Attacker(1));
    // The refusal stops the whole call: the partner gets no screen behaviour and the control mode
    // stays at 0.
    EXPECT_EQ(Play_Call(PLAY_KIND_SCREEN, nullptr, nullptr), 0);
    EXPECT_EQ(Bhv_Find(Attacker(2)->behaviours, &Bhv_HandlerScreenState), nullptr);
    EXPECT_EQ(Side(0)->control->mode, 0);
    EXPECT_EQ(Play_ReleasePlayer(Attacker(2)), 0);
    // Entry 1 belongs to id 2. His errand is still on the stack, so the changed controller index
    // alone turns the answer from 0 to 1.
    controls[1].controllerIndex = 0;  // a person's player does not refuse
    EXPECT_EQ(Play_ReleasePlayer(Attacker(2)), 1);
}

TEST_F(PlayCalls, TheInbounderOfADeadBallIsNotReleased)
{
    Inbound_SetSlotPlayer(Attacker(4), 0);
    SetPhase(PHASE_LIVE);
    // Being the inbounder is not enough; the phase must be a dead ball too. The checks below
    // change the phase first and then the player, so each condition is tested on its own.
    EXPECT_EQ(Game_IsInbounderInDeadBall(Attacker(4)), 0);
    SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Game_IsInbounderInDeadBall(Attacker(4)), 1);
    EXPECT_EQ(Game_IsInbounderInDeadBall(Attacker(3)), 0);
    EXPECT_EQ(Play_ReleasePlayer(Attacker(4)), 0);
    EXPECT_EQ(Play_ReleasePlayer(Attacker(3)), 1);
    EXPECT_EQ(Play_ReleasePlayer(nullptr), 0);
}

TEST_F(PlayCalls, ChoosersPickTheirPartners)
{
    // The default chooser takes the attacker with the highest raw rating 40 beside the holder.
    Actor_GetRosterPlayer(Attacker(3))->ratings[40] = 90;
    Actor_GetRosterPlayer(Attacker(5))->ratings[40] = 90;  // a later player wins a tie
    ASSERT_EQ(Play_ChooseDefault(nullptr, nullptr), 1);
    EXPECT_EQ(Play_GetState()->primary, Attacker(1));
    EXPECT_EQ(Play_GetState()->partner, Attacker(5));
    // A given partner of id 1 makes id 2 the primary.
    ASSERT_EQ(Play_ChooseKind5(Attacker(1), nullptr), 1);
    // The holder is id 1 as well, so the primary cannot simply be the holder here, or one player
    // would fill both roles.
    EXPECT_EQ(Play_GetState()->primary, Attacker(2));
    // The post play pairs the holder with id 4 when he is id 5.
    ball.holder = Attacker(5);
    ASSERT_EQ(Play_ChooseKind1(nullptr, nullptr, 1), 1);
    EXPECT_EQ(Play_GetState()->partner, Attacker(4));
    ball.holder = Attacker(4);
    // The same pairing the other way round: with id 4 holding the ball, id 5 becomes the partner.
    ASSERT_EQ(Play_ChooseKind1(nullptr, nullptr, 1), 1);
    EXPECT_EQ(Play_GetState()->partner, Attacker(5));
    // The isolation plays the holder alone.
    ASSERT_EQ(Play_ChooseKind2(nullptr, nullptr), 1);
    // The ball is still with id 4 from the step before.
    EXPECT_EQ(Play_GetState()->primary, Attacker(4));
    ball.holder = nullptr;
    // With no holder there is nobody to build the play around, so these choosers return 0 instead
    // of picking someone.
    EXPECT_EQ(Play_ChooseKind2(nullptr, nullptr), 0);
    EXPECT_EQ(Play_ChooseKind1(nullptr, nullptr, 1), 0);
    EXPECT_EQ(Play_ChooseKind4(nullptr, nullptr, 1), 0);
}

TEST_F(PlayCalls, PartnerPlayPrefersAPlayerNearTheBasketAwayFromTheHandler)
{
    for (int32_t id = 1; id <= 5; ++id) {
        // Equal ratings for everyone leave position as the difference that decides. The loop
        // variable is a reference, so the roster entries themselves are changed.
        for (uint8_t& r : Actor_GetRosterPlayer(Attacker(id))->ratings) r = 70;
    }
    ASSERT_GT(RosterPlayer_GetOffenseRating(Actor_GetRosterPlayer(Attacker(3))), 0.0f);
    Place(Attacker(1), 0.0f, 0.0f);
    Place(Attacker(2), 0.0f, 100.0f);    // beside the handler, far from the basket
    // About 1140 cm from the handler, against 100 for id 2. Ids 4 and 5 remain at the origin,
    // right beside him, where set-up put them.
    Place(Attacker(3), 300.0f, 1100.0f);  // near the basket, far from the handler
    // Ten seeds show that the preference holds across different random sequences and is not the
    // luck of one.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Rand_GlobalSeed(seed);
        ASSERT_EQ(Play_ChooseKind4(nullptr, nullptr, 1), 1);
        EXPECT_EQ(Play_GetState()->partner, Attacker(3)) << "seed " << seed;
    }
}

TEST_F(PlayCalls, PlayKindsHaveFourTextsAndKindFiveNone)
{
    std::set<uint32_t> ids;
    for (int32_t kind = 0; kind < PLAY_NAMED_KINDS; ++kind) {
        TEXT_HANDLE h[4] = {};
        Play_GetName(&h[0], kind);
        Play_GetShortName(&h[1], kind);
        Play_GetNameWord3(&h[2], kind);
        Play_GetNameWord4(&h[3], kind);
        for (TEXT_HANDLE t : h) {
            EXPECT_EQ(t & 1u, 1u) << "a static text id";
            // The set drops duplicates, so reaching 20 entries proves that no two of the texts
            // share an id: five kinds with four texts each.
            ids.insert(t);
        }
    }
    EXPECT_EQ(ids.size(), 20u);
    // One value just past the named kinds, one below zero and one far out of range; all three must
    // give an empty handle and a director code of 0.
    for (int32_t kind : {5, -1, 99}) {
        TEXT_HANDLE h = 0;
        EXPECT_EQ(*Play_GetName(&h, kind), 0u) << kind;
        EXPECT_EQ(Play_GetDirectorCode(kind), 0);
    }
}

}  // namespace
