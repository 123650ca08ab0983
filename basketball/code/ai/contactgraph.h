// Two-player contact graphs: an offensive player and a defender who meet away from the ball play a
// chain of paired clips. Each contact set is a small authored graph of nodes (the pair's
// orientation to the ball and the basket) whose entries name the clip sets that may follow at a
// movement speed, on an event or as a follow-up. One pair slot per player; the pair is started,
// walked frame by frame, kept turned toward the play and ended here.
#pragma once

#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct CATCH_ANIM_ENTRY;

enum : int32_t {
    CONTACT_SLOTS = 10,
    CONTACT_SET_COUNT = 4,
    CONTACT_ENTRY_START = 0,
    CONTACT_ENTRY_SPEED = 1,       // the pair turns toward the ball
    CONTACT_ENTRY_PUSH = 2,        // speed band with the pushing meter and stick turning
    CONTACT_ENTRY_LINK = 3,
    CONTACT_ENTRY_EVENT = 4,
    CONTACT_ENTRY_FOLLOW_UP = 5,
    CONTACT_COST_LIMIT = 65,
    CONTACT_KIND_CATCH = 0x0C,     // the receiver's side of a pair catch
    CONTACT_KIND_CATCH_PASS = 0x0D,
};

enum : int32_t {
    CONTACT_SET_BUMP = 0,
    CONTACT_SET_HOLD = 1,
    CONTACT_SET_CUT_OFFENCE_FIRST = 2,
    CONTACT_SET_CUT_DEFENCE_FIRST = 3,
};

enum : uint32_t {
    CONTACT_CLIP_BALL_FACING = 0x10,  // clip attribute: the pair turns toward the ball
    CONTACT_CLIP_NO_SPEED = 0x70,     // clip attribute: plays at rate 1 in a pushing band
    CONTACT_SETFLAG_CUT = 0x20000,
    CONTACT_SETFLAG_BUMP = 0x40000,
    CONTACT_SETFLAG_HOLD = 0x80000,
};

// One paired clip set an entry may play. The directions are computed when the sets are resolved.
struct CONTACT_OPTION {
    const char* setName;  // bound by name from the moves' clip package
    const SYNC_ANIM_SET* set;
    uint32_t flags;
    int32_t headingOffset;   // ANGLE16, authored
    int32_t startDirection;  // from participant 0 to participant 1 at the set's start
    int32_t endDirection;    // the same at the end of the shorter clip, relative to the authored heading
};

// A follow-up entry's option: member A plays first (or B, by the entry's variant), the other after.
struct CONTACT_OPTION_PAIR {
    CONTACT_OPTION a;
    CONTACT_OPTION b;
    float endTime;  // s of the first member's clip
    uint32_t flags;
};

// A steal on the catch from a node's pair (read by the catch-strip move).
struct STRIP_ENTRY {
    const char* setNames[2];
    const SYNC_ANIM_SET* sets[2];  // normal, mirrored
    int32_t minRating;
    float weights[3];  // for the rating difference -20, 0 and +20
    uint32_t passTypes;  // bits 0-6; mirrored by exchanging bits 0 and 1
    float contactTime;  // token 19 of the normal set's first clip, else token 39 of its second, else -1
};

// Every entry type in one record: each type reads its own fields (see the type list above).
struct CONTACT_ENTRY {
    int32_t type;
    float t0, t1;        // speed bands
    int32_t eventId;     // event entries
    int32_t oneShot;
    int32_t startMode;   // 1: placement mode 1, 0: mode 2
    int32_t variant;     // follow-up entries: set, member A plays first and B follows; clear, B then A
    int32_t target;      // links and event entries: the node identity
    int32_t basketOffset;
    CONTACT_OPTION* options;  // optionCount of them (types 0-4)
    int32_t optionCount;
    CONTACT_OPTION_PAIR* pairs;  // pairCount of them (type 5)
    int32_t pairCount;
};

struct CONTACT_NODE {
    int32_t id;  // its place in the set's node list
    int32_t windowA[2];  // pair heading less the direction to the ball
    int32_t windowB[2];  // pair heading less the direction to the offence basket
    CATCH_ANIM_ENTRY* catchEntries;  // the catch moves' rows, measured by their routine
    int32_t catchCount;
    STRIP_ENTRY* stripEntries;
    int32_t stripCount;
    CONTACT_ENTRY* entries;
    int32_t entryCount;
};

struct CONTACT_SET {
    int32_t startMode;
    int32_t angleWindow[2];     // second actor's direction from the first, less the first's to the basket
    float distanceWindow[2];    // the first actor's distance to the offence basket, cm
    float meterLimit;
    CONTACT_NODE* nodes;
    int32_t nodeCount;
};

struct CONTACT_SLOT {
    COURT_ACTOR* partner;
    int32_t role;  // 1 the first actor, 0 the second
    MOVE_ROOT_WINDOW alignment;
    CONTACT_SET* set;
    CONTACT_NODE* node;
    CONTACT_ENTRY* entry;
    CONTACT_OPTION* option;
    CONTACT_OPTION_PAIR* pair;  // the current option pair of a follow-up entry
    uint32_t filterMask;
    uint32_t filterValue;
    float lastTransition;  // game time
    int32_t partnerInCatch;
    int32_t followUpRequested;
    int32_t entryFinished;
    int32_t done;
    float meter;
    float stickMagnitude;
    int32_t stickAngle;
    int32_t pairHeading;
    int32_t optionHeading;
    int32_t basketOffset;
};

struct CONTACT_INPUT {
    float firstStick;
    float secondStick;
    float turnFactor;
    int32_t firstAngle;
    int32_t secondAngle;
    int32_t turnTarget;
    int32_t eventId;  // -1 none
    int32_t followUp;
    uint32_t filterMask;
    uint32_t filterValue;
};

// Clears the ten slots and resolves every set (option directions, strip contact times).
void ContactGraph_Init();
// Binds every option's clip set by name from the package, then resolves. Returns the sets found.
int32_t ContactGraph_BindSets(NAME_HASH package);
CONTACT_SET* ContactGraph_GetSet(int32_t index);  // CONTACT_SET_*; null past them
CONTACT_SLOT* ContactGraph_GetSlot(const COURT_ACTOR* actor);  // null for a non-player index

// The contact moves' per-frame trigger scans: bump, hold, cut contact, tussle, run-in.
void ContactGraph_UpdateAll();
int32_t ContactGraph_TryStart(COURT_ACTOR* first, COURT_ACTOR* second, CONTACT_SET* set,
                              const MOVE_DESCRIPTOR* descriptor);
// 1 while the pair continues, 0 when it ended this frame.
int32_t ContactGraph_Update(COURT_ACTOR* actor, const CONTACT_INPUT* input);
int32_t ContactGraph_TryTransition(COURT_ACTOR* first, COURT_ACTOR* second, int32_t fromPairEnd);
int32_t ContactGraph_TryEvent(int32_t eventId, COURT_ACTOR* first, COURT_ACTOR* second);
void ContactGraph_FollowUp(COURT_ACTOR* first, COURT_ACTOR* second);
void ContactGraph_AnimOver(COURT_ACTOR* actor);
void ContactGraph_EndMove(COURT_ACTOR* actor, intptr_t incoming);
// Turns the pair by at most rate x frame time, kept 6 degrees inside the node's windows.
void ContactGraph_TurnPair(COURT_ACTOR* first, COURT_ACTOR* second, int32_t change, float rate, int32_t pivotFirst);
// h: pair heading; a: direction to the basket plus the basket offset; c: direction to the ball.
CONTACT_NODE* ContactGraph_ChooseNode(const CONTACT_SET* set, const CONTACT_NODE* current, int32_t h, int32_t a,
                                      int32_t c, int32_t keep);
int32_t ContactGraph_GetPair(COURT_ACTOR* actor, COURT_ACTOR** first, COURT_ACTOR** second);

int32_t ContactGraph_IsAtStart(const COURT_ACTOR* player);
int32_t ContactGraph_GetEventFlag(const COURT_ACTOR* player);
int32_t ContactGraph_GetBumpState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner);
int32_t ContactGraph_GetHoldState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner);
int32_t ContactGraph_GetCutState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner);
int32_t ContactGraph_GetCatchEntries(uint32_t setFlags, int32_t node, const CATCH_ANIM_ENTRY** list, int32_t* count);
int32_t ContactGraph_GetStripEntries(uint32_t setFlags, int32_t node, STRIP_ENTRY** list, int32_t* count);
