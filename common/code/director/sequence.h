// Action sequences and groups: up to 64 running sequences, each stepping through the instruction
// stream of a fired rule over several frames, and 24 group counters that tell the rule dispatch
// and the rest of the game which kinds of presentation run. A sequence that ends posts its
// completion event, one that is stopped or aborts its abort event, back into the dispatch.
#pragma once

#include <cstdint>

#include "common/code/director/director.h"
#include "common/code/director/functions.h"

enum : uint32_t {
    DIRECTOR_SEQUENCE_SLOTS = 64,
    DIRECTOR_GROUPS = 24,
    DIRECTOR_FIRST_COUNTED_GROUP = 1,
    DIRECTOR_LAST_COUNTED_GROUP = 23,
};

struct DIRECTOR_SEQUENCE_SLOT {
    const DIRECTOR_SEQUENCE* sequence;  // null: the slot is free
    const DIRECTOR_SCRIPT* script;
    uint32_t groups;                    // the mask the start counted (the script's may change under it)
    DIRECTOR_CURSOR cursor;             // the instruction executing; position null before the first step
    DIRECTOR_EVENT event;               // copy of the event that started it (zeros without one)
    int32_t completionEvent;            // 0: none
    int32_t abortEvent;
    int32_t startValue;
    int32_t finished;
    float instructionTime;              // seconds spent in the current instruction
    int32_t serial;                     // changes whenever the slot is initialised or ended
};

struct DIRECTOR_SEQUENCE_STATE {
    DIRECTOR_SEQUENCE_SLOT slots[DIRECTOR_SEQUENCE_SLOTS];
    int32_t groups[DIRECTOR_GROUPS];
    int32_t serial;
    float stepTime;                     // the dt of the advance in progress, else 0
    DIRECTOR_SEQUENCE_SLOT* current;    // the slot whose instruction executes
    float randomWait;                   // shared by every random wait
};

const DIRECTOR_SEQUENCE_STATE* Director_GetSequenceState();
// The start value of the first running sequence (in slot order), 0 while none runs.
int32_t PresSeq_GetFirstEntryValue();

// 1 when the sequence started: its groups were free and a slot was; 0 otherwise.
int32_t Director_StartSequence(const DIRECTOR_SEQUENCE* sequence, const DIRECTOR_EVENT* event,
                               const DIRECTOR_SCRIPT* script, int32_t startValue);
// 1 when some sequence slot is free.
int32_t Director_HasFreeSequenceSlot();
// 1 when no counted group of the mask is busy.
int32_t Director_AreGroupsFree(uint32_t groups);
int32_t Director_StepSequence(DIRECTOR_SEQUENCE_SLOT* slot);
void Director_EndSequence(DIRECTOR_SEQUENCE_SLOT* slot, int32_t status);
void Director_AdvanceSequences(float dt);
void Director_StopAllSequences();
void Director_StopSequenceGroup(int32_t bit);
void Director_ClearSequences();
void Director_ResetSequences();

// Group counters 0 to 23; other numbers are ignored (busy answers 0).
void Director_RaiseGroup(int32_t group);
int32_t Director_LowerGroup(int32_t group);
void Director_ClearGroup(int32_t group);
int32_t Director_IsGroupBusy(int32_t group);

// For instruction functions while they execute.
DIRECTOR_SEQUENCE_SLOT* Director_GetCurrentSlot();
DIRECTOR_EVENT* Director_GetCurrentEvent();  // null outside instruction execution
float Director_GetInstructionTime();
void Director_GetCurrentCursor(DIRECTOR_CURSOR* out);
float Director_GetStepTime();

// The director's own instructions.
void Director_FnNote(DIRECTOR_TEXT text);                    // 1: a note, does nothing
int32_t Director_FnWait(DIRECTOR_REAL seconds);              // 30
int32_t Director_FnWaitContinue(DIRECTOR_REAL seconds);
int32_t Director_FnRandomWait(DIRECTOR_REAL middle, DIRECTOR_REAL width);  // 31
int32_t Director_FnRandomWaitContinue(DIRECTOR_REAL middle, DIRECTOR_REAL width);
void Director_FnSetCompletionEvent(DIRECTOR_BYTE type);      // 39
void Director_FnSetAbortEvent(DIRECTOR_BYTE type);           // 40
void Director_FnNothing();                                   // 130, 324
// The draw of a random wait: m + (w / 2) x W[s] x u from the game's generator.
float Director_DrawRandomWait(float middle, float width);
