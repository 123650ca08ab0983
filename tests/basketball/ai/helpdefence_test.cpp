/*
 * Checks how a second defender leaves his own man to help against the ball handler, either on a
 * drive or at a screen, and when he takes a charge or swaps men. The fixture places holder,
 * matched defender and helper on the line to the attacked basket, and tests push a help state on
 * the helper's behaviour stack. They then call that state's update by hand and read its result
 * code, its frame and the team's help and matchup entries. Those entries, the rosters, the clock
 * and the settings are shared, so a test that changes them puts them back.
 */
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/helpdefence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/intent.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Builds a descriptor that carries nothing but its kind bits, with the four pointers null. This is
// enough to make an actor count as screening (0x1D) or caught on a screen (0x27) without running a
// real move.
constexpr MOVE_DESCRIPTOR Kind(uint32_t k) { return MOVE_DESCRIPTOR{k << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr}; }

// Defender 1 helps against the holder, whose own defender is defender 0.
class HelpDefence : public DefenceGame {
protected:
    // Distances are measured from the basket back up the court: the holder is 500 cm out, his
    // defender 450, and the helper 350 and 150 cm to the side. The helper's stack is emptied
    // before guarding starts, so guarding is the state that a help frame is pushed on.
    void SetUp() override
    {
        DefenceGame::SetUp();
        helper = defenders[1];
        ClearCourt();
        Actor_GetTargetBasketPosition(&basket, holder);
        // The sign makes basket.z - dir * d lie on the court side of the basket at either end, so
        // the same distances hold whichever way the holder attacks.
        dir = basket.z > 0.0f ? 1.0f : -1.0f;
        Place(holder, 0.0f, basket.z - dir * 500.0f);
        Place(defenders[0], 0.0f, basket.z - dir * 450.0f);
        Place(helper, 150.0f, basket.z - dir * 350.0f);
        Bhv_ClearAll(helper);
        Bhv_StartGuarding(helper);
        savedDifficulty = GameSettings_GetRecord()->difficulty;
        // Tests point these two actors at descriptors that live on the test's own stack. The real
        // pointers are kept so TearDown can put them back before the base fixture runs its own
        // teardown.
        saved[0] = defenders[0]->moveState->current;
        saved[1] = attackers[1]->moveState->current;
        At(10.0f);
    }
    // Undoes the shared changes first and calls the base teardown last, since the helper, the
    // defenders and the attackers are still used here. A test that swaps the helper must swap him
    // back before this runs.
    void TearDown() override
    {
        GameSettings_GetRecord()->difficulty = savedDifficulty;
        defenders[0]->moveState->current = saved[0];
        attackers[1]->moveState->current = saved[1];
        Bhv_ClearAll(helper);
        DefenceGame::TearDown();
    }
    static void At(float t) { GameplayClock_Set(t); }
    // Writes the two rating slots straight into the player's cache, so a test sets the values
    // without going through the roster.
    static void Rate(COURT_ACTOR* a, int32_t r10, int32_t r37)
    {
        Actor_GetGamePlayer(a)->ratingCache[10] = r10;
        Actor_GetGamePlayer(a)->ratingCache[37] = r37;
    }
    // Runs one update of the top state and returns its result without acting on it. A pop result
    // therefore leaves the frame on the stack, and a test can still read it or step it again. The
    // requested move is zeroed first, so a value found afterwards came from this update.
    int32_t Step()
    {
        helper->control->requestedMove = 0;
        BHV_FRAME* top = Bhv_GetTop(helper->behaviours);
        return top->state->update(helper, top->data);
    }
    // The holder driving at the basket: z on his line, moving at speed, a drive button held.
    void Driving(float speed)
    {
        holder->motion->velocityRing.averageX = 0.0f;
        holder->motion->velocityRing.averageZ = dir * speed;
        holder->motion->velocityRing.magnitude = speed;
        // The bit is added to whatever is already held. The charge table overwrites the whole word
        // after calling this, so its rows do not inherit it.
        holder->control->stateBits |= 0x1u;
    }
    VECTOR4 basket{};
    float dir = 1.0f;
    COURT_ACTOR* helper = nullptr;
    int32_t savedDifficulty = 0;
    const MOVE_DESCRIPTOR* saved[2] = {};
};

TEST_F(HelpDefence, TheChargeWillingnessRisesWithTheSkillLevelAndTheRatings)
{
    struct CASE {
        int32_t skill, r10, r37;
        float chance;
    };
    const CASE cases[] = {
        {4, 49, 49, 1.0f},   // 49 + 50 = 99
        {1, 50, 50, 0.1f},   // the curve's first knot
        {0, 75, 75, 0.26f},  // 60: 0.1 + 0.4 x 10/25
        {2, 75, 75, 0.8125f},
        {3, 99, 51, 1.0f},   // past the last knot
        {1, 20, 30, 0.1f},   // below the first knot
    };
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->difficulty = c.skill;
        Rate(helper, c.r10, c.r37);
        EXPECT_NEAR(Def_ChargeWillingness(helper), c.chance, 1e-4f) << c.skill << " " << c.r10 << " " << c.r37;
    }
    GameSettings_GetRecord()->difficulty = 4;
    Rate(helper, 49, 49);
    // A chance of 1 must make the helper willing on every start, so twenty are tried. The stack is
    // cleared each time because a running help would just hand back its old frame.
    for (int32_t i = 0; i < 20; ++i) {
        Bhv_ClearAll(helper);
        HELP_FRAME* f = Bhv_StartHelpOnDrive(helper, holder);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->willing, 1);
    }
}

TEST_F(HelpDefence, TheDriveHelpFillsItsFrameAndTheHelpEntryOnce)
{
    HELP_FRAME* f = Bhv_StartHelpOnDrive(helper, holder);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->handler, holder);
    EXPECT_EQ(f->matched, defenders[0]);
    EXPECT_EQ(f->screener, nullptr);
    // The help's first re-check is due 0.75 s after the start, and the fixture's clock stands at
    // 10.
    EXPECT_FLOAT_EQ(f->time, 10.75f);
    EXPECT_EQ(f->angleParameter, HELP_ANGLE_PARAMETER);
    EXPECT_TRUE(Bhv_IsHelpingOnDrive(helper));
    EXPECT_EQ(Defense_GetHelpTarget(helper), holder);
    EXPECT_EQ(Defense_GetHelpPairing(helper).kind, HELP_MODE_DRIVE);
    // The query says no while a help is running, yet the start function below returns the running
    // frame rather than null. A non-null result therefore does not prove that a new help began.
    EXPECT_FALSE(Bhv_MayStartHelpOnDrive(helper));
    EXPECT_EQ(Bhv_StartHelpOnDrive(helper, attackers[2]), f) << "the running help stays";
    EXPECT_EQ(Bhv_StartScreenHelp(helper, holder, attackers[1]), f) << "no second helper role";
    EXPECT_FALSE(Bhv_IsScreenHelping(helper));

    Bhv_ClearAll(defenders[2]);
    // A contest on the stack blocks the drive help, and clearing the stack lifts the block.
    ASSERT_NE(Bhv_StartContestShot(defenders[2], holder, 0), nullptr);
    EXPECT_EQ(Bhv_StartHelpOnDrive(defenders[2], holder), nullptr) << "not while contesting";
    EXPECT_FALSE(Bhv_MayStartHelpOnDrive(defenders[2]));
    Bhv_ClearAll(defenders[2]);
    EXPECT_TRUE(Bhv_MayStartHelpOnDrive(defenders[2]));
    EXPECT_EQ(Bhv_StartHelpOnDrive(nullptr, holder), nullptr);
}

// The exit gives back the help entry only while it still holds its own mode, so a later helper
// role is not erased; a push lost to a full stack never writes one that nothing would clear.
TEST_F(HelpDefence, TheExitsClearOnlyTheirOwnEntryAndALostPushWritesNone)
{
    struct CASE {
        bool screen;
        int32_t laterMode;  // 0: the entry left as the state wrote it
        int32_t modeAfter;
    };
    // Each kind of help is ended twice: once with its own entry in place, which must go, and once
    // after the other mode has been written over it, which must stay.
    const CASE cases[] = {{false, 0, 0}, {false, HELP_MODE_SCREEN, HELP_MODE_SCREEN},
                          {true, 0, 0}, {true, HELP_MODE_DRIVE, HELP_MODE_DRIVE}};
    for (const CASE& c : cases) {
        Bhv_ClearAll(helper);
        HELP_FRAME* f = c.screen ? Bhv_StartScreenHelp(helper, holder, attackers[1]) : Bhv_StartHelpOnDrive(helper, holder);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Defense_GetHelpPairing(helper).kind, c.screen ? HELP_MODE_SCREEN : HELP_MODE_DRIVE);
        // The later entry names attacker 3 rather than the holder, so the target check below can
        // tell it from the one the state wrote.
        if (c.laterMode != 0) Defense_SetHelpPairing(c.laterMode, helper, attackers[3]);
        Bhv_ClearAll(helper);
        EXPECT_EQ(Defense_GetHelpPairing(helper).kind, c.modeAfter) << c.screen << " " << c.laterMode;
        EXPECT_EQ(Defense_GetHelpTarget(helper), c.modeAfter != 0 ? attackers[3] : nullptr);
    }
    // The last row leaves a drive entry behind on purpose. Clearing goes by mode, so the entry's
    // own kind is passed to be sure that it matches.
    Defense_ClearHelpPairing(Defense_GetHelpPairing(helper).kind, helper);
    // Pushing as many frames as the stack is deep fills it whatever was on it before, so both
    // starts that follow lose their push.
    for (int32_t i = 0; i < BHV_STACK_DEPTH; ++i) Bhv_PushWalkThenStand(helper, 5.0f, 0.0f);
    EXPECT_EQ(Bhv_StartHelpOnDrive(helper, holder), nullptr);
    EXPECT_EQ(Bhv_StartScreenHelp(helper, holder, attackers[1]), nullptr);
    EXPECT_EQ(Defense_GetHelpPairing(helper).kind, 0) << "no entry for a state that never runs";
}

// The first row meets all the conditions and each later row breaks one. The distance limit lies
// somewhere between 200 and 240 cm from the basket, and the helper stands 100 cm beside his man in
// all rows.
TEST_F(HelpDefence, AfterTheReviewTheHelpStaysOnlyNearAHelpedManByTheBasket)
{
    struct CASE {
        const char* what;
        bool assigned, suspended;
        float manFromBasket;
        bool stays;
    };
    const CASE cases[] = {
        {"the help makes sense", true, false, 200.0f, true},
        {"not his assigned man", false, false, 200.0f, false},
        {"help suspended", true, true, 200.0f, false},
        {"man far from the basket", true, false, 240.0f, false},
    };
    COURT_ACTOR* const own = Defense_GetMatchup(helper);
    for (const CASE& c : cases) {
        Bhv_ClearAll(helper);
        At(10.0f);
        Place(holder, 0.0f, basket.z - dir * c.manFromBasket);
        Place(helper, 100.0f, basket.z - dir * c.manFromBasket);
        ASSERT_NE(Bhv_StartHelpOnDrive(helper, holder), nullptr);
        Defense_SetMatchup(helper, c.assigned ? holder : attackers[2]);
        Defense_GetRecord(helper->team)->fouling = c.suspended ? 1 : 0;  // fouling on purpose: no help
        ASSERT_EQ(Defense_IsHelpSuspended(helper->team), c.suspended ? 1 : 0);
        // Until the re-check time of 10.75 the help goes on even in the rows that will fail, so
        // the same setup is stepped once before and once after it.
        EXPECT_EQ(Step(), 0) << c.what << ": before the review";
        At(10.8f);
        EXPECT_EQ(Step(), c.stays ? 0 : BHV_RESULT_POP) << c.what;
        Defense_GetRecord(helper->team)->fouling = 0;
    }
    Defense_SetMatchup(helper, own);
    Bhv_ClearAll(helper);
    ASSERT_NE(Bhv_StartHelpOnDrive(helper, holder), nullptr);
    // This help began at 10.8, so its re-check is not due until 11.55. The pop can only come from
    // the double team, which is looked at on each update.
    Defense_GetState()->doubler = defenders[2];
    EXPECT_EQ(Step(), BHV_RESULT_POP) << "a double team takes over";
    Defense_GetState()->doubler = nullptr;
}

// The rows bracket each limit around a passing case: 500 cm out is accepted and 560 is not, a
// speed of 450 is enough and 390 is not, 100 cm to the side is within the lane and 130 is not.
TEST_F(HelpDefence, AChargeIsTakenOnlyInTheDriversPathAtTheRightRange)
{
    struct CASE {
        const char* what;
        float driverOut, defenderX, ahead, speed;
        float headingX;  // the driver's sideways velocity share
        uint32_t buttons;
        bool charge;
    };
    const CASE cases[] = {
        {"in the path", 500.0f, 0.0f, 200.0f, 450.0f, 0.0f, 0x1u, true},
        {"turbo bit", 500.0f, 100.0f, 200.0f, 450.0f, 0.0f, 0x4u, true},
        {"no drive button", 500.0f, 0.0f, 200.0f, 450.0f, 0.0f, 0x0u, false},
        {"driver too far out", 560.0f, 0.0f, 200.0f, 450.0f, 0.0f, 0x1u, false},
        {"driver too near", 180.0f, 0.0f, 0.0f, 450.0f, 0.0f, 0x1u, false},
        {"too slow", 500.0f, 0.0f, 200.0f, 390.0f, 0.0f, 0x1u, false},
        {"driving off his basket line", 500.0f, 0.0f, 200.0f, 450.0f, 1.1f, 0x1u, false},
        {"wide of the lane", 500.0f, 130.0f, 200.0f, 450.0f, 0.0f, 0x1u, false},
        {"behind the driver", 500.0f, 0.0f, -150.0f, 450.0f, 0.0f, 0x1u, false},
        {"too close ahead", 500.0f, 0.0f, 110.0f, 450.0f, 0.0f, 0x1u, false},
        {"too far ahead", 500.0f, 0.0f, 280.0f, 450.0f, 0.0f, 0x1u, false},
        {"under the basket", 300.0f, 0.0f, 250.0f, 450.0f, 0.0f, 0x1u, false},
    };
    for (const CASE& c : cases) {
        Place(holder, 0.0f, basket.z - dir * c.driverOut);
        // The helper's own distance from the basket is the driver's less the gap between them. In
        // the last row that is 300 - 250 = 50 cm, and a negative gap puts him behind the driver.
        Place(helper, c.defenderX, basket.z - dir * (c.driverOut - c.ahead));
        Driving(c.speed);
        // A share of 1.1 gives 495 sideways against 450 toward the basket, about 48 degrees off
        // the line, while the recorded magnitude stays at 450. The row therefore fails on
        // direction and not on speed.
        holder->motion->velocityRing.averageX = c.headingX * c.speed;
        holder->control->stateBits = c.buttons;
        EXPECT_EQ(Def_CanTakeCharge(holder, helper), c.charge ? 1 : 0) << c.what;
    }
    EXPECT_EQ(Def_CanTakeCharge(nullptr, helper), 0);

    // A willing helper in the path asks for the stance.
    Place(holder, 0.0f, basket.z - dir * 500.0f);
    Place(helper, 0.0f, basket.z - dir * 300.0f);
    Driving(450.0f);
    HELP_FRAME* f = Bhv_StartHelpOnDrive(helper, holder);
    ASSERT_NE(f, nullptr);
    // Willingness was rolled when the help started, so it is forced here to test both answers on
    // the same frame.
    f->willing = 1;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(helper->control->requestedMove, ACTION_TAKE_CHARGE);
    f->willing = 0;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(helper->control->requestedMove, 0) << "unwilling: he only helps";
}

TEST_F(HelpDefence, AScreenHelpBeforeAnyScreenOrCatchPopsAtOnce)
{
    ASSERT_NE(Bhv_StartScreenHelp(helper, holder, attackers[1]), nullptr);
    EXPECT_TRUE(Bhv_IsScreenHelping(helper));
    EXPECT_EQ(Step(), BHV_RESULT_POP);
    // Unlike Step, this acts on the pop, takes the frame off and leaves the guarding state alone
    // on the stack.
    Bhv_RunTop(helper, helper->behaviours);
    EXPECT_FALSE(Bhv_IsScreenHelping(helper));
    EXPECT_EQ(helper->behaviours->depth, 1);
    ASSERT_NE(Bhv_StartScreenHelp(helper, holder, attackers[1]), nullptr);
    // A screen help does not look for one already running, unlike the drive help, so two starts on
    // top of guarding make a depth of 3.
    ASSERT_NE(Bhv_StartScreenHelp(helper, holder, attackers[1]), nullptr);
    EXPECT_EQ(helper->behaviours->depth, 3) << "a second push stacks a second frame";
}

// A full turn is 65536 units, so 21845 is 120 degrees. When the screener is turned 3000 units to
// the positive side of the basket direction, the show spot lies 120 degrees to the negative side,
// and the other way round.
TEST_F(HelpDefence, TheHelperShowsBesideTheScreenOnTheSideTheScreenerFacesAway)
{
    COURT_ACTOR* screener = attackers[1];
    const MOVE_DESCRIPTOR screen = Kind(0x1D);
    screener->moveState->current = &screen;
    Place(screener, 0.0f, basket.z - dir * 600.0f);
    const int32_t toBasket = Actor_GetAngleToOffenseBasket(screener);
    for (const int32_t turn : {3000, -3000}) {
        screener->motion->current.facing = static_cast<ANGLE16>(toBasket + turn);
        const ANGLE16 a = static_cast<ANGLE16>(turn > 0 ? toBasket - 21845 : toBasket + 21845);
        const float x = Math_SinAngle16(a) * SCREEN_SHOW_GAP, z = basket.z - dir * 600.0f + Math_CosAngle16(a) * SCREEN_SHOW_GAP;
        Bhv_ClearAll(helper);
        HELP_FRAME* f = Bhv_StartScreenHelp(helper, holder, screener);
        ASSERT_NE(f, nullptr);
        // Standing 10 cm off the expected spot makes the frame's distance a check of the spot
        // itself: a spot on the wrong side would give a far larger number.
        Place(helper, x, z + 10.0f);
        EXPECT_EQ(Step(), 0);
        EXPECT_NEAR(f->distance, 10.0f, 0.05f) << turn;
    }
}

TEST_F(HelpDefence, TheCaughtDefendersDetourDecidesTheSwitch)
{
    struct CASE {
        int32_t compatibility;
        float detourBehind;  // how far the caught defender stands behind the holder, away from the basket
        bool switches, pops;
    };
    const CASE cases[] = {
        {2, 50.0f, true, true},     // threshold 0: any detour; 100 cm detour
        {1, 50.0f, false, false},   // 100 < 121.92
        {1, 70.0f, true, true},     // 140 > 121.92
        {0, 100.0f, false, false},  // 200 < 259.08
        {2, 20.0f, true, true},     // a 40 cm detour switches, and it pops as back in place too
    };
    // The fit comes from the court and roster positions: a shooting guard on a point guard fits
    // as 1, as 2 when both are listed at the point; a power forward on him not at all.
    PLAYER_RECORD* holderRoster = Actor_GetRosterPlayer(holder);
    const uint8_t savedHolder[2] = {holderRoster->position, holderRoster->position2};
    holderRoster->position = holderRoster->position2 = 0;
    COURT_ACTOR* const shootingGuard = helper;
    const MOVE_DESCRIPTOR caught = Kind(0x27);
    for (const CASE& c : cases) {
        // The fixture's helper is replaced because Step works on that member. It goes back after
        // the loop, so TearDown clears the right defender.
        helper = c.compatibility == 0 ? defenders[3] : shootingGuard;
        PLAYER_RECORD* r = Actor_GetRosterPlayer(helper);
        const uint8_t saved2[2] = {r->position, r->position2};
        r->position = r->position2 = static_cast<uint8_t>(c.compatibility == 2 ? 0 : (c.compatibility == 1 ? 1 : 3));
        ASSERT_EQ(Defense_GetPositionFit(helper, holder), c.compatibility);
        COURT_ACTOR* const ownMan = Defense_GetMatchup(helper);
        Bhv_ClearAll(helper);
        At(10.0f);
        Place(helper, 150.0f, basket.z - dir * 350.0f);
        Place(defenders[0], 0.0f, basket.z - dir * (500.0f + c.detourBehind));
        HELP_FRAME* f = Bhv_StartScreenHelp(helper, holder, attackers[1]);
        ASSERT_NE(f, nullptr);
        defenders[0]->moveState->current = &caught;
        EXPECT_EQ(Step(), BHV_RESULT_RERUN) << "caught: the pick-up starts at once";
        EXPECT_EQ(f->phase, SCREEN_PHASE_PICK_UP);
        // The pick-up lasts 0.9 s from the last moment the defender was seen caught: 10 + 0.9
        // here, then 10.5 + 0.9 = 11.4 after the next step.
        EXPECT_FLOAT_EQ(f->time, 10.9f);
        At(10.5f);
        EXPECT_EQ(Step(), 0);
        EXPECT_FLOAT_EQ(f->time, 11.4f) << "still caught: the end moves on";
        // The defender is freed while the clock still reads 10.5, well before 11.4, so a pop in
        // this step comes from the detour decision and not from time running out.
        defenders[0]->moveState->current = saved[0];
        EXPECT_EQ(Step(), c.pops ? BHV_RESULT_POP : 0) << c.compatibility << " " << c.detourBehind;
        EXPECT_EQ(Defense_GetMatchup(helper) == holder, c.switches) << c.compatibility << " " << c.detourBehind;
        EXPECT_EQ(Defense_GetMatchup(defenders[0]) == ownMan, c.switches) << "the caught defender takes the helper's man";
        Bhv_ClearAll(helper);
        // Gives both defenders their men back whether or not the row switched them, so the next
        // row starts from the same pairs.
        Defense_SetMatchup(defenders[0], holder);
        Defense_SetMatchup(helper, ownMan);
        r->position = saved2[0];
        r->position2 = saved2[1];
        Place(helper, -600.0f, -900.0f);
    }
    helper = shootingGuard;
    holderRoster->position = savedHolder[0];
    holderRoster->position2 = savedHolder[1];
    Place(helper, 150.0f, basket.z - dir * 350.0f);
    Bhv_ClearAll(helper);
    At(10.0f);
    HELP_FRAME* f = Bhv_StartScreenHelp(helper, holder, attackers[1]);
    // Puts the frame straight into the pick-up with nobody caught any more. At 11.0 the end time
    // of 10.9 has passed, which alone must end the help.
    f->phase = SCREEN_PHASE_PICK_UP;
    f->time = 10.9f;
    At(11.0f);
    EXPECT_EQ(Step(), BHV_RESULT_POP) << "0.9 s after the victim is free";
}

// The drive-help intention starts the help against a ball handler.
TEST_F(HelpDefence, TheDriveHelpIntentionStartsTheHelp)
{
    Bhv_ClearAll(helper);
    INTENT* in = Intent_Alloc();
    ASSERT_NE(in, nullptr);
    // The intention's first word carries the man to help against as a plain pointer.
    in->words[0] = reinterpret_cast<intptr_t>(holder);
    Intent_PostToActor(helper, INTENT_DRIVE_HELP, in);
    // Allows up to four updates with the game timer a second further on each time, so the test
    // does not depend on which update delivers the intention.
    for (int32_t i = 0; i < 4 && !Bhv_IsHelpingOnDrive(helper); ++i) {
        Intent_UpdateAll();
        TimerRoot_Get()->time += 1.0f;
    }
    EXPECT_TRUE(Bhv_IsHelpingOnDrive(helper));
}

}  // namespace
