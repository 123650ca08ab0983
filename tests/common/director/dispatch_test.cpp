/*
 * Builds small scripts in memory, registers them with the director and posts events to see which
 * rules start. An event runs the script's nodes, whose records queue candidate rules. The queue
 * hands them out best first, and a candidate starts if its groups, its repeat control and the
 * sequence slots allow it. Post answers 1 when something started and 0 when nothing did, however
 * many rules ran. The tests share the director's global state, so those looping over cases tear
 * the fixture down and set it up again between them.
 */
#include "common/code/director/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/director/sequence.h"
#include "tests/common/director/director_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class DirectorDispatchTest : public DirectorTest {};

// Two rules of event 10 in one group: which of them starts, by the queue's order.
struct ORDER_CASE {
    const char* what;
    uint8_t priority[2];
    uint8_t rank[2];
    // Seconds on the director's clock; -1.0 stands for a rule that has not fired yet.
    float lastFired[2];
    int32_t expected;  // the rule that starts; -1: decided by the tie-break draws
};

TEST_F(DirectorDispatchTest, EqualPrioritiesGoByLongestSinceFiredThenRankThenTheLargerDraw)
{
    // In the first three rows rule 0 has the better rank and still loses, so each row shows that
    // its own criterion is weighed before rank. Only with priority and time equal does rank
    // decide, and only with rank equal too do the draws.
    const ORDER_CASE cases[] = {
        {"higher priority first", {4, 5}, {9, 0}, {-1.0f, -1.0f}, 1},
        {"never fired before fired", {5, 5}, {9, 0}, {3.0f, -1.0f}, 1},
        {"fired longer ago first", {5, 5}, {9, 0}, {3.0f, 1.0f}, 1},
        {"then the higher rank", {5, 5}, {1, 2}, {2.0f, 2.0f}, 1},
        {"then the larger draw", {5, 5}, {1, 1}, {2.0f, 2.0f}, -1},
    };
    for (const ORDER_CASE& c : cases) {
        DIRSCRIPT s;
        // Both rules hold group 4, so the first to start shuts the other out. The one second wait
        // keeps the winner's sequence alive long enough to be counted.
        for (int32_t r = 0; r < 2; ++r)
            DirScript_AddRule(&s, 10, SimpleRule(c.priority[r], 1u << 4, {DirScript_Wait(1.0f)}, c.rank[r], 0));
        DIRECTOR_SCRIPT* script = Register(s);
        ASSERT_NE(script, nullptr);
        DIRECTOR_RULE* rules[2] = {Rule(script, 10, 0), Rule(script, 10, 1)};
        // The times are written straight into the registered rules, which saves firing them and
        // moving the clock; this has to come before the post.
        for (int32_t r = 0; r < 2; ++r) rules[r]->lastFired = c.lastFired[r];
        int32_t expected = c.expected;
        if (expected < 0) {
            // The two draws of the slots (in slot order), then the tie-breaks of the two candidates.
            RANDOM_GENERATOR copy;
            // Working on a copy predicts the draws without using them up; the post below then sees
            // the generator in the same state.
            std::memcpy(&copy, Main_CommonRandom(), sizeof(copy));
            // Draws one and three are passed over; two and four, cut to their low 32 bits, are the
            // tie-breaks of rule 0 and rule 1. Equal values would leave rule 0 ahead.
            Rand_Next64(&copy);
            const uint32_t first = static_cast<uint32_t>(Rand_Next64(&copy));
            Rand_Next64(&copy);
            const uint32_t second = static_cast<uint32_t>(Rand_Next64(&copy));
            expected = second > first ? 1 : 0;
        }
        ASSERT_EQ(Post(10), 1) << c.what;
        EXPECT_EQ(CountRunning(rules[expected]), 1) << c.what;
        EXPECT_EQ(CountRunning(rules[1 - expected]), 0) << c.what << ": the group is busy for the other";
        // The winner is still waiting and would keep group 4 busy for the next case, so the
        // fixture is restarted by hand.
        TearDown();
        SetUp();
    }
}

TEST_F(DirectorDispatchTest, OnlyTheBetterOfOneGroupStartsWhileAnotherGroupStillStarts)
{
    DIRSCRIPT s;
    // By priority: rule 0 takes group 4; rule 1 wants groups 4 and 6 and is dropped; rule 2 takes
    // group 6; rule 3 asks for no group. If the dropped rule 1 had claimed group 6 on its way out,
    // rule 2 could not start.
    DirScript_AddRule(&s, 10, SimpleRule(9, 1u << 4, {DirScript_Wait(1.0f)}));
    DirScript_AddRule(&s, 10, SimpleRule(5, 1u << 4 | 1u << 6, {DirScript_Wait(1.0f)}));
    DirScript_AddRule(&s, 10, SimpleRule(1, 1u << 6, {DirScript_Wait(1.0f)}));
    DirScript_AddRule(&s, 10, SimpleRule(0, 0, {DirScript_Wait(1.0f)}));
    DIRECTOR_SCRIPT* script = Register(s);
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 1);
    EXPECT_EQ(CountRunning(Rule(script, 10, 1)), 0) << "group 4 is busy";
    EXPECT_EQ(CountRunning(Rule(script, 10, 2)), 1) << "group 6 is free: the dropped candidate did not raise it";
    EXPECT_EQ(CountRunning(Rule(script, 10, 3)), 1) << "a mask of 0 never blocks";
    EXPECT_EQ(Director_GetSequenceState()->groups[4], 1);
    EXPECT_EQ(Director_GetSequenceState()->groups[6], 1);
    EXPECT_EQ(Rule(script, 10, 1)->lastFired, -1.0f) << "a dropped candidate has not fired";
}

TEST_F(DirectorDispatchTest, RepeatControlFiveRefusesUntilFiveSecondsOfClockHavePassed)
{
    DIRSCRIPT s;
    // The last argument is the repeat control: a positive value is a pause in seconds, counted
    // from lastFired.
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}, 0, 5));
    DIRECTOR_SCRIPT* script = Register(s);
    Director_Advance(1.0f);
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(Rule(script, 10, 0)->lastFired, 1.0f);
    // The clock stands at 5.5 and the rule fired at 1.0. The refusal must leave lastFired alone,
    // or the post at 6.0 would come only half a second after it.
    Director_Advance(4.5f);
    EXPECT_EQ(Post(10), 0) << "4.5 s after";
    Director_Advance(0.5f);
    // All the steps are exact in binary, so the clock is exactly 6.0 and the next post tests the
    // limit itself: 6.0 - 1.0 = 5.0.
    ASSERT_EQ(Director_GetClock(), 6.0f);
    EXPECT_EQ(Post(10), 1) << "5.0 s exactly is allowed";
}

TEST_F(DirectorDispatchTest, LongCooldownRulesAreRecordedWhenTheyFireAndBlockedUntilTheirMinute)
{
    DIRSCRIPT s;
    // A negative repeat control of -4 is a cooldown of four minutes. It is measured on the
    // gameplay clock and kept in the cooldown table, not judged by lastFired.
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}, 0, -4));
    DIRECTOR_SCRIPT* script = Register(s);
    GameplayClock_Set(30.0f);
    ASSERT_EQ(Post(10), 1);
    const DIRECTOR_COOLDOWN_TABLE* t = DirectorCooldown_GetTable();
    ASSERT_EQ(t->count, 1);
    EXPECT_EQ(t->entries[0].script, script->id);
    // The key is the rule's byte offset from the start of its script, plus one.
    EXPECT_EQ(t->entries[0].key,
              static_cast<int32_t>(reinterpret_cast<uintptr_t>(Rule(script, 10, 0)) - reinterpret_cast<uintptr_t>(script)) + 1);
    EXPECT_EQ(t->entries[0].expiry, 4u) << "minute 0.5 + 4, truncated";
    // Expiry is compared in whole minutes: 239 s is 3.98, cut to 3, which is below 4. Because the
    // firing at 30 s was truncated too, the real pause is 210 s, not 240.
    GameplayClock_Set(239.0f);
    EXPECT_EQ(Post(10), 0) << "still minute 3";
    GameplayClock_Set(240.0f);
    EXPECT_EQ(Post(10), 1) << "minute 4 ends the cooldown";
    EXPECT_EQ(t->count, 1) << "the expired entry was freed and the new firing recorded";
    // Fired again at minute 4, so 4 + 4 = 8.
    EXPECT_EQ(t->entries[0].expiry, 8u);
}

TEST_F(DirectorDispatchTest, AFireRecordWithChance128QueuesWhenTheDrawModulo255PlusOneIsAtMost128)
{
    DIRSCRIPT s;
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}), {}, 128);
    DIRECTOR_SCRIPT* script = Register(s);
    int32_t fired = 0, refused = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Rand_Seed(Main_CommonRandom(), seed);
        RANDOM_GENERATOR copy;
        std::memcpy(&copy, Main_CommonRandom(), sizeof(copy));
        // The prediction uses the low 32 bits of a single draw. A draw of 127 gives 127 % 255 + 1
        // = 128 and fires; 128 gives 129 and is refused; 255 wraps to 1 and fires.
        const uint32_t d = static_cast<uint32_t>(Rand_Next64(&copy));
        // The director's clock stands still in this loop, so the rule is put back to unfired; a
        // refusal can then come only from the chance.
        Rule(script, 10, 0)->lastFired = -1.0f;
        const int32_t result = Post(10);
        EXPECT_EQ(result, (d % 255u) + 1u <= 128u ? 1 : 0) << "seed " << seed << " draw " << d;
        (result ? fired : refused) += 1;
    }
    // Guards against seeds that all fall on one side, which would leave half of the rule untested.
    EXPECT_GT(fired, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(DirectorDispatchTest, AnEventWithAFlagWordDrawsFromTheEngineGenerator)
{
    DIRSCRIPT s;
    // The chance of 200 is there to force a draw; whether the rule then starts does not matter, so
    // the result of the post is ignored.
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}), {}, 200);
    Register(s);
    RANDOM_GENERATOR game, engine;
    std::memcpy(&game, Main_CommonRandom(), sizeof(game));
    std::memcpy(&engine, Rand_GetGlobal(), sizeof(engine));
    Post(10, 1);
    EXPECT_EQ(std::memcmp(&game, Main_CommonRandom(), sizeof(game)), 0) << "the game's generator is untouched";
    EXPECT_NE(std::memcmp(&engine, Rand_GetGlobal(), sizeof(engine)), 0);
}

// Node 1 compares the expression with 5 under bit 0x08 with only less enabled, then fires slot 0.
DIRSCRIPT CompareScript(const char* expression, uint32_t flags)
{
    DIRSCRIPT s;
    const uint16_t e = DirScript_AddExpression(&s, expression);
    DIRSCRIPT_LIST& list = s.lists[10];
    list.rules.push_back(DirectorTest::SimpleRule(5, 0, {}));
    // Slot 0 belongs to rule 0. The list is filled by hand because the raw comparison bytes below
    // cannot be given through the condition of DirScript_AddRule used elsewhere.
    list.owners = {0};
    DIRSCRIPT_RECORD handOver;
    handOver.kind = DIRSCRIPT_RECORD::HAND_OVER;
    handOver.target = 1;
    DIRSCRIPT_RECORD compare;
    compare.kind = DIRSCRIPT_RECORD::RAW;
    compare.bytes = {static_cast<uint8_t>(flags | 0x20), 5};
    DIRSCRIPT_RECORD fire;
    fire.kind = DIRSCRIPT_RECORD::FIRE;
    // Records run in order, so the fire record is reached only if the comparison before it lets
    // the node go on.
    list.nodes = {DIRSCRIPT_NODE{0, {handOver}}, DIRSCRIPT_NODE{e, {compare, fire}}};
    return s;
}

TEST_F(DirectorDispatchTest, AComparisonWithEqualAsLessAndOnlyLessEnabledGoesOnUpToItsThreshold)
{
    const struct {
        const char* expression;
        int32_t fires;
    } cases[] = {{"4", 1}, {"5", 1}, {"6", 0}, {"5.5", 0}, {"-100", 1}};
    for (const auto& c : cases) {
        // The value 5 equals the threshold and passes because equal counts as less; 5.5 fails,
        // which shows that the value is not cut to a whole number first.
        Register(CompareScript(c.expression, 0x01 | 0x08));
        EXPECT_EQ(Post(10), c.fires) << c.expression;
        TearDown();
        SetUp();
    }
}

TEST_F(DirectorDispatchTest, ComparisonOperatorsOfTheWriterSelectTheirOutcomes)
{
    const struct {
        DIRSCRIPT_OP op;
        int32_t below, at, above;
    } cases[] = {
        {DIRSCRIPT_LESS, 1, 0, 0},          {DIRSCRIPT_LESS_EQUAL, 1, 1, 0}, {DIRSCRIPT_EQUAL, 0, 1, 0},
        {DIRSCRIPT_GREATER_EQUAL, 0, 1, 1}, {DIRSCRIPT_GREATER, 0, 0, 1},    {DIRSCRIPT_NOT_EQUAL, 1, 0, 1},
    };
    for (const auto& c : cases) {
        // One value below, one at and one above the threshold of 3.25. Both 2.5 and 3.25 are exact
        // as floats, so the middle case is a true equality.
        const char* values[3] = {"2.5", "3.25", "100"};
        const int32_t expected[3] = {c.below, c.at, c.above};
        for (int32_t v = 0; v < 3; ++v) {
            DIRSCRIPT s;
            const uint16_t e = DirScript_AddExpression(&s, values[v]);
            DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}), {{e, c.op, 3.25f}});
            Register(s);
            EXPECT_EQ(Post(10), expected[v]) << "op " << static_cast<int32_t>(c.op) << " value " << values[v];
            TearDown();
            SetUp();
        }
    }
}

TEST_F(DirectorDispatchTest, AFailingNodeExpressionSkipsEverythingItWouldHaveFired)
{
    DIRSCRIPT s;
    // A percentage of zero fails to evaluate. Any ordinary number other than 1000 would pass the
    // not-equal test, so a result of 0 shows that the failure itself stopped the node.
    const uint16_t fails = DirScript_AddExpression(&s, "5 0 pct");
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}), {{fails, DIRSCRIPT_NOT_EQUAL, 1000.0f}});
    Register(s);
    EXPECT_EQ(Post(10), 0);
}

// Two slots of one list both lead to rule 0: the second through the extra slot map.
TEST_F(DirectorDispatchTest, OneRuleReachedThroughTwoSlotsIsQueuedOncePerEvent)
{
    DIRSCRIPT s;
    DIRSCRIPT_LIST& list = s.lists[10];
    list.rules.push_back(SimpleRule(5, 0, {DirScript_Wait(1.0f)}));
    list.owners = {0, 0};
    list.extraSlots = {0};
    DIRSCRIPT_RECORD fire;
    fire.kind = DIRSCRIPT_RECORD::FIRE;
    fire.slot = 0;
    // Covers slots 0 and 1, which both belong to rule 0.
    fire.count = 2;
    list.nodes = {DIRSCRIPT_NODE{0, {fire}}};
    DIRECTOR_SCRIPT* script = Register(s);
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 1) << "queued once for the event";
    Director_ClearSequences();
    // Duplicates are judged for each event separately, so two events of the same type in one call
    // give two candidates. The rule's mask of 0 lets both run together.
    const DIRECTOR_EVENT twice[2] = {Event(10), Event(10)};
    Rule(script, 10, 0)->lastFired = -1.0f;
    ASSERT_EQ(Director_HandleEvents(twice, 2), 1);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 2) << "once for each of two events";
}

TEST_F(DirectorDispatchTest, ARuleThatFindsNoSequenceSlotHasNotFiredAndTheDispatchSaysSo)
{
    DIRSCRIPT s;
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {DirScript_Wait(10.0f)}));
    DirScript_AddRule(&s, 11, SimpleRule(5, 0, {DirScript_Wait(10.0f)}, 0, -1));
    DIRECTOR_SCRIPT* script = Register(s);
    // The clock does not move, so no wait ends and each post takes one more slot until none is
    // left.
    for (uint32_t i = 0; i < DIRECTOR_SEQUENCE_SLOTS; ++i) ASSERT_EQ(Post(10), 1) << i;
    EXPECT_EQ(CountRunning(), 64);
    EXPECT_EQ(Post(11), 0) << "no slot: nothing ran";
    EXPECT_EQ(Rule(script, 11, 0)->lastFired, -1.0f) << "the once-only rule keeps its firing";
    Director_StopSequenceGroup(0);
    Director_ClearSequences();
    // The rule may run once only, so this start proves that the failed attempt above was not
    // counted as its firing.
    EXPECT_EQ(Post(11), 1) << "with a slot free it runs";
}

TEST_F(DirectorDispatchTest, EventsPostedBySequencesAreDispatchedInsideTheDispatchUpToADepth)
{
    // The rule's sequence aborts at once and its abort event starts the same rule again: each
    // nested dispatch runs inside the last, until the depth limit drops the event.
    DIRSCRIPT s;
    s.functions = {0, 40, 0};
    DirScript_AddRule(&s, 10, RawRule(5, 0, {1, 10, 2, 0}));  // index 1: id 40 (abort event 10); index 2: id 0, no kind
    RegisterWithUnknownActions(s);
    // The outer rule counts as started even though its sequence aborts. Without the depth limit
    // this post would not return, as each abort posts event 10 again.
    EXPECT_EQ(Post(10), 1);
    EXPECT_EQ(CountRunning(), 0) << "every nested sequence aborted";
    EXPECT_EQ(Director_IsGroupBusy(1), 0);
}

TEST_F(DirectorDispatchTest, EventTypesPastTheTableSelectNothing)
{
    DIRSCRIPT s;
    // 237 is the last event type with a list of its own; 238 is the first one past it, and the
    // largest unsigned value checks that the bound holds at the far end.
    DirScript_AddRule(&s, 237, SimpleRule(5, 0, {}));
    Register(s);
    EXPECT_EQ(Post(238), 0);
    EXPECT_EQ(Post(0xFFFFFFFFu), 0);
    EXPECT_EQ(Post(237), 1);
}

TEST_F(DirectorDispatchTest, TheQueueHoldsAtMost255CandidatesAndKeepsOneOfEach)
{
    DIRECTOR_QUEUE queue;
    // The queue lives on the stack and has no initial value, so the count must be cleared before
    // the first candidate.
    queue.count = 0;
    DIRSCRIPT s;
    for (int32_t i = 0; i < 3; ++i) DirScript_AddRule(&s, 10, SimpleRule(static_cast<uint8_t>(i), 0));
    DIRECTOR_SCRIPT* script = Register(s);
    DIRECTOR_EVENT events[100];
    for (uint32_t i = 0; i < 100; ++i) events[i] = Event(10);
    // 85 events times 3 rules fill the queue with 255 candidates. The events are built alike, so
    // it is their addresses that keep them apart.
    for (uint32_t i = 0; i < 85; ++i) {
        for (uint32_t r = 0; r < 3; ++r) EXPECT_EQ(Director_QueueCandidate(&queue, r, &events[i], script), 1);
    }
    EXPECT_EQ(queue.count, 255u);
    // The search for a duplicate comes before the check for room: a full queue still answers 1 for
    // a candidate it holds.
    EXPECT_EQ(Director_QueueCandidate(&queue, 0, &events[0], script), 1) << "already queued";
    EXPECT_EQ(Director_QueueCandidate(&queue, 0, &events[99], script), 0) << "full";
    DIRECTOR_CANDIDATE c;
    uint8_t last = 255;
    for (uint32_t n = 0; n < 255; ++n) {
        ASSERT_EQ(Director_TakeCandidate(&queue, &c), 1);
        const uint8_t p = Rule(script, 10, c.rule)->priority;
        // Priorities may repeat but not rise: 85 candidates share each of the values 2, 1 and 0.
        EXPECT_LE(p, last) << "best first";
        last = p;
    }
    EXPECT_EQ(Director_TakeCandidate(&queue, &c), 0);
}

}  // namespace
