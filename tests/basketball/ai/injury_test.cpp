/*
 * Exercises how an injury is rolled, recorded, stopped for and recovered from. The chance tests
 * vary the move, the contact player's weight, the trainer and the sliders; the later ones follow
 * an injury from Injury_Start through Injury_EnterStoppage to Injury_Update, which stays in
 * PHASE_INJURY until game timer 79 is set. The injury module, game state and event log are global,
 * so the fixture sets them up and shuts them down around each test, and loops call Injury_Init to
 * drop the injury a previous pass left pending. Random results are checked as frequencies under a
 * fixed seed or as ranges.
 */
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/injury.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/inbound.h"

#include <functional>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/sliders.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "basketball/code/ai/getup.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/mvs.h"

namespace {

// The whistle's action takes no arguments, so the count has to live in a global; SetUp sets it
// back to zero.
int g_whistleActions = 0;
void CountWhistleAction() { ++g_whistleActions; }

// Three home players, the first on court; a dead ball with 100 s on the clock.
class Injuries : public ::testing::Test {
protected:
    // The rosters are handed over before the team and game records are created, and only then is
    // the first actor fetched. After that the fixture puts its own move state and contact record
    // into the actor, so a test can choose the move and the contact by writing plain fields.
    void SetUp() override
    {
        ResetSidesAndSliders();
        TimerRoot_Init();
        Game_Reset();
        Actor_ClearAllActors();
        Actor_CreatePlayers(2, 0);
        Actor_CreateBench(0, 0);
        players.resize(3);
        for (PLAYER_RECORD& p : players) {
            std::memset(&p, 0, sizeof(p));
            // The uniform 60 matters: the chance test expects AI_GetRating25 to give exactly this
            // value.
            for (uint8_t& r : p.ratings) r = 60;
            p.weight = 200.0f;
        }
        // The null entry ends the list, since SetGameTeamPlayers is given no count. The pointers
        // stay valid because the players vector is not resized again.
        list = {&players[0], &players[1], &players[2], nullptr};
        SetGameTeamPlayers(0, list.data());
        SetGameTeamPlayers(1, nullptr);
        TeamAI_SetUpRecords(2, 0, 0, 0);
        GamePlayer_CreateRecords();
        actor = Actor_GetOnCourtPlayers();
        ASSERT_NE(actor, nullptr);
        // The actor's real move state is kept for TearDown; the zeroed one that replaces it
        // belongs to the fixture and dies with it.
        savedMove = actor->moveState;
        std::memset(&move, 0, sizeof(move));
        std::memset(&descriptor, 0, sizeof(descriptor));
        move.current = &descriptor;
        actor->moveState = &move;
        std::memset(&heavy, 0, sizeof(heavy));
        heavy.weight = 240.0f;
        // The second player on court is the one the first may touch.
        other = Actor_NextInKindList(actor);
        ASSERT_NE(other, nullptr);
        savedOwner = other->owner;
        savedContact = actor->contact;
        records = CONTACT_RECORD{};
        actor->contact = &records;
        // A dead ball with 100 s left is a state in which Injury_CanOccur answers 1, so each test
        // starts from a point where an injury is possible.
        Game_SetPhase(PHASE_DEAD_BALL);
        Game_SetGameClock(100.0f);
        Injury_Init();
        EventLog_Init();
        g_whistleActions = 0;
    }
    void TearDown() override
    {
        // The actors outlive the fixture's members they were pointed at, so the saved move state,
        // contact record and owner go back before the shutdown calls run.
        actor->moveState = savedMove;
        EventLog_Shutdown();
        actor->contact = savedContact;
        other->owner = savedOwner;
        // The weight column test turns this actor into a referee, so the kind is restored here for
        // every test.
        other->kind = ACTOR_KIND_PLAYER;
        Injury_Shutdown();
        ReleaseGameSidesAndSliders();
    }
    PLAYER_GAME_RECORD* Record() { return Actor_GetGamePlayer(actor); }
    // The third player's game record: he sits on the bench.
    PLAYER_GAME_RECORD* Bench() { return static_cast<PLAYER_GAME_RECORD*>(players[2].gameRecord); }
    // The move kind sits in the top byte of the descriptor's word: 0x35 is stored as 0x35000000.
    // Writing it changes the actor's current move at once, as long as moveState->current still
    // points at this descriptor.
    void MoveKind(uint32_t kind) { descriptor.kind = kind << 24; }
    // The heavy player touched him a frame ago.
    void LighterInContact()
    {
        // The second actor is made to stand for the heavy player by swapping its owner, then its
        // slot bit is set in the first entry of the contact ring. Both are needed: the bit says
        // who was touched, the owner says how much he weighs.
        other->owner = reinterpret_cast<intptr_t>(&heavy);
        records.ring[0] |= Contact_GetSlotBit(other);
    }

    std::vector<PLAYER_RECORD> players;
    std::vector<PLAYER_RECORD*> list;
    // On neither team's list; he is reached only through the other actor's owner field, and only
    // his weight is filled in.
    PLAYER_RECORD heavy;
    COURT_ACTOR* other = nullptr;
    intptr_t savedOwner = 0;
    CONTACT_RECORD records{};
    CONTACT_RECORD* savedContact = nullptr;
    COURT_ACTOR* actor = nullptr;
    MOVE_STATE* savedMove = nullptr;
    MOVE_STATE move;
    MOVE_DESCRIPTOR descriptor;
};

TEST_F(Injuries, TheTablesHoldTheirRows)
{
    EXPECT_EQ(Injury_GetTypeRow(0)->weight, 0) << "healthy is never picked";
    EXPECT_EQ(Injury_GetTypeRow(3)->minDays, 280);
    EXPECT_EQ(Injury_GetTypeRow(20)->linked, 13);
    // Type rows run from 0 to 38; an index on either side gives null, so callers can tell a bad
    // type from a real row.
    EXPECT_EQ(Injury_GetTypeRow(39), nullptr);
    EXPECT_EQ(Injury_GetTypeRow(-1), nullptr);
    int32_t total = 0;
    for (int32_t t = 0; t < INJURY_TYPE_COUNT; ++t) total += Injury_GetTypeRow(t)->weight;
    // The weights add up to 1001, not 1000. The pick test below divides by the same total to get
    // each type's expected share.
    EXPECT_EQ(total, 1001);
    EXPECT_EQ(Injury_GetTokenTableRow(14)->typeA, 38);
    EXPECT_EQ(Injury_GetTokenTableRow(14)->typeB, 16);
    // Token rows count from 1 to 25, so 0 is as invalid as 26, unlike the type table, where 0 is
    // the healthy row.
    EXPECT_EQ(Injury_GetTokenTableRow(0), nullptr);
    EXPECT_EQ(Injury_GetTokenTableRow(26), nullptr);
}

// Each case changes one condition from a state where the answer is 1 and expects 0. The state is
// then rebuilt and checked to give 1 again, so no case can pass because of what an earlier one
// left behind.
TEST_F(Injuries, WhenAnInjuryCanStart)
{
    ASSERT_EQ(Injury_CanOccur(actor), 1);
    struct CASE {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"injuries off", [] { GameSettings_GetRecord()->injuries = 0; }},
        {"practice", [] { GameSettings_SetGameType(4); }},
        {"special event", [] { GameSettings_SetGameType(7); }},
        {"street", [] { GameSettings_SetGameType(8); }},
        {"live play", [] { Game_SetPhase(PHASE_LIVE); }},
        {"warm-up", [] { Game_SetPhase(PHASE_WARMUP); }},
        {"25 s left", [] { Game_SetGameClock(25.0f); }},
        {"three injured", [this] { for (PLAYER_RECORD& p : players) p.injuryType = 5; }},
        {"the one on the bench fouled out", [this] { Bench()->fouledOut = 1; }},
        {"the one on the bench is hurt", [this] { Bench()->injuryState = 1; }},
    };
    for (const CASE& c : cases) {
        c.arrange();
        EXPECT_EQ(Injury_CanOccur(actor), 0) << c.what;
        // Everything a case may have touched is put back here: settings, phase, clock, the
        // players' injuries and the bench player's record. A new case that changes something else
        // has to be undone here too, or the assertion below fails.
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Game_SetPhase(PHASE_DEAD_BALL);
        Game_SetGameClock(100.0f);
        for (PLAYER_RECORD& p : players) p.injuryType = 0;
        Bench()->fouledOut = 0;
        Bench()->injuryState = 0;
        ASSERT_EQ(Injury_CanOccur(actor), 1) << "after " << c.what;
    }
    for (int32_t phase : {PHASE_FREE_THROWS, PHASE_TIMEOUT, PHASE_WHISTLE}) {
        Game_SetPhase(phase);
        EXPECT_EQ(Injury_CanOccur(actor), 1) << "phase " << phase;
    }
    Game_SetPhase(PHASE_DEAD_BALL);
    // Injury_Start leaves its injury pending, and that alone turns the answer to 0 in a phase that
    // allowed one just before.
    ASSERT_EQ(Injury_Start(2, actor, 0), 1);
    EXPECT_EQ(Injury_CanOccur(actor), 0) << "one pending";
}

TEST_F(Injuries, ChanceOfALighterPlayerInAHardMove)
{
    // Kind 0x35 falls in category 4, and the contact player's 240 lies above the 230 limit, which
    // gives column 2. Together with the rating of 60 these select the 0.33 checked below.
    MoveKind(0x35);
    LighterInContact();
    ASSERT_EQ(AI_GetRating25(Record()), 60);
    EXPECT_EQ(Injury_GetMoveCategory(actor), 4);
    EXPECT_EQ(Injury_GetWeightColumn(actor), 2);
    EXPECT_NEAR(Injury_GetChance(actor), 0.33f, 1e-6f) << "HIGH at 60, frequency 1, trainer level 1";

    Rand_GlobalSeed(31);
    const INJURY_TOKEN token = {2, 0};
    int32_t hurt = 0;
    // With 20000 rolls at 0.33 the standard error is about 0.0033, so the tolerance of 0.01 is
    // three of them. The fixed seed makes the result repeatable.
    const int32_t rolls = 20000;
    for (int32_t i = 0; i < rolls; ++i) {
        // A roll that hurts leaves an injury pending, which would block the next one, so the
        // module is initialised again before each roll.
        Injury_Init();
        hurt += Injury_OnAnimToken(actor, 0, &token);
        StandIn_ClearLog();
    }
    EXPECT_NEAR(static_cast<float>(hurt) / rolls, 0.33f, 0.01f);

    Sliders_SetValue(INJURY_SLIDER_FREQUENCY, 0, -1.0f);
    Sliders_SetValue(INJURY_SLIDER_FREQUENCY, 1, -1.0f);
    hurt = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        Injury_Init();
        hurt += Injury_OnAnimToken(actor, 0, &token);
    }
    EXPECT_EQ(hurt, 0) << "slider -1 makes injuries impossible";
    // At slider 1 the 0.33 from above becomes 33, far over a certainty, so the result is capped at
    // exactly 1.
    Sliders_SetValue(INJURY_SLIDER_FREQUENCY, 0, 1.0f);
    Sliders_SetValue(INJURY_SLIDER_FREQUENCY, 1, 1.0f);
    EXPECT_EQ(Injury_GetChance(actor), 1.0f) << "times 100, held to 1";
}

TEST_F(Injuries, MoveCategoriesAndWeightColumns)
{
    struct CASE {
        uint32_t kind;
        int32_t category;
    } cases[] = {{0x20, 1}, {0x29, 1}, {0x2E, 1}, {0x09, 2}, {0x10, 3}, {0x11, 3}, {0x21, 3},
                 {0x35, 4}, {0x36, 4}, {0x2F, 5}, {0x01, 0}};
    for (const CASE& c : cases) {
        MoveKind(c.kind);
        EXPECT_EQ(Injury_GetMoveCategory(actor), c.category) << std::hex << c.kind;
    }
    MoveKind(0x01);
    actor->moveState->current = &MoveDesc_ShotContactPartner;
    EXPECT_EQ(Injury_GetMoveCategory(actor), 2);
    EXPECT_EQ(Injury_GetWeightColumn(actor), 1) << "no contact player";
    LighterInContact();
    struct WEIGHT {
        float other;
        int32_t column;
    } weights[] = {{169.0f, 0}, {170.0f, 1}, {229.0f, 1}, {230.0f, 2}};
    // The values sit on both sides of each limit: below 170 is column 0, from 170 up to but not
    // including 230 is column 1, and 230 itself is already column 2.
    for (const WEIGHT& w : weights) {
        heavy.weight = w.other;
        EXPECT_EQ(Injury_GetWeightColumn(actor), w.column) << w.other;
    }
    // The contact bit is still set and the weight is still 230 from the last row, which gave
    // column 2. Getting 1 therefore shows that the touched actor was passed over, as if there had
    // been no contact.
    other->kind = ACTOR_KIND_REFEREE;
    EXPECT_EQ(Injury_GetWeightColumn(actor), 1) << "only a player counts";
}

// Levels 0 to 4 each have a factor, falling from 1.1 to 0.5, so a better trainer lowers the
// chance. Levels outside that range, such as 5 and 200, count as 1.0, the same as having no
// trainer.
TEST_F(Injuries, TrainerFactorByLevel)
{
    EXPECT_EQ(Injury_GetTrainerFactor(TeamAI_GetHomeRecord()), 1.0f) << "no trainer: level 1";
    STAFF_RECORD trainer;
    std::memset(&trainer, 0, sizeof(trainer));
    trainer.role = INJURY_TRAINER_ROLE;
    Game_GetHomeTeam()->staff[0] = &trainer;
    struct CASE {
        int32_t level;
        float factor;
    } cases[] = {{0, 1.1f}, {1, 1.0f}, {2, 0.9f}, {3, 0.75f}, {4, 0.5f}, {5, 1.0f}, {200, 1.0f}};
    for (const CASE& c : cases) {
        Staff_SetField(&trainer, STAFF_FIELD_BYTE28, c.level);
        EXPECT_EQ(Injury_GetTrainerFactor(TeamAI_GetHomeRecord()), c.factor) << "level " << c.level;
    }
    // The trainer is a local variable, so the team must not keep a pointer to it after the test
    // returns.
    Game_GetHomeTeam()->staff[0] = nullptr;
}

TEST_F(Injuries, BadTokensStartNothing)
{
    Sliders_SetValue(INJURY_SLIDER_FREQUENCY, 0, 1.0f);  // every good token hurts
    // The first four have a row outside 1 to 25, and the last two have a valid row but a variant
    // other than 0 or 1. With the slider at 1 the chance cannot be what holds them back.
    const INJURY_TOKEN bad[] = {{0, 0}, {26, 0}, {-3, 0}, {1000, 1}, {2, 2}, {2, -1}};
    for (const INJURY_TOKEN& t : bad) {
        EXPECT_EQ(Injury_OnAnimToken(actor, 0, &t), 0) << t.row << "/" << t.variant;
        EXPECT_EQ(Injury_IsPending(), 0);
    }
    EXPECT_EQ(Injury_OnAnimToken(actor, 0, nullptr), 0);
    // Row 1's mirrored fall clip: the token's fall plays it, with the row's argument as the fall
    // type and variant 0 swapped to side 1.
    CLIP_MEMORY fall(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 150.0f, 40.0f)));
    const ANM_CLIP* const fallClip = fall.Loaded();
    // This slot is where the mirrored fall of row 1 is looked up; the clip is registered before
    // the token so that the fall has something to play.
    Mvs_SetInjuryFallClip(3, fallClip);
    const INJURY_TOKEN good = {1, 0};
    EXPECT_EQ(Injury_OnAnimToken(actor, INJURY_ANIM_MIRRORED, &good), 1);
    ASSERT_NE(actor->moveState, nullptr);
    EXPECT_EQ(actor->moveState->current, &MoveDesc_InjuryFall);
    EXPECT_EQ(actor->moveState->params[0], 1u) << "the row's argument";
    EXPECT_EQ(actor->moveState->params[1], 1u) << "variant 0 swapped when mirrored";
    ASSERT_NE(actor->instance, nullptr);
    ASSERT_NE(actor->instance->slotA, nullptr);
    EXPECT_EQ(actor->instance->slotA->clip, fallClip) << "the mirrored animation of row 1";
    // The clip's memory belongs to a local variable. The table entry is cleared and the actor is
    // moved on to the stand move before that memory goes away; the move's lock is zeroed first so
    // that it does not hold him in the fall.
    Mvs_SetInjuryFallClip(3, nullptr);
    actor->moveState->lock = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

TEST_F(Injuries, StartWritesBothRecords)
{
    // The type is fixed by the row but the days are drawn at random, so the start is repeated 50
    // times to try the range of 3 to 7 at many draws.
    for (int32_t i = 0; i < 50; ++i) {
        Injury_Init();
        StandIn_ClearLog();
        ASSERT_EQ(Injury_Start(2, actor, 0), 1);
        EXPECT_EQ(Record()->injuryType, 4) << "row 2 always gives type 4";
        EXPECT_EQ(Record()->injuryState, INJURY_STATE_INJURED);
        // The roster player carries the injury and remembers it as his latest.
        EXPECT_EQ(players[0].injuryType, 4);
        EXPECT_GE(players[0].injuryDays, 3);
        EXPECT_LE(players[0].injuryDays, 7);
        EXPECT_EQ(players[0].lastInjuryType, 4);
        // The latest injury is a second copy of type and days on the roster player, written at the
        // same moment, so it must match whatever number was drawn.
        EXPECT_EQ(players[0].lastInjuryDays, players[0].injuryDays);
    }
    EXPECT_EQ(Injury_IsPending(), 1);
    EXPECT_EQ(Injury_GetInjuredActor(), actor);
    EXPECT_EQ(Injury_GetInjuredPlayer(), &players[0]);
    EXPECT_EQ(Injury_GetTokenRow(), 2);
    const GAME_EVENT* posted = EventLog_FindLatestOfType(EVENT_INJURY);
    ASSERT_NE(posted, nullptr) << "the injury is logged";
    EXPECT_EQ(posted->player1, &players[0]);
    EXPECT_EQ(EventLog_GetLatestInjuredPlayer(), &players[0]);
    EXPECT_EQ(Bhv_IsInjuryStartDone(), 0) << "the new injury arms the stoppage's start";
    GameSettings_SetGameType(4);
    StandIn_ClearLog();
    // The loop above has already logged injuries. Opening a new possession and searching only that
    // one keeps them from being mistaken for an event logged in practice.
    EventLog_StartPossession();
    Injury_Init();
    Injury_Start(2, actor, 0);
    EXPECT_EQ(EventLog_FindInPossession(EventLog_GetPossession(), EVENT_INJURY), nullptr) << "practice logs no injury";
}

TEST_F(Injuries, PickTypeFollowsTheWeights)
{
    Rand_GlobalSeed(7);
    std::vector<int32_t> counts(INJURY_TYPE_COUNT, 0);
    // With 50000 picks the standard error of any share is at most about 0.0022, so 0.006 leaves
    // room for chance while still catching a weight applied to the wrong type.
    const int32_t picks = 50000;
    for (int32_t i = 0; i < picks; ++i) ++counts[Injury_PickType()];
    EXPECT_EQ(counts[0], 0);
    for (int32_t t = 1; t < INJURY_TYPE_COUNT; ++t) {
        float expected = static_cast<float>(Injury_GetTypeRow(t)->weight) / 1001.0f;
        EXPECT_NEAR(static_cast<float>(counts[t]) / picks, expected, 0.006f) << "type " << t;
    }
}

// Follows one injury that takes the player out: the stoppage saves the phase, the update restores
// it once the injury move is over, and a later call to Injury_UpdateReturns brings him back when
// his return time has passed.
TEST_F(Injuries, StoppageResumeAndReturn)
{
    // Row 22 has one candidate, type 18, which does not continue.
    Game_SetPhase(PHASE_TIMEOUT);
    ASSERT_EQ(Injury_Start(22, actor, 0), 1);
    Injury_EnterStoppage();
    EXPECT_EQ(Game_GetPhase(), PHASE_INJURY);
    EXPECT_EQ(Injury_GetSavedPhase(), PHASE_TIMEOUT);
    EXPECT_NE(EventLog_FindLatestOfType(EVENT_INJURY_STOPPAGE), nullptr);
    Injury_Update(0.05f);
    EXPECT_EQ(Game_GetPhase(), PHASE_INJURY) << "the injury move is not over";
    // Setting this timer stands in for the end of the injury move; the same Injury_Update call
    // that did nothing just before now resumes the game.
    GameTimer_Set(79, 1);
    // Read before the update that sets the return time, so the difference below is the length of
    // the absence alone: between 60 and 180 whole seconds.
    const float resumedAt = Game_GetElapsedTime();
    Injury_Update(0.05f);
    EXPECT_EQ(Game_GetPhase(), PHASE_TIMEOUT) << "back to the saved phase";
    EXPECT_EQ(Injury_IsPending(), 0);
    EXPECT_TRUE(GamePlayer_IsOnCourt(Record())) << "nobody on the bench to take his place: he stays on";
    EXPECT_EQ(Record()->injuryState, INJURY_STATE_OUT);
    float out = Record()->injuryReturnTime - resumedAt;
    EXPECT_GE(out, 60.0f);
    EXPECT_LE(out, 180.0f);
    EXPECT_EQ(out, static_cast<float>(static_cast<int32_t>(out))) << "whole seconds";

    Injury_UpdateReturns();
    EXPECT_EQ(Record()->injuryState, INJURY_STATE_OUT) << "not yet";
    // Elapsed game time counts the periods played, so moving the period on carries it past the
    // return time without running the clock.
    Game_GetState()->period = 2;  // a whole period later
    Injury_UpdateReturns();
    EXPECT_EQ(Record()->injuryState, INJURY_STATE_CARRIED_MILD) << "type 18 does not continue: state 4";
    const GAME_EVENT* back = EventLog_FindLatestOfType(EVENT_INJURY_RETURN);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->player1, Record()->rosterPlayer);
}

TEST_F(Injuries, ResumeFromAWhistleOrADeadBall)
{
    // With an action waiting on the whistle, the resume runs it instead of choosing a phase. This
    // one only counts, so the phase stays at PHASE_INJURY.
    Game_GetState()->whistle.action = CountWhistleAction;
    Game_SetPhase(PHASE_WHISTLE);
    Injury_Start(2, actor, 0);  // type 4 continues
    Injury_EnterStoppage();
    GameTimer_Set(79, 1);
    Injury_Update(0.0f);
    EXPECT_EQ(g_whistleActions, 1) << "the pending whistle's action runs";
    EXPECT_EQ(Game_GetPhase(), PHASE_INJURY) << "and decides what comes next";
    EXPECT_EQ(Record()->injuryState, INJURY_STATE_INJURED) << "he plays on";
    EXPECT_EQ(Record()->nextSubTime, 0.0f) << "no substitution for a player who plays on";

    // The second half has no whistle action and starts from a dead ball, so the resume itself must
    // restore the phase and prepare the restart.
    Game_GetState()->whistle.action = nullptr;
    Game_SetPhase(PHASE_DEAD_BALL);
    Injury_Start(2, actor, 0);
    Injury_EnterStoppage();
    GameTimer_Set(79, 1);
    Injury_Update(0.0f);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_NE(Game_GetState()->restartSide, nullptr) << "a restart spot was set";
    EXPECT_NE(Inbound_Get()->fetchMark, nullptr) << "the restart is prepared: the inbounder fetches the ball himself";
}

// A stoppage in a basket's dead ball keeps the restart the basket prepared: the side scored on
// still takes the ball in from behind its baseline and may run along it. One at a whistle after
// the ball went live again sets its own restart for the offence and prepares it afresh, where a
// restart still marked from the basket would have left the whistle's dead ball with none.
TEST_F(Injuries, AStoppageInABasketsDeadBallKeepsItsRestartAndOneAfterLivePlaySetsItsOwn)
{
    TEAM_AI_RECORD* side = TeamAI_GetHomeRecord();
    ASSERT_EQ(side, actor->team);
    // Runs one whole stoppage from the current phase and expects it to end in a dead ball. An
    // ASSERT inside a lambda leaves only the lambda, so after a failure here the test body still
    // goes on.
    const auto stoppage = [this] {
        ASSERT_EQ(Injury_Start(2, actor, 0), 1);  // type 4 continues
        Injury_EnterStoppage();
        GameTimer_Set(79, 1);
        Injury_Update(0.0f);
        ASSERT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    };
    Game_SetPhase(PHASE_LIVE);
    // Imitates a basket: the baseline restart and its flags are set while the ball is still live,
    // and only then does the phase turn to dead ball.
    Game_SetRestartForKind(side, RESTART_BASELINE, -1);
    Game_SetRestartFlags();
    Game_SetPhase(PHASE_DEAD_BALL);
    // Taken by value before the stoppage, so it still holds the basket's spot if the game state's
    // own copy is overwritten.
    const VECTOR4 baseline = Game_GetState()->restartSpot;
    stoppage();
    EXPECT_EQ(Game_GetState()->restartSide, side);
    EXPECT_EQ(Game_GetRules()->restartKind, RESTART_BASELINE) << "the basket's restart is kept";
    EXPECT_EQ(Game_GetState()->restartSpot.z, baseline.z);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 1) << "the side scored on may still run the baseline";
    EXPECT_EQ(Inbound_Get()->fetchMark, side->onCourt);

    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(Control_IsRestartPrepared(), 0) << "live play spends the basket's restart";
    // Without an action the stoppage at a whistle goes on to a dead ball; with one, the phase
    // would be left to the action and the lambda's last check would fail.
    Game_GetState()->whistle.action = nullptr;
    Game_SetPhase(PHASE_WHISTLE);
    stoppage();
    VECTOR4 own{};
    Game_ComputeRestartSpot(&own, RESTART_DEFAULT, Game_GetState()->offence, 0);
    // The two spots must differ in z, otherwise the comparison further down could not tell a fresh
    // restart from the basket's old one.
    ASSERT_NE(own.z, baseline.z);
    EXPECT_EQ(Game_GetState()->restartSide, Game_GetState()->offence);
    EXPECT_EQ(Game_GetRules()->restartKind, RESTART_DEFAULT) << "the stoppage's own restart";
    EXPECT_EQ(Game_GetState()->restartSpot.z, own.z);
    EXPECT_EQ(Control_IsRestartPrepared(), 1);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 0) << "no baseline run without a basket";
}

}  // namespace

// The injured player's nearest teammates attend him, one at each side, and nobody past them.
TEST_F(Injuries, TheSceneSendsHisNearestTeammatesToHisSides)
{
    // The expected number comes from the actors really on court, so the test holds for any
    // line-up: one teammate gives a scene of one, two or more give two.
    int32_t mates = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a != actor && a->team == actor->team) ++mates;
    const int32_t n = Injury_PlanScene(actor);
    EXPECT_EQ(n, mates < 2 ? mates : 2);
    VECTOR4 at{};
    Actor_GetPosition(actor, &at);
    for (int32_t i = 0; i < n; ++i) {
        VECTOR4 t{};
        // Starts at -1, which no valid index equals, so the check on it passes only if the call
        // wrote the value.
        int32_t word = -1;
        COURT_ACTOR* a = Injury_GetSceneActor(i, &t, &word);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a, actor);
        EXPECT_EQ(a->team, actor->team);
        EXPECT_EQ(word, i);
        // Measured on the ground plane from the injured player, leaving height out. It checks the
        // distance, while the word, 0 or 1, tells the two places apart.
        EXPECT_NEAR(std::hypot(t.x - at.x, t.z - at.z), 91.44f, 0.01f) << "beside him";
    }
    // The index just past the last attendant and a negative one both give null, and the output
    // pointers may be null as well.
    EXPECT_EQ(Injury_GetSceneActor(n, nullptr, nullptr), nullptr);
    EXPECT_EQ(Injury_GetSceneActor(-1, nullptr, nullptr), nullptr);
    // Planning for nobody is valid and returns 0. It also empties the previous plan, so index 0,
    // which held a teammate if there was one, now gives null.
    EXPECT_EQ(Injury_PlanScene(nullptr), 0);
    EXPECT_EQ(Injury_GetSceneActor(0, nullptr, nullptr), nullptr) << "a new plan forgets the old";
}
