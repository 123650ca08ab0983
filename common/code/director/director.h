// The presentation director's script bundle: the compiled script records, the resource handler
// that checks and prepares a loaded script, the three script slots, the enabled flag and the
// director clock, with the start-up, per-game and shutdown resets.
//
// A script is one block used in place. Every offset is self-relative (a stored v names the
// field's own address plus v minus 1, 0 names nothing) and becomes a plain pointer when the
// script is fixed up; the director writes only the last-fired time of its rules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

enum : uint32_t {
    DIRECTOR_EVENT_TYPES = 238,
    DIRECTOR_SCRIPT_SLOTS = 3,
    DIRECTOR_HEADER_BYTES = 32,
    DIRECTOR_LIST_HEADER_BYTES = 28,
    DIRECTOR_RULE_HEADER_BYTES = 8,
};

constexpr NAME_HASH DIRECTOR_SCRIPT_RESOURCE_TYPE = 0xED586383u;
constexpr NAME_HASH DIRECTOR_SCRIPT_BLOCK = 0xBB05A9C1u;
constexpr NAME_HASH DIRECTOR_CONTEXT_HASH = 0xD8A34FBCu;
inline constexpr const char16_t* DIRECTOR_ARCHIVE_NAME = u"Director.iff";

// A director event (six words): what happened, for the rules of its type.
struct DIRECTOR_EVENT {
    uint32_t type;      // 0 to 237
    int32_t value;      // the possession number
    int32_t spare;
    void* subject;      // the game event it is about, or null
    float time;
    uint32_t flags;     // 0: random draws from the game's generator, else from the engine's
};
static_assert(sizeof(DIRECTOR_EVENT) == 24);
static_assert(offsetof(DIRECTOR_EVENT, subject) == 12);
static_assert(offsetof(DIRECTOR_EVENT, flags) == 20);

// A group mask; the instruction stream follows it and ends at an instruction position holding 0.
struct DIRECTOR_SEQUENCE {
    uint32_t groups;  // bit n: the sequence belongs to group n
};
static_assert(sizeof(DIRECTOR_SEQUENCE) == 4);

struct DIRECTOR_RULE {
    uint8_t priority;
    uint8_t rank;
    int16_t repeat;     // -1 once per reset, > 0 seconds, <= -3 minutes kept in the repeat store
    float lastFired;    // director clock, -1 never
    DIRECTOR_SEQUENCE sequence;
};
static_assert(sizeof(DIRECTOR_RULE) == 12);
static_assert(offsetof(DIRECTOR_RULE, lastFired) == 4);
static_assert(offsetof(DIRECTOR_RULE, sequence) == 8);

struct DIRECTOR_NODE {
    uint16_t expression;
    uint16_t advance;  // added to the program position before the node runs
};
static_assert(sizeof(DIRECTOR_NODE) == 4);

// Followed by ruleCount rule references.
struct DIRECTOR_EVENT_LIST {
    uint32_t ruleCount;
    uint16_t nodeCount;
    uint16_t slotCount;
    const uint8_t* liveNodes;     // ceil(nodeCount / 8) bytes, node i is bit i % 8 of byte i / 8
    const uint8_t* program;       // the decision program's byte code
    const DIRECTOR_NODE* nodes;   // nodeCount records
    const uint16_t* slotOwners;   // slotCount node indexes
    const uint16_t* extraSlots;   // rule index of each slot from ruleCount on
};
static_assert(sizeof(DIRECTOR_EVENT_LIST) == DIRECTOR_LIST_HEADER_BYTES);
static_assert(offsetof(DIRECTOR_EVENT_LIST, liveNodes) == 8);
static_assert(offsetof(DIRECTOR_EVENT_LIST, extraSlots) == 24);

inline DIRECTOR_RULE** DirectorList_Rules(const DIRECTOR_EVENT_LIST* list)
{
    return reinterpret_cast<DIRECTOR_RULE**>(reinterpret_cast<uintptr_t>(list) + DIRECTOR_LIST_HEADER_BYTES);
}

// Followed by expressionCount references to expression byte code.
struct DIRECTOR_SCRIPT {
    uint32_t id;             // the script's key in the persistent repeat store
    uint8_t unused;
    uint8_t stackDepth;      // DIRECTOR_VALUEs the expression evaluator may use
    uint16_t expressionCount;
    uint16_t nodeCapacity;   // the largest node count of the script's event lists
    uint16_t slotCapacity;   // the largest slot count
    uint32_t textCount;
    uint32_t functionLimit;  // function indexes below it take two bytes
    const char16_t** texts;
    DIRECTOR_EVENT_LIST** events;  // DIRECTOR_EVENT_TYPES entries, null where no rule handles the type
    const uint16_t* functions;     // director function ids by function index
};
static_assert(sizeof(DIRECTOR_SCRIPT) == DIRECTOR_HEADER_BYTES);
static_assert(offsetof(DIRECTOR_SCRIPT, textCount) == 12);
static_assert(offsetof(DIRECTOR_SCRIPT, texts) == 20);
static_assert(offsetof(DIRECTOR_SCRIPT, events) == 24);
static_assert(offsetof(DIRECTOR_SCRIPT, functions) == 28);

inline const uint8_t** DirectorScript_Expressions(const DIRECTOR_SCRIPT* script)
{
    return reinterpret_cast<const uint8_t**>(reinterpret_cast<uintptr_t>(script) + DIRECTOR_HEADER_BYTES);
}

struct DIRECTOR_VALUE;

struct DIRECTOR_SCRIPT_SLOT {
    DIRECTOR_SCRIPT* script;      // null: the slot is free
    uint16_t* slotOwners;         // the rule-matching work area: slotCapacity owners ...
    uint8_t* liveNodes;           // ... then the live-node set, in the same block
    DIRECTOR_VALUE* valueStack;   // stackDepth values
    int32_t disabled;             // the script takes no part in rule matching
    uint32_t size;                // bytes of the script's block: every read stays inside it
    // The header's sizes when the script was registered: the work area and stack hold these.
    uint32_t nodeCapacity;
    uint32_t slotCapacity;
    uint32_t stackDepth;
};

class DIRECTOR_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    DIRECTOR_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(DIRECTOR_SCRIPT_RESOURCE_TYPE) {}
    // Checks the script's block, fixes it up and registers it; 0 for a resource without the block
    // or a script that fails its checks (then nothing is changed).
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// ---- The handler and the archive ----
int32_t Director_RegisterHandler();
int32_t Director_UnregisterHandler();
DIRECTOR_RESOURCE_HANDLER* Director_GetHandler();
// Queues "Director.iff" into the director's static context (a context a previous start-up left
// loaded is unloaded first); the handler registers its scripts as the context loads.
void Director_LoadScripts();
void Director_UnloadScripts();

// ---- Scripts ----
// Null when the block of `size` bytes holds a script every reference of which stays inside it;
// otherwise the reason it is refused.
const char* Director_CheckScript(const uint8_t* block, uint32_t size);
// Checks the script, then turns every offset into an address: 1 done, 0 refused (unchanged). A
// script is fixed up once.
int32_t Director_FixUpScript(DIRECTOR_SCRIPT* script, uint32_t size);
// Puts a fixed-up script into the first free slot with its stack and work area from the game
// heap; every rule's last-fired time becomes -1. 0 when nothing was registered (null script, no
// free slot, no memory).
int32_t Director_RegisterScript(DIRECTOR_SCRIPT* script, uint32_t size);
// Frees the script's slot; its running sequences end silently first, so none steps through a
// script that is going away.
void Director_UnregisterScript(const DIRECTOR_SCRIPT* script);
DIRECTOR_SCRIPT* Director_GetScriptSlot(uint32_t index);
// The slot holding the script, or null.
DIRECTOR_SCRIPT_SLOT* Director_FindScriptSlot(const DIRECTOR_SCRIPT* script);
DIRECTOR_SCRIPT_SLOT* Director_GetSlotRecord(uint32_t index);
void Director_DisableScriptSlot(uint32_t index);
void Director_EnableScriptSlot(uint32_t index);
// The event list of the script for that type, or null (none, or a type of 238 or more).
DIRECTOR_EVENT_LIST* Director_GetEventList(const DIRECTOR_SCRIPT* script, uint32_t type);

// ---- Subjects ----
// Who a script's subject ids name: the game's players and teams, and the picks the court keeps
// between instructions, which a new game clears. The court's subjects fill the slots
// (Subjects_InstallQueries); an empty slot names nobody and clears nothing.
struct GAME_PLAYER;
struct TEAM_RECORD;
struct DIRECTOR_SUBJECT_QUERIES {
    GAME_PLAYER* (*playerById)(int32_t id);
    TEAM_RECORD* (*teamById)(int32_t id);
    void (*reset)();
};
DIRECTOR_SUBJECT_QUERIES* DirectorSubject_GetQueries();  // the live record the court writes into
GAME_PLAYER* DirectorSubject_GetPlayer(int32_t id);
TEAM_RECORD* DirectorSubject_GetTeam(int32_t id);
void DirectorSubject_Reset();

// ---- State ----
void Director_Init();
void Director_SetEnabled(int32_t flag);
void Director_Disable();
int32_t Director_IsEnabled();
void Director_ResetForGame();
void Director_Advance(float dt);
float Director_GetClock();
