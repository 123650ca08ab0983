/*
 * Takes player changes from the queue to the court in a headless game, and checks the coach's
 * reasons for wanting them. A change waits in a slot of the team's block, is collected into the
 * executed list when play allows it, and then Subs_Dispatch counts it down and puts the newcomer
 * behind the leaver's court actor. Subs_ExecuteNow and Subs_ApplyBothRosterOnly reach the same
 * result without the count-down. The tests set the phase, clock and free-throw call in the global
 * game state by hand, as these decide whether a change may go ahead.
 */
#include "basketball/code/ai/substitutions.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gamedata.h"
#include "tests/support/court_cues.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"

namespace {

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

// A computer-versus-computer headless game in live play; the home side on offence.
class Substitutions : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        // A failed assertion here skips the test body, so no test runs with unset team records or
        // a null block.
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
        block = TeamPlay_GetBlock(home);
        ASSERT_NE(block, nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // The k-th roster player of the team who sits on the bench.
    static PLAYER_RECORD* Bench(TEAM_AI_RECORD* team, int32_t k)
    {
        // The count k drops only for players off the court, because the right side of && is not
        // evaluated for the others. With k = 1 the first bench player lowers it to 0 and the
        // second is returned. Null comes back when the bench is shorter than that, and the answer
        // changes once somebody has come on.
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p))
            if (!GamePlayer_IsOnCourt(RecordOf(p)) && k-- == 0) return p;
        return nullptr;
    }
    // Slots run from 1 to 5 here as in the queue calls, while the block's queued array counts from
    // 0.
    static COURT_ACTOR* Slot(TEAM_AI_RECORD* team, int32_t s) { return TeamAI_FindPlayerById(team, s); }
    // Frames until neither team has a substitution under way, at most n.
    void RunUntilSettled(int32_t n)
    {
        // Running out of frames is not reported, so the caller has to check afterwards that
        // nothing is pending.
        for (int32_t i = 0; i < n && Ctrl_IsSubstitutionPending(); ++i) game.Step();
    }

    HEADLESS_GAME game;
    COURT_CUES courtCues;  // the substitution horn heard through the cue player
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
    TEAM_PLAY_STATE* block = nullptr;
};

TEST_F(Substitutions, TheQueueRefusesBadSlotsStrangersAndSecondPlaces)
{
    PLAYER_RECORD* a = Bench(home, 0);
    PLAYER_RECORD* b = Bench(home, 1);
    PLAYER_RECORD* stranger = Bench(away, 0);
    const struct {
        int32_t slot;
        PLAYER_RECORD* player;
        int32_t answer;
        int32_t count;
        const char* why;
    } cases[] = {
        {0, a, 0, 0, "slots start at 1"},
        {6, a, 0, 0, "five slots"},
        {2, nullptr, 0, 0, "nobody"},
        {2, stranger, 0, 0, "a roster player of the other team"},
        {2, a, 1, 1, "queued"},
        {3, a, 0, 1, "the same player into a second slot"},
        {2, b, 0, 1, "a slot already holding a wanted player"},
        {3, b, 1, 2, "another player into another slot"},
    };
    // The rows build on one another in a single block: the fifth puts a into slot 2, which is why
    // a is then refused for slot 3 and b for slot 2. Changing their order would change the
    // answers.
    for (const auto& c : cases) {
        EXPECT_EQ(Ctrl_QueueSubstitution(block, c.slot, c.player), c.answer) << c.why;
        EXPECT_EQ(block->queuedCount, c.count) << c.why;
    }
    // Removing a from slot 2 leaves b alone in slot 3, so the count falls from 2 to 1 and a second
    // removal finds nothing.
    EXPECT_EQ(Subs_Dequeue(block, 2), 1);
    EXPECT_EQ(Subs_Dequeue(block, 2), 0) << "a free slot";
    EXPECT_EQ(block->queuedCount, 1);
    block->subsForce = 1;
    EXPECT_EQ(Subs_ClearIfForced(block), 1);
    EXPECT_EQ(block->queuedCount, 0);
    // Index 2 is slot 3, where b was still waiting.
    EXPECT_EQ(block->queued[2], nullptr);
    // The first call used up the force flag, so the second has nothing to do.
    EXPECT_EQ(Subs_ClearIfForced(block), 0);
}

TEST_F(Substitutions, APlayerQueuedIntoHisOwnSlotIsNoChangeEvenUnderTheForceFlag)
{
    PLAYER_RECORD* a = Bench(home, 0);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 2, a), 1);
    // The queue itself accepts a player for the slot he already holds; the entry is dropped only
    // when the changes are collected.
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 3, Actor_GetRosterPlayer(Slot(home, 3))), 1);
    block->subsForce = 1;
    EXPECT_EQ(Subs_CollectPending(block), 1) << "only the real change counts";
    EXPECT_EQ(block->executed[0].leaving, Slot(home, 2));
    EXPECT_EQ(block->executed[0].entering, a);
    // Both entries leave the queue although only one reached the executed list, so the empty
    // change cannot linger and be looked at again.
    EXPECT_EQ(block->queuedCount, 0);
    EXPECT_EQ(block->subsForce, 0) << "the force flag only reports once";
}

TEST_F(Substitutions, TheFreeThrowShootersChangeWaitsUntilHisFreeThrowsAreOver)
{
    COURT_ACTOR* shooter = Slot(home, 4);
    PLAYER_RECORD* a = Bench(home, 0);
    Game_GetState()->call.player = shooter;
    // Word 1 of the call is the number of free throws the shooter still has to take; it alone
    // decides below when his change may go ahead.
    Game_GetState()->call.words[1] = 2;
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 4, a), 1);
    EXPECT_EQ(Subs_CollectPending(block), 0);
    // Slot 4 sits at index 3. A refused collection must leave the entry in place, or the change
    // would be lost instead of delayed.
    EXPECT_EQ(block->queued[3], a) << "his slot stays queued";
    Game_SetPhase(PHASE_FREE_THROWS);
    Subs_Dispatch();
    EXPECT_EQ(block->subsFlags, 0u) << "between his free throws nothing is raised for him";
    EXPECT_EQ(block->queuedCount, 1);
    Game_GetState()->call.words[1] = 1;
    EXPECT_EQ(Subs_CollectPending(block), 0) << "one free throw left";
    Game_GetState()->call.words[1] = 0;
    EXPECT_EQ(Subs_CollectPending(block), 1) << "his free throws are over";
    EXPECT_EQ(block->executed[0].leaving, shooter);
    // The call is part of the global game state, so it is emptied to stop this shooter from
    // holding up changes elsewhere.
    Game_GetState()->call = GAME_CALL{};
}

// Queued himself, into a team-mate's slot or off the court, the shooter still stays on his actor
// until his free throws are over: once a change of slots moved him to a lane player's actor, who
// then took the line, and the throws waited for good.
TEST_F(Substitutions, AShooterQueuedHimselfStaysOnHisActorUntilHisFreeThrowsAreOver)
{
    for (const bool intoAnotherSlot : {true, false}) {
        SCOPED_TRACE(intoAnotherSlot ? "into another slot" : "off the court");
        COURT_ACTOR* shooter = Slot(home, 4);
        PLAYER_RECORD* him = Actor_GetRosterPlayer(shooter);
        Game_GetState()->call.player = shooter;
        Game_GetState()->call.words[1] = 2;
        // Both forms touch the shooter's actor: the first sends him to slot 2 and the second sends
        // a bench player to his slot 4. The hold therefore has to look at the player who is queued
        // as well as at the slot he is queued for.
        ASSERT_EQ(intoAnotherSlot ? Ctrl_QueueSubstitution(block, 2, him) : Ctrl_QueueSubstitution(block, 4, Bench(home, 0)), 1);
        EXPECT_EQ(Subs_CollectPending(block), 0) << "nothing moves him while a throw remains";
        EXPECT_EQ(block->queuedCount, 1) << "the change stays queued";
        Game_SetPhase(PHASE_FREE_THROWS);
        Subs_Dispatch();
        EXPECT_EQ(block->subsFlags, 0u) << "and raises nothing between his throws";
        Game_GetState()->call.words[1] = 0;
        EXPECT_EQ(Subs_CollectPending(block), 1) << "his free throws are over";
        // The leaver is whoever holds the slot that was queued for: slot 2's actor when the
        // shooter moves there, the shooter himself when a bench player takes slot 4.
        EXPECT_EQ(block->executed[0].leaving, intoAnotherSlot ? Slot(home, 2) : shooter);
        Game_GetState()->call = GAME_CALL{};
        // The second pass must begin in live play as the first did, since the loop leaves the
        // phase at free throws.
        Game_SetPhase(PHASE_LIVE);
    }
}

TEST_F(Substitutions, TheNewcomerTakesTheLeaversPlaceControllerAndBehaviour)
{
    game.Step();  // a frame time for the count-down
    // With the period over the ball is dead, so the change may start; in live play the same
    // request would stay in the queue.
    Game_SetPhase(PHASE_PERIOD_OVER);
    COURT_ACTOR* p = Slot(home, 2);
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(p);
    PLAYER_RECORD* newcomer = Bench(home, 0);
    // Read before the change, because afterwards the newcomer's record points to the court actor
    // and the leaver's to this one.
    COURT_ACTOR* bench = RecordOf(newcomer)->actor;
    ASSERT_EQ(bench->kind, ACTOR_KIND_BENCH);
    // An index set by hand, so that finding 3 afterwards shows the controller stayed with the
    // court actor.
    p->control->controllerIndex = 3;
    const VECTOR4 at = p->motion->current.position;
    BHV_STACK* behaviour = p->behaviours;
    CONTROL_RECORD* control = p->control;
    // From here on only Subs_Dispatch is called and no game frame is run, so the times written by
    // the change can be compared with this value.
    const float now = Game_GetElapsedTime();

    ASSERT_EQ(Ctrl_QueueSubstitution(block, 2, newcomer), 1);
    Subs_Dispatch();
    // The first dispatch only collects the change and starts the count-down; the roster player is
    // still the old one, which is why the loop below goes on dispatching.
    EXPECT_EQ(block->subsFlags, SUBS_COUNTING) << "a dead ball raised the request and the change counts down";
    EXPECT_EQ(block->queuedCount, 0);
    EXPECT_EQ(Ctrl_IsSubstitutionPending(), 1);
    // Stops at the dispatch that makes the swap. The limit of 4 turns a count-down that never ends
    // into a failed check instead of a hang.
    for (int32_t i = 0; i < 4 && Actor_GetRosterPlayer(p) == leaver; ++i) Subs_Dispatch();

    EXPECT_EQ(Actor_GetRosterPlayer(p), newcomer) << "the court actor plays the newcomer";
    EXPECT_EQ(RecordOf(newcomer)->actor, p);
    EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(newcomer)));
    EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(leaver)));
    // The two players trade actors. The court actor keeps its place, control record and
    // behaviours, and only the player behind it is new.
    EXPECT_EQ(RecordOf(leaver)->actor, bench) << "the leaver sits on the bench actor";
    EXPECT_EQ(p->motion->current.position.x, at.x);
    EXPECT_EQ(p->motion->current.position.z, at.z);
    EXPECT_EQ(p->control, control);
    EXPECT_EQ(p->control->controllerIndex, 3) << "the leaver's controller";
    EXPECT_EQ(p->behaviours, behaviour) << "and his behaviour";
    // Leaver and newcomer both get the delay, so neither can be changed straight back.
    for (PLAYER_RECORD* who : {leaver, newcomer})
        EXPECT_FLOAT_EQ(RecordOf(who)->nextSubTime, now + SUBS_NEXT_CHANGE_DELAY);
    EXPECT_FLOAT_EQ(RecordOf(newcomer)->entryTime, now);
    EXPECT_FLOAT_EQ(block->lastSubTime, now);
    const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_SUBSTITUTION);
    ASSERT_NE(e, nullptr);
    // In the event, player 1 is the one coming on and player 2 the one going off.
    EXPECT_EQ(e->player1, newcomer);
    EXPECT_EQ(e->player2, leaver);
    EXPECT_NE(EventLog_FindLatestOfType(EVENT_SUBSTITUTIONS_DONE), nullptr);
    EXPECT_EQ(CuesPlaying(u"Ambient:Horn-Sub"), 1);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 4, Bench(home, 1)), 1);
    // Runs the second change at once, without a count-down. The first horn has already covered
    // this stoppage, so the number of cues stays at 1.
    Subs_ExecuteNow(home);
    EXPECT_EQ(CuesPlaying(u"Ambient:Horn-Sub"), 1) << "changes in one stop of the clock sound once";

    for (int32_t i = 0; i < 4 && Ctrl_IsSubstitutionPending(); ++i) Subs_Dispatch();
    EXPECT_EQ(Ctrl_IsSubstitutionPending(), 0) << "the presentation let it end";
    // Still 1 although two changes were queued and run in this stoppage, so the value must not be
    // read as a number of players.
    EXPECT_EQ(Game_GetSubstitutionsDone(), 1);
    EXPECT_EQ(Subs_GetPending(), 0);
}

// A player changed in a dead ball while he fetches the ball leaves the errand on the court: the
// bench actor he goes to took it to the seat, picked the ball up there and never handed it in.
TEST_F(Substitutions, APlayerChangedWhileFetchingTheDeadBallLeavesTheErrandOnTheCourt)
{
    game.Step();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* p = Slot(home, 3);
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(p);
    PLAYER_RECORD* newcomer = Bench(home, 0);
    COURT_ACTOR* bench = RecordOf(newcomer)->actor;
    ASSERT_EQ(bench->kind, ACTOR_KIND_BENCH);
    Bhv_TakeBallFrom(p, Actor_GetRefereeList());
    Bhv_PushHandGameBallTo(p, Actor_GetRefereeList());
    // Proves that the fetch is really on the stack; otherwise the null checks on the bench actor
    // would pass without testing anything.
    ASSERT_NE(Bhv_Find(p->behaviours, &Bhv_FetchBall), nullptr);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 3, newcomer), 1);
    for (int32_t i = 0; i < 6 && Actor_GetRosterPlayer(p) == leaver; ++i) Subs_Dispatch();
    ASSERT_EQ(RecordOf(leaver)->actor, bench) << "the leaver sits on the bench actor";
    // After the swap the leaver is behind the bench actor, so an errand that travelled with him
    // would show up on that actor's behaviours.
    EXPECT_EQ(Bhv_Find(bench->behaviours, &Bhv_FetchBall), nullptr) << "the bench actor runs no fetch";
    EXPECT_EQ(Bhv_Find(bench->behaviours, &Bhv_HandBallTo), nullptr) << "nor a hand-over";
    EXPECT_EQ(Bhv_IsFetching(bench), 0);
}

TEST_F(Substitutions, LivePlayHoldsTheQueueUntilTheBallIsDead)
{
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 1, Bench(home, 0)), 1);
    // Three whole frames with a change waiting: neither the flags nor the queue may move until the
    // phase changes.
    game.Run(3);
    EXPECT_EQ(block->subsFlags, 0u) << "no change while the ball is live";
    EXPECT_EQ(block->queuedCount, 1);
}

TEST_F(Substitutions, TwoPlayersOnTheCourtChangeSlotsByTradingActors)
{
    Game_SetPhase(PHASE_PERIOD_OVER);
    COURT_ACTOR* two = Slot(home, 2);
    COURT_ACTOR* four = Slot(home, 4);
    PLAYER_RECORD* p2 = Actor_GetRosterPlayer(two);
    PLAYER_RECORD* p4 = Actor_GetRosterPlayer(four);
    // One entry is enough for a trade: p4 is queued for slot 2, and p2 moves to slot 4 without an
    // entry of his own.
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 2, p4), 1);
    // Taken as a baseline before the trades, so the check does not depend on cues that were
    // already playing.
    const int32_t horns = CuesPlaying(u"Ambient:Horn-Sub");
    Subs_ExecuteNow(home);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 2, p2), 1);
    Subs_ExecuteNow(home);
    EXPECT_EQ(Actor_GetRosterPlayer(two), p2) << "and back";
    EXPECT_EQ(CuesPlaying(u"Ambient:Horn-Sub"), horns) << "nobody came on: no cue";
    EXPECT_EQ(Game_GetSubstitutionsDone(), 1);
    // The first two trades cancel each other; this third one is left standing so that both actors
    // can be checked with their new players.
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 2, p4), 1);
    Subs_ExecuteNow(home);
    EXPECT_EQ(Actor_GetRosterPlayer(two), p4);
    EXPECT_EQ(Actor_GetRosterPlayer(four), p2);
    EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(p2)));
    EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(p4)));
}

TEST_F(Substitutions, TheComputersCoachChangesATiredPlayerAtADeadBall)
{
    COURT_ACTOR* tired = Slot(away, 3);
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(tired);
    GamePlayer_SetEnergy(RecordOf(leaver), 0.5f);
    EXPECT_EQ(Subs_GetReason(away, tired, 0), SUBS_REASON_TIRED);
    EXPECT_EQ(Subs_GetReason(home, Slot(home, 3), 0), SUBS_REASON_STAYS) << "a fresh starter stays";
    game.Run(3);
    EXPECT_EQ(Actor_GetRosterPlayer(tired), leaver) << "not in live play";
    Game_SetPhase(PHASE_DEAD_BALL);
    // The change now comes from the coach inside the game frame, not from a queue call by the
    // test. It has up to 60 frames and the loop ends as soon as the actor has another player.
    for (int32_t i = 0; i < 60 && Actor_GetRosterPlayer(tired) == leaver; ++i) game.Step();
    EXPECT_NE(Actor_GetRosterPlayer(tired), leaver) << "the gameplay frame changed him";
    EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(leaver)));
    // The newcomer may take another slot, its holder moving over to the one left open.
    int32_t newcomers = 0;
    for (COURT_ACTOR* a = away->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        const PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        // Players who started are passed over, so what is left is whoever came off the bench, in
        // whichever slot he ended up.
        if (GameStats_GetStarted(&r->stats) != 0) continue;
        ++newcomers;
        // The replacement must be at least 0.05 fresher than the tired player: with 0.5 for the
        // leaver, 0.55 or more.
        EXPECT_GE(GamePlayer_GetEnergy(r), 0.5f + 0.05f) << "for a fresher one";
    }
    EXPECT_EQ(newcomers, 1) << "one bench player came on";
    RunUntilSettled(120);
    EXPECT_EQ(Ctrl_IsSubstitutionPending(), 0);
    // He rests: the changed players are not changed again before their next time.
    GamePlayer_SetEnergy(Actor_GetGamePlayer(tired), 0.5f);
    // The same energy of 0.5 gave the tired reason at the top of the test; the time of his next
    // change is what holds it back now.
    EXPECT_EQ(Subs_GetReason(away, tired, 0), SUBS_REASON_STAYS);
}

TEST_F(Substitutions, TheCoachReasonsForEachPlayer)
{
    COURT_ACTOR* p = Slot(away, 2);
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(p);
    const struct {
        float energy;
        int32_t injuryState;
        int32_t fouledOut;
        int32_t starter;
        int32_t reason;
        const char* why;
    } cases[] = {
        {1.0f, INJURY_STATE_NONE, 0, 1, SUBS_REASON_STAYS, "a fresh starter"},
        {0.6f, INJURY_STATE_NONE, 0, 1, SUBS_REASON_TIRED, "a tired starter"},
        {1.0f, INJURY_STATE_OUT, 0, 1, SUBS_REASON_UNABLE, "hurt"},
        {1.0f, INJURY_STATE_NONE, 1, 1, SUBS_REASON_UNABLE, "fouled out"},
        {1.0f, INJURY_STATE_NONE, 0, 0, SUBS_REASON_STARTER_BACK, "a bench player standing in"},
    };
    // Each row writes all the fields it depends on, so nothing carries over from the row before.
    for (const auto& c : cases) {
        r->energy = c.energy;
        r->injuryState = c.injuryState;
        // A return time far beyond the game's clock, so that the hurt player cannot count as
        // recovered.
        r->injuryReturnTime = 1.0e9f;
        r->fouledOut = c.fouledOut;
        GameStats_SetStarted(&r->stats, c.starter);
        EXPECT_EQ(Subs_GetReason(away, p, 0), c.reason) << c.why;
    }
    // Energy of 0.6 already counts as tired above, so 0.5 would give that reason too. The one free
    // throw still to come has to override it.
    r->energy = 0.5f;
    r->injuryState = INJURY_STATE_NONE;
    r->fouledOut = 0;
    GameStats_SetStarted(&r->stats, 1);
    Game_GetState()->call.player = p;
    Game_GetState()->call.words[1] = 1;
    EXPECT_EQ(Subs_GetReason(away, p, 0), SUBS_REASON_STAYS) << "the shooter of the free throws";
    Game_GetState()->call = GAME_CALL{};
}

// A lead big for the time left puts the coach in big-lead mode, which holds until the lead falls
// five points below the threshold; late in a close game he keeps his best five on.
TEST_F(Substitutions, TheCoachsBigLeadModeHoldsDownToFivePointsBelowItsThreshold)
{
    Game_GetState()->periodLength = 720.0f;
    const struct {
        int32_t period;
        float clock;
        int32_t lead;
        int32_t mode;
        int32_t nearEnd;
        const char* why;
    } cases[] = {
        {4, 100.0f, 16, 1, 0, "sixteen up with 100 s left: the threshold is 15"},
        {4, 100.0f, 11, 1, 0, "it holds at eleven"},
        {4, 100.0f, 10, 1, 0, "and at ten"},
        {4, 100.0f, 9, 0, 1, "nine ends it, late in the game"},
        {4, 100.0f, 14, 0, 1, "fourteen does not bring it back"},
        {2, 100.0f, 40, 0, 0, "never before the third period"},
    };
    // The row order matters because the mode is remembered between calls. With a threshold of 15
    // it goes on at 16, holds down to 10 and ends at 9. A lead of 14 then stays off, although 11
    // and 10 kept it on before.
    for (const auto& c : cases) {
        Game_GetState()->period = c.period;
        Game_SetGameClock(c.clock);
        // The away side's value is 0, so the difference between the teams is the row's lead.
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(c.lead));
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, 0.0f);
        // Starts at -1, which no row expects, so a call that leaves it unwritten is noticed.
        int32_t nearEnd = -1;
        EXPECT_EQ(Subs_GetBigLeadMode(home, &nearEnd), c.mode) << c.why;
        EXPECT_EQ(nearEnd, c.nearEnd) << c.why;
    }
}

TEST_F(Substitutions, AnInjuredPlayerIsReplacedWhenHisStoppageEnds)
{
    COURT_ACTOR* hurt = Slot(home, 1);
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(hurt);
    Game_SetPhase(PHASE_DEAD_BALL);
    Injury_Init();
    // Row 22 gives type 18, which keeps him out.
    ASSERT_EQ(Injury_Start(22, hurt, 0), 1);
    Injury_EnterStoppage();
    // Brings the stoppage timer down so that the single update below reaches the end of the
    // stoppage.
    GameTimer_Set(79, 1);
    Injury_Update(0.05f);
    EXPECT_EQ(RecordOf(leaver)->injuryState, INJURY_STATE_OUT);
    // Subs_Dispatch is not called here, so the replacement has to come from the injury update
    // itself, without waiting for a count-down.
    EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(leaver))) << "replaced at once";
    PLAYER_RECORD* newcomer = Actor_GetRosterPlayer(hurt);
    EXPECT_NE(newcomer, leaver);
    EXPECT_TRUE(GamePlayer_IsOnCourt(RecordOf(newcomer)));
    EXPECT_EQ(hurt->team, home);
}

TEST_F(Substitutions, TheRosterOnlyPathChangesPlayersWithoutAPresentation)
{
    PLAYER_RECORD* a = Bench(home, 0);
    PLAYER_RECORD* two = Actor_GetRosterPlayer(Slot(home, 2));
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 1, a), 1);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 3, two), 1);
    // Has to be read before the changes are applied, since slot 3 holds another player afterwards.
    PLAYER_RECORD* three = Actor_GetRosterPlayer(Slot(home, 3));
    // Two entries move three players on the court: a comes into slot 1, the player of slot 2 goes
    // to slot 3, and the player pushed out there fills the empty slot 2.
    EXPECT_EQ(Subs_ApplyBothRosterOnly(), 1);
    EXPECT_EQ(Actor_GetRosterPlayer(Slot(home, 1)), a);
    EXPECT_EQ(Actor_GetRosterPlayer(Slot(home, 3)), two);
    EXPECT_EQ(Actor_GetRosterPlayer(Slot(home, 2)), three) << "the slot-3 player moved to slot 2";
    EXPECT_EQ(block->queuedCount, 0);
    EXPECT_EQ(Ctrl_IsSubstitutionPending(), 0);
    EXPECT_EQ(Subs_ApplyBothRosterOnly(), 0) << "nothing queued";
}

TEST_F(Substitutions, TwoActorsExchangePlacesControlsAndBehavioursButKeepTheirOwnMoveWords)
{
    COURT_ACTOR* a = Slot(home, 1);
    COURT_ACTOR* b = Slot(home, 2);
    // Every pair of values differs between the actors, so an exchange that misses a field or
    // copies one way only is caught.
    a->motion->current.position = VECTOR4{100.0f, 0.0f, 200.0f, 1.0f};
    b->motion->current.position = VECTOR4{-300.0f, 0.0f, 50.0f, 1.0f};
    a->control->controllerIndex = 2;
    b->control->controllerIndex = -1;
    a->moveState->seatIndex = 7;
    b->moveState->seatIndex = 9;
    MOVE_HANDLER ka = a->moveState->kindCallback;
    MOVE_HANDLER kb = b->moveState->kindCallback;
    BHV_STACK* sa = a->behaviours;
    BHV_STACK* sb = b->behaviours;
    PLAYER_RECORD* pa = Actor_GetRosterPlayer(a);
    PLAYER_RECORD* pb = Actor_GetRosterPlayer(b);

    // The reverse of a substitution: there the actor stays put and gets a new player, while here
    // each actor keeps its player and takes over the other's place, controller and behaviour
    // stack. The seat and the move callback describe the actor itself and must not travel.
    Subs_ExchangeActors(a, b);
    EXPECT_NEAR(a->motion->current.position.x, -300.0f, 0.01f);
    EXPECT_NEAR(b->motion->current.position.z, 200.0f, 0.01f);
    EXPECT_EQ(a->control->controllerIndex, -1);
    EXPECT_EQ(b->control->controllerIndex, 2);
    EXPECT_EQ(a->moveState->seatIndex, 7) << "the seat stays with the actor";
    EXPECT_EQ(b->moveState->seatIndex, 9);
    EXPECT_EQ(a->moveState->kindCallback, ka);
    EXPECT_EQ(b->moveState->kindCallback, kb);
    EXPECT_EQ(a->behaviours, sb);
    EXPECT_EQ(b->behaviours, sa);
    EXPECT_EQ(a->behaviours->gestureTime, -100.0f) << "the exchanged stacks act at once";
    EXPECT_EQ(Actor_GetRosterPlayer(a), pa) << "each player keeps his actor";
    EXPECT_EQ(Actor_GetRosterPlayer(b), pb);
}

}  // namespace

namespace {

// The injury line-up hands the changes over step by step: the injured player's team first (step
// 4 until its block is clear, then 5), then the other team (step 7, then 8).
TEST_F(Substitutions, TheInjuryLineUpStepsThroughBothTeamsChanges)
{
    game.Step();  // a frame time for the count-down
    Game_SetPhase(PHASE_INJURY);
    // Names the injured player's team, which decides whose changes the first step waits for.
    Game_SetSubstitutionTeam(home);
    PLAYER_RECORD* in = Bench(home, 0);
    PLAYER_RECORD* other = Bench(away, 0);
    ASSERT_EQ(Ctrl_QueueSubstitution(block, 1, in), 1);
    ASSERT_EQ(Ctrl_QueueSubstitution(TeamPlay_GetBlock(away), 1, other), 1);
    TeamPlay_SetRestartWord(4);
    // Dispatching goes on until the step moves by itself, with 20 calls as the limit. The away
    // change is queued as well but is not looked at until the second half of the test.
    for (int32_t i = 0; i < 20 && TeamPlay_GetRestartWord() == 4; ++i) Subs_Dispatch();
    EXPECT_EQ(TeamPlay_GetRestartWord(), 5);
    EXPECT_EQ(Actor_GetRosterPlayer(Slot(home, 1)), in);
    EXPECT_EQ(block->subsFlags, 0u);
    // Subs_Dispatch takes the word from 4 to 5 only; the test sets 7 by hand to begin the other
    // team's part.
    TeamPlay_SetRestartWord(7);
    for (int32_t i = 0; i < 20 && TeamPlay_GetRestartWord() == 7; ++i) Subs_Dispatch();
    EXPECT_EQ(TeamPlay_GetRestartWord(), 8);
    EXPECT_EQ(Actor_GetRosterPlayer(Slot(away, 1)), other);
    // The restart word and the substitution team are shared state, so both are put back.
    TeamPlay_SetRestartWord(0);
    Game_SetSubstitutionTeam(nullptr);
}

}  // namespace

// At the start of the second half (and of each overtime) the starters stay and everyone else on
// the court makes way, whatever his condition, unless he cannot play.
TEST_F(Substitutions, TheSecondHalfSendsEveryNonStarterOnTheCourtOut)
{
    COURT_ACTOR* p = Slot(away, 4);
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(p);
    const struct {
        int32_t n;
        int32_t started;
        int32_t fouledOut;
        int32_t reason;
        const char* why;
    } cases[] = {
        {3, 0, 0, SUBS_REASON_STARTER_BACK, "a bench player at the second half"},
        {5, 0, 0, SUBS_REASON_STARTER_BACK, "and at an overtime"},
        {3, 1, 0, SUBS_REASON_STAYS, "a starter at the second half"},
        {3, 0, 1, SUBS_REASON_UNABLE, "fouled out"},
        {0, 1, 0, SUBS_REASON_STAYS, "a fresh starter during play"},
    };
    // The first value of a row is the period being started, or 0 during play. Energy is kept at
    // 1.0, so tiredness can never be the reason, and fouling out comes before the rule that brings
    // the starters back.
    for (const auto& c : cases) {
        GameStats_SetStarted(&r->stats, c.started);
        r->fouledOut = c.fouledOut;
        r->energy = 1.0f;
        EXPECT_EQ(Subs_GetReason(away, p, c.n), c.reason) << c.why;
    }
    r->fouledOut = 0;
    GameStats_SetStarted(&r->stats, 1);
}

TEST_F(Substitutions, TheComputerKeepsTimeoutsByPeriodAndLateClock)
{
    // The reserve falls from 5 in the first period to 3 in the third. In the fourth the clock
    // counts too: 3 with 600 s left, 1 with 100 s and 0 with 29 s. An overtime with 100 s left
    // gives the same 1 as the fourth period.
    const struct {
        int32_t period;
        float clock;
        int32_t reserve;
    } cases[] = {{1, 600.0f, 5}, {2, 600.0f, 4}, {3, 600.0f, 3}, {4, 600.0f, 3}, {4, 100.0f, 1}, {4, 29.0f, 0}, {5, 100.0f, 1}};
    for (const auto& c : cases) {
        Game_GetState()->period = c.period;
        Game_SetGameClock(c.clock);
        EXPECT_EQ(Timeout_GetReserve(), c.reserve) << "period " << c.period << ", clock " << c.clock;
    }
}

// Each on-court player in foul trouble leaves his and the next positions short.
TEST_F(Substitutions, TheFoulTroubleMaskCoversTheNeighbouringPositions)
{
    GameSettings_GetRecord()->foulOut = 6;
    Game_GetState()->period = 1;
    Game_SetGameClock(600.0f);
    EXPECT_EQ(Team_GetFoulTroubleMask(away), 0u);
    COURT_ACTOR* p = Slot(away, 1);
    // Two fouls in the first period with 600 s on the clock are already trouble when six put a
    // player out.
    Actor_GetGamePlayer(p)->fouls = 2;
    // Bit n stands for position n. Position 2 sets bits 1, 2 and 3, which is 0xE; the end
    // positions have one neighbour only and do not wrap round, so position 0 gives 0x3 and
    // position 4 gives 0x18.
    const uint32_t masks[5] = {0x3, 0x7, 0xE, 0x1C, 0x18};
    EXPECT_EQ(Team_GetFoulTroubleMask(away), masks[Actor_GetRosterPlayer(p)->position % 5]);
    Actor_GetGamePlayer(p)->fouls = 0;
}

// The quick check asks for a full one once a player tires, at most every 0.7 of a period.
TEST_F(Substitutions, TheQuickCheckAsksForAFullCheckWhenAPlayerTires)
{
    Game_GetState()->period = 2;
    // With a period of 60 s the wait between full checks is 0.7 * 60 = 42 s. The clock stands at
    // the start of period 2, so 60 s have been played and the first check is not held back.
    Game_GetState()->periodLength = 60.0f;
    Game_SetGameClock(60.0f);  // a period played
    EXPECT_EQ(Subs_ShouldCheckNow(away), 0) << "everyone is fresh";
    Actor_GetGamePlayer(Slot(away, 2))->energy = 0.7f;
    // The call just before answered 0 and did not start the wait, or this one would be refused.
    // Only a check that is granted does, which is why the next call gives 0 with no time gone by.
    EXPECT_EQ(Subs_ShouldCheckNow(away), 1);
    EXPECT_EQ(Subs_ShouldCheckNow(away), 0) << "not again so soon";
    Actor_GetGamePlayer(Slot(away, 2))->energy = 1.0f;
}

// A line-up on a run of six points more than the other side's keeps playing however tired.
TEST_F(Substitutions, ALineUpOnARunIsNotChecked)
{
    Game_GetState()->period = 2;
    Game_GetState()->periodLength = 60.0f;
    Game_SetGameClock(60.0f);
    Actor_GetGamePlayer(Slot(away, 2))->energy = 0.7f;
    // The tired player alone would bring a check, as in the test before; the run is the one thing
    // added here.
    GameStats_AddRun(Game_GetAwayTeam(), 6);
    TEAM_AI_RECORD* onRun = nullptr;
    int32_t first = 0, second = 0, minutes = 0;
    TeamPlay_GetRotationNumbers(&onRun, &first, &second, &minutes);
    EXPECT_EQ(onRun, away);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(minutes, ROTATION_MINUTES_SETTING);
    EXPECT_EQ(Subs_ShouldCheckNow(away), 0) << "a 6-0 run keeps the tired line-up on";
    // One point for the home side leaves the away run at 6 and cuts the margin to 6 - 1 = 5, just
    // under the limit. The refusal above did not start the wait, so the check is granted at once.
    GameStats_AddRun(Game_GetHomeTeam(), 1);
    EXPECT_EQ(TeamPlay_GetRotationCount(away), 5) << "6-1";
    EXPECT_EQ(Subs_ShouldCheckNow(away), 1) << "a margin of five does not";
    Actor_GetGamePlayer(Slot(away, 2))->energy = 1.0f;
}
