/*
 * Decodes and runs single instructions of rule streams. Stream registers a script holding one rule
 * and returns a cursor at its first byte; the tests then read, skip or run instructions and check
 * the answer and how far the cursor moved. An instruction is a function index, mapped to an id by
 * the script's function table, followed by the arguments of that id's signature kind. The cursor
 * must end up exactly behind them, or the next instruction is read from the wrong byte. Other
 * tests check the function table itself and a wait run through a posted event.
 */
#include "common/code/director/functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/director/director_local.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "tests/common/director/director_fixture.h"

namespace {

class DirectorFunctionTest : public DirectorTest {
protected:
    // A registered script whose only rule's stream is `stream`, over the given function table and
    // index limit; the cursor is put at the stream's start.
    DIRECTOR_CURSOR Stream(std::vector<uint8_t> stream, std::vector<uint16_t> functions, uint32_t limit = 0,
                           std::vector<std::u16string> texts = {})
    {
        DIRSCRIPT s;
        s.functionLimit = limit;
        s.functions = std::move(functions);
        s.texts = std::move(texts);
        // The rule is put into the list without nodes, as the tests read its stream directly and
        // do not fire it by an event.
        s.lists[10].rules.push_back(RawRule(5, 0, std::move(stream)));
        DIRECTOR_SCRIPT* script = RegisterWithUnknownActions(s);
        EXPECT_NE(script, nullptr);
        // A gtest ASSERT cannot be used in a function that returns a value, so failure is handed
        // on as an empty cursor, which the run function answers with an abort.
        if (script == nullptr) return DIRECTOR_CURSOR{nullptr, nullptr, nullptr};
        const DIRECTOR_RULE* rule = Rule(script, 10, 0);
        const DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(script);
        // The stream's bytes follow directly behind the rule's header. The end is that of the
        // whole script, so running out of the stream itself is not caught by this bound.
        return DIRECTOR_CURSOR{reinterpret_cast<const uint8_t*>(rule) + sizeof(DIRECTOR_RULE), script, DirectorSlot_End(slot)};
    }
};

TEST_F(DirectorFunctionTest, WithALimitOfTwoTheBytesOneFiveAreIndex261AndSevenIsIndexSeven)
{
    // 262 entries make 261 the last valid index.
    std::vector<uint16_t> functions(262, 0);
    functions[261] = 30;
    functions[7] = 130;
    // A first byte below the limit of 2 takes a second byte with it: 1 * 256 + 5 = 261. The 7 lies
    // above the limit and is an index on its own.
    DIRECTOR_CURSOR c = Stream({0x01, 0x05, 0x3F, 0x80, 0x00, 0x00, 0x07, 0}, functions, 2);
    const uint8_t* start = c.position;
    EXPECT_EQ(Director_ReadFunctionId(&c), 30u) << "index 261";
    EXPECT_EQ(c.position, start + 2);
    // Reading an id moves only past the index, so the four argument bytes of the wait are stepped
    // over by hand.
    c.position = start + 6;
    EXPECT_EQ(Director_ReadFunctionId(&c), 130u) << "index 7";
    EXPECT_EQ(c.position, start + 7);
    EXPECT_EQ(Director_ReadFunctionId(&c), 0u) << "an end byte names nothing";
    // The end byte is not consumed; reading again would meet it again.
    EXPECT_EQ(c.position, start + 7);
}

TEST_F(DirectorFunctionTest, SkippingMovesTheCursorOverEachKindsArgumentsAndKind55ReadsItsFlags)
{
    // id 353 has kind 55: f = 0x05 brings a word for bit 0x01 and one for 0x04: 1 + 2 + 2 bytes.
    DIRECTOR_CURSOR c = Stream({1, 0x05, 0xAA, 0xBB, 0xCC, 0xDD, 2, 9, 3, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0},
                               {0, 353, 325, 31});
    const uint8_t* start = c.position;
    EXPECT_EQ(Director_SkipInstruction(&c), 0);
    EXPECT_EQ(c.position, start + 6) << "the index and 1 + 2 + 2 argument bytes";
    EXPECT_EQ(Director_SkipInstruction(&c), 0);
    // Index 2 maps to id 325, so the index and its one argument byte take the cursor from 6 to 8.
    EXPECT_EQ(c.position, start + 8) << "kind 4: one byte";
    EXPECT_EQ(Director_SkipInstruction(&c), 0);
    // Index 3 maps to id 31: one index byte and two reals of four bytes, 8 + 1 + 8 = 17.
    EXPECT_EQ(c.position, start + 17) << "kind 7: two reals";
}

TEST_F(DirectorFunctionTest, ARealArgumentIsABigEndianFloat)
{
    // A wait of 0x3F800000 = 1.0 s: still waiting at 1.0 s, done just past it.
    DIRSCRIPT s;
    s.functions = {0, 30};
    // The rule holds group 3, so the group stays busy for as long as the wait lasts. Read in
    // little-endian order the same bytes would be a tiny number near zero, and the wait would be
    // over by the first check.
    DirScript_AddRule(&s, 10, RawRule(5, 1u << 3, {1, 0x3F, 0x80, 0x00, 0x00, 0}));
    Register(s);
    ASSERT_EQ(Post(10), 1);
    Director_Advance(1.0f);
    EXPECT_EQ(Director_IsGroupBusy(3), 1);
    Director_Advance(0.01f);
    EXPECT_EQ(Director_IsGroupBusy(3), 0);
}

TEST_F(DirectorFunctionTest, IdsNoOwnerFilledYetDecodeTheirArgumentsAndReportZero)
{
    // 325 (kind 4) and 316 (kind 3, a status kind whose owner has not filled it in).
    DIRECTOR_CURSOR c = Stream({1, 7, 2, 0}, {0, 325, 316});
    const uint8_t* start = c.position;
    // A result of 0 lets the sequence go on. The argument byte is consumed although nothing is
    // done with it, which keeps the following instruction readable.
    EXPECT_EQ(Director_RunInstruction(&c, 1), 0);
    EXPECT_EQ(c.position, start + 2);
    EXPECT_EQ(Director_RunInstruction(&c, 1), 0);
    EXPECT_EQ(c.position, start + 3);
}

// The dunk contest's scripts show the round recap, stamp the eliminated contestant and let it go
// through three ids of no arguments.
TEST_F(DirectorFunctionTest, TheRoundRecapsFunctionsShowStampAndReleaseIt)
{
    const struct {
        uint32_t id;
        void (*function)();
    } ids[] = {{96, &DunkRecap_Show}, {97, &DunkRecap_PlayEliminateCue}, {82, &DunkRecap_Release}};
    for (const auto& i : ids) {
        EXPECT_EQ(Director_GetSignatureKind(i.id), 1u) << i.id;
        EXPECT_EQ(Director_GetFunction(i.id)->first, reinterpret_cast<DIRECTOR_FN>(i.function)) << i.id;
    }
    // The recap's state is global and not part of the fixture, so it is reset before the test and
    // again at its end.
    DunkRecap_ResetState();
    DIRECTOR_CURSOR stamp = Stream({1, 0}, {0, 97});
    EXPECT_EQ(Director_RunInstruction(&stamp, 1), 0);
    // The hold loop is 2 s long, so a time of 5.3, just past its end at 5.25, comes back as 5.3 -
    // 2 = 3.3.
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(5.3f), 3.3f) << "stamped by the script: the hold loops 3.25 to 5.25";
    DIRECTOR_CURSOR release = Stream({1, 0}, {0, 82});
    EXPECT_EQ(Director_RunInstruction(&release, 1), 0);
    // The 2 s taken off by the loop stay off after the release: 7.0 - 2 = 5.0. This depends on the
    // call with 5.3 above having gone round the loop once.
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(7.0f), 5.0f) << "released: the time runs on unchanged";
    DunkRecap_ResetState();
}

TEST_F(DirectorFunctionTest, AnInvalidKindAbortsWithTheCursorAfterTheIndex)
{
    // Index 1 maps to id 0 and index 2 to id 500. Without a kind the length of the arguments is
    // unknown, so the cursor stops right behind the index and the result is 2, the abort.
    DIRECTOR_CURSOR c = Stream({1, 2, 0}, {0, 0, 500});
    const uint8_t* start = c.position;
    EXPECT_EQ(Director_RunInstruction(&c, 1), 2) << "id 0 has no kind";
    EXPECT_EQ(c.position, start + 1);
    EXPECT_EQ(Director_RunInstruction(&c, 1), 2) << "ids past 471 have none";
    EXPECT_EQ(c.position, start + 2);
}

TEST_F(DirectorFunctionTest, ArgumentsPastTheScriptOrAMissingTextAbort)
{
    DIRECTOR_CURSOR c = Stream({1, 0, 0, 0}, {0, 1}, 0, {u"only"});
    // Running moves the cursor, so the good run uses a copy and c still stands at the instruction
    // for the shortened run.
    DIRECTOR_CURSOR moved = c;
    EXPECT_EQ(Director_RunInstruction(&moved, 1), 0) << "text 0 is there";
    const uint8_t* end = c.end;
    c.end = c.position + 2;  // the text word's second byte lies past the end
    EXPECT_EQ(Director_RunInstruction(&c, 1), 2);
    c.end = end;
    // A cursor without any script is answered with the abort as well.
    DIRECTOR_CURSOR none{nullptr, nullptr, nullptr};
    EXPECT_EQ(Director_RunInstruction(&none, 1), 2);
}

TEST_F(DirectorFunctionTest, TheTableGivesEveryIdItsKindAndTheStatusKindsTheirContinueFunctions)
{
    const struct {
        uint32_t id, kind;
    } spots[] = {{1, 0}, {2, 1}, {10, 3}, {29, 5}, {30, 6}, {31, 7}, {39, 4}, {40, 4}, {75, 13}, {130, 1}, {168, 31},
                 {169, 32}, {242, 42}, {260, 48}, {265, 8}, {266, 10}, {323, 52}, {324, 1}, {353, 55}, {373, 56},
                 {420, 57}, {433, 58}, {440, 59}, {451, 60}, {452, 61}, {453, 62}, {467, 63}, {471, 1}};
    for (const auto& s : spots) EXPECT_EQ(Director_GetSignatureKind(s.id), s.kind) << s.id;
    // Valid ids run from 1 to 471; both neighbours of that range give the invalid kind, and 472
    // has no function entry either.
    EXPECT_EQ(Director_GetSignatureKind(0), static_cast<uint32_t>(DIRECTOR_KIND_INVALID));
    EXPECT_EQ(Director_GetSignatureKind(472), static_cast<uint32_t>(DIRECTOR_KIND_INVALID));
    EXPECT_EQ(Director_GetFunction(472), nullptr);
    // The two waits take more than one step, so besides the function that starts them they need
    // one that continues them. The ids in the loop below finish in their first call and have none.
    for (uint32_t id : {30u, 31u}) {
        EXPECT_NE(Director_GetFunction(id)->first, nullptr) << id;
        EXPECT_NE(Director_GetFunction(id)->next, nullptr) << id;
    }
    for (uint32_t id : {1u, 39u, 40u, 130u, 324u}) {
        EXPECT_NE(Director_GetFunction(id)->first, nullptr) << id;
        EXPECT_EQ(Director_GetFunction(id)->next, nullptr) << id;
    }
    int32_t status = 0;
    // Adds up the 0 or 1 of each kind, so a kind that gains or loses its status role changes the
    // total of 9.
    for (uint32_t kind = 0; kind < DIRECTOR_KIND_COUNT; ++kind) status += Director_IsStatusKind(kind);
    EXPECT_EQ(status, 9);
    EXPECT_STREQ(Director_KindArguments(13), "RBBBBRRRRR");
    // 63 is the highest kind among the spots above; one past it has no argument list and gives
    // null.
    EXPECT_EQ(Director_KindArguments(64), nullptr);
}

}  // namespace
