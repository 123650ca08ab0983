/*
 * Runs instruction streams over many frames in a fixed set of slots. A start claims a free slot,
 * counts the sequence's groups as busy and steps at once up to the first instruction that waits;
 * the per-frame advance resumes each slot from there. Ending lowers the groups, frees the slot and
 * may post an event whose rules start further sequences, even in the same slot, so code that runs
 * an instruction compares the slot's serial before and after. Instruction functions find their own
 * slot in g_seq.current, which is null outside an advance or a start.
 */
#include "common/code/director/sequence.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/replay/actionreplay.h"
#include "common/code/director/director_local.h"
#include "common/code/director/dispatch.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/shell/gameloop.h"
#include "core/random.h"

namespace {

DIRECTOR_SEQUENCE_STATE g_seq;

enum : int32_t { FINISH_COMPLETED = 0, FINISH_ABORTED = 1, FINISH_SILENT = 2 };

// The counted groups of a mask: bits 1 to 23.
constexpr uint32_t kCountedGroups = 0x00FFFFFEu;

// Group 0 and bits 24 to 31 are masked off, so a sequence with only those never blocks another. A
// counter stops at 0, because Director_ClearGroup may have zeroed it while a sequence still held
// it.
void ChangeGroups(uint32_t mask, int32_t delta)
{
    mask &= kCountedGroups;
    for (uint32_t n = DIRECTOR_FIRST_COUNTED_GROUP; n <= DIRECTOR_LAST_COUNTED_GROUP; ++n) {
        if ((mask & (1u << n)) == 0) continue;
        if (delta > 0) {
            ++g_seq.groups[n];
        } else if (g_seq.groups[n] > 0) {
            --g_seq.groups[n];
        }
    }
}

// Frees the slot before posting anything. Callers have lowered its groups by then, so rules fired
// by the event can start a sequence in the same groups. The new serial tells a step still running
// on this slot that its sequence is gone.
void Finish(DIRECTOR_SEQUENCE_SLOT* slot, int32_t mode)
{
    slot->serial = g_seq.serial++;
    slot->sequence = nullptr;
    if (mode == FINISH_SILENT) return;
    const int32_t type = mode == FINISH_COMPLETED ? slot->completionEvent : slot->abortEvent;
    if (type == 0) return;
    // The slot is free already, so the event's rules may take it.
    DIRECTOR_EVENT event = slot->event;
    // Only the type differs from the slot's event. A local copy is posted because a restart of the
    // slot would zero slot->event while it is being handled.
    event.type = static_cast<uint32_t>(type);
    Director_HandleEvent(&event);
}

void InitSlot(DIRECTOR_SEQUENCE_SLOT* slot)
{
    std::memset(slot, 0, sizeof(*slot));
    slot->serial = g_seq.serial++;
}

// The first instruction of a sequence: right after its group mask.
DIRECTOR_CURSOR FirstInstruction(const DIRECTOR_SEQUENCE_SLOT* slot)
{
    DIRECTOR_CURSOR c;
    c.position = reinterpret_cast<const uint8_t*>(slot->sequence) + sizeof(DIRECTOR_SEQUENCE);
    c.script = slot->script;
    const DIRECTOR_SCRIPT_SLOT* owner = Director_FindScriptSlot(slot->script);
    // Without an owning script slot the end stays null, and the step aborts before reading a byte.
    c.end = owner != nullptr ? DirectorSlot_End(owner) : nullptr;
    return c;
}

bool ValidGroup(int32_t n) { return n >= 0 && n < static_cast<int32_t>(DIRECTOR_GROUPS); }

template <typename SELECT> void StopWhere(SELECT select, int32_t mode)
{
    for (DIRECTOR_SEQUENCE_SLOT& slot : g_seq.slots) {
        if (slot.sequence == nullptr || !select(slot)) continue;
        ChangeGroups(slot.groups, -1);
        Finish(&slot, mode);
    }
}

}  // namespace

const DIRECTOR_SEQUENCE_STATE* Director_GetSequenceState() { return &g_seq; }

int32_t PresSeq_GetFirstEntryValue()
{
    for (const DIRECTOR_SEQUENCE_SLOT& slot : g_seq.slots)
        if (slot.sequence != nullptr) return slot.startValue;
    return 0;
}

int32_t Director_AreGroupsFree(uint32_t groups)
{
    groups &= kCountedGroups;
    for (uint32_t n = DIRECTOR_FIRST_COUNTED_GROUP; n <= DIRECTOR_LAST_COUNTED_GROUP; ++n) {
        if ((groups & (1u << n)) != 0 && g_seq.groups[n] > 0) return 0;
    }
    return 1;
}

int32_t Director_HasFreeSequenceSlot()
{
    for (const DIRECTOR_SEQUENCE_SLOT& slot : g_seq.slots) {
        if (slot.sequence == nullptr) return 1;
    }
    return 0;
}

int32_t Director_StartSequence(const DIRECTOR_SEQUENCE* sequence, const DIRECTOR_EVENT* event,
                               const DIRECTOR_SCRIPT* script, int32_t startValue)
{
    if (sequence == nullptr || !Director_AreGroupsFree(sequence->groups)) return 0;
    DIRECTOR_SEQUENCE_SLOT* slot = nullptr;
    for (DIRECTOR_SEQUENCE_SLOT& s : g_seq.slots) {
        if (s.sequence == nullptr) {
            slot = &s;
            break;
        }
    }
    if (slot == nullptr) return 0;
    InitSlot(slot);
    slot->sequence = sequence;
    slot->script = script;
    slot->startValue = startValue;
    slot->groups = sequence->groups;
    if (event != nullptr) slot->event = *event;
    ChangeGroups(slot->groups, +1);

    // A start can happen while another sequence is being stepped or ended, so that slot and step
    // time are put back afterwards. The new sequence steps with time 0.
    const float savedStep = g_seq.stepTime;
    DIRECTOR_SEQUENCE_SLOT* savedCurrent = g_seq.current;
    g_seq.current = slot;
    g_seq.stepTime = 0.0f;
    const int32_t serial = slot->serial;
    const int32_t status = Director_StepSequence(slot);
    g_seq.stepTime = savedStep;
    g_seq.current = savedCurrent;
    // A sequence that finishes in this first step is only marked finished; it keeps its slot and
    // groups until the next advance ends it. An abort ends it here, yet the start still returns 1.
    if (status == DIRECTOR_STATUS_ABORT && slot->serial == serial) Director_EndSequence(slot, status);
    return 1;
}

// Returns WAIT both for a waiting instruction and for a slot whose sequence ended during the call,
// so the caller ends nothing in either case.
int32_t Director_StepSequence(DIRECTOR_SEQUENCE_SLOT* slot)
{
    // Keeps a sequence that finished during its start from running its last instruction again.
    if (slot->finished) return DIRECTOR_STATUS_DONE;
    DIRECTOR_CURSOR working = slot->cursor;
    const int32_t serial = slot->serial;
    int32_t status = DIRECTOR_STATUS_DONE;
    if (working.position != nullptr) {
        slot->instructionTime += g_seq.stepTime;
        // The saved cursor still points at the start of the waiting instruction, so its arguments
        // are decoded again and working ends up behind it.
        status = Director_RunInstruction(&working, 0);
    } else {
        working = FirstInstruction(slot);
    }
    if (slot->serial != serial) return DIRECTOR_STATUS_WAIT;
    while (status == DIRECTOR_STATUS_DONE) {
        // A stream that runs out of its script before its end byte is malformed: it aborts.
        if (working.end == nullptr || working.position >= working.end) {
            status = DIRECTOR_STATUS_ABORT;
            break;
        }
        if (*working.position == 0) break;
        // Saved before the run, so a wait resumes at this very instruction. Time restarts at 0:
        // what the previous instruction overshot is not carried over.
        slot->cursor = working;
        slot->instructionTime = 0.0f;
        status = Director_RunInstruction(&working, 1);
        if (slot->serial != serial) return DIRECTOR_STATUS_WAIT;
    }
    if (status != DIRECTOR_STATUS_WAIT) slot->finished = 1;
    return status;
}

void Director_EndSequence(DIRECTOR_SEQUENCE_SLOT* slot, int32_t status)
{
    if (slot->sequence == nullptr) return;
    ChangeGroups(slot->groups, -1);
    Finish(slot, status == DIRECTOR_STATUS_ABORT ? FINISH_ABORTED : FINISH_COMPLETED);
}

void Director_AdvanceSequences(float dt)
{
    // Sequences stand still while the game is paused, except under a highlight reel.
    if (GameQuery_IsLoaded() && GameQuery_IsPaused() && !HighlightReel_IsActive()) return;
    g_seq.stepTime = dt;
    for (DIRECTOR_SEQUENCE_SLOT& slot : g_seq.slots) {
        if (slot.sequence == nullptr) continue;
        g_seq.current = &slot;
        const int32_t serial = slot.serial;
        const int32_t status = Director_StepSequence(&slot);
        if (status != DIRECTOR_STATUS_WAIT && slot.serial == serial) Director_EndSequence(&slot, status);
    }
    g_seq.current = nullptr;
    g_seq.stepTime = 0.0f;
}

void Director_StopAllSequences()
{
    StopWhere([](const DIRECTOR_SEQUENCE_SLOT&) { return true; }, FINISH_ABORTED);
    Replay_Abort();
}

void Director_StopSequenceGroup(int32_t bit)
{
    // The test uses the uncounted bits too, so bit 0 and bits 24 to 31 can select sequences
    // although no counter follows them.
    if (bit < 0 || bit > 31) return;
    const uint32_t mask = 1u << bit;
    StopWhere([mask](const DIRECTOR_SEQUENCE_SLOT& s) { return (s.groups & mask) != 0; }, FINISH_ABORTED);
}

void Director_ClearSequences()
{
    StopWhere([](const DIRECTOR_SEQUENCE_SLOT&) { return true; }, FINISH_SILENT);
    // Also drops counts raised through Director_RaiseGroup, which no slot would lower.
    std::memset(g_seq.groups, 0, sizeof(g_seq.groups));
}

void Director_ClearScriptSequences(const DIRECTOR_SCRIPT* script)
{
    StopWhere([script](const DIRECTOR_SEQUENCE_SLOT& s) { return s.script == script; }, FINISH_SILENT);
}

void Director_ResetSequences()
{
    for (DIRECTOR_SEQUENCE_SLOT& slot : g_seq.slots) InitSlot(&slot);
    std::memset(g_seq.groups, 0, sizeof(g_seq.groups));
    g_seq.stepTime = 0.0f;
    g_seq.current = nullptr;
    g_seq.randomWait = 0.0f;
}

// Accepts group 0 too, unlike the sequence masks. Raises share the counter with running sequences.
void Director_RaiseGroup(int32_t group)
{
    if (ValidGroup(group)) ++g_seq.groups[group];
}

int32_t Director_LowerGroup(int32_t group)
{
    if (!ValidGroup(group)) return 0;
    if (g_seq.groups[group] > 0) --g_seq.groups[group];
    return g_seq.groups[group];
}

void Director_ClearGroup(int32_t group)
{
    if (ValidGroup(group)) g_seq.groups[group] = 0;
}

int32_t Director_IsGroupBusy(int32_t group) { return ValidGroup(group) && g_seq.groups[group] != 0 ? 1 : 0; }

DIRECTOR_SEQUENCE_SLOT* Director_GetCurrentSlot() { return g_seq.current; }

// Points into the slot, so a change made by an instruction is carried into the later completion or
// abort event.
DIRECTOR_EVENT* Director_GetCurrentEvent() { return g_seq.current != nullptr ? &g_seq.current->event : nullptr; }

float Director_GetInstructionTime() { return g_seq.current != nullptr ? g_seq.current->instructionTime : 0.0f; }

void Director_GetCurrentCursor(DIRECTOR_CURSOR* out)
{
    if (out == nullptr) return;
    if (g_seq.current != nullptr) {
        *out = g_seq.current->cursor;
    } else {
        *out = DIRECTOR_CURSOR{nullptr, nullptr, nullptr};
    }
}

float Director_GetStepTime() { return g_seq.stepTime; }

// ---- The director's own instructions ----

void Director_FnNote(DIRECTOR_TEXT) {}

void Director_FnNothing() {}

int32_t Director_FnWait(DIRECTOR_REAL) { return DIRECTOR_STATUS_WAIT; }

int32_t Director_FnWaitContinue(DIRECTOR_REAL seconds)
{
    // A wait of 2 s with steps of 0.5 s still waits at 2.0 and ends at 2.5, on the fifth advance.
    return Director_GetInstructionTime() <= seconds ? DIRECTOR_STATUS_WAIT : DIRECTOR_STATUS_DONE;
}

// Picks one of eight rows with three random bits and accepts u only within that row's limit; a
// rejected u redraws both. Row 0 has width 0 and gives exactly middle. With middle 4 and width 2,
// row 7 reaches at most 4 + 1 x 2.34 x 0.8547, about 6, so the draw stays within one width of
// middle.
float Director_DrawRandomWait(float middle, float width)
{
    static constexpr float kWidths[8] = {0.0f, 0.74f, 1.03f, 1.26f, 1.49f, 1.72f, 1.98f, 2.34f};
    static constexpr float kLimits[8] = {1.0f,       0.7184466f, 0.8174603f, 0.8456376f,
                                         0.8662791f, 0.8686869f, 0.8461539f, 0.8547009f};
    RANDOM_GENERATOR* generator = Main_CommonRandom();
    uint32_t s;
    float u;
    do {
        s = static_cast<uint32_t>(Rand_Next64(generator) & 7u);
        u = 2.0f * Rand_NextFloat(generator) - 1.0f;
    } while (!(u <= kLimits[s] && -u <= kLimits[s]));
    return middle + (width / 2.0f) * kWidths[s] * u;
}

int32_t Director_FnRandomWait(DIRECTOR_REAL middle, DIRECTOR_REAL width)
{
    float d = Director_DrawRandomWait(middle, width);
    if (d < middle - width) d = middle - width;
    if (d > middle + width) d = middle + width;
    g_seq.randomWait = d;
    return DIRECTOR_STATUS_WAIT;
}

int32_t Director_FnRandomWaitContinue(DIRECTOR_REAL, DIRECTOR_REAL)
{
    return Director_GetInstructionTime() <= g_seq.randomWait ? DIRECTOR_STATUS_WAIT : DIRECTOR_STATUS_DONE;
}

void Director_FnSetCompletionEvent(DIRECTOR_BYTE type)
{
    if (g_seq.current != nullptr) g_seq.current->completionEvent = static_cast<int32_t>(type);
}

void Director_FnSetAbortEvent(DIRECTOR_BYTE type)
{
    if (g_seq.current != nullptr) g_seq.current->abortEvent = static_cast<int32_t>(type);
}
