/*
 * Drives the director's script commands against a headless game and checks what they leave behind
 * in the actors, the ball, the clock, the stopwatches and the director's own state. Most tests
 * call the DirCmd functions directly and read the effect back through a getter or a director
 * variable. The last one goes the long way round: it writes a script, registers it and lets an
 * event run it. The commands change state that outlives a single call, so the fixture resets the
 * director and the stopwatches around each test.
 */
#include "basketball/code/presentslots.h"
#include "basketball/code/director/dircommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/director/dirvalue.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gametimer.h"
#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"

namespace {

class DirectorCommands : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(game.Start());
        GameDirector_Init();
        Stopwatches_Reset();
    }
    void TearDown() override
    {
        // Comes before the stop, while the game that owns the hidden actors and ball is still up.
        DirCmd_ShowAll();
        GameDirector_Init();
        game.Stop();
        StandIn_Reset();
    }
    // Reads in two steps, as a script does: variable 23 gives the stopwatch namespace, then the
    // column is read from it. The column is not always the stopwatch's number. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value; a failed read is
    // recorded and gives 0.
    static float Watch(uint32_t column)
    {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE watches{};
        EXPECT_EQ(Director_EvalVariable(&event, 23, 0, &watches), 1);
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Director_EvalColumnVariable(&event, column, &watches, 0, &out), 1);
        return out.value.number;
    }
};

TEST_F(DirectorCommands, HidingParksAndFreezesThePlayersAndShowingLeavesThemParked)
{
    // The head of the list is taken before the hide and used again after the show, so both loops
    // walk the same players.
    COURT_ACTOR* first = Actor_GetOnCourtPlayers();
    ASSERT_NE(first, nullptr);
    DirCmd_HideAll();
    for (COURT_ACTOR* a = first; a != nullptr; a = Actor_NextInKindList(a)) {
        EXPECT_EQ(Actor_IsHidden(a), 1);
        VECTOR4 p;
        Actor_GetPosition(a, &p);
        EXPECT_EQ(p.x, 14000.0f);
        EXPECT_EQ(p.z, 14000.0f);
    }
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) EXPECT_EQ(Actor_IsHidden(r), 1);
    EXPECT_NE(Ball_GetGameBall()->flags & BALL_FLAG_HIDDEN, 0u);
    EXPECT_EQ(Game_IsFrozen(), 1);
    // Read after the freeze, so the three frames that follow must add nothing to it.
    const float clock = TimerRoot_Get()->time;
    game.Run(3);
    EXPECT_EQ(TimerRoot_Get()->time, clock) << "while frozen the gameplay steps with dt 0";

    DirCmd_ShowPlayers();
    EXPECT_EQ(Game_IsFrozen(), 0);
    for (COURT_ACTOR* a = first; a != nullptr; a = Actor_NextInKindList(a)) {
        EXPECT_EQ(Actor_IsHidden(a), 0) << "drawn again";
        VECTOR4 p;
        Actor_GetPosition(a, &p);
        EXPECT_EQ(p.x, 14000.0f) << "still where the hide put them";
    }
    EXPECT_NE(Ball_GetGameBall()->flags & BALL_FLAG_HIDDEN, 0u) << "command 17 shows the players only";
    DirCmd_ShowAll();
    EXPECT_EQ(Ball_GetGameBall()->flags & BALL_FLAG_HIDDEN, 0u);
}

TEST_F(DirectorCommands, TheGameplayInitShowsEverythingAgain)
{
    DirCmd_HideAll();
    // The restart happens inside the test, with everything still hidden; TearDown then stops the
    // second game.
    game.Stop();
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(Game_IsFrozen(), 0);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) EXPECT_EQ(Actor_IsHidden(a), 0);
}

TEST_F(DirectorCommands, CandidatesArePickedFromTheListWhichEmpties)
{
    DirCmd_AddCandidate(3);
    DirCmd_AddCandidate(7);
    DirCmd_PickCandidate();
    // Either number is a correct pick, so the test remembers which one came out and compares the
    // later empty pick with it.
    const int32_t pick = GameDirector_GetLastPick();
    EXPECT_TRUE(pick == 3 || pick == 7) << pick;
    EXPECT_EQ(GameDirector_GetCandidateCount(), 0);
    DirCmd_PickCandidate();
    EXPECT_EQ(GameDirector_GetLastPick(), pick) << "an empty list has nothing to pick: the last pick stays";
    // Twelve numbers go to a list of ten: 100 to 109 stay, 110 and 111 are dropped.
    for (uint32_t n = 0; n < 12; ++n) DirCmd_AddCandidate(100 + n);
    EXPECT_EQ(GameDirector_GetCandidateCount(), 10) << "a full list drops the number";
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 40; ++i) {
        // On the first pass the list is still full from above and these ten are dropped; the pick
        // then empties it, and later passes fill it again with the same 100 to 109.
        for (uint32_t n = 0; n < 10; ++n) DirCmd_AddCandidate(100 + n);
        DirCmd_PickCandidate();
        seen.insert(GameDirector_GetLastPick());
    }
    // The set is sorted, so its last and first entries bound all forty picks. A 110 here would
    // mean that a dropped number had been stored.
    EXPECT_LE(*seen.rbegin(), 109);
    EXPECT_GE(*seen.begin(), 100);
}

TEST_F(DirectorCommands, StopwatchColumnsAndTheZeroCommand)
{
    // A stopwatch nobody has zeroed starts at 100000, so it reads as a very long time ago. The
    // half second added next is still exact in a float, which allows plain equality below.
    EXPECT_EQ(Watch(0), 100000.0f);
    Stopwatches_Advance(0.5f);
    // The command takes the stopwatch's own number, while Watch takes a column; the two differ for
    // 18 and 19.
    DirCmd_ZeroStopwatch(18);
    EXPECT_EQ(Watch(20), 0.0f) << "column 20 reads stopwatch 18";
    DirCmd_ZeroStopwatch(19);
    EXPECT_EQ(Watch(18), 0.0f) << "column 18 reads stopwatch 19";
    EXPECT_EQ(Watch(17), 100000.5f);
    // Both numbers are past the bank. The loop below shows that no other stopwatch was zeroed in
    // their place.
    DirCmd_ZeroStopwatch(21);
    DirCmd_ZeroStopwatch(255);
    for (int32_t n = 0; n < DIRECTOR_STOPWATCHES; ++n) {
        if (n != 18 && n != 19) {
            EXPECT_EQ(Stopwatch_Get(n), 100000.5f) << n;
        }
    }
    GameDirector_Update(0.25f);
    EXPECT_EQ(Stopwatch_Get(18), 0.25f) << "the channel update advances them";
}

// The portrait command hands the replay its player to follow, by its probability.
TEST_F(DirectorCommands, ThePortraitFollowsItsProbability)
{
    // Static, so the lambda can use them without a capture and still convert to a plain function
    // pointer. They are cleared by hand because statics keep their values if the test is repeated.
    static int32_t s_shown, s_kind, s_flag;
    PRESENTATION_SLOTS* slots = PresentSlots_Get();
    // The whole table is copied and put back before the final checks, so the recording hook does
    // not outlive the test.
    const PRESENTATION_SLOTS saved = *slots;
    s_shown = s_kind = s_flag = 0;
    slots->showPortrait = [](int32_t kind, PLAYER_RECORD*, int32_t flag) {
        ++s_shown;
        s_kind = kind;
        s_flag = flag;
    };
    for (int32_t i = 0; i < 20; ++i) DirCmd_ShowPortrait(2, 1, 1, 0.0f);
    EXPECT_EQ(s_shown, 0) << "probability 0: never";
    // The flag goes in as 7 and reaches the hook as 1.
    for (int32_t i = 0; i < 20; ++i) DirCmd_ShowPortrait(2, 1, 7, 1.5f);
    *slots = saved;
    EXPECT_EQ(s_shown, 20) << "above 1: always";
    EXPECT_EQ(s_kind, 2);
    EXPECT_EQ(s_flag, 1) << "any flag but 0 keeps the kind";
}

TEST_F(DirectorCommands, TheSideAndScriptNumbersAndTheWaits)
{
    DirCmd_SetSide(1);
    DirCmd_MarkSide();
    EXPECT_EQ(GameDirector_GetStoredSide(), 1);
    EXPECT_EQ(GameDirector_GetSideFlag(), 1);
    DirCmd_ClearSide();
    EXPECT_EQ(GameDirector_GetStoredSide(), -1);
    EXPECT_EQ(GameDirector_GetSideFlag(), 0);
    DirCmd_SetValueA(1);
    DirCmd_SetValueB(14);
    // The two values are read as one number: 1 x 100 + 14 = 114.
    EXPECT_EQ(GameDirector_GetValueA() * 100 + GameDirector_GetValueB(), 114);
    DirCmd_RequestRefereeCue();
    EXPECT_EQ(GameDirector_IsRefereeCueRequested(), 1);
    GameDirector_GameStart();
    EXPECT_EQ(GameDirector_IsRefereeCueRequested(), 0) << "a game start clears the command state";
    EXPECT_EQ(GameDirector_GetValueA(), 0);
    EXPECT_EQ(DirCmd_ReturnTwo(), 2);
    // Compared with the live phase, so the check holds in whatever phase the headless game is.
    EXPECT_EQ(DirCmd_IsPhase15(), Game_GetPhase() == 15 ? 1 : 0);
    DirCmd_RunActorHandler(9999);  // past the table: nothing
    GameDirector_GameEnd();
}

// A script is stored data: its timer, stopwatch and handler numbers past the banks, and a pick
// from an empty list, are refused; nothing outside the banks is written.
TEST_F(DirectorCommands, AScriptsOutOfRangeNumbersAreRefused)
{
    Director_Init();
    DIRSCRIPT s;
    DIRSCRIPT_RULE r;
    r.priority = 1;
    // 109 is the first number past the timer bank, whose last slot is 108.
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{45, DIRSCRIPT_ARGS().Word(109).bytes});
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{46, DIRSCRIPT_ARGS().Word(65535).Word(9).bytes});
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{48, DIRSCRIPT_ARGS().Word(200).Word(9).bytes});
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{50, DIRSCRIPT_ARGS().Byte(21).bytes});
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{70, DIRSCRIPT_ARGS().Word(60000).bytes});
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{43, {}});
    // The one valid instruction comes last: timer 108 can only become 1 if the refused
    // instructions before it did not end the script.
    r.instructions.push_back(DIRSCRIPT_INSTRUCTION{49, DIRSCRIPT_ARGS().Word(108).bytes});
    DirScript_AddRule(&s, 150, r);
    SCRIPT_BLOCK block(DirScript_Write(s));
    ASSERT_TRUE(block.Register());
    GAME_TIMER_SLOT before[GAME_TIMER_COUNT];
    for (int32_t n = 0; n < GAME_TIMER_COUNT; ++n) before[n] = GameTimers_GetBank()[n];
    DIRECTOR_EVENT e{};
    // Must match the event number the rule was added under, or the script never runs.
    e.type = 150;
    Director_HandleEvent(&e);
    // The last slot is left out because the script's final instruction changes it on purpose.
    for (int32_t n = 0; n < GAME_TIMER_COUNT - 1; ++n) EXPECT_EQ(GameTimers_GetBank()[n].value, before[n].value) << n;
    EXPECT_EQ(GameTimer_Get(108), 1.0f) << "the script ran to its last instruction";
    for (int32_t n = 0; n < DIRECTOR_STOPWATCHES; ++n) EXPECT_EQ(Stopwatch_Get(n), 100000.0f) << n;
    EXPECT_EQ(GameDirector_GetLastPick(), 0);
    // The block is local to the test, so its script is taken off the director before the block
    // goes away.
    Director_UnregisterScript(block.Script());
}

}  // namespace
