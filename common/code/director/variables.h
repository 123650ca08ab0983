// The director's variable tables: typed values, a table of 44 global variables and a directory
// of column tables by value kind, with the call kinds that say how each getter is called and how
// it reports that it has no value. The getters belong to the modules that own the data.
#pragma once

#include <cstddef>
#include <cstdint>

struct DIRECTOR_EVENT;

enum : uint32_t {
    DIRECTOR_VALUE_KINDS = 276,
    DIRECTOR_GLOBALS = 44,
    DIRECTOR_KIND_FLOAT = 0,
    DIRECTOR_KIND_INT = 1,
    DIRECTOR_KIND_VECTOR = 109,
    DIRECTOR_KIND_NONE = 275,
};

// A typed value: kinds 0 and 1 hold a float, other kinds an object reference, an index stored
// as a float or a four-float vector (kind 109).
struct DIRECTOR_VALUE {
    uint32_t kind;
    uint32_t reserved[3];
    alignas(16) union {
        float number;
        void* object;
        uint32_t word;
        float vector[4];
    } value;
};
static_assert(sizeof(DIRECTOR_VALUE) == 32);
static_assert(alignof(DIRECTOR_VALUE) == 16);
static_assert(offsetof(DIRECTOR_VALUE, value) == 16);

// No value: a float getter's and an int getter's reserved results.
constexpr float DIRECTOR_NO_FLOAT = 3.4028235e38f;
constexpr int32_t DIRECTOR_NO_INT = 0x7FFFFFFF;

union DIRECTOR_GETTER {
    float (*byEventFloat)(const DIRECTOR_EVENT* event);                                    // call kind 0
    int32_t (*byEventInt)(const DIRECTOR_EVENT* event);                                    // 1
    int32_t (*ofObject)(const DIRECTOR_VALUE* object, uint32_t argument, DIRECTOR_VALUE* out);  // 2
    int32_t (*plain)(DIRECTOR_VALUE* out);                                                 // 3
    int32_t (*ofEvent)(const DIRECTOR_EVENT* event, uint32_t argument, DIRECTOR_VALUE* out);    // 4
    int32_t (*ofObjectOnly)(const DIRECTOR_VALUE* object, DIRECTOR_VALUE* out);            // 5
    int32_t (*ofEventOnly)(const DIRECTOR_EVENT* event, DIRECTOR_VALUE* out);              // global call kind 2
};
static_assert(sizeof(DIRECTOR_GETTER) == 4);

// One column, or one global variable: the kind of its result, its call kind and its getter.
struct DIRECTOR_COLUMN {
    uint32_t resultKind;
    uint32_t callKind;
    DIRECTOR_GETTER getter;
};
static_assert(sizeof(DIRECTOR_COLUMN) == 12);

enum : uint32_t {
    DIRECTOR_CALL_EVENT_FLOAT = 0,
    DIRECTOR_CALL_EVENT_INT = 1,
    DIRECTOR_CALL_OBJECT_ARGUMENT = 2,
    DIRECTOR_CALL_PLAIN = 3,
    DIRECTOR_CALL_EVENT_ARGUMENT = 4,
    DIRECTOR_CALL_OBJECT = 5,

    DIRECTOR_GLOBAL_EVENT_ARGUMENT = 0,
    DIRECTOR_GLOBAL_PLAIN = 1,
    DIRECTOR_GLOBAL_EVENT = 2,
};

// A kind's column table: `count` entries in column order, or none.
struct DIRECTOR_KIND_TABLE {
    const DIRECTOR_COLUMN* columns;
    uint32_t count;
};

// The program's directory (DIRECTOR_VALUE_KINDS entries) and global table (DIRECTOR_GLOBALS), given
// by the game's director variables.
const DIRECTOR_KIND_TABLE* Director_GetKindDirectory();
const DIRECTOR_COLUMN* Director_GetGlobalTable();

// The tables the evaluator reads: the program's unless replaced (tests give tables of their own;
// null puts the program's back). Returns the tables in use before.
struct DIRECTOR_VARIABLE_TABLES {
    const DIRECTOR_COLUMN* globals;
    uint32_t globalCount;
    const DIRECTOR_KIND_TABLE* directory;  // DIRECTOR_VALUE_KINDS entries
};
const DIRECTOR_VARIABLE_TABLES* Director_SetVariableTables(const DIRECTOR_VARIABLE_TABLES* tables);

// Column `column` of the object's kind: 1 with out filled, 0 when there is no value (no table,
// a column past its end, no getter, a getter that has none). For call kinds 2 to 5 the out kind
// becomes the column's result kind whether the getter succeeded or not.
int32_t Director_EvalColumnVariable(const DIRECTOR_EVENT* event, uint32_t column, const DIRECTOR_VALUE* object,
                                    uint32_t argument, DIRECTOR_VALUE* out);
int32_t Director_EvalVariable(const DIRECTOR_EVENT* event, uint32_t id, uint32_t argument, DIRECTOR_VALUE* out);
// The same over one entry of any table (the program's or a test's).
int32_t Director_CallColumn(const DIRECTOR_COLUMN* entry, const DIRECTOR_EVENT* event, const DIRECTOR_VALUE* object,
                            uint32_t argument, DIRECTOR_VALUE* out);
int32_t Director_CallGlobal(const DIRECTOR_COLUMN* entry, const DIRECTOR_EVENT* event, uint32_t argument,
                            DIRECTOR_VALUE* out);

// The kind a global or a kind's column yields: DIRECTOR_KIND_NONE for a global past the table or a
// column its kind's table lacks, DIRECTOR_VALUE_KINDS (not known) with no tables. A column's kind is fixed by its table whatever its getter finds,
// so a script's expressions can be checked before they run.
uint32_t Director_GlobalKind(uint32_t id);
uint32_t Director_ResultKind(uint32_t kind, uint32_t column);
// Column reads counted by the kind whose table was read (DIRECTOR_VALUE_KINDS counts), so a run can
// tell which kinds its scripts asked about.
const uint32_t* Director_GetKindReads();
void Director_ClearKindReads();
