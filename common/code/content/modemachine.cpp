#include "common/code/content/modemachine.h"

#include <cstring>

#include "core/random.h"

namespace {

// State changes one update may make. Degenerate tables (zero-time states joined by transitions
// too short to use up any time) would otherwise spin for ever inside one update.
constexpr int32_t kMostChangesPerUpdate = 256;

float RandomTime(const MODE_STATE* s) { return s->minTime + Rand_GlobalNextFloat() * (s->maxTime - s->minTime); }

void EnterState(MODE_MACHINE* m, uint8_t state)
{
    m->index = state;
    m->value = m->states[state].value;
    m->timeLeft = RandomTime(&m->states[state]);
}

void StartTransition(MODE_MACHINE* m, uint8_t transition)
{
    m->flags |= MODE_FLAG_TRANSITION;
    m->index = transition;
    m->value = m->transitions[transition].start;
    m->timeLeft = 0.0f;
}

int32_t WeightedChoice(const MODE_STATE* s)
{
    const uint32_t w0 = s->weights[0], w1 = s->weights[1], w2 = s->weights[2], w3 = s->weights[3];
    const uint32_t total = w0 + w1 + w2 + w3;
    // A state with no weight at all takes its first choice rather than dividing by zero.
    if (total == 0) return 0;
    const uint32_t k = static_cast<uint32_t>(Rand_GlobalNext64()) % total + 1;
    if (k <= w0) return 0;
    if (k <= w0 + w1) return 1;
    if (k <= w0 + w1 + w2) return 2;
    return 3;
}

int32_t Choose(const MODE_MACHINE* m, const MODE_STATE* s)
{
    if (s->choose == nullptr) return WeightedChoice(s);
    const int32_t c = s->choose(m->callbackArgument);
    return c < 0 ? 0 : (c > 3 ? 3 : c);
}

// The first mode this state belongs to (its entry is a jump), or -1.
int32_t OwningMode(const MODE_STATE* s)
{
    for (uint32_t i = 0; i < MODE_COUNT; ++i) {
        const uint8_t e = s->modes[i];
        if (e != MODE_NO_ENTRY && (e & MODE_ENTRY_JUMP) != 0) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

void ModeMachine_Construct(MODE_MACHINE* machine) { std::memset(machine, 0, sizeof *machine); }

void ModeMachine_Init(MODE_MACHINE* machine, const MODE_STATE* states, const MODE_TRANSITION* transitions,
                      uint32_t callbackArgument)
{
    machine->states = states;
    machine->transitions = transitions;
    machine->callbackArgument = callbackArgument;
    ModeMachine_Reset(machine);
}

void ModeMachine_Reset(MODE_MACHINE* machine)
{
    machine->currentMode = 0;
    machine->requestedMode = 0;
    machine->flags = 0;
    EnterState(machine, 0);
    machine->elapsed = 0.0f;
}

void ModeMachine_Update(MODE_MACHINE* m, float dt)
{
    m->elapsed += dt;
    if (!(dt > 0.0f)) return;
    float remaining = dt;
    for (int32_t changes = 0; remaining > 0.0f && changes < kMostChangesPerUpdate; ++changes) {
        if ((m->flags & MODE_FLAG_TRANSITION) != 0) {
            const MODE_TRANSITION* t = &m->transitions[m->index];
            float overshoot;
            if (t->start < t->end) {
                m->value += remaining * t->rate;
                if (!(m->value > t->end)) return;
                overshoot = m->value - t->end;
            } else {
                m->value -= remaining * t->rate;
                if (!(m->value < t->end)) return;
                overshoot = t->end - m->value;
            }
            m->flags &= static_cast<uint8_t>(~MODE_FLAG_TRANSITION);
            EnterState(m, t->next);
            remaining = overshoot / t->rate;
            continue;
        }
        const MODE_STATE* s = &m->states[m->index];
        const uint8_t e = s->modes[m->requestedMode];
        // A state with no entry for the requested mode rests on until its own transitions bring
        // the figure to one that has; the entry is never taken as an index.
        if (m->requestedMode != m->currentMode && e != MODE_NO_ENTRY) {
            if ((e & MODE_ENTRY_JUMP) != 0) {
                EnterState(m, e & 0x7F);
                m->currentMode = m->requestedMode;
                m->elapsed = remaining;
            } else {
                StartTransition(m, e & 0x7F);
            }
            continue;
        }
        if (m->requestedMode == m->currentMode) {
            const int32_t owner = OwningMode(s);
            if (owner >= 0 && (e & MODE_ENTRY_JUMP) == 0) {
                m->currentMode = static_cast<uint8_t>(owner);
                StartTransition(m, e & 0x7F);
                continue;
            }
        }
        m->timeLeft -= remaining;
        if (m->timeLeft > 0.0f) return;
        remaining = -m->timeLeft;
        StartTransition(m, s->next[Choose(m, s)]);
    }
}

uint8_t ModeMachine_GetCurrentMode(const MODE_MACHINE* machine) { return machine->currentMode; }
uint8_t ModeMachine_GetRequestedMode(const MODE_MACHINE* machine) { return machine->requestedMode; }

void ModeMachine_SetRequestedMode(MODE_MACHINE* machine, uint8_t mode)
{
    if (mode < MODE_COUNT) machine->requestedMode = mode;
}

float ModeMachine_GetElapsed(const MODE_MACHINE* machine) { return machine->elapsed; }

void ModeGroup_Init(MODE_GROUP* group, int32_t count, MODE_MACHINE** machines)
{
    std::memset(group, 0, sizeof *group);
    if (count < 0) count = 0;
    group->count = count;
    group->modeCounts[0] = count;
    std::memcpy(ModeGroup_Machines(group), machines, sizeof(MODE_MACHINE*) * static_cast<uint32_t>(count));
}

void ModeGroup_Clear(MODE_GROUP* group) { std::memset(group, 0, ModeGroup_SizeOf(group->count)); }

void ModeGroup_Update(MODE_GROUP* group, const int32_t* desired, float dt)
{
    MODE_MACHINE** machines = ModeGroup_Machines(group);
    int32_t surplus[MODE_COUNT];
    for (uint32_t m = 0; m < MODE_COUNT; ++m) surplus[m] = group->modeCounts[m] - desired[m];

    // Machines still on their way to a mode in surplus turn back to where they are.
    for (int32_t i = 0; i < group->count; ++i) {
        MODE_MACHINE* machine = machines[i];
        const uint8_t r = machine->requestedMode, c = machine->currentMode;
        if (r != c && surplus[r] > 0 && surplus[c] < 0) {
            machine->requestedMode = c;
            ++group->modeCounts[c];
            --group->modeCounts[r];
            ++surplus[c];
            --surplus[r];
        }
    }

    for (uint32_t m = 0; m < MODE_COUNT; ++m) {
        while (surplus[m] > 0) {
            // The figure longest in its state moves first.
            MODE_MACHINE* pick = nullptr;
            for (int32_t i = 0; i < group->count; ++i) {
                MODE_MACHINE* machine = machines[i];
                if (machine->requestedMode == m && (pick == nullptr || machine->elapsed > pick->elapsed)) pick = machine;
            }
            int32_t j = 0;
            while (j < static_cast<int32_t>(MODE_COUNT) && surplus[j] >= 0) ++j;
            // The counts can disagree with the machines (a request set directly) or the desired
            // counts not add up: nothing left to move.
            if (pick == nullptr || j == static_cast<int32_t>(MODE_COUNT)) break;
            pick->requestedMode = static_cast<uint8_t>(j);
            ++group->modeCounts[j];
            --group->modeCounts[m];
            ++surplus[j];
            --surplus[m];
        }
    }

    for (int32_t i = 0; i < group->count; ++i) ModeMachine_Update(machines[i], dt);
}
