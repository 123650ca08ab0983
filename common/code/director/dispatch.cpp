/*
 * Turns director events into running sequences in two stages. For each event, the decision program
 * of each enabled script's event list narrows a set of rule slots node by node and queues the
 * surviving rules as candidates in one shared heap. The heap is then drained in order of
 * preference, and a candidate starts its sequence only if its repeat limit, its groups and the
 * sequence slots allow it at that moment. Programs work on copies in the script slot's work area,
 * so the stored lists stay unchanged. Candidates name their script and rule rather than hold a
 * rule pointer, so each use looks them up again.
 */
#include "common/code/director/dispatch.h"

#include <cstring>

#include "common/code/director/director_local.h"
#include "common/code/director/expression.h"
#include "common/code/director/sequence.h"
#include "common/code/shell/gameloop.h"
#include "common/code/director/cooldown.h"
#include "core/random.h"

namespace {

// Raised and lowered once per dispatch in Director_HandleEvents; any new early return there must
// come before the increment or lower it again.
int32_t g_depth;  // dispatches running inside one another

// Reads one program record field at a time; a read past the block stops the program.
struct READER {
    const uint8_t* p;
    const uint8_t* end;
    // Stays false after the first failed read, and later reads give 0, so a caller may read
    // several fields and test it once.
    bool ok;
    uint32_t Byte()
    {
        if (!ok || p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    uint32_t Word()
    {
        // The high byte is read in its own statement because the operands of | have no fixed
        // evaluation order, and both calls move p.
        const uint32_t hi = Byte();
        return hi << 8 | Byte();
    }
};

bool LiveBit(const uint8_t* set, uint32_t i) { return (set[i >> 3] & (1u << (i & 7u))) != 0; }

// Finds the rule through the script's slot on each call. Gives null once the script has left its
// slot or the list or rule fails its bounds checks, so a stale candidate is never followed into a
// script that is gone.
const DIRECTOR_RULE* CandidateRule(const DIRECTOR_CANDIDATE* c)
{
    const DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(c->script);
    if (slot == nullptr || c->event == nullptr) return nullptr;
    const DIRECTOR_EVENT_LIST* list = DirectorSlot_GetList(slot, c->event->type);
    return list != nullptr ? DirectorSlot_GetRule(slot, list, c->rule) : nullptr;
}

void SiftUp(DIRECTOR_QUEUE* q, uint32_t i)
{
    while (i > 0) {
        const uint32_t parent = (i - 1) / 2;
        if (!Director_CandidateBefore(&q->entries[i], &q->entries[parent])) break;
        const DIRECTOR_CANDIDATE t = q->entries[i];
        q->entries[i] = q->entries[parent];
        q->entries[parent] = t;
        i = parent;
    }
}

// Moves entry i down until neither child goes before it. With count 0 or 1 no child index is in
// range and it returns at once.
void SiftDown(DIRECTOR_QUEUE* q, uint32_t i)
{
    for (;;) {
        const uint32_t left = 2 * i + 1, right = left + 1;
        uint32_t best = i;
        if (left < q->count && Director_CandidateBefore(&q->entries[left], &q->entries[best])) best = left;
        if (right < q->count && Director_CandidateBefore(&q->entries[right], &q->entries[best])) best = right;
        if (best == i) return;
        const DIRECTOR_CANDIDATE t = q->entries[i];
        q->entries[i] = q->entries[best];
        q->entries[best] = t;
        i = best;
    }
}

// A slot range of an action record: the single slot or a run.
bool ReadRange(READER* r, uint32_t slotCount, uint32_t* first, uint32_t* count)
{
    // The field width follows the list's slot count, not the record. The top bit marks a run:
    // bytes 0x83 0x05 mean three slots from slot 5 (5, 6 and 7), while 0x05 alone means slot 5.
    // From 128 slots on, the same run is 0x8003 0x0005.
    if (slotCount < 128) {
        const uint32_t b = r->Byte();
        if ((b & 0x80u) != 0) {
            *count = b & 0x7Fu;
            *first = r->Byte();
        } else {
            *count = 1;
            *first = b;
        }
    } else {
        const uint32_t w = r->Word();
        if ((w & 0x8000u) != 0) {
            *count = w & 0x7FFFu;
            *first = r->Word();
        } else {
            *count = 1;
            *first = w;
        }
    }
    return r->ok;
}

// One action record; false when the node ends after it (or it is malformed).
bool RunAction(READER* r, uint32_t flags, uint32_t node, DIRECTOR_SCRIPT_SLOT* slot, const DIRECTOR_SCRIPT* script,
               const DIRECTOR_EVENT* event, const DIRECTOR_EVENT_LIST* list, DIRECTOR_QUEUE* queue)
{
    const uint32_t nodes = list->nodeCount, slots = list->slotCount, rules = list->ruleCount & 0xFFFFu;
    // Bit 0x02 hands slots to another node, otherwise the slots' rules are queued. Bit 0x04 adds a
    // chance byte, read only when nothing is handed over; 0x08 adds a range count; 0x01 lets the
    // node go on with another record.
    const bool handOver = (flags & 0x02u) != 0;
    uint32_t target = 0, chance = 255;
    const bool hasChance = !handOver && (flags & 0x04u) != 0;
    if (handOver) {
        target = nodes < 256 ? r->Byte() : r->Word();
    } else if (hasChance) {
        chance = r->Byte();
    }
    uint32_t ranges = 1;
    if ((flags & 0x08u) != 0) ranges = slots < 128 ? r->Byte() : r->Word();
    if (!r->ok) return false;
    for (uint32_t n = 0; n < ranges; ++n) {
        uint32_t first, count;
        if (!ReadRange(r, slots, &first, &count)) return false;
        // A run that reaches past the last slot is cut off here, which also keeps k inside the
        // owner table.
        for (uint32_t k = first; k < first + count && k < slots; ++k) {
            // A slot answers only to the node that owns it, so once it is handed over, later
            // records of this node pass it by.
            if (slot->slotOwners[k] != node) continue;
            if (handOver) {
                if (target >= nodes) continue;
                slot->slotOwners[k] = static_cast<uint16_t>(target);
                // Waking the target lets the node loop reach it later in the same pass. Target 11
                // sets bit 3 of byte 1. Nodes run in ascending order, so only a target above the
                // current node still gets its turn.
                slot->liveNodes[target >> 3] = static_cast<uint8_t>(slot->liveNodes[target >> 3] | 1u << (target & 7u));
                continue;
            }
            uint32_t rule = k;
            // The first slots stand for the rules of the same index, later ones look theirs up:
            // with 10 rules, slot 12 takes its rule from extraSlots[2].
            if (k >= rules) {
                const uint16_t* entry = list->extraSlots + (k - rules);
                if (!DirectorSlot_Holds(slot, entry, 2, 2)) continue;
                rule = *entry;
            }
            // Drawn even without a chance byte, so every slot that gets here uses up one number.
            // Drawing only when hasChance is set would shift all later results of the same
            // generator.
            const uint32_t d = Director_DrawForEvent(event);
            // The roll runs from 1 to 255: chance 255 always passes, 0 never does, and 51 passes
            // for 51 of the 255 values.
            if (hasChance && (d % 255u) + 1u > chance) continue;
            if (rule < rules) Director_QueueCandidate(queue, rule, event, script);
        }
    }
    return (flags & 0x01u) != 0;
}

int32_t FirstEnabled(const bool enabled[3])
{
    for (int32_t o = 0; o < 3; ++o) {
        if (enabled[o]) return o;
    }
    return -1;
}

// One comparison record: where reading goes on, or false when the node ends.
bool RunComparison(READER* r, uint32_t flags, float value)
{
    float threshold;
    if ((flags & 0x20u) != 0) {
        // The short form holds whole thresholds from -128 to 127; the long form is a big-endian
        // float.
        threshold = static_cast<float>(static_cast<int8_t>(r->Byte()));
    } else {
        uint32_t bits = 0;
        for (int32_t i = 0; i < 4; ++i) bits = bits << 8 | r->Byte();
        std::memcpy(&threshold, &bits, 4);
    }
    const bool less = (flags & 0x01u) != 0, greater = (flags & 0x04u) != 0;
    // Equality can be folded into the less or the greater outcome and then has no branch of its
    // own. If the outcome it joins is not enabled, an equal value ends the node.
    const bool equalAsLess = (flags & 0x08u) != 0;
    const bool equalAsGreater = !equalAsLess && (flags & 0x10u) != 0;
    const bool equal = !equalAsLess && !equalAsGreater && (flags & 0x02u) != 0;
    // The outcomes in order less, equal, greater: the first enabled goes on after the record, each
    // further one has a jump offset.
    const bool enabled[3] = {less, equal, greater};
    const uint8_t* targets[3] = {nullptr, nullptr, nullptr};
    bool firstSeen = false;
    for (int32_t o = 0; o < 3; ++o) {
        if (!enabled[o]) continue;
        if (!firstSeen) {
            firstSeen = true;
            continue;
        }
        uint32_t offset = 0;
        const uint32_t bytes = r->ok ? Director_ReadJumpOffset(r->p, r->end, &offset) : 0;
        // Offsets count from their own first byte, so the target is taken before p moves past
        // them. With flags 0x05, a value below the threshold reads on after the offset and one
        // above it jumps.
        if (bytes == 0) return false;
        // A target past the block stays null and ends the node if its outcome comes.
        if (offset < static_cast<uint32_t>(r->end - r->p)) targets[o] = r->p + offset;
        r->p += bytes;
    }
    if (!r->ok) return false;
    int32_t outcome;
    if (value < threshold) {
        outcome = 0;
    } else if (value == threshold) {
        outcome = equalAsLess ? 0 : equalAsGreater ? 2 : 1;
    } else if (value > threshold) {
        outcome = 2;
    } else {
        return false;  // not a number: no outcome
    }
    if (!enabled[outcome]) return false;
    if (outcome != FirstEnabled(enabled)) {
        if (targets[outcome] == nullptr) return false;
        r->p = targets[outcome];
    }
    return true;
}

}  // namespace

// The first byte's top bits give the length and the rest is least significant first, unlike the
// big-endian fields around it. 0x85 0x02 is 5 + 2 * 64 = 133. One byte reaches 127, two reach
// 16383 and four reach 2^30 - 1. On a return of 0, value is left unwritten.
uint32_t Director_ReadJumpOffset(const uint8_t* p, const uint8_t* end, uint32_t* value)
{
    if (p == nullptr || p >= end) return 0;
    const uint32_t b = p[0];
    const uint32_t left = static_cast<uint32_t>(end - p);
    if (b < 0x80u) {
        *value = b;
        return 1;
    }
    if (b < 0xC0u) {
        if (left < 2) return 0;
        *value = (b & 0x3Fu) + p[1] * 64u;
        return 2;
    }
    if (left < 4) return 0;
    *value = (b & 0x3Fu) + p[1] * 64u + p[2] * 16384u + p[3] * 4194304u;
    return 4;
}

// Keeps the low 32 bits of the draw. A null event draws from the game's generator, as flags 0
// does.
uint32_t Director_DrawForEvent(const DIRECTOR_EVENT* event)
{
    if (event != nullptr && event->flags != 0) return static_cast<uint32_t>(Rand_GlobalNext64());
    return static_cast<uint32_t>(Rand_Next64(Main_CommonRandom()));
}

// A strict order: higher priority, then the longest unfired (-1, never fired, comes before 12.5),
// then higher rank, then the random tie-break. A full tie gives 0 both ways, which stops the
// sifting. A candidate whose rule can't be found goes behind one whose rule can.
int32_t Director_CandidateBefore(const DIRECTOR_CANDIDATE* a, const DIRECTOR_CANDIDATE* b)
{
    const DIRECTOR_RULE* ra = CandidateRule(a);
    const DIRECTOR_RULE* rb = CandidateRule(b);
    if (ra == nullptr || rb == nullptr) return ra != nullptr ? 1 : 0;
    if (ra->priority != rb->priority) return ra->priority > rb->priority ? 1 : 0;
    if (ra->lastFired != rb->lastFired) return ra->lastFired < rb->lastFired ? 1 : 0;
    if (ra->rank != rb->rank) return ra->rank > rb->rank ? 1 : 0;
    return a->tieBreak > b->tieBreak ? 1 : 0;
}

int32_t Director_QueueCandidate(DIRECTOR_QUEUE* queue, uint32_t rule, const DIRECTOR_EVENT* event,
                                const DIRECTOR_SCRIPT* script)
{
    // Several slots can lead to one rule, so a repeat counts as queued and draws no tie-break.
    // Events are compared by address: the same rule for two events of a batch makes two
    // candidates.
    for (uint32_t i = 0; i < queue->count; ++i) {
        const DIRECTOR_CANDIDATE& c = queue->entries[i];
        if (c.rule == rule && c.event == event && c.script == script) return 1;
    }
    if (queue->count >= DIRECTOR_QUEUE_CAPACITY) return 0;
    DIRECTOR_CANDIDATE& c = queue->entries[queue->count];
    c.rule = rule;
    c.tieBreak = Director_DrawForEvent(event);
    // Only the pointer is kept, so the event must outlive the queue.
    c.event = event;
    c.script = script;
    SiftUp(queue, queue->count++);
    return 1;
}

int32_t Director_TakeCandidate(DIRECTOR_QUEUE* queue, DIRECTOR_CANDIDATE* out)
{
    if (queue->count == 0) return 0;
    *out = queue->entries[0];
    queue->entries[0] = queue->entries[--queue->count];
    SiftDown(queue, 0);
    return 1;
}

// Repeat values 0 and -2 set no limit. With repeat 30 and a last firing at 100, the rule is held
// back until the clock reads 130.
int32_t Director_CanRepeatRule(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule)
{
    const int32_t r = rule->repeat;
    const float f = rule->lastFired;
    if (r == -1 && f != -1.0f) return 0;
    if (r < -2 && DirectorCooldown_IsBlocked(script, rule)) return 0;
    if (r > 0 && f != -1.0f && Director_GetClock() - f < static_cast<float>(r)) return 0;
    return 1;
}

void Director_MarkRuleFired(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule)
{
    if (rule->repeat < -2) DirectorCooldown_Record(script, rule);
    rule->lastFired = Director_GetClock();
}

int32_t Director_EvaluateCondition(const DIRECTOR_SCRIPT* script, const DIRECTOR_EVENT* event, uint32_t expression,
                                   float* out)
{
    const DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(script);
    if (slot == nullptr || expression >= script->expressionCount) return 0;
    const uint8_t** table = DirectorScript_Expressions(script);
    // The table entry itself must lie inside the block before it is read, and the address it holds
    // is checked again before it is used as code.
    if (!DirectorSlot_Holds(slot, &table[expression], 4, 4)) return 0;
    const uint8_t* code = table[expression];
    if (!DirectorSlot_Holds(slot, code, 1)) return 0;
    const DIRECTOR_VALUE_STACK stack{slot->valueStack, slot->stackDepth};
    return Director_EvaluateExpression(&stack, event, code, DirectorSlot_End(slot), out);
}

void Director_RunDecisionProgram(DIRECTOR_SCRIPT_SLOT* slot, const DIRECTOR_SCRIPT* script, const DIRECTOR_EVENT* event,
                                 const DIRECTOR_EVENT_LIST* list, DIRECTOR_QUEUE* queue)
{
    const uint32_t nodes = list->nodeCount, slots = list->slotCount;
    if (nodes == 0) return;
    const uint32_t liveBytes = (nodes + 7) / 8;
    if (!DirectorSlot_Holds(slot, list->liveNodes, liveBytes) || !DirectorSlot_Holds(slot, list->slotOwners, 2 * slots, 2) ||
        !DirectorSlot_Holds(slot, list->nodes, 4 * nodes, 2) || !DirectorSlot_Holds(slot, list->program, 1))
        return;
    // Each run starts from fresh copies, as hand-overs change both sets. The copies fit because
    // DirectorSlot_GetList accepts only counts within the slot's work area.
    std::memcpy(slot->liveNodes, list->liveNodes, liveBytes);
    std::memcpy(slot->slotOwners, list->slotOwners, 2 * slots);
    const uint8_t* end = DirectorSlot_End(slot);
    const uint32_t programSpan = static_cast<uint32_t>(end - list->program);
    uint32_t position = 0;
    float value = 0.0f;
    for (uint32_t i = 0; i < nodes; ++i) {
        // Added before the live test, since skipped nodes still take up program space: advances 0,
        // 12 and 8 put node 2 at 20 whether or not node 1 runs.
        position += list->nodes[i].advance;
        if (!LiveBit(slot->liveNodes, i)) continue;
        // Node 0 has no condition and compares against 0. Any other node is skipped when its
        // expression gives no value.
        if (i > 0 && !Director_EvaluateCondition(script, event, list->nodes[i].expression, &value)) continue;
        if (position >= programSpan) continue;
        READER r{list->program + position, end, true};
        // Ends for any input: each pass reads at least the flags byte, and jump offsets are
        // unsigned, so reading only moves forward until the block runs out.
        for (;;) {
            const uint32_t flags = r.Byte();
            if (!r.ok || flags == 0xFFu) break;
            if (flags < 0x80u) {
                if (!RunComparison(&r, flags, value)) break;
            } else if (!RunAction(&r, flags, i, slot, script, event, list, queue)) {
                break;
            }
        }
    }
}

int32_t Director_HandleEvents(const DIRECTOR_EVENT* events, uint32_t count)
{
    if (!Director_IsEnabled() || events == nullptr) return 0;
    if (g_depth >= static_cast<int32_t>(DIRECTOR_DISPATCH_DEPTH_MAX)) return 0;
    ++g_depth;
    DIRECTOR_QUEUE queue;
    queue.count = 0;
    // All events and scripts fill one queue before anything fires, so priority decides across the
    // whole batch rather than by event order.
    for (uint32_t e = 0; e < count; ++e) {
        for (uint32_t s = 0; s < DIRECTOR_SCRIPT_SLOTS; ++s) {
            DIRECTOR_SCRIPT_SLOT* slot = Director_GetSlotRecord(s);
            if (slot->script == nullptr || slot->disabled) continue;
            const DIRECTOR_EVENT_LIST* list = DirectorSlot_GetList(slot, events[e].type);
            if (list != nullptr) Director_RunDecisionProgram(slot, slot->script, &events[e], list, &queue);
        }
    }
    int32_t fired = 0;
    DIRECTOR_CANDIDATE c;
    while (Director_TakeCandidate(&queue, &c)) {
        // A sequence run by an earlier candidate may have taken its script away.
        const DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(c.script);
        if (slot == nullptr) continue;
        const DIRECTOR_EVENT_LIST* list = DirectorSlot_GetList(slot, c.event->type);
        DIRECTOR_RULE* rule = list != nullptr ? DirectorSlot_GetRule(slot, list, c.rule) : nullptr;
        // Tested here rather than when queueing, because a sequence started earlier in this loop
        // can change the rule's last-fired time or occupy its groups.
        if (rule == nullptr || !Director_CanRepeatRule(c.script, rule) || !Director_AreGroupsFree(rule->sequence.groups))
            continue;
        // A rule that finds no sequence slot has not run: it keeps its repeat limit for later.
        if (!Director_HasFreeSequenceSlot()) continue;
        // Marked before the start, so a dispatch nested inside the sequence already sees the new
        // time. The mark stays even if the start returns 0.
        Director_MarkRuleFired(c.script, rule);
        if (Director_StartSequence(&rule->sequence, c.event, c.script, 0)) fired = 1;
    }
    --g_depth;
    return fired;
}

// Events sent one at a time don't compete with each other; pass them together to
// Director_HandleEvents when priority should decide between them.
int32_t Director_HandleEvent(const DIRECTOR_EVENT* event) { return Director_HandleEvents(event, 1); }
