/*
 * Checks the moves in which a ball is stripped from a receiver at the catch, recovered when loose,
 * or fought for in a scripted contact. A shared fixture puts receiver, defender and passer in the
 * middle of a pass and hangs strip entries on a contact graph node; the tests then choose a strip,
 * start it, and drive its updates and ball contact by hand. The recovery and scripted tests build
 * on that fixture and first take the players out of the pass. The last fixture runs the same path
 * in a headless game, from the pair catch to the defender's steal request. Graph nodes, clips and
 * script banks are shared state, so each is hung before use and taken down again before its memory
 * goes.
 */
#include "basketball/code/ai/catchstrip.h"
#include "tests/basketball/ai/rumble_probe.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tools/anim/scriptasm.h"
#include "tests/basketball/ai/contact_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"
#include "tests/support/drill_probe.h"

namespace {

// The offensive player waits in a pair catch for his teammate's chest pass, due in 0.4 s; his
// defender stands beside him. The bump set's first node carries the strip entries under test,
// whose sets put the receiver's catch token at 0.6 s.
class CatchStrip : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        Rand_GlobalSeed(11);
        Game_GetState()->phase = PHASE_LIVE;
        stripSet.count = 2;
        // Entry 0 of the set is the receiver's clip and entry 1 the defender's, placed 60 away and
        // turned by 0x8000, half a circle in 16-bit angles. Only the receiver's clip carries token
        // 19, the catch token.
        stripSet.entries[0] = {Address(TokenClip({{19, 0.6f, {}}, {22, 0.0f, {}}})), 0.0f, 0.0f, 0};
        stripSet.entries[1] = {Address(TokenClip({{22, 0.0f, {}}})), 0.0f, 60.0f, 0x8000};
        for (STRIP_ENTRY& e : entries) {
            e = STRIP_ENTRY{};
            // sets[0] is the normal variant and sets[1] the mirrored one. Both point at the same
            // clips, so a test that needs a certain variant sets the other to null.
            e.sets[0] = e.sets[1] = stripSet.Set();
            // Equal weights at all three points of the rating curve make both entries count alike
            // at any rating difference, until a test changes them.
            e.weights[0] = e.weights[1] = e.weights[2] = 1.0f;
            e.passTypes = 4u | STRIP_PASS_SIDE_A;  // chest passes
        }
        CONTACT_NODE& node = ContactGraph_GetSet(CONTACT_SET_BUMP)->nodes[0];
        // The node belongs to the shared contact graph, so its own entries are kept here and put
        // back in TearDown.
        savedEntries = node.stripEntries;
        savedCount = node.stripCount;
        node.stripEntries = entries;
        node.stripCount = 2;
        // Must follow the hanging of the entries: they were zeroed above and nothing here writes
        // their contactTime, yet the first test reads 0.6 from it.
        ContactGraph_Init();
        for (int32_t i = 0; i < 3; ++i) {
            roster[i].gameRecord = &game[i];
            game[i].rosterPlayer = &roster[i];
            // These four ratings are the ones Averages sets, 13 and 7 for the receiver and 14 and
            // 12 for the defender. All at 70 give a rating difference of 0.
            for (int32_t s : {7, 12, 13, 14}) game[i].ratingCache[s] = 70;
        }
        // The owner field holds the roster record's address as an integer, and the roster record
        // leads on to the game record with the ratings. Both arrays are members, so they last as
        // long as the actors.
        offence.actor.owner = reinterpret_cast<intptr_t>(&roster[0]);
        defence.actor.owner = reinterpret_cast<intptr_t>(&roster[1]);
        passer.actor.owner = reinterpret_cast<intptr_t>(&roster[2]);
        passer.actor.index = 1;
        passer.actor.team = &offenceTeam;
        // Links the passer in behind the defender, so that a walk along nextActor can reach him.
        defence.actor.nextActor = &passer.actor;
        Place(passer, 300.0f, BASKET_Z - 700.0f, 0.0f);
        // The passer holds the ball in his pass move.
        PutBall(300.0f, BASKET_Z - 700.0f);
        // Possession is written in three places, the ball's state, its holder and the player's
        // heldProps. They have to agree, so the tests that free the ball or hand it over change
        // them together.
        ball.state = BALL_STATE_HELD;
        ball.holder = &passer.actor;
        passer.actor.heldProps = &ball;
        passer.moveState.current = &MOVE_PASS;
        Mvs_GetPassRecord(&passer.actor)->style = PASS_STYLE_CHEST;
        // Cleared so that a w of 1 later proves that the strip aimed the pass anew.
        Mvs_GetPassRecord(&passer.actor)->ballTarget = {0.0f, 0.0f, 0.0f, 0.0f};
        // The receiver's pair catch.
        offence.moveState.current = &MoveDesc_PairCatch;
        offence.moveState.lock = MOVE_LOCK_LOCKED;
        CATCH_PARAMS* p = Mvs_GetCatchParams(&offence.actor);
        *p = CATCH_PARAMS{};
        // The fixture's clock stands at 10.0, so the ball is due in 0.4 s. The start times
        // expected below follow from this.
        p->arrivalTime = 10.4f;
        p->planFlags = PLAN_PAIR_FAMILY2;  // the bump set
        p->pairTableIndex = 0;
        // Gives the defender a record in which a started strip counts as a steal attempt with its
        // time.
        defence.moveState.stealExposure = &exposure;
        defence.actor.ballMask = ~0u;
    }
    void TearDown() override
    {
        // The entries are members of this fixture, so the graph must let go of them before the
        // fixture is destroyed.
        CONTACT_NODE& node = ContactGraph_GetSet(CONTACT_SET_BUMP)->nodes[0];
        node.stripEntries = savedEntries;
        node.stripCount = savedCount;
        Game_GetState()->phase = PHASE_NONE;
        passer.actor.heldProps = nullptr;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    // Makes a one-second clip with the given tokens. The clip stays owned by the list in the
    // fixture, because the sets keep no more than its address; the list holds pointers, so its
    // growth moves no clip.
    const ANM_CLIP* TokenClip(std::vector<CLIP_WRITER_TOKEN> tokens)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
        c.tokens = std::move(tokens);
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Sets both ratings of each player to the same number, so that his average is exactly that
    // number.
    void Averages(int32_t receiver, int32_t defender)
    {
        game[0].ratingCache[13] = game[0].ratingCache[7] = receiver;
        game[1].ratingCache[14] = game[1].ratingCache[12] = defender;
    }
    // Ends the strip for both players by starting Stand, with the lock cleared first. Leaving the
    // strip moves is what runs their clean-up, such as removing the touch callback.
    void EndStrip()
    {
        for (TEST_ACTOR* t : {&offence, &defence}) {
            t->moveState.lock = 0;
            Mvs_StartMove(&t->actor, &MoveDesc_Stand);
        }
    }

    TEST_SET stripSet{};
    STRIP_ENTRY entries[2]{};
    STRIP_ENTRY* savedEntries = nullptr;
    int32_t savedCount = 0;
    TEST_ACTOR passer;
    // Index 0 is the receiver, 1 the defender and 2 the passer, here and in the game records.
    PLAYER_RECORD roster[3]{};
    PLAYER_GAME_RECORD game[3]{};
    STEAL_EXPOSURE exposure{};
};

TEST_F(CatchStrip, TheContactTimeComesFromTheReceiversCatchToken)
{
    EXPECT_FLOAT_EQ(entries[0].contactTime, 0.6f);
    STRIP_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 1);
    EXPECT_EQ(choice.passer, &passer.actor);
    // The set is entered part way in, so that its contact falls on the ball's arrival: contact at
    // 0.6 s less 0.4 s still to fly gives a start at 0.2 s.
    EXPECT_NEAR(choice.startTime, 0.6f - 0.4f, 1e-5f);
}

TEST_F(CatchStrip, NoStripWithoutAPassingTeammateOrBeforeAnyEntrysContact)
{
    // Each refusal below is undone before the next one is set, so that a 0 has a single cause.
    STRIP_CHOICE choice{};
    passer.moveState.current = &MoveDesc_Stand;
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0) << "the passer not in his pass move";
    passer.moveState.current = &MOVE_PASS;
    Mvs_GetCatchParams(&offence.actor)->arrivalTime = 10.7f;  // 0.7 s left, every contact at 0.6 s
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0);
    // With 0.5 s left the set can start at 0.6 - 0.5 = 0.1 s. With 0.7 s left it would have had to
    // start 0.1 s before its beginning, which is why that case was refused.
    Mvs_GetCatchParams(&offence.actor)->arrivalTime = 10.5f;
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 1) << "a contact before the catch qualifies";
    // Other refusals: a lob (no entry carries its bit), the receiver out of his catch, a caught ball.
    Mvs_GetPassRecord(&passer.actor)->style = PASS_STYLE_LOB;
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0);
    Mvs_GetPassRecord(&passer.actor)->style = PASS_STYLE_CHEST;
    Mvs_GetCatchParams(&offence.actor)->caught = 1;
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0);
    Mvs_GetCatchParams(&offence.actor)->caught = 0;
    Mvs_GetCatchParams(&offence.actor)->planFlags = 0;
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0) << "no contact set";
}

TEST_F(CatchStrip, TheRatingDifferenceWeighsEachEntryByItsCurve)
{
    // Entry 0 weighs only at -20, entry 1 only at +20; in between both weigh a share.
    entries[0].weights[0] = 1.0f;
    entries[0].weights[1] = entries[0].weights[2] = 0.0f;
    entries[1].weights[0] = entries[1].weights[1] = 0.0f;
    entries[1].weights[2] = 1.0f;
    struct CASE {
        int32_t receiver, defender;
        int32_t entry;  // -1: none
    };
    // The difference is the defender's average less the receiver's. 70 against 95 gives +25, past
    // the end of the curve, and counts like +20; 95 against 70 gives -25 and counts like -20. At 0
    // the middle weights of both entries are 0, so nothing can be drawn.
    const CASE cases[] = {{70, 95, 1}, {70, 90, 1}, {95, 70, 0}, {90, 70, 0}, {70, 70, -1}};
    for (const CASE& k : cases) {
        Averages(k.receiver, k.defender);
        // The entry is drawn at random by weight, so the choice is repeated to show that an entry
        // of weight 0 does not come up.
        for (int32_t n = 0; n < 20; ++n) {
            STRIP_CHOICE choice{};
            const int32_t found = Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice);
            ASSERT_EQ(found, k.entry >= 0 ? 1 : 0) << k.receiver << "/" << k.defender;
            if (found) {
                EXPECT_EQ(choice.entry, &entries[k.entry]) << k.receiver << "/" << k.defender;
            }
        }
    }
    // The defender's average must reach the entry's minimum rating.
    Averages(70, 95);
    // One above the defender's average of 95. Entry 0 weighs nothing at this difference, so with
    // entry 1 ruled out no entry is left.
    entries[1].minRating = 96;
    STRIP_CHOICE choice{};
    EXPECT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 0);
}

TEST_F(CatchStrip, TheMirroredVariantTakesTheOtherSidesFlags)
{
    // Bits 0 and 1 change places and the others stay: 0x45 has bit 0 set and becomes 0x46. In 0x83
    // both are set, so the exchange changes nothing.
    EXPECT_EQ(Mvs_MirrorStripFlags(0x45u), 0x46u);
    EXPECT_EQ(Mvs_MirrorStripFlags(0x83u), 0x83u);
    // Only the mirrored set: the choice is mirrored with the exchanged side bit.
    for (STRIP_ENTRY& e : entries) e.sets[0] = nullptr;
    STRIP_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 1);
    EXPECT_EQ(choice.mirrored, 1);
    EXPECT_EQ(choice.flags, 4u | STRIP_PASS_SIDE_B);
}

TEST_F(CatchStrip, AStartedStripPairsBothReaimsThePassAndArmsTheDefendersHands)
{
    for (STRIP_ENTRY& e : entries) e.sets[1] = nullptr;  // the normal variant: hands of side A
    ASSERT_EQ(Mvs_TryCatchStrip(&offence.actor, &defence.actor), 1);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_StrippedReceiver);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_StrippingDefender);
    EXPECT_TRUE(Locked(offence) && Locked(defence));
    EXPECT_EQ(Mvs_IsStrippedReceiver(&offence.actor), 1);
    EXPECT_EQ(Mvs_IsStrippedReceiver(&defence.actor), 0);
    // contacts[0] is the receiver's and contacts[1] the defender's. During the strip bit 0x8 is
    // off for the receiver and on for the defender, whose hands are to meet the ball.
    EXPECT_EQ(contacts[0].flags & 0x8u, 0u);
    EXPECT_NE(contacts[1].flags & 0x8u, 0u);
    EXPECT_NE(contacts[1].flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_EQ(contacts[1].touchCallback, &Mvs_StripBallContact);
    // 0x6000 is bits 13 and 14, the joints of the one hand side that the normal variant uses.
    EXPECT_EQ(contacts[1].jointMask, 0x6000u);
    EXPECT_EQ(Mvs_GetPassRecord(&passer.actor)->ballTarget.w, 1.0f) << "the pass goes to the strip's ball point";
    EXPECT_EQ(exposure.attempts, 1);
    EXPECT_FLOAT_EQ(exposure.attemptTime, 10.0f);
    // The end undoes the contact set-up, and the strip took the catch from the pass's receiver.
    BALL_RECORD* game = Ball_GetGameBall();
    ASSERT_NE(game, nullptr);
    // Set after the strip has started, so that the null found below can only come from the end of
    // the strip.
    game->passReceiver = &offence.actor;
    EndStrip();
    EXPECT_EQ(contacts[1].touchCallback, nullptr);
    EXPECT_EQ(contacts[1].flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_NE(contacts[1].flags & 0x8u, 0u);
    EXPECT_EQ(game->passReceiver, nullptr);
}

TEST_F(CatchStrip, TeammatesNeverStripAndTheDirectMaskSkipsTheCallback)
{
    for (STRIP_ENTRY& e : entries) e.sets[1] = nullptr;
    STRIP_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseCatchStrip(&offence.actor, &defence.actor, &choice), 1);
    // The choice was made while the two were opponents. The start must look at the teams again,
    // and on a refusal it leaves the receiver in his pair catch.
    defence.actor.team = &offenceTeam;
    EXPECT_EQ(Mvs_StartCatchStrip(&offence.actor, &defence.actor, &choice), 0);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_PairCatch);
    defence.actor.team = &defenceTeam;
    // The choice is older than this change and its own flags lack the mask, so the start has to
    // read it through the entry the choice points to.
    for (STRIP_ENTRY& e : entries) e.passTypes |= STRIP_DIRECT_MASK;
    ASSERT_EQ(Mvs_StartCatchStrip(&offence.actor, &defence.actor, &choice), 1);
    EXPECT_EQ(contacts[1].touchCallback, nullptr);
    EXPECT_EQ(contacts[1].jointMask, 0x6000u);
    EndStrip();
}

TEST_F(CatchStrip, TheStripContactTakesAFreeBallOnlyInLivePlay)
{
    ASSERT_EQ(Mvs_TryCatchStrip(&offence.actor, &defence.actor), 1);
    // The receiver caught it first.
    ball.holder = &offence.actor;
    passer.actor.heldProps = nullptr;
    offence.actor.heldProps = &ball;
    // The contact answers 2 when it leaves the ball alone, as for a ball already held or play that
    // is not live, and 1 when the defender takes it.
    EXPECT_EQ(Mvs_StripBallContact(&defence.actor, &ball), 2);
    offence.actor.heldProps = nullptr;
    ball.holder = nullptr;
    ball.state = BALL_STATE_PASSED;
    // The ball is now free and in flight, so the phase alone is left to cause the refusal.
    Game_GetState()->phase = PHASE_NONE;
    EXPECT_EQ(Mvs_StripBallContact(&defence.actor, &ball), 2);
    Game_GetState()->phase = PHASE_LIVE;
    {
        // The steal: both players feel it.
        RUMBLE_PROBE victimFelt(&offence.actor, 12), stealerFelt(&defence.actor, 13);
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        EXPECT_EQ(Mvs_StripBallContact(&defence.actor, &ball), 1);
        EXPECT_EQ(ball.holder, &defence.actor);
        ASSERT_EQ(CuesPlaying(u"Player:Steal-Ball"), 1);
        EXPECT_FALSE(victimFelt.Idle());
        EXPECT_FALSE(stealerFelt.Idle());
    }
    // A steal removes the callback at once, before the strip move has ended, so a further touch
    // cannot run it again.
    EXPECT_EQ(contacts[1].touchCallback, nullptr);
    ball.holder = nullptr;
    defence.actor.heldProps = nullptr;
    EndStrip();
}

TEST_F(CatchStrip, APassOrShotRequestLeavesTheStrip)
{
    ASSERT_EQ(Mvs_TryCatchStrip(&offence.actor, &defence.actor), 1);
    // Without a request the strip goes on. Later, request 3 ends the defender's move and frees his
    // lock within the one update.
    Mvs_StripUpdate(&defence.actor);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_StrippingDefender);
    defence.control.requestedMove = 19;  // the shot button released: not a request to leave
    Mvs_StripUpdate(&defence.actor);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_StrippingDefender);
    defence.control.requestedMove = 3;
    Mvs_StripUpdate(&defence.actor);
    EXPECT_NE(defence.moveState.current, &MoveDesc_StrippingDefender);
    EXPECT_FALSE(Locked(defence));
    EndStrip();
}

TEST_F(CatchStrip, HandsTouchALooseBallWithinReach)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    struct CASE {
        const char* what;
        // Distance along x from the point between the two hand joints. The reach ends somewhere
        // between 40 and 50, and the held ball at 10 shows that closeness alone is not enough.
        float distance;
        int32_t state;
        bool touched;
    };
    const CASE cases[] = {
        {"close", 40.0f, BALL_STATE_LOOSE, true},
        {"too far", 50.0f, BALL_STATE_LOOSE, false},
        {"held", 10.0f, BALL_STATE_HELD, false},
    };
    passer.actor.heldProps = nullptr;
    ball.holder = nullptr;
    VECTOR4 hands{};
    Anm_JointPairWorldPoint(&defence.actor, 14, 20, &hands);
    // Hides the fixture's record of the same name, to be reset for each case. The move state
    // points at this local, so the pointer is cleared at the end, before the local goes out of
    // scope.
    STEAL_EXPOSURE exposure{};
    defence.moveState.stealExposure = &exposure;
    for (const CASE& k : cases) {
        // The log adds up over calls, so it is emptied to let each case count its own touches.
        StandIn_ClearLog();
        exposure = STEAL_EXPOSURE{};
        ball.state = k.state;
        ballBody.position = {hands.x + k.distance, hands.y, hands.z, 1.0f};
        bool felt = false;
        {
            RUMBLE_PROBE probe(&defence.actor);
            Mvs_HandsTouchLooseBall(&defence.actor);
            // Read while the probe still exists; it is gone at the end of this block.
            felt = probe.Holds(10);
        }
        EXPECT_EQ(StandIn_CountOf("Drill_OnBallTouched"), k.touched ? 1u : 0u) << k.what;
        EXPECT_EQ(felt, k.touched) << k.what;
        EXPECT_EQ(exposure.type, k.touched ? 5 : 0) << k.what << ": a touch leaves the toucher exposed";
    }
    defence.moveState.stealExposure = nullptr;
}

// A loose ball and a standing receiver whose dribble is used up, with a different clip in each
// recovery slot, so that comparing pointers tells which slot was chosen.
class Recovery : public CatchStrip {
protected:
    void SetUp() override
    {
        CatchStrip::SetUp();
        for (int32_t i = 0; i < RECOVERY_CLIPS; ++i) {
            recovery[i] = TokenClip({});
            Mvs_SetRecoveryClip(i, recovery[i]);
        }
        // Takes the ball from the passer on both sides, so that it is truly loose before a
        // recovery is asked for.
        passer.actor.heldProps = nullptr;
        ball.holder = nullptr;
        ball.state = BALL_STATE_LOOSE;
        offence.moveState.current = &MoveDesc_Stand;
        offence.moveState.lock = 0;
        offence.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED;
    }
    void TearDown() override
    {
        // The slots outlive the fixture, so they are emptied before the clips behind them are
        // freed.
        for (int32_t i = 0; i < RECOVERY_CLIPS; ++i) Mvs_SetRecoveryClip(i, nullptr);
        CatchStrip::TearDown();
    }
    // The ball 3 m from the player in the given direction, on the floor and still.
    void BallAt(float degrees, float height = 0.0f)
    {
        const VECTOR4 o = offence.motion.current.position;
        // 0 degrees points along +z and 90 along +x: BallAt(90) puts the ball at x + 300 with z
        // unchanged. The height is the ball's own y and is not added to the player's.
        ballBody.position = {o.x + 300.0f * std::sin(Rad(degrees)), height, o.z + 300.0f * std::cos(Rad(degrees)), 1.0f};
        ballBody.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const ANM_CLIP* recovery[RECOVERY_CLIPS]{};
};

TEST_F(Recovery, TheClipFollowsTheBallsSideAndTheBodysState)
{
    // Facing up the court (0 degrees): a ball to his left (-90) lies on the positive side.
    BallAt(-90.0f);
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[6]);
    BallAt(90.0f);
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[7]);
    // The steps build on each other, and each keeps what the earlier ones set. Being airborne
    // outranks the dribble: the same ball on the right now gives clip 3, not 7.
    offence.instance.flags |= 0x100u;  // airborne
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[3]);
    offence.instance.flags &= ~0x100u;
    offence.moveState.moveFlags = 0;  // the dribble left, the ball above him
    BallAt(-90.0f, 400.0f);
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[4]);
    // The dribble is still unused and the ball still on the left. Only its height changed, from
    // above him to below, and that brings back clip 6.
    BallAt(-90.0f, -50.0f);
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[6]);
    offence.moveState.current = &MoveDesc_JumpshotFake;
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[1]);
    // Move and ball stay as they were, so the step from clip 1 to clip 0 comes from this roster
    // flag alone.
    roster[0].flags |= 1u;
    EXPECT_EQ(Mvs_ChooseRecoveryClip(&offence.actor), recovery[0]);
    offence.moveState.current = &MoveDesc_Stand;
}

TEST_F(Recovery, TheRecoveryLocksAndMarksThePlayer)
{
    BallAt(90.0f);
    Mvs_StartRecovery(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Recovery);
    EXPECT_TRUE(Locked(offence));
    EXPECT_NE(offence.moveState.moveFlags & MOVE_FLAG_STARTED_800, 0u);
    EXPECT_EQ(contacts[0].flags & 0x8u, 0u);
    // The end of the animation already gives back contact bit 0x8, which the start took away. The
    // started mark is checked after the next move has begun.
    Mvs_RecoveryAnimOver(&offence.actor);
    EXPECT_NE(contacts[0].flags & 0x8u, 0u);
    offence.moveState.lock = 0;
    Mvs_StartMove(&offence.actor, &MoveDesc_Stand);
    EXPECT_EQ(offence.moveState.moveFlags & MOVE_FLAG_STARTED_800, 0u);
    // A locked player keeps his move unless it is one the recovery may cut short.
    offence.moveState.current = &MoveDesc_Stand;
    offence.moveState.lock = MOVE_LOCK_LOCKED;
    Mvs_StartRecovery(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Stand);
    // The lock is still set from the step before, so the recovery that starts now does so in spite
    // of it.
    offence.moveState.current = &MoveDesc_JumpshotFake;
    Mvs_StartRecovery(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_Recovery);
    offence.moveState.lock = 0;
    Mvs_StartMove(&offence.actor, &MoveDesc_Stand);
}

// Scripts for the scripted-contact rows that play channel 0's direct clip to its end (or end at
// once); the two players stand face to face 80 cm apart.
class ScriptedContact : public CatchStrip {
protected:
    void SetUp() override
    {
        CatchStrip::SetUp();
        // The base fixture left him locked in a pair catch, and the scripted contact is to start
        // from standing.
        offence.moveState.current = &MoveDesc_Stand;
        offence.moveState.lock = 0;
        // Teams, their opponents and their players on court are linked both ways, so that an
        // opponent can be found from either side.
        offenceTeam.opponent = &defenceTeam;
        defenceTeam.opponent = &offenceTeam;
        defenceTeam.onCourt = &defence.actor;
        offenceTeam.onCourt = &offence.actor;
        Place(offence, 0.0f, 0.0f, 0.0f);
        Place(defence, 0.0f, 80.0f, 180.0f);
        defence.player.slot = 5;  // pair records and channels of his own
        Anm_InitChannels();
    }
    void TearDown() override
    {
        // The scripted moves end while their bank is still in use. After that the channels let go
        // of it, the bank is dropped and the pairs are reset.
        EndStrip();
        Anm_InitChannels();  // no channel runs a script of the bank that goes now
        Anm_UseScriptBank(nullptr, 0);
        Mvs_InitPostPairs();
        CatchStrip::TearDown();
    }
    // Narrows a script name to one byte a character, which is enough for plain ASCII names. A null
    // name gives an empty string, which the caller refuses.
    static std::string Ascii(const char16_t* text)
    {
        std::string s;
        for (; text != nullptr && *text != 0; ++text) s.push_back(static_cast<char>(*text));
        return s;
    }
    // Puts the three row names above a single script body, so that leader and partner rows run the
    // same steps. The direct clip is set on channel 0 of both players because the body plays that
    // one.
    void UseScripts(bool endAtOnce)
    {
        std::string text;
        for (int32_t row : {SCRIPTED_CONTACT_ROW_A, SCRIPTED_CONTACT_ROW_B, SCRIPTED_PARTNER_ROW}) {
            const std::string name = Ascii(Anm_GetScriptNameText(row));
            ASSERT_FALSE(name.empty()) << "row " << row << " has a name";
            text += "script " + name + "\n";
        }
        text += endAtOnce ? " END\n" : " SET_CLIP -2\n PLAY_TO +end +realtime\n END\n";
        ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
        const ANM_CLIP* clip = TokenClip({});
        for (TEST_ACTOR* t : {&offence, &defence}) Anm_GetPlayerChannel(&t->actor, 0)->directClip = const_cast<ANM_CLIP*>(clip);
    }
    // A member because the animation code is handed a pointer to these bytes, which must stay
    // until TearDown has dropped the bank.
    SCRIPT_ASM_RESULT bank;
};

TEST_F(ScriptedContact, ItRunsOnlyForItsModesAndTakesANearbyOpponent)
{
    UseScripts(false);
    offence.control.requestedMove = 40;
    Mvs_StartMove(&offence.actor, &MoveDesc_ScriptedContact);
    EXPECT_TRUE(Standing(offence)) << "not mode 81 or 82";
    offence.control.requestedMove = 81;
    Mvs_StartMove(&offence.actor, &MoveDesc_ScriptedContact);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_ScriptedContact);
    EXPECT_TRUE(Locked(offence));
    // Starting the leader's move is enough: it finds the opponent 80 cm away and puts him into the
    // partner's move.
    EXPECT_EQ(defence.moveState.current, &MoveDesc_ScriptedPartner);
    EXPECT_TRUE(Locked(defence));
    EXPECT_EQ(Mvs_GetPostPartner(&offence.actor), &defence.actor);
    // The partner and the leader leave on mode 85.
    defence.control.requestedMove = 85;
    Mvs_ScriptedPartnerUpdate(&defence.actor);
    EXPECT_NE(defence.moveState.current, &MoveDesc_ScriptedPartner);
    EXPECT_EQ(Mvs_GetPostPartner(&offence.actor), nullptr) << "the end unpairs";
    // The leader still requests 81, so he stays in his move although the pair is already broken.
    // He leaves only on his own request 85.
    Mvs_ScriptedContactUpdate(&offence.actor);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_ScriptedContact);
    offence.control.requestedMove = 85;
    Mvs_ScriptedContactUpdate(&offence.actor);
    EXPECT_NE(offence.moveState.current, &MoveDesc_ScriptedContact);
    EXPECT_FALSE(Locked(offence));
}

TEST_F(ScriptedContact, AScriptThatEndsAtOnceLeavesTheLeaderStanding)
{
    // Its animation-over asks for the mode's move, this one, again: it must not start over.
    UseScripts(true);
    offence.control.requestedMove = 82;
    // The script ends inside this call, while request 82 still stands. No partner may be left
    // behind in his move when the leader falls back to standing.
    Mvs_StartMove(&offence.actor, &MoveDesc_ScriptedContact);
    EXPECT_TRUE(Standing(offence));
    EXPECT_FALSE(Locked(offence));
    EXPECT_NE(defence.moveState.current, &MoveDesc_ScriptedPartner);
}

// In a live headless game: the receiver bumping with his defender catches a chest pass in the
// pair catch, and the defender's steal request from the pair pass's side starts the strip.
class CatchStripGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Anm_InitChannels();
        Game_SetPhase(PHASE_LIVE);
        receiver = TeamAI_GetHomeRecord()->onCourt;
        defender = TeamAI_GetAwayRecord()->onCourt;
        // A player from the receiver's own side, as only a teammate's pass can be stripped here.
        passer = Actor_NextSameSide(receiver);
        ASSERT_NE(passer, nullptr);
        for (int32_t k = 0; k < 2; ++k) {
            CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
            if (k == 0) c.tokens.push_back(CLIP_WRITER_TOKEN{19, 0.8f, {}});
            clips[k] = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c));
            // The set entry holds the clip's address in 32 bits, so the clip must lie where its
            // address fits. The defender's entry stands 80 cm off and turned by 32768, half a
            // circle, as Bumping places him.
            set.entries[k] = ANM_CLIP_SET_ENTRY{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[k]->Loaded())), 0.0f,
                                                k == 0 ? 0.0f : 80.0f, k == 0 ? 0 : 32768};
        }
        set.count = 2;
        // Only the normal variant is filled, so the strip cannot come out mirrored.
        entry.sets[0] = set.Set();
        entry.weights[0] = entry.weights[1] = entry.weights[2] = 1.0f;
        entry.passTypes = 4u | STRIP_PASS_SIDE_A;
        bump = ContactGraph_GetSet(CONTACT_SET_BUMP);
        ASSERT_GT(bump->nodeCount, 1);
        bump->nodes[1].stripEntries = &entry;
        bump->nodes[1].stripCount = 1;
        // The node's pair catch row plays the same set.
        row.clip = reinterpret_cast<const ANM_CLIP*>(set.Set());
        // Takes a ball from any direction and the two players up to 100 cm apart; Bumping puts
        // them at 80. The flags suit a low chest catch, which the zeroed plan asks for.
        row.angleMin = -180;
        row.angleMax = 180;
        row.distanceMax = 100.0f;
        row.flags = CATCH_ROW_PAIR | 0x20u | CATCH_ROW_LOW;
        row.branch = Mvs_GetPairCatchBranch(0);
        bump->nodes[1].catchEntries = &row;
        bump->nodes[1].catchCount = 1;
        // Comes after both the strip entry and the catch row are hung on the node, so that the
        // graph is set up with them in place.
        ContactGraph_Init();
        GameplayClock_Set(5.0f);
        defenderControl.controllerIndex = -1;
        savedControl = defender->control;
        // The defender reads his requests from the test's own record, which lets the test press
        // steal for him.
        defender->control = &defenderControl;
    }
    void TearDown() override
    {
        // The control record, strip entry and catch row are members of the fixture. The game's
        // pointers to them are removed before it stops.
        defender->control = savedControl;
        bump->nodes[1].stripEntries = nullptr;
        bump->nodes[1].stripCount = 0;
        bump->nodes[1].catchEntries = nullptr;
        bump->nodes[1].catchCount = 0;
        ContactGraph_Init();
        game.Stop();
        StandIn_Reset();
    }
    // As the pair catches start: the two in a bump on node 1, the passer 6 m off with the ball in
    // his chest pass.
    void Bumping()
    {
        receiver->motion->current.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        defender->motion->current.position = VECTOR4{0.0f, 0.0f, 80.0f, 1.0f};
        passer->motion->current.position = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
        for (COURT_ACTOR* a : {receiver, defender}) {
            a->moveState->lock = 0;
            a->moveState->current = &MoveDesc_Bump;
        }
        CONTACT_SLOT* s = ContactGraph_GetSlot(receiver);
        CONTACT_SLOT* t = ContactGraph_GetSlot(defender);
        *s = CONTACT_SLOT{};
        *t = CONTACT_SLOT{};
        // Each player's slot names the other as partner, and both stand on the same set and node.
        // Only the receiver has role 1.
        s->partner = defender;
        s->role = 1;
        t->partner = receiver;
        for (CONTACT_SLOT* x : {s, t}) {
            x->set = bump;
            x->node = &bump->nodes[1];
            x->entry = bump->nodes[1].entries;
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), passer);
        passer->moveState->lock = 0;
        passer->moveState->current = &MOVE_PASS;
        Mvs_GetPassRecord(passer)->style = PASS_STYLE_CHEST;
    }
    HEADLESS_GAME game;
    COURT_ACTOR* receiver = nullptr;
    COURT_ACTOR* defender = nullptr;
    COURT_ACTOR* passer = nullptr;
    std::unique_ptr<CLIP_MEMORY> clips[2];
    TEST_SET set{};
    STRIP_ENTRY entry{};
    CATCH_ANIM_ENTRY row{};
    CONTACT_SET* bump = nullptr;
    CONTROL_RECORD defenderControl{};
    CONTROL_RECORD* savedControl = nullptr;
};

TEST_F(CatchStripGame, TheDefendersStealRequestInThePairPassStartsTheStrip)
{
    Bumping();
    PASS_PLAN plan{};
    plan.passer = passer;
    plan.passerPosition = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
    plan.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    plan.catchPoint = plan.receiverSpot;
    // With 0.5 s of flight the strip can start 0.8 - 0.5 = 0.3 s into its set.
    plan.flightTime = 0.5f;  // the strip's contact, 0.8 s into its set, comes later
    plan.pairTableIndex = -1;
    // The order matters: the plan is first given its pair family from the receiver's bump, then a
    // row is chosen for that plan, and then the catch starts from both.
    ASSERT_EQ(Mvs_SetPairCatchFamily(&plan, receiver), 1);
    CATCH_CHOICE choice{};
    Mvs_ChooseCatchAnim(&choice, &plan);
    ASSERT_NE(choice.row, nullptr);
    // One call moves both players: the receiver goes into the pair catch and his defender into the
    // pair pass.
    Mvs_StartCatch(receiver, Ball_GetGameBall(), &plan, &choice);
    ASSERT_EQ(receiver->moveState->current, &MoveDesc_PairCatch);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_PairPass);
    Mvs_PairPassUpdateFunction(defender);
    EXPECT_EQ(defender->moveState->current, &MoveDesc_PairPass) << "no steal request";
    // The same update without this request left him in the pair pass, so the steal request is what
    // starts the strip.
    defenderControl.requestedMove = 96;
    Mvs_PairPassUpdateFunction(defender);
    EXPECT_EQ(receiver->moveState->current, &MoveDesc_StrippedReceiver);
    EXPECT_EQ(defender->moveState->current, &MoveDesc_StrippingDefender);
    EXPECT_EQ(Mvs_GetPassRecord(passer)->ballTarget.w, 1.0f) << "the pass re-aimed";
    for (COURT_ACTOR* a : {receiver, defender}) {
        a->moveState->lock = 0;
        Mvs_StartMove(a, &MoveDesc_Stand);
    }
    passer->moveState->current = &MoveDesc_Stand;
}

}  // namespace
