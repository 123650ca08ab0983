/*
 * Posts play events into the game's log and reads them back through the director's play kinds:
 * outcomes, substitutions, steals, free throws, passes and won balls. Post returns the logged
 * event, Of wraps it as a value of a kind, and the columns either unpack the event's value word or
 * search the log around it. Advance moves the time between posts, so the order of posts and
 * advances decides what a search finds. An empty event is tested as well, because some columns
 * answer it with a number, some with -99 and others make Read fail.
 */
#include "basketball/code/director/playkinds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/director/director.h"
#include "common/code/menus/eventstore.h"
#include "tests/basketball/director/kind_fixture.h"
#include "common/code/roster/seasonstats.h"

namespace {

class PlayKinds : public KindGame {
protected:
    // A type-19 event with its record, as the pass poster writes it.
    static GAME_EVENT* PostPass(int32_t flags, VECTOR4 from, VECTOR4 to, PLAYER_RECORD* passer, PLAYER_RECORD* receiver)
    {
        PASS_EVENT_RECORD r{};
        GAME_EVENT e{};
        e.type = 19;
        e.player1 = passer;
        e.player2 = receiver;
        e.value = flags;
        // The event's bytes are copied into the record, so type, players and value have to be
        // filled in before this point.
        std::memcpy(r.eventWords, &e, sizeof e);
        const float f[4] = {from.x, from.y, from.z, from.w}, t[4] = {to.x, to.y, to.z, to.w};
        std::memcpy(r.from, f, sizeof f);
        std::memcpy(r.to, t, sizeof t);
        r.passer = passer;
        r.receiver = receiver;
        r.flags = flags;
        // A pass record travels in the second payload slot; the first stays null.
        const EVENT_RECORD request = {19, {nullptr, &r}};
        EventLog_PostPrepared(&request);
        // The log is asked for its newest event, which has to be the pass just posted; the type
        // check below confirms it. Callers work on this stored event and not on the local record,
        // which ends with the function.
        GAME_EVENT* stored = EventLog_FindLatest();
        EXPECT_EQ(stored->type, 19);
        return stored;
    }
};

TEST_F(PlayKinds, OutcomeCodesSplitIntoTheirRangesAndEmptyReadsAsNone)
{
    // The outcome code fills the bits below bit 5 and details lie above it: 5 | 3 << 5 is 101,
    // read as code 5 with detail 3. Codes 3, 4 and 5 show in column 0 and codes 11, 14 and 15 in
    // column 1, with -1 in the other column; 21 belongs to neither range. The bit-14 detail has a
    // value just for code 4, and the bit-5 detail just for code 5.
    struct CASE {
        int32_t value;
        float low, high, keeps, detail4, detail5, bit15;
    } cases[] = {
        {11, -1, 11, 1, -99, -99, 0},
        {3, 3, -1, 1, -99, -99, 0},
        {4 | 1 << 14, 4, -1, 1, 1, -99, 0},
        {5 | 3 << 5, 5, -1, 0, -99, 3, 0},
        {14, -1, 14, 0, -99, -99, 0},
        {15 | 1 << 15, -1, 15, 0, -99, -99, 1},
        {21, -1, -1, 0, -99, -99, 0},
    };
    for (const CASE& c : cases) {
        const GAME_EVENT* e = Post(9, c.value);
        const DIRECTOR_VALUE o42 = Of(42, e), o43 = Of(43, e);
        EXPECT_EQ(Value(o42, 0), c.low) << c.value;
        EXPECT_EQ(Value(o42, 1), c.high) << c.value;
        EXPECT_EQ(Value(o42, 2), c.keeps) << c.value;
        EXPECT_EQ(Value(o42, 3), 0.0f) << "the clutch column answers 0";
        EXPECT_EQ(Value(o42, 5), c.bit15) << c.value;
        EXPECT_EQ(Value(o43, 0), c.detail4) << c.value;
        EXPECT_EQ(Value(o43, 1), c.detail5) << c.value;
    }
    // Without an event the two code columns give the same -1 as a code outside their range, so -1
    // alone does not prove that there was an outcome.
    const DIRECTOR_VALUE empty = Of(42, nullptr);
    EXPECT_EQ(Value(empty, 0), -1.0f);
    EXPECT_EQ(Value(empty, 1), -1.0f);
    EXPECT_EQ(Value(empty, 2), 0.0f);
    EXPECT_EQ(Value(Of(42, Post(9, 0)), 4, 1), -99.0f) << "argument byte 1: no value";
}

TEST_F(PlayKinds, TheOutcomeFindsTheMoveThatLedToItWithinTwoSeconds)
{
    // The limit is exclusive: a move 1.9 s before the outcome is found, one exactly 2.0 s before
    // is not, and one at the same moment is.
    struct CASE {
        float gap;
        bool found;
    } cases[] = {{1.9f, true}, {2.0f, false}, {0.0f, true}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        const GAME_EVENT* move = Post(37, 0);
        Advance(c.gap);
        const GAME_EVENT* outcome = Post(9, 3);
        DIRECTOR_VALUE out{};
        ASSERT_EQ(Read(Of(44, outcome), 5, &out), 1) << c.gap << ": empty is a value, not a failure";
        EXPECT_EQ(out.kind, 108u);
        // The value holds one 32-bit word, so the event's address is cut to 32 bits before the two
        // are compared; 0 stands for no move.
        EXPECT_EQ(out.value.word, c.found ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(move)) : 0u) << c.gap;
    }
    EventLog_StartPossession();
    const GAME_EVENT* touch = Post(6, 0);
    (void)touch;
    Advance(3.0f);
    const GAME_EVENT* after = Post(9, 3);
    EXPECT_EQ(Value(Of(44, after), 2), 1.0f) << "3 s after the touch";
    // Posted with no advance in between, this outcome has the same touch 3 s behind it, so the
    // different answer comes from code 14 alone.
    EXPECT_EQ(Value(Of(44, Post(9, 14)), 2), 3.0f);
    EXPECT_EQ(Value(Of(44, after), 3), 1.0f);
    Advance(2.5f);
    // The age of an outcome is measured to the latest event, so the advance shows in columns 3 and
    // 4 once something new is logged.
    Post(1, 0);
    EXPECT_EQ(Value(Of(44, after), 3), 0.0f) << "the latest event is 2.5 s later";
    EXPECT_FLOAT_EQ(Value(Of(44, after), 4), 2.5f);
    // An empty outcome fails differently by column: the recency test says 0, while the search for
    // a move has no value. An existing outcome without a move gives an empty kind-108 value
    // instead.
    EXPECT_EQ(Value(Of(44, nullptr), 3), 0.0f);
    EXPECT_EQ(Value(Of(44, nullptr), 5), -99.0f);
}

TEST_F(PlayKinds, TheFreeThrowsOfASequenceAreReadInOrder)
{
    GAME_STATE* g = Game_GetState();
    g->call.words[0] = 3;  // awarded
    g->call.words[1] = 2;  // left: the second is being taken
    // The value word packs two numbers: 3 | 5 << 2 is 23, from which column 0 takes the low two
    // bits, 3, and column 5 the 5 above them.
    const GAME_EVENT* opening = Post(32, 3 | 5 << 2);
    const DIRECTOR_VALUE ft = Of(105, opening);
    EXPECT_EQ(Value(ft, 0), 3.0f);
    EXPECT_EQ(Value(ft, 1), 1.0f) << "no throw yet";
    EXPECT_EQ(Value(ft, 2), -99.0f);
    EXPECT_EQ(Value(ft, 9), -99.0f);
    EXPECT_EQ(Value(ft, 5), 5.0f);
    // Column 1 numbers the throw that comes next, so it moves from 1 to 2 to 3 as throws are
    // logged. Columns 2 to 4 hold the results of the first, second and third throw and have no
    // value until it is taken.
    Post(20, 1);
    EXPECT_EQ(Value(ft, 1), 2.0f);
    Post(21, 0);
    EXPECT_EQ(Value(ft, 1), 3.0f) << "after the second of three";
    EXPECT_EQ(Value(ft, 2), 1.0f);
    EXPECT_EQ(Value(ft, 3), 0.0f);
    EXPECT_EQ(Value(ft, 4), -99.0f);
    EXPECT_EQ(Value(ft, 9), 0.0f) << "the last taken is the second, missed";
    EXPECT_EQ(Value(ft, 6), 2.0f);
    EXPECT_EQ(Value(ft, 7), 1.0f);
    EXPECT_EQ(Value(ft, 8), 3.0f);
    // The number awarded can still come from the call words of the game state, but the throws
    // cannot be counted without the opening event to start from.
    const DIRECTOR_VALUE none = Of(105, nullptr);
    EXPECT_EQ(Value(none, 0), 3.0f) << "without the opening event: the number awarded";
    EXPECT_EQ(Value(none, 1), -99.0f);
    EXPECT_EQ(Value(Of(105, Post(9, 0)), 1), -99.0f) << "not a type-32 event";
    g->call.words[0] = 0;
    g->call.words[1] = 0;
}

TEST_F(PlayKinds, AnInboundPassTellsWhereItWasThrownFrom)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(0, 1);
    // The spot depends on z, in centimetres, as x stays at 10. Below 91.44 in size the answer is
    // 0; from there up to and including 1432.56 it is 1 on the positive side and 3 on the
    // negative; beyond that it is 2 or 4. So 1432.56 gives 1 and 1433 gives 2.
    struct CASE {
        float z;
        float spot;
    } cases[] = {{91.44f, 1}, {-91.44f, 3}, {91.0f, 0}, {-50.0f, 0}, {1432.56f, 1}, {1433.0f, 2}, {-1500.0f, 4}, {400.0f, 1}};
    for (const CASE& c : cases) {
        const GAME_EVENT* pass = PostPass(3 | 1 << 7, VECTOR4{10.0f, 0.0f, c.z, 1.0f}, VECTOR4{}, a, b);
        EXPECT_EQ(Value(Of(110, pass->record), 3), c.spot) << c.z;
    }
    // This pass has to follow the loop directly: the loop's last pass went from a to b, so one
    // from b to a counts as a return pass. Bit 7 is left out of the flags, which turns off the two
    // inbound columns.
    const GAME_EVENT* plain = PostPass(2 | 1 << 5 | 1 << 9, VECTOR4{0.0f, 0.0f, 0.0f, 1.0f}, VECTOR4{0.0f, 0.0f, 610.0f, 1.0f}, b, a);
    const DIRECTOR_VALUE p110 = Of(110, plain->record), p111 = Of(111, plain->record);
    EXPECT_EQ(Value(p110, 3), -1.0f) << "not an inbound pass";
    EXPECT_EQ(Value(p110, 4), -1.0f);
    EXPECT_EQ(Value(p110, 0), 1.0f);
    EXPECT_EQ(Value(p110, 8), 1.0f);
    EXPECT_EQ(Value(p110, 7), 0.0f);
    EXPECT_EQ(Value(p110, 1), 1.0f) << "back from the receiver of the pass before";
    // 610 / 30.48 is about 20.01, so an exact 20 shows that the column gives whole feet.
    EXPECT_EQ(Value(p111, 3), 20.0f) << "610 cm is 20 feet";
    EXPECT_EQ(Value(p111, 4), 2.0f);
    DIRECTOR_VALUE out{};
    ASSERT_EQ(Read(p111, 1, &out), 1);
    EXPECT_EQ(out.value.vector[2], 610.0f);
    VECTOR4 v{};
    ASSERT_EQ(PassRecord_GetTarget(plain->record, &v), 1);
    EXPECT_EQ(v.z, 610.0f);
    ASSERT_EQ(PassRecord_GetPasserPosition(plain->record, &v), 1);
    EXPECT_EQ(v.w, 1.0f);
    EXPECT_EQ(PassRecord_GetReceiver(plain->record), a);
    // Other nodes: the accessors have no record and every column fails.
    const GAME_EVENT* other = Post(9, 0);
    EXPECT_EQ(PassRecord_GetTarget(other->record, &v), 0);
    EXPECT_EQ(PassRecord_GetReceiver(other->record), nullptr);
    EXPECT_EQ(PassRecord_GetReceiver(nullptr), nullptr);
    // Here an empty or foreign record makes Read itself fail, unlike kind 44, where a search
    // without a result still hands back a value.
    for (uint32_t column = 0; column < 9; ++column) EXPECT_EQ(Read(Of(110, other->record), column, &out), 0) << column;
    for (uint32_t column = 0; column < 6; ++column) EXPECT_EQ(Read(Of(111, nullptr), column, &out), 0) << column;
}

TEST_F(PlayKinds, AnInboundPassNamesWhatGaveTheBallUp)
{
    struct CASE {
        int32_t cause;
        float code;
    } cases[] = {{2, 0}, {23, 1}, {9, 2}, {44, 3}, {18, 4}};
    // No possession is started between the cases, so earlier causes stay in the log. The second
    // case gives 1 although a type-2 event lies further back: the nearest cause wins, and the
    // type-1 event in between is skipped.
    for (const CASE& c : cases) {
        Post(c.cause, 0);
        Post(1, 0);  // passed over
        const GAME_EVENT* pass = PostPass(1 | 1 << 7, VECTOR4{}, VECTOR4{}, Roster(0, 0), Roster(0, 1));
        EXPECT_EQ(Value(Of(110, pass->record), 4), c.code) << c.cause;
    }
}

TEST_F(PlayKinds, AWonBallTellsWhatWonIt)
{
    EventLog_StartPossession();
    // A value of 1 in the event settles the answer by itself; with 0 the log is searched for what
    // came before.
    EXPECT_EQ(Value(Of(67, Post(52, 1)), 0), 5.0f);
    EXPECT_EQ(Value(Of(67, Post(52, 1)), 1), 0.0f);
    EXPECT_EQ(Value(Of(67, nullptr), 1), -1.0f);
    EXPECT_EQ(Value(Of(67, Post(52, 0)), 0), 0.0f) << "nothing before it";
    Post(75, 3);
    Advance(1.0f);
    EXPECT_EQ(Value(Of(67, Post(52, 0)), 0), 2.0f);
    // The move is now 1 + 2 = 3 s old, too old to be credited, although it still stands in the
    // log.
    Advance(2.0f);
    EXPECT_EQ(Value(Of(67, Post(52, 0)), 0), 0.0f) << "3 s after the move";
    const GAME_EVENT* won = Post(52, 0);
    DIRECTOR_VALUE out{};
    ASSERT_EQ(Read(Of(68, won), 1, &out), 1);
    EXPECT_EQ(out.kind, DIRECTOR_KIND_VECTOR);
}

// Whether changes are queued, and whether the game holds for them: reading it in live play leaves
// the game's hold as it was (the game state's own test would clear it there).
TEST_F(PlayKinds, ABatchReadsTheQueuedChangesAndTheHoldWithoutClearingIt)
{
    const GAME_EVENT* batch = Post(16, 1);
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(TeamAI_GetHomeRecord());
    ASSERT_NE(block, nullptr);
    // The team's block belongs to the running game, so its flags are kept and written back at the
    // end.
    const int32_t flags = block->subsFlags;
    block->subsFlags = 0;
    EXPECT_EQ(Value(Of(41, nullptr), 2), 0.0f) << "nothing queued, also for an empty batch";
    block->subsFlags = SUBS_REQUESTED;
    EXPECT_EQ(Value(Of(41, batch), 2), 1.0f);
    Game_GetState()->hold = 1;
    Game_GetState()->phase = PHASE_LIVE;
    EXPECT_EQ(Value(Of(41, batch), 1), 0.0f) << "live play keeps no hold";
    EXPECT_EQ(Game_GetState()->hold, 1) << "and the read leaves it";
    // Hold is still 1 from before, so the phase alone changes the answer from 0 to 1.
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Value(Of(41, batch), 1), 1.0f);
    Game_GetState()->hold = 0;
    Game_GetState()->phase = PHASE_LIVE;
    block->subsFlags = flags;
}

// The batch's notable substitutions: the lowest rank first, the later one ahead on equal ranks.
TEST_F(PlayKinds, ABatchNamesItsMostNotableSubstitutionsByRank)
{
    struct CASE {
        int32_t older, newer;
        bool olderFirst;  // column 4 gives the older substitution
        const char* what;
    } cases[] = {
        {9, 8, false, "rank 8 before rank 9"},
        {8, 9, true, "rank 8 before rank 9, logged first"},
        {7, 7, false, "equal ranks: the later one first"},
    };
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        // The rank starts at bit 12 and the category at bit 3, the same place where the deep bench
        // test puts it.
        const GAME_EVENT* a = Post(15, c.older << 12 | 3 << 3, Roster(0, 0), Roster(0, 1));
        const GAME_EVENT* b = Post(15, c.newer << 12, Roster(0, 2), Roster(0, 3));
        // The batch comes after its substitutions and carries their number, 2, in its low bits;
        // the other packed fields return in columns 8 and 7 and, from bit 15, in kind 40.
        const GAME_EVENT* batch = Post(16, 2 | 1 << 3 | 2 << 6 | 5 << 15);
        DIRECTOR_VALUE first{}, second{};
        ASSERT_EQ(Read(Of(41, batch), 4, &first), 1) << c.what;
        ASSERT_EQ(Read(Of(41, batch), 5, &second), 1) << c.what;
        EXPECT_EQ(first.kind, 39u);
        EXPECT_EQ(first.value.word, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c.olderFirst ? a : b))) << c.what;
        EXPECT_EQ(second.value.word, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c.olderFirst ? b : a))) << c.what;
        EXPECT_EQ(Value(Of(41, batch), 0), 2.0f);
        EXPECT_EQ(Value(Of(41, batch), 7), 2.0f);
        EXPECT_EQ(Value(Of(41, batch), 8), 1.0f);
        EXPECT_EQ(Value(Of(40, batch), 1), 5.0f);
        DIRECTOR_VALUE player{};
        // The chain goes on from batch to substitution to player: column 0 of a kind-39 value
        // hands on a player of kind 151.
        ASSERT_EQ(Read(first, 0, &player), 1);
        EXPECT_EQ(player.kind, 151u);
    }
    EventLog_StartPossession();
    const GAME_EVENT* lone = Post(16, 0);
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Read(Of(41, lone), 4, &out), 0) << "no substitution in the batch";
    // Column 0 fails for an empty batch, though column 2 answers one, since the queued changes are
    // read from the teams and not from the event.
    EXPECT_EQ(Read(Of(41, nullptr), 0, &out), 0);
}

TEST_F(PlayKinds, TheDeepBenchTestComparesMinutesWithAFifthOfTheGame)
{
    GAME_STATE* g = Game_GetState();
    g->period = 4;
    g->periodLength = 720.0f;
    Game_SetGameClock(300.0f);  // 48 minutes in all
    // A fifth of 48 minutes is 9.6, and the test is strict: 9.59 minutes is deep bench, 9.6 is
    // not. Categories 1 and 4 give no value even at 4 minutes.
    struct CASE {
        int32_t category;
        float minutes;
        float deep;  // -99: no value
    } cases[] = {{3, 4.0f, 1}, {3, 12.0f, 0}, {3, 9.59f, 1}, {3, 9.6f, 0}, {1, 4.0f, -99}, {4, 4.0f, -99}};
    for (const CASE& c : cases) {
        // Minutes per game of his current season: the minutes over 100 games.
        ASSERT_EQ(SeasonStats_SetField(Roster(1, 0), nullptr, 0, 100), 1);
        // Adding 0.5 rounds before the cast, so 9.59 is stored as 959 even if the float product
        // falls just short of it. The season figures go to Roster(1, 0), the player who comes in
        // as second participant below.
        ASSERT_EQ(SeasonStats_SetField(Roster(1, 0), nullptr, 2, static_cast<int32_t>(c.minutes * 100.0f + 0.5f)), 1);
        const GAME_EVENT* s = Post(15, c.category << 3, Roster(1, 1), Roster(1, 0));
        EXPECT_EQ(Value(Of(37, s), 3), c.deep) << c.category << " " << c.minutes;
        EXPECT_EQ(Value(Of(37, s), 4), static_cast<float>(c.category));
    }
}

TEST_F(PlayKinds, AStealTellsHowItCameAbout)
{
    // A steal value of 1 gives 5 whatever came before it. Otherwise the move must be less than 2.5
    // s old: class 3 then gives 2 at 2.4 s but 0 at 2.5 s, classes 0 and 1 give 1, and class 2
    // gives 0.
    struct CASE {
        int32_t move;     // class of an ankle breaker before it, -1 none
        float gap;        // seconds from it to the steal
        int32_t stealValue;
        float circumstances;
    } cases[] = {
        {3, 2.4f, 0, 2}, {0, 1.0f, 0, 1}, {1, 2.0f, 0, 1}, {3, 2.5f, 0, 0}, {2, 1.0f, 0, 0}, {-1, 0.0f, 1, 5}, {3, 1.0f, 1, 5},
    };
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        if (c.move >= 0) Post(75, c.move);
        Advance(c.gap);
        const GAME_EVENT* steal = Post(10, c.stealValue);
        const DIRECTOR_VALUE s66 = Of(66, steal);
        DIRECTOR_VALUE s65{};
        ASSERT_EQ(Read(s66, 0, &s65), 1);
        EXPECT_EQ(s65.kind, 65u);
        EXPECT_EQ(Value(s65, 0), c.circumstances) << c.move << " " << c.gap;
        EXPECT_EQ(Value(s65, 1), c.stealValue ? 0.0f : 1.0f);
    }
    const DIRECTOR_VALUE empty = Of(66, nullptr);
    DIRECTOR_VALUE e65{};
    EXPECT_EQ(Read(empty, 0, &e65), 1) << "an empty steal is still handed on";
    EXPECT_EQ(Value(e65, 1), -1.0f);
    EXPECT_EQ(Value(e65, 0), -99.0f);
}

}  // namespace
