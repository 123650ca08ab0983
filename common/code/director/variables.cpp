/*
 * Evaluates typed director values by finding a getter in a table and calling it in the way its
 * entry's call kind asks. A column read uses the object's kind to pick a column table, while a
 * global is found by its id alone; both then go through a caller that checks the getter, runs it
 * and sets the result's kind. The lookups take their tables from one shared pointer, so replacing
 * the set changes evaluation and kind queries together. The kind queries read the entries without
 * running a getter.
 */
#include "common/code/director/variables.h"

#include <cstring>

namespace {

// The program's tables belong to the owners of the data (the directory and the globals of the
// game's director variables); tests may put tables of their own in their place.
const DIRECTOR_VARIABLE_TABLES* g_tables = nullptr;
// Column reads by the kind whose table was read, since the last clear.
uint32_t g_kindReads[DIRECTOR_VALUE_KINDS] = {};

// The program's set is built once, on the first call, and keeps its address, so a pointer to it
// stays good while another set is in use.
const DIRECTOR_VARIABLE_TABLES* Tables()
{
    static const DIRECTOR_VARIABLE_TABLES program = {Director_GetGlobalTable(), DIRECTOR_GLOBALS, Director_GetKindDirectory()};
    return g_tables != nullptr ? g_tables : &program;
}

void SetResult(DIRECTOR_VALUE* out, uint32_t kind, float number)
{
    out->kind = kind;
    out->value.number = number;
}

}  // namespace

const DIRECTOR_VARIABLE_TABLES* Director_SetVariableTables(const DIRECTOR_VARIABLE_TABLES* tables)
{
    // Taken before the store, since Tables() would answer with the new set afterwards. Passing the
    // returned pointer back later restores the earlier set, the program's own included.
    const DIRECTOR_VARIABLE_TABLES* before = Tables();
    g_tables = tables;
    return before;
}

int32_t Director_CallColumn(const DIRECTOR_COLUMN* entry, const DIRECTOR_EVENT* event, const DIRECTOR_VALUE* object,
                            uint32_t argument, DIRECTOR_VALUE* out)
{
    if (entry == nullptr || out == nullptr) return 0;
    const DIRECTOR_GETTER& g = entry->getter;
    int32_t ok = 0;
    switch (entry->callKind) {
        case DIRECTOR_CALL_EVENT_FLOAT: {
            if (g.byEventFloat == nullptr) return 0;
            const float f = g.byEventFloat(event);
            if (f == DIRECTOR_NO_FLOAT) return 0;
            SetResult(out, entry->resultKind, f);
            return 1;
        }
        case DIRECTOR_CALL_EVENT_INT: {
            if (g.byEventInt == nullptr) return 0;
            const int32_t i = g.byEventInt(event);
            if (i == DIRECTOR_NO_INT) return 0;
            // Numbers travel as floats, so large ints are rounded: 16777217 arrives as 16777216.
            SetResult(out, entry->resultKind, static_cast<float>(i));
            return 1;
        }
        case DIRECTOR_CALL_OBJECT_ARGUMENT:
            if (g.ofObject == nullptr) return 0;
            ok = g.ofObject(object, argument, out);
            break;
        case DIRECTOR_CALL_PLAIN:
            if (g.plain == nullptr) return 0;
            ok = g.plain(out);
            break;
        case DIRECTOR_CALL_EVENT_ARGUMENT:
            if (g.ofEvent == nullptr) return 0;
            ok = g.ofEvent(event, argument, out);
            break;
        case DIRECTOR_CALL_OBJECT:
            if (g.ofObjectOnly == nullptr) return 0;
            ok = g.ofObjectOnly(object, out);
            break;
        default:
            return 0;
    }
    // The kind comes from the table, not from the getter, and is written on failure too, so a
    // caller must go by the returned 0 or 1 and not by the kind in out.
    out->kind = entry->resultKind;
    return ok != 0 ? 1 : 0;
}

int32_t Director_CallGlobal(const DIRECTOR_COLUMN* entry, const DIRECTOR_EVENT* event, uint32_t argument,
                            DIRECTOR_VALUE* out)
{
    if (entry == nullptr || out == nullptr) return 0;
    const DIRECTOR_GETTER& g = entry->getter;
    int32_t ok = 0;
    // These numbers overlap the column call kinds but stand for other signatures: 2 is an
    // event-only getter here and an object with an argument in Director_CallColumn. An entry must
    // go to the caller that fits its table.
    switch (entry->callKind) {
        case DIRECTOR_GLOBAL_EVENT_ARGUMENT:
            if (g.ofEvent == nullptr) return 0;
            ok = g.ofEvent(event, argument, out);
            break;
        case DIRECTOR_GLOBAL_PLAIN:
            if (g.plain == nullptr) return 0;
            ok = g.plain(out);
            break;
        case DIRECTOR_GLOBAL_EVENT:
            if (g.ofEventOnly == nullptr) return 0;
            ok = g.ofEventOnly(event, out);
            break;
        default:
            return 0;
    }
    out->kind = entry->resultKind;
    return ok != 0 ? 1 : 0;
}

int32_t Director_EvalColumnVariable(const DIRECTOR_EVENT* event, uint32_t column, const DIRECTOR_VALUE* object,
                                    uint32_t argument, DIRECTOR_VALUE* out)
{
    if (object == nullptr || object->kind >= DIRECTOR_VALUE_KINDS) return 0;
    // The range check above keeps this index inside the array. The count comes before the column
    // lookup, so asking for a column that the table lacks still counts.
    ++g_kindReads[object->kind];
    const DIRECTOR_KIND_TABLE& table = Tables()->directory[object->kind];
    if (table.columns == nullptr || column >= table.count) return 0;
    return Director_CallColumn(&table.columns[column], event, object, argument, out);
}

int32_t Director_EvalVariable(const DIRECTOR_EVENT* event, uint32_t id, uint32_t argument, DIRECTOR_VALUE* out)
{
    if (id >= Tables()->globalCount) return 0;
    return Director_CallGlobal(&Tables()->globals[id], event, argument, out);
}

const uint32_t* Director_GetKindReads() { return g_kindReads; }
void Director_ClearKindReads() { std::memset(g_kindReads, 0, sizeof g_kindReads); }

uint32_t Director_ResultKind(uint32_t kind, uint32_t column)
{
    const DIRECTOR_VARIABLE_TABLES* t = Tables();
    // An unknown kind stays unknown instead of becoming an error, so a check of nested expressions
    // can pass it on.
    if (t->directory == nullptr || kind == DIRECTOR_VALUE_KINDS) return DIRECTOR_VALUE_KINDS;
    if (kind > DIRECTOR_VALUE_KINDS) return DIRECTOR_KIND_NONE;
    const DIRECTOR_KIND_TABLE& table = t->directory[kind];
    if (table.columns == nullptr || column >= table.count) return DIRECTOR_KIND_NONE;
    return table.columns[column].resultKind;
}

uint32_t Director_GlobalKind(uint32_t id)
{
    const DIRECTOR_VARIABLE_TABLES* t = Tables();
    if (t->globals == nullptr) return DIRECTOR_VALUE_KINDS;
    if (id >= t->globalCount) return DIRECTOR_KIND_NONE;
    return t->globals[id].resultKind;
}
