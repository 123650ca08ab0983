/*
 * Checks how a table entry's call kind selects the getter to call, and what is left in the output
 * value when the getter has none. Small stub getters return fixed values or echo their arguments,
 * and a table of cases feeds them through Director_CallColumn and Director_CallGlobal. The output
 * is filled with known values before each call, so an untouched output can be told from a written
 * one. The last test reads the program's own tables and evaluates ids and kinds that have no
 * entry.
 */
#include "common/code/director/variables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/director/director.h"

namespace {

int32_t g_calls;
// The object and argument ObjectArgument last received, kept so a test can check that both are
// passed through unchanged.
const DIRECTOR_VALUE* g_object;
uint32_t g_argument;

// The float and int getters have no status to return, so a reserved value stands for no value: the
// largest float here, 0x7FFFFFFF in IntNone. An int of 0 is an ordinary value.
float FloatNone(const DIRECTOR_EVENT*) { ++g_calls; return DIRECTOR_NO_FLOAT; }
float FloatTwo(const DIRECTOR_EVENT*) { ++g_calls; return 2.0f; }
int32_t IntZero(const DIRECTOR_EVENT*) { ++g_calls; return 0; }
int32_t IntNone(const DIRECTOR_EVENT*) { ++g_calls; return DIRECTOR_NO_INT; }
int32_t ObjectArgument(const DIRECTOR_VALUE* object, uint32_t argument, DIRECTOR_VALUE* out)
{
    ++g_calls;
    g_object = object;
    g_argument = argument;
    // A kind that no entry uses: finding the entry's kind in out shows that the caller overwrote
    // this one.
    out->kind = 77;
    out->value.number = 3.0f;
    return 1;
}
int32_t PlainFails(DIRECTOR_VALUE* out)
{
    ++g_calls;
    // Writes a kind and then fails without touching the number, so the number the test put there
    // must survive.
    out->kind = 66;
    return 0;
}
int32_t EventArgument(const DIRECTOR_EVENT*, uint32_t argument, DIRECTOR_VALUE* out)
{
    ++g_calls;
    out->value.number = static_cast<float>(argument);
    return 1;
}
int32_t ObjectFails(const DIRECTOR_VALUE*, DIRECTOR_VALUE* out)
{
    ++g_calls;
    out->kind = 55;
    return 0;
}
int32_t EventOnly(const DIRECTOR_EVENT* event, DIRECTOR_VALUE* out)
{
    ++g_calls;
    out->value.number = static_cast<float>(event->type);
    return 1;
}

struct CALL_CASE {
    const char* what;
    DIRECTOR_COLUMN entry;
    int32_t ok;
    uint32_t kind;  // of out afterwards
    float number;
};

// The getter member that is filled in has to fit the call kind, since the kind decides through
// which signature it is called.
DIRECTOR_COLUMN Entry(uint32_t result, uint32_t call, DIRECTOR_GETTER getter) { return DIRECTOR_COLUMN{result, call, getter}; }

// Kinds 0 and 1 leave out alone when there is no value, while kinds 2 to 5 set the column's kind
// even on failure. So PlainFails under kind 3 gives 0 with kind 15 and the old 8.0, but FloatNone
// under kind 0 leaves kind 9.
TEST(DirectorVariables, ColumnCallKindsCallTheirGettersAndReportNoValueAsTheySay)
{
    const CALL_CASE cases[] = {
        {"kind 0 with the largest float: no value, out untouched", Entry(12, 0, {.byEventFloat = &FloatNone}), 0, 9, 8.0f},
        {"kind 0 with a value", Entry(12, 0, {.byEventFloat = &FloatTwo}), 1, 12, 2.0f},
        {"kind 1 with 0: a value of 0", Entry(13, 1, {.byEventInt = &IntZero}), 1, 13, 0.0f},
        {"kind 1 with 0x7FFFFFFF: no value", Entry(13, 1, {.byEventInt = &IntNone}), 0, 9, 8.0f},
        {"kind 2 fills out; its kind is the column's", Entry(14, 2, {.ofObject = &ObjectArgument}), 1, 14, 3.0f},
        {"kind 3 that fails keeps the column's kind", Entry(15, 3, {.plain = &PlainFails}), 0, 15, 8.0f},
        {"kind 4 gets the argument byte", Entry(16, 4, {.ofEvent = &EventArgument}), 1, 16, 6.0f},
        {"kind 5 that fails still leaves the column's kind", Entry(17, 5, {.ofObjectOnly = &ObjectFails}), 0, 17, 8.0f},
        {"an unknown call kind", Entry(18, 6, {.ofObject = &ObjectArgument}), 0, 9, 8.0f},
        {"no getter", Entry(19, 2, {}), 0, 9, 8.0f},
    };
    const DIRECTOR_EVENT event{};
    DIRECTOR_VALUE object{};
    object.kind = 3;
    for (const CALL_CASE& c : cases) {
        DIRECTOR_VALUE out{};
        // Neither 9 nor 8.0 is produced by an entry or a getter here, so they mean untouched.
        out.kind = 9;
        out.value.number = 8.0f;
        g_object = nullptr;
        EXPECT_EQ(Director_CallColumn(&c.entry, &event, &object, 6, &out), c.ok) << c.what;
        EXPECT_EQ(out.kind, c.kind) << c.what;
        EXPECT_EQ(out.value.number, c.number) << c.what;
    }
    DIRECTOR_VALUE out{};
    // The loop clears g_object in each round and ends on entries that call no getter, so the
    // arguments are checked with a call of their own.
    const DIRECTOR_COLUMN entry = Entry(14, 2, {.ofObject = &ObjectArgument});
    Director_CallColumn(&entry, &event, &object, 6, &out);
    EXPECT_EQ(g_object, &object);
    EXPECT_EQ(g_argument, 6u);
}

// Globals number their call kinds differently from columns: 0 takes the event and the argument,
// which is kind 4 for a column, and 1 takes only the output, which is kind 3 there.
TEST(DirectorVariables, GlobalCallKindsSetTheEntrysKindOnSuccessAndFailure)
{
    DIRECTOR_EVENT event{};
    // EventOnly hands the type back as a number, so 42.0 in the third case shows that the event
    // reached it.
    event.type = 42;
    const CALL_CASE cases[] = {
        {"kind 0: event and argument", Entry(20, 0, {.ofEvent = &EventArgument}), 1, 20, 6.0f},
        {"kind 1 that fails", Entry(21, 1, {.plain = &PlainFails}), 0, 21, 8.0f},
        {"kind 2: the event", Entry(22, 2, {.ofEventOnly = &EventOnly}), 1, 22, 42.0f},
        {"kind 3 is not a global call kind", Entry(23, 3, {.plain = &PlainFails}), 0, 9, 8.0f},
    };
    for (const CALL_CASE& c : cases) {
        DIRECTOR_VALUE out{};
        out.kind = 9;
        out.value.number = 8.0f;
        EXPECT_EQ(Director_CallGlobal(&c.entry, &event, 6, &out), c.ok) << c.what;
        EXPECT_EQ(out.kind, c.kind) << c.what;
        EXPECT_EQ(out.value.number, c.number) << c.what;
    }
}

TEST(DirectorVariables, TheProgramTablesHaveTheGlobalsKindsAndNoTableForScalars)
{
    const DIRECTOR_COLUMN* globals = Director_GetGlobalTable();
    const struct {
        uint32_t id, kind, call;
    } spots[] = {{0, 164, 0}, {1, 167, 0}, {17, 2, 0}, {22, 31, 0}, {26, 109, 0}, {33, 184, 1}, {34, 185, 2},
                 {35, 195, 1}, {37, 213, 1}, {38, 245, 0}, {41, 236, 0}, {42, 273, 2}, {43, 274, 1}};
    for (const auto& s : spots) {
        EXPECT_EQ(globals[s.id].resultKind, s.kind) << s.id;
        EXPECT_EQ(globals[s.id].callKind, s.call) << s.id;
    }
    const DIRECTOR_EVENT event{};
    DIRECTOR_VALUE out{};
    // One past the last id in the list above: refused with 0.
    EXPECT_EQ(Director_EvalVariable(&event, 44, 0, &out), 0);
    // Kinds 0 and 275 have directory entries whose columns are null, so the pointer must be tested
    // before a column is read; a kind as large as 0xFFFFFFFF must be turned away before it indexes
    // the directory.
    for (uint32_t kind : {0u, 1u, 275u, 276u, 0xFFFFFFFFu}) {
        DIRECTOR_VALUE object{};
        object.kind = kind;
        EXPECT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 0) << kind;
    }
    EXPECT_EQ(Director_GetKindDirectory()[0].columns, nullptr);
    EXPECT_EQ(Director_GetKindDirectory()[275].columns, nullptr);
}

}  // namespace
