/*
 * Checks how director values are built and how the evaluator answers for globals and columns. The
 * first tests cover the setters, then numbers outside the tables, then globals read with a blank
 * event. The fixture tests log real events and ask for the ones related to a subject or to the
 * latest play. Throughout, the return code and the result are separate answers: a call can succeed
 * and still yield an empty object, which differs from having no value.
 */
#include "basketball/code/director/dirvalue.h"

#include <gtest/gtest.h>

#include "basketball/code/director/gamedirector.h"
#include "common/code/director/director.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

TEST(DirectorValues, TheSettersWriteTheirKindAndFailOnlyOnAnEmptyInput)
{
    DIRECTOR_VALUE v{};
    int32_t word = 0;
    const VECTOR4 p{1.0f, 2.0f, 3.0f, 4.0f};
    // Lambdas without captures convert to plain function pointers, so setters with different
    // parameters fit one table. The second argument is used only by the rows that need a real
    // reference.
    struct CASE {
        const char* what;
        int32_t ok;
        uint32_t kind;
        int32_t (*set)(DIRECTOR_VALUE*, const void*);
    } cases[] = {
        {"float", 1, 0, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetFloat(o, 2.5f); }},
        {"int", 1, 1, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetInt(o, -3); }},
        {"flag", 1, 1, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetFlag(o, 1); }},
        {"kind int", 1, 31, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetKindInt(o, 31, 0); }},
        {"kind ref", 1, 164, [](DIRECTOR_VALUE* o, const void* r) { return DirValue_SetKindRef(o, 164, r); }},
        {"player", 1, 151, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetPlayer(o, nullptr); }},
        {"team", 1, 134, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetTeam(o, nullptr); }},
        {"side", 1, 237, [](DIRECTOR_VALUE* o, const void* r) { return DirValue_SetSide(o, r); }},
        {"no actor", 0, 180, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetActor(o, nullptr); }},
        {"no vector", 0, 109, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetVector(o, nullptr); }},
        {"a zero word", 0, 1, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetNonZero(o, 0); }},
        {"a word", 1, 1, [](DIRECTOR_VALUE* o, const void*) { return DirValue_SetNonZero(o, 0x40400000u); }},
    };
    for (const CASE& c : cases) {
        // 999 is a kind that no row expects, so a setter that fails without writing its kind would
        // be noticed.
        v.kind = 999;
        EXPECT_EQ(c.set(&v, &word), c.ok) << c.what;
        EXPECT_EQ(v.kind, c.kind) << c.what << ": the kind is written in any case";
    }
    DirValue_SetInt(&v, -3);
    EXPECT_EQ(v.value.number, -3.0f) << "integers are held as floats";
    // 0x40400000 is the bit pattern of 3.0f: exponent 128 - 127 = 1 and fraction 1.5, so 2 x 1.5.
    // A conversion from integer would give about a billion instead.
    DirValue_SetNonZero(&v, 0x40400000u);
    EXPECT_EQ(v.value.number, 3.0f) << "the word is stored without conversion";
    ASSERT_EQ(DirValue_SetVector(&v, &p), 1);
    EXPECT_EQ(v.value.vector[3], 4.0f);
    DIRECTOR_VALUE copy{};
    // The copy takes the payload of v but the kind it is given, and a null on either side is
    // refused.
    EXPECT_EQ(DirValue_CopyAs(&copy, &v, 27), 1);
    EXPECT_EQ(copy.kind, 27u);
    EXPECT_EQ(copy.value.vector[2], 3.0f);
    EXPECT_EQ(DirValue_CopyAs(&copy, nullptr, 27), 0);
    EXPECT_EQ(DirValue_CopyAs(nullptr, &v, 27), 0);
}

// Scripts are stored data: a kind, column or global number out of range gives no value and
// reads nothing outside the tables.
TEST(DirectorValues, ReadsOutsideTheTablesHaveNoValue)
{
    const DIRECTOR_EVENT event{};
    DIRECTOR_VALUE out{};
    // Kinds 0 and 1 are the plain float and integer that the setters write, so they have no
    // columns. 0x80000000 would turn negative in a signed comparison and slip under an upper
    // bound.
    for (uint32_t kind : {0u, 1u, 275u, 276u, 11u, 0x80000000u}) {
        DIRECTOR_VALUE object{};
        object.kind = kind;
        EXPECT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 0) << "kind " << kind;
    }
    DIRECTOR_VALUE object{};
    // Columns count from 0, so 20 is the last of the 21 and 21 is the first one refused.
    object.kind = 32;
    EXPECT_EQ(Director_EvalColumnVariable(&event, 20, &object, 0, &out), 1);
    EXPECT_EQ(Director_EvalColumnVariable(&event, 21, &object, 0, &out), 0) << "past kind 32's 21 columns";
    EXPECT_EQ(Director_EvalColumnVariable(&event, 0xFFFF, &object, 0, &out), 0);
    // 43 is the last global, used by the drill challenge test below, so 44 is the first number
    // past the table.
    for (uint32_t id : {44u, 45u, 0xFFFFu}) EXPECT_EQ(Director_EvalVariable(&event, id, 0, &out), 0) << "global " << id;
    const DIRECTOR_KIND_TABLE* directory = Director_GetKindDirectory();
    EXPECT_EQ(directory[0].columns, nullptr);
    EXPECT_EQ(directory[1].columns, nullptr);
    EXPECT_EQ(directory[275].columns, nullptr);
    const DIRECTOR_COLUMN& end = Director_GetGlobalTable()[DIRECTOR_GLOBALS];
    EXPECT_EQ(end.resultKind + end.callKind, 0u) << "the globals end with an all-zero entry";
    EXPECT_EQ(end.getter.plain, nullptr);
}

TEST(DirectorValues, NamespaceAndSubjectGlobalsAnswerWithoutAnEvent)
{
    const DIRECTOR_EVENT none{};
    struct CASE {
        uint32_t id, kind;
    } cases[] = {{17, 2}, {22, 31}, {23, 32}, {0, 164}, {18, 3}, {19, 5}, {24, 155}, {28, 170}, {41, 236}, {33, 184}};
    for (const CASE& c : cases) {
        DIRECTOR_VALUE out{};
        ASSERT_EQ(Director_EvalVariable(&none, c.id, 0, &out), 1) << "global " << c.id;
        EXPECT_EQ(out.kind, c.kind) << "global " << c.id;
        // Success with a zero word means that the kind is known but no object stands behind it.
        // Callers can't take a return of 1 as proof of an object.
        EXPECT_EQ(out.value.word, 0u) << "global " << c.id << ": an empty object";
    }
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Director_EvalVariable(&none, 43, 0, &out), 0) << "no drills-challenge overlay runs";
    // Global 43 depends on this switch alone here: the same blank event gave no value one line
    // earlier.
    DrillChal_SetActive(1);
    EXPECT_EQ(Director_EvalVariable(&none, 43, 0, &out), 1) << "the overlay runs with the drill challenge";
    EXPECT_EQ(out.kind, 274u);
    // This test has no fixture to clean up after it, so the active challenge is cleared here. The
    // checks since it was switched on are EXPECTs, which don't leave the test early, so the reset
    // is reached.
    DrillChal_Reset();
    StandIn_Reset();
}

// Adds an open possession to the event game, plus helpers that log an event, wrap it as a director
// event and read a global as a pointer.
class DirectorGlobals : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        // Related events are looked up by possession, so one must be open before anything is
        // logged.
        if (EventLog_GetPossession() < 0) EventLog_StartPossession();
    }
    static GAME_EVENT* Log(int32_t type, int32_t value = 0)
    {
        EventLog_Post(type, nullptr, Roster(0, 0), nullptr, value);
        return EventLog_FindLatest();
    }
    static DIRECTOR_EVENT About(const GAME_EVENT* e)
    {
        DIRECTOR_EVENT d{};
        d.type = static_cast<uint32_t>(e->type);
        // The subject is the event's record, not the event itself, so a global has to find its way
        // back from there to the log.
        d.subject = e->record;
        return d;
    }
    static const void* Read(const DIRECTOR_EVENT& d, uint32_t id, int32_t* ok = nullptr)
    {
        DIRECTOR_VALUE out{};
        const int32_t r = Director_EvalVariable(&d, id, 0, &out);
        // A null pointer alone can't tell an empty result from a missing one, so tests that care
        // about the difference pass ok.
        if (ok != nullptr) *ok = r;
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(out.value.word));
    }
};

TEST_F(DirectorGlobals, RelatedEventsComeFromTheSubjectsPossession)
{
    GAME_EVENT* shot = Log(4);
    GAME_EVENT* e7 = Log(7);
    GAME_EVENT* e8 = Log(8);
    // Equal times force the tie that global 15 settles for type 8. Adding 1 to the type-7 event
    // then makes it the later of the two, and the answer switches.
    e7->gameTime = e8->gameTime;
    GAME_EVENT* subject = Log(20);
    const DIRECTOR_EVENT d = About(subject);
    EXPECT_EQ(Read(d, 6), shot) << "global 6: the shot of the subject's possession";
    EXPECT_EQ(Read(d, 15), e8) << "global 15 on equal times: the type-8 event";
    e7->gameTime += 1.0f;
    EXPECT_EQ(Read(d, 15), e7) << "the later rebound";
    EXPECT_EQ(Read(d, 1), subject);
    int32_t ok = 1;
    EXPECT_EQ(Read(d, 8, &ok), nullptr);
    EXPECT_EQ(ok, 0) << "global 8 without a pass has no value";
    const DIRECTOR_EVENT none{};
    // The subject is also the latest event here, so global 1 gives the same answer with and
    // without a subject. Global 4 has no such fallback.
    EXPECT_EQ(Read(none, 1), subject) << "global 1 without a subject: the latest event";
    EXPECT_EQ(Read(none, 4), nullptr) << "a related event needs a subject";
}

TEST_F(DirectorGlobals, Global34NeverYieldsTheType104EventAlone)
{
    const DIRECTOR_EVENT none{};
    Log(104);
    Log(20);
    // ok starts at 0 so that the 1 checked below must come from the read.
    int32_t ok = 0;
    EXPECT_EQ(Read(none, 34, &ok), nullptr) << "a type-104 event alone: empty";
    EXPECT_EQ(ok, 1) << "empty is not a failure";
    Advance(4.0f);
    GAME_EVENT* reaction = Log(103, 0x2F);
    Log(20);
    EXPECT_EQ(Read(none, 34), reaction) << "the type-104 event is too old to count";
    // Reading changes the logged event: 0x2F is binary 101111, and clearing the low three bits
    // leaves 101000, or 0x28. The value must therefore be checked after the read.
    EXPECT_EQ(reaction->value, 0x28) << "the read takes the low three bits";
    GAME_EVENT* answer = Log(104);
    Log(20);
    EXPECT_EQ(Read(none, 34), answer) << "a recent type-104 event beside it wins";
    // No new event of type 103 or 104 is logged after this step, so 3.5 is already past the age
    // limit for both.
    Advance(3.5f);
    Log(20);
    EXPECT_EQ(Read(none, 34), nullptr) << "both too old";
}

}  // namespace
