// Rule matching and event dispatch: each registered script's decision program for an event's
// type walks its condition nodes, hands rule slots from node to node and queues the rules that
// survive; the queue gives them best first (priority, longest since last fired, rank, a random
// draw) and every candidate whose repeat limit and groups allow it starts its sequence.
// Dispatch is re-entrant: a sequence started here runs at once and may post further events.
#pragma once

#include <cstdint>

#include "common/code/director/director.h"

enum : uint32_t {
    DIRECTOR_QUEUE_CAPACITY = 255,
    // Dispatches running inside one another; an event posted deeper is dropped, so a script
    // whose sequences post the events that start them again cannot exhaust the stack.
    DIRECTOR_DISPATCH_DEPTH_MAX = 16,
};

struct DIRECTOR_CANDIDATE {
    uint32_t rule;      // index into the event list's rules
    uint32_t tieBreak;  // random draw made when queued
    const DIRECTOR_EVENT* event;
    const DIRECTOR_SCRIPT* script;
};
static_assert(sizeof(DIRECTOR_CANDIDATE) == 16);

struct DIRECTOR_QUEUE {
    uint32_t count;
    DIRECTOR_CANDIDATE entries[DIRECTOR_QUEUE_CAPACITY];
};

// 1 when at least one rule fired. 0 while the director is disabled.
int32_t Director_HandleEvents(const DIRECTOR_EVENT* events, uint32_t count);
int32_t Director_HandleEvent(const DIRECTOR_EVENT* event);
void Director_RunDecisionProgram(DIRECTOR_SCRIPT_SLOT* slot, const DIRECTOR_SCRIPT* script, const DIRECTOR_EVENT* event,
                                 const DIRECTOR_EVENT_LIST* list, DIRECTOR_QUEUE* queue);
// 1 when queued or queued already, 0 when the queue is full.
int32_t Director_QueueCandidate(DIRECTOR_QUEUE* queue, uint32_t rule, const DIRECTOR_EVENT* event,
                                const DIRECTOR_SCRIPT* script);
// Takes the best candidate off the queue; 0 when it is empty.
int32_t Director_TakeCandidate(DIRECTOR_QUEUE* queue, DIRECTOR_CANDIDATE* out);
// 1 when candidate a goes before b.
int32_t Director_CandidateBefore(const DIRECTOR_CANDIDATE* a, const DIRECTOR_CANDIDATE* b);
int32_t Director_CanRepeatRule(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule);
void Director_MarkRuleFired(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule);
int32_t Director_EvaluateCondition(const DIRECTOR_SCRIPT* script, const DIRECTOR_EVENT* event, uint32_t expression,
                                   float* out);
// The low 32 bits of the next draw of the generator the event's flag word names.
uint32_t Director_DrawForEvent(const DIRECTOR_EVENT* event);
