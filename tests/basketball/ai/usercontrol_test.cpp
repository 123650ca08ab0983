/*
 * Checks how controllers are bound to players and how a player's control record turns commands and
 * stick into action: switches, swaps, boundary limits, cancelled commands, input holds and calls
 * for the ball. A fixture starts a headless game; a typical test writes fields of a record, calls
 * one Ctrl_ routine and reads the fields back. Binding goes through the settings, a side and a
 * lock for a slot, followed by a bind call. Those settings outlive a test, so they are cleared at
 * its end. The last tests cover the prepared restart and the prompt player.
 */
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/paduser.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// A global because the notify callback is a plain function pointer and has nowhere to keep a
// count. A test sets it to 0 before it uses it.
int g_dropped = 0;
// Counts only a notice with command 0, the value a dropped command leaves behind, so other notices
// do not disturb the count.
void CountDrop(COURT_ACTOR*, intptr_t command) { g_dropped += command == 0 ? 1 : 0; }

// The headless game with its players' control records; controller slots unassigned, no locks.
class UserControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
        ASSERT_NE(home->onCourt, nullptr);
    }
    void TearDown() override
    {
        // Each slot goes back to side 0 and lock 0, which means no side and no lock. A slot left
        // bound would take a player in the next test's game.
        for (int32_t slot = 0; slot < CONTROL_SLOTS; ++slot) {
            GameSettings_SetControllerSide(slot, 0);
            GameSettings_SetPlayerLock(slot, 0);
        }
        game.Stop();
    }
    // Looks a player up by his id within the team, which is not the same as his place in the list:
    // onCourt is whoever comes first.
    COURT_ACTOR* Id(TEAM_AI_RECORD* team, int32_t id) { return TeamAI_FindPlayerById(team, id); }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
};

TEST_F(UserControl, EveryActorHasItsRecordAndTheComputerSteersThemAll)
{
    int32_t actors = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        ASSERT_NE(a->control, nullptr);
        EXPECT_EQ(a->control->controllerIndex, -1);
        EXPECT_EQ(a->control->clearCommand, &Ctrl_ClearCommand);
        // Records are handed out in list order, so the actor reached after n steps owns record n.
        // The counter goes up after the check for that reason.
        EXPECT_EQ(a->control, Ctrl_GetRecord(actors));
        ++actors;
    }
    EXPECT_LE(actors, CONTROL_RECORDS);
    EXPECT_EQ(Ctrl_GetFirstUserPlayer(), nullptr);
    // Every player here has index -1, so a plain search for -1 would find the first of them. It
    // has to mean no controller and return nobody.
    EXPECT_EQ(Ctrl_FindPlayerByController(-1), nullptr);
    EXPECT_EQ(Ctrl_FindPlayerByController(14), nullptr) << "a slot outside 0-13 is nobody's";
}

TEST_F(UserControl, ALockedSlotBindsOnlyTheComputerPlayerOfItsIdAndAnUnlockedOneTheFirstFree)
{
    // Side 1 is the home team; the away team is side 2.
    GameSettings_SetControllerSide(2, 1);
    GameSettings_SetPlayerLock(2, 3);
    GameSettings_SetControllerSide(5, 1);  // no lock
    Ctrl_BindAll();
    EXPECT_EQ(Id(home, 3)->control->controllerIndex, 2);
    // Slot 5 has no lock and gets the first player of the list who has no controller. Slot 2 holds
    // id 3, so the two do not collide.
    EXPECT_EQ(home->onCourt->control->controllerIndex, 5) << "the first free player of the side in list order";
    EXPECT_EQ(Ctrl_GetFirstUserPlayer(), home->onCourt);
    EXPECT_EQ(Ctrl_GetNextUserPlayer(home->onCourt), Id(home, 3));
    // This asks for more than a controller: the first player has slot 5 and still gives 0, because
    // only a locked slot counts as user control here.
    EXPECT_EQ(Ctrl_IsUserControlled(Id(home, 3)->control), 1);
    EXPECT_EQ(Ctrl_IsUserControlled(home->onCourt->control), 0) << "no player lock";

    // Locked to a player a user steers already: the lock binds nobody, not even another.
    GameSettings_SetControllerSide(7, 1);
    // Id 3 already belongs to slot 2, so slot 7 must stay empty instead of falling back to another
    // free player.
    GameSettings_SetPlayerLock(7, 3);
    Ctrl_BindControllers(1);
    EXPECT_EQ(Ctrl_FindPlayerByController(7), nullptr);
    // A lock outside 1-5 locks nobody: the slot takes the first free player.
    GameSettings_SetPlayerLock(7, 9);
    Ctrl_BindControllers(0);
    EXPECT_NE(Ctrl_FindPlayerByController(7), nullptr);
    EXPECT_EQ(Ctrl_IsUserControlled(Ctrl_FindPlayerByController(7)->control), 0);
}

TEST_F(UserControl, ALockedControllersCycleSwitchCallsForAPass)
{
    GameSettings_SetControllerSide(0, 1);
    GameSettings_SetPlayerLock(0, 2);
    Ctrl_BindAll();
    COURT_ACTOR* user = Id(home, 2);
    ASSERT_EQ(user->control->controllerIndex, 0);
    // The command is written as the pad would leave it, and the rule then rewrites it in place: a
    // user locked to his player cannot switch away, so the cycle button calls for the ball.
    user->control->requestedMove = CONTROL_COMMAND_CYCLE;
    Ctrl_ApplyCycleRule(user);
    EXPECT_EQ(user->control->requestedMove, CONTROL_COMMAND_CALL_PASS);
    // Unlocked, the cycle stays a switch.
    GameSettings_SetPlayerLock(0, 0);
    user->control->requestedMove = CONTROL_COMMAND_CYCLE;
    Ctrl_ApplyCycleRule(user);
    EXPECT_EQ(user->control->requestedMove, CONTROL_COMMAND_CYCLE);
}

TEST_F(UserControl, ASwitchToTheInboundersPositionInADeadBallOnlyDropsTheCommand)
{
    // The ball first: its attach hands a user's control to the taker.
    COURT_ACTOR* holder = Id(home, 4);
    // The ball is let go first if anyone has it, so the attach that follows starts from a loose
    // ball.
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    ASSERT_EQ(Actor_GetHeldBall(holder), Ball_GetGameBall());
    GameSettings_SetControllerSide(0, 1);
    // Slot 0 has a side but no lock, so it lands on the first player in the list, who must not be
    // the ball holder with id 4 for this test to mean anything.
    Ctrl_BindAll();
    COURT_ACTOR* user = home->onCourt;
    ASSERT_NE(user, holder);
    ASSERT_EQ(user->control->controllerIndex, 0);
    Game_SetPhase(PHASE_DEAD_BALL);
    user->control->notify = CountDrop;
    g_dropped = 0;
    // The switch commands run in id order from the first, which stands for id 1, so adding 3 asks
    // for id 4.
    user->control->requestedMove = CONTROL_COMMAND_SWITCH_FIRST + 3;  // to id 4
    Ctrl_DecodeSwitch(user, nullptr);
    EXPECT_EQ(user->control->requestedMove, 0);
    // Exactly one notice with command 0: the command is dropped through the notify callback and
    // not just overwritten in silence.
    EXPECT_EQ(g_dropped, 1);
    EXPECT_EQ(user->control->controllerIndex, 0) << "control stays";
    EXPECT_EQ(holder->control->controllerIndex, -1);
    // In live play the same switch hands control over.
    Game_SetPhase(PHASE_LIVE);
    // The drop above cleared the command, so it has to be requested again. Phase is the only thing
    // that differs from the first try.
    user->control->requestedMove = CONTROL_COMMAND_SWITCH_FIRST + 3;
    Ctrl_DecodeSwitch(user, nullptr);
    EXPECT_EQ(holder->control->controllerIndex, 0);
    EXPECT_EQ(user->control->controllerIndex, -1);
    EXPECT_EQ(holder->control->mode, CONTROL_MODE_BALL) << "every mode is given again";
    user->control->notify = nullptr;
}

TEST_F(UserControl, ASwapKeepsEachCommandAndMovesTheRestOfTheInputWithTheController)
{
    COURT_ACTOR* a = home->onCourt;
    COURT_ACTOR* b = Id(home, 2);
    CONTROL_RECORD* ra = a->control;
    CONTROL_RECORD* rb = b->control;
    // Each field gets a value of its own, so a field that was left behind or mixed up with another
    // shows in the checks below.
    ra->controllerIndex = 4;
    ra->desiredSpeed = 0.8f;
    ra->desiredHeading = 0x1234;
    ra->stateBits = 0x80;
    ra->requestedMove = 17;
    ra->commandArgument = 9;
    ra->target = a;
    ra->flags = CONTROL_FLAG_REISSUE;
    // Both records hold a command before the swap, 17 and 5, which is what lets the test tell a
    // kept command from a moved one.
    rb->requestedMove = 5;
    rb->flags = CONTROL_FLAG_REISSUE;
    Ctrl_SwapUserControl(a, b);
    EXPECT_EQ(rb->controllerIndex, 4);
    EXPECT_FLOAT_EQ(rb->desiredSpeed, 0.8f);
    EXPECT_EQ(rb->desiredHeading, 0x1234);
    EXPECT_EQ(rb->stateBits, 0x80u);
    EXPECT_EQ(rb->commandArgument, 9);
    EXPECT_EQ(rb->target, a);
    EXPECT_EQ(rb->requestedMove, 5) << "each keeps his own command";
    EXPECT_EQ(ra->requestedMove, 17);
    EXPECT_EQ(rb->flags & CONTROL_FLAG_REISSUE, 0u) << "the new user's player re-issues nothing";
    // The old player gets the computer's index and an empty stick instead of what the other record
    // held, so the swap is not a plain exchange of two records.
    EXPECT_EQ(ra->controllerIndex, -1);
    EXPECT_EQ(ra->desiredSpeed, 0.0f) << "the computer's player starts still";
    EXPECT_EQ(ra->stateBits, 0u);
    EXPECT_EQ(PadUser_GetPlayer(4), b) << "the controller's user moved with it";
    // Never in one-on-one.
    GameSettings_GetWords()->oneOnOneWord = 1;
    // The arguments are turned round, which would bring slot 4 back to the first player; with the
    // one-on-one word set nothing may move.
    Ctrl_SwapUserControl(b, a);
    EXPECT_EQ(rb->controllerIndex, 4);
    // The word is put back at once because it belongs to the shared settings and not to this
    // fixture's game.
    GameSettings_GetWords()->oneOnOneWord = 0;
}

TEST_F(UserControl, TheBoundaryRulePushesInwardNearTheInboundLineAndLimitsTheStickFurtherIn)
{
    COURT_ACTOR* p = Id(home, 2);
    CONTROL_RECORD* r = p->control;
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};  // beyond the +z end line
    // Places the player a given distance inside the end line at z 1432.56: at(50) gives z 1382.56.
    auto at = [&](float inside) { Motion_PlaceActor(p, 0, 100.0f, 1432.56f - inside); };
    struct CASE {
        float inside;      // cm inside the line
        float stick;       // magnitude before
        int32_t heading;   // before (0 points out of the court, 0x8000 inward)
        bool pushed;
        float magnitude;   // after
        int32_t after;     // heading after
    } cases[] = {
        {50.0f, 1.0f, 0x0000, true, 0.45f, 0x8000},   // within 76.2 cm
        {100.0f, 1.0f, 0x0000, false, 0.0f, 0},       // beyond 76.2 cm: the outer zone
        {150.0f, 1.0f, 0x8000, false, 1.0f, 0x8000},  // inward stick left alone
        {200.0f, 1.0f, 0x0000, false, 1.0f, 0x0000},  // past 182.88 cm: free
    };
    for (const CASE& c : cases) {
        // The rule remembers a push in these bits, so a case that follows a pushed one would start
        // out held to it if they were not cleared.
        r->stateBits = 0;
        at(c.inside);
        r->desiredSpeed = c.stick;
        r->desiredHeading = c.heading;
        Ctrl_ApplyBoundaryRule(p);
        if (c.pushed) {
            EXPECT_FLOAT_EQ(r->desiredSpeed, c.magnitude) << c.inside;
            EXPECT_EQ(r->desiredHeading, c.after) << c.inside;
        }
        if (c.inside == 200.0f) {
            EXPECT_EQ(r->desiredHeading, 0) << "untouched";
            EXPECT_FLOAT_EQ(r->desiredSpeed, 1.0f);
        }
    }
    // Pushed once, he is held to it until 121.92 cm inside.
    r->stateBits = 0;
    at(50.0f);
    Ctrl_ApplyBoundaryRule(p);
    // 110 cm is outside the 76.2 cm that starts a push but inside the 121.92 that ends it. The gap
    // keeps a player on the edge from being pushed and freed by turns.
    at(110.0f);
    r->desiredSpeed = 1.0f;
    r->desiredHeading = 0;
    Ctrl_ApplyBoundaryRule(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.45f) << "still pushed at 110 cm";
    EXPECT_EQ(r->desiredHeading, 0x8000);
    at(130.0f);
    r->desiredSpeed = 1.0f;
    // 0x8000 + 0x6000 = 0xE000. Past 121.92 cm the push is over, but up to 182.88 the stick is
    // still limited.
    r->desiredHeading = 0x8000 + 0x6000;  // 135 degrees off inward
    Ctrl_ApplyBoundaryRule(p);
    // The difference is cut to 16 bits and read as signed, so it runs from -32768 to 32767 and
    // headings on either side of inward compare alike.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>((r->desiredHeading - 0x8000) & 0xFFFF));
    EXPECT_EQ(std::abs(off), 14564) << "limited to 80 degrees either side of inward";
    // The stick keeps the part of its length that lies along the limit: 24576 - 14564 = 10012
    // units is 55 degrees, and cos 55 is about 0.574.
    EXPECT_NEAR(r->desiredSpeed, std::cos((0x6000 - 14564) * 6.2831853f / 65536.0f), 1e-4f);
    EXPECT_NE(r->stateBits & CONTROL_STATE_BOUNDARY_INNER, 0u);
    // A restart spot held just inside a line is inbounded from beyond it: the rule guards that line
    // (it never fired for the held spot).
    const struct {
        VECTOR4 restart;
        float x, z;  // where he stands, 50 cm inside the line
        // The heading that points into the court: 0x8000 from the +z end line, 0x4000 from the -x
        // sideline. Both restart spots lie 30.48 cm inside their line, for example 1432.56 -
        // 1402.08.
        int32_t inward;
    } held[] = {
        {{0.0f, 0.0f, 1402.08f, 1.0f}, 100.0f, 1432.56f - 50.0f, 0x8000},
        {{-744.92f, 0.0f, 300.0f, 1.0f}, -775.4f + 50.0f, 300.0f, 0x4000},
    };
    for (const auto& c : held) {
        Game_GetState()->restartSpot = c.restart;
        r->stateBits = 0;
        Motion_PlaceActor(p, 0, c.x, c.z);
        r->desiredSpeed = 1.0f;
        // The stick points straight out over the guarded line, half a turn from inward: for the
        // sideline 0x4000 + 0x8000 = 0xC000. The rule must turn it fully round.
        r->desiredHeading = (c.inward + 0x8000) & 0xFFFF;
        Ctrl_ApplyBoundaryRule(p);
        EXPECT_FLOAT_EQ(r->desiredSpeed, 0.45f) << c.restart.x << "," << c.restart.z;
        EXPECT_EQ(r->desiredHeading, c.inward);
    }
}

TEST_F(UserControl, TheCancelMaskDropsItsCommandsInOrder)
{
    COURT_ACTOR* p = home->onCourt;
    CONTROL_RECORD* r = p->control;
    struct CASE {
        // One cancel bit is tried at a time, so the result belongs to that bit alone and not to a
        // mixture.
        uint32_t mask;
        int32_t command;
        bool dropped;
    } cases[] = {
        {CONTROL_CANCEL_NOT_PASS, 17, true},  {CONTROL_CANCEL_NOT_PASS, 84, false},
        {CONTROL_CANCEL_PASS, 3, true},       {CONTROL_CANCEL_LATE_PASS, 7, false},
        {CONTROL_CANCEL_LATE_PASS, 6, true},  {CONTROL_CANCEL_NOT_SHOT, 19, false},
        {CONTROL_CANCEL_NOT_SHOT, 42, true},  {CONTROL_CANCEL_SHOT, 72, true},
        {CONTROL_CANCEL_20, 20, true},        {CONTROL_CANCEL_SWITCH, 93, true},
        {CONTROL_CANCEL_SWITCH, 104, true},   {CONTROL_CANCEL_SWITCH, 96, false},
    };
    // The pairs mark the edges of the groups: the late-pass bit drops 6 but leaves 7, and the
    // switch bit drops 93 and 104 but leaves 96, so the switches it covers are not one unbroken
    // range.
    for (const CASE& c : cases) {
        r->cancelMask = c.mask;
        r->requestedMove = c.command;
        Ctrl_ExpireCommand(p);
        EXPECT_EQ(r->requestedMove == 0, c.dropped) << c.mask << " " << c.command;
    }
    r->cancelMask = CONTROL_CANCEL_MOTION;
    // 50 is neither dropped nor kept by the rows above. It is used here together with a moving
    // stick because this bit has to clear both.
    r->requestedMove = 50;
    r->desiredSpeed = 0.9f;
    Ctrl_ExpireCommand(p);
    EXPECT_EQ(r->requestedMove, 0);
    EXPECT_EQ(r->desiredSpeed, 0.0f) << "bit 0x04 also stills the stick";
    r->cancelMask = 0;
}

TEST_F(UserControl, DuringAnInputHoldOnlyTheSwitchesAndAFlaggedTeamsCommandsSurvive)
{
    // A record that belongs to no player is enough here, since these routines are given the record
    // itself and not an actor.
    CONTROL_RECORD r{};
    // 91 and 95 are the two ends of the range that survives; 90 and 96, just outside it, are tried
    // next and must not.
    for (int32_t c : {91, 95}) {
        r.requestedMove = c;
        EXPECT_EQ(Ctrl_HasInputOverride(&r), 1) << c;
    }
    for (int32_t c : {90, 96, 86, 109}) {
        r.requestedMove = c;
        EXPECT_EQ(Ctrl_HasInputOverride(&r), 0) << c;
    }
    // 86 and 109 were refused a moment ago without the flag, so the flag alone makes the
    // difference.
    r.flags = CONTROL_FLAG_TEAM_OPTION;
    for (int32_t c : {86, 109}) {
        r.requestedMove = c;
        EXPECT_EQ(Ctrl_HasInputOverride(&r), 1) << c;
    }
    // Restoring a held input gives back the snapshot but keeps the pad's own bits.
    r.stateBits = 0xF80u | 0x1u;
    BHV_CONTROL_OUTPUT saved{};
    saved.magnitude = 0.5f;
    saved.buttons = 0x2u;
    saved.actionCode = 7;
    Ctrl_RestoreInput(&r, &saved);
    EXPECT_EQ(r.stateBits, 0xF80u | 0x2u);
    EXPECT_EQ(r.requestedMove, 7);
    Ctrl_ClearSavedInput(&saved);
    EXPECT_EQ(saved.actionCode, 0);
    EXPECT_EQ(saved.buttons, 0u);
}

TEST_F(UserControl, ABrokenStickIsAStillOneAndTheComputersStickClearsItsBits)
{
    CONTROL_RECORD r{};
    // Four bits go in and three, 0x8, 0x40 and 0x1000, are cleared by setting the stick. 0x100 is
    // put in to show that the rest of the word is left alone.
    r.stateBits = 0x8u | 0x40u | 0x1000u | 0x100u;
    // A NaN fails every ordered comparison, so an ordinary range check can let it through; it has
    // to be caught on its own. The heading loses its upper bits: 0x12345 becomes 0x2345.
    Ctrl_SetStick(&r, 0x12345, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(r.desiredSpeed, 0.0f);
    EXPECT_EQ(r.desiredHeading, 0x2345) << "an angle in 16 bits";
    EXPECT_EQ(r.stateBits, 0x100u);
    // Infinity also ends as no stick at all and is not held to full tilt.
    Ctrl_SetStick(&r, 100, std::numeric_limits<float>::infinity());
    EXPECT_EQ(r.desiredSpeed, 0.0f);
}

// A switch hands the pad a player in the mode of where he stands now: a computer player's mode
// may date from an earlier possession (here every teammate still has the defence's).
TEST_F(UserControl, ACycleSwitchGivesThePadsNewPlayerTheModeOfHisPlace)
{
    COURT_ACTOR* holder = Id(home, 1);
    COURT_ACTOR* user = Id(home, 3);
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    Game_GetState()->offence = home;
    Game_GetState()->defence = away;
    Game_SetPhase(PHASE_LIVE);
    // Every teammate, the user included, is first given a mode that is wrong for a side in
    // possession. If the switch kept the new player's old mode, the last check would find it.
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) a->control->mode = CONTROL_MODE_DEFENCE;
    user->control->controllerIndex = 0;
    // Set after the loop, which has just given this player the stale mode as well.
    user->control->mode = CONTROL_MODE_OFFENCE;
    user->control->requestedMove = CONTROL_COMMAND_CYCLE;
    Ctrl_DecodeSwitch(user, nullptr);
    COURT_ACTOR* now = Ctrl_FindPlayerByController(0);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now, user) << "the cycle moved the pad";
    // The test does not fix whom the cycle picks. It works out the right mode from whether that
    // player has the ball.
    EXPECT_EQ(now->control->mode, Actor_GetHeldBall(now) != nullptr ? CONTROL_MODE_BALL : CONTROL_MODE_OFFENCE);
    // The slot was bound by writing the index and not through the settings, so it is undone in the
    // same way.
    now->control->controllerIndex = -1;
}

// A call for the ball (or for a lob) that the computer holder's move cannot take at once (he is
// in a locked move) goes to his pass behaviour, aimed at the caller.
TEST_F(UserControl, ACallForTheBallThatTheHoldersMoveCannotTakeGoesToHisPassBehaviour)
{
    const struct {
        int32_t command;
        int32_t lob;
    } cases[] = {{CONTROL_COMMAND_CALL_PASS, 0}, {CONTROL_COMMAND_CALL_LOB, 1}};
    for (const auto& c : cases) {
        // Names the command in any failure message, as both passes of the loop run the same
        // checks.
        SCOPED_TRACE(c.command);
        COURT_ACTOR* holder = Id(home, 1);
        COURT_ACTOR* caller = Id(home, 3);
        if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Game_GetState()->offence = home;
        Game_SetPhase(PHASE_LIVE);
        // With the stack emptied, a frame found on top afterwards must have been pushed by the
        // call for the ball.
        Bhv_ClearAll(holder);
        // The lock is what keeps the holder's move from taking the pass at once and sends the call
        // on to his behaviour.
        holder->moveState->lock |= MOVE_LOCK_LOCKED;
        caller->control->controllerIndex = 0;
        caller->control->requestedMove = c.command;
        Ctrl_RunCommandEffects();
        BHV_FRAME* top = Bhv_GetTop(holder->behaviours);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->state, &Bhv_PassState);
        // The frame keeps its target as a pointer stored in place from data[0] on, so it is read
        // back through a cast. data[2] tells a lob, 1, from an ordinary pass, 0.
        EXPECT_EQ(*reinterpret_cast<COURT_ACTOR**>(&top->data[0]), caller);
        EXPECT_EQ(top->data[2], c.lob);
        // Everything the pass set up is undone by hand, because the second command runs in the
        // same game and needs an unlocked holder and a free caller.
        holder->moveState->lock &= ~MOVE_LOCK_LOCKED;
        caller->control->controllerIndex = -1;
        caller->control->requestedMove = 0;
        Bhv_ClearAll(holder);
    }
}

// Through the real game module: the frame's early step assigns the modes and the late step
// drops a computer player's pass in a street game's live play.
TEST_F(UserControl, TheFrameAssignsModesAndDropsAComputersPassInStreetLivePlay)
{
    game.Step();
    COURT_ACTOR* holder = Ball_GetGameBall()->holder;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->control->controllerIndex != -1) continue;
        EXPECT_NE(a->control->clearCommand, nullptr);
    }
    (void)holder;
    // The tip is caught: live play, and the tip-off's walks no longer hold anyone's input.
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    // Giving the ball to a player during the tip-off is what takes the game live; the test sets no
    // phase itself and checks that it followed.
    Ball_AttachToPlayer(Ball_GetGameBall(), away->onCourt);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    // Turns the running game into a street game. The word is put back to 0 below, where the same
    // pass must then survive the same late step.
    GameSettings_GetWords()->streetModeWord = 1;
    COURT_ACTOR* p = home->onCourt;
    p->control->requestedMove = 5;
    Ctrl_UpdateLate();
    EXPECT_EQ(p->control->requestedMove, 0);
    p->control->requestedMove = 17;
    Ctrl_UpdateLate();
    EXPECT_EQ(p->control->requestedMove, 17) << "only the passes";
    GameSettings_GetWords()->streetModeWord = 0;
    p->control->requestedMove = 5;
    Ctrl_UpdateLate();
    EXPECT_EQ(p->control->requestedMove, 5);
    // A user's mode is given again by the next early step when it is 0.
    GameSettings_SetControllerSide(0, 1);
    Ctrl_BindAll();
    COURT_ACTOR* user = Ctrl_FindPlayerByController(0);
    ASSERT_NE(user, nullptr);
    // With the mode emptied by hand, a mode found after the early step can only have been given by
    // that step.
    user->control->mode = CONTROL_MODE_NONE;
    PadScript_Install();
    // The pads learn which player each slot steers before the early step reads them. The scripted
    // stick of slot 0 then reaches this user.
    PadUser_SyncPlayers();
    PadScript_SetStick(0, 0, 0.8f, 0);
    Ctrl_UpdateEarly();
    EXPECT_NE(user->control->mode, CONTROL_MODE_NONE);
    EXPECT_GT(user->control->desiredSpeed, 0.0f) << "the user's pad state is read: his stick drives him";
    PadScript_Install();
}

TEST_F(UserControl, TheBestDefenderToTakeStandsNearTheBasketTheOffenceAttacks)
{
    COURT_ACTOR* user = away->onCourt;
    user->control->controllerIndex = 3;
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    int32_t i = 0;
    // The defenders are spread along x at -400, -250, -100 and so on, 150 cm apart, on a line at z
    // 600 towards the attacked basket. None of them is close to it.
    for (COURT_ACTOR* d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d), ++i)
        Motion_PlaceActor(d, 0, -400.0f + 150.0f * static_cast<float>(i), dir * 600.0f);
    COURT_ACTOR* near = Id(away, 4);
    // Moved after the loop, which placed him with the others: 1272.54 - 150 puts him at 1122.54,
    // well nearer the basket than the 600 of his teammates.
    Motion_PlaceActor(near, 0, 0.0f, dir * (1272.54f - 150.0f));
    EXPECT_EQ(Ctrl_BestDefenderToTake(user), near);
    // The switch takes him.
    user->control->requestedMove = CONTROL_COMMAND_BEST_DEFENDER;
    // The command has to choose the same player as the direct query above, since nobody has moved
    // in between.
    Ctrl_DecodeSwitch(user, nullptr);
    EXPECT_EQ(near->control->controllerIndex, 3);
    EXPECT_NE(near->control->stateBits & CONTROL_STATE_SWITCHED, 0u) << "arrived by a switch";
}

// A basket's restart is prepared for its dead ball and stays so through it and through an injury
// stoppage in it. Play going live spends it, and so does a new restart set for something else, so
// a later stoppage sets its own restart rather than keep one already used.
TEST_F(UserControl, APreparedRestartHoldsThroughItsDeadBallAndIsSpentByLivePlayOrANewRestart)
{
    TEAM_AI_RECORD* scoredOn = Game_GetState()->defence;
    ASSERT_NE(scoredOn, nullptr);
    const auto basket = [] {
        // Live play spends an earlier preparation, so going live first means the 1 expected
        // afterwards comes from this basket.
        Game_SetPhase(PHASE_LIVE);
        BALL_RECORD* ball = Ball_GetGameBall();
        ball->flags |= BALL_FLAG_SCORING;
        Game_OnFieldGoalMade(Game_GetState()->offence->onCourt, ball, 0);
    };
    // The steps run in order on one game and each starts from what the last one left, so moving or
    // removing a row changes what the later ones prove.
    const struct {
        const char* step;
        // A std::function and not a plain pointer, because some steps capture the side scored on.
        std::function<void()> run;
        // The state expected after the step has run, not before it.
        int32_t prepared;
    } steps[] = {
        {"a new game", [] { Game_Reset(); }, 0},
        {"a basket", basket, 1},
        {"an injury stoppage in its dead ball", [] { Game_SetPhase(PHASE_INJURY); }, 1},
        {"back to the dead ball", [] { Game_SetPhase(PHASE_DEAD_BALL); }, 1},
        {"the inbound goes live", [] { Game_SetPhase(PHASE_LIVE); }, 0},
        {"another basket", basket, 1},
        {"a whistle's restart in its dead ball", [&] { Game_SetRestartForKind(scoredOn, RESTART_DEFAULT, 0); }, 0},
        {"a restart prepared for a side", [&] { Control_PrepareRestart(scoredOn, 0); }, 1},
        {"a timeout in its dead ball",
         [] {
             // A timeout and the return from it in one step. Neither is live play, so the restart
             // prepared in the row above must come through both.
             Game_SetPhase(PHASE_TIMEOUT);
             Game_SetPhase(PHASE_DEAD_BALL);
         },
         1},
        {"a new game again", [] { Game_Reset(); }, 0},
        {"a restart prepared for no side", [] { Control_PrepareRestart(nullptr, 0); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        // Read after every step, so a failure names the very change of phase that spent the
        // restart or kept it wrongly.
        EXPECT_EQ(Control_IsRestartPrepared(), s.prepared);
    }
}

}  // namespace

namespace {

TEST_F(UserControl, EachSidesControlledPlayerIsItsFirstWithAControllerAndAPickedTeammateShowsThePrompts)
{
    EXPECT_EQ(Ctrl_GetControlledPlayer(home), nullptr) << "the computer plays the whole side";
    EXPECT_EQ(Ctrl_GetControlledPlayer(nullptr), nullptr);
    // Slot 4 goes to the away side, locked to id 3. The home side stays with the computer, and its
    // result must still be nobody.
    GameSettings_SetControllerSide(4, 2);
    GameSettings_SetPlayerLock(4, 3);
    Ctrl_BindAll();
    EXPECT_EQ(Ctrl_GetControlledPlayer(home), nullptr);
    EXPECT_EQ(Ctrl_GetControlledPlayer(away), Id(away, 3));

    // The clipboard's pick shows the prompts while his side's prompt is shown, and only a
    // computer player does: the user's own player has his own controller's.
    PadScript_Install();
    PROMPT_STATE* prompt = Prompt_Get();
    COURT_ACTOR* picked = Id(away, 1);
    // Index 1 is the away side in the prompt state. The pick alone is not enough: until a prompt
    // is shown the answer stays 0.
    prompt->sides[1].selected = picked;
    EXPECT_EQ(Control_IsPromptPlayer(picked), 0) << "no prompt shown";
    // Shows a prompt for the away side with 4 seconds to run; the tick of 5 seconds further down
    // is therefore enough to end it.
    Prompt_SetSidePrompt(1, 4, 4.0f);
    EXPECT_EQ(Control_IsPromptPlayer(picked), 1);
    EXPECT_EQ(Control_IsPromptPlayer(Id(home, 1)), 0) << "the other side's prompt is not shown";
    // The prompt is still running here, so the 0 comes from the controller this player has and not
    // from time.
    prompt->sides[1].selected = Id(away, 3);
    EXPECT_EQ(Control_IsPromptPlayer(Id(away, 3)), 0) << "a user's player is no prompt player";
    Prompt_TickSide(&prompt->sides[1], 5.0f);
    // The pick goes back to the computer player who was accepted before, so the expired time is
    // the only reason left to refuse him.
    prompt->sides[1].selected = picked;
    EXPECT_EQ(Control_IsPromptPlayer(picked), 0) << "the prompt's time ran out";
    EXPECT_EQ(Control_IsPromptPlayer(nullptr), 0);
}

}  // namespace
