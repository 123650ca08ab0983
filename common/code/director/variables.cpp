#include "common/code/director/variables.h"

#include <cstring>

namespace {

// The kinds the globals yield and how their getters are called; the getters are filled in by the
// modules that own the data, and a global without one has no value.
//                                          result kind, call kind, getter
constexpr DIRECTOR_COLUMN kGlobals[DIRECTOR_GLOBALS] = {
    {164, 0, {}}, {167, 0, {}}, {168, 0, {}}, {105, 0, {}}, {44, 0, {}},  {59, 0, {}},  {122, 0, {}}, {122, 0, {}},
    {111, 0, {}}, {106, 0, {}}, {107, 0, {}}, {163, 0, {}}, {61, 0, {}},  {66, 0, {}},  {68, 0, {}},  {63, 0, {}},
    {41, 0, {}},  {2, 0, {}},   {3, 0, {}},   {5, 0, {}},   {6, 0, {}},   {13, 0, {}},  {31, 0, {}},  {32, 0, {}},
    {155, 0, {}}, {156, 0, {}}, {109, 0, {}}, {109, 0, {}}, {170, 0, {}}, {172, 0, {}}, {173, 0, {}}, {177, 0, {}},
    {178, 0, {}}, {184, 1, {}}, {185, 2, {}}, {195, 1, {}}, {206, 1, {}}, {213, 1, {}}, {245, 0, {}}, {250, 0, {}},
    {268, 0, {}}, {236, 0, {}}, {273, 2, {}}, {274, 1, {}},
};
static_assert(sizeof(kGlobals) / sizeof(kGlobals[0]) == DIRECTOR_GLOBALS);
static_assert(kGlobals[33].callKind == 1 && kGlobals[34].callKind == 2 && kGlobals[43].resultKind == 274);

// Kinds 0, 1 and 275 never have a table; the owners of the others fill theirs in.
constexpr DIRECTOR_KIND_TABLE kDirectory[DIRECTOR_VALUE_KINDS] = {};
static_assert(sizeof(kDirectory) / sizeof(kDirectory[0]) == DIRECTOR_VALUE_KINDS);

constexpr DIRECTOR_VARIABLE_TABLES kProgramTables = {kGlobals, DIRECTOR_GLOBALS, kDirectory};
const DIRECTOR_VARIABLE_TABLES* g_tables = &kProgramTables;

void SetResult(DIRECTOR_VALUE* out, uint32_t kind, float number)
{
    out->kind = kind;
    out->value.number = number;
}

}  // namespace

const DIRECTOR_KIND_TABLE* Director_GetKindDirectory() { return kDirectory; }
const DIRECTOR_COLUMN* Director_GetGlobalTable() { return kGlobals; }

const DIRECTOR_VARIABLE_TABLES* Director_SetVariableTables(const DIRECTOR_VARIABLE_TABLES* tables)
{
    const DIRECTOR_VARIABLE_TABLES* before = g_tables;
    g_tables = tables != nullptr ? tables : &kProgramTables;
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
    out->kind = entry->resultKind;
    return ok != 0 ? 1 : 0;
}

int32_t Director_CallGlobal(const DIRECTOR_COLUMN* entry, const DIRECTOR_EVENT* event, uint32_t argument,
                            DIRECTOR_VALUE* out)
{
    if (entry == nullptr || out == nullptr) return 0;
    const DIRECTOR_GETTER& g = entry->getter;
    int32_t ok = 0;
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
    const DIRECTOR_KIND_TABLE& table = g_tables->directory[object->kind];
    if (table.columns == nullptr || column >= table.count) return 0;
    return Director_CallColumn(&table.columns[column], event, object, argument, out);
}

int32_t Director_EvalVariable(const DIRECTOR_EVENT* event, uint32_t id, uint32_t argument, DIRECTOR_VALUE* out)
{
    if (id >= g_tables->globalCount) return 0;
    return Director_CallGlobal(&g_tables->globals[id], event, argument, out);
}
